#pragma once
// Colouring while typing ("Obarvovat při psaní"): a web editor's source is kept
// coloured as it changes, by the scanner of colorizer.h with the colours of the
// colouring command.  Only what is needed is coloured: the lines on screen and the
// caret's line at once, onward only while the state at a line break (inside an
// entity, a tag, a comment, a script ...) differs from what it was, and the rest
// of the document a slice at a time while the program has nothing else to do.
//
// Character formats only, set under RichTextBox::FormatOnlyScope: the text, the
// selection, the undo history and the modified flag never change.  Characters
// the scanner leaves alone are black and not bold (typing after a tag does not
// carry the tag's colour on).  Each line keeps its end state in its
// QTextBlockUserData.
#include "colorizer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>
#include <vector>

class RichTextBox;
class QTextBlock;
class QTextDocument;

namespace Coloring {

class LiveColoring : public QObject
{
    Q_OBJECT
public:
    LiveColoring(RichTextBox *box, const Colors &colors, QObject *parent = nullptr);
    ~LiveColoring() override;

    const Colors &colors() const { return m_colors; }
    // Other colours: everything is coloured again.
    void setColors(const Colors &colors);

    // Colours the lines on screen and the caret's line now (runs after every
    // change of the text, scroll and resize).
    void colourVisible();
    // Everything not coloured yet, at once (the colouring command): nothing to do
    // when all is coloured.
    void colourAll();
    // Every line coloured, and coloured from the right state.
    bool isComplete();

    // The rest of the document is coloured in slices while the program is idle;
    // tests and benchmarks may switch that off.
    void setIdleColouring(bool on);
    bool idleColouring() const { return m_idleOn; }

    // What the colouring did since the last reset (tests, benchmarks).
    struct Stats {
        qint64 blocksScanned = 0;     // lines whose colours were worked out
        qint64 blocksFormatted = 0;   // lines whose formats had to change
    };
    const Stats &stats() const { return m_stats; }
    void resetStats() { m_stats = Stats(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Closer {
        QString text;
        QString opener;            // the marker it closes
        int at = -1;               // the last occurrence in the document
        bool known = false;
        bool none = false;         // the document holds none
    };

    void onContentsChange(int from, int removed, int added);
    static void follow(int &pos, int from, int removed, int added);
    void onContentsChanged();
    void onIdle();

    bool isColoured(const QTextBlock &b) const;
    void markStale(const QTextBlock &b);
    QTextBlock firstStale();
    // Colours from b (every line before it coloured) at least through line hi,
    // then onward while end states change; stops after `budget` characters past hi,
    // or when the elapsed time passes `deadlineMs` (>= 0) past hi.  Lazy: past hi,
    // a line not coloured before is left for later.
    void colourFrom(QTextBlock b, int hi, qint64 budget, qint64 deadlineMs = -1, bool lazy = false);
    bool scanPiece(const QTextBlock &first, const QTextBlock &last, const LineState &start, const QString &text,
                   Scanner &s, std::vector<LineState> &breaks, bool *needMore);
    void applyBlock(const QTextBlock &b, const std::uint8_t *paint);
    void ensure(int lo, int hi);

    int lastOf(Closer &k);
    bool textAt(int pos, const QString &t) const;
    void updateCloser(Closer &k, int from, int added);
    void revive(Closer &k, int oldLast, int newLast);

    QPointer<RichTextBox> m_box;
    QPointer<QTextDocument> m_doc;
    Colors m_colors;
    QTextCharFormat m_formats[SlotCount];
    quint64 m_generation;
    // Starts of lines not coloured.  Positions kept as numbers and moved along
    // by onContentsChange, not as text cursors: Qt's QTextDocument::clear()
    // reports its change while it has set its own list of cursors aside, so a
    // cursor made or dropped in that report would be lost from, or left dangling
    // in, the document's list.
    std::vector<int> m_stale;
    Closer m_closers[3];                // ";", ">", "*/"
    QTimer m_idle;
    bool m_idleOn = true;
    bool m_pending = false;
    int m_busy = 0;
    Stats m_stats;
};

} // namespace Coloring
