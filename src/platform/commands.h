#pragma once
// Menus, toolbars and shortcuts are built from tables of commands: key, caption,
// shortcut, tooltip, handler, the way the program's menu tables read.
#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

class QMenu;
class QToolBar;
class QWidget;

struct Command {
    QString key;                       // objectName of the action ("mFsave", "bold", ...)
    QString caption;                   // menu text with '&'; "-" is a separator
    QKeySequence shortcut;
    QString tooltip;
    std::function<void()> handler;     // empty: present but does nothing yet
    QString icon;                      // freedesktop icon name, optional
    bool checkable = false;
    QList<Command> submenu;            // non-empty: a submenu (handler unused)
};

struct MenuSpec {
    QString key;                       // objectName of the menu ("mSoubor")
    QString caption;
    QList<Command> items;
};

// Holds the actions made from tables, by key.
class CommandSet
{
public:
    QAction *add(const Command &c, QObject *owner);
    QMenu *buildMenu(const MenuSpec &table, QWidget *parent);
    void fillToolBar(QToolBar *bar, const QList<Command> &buttons, QObject *owner);
    QAction *action(const QString &key) const { return m_actions.value(key); }
    // Gives a command made without a handler its handler and enables it.
    bool setHandler(const QString &key, std::function<void()> handler);
    // Commands that have no handler yet are disabled, so nothing shows a dead item.
    void disableUnhandled();
    const QMap<QString, QAction *> &actions() const { return m_actions; }

private:
    QMap<QString, QAction *> m_actions;
};

// An icon of the installed icon theme, with a fallback name.
QIcon themeIcon(const QString &name, const QString &fallback = QString());
