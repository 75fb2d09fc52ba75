/*
 * Reads and writes lines of comma-separated fields held in double quotes. RecordLine::split cuts a
 * line at commas outside quotes, and finishField trims each piece and drops its quotes; make
 * writes every field back in quotes. RecordFile::parse breaks text into lines, skips blank ones,
 * splits each and handles records shorter than the format asks for. The byte overload decodes
 * CP1250 first, and read loads a file and puts its path in any error.
 */
#include "recordfile.h"

#include "codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr char16_t kQuote = u'"';
constexpr char16_t kComma = u',';

inline bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// One field from its raw stretch: blanks at both ends dropped (a blank inside the
// quotes is not at an end, the quote is), then the quotes removed.
QString finishField(const char16_t *s, qsizetype len, bool hasQuote)
{
    qsizetype a = 0, b = len;
    while (a < b && isBlank(s[a]))
        ++a;
    while (b > a && isBlank(s[b - 1]))
        --b;
    if (!hasQuote)
        return QString(reinterpret_cast<const QChar *>(s + a), b - a);
    QString out;
    out.reserve(b - a);
    for (qsizetype i = a; i < b; ++i)
        if (s[i] != kQuote)
            out += QChar(s[i]);
    return out;
}

bool isBlankLine(QStringView line)
{
    for (const QChar c : line)
        if (!isBlank(c.unicode()))
            return false;
    return true;
}
} // namespace

// ---- record lines ----

QString RecordLine::make(const QStringList &fields)
{
    QString out;
    qsizetype len = 0;
    for (const QString &f : fields)
        len += f.size() + 3;
    out.reserve(len);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        out += QLatin1Char('"');
        out += fields.at(i);
        out += QLatin1Char('"');
    }
    return out;
}

void RecordLine::split(QStringView line, QStringList *fields)
{
    fields->clear();
    const qsizetype n = line.size();
    if (n == 0)
        return;
    const char16_t *s = line.utf16();
    qsizetype start = 0;
    bool inQuotes = false;
    bool hasQuote = false;
    // Each quote flips inQuotes, so a comma between quotes stays in its field: "a,b", c gives a,b
    // and c. A non-empty line always gives one field more than its separating commas, so a, gives
    // a and an empty field.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c == kQuote) {
            inQuotes = !inQuotes;
            hasQuote = true;
        } else if (c == kComma && !inQuotes) {
            fields->append(finishField(s + start, i - start, hasQuote));
            start = i + 1;
            hasQuote = false;
        }
    }
    fields->append(finishField(s + start, n - start, hasQuote));
}

QStringList RecordLine::split(QStringView line)
{
    QStringList fields;
    split(line, &fields);
    return fields;
}

QStringList RecordLine::padded(QStringList fields, int count)
{
    while (fields.size() < count)
        fields += QString();
    return fields;
}

// ---- record files ----

bool RecordFile::parse(QStringView text, const Format &format, QList<QStringList> *records, QString *error)
{
    const char16_t *s = text.utf16();
    const qsizetype n = text.size();
    qsizetype pos = 0;
    int lineNo = 0;
    bool complete = true;
    // A lone \n or \r ends a line, and \r\n counts as a single break. Blank lines are still
    // counted, so lineNo is the line's number in the text.
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && s[end] != u'\n' && s[end] != u'\r')
            ++end;
        const QStringView line = text.mid(pos, end - pos);
        ++lineNo;
        pos = end + 1;
        if (end + 1 < n && s[end] == u'\r' && s[end + 1] == u'\n')
            ++pos;
        if (isBlankLine(line))
            continue;

        QStringList fields;
        if (format.fields > 0)
            fields.reserve(format.fields);
        RecordLine::split(line, &fields);
        // Records with more fields than format.fields are kept whole. With format.fields zero or
        // less, no record is ever short.
        if (fields.size() < format.fields) {
            if (format.shortRecord == ShortRecord::Pad) {
                while (fields.size() < format.fields)
                    fields.append(QString());
            } else {
                // Only the first short line's message is kept. Stop returns at once and leaves the
                // records read so far in place. Any other non-padding choice skips the line, and
                // parse returns false at the end.
                if (complete && error)
                    *error = QStringLiteral("Řádek %1 nemá celý záznam: %2 z %3 polí.")
                                 .arg(lineNo)
                                 .arg(fields.size())
                                 .arg(format.fields);
                complete = false;
                if (format.shortRecord == ShortRecord::Stop)
                    return false;
                continue;
            }
        }
        records->append(std::move(fields));
    }
    return complete;
}

bool RecordFile::parse(const QByteArray &cp1250, const Format &format, QList<QStringList> *records, QString *error)
{
    // The decoded string lives until this full expression ends, so the view stays valid for the
    // whole parse.
    return parse(QStringView(Cp1250::decode(cp1250)), format, records, error);
}

bool RecordFile::read(const QString &path, const Format &format, QList<QStringList> *records, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // The message depends on whether the path exists, so a missing file reads differently from
        // one that cannot be opened.
        if (error)
            *error = QFileInfo::exists(path) ? QStringLiteral("Soubor %1 nelze otevřít.").arg(shown)
                                             : QStringLiteral("Soubor %1 neexistuje.").arg(shown);
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Soubor %1 nelze přečíst.").arg(shown);
        return false;
    }
    QString lineError;
    if (parse(bytes, format, records, &lineError))
        return true;
    if (error)
        *error = QStringLiteral("Soubor %1: %2").arg(shown, lineError);
    return false;
}
