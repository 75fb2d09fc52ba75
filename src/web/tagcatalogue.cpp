/*
 * Builds once, on first use, the list of tag commands behind the web editor's submenus, toolbar
 * buttons and keys, and runs one such command against a TagEditor. Builder appends each command
 * under the submenu id current at that point, so the list is in menu order, and find, forToolbar
 * and forKey return the first match. A command's steps go into the editor one after another
 * through replaceSelection, with the private-use marker character in a step replaced by the saved
 * selection. Dialog openers registered by name live in a separate static table.
 */
#include "tagcatalogue.h"

#include "platform/appinfo.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeySequence>
#include <QLocale>
#include <QVersionNumber>

namespace Tags {

namespace {

// CRLF breaks are built into every multi-line snippet, and HeadLines also puts one between its
// lines and "</HEAD>".
const QString NL = QStringLiteral("\r\n");
// A private-use character marks where the saved selection goes in a step; SEL() hands it out, and
// expand swaps each occurrence for the selection text.
constexpr char16_t kSel = 0xE000;

// Ctrl+Shift with a key, the modifiers of most shortcuts here. forKey compares whole combinations,
// so Ctrl+B and Ctrl+Shift+B are different keys.
QKeyCombination cs(Qt::Key k) { return QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, k); }
QKeyCombination ctrl(Qt::Key k) { return QKeyCombination(Qt::ControlModifier, k); }

// Collects the commands in build order, each tagged with the submenu id held in `menu` when it is
// added. A returned reference points into `list` and may move when the next command is appended.
// Every caller here finishes with it before adding again.
struct Builder {
    QList<TagCommand> list;
    QString menu;

    // Only id, caption, menu and kind are set; steps, keys, dialog and the flags are left to the
    // caller.
    TagCommand &add(const QString &id, const QString &caption, Kind kind)
    {
        TagCommand c;
        c.id = id;
        c.caption = caption;
        c.menu = menu;
        c.kind = kind;
        list << c;
        return list.last();
    }
    // A snippet in one step; SEL inside marks the saved selection.
    TagCommand &snippet(const QString &id, const QString &caption, const QString &text)
    {
        TagCommand &c = add(id, caption, Kind::Snippet);
        c.steps = {text};
        c.copiesSelection = text.contains(QChar(kSel));
        return c;
    }
    TagCommand &steps(const QString &id, const QString &caption, const QStringList &steps)
    {
        TagCommand &c = add(id, caption, Kind::Snippet);
        c.steps = steps;
        // The steps are joined only to look for the marker, so a marker in any one step makes the
        // command copy the selection.
        c.copiesSelection = steps.join(QString()).contains(QChar(kSel));
        return c;
    }
    TagCommand &wrap(const QString &id, const QString &caption, const QString &tag)
    {
        // A wrap always copies the selection, because WrapSelectionInTag stores the text it wraps
        // in *savedSelection.
        TagCommand &c = add(id, caption, Kind::Wrap);
        c.arg = tag;
        c.copiesSelection = true;
        return c;
    }
};

// Appends the toolbar keys, written as "toolbar/button"; forToolbar looks them up by that joined
// string.
TagCommand &tb(TagCommand &c, std::initializer_list<const char *> keys)
{
    for (const char *k : keys)
        c.toolbarKeys << QString::fromLatin1(k);
    return c;
}

QList<TagCommand> buildCatalogue()
{
    // S is spliced into snippet texts wherever the saved selection is to reappear.
    const QString S(QChar{kSel});
    Builder b;

    // ---- top of the menu ----
    {
        TagCommand &c = b.add(QStringLiteral("mHsymboly"), QStringLiteral("HTML &symboly..."), Kind::Symbols);
        c.dialog = QStringLiteral("frmSymbols");
        tb(c, {"tobHTML/symbols"});
    }
    // A colour command has no steps; run asks ctx.pickColor for the value and inserts it as
    // "#RRGGBB".
    tb(b.add(QStringLiteral("mHcolor"), QStringLiteral("HTML &barvy..."), Kind::Color), {"tobHTML/color"});
    {
        TagCommand &c = b.snippet(QStringLiteral("mHimg"), QStringLiteral("<IMG> Vložit obrázek"), QStringLiteral(R"(<IMG ALT="" SRC="">)"));
        c.dialog = QStringLiteral("frmHimg");
        // Of several keys, menuText shows only the first; forKey accepts any of them.
        c.keys = {cs(Qt::Key_9), cs(Qt::Key_G), cs(Qt::Key_ParenLeft)};
        tb(c, {"tobHTML/img"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHhr"), QStringLiteral("<HR> Vodorovná čára"), QStringLiteral("<HR>"));
        c.dialog = QStringLiteral("frmHhr");
        tb(c, {"tobHTML/hr"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHspan"), QStringLiteral("<SPAN> Univerzální tag"),
                                  QStringLiteral(R"(<SPAN CLASS="">)") + S + QStringLiteral("</SPAN>"));
        c.dialog = QStringLiteral("frmHspan");
        c.keys = {cs(Qt::Key_W)};
        tb(c, {"tobHTML/span"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHcomment"), QStringLiteral("<!-- komentář -->"),
                                  QStringLiteral("<!-- ") + S + QStringLiteral(" -->"));
        c.keys = {cs(Qt::Key_J)};
        tb(c, {"tobHTML/comment"});
    }

    // ---- HTML: document structure ----
    b.menu = QStringLiteral("mHsubHTML");
    {
        TagCommand &c = b.add(QStringLiteral("mHHhtml"), QStringLiteral("<HTML> Vymezení stránky"), Kind::Skeleton);
        c.dialog = QStringLiteral("frmHhtml");
        // A skeleton has no steps of its own; run builds them from skeletonSteps, whose marker
        // sits inside BODY, so the selection is copied.
        c.copiesSelection = true;
        tb(c, {"tobHTML/html"});
    }
    {
        TagCommand &c = b.add(QStringLiteral("mHHbase"), QStringLiteral("<BASE> Základní adresa"), Kind::HeadLines);
        // HeadLines commands keep their whole text in the first step, which is the only one run
        // reads.
        c.steps = {QStringLiteral(R"(   <BASE HREF="" TARGET="">)")};
        c.dialog = QStringLiteral("frmHbase");
        tb(c, {"tobHTML/base"});
    }
    {
        TagCommand &c = b.add(QStringLiteral("mHHlink"), QStringLiteral("<LINK> Spojení se souborem"), Kind::HeadLines);
        c.steps = {QStringLiteral(R"(   <LINK HREF="" REL="stylesheet" TYPE="text/css">)")};
        c.dialog = QStringLiteral("frmHlink");
        tb(c, {"tobHTML/link"});
    }
    {
        TagCommand &c = b.add(QStringLiteral("mHHmeta"), QStringLiteral("<META> Meta informace"), Kind::HeadLines);
        // The Content-Type line must keep the exact text "charset=windows-1250", since run swaps
        // that text for ctx.charset when one is given.
        c.steps = {QStringLiteral(R"(   <META HTTP-EQUIV="Content-Language" CONTENT="cs">)") + NL
                   + QStringLiteral(R"(   <META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1250">)") + NL
                   + QStringLiteral(R"(   <META NAME="Author" CONTENT="">)") + NL
                   + QStringLiteral(R"(   <META NAME="Description" CONTENT="">)") + NL
                   + QStringLiteral(R"(   <META NAME="Keywords" CONTENT="">)")};
        c.dialog = QStringLiteral("frmHmeta");
        c.keys = {cs(Qt::Key_M)};
        tb(c, {"tobHTML/meta"});
    }
    {
        TagCommand &c = b.add(QStringLiteral("mHHbody"), QStringLiteral("<BODY> Tělo stránky"), Kind::Body);
        c.dialog = QStringLiteral("frmHbody");
        c.copiesSelection = true;
        tb(c, {"tobHTML/body"});
    }

    // ---- Text ----
    b.menu = QStringLiteral("mHsubText");
    {
        TagCommand &c = b.snippet(QStringLiteral("mHTbr"), QStringLiteral("<BR> Konec řádku"), QStringLiteral("<BR>"));
        // With ownEditor set, run does not call ed.focus() after inserting.
        c.ownEditor = true;
        // Return and Enter are both listed, so the main key and the keypad key insert the same
        // break.
        c.keys = {cs(Qt::Key_Return), cs(Qt::Key_Enter)};
        tb(c, {"tobText/br"});
    }
    // One row per wrap command: toolbar is null for commands without a button, or holds several
    // comma-separated button keys.
    struct W {
        const char *id, *caption, *tag, *toolbar;
        std::initializer_list<QKeyCombination> keys;
    };
    auto wraps = [&](std::initializer_list<W> rows) {
        for (const W &w : rows) {
            TagCommand &c = b.wrap(QString::fromLatin1(w.id), QString::fromUtf8(w.caption), QString::fromLatin1(w.tag));
            // The keys are copied from the row, and an empty list leaves the command reachable
            // only from its menu or toolbar.
            c.keys = QList<QKeyCombination>(w.keys);
            if (w.toolbar)
                c.toolbarKeys = QString::fromLatin1(w.toolbar).split(QLatin1Char(','));
        }
    };
    // Every wrap copies the selection and encloses it in the tag given in the row.
    wraps({{"mHTp", "<P> Odstavec", "P", "tobText/p", {cs(Qt::Key_P)}},
           {"mHTdiv", "<DIV> Rozdělení stránky", "DIV", "tobText/div", {cs(Qt::Key_D)}},
           {"mHTblockquote", "<BLOCKQUOTE> Odsazená citace", "BLOCKQUOTE", "tobText/blockquote", {cs(Qt::Key_Q)}},
           {"mHTb", "<B> Tučné písmo", "B", "tobText/b", {ctrl(Qt::Key_B), cs(Qt::Key_B)}},
           {"mHTi", "<I> Nakloněné písmo", "I", "tobText/i", {ctrl(Qt::Key_I), cs(Qt::Key_I)}},
           {"mHTu", "<U> Podtržené písmo", "U", "tobText/u", {ctrl(Qt::Key_U), cs(Qt::Key_U)}},
           {"mHTstrike", "<STRIKE> Přeškrtnuté písmo", "STRIKE", "tobText/strike", {cs(Qt::Key_K)}}});
    {
        TagCommand &c = b.add(QStringLiteral("mHTfont"), QStringLiteral("<FONT> Písmo"), Kind::Font);
        c.copiesSelection = true;
        // Ctrl+D is the font dialog, while Ctrl+Shift+D is DIV, so the two never collide in
        // forKey.
        c.keys = {ctrl(Qt::Key_D)};
        tb(c, {"tobText/font"});
    }
    // Both the "h" and "h1" buttons of the text toolbar lead to H1.
    wraps({{"mHTh1", "<H1> Největší", "H1", "tobText/h,tobText/h1", {cs(Qt::Key_H)}},
           {"mHTh2", "<H2>", "H2", "tobText/h2", {}},
           {"mHTh3", "<H3>", "H3", "tobText/h3", {}},
           {"mHTh4", "<H4>", "H4", "tobText/h4", {}},
           {"mHTh5", "<H5>", "H5", "tobText/h5", {}},
           {"mHTh6", "<H6> Nejmenší", "H6", "tobText/h6", {}},
           {"mHTbig", "<BIG> O bod větší", "BIG", "tobText/big", {}},
           {"mHTsmall", "<SMALL> O bod menší", "SMALL", "tobText/small", {cs(Qt::Key_S)}},
           {"mHTsub", "<SUB> Písmo dolní index", "SUB", "tobText/sub", {}},
           {"mHTsup", "<SUP> Písmo horní index", "SUP", "tobText/sup", {}},
           {"mHTpre", "<PRE> Přednadstavený formát", "PRE", "tobText/pre", {}}});
    {
        TagCommand &c = b.snippet(QStringLiteral("mHTacronym"), QStringLiteral("<ACRONYM> Titulek"),
                                  QStringLiteral(R"(<ACRONYM TITLE="">)") + S + QStringLiteral("</ACRONYM>"));
        c.ownEditor = true;
        tb(c, {"tobText/acronym"});
    }
    wraps({{"mHTaddress", "<ADDRESS> Indexování adresy", "ADDRESS", "tobText/address", {}},
           {"mHTcite", "<CITE> Citace", "CITE", nullptr, {}},
           {"mHTcode", "<CODE> Ukázka kódu", "CODE", nullptr, {cs(Qt::Key_C)}},
           {"mHTvar", "<VAR> Proměnná", "VAR", nullptr, {cs(Qt::Key_V)}},
           {"mHTtt", "<TT> Psací stroj", "TT", "tobText/tt", {}},
           {"mHTins", "<INS> Vložené data", "INS", nullptr, {}},
           {"mHTdel", "<DEL> Odstraněná data", "DEL", nullptr, {}}});
    {
        // A command with only a key: the caption is empty, and it is still added under the Text
        // submenu id current at this point.
        TagCommand &c = b.wrap(QStringLiteral("keyNobr"), QString(), QStringLiteral("NOBR"));
        c.keys = {cs(Qt::Key_N)};
    }

    // ---- Odkazy ----
    b.menu = QStringLiteral("mHsubOdkazy");
    {
        TagCommand &c = b.snippet(QStringLiteral("mHAa"), QStringLiteral("<A> Hypertextový odkaz"),
                                  QStringLiteral(R"(<A HREF="" TITLE="">)") + S + QStringLiteral("</A>"));
        c.dialog = QStringLiteral("frmHa");
        c.keys = {cs(Qt::Key_A)};
        tb(c, {"tobHTML/a"});
    }
    {
        // The anchor opens the same dialog name as the link command above it.
        TagCommand &c = b.snippet(QStringLiteral("mHAanchor"), QStringLiteral("<A NAME=> Cíl odkazu - kotva"),
                                  QStringLiteral(R"(<A NAME="">)") + S + QStringLiteral("</A>"));
        c.dialog = QStringLiteral("frmHa");
        tb(c, {"tobHTML/anchor"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHAMmap"), QStringLiteral("<MAP> Mapa"),
                                  QStringLiteral(R"(<MAP NAME="">)") + NL + QStringLiteral(R"(   <AREA ALT="" COORDS="" HREF="" SHAPE="rect">)")
                                      + NL + S + QStringLiteral("</MAP>"));
        c.dialog = QStringLiteral("frmHmap");
        tb(c, {"tobOther/map"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHAMarea"), QStringLiteral("<AREA> Oblast mapy"),
                                  QStringLiteral(R"(   <AREA ALT="" COORDS="" HREF="" SHAPE="rect">)"));
        c.dialog = QStringLiteral("frmHarea");
        tb(c, {"tobOther/area"});
    }

    // ---- Seznam/odrážka ----
    b.menu = QStringLiteral("mHsubSeznam");
    // The DT pair is left empty and the marker sits inside DD.
    tb(b.snippet(QStringLiteral("mHLDdl"), QStringLiteral("<DL> Seznam"),
                 QStringLiteral("<DL>") + NL + QStringLiteral("<DT></DT>") + NL + QStringLiteral("   <DD>") + S + QStringLiteral("</DD>") + NL
                     + QStringLiteral("</DL>")),
       {"tobList/dl"});
    wraps({{"mHLDdt", "<DT> Pojem", "DT", "tobList/dt", {}}, {"mHLDdd", "<DD> Vysvětlení pojmu", "DD", nullptr, {}}});
    {
        TagCommand &c = b.snippet(QStringLiteral("mHLUul"), QStringLiteral("<UL> Seznam"),
                                  QStringLiteral("<UL>") + NL + QStringLiteral("   <LI>") + S + QStringLiteral("</LI>") + NL + QStringLiteral("</UL>"));
        c.dialog = QStringLiteral("frmBullets");
        tb(c, {"tobList/ul"});
    }
    // Ctrl+Shift+L belongs to this LI; the LI under the numbered list below has the same tag and
    // caption but no key.
    wraps({{"mHLUli", "<LI> Odrážka", "LI", nullptr, {cs(Qt::Key_L)}}});
    {
        TagCommand &c = b.snippet(QStringLiteral("mHLOol"), QStringLiteral("<OL> Seznam"),
                                  QStringLiteral("<OL>") + NL + QStringLiteral("   <LI>") + S + QStringLiteral("</LI>") + NL + QStringLiteral("</OL>"));
        c.dialog = QStringLiteral("frmBullets");
        tb(c, {"tobList/ol"});
    }
    wraps({{"mHLOli", "<LI> Odrážka", "LI", nullptr, {}}});
    // The toolbar's "dd" and "li" indent by three spaces and wrap nothing.
    for (const char *t : {"DD", "LI"}) {
        const QString tag = QString::fromLatin1(t);
        // The id and the toolbar key are the same string. Clearing the menu keeps these two out of
        // the Seznam submenu; the DD and LI wraps above keep their menu entries.
        TagCommand &c = b.add(QStringLiteral("tobList/") + tag.toLower(), QString(), Kind::IndentWrap);
        c.menu.clear();
        c.arg = tag;
        c.toolbarKeys << QStringLiteral("tobList/") + tag.toLower();
    }

    // ---- Tabulka ----
    b.menu = QStringLiteral("mHsubTabulka");
    {
        TagCommand &c = b.snippet(QStringLiteral("mHTtable"), QStringLiteral("<TABLE> Tabulka"),
                                  QStringLiteral("<TABLE>") + NL + QStringLiteral("<TR>") + NL + QStringLiteral("   <TD>") + S
                                      + QStringLiteral("</TD>") + NL + QStringLiteral("</TR>") + NL + QStringLiteral("</TABLE>"));
        c.dialog = QStringLiteral("frmHtable");
        // Both the table toolbar and the HTML toolbar have a table button that leads here.
        tb(c, {"tobTable/table", "tobHTML/table"});
    }
    wraps({{"mHTcaption", "<CAPTION> Nadpis", "CAPTION", "tobTable/caption", {}}});
    {
        TagCommand &c = b.snippet(QStringLiteral("mHTtr"), QStringLiteral("<TR> Řádek"),
                                  QStringLiteral("<TR>") + NL + QStringLiteral("   <TD>") + S + QStringLiteral("</TD>") + NL + QStringLiteral("</TR>"));
        c.keys = {cs(Qt::Key_R)};
        tb(c, {"tobTable/tr"});
    }
    wraps({{"mHTthead", "<THEAD> Hlavička tabulky", "THEAD", "tobTable/thead", {}},
           {"mHTtbody", "<TBODY> Tělo tabulky", "TBODY", "tobTable/tbody", {}},
           {"mHTtfoot", "<TFOOT> Pata tabulky", "TFOOT", "tobTable/tfoot", {}},
           {"mHTtd", "<TD> Buňka", "TD", "tobTable/td", {cs(Qt::Key_T)}},
           {"mHTth", "<TH> Hlavičková buňka", "TH", "tobTable/th", {}}});
    tb(b.snippet(QStringLiteral("mHTcolgroup"), QStringLiteral("<COLGROUP> Skupina sloupců"),
                 QStringLiteral("<COLGROUP>") + NL + QStringLiteral(R"(   <COL ALIGN="" VALIGN="" WIDTH="">)") + NL + QStringLiteral("</COLGROUP>")),
       {"tobTable/colgroup"});
    tb(b.snippet(QStringLiteral("mHTcol"), QStringLiteral("<COL> Sloupec"), QStringLiteral(R"(   <COL ALIGN="" VALIGN="" WIDTH="">)")),
       {"tobTable/col"});

    // ---- Formulář ----
    b.menu = QStringLiteral("mHsubFormular");
    {
        // The form is inserted in four steps, with the marker at the start of the body so that the
        // selection lands before the two INPUT lines.
        TagCommand &c = b.steps(QStringLiteral("mHFform"), QStringLiteral("<FORM> Formulář"),
                                {QStringLiteral(R"(<FORM ACTION="" METHOD="get">)") + NL + S,
                                 QStringLiteral(R"(   <INPUT NAME="" TYPE="text">)") + NL,
                                 QStringLiteral(R"(   <INPUT TYPE="submit" VALUE=" Odeslat... ">)") + NL, QStringLiteral("</FORM>")});
        c.dialog = QStringLiteral("frmHform");
        c.keys = {cs(Qt::Key_F)};
        tb(c, {"tobForm/form"});
    }
    struct I {
        const char *type, *caption;
    };
    // Each input type becomes a command with id "mHFI" plus the type and a toolbar button of the
    // same name. All of them share one dialog. Its arg is the type, which inputAttributes turns
    // into attributes.
    for (const I &i : {I{"text", "<INPUT> Text"}, I{"password", "<INPUT> Heslo"}, I{"checkbox", "<INPUT> Zatržítko"},
                       I{"radio", "<INPUT> Přepínač"}, I{"submit", "<INPUT> Tlačítko odeslat"}, I{"reset", "<INPUT> Tlačítko vymazat"},
                       I{"button", "<INPUT> Tlačítko"}, I{"image", "<INPUT> Obrázek"}, I{"file", "<INPUT> Soubor"},
                       I{"hidden", "<INPUT> Neviditelná data"}}) {
        const QString type = QString::fromLatin1(i.type);
        TagCommand &c = b.add(QStringLiteral("mHFI") + type, QString::fromUtf8(i.caption), Kind::Input);
        c.arg = type;
        c.dialog = QStringLiteral("frmHinput");
        c.toolbarKeys << QStringLiteral("tobForm/") + type;
        // Only the text field has a key, Ctrl+Shift+X.
        if (type == QLatin1String("text"))
            c.keys = {cs(Qt::Key_X)};
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHFSselect"), QStringLiteral("<SELECT> Roletka"),
                                  QStringLiteral(R"(<SELECT ID="" NAME="">)") + NL + QStringLiteral(R"(   <OPTION VALUE="">)") + S
                                      + QStringLiteral("</OPTION>") + NL + QStringLiteral("</SELECT>"));
        c.dialog = QStringLiteral("frmHselect");
        tb(c, {"tobForm/select"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHFSoptgroup"), QStringLiteral("<OPTGROUP> Skupina položek"),
                                  QStringLiteral(R"(<OPTGROUP LABEL="">)") + NL + QStringLiteral(R"(   <OPTION LABEL="" VALUE="">)") + S
                                      + QStringLiteral("</OPTION>") + NL + QStringLiteral("</OPTGROUP>"));
        c.dialog = QStringLiteral("frmHselect");
        tb(c, {"tobForm/optgroup"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHFSoption"), QStringLiteral("<OPTION> Položka"),
                                  QStringLiteral(R"(   <OPTION VALUE="">)") + S + QStringLiteral("</OPTION>"));
        c.dialog = QStringLiteral("frmHselect");
        c.keys = {cs(Qt::Key_O)};
        tb(c, {"tobForm/option"});
    }
    // ownEditor is set straight on the returned reference, which is used before anything else is
    // appended.
    b.snippet(QStringLiteral("mHFbutton"), QStringLiteral("<BUTTON> Tlačítko"),
              QStringLiteral(R"(<BUTTON ID="" NAME="" TYPE="" VALUE="" TITLE="">)") + S + QStringLiteral("</BUTTON>"))
        .ownEditor = true;
    {
        TagCommand &c = b.snippet(QStringLiteral("mHFtextarea"), QStringLiteral("<TEXTAREA> Víceřádkové pole"),
                                  QStringLiteral(R"(<TEXTAREA COLS="40" ROWS="5" NAME="">)") + S + QStringLiteral("</TEXTAREA>"));
        c.dialog = QStringLiteral("frmHtextarea");
        tb(c, {"tobForm/textarea"});
    }
    tb(b.snippet(QStringLiteral("mHFfieldset"), QStringLiteral("<FIELDSET> Rámeček"),
                 QStringLiteral("<FIELDSET>") + NL + QStringLiteral("   <LEGEND></LEGEND>") + NL + S + QStringLiteral("</FIELDSET>")),
       {"tobForm/fieldset"});
    b.snippet(QStringLiteral("mHFlegend"), QStringLiteral("<LEGEND> Nadpis"), QStringLiteral("   <LEGEND>") + S + QStringLiteral("</LEGEND>"))
        .ownEditor = true;
    tb(b.snippet(QStringLiteral("mHFlabel"), QStringLiteral("<LABEL> Štítek"),
                 QStringLiteral(R"(<LABEL ACCESSKEY="" FOR="">)") + S + QStringLiteral("</LABEL>")),
       {"tobForm/label"});

    // ---- Rámec ----
    b.menu = QStringLiteral("mHsubRamec");
    {
        // The same FRAME line is reused as two steps of the frameset.
        const QString frame = QStringLiteral(R"(   <FRAME FRAMEBORDER="0" NAME="" SRC="">)") + NL;
        TagCommand &c = b.steps(QStringLiteral("mHFframeset"), QStringLiteral("<FRAMESET> Hlavní rám"),
                                {QStringLiteral(R"(<FRAMESET COLS="200,*" ROWS="200,*">)") + NL, frame, frame,
                                 QStringLiteral(R"(   <NOFRAMES>Your web browser support not FRAMES. You click <A HREF="">here</A>.</NOFRAMES>)") + NL,
                                 S + QStringLiteral("</FRAMESET>")});
        c.dialog = QStringLiteral("frmHframeset");
        tb(c, {"tobFrame/frameset"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHFframe"), QStringLiteral("<FRAME> Rám"), QStringLiteral(R"(   <FRAME FRAMEBORDER="0" NAME="" SRC="">)"));
        c.dialog = QStringLiteral("frmHframe");
        tb(c, {"tobFrame/frame"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHFiframe"), QStringLiteral("<IFRAME> Plovoucí rám"),
                                  QStringLiteral(R"(<IFRAME FRAMEBORDER="0" HEIGHT="" NAME="" SRC="" WIDTH=""></IFRAME>)"));
        c.dialog = QStringLiteral("frmHiframe");
        c.copiesSelection = true;   // the dialog uses it; the snippet replaces it
        tb(c, {"tobFrame/iframe"});
    }

    // ---- Ostatní ----
    b.menu = QStringLiteral("mHsubOstatni");
    {
        TagCommand &c = b.snippet(QStringLiteral("mHOapplet"), QStringLiteral("<APPLET> Spustitelný soubor (Java)"),
                                  QStringLiteral(R"(<APPLET ALT="" CODE="" CODEBASE="" HEIGHT="" NAME="" WIDTH="">)") + NL
                                      + QStringLiteral(R"(   <PARAM NAME="" VALUE="">)") + NL + S + QStringLiteral("</APPLET>"));
        c.dialog = QStringLiteral("frmHapplet");
        tb(c, {"tobOther/applet"});
    }
    {
        TagCommand &c = b.steps(QStringLiteral("mHOobject"), QStringLiteral("<OBJECT> Objekt"),
                                {QStringLiteral(R"(<OBJECT ALT="" CLASSID="" DATA="" HEIGHT="" NAME="" TYPE="" WIDTH="">)") + NL,
                                 QStringLiteral(R"(   <PARAM NAME="" VALUE="">)") + NL,
                                 QStringLiteral(R"(   <OBJECT DATA="" TYPE=""></OBJECT>)") + NL, S + QStringLiteral("</OBJECT>")});
        c.dialog = QStringLiteral("frmHobject");
        tb(c, {"tobOther/object"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHOparam"), QStringLiteral("<PARAM> Parametr"), QStringLiteral(R"(   <PARAM NAME="" VALUE="">)"));
        c.dialog = QStringLiteral("frmHparam");
        tb(c, {"tobOther/param"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHOscript"), QStringLiteral("<SCRIPT> Script"),
                                  QStringLiteral(R"(<SCRIPT LANGUAGE="javascript" SRC=".js" TYPE="text/javascript"><!-- )") + NL
                                      + QStringLiteral(" --></SCRIPT>"));
        c.dialog = QStringLiteral("frmHscript");
        c.copiesSelection = true;   // the dialog uses it; the snippet replaces it
        c.keys = {cs(Qt::Key_Z)};
        tb(c, {"tobOther/script"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHOstyle"), QStringLiteral("<STYLE> Kaskádový styl"),
                                  QStringLiteral(R"(<STYLE TYPE="text/css"><!-- )") + NL + S + QStringLiteral(" --></STYLE>"));
        c.dialog = QStringLiteral("styleBuilder");
        c.keys = {cs(Qt::Key_Y)};
        tb(c, {"tobOther/style"});
    }
    {
        TagCommand &c = b.snippet(QStringLiteral("mHOembed"), QStringLiteral("<EMBED> Aplikace"),
                                  QStringLiteral(R"(<EMBED HEIGHT="" NAME="" SRC="" WIDTH="">)") + S + QStringLiteral("</EMBED>"));
        c.dialog = QStringLiteral("frmHembed");
        c.keys = {cs(Qt::Key_E)};
        tb(c, {"tobOther/embed"});
    }

    // ---- keys of the web editor without a menu item ----
    b.menu.clear();
    struct K {
        const char *id, *text;
        std::initializer_list<QKeyCombination> keys;
    };
    for (const K &k : {K{"keyNbsp", "&nbsp;", {cs(Qt::Key_Space)}},
                       // Shift+digit gives the digit on Czech keyboards and the
                       // character itself on others: both are the same key.
                       K{"keyAt", "&#x0040;", {cs(Qt::Key_2), cs(Qt::Key_At)}},
                       K{"keyHash", "&#x0023;", {cs(Qt::Key_3), cs(Qt::Key_NumberSign)}},
                       K{"keyDollar", "&#x0024;", {cs(Qt::Key_4), cs(Qt::Key_Dollar)}},
                       K{"keyAmp", "&amp;", {cs(Qt::Key_7), cs(Qt::Key_Ampersand)}},
                       K{"keyAlignCenter", R"( ALIGN="center")", {ctrl(Qt::Key_E)}},
                       K{"keyAlignLeft", R"( ALIGN="left")", {ctrl(Qt::Key_L)}},
                       K{"keyAlignRight", R"( ALIGN="right")", {ctrl(Qt::Key_R)}}}) {
        // Each text is inserted as written; the empty caption keeps the command out of menus.
        TagCommand &c = b.snippet(QString::fromLatin1(k.id), QString(), QString::fromLatin1(k.text));
        c.keys = QList<QKeyCombination>(k.keys);
    }
    // The list is copied into the static of catalogue only once.
    return b.list;
}

// Function-local static, created on first use and shared by registerDialog, hasDialog and
// openRegisteredDialog.
QHash<QString, DialogOpener> &dialogs()
{
    static QHash<QString, DialogOpener> d;
    return d;
}

// Replaces every marker in the step, so with an empty selection the markers just disappear.
QString expand(const QString &step, const QString &sel)
{
    QString s = step;
    s.replace(QChar(kSel), sel);
    return s;
}

// Each step goes through replaceSelection in turn, so where one step lands depends on what the
// editor has selected after the step before.
void insertSteps(TagEditor &ed, const QStringList &steps, const QString &sel)
{
    for (const QString &s : steps)
        ed.replaceSelection(expand(s, sel));
}

} // namespace

// The marker character for callers outside this file that build their own steps.
QChar SEL() { return QChar(kSel); }

// Caption, a tab, then the first key in the platform's native spelling; without keys the caption
// stands alone.
QString menuText(const TagCommand &c)
{
    if (c.keys.isEmpty())
        return c.caption;
    return c.caption + QLatin1Char('\t') + QKeySequence(c.keys.first()).toString(QKeySequence::NativeText);
}

// Built on the first call and never changed afterward, so the pointers handed out by find,
// forToolbar and forKey stay valid.
const QList<TagCommand> &catalogue()
{
    static const QList<TagCommand> list = buildCatalogue();
    return list;
}

const QList<Submenu> &submenus()
{
    static const QList<Submenu> list = {
        {QStringLiteral("mHsubHTML"), QStringLiteral("HTML")},
        {QStringLiteral("mHsubText"), QStringLiteral("Text")},
        {QStringLiteral("mHsubOdkazy"), QStringLiteral("Odkazy")},
        {QStringLiteral("mHsubSeznam"), QStringLiteral("Seznam/odrážka")},
        {QStringLiteral("mHsubTabulka"), QStringLiteral("Tabulka")},
        {QStringLiteral("mHsubFormular"), QStringLiteral("Formulář")},
        {QStringLiteral("mHsubRamec"), QStringLiteral("Rámec")},
        {QStringLiteral("mHsubOstatni"), QStringLiteral("Ostatní")},
    };
    return list;
}

// An empty id returns null before the search; otherwise the first command with that id is
// returned.
const TagCommand *find(const QString &id)
{
    if (id.isEmpty())
        return nullptr;
    for (const TagCommand &c : catalogue())
        if (c.id == id)
            return &c;
    return nullptr;
}

// The toolbar and button names are joined with "/" as tb stored them: toolbar "tobText" with key
// "h" finds H1.
const TagCommand *forToolbar(const QString &toolbar, const QString &key)
{
    const QString k = toolbar + QLatin1Char('/') + key;
    for (const TagCommand &c : catalogue())
        if (c.toolbarKeys.contains(k))
            return &c;
    return nullptr;
}

const TagCommand *forKey(QKeyCombination key)
{
    // The keypad flag is dropped so that keypad keys match the combinations listed. Every other
    // modifier must match exactly.
    const QKeyCombination k(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
    for (const TagCommand &c : catalogue())
        if (c.keys.contains(k))
            return &c;
    return nullptr;
}

// The low byte is red, the next byte green, and the rest blue, each as two uppercase hex digits.
// Example: 33023 gives r = 255, g = 128, b = 0, that is "#FF8000".
QString PickHtmlColor(int value)
{
    auto hex2 = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };
    const unsigned u = unsigned(value);
    const int r = int(u % 256), g = int((u / 256) % 256), b = int(u / 65536);
    return QLatin1Char('#') + hex2(r) + hex2(g) + hex2(b);
}

// A type not listed gives an empty string, and run then writes just "   <INPUT>".
QString inputAttributes(const QString &type)
{
    static const QHash<QString, QString> attrs = {
        {QStringLiteral("text"), QStringLiteral(R"( ID="" NAME="" TYPE="text")")},
        {QStringLiteral("password"), QStringLiteral(R"( ID="" NAME="" TYPE="password")")},
        {QStringLiteral("checkbox"), QStringLiteral(R"( ID="" NAME="" TYPE="checkbox" VALUE="")")},
        {QStringLiteral("radio"), QStringLiteral(R"( ID="" NAME="" TYPE="radio" VALUE="")")},
        {QStringLiteral("submit"), QStringLiteral(R"( TYPE="submit" VALUE=" Odeslat... ")")},
        {QStringLiteral("reset"), QStringLiteral(R"( TYPE="reset" VALUE=" Vymazat ")")},
        {QStringLiteral("button"), QStringLiteral(R"( ID="" NAME="" TYPE="button" VALUE="")")},
        {QStringLiteral("image"), QStringLiteral(R"( ID="" NAME="" SRC="" TYPE="image")")},
        {QStringLiteral("file"), QStringLiteral(R"( ID="" NAME="" TYPE="file")")},
        {QStringLiteral("hidden"), QStringLiteral(R"( NAME="" TYPE="hidden" VALUE="")")},
    };
    return attrs.value(type);
}

// The opening tags come in the order B, I, STRIKE, U, then the marker, then the closing tags in
// reverse order, so they nest. A colour of 0 or less and an empty face name add no attribute.
QStringList fontSteps(const FontChoice &f)
{
    QStringList s;
    s << QStringLiteral("<FONT");
    if (f.color > 0)
        s << QStringLiteral(" COLOR=\"") + PickHtmlColor(f.color) + QLatin1Char('"');
    if (!f.name.isEmpty())
        s << QStringLiteral(" FACE=\"") + f.name + QLatin1Char('"');
    if (f.size > 0) {
        // SIZE uses the default locale's decimal separator with grouping switched off, up to 15
        // significant digits: 3 stays "3".
        QLocale loc;
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
        s << QStringLiteral(" SIZE=\"") + loc.toString(f.size, 'g', 15) + QLatin1Char('"');
    }
    s << QStringLiteral(">");
    if (f.bold)
        s << QStringLiteral("<B>");
    if (f.italic)
        s << QStringLiteral("<I>");
    if (f.strike)
        s << QStringLiteral("<STRIKE>");
    if (f.underline)
        s << QStringLiteral("<U>");
    s << QString(QChar(kSel));
    if (f.underline)
        s << QStringLiteral("</U>");
    if (f.strike)
        s << QStringLiteral("</STRIKE>");
    if (f.italic)
        s << QStringLiteral("</I>");
    if (f.bold)
        s << QStringLiteral("</B>");
    s << QStringLiteral("</FONT>");
    return s;
}

// Always three parts; parts missing from the application version come out as 0, so "1.2" gives
// "1.2.0".
QString programVersion()
{
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return QStringLiteral("%1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

QString makerSite() { return MakerSite(); }

QStringList skeletonSteps(const QString &version)
{
    // The first step is the doctype, and the selection marker sits alone on a line inside BODY.
    return {QStringLiteral(R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">)") + NL,
            QStringLiteral("<HTML>") + NL + QStringLiteral("<HEAD>") + NL + QStringLiteral("   <TITLE></TITLE>") + NL,
            QStringLiteral(R"(   <META NAME="Generator" CONTENT="Varnel Text Editor v)") + version + QStringLiteral("\">") + NL,
            QStringLiteral(R"(   <META NAME="Generator-WebSite" CONTENT=")") + makerSite() + QStringLiteral("\">") + NL,
            QStringLiteral("</HEAD>") + NL + QStringLiteral("<BODY>") + NL + QString(QChar(kSel)) + NL + QStringLiteral("</BODY>") + NL
                + QStringLiteral("</HTML>")};
}

// Wraps whatever is selected, possibly nothing: selection "abc" with tag "B" gives "<B>abc</B>".
// The text wrapped is reported through savedSelection, and the editor is focused whatever the
// command's ownEditor says.
void WrapSelectionInTag(TagEditor &ed, const QString &tag, QString *savedSelection)
{
    const QString sel = ed.selectedText();
    if (savedSelection)
        *savedSelection = sel;
    ed.replaceSelection(QLatin1Char('<') + tag + QLatin1Char('>') + sel + QStringLiteral("</") + tag + QLatin1Char('>'));
    ed.focus();
}

// Returns true when something was inserted or a dialog was opened. It returns false when a symbol
// dialog or a picker is missing or cancelled. Without ctx.savedSelection, a local string stands in
// for the saved selection, so copies made during the call are dropped at the end.
bool run(const TagCommand &cmd, TagEditor &ed, const Context &ctx)
{
    QString scratch;
    QString *saved = ctx.savedSelection ? ctx.savedSelection : &scratch;
    auto copySelection = [&] { *saved = ed.selectedText(); };
    auto focus = [&] {
        if (!cmd.ownEditor)
            ed.focus();
    };

    // The symbol table is a window of its own; it inserts what the user picks.
    if (cmd.kind == Kind::Symbols)
        return ctx.openDialog && ctx.openDialog(cmd);

    // While WebProMode is on, a command with a dialog opens it instead.
    if (ctx.webProMode && !cmd.dialog.isEmpty() && ctx.openDialog) {
        QString before = *saved;
        if (cmd.copiesSelection)
            copySelection();
        if (ctx.openDialog(cmd))
            return true;
        *saved = before;   // no such dialog yet: the snippet below copies again if it needs to
    }

    switch (cmd.kind) {
    case Kind::Snippet: {
        if (cmd.copiesSelection)
            copySelection();
        // When the command does not copy, *saved still holds what the caller passed in, but a
        // snippet without the marker does not use it.
        insertSteps(ed, cmd.steps, *saved);
        focus();
        return true;
    }
    case Kind::Wrap:
        WrapSelectionInTag(ed, cmd.arg, saved);
        return true;
    // The three spaces replace the selection first, so WrapSelectionInTag then finds no selection
    // to read and writes an empty pair such as "<LI></LI>" after the indent.
    case Kind::IndentWrap:
        ed.replaceSelection(QStringLiteral("   "));
        WrapSelectionInTag(ed, cmd.arg, saved);
        return true;
    case Kind::HeadLines: {
        // value(0) gives an empty string when the command has no steps.
        QString lines = cmd.steps.value(0);
        if (!ctx.charset.isEmpty())
            lines.replace(QStringLiteral("charset=windows-1250"), QStringLiteral("charset=") + ctx.charset);
        // When "</HEAD>" is found it is replaced by the lines, a break, and the tag again, so the
        // lines end up just before it. Otherwise they go wherever the selection was.
        if (ed.findAndSelect(QStringLiteral("</HEAD>")))
            ed.replaceSelection(lines + NL + QStringLiteral("</HEAD>"));
        else
            ed.replaceSelection(lines);
        focus();
        return true;
    }
    case Kind::Body: {
        // The selection is copied before the search, because findAndSelect changes what is
        // selected.
        copySelection();
        if (!ed.findAndSelect(QStringLiteral("<BODY>"))) {
            ed.replaceSelection(QStringLiteral("<BODY>") + *saved + QStringLiteral("</BODY>"));
        } else {
            // A hit with text selected lies inside the selection, which is still in
            // the text: the selection is not put behind the hit a second time.  With
            // nothing selected this only moves the caret behind the existing tag.
            ed.replaceSelection(QStringLiteral("<BODY>"));
        }
        focus();
        return true;
    }
    case Kind::Skeleton: {
        copySelection();
        // A version passed in the context wins over the application's own.
        insertSteps(ed, skeletonSteps(ctx.version.isEmpty() ? programVersion() : ctx.version), *saved);
        focus();
        return true;
    }
    case Kind::Color: {
        // Without a picker, or when it yields nothing, the editor is left untouched and the result
        // is false.
        if (!ctx.pickColor)
            return false;
        const std::optional<int> c = ctx.pickColor();
        if (!c)
            return false;
        ed.replaceSelection(PickHtmlColor(*c));
        focus();
        return true;
    }
    case Kind::Font: {
        if (!ctx.pickFont)
            return false;
        const std::optional<FontChoice> f = ctx.pickFont();
        if (!f)
            return false;
        // The selection is copied only after a font was chosen, so cancelling the picker leaves
        // *saved as it was.
        copySelection();
        insertSteps(ed, fontSteps(*f), *saved);
        focus();
        return true;
    }
    case Kind::Input: {
        const QString attrs = inputAttributes(cmd.arg);
        // Three pieces through replaceSelection in turn: the indented start, the type's attributes
        // when there are any, then the closing ">".
        ed.replaceSelection(QStringLiteral("   <INPUT"));
        if (!attrs.isEmpty())
            ed.replaceSelection(attrs);
        ed.replaceSelection(QStringLiteral(">"));
        focus();
        return true;
    }
    // Symbols returned before the switch; the case is listed only to name every kind, and it falls
    // to false.
    case Kind::Symbols:
        break;
    }
    return false;
}

// Registering an empty opener removes the name instead, and a second registration under a name
// replaces the first.
void registerDialog(const QString &name, DialogOpener open)
{
    if (open)
        dialogs().insert(name, std::move(open));
    else
        dialogs().remove(name);
}

bool hasDialog(const QString &name) { return dialogs().contains(name); }

// Returns true once the opener has been called, whatever it then does; an unknown name returns
// false without calling anything.
bool openRegisteredDialog(const QString &name, const TagCommand &cmd)
{
    const auto it = dialogs().constFind(name);
    if (it == dialogs().constEnd())
        return false;
    const DialogOpener open = it.value();   // the dialog may register others
    open(cmd);
    return true;
}

} // namespace Tags
