// Replace all in a large document: a document with the given number of
// occurrences of a word is opened in a text window and in a web window of the
// loaded main window; replace all, its undo and its redo are timed as the user
// runs them (the change, its recording in the undo history, the layout, the
// modified flag and the message).  The text after undo must equal the original.
//
//   bench_replace [kilobytes:occurrences ...]     (default: 400:4000 1024:20000)
#include "benchprogram.h"
#include "app/mdimain.h"
#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "documents/search.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
QByteArray makeDocument(int kilobytes, int occurrences)
{
    const qsizetype size = qsizetype(kilobytes) * 1024;
    const qsizetype every = std::max<qsizetype>(1, size / occurrences);
    QByteArray out;
    out.reserve(size + 100);
    int placed = 0;
    while (out.size() < size) {
        const qsizetype next = qsizetype(placed + 1) * every;
        while (out.size() + 60 < next)
            out += (out.size() / 60) % 8 == 7 ? QByteArray("Prilis zlutoucky kun upel dabelske ody.\r\n") : QByteArray("abc def ghi ");
        if (placed < occurrences) {
            out += "needle ";
            ++placed;
        } else {
            out += "xxxxxxxxxxxxxxxx ";
        }
    }
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchProgram program;
    const QTemporaryDir &tmp = program.tmp;

    QList<std::pair<int, int>> cases;
    for (int i = 1; i < argc; ++i) {
        const QStringList p = QString::fromLocal8Bit(argv[i]).split(QLatin1Char(':'));
        if (p.size() == 2 && p.at(0).toInt() > 0 && p.at(1).toInt() > 0)
            cases << std::pair{p.at(0).toInt(), p.at(1).toInt()};
    }
    if (cases.isEmpty())
        cases = {{400, 4000}, {1024, 20000}};

    mdiMain &main = program.loadMain();

    std::printf("%-5s %6s %8s %12s %9s %9s %6s\n", "kind", "KB", "hits", "replace ms", "undo ms", "redo ms", "exact");
    for (const auto &[kb, hits] : cases) {
        for (bool web : {false, true}) {
            // Each on a document opened afresh: plain text, then a regular
            // expression with a group in the replacement.
            for (bool regex : {false, true}) {
                const QString path = tmp.path() + (web ? QStringLiteral("/r.htm") : QStringLiteral("/r.txt"));
                QFile f(path);
                f.open(QIODevice::WriteOnly);
                f.write(makeDocument(kb, hits));
                f.close();
                main.settings().WebMode = web;
                DocWindow *w = Documents::OpenDocumentFile(*main.docs(), path);
                QApplication::processEvents();
                Search::state(*main.docs()).RegularExpression = regex;
                const QString before = w->rtbText->Text();
                QElapsedTimer t;
                t.start();
                const int n = regex ? Search::ReplaceAll(*main.docs(), QStringLiteral("ne(ed)le"), QStringLiteral("p\\1n"))
                                    : Search::ReplaceAll(*main.docs(), QStringLiteral("needle"), QStringLiteral("pin"));
                QApplication::processEvents();
                const double replaceMs = t.nsecsElapsed() / 1e6;
                t.restart();
                w->Undo();
                QApplication::processEvents();
                const double undoMs = t.nsecsElapsed() / 1e6;
                const bool exact = w->rtbText->Text() == before;
                t.restart();
                w->Redo();
                QApplication::processEvents();
                const double redoMs = t.nsecsElapsed() / 1e6;
                std::printf("%-5s %6d %8d %12.1f %9.1f %9.1f %6s%s\n", web ? "web" : "text", kb, n, replaceMs, undoMs, redoMs,
                            exact ? "yes" : "NO", regex ? "   (regular expression \"ne(ed)le\" -> \"p\\1n\")" : "");
                std::fflush(stdout);
                Search::state(*main.docs()).RegularExpression = false;
                w->setModified(false);
                w->subWindow()->close();
                QApplication::processEvents();
            }
        }
    }
    main.close();
    return 0;
}
