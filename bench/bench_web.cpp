// Web documents: colouring a 1 MB and a 10 MB HTML source in the web editor, and
// opening a 20 MB HTML file into a web window.  Prints its figures.
// Run offscreen:  QT_QPA_PLATFORM=offscreen ./bench_web
#include "app/mdimain.h"
#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "platform/browserview.h"
#include "platform/paths.h"
#include "platform/richtextbox.h"
#include "web/coloring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// A page of the kind people write by hand: head with style and script, tables,
// links with quoted attributes, entities, comments, server code.
QString block(int i)
{
    return QStringLiteral(
               "<TABLE WIDTH=\"100%\" BORDER=0 CELLPADDING=\"2\">\r\n"
               "<TR>\r\n   <TD CLASS=\"cell\" ALIGN=\"left\"><A HREF=\"page%1.htm\" TITLE=\"Stránka %1\">Odkaz č.&nbsp;%1</A></TD>\r\n"
               "   <TD><IMG SRC=\"img/%1.gif\" ALT=\"obrázek\" WIDTH=16 HEIGHT=16></TD>\r\n</TR>\r\n</TABLE>\r\n"
               "<!-- blok %1 -->\r\n<P>Text odstavce s &amp; entitami &lt;a&gt; a <B>tučným</B> písmem.</P>\r\n"
               "<% Response.Write(\"%1\") %>\r\n"
               "<SCRIPT TYPE=\"text/javascript\">\r\n// komentář skriptu\r\nvar x%1 = 1; /* blok */\r\n</SCRIPT>\r\n")
        .arg(i);
}

QString page(qint64 bytes)
{
    QString s = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
                               "   <TITLE>Test</TITLE>\r\n   <STYLE TYPE=\"text/css\"><!-- body { color: #000; } --></STYLE>\r\n"
                               "</HEAD>\r\n<BODY>\r\n");
    for (int i = 0; s.size() < bytes; ++i)
        s += block(i);
    s += QStringLiteral("</BODY>\r\n</HTML>\r\n");
    return s;
}

void colour(qint64 bytes, const char *label)
{
    RichTextBox box(RichTextBox::Kind::Plain);
    box.resize(900, 700);
    box.show();
    box.setText(page(bytes));
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    Coloring::Timing timing;
    Coloring::ColorColoringCode(&box, Coloring::Colors(), &timing);
    const qint64 colourMs = t.elapsed();
    QApplication::processEvents();   // the editor repaints once, afterwards
    const qint64 totalMs = t.elapsed();
    std::printf("colour %-6s %9d chars %8d spans: scan %5lld ms, formats %6lld ms, with repaint %6lld ms\n", label,
                box.TextLen(), timing.runs, static_cast<long long>(timing.scanMs), static_cast<long long>(colourMs - timing.scanMs),
                static_cast<long long>(totalMs));
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Paths::setProgramDir(dir.path());
    Paths::setWritableRoot(dir.path());
    Paths::setUserConfigDir(dir.path());
    BrowserView::setEngineAllowed(false);

    colour(1 << 20, "1 MB");
    colour(10 << 20, "10 MB");

    // Opening a 20 MB HTML file into a web window.
    const QString path = dir.path() + QStringLiteral("/big.htm");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(page(20 << 20).toUtf8());
    }
    {
        // The editor alone, for comparison.
        RichTextBox box(RichTextBox::Kind::Plain);
        QElapsedTimer t;
        t.start();
        box.LoadFile(path);
        std::printf("the plain editor alone loads it in %lld ms\n", static_cast<long long>(t.elapsed()));
    }
    mdiMain main;
    main.Load();
    main.show();
    main.settings().WebMode = true;
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    DocWindow *w = Documents::OpenDocumentFile(*main.docs(), path);
    const qint64 openMs = t.elapsed();
    QApplication::processEvents();
    const qint64 shownMs = t.elapsed();
    std::printf("open 20 MB HTML file into a web window: %lld ms (%d chars), shown after %lld ms\n", static_cast<long long>(openMs),
                w ? w->rtbText->TextLen() : -1, static_cast<long long>(shownMs));
    if (w) {
        Coloring::Timing timing;
        t.restart();
        Coloring::ColorColoringCode(w->rtbText, Coloring::Colors(), &timing);
        std::printf("colour the opened 20 MB document: %lld ms (scan %lld ms, %d spans)\n", static_cast<long long>(t.elapsed()),
                    static_cast<long long>(timing.scanMs), timing.runs);
        w->rtbText->setTag(QString());   // no save question at the end
    }
    main.close();
    return 0;
}
