// RTF to HTML: no crash, no sanitizer report.
#include "convert/rtftohtml.h"
#include "fuzzcommon.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzHeapReport();
    // Latin-1 turns each byte into one character, so every possible byte value reaches the
    // converter as it is.
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    XToHtml x;
    x.ConvertRTF(text);
    (void)x.HTML();
    return 0;
}
