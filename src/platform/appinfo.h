#pragma once
// Facts about the program that every subsystem may show: its title, the maker's
// web address, and the colour values of the configuration (red in the low byte).
#include <QColor>
#include <QString>

// The program's title, used by message boxes and windows.
inline QString AppTitle() { return QStringLiteral("Varnel Text Editor"); }

// The maker's web site (status bar picture, generator line of new pages).
inline QString MakerSite() { return QStringLiteral("https://www.varnel.cz/"); }

// Colour value with red in the low byte <-> QColor.
inline QColor colorFromValue(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
inline int valueFromColor(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
