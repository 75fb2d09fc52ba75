/*
 * Keeps test runs out of the user's home: isolateEnvironment makes one temporary root and points
 * HOME and the XDG folders into it, and each resetProgramDir call creates the next numbered
 * program and user folders under that root and hands them to Paths, so isolateEnvironment must run
 * first.
 */
#include "testutil.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> g_root;
int g_counter = 0;
}

void testutil::isolateEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
    g_root = std::make_unique<QTemporaryDir>();
    qputenv("HOME", g_root->path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (g_root->path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (g_root->path() + "/share").toLocal8Bit());
    resetProgramDir();
}

QString testutil::resetProgramDir()
{
    // The counter gives every call new folders: the first call makes prog1 and user1, the next
    // prog2 and user2.
    const QString dir = g_root->path() + QStringLiteral("/prog%1").arg(++g_counter);
    QDir().mkpath(dir);
    QDir().mkpath(g_root->path() + QStringLiteral("/user%1").arg(g_counter));
    Paths::setProgramDir(dir);
    Paths::setWritableRoot(dir);
    Paths::setUserConfigDir(g_root->path() + QStringLiteral("/user%1").arg(g_counter));
    return dir;
}

QByteArray testutil::readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool testutil::writeAll(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(data) == data.size();
}
