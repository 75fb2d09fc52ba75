// libFuzzer target: the character links of the HTML symbol pages
// (SymbolLink::parse).  A link it accepts names a character (1 ... 10FFFF, no
// surrogate) and a byte 0 ... 255; written again in the pages' form it reads the
// same; its reference is "&#x" + the code as written + ";".
#include "web/symbollink.h"
#include "fuzzfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString address = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<SymbolLink::Link> link = SymbolLink::parse(address);
    if (!address.contains(QLatin1Char('#')))
        fuzzCheck(!link);
    if (!link)
        return 0;
    fuzzCheck(link->code >= 1 && link->code <= 0x10FFFF && !(link->code >= 0xD800 && link->code <= 0xDFFF));
    fuzzCheck(link->byte >= 0 && link->byte <= 255);
    fuzzCheck(!link->hex.isEmpty() && link->hex.size() <= 6);
    bool ok = false;
    fuzzCheck(link->hex.toUInt(&ok, 16) == link->code && ok);
    const QString again = QStringLiteral("symbols.htm#") + link->hex + QLatin1Char('_') + QString::number(link->byte);
    const std::optional<SymbolLink::Link> back = SymbolLink::parse(again);
    fuzzCheck(back && back->hex == link->hex && back->code == link->code && back->byte == link->byte);
    fuzzCheck(SymbolLink::reference(*link) == QStringLiteral("&#x") + link->hex + QLatin1Char(';'));
    return 0;
}
