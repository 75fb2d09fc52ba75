#pragma once
// What the file information window shows about one file: its directory entry,
// sizes, times, attributes, type and icon (CFileInfo), and its version block
// (CFileVersionInfo).
#include <QDateTime>
#include <QIcon>
#include <QLocale>
#include <QString>
#include <QStringList>

class CFileInfo
{
public:
    CFileInfo() = default;
    explicit CFileInfo(const QString &path) { setFullPathName(path); }

    // Setting it makes the text a full path (as given, letters unchanged) and reads the file.
    void setFullPathName(const QString &path);
    QString FullPathName() const { return FilePath + Filename; }
    void Refresh();

    bool FileExists = false;
    bool PathExists = false;
    QString Filename;
    QString FilePath;             // the folder, ending in "/"
    QString FileExtension;        // after the last dot of the name; empty without one
    qint64 FileSize = 0;
    qint64 CompressedFileSize = 0;
    // Read-only: the user cannot write the file, or nobody may (no write permission bit).
    bool attrReadOnly = false;
    bool attrHidden = false;      // name begins with a dot
    bool attrSystem = false;
    bool attrArchive = false;
    bool attrTemporary = false;
    bool attrCompressed = false;
    QDateTime CreationTime, LastAccessTime, ModifyTime;   // local time; invalid when unknown
    QString ShortName, ShortPathName, ShortPath;           // none on this system: empty
    QString DisplayName;
    QString TypeName;             // the type's description in Czech
    QString MimeName;             // e.g. "text/plain"
    QIcon hIcon;

    // "512 bytes", "1,50KB (1 536 bytes)", ... with the locale's separators.
    static QString FormatFileSize(qint64 size, const QLocale &locale = QLocale());
    // The date in the long date format, a blank, the time in the long time format.
    static QString FormatFileDate(const QDateTime &date, const QLocale &locale = QLocale());
    // The description of a MIME type in Czech, with a capital first letter.
    static QString czechTypeName(const QString &mimeName);

private:
    QString m_given;
};

class CFileVersionInfo
{
public:
    void setFullPathName(const QString &path);
    QString FullPathName() const { return m_path; }

    bool Available = false;
    QString FileVersion, CompanyName, FileDescription, InternalName, Language, LegalCopyright, LegalTrademarks,
        OriginalFilename, ProductName, ProductVersion;

    // The items of the window's version list, in order.
    static QStringList items();
    // The value of one item ("Company Name" -> CompanyName, "Description" -> FileDescription).
    QString value(const QString &item) const;

private:
    QString m_path;
};
