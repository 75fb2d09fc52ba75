/*
 * Keeps process-wide command tables for lookup by id, and per-window action sets built from rows.
 * CommandSet::declare turns rows into QActions keyed by id and keeps every row in order; bind then
 * attaches a handler and an optional enabled rule, and only then is the action enabled. Menus are
 * built from the stored rows, toolbars from id lists, and keys are matched against the actions'
 * shortcuts. A row's keyOf is resolved only against tables registered before that row is declared.
 */
#include "commands.h"

#include <QKeyEvent>
#include <QMenu>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

namespace {
// A function-local static, so the list exists on first use; it holds pointers only, so each
// registered table must outlive every lookup.
QList<const QList<Command> *> &tables()
{
    static QList<const QList<Command> *> t;
    return t;
}
} // namespace

QIcon themeIcon(const QString &name, const QString &fallback)
{
    if (name.isEmpty())
        return {};
    QIcon i = QIcon::fromTheme(name);
    if (i.isNull() && !fallback.isEmpty())
        i = QIcon::fromTheme(fallback);
    return i;
}

void Commands::registerTable(const QList<Command> *table)
{
    if (!tables().contains(table))
        tables() << table;
}

// Searches the tables in registration order and returns the first row with the id, or null.
const Command *Commands::find(const QString &id)
{
    for (const QList<Command> *t : std::as_const(tables()))
        for (const Command &c : *t)
            if (c.key == id)
                return &c;
    return nullptr;
}

QString Commands::tooltipOf(const Command &c)
{
    if (!c.tooltip.isEmpty())
        return c.tooltip;
    // Example: caption "&Save" with Ctrl+S gives "Save (Ctrl+S)". When keyOf names a registered
    // command, that command's shortcut replaces the row's own; an unknown keyOf leaves the row's
    // shortcut.
    QString text = c.caption;
    text.remove(QLatin1Char('&'));
    QKeySequence keys = c.shortcut;
    if (!c.keyOf.isEmpty())
        if (const Command *o = find(c.keyOf))
            keys = o->shortcut;
    if (keys.isEmpty())
        return text;
    return text + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QLatin1Char(')');
}

QList<Command> Commands::shortcutRows()
{
    QList<Command> out;
    QStringList seen;
    for (const QList<Command> *t : std::as_const(tables()))
        for (const Command &c : *t)
            if (!c.shortcut.isEmpty() && !seen.contains(c.key)) {
                seen << c.key;
                out << c;
            }
    return out;
}

QAction *CommandSet::declare(const Command &c, QObject *owner)
{
    // Every row is kept, separators and repeated ids too, because the menus are laid out from this
    // list in its order.
    m_rows << c;
    // Separators and empty ids get no action, so null is returned for them; a repeated id returns
    // its existing action unchanged.
    if (c.key.isEmpty() || c.key == QLatin1String("-") || m_actions.contains(c.key))
        return m_actions.value(c.key);
    auto *a = new QAction(c.caption, owner);
    a->setObjectName(c.key);
    if (!c.shortcut.isEmpty()) {
        a->setShortcut(c.shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setToolTip(Commands::tooltipOf(c));
    if (!c.icon.isEmpty())
        a->setIcon(themeIcon(c.icon));
    a->setCheckable(c.checkable);
    a->setEnabled(false);              // until a handler is bound
    m_actions.insert(c.key, a);
    return a;
}

void CommandSet::declare(const QList<Command> &table, QObject *owner)
{
    for (const Command &c : table)
        declare(c, owner);
}

bool CommandSet::bind(const QString &id, std::function<void()> handler, std::function<bool()> enabled)
{
    QAction *a = m_actions.value(id);
    if (!a || !handler)
        return false;
    QObject::connect(a, &QAction::triggered, a, [h = std::move(handler)] { h(); });
    a->setProperty("varnelBound", true);
    if (enabled)
        m_enabled.insert(id, std::move(enabled));
    // A rule given by an earlier bind of the id stays in force when this call gives none.
    a->setEnabled(m_enabled.contains(id) ? m_enabled.value(id)() : true);
    return true;
}

void CommandSet::updateEnabled()
{
    // Only ids with a rule are touched: a bound action without one stays enabled, and an unbound
    // one stays disabled.
    for (auto it = m_enabled.cbegin(); it != m_enabled.cend(); ++it)
        if (QAction *a = m_actions.value(it.key()))
            a->setEnabled(it.value()());
}

void CommandSet::updateEnabled(const QStringList &ids)
{
    for (const QString &id : ids)
        if (QAction *a = m_actions.value(id))
            if (const auto rule = m_enabled.value(id))
                a->setEnabled(rule());
}

void CommandSet::fillMenu(QMenu *m, const QString &menuKey, const QSet<QString> &menus, QWidget *parent)
{
    for (const Command &c : std::as_const(m_rows)) {
        if (c.menu != menuKey)
            continue;
        if (c.key == QLatin1String("-")) {
            m->addSeparator();
            continue;
        }
        // An id that some row names as its menu becomes a submenu, filled by recursion from those
        // rows; rows whose id has no action are left out.
        if (menus.contains(c.key)) {     // rows stand in it: a submenu
            auto *sub = new QMenu(c.caption, m);
            sub->setObjectName(c.key);
            if (!c.icon.isEmpty())
                sub->setIcon(themeIcon(c.icon));
            fillMenu(sub, c.key, menus, parent);
            m->addMenu(sub);
        } else if (QAction *a = m_actions.value(c.key)) {
            m->addAction(a);
        }
    }
}

QMenu *CommandSet::buildMenu(const MenuLayout &menu, QWidget *parent)
{
    auto *m = new QMenu(menu.caption, parent);
    m->setObjectName(menu.key);
    QSet<QString> menus;
    for (const Command &c : std::as_const(m_rows))
        menus.insert(c.menu);
    fillMenu(m, menu.key, menus, parent);
    return m;
}

void CommandSet::fillToolBar(QToolBar *bar, const QStringList &ids, QAction *before)
{
    for (const QString &id : ids) {
        if (id == QLatin1String("-")) {
            if (before)
                bar->insertSeparator(before);
            else
                bar->addSeparator();
            continue;
        }
        QAction *a = m_actions.value(id);
        if (!a)
            continue;
        if (before)
            bar->insertAction(before, a);
        else
            bar->addAction(a);
        if (QWidget *w = bar->widgetForAction(a))
            w->setObjectName(id);
    }
}

bool CommandSet::trigger(const QString &id)
{
    QAction *a = m_actions.value(id);
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    return true;
}

bool CommandSet::handleKey(QKeyEvent *e)
{
    // Partial matches are skipped. The actions are scanned in id order, so the first id wins when
    // two share a key. A disabled match still returns true, so the key is swallowed.
    const QKeySequence pressed(e->keyCombination());
    for (QAction *a : std::as_const(m_actions)) {
        if (a->shortcut().isEmpty() || a->shortcut().matches(pressed) != QKeySequence::ExactMatch)
            continue;
        if (a->isEnabled())
            a->trigger();
        return true;
    }
    return false;
}
