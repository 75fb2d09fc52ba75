/*
 * Builds the main window and runs it: toolbars, the web tag strip, the left panel with its
 * splitter, the MDI document area, the tab strip, the RSS ticker and the status bar, stacked in
 * the central widget's vertical layout. Commands come from static tables registered with Commands.
 * Toolbars and main menus are filled from these tables, and bindCommands binds the keys to lambdas
 * that act on the DocumentManager's active document. After construction, Load() runs seven
 * numbered stages reported to a progress callback. Closing asks the documents first, while
 * endWithoutQuestions writes the recovery copies and settings without asking.
 */
#include "mdimain.h"

#include "frmrecovery.h"
#include "recoverycopies.h"

#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "documents/formatting.h"
#include "documents/frmdoc.h"
#include "panels/calendar.h"
#include "panels/dictionary.h"
#include "panels/manual.h"
#include "panels/palette.h"
#include "platform/appinfo.h"
#include "platform/clicklabel.h"
#include "platform/helplauncher.h"
#include "platform/paths.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/richtextbox.h"
#include "platform/shellopener.h"
#include "platform/twips.h"
#include "css/csstoolbar.h"
#include "css/cssregister.h"
#include "rss/rsstickerpanel.h"
#include "web/frmsymbolshtml.h"
#include "web/webtoolbars.h"
#include "web/tagdialogkit.h"
#include "panels/filebrowser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// 1440 twips make an inch, so this is about 1.82 inches. setLeftPanelWidth shows the restore icon
// whenever the width differs from exactly this value.
const int kLeftWidth = 2625;      // default width of the left panel, 1/1440 inch

// Always creates a ClickLabel and returns it as a QLabel, so callers that need its click signals
// can cast it back with static_cast.
QLabel *statusLabel(QWidget *parent, const QString &name, const QString &text, const QString &tip)
{
    auto *l = new ClickLabel(text, parent);
    l->setObjectName(name);
    l->setToolTip(tip);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setContentsMargins(4, 0, 4, 0);
    return l;
}

// Like statusLabel, but it shows a theme icon scaled to px by px and has no frame.
QLabel *iconLabel(QWidget *parent, const QString &name, const QString &icon, const QString &tip, int px)
{
    auto *l = new ClickLabel(parent);
    l->setObjectName(name);
    l->setPixmap(themeIcon(icon).pixmap(px, px));
    l->setToolTip(tip);
    return l;
}
} // namespace

// The splitter between the left panel and the documents: dragging it changes the
// panel's width by the mouse's position at release.
class LeftSplitter : public QWidget
{
public:
    explicit LeftSplitter(mdiMain *main, QWidget *parent)
        : QWidget(parent)
        , m_main(main)
    {
        setCursor(Qt::SizeHorCursor);
    }

protected:
    // The release position is relative to the splitter, whose left edge touches the panel's right
    // edge, so x is the change in width: releasing 30 px right of the splitter widens the panel by
    // 30 px, and a negative x narrows it. Nothing resizes while dragging.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        const int dx = pxToTwips(e->position().x());
        m_main->setLeftPanelWidth(m_main->leftPanelWidth() + dx);
    }
    void resizeEvent(QResizeEvent *) override
    {
        // The collapse button sits at half the splitter's height.
        if (m_main->imgPoLR)
            m_main->imgPoLR->move(0, height() / 2);
    }

private:
    // Not owned; buildLeftPanel passes the main window as both this pointer and the parent.
    mdiMain *m_main;
};

// Built once on first call and shared by every caller. The last string of a main toolbar row is
// the key of the command the button runs, read as keyOf in bindCommands and
// mirrorDocumentCommands.
const QList<Command> &mdiMain::commandTable()
{
    static const QList<Command> t = {
        // main toolbar: the buttons that run a menu command name its key
        {{}, "webdoc", "Webový režim", {}, "text-html", true, "mMmode"},
        {{}, "webpro", "Profesionální web tvorba", {}, "code-context", true},
        {{}, "new", "Nový", {}, "document-new", false, "mFnew"},
        {{}, "open", "Otevřít", {}, "document-open", false, "mFopen"},
        {{}, "save", "Uložit", {}, "document-save", false, "mFsave"},
        {{}, "saveas", "Uložit jako...", {}, "document-save-as", false, "mFsaveas"},
        {{}, "close", "Zavřít", {}, "document-close", false, "mFclose"},
        {{}, "cut", "Vyjmout", {}, "edit-cut", false, "mEcut"},
        {{}, "copy", "Kopírovat", {}, "edit-copy", false, "mEcopy"},
        {{}, "paste", "Vložit", {}, "edit-paste", false, "mEpaste"},
        {{}, "search", "Hledat", {}, "edit-find", false, "mEfind"},
        {{}, "searchnext", "Hledat další", {}, "go-down-search", false, "mEfindnext"},
        {{}, "replacenext", "Nahradit další", {}, "edit-find-replace", false, "mEreplacenext"},
        {{}, "print", "Tisk...", {}, "document-print", false, "mFprint"},
        {{}, "printpreview", "Náhled tisku...", {}, "document-print-preview", false, "mFprintpreview"},
        {{}, "printsetup", "Nastavení tisku...", {}, "document-properties", false, "mFprintsetup"},
        {{}, "undo", "Zpět", {}, "edit-undo", false, "mEundo"},
        {{}, "redo", "Nazpět", {}, "edit-redo", false, "mEredo"},
        {{}, "help", "Nápověda", {}, "help-contents", false, "mMhelp"},
        {{}, "exit", "Konec", {}, "application-exit", false, "mMexit"},

        // format toolbar
        {{}, "color", "Barva písma", {}, "format-text-color"},
        {{}, "ok", "Použít písmo", {}, "dialog-ok-apply", true},
        {{}, "bold", "Tučné", {}, "format-text-bold", true, "mObold"},
        {{}, "italic", "Kurzíva", {}, "format-text-italic", true, "mOitalic"},
        {{}, "underline", "Podtržené", {}, "format-text-underline", true, "mOunderline"},
        {{}, "strike", "Přeškrtnuté", {}, "format-text-strikethrough", true},
        {{}, "left", "Zarovnání vlevo", {}, "format-justify-left", true, "mOleft"},
        {{}, "center", "Zarovnání nastřed", {}, "format-justify-center", true, "mOcenter"},
        {{}, "right", "Zarovnání vpravo", {}, "format-justify-right", true, "mOright"},
        {{}, "bullet", "Odrážka", {}, "format-list-unordered", true},
        {{}, "img", "Vložit obrázek", {}, "insert-image"},
        {{}, "ole", "Vložit OLE objekt", {}, "object-group"},
        {{}, "symbol", "Symboly", {}, "character-set"},
        {{}, "sup", "Horní index", {}, "format-text-superscript", true},
        {{}, "sub", "Dolní index", {}, "format-text-subscript", true},

        // menus shown while no document window is open
        {"mSoubor", "mMnew", "&Nový", QKeySequence(Qt::CTRL | Qt::Key_N), "document-new"},
        {"mSoubor", "mMopen", "&Otevřít...", QKeySequence(Qt::CTRL | Qt::Key_O), "document-open"},
        {"mSoubor", "mMmode", "&Webový režim", QKeySequence(Qt::CTRL | Qt::Key_Q), {}, true},
        {"mSoubor", "-"},
        {"mSoubor", "mMexit", "K&onec", QKeySequence(Qt::CTRL | Qt::Key_F4), "application-exit"},
        {"mNapoveda", "mMhelp", "&Popis programu...", QKeySequence(Qt::Key_F1), "help-contents"},
        {"mNapoveda", "mMabout", "&O programu...", {}, "help-about"},
    };
    return t;
}

mdiMain::mdiMain(QWidget *parent)
    : QMainWindow(parent)
{
    // Registered before buildUi, whose toolbar filling and command lookups by key read these
    // tables.
    Commands::registerTable(&DocWindow::commandTable());
    Commands::registerTable(&frmDoc::formatTable());
    Commands::registerTable(&commandTable());
    m_docs = new DocumentManager(this);
    // The recovery copier is made right after the manager, so each document created from then on
    // is watched; offerRecovery watches restored documents again with their copy's id.
    m_recovery = new RecoveryCopies(m_docs, this);
    connect(m_docs, &DocumentManager::documentCreated, m_recovery, [this](DocWindow *w) { m_recovery->watch(w); });
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(AppTitle());
    // The window keeps the program's own icon (the application's window icon).
    buildUi();
}

mdiMain::~mdiMain() = default;

// Each build helper creates its widgets before the layout adds them, so each addWidget below comes
// after the helper that makes its widget. The command table is declared before the toolbars and
// menus that are filled from it.
void mdiMain::buildUi()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("mdiMainClient"));
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    setCentralWidget(central);

    m_commands.declare(commandTable(), this);
    buildMainToolbar();
    buildFormatToolbar();
    buildWebStrip();
    // Top to bottom: main toolbar, format toolbar, web tag strip, attribute toolbar, then the
    // panel and document row.
    v->addWidget(tobMain);
    v->addWidget(tobFormat);
    v->addWidget(picWeb);
    v->addWidget(tobAtribut);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    buildLeftPanel();
    middle->addWidget(picLeft);
    middle->addWidget(picLeft1);
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0xAB, 0xAB, 0xAB));
    middle->addWidget(mdiArea, 1);
    v->addLayout(middle, 1);

    picDocument = new QWidget(central);
    picDocument->setObjectName(QStringLiteral("picDocument"));
    // 375 twips, about a quarter of an inch, gives the height of the document tab row.
    picDocument->setFixedHeight(twipsToPx(375));
    auto *dl = new QHBoxLayout(picDocument);
    dl->setContentsMargins(0, 0, 0, 0);
    TabStrip1 = new QTabBar(picDocument);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setShape(QTabBar::RoundedSouth);
    TabStrip1->setExpanding(false);
    TabStrip1->setDocumentMode(true);
    TabStrip1->setElideMode(Qt::ElideMiddle);
    dl->addWidget(TabStrip1, 1);
    v->addWidget(picDocument);

    picRssReader = new RssTickerPanel(&m_settings, central);
    v->addWidget(picRssReader);
    connect(picRssReader, &RssTickerPanel::openReaderRequested, this, [this] { m_docs->showRssReader(); });

    buildStatusBar();
    v->addWidget(picStatusBar);

    buildMainMenus();

    // Only subwindows holding a DocWindow reach the manager; a null subwindow, or one holding
    // anything else, is ignored.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sw) {
        if (auto *w = sw ? qobject_cast<DocWindow *>(sw->widget()) : nullptr)
            m_docs->onActivated(w);
    });
    connect(TabStrip1, &QTabBar::currentChanged, m_docs, &DocumentManager::onTabClicked);
    bindCommands();

    // Refreshes the clock label every second. The direct call below fills the label before the
    // first tick.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &mdiMain::updateClock);
    Timer1->start();
    updateClock();

    // dragEnterEvent accepts only drags carrying URLs, and dropEvent opens the local files among
    // them.
    setAcceptDrops(true);
    resize(1100, 760);
}

void mdiMain::buildMainToolbar()
{
    tobMain = new QToolBar(this);
    tobMain->setObjectName(QStringLiteral("tobMain"));
    tobMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // 360 twips (a quarter of an inch) plus 6 px for the bar's frame.
    tobMain->setFixedHeight(twipsToPx(360) + 6);
    tobMain->setIconSize(QSize(20, 20));
    // Buttons follow the order of this key list, with "-" standing for a separator.
    m_commands.fillToolBar(tobMain, QStringList{"webdoc", "webpro", "-", "new", "open", "save", "saveas", "close", "-",
                                                "cut", "copy", "paste", "-", "search", "searchnext", "replacenext", "-",
                                                "print", "printpreview", "printsetup", "-", "undo", "redo", "-", "help",
                                                "exit"});
}

// Runs the active document's own command with that key; without an active document nothing
// happens.
void mdiMain::runOnActive(const QString &id)
{
    if (DocWindow *w = ActiveForm())
        w->commands().trigger(id);
}

// Copies the enabled state of the active document's commands onto the matching main toolbar
// buttons. The print buttons are disabled when w is null or lacks the command. The edit buttons
// are left as they were without a document, because the function returns before reaching them.
void mdiMain::mirrorDocumentCommands(DocWindow *w)
{
    // Runs on every selection change: the pairs are looked up once.
    static const QList<std::pair<QString, QString>> pairs = [] {
        QList<std::pair<QString, QString>> out;
        for (const char *k : {"undo", "redo", "cut", "copy", "paste"})
            if (const Command *c = Commands::find(QLatin1String(k)))
                out.append({c->key, c->keyOf});
        return out;
    }();
    // The print buttons act on the active document: without one they rest.
    static const QList<std::pair<QString, QString>> printPairs = [] {
        QList<std::pair<QString, QString>> out;
        for (const char *k : {"print", "printpreview", "printsetup"})
            if (const Command *c = Commands::find(QLatin1String(k)))
                out.append({c->key, c->keyOf});
        return out;
    }();
    for (const auto &[button, command] : printPairs)
        if (QAction *b = m_commands.action(button)) {
            QAction *a = w ? w->commands().action(command) : nullptr;
            b->setEnabled(a && a->isEnabled());
        }
    if (!w)
        return;
    // A button whose document has no such command keeps its previous state.
    for (const auto &[button, command] : pairs)
        if (QAction *b = m_commands.action(button))
            if (QAction *a = w->commands().action(command))
                b->setEnabled(a->isEnabled());
}

void mdiMain::bindCommands()
{
    DocumentManager *d = m_docs;
    // bind attaches the function as it is; button below also wraps it.
    auto bind = [this](const char *id, std::function<void()> f) { m_commands.bind(QLatin1String(id), std::move(f)); };
    // A toolbar button gives the editor the focus back after its command.
    auto button = [this, bind](const char *id, std::function<void()> f) {
        bind(id, [this, f] {
            f();
            focusActiveEditor();
        });
    };
    button("webdoc", [d] { d->toggleWebMode(); });
    // this->button names the member function, because inside bindCommands the local lambda named
    // button hides it.
    button("webpro", [this] { m_settings.WebProMode = this->button(QStringLiteral("webpro"))->isChecked(); });
    button("new", [d] { d->newDocument(); });
    button("open", [d] { Documents::OpenDocument(*d); });
    button("save", [d] { Documents::SaveDocumentOf(d->activeDocument()); });
    button("saveas", [d] { Documents::SaveDocumentAs(d->activeDocument()); });
    // Closing goes through the subwindow's own close; a document without a subwindow stays open.
    button("close", [d] {
        if (DocWindow *w = d->activeDocument(); w && w->subWindow())
            w->subWindow()->close();
    });
    button("cut", [d] { if (DocWindow *w = d->activeDocument()) w->rtbText->Cut(); });
    button("copy", [d] { if (DocWindow *w = d->activeDocument()) w->rtbText->Copy(); });
    button("paste", [d] { if (DocWindow *w = d->activeDocument()) w->rtbText->Paste(); });
    button("undo", [d] { if (DocWindow *w = d->activeDocument()) w->Undo(); });
    button("redo", [d] { if (DocWindow *w = d->activeDocument()) w->Redo(); });
    // The symbol tables: this button, and the web window's command through the tag catalogue.
    button("symbol", [d] { ShowSymbols(*d); });
    registerSymbolDialogs(*d, this);
    TagKit::registerAll(*d, this);   // the tag dialogs webpro opens
    Css::registerAll(*d, this);      // style builder and class editor
    // If the catalogue has no mHLUul tag command, the bullet button opens nothing.
    m_formatBar.webBullet = [d] { if (const Tags::TagCommand *c = Tags::find(QStringLiteral("mHLUul"))) TagKit::open(d, QStringLiteral("frmBullets"), *c); };
    // The target key is looked up once, here at bind time; a table without the row leaves it
    // empty.
    for (const char *k : {"search", "searchnext", "replacenext", "print", "printpreview", "printsetup"}) {
        const Command *c = Commands::find(QLatin1String(k));
        const QString target = c ? c->keyOf : QString();
        button(k, [this, target] { runOnActive(target); });
    }
    button("help", [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("VarnelText"), QStringLiteral("index.htm"), this); });
    // exit uses exitProgram, which also closes the other visible top-level windows and quits.
    // mMexit only closes this window.
    bind("exit", [this] { exitProgram(); });

    bind("mMnew", [d] { d->newDocument(); });
    bind("mMopen", [d] { Documents::OpenDocument(*d); });
    bind("mMmode", [d] { d->toggleWebMode(); });
    bind("mMexit", [this] { close(); });
    bind("mMhelp", [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("index.htm"), this); });
    mirrorDocumentCommands(ActiveForm());   // no document yet: the print buttons rest
    bind("mMabout", [d] { d->showAbout(); });
}



// The font name box starts empty; Load fills it from the font database in stage 1.
void mdiMain::buildFormatToolbar()
{
    tobFormat = new QToolBar(this);
    tobFormat->setObjectName(QStringLiteral("tobFormat"));
    tobFormat->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tobFormat->setFixedHeight(twipsToPx(360) + 6);
    tobFormat->setIconSize(QSize(18, 18));

    cobFontName = new QComboBox(tobFormat);
    cobFontName->setObjectName(QStringLiteral("cobFontName"));
    cobFontName->setEditable(true);
    // NoInsert lets a typed name or size be used without adding it to the list.
    cobFontName->setInsertPolicy(QComboBox::NoInsert);
    cobFontName->setMinimumWidth(180);
    cobFontName->setToolTip(QStringLiteral("Typ písma"));
    tobFormat->addWidget(cobFontName);

    cobFontSize = new QComboBox(tobFormat);
    cobFontSize->setObjectName(QStringLiteral("cobFontSize"));
    cobFontSize->setEditable(true);
    cobFontSize->setInsertPolicy(QComboBox::NoInsert);
    cobFontSize->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
                           QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("16"),
                           QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"),
                           QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"),
                           QStringLiteral("72")});
    cobFontSize->setEditText(QStringLiteral("10"));
    cobFontSize->setMinimumWidth(60);
    cobFontSize->setToolTip(QStringLiteral("Velikost písma"));
    tobFormat->addWidget(cobFontSize);

    // Colour swatches are plain frames coloured through their palette's Window role; without
    // autoFillBackground the frame would not paint that colour.
    auto swatch = [this](const QString &name, const QString &tip, const QColor &c) {
        auto *f = new QFrame(tobFormat);
        f->setObjectName(name);
        f->setToolTip(tip);
        f->setFixedSize(18, 18);
        f->setFrameShape(QFrame::Box);
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, c);
        f->setPalette(p);
        return f;
    };
    tobFormat->addSeparator();
    picTcolor1 = swatch(QStringLiteral("picTcolor1"), QStringLiteral("Aktuální barva"), Qt::black);
    picTcolor2 = swatch(QStringLiteral("picTcolor2"), QStringLiteral("Rezervní barva"), Qt::red);
    tobFormat->addWidget(picTcolor1);
    tobFormat->addWidget(picTcolor2);

    m_commands.fillToolBar(tobFormat, QStringList{"color", "ok", "-", "bold", "italic", "underline", "strike", "-",
                                                  "left", "center", "right", "bullet", "-", "img", "ole", "symbol",
                                                  "sup", "sub"});
    // The format commands themselves are bound by the formatting module.
    m_formatBar.cobFontName = cobFontName;
    m_formatBar.cobFontSize = cobFontSize;
    m_formatBar.picTcolor1 = picTcolor1;
    m_formatBar.picTcolor2 = picTcolor2;
    m_formatBar.commands = &m_commands;
    // Called after every m_formatBar field is set, because the formatting module reaches the
    // combos, swatches and command set through them.
    Formatting::connectToolbar(*m_docs, this);
}

// Tab i shows stack page i through currentChanged, so both lists must keep the same order and
// length: eight tabs, eight toolbars.
void mdiMain::buildWebStrip()
{
    picWeb = new QWidget(this);
    picWeb->setObjectName(QStringLiteral("picWeb"));
    // A first height only; once the toolbars are filled, it is raised to fit the tab bar plus one
    // toolbar row if the style needs more.
    picWeb->setFixedHeight(twipsToPx(680));
    auto *v = new QVBoxLayout(picWeb);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    tasWeb = new QTabBar(picWeb);
    tasWeb->setObjectName(QStringLiteral("tasWeb"));
    tasWeb->setDrawBase(true);
    tasWeb->setExpanding(false);
    webToolbars = new QStackedWidget(picWeb);
    webToolbars->setObjectName(QStringLiteral("webToolbars"));
    const QStringList tabs = {QStringLiteral("HTML"), QStringLiteral("Text"), QStringLiteral("Seznam"),
                              QStringLiteral("Tabulka"), QStringLiteral("Form"), QStringLiteral("Rám"),
                              QStringLiteral("Ostatní"), QStringLiteral("CSS")};
    const QStringList bars = {QStringLiteral("tobHTML"), QStringLiteral("tobText"), QStringLiteral("tobList"),
                              QStringLiteral("tobTable"), QStringLiteral("tobForm"), QStringLiteral("tobFrame"),
                              QStringLiteral("tobOther"), QStringLiteral("tobCSS")};
    for (int i = 0; i < tabs.size(); ++i) {
        tasWeb->addTab(tabs.at(i));
        auto *tb = new QToolBar(webToolbars);
        tb->setObjectName(bars.at(i));
        tb->setIconSize(QSize(18, 18));
        webToolbars->addWidget(tb);
    }
    connect(tasWeb, &QTabBar::currentChanged, webToolbars, &QStackedWidget::setCurrentIndex);
    v->addWidget(tasWeb);
    v->addWidget(webToolbars, 1);

    tobAtribut = new QToolBar(this);
    tobAtribut->setObjectName(QStringLiteral("tobAtribut"));
    tobAtribut->setFixedHeight(twipsToPx(360) + 6);
    // The buttons of the tag toolbars and the attribute toolbar.
    (new WebToolbars(*m_docs, this))->fill(webToolbars, tobAtribut);
    (new CssToolbar(*m_docs, this))->fill(webToolbars);
    // The tabs and one toolbar row always fit, whatever the style makes of them.
    picWeb->setFixedHeight(std::max(twipsToPx(680), tasWeb->sizeHint().height() + webToolbars->sizeHint().height()));
}

// The panel buttons use their own command set, m_panCommands, so their key "color" does not clash
// with the format toolbar's "color". showLeftPanel maps a key to the stack page of the same index,
// so the panel order, the toolbar key list and the page order must match.
void mdiMain::buildLeftPanel()
{
    picLeft = new QWidget(this);
    picLeft->setObjectName(QStringLiteral("picLeft"));
    picLeft->setFixedWidth(twipsToPx(kLeftWidth));
    auto *v = new QVBoxLayout(picLeft);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    tobPanLeft = new QToolBar(picLeft);
    tobPanLeft->setObjectName(QStringLiteral("tobPanLeft"));
    tobPanLeft->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tobPanLeft->setFixedHeight(twipsToPx(360));
    tobPanLeft->setIconSize(QSize(16, 16));
    // The panel selector has a set of its own: its "color" is not the format toolbar's.
    static const QList<Command> panels = {
        {{}, "folder", "Adresář pevného disku", {}, "folder", true},
        {{}, "color", "Paleta barev", {}, "color-picker", true},
        {{}, "dictionary", "Slovníky", {}, "view-list-details", true},
        {{}, "webmanual", "Webové manuály", {}, "help-browser", true},
    };
    m_panCommands.declare(panels, this);
    for (const Command &c : panels) {
        const QString key = c.key;
        // key is captured by value, so each button opens its own panel.
        m_panCommands.bind(key, [this, key] { showLeftPanel(key); });
    }
    m_panCommands.fillToolBar(tobPanLeft, {QStringLiteral("folder"), QStringLiteral("color"), QStringLiteral("dictionary"),
                                           QStringLiteral("webmanual")});
    v->addWidget(tobPanLeft);
    leftPanels = new QStackedWidget(picLeft);
    leftPanels->setObjectName(QStringLiteral("leftPanels"));
    auto panel = [this](const QString &name) {
        auto *w = new QWidget(leftPanels);
        w->setObjectName(name);
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(2, 2, 2, 2);
        leftPanels->addWidget(w);
        return w;
    };
    // picFile stays empty here; Load puts the file browser into it.
    picFile = panel(QStringLiteral("picFile"));
    picColor = panel(QStringLiteral("picColor"));
    picDictionary = panel(QStringLiteral("picDictionary"));
    picManual = panel(QStringLiteral("picManual"));
    picColor->layout()->addWidget(new PalettePanel(*m_docs, picColor));
    picDictionary->layout()->addWidget(new DictionaryPanel(m_settings, picDictionary));
    picManual->layout()->addWidget(new ManualPanel(*m_docs, picManual));
    v->addWidget(leftPanels, 1);

    // 120 twips is one twelfth of an inch; the main window is both the splitter's back pointer and
    // its parent.
    picLeft1 = new LeftSplitter(this, this);
    picLeft1->setObjectName(QStringLiteral("picLeft1"));
    picLeft1->setFixedWidth(twipsToPx(120));
    imgPstn = iconLabel(picLeft1, QStringLiteral("imgPstn"), QStringLiteral("view-restore"),
                        QStringLiteral("Původní velikost panelu"), twipsToPx(120));
    imgPstn->move(0, 0);
    // Hidden while the panel has its default width; setLeftPanelWidth shows it otherwise.
    imgPstn->setVisible(false);
    imgPoLR = iconLabel(picLeft1, QStringLiteral("imgPoLR"), QStringLiteral("arrow-left"), QString(), twipsToPx(120));
    imgPoLR->setCursor(Qt::PointingHandCursor);
    imgPstn->setCursor(Qt::PointingHandCursor);
    auto *pstn = static_cast<ClickLabel *>(imgPstn);
    // While pressed, the icon shows its active pixmap as feedback; on release the default width
    // returns and the normal pixmap comes back.
    connect(pstn, &ClickLabel::pressed, this, [this] { imgPstn->setPixmap(themeIcon(QStringLiteral("view-restore")).pixmap(twipsToPx(120), QIcon::Active, QIcon::On)); });
    connect(pstn, &ClickLabel::released, this, [this] {
        setLeftPanelWidth(kLeftWidth);
        imgPstn->setPixmap(themeIcon(QStringLiteral("view-restore")).pixmap(twipsToPx(120)));
    });
    auto *polr = static_cast<ClickLabel *>(imgPoLR);
    connect(polr, &ClickLabel::released, this, [this] { toggleLeftPanel(); });
    // The folder panel is shown at start, with its button checked.
    showLeftPanel(QStringLiteral("folder"));
}

// The width is fixed, so the minimum width is the current width, read back in twips.
int mdiMain::leftPanelWidth() const { return pxToTwips(picLeft->minimumWidth()); }

// Takes twips. A result below 0 px or above 20000 px is ignored: dragging the splitter left past
// the panel's own left edge gives a negative width, and the panel keeps its size.
void mdiMain::setLeftPanelWidth(int twips)
{
    const int px = twipsToPx(twips);
    if (px < 0 || px > 20000)
        return;     // a width the panel refuses is ignored
    picLeft->setFixedWidth(px);
    imgPstn->setVisible(twips != kLeftWidth);
}

// Each call flips visibility. The arrow points left while the panel shows and right while it is
// hidden.
void mdiMain::toggleLeftPanel()
{
    const bool show = picLeft->isHidden();
    picLeft->setVisible(show);
    imgPoLR->setPixmap(themeIcon(show ? QStringLiteral("arrow-left") : QStringLiteral("arrow-right")).pixmap(twipsToPx(120)));
}

// An unknown key changes nothing. Only the action at the chosen index stays checked, so the four
// buttons act as one choice.
void mdiMain::showLeftPanel(const QString &key)
{
    static const QStringList keys = {QStringLiteral("folder"), QStringLiteral("color"), QStringLiteral("dictionary"),
                                     QStringLiteral("webmanual")};
    const int i = keys.indexOf(key);
    if (i < 0)
        return;
    leftPanels->setCurrentIndex(i);
    for (QAction *a : tobPanLeft->actions())
        a->setChecked(a == tobPanLeft->actions().value(i));
}

void mdiMain::buildStatusBar()
{
    picStatusBar = new QWidget(this);
    picStatusBar->setObjectName(QStringLiteral("picStatusBar"));
    // 270 twips plus 6 px for the margins and label frames.
    picStatusBar->setFixedHeight(twipsToPx(270) + 6);
    auto *h = new QHBoxLayout(picStatusBar);
    h->setContentsMargins(2, 1, 2, 1);
    h->setSpacing(3);
    // Icons are 2 px smaller than the label height so they fit inside the bar.
    const int icon = twipsToPx(270) - 2;
    imgWeb = iconLabel(picStatusBar, QStringLiteral("imgWeb"), QStringLiteral("internet-web-browser"),
                       MakerSite(), icon);
    imgWeb->setCursor(Qt::PointingHandCursor);
    connect(static_cast<ClickLabel *>(imgWeb), &ClickLabel::clicked, this,
            [] { ShellOpener::openWebUrl(MakerSite()); });
    lblFileSize = statusLabel(picStatusBar, QStringLiteral("lblFileSize"), QStringLiteral("0 kB "), QStringLiteral("Velikost souboru"));
    lblInternet = statusLabel(picStatusBar, QStringLiteral("lblInternet"), QStringLiteral("00,00s @ 33 Kbps"),
                              QStringLiteral("Přibližná rychlost načtení souboru na internetu v sekundách"));
    imgChange = iconLabel(picStatusBar, QStringLiteral("imgChange"), QStringLiteral("document-save"), QStringLiteral("Uložit změny"), icon);
    imgNoChange = iconLabel(picStatusBar, QStringLiteral("imgNoChange"), QStringLiteral("checkmark"), QStringLiteral("Žádné změny"), icon);
    imgChange->setVisible(false);
    imgChange->setCursor(Qt::PointingHandCursor);
    connect(static_cast<ClickLabel *>(imgChange), &ClickLabel::clicked, this,
            [this] { Documents::SaveDocumentOf(m_docs->activeDocument()); });
    lblRadek = statusLabel(picStatusBar, QStringLiteral("lblRadek"), QStringLiteral("Řad 0/0"), QStringLiteral("Řádek aktuální/celkově"));
    lblSloupec = statusLabel(picStatusBar, QStringLiteral("lblSloupec"), QStringLiteral("Slo 0"), QStringLiteral("Sloupec - pozice znaku v řádku"));
    lblPozice = statusLabel(picStatusBar, QStringLiteral("lblPozice"), QStringLiteral("Poz 0:0"), QStringLiteral("Pozice kurzoru celkově:výběr"));
    lblDate = statusLabel(picStatusBar, QStringLiteral("lblDate"), QString(), QStringLiteral("Aktuální datum"));
    lblTime = statusLabel(picStatusBar, QStringLiteral("lblTime"), QString(), QStringLiteral("Aktuální čas"));
    lblCalendar = statusLabel(picStatusBar, QStringLiteral("lblCalendar"), QString(), QString());
    // The name-day field has fixed colours, whatever the style.
    lblCalendar->setStyleSheet(QStringLiteral("QLabel#lblCalendar { background: white; color: black; }"));
    // Notes and progress stand in a place of their own, never in the name day.
    auto *lblNote = statusLabel(picStatusBar, QStringLiteral("lblNote"), QString(), QString());
    // lblNote is not kept in a member; showProgress and showStatusNote find it by object name
    // among the bar's direct children.
    lblNote->setVisible(false);
    lblDate->setText(dateText(QDate::currentDate()));
    // Clicking the file size, date, time or name day puts that text into the active document in
    // place of its selection.
    for (QLabel *l : {lblFileSize, lblDate, lblTime, lblCalendar})
        connect(static_cast<ClickLabel *>(l), &ClickLabel::clicked, this, [this, l] { insertIntoActive(l->text()); });
    for (QWidget *w : std::initializer_list<QWidget *>{imgWeb, lblFileSize, lblInternet, imgChange, imgNoChange, lblRadek,
                                                        lblSloupec, lblPozice, lblDate, lblTime})
        h->addWidget(w);
    // Stretch factors 3 and 1: the note takes three quarters of the spare width and the name day
    // one quarter.
    h->addWidget(lblNote, 3);
    h->addWidget(lblCalendar, 1);
}

void mdiMain::buildMainMenus()
{
    for (const MenuLayout &menu : {MenuLayout{QStringLiteral("mSoubor"), QStringLiteral("&Soubor")},
                                 MenuLayout{QStringLiteral("mNapoveda"), QStringLiteral("Nápo&věda")}})
        m_mainMenus << m_commands.buildMenu(menu, this);
    // mWebMode is the menu's mMmode action, through which setWebModeChecks and
    // collectSettingsForExit set and read web mode.
    mWebMode = m_commands.action(QStringLiteral("mMmode"));
    showMainMenus(true);
}

// With show false the bar is left empty. With show true, m_menusOf is reset, so the next
// setDocumentMenus call rebuilds the bar for any document.
void mdiMain::showMainMenus(bool show)
{
    menuBar()->clear();
    if (show) {
        m_menusOf = nullptr;
        mirrorDocumentCommands(nullptr);   // the main menus show while no document is open
        for (QMenu *m : std::as_const(m_mainMenus))
            menuBar()->addMenu(m);
    }
}

// Null means no document, which brings back the main menus. The same document again leaves the bar
// as it is, avoiding a clear and refill on every activation.
void mdiMain::setDocumentMenus(DocWindow *w)
{
    if (!w) {
        showMainMenus(true);
        return;
    }
    if (m_menusOf == w)
        return;
    menuBar()->clear();
    m_menusOf = w;
    for (QMenu *m : w->menus())
        menuBar()->addMenu(m);
}

// Reports stages 1 to 7 with a status text; an empty callback is allowed. Settings are read in
// stage 2, and every later stage reads from them.
void mdiMain::Load(const std::function<void(int, const QString &)> &progress)
{
    auto stage = [&](int n, const QString &text) {
        if (progress)
            progress(n, text);
    };
    // 1. fonts
    stage(1, QStringLiteral("Stav:  načtení fontu"));
    {
        QStringList fams = QFontDatabase::families();
        cobFontName->addItems(fams);
        // Sorted after adding, so the list is alphabetical whatever order the font database gives.
        cobFontName->model()->sort(0);
    }
    // 2. settings
    stage(2, QStringLiteral("Stav:  nastavení programu"));
    m_settings.load(Paths::chooseIniPath());
    // A damaged settings file is kept as it was and the user told once.
    const QString damage = m_settings.keepDamagedFile();
    // Shown only when keepDamagedFile reports something; an empty text means the file loaded
    // normally.
    if (!damage.isEmpty())
        MsgBox::info(this, damage, QMessageBox::Warning);
    applyWindowState();
    cobFontName->setEditText(m_settings.EditorFontName);
    setWebModeChecks();
    // Applied after the settings load, because which toolbars show depends on WebMode and the
    // panel flags.
    applyToolbarsForKind(m_settings.WebMode);
    // the file browser: filled at its start folder; it follows the folder of a file opened or saved
    connect(this, &mdiMain::folderChanged, Panels::buildFileBrowser(picFile, *m_docs), &FileBrowser::showFolder);
    // 3. dictionary
    stage(3, QStringLiteral("Stav:  načtení slovníku"));
    if (auto *dic = picDictionary->findChild<DictionaryPanel *>()) {
        dic->applySettings();
        dic->setDeferredLoading(true);   // 150,000 rows: read when the panel is first shown
        dic->loDic(QStringLiteral("czen"));
    }
    // 4. web manual; page margins and find direction
    stage(4, QStringLiteral("Stav:  načtení web rychlého manuálu"));
    if (auto *man = picManual->findChild<ManualPanel *>()) {
        man->applySettings();
        man->loadManual(QStringLiteral("HTML"));
    }
    // Each start resets the margins to 1440 twips (one inch), turns off the print request and sets
    // the find direction to 1, whatever the settings file held.
    m_settings.PageMarginLeft = m_settings.PageMarginRight = m_settings.PageMarginTop = m_settings.PageMarginBottom = 1440;
    m_settings.PrintRequested = false;
    m_settings.SearchDirection = 1;
    // 5. date and name day
    stage(5, QStringLiteral("Stav:  nastavení datumu a kalendáře"));
    lblDate->setText(dateText(QDate::currentDate()));
    lblCalendar->setText(NameDays::dnesniSvatek());
    // 6. news ticker
    stage(6, QStringLiteral("Stav:  nastavení lištové RSS čtečky"));
    picRssReader->setFeedUrl(m_settings.RSSurl);
    picRssReader->LoadRssReaders();
    // 7. done
    stage(7, QStringLiteral("Stav:  nastavení a načítání bylo dokončeno"));
    emit loaded();
}

// 1 minimises, 2 maximises, any other value gives the normal state; collectSettingsForExit writes
// these same codes.
void mdiMain::applyWindowState()
{
    switch (m_settings.WindowState) {
    case 1:
        setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        setWindowState(Qt::WindowNoState);
        break;
    }
}

// In web mode "ok" is enabled and "ole" disabled, and the reverse outside it. Outside web mode the
// format toolbar always shows and the web strip and attribute bar never do; inside, each follows
// its panel setting.
void mdiMain::applyToolbarsForKind(bool web)
{
    if (QAction *a = button(QStringLiteral("webdoc")))
        a->setChecked(web);
    if (QAction *a = button(QStringLiteral("ok")))
        a->setEnabled(web);
    if (QAction *a = button(QStringLiteral("ole")))
        a->setEnabled(!web);
    tobFormat->setVisible(web ? m_settings.PanelHTMLWysiwyg : true);
    picWeb->setVisible(web && m_settings.PanelHTML);
    tobAtribut->setVisible(web && m_settings.PanelHTMLAtributte);
}

// Keeps the menu check and the toolbar button in step with the WebMode setting.
void mdiMain::setWebModeChecks()
{
    if (mWebMode)
        mWebMode->setChecked(m_settings.WebMode);
    if (QAction *a = button(QStringLiteral("webdoc")))
        a->setChecked(m_settings.WebMode);
}

// Does nothing without an active document; insertIntoActive below does the same.
void mdiMain::focusActiveEditor()
{
    if (DocWindow *w = ActiveForm())
        w->rtbText->SetFocus();
}

void mdiMain::insertIntoActive(const QString &text)
{
    if (DocWindow *w = ActiveForm())
        w->rtbText->setSelText(text);
}

// Widens a two-digit year: "d.M.yy" becomes "d.M.yyyy". The contains check matters, because
// replacing "yy" in "yyyy" would give "yyyyyyyy".
QString mdiMain::dateText(const QDate &d)
{
    // The system's short date with the whole year ("20.10.2005").
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QLocale().toString(d, f);
}

void mdiMain::setModifiedIcon(bool modified)
{
    imgChange->setVisible(modified);
    imgNoChange->setVisible(!modified);
}

void mdiMain::resetStatus()
{
    setModifiedIcon(false);
    lblFileSize->setText(QStringLiteral("0 kB "));
    lblInternet->setText(QStringLiteral("00,00s @ 33 Kbps"));
}

// The long time format cut at its first space, e.g. "14:05:09 CEST" becomes "14:05:09", so only
// the time stays.
void mdiMain::updateClock() { lblTime->setText(QLocale().toString(QTime::currentTime(), QLocale::LongFormat).section(QLatin1Char(' '), 0, 0)); }

void mdiMain::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
}

bool mdiMain::eventFilter(QObject *o, QEvent *e) { return QMainWindow::eventFilter(o, e); }

// Writes the same window codes that applyWindowState reads; web mode comes from the menu action
// when it exists.
void mdiMain::collectSettingsForExit()
{
    if (isMaximized())
        m_settings.WindowState = 2;
    else if (isMinimized())
        m_settings.WindowState = 1;
    else
        m_settings.WindowState = 0;
    if (mWebMode)
        m_settings.WebMode = mWebMode->isChecked();
}

// Matches by object name across every top-level widget, so hidden instances are closed too; names
// with no widget match nothing.
void mdiMain::unloadHiddenDialogs()
{
    // The tag dialogs and the symbol window that are only hidden between uses.
    static const char *names[] = {"frmBullets", "frmHa", "frmHapplet", "frmHbase", "frmHbody", "frmHclass",
                                  "frmHembed", "frmHform", "frmHframe", "frmHframeset", "frmHhr", "frmHhtml",
                                  "frmHimg", "frmHinput", "frmHlink", "frmHobject", "frmHspan", "frmHstyle",
                                  "frmSymbolsHTML"};
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (const char *n : names)
        for (QWidget *w : tops)
            if (w->objectName() == QLatin1String(n))
                w->close();
}

// m_closing makes a second close accept at once, without asking again or saving the settings
// twice.
void mdiMain::closeEvent(QCloseEvent *e)
{
    if (m_closing) {
        e->accept();
        return;
    }
    // Every document window: its close query, then its closing.  A window whose
    // save did not happen stays open and the shutdown stops there.
    if (!m_docs->closeAllDocuments()) {
        e->ignore();
        return;
    }
    // Set before the remaining steps, so a close arriving during them is accepted at once.
    m_closing = true;
    unloadHiddenDialogs();
    collectSettingsForExit();
    m_settings.saveOnExit();
    Timer1->stop();
    e->accept();
}

// close() returns false when closeEvent ignored the event because a document stayed open; the
// program then keeps running.
void mdiMain::exitProgram()
{
    if (!close())
        return;
    // The other top-level windows (RSS reader, FTP client, ...) close through their
    // normal path so that they keep their settings; then the program ends.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    // quitHook, when set, is called instead of quitting the application.
    if (quitHook)
        quitHook();
    else
        QCoreApplication::quit();
}

// Each restored window is watched under its copy's id rather than a new one.
void mdiMain::offerRecovery()
{
    for (const auto &[w, id] : frmRecovery::offer(*m_docs, this))
        m_recovery->watch(w, id);
}

// Asks nothing: copies of the unsaved documents are written first, then the settings. m_closing
// makes a repeated call do nothing and lets a later closeEvent accept at once.
void mdiMain::endWithoutQuestions()
{
    if (m_closing)
        return;
    m_recovery->writeAllNow();
    m_closing = true;
    collectSettingsForExit();
    m_settings.saveOnExit();
    Timer1->stop();
    if (quitHook)
        quitHook();
    else
        QCoreApplication::quit();
}

// how 0 cascades, 1 stacks full-width rows, 3 lines the minimised windows along the bottom, and
// any other value places side-by-side columns.
void mdiMain::Arrange(int how)
{
    const QList<QMdiSubWindow *> wins = mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (wins.isEmpty())
        return;
    if (how == 0) {
        // Cascaded windows keep a usable size: each is the area less the steps
        // of the windows before it, at least two thirds of the area; with many
        // windows the steps begin again at the top left.
        const QSize area = mdiArea->viewport()->size();
        // One step per window: the title bar height plus 4 px, at least 20 px.
        const int step = std::max(20, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, wins.first()) + 4);
        const QList<QMdiSubWindow *> shown = [&wins] {
            QList<QMdiSubWindow *> l;
            for (QMdiSubWindow *w : wins)
                if (!w->isHidden())
                    l << w;
            return l;
        }();
        const int n = int(shown.size());
        const QSize least(area.width() * 2 / 3, area.height() * 2 / 3);
        // Example: area 900x600, step 30, 5 shown windows: size is 900-120 by 600-120 = 780x480,
        // above the least size of 600x400, so it stays 780x480.
        const QSize size = QSize(area.width() - (n - 1) * step, area.height() - (n - 1) * step).expandedTo(least);
        // Continuing: min((900-780)/30, (600-480)/30)+1 = 5 places. With 20 windows the size
        // becomes 600x400 and places is min(10, 6)+1 = 7, so window 7 starts again at the top
        // left.
        const int places = std::max(1, std::min((area.width() - size.width()) / step, (area.height() - size.height()) / step) + 1);
        for (int i = 0; i < n; ++i) {
            QMdiSubWindow *w = shown.at(i);
            w->showNormal();
            const int k = i % places;
            w->setGeometry(k * step, k * step, size.width(), size.height());
            w->raise();
        }
        // The active window is raised last so it stays on top of the cascade.
        if (QMdiSubWindow *active = mdiArea->activeSubWindow())
            active->raise();
        return;
    }
    if (how == 3) {
        // Minimised windows are lined up along the bottom edge.
        int x = 0;
        const QSize area = mdiArea->viewport()->size();
        for (QMdiSubWindow *w : wins) {
            if (!w->isMinimized())
                continue;
            // Each minimised window sits at the bottom edge, directly right of the previous one.
            w->move(x, area.height() - w->height());
            x += w->width();
        }
        return;
    }
    const QSize area = mdiArea->viewport()->size();
    const int n = int(wins.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = wins.at(i);
        w->showNormal();
        if (how == 1) {
            // Integer division: 3 windows in 700 px get 233 px each, and the last pixel row stays
            // empty.
            const int h = area.height() / n;
            w->setGeometry(0, i * h, area.width(), h);
        } else {
            const int wd = area.width() / n;
            w->setGeometry(i * wd, 0, wd, area.height());
        }
    }
}

// Non-empty text shows progress in the note label. Before the first such call, the note it
// replaces is saved. Empty text ends progress: the saved note comes back, and the label hides when
// that note is empty.
void mdiMain::showProgress(const QString &text)
{
    auto *note = picStatusBar->findChild<QLabel *>(QStringLiteral("lblNote"), Qt::FindDirectChildrenOnly);
    if (text.isEmpty()) {
        if (m_inProgress)
            note->setText(m_beforeProgress);
        note->setVisible(!note->text().isEmpty());
        m_inProgress = false;
        return;
    }
    // Saved only when progress starts, so a run of progress texts keeps the note from before the
    // run.
    if (!m_inProgress)
        m_beforeProgress = note->text();
    m_inProgress = true;
    note->setText(text);
    if (note->isHidden()) {
        note->setVisible(true);
        picStatusBar->layout()->activate();   // placed now: the long step runs without the event loop
    }
    // repaint paints at once instead of waiting for the event loop.
    note->repaint();
}

// Clears after 10 s only if the label still shows this text, so an older timer never removes a
// newer note; the timer belongs to the label and dies with it.
void mdiMain::showStatusNote(const QString &text)
{
    auto *note = picStatusBar->findChild<QLabel *>(QStringLiteral("lblNote"), Qt::FindDirectChildrenOnly);
    note->setText(text);
    note->setToolTip(text);
    note->setVisible(!text.isEmpty());
    QTimer::singleShot(10000, note, [note, text] {
        if (note->text() == text) {
            note->clear();
            note->setVisible(false);
        }
    });
}

void mdiMain::dragEnterEvent(QDragEnterEvent *e)
{
    // Only drags carrying URLs are accepted, so the drop below always has a URL list.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void mdiMain::dropEvent(QDropEvent *e)
{
    // Non-local URLs are skipped, yet the drop is still accepted.
    for (const QUrl &u : e->mimeData()->urls())
        if (u.isLocalFile())
            Documents::OpenDocumentFile(*m_docs, u.toLocalFile());
    e->acceptProposedAction();
}
