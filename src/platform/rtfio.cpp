#include "rtfio.h"

#include "codepage.h"
#include "rtfcharset.h"
#include "platform/rtftokenizer.h"
#include "twips.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>
#include <QVector>
#include <cmath>
#include <memory>

// ===================================================================================
// Writer
//
// The dialect is the one the HTML converter reads: header groups first (font table,
// colour table), then the body as flat control words (no inline groups), every
// paragraph introduced by \pard except the continuation of a bullet list, \par after
// every paragraph, a line break only after a paragraph's leading control words.
// ===================================================================================

namespace {

// The first FontFamilies entry wins; an empty first entry or a missing list falls back to
// FontFamily, then to base.
QString familyOf(const QTextCharFormat &f, const QString &base)
{
    const QStringList fam = f.property(QTextFormat::FontFamilies).toStringList();
    if (!fam.isEmpty() && !fam.first().isEmpty())
        return fam.first();
    const QString one = f.property(QTextFormat::FontFamily).toString();
    return one.isEmpty() ? base : one;
}

// A missing, zero or negative point size yields base.
double sizeOf(const QTextCharFormat &f, double base)
{
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        return f.fontPointSize();
    return base;
}

// DemiBold and heavier count as bold; Medium and lighter do not.
bool isBold(const QTextCharFormat &f) { return f.fontWeight() > QFont::Medium; }

// The sign is what applyCharFormat compares and writes: 1 gives \super, -1 \sub and 0 \nosupersub.
int valignOf(const QTextCharFormat &f)
{
    switch (f.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript: return 1;
    case QTextCharFormat::AlignSubScript: return -1;
    default: return 0;
    }
}

// The state already written to the output. f and fs start at -1, which no real index or size
// equals, so the first applyCharFormat always writes \f and \fs. The other fields start at the
// plain state and are written only once a fragment differs.
struct WriterState {
    bool b = false, i = false, ul = false, strike = false;
    int f = -1, fs = -1, cf = 0, va = 0;
};

class Writer
{
public:
    // pointSizeF is -1 for a font sized in pixels; such a base font is treated as 12 pt.
    Writer(const QTextDocument *doc, const QFont &base) : m_doc(doc)
    {
        m_baseFamily = base.family();
        m_baseSize = base.pointSizeF() > 0 ? base.pointSizeF() : 12.0;
    }

    QByteArray run()
    {
        // Must come first: the header needs complete tables, and applyCharFormat looks up the
        // indexes they assign.
        collectTables();
        m_out.reserve(m_doc->characterCount() + 1024);
        // The header declares 1250 to match the \'xx bytes from Cp1250::byteOf. Every font except
        // the bullet font gets \fcharset238, which RtfCharset::codepageOf maps back to 1250 when
        // this output is read.
        m_out += "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl";
        for (int n = 0; n < m_fonts.size(); ++n) {
            // Only the entry at m_symbolFont gets \fcharset2, so its bullet byte is not remapped;
            // a document font that is merely named Symbol still gets 238.
            m_out += "{\\f" + QByteArray::number(n) + (m_fonts.at(n) == QLatin1String("Symbol") && n == m_symbolFont
                                                           ? "\\fnil\\fcharset2 "
                                                           : "\\fnil\\fcharset238 ");
            m_out += escapeName(m_fonts.at(n));
            m_out += ";}";
        }
        // The empty first entry makes \cf0 the automatic colour, which is why colour indexes start
        // at 1.
        m_out += "}\r\n{\\colortbl ;";
        for (QRgb c : std::as_const(m_colors)) {
            m_out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
                     + QByteArray::number(qBlue(c)) + ';';
        }
        m_out += "}\r\n\\viewkind4\\uc1";
        m_control = true;

        const QTextList *prevList = nullptr;
        for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
            // Needs the list of the previous block, so prevList is updated only after this call.
            writeParagraphStart(block, prevList);
            prevList = block.textList();
            // Stays true until the block writes text or an image. It places the line break before
            // the first content and selects the block's own format for an empty block.
            bool empty = true;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (!frag.isValid())
                    continue;
                const QTextCharFormat cf = frag.charFormat();
                // Several adjacent images can share one fragment, so each U+FFFC in its text
                // writes the picture once; images leave WriterState untouched.
                if (cf.isImageFormat()) {
                    if (empty) {
                        empty = false;
                        lineBreakBeforeText();
                    }
                    const QString text = frag.text();
                    for (QChar ch : text) {
                        if (ch == QChar::ObjectReplacementCharacter)
                            writeImage(cf.toImageFormat());
                    }
                    continue;
                }
                applyCharFormat(cf);
                if (empty) {
                    empty = false;
                    lineBreakBeforeText();
                }
                writeText(frag.text());
            }
            // An empty block still states its character format, so the reader gives the empty
            // paragraph that format in finishBlock.
            if (empty)
                applyCharFormat(block.charFormat());
            // The last block gets \par too; the reader's pending-break handling keeps that from
            // adding an empty trailing paragraph.
            control("\\par");
        }
        m_out += '}';
        return m_out;
    }

private:
    void collectTables()
    {
        // The base family is font 0, matching \deff0 in the header. Block formats are scanned too,
        // because empty blocks write theirs.
        m_fonts.append(m_baseFamily);
        m_fontIndex.insert(m_baseFamily, 0);
        bool bullets = false;
        for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
            if (block.textList())
                bullets = true;
            addFormat(block.charFormat());
            for (auto it = block.begin(); !it.atEnd(); ++it)
                addFormat(it.fragment().charFormat());
        }
        // The bullet font is appended after all document fonts, and only when some block is in a
        // list; otherwise m_symbolFont stays -1.
        if (bullets) {
            // This entry is never put in m_fontIndex, so character formats never select it; a
            // document family called Symbol keeps its own earlier index.
            m_symbolFont = int(m_fonts.size());
            m_fonts.append(QStringLiteral("Symbol"));
        }
    }

    void addFormat(const QTextCharFormat &f)
    {
        // Each family and each colour enters its table once, in first-use order.
        const QString fam = familyOf(f, m_baseFamily);
        if (!m_fontIndex.contains(fam)) {
            m_fontIndex.insert(fam, int(m_fonts.size()));
            m_fonts.append(fam);
        }
        if (f.foreground().style() != Qt::NoBrush) {
            // Alpha is forced opaque, so colours that differ only in alpha share one entry, and
            // the key matches the lookup in applyCharFormat.
            const QRgb c = f.foreground().color().rgb() | 0xFF000000u;
            if (!m_colorIndex.contains(c)) {
                m_colors.append(c);
                // Inserted after the append, so the index is the 1-based position: the first
                // colour found becomes \cf1.
                m_colorIndex.insert(c, int(m_colors.size()));
            }
        }
    }

    // Builds a font-table name. ';' would end the entry and is dropped, as are control characters.
    // RTF specials are escaped, and other non-ASCII characters become \'xx in Windows-1250, or '?'
    // when that code page has no byte for them.
    QByteArray escapeName(const QString &name) const
    {
        QByteArray out;
        for (QChar c : name) {
            const ushort u = c.unicode();
            if (u == ';' || u < 0x20)
                continue;
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += char(u);
            } else if (u < 0x80) {
                out += char(u);
            } else {
                const int b = Cp1250::byteOf(c);
                if (b >= 0)
                    out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
                else
                    out += '?';
            }
        }
        return out;
    }

    // A control word; the next text gets a blank as delimiter.
    void control(const char *word)
    {
        m_out += word;
        m_control = true;
    }
    void control(const QByteArray &word)
    {
        m_out += word;
        m_control = true;
    }
    // A blank after a control word ends it and is not text; the flag ensures that only one blank
    // is written.
    void textByte(char c)
    {
        if (m_control) {
            m_out += ' ';
            m_control = false;
        }
        m_out += c;
    }
    // CR LF ends a pending control word just as a blank would, and RTF readers ignore it, so no
    // blank is needed after it.
    void lineBreakBeforeText()
    {
        if (m_control)
            m_out += "\r\n";   // delimits the control word before it
        m_control = false;
    }

    // A block that continues the previous block's list gets no \pard, so the reader keeps its
    // paragraph state, bullet included. Alignment and all three indents are then written in full,
    // zeros too, because nothing has reset them.
    void writeParagraphStart(const QTextBlock &block, const QTextList *prevList)
    {
        const QTextBlockFormat bf = block.blockFormat();
        const QTextList *list = block.textList();
        const bool continuation = list && list == prevList;
        // Right or trailing wins over centre, and centre over justify; anything else is left.
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        QByteArray align = "\\ql";
        if (a & (Qt::AlignRight | Qt::AlignTrailing))
            align = "\\qr";
        else if (a & Qt::AlignHCenter)
            align = "\\qc";
        else if (a & Qt::AlignJustify)
            align = "\\qj";
        // Block geometry is in pixels; pxToTwips turns it into the twips written to RTF.
        const int li = pxToTwips(bf.leftMargin());
        const int ri = pxToTwips(bf.rightMargin());
        const int fi = pxToTwips(bf.textIndent());
        const QByteArray sym = QByteArray::number(m_symbolFont);
        if (continuation) {
            control("{\\pntext\\f" + sym + "\\'B7\\tab}");
            control(align + "\\li" + QByteArray::number(li) + "\\ri" + QByteArray::number(ri) + "\\fi"
                    + QByteArray::number(fi));
            return;
        }
        // \pard resets alignment and indents, so only non-default values follow. Alignment is
        // still written for list paragraphs, even when it is left.
        control("\\pard");
        if (align != "\\ql" || list)
            control(align);
        if (li)
            control("\\li" + QByteArray::number(li));
        if (ri)
            control("\\ri" + QByteArray::number(ri));
        if (fi)
            control("\\fi" + QByteArray::number(fi));
        // The reader skips the pntext group; the starred \pn group with \pnlvlblt is what makes it
        // start a new bulleted list.
        if (list) {
            control("{\\pntext\\f" + sym + "\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + sym
                    + "\\pnindent0{\\pntxtb\\'B7}}");
        }
    }

    void applyCharFormat(const QTextCharFormat &cf)
    {
        // Builds the complete new state, writes a word only for each field that differs from
        // m_state, then stores it, so unchanged formatting writes nothing.
        WriterState n;
        n.b = isBold(cf);
        n.i = cf.fontItalic();
        n.ul = cf.fontUnderline();
        n.strike = cf.fontStrikeOut();
        // A family missing from the table falls back to font 0.
        n.f = m_fontIndex.value(familyOf(cf, m_baseFamily), 0);
        // Sizes are written in half-points and rounded; e.g. 10.5 pt gives \fs21, and a size that
        // rounds to 0 is raised to \fs1.
        n.fs = int(std::lround(sizeOf(cf, m_baseSize) * 2));
        if (n.fs < 1)
            n.fs = 1;
        n.cf = 0;
        // Without a brush the colour is 0, the automatic entry; with one, the key is built the
        // same way as in addFormat.
        if (cf.foreground().style() != Qt::NoBrush)
            n.cf = m_colorIndex.value(cf.foreground().color().rgb() | 0xFF000000u, 0);
        n.va = valignOf(cf);

        WriterState &s = m_state;
        if (n.f != s.f)
            control("\\f" + QByteArray::number(n.f));
        if (n.fs != s.fs)
            control("\\fs" + QByteArray::number(n.fs));
        if (n.cf != s.cf)
            control("\\cf" + QByteArray::number(n.cf));
        if (n.b != s.b)
            control(n.b ? "\\b" : "\\b0");
        if (n.i != s.i)
            control(n.i ? "\\i" : "\\i0");
        if (n.ul != s.ul)
            control(n.ul ? "\\ul" : "\\ulnone");
        if (n.strike != s.strike)
            control(n.strike ? "\\strike" : "\\strike0");
        if (n.va != s.va)
            control(n.va > 0 ? "\\super" : n.va < 0 ? "\\sub" : "\\nosupersub");
        s = n;
    }

    void writeText(const QString &text)
    {
        for (qsizetype k = 0; k < text.size(); ++k) {
            const QChar c = text.at(k);
            const ushort u = c.unicode();
            if (u < 0x80) {
                if (u == '\\' || u == '{' || u == '}') {
                    textByte('\\');
                    m_out += char(u);
                } else if (u == '\t') {
                    control("\\tab");
                } else if (u >= 0x20) {
                    textByte(char(u));
                }
                continue;
            }
            // The line separator survives a round trip, because the reader turns \line back into
            // U+2028.
            if (u == 0x2028) {
                control("\\line");
                continue;
            }
            // The image placeholder is written by writeImage and the paragraph separator by \par,
            // so neither appears as text.
            if (u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator)
                continue;
            const int b = Cp1250::byteOf(c);
            if (b >= 0) {
                // A hex escape ends itself, so the next text needs no blank.
                m_out += "\\'";
                m_out += "0123456789abcdef"[(b >> 4) & 15];
                m_out += "0123456789abcdef"[b & 15];
                m_control = false;
            } else {
                // A Unicode character (each UTF-16 unit) with "?" for readers without Unicode.
                m_out += "\\u" + QByteArray::number(int(short(u))) + " ?";
                m_control = false;
            }
        }
    }

    // Writes a \pict group. PNG or JPEG bytes are written as they are; anything else is decoded
    // and re-encoded as PNG.
    void writeImage(const QTextImageFormat &f)
    {
        const QUrl url(f.name());
        QByteArray data;
        QImage img;
        // The reader stores the original picture bytes as a UserResource under the same URL, so
        // those are preferred. The ImageResource may hold bytes, a QImage or a QPixmap.
        const QVariant raw = m_doc->resource(QTextDocument::UserResource, url);
        if (raw.userType() == QMetaType::QByteArray)
            data = raw.toByteArray();
        if (data.isEmpty()) {
            const QVariant v = m_doc->resource(QTextDocument::ImageResource, url);
            if (v.userType() == QMetaType::QByteArray)
                data = v.toByteArray();
            else if (v.userType() == QMetaType::QImage)
                img = v.value<QImage>();
            else if (v.userType() == QMetaType::QPixmap)
                img = v.value<QPixmap>().toImage();
        }
        QByteArray blip;
        // Data that starts with the PNG or JPEG file signature is written unchanged under the
        // matching blip word.
        if (data.startsWith("\x89PNG\r\n\x1a\n"))
            blip = "\\pngblip";
        else if (data.startsWith("\xFF\xD8\xFF"))
            blip = "\\jpegblip";
        // Unrecognised data is used only through a decoded image; when nothing decodes, or PNG
        // saving fails, no picture is written at all.
        if (blip.isEmpty()) {
            if (img.isNull() && !data.isEmpty())
                img.loadFromData(data);
            if (img.isNull())
                return;   // nothing that can be shown
            data.clear();
            QBuffer buf(&data);
            buf.open(QIODevice::WriteOnly);
            if (!img.save(&buf, "PNG"))
                return;
            blip = "\\pngblip";
        }
        // When the bytes are written as they are, img was never loaded, so the pixel size comes
        // from decoding them once more; a failure leaves 0 by 0.
        QSize px = img.size();
        if (px.isEmpty()) {
            QImage probe;
            probe.loadFromData(data);
            px = probe.size();
        }
        // The goal size is the format's width and height when set, else the pixel size, converted
        // to twips.
        const double w = f.width() > 0 ? f.width() : px.width();
        const double h = f.height() > 0 ? f.height() : px.height();
        m_out += "{\\pict" + blip + "\\picw" + QByteArray::number(px.width()) + "\\pich"
                 + QByteArray::number(px.height()) + "\\picwgoal" + QByteArray::number(pxToTwips(w))
                 + "\\pichgoal" + QByteArray::number(pxToTwips(h)) + "\r\n";
        // Hex text goes in lines of 128 digits, i.e. 64 bytes each.
        const QByteArray hex = data.toHex();
        for (qsizetype k = 0; k < hex.size(); k += 128) {
            m_out.append(hex.constData() + k, qMin<qsizetype>(128, hex.size() - k));
            m_out += "\r\n";
        }
        m_out += '}';
        // The closing brace needs no delimiter.
        m_control = false;
    }

    const QTextDocument *m_doc;
    QString m_baseFamily;
    double m_baseSize;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    int m_symbolFont = -1;
    QVector<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
    WriterState m_state;
    QByteArray m_out;
    bool m_control = false;
};

} // namespace

QByteArray RtfIO::write(const QTextDocument *doc, const QFont &baseFont)
{
    // A null document still yields a valid RTF document with one empty paragraph.
    if (!doc)
        return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\\pard\\par}");
    return Writer(doc, baseFont).run();
}

bool RtfIO::looksLikeRtf(const QByteArray &head)
{
    // Skips a UTF-8 byte order mark and leading ASCII whitespace, then requires "{\rtf". For
    // example, a BOM, two blanks and "{\rtf1" pass, while a head shorter than the marker fails,
    // because mid returns fewer bytes.
    qsizetype i = 0;
    if (head.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < head.size() && (head.at(i) == ' ' || head.at(i) == '\t' || head.at(i) == '\r' || head.at(i) == '\n'))
        ++i;
    return head.mid(i, 5) == "{\\rtf";
}

// ===================================================================================
// Reader
// ===================================================================================

namespace {

// Groups deeper than this are counted in m_overflow instead of being pushed.
constexpr int kMaxDepth = 1000;
constexpr int kMaxTwips = 31680;          // 22 inches
constexpr int kMaxHalfPoints = 3276;      // 1638 pt

// A group's character state. Equality both splits text runs and keys the format cache, so a new
// field must be added to operator== as well.
struct CharState {
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    int font = -1;            // -1: the default font (\deff)
    // 24 half-points is 12 pt, the state after \plain.
    int halfPoints = 24;
    int color = 0;
    int valign = 0;
    bool operator==(const CharState &o) const
    {
        return bold == o.bold && italic == o.italic && underline == o.underline && strike == o.strike
               && hidden == o.hidden && font == o.font && halfPoints == o.halfPoints && color == o.color
               && valign == o.valign;
    }
};

// Paragraph state, reset by \pard. \par alone does not reset it, so a paragraph without \pard
// inherits the one before.
struct ParaState {
    int align = 0;            // 0 left, 1 right, 2 centre, 3 justify
    int li = 0, ri = 0, fi = 0;
    bool bullet = false;
    // The \lsN list number; a change starts a new list in finishBlock.
    int ls = 0;
};

// Where a group's text and words go; Skip ignores everything up to the group's end.
enum class Dest { Normal, Skip, FontTable, ColorTable, Pict, Pn, Upr };

// On '{' the top Group is copied, so formatting set inside a group is undone at its '}'.
struct Group {
    CharState ch;
    ParaState para;
    Dest dest = Dest::Normal;
    int uc = 1;
    bool star = false;        // \* seen: the next control word is an optional destination
};

struct FontEntry {
    QString name;
    int charset = -1;
};

// nibble holds a first hex digit still waiting for its second, or -1 when there is none; scalex
// and scaley are percentages.
struct Picture {
    QByteArray blip;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    QByteArray data;
    int nibble = -1;
};

// Clamps a 64-bit value into [lo, hi] before narrowing; e.g. clampInt(40000, -31680, 31680) gives
// 31680.
int clampInt(long long v, int lo, int hi) { return int(v < lo ? lo : v > hi ? hi : v); }

class Reader
{
public:
    Reader(QTextDocument *doc, const QFont &base) : m_doc(doc), m_cursor(doc)
    {
        m_baseFamily = base.family();
        m_baseSize = base.pointSizeF() > 0 ? base.pointSizeF() : 12.0;
    }

    // Input is the QByteArray given to read or the QString given to readText; both go straight to
    // RtfLexer.
    template <typename Input>
    void run(const Input &input)
    {
        RtfLexer lex(input);
        // Kept so \bin can take raw bytes from the lexer, and reset to null at the end because the
        // lexer lives only in this call.
        m_lex = &lex;
        m_groups.reserve(64);
        // The bottom entry stands outside every group, so the document's own group is the second
        // entry, and closing it ends reading; text after that '}' is ignored.
        m_groups.push_back(Group());   // outside every group
        // One edit block makes the whole import a single undo step.
        m_cursor.beginEditBlock();
        RtfLexer::Token t;
        bool done = false;
        while (!done && lex.next(t)) {
            // Must run before the flush below, so a trail byte at the start of a text token joins
            // the gathered bytes before they are decoded.
            if (t.kind == RtfLexer::Text)
                takeTrailByte(t);
            // Any other token ends a run of gathered bytes. They are decoded now, in the state of
            // the group they were read in, before a '}' or a control word can change it.
            if (t.kind != RtfLexer::Byte && t.kind != RtfLexer::Hex)
                flushBytes();
            switch (t.kind) {
            case RtfLexer::GroupStart:
                // Once one '{' overflows, every later '{' is counted as well until the count falls
                // back to 0.
                if (m_overflow > 0 || m_groups.size() > kMaxDepth) {
                    ++m_overflow;
                    m_cut = true;
                    break;
                }
                m_groups.push_back(m_groups.back());
                m_groups.back().star = false;
                m_skip = 0;
                break;
            case RtfLexer::GroupEnd:
                if (m_overflow > 0) {
                    // Closing the level where a skipped destination began ends the skipping.
                    if (m_overflowSkip == m_overflow)
                        m_overflowSkip = 0;
                    --m_overflow;
                    m_overflowStar = false;
                    break;
                }
                m_skip = 0;
                if (m_groups.size() <= 1)
                    break;                         // a stray "}"
                if (m_groups.size() == 2) {        // the document's own group closes
                    done = true;
                    break;
                }
                popGroup();
                break;
            default:
                if (m_overflow > 0)
                    overflowToken(t);
                else
                    token(t);
                break;
            }
        }
        // Bytes left at the end are decoded, then the open paragraph gets its format.
        flushBytes();
        finishDocument();
        m_cursor.endEditBlock();
        m_lex = nullptr;
    }

    // Groups were nested deeper than the limit: their text was read in the
    // format of the deepest group kept, their own formatting left out.
    bool cut() const { return m_cut; }

private:
    Group &g() { return m_groups.back(); }

    // A token inside groups beyond the depth limit.  Those groups keep no state of
    // their own, so their text takes the format of the deepest group kept; only
    // what adds text is read (characters, paragraph and line breaks, \uN), and a
    // destination among them is skipped to its end.
    void overflowToken(const RtfLexer::Token &t)
    {
        // Nothing is read inside a skipped destination, nor while the deepest kept group is not
        // plain text, e.g. for groups nested past the limit inside the font table.
        if (m_overflowSkip > 0 || g().dest != Dest::Normal)
            return;
        if (t.kind == RtfLexer::ControlSymbol && t.symbol == QLatin1Char('*')) {
            m_overflowStar = true;
            return;
        }
        if (t.kind == RtfLexer::ControlWord) {
            const QByteArray &w = t.word;
            if (w == "bin") {   // its raw bytes are taken off the input
                controlWord(t);
                return;
            }
            // Any destination starts skipping at the current overflow level, so all of its content
            // up to the matching '}' is ignored.
            if (m_overflowStar || skippedDestination(w) || w == "fonttbl" || w == "colortbl" || w == "pict"
                || w == "upr" || w == "pn") {
                m_overflowSkip = m_overflow;
                m_overflowStar = false;
                return;
            }
            // Only words that add text or end paragraphs are passed on, and they use the deepest
            // kept group's state; formatting words are ignored.
            static const char *const adding[] = {"par", "line", "tab", "u", "emdash", "endash", "emspace", "enspace",
                                                 "ldblquote", "rdblquote", "lquote", "rquote", "page", "sect", "row"};
            for (const char *a : adding)
                if (w == a) {
                    controlWord(t);
                    return;
                }
            if (w != "u")
                m_skip = 0;
            return;
        }
        // Text, bytes and control symbols are read as usual; a pending \* applies only to the
        // token right after it.
        m_overflowStar = false;
        token(t);
    }

    void popGroup()
    {
        // m_pictDepth was the stack size when \pict was read, so the picture ends exactly when
        // that group closes.
        const bool pictureEnds = m_pict && m_groups.size() == m_pictDepth;
        Group closed = m_groups.back();
        m_groups.pop_back();
        Group &parent = m_groups.back();
        if (pictureEnds) {
            // A picture is inserted only when its group sits in plain text, e.g. inside
            // \*\shppict, which keeps the Normal destination.
            if (parent.dest == Dest::Normal)
                insertPicture();
            m_pict.reset();
            m_pictDepth = -1;
        } else if (closed.dest == Dest::FontTable && parent.dest == Dest::FontTable) {
            commitFont();
        } else if (closed.dest == Dest::Pn && parent.dest != Dest::Pn) {
            // \pnlvlcont (kind 2) continues without a bullet; the other kinds turn the bullet on
            // and make finishBlock start a fresh list.
            if (parent.dest == Dest::Normal && m_pnKind >= 0) {
                parent.para.bullet = m_pnKind != 2;
                m_newList = true;
            }
        } else if (closed.dest == Dest::FontTable && parent.dest != Dest::FontTable) {
            commitFont();
        }
    }

    // Destinations that are skipped whole.
    static bool skippedDestination(const QByteArray &w)
    {
        static const char *const names[] = {
            "stylesheet", "info",      "header",   "headerl",   "headerr",  "headerf",   "footer",
            "footerl",    "footerr",   "footerf",  "footnote",  "pntext",   "listtext",  "nonshppict",
            "fldinst",    "filetbl",   "revtbl",   "rsidtbl",   "listtable", "listoverridetable",
            "author",     "operator",  "title",    "subject",   "comment",  "keywords",  "doccomm",
            "xe",         "tc",        "txe",      "rxe",       "bkmkstart", "bkmkend",  "pntxta",
            "pntxtb",     "template",  "objdata",  "themedata", "colorschememapping", "datastore",
            "latentstyles", "generator", "mmathPr", "xmlnstbl", "annotation", "atnid", "atnauthor",
            "ftnsep",     "ftnsepc",   "ftncn",    "aftnsep",   "aftnsepc", "aftncn",    "pgdsctbl",
        };
        for (const char *n : names)
            if (w == n)
                return true;
        return false;
    }

    void token(const RtfLexer::Token &t)
    {
        Group &gr = g();
        switch (t.kind) {
        case RtfLexer::ControlSymbol:
            // \* marks the next control word as a destination that may be skipped; it is recorded
            // even outside Normal.
            if (t.symbol == QLatin1Char('*')) {
                gr.star = true;
                return;
            }
            if (gr.dest != Dest::Normal)
                return;
            // \~ gives a no-break space and \_ a non-breaking hyphen.
            if (t.symbol == QLatin1Char('~'))
                addText(QString(QChar(0x00A0)));
            else if (t.symbol == QLatin1Char('_'))
                addText(QString(QChar(0x2011)));
            else if (t.symbol == QLatin1Char('|') || t.symbol == QLatin1Char(':') || t.symbol == QLatin1Char('-'))
                ; // formula, index subentry, optional hyphen
            else if (t.symbol == QLatin1Char('\t'))
                addText(QStringLiteral("\t"));
            return;
        case RtfLexer::ControlWord:
            controlWord(t);
            return;
        case RtfLexer::Hex:
        case RtfLexer::Byte:
            if (m_skip > 0) {
                --m_skip;
                return;
            }
            // Only plain text and font names gather bytes; flushBytes decodes them later.
            if (gr.dest == Dest::Normal || gr.dest == Dest::FontTable)
                m_bytes.append(char(t.value));
            return;
        case RtfLexer::BadHex:
            // A malformed hex escape is dropped but still uses up one fallback character.
            if (m_skip > 0)
                --m_skip;
            return;
        case RtfLexer::Text: {
            QStringView text(t.text);
            if (m_skip > 0) {
                const qsizetype cut = qMin<qsizetype>(m_skip, text.size());
                text = text.mid(cut);
                m_skip -= int(cut);
            }
            if (text.isEmpty())
                return;
            switch (gr.dest) {
            case Dest::Normal:
                addText(text.toString());
                break;
            case Dest::FontTable:
                fontText(text.toString());
                break;
            // Only semicolons matter here: each one commits the colour built from the words before
            // it, so a leading ';' gives the empty entry 0.
            case Dest::ColorTable:
                for (QChar c : text)
                    if (c == QLatin1Char(';'))
                        commitColor();
                break;
            case Dest::Pict:
                pictHex(text);
                break;
            default:
                break;
            }
            return;
        }
        default:
            return;
        }
    }

    void controlWord(const RtfLexer::Token &t)
    {
        Group &gr = g();
        const QByteArray &w = t.word;
        // \* applies to this word only, so it is cleared before any return.
        const bool star = gr.star;
        gr.star = false;
        // Checked before every destination test, because the raw bytes must be taken off the input
        // even in skipped groups; they become picture data only inside a picture.
        if (w == "bin") {   // raw bytes follow, whatever the destination
            if (gr.dest == Dest::Pict && m_pict && m_lex)
                m_pict->data += m_lex->takeBinary(t.param);
            else
                binary(t.param);
            return;
        }
        if (w != "u")
            m_skip = 0;

        if (gr.dest == Dest::Skip)
            return;
        if (gr.dest == Dest::Upr) {
            if (star && w == "ud")
                gr.dest = Dest::Normal;
            return;
        }

        // Destinations.
        if (star) {
            if (w == "pn" && gr.dest == Dest::Normal) {
                gr.dest = Dest::Pn;
                m_pnKind = 0;
                return;
            }
            if (w == "shppict" || w == "ud")
                return;   // contents read as usual
            gr.dest = Dest::Skip;
            return;
        }
        // Starts the font table with no current entry, so nothing before the first \fN is
        // committed.
        if (w == "fonttbl") {
            gr.dest = Dest::FontTable;
            m_fontEntry = FontEntry();
            m_fontNumber = -1;
            return;
        }
        // A new colour table replaces the old one, and the component values start over.
        if (w == "colortbl") {
            gr.dest = Dest::ColorTable;
            m_colors.clear();
            m_haveRgb = false;
            m_r = m_gr = m_b = 0;
            return;
        }
        if (w == "pict") {
            // m_pict is set while a picture is open; a second \pict inside it has its own group
            // skipped.
            if (m_pict) {              // a picture inside a picture: not shown
                gr.dest = Dest::Skip;
                return;
            }
            gr.dest = Dest::Pict;
            m_pict = std::make_unique<Picture>();
            // popGroup ends the picture when the stack shrinks back to this size.
            m_pictDepth = m_groups.size();   // the group that owns the picture
            return;
        }
        if (w == "upr") {
            gr.dest = Dest::Upr;
            return;
        }
        if (w == "pn" && gr.dest == Dest::Normal) {
            gr.dest = Dest::Pn;
            m_pnKind = 0;
            return;
        }
        if (skippedDestination(w)) {
            gr.dest = Dest::Skip;
            return;
        }

        switch (gr.dest) {
        case Dest::FontTable:
            fontWord(t);
            return;
        case Dest::ColorTable:
            // Any component marks the entry as a colour; an entry without one stays an invalid
            // QColor, which formatOf treats as no colour.
            if (w == "red")
                m_r = clampInt(t.param, 0, 255), m_haveRgb = true;
            else if (w == "green")
                m_gr = clampInt(t.param, 0, 255), m_haveRgb = true;
            else if (w == "blue")
                m_b = clampInt(t.param, 0, 255), m_haveRgb = true;
            return;
        case Dest::Pict:
            pictWord(t);
            return;
        case Dest::Pn:
            // \pnlvlblt is kind 0, a body level kind 1 and \pnlvlcont kind 2; popGroup acts on
            // them.
            if (w == "pnlvlblt")
                m_pnKind = 0;
            else if (w == "pnlvlbody" || w == "pnlvl")
                m_pnKind = 1;
            else if (w == "pnlvlcont")
                m_pnKind = 2;
            return;
        case Dest::Normal:
            break;
        default:
            return;
        }
        // Only words in plain text change formatting or add text.
        bodyWord(t);
    }

    void bodyWord(const RtfLexer::Token &t)
    {
        Group &gr = g();
        const QByteArray &w = t.word;
        const int p = t.param;
        // A word without a parameter, or with a nonzero one, turns a flag on; \b0 turns bold off.
        const bool on = !t.hasParam || p != 0;
        CharState &ch = gr.ch;
        ParaState &pa = gr.para;
        // Dispatching on the first letter keeps the chain of comparisons per word short.
        switch (w.isEmpty() ? 0 : w.at(0)) {
        case 'a':
            // Any value is taken; it decides the code page of bytes in fonts without a usable
            // \fcharset.
            if (w == "ansicpg" && t.hasParam)
                m_ansicpg = p;
            break;
        case 'b':
            if (w == "b")
                ch.bold = on;
            else if (w == "bullet")
                addText(QString(QChar(0x2022)));
            break;
        case 'c':
            if (w == "cf")
                ch.color = qMax(0, p);
            else if (w == "cell")
                addText(QStringLiteral("\t"));
            break;
        case 'd':
            // Characters without \f resolve their font through m_deff, so the format cache must be
            // rebuilt.
            if (w == "deff" && t.hasParam) {
                m_deff = p;
                m_formatValid = false;
            }
            else if (w == "dn")
                ch.valign = (!t.hasParam || p != 0) ? -1 : 0;
            break;
        case 'e':
            if (w == "emdash")
                addText(QString(QChar(0x2014)));
            else if (w == "endash")
                addText(QString(QChar(0x2013)));
            else if (w == "emspace")
                addText(QString(QChar(0x2003)));
            else if (w == "enspace")
                addText(QString(QChar(0x2002)));
            break;
        case 'f':
            if (w == "f")
                ch.font = p;
            else if (w == "fs")
                ch.halfPoints = t.hasParam ? clampInt(p, 2, kMaxHalfPoints) : 24;
            else if (w == "fi")
                pa.fi = clampInt(p, -kMaxTwips, kMaxTwips);
            break;
        case 'i':
            if (w == "i")
                ch.italic = on;
            break;
        case 'l':
            if (w == "li" || w == "lin")
                pa.li = clampInt(p, -kMaxTwips, kMaxTwips);
            else if (w == "line")
                addText(QString(QChar(0x2028)));
            else if (w == "ls") {
                // A positive list number turns the bullet on; 0 turns it off.
                pa.ls = p;
                pa.bullet = p > 0;
            } else if (w == "ldblquote")
                addText(QString(QChar(0x201C)));
            else if (w == "lquote")
                addText(QString(QChar(0x2018)));
            break;
        case 'n':
            if (w == "nosupersub")
                ch.valign = 0;
            break;
        case 'p':
            if (w == "par")
                endParagraph();
            else if (w == "pard") {
                // \pard clears the bullet too, which is how a list ends.
                pa = ParaState();
            } else if (w == "plain") {
                // \plain also returns the font to -1, the \deff font.
                ch = CharState();
            } else if (w == "page")
                addText(QString(QChar(0x2028)));
            break;
        case 'q':
            if (w == "ql")
                pa.align = 0;
            else if (w == "qr")
                pa.align = 1;
            else if (w == "qc")
                pa.align = 2;
            else if (w == "qj")
                pa.align = 3;
            break;
        case 'r':
            if (w == "ri" || w == "rin")
                pa.ri = clampInt(p, -kMaxTwips, kMaxTwips);
            else if (w == "row")
                endParagraph();
            else if (w == "rdblquote")
                addText(QString(QChar(0x201D)));
            else if (w == "rquote")
                addText(QString(QChar(0x2019)));
            break;
        case 's':
            if (w == "strike" || w == "striked")
                ch.strike = on;
            else if (w == "super")
                ch.valign = 1;
            else if (w == "sub")
                ch.valign = -1;
            else if (w == "sect")
                endParagraph();
            break;
        case 't':
            if (w == "tab")
                addText(QStringLiteral("\t"));
            break;
        case 'u':
            if (w == "u") {
                if (t.hasParam) {
                    int v = p;
                    if (v < 0)
                        v += 65536;
                    // A value of 0 adds nothing, but the fallback skip is still set.
                    if (v > 0 && v < 65536)
                        addText(QString(QChar(char16_t(v))));
                    m_skip = gr.uc;
                }
            } else if (w == "uc") {
                gr.uc = clampInt(p, 0, 16);
            } else if (w == "ul") {
                ch.underline = on;
            } else if (w == "ulnone") {
                ch.underline = false;
            } else if (w.startsWith("ul") && w != "ulc") {
                ch.underline = on;   // \uld, \uldb, \ulw, ... are underlines too
            } else if (w == "up") {
                ch.valign = (!t.hasParam || p != 0) ? 1 : 0;
            }
            break;
        case 'v':
            if (w == "v")
                ch.hidden = on;
            break;
        default:
            break;
        }
    }

    // ---- fonts and colours ----
    void fontWord(const RtfLexer::Token &t)
    {
        // \fN starts a new entry, committing the previous one first in case its ';' was missing.
        if (t.word == "f") {
            commitFont();
            m_fontNumber = t.param;
            m_fontEntry = FontEntry();
        } else if (t.word == "fcharset") {
            m_fontEntry.charset = t.param;
        }
    }
    void fontText(const QString &text)
    {
        for (QChar c : text) {
            // ';' ends an entry, and names are capped at 256 characters.
            if (c == QLatin1Char(';'))
                commitFont();
            else if (m_fontEntry.name.size() < 256)
                m_fontEntry.name.append(c);
        }
    }
    void commitFont()
    {
        m_formatValid = false;   // the tables changed: formats are made anew
        // Nothing is stored before the first \fN. The first definition of a number wins, and an
        // entry without a name is kept only for its charset.
        if (m_fontNumber >= 0) {
            const QString name = m_fontEntry.name.trimmed();
            if (!name.isEmpty() && !m_fonts.contains(m_fontNumber))
                m_fonts.insert(m_fontNumber, FontEntry{name, m_fontEntry.charset});
            else if (!m_fonts.contains(m_fontNumber) && m_fontEntry.charset >= 0)
                m_fonts.insert(m_fontNumber, FontEntry{QString(), m_fontEntry.charset});
        }
        // The name is cleared so that committing the same entry again adds nothing.
        m_fontEntry.name.clear();
    }
    void commitColor()
    {
        m_formatValid = false;
        // An entry without components, such as the usual first one, is stored as an invalid
        // QColor.
        m_colors.append(m_haveRgb ? QColor(m_r, m_gr, m_b) : QColor());
        m_haveRgb = false;
        m_r = m_gr = m_b = 0;
    }

    // The code page in force: the font's charset when it names one, else the
    // document's \ansicpg (Windows-1250 when the document gives none).
    int codepageOfCharset(int charset) const
    {
        // For example, \fcharset204 gives 1251, while \fcharset1 or an unknown value gives 0 and
        // so m_ansicpg.
        const int cp = charset >= 0 ? RtfCharset::codepageOf(charset) : 0;
        return cp > 0 ? cp : m_ansicpg;
    }
    int codepageOf(const CharState &ch) const
    {
        // A font number missing from the table, or a font without \fcharset, falls back to
        // \ansicpg.
        const int f = ch.font >= 0 ? ch.font : m_deff;
        const auto it = m_fonts.constFind(f);
        return codepageOfCharset(it != m_fonts.constEnd() ? it->charset : -1);
    }
    // Of the bytes gathered in the current group (text or a font's name).
    int bytesCodepage()
    {
        const Group &gr = g();
        // In the font table, the charset of the entry being read decides the code page of its
        // name.
        return gr.dest == Dest::FontTable ? codepageOfCharset(m_fontEntry.charset) : codepageOf(gr.ch);
    }

    // The bytes of one character go together: consecutive \'xx escapes (and raw
    // bytes) are gathered and decoded as one run, so that the two bytes of a
    // double-byte code page meet.
    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QByteArray bytes = m_bytes;
        m_bytes.clear();
        Group &gr = g();
        // Decoded name text goes through fontText, so a ';' in it still ends the entry; bytes in
        // any other destination are dropped.
        if (gr.dest == Dest::FontTable)
            fontText(m_decoder.decode(bytesCodepage(), bytes));
        else if (gr.dest == Dest::Normal)
            addText(m_decoder.decode(bytesCodepage(), bytes));
    }

    // A double-byte character whose second byte is a printable ASCII character may
    // be written as "\'83e": that character belongs to the gathered bytes.
    void takeTrailByte(RtfLexer::Token &t)
    {
        if (m_bytes.isEmpty() || m_skip > 0 || t.text.isEmpty() || m_overflow > 0)
            return;
        const char16_t c = t.text.at(0).unicode();
        // Only 0x40 to 0x7E can be a trail byte written as plain text; e.g. under code page 932,
        // "\'83e" gives the bytes 0x83 0x65, decoded together.
        if (c < 0x40 || c > 0x7E)
            return;
        const int cp = bytesCodepage();
        if (!RtfCharset::endsInLeadByte(cp, m_bytes))
            return;
        m_bytes.append(char(c));
        // The character moves from the text token to the bytes, so it is not added twice.
        t.text.remove(0, 1);
    }

    // ---- text ----
    QTextCharFormat formatOf(const CharState &ch)
    {
        // A one-entry cache: the format built last is reused while the CharState matches and no
        // table and no \deff has changed.
        if (m_formatValid && ch == m_formatState)
            return m_format;
        QTextCharFormat f;
        if (ch.bold)
            f.setFontWeight(QFont::Bold);
        if (ch.italic)
            f.setFontItalic(true);
        if (ch.underline)
            f.setFontUnderline(true);
        if (ch.strike)
            f.setFontStrikeOut(true);
        const int fontNo = ch.font >= 0 ? ch.font : m_deff;
        const auto it = m_fonts.constFind(fontNo);
        // The base family and the base size are left unset, so such text follows the document's
        // default font.
        if (it != m_fonts.constEnd() && !it->name.isEmpty() && it->name != m_baseFamily)
            f.setFontFamilies(QStringList{it->name});
        // For example, \fs21 gives 10.5 pt.
        const double pt = ch.halfPoints / 2.0;
        if (pt != m_baseSize)
            f.setFontPointSize(pt);
        // \cfN is entry N of the table; the first entry is usually empty (automatic).
        if (ch.color >= 0 && ch.color < m_colors.size() && m_colors.at(ch.color).isValid())
            f.setForeground(m_colors.at(ch.color));
        if (ch.valign > 0)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (ch.valign < 0)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        m_format = f;
        m_formatState = ch;
        m_formatValid = true;
        return f;
    }

    void startContent()
    {
        // The paragraph ended by \par is opened only now, with empty formats that finishBlock
        // replaces when the paragraph ends.
        if (m_pendingBreak) {
            flushRun();
            m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            m_pendingBreak = false;
        }
    }

    // Characters a document cannot hold as text: control characters (a tab aside),
    // the picture placeholder and the paragraph separator.
    static bool unwanted(QChar c)
    {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != '\t') || u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator;
    }

    void addText(const QString &input)
    {
        const Group &gr = g();
        // Hidden text, and text outside plain destinations, is dropped.
        if (gr.dest != Dest::Normal || gr.ch.hidden || input.isEmpty())
            return;
        QString text = input;
        text.removeIf(unwanted);
        if (text.isEmpty())
            return;
        startContent();
        // Text joins the run while its CharState matches; on a change, the run so far is first
        // inserted in its own format.
        if (!m_run.isEmpty() && !(gr.ch == m_runState))
            flushRun();
        if (m_run.isEmpty())
            m_runState = gr.ch;
        m_run += text;
        // A run is inserted as soon as it exceeds 65536 characters.
        if (m_run.size() > 65536)
            flushRun();
    }

    // All text reaches the document through here, with the cached format of the run's state.
    void flushRun()
    {
        if (m_run.isEmpty())
            return;
        m_cursor.insertText(m_run, formatOf(m_runState));
        m_run.clear();
    }

    void endParagraph()
    {
        flushRun();
        // Two \par in a row: the paragraph left pending by the first is opened here, so it stays
        // as an empty block.
        if (m_pendingBreak)
            m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        finishBlock();
        // The next paragraph is opened by startContent, or here by the next \par.
        m_pendingBreak = true;
    }

    // Gives the cursor's block the paragraph and character state of the current group, and puts
    // the block in a list when it has a bullet.
    void finishBlock()
    {
        const Group &gr = g();
        const ParaState &pa = gr.para;
        QTextBlockFormat bf;   // a fresh format: the block leaves any list it inherited
        if (pa.align == 1)
            bf.setAlignment(Qt::AlignRight);
        else if (pa.align == 2)
            bf.setAlignment(Qt::AlignHCenter);
        else if (pa.align == 3)
            bf.setAlignment(Qt::AlignJustify);
        if (pa.li)
            bf.setLeftMargin(twipsToPx(pa.li));
        if (pa.ri)
            bf.setRightMargin(twipsToPx(pa.ri));
        if (pa.fi)
            bf.setTextIndent(twipsToPx(pa.fi));
        m_cursor.setBlockFormat(bf);
        m_cursor.setBlockCharFormat(formatOf(gr.ch));
        if (pa.bullet) {
            // A new list starts after a \pn group, when there is no list yet, after a block
            // without a bullet, or when the list number changes; otherwise the block joins the
            // last list. E.g. three bulleted paragraphs with \ls1 form one list, and a fourth with
            // \ls2 starts another.
            const bool fresh = m_newList || !m_lastList || !m_prevBullet || pa.ls != m_prevLs;
            if (fresh) {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::ListDisc);
                lf.setIndent(1);
                m_lastList = m_cursor.createList(lf);
            } else {
                m_lastList->add(m_cursor.block());
            }
        }
        m_prevBullet = pa.bullet;
        m_prevLs = pa.ls;
        m_newList = false;
    }

    void finishDocument()
    {
        flushRun();
        if (m_pendingBreak)
            return;   // the last paragraph was ended by \par: no empty one after it
        // Otherwise the last paragraph, which had no \par, still gets its paragraph format.
        finishBlock();
    }

    // ---- pictures ----
    void pictWord(const RtfLexer::Token &t)
    {
        if (!m_pict)
            return;
        Picture &p = *m_pict;
        const QByteArray &w = t.word;
        // The blip word records the picture type; insertPicture shows only pngblip and jpegblip.
        if (w.endsWith("blip") || w == "wmetafile" || w == "macpict" || w == "dibitmap" || w == "wbitmap"
            || w == "pmmetafile")
            p.blip = w;
        else if (w == "picw")
            p.picw = t.param;
        else if (w == "pich")
            p.pich = t.param;
        else if (w == "picwgoal")
            p.goalw = t.param;
        else if (w == "pichgoal")
            p.goalh = t.param;
        else if (w == "picscalex")
            p.scalex = clampInt(t.param, 1, 1000);
        else if (w == "picscaley")
            p.scaley = clampInt(t.param, 1, 1000);
    }

    void pictHex(QStringView text)
    {
        if (!m_pict)
            return;
        Picture &p = *m_pict;
        // Whitespace and other non-hex characters are ignored. Each pair of digits makes one byte,
        // and a lone last digit is never appended.
        for (QChar c : text) {
            const ushort u = c.unicode();
            int v;
            if (u >= '0' && u <= '9')
                v = u - '0';
            else if (u >= 'a' && u <= 'f')
                v = u - 'a' + 10;
            else if (u >= 'A' && u <= 'F')
                v = u - 'A' + 10;
            else
                continue;
            if (p.nibble < 0) {
                p.nibble = v;
            } else {
                p.data.append(char(p.nibble * 16 + v));
                p.nibble = -1;
            }
        }
    }

    // Takes the n raw bytes of a \bin found outside a picture off the input.
    void binary(int n)
    {
        if (m_lex)
            m_lex->takeBinary(n);
    }

    void insertPicture()
    {
        if (!m_pict || m_pict->data.isEmpty())
            return;
        Picture &p = *m_pict;
        if (p.blip != "pngblip" && p.blip != "jpegblip")
            return;   // metafiles and device-dependent bitmaps are not shown
        QImage img;
        if (!img.loadFromData(p.data) || img.isNull())
            return;
        // Goal sizes are clamped to kMaxTwips before conversion, and without a goal the image's
        // pixel size is used; the percentages apply after, e.g. \picscalex50 halves the width.
        double w = p.goalw > 0 ? twipsToPx(qMin(p.goalw, kMaxTwips)) : img.width();
        double h = p.goalh > 0 ? twipsToPx(qMin(p.goalh, kMaxTwips)) : img.height();
        w = w * p.scalex / 100.0;
        h = h * p.scaley / 100.0;
        // Each side is at least 1 pixel.
        if (w < 1)
            w = 1;
        if (h < 1)
            h = 1;
        // The counter is shared by all readers, so each picture gets its own URL.
        static int counter = 0;
        const QUrl url(QStringLiteral("varnel-image://rtf/%1").arg(++counter));
        m_doc->addResource(QTextDocument::ImageResource, url, img);
        m_doc->addResource(QTextDocument::UserResource, url, p.data);   // the original bytes, written back as they are
        // A pending paragraph is opened and the text before the picture is inserted first, so the
        // picture lands after it.
        startContent();
        flushRun();
        QTextImageFormat f;
        f.setName(url.toString());
        f.setWidth(std::round(w));
        f.setHeight(std::round(h));
        m_cursor.insertImage(f);
    }

    QTextDocument *m_doc;
    QTextCursor m_cursor;
    RtfLexer *m_lex = nullptr;
    QString m_baseFamily;
    double m_baseSize = 12;
    QVector<Group> m_groups;
    // The number of '{' beyond kMaxDepth that are still open.
    int m_overflow = 0;
    int m_skip = 0;
    // The code page used when the document gives no \ansicpg.
    int m_ansicpg = 1250;
    int m_deff = 0;

    QHash<int, FontEntry> m_fonts;
    FontEntry m_fontEntry;
    int m_fontNumber = -1;
    QVector<QColor> m_colors;
    bool m_haveRgb = false;
    int m_r = 0, m_gr = 0, m_b = 0;
    std::unique_ptr<Picture> m_pict;
    // The stack size of the group that owns the open picture, or -1 when there is none.
    qsizetype m_pictDepth = -1;
    // The kind from the last \pn group: 0 bullet, 1 body level, 2 continuation, -1 before any.
    int m_pnKind = -1;

    // \'xx and raw bytes waiting to be decoded together.
    QByteArray m_bytes;
    RtfCharset::Decoder m_decoder;
    QString m_run;
    CharState m_runState;
    QTextCharFormat m_format;
    CharState m_formatState;
    bool m_formatValid = false;

    // True after \par until content or another \par opens the next paragraph.
    bool m_pendingBreak = false;
    bool m_cut = false;
    int m_overflowSkip = 0;        // overflow level of a skipped destination, 0 none
    bool m_overflowStar = false;
    // The list that further bulleted paragraphs join; the document owns it.
    QTextList *m_lastList = nullptr;
    bool m_prevBullet = false;
    int m_prevLs = 0;
    // Set when a \pn group closes, so the next finished block starts a new list.
    bool m_newList = false;
};

} // namespace

namespace {
// Builds the note with kMaxDepth in place of %1.
QString cutNote()
{
    return QStringLiteral("RTF vnořené hlouběji než %1 skupin: text načten, jejich formátování vynecháno.")
        .arg(kMaxDepth);
}
} // namespace

// The note is cleared first. Only the first 64 bytes are checked, and the document is cleared only
// once they look like RTF; true means the document was replaced, not that the whole input was
// valid.
bool RtfIO::read(const QByteArray &rtf, QTextDocument *doc, const QFont &baseFont, QString *note)
{
    if (note)
        note->clear();
    if (!doc || !looksLikeRtf(rtf.left(64)))
        return false;
    doc->clear();
    Reader reader(doc, baseFont);
    reader.run(rtf);
    if (note && reader.cut())
        *note = cutNote();
    return true;
}

bool RtfIO::readText(const QString &rtf, QTextDocument *doc, const QFont &baseFont)
{
    // The first 64 characters are converted to Latin-1 for the same check; this form gives no note
    // about groups cut at the depth limit.
    if (!doc || !looksLikeRtf(rtf.left(64).toLatin1()))
        return false;
    doc->clear();
    Reader(doc, baseFont).run(rtf);
    return true;
}
