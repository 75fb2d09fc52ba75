#pragma once
// The style builder "  Kaskádový styl - CSS": ten tabs of CSS properties whose
// "Použít" writes declaration lines into the declarations box, a selector, and
// five ways out: an inline STYLE attribute, a CLASS attribute plus a rule in the
// document's first STYLE block, the STYLE field of the tag dialog that asked, a
// rule in the style sheet kept in the window (opened from and saved to a .css
// file), and a whole STYLE block holding that style sheet.
//
// One builder per main window, made on first use and only hidden afterwards, so
// its fields, declarations and style sheet stay until the program ends.  Its
// callers (web window menu, attribute toolbar, STYLE command, the tag dialogs'
// style buttons) reach it through the tag catalogue's registered dialogs
// "cssEditor", "styleBuilder" and "frmHstyle".
#include <QDialog>
#include <QList>
#include <QString>

class DocumentHost;
class RichTextBox;
class QObject;
class QTabWidget;
class frmHstyle;

namespace Css {

// Who opened the builder; it decides which delivery buttons are shown.
enum class StyleCaller {
    Menu,        // web window "&CSS editor": modeless; rule, inline style, class
    Attribute,   // attribute toolbar "class"/"style": modal; rule, inline style, class
    StyleBlock,  // the STYLE command: modal; rule, STYLE block
    Dialog,      // a tag dialog's style button: modal; into the dialog's field only
};

// A number as typed, written as CSS wants it: a decimal comma becomes a point.
QString cssNumber(const QString &typed);
// Declaration lines in one line: every "   " removed, every CR LF one space.
QString singleLine(const QString &declarations);
// A font family name as CSS takes it: names that are not plain words are quoted
// (with single quotes, so the text can stand inside STYLE="...").
QString fontFamilyName(const QString &family);

// The help buttons beside the fields: tab, field, page below help/css.
struct HelpPage {
    int tab;
    const char *field;
    const char *page;
};
const QList<HelpPage> &helpPages();

// Registers the builder's openers with the tag catalogue for this host; undone
// (and the builder destroyed) when context is destroyed.
void registerStyleBuilder(DocumentHost &h, QObject *context);
// The builder while it lives (made on its first opening), else null.
frmHstyle *liveStyleBuilder();

} // namespace Css

class frmHstyle : public QDialog
{
    Q_OBJECT
public:
    enum Tab { Background, Border, Font, List, Spacing, Text, Text2, Size, Position, Other, TabCount };

    explicit frmHstyle(DocumentHost *host, QWidget *parent = nullptr);
    ~frmHstyle() override;

    // Shows the delivery buttons of a caller.
    void prepare(Css::StyleCaller caller);
    // Opens the builder for a caller: modeless for the menu, modal otherwise.
    void openFor(Css::StyleCaller caller);

    // Field values by objectName: text boxes and number fields their text, combo
    // boxes their text, check boxes "1" or "".  Setting a combo box to one of its
    // entries picks it (as the user would); a check box is ticked by any non-empty text.
    QString value(const QString &name) const;
    void setValue(const QString &name, const QString &text);
    // Ticks a font of the font list.
    bool setFontTicked(const QString &family, bool on);
    void showTab(int tab);
    int shownTab() const;

    // The declaration lines a tab gives now (what "Použít" writes for it).
    QString declarations(int tab) const;
    // cboSelector + txtSelector + "." txtClass + cboPseudo.
    QString selectorText() const;

    RichTextBox *rtbStyle = nullptr;
    RichTextBox *rtbCss = nullptr;

public slots:
    void use();          // cmdUse
    void clearTab();     // cmdClear
    void asStyle();      // cmdAsStyle: inline STYLE at the caret of the active document
    void asClass();      // cmdAsClass: CLASS at the caret, the rule into the first STYLE block
    void asStyle2();     // cmdAsStyle2: into the asking dialog's field
    void toFile();       // cmdToFile: the rule into the style sheet
    void styleBlock();   // cmdStyle: a STYLE block holding the style sheet
    void openSheet();    // "&Otevřít"
    void saveSheet();    // "&Uložit"
    void reject() override;

private:
    class Impl;
    Impl *d;
};
