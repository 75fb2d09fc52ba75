#!/usr/bin/python3
"""Writes the six files of the web manual panel, data/stnd/<LANGUAGE>.txt for
ASP, CSS, HTML, JAVASCRIPT, PHP and XML.

    npm install --prefix /tmp/src mdn-data html-tag-names html-element-attributes
    apt-get install php-cli
    /usr/bin/python3 tools/make_web_manuals.py [--npm DIR] [--php PATH] [--out DIR]

Every file is Windows-1250 with CR LF, one record a line, three fields in
double quotes separated by commas: kind code, keyword, description.  The
format has no escape for a double quote, so descriptions use the Czech
quotes „ and “ instead and no field holds a straight double quote.

What a record's kind code does when the keyword is inserted:
  atr  blank + keyword (attribute without a value)
  atr1 blank + keyword + "" (keyword ends in "=": attribute with a value)
  com  comment around the selection; the keyword is "!-", "/* */", "'",
       "//" or "#"
  css  keyword + " ;" (keyword ends in ":": a property declaration)
  css1 keyword + " {" + two line breaks + "}" (selectors, block at-rules)
  scr  keyword (bold: statements and reserved words)
  scr1 keyword (plain: objects, properties, functions used in expressions)
  scr2 keyword + " {" + two line breaks + "}" (blocks of C-like languages)
  scr3 keyword + ";" (bold: jump statements)
  scr4 keyword + ";" (plain: calls that stand as a statement)
  scr5 do-while skeleton
  tag  "<" keyword ">" (empty HTML elements, declarations)
  tag1 blank + keyword (keywords inside a declaration)
  tag2 "<" keyword, line breaks, selection, "%>" (ASP blocks)
  tag3 "<" keyword, line breaks, selection, "?>" (PHP blocks, XML declaration)
  tag/ "<" keyword ">" selection "</" keyword ">" (paired elements)
  val  keyword (values, entities, units)
  val1 keyword in double quotes (attribute values)

Sources: CSS properties, syntax, initial values and inheritance, at-rules,
selectors, units and functions from mdn-data (CC0); HTML element names from
html-tag-names and attribute names with their elements from
html-element-attributes (both MIT); PHP function names and parameters from
the installed php-cli (its internal function list and reflection).  The
Czech descriptions, the JavaScript, ASP and XML lists, HTML values, entities
and event attributes are written here.  After writing, the files are read
back and checked.
"""
import argparse
import json
import os
import re
import subprocess
import sys

KINDS = {"atr", "atr1", "com", "css", "css1", "scr", "scr1", "scr2", "scr3",
         "scr4", "scr5", "tag", "tag1", "tag2", "tag3", "tag/", "val", "val1"}
COMMENT_KEYS = {"!-", "/* */", "'", "//", "#"}

REPLACED = {}   # character -> count of replacements for Windows-1250


def fit1250(text):
    """Replaces the few characters Windows-1250 lacks by faithful spellings."""
    subst = {"\u221e": "inf", "\u2212": "-", "\u2019": "'", "\u2018": "'",
             "\u201d": "\u201c", "\u00a0": " "}
    out = []
    for ch in text:
        try:
            ch.encode("cp1250")
            out.append(ch)
        except UnicodeEncodeError:
            if ch not in subst:
                raise SystemExit("no Windows-1250 spelling for %r in %r" % (ch, text))
            REPLACED[ch] = REPLACED.get(ch, 0) + 1
            out.append(subst[ch])
    return "".join(out)


def table(block):
    """Parses 'key|description' lines (blank lines and # comments skipped)."""
    rows = []
    for line in block.strip("\n").split("\n"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        key, sep, desc = line.partition("|")
        if not sep or not desc.strip():
            raise SystemExit("bad table line: %r" % line)
        rows.append((key.strip(), desc.strip()))
    return rows


def dtable(block):
    d = {}
    for k, v in table(block):
        if k in d:
            raise SystemExit("duplicate key %r" % k)
        d[k] = v
    return d


# ====================================================================== CSS

CSS_EXCLUDE = re.compile(
    r"^(--|corner-|timeline-trigger|interest-|trigger-scope|animation-trigger|"
    r"scroll-target-group|scroll-marker-group|scroll-axis-lock|reading-|border-shape|"
    r"caret|column-height|column-wrap|flex-line-count|frame-sizing|text-fit|"
    r"text-decoration-inset|window-drag|interactivity|dynamic-range-limit|"
    r"view-transition-scope|view-transition-class|math-|text-box|cx$|cy$|r$|rx$|ry$|x$|y$|d$|"
    r"marker|stop-|flood-|lighting-color|color-interpolation|shape-rendering|"
    r"shape-image-threshold|shape-margin|vector-effect|alignment-baseline|baseline-|"
    r"dominant-baseline|text-anchor|paint-order|clip-rule|path-length|fill-|stroke-dash|"
    r"stroke-line|stroke-miter|stroke-opacity|mask-|overflow-block|overflow-inline|"
    r"overflow-clip-margin|overflow-anchor|font-synthesis|font-variant-emoji|"
    r"font-variant-alternates|font-variant-east-asian|font-variant-position|font-palette|"
    r"font-optical-sizing|font-language-override|text-autospace|hyphenate-|"
    r"scroll-margin-(block|inline|left|right|bottom)|scroll-padding-(block|inline|left|right|bottom)|"
    r"overscroll-behavior-|contain-intrinsic-(block|inline|width|height)|initial-letter|"
    r"text-wrap-style|text-wrap-mode|white-space-collapse|line-clamp|ruby-overhang|ruby-align|"
    r"text-emphasis|text-combine-upright|hanging-punctuation|animation-composition|"
    r"transition-behavior|border-(start|end)-(start|end)-radius|image-orientation|"
    r"forced-color-adjust|transform-box|box-decoration-break|offset-(anchor|position|rotate)|"
    r"border-(block|inline)-(start|end)-(color|style|width)|position-|anchor|field-sizing)")

CSS_INITIAL = {
    "dependsOnUserAgent": "závisí na prohlížeči",
    "noneButOverriddenInUserAgentCSS": "none (prohlížeč jej přepisuje vlastním stylem)",
    "seeProse": "viz popis vlastnosti",
    "noPracticalInitialValue": "nemá praktickou výchozí hodnotu",
    "startOrNamelessValueIfLTRRightIfRTL": "start (starší zápis: left při psaní zleva, right zprava)",
    "zoomForTheTopLevelNoneForTheRest": "zoom pro nejvyšší úroveň, jinak none",
}

SIDES_F = {"top": "na horní straně", "right": "na pravé straně", "bottom": "na dolní straně",
           "left": "na levé straně",
           "block": "na počáteční i koncové straně ve směru bloku",
           "inline": "na počáteční i koncové straně ve směru řádku",
           "block-start": "na počáteční straně ve směru bloku",
           "block-end": "na koncové straně ve směru bloku",
           "inline-start": "na počáteční straně ve směru řádku",
           "inline-end": "na koncové straně ve směru řádku"}
PHYSICAL = ("top", "right", "bottom", "left")
SIDE_RE = "(top|right|bottom|left|block|inline|block-start|block-end|inline-start|inline-end)"


def czq(text):
    """Turns pairs of straight double quotes into the Czech quotes „ “."""
    parts = text.split('"')
    if len(parts) % 2 == 0:
        raise SystemExit("unpaired double quote in %r" % text)
    out = parts[0]
    for i in range(1, len(parts), 2):
        out += "\u201e" + parts[i] + "\u201c" + parts[i + 1]
    return out


def css_family(name):
    """Descriptions of the regular families (sides of margins, borders, ...)."""
    m = re.fullmatch(r"(margin|padding|scroll-margin|scroll-padding)-" + SIDE_RE, name)
    if m:
        what = {"margin": "Vnější okraj", "padding": "Vnitřní okraj",
                "scroll-margin": "Okraj oblasti přichycení při posouvání",
                "scroll-padding": "Vnitřní odsazení přichycení při posouvání"}[m.group(1)]
        if m.group(2) in PHYSICAL:
            return "%s %s prvku." % (what, SIDES_F[m.group(2)])
        return "%s %s (logická vlastnost podle směru psaní)." % (what, SIDES_F[m.group(2)])
    m = re.fullmatch(r"border-" + SIDE_RE + r"(?:-(color|style|width))?", name)
    if m:
        what = {None: "Rámeček", "color": "Barva rámečku", "style": "Styl čáry rámečku",
                "width": "Šířka rámečku"}[m.group(2)]
        extra = " Zkrácený zápis šířky, stylu a barvy." if m.group(2) is None else ""
        logical = "" if m.group(1) in PHYSICAL else " Logická vlastnost podle směru psaní."
        return "%s %s.%s%s" % (what, SIDES_F[m.group(1)], extra, logical)
    m = re.fullmatch(r"border-(top|bottom)-(left|right)-radius", name)
    if m:
        return "Zaoblení %s %s rohu rámečku." % (
            {"top": "horního", "bottom": "dolního"}[m.group(1)],
            {"left": "levého", "right": "pravého"}[m.group(2)])
    m = re.fullmatch(r"inset-(block|inline|block-start|block-end|inline-start|inline-end)", name)
    if m:
        return "Odstup umístěného prvku %s (logická obdoba top, right, bottom, left)." % SIDES_F[m.group(1)]
    m = re.fullmatch(r"(min-|max-)?(block|inline)-size", name)
    if m:
        what = {None: "Rozměr", "min-": "Nejmenší rozměr", "max-": "Největší rozměr"}[m.group(1)]
        return "%s prvku ve směru %s (logická obdoba %s)." % (
            what, {"block": "bloku", "inline": "řádku"}[m.group(2)],
            (m.group(1) or "") + {"block": "height", "inline": "width"}[m.group(2)])
    m = re.fullmatch(r"(border-image|mask-border)-(outset|repeat|slice|source|width)", name)
    if m:
        return {"outset": "O kolik obrázkový rámeček přesahuje okraj rámečku.",
                "repeat": "Jak se strany obrázkového rámečku opakují nebo roztahují.",
                "slice": "Jak se obrázek rámečku rozřeže na rohy, strany a střed.",
                "source": "Obrázek použitý jako rámeček.",
                "width": "Šířka obrázkového rámečku."}[m.group(2)]
    return None


CSS_PROPS = dtable("""
accent-color|Barva zvýraznění ovládacích prvků formuláře (zaškrtávací pole, přepínače, posuvníky).
align-content|Zarovnání řad flexboxu nebo mřížky na příčné ose kontejneru.
align-items|Výchozí zarovnání položek flexboxu nebo mřížky na příčné ose.
align-self|Zarovnání jedné položky na příčné ose; přepisuje align-items kontejneru.
all|Nastaví všechny vlastnosti prvku (kromě direction a unicode-bidi) na zadanou obecnou hodnotu.
animation|Zkrácený zápis animace: název, trvání, časování, zpoždění, opakování, směr, vyplnění a stav.
animation-delay|Zpoždění před začátkem animace.
animation-direction|Směr přehrávání animace (normal, reverse, alternate, alternate-reverse).
animation-duration|Doba trvání jednoho cyklu animace.
animation-fill-mode|Které styly animace platí před jejím začátkem a po jejím konci.
animation-iteration-count|Počet opakování animace (číslo nebo infinite).
animation-name|Název animace definované pravidlem @keyframes.
animation-play-state|Zda animace běží, nebo je pozastavena.
animation-timing-function|Průběh rychlosti animace v rámci cyklu (ease, linear, steps() …).
appearance|Vzhled ovládacího prvku: nativní vzhled systému, nebo none pro vlastní styl.
aspect-ratio|Upřednostňovaný poměr stran prvku, např. 16 / 9.
backdrop-filter|Grafické filtry (rozostření, jas …) použité na oblast za prvkem.
backface-visibility|Zda je vidět zadní strana prvku otočeného ve 3D.
background|Zkrácený zápis pozadí: barva, obrázek, umístění, velikost, opakování, ukotvení.
background-attachment|Zda se obrázek pozadí posouvá s obsahem, nebo je pevný (fixed).
background-blend-mode|Způsob prolnutí vrstev pozadí navzájem a s barvou pozadí.
background-clip|Do které oblasti (rámeček, vnitřní okraj, obsah, text) sahá pozadí.
background-color|Barva pozadí prvku.
background-image|Obrázek nebo přechod (gradient) v pozadí prvku.
background-origin|Oblast, od které se počítá umístění obrázku pozadí.
background-position|Umístění obrázku pozadí.
background-position-x|Vodorovné umístění obrázku pozadí.
background-position-y|Svislé umístění obrázku pozadí.
background-repeat|Opakování obrázku pozadí (repeat, repeat-x, repeat-y, no-repeat, space, round).
background-size|Velikost obrázku pozadí (rozměry, cover, contain).
border|Zkrácený zápis rámečku všech čtyř stran: šířka, styl a barva.
border-collapse|Zda se rámečky sousedních buněk tabulky slučují (collapse), nebo jsou oddělené (separate).
border-color|Barva rámečku (1 až 4 hodnoty pro jednotlivé strany).
border-image|Zkrácený zápis obrázkového rámečku.
border-radius|Zaoblení rohů rámečku (1 až 4 poloměry).
border-spacing|Mezery mezi rámečky buněk tabulky s oddělenými rámečky.
border-style|Styl čáry rámečku (solid, dashed, dotted, double, none …).
border-width|Šířka rámečku (1 až 4 hodnoty pro jednotlivé strany).
bottom|Vzdálenost dolního okraje umístěného prvku od dolního okraje jeho bloku.
box-shadow|Stíny kolem rámečku prvku: posuny, rozostření, rozšíření, barva, inset.
box-sizing|Zda width a height určují rozměr obsahu (content-box), nebo včetně okrajů a rámečku (border-box).
break-after|Zalomení stránky, sloupce nebo oblasti za prvkem.
break-before|Zalomení stránky, sloupce nebo oblasti před prvkem.
break-inside|Zda se smí stránka, sloupec nebo oblast zalomit uvnitř prvku.
caption-side|Umístění titulku tabulky (nad, nebo pod tabulkou).
clear|Zda se prvek posune pod předchozí plovoucí prvky (left, right, both).
clip-path|Oblast ořezu: viditelná je jen část prvku uvnitř zadaného tvaru.
color|Barva textu prvku.
color-scheme|Barevná schémata (light, dark), ve kterých se prvek umí zobrazit.
column-count|Počet sloupců vícesloupcové sazby.
column-fill|Vyrovnání obsahu do sloupců (balance, auto).
column-gap|Mezera mezi sloupci (vícesloupcová sazba, flexbox, mřížka).
column-rule|Zkrácený zápis dělicí čáry mezi sloupci.
column-rule-color|Barva dělicí čáry mezi sloupci.
column-rule-style|Styl dělicí čáry mezi sloupci.
column-rule-width|Šířka dělicí čáry mezi sloupci.
column-span|Zda prvek přesahuje přes všechny sloupce (all).
column-width|Ideální šířka sloupce vícesloupcové sazby.
columns|Zkrácený zápis column-width a column-count.
contain|Omezení, jak prvek a jeho obsah ovlivňují zbytek stránky (rozvržení, velikost, vykreslení).
contain-intrinsic-size|Náhradní velikost prvku, jehož obsah se (kvůli content-visibility) nevykresluje.
container|Zkrácený zápis container-name a container-type.
container-name|Jméno kontejneru pro dotazy @container.
container-type|Druh kontejneru pro dotazy @container (size, inline-size, normal).
content|Obsah vkládaný pseudoprvky ::before a ::after (text, counter(), attr(), url()).
content-visibility|Zda prohlížeč vykresluje obsah prvku; auto přeskočí obsah mimo obrazovku.
counter-increment|Zvýšení pojmenovaného čítače.
counter-reset|Vynulování (nastavení) pojmenovaného čítače.
counter-set|Nastavení pojmenovaného čítače na danou hodnotu.
cursor|Tvar ukazatele myši nad prvkem.
direction|Směr psaní textu (ltr zleva doprava, rtl zprava doleva).
display|Způsob zobrazení prvku (block, inline, flex, grid, none …).
empty-cells|Zda se u prázdných buněk tabulky kreslí rámeček a pozadí.
fill|Výplň tvaru SVG.
filter|Grafické filtry prvku (blur, brightness, grayscale …).
flex|Zkrácený zápis flex-grow, flex-shrink a flex-basis.
flex-basis|Výchozí velikost položky flexboxu na hlavní ose.
flex-direction|Směr hlavní osy flexboxu (row, column a obrácené varianty).
flex-flow|Zkrácený zápis flex-direction a flex-wrap.
flex-grow|Podíl položky flexboxu na volném místě.
flex-shrink|Míra zmenšení položky flexboxu při nedostatku místa.
flex-wrap|Zda se položky flexboxu zalamují do více řad.
float|Obtékání: prvek se posune vlevo nebo vpravo a obsah jej obtéká.
font|Zkrácený zápis písma: řez, varianta, tučnost, velikost, výška řádku a rodina.
font-family|Seznam rodin písma podle priority, na konci obecná rodina (serif, sans-serif …).
font-feature-settings|Nízkoúrovňové zapnutí typografických funkcí OpenType.
font-kerning|Použití vyrovnání mezer mezi dvojicemi znaků (kerning).
font-size|Velikost písma.
font-size-adjust|Přizpůsobení velikosti písma podle výšky malých písmen (x-height).
font-style|Řez písma (normal, italic, oblique).
font-variant|Zkrácený zápis variant písma (např. small-caps).
font-variant-caps|Kapitálky a jiné varianty velkých písmen.
font-variant-ligatures|Použití ligatur.
font-variant-numeric|Podoba číslic (tabulkové, proporcionální, zlomky …).
font-variation-settings|Osy proměnného písma (variable font).
font-weight|Tučnost písma (normal, bold nebo číslo 1–1000).
gap|Zkrácený zápis mezer mezi řádky a sloupci (row-gap, column-gap).
grid|Zkrácený zápis všech vlastností mřížky.
grid-area|Umístění položky do pojmenované oblasti nebo mezi linie mřížky.
grid-auto-columns|Velikost automaticky vytvářených sloupců mřížky.
grid-auto-flow|Jak se automaticky rozmisťují položky mřížky (row, column, dense).
grid-auto-rows|Velikost automaticky vytvářených řádků mřížky.
grid-column|Zkrácený zápis grid-column-start a grid-column-end.
grid-column-end|Koncová linie sloupců, kde položka mřížky končí.
grid-column-start|Počáteční linie sloupců, kde položka mřížky začíná.
grid-row|Zkrácený zápis grid-row-start a grid-row-end.
grid-row-end|Koncová linie řádků, kde položka mřížky končí.
grid-row-start|Počáteční linie řádků, kde položka mřížky začíná.
grid-template|Zkrácený zápis šablony mřížky (řádky, sloupce, oblasti).
grid-template-areas|Pojmenované oblasti mřížky zapsané jako řetězce.
grid-template-columns|Linie a velikosti sloupců mřížky.
grid-template-rows|Linie a velikosti řádků mřížky.
height|Výška prvku.
hyphens|Dělení slov na konci řádků (none, manual, auto); auto vyžaduje jazyk v atributu lang.
image-rendering|Algoritmus zvětšování obrázků (např. pixelated pro ostré pixely).
inset|Zkrácený zápis top, right, bottom a left.
isolation|Zda prvek vytváří nový kontext skládání (pro mix-blend-mode).
justify-content|Rozmístění položek flexboxu nebo sloupců mřížky na hlavní ose.
justify-items|Výchozí zarovnání položek mřížky v řádkovém směru.
justify-self|Zarovnání jedné položky v řádkovém směru.
left|Vzdálenost levého okraje umístěného prvku od levého okraje jeho bloku.
letter-spacing|Mezery mezi znaky (prostrkání).
line-break|Pravidla zalamování řádků, hlavně pro čínštinu, japonštinu a korejštinu.
line-height|Výška řádku.
list-style|Zkrácený zápis stylu seznamu: typ odrážky, umístění a obrázek.
list-style-image|Obrázek použitý jako odrážka položky seznamu.
list-style-position|Umístění odrážky uvnitř, nebo vně položky seznamu.
list-style-type|Typ odrážky nebo číslování (disc, circle, decimal, lower-alpha …).
margin|Vnější okraje prvku (1 až 4 hodnoty: horní, pravý, dolní, levý).
margin-block|Vnější okraje na počátku a konci bloku (logická vlastnost).
margin-inline|Vnější okraje na počátku a konci řádku (logická vlastnost).
mask|Maska prvku: zkrácený zápis obrázku masky, jejího umístění, velikosti a opakování.
max-height|Největší výška prvku.
max-width|Největší šířka prvku.
min-height|Nejmenší výška prvku.
min-width|Nejmenší šířka prvku.
mix-blend-mode|Způsob prolnutí prvku s obsahem pod ním.
object-fit|Jak se nahrazený prvek (obrázek, video) přizpůsobí svému rámci (fill, contain, cover …).
object-position|Umístění obsahu nahrazeného prvku v jeho rámci.
offset|Zkrácený zápis pohybu prvku po dráze.
offset-distance|Poloha prvku na dráze určené offset-path.
offset-path|Dráha, po které se prvek pohybuje.
opacity|Neprůhlednost prvku (0 průhledný až 1 plně viditelný).
order|Pořadí položky ve flexboxu nebo mřížce.
orphans|Nejmenší počet řádků odstavce, které zůstanou na konci stránky nebo sloupce.
outline|Zkrácený zápis obrysu (čára vně rámečku, nezabírá místo).
outline-color|Barva obrysu.
outline-offset|Odstup obrysu od rámečku prvku.
outline-style|Styl čáry obrysu.
outline-width|Šířka obrysu.
overflow|Co se stane s obsahem, který přetéká prvek (visible, hidden, scroll, auto, clip).
overflow-wrap|Zda se smí zalomit i uvnitř slova, které se nevejde na řádek.
overflow-x|Přetékání obsahu ve vodorovném směru.
overflow-y|Přetékání obsahu ve svislém směru.
overscroll-behavior|Chování na konci posouvání (zda se posouvání přenese na nadřazený prvek).
padding|Vnitřní okraje prvku (1 až 4 hodnoty: horní, pravý, dolní, levý).
padding-block|Vnitřní okraje na počátku a konci bloku (logická vlastnost).
padding-inline|Vnitřní okraje na počátku a konci řádku (logická vlastnost).
page|Pojmenovaná stránka (@page), na které se prvek tiskne.
perspective|Vzdálenost pozorovatele pro 3D transformace potomků.
perspective-origin|Bod pohledu pro vlastnost perspective.
place-content|Zkrácený zápis align-content a justify-content.
place-items|Zkrácený zápis align-items a justify-items.
place-self|Zkrácený zápis align-self a justify-self.
pointer-events|Zda a jak prvek reaguje na myš a dotyk (none = události projdou k prvku pod ním).
position|Způsob umístění prvku (static, relative, absolute, fixed, sticky).
print-color-adjust|Zda smí prohlížeč při tisku upravit barvy a pozadí (economy, exact).
quotes|Uvozovky vkládané hodnotami open-quote a close-quote.
resize|Zda smí uživatel měnit velikost prvku (both, horizontal, vertical, none).
right|Vzdálenost pravého okraje umístěného prvku od pravého okraje jeho bloku.
rotate|Otočení prvku (samostatná transformace).
row-gap|Mezera mezi řádky flexboxu nebo mřížky.
ruby-position|Umístění textu ruby (nad, nebo pod základním textem).
scale|Změna měřítka prvku (samostatná transformace).
scroll-behavior|Plynulé (smooth), nebo okamžité posouvání oblasti.
scroll-margin|Okraje oblasti přichycení při posouvání (scroll snap).
scroll-padding|Vnitřní odsazení posuvné oblasti pro přichycení.
scroll-snap-align|Zarovnání prvku při přichycení posouvání (start, end, center).
scroll-snap-stop|Zda se posouvání musí na prvku zastavit.
scroll-snap-type|Zapnutí a směr přichycení posouvání v kontejneru.
scrollbar-color|Barva jezdce a dráhy posuvníku.
scrollbar-gutter|Vyhrazení místa pro posuvník.
scrollbar-width|Šířka posuvníku (auto, thin, none).
shape-outside|Tvar, podle kterého text obtéká plovoucí prvek.
stroke|Barva tahu (obrysu) tvaru SVG.
stroke-width|Šířka tahu tvaru SVG.
tab-size|Šířka tabulátoru (počet mezer nebo délka).
table-layout|Algoritmus rozvržení tabulky (auto, fixed podle prvního řádku).
text-align|Vodorovné zarovnání textu (left, right, center, justify …).
text-align-last|Zarovnání posledního řádku odstavce.
text-decoration|Zkrácený zápis čar textu: podtržení, nadtržení, přeškrtnutí, styl a barva.
text-decoration-color|Barva čáry textu (podtržení apod.).
text-decoration-line|Druh čáry textu (underline, overline, line-through).
text-decoration-skip-ink|Zda podtržení přeskakuje dotažnice písmen.
text-decoration-style|Styl čáry textu (solid, double, dotted, dashed, wavy).
text-decoration-thickness|Tloušťka čáry textu.
text-indent|Odsazení prvního řádku odstavce.
text-justify|Způsob zarovnání do bloku (mezery mezi slovy, nebo znaky).
text-orientation|Natočení znaků ve svislém psaní.
text-overflow|Jak se naznačí oříznutý text (clip, ellipsis = tři tečky).
text-rendering|Upřednostnění rychlosti, čitelnosti nebo přesnosti při vykreslování textu.
text-shadow|Stíny textu: posuny, rozostření a barva.
text-transform|Změna velikosti písmen (uppercase, lowercase, capitalize).
text-underline-offset|Odstup podtržení od účaří.
text-underline-position|Umístění podtržení (pod účařím, pod dotažnicemi …).
text-wrap|Zalamování textu (wrap, nowrap, balance, pretty).
top|Vzdálenost horního okraje umístěného prvku od horního okraje jeho bloku.
touch-action|Které dotykové posuny a přiblížení vyřizuje prohlížeč sám.
transform|Transformace prvku (posun, otočení, změna měřítka, zkosení, matice).
transform-origin|Počátek (střed) transformací.
transform-style|Zda se potomci zobrazují v prostoru 3D (preserve-3d), nebo zploštěle.
transition|Zkrácený zápis přechodu: vlastnost, trvání, časování, zpoždění.
transition-delay|Zpoždění před začátkem přechodu.
transition-duration|Doba trvání přechodu.
transition-property|Vlastnosti, jejichž změna se animuje přechodem.
transition-timing-function|Průběh rychlosti přechodu.
translate|Posun prvku (samostatná transformace).
unicode-bidi|Ovládání obousměrného textu spolu s direction.
user-select|Zda může uživatel vybrat text prvku.
vertical-align|Svislé zarovnání řádkového prvku nebo obsahu buňky tabulky.
view-transition-name|Jméno prvku pro přechody mezi pohledy (View Transitions).
visibility|Viditelnost prvku; hidden prvek skryje, ale místo zůstane.
white-space|Zacházení s mezerami a zalomeními řádků (normal, nowrap, pre, pre-wrap, pre-line).
widows|Nejmenší počet řádků odstavce na začátku nové stránky nebo sloupce.
width|Šířka prvku.
will-change|Upozorní prohlížeč, které vlastnosti se budou měnit (optimalizace).
word-break|Pravidla zalamování uvnitř slov (normal, break-all, keep-all).
word-spacing|Mezery mezi slovy.
word-wrap|Starší název vlastnosti overflow-wrap.
writing-mode|Směr řádků a bloků (vodorovné, nebo svislé psaní).
z-index|Pořadí umístěných prvků v ose z (vyšší je nahoře).
zoom|Zvětšení prvku včetně rozvržení.
""")

CSS_ATRULES = dtable("""
@charset|Kódování znaků souboru stylů; musí být úplně na začátku, např. @charset „UTF-8“;
@import|Načte jiný soubor stylů, např. @import url(styl.css) screen; musí předcházet ostatním pravidlům.
@namespace|Jmenný prostor XML pro selektory stylu.
@layer|Pojmenovaná vrstva kaskády; pořadí vrstev určuje přednost pravidel.
@media|Pravidla platná jen pro dané médium nebo podmínku, např. @media print, @media (max-width: 600px).
@font-face|Vlastní písmo ke stažení: font-family, src: url() a další popisovače.
@keyframes|Klíčové snímky animace: @keyframes jméno, uvnitř from, to nebo procenta.
@page|Okraje a rozměry tištěné stránky, např. @page { margin: 2cm }.
@supports|Pravidla platná, jen když prohlížeč podporuje danou vlastnost, např. @supports (display: grid).
@container|Pravidla podle velikosti kontejneru (viz container-type).
@counter-style|Vlastní styl číslování seznamu.
@font-feature-values|Pojmenované hodnoty typografických funkcí písma.
@font-palette-values|Vlastní barevná paleta barevného písma.
@property|Registrace vlastní proměnné (--jméno) s typem, dědičností a počáteční hodnotou.
@scope|Pravidla omezená na podstrom dokumentu.
@starting-style|Počáteční styly pro přechod při prvním zobrazení prvku.
@view-transition|Zapnutí přechodů mezi pohledy při přechodu na jinou stránku.
""")

CSS_SELECTORS = dtable("""
*|Univerzální selektor: všechny prvky.
:active|Prvek, který právě uživatel aktivuje (stisknuté tlačítko myši).
:any-link|Odkaz s atributem href (navštívený i nenavštívený).
:autofill|Vstupní pole vyplněné prohlížečem automaticky.
:checked|Zaškrtnuté pole, zvolený přepínač nebo vybraná položka seznamu.
:default|Výchozí prvek ve skupině (výchozí tlačítko, předvybraná volba).
:defined|Prvek, který je definován (standardní nebo zaregistrovaný vlastní prvek).
:dir()|Prvek s daným směrem textu, např. :dir(rtl).
:disabled|Zakázaný ovládací prvek.
:empty|Prvek bez potomků (ani text).
:enabled|Povolený ovládací prvek.
:first|První tištěná stránka (v pravidle @page).
:first-child|Prvek, který je prvním potomkem svého rodiče.
:first-of-type|První prvek svého typu mezi sourozenci.
:focus|Prvek, který má fokus.
:focus-visible|Prvek s fokusem, u kterého má být fokus viditelně vyznačen (např. z klávesnice).
:focus-within|Prvek, který má fokus nebo jehož potomek má fokus.
:fullscreen|Prvek zobrazený na celou obrazovku.
:has()|Prvek, který obsahuje prvek podle zadaného selektoru, např. a:has(> img).
:hover|Prvek, nad kterým je ukazatel myši.
:in-range|Vstupní pole s hodnotou v mezích min a max.
:indeterminate|Zaškrtávací pole v neurčitém stavu.
:invalid|Prvek formuláře, jehož obsah neprošel kontrolou.
:is()|Prvek, který odpovídá některému ze selektorů seznamu.
:lang()|Prvek v daném jazyce, např. :lang(cs).
:last-child|Prvek, který je posledním potomkem svého rodiče.
:last-of-type|Poslední prvek svého typu mezi sourozenci.
:left|Levé tištěné stránky (v pravidle @page).
:link|Nenavštívený odkaz.
:modal|Prvek v modálním stavu (např. dialog otevřený metodou showModal).
:not()|Prvek, který neodpovídá zadanému selektoru.
:nth-child()|Prvek podle pořadí mezi sourozenci, např. :nth-child(2n+1), :nth-child(odd).
:nth-last-child()|Prvek podle pořadí mezi sourozenci počítáno od konce.
:nth-last-of-type()|Prvek podle pořadí mezi sourozenci stejného typu od konce.
:nth-of-type()|Prvek podle pořadí mezi sourozenci stejného typu.
:only-child|Jediný potomek svého rodiče.
:only-of-type|Jediný prvek svého typu mezi sourozenci.
:optional|Prvek formuláře bez atributu required.
:out-of-range|Vstupní pole s hodnotou mimo meze min a max.
:placeholder-shown|Pole, ve kterém je právě zobrazen zástupný text.
:popover-open|Otevřený prvek s atributem popover.
:read-only|Prvek, který uživatel nemůže upravovat.
:read-write|Prvek, který uživatel může upravovat.
:required|Prvek formuláře s atributem required.
:right|Pravé tištěné stránky (v pravidle @page).
:root|Kořenový prvek dokumentu (v HTML prvek html).
:target|Prvek, jehož id je v kotvě adresy (#kotva).
:user-invalid|Neplatný prvek formuláře poté, co s ním uživatel pracoval.
:user-valid|Platný prvek formuláře poté, co s ním uživatel pracoval.
:valid|Prvek formuláře, jehož obsah prošel kontrolou.
:visited|Navštívený odkaz.
:where()|Jako :is(), ale s nulovou specifičností.
::after|Pseudoprvek vložený za obsah prvku (s vlastností content).
::backdrop|Pozadí pod prvkem na celou obrazovku nebo modálním dialogem.
::before|Pseudoprvek vložený před obsah prvku (s vlastností content).
::file-selector-button|Tlačítko pole pro výběr souboru.
::first-letter|První písmeno bloku (iniciála).
::first-line|První řádek bloku.
::marker|Odrážka nebo číslo položky seznamu.
::placeholder|Zástupný text vstupního pole.
::selection|Část dokumentu vybraná uživatelem.
""")

CSS_UNITS = dtable("""
px|Jednotka délky: pixel (1/96 palce).
em|Jednotka délky: velikost písma prvku.
rem|Jednotka délky: velikost písma kořenového prvku.
ex|Jednotka délky: výška malého písmene x.
ch|Jednotka délky: šířka znaku 0 (nula).
cap|Jednotka délky: výška velkých písmen.
ic|Jednotka délky: šířka ideogramu (CJK).
vw|Jednotka délky: 1 % šířky okna prohlížeče.
vh|Jednotka délky: 1 % výšky okna prohlížeče.
vmin|Jednotka délky: 1 % menšího rozměru okna.
vmax|Jednotka délky: 1 % většího rozměru okna.
cm|Jednotka délky: centimetr.
mm|Jednotka délky: milimetr.
Q|Jednotka délky: čtvrtmilimetr.
in|Jednotka délky: palec (2,54 cm = 96 px).
pt|Jednotka délky: bod (1/72 palce).
pc|Jednotka délky: pica (12 bodů).
fr|Podíl volného místa v mřížce.
deg|Jednotka úhlu: stupeň.
rad|Jednotka úhlu: radián.
grad|Jednotka úhlu: gradián (400 na celý kruh).
turn|Jednotka úhlu: otáčka.
s|Jednotka času: sekunda.
ms|Jednotka času: milisekunda.
Hz|Jednotka kmitočtu: hertz.
kHz|Jednotka kmitočtu: kilohertz.
dpi|Rozlišení: body na palec.
dpcm|Rozlišení: body na centimetr.
dppx|Rozlišení: body na pixel.
x|Rozlišení: body na pixel (totéž co dppx).
""")

CSS_FUNCTIONS = dtable("""
url()|Adresa souboru (obrázek, písmo), např. url(obr/pozadi.png).
rgb()|Barva ze složek červená, zelená, modrá (0–255) a volitelně průhlednosti.
rgba()|Barva RGB s průhledností (starší zápis, totéž co rgb()).
hsl()|Barva z odstínu, sytosti a světlosti.
hsla()|Barva HSL s průhledností (starší zápis, totéž co hsl()).
hwb()|Barva z odstínu, podílu bílé a černé.
color-mix()|Smíchání dvou barev v daném barevném prostoru.
calc()|Výpočet hodnoty, např. calc(100% - 2em).
min()|Nejmenší z hodnot.
max()|Největší z hodnot.
clamp()|Hodnota omezená mezí: clamp(nejmenší, upřednostňovaná, největší).
var()|Hodnota vlastní proměnné, např. var(--barva, black).
attr()|Hodnota atributu prvku (hlavně ve vlastnosti content).
counter()|Hodnota čítače (ve vlastnosti content).
counters()|Hodnoty vnořených čítačů spojené oddělovačem.
linear-gradient()|Lineární barevný přechod.
radial-gradient()|Kruhový nebo eliptický barevný přechod.
conic-gradient()|Kuželový barevný přechod kolem středu.
repeating-linear-gradient()|Opakovaný lineární přechod.
image-set()|Výběr obrázku podle rozlišení displeje.
cubic-bezier()|Vlastní křivka časování animace.
steps()|Skokové časování animace po krocích.
translate()|Transformace: posun.
rotate()|Transformace: otočení.
scale()|Transformace: změna měřítka.
skew()|Transformace: zkosení.
matrix()|Transformace zadaná maticí.
blur()|Filtr: rozostření.
brightness()|Filtr: jas.
grayscale()|Filtr: převod do stupňů šedi.
drop-shadow()|Filtr: stín podle tvaru obsahu.
minmax()|Rozmezí velikosti stopy mřížky, např. minmax(10em, 1fr).
repeat()|Opakování stop mřížky, např. repeat(3, 1fr).
fit-content()|Velikost podle obsahu, nejvýše zadaná mez.
""")

CSS_VALUES = dtable("""
inherit|Obecná hodnota: převezme hodnotu rodiče.
initial|Obecná hodnota: počáteční hodnota vlastnosti.
unset|Obecná hodnota: inherit u dědičných vlastností, jinak initial.
revert|Obecná hodnota: vrátí hodnotu stylu prohlížeče nebo uživatele.
auto|Hodnota určená prohlížečem podle okolností.
none|Žádná hodnota (bez rámečku, bez zobrazení, bez obrázku …).
!important|Zvýší přednost deklarace před ostatními, např. color: red !important;
currentcolor|Aktuální hodnota vlastnosti color.
transparent|Plně průhledná barva.
""")


def css_records(npm):
    base = os.path.join(npm, "mdn-data", "css")
    props = json.load(open(os.path.join(base, "properties.json"), encoding="utf-8"))
    atrules = json.load(open(os.path.join(base, "at-rules.json"), encoding="utf-8"))
    selectors = json.load(open(os.path.join(base, "selectors.json"), encoding="utf-8"))
    units = json.load(open(os.path.join(base, "units.json"), encoding="utf-8"))
    functions = json.load(open(os.path.join(base, "functions.json"), encoding="utf-8"))
    recs = [("com", "/* */", "Komentář /* … */; může přesahovat přes více řádků.")]
    names = [n for n, v in props.items()
             if v.get("status") == "standard" and not n.startswith("-") and not CSS_EXCLUDE.match(n)]
    unused = set(CSS_PROPS) - set(names)
    if unused:
        raise SystemExit("CSS descriptions for unknown or excluded properties: %s" % sorted(unused))
    for n in names:
        v = props[n]
        desc = CSS_PROPS.get(n) or css_family(n)
        if not desc:
            raise SystemExit("no description for CSS property %s" % n)
        init = v["initial"]
        if isinstance(init, list):
            init_text = "podle dílčích vlastností (%s)" % ", ".join(init)
        elif re.fullmatch(r"[a-z]+[A-Z][A-Za-z]*", init) and init not in ("sRGB",):
            if init not in CSS_INITIAL:
                raise SystemExit("unknown initial value key %s (%s)" % (init, n))
            init_text = CSS_INITIAL[init]
        else:
            init_text = init
        text = "%s Syntaxe: %s. Výchozí: %s. Dědí se: %s." % (
            desc, czq(v["syntax"]), czq(init_text), "ano" if v["inherited"] else "ne")
        recs.append(("css", n + ":", text))
    for n, d in CSS_ATRULES.items():
        if atrules.get(n, {}).get("status") != "standard":
            raise SystemExit("not a standard at-rule: %s" % n)
        block = n not in ("@charset", "@import", "@namespace")
        key = {"@import": "@import url()"}.get(n, n)
        if n == "@layer":
            d += " Zápis bloku @layer jméno { … } nebo jen pořadí @layer a, b;"
        recs.append(("css1" if block else "css", key, d + " Syntaxe: " + czq(" ".join(atrules[n]["syntax"].split()))))
    for n, d in CSS_SELECTORS.items():
        if n != "*" and selectors.get(n, {}).get("status") != "standard":
            raise SystemExit("not a standard selector: %s" % n)
        recs.append(("css1", n, d))
    for n, d in CSS_UNITS.items():
        if n not in units:
            raise SystemExit("unknown unit %s" % n)
        recs.append(("val", n, d))
    for n, d in CSS_FUNCTIONS.items():
        if n not in functions and n not in ("url()", "var()", "repeat()"):
            raise SystemExit("unknown function %s" % n)
        recs.append(("val", n, d))
    for n, d in CSS_VALUES.items():
        recs.append(("val", n, d))
    return recs


# ===================================================================== HTML

HTML_VOID = {"area", "base", "basefont", "bgsound", "br", "col", "command", "embed", "frame",
             "hr", "image", "img", "input", "isindex", "keygen", "link", "meta", "nextid",
             "param", "source", "spacer", "track", "wbr"}

OBS = "Zastaralý prvek, v HTML nepoužívat"

HTML_ELEMENTS = dtable("""
a|Odkaz (kotva): atribut href je cíl odkazu, name nebo id pojmenuje místo v dokumentu.
abbr|Zkratka; plné znění patří do atributu title.
acronym|Akronym. %(o)s; místo něj abbr.
address|Kontaktní údaje autora nebo vlastníka stránky či článku.
applet|Vložený applet jazyka Java. %(o)s; místo něj object nebo embed.
area|Aktivní oblast obrázkové mapy (uvnitř map), s tvarem shape a souřadnicemi coords.
article|Samostatná ucelená část obsahu (článek, příspěvek, komentář).
aside|Doplňkový obsah související s okolím (postranní panel, poznámka).
audio|Zvukový záznam s přehrávačem; zdroj v src nebo v prvcích source.
b|Tučně vyznačený text bez zvláštního důrazu.
base|Základní adresa (href) a výchozí cílové okno (target) relativních odkazů; v hlavičce.
basefont|Výchozí písmo dokumentu. %(o)s; použijte CSS.
bdi|Úsek textu izolovaný od okolního směru psaní.
bdo|Vynucený směr psaní textu podle atributu dir.
bgsound|Zvuk na pozadí stránky (jen Internet Explorer). %(o)s; místo něj audio.
big|Větší písmo. %(o)s; použijte CSS.
blink|Blikající text (jen starší Netscape). %(o)s.
blockquote|Delší citace jako samostatný blok; zdroj v atributu cite.
body|Tělo dokumentu: veškerý zobrazovaný obsah.
br|Zalomení řádku.
button|Tlačítko (type submit, reset nebo button); obsahem může být text i obrázek.
canvas|Kreslicí plocha pro grafiku kreslenou skriptem.
caption|Titulek tabulky; první prvek uvnitř table.
center|Vystředěný blok. %(o)s; použijte CSS text-align: center.
cite|Název díla (knihy, filmu, písně).
code|Úsek počítačového kódu.
col|Sloupec tabulky uvnitř colgroup (atribut span pro více sloupců).
colgroup|Skupina sloupců tabulky.
command|Příkaz nabídky z raných návrhů HTML5. %(o)s; nebyl zaveden.
content|Místo pro vložení obsahu ve stínovém DOM (Shadow DOM v0). %(o)s; místo něj slot.
data|Údaj s hodnotou pro stroje v atributu value.
datalist|Seznam nabízených hodnot pro vstupní pole (atribut list prvku input).
dd|Popis (definice) pojmu v seznamu dl.
del|Odstraněný text (úprava dokumentu); atributy cite a datetime.
details|Rozbalovací blok s dalšími podrobnostmi; nadpis v summary.
dfn|Definovaný pojem.
dialog|Dialogové okno nebo modální dialog.
dir|Seznam adresářů. %(o)s; místo něj ul.
div|Obecný blokový kontejner bez významu (pro styly a skripty).
dl|Seznam definic: dvojice dt (pojem) a dd (popis).
dt|Pojem v seznamu definic dl.
element|Definice vlastního prvku z raných návrhů Web Components. %(o)s.
em|Zdůrazněný text (obvykle kurzívou).
embed|Vložený externí obsah nebo zásuvný modul (src, type).
fieldset|Skupina ovládacích prvků formuláře s rámečkem; nadpis v legend.
figcaption|Popisek obrázku nebo ilustrace uvnitř figure.
figure|Samostatná ilustrace, obrázek, schéma nebo ukázka kódu s popiskem.
font|Písmo, velikost a barva textu (face, size, color). %(o)s; použijte CSS.
footer|Zápatí stránky nebo oddílu.
form|Formulář: action je adresa zpracování, method způsob odeslání (get, post).
frame|Jeden rám sady rámů (frameset). %(o)s.
frameset|Rozdělení okna na rámy. %(o)s; místo něj iframe nebo CSS.
h1|Nadpis 1. úrovně (nejvyšší).
h2|Nadpis 2. úrovně.
h3|Nadpis 3. úrovně.
h4|Nadpis 4. úrovně.
h5|Nadpis 5. úrovně.
h6|Nadpis 6. úrovně (nejnižší).
head|Hlavička dokumentu: title, meta, link, style, script.
header|Záhlaví stránky nebo oddílu (úvod, logo, navigace).
hgroup|Nadpis spojený s podtitulem nebo doprovodnými odstavci.
hr|Vodorovná čára, tematický předěl.
html|Kořenový prvek dokumentu HTML; atribut lang udává jazyk.
i|Text odlišný od okolí (cizí slovo, termín), obvykle kurzívou.
iframe|Vložený rám s jiným dokumentem (src).
image|Chybný starší zápis prvku img. %(o)s; místo něj img.
img|Obrázek: src je adresa, alt náhradní text.
input|Vstupní pole formuláře; druh určuje atribut type (text, password, checkbox, radio, submit …).
ins|Vložený text (úprava dokumentu); atributy cite a datetime.
isindex|Jednoduché vyhledávací pole. %(o)s; místo něj form s input.
kbd|Vstup z klávesnice (klávesy, příkazy zadávané uživatelem).
keygen|Generátor páru klíčů ve formuláři. %(o)s.
label|Popisek ovládacího prvku formuláře (atribut for = id prvku).
legend|Nadpis skupiny fieldset.
li|Položka seznamu (ul, ol, menu).
link|Odkaz na externí zdroj, hlavně soubor stylů: rel=stylesheet href=styl.css.
listing|Předformátovaný výpis. %(o)s; místo něj pre a code.
main|Hlavní obsah stránky (jen jednou).
map|Obrázková mapa s oblastmi area; připojí se atributem usemap prvku img.
mark|Zvýrazněný (označený) text.
marquee|Posouvající se text. %(o)s; použijte CSS animace.
math|Matematický zápis v jazyce MathML.
menu|Seznam příkazů (panel nástrojů); položky li.
menuitem|Položka kontextové nabídky. %(o)s.
meta|Metadata dokumentu (charset, name a content, http-equiv).
meter|Měřená hodnota v daném rozsahu (zaplnění, skóre).
multicol|Vícesloupcová sazba (jen Netscape). %(o)s; použijte CSS columns.
nav|Hlavní navigační odkazy.
nextid|Údaj pro editory NeXT. %(o)s.
nobr|Text bez zalamování řádků. %(o)s; použijte CSS white-space: nowrap.
noembed|Náhradní obsah pro embed. %(o)s.
noframes|Náhradní obsah pro prohlížeče bez rámů. %(o)s.
noscript|Obsah zobrazený, když jsou skripty vypnuté.
object|Vložený externí objekt (data, type).
ol|Číslovaný seznam; atributy start, type, reversed.
optgroup|Skupina voleb v seznamu select (atribut label).
option|Volba seznamu select nebo datalist.
output|Výsledek výpočtu nebo akce uživatele.
p|Odstavec.
param|Parametr pro object (name, value). %(o)s.
picture|Obrázek s více zdroji (source) podle média nebo formátu; uvnitř img.
plaintext|Zbytek dokumentu jako prostý text. %(o)s; místo něj pre.
pre|Předformátovaný text: mezery a zalomení řádků zůstanou, písmo neproporcionální.
progress|Ukazatel průběhu úlohy (value, max).
q|Krátká citace v řádku (prohlížeč doplní uvozovky).
rb|Základní text anotace ruby. %(o)s.
rbc|Kontejner základního textu ruby (XHTML Ruby). %(o)s.
rp|Závorky kolem anotace ruby pro prohlížeče bez podpory ruby.
rt|Text anotace ruby (výslovnost, výklad).
rtc|Kontejner textu anotace ruby. %(o)s.
ruby|Anotace ruby (výslovnost nad znaky východoasijských písem).
s|Text, který už neplatí (přeškrtnutý).
samp|Ukázka výstupu programu.
script|Skript (JavaScript) v dokumentu, nebo odkaz na soubor skriptu v src.
search|Oblast vyhledávání nebo filtrování.
section|Tematický oddíl dokumentu, obvykle s nadpisem.
select|Rozbalovací seznam nebo seznam voleb option.
shadow|Místo pro vložení staršího stínového stromu (Shadow DOM v0). %(o)s.
slot|Místo pro vložení obsahu ve stínovém DOM webové komponenty.
small|Poznámka drobným písmem (autorská práva, právní upozornění).
source|Zdroj médií pro audio, video nebo picture (src, srcset, type, media).
spacer|Prázdné místo v sazbě (jen Netscape). %(o)s; použijte CSS.
span|Obecný řádkový kontejner bez významu (pro styly a skripty).
strike|Přeškrtnutý text. %(o)s; místo něj s nebo del.
strong|Důležitý text (obvykle tučně).
style|Styly CSS v dokumentu.
sub|Dolní index.
summary|Nadpis rozbalovacího bloku details.
sup|Horní index.
svg|Vektorová grafika SVG vložená do dokumentu.
table|Tabulka.
tbody|Tělo tabulky (skupina řádků).
td|Buňka tabulky s daty.
template|Šablona obsahu, který se nezobrazí, dokud jej skript nevloží.
textarea|Víceřádkové textové pole formuláře (rows, cols).
tfoot|Zápatí tabulky (skupina řádků).
th|Buňka záhlaví tabulky (atribut scope).
thead|Záhlaví tabulky (skupina řádků).
time|Datum nebo čas; strojový zápis v atributu datetime.
title|Titulek dokumentu (zobrazí se v záhlaví okna prohlížeče); v hlavičce.
tr|Řádek tabulky.
track|Titulky nebo jiná textová stopa pro audio a video (soubor WebVTT).
tt|Neproporcionální písmo. %(o)s; místo něj code, kbd nebo CSS.
u|Text vyznačený bez zvláštního významu, obvykle podtržením (např. pravopisná chyba, vlastní jméno v čínštině).
ul|Seznam s odrážkami.
var|Proměnná (v matematice nebo programování).
video|Video s přehrávačem; zdroj v src nebo v prvcích source.
wbr|Místo, kde se smí zalomit řádek.
xmp|Ukázkový text. %(o)s; místo něj pre a code.
""".replace("%(o)s", OBS))

HTML_BOOLEAN = {"allowfullscreen", "async", "autofocus", "autoplay", "checked", "compact",
                "controls", "declare", "default", "defer", "disabled", "formnovalidate",
                "hidden", "inert", "ismap", "itemscope", "loop", "multiple", "muted", "nohref",
                "nomodule", "noresize", "noshade", "novalidate", "nowrap", "open", "playsinline",
                "readonly", "required", "reversed", "selected", "shadowrootclonable",
                "shadowrootdelegatesfocus", "shadowrootserializable", "typemustmatch",
                "allowpaymentrequest", "allowusermedia", "alpha"}

OA = "Zastaralý atribut"
HTML_ATTRIBUTES = dtable("""
abbr|Zkrácený text buňky záhlaví tabulky.
accept|Přijímané typy souborů pole pro výběr souboru, např. image/*,.pdf.
accept-charset|Kódování znaků, ve kterých formulář odesílá data.
accesskey|Klávesová zkratka prvku (s klávesou Alt apod.).
action|Adresa, na kterou se formulář odešle.
align|Zarovnání prvku. %(a)s; použijte CSS.
alink|Barva aktivního odkazu. %(a)s; použijte CSS.
allow|Povolená oprávnění vloženého rámu (kamera, celá obrazovka …).
allowfullscreen|Rám smí přejít na celou obrazovku.
alt|Náhradní text obrázku pro čtečky a prohlížeče bez obrázků.
archive|Seznam archivů pro applet nebo object. %(a)s.
as|Druh načítaného zdroje pro rel=preload (script, style, font, image …).
async|Skript se stáhne souběžně a spustí, jakmile je k dispozici.
autocapitalize|Automatická velká písmena při psaní na virtuální klávesnici.
autocomplete|Automatické doplňování polí formuláře (on, off nebo druh údaje, např. email).
autofocus|Prvek dostane fokus po načtení stránky.
autoplay|Média se začnou přehrávat automaticky.
axis|Kategorie buňky tabulky. %(a)s.
background|Obrázek pozadí. %(a)s; použijte CSS.
bgcolor|Barva pozadí. %(a)s; použijte CSS.
border|Šířka rámečku (tabulky, obrázku).
cellpadding|Vnitřní okraj buněk tabulky. %(a)s; použijte CSS padding.
cellspacing|Mezery mezi buňkami tabulky. %(a)s; použijte CSS border-spacing.
char|Znak pro zarovnání buněk. %(a)s.
charoff|Posun od zarovnávacího znaku. %(a)s.
charset|Kódování znaků dokumentu (meta charset=utf-8); u odkazů a skriptů zastaralé.
checked|Zaškrtávací pole nebo přepínač je předem zaškrtnutý.
cite|Adresa zdroje citace nebo vysvětlení změny.
class|Jména tříd CSS oddělená mezerou.
classid|Identifikátor implementace objektu (ActiveX). %(a)s.
clear|Posun pod plovoucí prvky u br. %(a)s; použijte CSS clear.
code|Třída appletu. %(a)s.
codebase|Základní adresa kódu appletu nebo objektu. %(a)s.
codetype|Typ obsahu kódu objektu. %(a)s.
color|Barva textu (font, basefont). %(a)s; použijte CSS.
cols|Počet sloupců (šířka ve znacích) textového pole; u frameset rozdělení na sloupce.
colspan|Počet sloupců, přes které buňka tabulky sahá.
compact|Úspornější zobrazení seznamu. %(a)s.
content|Hodnota metadat meta (spolu s name nebo http-equiv).
contenteditable|Obsah prvku může uživatel upravovat.
controls|Zobrazí ovládací prvky přehrávače.
coords|Souřadnice aktivní oblasti obrázkové mapy.
crossorigin|Režim požadavku CORS (anonymous, use-credentials).
data|Adresa dat vloženého objektu.
datetime|Datum a čas ve strojovém zápisu, např. 2024-05-01T10:00.
declare|Objekt se jen deklaruje, nevytvoří. %(a)s.
decoding|Způsob dekódování obrázku (sync, async, auto).
default|Výchozí textová stopa (track).
defer|Skript se spustí až po načtení celého dokumentu.
dir|Směr textu (ltr, rtl, auto).
dirname|Název pole, ve kterém se s formulářem odešle i směr textu.
disabled|Prvek je zakázaný (nelze jej použít ani odeslat).
download|Odkaz stáhne soubor; hodnota je navrhovaný název souboru.
draggable|Prvek lze táhnout myší (true, false).
enctype|Kódování dat formuláře; pro soubory multipart/form-data.
enterkeyhint|Popisek klávesy Enter na virtuální klávesnici (enter, go, search, send …).
face|Rodina písma u font. %(a)s; použijte CSS.
fetchpriority|Priorita stahování zdroje (high, low, auto).
for|U label id popsaného prvku; u output id vstupních prvků.
form|Id formuláře, ke kterému prvek patří.
formaction|Adresa odeslání pro toto tlačítko (přepisuje action).
formenctype|Kódování dat pro toto tlačítko (přepisuje enctype).
formmethod|Metoda odeslání pro toto tlačítko (přepisuje method).
formnovalidate|Tlačítko odešle formulář bez kontroly polí.
formtarget|Cílové okno odeslání pro toto tlačítko (přepisuje target).
frame|Které vnější rámečky tabulky se kreslí. %(a)s; použijte CSS.
frameborder|Rámeček rámu (1, 0). %(a)s; použijte CSS.
headers|Id buněk záhlaví, ke kterým buňka patří.
height|Výška v pixelech (obrázek, video, canvas, iframe …).
hidden|Prvek se nezobrazuje.
high|Hranice vysoké hodnoty ukazatele meter.
href|Adresa odkazu nebo propojeného zdroje.
hreflang|Jazyk cílového dokumentu odkazu.
hspace|Vodorovné odsazení obrázku nebo objektu. %(a)s; použijte CSS margin.
http-equiv|Hlavička HTTP zadaná v meta (např. refresh, content-security-policy).
id|Jedinečný identifikátor prvku v dokumentu.
imagesizes|Velikosti obrázku pro přednačítání (link rel=preload).
imagesrcset|Sada zdrojů obrázku pro přednačítání (link rel=preload).
inert|Prvek a jeho obsah nereagují na uživatele a nemají fokus.
inputmode|Druh virtuální klávesnice (text, numeric, decimal, tel, email, url, search).
integrity|Kontrolní součet (hash) staženého skriptu nebo stylu.
is|Jméno vlastního prvku, kterým se standardní prvek rozšiřuje.
ismap|Obrázek je serverová obrázková mapa.
itemid|Globální identifikátor položky mikrodat.
itemprop|Název vlastnosti mikrodat.
itemref|Id dalších prvků s vlastnostmi položky mikrodat.
itemscope|Prvek tvoří položku mikrodat.
itemtype|Typ (slovník) položky mikrodat, např. adresa schema.org.
kind|Druh textové stopy (subtitles, captions, descriptions, chapters, metadata).
label|Popisek volby, skupiny voleb nebo textové stopy.
lang|Jazyk obsahu prvku, např. cs nebo en.
language|Jazyk skriptu. %(a)s; použijte type.
link|Barva odkazů. %(a)s; použijte CSS.
list|Id seznamu datalist s nabízenými hodnotami.
loading|Odložené načítání obrázku nebo rámu (lazy, eager).
longdesc|Adresa podrobného popisu obrázku. %(a)s.
loop|Přehrávání se po skončení opakuje.
low|Hranice nízké hodnoty ukazatele meter.
manifest|Manifest aplikační mezipaměti. %(a)s.
marginheight|Horní a dolní okraj obsahu rámu. %(a)s.
marginwidth|Levý a pravý okraj obsahu rámu. %(a)s.
max|Největší povolená hodnota.
maxlength|Největší počet znaků, které lze zadat.
media|Médium nebo dotaz na médium, pro který zdroj platí (screen, print, (max-width: 600px)).
method|Způsob odeslání formuláře: get (v adrese) nebo post (v těle požadavku); dialog zavře dialog.
min|Nejmenší povolená hodnota.
minlength|Nejmenší počet znaků, které je třeba zadat.
multiple|Lze vybrat nebo zadat více hodnot (select, pole pro soubory a e-maily).
muted|Zvuk je ztlumený.
name|Jméno prvku (název pole odesílaného formulářem, název rámu, metadat).
nohref|Oblast mapy bez odkazu. %(a)s.
nomodule|Skript se nespustí v prohlížečích, které podporují moduly.
nonce|Jednorázová hodnota pro zásady zabezpečení obsahu (CSP).
noresize|Velikost rámu nelze měnit. %(a)s.
noshade|Čára hr bez stínu. %(a)s.
novalidate|Formulář se odešle bez kontroly polí.
nowrap|Buňka tabulky bez zalamování. %(a)s; použijte CSS white-space.
object|Odkaz na zdroj appletu. %(a)s.
open|Rozbalovací blok details nebo dialog je otevřený.
optimum|Optimální hodnota ukazatele meter.
part|Jména částí stínového stromu pro selektor ::part().
pattern|Regulární výraz, kterému musí odpovídat obsah pole.
ping|Adresy, kterým se při kliknutí na odkaz pošle oznámení.
placeholder|Zástupný text zobrazený v prázdném poli.
playsinline|Video se na mobilech přehrává v rámci stránky, ne na celé obrazovce.
popover|Prvek je vyskakovací panel (auto, manual).
popovertarget|Id vyskakovacího panelu, který tlačítko ovládá.
popovertargetaction|Akce tlačítka s panelem (toggle, show, hide).
poster|Obrázek zobrazený před spuštěním videa.
preload|Co se má z médií načíst předem (none, metadata, auto).
profile|Adresa profilu metadat. %(a)s.
readonly|Pole lze jen číst, ne upravovat.
referrerpolicy|Kolik z adresy stránky se pošle jako referrer.
rel|Vztah odkazovaného dokumentu (stylesheet, icon, nofollow, noopener …).
required|Pole je povinné.
rev|Zpětný vztah odkazu. %(a)s.
reversed|Číslovaný seznam počítá pozpátku.
rows|Počet řádků textového pole; u frameset rozdělení na řádky.
rowspan|Počet řádků, přes které buňka tabulky sahá.
rules|Čáry mezi buňkami tabulky. %(a)s; použijte CSS.
sandbox|Omezení vloženého rámu (allow-scripts, allow-forms …).
scheme|Schéma hodnoty metadat. %(a)s.
scope|Buňky, které buňka záhlaví popisuje (row, col, rowgroup, colgroup).
scrolling|Posuvníky rámu (yes, no, auto). %(a)s; použijte CSS overflow.
selected|Volba seznamu je předem vybraná.
shape|Tvar oblasti mapy (rect, circle, poly, default).
size|Šířka pole ve znacích nebo počet viditelných řádků seznamu.
sizes|Velikosti obrázku pro různé šířky okna (k srcset) nebo velikosti ikony.
slot|Jméno místa (slot) stínového stromu, kam se prvek vloží.
span|Počet sloupců, které col nebo colgroup zahrnuje.
spellcheck|Kontrola pravopisu obsahu (true, false).
src|Adresa zdroje (obrázku, skriptu, média, rámu).
srcdoc|Obsah vloženého rámu zapsaný přímo jako HTML.
srclang|Jazyk textové stopy.
srcset|Sada obrázků pro různá rozlišení nebo šířky, např. obr.jpg 1x, obr2.jpg 2x.
standby|Zpráva při načítání objektu. %(a)s.
start|Počáteční číslo číslovaného seznamu.
step|Krok hodnoty číselného pole nebo posuvníku.
style|Styly CSS zapsané přímo u prvku.
summary|Shrnutí obsahu tabulky. %(a)s.
tabindex|Pořadí prvku při přechodu klávesou Tab (-1 = jen skriptem).
target|Okno nebo rám, kde se otevře odkaz nebo výsledek formuláře (_blank, _self, _parent, _top).
text|Barva textu stránky. %(a)s; použijte CSS.
title|Doplňující informace o prvku (zobrazí se jako bublina).
translate|Zda se má obsah překládat (yes, no).
type|Typ prvku nebo obsahu (druh vstupního pole, tlačítka, typ MIME zdroje).
usemap|Obrázková mapa obrázku (#jméno mapy).
valign|Svislé zarovnání obsahu buňky. %(a)s; použijte CSS vertical-align.
value|Hodnota prvku (pole, volby, tlačítka, položky seznamu).
valuetype|Typ hodnoty parametru objektu. %(a)s.
version|Verze HTML dokumentu. %(a)s.
vlink|Barva navštívených odkazů. %(a)s; použijte CSS.
vspace|Svislé odsazení obrázku nebo objektu. %(a)s; použijte CSS margin.
width|Šířka v pixelech (obrázek, video, canvas, iframe …).
wrap|Zalamování textu textového pole při odeslání (soft, hard).
""".replace("%(a)s", OA))

HTML_EVENTS = dtable("""
onclick|Skript spuštěný při kliknutí na prvek.
ondblclick|Skript spuštěný při dvojitém kliknutí.
onmousedown|Skript spuštěný při stisknutí tlačítka myši nad prvkem.
onmouseup|Skript spuštěný při uvolnění tlačítka myši nad prvkem.
onmouseover|Skript spuštěný, když ukazatel myši najede na prvek.
onmouseout|Skript spuštěný, když ukazatel myši opustí prvek.
onmousemove|Skript spuštěný při pohybu myši nad prvkem.
onwheel|Skript spuštěný při otočení kolečkem myši.
oncontextmenu|Skript spuštěný před zobrazením místní nabídky (pravé tlačítko).
onkeydown|Skript spuštěný při stisknutí klávesy.
onkeyup|Skript spuštěný při uvolnění klávesy.
onkeypress|Skript spuštěný při stisknutí znakové klávesy (zastaralé, místo něj onkeydown).
onfocus|Skript spuštěný, když prvek získá fokus.
onblur|Skript spuštěný, když prvek ztratí fokus.
onchange|Skript spuštěný po změně hodnoty pole (po opuštění pole nebo výběru).
oninput|Skript spuštěný při každé změně obsahu pole.
onsubmit|Skript spuštěný před odesláním formuláře (return false odeslání zruší).
onreset|Skript spuštěný při vymazání formuláře.
onselect|Skript spuštěný při výběru textu v poli.
onload|Skript spuštěný po načtení stránky, obrázku nebo rámu.
onunload|Skript spuštěný při opouštění stránky.
onbeforeunload|Skript spuštěný před opuštěním stránky (může se zeptat na potvrzení).
onresize|Skript spuštěný při změně velikosti okna.
onscroll|Skript spuštěný při posouvání.
onerror|Skript spuštěný, když se zdroj nepodaří načíst.
ondragstart|Skript spuštěný na začátku tažení prvku.
ondrop|Skript spuštěný při upuštění taženého obsahu na prvek.
""")

HTML_VALUES = dtable("""
_blank|Hodnota target: otevře odkaz v novém okně nebo kartě.
_self|Hodnota target: otevře odkaz ve stejném rámu (výchozí).
_parent|Hodnota target: otevře odkaz v nadřazeném rámu.
_top|Hodnota target: otevře odkaz v celém okně (mimo rámy).
get|Hodnota method: data formuláře se připojí k adrese.
post|Hodnota method: data formuláře se pošlou v těle požadavku.
multipart/form-data|Hodnota enctype: nutná pro odesílání souborů.
application/x-www-form-urlencoded|Hodnota enctype: výchozí kódování dat formuláře.
text/css|Typ MIME stylů CSS.
text/javascript|Typ MIME skriptu JavaScript.
module|Hodnota type u script: skript je modul ECMAScript.
stylesheet|Hodnota rel: připojený soubor stylů.
icon|Hodnota rel: ikona stránky (favicon).
alternate|Hodnota rel: jiná verze dokumentu (např. kanál RSS s type=application/rss+xml).
nofollow|Hodnota rel: vyhledávače nemají odkaz sledovat.
noopener|Hodnota rel: nové okno nedostane přístup k oknu, které je otevřelo.
noreferrer|Hodnota rel: neposílá se adresa stránky (referrer).
text|Hodnota type u input: jednořádkové textové pole.
password|Hodnota type u input: pole pro heslo (znaky se skryjí).
checkbox|Hodnota type u input: zaškrtávací pole.
radio|Hodnota type u input: přepínač (skupina se stejným name).
submit|Hodnota type: tlačítko odeslání formuláře.
reset|Hodnota type: tlačítko vymazání formuláře.
button|Hodnota type: tlačítko bez výchozí akce (pro skript).
hidden|Hodnota type u input: skryté pole.
file|Hodnota type u input: výběr souboru k odeslání.
image|Hodnota type u input: obrázkové tlačítko odeslání.
email|Hodnota type u input: e-mailová adresa.
url|Hodnota type u input: adresa URL.
tel|Hodnota type u input: telefonní číslo.
number|Hodnota type u input: číslo.
range|Hodnota type u input: posuvník.
date|Hodnota type u input: datum.
time|Hodnota type u input: čas.
datetime-local|Hodnota type u input: datum a čas bez časového pásma.
color|Hodnota type u input: výběr barvy.
search|Hodnota type u input: vyhledávací pole.
ltr|Hodnota dir: zleva doprava.
rtl|Hodnota dir: zprava doleva.
utf-8|Hodnota charset: kódování UTF-8.
windows-1250|Hodnota charset: středoevropské kódování Windows.
iso-8859-2|Hodnota charset: středoevropské kódování ISO Latin 2.
viewport|Hodnota name u meta: nastavení zobrazení na mobilních zařízeních.
width=device-width, initial-scale=1|Hodnota content u meta viewport: šířka stránky podle zařízení.
description|Hodnota name u meta: popis stránky pro vyhledávače.
keywords|Hodnota name u meta: klíčová slova stránky.
author|Hodnota name u meta: autor stránky.
refresh|Hodnota http-equiv: obnovení nebo přesměrování stránky po zadaném počtu sekund.
lazy|Hodnota loading: obrázek nebo rám se načte, až bude blízko viditelné oblasti.
rect|Hodnota shape: obdélník (souřadnice x1,y1,x2,y2).
circle|Hodnota shape: kruh (souřadnice x,y,poloměr).
poly|Hodnota shape: mnohoúhelník (dvojice souřadnic).
""")

HTML_ENTITIES = dtable("""
&nbsp;|Nezlomitelná mezera.
&lt;|Znak menší než (<).
&gt;|Znak větší než (>).
&amp;|Znak ampersand (&).
&quot;|Rovná dvojitá uvozovka.
&apos;|Apostrof (').
&copy;|Znak copyright (©).
&reg;|Registrovaná ochranná známka (®).
&trade;|Ochranná známka (™).
&euro;|Znak eura (€).
&sect;|Paragraf (§).
&deg;|Stupeň (°).
&plusmn;|Plus minus (±).
&times;|Znak násobení (×).
&divide;|Znak dělení (÷).
&ndash;|Pomlčka (–).
&mdash;|Dlouhá pomlčka (—).
&hellip;|Výpustka, tři tečky (…).
&bdquo;|Česká levá (dolní) uvozovka („).
&ldquo;|Česká pravá (horní) uvozovka (“).
&sbquo;|Česká levá jednoduchá uvozovka (‚).
&lsquo;|Česká pravá jednoduchá uvozovka (‘).
&laquo;|Levá dvojitá lomená uvozovka («).
&raquo;|Pravá dvojitá lomená uvozovka (»).
&bull;|Odrážka, puntík (•).
&middot;|Tečka uprostřed řádku (·).
&micro;|Znak mikro (µ).
&para;|Znak odstavce (¶).
&shy;|Podmíněné rozdělení slova.
&#160;|Číselný odkaz na znak (zde nezlomitelná mezera); &#x…; zapisuje kód šestnáctkově.
""")


def js_module_list(path, pattern):
    return re.findall(pattern, open(path, encoding="utf-8").read())


def html_records(npm):
    tags = js_module_list(os.path.join(npm, "html-tag-names", "index.js"), r"'([a-z0-9]+)'")
    src = open(os.path.join(npm, "html-element-attributes", "index.js"), encoding="utf-8").read()
    body = src[src.index("{"):]
    attr_map = {}
    for m in re.finditer(r"(?:'([^']+)'|([a-z0-9]+)):\s*\[([^\]]*)\]", body):
        el = m.group(1) or m.group(2)
        attr_map[el] = re.findall(r"'([^']+)'", m.group(3))
    if set(HTML_ELEMENTS) != set(tags):
        raise SystemExit("HTML elements differ: missing %s, unknown %s" % (
            sorted(set(tags) - set(HTML_ELEMENTS)), sorted(set(HTML_ELEMENTS) - set(tags))))
    where = {}
    for el, attrs in attr_map.items():
        for a in attrs:
            where.setdefault(a, []).append(el)
    unknown = set(HTML_ATTRIBUTES) - set(where)
    if unknown:
        raise SystemExit("unknown HTML attributes %s" % sorted(unknown))
    recs = [("tag", "!DOCTYPE html", "Deklarace typu dokumentu HTML5; první řádek souboru."),
            ("com", "!-", "Komentář <!-- … -->; prohlížeč jej nezobrazí.")]
    for t in tags:
        kind = "tag" if t in HTML_VOID else "tag/"
        desc = HTML_ELEMENTS[t]
        if kind == "tag":
            desc += " Prázdný prvek bez koncové značky."
        recs.append((kind, t, desc))
    for a in sorted(HTML_ATTRIBUTES):
        els = where[a]
        if "*" in els:
            scope = "Globální atribut (všechny prvky)."
        else:
            scope = "Prvky: %s." % ", ".join(sorted(els))
        if a in HTML_BOOLEAN:
            recs.append(("atr", a, "%s Logický atribut bez hodnoty. %s" % (HTML_ATTRIBUTES[a], scope)))
        else:
            recs.append(("atr1", a + "=", "%s %s" % (HTML_ATTRIBUTES[a], scope)))
    for a, d in HTML_EVENTS.items():
        recs.append(("atr1", a + "=", d + " Hodnota je kód JavaScriptu."))
    for v, d in HTML_VALUES.items():
        recs.append(("val1", v, d))
    for v, d in HTML_ENTITIES.items():
        recs.append(("val", v, "Znaková entita: " + d[0].lower() + d[1:]))
    return recs


# =============================================================== JAVASCRIPT

JS = table("""
# comments
com //|Jednořádkový komentář // až do konce řádku.
com /* */|Víceřádkový komentář /* … */.
# blocks
scr2 if ()|Podmínka: blok se provede, je-li výraz v závorce pravdivý.
scr2 else|Větev, která se provede, když podmínka if neplatí.
scr2 else if ()|Další podmínka za if.
scr2 for ()|Cyklus for (inicializace; podmínka; krok).
scr2 for (let i = 0; i < n; i++)|Cyklus s počítadlem i od 0 do n - 1.
scr2 for (const prvek of pole)|Cyklus přes hodnoty iterovatelného objektu (pole, řetězec, Map, Set).
scr2 for (const klic in objekt)|Cyklus přes názvy vyčíslitelných vlastností objektu.
scr2 while ()|Cyklus, který se opakuje, dokud je podmínka pravdivá.
scr5 do|Cyklus do … while: tělo se provede aspoň jednou, podmínka se testuje na konci.
scr2 switch ()|Větvení podle hodnoty výrazu do návěští case; větve obvykle končí break.
scr2 try|Blok, jehož výjimky zachytí catch; finally se provede vždy.
scr2 catch (e)|Zachycení výjimky z bloku try; e je vyhozená hodnota.
scr2 finally|Blok za try a catch, který se provede vždy.
scr2 function nazev()|Deklarace funkce s parametry v závorce.
scr2 async function nazev()|Asynchronní funkce; vrací Promise a smí v ní být await.
scr2 function* nazev()|Generátorová funkce; hodnoty vydává příkazem yield.
scr2 class Nazev|Deklarace třídy; metody, constructor, static členy.
scr2 class Nazev extends Rodic|Třída odvozená od jiné třídy.
scr2 constructor()|Konstruktor třídy; volá se operátorem new.
# jumps
scr3 break|Ukončí cyklus nebo větev switch.
scr3 continue|Přejde na další průchod cyklu.
scr3 return|Ukončí funkci a vrátí hodnotu výrazu za return.
scr3 debugger|Zastaví běh v ladicím nástroji prohlížeče (je-li otevřen).
scr3 throw new Error()|Vyhodí výjimku s chybovou zprávou.
# keywords
scr var|Deklarace proměnné s platností ve funkci (starší způsob).
scr let|Deklarace proměnné s platností v bloku.
scr const|Deklarace konstanty (proměnné, kterou nelze znovu přiřadit) s platností v bloku.
scr new|Vytvoří nový objekt voláním konstruktoru.
scr this|Objekt, v jehož kontextu funkce běží.
scr super|Odkaz na rodičovskou třídu (super() v konstruktoru, super.metoda()).
scr typeof|Vrátí typ hodnoty jako řetězec (number, string, object, function …).
scr instanceof|Zjistí, zda objekt vznikl z dané třídy nebo konstruktoru.
scr in|Zjistí, zda objekt má vlastnost daného jména.
scr delete|Odstraní vlastnost objektu.
scr void|Vyhodnotí výraz a vrátí undefined.
scr case|Návěští větve v příkazu switch (case hodnota:).
scr default|Výchozí větev switch; u export výchozí export modulu.
scr async|Označuje asynchronní funkci.
scr await|Počká na splnění Promise (v asynchronní funkci nebo modulu).
scr yield|Vydá hodnotu z generátorové funkce.
scr import|Načte části jiného modulu: import { a } from './modul.js'.
scr export|Zpřístupní části modulu jiným modulům.
scr extends|Odvození třídy od rodičovské třídy.
scr static|Statický člen třídy (patří třídě, ne instanci).
scr get|Definice čtecí metody vlastnosti (getter).
scr set|Definice zapisovací metody vlastnosti (setter).
scr of|Část cyklu for … of.
scr true|Logická hodnota pravda.
scr false|Logická hodnota nepravda.
scr null|Hodnota „žádný objekt“.
scr undefined|Hodnota nedefinované proměnné nebo chybějícího parametru.
scr NaN|Hodnota „není číslo“ (výsledek neplatné číselné operace).
scr Infinity|Nekonečno.
scr3 'use strict'|Přísný režim; zapisuje se jako řetězec na začátek skriptu nebo funkce.
# global functions
scr1 parseInt()|Převede řetězec na celé číslo; druhý parametr je soustava, např. parseInt(s, 10).
scr1 parseFloat()|Převede řetězec na desetinné číslo.
scr1 isNaN()|Zjistí, zda hodnota (převedená na číslo) je NaN.
scr1 isFinite()|Zjistí, zda hodnota (převedená na číslo) je konečné číslo.
scr1 encodeURIComponent()|Zakóduje řetězec pro použití v části adresy URL.
scr1 decodeURIComponent()|Dekóduje část adresy zakódovanou encodeURIComponent.
scr1 encodeURI()|Zakóduje celou adresu URL (ponechá znaky jako / ? &).
scr1 decodeURI()|Dekóduje adresu zakódovanou encodeURI.
scr1 eval()|Provede řetězec jako kód JavaScriptu (nebezpečné, nepoužívat).
scr1 String()|Převede hodnotu na řetězec.
scr1 Number()|Převede hodnotu na číslo.
scr1 Boolean()|Převede hodnotu na logickou hodnotu.
# objects
scr1 Object|Základní objekt; statické metody pro práci s objekty.
scr1 Array|Pole (uspořádaný seznam hodnot).
scr1 String|Řetězec znaků.
scr1 Number|Číslo (dvojitá přesnost).
scr1 Boolean|Logická hodnota.
scr1 Function|Funkce.
scr1 Symbol|Jedinečný identifikátor vlastnosti.
scr1 BigInt|Celé číslo libovolné velikosti (zápis 123n).
scr1 Math|Matematické konstanty a funkce.
scr1 Date|Datum a čas.
scr1 RegExp|Regulární výraz, zápis /vzor/příznaky.
scr1 JSON|Převod mezi objekty a textem JSON.
scr1 Promise|Výsledek asynchronní operace, který bude k dispozici později.
scr1 Map|Kolekce dvojic klíč – hodnota s libovolnými klíči.
scr1 Set|Kolekce jedinečných hodnot.
scr1 WeakMap|Mapa se slabými odkazy na klíče (objekty).
scr1 WeakSet|Množina se slabými odkazy na objekty.
scr1 Error|Chyba (výjimka); vlastnosti message a name.
scr1 TypeError|Chyba nesprávného typu hodnoty.
scr1 RangeError|Chyba hodnoty mimo povolený rozsah.
scr1 SyntaxError|Chyba syntaxe (např. v JSON.parse).
scr1 ReferenceError|Chyba odkazu na neexistující proměnnou.
scr1 Proxy|Zástupný objekt, který zachytává operace s jiným objektem.
scr1 Reflect|Metody pro operace s objekty (obdoba operátorů).
scr1 ArrayBuffer|Blok binárních dat pevné délky.
scr1 Uint8Array|Pole 8bitových celých čísel bez znaménka nad ArrayBuffer.
scr1 Intl|Jazykově citlivé formátování čísel, dat a porovnávání řetězců.
scr1 globalThis|Globální objekt (v prohlížeči window).
# Object
scr1 Object.keys()|Pole názvů vlastních vyčíslitelných vlastností objektu.
scr1 Object.values()|Pole hodnot vlastních vyčíslitelných vlastností objektu.
scr1 Object.entries()|Pole dvojic [název, hodnota] vlastností objektu.
scr1 Object.assign()|Zkopíruje vlastnosti zdrojových objektů do cílového objektu a vrátí jej.
scr1 Object.freeze()|Zmrazí objekt: vlastnosti nelze měnit, přidávat ani mazat.
scr1 Object.create()|Vytvoří objekt se zadaným prototypem.
scr1 .hasOwnProperty()|Zjistí, zda objekt má vlastní (nezděděnou) vlastnost.
scr1 .toString()|Převede hodnotu na řetězec; u čísla lze zadat soustavu.
# Array
scr1 Array.isArray()|Zjistí, zda hodnota je pole.
scr1 Array.from()|Vytvoří pole z iterovatelného nebo polem podobného objektu.
scr1 .length|Délka pole nebo řetězce.
scr4 .push()|Přidá prvky na konec pole a vrátí novou délku.
scr4 .pop()|Odebere a vrátí poslední prvek pole.
scr4 .shift()|Odebere a vrátí první prvek pole.
scr4 .unshift()|Přidá prvky na začátek pole.
scr4 .splice()|Odebere nebo vloží prvky na dané pozici pole (mění pole).
scr1 .slice()|Vrátí kopii části pole nebo řetězce od indexu do indexu (bez koncového).
scr1 .concat()|Spojí pole (nebo řetězce) do nového.
scr1 .join()|Spojí prvky pole do řetězce se zadaným oddělovačem.
scr4 .reverse()|Obrátí pořadí prvků pole (mění pole).
scr4 .sort()|Seřadí prvky pole (mění pole); bez porovnávací funkce jako řetězce.
scr1 .indexOf()|Index prvního výskytu hodnoty, nebo -1.
scr1 .lastIndexOf()|Index posledního výskytu hodnoty, nebo -1.
scr1 .includes()|Zjistí, zda pole nebo řetězec obsahuje hodnotu.
scr1 .find()|První prvek pole, pro který funkce vrátí pravdu, jinak undefined.
scr1 .findIndex()|Index prvního prvku, pro který funkce vrátí pravdu, jinak -1.
scr1 .filter()|Nové pole s prvky, pro které funkce vrátí pravdu.
scr1 .map()|Nové pole s výsledky funkce pro každý prvek.
scr1 .reduce()|Postupně zpracuje prvky pole do jediné hodnoty (součet apod.).
scr4 .forEach()|Zavolá funkci pro každý prvek pole.
scr1 .some()|Zjistí, zda funkce vrátí pravdu aspoň pro jeden prvek.
scr1 .every()|Zjistí, zda funkce vrátí pravdu pro všechny prvky.
scr4 .fill()|Vyplní pole (nebo jeho část) jednou hodnotou.
scr1 .flat()|Zploští vnořená pole do zadané hloubky.
scr1 .at()|Prvek na indexu; záporný index počítá od konce.
# String
scr1 .charAt()|Znak na zadané pozici řetězce.
scr1 .charCodeAt()|Kód UTF-16 znaku na zadané pozici.
scr1 String.fromCharCode()|Řetězec ze zadaných kódů znaků UTF-16.
scr1 .substring()|Část řetězce mezi dvěma indexy.
scr1 .toUpperCase()|Řetězec převedený na velká písmena.
scr1 .toLowerCase()|Řetězec převedený na malá písmena.
scr1 .trim()|Řetězec bez bílých znaků na začátku a konci.
scr1 .split()|Rozdělí řetězec podle oddělovače do pole.
scr1 .replace()|Nahradí první výskyt (u regulárního výrazu s g všechny) jiným textem.
scr1 .replaceAll()|Nahradí všechny výskyty textu.
scr1 .startsWith()|Zjistí, zda řetězec začíná daným textem.
scr1 .endsWith()|Zjistí, zda řetězec končí daným textem.
scr1 .padStart()|Doplní řetězec zleva na danou délku.
scr1 .repeat()|Řetězec zopakovaný n-krát.
scr1 .match()|Výsledky porovnání řetězce s regulárním výrazem.
scr1 .search()|Index první shody s regulárním výrazem, nebo -1.
scr1 .test()|Zjistí, zda regulární výraz v řetězci najde shodu.
scr1 .localeCompare()|Porovná řetězce podle pravidel jazyka.
# Number and Math
scr1 .toFixed()|Číslo jako řetězec se zadaným počtem desetinných míst.
scr1 Number.isInteger()|Zjistí, zda hodnota je celé číslo.
scr1 Number.MAX_SAFE_INTEGER|Největší celé číslo přesně zobrazitelné v typu Number (2^53 - 1).
scr1 Math.PI|Ludolfovo číslo pí.
scr1 Math.E|Eulerovo číslo e.
scr1 Math.abs()|Absolutní hodnota.
scr1 Math.round()|Zaokrouhlení na nejbližší celé číslo.
scr1 Math.floor()|Zaokrouhlení dolů.
scr1 Math.ceil()|Zaokrouhlení nahoru.
scr1 Math.trunc()|Celá část čísla (odříznutí desetinné části).
scr1 Math.max()|Největší ze zadaných čísel.
scr1 Math.min()|Nejmenší ze zadaných čísel.
scr1 Math.pow()|Mocnina (totéž co operátor **).
scr1 Math.sqrt()|Druhá odmocnina.
scr1 Math.random()|Náhodné číslo od 0 (včetně) do 1 (bez 1).
scr1 Math.sin()|Sinus úhlu v radiánech.
scr1 Math.cos()|Kosinus úhlu v radiánech.
scr1 Math.log()|Přirozený logaritmus.
# Date
scr1 new Date()|Nový objekt data; bez parametrů aktuální datum a čas.
scr1 Date.now()|Aktuální čas v milisekundách od 1. 1. 1970 UTC.
scr1 .getFullYear()|Rok (čtyřmístný) v místním čase.
scr1 .getMonth()|Měsíc 0–11 (leden = 0) v místním čase.
scr1 .getDate()|Den v měsíci 1–31.
scr1 .getDay()|Den v týdnu 0–6 (neděle = 0).
scr1 .getHours()|Hodiny 0–23.
scr1 .getMinutes()|Minuty 0–59.
scr1 .getSeconds()|Sekundy 0–59.
scr1 .getTime()|Čas v milisekundách od 1. 1. 1970 UTC.
scr1 .toLocaleDateString()|Datum jako text podle jazyka, např. toLocaleDateString('cs-CZ').
scr1 .toISOString()|Datum a čas jako text ISO 8601 v UTC.
# JSON, Promise
scr1 JSON.parse()|Převede text JSON na hodnotu (objekt, pole …).
scr1 JSON.stringify()|Převede hodnotu na text JSON.
scr1 .then()|Funkce zavolaná po splnění Promise; vrací nový Promise.
scr1 .catch()|Funkce zavolaná při zamítnutí Promise.
scr1 Promise.all()|Promise splněný, až se splní všechny zadané; zamítnutý při první chybě.
scr1 fetch()|Stáhne zdroj ze sítě; vrací Promise s odpovědí (Response).
# browser: window and document
scr1 window|Globální objekt okna prohlížeče.
scr1 document|Dokument načtený v okně (DOM).
scr1 navigator|Informace o prohlížeči.
scr1 location|Adresa stránky; přiřazení location.href přejde na jinou stránku.
scr1 history|Historie procházení (back(), forward()).
scr1 localStorage|Trvalé úložiště dvojic klíč – hodnota prohlížeče.
scr1 sessionStorage|Úložiště dvojic klíč – hodnota platné do zavření karty.
scr4 console.log()|Vypíše hodnoty do konzole vývojářských nástrojů.
scr4 console.error()|Vypíše chybové hlášení do konzole.
scr4 alert()|Zobrazí okno se zprávou a tlačítkem OK.
scr1 confirm()|Zobrazí dotaz s tlačítky OK a Storno; vrací true nebo false.
scr1 prompt()|Zobrazí okno pro zadání textu; vrací text nebo null.
scr1 setTimeout()|Zavolá funkci jednou po zadaném počtu milisekund; vrací identifikátor.
scr1 setInterval()|Volá funkci opakovaně v zadaném intervalu v milisekundách; vrací identifikátor.
scr4 clearTimeout()|Zruší časovač nastavený setTimeout.
scr4 clearInterval()|Zruší opakování nastavené setInterval.
scr1 window.open()|Otevře nové okno nebo kartu prohlížeče.
scr4 window.close()|Zavře okno otevřené skriptem.
scr4 window.print()|Otevře dialog tisku stránky.
scr4 location.reload()|Znovu načte stránku.
scr4 history.back()|Přejde na předchozí stránku historie.
scr1 document.getElementById()|Prvek s daným atributem id, nebo null.
scr1 document.querySelector()|První prvek odpovídající selektoru CSS.
scr1 document.querySelectorAll()|Všechny prvky odpovídající selektoru CSS (NodeList).
scr1 document.getElementsByTagName()|Živá kolekce prvků se zadaným jménem značky.
scr1 document.getElementsByClassName()|Živá kolekce prvků se zadanou třídou.
scr1 document.createElement()|Vytvoří nový prvek se zadaným jménem značky.
scr1 document.createTextNode()|Vytvoří textový uzel.
scr4 document.write()|Zapíše text do dokumentu během jeho načítání (zastaralý postup).
scr1 document.title|Titulek dokumentu.
scr1 document.body|Prvek body dokumentu.
scr1 document.cookie|Cookies dokumentu jako řetězec jméno=hodnota; přiřazením se cookie nastaví.
scr4 .addEventListener()|Připojí k prvku obsluhu události, např. addEventListener('click', funkce).
scr4 .removeEventListener()|Odpojí obsluhu události.
scr4 .appendChild()|Připojí uzel jako posledního potomka.
scr4 .removeChild()|Odebere potomka.
scr4 .remove()|Odebere prvek z dokumentu.
scr4 .setAttribute()|Nastaví hodnotu atributu prvku.
scr1 .getAttribute()|Hodnota atributu prvku, nebo null.
scr1 .innerHTML|Obsah prvku jako kód HTML (čtení i zápis).
scr1 .textContent|Textový obsah prvku (čtení i zápis).
scr1 .value|Hodnota pole formuláře.
scr1 .style|Vložené styly prvku, např. prvek.style.color = 'red'.
scr1 .classList|Seznam tříd prvku: add(), remove(), toggle(), contains().
scr4 .focus()|Dá prvku fokus.
scr4 .preventDefault()|Zabrání výchozí akci prohlížeče pro událost (např. odeslání formuláře).
scr4 .stopPropagation()|Zastaví šíření události k nadřazeným prvkům.
scr1 event.target|Prvek, na kterém událost vznikla.
""")


def js_records():
    recs = []
    for key, desc in JS:
        kind, _, kw = key.partition(" ")
        recs.append((kind, kw, desc))
    return recs


# ====================================================================== PHP

PHP_LANG = table("""
com //|Jednořádkový komentář // až do konce řádku (nebo do ?>).
com #|Jednořádkový komentář # až do konce řádku (nebo do ?>).
com /* */|Víceřádkový komentář /* … */.
tag3 ?php|Blok kódu PHP <?php … ?>.
tag3 ?=|Krátký výpis <?= výraz ?>; totéž co <?php echo výraz ?>.
scr2 if ()|Podmínka: blok se provede, je-li výraz v závorce pravdivý.
scr2 elseif ()|Další podmínka za if.
scr2 else|Větev, která se provede, když podmínky neplatí.
scr2 foreach ($pole as $hodnota)|Cyklus přes prvky pole.
scr2 foreach ($pole as $klic => $hodnota)|Cyklus přes klíče a hodnoty pole.
scr2 for ($i = 0; $i < $n; $i++)|Cyklus s počítadlem $i od 0 do $n - 1.
scr2 for ()|Cyklus for (inicializace; podmínka; krok).
scr2 while ()|Cyklus, který se opakuje, dokud je podmínka pravdivá.
scr5 do|Cyklus do … while: tělo se provede aspoň jednou, podmínka se testuje na konci.
scr2 switch ()|Větvení podle hodnoty výrazu do návěští case; větve obvykle končí break.
scr2 function nazev()|Deklarace funkce s parametry v závorce.
scr2 class Nazev|Deklarace třídy.
scr2 class Nazev extends Rodic|Třída odvozená od jiné třídy.
scr2 interface Nazev|Deklarace rozhraní (metody bez těla).
scr2 trait Nazev|Deklarace vlastnosti (trait) – sdílené metody pro třídy.
scr2 enum Nazev|Výčtový typ (od PHP 8.1).
scr2 public function __construct()|Konstruktor třídy.
scr2 try|Blok, jehož výjimky zachytí catch; finally se provede vždy.
scr2 catch (Exception $e)|Zachycení výjimky daného typu z bloku try.
scr2 finally|Blok za try a catch, který se provede vždy.
scr3 break|Ukončí cyklus nebo větev switch.
scr3 continue|Přejde na další průchod cyklu.
scr3 return|Ukončí funkci a vrátí hodnotu výrazu za return.
scr3 exit|Ukončí běh skriptu (totéž co die); lze zadat zprávu nebo návratový kód.
scr3 throw new Exception()|Vyhodí výjimku s chybovou zprávou.
scr echo|Vypíše jeden nebo více řetězců (jazyková konstrukce, bez závorek).
scr print|Vypíše řetězec; vrací vždy 1.
scr include|Vloží a provede soubor; při chybě jen varování.
scr include_once|Vloží soubor, jen pokud ještě nebyl vložen.
scr require|Vloží a provede soubor; při chybě skript skončí.
scr require_once|Vloží soubor povinně, jen pokud ještě nebyl vložen.
scr new|Vytvoří nový objekt třídy.
scr clone|Vytvoří mělkou kopii objektu.
scr instanceof|Zjistí, zda objekt je instancí třídy nebo rozhraní.
scr public|Člen třídy je přístupný odkudkoli.
scr protected|Člen třídy je přístupný ve třídě a potomcích.
scr private|Člen třídy je přístupný jen v této třídě.
scr static|Statický člen třídy; ve funkci proměnná zachovávající hodnotu mezi voláními.
scr abstract|Abstraktní třída nebo metoda (musí ji dokončit potomek).
scr final|Třídu nelze dědit, metodu nelze přepsat.
scr readonly|Vlastnost, kterou lze nastavit jen jednou (od PHP 8.1).
scr const|Deklarace konstanty.
scr global|Zpřístupní ve funkci globální proměnnou.
scr namespace|Deklarace jmenného prostoru souboru.
scr use|Import jmenného prostoru nebo třídy; u uzávěru převzetí proměnných.
scr extends|Odvození třídy od rodičovské třídy.
scr implements|Třída implementuje rozhraní.
scr as|Část cyklu foreach a přejmenování při use.
scr fn|Krátká šipková funkce: fn($x) => $x * 2.
scr match|Výraz match ($x) { hodnota => výsledek, default => … } s přísným porovnáním.
scr yield|Vydá hodnotu z generátoru.
scr case|Návěští větve v příkazu switch (case hodnota:).
scr default|Výchozí větev switch nebo match.
scr true|Logická hodnota pravda.
scr false|Logická hodnota nepravda.
scr null|Hodnota null (žádná hodnota).
scr $this|Aktuální objekt uvnitř metody.
scr self::|Odkaz na aktuální třídu (statické členy a konstanty).
scr parent::|Odkaz na rodičovskou třídu.
scr4 isset()|Zjistí, zda proměnná existuje a není null.
scr4 unset()|Zruší proměnnou nebo prvek pole.
scr4 empty()|Zjistí, zda je proměnná prázdná (neexistuje, null, false, 0, 0.0, '', '0', prázdné pole).
scr4 die()|Vypíše zprávu a ukončí skript (totéž co exit).
scr1 array()|Vytvoří pole; kratší zápis je [].
scr1 list()|Přiřadí prvky pole do více proměnných: list($a, $b) = $pole.
scr1 $_GET|Parametry předané v adrese URL.
scr1 $_POST|Data odeslaná formulářem metodou POST.
scr1 $_REQUEST|Spojení $_GET, $_POST a $_COOKIE.
scr1 $_COOKIE|Cookies poslané prohlížečem.
scr1 $_SESSION|Proměnné relace (po session_start()).
scr1 $_SERVER|Údaje serveru a požadavku (REQUEST_METHOD, HTTP_HOST, REMOTE_ADDR …).
scr1 $_FILES|Soubory nahrané formulářem (name, type, tmp_name, error, size).
scr1 $_ENV|Proměnné prostředí.
scr1 $GLOBALS|Pole všech globálních proměnných.
scr1 __FILE__|Úplná cesta a jméno aktuálního souboru.
scr1 __DIR__|Adresář aktuálního souboru.
scr1 __LINE__|Číslo aktuálního řádku.
scr1 __FUNCTION__|Jméno aktuální funkce.
scr1 __CLASS__|Jméno aktuální třídy.
scr1 PHP_EOL|Konec řádku platný v operačním systému.
scr1 PHP_VERSION|Verze PHP jako řetězec.
scr1 PHP_INT_MAX|Největší celé číslo.
scr1 E_ALL|Všechny chyby a varování (pro error_reporting).
""")

PHP_FUNCS = dtable("""
# strings
strlen|Délka řetězce v bajtech.
mb_strlen|Délka řetězce ve znacích (vícebajtové kódování, např. UTF-8).
strtolower|Převede řetězec na malá písmena (jen znaky ASCII).
strtoupper|Převede řetězec na velká písmena (jen znaky ASCII).
mb_strtolower|Převede řetězec na malá písmena včetně písmen s diakritikou.
mb_strtoupper|Převede řetězec na velká písmena včetně písmen s diakritikou.
ucfirst|Převede první znak řetězce na velké písmeno.
lcfirst|Převede první znak řetězce na malé písmeno.
ucwords|Převede první písmeno každého slova na velké.
trim|Odstraní bílé (nebo zadané) znaky ze začátku a konce řetězce.
ltrim|Odstraní bílé (nebo zadané) znaky ze začátku řetězce.
rtrim|Odstraní bílé (nebo zadané) znaky z konce řetězce.
chop|Alias funkce rtrim.
str_replace|Nahradí všechny výskyty hledaného textu (rozlišuje velikost písmen).
str_ireplace|Nahradí všechny výskyty hledaného textu bez ohledu na velikost písmen.
substr|Část řetězce od pozice (záporná od konce) o dané délce.
mb_substr|Část řetězce ve znacích (vícebajtové kódování).
substr_count|Počet výskytů podřetězce.
substr_replace|Nahradí část řetězce na dané pozici.
strpos|Pozice prvního výskytu podřetězce, nebo false.
stripos|Pozice prvního výskytu podřetězce bez ohledu na velikost písmen, nebo false.
strrpos|Pozice posledního výskytu podřetězce, nebo false.
mb_strpos|Pozice prvního výskytu podřetězce ve znacích, nebo false.
strstr|Část řetězce od prvního výskytu podřetězce do konce, nebo false.
stristr|Jako strstr, bez ohledu na velikost písmen.
strrchr|Část řetězce od posledního výskytu znaku.
str_contains|Zjistí, zda řetězec obsahuje podřetězec (od PHP 8).
str_starts_with|Zjistí, zda řetězec začíná daným textem (od PHP 8).
str_ends_with|Zjistí, zda řetězec končí daným textem (od PHP 8).
strcmp|Porovná dva řetězce binárně; vrací záporné číslo, 0 nebo kladné číslo.
strcasecmp|Porovná řetězce bez ohledu na velikost písmen.
strncmp|Porovná prvních n znaků řetězců.
strncasecmp|Porovná prvních n znaků bez ohledu na velikost písmen.
strnatcmp|Porovná řetězce přirozeným řazením (obr2 před obr10).
strnatcasecmp|Přirozené porovnání bez ohledu na velikost písmen.
str_pad|Doplní řetězec na danou délku zadaným znakem (vpravo, vlevo nebo z obou stran).
str_repeat|Zopakuje řetězec n-krát.
str_split|Rozdělí řetězec do pole po zadaném počtu bajtů.
mb_str_split|Rozdělí řetězec do pole po znacích.
strrev|Obrátí pořadí bajtů v řetězci.
str_word_count|Počet slov v řetězci (nebo pole slov).
wordwrap|Zalomí řetězec na zadanou šířku.
nl2br|Vloží <br /> před každé zalomení řádku.
explode|Rozdělí řetězec podle oddělovače do pole.
implode|Spojí prvky pole do řetězce se zadaným oddělovačem.
join|Alias funkce implode.
sprintf|Vrátí řetězec naformátovaný podle vzoru (%s, %d, %.2f …).
printf|Vypíše řetězec naformátovaný podle vzoru; vrací délku výstupu.
vsprintf|Jako sprintf, parametry předané polem.
sscanf|Načte hodnoty z řetězce podle vzoru.
number_format|Naformátuje číslo s oddělovači tisíců a desetinnou čárkou, např. number_format($x, 2, ',', ' ').
htmlspecialchars|Převede znaky & < > a uvozovky na entity HTML (ochrana výstupu).
htmlspecialchars_decode|Převede entity &amp; &lt; &gt; a uvozovek zpět na znaky.
htmlentities|Převede všechny znaky, které mají entitu HTML, na entity.
html_entity_decode|Převede entity HTML zpět na znaky.
strip_tags|Odstraní z řetězce značky HTML a PHP.
addslashes|Přidá zpětná lomítka před uvozovky, zpětná lomítka a nulové bajty.
stripslashes|Odstraní zpětná lomítka přidaná addslashes.
quotemeta|Přidá zpětná lomítka před metaznaky . \\ + * ? [ ^ ] $ ( ).
chr|Znak (bajt) se zadaným kódem.
ord|Kód prvního bajtu řetězce.
lcg_value|Náhodné desetinné číslo mezi 0 a 1.
md5|Otisk MD5 řetězce (32 šestnáctkových číslic); pro hesla nepoužívat.
sha1|Otisk SHA-1 řetězce (40 šestnáctkových číslic).
crc32|Kontrolní součet CRC32 řetězce.
hash|Otisk řetězce zvoleným algoritmem (sha256, md5 …).
hash_hmac|Klíčovaný otisk HMAC řetězce.
hash_algos|Seznam podporovaných algoritmů otisku.
password_hash|Bezpečný otisk hesla pro uložení (bcrypt, argon2).
password_verify|Ověří heslo proti otisku z password_hash.
base64_encode|Zakóduje data do Base64.
base64_decode|Dekóduje data z Base64.
bin2hex|Převede binární data na šestnáctkový zápis.
hex2bin|Převede šestnáctkový zápis na binární data.
uniqid|Jedinečný identifikátor odvozený z aktuálního času.
levenshtein|Levenshteinova vzdálenost dvou řetězců (počet úprav).
similar_text|Podobnost dvou řetězců (počet shodných znaků, volitelně procenta).
soundex|Kód soundex (podobnost výslovnosti v angličtině).
metaphone|Kód metaphone (podobnost výslovnosti v angličtině).
nl_langinfo|Údaje o místním nastavení (názvy dnů, formát data …).
setlocale|Nastaví národní prostředí (třídění, formát čísel a dat).
localeconv|Údaje o formátu čísel a měny podle národního prostředí.
iconv|Převede řetězec z jednoho kódování do jiného, např. iconv('UTF-8', 'windows-1250', $s).
mb_convert_encoding|Převede řetězec do jiného kódování.
mb_detect_encoding|Odhadne kódování řetězce.
mb_internal_encoding|Nastaví nebo vrátí vnitřní kódování funkcí mb_.
mb_convert_case|Změní velikost písmen (velká, malá, první velké) s ohledem na kódování.
mb_substr_count|Počet výskytů podřetězce (vícebajtové kódování).
mb_strimwidth|Zkrátí řetězec na danou šířku a přidá značku zkrácení.
utf8_encode|Převede řetězec z ISO-8859-1 do UTF-8 (zastaralá).
utf8_decode|Převede řetězec z UTF-8 do ISO-8859-1 (zastaralá).
strtr|Nahradí znaky nebo podřetězce podle tabulky.
str_getcsv|Rozdělí řádek CSV na pole hodnot.
addcslashes|Přidá zpětná lomítka ve stylu jazyka C před zadané znaky.
chunk_split|Rozdělí řetězec na kusy dané délky oddělené koncem řádku.
count_chars|Četnost jednotlivých bajtů v řetězci.
strspn|Délka úvodního úseku řetězce ze zadaných znaků.
strcspn|Délka úvodního úseku řetězce bez zadaných znaků.
strpbrk|Část řetězce od prvního výskytu některého ze zadaných znaků.
ctype_digit|Zjistí, zda řetězec obsahuje jen číslice.
ctype_alpha|Zjistí, zda řetězec obsahuje jen písmena.
ctype_alnum|Zjistí, zda řetězec obsahuje jen písmena a číslice.
ctype_space|Zjistí, zda řetězec obsahuje jen bílé znaky.
ctype_upper|Zjistí, zda řetězec obsahuje jen velká písmena.
ctype_lower|Zjistí, zda řetězec obsahuje jen malá písmena.
ctype_xdigit|Zjistí, zda řetězec obsahuje jen šestnáctkové číslice.
ctype_punct|Zjistí, zda řetězec obsahuje jen interpunkci.
# regular expressions
preg_match|Hledá shodu s regulárním výrazem; vrací 1, 0 nebo false, nalezené části do pole.
preg_match_all|Hledá všechny shody s regulárním výrazem; vrací jejich počet.
preg_replace|Nahradí shody s regulárním výrazem (odkazy $1, $2 na skupiny).
preg_replace_callback|Nahradí shody s regulárním výrazem výsledkem funkce.
preg_split|Rozdělí řetězec podle regulárního výrazu.
preg_quote|Přidá zpětná lomítka před znaky se zvláštním významem v regulárním výrazu.
preg_grep|Prvky pole, které odpovídají regulárnímu výrazu.
preg_last_error|Kód chyby posledního volání funkce preg_.
# arrays
count|Počet prvků pole (nebo objektu Countable).
sizeof|Alias funkce count.
array_keys|Pole klíčů pole (volitelně jen klíče dané hodnoty).
array_values|Pole hodnot s novými číselnými klíči.
array_merge|Spojí pole; číselné klíče se přečíslují, stejné textové klíče přepíše pozdější pole.
array_merge_recursive|Spojí pole rekurzivně.
array_combine|Vytvoří pole z pole klíčů a pole hodnot.
array_flip|Prohodí klíče a hodnoty.
array_slice|Část pole od pozice o dané délce.
array_splice|Odebere část pole a případně ji nahradí (mění pole).
array_map|Použije funkci na každý prvek pole (polí) a vrátí pole výsledků.
array_filter|Prvky pole, pro které funkce vrátí pravdu (bez funkce neprázdné prvky).
array_reduce|Postupně zpracuje prvky pole funkcí do jediné hodnoty.
array_walk|Zavolá funkci pro každý prvek pole (hodnota a klíč).
array_walk_recursive|Zavolá funkci pro každý prvek i ve vnořených polích.
array_search|Klíč prvního prvku s danou hodnotou, nebo false.
in_array|Zjistí, zda pole obsahuje hodnotu (třetí parametr true = přísné porovnání).
array_key_exists|Zjistí, zda pole obsahuje daný klíč.
key_exists|Alias funkce array_key_exists.
array_key_first|První klíč pole.
array_key_last|Poslední klíč pole.
array_push|Přidá prvky na konec pole.
array_pop|Odebere a vrátí poslední prvek pole.
array_shift|Odebere a vrátí první prvek pole (číselné klíče se přečíslují).
array_unshift|Přidá prvky na začátek pole.
array_unique|Pole bez opakujících se hodnot.
array_reverse|Pole v obráceném pořadí.
array_sum|Součet hodnot pole.
array_product|Součin hodnot pole.
array_fill|Vytvoří pole vyplněné jednou hodnotou.
array_fill_keys|Vytvoří pole se zadanými klíči a jednou hodnotou.
array_pad|Doplní pole hodnotou na zadanou délku.
array_chunk|Rozdělí pole na části dané velikosti.
array_column|Hodnoty jednoho sloupce z pole řádků (polí nebo objektů).
array_count_values|Četnost jednotlivých hodnot pole.
array_diff|Hodnoty prvního pole, které nejsou v ostatních polích.
array_diff_key|Prvky prvního pole, jejichž klíče nejsou v ostatních polích.
array_diff_assoc|Rozdíl polí podle klíčů i hodnot.
array_intersect|Hodnoty prvního pole, které jsou ve všech ostatních polích.
array_intersect_key|Prvky prvního pole, jejichž klíče jsou ve všech ostatních polích.
array_rand|Jeden nebo více náhodných klíčů pole.
array_replace|Nahradí prvky pole prvky dalších polí se stejnými klíči.
array_is_list|Zjistí, zda má pole klíče 0, 1, 2 … po sobě (od PHP 8.1).
range|Pole s řadou hodnot od–do se zadaným krokem, např. range(1, 10).
compact|Vytvoří pole z proměnných zadaných jmény.
extract|Vytvoří proměnné z prvků pole (klíč = jméno proměnné).
sort|Seřadí pole vzestupně (klíče se přečíslují).
rsort|Seřadí pole sestupně (klíče se přečíslují).
asort|Seřadí pole vzestupně podle hodnot, klíče zachová.
arsort|Seřadí pole sestupně podle hodnot, klíče zachová.
ksort|Seřadí pole vzestupně podle klíčů.
krsort|Seřadí pole sestupně podle klíčů.
usort|Seřadí pole podle porovnávací funkce (klíče se přečíslují).
uasort|Seřadí pole podle porovnávací funkce, klíče zachová.
uksort|Seřadí pole podle klíčů porovnávací funkcí.
natsort|Seřadí pole přirozeným řazením.
natcasesort|Seřadí pole přirozeným řazením bez ohledu na velikost písmen.
shuffle|Náhodně zamíchá pořadí prvků pole.
array_multisort|Seřadí více polí najednou nebo vícerozměrné pole.
current|Hodnota prvku, na který ukazuje vnitřní ukazatel pole.
key|Klíč prvku, na který ukazuje vnitřní ukazatel pole.
next|Posune vnitřní ukazatel pole na další prvek a vrátí jeho hodnotu.
prev|Posune vnitřní ukazatel pole na předchozí prvek a vrátí jeho hodnotu.
reset|Nastaví vnitřní ukazatel na první prvek pole a vrátí jeho hodnotu.
end|Nastaví vnitřní ukazatel na poslední prvek pole a vrátí jeho hodnotu.
iterator_to_array|Převede iterátor (generátor) na pole.
# math
abs|Absolutní hodnota.
ceil|Zaokrouhlení nahoru.
floor|Zaokrouhlení dolů.
round|Zaokrouhlení na zadaný počet desetinných míst.
intdiv|Celočíselné dělení.
fmod|Zbytek po dělení desetinných čísel.
max|Největší z hodnot (nebo z prvků pole).
min|Nejmenší z hodnot (nebo z prvků pole).
pow|Mocnina (totéž co operátor **).
sqrt|Druhá odmocnina.
exp|Mocnina čísla e.
log|Logaritmus (přirozený, nebo o zadaném základu).
log10|Dekadický logaritmus.
pi|Ludolfovo číslo pí.
sin|Sinus úhlu v radiánech.
cos|Kosinus úhlu v radiánech.
tan|Tangens úhlu v radiánech.
asin|Arkus sinus (výsledek v radiánech).
acos|Arkus kosinus (výsledek v radiánech).
atan|Arkus tangens (výsledek v radiánech).
atan2|Arkus tangens podílu y/x se správným kvadrantem.
deg2rad|Převede stupně na radiány.
rad2deg|Převede radiány na stupně.
hypot|Délka přepony pravoúhlého trojúhelníku.
is_nan|Zjistí, zda hodnota je NAN.
is_finite|Zjistí, zda číslo je konečné.
is_infinite|Zjistí, zda číslo je nekonečné.
rand|Náhodné celé číslo (volitelně v rozsahu min–max).
mt_rand|Náhodné celé číslo generátorem Mersenne Twister.
mt_srand|Nastaví počáteční hodnotu generátoru mt_rand.
random_int|Kryptograficky bezpečné náhodné celé číslo v rozsahu.
random_bytes|Kryptograficky bezpečné náhodné bajty.
getrandmax|Největší číslo, které může vrátit rand.
base_convert|Převede číslo zapsané v jedné soustavě do jiné.
bindec|Převede dvojkový zápis na číslo.
decbin|Převede číslo na dvojkový zápis.
hexdec|Převede šestnáctkový zápis na číslo.
dechex|Převede číslo na šestnáctkový zápis.
octdec|Převede osmičkový zápis na číslo.
decoct|Převede číslo na osmičkový zápis.
# variables and types
gettype|Typ proměnné jako řetězec.
get_debug_type|Typ hodnoty vhodný pro chybová hlášení (int, string, jméno třídy …).
settype|Změní typ proměnné.
intval|Celočíselná hodnota (volitelně ze zadané soustavy).
floatval|Hodnota jako desetinné číslo.
strval|Hodnota jako řetězec.
boolval|Hodnota jako logická hodnota.
is_int|Zjistí, zda hodnota je celé číslo.
is_integer|Alias funkce is_int.
is_float|Zjistí, zda hodnota je desetinné číslo.
is_numeric|Zjistí, zda hodnota je číslo nebo číselný řetězec.
is_string|Zjistí, zda hodnota je řetězec.
is_bool|Zjistí, zda hodnota je logická hodnota.
is_array|Zjistí, zda hodnota je pole.
is_object|Zjistí, zda hodnota je objekt.
is_null|Zjistí, zda hodnota je null.
is_callable|Zjistí, zda hodnotu lze zavolat jako funkci.
is_iterable|Zjistí, zda hodnotu lze procházet cyklem foreach.
is_scalar|Zjistí, zda hodnota je skalár (int, float, string, bool).
is_resource|Zjistí, zda hodnota je prostředek (resource).
var_dump|Vypíše podrobný obsah a typ proměnné (ladění).
var_export|Vypíše nebo vrátí hodnotu jako platný kód PHP.
print_r|Vypíše čitelný obsah proměnné; s druhým parametrem true jej vrátí.
serialize|Převede hodnotu na uložitelný řetězec.
unserialize|Obnoví hodnotu z řetězce vytvořeného serialize.
# functions and classes
function_exists|Zjistí, zda je funkce definována.
call_user_func|Zavolá funkci zadanou jako callable.
call_user_func_array|Zavolá funkci s parametry předanými polem.
func_get_args|Pole parametrů předaných aktuální funkci.
func_num_args|Počet parametrů předaných aktuální funkci.
class_exists|Zjistí, zda je třída definována.
method_exists|Zjistí, zda objekt nebo třída má metodu.
property_exists|Zjistí, zda objekt nebo třída má vlastnost.
get_class|Jméno třídy objektu.
get_parent_class|Jméno rodičovské třídy.
get_object_vars|Pole vlastností objektu přístupných z místa volání.
get_class_methods|Pole jmen metod třídy.
is_a|Zjistí, zda objekt je dané třídy nebo jejího potomka.
is_subclass_of|Zjistí, zda objekt nebo třída je potomkem dané třídy.
spl_autoload_register|Zaregistruje funkci pro automatické načítání tříd.
spl_object_id|Číselný identifikátor objektu.
define|Definuje konstantu.
defined|Zjistí, zda konstanta existuje.
constant|Hodnota konstanty zadané jménem.
# date and time
time|Aktuální čas jako počet sekund od 1. 1. 1970 UTC (unixový čas).
mktime|Unixový čas ze zadaných hodin, minut, sekund, měsíce, dne a roku.
date|Naformátuje datum a čas, např. date('j. n. Y H:i').
gmdate|Naformátuje datum a čas v UTC.
strtotime|Převede textový popis data (2024-05-01, +1 day, next Monday) na unixový čas.
checkdate|Zjistí, zda je datum (měsíc, den, rok) platné.
date_default_timezone_set|Nastaví výchozí časové pásmo, např. Europe/Prague.
date_default_timezone_get|Výchozí časové pásmo.
microtime|Aktuální čas s mikrosekundami (s parametrem true jako číslo).
hrtime|Čas systému s vysokým rozlišením (měření doby běhu).
getdate|Pole s údaji data a času (rok, měsíc, den, hodiny …).
localtime|Pole s údaji místního času.
date_create|Vytvoří objekt DateTime.
date_diff|Rozdíl dvou dat jako objekt DateInterval.
date_add|Přičte k datu interval.
date_format|Naformátuje objekt DateTime.
idate|Jedna část data jako celé číslo.
sleep|Pozastaví běh na zadaný počet sekund.
usleep|Pozastaví běh na zadaný počet mikrosekund.
cal_days_in_month|Počet dní v měsíci daného roku a kalendáře.
easter_date|Unixový čas půlnoci Velikonoční neděle daného roku.
# files and directories
fopen|Otevře soubor nebo adresu (režim r, w, a, x, c s volitelnými + a b); vrací prostředek.
fclose|Zavře otevřený soubor.
fread|Přečte ze souboru zadaný počet bajtů.
fwrite|Zapíše řetězec do souboru.
fputs|Alias funkce fwrite.
fgets|Přečte ze souboru jeden řádek.
fgetc|Přečte ze souboru jeden znak.
fgetcsv|Přečte ze souboru řádek CSV jako pole.
fputcsv|Zapíše pole do souboru jako řádek CSV.
feof|Zjistí, zda se došlo na konec souboru.
fflush|Zapíše vyrovnávací paměť souboru na disk.
fseek|Nastaví pozici v souboru.
ftell|Aktuální pozice v souboru.
rewind|Přesune pozici na začátek souboru.
flock|Zamkne nebo odemkne soubor (LOCK_SH, LOCK_EX, LOCK_UN).
ftruncate|Zkrátí soubor na zadanou délku.
file_get_contents|Načte celý soubor (nebo adresu) do řetězce.
file_put_contents|Zapíše řetězec do souboru (příznak FILE_APPEND připojí na konec).
file|Načte soubor do pole po řádcích.
readfile|Vypíše obsah souboru na výstup.
file_exists|Zjistí, zda soubor nebo adresář existuje.
is_file|Zjistí, zda cesta je běžný soubor.
is_dir|Zjistí, zda cesta je adresář.
is_readable|Zjistí, zda lze soubor číst.
is_writable|Zjistí, zda lze do souboru zapisovat.
is_uploaded_file|Zjistí, zda soubor byl nahrán formulářem (HTTP POST).
move_uploaded_file|Přesune nahraný soubor z dočasného umístění na místo určení.
filesize|Velikost souboru v bajtech.
filemtime|Čas poslední změny souboru (unixový čas).
fileperms|Přístupová práva souboru.
filetype|Typ položky (file, dir, link …).
touch|Nastaví čas změny souboru, případně jej vytvoří.
copy|Zkopíruje soubor.
rename|Přejmenuje nebo přesune soubor či adresář.
unlink|Smaže soubor.
mkdir|Vytvoří adresář (třetí parametr true vytvoří i nadřazené).
rmdir|Smaže prázdný adresář.
chmod|Změní přístupová práva souboru.
chown|Změní vlastníka souboru.
tempnam|Vytvoří soubor s jedinečným jménem a vrátí jeho cestu.
tmpfile|Vytvoří dočasný soubor, který se po zavření smaže.
sys_get_temp_dir|Adresář pro dočasné soubory.
basename|Jméno souboru z cesty (bez adresáře).
dirname|Adresář z cesty.
pathinfo|Části cesty: adresář, jméno, přípona.
realpath|Úplná (kanonická) cesta.
getcwd|Aktuální pracovní adresář.
chdir|Změní aktuální pracovní adresář.
scandir|Pole jmen souborů a adresářů v adresáři.
glob|Pole cest odpovídajících vzoru, např. glob('*.txt').
opendir|Otevře adresář pro čtení.
readdir|Další položka otevřeného adresáře.
closedir|Zavře adresář.
disk_free_space|Volné místo na disku v bajtech.
fnmatch|Zjistí, zda jméno odpovídá vzoru se zástupnými znaky.
parse_ini_file|Načte soubor INI do pole.
parse_ini_string|Načte řetězec ve formátu INI do pole.
fileatime|Čas posledního přístupu k souboru.
# output
ob_start|Zapne ukládání výstupu do vyrovnávací paměti.
ob_get_clean|Vrátí obsah vyrovnávací paměti výstupu a ukončí ji.
ob_get_contents|Obsah vyrovnávací paměti výstupu.
ob_end_clean|Zahodí obsah vyrovnávací paměti výstupu a ukončí ji.
ob_end_flush|Vypíše obsah vyrovnávací paměti výstupu a ukončí ji.
flush|Odešle výstup prohlížeči.
highlight_string|Vypíše kód PHP s barevným zvýrazněním syntaxe.
# http and url
header|Pošle hlavičku HTTP (musí být před jakýmkoli výstupem), např. header('Location: /').
headers_sent|Zjistí, zda už byly hlavičky odeslány.
headers_list|Seznam hlaviček připravených k odeslání.
header_remove|Odstraní připravenou hlavičku.
http_response_code|Nastaví nebo vrátí stavový kód odpovědi HTTP.
setcookie|Nastaví cookie (jméno, hodnota, platnost, cesta …); musí být před výstupem.
setrawcookie|Nastaví cookie bez zakódování hodnoty.
urlencode|Zakóduje řetězec pro použití v adrese (mezera jako +).
urldecode|Dekóduje řetězec zakódovaný urlencode.
rawurlencode|Zakóduje řetězec podle RFC 3986 (mezera jako %20).
rawurldecode|Dekóduje řetězec zakódovaný rawurlencode.
http_build_query|Sestaví řetězec parametrů URL z pole.
parse_url|Rozloží adresu URL na části (scheme, host, path, query …).
parse_str|Rozloží řetězec parametrů URL do pole.
get_headers|Hlavičky odpovědi serveru na požadavek na adresu.
gethostbyname|Adresa IPv4 jména počítače.
gethostname|Jméno tohoto počítače.
filter_var|Zkontroluje nebo upraví hodnotu filtrem (FILTER_VALIDATE_EMAIL, FILTER_VALIDATE_INT …).
filter_input|Načte vstupní proměnnou (INPUT_GET, INPUT_POST …) a použije na ni filtr.
mail|Odešle e-mail (příjemce, předmět, zpráva, hlavičky).
ip2long|Převede adresu IPv4 na číslo.
long2ip|Převede číslo na adresu IPv4.
# sessions
session_start|Zahájí nebo obnoví relaci (musí být před výstupem).
session_destroy|Zruší data relace.
session_id|Vrátí nebo nastaví identifikátor relace.
session_regenerate_id|Vytvoří nový identifikátor relace (ochrana proti převzetí relace).
session_unset|Vymaže všechny proměnné relace.
session_name|Vrátí nebo nastaví jméno relace (jméno cookie).
session_write_close|Uloží data relace a relaci uzavře.
session_status|Stav relace (vypnuté, nezahájené, aktivní).
# json and xml
json_encode|Převede hodnotu na text JSON.
json_decode|Převede text JSON na hodnotu (s parametrem true na asociativní pole).
json_last_error|Kód chyby posledního převodu JSON.
json_last_error_msg|Zpráva o chybě posledního převodu JSON.
# errors and runtime
error_reporting|Nastaví, které chyby se hlásí (např. E_ALL).
ini_set|Nastaví hodnotu konfigurační volby php.ini za běhu.
ini_get|Hodnota konfigurační volby php.ini.
set_error_handler|Nastaví vlastní funkci obsluhy chyb.
set_exception_handler|Nastaví funkci pro nezachycené výjimky.
trigger_error|Vyvolá uživatelskou chybu nebo varování.
error_log|Zapíše zprávu do protokolu chyb.
assert|Ověří podmínku (ladění).
debug_backtrace|Pole se zásobníkem volání.
register_shutdown_function|Zaregistruje funkci, která se zavolá při ukončení skriptu.
set_time_limit|Nastaví nejdelší dobu běhu skriptu v sekundách.
ignore_user_abort|Zda skript běží dál, když uživatel přeruší spojení.
memory_get_usage|Množství paměti, kterou skript právě používá.
memory_get_peak_usage|Nejvyšší množství paměti použité skriptem.
phpversion|Verze PHP (nebo rozšíření).
phpinfo|Vypíše podrobné informace o konfiguraci PHP.
php_uname|Informace o operačním systému.
php_sapi_name|Druh rozhraní, ve kterém PHP běží (cli, apache2handler, fpm-fcgi …).
getenv|Hodnota proměnné prostředí.
putenv|Nastaví proměnnou prostředí.
extension_loaded|Zjistí, zda je načteno rozšíření PHP.
version_compare|Porovná dva řetězce verzí.
gc_collect_cycles|Spustí sběr cyklických odkazů (uvolnění paměti).
# program execution
exec|Spustí příkaz systému; vrací poslední řádek výstupu.
shell_exec|Spustí příkaz přes shell a vrátí celý výstup.
system|Spustí příkaz systému a vypíše jeho výstup.
passthru|Spustí příkaz a pošle jeho nezpracovaný výstup.
escapeshellarg|Upraví řetězec pro bezpečné použití jako parametr příkazu.
escapeshellcmd|Upraví řetězec pro bezpečné použití jako příkaz.
proc_open|Spustí proces a otevře jeho vstupy a výstupy.
# mysqli
mysqli_connect|Připojí se k serveru MySQL nebo MariaDB (hostitel, uživatel, heslo, databáze).
mysqli_close|Zavře připojení k databázi.
mysqli_query|Provede dotaz SQL; u SELECT vrátí výsledek.
mysqli_prepare|Připraví dotaz SQL s parametry (?) k provedení.
mysqli_stmt_bind_param|Naváže proměnné na parametry připraveného dotazu (typy s, i, d, b).
mysqli_stmt_execute|Provede připravený dotaz.
mysqli_stmt_get_result|Výsledek provedeného připraveného dotazu.
mysqli_fetch_assoc|Další řádek výsledku jako asociativní pole, nebo null.
mysqli_fetch_array|Další řádek výsledku jako pole (asociativní i číselné).
mysqli_fetch_row|Další řádek výsledku jako číselné pole.
mysqli_fetch_object|Další řádek výsledku jako objekt.
mysqli_fetch_all|Všechny řádky výsledku jako pole.
mysqli_num_rows|Počet řádků výsledku.
mysqli_affected_rows|Počet řádků změněných posledním dotazem.
mysqli_insert_id|Identifikátor (AUTO_INCREMENT) posledního vloženého řádku.
mysqli_real_escape_string|Ošetří řetězec pro použití v dotazu SQL.
mysqli_set_charset|Nastaví kódování znaků připojení (např. utf8mb4).
mysqli_select_db|Zvolí databázi.
mysqli_error|Text poslední chyby připojení.
mysqli_errno|Číslo poslední chyby připojení.
mysqli_connect_error|Text chyby posledního pokusu o připojení.
mysqli_free_result|Uvolní paměť výsledku dotazu.
mysqli_begin_transaction|Zahájí transakci.
mysqli_commit|Potvrdí transakci.
mysqli_rollback|Vrátí zpět transakci.
""")


PHP_REFLECT = r'''
foreach (get_defined_functions()["internal"] as $f) {
    $r = new ReflectionFunction($f);
    $ps = "";
    $opt = 0;
    foreach ($r->getParameters() as $i => $p) {
        $t = $p->hasType() ? $p->getType() . " " : "";
        $s = $t . ($p->isPassedByReference() ? "&" : "") . ($p->isVariadic() ? "..." : "") . "$" . $p->getName();
        $sep = $i ? ", " : "";
        if ($p->isOptional() && !$p->isVariadic()) { $ps .= "[" . $sep . $s; $opt++; }
        else $ps .= $sep . $s;
    }
    $sig = $f . "(" . $ps . str_repeat("]", $opt) . ")";
    if ($r->hasReturnType()) $sig .= ": " . $r->getReturnType();
    echo $f, "\t", $sig, "\t", $r->isDeprecated() ? 1 : 0, "\n";
}
'''


def php_records(php):
    out = subprocess.run([php, "-r", PHP_REFLECT], capture_output=True, text=True, check=True)
    sigs = {}
    for line in out.stdout.splitlines():
        name, sig, dep = line.split("\t")
        sigs[name] = (sig, dep == "1")
    recs = []
    for key, desc in PHP_LANG:
        kind, _, kw = key.partition(" ")
        recs.append((kind, kw, desc))
    missing = []
    for name in sorted(PHP_FUNCS):
        if name not in sigs:
            missing.append(name)
            continue
        sig, deprecated = sigs[name]
        desc = PHP_FUNCS[name]
        if deprecated and "zastaral" not in desc:
            desc += " Zastaralá funkce."
        recs.append(("scr4", name + "()", "%s Volání: %s" % (desc, sig)))
    return recs, missing, len(sigs)


# ====================================================================== ASP

ASP = table("""
tag2 %|Blok skriptu na serveru <% … %> (jazyk VBScript).
tag2 %=|Výpis hodnoty výrazu <%= výraz %>; totéž co Response.Write.
tag2 %@ Language=VBScript|Direktiva stránky: jazyk skriptu; musí být na začátku stránky.
tag2 %@ Language=VBScript CodePage=65001|Direktiva stránky: jazyk VBScript a kódová stránka UTF-8.
com '|Komentář VBScriptu od apostrofu do konce řádku.
com !-|Komentář HTML <!-- … -->; prohlížeč jej nezobrazí, skript na serveru se přesto provede.
# Response
scr1 Response.Write|Zapíše text na výstup stránky, např. Response.Write(jmeno).
scr1 Response.Redirect|Přesměruje prohlížeč na jinou adresu.
scr1 Response.End|Ukončí zpracování stránky a odešle dosavadní výstup.
scr1 Response.Flush|Odešle výstup z vyrovnávací paměti prohlížeči.
scr1 Response.Clear|Vymaže výstup ve vyrovnávací paměti.
scr1 Response.Buffer|Zda se výstup ukládá do vyrovnávací paměti (True, False).
scr1 Response.ContentType|Typ MIME odpovědi, např. text/html.
scr1 Response.Charset|Znaková sada uvedená v hlavičce Content-Type.
scr1 Response.CodePage|Kódová stránka výstupu, např. 65001 pro UTF-8 nebo 1250.
scr1 Response.Expires|Za kolik minut vyprší platnost stránky v mezipaměti prohlížeče.
scr1 Response.Status|Stavový řádek odpovědi HTTP, např. 404 Not Found.
scr1 Response.AddHeader|Přidá hlavičku HTTP (jméno, hodnota).
scr1 Response.Cookies()|Nastaví cookie: Response.Cookies(jmeno) = hodnota; vlastnosti Expires, Path, Domain.
scr1 Response.BinaryWrite|Zapíše binární data na výstup.
scr1 Response.IsClientConnected|Zda je prohlížeč stále připojen.
# Request
scr1 Request()|Hodnota parametru ze všech kolekcí (QueryString, Form, Cookies, ServerVariables).
scr1 Request.Form()|Hodnota pole formuláře odeslaného metodou POST.
scr1 Request.QueryString()|Hodnota parametru z adresy URL (metoda GET).
scr1 Request.Cookies()|Hodnota cookie poslané prohlížečem.
scr1 Request.ServerVariables()|Proměnná serveru, např. REMOTE_ADDR, HTTP_USER_AGENT, REQUEST_METHOD.
scr1 Request.TotalBytes|Velikost těla požadavku v bajtech.
scr1 Request.BinaryRead|Přečte tělo požadavku jako binární data.
# Server
scr1 Server.CreateObject()|Vytvoří instanci objektu COM, např. Server.CreateObject(„ADODB.Connection“).
scr1 Server.MapPath()|Převede virtuální cestu na fyzickou cestu na disku serveru.
scr1 Server.HTMLEncode()|Převede zvláštní znaky na entity HTML.
scr1 Server.URLEncode()|Zakóduje řetězec pro použití v adrese URL.
scr1 Server.Execute|Provede jinou stránku ASP a vloží její výstup.
scr1 Server.Transfer|Předá zpracování jiné stránce ASP (bez přesměrování prohlížeče).
scr1 Server.ScriptTimeout|Nejdelší doba běhu skriptu v sekundách.
scr1 Server.GetLastError()|Objekt ASPError s popisem poslední chyby.
# Session and Application
scr1 Session()|Proměnná relace uživatele: Session(jmeno) = hodnota.
scr1 Session.Abandon|Ukončí relaci a uvolní její proměnné.
scr1 Session.Timeout|Doba nečinnosti v minutách, po které relace vyprší.
scr1 Session.SessionID|Identifikátor relace.
scr1 Session.LCID|Národní prostředí relace (formát data a čísel), např. 1029 pro češtinu.
scr1 Session.CodePage|Kódová stránka relace.
scr1 Session.Contents.Remove|Odstraní jednu proměnnou relace.
scr1 Application()|Proměnná sdílená všemi uživateli aplikace: Application(jmeno) = hodnota.
scr1 Application.Lock|Zamkne proměnné aplikace před změnou jinými uživateli.
scr1 Application.Unlock|Odemkne proměnné aplikace.
scr Session_OnStart|Událost v souboru global.asa: začátek relace.
scr Session_OnEnd|Událost v souboru global.asa: konec relace.
scr Application_OnStart|Událost v souboru global.asa: spuštění aplikace.
# VBScript statements
scr Option Explicit|Vyžaduje deklaraci všech proměnných; na začátku skriptu.
scr Dim|Deklarace proměnné nebo pole.
scr ReDim|Změní velikost dynamického pole (s Preserve zachová obsah).
scr Const|Deklarace konstanty.
scr Set|Přiřadí proměnné odkaz na objekt.
scr Nothing|Prázdný odkaz na objekt; Set obj = Nothing objekt uvolní.
scr If|Podmínka: If podmínka Then … ElseIf … Else … End If.
scr Then|Část podmínky If.
scr ElseIf|Další podmínka v příkazu If.
scr Else|Větev, která se provede, když podmínky neplatí.
scr End If|Konec příkazu If.
scr Select Case|Větvení podle hodnoty: Select Case výraz, větve Case, Case Else, End Select.
scr Case|Větev příkazu Select Case.
scr End Select|Konec příkazu Select Case.
scr For|Cyklus For i = 1 To 10 [Step krok] … Next.
scr For Each|Cyklus přes prvky kolekce nebo pole: For Each x In kolekce … Next.
scr Next|Konec cyklu For.
scr Do While|Cyklus Do While podmínka … Loop.
scr Do Until|Cyklus Do Until podmínka … Loop.
scr Loop|Konec cyklu Do.
scr While|Cyklus While podmínka … Wend.
scr Exit For|Ukončí cyklus For.
scr Exit Do|Ukončí cyklus Do.
scr Sub|Procedura bez návratové hodnoty: Sub Jmeno(parametry) … End Sub.
scr End Sub|Konec procedury.
scr Function|Funkce: Function Jmeno(parametry) … End Function; výsledek se přiřadí jménu funkce.
scr End Function|Konec funkce.
scr Call|Volání procedury s parametry v závorkách.
scr Exit Sub|Ukončí proceduru.
scr Exit Function|Ukončí funkci.
scr On Error Resume Next|Při chybě pokračuje dalším příkazem (chybu lze zjistit v objektu Err).
scr On Error GoTo 0|Vypne ošetření chyb zapnuté On Error Resume Next.
scr True|Logická hodnota pravda.
scr False|Logická hodnota nepravda.
scr Empty|Hodnota neinicializované proměnné.
scr Null|Hodnota „žádná platná data“.
scr And|Logický součin.
scr Or|Logický součet.
scr Not|Logická negace.
scr Mod|Zbytek po celočíselném dělení.
scr Is|Porovnání dvou odkazů na objekt.
scr vbCrLf|Konec řádku (znaky CR a LF).
# VBScript functions
scr1 Len()|Délka řetězce.
scr1 Left()|Zadaný počet znaků zleva.
scr1 Right()|Zadaný počet znaků zprava.
scr1 Mid()|Část řetězce od pozice (číslováno od 1) o dané délce.
scr1 InStr()|Pozice prvního výskytu podřetězce (od 1), nebo 0.
scr1 Replace()|Nahradí výskyty podřetězce.
scr1 Trim()|Odstraní mezery na začátku a konci řetězce.
scr1 UCase()|Převede řetězec na velká písmena.
scr1 LCase()|Převede řetězec na malá písmena.
scr1 Split()|Rozdělí řetězec podle oddělovače do pole.
scr1 Join()|Spojí prvky pole do řetězce.
scr1 UBound()|Nejvyšší index pole.
scr1 Array()|Vytvoří pole ze zadaných hodnot.
scr1 CInt()|Převede hodnotu na celé číslo (Integer).
scr1 CLng()|Převede hodnotu na dlouhé celé číslo (Long).
scr1 CDbl()|Převede hodnotu na desetinné číslo (Double).
scr1 CStr()|Převede hodnotu na řetězec.
scr1 CDate()|Převede hodnotu na datum.
scr1 IsNumeric()|Zjistí, zda hodnotu lze převést na číslo.
scr1 IsEmpty()|Zjistí, zda proměnná nebyla inicializována.
scr1 IsNull()|Zjistí, zda hodnota je Null.
scr1 IsObject()|Zjistí, zda proměnná odkazuje na objekt.
scr1 Now()|Aktuální datum a čas.
scr1 Date()|Aktuální datum.
scr1 Time()|Aktuální čas.
scr1 Year()|Rok z data.
scr1 Month()|Měsíc z data.
scr1 Day()|Den z data.
scr1 DateAdd()|Přičte k datu interval, např. DateAdd(„d“, 7, Date()) pro týden.
scr1 DateDiff()|Rozdíl dvou dat v zadaných jednotkách.
scr1 FormatDateTime()|Naformátuje datum a čas.
scr1 FormatNumber()|Naformátuje číslo se zadaným počtem desetinných míst.
scr1 Round()|Zaokrouhlí číslo.
scr1 Int()|Celá část čísla (zaokrouhlení dolů).
scr1 Rnd()|Náhodné číslo od 0 do 1 (předtím volat Randomize).
scr Randomize|Inicializuje generátor náhodných čísel.
scr1 Chr()|Znak se zadaným kódem.
scr1 Asc()|Kód prvního znaku řetězce.
scr1 Err.Number|Číslo poslední chyby (0 = bez chyby).
scr1 Err.Description|Popis poslední chyby.
scr1 Err.Clear|Vymaže údaje o chybě.
# ADO
scr1 ADODB.Connection|Objekt ADO připojení k databázi (metody Open, Execute, Close).
scr1 ADODB.Recordset|Objekt ADO sady záznamů (EOF, MoveNext, Fields, Close).
scr1 Scripting.FileSystemObject|Objekt pro práci se soubory a složkami (OpenTextFile, FileExists …).
""")


# ====================================================================== XML

XML = table("""
tag3 ?xml version='1.0'|Deklarace XML; musí být na úplném začátku dokumentu.
tag3 ?xml version='1.0' encoding='UTF-8'|Deklarace XML s kódováním UTF-8.
tag3 ?xml version='1.0' encoding='windows-1250'|Deklarace XML s kódováním Windows-1250.
tag3 ?xml-stylesheet type='text/xsl' href=''|Instrukce pro zpracování: připojí styl XSL (nebo type='text/css' pro CSS).
com !-|Komentář <!-- … -->; nesmí obsahovat dvě pomlčky za sebou.
tag ![CDATA[ ]]|Sekce CDATA: text, ve kterém se znaky < a & nezpracovávají.
tag !DOCTYPE|Deklarace typu dokumentu: <!DOCTYPE kořen SYSTEM adresa-DTD> nebo s vnitřní podmnožinou [ … ].
tag !ELEMENT|Deklarace prvku v DTD, např. <!ELEMENT kniha (nazev, autor+)>.
tag !ATTLIST|Deklarace atributů prvku v DTD, např. <!ATTLIST kniha id ID #REQUIRED>.
tag !ENTITY|Deklarace entity v DTD, např. <!ENTITY firma 'Moje firma'>; použití &firma;.
tag !NOTATION|Deklarace notace (formátu nezpracovávaných dat) v DTD.
tag1 #PCDATA|Obsah prvku v DTD: zpracovávaný text.
tag1 #REQUIRED|Atribut v DTD je povinný.
tag1 #IMPLIED|Atribut v DTD je nepovinný, bez výchozí hodnoty.
tag1 #FIXED|Atribut v DTD má pevnou hodnotu uvedenou za klíčovým slovem.
tag1 CDATA|Typ atributu v DTD: libovolný text.
tag1 ID|Typ atributu v DTD: jedinečný identifikátor v dokumentu.
tag1 IDREF|Typ atributu v DTD: odkaz na hodnotu atributu typu ID.
tag1 IDREFS|Typ atributu v DTD: odkazy na ID oddělené mezerou.
tag1 NMTOKEN|Typ atributu v DTD: jméno (písmena, číslice, . - _ :).
tag1 NMTOKENS|Typ atributu v DTD: jména oddělená mezerou.
tag1 ENTITY|Typ atributu v DTD: jméno nezpracovávané entity.
tag1 EMPTY|Obsah prvku v DTD: prázdný prvek.
tag1 ANY|Obsah prvku v DTD: libovolný obsah.
tag1 SYSTEM|Systémový identifikátor (adresa) externího DTD nebo entity.
tag1 PUBLIC|Veřejný identifikátor externího DTD, za ním adresa.
tag1 NDATA|Nezpracovávaná entita s notací.
atr1 xmlns=|Výchozí jmenný prostor prvku a jeho potomků.
atr1 xmlns:xsl=|Předpona jmenného prostoru XSLT (hodnota http://www.w3.org/1999/XSL/Transform).
atr1 xmlns:xsi=|Předpona jmenného prostoru instancí XML Schema.
atr1 xsi:schemaLocation=|Dvojice jmenný prostor – adresa schématu XML Schema.
atr1 xml:lang=|Jazyk obsahu prvku, např. cs.
atr1 xml:space=|Zacházení s mezerami: preserve (zachovat) nebo default.
val1 http://www.w3.org/1999/XSL/Transform|Jmenný prostor XSLT.
val1 http://www.w3.org/2001/XMLSchema|Jmenný prostor XML Schema.
val1 http://www.w3.org/2001/XMLSchema-instance|Jmenný prostor instancí XML Schema (předpona xsi).
val1 http://www.w3.org/1999/xhtml|Jmenný prostor XHTML.
val1 preserve|Hodnota xml:space: zachovat mezery.
val &lt;|Předdefinovaná entita: znak <.
val &gt;|Předdefinovaná entita: znak >.
val &amp;|Předdefinovaná entita: znak &.
val &apos;|Předdefinovaná entita: apostrof.
val &quot;|Předdefinovaná entita: dvojitá uvozovka.
val &#x;|Číselný odkaz na znak v šestnáctkové soustavě, např. &#x20AC; pro euro.
tag/ xsl:stylesheet|Kořenový prvek stylu XSLT (atributy version a xmlns:xsl).
tag/ xsl:template|Šablona pro uzly odpovídající vzoru v atributu match.
tag/ xsl:apply-templates|Použije šablony na potomky (nebo uzly podle select).
tag/ xsl:value-of|Vypíše hodnotu výrazu XPath v atributu select.
tag/ xsl:for-each|Cyklus přes uzly vybrané výrazem select.
tag/ xsl:if|Podmínka podle výrazu v atributu test.
tag/ xsl:choose|Větvení s prvky xsl:when a xsl:otherwise.
tag/ xsl:when|Větev xsl:choose s podmínkou test.
tag/ xsl:otherwise|Větev xsl:choose, když žádná podmínka neplatí.
tag/ xsl:sort|Řazení uvnitř xsl:for-each nebo xsl:apply-templates.
tag/ xsl:output|Způsob výstupu (method xml, html, text; encoding; indent).
tag/ xsl:variable|Proměnná XSLT (name, select).
tag/ xsl:attribute|Přidá atribut k výstupnímu prvku.
tag/ xsl:text|Doslovný text výstupu.
atr1 match=|Vzor XPath uzlů, na které se šablona použije.
atr1 select=|Výraz XPath vybírající uzly nebo hodnotu.
atr1 test=|Podmínka XPath (xsl:if, xsl:when).
scr1 position()|XPath: pořadí aktuálního uzlu v sadě.
scr1 last()|XPath: počet uzlů v sadě (pořadí posledního).
scr1 count()|XPath: počet uzlů v sadě.
scr1 text()|XPath: textové uzly.
scr1 contains()|XPath: zda první řetězec obsahuje druhý.
scr1 concat()|XPath: spojení řetězců.
scr1 substring()|XPath: část řetězce (číslováno od 1).
scr1 normalize-space()|XPath: řetězec bez nadbytečných mezer.
scr1 sum()|XPath: součet číselných hodnot uzlů.
scr1 not()|XPath: logická negace.
scr1 @|XPath: zkratka osy attribute::, např. @id.
scr1 //|XPath: potomci na libovolné úrovni (descendant-or-self).
""")


def plain_records(rows):
    recs = []
    for key, desc in rows:
        kind, _, kw = key.partition(" ")
        recs.append((kind, kw, desc))
    return recs


# ============================================================ writing, check

LANGUAGES = ("ASP", "CSS", "HTML", "JAVASCRIPT", "PHP", "XML")


def record_line(kind, key, desc):
    fields = []
    for f in (kind, key, desc):
        f = fit1250(" ".join(f.split()))
        if '"' in f or not f:
            raise SystemExit("field empty or with a double quote: %r" % f)
        fields.append('"' + f + '"')
    return ",".join(fields)


def read_fields(text):
    """Reads the file the way the panel does: comma or line end ends a field,
    a field may be quoted, leading blanks are skipped.  Returns records."""
    fields, i, n = [], 0, len(text)
    while i < n:
        while i < n and text[i] == " ":
            i += 1
        if i < n and text[i] == '"':
            j = text.index('"', i + 1)
            value = text[i + 1:j]
            i = j + 1
            while i < n and text[i] not in ",\r\n":
                i += 1
        else:
            j = i
            while j < n and text[j] not in ",\r\n":
                j += 1
            value = text[i:j].rstrip(" ")
            i = j
        fields.append(value)
        if i < n and text[i] == ",":
            i += 1
        elif i < n and text[i] == "\r":
            i += 2 if text[i + 1:i + 2] == "\n" else 1
        elif i < n and text[i] == "\n":
            i += 1
    if len(fields) % 3:
        raise SystemExit("field count %d is not a multiple of three" % len(fields))
    return [tuple(fields[k:k + 3]) for k in range(0, len(fields), 3)]


def check_file(path, expected):
    raw = open(path, "rb").read()
    text = raw.decode("cp1250")           # strict: every byte is a Windows-1250 character
    if not raw.endswith(b"\r\n") or raw.count(b"\n") != raw.count(b"\r\n") or raw.count(b"\r") != raw.count(b"\r\n"):
        raise SystemExit("%s: line ends are not all CR LF" % path)
    lines = text.split("\r\n")[:-1]
    if len(lines) != len(expected):
        raise SystemExit("%s: %d lines, %d records expected" % (path, len(lines), len(expected)))
    recs = read_fields(text)
    if len(recs) != len(expected):
        raise SystemExit("%s: read %d records, %d expected" % (path, len(recs), len(expected)))
    if len(recs) > 32767:
        raise SystemExit("%s: too many records" % path)
    seen = set()
    for line, rec, exp in zip(lines, recs, expected):
        kind, key, desc = rec
        if line.count('"') != 6:
            raise SystemExit("%s: quote inside a field: %s" % (path, line))
        if kind not in KINDS:
            raise SystemExit("%s: unknown kind %s" % (path, kind))
        if kind == "com" and key not in COMMENT_KEYS:
            raise SystemExit("%s: comment keyword %r inserts nothing" % (path, key))
        if kind == "atr1" and not key.endswith("="):
            raise SystemExit("%s: attribute with a value must end in =: %s" % (path, key))
        if kind == "css" and not (key.endswith(":") or key.startswith("@")):
            raise SystemExit("%s: property must end in a colon: %s" % (path, key))
        if kind in ("scr4", "scr3") and key.endswith(";"):
            raise SystemExit("%s: semicolon is added on insertion: %s" % (path, key))
        if not key or not desc or key != key.strip() or desc != desc.strip():
            raise SystemExit("%s: empty or padded field in %s" % (path, line))
        if (kind, key) in seen:
            raise SystemExit("%s: duplicate record %s %s" % (path, kind, key))
        seen.add((kind, key))
        if rec != tuple(fit1250(" ".join(x.split())) for x in exp):
            raise SystemExit("%s: record read back differs: %s" % (path, line))
    return len(recs)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--npm", default="/tmp/src/node_modules",
                    help="node_modules folder with mdn-data, html-tag-names, html-element-attributes")
    ap.add_argument("--php", default="php", help="php-cli executable (with mbstring and mysqli)")
    ap.add_argument("--out", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                  "..", "data", "stnd"))
    args = ap.parse_args()
    php_recs, php_missing, php_total = php_records(args.php)
    if php_missing:
        raise SystemExit("functions not in this php-cli: %s" % ", ".join(php_missing))
    files = {
        "ASP": plain_records(ASP),
        "CSS": css_records(args.npm),
        "HTML": html_records(args.npm),
        "JAVASCRIPT": plain_records(JS),
        "PHP": php_recs,
        "XML": plain_records(XML),
    }
    os.makedirs(args.out, exist_ok=True)
    used = set()
    for lang in LANGUAGES:
        recs = files[lang]
        data = "".join(record_line(*r) + "\r\n" for r in recs).encode("cp1250")
        path = os.path.join(args.out, lang + ".txt")
        with open(path, "wb") as f:
            f.write(data)
        count = check_file(path, recs)
        kinds = {}
        for r in recs:
            kinds[r[0]] = kinds.get(r[0], 0) + 1
            used.add(r[0])
        print("%-10s %4d records, %6d bytes  %s" % (
            lang + ".txt", count, len(data), " ".join("%s=%d" % kv for kv in sorted(kinds.items()))))
    if used != KINDS:
        raise SystemExit("kind codes never used: %s" % sorted(KINDS - used))
    print("PHP: %d internal functions in php-cli, %d described" % (php_total, len(PHP_FUNCS)))
    print("characters replaced for Windows-1250: %s" % (
        ", ".join("U+%04X x%d" % (ord(c), n) for c, n in sorted(REPLACED.items())) or "none"))


if __name__ == "__main__":
    main()
