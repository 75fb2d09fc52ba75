#pragma once
// What both document windows (frmDoc, frmWeb) have under the same names, so that
// a command works the same on either kind: rtbText, lblType, lblTag, the window's
// Tag (document number), Undo, Redo, mFmode and their menus.
#include "undohistory.h"
#include "platform/commands.h"
#include "platform/richtextbox.h"

#include <QLabel>
#include <QList>
#include <QWidget>

class QMenu;
class QMdiSubWindow;

class DocWindow : public QWidget
{
    Q_OBJECT
public:
    DocWindow(RichTextBox::Kind kind, QWidget *parent = nullptr);
    ~DocWindow() override;

    RichTextBox *rtbText = nullptr;
    QLabel *lblType = nullptr;      // hidden: "doc" or "web"
    QLabel *lblTag = nullptr;       // hidden: key of the document's tab
    QAction *mFmode = nullptr;      // "&Webový režim"

    bool isWeb() const { return lblType->text() == QLatin1String("web"); }
    QString Tag() const { return m_tag; }         // document number N as text
    void setTag(const QString &t) { m_tag = t; }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &c);
    QString defaultCaption() const { return lblTag->text(); }
    // The document has no file yet (its caption is still the default one).
    bool hasNoFile() const;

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
    // Enables "&Zpět" / "&Nazpět" and the main toolbar's "undo" / "redo" by the
    // stacks, then runs the selection-change handler.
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

signals:
    void closed(DocWindow *w);

protected:
    void closeEvent(QCloseEvent *e) override;
    // Builds the menu bar from tables; subclasses add their own menus.
    virtual QList<MenuSpec> menuTables();
    void buildMenus();
    void onTextChange();
    void onMouseDown(QMouseEvent *e, bool *handled);
    // Keys of the editor before it sees them; *handled swallows the key.  The
    // shared keys: Tab, Insert (overtyping), and the Ctrl keys that reach the
    // editor because their menu item did not take them.  Web windows override it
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

    CommandSet m_commands;
    UndoHistory *m_history = nullptr;
    int m_changeGroup = 0;
    QList<QMenu *> m_menus;
    QMenu *m_editMenu = nullptr;
    QString m_tag;
    bool m_closeRefused = false;
    bool m_unloaded = false;
};
