#pragma once
// Directory listings of FTP servers, taken apart into entries.
//
// Two kinds of reply are read:
//  - LIST, whose lines have no standard form: the Unix form of "ls -l"
//    ("drwxr-xr-x 2 user group 4096 Dec 13 16:18 name") and the DOS form
//    ("12-13-26  04:18PM  <DIR>  name", "12-13-2026 16:18 1234 name") are read;
//  - MLSD, the machine-readable listing ("type=file;size=12;modify=20261213161800; name").
// A line that cannot be read is skipped; a date that cannot be read leaves
// LastWriteTime invalid (shown empty), the entry itself is kept.  Each name keeps
// the bytes the server sent (RawName, what commands about it must send back) and is
// shown decoded in the server's encoding, including odd ones such as
// "..\..\evil.txt": deciding whether a name is safe as a local file name is the
// caller's business.  No function here opens a window or touches the network.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

// One entry of a remote directory.  The flags carry the names the program's
// attribute column uses; a server tells little of them, so they are derived:
// Directory from the entry's type, ReadOnly from a missing owner write bit (Unix),
// Hidden for names starting with ".", Normal for a plain file.  The others stay false.
struct FtpEntry {
    QString Filename;             // as shown: RawName decoded in the server's encoding
    QByteArray RawName;           // the name's bytes as the server sent them
    qint64 FileSize = 0;          // bytes; 0 for folders; 64-bit (files over 4 GiB)
    QDateTime LastWriteTime;      // local time; invalid when the listing's date could not be read
    bool Directory = false;
    bool SymLink = false;         // Unix "l" entry; Filename is the link's own name (without " -> target")
    bool ReadOnly = false;
    bool Hidden = false;
    bool System = false;
    bool Archive = false;
    bool Normal = false;
    bool Temporary = false;
    bool Compressed = false;
    bool Offline = false;
    QString Permissions;          // Unix "rwxr-xr-x" (9 characters) or empty

    bool operator==(const FtpEntry &o) const;
};

namespace FtpList {

enum class Format { Unknown, Unix, Dos, Mlsd };

// How a server writes names: UTF-8 (it lists UTF8 in FEAT), else the per-server
// choice, Windows-1250 unless the user chose another.
enum class NameEncoding { Utf8, Cp1250, Latin2 };
// "utf-8", "windows-1250" (also empty), "iso-8859-2".
NameEncoding encodingFromName(const QString &name);
QString encodingLabel(NameEncoding e);   // "UTF-8", "Windows-1250", "ISO-8859-2"

// One line of a LIST reply (without its line end).  today gives the year of Unix
// dates without one ("Dec 13 16:18": this year, or last year when that would lie
// more than a day in the future).  Returns false for lines that hold no entry
// ("total 12", blank lines, ".", "..", unreadable lines).
bool parseListLine(QStringView line, FtpEntry *entry, const QDate &today = QDate::currentDate(),
                   Format *format = nullptr);

// One line of an MLSD reply.  Entries of type cdir and pdir ("." and "..") are skipped.
bool parseMlsdLine(QStringView line, FtpEntry *entry);

// Whole replies as they come from the data connection (CR LF or LF line ends).
QList<FtpEntry> parseList(const QByteArray &data, const QDate &today = QDate::currentDate(),
                          NameEncoding encoding = NameEncoding::Utf8);
QList<FtpEntry> parseMlsd(const QByteArray &data, NameEncoding encoding = NameEncoding::Utf8);

// Bytes of the server as text.  UTF-8 that is not valid UTF-8 is shown as
// Windows-1250 (the bytes stay as they are in RawName).
QString decodeName(const QByteArray &bytes, NameEncoding encoding = NameEncoding::Utf8);
// A name typed by the user in the server's encoding; ok false when a character
// has no byte there.
QByteArray encodeName(const QString &name, NameEncoding encoding, bool *ok = nullptr);

} // namespace FtpList
