#pragma once
// The catalogue of tag insertion commands: one table of data that the "&HTML"
// menu of the web window, the keys of the web editor and the web toolbars read,
// and the insertion logic that runs a command against an editor.  Nothing here
// needs a widget: the editor is reached through TagEditor.
#include <QKeyCombination>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Tags {

enum class Kind {
    Snippet,     // inserts steps (SEL stands for the saved selection)
    Wrap,        // WrapSelectionInTag(arg)
    IndentWrap,  // three spaces replace the selection, then wrap arg around nothing
    HeadLines,   // steps[0] goes before the first "</HEAD>", or at the caret
    Body,        // the BODY rule
    Skeleton,    // the page skeleton
    Color,       // colour dialog, then the colour as #RRGGBB
    Font,        // font dialog, then a FONT element with B/I/STRIKE/U
    Input,       // "   <INPUT" + attributes of the type arg + ">"
    Symbols,     // opens the HTML symbol table (its dialog), inserts nothing itself
};

struct TagCommand {
    QString id;              // menu item name ("mHTb"); own id for key or toolbar-only commands
    QString caption;         // menu caption; empty: no menu item
    QString menu;            // submenu id of the "&HTML" menu; empty: top of the menu
    QString dialog;          // tag dialog opened instead while WebProMode is on
    Kind kind = Kind::Snippet;
    QString arg;             // tag name (Wrap, IndentWrap) or type (Input)
    QStringList steps;       // inserted text, one entry per step; contains SEL()
    bool copiesSelection = false;
    bool ownEditor = false;  // acts on its own window's editor and leaves the focus alone
    QList<QKeyCombination> keys;   // keys of the web editor; the first is shown in the menu
    QStringList toolbarKeys;       // "tobText/b", ...
};

struct Submenu {
    QString id;
    QString caption;
};

// The marker of the saved selection inside steps (a private-use character).
QChar SEL();
// The caption with its tab-separated key text ("<B> Tučné písmo\tCtrl+B").
QString menuText(const TagCommand &c);

const QList<TagCommand> &catalogue();
const QList<Submenu> &submenus();                      // in menu order
const TagCommand *find(const QString &id);
const TagCommand *forToolbar(const QString &toolbar, const QString &key);
// The command of a key of the web editor (Keypad modifier ignored), or null.
const TagCommand *forKey(QKeyCombination key);

// Colour value (red in the low byte) as "#RRGGBB", upper-case hex.
QString PickHtmlColor(int value);

// The INPUT attribute text of a type; empty for an unknown type.
QString inputAttributes(const QString &type);

struct FontChoice {
    QString name;
    double size = 0;         // points
    bool bold = false, italic = false, strike = false, underline = false;
    int color = 0;           // colour value, red in the low byte
};
// The FONT element's pieces in their insertion order (the dialog's choice and SEL).
QStringList fontSteps(const FontChoice &f);

// The program's version as "major.minor.revision" and the maker's site for the skeleton.
QString programVersion();
QString makerSite();
QStringList skeletonSteps(const QString &version);

// What an insertion needs of an editor.
class TagEditor
{
public:
    virtual ~TagEditor() = default;
    virtual QString selectedText() const = 0;
    // Replaces the selection; afterwards the caret stands behind the text, nothing selected.
    virtual void replaceSelection(const QString &text) = 0;
    // Searches the selected text when text is selected, the whole text otherwise,
    // without regard to case; a hit becomes the selection.
    virtual bool findAndSelect(const QString &text) = 0;
    virtual void focus() = 0;
};

// Program-wide state and the dialogs a command may open.
struct Context {
    bool webProMode = false;
    QString *savedSelection = nullptr;
    // Opens the tag dialog of a command (modal); false when no such dialog exists yet.
    std::function<bool(const TagCommand &)> openDialog;
    std::function<std::optional<int>()> pickColor;           // empty optional: cancelled
    std::function<std::optional<FontChoice>()> pickFont;
    QString version;   // program version for the skeleton
    QString charset = QStringLiteral("windows-1250");   // the META lines' charset: the document's encoding
};

// WrapSelectionInTag: copies the selection into the saved selection and inserts
// "<T>" + selection + "</T>".
void WrapSelectionInTag(TagEditor &ed, const QString &tag, QString *savedSelection);

// Runs one command against an editor.  Returns true when the command did its work
// (inserted or opened its dialog), false when it was cancelled or did nothing.
bool run(const TagCommand &cmd, TagEditor &ed, const Context &ctx);

// ---- plug-in points for dialogs that come with other windows ----
// A dialog registers under the name in the catalogue's dialog column ("frmHimg",
// "frmHinput", "styleBuilder", "frmSymbols", "cssEditor", ...).
using DialogOpener = std::function<void(const TagCommand &)>;
void registerDialog(const QString &name, DialogOpener open);
bool hasDialog(const QString &name);
bool openRegisteredDialog(const QString &name, const TagCommand &cmd);

} // namespace Tags
