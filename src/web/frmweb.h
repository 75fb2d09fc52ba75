#pragma once
// The window of a web document: the source editor, the embedded browser that
// previews the page above it or in its place, the window's toolbar with the
// address box and the progress bar, and the "&Editor", "&HTML" and "&Zobrazení"
// menus.
#include "documents/docwindow.h"

class BrowserView;
class HtmlCheckPanel;
namespace Coloring {
class LiveColoring;
}
class QComboBox;
class QProgressBar;
class QToolBar;

class frmWeb : public DocWindow
{
    Q_OBJECT
public:
    explicit frmWeb(DocumentHost *host, QWidget *parent = nullptr);

    // The rows of the web window's own menus and toolbar.
    static const QList<Command> &webTable();
    // The rows of the "&HTML" menu, made from the tag catalogue.
    static QList<Command> htmlRows();

    enum class ViewMode { Edit, Preview, Split };

    QToolBar *tobMain = nullptr;
    QComboBox *cboURL = nullptr;
    QProgressBar *pbLoad = nullptr;
    BrowserView *wbBrowser = nullptr;

    void onLoad() override;
    void onActivate() override;
    void fileNamed(const QString &path) override;

    // ---- view modes ----
    void mEDedit();
    void mEDview();
    void mEDeditview();
    ViewMode viewMode() const;           // read from the interface (menu check, toolbar)
    // The file the browser is to show: writes "\temp.htm" for a document without a
    // file, saves the document otherwise.  Empty when there is nothing to show.
    QString previewTarget();
    void Refresh();
    void SystemBrowser();
    void GoToAddress();

    // ---- address history ----
    void LoadLocation();
    void SaveLocation();
    QStringList locations() const;

    // ---- source ----
    void PackCode();
    void UnpackCode();
    void recolourAll() override;         // ColorColoringCode over the whole text
    void RemoveColoring();               // "Bezbarvý kód"
    // Colouring while typing, while the option "Obarvovat při psaní" is on (null
    // otherwise, and after "Bezbarvý kód" until the colouring command runs again).
    Coloring::LiveColoring *liveColoring() const { return m_live; }
    // Follows the option and the colours of the settings.
    void updateLiveColoring();

    // ---- "Zkontrolovat HTML" ----
    // Checks the source and lists the findings in the panel under the editor.
    void CheckHtml();
    HtmlCheckPanel *checkPanel() const { return picCheck; }
    // Selects the place of a finding (the tag there) in the editor.
    void goToFinding(int line, int column);
    void closeCheckPanel();

    QAction *toolbarButton(const QString &key) const { return m_commands.action(key); }
    // Runs a command of the tag catalogue as the "&HTML" menu does.
    void runTag(const QString &id);

protected:
    QList<Command> commandRows() const override;
    QList<MenuLayout> menuLayouts() const override;
    void bindCommands() override;
    void onKeyDown(QKeyEvent *e, bool *handled) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildToolbar();
    void placeToolbarButtons();
    void layoutWindow();
    void setBrowserCommandsEnabled(bool on);
    void onProgress(int progress, int maximum);
    void onAddressEdited();
    void togglePanel(const QString &key);
    void refreshPluggedEntries();

    QWidget *m_view = nullptr;          // holds the browser and the editor
    int m_completionGuard = 0;          // caret position the completion is restoring
    HtmlCheckPanel *picCheck = nullptr;
    Coloring::LiveColoring *m_live = nullptr;
    bool m_liveSuspended = false;       // "Bezbarvý kód" until the next colouring command
};
