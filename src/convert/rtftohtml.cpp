/*
 * Turns RTF into an HTML body fragment in one pass: a top-level XSARTF tokenizer feeds control
 * words, hex escapes and text to m_XSARTF_OnNextToken, and hands groups it reports as sections to
 * m_XSARtf_OnNextSection. That method runs a second tokenizer over pictures, font entries and the
 * colour table, and m_rtfSection_OnNextToken fills the goals and the two lookup tables. Body text
 * collects in m_paragraph, and syncInline opens the tags of the formatting in force right before
 * each piece of content. endParagraph wraps the paragraph in <p> or <li> and appends it to
 * m_output, which HTML() returns after ConvertRTF.
 */
#include "rtftohtml.h"

#include "platform/codepage.h"

#include <cmath>

namespace {
// Indexed by m_alignment: 0 is left (\ql), 1 is right (\qr), 2 is center (\qc).
const char *const kAlign[] = {"left", "right", "center"};

// Leading number of a text, 0 when there is none (blanks before it are skipped).
long long leadingNumber(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    bool neg = false;
    if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) {
        neg = s.at(i) == QLatin1Char('-');
        ++i;
    }
    // Once the value reaches 10^12 further digits are still consumed but no longer added, so a
    // long digit run cannot overflow; a non-ASCII digit ends the number. Example: "  -42px" gives
    // -42.
    long long v = 0;
    while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128) {
        if (v < 1000000000000LL)
            v = v * 10 + (s.at(i).unicode() - '0');
        ++i;
    }
    return neg ? -v : v;
}

// Two uppercase hexadecimal digits of v clamped to 0..255: 10 gives "0A", 300 gives "FF", -5 gives
// "00".
QString hex2(long long v)
{
    if (v < 0)
        v = 0;
    if (v > 255)
        v = 255;
    return QStringLiteral("%1").arg(int(v), 2, 16, QLatin1Char('0')).toUpper();
}

// n / 2 rounded to the nearest whole number, halves to even.
long long halfToEven(long long n)
{
    if (n % 2 == 0)
        return n / 2;
    // For odd n the exact value is q + 0.5, and the even one of q and q + 1 is taken: n = 17 gives
    // q = 8, kept; n = 19 gives q = 9, so 10; n = -3 gives q = -2, kept.
    long long q = n >= 0 ? n / 2 : (n - 1) / 2;   // floor(n / 2)
    return q % 2 == 0 ? q : q + 1;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The \ansicpg of the document's header (its words before the first group);
// 1250 when there is none.
int headerCodepage(const QString &rtf)
{
    // The search starts at index 1 so the document's own opening brace does not end the header;
    // with no later brace the whole text counts as header.
    qsizetype end = rtf.indexOf(QLatin1Char('{'), 1);
    if (end < 0)
        end = rtf.size();
    const QStringView head = QStringView(rtf).left(end);
    const qsizetype at = head.indexOf(QLatin1String("\\ansicpg"));
    if (at < 0)
        return 1250;
    // 8 is the length of "\ansicpg"; the number is read from at most the next 12 characters, and a
    // value outside 1..99999 falls back to 1250 like a missing word.
    const long long cp = leadingNumber(head.mid(at + 8, 12));
    return cp > 0 && cp < 100000 ? int(cp) : 1250;
}

// Pixel sizes: NaN and infinities give 0, values are clamped to ±10^15 so the cast fits, and
// std::nearbyint in the default rounding mode sends halves to even (6.5 gives 6, 7.5 gives 8).
long long roundToEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    if (v > 1e15)
        v = 1e15;
    if (v < -1e15)
        v = -1e15;
    return static_cast<long long>(std::nearbyint(v));
}
} // namespace

QChar rtfHexChar(const QString &token)
{
    if (token.size() < 2)
        return QChar();
    bool ok = false;
    // Only the last two characters are read; toInt would accept a sign such as "+f", so a leading
    // sign is rejected explicitly.
    const int v = token.right(2).toInt(&ok, 16);
    if (!ok || v < 0 || v > 255 || token.right(2).startsWith(QLatin1Char('-'))
        || token.right(2).startsWith(QLatin1Char('+')))
        return QChar();
    return Cp1250::charOf(static_cast<unsigned char>(v));
}

// A pixel size of zero or less falls back to 15, so the picture division in m_XSARtf_OnNextSection
// never divides by zero.
XToHtml::XToHtml(double twipsPerPixelX, double twipsPerPixelY)
    : m_twipsX(twipsPerPixelX > 0 ? twipsPerPixelX : 15.0), m_twipsY(twipsPerPixelY > 0 ? twipsPerPixelY : 15.0)
{
}

bool XToHtml::ConvertRTF(const QString &varRTF, QString *error)
{
    m_fontTable.clear();
    m_colorTable.clear();
    m_bodyStarted = m_inList = m_fontTableReady = m_colorTableReady = false;
    m_face.clear();
    m_size.clear();
    m_color.clear();
    m_bold = m_italic = m_underline = false;
    m_open.clear();
    m_sectionKind = 0;
    m_output.clear();
    m_paragraph.clear();
    m_alignment = 0;
    m_ucSkip = 1;
    m_pendingSkip = 0;
    m_ansicpg = headerCodepage(varRTF);

    XSARTF m_XSARtf;
    m_XSARtf.setSection(false);
    m_XSARtf.OnNextToken = [this](const QString &t, int type) { m_XSARTF_OnNextToken(t, type); };
    m_XSARtf.OnNextSection = [this](const QString &s) { m_XSARtf_OnNextSection(s); };
    if (onProgress)
        m_XSARtf.OnProgress = onProgress;
    m_XSARtf.OpenRTF(varRTF);
    return m_XSARtf.Start(error);
}

// m_output holds only paragraphs already passed through endParagraph, each with its inline tags
// closed; content not yet ended by a \par word stays in m_paragraph.
QString XToHtml::HTML()
{
    // Every paragraph closed its inline tags: the output is complete.
    return m_output;
}

// Builds the wanted tags in a fixed outer-to-inner order, keeps the longest prefix of m_open whose
// opening text is identical, closes the rest innermost first and opens what is missing. Example:
// open [face, strong], italic on gives [face, strong, em], so only <em> is added; bold then off
// gives [face, em], so </em></strong> is written and <em> reopened.
void XToHtml::syncInline()
{
    QList<OpenTag> wanted;
    if (!m_face.isEmpty())
        wanted.append({QStringLiteral("font"), m_face});
    if (!m_size.isEmpty())
        wanted.append({QStringLiteral("span"), m_size});
    if (!m_color.isEmpty())
        wanted.append({QStringLiteral("font"), m_color});
    if (m_bold)
        wanted.append({QStringLiteral("strong"), QStringLiteral("<strong>")});
    if (m_italic)
        wanted.append({QStringLiteral("em"), QStringLiteral("<em>")});
    if (m_underline)
        wanted.append({QStringLiteral("u"), QStringLiteral("<u>")});
    qsizetype same = 0;
    while (same < m_open.size() && same < wanted.size() && m_open.at(same).open == wanted.at(same).open)
        ++same;
    while (m_open.size() > same)
        m_paragraph += QStringLiteral("</") + m_open.takeLast().name + QLatin1Char('>');
    for (qsizetype i = same; i < wanted.size(); ++i) {
        m_paragraph += wanted.at(i).open;
        m_open.append(wanted.at(i));
    }
}

void XToHtml::closeInline()
{
    while (!m_open.isEmpty())
        m_paragraph += QStringLiteral("</") + m_open.takeLast().name + QLatin1Char('>');
}

// The ampersand goes first so entities added afterwards are not escaped twice; only a blank in the
// first position becomes &nbsp;, inner and trailing blanks stay as they are.
QString XToHtml::escapeText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    if (t.startsWith(QLatin1Char(' ')))
        t.replace(0, 1, QLatin1String("&nbsp;"));
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    t.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    t.replace(QChar(0x00A9), QLatin1String("&copy;"));
    t.replace(QChar(0x00AE), QLatin1String("&reg;"));
    return t;
}

// An empty paragraph writes nothing and keeps its alignment for the next one. Otherwise the
// formatting flags stay set, so syncInline reopens the same tags in the next paragraph; only the
// alignment goes back to left.
void XToHtml::endParagraph()
{
    if (m_paragraph.isEmpty())
        return;
    closeInline();
    if (m_inList) {
        m_output += QLatin1String("<li>");
        m_output += m_paragraph;
        m_output += QLatin1String("</li>");
    } else {
        m_output += QStringLiteral("<p align=\"%1\">").arg(QLatin1String(kAlign[m_alignment]));
        m_output += m_paragraph;
        m_output += QLatin1String("</p>");
    }
    m_paragraph.clear();
    m_alignment = 0;
}

void XToHtml::appendText(const QString &text)
{
    syncInline();
    m_paragraph += escapeText(text);
}

void XToHtml::appendChar(QChar c)
{
    syncInline();
    m_paragraph += escapeText(QString(c));
}

// \uN (N a signed 16-bit value) is the UTF-16 unit N; the \ucN characters that follow
// are the fallback for readers without Unicode and are skipped.
void XToHtml::unicodeWord(const QString &w)
{
    qsizetype i = 2;
    if (i < w.size() && w.at(i) == QLatin1Char('-'))
        ++i;
    while (i < w.size() && w.at(i).unicode() >= '0' && w.at(i).unicode() <= '9')
        ++i;
    long long n = leadingNumber(QStringView(w).mid(2, i - 2));
    if (n < 0)
        n += 65536;
    if (n > 0 && n < 65536) {
        syncInline();
        m_paragraph += escapeText(QString(QChar(char16_t(n))));
    }
    // Fallback characters glued to the word (\u269?text) are cut from the rest of it.
    QString rest = w.mid(i);
    int skip = m_ucSkip;
    const qsizetype cut = qMin<qsizetype>(skip, rest.size());
    rest.remove(0, cut);
    skip -= int(cut);
    m_pendingSkip = skip;
    if (!rest.isEmpty() && m_bodyStarted)
        appendText(rest);
}

// The font entry's escaped bytes so far, in its \fcharset's code page, else the
// document's.
void XToHtml::flushEntryBytes()
{
    // Without \fcharset (-1), or when its charset gives no positive code page, the header's
    // \ansicpg decodes the bytes.
    if (m_entryBytes.isEmpty())
        return;
    const int cp = m_entryCharset >= 0 ? RtfCharset::codepageOf(m_entryCharset) : 0;
    m_entryName += m_decoder.decode(cp > 0 ? cp : m_ansicpg, m_entryBytes);
    m_entryBytes.clear();
}

void XToHtml::controlWord(const QString &w)
{
    // Unicode characters and the count of their fallback characters.
    if (w.size() > 2 && w.startsWith(QLatin1String("\\u"))) {
        const QChar c = w.at(2);
        if ((c.unicode() >= '0' && c.unicode() <= '9') || c == QLatin1Char('-')) {
            unicodeWord(w);
            return;
        }
        if (w.startsWith(QLatin1String("\\uc")) && w.size() > 3 && w.at(3).isDigit()) {
            m_ucSkip = int(qBound<long long>(0LL, leadingNumber(QStringView(w).mid(3)), 16LL));
            m_pendingSkip = 0;
            return;
        }
    }
    m_pendingSkip = 0;

    // Every word starting with \pard also matches \par below; the list is closed first, so a
    // paragraph still open at that point is written as <p> after </ul>.
    if (w.startsWith(QLatin1String("\\pard")) && m_inList) {
        m_inList = false;
        m_output += QLatin1String("</ul>");
    }
    // The first word starting with \par starts the body; before it, text and formatting words are
    // ignored.
    if (w.startsWith(QLatin1String("\\par"))) {
        m_bodyStarted = true;
        endParagraph();
    }
    if (!m_bodyStarted)
        return;

    // A tab is white space between words: a tab character, which a browser shows
    // as a blank and the source keeps as it was.
    if (w == QLatin1String("\\tab")) {
        syncInline();
        m_paragraph += QLatin1Char('\t');
        return;
    }

    if (w == QLatin1String("\\ql"))
        m_alignment = 0;
    else if (w == QLatin1String("\\qc"))
        m_alignment = 2;
    else if (w == QLatin1String("\\qr"))
        m_alignment = 1;
    else if (w == QLatin1String("\\b"))
        m_bold = true;
    else if (w == QLatin1String("\\b0"))
        m_bold = false;
    else if (w == QLatin1String("\\i"))
        m_italic = true;
    else if (w == QLatin1String("\\i0"))
        m_italic = false;
    else if (w == QLatin1String("\\ul"))
        m_underline = true;
    else if (w == QLatin1String("\\ulnone"))
        m_underline = false;

    // Font words count only after the font table; the key is the whole word such as \f1, \fs is
    // left to the size, and an unknown key keeps the face in force.
    if (m_fontTableReady && w.startsWith(QLatin1String("\\f")) && !(w.size() > 2 && w.at(2) == QLatin1Char('s'))) {
        const auto it = m_fontTable.constFind(w);
        if (it != m_fontTable.constEnd())
            m_face = QStringLiteral("<font face=\"%1\">").arg(escapeText(it.value()));
    }
    if (w.startsWith(QLatin1String("\\fs"))) {
        bool ok = false;
        const long long n = w.mid(3).toLongLong(&ok);
        if (ok)
            m_size = QStringLiteral("<span style=\"font-size: %1pt;\">").arg(halfToEven(n));
    }
    if (m_colorTableReady && w.startsWith(QLatin1String("\\cf"))) {
        // \cf0 drops the colour tag; an index missing from the table changes nothing.
        if (w == QLatin1String("\\cf0")) {
            m_color.clear();
        } else {
            const auto it = m_colorTable.constFind(w);
            if (it == m_colorTable.constEnd())
                return;
            m_color = QStringLiteral("<font color=\"%1\">").arg(it.value());
        }
    }
}

void XToHtml::m_XSARTF_OnNextToken(const QString &strToken, int lngToken)
{
    switch (lngToken) {
    case XSARTF::ControlWord:
        controlWord(strToken);
        break;
    case XSARTF::HexEscape: {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            break;
        }
        // Body escapes go through rtfHexChar's Windows-1250 table, whatever m_ansicpg is.
        const QChar c = rtfHexChar(strToken);
        if (!c.isNull()) {
            syncInline();
            m_paragraph += c;
        }
        break;
    }
    case XSARTF::Text: {
        QString text = strToken;
        if (m_pendingSkip > 0) {
            const qsizetype cut = qMin<qsizetype>(m_pendingSkip, text.size());
            text.remove(0, cut);
            m_pendingSkip -= int(cut);
        }
        if (m_bodyStarted && !text.isEmpty())
            appendText(text);
        break;
    }
    default:
        m_pendingSkip = 0;
        break;
    }
}

void XToHtml::m_XSARtf_OnNextSection(const QString &strSection)
{
    m_pendingSkip = 0;
    // Tokenizes one group with a separate section tokenizer whose tokens reach
    // m_rtfSection_OnNextToken, which reads m_sectionKind to know what it collects; a failed run
    // throws.
    auto runSection = [this, &strSection] {
        XSARTF m_rtfSection;
        m_rtfSection.setSection(true);
        m_rtfSection.OnNextToken = [this](const QString &t, int type) { m_rtfSection_OnNextToken(t, type); };
        m_rtfSection.OpenRTF(strSection);
        if (!m_rtfSection.Start())
            throw 1;
    };

    // The goals are in twips: \picwgoal1440 at 15 twips per pixel gives width 96. A picture
    // without a goal word keeps the value of the previous picture.
    if (strSection.startsWith(QLatin1String("{\\pict"))) {
        m_sectionKind = 1;
        runSection();
        syncInline();
        m_paragraph += QStringLiteral("<img src=\"\" border=\"0\" width=\"%1\" height=\"%2\">")
                           .arg(roundToEven(double(m_picWGoal) / m_twipsX))
                           .arg(roundToEven(double(m_picHGoal) / m_twipsY));
    } else if (strSection.startsWith(QLatin1String("{\\*\\pn"))) {
        m_inList = true;
        m_output += QLatin1String("<UL>");
    } else if (strSection.compare(QLatin1String("{\\fonttbl}"), Qt::CaseInsensitive) == 0) {
        m_fontTableReady = true;
    } else if (strSection.startsWith(QLatin1String("{\\f"))) {
        // An entry without text keeps the previous name, a trailing ';' is dropped, and when a key
        // is seen twice the first name stays.
        m_sectionKind = 2;
        m_entryName.clear();
        m_entryBytes.clear();
        m_entryHasName = false;
        m_entryCharset = -1;
        runSection();
        flushEntryBytes();
        if (m_entryHasName)   // an entry without a name keeps the name of the one before
            m_fontName = m_entryName;
        if (m_fontName.endsWith(QLatin1Char(';')))
            m_fontName.chop(1);
        if (!m_fontTable.contains(m_fontKey))
            m_fontTable.insert(m_fontKey, m_fontName);
    } else if (strSection.startsWith(QLatin1String("{\\colortbl"))) {
        m_sectionKind = 3;
        runSection();
        m_colorTableReady = true;
    }
    m_sectionKind = 0;
}

void XToHtml::m_rtfSection_OnNextToken(const QString &strToken, int lngToken)
{
    switch (m_sectionKind) {
    case 1:
        if (lngToken == XSARTF::ControlWord) {
            if (strToken.startsWith(QLatin1String("\\picwgoal")))
                m_picWGoal = leadingNumber(QStringView(strToken).mid(9));
            else if (strToken.startsWith(QLatin1String("\\pichgoal")))
                m_picHGoal = leadingNumber(QStringView(strToken).mid(9));
        }
        break;
    case 2:
        // The name is every text of the entry, its escapes decoded by the code page in
        // force ("P\'edsmo \'c8e\'9atina" is one name).
        if (lngToken == XSARTF::HexEscape) {
            // Only a four-character escape such as \'ed gives a byte; bytes are collected rather
            // than decoded one by one, so the decoder sees a whole run.
            const int hi = strToken.size() == 4 ? hexDigit(strToken.at(2)) : -1;
            const int lo = strToken.size() == 4 ? hexDigit(strToken.at(3)) : -1;
            if (hi >= 0 && lo >= 0) {
                m_entryBytes.append(char(hi * 16 + lo));
                m_entryHasName = true;
            }
            break;
        }
        // Any other token decodes the collected bytes first, so text and escapes stay in order:
        // "P\'edsmo" gives "P", the decoded byte, then "smo".
        flushEntryBytes();
        if (lngToken == XSARTF::ControlWord) {
            if (strToken.size() > 2 && strToken.at(2).unicode() >= '0' && strToken.at(2).unicode() <= '9')
                m_fontKey = strToken;
            else if (strToken.startsWith(QLatin1String("\\fcharset")))
                m_entryCharset = int(qBound<long long>(0LL, leadingNumber(QStringView(strToken).mid(9)), 255LL));
        } else if (lngToken == XSARTF::Text) {
            m_entryName += strToken;
            m_entryHasName = true;
        }
        break;
    case 3:
        if (lngToken == XSARTF::ControlWord) {
            // Each \blue completes one colour; keys count from \cf1 in order of \blue words, and a
            // missing \red or \green keeps the previous entry's value.
            if (strToken.startsWith(QLatin1String("\\red"))) {
                m_red = leadingNumber(QStringView(strToken).mid(4));
            } else if (strToken.startsWith(QLatin1String("\\green"))) {
                m_green = leadingNumber(QStringView(strToken).mid(6));
            } else if (strToken.startsWith(QLatin1String("\\blue"))) {
                m_blue = leadingNumber(QStringView(strToken).chopped(1).mid(5));
                m_colorTable.insert(QStringLiteral("\\cf%1").arg(m_colorTable.size() + 1),
                                    QLatin1Char('#') + hex2(m_red) + hex2(m_green) + hex2(m_blue));
            }
        }
        break;
    default:
        break;
    }
}
