#pragma once
// What both document windows (frmDoc, frmWeb) have under the same names, so that
// a command works the same on either kind: rtbText, lblType, lblTag, the window's
// Tag (document number), Undo, Redo, mFmode and their menus.
#include "documenthost.h"
#include "undohistory.h"
#include "platform/commands.h"
#include "platform/richtextbox.h"

#include <QLabel>
#include <QList>
#include <QWidget>
#include <optional>

class QMenu;
class QMdiSubWindow;

class DocWindow : public QWidget
{
    Q_OBJECT
public:
    DocWindow(RichTextBox::Kind kind, DocumentHost *host, QWidget *parent = nullptr);
    ~DocWindow() override;

    DocumentHost *host() const { return m_host; }

    RichTextBox *rtbText = nullptr;
    QLabel *lblType = nullptr;      // hidden: "doc" or "web" (shown for the kind, never read back)
    QLabel *lblTag = nullptr;       // hidden: key of the document's tab
    QAction *mFmode = nullptr;      // "&Webový režim"

    bool isWeb() const { return m_web; }
    QString Tag() const { return QString::number(m_number); }   // document number N as text
    int number() const { return m_number; }
    // The document's identity, given once by the window that makes it: its number
    // and default caption ("Text Document N", "Web Document N").
    void setIdentity(int number, const QString &key);
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &c);
    QString defaultCaption() const { return m_key; }
    // The file the document was opened from or saved to; empty before that.
    QString filePath() const { return m_path; }
    void setFilePath(const QString &path);
    bool hasNoFile() const { return m_path.isEmpty(); }

    // The modified flag: the Tag of rtbText is "*" while set.  It follows the
    // truth: set whenever the text or (in text documents) its formatting differs
    // from what was last loaded or saved.  setModified(false) says the document now
    // equals its file; setModified(true) marks a change the history does not hold.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    // Menus brought to the main window's menu bar while this window is active.
    const QList<QMenu *> &menus() const { return m_menus; }
    QMenu *editMenu() const { return m_editMenu; }   // "Úpr&ava", also the right-button pop-up
    CommandSet &commands() { return m_commands; }
    QMdiSubWindow *subWindow() const;

    // The document got a file name (open, save as); web windows show it in cboURL.
    virtual void fileNamed(const QString &path) { Q_UNUSED(path); }

    // ---- undo history ----
    // Changes are recorded while True; False during Undo and Redo and before the
    // load handler ran.
    bool TrackChanges = false;
    virtual void Undo();
    virtual void Redo();
    // Enables "&Zpět" / "&Nazpět" by the stacks (the main toolbar follows through
    // commandStatesChanged), then runs the selection-change handler.
    void UpdateUndoRedoState();
    UndoHistory *history() const { return m_history; }
    const QList<UndoElement> &UndoStack() const { return m_history->undoStack(); }
    const QList<UndoElement> &RedoStack() const { return m_history->redoStack(); }
    // The rich content (RTF) of the text before the next change, kept by a command
    // that replaces the text as plain text (the conversion to HTML): undoing that
    // change gives the formatting back with the text.
    void keepFormattingForNextChange(const QString &rtf);
    // The changes a command makes between begin and end become one undo step
    // (one element for all of them).
    void beginChangeGroup();
    void endChangeGroup();
    // Replaces the occurrences of find that start at the given positions (CR LF
    // positions, ascending, not overlapping) by replacement: one edit and one
    // undo step whose undo gives each occurrence back in place.
    void replaceAll(const QList<int> &starts, const QString &find, const QString &replacement);
    // The same for matches of an expression: ranges (Qt position, length,
    // ascending, not overlapping), each replaced by its own text (Qt's form).
    void replaceMatches(const QList<std::pair<int, int>> &ranges, const QStringList &qtTexts);

    // ---- editing behaviour shared by both kinds ----
    int EnterCount = 0;   // web windows: Enter presses since the last automatic recolouring
    // Recolours the whole source (web windows override it).
    virtual void recolourAll() {}
    // The selection-change handler: kind-specific state (ruler, format toolbar),
    // caret status, and the enabled states of the editing commands.
    void onSelChange();
    // The shared steps of activation that follow the window's own onActivate():
    // the Enter counter of web windows restarts, the undo state is shown.
    void afterActivate();

    // Load handler: runs once after the registry gave the window its identity.
    virtual void onLoad();
    // Activate handler (kind specific steps; the registry does the shared ones).
    virtual void onActivate() {}

    // Set when the close question was answered Yes but the save did not happen:
    // the window stayed open and the shutdown must stop.
    bool closeRefused() const { return m_closeRefused; }

    // The active document's caret status: hard line (1-based), line count, column,
    // position (1-based) and selection length.
    struct Caret {
        int line = 0, lines = 0, column = 0, position = 0, selection = 0;
    };
    Caret caretStatus() const;

    // Items put before the edit menu's in the right-button pop-up, for the point
    // clicked (screen coordinates): the spelling suggestions.  Set from outside;
    // a pop-up it leaves empty is the edit menu alone.
    std::function<void(QMenu *popup, const QPoint &globalPos)> addPopupItems;

    // The command table of the document windows (every row of both kinds).
    static const QList<Command> &commandTable();

signals:
    void closed(DocWindow *w);
    void modifiedChanged(bool modified);
    // Enabled states of the editing commands changed (undo, redo, cut, copy, paste).
    void commandStatesChanged();
    // The caret or the selection moved (the active window's status follows it).
    void caretMoved();

protected:
    void closeEvent(QCloseEvent *e) override;
    // The menus of the window, in their order.
    virtual QList<MenuLayout> menuLayouts() const;
    // The rows the window declares: the shared table, with the kind's own rows.
    virtual QList<Command> commandRows() const;
    // Binds handlers to the ids of the command table; subclasses bind their own.
    virtual void bindCommands();
    void buildMenus();
    void onTextChange();
    void onMouseDown(QMouseEvent *e, bool *handled);
    // Keys of the editor before it sees them; *handled swallows the key.  The
    // shared keys: Tab, Insert (overtyping), and the keys of the window's commands
    // that reach the editor because their menu item did not take them.  Web windows override it
    // for their own keys and call this one.  (The Enter counter of web windows
    // runs before it, for every key: countEnter.)
    virtual void onKeyDown(QKeyEvent *e, bool *handled);
    void countEnter(QKeyEvent *e);
    // Kind-specific steps of the selection-change handler (frmDoc: ruler and
    // format toolbar).  Runs only for the active window.
    virtual void selectionFormatChanged() {}
    // Enabled states of cut, copy, paste, select all (menu and main toolbar).
    void updateEditCommandStates();
    void placeCaret(const UndoHistory::Caret &c);
    void restoreFormatting(const QString &rtf, const UndoHistory::Caret &caret);

    bool isActive() const { return m_host && m_host->activeDocument() == this; }
    // The flag from the history's place and the formatting changes since the save.
    void updateModified();
    void showModified(bool modified);

    DocumentHost *m_host = nullptr;
    CommandSet m_commands;
    UndoHistory *m_history = nullptr;
    int m_changeGroup = 0;
    QList<QMenu *> m_menus;
    QMenu *m_editMenu = nullptr;
    bool m_web = false;
    int m_number = 0;
    QString m_key;
    QString m_path;
    bool m_modified = false;
    bool m_formatDirty = false;     // formatting changed since the last load or save
    std::optional<FormatState> m_formatBefore;   // formats a formatting command is replacing
    bool m_closeRefused = false;
    bool m_unloaded = false;
};
