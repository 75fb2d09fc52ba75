#pragma once
// "Nastavení tisku": the four page margins in millimetres and the printer's
// orientation, with a sketch of the page.
#include <QDialog>
#include <QPageLayout>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

class Settings;

class frmPrintSetup : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrintSetup(Settings &settings, QWidget *parent = nullptr);

    QLabel *lblPrinter = nullptr;                      // " Tiskárna:   " + name
    QLineEdit *txtTop = nullptr, *txtLeft = nullptr, *txtRight = nullptr, *txtBottom = nullptr;
    QLabel *lblTop = nullptr, *lblLeft = nullptr, *lblRight = nullptr, *lblBottom = nullptr;   // "1 in/2,54 cm"
    QRadioButton *optPortrait = nullptr;               // "Na &výšku"
    QRadioButton *optLandscape = nullptr;              // "&Na šířku"
    QWidget *picPage = nullptr;                        // the page sketch
    QLabel *lblPaper = nullptr;                        // "A4, 210 x 297 mm"
    QPushButton *cmdPrint = nullptr;                   // "&Tisk"
    QPushButton *cmdApply = nullptr;                   // "&Použít"
    QPushButton *cmdCancel = nullptr;                  // "&Zrušit"
    QPushButton *cmdHelp = nullptr;                    // "Nápo&věda"

    // A box's value in millimetres (0 when it holds no number).
    static double boxValue(const QLineEdit *box);
    // "1 in/2,54 cm" for a value in millimetres.
    static QString inchCmText(double mm);

    // "&Použít": the margins from the boxes; false (message, stays open) when they
    // leave too little room for the text.
    bool apply();
    // Redraws the sketch (marOkraj, ImageView).
    void marOkraj();

private:
    void setOrientation(QPageLayout::Orientation o);
    void boxEdited(QLineEdit *box, QLabel *info);
    void step(QLineEdit *box, int delta);
    Settings &m_settings;
};
