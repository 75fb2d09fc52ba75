/*
 * Turns bytes into text by a web-style charset name: the program's own code page goes through
 * Cp1250, other names through QTextCodec, and UTF-8 validity is checked with a stateless decoder.
 */
#include "charsets.h"

#include "codepage.h"

#include <QStringDecoder>
#include <QTextCodec>

namespace Charsets {

bool decode(const QByteArray &bytes, const QString &name, QString *out)
{
    // Names are trimmed and lowercased first, so " UTF-8 " finds the same codec as "utf-8".
    const QByteArray n = name.trimmed().toLatin1().toLower();
    if (n.isEmpty())
        return false;
    // The program's own code page, byte for byte.
    if (n == "windows-1250" || n == "cp1250" || n == "x-cp1250") {
        *out = Cp1250::decode(bytes);
        return true;
    }
    QTextCodec *codec = QTextCodec::codecForName(n);
    if (!codec)
        return false;
    *out = codec->toUnicode(bytes);
    if (out->startsWith(QChar(0xFEFF)))
        out->remove(0, 1);
    return true;
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);   // a cut sequence is an error
    const QString s = d(bytes);
    Q_UNUSED(s);
    return !d.hasError();
}

} // namespace Charsets
