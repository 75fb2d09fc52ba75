/*
 * Builds RSS 2.0 source text from form fields and writes it to a file in the encoding its XML
 * declaration names; the dialog frmRSSCreator is the front end. The fields on the first three tabs
 * are gathered by channel() and turned into text by RssCreator::source each time the source tab is
 * shown, and that text may then be edited by hand. save() checks the shown text's encoding and
 * well-formedness, asks for a path and hands off to saveSource. saveSource checks again, converts
 * to CR LF, encodes through iconv and writes the bytes. The fields persist between sessions in the
 * ini section "RSSCreator" and two text files, written once per dialog, by done() or else by the
 * destructor. s_open keeps at most one creator open through showCreator.
 */
#include "frmrsscreator.h"

#include "feedstore.h"
#include "platform/appinfo.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/inifile.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/textfile.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVersionNumber>
#include <QXmlStreamReader>

#include <cerrno>
#include <iconv.h>

namespace RssCreator {

namespace {
const QString CRLF = QStringLiteral("\r\n");

// The Char production of XML 1.0: tab, LF, CR and the ranges without surrogates, U+FFFE and
// U+FFFF; anything else may not appear in a document, even as a reference.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// Length of the reference XML knows that starts at text[i] ('&'), 0 when none does.
int referenceLength(const QString &text, int i)
{
    // \G together with AnchorAtOffsetMatchOption makes the match start exactly at i instead of
    // searching forward. Decimal references take up to 7 digits and hexadecimal ones up to 6, and
    // the ';' is required, so "&amp" without it gives 0.
    static const QRegularExpression re(QStringLiteral("\\G&(?:(amp|lt|gt|quot|apos)|#([0-9]{1,7})|#x([0-9A-Fa-f]{1,6}));"));
    const QRegularExpressionMatch m = re.match(text, i, QRegularExpression::NormalMatch,
                                               QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch())
        return 0;
    // A named reference is accepted as it stands; only numeric ones need their value checked. For
    // example, "&#x110000;" parses to 0x110000, which lies above U+10FFFF, so 0 is returned and
    // the '&' is later escaped.
    if (m.capturedLength(1) == 0) {
        bool ok = false;
        const uint v = m.capturedLength(2) ? m.captured(2).toUInt(&ok, 10) : m.captured(3).toUInt(&ok, 16);
        if (!ok || !isXmlChar(v))
            return 0;
    }
    return int(m.capturedLength(0));
}

// Escapes text for element content or a double-quoted attribute. A reference that is already valid
// is copied unchanged, so "&#945;" or "&amp;" is never escaped twice, while "a & b" becomes "a
// &amp; b" and "&#0;" becomes "&amp;#0;". storable() depends on this to bring characters back
// through the configuration file.
QString escape(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size() + 16);
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A complete surrogate pair is one supplementary character and is copied as two units. A
        // lone surrogate, or any code unit outside isXmlChar, is dropped, because no form of it
        // can appear in XML.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += text.at(++i);
            continue;
        }
        if (ch.isSurrogate() || !isXmlChar(ch.unicode()))
            continue;
        switch (ch.unicode()) {
        case '&': {
            const int n = referenceLength(text, i);
            if (n > 0) {
                out += QStringView(text).mid(i, n);
                i += n - 1;
            } else {
                out += QLatin1String("&amp;");
            }
            break;
        }
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        // Quotes are escaped only in attributes, since only there could they end the value.
        // Apostrophes are never escaped, because every attribute written here is delimited by
        // double quotes.
        case '"':
            if (attribute)
                out += QLatin1String("&quot;");
            else
                out += ch;
            break;
        default: out += ch;
        }
    }
    return out;
}

// One element on one line with escaped content. An empty value still gives "<name></name>", which
// is how itemBlock and source write the three required elements even when left blank.
QString element(const QString &name, const QString &value)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + escapeText(value) + QLatin1String("</") + name
           + QLatin1Char('>');
}

// Collected text with CR LF line ends and a final CR LF.
QString collected(const QString &text)
{
    // An empty text stays empty, so callers can test the result for emptiness. A non-empty one
    // always ends with CR LF, so the next element written after it starts on a new line.
    QString t = TextFile::toCrLf(text);
    if (!t.isEmpty() && !t.endsWith(CRLF))
        t += CRLF;
    return t;
}

// The name iconv knows for an encoding of the list.
QByteArray iconvName(const QString &encoding)
{
    // An empty encoding means the one the declaration leaves implied, UTF-8, the same default
    // declaredEncoding produces when no encoding attribute is given.
    if (encoding.isEmpty())
        return QByteArrayLiteral("UTF-8");
    // "Unicode" is the Windows name of UTF-16 with its byte order mark.
    if (encoding.compare(QLatin1String("Unicode"), Qt::CaseInsensitive) == 0)
        return QByteArrayLiteral("UTF-16");
    // Any other name is handed to iconv as typed. isEncName has already confined it to ASCII
    // letters, digits, '.', '_' and '-', so toLatin1 loses nothing.
    return encoding.toLatin1();
}

bool isEncName(const QString &name)
{
    // The name must start with a letter, with no spaces or other characters, before iconv_open is
    // asked about it.
    static const QRegularExpression re(QStringLiteral("\\A[A-Za-z][A-Za-z0-9._-]*\\z"));
    return re.match(name).hasMatch();
}

QString unknownEncodingMessage(const QString &encoding)
{
    return QStringLiteral("Kódování „%1“ program nezná, soubor v něm nelze zapsat.\n"
                          "Vyberte na kartě „Kanál“ kódování ze seznamu (například utf-8 nebo windows-1250).")
        .arg(encoding);
}
} // namespace

QString escapeText(const QString &text) { return escape(text, false); }
QString escapeAttribute(const QString &text) { return escape(text, true); }

// Either part left empty yields an empty string, which addCategory reads as "nothing to add". The
// result ends with CR LF, as the collected category text does.
QString categoryLine(const QString &domain, const QString &name)
{
    if (domain.isEmpty() || name.isEmpty())
        return QString();
    return QStringLiteral("<category domain=\"") + escapeAttribute(domain) + QStringLiteral("\">") + escapeText(name)
           + QStringLiteral("</category>") + CRLF;
}

// title, link and description are always written, even empty. The other five elements appear only
// when filled. The lines are joined by CR LF with no final line end; addItem supplies that itself.
QString itemBlock(const Item &item)
{
    QStringList lines;
    lines << QStringLiteral("<item>");
    lines << QStringLiteral("   ") + element(QStringLiteral("title"), item.title);
    lines << QStringLiteral("   ") + element(QStringLiteral("link"), item.link);
    lines << QStringLiteral("   ") + element(QStringLiteral("description"), item.description);
    if (!item.author.isEmpty())
        lines << QStringLiteral("   ") + element(QStringLiteral("author"), item.author);
    if (!item.pubDate.isEmpty())
        lines << QStringLiteral("   ") + element(QStringLiteral("pubDate"), item.pubDate);
    // RSS 2.0 names the source channel by its address in the url attribute.
    if (!item.source.isEmpty())
        lines << QStringLiteral("   <source url=\"") + escapeAttribute(item.source) + QStringLiteral("\">")
                     + escapeText(item.source) + QStringLiteral("</source>");
    // The page with comments on the item is the element "comments" of RSS 2.0.
    if (!item.comments.isEmpty())
        lines << QStringLiteral("   ") + element(QStringLiteral("comments"), item.comments);
    if (!item.guid.isEmpty())
        lines << QStringLiteral("   ") + element(QStringLiteral("guid"), item.guid);
    lines << QStringLiteral("</item>");
    return lines.join(CRLF);
}

// Builds the whole document in a fixed order: declaration, channel's required and optional
// elements, categories, generator, docs, ttl, image, rating, skipHours, skipDays, then the items.
// Each line() call starts a new CR LF line, and the text ends with "</rss>" without a line end.
QString source(const Channel &c, const QString &version)
{
    QString s = QStringLiteral("<?xml version=\"1.0\"");
    // "Unicode" (the list's Windows name) is declared as what is written: UTF-16
    // with its byte-order mark; parsers know no encoding "Unicode".
    if (!c.encoding.isEmpty())
        s += QStringLiteral(" encoding=\"")
             + (c.encoding.compare(QLatin1String("Unicode"), Qt::CaseInsensitive) == 0 ? QStringLiteral("UTF-16")
                                                                                         : c.encoding)
             + QLatin1Char('"');
    // With no encoding the declaration carries only the version, so a reader assumes UTF-8, which
    // is also what encode() writes for an empty name.
    s += QStringLiteral("?>");
    auto line = [&s](const QString &text) { s += CRLF + text; };
    line(QStringLiteral("<rss version=\"2.0\">"));
    line(QStringLiteral("<channel>"));
    line(element(QStringLiteral("title"), c.title));
    line(element(QStringLiteral("link"), c.link));
    line(element(QStringLiteral("description"), c.description));
    // The optional channel elements in output order; each is written only when its field is not
    // empty.
    const std::pair<const char *, const QString *> optional[] = {
        {"language", &c.language}, {"copyright", &c.copyright}, {"managingEditor", &c.managingEditor},
        {"webMaster", &c.webMaster}, {"pubDate", &c.pubDate}, {"lastBuildDate", &c.lastBuildDate}};
    for (const auto &[name, value] : optional)
        if (!value->isEmpty())
            line(element(QLatin1String(name), *value));
    const QString categories = collected(c.categories);
    const QString generator = QStringLiteral("<generator>Varnel Text Editor v") + version + QStringLiteral(" - ")
                              + escapeText(MakerSite()) + QStringLiteral("</generator>");
    // A non-empty category block already ends with CR LF, so the generator follows it directly
    // without a second break. With no categories the generator gets its own line.
    if (categories.isEmpty())
        line(generator);
    else
        s += CRLF + categories + generator;
    if (!c.docs.isEmpty())
        line(element(QStringLiteral("docs"), c.docs));
    if (!c.ttl.isEmpty())
        line(element(QStringLiteral("ttl"), c.ttl));
    // Width, height and description of the picture exist only inside the image
    // element: RSS 2.0 has no such elements of the channel itself.
    if (!c.imageUrl.isEmpty()) {
        line(QStringLiteral("<image>"));
        line(QStringLiteral("   ") + element(QStringLiteral("url"), c.imageUrl));
        line(QStringLiteral("   ") + element(QStringLiteral("title"), c.imageTitle));
        line(QStringLiteral("   ") + element(QStringLiteral("link"), c.imageLink));
        if (!c.imageWidth.isEmpty())
            line(QStringLiteral("   ") + element(QStringLiteral("width"), c.imageWidth));
        if (!c.imageHeight.isEmpty())
            line(QStringLiteral("   ") + element(QStringLiteral("height"), c.imageHeight));
        if (!c.imageDescription.isEmpty())
            line(QStringLiteral("   ") + element(QStringLiteral("description"), c.imageDescription));
        line(QStringLiteral("</image>"));
    }
    if (!c.rating.isEmpty())
        line(element(QStringLiteral("rating"), c.rating));
    // Writes the outer element only if at least one of the n values is filled, and then only the
    // filled ones. For example, hours "", "3", "" and "22" give skipHours with two hour elements.
    auto list = [&line](const char *outer, const char *inner, const QString *values, int n) {
        bool any = false;
        for (int i = 0; i < n; ++i)
            any = any || !values[i].isEmpty();
        if (!any)
            return;
        line(QLatin1Char('<') + QLatin1String(outer) + QLatin1Char('>'));
        for (int i = 0; i < n; ++i)
            if (!values[i].isEmpty())
                line(element(QLatin1String(inner), values[i]));
        line(QLatin1String("</") + QLatin1String(outer) + QLatin1Char('>'));
    };
    list("skipHours", "hour", c.hours, 6);
    list("skipDays", "day", c.days, 3);
    const QString items = collected(c.items);
    // An empty item list is replaced by one item with empty required elements. The trailing CR LF
    // puts "</channel>" on its own line, as collected() does when there are items.
    if (items.isEmpty()) {
        line(QStringLiteral("<item>"));
        line(QStringLiteral("   <title></title>"));
        line(QStringLiteral("   <link></link>"));
        line(QStringLiteral("   <description></description>"));
        line(QStringLiteral("</item>"));
        s += CRLF;
    } else {
        s += CRLF + items;
    }
    s += QStringLiteral("</channel>") + CRLF + QStringLiteral("</rss>");
    return s;
}

QString programVersion()
{
    // Always gives three parts. QVersionNumber reports absent segments as 0, so an application
    // version "2.1" yields "2.1.0".
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return QStringLiteral("%1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

QString rssDate(const QDateTime &when)
{
    // An English locale keeps day and month names English whatever the system language. The result
    // is an RFC 822 style date: a three-letter day name, an unpadded day, a three-letter month, a
    // four-digit year, a 24-hour time and "GMT".
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(when.toUTC(), QStringLiteral("ddd, d MMM yyyy HH:mm:ss 'GMT'"));
}

QString rssDateNow() { return rssDate(QDateTime::currentDateTimeUtc()); }

QString declaredEncoding(const QString &text)
{
    // The declaration must start the text, optionally after a byte order mark; leading whitespace
    // or a comment means no match. The lazy body stops at the first "?>".
    static const QRegularExpression decl(QStringLiteral("\\A\\x{FEFF}?<\\?xml\\s((?:[^?]|\\?(?!>))*)\\?>"));
    static const QRegularExpression enc(QStringLiteral("\\bencoding\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"));
    const QRegularExpressionMatch d = decl.match(text);
    if (!d.hasMatch())
        return QString();
    // The encoding attribute is looked for only inside the declaration, in double or single
    // quotes. For example, `<?xml version="1.0" encoding='windows-1250'?>` yields "windows-1250".
    // With no declaration or no attribute the result is empty.
    const QRegularExpressionMatch e = enc.match(d.captured(1));
    if (!e.hasMatch())
        return QString();
    return e.capturedLength(1) ? e.captured(1) : e.captured(2);
}

// An encoding is known when iconv can open a converter from UTF-8 to it. The empty name counts as
// known because it stands for UTF-8.
bool isKnownEncoding(const QString &encoding)
{
    if (encoding.isEmpty())
        return true;
    if (!isEncName(encoding))
        return false;
    iconv_t cd = iconv_open(iconvName(encoding).constData(), "UTF-8");
    if (cd == iconv_t(-1))
        return false;
    iconv_close(cd);
    return true;
}

// Converts text to the named encoding. Characters the encoding lacks become decimal character
// references instead of failing the whole save. *out is set only on success; on failure *error
// gets a message and *out is left untouched.
bool encode(const QString &text, const QString &encoding, QByteArray *out, QString *error)
{
    if (!isKnownEncoding(encoding)) {
        if (error)
            *error = unknownEncodingMessage(encoding);
        return false;
    }
    iconv_t cd = iconv_open(iconvName(encoding).constData(), "UTF-8");
    QByteArray result;
    QByteArray buffer(4096, Qt::Uninitialized);
    bool ok = true;
    // Converts what in points at; false when a character could not be converted
    // (in then points at it, failure says why).
    int failure = 0;
    // iconv fills at most the 4096-byte buffer per call. E2BIG means the buffer is full, not that
    // anything failed, so the bytes produced so far are appended and the call repeats until the
    // input is used up or a real error stops it.
    auto convert = [&](char **in, size_t *inLeft) {
        while (true) {
            char *o = buffer.data();
            size_t oLeft = size_t(buffer.size());
            const size_t r = iconv(cd, in, inLeft, &o, &oLeft);
            failure = r == size_t(-1) ? errno : 0;
            result.append(buffer.constData(), buffer.size() - qsizetype(oLeft));
            if (failure == 0)
                return true;
            if (failure == E2BIG)
                continue;
            return false;
        }
    };
    const QByteArray utf8 = text.toUtf8();
    char *in = const_cast<char *>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    while (inLeft > 0) {
        if (convert(&in, &inLeft))
            break;
        // EILSEQ and EINVAL leave in pointing at the character that could not be converted. Any
        // other error ends the conversion as failed.
        if (failure != EILSEQ && failure != EINVAL) {
            ok = false;
            break;
        }
        // The character the encoding lacks, as a character reference.
        const uchar lead = uchar(*in);
        // The UTF-8 lead byte gives the character's length: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four. qMin keeps a truncated sequence at the end inside the
        // buffer. For example, "€" in iso-8859-2 is E2 82 AC, so 3 bytes are taken and "&#8364;"
        // is written in its place.
        const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const size_t take = qMin(len, inLeft);
        const QString ch = QString::fromUtf8(in, qsizetype(take));
        const char32_t code = ch.isEmpty() ? 0xFFFD : ch.toUcs4().value(0, 0xFFFD);
        QByteArray ref = "&#" + QByteArray::number(uint(code)) + ';';
        char *r = ref.data();
        size_t rLeft = size_t(ref.size());
        // The reference is pure ASCII. If an ASCII character was the one that failed, or the
        // reference itself cannot be converted, no text could be written in this encoding, so the
        // conversion gives up.
        if (code < 0x80 || !convert(&r, &rLeft)) {
            ok = false;   // not even ASCII can be written in this encoding
            break;
        }
        in += take;
        inLeft -= take;
    }
    if (ok) {
        // The shift back to the initial state of encodings that have one.
        char *o = buffer.data();
        size_t oLeft = size_t(buffer.size());
        // Calling iconv with no input emits the bytes that return a stateful encoding such as
        // iso-2022-jp to its initial state, so the file does not end inside a shift.
        if (iconv(cd, nullptr, nullptr, &o, &oLeft) != size_t(-1))
            result.append(buffer.constData(), buffer.size() - qsizetype(oLeft));
    }
    iconv_close(cd);
    if (!ok) {
        if (error)
            *error = QStringLiteral("Text nelze zapsat v kódování „%1“.").arg(encoding);
        return false;
    }
    *out = result;
    return true;
}

bool checkXml(const QString &text, QString *error, qint64 *line, qint64 *column)
{
    // Reads the whole text and stops at the first error, so only one fault is reported. The line
    // and column are those of the reader, counted from 1.
    QXmlStreamReader r(text);
    while (!r.atEnd())
        r.readNext();
    if (!r.hasError())
        return true;
    if (line)
        *line = r.lineNumber();
    if (column)
        *column = r.columnNumber();
    if (error)
        *error = QStringLiteral("Zdrojový kód není správně utvořený XML (řádek %1, sloupec %2): %3")
                     .arg(r.lineNumber())
                     .arg(r.columnNumber())
                     .arg(r.errorString());
    return false;
}

// The declared encoding, not the combo box, chooses the bytes, so a declaration edited by hand on
// the source tab is what counts. Every check and the conversion run before the file is opened, so
// a failure leaves any existing file as it was.
bool saveSource(const QString &path, const QString &text, QString *error)
{
    const QString encoding = declaredEncoding(text);
    if (!isKnownEncoding(encoding)) {
        if (error)
            *error = unknownEncodingMessage(encoding);
        return false;
    }
    // Line ends become CR LF and one more CR LF is added. The XML check runs on this exact text,
    // so it is judged as it will be written.
    const QString crlf = TextFile::toCrLf(text) + CRLF;
    if (!checkXml(crlf, error))
        return false;
    QByteArray bytes;
    if (!encode(crlf, encoding, &bytes, error))
        return false;
    QString why;
    if (!TextFile::writeBytes(path, bytes, &why)) {
        if (error)
            *error = QStringLiteral("Soubor „%1“ se nepodařilo uložit: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    return true;
}

} // namespace RssCreator

// ---------------------------------------------------------------------------

namespace {
// The one open creator. WA_DeleteOnClose deletes the dialog when it closes, which makes the
// QPointer null, so showCreator then builds a new one.
QPointer<frmRSSCreator> s_open;

QLabel *label(const QString &text, QWidget *buddy, QWidget *parent, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    // The buddy lets the label's mnemonic move focus to the field.
    l->setBuddy(buddy);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QLineEdit *lineEdit(const char *name, QWidget *parent, int maxLength = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // 0 leaves Qt's default length limit in place.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// A number field: only digits are typed.
void digitsOnly(QLineEdit *e, const QString &pattern = QStringLiteral("[0-9]*"))
{
    // QRegularExpressionValidator requires the whole text to match. The default pattern also
    // allows an empty field, which means "not written".
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
}

// A number field with up and down buttons beside it.
QWidget *withSpin(QLineEdit *e, int min, int max, int step, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    h->addWidget(e, 1);
    auto *v = new QVBoxLayout;
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (int dir : {+1, -1}) {
        auto *b = new QToolButton(box);
        b->setObjectName(e->objectName() + (dir > 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
        b->setArrowType(dir > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, qMax(10, e->sizeHint().height() / 2));
        // A text that is not a number steps to min in both directions: up gives (min − step) +
        // step, and down gives min − step, which qBound raises to min. Otherwise the value moves
        // by step and is clamped. For ttl with step 5, "12" up gives 17, and "99998" up gives
        // 99999.
        QObject::connect(b, &QToolButton::clicked, e, [e, dir, min, max, step] {
            bool ok = false;
            const int v = e->text().toInt(&ok);
            e->setText(QString::number(qBound(min, (ok ? v : (dir > 0 ? min - step : min)) + dir * step, max)));
        });
        v->addWidget(b);
    }
    h->addLayout(v);
    return box;
}

QToolButton *dateButton(const char *name, QLineEdit *field, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("Nyní"));
    b->setToolTip(QStringLiteral("Vložit nynější datum a čas (UTC)"));
    // The date is the current UTC time in the RSS format of rssDateNow; any text already in the
    // field is replaced.
    QObject::connect(b, &QToolButton::clicked, field, [field] { field->setText(RssCreator::rssDateNow()); });
    return b;
}

QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets, bool stretch = false)
{
    auto *box = new QWidget(parent);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    // Without stretch the widgets share the width equally. With it they keep their natural width
    // and a final stretch pushes them to the left.
    for (QWidget *w : widgets)
        h->addWidget(w, stretch ? 0 : 1);
    if (stretch)
        h->addStretch(1);
    return box;
}

// A value the configuration file (Windows-1250) can hold without loss: a
// character outside the code page is kept as its character reference, which the
// generated XML reads as the same character.
QString storable(const QString &text)
{
    QString out;
    for (const char32_t c : text.toUcs4()) {
        const QString ch = QString::fromUcs4(&c, 1);
        // A code point outside the BMP gives two UTF-16 units, so ch.size() is 2 and it always
        // becomes a reference. Within the BMP, "č" is kept because Windows-1250 has it, while "α"
        // is stored as "&#945;". escape() keeps that reference when the item or field is later
        // turned into XML.
        if (ch.size() == 1 && Cp1250::canEncode(ch.at(0)))
            out += ch;
        else
            out += QStringLiteral("&#%1;").arg(uint(c));
    }
    return out;
}

QString comboText(const QComboBox *c) { return c->currentText(); }
} // namespace

frmRSSCreator::frmRSSCreator(const QString &iniPath, QWidget *parent)
    : QDialog(parent)
    , m_iniPath(iniPath)
{
    setObjectName(QStringLiteral("frmRSSCreator"));
    setWindowTitle(QStringLiteral("Varnel RSS creator - Tvorba zpráv RSS 2.0"));
    // MSWindowsFixedSizeDialogHint matches the setFixedSize below; the window has only a title and
    // a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    tabCreator = new QTabWidget(this);
    tabCreator->setObjectName(QStringLiteral("tabCreator"));
    auto page = [this](const QString &title) {
        auto *w = new QWidget(tabCreator);
        tabCreator->addTab(w, title);
        return w;
    };
    // The order of the pages fixes their tab indices, which onTabChanged and save compare with
    // TabSource.
    buildChannelTab(page(QStringLiteral("Kanál")));
    buildExtrasTab(page(QStringLiteral("Kanál*")));
    buildItemsTab(page(QStringLiteral("Zprávy")));
    buildSourceTab(page(QStringLiteral("Zdrojový kód")));
    v->addWidget(tabCreator, 1);

    auto *buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Uložit"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Uložit zdrojový kód do souboru RSS"));
    // Save is the default button, so Enter in a line edit triggers it; the others have autoDefault
    // off so they never take that role.
    cmdSave->setDefault(true);
    cmdHelp = new QPushButton(QStringLiteral("Nápo&věda"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    v->addLayout(buttons);

    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("rss_creator.htm"), this); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tabCreator, &QTabWidget::currentChanged, this, &frmRSSCreator::onTabChanged);

    // Save stays disabled until the source tab is shown, because only there is there text to save.
    // loadState runs after all the fields exist, since it fills them by name.
    cmdSave->setEnabled(false);
    loadState();
    // At least 700 by 570, larger if the laid-out content needs more.
    setFixedSize(QSize(700, 570).expandedTo(sizeHint()));
}

// done() sets m_stateSaved when it saves, so this branch is reached only when the dialog is
// destroyed without done(). It saves without reporting, since no message could be shown usefully
// then.
frmRSSCreator::~frmRSSCreator()
{
    // A window that goes with the program without being closed keeps its fields too.
    if (!m_stateSaved)
        saveState(false);
}

frmRSSCreator *frmRSSCreator::openCreator() { return s_open; }

// A second request shows and raises the open creator instead of building another. Otherwise a new
// dialog deletes itself on close. s_open is set before the modal loop starts, so a call made
// during it finds this dialog.
frmRSSCreator *frmRSSCreator::showCreator(const Settings &settings, QWidget *parent, bool modal)
{
    if (s_open) {
        s_open->show();
        s_open->raise();
        s_open->activateWindow();
        return s_open;
    }
    auto *w = new frmRSSCreator(settings.IniPath, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    s_open = w;
    if (modal) {
        w->setModal(true);
        Dialogs::exec(w);
        // After the modal loop the dialog may already be deleted, and then s_open, and so the
        // result, is null.
        return s_open;
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void frmRSSCreator::buildChannelTab(QWidget *page)
{
    auto *g = new QGridLayout(page);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    g->setColumnStretch(1, 1);
    int r = 0;
    // Each call fills the next grid row with a label and its field. Bold labels mark title, link
    // and description, the elements source() always writes.
    auto add = [&](const QString &text, QWidget *buddy, QWidget *field, bool bold = false) {
        g->addWidget(label(text, buddy, page, bold), r, 0);
        g->addWidget(field, r, 1);
        ++r;
    };

    cboEncoding = new QComboBox(page);
    cboEncoding->setObjectName(QStringLiteral("cboEncoding"));
    cboEncoding->setEditable(true);
    // The list is editable, so any name may be typed; isKnownEncoding decides on saving whether
    // iconv knows it. "Unicode" is written as UTF-16.
    cboEncoding->addItems({"utf-8", "iso-2022-jp", "iso-2022-kr", "iso-8859-1", "iso-8859-2", "iso-8859-3",
                           "iso-8859-4", "iso-8859-5", "iso-8859-6", "iso-8859-7", "iso-8859-8", "iso-8859-9",
                           "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254",
                           "windows-1255", "windows-1256", "windows-1257", "EUC-JP", "SHIFT_JIS", "Unicode"});
    cboEncoding->lineEdit()->setMaxLength(255);
    // NoInsert keeps typed names out of the list; the typed text is still read through
    // currentText.
    cboEncoding->setInsertPolicy(QComboBox::NoInsert);
    txtTitle = lineEdit("txtTitle", page, 255);
    txtLink = lineEdit("txtLink", page, 255);
    txtDescription = lineEdit("txtDescription", page, 255);
    cboLanguage = new QComboBox(page);
    cboLanguage->setObjectName(QStringLiteral("cboLanguage"));
    cboLanguage->setEditable(true);
    cboLanguage->addItems({"cs-cz", "ar", "cs", "da", "de", "es", "fi", "fr", "hr", "hu", "it", "ja", "ko", "nl", "no",
                           "pl", "pt", "ru", "sk", "sv", "tr", "zh"});
    cboLanguage->lineEdit()->setMaxLength(255);
    cboLanguage->setInsertPolicy(QComboBox::NoInsert);
    txtCopyright = lineEdit("txtCopyright", page, 255);
    txtManagingEditor = lineEdit("txtManagingEditor", page, 255);
    txtWebMaster = lineEdit("txtWebMaster", page, 255);
    txtPubDate = lineEdit("txtPubDate", page);
    cmdPubDate = dateButton("cmdPubDate", txtPubDate, page);
    txtLastBuildDate = lineEdit("txtLastBuildDate", page);
    cmdLastBuildDate = dateButton("cmdLastBuildDate", txtLastBuildDate, page);
    txtDocs = lineEdit("txtDocs", page, 255);
    // ttl takes at most 9 characters and only digits.
    txtTTL = lineEdit("txtTTL", page, 9);
    digitsOnly(txtTTL);
    txtTTL->setFixedWidth(70);
    txtRating = lineEdit("txtRating", page, 255);

    auto small = [](QComboBox *c) {
        c->setMinimumWidth(140);
        return c;
    };
    add(QStringLiteral("Kódování:"), cboEncoding, row(page, {small(cboEncoding)}, true));
    add(QStringLiteral("Titulek/Název (title):"), txtTitle, txtTitle, true);
    add(QStringLiteral("URL adresa pouze http:// nebo ftp:// (link):"), txtLink, txtLink, true);
    add(QStringLiteral("Popis (description):"), txtDescription, txtDescription, true);
    add(QStringLiteral("Jazyk (language):"), cboLanguage, row(page, {small(cboLanguage)}, true));
    add(QStringLiteral("Autorská práva (copyright):"), txtCopyright, txtCopyright);
    add(QStringLiteral("E-mail osoby odpovědné za obsah (managingEditor):"), txtManagingEditor, txtManagingEditor);
    add(QStringLiteral("E-mail na technika (webMaster):"), txtWebMaster, txtWebMaster);
    {
        auto *w = new QWidget(page);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        h->addWidget(txtPubDate, 1);
        h->addWidget(cmdPubDate);
        add(QStringLiteral("Datum publikování obsahu (pubDate):"), txtPubDate, w);
    }
    {
        auto *w = new QWidget(page);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        h->addWidget(txtLastBuildDate, 1);
        h->addWidget(cmdLastBuildDate);
        add(QStringLiteral("Datum poslední změny (lastBuildDate):"), txtLastBuildDate, w);
    }
    add(QStringLiteral("URL adresa k dokumentaci RSS (docs):"), txtDocs, txtDocs);
    {
        auto *spin = withSpin(txtTTL, 0, 99999, 5, page);
        spin->setFixedWidth(90);
        auto *w = new QWidget(page);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(spin);
        h->addStretch(1);
        add(QStringLiteral("Délka kešování v minutách (ttl):"), txtTTL, w);
    }
    {
        auto *w = new QWidget(page);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        // Six hour fields, as many as Channel::hours that source() reads. The object names
        // txtHour0 to txtHour5 are built from the index.
        for (int i = 0; i < 6; ++i) {
            txtHour[i] = lineEdit(QStringLiteral("txtHour%1").arg(i).toLatin1().constData(), w, 2);
            // Hours of the day as RSS counts them, 0 to 23.
            digitsOnly(txtHour[i], QStringLiteral("0?[0-9]|1[0-9]|2[0-3]"));
            txtHour[i]->setFixedWidth(36);
            txtHour[i]->setAlignment(Qt::AlignCenter);
            h->addWidget(txtHour[i]);
        }
        h->addStretch(1);
        add(QStringLiteral("Zákaz čtení RSS v uvedenou hodinu (skipHours):"), txtHour[0], w);
    }
    {
        auto *w = new QWidget(page);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        const QStringList dayNames = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
        // Three day fields to match Channel::days. The completer offers the English day names RSS
        // expects, matched without regard to case, but any text is accepted.
        for (int i = 0; i < 3; ++i) {
            txtDay[i] = lineEdit(QStringLiteral("txtDay%1").arg(i).toLatin1().constData(), w, 255);
            auto *completer = new QCompleter(dayNames, txtDay[i]);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            txtDay[i]->setCompleter(completer);
            txtDay[i]->setFixedWidth(100);
            h->addWidget(txtDay[i]);
        }
        h->addStretch(1);
        add(QStringLiteral("Zákaz čtení zpráv v uvedené dny (skipDays) anglicky!:"), txtDay[0], w);
    }
    add(QStringLiteral("Hodnocení kanálu (rating):"), txtRating, txtRating);
    // The stretch below the last row keeps the rows at the top of the page.
    g->setRowStretch(r, 1);
}

void frmRSSCreator::buildExtrasTab(QWidget *page)
{
    auto *v = new QVBoxLayout(page);

    auto *cat = new QGroupBox(QStringLiteral("Kategorie (category)"), page);
    cat->setObjectName(QStringLiteral("fraCategory"));
    auto *cg = new QGridLayout(cat);
    cg->setColumnStretch(1, 1);
    txtDomain = lineEdit("txtDomain", cat);
    txtCatName = lineEdit("txtCatName", cat);
    cmdAddCategory = new QPushButton(QStringLiteral("&Přidat"), cat);
    cmdAddCategory->setObjectName(QStringLiteral("cmdAddCategory"));
    cmdAddCategory->setAutoDefault(false);
    cmdAddCategory->setToolTip(QStringLiteral("Přidat kategorii do seznamu"));
    // Holds ready-made category lines. Its text is copied into the source as it stands, so hand
    // edits here must be valid XML.
    txtCategory = new QPlainTextEdit(cat);
    txtCategory->setObjectName(QStringLiteral("txtCategory"));
    txtCategory->setLineWrapMode(QPlainTextEdit::NoWrap);
    cg->addWidget(label(QStringLiteral("URL adresa, pouze http:// (domain):"), txtDomain, cat), 0, 0);
    cg->addWidget(txtDomain, 0, 1);
    cg->addWidget(label(QStringLiteral("Název:"), txtCatName, cat), 1, 0);
    cg->addWidget(txtCatName, 1, 1);
    cg->addWidget(cmdAddCategory, 1, 2);
    cg->addWidget(txtCategory, 2, 0, 1, 3);
    v->addWidget(cat, 1);
    connect(cmdAddCategory, &QPushButton::clicked, this, &frmRSSCreator::addCategory);

    auto *img = new QGroupBox(QStringLiteral("Obrázek (image) - Gif - Jpeg - Png"), page);
    img->setObjectName(QStringLiteral("fraImage"));
    auto *ig = new QGridLayout(img);
    ig->setColumnStretch(1, 1);
    txtImageUrl = lineEdit("txtImageUrl", img, 255);
    txtImageTitle = lineEdit("txtImageTitle", img, 255);
    txtImageLink = lineEdit("txtImageLink", img, 255);
    txtImageDescription = lineEdit("txtImageDescription", img, 255);
    txtImageWidth = lineEdit("txtImageWidth", img, 9);
    txtImageHeight = lineEdit("txtImageHeight", img, 9);
    digitsOnly(txtImageWidth);
    digitsOnly(txtImageHeight);
    int r = 0;
    auto add = [&](const QString &text, QLineEdit *e, QWidget *field) {
        ig->addWidget(label(text, e, img), r, 0);
        ig->addWidget(field, r, 1);
        ++r;
    };
    // Image width and height step by 1 from 0 to 9999 with the same up and down buttons as ttl.
    auto spinRow = [img](QLineEdit *e, int max) {
        auto *spin = withSpin(e, 0, max, 1, img);
        spin->setFixedWidth(90);
        auto *w = new QWidget(img);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(spin);
        h->addStretch(1);
        return w;
    };
    add(QStringLiteral("URL adresa (url):"), txtImageUrl, txtImageUrl);
    add(QStringLiteral("Popisek (title):"), txtImageTitle, txtImageTitle);
    add(QStringLiteral("Odkaz po kliknutí na obrázek (link):"), txtImageLink, txtImageLink);
    add(QStringLiteral("Zobrazený text do načtení obrázku (description):"), txtImageDescription, txtImageDescription);
    add(QStringLiteral("Šířka, stn. 88, max. 144 (width):"), txtImageWidth, spinRow(txtImageWidth, 9999));
    add(QStringLiteral("Výška, stn. 31, max. 400 (height):"), txtImageHeight, spinRow(txtImageHeight, 9999));
    v->addWidget(img);
}

void frmRSSCreator::buildItemsTab(QWidget *page)
{
    auto *g = new QGridLayout(page);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    g->setColumnStretch(1, 1);
    txtMtitle = lineEdit("txtMtitle", page);
    txtMlink = lineEdit("txtMlink", page);
    txtMdescription = lineEdit("txtMdescription", page);
    txtMauthor = lineEdit("txtMauthor", page);
    txtMPubDate = lineEdit("txtMPubDate", page);
    cmdMPubDate = dateButton("cmdMPubDate", txtMPubDate, page);
    txtMsource = lineEdit("txtMsource", page);
    txtMcomment = lineEdit("txtMcomment", page);
    txtMguid = lineEdit("txtMguid", page);
    int r = 0;
    auto add = [&](const QString &text, QLineEdit *e, QWidget *field, bool bold = false) {
        g->addWidget(label(text, e, page, bold), r, 0);
        g->addWidget(field, r, 1);
        ++r;
    };
    add(QStringLiteral("Titulek (title):"), txtMtitle, txtMtitle, true);
    add(QStringLiteral("URL adresa k zprávě (link):"), txtMlink, txtMlink, true);
    add(QStringLiteral("Stručný obsah zprávy (description):"), txtMdescription, txtMdescription, true);
    add(QStringLiteral("Autor (author):"), txtMauthor, txtMauthor);
    {
        auto *w = new QWidget(page);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        h->addWidget(txtMPubDate, 1);
        h->addWidget(cmdMPubDate);
        add(QStringLiteral("Datum zveřejnění (pubDate):"), txtMPubDate, w);
    }
    add(QStringLiteral("URL adresa k zdroji (source):"), txtMsource, txtMsource);
    add(QStringLiteral("URL adresa ke komentáři (comment):"), txtMcomment, txtMcomment);
    add(QStringLiteral("ID položky (guid):"), txtMguid, txtMguid);

    cmdAddItem = new QPushButton(QStringLiteral("&Přidat položku"), page);
    cmdAddItem->setObjectName(QStringLiteral("cmdAddItem"));
    cmdAddItem->setAutoDefault(false);
    cmdAddItem->setToolTip(QStringLiteral("Přidat zprávu na začátek seznamu"));
    cmdClear = new QPushButton(QStringLiteral("&Vyčistit"), page);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setAutoDefault(false);
    cmdClear->setToolTip(QStringLiteral("Smazat všechny zprávy ze seznamu"));
    auto *b = new QHBoxLayout;
    b->setSpacing(6);
    b->addStretch(1);
    b->addWidget(cmdAddItem);
    b->addWidget(cmdClear);
    g->addLayout(b, r++, 0, 1, 2);
    // Holds the ready-made item blocks, newest first. Like the category box, its text goes into
    // the source unescaped.
    txtItems = new QPlainTextEdit(page);
    txtItems->setObjectName(QStringLiteral("txtItems"));
    txtItems->setLineWrapMode(QPlainTextEdit::NoWrap);
    g->addWidget(txtItems, r, 0, 1, 2);
    g->setRowStretch(r, 1);
    connect(cmdAddItem, &QPushButton::clicked, this, &frmRSSCreator::addItem);
    connect(cmdClear, &QPushButton::clicked, this, &frmRSSCreator::clearItems);
}

void frmRSSCreator::buildSourceTab(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    txtRSS = new QPlainTextEdit(page);
    txtRSS->setObjectName(QStringLiteral("txtRSS"));
    txtRSS->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed-width font without wrapping keeps the source lines aligned and the line and column
    // of an XML error easy to find.
    txtRSS->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    v->addWidget(txtRSS);
}

// Reads every field as typed; only the encoding is trimmed, since it is used as a name by the
// declaration and iconv. Categories and items are taken as ready XML text.
RssCreator::Channel frmRSSCreator::channel() const
{
    RssCreator::Channel c;
    c.encoding = comboText(cboEncoding).trimmed();
    c.title = txtTitle->text();
    c.link = txtLink->text();
    c.description = txtDescription->text();
    c.language = comboText(cboLanguage);
    c.copyright = txtCopyright->text();
    c.managingEditor = txtManagingEditor->text();
    c.webMaster = txtWebMaster->text();
    c.pubDate = txtPubDate->text();
    c.lastBuildDate = txtLastBuildDate->text();
    c.docs = txtDocs->text();
    c.ttl = txtTTL->text();
    for (int i = 0; i < 6; ++i)
        c.hours[i] = txtHour[i]->text();
    for (int i = 0; i < 3; ++i)
        c.days[i] = txtDay[i]->text();
    c.rating = txtRating->text();
    c.imageUrl = txtImageUrl->text();
    c.imageTitle = txtImageTitle->text();
    c.imageLink = txtImageLink->text();
    c.imageDescription = txtImageDescription->text();
    c.imageWidth = txtImageWidth->text();
    c.imageHeight = txtImageHeight->text();
    c.categories = txtCategory->toPlainText();
    c.items = txtItems->toPlainText();
    return c;
}

void frmRSSCreator::addCategory()
{
    const QString line = RssCreator::categoryLine(txtDomain->text(), txtCatName->text());
    if (line.isEmpty())
        return;
    QString text = line;
    // categoryLine ends with CR LF, but the plain text editor uses '\n', so those two characters
    // are replaced by one '\n'. The line goes in at the cursor, which need not be the end of the
    // box.
    text.chop(2);   // the editor's own line end
    txtCategory->insertPlainText(text + QLatin1Char('\n'));
}

void frmRSSCreator::addItem()
{
    RssCreator::Item it;
    it.title = txtMtitle->text();
    it.link = txtMlink->text();
    it.description = txtMdescription->text();
    it.author = txtMauthor->text();
    it.pubDate = txtMPubDate->text();
    it.source = txtMsource->text();
    it.comments = txtMcomment->text();
    it.guid = txtMguid->text();
    // The block is escaped by itemBlock. It is prepended, so the newest item comes first; CR LF
    // becomes '\n' for the editor and saveSource restores CR LF.
    const QString block = RssCreator::itemBlock(it).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtItems->setPlainText(block + QLatin1Char('\n') + txtItems->toPlainText());
}

void frmRSSCreator::clearItems() { txtItems->clear(); }

void frmRSSCreator::generateSource()
{
    // Regenerated from the fields each time, so hand edits in the source tab are replaced when the
    // tab is left and shown again.
    txtRSS->setPlainText(
        RssCreator::source(channel(), RssCreator::programVersion()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmRSSCreator::onTabChanged(int index)
{
    // Entering the source tab builds the text, and Save is enabled only while that tab is current.
    const bool isSource = index == TabSource;
    if (isSource)
        generateSource();
    cmdSave->setEnabled(isSource);
}

bool frmRSSCreator::save()
{
    // Outside the source tab nothing is saved and false is returned.
    if (tabCreator->currentIndex() != TabSource)
        return false;
    const QString text = txtRSS->toPlainText();
    // The source is checked before a name is asked, so a fault is shown at once.
    QString error;
    // The shown text, not the fields, is checked, so a declaration changed by hand is what counts.
    const QString encoding = RssCreator::declaredEncoding(text);
    if (!RssCreator::isKnownEncoding(encoding)) {
        QByteArray unused;
        // encode() fails at once on an unknown encoding and fills error with the same message
        // saveSource would give; the empty text and unused output serve only to get that message.
        RssCreator::encode(QString(), encoding, &unused, &error);
        MsgBox::info(this, error, QMessageBox::Warning);
        return false;
    }
    qint64 line = 0, column = 0;
    // The text here still has '\n' ends, but checkXml counts lines the same way after CR LF
    // conversion, so the position fits the editor.
    if (!RssCreator::checkXml(text, &error, &line, &column)) {
        MsgBox::info(this, error + QStringLiteral("\n\nSoubor nebyl uložen. Opravte zdrojový kód nebo se vraťte na "
                                                  "ostatní karty a kód nechte vytvořit znovu."),
                     QMessageBox::Warning);
        const QTextBlock b = txtRSS->document()->findBlockByNumber(int(line) - 1);
        if (b.isValid()) {
            QTextCursor c(b);
            c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, qMax(0, int(column) - 1));
            txtRSS->setTextCursor(c);
        }
        txtRSS->setFocus();
        return false;
    }
    const QString path = Dialogs::saveFile(this, QStringLiteral("Uložit RSS"),
                                           QStringLiteral("XML (*.xml);;Všechny soubory (*.*)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return false;
    // saveSource checks encoding and XML again on the CR LF form, then writes. Success returns
    // true and leaves the dialog open.
    if (!RssCreator::saveSource(path, text, &error)) {
        MsgBox::info(this, error, QMessageBox::Warning);
        return false;
    }
    return true;
}

QList<QPair<QString, QWidget *>> frmRSSCreator::storedFields() const
{
    // The key-to-widget list used by both loadState and saveState, so the keys read and written
    // always match. The two date fields are not in it, so they start empty each time.
    return {{QStringLiteral("encoding"), cboEncoding},
            {QStringLiteral("title"), txtTitle},
            {QStringLiteral("link"), txtLink},
            {QStringLiteral("description"), txtDescription},
            {QStringLiteral("language"), cboLanguage},
            {QStringLiteral("copyright"), txtCopyright},
            {QStringLiteral("managingEditor"), txtManagingEditor},
            {QStringLiteral("webMaster"), txtWebMaster},
            {QStringLiteral("docs"), txtDocs},
            {QStringLiteral("ttl"), txtTTL},
            {QStringLiteral("hour0"), txtHour[0]},
            {QStringLiteral("hour1"), txtHour[1]},
            {QStringLiteral("hour2"), txtHour[2]},
            {QStringLiteral("hour3"), txtHour[3]},
            {QStringLiteral("hour4"), txtHour[4]},
            {QStringLiteral("hour5"), txtHour[5]},
            {QStringLiteral("day0"), txtDay[0]},
            {QStringLiteral("day1"), txtDay[1]},
            {QStringLiteral("day2"), txtDay[2]},
            {QStringLiteral("rating"), txtRating},
            {QStringLiteral("imageUrl"), txtImageUrl},
            {QStringLiteral("imageTitle"), txtImageTitle},
            {QStringLiteral("imageLink"), txtImageLink},
            {QStringLiteral("imageDescription"), txtImageDescription},
            {QStringLiteral("imageWidth"), txtImageWidth},
            {QStringLiteral("imageHeight"), txtImageHeight}};
}

void frmRSSCreator::loadState()
{
    const IniFile ini(m_iniPath);
    const QString section = QStringLiteral("RSSCreator");
    for (const auto &[key, w] : storedFields()) {
        // Keys missing from the file take the default from Settings::rssCreatorDefault.
        const QString value = ini.value(section, key, Settings::rssCreatorDefault(key));
        // A combo box takes the value as edit text, so a value not in its list is still shown.
        if (auto *c = qobject_cast<QComboBox *>(w))
            c->setEditText(value);
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setText(value);
    }
    // A missing or unreadable file leaves the box as it is. Empty lines are dropped and each kept
    // line ends with '\n'.
    auto loadBox = [](const QString &rel, QPlainTextEdit *box) {
        const QString path = Paths::readPath(rel);
        if (!QFileInfo(path).isFile())
            return;
        bool ok = false;
        const QStringList lines = TextFile::readLines(path, &ok);
        if (!ok)
            return;
        QString text;
        for (const QString &l : lines)
            if (!l.isEmpty())
                text += l + QLatin1Char('\n');
        box->setPlainText(text);
    };
    loadBox(RssStore::kCreatorCategories, txtCategory);
    loadBox(RssStore::kCreatorItems, txtItems);
}

void frmRSSCreator::saveState(bool report)
{
    // Set first, so the destructor does not save a second time even when writing fails.
    m_stateSaved = true;
    IniFile ini(m_iniPath);
    const QString section = QStringLiteral("RSSCreator");
    for (const auto &[key, w] : storedFields()) {
        QString value;
        if (auto *c = qobject_cast<QComboBox *>(w))
            value = c->currentText();
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            value = e->text();
        // storable() keeps characters outside Windows-1250 as references, so the ini file can hold
        // them.
        ini.setValue(section, key, storable(value));
    }
    QStringList failed;
    // An empty ini path is not written and not reported as a failure.
    if (!m_iniPath.isEmpty() && !ini.save())
        failed << QDir::toNativeSeparators(m_iniPath);
    const std::pair<const QString *, QPlainTextEdit *> boxes[] = {{&RssStore::kCreatorCategories, txtCategory},
                                                                  {&RssStore::kCreatorItems, txtItems}};
    // Each box goes to its own file, written through storable and ending in '\n'. Every file that
    // could not be written is listed in one message.
    for (const auto &[rel, box] : boxes) {
        const QString path = Paths::writePath(*rel);
        if (!TextFile::write(path, storable(box->toPlainText()) + QLatin1Char('\n')))
            failed << QDir::toNativeSeparators(path);
    }
    // The message appears only when report is true, as in done(), and not from the destructor.
    if (!failed.isEmpty() && report)
        MsgBox::info(this,
                     QStringLiteral("Rozepsaný kanál RSS se nepodařilo uložit pro příští otevření:\n") + failed.join(QLatin1Char('\n')),
                     QMessageBox::Warning);
}

// accept, reject and closing the window all pass through done(), so the fields are saved, with a
// report on failure, on every ordinary way the dialog ends.
void frmRSSCreator::done(int r)
{
    if (!m_stateSaved)
        saveState(true);
    QDialog::done(r);
}
