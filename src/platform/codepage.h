#pragma once
// Windows-1250, the code page of the program's own files.  The conversion is
// bijective: the five unassigned bytes map to U+0081, U+0083, ... and back, so any
// byte sequence survives decode + encode.
#include <QByteArray>
#include <QString>

namespace Cp1250 {
QString decode(const QByteArray &bytes);
QString decode(const char *data, qsizetype len);
// Characters outside the code page become '?' (and *lossless is set false).
QByteArray encode(const QString &text, bool *lossless = nullptr);
bool canEncode(QChar c);
// True when every character of text has a byte (encode would be lossless).
bool canEncodeAll(const QString &text);
// Byte of a character, or -1 when the code page has none.
int byteOf(QChar c);
QChar charOf(unsigned char b);
} // namespace Cp1250
