// libFuzzer target: the animated GIF loader of the converter (LoadAnimatedGif) on
// any file.  It either refuses the file with a message or gives at least one
// whole frame, with a delay that is not negative.
#include "convert/anigif.h"
#include "fuzzcommon.h"
#include "fuzzfile.h"

#include <QImageReader>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QString path = fuzzTempPath("anigif", "busy.gif");
    fuzzWriteFile(path, bytes);
    QList<GifFrame> frames;
    QString error;
    const bool ok = LoadAnimatedGif(path, &frames, &error);
    if (!ok) {
        fuzzCheck(!error.isEmpty() && frames.isEmpty());
        return 0;
    }
    fuzzCheck(!frames.isEmpty());
    for (const GifFrame &f : frames)
        fuzzCheck(!f.image.isNull() && f.delay >= 0);
    return 0;
}
