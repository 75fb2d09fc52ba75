/*
 * Main window of the RSS reader. On the left is a channel list filtered by category; on the right
 * an article page sits above the news list of the chosen channel and a scrolling banner with the
 * channel's details. One instance is kept in s_instance: showReader creates it, shows it and then
 * runs Form_Load, which offers a feed update before loading categories and the register. Menu and
 * toolbar actions come from commandTable and are bound in bindCommands, and their enabled states
 * are recomputed through m_commands.updateEnabled after selection or content changes. All file
 * access goes through RssStore. Favourites mode reuses the news list, and list view options are
 * restored from Settings and saved on close.
 */
#include "frmrss.h"
#include "platform/datetext.h"
#include "platform/screenfit.h"

#include "frmrsscreator.h"
#include "frmrssdialogs.h"
#include "platform/browserview.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "rss/feedparse.h"
#include "rss/feedstore.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// A QPointer becomes null when the window is deleted, which WA_DeleteOnClose causes on close, so
// showReader then builds a new window.
QPointer<frmRss> frmRss::s_instance;

namespace {
// The first entry of the category box; choosing it lists every channel in the register.
const QString kAll = QStringLiteral("vše");
const QString kCaption = QStringLiteral("Varnel RSS zprávy");
} // namespace

const QList<Command> &frmRss::commandTable()
{
    // Entries with an empty first field are not in a category menu. The entries after the toolbar
    // note are button ids for fillToolBar, and bindCommands binds each one with the same handler
    // as its menu entry.
    static const QList<Command> t = {
        {"mKanal", "mKnew", "Přidat &nový...", QKeySequence(Qt::CTRL | Qt::Key_N), "list-add"},
        {"mKanal", "mKdel", "&Odstranit", QKeySequence(Qt::CTRL | Qt::Key_D), "list-remove"},
        {"mKanal", "mKedit", "&Upravit...", QKeySequence(Qt::CTRL | Qt::Key_E), "document-edit"},
        {"mKanal", "-"},
        {"mKanal", "mKgrid", "Zapnout mřížku", {}, {}, true},
        {"mKanal", "mKfullrow", "Výběr celého řádku", {}, {}, true},
        {"mKanal", "mKsorted", "Řazení řádků", {}, {}, true},
        {"mZpravy", "mZfavour", "Oblíbené zprávy", {}, "bookmarks", true},
        {"mZpravy", "mZfavouradd", "Přidat mezi oblíbené", {}, "bookmark-new"},
        {"mZpravy", "mZfavourdel", "Vymazat s oblíbených", {}, "edit-delete"},
        {"mZpravy", "-"},
        {"mZpravy", "mZgrid", "Zapnout mřížku", {}, {}, true},
        {"mZpravy", "mZfullrow", "Výběr celého řádku", {}, {}, true},
        {"mZpravy", "mZsorted", "Řazení řádků", {}, {}, true},
        {{}, "mCreator", "&Vytvořit RSS"},
        {{}, "mHelp", "Nápově&da", QKeySequence(Qt::Key_F1)},
        {{}, "mExit", "&Konec", QKeySequence(Qt::CTRL | Qt::Key_F4)},
        // toolbar buttons
        {{}, "add", "Přidat nový kanál", {}, "list-add", false, "mKnew"},
        {{}, "del", "Odstranit kanál", {}, "list-remove", false, "mKdel"},
        {{}, "edit", "Upravit kanál", {}, "document-edit", false, "mKedit"},
        {{}, "favour", "Oblíbené zprávy", {}, "bookmarks", true},
        {{}, "favouradd", "Přidat zprávu mezi oblíbené", {}, "bookmark-new"},
        {{}, "favourdel", "Odstranit zprávu z oblíbených", {}, "edit-delete"},
        {{}, "creator", "Vytvořit RSS", {}, "document-new"},
        {{}, "help", "Nápověda", {}, "help-contents", false, "mHelp"},
        {{}, "exit", "Konec", {}, "application-exit", false, "mExit"},
    };
    return t;
}

// The constructor only builds widgets. Data is loaded by Form_Load, which showReader calls once
// the window is visible.
frmRss::frmRss(Settings *settings, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("frmRss"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    setWindowIcon(QIcon::fromTheme(QStringLiteral("application-rss+xml")));
    buildUi();
}

frmRss::~frmRss() = default;

frmRss *frmRss::instance() { return s_instance.data(); }

frmRss *frmRss::showReader(Settings *settings, QWidget *parent)
{
    // An existing window is restored, raised and activated without reloading anything; the
    // settings and parent of this call are then not used.
    if (s_instance) {
        if (s_instance->isMinimized())
            s_instance->showNormal();
        s_instance->show();
        s_instance->raise();
        s_instance->activateWindow();
        return s_instance;
    }
    auto *w = new frmRss(settings, parent);
    s_instance = w;
    // The window is shown before fitToScreen and before Form_Load, so the modal update dialog
    // appears over a visible reader.
    w->resize(twipsToPx(12500), twipsToPx(8600));
    w->show();
    fitToScreen(w);
    w->Form_Load();
    return w;
}

void frmRss::buildUi()
{
    // Commands are declared and bound before the menus and toolbar are built from them.
    m_commands.declare(commandTable(), this);
    bindCommands();

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    m_mKanal = m_commands.buildMenu({QStringLiteral("mKanal"), QStringLiteral("&Kanál")}, this);
    m_mZpravy = m_commands.buildMenu({QStringLiteral("mZpravy"), QStringLiteral("&Zprávy")}, this);
    menuBar->addMenu(m_mKanal);
    menuBar->addMenu(m_mZpravy);
    for (const char *id : {"mCreator", "mHelp", "mExit"})
        menuBar->addAction(m_commands.action(QLatin1String(id)));
    // The keys work anywhere in the window.
    for (QAction *a : m_commands.actions())
        if (!a->shortcut().isEmpty())
            addAction(a);

    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setIconSize(QSize(22, 22));
    m_commands.fillToolBar(tbMain, {QStringLiteral("add"), QStringLiteral("del"), QStringLiteral("edit"),
                                    QStringLiteral("-"), QStringLiteral("favour"), QStringLiteral("favouradd"),
                                    QStringLiteral("favourdel"), QStringLiteral("-"), QStringLiteral("creator"),
                                    QStringLiteral("-"), QStringLiteral("help"), QStringLiteral("exit")});

    // ---- left panel ----
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("picLeft"));
    auto *lv = new QVBoxLayout(left);
    lv->setContentsMargins(3, 3, 3, 3);
    cboCategory = new QComboBox(left);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    cboCategory->setEditable(true);
    // Typed text never adds an item; the box's text filters the list directly.
    cboCategory->setInsertPolicy(QComboBox::NoInsert);
    cboCategory->setToolTip(QStringLiteral("Kategorie kanálů"));
    lv->addWidget(cboCategory);
    lvRssChanel = new ListView(left);
    lvRssChanel->setObjectName(QStringLiteral("lvRssChanel"));
    lvRssChanel->model()->setHeaders({QStringLiteral("Název kanálu"), QStringLiteral("URL adresa"),
                                      QStringLiteral("Kategorie"), QStringLiteral("ID")});
    const int chanWidths[4] = {3000, 3200, 2300, 360};
    for (int i = 0; i < 4; ++i)
        lvRssChanel->setColumnWidth(i, chanWidths[i]);
    lv->addWidget(lvRssChanel, 1);
    auto *urlRow = new QHBoxLayout;
    urlRow->addWidget(new QLabel(QStringLiteral("URL:"), left));
    txtURL = new QLineEdit(left);
    txtURL->setObjectName(QStringLiteral("txtURL"));
    txtURL->setReadOnly(true);
    txtURL->setFrame(false);
    urlRow->addWidget(txtURL, 1);
    lv->addLayout(urlRow);
    lblUpdate = new QLabel(QStringLiteral("Stáří: "), left);
    lblUpdate->setObjectName(QStringLiteral("lblUpdate"));
    lblUpdate->setToolTip(QStringLiteral("Naposledy aktualizováno dne"));
    lv->addWidget(lblUpdate);
    lblCategory = new QLabel(QStringLiteral("Kategorie:"), left);
    lblCategory->setObjectName(QStringLiteral("lblCategory"));
    lv->addWidget(lblCategory);

    // ---- right side: page over news ----
    wbRss = new BrowserView(this, BrowserView::Mode::Restricted);
    wbRss->setObjectName(QStringLiteral("wbRss"));
    wbRss->setMinimumHeight(60);

    auto *newsPanel = new QWidget(this);
    newsPanel->setObjectName(QStringLiteral("picNews"));
    auto *nv = new QVBoxLayout(newsPanel);
    nv->setContentsMargins(3, 3, 3, 3);
    nv->setSpacing(3);
    lvNews = new ListView(newsPanel);
    lvNews->setObjectName(QStringLiteral("lvNews"));
    lvNews->model()->setHeaders({QStringLiteral("Nadpis"), QStringLiteral("URL adresa"), QStringLiteral("Popis"),
                                 QStringLiteral("Datum zprávy"), QStringLiteral("Autor"), QStringLiteral("Zdroj"),
                                 QStringLiteral("Kategorie")});
    const int newsWidths[7] = {5000, 3200, 3000, 2000, 3000, 3000, 2000};
    for (int i = 0; i < 7; ++i)
        lvNews->setColumnWidth(i, newsWidths[i]);
    nv->addWidget(lvNews, 1);
    lblNews = new QLabel(newsPanel);
    lblNews->setObjectName(QStringLiteral("lblNews"));
    lblNews->setFrameShape(QFrame::Box);
    lblNews->setAutoFillBackground(true);
    QPalette pal = lblNews->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    lblNews->setPalette(pal);
    // The label is at least 255 twips high and at least one text line plus 4 pixels.
    lblNews->setFixedHeight(qMax(twipsToPx(255), lblNews->fontMetrics().height() + 4));
    // The Ignored horizontal policy keeps a long banner from widening the news panel.
    lblNews->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The filter pauses scrolling while the mouse button is held on the banner.
    lblNews->installEventFilter(this);
    nv->addWidget(lblNews);

    splitRight = new QSplitter(Qt::Vertical, this);
    splitRight->setObjectName(QStringLiteral("splitRight"));
    splitRight->addWidget(wbRss);
    splitRight->addWidget(newsPanel);
    splitRight->setStretchFactor(0, 3);
    splitRight->setStretchFactor(1, 2);
    splitRight->setSizes({600, 400});   // scaled to the window: the page gets the larger part
    splitRight->setHandleWidth(twipsToPx(135) / 2 + 3);

    splitMain = new QSplitter(Qt::Horizontal, this);
    splitMain->setObjectName(QStringLiteral("splitMain"));
    splitMain->addWidget(left);
    splitMain->addWidget(splitRight);
    splitMain->setStretchFactor(1, 1);
    splitMain->setHandleWidth(twipsToPx(120) / 2 + 3);
    splitMain->setSizes({twipsToPx(3015), twipsToPx(9000)});

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->setMenuBar(menuBar);
    v->addWidget(tbMain);
    v->addWidget(splitMain, 1);

    // Each 500 ms tick moves the banner text by one character; setBanner starts and stops the
    // timer.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frmRss::Timer1_Timer);

    // Any text change refilters the list, but applyCategoryFilter does nothing until m_loaded is
    // set.
    connect(cboCategory, &QComboBox::currentTextChanged, this, [this] { applyCategoryFilter(); });
    connect(lvRssChanel, &ListView::rowClicked, this, [this](int row) { chooseChannel(row); });
    // Releasing a key reloads the current row, so moving with the arrow keys shows the news of the
    // row reached.
    connect(lvRssChanel, &ListView::keyReleased, this, [this] { chooseChannel(lvRssChanel->currentRow()); });
    connect(lvNews, &ListView::rowClicked, this, [this](int row) { showNews(row); });
    connect(lvNews, &ListView::keyReleased, this, [this] { showNews(lvNews->currentRow()); });
    connect(lvRssChanel, &ListView::contextMenuRequested, this, [this](const QPoint &p) { m_mKanal->popup(p); });
    connect(lvNews, &ListView::contextMenuRequested, this, [this](const QPoint &p) { m_mZpravy->popup(p); });
    // Enabled states depend on the selected rows, so they are recomputed on every change of the
    // current row.
    for (ListView *l : {lvRssChanel, lvNews})
        connect(l, &ListView::currentRowChanged, this, [this] { m_commands.updateEnabled(); });
}

void frmRss::bindCommands()
{
    auto bind = [this](const char *id, std::function<void()> f, std::function<bool()> enabled = {}) {
        m_commands.bind(QLatin1String(id), std::move(f), std::move(enabled));
    };
    // Binding the menu and button ids with one handler and one predicate keeps the two in step.
    auto both = [&](const char *menuId, const char *buttonId, std::function<void()> f,
                    std::function<bool()> enabled = {}) {
        bind(menuId, f, enabled);
        bind(buttonId, f, enabled);
    };
    auto chanSelected = [this] { return lvRssChanel && lvRssChanel->currentRow() >= 0; };
    auto newsSelected = [this] { return lvNews && lvNews->currentRow() >= 0; };
    both("mKnew", "add", [this] { addChannel(); });
    both("mKdel", "del", [this] { deleteChannel(); }, chanSelected);
    both("mKedit", "edit", [this] { editChannels(); });
    both("mZfavour", "favour", [this] { toggleFavourites(); });
    // Adding a favourite needs a news row outside favourites editing; deleting one needs a row
    // inside it, so the two are never enabled together.
    both("mZfavouradd", "favouradd", [this] { addFavourite(); },
         [this, newsSelected] { return !m_favEdit && newsSelected(); });
    both("mZfavourdel", "favourdel", [this] { deleteFavourite(); },
         [this, newsSelected] { return m_favEdit && newsSelected(); });
    // The creator needs the settings object, so the command is disabled without one.
    both("mCreator", "creator", [this] {
        if (m_settings)
            frmRSSCreator::showCreator(*m_settings, this, true);
    }, [this] { return m_settings != nullptr; });
    both("mHelp", "help", [this] {
        ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("rss.htm"), this);
    });
    both("mExit", "exit", [this] { close(); });

    auto toggle = [this](const char *id, std::function<ListView *()> list, std::function<bool(ListView *)> get,
                         std::function<void(ListView *, bool)> set) {
        // After the flip, the check mark is set from the state read back from the list, so it
        // matches the list even when the setter did not change it.
        m_commands.bind(QLatin1String(id), [this, id, list, get, set] {
            ListView *l = list();
            set(l, !get(l));
            if (QAction *a = m_commands.action(QLatin1String(id)))
                a->setChecked(get(l));
        });
    };
    auto chan = [this] { return lvRssChanel; };
    auto news = [this] { return lvNews; };
    auto grid = [](ListView *l) { return l->gridLines(); };
    auto setGrid = [](ListView *l, bool on) { l->setGridLines(on); };
    auto full = [](ListView *l) { return l->fullRowSelect(); };
    auto setFull = [](ListView *l, bool on) { l->setFullRowSelect(on); };
    auto sorted = [](ListView *l) { return l->isSorted(); };
    auto setSorted = [](ListView *l, bool on) { l->setSorted(on); };
    toggle("mKgrid", chan, grid, setGrid);
    toggle("mKfullrow", chan, full, setFull);
    toggle("mKsorted", chan, sorted, setSorted);
    toggle("mZgrid", news, grid, setGrid);
    toggle("mZfullrow", news, full, setFull);
    toggle("mZsorted", news, sorted, setSorted);
}

void frmRss::applySettings()
{
    // Without settings the default RssReader values are used. WindowState 1 means minimised, 2
    // maximised and anything else normal, the same encoding that closeEvent writes.
    const Settings::RssReader s = m_settings ? m_settings->readRssReader() : Settings::RssReader();
    if (s.WindowState == 1)
        setWindowState(windowState() | Qt::WindowMinimized);
    else if (s.WindowState == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    lvRssChanel->setGridLines(s.chanGrid);
    lvRssChanel->setFullRowSelect(s.chanFullRow);
    lvRssChanel->setSorted(s.chanSorted);
    lvNews->setGridLines(s.newsGrid);
    lvNews->setFullRowSelect(s.newsFullRow);
    lvNews->setSorted(s.newsSorted);
    // The check marks are set to the restored states, so the first toggle flips from the right
    // value.
    auto tick = [this](const char *id, bool on) {
        if (QAction *a = m_commands.action(QLatin1String(id)))
            a->setChecked(on);
    };
    tick("mKgrid", s.chanGrid);
    tick("mKfullrow", s.chanFullRow);
    tick("mKsorted", s.chanSorted);
    tick("mZgrid", s.newsGrid);
    tick("mZfullrow", s.newsFullRow);
    tick("mZsorted", s.newsSorted);
}

void frmRss::Form_Load()
{
    applySettings();
    // An empty banner also stops the timer until a channel with news is chosen.
    setBanner(QString());
    // The news of every channel may be brought up to date first.
    {
        // The update dialog runs before the lists load, so the news files read afterwards are the
        // updated ones.
        frmRSSUpdate upd(this);
        Dialogs::exec(&upd);
        if (!upd.wasStarted())
            setWindowTitle(kCaption + QStringLiteral(" [Aktualizace RSS nebyla provedena]"));
    }
    LoadCategoryRss();
    LoadRecordRSS();
    // The flag is set before the category text changes, so the change signal already filters. The
    // explicit call covers the case where the text was already kAll and no signal fired.
    m_loaded = true;
    cboCategory->setCurrentText(kAll);
    applyCategoryFilter();
    // EnsureArticlePage writes a placeholder page when none exists yet.
    showPageFile(RssStore::EnsureArticlePage());
    m_favEdit = false;
    syncFavourButtons();
}

void frmRss::LoadCategoryRss()
{
    // Signals are blocked so rebuilding the items does not refilter the list. The typed text is
    // put back even when that category is no longer in the file.
    const QSignalBlocker block(cboCategory);
    const QString typed = cboCategory->currentText();
    cboCategory->clear();
    cboCategory->addItem(kAll);
    cboCategory->addItems(RssStore::ReadCategories());
    cboCategory->setCurrentText(typed);
}

void frmRss::LoadRecordRSS()
{
    // Every valid channel is listed whatever the category box shows.
    QList<ListRow> rows;
    int skipped = 0;
    const QList<RssStore::Channel> channels = RssStore::ReadRegister(nullptr, &skipped);
    // Said once for the window: the register is read again after every change.
    if (skipped > 0 && !m_toldSkippedLines) {
        m_toldSkippedLines = true;
        Dialogs::message(this, RssStore::SkippedRegisterLinesMessage(skipped), QMessageBox::Ok, QMessageBox::Warning);
    }
    for (const RssStore::Channel &c : channels) {
        // A hand-edited line whose ID is not a number names no news file: it is
        // left out and the lines after it are read on.
        if (!RssStore::IsValidId(c.id))
            continue;
        bool ok = false;
        const qulonglong id = c.id.toULongLong(&ok);
        // m_largestId only grows, so an ID freed by deleting a channel is not offered again while
        // the window lives. Digit strings too long for qulonglong fail ok and leave it unchanged.
        if (ok && id > m_largestId)
            m_largestId = id;
        rows.append(ListRow{c.fields()});
    }
    lvRssChanel->model()->setRows(rows);
    m_commands.updateEnabled();
}

void frmRss::applyCategoryFilter()
{
    if (!m_loaded)
        return;
    // An empty box leaves the current list as it is.
    const QString cat = cboCategory->currentText();
    if (cat.isEmpty())
        return;
    QList<ListRow> rows;
    for (const RssStore::Channel &c : RssStore::ReadRegister()) {
        if (!RssStore::IsValidId(c.id))
            continue;
        // Categories must match exactly, case included.
        if (cat == kAll || c.category == cat)
            rows.append(ListRow{c.fields()});
    }
    lvRssChanel->model()->setRows(rows);
    m_commands.updateEnabled();
}

void frmRss::chooseChannel(int row)
{
    const ListModel *m = lvRssChanel->model();
    // An out-of-range row, for example -1 after a key release with nothing selected, is ignored.
    if (row < 0 || row >= m->count())
        return;
    if (lvRssChanel->currentRow() != row)
        lvRssChanel->setCurrentRow(row);
    txtURL->setText(m->text(row, 1));
    txtURL->setCursorPosition(0);
    lblCategory->setText(QStringLiteral("Kategorie: ") + m->text(row, 2));
    // The news list is cleared first, so a channel without a news file shows an empty list.
    lvNews->model()->clear();
    // Column 3 holds the ID. An invalid ID gives an empty path and takes the red branch below.
    const QString path = RssStore::NewsFileReadPath(m->text(row, 3));
    QPalette pal = lblUpdate->palette();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        // The normal colour comes from the window palette, undoing the red set for an earlier
        // channel without news.
        pal.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        lblUpdate->setText(QStringLiteral("Stáří:  ")
                           + DateText::shortDateTime(QFileInfo(path).lastModified(), QLocale::system()));
        // The age shown is the modification time of the news file, so it changes with each
        // successful update.
        LoadZpravy(path);
    } else {
        pal.setColor(QPalette::WindowText, Qt::red);
        lblUpdate->setText(QStringLiteral("Proveďte aktualizaci!"));
    }
    lblUpdate->setPalette(pal);
    // Choosing a channel always leaves favourites mode.
    endFavourites();
}

void frmRss::endFavourites()
{
    m_favourites = false;
    m_favEdit = false;
    syncFavourButtons();
}

void frmRss::syncFavourButtons()
{
    // The menu action and the toolbar button are both checkable, so both are kept in step.
    for (const char *id : {"mZfavour", "favour"})
        if (QAction *a = m_commands.action(QLatin1String(id)))
            a->setChecked(m_favourites);
    m_commands.updateEnabled();
}

void frmRss::LoadZpravy(const QString &path)
{
    bool ok = false;
    const QList<QStringList> lines = RssStore::ReadNewsFile(path, &ok);
    // An unreadable file leaves the list and banner as they were.
    if (!ok)
        return;
    QList<ListRow> rows;
    QString banner;
    bool bannerSet = false;
    for (QStringList f : lines) {
        // Fields 1, 3 and 5 are repaired: title, description and author on an item line, and
        // title, description and managing editor on a channel line.
        for (int i : {1, 3, 5})
            f[i] = Feed::RepairFeedText(f.at(i));
        // On the channel line, fields 1-8 are title, link, description, publication date, managing
        // editor, webmaster, language and last build date.
        if (f.at(0) == QLatin1String("0")) {
            banner = QStringLiteral("   :ZDROJ: ") + f.at(1) + QStringLiteral("   :URL: ") + f.at(2)
                     + QStringLiteral("   :POPIS: ") + f.at(3) + QStringLiteral("   :DATUM VYDÁNÍ: ") + f.at(4)
                     + QStringLiteral("   :JAZYK: ") + f.at(7) + QStringLiteral("   :AUTOR OBSAHU: ") + f.at(5)
                     + QStringLiteral("   :WEBMASTER: ") + f.at(6) + QStringLiteral("   :ČAS POSLEDNÍ ZMĚNY: ")
                     + f.at(8);
            lblNews->setToolTip(f.at(4));
            bannerSet = true;
            continue;
        }
        // Any line after the channel line clears the banner, so it shows only when the channel
        // line is the file's last record. The favourites file has only item lines, so it shows no
        // banner.
        banner.clear();
        bannerSet = false;
        // Item lines with an empty title are not listed.
        if (f.at(0) == QLatin1String("1") && !f.at(1).isEmpty()) {
            // The list shows the description's text; the article page its HTML.
            ListRow row{f.mid(1, 7)};
            row.data = Feed::descriptionHtml(f.at(3));
            row.text[2] = Feed::descriptionText(f.at(3));
            rows.append(std::move(row));
        }
    }
    // The rows are added only after every line has been read, so a half-read file is never shown.
    for (ListRow &r : rows)
        lvNews->model()->addRow(std::move(r));
    setBanner(bannerSet ? banner : QString());
    m_commands.updateEnabled();
}

void frmRss::setBanner(const QString &text)
{
    m_banner = text;
    // The 40 leading spaces make the text enter from the right. Empty text leaves m_scroll empty,
    // so the timer tick does nothing.
    m_scroll = text.isEmpty() ? QString() : QString(40, QLatin1Char(' ')) + text;
    lblNews->setText(m_scroll);
    if (text.isEmpty())
        Timer1->stop();
    else
        Timer1->start();
}

void frmRss::Timer1_Timer()
{
    if (m_scroll.isEmpty())
        return;
    // A rotation: "abc" becomes "bca". The text loops forever, with the 40 spaces as a gap between
    // runs.
    m_scroll = m_scroll.mid(1) + m_scroll.at(0);
    lblNews->setText(m_scroll);
}

bool frmRss::eventFilter(QObject *o, QEvent *e)
{
    if (o == lblNews) {
        // Pressing stops the scroll, and releasing restarts it only while there is text. The event
        // is always passed on.
        if (e->type() == QEvent::MouseButtonPress)
            Timer1->stop();
        else if (e->type() == QEvent::MouseButtonRelease && !m_scroll.isEmpty())
            Timer1->start();
    }
    return QWidget::eventFilter(o, e);
}

QStringList frmRss::newsRowFields(int row) const
{
    QStringList f;
    // Column 2 holds the plain description text, not the HTML kept in the row's data.
    for (int c = 0; c < 7; ++c)
        f << lvNews->model()->text(row, c);
    return f;
}

void frmRss::showNews(int row)
{
    if (row < 0 || row >= lvNews->model()->count())
        return;
    const QStringList f = newsRowFields(row);
    const QVariant html = lvNews->model()->row(row).data;   // the description's HTML
    // The stored HTML is preferred. The list text is the fallback for rows added without data.
    RssStore::WriteArticlePage(f.at(0), f.at(1), html.isValid() ? html.toString() : f.at(2), f.at(3), f.at(4), f.at(5));
    // The page is written to disk and then read back, so what is shown is exactly the saved file.
    showPageFile(RssStore::ArticlePagePath());
}

void frmRss::showPageFile(const QString &path)
{
    QFile file(path);
    // When the page cannot be opened, the view keeps what it showed before.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString page = Cp1250::decode(file.readAll());
    // The restricted view reads no local file: the style sheet beside the page
    // goes into the page itself.
    QFile css(Paths::readPath(RssStore::kNewsCss));
    if (css.open(QIODevice::ReadOnly)) {
        QString sheet = Cp1250::decode(css.readAll());
        // Escaping "</" keeps the sheet's text from closing the style element early.
        sheet.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
        static const QRegularExpression link(
            QStringLiteral("<link\\s[^>]*href=\"news\\.css\"[^>]*>"), QRegularExpression::CaseInsensitiveOption);
        const QString style = QStringLiteral("<style type=\"text/css\">\n") + sheet + QStringLiteral("\n</style>");
        QRegularExpressionMatch m = link.match(page);
        // Only the first link to news.css is replaced. Without a readable sheet the link is left
        // as it is.
        if (m.hasMatch())
            page.replace(m.capturedStart(), m.capturedLength(), style);
    }
    m_shownPage = page;
    // The page file's own URL is the base, so relative links resolve against its folder.
    wbRss->setHtml(page, QUrl::fromLocalFile(path));
}

void frmRss::toggleFavourites()
{
    m_favourites = !m_favourites;
    // Turning on replaces the list with the favourites only when that file exists. Turning off
    // does not reload the channel's news; choosing a channel does that through endFavourites.
    if (m_favourites) {
        const QString path = Paths::readPath(RssStore::kFavourFile);
        if (QFileInfo::exists(path)) {
            lvNews->model()->clear();
            LoadZpravy(path);
        }
    }
    m_favEdit = true;
    syncFavourButtons();
}

void frmRss::addFavourite()
{
    const int row = lvNews->currentRow();
    if (row < 0)
        return;
    QString error;
    // The seven visible columns are saved, so the description stored is the plain text of column
    // 2, not its HTML.
    if (!RssStore::AppendFavourite(newsRowFields(row), &error))
        Dialogs::message(this, QStringLiteral("Zprávu se nepodařilo uložit mezi oblíbené.\n") + error);
}

void frmRss::deleteFavourite()
{
    const int row = lvNews->currentRow();
    if (row < 0)
        return;
    // The row is removed first, and then the whole favourites file is rewritten from the remaining
    // rows. This relies on the list holding only favourites, which is the only time this command
    // is enabled.
    lvNews->model()->removeRow(row);
    QList<QStringList> items;
    for (int r = 0; r < lvNews->model()->count(); ++r)
        items << newsRowFields(r);
    QString error;
    if (!RssStore::RewriteFavourites(items, &error))
        Dialogs::message(this, QStringLiteral("Oblíbené zprávy se nepodařilo uložit.\n") + error);
    m_commands.updateEnabled();
}

void frmRss::addChannel()
{
    {
        // The proposed ID is one more than the largest seen: with 12 the dialog gets "13".
        frmRssAdd dlg(QString::number(m_largestId + 1), this);
        const bool added = Dialogs::exec(&dlg) == QDialog::Accepted;
        if (added) {
            // Categories are reloaded, since the dialog may have added one, and the box is reset
            // to all so the new channel is visible.
            LoadCategoryRss();
            cboCategory->setCurrentText(kAll);
            LoadRecordRSS();
        }
    }
    // The reader, not the main window behind it, takes the focus back.
    raise();
    activateWindow();
    lvRssChanel->setFocus();
}

void frmRss::editChannels()
{
    frmRSSUpd dlg(this);
    Dialogs::exec(&dlg);
    reloadAfterDialog();
}

void frmRss::deleteChannel()
{
    const int row = lvRssChanel->currentRow();
    if (row < 0)
        return;
    const ListModel *m = lvRssChanel->model();
    // The record line is rebuilt from the four list columns in the same RecordLine format used
    // when the register is written.
    const RssStore::Channel c{m->text(row, 0), m->text(row, 1), m->text(row, 2), m->text(row, 3)};
    const QString msg = QStringLiteral("Opravdu si přejete odstranit RSS kanál \r\n\r\nNázev: ") + c.name
                        + QStringLiteral("\r\nURL: ") + c.url + QStringLiteral("\r\nID: ") + c.id;
    frmRSSDel dlg(msg, c.recordLine(), c.id, this);
    Dialogs::exec(&dlg);
    reloadAfterDialog();
}

void frmRss::reloadAfterDialog()
{
    // All channels are reloaded whatever text the category box shows.
    lvRssChanel->model()->clear();
    LoadRecordRSS();
}

void frmRss::closeEvent(QCloseEvent *e)
{
    // Settings are saved only when a settings object exists. WindowState uses the same 0/1/2
    // encoding that applySettings reads.
    if (m_settings) {
        Settings::RssReader s;
        s.WindowState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
        s.chanGrid = lvRssChanel->gridLines();
        s.chanFullRow = lvRssChanel->fullRowSelect();
        s.chanSorted = lvRssChanel->isSorted();
        s.newsGrid = lvNews->gridLines();
        s.newsFullRow = lvNews->fullRowSelect();
        s.newsSorted = lvNews->isSorted();
        m_settings->writeRssReader(s);
    }
    // The timer is stopped so no tick reaches the banner while the window closes.
    Timer1->stop();
    QWidget::closeEvent(e);
}
