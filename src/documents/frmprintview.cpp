/*
 * A print-preview window that lays the document out once into pages and shows one page at a time
 * at one of five zoom levels. Each level has its own label, and m_drawn records which page that
 * label holds, so going back to a level whose label already holds the current page needs no new
 * rendering. Toolbar actions come from a command table with enable conditions. The zoom and page
 * combo boxes follow m_level and m_page, and m_syncing stops set-by-code changes from re-entering.
 * load must run after construction: it builds the layout, fills the page list, maximises the
 * window and renders page 1 at 25 %.
 */
#include "frmprintview.h"

#include "docwindow.h"
#include "platform/helplauncher.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace {
// Indexed by level - 1: level 1 is 150 % and level 5 is 25 %.
const char *const ZoomTexts[5] = {"150", "100", "75", "50", "25"};
// Size of a level's picture relative to the page, in each direction.
double zoomFactor(int level)
{
    // Level 1 scales each side by √1.5 ≈ 1.22, so the picture's area is 1.5 times the page's. The
    // other levels scale each side linearly. Levels outside 1 to 5 are clamped.
    static const double f[5] = {std::sqrt(1.5), 1.0, 0.75, 0.5, 0.25};
    return f[std::clamp(level, 1, 5) - 1];
}
constexpr int Gap = 8;   // the picture's distance from the frame's edges
} // namespace

const QList<Command> &frmPrintView::commandTable()
{
    static const QList<Command> t = {
        {{}, "exit", "Konec", {}, "application-exit"},
        {{}, "print", "Tisk...", QKeySequence(Qt::CTRL | Qt::Key_P), "document-print"},
        {{}, "zoomin", "Zvětšit", QKeySequence(Qt::CTRL | Qt::Key_Plus), "zoom-in"},
        {{}, "zoomout", "Zmenšit", QKeySequence(Qt::CTRL | Qt::Key_Minus), "zoom-out"},
        {{}, "previous", "Předchozí stránka", QKeySequence(Qt::Key_PageUp), "go-previous"},
        {{}, "next", "Následující stránka", QKeySequence(Qt::Key_PageDown), "go-next"},
        {{}, "help", "Nápověda", QKeySequence(Qt::Key_F1), "help-contents"},
    };
    return t;
}

// Only builds the widgets; nothing is laid out or shown until load.
frmPrintView::frmPrintView(DocWindow *doc, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("frmPrintView"));
    setWindowTitle(QStringLiteral("Náhled tisku"));
    buildUi();
}

frmPrintView::~frmPrintView() = default;

void frmPrintView::buildUi()
{
    // The commands are declared first; bind then attaches to each id its handler and, if given,
    // the condition that enables it.
    m_commands.declare(commandTable(), this);
    auto bind = [this](const char *id, std::function<void()> f, std::function<bool()> enabled = {}) {
        m_commands.bind(QLatin1String(id), std::move(f), std::move(enabled));
    };
    bind("exit", [this] { reject(); });
    bind("print", [this] {
        // The flag is set in the document's own settings before printing starts from the preview.
        Printing::settingsOf(m_doc).PrintRequested = true;
        DocPrintProc();
    });
    // Level 1 is the largest, so zooming in is possible only above 1 and zooming out only below 5.
    bind("zoomin", [this] { zoomIn(); }, [this] { return m_level > 1; });
    bind("zoomout", [this] { zoomOut(); }, [this] { return m_level < 5; });
    bind("previous", [this] { previousPage(); }, [this] { return m_page > 1; });
    bind("next", [this] { nextPage(); }, [this] { return m_page < pageCount(); });
    bind("help", [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("printpreview.htm"), this); });

    tobView = new QToolBar(this);
    tobView->setObjectName(QStringLiteral("tobView"));
    tobView->setIconSize(QSize(22, 22));
    m_commands.fillToolBar(tobView, {QStringLiteral("exit"), QStringLiteral("print"), QStringLiteral("-"),
                                     QStringLiteral("zoomin"), QStringLiteral("zoomout")});
    cboZoom = new QComboBox(tobView);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    cboZoom->setToolTip(QStringLiteral("Lupa (%)"));
    for (const char *z : ZoomTexts)
        cboZoom->addItem(QLatin1String(z));
    cboZoom->setMinimumContentsLength(4);
    tobView->addWidget(cboZoom);
    m_commands.fillToolBar(tobView, {QStringLiteral("-"), QStringLiteral("previous"), QStringLiteral("next")});
    cboPage = new QComboBox(tobView);
    cboPage->setObjectName(QStringLiteral("cboPage"));
    cboPage->setToolTip(QStringLiteral("Stránka"));
    cboPage->setMinimumContentsLength(6);
    cboPage->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tobView->addWidget(cboPage);
    m_commands.fillToolBar(tobView, {QStringLiteral("-"), QStringLiteral("help")});

    // A grey frame holding all five page labels. Its event filter relays out the picture on resize
    // and handles the wheel.
    PicZ = new QWidget(this);
    PicZ->setObjectName(QStringLiteral("PicZ"));
    PicZ->setAutoFillBackground(true);
    QPalette pal = PicZ->palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    PicZ->setPalette(pal);
    PicZ->setMinimumSize(120, 80);
    PicZ->installEventFilter(this);
    // One label per zoom level. All stay hidden until showLevelPicture shows the one for the
    // current level.
    for (int i = 0; i < 5; ++i) {
        Pic[i] = new QLabel(PicZ);
        Pic[i]->setObjectName(QStringLiteral("Pic%1").arg(i + 1));
        Pic[i]->setFrameShape(QFrame::Box);
        Pic[i]->setLineWidth(1);
        Pic[i]->setAutoFillBackground(true);
        QPalette pp = Pic[i]->palette();
        pp.setColor(QPalette::Window, Qt::white);
        pp.setColor(QPalette::WindowText, Qt::black);
        Pic[i]->setPalette(pp);
        Pic[i]->hide();
        Pic[i]->installEventFilter(this);
    }
    // fsbHor is the vertical bar and fsbVer the horizontal one. Both stay hidden until the picture
    // is larger than the frame.
    fsbHor = new QScrollBar(Qt::Vertical, this);
    fsbHor->setObjectName(QStringLiteral("fsbHor"));
    fsbVer = new QScrollBar(Qt::Horizontal, this);
    fsbVer->setObjectName(QStringLiteral("fsbVer"));
    for (QScrollBar *b : {fsbHor, fsbVer}) {
        b->setSingleStep(20);
        b->hide();
        connect(b, &QScrollBar::valueChanged, this, [this] { layoutPicture(); });
    }

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(PicZ, 0, 0);
    grid->addWidget(fsbHor, 0, 1);
    grid->addWidget(fsbVer, 1, 0);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatus"));
    status->setSizeGripEnabled(false);
    // Panel 0 shows the zoom, 1 the page, 2 the page count and 3 the printer, stretched to take
    // the spare width; panels 4 to 7 show the margins.
    for (int i = 0; i < 8; ++i) {
        Panel[i] = new QLabel(status);
        Panel[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        Panel[i]->setFrameShape(QFrame::StyledPanel);
        Panel[i]->setFrameShadow(QFrame::Sunken);
        Panel[i]->setContentsMargins(4, 0, 4, 0);
        status->addWidget(Panel[i], i == 3 ? 1 : 0);
    }

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(tobView);
    v->addLayout(grid, 1);
    v->addWidget(status);

    // m_syncing is set while code changes the index, so load, showPage and setZoomLevel do not
    // re-enter through this handler.
    connect(cboZoom, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_syncing && i >= 0)
            setZoomLevel(i + 1);
    });
    connect(cboPage, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_syncing && i >= 0)
            showPage(i + 1);
    });
    resize(900, 700);
}

bool frmPrintView::load()
{
    // False when there is no document, the layout fails or page 1 cannot be rendered.
    if (!m_doc)
        return false;
    // Status panels: printer and margins.
    const QString printer = QStringLiteral("Tiskárna: ") + Printing::printerName();
    Panel[3]->setText(printer);
    Panel[3]->setToolTip(printer);
    const Printing::PageLayout::Margins m = Printing::currentMargins(Printing::settingsOf(m_doc));
    const std::pair<const char *, double> margins[4] = {
        {"Levý: ", m.left}, {"Pravý: ", m.right}, {"Horní: ", m.top}, {"Dolní: ", m.bottom}};
    for (int i = 0; i < 4; ++i)
        Panel[4 + i]->setText(QString::fromUtf8(margins[i].first)
                              + QLocale().toString(Printing::twipsToMm(margins[i].second), 'f', 2) + QStringLiteral("mm"));
    // Cleared here so that only the print command sets it while the preview is open.
    Printing::settingsOf(m_doc).PrintRequested = false;

    // Count the pages: the document is laid out once, on its own copy.
    m_pageTwips = Printing::printableSize();
    // The layout is built from the document's text with the printable page size and the margins
    // read above.
    m_layout = std::make_unique<Printing::PageLayout>(m_doc->rtbText, m_pageTwips, m);
    if (!Printing::layOutWithProgress(*m_layout, parentWidget()))
        return false;
    const int n = pageCount();
    Panel[2]->setText(QStringLiteral("Celkem stránek: ") + QString::number(n));
    QStringList pages;
    pages.reserve(n);
    for (int i = 1; i <= n; ++i)
        pages << QString::number(i);
    // The combo boxes are filled under m_syncing, so they call neither showPage nor setZoomLevel
    // before m_page and m_level are set. Zoom index 4 is level 5, which is 25 %.
    m_syncing = true;
    cboPage->clear();
    cboPage->addItems(pages);
    cboPage->setCurrentIndex(0);
    cboZoom->setCurrentIndex(4);
    m_syncing = false;
    m_page = 1;
    m_level = 5;
    Panel[1]->setText(QStringLiteral("Stránka: 1"));
    setPageButtons();
    m_commands.updateEnabled({QStringLiteral("zoomin"), QStringLiteral("zoomout")});
    // Maximised: a dialog gets no maximise button of its own, and window
    // managers keep a dialog without one at its size; the whole available area
    // stands in where the state is not honoured.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // The parent's screen is used when there is a parent, otherwise the window's own screen.
    if (const QScreen *s = parentWidget() ? parentWidget()->screen() : screen())
        setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // This renders page 1 into the level-5 label and records it in m_drawn. showLevelPicture then
    // finds the page already drawn and does not render it again.
    const bool ok = FormPreviewPage(1);
    QGuiApplication::restoreOverrideCursor();
    if (!ok)
        return false;
    showLevelPicture();
    return true;
}

QSize frmPrintView::pictureSize(int level) const
{
    // For example, a page 10000 twips wide at level 3 gives 7500 twips, which twipsToPx turns into
    // pixels. Each side is at least one pixel.
    const double f = zoomFactor(level);
    // Each size is a whole number of twips, then pixels of the screen.
    const double w = std::round(m_pageTwips.width() * f);
    const double h = std::round(m_pageTwips.height() * f);
    return QSize(std::max(1, twipsToPx(w)), std::max(1, twipsToPx(h)));
}

// Renders page k at the current level into that level's label and records k in m_drawn. If the
// image is null, a message is shown, false is returned and the label is left as it was.
bool frmPrintView::FormPreviewPage(int k)
{
    if (!m_layout)
        return false;
    const int i = m_level - 1;
    const QSize size = pictureSize(m_level);
    const QImage img = m_layout->renderPage(k, size);
    if (img.isNull()) {
        MsgBox::info(this, QStringLiteral("Chyba nastala ve velikosti obrázku. Nemůžete pokračovat!"));
        return false;
    }
    Pic[i]->setPixmap(QPixmap::fromImage(img));
    Pic[i]->resize(size);
    m_drawn[i] = k;
    return true;
}

void frmPrintView::showLevelPicture()
{
    const int i = m_level - 1;
    // Rendering happens only when this level's label holds a different page.
    if (m_drawn[i] != m_page) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ok = FormPreviewPage(m_page);
        QGuiApplication::restoreOverrideCursor();
        if (!ok)
            return;   // the preview keeps what it showed
    }
    for (int j = 0; j < 5; ++j)
        Pic[j]->setVisible(j == i);
    Panel[0]->setText(QStringLiteral("Lupa: ") + QLatin1String(ZoomTexts[i]) + QStringLiteral("%"));
    // The scroll bars go back to the top left with their signals blocked, so layoutPicture runs
    // once rather than once per bar.
    const QSignalBlocker b1(fsbHor), b2(fsbVer);
    fsbHor->setValue(0);
    fsbVer->setValue(0);
    layoutPicture();
}

void frmPrintView::layoutPicture()
{
    QLabel *pic = Pic[m_level - 1];
    if (!pic || !PicZ)
        return;
    const int fw = PicZ->width(), fh = PicZ->height();
    const int pw = pic->width(), ph = pic->height();
    // A picture taller than the frame, counting the gap at each end, needs the vertical bar
    // fsbHor. For example, ph 1200 and fh 600 give a range of 0 to 618.
    const bool tall = ph + 2 * Gap > fh;
    const bool wide = pw + 2 * Gap > fw;
    {
        // setRange can clamp a bar's value; blocking stops valueChanged from re-entering
        // layoutPicture.
        const QSignalBlocker b1(fsbHor), b2(fsbVer);
        fsbHor->setRange(0, tall ? ph - fh + 18 : 0);
        fsbHor->setPageStep(std::max(1, fh));
        fsbVer->setRange(0, wide ? pw - fw + 18 : 0);
        fsbVer->setPageStep(std::max(1, fw));
    }
    // Showing or hiding a bar can resize PicZ. Its resize event then runs layoutPicture again
    // through eventFilter.
    fsbHor->setVisible(tall);
    fsbVer->setVisible(wide);
    // A picture narrower than the frame is centred, for example fw 800 and pw 300 give x = 250.
    // The vertical position always starts at Gap, less the scroll value.
    const int x = wide ? Gap - fsbVer->value() : (fw - pw) / 2;
    const int y = Gap - fsbHor->value();
    pic->move(x, y);
}

void frmPrintView::setPageButtons()
{
    // The enabled states of previous and next come from their conditions, which compare m_page
    // with 1 and with pageCount.
    m_commands.updateEnabled({QStringLiteral("previous"), QStringLiteral("next")});
}

void frmPrintView::showPage(int k)
{
    // Page numbers outside 1 to pageCount are ignored.
    if (k < 1 || k > pageCount())
        return;
    m_page = k;
    // The combo box is moved under m_syncing, so its handler does not call showPage again.
    if (cboPage->currentIndex() != k - 1) {
        m_syncing = true;
        cboPage->setCurrentIndex(k - 1);
        m_syncing = false;
    }
    Panel[1]->setText(QStringLiteral("Stránka: ") + QString::number(k));
    setPageButtons();
    showLevelPicture();
}

void frmPrintView::setZoomLevel(int level)
{
    if (level < 1 || level > 5)
        return;
    m_level = level;
    if (cboZoom->currentIndex() != level - 1) {
        m_syncing = true;
        cboZoom->setCurrentIndex(level - 1);
        m_syncing = false;
    }
    // Refreshes the zoom actions' enabled state from the new level.
    m_commands.updateEnabled({QStringLiteral("zoomin"), QStringLiteral("zoomout")});
    showLevelPicture();
}

void frmPrintView::previousPage()
{
    if (pageCount() > 1 && m_page > 1)
        showPage(m_page - 1);
}

void frmPrintView::nextPage()
{
    // With one page, or on the last page, nothing changes.
    if (pageCount() > 1 && m_page < pageCount())
        showPage(m_page + 1);
}

void frmPrintView::DocPrintProc()
{
    if (m_doc)
        Printing::PrintDocument(m_doc, this);
}

bool frmPrintView::eventFilter(QObject *o, QEvent *e)
{
    if (o == PicZ && e->type() == QEvent::Resize)
        layoutPicture();
    // The filter is installed only on PicZ and the page labels. Ctrl with the wheel zooms one
    // level per event, whatever the size of the roll; a plain wheel scrolls vertically. Wheel
    // events are always consumed, while resize events go on to QDialog.
    if ((o == PicZ || qobject_cast<QLabel *>(o)) && e->type() == QEvent::Wheel) {
        auto *we = static_cast<QWheelEvent *>(e);
        const int dy = we->angleDelta().y();
        if (we->modifiers() & Qt::ControlModifier) {
            if (dy > 0)
                zoomIn();
            else if (dy < 0)
                zoomOut();
        } else if (fsbHor->isVisible()) {
            // Rolling up gives a positive dy, which lowers the value and moves the view toward the
            // page top. setValue keeps the value within the bar's range.
            fsbHor->setValue(fsbHor->value() - dy);
        }
        return true;
    }
    return QDialog::eventFilter(o, e);
}
