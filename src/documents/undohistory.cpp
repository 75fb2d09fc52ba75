#include "undohistory.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {
// One paragraph break in raw text (a paragraph separator or a frame's edge).
bool isBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}
} // namespace

UndoHistory::UndoHistory(QTextDocument *doc, QObject *parent)
    : QObject(parent)
    , m_doc(doc)
{
    // A document reports its changes only once it has a layout (editors give it
    // one; a document on its own gets the default one here).
    doc->documentLayout();
    m_shadow.reset(doc->toRawText());
    connect(doc, &QTextDocument::contentsChange, this, &UndoHistory::onContentsChange);
    m_undo.append(UndoElement{});
    m_savedAt = 1;
}

void UndoHistory::reset()
{
    discardPending();
    m_undo.clear();
    m_redo.clear();
    m_undo.append(UndoElement{});
    m_savedAt = 1;
}

// ---- following the document ------------------------------------------------

QString UndoHistory::documentText(int from, int len) const
{
    if (len <= 0)
        return QString();
    if (len <= 256) {
        QString out(len, Qt::Uninitialized);
        for (int i = 0; i < len; ++i)
            out[i] = m_doc->characterAt(from + i);
        return out;
    }
    QTextCursor c(m_doc);
    c.setPosition(from);
    c.setPosition(from + len, QTextCursor::KeepAnchor);
    QString t = c.selectedText();
    if (t.size() == len && c.selectionStart() == from)
        return t;
    // A selection that Qt widened (tables): take the raw text itself.
    return m_doc->toRawText().mid(from, len);
}

void UndoHistory::expectReplacements(const QList<std::pair<int, int>> &ranges, const QString &text)
{
    if (outOfStep())
        resync();
    m_expectedRanges = ranges;
    m_expectedText = text;
    m_expectedTexts.clear();
}

void UndoHistory::expectReplacements(const QList<std::pair<int, int>> &ranges, const QStringList &texts)
{
    if (outOfStep())
        resync();
    m_expectedRanges = ranges;
    m_expectedText.clear();
    m_expectedTexts = texts;
}

// The replacements announced by expectReplacements, applied to the copy in the
// order they were made; false when the copy then does not match the document.
bool UndoHistory::takeExpected()
{
    const QList<std::pair<int, int>> ranges = std::exchange(m_expectedRanges, {});
    const QString oneText = std::exchange(m_expectedText, QString());
    const QStringList texts = std::exchange(m_expectedTexts, {});
    if (!texts.isEmpty() && texts.size() != ranges.size())
        return false;
    QList<UndoRun> runs;
    runs.reserve(ranges.size());
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        const auto [pos, len] = ranges.at(i);
        const QString &text = texts.isEmpty() ? oneText : texts.at(i);
        if (pos < 0 || len < 0 || pos + len > m_shadow.size())
            return false;
        UndoRun run;
        run.pos = pos;
        run.len = int(text.size());
        run.text = m_shadow.mid(pos, len);
        m_shadow.replace(pos, len, text);
        runs.append(std::move(run));
    }
    if (m_shadow.size() != m_doc->characterCount() - 1)
        return false;
    m_pending.append(runs);
    return true;
}

void UndoHistory::onContentsChange(int from, int removed, int added)
{
    if (!m_expectedRanges.isEmpty() && !m_dirty) {
        if (!takeExpected())
            m_dirty = true;   // compared as a whole: one run for the whole span
        return;
    }
    if (m_dirty)
        return;   // compared as a whole before the next use
    if (removed == added && m_formatOnly && m_formatOnly())
        return;
    const qsizetype oldLen = m_shadow.size();
    const qsizetype newLen = m_doc->characterCount() - 1;   // without the closing paragraph separator
    if (from < 0 || from > oldLen || from > newLen) {
        m_dirty = true;
        return;
    }
    // Qt counts the closing paragraph separator in some reports; it is not text.
    const qsizetype r = std::min<qsizetype>(removed, oldLen - from);
    const qsizetype a = std::min<qsizetype>(added, newLen - from);
    if (r < 0 || a < 0 || oldLen - r + a != newLen) {
        m_dirty = true;
        return;
    }
    const QString inserted = documentText(from, int(a));
    QString removedText = m_shadow.mid(from, r);
    m_shadow.replace(from, r, inserted);
    addRun(from, std::move(removedText), inserted);
}

void UndoHistory::addRun(int pos, QString removed, QStringView inserted)
{
    // Only what really differs: a report may cover unchanged text (formatting).
    const qsizetype n = std::min(removed.size(), inserted.size());
    qsizetype p = 0;
    while (p < n && removed.at(p) == inserted.at(p))
        ++p;
    qsizetype s = 0;
    while (s < n - p && removed.at(removed.size() - 1 - s) == inserted.at(inserted.size() - 1 - s))
        ++s;
    const qsizetype remLen = removed.size() - p - s;
    const qsizetype insLen = inserted.size() - p - s;
    if (remLen == 0 && insLen == 0)
        return;
    UndoRun run;
    run.pos = pos + int(p);
    run.len = int(insLen);
    run.text = (p == 0 && s == 0) ? std::move(removed) : removed.mid(p, remLen);
    m_pending.append(std::move(run));
}

void UndoHistory::resync()
{
    m_dirty = false;
    const QString now = m_doc->toRawText();
    const qsizetype p = m_shadow.commonPrefix(now);
    const qsizetype s = m_shadow.commonSuffix(now, std::min(m_shadow.size(), now.size()) - p);
    const qsizetype remLen = m_shadow.size() - p - s;
    const qsizetype insLen = now.size() - p - s;
    if (remLen == 0 && insLen == 0)
        return;
    UndoRun run;
    run.pos = int(p);
    run.len = int(insLen);
    run.text = m_shadow.mid(p, remLen);
    m_shadow.replace(p, remLen, QStringView(now).mid(p, insLen));
    m_pending.append(std::move(run));
}

// A change the document did not report (Qt reports nothing while a slot of its
// report is running) shows in the length: the copy is compared again then.
bool UndoHistory::outOfStep() const { return m_dirty || m_shadow.size() != m_doc->characterCount() - 1; }

bool UndoHistory::hasPending()
{
    if (outOfStep())
        resync();
    return !m_pending.isEmpty();
}

void UndoHistory::discardPending()
{
    if (outOfStep())
        resync();
    m_pending.clear();
    m_nextRichText.clear();
    m_nextOvertyped = false;
}

bool UndoHistory::record()
{
    if (m_applying || !hasPending()) {
        discardPending();
        return false;
    }
    UndoElement e;
    e.runs.swap(m_pending);
    e.richText.swap(m_nextRichText);
    e.overtyped = std::exchange(m_nextOvertyped, false);
    if (m_savedAt > undoCount())
        m_savedAt = -1;             // the saved state was undone and is dropped with the redo stack
    m_undo.append(std::move(e));
    m_redo.clear();
    return true;
}

// ---- undo and redo ----------------------------------------------------------

QString UndoHistory::apply(UndoRun &run, bool batched)
{
    // Inside one edit of several runs the document reports once, at its end:
    // the copy is behind, and the text replaced is read from the document.
    if (!batched && outOfStep())
        resync();
    const QString current = batched ? documentText(run.pos, run.len) : m_shadow.mid(run.pos, run.len);
    QTextCursor c(m_doc);
    c.setPosition(std::clamp(run.pos, 0, m_doc->characterCount() - 1));
    c.setPosition(std::clamp(run.pos + run.len, 0, m_doc->characterCount() - 1), QTextCursor::KeepAnchor);
    if (run.text.isEmpty())
        c.removeSelectedText();
    else
        c.insertText(run.text);
    run.len = int(run.text.size());
    run.text = current;
    return current;
}

// Applies every run of an element, last first when undoing, as one edit of the
// document (laid out once); what the last run applied put in and replaced.
UndoHistory::Applied UndoHistory::applyElement(UndoElement &e, bool backwards)
{
    Applied done;
    m_applying = true;
    const bool batched = e.runs.size() > 1;
    if (batched && outOfStep())
        resync();
    QTextCursor edit(m_doc);
    if (batched)
        edit.beginEditBlock();
    const qsizetype n = e.runs.size();
    for (qsizetype k = 0; k < n; ++k) {
        UndoRun &r = e.runs[backwards ? n - 1 - k : k];
        done.pos = r.pos;
        done.put = r.text;
        done.replaced = apply(r, batched);
    }
    if (batched)
        edit.endEditBlock();
    m_applying = false;
    discardPending();
    return done;
}

// ---- formatting commands ------------------------------------------------------

FormatState UndoHistory::captureFormats(const QTextDocument *doc, int from, int to)
{
    FormatState s;
    const QTextBlock first = doc->findBlock(std::min(from, to));
    const QTextBlock last = doc->findBlock(std::max(from, to));
    s.firstBlock = first.blockNumber();
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        s.blocks.append(b.blockFormat());
        s.blockChars.append(b.charFormat());
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid())
                s.runs.append({f.position(), f.length(), f.charFormat()});
        }
        if (b == last)
            break;
    }
    return s;
}

FormatState UndoHistory::captureFormats(const QTextDocument *doc, const FormatState &like)
{
    const QTextBlock first = doc->findBlockByNumber(like.firstBlock);
    const QTextBlock last = doc->findBlockByNumber(like.firstBlock + int(like.blocks.size()) - 1);
    if (!first.isValid() || !last.isValid())
        return FormatState{};
    return captureFormats(doc, first.position(), last.position());
}

void UndoHistory::recordFormats(FormatState before, FormatState after)
{
    if (hasPending())
        record();
    discardPending();
    if (before.blocks.isEmpty() || before.blocks.size() != after.blocks.size())
        return;
    UndoElement e;
    auto step = std::make_shared<FormatStep>();
    step->before = std::move(before);
    step->after = std::move(after);
    e.formats = std::move(step);
    if (m_savedAt > undoCount())
        m_savedAt = -1;
    m_undo.append(std::move(e));
    m_redo.clear();
}

void UndoHistory::applyFormats(const FormatState &s)
{
    m_applying = true;
    QTextCursor c(m_doc);
    c.beginEditBlock();
    QTextBlock b = m_doc->findBlockByNumber(s.firstBlock);
    for (qsizetype i = 0; i < s.blocks.size() && b.isValid(); ++i, b = b.next()) {
        c.setPosition(b.position());
        c.setBlockFormat(s.blocks.at(i));
        c.setBlockCharFormat(s.blockChars.at(i));
    }
    const int end = m_doc->characterCount() - 1;
    for (const FormatState::Run &r : s.runs) {
        if (r.pos < 0 || r.pos + r.len > end)
            continue;
        c.setPosition(r.pos);
        c.setPosition(r.pos + r.len, QTextCursor::KeepAnchor);
        c.setCharFormat(r.format);
    }
    c.endEditBlock();
    m_applying = false;
    discardPending();
}

UndoHistory::Caret UndoHistory::rangeOf(const QTextDocument *doc, const FormatState &s)
{
    const QTextBlock first = doc->findBlockByNumber(s.firstBlock);
    const QTextBlock last = doc->findBlockByNumber(s.firstBlock + int(s.blocks.size()) - 1);
    if (!first.isValid() || !last.isValid())
        return Caret{};
    return Caret{first.position(), last.position() + last.length() - 1};
}

std::optional<UndoHistory::Caret> UndoHistory::undo()
{
    if (hasPending())
        record();
    if (m_undo.size() < 2)
        return std::nullopt;
    if (m_undo.constLast().formats) {
        UndoElement e = m_undo.takeLast();
        applyFormats(e.formats->before);
        const Caret c = rangeOf(m_doc, e.formats->before);
        m_redo.append(std::move(e));
        return c;
    }
    UndoElement e = m_undo.takeLast();
    const Applied done = applyElement(e, true);
    const int pos = done.pos;
    const QString &put = done.put, &replaced = done.replaced;
    m_redo.append(std::move(e));

    // Where the caret goes: an undone insertion leaves it where the run began; a
    // restored run longer than one character is selected, a single character or
    // paragraph break gets the caret behind it; a run that had been typed over is
    // selected again, as it was before.
    const int end = pos + int(put.size());
    if (put.isEmpty())
        return Caret{pos, pos};
    if (m_redo.constLast().overtyped)
        return Caret{end, end};
    if (replaced.isEmpty())
        return put.size() > 1 ? Caret{pos, end} : Caret{end, end};
    if (put.size() == 1 && isBreak(put.at(0)))
        return Caret{end, end};
    return Caret{pos, end};
}

std::optional<UndoHistory::Caret> UndoHistory::redo()
{
    if (hasPending())
        record();
    if (m_redo.isEmpty())
        return std::nullopt;
    if (m_redo.constLast().formats) {
        UndoElement e = m_redo.takeLast();
        applyFormats(e.formats->after);
        const Caret c = rangeOf(m_doc, e.formats->after);
        m_undo.append(std::move(e));
        return c;
    }
    UndoElement e = m_redo.takeLast();
    const Applied done = applyElement(e, false);
    const int pos = done.pos;
    const QString &put = done.put;
    m_undo.append(std::move(e));

    // A redone deletion leaves the caret where the run was; a re-inserted run
    // longer than one character is selected, otherwise the caret goes behind it.
    const int end = pos + int(put.size());
    if (put.isEmpty())
        return Caret{pos, pos};
    return put.size() > 1 ? Caret{pos, end} : Caret{end, end};
}

qsizetype UndoHistory::storedChars() const
{
    qsizetype n = 0;
    for (const QList<UndoElement> *stack : {&m_undo, &m_redo})
        for (const UndoElement &e : *stack) {
            n += e.richText.size();
            for (const UndoRun &r : e.runs)
                n += r.text.size();
        }
    return n;
}
