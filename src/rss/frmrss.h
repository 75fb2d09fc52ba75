#pragma once
// The RSS reader "Varnel RSS zprávy": channels filtered by category on the left,
// the news of the chosen channel (or the favourites) with a scrolling channel
// banner below right, and the chosen news item as a small page above right.
//
// One reader at a time (frmRss::showReader raises an open one): two readers
// would rewrite each other's favourites.  Opening runs the update dialog first.
// The article page is shown in the browser's restricted mode (downloaded text:
// no scripts, links go to the system browser); its style sheet is put into the
// page, which may not read local files.
#include "platform/commands.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class BrowserView;
class ListView;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QSplitter;
class QTimer;
class QToolBar;
class Settings;

class frmRss : public QWidget
{
    Q_OBJECT
public:
    explicit frmRss(Settings *settings, QWidget *parent = nullptr);
    ~frmRss() override;

    // Shows the one reader (made and opened on first use, else raised).
    static frmRss *showReader(Settings *settings, QWidget *parent = nullptr);
    static frmRss *instance();

    static const QList<Command> &commandTable();

    // The opening steps: settings, the update dialog, the lists, the page.
    void Form_Load();

    // ---- the window's steps (also for tests) ----
    void LoadCategoryRss();
    void LoadRecordRSS();                // the whole register, largest ID kept
    void applyCategoryFilter();          // cboCategory's text
    void chooseChannel(int row);         // as a click on the channel row
    void LoadZpravy(const QString &path);
    void showNews(int row);              // article page of a news row
    void toggleFavourites();
    void addFavourite();
    void deleteFavourite();
    void addChannel();
    void editChannels();
    void deleteChannel();

    qulonglong largestId() const { return m_largestId; }
    bool favouritesShown() const { return m_favourites; }
    QString bannerText() const { return m_banner; }
    // The page last given to the browser (with its style sheet inside).
    QString shownPage() const { return m_shownPage; }
    CommandSet &commands() { return m_commands; }

    // Controls, with their objectNames.
    QComboBox *cboCategory = nullptr;
    ListView *lvRssChanel = nullptr;
    QLineEdit *txtURL = nullptr;
    QLabel *lblUpdate = nullptr;
    QLabel *lblCategory = nullptr;
    ListView *lvNews = nullptr;
    QLabel *lblNews = nullptr;
    QTimer *Timer1 = nullptr;
    BrowserView *wbRss = nullptr;
    QToolBar *tbMain = nullptr;
    QMenuBar *menuBar = nullptr;
    QSplitter *splitMain = nullptr;      // left panel | right side
    QSplitter *splitRight = nullptr;     // browser over the news panel

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildUi();
    void bindCommands();
    void applySettings();
    void setBanner(const QString &text);
    void Timer1_Timer();
    void endFavourites();
    void syncFavourButtons();
    void showPageFile(const QString &path);
    void reloadAfterDialog();
    QStringList newsRowFields(int row) const;

    Settings *m_settings;
    CommandSet m_commands;
    QMenu *m_mKanal = nullptr;
    QMenu *m_mZpravy = nullptr;
    qulonglong m_largestId = 0;
    bool m_toldSkippedLines = false;   // the register's lines that are no records were reported
    QString m_banner;
    QString m_scroll;
    bool m_favourites = false;
    bool m_favEdit = false;             // "Vymazat s oblíbených" instead of "Přidat mezi oblíbené"
    bool m_loaded = false;
    QString m_shownPage;

    static QPointer<frmRss> s_instance;
};
