#pragma once
// Lengths in 1/1440 inch <-> device pixels of the primary screen.
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

inline double screenDpi()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}
inline int twipsToPx(double twips) { return int(std::lround(twips * screenDpi() / 1440.0)); }
inline int pxToTwips(double px) { return int(std::lround(px * 1440.0 / screenDpi())); }
