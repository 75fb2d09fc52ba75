#pragma once
// Colouring of HTML source: the scanner works out which characters get which of
// the six colours (all coloured characters are also bold); applying the result to
// an editor is done by ColorColoringCode in coloring.h.  No widget here.
//
// The scanner reads the text the way the editor holds it: a line break is either
// the two characters CR LF (lineBreak '\r') or the editor's single paragraph
// separator U+2029 (lineBreak QChar::ParagraphSeparator); the spans are the same
// characters either way.
#include <QChar>
#include <QStringView>
#include <cstdint>
#include <vector>

class Settings;

namespace Coloring {

enum Slot : std::uint8_t {
    None = 0,   // left as it was
    Tag,        // "HTMLTag"
    Value,      // "HTMLValue"
    Char,       // "HTMLChar"
    Style,      // "CSSStyle"
    Script,     // "Script"
    Comment,    // "Comment"
    SlotCount
};

struct Colors {
    Colors();                                       // the defaults of the configuration
    Colors(int tag, int value, int chr, int style, int script, int comment);
    int tag, value, chr, style, script, comment;
    int of(Slot s) const;
    static Colors fromSettings(const Settings &s);  // the "ColorCode" colours of the configuration
};

// The colouring's state at a line break, so that a long text can be coloured a
// piece at a time (while typing): what is open there in each pass.
struct LineState {
    enum Block : std::uint8_t {
        Outside = 0,
        InTag,           // an ordinary tag waits for its ">"
        InDeclaration,   // "<!" waits for its ">"
        InServer,        // "<%" waits for "%>"
        InProcessing,    // "<?" waits for "?>"
        InScript,        // "<SCRIPT" waits for "</SCRIPT>"
        InStyle,         // "<STYLE" waits for "</STYLE>"
    };
    Block block = Outside;
    bool entity = false;    // an "&" waits for its ";"
    bool comment = false;   // a "/*" waits for its "*/"
    bool operator==(const LineState &o) const { return block == o.block && entity == o.entity && comment == o.comment; }
    bool operator!=(const LineState &o) const { return !(*this == o); }
};

// Which closing markers the whole text holds after a piece: an opening marker
// whose closing one is neither in the piece nor after it ends its pass, as it
// does in the whole text.
struct Beyond {
    bool semicolon = false;     // ";"
    bool greater = false;       // ">"
    bool commentEnd = false;    // "*/"
};

struct Run {
    int start;    // 0-based position in the scanned text
    int length;
    Slot slot;
};

class Scanner
{
public:
    Scanner(QStringView text, QChar lineBreak);

    // The passes; start and end are 1-based positions (0 is taken as 1, -1 as the
    // length of the text), as their callers give them.
    void ColorColoringCode(int start = 1, int end = -1);
    void ColorColoringSymbol(int start = 1, int end = -1);
    void ColorColoringComment(int start = 1, int end = -1);    // "/*" ... "*/"
    void ColorColoringComment1(int start = 1, int end = -1);   // "# " to the line end
    void ColorColoringComment2(int start = 1, int end = -1);   // "// " to the line end
    // One tag from 0-based position p to q (both inclusive): tag colour, then values.
    void ColorColoringTag(int p, int q);

    // The colouring of a piece of a longer text, in one go: the piece starts at a
    // line start in the state `start` and ends at a line end (its last line break
    // included unless it ends the whole text); `beyond` tells what follows it.
    // False when an ordinary tag goes on past the piece: its values depend on text
    // after it, so the piece must be longer.  Otherwise paint() holds the piece's
    // colours and `breaks` the state at each line break of the piece, in order.
    // The whole text coloured as one piece from the empty state with nothing
    // beyond is exactly ColorColoringCode(1, -1).
    bool ColorPiece(const LineState &start, const Beyond &beyond, std::vector<LineState> *breaks);
    // After ColorPiece: the position in the piece of an opening marker whose pass
    // ended there for want of its closing marker (entity, tag, "/*"), -1 if none.
    int deadEntity() const { return m_dead[0]; }
    int deadTag() const { return m_dead[1]; }
    int deadComment() const { return m_dead[2]; }

    const std::vector<std::uint8_t> &paint() const { return m_paint; }
    // Runs of equal colour, in text order, without the characters left alone.
    std::vector<Run> runs() const;

private:
    void resolve(int &start, int &end) const;   // 1-based start and end
    // The passes take what is open at the start of the text (a piece) and whether
    // the closing marker follows after it; `layer` (may be null) is filled with the
    // pass's state over the characters it covers.
    void markerPass(int start, int end, QStringView open, QChar close, Slot slot, bool toLineEnd,
                    bool openAtStart = false, bool closeBeyond = false, int layer = -1);
    void commentPass(int start, int end, bool openAtStart, bool closeBeyond);
    // False when an ordinary tag runs past the text while ">" follows (piece mode).
    bool tagPass(int start, int end, LineState::Block open = LineState::Outside, bool greaterBeyond = false);
    void fill(int from, int to, Slot s);        // 0-based, inclusive
    void mark(int layer, int from, int to, std::uint8_t v);
    int indexOf(QChar c, int from, int to) const;   // within [from, to], -1 when none
    int indexOf(QStringView s, int from) const;

    QStringView m_text;
    QChar m_lineBreak;
    std::vector<std::uint8_t> m_paint;
    // Piece mode only: per pass (entity, tag, "/*") what is open at each character.
    std::vector<std::uint8_t> m_layer[3];
    int m_dead[3] = {-1, -1, -1};
};

// The whole colouring of a text, as ColorColoringCode(1, -1) does it.
std::vector<Run> scan(QStringView text, QChar lineBreak);

} // namespace Coloring
