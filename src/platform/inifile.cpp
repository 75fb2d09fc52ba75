#include "inifile.h"

#include "textfile.h"

#include <QFile>
#include <QLocale>

namespace {
bool isSectionLine(const QString &line, QString *name)
{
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
} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    bool ok = false;
    const QString text = TextFile::read(path, &ok);
    if (ok && !text.isEmpty()) {
        m_lines = text.split(QLatin1Char('\n'));
        if (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast();
    }
}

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

int IniFile::findKey(int headerLine, const QString &key) const
{
    const QString want = key.trimmed();
    const int end = sectionEnd(headerLine);
    for (int i = headerLine + 1; i < end; ++i) {
        const QString &l = m_lines.at(i);
        const int eq = l.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString t = l.left(eq).trimmed();
        if (t.startsWith(QLatin1Char(';')))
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
        if (eq > 0 && !l.trimmed().startsWith(QLatin1Char(';')))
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
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString line = key.trimmed() + QLatin1Char('=') + v;
    int s = findSection(section);
    if (s < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QLatin1Char('[') + section.trimmed() + QLatin1Char(']') << line;
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        m_lines[k] = line;
        return;
    }
    // After the section's last non-empty line.
    int end = sectionEnd(s);
    int at = end;
    while (at - 1 > s && m_lines.at(at - 1).trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
}

bool IniFile::save()
{
    QString text;
    for (const QString &l : m_lines) {
        text += l;
        text += QStringLiteral("\r\n");
    }
    return TextFile::write(m_path, text);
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
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble(ok);
}

QString IniConv::fromBool(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

QString IniConv::fromDouble(double d)
{
    QString s = QString::number(float(d), 'g', 7);
    return s.replace(QLatin1Char('.'), QLocale().decimalPoint());
}
