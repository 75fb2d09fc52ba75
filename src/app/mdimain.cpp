#include "mdimain.h"

#include "globals.h"
#include "helplauncher.h"
#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "documents/formatting.h"
#include "documents/registry.h"
#include "platform/clicklabel.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/richtextbox.h"
#include "platform/shellopener.h"
#include "platform/twips.h"
#include "rss/rsstickerpanel.h"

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
#include <QTabBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
mdiMain *g_main = nullptr;

const int kLeftWidth = 2625;      // default width of the left panel, 1/1440 inch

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
    mdiMain *m_main;
};

mdiMain *MainWindow() { return g_main; }
mdiMain *mdiMain::instance() { return g_main; }

mdiMain::mdiMain(QWidget *parent)
    : QMainWindow(parent)
{
    g_main = this;
    setObjectName(QStringLiteral("mdiMain"));
    setWindowTitle(AppTitle());
    setWindowIcon(themeIcon(QStringLiteral("accessories-text-editor"), QStringLiteral("text-editor")));
    buildUi();
}

mdiMain::~mdiMain()
{
    if (g_main == this)
        g_main = nullptr;
}

void mdiMain::buildUi()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("mdiMainClient"));
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    setCentralWidget(central);

    buildMainToolbar();
    buildFormatToolbar();
    buildWebStrip();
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

    picRssReader = new RssTickerPanel(central);
    v->addWidget(picRssReader);

    buildStatusBar();
    v->addWidget(picStatusBar);

    buildMainMenus();

    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sw) {
        auto *w = sw ? qobject_cast<DocWindow *>(sw->widget()) : nullptr;
        if (w)
            Documents::ActivateDocument(w);
    });
    connect(TabStrip1, &QTabBar::currentChanged, this, [](int index) { Documents::TabClick(index); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &mdiMain::updateClock);
    Timer1->start();
    updateClock();

    setAcceptDrops(true);
    resize(1100, 760);
}

void mdiMain::buildMainToolbar()
{
    tobMain = new QToolBar(this);
    tobMain->setObjectName(QStringLiteral("tobMain"));
    tobMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tobMain->setFixedHeight(twipsToPx(360) + 6);
    tobMain->setIconSize(QSize(20, 20));
    auto cmd = [this](const QString &key, const QString &tip, const QString &icon) {
        return Command{key, tip, {}, tip, [this, key] { runMainButton(key); }, icon};
    };
    const QString sep = QStringLiteral("-");
    QList<Command> buttons = {
        cmd(QStringLiteral("webdoc"), QStringLiteral("Webový režim (Ctrl+Q)"), QStringLiteral("text-html")),
        cmd(QStringLiteral("webpro"), QStringLiteral("Profesionální web tvorba"), QStringLiteral("code-context")),
        {QString(), sep},
        cmd(QStringLiteral("new"), QStringLiteral("Nový (Ctrl+N)"), QStringLiteral("document-new")),
        cmd(QStringLiteral("open"), QStringLiteral("Otevřít (Ctrl+O)"), QStringLiteral("document-open")),
        cmd(QStringLiteral("save"), QStringLiteral("Uložit (Ctrl+S)"), QStringLiteral("document-save")),
        cmd(QStringLiteral("saveas"), QStringLiteral("Uložit jako... (Ctrl+J)"), QStringLiteral("document-save-as")),
        cmd(QStringLiteral("close"), QStringLiteral("Zavřít (Ctrl+W)"), QStringLiteral("document-close")),
        {QString(), sep},
        cmd(QStringLiteral("cut"), QStringLiteral("Vyjmout (Ctrl+X)"), QStringLiteral("edit-cut")),
        cmd(QStringLiteral("copy"), QStringLiteral("Kopírovat (Ctrl+C)"), QStringLiteral("edit-copy")),
        cmd(QStringLiteral("paste"), QStringLiteral("Vložit (Ctrl+V)"), QStringLiteral("edit-paste")),
        {QString(), sep},
        cmd(QStringLiteral("search"), QStringLiteral("Hledat (Ctrl+F)"), QStringLiteral("edit-find")),
        cmd(QStringLiteral("searchnext"), QStringLiteral("Hledat další (F3)"), QStringLiteral("go-down-search")),
        cmd(QStringLiteral("replacenext"), QStringLiteral("Nahradit další (F4)"), QStringLiteral("edit-find-replace")),
        {QString(), sep},
        cmd(QStringLiteral("print"), QStringLiteral("Tisk... (Ctrl+P)"), QStringLiteral("document-print")),
        cmd(QStringLiteral("printpreview"), QStringLiteral("Náhled tisku..."), QStringLiteral("document-print-preview")),
        cmd(QStringLiteral("printsetup"), QStringLiteral("Nastavení tisku..."), QStringLiteral("document-properties")),
        {QString(), sep},
        cmd(QStringLiteral("undo"), QStringLiteral("Zpět (Ctrl+Z)"), QStringLiteral("edit-undo")),
        cmd(QStringLiteral("redo"), QStringLiteral("Nazpět (Ctrl+Y)"), QStringLiteral("edit-redo")),
        {QString(), sep},
        cmd(QStringLiteral("help"), QStringLiteral("Nápověda (F1)"), QStringLiteral("help-contents")),
        cmd(QStringLiteral("exit"), QStringLiteral("Konec (Ctrl+F4)"), QStringLiteral("application-exit")),
    };
    buttons[0].checkable = true;
    buttons[1].checkable = true;
    m_commands.fillToolBar(tobMain, buttons, this);
}

void mdiMain::runMainButton(const QString &key)
{
    DocWindow *w = ActiveForm();
    if (key == QLatin1String("webdoc")) {
        Documents::ToggleWebMode();
    } else if (key == QLatin1String("webpro")) {
        G.WebProMode = button(QStringLiteral("webpro"))->isChecked();
    } else if (key == QLatin1String("new")) {
        Documents::NewDocument();
    } else if (key == QLatin1String("open")) {
        Documents::OpenDocument();
    } else if (key == QLatin1String("save")) {
        Documents::SaveDocument();
    } else if (key == QLatin1String("saveas")) {
        Documents::SaveDocumentAs();
    } else if (key == QLatin1String("close")) {
        if (w && w->subWindow())
            w->subWindow()->close();
    } else if (key == QLatin1String("cut")) {
        if (w)
            w->rtbText->Cut();
    } else if (key == QLatin1String("copy")) {
        if (w)
            w->rtbText->Copy();
    } else if (key == QLatin1String("paste")) {
        if (w)
            w->rtbText->Paste();
    } else if (key == QLatin1String("undo")) {
        if (w)
            w->Undo();
    } else if (key == QLatin1String("redo")) {
        if (w)
            w->Redo();
    } else if (key == QLatin1String("help")) {
        ShowHelp(QStringLiteral("default"), QStringLiteral("VarnelText"), QStringLiteral("index.htm"), this);
    } else if (key == QLatin1String("exit")) {
        exitProgram();
        return;
    } else if (w) {
        // Commands of the document windows' menus: the same action runs.
        static const QMap<QString, QString> toMenu = {
            {QStringLiteral("search"), QStringLiteral("mEfind")},
            {QStringLiteral("searchnext"), QStringLiteral("mEfindnext")},
            {QStringLiteral("replacenext"), QStringLiteral("mEreplacenext")},
            {QStringLiteral("print"), QStringLiteral("mFprint")},
            {QStringLiteral("printpreview"), QStringLiteral("mFprintpreview")},
            {QStringLiteral("printsetup"), QStringLiteral("mFprintsetup")},
        };
        if (QAction *a = w->commands().action(toMenu.value(key)))
            if (a->isEnabled())
                a->trigger();
    }
    afterToolbarCommand();
}

void mdiMain::afterToolbarCommand() { focusActiveEditor(); }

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

    auto fmt = [](const QString &key, const QString &tip, const QString &icon, bool checkable = false) {
        Command c{key, tip, {}, tip, {}, icon};
        c.checkable = checkable;
        return c;
    };
    const QString sep = QStringLiteral("-");
    const QList<Command> buttons = {
        fmt(QStringLiteral("color"), QStringLiteral("Barva písma"), QStringLiteral("format-text-color")),
        fmt(QStringLiteral("ok"), QStringLiteral("Použít písmo"), QStringLiteral("dialog-ok-apply"), true),
        {QString(), sep},
        fmt(QStringLiteral("bold"), QStringLiteral("Tučné (Ctrl+B)"), QStringLiteral("format-text-bold"), true),
        fmt(QStringLiteral("italic"), QStringLiteral("Kurzíva (Ctrl+I)"), QStringLiteral("format-text-italic"), true),
        fmt(QStringLiteral("underline"), QStringLiteral("Podtržené (Ctrl+U)"), QStringLiteral("format-text-underline"), true),
        fmt(QStringLiteral("strike"), QStringLiteral("Přeškrtnuté"), QStringLiteral("format-text-strikethrough"), true),
        {QString(), sep},
        fmt(QStringLiteral("left"), QStringLiteral("Zarovnání vlevo (Ctrl+L)"), QStringLiteral("format-justify-left"), true),
        fmt(QStringLiteral("center"), QStringLiteral("Zarovnání nastřed (Ctrl+E)"), QStringLiteral("format-justify-center"), true),
        fmt(QStringLiteral("right"), QStringLiteral("Zarovnání vpravo (Ctrl+R)"), QStringLiteral("format-justify-right"), true),
        fmt(QStringLiteral("bullet"), QStringLiteral("Odrážka"), QStringLiteral("format-list-unordered"), true),
        {QString(), sep},
        fmt(QStringLiteral("img"), QStringLiteral("Vložit obrázek"), QStringLiteral("insert-image")),
        fmt(QStringLiteral("ole"), QStringLiteral("Vložit OLE objekt"), QStringLiteral("object-group")),
        fmt(QStringLiteral("symbol"), QStringLiteral("Symboly"), QStringLiteral("character-set")),
        fmt(QStringLiteral("sup"), QStringLiteral("Horní index"), QStringLiteral("format-text-superscript"), true),
        fmt(QStringLiteral("sub"), QStringLiteral("Dolní index"), QStringLiteral("format-text-subscript"), true),
    };
    m_commands.fillToolBar(tobFormat, buttons, this);
    // The format commands themselves are connected by the formatting module.
    Formatting::connectToolbar(this);
}

void mdiMain::buildWebStrip()
{
    picWeb = new QWidget(this);
    picWeb->setObjectName(QStringLiteral("picWeb"));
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
}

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
    auto pan = [this](const QString &key, const QString &tip, const QString &icon) {
        Command c{key, tip, {}, tip, [this, key] { showLeftPanel(key); }, icon};
        c.checkable = true;
        return c;
    };
    m_panCommands.fillToolBar(tobPanLeft,
                           {pan(QStringLiteral("folder"), QStringLiteral("Adresář pevného disku"), QStringLiteral("folder")),
                            pan(QStringLiteral("color"), QStringLiteral("Paleta barev"), QStringLiteral("color-picker")),
                            pan(QStringLiteral("dictionary"), QStringLiteral("Slovníky"), QStringLiteral("view-list-details")),
                            pan(QStringLiteral("webmanual"), QStringLiteral("Webové manuály"), QStringLiteral("help-browser"))},
                           this);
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
    picFile = panel(QStringLiteral("picFile"));
    picColor = panel(QStringLiteral("picColor"));
    picDictionary = panel(QStringLiteral("picDictionary"));
    picManual = panel(QStringLiteral("picManual"));
    v->addWidget(leftPanels, 1);

    picLeft1 = new LeftSplitter(this, this);
    picLeft1->setObjectName(QStringLiteral("picLeft1"));
    picLeft1->setFixedWidth(twipsToPx(120));
    imgPstn = iconLabel(picLeft1, QStringLiteral("imgPstn"), QStringLiteral("view-restore"),
                        QStringLiteral("Původní velikost panelu"), twipsToPx(120));
    imgPstn->move(0, 0);
    imgPstn->setVisible(false);
    imgPoLR = iconLabel(picLeft1, QStringLiteral("imgPoLR"), QStringLiteral("arrow-left"), QString(), twipsToPx(120));
    imgPoLR->setCursor(Qt::PointingHandCursor);
    imgPstn->setCursor(Qt::PointingHandCursor);
    auto *pstn = static_cast<ClickLabel *>(imgPstn);
    connect(pstn, &ClickLabel::pressed, this, [this] { imgPstn->setPixmap(themeIcon(QStringLiteral("view-restore")).pixmap(twipsToPx(120), QIcon::Active, QIcon::On)); });
    connect(pstn, &ClickLabel::released, this, [this] {
        setLeftPanelWidth(kLeftWidth);
        imgPstn->setPixmap(themeIcon(QStringLiteral("view-restore")).pixmap(twipsToPx(120)));
    });
    auto *polr = static_cast<ClickLabel *>(imgPoLR);
    connect(polr, &ClickLabel::released, this, [this] { toggleLeftPanel(); });
    showLeftPanel(QStringLiteral("folder"));
}

int mdiMain::leftPanelWidth() const { return pxToTwips(picLeft->minimumWidth()); }

void mdiMain::setLeftPanelWidth(int twips)
{
    const int px = twipsToPx(twips);
    if (px < 0 || px > 20000)
        return;     // a width the panel refuses is ignored
    picLeft->setFixedWidth(px);
    imgPstn->setVisible(twips != kLeftWidth);
}

void mdiMain::toggleLeftPanel()
{
    const bool show = picLeft->isHidden();
    picLeft->setVisible(show);
    imgPoLR->setPixmap(themeIcon(show ? QStringLiteral("arrow-left") : QStringLiteral("arrow-right")).pixmap(twipsToPx(120)));
}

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
    picStatusBar->setFixedHeight(twipsToPx(270) + 6);
    auto *h = new QHBoxLayout(picStatusBar);
    h->setContentsMargins(2, 1, 2, 1);
    h->setSpacing(3);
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
    connect(static_cast<ClickLabel *>(imgChange), &ClickLabel::clicked, this, [] { Documents::SaveDocument(); });
    lblRadek = statusLabel(picStatusBar, QStringLiteral("lblRadek"), QStringLiteral("Řad 0/0"), QStringLiteral("Řádek aktuální/celkově"));
    lblSloupec = statusLabel(picStatusBar, QStringLiteral("lblSloupec"), QStringLiteral("Slo 0"), QStringLiteral("Sloupec - pozice znaku v řádku"));
    lblPozice = statusLabel(picStatusBar, QStringLiteral("lblPozice"), QStringLiteral("Poz 0:0"), QStringLiteral("Pozice kurzoru celkově:výběr"));
    lblDate = statusLabel(picStatusBar, QStringLiteral("lblDate"), QString(), QStringLiteral("Aktuální datum"));
    lblTime = statusLabel(picStatusBar, QStringLiteral("lblTime"), QString(), QStringLiteral("Aktuální čas"));
    lblCalendar = statusLabel(picStatusBar, QStringLiteral("lblCalendar"), QString(), QString());
    lblDate->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    for (QLabel *l : {lblFileSize, lblDate, lblTime})
        connect(static_cast<ClickLabel *>(l), &ClickLabel::clicked, this, [this, l] { insertIntoActive(l->text()); });
    for (QWidget *w : std::initializer_list<QWidget *>{imgWeb, lblFileSize, lblInternet, imgChange, imgNoChange, lblRadek,
                                                        lblSloupec, lblPozice, lblDate, lblTime})
        h->addWidget(w);
    h->addWidget(lblCalendar, 1);
}

void mdiMain::buildMainMenus()
{
    const QList<MenuSpec> specs = {
        {QStringLiteral("mSoubor"), QStringLiteral("&Soubor"),
         {{QStringLiteral("mMnew"), QStringLiteral("&Nový"), QKeySequence(Qt::CTRL | Qt::Key_N), {}, [] { Documents::NewDocument(); }, QStringLiteral("document-new")},
          {QStringLiteral("mMopen"), QStringLiteral("&Otevřít..."), QKeySequence(Qt::CTRL | Qt::Key_O), {}, [] { Documents::OpenDocument(); }, QStringLiteral("document-open")},
          {QStringLiteral("mMmode"), QStringLiteral("&Webový režim"), QKeySequence(Qt::CTRL | Qt::Key_Q), {}, [] { Documents::ToggleWebMode(); }, {}, true},
          {QString(), QStringLiteral("-")},
          {QStringLiteral("mMexit"), QStringLiteral("K&onec"), QKeySequence(Qt::CTRL | Qt::Key_F4), {}, [this] { close(); }, QStringLiteral("application-exit")}}},
        {QStringLiteral("mNapoveda"), QStringLiteral("Nápo&věda"),
         {{QStringLiteral("mMhelp"), QStringLiteral("&Popis programu..."), QKeySequence(Qt::Key_F1), {},
           [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("index.htm"), this); }, QStringLiteral("help-contents")},
          {QStringLiteral("mMabout"), QStringLiteral("&O programu..."), {}, {}, {}, QStringLiteral("help-about")}}},
    };
    for (const MenuSpec &s : specs) {
        QMenu *m = m_commands.buildMenu(s, this);
        m_mainMenus << m;
    }
    mWebMode = m_commands.action(QStringLiteral("mMmode"));
    m_commands.disableUnhandled();
    showMainMenus(true);
}

void mdiMain::showMainMenus(bool show)
{
    menuBar()->clear();
    if (show) {
        m_menusOf = nullptr;
        for (QMenu *m : std::as_const(m_mainMenus))
            menuBar()->addMenu(m);
    }
}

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
        cobFontName->model()->sort(0);
    }
    // 2. settings
    stage(2, QStringLiteral("Stav:  nastavení programu"));
    G.IniPath = Paths::chooseIniPath();
    Config::load(G.IniPath, &m_settings);
    applyWindowState();
    cobFontName->setEditText(G.EditorFontName);
    setWebModeChecks();
    applyToolbarsForKind(G.WebMode);
    // the file browser panel is initialised by its own module
    // 3. dictionary
    stage(3, QStringLiteral("Stav:  načtení slovníku"));
    // 4. web manual; page margins and find direction
    stage(4, QStringLiteral("Stav:  načtení web rychlého manuálu"));
    G.MarginLeft = G.MarginRight = G.MarginTop = G.MarginBottom = 1440;
    G.PrintRequest = false;
    G.SearchDirection = 1;
    // 5. date and name day
    stage(5, QStringLiteral("Stav:  nastavení datumu a kalendáře"));
    lblDate->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    // 6. news ticker
    stage(6, QStringLiteral("Stav:  nastavení lištové RSS čtečky"));
    picRssReader->setFeedUrl(G.RSSurl);
    picRssReader->LoadRssReaders();
    // 7. done
    stage(7, QStringLiteral("Stav:  nastavení a načítání bylo dokončeno"));
    emit loaded();
}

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

void mdiMain::applyToolbarsForKind(bool web)
{
    if (QAction *a = button(QStringLiteral("webdoc")))
        a->setChecked(web);
    if (QAction *a = button(QStringLiteral("ok")))
        a->setEnabled(web);
    if (QAction *a = button(QStringLiteral("ole")))
        a->setEnabled(!web);
    tobFormat->setVisible(web ? G.PanelHTMLWysiwyg : true);
    picWeb->setVisible(web && G.PanelHTML);
    tobAtribut->setVisible(web && G.PanelHTMLAtributte);
}

void mdiMain::setWebModeChecks()
{
    if (mWebMode)
        mWebMode->setChecked(G.WebMode);
    if (QAction *a = button(QStringLiteral("webdoc")))
        a->setChecked(G.WebMode);
}

DocWindow *mdiMain::ActiveForm() const
{
    QMdiSubWindow *sw = mdiArea->activeSubWindow();
    if (!sw)
        sw = mdiArea->currentSubWindow();
    return sw ? qobject_cast<DocWindow *>(sw->widget()) : nullptr;
}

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

void mdiMain::updateClock() { lblTime->setText(QLocale().toString(QTime::currentTime(), QLocale::LongFormat).section(QLatin1Char(' '), 0, 0)); }

void mdiMain::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
}

bool mdiMain::eventFilter(QObject *o, QEvent *e) { return QMainWindow::eventFilter(o, e); }

void mdiMain::collectSettingsForExit()
{
    if (isMaximized())
        m_settings.WindowState = 2;
    else if (isMinimized())
        m_settings.WindowState = 1;
    else
        m_settings.WindowState = 0;
    m_settings.PanelHTML = G.PanelHTML;
    m_settings.PanelHTMLAtributte = G.PanelHTMLAtributte;
    m_settings.PanelHTMLWysiwyg = G.PanelHTMLWysiwyg;
    m_settings.RssReaders = G.RssReaders;
    m_settings.TypeWorks = mWebMode ? mWebMode->isChecked() : G.WebMode;
    m_settings.NetSpeeds = G.NetSpeed;
}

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

void mdiMain::closeEvent(QCloseEvent *e)
{
    if (m_closing) {
        e->accept();
        return;
    }
    // Every document window: its close query, then its closing.  A window whose
    // save did not happen stays open and the shutdown stops there.
    if (!Documents::CloseAllDocuments()) {
        e->ignore();
        return;
    }
    m_closing = true;
    unloadHiddenDialogs();
    collectSettingsForExit();
    Config::saveOnExit(G.IniPath, m_settings);
    Timer1->stop();
    e->accept();
}

void mdiMain::exitProgram()
{
    if (!close())
        return;
    // The other top-level windows (RSS reader, FTP client, ...) close through their
    // normal path so that they keep their settings; then the program ends.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    if (quitHook)
        quitHook();
    else
        QCoreApplication::quit();
}

void mdiMain::Arrange(int how)
{
    const QList<QMdiSubWindow *> wins = mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (wins.isEmpty())
        return;
    if (how == 0) {
        mdiArea->cascadeSubWindows();
        return;
    }
    if (how == 3) {
        // Minimised windows are lined up along the bottom edge.
        int x = 0;
        const QSize area = mdiArea->viewport()->size();
        for (QMdiSubWindow *w : wins) {
            if (!w->isMinimized())
                continue;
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
            const int h = area.height() / n;
            w->setGeometry(0, i * h, area.width(), h);
        } else {
            const int wd = area.width() / n;
            w->setGeometry(i * wd, 0, wd, area.height());
        }
    }
}

void mdiMain::showStatusNote(const QString &text)
{
    const QString before = lblCalendar->text();
    lblCalendar->setText(text);
    QTimer::singleShot(10000, this, [this, text, before] {
        if (lblCalendar->text() == text)
            lblCalendar->setText(before);
    });
}

void mdiMain::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void mdiMain::dropEvent(QDropEvent *e)
{
    for (const QUrl &u : e->mimeData()->urls())
        if (u.isLocalFile())
            Documents::OpenDocumentFile(u.toLocalFile());
    e->acceptProposedAction();
}
