// libFuzzer target: the version block of the file information window
// (CFileVersionInfo) on any file that starts like a Windows program ("MZ" is put
// in front of an input that lacks it, and it is padded to the 64 bytes the
// reader asks for).  The reader walks the program's headers, its resource tree
// and the version block itself; it never reads outside the file, and a file it
// takes as a version block shows every item as text.
#include "panels/fileinfo.h"
#include "fuzzfile.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!bytes.startsWith("MZ"))
        bytes.prepend("MZ");
    if (bytes.size() < 64)
        bytes.append(QByteArray(64 - bytes.size(), '\0'));
    static const QString path = fuzzTempPath("fileversion", "program.exe");
    fuzzWriteFile(path, bytes);
    CFileVersionInfo info;
    info.setFullPathName(path);
    const QStringList items = CFileVersionInfo::items();
    for (const QString &item : items) {
        const QString v = info.value(item);
        if (!info.Available)
            fuzzCheck(v.isEmpty());
        fuzzCheck(v.size() <= bytes.size());
    }
    return 0;
}
