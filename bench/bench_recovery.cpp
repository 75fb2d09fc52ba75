// Typing in a large document while recovery copies are written: opens a
// document of the given size in a text window and in a web window, types keys
// at the user's pace (one key every 40 ms, a pause of 5 s after every 40 keys,
// so that the copy delay of 1 s passes and a copy is written), and prints the
// longest time the window did not answer (one key handled, or one pass of the
// event loop with the copy's snapshot in it), with copies on and off.  Apart
// from that it times reading the whole document at once on the GUI thread (the
// text, or the RTF of a rich document), which a plain document's copy avoids by
// reading a slice of paragraphs per pass of the event loop, and the write on the
// worker.
//
//   bench_recovery [megabytes]       (default: 20)
#include "benchprogram.h"
#include "app/mdimain.h"
#include "app/recoverycopies.h"
#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "documents/recovery.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>

namespace {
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
    double longestMs = 0;      // longest time without answering
    double keyMs = 0;          // mean time of a key
    int copies = 0;
};

// Runs the event loop for ms, keeping the longest single pass.
void spin(int ms, double *longest)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QElapsedTimer pass;
        pass.start();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        *longest = std::max(*longest, pass.nsecsElapsed() / 1e6);
    }
}

Figures typeAlong(mdiMain &main, DocWindow *w, bool copiesOn)
{
    Figures fig;
    main.settings().RecoveryDelay = copiesOn ? 1 : 0;
    QWidget *ed = w->rtbText->editor();
    w->rtbText->setSelStart(w->rtbText->TextLen() / 2);
    const int before = main.recovery()->writesDone();
    const QString sample = QStringLiteral("the quick brown fox jumps over the lazy dog ");
    double keysMs = 0;
    const int rounds = 3, perRound = 40;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < perRound; ++i) {
            QElapsedTimer k;
            k.start();
            typeKey(ed, sample.at(i % sample.size()));
            const double ms = k.nsecsElapsed() / 1e6;
            keysMs += ms;
            fig.longestMs = std::max(fig.longestMs, ms);
            spin(40, &fig.longestMs);
        }
        spin(5000, &fig.longestMs);
    }
    main.recovery()->waitForWrites();
    fig.keyMs = keysMs / (rounds * perRound);
    fig.copies = main.recovery()->writesDone() - before;
    return fig;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    BenchProgram program;
    Recovery::setFolder(program.tmp.path() + QStringLiteral("/recovery"));
    mdiMain &main = program.loadMain();
    std::printf("Typing in a %d MB document with recovery copies (delay 1 s; 120 keys, one per 40 ms, a pause of 5 s after 40)\n\n",
                megabytes);
    std::printf("%-6s %-6s | %10s %10s %7s | %12s %12s %10s\n", "window", "copies", "longest ms", "key ms", "copies",
                "snapshot ms", "write ms", "copy MB");
    for (bool web : {false, true}) {
        const QString path = program.tmp.path() + (web ? QStringLiteral("/bench.htm") : QStringLiteral("/bench.txt"));
        {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(makeDocument(megabytes, web));
        }
        main.settings().WebMode = web;
        DocWindow *w = Documents::OpenDocumentFile(*main.docs(), path);
        if (!w)
            return 1;
        double ignored = 0;
        spin(1000, &ignored);
        {
            QElapsedTimer t;
            t.start();
            const QString raw = w->rtbText->document()->toRawText();
            const double rawMs = t.nsecsElapsed() / 1e6;
            t.restart();
            const QString text = w->rtbText->Text();
            const double textMs = t.nsecsElapsed() / 1e6;
            std::printf("(%s, read at once on the GUI thread: toRawText %.1f ms, Text() %.1f ms)\n", web ? "web" : "text", rawMs,
                        textMs);
        }
        for (bool on : {false, true}) {
            const Figures fig = typeAlong(main, w, on);
            double snapMs = 0, writeMs = 0, sizeMb = 0;
            if (on) {
                QElapsedTimer t;
                t.start();
                const Recovery::Snapshot s = Recovery::snapshot(w, QStringLiteral("bench"));
                snapMs = t.nsecsElapsed() / 1e6;
                t.restart();
                Recovery::write(s);
                writeMs = t.nsecsElapsed() / 1e6;
                sizeMb = QFile(s.entry.dataPath()).size() / 1048576.0;
                Recovery::remove(QStringLiteral("bench"));
            }
            std::printf("%-6s %-6s | %10.1f %10.2f %7d | %12s %12s %10s\n", web ? "web" : "text", on ? "on" : "off",
                        fig.longestMs, fig.keyMs, fig.copies, on ? qPrintable(QString::number(snapMs, 'f', 1)) : "-",
                        on ? qPrintable(QString::number(writeMs, 'f', 1)) : "-",
                        on ? qPrintable(QString::number(sizeMb, 'f', 1)) : "-");
        }
        w->setModified(false);
        w->subWindow()->close();
        QApplication::processEvents();
    }
    return 0;
}
