// Colouring while typing on a 20 MB HTML file: how soon the first screen is
// coloured after opening, what a key in the middle costs with the option on and
// off, and how long colouring the rest takes.  Prints its figures.
// Run offscreen:  QT_QPA_PLATFORM=offscreen ./bench_livecoloring [MB]
#include "benchprogram.h"

#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "platform/browserview.h"
#include "platform/richtextbox.h"
#include "web/frmweb.h"
#include "web/livecoloring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>

namespace {
// Every %1 in the block becomes the index, so each block differs. The block mixes tables, a link,
// entities, a comment, a <% %> section and a script.
QString block(int i)
{
    return QStringLiteral("<TABLE WIDTH=\"100%\" BORDER=0 CELLPADDING=\"2\">\r\n<TR>\r\n   <TD CLASS=\"cell\"><A HREF=\"page%1.htm\">Odkaz č.&nbsp;%1</A></TD>\r\n"
                          "</TR>\r\n</TABLE>\r\n<!-- blok %1 -->\r\n<P>Text &amp; <B>tučně</B>.</P>\r\n<% Response.Write(\"%1\") %>\r\n"
                          "<SCRIPT TYPE=\"text/javascript\">\r\nvar x%1 = 1; /* blok */\r\n</SCRIPT>\r\n")
        .arg(i);
}

double typeKeys(frmWeb *w, int keys)
{
    QPlainTextEdit *e = w->rtbText->plainEdit();
    // The caret is put 3 characters into the middle line and centred. Events are flushed before
    // the clock starts, so that scroll isn't timed.
    w->rtbText->setSelStart(w->rtbText->LineIndex(w->rtbText->GetLineCount() / 2) + 3);
    e->centerCursor();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < keys; ++i) {
        // Every tenth key is '<' and the others are 'a'. The result is microseconds per key.
        QTest::keyClick(e, i % 10 == 9 ? Qt::Key_Less : Qt::Key_A);
    }
    return double(t.nsecsElapsed()) / 1e3 / keys;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BrowserView::setEngineAllowed(false);
    const int mb = argc > 1 ? atoi(argv[1]) : 20;
    BenchProgram p;
    mdiMain &main = p.loadMain();
    main.settings().WebMode = true;
    const QString path = p.tmp.path() + QStringLiteral("/big.htm");
    {
        QString s = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<HTML>\r\n<BODY>\r\n");
        // The loop measures the QString in UTF-16 units, so the UTF-8 file comes out somewhat
        // larger, since "č" and "ě" take 2 bytes each. Shifting a qint64 keeps large sizes from
        // overflowing.
        for (int i = 0; s.size() < qint64(mb) << 20; ++i)
            s += block(i);
        s += QStringLiteral("</BODY>\r\n</HTML>\r\n");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(s.toUtf8());
    }
    for (bool on : {false, true}) {
        main.settings().LiveColoring = on;
        QElapsedTimer t;
        t.start();
        auto *w = qobject_cast<frmWeb *>(Documents::OpenDocumentFile(*main.docs(), path));
        if (!w)
            return 1;
        const qint64 openMs = t.elapsed();
        // With idle colouring off, the event flush below times only the first screen, and
        // colourAll alone does the rest.
        if (on)
            w->liveColoring()->setIdleColouring(false);
        QApplication::processEvents();
        const qint64 shownMs = t.elapsed();
        std::printf("%d MB, option %s: opened in %lld ms, first screen %s after %lld ms\n", mb, on ? "on " : "off",
                    static_cast<long long>(openMs), on ? "coloured" : "shown", static_cast<long long>(shownMs));
        if (on) {
            t.restart();
            w->liveColoring()->colourAll();
            std::printf("   colouring the rest (the idle slices' work, or the command): %lld ms\n", static_cast<long long>(t.elapsed()));
        }
        const double us = typeKeys(w, 300);
        std::printf("   typing in the middle: %.0f us per key\n", us);
        std::fflush(stdout);
        w->rtbText->setTag(QString());
        // The typing left the document modified, and the flag is cleared before the window closes.
        w->setModified(false);
        w->close();
        QApplication::processEvents();
    }
    return 0;
}
