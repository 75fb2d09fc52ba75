/*
 * Builds the frameless splash window that stays on top while the main window loads: a title, a
 * greeting, a status line, a progress bar with seven steps, and the version. A single-shot timer
 * emits timeToLoad 500 ms after construction, so whatever is connected to it starts half a second
 * later. The loader then reports each stage through showStage.
 */
#include "frmintro.h"

#include "platform/appinfo.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QVersionNumber>

frmIntro::frmIntro(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmIntro"));
    setWindowTitle(AppTitle());
    // The fixed size is given in twips and turned into pixels by twipsToPx.
    setFixedSize(twipsToPx(8400), twipsToPx(2400));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    setPalette(pal);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(18, 12, 18, 10);
    auto *title = new QLabel(AppTitle(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf(QStringLiteral("Arial"), 24, QFont::Bold);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: #FF0000;"));
    auto *hello = new QLabel(QStringLiteral("Vítejte..."), this);
    hello->setObjectName(QStringLiteral("lblVitejte"));
    lblStav = new QLabel(QStringLiteral("Stav: "), this);
    lblStav->setObjectName(QStringLiteral("lblStav"));
    pbStav = new QProgressBar(this);
    pbStav->setObjectName(QStringLiteral("pbStav"));
    pbStav->setTextVisible(false);
    // Range 0 to 7: each value passed to showStage is one of seven steps.
    pbStav->setRange(0, 7);
    pbStav->setValue(0);
    pbStav->setFixedHeight(14);
    lblVerze = new QLabel(this);
    lblVerze->setObjectName(QStringLiteral("lblVerze"));
    // Missing version parts read as 0, so version "2.1" shows as "verze: 2.1.0".
    const QVersionNumber ver = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    lblVerze->setText(QStringLiteral("verze: %1.%2.%3").arg(ver.majorVersion()).arg(ver.minorVersion()).arg(ver.microVersion()));
    lblVerze->setAlignment(Qt::AlignRight);
    v->addWidget(title);
    v->addWidget(hello);
    v->addStretch(1);
    v->addWidget(lblStav);
    v->addWidget(pbStav);
    v->addWidget(lblVerze);

    // Centred in the available area of the primary screen; without a screen, the window keeps its
    // default position.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(500);
    connect(timer, &QTimer::timeout, this, &frmIntro::timeToLoad);
    timer->start();
}

void frmIntro::showStage(int value, const QString &text)
{
    lblStav->setText(text);
    pbStav->setValue(value);
    // repaint draws at once instead of waiting for the event loop, which the loading may not reach
    // between stages.
    lblStav->repaint();
    pbStav->repaint();
}
