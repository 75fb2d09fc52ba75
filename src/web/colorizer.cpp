#include "colorizer.h"

#include "platform/settings.h"

#include <algorithm>

namespace Coloring {

int Colors::of(Slot s) const
{
    switch (s) {
    case Tag: return tag;
    case Value: return value;
    case Char: return chr;
    case Style: return style;
    case Script: return script;
    case Comment: return comment;
    default: return 0;
    }
}

Colors::Colors()
{
    static const Colors defaults = fromSettings(Settings());
    *this = defaults;
}

Colors Colors::fromSettings(const Settings &s)
{
    Colors c(s.ColorHTMLTag, s.ColorHTMLValue, s.ColorHTMLChar, s.ColorCSSStyle, s.ColorScript, s.ColorComment);
    return c;
}

Colors::Colors(int tag_, int value_, int chr_, int style_, int script_, int comment_)
    : tag(tag_)
    , value(value_)
    , chr(chr_)
    , style(style_)
    , script(script_)
    , comment(comment_)
{
}

Scanner::Scanner(QStringView text, QChar lineBreak)
    : m_text(text)
    , m_lineBreak(lineBreak)
    , m_paint(size_t(text.size()), None)
{
}

void Scanner::resolve(int &start, int &end) const
{
    if (start <= 0)
        start = 1;
    if (end < 0 || end > int(m_text.size()))
        end = int(m_text.size());
}

void Scanner::fill(int from, int to, Slot s)
{
    from = std::max(from, 0);
    to = std::min(to, int(m_text.size()) - 1);
    if (from > to)
        return;
    std::fill(m_paint.begin() + from, m_paint.begin() + to + 1, std::uint8_t(s));
}

int Scanner::indexOf(QChar c, int from, int to) const
{
    to = std::min(to, int(m_text.size()) - 1);
    if (from < 0 || from > to)
        return -1;
    const qsizetype i = m_text.mid(from, to - from + 1).indexOf(c);
    return i < 0 ? -1 : from + int(i);
}

int Scanner::indexOf(QStringView s, int from) const
{
    if (from < 0 || from >= int(m_text.size()))
        return -1;
    return int(m_text.indexOf(s, from));
}

// The loop shared by the entity and comment passes.  Positions are 0-based here;
// start and end come 1-based.
void Scanner::markerPass(int start, int end, QStringView open, QChar close, Slot slot, bool toLineEnd)
{
    resolve(start, end);
    int pos = start - 1;
    for (;;) {
        const int o = indexOf(open, pos);
        if (o < 0)
            return;
        const int n = int(m_text.size());
        const int c = indexOf(close, o, n - 1);
        if (c < 0)
            return;
        int last = c;
        if (toLineEnd && close == QLatin1Char('\r'))
            last = c + 1;                                              // through the CR LF
        fill(o, last, slot);
        pos = c;                                                       // at the closing marker
        if (pos + 1 >= end)
            return;
    }
}

void Scanner::ColorColoringSymbol(int start, int end)
{
    markerPass(start, end, u"&", QLatin1Char(';'), Char, false);
}

void Scanner::ColorColoringComment(int start, int end)
{
    // "/*" ... "*/": the closing marker is two characters; found from its "*".
    resolve(start, end);
    int pos = start - 1;
    for (;;) {
        const int o = indexOf(u"/*", pos);
        if (o < 0)
            return;
        const int c = indexOf(u"*/", o);
        if (c < 0)
            return;
        fill(o, c + 1, Comment);
        pos = c;
        if (pos + 1 >= end)
            return;
    }
}

void Scanner::ColorColoringComment1(int start, int end)
{
    markerPass(start, end, u"# ", m_lineBreak, Comment, true);
}

void Scanner::ColorColoringComment2(int start, int end)
{
    markerPass(start, end, u"// ", m_lineBreak, Comment, true);
}

void Scanner::ColorColoringTag(int p, int q)
{
    fill(p, q, Tag);
    const int eq = indexOf(QLatin1Char('='), p, q);
    if (eq < 0)
        return;
    int rs = eq + 1;   // R is the text from rs to q
    while (rs <= q) {
        // V: R up to and including its first space, or nothing.
        const int sp = indexOf(QLatin1Char(' '), rs, q);
        int vlen = sp >= 0 ? sp - rs + 1 : 0;
        if (vlen > 0 && indexOf(QLatin1Char('"'), rs, rs + vlen - 1) >= 0) {
            const int q2 = indexOf(QLatin1Char('"'), rs + 1, q);   // R's second double quote
            if (q2 >= 0)
                vlen = q2 - rs + 1;
        }
        if (vlen > 0)
            fill(rs, rs + vlen - 1, Value);
        rs += vlen;
        const int nextEq = indexOf(QLatin1Char('='), rs, q);
        if (nextEq < 0) {
            if (vlen == 0)
                fill(rs, q - 1, Value);   // the last value: R without its ">"
            return;
        }
        rs = nextEq + 1;
    }
}

void Scanner::tagPass(int start, int end)
{
    const int n = int(m_text.size());
    int pos = start - 1;
    for (;;) {
        const int p = indexOf(QLatin1Char('<'), pos, n - 1);
        if (p < 0)
            return;
        const int q = indexOf(QLatin1Char('>'), p, n - 1);
        if (q < 0)
            return;
        ColorColoringTag(p, q);
        const QStringView t = m_text.mid(p, q - p + 1);
        int next = q;
        // A block without its end is coloured to the end of the text, and the pass ends.
        auto block = [&](QStringView closing, Slot slot, int nextAfter) {
            const int f = indexOf(closing, p);
            if (f < 0) {
                fill(p, n - 1, slot);
                return false;
            }
            fill(p, f + int(closing.size()) - 1, slot);
            next = f + nextAfter;
            return true;
        };
        if (t.startsWith(u"<!")) {
            fill(p, q, Comment);
            next = q + 1;
        } else if (t.startsWith(u"<%")) {
            if (!block(u"%>", Script, 1))
                return;
        } else if (t.startsWith(u"<?")) {
            if (!block(u"?>", Script, 1))
                return;
        } else if (t.startsWith(u"<SCRIPT")) {
            if (!block(u"</SCRIPT>", Script, 1))
                return;
        } else if (t.startsWith(u"<STYLE")) {
            if (!block(u"</STYLE>", Style, 1))
                return;
        }
        pos = next;
        if (pos + 1 >= end)
            return;
    }
}

void Scanner::ColorColoringCode(int start, int end)
{
    resolve(start, end);
    ColorColoringSymbol(1, -1);
    tagPass(start, end);
    ColorColoringComment(1, -1);
    ColorColoringComment1(1, -1);
    ColorColoringComment2(1, -1);
}

std::vector<Run> Scanner::runs() const
{
    std::vector<Run> out;
    const int n = int(m_paint.size());
    int i = 0;
    while (i < n) {
        const std::uint8_t s = m_paint[size_t(i)];
        int j = i + 1;
        while (j < n && m_paint[size_t(j)] == s)
            ++j;
        if (s != None)
            out.push_back(Run{i, j - i, Slot(s)});
        i = j;
    }
    return out;
}

std::vector<Run> scan(QStringView text, QChar lineBreak)
{
    Scanner s(text, lineBreak);
    s.ColorColoringCode(1, -1);
    return s.runs();
}

} // namespace Coloring
