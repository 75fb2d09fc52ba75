/*
 * Holds an INI file as two parallel lists, the lines and each line's own end, and does every
 * lookup by scanning those lines anew. The constructor splits the decoded text and counts stray
 * lines. findSection, sectionEnd and findKey locate a header, the end of its section and a key
 * line, and value, contains, keys and setValue build on them. Edits replace or insert whole lines
 * in both lists at once, so the pairs stay aligned, and save joins each line with its end before
 * encoding.
 */
#include "inifile.h"

#include "codepage.h"
#include "textfile.h"

#include <QFile>
#include <QLocale>

namespace {
// A control character (a tab is none here) makes a line no INI line at all.
bool hasControl(const QString &line)
{
    for (const QChar c : line)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
            return true;
    return false;
}

// A header is a trimmed line starting with "[" that holds a "]" anywhere; the name is the trimmed
// text up to the first "]", so "  [ Main ] ; x" names "Main" and "[]" names an empty section.
bool isSectionLine(const QString &line, QString *name)
{
    if (hasControl(line))
        return false;
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')))
        return false;
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

// Trims, then strips one pair of matching quotes (a value "abc' keeps both), then cuts to
// MaxValue, so stripped quotes do not count toward the limit.
QString cleanValue(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                          || (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    if (v.size() > IniFile::MaxValue)
        v.truncate(IniFile::MaxValue);
    return v;
}

bool isCommentLine(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// A "key=value" line: a key before the "=", no control character.
bool isKeyLine(const QString &line)
{
    // The key is the text before the first "=", so "=x" is no key line and "a=b=c" has the key
    // "a".
    const int eq = int(line.indexOf(QLatin1Char('=')));
    return eq >= 0 && !hasControl(line) && !line.left(eq).trimmed().isEmpty();
}

// Blank lines, comments and headers are never stray; a key line is stray only before the first
// header, where inSection is still false.
bool isStray(const QString &line, bool inSection)
{
    if (isSectionLine(line, nullptr))
        return false;
    if (hasControl(line))
        return true;
    return !line.trimmed().isEmpty() && !isCommentLine(line) && !(inSection && isKeyLine(line));
}
} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    QFile f(path);
    // A missing or unreadable file leaves both lists empty, so lookups give defaults and save
    // writes a new file.
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Windows-1250 maps every byte to a character and back, so a line written
    // as it was read is the same bytes.  Line ends: CR LF, LF or a lone CR.
    const QString text = Cp1250::decode(f.readAll());
    const QChar *c = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    // Example: "a\r\nb\rc" gives the lines "a", "b", "c" with the ends "\r\n", "\r" and none.
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i] != QLatin1Char('\r') && c[i] != QLatin1Char('\n'))
            continue;
        const qsizetype endLen = (c[i] == QLatin1Char('\r') && i + 1 < n && c[i + 1] == QLatin1Char('\n')) ? 2 : 1;
        m_lines << text.mid(start, i - start);
        m_ends << text.mid(i, endLen);
        i += endLen - 1;
        start = i + 1;
    }
    if (start < n) {
        m_lines << text.mid(start);
        m_ends << QString();
    }
    bool inSection = false;
    for (const QString &l : std::as_const(m_lines)) {
        inSection = inSection || isSectionLine(l, nullptr);
        if (isStray(l, inSection))
            ++m_stray;
    }
}

void IniFile::removeStrayLines()
{
    bool inSection = false;
    // i moves on only when the line is kept, as removeAt shifts the next line into i; both lists
    // lose the same index.
    for (int i = 0; i < m_lines.size();) {
        if (isSectionLine(m_lines.at(i), nullptr))
            inSection = true;
        if (isStray(m_lines.at(i), inSection)) {
            m_lines.removeAt(i);
            m_ends.removeAt(i);
        } else {
            ++i;
        }
    }
    m_stray = 0;
}

void IniFile::insertLine(int at, const QString &line)
{
    // A last line read without a line end gets one when a line follows it.
    if (at > 0 && at == m_lines.size() && m_ends.last().isEmpty())
        m_ends.last() = QStringLiteral("\r\n");
    m_lines.insert(at, line);
    m_ends.insert(at, QStringLiteral("\r\n"));
}

// The first header whose name matches without regard to case wins; a later header of the same
// name, and its keys, are never found.
int IniFile::findSection(const QString &section) const
{
    const QString want = section.trimmed();
    QString name;
    for (int i = 0; i < m_lines.size(); ++i)
        if (isSectionLine(m_lines.at(i), &name) && name.compare(want, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IniFile::sectionEnd(int headerLine) const
{
    int i = headerLine + 1;
    while (i < m_lines.size() && !isSectionLine(m_lines.at(i), nullptr))
        ++i;
    return i;
}

// Scans only from the header to sectionEnd and returns the first match, so a repeated key later in
// the section is neither read nor replaced; a key starting with ";" (as "; a=1") is passed over.
int IniFile::findKey(int headerLine, const QString &key) const
{
    const QString want = key.trimmed();
    const int end = sectionEnd(headerLine);
    for (int i = headerLine + 1; i < end; ++i) {
        const QString &l = m_lines.at(i);
        const int eq = l.indexOf(QLatin1Char('='));
        if (eq < 0 || hasControl(l))
            continue;
        const QString t = l.left(eq).trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')))   // "=x" names no key
            continue;
        if (t.compare(want, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::value(const QString &section, const QString &key, const QString &def) const
{
    const int s = findSection(section);
    if (s >= 0) {
        const int k = findKey(s, key);
        if (k >= 0) {
            const QString &l = m_lines.at(k);
            // The value is everything after the first "=", so "a=b=c" gives "b=c".
            return cleanValue(l.mid(l.indexOf(QLatin1Char('=')) + 1));
        }
    }
    return cleanValue(def);
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    const int s = findSection(section);
    if (s < 0)
        return out;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i) {
        const QString &l = m_lines.at(i);
        const int eq = l.indexOf(QLatin1Char('='));
        if (isKeyLine(l) && !l.trimmed().startsWith(QLatin1Char(';')))
            out << l.left(eq).trimmed();
    }
    return out;
}

QStringList IniFile::sections() const
{
    QStringList out;
    QString name;
    for (const QString &l : m_lines)
        if (isSectionLine(l, &name))
            out << name;
    return out;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // A line break or another control character would make the line no key line.
    QString v = value;
    // The value is neither trimmed nor cut here; reading does that. "a\nb" is stored as "a b".
    for (QChar &c : v)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    const QString line = key.trimmed() + QLatin1Char('=') + v;
    int s = findSection(section);
    if (s < 0) {
        // A missing section goes at the end, after a blank line unless the file is empty or
        // already ends in one.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            insertLine(int(m_lines.size()), QString());
        insertLine(int(m_lines.size()), QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        insertLine(int(m_lines.size()), line);
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        // The whole line is replaced, spacing included: "  Name = x" becomes "Name=new", with the
        // key in the case the caller gave.
        m_lines[k] = line;
        return;
    }
    // After the section's last non-empty line.
    int end = sectionEnd(s);
    // Example: header at 0, "a=1" at 1, blank at 2, next header at 3: end is 3, at backs to 2, so
    // the key goes before the blank line.
    int at = end;
    while (at - 1 > s && m_lines.at(at - 1).trimmed().isEmpty())
        --at;
    insertLine(at, line);
}

bool IniFile::save()
{
    QString text;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        text += m_lines.at(i);
        text += m_ends.at(i);
    }
    return TextFile::writeBytes(m_path, Cp1250::encode(text));
}

// A missing or unreadable source gives an empty path. Names run from ".bak" through ".bak2" to
// ".bak1000"; an existing copy that cannot be read counts as other contents.
QString IniFile::keepCopy(const QString &path, bool *existed)
{
    if (existed)
        *existed = false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    for (int n = 1; n <= 1000; ++n) {
        const QString copy = path + QStringLiteral(".bak") + (n > 1 ? QString::number(n) : QString());
        QFile old(copy);
        if (old.exists()) {
            if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes) {
                if (existed)
                    *existed = true;
                return copy;
            }
            continue;
        }
        // Created new, never over a file that appeared meanwhile.
        if (!old.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return QString();
        if (old.write(bytes) != bytes.size() || !old.flush()) {
            old.close();
            old.remove();
            return QString();
        }
        return copy;
    }
    return QString();
}

QString IniFile::read(const QString &path, const QString &section, const QString &key, const QString &def)
{
    return IniFile(path).value(section, key, def);
}

bool IniFile::write(const QString &path, const QString &section, const QString &key, const QString &value)
{
    IniFile f(path);
    f.setValue(section, key, value);
    return f.save();
}

bool IniConv::toBool(const QString &text, bool *ok)
{
    // ok must not be null. Beyond "True"/"False", a number decides, ',' allowed: "0,0" is false,
    // "2.5" true; other text gives ok false.
    const QString t = text.trimmed();
    *ok = true;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool numOk = false;
    const double d = toDouble(t, &numOk);
    if (numOk)
        return d != 0.0;
    *ok = false;
    return false;
}

int IniConv::toInt(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    // Read as 64-bit first so a value past the int range is caught, not wrapped; "3000000000" then
    // fails the double step too and gives 0 with ok false.
    qlonglong v = t.toLongLong(ok);
    if (*ok && (v > INT_MAX || v < INT_MIN))
        *ok = false;
    if (!*ok) {
        // A number written with a fraction is rounded, as a numeric conversion does.
        bool dOk = false;
        const double d = toDouble(t, &dOk);
        if (dOk && d <= INT_MAX && d >= INT_MIN) {
            *ok = true;
            return int(qRound64(d));
        }
        return 0;
    }
    return int(v);
}

double IniConv::toDouble(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    // Every comma becomes a point, so "1,5" reads 1.5, while "1,000.5" becomes "1.000.5" and does
    // not convert.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble(ok);
}

QString IniConv::fromBool(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

QString IniConv::fromDouble(double d)
{
    // Through float with 7 significant digits, 0.1 gives "0.1"; the '.' then becomes the current
    // locale's decimal point.
    QString s = QString::number(float(d), 'g', 7);
    return s.replace(QLatin1Char('.'), QLocale().decimalPoint());
}
