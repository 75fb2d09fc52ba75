// RTF reader (and the writer on what it read): no crash, no sanitizer report, and the
// writer's output reads back to the same text.
#include "fuzzcommon.h"
#include "platform/rtfio.h"

#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzHeapReport();
    QByteArray rtf(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!RtfIO::looksLikeRtf(rtf.left(64)))
        rtf.prepend("{\\rtf1 ");
    const QFont base(QStringLiteral("Arial"), 10);
    QTextDocument doc;
    RtfIO::read(rtf, &doc, base);
    const QByteArray written = RtfIO::write(&doc, base);
    QTextDocument again;
    if (!RtfIO::read(written, &again, base))
        std::abort();
    if (again.toPlainText() != doc.toPlainText())
        std::abort();
    QTextDocument viaText;
    RtfIO::readText(QString::fromLatin1(rtf), &viaText, base);
    return 0;
}
