#pragma once
// INI files with the classic profile semantics: section and key names compared
// without regard to case, values trimmed and one pair of surrounding quotes removed
// on reading, values cut to 255 characters, the layout and every other line kept
// on writing, the file and section created when missing, written atomically.
// Files are Windows-1250 with CR LF.  Lines the program does not change are
// written back byte for byte, with their own line ends.
//
// A line that is neither blank, a comment (";" or "#"), a section header nor a
// "key=value" line inside a section, or that holds a control character (other
// than a tab), is a stray line: lookups pass over it, it stays in the file until
// removeStrayLines().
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
    // Stray lines (see above) of the file as read.
    int strayLines() const { return m_stray; }
    void removeStrayLines();
    const QString &path() const { return m_path; }

    // One call, one file access, as the profile functions do.
    static QString read(const QString &path, const QString &section, const QString &key, const QString &def);
    static bool write(const QString &path, const QString &section, const QString &key, const QString &value);

    // Keeps a copy of the file at path beside it: "<name>.bak", or when an older
    // copy with other contents is there, ".bak2", ".bak3", ... (an older copy is
    // never replaced).  A copy with the same contents that is already there is
    // taken as it is (*existed then true).  The copy's path, empty on failure.
    static QString keepCopy(const QString &path, bool *existed = nullptr);

    static constexpr int MaxValue = 255;

private:
    int findSection(const QString &section) const;   // index of the "[..]" line or -1
    int sectionEnd(int headerLine) const;            // first line after the section
    int findKey(int headerLine, const QString &key) const;
    void insertLine(int at, const QString &line);
    QString m_path;
    QStringList m_lines;
    QStringList m_ends;   // each line's own line end as read; empty: none (the last line)
    int m_stray = 0;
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
