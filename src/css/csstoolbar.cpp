/*
 * Builds the CSS toolbar: seven buttons that write a declaration head into the active document,
 * each with a drop-down menu of ready-made declarations and values. The tables kButtons and
 * kEntries are turned once into command rows (commandTable) and into the pieces each command
 * writes (texts), both keyed by ids of the form "tobCSS/key". The constructor registers and
 * declares the rows and binds every id to insert; fill later puts the buttons on the strip's
 * "tobCSS" toolbar and attaches their menus. insert writes the pieces into the active document
 * inside one change group.
 */
#include "csstoolbar.h"

#include "documents/docwindow.h"
#include "documents/documenthost.h"
#include "platform/richtextbox.h"
#include "web/webtoolbars.h"

#include <QHash>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// Both the object name of the toolbar that fill looks for and the prefix of every command id: the
// button "bg" becomes "tobCSS/bg", its menu "tobCSS/bgMenu".
const QString kBar = QStringLiteral("tobCSS");

// The seven buttons: the face writes head, then ";".
struct Button {
    // An entry key equal to a button key would give the same id, and texts() would then hold the
    // entry's text, since entries are inserted later.
    const char *key;
    const char *tooltip;
    const char *head;      // first piece of the face
    const char *icon;      // theme icon; null: the label is drawn
    const char *label;     // drawn picture
};

// buttons() keeps this array's order on the toolbar. A head may already carry a value, as "margin:
// pt" or "overflow: auto"; the ";" still follows it.
const Button kButtons[] = {
    {"bg", "background: (pozadí)", "background: ", "format-fill-color", "BG"},
    {"border", "border: (ohraničení)", "border: ", "format-border-set-external", "BRD"},
    {"font", "font: (písmo: style variant weight size/line-height family)", "font: ", "font", "FONT"},
    {"list", "list-style: (održázkový seznam)", "list-style: ", "format-list-unordered", "LIST"},
    {"margin", "margin: (okolní mezera)", "margin: pt", nullptr, "MRG"},
    {"position", "position: (umístění)", "position: ", "transform-move", "POS"},
    {"other", "Ostatní styly", "overflow: auto", nullptr, "etc"},
};

// The menus, button by button in menu order: key, caption, text written ("-": separator).
struct Entry {
    // Key of a kButtons row; the row's menu id is derived from it by menuId.
    const char *button;
    const char *key;
    const char *caption;
    // Written as a single piece; some texts are bare values such as "dashed", without a property
    // or ';'.
    const char *text;
};

// commandTable keeps this array order, and each row is tied to a menu only through its button
// field.
const Entry kEntries[] = {
    {"bg", "bgstart", "background: (pozadí)", "background: ;"},
    {"bg", "bgcolor", "background-color: (barva pozadí)", "background-color: ;"},
    {"bg", "-"},
    {"bg", "bgattachment", "background-attachment: (zafixování obrázku)", "background-attachment: fixed;"},
    {"bg", "bgimage", "background-image: (obrázek v pozadí)", "background-image: url('');"},
    {"bg", "bgposition", "background-position: (pozice obrázku)", "background-position: center;"},
    {"bg", "bgrepeatx", "background-repeat: repeat-x (pouze v ose X)", "background-repeat: repeat-x;"},
    {"bg", "bgrepeaty", "background-repeat: repeat-y (pouze v ose Y)", "background-repeat: repeat-y;"},
    {"bg", "bgrepeatno", "background-repeat: no-repeat (pouze jednou)", "background-repeat: no-repeat;"},

    {"border", "border1", "border: (ohraničení)", "border: ;"},
    {"border", "bobottom", "border-bottom: (ohraničení dole)", "border-bottom: ;"},
    {"border", "boleft", "border-left: (ohraničení vlevo)", "border-left: ;"},
    {"border", "boright", "border-right: (ohraničení vpravo)", "border-right: ;"},
    {"border", "botop", "border-top: (ohraničení nahoře)", "border-top: ;"},
    {"border", "-"},
    {"border", "bocolor", "border-color: (barva ohraničeni)", "border-color: ;"},
    {"border", "bobottomcolor", "border-bottom-color: (barva ohraničení dole)", "border-bottom-color: ;"},
    {"border", "boleftcolor", "border-left-color: (barva ohraničení vlevo)", "border-left-color: ;"},
    {"border", "borightcolor", "border-right-color: (barva ohraničení vpravo)", "border-right-color: ;"},
    {"border", "botopcolor", "border-top-color: (barva ohraničení nahoře)", "border-top-color: ;"},
    {"border", "-"},
    {"border", "bostyle", "border-style: (styl ohraničení)", "border-style: ;"},
    {"border", "bodashed", "dashed (čárkovaně)", "dashed"},
    {"border", "bodotted", "dotted (tečkovaně)", "dotted"},
    {"border", "bodouble", "double (zdvojeně)", "double"},
    {"border", "bogroove", "groove (stín se žlábkem)", "groove"},
    {"border", "boinset", "inset (zapuštěný)", "inset"},
    {"border", "booutset", "outset (vystouplý)", "outset"},
    {"border", "boridge", "ridge (stín)", "ridge"},
    {"border", "bosolid", "solid (spojitě)", "solid"},
    {"border", "bobottomstyle", "border-bottom-style: (styl ohraničení dole)", "border-bottom-style: ;"},
    {"border", "boleftstyle", "border-left-style: (styl ohraničení vlevo)", "border-left-style: ;"},
    {"border", "borightstyle", "border-right-style: (styl ohraničení right)", "border-right-style: ;"},
    {"border", "botopstyle", "border-top-style: (styl ohraničení nahoře)", "border-top-style: ;"},
    {"border", "-"},
    {"border", "bowidth", "border-width: (šířka ohraničení)", "border-width: pt;"},
    {"border", "bobottomwidth", "border-bottom-width: (šířka ohraničení dole)", "border-bottom-width: pt;"},
    {"border", "boleftwidth", "border-left-width: (šířka ohraničení vlevo)", "border-left-width: pt;"},
    {"border", "borightwidth", "border-right-width: (šířka ohraničení vpravo)", "border-right-width: pt;"},
    {"border", "botopwidth", "border-top-width: (šířka ohraničení nahoře)", "border-top-width: pt;"},

    {"font", "fcolor", "color: (barva textu)", "color: ;"},
    {"font", "ffont", "font: (písmo)", "font: ;"},
    {"font", "ffamily", "font-family: (Seznam fontů)", "font-family: ;"},
    {"font", "fsize", "font-size: (Velikost písma)", "font-size: pt;"},
    {"font", "fstyle", "font-style: italic; (Nakloněné písmo)", "font-style: italic;"},
    {"font", "fvariant", "font-variant: small-caps; (Všechny písmena budou velká 1 znak slova větší)",
     "font-variant: small-caps;"},
    {"font", "fweight", "font-weight: bold; (Tučné písmo)", "font-weight: bold;"},
    {"font", "tdecorationu", "text-decration: underline; (Podtržené písmo)", "text-decoration: underline;"},
    {"font", "tdecorationl", "text-decoration: line-through; (Přeškrtnuté písmo)", "text-decoration: line-through;"},
    {"font", "tdecorationo", "text-decoration: overline; (Nadtržené písmo)", "text-decoration: overline;"},
    {"font", "-"},
    {"font", "ttransformc", "text-transform: capitalize; (První znak ve slově bude velký)", "text-transform: capitalize;"},
    {"font", "ttransforml", "text-transform: lowercase; (Všechny znaky budou malé)", "text-transform: lowercase;"},
    {"font", "ttransformu", "text-transform: uppercase; (Všechny znaky budou velké)", "text-transform: uppercase;"},
    {"font", "-"},
    {"font", "valigns", "vertical-align: sub; (Dolní index)", "vertical-align: sub;"},
    {"font", "valignsup", "vertical-align: super; (Horní index)", "vertical-align: super;"},
    {"font", "-"},
    {"font", "lspacing", "letter-spacing: (Mezera mezi písmeny)", "letter-spacing: ;"},
    {"font", "wspacing", "word-spacing: (Mezera mezi slovy)", "word-spacing: ;"},
    {"font", "lheight", "line-height: (Výška řádku)", "line-height: ;"},
    {"font", "tindent", "text-indent: (Odsazení prvního řádku)", "text-indent: 10pt;"},
    {"font", "-"},
    {"font", "talignl", "text-align: left; (Zarovnání vlevo)", "text-align: left;"},
    {"font", "talignc", "text-align: center; (Zarovnání nastřed)", "text-align: center;"},
    {"font", "talignr", "text-align: right; (Zarovnání vpravo)", "text-align: right;"},
    {"font", "talignj", "text-align: justify; (Zarovnání oboustranně)", "text-align: justify;"},
    {"font", "valignb", "vertical-align: bottom; (Zarovnání dole)", "vertical-align: bottom;"},
    {"font", "valignm", "vertical-align: middle; (Zarovnání nastřed)", "vertical-align: middle;"},
    {"font", "valignt", "vertical-align: top; (Zarovnání nahoru)", "vertical-align: top;"},

    {"list", "ls", "list-style: (odražkovy seznam)", "list-style: disc outside url('');"},
    {"list", "lsimage", "list-style-image: (obrázek jako odrážka)", "list-style-image: url('');"},
    {"list", "lspositioni", "list-style-position: inside; (zarovná obsahu s odrážkou)", "list-style-position: inside;"},
    {"list", "lspositiono", "list-style-position: outside; (standardní pozice)", "list-style-position: outside;"},
    {"list", "lstypecircle", "list-style-type: circle; (odrážka prázdné kolečko)", "list-style-type: circle;"},
    {"list", "lstypedisc", "list-style-type: disc; (odrážka plné kolečko)", "list-style-type: disc;"},
    {"list", "lstypescquare", "list-style-type: square; (odrážka čtvereček)", "list-style-type: square;"},
    {"list", "lstypedecimal", "list-style-type: decimal; (číslo 1, 2, 3)", "list-style-type: decimal;"},
    {"list", "lstypelr", "list-style-type: lower-roman; (i, ii, iii, iv)", "list-style-type: lower-roman;"},
    {"list", "lstypeur", "list-style-type: upper-roman; (I, II, III, IV)", "list-style-type: upper-roman;"},
    {"list", "lstypela", "list-style-type: lower-alpha; (a, b , c)", "list-style-type: lower-alpha;"},
    {"list", "lstypeua", "list-style-type: upper-alpha; (A, B, C)", "list-style-type: upper-alpha;"},

    {"margin", "mmargin", "margin: (okolní mezera)", "margin: pt;"},
    {"margin", "mbottom", "margin-bottom: (okolní mezera dole)", "margin-bottom: pt;"},
    {"margin", "mleft", "margin-left: (okolní mezera vlevo)", "margin-left: pt;"},
    {"margin", "mright", "margin-right: (okolní mezera vpravo)", "margin-right: pt;"},
    {"margin", "mtop", "margin-top: (okolní mezera nahoře)", "margin-top: pt;"},
    {"margin", "-"},
    {"margin", "padding", "padding: (vnitřní mezera)", "padding: pt;"},
    {"margin", "pbottom", "padding-bottom: (vnitřní mezera dole)", "padding-bottom: pt;"},
    {"margin", "pleft", "padding-left: (vnitřní mezera vlevo)", "padding-left: pt;"},
    {"margin", "pright", "padding-right: (vnitřní mezera vpravo)", "padding-right: pt;"},
    {"margin", "ptop", "padding-top: (vnitřní mezera nahoře)", "padding-top: pt;"},

    {"position", "pabsolute", "position: absolute; (pevné umístění)", "position: absolute;"},
    {"position", "prelative", "position: relative; (relativní umístění)", "position: relative;"},
    {"position", "pstatic", "position: static; (standardní umístění)", "position: static;"},
    {"position", "bottom", "bottom: (umístění dole)", "bottom: pt;"},
    {"position", "left", "left: (umístění vlevo)", "left: pt;"},
    {"position", "right", "right: (umístění vpravo)", "right: pt;"},
    {"position", "top", "top: (umístění nahoře)", "top: pt;"},
    {"position", "-"},
    {"position", "height", "height: (výška)", "height: pt;"},
    {"position", "width", "width: (šířka)", "width: pt;"},

    {"other", "ovauto", "overflow: auto; (je-li potřeba zobrazí posuvníky)", "overflow: auto;"},
    {"other", "ovhidden", "overflow: hidden; (povolené překrývání)", "overflow: hidden;"},
    {"other", "ovscroll", "overflow: scroll; (při překrytí zobrazí posuvníky)", "overflow: scroll;"},
    {"other", "vovisible", "overflow: visible; (bez posuvníku)", "overflow: visible;"},
    {"other", "-"},
    {"other", "clboth", "clear: both; (přiléhat k obou okrajům)", "clear: both;"},
    {"other", "clleft", "clear: left; (přiléhat vlevo)", "clear: left;"},
    {"other", "clright", "clear: right; (přiléhat vpravo)", "clear: right;"},
    {"other", "clnone", "clear: none; (bez přiléhání)", "clear: none;"},
    {"other", "-"},
    {"other", "diblock", "display: block; (zobrazení blok)", "display: block;"},
    {"other", "diinline", "display: inline; (možnost více bloků)", "display: inline;"},
    {"other", "dilist", "display: list-item; (odrážkový seznam)", "display: list-item;"},
    {"other", "dinone", "display: none; (žádný blok LI, DD, DT)", "display: none;"},
    {"other", "-"},
    {"other", "flleft", "float: left; (obtékání zprava)", "float: left;"},
    {"other", "flright", "float: right; (obtékání zleva)", "float: right;"},
    {"other", "flnone", "float: none; (bez obtékání)", "float: none;"},
    {"other", "-"},
    {"other", "vihidden", "visibility: hidden; (skrytí)", "visibility: hidden;"},
    {"other", "vivisible", "visibility: visible; (zobrazení)", "visibility: visible;"},
    {"other", "-"},
    {"other", "zindex", "z-index: (pozice vrstvy)", "z-index: ;"},
};

// Tests the key only, so separator rows need no caption or text.
bool isSeparator(const Entry &e) { return qstrcmp(e.key, "-") == 0; }
// Command id of a button or entry key, such as "tobCSS/fsize".
QString idOf(const char *key) { return kBar + QLatin1Char('/') + QString::fromLatin1(key); }
// menuOf builds the same string from a button id; the two must agree, or fill asks for a menu that
// no declared row belongs to.
QString menuId(const char *button) { return idOf(button) + QStringLiteral("Menu"); }

// Menu captions hold no mnemonic: an '&' would be shown as written.
QString caption(const char *text) { return QString::fromUtf8(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

// A function-local static built on first call and kept for the program's life. Button ids map to
// two pieces [head, ";"], entry ids to one [text], and separators are left out.
const QHash<QString, QStringList> &texts()
{
    static const QHash<QString, QStringList> t = [] {
        QHash<QString, QStringList> h;
        for (const Button &b : kButtons)
            h.insert(idOf(b.key), {QString::fromUtf8(b.head), QStringLiteral(";")});
        for (const Entry &e : kEntries)
            if (!isSeparator(e))
                h.insert(idOf(e.key), {QString::fromUtf8(e.text)});
        return h;
    }();
    return t;
}

} // namespace

// Also built once; Commands::registerTable receives its address, which stays valid. Button rows
// come first with caption, tooltip and optional icon; entry rows follow in kEntries order, each
// tagged with its button's menu id, separators as key "-" without caption.
const QList<Command> &CssToolbar::commandTable()
{
    static const QList<Command> t = [] {
        QList<Command> rows;
        for (const Button &b : kButtons) {
            Command c;
            c.key = idOf(b.key);
            c.caption = caption(b.tooltip);
            c.tooltip = QString::fromUtf8(b.tooltip);
            c.icon = b.icon ? QString::fromLatin1(b.icon) : QString();
            rows << c;
        }
        for (const Entry &e : kEntries) {
            Command c;
            c.menu = menuId(e.button);
            if (isSeparator(e)) {
                c.key = QStringLiteral("-");
            } else {
                c.key = idOf(e.key);
                c.caption = caption(e.caption);
                c.tooltip = QString::fromUtf8(e.caption);
            }
            rows << c;
        }
        return rows;
    }();
    return t;
}

// Ids of kButtons in array order, the list fillToolBar places.
QStringList CssToolbar::buttons()
{
    QStringList ids;
    for (const Button &b : kButtons)
        ids << idOf(b.key);
    return ids;
}

QString CssToolbar::menuOf(const QString &buttonId) { return buttonId + QStringLiteral("Menu"); }

// An id without text gives an empty list.
QStringList CssToolbar::textOf(const QString &id) { return texts().value(id); }

CssToolbar::CssToolbar(DocumentHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("cssToolbarCommands"));
    // Registration and declaration use the same static table, so the ids bound below and those
    // fill asks for match the declared actions.
    Commands::registerTable(&commandTable());
    m_commands.declare(commandTable(), this);
    // Whenever the declared action has no icon, the button's label is drawn as one.
    for (const Button &b : kButtons)
        if (QAction *a = m_commands.action(idOf(b.key)); a && a->icon().isNull())
            a->setIcon(textIcon(QString::fromUtf8(b.label)));
    // Every id in texts(), faces and menu entries alike, is bound to insert; the pieces are
    // captured by value, so the handler needs nothing from the hash later.
    for (auto it = texts().cbegin(); it != texts().cend(); ++it) {
        const QStringList pieces = it.value();
        m_commands.bind(it.key(), [this, pieces] { insert(pieces); });
    }
}

// Nothing happens without a strip or without its "tobCSS" toolbar child; the actions placed here
// are the ones the constructor declared.
void CssToolbar::fill(QWidget *strip)
{
    auto *bar = strip ? strip->findChild<QToolBar *>(kBar) : nullptr;
    if (!bar)
        return;
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(28, 18));
    bar->setMovable(false);
    m_commands.fillToolBar(bar, buttons());
    // The face writes the group's declaration, the arrow opens its catalogue.
    for (const Button &b : kButtons) {
        const QString id = idOf(b.key);
        // A missing action or a widget that is no QToolButton is skipped.
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(m_commands.action(id)));
        if (!button)
            continue;
        // The menu holds the rows tagged with this button's menu id and is given the button as
        // parent.
        QMenu *menu = m_commands.buildMenu(MenuLayout{menuOf(id), QString()}, button);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void CssToolbar::insert(const QStringList &pieces)
{
    // The document is looked up when the command runs, so the pieces go to whichever document is
    // active; with none, nothing is written.
    DocWindow *w = m_host.activeDocument();
    if (!w)
        return;
    // The pieces are one change of the document, the caret ends behind the last.
    w->beginChangeGroup();
    for (const QString &p : pieces)
        w->rtbText->setSelText(p);
    w->endChangeGroup();
    // The active document is asked for again after the change group rather than reusing w, and
    // focus returns to its text control only if one is still active.
    if (DocWindow *now = m_host.activeDocument())
        now->rtbText->SetFocus();
}
