#pragma once
// The symbol table of text documents: the characters 33 to 255 of Windows-1250
// in a chosen font, picked into "Vybrané znaky:" and inserted into the active
// document together with that font.
#include <QDialog>
#include <QList>
#include <QPointer>

class DocumentHost;
class DocWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class frmSymbols : public QDialog
{
    Q_OBJECT
public:
    // Lengths of the grid in 1/1440 inch.
    static constexpr int kCell = 375;          // width and height of a cell
    static constexpr int kViewWidth = 8800;    // the view: 24 cells a row ...
    static constexpr int kViewHeight = 3720;   // ... and 10 rows, no scrolling
    static constexpr int kDisplay = 735;       // the magnifier

    explicit frmSymbols(DocumentHost *host, QWidget *parent = nullptr);

    // Opens the table modally for the active text document; the window is
    // unloaded when it closes.
    static void open(DocumentHost &h);

    // Builds the grid for the current scroll offset.
    void loadSymbols();
    // The cells of the grid in their order.
    QList<QLabel *> cells() const { return m_cells; }
    int cellsPerRow() const { return m_perRow; }
    int scrollMax() const { return m_scrollMax; }
    // The cell's 8-bit code.
    static int codeOf(const QLabel *cell);

    // What the mouse and the buttons do (public for the window's tests).
    void hoverCell(QLabel *cell);
    void hideDisplay();
    void pickCell(QLabel *cell);
    void setSymbolFont(const QString &family);
    void cmdApply_Click();      // "&Použít"
    void cmdCopy_Click();       // "&Kopírovat"

    QComboBox *cobFontName = nullptr;
    QWidget *picView = nullptr;
    QLabel *lblDisplay = nullptr;
    QScrollBar *vsbSymbols = nullptr;
    QLabel *lblChar = nullptr;
    QLineEdit *txtInsert = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void scrolled(int value);
    void clearCells();

    DocumentHost *m_host = nullptr;
    QList<QLabel *> m_cells;
    QString m_family;
    int m_offset = 0;       // first code shown minus 33
    int m_perRow = 0;       // found while the grid is laid out
    int m_scrollMax = 0;
};
