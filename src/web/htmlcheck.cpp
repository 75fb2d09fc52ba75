/*
 * Runs the HTML checker library over an editor's source and turns its messages into findings with
 * line, column, kind, key and message, using the Czech table where it has the key. check
 * normalises line breaks and registers onMessage as the message callback. Through the checker
 * document's app data, it hands onMessage a Collect that points at the caller's list. onMessage
 * filters each message by level, place and reminder list, gathers its arguments through argText
 * and fills in the text through translate. placeOf later maps a finding's line and column back to
 * a position and length in a QTextDocument, preferring the tag the column falls in.
 */
#include "htmlcheck.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

namespace HtmlCheck {

namespace {

// The messages the checker gives most often for hand-written HTML, in Czech.
// %1, %2, ... are the message's arguments in the checker's order (an element as
// it stands in the source, an attribute, a value, ...).
struct Czech {
    const char *key;
    const char *text;
};
// Keys are matched exactly against the checker's message keys. czechTable copies them into a hash,
// so a key listed twice would keep the later text. Placeholders above %9 cannot be written, since
// translate reads a single digit.
const Czech kCzech[] = {
    // structure
    {"MISSING_ENDTAG_FOR", "chybí </%1>"},
    {"MISSING_ENDTAG_BEFORE", "chybí </%1> před %2"},
    {"MISSING_ENDTAG_OPTIONAL", "chybí nepovinná koncová značka </%1>"},
    {"MISSING_STARTTAG", "chybí <%1>"},
    {"INSERTING_TAG", "chybí značka <%1>"},
    {"NON_MATCHING_ENDTAG", "nečekaná koncová značka </%2>"},
    {"DISCARDING_UNEXPECTED", "nečekaná značka %1"},
    {"UNEXPECTED_ENDTAG", "nečekaná koncová značka </%1>"},
    {"UNEXPECTED_ENDTAG_ERR", "nečekaná koncová značka </%1>"},
    {"UNEXPECTED_ENDTAG_IN", "nečekaná koncová značka </%1> uvnitř <%2>"},
    {"ELEMENT_NOT_EMPTY", "prvek %1 není prázdný nebo není uzavřen"},
    {"CANT_BE_NESTED", "%1 nesmí být vnořen"},
    {"ILLEGAL_NESTING", "%1 by neměl být vnořen"},
    {"NESTED_EMPHASIS", "vnořené zvýraznění %1"},
    {"NESTED_QUOTATION", "vnořené prvky Q, možná překlep"},
    {"COERCE_TO_ENDTAG", "<%1> má být nejspíš </%2>"},
    {"TAG_NOT_ALLOWED_IN", "%1 nesmí stát uvnitř <%2>"},
    {"TOO_MANY_ELEMENTS", "příliš mnoho prvků %1"},
    {"TOO_MANY_ELEMENTS_IN", "příliš mnoho prvků %1 uvnitř <%2>"},
    {"TRIM_EMPTY_ELEMENT", "prázdný prvek %1"},
    {"REPLACING_ELEMENT", "%1 má být %2"},
    {"REPLACING_UNEX_ELEMENT", "nečekaný %1, patří sem %2"},
    {"OBSOLETE_ELEMENT", "zastaralý prvek %1 (náhradou je %2)"},
    {"CONTENT_AFTER_BODY", "obsah za koncem těla dokumentu (BODY)"},
    {"NOFRAMES_CONTENT", "%1 není uvnitř prvku NOFRAMES"},
    {"DUPLICATE_FRAMESET", "opakovaný prvek FRAMESET"},
    {"UNKNOWN_ELEMENT", "%1 není známý prvek"},
    {"UNKNOWN_ELEMENT_LOOKS_CUSTOM", "%1 není známý prvek"},
    {"PROPRIETARY_ELEMENT", "%1 není ve standardu W3C"},
    {"ELEMENT_VERS_MISMATCH_ERROR", "prvek %1 v %2 není"},
    {"ELEMENT_VERS_MISMATCH_WARN", "prvek %1 v %2 není"},
    {"REMOVED_HTML5", "prvek %1 v HTML5 už není"},
    {"FOUND_STYLE_IN_BODY", "značka <style> v těle dokumentu (BODY)"},
    {"USING_BR_INPLACE_OF", "místo %1 se použije <br>"},
    {"UNEXPECTED_END_OF_FILE", "nečekaný konec souboru %1"},
    {"UNEXPECTED_END_OF_FILE_ATTR", "%1: soubor skončil uprostřed atributů"},
    {"UNEXPECTED_GT", "%1: značce chybí koncové „>“"},
    // document
    {"MISSING_DOCTYPE", "chybí deklarace <!DOCTYPE>"},
    {"MALFORMED_DOCTYPE", "chybně zapsaná deklarace <!DOCTYPE>"},
    {"DOCTYPE_AFTER_TAGS", "deklarace <!DOCTYPE> nesmí stát za prvky"},
    {"MISSING_TITLE_ELEMENT", "chybí prvek TITLE"},
    {"XML_DECLARATION_DETECTED", "nalezena deklarace XML"},
    {"MALFORMED_COMMENT", "komentář obsahuje pomlčky za sebou"},
    {"MALFORMED_COMMENT_WARN", "komentář obsahuje pomlčky za sebou"},
    {"MALFORMED_COMMENT_EOS", "soubor skončil uvnitř komentáře"},
    {"MALFORMED_COMMENT_DROPPING", "komentáři nejspíš chybí pomlčka"},
    // attributes
    {"PROPRIETARY_ATTRIBUTE", "%1: nestandardní atribut „%2“"},
    {"PROPRIETARY_ATTR_VALUE", "%1: nestandardní hodnota atributu „%2“"},
    {"MISMATCHED_ATTRIBUTE_ERROR", "%1: atribut „%2“ není v %3 povolen"},
    {"MISMATCHED_ATTRIBUTE_WARN", "%1: atribut „%2“ není v %3 povolen"},
    {"MISSING_ATTRIBUTE", "%1 nemá atribut „%2“"},
    {"MISSING_ATTR_VALUE", "%1: atribut „%2“ nemá hodnotu"},
    {"BAD_ATTRIBUTE_VALUE", "%1: atribut „%2“ má neplatnou hodnotu „%3“"},
    {"BAD_ATTRIBUTE_VALUE_REPLACED", "%1: atribut „%2“ má neplatnou hodnotu „%3“"},
    {"ATTRIBUTE_VALUE_REPLACED", "%1: atribut „%2“ má nesprávnou hodnotu „%3“"},
    {"INVALID_ATTRIBUTE", "%1: neplatný název atributu „%2“ (hodnota „%3“)"},
    {"REPEATED_ATTRIBUTE", "%1: atribut „%3“ je uveden víckrát (hodnota „%2“ neplatí)"},
    {"JOINING_ATTRIBUTE", "%1: atribut „%2“ je uveden víckrát"},
    {"ANCHOR_NOT_UNIQUE", "%1: kotva (ID nebo NAME) „%2“ už je v dokumentu definována"},
    {"ID_NAME_MISMATCH", "%1: hodnoty atributů ID a NAME se liší"},
    {"MISSING_QUOTEMARK", "%1: hodnotě atributu chybí koncová uvozovka"},
    {"MISSING_QUOTEMARK_OPEN", "hodnotě atributu „%1“ chybí uvozovky"},
    {"SUSPECTED_MISSING_QUOTE", "nejspíš chybí uvozovka u hodnoty atributu"},
    {"UNEXPECTED_QUOTEMARK", "%1: nečekaná nebo zdvojená uvozovka"},
    {"UNEXPECTED_EQUALSIGN", "%1: nečekané „=“, má tu být název atributu"},
    {"MISSING_IMAGEMAP", "%1: použijte mapu obrázku na straně prohlížeče (USEMAP)"},
    // addresses
    {"BACKSLASH_IN_URI", "%1: adresa obsahuje zpětné lomítko – překlep?"},
    {"FIXED_BACKSLASH", "%1: adresa obsahuje zpětné lomítko"},
    {"ILLEGAL_URI_REFERENCE", "%1: adresa obsahuje nepovolené znaky"},
    {"ESCAPED_ILLEGAL_URI", "%1: chybně zapsaná adresa"},
    {"WHITE_IN_URI", "%1: mezera v adrese"},
    {"NEWLINE_IN_URI", "%1: konec řádku v adrese"},
    // characters and entities
    {"UNESCAPED_AMPERSAND", "samotný znak & má být zapsán jako &amp;"},
    {"UNKNOWN_ENTITY", "samotný znak & nebo neznámá entita „%1“"},
    {"MISSING_SEMICOLON", "entita „%1“ nekončí středníkem"},
    {"MISSING_SEMICOLON_NCR", "číselný odkaz na znak „%1“ nekončí středníkem"},
    {"APOS_UNDEFINED", "entita &apos; je definována jen v XML a XHTML"},
    {"INVALID_NCR", "%1: neplatný číselný odkaz na znak %2"},
    {"INVALID_SGML_CHARS", "%1: neplatný kód znaku %2"},
    {"VENDOR_SPECIFIC_CHARS", "%1: neplatný kód znaku %2"},
    {"INVALID_UTF8", "%1: neplatné bajty UTF-8 (kód znaku %2)"},
    // accessibility
    {"IMG_MISSING_ALT", "[1.1.1.1]: <img> nemá text ALT"},
    {"IMG_ALT_SUSPICIOUS_FILENAME", "[1.1.1.2]: podezřelý text ALT (název souboru)"},
    {"IMG_ALT_SUSPICIOUS_FILE_SIZE", "[1.1.1.3]: podezřelý text ALT (velikost souboru)"},
    {"IMG_ALT_SUSPICIOUS_PLACEHOLDER", "[1.1.1.4]: podezřelý text ALT (zástupný text)"},
    {"IMG_ALT_SUSPICIOUS_TOO_LONG", "[1.1.1.10]: podezřelý text ALT (příliš dlouhý)"},
    {"IMG_BUTTON_MISSING_ALT", "[1.1.3.1]: <img> (tlačítko) nemá text ALT"},
    {"APPLET_MISSING_ALT", "[1.1.4.1]: <applet> nemá náhradní obsah"},
    {"OBJECT_MISSING_ALT", "[1.1.5.1]: <object> nemá náhradní obsah"},
    {"AREA_MISSING_ALT", "[1.1.9.1]: <area> nemá text ALT"},
    {"SCRIPT_MISSING_NOSCRIPT", "[1.1.10.1]: <script> nemá oddíl <noscript>"},
    {"IMG_MAP_CLIENT_MISSING_TEXT_LINKS", "[1.5.1.1]: mapě obrázku chybí textové odkazy"},
    {"DOCTYPE_MISSING", "[3.2.1.1]: chybí <!DOCTYPE>"},
    {"HEADERS_IMPROPERLY_NESTED", "[3.5.1.1]: nadpisy nejsou správně zanořeny"},
    {"LANGUAGE_NOT_IDENTIFIED", "[4.3.1.1]: není určen jazyk dokumentu"},
    {"LANGUAGE_INVALID", "[4.3.1.2]: neplatný atribut jazyka"},
    {"DATA_TABLE_MISSING_HEADERS", "[5.1.2.1]: datová <table> nemá záhlaví řádků ani sloupců"},
    {"DATA_TABLE_MISSING_HEADERS_COLUMN", "[5.1.2.2]: datová <table> nemá záhlaví (1 sloupec)"},
    {"DATA_TABLE_MISSING_HEADERS_ROW", "[5.1.2.3]: datová <table> nemá záhlaví (1 řádek)"},
    {"TABLE_MISSING_SUMMARY", "[5.5.1.1]: <table> nemá atribut SUMMARY"},
    {"TABLE_SUMMARY_INVALID_NULL", "[5.5.1.2]: prázdný atribut SUMMARY"},
    {"FRAME_MISSING_NOFRAMES", "[6.5.1.1]: <frameset> nemá oddíl <noframes>"},
    {"FRAME_MISSING_TITLE", "[12.1.1.1]: <frame> nemá atribut TITLE"},
    {"REMOVE_BLINK_MARQUEE", "[7.2.1.1]: blikající text nebo MARQUEE"},
    {"REMOVE_AUTO_REFRESH", "[7.4.1.1]: automatické obnovení stránky"},
    {"REMOVE_AUTO_REDIRECT", "[7.5.1.1]: automatické přesměrování stránky"},
    {"LINK_TEXT_NOT_MEANINGFUL", "[13.1.1.1]: text odkazu nic neříká"},
    {"LINK_TEXT_MISSING", "[13.1.1.2]: odkaz nemá text"},
    {"LINK_TEXT_TOO_LONG", "[13.1.1.3]: text odkazu je příliš dlouhý"},
    {"LINK_TEXT_NOT_MEANINGFUL_CLICK_HERE", "[13.1.1.4]: text odkazu nic neříká (klikněte zde)"},
    {"ASSOCIATE_LABELS_EXPLICITLY", "[12.4.1.1]: popisek (LABEL) není přiřazen k poli formuláře"},
    {"ASSOCIATE_LABELS_EXPLICITLY_FOR", "[12.4.1.2]: popisek (LABEL) nemá atribut FOR"},
    {"ASSOCIATE_LABELS_EXPLICITLY_ID", "[12.4.1.3]: pole formuláře nemá atribut ID pro svůj popisek"},
    {"NEW_WINDOWS_REQUIRE_WARNING_NEW", "[10.1.1.1]: nové okno bez upozornění (_new)"},
    {"NEW_WINDOWS_REQUIRE_WARNING_BLANK", "[10.1.1.2]: nové okno bez upozornění (_blank)"},
    {"SKIPOVER_ASCII_ART", "[13.10.1.1]: obrázek ze znaků nelze přeskočit"},
};

// Reminders the accessibility checks give for every element of a kind, whatever
// it holds ("make sure that ..."): not findings in a document, left out.
const char *const kReminders[] = {
    "INFORMATION_NOT_CONVEYED_IMAGE", "INFORMATION_NOT_CONVEYED_APPLET", "INFORMATION_NOT_CONVEYED_OBJECT",
    "INFORMATION_NOT_CONVEYED_SCRIPT", "INFORMATION_NOT_CONVEYED_INPUT", "MULTIMEDIA_REQUIRES_TEXT",
    "PROGRAMMATIC_OBJECTS_REQUIRE_TESTING_SCRIPT", "PROGRAMMATIC_OBJECTS_REQUIRE_TESTING_OBJECT",
    "PROGRAMMATIC_OBJECTS_REQUIRE_TESTING_EMBED", "PROGRAMMATIC_OBJECTS_REQUIRE_TESTING_APPLET",
    "ENSURE_PROGRAMMATIC_OBJECTS_ACCESSIBLE_SCRIPT", "ENSURE_PROGRAMMATIC_OBJECTS_ACCESSIBLE_OBJECT",
    "ENSURE_PROGRAMMATIC_OBJECTS_ACCESSIBLE_APPLET", "ENSURE_PROGRAMMATIC_OBJECTS_ACCESSIBLE_EMBED",
    "REMOVE_FLICKER_SCRIPT", "REMOVE_FLICKER_OBJECT", "REMOVE_FLICKER_EMBED", "REMOVE_FLICKER_APPLET",
    "REMOVE_FLICKER_ANIMATED_GIF", "STYLESHEETS_REQUIRE_TESTING_LINK", "STYLESHEETS_REQUIRE_TESTING_STYLE_ELEMENT",
    "STYLESHEETS_REQUIRE_TESTING_STYLE_ATTR", "TEXT_EQUIVALENTS_REQUIRE_UPDATING_APPLET",
    "TEXT_EQUIVALENTS_REQUIRE_UPDATING_SCRIPT", "TEXT_EQUIVALENTS_REQUIRE_UPDATING_OBJECT",
    "LAYOUT_TABLES_LINEARIZE_PROPERLY", "IMG_MISSING_LONGDESC_DLINK", "IMG_MISSING_DLINK", "IMG_MISSING_LONGDESC",
    "FRAME_MISSING_LONGDESC", "DATA_TABLE_REQUIRE_MARKUP_COLUMN_HEADERS", "DATA_TABLE_REQUIRE_MARKUP_ROW_HEADERS",
    "TABLE_MISSING_CAPTION", "TABLE_MAY_REQUIRE_HEADER_ABBR", "POTENTIAL_HEADER_BOLD", "POTENTIAL_HEADER_ITALICS",
    "POTENTIAL_HEADER_UNDERLINE", "STYLE_SHEET_CONTROL_PRESENTATION",
};

// Built on the first call only, as a function-local static, and shared by every later call of
// translate and the check.
const QHash<QString, QString> &czechTable()
{
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        for (const Czech &c : kCzech)
            h.insert(QString::fromLatin1(c.key), QString::fromUtf8(c.text));
        return h;
    }();
    return t;
}

// Compares the key with each reminder in turn, as Latin-1 text.
bool isReminder(const QString &key)
{
    for (const char *k : kReminders)
        if (key == QLatin1String(k))
            return true;
    return false;
}

// Carries the caller's list into onMessage through the checker document's app data. The pointer
// must stay valid until the document is released, which check ensures by keeping it on its own
// stack.
struct Collect {
    QList<Finding> *out;
};

// The argument as the checker would print it.
QString argText(TidyMessage m, TidyMessageArgument *arg)
{
    // A string argument given as null becomes an empty string, and so does an argument of any
    // other type. The argument list therefore keeps one entry per argument, and %n still lines up
    // with the checker's order.
    switch (tidyGetArgType(m, arg)) {
    case tidyFormatType_STRING: {
        const char *s = tidyGetArgValueString(m, arg);
        return s ? QString::fromUtf8(s) : QString();
    }
    case tidyFormatType_INT: return QString::number(tidyGetArgValueInt(m, arg));
    case tidyFormatType_UINT: return QString::number(tidyGetArgValueUInt(m, arg));
    case tidyFormatType_DOUBLE: return QString::number(tidyGetArgValueDouble(m, arg));
    default: return QString();
    }
}

// Called by the library for each message during parsing, repair and diagnostics. Returning no in
// every case keeps each message out of the library's own output; only what is appended to the list
// counts.
Bool TIDY_CALL onMessage(TidyMessage m)
{
    auto *c = static_cast<Collect *>(tidyGetAppData(tidyGetMessageDoc(m)));
    // Without a Collect in the app data, the message is dropped.
    if (!c)
        return no;
    Kind kind;
    switch (tidyGetMessageLevel(m)) {
    case TidyWarning: kind = Kind::Warning; break;
    case TidyAccess: kind = Kind::Access; break;
    case TidyError:
    case TidyBadDocument:
    case TidyFatal: kind = Kind::Error; break;
    default: return no;   // information, configuration, summaries
    }
    const int line = tidyGetMessageLine(m);
    if (line <= 0)
        return no;   // about the whole run, not a place in the text
    // Reminders are dropped before the arguments are read, so they cost only the key comparison.
    const QString key = QString::fromLatin1(tidyGetMessageKey(m));
    if (isReminder(key))
        return no;
    QStringList args;
    TidyIterator it = tidyGetMessageArguments(m);
    // tidyGetNextMessageArgument advances the iterator, which becomes null after the last
    // argument. args therefore holds them in the library's order, matching %1, %2, ... in the
    // table.
    while (it) {
        TidyMessageArgument arg = tidyGetNextMessageArgument(m, &it);
        args << argText(m, &arg);
    }
    Finding f;
    f.line = line;
    // A column of 0 or less is raised to 1, so placeOf at worst starts at the line's first
    // character.
    f.column = std::max(1, tidyGetMessageColumn(m));
    f.kind = kind;
    f.key = key;
    f.message = translate(key, args);
    // Keys missing from the table fall back to the library's own formatted text, so every finding
    // carries a message.
    if (f.message.isEmpty())
        f.message = QString::fromUtf8(tidyGetMessage(m));
    c->out->append(f);
    return no;   // nothing goes to the checker's own output
}

} // namespace

// One Czech word per kind; the trailing return gives an empty string for a value outside the enum.
QString kindText(Kind kind)
{
    switch (kind) {
    case Kind::Error: return QStringLiteral("chyba");
    case Kind::Warning: return QStringLiteral("varování");
    case Kind::Access: return QStringLiteral("přístupnost");
    }
    return {};
}

// Looks up the template, then scans it once, copying characters and replacing each %1 to %9 with
// the matching argument. A %n past the end of args becomes empty, and %0 or a lone % at the end is
// copied as text. Example: "%1: atribut „%2“ nemá hodnotu" with args {"<img>", "alt"} gives
// "<img>: atribut „alt“ nemá hodnotu".
QString translate(const QString &key, const QStringList &args)
{
    const auto it = czechTable().constFind(key);
    if (it == czechTable().constEnd())
        return {};
    // %1 ... %9 replaced once each, so that an argument holding "%2" stays as it is.
    const QString &f = it.value();
    QString out;
    out.reserve(f.size() + 32);
    for (qsizetype i = 0; i < f.size(); ++i) {
        // Only one digit is read, so "%12" would give the first argument followed by "2".
        if (f.at(i) == QLatin1Char('%') && i + 1 < f.size() && f.at(i + 1).isDigit() && f.at(i + 1) != QLatin1Char('0')) {
            const int n = f.at(i + 1).digitValue();
            out += n <= args.size() ? args.at(n - 1) : QString();
            ++i;
            continue;
        }
        out += f.at(i);
    }
    return out;
}

// The keys in table order, one per entry, read from kCzech rather than from the hash.
QStringList translatedKeys()
{
    QStringList keys;
    for (const Czech &c : kCzech)
        keys << QString::fromLatin1(c.key);
    return keys;
}

// findings is cleared first, and error is written only when the function returns false. Findings
// appended before a parse failure stay in the list.
bool check(const QString &source, QList<Finding> *findings, QString *error)
{
    findings->clear();
    QString text = source;
    // The three replacements bring every break to "\n", so the library's line numbers count the
    // same lines as the editor's blocks. "\r\n" is replaced before a lone "\r". In the other
    // order, "a\r\nb" would become "a\n\nb", and every later finding would point one line too far
    // down.
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QByteArray utf8 = text.toUtf8();

    // A document that cannot be created is reported as the check being unable to run.
    TidyDoc doc = tidyCreate();
    if (!doc) {
        if (error)
            *error = QStringLiteral("Kontrolu HTML nelze spustit.");
        return false;
    }
    Collect collect{findings};
    TidyBuffer errors;
    tidyBufInit(&errors);
    // The app data and callback are set before parsing, since messages arrive during
    // tidyParseString, tidyCleanAndRepair and tidyRunDiagnostics alike.
    tidySetAppData(doc, &collect);
    tidySetErrorBuffer(doc, &errors);
    tidySetMessageCallback(doc, onMessage);
    tidySetCharEncoding(doc, "utf8");
    // Quiet mode is on, warnings are shown and information is hidden. The error limit is set high
    // so long reports are not cut short, and the accessibility checks are switched on at level 1.
    tidyOptSetBool(doc, TidyQuiet, yes);
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    tidyOptSetBool(doc, TidyShowInfo, no);
    tidyOptSetInt(doc, TidyShowErrors, 1000000);
    tidyOptSetInt(doc, TidyAccessibilityCheckLevel, 1);
    tidyOptSetInt(doc, TidyTabSize, 1);   // a tab is one column, as in the editor's columns
    tidyOptSetValue(doc, TidyDoctype, "auto");   // the document's own <!DOCTYPE> decides

    // A negative result means the parse failed; repair and diagnostics are then skipped.
    const int rc = tidyParseString(doc, utf8.constData());
    if (rc >= 0) {
        tidyCleanAndRepair(doc);
        tidyRunDiagnostics(doc);
    }
    // The buffer and document are released on both paths before the result is examined, so nothing
    // from the library outlives the call and collect is no longer referenced.
    tidyBufFree(&errors);
    tidyRelease(doc);
    if (rc < 0) {
        if (error)
            *error = QStringLiteral("Kontrola HTML selhala.");
        return false;
    }
    // Columns count characters (code points); the findings come in the order of the
    // text, those of the accessibility checks among them.
    std::stable_sort(findings->begin(), findings->end(), [](const Finding &a, const Finding &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return true;
}

// Returns position -1 and length 0 for a null document, a line below 1 or a line past the last
// block.
Place placeOf(const QTextDocument *doc, int line, int column)
{
    Place place;
    if (!doc || line < 1)
        return place;
    const QTextBlock b = doc->findBlockByNumber(line - 1);
    if (!b.isValid())
        return place;
    const QString text = b.text();
    // Column in code points to an index of the line.
    int i = 0;
    // A surrogate pair advances i by two for one column. The walk stops at the line's end, so a
    // column past it lands just after the last character. Example: in "a😀<b>", column 3 gives i =
    // 3, the "<" after the emoji.
    for (int col = 1; col < column && i < text.size(); ++col)
        i += (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    place.position = b.position() + i;
    // The tag the column stands in, or ends just before it.
    qsizetype open = text.lastIndexOf(QLatin1Char('<'), std::min<qsizetype>(i, text.size() - 1));
    if (open >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), open);
        if (close < 0 || close + 1 >= i) {
            const int start = b.position() + int(open);
            int end = close >= 0 ? b.position() + int(close) + 1 : -1;
            if (end < 0) {
                // The tag goes on over the next lines.
                const QTextCursor c = doc->find(QStringLiteral(">"), start);
                end = c.isNull() ? b.position() + int(text.size()) : c.selectionEnd();
            }
            place.position = start;
            place.length = end - start;
            return place;
        }
    }
    // Else the next tag on the line.
    const qsizetype next = text.indexOf(QLatin1Char('<'), i);
    if (next >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), next);
        place.position = b.position() + int(next);
        place.length = (close >= 0 ? int(close) + 1 : int(text.size())) - int(next);
    }
    return place;
}

} // namespace HtmlCheck
