#!/usr/bin/python3
"""Writes the Czech help pages of the CSS style builder: help/css/.

Usage: /usr/bin/python3 tools/make_css_help.py [MDN_DATA_DIR] [OUT_DIR]

MDN_DATA_DIR is the folder of the mdn-data package (CC0), the one that holds
css/properties.json, css/syntaxes.json and package.json; without it the
npm copy in /tmp/src/node_modules/mdn-data and then Debian's node-mdn-data
(/usr/share/nodejs/mdn-data) are tried.  OUT_DIR defaults to help/css.

The facts on every page (syntax, initial value, inheritance, what the property
applies to) come from mdn-data; the descriptions, the meaning of the values
the builder offers, the examples and the Czech wording of mdn-data's "initial"
and "appliesto" keys are our own text kept in this file.

Output: one page <property>.htm for every property the builder can write,
index.htm grouped like the builder's ten tabs, help.css and SOURCES.txt.
Pages are Windows-1250 with CR LF; a character Windows-1250 cannot hold is
written as a numeric character reference.  After writing, the pages are
read back and checked: encoding, line ends, the charset line, the sections
of each page and that every link inside the folder resolves (with its
anchor).
"""
import html
import json
import os
import re
import sys

# ---------------------------------------------------------------------------
# The builder's tabs and the properties each can write, in tab order.

SIDES = [("top", "horní", "horního", "nahoře"),
         ("right", "pravý", "pravého", "vpravo"),
         ("bottom", "dolní", "dolního", "dole"),
         ("left", "levý", "levého", "vlevo")]
SIDE_ORDER = ["bottom", "left", "right", "top"]  # order of the builder's lists

TABS = [
    ("Pozadí", ["background-color", "background-image", "background-repeat",
                "background-position", "background-attachment"]),
    ("Ohraničení", ["border"] + ["border-" + s for s in SIDE_ORDER]
     + ["border-color", "border-style", "border-width"]
     + ["border-%s-%s" % (s, a) for s in SIDE_ORDER for a in ("color", "style", "width")]),
    ("Písmo", ["color", "font-family", "font-size", "font-style", "font-variant",
               "font-weight", "text-decoration"]),
    ("Seznam", ["list-style", "list-style-image", "list-style-position", "list-style-type"]),
    ("Odsazení", ["margin"] + ["margin-" + s for s in SIDE_ORDER]
     + ["padding"] + ["padding-" + s for s in SIDE_ORDER]),
    ("Text", ["letter-spacing", "word-spacing", "line-height", "text-indent",
              "text-align", "vertical-align"]),
    ("Text2", ["text-transform"]),
    ("Velikost", ["height", "width", "overflow"]),
    ("Pozice", ["position", "top", "right", "bottom", "left", "z-index"]),
    ("Ostatní", ["clear", "display", "float", "visibility"]),
]

UNITS = ("Číslo zapište do pole a jednotku vyberte v seznamu vedle něj "
         "(<A HREF=\"index.htm#jednotky\">jednotky</A>); s prázdnou jednotkou se zapíše samotné číslo.")

# ---------------------------------------------------------------------------
# Czech wording of mdn-data's keys for "initial" and "appliesto".

KEYS_CZ = {
    "allElements": "všechny prvky",
    "allElementsAndText": "všechny prvky a text",
    "allElementsButNonReplacedAndTableColumns":
        "všechny prvky kromě nenahrazovaných řádkových prvků (např. SPAN), sloupců tabulky a skupin sloupců",
    "allElementsButNonReplacedAndTableRows":
        "všechny prvky kromě nenahrazovaných řádkových prvků (např. SPAN), řádků tabulky a skupin řádků",
    "allElementsExceptInternalTableDisplayTypes":
        "všechny prvky kromě prvků zobrazených jako <CODE>table-row-group</CODE>, "
        "<CODE>table-header-group</CODE>, <CODE>table-footer-group</CODE>, <CODE>table-row</CODE>, "
        "<CODE>table-column-group</CODE> a <CODE>table-column</CODE> (tedy kromě řádků, sloupců a jejich skupin v tabulce)",
    "allElementsExceptTableDisplayTypes":
        "všechny prvky kromě prvků s tabulkovým typem zobrazení (<A HREF=\"display.htm\">display</A>) "
        "jiným než <CODE>table-caption</CODE>, <CODE>table</CODE> a <CODE>inline-table</CODE> "
        "(tedy kromě buněk, řádků a sloupců tabulky)",
    "allElementsNoEffectIfDisplayNone":
        "všechny prvky; nemá však účinek, je-li hodnota <A HREF=\"display.htm\">display</A> <CODE>none</CODE>",
    "blockContainers": "blokové kontejnery (např. P, DIV, TD, LI)",
    "blockContainersFlexContainersGridContainers": "blokové kontejnery, kontejnery flex a kontejnery grid",
    "blockLevelElements": "blokové prvky",
    "inlineLevelAndTableCellElements": "řádkové prvky a buňky tabulky",
    "listItems": "položky seznamu (prvky s <A HREF=\"display.htm\">display</A>: <CODE>list-item</CODE>, např. LI)",
    "positionedElements": "umístěné prvky (s hodnotou <A HREF=\"position.htm\">position</A> jinou než <CODE>static</CODE>)",
    "dependsOnUserAgent": "závisí na prohlížeči",
    "startOrNamelessValueIfLTRRightIfRTL":
        "<CODE>start</CODE> (v prohlížeči, který <CODE>start</CODE> nezná, hodnota působící jako "
        "<CODE>left</CODE> při směru textu zleva doprava a jako <CODE>right</CODE> při směru zprava doleva)",
}

# mdn-data gives vertical-align as applying "as its longhands" without naming
# any; the property itself applies to inline-level elements and table cells.
APPLIESTO_FIX = {("vertical-align", "asLonghands"): "inlineLevelAndTableCellElements"}

# Short notes to literal initial values.
INITIAL_NOTE = {
    "transparent": "průhledná",
    "currentcolor": "barva textu prvku, tedy hodnota vlastnosti <A HREF=\"color.htm\">color</A>",
    "canvastext": "barva textu určená prohlížečem a systémem, obvykle černá",
    "0% 0%": "levý horní roh",
    "medium": None,
    "none": None,
}

# ---------------------------------------------------------------------------
# Czech meaning of the value types that appear in the syntaxes.  A type not
# listed here is explained by its own definition from syntaxes.json.

TYPES_CZ = {
    "color": "barva: šestnáctkově <CODE>#RRGGBB</CODE> (např. <CODE>#FF0000</CODE>), zkráceně <CODE>#RGB</CODE>, "
             "funkcí <CODE>rgb(255, 0, 0)</CODE> nebo názvem (<CODE>red</CODE>, <CODE>navy</CODE>, "
             "<CODE>transparent</CODE>, <CODE>currentcolor</CODE> ...)",
    "length": "délka: číslo s jednotkou, např. <CODE>12pt</CODE>, <CODE>1.5em</CODE>, <CODE>10px</CODE>; "
              "nula smí být bez jednotky (<A HREF=\"index.htm#jednotky\">jednotky</A>)",
    "percentage": "procento, např. <CODE>50%</CODE>; k čemu se vztahuje, uvádí popis vlastnosti",
    "length-percentage": "délka nebo procento",
    "number": "číslo bez jednotky, např. <CODE>1.5</CODE>",
    "integer": "celé číslo, i záporné, např. <CODE>2</CODE> nebo <CODE>-1</CODE>",
    "string": "text v uvozovkách, např. <CODE>\"- \"</CODE>",
    "angle": "úhel, např. <CODE>14deg</CODE>",
    "image": "obrázek: adresa <CODE>url('obrazek.gif')</CODE> nebo obrázek tvořený prohlížečem (např. přechod <CODE>linear-gradient(...)</CODE>)",
    "family-name": "název písma, např. <CODE>Arial</CODE> nebo <CODE>\"Times New Roman\"</CODE>",
    "generic-family": "obecná rodina písma: <CODE>serif</CODE>, <CODE>sans-serif</CODE>, <CODE>monospace</CODE>, "
                      "<CODE>cursive</CODE>, <CODE>fantasy</CODE>, <CODE>system-ui</CODE> a další",
    "counter-style": "styl číslování nebo odrážek: název jako <CODE>disc</CODE>, <CODE>decimal</CODE>, "
                     "<CODE>upper-roman</CODE>, nebo funkce <CODE>symbols()</CODE>",
    "custom-ident": "vlastní název (identifikátor), např. název písma bez uvozovek",
    "feature-value-name": "název hodnoty definované pravidlem <CODE>@font-feature-values</CODE>",
    "anchor()": "poloha podle jiného, kotevního prvku (novější funkce CSS pro kotvené umístění)",
    "anchor-size()": "rozměr jiného, kotevního prvku (novější funkce CSS pro kotvené umístění)",
    "calc-size()": "výpočet z velikosti podle obsahu, např. <CODE>calc-size(auto, size + 20px)</CODE> (novější funkce CSS)",
}

# ---------------------------------------------------------------------------
# Our text for each property: description, where the builder offers it,
# the values it offers with their meaning, an example rule and its note.

P = {}


def prop(name, desc, field, values, example, note):
    P[name] = dict(desc=desc, field=field, values=values, example=example, note=note)


BORDER_STYLES = [
    ("dashed", "čárkovaná čára"),
    ("dotted", "tečkovaná čára"),
    ("double", "dvojitá čára; dvě čáry a mezera mezi nimi vyplní šířku okraje"),
    ("groove", "vrytá rýha: okraj vypadá jako vyřezaný do stránky"),
    ("inset", "prvek vypadá jako zapuštěný do stránky"),
    ("outset", "prvek vypadá jako vystouplý ze stránky"),
    ("ridge", "vystouplý hřbet, opak <CODE>groove</CODE>"),
    ("solid", "plná čára"),
    ("none", "žádný okraj; jeho šířka se pak počítá jako 0 (výchozí hodnota)"),
]
BORDER_WIDTHS = [
    ("medium", "střední šířka (výchozí hodnota, v prohlížečích 3 px)"),
    ("thick", "silný okraj (v prohlížečích 5 px)"),
    ("thin", "tenký okraj (v prohlížečích 1 px)"),
    ("*číslo a jednotka", "přesná šířka, např. <CODE>2px</CODE>; seznam jednotek tu nemá procenta, "
                         "s prázdnou jednotkou se zapíše <CODE>pt</CODE>"),
]
COLOR_FIELD = ("barvu vyberete tlačítkem barvy a okno stylu ji zapíše jako <CODE>#RRGGBB</CODE> "
               "(šestnáctkově červená, zelená a modrá); do pole lze barvu i napsat")

prop("background-color",
     "Určuje barvu pozadí prvku. Barva vyplní plochu obsahu i vnitřního odsazení (padding) a sahá až pod okraj "
     "(rámeček); případný obrázek v pozadí se kreslí nad ní. Pozadí se nedědí, ale výchozí hodnota je průhledná, "
     "takže prvkem prosvítá pozadí rodiče.",
     "Karta <B>Pozadí</B>, pole „Barva pozadí:“; " + COLOR_FIELD + ". Vyplněním barvy se vyprázdní pole obrázku a naopak; "
     "chcete-li barvu i obrázek, zapište je dvěma stisky tlačítka Použít.",
     None,
     "body {\n   background-color: #FFFFCC;\n}",
     "Celá stránka dostane světle žluté pozadí.")

prop("background-image",
     "Nastaví obrázek v pozadí prvku. Obrázek se kreslí nad barvou pozadí, začíná v levém horním rohu plochy "
     "vnitřního odsazení a ve výchozím stavu se opakuje vodorovně i svisle, takže vyplní celé pozadí. Relativní "
     "adresa v <CODE>url()</CODE> se počítá od souboru se styly; u stylu zapsaného přímo v dokumentu od dokumentu.",
     "Karta <B>Pozadí</B>, pole „Obrázek v pozadí:“ s předponou (prázdná nebo <CODE>http://</CODE>) a tlačítkem „...“ "
     "pro výběr souboru. Tlačítko „...“ zapíše úplnou cestu k souboru na disku; pro zveřejnění na webu ji nahraďte "
     "cestou relativní k dokumentu. Okno stylu zapíše <CODE>url('adresa')</CODE>.",
     [("url('adresa')", "obrázek na uvedené adrese"),
      ("none", "bez obrázku (výchozí hodnota)")],
     "body {\n   background-image: url('obrazky/pozadi.gif');\n}",
     "Stránka má v pozadí obrázek pozadi.gif ze složky obrazky, opakovaný přes celou plochu.")

prop("background-repeat",
     "Určuje, zda se obrázek v pozadí opakuje (skládá jako dlaždice) a ve kterém směru. Bez opakování se obrázek "
     "zobrazí jen jednou v místě daném vlastností <A HREF=\"background-position.htm\">background-position</A>.",
     "Karta <B>Pozadí</B>, seznam „Opakování obrázku:“; deklarace se zapíše jen spolu s obrázkem v pozadí.",
     [("no-repeat", "obrázek se zobrazí jen jednou"),
      ("repeat", "opakuje se vodorovně i svisle (výchozí hodnota)"),
      ("repeat-x", "opakuje se jen vodorovně, v jednom pruhu"),
      ("repeat-y", "opakuje se jen svisle, v jednom sloupci")],
     "body {\n   background-image: url('obrazky/okraj.gif');\n   background-repeat: repeat-y;\n}",
     "Obrázek vytvoří svislý pruh podél levého okraje stránky.")

prop("background-position",
     "Určuje, kde leží obrázek v pozadí; u opakovaného obrázku místo, od kterého se dlaždice skládají. Poloha se "
     "udává vodorovně a svisle klíčovými slovy, délkami nebo procenty. Je-li uvedeno jen jedno klíčové slovo, "
     "druhá souřadnice je <CODE>center</CODE>.",
     "Karta <B>Pozadí</B>, seznam „Pozice načítání obrázku:“; deklarace se zapíše jen spolu s obrázkem v pozadí.",
     [("bottom", "u dolního okraje, vodorovně uprostřed"),
      ("center", "uprostřed prvku"),
      ("left", "u levého okraje, svisle uprostřed"),
      ("right", "u pravého okraje, svisle uprostřed"),
      ("top", "u horního okraje, vodorovně uprostřed")],
     "div.logo {\n   background-image: url('obrazky/logo.gif');\n   background-repeat: no-repeat;\n"
     "   background-position: center;\n}",
     "Logo se zobrazí jednou, uprostřed prvku DIV třídy logo.")

prop("background-attachment",
     "Určuje, zda se obrázek v pozadí posouvá spolu s obsahem, nebo zůstává na místě. Pevný obrázek je upevněn "
     "k oknu prohlížeče: při posouvání stránky stojí a text se posouvá přes něj.",
     "Karta <B>Pozadí</B>, zaškrtávací pole „Fixovat obrázek v pozadí“; zaškrtnuté zapíše hodnotu <CODE>fixed</CODE>, "
     "jen spolu s obrázkem v pozadí.",
     [("fixed", "obrázek je pevně umístěn vůči oknu prohlížeče"),
      ("scroll", "obrázek se posouvá s prvkem (výchozí hodnota; okno stylu ji nezapisuje)")],
     "body {\n   background-image: url('obrazky/vodoznak.gif');\n   background-attachment: fixed;\n}",
     "Vodoznak zůstává při posouvání stránky na stejném místě okna.")

BORDER_FIELD = ("Karta <B>Ohraničení</B>: v seznamu „Ohraničení:“ vyberte <CODE>%s</CODE>, pak „Styl:“, „Barva:“ "
                "(tlačítko barvy zapíše <CODE>#RRGGBB</CODE>) a „Šířka:“ (klíčové slovo, nebo číslo s jednotkou). Okno stylu zapíše jedinou "
                "deklaraci v pořadí šířka, styl, barva; s prázdnou jednotkou šířky zapíše <CODE>pt</CODE>.")
BORDER_SHORT_VALUES = [("*šířka", "<CODE>thin</CODE>, <CODE>medium</CODE>, <CODE>thick</CODE> nebo číslo s jednotkou "
                        "(viz <A HREF=\"border-width.htm\">border-width</A>)"),
                       ("*styl", "<CODE>solid</CODE>, <CODE>dashed</CODE>, <CODE>dotted</CODE> ... "
                        "(viz <A HREF=\"border-style.htm\">border-style</A>)"),
                       ("*barva", "např. <CODE>#000000</CODE> (viz <A HREF=\"border-color.htm\">border-color</A>)")]

prop("border",
     "Zkrácený zápis, který jedinou deklarací nastaví šířku, styl a barvu všech čtyř okrajů (rámečku) prvku. "
     "Části lze uvést v libovolném pořadí; vynechané se nastaví na své výchozí hodnoty. Okraj se zobrazí, jen "
     "když má styl: bez něj (výchozí <CODE>none</CODE>) je okraj neviditelný a jeho šířka je 0.",
     BORDER_FIELD % "border:", BORDER_SHORT_VALUES,
     "p.ramecek {\n   border: 2px solid #000000;\n}",
     "Odstavce třídy ramecek dostanou černý plný rámeček široký 2 pixely.")

for s, adj, gen, where in SIDES:
    prop("border-" + s,
         "Zkrácený zápis, který jedinou deklarací nastaví šířku, styl a barvu %s okraje prvku. Části lze uvést "
         "v libovolném pořadí; vynechané se nastaví na své výchozí hodnoty. Okraj se zobrazí, jen když má styl."
         % gen,
         BORDER_FIELD % ("border-%s:" % s), BORDER_SHORT_VALUES,
         "h1 {\n   border-%s: 1px dotted #808080;\n}" % s,
         "Nadpisy H1 mají %s šedou tečkovanou čáru." % where)

prop("border-color",
     "Nastaví barvu okrajů (rámečku) prvku. Lze uvést jednu až čtyři barvy: jedna platí pro všechny strany, "
     "dvě pro horní a dolní / levý a pravý okraj, tři pro horní / levý a pravý / dolní, čtyři v pořadí horní, "
     "pravý, dolní, levý. Okraj se zobrazí, jen když má nastavený styl.",
     "Karta <B>Ohraničení</B>: v seznamu „Ohraničení:“ vyberte <CODE>border-</CODE> a vyplňte „Barva:“; "
     + COLOR_FIELD + ". Okno stylu zapíše jednu barvu pro všechny strany.",
     None,
     "table {\n   border-style: solid;\n   border-color: #000080;\n}",
     "Tabulka má tmavomodrý plný rámeček.")

prop("border-style",
     "Nastaví styl čáry okrajů (rámečku) prvku. Bez stylu se okraj nezobrazí, i když má šířku a barvu. Lze uvést "
     "jednu až čtyři hodnoty ve stejném pořadí stran jako u <A HREF=\"border-color.htm\">border-color</A>.",
     "Karta <B>Ohraničení</B>: v seznamu „Ohraničení:“ vyberte <CODE>border-</CODE> a styl v seznamu „Styl:“; "
     "náhled vedle seznamu ukáže vzhled čáry.",
     BORDER_STYLES,
     "div.box {\n   border-style: double;\n}",
     "Prvky DIV třídy box mají dvojitý rámeček.")

prop("border-width",
     "Nastaví šířku okrajů (rámečku) prvku. Šířka se projeví, jen když má okraj styl jiný než <CODE>none</CODE> "
     "a <CODE>hidden</CODE>. Lze uvést jednu až čtyři hodnoty ve stejném pořadí stran jako u "
     "<A HREF=\"border-color.htm\">border-color</A>.",
     "Karta <B>Ohraničení</B>: v seznamu „Ohraničení:“ vyberte <CODE>border-</CODE> a zvolte šířku klíčovým slovem, "
     "nebo ji zapište číslem s jednotkou (vyplnění jednoho pole vyprázdní druhé).",
     BORDER_WIDTHS,
     "td {\n   border-style: solid;\n   border-width: thin;\n}",
     "Buňky tabulky mají tenký plný rámeček.")

for s, adj, gen, where in SIDES:
    prop("border-%s-color" % s,
         "Nastaví barvu %s okraje prvku. Výchozí je barva textu prvku. Okraj se zobrazí, jen když má nastavený "
         "styl (<A HREF=\"border-%s-style.htm\">border-%s-style</A>)." % (gen, s, s),
         "Karta <B>Ohraničení</B>: v seznamu „Ohraničení:“ vyberte <CODE>border-%s-</CODE> a vyplňte „Barva:“; %s."
         % (s, COLOR_FIELD),
         None,
         "p.poznamka {\n   border-%s-style: solid;\n   border-%s-color: #C00000;\n}" % (s, s),
         "Odstavce třídy poznamka mají %s tmavě červenou čáru." % where)
    prop("border-%s-style" % s,
         "Nastaví styl čáry %s okraje prvku. Bez stylu se okraj nezobrazí, i když má šířku a barvu." % gen,
         "Karta <B>Ohraničení</B>: v seznamu „Ohraničení:“ vyberte <CODE>border-%s-</CODE> a styl v seznamu „Styl:“."
         % s,
         BORDER_STYLES,
         "h2 {\n   border-%s-style: dashed;\n}" % s,
         "Nadpisy H2 mají %s čárkovanou čáru." % where)
    prop("border-%s-width" % s,
         "Nastaví šířku %s okraje prvku. Šířka se projeví, jen když má okraj styl jiný než <CODE>none</CODE> "
         "a <CODE>hidden</CODE>." % gen,
         "Karta <B>Ohraničení</B>: v seznamu „Ohraničení:“ vyberte <CODE>border-%s-</CODE> a zvolte šířku "
         "klíčovým slovem, nebo ji zapište číslem s jednotkou." % s,
         BORDER_WIDTHS,
         "h2 {\n   border-%s-style: solid;\n   border-%s-width: 3px;\n}" % (s, s),
         "Nadpisy H2 mají %s plnou čáru silnou 3 pixely." % where)

prop("color",
     "Určuje barvu popředí prvku, tedy především barvu jeho textu. Hodnotu přebírají vnořené prvky; z barvy textu "
     "se odvozuje i výchozí barva okrajů (rámečku) a čar <A HREF=\"text-decoration.htm\">text-decoration</A>.",
     "Karta <B>Písmo</B>, pole „Barva:“; " + COLOR_FIELD + ".",
     None,
     "h1 {\n   color: #C00000;\n}",
     "Nadpisy H1 jsou tmavě červené.")

prop("font-family",
     "Určuje písmo textu jako seznam názvů oddělených čárkami. Prohlížeč použije první písmo ze seznamu, které má "
     "k dispozici (a které daný znak obsahuje); proto má seznam končit obecnou rodinou, kterou prohlížeč nahradí "
     "vždy. Název písma z více slov smí být bez uvozovek; uvozovky jsou nutné, začíná-li některé jeho slovo "
     "číslicí nebo obsahuje-li zvláštní znaky.",
     "Karta <B>Písmo</B>: v seznamu písem zaškrtněte požadovaná písma a v seznamu „Typ písma:“ vyberte obecnou "
     "rodinu. Okno stylu zapíše zaškrtnutá písma v pořadí seznamu a za ně obecnou rodinu; bez obecné rodiny "
     "nezapíše nic.",
     [("serif", "patkové písmo (např. Times New Roman)"),
      ("sans-serif", "bezpatkové písmo (např. Arial)"),
      ("monospace", "neproporcionální písmo, všechny znaky stejně široké (např. Courier New)"),
      ("cursive", "písmo napodobující rukopis"),
      ("fantasy", "ozdobné písmo")],
     "body {\n   font-family: Verdana, Arial, sans-serif;\n}",
     "Text stránky se zobrazí písmem Verdana, chybí-li, písmem Arial, jinak bezpatkovým písmem prohlížeče.")

prop("font-size",
     "Určuje velikost písma. Velikost v jednotkách <CODE>em</CODE>, <CODE>ex</CODE> a v procentech se počítá "
     "z velikosti písma rodiče a hodnota se dědí, takže se v sebe vnořená zmenšení násobí. Klíčová slova tvoří "
     "stupnici, jejímž středem je <CODE>medium</CODE>, výchozí velikost písma prohlížeče (obvykle 16 px).",
     "Karta <B>Písmo</B>, seznam „Velikost písma:“ s čísly od 8 do 72, které okno stylu zapíše v bodech "
     "(<CODE>pt</CODE>), a vedle něj seznam klíčových slov; vyplnění jednoho vyprázdní druhý.",
     [("*8 až 72", "velikost v bodech (pt; 1 pt = 1/72 palce), např. <CODE>12pt</CODE>"),
      ("xx-small, x-small, small", "velmi malé až malé písmo"),
      ("medium", "střední, výchozí velikost prohlížeče (výchozí hodnota)"),
      ("large, x-large, xx-large", "velké až velmi velké písmo"),
      ("larger", "o stupeň větší než písmo rodiče"),
      ("smaller", "o stupeň menší než písmo rodiče")],
     "p.drobne {\n   font-size: 8pt;\n}",
     "Odstavce třídy drobne mají písmo velké 8 bodů.")

prop("font-style",
     "Určuje, zda se text píše kurzívou. Má-li písmo vlastní kurzivní řez, použije se; jinak prohlížeč běžné "
     "písmo skloní.",
     "Karta <B>Písmo</B>, seznam „Kurzíva:“.",
     [("italic", "kurzíva, tedy kurzivní řez písma"),
      ("oblique", "skloněné písmo; nemá-li písmo skloněný řez, použije se kurzíva nebo se skloní běžné písmo"),
      ("normal", "běžné, nenakloněné písmo (výchozí hodnota); ruší kurzívu zděděnou od rodiče")],
     "em {\n   font-style: normal;\n}",
     "Text v EM se nezobrazí kurzívou.")

prop("font-variant",
     "Vybírá zvláštní tvary znaků písma. Nejčastější hodnota <CODE>small-caps</CODE> zobrazí malá písmena jako "
     "kapitálky (velká písmena zmenšená na výšku malých). Novější CSS z vlastnosti udělalo zkrácený zápis "
     "vlastností <CODE>font-variant-*</CODE>, proto její syntaxe nabízí i ligatury, tvary číslic a další.",
     "Karta <B>Písmo</B>, seznam „Velká písmena:“.",
     [("small-caps", "kapitálky"),
      ("normal", "běžné tvary znaků (výchozí hodnota)")],
     "h3 {\n   font-variant: small-caps;\n}",
     "Nadpisy H3 se zobrazí kapitálkami.")

prop("font-weight",
     "Určuje tloušťku (řez) písma. Číselné hodnoty 100 až 900 tvoří stupnici od nejtenčího po nejsilnější řez; "
     "<CODE>normal</CODE> odpovídá 400 a <CODE>bold</CODE> 700. Nemá-li písmo požadovaný řez, použije se "
     "nejbližší dostupný.",
     "Karta <B>Písmo</B>, seznam „Tučné:“.",
     [("bold", "tučné písmo (700)"),
      ("bolder", "silnější řez než písmo rodiče"),
      ("lighter", "slabší řez než písmo rodiče"),
      ("normal", "běžné písmo (400, výchozí hodnota)"),
      ("100, 200, 300", "velmi tenké, extra slabé a slabé písmo"),
      ("400, 500", "běžné a středně silné písmo"),
      ("600, 700", "polotučné a tučné písmo"),
      ("800, 900", "extra tučné a nejsilnější (černé) písmo")],
     "th {\n   font-weight: normal;\n}",
     "Záhlaví tabulky TH, které prohlížeče píší tučně, se zobrazí běžným písmem.")

prop("text-decoration",
     "Přidá k textu čáru: podtržení, čáru nad textem nebo přeškrtnutí. Vlastnost se nedědí, ale čára se kreslí "
     "i přes text vnořených prvků a ty ji nemohou zrušit. Je to zkrácený zápis vlastností "
     "<CODE>text-decoration-line</CODE>, <CODE>text-decoration-style</CODE>, <CODE>text-decoration-color</CODE> "
     "a <CODE>text-decoration-thickness</CODE>.",
     "Karta <B>Písmo</B>, seznam „Dekorativní:“.",
     [("blink", "blikající text; současné prohlížeče hodnotu přijmou, ale text neblikají"),
      ("line-through", "přeškrtnutí"),
      ("overline", "čára nad textem"),
      ("underline", "podtržení"),
      ("none", "bez čar (výchozí hodnota); často se jí ruší podtržení odkazů")],
     "a {\n   text-decoration: none;\n}",
     "Odkazy se zobrazí bez podtržení.")

prop("list-style",
     "Zkrácený zápis, který jedinou deklarací nastaví typ odrážky, její pozici a obrázek odrážky. Části lze uvést "
     "v libovolném pořadí. Nelze-li obrázek načíst, použije se typ odrážky. Hodnoty se dědí, proto stačí "
     "nastavit je seznamu (UL, OL) a platí pro všechny jeho položky.",
     "Karta <B>Seznam</B>: jsou-li vyplněna všechna tři pole „Odrážka jako obrázek:“, „Pozice odrážky:“ a "
     "„Typ odrážky:“, okno stylu zapíše jedinou deklaraci <CODE>list-style</CODE>; jinak zapíše jednotlivé "
     "vlastnosti.",
     [("*typ", "viz <A HREF=\"list-style-type.htm\">list-style-type</A>"),
      ("*pozice", "viz <A HREF=\"list-style-position.htm\">list-style-position</A>"),
      ("url('adresa')", "viz <A HREF=\"list-style-image.htm\">list-style-image</A>")],
     "ul {\n   list-style: square inside url('obrazky/odrazka.gif');\n}",
     "Položky seznamu mají odrážku z obrázku, uvnitř textu položky; bez obrázku čtvereček.")

prop("list-style-image",
     "Nastaví obrázek, který se použije jako odrážka položek seznamu. Nelze-li obrázek načíst, zobrazí se "
     "odrážka podle <A HREF=\"list-style-type.htm\">list-style-type</A>.",
     "Karta <B>Seznam</B>, pole „Odrážka jako obrázek:“ s předponou (prázdná nebo <CODE>http://</CODE>) a "
     "tlačítkem „...“ pro výběr souboru, které zapíše úplnou cestu k souboru na disku; pro web ji nahraďte "
     "cestou relativní k dokumentu.",
     [("url('adresa')", "obrázek na uvedené adrese"),
      ("none", "bez obrázku (výchozí hodnota)")],
     "ul {\n   list-style-image: url('obrazky/sipka.gif');\n}",
     "Položky seznamů UL mají jako odrážku obrázek šipky.")

prop("list-style-position",
     "Určuje, zda odrážka (nebo číslo) položky seznamu stojí vně, nebo uvnitř bloku položky.",
     "Karta <B>Seznam</B>, seznam „Pozice odrážky:“.",
     [("inside", "odrážka je na začátku prvního řádku položky; další řádky začínají pod ní"),
      ("outside", "odrážka je vlevo před blokem položky a všechny řádky textu začínají pod sebou "
                  "(výchozí hodnota)")],
     "ol {\n   list-style-position: inside;\n}",
     "Čísla položek seznamů OL jsou součástí textu položky.")

prop("list-style-type",
     "Určuje tvar odrážky nebo způsob číslování položek seznamu. Nastavuje se obvykle seznamu (UL, OL) a položky "
     "ji zdědí.",
     "Karta <B>Seznam</B>, seznam „Typ odrážky:“ s náhledem odrážky.",
     [("circle", "prázdný kroužek"),
      ("disc", "plný kruh (výchozí hodnota)"),
      ("square", "plný čtvereček"),
      ("decimal", "čísla 1, 2, 3, 4 ..."),
      ("lower-alpha", "malá písmena a, b, c, d ..."),
      ("lower-roman", "malé římské číslice i, ii, iii, iv ..."),
      ("upper-alpha", "velká písmena A, B, C, D ..."),
      ("upper-roman", "velké římské číslice I, II, III, IV ..."),
      ("none", "bez odrážky")],
     "ol.kapitoly {\n   list-style-type: upper-roman;\n}",
     "Položky seznamu třídy kapitoly se číslují I, II, III ...")

MARGIN_VALUES = [("*číslo a jednotka", "šířka odsazení, např. <CODE>10px</CODE> nebo <CODE>1em</CODE>; procenta "
                  "se počítají ze šířky obsahujícího bloku, i u horního a dolního odsazení"),
                 ("0", "bez odsazení")]
prop("margin",
     "Nastaví vnější odsazení prvku: průhledný prostor vně okraje (rámečku), který odděluje prvek od okolních "
     "prvků. Lze uvést jednu až čtyři hodnoty: jedna platí pro všechny strany, dvě pro horní a dolní / levou a "
     "pravou, tři pro horní / levou a pravou / dolní, čtyři v pořadí horní, pravá, dolní, levá. Svislá odsazení "
     "sousedních bloků splývají: mezi bloky zůstane jen větší z nich, nesčítají se. Hodnota smí být záporná; "
     "<CODE>auto</CODE> vlevo i vpravo vystředí blok, který má šířku.",
     "Karta <B>Odsazení</B>: číslo do pole „Vnější odsazení:“, stranu v seznamu vedle něj (prázdná nebo "
     "<CODE>margin:</CODE> zapíše odsazení všech stran). " + UNITS,
     MARGIN_VALUES,
     "p {\n   margin: 0.5em;\n}",
     "Odstavce mají ze všech stran vnější odsazení rovné polovině velikosti písma.")
prop("padding",
     "Nastaví vnitřní odsazení prvku: prostor mezi obsahem a okrajem (rámečkem). Do vnitřního odsazení sahá "
     "pozadí prvku. Lze uvést jednu až čtyři hodnoty se stejným pořadím stran jako u "
     "<A HREF=\"margin.htm\">margin</A>; záporné hodnoty nejsou dovoleny.",
     "Karta <B>Odsazení</B>: číslo do pole „Vnitřní odsazení:“, stranu v seznamu vedle něj (prázdná nebo "
     "<CODE>padding:</CODE> zapíše odsazení všech stran). " + UNITS,
     [("*číslo a jednotka", "šířka odsazení, např. <CODE>5px</CODE>; procenta se počítají ze šířky "
                           "obsahujícího bloku"),
      ("0", "bez odsazení (výchozí hodnota)")],
     "td {\n   padding: 4px;\n}",
     "Obsah buněk tabulky je od okraje buňky vzdálen 4 pixely.")
for s, adj, gen, where in SIDES:
    side_f = {"top": "horní", "right": "pravé", "bottom": "dolní", "left": "levé"}[s]
    prop("margin-" + s,
         "Nastaví %s vnější odsazení prvku: průhledný prostor vně %s okraje (rámečku). Hodnota smí být "
         "záporná; procenta se počítají ze šířky obsahujícího bloku.%s"
         % (side_f, gen,
            " Svislá odsazení sousedních bloků se slučují: uplatní se jen větší z nich." if s in ("top", "bottom")
            else " Hodnota <CODE>auto</CODE> u levého i pravého odsazení vystředí blok, který má šířku."),
         "Karta <B>Odsazení</B>: číslo do pole „Vnější odsazení:“ a v seznamu vedle něj strana "
         "<CODE>margin-%s:</CODE>. %s" % (s, UNITS),
         MARGIN_VALUES,
         "h2 {\n   margin-%s: 2em;\n}" % s,
         "Nadpisy H2 mají %s vnější odsazení rovné dvojnásobku velikosti písma." % where)
    prop("padding-" + s,
         "Nastaví %s vnitřní odsazení prvku: prostor mezi obsahem a %s okrajem (rámečkem), do kterého sahá "
         "pozadí. Záporné hodnoty nejsou dovoleny; procenta se počítají ze šířky obsahujícího bloku."
         % (side_f, {"top": "horním", "right": "pravým", "bottom": "dolním", "left": "levým"}[s]),
         "Karta <B>Odsazení</B>: číslo do pole „Vnitřní odsazení:“ a v seznamu vedle něj strana "
         "<CODE>padding-%s:</CODE>. %s" % (s, UNITS),
         [("*číslo a jednotka", "šířka odsazení, např. <CODE>5px</CODE>"),
          ("0", "bez odsazení (výchozí hodnota)")],
         "blockquote {\n   padding-%s: 10px;\n}" % s,
         "Citace mají %s vnitřní odsazení 10 pixelů." % where)

prop("letter-spacing",
     "Určuje mezery mezi znaky textu. Zadaná délka se přičte k běžné mezeře daného písma; záporná hodnota znaky "
     "přiblíží. Prohlížeč pak nepoužije volitelné ligatury (spojení znaků jako fi).",
     "Karta <B>Text</B>, pole „Odsazení mezi písmeny:“. " + UNITS,
     [("*číslo a jednotka", "mezera navíc mezi znaky, např. <CODE>2px</CODE> nebo <CODE>0.1em</CODE>"),
      ("normal", "běžné mezery písma (výchozí hodnota)")],
     "h1 {\n   letter-spacing: 0.2em;\n}",
     "Nadpisy H1 mají prostrkané znaky.")

prop("word-spacing",
     "Určuje mezery mezi slovy. Zadaná délka se přičte k běžné šířce mezery; záporná hodnota slova přiblíží.",
     "Karta <B>Text</B>, pole „Odsazení mezi slovy:“. " + UNITS,
     [("*číslo a jednotka", "mezera navíc mezi slovy, např. <CODE>5px</CODE>"),
      ("normal", "běžná mezera písma (výchozí hodnota)")],
     "p.vzdusny {\n   word-spacing: 0.5em;\n}",
     "Odstavce třídy vzdusny mají širší mezery mezi slovy.")

prop("line-height",
     "Určuje výšku řádku textu, tedy i vzdálenost mezi účařími sousedních řádků. Číslo bez jednotky je násobek "
     "velikosti písma prvku a vnořené prvky ho dědí jako násobek; délka nebo procenta se spočítají jednou a "
     "dědí se jako pevná výška. Proto se doporučuje zapisovat výšku řádku číslem bez jednotky.",
     "Karta <B>Text</B>, pole „Výška řádku:“. " + UNITS,
     [("*číslo bez jednotky", "násobek velikosti písma, např. <CODE>1.5</CODE>"),
      ("*číslo a jednotka", "pevná výška řádku, např. <CODE>18pt</CODE>; procenta se počítají z velikosti "
                           "písma prvku"),
      ("normal", "výška daná písmem, obvykle asi 1,2násobek jeho velikosti (výchozí hodnota)")],
     "p {\n   line-height: 1.5;\n}",
     "Řádky odstavců mají výšku jeden a půl násobku velikosti písma.")

prop("text-indent",
     "Určuje odsazení prvního řádku textu v bloku (například v odstavci). Záporná hodnota vysune první řádek "
     "doleva před ostatní (předsazení). Procenta se počítají ze šířky obsahujícího bloku.",
     "Karta <B>Text</B>, pole „Odsazení 1 řádku:“; seznam jednotek tu začíná jednotkou <CODE>mm</CODE>. " + UNITS,
     [("*číslo a jednotka", "odsazení prvního řádku, např. <CODE>10mm</CODE>")],
     "p {\n   text-indent: 10mm;\n}",
     "První řádek každého odstavce začíná o 10 mm dál.")

prop("text-align",
     "Určuje vodorovné zarovnání textu a dalšího řádkového obsahu (například obrázků) uvnitř bloku. Nezarovnává "
     "blok samotný: pro vystředění bloku slouží <A HREF=\"margin.htm\">margin</A> s hodnotou <CODE>auto</CODE>.",
     "Karta <B>Text</B>, seznam „Horizontální zarovnání:“.",
     [("center", "na střed"),
      ("justify", "do bloku: řádky sahají k oběma okrajům, poslední řádek zůstává zarovnaný k začátku (vlevo)"),
      ("left", "vlevo"),
      ("right", "vpravo")],
     "h1 {\n   text-align: center;\n}",
     "Nadpisy H1 jsou vystředěné.")

prop("vertical-align",
     "Určuje svislé zarovnání řádkového prvku (například obrázku nebo SPAN) v řádku textu, u buňky tabulky "
     "svislé zarovnání jejího obsahu. Na blokové prvky jako P nebo DIV nepůsobí.",
     "Karta <B>Text</B>, seznam „Vertikální zarovnání / horní a dolní index:“.",
     [("auto", "tuto hodnotu CSS nezná; prohlížeč celou deklaraci vynechá"),
      ("baseline", "na účaří rodiče (výchozí hodnota)"),
      ("bottom", "dolní hrana prvku na dolní hraně řádku; v buňce obsah dole"),
      ("middle", "střed prvku do poloviny výšky malých písmen rodiče nad jeho účařím; v buňce obsah uprostřed"),
      ("text-bottom", "dolní hrana prvku na dolní hraně písma rodiče"),
      ("text-top", "horní hrana prvku na horní hraně písma rodiče"),
      ("top", "horní hrana prvku na horní hraně řádku; v buňce obsah nahoře"),
      ("sub", "dolní index: účaří prvku se sníží"),
      ("super", "horní index: účaří prvku se zvýší")],
     "td {\n   vertical-align: top;\n}",
     "Obsah buněk tabulky začíná u jejich horního okraje.")

prop("text-transform",
     "Mění velikost písmen při zobrazení textu: převede ho na velká nebo malá písmena, nebo zvětší první písmeno "
     "každého slova. Text v dokumentu zůstává beze změny, mění se jen jeho vzhled.",
     "Karta <B>Text2</B>, seznam „Transformování:“.",
     [("capitalize", "první písmeno každého slova velké"),
      ("lowercase", "vše malými písmeny"),
      ("uppercase", "vše velkými písmeny"),
      ("none", "bez převodu (výchozí hodnota); ruší převod zděděný od rodiče")],
     "h2 {\n   text-transform: uppercase;\n}",
     "Nadpisy H2 se zobrazí velkými písmeny.")

SIZE_NOTE = ("Ve výchozím stavu jde o rozměr obsahu bez vnitřního odsazení a okraje; ty se k němu přičítají. "
             "Na nenahrazované řádkové prvky (například SPAN) nepůsobí.")
prop("height",
     "Určuje výšku prvku. " + SIZE_NOTE + " Procenta se počítají z výšky obsahujícího bloku; nemá-li ten pevnou "
     "výšku, chovají se jako <CODE>auto</CODE>. Obsah, který se do výšky nevejde, řídí "
     "<A HREF=\"overflow.htm\">overflow</A>.",
     "Karta <B>Velikost</B>, pole „Výška:“. " + UNITS,
     [("*číslo a jednotka", "výška, např. <CODE>200px</CODE> nebo <CODE>50%</CODE>"),
      ("auto", "výška podle obsahu (výchozí hodnota)")],
     "div.okno {\n   height: 150px;\n   overflow: auto;\n}",
     "Prvky DIV třídy okno jsou vysoké 150 pixelů; delší obsah lze posouvat.")
prop("width",
     "Určuje šířku prvku. " + SIZE_NOTE + " Procenta se počítají ze šířky obsahujícího bloku.",
     "Karta <B>Velikost</B>, pole „Šířka:“. " + UNITS,
     [("*číslo a jednotka", "šířka, např. <CODE>300px</CODE> nebo <CODE>80%</CODE>"),
      ("auto", "blok vyplní šířku rodiče (výchozí hodnota)")],
     "div.sloupec {\n   width: 50%;\n}",
     "Prvky DIV třídy sloupec jsou široké polovinu svého rodiče.")
prop("overflow",
     "Určuje, co se stane s obsahem, který se nevejde do prvku s omezenou výškou nebo šířkou: zda přesahuje, "
     "je oříznut, nebo lze prvek posouvat posuvníky.",
     "Karta <B>Velikost</B>, seznam „Chování obsahu:“.",
     [("auto", "posuvníky se zobrazí, jen když se obsah nevejde"),
      ("hidden", "přesahující obsah je oříznut, bez posuvníků"),
      ("scroll", "obsah je oříznut a posuvníky jsou zobrazeny vždy"),
      ("visible", "obsah přesahuje přes okraj prvku (výchozí hodnota)")],
     "pre {\n   width: 400px;\n   overflow: auto;\n}",
     "Dlouhé řádky v PRE lze posouvat vodorovným posuvníkem.")

prop("position",
     "Určuje způsob umístění prvku. Umístěný prvek (jiná hodnota než <CODE>static</CODE>) se posouvá vlastnostmi "
     "<A HREF=\"top.htm\">top</A>, <A HREF=\"right.htm\">right</A>, <A HREF=\"bottom.htm\">bottom</A> a "
     "<A HREF=\"left.htm\">left</A> a jeho pořadí ve vrstvách určuje <A HREF=\"z-index.htm\">z-index</A>.",
     "Karta <B>Pozice</B>, seznam „Pozice:“.",
     [("absolute", "prvek je vyjmut z toku dokumentu (místo po něm nezůstává) a umístí se vůči nejbližšímu "
                   "umístěnému předkovi, jinak vůči ploše velikosti okna na začátku dokumentu"),
      ("fixed", "jako absolute, ale vůči oknu prohlížeče: při posouvání stránky zůstává na místě"),
      ("relative", "prvek zůstává v toku dokumentu a posune se vůči své běžné poloze; místo po něm zůstává"),
      ("static", "běžné umístění v toku dokumentu; top, right, bottom a left nemají účinek (výchozí hodnota)")],
     "div.menu {\n   position: absolute;\n   top: 10px;\n   left: 10px;\n}",
     "Prvek DIV třídy menu stojí 10 pixelů od horního a levého okraje.")
OFFSET = {"top": ("horní", "horního", "dolů", "nahoru"), "bottom": ("dolní", "dolního", "nahoru", "dolů"),
          "left": ("levé", "levého", "doprava", "doleva"), "right": ("pravé", "pravého", "doleva", "doprava")}
for s, adj, gen, where in SIDES:
    f, g, inward, outward = OFFSET[s]
    prop(s,
         "Určuje polohu umístěného prvku (viz <A HREF=\"position.htm\">position</A>). U hodnot <CODE>absolute</CODE> "
         "a <CODE>fixed</CODE> je to vzdálenost %s okraje prvku od %s okraje obsahujícího bloku (u fixed od okna "
         "prohlížeče); u <CODE>relative</CODE> posun prvku %s od jeho běžné polohy. Záporná hodnota posouvá "
         "%s. Na neumístěné prvky (<CODE>static</CODE>) nepůsobí." % (g, g, inward, outward),
         "Karta <B>Pozice</B>: v seznamu „Umístění:“ vyberte <CODE>%s:</CODE> a vedle zapište číslo. %s"
         % (s, UNITS),
         [("*číslo a jednotka", "vzdálenost, např. <CODE>20px</CODE>; procenta se počítají z %s obsahujícího bloku"
           % ("výšky" if s in ("top", "bottom") else "šířky")),
          ("auto", "poloha podle ostatních vlastností (výchozí hodnota)")],
         "div.lista {\n   position: fixed;\n   %s: 0;\n}" % s,
         "Prvek DIV třídy lista je přilepen k %s okraji okna." % {"top": "hornímu", "bottom": "dolnímu",
                                                                  "left": "levému", "right": "pravému"}[s])

prop("z-index",
     "Určuje pořadí umístěných prvků ve vrstvách, když se překrývají: prvek s vyšším číslem leží nad prvkem "
     "s nižším. Působí jen na umístěné prvky (<A HREF=\"position.htm\">position</A> jiné než "
     "<CODE>static</CODE>); číslo smí být i záporné.",
     "Karta <B>Pozice</B>, pole „Vrstva:“; zapisuje se celé číslo bez jednotky.",
     [("*celé číslo", "pořadí vrstvy, např. <CODE>10</CODE>"),
      ("auto", "prvek netvoří vlastní vrstvu a leží v pořadí dokumentu (výchozí hodnota)")],
     "div.okno {\n   position: absolute;\n   z-index: 10;\n}",
     "Prvek DIV třídy okno leží nad umístěnými prvky s nižším z-index.")

prop("clear",
     "Určuje, že prvek nesmí stát vedle plovoucích prvků (viz <A HREF=\"float.htm\">float</A>) na zadané straně: "
     "prvek se posune pod ně. Používá se například pro text, který má pokračovat až pod obrázkem.",
     "Karta <B>Ostatní</B>, seznam „Přiléhaní k okraji:“.",
     [("both", "prvek začne pod plovoucími prvky vlevo i vpravo"),
      ("left", "prvek začne pod plovoucími prvky vlevo"),
      ("right", "prvek začne pod plovoucími prvky vpravo"),
      ("none", "prvek smí stát vedle plovoucích prvků (výchozí hodnota)")],
     "h2 {\n   clear: both;\n}",
     "Každý nadpis H2 začne až pod obrázky obtékanými textem.")
prop("display",
     "Určuje, jak se prvek zobrazí: jako blok, jako část řádku, jako položka seznamu, nebo vůbec. Mění jen "
     "vzhled, ne význam značky.",
     "Karta <B>Ostatní</B>, seznam „Vyobrazení:“.",
     [("block", "blok: začíná na novém řádku a zabírá celou šířku (jako P nebo DIV)"),
      ("inline", "řádkový prvek: stojí v řádku textu (jako SPAN nebo B); výchozí hodnota vlastnosti, "
                 "prohlížeč ji však mnoha značkám, např. P nebo DIV, mění na block"),
      ("list-item", "položka seznamu s odrážkou (jako LI)"),
      ("none", "prvek se nezobrazí a nezabírá žádné místo; na rozdíl od "
               "<A HREF=\"visibility.htm\">visibility</A>: <CODE>hidden</CODE>")],
     "span.blok {\n   display: block;\n}",
     "Prvky SPAN třídy blok se zobrazí jako samostatné bloky.")
prop("float",
     "Přesune prvek k levému nebo pravému okraji rodiče a následující obsah ho obtéká. Obvykle se tak umisťují "
     "obrázky v textu. Plovoucí prvek je vždy zobrazen jako blok; obtékání ukončí "
     "<A HREF=\"clear.htm\">clear</A>.",
     "Karta <B>Ostatní</B>, seznam „Zarovnat plovoucí tág:“.",
     [("left", "prvek vlevo, obsah ho obtéká zprava"),
      ("right", "prvek vpravo, obsah ho obtéká zleva"),
      ("none", "prvek neplave (výchozí hodnota)")],
     "img.foto {\n   float: right;\n   margin-left: 10px;\n}",
     "Obrázky třídy foto stojí vpravo a text je obtéká zleva.")
prop("visibility",
     "Určuje, zda je prvek viditelný. Skrytý prvek dál zabírá své místo na stránce (na rozdíl od "
     "<A HREF=\"display.htm\">display</A>: <CODE>none</CODE>); vnořený prvek s hodnotou <CODE>visible</CODE> "
     "se v něm zobrazí.",
     "Karta <B>Ostatní</B>, seznam „Viditelnost:“.",
     [("collapse", "u řádků a sloupců tabulky je skryje i s jejich místem; u ostatních prvků jako hidden"),
      ("hidden", "prvek je neviditelný, ale zabírá místo"),
      ("inherit", "převezme hodnotu rodiče (klíčové slovo inherit lze použít u každé vlastnosti)"),
      ("visible", "prvek je viditelný (výchozí hodnota)")],
     "tr.skryty {\n   visibility: collapse;\n}",
     "Řádky tabulky třídy skryty se nezobrazí a tabulka se zúží o jejich výšku.")

# One line for the contents page.
SUMMARY = {
    "background-color": "barva pozadí", "background-image": "obrázek v pozadí",
    "background-repeat": "opakování obrázku v pozadí", "background-position": "poloha obrázku v pozadí",
    "background-attachment": "pevný nebo posouvaný obrázek v pozadí",
    "border": "šířka, styl a barva všech okrajů", "border-color": "barva okrajů",
    "border-style": "styl čáry okrajů", "border-width": "šířka okrajů",
    "color": "barva textu", "font-family": "písmo", "font-size": "velikost písma", "font-style": "kurzíva",
    "font-variant": "kapitálky", "font-weight": "tučnost písma", "text-decoration": "podtržení a přeškrtnutí",
    "list-style": "typ, pozice a obrázek odrážky", "list-style-image": "obrázek jako odrážka",
    "list-style-position": "pozice odrážky", "list-style-type": "typ odrážky nebo číslování",
    "margin": "vnější odsazení", "padding": "vnitřní odsazení",
    "letter-spacing": "mezery mezi znaky", "word-spacing": "mezery mezi slovy", "line-height": "výška řádku",
    "text-indent": "odsazení prvního řádku", "text-align": "vodorovné zarovnání textu",
    "vertical-align": "svislé zarovnání, horní a dolní index", "text-transform": "velká a malá písmena",
    "height": "výška", "width": "šířka", "overflow": "přesahující obsah, posuvníky",
    "position": "způsob umístění", "z-index": "pořadí vrstev",
    "clear": "ukončení obtékání", "display": "způsob zobrazení", "float": "plovoucí prvek, obtékání",
    "visibility": "viditelnost",
}
for s, adj, gen, where in SIDES:
    SUMMARY["border-" + s] = "%s okraj: šířka, styl a barva" % adj
    SUMMARY["border-%s-color" % s] = "barva %s okraje" % gen
    SUMMARY["border-%s-style" % s] = "styl %s okraje" % gen
    SUMMARY["border-%s-width" % s] = "šířka %s okraje" % gen
    f = {"top": "horní", "right": "pravé", "bottom": "dolní", "left": "levé"}[s]
    SUMMARY["margin-" + s] = "%s vnější odsazení" % f
    SUMMARY["padding-" + s] = "%s vnitřní odsazení" % f
    SUMMARY[s] = "poloha od %s okraje" % gen

# Related pages shown at the foot of a page.
def related(name):
    out = []
    if name.startswith("border"):
        out = ["border", "border-style", "border-width", "border-color"] + ["border-" + s for s in SIDE_ORDER]
        parts = name.split("-")
        if len(parts) >= 2 and parts[1] in dict((s[0], 1) for s in SIDES):
            side = parts[1]
            out = ["border-" + side] + ["border-%s-%s" % (side, a) for a in ("style", "width", "color")] + out
    elif name.startswith("margin"):
        out = ["margin"] + ["margin-" + s for s, *_ in SIDES] + ["padding"]
    elif name.startswith("padding"):
        out = ["padding"] + ["padding-" + s for s, *_ in SIDES] + ["margin"]
    elif name.startswith("background"):
        out = [p for p in TABS[0][1]]
    elif name.startswith("list-style"):
        out = [p for p in TABS[3][1]]
    elif name.startswith("font") or name in ("color", "text-decoration"):
        out = [p for p in TABS[2][1]]
    elif name in ("position", "top", "right", "bottom", "left", "z-index"):
        out = [p for p in TABS[8][1]]
    elif name in ("height", "width", "overflow"):
        out = [p for p in TABS[7][1]]
    elif name in ("display", "visibility", "float", "clear"):
        out = [p for p in TABS[9][1]]
    else:
        out = [p for p in TABS[5][1]] + ["text-transform"]
    seen = []
    for p in out:
        if p != name and p not in seen:
            seen.append(p)
    return seen


# ---------------------------------------------------------------------------
# Writing.

CSS_TEXT = """body { font-family: Arial, sans-serif; margin: 30px; max-width: 50em; color: #222; }
h1 { color: #C00000; font-family: "Courier New", monospace; }
h1.obsah { font-family: Arial, sans-serif; }
h2 { border-bottom: 1px solid #CCC; }
table.fakta, table.hodnoty { border-collapse: collapse; margin: 0.5em 0; }
table.fakta th, table.hodnoty th { text-align: left; vertical-align: top; background: #EEE; padding: 3px 8px; }
table.fakta td, table.hodnoty td { vertical-align: top; padding: 3px 8px; border-bottom: 1px solid #DDD; }
pre.priklad { background: #F4F4F4; border: 1px solid #CCC; padding: 6px 10px; }
code { font-family: "Courier New", monospace; color: #004080; }
p.navigace { font-size: 90%; }
"""


class Writer:
    def __init__(self, outdir):
        self.outdir = outdir
        self.written = []
        self.charrefs = 0

    def put(self, name, text):
        """Writes text as Windows-1250 with CR LF; other characters become numeric references."""
        text = text.replace("\r\n", "\n").replace("\n", "\r\n")
        data = bytearray()
        for ch in text:
            try:
                data += ch.encode("cp1250")
            except UnicodeEncodeError:
                data += ("&#%d;" % ord(ch)).encode("ascii")
                self.charrefs += 1
        with open(os.path.join(self.outdir, name), "wb") as f:
            f.write(bytes(data))
        self.written.append(name)


def head(title):
    return ("<HTML>\n<HEAD>\n"
            "   <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">\n"
            "   <TITLE>%s</TITLE>\n"
            "   <LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"help.css\">\n"
            "</HEAD>\n<BODY>\n" % title)


def esc(s):
    return html.escape(s, quote=False)


def code_or_link(name, pages):
    if name in pages:
        return "<A HREF=\"%s.htm\"><CODE>%s</CODE></A>" % (name, esc(name))
    return "<CODE>%s</CODE>" % esc(name)


def initial_text(name, d, pages, l10n_used):
    init = d["initial"]
    if isinstance(init, list):
        return ("jako u jednotlivých vlastností, které zápis nastavuje: "
                + ", ".join(code_or_link(p, pages) for p in init))
    if init in KEYS_CZ:
        l10n_used.add(init)
        return KEYS_CZ[init]
    if init in ("dependsOnUserAgent",):
        return KEYS_CZ[init]
    out = "<CODE>%s</CODE>" % esc(init)
    note = INITIAL_NOTE.get(init)
    if note:
        out += " (%s)" % note
    return out


def syntax_terms(name, syntax, syntaxes, pages):
    """Explains each value type in the syntax, in order of first appearance."""
    items = []
    seen = set()
    queue = [(t, True) for t in re.findall(r"<[^<>]+>", syntax)]
    while queue:
        tok, top = queue.pop(0)
        if tok in seen:
            continue
        inner = tok[1:-1]
        base = inner.split(" ")[0]
        # Types inside a definition are explained only when we have Czech text for them.
        if not top and base not in TYPES_CZ:
            continue
        seen.add(tok)
        inner = tok[1:-1]
        if inner.startswith("'") and inner.endswith("'"):
            p = inner[1:-1]
            items.append("<CODE>%s</CODE> &ndash; hodnota vlastnosti %s" % (esc(tok), code_or_link(p, pages)))
            continue
        base = inner.split(" ")[0]
        rng = inner[len(base):].strip()
        if base in TYPES_CZ:
            text = TYPES_CZ[base]
        elif base in syntaxes:
            text = "<CODE>%s</CODE>" % esc(syntaxes[base]["syntax"])
            queue += [(t, False) for t in re.findall(r"<[^<>]+>", syntaxes[base]["syntax"])]
        else:
            raise SystemExit("%s: no explanation for the value type %s" % (name, tok))
        if rng:
            m = re.fullmatch(r"\[(-?[0-9]+|-∞),(-?[0-9]+|∞)\]", rng)
            if not m:
                raise SystemExit("%s: unknown range %s" % (name, rng))
            lo, hi = m.groups()
            if hi == "∞":
                text += "; nejméně %s" % lo
            else:
                text += "; od %s do %s" % (lo, hi)
        items.append("<CODE>%s</CODE> &ndash; %s" % (esc(tok), text))
    return items


def property_page(name, tab, d, mdn, syntaxes, pages, l10n_used):
    t = P[name]
    out = [head("%s - nápověda CSS" % name)]
    out.append("   <P CLASS=\"navigace\"><A HREF=\"index.htm\">Obsah nápovědy CSS</A> &gt; "
               "<A HREF=\"index.htm#%s\">%s</A></P>\n" % (anchor(tab), esc(tab)))
    out.append("   <H1>%s</H1>\n" % esc(name))
    out.append("   <P>%s</P>\n" % t["desc"])
    applies = d["appliesto"]
    applies = APPLIESTO_FIX.get((name, applies), applies)
    if applies not in KEYS_CZ:
        raise SystemExit("%s: no Czech text for appliesto %s" % (name, applies))
    l10n_used.add(applies)
    out.append("   <TABLE CLASS=\"fakta\">\n")
    out.append("      <TR><TH>Syntaxe</TH><TD><CODE>%s</CODE></TD></TR>\n" % esc(d["syntax"]))
    out.append("      <TR><TH>Výchozí hodnota</TH><TD>%s</TD></TR>\n" % initial_text(name, d, pages, l10n_used))
    out.append("      <TR><TH>Dědí se</TH><TD>%s</TD></TR>\n" % ("ano" if d["inherited"] else "ne"))
    out.append("      <TR><TH>Platí pro</TH><TD>%s</TD></TR>\n" % KEYS_CZ[applies])
    out.append("   </TABLE>\n")
    if d.get("status", "standard") != "standard":
        out.append("   <P>Vlastnost není standardní ani ustálená (%s).</P>\n" % esc(d["status"]))
    terms = syntax_terms(name, d["syntax"], syntaxes, pages)
    out.append("   <P>Jak číst syntaxi, popisuje <A HREF=\"index.htm#syntaxe\">obsah nápovědy</A>.")
    if terms:
        out.append(" Typy hodnot v syntaxi:</P>\n   <UL>\n")
        for it in terms:
            out.append("      <LI>%s</LI>\n" % it)
        out.append("   </UL>\n")
    else:
        out.append("</P>\n")
    out.append("   <H2>V okně stylu</H2>\n   <P>%s</P>\n" % t["field"])
    if t["values"]:
        out.append("   <TABLE CLASS=\"hodnoty\">\n      <TR><TH>Hodnota</TH><TH>Význam</TH></TR>\n")
        for v, m in t["values"]:
            if v.startswith("*"):
                shown = "<I>%s</I>" % esc(v[1:])
            else:
                shown = ", ".join("<CODE>%s</CODE>" % esc(x) for x in v.split(", "))
            out.append("      <TR><TD NOWRAP>%s</TD><TD>%s</TD></TR>\n" % (shown, m))
        out.append("   </TABLE>\n")
    out.append("   <H2>Příklad</H2>\n   <PRE CLASS=\"priklad\">%s</PRE>\n   <P>%s</P>\n"
               % (esc(t["example"]), t["note"]))
    rel = [p for p in related(name) if p in pages]
    if rel:
        out.append("   <P>Viz také: %s.</P>\n" % ", ".join(
            "<A HREF=\"%s.htm\">%s</A>" % (p, esc(p)) for p in rel))
    out.append("   <P CLASS=\"navigace\"><A HREF=\"index.htm\">Zpět na obsah</A></P>\n</BODY>\n</HTML>\n")
    return "".join(out)


def anchor(tab):
    return {"Pozadí": "pozadi", "Ohraničení": "ohraniceni", "Písmo": "pismo", "Seznam": "seznam",
            "Odsazení": "odsazeni", "Text": "text", "Text2": "text2", "Velikost": "velikost",
            "Pozice": "pozice", "Ostatní": "ostatni"}[tab]


def index_page(pages):
    out = [head("Nápověda CSS - obsah")]
    out.append("   <H1 CLASS=\"obsah\">Kaskádové styly CSS</H1>\n")
    out.append("   <P>Okno „Kaskádový styl - CSS“ skládá deklarace stylu po skupinách vlastností. Na kartě se "
               "skupinou vyplňte pole a stiskněte „Použít“: deklarace z právě zobrazené karty se přidají do pole "
               "mezi složené závorky na kartě „Kaskádový styl“. Tam také zadáte selektor (značku, třídu, "
               "pseudotřídu) a styl vložíte do dokumentu jako atribut STYLE, jako třídu CLASS s pravidlem v bloku "
               "STYLE, nebo ho přesunete do souboru se styly na kartě „Soubor se styly“.</P>\n")
    out.append("   <P>Stránky popisují každou vlastnost, kterou okno umí zapsat: co dělá, její syntaxi, výchozí "
               "hodnotu, zda se dědí, pro které prvky platí, hodnoty nabízené v okně a příklad.</P>\n")
    for tab, props in TABS:
        out.append("   <H2><A NAME=\"%s\"></A>%s</H2>\n   <UL>\n" % (anchor(tab), esc(tab)))
        for p in props:
            out.append("      <LI><A HREF=\"%s.htm\"><CODE>%s</CODE></A> &ndash; %s</LI>\n"
                       % (p, esc(p), SUMMARY[p]))
        out.append("   </UL>\n")
    out.append("""   <H2><A NAME="syntaxe"></A>Jak číst syntaxi</H2>
   <UL>
      <LI>Slova jako <CODE>solid</CODE> nebo <CODE>auto</CODE> se píší tak, jak stojí.</LI>
      <LI><CODE>&lt;length&gt;</CODE> a podobné názvy ve špičatých závorkách jsou typy hodnot; jejich význam je
          vysvětlen pod syntaxí. <CODE>&lt;'margin-top'&gt;</CODE> v apostrofech znamená hodnotu uvedené vlastnosti.</LI>
      <LI><CODE>A | B</CODE> &ndash; právě jedna z možností.</LI>
      <LI><CODE>A || B</CODE> &ndash; jedna nebo více možností v libovolném pořadí.</LI>
      <LI><CODE>A &amp;&amp; B</CODE> &ndash; všechny části v libovolném pořadí.</LI>
      <LI><CODE>[ ]</CODE> &ndash; seskupení; <CODE>?</CODE> &ndash; část lze vynechat;
          <CODE>+</CODE> &ndash; jednou nebo vícekrát; <CODE>*</CODE> &ndash; libovolněkrát;
          <CODE>{1,4}</CODE> &ndash; jednou až čtyřikrát; <CODE>#</CODE> &ndash; jednou nebo vícekrát, oddělené čárkami.</LI>
      <LI><CODE>[0,&#8734;]</CODE> za typem &ndash; hodnota nesmí být záporná.</LI>
      <LI>Každá vlastnost přijímá také klíčová slova <CODE>inherit</CODE> (hodnota rodiče),
          <CODE>initial</CODE> (výchozí hodnota) a <CODE>unset</CODE>; syntaxe je neuvádí.</LI>
   </UL>
   <H2><A NAME="jednotky"></A>Jednotky délky</H2>
   <P>Pole s čísly mají vedle sebe seznam jednotek. Číslo a jednotka se píší bez mezery, např. <CODE>12pt</CODE>.
   Nula smí být bez jednotky. Desetinná místa se v CSS oddělují tečkou, např. <CODE>1.5em</CODE>.</P>
   <TABLE CLASS="hodnoty">
      <TR><TH>Jednotka</TH><TH>Význam</TH></TR>
      <TR><TD><CODE>in</CODE></TD><TD>palec, 2,54 cm</TD></TR>
      <TR><TD><CODE>cm</CODE></TD><TD>centimetr</TD></TR>
      <TR><TD><CODE>mm</CODE></TD><TD>milimetr</TD></TR>
      <TR><TD><CODE>pt</CODE></TD><TD>typografický bod, 1/72 palce</TD></TR>
      <TR><TD><CODE>px</CODE></TD><TD>pixel, v CSS 1/96 palce</TD></TR>
      <TR><TD><CODE>pc</CODE></TD><TD>pica, 12 bodů</TD></TR>
      <TR><TD><CODE>em</CODE></TD><TD>velikost písma prvku (u vlastnosti font-size velikost písma rodiče)</TD></TR>
      <TR><TD><CODE>ex</CODE></TD><TD>výška malého písmene x v písmu prvku</TD></TR>
      <TR><TD><CODE>%</CODE></TD><TD>procento; z čeho se počítá, uvádí stránka vlastnosti</TD></TR>
   </TABLE>
   <P>Fyzické jednotky (in, cm, mm, pt, pc) se hodí pro tisk; na obrazovce prohlížeč počítá 1 in = 96 px.
   Jednotky em, ex a procenta se přizpůsobí velikosti písma nebo okna.</P>
""")
    out.append("   <P CLASS=\"navigace\">Údaje o syntaxi, výchozích hodnotách, dědění a platnosti vlastností pocházejí "
               "z dat mdn-data (volné dílo, CC0), viz SOURCES.txt.</P>\n</BODY>\n</HTML>\n")
    return "".join(out)


def sources_text(version, mdndir):
    return ("CSS help pages (help/css)\n"
            "\n"
            "Facts on each page - the syntax, the initial value, whether the property is\n"
            "inherited, what it applies to, and the definitions of value types used in the\n"
            "syntax - come from the mdn-data package, version %s\n"
            "(css/properties.json, css/syntaxes.json; the meaning of its \"initial\" and\n"
            "\"appliesto\" keys, l10n/css.json, rendered in Czech by us).\n"
            "Licence of mdn-data: CC0 1.0 Universal (public domain dedication).\n"
            "\n"
            "vertical-align: this mdn-data version says it applies \"as its longhands\"\n"
            "without naming any; the page says \"inline-level elements and table cells\",\n"
            "the value earlier mdn-data versions give.\n"
            "\n"
            "The descriptions, the meaning of the values offered by the style window, the\n"
            "examples and all Czech text are our own and belong to the program.\n"
            "\n"
            "Made by tools/make_css_help.py; run it again to rebuild the pages.\n" % version)


# ---------------------------------------------------------------------------
# Checks.

def check(outdir, names, pages):
    errors = []
    for n in names:
        path = os.path.join(outdir, n)
        raw = open(path, "rb").read()
        if b"\n" in raw.replace(b"\r\n", b""):
            errors.append("%s: line end other than CR LF" % n)
        if b"\r" in raw.replace(b"\r\n", b""):
            errors.append("%s: lone CR" % n)
        try:
            text = raw.decode("cp1250")
        except UnicodeDecodeError as e:
            errors.append("%s: not Windows-1250: %s" % (n, e))
            continue
        if "?" in text and n.endswith(".htm") and re.search(r"[A-Za-zá-ž]\?[A-Za-zá-ž]", text):
            errors.append("%s: suspicious '?' inside a word" % n)
        if not n.endswith(".htm"):
            continue
        if 'CONTENT="text/html; charset=windows-1250"' not in text:
            errors.append("%s: charset line missing" % n)
        if n != "index.htm":
            for sec in ("<TH>Syntaxe</TH>", "<TH>Výchozí hodnota</TH>", "<TH>Dědí se</TH>",
                        "<TH>Platí pro</TH>", "<H2>Příklad</H2>", "HREF=\"index.htm\""):
                if sec not in text:
                    errors.append("%s: section %s missing" % (n, sec))
            if not re.search(r"<TH>Dědí se</TH><TD>(ano|ne)</TD>", text):
                errors.append("%s: inheritance not ano/ne" % n)
        for m in re.finditer(r'(?:HREF|SRC)="([^"]*)"', text, re.I):
            target = m.group(1)
            if re.match(r"[a-z]+:", target):
                errors.append("%s: link outside the help: %s" % (n, target))
                continue
            file, _, frag = target.partition("#")
            file = file or n
            tpath = os.path.join(outdir, file)
            if "/" in file or "\\" in file or not os.path.isfile(tpath):
                errors.append("%s: broken link %s" % (n, target))
                continue
            if frag:
                ttext = open(tpath, "rb").read().decode("cp1250", "replace")
                if ('NAME="%s"' % frag) not in ttext:
                    errors.append("%s: missing anchor %s" % (n, target))
    index = open(os.path.join(outdir, "index.htm"), "rb").read().decode("cp1250")
    for p in pages:
        if 'HREF="%s.htm"' % p not in index:
            errors.append("index.htm does not link %s" % p)
    return errors


def find_mdn(arg):
    cands = [arg] if arg else ["/tmp/src/node_modules/mdn-data", "/usr/share/nodejs/mdn-data"]
    for c in cands:
        if c and os.path.isfile(os.path.join(c, "css", "properties.json")):
            return c
    raise SystemExit("mdn-data not found (tried %s); install node-mdn-data or the npm package mdn-data"
                     % ", ".join(cands))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    mdndir = find_mdn(sys.argv[1] if len(sys.argv) > 1 else None)
    outdir = sys.argv[2] if len(sys.argv) > 2 else os.path.normpath(os.path.join(here, "..", "help", "css"))
    os.makedirs(outdir, exist_ok=True)
    props = json.load(open(os.path.join(mdndir, "css", "properties.json"), encoding="utf-8"))
    syntaxes = json.load(open(os.path.join(mdndir, "css", "syntaxes.json"), encoding="utf-8"))
    version = "unknown"
    pj = os.path.join(mdndir, "package.json")
    if os.path.isfile(pj):
        version = json.load(open(pj, encoding="utf-8")).get("version", "unknown")
    l10n = {}
    lj = os.path.join(mdndir, "l10n", "css.json")
    if os.path.isfile(lj):
        l10n = json.load(open(lj, encoding="utf-8"))

    pages = [p for _, ps in TABS for p in ps]
    if len(set(pages)) != len(pages):
        raise SystemExit("a property is listed twice")
    missing = [p for p in pages if p not in props]
    if missing:
        raise SystemExit("mdn-data lacks: " + ", ".join(missing))
    for p in pages:
        if p not in P or p not in SUMMARY:
            raise SystemExit("no text for " + p)

    w = Writer(outdir)
    l10n_used = set()
    for tab, ps in TABS:
        for p in ps:
            w.put(p + ".htm", property_page(p, tab, props[p], props, syntaxes, set(pages), l10n_used))
    w.put("index.htm", index_page(pages))
    w.put("help.css", CSS_TEXT)
    w.put("SOURCES.txt", sources_text(version, mdndir))

    # Every mdn key we translated must be one mdn-data knows.
    unknown = [k for k in l10n_used if l10n and k not in l10n]
    if unknown:
        raise SystemExit("keys not in l10n/css.json: " + ", ".join(sorted(unknown)))

    stale = [f for f in os.listdir(outdir) if f not in w.written]
    errors = check(outdir, w.written, pages)
    if stale:
        errors.append("files not made by this tool: " + ", ".join(sorted(stale)))
    if errors:
        for e in errors:
            print("ERROR:", e, file=sys.stderr)
        raise SystemExit(1)
    print("mdn-data %s: %d property pages, index.htm, help.css, SOURCES.txt in %s; "
          "%d characters written as numeric references" % (version, len(pages), outdir, w.charrefs))


if __name__ == "__main__":
    main()
