/*
 * Finds, once per run, the folders the program reads from and writes to, and maps its backslash
 * relative paths onto them. ProgramDir, WritableRoot and UserConfigDir each fill a file-wide
 * cached string on their first call. An empty cache means not found yet, so the setters and reset
 * take effect on the next call. WritableRoot depends on ProgramDir, and readPath and writePath
 * join relative paths onto these folders. WritableRoot and chooseIniPath also bring data found one
 * folder deeper up to the current places.
 */
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_programDir, g_writableRoot, g_userConfigDir;

bool isWritableDir(const QString &dir)
{
    QFileInfo fi(dir);
    return fi.isDir() && fi.isWritable();
}
} // namespace

QString Paths::ProgramDir()
{
    // Example: an executable in /usr/bin, with no /usr/bin/data but with an existing
    // /usr/share/varnel, resolves to that folder's canonical path. With neither folder, the
    // executable's folder is used anyway, or the current directory when that folder is empty.
    if (g_programDir.isEmpty()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        if (!exeDir.isEmpty() && QFileInfo(exeDir + QStringLiteral("/data")).isDir()) {
            g_programDir = exeDir;
        } else {
            const QDir up(exeDir + QStringLiteral("/../share/varnel"));
            if (up.exists())
                g_programDir = up.canonicalPath();
            else
                g_programDir = exeDir.isEmpty() ? QDir::currentPath() : exeDir;
        }
    }
    return g_programDir;
}

QString Paths::WritableRoot()
{
    if (g_writableRoot.isEmpty()) {
        const QString pd = ProgramDir();
        // Writes go to ProgramDir only when it is an existing folder the process may write to;
        // otherwise they go to the per-user folder.
        if (isWritableDir(pd)) {
            g_writableRoot = pd;
        } else {
            // One folder named after the program below the user's data folder
            // (~/.local/share/varnel); AppDataLocation would add the organisation
            // name as well.  Data an earlier build kept one folder deeper moves up.
            g_writableRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/varnel");
            QDir().mkpath(g_writableRoot);
            const QString earlier = g_writableRoot + QStringLiteral("/varnel/data");
            // The folder is moved only while no data folder exists at the new place, so an
            // existing one is never overwritten or merged.
            if (QFileInfo(earlier).isDir() && !QFileInfo::exists(g_writableRoot + QStringLiteral("/data")))
                QDir().rename(earlier, g_writableRoot + QStringLiteral("/data"));
        }
    }
    return g_writableRoot;
}

QString Paths::UserConfigDir()
{
    // One folder named after the program below the user's configuration folder
    // (~/.config/varnel).  AppConfigLocation would add the organisation name as
    // well and give ~/.config/varnel/varnel.
    if (g_userConfigDir.isEmpty())
        g_userConfigDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/varnel");
    return g_userConfigDir;
}

QString Paths::chooseIniPath()
{
    const QString local = ProgramDir() + QStringLiteral("/talvo.ini");
    if (QFileInfo::exists(local))
        return local;
    const QString user = UserConfigDir() + QStringLiteral("/talvo.ini");
    // Earlier builds kept the file one folder deeper (".../varnel/varnel/"): it
    // is copied to its place once, so those settings are not lost.
    const QString earlier = UserConfigDir() + QStringLiteral("/varnel/talvo.ini");
    // The file is copied, not moved, and only while the per-user file is missing, so settings
    // saved there later are never overwritten by the older copy.
    if (!QFileInfo::exists(user) && QFileInfo(earlier).isFile()) {
        QDir().mkpath(UserConfigDir());
        QFile::copy(earlier, user);
    }
    return user;
}

QString Paths::nativeRelative(const QString &rel)
{
    QString r = rel;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (r.startsWith(QLatin1Char('/')))
        r.remove(0, 1);
    return r;
}

QString Paths::programPath(const QString &rel)
{
    return ProgramDir() + QLatin1Char('/') + nativeRelative(rel);
}

QString Paths::findNoCase(const QString &absPath)
{
    // Example: for "/opt/p/Data/Calendar.ini" where only "/opt/p/data/calendar.ini" exists, "/opt"
    // and "/opt/p" match exactly. "Data" is then found as "data" in the listing of "/opt/p",
    // "Calendar.ini" as "calendar.ini", and the rebuilt path is returned.
    if (QFileInfo::exists(absPath))
        return absPath;
    const QStringList parts = QDir::fromNativeSeparators(absPath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString cur = absPath.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString &part : parts) {
        const QString exact = cur.isEmpty() ? part : (cur.endsWith(QLatin1Char('/')) ? cur + part : cur + QLatin1Char('/') + part);
        if (QFileInfo::exists(exact)) {
            cur = exact;
            continue;
        }
        const QDir d(cur.isEmpty() ? QStringLiteral(".") : cur);
        const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString found;
        for (const QString &e : entries) {
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                found = e;
                break;
            }
        }
        // A component with no match in any case ends the walk, and the input comes back unchanged;
        // readPath reads that as not found.
        if (found.isEmpty())
            return absPath;
        cur = cur.isEmpty() ? found : (cur.endsWith(QLatin1Char('/')) ? cur + found : cur + QLatin1Char('/') + found);
    }
    return cur;
}

QString Paths::readPath(const QString &rel)
{
    const QString r = nativeRelative(rel);
    // The order of tries is: the exact path under WritableRoot, the exact path under ProgramDir,
    // then each of them without regard to case. A file spelled exactly in the writable folder thus
    // shadows the shipped one.
    const QString w = WritableRoot() + QLatin1Char('/') + r;
    if (QFileInfo::exists(w))
        return w;
    const QString p = ProgramDir() + QLatin1Char('/') + r;
    if (QFileInfo::exists(p))
        return p;
    const QString wi = findNoCase(w);
    if (wi != w)
        return wi;
    const QString pi = findNoCase(p);
    if (pi != p)
        return pi;
    // When the file is found nowhere, the writable path is returned, so a caller that goes on to
    // write the file creates it where writes belong.
    return w;
}

QString Paths::writePath(const QString &rel)
{
    const QString w = WritableRoot() + QLatin1Char('/') + nativeRelative(rel);
    QDir().mkpath(QFileInfo(w).absolutePath());
    return w;
}

void Paths::setProgramDir(const QString &dir) { g_programDir = dir; }
void Paths::setWritableRoot(const QString &dir) { g_writableRoot = dir; }
void Paths::setUserConfigDir(const QString &dir) { g_userConfigDir = dir; }
void Paths::reset()
{
    g_programDir.clear();
    g_writableRoot.clear();
    g_userConfigDir.clear();
}
