/*
 * Draws a fixed table of colour swatches and turns the pointer's position over it into a colour
 * value with red in the low byte, the same layout used elsewhere for configuration colours.
 * PaletteGrid paints the cells and maps each mouse position back to the cell painted there,
 * emitting hovered on every move and released when a button is let go. PalettePanel sets up a
 * header strip with a sample and a text label, places the grid below it, and scrolls it with two
 * scroll bars. It connects hovered to preview and released to apply. Apply writes the colour into
 * the active document, as hex text in web mode and as the selection's colour otherwise.
 */
#include "palette.h"

#include "documents/docwindow.h"
#include "documents/documenthost.h"
#include "documents/formatting.h"
#include "platform/helplauncher.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"
#include "platform/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

namespace {
// The swatches row by row, as RRGGBB.
const unsigned kSwatches[Palette::Rows][Palette::Columns] = {
    {0xFFFFFF, 0x000000, 0xF6F6F6, 0xEEEEEE, 0xE5E5E5, 0xDDDDDD, 0xD4D4D4, 0xCCCCCC, 0xC3C3C3, 0xBBBBBB, 0xB2B2B2, 0xAAAAAA, 0xA1A1A1, 0x999999},
    {0x909090, 0x888888, 0x7F7F7F, 0x777777, 0x6E6E6E, 0x666666, 0x5D5D5D, 0x555555, 0x4C4C4C, 0x444444, 0x3B3B3B, 0x333333, 0x2A2A2A, 0x222222},
    {0x191919, 0x111111, 0x080808, 0x050C0C, 0x0C1616, 0x112222, 0x162E2E, 0x1D3838, 0x224444, 0x275050, 0x2E5A5A, 0x336666, 0x387272, 0x3F7C7C},
    {0x448888, 0x499494, 0x509E9E, 0x55AAAA, 0x61AFAF, 0x6BB6B6, 0x77BBBB, 0x83C0C0, 0x8DC7C7, 0x99CCCC, 0xA5D1D1, 0xAFD8D8, 0xBBDDDD, 0xC7E2E2},
    {0xD1E9E9, 0xDDEEEE, 0xE9F3F3, 0xF3FAFA, 0xFAF3F3, 0xF3E9E9, 0xEEDDDD, 0xE9D1D1, 0xE2C7C7, 0xDDBBBB, 0xD8AFAF, 0xD1A5A5, 0xCC9999, 0xC78D8D},
    {0xC08383, 0xBB7777, 0xB66B6B, 0xAF6161, 0xAA5555, 0x9E5050, 0x944949, 0x884444, 0x7C3F3F, 0x723838, 0x663333, 0x5A2E2E, 0x502727, 0x442222},
    {0x381D1D, 0x2E1616, 0x221111, 0x160C0C, 0x0C0505, 0x110000, 0x220000, 0x330000, 0x440000, 0x550000, 0x660000, 0x770000, 0x880000, 0x990000},
    {0xAA0000, 0xBB0000, 0xCC0000, 0xDD0000, 0xEE0000, 0xFF0000, 0xFF1111, 0xFF2222, 0xFF3333, 0xFF4444, 0xFF5555, 0xFF6666, 0xFF7777, 0xFF8888},
    {0xFF9999, 0xFFAAAA, 0xFFBBBB, 0xFFCCCC, 0xFFDDDD, 0xFFEEEE, 0xFFF3EE, 0xFFE8DD, 0xFFDDCC, 0xFFD1BB, 0xFFC6AA, 0xFFBA99, 0xFFAE88, 0xFFA477},
    {0xFF9866, 0xFF8C55, 0xFF8144, 0xFF7533, 0xFF6A22, 0xFF5F11, 0xFF5300, 0xEE4E00, 0xDD4800, 0xCC4200, 0xBB3D00, 0xAA3700, 0x993200, 0x882D00},
    {0x772600, 0x662100, 0x551C00, 0x441600, 0x331100, 0x220B00, 0x110500, 0x110900, 0x221100, 0x331A00, 0x442200, 0x552B00, 0x663300, 0x773C00},
    {0x884400, 0x994D00, 0xAA5500, 0xBB5E00, 0xCC6600, 0xDD6F00, 0xEE7700, 0xFF8000, 0xFF8811, 0xFF9122, 0xFF9933, 0xFFA244, 0xFFAA55, 0xFFB366},
    {0xFFBB77, 0xFFC488, 0xFFCC99, 0xFFD5AA, 0xFFDDBB, 0xFFE6CC, 0xFFEEDD, 0xFFF7EE, 0xFFFFEE, 0xFFFFDD, 0xFFFFCC, 0xFFFFBB, 0xFFFFAA, 0xFFFF99},
    {0xFFFF88, 0xFFFF77, 0xFFFF66, 0xFFFF55, 0xFFFF44, 0xFFFF33, 0xFFFF22, 0xFFFF11, 0xFFFF00, 0xEEEE00, 0xDDDD00, 0xCCCC00, 0xBBBB00, 0xAAAA00},
    {0x999900, 0x888800, 0x777700, 0x666600, 0x555500, 0x444400, 0x333300, 0x222200, 0x111100, 0x091100, 0x112200, 0x1A3300, 0x224400, 0x2B5500},
    {0x336600, 0x3C7700, 0x448800, 0x4D9900, 0x55AA00, 0x5EBB00, 0x66CC00, 0x6FDD00, 0x77EE00, 0x80FF00, 0x88FF11, 0x91FF22, 0x99FF33, 0xA2FF44},
    {0xAAFF55, 0xB3FF66, 0xBBFF77, 0xC4FF88, 0xCCFF99, 0xD5FFAA, 0xDDFFBB, 0xE6FFCC, 0xEEFFDD, 0xF7FFEE, 0xEEFFEE, 0xDDFFDD, 0xCCFFCC, 0xBBFFBB},
    {0xAAFFAA, 0x99FF99, 0x88FF88, 0x77FF77, 0x66FF66, 0x55FF55, 0x44FF44, 0x33FF33, 0x22FF22, 0x11FF11, 0x00FF00, 0x00EE00, 0x00DD00, 0x00CC00},
    {0x00BB00, 0x00AA00, 0x009900, 0x008800, 0x007700, 0x006600, 0x005500, 0x004400, 0x003300, 0x002200, 0x001100, 0x001104, 0x002209, 0x00330D},
    {0x004411, 0x005515, 0x00661A, 0x00771E, 0x008822, 0x009926, 0x00AA2B, 0x00BB2F, 0x00CC33, 0x00DD37, 0x00EE3C, 0x00FF40, 0x11FF4D, 0x22FF59},
    {0x33FF66, 0x44FF73, 0x55FF80, 0x66FF8C, 0x77FF99, 0x88FFA6, 0x99FFB3, 0xAAFFBF, 0xBBFFCC, 0xCCFFD9, 0xDDFFE6, 0xEEFFF2, 0xEEFFF7, 0xDDFFEE},
    {0xCCFFE6, 0xBBFFDD, 0xAAFFD5, 0x99FFCC, 0x88FFC4, 0x77FFBB, 0x66FFB3, 0x55FFAA, 0x44FFA2, 0x33FF99, 0x22FF91, 0x11FF88, 0x00FF80, 0x00EE77},
    {0x00DD6F, 0x00CC66, 0x00BB5E, 0x00AA55, 0x00994D, 0x008844, 0x00773C, 0x006633, 0x00552B, 0x004422, 0x00331A, 0x002211, 0x001109, 0x0C0C05},
    {0x16160C, 0x222211, 0x2E2E16, 0x38381D, 0x444422, 0x505027, 0x5A5A2E, 0x666633, 0x727238, 0x7C7C3F, 0x888844, 0x949449, 0x9E9E50, 0xAAAA55},
    {0xAFAF61, 0xB6B66B, 0xBBBB77, 0xC0C083, 0xC7C78D, 0xCCCC99, 0xD1D1A5, 0xD8D8AF, 0xDDDDBB, 0xE2E2C7, 0xE9E9D1, 0xEEEEDD, 0xF3F3E9, 0xFAFAF3},
    {0xEEFFFF, 0xDDFFFF, 0xCCFFFF, 0xBBFFFF, 0xAAFFFF, 0x99FFFF, 0x88FFFF, 0x77FFFF, 0x66FFFF, 0x55FFFF, 0x44FFFF, 0x33FFFF, 0x22FFFF, 0x11FFFF},
    {0x00FFFF, 0x00EEEE, 0x00DDDD, 0x00CCCC, 0x00BBBB, 0x00AAAA, 0x009999, 0x008888, 0x007777, 0x006666, 0x005555, 0x004444, 0x003333, 0x002222},
    {0x001111, 0x000C11, 0x001722, 0x002233, 0x002E44, 0x003955, 0x004566, 0x005177, 0x005B88, 0x006799, 0x0073AA, 0x007EBB, 0x008ACC, 0x0095DD},
    {0x00A0EE, 0x00ACFF, 0x11B1FF, 0x22B7FF, 0x33BDFF, 0x44C2FF, 0x55C8FF, 0x66CDFF, 0x77D2FF, 0x88D9FF, 0x99DEFF, 0xAAE3FF, 0xBBE9FF, 0xCCEEFF},
    {0xDDF4FF, 0xEEFAFF, 0xEEF7FF, 0xDDEEFF, 0xCCE6FF, 0xBBDDFF, 0xAAD5FF, 0x99CCFF, 0x88C4FF, 0x77BBFF, 0x66B3FF, 0x55AAFF, 0x44A2FF, 0x3399FF},
    {0x2291FF, 0x1188FF, 0x0080FF, 0x0077EE, 0x006FDD, 0x0066CC, 0x005EBB, 0x0055AA, 0x004D99, 0x004488, 0x003C77, 0x003366, 0x002B55, 0x002244},
    {0x001A33, 0x001122, 0x000911, 0x05050C, 0x0C0C16, 0x111122, 0x16162E, 0x1C1C39, 0x222244, 0x272750, 0x2D2D5B, 0x333366, 0x383872, 0x3E3E7D},
    {0x444488, 0x494994, 0x4F4F9F, 0x5454AB, 0x6060B0, 0x6B6BB6, 0x7777BB, 0x8282C1, 0x8D8DC7, 0x9999CC, 0xA4A4D2, 0xAFAFD8, 0xBBBBDD, 0xC7C7E2},
    {0xD1D1E9, 0xDDDDEE, 0xE9E9F3, 0xF3F3FA, 0xEEEEFF, 0xDDDDFF, 0xCCCCFF, 0xBBBBFF, 0xAAAAFF, 0x9999FF, 0x8888FF, 0x7777FF, 0x6666FF, 0x5555FF},
    {0x4444FF, 0x3333FF, 0x2222FF, 0x1111FF, 0x0000FF, 0x0000EE, 0x0000DD, 0x0000CC, 0x0000BB, 0x0000AA, 0x000099, 0x000088, 0x000077, 0x000066},
    {0x000055, 0x000044, 0x000033, 0x000022, 0x000011, 0x090011, 0x110022, 0x1A0033, 0x220044, 0x2B0055, 0x330066, 0x3C0077, 0x440088, 0x4D0099},
    {0x5500AA, 0x5E00BB, 0x6600CC, 0x6F00DD, 0x7700EE, 0x8000FF, 0x8811FF, 0x9122FF, 0x9933FF, 0xA244FF, 0xAA55FF, 0xB366FF, 0xBB77FF, 0xC488FF},
    {0xCC99FF, 0xD5AAFF, 0xDDBBFF, 0xE6CCFF, 0xEEDDFF, 0xF7EEFF, 0xFFEEF7, 0xFFDDEE, 0xFFCCE6, 0xFFBBDD, 0xFFAAD5, 0xFF99CC, 0xFF88C4, 0xFF77BB},
    {0xFF66B3, 0xFF55AA, 0xFF44A2, 0xFF3399, 0xFF2291, 0xFF1188, 0xFF0080, 0xEE0077, 0xDD006F, 0xCC0066, 0xBB005E, 0xAA0055, 0x99004D, 0x880044},
    {0x77003C, 0x660033, 0x55002B, 0x440022, 0x33001A, 0x220011, 0x110009, 0x110011, 0x220022, 0x330033, 0x440044, 0x550055, 0x660066, 0x770077},
    {0x880088, 0x990099, 0xAA00AA, 0xBB00BB, 0xCC00CC, 0xDD00DD, 0xEE00EE, 0xFF00FF, 0xFF11FF, 0xFF22FF, 0xFF33FF, 0xFF44FF, 0xFF55FF, 0xFF66FF},
    {0xFF77FF, 0xFF88FF, 0xFF99FF, 0xFFAAFF, 0xFFBBFF, 0xFFCCFF, 0xFFDDFF, 0xFFEEFF, 0x000000, 0x808080, 0x800000, 0x808000, 0x008000, 0x008080},
    {0x000080, 0x800080, 0x808040, 0x004040, 0x0080FF, 0x004080, 0x8000FF, 0x804000, 0xFFFFFF, 0xC0C0C0, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF},
    {0x0000FF, 0xFF00FF, 0xFFFF80, 0x00FF80, 0x80FFFF, 0x8080FF, 0xFF0080, 0xFF8040, 0xFF8080, 0x004000, 0xFF80FF, 0xB4B467, 0xEBEBEB, 0xE6E600},
};

// Reads a value with red in the low byte, so 0x0080FF gives QColor(255, 128, 0).
QColor qcolor(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
} // namespace

int Palette::swatch(int row, int column)
{
    // Out-of-range cells give 0 rather than failing, so callers need no bounds checks of their
    // own.
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        return 0;
    const unsigned rgb = kSwatches[row][column];
    // Swaps the outer bytes of the table's RRGGBB into the program's BBGGRR layout, for example
    // 0xFF8000 becomes 0x0080FF.
    return int(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

QString Palette::htmlColor(int value)
{
    // Undoes the swap that swatch makes, so 0x0080FF becomes 0xFF8000, printed as six zero-padded
    // upper-case hex digits, "#FF8000".
    const int rgb = ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QString Palette::colorLabelText(int value, bool web)
{
    if (web)
        return QLatin1Char(' ') + htmlColor(value);
    // In text mode the bytes are read low to high as red, green and blue, so 0x0080FF reads "
    // R-255 G-128 B-0".
    return QStringLiteral(" R-%1 G-%2 B-%3").arg(value & 0xFF).arg((value >> 8) & 0xFF).arg((value >> 16) & 0xFF);
}

// ---- the grid ----

PaletteGrid::PaletteGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picPaleta"));
    // Tracking is on so that mouseMoveEvent, and with it the preview, fires with no button held.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // The paint loop fills every pixel, because the first cell starts at 0 and the last ends at
    // width() and height(), so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The size is fixed once, here, from sizeHint; the grid never stretches with the panel, which
    // scrolls it instead.
    setFixedSize(sizeHint());
}

QSize PaletteGrid::sizeHint() const
{
    // At 15 twips per pixel this is 140 x 440, ten pixels per cell; the max keeps at least 4
    // pixels per cell when the twip conversion comes out smaller.
    return QSize(std::max(Palette::Columns * 4, twipsToPx(2100)), std::max(Palette::Rows * 4, twipsToPx(6600)));
}

int PaletteGrid::colorAt(const QPoint &pos) const
{
    // Points off the widget, such as a release after dragging out of the grid, give -1 so that no
    // colour is previewed or applied.
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= width() || pos.y() >= height())
        return -1;
    // The cell painted at the point: cell c spans [c*W/14, (c+1)*W/14).
    const int column = (Palette::Columns * (pos.x() + 1) - 1) / width();
    // The +1 and -1 make the integer division agree with the painted edges, which use
    // floor(c*W/14). With W = 141, cell 1 starts at 10: x = 9 gives 139/141 = 0 and x = 10 gives
    // 153/141 = 1.
    const int row = (Palette::Rows * (pos.y() + 1) - 1) / height();
    return Palette::swatch(row, column);
}

void PaletteGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Cell edges on whole pixels: cell c spans [c*W/14, (c+1)*W/14).
    for (int r = 0; r < Palette::Rows; ++r) {
        // Edges come from integer division of the full size, so cells may differ by a pixel but
        // never leave gaps or overlap.
        const int y0 = r * height() / Palette::Rows, y1 = (r + 1) * height() / Palette::Rows;
        for (int c = 0; c < Palette::Columns; ++c) {
            const int x0 = c * width() / Palette::Columns, x1 = (c + 1) * width() / Palette::Columns;
            p.fillRect(x0, y0, x1 - x0, y1 - y0, qcolor(Palette::swatch(r, c)));
        }
    }
}

void PaletteGrid::mouseMoveEvent(QMouseEvent *e)
{
    const int c = colorAt(e->position().toPoint());
    if (c >= 0)
        emit hovered(c);
}

void PaletteGrid::mouseReleaseEvent(QMouseEvent *e)
{
    const int c = colorAt(e->position().toPoint());
    if (c >= 0)
        emit released(c);
}

// ---- the panel ----

PalettePanel::PalettePanel(DocumentHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("PalettePanel"));
    picCpan = new QWidget(this);
    picCpan->setObjectName(QStringLiteral("picCpan"));
    // The grid is a sibling placed under this strip and scrolls up beneath it, so the strip must
    // paint its own background to hide the grid.
    picCpan->setAutoFillBackground(true);   // the scrolled grid passes below it
    lblColor = new QLabel(picCpan);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->setFrameShape(QFrame::Box);
    lblColor->setAutoFillBackground(true);
    // The sample's colour is carried by the style sheet, and preview rewrites the whole sheet, so
    // it starts black with the same border.
    lblColor->setStyleSheet(QStringLiteral("QLabel#lblColor { background: #000000; border: 1px solid #404040; }"));
    lblColorHex = new QLabel(picCpan);
    lblColorHex->setObjectName(QStringLiteral("lblColorHex"));
    lblColorHex->setStyleSheet(QStringLiteral("QLabel#lblColorHex { background: white; color: black; border: 1px solid #808080; }"));
    lblColorHex->setToolTip(QStringLiteral("Barva pod ukazatelem myši"));
    picPaleta = new PaletteGrid(this);
    // The names are swapped on purpose, as the header notes: fsbHor is the vertical bar and fsbVer
    // the horizontal one.
    fsbHor = new QScrollBar(Qt::Vertical, this);
    fsbHor->setObjectName(QStringLiteral("fsbHor"));
    fsbVer = new QScrollBar(Qt::Horizontal, this);
    fsbVer->setObjectName(QStringLiteral("fsbVer"));
    // Either bar moving only repositions the grid widget; nothing is repainted by hand.
    connect(fsbHor, &QScrollBar::valueChanged, this, [this] { placeGrid(); });
    connect(fsbVer, &QScrollBar::valueChanged, this, [this] { placeGrid(); });
    connect(picPaleta, &PaletteGrid::hovered, this, &PalettePanel::preview);
    connect(picPaleta, &PaletteGrid::released, this, &PalettePanel::apply);
    setMinimumSize(twipsToPx(600), twipsToPx(1500));
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this,
            [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("palette.htm"), this); });
    // Without focus the WidgetWithChildren F1 shortcut would not fire, because no child of the
    // panel takes focus by itself.
    setFocusPolicy(Qt::ClickFocus);   // so that F1 reaches the panel after a click
}

void PalettePanel::preview(int color)
{
    lblColor->setStyleSheet(QStringLiteral("QLabel#lblColor { background: %1; border: 1px solid #404040; }")
                                .arg(Palette::htmlColor(color)));
    // The label shows hex or R-G-B depending on the current WebMode setting, which is read on each
    // hover, so a mode change shows up at the next move.
    lblColorHex->setText(Palette::colorLabelText(color, m_host.settings().WebMode));
    picPaleta->setToolTip(lblColorHex->text());
}

void PalettePanel::apply(int color)
{
    DocWindow *w = m_host.activeDocument();
    // In web mode the hex text replaces the selection and the formatting swatches stay unchanged.
    if (m_host.settings().WebMode) {
        if (w)
            w->rtbText->setSelText(Palette::htmlColor(color));
    } else {
        // In text mode swatch slots 1 and 2 of the formatting code get the colour before the
        // selection is coloured, and this happens even when no document is open.
        Formatting::setSwatchColor(m_host, 1, color);
        Formatting::setSwatchColor(m_host, 2, color);
        if (w)
            w->rtbText->setSelColor(color);
    }
    // A click gives the panel focus (ClickFocus), so focus is handed back to the editor so that
    // typing continues there.
    if (w)
        w->rtbText->SetFocus();
}

void PalettePanel::wheelEvent(QWheelEvent *e)
{
    // One notch of 120 moves three cells, 30 pixels; QScrollBar clamps the value to its range, and
    // the wheel does nothing while the grid fits.
    if (fsbHor->isVisible())
        fsbHor->setValue(fsbHor->value() - e->angleDelta().y() / 120 * 3 * Palette::CellPx);
    // Accepted even when nothing scrolls, so the wheel never reaches the parent.
    e->accept();
}

void PalettePanel::placeGrid()
{
    // The grid's resting place is 60 twips in and 480 twips down, just under the header strip; a
    // hidden bar counts as offset 0, so a stale value cannot shift the grid.
    picPaleta->move(twipsToPx(60) - (fsbVer->isVisible() ? fsbVer->value() : 0),
                    twipsToPx(480) - (fsbHor->isVisible() ? fsbHor->value() : 0));
}

void PalettePanel::resizeEvent(QResizeEvent *)
{
    const int W = width(), H = height();
    const int t60 = twipsToPx(60), bar = twipsToPx(255);
    picCpan->setGeometry(0, 0, W, twipsToPx(420));
    lblColor->setGeometry(t60, t60, twipsToPx(420), twipsToPx(300));
    lblColorHex->setGeometry(t60 + twipsToPx(480), t60, std::max(10, W - t60 * 2 - twipsToPx(480)), twipsToPx(300));
    const int pw = picPaleta->width(), ph = picPaleta->height();
    const int top = twipsToPx(480);
    // The grid's scroll bars when it does not fit (pixels rather than the twips of
    // the original layout, so that the last row can be scrolled into view exactly).
    const bool needV = ph > H - top;
    const bool needH = pw > W - t60 - (needV ? bar : 0);
    fsbHor->setVisible(needV);
    fsbVer->setVisible(needH);
    if (needV) {
        fsbHor->setGeometry(W - bar, top, bar, H - top - (needH ? bar : 0));
        // The maximum is the part of the grid that does not fit, so at the end the last row sits
        // exactly at the bottom. For example, with a grid 440 high, top 32 and 300 of panel
        // height, the range is 0 to 172.
        fsbHor->setRange(0, ph - (H - top - (needH ? bar : 0)));
        fsbHor->setPageStep(std::max(1, H - top));
        fsbHor->setSingleStep(Palette::CellPx);
    }
    if (needH) {
        fsbVer->setGeometry(0, H - bar, W - (needV ? bar : 0), bar);
        fsbVer->setRange(0, pw - (W - t60 - (needV ? bar : 0)));
        // The page step is kept at least 1, since QScrollBar takes a positive step and the panel
        // can be resized very small.
        fsbVer->setPageStep(std::max(1, W));
        fsbVer->setSingleStep(Palette::CellPx);
    }
    // The grid is placed again after the ranges change, because setRange can clamp the value, and
    // the grid must then follow the new offset.
    placeGrid();
    // Raising in this order keeps the header over the scrolled grid and both bars over everything.
    picCpan->raise();
    fsbHor->raise();
    fsbVer->raise();
}
