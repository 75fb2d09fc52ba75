/*
 * Parses a symbol page link address into the hex code as written, the character's value and its
 * byte, checking every part of the text before any conversion. It also builds the hexadecimal
 * character reference from that same hex text.
 */
#include "symbollink.h"

namespace SymbolLink {

namespace {
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}
} // namespace

std::optional<Link> parse(const QString &address)
{
    const qsizetype hash = address.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return std::nullopt;
    const QString rest = address.mid(hash + 1);
    const qsizetype bar = rest.indexOf(QLatin1Char('_'));
    if (bar < 0)
        return std::nullopt;
    const QString h = rest.left(bar);
    const QString d = rest.mid(bar + 1);
    // The length limits come before the digit checks, so toUInt and toInt below see at most six
    // hex or three decimal digits. A byte such as "999" still passes here and is turned away by
    // the byte > 255 test.
    if (h.isEmpty() || h.size() > 6 || d.isEmpty() || d.size() > 3)
        return std::nullopt;
    for (QChar c : h)
        if (!isHexDigit(c))
            return std::nullopt;
    for (QChar c : d)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const uint code = h.toUInt(nullptr, 16);
    const int byte = d.toInt();
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || byte > 255)
        return std::nullopt;
    return Link{h, char32_t(code), byte};
}

QString reference(const Link &link) { return QStringLiteral("&#x") + link.hex + QLatin1Char(';'); }

} // namespace SymbolLink
