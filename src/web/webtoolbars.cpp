/*
 * Builds the web editor's tag toolbars and attribute toolbar from the static kButtons table and
 * the H1 to H6 drop-down. Each row becomes a declared command with a tooltip that names its editor
 * key. A row with no theme picture, or whose theme lacks it, gets a drawn text picture from
 * TextIconEngine. Attribute rows insert fixed text or open the style builder, and tag rows run
 * catalogue commands through WebCommands. The constructor must register and declare the rows
 * before pictures and bindings are set, and fill places them on toolbars it finds by object name.
 * The file also holds symbol replacement over a whole document as one undo step.
 */
#include "webtoolbars.h"

#include "tagcatalogue.h"
#include "webcommands.h"
#include "documents/docwindow.h"
#include "documents/documenthost.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"

#include <QFontMetricsF>
#include <QHash>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// ---- pictures ----------------------------------------------------------------------

namespace {

// Draws a label inside a rounded frame at whatever size is asked for, so one engine serves every
// icon size. The Disabled mode uses the palette's disabled text colour for both the frame and the
// letters, with no fill; other modes fill with the Base colour.
class TextIconEngine : public QIconEngine
{
public:
    explicit TextIconEngine(const QString &label) : m_label(label) {}

    void paint(QPainter *p, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette pal = QGuiApplication::palette();
        const bool off = mode == QIcon::Disabled;
        const QColor ink = pal.color(off ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
        // The outline in the colour the source colouring gives tags.
        const QColor line = off ? ink : QColor(0x1d, 0x5f, 0xbf);
        const qreal h = rect.height();
        // The pen grows by one pixel for every 16 pixels of height and is never thinner than one:
        // a height of 18 gives 1, and 32 gives 2.
        const qreal pen = std::max<qreal>(1.0, std::floor(h / 16.0));
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setRenderHint(QPainter::TextAntialiasing);
        // Half a pen inside the edge so that the line falls on whole pixels.
        const QRectF box = QRectF(rect).adjusted(pen / 2, h * 0.08 + pen / 2, -pen / 2, -h * 0.08 - pen / 2);
        p->setPen(QPen(line, pen));
        p->setBrush(off ? Qt::transparent : pal.color(QPalette::Base));
        p->drawRoundedRect(box, h * 0.18, h * 0.18);

        QFont f;
        f.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
                       QStringLiteral("DejaVu Sans")});
        f.setBold(true);
        f.setHintingPreference(QFont::PreferFullHinting);
        // One letter size for every label of a height (four letters fit the
        // toolbars' width); only a longer label is made smaller.
        const qreal room = box.width() - 2 * pen;
        // Starts at 56% of the height and shrinks a pixel at a time until the label fits. For the
        // 28×18 size the start is 10 px and the room is 25 px. The loop stops at 6 px, and a label
        // still too wide is drawn at 6 px anyway.
        int px = std::max(6, int(h * 0.56));
        for (; px > 6; --px) {
            f.setPixelSize(px);
            if (QFontMetricsF(f).horizontalAdvance(m_label) <= room)
                break;
        }
        // Needed because a loop that runs down to 6 exits without calling setPixelSize(6), which
        // leaves the font at 7.
        f.setPixelSize(px);
        p->setFont(f);
        p->setPen(ink);
        p->drawText(box, Qt::AlignCenter, m_label);
        p->restore();
    }

    // Renders into a transparent premultiplied image, so the area outside the rounded frame stays
    // see-through on any toolbar background.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        p.end();
        return QPixmap::fromImage(img);
    }

    // Copies of the QIcon get their own engine with the same label, so they paint the same
    // picture.
    QIconEngine *clone() const override { return new TextIconEngine(m_label); }
    QString key() const override { return QStringLiteral("varnel-text"); }

private:
    QString m_label;
};

} // namespace

// QIcon takes ownership of the engine it is given.
QIcon textIcon(const QString &label) { return QIcon(new TextIconEngine(label)); }

// ---- the buttons -------------------------------------------------------------------

namespace {

// Wide enough for a label of four letters; theme pictures stay square in the middle.
const QSize kTagIconSize(28, 18);
// Kept separate from kTagIconSize; fill applies this one to the attribute toolbar only.
const QSize kAttributeIconSize(28, 18);

// A toolbar row. Separator rows set only toolbar and key, and the other fields are null through
// aggregate initialisation.
struct Button {
    const char *toolbar;
    // Joined with toolbar into the command id, for example "tobText/b". The same key appears on
    // more than one toolbar ("table", "color", "style"), and the toolbar part keeps those ids
    // distinct.
    const char *key;        // "-" separator
    const char *tooltip;    // as shown
    // A theme name. A null here, or a theme that lacks the picture, leads the constructor to draw
    // the label instead.
    const char *icon;       // theme icon; null: the label is drawn
    // UTF-8 text drawn by TextIconEngine; labels longer than four letters are drawn smaller.
    const char *label;      // drawn picture
};

// Toolbar order; the separators are ours.
const Button kButtons[] = {
    {"tobHTML", "html", "<HTML> Vymezení dokumentu", nullptr, "HTML"},
    {"tobHTML", "base", "<BASE> Základní URL adresa", nullptr, "BASE"},
    {"tobHTML", "link", "<LINK> Spojení se souborem", nullptr, "LINK"},
    {"tobHTML", "meta", "<META> Meta informace pro vyhledávače", nullptr, "META"},
    {"tobHTML", "body", "<BODY> Tělo web stránky", nullptr, "BODY"},
    {"tobHTML", "-"},
    {"tobHTML", "a", "<A> Odkaz k jinému soubor", "insert-link", "A"},
    {"tobHTML", "anchor", "<A NAME=\"\"> Určení cíle ve stránce", "anchor", "#"},
    {"tobHTML", "img", "<IMG> Vložení obrázku", "insert-image", "IMG"},
    {"tobHTML", "table", "<TABLE> Tabulka", "insert-table", "TAB"},
    {"tobHTML", "hr", "<HR> Vodorovná čára", "insert-horizontal-rule", "HR"},
    {"tobHTML", "span", "<SPAN> Univerzální tag", nullptr, "SPAN"},
    {"tobHTML", "comment", "<!-- komentář -->", nullptr, "<!--"},
    {"tobHTML", "-"},
    {"tobHTML", "symbols", "Speciální HTML znaky", "format-text-symbol", "&;"},
    {"tobHTML", "color", "HTML barva", "color-picker", "#"},

    {"tobText", "br", "<BR> Konec řádku", nullptr, "BR"},
    {"tobText", "p", "<P> Odstavec", nullptr, "P"},
    {"tobText", "div", "<DIV> Rozdělení stránky", nullptr, "DIV"},
    {"tobText", "blockquote", "<BLOCKQUOTE> Odsazená citace", "format-text-blockquote", "BQ"},
    {"tobText", "-"},
    {"tobText", "font", "<FONT> Písmo", "font", "FONT"},
    {"tobText", "h", "<H1> Nadpis", nullptr, "H1"},
    {"tobText", "b", "<B> Tučné písmo", "format-text-bold", "B"},
    {"tobText", "i", "<I> Nakloněné písmo", "format-text-italic", "I"},
    {"tobText", "u", "<U> Podtržené písmo", "format-text-underline", "U"},
    {"tobText", "strike", "<STRIKE> Přeškrtnuté písmo", "format-text-strikethrough", "S"},
    {"tobText", "big", "<BIG> O bod větší písmo", "format-font-size-more", "BIG"},
    {"tobText", "small", "<SMALL> O bod menší písmo", "format-font-size-less", "SMAL"},
    {"tobText", "sub", "<SUB> Písmo s dolním indexem", "format-text-subscript", "SUB"},
    {"tobText", "sup", "<SUP> Písmo s horním indexem", "format-text-superscript", "SUP"},
    {"tobText", "-"},
    {"tobText", "acronym", "<ACRONYM> Zkratka", nullptr, "ACR"},
    {"tobText", "address", "<ADDRESS> Indexování adresy", nullptr, "ADR"},
    {"tobText", "pre", "<PRE> Přednadstavené formátování", nullptr, "PRE"},
    {"tobText", "tt", "<TT> Písmo psacího stroje", nullptr, "TT"},

    {"tobList", "dl", "<DL> Bez odrážkový seznam", nullptr, "DL"},
    {"tobList", "dt", "<DT> Pojem", nullptr, "DT"},
    {"tobList", "dd", "<DD> Vysvětlení pojmu", nullptr, "DD"},
    {"tobList", "-"},
    {"tobList", "ul", "<UL> Odrážkový seznam", "format-list-unordered", "UL"},
    {"tobList", "ol", "<OL> Číslovaný seznam", "format-list-ordered", "OL"},
    {"tobList", "li", "<LI> Odrážka v seznamu", nullptr, "LI"},

    {"tobTable", "table", "<TABLE> Tabulka", "insert-table", "TAB"},
    {"tobTable", "tr", "<TR> Řádek", "edit-table-insert-row-below", "TR"},
    {"tobTable", "-"},
    {"tobTable", "thead", "<THEAD> Řádky hlavičky tabulky", nullptr, "THD"},
    {"tobTable", "tbody", "<TBODY> Řádky těla tabulky", nullptr, "TBD"},
    {"tobTable", "tfoot", "<TFOOT> Řádky paty tabulky", nullptr, "TFT"},
    {"tobTable", "-"},
    {"tobTable", "td", "<TD> Buňka v řádku", nullptr, "TD"},
    {"tobTable", "th", "<TH> Hlavičková buňka v řádku", nullptr, "TH"},
    {"tobTable", "-"},
    {"tobTable", "colgroup", "<COLGROUP> Skupina sloupců", nullptr, "CGR"},
    {"tobTable", "col", "<COL> Sloupec", nullptr, "COL"},
    {"tobTable", "caption", "<CAPTION> Nadpis tabulky", nullptr, "CAP"},

    {"tobForm", "form", "<FORM> Formulář", nullptr, "FORM"},
    {"tobForm", "-"},
    {"tobForm", "text", "<INPUT> Textové pole", nullptr, "abc"},
    {"tobForm", "password", "<INPUT> Heslové pole", nullptr, "***"},
    {"tobForm", "checkbox", "<INPUT> Zatržítko", "checkbox", "[x]"},
    {"tobForm", "radio", "<INPUT> Přepínač", nullptr, "(•)"},
    {"tobForm", "submit", "<INPUT> Tlačítko odeslat", nullptr, "OK"},
    {"tobForm", "reset", "<INPUT> Tlačítko vymazat", nullptr, "RST"},
    {"tobForm", "button", "<INPUT> Tlačítko", "insert-button", "BTN"},
    {"tobForm", "image", "<INPUT> Obrázek", nullptr, "IMG"},
    {"tobForm", "file", "<INPUT> Souborové pole", "document-open", "FILE"},
    {"tobForm", "hidden", "<INPUT> Neviditelné pole", "view-hidden", "HID"},
    {"tobForm", "-"},
    {"tobForm", "select", "<SELECT> Roletka", nullptr, "SEL"},
    {"tobForm", "optgroup", "<OPTGROUP> Skupina položek", nullptr, "OGR"},
    {"tobForm", "option", "<OPTION> Položka", nullptr, "OPT"},
    {"tobForm", "textarea", "<TEXTAREA> Víceřádkové pole", "insert-text-frame", "TXA"},
    {"tobForm", "label", "<LABEL> Návěští k poli", nullptr, "LBL"},
    {"tobForm", "fieldset", "<FIELDSET> Rámeček", nullptr, "FSET"},

    {"tobFrame", "frameset", "<FRAMESET> Hlavní rám", "view-split-left-right", "FSET"},
    {"tobFrame", "frame", "<FRAME> Rám", nullptr, "FRM"},
    {"tobFrame", "iframe", "<IFRAME> Plovoucí rám", nullptr, "IFR"},

    {"tobOther", "applet", "<APPLET> Spustitelný soubor (Java)", "application-x-java-applet", "JAVA"},
    {"tobOther", "object", "<OBJECT> Vložit objekt", nullptr, "OBJ"},
    {"tobOther", "param", "<PARAM> Parametr", nullptr, "PAR"},
    {"tobOther", "-"},
    {"tobOther", "script", "<SCRIPT> Vložit Script (JavaScript)", "application-javascript", "JS"},
    {"tobOther", "style", "<STYLE> Vložit kaskádový styl", "text-css", "CSS"},
    {"tobOther", "-"},
    {"tobOther", "embed", "<EMBED> Aplikace (pouze I.E. a N.N.)", nullptr, "EMB"},
    {"tobOther", "map", "<MAP> Obazová mapa", nullptr, "MAP"},
    {"tobOther", "area", "<AREA> Citlivá oblast mapy", nullptr, "AREA"},

    {"tobAtribut", "left", "ALIGN=\"left\" (vlevo)", "format-justify-left", "L"},
    {"tobAtribut", "center", "ALIGN=\"center\" (nastřed)", "format-justify-center", "C"},
    {"tobAtribut", "right", "ALIGN=\"right\" (vpravo)", "format-justify-right", "R"},
    {"tobAtribut", "justify", "ALIGN=\"justify\" (oboustranně)", "format-justify-fill", "J"},
    {"tobAtribut", "-"},
    {"tobAtribut", "top", "VALIGN=\"top\" (nahoru)", "align-vertical-top", "VT"},
    {"tobAtribut", "middle", "VALIGN=\"middle\" (nastřed)", "align-vertical-center", "VM"},
    {"tobAtribut", "bottom", "VALIGN=\"bottom\" (dole)", "align-vertical-bottom", "VB"},
    {"tobAtribut", "-"},
    {"tobAtribut", "color", "COLOR=\"\" (barva popředí)", "format-text-color", "CLR"},
    {"tobAtribut", "bgcolor", "BGCOLOR=\"\" (barva pozadí)", "format-fill-color", "BG"},
    {"tobAtribut", "width", "WIDTH=\"\" (šířka)", nullptr, "W="},
    {"tobAtribut", "height", "HEIGHT=\"\" (výška)", nullptr, "H="},
    {"tobAtribut", "border", "BORDER=\"0\" (ohraničení)", "format-border-set-external", "BRD"},
    {"tobAtribut", "-"},
    {"tobAtribut", "class", "CLASS=\"\" (třída CSS)", nullptr, ".cls"},
    {"tobAtribut", "style", "STYLE=\"\" (přímý styl CSS)", nullptr, "{;}"},
    {"tobAtribut", "id", "ID=\"\" (identifikátor)", nullptr, "ID"},
    {"tobAtribut", "name", "NAME=\"\" (jméno prvku)", nullptr, "NAME"},
    {"tobAtribut", "alt", "ALT=\"\" (popisek)", nullptr, "ALT"},
    {"tobAtribut", "title", "TITLE=\"\" (popisek)", nullptr, "TTL"},
    {"tobAtribut", "-"},
    {"tobAtribut", "lt", "&lt;", nullptr, "&lt;"},
    {"tobAtribut", "gt", "&gt;", nullptr, "&gt;"},
    {"tobAtribut", "ltgt", "&lt; &gt;", nullptr, "<>"},
    {"tobAtribut", "nbsp", "&nbsp;", nullptr, "nbsp"},
    {"tobAtribut", "amp", "&amp;", nullptr, "&"},
    {"tobAtribut", "copy", "&copy;", nullptr, "©"},
    {"tobAtribut", "reg", "&reg;", nullptr, "®"},
    {"tobAtribut", "quot", "&quot;", nullptr, "\""},
    {"tobAtribut", "-"},
    {"tobAtribut", "repsymbol", "Nahrazení symbolu", nullptr, "č→&"},
};

// The drop-down of "h": its entries run H1 to H6.
const Button kHeadings[] = {
    {"tobText", "h1", "<H1> Největší", nullptr, "H1"}, {"tobText", "h2", "<H2>", nullptr, "H2"},
    {"tobText", "h3", "<H3>", nullptr, "H3"},          {"tobText", "h4", "<H4>", nullptr, "H4"},
    {"tobText", "h5", "<H5>", nullptr, "H5"},          {"tobText", "h6", "<H6> Nejmenší", nullptr, "H6"},
};

// The tag toolbars that fill looks for, in this order; tobAtribut is handled separately because
// its buttons insert attribute text rather than catalogue tags.
const QString kTagToolbars[] = {QStringLiteral("tobHTML"), QStringLiteral("tobText"), QStringLiteral("tobList"),
                                QStringLiteral("tobTable"), QStringLiteral("tobForm"), QStringLiteral("tobFrame"),
                                QStringLiteral("tobOther")};
const QString kAttributes = QStringLiteral("tobAtribut");
// The menu name under which the heading rows are declared, so buildMenu can gather them for the
// drop-down of "h".
const QString kHeadingMenu = QStringLiteral("tobText/hMenu");

// The id every row is declared, bound and looked up under: "toolbar/key".
QString idOf(const Button &b) { return QString::fromLatin1(b.toolbar) + QLatin1Char('/') + QString::fromLatin1(b.key); }

// The key of the web editor that runs the same thing, for the tooltip.
QKeySequence keyOf(const Button &b)
{
    // Attribute buttons are not listed in the catalogue by toolbar. They are matched to a Snippet
    // command with a key whose only step equals the button's attribute text. The loop does not
    // stop, so the last match wins. Keys with no attribute text, such as "ltgt" and "repsymbol",
    // never match and get no key.
    const QString toolbar = QString::fromLatin1(b.toolbar), key = QString::fromLatin1(b.key);
    const Tags::TagCommand *c = nullptr;
    if (toolbar == kAttributes) {
        const QString text = WebToolbars::attributeText(key);
        for (const Tags::TagCommand &t : Tags::catalogue())
            if (!t.keys.isEmpty() && t.kind == Tags::Kind::Snippet && !text.isEmpty() && t.steps == QStringList{text})
                c = &t;
    } else {
        c = Tags::forToolbar(toolbar, key);
    }
    // Only the command's first key is shown.
    return c && !c->keys.isEmpty() ? QKeySequence(c->keys.first()) : QKeySequence();
}

Command rowOf(const Button &b, const QString &menu)
{
    Command c;
    c.menu = menu;
    c.key = idOf(b);
    QString tip = QString::fromUtf8(b.tooltip);
    // The caption doubles every "&" so a menu does not read it as a mnemonic: "&lt;" becomes
    // "&&lt;". The tooltip keeps the single "&".
    c.caption = QString(tip).replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (const QKeySequence k = keyOf(b); !k.isEmpty())
        tip += QStringLiteral(" (") + k.toString(QKeySequence::NativeText) + QLatin1Char(')');
    c.tooltip = tip;
    c.icon = b.icon ? QString::fromLatin1(b.icon) : QString();
    return c;
}

} // namespace

const QList<Command> &WebToolbars::commandTable()
{
    // Built once, on the first call, as a function-local static. The returned reference stays
    // valid for the whole run, which lets the constructor pass its address to
    // Commands::registerTable. Separators get no row, and the heading rows follow the buttons
    // under kHeadingMenu.
    static const QList<Command> t = [] {
        QList<Command> rows;
        for (const Button &b : kButtons)
            if (qstrcmp(b.key, "-") != 0)
                rows << rowOf(b, QString());
        for (const Button &b : kHeadings)
            rows << rowOf(b, kHeadingMenu);
        return rows;
    }();
    return t;
}

// Ids in table order, with "-" kept for each separator. A name that matches no row gives an empty
// list.
QStringList WebToolbars::buttonsOf(const QString &toolbar)
{
    QStringList ids;
    for (const Button &b : kButtons)
        if (QLatin1String(b.toolbar) == toolbar)
            ids << (qstrcmp(b.key, "-") == 0 ? QStringLiteral("-") : idOf(b));
    return ids;
}

// The leading space lets an attribute be typed straight after a tag name. A key without an entry,
// such as "ltgt" or "repsymbol", gives an empty string, which runAttribute then inserts nothing
// for.
QString WebToolbars::attributeText(const QString &key)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("left"), QStringLiteral(R"( ALIGN="left")")},
        {QStringLiteral("center"), QStringLiteral(R"( ALIGN="center")")},
        {QStringLiteral("right"), QStringLiteral(R"( ALIGN="right")")},
        {QStringLiteral("justify"), QStringLiteral(R"( ALIGN="justify")")},
        {QStringLiteral("top"), QStringLiteral(R"( VALIGN="top")")},
        {QStringLiteral("middle"), QStringLiteral(R"( VALIGN="middle")")},
        {QStringLiteral("bottom"), QStringLiteral(R"( VALIGN="bottom")")},
        {QStringLiteral("color"), QStringLiteral(R"( COLOR="")")},
        {QStringLiteral("bgcolor"), QStringLiteral(R"( BGCOLOR="")")},
        {QStringLiteral("width"), QStringLiteral(R"( WIDTH="")")},
        {QStringLiteral("height"), QStringLiteral(R"( HEIGHT="")")},
        {QStringLiteral("border"), QStringLiteral(R"( BORDER="0")")},
        {QStringLiteral("class"), QStringLiteral(R"( CLASS="")")},
        {QStringLiteral("style"), QStringLiteral(R"( STYLE="")")},
        {QStringLiteral("id"), QStringLiteral(R"( ID="")")},
        {QStringLiteral("name"), QStringLiteral(R"( NAME="")")},
        {QStringLiteral("alt"), QStringLiteral(R"( ALT="")")},
        {QStringLiteral("title"), QStringLiteral(R"( TITLE="")")},
        {QStringLiteral("lt"), QStringLiteral("&lt;")},
        {QStringLiteral("gt"), QStringLiteral("&gt;")},
        {QStringLiteral("nbsp"), QStringLiteral("&nbsp;")},
        {QStringLiteral("amp"), QStringLiteral("&amp;")},
        {QStringLiteral("copy"), QStringLiteral("&copy;")},
        {QStringLiteral("reg"), QStringLiteral("&reg;")},
        {QStringLiteral("quot"), QStringLiteral("&quot;")},
    };
    return texts.value(key);
}

WebToolbars::WebToolbars(DocumentHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("webToolbarCommands"));
    // The table is registered and declared before any picture is set or any action bound, because
    // both look actions up by id through m_commands.
    Commands::registerTable(&commandTable());
    m_commands.declare(commandTable(), this);
    // Rows without a theme picture, or whose theme lacks it, get their drawn label.
    auto picture = [this](const Button &b) {
        QAction *a = m_commands.action(idOf(b));
        // A row whose action is missing is skipped. Only an empty icon is replaced, so a theme
        // picture that resolved is kept.
        if (a && a->icon().isNull())
            a->setIcon(textIcon(QString::fromUtf8(b.label)));
    };
    for (const Button &b : kButtons)
        if (qstrcmp(b.key, "-") != 0)
            picture(b);
    for (const Button &b : kHeadings)
        picture(b);
    bindAll();
}

void WebToolbars::bindAll()
{
    // Attribute rows run runAttribute with their key. Every other row runs runTagButton with its
    // own toolbar. Key and toolbar are captured by value, so the lambdas do not depend on the
    // loop's strings.
    for (const Button &b : kButtons) {
        if (qstrcmp(b.key, "-") == 0)
            continue;
        const QString toolbar = QString::fromLatin1(b.toolbar), key = QString::fromLatin1(b.key);
        if (toolbar == kAttributes)
            m_commands.bind(idOf(b), [this, key] { runAttribute(key); });
        else
            m_commands.bind(idOf(b), [this, toolbar, key] { runTagButton(toolbar, key); });
    }
    for (const Button &b : kHeadings) {
        const QString key = QString::fromLatin1(b.key);
        // Heading rows are declared under the menu name, but they look up their catalogue command
        // as tobText buttons with keys "h1" to "h6".
        m_commands.bind(idOf(b), [this, key] { runTagButton(QStringLiteral("tobText"), key); });
    }
}

// Either argument may be null, and a tag toolbar that strip does not contain is skipped without
// notice.
void WebToolbars::fill(QWidget *strip, QToolBar *attributes)
{
    auto setUp = [](QToolBar *bar, const QSize &icons) {
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(icons);
        bar->setMovable(false);
    };
    for (const QString &name : kTagToolbars) {
        auto *bar = strip ? strip->findChild<QToolBar *>(name) : nullptr;
        if (!bar)
            continue;
        setUp(bar, kTagIconSize);
        m_commands.fillToolBar(bar, buttonsOf(name));
    }
    // Runs after the tag toolbars are filled, because widgetForAction finds the "h" button only
    // once it is on the bar.
    if (auto *text = strip ? strip->findChild<QToolBar *>(QStringLiteral("tobText")) : nullptr) {
        // "h": the button itself is H1, its arrow opens H1 to H6.
        if (auto *h = qobject_cast<QToolButton *>(text->widgetForAction(m_commands.action(QStringLiteral("tobText/h"))))) {
            QMenu *menu = m_commands.buildMenu(MenuLayout{kHeadingMenu, QString()}, h);
            h->setMenu(menu);
            // In MenuButtonPopup mode a click on the button runs "h" itself, and only the arrow
            // opens the H1 to H6 menu.
            h->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    if (attributes) {
        setUp(attributes, kAttributeIconSize);
        m_commands.fillToolBar(attributes, buttonsOf(kAttributes));
    }
}

void WebToolbars::runTagButton(const QString &toolbar, const QString &key)
{
    const Tags::TagCommand *cmd = Tags::forToolbar(toolbar, key);
    DocWindow *w = m_host.activeDocument();
    // Without a catalogue command for the button, or without an active document, nothing happens.
    if (!cmd || !w)
        return;
    WebCommands::runTag(m_host, *cmd, w->rtbText);
    // The active editor has the focus afterwards, whichever command ran.
    if (DocWindow *now = m_host.activeDocument())
        now->rtbText->SetFocus();
}

void WebToolbars::runAttribute(const QString &key)
{
    DocWindow *w = m_host.activeDocument();
    if (!w)
        return;
    RichTextBox *box = w->rtbText;
    Settings &st = m_host.settings();

    if (key == QLatin1String("repsymbol")) {
        // Only web documents take the replacement; for others a status note is shown and the text
        // is left alone.
        if (!w->isWeb()) {
            // Replacing the whole text of a text document would drop its formatting.
            m_host.showStatusNote(QStringLiteral("Nahrazení symbolů je určeno jen pro webové dokumenty."));
            return;
        }
        QList<SymbolReplace::Pair> pairs;
        QString error;
        // If the pair file cannot be loaded, the loader's error text is shown under a fixed first
        // line and the document is not touched.
        if (!SymbolReplace::load(Paths::readPath(QStringLiteral("\\data\\convert_symbols.txt")), &pairs, &error)) {
            Dialogs::message(m_host.dialogParent(), QStringLiteral("Symboly nelze nahradit, text zůstal beze změny.\n") + error,
                             QMessageBox::Ok, QMessageBox::Warning);
            return;
        }
        // A long document shows how far the replacement got, in steps of ten per cent.
        std::function<void(int)> progress;
        // Starting at -10 makes the first report, 0, differ from it, so "0 %" is shown. After that
        // a new line appears only when the tens digit changes: 5 is skipped, and 12 shows "10 %".
        // The progress callback captures shown by reference, which holds because it is used only
        // within this call.
        int shown = -10;
        // Progress is reported only when TextLen is above 262144.
        if (box->TextLen() > 256 * 1024)
            progress = [this, &shown](int percent) {
                if (percent / 10 == shown / 10)
                    return;
                shown = percent;
                m_host.showProgress(QStringLiteral("Nahrazení symbolů: %1 %").arg(percent / 10 * 10));
            };
        const bool changed = SymbolReplace::applyTo(w, pairs, progress);
        // An empty text clears the progress display once the replacement is done.
        if (progress)
            m_host.showProgress(QString());
        if (!changed)
            m_host.showStatusNote(QStringLiteral("V dokumentu není žádný symbol k nahrazení."));
        return;
    }
    if (key == QLatin1String("ltgt")) {
        // The selection is kept in SavedSelection and then wrapped. An empty selection inserts
        // "&lt;&gt;".
        st.SavedSelection = box->SelText();
        box->setSelText(QStringLiteral("&lt;") + st.SavedSelection + QStringLiteral("&gt;"));
        return;
    }
    if (key == QLatin1String("class") || key == QLatin1String("style")) {
        // The selection is saved before any branch, so the style builder can read it. Without
        // WebProMode, or without a registered builder, the code falls through and inserts the
        // plain attribute text.
        st.SavedSelection = box->SelText();
        // With WebProMode the style builder opens instead, its buttons set for an attribute.
        if (st.WebProMode && Tags::hasDialog(QStringLiteral("styleBuilder"))) {
            Tags::TagCommand opening;
            // The command id is formed like a button id, "tobAtribut/class" or "tobAtribut/style",
            // so the dialog receives which attribute opened it.
            opening.id = kAttributes + QLatin1Char('/') + key;
            opening.dialog = QStringLiteral("styleBuilder");
            Tags::openRegisteredDialog(opening.dialog, opening);
            return;
        }
    }
    const QString text = attributeText(key);
    // A key with no attribute text inserts nothing.
    if (!text.isEmpty())
        box->setSelText(text);
}

// ---- symbol replacement ------------------------------------------------------------

namespace SymbolReplace {

using detail::follow;
using detail::occurrences;
using detail::replaced;

// Applies the pairs in order, each to the text as earlier pairs left it, so a later pair can match
// what an earlier one inserted. The function returns true when at least one pair matched. A null
// window returns false.
bool applyTo(DocWindow *w, const QList<Pair> &pairs, const std::function<void(int)> &progress)
{
    if (!w)
        return false;
    RichTextBox *box = w->rtbText;
    QTextDocument *doc = box->document();
    const QTextCursor before = box->textCursor();
    // The selection is kept as raw-text offsets and moved past each pair's edits, so it is set
    // again around the same text afterwards.
    int anchor = before.anchor(), position = before.position();
    // The document's own text: positions are the editor's, paragraph breaks one character.
    QString text = doc->toRawText();
    bool changed = false;
    box->setWaitCursor(true);
    // The wait cursor and the change group span every pair, so the whole replacement is undone in
    // one step.
    w->beginChangeGroup();
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const Pair &p = pairs.at(i);
        if (progress)
            progress(int(i * 100 / pairs.size()));
        // A line break cannot be part of a record; anything else is found as written.
        if (p.find.isEmpty())
            continue;
        const QList<int> hits = occurrences(text, p.find);
        if (hits.isEmpty())
            continue;
        QList<int> starts;
        starts.reserve(hits.size());
        for (int at : hits)
            starts << box->fromQtPos(at);
        // One edit per pair, each occurrence a run of its own: the colouring around
        // the replaced characters stays, and the group is one undo step.
        w->replaceAll(starts, p.find, p.replacement);
        const int len = int(p.find.size()), rep = int(p.replacement.size());
        // Anchor and caret are moved with the same hits and lengths that are applied to the text.
        anchor = follow(anchor, hits, len, rep);
        position = follow(position, hits, len, rep);
        text = replaced(text, hits, len, p.replacement);
        changed = true;
    }
    w->endChangeGroup();
    if (changed) {
        QTextCursor c(doc);
        // characterCount includes the final paragraph separator, so last is the highest position a
        // cursor may take. The clamp keeps a moved position inside the shorter or longer document.
        const int last = doc->characterCount() - 1;
        c.setPosition(std::clamp(anchor, 0, last));
        c.setPosition(std::clamp(position, 0, last), QTextCursor::KeepAnchor);
        box->setTextCursor(c);
    }
    // The wait cursor is cleared whether or not anything changed.
    box->setWaitCursor(false);
    return changed;
}

} // namespace SymbolReplace
