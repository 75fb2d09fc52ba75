// libFuzzer target: the FTP listing parser (LIST in Unix and DOS form, MLSD) on
// arbitrary bytes.  Checks that every entry it yields can stand for a remote file:
// a name that is not empty, not "." or "..", without CR, LF or NUL; a size not below
// zero (0 for folders); the derived flags consistent; and that a whole reply gives
// at most one entry per line, the same entries as its lines one by one.
#include "ftp/ftplist.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

namespace {
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void checkEntry(const FtpEntry &e)
{
    check(!e.Filename.isEmpty());
    check(e.Filename != QLatin1String(".") && e.Filename != QLatin1String(".."));
    for (const QChar c : e.Filename)
        check(c != QLatin1Char('\r') && c != QLatin1Char('\n') && c.unicode() != 0);
    check(e.FileSize >= 0);
    check(!e.Directory || e.FileSize == 0);
    check(e.Normal == !e.Directory);
    check(e.Hidden == e.Filename.startsWith(QLatin1Char('.')));
    check(e.Permissions.isEmpty() || e.Permissions.size() == 9);
    check(!e.LastWriteTime.isValid() || e.LastWriteTime.date().isValid());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QDate today(2026, 12, 13);
    const QList<FtpEntry> list = FtpList::parseList(bytes, today);
    const QList<FtpEntry> mlsd = FtpList::parseMlsd(bytes);
    const qsizetype lineCount = bytes.count('\n') + 1;
    check(list.size() <= lineCount && mlsd.size() <= lineCount);

    QList<FtpEntry> oneByOne;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        FtpEntry e;
        if (FtpList::parseListLine(FtpList::decodeName(line), &e, today))
            oneByOne.append(e);
    }
    check(oneByOne == list);
    for (const FtpEntry &e : list)
        checkEntry(e);
    for (const FtpEntry &e : mlsd)
        checkEntry(e);
    return 0;
}
