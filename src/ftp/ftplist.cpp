/*
 * Turns raw FTP directory replies into FtpEntry values, and converts names between the server's
 * bytes and shown text. parseList and parseMlsd split a reply into lines read as Latin-1 and pass
 * each line to parseListLine, which tries the Unix form and then the DOS form, or to
 * parseMlsdLine. Lines that yield no entry are dropped. Each parser fills a local entry and copies
 * it out only on success, after usableName has vetted the name and finish has set the shared
 * flags. decodeEntryName then turns the Latin-1 name back into its original bytes (RawName) and
 * decodes those with decodeName; encodeName does the reverse for typed names.
 */
#include "ftp/ftplist.h"

#include "platform/codepage.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QTimeZone>

// Every field takes part, RawName and Permissions included, so two entries with the same shown
// name but different server bytes are unequal.
bool FtpEntry::operator==(const FtpEntry &o) const
{
    return Filename == o.Filename && RawName == o.RawName && FileSize == o.FileSize && LastWriteTime == o.LastWriteTime
           && Directory == o.Directory && SymLink == o.SymLink && ReadOnly == o.ReadOnly && Hidden == o.Hidden
           && System == o.System && Archive == o.Archive && Normal == o.Normal && Temporary == o.Temporary
           && Compressed == o.Compressed && Offline == o.Offline && Permissions == o.Permissions;
}

namespace {

// Maps a three-letter month abbreviation in any letter case to 1–12. Any other text gives 0, which
// callers treat as unreadable, and that includes a full name such as "June".
int monthNumber(QStringView m)
{
    static const char *const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    if (m.size() != 3)
        return 0;
    // Lower-casing once lets "DEC", "Dec" and "dec" all match the table.
    const QString low = m.toString().toLower();
    for (int i = 0; i < 12; ++i)
        if (low == QLatin1String(names[i]))
            return i + 1;
    return 0;
}

// A name that can stand for an entry: not empty, not "." or "..", no line break or NUL.
bool usableName(const QString &name)
{
    // Servers often list "." and ".." for the folder itself and its parent; they never become
    // entries.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // FTP commands end at CR LF, so a name holding a line break or NUL could not be sent back in a
    // command.
    for (const QChar c : name)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            return false;
    return true;
}

// Sets the flags every parser shares. Hidden comes from a leading dot, and Normal is set for
// anything that is not a folder, symbolic links included. A folder's size is forced to 0 whatever
// the listing said, e.g. the Unix "4096".
void finish(FtpEntry *e)
{
    e->Hidden = e->Filename.startsWith(QLatin1Char('.'));
    e->Normal = !e->Directory;
    if (e->Directory)
        e->FileSize = 0;
}

// "Dec 13 16:18" or "Dec 13  2025": without a year the date lies in the past
// year-long window ending a day after today.
QDateTime unixDate(QStringView mon, QStringView dayText, QStringView yearOrTime, const QDate &today)
{
    // A month that reads as 0 or a day that is not a number gives an invalid QDateTime; the entry
    // is kept with an empty date.
    const int month = monthNumber(mon);
    bool dayOk = false;
    const int day = dayText.toInt(&dayOk);
    if (!month || !dayOk)
        return {};
    // A colon marks the "time of day" form, in which the server leaves the year out.
    if (yearOrTime.contains(QLatin1Char(':'))) {
        // "H:mm" accepts both "9:05" and "16:18"; "25:00" fails and leaves no date.
        const QTime t = QTime::fromString(yearOrTime.toString(), QStringLiteral("H:mm"));
        if (!t.isValid())
            return {};
        // With an invalid today the system's current year is used, and no roll-back to the year
        // before happens, because the check below needs a valid today.
        int year = today.isValid() ? today.year() : QDate::currentDate().year();
        QDate d(year, month, day);
        // Worked example, with today = 2026-01-05. "Dec 13 16:18" first gives 2026-12-13, which is
        // more than a day ahead, so it becomes 2025-12-13. "Jan 6" gives 2026-01-06, exactly today
        // plus one, which is not greater and stays.
        if (d.isValid() && today.isValid() && d > today.addDays(1))
            d = QDate(year - 1, month, day);
        // A date that does not exist in the chosen year, such as Feb 29 in a non-leap year, leaves
        // the time empty.
        if (!d.isValid())
            return {};
        return QDateTime(d, t);
    }
    bool yearOk = false;
    // In the year form, "2025" gives midnight of that day. A value that is not a number, which the
    // regex's \S+ branch can let through, gives no date, and so does a year below 1900.
    const int year = yearOrTime.toInt(&yearOk);
    const QDate d(year, month, day);
    if (!yearOk || year < 1900 || !d.isValid())
        return {};
    return QDateTime(d, QTime(0, 0));
}

bool parseUnix(QStringView line, FtpEntry *e, const QDate &today)
{
    // type+permissions, links, owner, [group], size, month, day, time or year, name
    static const QRegularExpression re(QStringLiteral(
        "^([-dlbcpsDL])([-rwxsStTlL]{9})[+@.]?\\s+\\d+\\s+(?:\\S+\\s+){1,2}?(\\d+)\\s+"
        "([^\\d\\s]\\S*)\\s+(\\d{1,2})\\s+(\\d{1,2}:\\d{2}|\\d{4}|\\S+) (.*)$"));
    // The optional [+@.] accepts a mark after the nine mode letters. The lazy {1,2}? takes the
    // owner alone first and adds the group only when the size would not match otherwise. For
    // example, in "user 100 4096 Dec" the one-field try fails because "4096" cannot be a month.
    // Exactly one space precedes the name, so any further leading spaces stay part of it.
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return false;
    FtpEntry r;
    // The type letter is lower-cased, so upper-case 'D' and 'L' also mark a folder and a link.
    const QChar type = m.capturedView(1).at(0).toLower();
    r.Directory = type == QLatin1Char('d');
    r.SymLink = type == QLatin1Char('l');
    r.Permissions = m.captured(2);
    // Capture 2 is always nine letters; index 1 is the owner's write position ("rw-" has 'w').
    r.ReadOnly = r.Permissions.at(1) != QLatin1Char('w');
    bool ok = false;
    // The size is only digits here, so conversion fails only when it overflows qint64, and such a
    // line is rejected.
    r.FileSize = m.capturedView(3).toLongLong(&ok);
    if (!ok)
        return false;
    // An unreadable date does not reject the line; LastWriteTime simply stays invalid.
    r.LastWriteTime = unixDate(m.capturedView(4), m.capturedView(5), m.capturedView(6), today);
    QString name = m.captured(7);
    // For "lib -> /usr/lib" only "lib" is kept. Because arrow must be above 0, a name that starts
    // with " -> " is kept whole.
    if (r.SymLink) {
        const int arrow = name.indexOf(QLatin1String(" -> "));
        if (arrow > 0)
            name.truncate(arrow);
    }
    r.Filename = name;
    if (!usableName(r.Filename))
        return false;
    finish(&r);
    *e = r;
    return true;
}

bool parseDos(QStringView line, FtpEntry *e)
{
    // "12-13-26  04:18PM       <DIR>          name", "2026-12-13 16:18 1234 name"
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{1,4})[-/.](\\d{1,2})[-/.](\\d{1,4})\\s+(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?\\s+"
        "(<DIR>|\\d+)\\s+(.*)$"));
    // Dates may use -, / or . as separators; the order of the fields is decided below from the
    // width of the first field, not from the separator.
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return false;
    FtpEntry r;
    // Only the exact upper-case "<DIR>" marks a folder; otherwise capture 7 is a digit run.
    r.Directory = m.capturedView(7) == QLatin1String("<DIR>");
    if (!r.Directory) {
        bool ok = false;
        // A digit run too long for qint64 rejects the line.
        r.FileSize = m.capturedView(7).toLongLong(&ok);
        if (!ok)
            return false;
    }
    int a = m.capturedView(1).toInt(), b = m.capturedView(2).toInt(), c = m.capturedView(3).toInt();
    int year, month, day;
    // A four-digit first field means year-month-day, as in "2026-12-13". Otherwise the order is
    // month-day-year: "12-13-26" gives month 12, day 13, year 26.
    if (m.capturedView(1).size() == 4) {          // year-month-day
        year = a;
        month = b;
        day = c;
    } else {                                      // month-day-year
        month = a;
        day = b;
        year = c;
        // A two-digit year is windowed: below 70 means 20xx, so 26 becomes 2026 and 85 becomes
        // 1985.
        if (m.capturedView(3).size() <= 2)
            year += year < 70 ? 2000 : 1900;
    }
    int hour = m.capturedView(4).toInt();
    const int minute = m.capturedView(5).toInt();
    const QStringView ampm = m.capturedView(6);
    bool timeOk = true;
    // 12-hour times are converted. "04:18PM" gives 4 % 12 + 12 = 16, "12:05AM" gives 0, and
    // "12:30PM" gives 12. An hour outside 1–12 with AM/PM leaves no date.
    if (!ampm.isEmpty()) {
        timeOk = hour >= 1 && hour <= 12;
        hour %= 12;
        if (ampm.at(0).toLower() == QLatin1Char('p'))
            hour += 12;
    }
    const QDate d(year, month, day);
    const QTime t(hour, minute);
    // An impossible date or time, such as "13-13-26", keeps the entry without a date.
    if (timeOk && d.isValid() && t.isValid())
        r.LastWriteTime = QDateTime(d, t);
    // The \s+ before capture 8 eats the leading spaces; spaces inside the name and at its end are
    // kept.
    r.Filename = m.captured(8);
    if (!usableName(r.Filename))
        return false;
    finish(&r);
    *e = r;
    return true;
}

// The lines of a reply, each byte as one character (Latin-1), so that a name's
// bytes can be taken back unchanged; names are decoded one by one afterwards.
QStringList lines(const QByteArray &data)
{
    QStringList out;
    // Splitting on LF and chopping one trailing CR handles both CR LF and LF replies; empty lines
    // are dropped.
    for (QByteArray l : data.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        // Latin-1 maps each byte to exactly one character, so toLatin1 later yields the same
        // bytes.
        if (!l.isEmpty())
            out.append(QString::fromLatin1(l));
    }
    return out;
}

// The entry's name as read from a Latin-1 line becomes its bytes and its shown name.
void decodeEntryName(FtpEntry *e, FtpList::NameEncoding encoding)
{
    // The parsers only cut substrings out of the Latin-1 line, so toLatin1 gives back exactly the
    // bytes the server sent.
    e->RawName = e->Filename.toLatin1();
    e->Filename = FtpList::decodeName(e->RawName, encoding);
}

// The decoder is built by name and can be unusable; decodeName checks isValid before using it.
QStringDecoder latin2Decoder() { return QStringDecoder("ISO-8859-2"); }

} // namespace

namespace FtpList {

bool parseListLine(QStringView line, FtpEntry *entry, const QDate &today, Format *format)
{
    // The format is reset first, so a line that fails never leaves an earlier value behind.
    if (format)
        *format = Format::Unknown;
    if (line.isEmpty())
        return false;
    FtpEntry e;
    // The Unix form is tried first; a line it accepts is never offered to the DOS parser.
    if (parseUnix(line, &e, today)) {
        if (format)
            *format = Format::Unix;
    } else if (parseDos(line, &e)) {
        if (format)
            *format = Format::Dos;
    } else {
        return false;
    }
    // Both entry and format may be null, so the function can also just test whether a line is an
    // entry.
    if (entry)
        *entry = e;
    return true;
}

bool parseMlsdLine(QStringView line, FtpEntry *entry)
{
    // "fact=value;fact=value; name": the facts end at the first space.
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    // A line without a space has no name part and is rejected.
    if (space < 0)
        return false;
    FtpEntry r;
    bool typeSeen = false;
    QString perm;
    const QStringView facts = line.left(space);
    // Empty facts from ";;" or a trailing ';' are skipped; a fact without '=' or with an empty key
    // has eq <= 0 and is ignored.
    for (QStringView fact : facts.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = fact.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        // Keys are lower-cased, so "Type=" and "type=" match; the type value is lower-cased below
        // as well.
        const QString key = fact.left(eq).toString().toLower();
        const QStringView value = fact.mid(eq + 1);
        if (key == QLatin1String("type")) {
            const QString v = value.toString().toLower();
            // cdir and pdir entries, the folder itself and its parent, reject the whole line.
            if (v == QLatin1String("cdir") || v == QLatin1String("pdir"))
                return false;
            typeSeen = true;
            r.Directory = v == QLatin1String("dir");
            // After lower-casing, a link type such as "OS.unix=slink:/target" matches by prefix;
            // such an entry is not a folder.
            r.SymLink = v.startsWith(QLatin1String("os.unix=slink")) || v.startsWith(QLatin1String("os.unix=symlink"));
        } else if (key == QLatin1String("size") || (key == QLatin1String("sizd") && r.FileSize == 0)) {
            // "size" always sets the size; "sizd" is used only while no size is set yet (FileSize
            // still 0).
            bool ok = false;
            const qint64 n = value.toLongLong(&ok);
            // A negative or unreadable value is ignored and leaves the earlier size.
            if (ok && n >= 0)
                r.FileSize = n;
        } else if (key == QLatin1String("modify")) {
            // YYYYMMDDHHMMSS[.sss] in UTC
            const QString v = value.left(14).toString();
            // left(14) drops any fraction of seconds. For example, "20261213161800.123" is read as
            // 2026-12-13 16:18:00, while a shorter value such as "20261213" fails the size check.
            QDateTime t = QDateTime::fromString(v, QStringLiteral("yyyyMMddHHmmss"));
            if (v.size() == 14 && t.isValid()) {
                // fromString reads the digits as local time; setTimeZone keeps the same wall clock
                // but marks it UTC, and toLocalTime then shifts it as FtpEntry expects.
                t.setTimeZone(QTimeZone::utc());
                r.LastWriteTime = t.toLocalTime();
            }
        } else if (key == QLatin1String("perm")) {
            // perm is applied after the loop because its letters mean different things for files
            // and folders, and the type fact may come later.
            perm = value.toString().toLower();
        } else if (key == QLatin1String("unix.mode")) {
            bool ok = false;
            // The mode is read in octal, e.g. "0755" gives 493. Bits 8 to 0 walk "rwx" three
            // times, so 0755 becomes "rwxr-xr-x". Bits above 0777 pass the range check but are not
            // shown.
            const int mode = value.toString().toInt(&ok, 8);
            if (ok && mode >= 0 && mode <= 07777) {
                QString p;
                const char *const letters = "rwx";
                for (int bit = 8; bit >= 0; --bit)
                    p += (mode & (1 << bit)) ? QLatin1Char(letters[(8 - bit) % 3]) : QLatin1Char('-');
                r.Permissions = p;
            }
        }
    }
    // An entry without a type fact is not trusted to be a file or a folder and is dropped.
    if (!typeSeen)
        return false;
    // The name is everything after the first space, so spaces inside it survive.
    r.Filename = line.mid(space + 1).toString();
    if (!usableName(r.Filename))
        return false;
    // For a folder, 'c' (create) or 'm' (make folder) means it can be written; for a file, 'w' or
    // 'a' (append) does. Without perm the owner write bit of unix.mode decides, and without either
    // ReadOnly stays false.
    if (!perm.isEmpty())
        r.ReadOnly = r.Directory ? !perm.contains(QLatin1Char('c')) && !perm.contains(QLatin1Char('m'))
                                 : !perm.contains(QLatin1Char('w')) && !perm.contains(QLatin1Char('a'));
    else if (!r.Permissions.isEmpty())
        r.ReadOnly = r.Permissions.at(1) != QLatin1Char('w');
    finish(&r);
    if (entry)
        *entry = r;
    return true;
}

QList<FtpEntry> parseList(const QByteArray &data, const QDate &today, NameEncoding encoding)
{
    QList<FtpEntry> out;
    // All lines share one today, so every year-less Unix date is placed against the same date.
    for (const QString &l : lines(data)) {
        FtpEntry e;
        if (parseListLine(l, &e, today)) {
            // Names are decoded only after parsing, which keeps RawName the server's own bytes.
            decodeEntryName(&e, encoding);
            out.append(e);
        }
    }
    return out;
}

QList<FtpEntry> parseMlsd(const QByteArray &data, NameEncoding encoding)
{
    QList<FtpEntry> out;
    for (const QString &l : lines(data)) {
        FtpEntry e;
        // Same flow as parseList, for MLSD lines.
        if (parseMlsdLine(l, &e)) {
            decodeEntryName(&e, encoding);
            out.append(e);
        }
    }
    return out;
}

NameEncoding encodingFromName(const QString &name)
{
    // Trimming and lower-casing let " UTF8 " match. Any other text, including "windows-1250" and
    // an empty string, gives Cp1250.
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("utf-8") || n == QLatin1String("utf8"))
        return NameEncoding::Utf8;
    if (n == QLatin1String("iso-8859-2") || n == QLatin1String("latin2"))
        return NameEncoding::Latin2;
    return NameEncoding::Cp1250;
}

QString encodingLabel(NameEncoding e)
{
    switch (e) {
    case NameEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case NameEncoding::Latin2:
        return QStringLiteral("ISO-8859-2");
    case NameEncoding::Cp1250:
        // Cp1250 breaks out to the return after the switch, so every enum value yields a label.
        break;
    }
    return QStringLiteral("Windows-1250");
}

QString decodeName(const QByteArray &bytes, NameEncoding encoding)
{
    switch (encoding) {
    case NameEncoding::Utf8: {
        // A fresh decoder per call means no state of an earlier name carries over. hasError then
        // reports invalid sequences in these bytes alone, and such bytes are shown through
        // Cp1250::decode.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString s = utf8(bytes);
        if (!utf8.hasError())
            return s;
        return Cp1250::decode(bytes);
    }
    case NameEncoding::Latin2: {
        QStringDecoder d = latin2Decoder();
        // The Latin-2 decoder may be unavailable; then, as after a decoding error, Cp1250::decode
        // is used.
        if (d.isValid()) {
            const QString s = d(bytes);
            if (!d.hasError())
                return s;
        }
        return Cp1250::decode(bytes);
    }
    case NameEncoding::Cp1250:
        break;
    }
    return Cp1250::decode(bytes);
}

QByteArray encodeName(const QString &name, NameEncoding encoding, bool *ok)
{
    // good stays true unless a branch below clears it, so UTF-8 is always reported as encodable.
    bool good = true;
    QByteArray out;
    switch (encoding) {
    case NameEncoding::Utf8:
        out = name.toUtf8();
        break;
    case NameEncoding::Latin2: {
        QStringEncoder e("ISO-8859-2");
        if (e.isValid()) {
            out = e(name);
            // A name that does not decode back to itself counts as not encodable, which catches
            // characters the encoder replaced.
            good = !e.hasError() && decodeName(out, encoding) == name;
            break;
        }
        // Without a Latin-2 encoder the name is sent as Cp1250 bytes, and ok then reports on that
        // encoding.
        out = Cp1250::encode(name, &good);
        break;
    }
    case NameEncoding::Cp1250:
        out = Cp1250::encode(name, &good);
        break;
    }
    // ok may be null when the caller only wants the bytes.
    if (ok)
        *ok = good;
    return out;
}

} // namespace FtpList
