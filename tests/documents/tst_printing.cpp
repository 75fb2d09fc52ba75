// Printing as the user drives it: the preview's page count and page buttons,
// pages printed to a PDF file (checked with pdfinfo and pdftotext), margins the
// setup refuses, a first page beyond the end, pictures taller than the page,
// and the main toolbar's print buttons.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "documents/frmprintsetup.h"
#include "documents/frmprintview.h"
#include "documents/printing.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QToolBar>

namespace {
// Starts the program and waits up to 30 seconds. If it does not finish in time, or fails to start,
// the result is an empty string. Otherwise it is the standard output decoded as UTF-8; standard
// error is not read.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Scans pdfinfo's output for the line starting with "Pages:" and converts the rest of that line to
// an int. For example, "Pages:          5" becomes mid(6) = "          5", which trims to 5.
// Returns -1 when no such line exists, which is what an empty result from run gives.
int pdfPages(const QString &path)
{
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString pdfFirstLine(const QString &path)
{
    // With "-" as the output file, pdftotext writes the text to standard output. "-layout" keeps
    // each printed line on its own text line, so the first non-blank line is the first printed
    // line.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return QString();
}

// Every line of the test documents gets a distinct label, such as lineText(2, 1). This is what
// lets the comparisons below catch a missing, repeated or misplaced line.
QString lineText(int page, int line) { return QStringLiteral("Strana %1 řádek %2").arg(page).arg(line); }
} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

    // Gives every test the same page geometry: 1440-twip margins on all sides, no pending print
    // request, and portrait orientation with no output file on Printing::printer(). The page size
    // is not reset here, so largePaperPreviews restores the page layout itself.
    void resetPrintState()
    {
        Settings &s = f.main->settings();
        s.PageMarginLeft = s.PageMarginRight = s.PageMarginTop = s.PageMarginBottom = 1440;
        s.PrintRequested = false;
        Printing::printer().setPageOrientation(QPageLayout::Portrait);
        Printing::printer().setOutputFileName(QString());
    }

    // A document of the kind with exactly five pages of lines "Strana p řádek i",
    // saved (RTF or HTML) and opened again as the user would.
    DocWindow *openFivePages(bool web)
    {
        // Set before newDocument so that the probe document, and the file saved from it, is of the
        // requested kind.
        f.main->settings().WebMode = web;
        DocWindow *probe = f.docs().newDocument();
        QStringList lines;
        // 400 lines of page-1 text are used only to measure how many lines one page holds. The
        // check below needs them to overflow the first page.
        for (int i = 1; i <= 400; ++i)
            lines << lineText(1, i);
        probe->rtbText->setText(lines.join(QStringLiteral("\r\n")));
        // Lines a page holds with this font and these margins.
        Printing::PageLayout pl(probe->rtbText, Printing::printableSize(), Printing::currentMargins(f.main->settings()));
        pl.layout();
        int perPage = 0;
        for (QTextBlock b = pl.document()->begin(); b.isValid(); b = b.next())
            if (pl.document()->documentLayout()->blockBoundingRect(b).bottom() <= pl.textRect().height() + 0.01)
                ++perPage;
        // Fewer than five lines per page, or all 400 on one page, leaves no usable measurement.
        // The nullptr return then fails the callers' QVERIFY(w).
        if (perPage < 5 || perPage >= 400)
            return nullptr;
        lines.clear();
        // Writes exactly perPage lines per page for five pages. If the real pagination matches the
        // measurement, page p begins with lineText(p, 1).
        for (int p = 1; p <= 5; ++p)
            for (int i = 1; i <= perPage; ++i)
                lines << lineText(p, i);
        probe->rtbText->setText(lines.join(QStringLiteral("\r\n")));
        const QString path = f.dir + (web ? QStringLiteral("/pet.htm") : QStringLiteral("/pet.rtf"));
        // A failed save returns nullptr, just like a failed measurement.
        if (!probe->rtbText->SaveFile(path, web ? 1 : 0))
            return nullptr;
        // The flag is cleared before close so that closing raises no save question. Events are
        // then processed so the close has been handled before the same file is opened again.
        probe->setModified(false);
        probe->subWindow()->close();
        QApplication::processEvents();
        return Documents::OpenDocumentFile(f.docs(), path);
    }

    // Provides one "text" row and one "web" row for a bool column named "web", which the tests
    // fetch with QFETCH.
    void addKinds()
    {
        QTest::addColumn<bool>("web");
        QTest::addRow("text") << false;
        QTest::addRow("web") << true;
    }

private slots:
    // QTest runs this before each test function, so each one starts with the default margins and
    // printer state set by resetPrintState.
    void init()
    {
        f.start();
        resetPrintState();
    }
    void cleanup() { f.stop(); }

    void previewShowsFivePages_data() { addKinds(); }
    void previewShowsFivePages();
    void largePaperPreviews();
    void printRangeToPdf_data();
    void printRangeToPdf();
    void selectionPrintsOnlyIt();
    void setupMargins_data();
    void setupMargins();
    void badMarginsStopPreviewAndPrint();
    void indentZeroesMargin();
    void tallPictureAloneOnItsPage();
    void toolbarButtonsFollowDocument();
};

void TestPrinting::previewShowsFivePages()
{
    QFETCH(bool, web);
    DocWindow *w = openFivePages(web);
    QVERIFY(w);
    // Each default is the opposite of the value the test expects, for example pages 0 against 5
    // and prevAtFirst true against false. If the lambda never sees the preview, the checks fail.
    struct Seen {
        int pages = 0;
        QString total, zoom, page;
        bool prevAtFirst = true, nextAtFirst = false, prevAtLast = false, nextAtLast = true;
        bool zoomOutAt25 = true, zoomInAt150 = true;
        bool maximised = false;
        QSize pic;
    } seen;
    // Acts only on a Window request whose window is an frmPrintView and returns a null QVariant
    // for anything else. The state is read while the preview is up, since the checks run only
    // after trigger returns.
    f.extra = [&seen](const Dialogs::Request &r) -> QVariant {
        auto *v = qobject_cast<frmPrintView *>(r.window);
        if (r.kind != Dialogs::Kind::Window || !v)
            return QVariant();
        seen.pages = v->pageCount();
        // Opens maximised, with the button a window manager needs to honour it.
        seen.maximised = (v->windowState() & Qt::WindowMaximized) && (v->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Panel[2] holds the total-pages text and Panel[1] the current page, as the comparisons
        // after the trigger show.
        seen.total = v->Panel[2]->text();
        seen.zoom = v->cboZoom->currentText();
        seen.page = v->Panel[1]->text();
        seen.prevAtFirst = v->commands().action(QStringLiteral("previous"))->isEnabled();
        seen.nextAtFirst = v->commands().action(QStringLiteral("next"))->isEnabled();
        seen.zoomOutAt25 = v->commands().action(QStringLiteral("zoomout"))->isEnabled();
        seen.pic = v->Pic[4]->pixmap().size();
        // Changing the page combo moves the preview to the last page. At that point "previous"
        // should be enabled and "next" disabled.
        v->cboPage->setCurrentIndex(v->cboPage->count() - 1);   // choosing the last page
        seen.prevAtLast = v->commands().action(QStringLiteral("previous"))->isEnabled();
        seen.nextAtLast = v->commands().action(QStringLiteral("next"))->isEnabled();
        // Six zoom steps from the starting 25 are expected to reach the top level. There zoomin is
        // disabled and zoomLevel() is 1, and only then is zoomInAt150 false.
        for (int i = 0; i < 6; ++i)
            v->zoomIn();
        seen.zoomInAt150 = v->commands().action(QStringLiteral("zoomin"))->isEnabled() || v->zoomLevel() != 1;
        return 0;
    };
    QVERIFY(w->commands().trigger(QStringLiteral("mFprintpreview")));
    QCOMPARE(seen.pages, 5);
    QVERIFY(seen.maximised);
    QCOMPARE(seen.total, QStringLiteral("Celkem stránek: 5"));
    QCOMPARE(seen.zoom, QStringLiteral("25"));
    QCOMPARE(seen.page, QStringLiteral("Stránka: 1"));
    QVERIFY(!seen.prevAtFirst);
    QVERIFY(seen.nextAtFirst);
    QVERIFY(seen.prevAtLast);
    QVERIFY(!seen.nextAtLast);
    QVERIFY(!seen.zoomOutAt25);
    QVERIFY(!seen.zoomInAt150);
    QVERIFY(!seen.pic.isEmpty());
}

// A2 is taller than 32,767 twips: the preview still counts and draws it.
void TestPrinting::largePaperPreviews()
{
    // The layout is saved here and set back right after the preview. resetPrintState does not
    // restore the page size, so A2 would otherwise stay in effect for later tests.
    const QPageLayout saved = Printing::printer().pageLayout();
    Printing::printer().setPageSize(QPageSize(QPageSize::A2));
    QVERIFY(Printing::printableSize().height() > 32767);
    DocWindow *w = f.docs().newDocument();
    w->rtbText->setText(QStringLiteral("velký papír"));
    QSize shown, level1;
    f.extra = [&](const Dialogs::Request &r) -> QVariant {
        if (auto *v = qobject_cast<frmPrintView *>(r.window)) {
            // At level 1 the drawn pixmap must have exactly the size pictureSize(1) reports, and
            // it must be taller than wide.
            v->setZoomLevel(1);
            shown = v->Pic[0]->pixmap().size();
            level1 = v->pictureSize(1);
        }
        return r.kind == Dialogs::Kind::Window ? QVariant(0) : QVariant();
    };
    QVERIFY(w->commands().trigger(QStringLiteral("mFprintpreview")));
    Printing::printer().setPageLayout(saved);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown, level1);
    QVERIFY(level1.height() > level1.width());
    // No Message request means the preview did not report a problem with the tall page.
    QVERIFY(f.dialogs->requests(Dialogs::Kind::Message).isEmpty());
}

void TestPrinting::printRangeToPdf_data()
{
    QTest::addColumn<bool>("web");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // For example, "web 4-9" asks for pages beyond the fifth and gets only pages 4 and 5. "from 6"
    // and "from 7" start past the end, so nothing is printed and one message is expected.
    QTest::addColumn<int>("pages");       // 0: no file, a message
    QTest::addColumn<QString>("first");
    QTest::addRow("text 2-3") << false << 2 << 3 << 2 << lineText(2, 1);
    QTest::addRow("web 2-3") << true << 2 << 3 << 2 << lineText(2, 1);
    QTest::addRow("text all") << false << 0 << 0 << 5 << lineText(1, 1);
    QTest::addRow("web 4-9") << true << 4 << 9 << 2 << lineText(4, 1);
    QTest::addRow("text from 6") << false << 6 << 8 << 0 << QString();
    QTest::addRow("web from 7") << true << 7 << 9 << 0 << QString();
}

void TestPrinting::printRangeToPdf()
{
    QFETCH(bool, web);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pages);
    QFETCH(QString, first);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    DocWindow *w = openFivePages(web);
    QVERIFY(w);
    const QString pdf = f.dir + QStringLiteral("/tisk.pdf");
    // Removed first so that QFile::exists below reflects only this run.
    QFile::remove(pdf);
    // When a system printer exists, the output file name the dialog proposes is not checked.
    const bool system = Printing::hasSystemPrinter();
    QString preset;
    // Handles only Print requests that carry a printer. It records the proposed output file name,
    // sends the output to the PDF path, and sets either the page range or all pages when from is
    // 0. It then returns true.
    f.extra = [from, to, pdf, &preset](const Dialogs::Request &r) -> QVariant {
        if (r.kind != Dialogs::Kind::Print || !r.printer)
            return QVariant();
        // The file box of the print dialog: the user names the file there (and
        // never a real printer in tests).
        preset = r.printer->outputFileName();
        r.printer->setOutputFormat(QPrinter::PdfFormat);
        r.printer->setOutputFileName(pdf);
        if (from > 0) {
            r.printer->setPrintRange(QPrinter::PageRange);
            r.printer->setFromTo(from, to);
        } else {
            r.printer->setPrintRange(QPrinter::AllPages);
        }
        return true;
    };
    // Ctrl+P of the document window.
    QVERIFY(w->commands().trigger(QStringLiteral("mFprint")));
    const QList<Dialogs::Request> messages = f.dialogs->requests(Dialogs::Kind::Message);
    // For the rows that start past the end, the expected result is exactly one message and no
    // file.
    if (pages == 0) {
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().text.contains(QStringLiteral("není co tisknout")), qPrintable(messages.first().text));
        return;
    }
    QVERIFY(messages.isEmpty());
    // The file name is asked once, in the print dialog, which proposes the document's name.
    QVERIFY(f.dialogs->requests(Dialogs::Kind::SaveFile).isEmpty());
    if (!system)
        QVERIFY2(preset.endsWith(QStringLiteral("/pet.pdf")), qPrintable(preset));
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(pdfPages(pdf), pages);
    QCOMPARE(pdfFirstLine(pdf), first);
    // Every line of the printed pages exactly once, in order: no page also shows
    // the first line of the next one.
    const int perPage = w->rtbText->GetLineCount() / 5;
    const int firstPage = std::max(1, from);
    QStringList expected;
    // Builds the expected lines page by page. For "web 4-9", firstPage is 4 and pages is 2, giving
    // pages 4 and 5 with perPage lines each.
    for (int p = firstPage; p < firstPage + pages; ++p)
        for (int i = 1; i <= perPage; ++i)
            expected << lineText(p, i);
    QStringList printed;
    // pdftotext is run directly, rather than through pdfFirstLine, to collect every non-blank line
    // and not just the first.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            printed << line.trimmed();
    QCOMPARE(printed, expected);
    // Printing must leave the document unmodified.
    QVERIFY(!w->isModified());
}

// With text selected the print dialog offers (and proposes) the selection: only
// it is printed, from the top of the first sheet.
void TestPrinting::selectionPrintsOnlyIt()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    DocWindow *w = openFivePages(false);
    QVERIFY(w);
    // Searches the whole text. The match cannot be at offset 0, because the document starts with
    // page 1's lines.
    const int start = w->rtbText->Find(lineText(3, 2), 0, w->rtbText->TextLen());
    QVERIFY(start > 0);
    // 200 characters of lines this short are expected to fit on one sheet, so the PDF should have
    // a single page starting at lineText(3, 2).
    w->rtbText->select(start, 200);
    const QString pdf = f.dir + QStringLiteral("/vyber.pdf");
    bool offered = false;
    f.extra = [&offered, pdf](const Dialogs::Request &r) -> QVariant {
        if (r.kind != Dialogs::Kind::Print || !r.printer)
            return QVariant();
        // Both must hold when the dialog is requested: r.initial true and the printer's range
        // already set to Selection.
        offered = r.initial.toBool() && r.printer->printRange() == QPrinter::Selection;
        r.printer->setOutputFormat(QPrinter::PdfFormat);
        r.printer->setOutputFileName(pdf);
        return true;
    };
    QVERIFY(w->commands().trigger(QStringLiteral("mFprint")));
    QVERIFY(offered);
    QCOMPARE(pdfPages(pdf), 1);
    QCOMPARE(pdfFirstLine(pdf), lineText(3, 2));
}

void TestPrinting::setupMargins_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("top");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("leftTwips");
    // leftTwips is millimetres × 1440 / 25.4. For example, 10 mm → 566.93, 12.5 → 708.66 and 95 →
    // 5385.83. Refused rows expect the 1440 set by resetPrintState to stay.
    QTest::addRow("10 mm") << "10" << "25,4" << "25,4" << false << true << 566.93;
    QTest::addRow("decimal comma") << "12,5" << "25,4" << "25,4" << false << true << 708.66;
    QTest::addRow("just 20 mm wide") << "95" << "95" << "25,4" << false << true << 5385.83;
    QTest::addRow("too wide") << "100" << "95" << "25,4" << false << false << 1440.0;
    QTest::addRow("too high") << "10" << "10" << "270" << false << false << 1440.0;
    QTest::addRow("fits portrait, not landscape") << "10" << "10" << "170" << true << false << 1440.0;
}

void TestPrinting::setupMargins()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, top);
    QFETCH(bool, landscape);
    QFETCH(bool, accepted);
    QFETCH(double, leftTwips);
    frmPrintSetup dlg(f.main->settings());
    // Keys other than digits and the comma are discarded.
    dlg.txtLeft->clear();
    QTest::keyClicks(dlg.txtLeft, QStringLiteral("a1b"));
    QCOMPARE(dlg.txtLeft->text(), QStringLiteral("1"));
    // The margin texts use a decimal comma, as in "25,4".
    dlg.txtLeft->setText(left);
    dlg.txtRight->setText(right);
    dlg.txtTop->setText(top);
    (landscape ? dlg.optLandscape : dlg.optPortrait)->setChecked(true);
    // apply() reports acceptance. A refusal gives exactly one message, leaves PageMarginLeft as it
    // was, and ends the dialog as Rejected.
    QCOMPARE(dlg.apply(), accepted);
    QCOMPARE(f.dialogs->requests(Dialogs::Kind::Message).size(), accepted ? 0 : 1);
    QCOMPARE(f.main->settings().PageMarginLeft, leftTwips);
    QCOMPARE(dlg.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(frmPrintSetup::inchCmText(25.4), QStringLiteral("1 in/2.54 cm"));   // C locale in tests
}

void TestPrinting::badMarginsStopPreviewAndPrint()
{
    DocWindow *w = f.docs().newDocument();
    w->rtbText->setText(QStringLiteral("text"));
    // 150 mm top and bottom. Both the preview and the print command are expected to refuse with
    // one message each, and no preview Window is ever requested.
    f.main->settings().PageMarginTop = Printing::mmToTwips(150);
    f.main->settings().PageMarginBottom = Printing::mmToTwips(150);
    // Answers any Print request with true, so a print that got as far as the dialog would go
    // ahead.
    f.extra = [](const Dialogs::Request &r) -> QVariant { return r.kind == Dialogs::Kind::Print ? QVariant(true) : QVariant(); };
    QVERIFY(w->commands().trigger(QStringLiteral("mFprintpreview")));
    QVERIFY(w->commands().trigger(QStringLiteral("mFprint")));
    QCOMPARE(f.dialogs->requests(Dialogs::Kind::Message).size(), 2);
    QVERIFY(f.dialogs->requests(Dialogs::Kind::Window).isEmpty());
    QVERIFY(!QFile::exists(f.dir + QStringLiteral("/x.pdf")));
}

void TestPrinting::indentZeroesMargin()
{
    f.main->settings().WebMode = false;
    DocWindow *w = f.docs().newDocument();
    w->rtbText->setText(QStringLiteral("odsazený odstavec"));
    // A 720-twip indent on the paragraph. The preview is then expected to show a left margin of
    // 0.00 mm and to store 0 in PageMarginLeft, while the right margin stays at 1440.
    w->rtbText->setSelIndent(720);
    QString shown;
    f.extra = [&shown](const Dialogs::Request &r) -> QVariant {
        if (auto *v = qobject_cast<frmPrintView *>(r.window))
            shown = v->Panel[4]->text();
        return r.kind == Dialogs::Kind::Window ? QVariant(0) : QVariant();
    };
    QVERIFY(w->commands().trigger(QStringLiteral("mFprintpreview")));
    QCOMPARE(shown, QStringLiteral("Levý: 0.00mm"));
    QCOMPARE(f.main->settings().PageMarginLeft, 0.0);
    QCOMPARE(f.main->settings().PageMarginRight, 1440.0);
}

// A picture taller than the text area is made to fit and stands alone on its
// page: the text before it ends page 1, the text after it starts page 3.
void TestPrinting::tallPictureAloneOnItsPage()
{
    // The document is built without an editor. The 50×4000 image is registered as a resource under
    // the name the image format then refers to.
    auto doc = std::make_unique<QTextDocument>();
    QImage tall(50, 4000, QImage::Format_RGB32);
    tall.fill(Qt::red);
    doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("img://tall")), tall);
    QTextCursor c(doc.get());
    c.insertText(QStringLiteral("před obrázkem"));
    c.insertBlock();
    QTextImageFormat img;
    img.setName(QStringLiteral("img://tall"));
    c.insertImage(img);
    c.insertBlock();
    c.insertText(QStringLiteral("za obrázkem"));
    // The document is moved into the PageLayout, so it is reached afterwards only through
    // pl.document().
    Printing::PageLayout pl(std::move(doc), Printing::printableSize(), Printing::currentMargins(f.main->settings()));
    QVERIFY(pl.layout());
    QCOMPARE(pl.pageCount(), 3);
    const double h = pl.textRect().height();
    QAbstractTextDocumentLayout *lay = pl.document()->documentLayout();
    // The first block holds the text before the picture; the block after it holds the picture
    // inserted at 407.
    const QTextBlock picture = pl.document()->begin().next();
    const QRectF r = lay->blockBoundingRect(picture);
    // h is one page's text height. The picture must lie within page 2's band, from h to 2h, with
    // 0.05 of tolerance, and the following text must start at 2h or later, on page 3.
    QVERIFY2(r.top() >= h - 0.05 && r.bottom() <= 2 * h + 0.05, qPrintable(QStringLiteral("%1..%2").arg(r.top()).arg(r.bottom())));
    QVERIFY(lay->blockBoundingRect(picture.next()).top() >= 2 * h - 0.05);
    QVERIFY(!pl.renderPage(2, QSize(200, 280)).isNull());
}

void TestPrinting::toolbarButtonsFollowDocument()
{
    const QStringList buttons{QStringLiteral("print"), QStringLiteral("printpreview"), QStringLiteral("printsetup")};
    // With no document open, all three toolbar buttons are disabled.
    for (const QString &b : buttons)
        QVERIFY2(!f.main->button(b)->isEnabled(), qPrintable(b));
    DocWindow *w = f.docs().newDocument();
    w->rtbText->setText(QStringLiteral("jedna stránka"));
    for (const QString &b : buttons)
        QVERIFY2(f.main->button(b)->isEnabled(), qPrintable(b));
    for (const char *id : {"mFprint", "mFprintpreview", "mFprintsetup"})
        QVERIFY(w->commands().action(QLatin1String(id))->isEnabled());

    int pages = 0;
    bool setupShown = false;
    // Counts the preview's pages and notes that the setup dialog appeared. It returns 0 for Window
    // requests and a null QVariant for every other kind.
    f.extra = [&](const Dialogs::Request &r) -> QVariant {
        if (auto *v = qobject_cast<frmPrintView *>(r.window))
            pages = v->pageCount();
        if (qobject_cast<frmPrintSetup *>(r.window))
            setupShown = true;
        return r.kind == Dialogs::Kind::Window ? QVariant(0) : QVariant();
    };
    f.main->button(QStringLiteral("printpreview"))->trigger();
    QCOMPARE(pages, 1);
    f.main->button(QStringLiteral("printsetup"))->trigger();
    QVERIFY(setupShown);
    // No answer is given to the Print request, so only its count is checked.
    f.main->button(QStringLiteral("print"))->trigger();
    QCOMPARE(f.dialogs->requests(Dialogs::Kind::Print).size(), 1);

    // Cleared so that closing raises no save question. After the events are processed, the buttons
    // must be disabled again.
    w->setModified(false);
    w->subWindow()->close();
    QApplication::processEvents();
    for (const QString &b : buttons)
        QVERIFY2(!f.main->button(b)->isEnabled(), qPrintable(b));
}

VARNEL_TEST(TestPrinting)
#include "tst_printing.moc"
