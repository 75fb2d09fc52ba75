#include "commands.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

QIcon themeIcon(const QString &name, const QString &fallback)
{
    if (name.isEmpty())
        return {};
    QIcon i = QIcon::fromTheme(name);
    if (i.isNull() && !fallback.isEmpty())
        i = QIcon::fromTheme(fallback);
    return i;
}

QAction *CommandSet::add(const Command &c, QObject *owner)
{
    auto *a = new QAction(c.caption, owner);
    a->setObjectName(c.key);
    if (!c.shortcut.isEmpty()) {
        a->setShortcut(c.shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    if (!c.tooltip.isEmpty())
        a->setToolTip(c.tooltip);
    if (!c.icon.isEmpty())
        a->setIcon(themeIcon(c.icon));
    a->setCheckable(c.checkable);
    if (c.handler) {
        auto h = c.handler;
        QObject::connect(a, &QAction::triggered, owner, [h] { h(); });
    } else if (c.submenu.isEmpty()) {
        a->setProperty("varnelNoHandler", true);
    }
    if (!c.key.isEmpty())
        m_actions.insert(c.key, a);
    return a;
}

QMenu *CommandSet::buildMenu(const MenuSpec &table, QWidget *parent)
{
    auto *m = new QMenu(table.caption, parent);
    m->setObjectName(table.key);
    for (const Command &c : table.items) {
        if (c.caption == QLatin1String("-")) {
            m->addSeparator();
        } else if (!c.submenu.isEmpty()) {
            QMenu *sub = buildMenu(MenuSpec{c.key, c.caption, c.submenu}, m);
            m->addMenu(sub);
        } else {
            m->addAction(add(c, parent));
        }
    }
    return m;
}

void CommandSet::fillToolBar(QToolBar *bar, const QList<Command> &buttons, QObject *owner)
{
    for (const Command &c : buttons) {
        if (c.caption == QLatin1String("-")) {
            bar->addSeparator();
            continue;
        }
        QAction *a = add(c, owner);
        bar->addAction(a);
        if (QWidget *w = bar->widgetForAction(a))
            w->setObjectName(c.key);
    }
}

bool CommandSet::setHandler(const QString &key, std::function<void()> handler)
{
    QAction *a = m_actions.value(key);
    if (!a)
        return false;
    a->setProperty("varnelNoHandler", QVariant());
    QObject::connect(a, &QAction::triggered, a, [h = std::move(handler)] { h(); });
    a->setEnabled(true);
    return true;
}

void CommandSet::disableUnhandled()
{
    for (QAction *a : std::as_const(m_actions))
        if (a->property("varnelNoHandler").toBool())
            a->setEnabled(false);
}
