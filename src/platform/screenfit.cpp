#include "screenfit.h"

#include <QGuiApplication>
#include <algorithm>
#include <QScreen>
#include <QWidget>

void fitToScreen(QWidget *w, bool centre)
{
    if (!w)
        return;
    QScreen *s = w->screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // The frame (title bar, borders) counts as well; before the window is shown
    // a window manager's frame is unknown, so a small allowance stands for it.
    const QSize frame = w->isVisible() ? w->frameGeometry().size() - w->geometry().size() : QSize(8, 32);
    const QSize room(std::max(100, area.width() - frame.width()), std::max(100, area.height() - frame.height()));
    QSize size = w->size().boundedTo(room).expandedTo(w->minimumSize().boundedTo(room));
    if (size != w->size())
        w->resize(size);
    // A window not placed yet is left to the window manager, which keeps it inside.
    if (!centre && !w->isVisible() && !w->testAttribute(Qt::WA_Moved))
        return;
    QRect r(w->pos(), w->size() + frame);
    if (centre) {
        r.moveCenter(area.center());
    } else {
        if (r.right() > area.right())
            r.moveRight(area.right());
        if (r.bottom() > area.bottom())
            r.moveBottom(area.bottom());
        if (r.left() < area.left())
            r.moveLeft(area.left());
        if (r.top() < area.top())
            r.moveTop(area.top());
    }
    w->move(r.topLeft());
}
