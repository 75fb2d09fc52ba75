#include "colorizer.h"

#include "platform/settings.h"

#include <algorithm>

namespace Coloring {

// Maps a slot to its colour value; None, SlotCount and any other value give 0.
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
    // The static is built from Settings() once, on the first default construction, and copied on
    // every later one. What Settings() held at that first call is kept for the rest of the
    // process; fromSettings reads a given Settings afresh.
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

// Every character starts as None. m_layer stays empty here, which keeps the passes out of piece
// mode until ColorPiece fills it.
Scanner::Scanner(QStringView text, QChar lineBreak)
    : m_text(text)
    , m_lineBreak(lineBreak)
    , m_paint(size_t(text.size()), None)
{
}

// A start of 0 or less becomes 1, and an end below 0 or past the text becomes the length, e.g. (0,
// -1) on a 10-character text gives (1, 10). A start past the text is not clamped.
void Scanner::resolve(int &start, int &end) const
{
    if (start <= 0)
        start = 1;
    if (end < 0 || end > int(m_text.size()))
        end = int(m_text.size());
}

void Scanner::fill(int from, int to, Slot s)
{
    // Both ends are clamped into the text and an empty range does nothing, so callers may pass n -
    // 1 for an empty text or a `to` beyond the end.
    from = std::max(from, 0);
    to = std::min(to, int(m_text.size()) - 1);
    if (from > to)
        return;
    std::fill(m_paint.begin() + from, m_paint.begin() + to + 1, std::uint8_t(s));
}

int Scanner::indexOf(QChar c, int from, int to) const
{
    // The search covers only [from, to], with `to` clamped to the last character. A `from` outside
    // that range gives -1 without searching, and a hit in the slice is turned back into a position
    // in the whole text.
    to = std::min(to, int(m_text.size()) - 1);
    if (from < 0 || from > to)
        return -1;
    const qsizetype i = m_text.mid(from, to - from + 1).indexOf(c);
    return i < 0 ? -1 : from + int(i);
}

int Scanner::indexOf(QStringView s, int from) const
{
    // A start outside the text gives -1; otherwise this is the first occurrence at or after
    // `from`.
    if (from < 0 || from >= int(m_text.size()))
        return -1;
    return int(m_text.indexOf(s, from));
}

void Scanner::mark(int layer, int from, int to, std::uint8_t v)
{
    // Outside piece mode (empty layer) or for layer -1 this does nothing, so the passes can call
    // it unconditionally.
    if (layer < 0 || m_layer[layer].empty())
        return;
    from = std::max(from, 0);
    to = std::min(to, int(m_text.size()) - 1);
    if (from > to)
        return;
    std::fill(m_layer[layer].begin() + from, m_layer[layer].begin() + to + 1, v);
}

// The loop shared by the entity and comment passes.  Positions are 0-based here;
// start and end come 1-based.  openAtStart: the text starts inside a span whose
// opening marker came before it; closeBeyond: the closing marker follows after
// the text (so a span without its closing marker here runs to the text's end).
void Scanner::markerPass(int start, int end, QStringView open, QChar close, Slot slot, bool toLineEnd, bool openAtStart,
                         bool closeBeyond, int layer)
{
    resolve(start, end);
    const int n = int(m_text.size());
    // pos is 0-based: the 1-based start minus one.
    int pos = start - 1;
    // The first closing marker in the text closes the span carried in from before it. Colouring
    // starts at 0, and the opener search resumes at that marker.
    if (openAtStart) {
        const int c = indexOf(close, 0, n - 1);
        if (c < 0) {
            fill(0, n - 1, slot);
            mark(layer, 0, n - 1, 1);
            return;
        }
        fill(0, c, slot);
        mark(layer, 0, c, 1);
        pos = c;
    }
    for (;;) {
        // Worked example: on "a &amp; b" the "&" is found at 2 and the ";" at 6, so 2..6 become
        // Char; the search goes on from 6 and stops because there is no further "&".
        const int o = indexOf(open, pos);
        if (o < 0)
            return;
        // The closing marker is looked for from the opener itself.
        const int c = indexOf(close, o, n - 1);
        if (c < 0) {
            // With closeBeyond the span runs on past the text. Otherwise nothing is coloured from
            // this opener, and in piece mode its position is kept for the dead*() getters.
            if (closeBeyond) {
                fill(o, n - 1, slot);
                mark(layer, o, n - 1, 1);
            } else if (layer >= 0) {
                m_dead[layer] = o;
            }
            return;
        }
        int last = c;
        // With CR LF breaks the LF after the CR is coloured too; with the paragraph separator only
        // that one character is.
        if (toLineEnd && close == QLatin1Char('\r'))
            last = c + 1;                                              // through the CR LF
        fill(o, last, slot);
        mark(layer, o, c, 1);
        // The next opener is searched from the closing marker, so a span may start right after the
        // previous one.
        pos = c;                                                       // at the closing marker
        // pos + 1 is the closing marker's 1-based position. The pass stops after the first span
        // whose closing marker sits at or past end, and that span is still coloured.
        if (pos + 1 >= end)
            return;
    }
}

void Scanner::ColorColoringSymbol(int start, int end)
{
    // Without a layer, an "&" that has no ";" after it colours nothing.
    markerPass(start, end, u"&", QLatin1Char(';'), Char, false);
}

void Scanner::ColorColoringComment(int start, int end)
{
    commentPass(start, end, false, false);
}

// "/*" ... "*/": the closing marker is two characters; found from its "*".
void Scanner::commentPass(int start, int end, bool openAtStart, bool closeBeyond)
{
    // Layer 2 exists only in piece mode.
    const int layer = m_layer[2].empty() ? -1 : 2;
    resolve(start, end);
    const int n = int(m_text.size());
    int pos = start - 1;
    if (openAtStart) {
        const int c = indexOf(u"*/", 0);
        if (c < 0) {
            fill(0, n - 1, Comment);
            mark(layer, 0, n - 1, 1);
            return;
        }
        fill(0, c + 1, Comment);
        mark(layer, 0, c, 1);
        pos = c;
    }
    for (;;) {
        const int o = indexOf(u"/*", pos);
        if (o < 0)
            return;
        const int c = indexOf(u"*/", o);
        if (c < 0) {
            if (closeBeyond) {
                fill(o, n - 1, Comment);
                mark(layer, o, n - 1, 1);
            } else if (layer >= 0) {
                m_dead[2] = o;
            }
            return;
        }
        fill(o, c + 1, Comment);
        mark(layer, o, c, 1);
        pos = c;
        if (pos + 1 >= end)
            return;
    }
}

void Scanner::ColorColoringComment1(int start, int end)
{
    // The line break after the "# " is coloured as well. A "# " with no break after it in the text
    // colours nothing.
    markerPass(start, end, u"# ", m_lineBreak, Comment, true);
}

void Scanner::ColorColoringComment2(int start, int end)
{
    markerPass(start, end, u"// ", m_lineBreak, Comment, true);
}

void Scanner::ColorColoringTag(int p, int q)
{
    // The whole tag is painted in Tag colour first, and values are painted over it.
    fill(p, q, Tag);
    const int eq = indexOf(QLatin1Char('='), p, q);
    if (eq < 0)
        return;
    int rs = eq + 1;   // R is the text from rs to q
    while (rs <= q) {
        // V: R up to and including its first space, or nothing.
        const int sp = indexOf(QLatin1Char(' '), rs, q);
        // V runs through the first space; when there is no space, vlen is 0.
        int vlen = sp >= 0 ? sp - rs + 1 : 0;
        // When V holds a double quote, the value runs instead to the first double quote after rs.
        // For a value that opens with a quote this is its closing quote: on HREF="a b", V is `"a
        // `, and all of `"a b"` becomes Value.
        if (vlen > 0 && indexOf(QLatin1Char('"'), rs, rs + vlen - 1) >= 0) {
            const int q2 = indexOf(QLatin1Char('"'), rs + 1, q);   // R's second double quote
            if (q2 >= 0)
                vlen = q2 - rs + 1;
        }
        if (vlen > 0)
            fill(rs, rs + vlen - 1, Value);
        rs += vlen;
        // Worked example: in <A HREF=x NAME=y>, "x " is a value through its space, and the next
        // "=" moves rs to y. With no space left vlen is 0 and no "=" follows, so y up to q - 1
        // becomes Value while the ">" stays Tag.
        const int nextEq = indexOf(QLatin1Char('='), rs, q);
        if (nextEq < 0) {
            if (vlen == 0)
                fill(rs, q - 1, Value);   // the last value: R without its ">"
            return;
        }
        rs = nextEq + 1;
    }
}

namespace {
// The kind of block a tag text opens, from its first characters.
LineState::Block blockOf(QStringView t)
{
    // Matching is by exact, case-sensitive prefix: only "<SCRIPT" and "<STYLE" in capitals open
    // those blocks, and anything else is an ordinary tag.
    if (t.startsWith(u"<!"))
        return LineState::InDeclaration;
    if (t.startsWith(u"<%"))
        return LineState::InServer;
    if (t.startsWith(u"<?"))
        return LineState::InProcessing;
    if (t.startsWith(u"<SCRIPT"))
        return LineState::InScript;
    if (t.startsWith(u"<STYLE"))
        return LineState::InStyle;
    return LineState::InTag;
}
} // namespace

bool Scanner::tagPass(int start, int end, LineState::Block open, bool greaterBeyond)
{
    // Layer 1 exists only in piece mode.
    const int layer = m_layer[1].empty() ? -1 : 1;
    const int n = int(m_text.size());
    int pos = start - 1;
    int p = 0;
    int next = 0;
    // A block without its end is coloured to the end of the text, and the pass ends.
    auto block = [&](QStringView closing, Slot slot, int nextAfter, LineState::Block kind) {
        // The closing text is searched from p, the "<" of the opening tag. The span covers p
        // through the end of the closing text, while the layer stops one character short of it.
        // next = f + nextAfter, so the tag search resumes just inside the closing text.
        const int f = indexOf(closing, p);
        if (f < 0) {
            fill(p, n - 1, slot);
            mark(layer, p, n - 1, kind);
            return false;
        }
        fill(p, f + int(closing.size()) - 1, slot);
        mark(layer, p, f + int(closing.size()) - 2, kind);
        next = f + nextAfter;
        return true;
    };
    // The text starts inside a block opened before it (piece mode).
    if (open != LineState::Outside && n > 0) {
        p = 0;
        next = 0;
        bool goesOn = true;
        switch (open) {
        case LineState::InDeclaration: {
            // A declaration carried in ends at the first ">" and is coloured Comment.
            const int q = indexOf(QLatin1Char('>'), 0, n - 1);
            if (q < 0) {
                fill(0, n - 1, Comment);
                mark(layer, 0, n - 1, open);
                return true;
            }
            fill(0, q, Comment);
            mark(layer, 0, q - 1, open);
            next = q + 1;
            break;
        }
        case LineState::InServer: goesOn = block(u"%>", Script, 1, open); break;
        case LineState::InProcessing: goesOn = block(u"?>", Script, 1, open); break;
        case LineState::InScript: goesOn = block(u"</SCRIPT>", Script, 1, open); break;
        case LineState::InStyle: goesOn = block(u"</STYLE>", Style, 1, open); break;
        default: break;   // an ordinary tag is never cut: its piece starts at its "<"
        }
        if (!goesOn)
            return true;
        pos = next;
    }
    for (;;) {
        // Each tag is a "<" and the first ">" after it.
        p = indexOf(QLatin1Char('<'), pos, n - 1);
        if (p < 0)
            return true;
        const int q = indexOf(QLatin1Char('>'), p, n - 1);
        if (q < 0) {
            // Without a ">" beyond, nothing of this tag is coloured, and in piece mode its "<" is
            // kept for deadTag().
            if (!greaterBeyond) {
                if (layer >= 0)
                    m_dead[1] = p;
                return true;
            }
            // The tag goes on past the text.
            const LineState::Block kind = blockOf(m_text.mid(p));
            switch (kind) {
            // An ordinary tag cut off by the end of the text: false makes ColorPiece reject the
            // piece, and this tag is left uncoloured.
            case LineState::InTag: return false;
            case LineState::InDeclaration: fill(p, n - 1, Comment); break;
            case LineState::InStyle: fill(p, n - 1, Style); break;
            default: fill(p, n - 1, Script); break;
            }
            mark(layer, p, n - 1, kind);
            return true;
        }
        // A special block then overwrites the tag colouring from the "<": a declaration becomes
        // Comment, a style block Style, and server, processing and script blocks Script, each
        // through its closing text.
        ColorColoringTag(p, q);
        mark(layer, p, q - 1, LineState::InTag);
        const QStringView t = m_text.mid(p, q - p + 1);
        // For an ordinary tag the search resumes at its ">".
        next = q;
        switch (blockOf(t)) {
        case LineState::InDeclaration:
            fill(p, q, Comment);
            mark(layer, p, q - 1, LineState::InDeclaration);
            next = q + 1;
            break;
        case LineState::InServer:
            if (!block(u"%>", Script, 1, LineState::InServer))
                return true;
            break;
        case LineState::InProcessing:
            if (!block(u"?>", Script, 1, LineState::InProcessing))
                return true;
            break;
        case LineState::InScript:
            if (!block(u"</SCRIPT>", Script, 1, LineState::InScript))
                return true;
            break;
        case LineState::InStyle:
            if (!block(u"</STYLE>", Style, 1, LineState::InStyle))
                return true;
            break;
        default: break;
        }
        pos = next;
        // The same end rule as in markerPass, applied to the position the search resumes from.
        if (pos + 1 >= end)
            return true;
    }
}

bool Scanner::ColorPiece(const LineState &start, const Beyond &beyond, std::vector<LineState> *breaks)
{
    const size_t n = size_t(m_text.size());
    // Everything is reset, so ColorPiece can be called again on the same scanner. Assigning zeros
    // to the layers is what turns piece mode on.
    std::fill(m_paint.begin(), m_paint.end(), std::uint8_t(None));
    for (auto &l : m_layer)
        l.assign(n, 0);
    m_dead[0] = m_dead[1] = m_dead[2] = -1;
    markerPass(1, -1, u"&", QLatin1Char(';'), Char, false, start.entity, beyond.semicolon, 0);
    // On false, m_paint holds the entity pass and part of the tag pass, the comment passes have
    // not run, and breaks is untouched.
    if (!tagPass(1, int(n), start.block, beyond.greater))
        return false;
    commentPass(1, -1, start.comment, beyond.commentEnd);
    ColorColoringComment1(1, -1);
    ColorColoringComment2(1, -1);
    if (breaks) {
        breaks->clear();
        // There is one entry per line-break character, in text order, read from the layers at that
        // character.
        for (size_t i = 0; i < n; ++i) {
            if (m_text.at(qsizetype(i)) != m_lineBreak)
                continue;
            LineState st;
            st.entity = m_layer[0][i] != 0;
            // The tag layer stores the Block value that tagPass passed to mark, so it converts
            // back directly.
            st.block = LineState::Block(m_layer[1][i]);
            st.comment = m_layer[2][i] != 0;
            breaks->push_back(st);
        }
    }
    return true;
}

void Scanner::ColorColoringCode(int start, int end)
{
    resolve(start, end);
    ColorColoringSymbol(1, -1);
    // Only the tag pass gets the resolved start and end; every other pass runs over the whole
    // text.
    tagPass(start, end);   // (whole text: never cut)
    ColorColoringComment(1, -1);
    ColorColoringComment1(1, -1);
    ColorColoringComment2(1, -1);
}

std::vector<Run> Scanner::runs() const
{
    // Worked example: paint [0,1,1,0,3] gives {1, 2, Tag} and {4, 1, Char}; None characters make
    // no run.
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
    // This mode has no layers, so openers without their closing markers are simply left
    // uncoloured.
    Scanner s(text, lineBreak);
    s.ColorColoringCode(1, -1);
    return s.runs();
}

} // namespace Coloring
