#pragma once
// The RSS creator: a window that writes an RSS 2.0 file by hand.  Channel
// elements are form fields, categories and news items are collected as ready XML
// lines, and the generated source can still be edited before it is saved.
//
// The channel fields survive in the configuration file (section "RSSCreator"),
// the collected categories and items in "\rss\rc_category.txt" and
// "\rss\rc_item.txt".  One creator window at a time.
//
// What is written is always well-formed XML: element text escapes "&", "<" and
// ">" (references typed by the user, "&amp;" or "&#233;", stay as they are); the
// file is encoded in the encoding its declaration names, a character the
// encoding lacks becomes "&#N;"; saving checks the source first and writes
// atomically.
#include <QDateTime>
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class Settings;

namespace RssCreator {

// Everything the generated source is made of.  categories and items are the
// collected XML texts (lines may end in "\n" or CR LF).
struct Channel {
    QString encoding = QStringLiteral("utf-8");
    QString title, link = QStringLiteral("http://"), description;
    QString language = QStringLiteral("cs");
    QString copyright, managingEditor, webMaster, pubDate, lastBuildDate, docs, ttl;
    QString hours[6];
    QString days[3];
    QString rating;
    QString imageUrl, imageTitle, imageLink, imageDescription, imageWidth, imageHeight;
    QString categories;
    QString items;
};

struct Item {
    QString title, link, description, author, pubDate, source, comments, guid;
};

// Element text: "&" (unless it starts a reference XML knows: &amp; &lt; &gt;
// &quot; &apos; or a numeric one), "<" and ">" escaped; characters XML does not
// allow (control characters) dropped.
QString escapeText(const QString &text);
// Attribute value in double quotes: as escapeText, and '"' too.
QString escapeAttribute(const QString &text);

// One category line with its CR LF; empty unless both domain and name are given.
QString categoryLine(const QString &domain, const QString &name);
// One item block, lines joined by CR LF (no line end after "</item>").
QString itemBlock(const Item &item);
// The whole RSS 2.0 source, lines separated by CR LF.  version: "major.minor.revision"
// of the program for the generator element.
QString source(const Channel &channel, const QString &version);
// The program's version as "major.minor.revision".
QString programVersion();

// A date as RSS writes it, in English and UTC: "Sun, 13 Dec 2026 16:05:09 GMT".
QString rssDate(const QDateTime &when);
QString rssDateNow();

// The encoding named by the XML declaration at the start of text; empty when there
// is no declaration or it names none (the file is then utf-8).
QString declaredEncoding(const QString &text);
// True when the encoding name can be written (a name XML allows that the system's
// converters know).
bool isKnownEncoding(const QString &encoding);
// text in the encoding (empty: utf-8); a character the encoding lacks becomes
// "&#N;".  False, with a Czech reason, when the encoding is unknown.
bool encode(const QString &text, const QString &encoding, QByteArray *out, QString *error = nullptr);
// True when text is well-formed XML.  Otherwise a Czech reason and where (1-based).
bool checkXml(const QString &text, QString *error = nullptr, qint64 *line = nullptr, qint64 *column = nullptr);
// Checks the source, encodes it in its declared encoding with CR LF line ends and a
// final CR LF, and writes it atomically (the old file stays on failure).  False with
// a Czech reason the user can read.
bool saveSource(const QString &path, const QString &text, QString *error = nullptr);

} // namespace RssCreator

class frmRSSCreator : public QDialog
{
    Q_OBJECT
public:
    explicit frmRSSCreator(const QString &iniPath, QWidget *parent = nullptr);
    ~frmRSSCreator() override;

    // Opens the creator, or raises the one that is open.  modal: runs it modally
    // (from the RSS reader) and returns when it closes; the window then deletes
    // itself, so only a non-modal call's result may be kept (as a QPointer).
    static frmRSSCreator *showCreator(const Settings &settings, QWidget *parent, bool modal = false);
    // The window that is open, if any.
    static frmRSSCreator *openCreator();

    // Index of the tabs.
    enum Tab { TabChannel = 0, TabChannelExtras = 1, TabItems = 2, TabSource = 3 };

    // Tab "Kanál".
    QComboBox *cboEncoding, *cboLanguage;
    QLineEdit *txtTitle, *txtLink, *txtDescription, *txtCopyright, *txtManagingEditor, *txtWebMaster;
    QLineEdit *txtPubDate, *txtLastBuildDate, *txtDocs, *txtTTL, *txtRating;
    QLineEdit *txtHour[6];
    QLineEdit *txtDay[3];
    QToolButton *cmdPubDate, *cmdLastBuildDate;
    // Tab "Kanál*".
    QLineEdit *txtDomain, *txtCatName;
    QPushButton *cmdAddCategory;
    QPlainTextEdit *txtCategory;
    QLineEdit *txtImageUrl, *txtImageTitle, *txtImageLink, *txtImageDescription, *txtImageWidth, *txtImageHeight;
    // Tab "Zprávy".
    QLineEdit *txtMtitle, *txtMlink, *txtMdescription, *txtMauthor, *txtMPubDate, *txtMsource, *txtMcomment, *txtMguid;
    QToolButton *cmdMPubDate;
    QPushButton *cmdAddItem, *cmdClear;
    QPlainTextEdit *txtItems;
    // Tab "Zdrojový kód".
    QPlainTextEdit *txtRSS;
    QTabWidget *tabCreator;
    QPushButton *cmdSave, *cmdHelp, *cmdCancel;

    // The fields as one channel.
    RssCreator::Channel channel() const;
    // The commands of the buttons.
    void addCategory();
    void addItem();
    void clearItems();
    void generateSource();         // fills txtRSS
    bool save();                   // asks for a file and writes txtRSS; true when written

protected:
    void done(int r) override;

private:
    void buildChannelTab(QWidget *page);
    void buildExtrasTab(QWidget *page);
    void buildItemsTab(QWidget *page);
    void buildSourceTab(QWidget *page);
    void onTabChanged(int index);
    void loadState();
    // Writes the fields and the collected texts; report: a failure is shown.
    void saveState(bool report);
    QList<QPair<QString, QWidget *>> storedFields() const;

    QString m_iniPath;
    bool m_stateSaved = false;
};
