// libFuzzer target: the INI reader and writer on arbitrary file contents.  The
// file is read, every section and key is looked up, a value is written and the
// file saved and read again: what was written must read back, and the rest of
// the file must survive the round trip.
#include "platform/inifile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QString tempPath(const char *name)
{
    return QDir::tempPath() + QStringLiteral("/varnel-fuzz-ini-%1-%2").arg(getpid()).arg(QLatin1String(name));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = tempPath("a.ini");
    writeBytes(path, bytes);

    IniFile ini(path);
    // Written back unchanged, the file is the same bytes.
    {
        const QString copy = tempPath("b.ini");
        QFile::remove(copy);
        QFile::copy(path, copy);
        IniFile unchanged(copy);
        if (unchanged.save()) {
            QFile f(copy);
            check(f.open(QIODevice::ReadOnly) && f.readAll() == bytes);
        }
        // Without its stray lines it has none, and every key reads as before.
        unchanged.removeStrayLines();
        if (unchanged.save()) {
            const IniFile clean(copy);
            check(clean.strayLines() == 0);
            for (const QString &s : ini.sections())
                for (const QString &k : ini.keys(s))
                    check(clean.value(s, k, QStringLiteral("\x01missing")) == ini.value(s, k, QString()));
        }
        QFile::remove(copy);
    }
    const QStringList sections = ini.sections();
    for (const QString &s : sections)
        for (const QString &k : ini.keys(s)) {
            check(ini.contains(s, k));
            check(ini.value(s, k, QString()).size() <= IniFile::MaxValue);
        }

    // A plain value written under a new key reads back, and every key that was
    // there reads as before.
    QList<std::pair<QString, QString>> before;
    for (const QString &s : sections)
        for (const QString &k : ini.keys(s))
            before.append({s + QLatin1Char('\n') + k, ini.value(s, k, QString())});
    const QString section = QStringLiteral("Fuzz");
    const QString key = QStringLiteral("Key%1").arg(size);
    const QString value = QStringLiteral("value %1").arg(qHash(bytes));
    ini.setValue(section, key, value);
    check(ini.value(section, key, QString()) == value);
    if (!ini.save())
        return 0;
    IniFile again(path);
    check(again.value(section, key, QString()) == value);
    for (const auto &[sk, v] : before) {
        const QString s = sk.section(QLatin1Char('\n'), 0, 0), k = sk.section(QLatin1Char('\n'), 1);
        if (s.compare(section, Qt::CaseInsensitive) == 0 && k.compare(key, Qt::CaseInsensitive) == 0)
            continue;
        check(again.value(s, k, QStringLiteral("\x01missing")) == v);
    }
    QFile::remove(path);
    return 0;
}
