#include "docwindow.h"

#include "filecommands.h"
#include "registry.h"
#include "app/globals.h"
#include "app/helplauncher.h"
#include "app/mdimain.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

DocWindow::DocWindow(RichTextBox::Kind kind, QWidget *parent)
    : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    rtbText = new RichTextBox(kind, this);
    rtbText->setObjectName(QStringLiteral("rtbText"));
    lblType = new QLabel(this);
    lblType->setObjectName(QStringLiteral("lblType"));
    lblType->hide();
    lblTag = new QLabel(this);
    lblTag->setObjectName(QStringLiteral("lblTag"));
    lblTag->hide();
    connect(rtbText, &RichTextBox::Change, this, &DocWindow::onTextChange);
    connect(rtbText, &RichTextBox::SelChange, this, &DocWindow::onSelChange);
    connect(rtbText, &RichTextBox::MouseDown, this, &DocWindow::onMouseDown);
    connect(rtbText, &RichTextBox::KeyDown, this, [this](QKeyEvent *e, bool *handled) { onKeyDown(e, handled); });
}

DocWindow::~DocWindow() = default;

void DocWindow::setCaption(const QString &c)
{
    setWindowTitle(c);
    if (QMdiSubWindow *sw = subWindow())
        sw->setWindowTitle(c);
}

bool DocWindow::hasNoFile() const
{
    const QString c = caption();
    return isWeb() ? c.left(12) == QLatin1String("Web Document") : c.left(13) == QLatin1String("Text Document");
}

QMdiSubWindow *DocWindow::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void DocWindow::onLoad()
{
    buildMenus();
    onSelChange();
}

QList<MenuSpec> DocWindow::menuTables()
{
    auto self = this;
    auto mainClose = [] {
        if (mdiMain *m = MainWindow())
            m->close();
    };
    const QString sep = QStringLiteral("-");
    const bool dots = !isWeb();
    QList<MenuSpec> t;
    t << MenuSpec{QStringLiteral("mSoubor"), QStringLiteral("&Soubor"),
                  {{QStringLiteral("mFnew"), QStringLiteral("&Nový"), QKeySequence(Qt::CTRL | Qt::Key_N), {}, [] { Documents::NewDocument(); }, QStringLiteral("document-new")},
                   {QStringLiteral("mFopen"), QStringLiteral("&Otevřít..."), QKeySequence(Qt::CTRL | Qt::Key_O), {}, [] { Documents::OpenDocument(); }, QStringLiteral("document-open")},
                   {QStringLiteral("mFsave"), QStringLiteral("&Uložit"), QKeySequence(Qt::CTRL | Qt::Key_S), {}, [] { Documents::SaveDocument(); }, QStringLiteral("document-save")},
                   {QStringLiteral("mFsaveas"), QStringLiteral("Uložit &jako..."), QKeySequence(Qt::CTRL | Qt::Key_J), {}, [] { Documents::SaveDocumentAs(); }, QStringLiteral("document-save-as")},
                   {QStringLiteral("mFsaveall"), QStringLiteral("Uložit &vše"), {}, {}, [] { Documents::SaveAllDocuments(); }, QStringLiteral("document-save-all")},
                   {QString(), sep},
                   {QStringLiteral("mFclose"), QStringLiteral("&Zavřít"), QKeySequence(Qt::CTRL | Qt::Key_W), {}, [self] { if (self->subWindow()) self->subWindow()->close(); }, QStringLiteral("document-close")},
                   {QStringLiteral("mFcloseall"), QStringLiteral("Z&avřít vše"), {}, {}, [] { Documents::CloseAllDocuments(); }},
                   {QString(), sep},
                   {QStringLiteral("mFmail"), QStringLiteral("Poslat &E-mailem..."), {}, {}, {}, QStringLiteral("mail-send")},
                   {QString(), sep},
                   {QStringLiteral("mFprintsetup"), QStringLiteral("Nastavení tisku..."), {}, {}, {}, QStringLiteral("document-properties")},
                   {QStringLiteral("mFprintpreview"), QStringLiteral("Náhled tisku..."), {}, {}, {}, QStringLiteral("document-print-preview")},
                   {QStringLiteral("mFprint"), QStringLiteral("&Tisk..."), QKeySequence(Qt::CTRL | Qt::Key_P), {}, {}, QStringLiteral("document-print")},
                   {QString(), sep},
                   {QStringLiteral("mFmode"), QStringLiteral("&Webový režim"), QKeySequence(Qt::CTRL | Qt::Key_Q), {}, [] { Documents::ToggleWebMode(); }, {}, true},
                   {QString(), sep},
                   {QStringLiteral("mFexit"), QStringLiteral("&Konec"), QKeySequence(Qt::CTRL | Qt::Key_F4), {},
                    [self, mainClose] {
                        QMdiSubWindow *sw = self->subWindow();
                        if (sw && !sw->close())
                            return;
                        mainClose();
                    },
                    QStringLiteral("application-exit")}}};
    t << MenuSpec{QStringLiteral("mUprava"), QStringLiteral("Úpr&ava"),
                  {{QStringLiteral("mEundo"), QStringLiteral("&Zpět"), QKeySequence(Qt::CTRL | Qt::Key_Z), {}, [self] { self->Undo(); }, QStringLiteral("edit-undo")},
                   {QStringLiteral("mEredo"), QStringLiteral("&Nazpět"), QKeySequence(Qt::CTRL | Qt::Key_Y), {}, [self] { self->Redo(); }, QStringLiteral("edit-redo")},
                   {QString(), sep},
                   {QStringLiteral("mEcut"), QStringLiteral("Vyjmou&t"), QKeySequence(Qt::CTRL | Qt::Key_X), {}, [self] { self->rtbText->Cut(); }, QStringLiteral("edit-cut")},
                   {QStringLiteral("mEcopy"), QStringLiteral("&Kopírovat"), QKeySequence(Qt::CTRL | Qt::Key_C), {}, [self] { self->rtbText->Copy(); }, QStringLiteral("edit-copy")},
                   {QStringLiteral("mEpaste"), QStringLiteral("&Vložit"), QKeySequence(Qt::CTRL | Qt::Key_V), {}, [self] { self->rtbText->Paste(); }, QStringLiteral("edit-paste")},
                   {QString(), sep},
                   {QStringLiteral("mEinfo"), QStringLiteral("Vložit informace"), {}, {}, {}, {}, false,
                    {{QStringLiteral("mEinfoName"), QStringLiteral("Jméno a příjmení")}}},
                   {QStringLiteral("mEselectall"), QStringLiteral("Vybr&at vše"), QKeySequence(Qt::CTRL | Qt::Key_A), {},
                    [self] { self->rtbText->select(0, self->rtbText->TextLen()); }, QStringLiteral("edit-select-all")},
                   {QStringLiteral("mEdatetime"), QStringLiteral("Vložit &datum a čas"), QKeySequence(Qt::Key_F5), {}, {}},
                   {QString(), sep},
                   {QStringLiteral("mEtop"), QStringLiteral("Přejít na začátek"), {}, {}, {}, QStringLiteral("go-top")},
                   {QStringLiteral("mEbottom"), QStringLiteral("Přejít na konec"), {}, {}, {}, QStringLiteral("go-bottom")},
                   {QStringLiteral("mEgoto"), QStringLiteral("Přejít na řádek"), QKeySequence(Qt::Key_F6), {}, {}, QStringLiteral("go-jump")},
                   {QString(), sep},
                   {QStringLiteral("mEfind"), QStringLiteral("&Najít a nahradit..."), QKeySequence(Qt::CTRL | Qt::Key_F), {}, {}, QStringLiteral("edit-find")},
                   {QStringLiteral("mEfindnext"), QStringLiteral("Najít &další"), QKeySequence(Qt::Key_F3), {}, {}, QStringLiteral("go-down-search")},
                   {QStringLiteral("mEreplacenext"), QStringLiteral("Nah&radit další"), QKeySequence(Qt::Key_F4), {}, {}, QStringLiteral("edit-find-replace")}}};
    t << MenuSpec{QStringLiteral("mNastroje"), QStringLiteral("&Nástroje"),
                  {{QStringLiteral("mNencode"), QStringLiteral("Zakódovat (HEX)"), QKeySequence(Qt::SHIFT | Qt::Key_F1), {}, {}},
                   {QStringLiteral("mNdecode"), QStringLiteral("Odkódovat (HEX)"), QKeySequence(Qt::SHIFT | Qt::Key_F2), {}, {}},
                   {QString(), sep},
                   {QStringLiteral("mNrtf"), QStringLiteral("Převod z RTF na HTML"), QKeySequence(Qt::Key_F2), {}, {}},
                   {QString(), sep},
                   {QStringLiteral("mNrss"), QStringLiteral("Varnel RSS zprávy..."), {}, {}, {}, QStringLiteral("application-rss+xml")},
                   {QStringLiteral("mNcreator"), QStringLiteral("Varnel RSS creator..."), {}, {}, {}},
                   {QStringLiteral("mNftp"), QStringLiteral("Varnel FTP klient..."), {}, {}, {}, QStringLiteral("network-server")},
                   {QString(), sep},
                   {QStringLiteral("mNoptions"), dots ? QStringLiteral("&Možnosti...") : QStringLiteral("&Možnosti"), {}, {}, {}, QStringLiteral("configure")}}};
    t << MenuSpec{QStringLiteral("mOkno"), QStringLiteral("&Okno"),
                  {{QStringLiteral("mWnew"), QStringLiteral("&Nové okno"), {}, {}, [] { Documents::NewDocument(); }, QStringLiteral("window-new")},
                   {QString(), sep},
                   {QStringLiteral("mWcascade"), QStringLiteral("&Kaskádově"), {}, {}, [] { if (mdiMain *m = MainWindow()) m->Arrange(0); }},
                   {QStringLiteral("mWtileh"), QStringLiteral("&Pod sebou"), {}, {}, [] { if (mdiMain *m = MainWindow()) m->Arrange(1); }},
                   {QStringLiteral("mWtilev"), QStringLiteral("&Vedle sebe"), {}, {}, [] { if (mdiMain *m = MainWindow()) m->Arrange(2); }},
                   {QStringLiteral("mWicons"), QStringLiteral("Podle &ikony"), {}, {}, [] { if (mdiMain *m = MainWindow()) m->Arrange(3); }}}};
    t << MenuSpec{QStringLiteral("mNapoveda"), QStringLiteral("Nápo&věda"),
                  {{QStringLiteral("mPhelp"), QStringLiteral("&Popis programu..."), QKeySequence(Qt::Key_F1), {},
                    [self] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("index.htm"), self); }, QStringLiteral("help-contents")},
                   {QStringLiteral("mPrss"), QStringLiteral("&RSS manuál"), {}, {},
                    [self] { ShowHelp(QStringLiteral("rss"), QStringLiteral("RSS"), QStringLiteral("index.htm"), self); }},
                   {QString(), sep},
                   {QStringLiteral("mPabout"), QStringLiteral("&O programu..."), {}, {}, {}, QStringLiteral("help-about")}}};
    return t;
}

void DocWindow::buildMenus()
{
    if (!m_menus.isEmpty())
        return;
    for (const MenuSpec &table : menuTables()) {
        QMenu *m = m_commands.buildMenu(table, this);
        m_menus << m;
        if (table.key == QLatin1String("mUprava"))
            m_editMenu = m;
    }
    mFmode = m_commands.action(QStringLiteral("mFmode"));
    if (mFmode)
        mFmode->setChecked(G.WebMode);
    // Items whose commands come later are shown disabled rather than doing nothing.
    m_commands.disableUnhandled();
    // The window list of the "&Okno" menu.
    for (QMenu *m : std::as_const(m_menus)) {
        if (m->objectName() != QLatin1String("mOkno"))
            continue;
        QAction *listSep = m->addSeparator();
        connect(m, &QMenu::aboutToShow, m, [m, listSep] {
            const QList<QAction *> acts = m->actions();
            bool after = false;
            for (QAction *a : acts) {
                if (after)
                    m->removeAction(a), a->deleteLater();
                if (a == listSep)
                    after = true;
            }
            int i = 0;
            for (DocWindow *d : Documents::OpenDocuments()) {
                QAction *a = m->addAction(QStringLiteral("&%1 %2").arg(++i).arg(d->caption()));
                a->setCheckable(true);
                a->setChecked(d == Documents::ActiveForm());
                QObject::connect(a, &QAction::triggered, d, [d] {
                    if (mdiMain *mm = MainWindow())
                        mm->mdiArea->setActiveSubWindow(d->subWindow());
                });
            }
        });
    }
}

void DocWindow::onTextChange()
{
    Documents::SetModified(this, true);
}

void DocWindow::onSelChange()
{
    if (Documents::ActiveForm() == this)
        Documents::docSelTxt();
}

void DocWindow::onMouseDown(QMouseEvent *e, bool *handled)
{
    if (e->button() == Qt::RightButton && m_editMenu) {
        m_editMenu->popup(e->globalPosition().toPoint());
        *handled = true;
    }
}

void DocWindow::closeEvent(QCloseEvent *e)
{
    if (m_unloaded) {
        e->accept();
        return;
    }
    m_closeRefused = false;
    if (!Documents::QueryUnload(this)) {
        m_closeRefused = true;
        e->ignore();
        return;
    }
    m_unloaded = true;
    e->accept();
    Documents::DocumentClosed(this);
    emit closed(this);
}
