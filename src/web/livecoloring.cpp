#include "livecoloring.h"

#include "platform/appinfo.h"
#include "platform/richtextbox.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <climits>

namespace Coloring {

namespace {

// A line's end state, kept with the line.  The generation tells which colouring
// (and which colours) it belongs to: a line of another generation, or one whose
// text changed (generation 0), is not coloured.
struct BlockInfo : QTextBlockUserData {
    quint64 generation = 0;
    bool hasEnd = false;
    LineState end;
};

quint64 s_nextGeneration = 1;

BlockInfo *infoOf(const QTextBlock &b) { return dynamic_cast<BlockInfo *>(b.userData()); }

// Lines past the screen coloured at once while end states keep changing; the
// rest is left to the idle slices.
constexpr qint64 kOnwardChars = 64 * 1024;
// One idle slice, in milliseconds.
constexpr qint64 kSliceMs = 8;
// The first piece of text scanned at a time (grows for a tag that runs on).
constexpr int kPieceChars = 2048;

QTextCursor cursorAt(RichTextBox *box, const QPoint &p)
{
    if (QPlainTextEdit *e = box->plainEdit())
        return e->cursorForPosition(p);
    if (QTextEdit *e = box->richEdit())
        return e->cursorForPosition(p);
    return QTextCursor();
}

} // namespace

LiveColoring::LiveColoring(RichTextBox *box, const Colors &colors, QObject *parent)
    : QObject(parent)
    , m_box(box)
    , m_doc(box->document())
    , m_generation(s_nextGeneration++)
{
    m_closers[0].text = QStringLiteral(";");
    m_closers[0].opener = QStringLiteral("&");
    m_closers[1].text = QStringLiteral(">");
    m_closers[1].opener = QStringLiteral("<");
    m_closers[2].text = QStringLiteral("*/");
    m_closers[2].opener = QStringLiteral("/*");
    setColors(colors);
    connect(m_doc, &QTextDocument::contentsChange, this, &LiveColoring::onContentsChange);
    connect(m_doc, &QTextDocument::contentsChanged, this, &LiveColoring::onContentsChanged);
    if (QScrollBar *bar = m_box->editor()->verticalScrollBar())
        connect(bar, &QScrollBar::valueChanged, this, [this] { colourVisible(); });
    m_box->editor()->viewport()->installEventFilter(this);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &LiveColoring::onIdle);
    colourVisible();
}

// (Qt drops the event filter and the connections with the object.)
LiveColoring::~LiveColoring() = default;

void LiveColoring::setColors(const Colors &colors)
{
    m_colors = colors;
    for (int s = None; s < SlotCount; ++s) {
        QTextCharFormat f;
        f.setForeground(QBrush(colorFromValue(s == None ? 0 : colors.of(Slot(s)))));
        f.setFontWeight(s == None ? QFont::Normal : QFont::Bold);
        m_formats[s] = f;
    }
    // Every line again, from the first.
    m_generation = s_nextGeneration++;
    m_stale.clear();
    m_stale.push_back(0);
    colourVisible();
}

void LiveColoring::setIdleColouring(bool on)
{
    m_idleOn = on;
    if (!on)
        m_idle.stop();
    else if (!m_stale.empty())
        m_idle.start();
}

bool LiveColoring::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
        colourVisible();
    return QObject::eventFilter(o, e);
}

// ---- what is coloured ----------------------------------------------------------

bool LiveColoring::isColoured(const QTextBlock &b) const
{
    const BlockInfo *i = infoOf(b);
    return i && i->generation == m_generation;
}

void LiveColoring::markStale(const QTextBlock &b)
{
    if (!b.isValid())
        return;
    if (BlockInfo *i = infoOf(b))
        i->generation = 0;
    for (int pos : m_stale)
        if (m_doc->findBlock(pos) == b)
            return;
    m_stale.push_back(b.position());
}

// The first line not coloured; markers of lines coloured since are dropped.
QTextBlock LiveColoring::firstStale()
{
    QTextBlock best;
    if (!m_doc)
        return best;
    for (size_t i = 0; i < m_stale.size();) {
        const QTextBlock b = m_doc->findBlock(m_stale[i]);
        bool drop = !b.isValid() || isColoured(b);
        if (!drop && b.userData() && !infoOf(b))
            drop = true;   // a line whose data is not ours is coloured whenever it is reached
        if (!drop && best.isValid() && b == best)
            drop = true;
        if (drop) {
            m_stale.erase(m_stale.begin() + qsizetype(i));
            continue;
        }
        if (!best.isValid() || b.position() < best.position())
            best = b;
        ++i;
    }
    return best;
}

bool LiveColoring::isComplete() { return !firstStale().isValid(); }

// ---- colouring -------------------------------------------------------------------

void LiveColoring::colourVisible()
{
    if (m_busy || !m_box || !m_doc)
        return;
    QAbstractScrollArea *e = m_box->editor();
    const QTextBlock top = cursorAt(m_box, QPoint(0, 0)).block();
    QTextBlock bottom = top;
    if (e->isVisible() && e->viewport()->height() > 0)
        bottom = cursorAt(m_box, QPoint(e->viewport()->width() - 1, e->viewport()->height() - 1)).block();
    const int lo = top.isValid() ? top.blockNumber() : 0;
    const int hi = bottom.isValid() ? std::max(lo, bottom.blockNumber()) : lo;
    ensure(lo, hi + 1);
    const QTextBlock caret = m_box->textCursor().block();
    if (caret.isValid())
        ensure(caret.blockNumber(), caret.blockNumber());
    if (m_idleOn && !m_stale.empty() && !m_idle.isActive())
        m_idle.start();
}

void LiveColoring::ensure(int lo, int hi)
{
    Q_UNUSED(lo);
    // The lines before a line must be coloured for its start state.
    for (int guard = 0; guard < 64; ++guard) {
        const QTextBlock s = firstStale();
        if (!s.isValid() || s.blockNumber() > hi)
            return;
        colourFrom(s, hi, kOnwardChars, -1, true);
    }
}

void LiveColoring::colourAll()
{
    if (!m_box || !m_doc)
        return;
    for (;;) {
        const QTextBlock s = firstStale();
        if (!s.isValid())
            break;
        colourFrom(s, INT_MAX, LLONG_MAX);
    }
    m_idle.stop();
}

void LiveColoring::onIdle()
{
    if (!m_box || !m_doc) {
        m_idle.stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kSliceMs) {
        const QTextBlock s = firstStale();
        if (!s.isValid()) {
            m_idle.stop();
            return;
        }
        colourFrom(s, -1, LLONG_MAX, kSliceMs - clock.elapsed());
    }
}

void LiveColoring::colourFrom(QTextBlock b, int hi, qint64 budget, qint64 deadlineMs, bool lazy)
{
    QElapsedTimer clock;
    clock.start();
    ++m_busy;
    // Where the closing markers are is followed from the first colouring on: an
    // opener's fate depends on whether one follows it anywhere in the document.
    for (Closer &k : m_closers)
        lastOf(k);
    // The line asked for is coloured whatever happens before it.
    hi = std::max(hi, b.blockNumber());
    const int asked = b.blockNumber();
    // An ordinary tag is coloured from its "<": start at the line it began in.
    while (b.previous().isValid()) {
        const BlockInfo *i = infoOf(b.previous());
        if (!i || !i->hasEnd || i->end.block != LineState::InTag)
            break;
        b = b.previous();
    }
    LineState state;
    if (b.previous().isValid())
        if (const BlockInfo *i = infoOf(b.previous()); i && i->hasEnd)
            state = i->end;

    RichTextBox::FormatOnlyScope formatOnly(m_box);
    QTextCursor edit(m_doc);
    edit.beginEditBlock();
    int number = b.blockNumber();
    qint64 past = 0;
    int pieceChars = kPieceChars;
    std::vector<LineState> breaks;
    std::vector<int> starts;
    bool done = false;
    while (b.isValid() && !done) {
        // The piece: whole lines from b, each with its line break but the document's last.
        QString text;
        starts.clear();
        QTextBlock last = b;
        for (QTextBlock k = b; k.isValid(); k = k.next()) {
            starts.push_back(int(text.size()));
            text += k.text();
            last = k;
            if (!k.next().isValid())
                break;
            text += QChar(QChar::ParagraphSeparator);
            if (text.size() >= pieceChars)
                break;
        }
        Scanner scanner(text, QChar::ParagraphSeparator);
        bool needMore = false;
        if (!scanPiece(b, last, state, text, scanner, breaks, &needMore)) {
            pieceChars *= 2;   // a tag runs on past the piece
            continue;
        }
        pieceChars = kPieceChars;
        const std::vector<std::uint8_t> &paint = scanner.paint();
        QTextBlock k = b;
        for (size_t i = 0; i < starts.size(); ++i, k = k.next(), ++number) {
            applyBlock(k, paint.data() + starts[i]);
            ++m_stats.blocksScanned;
            const LineState end = i < breaks.size() ? breaks[i] : LineState();
            BlockInfo *info = infoOf(k);
            if (!info && !k.userData()) {
                info = new BlockInfo;
                k.setUserData(info);
            }
            const bool same = info && info->hasEnd && info->end == end;
            if (info) {
                info->generation = m_generation;
                info->hasEnd = true;
                info->end = end;
            }
            state = end;
            const QTextBlock next = k.next();
            if (!next.isValid()) {
                done = true;
                break;
            }
            // (Inside an ordinary tag the next line's values depend on this one's text.)
            if (same && number >= asked && end.block != LineState::InTag && isColoured(next)) {
                done = true;
                break;
            }
            if (number >= hi) {
                if (lazy && !isColoured(next)) {
                    // Never coloured, or waiting anyway: left to the idle slices.
                    markStale(next);
                    done = true;
                    break;
                }
                past += k.length();
                if (past > budget || (deadlineMs >= 0 && clock.elapsed() >= deadlineMs)) {
                    markStale(next);
                    done = true;
                    break;
                }
            }
        }
        b = last.next();
    }
    edit.endEditBlock();
    --m_busy;
}

bool LiveColoring::scanPiece(const QTextBlock &first, const QTextBlock &last, const LineState &start, const QString &text,
                             Scanner &s, std::vector<LineState> &breaks, bool *needMore)
{
    Q_UNUSED(text);
    *needMore = false;
    const bool atEnd = !last.next().isValid();
    // First as if every closing marker followed the piece (the usual case); what
    // really follows is looked up only for what is left open at its end.
    Beyond assumed;
    if (!atEnd)
        assumed = Beyond{true, true, true};
    bool ok = s.ColorPiece(start, assumed, &breaks);
    if (!atEnd) {
        const int after = last.position() + last.length();
        Beyond real = assumed;
        if (!ok) {
            // An ordinary tag runs on: the piece must be longer if its ">" follows.
            real.greater = lastOf(m_closers[1]) >= after;
            if (real.greater) {
                *needMore = true;
                return false;
            }
            ok = s.ColorPiece(start, real, &breaks);
        }
        const Beyond used = real;
        if (!breaks.empty()) {
            const LineState &e = breaks.back();
            if (e.entity)
                real.semicolon = lastOf(m_closers[0]) >= after;
            if (e.block != LineState::Outside)
                real.greater = lastOf(m_closers[1]) >= after;
            if (e.comment)
                real.commentEnd = lastOf(m_closers[2]) >= after;
        }
        // (The passes are independent: one more run settles it.)
        if (real.semicolon != used.semicolon || real.greater != used.greater || real.commentEnd != used.commentEnd)
            ok = s.ColorPiece(start, real, &breaks);
    }
    return ok;
}

void LiveColoring::applyBlock(const QTextBlock &b, const std::uint8_t *paint)
{
    const int len = b.length() - 1;
    if (len <= 0)
        return;
    bool same = true;
    for (QTextBlock::iterator it = b.begin(); same && !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid())
            continue;
        const int from = f.position() - b.position();
        const int to = std::min(from + f.length(), len);
        if (from >= to)
            continue;
        const std::uint8_t slot = paint[from];
        for (int i = from + 1; i < to; ++i)
            if (paint[i] != slot) {
                same = false;
                break;
            }
        if (!same)
            break;
        const QTextCharFormat cf = f.charFormat();
        const bool bold = cf.fontWeight() > QFont::Normal;
        if (bold != (slot != None) || cf.foreground().color() != m_formats[slot].foreground().color())
            same = false;
    }
    if (same)
        return;
    ++m_stats.blocksFormatted;
    QTextCursor c(m_doc);
    const int base = b.position();
    for (int i = 0; i < len;) {
        int j = i + 1;
        while (j < len && paint[j] == paint[i])
            ++j;
        c.setPosition(base + i);
        c.setPosition(base + j, QTextCursor::KeepAnchor);
        c.mergeCharFormat(m_formats[paint[i]]);
        i = j;
    }
}

// ---- changes of the text ---------------------------------------------------------

void LiveColoring::onContentsChange(int from, int removed, int added)
{
    if (!m_box || !m_doc || m_box->isFormatOnly() || m_busy)
        return;
    // A report of equal lengths may be formatting only, which moves nothing.
    if (removed != added) {
        for (int &pos : m_stale)
            follow(pos, from, removed, added);
        for (Closer &k : m_closers)
            if (k.known && !k.none)
                follow(k.at, from, removed, added);
    }
    QTextBlock first = m_doc->findBlock(std::max(0, from));
    if (!first.isValid())
        first = m_doc->lastBlock();
    QTextBlock last = m_doc->findBlock(std::min(from + added, m_doc->characterCount() - 1));
    if (!last.isValid())
        last = m_doc->lastBlock();
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        if (BlockInfo *i = infoOf(b))
            i->generation = 0;
        if (b == last)
            break;
    }
    markStale(first);
    for (Closer &k : m_closers)
        updateCloser(k, from, added);
    m_pending = true;
}

// Where a position stands after a change, as a text cursor would move.
void LiveColoring::follow(int &pos, int from, int removed, int added)
{
    if (pos >= from + removed)
        pos += added - removed;
    else if (pos > from)
        pos = from;
}

void LiveColoring::onContentsChanged()
{
    if (!m_pending || !m_box || m_box->isFormatOnly() || m_busy)
        return;
    m_pending = false;
    colourVisible();
}

// ---- where the closing markers are -------------------------------------------------

bool LiveColoring::textAt(int pos, const QString &t) const
{
    if (pos < 0 || pos + int(t.size()) > m_doc->characterCount() - 1)
        return false;
    for (int i = 0; i < int(t.size()); ++i)
        if (m_doc->characterAt(pos + i) != t.at(i))
            return false;
    return true;
}

namespace {
// The last occurrence of t that starts in [lo, hi), -1 when none.
int findLast(QTextDocument *doc, const QString &t, int lo, int hi)
{
    if (hi <= lo)
        return -1;
    for (QTextBlock b = doc->findBlock(std::min(hi, doc->characterCount() - 1)); b.isValid(); b = b.previous()) {
        if (b.position() + b.length() <= lo)
            break;
        const QString text = b.text();
        qsizetype i = text.lastIndexOf(t);
        while (i >= 0) {
            const int pos = b.position() + int(i);
            if (pos < hi && pos >= lo)
                return pos;
            if (pos < lo || i == 0)
                break;
            i = text.lastIndexOf(t, i - 1);
        }
    }
    return -1;
}
// The first occurrence of t that starts in [lo, hi), -1 when none.
int findFirst(QTextDocument *doc, const QString &t, int lo, int hi)
{
    if (hi <= lo)
        return -1;
    for (QTextBlock b = doc->findBlock(lo); b.isValid() && b.position() < hi; b = b.next()) {
        const QString text = b.text();
        const qsizetype from = std::max(0, lo - b.position());
        const qsizetype i = text.indexOf(t, from);
        if (i >= 0)
            return b.position() + int(i) < hi ? b.position() + int(i) : -1;
    }
    return -1;
}
} // namespace

int LiveColoring::lastOf(Closer &k)
{
    if (!k.known) {
        const int pos = findLast(m_doc, k.text, 0, m_doc->characterCount());
        k.known = true;
        k.none = pos < 0;
        k.at = pos;
    }
    return k.none ? -1 : k.at;
}

void LiveColoring::updateCloser(Closer &k, int from, int added)
{
    if (!k.known)
        return;
    const int len = int(k.text.size());
    const int oldLast = k.none ? -1 : k.at;
    int last = oldLast;
    if (!k.none && !textAt(last, k.text)) {
        k.known = false;   // the last one went: look again
        last = lastOf(k);
    } else {
        const int found = findLast(m_doc, k.text, std::max(from - len + 1, last + 1), from + added + len);
        if (found > last) {
            last = found;
            k.none = false;
            k.at = found;
        }
    }
    if (last != oldLast)
        revive(k, oldLast, last);
}

void LiveColoring::revive(Closer &k, int oldLast, int newLast)
{
    // The openers between the two last closers change their fate (they find a
    // closer, or lose it); the first of them is where the colouring changes.
    const int lo = std::min(oldLast, newLast) + 1;
    const int hi = oldLast < 0 || newLast < 0 ? std::max(oldLast, newLast) : std::max(oldLast, newLast);
    const int at = findFirst(m_doc, k.opener, std::max(0, lo), hi);
    if (at >= 0)
        markStale(m_doc->findBlock(at));
}

} // namespace Coloring
