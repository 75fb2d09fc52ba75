#pragma once
// INI files with the classic profile semantics: section and key names compared
// without regard to case, values trimmed and one pair of surrounding quotes removed
// on reading, values cut to 255 characters, the layout and every other line kept
// on writing, the file and section created when missing, written atomically.
// Files are Windows-1250 with CR LF.
#include <QString>
#include <QStringList>

class IniFile
{
public:
    explicit IniFile(const QString &path);   // reads the file (a missing file is empty)

    QString value(const QString &section, const QString &key, const QString &def) const;
    bool contains(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    QStringList keys(const QString &section) const;
    QStringList sections() const;
    bool save();                              // atomic; false when it could not be written
    const QString &path() const { return m_path; }

    // One call, one file access, as the profile functions do.
    static QString read(const QString &path, const QString &section, const QString &key, const QString &def);
    static bool write(const QString &path, const QString &section, const QString &key, const QString &value);

    static constexpr int MaxValue = 255;

private:
    int findSection(const QString &section) const;   // index of the "[..]" line or -1
    int sectionEnd(int headerLine) const;            // first line after the section
    int findKey(int headerLine, const QString &key) const;
    QString m_path;
    QStringList m_lines;
};

// Typed reading with the program's conversions.  ok=false when the text does not
// convert (the caller then keeps the key's default).
namespace IniConv {
bool toBool(const QString &text, bool *ok);        // "True"/"False" in any case, or a number (0 false)
int toInt(const QString &text, bool *ok);          // decimal, surrounding blanks allowed
double toDouble(const QString &text, bool *ok);    // '.' or ',' as decimal separator
QString fromBool(bool b);                          // "True" / "False"
QString fromDouble(double d);                      // single precision, locale decimal separator
} // namespace IniConv
