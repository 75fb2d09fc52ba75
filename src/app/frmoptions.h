#pragma once
// "  Možnosti...": the user's settings - personal information and copyright line,
// the authors list, the base fonts of both editors, the connection speed, the
// colours of the source colouring and its interval, the three link lists and the
// news ticker.  "&Použít" changes the program's values at once and writes part of
// them to talvo.ini; the colours, the interval, the speed and the ticker flag reach
// the file when the program ends.
//
// The authors list and the link lists are program files: Windows-1250 with CR LF.
// A character the code page cannot hold is refused with a message (the dialog
// stays open, nothing is written).
#include <QAbstractSpinBox>
#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class RssTickerPanel;
class Settings;

// A number box that may be left empty: digits only, with up and down arrows.
class LineCountBox : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit LineCountBox(QWidget *parent = nullptr);
    void setValueText(const QString &t);
    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    static constexpr int Maximum = 9999;

protected:
    StepEnabled stepEnabled() const override;
};

class frmOptions : public QDialog
{
    Q_OBJECT
public:
    // ticker: the main window's news ticker (its URL label and its flag); may be null.
    frmOptions(Settings &settings, RssTickerPanel *ticker, QWidget *parent = nullptr);
    ~frmOptions() override;

    QTabWidget *tabOptions = nullptr;
    // "Základní údaje"
    QLineEdit *txtFirma = nullptr, *txtName = nullptr, *txtStreet = nullptr, *txtCity = nullptr, *txtPsc = nullptr,
              *txtState = nullptr, *txtTelephone = nullptr, *txtFax = nullptr, *txtMobile = nullptr,
              *txtSkype = nullptr, *txtIcq = nullptr, *txtEmail = nullptr, *txtWeb = nullptr, *txtCopy = nullptr;
    // "Autoři"
    QPlainTextEdit *rtbAuthors = nullptr;
    // "Editor"
    QComboBox *cboFontNameT = nullptr, *cboFontSizeT = nullptr;
    QLabel *lblFontT = nullptr;
    QComboBox *cboFonttype = nullptr, *cboFontsize = nullptr;
    QLabel *lblFont = nullptr;
    QComboBox *cboSpeeds = nullptr;
    QComboBox *cboNewEncoding = nullptr;      // "Kódování nových souborů": "UTF-8", "Windows-1250"
    // "Barvení kódu": index 0 HTMLTag, 1 HTMLValue, 2 HTMLChar, 3 Comment, 4 CSSStyle, 5 Script
    QLabel *lblSample[6] = {};
    QFrame *picColor[6] = {};
    QPushButton *cmdColor[6] = {};
    LineCountBox *txtLine = nullptr;
    QCheckBox *chkLiveColoring = nullptr;
    // "Úprava odkazů": 0 "http://", 1 "ftp://", 2 "mailto:"
    QRadioButton *optLink[3] = {};
    QPlainTextEdit *rtbLinks = nullptr;
    QPushButton *cmdSaveLinks = nullptr;      // "Uložit"
    // below the tabs
    QLineEdit *txtRssUrl = nullptr;
    QCheckBox *chkRSSReaders = nullptr;
    QPushButton *cmdHelp = nullptr, *cmdOK = nullptr, *cmdCancel = nullptr;

    // The colour a swatch holds (red in the low byte).
    int swatchColor(int index) const { return m_colors[index]; }
    int selectedLinkList() const { return m_link; }

    // Files below the program directory.
    static QString authorsFile();             // "\data\authors.txt"
    static QString linkFile(int index);       // "\data\links\http.txt", ...

    // Number conversions of the boxes; nothing when the text is no number or out of range.
    static std::optional<int> parseFontSize(const QString &text);   // 1 to 1638
    static std::optional<int> parseSpeed(const QString &text);      // 0 to 10,000,000

public slots:
    // "&Použít": false when a value was refused (the dialog then stays open).
    bool apply();
    void pickColor(int index);
    void selectLinkList(int index);
    // "Uložit": writes the shown link list; false when refused or not written.
    bool saveLinks();

private:
    void buildPersonalTab(QWidget *page);
    void buildAuthorsTab(QWidget *page);
    void buildEditorTab(QWidget *page);
    void buildColorsTab(QWidget *page);
    void buildLinksTab(QWidget *page);
    void loadValues();
    void showColor(int index, int value);
    bool checkCodePage();

    Settings &m_settings;
    RssTickerPanel *m_ticker;
    int m_colors[6] = {};
    int m_link = 0;
};

// The tools menu's options command: the dialog, modal.  True when "&Použít" closed it.
bool ShowOptionsDialog(Settings &settings, RssTickerPanel *ticker, QWidget *parent);
