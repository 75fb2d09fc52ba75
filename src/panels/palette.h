#pragma once
// The colour palette panel (picColor): a grid of 14 x 44 swatches.  Moving the
// mouse over it previews the swatch's colour; releasing a button applies it to
// the active document: in web mode the colour is inserted as "#RRGGBB", in text
// mode it colours the selection and becomes the format toolbar's colour.
//
// The colour is the swatch's own, taken from the grid cell under the pointer
// (never read back from screen pixels, which scaling blends at the edges).
#include <QColor>
#include <QWidget>

class DocumentHost;
class QLabel;
class QScrollBar;

namespace Palette {
constexpr int Columns = 14;
constexpr int Rows = 44;
constexpr int CellPx = 10;        // at 15 units of 1/1440 inch per pixel: 2100 x 6600

// Swatch colour, red in the low byte (0xBBGGRR); row and column 0-based; 0 outside.
int swatch(int row, int column);
// The swatch's colour as "#RRGGBB" (upper case).
QString htmlColor(int value);
// Text of the colour label: " #RRGGBB" in web mode, " R-r G-g B-b" in text mode.
QString colorLabelText(int value, bool web);
} // namespace Palette

// The painted grid (picPaleta).  Its size is the grid's at the screen's scale.
class PaletteGrid : public QWidget
{
    Q_OBJECT
public:
    explicit PaletteGrid(QWidget *parent = nullptr);
    // The swatch under a point of the widget; -1 outside the grid.
    int colorAt(const QPoint &pos) const;
    QSize sizeHint() const override;

signals:
    void hovered(int color);
    void released(int color);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};

class PalettePanel : public QWidget
{
    Q_OBJECT
public:
    PalettePanel(DocumentHost &host, QWidget *parent = nullptr);

    QWidget *picCpan = nullptr;
    QLabel *lblColor = nullptr;
    QLabel *lblColorHex = nullptr;
    PaletteGrid *picPaleta = nullptr;
    QScrollBar *fsbHor = nullptr;   // stands vertically at the right edge: scrolls up and down
    QScrollBar *fsbVer = nullptr;   // lies at the bottom edge: scrolls left and right

    // What the mouse does over a swatch (public for tests).
    void preview(int color);
    void apply(int color);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    void placeGrid();
    DocumentHost &m_host;
};
