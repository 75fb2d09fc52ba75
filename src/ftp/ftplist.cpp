#include "ftp/ftplist.h"

bool FtpEntry::operator==(const FtpEntry &o) const
{
    return Filename == o.Filename && FileSize == o.FileSize && LastWriteTime == o.LastWriteTime
           && Directory == o.Directory && SymLink == o.SymLink && ReadOnly == o.ReadOnly && Hidden == o.Hidden
           && System == o.System && Archive == o.Archive && Normal == o.Normal && Temporary == o.Temporary
           && Compressed == o.Compressed && Offline == o.Offline && Permissions == o.Permissions;
}

namespace FtpList {
bool parseListLine(QStringView, FtpEntry *, const QDate &, Format *) { return false; }
bool parseMlsdLine(QStringView, FtpEntry *) { return false; }
QList<FtpEntry> parseList(const QByteArray &, const QDate &) { return {}; }
QList<FtpEntry> parseMlsd(const QByteArray &) { return {}; }
QString decodeName(const QByteArray &bytes) { return QString::fromUtf8(bytes); }
} // namespace FtpList
