#include "frmweb.h"

#include "coloring.h"
#include "tagcatalogue.h"
#include "webcommands.h"
#include "webtext.h"
#include "app/globals.h"
#include "app/helplauncher.h"
#include "app/mdimain.h"
#include "documents/filecommands.h"
#include "documents/registry.h"
#include "platform/browserview.h"
#include "platform/paths.h"
#include "platform/shellopener.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const char *const kBrowserMenuItems[] = {"mEDrefresh", "mEDback", "mEDprevious", "mEDstop", "mEDhome", "mEDgo"};
const char *const kBrowserButtons[] = {"back", "previous", "refresh", "stop", "home", "go"};

// The group of a catalogue item inside its submenu: the id up to its last
// capital letter ("mHLDdl" -> "mHLD", "mHFItext" -> "mHFI", "mHFform" -> "mHF").
QString groupOf(const QString &id)
{
    int last = 0;
    for (int i = 0; i < id.size(); ++i)
        if (id.at(i).isUpper())
            last = i;
    return id.left(last + 1);
}

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
} // namespace

frmWeb::frmWeb(QWidget *parent)
    : DocWindow(RichTextBox::Kind::Plain, parent)
{
    setObjectName(QStringLiteral("frmWeb"));
    setWindowIcon(themeIcon(QStringLiteral("text-html")));
    buildToolbar();

    m_view = new QWidget(this);
    m_view->setObjectName(QStringLiteral("picView"));
    m_view->installEventFilter(this);
    wbBrowser = new BrowserView(m_view);
    wbBrowser->setObjectName(QStringLiteral("wbBrowser"));
    wbBrowser->hide();
    rtbText->setParent(m_view);
    rtbText->setVisible(true);

    layout()->addWidget(tobMain);
    layout()->addWidget(m_view);
    static_cast<QVBoxLayout *>(layout())->setStretchFactor(m_view, 1);

    connect(wbBrowser, &BrowserView::ProgressChange, this, &frmWeb::onProgress);
    connect(wbBrowser, &BrowserView::NavigateComplete, this, [this](const QString &url) { cboURL->setEditText(url); });
}

void frmWeb::buildToolbar()
{
    tobMain = new QToolBar(this);
    tobMain->setObjectName(QStringLiteral("tobMain"));
    tobMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tobMain->setIconSize(QSize(18, 18));
    tobMain->setFixedHeight(std::max(twipsToPx(360), 24) + 4);
    auto cmd = [this](const char *key, const char *tip, const char *icon, bool checkable = false) {
        const QString k = QString::fromLatin1(key);
        Command c{k, QString::fromUtf8(tip), {}, QString::fromUtf8(tip), [this, k] { runToolbarButton(k); }, QString::fromLatin1(icon)};
        c.checkable = checkable;
        return c;
    };
    const Command sep{QString(), QStringLiteral("-")};
    const QList<Command> buttons = {
        cmd("browser", "Systémový prohlížeč (F12)", "internet-web-browser"),
        cmd("coloring", "Přebarvení kódu (Ctrl+F7)", "format-fill-color"),
        sep,
        cmd("editview", "Úprava/Náhled (Ctrl+F8)", "view-split-top-bottom", true),
        cmd("edit", "Úprava souboru (Ctrl+F9)", "document-edit", true),
        cmd("view", "Web náhled (Ctrl+F12)", "view-preview", true),
        sep,
        cmd("back", "Předchozí stránka", "go-previous"),
        cmd("previous", "Následující stránka", "go-next"),
        cmd("stop", "Zastavit", "process-stop"),
        cmd("refresh", "Obnovení stránky", "view-refresh"),
        cmd("home", "Domovská stránka", "go-home"),
        cmd("go", "Přejít", "go-jump-locationbar"),
    };
    m_toolbar.fillToolBar(tobMain, buttons, this);

    cboURL = new QComboBox(tobMain);
    cboURL->setObjectName(QStringLiteral("cboURL"));
    cboURL->setEditable(true);
    cboURL->setInsertPolicy(QComboBox::NoInsert);
    cboURL->setCompleter(nullptr);   // completion is the window's own (below)
    cboURL->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cboURL->setMinimumWidth(120);
    // The box passes its keys on to its line edit directly: both are watched.
    cboURL->installEventFilter(this);
    cboURL->lineEdit()->installEventFilter(this);
    connect(cboURL->lineEdit(), &QLineEdit::textEdited, this, &frmWeb::onAddressEdited);
    connect(cboURL, &QComboBox::activated, this, [this](int) { GoToAddress(); });
    tobMain->addWidget(cboURL);

    pbLoad = new QProgressBar(tobMain);
    pbLoad->setObjectName(QStringLiteral("pbLoad"));
    pbLoad->setRange(0, 100);
    pbLoad->setValue(0);
    pbLoad->setTextVisible(false);
    pbLoad->setFixedWidth(std::max(twipsToPx(900), 50));
    pbLoad->setFixedHeight(12);
    tobMain->addWidget(pbLoad);
}

QList<MenuSpec> frmWeb::menuTables()
{
    QList<MenuSpec> t = DocWindow::menuTables();
    auto self = this;
    const Command sep{QString(), QStringLiteral("-")};
    auto item = [](const char *key, const char *caption, QKeySequence keys, std::function<void()> h, const char *icon = "") {
        return Command{QString::fromLatin1(key), QString::fromUtf8(caption), keys, {}, std::move(h), QString::fromLatin1(icon)};
    };

    // "&Editor"
    Command split = item("mEDeditview", "Úprava/Náhled", QKeySequence(Qt::CTRL | Qt::Key_F8),
                         [self] {
                             // The menu already inverted its check mark; the command inverts it itself.
                             if (QAction *a = self->m_commands.action(QStringLiteral("mEDeditview")))
                                 a->setChecked(!a->isChecked());
                             self->mEDeditview();
                         },
                         "view-split-top-bottom");
    split.checkable = true;
    MenuSpec editor{QStringLiteral("mEditor"), QStringLiteral("&Editor"),
                    {item("mEDbrowser", "Systémový prohlížeč", QKeySequence(Qt::Key_F12), [self] { self->SystemBrowser(); }, "internet-web-browser"),
                     item("mEDnonecolor", "Bezbarvý kód", {}, [self] { self->RemoveColoring(); }),
                     item("mEDcoloringcode", "Přebarvení kódu", QKeySequence(Qt::CTRL | Qt::Key_F7), [self] { self->recolourAll(); }, "format-fill-color"),
                     sep,
                     split,
                     item("mEDedit", "Úprava souboru", QKeySequence(Qt::CTRL | Qt::Key_F9), [self] { self->mEDedit(); }, "document-edit"),
                     item("mEDview", "Web náhled", QKeySequence(Qt::CTRL | Qt::Key_F12), [self] { self->mEDview(); }, "view-preview"),
                     sep,
                     item("mEDback", "Zpět", {}, [self] { self->wbBrowser->GoBack(); }, "go-previous"),
                     item("mEDprevious", "Další", {}, [self] { self->wbBrowser->GoForward(); }, "go-next"),
                     item("mEDstop", "Zastavit", {}, [self] { self->wbBrowser->Stop(); }, "process-stop"),
                     item("mEDrefresh", "Obnovit", {}, [self] { self->Refresh(); }, "view-refresh"),
                     item("mEDhome", "Domovská stránka", {}, [self] { self->wbBrowser->GoHome(); }, "go-home"),
                     item("mEDgo", "Přejít", {}, [self] { self->GoToAddress(); }, "go-jump-locationbar"),
                     sep,
                     item("mEDcompress", "Zhustit kód", {}, [self] { self->PackCode(); }),
                     item("mEDdecompress", "Rozhustit kód", {}, [self] { self->UnpackCode(); }),
                     sep,
                     item("mCssEditor", "&CSS editor", {},
                          [] {
                              if (const Tags::TagCommand *c = Tags::find(QStringLiteral("mHOstyle")))
                                  Tags::openRegisteredDialog(QStringLiteral("cssEditor"), *c);
                          })}};

    // "&HTML": the catalogue's items, its top first, then its submenus.
    QList<Command> top;
    QMap<QString, QList<Command>> subs;
    QMap<QString, QString> lastGroup;
    for (const Tags::TagCommand &c : Tags::catalogue()) {
        if (c.caption.isEmpty())
            continue;
        const QString id = c.id;
        Command m{id, Tags::menuText(c), {}, {}, [self, id] { self->runTag(id); }};
        if (c.menu.isEmpty()) {
            top << m;
            continue;
        }
        QList<Command> &list = subs[c.menu];
        const QString g = groupOf(id);
        if (!list.isEmpty() && lastGroup.value(c.menu) != g)
            list << sep;
        lastGroup[c.menu] = g;
        list << m;
    }
    QList<Command> html = top;
    html << sep;
    for (const Tags::Submenu &s : Tags::submenus())
        html << Command{s.id, s.caption, {}, {}, {}, {}, false, subs.value(s.id)};
    MenuSpec htmlMenu{QStringLiteral("mHTML"), QStringLiteral("&HTML"), html};

    // "&Zobrazení": the panels above the documents.
    auto panel = [self](const char *key, const char *caption) {
        const QString k = QString::fromLatin1(key);
        Command c{k, QString::fromUtf8(caption), {}, {}, [self, k] { self->togglePanel(k); }};
        c.checkable = true;
        return c;
    };
    MenuSpec view{QStringLiteral("mZobrazeni"), QStringLiteral("&Zobrazení"),
                  {panel("mVwysiwyg", "Wysiwyg panel"), panel("mVhtml", "HTML panel"), panel("mVatribut", "Panel s atributy")}};

    int at = 0;
    for (int i = 0; i < t.size(); ++i)
        if (t.at(i).key == QLatin1String("mUprava"))
            at = i + 1;
    t.insert(at, editor);
    t.insert(at + 1, htmlMenu);
    t.insert(at + 2, view);

    // "Nápo&věda": the web manuals.
    for (MenuSpec &m : t) {
        if (m.key != QLatin1String("mNapoveda"))
            continue;
        auto manual = [self](const char *key, const char *caption, const char *folder, const char *base) {
            const QString f = QString::fromLatin1(folder), b = QString::fromLatin1(base);
            return Command{QString::fromLatin1(key), QString::fromUtf8(caption), {}, {},
                           [self, f, b] { ShowHelp(f, b, QStringLiteral("index.htm"), self); }};
        };
        const QList<Command> manuals = {manual("mPasp", "ASP manuál", "asp", "ASP"),
                                        manual("mPcss", "CSS manuál", "css", "CSS"),
                                        manual("mPhtml", "HTML manuál", "html", "HTML"),
                                        manual("mPjavascript", "JavaScript manuál", "javascript", "JavaScript"),
                                        manual("mPmysql", "MySQL manuál", "mysql", "MySQL"),
                                        manual("mPphp", "PHP manuál", "php", "PHP"),
                                        manual("mPvbscript", "VB Script manuál", "vbscript", "VBScript"),
                                        manual("mPxml", "XML manuál", "xml", "XML")};
        int pos = m.items.size();
        for (int i = 0; i < m.items.size(); ++i)
            if (m.items.at(i).key == QLatin1String("mPrss"))
                pos = i + 1;
        m.items.insert(pos, Command{QStringLiteral("mPweb"), QStringLiteral("Web manuály"), {}, {}, {}, {}, false, manuals});
    }
    return t;
}

void frmWeb::onLoad()
{
    rtbText->setBaseFont(G.EditorWebFontName, G.EditorWebFontSize);
    rtbText->setSelColor(0);
    DocWindow::onLoad();

    for (const char *k : {"mVwysiwyg", "mVhtml", "mVatribut"})
        if (QAction *a = m_commands.action(QString::fromLatin1(k)))
            a->setChecked(k[2] == 'w' ? G.PanelHTMLWysiwyg : k[2] == 'h' ? G.PanelHTML : G.PanelHTMLAtributte);
    for (QMenu *m : std::as_const(m_menus))
        if (m->objectName() == QLatin1String("mEditor") || m->objectName() == QLatin1String("mHTML"))
            connect(m, &QMenu::aboutToShow, this, &frmWeb::refreshPluggedEntries);
    refreshPluggedEntries();

    const QString start = Paths::readPath(QStringLiteral("\\start.htm"));
    wbBrowser->setHomePage(start);
    wbBrowser->Navigate(start);
    mEDedit();
}

void frmWeb::onActivate()
{
    // (The Enter counter and the caret status follow in the shared steps.)
    DocWindow::onActivate();
    LoadLocation();
}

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
        if (QAction *a = m_toolbar.action(QString::fromLatin1(k)))
            a->setEnabled(on);
    cboURL->setEnabled(on);
}

void frmWeb::mEDedit()
{
    setBrowserCommandsEnabled(false);
    if (QAction *a = m_commands.action(QStringLiteral("mEDeditview")))
        a->setChecked(false);
    wbBrowser->hide();
    rtbText->show();
    m_toolbar.action(QStringLiteral("edit"))->setChecked(true);
    m_toolbar.action(QStringLiteral("view"))->setChecked(false);
    m_toolbar.action(QStringLiteral("editview"))->setChecked(false);
    layoutWindow();
    rtbText->SetFocus();
}

void frmWeb::mEDview()
{
    const QString target = previewTarget();
    if (!target.isEmpty())
        wbBrowser->Navigate(target);
    setBrowserCommandsEnabled(true);
    if (QAction *a = m_commands.action(QStringLiteral("mEDeditview")))
        a->setChecked(false);
    wbBrowser->show();
    rtbText->hide();
    m_toolbar.action(QStringLiteral("edit"))->setChecked(false);
    m_toolbar.action(QStringLiteral("view"))->setChecked(true);
    m_toolbar.action(QStringLiteral("editview"))->setChecked(false);
    layoutWindow();
}

void frmWeb::mEDeditview()
{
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
    m_toolbar.action(QStringLiteral("edit"))->setChecked(false);
    m_toolbar.action(QStringLiteral("view"))->setChecked(false);
    m_toolbar.action(QStringLiteral("editview"))->setChecked(true);
    layoutWindow();
    rtbText->SetFocus();
}

frmWeb::ViewMode frmWeb::viewMode() const
{
    if (m_toolbar.action(QStringLiteral("editview"))->isChecked())
        return ViewMode::Split;
    if (m_toolbar.action(QStringLiteral("view"))->isChecked())
        return ViewMode::Preview;
    return ViewMode::Edit;
}

void frmWeb::layoutWindow()
{
    if (!m_view)
        return;
    const QRect r = m_view->rect();
    if (viewMode() == ViewMode::Split) {
        // The preview on top, the source below, each half of the window.
        const int h = r.height() / 2;
        wbBrowser->setGeometry(0, 0, r.width(), h);
        rtbText->setGeometry(0, h, r.width(), r.height() - h);
    } else {
        wbBrowser->setGeometry(r);
        rtbText->setGeometry(r);
    }
}

bool frmWeb::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_view && e->type() == QEvent::Resize) {
        layoutWindow();
        return false;
    }
    if (cboURL && (o == cboURL || o == cboURL->lineEdit())) {
        // Enter in the address box goes to the address when the key is released;
        // the box itself does nothing with it.
        if (e->type() == QEvent::KeyPress && isEnterKey(static_cast<QKeyEvent *>(e)->key()))
            return true;
        if (e->type() == QEvent::KeyRelease && isEnterKey(static_cast<QKeyEvent *>(e)->key())) {
            if (!static_cast<QKeyEvent *>(e)->isAutoRepeat())
                GoToAddress();
            return true;
        }
    }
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
    Documents::SaveDocumentOf(this);
    return caption();
}

void frmWeb::Refresh()
{
    previewTarget();
    wbBrowser->Refresh();
}

void frmWeb::SystemBrowser()
{
    const QString target = previewTarget();
    if (target.isEmpty())
        return;
    // Only what a browser shows is handed over: a file that could run is not.
    if (!ShellOpener::openFile(target))
        if (mdiMain *m = MainWindow())
            m->showStatusNote(QStringLiteral("Soubor „%1“ se systémovému prohlížeči nepředává.").arg(QFileInfo(target).fileName()));
}

void frmWeb::GoToAddress()
{
    const QString text = cboURL->currentText();
    if (text.isEmpty()) {
        if (m_toolbar.action(QStringLiteral("edit"))->isChecked())
            mEDview();
        else
            Refresh();
        return;
    }
    wbBrowser->Navigate(text);
    QStringList list = locations();
    if (!WebText::addLocation(list, text))
        return;
    {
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
    if (progress == -1)
        pbLoad->setValue(100);
    if (progress > 0 && maximum > 0 && !wbBrowser->isHidden()) {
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
    QSignalBlocker block(cboURL);
    cboURL->clear();
    cboURL->addItems(WebText::LoadLocation(WebText::locationFile()));
    cboURL->setCurrentIndex(-1);
    cboURL->setEditText(shown);
}

void frmWeb::SaveLocation() { WebText::SaveLocation(WebText::locationFileForWriting(), locations()); }

void frmWeb::onAddressEdited()
{
    // Runs for what the user types only; addresses the program writes into the
    // box are not completed.
    QLineEdit *le = cboURL->lineEdit();
    int p = le->cursorPosition();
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
        le->setText(i >= 0 ? list.at(i) : head);
    }
    le->setCursorPosition(p);
    m_completionGuard = 0;
}

// ---- source ----------------------------------------------------------------------

void frmWeb::PackCode()
{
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
    Coloring::ColorColoringCode(rtbText);
    rtbText->SetFocus();
}

void frmWeb::RemoveColoring()
{
    Coloring::RemoveColoring(rtbText);
    rtbText->SetFocus();
}

// ---- commands -------------------------------------------------------------------

void frmWeb::runToolbarButton(const QString &key)
{
    if (key == QLatin1String("browser"))
        SystemBrowser();
    else if (key == QLatin1String("coloring"))
        recolourAll();
    else if (key == QLatin1String("editview"))
        mEDeditview();
    else if (key == QLatin1String("edit"))
        mEDedit();
    else if (key == QLatin1String("view"))
        mEDview();
    else if (key == QLatin1String("back"))
        wbBrowser->GoBack();
    else if (key == QLatin1String("previous"))
        wbBrowser->GoForward();
    else if (key == QLatin1String("stop"))
        wbBrowser->Stop();
    else if (key == QLatin1String("refresh"))
        Refresh();
    else if (key == QLatin1String("home"))
        wbBrowser->GoHome();
    else if (key == QLatin1String("go"))
        GoToAddress();
}

void frmWeb::runTag(const QString &id)
{
    const Tags::TagCommand *c = Tags::find(id);
    if (!c)
        return;
    RichTextBox *box = rtbText;
    if (!c->ownEditor)
        if (DocWindow *active = Documents::ActiveForm())
            box = active->rtbText;
    WebCommands::runTag(*c, box);
}

void frmWeb::togglePanel(const QString &key)
{
    mdiMain *m = MainWindow();
    if (!m)
        return;
    QWidget *panel = nullptr;
    bool *flag = nullptr;
    if (key == QLatin1String("mVwysiwyg"))
        panel = m->tobFormat, flag = &G.PanelHTMLWysiwyg;
    else if (key == QLatin1String("mVhtml"))
        panel = m->picWeb, flag = &G.PanelHTML;
    else if (key == QLatin1String("mVatribut"))
        panel = m->tobAtribut, flag = &G.PanelHTMLAtributte;
    if (!panel)
        return;
    const bool show = panel->isHidden();
    panel->setVisible(show);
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
    if (e->modifiers() & Qt::ControlModifier) {
        if (const Tags::TagCommand *c = Tags::forKey(e->keyCombination())) {
            runTag(c->id);
            *handled = true;
            return;
        }
        if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && e->key() == Qt::Key_Q) {
            Documents::ToggleWebMode();
            *handled = true;
        }
    }
}
