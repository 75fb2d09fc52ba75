#pragma once
// The command registry.  Every command is declared once, as a row of a table:
// where it stands (its menu), its id, caption, shortcut, icon and whether it is
// checkable.  A window binds a handler and an enabled rule to an id and gets one
// QAction per id; its menus are built from the rows in table order, its
// toolbars, pop-ups and keys place commands by id.  Tooltips are made from the
// caption and the shortcut, so they can never disagree with the keys.
#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QKeyEvent;
class QMenu;
class QToolBar;
class QWidget;

struct Command {
    QString menu;                      // objectName of the menu the row stands in ("" = none: toolbar only)
    QString key;                       // the id, objectName of the action ("mFsave", "bold"); "-" separator
    QString caption;                   // menu text with '&'; for a toolbar button its tooltip caption
    QKeySequence shortcut;             // the key bound to the action
    QString icon;                      // freedesktop icon name, optional
    bool checkable = false;
    QString keyOf;                     // a toolbar button running another command: whose shortcut its tooltip names
    QString tooltip;                   // explicit tooltip (rare); empty = made from caption and shortcut
};

// A top-level menu: its objectName and caption.  Its items are the rows that
// name it; a row whose id is itself a menu of other rows becomes a submenu.
struct MenuLayout {
    QString key;
    QString caption;
};

namespace Commands {
// Tables are registered once (process-wide, constant) so that a toolbar button
// can name the shortcut of a command declared elsewhere.
void registerTable(const QList<Command> *table);
const Command *find(const QString &id);
// "Caption (Shortcut)" from a row: '&' and a trailing "..." kept as written.
QString tooltipOf(const Command &c);
// Every registered row with a shortcut, for the help's key table.
QList<Command> shortcutRows();
} // namespace Commands

// The actions of one window, made from tables.
class CommandSet
{
public:
    // Declares every row of the table for owner (actions are children of owner).
    void declare(const QList<Command> &table, QObject *owner);
    // One more row (rows made at run time, e.g. from a catalogue).
    QAction *declare(const Command &c, QObject *owner);

    // Binds the handler (and optionally the enabled rule) of an id.  Rows without
    // a handler are shown disabled, so nothing is a dead item.
    bool bind(const QString &id, std::function<void()> handler, std::function<bool()> enabled = {});
    // Re-evaluates every enabled rule, or those of the ids given.
    void updateEnabled();
    void updateEnabled(const QStringList &ids);

    // Builds a top-level menu from the rows that stand in it.
    QMenu *buildMenu(const MenuLayout &menu, QWidget *parent);
    // Places the ids on a toolbar ("-" separator); each button's widget gets the id as objectName.
    void fillToolBar(QToolBar *bar, const QStringList &ids, QAction *before = nullptr);

    QAction *action(const QString &id) const { return m_actions.value(id); }
    // Runs a command by its id when it is enabled; false otherwise.
    bool trigger(const QString &id);
    // A key event that matches the shortcut of a command: runs it when enabled.
    // True when the key belongs to a command (the caller swallows it).
    bool handleKey(QKeyEvent *e);
    const QMap<QString, QAction *> &actions() const { return m_actions; }

private:
    void fillMenu(QMenu *m, const QString &menuKey, const QSet<QString> &menus, QWidget *parent);

    QList<Command> m_rows;
    QMap<QString, QAction *> m_actions;
    QMap<QString, std::function<bool()>> m_enabled;
};

// An icon of the installed icon theme, with a fallback name.
QIcon themeIcon(const QString &name, const QString &fallback = QString());
