#pragma once
// What both document windows (frmDoc, frmWeb) have under the same names, so that
// a command works the same on either kind: rtbText, lblType, lblTag, the window's
// Tag (document number), Undo, Redo, mFmode and their menus.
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
    // The document's text was replaced by a file's content (undo starts afresh).
    virtual void fileLoaded() {}

    virtual void Undo() {}
    virtual void Redo() {}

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
    void onSelChange();
    void onMouseDown(QMouseEvent *e, bool *handled);
    // Keys of the editor before it sees them; *handled swallows the key.
    virtual void onKeyDown(QKeyEvent *e, bool *handled) { Q_UNUSED(e); Q_UNUSED(handled); }

    CommandSet m_commands;
    QList<QMenu *> m_menus;
    QMenu *m_editMenu = nullptr;
    QString m_tag;
    bool m_closeRefused = false;
    bool m_unloaded = false;
};
