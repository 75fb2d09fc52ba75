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
        QLabel::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        emit released(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            emit clicked();
        QLabel::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        emit doubleClicked();
        QLabel::mouseDoubleClickEvent(e);
    }
};
