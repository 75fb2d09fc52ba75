// Spell checking and typing: a text document of the given size (words without
// their Czech accents, so that most of them are underlined) is opened in the
// loaded main window with the caret in its middle.  Keys are typed there one at
// a time, each shown (events handled, the editor painted) before the next, with
// checking on (the paragraphs on screen checked and underlined before) and off,
// in turns; the figure is the time per key of each.  Then: the time to load the
// dictionary, and one check of a screen of paragraphs not seen before (what a
// pause in typing or a scroll costs).
//
//   bench_spell [megabytes]       (default: 20)
#include "benchprogram.h"
#include "app/mdimain.h"
#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "documents/spellcheck.h"
#include "documents/spellunderline.h"
#include "platform/settings.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cstdio>

namespace {
QByteArray makeDocument(int megabytes)
{
    const QByteArray lines[] = {
        "Prilis zlutoucky kun upel dabelske ody a sel pres reku k cernemu lesu, kde cekala.\r\n",
        "Příliš žluťoučký kůň úpěl ďábelské ódy a šel přes řeku k černému lesu, kde čekala.\r\n"};
    QByteArray out;
    const qsizetype size = qsizetype(megabytes) * 1024 * 1024;
    out.reserve(size + 100);
    for (int i = 0; out.size() < size; ++i)
        out += lines[(i / 3) % 2];
    return out;
}

void typeKey(QWidget *editor, QChar ch)
{
    const int key = ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : Qt::Key_Space;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(editor, &release);
}

// The underlines around the caret (the paragraphs on screen).
int underlinedOnScreen(RichTextBox *r)
{
    int n = 0;
    QTextBlock b = r->document()->findBlock(r->textCursor().position());
    for (int i = 0; i < 80 && b.previous().isValid(); ++i)
        b = b.previous();
    for (int i = 0; i < 160 && b.isValid(); ++i, b = b.next())
        n += int(b.layout()->formats().size());
    return n;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchProgram program;
    const int megabytes = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    mdiMain &main = program.loadMain();
    main.resize(1200, 900);
    Settings &s = main.settings();
    s.WebMode = false;
    s.SpellCheck = true;
    s.SpellLanguage = QStringLiteral("cs_CZ");

    QElapsedTimer t;
    t.start();
    Spell::Checker::instance().setLanguage(QStringLiteral("cs_CZ"));
    Spell::Checker::instance().waitUntilLoaded();
    const double loadMs = t.nsecsElapsed() / 1e6;

    const QString path = program.tmp.path() + QStringLiteral("/spell.txt");
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(makeDocument(megabytes));
    }
    DocWindow *w = Documents::OpenDocumentFile(*main.docs(), path);
    QApplication::processEvents();
    RichTextBox *r = w->rtbText;
    QAbstractScrollArea *ed = r->editor();
    r->SetFocus();
    r->setSelStart(r->TextLen() / 2);
    QApplication::processEvents();
    SpellUnderline *u = SpellUnderline::of(w);

    // One check of a screen not seen before (the word cache emptied).
    Spell::Checker::instance().resetSession();
    QApplication::processEvents();
    t.restart();
    u->checkNow();
    const double screenMs = t.nsecsElapsed() / 1e6;
    const int marks = underlinedOnScreen(r);

    const QString sample = QStringLiteral("prilis zlutoucky kun ");
    const int n = 100;
    auto typing = [&](bool on) {
        s.SpellCheck = on;
        u->checkNow();   // on: the screen underlined; off: the underlines gone
        QApplication::processEvents();
        QElapsedTimer k;
        k.start();
        for (int i = 0; i < n; ++i) {
            typeKey(ed, sample.at(i % sample.size()));
            QApplication::processEvents();
            ed->viewport()->repaint();
        }
        return k.nsecsElapsed() / 1e6 / n;
    };
    double on = 0, off = 0;
    const int rounds = 2;
    for (int i = 0; i < rounds; ++i) {
        on += typing(true);
        off += typing(false);
    }
    on /= rounds;
    off /= rounds;

    std::printf("document                         %d MB, %d paragraphs\n", megabytes, r->document()->blockCount());
    std::printf("dictionary load (cs_CZ)          %.1f ms (in the background)\n", loadMs);
    std::printf("check of one screen, new words   %.1f ms (%d words underlined)\n", screenMs, marks);
    std::printf("typing in the middle, checking on   %.3f ms per key\n", on);
    std::printf("typing in the middle, checking off  %.3f ms per key\n", off);
    std::printf("difference                          %+.3f ms per key\n", on - off);
    std::fflush(stdout);
    w->setModified(false);
    w->subWindow()->close();
    QApplication::processEvents();
    main.close();
    return 0;
}
