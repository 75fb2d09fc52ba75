#pragma once
// The feed store: plain text files below the writable root (Windows-1250, CR LF).
//
//   \rss\record.txt            channel register: "name","url","category","id"
//   \rss\category.txt          categories, one per line, sorted
//   \rss\data\data<ID>.txt     news file of a channel: item lines, then the channel line
//   \rss\favour.txt            favourite news: item lines
//   \rss\rss.xml, \rss\data.xml  last channel feed as received, and normalised
//   \data\rss.xml, \data\rss.txt ticker feed, and the ticker's news file
//   \rss\news.htm (+ news.css) article page of the reader
//   \rss\rc_category.txt, \rss\rc_item.txt  the RSS creator's working texts
//
// Folders are created when missing.  Readers look in the writable root first, then
// in the program folder (Paths::readPath).
//
// Every step that can fail returns false and, when error is given, puts there why
// (in Czech, for the user or a log); after a success error is left as it was.
#include <QList>
#include <QString>
#include <QStringList>

namespace RssStore {

// Relative paths of the store's files.
extern const QString kRecordFile;      // "\rss\record.txt"
extern const QString kCategoryFile;    // "\rss\category.txt"
extern const QString kFavourFile;      // "\rss\favour.txt"
extern const QString kChannelXml;      // "\rss\rss.xml"
extern const QString kChannelDataXml;  // "\rss\data.xml"
extern const QString kTickerXml;       // "\data\rss.xml"
extern const QString kTickerNews;      // "\data\rss.txt"
extern const QString kNewsPage;        // "\rss\news.htm"
extern const QString kNewsCss;         // "\rss\news.css"
extern const QString kCreatorCategories; // "\rss\rc_category.txt"
extern const QString kCreatorItems;    // "\rss\rc_item.txt"

// Number of fields of a news file line.
constexpr int kNewsFields = 9;

// ---- channel IDs and news files ----
// An ID names a news file only when it is one or more decimal digits.
bool IsValidId(const QString &id);
// "\rss\data\data" + id + ".txt"; empty when the ID is not valid.
QString NewsFileRel(const QString &id);
// Full path for reading (empty when the ID is not valid).
QString NewsFileReadPath(const QString &id);
// Full path for writing, folder created (empty when the ID is not valid).
QString NewsFileWritePath(const QString &id);

// ---- typed fields ----
// Message shown when a typed channel name, address or category holds a double
// quote or a line break (either would shift the fields of the register).
extern const QString kBadTypedFieldMessage;
// Message shown when one holds a character that Windows-1250, the code page of
// the files, cannot store.
extern const QString kUnencodableTypedFieldMessage;
// Empty when the text can be stored as a field, else the message that says why not.
QString TypedFieldProblem(const QString &text);
bool IsValidTypedField(const QString &text);
// Empty when all three are acceptable, else the message for the first one that is not.
QString CheckTypedFields(const QString &name, const QString &url, const QString &category);

// ---- register ----
struct Channel {
    QString name, url, category, id;
    QString recordLine() const;                 // without line end
    QStringList fields() const { return {name, url, category, id}; }
    bool operator==(const Channel &o) const
    {
        return name == o.name && url == o.url && category == o.category && id == o.id;
    }
};
// The records of the register, in file order (a missing file: empty).  A record
// is a line of four fields whose last is a valid ID; other lines that are not
// blank are left out and counted in *skipped.
QList<Channel> ReadRegister(bool *ok = nullptr, int *skipped = nullptr);
// The message that says how many lines of the register were left out (Czech).
QString SkippedRegisterLinesMessage(int skipped);
// Appends one record line (the last line is ended first when it has no line end).
// False without writing when a typed field or the ID is not acceptable.
bool AppendChannel(const Channel &c, QString *error = nullptr);
// Rewrites the register with these records, in this order.  False without writing
// when any record has an unacceptable field or ID.
bool RewriteRegister(const QList<Channel> &channels, QString *error = nullptr);
// Removes every line of the register that equals recordLine and is ended by a line
// end, then deletes the news file of id (when the ID is valid).  False when the
// register could not be written.
bool RemoveChannel(const QString &recordLine, const QString &id, QString *error = nullptr);

// ---- categories ----
QStringList ReadCategories();
// Inserts name into an ascending list at its place (duplicates stay).
QStringList InsertCategory(QStringList sorted, const QString &name);
bool WriteCategories(const QStringList &categories, QString *error = nullptr);
// Reads the file, inserts name, writes the whole sorted list.  False without
// writing when the name is empty or not acceptable.
bool AddCategory(const QString &name, QString *error = nullptr);

// ---- news files and favourites ----
// Record lines of a news file (or the favourites), each padded to nine fields.
// ok=false when the file is missing or unreadable.
QList<QStringList> ReadNewsFile(const QString &path, bool *ok = nullptr);
bool WriteNewsFile(const QString &path, const QStringList &recordLines, QString *error = nullptr);
// Item line from the seven shown fields (title, link, description, date, author,
// source, category): "1", the seven fields, an empty ninth field.
QString ItemLine(const QStringList &sevenFields);
bool AppendFavourite(const QStringList &sevenFields, QString *error = nullptr);
bool RewriteFavourites(const QList<QStringList> &items,   // each: the seven fields
                       QString *error = nullptr);

// ---- article page ----
QString ArticlePage(const QString &title, const QString &link, const QString &description, const QString &date,
                    const QString &author, const QString &source);
QString ArticlePagePath();                       // writable "\rss\news.htm"
// Writes the page (one line + CR LF) and makes sure its style sheet is beside it
// (a style sheet that cannot be written does not make the call fail).
bool WriteArticlePage(const QString &title, const QString &link, const QString &description, const QString &date,
                      const QString &author, const QString &source, QString *error = nullptr);
// Creates the empty page when it does not exist yet; returns its path.
QString EnsureArticlePage();
// The style sheet beside the page: an installed "\rss\news.css" of the program
// folder is copied, else the built-in one is written.  Never replaces an existing one.
bool EnsureNewsCss(QString *error = nullptr);
QString DefaultNewsCss();

// ---- the creator's working texts ----
bool WriteCreatorText(const QString &rel, const QString &text, QString *error = nullptr);  // text + CR LF
QString ReadCreatorText(const QString &rel);                     // non-empty lines, each + CR LF

// ---- feeds into news files ----
// Normalises inPath into outPath (plain text, written only when inPath was read).
// The feed is decoded by its own declaration, else by the charset of contentType
// (the download's Content-Type); the normalised text is Windows-1250 and says so.
bool NormalizeFile(const QString &inPath, const QString &outPath, bool appendLineEnd, QString *error = nullptr,
                   const QString &contentType = QString());
// Parses the normalised file inPath and writes the news file outPath.  False when
// inPath is unreadable, the text is not a feed, or an item field had no item; the
// output file is then untouched.
bool xmlParse2(const QString &inPath, const QString &outPath, QString *error = nullptr);
// Channel path: "\rss\rss.xml" -> "\rss\data.xml" -> news file of id.
bool xmlParse(const QString &id, QString *error = nullptr, const QString &contentType = QString());
// Ticker path: "\data\rss.xml" normalised in place -> "\data\rss.txt".
bool rssConvert(QString *error = nullptr, const QString &contentType = QString());
// Download + parse in one call.  False when either step failed (old files intact).
bool UpdateChannel(const QString &url, const QString &id, QString *error = nullptr);
bool UpdateTicker(const QString &url, QString *error = nullptr);

} // namespace RssStore
