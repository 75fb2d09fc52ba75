/*
 * Builds and parses quoted, comma-separated record lines: make wraps each field in quotes, split
 * reverses it by tracking whether a comma lies inside quotes, and padded lengthens short results.
 */
#include "recordline.h"

QString RecordLine::make(const QStringList &fields)
{
    QString out;
    qsizetype len = 0;
    // Two quotes plus one comma per field, which is one character more than needed because the
    // last field has no comma.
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

namespace {
QString finishField(const QString &raw)
{
    QString t = raw.trimmed();
    t.remove(QLatin1Char('"'));
    return t;
}
} // namespace

QStringList RecordLine::split(const QString &line)
{
    QStringList out;
    if (line.isEmpty())
        return out;
    QString raw;
    bool inQuotes = false;
    // The line "a", "b,c" yields a and b,c, because the second comma falls inside quotes.
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            raw += c;
        } else if (c == QLatin1Char(',') && !inQuotes) {
            out += finishField(raw);
            raw.clear();
        } else {
            raw += c;
        }
    }
    out += finishField(raw);
    return out;
}

QStringList RecordLine::padded(QStringList fields, int count)
{
    while (fields.size() < count)
        fields += QString();
    return fields;
}
