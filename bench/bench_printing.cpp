// Print preview and printing of a large document: opens a document of the given
// size in a text window and in a web window of the loaded main window, opens the
// print preview (the document is copied and laid out into pages once, page 1 is
// drawn), then shows page 1, the middle page and the last page at the zoom "25"
// and at "100", and prints page 1, the middle page and the last page to a PDF
// file.  The time of a page must not grow with its number.
//
//   bench_printing [megabytes ...]       (default: 20)
#include "benchprogram.h"
#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "documents/frmprintview.h"
#include "documents/printing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPrinter>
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

double ms(QElapsedTimer &t)
{
    const double v = t.nsecsElapsed() / 1e6;
    t.restart();
    return v;
}

void runKind(BenchProgram &prog, mdiMain &main, int megabytes, bool web)
{
    const QString path = prog.tmp.filePath(web ? QStringLiteral("big.htm") : QStringLiteral("big.txt"));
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
    const double openDoc = ms(t);
    if (!w) {
        std::printf("%s: the document did not open\n", web ? "web" : "text");
        return;
    }

    frmPrintView view(w, &main);
    t.restart();
    if (!view.load()) {
        std::printf("%s: the preview did not open\n", web ? "web" : "text");
        return;
    }
    const double openPreview = ms(t);
    const int n = view.pageCount();
    const int pages[3] = {1, std::max(1, n / 2), n};
    double at25[3], at100[3];
    for (int i = 0; i < 3; ++i) {
        view.showPage(pages[i] == 1 && n > 1 ? 2 : 1);   // from another page, so that it is drawn
        t.restart();
        view.showPage(pages[i]);
        at25[i] = ms(t);
    }
    view.setZoomLevel(2);
    for (int i = 0; i < 3; ++i) {
        view.showPage(pages[i] == 1 && n > 1 ? 2 : 1);
        t.restart();
        view.showPage(pages[i]);
        at100[i] = ms(t);
    }

    // Printing one page: the layout is made once (as the print does), then each page
    // goes to its own PDF file.
    Printing::PageLayout layout(w->rtbText, Printing::printableSize(), Printing::currentMargins(Printing::settingsOf(w)));
    t.restart();
    layout.layout();
    const double layOut = ms(t);
    double printed[3];
    qint64 bytes[3];
    for (int i = 0; i < 3; ++i) {
        QPrinter pr(QPrinter::HighResolution);
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setPageLayout(Printing::printer().pageLayout());
        const QString pdf = prog.tmp.filePath(QStringLiteral("page%1.pdf").arg(i));
        pr.setOutputFileName(pdf);
        t.restart();
        Printing::printPages(layout, &pr, pages[i], pages[i], nullptr);
        printed[i] = ms(t);
        bytes[i] = QFileInfo(pdf).size();
    }

    std::printf("%-4s %3d MB: opened in %.2f s; %d pages\n", web ? "web" : "text", megabytes, openDoc / 1000.0, n);
    std::printf("  open the preview (copy, layout, page 1 at 25): %8.0f ms\n", openPreview);
    std::printf("  layout of a copy alone:                        %8.0f ms\n", layOut);
    std::printf("  %-26s %10s %10s %10s\n", "page", "1", "middle", "last");
    std::printf("  %-26s %10d %10d %10d\n", "number", pages[0], pages[1], pages[2]);
    std::printf("  %-26s %10.1f %10.1f %10.1f\n", "show at 25 % (ms)", at25[0], at25[1], at25[2]);
    std::printf("  %-26s %10.1f %10.1f %10.1f\n", "show at 100 % (ms)", at100[0], at100[1], at100[2]);
    std::printf("  %-26s %10.1f %10.1f %10.1f\n", "print to PDF (ms)", printed[0], printed[1], printed[2]);
    std::printf("  %-26s %10lld %10lld %10lld\n", "PDF bytes", bytes[0], bytes[1], bytes[2]);
    std::fflush(stdout);
    w->setModified(false);
    if (w->subWindow())
        w->subWindow()->close();
    QApplication::processEvents();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int v = QString::fromLocal8Bit(argv[i]).toInt(); v > 0)
            sizes << v;
    if (sizes.isEmpty())
        sizes << 20;
    BenchProgram prog;
    mdiMain &main = prog.loadMain();
    for (int mbs : std::as_const(sizes)) {
        runKind(prog, main, mbs, false);
        runKind(prog, main, mbs, true);
    }
    return 0;
}
