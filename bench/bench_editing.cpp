// Typing, undo and redo in a large document: opens a document of the given size
// in a text window and in a web window of the loaded main window, types 1,000
// characters one key at a time at its end and 1,000 in its middle, undoes all of
// them and redoes all of them, and prints the time per keystroke, per undo and per
// redo, and the growth of the resident memory (VmRSS) from the document opened and
// shown at its end and its middle.  The keys go through the
// editor as the user's keys do, so every step of a keystroke is in the figure:
// the change, its recording in the undo history, the modified flag, the undo
// state, the selection handler with the caret status, and the editor's own layout.
//
// A second table times the undo history alone on the same document, with a
// layout that does nothing (no editor view): the change as the document reports
// it, its recording, undo and redo; its memory is the history's own (the runs
// kept and the copy of the text), next to the process's RSS growth, which also
// holds the document's own buffer (it only grows, and is copied when it must).
//
//   bench_editing [megabytes ...]       (default: 2 20)
#include "platform/dialogs.h"
#include "benchprogram.h"
#include "app/mdimain.h"
#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "documents/registry.h"
#include "documents/undohistory.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

namespace {
long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

double mb(long kb) { return kb / 1024.0; }

// A text of about the given size: lines of words, CR LF, Windows-1250 letters.
QByteArray makeDocument(int megabytes, bool web)
{
    const QByteArray line = web ? QByteArray("<P CLASS=\"text\">Prilis zlutoucky kun upel dabelske ody <B>a sel</B> pres reku.</P>\r\n")
                                : QByteArray("Prilis zlutoucky kun upel dabelske ody a sel pres reku k cernemu lesu, kde cekala.\r\n");
    QByteArray out;
    const qsizetype size = qsizetype(megabytes) * 1024 * 1024;
    out.reserve(size + line.size());
    while (out.size() < size)
        out += line;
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

struct Figures {
    double openS = 0;
    double endUs = 0, middleUs = 0, undoUs = 0, redoUs = 0;
    long rssOpened = 0, rssEnd = 0, rssTyped = 0, rssUndone = 0, rssRedone = 0;
    qsizetype historyChars = 0;
    bool exact = false;
};

Figures run(mdiMain &main, const QString &dir, int megabytes, bool web)
{
    Figures fig;
    const QString path = dir + (web ? QStringLiteral("/bench.htm") : QStringLiteral("/bench.txt"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(makeDocument(megabytes, web));
    }
    main.settings().WebMode = web;
    QElapsedTimer t;
    t.start();
    DocWindow *w = Documents::OpenDocumentFile(*main.docs(), path);
    QApplication::processEvents();
    fig.openS = t.elapsed() / 1000.0;
    RichTextBox *r = w->rtbText;
    QWidget *ed = r->editor();
    r->SetFocus();
    // Let the editor finish what it does after opening and what showing the end
    // and the middle costs it (layout), so that the memory figures hold only
    // what the edits cost.
    auto settle = [] {
        QElapsedTimer s;
        s.start();
        while (s.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    settle();
    r->setSelStart(r->TextLen());
    settle();
    r->setSelStart(r->TextLen() / 2);
    settle();
    const QString original = r->Text();
    const long rss0 = rssKb();
    fig.rssOpened = rss0;

    const QString sample = QStringLiteral("the quick brown fox jumps over the lazy dog ");
    const int n = 1000;
    r->setSelStart(r->TextLen());
    t.restart();
    for (int i = 0; i < n; ++i)
        typeKey(ed, sample.at(i % sample.size()));
    fig.endUs = t.nsecsElapsed() / 1000.0 / n;
    fig.rssEnd = rssKb() - rss0;

    r->setSelStart(r->TextLen() / 2);
    t.restart();
    for (int i = 0; i < n; ++i)
        typeKey(ed, sample.at(i % sample.size()));
    fig.middleUs = t.nsecsElapsed() / 1000.0 / n;
    QApplication::processEvents();
    fig.rssTyped = rssKb() - rss0;
    fig.historyChars = w->history()->storedChars();

    t.restart();
    for (int i = 0; i < 2 * n; ++i)
        w->Undo();
    fig.undoUs = t.nsecsElapsed() / 1000.0 / (2 * n);
    QApplication::processEvents();
    fig.rssUndone = rssKb() - rss0;
    const bool backToOriginal = r->Text() == original;

    t.restart();
    for (int i = 0; i < 2 * n; ++i)
        w->Redo();
    fig.redoUs = t.nsecsElapsed() / 1000.0 / (2 * n);
    QApplication::processEvents();
    fig.rssRedone = rssKb() - rss0;
    fig.exact = backToOriginal && r->TextLen() == int(original.size()) + 2 * n;

    w->setModified(false);
    w->subWindow()->close();
    QApplication::processEvents();
    return fig;
}
// One line of about 1.15 MB (minified script): time to open it and per key typed
// at its end, each key shown (layout and paint) before the next.
struct LongLineFigures {
    double openS = 0, keyMs = 0;
};

LongLineFigures runLongLine(mdiMain &main, const QString &dir, bool web)
{
    LongLineFigures fig;
    const QString path = dir + QStringLiteral("/minified.js");
    {
        QByteArray text;
        while (text.size() < 1150 * 1024)
            text += "function a(b){return b+1;}var x=[1,2,3],y={a:1};";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    main.settings().WebMode = web;
    QElapsedTimer t;
    t.start();
    DocWindow *w = Documents::OpenDocumentFile(*main.docs(), path);
    QApplication::processEvents();
    fig.openS = t.elapsed() / 1000.0;
    RichTextBox *r = w->rtbText;
    QWidget *ed = r->editor();
    r->SetFocus();
    r->setSelStart(r->TextLen());
    QApplication::processEvents();
    const int n = 10;
    t.restart();
    for (int i = 0; i < n; ++i) {
        typeKey(ed, QLatin1Char('x'));
        QApplication::processEvents();
        ed->repaint();
    }
    fig.keyMs = t.nsecsElapsed() / 1e6 / n;
    w->setModified(false);
    w->subWindow()->close();
    QApplication::processEvents();
    return fig;
}

struct HistoryFigures {
    double endUs = 0, middleUs = 0, undoUs = 0, redoUs = 0;
    long rssTyped = 0, rssDone = 0;
    qsizetype storedUndone = 0, storedDone = 0;
    bool exact = false;
};

// A layout that lays out nothing: the document reports its changes (it does so
// only with a layout) and no time goes into layout.
class NullLayout : public QAbstractTextDocumentLayout
{
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

// The undo history on a bare document: each insertion of one character is
// reported by the document and recorded as one element.
HistoryFigures runHistory(int megabytes)
{
    HistoryFigures fig;
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    doc.setDocumentLayout(new NullLayout(&doc));
    doc.setPlainText(QString::fromLatin1(makeDocument(megabytes, false)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    UndoHistory history(&doc);
    history.record();
    const QString original = doc.toRawText();
    const long rss0 = rssKb();
    const int n = 1000;
    QElapsedTimer t;
    QTextCursor c(&doc);
    for (int part = 0; part < 2; ++part) {
        c.setPosition(part == 0 ? doc.characterCount() - 1 : (doc.characterCount() - 1) / 2);
        t.restart();
        for (int i = 0; i < n; ++i) {
            c.insertText(QStringLiteral("x"));
            history.record();
        }
        (part == 0 ? fig.endUs : fig.middleUs) = t.nsecsElapsed() / 1000.0 / n;
    }
    fig.rssTyped = rssKb() - rss0;
    t.restart();
    for (int i = 0; i < 2 * n; ++i)
        history.undo();
    fig.undoUs = t.nsecsElapsed() / 1000.0 / (2 * n);
    fig.storedUndone = history.storedChars();
    fig.exact = doc.toRawText() == original;
    t.restart();
    for (int i = 0; i < 2 * n; ++i)
        history.redo();
    fig.redoUs = t.nsecsElapsed() / 1000.0 / (2 * n);
    fig.exact = fig.exact && doc.characterCount() - 1 == original.size() + 2 * n;
    fig.rssDone = rssKb() - rss0;
    fig.storedDone = history.storedChars();
    return fig;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchProgram program;
    const QTemporaryDir &tmp = program.tmp;

    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int v = QString::fromLocal8Bit(argv[i]).toInt(); v > 0)
            sizes << v;
    if (sizes.isEmpty())
        sizes = {2, 20};

    mdiMain &main = program.loadMain();

    std::printf("Typing 1,000 characters at the end and 1,000 in the middle, one key at a time,\n"
                "then 2,000 undos and 2,000 redos (times per step; memory = VmRSS growth after opening)\n\n");
    std::printf("%-5s %4s %7s %10s %10s %9s %9s %9s %10s %10s %10s %11s %5s\n", "kind", "MB", "open s", "end us/key",
                "mid us/key", "undo us", "redo us", "RSS end", "RSS typed", "RSS undone", "RSS redone", "history chr", "exact");
    for (int size : sizes) {
        for (bool web : {false, true}) {
            const Figures fg = run(main, tmp.path(), size, web);
            std::printf("%-5s %4d %7.2f %10.1f %10.1f %9.1f %9.1f %7.2fMB %8.2fMB %8.2fMB %8.2fMB %11lld %5s\n",
                        web ? "web" : "text", size, fg.openS, fg.endUs, fg.middleUs, fg.undoUs, fg.redoUs, mb(fg.rssEnd), mb(fg.rssTyped),
                        mb(fg.rssUndone), mb(fg.rssRedone), static_cast<long long>(fg.historyChars), fg.exact ? "yes" : "NO");
            std::fflush(stdout);
        }
    }

    std::printf("\nOne line of 1.15 MB, 10 keys typed at its end, each shown before the next:\n\n");
    std::printf("%-5s %7s %8s\n", "kind", "open s", "ms/key");
    for (bool web : {false, true}) {
        const LongLineFigures l = runLongLine(main, tmp.path(), web);
        std::printf("%-5s %7.2f %8.1f\n", web ? "web" : "text", l.openS, l.keyMs);
        std::fflush(stdout);
    }

    std::printf("\nThe undo history alone on the document (no editor view), per step:\n\n");
    std::printf("%4s %8s %8s %8s %8s %12s %12s %10s %10s %5s\n", "MB", "end us", "mid us", "undo us", "redo us",
                "kept undone", "kept redone", "RSS typed", "RSS end", "exact");
    for (int size : sizes) {
        const HistoryFigures h = runHistory(size);
        std::printf("%4d %8.2f %8.2f %8.2f %8.2f %10lldch %10lldch %8.2fMB %8.2fMB %5s\n", size, h.endUs, h.middleUs, h.undoUs,
                    h.redoUs, static_cast<long long>(h.storedUndone), static_cast<long long>(h.storedDone), mb(h.rssTyped),
                    mb(h.rssDone), h.exact ? "yes" : "NO");
        std::fflush(stdout);
    }
    main.close();
    return 0;
}
