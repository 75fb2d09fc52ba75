#include "fileinfo.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

void CFileInfo::setFullPathName(const QString &path)
{
    m_given = path;
    Refresh();
}

void CFileInfo::Refresh()
{
    const QFileInfo fi(QDir::cleanPath(QDir(m_given).absolutePath()));
    if (!fi.exists()) {
        FileExists = false;
        return;
    }
    FileExists = PathExists = true;
    Filename = fi.fileName();
    FilePath = fi.path();
    if (!FilePath.endsWith(QLatin1Char('/')))
        FilePath += QLatin1Char('/');
    const int dot = int(Filename.lastIndexOf(QLatin1Char('.')));
    FileExtension = dot >= 0 ? Filename.mid(dot + 1) : QString();
    FileSize = fi.size();
    CompressedFileSize = FileSize;
    const QFileDevice::Permissions anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    attrReadOnly = !fi.isWritable() || !(fi.permissions() & anyWrite);
    attrHidden = Filename.startsWith(QLatin1Char('.'));
    attrSystem = attrArchive = attrTemporary = attrCompressed = false;
    CreationTime = fi.birthTime().toLocalTime();
    LastAccessTime = fi.lastRead().toLocalTime();
    ModifyTime = fi.lastModified().toLocalTime();
    // Times to the second, as the window shows them.
    for (QDateTime *t : {&CreationTime, &LastAccessTime, &ModifyTime})
        if (t->isValid())
            *t = t->addMSecs(-t->time().msec());
    ShortName.clear();
    ShortPathName.clear();
    ShortPath.clear();
    DisplayName = Filename;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fi);
    MimeName = type.name();
    TypeName = czechTypeName(MimeName);
    if (TypeName.trimmed().isEmpty())
        TypeName = (FileExtension.toUpper() + QStringLiteral(" File")).trimmed();
    hIcon = QIcon::fromTheme(type.iconName());
    if (hIcon.isNull())
        hIcon = QIcon::fromTheme(type.genericIconName(), QIcon::fromTheme(QStringLiteral("unknown")));
}

QString CFileInfo::czechTypeName(const QString &mimeName)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeName);
    if (!type.isValid())
        return QString();
    // The description follows the default locale: Czech while it is read.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    QString text = type.comment();
    QLocale::setDefault(before);
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString CFileInfo::FormatFileSize(qint64 size, const QLocale &locale)
{
    const QString bytes = locale.toString(size) + QStringLiteral(" bytes");
    if (size < 1024)
        return bytes;
    const qint64 k = size / 1024;
    QString text;
    if (k <= 9)
        text = locale.toString(double(size) / 1024.0, 'f', 2) + QStringLiteral("KB");
    else if (k <= 99)
        text = locale.toString(double(size) / 1024.0, 'f', 1) + QStringLiteral("KB");
    else if (k <= 999)
        text = locale.toString(double(size) / 1024.0, 'f', 0) + QStringLiteral("KB");
    else if (k <= 9999)
        text = locale.toString(double(size) / 1048576.0, 'f', 2) + QStringLiteral("MB");
    else if (k <= 99999)
        text = locale.toString(double(size) / 1048576.0, 'f', 1) + QStringLiteral("MB");
    else if (k <= 999999)
        text = locale.toString(double(size) / 1048576.0, 'f', 0) + QStringLiteral("MB");
    else
        text = locale.toString(double(size) / 1073741824.0, 'f', 2) + QStringLiteral("GB");
    return text + QStringLiteral(" (") + bytes + QLatin1Char(')');
}

QString CFileInfo::FormatFileDate(const QDateTime &date, const QLocale &locale)
{
    if (!date.isValid())
        return QString();
    return locale.toString(date.date(), QLocale::LongFormat) + QLatin1Char(' ')
           + locale.toString(date.time(), QLocale::LongFormat);
}

// Files on this system carry no version block: Available stays false and the
// window shows its first page only.
void CFileVersionInfo::setFullPathName(const QString &path)
{
    m_path = QDir::cleanPath(QDir(path).absolutePath());
    Available = false;
}

QStringList CFileVersionInfo::items()
{
    return {QStringLiteral("Company Name"),   QStringLiteral("Description"),       QStringLiteral("Internal Name"),
            QStringLiteral("Language"),       QStringLiteral("Legal Copyright"),   QStringLiteral("Legal Trademarks"),
            QStringLiteral("Original Filename"), QStringLiteral("Product Name"),   QStringLiteral("Product Version")};
}

QString CFileVersionInfo::value(const QString &item) const
{
    const QList<std::pair<QString, const QString *>> map = {
        {QStringLiteral("Company Name"), &CompanyName},         {QStringLiteral("Description"), &FileDescription},
        {QStringLiteral("Internal Name"), &InternalName},       {QStringLiteral("Language"), &Language},
        {QStringLiteral("Legal Copyright"), &LegalCopyright},   {QStringLiteral("Legal Trademarks"), &LegalTrademarks},
        {QStringLiteral("Original Filename"), &OriginalFilename}, {QStringLiteral("Product Name"), &ProductName},
        {QStringLiteral("Product Version"), &ProductVersion},
    };
    for (const auto &[name, field] : map)
        if (name == item)
            return *field;
    return QString();
}
