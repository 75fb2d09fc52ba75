/*
 * Builds and runs the FTP client window: a connection bar, the local folder tree and file list, a
 * column of command buttons, the server listing, a log and a progress bar. Every server command is
 * started on FtpSession and waited for in run(), which returns the success that commandFinished
 * last reported. While a command runs, updateCommands recomputes which commands are enabled from
 * the idle and online checks and freezes the bar. Connecting may take several attempts, asking
 * about unencrypted connections and untrusted certificates in between, and holds back the
 * session's log lines until the outcome is known. Closing during a command only cancels it and
 * marks the close as pending; the code that finishes the command then closes the window.
 */
#include "frmftp.h"

#include "frmftps.h"
#include "ftpsession.h"
#include "passwordstore.h"
#include "platform/appinfo.h"
#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QSplitter>
#include <QStorageInfo>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Line break used in log texts and messages; log() turns each one into a single newline before the
// text reaches the log box.
const QString CrLf = QStringLiteral("\r\n");

// Current date and time for the log banners, in Czech form: day, month and hour without leading
// zeros, then minutes and seconds.
QString now()
{
    return QLocale(QLocale::Czech, QLocale::CzechRepublic)
        .toString(QDateTime::currentDateTime(), QStringLiteral("d.M.yyyy H:mm:ss"));
}

// The ".." row of the server list carries no entry.
constexpr int UpRow = -1;
} // namespace

// One table declares every menu command and button. buildUi builds the two menus from the mnuFTP
// and mnuCommands rows, puts mHelp and mExit straight on the menu bar, and gives the b rows to the
// tool buttons as their default actions. The last field of a button row names the menu command it
// stands for, and bindCommands makes the button trigger that command. Several shortcuts here
// (Ctrl+C, Ctrl+A, Ctrl+Z, Delete) are also editing keys, which eventFilter leaves to the bar's
// text boxes.
const QList<Command> &frmFTP::commandTable()
{
    static const QList<Command> t = {
        {"mnuFTP", "mFserver", "&Přidat/Upravit server", QKeySequence(Qt::CTRL | Qt::Key_N), "document-edit"},
        {"mnuFTP", "-"},
        {"mnuFTP", "mFconnect", "Přip&ojit", QKeySequence(Qt::CTRL | Qt::Key_C), "network-connect"},
        {"mnuFTP", "mFdisconnect", "O&dpojit", QKeySequence(Qt::CTRL | Qt::Key_I), "network-disconnect"},
        {"mnuFTP", "-"},
        {"mnuFTP", "mFactive", "&Aktivní spojení", {}, {}, true},
        {"mnuFTP", "mFpassive", "Pa&sivní spojení", {}, {}, true},
        {"mnuFTP", "-"},
        {"mnuFTP", "mFbinary", "&Binární přenos", {}, {}, true},
        {"mnuFTP", "mFascii", "AS&CII přenos", {}, {}, true},
        {"mnuCommands", "mCdownload", "&Stažení ze serveru", QKeySequence(Qt::CTRL | Qt::Key_D), "go-previous"},
        {"mnuCommands", "mCupload", "Př&enesení na server", QKeySequence(Qt::CTRL | Qt::Key_U), "go-next"},
        {"mnuCommands", "-"},
        {"mnuCommands", "mCrefresh", "&Obnovení", QKeySequence(Qt::CTRL | Qt::Key_Z), "view-refresh"},
        {"mnuCommands", "mCmkdir", "&Vytvořit složku", QKeySequence(Qt::CTRL | Qt::Key_A), "folder-new"},
        {"mnuCommands", "mCrename", "Přejmenovat soubor", QKeySequence(Qt::Key_F2), "edit-rename"},
        {"mnuCommands", "mCdelete", "Odstranit soubor/složku", QKeySequence(Qt::Key_Delete), "edit-delete"},
        {{}, "mHelp", "Nápo&věda"},
        {{}, "mExit", "&Konec"},
        // buttons that run a menu command name its key
        {{}, "bConnect", "Připojit se k serveru", {}, "network-connect", false, "mFconnect"},
        {{}, "bDisconnect", "Odpojit se od serveru", {}, "network-disconnect", false, "mFdisconnect"},
        {{}, "bRefresh", "Obnovení", {}, "view-refresh", false, "mCrefresh"},
        {{}, "bMkdir", "Vytvořit složku", {}, "folder-new", false, "mCmkdir"},
        {{}, "bRename", "Přejmenovat soubor", {}, "edit-rename", false, "mCrename"},
        {{}, "bDelete", "Odstranění souboru nebo složky", {}, "edit-delete", false, "mCdelete"},
        {{}, "bDownload", "Stažení ze serveru", {}, "go-previous", false, "mCdownload"},
        {{}, "bUpload", "Přenesení na server", {}, "go-next", false, "mCupload"},
    };
    return t;
}

// The widgets are built first: setConnectedState, LoadInputData, setMode and setBinary all use
// widgets or actions that buildUi creates, so these calls must stay in this order.
frmFTP::frmFTP(QWidget *parent)
    : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmFTP"));
    setWindowTitle(QStringLiteral("Varnel FTP klient..."));
    // The window deletes itself when closed; the QPointer in showFtp then becomes null, and the
    // next call builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    m_ftp = new FtpSession(this);
    // run() reads m_lastOk after waiting, so this handler is the only place where a command's
    // success is recorded.
    connect(m_ftp, &FtpSession::commandFinished, this, [this](FtpSession::Command, bool ok) { m_lastOk = ok; });
    connect(m_ftp, &FtpSession::FileTransferProgress, this, &frmFTP::onProgress);
    // Keeps the enabled commands and the visibility of the abort button in step with the session's
    // busy state.
    connect(m_ftp, &FtpSession::busyChanged, this, [this] { updateCommands(); });
    connect(m_ftp, &FtpSession::logLine, this, [this](const QString &line) {
        // During connectServer the log lines are held back. They are written after the connection
        // banner when the connection succeeds, and dropped when it fails or is declined.
        if (m_connecting)
            m_heldLog << line;
        else
            log(CrLf + line);
    });
    // A connection the server ended: the server commands rest until the next connect.
    connect(m_ftp, &FtpSession::disconnected, this, [this] {
        // While connecting, a dropped connection is just one failed attempt, which connectServer
        // handles itself, so the state is left alone here.
        if (m_connected && !m_connecting)
            setConnectedState(false);
    });
    buildUi();
    setConnectedState(false);
    LoadInputData();
    setMode(true);
    setBinary(true);
}

frmFTP::~frmFTP() = default;

// Keeps a single FTP window. The static QPointer is cleared when the window deletes itself on
// close, so a call after that creates a fresh window with this parent. Any other call only brings
// the existing window forward, maximised.
frmFTP *frmFTP::showFtp(QWidget *parent)
{
    static QPointer<frmFTP> one;
    if (!one)
        one = new frmFTP(parent);
    one->showMaximized();
    one->raise();
    one->activateWindow();
    return one;
}

// ---------------------------------------------------------------- layout

void frmFTP::buildUi()
{
    // Commands must be declared and bound before the menus and buttons take their actions from
    // m_commands.
    m_commands.declare(commandTable(), this);
    bindCommands();
    QMenuBar *mb = menuBar();
    mb->addMenu(m_commands.buildMenu({QStringLiteral("mnuFTP"), QStringLiteral("&FTP")}, this));
    mb->addMenu(m_commands.buildMenu({QStringLiteral("mnuCommands"), QStringLiteral("&Příkazy")}, this));
    mb->addAction(m_commands.action(QStringLiteral("mHelp")));
    mb->addAction(m_commands.action(QStringLiteral("mExit")));

    auto *central = new QWidget(this);
    auto *v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(buildBar());

    auto *middle = new QSplitter(Qt::Horizontal, central);
    middle->setObjectName(QStringLiteral("splPanes"));
    middle->setChildrenCollapsible(false);
    middle->addWidget(buildLocalPane());

    // The command buttons between the panes.
    auto *cmds = new QWidget(middle);
    cmds->setObjectName(QStringLiteral("picCommands"));
    auto *cv = new QVBoxLayout(cmds);
    cv->setContentsMargins(2, 24, 2, 2);
    // A "-" in this list is a gap between the two groups of buttons, not a command.
    for (const char *id : {"bRefresh", "bMkdir", "bRename", "bDelete", "-", "bDownload", "bUpload"}) {
        if (QLatin1String(id) == QLatin1String("-")) {
            cv->addSpacing(16);
            continue;
        }
        auto *b = new QToolButton(cmds);
        b->setDefaultAction(m_commands.action(QLatin1String(id)));
        b->setObjectName(QLatin1String(id));
        b->setIconSize(QSize(24, 24));
        b->setAutoRaise(false);
        cv->addWidget(b);
    }
    cv->addStretch(1);
    middle->addWidget(cmds);
    middle->addWidget(buildServerPane());
    // The local pane gets two parts of any extra width and the server pane three; the button
    // column keeps its own width.
    middle->setStretchFactor(0, 2);
    middle->setStretchFactor(1, 0);
    middle->setStretchFactor(2, 3);
    v->addWidget(middle, 1);

    txtStav = new QPlainTextEdit(central);
    txtStav->setObjectName(QStringLiteral("txtStav"));
    txtStav->setReadOnly(true);
    txtStav->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The log has a fixed height of 1500 twips converted to pixels, so all extra vertical space
    // goes to the panes.
    txtStav->setFixedHeight(twipsToPx(1500));
    v->addWidget(txtStav);
    auto *bottom = new QHBoxLayout;
    pbStatus = new QProgressBar(central);
    pbStatus->setObjectName(QStringLiteral("pbStatus"));
    pbStatus->setTextVisible(true);
    // Stays hidden until transfer() shows it for a transfer; transfer() hides it again when the
    // transfer ends.
    pbStatus->hide();
    bottom->addWidget(pbStatus, 1);
    // Stops the command under way (a transfer, a listing, connecting).
    cmdAbort = new QPushButton(QStringLiteral("Přerušit"), central);
    cmdAbort->setObjectName(QStringLiteral("cmdAbort"));
    cmdAbort->setToolTip(QStringLiteral("Přerušit probíhající přenos"));
    // Hidden at first; updateCommands shows it exactly while the session is busy.
    cmdAbort->hide();
    connect(cmdAbort, &QPushButton::clicked, this, [this] {
        if (!m_ftp->isBusy())
            return;
        // The flag lets transfer() tell a stop the user asked for from a failure and skip the
        // error box. It is set before cancel() so it is already in place when the command ends.
        m_userCancelled = true;
        m_ftp->cancel();
    });
    bottom->addWidget(cmdAbort);
    v->addLayout(bottom);
    setCentralWidget(central);
    resize(1000, 700);

    connect(lvServer, &ListView::activated, this, &frmFTP::remoteActivated);
    // The context menu of the server list is the mnuCommands menu, looked up by its object name
    // among the window's children.
    connect(lvServer, &ListView::contextMenuRequested, this, [this](const QPoint &at) {
        if (QMenu *m = findChild<QMenu *>(QStringLiteral("mnuCommands")))
            m->popup(at);
    });
    // Moving the selection recomputes the enabled commands.
    connect(lvServer, &ListView::currentRowChanged, this, [this] { updateCommands(); });
}

QWidget *frmFTP::buildBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("picConnect"));
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    // Light grey background for the connection bar, filled because autoFillBackground is on.
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    // Disabled during a transfer, the labels and check boxes stay readable on the grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, QColor(0x48, 0x48, 0x48));
    bar->setPalette(pal);
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(6, 4, twipsToPx(480), 4);
    h->setSpacing(0);

    // Tool buttons of the bar show the actions of the b commands, so their icon, tooltip and
    // enabled state all come from the command table.
    auto tool = [this, bar](const char *id, const char *name) {
        auto *b = new QToolButton(bar);
        b->setDefaultAction(m_commands.action(QLatin1String(id)));
        b->setObjectName(QLatin1String(name));
        b->setIconSize(QSize(24, 24));
        return b;
    };
    cmdConnect = tool("bConnect", "cmdConnect");
    cmdDisconnect = tool("bDisconnect", "cmdDisconnect");
    h->addWidget(cmdConnect);
    h->addSpacing(4);
    h->addWidget(cmdDisconnect);

    // Adds gapBefore twips of space, the label, 120 twips of space, then the control the label
    // names, all converted to pixels.
    auto label = [bar, h](const char *text, int gapBefore, QWidget *buddy) {
        h->addSpacing(twipsToPx(gapBefore));
        auto *l = new QLabel(QString::fromUtf8(text), bar);
        l->setBuddy(buddy);
        h->addWidget(l);
        h->addSpacing(twipsToPx(120));
        h->addWidget(buddy);
    };
    cboName = new QComboBox(bar);
    cboName->setObjectName(QStringLiteral("cboName"));
    cboName->setMinimumWidth(twipsToPx(2200));
    txtServer = new QLineEdit(bar);
    txtServer->setObjectName(QStringLiteral("txtServer"));
    txtServer->setFixedWidth(twipsToPx(2600));
    txtUser = new QLineEdit(bar);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    txtUser->setFixedWidth(twipsToPx(1800));
    txtPassword = new PasswordBox(bar);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setFixedWidth(twipsToPx(1500));
    label("Název:", 240, cboName);
    label("Server:", 240, txtServer);
    label("Uživatel:", 120, txtUser);
    label("Heslo:", 120, txtPassword);
    h->addSpacing(twipsToPx(240));
    auto *checks = new QVBoxLayout;
    checks->setSpacing(0);
    chkActive = new QCheckBox(QStringLiteral("Aktivní spojení"), bar);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    chkBinary = new QCheckBox(QStringLiteral("Binární přenos"), bar);
    chkBinary->setObjectName(QStringLiteral("chkBinary"));
    checks->addWidget(chkActive);
    checks->addWidget(chkBinary);
    h->addLayout(checks);
    h->addStretch(1);

    connect(cboName, &QComboBox::activated, this, &frmFTP::onNameChosen);
    connect(txtServer, &QLineEdit::textChanged, this, [this](const QString &t) {
        // A server typed over is no longer the saved one (its encryption and certificate).
        if (m_entryIndex >= 0 && (m_entryIndex >= m_entries.size() || m_entries.at(m_entryIndex).server != t))
            m_entryIndex = -1;
        // Any edit of the server marks the window as not connected and recomputes the commands, so
        // Connect becomes available as soon as the box holds text.
        setConnectedState(false);
    });
    // Enter in a box of the bar connects; the editing keys there are the box's own.
    for (QLineEdit *box : {txtServer, txtUser, static_cast<QLineEdit *>(txtPassword)}) {
        // Enter goes through the same command as the menu item and the button.
        connect(box, &QLineEdit::returnPressed, this, [this] { m_commands.trigger(QStringLiteral("mFconnect")); });
        // The filter is what hands editing shortcuts back to these boxes; see eventFilter.
        box->installEventFilter(this);
    }
    // A typed password wins over one the keyring has not given yet.
    connect(txtPassword, &QLineEdit::textEdited, this, [this] {
        // Acts only while a keyring read is outstanding. Clearing the pending state and bumping
        // the counter makes the late answer void, and a connect that was waiting for that answer
        // is dropped rather than run.
        if (!m_passwordPending)
            return;
        m_passwordPending = false;
        m_connectWhenPassword = false;
        ++m_passwordRequest;
    });
    // The clicked signal fires only on user clicks, not on the setChecked calls made by setMode
    // and setBinary, so syncing the check boxes does not call back into these handlers.
    connect(chkActive, &QCheckBox::clicked, this, [this](bool on) { setMode(on); });
    connect(chkBinary, &QCheckBox::clicked, this, [this](bool on) { setBinary(on); });

    // A window narrower than the bar scrolls it with a flat scroll bar.
    picBar = new QScrollArea;
    picBar->setObjectName(QStringLiteral("picBar"));
    picBar->setWidget(bar);
    picBar->setWidgetResizable(true);
    picBar->setFrameShape(QFrame::NoFrame);
    picBar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    picBar->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    picBar->horizontalScrollBar()->setObjectName(QStringLiteral("fsbBar"));
    // The height covers the bar plus its horizontal scroll bar, so the scroll bar never hides part
    // of the controls.
    picBar->setFixedHeight(bar->sizeHint().height() + picBar->horizontalScrollBar()->sizeHint().height());
    // The bar keeps its natural width instead of squeezing its controls; a narrower window scrolls
    // it instead.
    bar->setMinimumWidth(bar->sizeHint().width());
    return picBar;
}

QWidget *frmFTP::buildLocalPane()
{
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("picLocal"));
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(4, 0, 0, 0);
    auto *top = new QHBoxLayout;
    Drive1 = new QComboBox(pane);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // The root and home folders are offered first.
    QStringList drives{QDir::rootPath(), QDir::homePath()};
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes())
        if (s.isValid() && s.isReady() && s.device().startsWith("/dev/") && !drives.contains(s.rootPath()))
            drives << s.rootPath();
    Drive1->addItems(drives);
    cmdLocalRefresh = new QToolButton(pane);
    cmdLocalRefresh->setObjectName(QStringLiteral("cmdLocalRefresh"));
    cmdLocalRefresh->setIcon(themeIcon(QStringLiteral("view-refresh")));
    cmdLocalRefresh->setToolTip(QStringLiteral("Obnovení"));
    top->addWidget(Drive1, 1);
    top->addWidget(cmdLocalRefresh);
    v->addLayout(top);

    m_dirModel = new QFileSystemModel(this);
    // The tree shows folders only; the files of the current folder go to File1.
    m_dirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_dirModel->setRootPath(QDir::rootPath());
    Dir1 = new QTreeView(pane);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_dirModel);
    Dir1->setRootIndex(m_dirModel->index(QDir::rootPath()));
    // Only the name column of the model is shown.
    for (int c = 1; c < m_dirModel->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->setHeaderHidden(true);
    File1 = new QListWidget(pane);
    File1->setObjectName(QStringLiteral("File1"));
    auto *split = new QSplitter(Qt::Vertical, pane);
    split->addWidget(Dir1);
    split->addWidget(File1);
    v->addWidget(split, 1);

    // The folder tree reads in the background: the current folder is shown once its branch is there.
    connect(m_dirModel, &QFileSystemModel::directoryLoaded, this, [this](const QString &path) {
        // Acts when the loaded path is the current folder, one of its ancestors, or the root. For
        // example, with m_localFolder "/home/a/b", a loaded path of "/home/a" matches through the
        // added "/", while "/home/ab" does not. The root needs its own test because "/" plus "/"
        // gives "//", which no folder starts with.
        if (m_localFolder == path || m_localFolder.startsWith(path + QLatin1Char('/')) || path == QDir::rootPath()) {
            const QModelIndex i = m_dirModel->index(m_localFolder);
            if (i.isValid() && Dir1->currentIndex() != i)
                Dir1->setCurrentIndex(i);
            Dir1->scrollTo(i, QAbstractItemView::PositionAtCenter);
        }
    });
    // showLocalDrive falls back to the root when the chosen volume cannot be read.
    connect(Drive1, &QComboBox::activated, this, [this](int i) { showLocalDrive(Drive1->itemText(i)); });
    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex &i) { setLocalFolder(m_dirModel->filePath(i)); });
    connect(cmdLocalRefresh, &QToolButton::clicked, this, [this] { setLocalFolder(m_localFolder); });
    // Double-clicking a local file uploads it only when the upload command is enabled, that is,
    // when the window is connected and idle.
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] {
        if (QAction *a = m_commands.action(QStringLiteral("mCupload")); a && a->isEnabled())
            uploadSelected();
    });
    // The local pane opens in the home folder.
    setLocalFolder(QDir::homePath());
    return pane;
}

QWidget *frmFTP::buildServerPane()
{
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("picServer"));
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(0, 0, 4, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Server:"), pane));
    lblDir = new QLabel(pane);
    lblDir->setObjectName(QStringLiteral("lblDir"));
    lblDir->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(lblDir, 1);
    v->addLayout(top);
    lvServer = new ListView(pane);
    lvServer->setObjectName(QStringLiteral("lvServer"));
    lvServer->setView(ListView::Report);
    lvServer->setFullRowSelect(true);
    lvServer->setGridLines(true);
    lvServer->model()->setHeaders({QStringLiteral("Název"), QStringLiteral("Velikost"), QStringLiteral("Poslední změna"),
                                   QStringLiteral("Atributy")});
    lvServer->model()->setIcons({{QStringLiteral("folder"), themeIcon(QStringLiteral("folder"))},
                                 {QStringLiteral("file"), themeIcon(QStringLiteral("text-x-generic"))}});
    // The attribute text (27 characters) is shown whole.
    const int attrs = pxToTwips(lvServer->fontMetrics().horizontalAdvance(QStringLiteral(" A  C  D  H  N  O  R  S  T ")) + 16);
    // The widths are in twips, which is why attrs is converted to twips; the attribute column is
    // never narrower than 1500.
    const int widths[4] = {3000, 1500, 2000, std::max(1500, attrs)};
    for (int i = 0; i < 4; ++i)
        lvServer->setColumnWidth(i, widths[i]);
    v->addWidget(lvServer, 1);
    return pane;
}

// ---------------------------------------------------------------- commands

void frmFTP::bindCommands()
{
    auto bind = [this](const char *id, std::function<void()> f, std::function<bool()> enabled = {}) {
        m_commands.bind(QLatin1String(id), std::move(f), std::move(enabled));
    };
    // Idle means no session command and no transfer are running; online adds a live connection.
    // Every server command depends on online.
    auto idle = [this] { return !m_ftp->isBusy() && !m_transferring; };
    auto online = [this, idle] { return m_connected && idle(); };
    bind("mFserver", [this] { showServerDialog(); }, idle);
    // Connect also needs the window to be disconnected and a server typed in.
    bind("mFconnect", [this] { connectServer(); }, [this, idle] { return !m_connected && idle() && txtServer && !txtServer->text().isEmpty(); });
    bind("mFdisconnect", [this] { disconnectServer(); }, online);
    bind("mFactive", [this] { setMode(true); }, idle);
    bind("mFpassive", [this] { setMode(false); }, idle);
    bind("mFbinary", [this] { setBinary(true); }, idle);
    bind("mFascii", [this] { setBinary(false); }, idle);
    bind("mCdownload", [this] { downloadSelected(); }, online);
    bind("mCupload", [this] { uploadSelected(); }, online);
    bind("mCrefresh", [this] { RefreshServerList(); }, online);
    bind("mCmkdir", [this] { createFolder(); }, online);
    bind("mCrename", [this] { renameSelected(); }, online);
    bind("mCdelete", [this] { deleteSelected(); }, online);
    bind("mHelp", [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("ftpclient.htm"), this); });
    bind("mExit", [this] { close(); });
    // Each button triggers its menu command, and it is enabled exactly when that command's action
    // is enabled.
    for (const auto &[button, command] : {std::pair{"bConnect", "mFconnect"}, {"bDisconnect", "mFdisconnect"},
                                          {"bRefresh", "mCrefresh"}, {"bMkdir", "mCmkdir"}, {"bRename", "mCrename"},
                                          {"bDelete", "mCdelete"}, {"bDownload", "mCdownload"}, {"bUpload", "mCupload"}}) {
        const QString target = QLatin1String(command);
        // The enabled check reads the menu action's current state, so it is only right after that
        // action has been updated.
        m_commands.bind(QLatin1String(button), [this, target] { m_commands.trigger(target); },
                        [this, target] { QAction *a = m_commands.action(target); return a && a->isEnabled(); });
    }
}

void frmFTP::updateCommands()
{
    m_commands.updateEnabled();
    // The buttons follow their menu commands (bound after them in the table).
    m_commands.updateEnabled({QStringLiteral("bConnect"), QStringLiteral("bDisconnect"), QStringLiteral("bRefresh"),
                              QStringLiteral("bMkdir"), QStringLiteral("bRename"), QStringLiteral("bDelete"),
                              QStringLiteral("bDownload"), QStringLiteral("bUpload")});
    // The bar's inputs and mode check boxes are disabled during any command or transfer, so the
    // server, user and modes cannot change under a running command. The null checks skip widgets
    // that do not exist yet.
    const bool idle = !m_ftp->isBusy() && !m_transferring;
    if (cmdAbort)
        cmdAbort->setVisible(m_ftp->isBusy());
    for (QWidget *w : std::initializer_list<QWidget *>{cboName, txtServer, txtUser, txtPassword, chkActive, chkBinary})
        if (w)
            w->setEnabled(idle);
}

// Stores the flag that the online check reads and, once the bar exists, recomputes the commands.
// It does not close or open the session itself.
void frmFTP::setConnectedState(bool connected)
{
    m_connected = connected;
    if (!txtServer)
        return;
    updateCommands();
}

// Moving to the end first puts the text after anything the user selected in the read-only box;
// moving again keeps the newest line in view.
void frmFTP::log(const QString &text)
{
    QString t = text;
    t.replace(CrLf, QStringLiteral("\n"));
    txtStav->moveCursor(QTextCursor::End);
    txtStav->insertPlainText(t);
    txtStav->moveCursor(QTextCursor::End);
}

// Waits for a command the session has started and returns its success. A command that did not
// start returns false at once, without waiting. m_lastOk is cleared first, so a command that ends
// without reporting counts as failed.
bool frmFTP::run(bool started)
{
    if (!started)
        return false;
    m_lastOk = false;
    m_ftp->waitForFinished();
    // The close is carried out here only when no transfer or connect is in progress, because
    // transfer() and connectServer() close the window themselves after tidying up. The zero timer
    // lets the caller finish before the window goes.
    if (m_closePending && !m_transferring && !m_connecting)
        QTimer::singleShot(0, this, &QWidget::close);   // asked to close meanwhile
    return m_lastOk;
}

// Keeps the menu pair, the check box and the session in agreement. It is called from the menu,
// from the check box, and once from the constructor with active mode.
void frmFTP::setMode(bool active)
{
    m_commands.action(QStringLiteral("mFactive"))->setChecked(active);
    m_commands.action(QStringLiteral("mFpassive"))->setChecked(!active);
    chkActive->setChecked(active);
    if (active)
        m_ftp->SetModeActive();
    else
        m_ftp->SetModePassive();
}

// Same scheme as setMode, for the transfer type; the constructor starts with binary transfer.
void frmFTP::setBinary(bool binary)
{
    m_commands.action(QStringLiteral("mFbinary"))->setChecked(binary);
    m_commands.action(QStringLiteral("mFascii"))->setChecked(!binary);
    chkBinary->setChecked(binary);
    if (binary)
        m_ftp->SetTransferBinary();
    else
        m_ftp->SetTransferASCII();
}

// ---------------------------------------------------------------- server list

void frmFTP::LoadInputData()
{
    // Reads the server list, moving older data on with the help of the password store, then reads
    // the options file into the same entries; connectServer later uses their encryption, pin and
    // encoding.
    const ServerList::ReadResult r =
        ServerList::loadAndMigrate(Paths::readPath(ServerList::relativePath()), PasswordStore::current());
    m_entries = r.entries;
    ServerList::readOptions(Paths::readPath(ServerList::optionsRelativePath()), m_entries);
    m_entryIndex = -1;
    cboName->clear();
    for (const ServerList::Entry &e : std::as_const(m_entries))
        cboName->addItem(e.name);
    // No server is chosen after loading, so m_entryIndex stays -1 until the user picks a name.
    cboName->setCurrentIndex(-1);
}

void frmFTP::onNameChosen(int index)
{
    // Ignores a chosen row outside the loaded entries or one with an empty name.
    if (index < 0 || index >= m_entries.size() || cboName->itemText(index).isEmpty())
        return;
    const ServerList::Entry &e = m_entries.at(index);
    txtServer->setText(e.server);
    txtUser->setText(e.user);
    // m_entryIndex is set only after the server text. The textChanged handler resets the index
    // when the text differs from the entry it points to, so setting it first would let the stale
    // index decide.
    m_entryIndex = index;
    // Each choice gets a new request number. If server A is chosen as request 5 and then server B
    // as request 6, the keyring answer for A still arrives tagged 5, and the check below ignores
    // it.
    const int request = ++m_passwordRequest;
    m_passwordPending = false;
    if (!e.password.isEmpty()) {   // an older file's password not yet moved to the keyring
        txtPassword->setKept(true, e.password);
        return;
    }
    txtPassword->clearAll();
    if (PasswordStore::current().state() == PasswordStore::State::Unavailable)
        return;   // no keyring: the password is asked for on connecting
    // The keyring answers when it can; the window goes on meanwhile.  Typing a
    // password, or choosing another server, makes a late answer void.
    m_passwordPending = true;
    PasswordStore::current().read(ServerList::secretKey(e.name), this, [this, request](std::optional<QString> pw) {
        if (request != m_passwordRequest)
            return;
        m_passwordPending = false;
        // The keyring's password fills the box only if the user has not typed one meanwhile.
        if (pw && !pw->isEmpty() && txtPassword->text().isEmpty())
            txtPassword->setKept(true, *pw);
        // A connect asked for while waiting runs now, with whatever password the box holds.
        if (m_connectWhenPassword) {
            m_connectWhenPassword = false;
            connectServer();
        }
    });
}

void frmFTP::showServerDialog()
{
    frmFTPs dlg(this);
    Dialogs::exec(&dlg);
    // Reloading afterwards refills the name list and clears the chosen entry, so an edited or
    // removed server is not used by its old index.
    dlg.saveList();   // a script that left the dialog open: the list is written all the same
    LoadInputData();
}

// ---------------------------------------------------------------- password prompt

std::optional<QString> frmFTP::askPassword(QWidget *parent, const QString &server, const QString &user)
{
    // A modal prompt for a password used for this connection only. Cancel returns nothing; OK
    // returns the typed text, which may be empty.
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("frmFtpPassword"));
    dlg.setWindowTitle(QStringLiteral("Heslo k FTP serveru"));
    auto *v = new QVBoxLayout(&dlg);
    auto *text = new QLabel(QStringLiteral("Zadejte heslo uživatele %1 na serveru %2:").arg(user, server), &dlg);
    text->setWordWrap(true);
    v->addWidget(text);
    auto *box = new QLineEdit(&dlg);
    box->setObjectName(QStringLiteral("txtAskPassword"));
    box->setEchoMode(QLineEdit::Password);
    v->addWidget(box);
    auto *note = new QLabel(QStringLiteral("Heslo se nikam neukládá."), &dlg);
    note->setEnabled(false);
    v->addWidget(note);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    v->addWidget(buttons);
    // At least 360 pixels wide, so the prompt text does not wrap into a narrow column.
    dlg.resize(std::max(dlg.sizeHint().width(), 360), dlg.sizeHint().height());
    if (Dialogs::exec(&dlg) != QDialog::Accepted)
        return std::nullopt;
    return box->text();
}

// ---------------------------------------------------------------- connection

void frmFTP::connectServer()
{
    // Refuses to start while another command or a transfer runs, or while no server is typed in;
    // the server is trimmed, the user name is not.
    if (m_ftp->isBusy() || m_transferring)
        return;
    const QString server = txtServer->text().trimmed();
    const QString user = txtUser->text();
    if (server.isEmpty())
        return;
    if (m_passwordPending) {
        // Connects as soon as the keyring has answered.
        if (!m_connectWhenPassword)
            log(CrLf + QStringLiteral("Čeká se na heslo ze systémové klíčenky..."));
        m_connectWhenPassword = true;
        return;
    }
    QString password = txtPassword->password();
    // The prompt appears only when a user name is given; an empty user connects with an empty
    // password.
    if (password.isEmpty() && !user.isEmpty()) {
        // No password kept (no keyring) and none typed: ask, keep nothing.
        const auto typed = askPassword(this, server, user);
        if (!typed)
            return;
        password = *typed;
    }
    // The saved server's encryption and trusted certificate; a typed server is new
    // and requires TLS.
    const int entryIndex = m_entryIndex;
    ServerList::Encryption encryption =
        entryIndex >= 0 ? m_entries.at(entryIndex).encryption : ServerList::Encryption::Require;
    // A saved server's pin takes priority; otherwise the fingerprint trusted once for this server
    // text in this window, if there is one.
    QString trusted = entryIndex >= 0 && !m_entries.at(entryIndex).pin.isEmpty() ? m_entries.at(entryIndex).pin
                                                                                 : m_trustedOnce.value(server);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_connecting = true;
    updateCommands();
    bool ok = false;
    bool declined = false;
    // At most four attempts. Each question answered yes changes the encryption or the trusted
    // fingerprint and tries again; any other failure, a refusal, or a pending close ends the loop.
    // For example, a typed server (Require) that offers no TLS fails with NoTls on attempt 0; the
    // user answers Once, the encryption becomes None, and attempt 1 connects without TLS.
    for (int attempt = 0; attempt < 4 && !ok && !declined && !m_closePending; ++attempt) {
        // Only the log lines of the last attempt are kept for writing out.
        m_heldLog.clear();
        m_ftp->setTlsPolicy(encryption == ServerList::Encryption::Require     ? FtpSession::TlsPolicy::Required
                            : encryption == ServerList::Encryption::IfOffered ? FtpSession::TlsPolicy::IfOffered
                                                                              : FtpSession::TlsPolicy::Off);
        m_ftp->setTrustedFingerprint(trusted);
        m_ftp->setNameEncoding(entryIndex >= 0 ? m_entries.at(entryIndex).encoding : QString());
        ok = run(m_ftp->OpenConnection(server, user, password));
        if (ok)
            break;
        const FtpSession::Failure why = m_ftp->failure();
        if (why == FtpSession::Failure::NoTls && encryption == ServerList::Encryption::Require) {
            // Nothing was sent but AUTH: ask before the password goes out in clear.
            QApplication::restoreOverrideCursor();
            const Trust a = askPlainText(this, server, entryIndex >= 0);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (a == Trust::No) {
                declined = true;
                break;
            }
            encryption = ServerList::Encryption::None;   // this server offers none
            // Always saves IfOffered rather than None, so later connections still use TLS if the
            // server starts offering it. saveEntryOptions ignores a typed server, whose dialog
            // hides that choice anyway.
            if (a == Trust::Always)
                saveEntryOptions(entryIndex, [](ServerList::Entry &e) { e.encryption = ServerList::Encryption::IfOffered; });
            continue;
        }
        if (why == FtpSession::Failure::UntrustedCertificate) {
            const FtpCertificate cert = m_ftp->certificate();
            const QString previous = entryIndex >= 0 ? m_entries.at(entryIndex).pin : m_trustedOnce.value(server);
            QApplication::restoreOverrideCursor();
            const Trust a = askCertificate(this, server, cert, previous, entryIndex >= 0);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (a == Trust::No) {
                declined = true;
                break;
            }
            // The next attempt passes exactly this fingerprint to the session as the trusted one.
            trusted = cert.sha256;
            if (a == Trust::Always)
                saveEntryOptions(entryIndex, [&trusted](ServerList::Entry &e) { e.pin = trusted; });
            else
                m_trustedOnce.insert(server, trusted);
            continue;
        }
        // Failures other than these two end the loop without another attempt.
        break;
    }
    if (ok)
        run(m_ftp->SetFTPDirectory(QStringLiteral("/")));
    // m_connecting is cleared before the close() calls below, so they take closeEvent's normal
    // path instead of being deferred again.
    m_connecting = false;
    QApplication::restoreOverrideCursor();
    if (!ok && declined) {
        // The user said no: nothing more to tell.
        m_heldLog.clear();
        setConnectedState(false);
        if (m_closePending)
            close();
        return;
    }
    if (!ok) {
        m_heldLog.clear();
        // A failed connection shows a message box listing the likely causes; the held log lines
        // are dropped.
        Dialogs::message(this,
                         QStringLiteral("Navázat spojení se serverem se nezdařilo!") + CrLf
                             + QStringLiteral("1.)  Některý z přihlašovacích údajů (server, uživatel nebo heslo) byl uveden chybně")
                             + CrLf + QStringLiteral("2.)  Nastala chyba na serveru nebo je momentálně zaneprázdněn"),
                         QMessageBox::Ok, QMessageBox::Critical, QStringLiteral("Chyba při pokusu o spojení"));
        setConnectedState(false);
        if (m_closePending)
            close();
        return;
    }
    // The banner reports the modes from the checked menu actions, which setMode and setBinary keep
    // in step with the session.
    log(CrLf + QStringLiteral(" - - - Start spojení ") + now() + QStringLiteral("  - - -") + CrLf
        + QStringLiteral("Připojení k serveru ") + server + CrLf + QStringLiteral("Uživatel: ") + user
        + (m_commands.action(QStringLiteral("mFactive"))->isChecked() ? QStringLiteral(", spojení: ACTIVE")
                                                                      : QStringLiteral(", spojení: PASSIVE"))
        + (m_commands.action(QStringLiteral("mFbinary"))->isChecked() ? QStringLiteral(", přenos: BINARY")
                                                                      : QStringLiteral(", přenos: ASCII"))
        + CrLf);
    // The held lines of the successful attempt follow the banner.
    for (const QString &l : std::as_const(m_heldLog))
        log(l + CrLf);
    m_heldLog.clear();
    m_connected = true;
    // The listing is read before setConnectedState enables the server commands.
    RefreshServerList();
    setConnectedState(true);
    if (m_closePending)
        close();
}

// Applies change to the entry at index and writes that entry's options. An index outside the list
// does nothing. On a write error the user is warned, but the entry keeps the change for the rest
// of the window's life.
void frmFTP::saveEntryOptions(int index, const std::function<void(ServerList::Entry &)> &change)
{
    if (index < 0 || index >= m_entries.size())
        return;
    change(m_entries[index]);
    QString error;
    if (!ServerList::updateOptions(Paths::writePath(ServerList::optionsRelativePath()), m_entries.at(index), &error))
        Dialogs::message(this, error, QMessageBox::Ok, QMessageBox::Warning);
}

// Asks whether to connect without encryption to a server that must use it. Returns Once or Always
// for the connect button, depending on the check box, and No otherwise.
frmFTP::Trust frmFTP::askPlainText(QWidget *parent, const QString &server, bool canAlways)
{
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("frmFtpPlain"));
    dlg.setWindowTitle(QStringLiteral("Nešifrované spojení"));
    auto *v = new QVBoxLayout(&dlg);
    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(&dlg);
    icon->setPixmap(dlg.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    auto *text = new QLabel(QStringLiteral("Server %1 nenabízí šifrované spojení (TLS), které je pro něj vyžadováno. "
                                           "Heslo by bylo posláno nešifrovaně a soubory by se přenášely také "
                                           "nešifrovaně; kdokoli na cestě k serveru je může přečíst.\n\n"
                                           "Chcete se přesto připojit?")
                                .arg(server),
                            &dlg);
    text->setObjectName(QStringLiteral("lblPlainText"));
    text->setWordWrap(true);
    top->addWidget(text, 1);
    v->addLayout(top);
    auto *always = new QCheckBox(QStringLiteral("Vždy povolit pro tento server"), &dlg);
    always->setObjectName(QStringLiteral("chkAlwaysPlain"));
    // Always is offered only for a saved server, since only such an entry can store the choice.
    always->setVisible(canAlways);
    v->addWidget(always);
    auto *buttons = new QDialogButtonBox(&dlg);
    QPushButton *go = buttons->addButton(QStringLiteral("Připojit nešifrovaně"), QDialogButtonBox::AcceptRole);
    go->setObjectName(QStringLiteral("cmdPlainConnect"));
    QPushButton *no = buttons->addButton(QStringLiteral("Zrušit"), QDialogButtonBox::RejectRole);
    no->setObjectName(QStringLiteral("cmdPlainCancel"));
    // Cancel is the default button, so Enter alone does not accept an unencrypted connection.
    no->setDefault(true);
    // The dialog ends with the Trust value as its result code, which is read back below.
    QObject::connect(go, &QPushButton::clicked, &dlg, [&] { dlg.done(always->isChecked() ? int(Trust::Always) : int(Trust::Once)); });
    QObject::connect(no, &QPushButton::clicked, &dlg, [&] { dlg.done(int(Trust::No)); });
    v->addWidget(buttons);
    dlg.resize(std::max(dlg.sizeHint().width(), 460), dlg.sizeHint().height());
    const int r = Dialogs::exec(&dlg);
    if (r == int(Trust::Always) && !canAlways)
        return Trust::Once;
    // Any result other than Once or Always counts as No.
    return r == int(Trust::Once) || r == int(Trust::Always) ? Trust(r) : Trust::No;
}

// Shows the certificate the session did not trust and asks whether to trust it once, always (saved
// servers only), or not at all, mapping the result as askPlainText does.
frmFTP::Trust frmFTP::askCertificate(QWidget *parent, const QString &server, const FtpCertificate &cert,
                                     const QString &previous, bool canAlways)
{
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("frmFtpCertificate"));
    dlg.setWindowTitle(QStringLiteral("Certifikát serveru"));
    auto *v = new QVBoxLayout(&dlg);
    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(&dlg);
    icon->setPixmap(dlg.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    top->addWidget(icon);
    // Changed means a pin exists and the certificate's fingerprint differs from it; the dialog
    // then warns about the change and shows the old fingerprint too.
    const bool changed = !previous.isEmpty() && previous != cert.sha256;
    const QString intro =
        changed ? QStringLiteral("Certifikát serveru %1 se změnil! Server předložil jiný certifikát, než kterému "
                                 "jste dříve důvěřovali. Mohl být vyměněn správcem serveru, ale také se může "
                                 "jednat o podvržený server.")
                      .arg(server)
                : QStringLiteral("Certifikát serveru %1 není důvěryhodný (%2). Ověřte, že je to certifikát vašeho "
                                 "serveru (například otisk u jeho správce), než mu budete důvěřovat.")
                      .arg(server, cert.reason);
    auto *text = new QLabel(intro + QStringLiteral("\n\nHeslo se serveru pošle až poté, co certifikátu budete důvěřovat."), &dlg);
    text->setObjectName(QStringLiteral("lblCertText"));
    text->setWordWrap(true);
    top->addWidget(text, 1);
    v->addLayout(top);
    auto *form = new QFormLayout;
    const QLocale cz(QLocale::Czech, QLocale::CzechRepublic);
    auto field = [&](const QString &label, const QString &value, const char *name) {
        auto *l = new QLabel(value, &dlg);
        l->setObjectName(QLatin1String(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setWordWrap(true);
        form->addRow(label, l);
    };
    field(QStringLiteral("Vydáno pro:"), cert.subject, "lblCertSubject");
    field(QStringLiteral("Vydal:"), cert.issuer, "lblCertIssuer");
    // The validity dates are shown in local time, in Czech form.
    field(QStringLiteral("Platnost:"),
          QStringLiteral("od %1 do %2")
              .arg(cz.toString(cert.notBefore.toLocalTime(), QStringLiteral("d.M.yyyy H:mm")),
                   cz.toString(cert.notAfter.toLocalTime(), QStringLiteral("d.M.yyyy H:mm"))),
          "lblCertValidity");
    field(QStringLiteral("Otisk SHA-256:"), cert.sha256, "lblCertSha256");
    if (changed)
        field(QStringLiteral("Dříve důvěryhodný otisk:"), previous, "lblCertPrevious");
    v->addLayout(form);
    auto *buttons = new QDialogButtonBox(&dlg);
    QPushButton *once = buttons->addButton(QStringLiteral("Důvěřovat jednou"), QDialogButtonBox::AcceptRole);
    once->setObjectName(QStringLiteral("cmdTrustOnce"));
    // Pinned with a saved server only; a typed server is trusted for this window's life.
    QPushButton *always = nullptr;
    if (canAlways) {
        always = buttons->addButton(QStringLiteral("Důvěřovat vždy"), QDialogButtonBox::AcceptRole);
        always->setObjectName(QStringLiteral("cmdTrustAlways"));
        always->setToolTip(QStringLiteral("Otisk certifikátu se uloží k serveru; jiný certifikát se bude znovu ověřovat."));
    }
    QPushButton *no = buttons->addButton(QStringLiteral("Zrušit"), QDialogButtonBox::RejectRole);
    no->setObjectName(QStringLiteral("cmdTrustCancel"));
    // Cancel is the default, so Enter alone never trusts a certificate.
    no->setDefault(true);
    QObject::connect(once, &QPushButton::clicked, &dlg, [&] { dlg.done(int(Trust::Once)); });
    if (always)
        QObject::connect(always, &QPushButton::clicked, &dlg, [&] { dlg.done(int(Trust::Always)); });
    QObject::connect(no, &QPushButton::clicked, &dlg, [&] { dlg.done(int(Trust::No)); });
    v->addWidget(buttons);
    dlg.resize(std::max(dlg.sizeHint().width(), 560), dlg.sizeHint().height());
    const int r = Dialogs::exec(&dlg);
    if (r == int(Trust::Always) && !canAlways)
        return Trust::Once;
    return r == int(Trust::Once) || r == int(Trust::Always) ? Trust(r) : Trust::No;
}

void frmFTP::disconnectServer()
{
    // Waits for the session to close, then clears the listing and the folder label.
    m_ftp->CloseConnection();
    m_ftp->waitForFinished();
    lvServer->model()->clear();
    log(CrLf + CrLf + QStringLiteral("- - - Spojení ukončeno ") + now() + QStringLiteral(" - - -") + CrLf);
    setConnectedState(false);
    lblDir->clear();
}

// ---------------------------------------------------------------- remote list

void frmFTP::RefreshServerList()
{
    // Reads the current server folder and rebuilds the list with ".." first. Each entry row stores
    // its index in the session's Directory(), which selectedRemote uses to map a row back to its
    // entry. A failed listing leaves only the ".." row, and a connection found closed afterwards
    // resets the window's state.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool listed = run(m_ftp->GetDirectoryListing());
    lblDir->setText(m_ftp->GetFTPDirectory().trimmed());
    QList<ListRow> rows;
    ListRow up;
    up.text = {QStringLiteral("..")};
    up.icon = QStringLiteral("folder");
    up.data = UpRow;
    rows << up;
    if (listed) {
        const QList<FtpEntry> &entries = m_ftp->Directory();
        const QLocale loc(QLocale::Czech, QLocale::CzechRepublic);
        for (int i = 0; i < entries.size(); ++i) {
            const FtpEntry &e = entries.at(i);
            // The dot entries are skipped, but i still counts them, so each row's index stays the
            // entry's position in Directory().
            if (e.Filename == QLatin1String(".") || e.Filename == QLatin1String(".."))
                continue;
            ListRow r;
            const QString date = e.LastWriteTime.isValid() ? loc.toString(e.LastWriteTime, QStringLiteral("d.M.yyyy H:mm")) : QString();
            QString attrs;
            // Each of the nine flags adds three characters, a letter or " - ", giving 27
            // characters. A folder that is read-only, for example, shows D and R and dashes in the
            // other seven places.
            for (const auto &[on, letter] : {std::pair{e.Archive, " A "}, {e.Compressed, " C "}, {e.Directory, " D "},
                                             {e.Hidden, " H "}, {e.Normal, " N "}, {e.Offline, " O "},
                                             {e.ReadOnly, " R "}, {e.System, " S "}, {e.Temporary, " T "}})
                attrs += on ? QLatin1String(letter) : QLatin1String(" - ");
            r.text = {e.Filename, e.Directory ? QStringLiteral("< Directory >") : QString::number(e.FileSize), date, attrs};
            r.icon = e.Directory ? QStringLiteral("folder") : QStringLiteral("file");
            r.data = i;
            rows << r;
        }
    } else if (!m_ftp->GetLastErrorMessage().isEmpty() && m_ftp->isConnected()) {
        log(CrLf + QStringLiteral("> Výpis složky > STORNO (") + m_ftp->GetLastErrorMessage() + QStringLiteral(")"));
    }
    lvServer->model()->setRows(rows);
    QApplication::restoreOverrideCursor();
    if (!m_ftp->isConnected() && m_connected) {
        // The server closed the connection.
        setConnectedState(false);
    }
    updateCommands();
}

// Returns the current row, or -1 when there is none. The outputs are optional: isUp is set for the
// ".." row, isDir is set for ".." and for folder entries, and name is the row's first column or
// "..". An index outside Directory() reads as not a folder.
int frmFTP::selectedRemote(bool *isUp, bool *isDir, QString *name) const
{
    const int row = lvServer->currentRow();
    if (row < 0 || row >= lvServer->model()->count())
        return -1;
    const int index = lvServer->model()->row(row).data.toInt();
    const bool up = index == UpRow;
    const QList<FtpEntry> &entries = m_ftp->Directory();
    if (isUp)
        *isUp = up;
    if (isDir)
        *isDir = up || (index >= 0 && index < entries.size() && entries.at(index).Directory);
    if (name)
        *name = up ? QStringLiteral("..") : lvServer->model()->text(row, 0);
    return row;
}

void frmFTP::remoteActivated(int)
{
    // Activating a folder, including "..", changes to it; activating a file downloads it.
    if (!m_connected || m_ftp->isBusy() || m_transferring)
        return;
    bool up = false, dir = false;
    QString name;
    if (selectedRemote(&up, &dir, &name) < 0)
        return;
    if (up || dir) {
        // The list is read again even after a failed change, so it shows the folder the session is
        // actually in.
        if (!run(m_ftp->SetFTPDirectory(name)))
            Dialogs::message(this, m_ftp->GetLastErrorMessage());
        RefreshServerList();
        return;
    }
    downloadSelected();
}

// ---------------------------------------------------------------- transfers

bool frmFTP::isPlainLocalName(const QString &name)
{
    // True only for a name that stays a single file inside the local folder: not empty, not "." or
    // "..", and free of "/", "\" and control characters. For example, "../x" and "a\b" are
    // refused.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32)
            return false;
    return true;
}

void frmFTP::onProgress(qint64 current, qint64 total)
{
    if (total < 0) {
        // A zero range makes the bar run continuously; the real range is set on the first report
        // that knows the size.
        pbStatus->setRange(0, 0);   // size unknown: a moving bar
        return;
    }
    // The bar counts in kilobytes above 1 GiB (its values are 32-bit).
    const int shift = total > (qint64(1) << 30) ? 10 : 0;
    pbStatus->setMinimum(0);
    // For example, a 2 GiB total (2147483648 bytes) shifted by 10 gives a maximum of 2097152,
    // which fits in an int, where the unshifted value would overflow.
    pbStatus->setMaximum(int(total >> shift));
    // The value is set only while current is below total.
    if (current < total)
        pbStatus->setValue(int(current >> shift));
}

// Runs one transfer to its end: shows the progress bar, marks the window as transferring, waits
// through run(), logs the result with its time, and then refreshes both lists unless a close is
// pending.
void frmFTP::transfer(bool download, const QString &name, const QString &localPath)
{
    const QString what = download ? QStringLiteral("> Stažení ze serveru ") : QStringLiteral("> Přenesení na server ");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The bar starts at 0 of 100 until onProgress sets the real range.
    pbStatus->setRange(0, 100);
    pbStatus->setValue(0);
    pbStatus->show();
    // m_transferring keeps every other command disabled and delays a close until the transfer
    // ends; m_userCancelled is set again only by the abort button.
    m_transferring = true;
    m_userCancelled = false;
    updateCommands();
    QElapsedTimer clock;
    clock.start();
    const bool ok = run(download ? m_ftp->FTPDownloadFile(localPath, name) : m_ftp->FTPUploadFile(localPath, name));
    // The elapsed nanoseconds are turned into seconds for the log, for example 1500000000 ns gives
    // 1.50.
    const double secs = clock.nsecsElapsed() / 1e9;
    m_transferring = false;
    QApplication::restoreOverrideCursor();
    if (ok) {
        log(CrLf + what + name + QStringLiteral(" za ") + QLocale().toString(secs, 'f', 2) + QStringLiteral(" sek.  > OK "));
    } else {
        // A transfer the user stopped needs no message box; the log says it.
        if (!m_closePending && !m_userCancelled)
            Dialogs::message(this, m_ftp->GetLastErrorMessage());
        log(CrLf + what + name + QStringLiteral(" > STORNO ")
            + (m_userCancelled ? QStringLiteral("(přerušeno)") : QString()));
    }
    pbStatus->hide();
    // A close asked for during the transfer is carried out here, with no refresh of the lists.
    if (m_closePending) {
        close();
        return;
    }
    RefreshServerList();
    refreshLocalFiles();
}

void frmFTP::downloadSelected()
{
    // Only plain files are downloaded; a ".." or folder row does nothing here.
    if (!m_connected || m_ftp->isBusy() || m_transferring)
        return;
    bool up = false, dir = false;
    QString name;
    if (selectedRemote(&up, &dir, &name) < 0 || up || dir)
        return;
    // The server's name becomes the local file name, so names that would leave the local folder
    // are refused and logged as cancelled.
    if (!isPlainLocalName(name)) {
        Dialogs::message(this,
                         QStringLiteral("Název „%1“ nelze použít jako název místního souboru.\r\n"
                                        "Stáhnout lze jen soubor, jehož název neobsahuje „/“ ani „\\“.")
                             .arg(name),
                         QMessageBox::Ok, QMessageBox::Warning);
        log(CrLf + QStringLiteral("> Stažení ze serveru ") + name + QStringLiteral(" > STORNO "));
        return;
    }
    // The file goes straight into the folder currently shown in the local pane.
    const QString local = QDir(m_localFolder).filePath(name);
    if (QFileInfo::exists(local)) {
        if (QFileInfo(local).isDir()) {
            Dialogs::message(this, QStringLiteral("V místní složce již je složka „%1“.").arg(name), QMessageBox::Ok,
                             QMessageBox::Warning);
            log(CrLf + QStringLiteral("> Stažení ze serveru ") + name + QStringLiteral(" > STORNO "));
            return;
        }
        // Replacing an existing file needs a Yes; the default answer is No.
        if (Dialogs::message(this, QStringLiteral("Soubor „%1“ již existuje.\r\nChcete jej nahradit?").arg(local),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QString(), QMessageBox::No)
            != QMessageBox::Yes) {
            log(CrLf + QStringLiteral("> Stažení ze serveru ") + name + QStringLiteral(" > STORNO "));
            return;
        }
    }
    transfer(true, name, local);
}

void frmFTP::uploadSelected()
{
    // Uploads the selected local file under the same name into the current server folder.
    if (!m_connected || m_ftp->isBusy() || m_transferring)
        return;
    const QListWidgetItem *item = File1->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    transfer(false, name, QDir(m_localFolder).filePath(name));
}

// ---------------------------------------------------------------- folders, rename, delete

void frmFTP::createFolder()
{
    // Cancelling the input, or entering only spaces, creates nothing and logs nothing.
    if (!m_connected || m_ftp->isBusy() || m_transferring)
        return;
    const auto answer = Dialogs::inputText(this, AppTitle(), QStringLiteral("Zadejte název složky:"));
    const QString name = answer ? answer->trimmed() : QString();
    if (name.isEmpty())
        return;
    const bool ok = run(m_ftp->CreateFTPDirectory(name));
    if (ok)
        RefreshServerList();
    else
        Dialogs::message(this, m_ftp->GetLastErrorMessage());
    log(CrLf + QStringLiteral("> Vytvoření složky = ") + name + (ok ? QStringLiteral(" > OK ") : QStringLiteral(" > STORNO ")));
}

// Renames the selected file only; folders and ".." are left alone. An empty answer does nothing;
// otherwise the result is logged and shown.
void frmFTP::renameSelected()
{
    if (!m_connected || m_ftp->isBusy() || m_transferring)
        return;
    bool up = false, dir = false;
    QString name;
    if (selectedRemote(&up, &dir, &name) < 0 || up || dir)
        return;
    const auto answer = Dialogs::inputText(this, AppTitle(), QStringLiteral("Zadejte nový název souboru:"), name);
    const QString newName = answer ? answer->trimmed() : QString();
    if (newName.isEmpty())
        return;
    const bool ok = run(m_ftp->RenameFTPFile(name, newName));
    log(CrLf + QStringLiteral("> Přejmenování souboru ") + name + QStringLiteral(" na ") + newName
        + (ok ? QStringLiteral(" > OK ") : QStringLiteral(" > STORNO ")));
    if (ok)
        RefreshServerList();
    else
        Dialogs::message(this, m_ftp->GetLastErrorMessage());
}

// Deletes the selected file or folder after a Yes, using the command that matches the kind of
// entry.
void frmFTP::deleteSelected()
{
    if (!m_connected || m_ftp->isBusy() || m_transferring)
        return;
    bool up = false, dir = false;
    QString name;
    if (selectedRemote(&up, &dir, &name) < 0 || up)
        return;   // ".." stands for no entry: nothing to delete
    if (Dialogs::message(this, QStringLiteral("Opravdu chcete vymazat '") + name + QStringLiteral("'?"),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QStringLiteral("Odstranění?"))
        != QMessageBox::Yes)
        return;
    const QString what = dir ? QStringLiteral("> Odstranění složky ") : QStringLiteral("> Odstranění souboru ");
    const bool ok = run(dir ? m_ftp->RemoveFTPDirectory(name) : m_ftp->DeleteFTPFile(name));
    log(CrLf + what + name + (ok ? QStringLiteral(" > OK ") : QStringLiteral(" > STORNO ")));
    if (ok)
        RefreshServerList();
    else
        Dialogs::message(this, m_ftp->GetLastErrorMessage());
}

// ---------------------------------------------------------------- local pane

void frmFTP::setLocalFolder(const QString &path)
{
    // Paths that are not readable folders are ignored. The stored path is absolute, so the prefix
    // test in the directoryLoaded handler compares like with like.
    const QFileInfo fi(path);
    if (!fi.isDir() || !fi.isReadable())
        return;
    m_localFolder = fi.absoluteFilePath();
    // The tree is moved only when its model exists; until the model has loaded that branch, the
    // index may not be valid yet, and the directoryLoaded handler selects the folder later.
    if (m_dirModel) {
        const QModelIndex i = m_dirModel->index(m_localFolder);
        Dir1->setCurrentIndex(i);
        Dir1->expand(i);
        Dir1->scrollTo(i);
    }
    refreshLocalFiles();
}

// Shows the chosen volume, or, when it cannot be read, returns the combo to its first entry and
// shows the root.
void frmFTP::showLocalDrive(const QString &drive)
{
    const QFileInfo fi(drive);
    if (fi.isDir() && fi.isReadable()) {
        setLocalFolder(drive);
        return;
    }
    Drive1->setCurrentIndex(0);
    setLocalFolder(QDir::rootPath());
}

// Lists the files, including hidden ones, of the current folder, sorted by name without regard to
// case, and keeps the selection on the same file name if it is still there.
void frmFTP::refreshLocalFiles()
{
    const QString current = File1->currentItem() ? File1->currentItem()->text() : QString();
    File1->clear();
    const QStringList files = QDir(m_localFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    File1->addItems(files);
    if (!current.isEmpty())
        selectLocalFile(current);
}

// Selects the first item whose text equals name exactly; no match leaves the selection empty.
void frmFTP::selectLocalFile(const QString &name)
{
    const QList<QListWidgetItem *> found = File1->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        File1->setCurrentItem(found.constFirst());
}

// ---------------------------------------------------------------- closing

bool frmFTP::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+C, Ctrl+A, Ctrl+Z (and the other editing keys) in a text box of the bar
    // edit the text, as in any text box; the window's commands of the same keys
    // (connect, new folder, refresh) apply outside the text boxes.
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit *>(watched)) {
        auto *k = static_cast<QKeyEvent *>(event);
        for (QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                                              QKeySequence::Redo, QKeySequence::SelectAll, QKeySequence::Delete}) {
            if (k->matches(key)) {
                // Accepting the override makes the key go to the text box instead of the window's
                // shortcut; returning false lets the box still receive the key press.
                k->accept();
                return false;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmFTP::closeEvent(QCloseEvent *e)
{
    // While a command, transfer or connect is running, the window stays open: run(), transfer() or
    // connectServer() closes it once m_closePending is seen.
    if (m_ftp->isBusy() || m_transferring || m_connecting) {
        // A transfer ends first: cancelled, its temporary file removed; the window
        // closes as soon as the command has finished.
        m_closePending = true;
        m_ftp->cancel();
        e->ignore();
        return;
    }
    // Otherwise the connection is closed, waiting at most 5000 ms for the session, before the
    // window is accepted as closed.
    m_ftp->CloseConnection();
    m_ftp->waitForFinished(5000);
    e->accept();
}
