#pragma once
// The main window: toolbars, web toolbar strip, left panel and splitter, the
// document area, the document tabs, the news ticker region and the status bar.
#include "documentmanager.h"
#include "documents/formatting.h"
#include "platform/commands.h"
#include "platform/settings.h"

#include <QMainWindow>
#include <QPointer>

class QComboBox;
class QDate;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolBar;
class QProgressBar;
class DocWindow;
class LeftSplitter;
class ClickLabel;
class RssTickerPanel;
class RecoveryCopies;

class mdiMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit mdiMain(QWidget *parent = nullptr);
    ~mdiMain() override;

    // Start-up: the load handler with its seven stages.  progress(stage, text)
    // is called before each stage (the splash window shows it).
    void Load(const std::function<void(int, const QString &)> &progress = {});

    // ---- the documents ----
    DocumentManager *docs() const { return m_docs; }
    DocWindow *ActiveForm() const { return m_docs->activeDocument(); }
    void focusActiveEditor();
    void insertIntoActive(const QString &text);   // replaces the selection of rtbText

    // ---- regions and controls (objectNames as named) ----
    QToolBar *tobMain = nullptr;
    QToolBar *tobFormat = nullptr;
    QComboBox *cobFontName = nullptr;
    QComboBox *cobFontSize = nullptr;
    QFrame *picTcolor1 = nullptr;
    QFrame *picTcolor2 = nullptr;
    QWidget *picWeb = nullptr;
    QTabBar *tasWeb = nullptr;
    QStackedWidget *webToolbars = nullptr;        // tobHTML ... tobCSS
    QToolBar *tobAtribut = nullptr;
    QWidget *picLeft = nullptr;
    QToolBar *tobPanLeft = nullptr;
    QStackedWidget *leftPanels = nullptr;
    QWidget *picFile = nullptr, *picColor = nullptr, *picDictionary = nullptr, *picManual = nullptr;
    QWidget *picLeft1 = nullptr;                  // the splitter
    QLabel *imgPstn = nullptr;
    QLabel *imgPoLR = nullptr;
    QMdiArea *mdiArea = nullptr;
    QWidget *picDocument = nullptr;
    QTabBar *TabStrip1 = nullptr;
    RssTickerPanel *picRssReader = nullptr;       // the news ticker
    QWidget *picStatusBar = nullptr;
    QLabel *imgWeb = nullptr;
    QLabel *lblFileSize = nullptr;
    QLabel *lblInternet = nullptr;
    QLabel *imgChange = nullptr;
    QLabel *imgNoChange = nullptr;
    QLabel *lblRadek = nullptr;
    QLabel *lblSloupec = nullptr;
    QLabel *lblPozice = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblTime = nullptr;
    QLabel *lblCalendar = nullptr;
    QTimer *Timer1 = nullptr;
    QAction *mWebMode = nullptr;                  // main menu "&Webový režim"

    // The main window's commands: main toolbar, format toolbar, main menus.
    static const QList<Command> &commandTable();
    CommandSet &commands() { return m_commands; }
    QAction *button(const QString &key) const { return m_commands.action(key); }
    QAction *panelButton(const QString &key) const { return m_panCommands.action(key); }
    Settings &settings() { return m_settings; }
    FormatBar &formatBar() { return m_formatBar; }
    // The main toolbar's buttons that run a document command show its state.
    void mirrorDocumentCommands(DocWindow *w);

    // ---- status bar ----
    void setModifiedIcon(bool modified);
    void resetStatus();                           // new document: no change, 0 kB
    void updateClock();
    // The date label's text: the system's short date with a four-digit year.
    static QString dateText(const QDate &d);

    // ---- left panel ----
    int leftPanelWidth() const;                   // 1/1440 inch
    void setLeftPanelWidth(int twips);
    void toggleLeftPanel();
    void showLeftPanel(const QString &key);       // "folder", "color", "dictionary", "webmanual"

    // ---- toolbars by document kind / mode ----
    void applyToolbarsForKind(bool web);
    void setWebModeChecks();                      // menu check and "webdoc" from WebMode
    void showMainMenus(bool show);                // only while no document window is open

    // Window arrangement: 0 cascade, 1 one below another, 2 side by side, 3 icons.
    void Arrange(int how);

    // Shutdown by the toolbar's "exit": closes the main window, then ends the program.
    void exitProgram();
    // Hook for tests: called instead of QCoreApplication::quit by exitProgram.
    std::function<void()> quitHook;

    // ---- recovery copies ----
    RecoveryCopies *recovery() const { return m_recovery; }
    // Offers the copies a program that did not end normally left behind
    // ("Obnovit neuložené dokumenty") and opens the ones chosen.
    void offerRecovery();
    // The end without questions (a signal, the session's end without interaction,
    // a lost window or display): the copies of all modified documents and the
    // settings are written, then the program ends.  The documents stay unsaved
    // and their copies are offered at the next start.
    void endWithoutQuestions();

    // Menu bar of the active document window is shown in place of the main menus.
    void setDocumentMenus(DocWindow *w);

    // A short note in the status bar (for example the encoding a save had to use).
    void showStatusNote(const QString &text);
    // What a long step is doing, in the same place, until called with an empty text.
    void showProgress(const QString &text);

signals:
    void loaded();
    void folderChanged(const QString &dir);       // the file browser follows it

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildUi();
    void buildMainToolbar();
    void buildFormatToolbar();
    void buildWebStrip();
    void buildLeftPanel();
    void buildStatusBar();
    void buildMainMenus();
    void applyWindowState();
    void collectSettingsForExit();
    void unloadHiddenDialogs();
    void bindCommands();
    // Runs the active document's command id (the toolbar buttons that stand for one).
    void runOnActive(const QString &id);

    Settings m_settings;
    DocumentManager *m_docs = nullptr;
    FormatBar m_formatBar;
    CommandSet m_commands;          // main toolbar, format toolbar, main menus
    CommandSet m_panCommands;       // left panel selector (its keys repeat "color")
    QList<QMenu *> m_mainMenus;
    QPointer<DocWindow> m_menusOf;
    bool m_closing = false;
    RecoveryCopies *m_recovery = nullptr;
    bool m_inProgress = false;
    QString m_beforeProgress;
};

