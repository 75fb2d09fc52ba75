/*
 * A dialog that edits the four page margins in millimetres and the printer's page orientation,
 * next to a sketch of the page. The constructor builds one row per margin and fills the boxes from
 * the margins in Settings, which are held in twips. It reads the orientation from the printer.
 * Each edit of a box updates that row's inch/cm label and repaints the sketch, which reads the
 * boxes itself through boxValue at paint time. The orientation buttons change the printer at once.
 * apply checks the margins, stores them in Settings and accepts; Print sets PrintRequested and
 * accepts.
 */
#include "frmprintsetup.h"

#include "printing.h"
#include "platform/helplauncher.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Size of the sketched sheet in twips, short and long side. The margins are brought into the same
// twips through SketchTwipsPerMm, so the sheet and the margins share one scale.
constexpr double SketchShort = 2381, SketchLong = 3368;   // twips
// Converts a box's millimetres into the sketch's twips: 20 mm gives 226 twips.
constexpr double SketchTwipsPerMm = 11.3;

// The page sketch: a sheet, the margins as a green dashed rectangle and lines of
// sample text inside it.
class PageSketch : public QWidget
{
public:
    explicit PageSketch(frmPrintSetup *dlg)
        : QWidget(dlg)
        , m_dlg(dlg)
    {
        // The widget is a square as wide as the sheet's long side plus 12 px. This lets the sheet
        // fit in either orientation, with room for the 3 px shadow.
        const int side = twipsToPx(SketchLong) + 12;
        setFixedSize(side, side);
    }
    // Set by setOrientation; at paint time it swaps the sheet's width and height.
    bool landscape = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, false);
        const double sw = landscape ? SketchLong : SketchShort;
        const double sh = landscape ? SketchShort : SketchLong;
        // Pixels per twip are taken from one inch (1440 twips) and kept as a fraction. Every size
        // is then scaled by the same factor instead of being rounded one by one.
        const double k = twipsToPx(1440) / 1440.0;   // pixels per twip
        const QRectF sheet((width() - sw * k) / 2, (height() - sh * k) / 2, sw * k, sh * k);
        // The shadow is drawn first, 3 px down and right, so that the white sheet covers all of it
        // except that offset.
        p.fillRect(sheet.translated(3, 3), QColor(0x80, 0x80, 0x80));
        p.fillRect(sheet, Qt::white);
        p.setPen(Qt::black);
        // The rectangle is shrunk by one pixel so its outline stays inside the sheet's pixels.
        p.drawRect(sheet.adjusted(0, 0, -1, -1));

        // marOkraj: the rectangle of the margins in millimetres.
        const double l = frmPrintSetup::boxValue(m_dlg->txtLeft) * SketchTwipsPerMm;
        const double t = frmPrintSetup::boxValue(m_dlg->txtTop) * SketchTwipsPerMm;
        const double r = frmPrintSetup::boxValue(m_dlg->txtRight) * SketchTwipsPerMm;
        const double b = frmPrintSetup::boxValue(m_dlg->txtBottom) * SketchTwipsPerMm;
        // The sheet minus the four margins, in pixels. Margins that add up to more than the sheet
        // make the width or height negative.
        const QRectF area(sheet.left() + l * k, sheet.top() + t * k, (sw - l - r) * k, (sh - t - b) * k);
        // When the margins leave no room, only the bare sheet is drawn: no sample lines and no
        // green outline.
        if (area.width() <= 1 || area.height() <= 1)
            return;
        p.save();
        // Clipping keeps the full-length sample lines from running past the margin rectangle or
        // the sheet.
        p.setClipRect(area.intersected(sheet));
        // ImageView: lines of sample text laid on the rectangle.
        const double lineH = 5;
        int i = 0;
        // Rows are 5 px apart and start 3 px below the area's top. A row is drawn only while its 2
        // px bar still ends above the area's bottom. i counts every row, skipped ones included.
        for (double y = area.top() + 3; y + 2 < area.bottom(); y += lineH, ++i) {
            // Rows form blocks of seven. Row 6 of each block is a short paragraph end, and row 0
            // of every block after the first is left blank. For example, i=6 is short, i=7 is
            // blank, i=8 to 12 are full and i=13 is short.
            const bool paraEnd = i % 7 == 6;
            const bool gap = i % 7 == 0 && i > 0;
            if (gap)
                continue;
            // A paragraph end's length cycles with i%3: i=6 gives 0.45 of the width, i=13 gives
            // 0.55 and i=20 gives 0.65.
            const double len = paraEnd ? 0.45 + 0.1 * (i % 3) : 1.0;
            p.fillRect(QRectF(area.left() + 2, y, (area.width() - 4) * len, 2), QColor(0x60, 0x60, 0x90));
        }
        // Restoring drops the clip before the margin outline is drawn.
        p.restore();
        QPen dash(QColor(0, 0xA0, 0), 1, Qt::DashLine);
        p.setPen(dash);
        p.setBrush(Qt::NoBrush);
        p.drawRect(area.adjusted(0, 0, -1, -1));
    }

private:
    // The owning dialog, read at every paint for the margin boxes. The sketch is its child widget.
    frmPrintSetup *m_dlg;
};

// Twips to millimetres with two decimals in the user's locale. This is the text the margin boxes
// start with.
QString mmText(double twips) { return QLocale().toString(Printing::twipsToMm(twips), 'f', 2); }

// Rounded to 2 decimals, written without trailing zeros.
QString shortNumber(double v)
{
    // The value is rounded to two decimals and formatted, then trailing zeros and a bare decimal
    // point are cut. For example 2.5 gives "2.50" and then "2.5", and 3 gives "3". The trimming
    // runs only when a decimal point is present, so "10" stays "10".
    QString s = QLocale().toString(std::round(v * 100.0) / 100.0, 'f', 2);
    const QChar dp = QLocale().decimalPoint().at(0);
    if (s.contains(dp)) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(dp))
            s.chop(1);
    }
    return s;
}
} // namespace

frmPrintSetup::frmPrintSetup(Settings &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmPrintSetup"));
    setWindowTitle(QStringLiteral("Nastavení tisku"));
    // Cleared here so that only the Print button sets it while this dialog is open.
    m_settings.PrintRequested = false;

    lblPrinter = new QLabel(QStringLiteral(" Tiskárna:   ") + Printing::printerName(), this);
    lblPrinter->setObjectName(QStringLiteral("lblPrinter"));
    lblPrinter->setFrameShape(QFrame::StyledPanel);
    lblPrinter->setFrameShadow(QFrame::Sunken);
    lblPrinter->setMinimumHeight(lblPrinter->sizeHint().height() + 6);

    // Margins.
    auto *grpMargins = new QGroupBox(QStringLiteral("Okraje (mm)"), this);
    grpMargins->setObjectName(QStringLiteral("fraMargins"));
    auto *grid = new QGridLayout(grpMargins);
    grid->setHorizontalSpacing(6);
    // The starting values of the boxes, as margins in twips.
    const Settings &st = m_settings;
    // One entry per margin row. It holds the object names and pointers to the member fields, so
    // the loop below can fill txtTop and the others.
    struct Row {
        const char *caption, *box, *info, *up, *down;
        QLineEdit **edit;
        QLabel **label;
        double value;
    };
    const Row rows[] = {
        {"Horní:", "txtTop", "lblTop", "udTopUp", "udTopDown", &txtTop, &lblTop, st.PageMarginTop},
        {"Levý:", "txtLeft", "lblLeft", "udLeftUp", "udLeftDown", &txtLeft, &lblLeft, st.PageMarginLeft},
        {"Pravý:", "txtRight", "lblRight", "udRightUp", "udRightDown", &txtRight, &lblRight, st.PageMarginRight},
        {"Dolní:", "txtBottom", "lblBottom", "udBottomUp", "udBottomDown", &txtBottom, &lblBottom, st.PageMarginBottom},
    };
    // Digits and one decimal comma; other keys are discarded.
    const QRegularExpression allowed(QStringLiteral("[0-9]*([,.][0-9]*)?"));
    int r = 0;
    for (const Row &row : rows) {
        auto *cap = new QLabel(QString::fromUtf8(row.caption), grpMargins);
        auto *box = new QLineEdit(grpMargins);
        box->setObjectName(QLatin1String(row.box));
        // Typing is limited to digits with at most one ',' or '.' and no sign. boxValue accepts
        // either separator.
        box->setValidator(new QRegularExpressionValidator(allowed, box));
        box->setFixedWidth(64);
        box->setAlignment(Qt::AlignRight);
        cap->setBuddy(box);
        auto *up = new QToolButton(grpMargins);
        up->setObjectName(QLatin1String(row.up));
        up->setArrowType(Qt::UpArrow);
        // Holding an arrow button repeats the one-millimetre step.
        up->setAutoRepeat(true);
        auto *down = new QToolButton(grpMargins);
        down->setObjectName(QLatin1String(row.down));
        down->setArrowType(Qt::DownArrow);
        down->setAutoRepeat(true);
        for (QToolButton *b : {up, down})
            b->setFixedSize(16, 11);
        auto *ud = new QVBoxLayout;
        ud->setSpacing(0);
        ud->addWidget(up);
        ud->addWidget(down);
        auto *info = new QLabel(grpMargins);
        info->setObjectName(QLatin1String(row.info));
        // Wide enough for the longest expected inch/cm text, so the grid does not change width as
        // the values change.
        info->setMinimumWidth(info->fontMetrics().horizontalAdvance(QStringLiteral("99,99 in/99,99 cm")) + 4);
        grid->addWidget(cap, r, 0);
        grid->addWidget(box, r, 1);
        grid->addLayout(ud, r, 2);
        grid->addWidget(info, r, 3);
        *row.edit = box;
        *row.label = info;
        // textChanged also fires for setText, both in step and when the boxes are loaded. So
        // typing, the arrows and the initial values all refresh the label and the sketch.
        connect(box, &QLineEdit::textChanged, this, [this, box, info] { boxEdited(box, info); });
        connect(up, &QToolButton::clicked, this, [this, box] { step(box, 1); });
        connect(down, &QToolButton::clicked, this, [this, box] { step(box, -1); });
        ++r;
    }

    // Orientation.
    auto *grpOrient = new QGroupBox(QStringLiteral("Orientace stránky"), this);
    grpOrient->setObjectName(QStringLiteral("fraOrientation"));
    optPortrait = new QRadioButton(QStringLiteral("Na &výšku"), grpOrient);
    optPortrait->setObjectName(QStringLiteral("optPortrait"));
    optLandscape = new QRadioButton(QStringLiteral("&Na šířku"), grpOrient);
    optLandscape->setObjectName(QStringLiteral("optLandscape"));
    auto *ov = new QHBoxLayout(grpOrient);
    ov->addWidget(optPortrait);
    ov->addWidget(optLandscape);
    ov->addStretch(1);

    // Sketch and paper.
    auto *sketch = new PageSketch(this);
    picPage = sketch;
    picPage->setObjectName(QStringLiteral("picPage"));
    lblPaper = new QLabel(QStringLiteral("A4, 210 x 297 mm"), this);
    lblPaper->setObjectName(QStringLiteral("lblPaper"));
    lblPaper->setAlignment(Qt::AlignHCenter);

    // Buttons.
    cmdPrint = new QPushButton(QStringLiteral("&Tisk"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdApply = new QPushButton(QStringLiteral("&Použít"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("Nápově&da"), this);   // Alt+V is "Na &výšku"
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Auto-default is turned off on all four buttons and then turned back on for Apply, so Enter
    // in a box triggers only Apply.
    for (QPushButton *b : {cmdPrint, cmdApply, cmdCancel, cmdHelp})
        b->setAutoDefault(false);
    cmdApply->setAutoDefault(true);

    auto *left = new QVBoxLayout;
    left->addWidget(grpMargins);
    left->addWidget(grpOrient);
    left->addStretch(1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(picPage, 0, Qt::AlignHCenter);
    middle->addWidget(lblPaper);
    middle->addStretch(1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdCancel);
    buttons->addSpacing(12);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addLayout(left);
    row->addSpacing(6);
    row->addLayout(middle);
    row->addSpacing(6);
    row->addLayout(buttons);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblPrinter);
    v->addLayout(row);

    // Load: the boxes from the margins, the orientation from the printer.
    for (const Row &rw : rows)
        (*rw.edit)->setText(mmText(rw.value));
    // The orientation comes from the printer's current page layout, not from Settings.
    const bool portrait = Printing::printer().pageLayout().orientation() == QPageLayout::Portrait;
    (portrait ? optPortrait : optLandscape)->setChecked(true);
    // The toggled handlers are connected only further down, so setChecked above does not reach
    // them. This call sets the sketch's orientation and writes the same orientation back to the
    // printer.
    setOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);

    // toggled fires both for the button that turns off and for the one that turns on. Only the
    // newly checked button acts.
    connect(optPortrait, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setOrientation(QPageLayout::Portrait);
    });
    connect(optLandscape, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setOrientation(QPageLayout::Landscape);
    });
    connect(cmdApply, &QPushButton::clicked, this, &frmPrintSetup::apply);
    // PrintRequested tells the caller to print. apply is not called on this path, so Settings
    // keeps the margins it had.
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        m_settings.PrintRequested = true;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("print_setup.htm"), this);
    });

    adjustSize();
    // Once the layout has sized the dialog, that size is fixed.
    setFixedSize(sizeHint());
}

// A null box, an empty text, a non-number or a non-finite value all give 0. A comma is turned into
// a point before parsing, so "12,5" gives 12.5.
double frmPrintSetup::boxValue(const QLineEdit *box)
{
    if (!box)
        return 0;
    QString t = box->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QString frmPrintSetup::inchCmText(double mm)
{
    // Both parts go through shortNumber; for example 25.4 mm gives 1 in and 2.54 cm.
    return shortNumber(mm / 25.4) + QStringLiteral(" in/") + shortNumber(mm / 10.0) + QStringLiteral(" cm");
}

void frmPrintSetup::boxEdited(QLineEdit *box, QLabel *info)
{
    info->setText(inchCmText(boxValue(box)));
    marOkraj();
}

void frmPrintSetup::step(QLineEdit *box, int delta)
{
    // The value is kept between 0 and 999 mm, so 0.5 stepped down gives 0. The new text fires
    // textChanged, which goes on to boxEdited.
    const double v = std::clamp(boxValue(box) + delta, 0.0, 999.0);
    box->setText(QLocale().toString(v, 'f', 2));
}

void frmPrintSetup::marOkraj()
{
    if (picPage)
        picPage->update();
}

void frmPrintSetup::setOrientation(QPageLayout::Orientation o)
{
    // The printer takes the orientation at once (it stays also after "&Zrušit").
    Printing::printer().setPageOrientation(o);
    // Relies on picPage being the PageSketch created in the constructor.
    static_cast<PageSketch *>(picPage)->landscape = o == QPageLayout::Landscape;
    marOkraj();
}

bool frmPrintSetup::apply()
{
    // The boxes hold millimetres; the checks and Settings work in twips.
    const double l = Printing::mmToTwips(boxValue(txtLeft));
    const double r = Printing::mmToTwips(boxValue(txtRight));
    const double t = Printing::mmToTwips(boxValue(txtTop));
    const double b = Printing::mmToTwips(boxValue(txtBottom));
    const QPageLayout::Orientation o = optLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // checkMargins gets the printable size for the chosen orientation. An empty string means the
    // margins fit; anything else is the message shown to the user.
    const QString bad = Printing::checkMargins(l, r, t, b, Printing::printableSize(o));
    if (!bad.isEmpty()) {
        MsgBox::info(this, bad, QMessageBox::Warning);
        return false;
    }
    // Twips are kept to two decimals: 1133.858 becomes 1133.86.
    auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    Settings &s = m_settings;
    s.PageMarginLeft = round2(l);
    s.PageMarginRight = round2(r);
    s.PageMarginTop = round2(t);
    s.PageMarginBottom = round2(b);
    // The dialog closes only after all four margins are stored.
    accept();
    return true;
}
