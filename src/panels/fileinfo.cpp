/*
 * Gathers what the file information window shows about one file and about the version block of a
 * Windows program. CFileInfo::Refresh makes the stored path absolute and clean, then fills the
 * public fields from QFileInfo and the MIME database, and the static formatters turn sizes and
 * times into text. CFileVersionInfo::setFullPathName maps the file and finds the version resource
 * through the PE headers (peVersionResource). It splits that resource into a tree of VersionNode
 * blocks (readNode) and copies the strings of the chosen translation table into its fields.
 * value() looks those fields up by the item names that items() lists.
 */
#include "fileinfo.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QMimeDatabase>

void CFileInfo::setFullPathName(const QString &path)
{
    // m_given keeps the path exactly as given, so each Refresh resolves it again against the
    // current directory of that moment.
    m_given = path;
    Refresh();
}

void CFileInfo::Refresh()
{
    // A relative path is resolved against the current directory and then stripped of "." and ".."
    // parts, e.g. "docs/../a.txt" seen from /home/u becomes /home/u/a.txt.
    const QFileInfo fi(QDir::cleanPath(QDir(m_given).absolutePath()));
    // For a missing file only FileExists changes; every other field keeps what it held before.
    if (!fi.exists()) {
        FileExists = false;
        return;
    }
    FileExists = PathExists = true;
    Filename = fi.fileName();
    // fi.path() has no trailing slash except at the root, so one is added below; FullPathName()
    // joins FilePath and Filename directly, e.g. "/etc/" + "hosts".
    FilePath = fi.path();
    if (!FilePath.endsWith(QLatin1Char('/')))
        FilePath += QLatin1Char('/');
    // The last dot decides: "a.tar.gz" gives "gz", "README" gives an empty extension, and
    // ".bashrc" gives "bashrc".
    const int dot = int(Filename.lastIndexOf(QLatin1Char('.')));
    FileExtension = dot >= 0 ? Filename.mid(dot + 1) : QString();
    FileSize = fi.size();
    // Nothing here reports compression, so the compressed size is simply the size.
    CompressedFileSize = FileSize;
    const QFileDevice::Permissions anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    attrReadOnly = !fi.isWritable() || !(fi.permissions() & anyWrite);
    attrHidden = Filename.startsWith(QLatin1Char('.'));
    // Hidden follows the leading-dot rule above; the other four attributes have no source here and
    // are always false.
    attrSystem = attrArchive = attrTemporary = attrCompressed = false;
    // birthTime() is invalid where the file system does not record it, and FormatFileDate then
    // gives an empty string.
    CreationTime = fi.birthTime().toLocalTime();
    LastAccessTime = fi.lastRead().toLocalTime();
    ModifyTime = fi.lastModified().toLocalTime();
    // Times to the second, as the window shows them.
    for (QDateTime *t : {&CreationTime, &LastAccessTime, &ModifyTime})
        if (t->isValid())
            *t = t->addMSecs(-t->time().msec());
    // These are emptied rather than left over from a file read earlier.
    ShortName.clear();
    ShortPathName.clear();
    ShortPath.clear();
    DisplayName = Filename;
    // mimeTypeForFile uses the name and, where the name is not enough, the file's content.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fi);
    MimeName = type.name();
    TypeName = czechTypeName(MimeName);
    // Without a description the extension is used, e.g. "log" gives "LOG File"; with no extension
    // the trim leaves just "File".
    if (TypeName.trimmed().isEmpty())
        TypeName = (FileExtension.toUpper() + QStringLiteral(" File")).trimmed();
    // The icon falls back from the type's own theme icon to its generic icon, and last to the
    // theme's "unknown" icon.
    hIcon = QIcon::fromTheme(type.iconName());
    if (hIcon.isNull())
        hIcon = QIcon::fromTheme(type.genericIconName(), QIcon::fromTheme(QStringLiteral("unknown")));
}

QString CFileInfo::czechTypeName(const QString &mimeName)
{
    // An unknown or empty MIME name gives an invalid type and an empty result, which Refresh then
    // replaces with the extension text.
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeName);
    if (!type.isValid())
        return QString();
    // The description follows the default locale: Czech while it is read.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    QString text = type.comment();
    // The previous default is restored right after the read, so the rest of the program keeps its
    // locale.
    QLocale::setDefault(before);
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString CFileInfo::FormatFileSize(qint64 size, const QLocale &locale)
{
    // The exact byte count, with the locale's digit grouping, is part of every result.
    const QString bytes = locale.toString(size) + QStringLiteral(" bytes");
    if (size < 1024)
        return bytes;
    // k is the size in whole kilobytes, and each band trades decimals to keep about three
    // significant digits. In an English locale 1,536 bytes gives k = 1 and "1.50KB", 150,000 bytes
    // gives k = 146 and "146KB", and 5,242,880 bytes gives k = 5,120 and "5.00MB"; from k =
    // 1,000,000 on, gigabytes with two decimals.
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
    // The rounded figure comes first and the exact count follows in parentheses.
    return text + QStringLiteral(" (") + bytes + QLatin1Char(')');
}

QString CFileInfo::FormatFileDate(const QDateTime &date, const QLocale &locale)
{
    // An invalid time, such as an unknown creation time, yields an empty field.
    if (!date.isValid())
        return QString();
    return locale.toString(date.date(), QLocale::LongFormat) + QLatin1Char(' ')
           + locale.toString(date.time(), QLocale::LongFormat);
}

namespace {
// Little-endian reads inside a byte range; 0 outside it.
struct Bytes {
    const uchar *p;
    qint64 n;
    // The range test uses len <= n - off instead of computing off + len, so large offsets do not
    // wrap around.
    bool has(qint64 off, qint64 len) const { return off >= 0 && len >= 0 && off <= n && len <= n - off; }
    // Every read goes through has(), so a negative offset or one past the end yields 0 instead of
    // reading outside p.
    quint16 u16(qint64 o) const { return has(o, 2) ? quint16(p[o] | p[o + 1] << 8) : 0; }
    // Built from two 16-bit reads, low half first; e.g. the bytes 50 45 00 00 give 0x00004550.
    quint32 u32(qint64 o) const { return has(o, 4) ? quint32(u16(o)) | quint32(u16(o + 2)) << 16 : 0; }
    QString text(qint64 from, qint64 end) const   // UTF-16 up to a NUL or end
    {
        QString out;
        // Each character takes two bytes; the loop stops at a NUL, at end, or where the range runs
        // out, so a string without a terminator ends at end.
        for (qint64 o = from; o + 2 <= end && has(o, 2); o += 2) {
            const quint16 c = u16(o);
            if (!c)
                break;
            out.append(QChar(c));
        }
        return out;
    }
};

// The version resource of a Windows program or library (PE file); empty when it has none.
QByteArray peVersionResource(const QByteArray &file)
{
    const Bytes b{reinterpret_cast<const uchar *>(file.constData()), file.size()};
    if (!file.startsWith("MZ"))
        return {};
    // Every such file starts with the DOS header "MZ", whose 32-bit field at 0x3C holds the offset
    // of the PE signature.
    const qint64 pe = b.u32(0x3C);
    if (!b.has(pe, 24) || b.u32(pe) != 0x00004550)   // "PE\0\0"
        return {};
    // The COFF header follows the four-byte signature: the section count is at +6 and the optional
    // header's size at +20. The optional header starts at +24 and the section table right after
    // it.
    const int sections = b.u16(pe + 6);
    const qint64 opt = pe + 24;
    const qint64 sectionTable = opt + b.u16(pe + 20);
    const quint16 magic = b.u16(opt);
    // Magic 0x10b (32-bit) and 0x20b (64-bit) put the data directories at different offsets, and
    // any other magic ends the search. The 32-bit count just before the directories must be at
    // least 3 for the resource entry (index 2) to exist.
    const qint64 dirs = magic == 0x20b ? opt + 112 : magic == 0x10b ? opt + 96 : -1;
    if (dirs < 0 || b.u32(dirs - 4) < 3)
        return {};
    // Maps a relative virtual address to a file offset through the 40-byte section headers, or
    // gives -1 when no section covers it. Example: a section at virtual address 0x3000 with raw
    // offset 0x1400 maps RVA 0x3010 to 0x1410.
    auto toOffset = [&](quint32 rva) -> qint64 {
        for (int i = 0; i < sections; ++i) {
            const qint64 s = sectionTable + 40 * qint64(i);
            if (!b.has(s, 40))
                break;
            const quint32 va = b.u32(s + 12);
            // Virtual size (+8) and raw size (+16) are compared and the larger one is taken as the
            // section's span.
            const quint32 span = std::max(b.u32(s + 8), b.u32(s + 16));
            if (rva >= va && rva - va < span)
                return qint64(b.u32(s + 20)) + (rva - va);
        }
        return -1;
    };
    const qint64 root = toOffset(b.u32(dirs + 16));   // data directory 2: resources
    if (root < 0)
        return {};
    // Three levels: type (16 is the version), name, language; below the type the first entry.
    qint64 at = root;
    for (int level = 0; level < 3; ++level) {
        if (!b.has(at, 16))
            return {};
        // Named entries and numbered entries follow the 16-byte directory header, 8 bytes each;
        // their counts are at +12 and +14.
        const int entries = b.u16(at + 12) + b.u16(at + 14);
        qint64 next = -1;
        for (int i = 0; i < entries && next < 0; ++i) {
            const qint64 e = at + 16 + 8 * qint64(i);
            if (!b.has(e, 8))
                return {};
            // At the type level only the entry with id 16 is taken; at the name and language
            // levels the first entry is taken.
            if (level > 0 || b.u32(e) == 16)
                next = b.u32(e + 4);
        }
        // The high bit marks a subdirectory. The first two steps must lead to one and the third to
        // a data entry, otherwise nothing is returned; the remaining bits are an offset from the
        // resource root.
        if (next < 0 || bool(next & 0x80000000) != (level < 2))
            return {};
        at = root + (next & 0x7FFFFFFF);
    }
    // The data entry holds the data's RVA and its size, and the whole block must lie inside the
    // file.
    const qint64 data = b.has(at, 8) ? toOffset(b.u32(at)) : -1;
    const quint32 size = b.u32(at + 4);
    if (data < 0 || !b.has(data, size))
        return {};
    return QByteArray(file.constData() + data, qsizetype(size));   // a copy: the file is only mapped
}

// One block of the version resource: its key, value and children.
struct VersionNode {
    QString key;
    qint64 value = 0, valueEnd = 0;   // the value's bytes
    QList<VersionNode> children;
};

// Rounds up to a multiple of 4, e.g. 13 gives 16 and 16 stays 16; the version blocks pad their
// parts to 4-byte boundaries.
qint64 align4(qint64 v) { return (v + 3) & ~qint64(3); }

// Parses the block at at: three 16-bit words (length, value length, type with 1 meaning text),
// then the NUL-ended key, the value and the child blocks, each aligned to 4 bytes. A block fails
// when it is shorter than its 6-byte header, reaches past limit or lies more than four levels
// deep. A failing child ends its parent's child list, but the parent still succeeds.
bool readNode(const Bytes &b, qint64 at, qint64 limit, VersionNode &out, int depth)
{
    const qint64 len = b.u16(at);
    if (depth > 4 || len < 6 || !b.has(at, len) || at + len > limit)
        return false;
    const qint64 end = at + len;
    const qint64 valueLength = b.u16(at + 2);
    const bool isText = b.u16(at + 4) == 1;
    out.key = b.text(at + 6, end);
    // The key takes two bytes per character plus its NUL; e.g. a 15-character key at 0 ends at 6 +
    // 32 = 38, aligned to 40.
    qint64 pos = align4(at + 6 + 2 * (out.key.size() + 1));
    out.value = pos;
    // For text values the length counts UTF-16 characters, hence twice as many bytes, and the
    // value is cut at the block's end.
    out.valueEnd = std::min(end, pos + (isText ? 2 * valueLength : valueLength));
    pos = align4(out.valueEnd);
    while (pos + 6 <= end) {
        VersionNode child;
        if (!readNode(b, pos, end, child, depth + 1))
            break;
        // The next sibling starts after this child's own length, aligned; the child's own children
        // were already read inside it.
        pos = align4(pos + b.u16(pos));
        out.children.append(child);
    }
    return true;
}

// The Czech name of a language of a version block.
QString languageName(quint16 id)
{
    static const QHash<quint16, const char *> names = {
        {0x0000, "Neutrální jazyk"},           {0x0405, "Čeština"},
        {0x041B, "Slovenština"},               {0x0409, "Angličtina (Spojené státy)"},
        {0x0809, "Angličtina (Spojené království)"}, {0x0407, "Němčina (Německo)"},
        {0x0C07, "Němčina (Rakousko)"},        {0x040C, "Francouzština (Francie)"},
        {0x0410, "Italština (Itálie)"},        {0x0C0A, "Španělština (Španělsko)"},
        {0x0415, "Polština"},                  {0x040E, "Maďarština"},
        {0x0419, "Ruština"},                   {0x0422, "Ukrajinština"},
        {0x0413, "Nizozemština (Nizozemsko)"}, {0x0416, "Portugalština (Brazílie)"},
        {0x0816, "Portugalština (Portugalsko)"}, {0x0411, "Japonština"},
        {0x0412, "Korejština"},                {0x0804, "Čínština (zjednodušená, Čína)"},
        {0x0404, "Čínština (tradiční, Tchaj-wan)"},
    };
    // Ids outside the table get a generic name that carries the id as four hexadecimal digits.
    if (const char *n = names.value(id))
        return QString::fromUtf8(n);
    return QStringLiteral("Jazyk 0x%1").arg(id, 4, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("0X"), QLatin1String("0x"));
}
} // namespace

// Version blocks are read from Windows programs and libraries (PE files); other
// files have none.
void CFileVersionInfo::setFullPathName(const QString &path)
{
    // The same normalisation as CFileInfo::Refresh, so FullPathName() names the same file.
    m_path = QDir::cleanPath(QDir(path).absolutePath());
    // Every field is reset first, so a file without a version block keeps nothing from a file read
    // earlier.
    Available = false;
    for (QString *s : {&FileVersion, &CompanyName, &FileDescription, &InternalName, &Language, &LegalCopyright,
                       &LegalTrademarks, &OriginalFilename, &ProductName, &ProductVersion})
        s->clear();
    QFile f(m_path);
    // 64 bytes is the size of the DOS header, which holds the PE offset at 0x3C; files that do not
    // start with "MZ" stay without version data.
    if (!QFileInfo(m_path).isFile() || !f.open(QIODevice::ReadOnly) || f.size() < 64 || f.peek(2) != "MZ")
        return;
    // The mapping lasts as long as f, which stays open to the end of this method; file wraps it
    // without copying.
    const uchar *mapped = f.map(0, f.size());
    if (!mapped)
        return;
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), f.size());
    const QByteArray block = peVersionResource(file);
    const Bytes b{reinterpret_cast<const uchar *>(block.constData()), block.size()};
    VersionNode root;
    // The root block must carry the key VS_VERSION_INFO; its children are searched for VarFileInfo
    // and StringFileInfo.
    if (block.isEmpty() || !readNode(b, 0, block.size(), root, 0) || root.key != QLatin1String("VS_VERSION_INFO"))
        return;
    Available = true;
    // The first translation: language and code page as eight hexadecimal digits.
    QString tableKey;
    for (const VersionNode &n : std::as_const(root.children))
        if (n.key == QLatin1String("VarFileInfo"))
            for (const VersionNode &t : n.children)
                if (t.key == QLatin1String("Translation") && t.valueEnd - t.value >= 4) {
                    // A Translation value pairs a language id with a code page; e.g. 0x0409 and
                    // 0x04E4 give the key "040904E4", which names the string table to read.
                    const quint16 lang = b.u16(t.value), cp = b.u16(t.value + 2);
                    tableKey = QStringLiteral("%1%2").arg(lang, 4, 16, QLatin1Char('0')).arg(cp, 4, 16, QLatin1Char('0')).toUpper();
                    Language = languageName(lang);
                }
    const QList<std::pair<QString, QString *>> fields = {
        {QStringLiteral("FileVersion"), &FileVersion},         {QStringLiteral("CompanyName"), &CompanyName},
        {QStringLiteral("FileDescription"), &FileDescription}, {QStringLiteral("InternalName"), &InternalName},
        {QStringLiteral("LegalCopyright"), &LegalCopyright},   {QStringLiteral("LegalTrademarks"), &LegalTrademarks},
        {QStringLiteral("OriginalFilename"), &OriginalFilename}, {QStringLiteral("ProductName"), &ProductName},
        {QStringLiteral("ProductVersion"), &ProductVersion},
    };
    for (const VersionNode &n : std::as_const(root.children)) {
        if (n.key != QLatin1String("StringFileInfo"))
            continue;
        for (const VersionNode &table : n.children) {
            // The comparison ignores case, so hexadecimal letters in either case match the key
            // built above.
            if (table.key.compare(tableKey, Qt::CaseInsensitive) != 0)
                continue;
            // Each string whose key matches a field name fills that field; other keys are ignored.
            for (const VersionNode &s : table.children)
                for (const auto &[name, field] : fields)
                    if (s.key == name)
                        *field = b.text(s.value, s.valueEnd);
        }
    }
}

// The display names of the version list, each of which value() maps to a field; FileVersion is not
// among them.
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
    // An item name outside the list yields an empty string.
    for (const auto &[name, field] : map)
        if (name == item)
            return *field;
    return QString();
}
