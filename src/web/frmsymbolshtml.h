#pragma once
// The HTML symbol window of web documents: six pages of Unicode characters, the
// chosen character's values, and "Vybrané znaky:" collecting character
// references ("&#x" + code + ";") for the active document.  The window is made
// once and only hidden between uses, so the set, the page and the collected
// text stay.
#include <QDialog>
#include <QString>

class DocumentHost;
class QComboBox;
class QLabel;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

class frmSymbolsHTML : public QDialog
{
    Q_OBJECT
public:
    explicit frmSymbolsHTML(DocumentHost *host, QWidget *parent = nullptr);

    // The window of the host (made on first use) and its modal opening.
    static frmSymbolsHTML *instance(DocumentHost &h);
    static void open(DocumentHost &h);

    // The page file of a character set by its list index ("\symbols_latin.htm").
    static QString pageFile(int index);
    // The preview page: the empty form for an empty code, else the character form.
    static QString previewHtml(const QString &hex = QString());
    // The preview file in the writable root.
    static QString previewPath();

    // Shows the page of a set and the empty preview; empties the value labels.
    void showSet(int index);
    // The step before the character page follows a link: a character link shows
    // its values and preview (true); any other address changes nothing (false).
    bool followLink(const QString &address);

    void cmdSelect_Click();     // "&Vybrat znak"
    void cmdApply_Click();      // "&Použít"
    void cmdCopy_Click();       // "&Kopírovat"

    QComboBox *cobSada = nullptr;
    QTextBrowser *wbSymbols = nullptr;
    QTextBrowser *wbView = nullptr;
    QLabel *lblSymbol = nullptr;
    QLabel *lblUTF = nullptr;
    QLabel *lblHTML = nullptr;
    QLabel *lblAlt = nullptr;
    QPlainTextEdit *rtbInsert = nullptr;   // an editing box with the usual keys (copy, paste, undo)
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdSelect = nullptr;

private:
    void clearValues();
    void showPreview(const QString &hex);

    DocumentHost *m_host = nullptr;
};

// The symbol table of the active document's kind: frmSymbols for text
// documents, frmSymbolsHTML for web documents; nothing without a document.
void ShowSymbols(DocumentHost &h);

// Makes the symbol window the tag catalogue's "frmSymbols" dialog (the web
// window's "HTML &symboly..." and the HTML toolbar's "symbols") for the life of
// context.
void registerSymbolDialogs(DocumentHost &h, QObject *context);
