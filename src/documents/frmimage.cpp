/*
 * Runs the image-insert dialog: a folder browser on the left and a preview on the right, ending in
 * use(), which puts the chosen picture into the target document. The browser's state is m_folder
 * and m_pattern; setFolder selects the matching drive entry and refills the folder and file lists,
 * and a change of file type refills only the files. Choosing a file calls showFile, which loads it
 * into m_image and m_path, fills the full-size and fitted previews and the size labels, and lays
 * out the scroll bars. use() works only from that loaded state and, by ImageInsertMode, inserts
 * either an IMG tag around the selected text (mode 1) or the picture file itself.
 */
#include "frmimage.h"

#include "docwindow.h"
#include "documenthost.h"
#include "texttools.h"
#include "platform/helplauncher.h"
#include "platform/msgbox.h"
#include "platform/settings.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Preview sizes include the frames; the full-size picture sits 8 pixels in from the viewport's
// corner when not scrolled (see placePicture).
constexpr int kPreviewW = 300, kPreviewH = 230;   // the full-size preview
constexpr int kViewW = 120, kViewH = 90;          // the fitted preview
constexpr int kBar = 16;                          // scroll bar thickness

// Indentation of the folder list's levels.
constexpr int kIndent = 2;
} // namespace

// Each entry has a caption for the type box and a pattern of ';'-separated wildcards; entry 1 is
// the one the constructor preselects.
const QList<frmImage::FileType> &frmImage::fileTypes()
{
    static const QList<FileType> t = {
        {QStringLiteral("Všechny (*.*)"), QStringLiteral("*.*")},
        {QStringLiteral("Obrázky (*.bmp, *.gif, *.jpg, *.png)"), QStringLiteral("*.bmp;*.gif;*.jpg;*.jpeg;*.png")},
        {QStringLiteral("Bitmapy (*.bmp)"), QStringLiteral("*.bmp")},
        {QStringLiteral("GIF soubor (*.gif)"), QStringLiteral("*.gif")},
        {QStringLiteral("ICO soubor (*.ico)"), QStringLiteral("*.ico")},
        {QStringLiteral("JPG soubor (*.jpg)"), QStringLiteral("*.jpg;*.jpeg")},
        {QStringLiteral("PNG soubor (*.png)"), QStringLiteral("*.png")},
        {QStringLiteral("WMF soubor (*.wmf)"), QStringLiteral("*.wmf")},
    };
    return t;
}

QList<frmImage::Drive> frmImage::drives()
{
    // "/" always comes first, and setFolder relies on it as the fallback drive for any folder; the
    // home folder always comes last.
    QList<Drive> out{{QStringLiteral("/"), QStringLiteral("/")}};
    const QString home = QDir::homePath();
    // Volumes of real devices (disks, partitions, USB sticks, network shares);
    // the system's own file systems and the packages' images are left out.
    static const QStringList skipTypes = {QStringLiteral("squashfs"), QStringLiteral("tmpfs"),
                                          QStringLiteral("devtmpfs"), QStringLiteral("overlay"),
                                          QStringLiteral("proc"), QStringLiteral("sysfs")};
    static const QStringList skipRoots = {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                          QStringLiteral("/snap"), QStringLiteral("/boot"), QStringLiteral("/var/lib")};
    // seen stops a root from being listed twice and starts with "/" so the volume mounted there is
    // not repeated.
    QStringList seen{QStringLiteral("/")};
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        // The home folder is skipped here because it gets its own captioned entry at the end.
        if (!v.isValid() || !v.isReady() || seen.contains(root) || root == home || !QFileInfo(root).isDir())
            continue;   // (a file bound over another file is no drive)
        const QString type = QString::fromLatin1(v.fileSystemType());
        // A volume counts as a device when it is backed by a /dev node or a //server share, or has
        // an nfs, cifs or fuse file system.
        const bool device = v.device().startsWith("/dev/") || v.device().startsWith("//") || type.startsWith(QLatin1String("nfs"))
                            || type.startsWith(QLatin1String("cifs")) || type.startsWith(QLatin1String("fuse"));
        if (!device || skipTypes.contains(type))
            continue;
        // Roots are matched whole or with a '/' after them: "/sys/kernel" is skipped, "/sysdata"
        // is not.
        if (std::any_of(skipRoots.cbegin(), skipRoots.cend(),
                        [&](const QString &s) { return root == s || root.startsWith(s + QLatin1Char('/')); }))
            continue;
        // Under /run only removable media in /run/media are kept.
        if (root.startsWith(QLatin1String("/run/")) && !root.startsWith(QLatin1String("/run/media/")))
            continue;
        seen << root;
        const QString name = v.displayName();
        // The caption adds the volume's name in brackets unless it is empty or the same as the
        // root.
        out.append({name.isEmpty() || name == root ? root : root + QStringLiteral("  [") + name + QLatin1Char(']'), root});
    }
    out.append({QStringLiteral("Domovská složka (") + home + QLatin1Char(')'), home});
    return out;
}

frmImage::frmImage(DocumentHost *host, DocWindow *target, int insertMode, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ImageInsertMode(insertMode)
    , m_host(host)
    , m_target(target)
{
    setObjectName(QStringLiteral("frmImage"));
    setWindowTitle(QStringLiteral("  Otevřít ..."));

    // ---- left: drives, folders, files and the type box ----
    auto *lblDrive = new QLabel(QStringLiteral("&Jednotka:"), this);
    drvList = new QComboBox(this);
    drvList->setObjectName(QStringLiteral("drvList"));
    lblDrive->setBuddy(drvList);
    auto *lblDir = new QLabel(QStringLiteral("Slo&žky:"), this);
    dirList = new QListWidget(this);
    dirList->setObjectName(QStringLiteral("dirList"));
    lblDir->setBuddy(dirList);
    auto *lblFiles = new QLabel(QStringLiteral("&Soubory:"), this);
    filList = new QListWidget(this);
    filList->setObjectName(QStringLiteral("filList"));
    lblFiles->setBuddy(filList);
    auto *lblType = new QLabel(QStringLiteral("&Typ souborů:"), this);
    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    lblType->setBuddy(cboType);
    for (const FileType &t : fileTypes())
        cboType->addItem(t.caption, t.pattern);
    for (QWidget *l : {static_cast<QWidget *>(dirList), static_cast<QWidget *>(filList)})
        l->setFixedSize(260, 150);
    drvList->setFixedWidth(260);
    cboType->setFixedWidth(260);

    auto *left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(lblDrive);
    left->addWidget(drvList);
    left->addSpacing(4);
    left->addWidget(lblDir);
    left->addWidget(dirList);
    left->addSpacing(4);
    left->addWidget(lblFiles);
    left->addWidget(filList);
    left->addSpacing(4);
    left->addWidget(lblType);
    left->addWidget(cboType);
    left->addStretch(1);

    // ---- right: the picture at full size, fitted, its sizes ----
    auto *lblPreview = new QLabel(QStringLiteral("Náhled:"), this);
    picMain = new QFrame(this);
    picMain->setObjectName(QStringLiteral("picMain"));
    picMain->setFrameShape(QFrame::StyledPanel);
    picMain->setFrameShadow(QFrame::Sunken);
    picMain->setFixedSize(kPreviewW, kPreviewH);
    picMain->setAutoFillBackground(true);
    QPalette pal = picMain->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Base));
    picMain->setPalette(pal);
    // The picture moves inside a clipping area within the frame's border.
    const int fw = picMain->frameWidth();
    // picImg is a child of this viewport, so a picture larger than the frame is clipped inside the
    // border instead of covering it.
    auto *viewport = new QWidget(picMain);
    viewport->setGeometry(fw, fw, kPreviewW - 2 * fw, kPreviewH - 2 * fw);
    picImg = new QLabel(viewport);
    picImg->setObjectName(QStringLiteral("picImg"));
    picImg->move(8, 8);
    picImg->resize(0, 0);
    hsbImage = new QScrollBar(Qt::Horizontal, picMain);
    hsbImage->setObjectName(QStringLiteral("hsbImage"));
    vsbImage = new QScrollBar(Qt::Vertical, picMain);
    vsbImage->setObjectName(QStringLiteral("vsbImage"));
    // Both bars start hidden, move 200 pixels per step or page, and re-place the picture on every
    // change of value.
    for (QScrollBar *s : {hsbImage, vsbImage}) {
        s->setSingleStep(200);
        s->setPageStep(200);
        s->hide();
        connect(s, &QScrollBar::valueChanged, this, &frmImage::placePicture);
    }
    // The bars run along the bottom and right inner edges, each one bar thickness short so the
    // corner square stays free.
    hsbImage->setGeometry(fw, kPreviewH - kBar - fw, kPreviewW - kBar - 2 * fw, kBar);
    vsbImage->setGeometry(kPreviewW - kBar - fw, fw, kBar, kPreviewH - kBar - 2 * fw);
    // m_corner covers the corner square where the two bars meet and is shown only when both bars
    // are.
    m_corner = new QWidget(picMain);
    m_corner->setGeometry(kPreviewW - kBar - fw, kPreviewH - kBar - fw, kBar, kBar);
    m_corner->setAutoFillBackground(true);
    m_corner->hide();

    imgView = new QLabel(this);
    imgView->setObjectName(QStringLiteral("imgView"));
    imgView->setFixedSize(kViewW, kViewH);
    imgView->setFrameShape(QFrame::StyledPanel);
    imgView->setFrameShadow(QFrame::Sunken);
    imgView->setAlignment(Qt::AlignCenter);
    imgView->setAutoFillBackground(true);
    // The fitted preview shares the full preview's background, the palette's Base colour.
    imgView->setPalette(pal);

    lblHeight = new QLabel(QStringLiteral("0"), this);
    lblHeight->setObjectName(QStringLiteral("lblHeight"));
    lblWidth = new QLabel(QStringLiteral("0"), this);
    lblWidth->setObjectName(QStringLiteral("lblWidth"));
    lblSize = new QLabel(QStringLiteral("0 kB"), this);
    lblSize->setObjectName(QStringLiteral("lblSize"));
    auto *facts = new QGridLayout;
    facts->setHorizontalSpacing(8);
    facts->setVerticalSpacing(2);
    facts->addWidget(new QLabel(QStringLiteral("Výška:"), this), 0, 0);
    facts->addWidget(lblHeight, 0, 1);
    facts->addWidget(new QLabel(QStringLiteral("Šířka:"), this), 1, 0);
    facts->addWidget(lblWidth, 1, 1);
    facts->addWidget(new QLabel(QStringLiteral("Velikost:"), this), 2, 0);
    facts->addWidget(lblSize, 2, 1);
    facts->setColumnStretch(1, 1);
    facts->setRowStretch(3, 1);

    auto *below = new QHBoxLayout;
    below->addWidget(imgView, 0, Qt::AlignTop);
    below->addSpacing(6);
    below->addLayout(facts, 1);

    cmdUse = new QPushButton(QStringLiteral("&Použít"), this);
    cmdUse->setObjectName(QStringLiteral("cmdUse"));
    cmdUse->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("Nápo&věda"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUse);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);

    auto *right = new QVBoxLayout;
    right->setSpacing(3);
    right->addWidget(lblPreview);
    right->addWidget(picMain);
    right->addSpacing(6);
    right->addLayout(below);
    right->addStretch(1);
    right->addLayout(buttons);

    auto *h = new QHBoxLayout(this);
    h->setSpacing(12);
    h->addLayout(left);
    h->addLayout(right);

    // ---- load ----
    cboType->setCurrentIndex(1);
    // The type box was set to entry 1 before any signal was connected, so its handler did not run
    // and the pattern is copied here by hand.
    m_pattern = fileTypes().at(1).pattern;
    const QList<Drive> ds = drives();
    for (const Drive &d : ds)
        drvList->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), d.caption, d.path);
    // Start in the document's folder, else in the home folder.
    QString start = QDir::homePath();
    // A target without a file path starts in the home folder.
    if (m_target && !m_target->filePath().isEmpty())
        start = QFileInfo(m_target->filePath()).absolutePath();
    // The drive choice, folder list and file list are filled before the handlers below are
    // connected.
    setFolder(start);

    connect(cboType, &QComboBox::currentIndexChanged, this, &frmImage::onTypeChosen);
    connect(drvList, &QComboBox::activated, this, &frmImage::chooseDrive);
    connect(dirList, &QListWidget::itemActivated, this, &frmImage::onFolderActivated);
    // Empty text arrives when the list is cleared and is not treated as a file.
    connect(filList, &QListWidget::currentTextChanged, this, [this](const QString &name) {
        if (!name.isEmpty())
            showFile(name);
    });
    // Activation uses the file at once; keyPressEvent keeps Enter from also pressing the default
    // button.
    connect(filList, &QListWidget::itemActivated, this, [this] { use(); });
    connect(cmdUse, &QPushButton::clicked, this, &frmImage::use);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The help button and F1 open the same help page.
    auto help = [this] {
        ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("insert_image.htm"), this);
    };
    connect(cmdHelp, &QPushButton::clicked, this, help);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, help);

    adjustSize();
    // The dialog's size is fixed at what the layout asks for.
    setFixedSize(sizeHint());
}

void frmImage::keyPressEvent(QKeyEvent *e)
{
    // Enter in a list opens the folder or uses the file (its activation); the
    // default button must not run a second time.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (focusWidget() == dirList || focusWidget() == filList)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmImage::onTypeChosen(int index)
{
    // An index of -1 or one out of range leaves the pattern and the file list as they are.
    if (index < 0 || index >= fileTypes().size())
        return;
    m_pattern = fileTypes().at(index).pattern;
    fillFiles();
}

void frmImage::chooseDrive(int index)
{
    if (index < 0 || index >= drvList->count())
        return;
    const QString path = drvList->itemData(index).toString();
    const QDir d(path);
    // After a warning, an unreadable drive falls back to the first entry, "/".
    if (!d.exists() || !d.isReadable()) {
        MsgBox::info(this, QStringLiteral("Jednotku „%1“ nelze přečíst.").arg(path), QMessageBox::Warning);
        drvList->setCurrentIndex(0);
        setFolder(QStringLiteral("/"));
        return;
    }
    drvList->setCurrentIndex(index);
    setFolder(path);
}

void frmImage::setFolder(const QString &path)
{
    // Relative paths are made absolute and "." and ".." are removed; a path that is not a readable
    // folder becomes "/".
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    if (!QFileInfo(p).isDir() || !QDir(p).isReadable())
        p = QStringLiteral("/");
    m_folder = p;
    // The drive list shows the place that holds the folder (the longest match).
    int best = -1;
    for (int i = 0; i < drvList->count(); ++i) {
        const QString d = drvList->itemData(i).toString();
        const QString prefix = d.endsWith(QLatin1Char('/')) ? d : d + QLatin1Char('/');
        if ((p == d || p.startsWith(prefix)) && (best < 0 || d.size() > drvList->itemData(best).toString().size()))
            best = i;
    }
    if (best >= 0)
        drvList->setCurrentIndex(best);
    // Both lists read m_folder, so it is set before either is filled.
    fillFolders();
    fillFiles();
}

// As a folder list of old: the way from "/" down to the current folder, each
// level indented (any level can be gone back to), then the folders inside it.
void frmImage::fillFolders()
{
    dirList->clear();
    QStringList chain;
    QString p = m_folder;
    // The chain is built upward from m_folder: "/home/a/pics" gives "/", "/home", "/home/a",
    // "/home/a/pics", each shown one level deeper with two more spaces of indent.
    while (true) {
        chain.prepend(p);
        if (p == QLatin1String("/"))
            break;
        const QString up = QFileInfo(p).absolutePath();
        // Stops where a folder is its own parent, for a path that never reaches "/".
        if (up == p)
            break;
        p = up;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int level = 0;
    for (const QString &c : std::as_const(chain)) {
        // Only the top of the chain is shown in full; the other rows show just their last name.
        const QString name = (c == chain.first()) ? c : QFileInfo(c).fileName();
        auto *item = new QListWidgetItem(open, QString(level * kIndent, QLatin1Char(' ')) + name, dirList);
        // Each row keeps its full path in Qt::UserRole, which onFolderActivated passes to
        // setFolder.
        item->setData(Qt::UserRole, c);
        item->setToolTip(c);
        ++level;
    }
    // The current folder is the last chain row and becomes the list's current row.
    dirList->setCurrentRow(dirList->count() - 1);
    // Subfolders go one level below the current folder, sorted by name without regard to case;
    // without the Hidden flag QDir leaves hidden folders out.
    const QStringList subs = QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable,
                                                      QDir::Name | QDir::IgnoreCase);
    for (const QString &s : subs) {
        // At the root the separator is not doubled, giving "/home" rather than "//home".
        const QString full = m_folder == QLatin1String("/") ? QLatin1Char('/') + s : m_folder + QLatin1Char('/') + s;
        auto *item = new QListWidgetItem(closed, QString(level * kIndent, QLatin1Char(' ')) + s, dirList);
        item->setData(Qt::UserRole, full);
        item->setToolTip(full);
    }
}

void frmImage::onFolderActivated(QListWidgetItem *item)
{
    if (item)
        setFolder(item->data(Qt::UserRole).toString());
}

void frmImage::fillFiles()
{
    filList->clear();
    QStringList filters = m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // "*.*" in any entry becomes "*", because a QDir filter "*.*" would skip names without a dot.
    if (filters.contains(QLatin1String("*.*")))
        filters = {QStringLiteral("*")};
    QDir d(m_folder);
    d.setNameFilters(filters);
    d.setFilter(QDir::Files | QDir::Readable);   // patterns match without regard to case
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    filList->addItems(d.entryList());
}

bool frmImage::showFile(const QString &name)
{
    const QString path = m_folder == QLatin1String("/") ? QLatin1Char('/') + name : m_folder + QLatin1Char('/') + name;
    // A file that is not a picture, or cannot be decoded, gives a null image.
    QImageReader reader(path);
    QImage img = reader.read();
    if (img.isNull()) {
        // A picture that cannot be read leaves the preview empty and the sizes as they were.
        m_image = QImage();
        // m_path is cleared so use() refuses until another file loads.
        m_path.clear();
        picImg->clear();
        picImg->resize(0, 0);
        imgView->clear();
        hsbImage->hide();
        vsbImage->hide();
        return false;
    }
    m_image = img;
    m_path = path;
    const QPixmap pm = QPixmap::fromImage(img);
    picImg->setPixmap(pm);
    picImg->resize(pm.size());
    // Scaled to the inside of the frame with its aspect ratio kept, whether that enlarges or
    // shrinks it.
    imgView->setPixmap(pm.scaled(imgView->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblHeight->setText(QString::number(img.height()));
    lblWidth->setText(QString::number(img.width()));
    // Size in kB to two decimals, shown in the locale's form without trailing zeros: 12,345 bytes
    // is 12.0557 kB, rounded to 12.06.
    const double kb = std::round(QFileInfo(path).size() / 1024.0 * 100.0) / 100.0;
    lblSize->setText(QLocale().toString(kb, 'f', QLocale::FloatingPointShortest) + QStringLiteral(" kB"));
    layoutPreview();
    return true;
}

// Scroll bars appear only for a picture larger than the preview by more than 8
// pixels; their range leaves a margin of 8 on both sides.
void frmImage::layoutPreview()
{
    // area is the frame's outer size, 300 by 230.
    const QSize area = picMain->size();
    const QSize pic = m_image.size();
    // Example: a 500 by 200 picture needs only the horizontal bar (500 > 308, 200 ≤ 238); its
    // maximum is 500 − 300 + 16 = 216, which moves the picture to x = 8 − 216 = −208 so its right
    // edge rests at 292. When both bars show, each range grows by the other bar's thickness.
    const bool needH = pic.width() > area.width() + 8;
    const bool needV = pic.height() > area.height() + 8;
    hsbImage->setMaximum(needH ? pic.width() - area.width() + 16 + (needV ? kBar : 0) : 0);
    vsbImage->setMaximum(needV ? pic.height() - area.height() + 16 + (needH ? kBar : 0) : 0);
    // Every new picture starts at the top left.
    hsbImage->setValue(0);
    vsbImage->setValue(0);
    hsbImage->setVisible(needH);
    vsbImage->setVisible(needV);
    m_corner->setVisible(needH && needV);
    hsbImage->raise();
    vsbImage->raise();
    m_corner->raise();
    // Called directly because the values may already have been 0, in which case no change signal
    // fires.
    placePicture();
}

// Offsets the picture from its 8-pixel home position by the scroll bars' values; a hidden bar has
// maximum 0 and so adds nothing.
void frmImage::placePicture() { picImg->move(8 - hsbImage->value(), 8 - vsbImage->value()); }

bool frmImage::use()
{
    // After a successful use the dialog ignores further calls, such as a second activation
    // arriving before it closes.
    if (m_used)
        return false;
    if (m_path.isEmpty() || m_image.isNull()) {
        MsgBox::info(this, QStringLiteral("Vyberte prosím soubor s obrázkem."));
        return false;
    }
    // Without a target document there is nowhere to insert, so the dialog closes as cancelled.
    DocWindow *w = m_target;
    if (!w) {
        reject();
        return false;
    }
    if (ImageInsertMode == 1) {
        // Web document: the IMG tag, followed by the text that was selected.
        const QString selected = w->rtbText->SelText();
        // With a host, the selected text is also kept in the settings' SavedSelection.
        if (m_host)
            m_host->settings().SavedSelection = selected;
        w->rtbText->setSelText(TextTools::imageTag(m_path, m_image.size(), selected));
    } else {
        // Any other mode inserts the file as a picture; on failure the reason is shown and the
        // dialog stays open for another choice.
        QString error;
        if (!TextTools::insertPictureFile(w->rtbText, m_path, &error)) {
            MsgBox::info(this, error, QMessageBox::Warning);
            return false;
        }
    }
    m_used = true;
    accept();
    return true;
}
