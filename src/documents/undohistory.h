#pragma once
// The undo history of one editor.
//
// Every change of the text is kept as runs: at a position, the characters a
// change inserted and the characters it removed.  Undo puts the removed run back
// in place of the inserted one, redo does the reverse, so any sequence of undos
// gives back exactly the earlier text.  A history element holds only the changed
// runs; on the undo side a run keeps the removed text (the inserted text stands
// in the document), on the redo side the inserted text.
//
// The removed text of a change is no longer in the document when the document
// reports the change, so the history keeps a copy of the raw text (TextShadow)
// that it brings up to date from every QTextDocument::contentsChange.  Reports
// that do not add up (Qt's whole-document replacements) are settled by comparing
// the copy with the document once, when the change is recorded.
//
// Positions are Qt positions of the document (one character per paragraph break);
// texts are raw (U+2029 between paragraphs).
#include "textshadow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTextDocument;

struct UndoRun {
    int pos = 0;       // where the change happened
    int len = 0;       // characters the change left standing at pos
    QString text;      // what reverting the run puts in their place
};

// The formatting of whole paragraphs: each one's paragraph format and the
// format of its break, and the character formats of its runs (pictures are
// character formats too).  Its size follows the range, not the document.
struct FormatState {
    int firstBlock = 0;
    QList<QTextBlockFormat> blocks;
    QList<QTextCharFormat> blockChars;
    struct Run {
        int pos = 0, len = 0;
        QTextCharFormat format;
    };
    QList<Run> runs;
};

// A formatting command: the paragraphs' formatting before and after it.
struct FormatStep {
    FormatState before, after;
};

struct UndoElement {
    QList<UndoRun> runs;   // in the order they were made; none for the initial state
    // The rich content (RTF) before the change, when the command that made it kept
    // it (the conversion to HTML): undo can give the formatting back with the text.
    QString richText;
    // One character typed over another in overtype mode: undo leaves the caret
    // behind the character it gives back.
    bool overtyped = false;
    // A formatting command (no runs): undo and redo put these formats back.
    std::shared_ptr<const FormatStep> formats;
};

class UndoHistory : public QObject
{
    Q_OBJECT
public:
    explicit UndoHistory(QTextDocument *doc, QObject *parent = nullptr);

    // True while the editor makes formatting changes only (its reports of equal
    // lengths are then not compared with the copy).
    void setFormatOnlyCheck(std::function<bool()> check) { m_formatOnly = std::move(check); }

    // Starts afresh: one element, the current state; both stacks otherwise empty.
    void reset();

    // The changes seen since the last record or discard become one element on the
    // undo stack and the redo stack is emptied.  False when the text did not change.
    bool record();
    // The changes seen are forgotten (made by undo and redo themselves, or while
    // changes are not tracked).
    void discardPending();
    bool hasPending();
    // The next recorded element keeps this rich content of the text before it.
    void keepRichTextForNextRecord(const QString &rtf) { m_nextRichText = rtf; }
    // The next change the document reports is these replacements, made in this
    // order in one edit (replace all): ranges (Qt position, length) in the
    // coordinates each one was made in, every one replaced by text.  The history
    // keeps them as runs of their own, so undo gives back exactly the replaced
    // texts and leaves the formatting around them.
    void expectReplacements(const QList<std::pair<int, int>> &ranges, const QString &text);
    // The formatting of the paragraphs that hold the positions from..to.
    static FormatState captureFormats(const QTextDocument *doc, int from, int to);
    // The same paragraphs as state, as they are now.
    static FormatState captureFormats(const QTextDocument *doc, const FormatState &like);
    // A formatting command becomes an element of its own (the text it did not
    // change stays out of it).  Pending text changes are recorded before it.
    void recordFormats(FormatState before, FormatState after);
    // The same with a text of its own for each range (texts in the order of ranges).
    void expectReplacements(const QList<std::pair<int, int>> &ranges, const QStringList &texts);
    // The next recorded element is one overtyped character.
    void markNextRecordOvertyped() { m_nextOvertyped = true; }

    // The state the file holds: the current one after a load or save.  The text
    // differs from the file whenever the history stands elsewhere; a change made
    // after undoing past that state makes it unreachable.
    void markSaved() { m_savedAt = undoCount(); }
    bool atSaved() const { return m_savedAt == undoCount(); }

    struct Caret {
        int anchor = 0;
        int position = 0;
    };
    // Reverts the last element; the caret and selection that follow.  Nothing when
    // only the initial state is left.
    std::optional<Caret> undo();
    // Makes the last undone element again.
    std::optional<Caret> redo();

    int undoCount() const { return int(m_undo.size()); }   // the initial state included
    int redoCount() const { return int(m_redo.size()); }
    const QList<UndoElement> &undoStack() const { return m_undo; }
    const QList<UndoElement> &redoStack() const { return m_redo; }

    // Characters held by the stacks (the benchmark's figure).
    qsizetype storedChars() const;
    // The copy of the text (tests compare it with the document).
    QString shadowText() const { return m_shadow.toString(); }

private:
    void onContentsChange(int from, int removed, int added);
    void resync();
    bool outOfStep() const;
    QString documentText(int from, int len) const;
    void addRun(int pos, QString removed, QStringView inserted);
    // Puts run.text in place of the run.len characters at run.pos; the run then
    // describes the way back.  Returns the text that was replaced.
    QString apply(UndoRun &run, bool batched);
    struct Applied {
        int pos = 0;
        QString put, replaced;
    };
    Applied applyElement(UndoElement &e, bool backwards);
    bool takeExpected();
    void applyFormats(const FormatState &s);
    static Caret rangeOf(const QTextDocument *doc, const FormatState &s);

    QTextDocument *m_doc;
    TextShadow m_shadow;
    QList<UndoRun> m_pending;
    QString m_nextRichText;
    bool m_nextOvertyped = false;
    QList<std::pair<int, int>> m_expectedRanges;
    QString m_expectedText;
    QStringList m_expectedTexts;   // one for each range, else m_expectedText for all
    int m_savedAt = 1;              // undoCount() at the last load or save; -1: gone
    bool m_dirty = false;           // a report did not add up: compare before the next use
    bool m_applying = false;
    std::function<bool()> m_formatOnly;
    QList<UndoElement> m_undo;
    QList<UndoElement> m_redo;
};
