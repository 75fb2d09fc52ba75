#include "richtextbox.h"

#include "appinfo.h"
#include "codepage.h"
#include "filekind.h"
#include "rtfio.h"
#include "textfile.h"
#include "twips.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// Qt's paragraph separator is the one character a block break takes in raw and selected text; the
// CR LF form of the text counts two characters for it.
constexpr char16_t kParagraphSeparator = 0x2029;
// Qt's break inside a paragraph, as left by Shift+Enter or pasted rich text; this box turns each
// one into a paragraph break so that every line break of the text is one CR LF.
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kFrameBegin = 0xFDD0;   // QTextBeginningOfFrame
constexpr char16_t kFrameEnd = 0xFDD1;     // QTextEndOfFrame

// True for the characters that end a block in raw text: the paragraph separator and the markers Qt
// puts around frames. Each of them becomes one CR LF.
inline bool isBlockSeparator(QChar c)
{
    const char16_t u = c.unicode();
    return u == kParagraphSeparator || u == kFrameBegin || u == kFrameEnd;
}

// Qt's raw text (block separators as single characters) -> text with CR LF.
QString rawToCrLf(const QString &raw)
{
    // Counts the separators first so that the output is allocated once, one character larger per
    // separator. Example: «a», separator, «b» is 3 characters and gives «a», CR, LF, «b», 4
    // characters.
    qsizetype seps = 0;
    for (QChar c : raw)
        if (isBlockSeparator(c))
            ++seps;
    // Text with no separator needs no change and is returned as it is.
    if (seps == 0)
        return raw;
    QString out(raw.size() + seps, Qt::Uninitialized);
    QChar *o = out.data();
    for (QChar c : raw) {
        if (isBlockSeparator(c)) {
            *o++ = QLatin1Char('\r');
            *o++ = QLatin1Char('\n');
        } else {
            *o++ = c;
        }
    }
    return out;
}

// Line ends CR LF, LF or lone CR -> "\n" (what QTextCursor turns into paragraph breaks).
QString toQtText(const QString &text)
{
    // Text without a CR is already in Qt form. Otherwise the output can only shrink, because CR LF
    // becomes one character, and the part before the first CR is copied unchanged.
    const qsizetype first = text.indexOf(QLatin1Char('\r'));
    if (first < 0)
        return text;
    // One pass into a buffer of the full size, cut to what was written.
    QString out(text.size(), Qt::Uninitialized);
    const qsizetype n = text.size();
    const QChar *s = text.constData();
    QChar *d = out.data();
    std::copy(s, s + first, d);
    qsizetype o = first;
    for (qsizetype i = first; i < n; ++i) {
        if (s[i] == QLatin1Char('\r')) {
            d[o++] = QLatin1Char('\n');
            // A CR followed by an LF is one line end, so the LF is skipped. Example: «a», CR, LF,
            // «b», CR, «c» (6 characters) gives «a», LF, «b», LF, «c» (5), and truncate drops the
            // unused slot.
            if (i + 1 < n && s[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            d[o++] = s[i];
        }
    }
    out.truncate(o);
    return out;
}

// Checksum of one paragraph's text, stored in the block's user state (never -1).
inline int blockHash(const QTextBlock &b) { return int(qHash(b.text()) & 0x7fffffff); }

// Letters, digits and the underscore are the word characters for Find's whole-word test at the
// pattern's ends.
inline bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Pasted rich content keeps no line separators (U+2028): they become paragraph
// breaks, so that every line break of the text is one CR LF.
void lineSeparatorsToParagraphs(QTextDocument *doc, int from, int to)
{
    // Starts at the paragraph holding from. Only a separator that stands before to is replaced.
    QTextBlock b = doc->findBlock(from);
    while (b.isValid() && b.position() <= to) {
        const QString t = b.text();
        const int at = int(t.indexOf(QChar(kLineSeparator)));
        // Removing the separator and inserting a block keeps the length the same, so to still
        // marks the same end. The new paragraph is searched again because it may hold further
        // separators.
        if (at >= 0 && b.position() + at < to) {
            QTextCursor c(doc);
            c.setPosition(b.position() + at);
            c.setPosition(b.position() + at + 1, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            c.insertBlock();
            b = c.block();   // continue in the new paragraph
            continue;
        }
        b = b.next();
    }
}

// Numbers the pasted pictures across all boxes, so that each picture gets a resource name of its
// own.
int g_imageCounter = 0;

// Lines longer than this wrap anywhere (LoadFile).
constexpr qsizetype LongLine = 10000;


// Qt frees a paragraph's shaped glyphs after each layout and shapes the whole
// paragraph again for every caret position, caret blink and paint.  A paragraph of
// a megabyte (a minified script) then costs most of a second per key and keeps a core
// busy while the caret blinks; such paragraphs keep their glyphs.
void keepLongLayout(const QTextBlock &b)
{
    // Caching is switched on here but never off. A paragraph that later shrinks below the limit
    // keeps it.
    if (b.length() > RichTextBox::LongParagraph && !b.layout()->cacheEnabled())
        b.layout()->setCacheEnabled(true);
}

// The rich editor. It also accepts pictures from the clipboard or a drop, and after any other
// paste it turns the pasted line separators into paragraph breaks.
class RtbTextEdit : public QTextEdit
{
public:
    using QTextEdit::QTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override
    {
        // Images are accepted even where the base class would refuse them, so that pasting or
        // dropping a picture reaches insertFromMimeData.
        return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
    }

    void insertFromMimeData(const QMimeData *source) override
    {
        QTextCursor c = textCursor();
        c.beginEditBlock();
        const int start = c.selectionStart();
        // before is the character count once the selection has been replaced, so the count after
        // the paste minus before is the length pasted. Example: 100 characters with 10 selected
        // give 90; 115 after the paste means 25 were added.
        const int before = document()->characterCount() - (c.selectionEnd() - c.selectionStart());
        if (source->hasImage()) {
            const QImage img = qvariant_cast<QImage>(source->imageData());
            if (!img.isNull()) {
                // A fresh name for each picture keeps one pasted image from replacing the resource
                // of another.
                const QUrl name(QStringLiteral("varnel-image://pasted/%1").arg(++g_imageCounter));
                document()->addResource(QTextDocument::ImageResource, name, img);
                QTextImageFormat f;
                f.setName(name.toString());
                // The picture is shown at its own pixel size.
                f.setWidth(img.width());
                f.setHeight(img.height());
                c.insertImage(f);
                // The editor's caret moves to the cursor that inserted the picture.
                setTextCursor(c);
            }
        } else {
            QTextEdit::insertFromMimeData(source);
            const int added = document()->characterCount() - before;
            // Only the pasted range is searched for line separators.
            lineSeparatorsToParagraphs(document(), start, start + added);
        }
        // The paste and the conversions after it form one edit block.
        c.endEditBlock();
        ensureCursorVisible();
    }
};

} // namespace

// ---------------------------------------------------------------------------

RichTextBox::RichTextBox(Kind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    // The layout holds only the editor, edge to edge. setUpEditor adds each editor to it,
    // including the one turnRich creates later.
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    if (kind == Kind::Rich)
        m_edit = new RtbTextEdit(this);
    else
        m_edit = new QPlainTextEdit(this);
    // Must follow the creation of m_edit and of the layout, because it adds the editor to that
    // layout.
    setUpEditor();

    QTextDocument *doc = document();
    // The box keeps undo off on its document. It is switched off again after every wholesale load
    // in this file.
    doc->setUndoRedoEnabled(false);
    // contentsChange gives the changed range and is used to tell text edits from format changes;
    // contentsChanged comes once the document has settled and is what emits Change.
    connect(doc, &QTextDocument::contentsChange, this, &RichTextBox::onContentsChange);
    connect(doc, &QTextDocument::contentsChanged, this, &RichTextBox::onContentsChanged);
    // Stores the checksums of the paragraphs present now, so that the first edit is compared
    // against them.
    rehashAll();
    const QTextCursor c = textCursor();
    // The starting selection counts as known, so SelChange first fires when the selection really
    // moves.
    m_selAnchor = c.anchor();
    m_selPos = c.position();
}

// What every editing control gets: no undo stack of its own, the selection
// reports, no context menu of its own, the key and mouse filter.
void RichTextBox::setUpEditor()
{
    if (m_kind == Kind::Rich) {
        auto *e = static_cast<QTextEdit *>(m_edit);
        e->setAcceptRichText(true);
        // Rich text from the clipboard is accepted, and automatic formatting, such as bullet lists
        // from typed asterisks, is off.
        e->setAutoFormatting(QTextEdit::AutoNone);
        e->setUndoRedoEnabled(false);
        connect(e, &QTextEdit::cursorPositionChanged, this, &RichTextBox::checkSelChange);
        connect(e, &QTextEdit::selectionChanged, this, &RichTextBox::checkSelChange);
    } else {
        auto *e = static_cast<QPlainTextEdit *>(m_edit);
        e->setUndoRedoEnabled(false);
        connect(e, &QPlainTextEdit::cursorPositionChanged, this, &RichTextBox::checkSelChange);
        connect(e, &QPlainTextEdit::selectionChanged, this, &RichTextBox::checkSelChange);
    }
    layout()->addWidget(m_edit);
    // Focus given to the box passes on to the editor.
    setFocusProxy(m_edit);
    m_edit->setObjectName(QStringLiteral("editor"));

    // The windows show their own menus (MouseDown with the right button).
    m_edit->setContextMenuPolicy(Qt::PreventContextMenu);
    m_edit->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    // Keys reach the editor widget and mouse presses reach its viewport, so both are filtered.
    m_edit->installEventFilter(this);
    m_edit->viewport()->installEventFilter(this);
}

void RichTextBox::turnRich()
{
    // When canTurnRich refuses, the plain editor stays as it is.
    if (!canTurnRich())
        return;
    // The text stays: what the document reports while its layout changes is no change.
    FormatOnlyScope scope(this);
    auto *plain = static_cast<QPlainTextEdit *>(m_edit);
    QTextDocument *doc = plain->document();
    // Everything the plain editor shows is read before it lets go of the document.
    const QTextCursor old = plain->textCursor();
    const int anchor = old.anchor(), position = old.position();
    const QTextOption::WrapMode wrap = plain->wordWrapMode();
    // top is the first character shown. topOffset is how far its paragraph's top lies from the
    // viewport's top, negative when the paragraph starts above it; together they put the view back
    // in the rich editor.
    const int top = plain->cursorForPosition(QPoint(0, 0)).position();
    const int topOffset = plain->cursorRect(QTextCursor(doc->findBlock(top))).top();
    const bool focused = plain->hasFocus();
    const bool overwrite = plain->overwriteMode();
    const QFont font = plain->font();
    const QPalette palette = plain->palette();
    const bool visible = plain->isVisible();

    // The plain editor lets go of the document (it gets an empty one of its own)
    // and goes once the events it may be inside of are over.
    doc->setParent(this);
    plain->removeEventFilter(this);
    plain->viewport()->removeEventFilter(this);
    // Every connection from the old editor to the box is cut, so its cursor signals no longer
    // reach checkSelChange.
    disconnect(plain, nullptr, this, nullptr);
    setFocusProxy(nullptr);
    plain->setDocument(nullptr);
    plain->hide();
    plain->deleteLater();
    // The plain layout goes (the document deletes it); the rich editor makes the
    // document's own layout.
    doc->setDocumentLayout(nullptr);

    auto *rich = new RtbTextEdit(this);
    m_kind = Kind::Rich;
    m_edit = rich;
    rich->setFont(font);
    rich->setDocument(doc);
    // From here the rich editor owns the document.
    doc->setParent(rich);
    doc->setUndoRedoEnabled(false);
    rich->setPalette(palette);
    rich->setOverwriteMode(overwrite);
    rich->setWordWrapMode(wrap);
    // The new editor gets the same connections, filters and focus proxy the plain one had.
    setUpEditor();
    // Blocks keep their text; the layout of long ones keeps its glyphs again.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        keepLongLayout(b);

    QTextCursor c(doc);
    // The old selection is clamped to the document's last valid position, characterCount - 1.
    c.setPosition(std::clamp(anchor, 0, doc->characterCount() - 1));
    c.setPosition(std::clamp(position, 0, doc->characterCount() - 1), QTextCursor::KeepAnchor);
    rich->setTextCursor(c);
    if (visible)
        rich->show();
    // The paragraph that stood at the top stays there.
    const QRectF r = doc->documentLayout()->blockBoundingRect(doc->findBlock(top));
    // Example: the paragraph lies at 500 pixels in the new layout and began 12 pixels above the
    // old viewport (topOffset -12), so the scroll value becomes 512.
    rich->verticalScrollBar()->setValue(int(r.top()) - topOffset);
    if (focused)
        rich->setFocus();
    m_selAnchor = c.anchor();
    m_selPos = c.position();
    // Emitted after the switch, when richEdit gives the new editor and plainEdit gives null.
    emit controlChanged();
}

RichTextBox::~RichTextBox()
{
    // The flash time is an application-wide setting, so a box that held the caret steady puts the
    // saved time back before it goes.
    if (s_steadyCaret == this) {
        QGuiApplication::styleHints()->setCursorFlashTime(s_savedFlashTime);
        s_steadyCaret = nullptr;
    }
}

// Each blink of the caret makes Qt find the caret's place in its paragraph again,
// which in a paragraph of a megabyte keeps a core busy while nobody types.  There
// the caret stays lit; it blinks again once it leaves such a paragraph or the editor.
const RichTextBox *RichTextBox::s_steadyCaret = nullptr;
// The flash time in force before a box stopped the blinking. Only the box in s_steadyCaret
// restores it.
int RichTextBox::s_savedFlashTime = 0;

void RichTextBox::updateCaretBlink()
{
    // The caret is steady while the editor has focus and the caret's paragraph is longer than
    // LongParagraph.
    const bool steady = m_edit->hasFocus() && textCursor().block().length() > LongParagraph;
    QStyleHints *hints = QGuiApplication::styleHints();
    // Only one box at a time holds the steady caret: another box leaves the blinking as it is
    // until the first gives it back. The time is saved only when blinking stops, so 0 is never
    // saved over it.
    if (steady && !s_steadyCaret) {
        s_savedFlashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
        s_steadyCaret = this;
    } else if (!steady && s_steadyCaret == this) {
        hints->setCursorFlashTime(s_savedFlashTime);
        s_steadyCaret = nullptr;
    }
}

QTextDocument *RichTextBox::document() const
{
    // m_kind tells which editor class m_edit is, and every cast in the box depends on the two
    // matching. turnRich sets them together.
    if (m_kind == Kind::Rich)
        return static_cast<QTextEdit *>(m_edit)->document();
    return static_cast<QPlainTextEdit *>(m_edit)->document();
}

QTextCursor RichTextBox::textCursor() const
{
    if (m_kind == Kind::Rich)
        return static_cast<QTextEdit *>(m_edit)->textCursor();
    return static_cast<QPlainTextEdit *>(m_edit)->textCursor();
}

void RichTextBox::setTextCursor(const QTextCursor &c)
{
    if (m_kind == Kind::Rich)
        static_cast<QTextEdit *>(m_edit)->setTextCursor(c);
    else
        static_cast<QPlainTextEdit *>(m_edit)->setTextCursor(c);
}

QTextEdit *RichTextBox::richEdit() const
{
    // Null while the box holds a plain editor.
    return m_kind == Kind::Rich ? static_cast<QTextEdit *>(m_edit) : nullptr;
}

QPlainTextEdit *RichTextBox::plainEdit() const
{
    // Null while the box holds a rich editor.
    return m_kind == Kind::Plain ? static_cast<QPlainTextEdit *>(m_edit) : nullptr;
}

// ---- change tracking -------------------------------------------------------

void RichTextBox::rehashAll(const QString *qtText)
{
    QTextDocument *doc = document();
    // From the text just set when its lines are the blocks (no copy of each
    // block's text); from the blocks otherwise.
    bool fromText = qtText && doc->blockCount() == qtText->count(QLatin1Char('\n')) + 1;
    // The text's lines are the blocks only when there is one block per newline plus one and each
    // line is as long as its block's text (length() minus the separator). Hashing a view of the
    // line avoids copying each block's text.
    if (fromText) {
        const QStringView all(*qtText);
        qsizetype start = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            qsizetype end = all.indexOf(QLatin1Char('\n'), start);
            if (end < 0)
                end = all.size();
            const QStringView line = all.mid(start, end - start);
            if (line.size() != b.length() - 1) {
                // On the first mismatch the text is dropped, and every block is hashed from its
                // own text below, overwriting what was stored so far.
                fromText = false;
                break;
            }
            b.setUserState(int(qHash(line) & 0x7fffffff));
            keepLongLayout(b);
            start = end + 1;
        }
    }
    if (!fromText)
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            b.setUserState(blockHash(b));
            keepLongLayout(b);
        }
    // These two counts are the baseline onContentsChange compares against to see a change of
    // length.
    m_blockCount = doc->blockCount();
    m_lastCharCount = doc->characterCount();
}

// Qt reports a change of formatting as removed == added.  A change of the text
// that keeps the length looks the same, so the paragraphs in the range are
// compared with their stored checksums.
void RichTextBox::onContentsChange(int from, int removed, int added)
{
    // Inside a FormatOnlyScope nothing counts as a change, and the stored checksums are left as
    // they are.
    if (m_formatOnly > 0)
        return;
    if (m_wholeText) {
        // The whole text is being replaced: a change; its checksums follow at once.
        m_pendingChange = true;
        ++m_changeSerial;
        return;
    }
    QTextDocument *doc = document();
    const int blocks = doc->blockCount();
    const int chars = doc->characterCount();
    // A difference in the reported lengths, the block count or the character count is already a
    // text change. Only an equal-length report with unchanged counts needs the checksums.
    bool text = removed != added || blocks != m_blockCount || chars != m_lastCharCount;
    QTextBlock b = doc->findBlock(std::max(0, from));
    // The scan ends at the block holding the end of the added text, clamped to the last valid
    // position, chars - 1.
    QTextBlock last = doc->findBlock(std::min(from + added, chars - 1));
    if (!last.isValid())
        last = doc->lastBlock();
    for (; b.isValid(); b = b.next()) {
        // Every block in the range is hashed again even after a change is found, so the stored
        // checksums stay current. Example: bolding «abc» reports 3 removed and 3 added with the
        // same counts and checksum, so no Change follows. Overtyping one letter reports 1 and 1,
        // but the checksum differs.
        const int h = blockHash(b);
        if (!text && b.userState() != h)
            text = true;
        b.setUserState(h);
        keepLongLayout(b);
        if (b == last)
            break;
    }
    m_blockCount = blocks;
    m_lastCharCount = chars;
    if (text) {
        m_pendingChange = true;
        ++m_changeSerial;
    }
}

void RichTextBox::onContentsChanged()
{
    // Inside a batch the change stays pending for endBatch.
    if (m_batch > 0 || !m_pendingChange)
        return;
    m_pendingChange = false;
    emit Change();
    // The selection is checked afterwards, since the change serial has moved.
    checkSelChange();
}

void RichTextBox::beginBatch() { ++m_batch; }

void RichTextBox::endBatch(bool force)
{
    // Batches nest, and only the outermost endBatch reports.
    if (--m_batch > 0)
        return;
    // force reports a change even when none was seen, as after setText. A reported change also
    // moves the serial, so the following checkSelChange emits SelChange even when the caret stayed
    // where it was.
    const bool fire = m_pendingChange || force;
    m_pendingChange = false;
    if (fire) {
        ++m_changeSerial;
        emit Change();
    }
    checkSelChange();
}

void RichTextBox::checkSelChange()
{
    // Inside a batch the selection is not reported; endBatch checks it once at the end.
    if (m_batch > 0)
        return;
    const QTextCursor c = textCursor();
    // With the same anchor, position and change serial there is nothing to report.
    if (c.anchor() == m_selAnchor && c.position() == m_selPos && m_selSerial == m_changeSerial)
        return;
    m_selAnchor = c.anchor();
    m_selPos = c.position();
    m_selSerial = m_changeSerial;
    // The caret may have entered or left a long paragraph, so the blinking is decided again.
    updateCaretBlink();
    emit SelChange();
}

// ---- positions ---------------------------------------------------------------

int RichTextBox::toQtPos(int pos) const
{
    QTextDocument *doc = document();
    // A CR LF position of 0 or less is the document's start.
    if (pos <= 0)
        return 0;
    // Largest block k whose CR LF start (Qt position + k) is <= pos.  A
    // continuation paragraph's break is no character: it takes one off.
    auto startOf = [&](int k) { return doc->findBlockByNumber(k).position() + k - 2 * piecesUpTo(k); };
    // The binary search over block numbers works because startOf grows with k. Example with «ab»,
    // break, «cd»: block 1 starts at Qt 3, which is 4 in CR LF. CR LF 5 gives block 1, offset 1,
    // Qt 4. CR LF 3, between the CR and the LF, stays in block 0 with offset 3, which is clamped
    // to the block's end, Qt 2.
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        // The midpoint rounds up, so that lo = mid always moves on.
        const int mid = lo + (hi - lo + 1) / 2;
        if (startOf(mid) <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    const int offset = pos - startOf(lo);
    return b.position() + std::min(offset, b.length() - 1);
}

int RichTextBox::fromQtPos(int qtPos) const
{
    QTextDocument *doc = document();
    // Positions outside the document are clamped into it first.
    qtPos = std::clamp(qtPos, 0, doc->characterCount() - 1);
    const int k = doc->findBlock(qtPos).blockNumber();
    // Each block before k adds one character, because CR LF is two and Qt's break is one. Each
    // continuation break up to k counts none, which takes off two: its Qt character and the one
    // added.
    return qtPos + k - 2 * piecesUpTo(k);
}

// ---- content -----------------------------------------------------------------

QString RichTextBox::Text() const
{
    // With pieces the blocks are joined by hand: a continuation paragraph follows the paragraph
    // before it with no line end.
    if (showsPieces()) {
        QString out;
        out.reserve(TextLen());
        int next = 0;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            if (b.blockNumber() > 0) {
                // m_pieceBlocks is sorted, so one index walks it in step with the blocks.
                if (next < m_pieceBlocks.size() && m_pieceBlocks.at(next) == b.blockNumber())
                    ++next;
                else
                    out += QStringLiteral("\r\n");
            }
            out += b.text();
        }
        return out;
    }
    // Without pieces the raw text keeps one character per break, and each of those becomes CR LF.
    return rawToCrLf(document()->toRawText());
}

int RichTextBox::TextLen() const
{
    const QTextDocument *doc = document();
    // characterCount includes the document's final separator, hence the minus one. Each break adds
    // one for CR LF (blockCount - 1), and each continuation break counts nothing instead of two.
    // Example: «ab», break, «cd» gives 6 - 1 + 2 - 1 = 6, the length of «ab», CR, LF, «cd».
    return doc->characterCount() - 1 + doc->blockCount() - 1 - 2 * int(m_pieceBlocks.size());
}

int RichTextBox::piecesUpTo(int block) const
{
    // Counts the continuation paragraphs numbered up to and including block. upper_bound needs
    // m_pieceBlocks to stay sorted.
    return int(std::upper_bound(m_pieceBlocks.begin(), m_pieceBlocks.end(), block) - m_pieceBlocks.begin());
}

void RichTextBox::dropPieces()
{
    // Also makes the editor writable again, since the pieces are what made it read-only.
    if (m_pieceBlocks.isEmpty())
        return;
    m_pieceBlocks.clear();
    if (QPlainTextEdit *p = plainEdit())
        p->setReadOnly(false);
    else if (QTextEdit *r = richEdit())
        r->setReadOnly(false);
}

void RichTextBox::setPlainContent(const QString &qtText)
{
    // Plain text starts from the default format (the editors would otherwise keep
    // the format at the caret for the whole new text).
    if (m_kind == Kind::Rich) {
        auto *e = static_cast<QTextEdit *>(m_edit);
        e->setCurrentCharFormat(QTextCharFormat());
        e->setPlainText(qtText);
    } else {
        auto *e = static_cast<QPlainTextEdit *>(m_edit);
        e->setCurrentCharFormat(QTextCharFormat());
        e->setPlainText(qtText);
    }
    document()->setUndoRedoEnabled(false);
}

void RichTextBox::setText(const QString &text)
{
    // The pieces are dropped first, because the new text is shown whole and m_pieceBlocks would no
    // longer match its blocks.
    dropPieces();
    beginBatch();
    const QString qt = toQtText(text);
    // m_wholeText makes onContentsChange count the load as one change without hashing block by
    // block. rehashAll then hashes from the text just set.
    m_wholeText = true;
    setPlainContent(qt);
    m_wholeText = false;
    rehashAll(&qt);
    // force reports the new text as a change, even when it equals the old one.
    endBatch(true);
}

// ---- selection -----------------------------------------------------------------

int RichTextBox::SelStart() const { return fromQtPos(textCursor().selectionStart()); }

int RichTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return 0;
    // Both ends are mapped separately, so a selected break counts two.
    return fromQtPos(c.selectionEnd()) - fromQtPos(c.selectionStart());
}

void RichTextBox::setSelStart(int pos)
{
    QTextCursor c = textCursor();
    // Setting the start collapses the selection to a caret there. Positions beyond TextLen are
    // clamped.
    c.setPosition(toQtPos(std::clamp(pos, 0, TextLen())));
    setTextCursor(c);
}

void RichTextBox::setSelLength(int len)
{
    const int start = SelStart();
    // The selection keeps its start and grows forward. A negative length gives an empty selection,
    // and the end stops at TextLen.
    const int end = std::clamp(start + std::max(0, len), start, TextLen());
    QTextCursor c = textCursor();
    c.setPosition(toQtPos(start));
    c.setPosition(toQtPos(end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void RichTextBox::select(int start, int length)
{
    // The start comes first, because setSelLength measures from the start just set.
    setSelStart(start);
    setSelLength(length);
}

QString RichTextBox::SelText() const
{
    if (showsPieces()) {
        const QTextCursor c = textCursor();
        const int s = fromQtPos(c.selectionStart());
        // With pieces the selection is cut from Text(), so continuation breaks add no line ends to
        // it.
        return Text().mid(s, fromQtPos(c.selectionEnd()) - s);
    }
    // selectedText gives Qt's paragraph separator for each break, and each becomes CR LF.
    return rawToCrLf(textCursor().selectedText());
}

void RichTextBox::setSelText(const QString &text)
{
    if (showsPieces())
        return;   // read-only
    QTextCursor c = textCursor();
    // With nothing selected and nothing to insert there is no edit and no Change.
    if (!c.hasSelection() && text.isEmpty())
        return;
    beginBatch();
    // The insert replaces the selection, and CR LF, LF or CR in text become paragraph breaks.
    c.insertText(toQtText(text));
    setTextCursor(c);
    endBatch(true);
}

// Converts text to the form both replaceRanges calls insert as it stands.
QString RichTextBox::toQtForm(const QString &text) { return toQtText(text); }

void RichTextBox::replaceRanges(const QList<std::pair<int, int>> &ranges, const QString &qtText)
{
    if (ranges.isEmpty() || showsPieces())
        return;
    beginBatch();
    QTextCursor c(document());
    // One edit block holds all replacements, and the batch makes them one Change.
    c.beginEditBlock();
    // Ranges are Qt positions and are used as given. Each replacement shifts the positions after
    // it, so ranges listed from the last to the first keep their meaning.
    for (const auto &[pos, len] : ranges) {
        c.setPosition(pos);
        c.setPosition(pos + len, QTextCursor::KeepAnchor);
        c.insertText(qtText);
    }
    c.endEditBlock();
    // The box's caret ends after the last replacement.
    setTextCursor(c);
    endBatch(true);
}

void RichTextBox::replaceRanges(const QList<std::pair<int, int>> &ranges, const QStringList &qtTexts)
{
    // Each range needs a text of its own; otherwise nothing is done.
    if (ranges.isEmpty() || qtTexts.size() != ranges.size())
        return;
    beginBatch();
    QTextCursor c(document());
    c.beginEditBlock();
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        const auto [pos, len] = ranges.at(i);
        c.setPosition(pos);
        c.setPosition(pos + len, QTextCursor::KeepAnchor);
        // An empty text removes the range.
        if (qtTexts.at(i).isEmpty())
            c.removeSelectedText();
        else
            c.insertText(qtTexts.at(i));
    }
    c.endEditBlock();
    setTextCursor(c);
    endBatch(true);
}

// ---- character format ----------------------------------------------------------

template <typename T, typename Get>
std::optional<T> RichTextBox::uniformChar(Get get) const
{
    const QTextCursor c = textCursor();
    // Without a selection, the format at the caret (that of the character before it) decides.
    if (!c.hasSelection())
        return get(c.charFormat());
    QTextDocument *doc = document();
    const int s = c.selectionStart(), e = c.selectionEnd();
    std::optional<T> result;
    // Only fragments that overlap the selection count. The first value that differs from the
    // others makes the answer empty, which means mixed.
    for (QTextBlock b = doc->findBlock(s); b.isValid() && b.position() < e; b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid())
                continue;
            const int fs = f.position(), fe = fs + f.length();
            if (fe <= s)
                continue;
            if (fs >= e)
                break;
            // The getter maps each format to a value that can be compared, so that, for example,
            // an unset value and the default compare equal.
            const T v = get(f.charFormat());
            if (!result)
                result = v;
            else if (!(*result == v))
                return std::nullopt;
        }
    }
    if (!result) {   // only paragraph breaks selected
        QTextCursor at(doc);
        at.setPosition(s);
        return get(at.charFormat());
    }
    return result;
}

void RichTextBox::mergeSelCharFormat(const QTextCharFormat &fmt)
{
    // The control turns rich first, and the merge runs inside a FormatOnlyScope so that it is not
    // counted as a text change.
    turnRichFor(true);
    FormatOnlyScope scope(this);
    QTextCursor c = textCursor();
    // FormatChanging and FormatChange come only when text is selected; a change at the caret alone
    // alters nothing already shown.
    if (c.hasSelection())
        emit FormatChanging();
    c.mergeCharFormat(fmt);   // without a selection: the format for what is typed next
    setTextCursor(c);
    if (c.hasSelection())
        emit FormatChange();
}

std::optional<int> RichTextBox::SelColor() const
{
    // Text without a foreground brush has the palette's text colour, so unformatted text and text
    // explicitly in that colour compare equal.
    const int def = valueFromColor(m_edit->palette().color(QPalette::Text));
    return uniformChar<int>([def](const QTextCharFormat &f) {
        const QBrush b = f.foreground();
        return b.style() == Qt::NoBrush ? def : valueFromColor(b.color());
    });
}

void RichTextBox::setSelColor(int value)
{
    QTextCharFormat f;
    f.setForeground(QBrush(colorFromValue(value)));
    mergeSelCharFormat(f);
}

std::optional<bool> RichTextBox::SelBold() const
{
    // Any weight above Medium counts as bold, so DemiBold and heavier weights read as true.
    return uniformChar<bool>([](const QTextCharFormat &f) { return f.fontWeight() > QFont::Medium; });
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat f;
    // Switching bold off sets Normal weight.
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelCharFormat(f);
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return uniformChar<bool>([](const QTextCharFormat &f) { return f.fontItalic(); });
}

void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeSelCharFormat(f);
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return uniformChar<bool>([](const QTextCharFormat &f) { return f.fontUnderline(); });
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeSelCharFormat(f);
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return uniformChar<bool>([](const QTextCharFormat &f) { return f.fontStrikeOut(); });
}

void RichTextBox::setSelStrikeThru(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeSelCharFormat(f);
}

std::optional<QString> RichTextBox::SelFontName() const
{
    const QString def = document()->defaultFont().family();
    return uniformChar<QString>([def](const QTextCharFormat &f) {
        // The first family named in the format decides. No family, or an empty one, means the
        // document's default family.
        const QStringList fam = f.property(QTextFormat::FontFamilies).toStringList();
        return fam.isEmpty() || fam.first().isEmpty() ? def : fam.first();
    });
}

void RichTextBox::setSelFontName(const QString &name)
{
    // Blank names are ignored.
    if (name.trimmed().isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{name});
    mergeSelCharFormat(f);
}

std::optional<double> RichTextBox::SelFontSize() const
{
    const double def = document()->defaultFont().pointSizeF();
    return uniformChar<double>([def](const QTextCharFormat &f) {
        // Text without a size of its own has the default font's size.
        return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : def;
    });
}

void RichTextBox::setSelFontSize(double points)
{
    // Zero and negative sizes are refused, and the negated test also refuses NaN.
    if (!(points > 0))
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelCharFormat(f);
}

std::optional<int> RichTextBox::SelCharOffset() const
{
    // Only the direction is stored: superscript reads 55, subscript -55, anything else 0. Example:
    // setSelCharOffset(30) reads back as 55.
    return uniformChar<int>([](const QTextCharFormat &f) {
        switch (f.verticalAlignment()) {
        case QTextCharFormat::AlignSuperScript: return 55;
        case QTextCharFormat::AlignSubScript: return -55;
        default: return 0;
        }
    });
}

void RichTextBox::setSelCharOffset(int offset)
{
    QTextCharFormat f;
    // Only the sign of offset matters; 0 returns the text to the baseline.
    f.setVerticalAlignment(offset > 0   ? QTextCharFormat::AlignSuperScript
                           : offset < 0 ? QTextCharFormat::AlignSubScript
                                        : QTextCharFormat::AlignNormal);
    mergeSelCharFormat(f);
}

// ---- paragraph format ------------------------------------------------------------

template <typename T, typename Get>
std::optional<T> RichTextBox::uniformBlock(Get get) const
{
    const QTextCursor c = textCursor();
    QTextDocument *doc = document();
    // Covers the paragraphs from the one at the selection's start to the one at its end, both
    // included; without a selection, only the caret's paragraph.
    const QTextBlock first = doc->findBlock(c.selectionStart());
    const QTextBlock last = doc->findBlock(c.selectionEnd());
    std::optional<T> result;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        const T v = get(b);
        if (!result)
            result = v;
        else if (!(*result == v))
            return std::nullopt;
        if (b == last)
            break;
    }
    return result;
}

template <typename Mod>
void RichTextBox::modifyBlocks(Mod mod)
{
    // A format-only edit: the control turns rich first, and FormatChanging and FormatChange
    // bracket the edit whether or not any paragraph changed.
    turnRichFor(true);
    FormatOnlyScope scope(this);
    emit FormatChanging();
    const QTextCursor c = textCursor();
    QTextDocument *doc = document();
    const QTextBlock first = doc->findBlock(c.selectionStart());
    const QTextBlock last = doc->findBlock(c.selectionEnd());
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        // mod returns false to leave a paragraph as it is, and only changed formats are written
        // back.
        if (mod(f)) {
            edit.setPosition(b.position());
            edit.setBlockFormat(f);
        }
        if (b == last)
            break;
    }
    edit.endEditBlock();
    emit FormatChange();
}

double RichTextBox::twipsToPx(int twips) const
{
    // 1440 twips make an inch. At 96 dpi, 1440 twips are 96 pixels and 720 twips are 48.
    return double(twips) * screenDpi() / 1440.0;
}

int RichTextBox::pxToTwips(double px) const
{
    // The inverse of twipsToPx, rounded to the nearest twip.
    return int(std::lround(px * 1440.0 / screenDpi()));
}

std::optional<int> RichTextBox::SelAlignment() const
{
    // The plain control has no paragraph formats, so everything reads as left aligned (0).
    if (m_kind != Kind::Rich)
        return 0;
    return uniformBlock<int>([](const QTextBlock &b) {
        // 0 is left, 1 right (trailing too), 2 centred. Justified text reads as 0.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & (Qt::AlignRight | Qt::AlignTrailing))
            return 1;
        if (a & Qt::AlignHCenter)
            return 2;
        return 0;
    });
}

void RichTextBox::setSelAlignment(int a)
{
    // Only a valid value turns the control rich; other values change nothing.
    turnRichFor(a >= 0 && a <= 2);
    if (m_kind != Kind::Rich || a < 0 || a > 2)
        return;
    const Qt::Alignment al = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    modifyBlocks([al](QTextBlockFormat &f) {
        f.setAlignment(al);
        return true;
    });
}

namespace {
bool isBulletBlock(const QTextBlock &b)
{
    // Disc, circle and square lists count as bullets; numbered lists do not.
    const QTextList *l = b.textList();
    if (!l)
        return false;
    const auto st = l->format().style();
    return st == QTextListFormat::ListDisc || st == QTextListFormat::ListCircle || st == QTextListFormat::ListSquare;
}
} // namespace

std::optional<bool> RichTextBox::SelBullet() const
{
    // The plain control has no lists.
    if (m_kind != Kind::Rich)
        return false;
    return uniformBlock<bool>([](const QTextBlock &b) { return isBulletBlock(b); });
}

void RichTextBox::setSelBullet(bool on)
{
    turnRichFor(true);
    if (m_kind != Kind::Rich)
        return;
    FormatOnlyScope scope(this);
    emit FormatChanging();
    QTextCursor c = textCursor();
    QTextDocument *doc = document();
    const QTextBlock first = doc->findBlock(c.selectionStart());
    const QTextBlock last = doc->findBlock(c.selectionEnd());
    c.beginEditBlock();
    if (on) {
        // When the first paragraph is already in a bullet list, the other selected paragraphs join
        // that list rather than a new one.
        QTextList *list = isBulletBlock(first) ? first.textList() : nullptr;
        if (!list) {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            lf.setIndent(1);
            list = c.createList(lf);   // every selected paragraph joins it
        } else {
            for (QTextBlock b = first; b.isValid(); b = b.next()) {
                if (b.textList() != list) {
                    QTextBlockFormat f = b.blockFormat();
                    // A paragraph in another list is first taken out of it (object index -1) and
                    // then added to this one.
                    f.setObjectIndex(-1);
                    QTextCursor bc(b);
                    bc.setBlockFormat(f);
                    list->add(b);
                }
                if (b == last)
                    break;
            }
        }
    } else {
        // Turning bullets off takes every selected paragraph out of its list, numbered lists
        // included.
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            if (b.textList()) {
                QTextBlockFormat f = b.blockFormat();
                f.setObjectIndex(-1);
                QTextCursor bc(b);
                bc.setBlockFormat(f);
            }
            if (b == last)
                break;
        }
    }
    c.endEditBlock();
    emit FormatChange();
}

// First line at SelIndent, the following lines at SelIndent + SelHangingIndent:
// Qt's left margin holds the following lines, the text indent (negated hanging
// indent) moves the first line.
std::optional<int> RichTextBox::SelIndent() const
{
    // The plain control has no indents.
    if (m_kind != Kind::Rich)
        return 0;
    return uniformBlock<int>([this](const QTextBlock &b) {
        const QTextBlockFormat f = b.blockFormat();
        // Example: a left margin of 40 px and a text indent of -20 px put the first line at 20 px
        // and the following lines at 40 px, a hanging indent of 20 px.
        return pxToTwips(f.leftMargin() + f.textIndent());
    });
}

void RichTextBox::setSelIndent(int twips)
{
    turnRichFor(twips >= 0);
    if (m_kind != Kind::Rich || twips < 0)
        return;
    const double first = twipsToPx(twips);
    modifyBlocks([first](QTextBlockFormat &f) {
        // The hanging indent stays, and the whole paragraph moves so that its first line stands at
        // the new place.
        const double hanging = -f.textIndent();
        // A paragraph whose first line stands right of the following ones (negative hanging) would
        // need a negative margin for a small first indent, so it is left as it is. Example:
        // hanging -30 px and first 10 px give a margin of -20.
        if (first + hanging < 0)
            return false;
        f.setLeftMargin(first + hanging);
        f.setTextIndent(-hanging);
        return true;
    });
}

std::optional<int> RichTextBox::SelHangingIndent() const
{
    if (m_kind != Kind::Rich)
        return 0;
    // The hanging indent is the negated text indent.
    return uniformBlock<int>([this](const QTextBlock &b) { return pxToTwips(-b.blockFormat().textIndent()); });
}

void RichTextBox::setSelHangingIndent(int twips)
{
    turnRichFor(true);
    if (m_kind != Kind::Rich)
        return;
    const double hanging = twipsToPx(twips);
    modifyBlocks([hanging](QTextBlockFormat &f) {
        // The first line stays where it is, and the following lines move.
        const double first = f.leftMargin() + f.textIndent();
        if (first + hanging < 0)
            return false;   // the following lines would start left of the margin
        f.setLeftMargin(first + hanging);
        f.setTextIndent(-hanging);
        return true;
    });
}

std::optional<int> RichTextBox::SelRightIndent() const
{
    if (m_kind != Kind::Rich)
        return 0;
    return uniformBlock<int>([this](const QTextBlock &b) { return pxToTwips(b.blockFormat().rightMargin()); });
}

void RichTextBox::setSelRightIndent(int twips)
{
    // A negative right indent is refused and does not turn the control rich.
    turnRichFor(twips >= 0);
    if (m_kind != Kind::Rich || twips < 0)
        return;
    const double px = twipsToPx(twips);
    modifyBlocks([px](QTextBlockFormat &f) {
        f.setRightMargin(px);
        return true;
    });
}

// ---- base font -------------------------------------------------------------------

QFont RichTextBox::Font() const { return document()->defaultFont(); }

void RichTextBox::setFont(const QFont &f)
{
    // The editor widget's font and the document's default font are set together, inside a
    // FormatOnlyScope so that the relayout counts as no change.
    FormatOnlyScope scope(this);
    m_edit->setFont(f);
    document()->setDefaultFont(f);
}

void RichTextBox::setBaseFont(const QString &name, double size)
{
    QFont f(name);
    // A size of 0 or less keeps QFont's default size.
    if (size > 0)
        f.setPointSizeF(size);
    setFont(f);
}

// ---- files -------------------------------------------------------------------------

bool RichTextBox::LoadFile(const QString &path, QString *error)
{
    // Never a named pipe or a device: reading one waits or never ends.
    if (const QString problem = FileKind::problem(path); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The whole file is read at once, and a read error after opening fails the load.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.close();

    // The state kept from the last loaded file is reset before anything new goes into the control.
    m_loadNote.clear();
    m_binary = false;
    m_tail.clear();
    m_ownLineEnds = false;
    // RTF is tried only when the control is rich or may turn rich, and it is recognised from the
    // first 1024 bytes.
    if ((m_kind == Kind::Rich || m_turnsRich) && RtfIO::looksLikeRtf(bytes.left(1024))) {
        // turnRich comes before the read, so a failed RTF read leaves the rich editor in place and
        // the file then loads into it as text.
        turnRich();
        beginBatch();
        bool ok = RtfIO::read(bytes, document(), Font(), &m_loadNote);
        document()->setUndoRedoEnabled(false);
        if (ok) {
            // Line breaks inside paragraphs become paragraph breaks, the checksums are all taken
            // again and the caret goes to the start.
            lineSeparatorsToParagraphs(document(), 0, INT_MAX);
            rehashAll();
            QTextCursor c(document());
            setTextCursor(c);
            // Text saved from an RTF document is Windows-1250 with CR LF by default. No file
            // encoding is recorded, so outgrowsFileEncoding stays false.
            m_encoding = int(TextFile::Encoding::Cp1250);
            m_lineEnds = TextFile::LineEnds::CrLf;
            m_hasFileEncoding = false;
            endBatch(true);
            return true;
        }
        // No change is reported for the failed attempt; the text load below reports its own.
        endBatch(false);
    }
    const TextFile::Decoded d = TextFile::decodeDocument(bytes);
    // A line of tens of thousands of characters (a minified script, binary data)
    // mostly has no place to break between words, and Qt then looks for one over
    // the whole rest of the line for every display line: the layout takes the
    // square of the line's length.  Such files wrap anywhere.
    qsizetype longest = 0, lineStart = 0;
    const QChar *t = d.text.constData();
    // i == n closes the last line. A CR LF gives one line end at the CR and an empty line at the
    // LF.
    for (qsizetype i = 0, n = d.text.size(); i <= n; ++i) {
        if (i == n || t[i] == QLatin1Char('\n') || t[i] == QLatin1Char('\r')) {
            longest = std::max(longest, i - lineStart);
            lineStart = i + 1;
        }
    }
    const QTextOption::WrapMode wrap =
        longest > LongLine ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (QPlainTextEdit *p = plainEdit())
        p->setWordWrapMode(wrap);
    else if (QTextEdit *r = richEdit())
        r->setWordWrapMode(wrap);
    // Text with lines longer than a piece is shown in pieces. Otherwise it is set whole, and the
    // line ends a file mixes are kept per paragraph.
    if (!setTextInPieces(d.text)) {
        setText(d.text);
        keepLineEnds(d.text);
    }
    // The decoded encoding, line ends, binary flag and trailing byte are kept for SaveFile.
    m_encoding = int(d.encoding);
    m_lineEnds = d.lineEnds;
    m_hasFileEncoding = true;
    m_binary = d.binary;
    m_tail = d.tail;
    if (d.binary)
        m_loadNote = QStringLiteral("Soubor obsahuje binární data (nulové bajty).");
    else if (!d.tail.isEmpty())
        m_loadNote = QStringLiteral("Soubor UTF-16 má lichou délku: poslední bajt se uloží beze změny.");
    return true;
}

// Lines longer than the piece length go in as pieces of it, marked continuation
// paragraphs; the document is read-only.  False (nothing done) when no line is
// that long.  Line ends are taken as CR LF / LF (mixed ones are not kept here).
bool RichTextBox::setTextInPieces(const QString &text)
{
    // Pieces are off at a piece length of 0 or less, and text no longer than one piece cannot hold
    // a long line.
    if (m_pieceLength <= 0 || text.size() <= m_pieceLength)
        return false;
    const QString qt = toQtText(text);
    const qsizetype n = qt.size();
    const QChar *s = qt.constData();
    // where pieces start (Qt positions in the text without the breaks added), and
    // the number of the paragraph each one becomes
    QList<qsizetype> cuts;
    QList<int> blocks;
    qsizetype lineStart = 0;
    int line = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || s[i] == QLatin1Char('\n')) {
            // Cuts fall every m_pieceLength characters within the line but never at its end, so a
            // line of exactly that length is not cut.
            for (qsizetype at = lineStart + m_pieceLength; at < i; at += m_pieceLength) {
                cuts.append(at);
                // Each earlier cut adds one paragraph, so a piece's block number is its line
                // number plus the cuts so far. Example: piece length 4 and the one line
                // «abcdefghij» give cuts at 4 and 8 and blocks 1 and 2, shown as «abcd», «efgh»,
                // «ij».
                blocks.append(line + int(cuts.size()));
            }
            lineStart = i + 1;
            ++line;
        }
    }
    // No line was longer than a piece, so the caller sets the text whole.
    if (cuts.isEmpty())
        return false;
    QString shown;
    shown.reserve(n + cuts.size());
    qsizetype from = 0;
    for (qsizetype at : std::as_const(cuts)) {
        shown.append(QStringView(qt).mid(from, at - from));
        shown.append(QLatin1Char('\n'));
        from = at;
    }
    shown.append(QStringView(qt).mid(from));
    // setText drops the old pieces, so m_pieceBlocks is filled only after it.
    setText(shown);
    // The document is read-only: the numbers of its continuation paragraphs stay.
    m_pieceBlocks = blocks;
    if (QPlainTextEdit *p = plainEdit())
        p->setReadOnly(true);
    else if (QTextEdit *r = richEdit())
        r->setReadOnly(true);
    m_loadNote = QStringLiteral("Řádky delší než %1 znaků jsou zobrazeny po částech, jen pro čtení.").arg(m_pieceLength);
    return true;
}

namespace {
// A paragraph whose line end in the file is not the document's style keeps it
// here (1 LF, 2 CR), so that files with lone CRs or mixed line ends (binary data)
// are written back byte for byte.  A paragraph split by Enter passes it on.
constexpr int LineEndProperty = QTextFormat::UserProperty + 1;
} // namespace

void RichTextBox::keepLineEnds(const QString &fileText)
{
    m_ownLineEnds = false;
    const qsizetype n = fileText.size();
    const QChar *s = fileText.constData();
    bool crlf = false, lf = false, cr = false;
    // The scan stops once a lone CR has been seen, or both CR LF and LF; either one means a single
    // style cannot write the file back.
    for (qsizetype i = 0; i < n && !(cr || (crlf && lf)); ++i) {
        if (s[i] == QLatin1Char('\r')) {
            if (i + 1 < n && s[i + 1] == QLatin1Char('\n')) {
                crlf = true;
                ++i;
            } else {
                cr = true;
            }
        } else if (s[i] == QLatin1Char('\n')) {
            lf = true;
        }
    }
    if (!cr && !(crlf && lf))
        return;   // one style (TextFile::lineEndsOf) writes them all back
    m_ownLineEnds = true;
    FormatOnlyScope scope(this);
    QTextCursor c(document());
    QTextBlock b = document()->begin();
    // Walks the file's line ends and the paragraphs together. Each line end belongs to the
    // paragraph it closes, since toQtText made each CR LF, LF or lone CR one break. CR LF gets no
    // property and is written in the document's style.
    for (qsizetype i = 0; i < n && b.isValid(); ++i) {
        int own = 0;
        if (s[i] == QLatin1Char('\r')) {
            if (i + 1 < n && s[i + 1] == QLatin1Char('\n'))
                ++i;
            else
                own = 2;
        } else if (s[i] == QLatin1Char('\n')) {
            own = 1;
        } else {
            continue;
        }
        if (own) {
            QTextBlockFormat f;
            f.setProperty(LineEndProperty, own);
            c.setPosition(b.position());
            // mergeBlockFormat keeps the paragraph's other formats, and the FormatOnlyScope keeps
            // this from counting as a change.
            c.mergeBlockFormat(f);
        }
        b = b.next();
    }
}

QString RichTextBox::textWithFileLineEnds() const
{
    // Without kept line ends, or with pieces, the document's single style is applied to Text().
    if (!m_ownLineEnds || showsPieces())
        return TextFile::withLineEnds(Text(), m_lineEnds);
    // Paragraphs without a line end of their own take LF in an LF document and CR LF for any other
    // style.
    const QString style = m_lineEnds == TextFile::LineEnds::Lf ? QStringLiteral("\n") : QStringLiteral("\r\n");
    QString out;
    out.reserve(TextLen());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        out += b.text();
        // The last paragraph has no line end.
        if (!b.next().isValid())
            break;
        const int own = b.blockFormat().intProperty(LineEndProperty);
        // 1 is LF and 2 a lone CR.
        out += own == 1 ? QStringLiteral("\n") : own == 2 ? QStringLiteral("\r") : style;
    }
    return out;
}

bool RichTextBox::SaveFile(const QString &path, int type, QString *error, QString *note, const SaveOptions &options)
{
    if (note)
        note->clear();
    QByteArray data;
    bool switched = false;
    // An encoding given in the options overrides the one the file was loaded or last saved with.
    const TextFile::Encoding encoding = options.encoding.value_or(TextFile::Encoding(m_encoding));
    if (type == 0 && showsPieces()) {
        if (error)
            *error = QStringLiteral("Dokument s řádky zobrazenými po částech lze uložit jen jako text.");
        return false;
    }
    if (type == 0) {
        turnRich();   // the document is rich text from now on
        data = RtfIO::write(document(), Font());
    } else if (type == 1) {
        // encodeDocument may switch to UTF-8 when the text does not fit the encoding, and it
        // reports this in switched.
        data = TextFile::encodeDocument(textWithFileLineEnds(), encoding, isWebSource(), &switched);
        if (encoding == TextFile::Encoding::Utf16Le || encoding == TextFile::Encoding::Utf16Be)
            data += m_tail;
    } else {
        if (error)
            *error = QStringLiteral("Neznámý typ souboru.");
        return false;
    }
    // Nothing about the file's encoding changes unless the bytes were written.
    if (!TextFile::writeBytes(path, data, error))
        return false;
    if (type == 1) {
        // After a text save, the file's encoding is the one that was written.
        m_encoding = int(switched ? TextFile::Encoding::Utf8 : encoding);
        m_hasFileEncoding = true;
    }
    if (switched && note)
        *note = QStringLiteral("Dokument obsahuje znaky mimo kódování Windows-1250, byl uložen v kódování UTF-8.");
    return true;
}

bool RichTextBox::outgrowsFileEncoding() const
{
    // True when a Windows-1250 document that is not a web source now holds characters that
    // encoding cannot write. After an RTF load it is false until a text save records an encoding.
    return !isWebSource() && m_hasFileEncoding && TextFile::Encoding(m_encoding) == TextFile::Encoding::Cp1250
           && !Cp1250::canEncodeAll(Text());
}

QString RichTextBox::TextRTF() const
{
    // RTF is produced as bytes, and fromLatin1 carries each byte into one character.
    return QString::fromLatin1(RtfIO::write(document(), Font()));
}

void RichTextBox::setTextRTF(const QString &rtf)
{
    // Text that is not RTF at all is taken as plain text.
    if (!RtfIO::looksLikeRtf(rtf.left(64).toLatin1())) {
        setText(rtf);
        return;
    }
    turnRich();
    beginBatch();
    // Follows the RTF branch of LoadFile. On failure no change is reported and the string is set
    // as plain text; on success line separators become paragraphs, checksums are taken and the
    // caret goes to the start.
    const bool ok = RtfIO::readText(rtf, document(), Font());
    document()->setUndoRedoEnabled(false);
    if (!ok) {
        endBatch(false);
        setText(rtf);
        return;
    }
    lineSeparatorsToParagraphs(document(), 0, INT_MAX);
    rehashAll();
    setTextCursor(QTextCursor(document()));
    endBatch(true);
}

// ---- lines -------------------------------------------------------------------------

int RichTextBox::GetLineFromChar(int pos) const
{
    // The line number is the number of the paragraph at the position, less the continuation
    // paragraphs up to it.
    const int k = document()->findBlock(toQtPos(std::clamp(pos, 0, TextLen()))).blockNumber();
    return k - piecesUpTo(k);
}

// Continuation paragraphs are not lines.
int RichTextBox::GetLineCount() const { return document()->blockCount() - int(m_pieceBlocks.size()); }

int RichTextBox::LineIndex(int line) const
{
    if (line < 0)
        return -1;
    if (showsPieces()) {
        // The first paragraph k of the line: k - pieces up to k == line.
        if (line >= GetLineCount())
            return -1;
        // k - piecesUpTo(k) never decreases as k grows, so the binary search finds the first
        // paragraph of the line.
        int lo = 0, hi = document()->blockCount() - 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (mid - piecesUpTo(mid) >= line)
                hi = mid;
            else
                lo = mid + 1;
        }
        return fromQtPos(document()->findBlockByNumber(lo).position());
    }
    const QTextBlock b = document()->findBlockByNumber(line);
    if (!b.isValid())
        return -1;
    return b.position() + line;
}

int RichTextBox::GetCaretColumn() const
{
    const int s = SelStart();
    // Columns count from 1.
    return s - LineIndex(GetLineFromChar(s)) + 1;
}

// ---- search --------------------------------------------------------------------------

int RichTextBox::Find(const QString &text, int start, int end)
{
    if (text.isEmpty())
        return -1;
    const int len = TextLen();
    // With both limits negative, the selection is searched if there is one, and the whole text
    // otherwise.
    if (start < 0 && end < 0) {
        const int sl = SelLength();
        if (sl > 0) {
            start = SelStart();
            end = start + sl;
        } else {
            start = 0;
            end = len;
        }
    } else {
        start = std::max(0, start);
        // A negative end, or one past the text, means the text's end.
        if (end < 0 || end > len)
            end = len;
    }
    if (start >= end)
        return -1;

    // The pattern is split at its line ends. A one-line pattern is searched inside paragraphs, and
    // a longer one across paragraph breaks.
    const QStringList lines = toQtText(text).split(QLatin1Char('\n'));
    // The whole-word test applies only at an end of the pattern that is a word character. Example:
    // «cat» is found neither in «concat» nor in «cats», but «.cat» is found in «x.cat».
    const bool wordStart = isWordChar(lines.first().isEmpty() ? QChar() : lines.first().front());
    const bool wordEnd = isWordChar(lines.last().isEmpty() ? QChar() : lines.last().back());
    QTextDocument *doc = document();
    const int qs = toQtPos(start), qe = toQtPos(end);

    // Selects the hit and returns its CR LF position.
    auto found = [&](int hitStart, int hitEnd) {
        QTextCursor c = textCursor();
        c.setPosition(hitStart);
        c.setPosition(hitEnd, QTextCursor::KeepAnchor);
        setTextCursor(c);
        return fromQtPos(hitStart);
    };

    for (QTextBlock b = doc->findBlock(qs); b.isValid() && b.position() <= qe; b = b.next()) {
        const QString t = b.text();
        const int bp = b.position();
        // Only the first paragraph is searched from the range's start; later paragraphs are
        // searched from their beginning.
        const int from = std::max(0, qs - bp);
        if (lines.size() == 1) {
            const QString &pat = lines.first();
            qsizetype idx = from;
            while ((idx = t.indexOf(pat, idx, Qt::CaseInsensitive)) >= 0) {
                const int hitEnd = bp + int(idx + pat.size());
                // Hits come in order, so the first one past the range's end ends the search.
                if (hitEnd > qe)
                    return -1;
                const bool okStart = !wordStart || idx == 0 || !isWordChar(t.at(idx - 1));
                const bool okEnd = !wordEnd || idx + pat.size() >= t.size() || !isWordChar(t.at(idx + pat.size()));
                if (okStart && okEnd)
                    return found(bp + int(idx), hitEnd);
                // When a hit fails the word test, the search goes on from the next character.
                ++idx;
            }
            continue;
        }
        // A pattern over several lines: the end of this paragraph, whole middle
        // paragraphs, the start of the last one.
        const QString &head = lines.first();
        // The first line of the pattern must end the paragraph, so it can stand in only one place.
        const qsizetype idx = t.size() - head.size();
        if (idx < from || QStringView(t).mid(idx).compare(head, Qt::CaseInsensitive) != 0)
            continue;
        if (wordStart && idx > 0 && isWordChar(t.at(idx - 1)))
            continue;
        QTextBlock n = b.next();
        bool ok = true;
        for (int i = 1; ok && i < lines.size(); ++i, n = n.next()) {
            if (!n.isValid()) {
                ok = false;
                break;
            }
            const QString nt = n.text();
            // Middle lines of the pattern must equal whole paragraphs. The last line must start
            // its paragraph, followed by the word test.
            if (i + 1 < lines.size()) {
                ok = nt.compare(lines.at(i), Qt::CaseInsensitive) == 0;
            } else {
                const QString &tail = lines.at(i);
                ok = nt.size() >= tail.size() && QStringView(nt).left(tail.size()).compare(tail, Qt::CaseInsensitive) == 0
                     && (!wordEnd || nt.size() == tail.size() || !isWordChar(nt.at(tail.size())));
                if (ok) {
                    const int hitEnd = n.position() + int(tail.size());
                    if (hitEnd > qe)
                        return -1;
                    return found(bp + int(idx), hitEnd);
                }
            }
        }
    }
    return -1;
}

// ---- messages ------------------------------------------------------------------------

void RichTextBox::Cut()
{
    // With pieces the document is read-only, so Cut only copies.
    if (showsPieces()) {
        Copy();
        return;
    }
    if (m_kind == Kind::Rich)
        static_cast<QTextEdit *>(m_edit)->cut();
    else
        static_cast<QPlainTextEdit *>(m_edit)->cut();
}

void RichTextBox::Copy()
{
    if (m_kind == Kind::Rich)
        static_cast<QTextEdit *>(m_edit)->copy();
    else
        static_cast<QPlainTextEdit *>(m_edit)->copy();
}

void RichTextBox::Paste()
{
    if (showsPieces())
        return;   // read-only
    // Rich content (formatted text, a picture) needs the rich control.
    if (canTurnRich()) {
        // HTML or a picture on the clipboard turns the control rich before the paste.
        const QMimeData *m = QGuiApplication::clipboard()->mimeData();
        turnRichFor(m && (m->hasHtml() || m->hasImage()));
    }
    if (m_kind == Kind::Rich)
        static_cast<QTextEdit *>(m_edit)->paste();
    else
        static_cast<QPlainTextEdit *>(m_edit)->paste();
}

void RichTextBox::HideSelection(bool hide)
{
    // Nothing is done when the selection is already in the asked state, which also keeps the saved
    // palette from being overwritten by the transparent one.
    if (hide == m_selectionHidden)
        return;
    if (hide) {
        m_savedPalette = m_edit->palette();
        QPalette p = m_savedPalette;
        for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            // In every colour group the highlight is transparent and selected text keeps its
            // normal colour, so the selection stays but cannot be seen.
            p.setBrush(g, QPalette::Highlight, QBrush(Qt::transparent));
            p.setBrush(g, QPalette::HighlightedText, p.brush(g, QPalette::Text));
        }
        m_edit->setPalette(p);
    } else {
        m_edit->setPalette(m_savedPalette);
    }
    m_selectionHidden = hide;
}

void RichTextBox::SetFocus() { m_edit->setFocus(); }

void RichTextBox::setWaitCursor(bool wait)
{
    if (wait) {
        setCursor(Qt::WaitCursor);
        // The viewport has a cursor of its own, so it is set too, and on the way back it gets the
        // I-beam again.
        m_edit->viewport()->setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
        m_edit->viewport()->setCursor(Qt::IBeamCursor);
    }
}

// ---- events ----------------------------------------------------------------------------

namespace {
// Keys the editor keeps for itself even with Ctrl: caret movement and deletion.
bool isEditingKey(int key)
{
    // The bare modifier keys are listed too, so that pressing Ctrl or Alt alone is not taken from
    // the editor.
    switch (key) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Backspace: case Qt::Key_Delete:
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
        return true;
    default:
        return false;
    }
}
} // namespace

bool RichTextBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // Shortcuts with Ctrl/Alt/Meta belong to the window's command table: the
            // editor does not claim them, so the window's action runs (once).  A key
            // that no action takes still reaches the editor as a key press.
            auto *ke = static_cast<QKeyEvent *>(event);
            // Shift alone does not count, since shifted keys are typing.
            const Qt::KeyboardModifiers mods = ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (mods && !isEditingKey(ke->key())) {
                // Ctrl+Alt with printable text is an AltGr character, which stays with the editor.
                const bool altGrText = (mods == (Qt::ControlModifier | Qt::AltModifier)) && !ke->text().isEmpty()
                                       && ke->text().at(0).isPrint();
                if (!altGrText) {
                    // Returning true keeps the editor from seeing the override, so it cannot claim
                    // the key.
                    event->ignore();
                    return true;
                }
            }
            return false;
        }
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(event);
            // The key press sent below comes back through this filter, and it goes straight to the
            // editor without a second KeyDown.
            if (m_reentry)
                return false;
            bool handled = false;
            // A KeyDown listener can consume the key by setting handled.
            emit KeyDown(ke, &handled);
            if (handled) {
                ke->accept();
                return true;
            }
            if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && (ke->modifiers() & Qt::ShiftModifier)) {
                // Shift+Enter would insert a line separator; make it a paragraph break.
                QKeyEvent plain(QEvent::KeyPress, ke->key(), ke->modifiers() & ~Qt::ShiftModifier, QStringLiteral("\r"),
                                ke->isAutoRepeat(), ushort(ke->count()));
                // m_reentry is set only around the synchronous sendEvent.
                m_reentry = true;
                QCoreApplication::sendEvent(m_edit, &plain);
                m_reentry = false;
                return true;
            }
            return false;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Queued, so that the blinking is decided once the focus change has taken effect and
            // hasFocus reports the new state.
            QMetaObject::invokeMethod(this, &RichTextBox::updateCaretBlink, Qt::QueuedConnection);
            return false;
        case QEvent::KeyRelease:
            if (!m_reentry)
                emit KeyUp(static_cast<QKeyEvent *>(event));
            return false;
        case QEvent::ContextMenu:
            // The editor shows no context menu of its own; the windows use MouseDown.
            return true;
        default:
            return false;
        }
    }
    if (watched == m_edit->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            bool handled = false;
            // A MouseDown listener that sets handled keeps the press from the editor.
            emit MouseDown(static_cast<QMouseEvent *>(event), &handled);
            return handled;
        }
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}
