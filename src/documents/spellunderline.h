#pragma once
// The red wavy underline of misspelt words in a document window, and the words'
// right-button items.
//
// The underline is a layout format of the paragraphs on screen
// (QTextLayout::setFormats), never a format of the document: saving, printing,
// the undo history and the modified flag do not see it, and it lies over the
// colouring of web documents.  Typing only moves the underlines of the paragraph
// typed in; the paragraphs on screen are checked once the user pauses, a few
// milliseconds at a time, and the result is kept per paragraph text.
#include "spellcheck.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <vector>

class DocWindow;
class QMenu;
class QScrollBar;
class QTextBlock;
class QTextCursor;
class RichTextBox;

class SpellUnderline : public QObject
{
    Q_OBJECT
public:
    // Gives the window its underline and pop-up items (once; the window owns it).
    static SpellUnderline *attach(DocWindow *w);
    static SpellUnderline *of(DocWindow *w);

    // Pause after the last change before the paragraphs on screen are checked.
    static constexpr int PauseMs = 400;

    // The tools menu's "Kontrola pravopisu" of a window: the switch and the
    // installed dictionaries, filled each time it opens.
    static void fillMenu(QMenu *menu, DocWindow *w);
    // Turns checking on or off, or chooses the dictionary, for every window
    // (settings of the window's host).  A dictionary that is not installed says
    // so and turns checking off.
    static void setEnabled(DocWindow *w, bool on);
    static void setLanguage(DocWindow *w, const QString &code);

    // Whether the window's kind and file are checked at all (web documents:
    // HTML and text only, not style sheets or scripts).
    bool applies() const;
    // Checks the paragraphs on screen now, without the pause (tests, benchmarks).
    void checkNow();
    // The misspelt word at a Qt position, with its position; empty when none.
    QString misspeltAt(int qtPos, int *start = nullptr) const;
    // The items for the right-button pop-up at a point of the screen; none when
    // no misspelt word is there.
    void addPopupItems(QMenu *menu, const QPoint &globalPos);

private:
    explicit SpellUnderline(DocWindow *w);
    void onContentsChange(int from, int removed, int added);
    void onCheckerChanged();
    void schedule(int ms);
    void checkVisible();
    bool enabled() const;
    // The misspelt words of a paragraph (cached by its text and its start state).
    QList<QTextLayout::FormatRange> rangesOf(const QTextBlock &b);
    Spell::MarkupState stateAt(const QTextBlock &b);
    void setBlockFormats(const QTextBlock &b, const QList<QTextLayout::FormatRange> &ranges);
    void clearAll();
    std::pair<int, int> visibleBlocks() const;

    DocWindow *m_window;
    RichTextBox *m_box;
    QTimer m_timer;
    QPointer<QScrollBar> m_bar;   // the editor's, watched for scrolling
    bool m_web = false;
    // Web documents: the markup state at the start of each paragraph, known for
    // the first ones (up to the first change).
    std::vector<Spell::MarkupState> m_states;
    QHash<size_t, QList<QTextLayout::FormatRange>> m_cache;
    // Cursors at the paragraphs that carry an underline now.
    QList<QTextCursor> m_marked;
    int m_blockCount = 0;      // paragraphs at the last change
    int m_dirtyFrom = -1, m_dirtyTo = -1;   // what a pass changed, laid out again at its end
};
