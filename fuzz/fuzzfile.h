#pragma once
// Helpers of the targets that read a file: a scratch file per process and a check
// that stops the run where it fails.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <unistd.h>

inline void fuzzCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A path in the temporary folder, one per process and name.
inline QString fuzzTempPath(const char *target, const char *name)
{
    return QDir::tempPath()
           + QStringLiteral("/varnel-fuzz-%1-%2-%3").arg(QLatin1String(target)).arg(getpid()).arg(QLatin1String(name));
}

inline void fuzzWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
