/*
 * Stores the RSS reader's data as Windows-1250 text files with CR LF line ends: the channel
 * register, categories, news files, favourites, the article page with its style sheet, the
 * creator's texts and downloaded feeds. Reads go through Paths::readPath and writes through
 * Paths::writePath. Before appending to the register or favourites for the first time, a copy from
 * the program folder is made, so its records are kept. Register and category writes validate every
 * field first, so bad input fails without touching the file. A feed goes download → NormalizeFile
 * → xmlParse2 → WriteNewsFile, and each step returns false and fills error when it fails.
 */
#include "feedstore.h"

#include "platform/codepage.h"
#include "platform/download.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "rss/feedparse.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace RssStore {

const QString kRecordFile = QStringLiteral("\\rss\\record.txt");
const QString kCategoryFile = QStringLiteral("\\rss\\category.txt");
const QString kFavourFile = QStringLiteral("\\rss\\favour.txt");
const QString kChannelXml = QStringLiteral("\\rss\\rss.xml");
const QString kChannelDataXml = QStringLiteral("\\rss\\data.xml");
const QString kTickerXml = QStringLiteral("\\data\\rss.xml");
const QString kTickerNews = QStringLiteral("\\data\\rss.txt");
const QString kNewsPage = QStringLiteral("\\rss\\news.htm");
const QString kNewsCss = QStringLiteral("\\rss\\news.css");
const QString kCreatorCategories = QStringLiteral("\\rss\\rc_category.txt");
const QString kCreatorItems = QStringLiteral("\\rss\\rc_item.txt");

const QString kBadTypedFieldMessage = QStringLiteral(
    "Název kanálu, URL adresa ani kategorie nesmí obsahovat uvozovky (\") ani konec řádku.");
const QString kUnencodableTypedFieldMessage = QStringLiteral(
    "Název kanálu, URL adresa ani kategorie nesmí obsahovat znaky, které kódování Windows-1250 neumí uložit.");

namespace {
// Sets *error only when a pointer is given and always returns false, so a caller can fail with a
// single return statement.
bool fail(QString *error, const QString &msg)
{
    if (error)
        *error = msg;
    return false;
}

QString cannotWrite(const QString &path) { return QStringLiteral("soubor %1 nelze zapsat").arg(path); }
QString cannotRead(const QString &path) { return QStringLiteral("soubor %1 nelze přečíst").arg(path); }
QString badId(const QString &id) { return QStringLiteral("ID kanálu není číslo: %1").arg(id); }

// Every line gets CR LF, the last one included: {"a","b"} gives "a\r\nb\r\n", and an empty list
// gives no bytes. The joined text is then encoded once.
QByteArray crlfLines(const QStringList &lines)
{
    QString text;
    for (const QString &l : lines) {
        text += l;
        text += QStringLiteral("\r\n");
    }
    return Cp1250::encode(text);
}

// The message is the path followed by a colon and the lower-level error text from TextFile.
bool writeText(const QString &path, const QByteArray &bytes, QString *error)
{
    QString err;
    if (!TextFile::writeBytes(path, bytes, &err))
        return fail(error, cannotWrite(path) + QStringLiteral(": ") + err);
    return true;
}

// Fails when the file cannot be opened or when reading left a device error; in that second case
// *out has already been assigned.
bool readBytes(const QString &path, QByteArray *out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// The typed fields are checked before the ID, so a channel that has both problems reports the
// field message.
bool channelAcceptable(const Channel &c, QString *error)
{
    const QString problem = CheckTypedFields(c.name, c.url, c.category);
    if (!problem.isEmpty())
        return fail(error, problem);
    if (!IsValidId(c.id))
        return fail(error, badId(c.id));
    return true;
}
} // namespace

// ---- IDs ----

bool IsValidId(const QString &id)
{
    // An empty ID is rejected, so no news file named "data.txt" can come about. Only ASCII 0-9
    // pass: "12" is valid, while "-1", "1a" and " 7" are not. There is no length limit.
    if (id.isEmpty())
        return false;
    for (const QChar c : id)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString NewsFileRel(const QString &id)
{
    if (!IsValidId(id))
        return QString();
    // Example: ID "7" gives "\rss\data\data7.txt".
    return QStringLiteral("\\rss\\data\\data") + id + QStringLiteral(".txt");
}

QString NewsFileReadPath(const QString &id)
{
    const QString rel = NewsFileRel(id);
    // An invalid ID gives an empty path, never a path into the store.
    return rel.isEmpty() ? QString() : Paths::readPath(rel);
}

QString NewsFileWritePath(const QString &id)
{
    const QString rel = NewsFileRel(id);
    return rel.isEmpty() ? QString() : Paths::writePath(rel);
}

// ---- typed fields ----

QString TypedFieldProblem(const QString &text)
{
    // The whole text is checked for quotes and line breaks before any encoding check, so a text
    // with both problems gets the quote message.
    for (const QChar c : text)
        if (c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return kBadTypedFieldMessage;
    // The files are Windows-1250: a character it has no byte for would be stored as
    // "?" (and an address with one would never download).
    for (const QChar c : text)
        if (!Cp1250::canEncode(c))
            return kUnencodableTypedFieldMessage;
    return QString();
}

bool IsValidTypedField(const QString &text) { return TypedFieldProblem(text).isEmpty(); }

QString CheckTypedFields(const QString &name, const QString &url, const QString &category)
{
    // The fields are checked in the order name, url, category, and the first problem found is
    // returned.
    for (const QString *field : {&name, &url, &category}) {
        const QString problem = TypedFieldProblem(*field);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

// ---- register ----

QString Channel::recordLine() const { return RecordLine::make(fields()); }

QList<Channel> ReadRegister(bool *ok, int *skipped)
{
    QList<Channel> out;
    bool readOk = false;
    // A missing or unreadable register gives no lines, so the result is an empty list and *ok is
    // false.
    const QStringList lines = TextFile::readLines(Paths::readPath(kRecordFile), &readOk);
    if (ok)
        *ok = readOk;
    int left = 0;
    QStringList f;
    for (const QString &line : lines) {
        // Lines of only white space are skipped and are not counted as skipped.
        if (line.trimmed().isEmpty())
            continue;
        // A line of another shape, or whose ID names no news file, is no channel:
        // offering it for update or showing it would only make bogus channels.
        RecordLine::split(line, &f);
        // Example: a line with three fields, or one whose fourth field is "x", is counted in left
        // and not returned.
        if (f.size() != 4 || !IsValidId(f.at(3))) {
            ++left;
            continue;
        }
        out.append(Channel{f.at(0), f.at(1), f.at(2), f.at(3)});
    }
    if (skipped)
        *skipped = left;
    return out;
}

QString SkippedRegisterLinesMessage(int skipped)
{
    const QString file = QDir::toNativeSeparators(Paths::readPath(kRecordFile));
    // The count is formatted with the default locale, so digit grouping follows the user's
    // settings.
    return QStringLiteral("Rejstřík kanálů RSS\n%1\nobsahuje řádky, které nejsou záznamy kanálů. Byly vynechány.\n\n"
                          "Vynechaných řádků: %2")
        .arg(file, QLocale().toString(skipped));
}

bool AppendChannel(const Channel &c, QString *error)
{
    // Validation comes first, so an unacceptable channel neither copies the program-folder
    // register nor writes anything.
    if (!channelAcceptable(c, error))
        return false;
    const QString path = Paths::writePath(kRecordFile);
    // The register of the program folder is the starting point when the writable
    // root has none yet.
    if (!QFileInfo::exists(path)) {
        const QString src = Paths::readPath(kRecordFile);
        // The copy happens only when the two paths differ and the source exists, so the writable
        // root never copies a file onto itself.
        if (src != path && QFileInfo::exists(src))
            QFile::copy(src, path);
    }
    if (!TextFile::appendLine(path, c.recordLine()))
        return fail(error, cannotWrite(path));
    return true;
}

bool RewriteRegister(const QList<Channel> &channels, QString *error)
{
    // All lines are built before the write, and the loop returns at the first bad channel, so the
    // file is never half rewritten. An empty list writes an empty register.
    QStringList lines;
    for (const Channel &c : channels) {
        if (!channelAcceptable(c, error))
            return false;
        lines += c.recordLine();
    }
    return writeText(Paths::writePath(kRecordFile), crlfLines(lines), error);
}

bool RemoveChannel(const QString &recordLine, const QString &id, QString *error)
{
    bool ok = true;
    QByteArray bytes;
    // The raw text is scanned instead of using ReadRegister, so blank lines, skipped lines and the
    // original line ends of the other lines keep their exact bytes. When the register is missing
    // or unreadable this is not an error: ok stays true and only the news file is deleted.
    const QString src = Paths::readPath(kRecordFile);
    if (readBytes(src, &bytes)) {
        const QString text = Cp1250::decode(bytes);
        QString kept;
        kept.reserve(text.size());
        bool removed = false;
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype nl = text.indexOf(QLatin1Char('\n'), start);
            if (nl < 0) {
                // The last line has no line end: it is kept as it is.
                kept += QStringView(text).mid(start);
                break;
            }
            // The CR before LF is dropped only for the comparison; a kept line is copied with its
            // original "\r\n" or "\n".
            qsizetype contentEnd = nl;
            if (contentEnd > start && text.at(contentEnd - 1) == QLatin1Char('\r'))
                --contentEnd;
            const QStringView content = QStringView(text).mid(start, contentEnd - start);
            // Every line equal to recordLine is dropped, so duplicate records all go.
            if (content == recordLine)
                removed = true;
            else
                kept += QStringView(text).mid(start, nl + 1 - start);
            start = nl + 1;
        }
        // The register is rewritten only when a line was removed. It is read from readPath and
        // written to writePath, so removing a line from the program-folder register produces a new
        // register in the writable root.
        if (removed)
            ok = writeText(Paths::writePath(kRecordFile), Cp1250::encode(kept), error);
    }
    // The channel's news file goes in any case.
    const QString rel = NewsFileRel(id);
    // With an invalid ID no path is built, and nothing is deleted.
    if (!rel.isEmpty()) {
        const QString news = Paths::writePath(rel);
        if (QFileInfo::exists(news))
            QFile::remove(news);
    }
    return ok;
}

// ---- categories ----

QStringList ReadCategories()
{
    QStringList out;
    const QStringList lines = TextFile::readLines(Paths::readPath(kCategoryFile));
    // Only empty lines are dropped; the file order is kept as it is, with no sorting here.
    for (const QString &l : lines)
        if (!l.isEmpty())
            out += l;
    return out;
}

QStringList InsertCategory(QStringList sorted, const QString &name)
{
    // Czech collation, case-insensitive, so "č" sorts after every "c" word and "Auto" equals
    // "auto".
    QCollator coll{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    qsizetype pos = 0;
    // The scan stops at the first entry that collates greater than name. With <= the new name goes
    // after equal entries. Example: ["Auto","Zprávy"] with "Hry" moves pos past "Auto", stops at
    // "Zprávy" and inserts at 1.
    while (pos < sorted.size() && coll.compare(sorted.at(pos), name) <= 0)
        ++pos;
    sorted.insert(pos, name);
    return sorted;
}

bool WriteCategories(const QStringList &categories, QString *error)
{
    // The first unacceptable category fails the call before anything is written. Empty strings
    // pass TypedFieldProblem.
    for (const QString &c : categories) {
        const QString problem = TypedFieldProblem(c);
        if (!problem.isEmpty())
            return fail(error, problem);
    }
    return writeText(Paths::writePath(kCategoryFile), crlfLines(categories), error);
}

bool AddCategory(const QString &name, QString *error)
{
    // An empty name is rejected here with the same message as a quote, because TypedFieldProblem
    // accepts empty text.
    if (name.isEmpty())
        return fail(error, kBadTypedFieldMessage);
    const QString problem = TypedFieldProblem(name);
    if (!problem.isEmpty())
        return fail(error, problem);
    QStringList sorted;
    // Existing categories are inserted one by one, so a hand-edited, unsorted file is written back
    // sorted. This costs quadratic time in the number of categories.
    for (const QString &c : ReadCategories())
        sorted = InsertCategory(sorted, c);
    return WriteCategories(InsertCategory(sorted, name), error);
}

// ---- news files and favourites ----

QList<QStringList> ReadNewsFile(const QString &path, bool *ok)
{
    QList<QStringList> out;
    bool readOk = false;
    const QStringList lines = TextFile::readLines(path, &readOk);
    if (ok)
        *ok = readOk;
    for (const QString &line : lines) {
        // Empty lines are skipped. Every other line is padded to kNewsFields, so callers can index
        // fields 0-8 on any record.
        if (line.isEmpty())
            continue;
        out.append(RecordLine::padded(RecordLine::split(line), kNewsFields));
    }
    return out;
}

bool WriteNewsFile(const QString &path, const QStringList &recordLines, QString *error)
{
    return writeText(path, crlfLines(recordLines), error);
}

QString ItemLine(const QStringList &sevenFields)
{
    // Missing fields become empty and fields after the seventh are ignored. The result always has
    // nine fields: "1", the seven fields, and an empty ninth.
    QStringList f{QStringLiteral("1")};
    for (int i = 0; i < 7; ++i)
        f += i < sevenFields.size() ? sevenFields.at(i) : QString();
    f += QString();
    return RecordLine::make(f);
}

bool AppendFavourite(const QStringList &sevenFields, QString *error)
{
    const QString path = Paths::writePath(kFavourFile);
    // The program folder's favourites are copied first, as AppendChannel does for the register.
    // The fields themselves are not validated here.
    if (!QFileInfo::exists(path)) {
        const QString src = Paths::readPath(kFavourFile);
        if (src != path && QFileInfo::exists(src))
            QFile::copy(src, path);
    }
    if (!TextFile::appendLine(path, ItemLine(sevenFields)))
        return fail(error, cannotWrite(path));
    return true;
}

bool RewriteFavourites(const QList<QStringList> &items, QString *error)
{
    QStringList lines;
    for (const QStringList &it : items)
        lines += ItemLine(it);
    return writeText(Paths::writePath(kFavourFile), crlfLines(lines), error);
}

// ---- article page ----

QString ArticlePage(const QString &title, const QString &link, const QString &description, const QString &date,
                    const QString &author, const QString &source)
{
    QString p;
    // Every value is inserted as it is, so the description's HTML renders as markup. The relative
    // news.css link is what frmRss::showPageFile swaps for an inline style. The charset meta
    // matches the Windows-1250 encoding used by WriteArticlePage.
    p += QStringLiteral("<html><head><title>RSS zpr&#x00E1;va</title><link href=\"news.css\" rel=\"stylesheet\" "
                        "type=\"text/css\"><meta http-equiv=\"content-type\" content=\"text/html; "
                        "charset=windows-1250\"></head><body> ");
    p += QStringLiteral("<div class=\"heads\"><a class=\"ahe\" href=\"") + link + QStringLiteral("\">") + title
         + QStringLiteral("</a></div>");
    p += QStringLiteral("<div class=\"desc\">") + description + QStringLiteral("<br> &nbsp; </div>");
    p += QStringLiteral("<div align=\"right\"><table><tr><td width=\"100\">Vyd&#x00E1;no: </td><td>") + date
         + QStringLiteral("</td></tr>");
    p += QStringLiteral("<tr><td>Autor: </td><td>") + author + QStringLiteral("</td></tr>");
    p += QStringLiteral("<tr><td>Zdroj: </td><td>") + source + QStringLiteral("</td></tr>");
    p += QStringLiteral("</table></div> <p style=\"font-size: 10pt;\">[ <a href=\"") + link
         + QStringLiteral("\">Zobrazit celou zpr&#x00E1;vu</a> ]</p> </body></html>");
    return p;
}

QString ArticlePagePath() { return Paths::writePath(kNewsPage); }

bool WriteArticlePage(const QString &title, const QString &link, const QString &description, const QString &date,
                      const QString &author, const QString &source, QString *error)
{
    // Without its style sheet the page is only plainer: no reason to fail.
    EnsureNewsCss();
    const QString page = ArticlePage(title, link, description, date, author, source) + QStringLiteral("\r\n");
    return writeText(ArticlePagePath(), Cp1250::encode(page), error);
}

QString EnsureArticlePage()
{
    // An existing page is never replaced. A missing one gets a placeholder, write errors are
    // ignored, and the path is returned in either case.
    const QString path = ArticlePagePath();
    EnsureNewsCss();
    if (!QFileInfo::exists(path))
        writeText(path, QByteArrayLiteral("<html><head><title>None</title></head><body></body></html>\r\n"), nullptr);
    return path;
}

QString DefaultNewsCss()
{
    // The style sheet uses CR LF line ends, like the store's other files.
    return QStringLiteral(
        "body {\r\n"
        "   margin: 6px 10px;\r\n"
        "   font-family: Tahoma, Verdana, Arial, sans-serif;\r\n"
        "   font-size: 10pt;\r\n"
        "   color: #000000;\r\n"
        "   background-color: #FFFFFF;\r\n"
        "}\r\n"
        ".heads {\r\n"
        "   padding: 4px 0px 6px 0px;\r\n"
        "   border-bottom: 1px solid #C0C0C0;\r\n"
        "   margin-bottom: 8px;\r\n"
        "}\r\n"
        "a.ahe {\r\n"
        "   font-size: 13pt;\r\n"
        "   font-weight: bold;\r\n"
        "   color: #003399;\r\n"
        "   text-decoration: none;\r\n"
        "}\r\n"
        "a.ahe:hover {\r\n"
        "   text-decoration: underline;\r\n"
        "}\r\n"
        ".desc {\r\n"
        "   line-height: 140%;\r\n"
        "   text-align: justify;\r\n"
        "}\r\n"
        "table {\r\n"
        "   font-size: 8pt;\r\n"
        "   color: #606060;\r\n"
        "}\r\n"
        "a {\r\n"
        "   color: #003399;\r\n"
        "}\r\n");
}

bool EnsureNewsCss(QString *error)
{
    const QString target = Paths::writePath(kNewsCss);
    // An existing style sheet in the writable root is never overwritten.
    if (QFileInfo::exists(target))
        return true;
    const QString installed = Paths::programPath(kNewsCss);
    // The installed sheet is preferred over the built-in one. The path comparison stops a file
    // from being copied onto itself when both roots are the same.
    if (installed != target && QFileInfo::exists(installed)) {
        if (!QFile::copy(installed, target))
            return fail(error, cannotWrite(target));
        return true;
    }
    return writeText(target, Cp1250::encode(DefaultNewsCss()), error);
}

// ---- creator texts ----

bool WriteCreatorText(const QString &rel, const QString &text, QString *error)
{
    // Line ends in text are normalised to CR LF, and one more CR LF ends the file.
    return writeText(Paths::writePath(rel), Cp1250::encode(TextFile::toCrLf(text) + QStringLiteral("\r\n")), error);
}

QString ReadCreatorText(const QString &rel)
{
    QString out;
    const QStringList lines = TextFile::readLines(Paths::readPath(rel));
    // Empty lines are dropped, so blank lines in saved text do not come back. Every line returned
    // ends with CR LF.
    for (const QString &l : lines) {
        if (l.isEmpty())
            continue;
        out += l;
        out += QStringLiteral("\r\n");
    }
    return out;
}

// ---- feeds ----

bool NormalizeFile(const QString &inPath, const QString &outPath, bool appendLineEnd, QString *error,
                   const QString &contentType)
{
    QByteArray bytes;
    if (!readBytes(inPath, &bytes))
        return fail(error, cannotRead(inPath));
    // Decoding uses the feed's own declaration first; contentType is only a fallback.
    QString text = Feed::normalize(bytes, contentType);
    // The normalised copy is Windows-1250: its declaration says so, so that it
    // reads the same when it is normalised again.
    static const QRegularExpression declared(QStringLiteral("^(<\\?xml[^>]*encoding\\s*=\\s*')[^']*'"));
    text.replace(declared, QStringLiteral("\\1windows-1250'"));
    // Only the ticker path asks for the extra line end.
    if (appendLineEnd)
        text += QStringLiteral("\r\n");
    return writeText(outPath, Cp1250::encode(text), error);
}

bool xmlParse2(const QString &inPath, const QString &outPath, QString *error)
{
    QByteArray bytes;
    if (!readBytes(inPath, &bytes))
        return fail(error, cannotRead(inPath));
    // The file is decoded as Windows-1250 because NormalizeFile wrote it that way.
    const Feed::ParseResult r = Feed::parse(Cp1250::decode(bytes));
    switch (r.status) {
    case Feed::ParseStatus::Ok:
        break;
    case Feed::ParseStatus::NotAFeed:
        return fail(error, QStringLiteral("%1 neobsahuje kanál RSS ani Atom").arg(inPath));
    case Feed::ParseStatus::StrayItemField:
        // errorLine is 1-based and counts lines of the normalised file, so it points into data.xml
        // or the ticker's rss.xml, not the download.
        return fail(error, QStringLiteral("%1, řádek %2: pole položky stojí mimo položku").arg(inPath).arg(r.errorLine));
    }
    // The news file is written only when parsing succeeded, so a failed parse leaves the old news
    // in place.
    return WriteNewsFile(outPath, Feed::newsLines(r), error);
}

bool xmlParse(const QString &id, QString *error, const QString &contentType)
{
    const QString out = NewsFileWritePath(id);
    // The ID is checked before any file is normalised.
    if (out.isEmpty())
        return fail(error, badId(id));
    const QString normalised = Paths::writePath(kChannelDataXml);
    // readPath looks in the writable root first, which is where UpdateChannel saved the download.
    if (!NormalizeFile(Paths::readPath(kChannelXml), normalised, false, error, contentType))
        return false;
    return xmlParse2(normalised, out, error);
}

bool rssConvert(QString *error, const QString &contentType)
{
    const QString xml = Paths::writePath(kTickerXml);
    // Normalisation happens in place: the writable copy is used when present, otherwise the
    // program folder's copy is normalised into the writable root. Because the declaration was
    // rewritten, running this again decodes the file the same way.
    const QString src = QFileInfo::exists(xml) ? xml : Paths::readPath(kTickerXml);
    if (!NormalizeFile(src, xml, true, error, contentType))
        return false;
    return xmlParse2(xml, Paths::writePath(kTickerNews), error);
}

bool UpdateChannel(const QString &url, const QString &id, QString *error)
{
    // The ID is checked before the download, so nothing is fetched for an ID that names no news
    // file.
    if (!IsValidId(id))
        return fail(error, badId(id));
    QString type;
    if (!DownloadUrlToFile(url, Paths::writePath(kChannelXml), error, nullptr, &type))
        return false;
    // The Content-Type of the download is passed on as the decoding fallback.
    return xmlParse(id, error, type);
}

bool UpdateTicker(const QString &url, QString *error)
{
    QString type;
    // The download overwrites the writable \data\rss.xml, which rssConvert then normalises in
    // place.
    if (!DownloadUrlToFile(url, Paths::writePath(kTickerXml), error, nullptr, &type))
        return false;
    return rssConvert(error, type);
}

} // namespace RssStore
