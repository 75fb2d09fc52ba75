#pragma once
// A label (text or picture) that reports presses, releases, clicks and double clicks.
#include <QLabel>
#include <QMouseEvent>

class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void pressed(QMouseEvent *e);
    void released(QMouseEvent *e);
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        emit pressed(e);
        e->accept();     // handled here, not by the parent
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        emit released(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            emit clicked();
        e->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        emit doubleClicked();
        e->accept();
    }
};
