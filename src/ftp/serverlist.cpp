#include "serverlist.h"

#include "passwordstore.h"
#include "platform/codepage.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

namespace ServerList {

namespace {
// The scrambling key (capital letters and digits).  A file written with one key is
// read only with the same key: never change it.
const char Key[] = "SRRHQFECQMHG3P1RIEGHC39BLW1L5DWTKWGDRZ17OWPW8IUSBCJUG69ZEDB4QJJUUBFJ4THXLMD0XNJ1EBGL5UQVURR2KJKTOQFP4O3DBL1Q5V5OHY8VJCOKA9JLNLE4";
static_assert(sizeof(Key) == 129, "the key has 128 characters");

const QByteArray Sep = QByteArrayLiteral(";:");

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

QString relativePath() { return QStringLiteral("\\data\\ftpservers.txt"); }

const QByteArray &keySequence()
{
    static const QByteArray seq = [] {
        QByteArray s;
        for (const char *p = Key; *p; ++p)
            s += QByteArray::number(int(static_cast<unsigned char>(*p)));
        return s;
    }();
    return seq;
}

QByteArray scramble(const QByteArray &plain)
{
    const QByteArray &k = keySequence();
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(plain.size() * 2);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const unsigned char v = static_cast<unsigned char>(plain.at(i)) ^ static_cast<unsigned char>(k.at(i % k.size()));
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

QByteArray unscramble(const QByteArray &stored, bool *ok)
{
    const QByteArray &k = keySequence();
    QByteArray out;
    out.reserve(stored.size() / 2);
    bool good = (stored.size() % 2) == 0;
    for (qsizetype i = 0; i + 1 < stored.size(); i += 2) {
        const int hi = hexValue(stored.at(i)), lo = hexValue(stored.at(i + 1));
        if (hi < 0 || lo < 0) {
            good = false;
            break;
        }
        const qsizetype n = out.size();
        out += char((hi << 4 | lo) ^ static_cast<unsigned char>(k.at(n % k.size())));
    }
    if (ok)
        *ok = good;
    return out;
}

QByteArray plainForm(const QList<Entry> &entries)
{
    QByteArray out;
    for (const Entry &e : entries)
        out += Cp1250::encode(e.user) + Sep + Cp1250::encode(e.name) + Sep + Cp1250::encode(e.server) + Sep
               + Cp1250::encode(e.password) + "\r\n";
    return out;
}

ReadResult parse(const QByteArray &storedIn)
{
    ReadResult r;
    r.exists = true;
    // A line end or spaces someone added around the digits change nothing.
    const QByteArray stored = storedIn.trimmed();
    bool ok = true;
    const QByteArray plain = unscramble(stored, &ok);
    r.whole = ok;
    const QList<QByteArray> lines = plain.split('\n');
    // Every piece but the last is a line ended by CR LF; the last must be empty.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (!line.endsWith('\r')) {
            r.whole = false;
            return r;
        }
        line.chop(1);
        QList<QByteArray> f;
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = line.indexOf(Sep, from);
            if (at < 0) {
                f << line.mid(from);
                break;
            }
            f << line.mid(from, at - from);
            from = at + Sep.size();
        }
        if (f.size() != 4) {
            r.whole = false;
            return r;
        }
        Entry e;
        e.user = Cp1250::decode(f.at(0));
        e.name = Cp1250::decode(f.at(1));
        e.server = Cp1250::decode(f.at(2));
        e.password = Cp1250::decode(f.at(3));
        r.entries << e;
    }
    if (!lines.isEmpty() && !lines.constLast().isEmpty())
        r.whole = false;   // a line cut short
    return r;
}

ReadResult readFile(const QString &path)
{
    QFile f(path);
    if (!f.exists())
        return ReadResult();
    if (!f.open(QIODevice::ReadOnly)) {
        ReadResult r;
        r.exists = true;
        r.whole = false;
        return r;
    }
    return parse(f.readAll());
}

bool writeFile(const QString &path, const QList<Entry> &entries, QString *error)
{
    QString why;
    if (TextFile::writeBytes(path, scramble(plainForm(entries)), &why))
        return true;
    if (error)
        *error = QStringLiteral("Seznam serverů se nepodařilo uložit do souboru %1: %2").arg(path, why);
    return false;
}

QString backUp(const QString &path)
{
    QString target = path + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".bak%1").arg(n);
    if (QFile::rename(path, target) || QFile::copy(path, target))
        return target;
    return QString();
}

QString fieldProblem(const QString &label, const QString &value)
{
    if (value.contains(QLatin1String(";:")))
        return QStringLiteral("Pole „%1“ nesmí obsahovat znaky „;:“.").arg(label);
    for (QChar c : value)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029))
            return QStringLiteral("Pole „%1“ nesmí obsahovat konec řádku.").arg(label);
    if (!Cp1250::canEncodeAll(value))
        return QStringLiteral("Pole „%1“ obsahuje znak, který nelze uložit (kódování Windows-1250).").arg(label);
    return QString();
}

QString entryProblem(const Entry &e)
{
    for (const auto &[label, value] : {std::pair{QStringLiteral("Název"), e.name}, {QStringLiteral("FTP Server"), e.server},
                                       {QStringLiteral("Uživatel"), e.user}}) {
        const QString p = fieldProblem(label, value);
        if (!p.isEmpty())
            return p;
    }
    return QString();
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

int indexOfName(const QList<Entry> &entries, const QString &name, int skip)
{
    for (int i = 0; i < entries.size(); ++i)
        if (i != skip && sameName(entries.at(i).name, name))
            return i;
    return -1;
}

QString secretKey(const QString &name) { return QStringLiteral("ftp/") + name; }

bool migratePasswords(QList<Entry> &entries, PasswordStore &store)
{
    bool moved = false;
    for (Entry &e : entries) {
        if (e.password.isEmpty() || !store.available())
            continue;
        if (store.write(secretKey(e.name), e.password)) {
            e.password.clear();
            moved = true;
        }
    }
    return moved;
}

ReadResult loadAndMigrate(const QString &path, PasswordStore &store)
{
    ReadResult r = readFile(path);
    if (r.exists && migratePasswords(r.entries, store) && r.whole)
        writeFile(path, r.entries);
    return r;
}

} // namespace ServerList
