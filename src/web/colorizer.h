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

    const std::vector<std::uint8_t> &paint() const { return m_paint; }
    // Runs of equal colour, in text order, without the characters left alone.
    std::vector<Run> runs() const;

private:
    void resolve(int &start, int &end) const;   // 1-based start and end
    void markerPass(int start, int end, QStringView open, QChar close, Slot slot, bool toLineEnd);
    void tagPass(int start, int end);
    void fill(int from, int to, Slot s);        // 0-based, inclusive
    int indexOf(QChar c, int from, int to) const;   // within [from, to], -1 when none
    int indexOf(QStringView s, int from) const;

    QStringView m_text;
    QChar m_lineBreak;
    std::vector<std::uint8_t> m_paint;
};

// The whole colouring of a text, as ColorColoringCode(1, -1) does it.
std::vector<Run> scan(QStringView text, QChar lineBreak);

} // namespace Coloring
