/*
 * Reads and writes the saved FTP server list and its per-server options. The list file holds user,
 * name, server and password of each entry as ;:-separated Windows-1250 lines; the whole text is
 * XORed with a digit sequence derived from Key and written as upper-case hex pairs. parse recovers
 * entries line by line, so a damaged pair drops only its own line and marks the result as not
 * whole. The options file is plain text with one line per server name (encryption word, name
 * encoding, pinned fingerprint), and fields after these survive rewrites. loadAndMigrate moves
 * passwords into the PasswordStore and clears each one from the file once the store confirms it.
 */
#include "serverlist.h"

#include "passwordstore.h"
#include "platform/codepage.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ServerList {

namespace {
// The scrambling key (capital letters and digits).  A file written with one key is
// read only with the same key: never change it.
const char Key[] = "SRRHQFECQMHG3P1RIEGHC39BLW1L5DWTKWGDRZ17OWPW8IUSBCJUG69ZEDB4QJJUUBFJ4THXLMD0XNJ1EBGL5UQVURR2KJKTOQFP4O3DBL1Q5V5OHY8VJCOKA9JLNLE4";
// The terminating NUL makes sizeof one larger than the 128 key characters.
static_assert(sizeof(Key) == 129, "the key has 128 characters");

// The field separator of both files; fieldProblem refuses it in names, servers and users, so a
// field cannot split a line.
const QByteArray Sep = QByteArrayLiteral(";:");

// Gives the value of one hex digit in either case, or -1 for anything else; callers treat -1 as a
// damaged pair.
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
QString optionsRelativePath() { return QStringLiteral("\\data\\ftpserveropts.txt"); }

// Anything other than Require and None, IfOffered included, is written as auto; readOptions maps
// an unknown word back to IfOffered.
QString encryptionWord(Encryption e)
{
    switch (e) {
    case Encryption::Require:
        return QStringLiteral("tls");
    case Encryption::None:
        return QStringLiteral("none");
    case Encryption::IfOffered:
        break;
    }
    return QStringLiteral("auto");
}

namespace {
struct OptionLine {
    QString name;
    QList<QByteArray> fields;   // as read, the ones after the name (later ones kept as they are)
};

QList<OptionLine> readOptionLines(const QString &path)
{
    QList<OptionLine> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // At most 4 MiB (4 << 20 bytes) is read; anything beyond that is ignored.
    const QByteArray all = f.read(qint64(4) << 20);
    for (QByteArray line : all.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Blank lines carry no name and are dropped, so rewriting the file removes them.
        if (line.isEmpty())
            continue;
        QList<QByteArray> parts;
        qsizetype from = 0;
        // Splitting always yields at least one part, so takeFirst below never meets an empty list;
        // a line without a separator becomes a name with no fields.
        for (;;) {
            const qsizetype at = line.indexOf(";:", from);
            if (at < 0) {
                parts << line.mid(from);
                break;
            }
            parts << line.mid(from, at - from);
            from = at + 2;
        }
        OptionLine o;
        o.name = Cp1250::decode(parts.takeFirst());
        o.fields = parts;
        out << o;
    }
    return out;
}

// The first three fields are rebuilt from e, and fields from index 3 of later on are appended
// unchanged; for example, a line read with five fields keeps its fourth and fifth.
QByteArray optionLine(const Entry &e, const QList<QByteArray> &later = {})
{
    QByteArray line = Cp1250::encode(e.name) + ";:" + encryptionWord(e.encryption).toLatin1() + ";:"
                      + Cp1250::encode(e.encoding) + ";:" + e.pin.toLatin1();
    for (qsizetype i = 3; i < later.size(); ++i)
        line += ";:" + later.at(i);
    return line + "\r\n";
}
} // namespace

void readOptions(const QString &path, QList<Entry> &entries)
{
    const QList<OptionLine> lines = readOptionLines(path);
    for (Entry &e : entries) {
        for (const OptionLine &o : lines) {
            // There is no break, so when several lines carry the name, the last one decides.
            if (o.name != e.name)
                continue;
            const QByteArray enc = o.fields.value(0).trimmed().toLower();
            // Only the exact words tls and none, after trimming and lower-casing, pick a policy;
            // anything else, a missing field included, gives IfOffered.
            e.encryption = enc == "tls" ? Encryption::Require : enc == "none" ? Encryption::None : Encryption::IfOffered;
            e.encoding = Cp1250::decode(o.fields.value(1)).trimmed().toLower();
            const QString pin = QString::fromLatin1(o.fields.value(2)).trimmed().toUpper();
            static const QRegularExpression hex(QStringLiteral("^([0-9A-F]{2}:){31}[0-9A-F]{2}$"));
            // A pin must be 32 colon-separated hex pairs; any other value, for example one pair
            // short, is dropped rather than kept.
            e.pin = hex.match(pin).hasMatch() ? pin : QString();
        }
    }
}

bool writeOptions(const QString &path, const QList<Entry> &entries, QString *error)
{
    // Old lines are read only to carry over their extra fields; a name no longer in entries loses
    // its line.
    const QList<OptionLine> old = readOptionLines(path);
    QByteArray out;
    for (const Entry &e : entries) {
        QList<QByteArray> later;
        for (const OptionLine &o : old)
            if (o.name == e.name)
                later = o.fields;
        out += optionLine(e, later);
    }
    QString why;
    if (TextFile::writeBytes(path, out, &why))
        return true;
    if (error)
        *error = QStringLiteral("Nastavení serverů se nepodařilo uložit do souboru %1: %2").arg(path, why);
    return false;
}

bool updateOptions(const QString &path, const Entry &entry, QString *error)
{
    QList<OptionLine> lines = readOptionLines(path);
    QByteArray out;
    bool done = false;
    // Every other line is rewritten field by field as read; only the entry's own line is rebuilt.
    for (const OptionLine &o : lines) {
        if (o.name == entry.name) {
            // Only the first line with the name is replaced; later duplicates are dropped.
            if (!done)
                out += optionLine(entry, o.fields);
            done = true;
            continue;
        }
        QByteArray line = Cp1250::encode(o.name);
        for (const QByteArray &f : o.fields)
            line += ";:" + f;
        out += line + "\r\n";
    }
    // A name not yet in the file gets a new line at the end.
    if (!done)
        out += optionLine(entry);
    QString why;
    if (TextFile::writeBytes(path, out, &why))
        return true;
    if (error)
        *error = QStringLiteral("Nastavení serverů se nepodařilo uložit do souboru %1: %2").arg(path, why);
    return false;
}

const QByteArray &keySequence()
{
    // Each key character contributes its character code written as decimal digits; the sequence is
    // built once and reused.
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
        // Byte i is XORed with sequence position i modulo its length and written as two upper-case
        // hex digits, so the output is twice as long as the input.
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
    // An odd length marks the result bad, but the complete pairs before the last digit are still
    // decoded.
    bool good = (stored.size() % 2) == 0;
    for (qsizetype i = 0; i + 1 < stored.size(); i += 2) {
        const int hi = hexValue(stored.at(i)), lo = hexValue(stored.at(i + 1));
        // Decoding stops at the first pair that is not hex, and what was decoded before it is
        // returned with ok false.
        if (hi < 0 || lo < 0) {
            good = false;
            break;
        }
        const qsizetype n = out.size();
        // The key position is the count of bytes produced so far, which equals i / 2 here.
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
    // Every pair stands for one character at its place, so a damaged pair spoils
    // only its own line: the lines around it are read all the same.
    const QByteArray &k = keySequence();
    QByteArray plain;
    plain.reserve(stored.size() / 2);
    // Positions in plain of the pairs that were not hex, in increasing order.
    QList<qsizetype> holes;
    r.whole = (stored.size() % 2) == 0;
    for (qsizetype i = 0; i + 1 < stored.size(); i += 2) {
        const int hi = hexValue(stored.at(i)), lo = hexValue(stored.at(i + 1));
        const qsizetype n = plain.size();
        // A bad pair still takes one byte, as ?, so every later byte keeps its key position and
        // its place in its line.
        if (hi < 0 || lo < 0) {
            holes << n;
            plain += '?';
            continue;
        }
        plain += char((hi << 4 | lo) ^ static_cast<unsigned char>(k.at(n % k.size())));
    }
    if (!holes.isEmpty())
        r.whole = false;
    qsizetype start = 0;
    qsizetype hole = 0;
    for (;;) {
        const qsizetype end = plain.indexOf('\n', start);
        if (end < 0)
            break;
        QByteArray line = plain.mid(start, end - start);
        bool damaged = false;
        // Holes are sorted, so one pass serves all lines; only a hole between start and end
        // damages this line.
        while (hole < holes.size() && holes.at(hole) <= end) {
            damaged = damaged || holes.at(hole) >= start;
            ++hole;
        }
        start = end + 1;
        // A line that is damaged or not ended by CR LF is skipped, and the result is marked not
        // whole.
        if (damaged || !line.endsWith('\r')) {
            r.whole = false;
            continue;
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
        // Fewer than four fields, for example a line with a single separator, cannot be an entry
        // and is skipped.
        if (f.size() < 4) {
            r.whole = false;
            continue;
        }
        // Fields after the fourth are someone else's: the entry is read, but the
        // file is not taken as read whole (it is backed up before it is rewritten).
        if (f.size() > 4)
            r.whole = false;
        Entry e;
        e.user = Cp1250::decode(f.at(0));
        e.name = Cp1250::decode(f.at(1));
        e.server = Cp1250::decode(f.at(2));
        e.password = Cp1250::decode(f.at(3));
        r.entries << e;
    }
    // Text after the last LF is never read as an entry.
    if (start < plain.size())
        r.whole = false;   // a line cut short
    return r;
}

ReadResult readFile(const QString &path)
{
    QFile f(path);
    // A missing file gives the default result; an unreadable one is reported as existing but not
    // whole, with no entries.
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
    // The first free name wins; for example, with .bak and .bak2 present, the backup goes to
    // .bak3.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".bak%1").arg(n);
    // Renaming moves the file aside, and copying is tried when the rename fails; an empty result
    // means neither worked.
    if (QFile::rename(path, target) || QFile::copy(path, target))
        return target;
    return QString();
}

QString fieldProblem(const QString &label, const QString &value)
{
    // Checks run in order (separator, any line end including Unicode line and paragraph
    // separators, then Windows-1250 encodability), and the first problem found is reported.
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
    // Name, server and user are checked in this order; the password is not checked here.
    for (const auto &[label, value] : {std::pair{QStringLiteral("Název"), e.name}, {QStringLiteral("FTP Server"), e.server},
                                       {QStringLiteral("Uživatel"), e.user}}) {
        const QString p = fieldProblem(label, value);
        if (!p.isEmpty())
            return p;
    }
    return QString();
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// skip excludes one index, for example the entry being edited, so it does not clash with its own
// name; names match regardless of case.
int indexOfName(const QList<Entry> &entries, const QString &name, int skip)
{
    for (int i = 0; i < entries.size(); ++i)
        if (i != skip && sameName(entries.at(i).name, name))
            return i;
    return -1;
}

// The keyring key is the server name prefixed with ftp/, so renaming an entry changes its key.
QString secretKey(const QString &name) { return QStringLiteral("ftp/") + name; }

void clearPassword(const QString &path, const QString &name, const QString &password)
{
    ReadResult now = readFile(path);
    // A file not read whole is left alone, so a rewrite cannot drop lines that could not be read.
    if (!now.whole)
        return;
    bool changed = false;
    for (Entry &x : now.entries)
        if (x.name == name && x.password == password) {
            x.password.clear();
            changed = true;
        }
    if (changed)
        writeFile(path, now.entries);
}

ReadResult loadAndMigrate(const QString &path, PasswordStore &store)
{
    ReadResult r = readFile(path);
    // Nothing moves when the keyring is known to be missing; in the Unknown state the writes are
    // still tried, and the store's answers decide.
    if (!r.exists || store.state() == PasswordStore::State::Unavailable)
        return r;
    for (const Entry &e : std::as_const(r.entries)) {
        if (e.password.isEmpty())
            continue;
        // With no context, the answer is kept even when no window waits for it; each password
        // leaves the file only after its own write succeeded.
        store.write(secretKey(e.name), e.password, nullptr,
                    [path, name = e.name, password = e.password](bool ok, const QString &) {
                        if (ok)
                            clearPassword(path, name, password);
                    });
    }
    // The result still holds the passwords as read; clearing happens later, and only in the file.
    return r;
}

} // namespace ServerList
