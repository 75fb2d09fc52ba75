// Temporary stand-in until the RTF reader/writer (rtfio.cpp) is in the tree, so
// that the platform library links.  Weak definitions: the real ones win.
#include "rtfio.h"

#include <QTextDocument>

namespace RtfIO {
__attribute__((weak)) QByteArray write(const QTextDocument *, const QFont &)
{
    return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1250 }");
}
__attribute__((weak)) bool read(const QByteArray &, QTextDocument *, const QFont &) { return false; }
__attribute__((weak)) bool looksLikeRtf(const QByteArray &head)
{
    return head.trimmed().startsWith("{\\rtf");
}
} // namespace RtfIO
