#pragma once
// Text in a character set named as the web names it ("utf-8", "iso-8859-2",
// "windows-1250", "koi8-r", ...).
#include <QByteArray>
#include <QString>

namespace Charsets {
// Decodes bytes in the named character set; false (and out untouched) when the
// name is unknown.  A byte-order mark of UTF-8 or UTF-16 is dropped.
bool decode(const QByteArray &bytes, const QString &name, QString *out);
// True when bytes are valid UTF-8.
bool isUtf8(const QByteArray &bytes);
} // namespace Charsets
