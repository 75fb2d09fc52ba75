#pragma once
// The splash window shown while the main window loads.
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

class frmIntro : public QWidget
{
    Q_OBJECT
public:
    explicit frmIntro(QWidget *parent = nullptr);

    QLabel *lblStav = nullptr;
    QProgressBar *pbStav = nullptr;
    QLabel *lblVerze = nullptr;
    QTimer *timer = nullptr;

    void showStage(int value, const QString &text);

signals:
    void timeToLoad();
};
