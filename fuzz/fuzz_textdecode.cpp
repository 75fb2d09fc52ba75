// libFuzzer target: the decoding of user documents (TextFile::decodeDocument).
// Any bytes decode; what was decoded encodes back to the same bytes in the
// encoding that was recognised, and the line-end style matches the text.
#include "platform/textfile.h"
#include "fuzzfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TextFile::Decoded d = TextFile::decodeDocument(bytes);
    fuzzCheck(d.lineEnds == TextFile::lineEndsOf(d.text));
    if (d.encoding == TextFile::Encoding::Utf8Bom)
        fuzzCheck(bytes.startsWith("\xEF\xBB\xBF"));
    for (bool web : {false, true}) {
        bool switched = true;
        const QByteArray back = TextFile::encodeDocument(d.text, d.encoding, web, &switched);
        fuzzCheck(!switched);
        fuzzCheck(back == bytes);
    }
    // Text with CR LF line ends in LF style and back.
    const QString crlf = TextFile::toCrLf(d.text);
    const QString lf = TextFile::withLineEnds(crlf, TextFile::LineEnds::Lf);
    fuzzCheck(!lf.contains(QLatin1Char('\r')));
    fuzzCheck(TextFile::toCrLf(lf) == crlf);
    return 0;
}
