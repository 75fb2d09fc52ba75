/*
 * Turns the bytes of an RSS or Atom feed into a channel and its items, and then into record lines.
 * decode picks the character set, and normalize flattens the text so every tag starts a line of
 * its own. parse then walks those lines with a header flag and an item counter, matching each line
 * against row tables that map tag names to fields, and newsLines writes the items followed by the
 * channel. descriptionHtml and descriptionText turn a description field into markup or plain text,
 * and RepairFeedText repairs UTF-8 text that was read as Windows-1250.
 */
#include "feedparse.h"

#include "platform/charsets.h"
#include "platform/codepage.h"
#include "platform/recordfile.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <utility>
#include <vector>

namespace Feed {

// Tries, in order: a UTF-8 mark, a UTF-16 mark, the XML declaration's encoding, the charset of
// contentType, a UTF-8 validity check and finally Windows-1250; a named charset that
// Charsets::decode cannot handle falls through to the next step.
QString decode(const QByteArray &bytes, const QString &contentType)
{
    QString text;
    // A byte-order mark says it all.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        if (Charsets::decode(bytes, QStringLiteral("UTF-16"), &text))
            return text;
    }
    // The XML declaration (ASCII in every encoding a feed may use but UTF-16).
    if (bytes.startsWith("<?xml")) {
        const qsizetype end = bytes.indexOf("?>");
        static const QRegularExpression enc(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
        // Only the declaration up to "?>" is searched, or the first 200 bytes when it does not
        // close.
        const QRegularExpressionMatch m = enc.match(QString::fromLatin1(bytes.left(end < 0 ? 200 : end)));
        if (m.hasMatch() && Charsets::decode(bytes, m.captured(1), &text))
            return text;
    }
    // The charset of the HTTP answer.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9._:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // For "text/xml; charset=windows-1250" the capture is "windows-1250"; quotes around the name
    // are allowed.
    if (const QRegularExpressionMatch m = charset.match(contentType); m.hasMatch())
        if (Charsets::decode(bytes, m.captured(1), &text))
            return text;
    if (Charsets::isUtf8(bytes))
        return QString::fromUtf8(bytes);
    return Cp1250::decode(bytes);
}

namespace {
// CDATA sections become escaped text: their markup stays in the value of the
// element around them instead of being split onto lines of its own.
QString escapeCdata(const QString &text)
{
    static const QString open = QStringLiteral("<![CDATA["), close = QStringLiteral("]]>");
    qsizetype at = text.indexOf(open);
    if (at < 0)
        return text;
    QString out;
    qsizetype from = 0;
    // Example: "<description><![CDATA[<b>Hi</b>]]></description>" becomes
    // "<description>&lt;b&gt;Hi&lt;/b&gt;</description>".
    while (at >= 0) {
        out += QStringView(text).mid(from, at - from);
        const qsizetype start = at + open.size();
        qsizetype end = text.indexOf(close, start);
        // An unclosed section runs to the end of the text and is escaped whole.
        if (end < 0)
            end = text.size();
        out += text.mid(start, end - start).toHtmlEscaped();
        // min keeps from inside the text when the section had no close.
        from = std::min(text.size(), end + close.size());
        at = text.indexOf(open, from);
    }
    out += QStringView(text).mid(from);
    return out;
}
} // namespace

QString descriptionHtml(const QString &field)
{
    static const QRegularExpression escapedTag(QStringLiteral("&lt;/?[A-Za-z]"));
    // A field with a real '<' is already markup, and one without an escaped tag such as "&lt;p" or
    // "&lt;/b" is left alone; "&lt;p&gt;Hi&lt;/p&gt;" becomes "<p>Hi</p>".
    if (field.contains(QLatin1Char('<')) || !field.contains(escapedTag))
        return field;
    QString h = field;
    h.replace(QLatin1String("&lt;"), QLatin1String("<"));
    h.replace(QLatin1String("&gt;"), QLatin1String(">"));
    h.replace(QLatin1String("&quot;"), QLatin1String("\""));
    h.replace(QLatin1String("&#39;"), QLatin1String("'"));
    h.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // &amp; goes last so that "&amp;lt;" ends as the literal "&lt;" and not as "<".
    h.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return h;
}

QString descriptionText(const QString &field)
{
    const QString html = descriptionHtml(field);
    // No tag and no entity: only whitespace is collapsed.
    if (!html.contains(QLatin1Char('<')) && !html.contains(QLatin1Char('&')))
        return html.simplified();
    // Scripts and styles are no text; tags end words.
    static const QRegularExpression hidden(QStringLiteral("<(script|style)\\b.*?</\\1\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString t = html;
    t.remove(hidden);
    // Tags become spaces so "a<br>b" gives "a b" and not "ab"; the final simplified collapses the
    // extra spaces.
    t.replace(tag, QStringLiteral(" "));
    // Entities: the named ones of the page's text and numeric ones.
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z]+);"));
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},   {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},    {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},  {QStringLiteral("nbsp"), QStringLiteral(" ")},
        {QStringLiteral("ndash"), QStringLiteral(u"\u2013")}, {QStringLiteral("mdash"), QStringLiteral(u"\u2014")},
        {QStringLiteral("hellip"), QStringLiteral(u"\u2026")}, {QStringLiteral("bdquo"), QStringLiteral(u"\u201E")},
        {QStringLiteral("ldquo"), QStringLiteral(u"\u201C")}, {QStringLiteral("rdquo"), QStringLiteral(u"\u201D")},
        {QStringLiteral("copy"), QStringLiteral(u"\u00A9")},
    };
    QString out;
    qsizetype from = 0;
    // Entities are decoded after tags are removed, so a decoded "&lt;b&gt;" stays as visible text.
    for (auto it = entity.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(t).mid(from, m.capturedStart() - from);
        const QString name = m.captured(1);
        QString value = m.captured(0);
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = (name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X')))
                                  ? name.mid(2).toUInt(&ok, 16)
                                  : name.mid(1).toUInt(&ok, 10);
            // Zero, values past U+10FFFF and unparsable numbers keep the entity text as written;
            // "&#x41;" and "&#65;" both give "A".
            if (ok && code > 0 && code <= 0x10FFFF)
                value = QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        } else if (named.contains(name)) {
            // Names missing from the table, such as "&eacute;", stay as written.
            value = named.value(name);
        }
        out += value;
        from = m.capturedEnd();
    }
    out += QStringView(t).mid(from);
    return out.simplified();
}

QString normalize(const QByteArray &bytes, const QString &contentType)
{
    // CDATA is escaped before the "><" split below, so markup inside it no longer holds "><" and
    // is not broken onto lines.
    QString t = escapeCdata(decode(bytes, contentType));
    t.remove(QLatin1Char('\n'));
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\t'));
    // Runs of spaces: five, then four, three and two, each removed where found.
    t.replace(QStringLiteral("     "), QString());
    t.replace(QStringLiteral("    "), QString());
    t.replace(QStringLiteral("   "), QString());
    // With five first, a run of seven spaces loses five and then two, leaving none; a run of six
    // leaves a single space.
    t.replace(QStringLiteral("  "), QString());
    // A single space between two tags would keep "><" from matching and leave both tags on one
    // line.
    t.replace(QStringLiteral("> <"), QStringLiteral("><"));
    // Every tag boundary starts a new line, so parse meets one element per line, as
    // "<title>News</title>".
    t.replace(QStringLiteral("><"), QStringLiteral(">\r\n<"));
    // Double quotes become single so attribute values match the single-quoted kLinkWrapper.
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    return t;
}

namespace {

// A line that contains any of tests has each string of removed cut out, and what is left is stored
// in the field; "<title>News</title>" yields "News".
struct Row {
    std::vector<QString> tests;     // the line contains one of them (any letter case)
    std::vector<QString> removed;   // removed exactly, in this order
    int field;                      // index into the field table of the record
};

const QString kLinkWrapper = QStringLiteral("<link rel='alternate' type='text/html' href='");

const std::vector<Row> &channelRows()
{
    // field indexes 0 to 7 follow the array in channelField; the two must change together.
    static const std::vector<Row> rows = {
        {{QStringLiteral("<title")}, {QStringLiteral("<title>"), QStringLiteral("</title>")}, 0},
        {{QStringLiteral("<link")},
         {QStringLiteral("<link>"), QStringLiteral("</link>"), kLinkWrapper, QStringLiteral("'/>"), QStringLiteral("' />")},
         1},
        {{QStringLiteral("<description")}, {QStringLiteral("<description>"), QStringLiteral("</description>")}, 2},
        {{QStringLiteral("<pubDate")}, {QStringLiteral("<pubDate>"), QStringLiteral("</pubDate>")}, 3},
        {{QStringLiteral("<managingEditor"), QStringLiteral("<name")},
         {QStringLiteral("<managingEditor>"), QStringLiteral("</managingEditor>"), QStringLiteral("<name>"),
          QStringLiteral("</name>")},
         4},
        {{QStringLiteral("<webMaster")}, {QStringLiteral("<webMaster>"), QStringLiteral("</webMaster>")}, 5},
        {{QStringLiteral("<language")}, {QStringLiteral("<language>"), QStringLiteral("</language>")}, 6},
        {{QStringLiteral("<lastBuildDate"), QStringLiteral("<modified")},
         {QStringLiteral("<lastBuildDate>"), QStringLiteral("</lastBuildDate>"), QStringLiteral("<modified>"),
          QStringLiteral("</modified>")},
         7},
    };
    return rows;
}

const std::vector<Row> &itemRows()
{
    // field indexes 0 to 6 follow the array in itemField. Tests are substrings, so "<content" also
    // matches "<content:encoded>", whose tags are in removed too.
    static const std::vector<Row> rows = {
        {{QStringLiteral("<title")}, {QStringLiteral("<title>"), QStringLiteral("</title>")}, 0},
        {{QStringLiteral("<link")},
         {QStringLiteral("<link>"), QStringLiteral("</link>"), kLinkWrapper, QStringLiteral("'/>"), QStringLiteral("' />")},
         1},
        {{QStringLiteral("<description"), QStringLiteral("<content")},
         {QStringLiteral("<description>"), QStringLiteral("</description>"), QStringLiteral("<content>"),
          QStringLiteral("</content>"), QStringLiteral("<content:encoded>"), QStringLiteral("</content:encoded>")},
         2},
        {{QStringLiteral("<pubDate"), QStringLiteral("<issued")},
         {QStringLiteral("<pubDate>"), QStringLiteral("</pubDate>"), QStringLiteral("<issued>"), QStringLiteral("</issued>")},
         3},
        {{QStringLiteral("<author"), QStringLiteral("<name")},
         {QStringLiteral("<author>"), QStringLiteral("</author>"), QStringLiteral("<name>"), QStringLiteral("</name>")},
         4},
        {{QStringLiteral("<source")}, {QStringLiteral("<source>"), QStringLiteral("</source>")}, 5},
        {{QStringLiteral("<category")}, {QStringLiteral("<category>"), QStringLiteral("</category>")}, 6},
    };
    return rows;
}

bool containsAny(const QString &line, const std::vector<QString> &tests)
{
    for (const QString &t : tests)
        if (line.contains(t, Qt::CaseInsensitive))
            return true;
    return false;
}

QString valueOf(const QString &line, const std::vector<QString> &removed)
{
    QString v = line;
    // Removal is case-sensitive while the test is not, so "<TITLE>News</TITLE>" matches the title
    // row but keeps its tags in the value.
    for (const QString &r : removed)
        v.remove(r, Qt::CaseSensitive);
    return v;
}

QString *channelField(Channel &c, int i)
{
    QString *f[] = {&c.title, &c.link, &c.description, &c.pubDate, &c.managingEditor, &c.webMaster, &c.language,
                    &c.lastBuildDate};
    // i comes only from the row tables, which keep it within the array.
    return f[i];
}

QString *itemField(Item &it, int i)
{
    QString *f[] = {&it.title, &it.link, &it.description, &it.date, &it.author, &it.source, &it.category};
    return f[i];
}

// Lines of the text, split at CR LF, LF or a lone CR.
QStringList linesOf(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // Example: "a\r\nb\rc" gives a, b and c; "a\n\nb" keeps an empty middle line, and a
            // line end at the very end adds no empty line.
            lines += text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines += text.mid(start);
    return lines;
}

} // namespace

ParseResult parse(const QString &normalized)
{
    ParseResult r;
    // header means channel fields are read from the current line, inItem means item fields are;
    // counter is the 1-based index of the item that receives fields and moves on at each closing
    // item tag, not at the opening one.
    bool header = false, inItem = false;
    bool sawHeader = false, sawItem = false;
    int counter = 1;
    const QStringList lines = linesOf(normalized);
    for (int ln = 0; ln < lines.size(); ++ln) {
        const QString &line = lines.at(ln);
        if (line.isEmpty())
            continue;
        if (line.contains(QLatin1String("<channel"), Qt::CaseInsensitive)
            || line.contains(QLatin1String("<feed"), Qt::CaseInsensitive)) {
            // Channel rows are read only from here until the next item, so item titles and links
            // never overwrite the channel's.
            header = true;
            sawHeader = true;
        }
        if (header) {
            for (const Row &row : channelRows())
                if (containsAny(line, row.tests))
                    *channelField(r.channel, row.field) = valueOf(line, row.removed);
        }
        // Each opening item or entry adds an empty Item and stops channel reading until a later
        // channel or feed line.
        if (line.contains(QLatin1String("<item"), Qt::CaseInsensitive)
            || line.contains(QLatin1String("<entry"), Qt::CaseInsensitive)) {
            header = false;
            inItem = true;
            sawItem = true;
            r.items.append(Item());
        }
        // A line holding "<items" ends item field reading.
        if (line.contains(QLatin1String("<items"), Qt::CaseInsensitive))
            inItem = false;
        if (line.contains(QLatin1String("</item"), Qt::CaseInsensitive)
            || line.contains(QLatin1String("</entry"), Qt::CaseInsensitive)) {
            inItem = false;
            ++counter;
        }
        // Example: "<item>" makes items one long with counter 1, "<title>A</title>" sets
        // items[0].title to "A", and "</item>" raises counter to 2 for the next item.
        if (inItem) {
            for (const Row &row : itemRows()) {
                if (!containsAny(line, row.tests))
                    continue;
                if (counter > r.items.size()) {
                    // A closing tag without its opening one shifted the counter past
                    // the items: the feed cannot be read.
                    r.status = ParseStatus::StrayItemField;
                    // errorLine is 1-based and counts the lines of the normalized text.
                    r.errorLine = ln + 1;
                    return r;
                }
                *itemField(r.items[counter - 1], row.field) = valueOf(line, row.removed);
            }
        }
    }
    // Text with no channel, feed, item or entry tag is not a feed; a channel without items still
    // parses.
    if (!sawHeader && !sawItem)
        r.status = ParseStatus::NotAFeed;
    return r;
}

// Items come first, each record starting with "1" and ending in an empty ninth field; the channel
// record, starting with "0", comes last.
QStringList newsLines(const ParseResult &r)
{
    QStringList out;
    out.reserve(r.items.size() + 1);
    for (const Item &it : r.items)
        out += RecordLine::make({QStringLiteral("1"), it.title, it.link, it.description, it.date, it.author, it.source,
                                 it.category, QString()});
    const Channel &c = r.channel;
    out += RecordLine::make({QStringLiteral("0"), c.title, c.link, c.description, c.pubDate, c.managingEditor,
                             c.webMaster, c.language, c.lastBuildDate});
    return out;
}

namespace {
using Pairs = std::vector<std::pair<QString, QString>>;

Pairs buildRepairTable()
{
    Pairs p;
    // The two characters a letter's UTF-8 encoding shows when read as Windows-1250.
    const QString letters = QStringLiteral(u"ÁÄÉÍÓÔÚÝáäéíóôúýČčĎďĚěĹĺĽľŇňŔŕŘřšŤťŮůŽžŠ");
    for (const QChar letter : letters)
        p.emplace_back(Cp1250::decode(QString(letter).toUtf8()), QString(letter));
    // These two pairs turn the shown two-character sequences into a plain space.
    p.emplace_back(QStringLiteral(u"\u00C2\u00A0"), QStringLiteral(" "));
    p.emplace_back(QStringLiteral(u" \u00C2"), QStringLiteral(" "));
    // Czech quotation marks in UTF-8.
    p.emplace_back(QStringLiteral(u"â€ž"), QStringLiteral(u"„"));
    p.emplace_back(QStringLiteral(u"â€ś"), QStringLiteral(u"“"));
    return p;
}
} // namespace

QString RepairFeedText(const QString &text)
{
    // Built once on first use and shared by every call.
    static const Pairs table = buildRepairTable();
    bool plain = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            plain = false;
            break;
        }
    }
    if (plain)
        return text;                // every pattern holds a non-ASCII character
    // Wholly double-encoded: the Windows-1250 bytes are the UTF-8 text.
    bool lossless = false;
    const QByteArray bytes = Cp1250::encode(text, &lossless);
    if (lossless) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString again = utf8(bytes);
        // Example: a letter whose UTF-8 form is two bytes was read as two Windows-1250 characters;
        // encoding them gives those two bytes back, and UTF-8 decoding returns the letter. If any
        // character has no Windows-1250 byte or the bytes are not valid UTF-8, only the table's
        // pairs are replaced.
        if (!utf8.hasError())
            return again;
    }
    QString t = text;
    for (const auto &[from, to] : table)
        t.replace(from, to);
    return t;
}

} // namespace Feed
