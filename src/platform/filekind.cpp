/*
 * Classifies a path by what stat reports, without opening it. It also turns that class into a
 * Czech message that explains why the path cannot be opened as a document.
 */
#include "filekind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace FileKind {

Kind of(const QString &path)
{
    if (path.isEmpty())
        return Kind::Missing;
    // stat follows symbolic links, so a link to a regular file counts as Regular and a link to
    // nothing ends in ENOENT, which gives Missing.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // ENOTDIR means a leading part of the path is not a folder, e.g. "a.txt/b", which names
        // nothing; other errors, such as no permission, give Unknown.
        switch (errno) {
        case ELOOP: return Kind::SymlinkLoop;
        case ENOENT:
        case ENOTDIR: return Kind::Missing;
        default: return Kind::Unknown;
        }
    }
    if (S_ISREG(st.st_mode))
        return Kind::Regular;
    if (S_ISDIR(st.st_mode))
        return Kind::Directory;
    if (S_ISFIFO(st.st_mode))
        return Kind::Fifo;
    if (S_ISCHR(st.st_mode))
        return Kind::CharDevice;
    if (S_ISBLK(st.st_mode))
        return Kind::BlockDevice;
    if (S_ISSOCK(st.st_mode))
        return Kind::Socket;
    return Kind::Unknown;
}

QString problem(const QString &path)
{
    // Shows the absolute path with native separators, also for a relative input.
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QString notRegular = QStringLiteral("„%1“ není obyčejný soubor").arg(shown);
    switch (of(path)) {
    case Kind::Regular:
    // Empty, so the caller goes on to open the file and lets that report any error.
    case Kind::Unknown: return QString();
    case Kind::Missing: return QStringLiteral("Soubor nebyl nalezen:\n") + shown;
    case Kind::Directory: return QStringLiteral("„%1“ je složka, ne soubor.").arg(shown);
    case Kind::Fifo: return notRegular + QStringLiteral(", ale pojmenovaná roura (FIFO).");
    case Kind::CharDevice: return notRegular + QStringLiteral(", ale znakové zařízení.");
    case Kind::BlockDevice: return notRegular + QStringLiteral(", ale blokové zařízení.");
    case Kind::Socket: return notRegular + QStringLiteral(", ale soket.");
    case Kind::SymlinkLoop: return QStringLiteral("„%1“ nelze otevřít: smyčka symbolických odkazů.").arg(shown);
    }
    // Reached only for a value outside the listed enumerators.
    return QString();
}

} // namespace FileKind
