#pragma once
// The character links of the HTML symbol pages.  A link's address ends in "#",
// the character's Unicode code in hexadecimal, "_", and its byte in Windows-1250
// (0 when it has none): "...#00E9_233".
#include <QString>
#include <optional>

namespace SymbolLink {

struct Link {
    QString hex;        // the code as written in the link ("00E9")
    char32_t code = 0;  // its value
    int byte = 0;       // Windows-1250 byte, 0 when none
};

// The link of an address, or nothing when the address is not a character link:
// no "#", or the text after the first "#" is not 1-6 hex digits naming a
// character (1 ... 10FFFF, no surrogate) followed by "_" and a number 0-255.
std::optional<Link> parse(const QString &address);

// The character reference of a link's code: "&#x" + hex + ";".
QString reference(const Link &link);

} // namespace SymbolLink
