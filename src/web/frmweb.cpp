/*
 * The window of a web document: a toolbar with the address box and progress bar, and one container
 * widget holding the embedded browser and the source editor, whose sizes are set by hand. The
 * menus combine the base window's rows, the static webTable and the "&HTML" rows built from the
 * tag catalogue; bindCommands links each key to a callback, and onLoad then places the toolbar
 * buttons, opens the start page and enters edit mode. The view mode is not kept in a field:
 * viewMode reads it back from the check marks of the "edit", "view" and "editview" toolbar
 * actions, which mEDedit, mEDview and mEDeditview set, and layoutWindow sizes the two widgets from
 * it. Every preview goes through previewTarget, which writes a preview file or saves the document
 * first. The address history is the list of the address box, read and written through WebText.
 */
#include "frmweb.h"

#include "coloring.h"
#include "htmlcheck.h"
#include "htmlcheckpanel.h"
#include "livecoloring.h"
#include "tagcatalogue.h"
#include "webcommands.h"
#include "webtext.h"
#include "documents/filecommands.h"
#include "platform/helplauncher.h"
#include "platform/settings.h"
#include "platform/browserview.h"
#include "platform/paths.h"
#include "platform/shellopener.h"
#include "platform/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The browser commands in their menu and toolbar forms; setBrowserCommandsEnabled switches both
// lists together, off in edit mode and on in the two modes that show the browser.
const char *const kBrowserMenuItems[] = {"mEDrefresh", "mEDback", "mEDprevious", "mEDstop", "mEDhome", "mEDgo"};
const char *const kBrowserButtons[] = {"back", "previous", "refresh", "stop", "home", "go"};

// The group of a catalogue item inside its submenu: the id up to its last
// capital letter ("mHLDdl" -> "mHLD", "mHFItext" -> "mHFI", "mHFform" -> "mHF").
QString groupOf(const QString &id)
{
    // last starts at 0, so an id with no capital letter keeps only its first character ("abc" ->
    // "a"), and an empty id gives an empty group.
    int last = 0;
    for (int i = 0; i < id.size(); ++i)
        if (id.at(i).isUpper())
            last = i;
    return id.left(last + 1);
}

// Covers both the main Return key and the keypad Enter key.
bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
} // namespace

frmWeb::frmWeb(DocumentHost *host, QWidget *parent)
    : DocWindow(RichTextBox::Kind::Plain, host, parent)
{
    setObjectName(QStringLiteral("frmWeb"));
    setWindowIcon(themeIcon(QStringLiteral("text-html")));
    // The toolbar has to exist before it is added to the layout below.
    buildToolbar();

    m_view = new QWidget(this);
    m_view->setObjectName(QStringLiteral("picView"));
    // The container has no layout, so its resize events are watched here to reposition the browser
    // and the editor.
    m_view->installEventFilter(this);
    wbBrowser = new BrowserView(m_view);
    wbBrowser->setObjectName(QStringLiteral("wbBrowser"));
    // The browser starts hidden; onLoad then calls mEDedit, which also sets the matching check
    // marks.
    wbBrowser->hide();
    // The editor made by the base window moves into the container so both widgets share its area.
    rtbText->setParent(m_view);
    rtbText->setVisible(true);

    layout()->addWidget(tobMain);
    layout()->addWidget(m_view);
    // The container takes all the spare height; the toolbar keeps its fixed height, and the check
    // panel added later by CheckHtml has a fixed height too.
    static_cast<QVBoxLayout *>(layout())->setStretchFactor(m_view, 1);

    connect(wbBrowser, &BrowserView::ProgressChange, this, &frmWeb::onProgress);
    // A finished navigation writes its address into the box's edit text only; the history list is
    // left unchanged.
    connect(wbBrowser, &BrowserView::NavigateComplete, this, [this](const QString &url) { cboURL->setEditText(url); });
}

const QList<Command> &frmWeb::webTable()
{
    // Built once on first use. Rows with an empty menu are toolbar-only, and "-" rows are
    // separators. The "mHTML" rows end with a separator, after which htmlRows appends the
    // catalogue items.
    static const QList<Command> t = {
        // the window's toolbar (no menu): tooltips name the keys of the menu items they match
        {{}, "browser", "Systémový prohlížeč", {}, "internet-web-browser", false, "mEDbrowser"},
        {{}, "coloring", "Přebarvení kódu", {}, "format-fill-color", false, "mEDcoloringcode"},
        {{}, "check", "Zkontrolovat HTML", {}, "checkmark", false, "mHTMLcheck"},
        {{}, "editview", "Úprava/Náhled", {}, "view-split-top-bottom", true, "mEDeditview"},
        {{}, "edit", "Úprava souboru", {}, "document-edit", true, "mEDedit"},
        {{}, "view", "Web náhled", {}, "view-preview", true, "mEDview"},
        {{}, "back", "Předchozí stránka", {}, "go-previous"},
        {{}, "previous", "Následující stránka", {}, "go-next"},
        {{}, "stop", "Zastavit", {}, "process-stop"},
        {{}, "refresh", "Obnovení stránky", {}, "view-refresh"},
        {{}, "home", "Domovská stránka", {}, "go-home"},
        {{}, "go", "Přejít", {}, "go-jump-locationbar"},

        {"mEditor", "mEDbrowser", "Systémový prohlížeč", QKeySequence(Qt::Key_F12), "internet-web-browser"},
        {"mEditor", "mEDnonecolor", "Bezbarvý kód"},
        {"mEditor", "mEDcoloringcode", "Přebarvení kódu", QKeySequence(Qt::CTRL | Qt::Key_F7), "format-fill-color"},
        {"mEditor", "-"},
        {"mEditor", "mEDeditview", "Úprava/Náhled", QKeySequence(Qt::CTRL | Qt::Key_F8), "view-split-top-bottom", true},
        {"mEditor", "mEDedit", "Úprava souboru", QKeySequence(Qt::CTRL | Qt::Key_F9), "document-edit"},
        {"mEditor", "mEDview", "Web náhled", QKeySequence(Qt::CTRL | Qt::Key_F12), "view-preview"},
        {"mEditor", "-"},
        {"mEditor", "mEDback", "Zpět", {}, "go-previous"},
        {"mEditor", "mEDprevious", "Další", {}, "go-next"},
        {"mEditor", "mEDstop", "Zastavit", {}, "process-stop"},
        {"mEditor", "mEDrefresh", "Obnovit", {}, "view-refresh"},
        {"mEditor", "mEDhome", "Domovská stránka", {}, "go-home"},
        {"mEditor", "mEDgo", "Přejít", {}, "go-jump-locationbar"},
        {"mEditor", "-"},
        {"mEditor", "mEDcompress", "Zhustit kód"},
        {"mEditor", "mEDdecompress", "Rozhustit kód"},
        {"mEditor", "-"},
        {"mEditor", "mCssEditor", "&CSS editor"},

        {"mZobrazeni", "mVwysiwyg", "Wysiwyg panel", {}, {}, true},
        {"mZobrazeni", "mVhtml", "HTML panel", {}, {}, true},
        {"mZobrazeni", "mVatribut", "Panel s atributy", {}, {}, true},

        {"mPweb", "mPasp", "ASP manuál"},
        {"mPweb", "mPcss", "CSS manuál"},
        {"mPweb", "mPhtml", "HTML manuál"},
        {"mPweb", "mPjavascript", "JavaScript manuál"},
        {"mPweb", "mPmysql", "MySQL manuál"},
        {"mPweb", "mPphp", "PHP manuál"},
        {"mPweb", "mPvbscript", "VB Script manuál"},
        {"mPweb", "mPxml", "XML manuál"},

        {"mHTML", "mHTMLcheck", "Zkontrolovat HTML", QKeySequence(Qt::Key_F7), "checkmark"},
        {"mHTML", "-"},
    };
    // A reference to the static list, so commandRows can register its address with
    // Commands::registerTable.
    return t;
}

// The "&HTML" menu: the catalogue's items, its top first, then its submenus,
// a separator between the groups of a submenu.
QList<Command> frmWeb::htmlRows()
{
    // top gets catalogue items without a submenu, subs the items of submenus; lastGroup keeps, per
    // submenu id, the group of the item last placed there.
    QList<Command> top, subs;
    QMap<QString, QString> lastGroup;
    for (const Tags::TagCommand &c : Tags::catalogue()) {
        // Items without a caption get no menu row, although onKeyDown can still run them through
        // Tags::forKey.
        if (c.caption.isEmpty())
            continue;
        const QString menu = c.menu.isEmpty() ? QStringLiteral("mHTML") : c.menu;
        if (!c.menu.isEmpty()) {
            const QString g = groupOf(c.id);
            // A separator appears only when the submenu already has an item from another group,
            // never before a submenu's first item; e.g. "mHFform" (group "mHF") followed by
            // "mHFItext" (group "mHFI") puts a "-" between them.
            if (lastGroup.contains(c.menu) && lastGroup.value(c.menu) != g)
                subs << Command{menu, QStringLiteral("-")};
            lastGroup[c.menu] = g;
            subs << Command{menu, c.id, Tags::menuText(c)};
        } else {
            top << Command{menu, c.id, Tags::menuText(c)};
        }
    }
    // Order of the result: top items, a separator, one "mHTML" row per submenu naming its id, then
    // every submenu item under its own menu id.
    QList<Command> rows = top;
    rows << Command{QStringLiteral("mHTML"), QStringLiteral("-")};
    for (const Tags::Submenu &s : Tags::submenus())
        rows << Command{QStringLiteral("mHTML"), s.id, s.caption};
    return rows + subs;
}

QList<Command> frmWeb::commandRows() const
{
    // The static table is registered on every call, before the base rows are built.
    Commands::registerTable(&webTable());
    QList<Command> rows = DocWindow::commandRows();
    // The web manuals stand in the help menu behind the RSS manual.
    int at = int(rows.size());
    // The loop keeps the last "mPrss" match; with none, at stays at the end of the list and "Web
    // manuály" is appended there.
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).key == QLatin1String("mPrss"))
            at = i + 1;
    rows.insert(at, Command{QStringLiteral("mNapoveda"), QStringLiteral("mPweb"), QStringLiteral("Web manuály")});
    // The base rows come first, then the web table (which supplies the "mPweb" manual rows), then
    // the catalogue's HTML rows.
    return rows + webTable() + htmlRows();
}

QList<MenuLayout> frmWeb::menuLayouts() const
{
    QList<MenuLayout> t = DocWindow::menuLayouts();
    // The three web menus become the third to fifth menus, pushing the base window's menus from
    // index 2 onward behind them.
    t.insert(2, {QStringLiteral("mEditor"), QStringLiteral("&Editor")});
    t.insert(3, {QStringLiteral("mHTML"), QStringLiteral("&HTML")});
    t.insert(4, {QStringLiteral("mZobrazeni"), QStringLiteral("&Zobrazení")});
    return t;
}

void frmWeb::bindCommands()
{
    DocWindow::bindCommands();
    // Binds a key of m_commands to a callback; the toolbar keys and the menu keys below are bound
    // separately to the same functions.
    auto bind = [this](const char *id, std::function<void()> f) { m_commands.bind(QLatin1String(id), std::move(f)); };
    bind("browser", [this] { SystemBrowser(); });
    bind("coloring", [this] { recolourAll(); });
    bind("check", [this] { CheckHtml(); });
    bind("mHTMLcheck", [this] { CheckHtml(); });
    bind("editview", [this] { mEDeditview(); });
    bind("edit", [this] { mEDedit(); });
    bind("view", [this] { mEDview(); });
    bind("back", [this] { wbBrowser->GoBack(); });
    bind("previous", [this] { wbBrowser->GoForward(); });
    bind("stop", [this] { wbBrowser->Stop(); });
    bind("refresh", [this] { Refresh(); });
    bind("home", [this] { wbBrowser->GoHome(); });
    bind("go", [this] { GoToAddress(); });

    bind("mEDbrowser", [this] { SystemBrowser(); });
    bind("mEDnonecolor", [this] { RemoveColoring(); });
    bind("mEDcoloringcode", [this] { recolourAll(); });
    // Trace: the item is unchecked, the menu checks it, this lambda unchecks it again, and
    // mEDeditview's own inversion checks it and enters split mode. The toolbar "editview" calls
    // mEDeditview directly with no pre-inversion.
    bind("mEDeditview", [this] {
        // The menu already inverted its check mark; the command inverts it itself.
        if (QAction *a = m_commands.action(QStringLiteral("mEDeditview")))
            a->setChecked(!a->isChecked());
        mEDeditview();
    });
    bind("mEDedit", [this] { mEDedit(); });
    bind("mEDview", [this] { mEDview(); });
    bind("mEDback", [this] { wbBrowser->GoBack(); });
    bind("mEDprevious", [this] { wbBrowser->GoForward(); });
    bind("mEDstop", [this] { wbBrowser->Stop(); });
    bind("mEDrefresh", [this] { Refresh(); });
    bind("mEDhome", [this] { wbBrowser->GoHome(); });
    bind("mEDgo", [this] { GoToAddress(); });
    bind("mEDcompress", [this] { PackCode(); });
    bind("mEDdecompress", [this] { UnpackCode(); });
    // Opens the dialog registered as "cssEditor" for the catalogue's "mHOstyle" command, and does
    // nothing when that command is not in the catalogue; refreshPluggedEntries disables the item
    // until the dialog is registered.
    bind("mCssEditor", [] {
        if (const Tags::TagCommand *c = Tags::find(QStringLiteral("mHOstyle")))
            Tags::openRegisteredDialog(QStringLiteral("cssEditor"), *c);
    });
    for (const char *k : {"mVwysiwyg", "mVhtml", "mVatribut"}) {
        const QString key = QLatin1String(k);
        // key is captured by value so each lambda keeps its own panel key after the loop ends.
        bind(k, [this, key] { togglePanel(key); });
    }
    const struct {
        const char *id, *folder, *base;
    } manuals[] = {{"mPasp", "asp", "ASP"},          {"mPcss", "css", "CSS"},       {"mPhtml", "html", "HTML"},
                   {"mPjavascript", "javascript", "JavaScript"}, {"mPmysql", "mysql", "MySQL"}, {"mPphp", "php", "PHP"},
                   {"mPvbscript", "vbscript", "VBScript"}, {"mPxml", "xml", "XML"}};
    // Each manual opens "index.htm" in its own help folder with its base name, e.g. "mPcss" opens
    // folder "css" with base "CSS".
    for (const auto &m : manuals) {
        const QString f = QLatin1String(m.folder), b = QLatin1String(m.base);
        bind(m.id, [this, f, b] { ShowHelp(f, b, QStringLiteral("index.htm"), this); });
    }
    // Each captioned catalogue item, whether a top item or a submenu item, runs through runTag
    // under its own id.
    for (const Tags::TagCommand &c : Tags::catalogue()) {
        const QString id = c.id;
        if (!c.caption.isEmpty())
            m_commands.bind(id, [this, id] { runTag(id); });
    }
}

void frmWeb::buildToolbar()
{
    tobMain = new QToolBar(this);
    tobMain->setObjectName(QStringLiteral("tobMain"));
    tobMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tobMain->setIconSize(QSize(18, 18));
    // 360 twips but never less than 24 pixels, plus 4, so the bar is at least 28 pixels high.
    tobMain->setFixedHeight(std::max(twipsToPx(360), 24) + 4);
    cboURL = new QComboBox(tobMain);
    cboURL->setObjectName(QStringLiteral("cboURL"));
    cboURL->setEditable(true);
    // With NoInsert, Enter does not add items on its own; GoToAddress maintains the history list.
    cboURL->setInsertPolicy(QComboBox::NoInsert);
    cboURL->setCompleter(nullptr);   // completion is the window's own (below)
    cboURL->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cboURL->setMinimumWidth(120);
    // The box passes its keys on to its line edit directly: both are watched.
    cboURL->installEventFilter(this);
    cboURL->lineEdit()->installEventFilter(this);
    // textEdited is not emitted for setText, so the completion's own writes into the box do not
    // call onAddressEdited again.
    connect(cboURL->lineEdit(), &QLineEdit::textEdited, this, &frmWeb::onAddressEdited);
    // Picking an item from the list navigates to it at once.
    connect(cboURL, &QComboBox::activated, this, [this](int) { GoToAddress(); });
    tobMain->addWidget(cboURL);

    pbLoad = new QProgressBar(tobMain);
    pbLoad->setObjectName(QStringLiteral("pbLoad"));
    pbLoad->setRange(0, 100);
    pbLoad->setValue(0);
    pbLoad->setTextVisible(false);
    // 900 twips, with a minimum of 50 pixels.
    pbLoad->setFixedWidth(std::max(twipsToPx(900), 50));
    pbLoad->setFixedHeight(12);
    tobMain->addWidget(pbLoad);
}

// The buttons go before the address box once the window's commands exist.
void frmWeb::placeToolbarButtons()
{
    // The buttons go before the toolbar's first action, which is the address box added in
    // buildToolbar.
    m_commands.fillToolBar(tobMain,
                           {QStringLiteral("browser"), QStringLiteral("coloring"), QStringLiteral("check"), QStringLiteral("-"),
                            QStringLiteral("editview"), QStringLiteral("edit"), QStringLiteral("view"), QStringLiteral("-"),
                            QStringLiteral("back"), QStringLiteral("previous"), QStringLiteral("stop"),
                            QStringLiteral("refresh"), QStringLiteral("home"), QStringLiteral("go")},
                           tobMain->actions().value(0));
}

void frmWeb::onLoad()
{
    if (m_host)
        rtbText->setBaseFont(m_host->settings().EditorWebFontName, m_host->settings().EditorWebFontSize);
    rtbText->setSelColor(0);
    DocWindow::onLoad();
    // Called after DocWindow::onLoad, because it needs the window's command actions to exist, as
    // placeToolbarButtons expects.
    placeToolbarButtons();

    if (m_host) {
        const Settings &st = m_host->settings();
        for (const char *k : {"mVwysiwyg", "mVhtml", "mVatribut"})
            if (QAction *a = m_commands.action(QString::fromLatin1(k)))
                a->setChecked(k[2] == 'w' ? st.PanelHTMLWysiwyg : k[2] == 'h' ? st.PanelHTML : st.PanelHTMLAtributte);
    }
    // The plugged entries are rechecked each time the Editor or HTML menu opens, because their
    // dialogs can register after this window loads.
    for (QMenu *m : std::as_const(m_menus))
        if (m->objectName() == QLatin1String("mEditor") || m->objectName() == QLatin1String("mHTML"))
            connect(m, &QMenu::aboutToShow, this, &frmWeb::refreshPluggedEntries);
    refreshPluggedEntries();

    const QString start = Paths::readPath(QStringLiteral("\\start.htm"));
    wbBrowser->setHomePage(start);
    wbBrowser->Navigate(start);
    // Starts in edit mode: the browser hidden, the browser commands and the address box disabled.
    mEDedit();
    updateLiveColoring();
}

void frmWeb::onActivate()
{
    // (The Enter counter and the caret status follow in the shared steps.)
    DocWindow::onActivate();
    // The history is read again on each activation, so a list saved by another web window shows up
    // here.
    LoadLocation();
    updateLiveColoring();
}

void frmWeb::updateLiveColoring()
{
    // Live colouring needs a host, the setting, and no suspension left by "Bezbarvý kód".
    const bool on = m_host && m_host->settings().LiveColoring && !m_liveSuspended;
    if (!on) {
        // Switching off deletes the colouring object; deleting a null pointer does nothing.
        delete m_live;
        m_live = nullptr;
        return;
    }
    const Coloring::Colors colors = Coloring::Colors::fromSettings(m_host->settings());
    // A new object takes the current colours, so no comparison is needed.
    if (!m_live) {
        m_live = new Coloring::LiveColoring(rtbText, colors, this);
        return;
    }
    const Coloring::Colors &had = m_live->colors();
    // Colours are compared slot by slot from Coloring::Tag up to SlotCount; setColors runs once,
    // on the first difference, and unchanged colours leave the object alone.
    for (int s = Coloring::Tag; s < Coloring::SlotCount; ++s)
        if (had.of(Coloring::Slot(s)) != colors.of(Coloring::Slot(s))) {
            m_live->setColors(colors);
            break;
        }
}

// Shows the document's path in the address box with the platform's separators.
void frmWeb::fileNamed(const QString &path) { cboURL->setEditText(QDir::toNativeSeparators(path)); }

void frmWeb::refreshPluggedEntries()
{
    // Entries whose windows come from other parts of the program are enabled once
    // those windows have registered.
    if (QAction *a = m_commands.action(QStringLiteral("mHsymboly")))
        a->setEnabled(Tags::hasDialog(QStringLiteral("frmSymbols")));
    if (QAction *a = m_commands.action(QStringLiteral("mCssEditor")))
        a->setEnabled(Tags::hasDialog(QStringLiteral("cssEditor")));
}

// ---- view modes ---------------------------------------------------------------

void frmWeb::setBrowserCommandsEnabled(bool on)
{
    for (const char *k : kBrowserMenuItems)
        if (QAction *a = m_commands.action(QString::fromLatin1(k)))
            a->setEnabled(on);
    for (const char *k : kBrowserButtons)
        if (QAction *a = m_commands.action(QString::fromLatin1(k)))
            a->setEnabled(on);
    // The address box is usable only while the browser is usable.
    cboURL->setEnabled(on);
}

void frmWeb::mEDedit()
{
    setBrowserCommandsEnabled(false);
    // Clears the menu's split check, so the next mEDeditview call inverts it into split mode
    // again.
    if (QAction *a = m_commands.action(QStringLiteral("mEDeditview")))
        a->setChecked(false);
    wbBrowser->hide();
    rtbText->show();
    // These three toolbar checks are what viewMode reads; they are used without null checks, so
    // the toolbar actions must exist by now.
    m_commands.action(QStringLiteral("edit"))->setChecked(true);
    m_commands.action(QStringLiteral("view"))->setChecked(false);
    m_commands.action(QStringLiteral("editview"))->setChecked(false);
    layoutWindow();
    rtbText->SetFocus();
}

void frmWeb::mEDview()
{
    // Saves or writes the preview file before navigating; with an empty target the browser is
    // shown with the page it already had.
    const QString target = previewTarget();
    if (!target.isEmpty())
        wbBrowser->Navigate(target);
    setBrowserCommandsEnabled(true);
    if (QAction *a = m_commands.action(QStringLiteral("mEDeditview")))
        a->setChecked(false);
    wbBrowser->show();
    rtbText->hide();
    m_commands.action(QStringLiteral("edit"))->setChecked(false);
    m_commands.action(QStringLiteral("view"))->setChecked(true);
    m_commands.action(QStringLiteral("editview"))->setChecked(false);
    layoutWindow();
}

void frmWeb::mEDeditview()
{
    // The menu item's inversion happens here, so calling mEDeditview twice returns to edit mode; a
    // missing item also leads to edit mode.
    QAction *check = m_commands.action(QStringLiteral("mEDeditview"));
    if (check)
        check->setChecked(!check->isChecked());
    if (!check || !check->isChecked()) {
        mEDedit();
        return;
    }
    const QString target = previewTarget();
    if (!target.isEmpty())
        wbBrowser->Navigate(target);
    setBrowserCommandsEnabled(true);
    wbBrowser->show();
    rtbText->show();
    m_commands.action(QStringLiteral("edit"))->setChecked(false);
    m_commands.action(QStringLiteral("view"))->setChecked(false);
    m_commands.action(QStringLiteral("editview"))->setChecked(true);
    layoutWindow();
    rtbText->SetFocus();
}

frmWeb::ViewMode frmWeb::viewMode() const
{
    // The split check is tested first, so it wins over the preview check.
    if (m_commands.action(QStringLiteral("editview"))->isChecked())
        return ViewMode::Split;
    if (m_commands.action(QStringLiteral("view"))->isChecked())
        return ViewMode::Preview;
    return ViewMode::Edit;
}

void frmWeb::layoutWindow()
{
    // Does nothing until the container exists.
    if (!m_view)
        return;
    const QRect r = m_view->rect();
    if (viewMode() == ViewMode::Split) {
        // The preview on top, the source below, each half of the window.
        const int h = r.height() / 2;
        wbBrowser->setGeometry(0, 0, r.width(), h);
        rtbText->setGeometry(0, h, r.width(), r.height() - h);
    } else {
        // Both widgets fill the container; in these modes one of them is hidden.
        wbBrowser->setGeometry(r);
        rtbText->setGeometry(r);
    }
}

bool frmWeb::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_view && e->type() == QEvent::Resize) {
        layoutWindow();
        // false lets the container still receive its resize event.
        return false;
    }
    if (cboURL && (o == cboURL || o == cboURL->lineEdit())) {
        // Enter in the address box goes to the address when the key is released;
        // the box itself does nothing with it.
        if (e->type() == QEvent::KeyPress && isEnterKey(static_cast<QKeyEvent *>(e)->key()))
            return true;
        if (e->type() == QEvent::KeyRelease && isEnterKey(static_cast<QKeyEvent *>(e)->key())) {
            // Auto-repeated releases are swallowed without navigating, so holding Enter navigates
            // once, on the real release.
            if (!static_cast<QKeyEvent *>(e)->isAutoRepeat())
                GoToAddress();
            return true;
        }
    }
    // Every other event goes to the base window's filter.
    return DocWindow::eventFilter(o, e);
}

QString frmWeb::previewTarget()
{
    if (hasNoFile()) {
        // Never saved: the editor's text goes to the preview file; a failed write
        // still shows the old preview file.
        const QString path = Paths::writePath(QStringLiteral("\\temp.htm"));
        rtbText->SaveFile(path, 1);
        return path;
    }
    // A document with a file is saved before the browser is given its path.
    Documents::SaveDocumentOf(this);
    return filePath();
}

void frmWeb::Refresh()
{
    // Writes or saves the current text first so the reload shows it; the returned path is not
    // used, and the browser reloads its own page.
    previewTarget();
    wbBrowser->Refresh();
}

void frmWeb::SystemBrowser()
{
    const QString target = previewTarget();
    if (target.isEmpty())
        return;
    // Only what a browser shows is handed over: a file that could run is not.
    if (!ShellOpener::openFile(target) && m_host)
        m_host->showStatusNote(QStringLiteral("Soubor „%1“ se systémovému prohlížeči nepředává.").arg(QFileInfo(target).fileName()));
}

void frmWeb::GoToAddress()
{
    const QString text = cboURL->currentText();
    // An empty box in edit mode switches to the preview; in the other modes it reloads the page.
    if (text.isEmpty()) {
        if (m_commands.action(QStringLiteral("edit"))->isChecked())
            mEDview();
        else
            Refresh();
        return;
    }
    wbBrowser->Navigate(text);
    QStringList list = locations();
    // The navigation has already started; when addLocation leaves the list unchanged, the box and
    // the history file stay as they are.
    if (!WebText::addLocation(list, text))
        return;
    {
        // The box's signals are blocked while it is rebuilt; index -1 followed by setEditText
        // keeps the typed address shown instead of the first item.
        QSignalBlocker block(cboURL);
        cboURL->clear();
        cboURL->addItems(list);
        cboURL->setCurrentIndex(-1);
        cboURL->setEditText(text);
    }
    SaveLocation();
}

void frmWeb::onProgress(int progress, int maximum)
{
    // -1 fills the bar; this is the only update the bar receives while the browser is hidden.
    if (progress == -1)
        pbLoad->setValue(100);
    if (progress > 0 && maximum > 0 && !wbBrowser->isHidden()) {
        // Done in 64 bits so progress * 100 cannot overflow; e.g. 30 of 120 gives 25, and progress
        // above the maximum gives more than 100, which is ignored.
        const qint64 v = qint64(progress) * 100 / maximum;
        if (v <= 100)
            pbLoad->setValue(int(v));
    }
}

// ---- address history -----------------------------------------------------------

QStringList frmWeb::locations() const
{
    QStringList out;
    for (int i = 0; i < cboURL->count(); ++i)
        out << cboURL->itemText(i);
    return out;
}

void frmWeb::LoadLocation()
{
    // The list is read anew; the address shown stays.
    const QString shown = cboURL->currentText();
    // The rebuild runs with the box's signals blocked, so it does not trigger navigation or
    // completion.
    QSignalBlocker block(cboURL);
    cboURL->clear();
    cboURL->addItems(WebText::LoadLocation(WebText::locationFile()));
    cboURL->setCurrentIndex(-1);
    cboURL->setEditText(shown);
}

// Read and write may use different files: locationFile for reading, locationFileForWriting for
// saving.
void frmWeb::SaveLocation() { WebText::SaveLocation(WebText::locationFileForWriting(), locations()); }

void frmWeb::onAddressEdited()
{
    // Runs for what the user types only; addresses the program writes into the
    // box are not completed.
    QLineEdit *le = cboURL->lineEdit();
    // Trace: with "example.com" in the history, typing "ex" gives head "ex"; when completionIndex
    // finds that item, the box shows "example.com" and the caret goes back to position 2.
    int p = le->cursorPosition();
    // A non-zero guard means a completion is being written; the caret is first put back at the
    // typed length, so only the typed text counts as the head.
    if (m_completionGuard != 0) {
        p = m_completionGuard;
        le->setCursorPosition(p);
    }
    const QString head = le->text().left(p);
    const QStringList list = locations();
    const int i = WebText::completionIndex(list, head);
    m_completionGuard = int(head.size());
    {
        QSignalBlocker block(cboURL);
        // Without a match the box is set to the head alone, so any text after the caret is
        // dropped.
        le->setText(i >= 0 ? list.at(i) : head);
    }
    le->setCursorPosition(p);
    m_completionGuard = 0;
}

// ---- source ----------------------------------------------------------------------

void frmWeb::PackCode()
{
    // Packing replaces the whole editor text.
    rtbText->setText(WebText::PackCode(rtbText->Text()));
    rtbText->SetFocus();
}

void frmWeb::UnpackCode()
{
    rtbText->setText(WebText::UnpackCode(rtbText->Text()));
    rtbText->SetFocus();
}

void frmWeb::recolourAll()
{
    // The colouring command ends the suspension left by "Bezbarvý kód" and recreates the live
    // colouring if the option is on.
    if (m_liveSuspended) {
        m_liveSuspended = false;
        updateLiveColoring();
    }
    if (m_live) {
        // Only what is not coloured yet: nothing when all is.
        if (!m_live->isComplete()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_live->colourAll();
            QApplication::restoreOverrideCursor();
        }
        rtbText->SetFocus();
        return;
    }
    // Without live colouring, one full pass runs with the settings' colours, or with default
    // colours when there is no host.
    Coloring::ColorColoringCode(rtbText, m_host ? Coloring::Colors::fromSettings(m_host->settings()) : Coloring::Colors());
    rtbText->SetFocus();
}

void frmWeb::RemoveColoring()
{
    // The suspension is set only when live colouring existed, so typing does not recolour the text
    // until the colouring command runs again.
    if (m_live) {
        delete m_live;
        m_live = nullptr;
        m_liveSuspended = true;
    }
    Coloring::RemoveColoring(rtbText);
    rtbText->SetFocus();
}

// ---- HTML check -------------------------------------------------------------------

void frmWeb::CheckHtml()
{
    // The panel is created once, added to the window's layout below the container, with a height
    // of 2600 twips and at least 150 pixels.
    if (!picCheck) {
        picCheck = new HtmlCheckPanel(this);
        picCheck->setFixedHeight(std::max(twipsToPx(2600), 150));
        layout()->addWidget(picCheck);
        connect(picCheck, &HtmlCheckPanel::goTo, this, [this](const HtmlCheck::Finding &f) { goToFinding(f.line, f.column); });
        connect(picCheck, &HtmlCheckPanel::closeRequested, this, &frmWeb::closeCheckPanel);
    }
    QList<HtmlCheck::Finding> findings;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The check runs on the document's raw text under a wait cursor, which is restored before the
    // result is shown.
    const bool ok = HtmlCheck::check(rtbText->document()->toRawText(), &findings, &error);
    QApplication::restoreOverrideCursor();
    // A failed check shows its error note instead of findings; the panel is shown either way, and
    // the list gets focus only when there are findings.
    if (ok)
        picCheck->setFindings(findings);
    else
        picCheck->setNote(error);
    picCheck->show();
    if (!findings.isEmpty())
        picCheck->lvFindings->setFocus();
}

void frmWeb::goToFinding(int line, int column)
{
    const HtmlCheck::Place place = HtmlCheck::placeOf(rtbText->document(), line, column);
    // A negative position means the place was not found, and nothing changes.
    if (place.position < 0)
        return;
    // Only the preview mode switches to editing; split mode keeps its preview visible.
    if (viewMode() == ViewMode::Preview)
        mEDedit();
    QTextCursor c(rtbText->document());
    c.setPosition(place.position);
    // Selects the tag at the finding's place, from its position through its length.
    c.setPosition(place.position + place.length, QTextCursor::KeepAnchor);
    rtbText->setTextCursor(c);
    if (QPlainTextEdit *e = rtbText->plainEdit())
        e->ensureCursorVisible();
    rtbText->SetFocus();
}

void frmWeb::closeCheckPanel()
{
    if (picCheck)
        picCheck->hide();
    rtbText->SetFocus();
}

// ---- commands -------------------------------------------------------------------

void frmWeb::runTag(const QString &id)
{
    const Tags::TagCommand *c = Tags::find(id);
    if (!c)
        return;
    RichTextBox *box = rtbText;
    // Commands not marked ownEditor act on the host's active document, which can be another
    // window; without a host nothing runs.
    if (!c->ownEditor && m_host)
        if (DocWindow *active = m_host->activeDocument())
            box = active->rtbText;
    if (m_host)
        WebCommands::runTag(*m_host, *c, box);
}

void frmWeb::togglePanel(const QString &key)
{
    if (!m_host)
        return;
    Settings &st = m_host->settings();
    DocumentHost::Panel panel;
    bool *flag = nullptr;
    // Each panel key maps to a host panel and its settings flag; any other key returns without a
    // change.
    if (key == QLatin1String("mVwysiwyg"))
        panel = DocumentHost::Panel::Wysiwyg, flag = &st.PanelHTMLWysiwyg;
    else if (key == QLatin1String("mVhtml"))
        panel = DocumentHost::Panel::Html, flag = &st.PanelHTML;
    else if (key == QLatin1String("mVatribut"))
        panel = DocumentHost::Panel::Attributes, flag = &st.PanelHTMLAtributte;
    else
        return;
    // The new state is the opposite of the host's current visibility, not of the check mark; the
    // settings flag and the check mark then follow it.
    const bool show = !m_host->isPanelVisible(panel);
    m_host->setPanelVisible(panel, show);
    *flag = show;
    if (QAction *a = m_commands.action(key))
        a->setChecked(show);
}

void frmWeb::onKeyDown(QKeyEvent *e, bool *handled)
{
    // The shared keys first: the Enter counter (every LineColoring-th Enter
    // recolours the source), Tab, and the Ctrl keys of both kinds.
    DocWindow::onKeyDown(e, handled);
    if (*handled)
        return;
    // Escape with no modifiers closes the check panel when it is visible.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && picCheck && picCheck->isVisible()) {
        closeCheckPanel();
        *handled = true;
        return;
    }
    if (e->modifiers() & Qt::ControlModifier) {
        // Ctrl combinations are looked up in the catalogue; keys with no match stay unhandled.
        if (const Tags::TagCommand *c = Tags::forKey(e->keyCombination())) {
            runTag(c->id);
            *handled = true;
        }
    }
}
