/*
 * Lists the subfolders and files of one shown folder in two list views under a drive box, and
 * creates, deletes and opens files from them. The helpers in FileBrowserLogic build the drive
 * entries, the list rows and the Czech error texts, and make the POSIX calls. The two dialogs
 * check a typed name or confirm a path and then call those helpers, and FileBrowser ties
 * everything together. showFolder is the only code that assigns m_folder; it also moves the
 * process working directory and the watched path, then rebuilds both lists through loadDisk and
 * loadFile. The constructor binds the menu commands before applySettings looks up their actions,
 * and fills m_drives before showFolder maps a folder to its drive.
 */
#include "filebrowser.h"

#include "frmfileinfo.h"

#include "documents/documenthost.h"
#include "documents/filecommands.h"
#include "platform/datetext.h"
#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/msgbox.h"
#include "platform/settings.h"

#include <QCollator>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileBrowserLogic {

// Returns the key of the first table entry whose extension ends the lower-cased name, so
// "Photo.JPG" gives "img" and "a.tar.gz", which matches no entry, gives "file". The test is a
// plain suffix match, so a name that is only the extension, such as ".sql", matches too.
QString iconKeyFor(const QString &fileName)
{
    static const QList<std::pair<QStringList, QString>> table = {
        {{".bmp", ".gif", ".jpg", ".png", ".tif", ".emf", ".wmf"}, "img"},
        {{".rtf"}, "rtf"},
        {{".txt"}, "txt"},
        {{".asp", ".cgi", ".dhtml", ".shtml", ".xhtml", ".htm", ".html", ".php", ".phtml"}, "web"},
        {{".xml", ".dtd", ".xsl"}, "xml"},
        {{".js", ".vb", ".vbs"}, "js"},
        {{".css", ".asa", ".inc"}, "css"},
        {{".sql"}, "sql"},
        {{".zip", ".arc", ".ace", ".cab", ".rar"}, "zip"},
        {{".exe"}, "exe"},
    };
    const QString lower = fileName.toLower();
    for (const auto &[ends, key] : table)
        for (const QString &e : ends)
            if (lower.endsWith(e))
                return key;
    return QStringLiteral("file");
}

// Each key maps to a pair of theme icon names, and both are handed to themeIcon together. A key
// missing from the table gets the "unknown" / "text-x-generic" pair.
QIcon iconFor(const QString &key)
{
    static const QHash<QString, std::pair<const char *, const char *>> names = {
        {"up", {"go-up", "go-previous"}},
        {"folder", {"folder", "inode-directory"}},
        {"file", {"text-x-generic", "unknown"}},
        {"rtf", {"application-rtf", "x-office-document"}},
        {"img", {"image-x-generic", "image"}},
        {"web", {"text-html", "text-x-generic"}},
        {"txt", {"text-plain", "text-x-generic"}},
        {"xml", {"text-xml", "application-xml"}},
        {"js", {"application-javascript", "text-x-javascript"}},
        {"css", {"text-css", "text-x-generic"}},
        {"sql", {"application-sql", "text-x-sql"}},
        {"zip", {"application-zip", "package-x-generic"}},
        {"exe", {"application-x-executable", "system-run"}},
    };
    const auto n = names.value(key, {"unknown", "text-x-generic"});
    return themeIcon(QLatin1String(n.first), QLatin1String(n.second));
}

// The root entry always comes first and the home folder last, with the kept volumes sorted by
// mount path between them. A volume is kept only when it is valid, ready and not the root, is
// mounted from a /dev/ block device other than a loop device or uses one of the listed network
// file system types, is a directory, and does not lie in or under a skipUnder path.
QList<Drive> drives()
{
    QList<Drive> out;
    out.append({QStringLiteral("/"), QStringLiteral("/  (kořenová složka)")});
    static const QStringList skipUnder = {"/proc", "/sys", "/dev", "/run/user", "/snap", "/boot/efi"};
    static const QStringList network = {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs"};
    QList<Drive> volumes;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady() || s.isRoot())
            continue;
        const QString root = s.rootPath();
        const QByteArray dev = s.device();
        const bool block = dev.startsWith("/dev/") && !dev.startsWith("/dev/loop");
        if (!block && !network.contains(QString::fromLatin1(s.fileSystemType())))
            continue;
        if (!QFileInfo(root).isDir())   // files mounted into a container, and the like
            continue;
        // Matches the path itself or anything below it, so "/dev" and "/dev/shm" are skipped while
        // a mount at "/device" is not.
        if (std::any_of(skipUnder.begin(), skipUnder.end(),
                        [&](const QString &p) { return root == p || root.startsWith(p + QLatin1Char('/')); }))
            continue;
        const QString name = s.displayName();
        // The label is the mount path alone when the volume has no name or its name repeats the
        // path. Otherwise it is "path  [name]", e.g. "/media/usb  [DATA]".
        volumes.append({root, name.isEmpty() || name == root ? root : root + QStringLiteral("  [") + name + QLatin1Char(']')});
    }
    std::sort(volumes.begin(), volumes.end(), [](const Drive &a, const Drive &b) { return a.path < b.path; });
    out += volumes;
    const QString home = QDir::homePath();
    // When home is the root, the first entry already covers it.
    if (home != QLatin1String("/"))
        out.append({home, QStringLiteral("~  domovská složka")});
    return out;
}

// "/" holds every path. Any other drive holds the path only when the path equals it or continues
// after a slash, so "/mnt/usb" holds "/mnt/usb/a" but not "/mnt/usbx". Among holders the longest
// drive path wins, and ties go to the earlier entry. With "/", "/home" and "/home/x", the path
// "/home/x/docs" gives the index of "/home/x". Lists from drives() always start with "/", so for
// them the result is never -1.
int driveOf(const QList<Drive> &drives, const QString &path)
{
    int best = -1;
    for (int i = 0; i < drives.size(); ++i) {
        const QString &d = drives.at(i).path;
        const bool holds = d == QLatin1String("/") || path == d || path.startsWith(d + QLatin1Char('/'));
        if (holds && (best < 0 || d.size() > drives.at(best).path.size()))
            best = i;
    }
    return best;
}

QString joinPath(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

namespace {
QString dateText(const QDateTime &d) { return DateText::shortDateTime(d); }
// Sort key of a date column: milliseconds since the epoch, or a null QVariant when the date is
// invalid.
QVariant dateKey(const QDateTime &d) { return d.isValid() ? QVariant(d.toMSecsSinceEpoch()) : QVariant(); }

// Orders by Czech collation, ignoring case. Names the collator counts as equal, such as "Readme"
// and "README", fall back to QString's code-unit order, so the result does not depend on the input
// order.
void sortByName(QFileInfoList &list)
{
    QCollator c{QLocale(QLocale::Czech, QLocale::Czechia)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(list.begin(), list.end(), [&c](const QFileInfo &a, const QFileInfo &b) {
        const int r = c.compare(a.fileName(), b.fileName());
        return r != 0 ? r < 0 : a.fileName() < b.fileName();
    });
}
} // namespace

// The ".." row comes first, with the "up" icon, empty date text and no sort keys. In each folder
// row the last field holds one sort key per column, and the name column's key is left null.
QList<ListRow> folderRows(const QString &folder)
{
    QList<ListRow> rows;
    if (folder != QLatin1String("/"))
        rows.append(ListRow{{QStringLiteral(".."), QString()}, QStringLiteral("up"), {}, {}, {}});
    // Hidden (dot) folders stay out, as hidden files do.
    QFileInfoList dirs = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    sortByName(dirs);
    for (const QFileInfo &fi : std::as_const(dirs)) {
        const QDateTime d = fi.lastModified();
        rows.append(ListRow{{fi.fileName(), dateText(d)}, QStringLiteral("folder"), {}, {}, {QVariant(), dateKey(d)}});
    }
    return rows;
}

// Each row shows the size in bytes as text and also carries it as a numeric key. The size column
// sorts by key, so 9 comes before 10 instead of after it as text would.
QList<ListRow> fileRows(const QString &folder)
{
    QList<ListRow> rows;
    // QDir::Files without Hidden and System: no dot files, sockets, devices or broken links.
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::NoSort);
    sortByName(files);
    for (const QFileInfo &fi : std::as_const(files)) {
        const QDateTime d = fi.lastModified();
        const qint64 size = fi.size();
        rows.append(ListRow{{fi.fileName(), QString::number(size), dateText(d)}, iconKeyFor(fi.fileName()), {}, {},
                            {QVariant(), QVariant(size), dateKey(d)}});
    }
    return rows;
}

// Refuses only the slash, the NUL character and the names "." and "..". An empty name passes here,
// and a name that is too long is left for the file system call to report as ENAMETOOLONG.
QString nameProblem(const QString &name)
{
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("Název nesmí obsahovat lomítko „/“, nový soubor či složka vzniká jen v zobrazené složce.");
    if (name.contains(QChar(0)))
        return QStringLiteral("Název nesmí obsahovat nulový znak.");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("Názvy „.“ a „..“ označují zobrazenou a nadřazenou složku, nelze je použít.");
    return QString();
}

// Maps the common errno values to fixed texts. Any other value gets a generic prefix plus the
// system's strerror message, decoded from the local 8-bit encoding. EDQUOT is a case only where
// the platform defines it.
QString reasonText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("Nemáte oprávnění k této operaci.");
    case EROFS:
        return QStringLiteral("Svazek je připojen jen pro čtení.");
    case ENOSPC:
        return QStringLiteral("Na disku není dost místa.");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("Byla překročena disková kvóta.");
#endif
    case EEXIST:
        return QStringLiteral("Položka tohoto názvu již existuje.");
    case ENAMETOOLONG:
        return QStringLiteral("Název je příliš dlouhý.");
    case ENOENT:
        return QStringLiteral("Soubor nebo složka neexistuje.");
    case ENOTDIR:
        return QStringLiteral("Část cesty není složka.");
    case EISDIR:
        return QStringLiteral("Jde o složku, ne o soubor.");
    case EBUSY:
        return QStringLiteral("Soubor je používán.");
    case EIO:
        return QStringLiteral("Chyba čtení nebo zápisu na disk.");
    default:
        return QStringLiteral("Chyba systému: ") + QString::fromLocal8Bit(std::strerror(error));
    }
}

namespace {
// Always returns false, so callers can record the reason and fail in one return statement. A null
// reason pointer just skips the text.
bool fail(QString *reason, int error)
{
    if (reason)
        *reason = reasonText(error);
    return false;
}
} // namespace

bool createFolder(const QString &path, QString *reason)
{
    // mkdir refuses an existing entry of any kind with EEXIST, and the 0777 mode is narrowed by
    // the process umask.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0)
        return fail(reason, errno);
    return true;
}

bool createFile(const QString &path, QString *reason)
{
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes creation fail with EEXIST when any entry already has the name, even a dangling
    // symbolic link, so an existing file is never truncated. The 0666 mode is narrowed by the
    // umask.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(reason, errno);
    // One empty line, as the program's text files end their lines.
    const ssize_t n = ::write(fd, "\r\n", 2);
    // A short write that sets no errno is reported as ENOSPC. For example, n == 1 gives ENOSPC,
    // while n == -1 gives the write's own errno.
    const int writeError = n == 2 ? 0 : (n < 0 ? errno : ENOSPC);
    const bool closed = ::close(fd) == 0;
    const int closeError = closed ? 0 : errno;
    // On a failed write or close, the half-made file is unlinked. The write error is reported in
    // preference to the close error, since it happened first.
    if (writeError || !closed) {
        ::unlink(native.constData());
        return fail(reason, writeError ? writeError : closeError);
    }
    return true;
}

bool deleteFile(const QString &path, QString *reason)
{
    // unlink removes a symbolic link itself rather than its target, and it refuses a directory,
    // whose errno then becomes the reason.
    if (::unlink(QFile::encodeName(path).constData()) != 0)
        return fail(reason, errno);
    return true;
}

} // namespace FileBrowserLogic

using namespace FileBrowserLogic;

// ---- new file or folder ----

frmDirFileAdd::frmDirFileAdd(bool folderMode, const QString &folder, QWidget *parent)
    : QDialog(parent)
    , FolderMode(folderMode)
{
    setObjectName(QStringLiteral("frmDirFileAdd"));
    setWindowTitle(folderMode ? QStringLiteral("  Vytvoření nové složky") : QStringLiteral("  Vytvoření nového souboru"));
    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *pic = new QLabel(this);
    pic->setPixmap(themeIcon(folderMode ? QStringLiteral("folder-new") : QStringLiteral("document-new")).pixmap(32, 32));
    pic->setAlignment(Qt::AlignTop);
    top->addWidget(pic);
    lblZprava = new QLabel(this);
    lblZprava->setObjectName(QStringLiteral("lblZprava"));
    lblZprava->setText(folderMode ? QStringLiteral("Prosím zvolte si vhodný název nové složky.\r\nSložky se dvěma shodnými názvy nelze vytvořit!")
                                  : QStringLiteral("Prosím zvolte si vhodný název nového souboru.\r\nSoubory se dvěma shodnými názvy nelze vytvořit!"));
    top->addWidget(lblZprava, 1);
    v->addLayout(top);
    // The target folder is kept only as lblDir's text, which runAction reads back; the label can
    // be selected with the mouse but not edited.
    lblDir = new QLabel(folder, this);
    lblDir->setObjectName(QStringLiteral("lblDir"));
    lblDir->setWordWrap(true);
    lblDir->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = lblDir->font();
    bold.setBold(true);
    lblDir->setFont(bold);
    v->addWidget(lblDir);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    v->addWidget(txtName);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdYes = new QPushButton(QStringLiteral("&Ano"), this);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdYes->setDefault(true);             // Enter in the name box runs the action
    cmdNo = new QPushButton(QStringLiteral("&Ne"), this);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    cmdNo->setAutoDefault(false);
    buttons->addWidget(cmdYes);
    buttons->addWidget(cmdNo);
    v->addLayout(buttons);
    connect(cmdYes, &QPushButton::clicked, this, &frmDirFileAdd::runAction);
    connect(cmdNo, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(380);
    // SetFixedSize makes the dialog take exactly its layout's size, at least 380 wide.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Checks run in order: empty name, nameProblem, an existing entry, then the create call. Each
// failure shows a message and leaves the dialog open for another name. Only success stores the
// path and accepts, so createdPath is empty unless exec returned Accepted.
void frmDirFileAdd::runAction()
{
    const QString name = txtName->text();
    const QString failed = FolderMode ? QStringLiteral("Vytvoření nové složky se nepovedlo! ")
                                      : QStringLiteral("Vytvoření nového souboru se nepovedlo! ");
    if (name.isEmpty()) {
        MsgBox::info(this, FolderMode ? QStringLiteral("Vytvoření nové složky se nepovedlo! Název zvolené složky již existuje.")
                                      : QStringLiteral("Vytvoření nového souboru se nepovedlo! Název zvoleného souboru již existuje."));
        return;
    }
    if (const QString p = nameProblem(name); !p.isEmpty()) {
        MsgBox::info(this, failed + p, QMessageBox::Warning);
        return;
    }
    const QString path = joinPath(lblDir->text(), name);
    const QFileInfo fi(path);
    // A folder name is refused when anything exists there, including a dangling link, which
    // exists() alone misses. A file name is pre-checked only against regular files; any other
    // existing entry is left to O_EXCL in createFile and its EEXIST reason.
    if (FolderMode ? (fi.exists() || fi.isSymLink()) : fi.isFile()) {
        MsgBox::info(this, FolderMode ? QStringLiteral("Vytvoření nové složky se nepovedlo! Název zvolené složky již existuje.")
                                      : QStringLiteral("Vytvoření nového souboru se nepovedlo! Zvolený název souboru již existuje."));
        return;
    }
    QString reason;
    if (!(FolderMode ? createFolder(path, &reason) : createFile(path, &reason))) {
        MsgBox::info(this, failed + reason, QMessageBox::Warning);
        return;
    }
    m_created = path;
    accept();
}

// ---- delete ----

frmDirFileDel::frmDirFileDel(const QString &path, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDirFileDel"));
    setWindowTitle(QStringLiteral("  Odstranění souboru"));
    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *pic = new QLabel(this);
    pic->setPixmap(themeIcon(QStringLiteral("edit-delete")).pixmap(32, 32));
    pic->setAlignment(Qt::AlignTop);
    top->addWidget(pic);
    lblZprava = new QLabel(QStringLiteral("Skutečně jste si dobře rozmysleli, zda chcete trvale odstranit vybraný soubor?"), this);
    lblZprava->setObjectName(QStringLiteral("lblZprava"));
    lblZprava->setWordWrap(true);
    top->addWidget(lblZprava, 1);
    v->addLayout(top);
    // The path to delete lives only in lblDir's text, which runAction reads back.
    lblDir = new QLabel(path, this);
    lblDir->setObjectName(QStringLiteral("lblDir"));
    lblDir->setWordWrap(true);
    lblDir->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = lblDir->font();
    bold.setBold(true);
    lblDir->setFont(bold);
    v->addWidget(lblDir);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdYes = new QPushButton(QStringLiteral("&Ano"), this);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdYes->setDefault(true);
    cmdNo = new QPushButton(QStringLiteral("&Ne"), this);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    cmdNo->setAutoDefault(false);
    buttons->addWidget(cmdYes);
    buttons->addWidget(cmdNo);
    v->addLayout(buttons);
    connect(cmdYes, &QPushButton::clicked, this, &frmDirFileDel::runAction);
    connect(cmdNo, &QPushButton::clicked, this, &QDialog::reject);
    setFixedWidth(400);
}

// An entry that no longer exists, not even as a dangling link, counts as deleted, and the dialog
// accepts without calling unlink. A failed unlink shows the reason and keeps the dialog open.
void frmDirFileDel::runAction()
{
    const QString path = lblDir->text();
    const QFileInfo fi(path);
    if (fi.exists() || fi.isSymLink()) {
        QString reason;
        if (!deleteFile(path, &reason)) {
            MsgBox::info(this, QStringLiteral("Odstranění souboru se nepovedlo! ") + reason, QMessageBox::Warning);
            return;
        }
    }
    accept();
}

// ---- the panel ----

namespace {
// The drive box reads the mounted volumes again each time it opens.
class DriveBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // Called just before the popup opens. FileBrowser sets it to fillDrives, so volumes mounted
    // since the last opening appear.
    std::function<void()> beforePopup;
    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

// Index i is the caption of the view commands ending in i, which setView turns into
// ListView::View(i).
const char *const kViewCaptions[] = {"Ikony", "Malé ikony", "Seznam", "Detaily"};
} // namespace

// The first field names the menu a row belongs to; the view rows name "mDirView" and "mFilesView",
// the ids of the two "Zobrazit" rows. The rows with a trailing true are the ones setView and the
// full-row and grid toggles later check and uncheck. The keys after the tab are handled by
// keyInFolders and keyInFiles, not by these rows.
const QList<Command> &FileBrowser::commandTable()
{
    // The key a command answers to in its list stands after a tab, in the menu's key column.
    static const QList<Command> t = {
        {"mDir", "mDirAdd", "Přidat složku\t+", {}, "folder-new"},
        {"mDir", "mDirRefresh", "Obnovit\tR", {}, "view-refresh"},
        {"mDir", "-"},
        {"mDir", "mDirView", "Zobrazit"},
        {"mDirView", "mDirView0", kViewCaptions[0], {}, {}, true},
        {"mDirView", "mDirView1", kViewCaptions[1], {}, {}, true},
        {"mDirView", "mDirView2", kViewCaptions[2], {}, {}, true},
        {"mDirView", "mDirView3", kViewCaptions[3], {}, {}, true},
        {"mDir", "mDirFullRow", "Vybrat celý řádek", {}, {}, true},
        {"mDir", "mDirVgrid", "Zobrazit mřížku", {}, {}, true},
        {"mDir", "-"},
        {"mDir", "mDirHelp", "Nápo&věda", {}, "help-contents"},

        {"mFiles", "mFilesAdd", "Přidat soubor\t+", {}, "document-new"},
        {"mFiles", "mFilesDel", "Odstranit soubor\tDel", {}, "edit-delete"},
        {"mFiles", "mFilesRefresh", "Obnovit\tR", {}, "view-refresh"},
        {"mFiles", "mFilesInfo", "Informace o souboru\tI", {}, "document-properties"},
        {"mFiles", "-"},
        {"mFiles", "mFilesView", "Zobrazit"},
        {"mFilesView", "mFilesView0", kViewCaptions[0], {}, {}, true},
        {"mFilesView", "mFilesView1", kViewCaptions[1], {}, {}, true},
        {"mFilesView", "mFilesView2", kViewCaptions[2], {}, {}, true},
        {"mFilesView", "mFilesView3", kViewCaptions[3], {}, {}, true},
        {"mFiles", "mFilesFullRow", "Vybrat celý řádek", {}, {}, true},
        {"mFiles", "mFilesVgrid", "Zobrazit mřížku", {}, {}, true},
        {"mFiles", "-"},
        {"mFiles", "mFilesHelp", "Nápo&věda", {}, "help-contents"},
    };
    return t;
}

FileBrowser::FileBrowser(DocumentHost &host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("FileBrowser"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    auto *box = new DriveBox(this);
    box->beforePopup = [this] { fillDrives(); };
    // Drive1 holds the DriveBox only as a plain QComboBox, so beforePopup is set through box
    // first.
    Drive1 = box;
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setToolTip(QStringLiteral("Jednotka: kořenová složka, připojené svazky a domovská složka"));
    Drive1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Drive1->setMinimumContentsLength(8);
    v->addWidget(Drive1);
    connect(Drive1, &QComboBox::activated, this, &FileBrowser::driveChosen);

    // One icon hash, built once per panel, serves both models.
    QHash<QString, QIcon> icons;
    for (const char *k : {"up", "folder", "file", "rtf", "img", "web", "txt", "xml", "js", "css", "sql", "zip", "exe"})
        icons.insert(QLatin1String(k), iconFor(QLatin1String(k)));

    lvDisk = new ListView(this);
    lvDisk->setObjectName(QStringLiteral("lvDisk"));
    lvDisk->model()->setHeaders({QStringLiteral("Název"), QStringLiteral("Datum")});
    // Column 1 of the folder list is the date, sorted by its millisecond key instead of its
    // displayed text.
    lvDisk->model()->setSortBy(1, ListModel::SortBy::Key);
    lvDisk->model()->setIcons(icons);
    lvDisk->setHeaderClickSorts(true);
    lvDisk->setSorted(true);      // the folder list is sorted after each fill
    v->addWidget(lvDisk, 1);

    lvFile = new ListView(this);
    lvFile->setObjectName(QStringLiteral("lvFile"));
    lvFile->model()->setHeaders({QStringLiteral("Název"), QStringLiteral("Velikost/Bajty"), QStringLiteral("Datum")});
    lvFile->model()->setSortBy(1, ListModel::SortBy::Key);
    lvFile->model()->setSortBy(2, ListModel::SortBy::Key);
    lvFile->model()->setIcons(icons);
    lvFile->setHeaderClickSorts(true);
    v->addWidget(lvFile, 1);

    // buildMenus has to come first, because applySettings looks up the FullRow and Vgrid actions
    // and calls setChecked on them without a null check.
    buildMenus();
    Settings &s = m_host.settings();
    applySettings(lvDisk, s.Dir, QStringLiteral("mDirView"), QStringLiteral("mDirFullRow"), QStringLiteral("mDirVgrid"));
    applySettings(lvFile, s.Files, QStringLiteral("mFilesView"), QStringLiteral("mFilesFullRow"), QStringLiteral("mFilesVgrid"));

    connect(lvDisk, &ListView::activated, this, &FileBrowser::enterFolder);
    connect(lvFile, &ListView::activated, this, &FileBrowser::openFile);
    connect(lvDisk, &ListView::keyReleased, this, &FileBrowser::keyInFolders);
    connect(lvFile, &ListView::keyReleased, this, &FileBrowser::keyInFiles);
    connect(lvDisk, &ListView::contextMenuRequested, this, [this](const QPoint &p) {
        // Refreshing the enabled state before each popup lets the Del and Info rows follow the
        // current file selection through their rule.
        m_commands.updateEnabled();
        mDir->popup(p);
    });
    connect(lvFile, &ListView::contextMenuRequested, this, [this](const QPoint &p) {
        m_commands.updateEnabled();
        mFiles->popup(p);
    });

    // Changes made outside (another program, a save into the shown folder) show up.
    m_watcher = new QFileSystemWatcher(this);
    auto *later = new QTimer(this);
    later->setSingleShot(true);
    later->setInterval(250);
    // Each change restarts the single-shot 250 ms timer, so a burst of changes leads to a single
    // reload.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, later, qOverload<>(&QTimer::start));
    connect(later, &QTimer::timeout, this, [this] {
        QString f = m_folder;
        // Walks up to the nearest existing folder. For example, if "/home/x/tmp/a" is shown and
        // both it and "/home/x/tmp" are gone, the walk ends at "/home/x". It stops at "/" in any
        // case.
        while (!QFileInfo(f).isDir() && f != QLatin1String("/"))   // the shown folder went away
            f = QFileInfo(f).path();
        if (f != m_folder)
            showFolder(f);
        else {
            loadDisk();
            loadFile();
        }
    });
    // m_folder is still empty here, so the box selects the drive of the process's current
    // directory until showFolder runs.
    fillDrives();
}

void FileBrowser::buildMenus()
{
    m_commands.declare(commandTable(), this);
    // Delete and Info are enabled only while the file list has a current row.
    auto rule = [this] { return !selectedFile().isEmpty(); };
    m_commands.bind(QStringLiteral("mDirAdd"), [this] { newFolder(); });
    m_commands.bind(QStringLiteral("mDirRefresh"), [this] { loadDisk(); });
    m_commands.bind(QStringLiteral("mFilesAdd"), [this] { newFile(); });
    m_commands.bind(QStringLiteral("mFilesDel"), [this] { deleteSelected(); }, rule);
    m_commands.bind(QStringLiteral("mFilesRefresh"), [this] { loadFile(); });
    m_commands.bind(QStringLiteral("mFilesInfo"), [this] { showInfo(); }, rule);
    for (const char *id : {"mDirHelp", "mFilesHelp"})
        m_commands.bind(QLatin1String(id), [this] {
            ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("filebrowser.htm"), m_host.dialogParent());
        });
    struct Target {
        ListView *view;
        ListViewSettings *settings;
        QString prefix, full, grid;
    };
    Settings &s = m_host.settings();
    for (const Target &t : {Target{lvDisk, &s.Dir, QStringLiteral("mDirView"), QStringLiteral("mDirFullRow"), QStringLiteral("mDirVgrid")},
                            Target{lvFile, &s.Files, QStringLiteral("mFilesView"), QStringLiteral("mFilesFullRow"), QStringLiteral("mFilesVgrid")}}) {
        // Four view commands per list, suffixes 0 to 3, each routed to setView with that list, its
        // settings and its prefix.
        for (int i = 0; i < 4; ++i)
            m_commands.bind(t.prefix + QString::number(i), [this, t, i] { setView(t.view, *t.settings, i, t.prefix); });
        m_commands.bind(t.full, [this, t] {
            // Each toggle flips the view's state, then copies the view's actual state into both
            // the settings and the check mark, so all three agree.
            t.view->setFullRowSelect(!t.view->fullRowSelect());
            t.settings->fullRow = t.view->fullRowSelect();
            m_commands.action(t.full)->setChecked(t.settings->fullRow);
        });
        m_commands.bind(t.grid, [this, t] {
            t.view->setGridLines(!t.view->gridLines());
            t.settings->grid = t.view->gridLines();
            m_commands.action(t.grid)->setChecked(t.settings->grid);
        });
    }
    mDir = m_commands.buildMenu({QStringLiteral("mDir"), QStringLiteral("Dir")}, this);
    mFiles = m_commands.buildMenu({QStringLiteral("mFiles"), QStringLiteral("Files")}, this);
}

void FileBrowser::setView(ListView *v, ListViewSettings &s, int view, const QString &prefix)
{
    // A stored view outside 0..3 is clamped, e.g. 7 becomes 3 and -1 becomes 0, and the clamped
    // value is written back to the settings. Exactly one of the four view actions ends up checked.
    view = std::clamp(view, 0, 3);
    v->setView(ListView::View(view));
    s.view = view;
    for (int i = 0; i < 4; ++i)
        if (QAction *a = m_commands.action(prefix + QString::number(i)))
            a->setChecked(i == view);
}

void FileBrowser::applySettings(ListView *v, ListViewSettings &s, const QString &viewPrefix, const QString &full,
                                const QString &grid)
{
    ListViewSettings &stored = s;
    setView(v, stored, s.view, viewPrefix);
    v->setFullRowSelect(s.fullRow);
    v->setGridLines(s.grid);
    m_commands.action(full)->setChecked(s.fullRow);
    m_commands.action(grid)->setChecked(s.grid);
    // Only as many columns get a width as the settings hold; the remaining columns keep their
    // default.
    for (int i = 0; i < s.widths.size(); ++i)
        v->setColumnWidth(i, int(s.widths.at(i)));
    // Widths the user drags are kept for the next start.
    if (auto *h = v->findChild<QHeaderView *>())
        connect(h, &QHeaderView::sectionResized, this, [v, &stored](int column, int, int) {
            // Only columns already present in stored.widths are updated, so the list never grows.
            // The lambda keeps a reference into the host's settings, so those settings have to
            // outlive the header.
            if (column >= 0 && column < stored.widths.size())
                stored.widths[column] = v->columnWidth(column);
        });
}

void FileBrowser::fillDrives()
{
    // Rebuilds m_drives and the box items, each item carrying its path as user data and as
    // tooltip. Signals are blocked so that clearing and refilling emit nothing. Because m_drives
    // starts with "/", driveOf always gives a valid index here.
    m_drives = drives();
    const QSignalBlocker block(Drive1);
    Drive1->clear();
    for (const Drive &d : std::as_const(m_drives)) {
        Drive1->addItem(themeIcon(d.path == QDir::homePath() ? QStringLiteral("user-home")
                                  : d.path == QLatin1String("/") ? QStringLiteral("drive-harddisk-root")
                                                                 : QStringLiteral("drive-harddisk"),
                                  QStringLiteral("drive-harddisk")),
                        d.label, d.path);
        Drive1->setItemData(Drive1->count() - 1, d.path, Qt::ToolTipRole);
    }
    Drive1->setCurrentIndex(driveOf(m_drives, m_folder.isEmpty() ? QDir::currentPath() : m_folder));
}

void FileBrowser::driveChosen(int index)
{
    if (index < 0 || index >= m_drives.size())
        return;
    const Drive d = m_drives.at(index);
    // A drive not visited yet has no entry, so the drive's own path is used. A remembered folder
    // that has since vanished also falls back to that path.
    QString target = m_lastOfDrive.value(d.path, d.path);
    if (!QFileInfo(target).isDir())
        target = d.path;
    const QFileInfo fi(target);
    // A folder needs read and execute permission to be listed and entered. Without them the user
    // gets a status note and the root is shown instead.
    if (!fi.isDir() || !fi.isReadable() || !fi.isExecutable()) {
        // A volume that cannot be read: back to the root.
        m_host.showStatusNote(QStringLiteral("Jednotku „%1“ nelze přečíst.").arg(d.path));
        target = QStringLiteral("/");
    }
    showFolder(target);
}

void FileBrowser::showFolder(const QString &folder)
{
    // The path is made absolute and cleaned, so "/home/x/../y/" becomes "/home/y". A path that is
    // not a directory returns here and leaves every state unchanged.
    const QString f = QDir::cleanPath(QDir(folder).absolutePath());
    if (!QFileInfo(f).isDir())
        return;
    if (!m_folder.isEmpty())
        m_watcher->removePath(m_folder);
    m_folder = f;
    QDir::setCurrent(f);
    m_watcher->addPath(f);
    const int d = driveOf(m_drives, f);
    if (d >= 0) {
        // Remembered under the drive's path so driveChosen can return to this folder later.
        m_lastOfDrive.insert(m_drives.at(d).path, f);
        const QSignalBlocker block(Drive1);
        Drive1->setCurrentIndex(d);
    }
    Drive1->setToolTip(f);
    loadDisk();
    loadFile();
}

void FileBrowser::loadDisk()
{
    // Keeps the selected folder selected across a reload by matching the name in column 0. When
    // nothing was selected or the name is gone, no row is chosen here.
    const int row = lvDisk->currentRow();
    const QString keep = row >= 0 ? lvDisk->model()->text(row, 0) : QString();
    lvDisk->model()->setRows(folderRows(m_folder));
    if (!keep.isEmpty())
        for (int i = 0; i < lvDisk->model()->count(); ++i)
            if (lvDisk->model()->text(i, 0) == keep) {
                lvDisk->setCurrentRow(i);
                break;
            }
}

void FileBrowser::loadFile()
{
    const int row = lvFile->currentRow();
    // Same rule as loadDisk, applied to the file list through selectFileNamed.
    const QString keep = row >= 0 ? lvFile->model()->text(row, 0) : QString();
    lvFile->model()->setRows(fileRows(m_folder));
    if (!keep.isEmpty())
        selectFileNamed(keep);
}

void FileBrowser::selectFileNamed(const QString &name)
{
    for (int i = 0; i < lvFile->model()->count(); ++i)
        if (lvFile->model()->text(i, 0) == name) {
            lvFile->setCurrentRow(i);
            return;
        }
}

QString FileBrowser::selectedFile() const
{
    const int row = lvFile->currentRow();
    return row < 0 ? QString() : joinPath(m_folder, lvFile->model()->text(row, 0));
}

void FileBrowser::enterFolder(int row)
{
    if (row < 0 || row >= lvDisk->model()->count())
        return;
    const QString name = lvDisk->model()->text(row, 0);
    // ".." goes to the parent, e.g. "/home/x" to "/home". A target that is not a directory is
    // ignored without a message.
    const QString target = name == QLatin1String("..") ? QFileInfo(m_folder).path() : joinPath(m_folder, name);
    const QFileInfo fi(target);
    if (!fi.isDir())
        return;
    if (!fi.isReadable() || !fi.isExecutable()) {
        m_host.showStatusNote(QStringLiteral("Složku „%1“ nelze otevřít: nemáte oprávnění.").arg(target));
        return;
    }
    // Clearing both current rows first means loadDisk and loadFile carry no selected name from the
    // old folder into the new one.
    lvDisk->setCurrentRow(-1);
    lvFile->setCurrentRow(-1);
    showFolder(target);
}

void FileBrowser::openFile(int row)
{
    if (row < 0 || row >= lvFile->model()->count())
        return;
    // Hands the full path of the row's file to the document layer.
    Documents::OpenDocumentFile(m_host, joinPath(m_folder, lvFile->model()->text(row, 0)));
}

void FileBrowser::newFolder()
{
    frmDirFileAdd dlg(true, m_folder, m_host.dialogParent());
    if (Dialogs::exec(&dlg) != QDialog::Accepted)
        return;
    // Runs only for an accepted dialog: the list is reloaded, then the new folder is found by its
    // name and selected.
    loadDisk();
    const QString name = QFileInfo(dlg.createdPath()).fileName();
    for (int i = 0; i < lvDisk->model()->count(); ++i)
        if (lvDisk->model()->text(i, 0) == name)
            lvDisk->setCurrentRow(i);
}

void FileBrowser::newFile()
{
    frmDirFileAdd dlg(false, m_folder, m_host.dialogParent());
    if (Dialogs::exec(&dlg) != QDialog::Accepted)
        return;
    // The file list is reloaded and the new file selected by its name only when the dialog was
    // accepted.
    loadFile();
    selectFileNamed(QFileInfo(dlg.createdPath()).fileName());
}

void FileBrowser::deleteSelected()
{
    const QString path = selectedFile();
    if (path.isEmpty())
        return;
    frmDirFileDel dlg(path, m_host.dialogParent());
    // The list is reloaded only when the dialog accepted, whether unlink ran or the entry was
    // already gone.
    if (Dialogs::exec(&dlg) == QDialog::Accepted)
        loadFile();
}

void FileBrowser::showInfo()
{
    const QString path = selectedFile();
    if (path.isEmpty())
        return;
    frmFileInfo dlg(path, m_host.dialogParent());
    // The dialog's result is not used.
    Dialogs::exec(&dlg);
}

void FileBrowser::keyInFolders(QKeyEvent *e)
{
    // Auto-repeat is ignored so a held key does not open a dialog again and again, and Ctrl or Alt
    // combinations are left alone. Shift is not filtered, so a plus typed with Shift still counts.
    if (e->isAutoRepeat() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    switch (e->key()) {
    case Qt::Key_Plus:
        newFolder();
        break;
    case Qt::Key_R:
        loadDisk();
        break;
    default:
        break;
    }
}

void FileBrowser::keyInFiles(QKeyEvent *e)
{
    if (e->isAutoRepeat() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    switch (e->key()) {
    case Qt::Key_Delete:
        deleteSelected();
        break;
    case Qt::Key_I:
        showInfo();
        break;
    case Qt::Key_R:
        loadFile();
        break;
    case Qt::Key_Plus:
        newFile();
        break;
    default:
        break;
    }
}

namespace Panels {
FileBrowser *buildFileBrowser(QWidget *picFile, DocumentHost &host)
{
    // Returns the browser already under picFile if there is one, so repeated calls build only one
    // panel.
    if (auto *existing = picFile->findChild<FileBrowser *>())
        return existing;
    auto *fb = new FileBrowser(host, picFile);
    if (picFile->layout())
        picFile->layout()->addWidget(fb);
    // The folder the program was started in; started from a desktop menu (in the
    // root folder), the home folder.
    QString start = QDir::currentPath();
    const QFileInfo fi(start);
    // Starts in the current directory unless it is the root or cannot be read and entered, and
    // then in the home folder. showFolder runs after the constructor's fillDrives, so the drive
    // box can match the start folder.
    if (start == QLatin1String("/") || !fi.isReadable() || !fi.isExecutable())
        start = QDir::homePath();
    fb->showFolder(start);
    return fb;
}
} // namespace Panels
