#include "anigif.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {
bool fail(QString *error, const QString &msg)
{
    if (error)
        *error = msg;
    return false;
}

// The error numbers the messages have always given: 70 permission denied,
// 75 path or file access error, 481 invalid picture.
QString readError(int number) { return QStringLiteral("Error No. %1 when reading file").arg(number); }

// Every frame starts with a graphic control block: the end of the block before it,
// the extension introducer and the graphic control label.
const QByteArray kFrameMarker("\x00\x21\xF9", 3);
} // namespace

bool LoadAnimatedGif(const QString &path, QList<GifFrame> *frames, QString *error)
{
    if (frames)
        frames->clear();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return fail(error, QStringLiteral("File ") + QDir::toNativeSeparators(path) + QStringLiteral(" not found"));

    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, readError(f.error() == QFileDevice::PermissionsError ? 70 : 75));
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return fail(error, readError(75));

    // The header runs up to the first frame's graphic control block.
    const qsizetype first = data.indexOf(kFrameMarker);
    if (first < 0 || !data.startsWith("GIF"))
        return fail(error, QStringLiteral("This file is not a *.gif file"));
    qsizetype markers = 0;
    for (qsizetype at = first; at >= 0; at = data.indexOf(kFrameMarker, at + 3))
        ++markers;

    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QList<GifFrame> read;
    QImage image;
    while (read.size() < markers && reader.read(&image))
        read.append(GifFrame{image, qMax(0, reader.nextImageDelay())});
    // Each frame announced by a control block has to come out whole.
    if (read.isEmpty() || read.size() < markers)
        return fail(error, readError(481));
    if (frames)
        *frames = read;
    return true;
}
