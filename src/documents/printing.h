#pragma once
// Printing of the documents: the program-wide page settings, the page layout of
// a document (made once, then any page is drawn directly), and the three
// commands: page setup, print preview and print.
//
// Lengths: margins and page sizes in 1/1440 inch (twips) as doubles.  The page
// layout works in points (1/72 inch): a copy of the document is laid out once
// for the text area of the page and page k is the k-th slice of that layout.
#include <QImage>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class DocWindow;
class QPainter;
class QPrinter;
class QTextDocument;
class QWidget;
class RichTextBox;
class Settings;

namespace Printing {

// The page margins and the print request are the program's settings
// (Settings::PageMargin*, PrintRequested), kept for the run of the program.
Settings &settingsOf(const DocWindow *w);

// The text area must keep at least this much of the page in each direction.
constexpr double MinTextMm = 20.0;

inline double twipsToMm(double twips) { return twips / 1440.0 * 25.4; }
inline double mmToTwips(double mm) { return mm / 25.4 * 1440.0; }

// The program's printer, made on first use: the system's default printer, or,
// when none is installed, a PDF writer on A4.  It holds the orientation.
QPrinter &printer();
bool hasSystemPrinter();
// The printer's name as the windows show it.
QString printerName();
// The printable area of the printer in its current orientation, in twips.
QSizeF printableSize();
QSizeF printableSize(QPageLayout::Orientation orientation);

// Empty when the margins leave a text area of at least MinTextMm in both
// directions on a page of the given size (twips); otherwise the Czech message.
QString checkMargins(double left, double right, double top, double bottom, const QSizeF &page);

// The first steps of the three commands: a paragraph with a left (right)
// indent makes the left (right) page margin 0.
void applyIndentRule(Settings &s, const RichTextBox *box);

// A document laid out into pages.  It works on its own copy of the text, so
// the document may change or close while the pages are in use.
class PageLayout
{
public:
    struct Margins {
        double left = 1440, right = 1440, top = 1440, bottom = 1440;   // twips
    };
    // A copy of the box's document: a text document with its formatting (or only
    // its selection), a web document as its source in plain text.
    PageLayout(const RichTextBox *box, const QSizeF &pageTwips, const Margins &m, bool selectionOnly = false);
    // Any document (taken over).
    PageLayout(std::unique_ptr<QTextDocument> doc, const QSizeF &pageTwips, const Margins &m);
    ~PageLayout();
    PageLayout(const PageLayout &) = delete;
    PageLayout &operator=(const PageLayout &) = delete;

    // Lays the copy out once.  progress(percent) is asked between steps; false
    // from it stops the work (returns false).
    bool layout(const std::function<bool(int)> &progress = {});
    bool isLaidOut() const { return m_pages > 0; }
    int pageCount() const { return m_pages; }

    // Page size and text area in points.
    QSizeF pageSize() const { return m_page; }
    QRectF textRect() const { return m_text; }

    // Draws page k (1-based) with p's origin at the page's top left corner and
    // one unit of p being one point.
    void drawPage(QPainter *p, int k) const;
    // Page k on a white image of the given pixel size (the page stretched to it);
    // a null image when that size cannot be allocated.
    QImage renderPage(int k, const QSize &size) const;
    QTextDocument *document() const { return m_doc.get(); }

private:
    void prepare(const QSizeF &pageTwips, const Margins &m);
    void fitTallObjects();

    std::unique_ptr<QTextDocument> m_doc;
    std::unique_ptr<QImage> m_device;   // a 72 dpi surface the layout measures for
    QSizeF m_page;
    QRectF m_text;
    int m_pages = 0;
};

// The margins of the program's settings.
PageLayout::Margins currentMargins(const Settings &s);

// ---- the commands ----
// Page setup; runs the print when the dialog was left with "&Tisk".
void ShowPageSetup(DocWindow *w);
// The preview window, modal.
void ShowPrintPreview(DocWindow *w);
// The print dialog and the print of the chosen pages.
void PrintDocument(DocWindow *w, QWidget *parent = nullptr);

// Lays layout out with a modal progress ("Storno"); false when cancelled.
bool layOutWithProgress(PageLayout &layout, QWidget *parent);

// The print itself: pages from..to (1-based; to 0 = to the end) of layout on
// printer, with a modal progress; false when nothing was printed (cancelled,
// the first page beyond the end, the device would not start).  *error gets a
// message for the user when there is one.
bool printPages(PageLayout &layout, QPrinter *printer, int from, int to, QWidget *parent, QString *error = nullptr);

} // namespace Printing
