#include "printing.h"

#include "docwindow.h"
#include "frmprintsetup.h"
#include "frmprintview.h"
#include "platform/appinfo.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <cmath>

namespace Printing {

Settings &settingsOf(const DocWindow *w)
{
    if (w && w->host())
        return w->host()->settings();
    static Settings detached;   // a window without a main window (never in the program)
    return detached;
}

bool hasSystemPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

QPrinter &printer()
{
    // Made once and kept for the run (it holds the orientation the user chose).
    static QPrinter *p = [] {
        auto *pr = new QPrinter(QPrinter::HighResolution);
        if (!hasSystemPrinter()) {
            pr->setOutputFormat(QPrinter::PdfFormat);
            pr->setPageSize(QPageSize(QPageSize::A4));
            pr->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        }
        return pr;
    }();
    return *p;
}

QString printerName()
{
    if (!hasSystemPrinter())
        return QStringLiteral("žádná (tisk do souboru PDF)");
    const QString n = printer().printerName();
    return n.isEmpty() ? QPrinterInfo::defaultPrinterName() : n;
}

QSizeF printableSize(QPageLayout::Orientation orientation)
{
    QPageLayout pl = printer().pageLayout();
    pl.setOrientation(orientation);
    // Millimetres are exact for the ISO sizes (points are rounded).
    const QRectF r = pl.paintRect(QPageLayout::Millimeter);
    return QSizeF(mmToTwips(r.width()), mmToTwips(r.height()));
}

QSizeF printableSize() { return printableSize(printer().pageLayout().orientation()); }

QString checkMargins(double left, double right, double top, double bottom, const QSizeF &page)
{
    const double w = twipsToMm(page.width() - left - right);
    const double h = twipsToMm(page.height() - top - bottom);
    auto mm = [](double v) { return QLocale().toString(std::max(0.0, v), 'f', 1); };
    if (w + 1e-6 < MinTextMm)
        return QStringLiteral("Levý a pravý okraj nechávají pro text jen %1 mm šířky stránky.\n"
                              "Zmenšete je tak, aby na text zbylo alespoň %2 mm.")
            .arg(mm(w))
            .arg(int(MinTextMm));
    if (h + 1e-6 < MinTextMm)
        return QStringLiteral("Horní a dolní okraj nechávají pro text jen %1 mm výšky stránky.\n"
                              "Zmenšete je tak, aby na text zbylo alespoň %2 mm.")
            .arg(mm(h))
            .arg(int(MinTextMm));
    return QString();
}

void applyIndentRule(Settings &s, const RichTextBox *box)
{
    if (!box) {
        s.PageMarginLeft = 0;
        s.PageMarginRight = 0;
        return;
    }
    if (box->SelIndent().value_or(0) > 0)
        s.PageMarginLeft = 0;
    if (box->SelRightIndent().value_or(0) > 0)
        s.PageMarginRight = 0;
}

PageLayout::Margins currentMargins(const Settings &s)
{
    return {s.PageMarginLeft, s.PageMarginRight, s.PageMarginTop, s.PageMarginBottom};
}

// ---- page layout -----------------------------------------------------------------

namespace {
// Pixels of the images' sizes in a document are those of the screen.
double imageDpi()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? std::round(s->logicalDotsPerInchY()) : 96.0;
}
} // namespace

PageLayout::PageLayout(const RichTextBox *box, const QSizeF &pageTwips, const Margins &m, bool selectionOnly)
{
    const QTextDocument *src = box->document();
    const QTextCursor sel = box->textCursor();
    const bool part = selectionOnly && sel.hasSelection();
    if (box->isRich()) {
        if (part) {
            m_doc = std::make_unique<QTextDocument>();
            m_doc->setDefaultFont(src->defaultFont());
            QTextCursor(m_doc.get()).insertFragment(sel.selection());
        } else {
            m_doc.reset(src->clone());
            m_doc->setDefaultFont(src->defaultFont());
        }
    } else {
        // A web document prints its source as plain text in the editor's font.
        m_doc = std::make_unique<QTextDocument>();
        m_doc->setDefaultFont(box->Font());
        QString text = part ? sel.selectedText() : src->toPlainText();
        text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
        m_doc->setPlainText(text);
        QTextOption o = m_doc->defaultTextOption();
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_doc->setDefaultTextOption(o);
    }
    prepare(pageTwips, m);
}

PageLayout::PageLayout(std::unique_ptr<QTextDocument> doc, const QSizeF &pageTwips, const Margins &m)
    : m_doc(std::move(doc))
{
    prepare(pageTwips, m);
}

PageLayout::~PageLayout() = default;

void PageLayout::prepare(const QSizeF &pageTwips, const Margins &m)
{
    m_page = pageTwips / 20.0;
    m_text = QRectF(m.left / 20.0, m.top / 20.0, std::max(1.0, (pageTwips.width() - m.left - m.right) / 20.0),
                    std::max(1.0, (pageTwips.height() - m.top - m.bottom) / 20.0));
    // The layout measures for a surface of 72 dots per inch, so that one unit is
    // one point whatever the device; with design metrics the text keeps its
    // proportions on any resolution.  (Laid out at a printer's resolution, a big
    // document would outgrow the layout's coordinates.)
    m_device = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    m_device->setDotsPerMeterX(2835);
    m_device->setDotsPerMeterY(2835);
    m_doc->setUndoRedoEnabled(false);
    m_doc->documentLayout()->setPaintDevice(m_device.get());
    m_doc->setUseDesignMetrics(true);
    m_doc->setDocumentMargin(0);
    QTextOption o = m_doc->defaultTextOption();
    o.setTabStopDistance(80.0 * 72.0 / imageDpi());   // the editor's tab stops, in points
    m_doc->setDefaultTextOption(o);
    fitTallObjects();
    m_doc->setPageSize(m_text.size());
}

// A picture larger than the text area would never fit a page: it is made as
// small as the area (keeping its proportions) and, when it was taller than the
// area, put alone on its page.
void PageLayout::fitTallObjects()
{
    const double toPx = imageDpi() / 72.0;
    const double maxW = m_text.width() * toPx;
    const double maxH = m_text.height() * 0.9 * toPx;
    struct Change {
        int pos, len;
        QTextImageFormat fmt;
        bool alone;
    };
    QList<Change> changes;
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isImageFormat())
                continue;
            QTextImageFormat img = f.charFormat().toImageFormat();
            double w = img.hasProperty(QTextFormat::ImageWidth) ? img.width() : -1;
            double h = img.hasProperty(QTextFormat::ImageHeight) ? img.height() : -1;
            if (w <= 0 || h <= 0) {
                QSizeF natural;
                const QVariant r = m_doc->resource(QTextDocument::ImageResource, QUrl(img.name()));
                if (r.canConvert<QImage>())
                    natural = r.value<QImage>().size();
                if (natural.isEmpty() && r.canConvert<QPixmap>())
                    natural = r.value<QPixmap>().size();
                if (natural.isEmpty())
                    continue;
                if (w <= 0 && h <= 0)
                    w = natural.width(), h = natural.height();
                else if (w <= 0)
                    w = natural.width() * h / natural.height();
                else
                    h = natural.height() * w / natural.width();
            }
            if (w <= maxW && h <= maxH)
                continue;
            const double s = std::min(maxW / w, maxH / h);
            img.setWidth(w * s);
            img.setHeight(h * s);
            changes.append({f.position(), f.length(), img, h > maxH / 0.9});
        }
    }
    for (const Change &c : std::as_const(changes)) {
        QTextCursor cur(m_doc.get());
        cur.setPosition(c.pos);
        cur.setPosition(c.pos + c.len, QTextCursor::KeepAnchor);
        cur.setCharFormat(c.fmt);
        if (c.alone) {
            QTextBlockFormat bf = cur.blockFormat();
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter);
            cur.setBlockFormat(bf);
        }
    }
}

bool PageLayout::layout(const std::function<bool(int)> &progress)
{
    m_pages = 0;
    QAbstractTextDocumentLayout *lay = m_doc->documentLayout();
    const int n = m_doc->blockCount();
    const int step = std::max(1, n / 100);
    int i = 0;
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next(), ++i) {
        if (i == 0 || i % step)
            continue;
        lay->blockBoundingRect(b);   // lays the text out up to this paragraph
        if (progress && !progress(int(qint64(i) * 100 / n)))
            return false;
    }
    m_pages = std::max(1, m_doc->pageCount());
    if (progress)
        progress(100);
    return true;
}

void PageLayout::drawPage(QPainter *p, int k) const
{
    if (k < 1 || k > m_pages)
        return;
    const double h = m_text.height();
    p->save();
    p->translate(m_text.topLeft());
    // Page k is the k-th slice of the layout; the lines of a slice belong to it whole.
    p->setClipRect(QRectF(-m_text.left(), 0, m_page.width(), h), Qt::IntersectClip);
    const double top = (k - 1) * h;
    p->translate(0, -top);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // The layout draws every line that touches the clip, also one that begins
    // exactly where the slice ends (the next page's first line) or ends exactly
    // where it begins: the painter's clip hides them, but a PDF keeps their text
    // and paper shows a sliver.  A clip a little inside the slice leaves them out.
    const double inset = 1.0;   // points; far less than any line, more than the layout's rounding
    ctx.clip = QRectF(-m_text.left(), top + inset, m_page.width(), h - 2 * inset);
    ctx.palette.setColor(QPalette::Text, Qt::black);
    m_doc->documentLayout()->draw(p, ctx);
    p->restore();
}

QImage PageLayout::renderPage(int k, const QSize &size) const
{
    if (size.isEmpty())
        return QImage();
    QImage img(size, QImage::Format_RGB32);
    if (img.isNull())
        return img;
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.scale(size.width() / m_page.width(), size.height() / m_page.height());
    drawPage(&p, k);
    return img;
}

// ---- printing ----------------------------------------------------------------------

namespace {
// A modal progress with "Storno"; shown when the work takes a moment.
struct Progress {
    QProgressDialog dlg;
    Progress(QWidget *parent, const QString &label, int max)
        : dlg(label, QStringLiteral("Storno"), 0, max, parent)
    {
        dlg.setWindowTitle(AppTitle());
        dlg.setWindowModality(Qt::ApplicationModal);
        dlg.setMinimumDuration(400);
        dlg.setAutoClose(false);
        dlg.setAutoReset(false);
    }
    // False when the user pressed "Storno".
    bool step(int value, const QString &label = QString())
    {
        if (!label.isEmpty())
            dlg.setLabelText(label);
        dlg.setValue(value);
        QCoreApplication::processEvents();
        return !dlg.wasCanceled();
    }
};

QString pagesWord(int n)
{
    if (n == 1)
        return QStringLiteral("stránku");
    if (n >= 2 && n <= 4)
        return QStringLiteral("stránky");
    return QStringLiteral("stránek");
}
} // namespace

bool layOutWithProgress(PageLayout &layout, QWidget *parent)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Progress pr(parent, QStringLiteral("Rozvržení stránek..."), 100);
    const bool ok = layout.layout([&pr](int percent) { return pr.step(percent); });
    QGuiApplication::restoreOverrideCursor();
    return ok;
}

bool printPages(PageLayout &layout, QPrinter *printer, int from, int to, QWidget *parent, QString *error)
{
    if (!layout.isLaidOut() && !layout.layout())
        return false;
    const int n = layout.pageCount();
    from = std::max(1, from);
    if (to <= 0 || to > n)
        to = n;
    if (from > n) {
        if (error)
            *error = QStringLiteral("Dokument má jen %1 %2, od stránky %3 není co tisknout.")
                         .arg(n)
                         .arg(pagesWord(n))
                         .arg(from);
        return false;
    }
    if (from > to)
        return false;
    // Output and page as the layout has them: the printer's printable area.
    printer->setFullPage(false);
    QPainter painter;
    if (!painter.begin(printer)) {
        if (error)
            *error = QStringLiteral("Tisk se nepodařilo zahájit.");
        return false;
    }
    const QRectF mm = printer->pageLayout().paintRect(QPageLayout::Millimeter);
    const QSizeF area = QSizeF(mm.width(), mm.height()) / 25.4 * 72.0;   // points
    const double sx = printer->pageRect(QPrinter::DevicePixel).width() / area.width();
    const double sy = printer->pageRect(QPrinter::DevicePixel).height() / area.height();
    const int count = to - from + 1;
    Progress pr(parent, QString(), count);
    for (int k = from; k <= to; ++k) {
        if (!pr.step(k - from, QStringLiteral("Tisk stránky %1 z %2").arg(k - from + 1).arg(count))) {
            printer->abort();
            painter.end();
            if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
                QFile::remove(printer->outputFileName());
            return false;
        }
        if (k > from)
            printer->newPage();
        painter.save();
        painter.scale(sx, sy);
        layout.drawPage(&painter, k);
        painter.restore();
    }
    pr.step(count);
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("Tisk se nepodařilo dokončit.");
        return false;
    }
    return true;
}

// ---- the commands --------------------------------------------------------------

namespace {
QWidget *parentOf(DocWindow *w)
{
    if (w && w->host())
        return w->host()->dialogParent();
    return w;
}

// The PDF file proposed for the document: its name, in the folder of the last
// PDF file (else the document's).
QString proposedPdfPath(DocWindow *w)
{
    const QString base = w->hasNoFile() ? w->defaultCaption() : QFileInfo(w->filePath()).completeBaseName();
    QString dir = w->hasNoFile() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                 : QFileInfo(w->filePath()).absolutePath();
    if (const QString last = printer().outputFileName(); !last.isEmpty())
        dir = QFileInfo(last).absolutePath();
    return QDir(dir).filePath(base + QStringLiteral(".pdf"));
}

// The name of the PDF file the print goes to; empty when the user cancelled.
QString askPdfPath(DocWindow *w, QWidget *parent)
{
    const QString proposed = proposedPdfPath(w);
    QString path = Dialogs::saveFile(parent, QStringLiteral("Tisk do souboru PDF"),
                                     QStringLiteral("Dokument PDF (*.pdf)"), proposed);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}
} // namespace

void ShowPageSetup(DocWindow *w)
{
    if (!w)
        return;
    Settings &settings = settingsOf(w);
    applyIndentRule(settings, w->rtbText);
    QWidget *parent = parentOf(w);
    {
        frmPrintSetup dlg(settings, parent);
        Dialogs::exec(&dlg);
    }
    if (settings.PrintRequested)
        PrintDocument(w, parent);
}

void ShowPrintPreview(DocWindow *w)
{
    if (!w)
        return;
    applyIndentRule(settingsOf(w), w->rtbText);
    QWidget *parent = parentOf(w);
    const PageLayout::Margins m = currentMargins(settingsOf(w));
    const QString bad = checkMargins(m.left, m.right, m.top, m.bottom, printableSize());
    if (!bad.isEmpty()) {
        MsgBox::info(parent, bad, QMessageBox::Warning);
        return;
    }
    frmPrintView view(w, parent);
    if (!view.load())
        return;
    Dialogs::exec(&view);
}

void PrintDocument(DocWindow *w, QWidget *parent)
{
    if (!w)
        return;
    applyIndentRule(settingsOf(w), w->rtbText);
    if (!parent)
        parent = parentOf(w);
    QCoreApplication::processEvents();

    QPrinter &pr = printer();
    const bool system = hasSystemPrinter();
    if (system)
        pr.setOutputFileName(QString());
    // Without a printer the pages go to a PDF file: the print dialog shows the
    // proposed name in its own file box (asking for it beforehand as well would
    // ask twice).
    if (!system) {
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setOutputFileName(proposedPdfPath(w));
    }
    const bool hasSelection = w->rtbText->SelLength() != 0;
    pr.setPrintRange(hasSelection ? QPrinter::Selection : QPrinter::AllPages);
    pr.setFromTo(0, 0);
    if (!Dialogs::print(parent, &pr, hasSelection))
        return;
    // A first page of 0 counts as 1, a last page of 0 means to the end.
    const bool selectionOnly = pr.printRange() == QPrinter::Selection && hasSelection;
    const bool range = pr.printRange() == QPrinter::PageRange;
    const int from = range ? std::max(1, pr.fromPage()) : 1;
    const int to = range ? pr.toPage() : 0;

    if (QMdiSubWindow *sw = w->subWindow(); sw && sw->isMinimized()) {
        MsgBox::info(parent, QStringLiteral("Nemůžete pokračovat při minimalizované obrazovce!"));
        return;
    }
    const PageLayout::Margins m = currentMargins(settingsOf(w));
    const QString bad = checkMargins(m.left, m.right, m.top, m.bottom, printableSize());
    if (!bad.isEmpty()) {
        MsgBox::info(parent, bad, QMessageBox::Warning);
        return;
    }
    // Printing to a file whose name the print dialog left empty.
    if (pr.outputFormat() == QPrinter::PdfFormat && pr.outputFileName().isEmpty()) {
        const QString path = askPdfPath(w, parent);
        if (path.isEmpty())
            return;
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setOutputFileName(path);
    }

    // The pages come from a copy of the document made now: the document may
    // change or close while they print.
    PageLayout layout(w->rtbText, printableSize(), m, selectionOnly);
    DocumentHost *host = w->host();
    if (!layOutWithProgress(layout, parent))
        return;
    QString error;
    const bool ok = printPages(layout, &pr, from, to, parent, &error);
    if (!error.isEmpty())
        MsgBox::info(parent, error, QMessageBox::Warning);
    if (ok && host && pr.outputFormat() == QPrinter::PdfFormat)
        host->showStatusNote(QStringLiteral("Vytištěno do souboru ") + QDir::toNativeSeparators(pr.outputFileName()));
}

} // namespace Printing
