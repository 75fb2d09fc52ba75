/*
 * Two RTF tokenizers. XSARTF takes a whole document as a QString, and OpenRTF must be called
 * before Start. Start cuts the document into raw tokens with tokenEnd, classifies each one and
 * routes it through passOn and gather. Tokens inside an open group are collected into that group's
 * source text, which OnNextSection receives when the group closes; all other tokens go to
 * OnNextToken. RtfLexer is a pull lexer over either bytes or text: each next call yields one group
 * mark, control word with its parameter, control symbol, hex escape, high byte or text run, and
 * takeBinary lifts raw data from the current position.
 */
#include "rtftokenizer.h"

#include <climits>

namespace {
bool isBreak(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
bool isEscapable(int c) { return c == '{' || c == '}' || c == '\\'; }

// Line breaks become blanks, then blanks (only blanks) are cut from both ends.
QString trimToken(const QString &token)
{
    QString t = token;
    for (QChar &c : t)
        if (isBreak(c))
            c = QLatin1Char(' ');
    // Example: "\b \r\n" becomes "\b   " and then "\b".
    qsizetype a = 0, b = t.size();
    while (a < b && t.at(a) == QLatin1Char(' '))
        ++a;
    while (b > a && t.at(b - 1) == QLatin1Char(' '))
        --b;
    return t.mid(a, b - a);
}

// Text of an escaped text token: \{ \} \\ become the character.
QString unescape(const QString &raw)
{
    if (!raw.contains(QLatin1Char('\\')))
        return raw;
    QString out;
    out.reserve(raw.size());
    // A backslash that comes last, or before any other character, is kept, so a\{b\x gives a{b\x.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == QLatin1Char('\\') && i + 1 < raw.size() && isEscapable(raw.at(i + 1).unicode()))
            ++i;
        out.append(raw.at(i));
    }
    return out;
}
} // namespace

// Start hands this text to its caller when the token walk throws.
QString XSARTF::failureMessage()
{
    return QStringLiteral("File:  lengthy, no-standard RTF or other error!!!\r\n"
                          "I am sorry document not convert to HTML code.");
}

bool XSARTF::OpenRTF(const QString &varRTF)
{
    m_rtf = varRTF;
    // Drops the \'b7 and tab that repeat the bullet the preceding \pntext group already gives. The
    // match is literal and case-sensitive.
    m_rtf.replace(QStringLiteral("\\par {\\pntext\\f3\\'B7\\tab}\\pard\\'b7\\tab"),
                  QStringLiteral("\\par {\\pntext\\f3\\'B7\\tab}\\pard"), Qt::CaseSensitive);
    // Start returns false until this has run; it never fails.
    m_inGroup = false;
    m_opened = true;
    return true;
}

// End (inclusive) of the token that starts at s.  *escapedText is set when the token
// is text that holds one of the escapes \{ \} \\ (it is text whatever its trimmed
// form begins with).
qsizetype XSARTF::tokenEnd(qsizetype s, bool *escapedText) const
{
    const qsizetype n = m_rtf.size();
    const QChar *d = m_rtf.constData();
    // The lambda gives -1 past the end, so lookahead near the end stops the token instead of
    // reading out of range.
    auto at = [&](qsizetype i) -> int { return i < n ? d[i].unicode() : -1; };
    *escapedText = false;
    if (d[s] == QLatin1Char('}'))
        return s;
    qsizetype p = s;
    bool control = d[s] == QLatin1Char('\\');
    if (control && isEscapable(at(s + 1))) {
        *escapedText = true;
        control = false;
        p = s + 1;
    }
    // A "{" followed only by blanks and line breaks so far is a group start; a
    // backslash after it ends the token even when it begins an escape.
    bool bareBrace = d[s] == QLatin1Char('{');
    for (;;) {
        const int c = at(p + 1);
        if (c == '\r' || c == '\n') {
            if (p > s && control)
                return p + 1;
            ++p;
        } else if (c == '\'' && d[p] == QLatin1Char('\\') && control) {
            return p + 3;
        } else if (c == '\\' && !control && !bareBrace && isEscapable(at(p + 2))) {
            p += 2;     // an escaped brace or backslash belongs to the text
            *escapedText = true;
        } else if (c == '{' || c == '}' || c == '\\' || c < 0) {
            return p;
        } else if (c == ' ') {
            // The first blank after a control word ends the token and is included, so "\b Hello"
            // gives "\b " and then "Hello".
            if (p > s && control)
                return p + 1;
            ++p;
        } else {
            bareBrace = false;
            ++p;
        }
    }
}

bool XSARTF::Start(QString *error)
{
    if (!m_opened)
        return false;
    try {
        const qsizetype n = m_rtf.size();
        qsizetype s = 0;
        // OnProgress is called about every 262144 characters with the fraction done.
        qsizetype nextProgress = 1 << 18;
        while (s < n - 1) {
            bool escaped = false;
            qsizetype e = tokenEnd(s, &escaped);
            // A hex escape cut short at the end of input would reach past it.
            if (e >= n)
                e = n - 1;
            Token t;
            t.raw = m_rtf.mid(s, e - s + 1);
            if (escaped) {
                t.type = Text;
                t.text = unescape(t.raw);
            } else {
                const QString trimmed = trimToken(t.raw);
                // Trimming makes "{\r\n" a group start as well.
                if (trimmed == QLatin1String("{")) {
                    t.type = GroupStart;
                } else if (trimmed == QLatin1String("}")) {
                    t.type = GroupEnd;
                } else if (trimmed.startsWith(QLatin1String("\\'"))) {
                    t.type = HexEscape;
                } else if (trimmed.startsWith(QLatin1Char('\\'))) {
                    t.type = ControlWord;
                    // Control words are kept trimmed and lowercased, so \B and \b give the same
                    // raw and text.
                    t.raw = trimmed.toLower();
                } else {
                    t.type = Text;
                    t.text = unescape(t.raw);
                }
                if (t.type != Text)
                    t.text = t.raw;
            }
            passOn(t);
            s = e + 1;
            if (OnProgress && s >= nextProgress) {
                OnProgress(double(s) / double(n));
                nextProgress = s + (1 << 18);
            }
        }
    } catch (...) {
        // Open groups are dropped so a later run does not continue them; gather throws on a stray
        // "}".
        m_groups.clear();
        if (error)
            *error = failureMessage();
        return false;
    }
    return true;
}

void XSARTF::passOn(const Token &t)
{
    // While m_section is set, gathering is bypassed and every token goes straight to OnNextToken.
    if (m_section) {
        if (OnNextToken)
            OnNextToken(t.text, t.type);
        return;
    }
    // Tokens that gather takes are not passed on; the caller sees them only inside the section
    // text.
    if (!gather(t) && OnNextToken)
        OnNextToken(t.text, t.type);
}

bool XSARTF::gather(const Token &t)
{
    bool taken;
    if (t.type == GroupStart) {
        m_groups.push_back(t.raw);
        m_inGroup = true;
        taken = true;
    } else if (t.type == GroupEnd) {
        if (m_groups.empty())
            throw 1;    // a group closed that was never opened
        // Only the innermost group's text is handed over and it is not added to the enclosing
        // group. m_inGroup stays false until the next "{", so later tokens of the outer group
        // reach OnNextToken.
        QString y = std::move(m_groups.back());
        m_groups.pop_back();
        y += t.raw;
        m_inGroup = false;
        if (OnNextSection)
            OnNextSection(y);
        taken = true;
    } else if (m_groups.empty()) {
        return false;
    } else {
        if (m_inGroup) {
            QString &y = m_groups.back();
            // The control word was stored without its delimiting blank, so one is put back to keep
            // "\b Hello" from becoming "\bHello".
            if (t.type == Text && m_prevWasControl)
                y += QLatin1Char(' ');
            y += t.raw;
        }
        taken = m_inGroup;
    }
    // Not updated when no group is open, because that case returns early.
    m_prevWasControl = t.type == ControlWord;
    return taken;
}

// ---------------------------------------------------------------------------

RtfLexer::RtfLexer(const QByteArray &bytes) : m_keepBytes(bytes)
{
    // The lexer reads from its own kept copy, so the data lives as long as the lexer.
    m_b = m_keepBytes.constData();
    m_size = m_keepBytes.size();
}

RtfLexer::RtfLexer(const QString &text) : m_keepText(text)
{
    m_q = m_keepText.constData();
    m_size = m_keepText.size();
}

int RtfLexer::at(qsizetype i) const
{
    if (i < 0 || i >= m_size)
        return -1;
    // Bytes are read unsigned so values from 0x80 up stay positive; -1 marks out of range.
    return m_b ? int(static_cast<unsigned char>(m_b[i])) : int(m_q[i].unicode());
}

static bool isLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
static bool isDigit(int c) { return c >= '0' && c <= '9'; }
static int hexValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool RtfLexer::next(Token &t)
{
    t.kind = End;
    t.word.clear();
    t.hasParam = false;
    t.param = 0;
    t.text.clear();
    for (;;) {
        const int c = at(m_pos);
        if (c < 0)
            return false;
        if (c == '{') {
            ++m_pos;
            t.kind = GroupStart;
            return true;
        }
        if (c == '}') {
            ++m_pos;
            t.kind = GroupEnd;
            return true;
        }
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        if (c == '\\') {
            const int c1 = at(m_pos + 1);
            if (c1 < 0) {
                ++m_pos;
                continue;
            }
            if (isLetter(c1)) {
                qsizetype p = m_pos + 1;
                while (isLetter(at(p))) {
                    // Names longer than 32 letters are cut to 32 in word, but all their letters
                    // are still consumed.
                    if (t.word.size() < 32)
                        t.word.append(char(at(p)));
                    ++p;
                }
                bool neg = false;
                // A minus counts only before a digit, so "\li-x" leaves "-x" as text.
                if (at(p) == '-' && isDigit(at(p + 1))) {
                    neg = true;
                    ++p;
                }
                if (isDigit(at(p))) {
                    t.hasParam = true;
                    long long v = 0;
                    while (isDigit(at(p))) {
                        // The value saturates: a huge parameter gives INT_MAX, or -INT_MAX when
                        // negative. v never exceeds INT_MAX*10+9, well inside long long.
                        if (v <= INT_MAX)
                            v = v * 10 + (at(p) - '0');
                        ++p;
                    }
                    if (v > INT_MAX)
                        v = INT_MAX;
                    t.param = int(neg ? -v : v);
                }
                // One blank is the control word's delimiter and is eaten: "\fs24 x" gives word fs,
                // param 24, and leaves the position at x.
                if (at(p) == ' ')
                    ++p;
                m_pos = p;
                t.kind = ControlWord;
                return true;
            }
            if (c1 == '\'') {
                const int h1 = hexValue(at(m_pos + 2));
                const int h2 = h1 >= 0 ? hexValue(at(m_pos + 3)) : -1;
                if (h1 >= 0 && h2 >= 0) {
                    m_pos += 4;
                    t.kind = Hex;
                    t.value = h1 * 16 + h2;
                } else {
                    // A malformed \' consumes only the backslash and quote, so the characters
                    // after them are read again.
                    m_pos += 2;
                    t.kind = BadHex;
                }
                return true;
            }
            if (c1 == '\r' || c1 == '\n') {
                // A backslash before a line break is read as \par.
                m_pos += 2;
                t.kind = ControlWord;
                t.word = "par";
                return true;
            }
            if (!isEscapable(c1)) {
                // Other symbols, such as \~ or \*, come back in symbol.
                m_pos += 2;
                t.kind = ControlSymbol;
                t.symbol = QChar(char16_t(c1));
                return true;
            }
            // \{ \} \\ start a text run
        } else if (m_b && c >= 0x80) {
            // In byte mode each high byte is its own token so the reader can decode it by code
            // page; in text mode such characters stay in text runs.
            ++m_pos;
            t.kind = Byte;
            t.value = c;
            return true;
        }
        // A run of text.
        t.kind = Text;
        for (;;) {
            const int d = at(m_pos);
            if (d < 0 || d == '{' || d == '}' || d == '\r' || d == '\n' || (m_b && d >= 0x80))
                break;
            if (d == '\\') {
                const int e = at(m_pos + 1);
                if (!isEscapable(e))
                    break;
                t.text.append(QChar(char16_t(e)));
                m_pos += 2;
                continue;
            }
            // Control characters below 0x20 other than tab are dropped; if a run held only those,
            // the loop moves on to the next token.
            if (d >= 0x20 || d == '\t')
                t.text.append(QChar(char16_t(d)));
            ++m_pos;
        }
        if (t.text.isEmpty())
            continue;   // only control characters
        return true;
    }
}

QByteArray RtfLexer::takeBinary(qint64 n)
{
    // The count is clamped to what remains, and in text mode each character gives its low 8 bits.
    // Example: n = 10 with 4 left returns 4 bytes and leaves the lexer at the end.
    if (n <= 0)
        return {};
    const qint64 left = m_size - m_pos;
    if (n > left)
        n = left;
    QByteArray out;
    if (m_b) {
        out = QByteArray(m_b + m_pos, qsizetype(n));
    } else {
        out.resize(qsizetype(n));
        for (qint64 i = 0; i < n; ++i)
            out[qsizetype(i)] = char(m_q[m_pos + i].unicode() & 0xFF);
    }
    m_pos += qsizetype(n);
    return out;
}
