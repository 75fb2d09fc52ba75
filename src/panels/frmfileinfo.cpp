/*
 * Builds the file information dialog in code and fills it from CFileInfo and CFileVersionInfo. The
 * constructor lays out the "Obecné" page (icon, name, type, location, sizes, times, attribute
 * boxes) and the "Verze" page (three fields plus an item list with its value). It then wires the
 * buttons, calls ShowFileInfo once and fixes the window size. ShowFileInfo removes the Verze page
 * when the file is missing or has no version block. itemChosen shows the value of the picked list
 * item and reads the version block of FileInfoPath again on each call.
 */
#include "frmfileinfo.h"

#include "fileinfo.h"

#include "platform/helplauncher.h"

#include <QCheckBox>
#include <algorithm>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// A frameless, transparent, read-only edit looks like a label but still lets the user select and
// copy its text.
QLineEdit *field(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFrame(false);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    // A cursor at 0 shows the start of a long text; ShowFileInfo repeats this after the texts are
    // set.
    e->setCursorPosition(0);
    return e;
}

// A check box that shows a state and cannot be changed (it keeps its normal look).
class ShowBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    // No point counts as a hit on the box, so mouse clicks never toggle it; flag() also keeps
    // keyboard focus off it.
    bool hitButton(const QPoint &) const override { return false; }
};

QCheckBox *flag(QWidget *parent, const QString &name, const QString &text)
{
    auto *c = new ShowBox(text, parent);
    c->setObjectName(name);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

QFrame *line(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}
} // namespace

// The hint asks for a frame without resize handles; the size itself is fixed at the end of the
// constructor.
frmFileInfo::frmFileInfo(const QString &path, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , FileInfoPath(path)
{
    setObjectName(QStringLiteral("frmFileInfo"));
    setWindowTitle(QStringLiteral("  Informace o souboru..."));
    auto *v = new QVBoxLayout(this);
    tabInfo = new QTabWidget(this);
    tabInfo->setObjectName(QStringLiteral("tabInfo"));
    v->addWidget(tabInfo);

    pageGeneral = new QWidget(tabInfo);
    pageGeneral->setObjectName(QStringLiteral("General"));
    auto *g = new QVBoxLayout(pageGeneral);
    auto *top = new QHBoxLayout;
    imgIcon = new QLabel(pageGeneral);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    // 32 × 32 matches the pixmap size that ShowFileInfo asks the icon for.
    imgIcon->setFixedSize(32, 32);
    top->addWidget(imgIcon);
    txtName = field(pageGeneral, QStringLiteral("txtName"));
    QFont bold = txtName->font();
    bold.setBold(true);
    txtName->setFont(bold);
    top->addWidget(txtName, 1);
    g->addLayout(top);
    g->addWidget(line(pageGeneral));

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    // Adds a labelled read-only field to the form and returns it so it can be stored in a member.
    auto row = [&](const QString &label, const QString &name) {
        QLineEdit *e = field(pageGeneral, name);
        form->addRow(label, e);
        return e;
    };
    txtType = row(QStringLiteral("Typ souboru:"), QStringLiteral("txtType"));
    txtLocation = row(QStringLiteral("Umístění:"), QStringLiteral("txtLocation"));
    txtSize = row(QStringLiteral("Velikost:"), QStringLiteral("txtSize"));
    txtCompressed = row(QStringLiteral("Komprimovaná velikost:"), QStringLiteral("txtCompressed"));
    txtShortPath = row(QStringLiteral("MS-DOS cesta:"), QStringLiteral("txtShortPath"));
    txtShortName = row(QStringLiteral("MS-DOS jméno:"), QStringLiteral("txtShortName"));
    // This system has no short (MS-DOS) names: their rows stay out of sight.
    form->setRowVisible(txtShortPath, false);
    form->setRowVisible(txtShortName, false);
    // One column of labels for the sizes and the times, a line between them.
    form->addRow(line(pageGeneral));
    txtCreated = row(QStringLiteral("Vytvořeno:"), QStringLiteral("txtCreated"));
    txtModified = row(QStringLiteral("Změněno:"), QStringLiteral("txtModified"));
    txtAccessed = row(QStringLiteral("Otevřeno:"), QStringLiteral("txtAccessed"));
    g->addLayout(form);
    g->addWidget(line(pageGeneral));
    auto *attrs = new QGridLayout;
    attrs->addWidget(new QLabel(QStringLiteral("Atributy:"), pageGeneral), 0, 0, Qt::AlignTop);
    chkReadOnly = flag(pageGeneral, QStringLiteral("chkReadOnly"), QStringLiteral("Jen pro č&tení"));
    chkArchive = flag(pageGeneral, QStringLiteral("chkArchive"), QStringLiteral("Ar&chiv"));
    chkCompressed = flag(pageGeneral, QStringLiteral("chkCompressed"), QStringLiteral("Ko&mprimovaný"));
    chkHidden = flag(pageGeneral, QStringLiteral("chkHidden"), QStringLiteral("Sk&rytý"));
    chkSystem = flag(pageGeneral, QStringLiteral("chkSystem"), QStringLiteral("&Systémový"));
    chkTemporary = flag(pageGeneral, QStringLiteral("chkTemporary"), QStringLiteral("&Dočasný"));
    attrs->addWidget(chkReadOnly, 0, 1);
    attrs->addWidget(chkArchive, 0, 2);
    attrs->addWidget(chkCompressed, 0, 3);
    attrs->addWidget(chkHidden, 1, 1);
    attrs->addWidget(chkSystem, 1, 2);
    attrs->addWidget(chkTemporary, 1, 3);
    // The empty fifth column takes all spare width, so the three columns of check boxes stay
    // packed to the left.
    attrs->setColumnStretch(4, 1);
    g->addLayout(attrs);
    g->addStretch(1);
    tabInfo->addTab(pageGeneral, QStringLiteral("Obecné"));

    pageVersion = new QWidget(tabInfo);
    pageVersion->setObjectName(QStringLiteral("Version"));
    auto *vv = new QVBoxLayout(pageVersion);
    auto *vf = new QFormLayout;
    txtVersion = field(pageVersion, QStringLiteral("txtVersion"));
    txtDescription = field(pageVersion, QStringLiteral("txtDescription"));
    txtCopyright = field(pageVersion, QStringLiteral("txtCopyright"));
    vf->addRow(QStringLiteral("Verze souboru:"), txtVersion);
    vf->addRow(QStringLiteral("Popis:"), txtDescription);
    vf->addRow(QStringLiteral("Autorská práva:"), txtCopyright);
    vv->addLayout(vf);
    auto *frame = new QGroupBox(QStringLiteral("Další informace o verzi"), pageVersion);
    auto *fl = new QGridLayout(frame);
    fl->addWidget(new QLabel(QStringLiteral("Název položky:"), frame), 0, 0);
    fl->addWidget(new QLabel(QStringLiteral("Hodnota:"), frame), 0, 1);
    lstItems = new QListWidget(frame);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    // The rows are the item names of CFileVersionInfo, which value() expects back unchanged.
    lstItems->addItems(CFileVersionInfo::items());
    fl->addWidget(lstItems, 1, 0);
    txtValue = field(frame, QStringLiteral("txtValue"));
    fl->addWidget(txtValue, 1, 1, Qt::AlignTop);
    vv->addWidget(frame, 1);
    tabInfo->addTab(pageVersion, QStringLiteral("Verze"));
    // A new current row shows its value at once.
    connect(lstItems, &QListWidget::currentRowChanged, this, &frmFileInfo::itemChosen);

    auto *buttons = new QHBoxLayout;
    cmdHelp = new QPushButton(QStringLiteral("Nápo&věda"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Help does not become the default button when focused, so Enter keeps closing the window.
    cmdHelp->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Zavřít"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    v->addLayout(buttons);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("fileinfo.htm"), this); });

    // The fields are filled before the size is taken, so sizeHint reflects their content and
    // whichever pages remain.
    ShowFileInfo(FileInfoPath);
    int height = sizeHint().height();
    if (const QScreen *s = screen())   // a short screen: the window fits its available height
        height = std::min(height, s->availableGeometry().height() - 40);
    // The width is fixed at 460 pixels; the height is the hint, or the screen's available height
    // less 40 when that is smaller.
    setFixedSize(460, height);
}

void frmFileInfo::ShowFileInfo(const QString &path)
{
    // Every fill starts on the general page.
    tabInfo->setCurrentWidget(pageGeneral);
    const CFileInfo info(path);
    // A missing file leaves every field empty and drops the version page; removeTab does not
    // delete the page widget.
    if (!info.FileExists) {
        tabInfo->removeTab(tabInfo->indexOf(pageVersion));
        return;
    }
    txtName->setText(info.DisplayName);
    txtType->setText(info.TypeName);
    txtType->setToolTip(info.MimeName);
    txtLocation->setText(info.FilePath);
    txtLocation->setToolTip(info.FilePath);
    txtSize->setText(CFileInfo::FormatFileSize(info.FileSize));
    // Refresh never sets attrCompressed, so this field shows the "not compressed" text.
    txtCompressed->setText(info.attrCompressed ? CFileInfo::FormatFileSize(info.CompressedFileSize)
                                               : QStringLiteral("Soubor není komprimován"));
    txtShortPath->setText(info.ShortPath);
    txtShortName->setText(info.ShortName);
    txtCreated->setText(CFileInfo::FormatFileDate(info.CreationTime));
    txtModified->setText(CFileInfo::FormatFileDate(info.ModifyTime));
    txtAccessed->setText(CFileInfo::FormatFileDate(info.LastAccessTime));
    chkReadOnly->setChecked(info.attrReadOnly);
    chkArchive->setChecked(info.attrArchive);
    chkCompressed->setChecked(info.attrCompressed);
    chkHidden->setChecked(info.attrHidden);
    chkSystem->setChecked(info.attrSystem);
    chkTemporary->setChecked(info.attrTemporary);
    // Every line edit of the dialog, those on the version page included, is scrolled back to its
    // start after the texts change.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
    imgIcon->setPixmap(info.hIcon.pixmap(32, 32));

    CFileVersionInfo version;
    // FullPathName() is the cleaned absolute path, so the version block comes from the same file
    // that Refresh described.
    version.setFullPathName(info.FullPathName());
    if (version.Available) {
        txtVersion->setText(version.FileVersion);
        txtDescription->setText(version.FileDescription);
        txtCopyright->setText(version.LegalCopyright);
        // setCurrentRow(0) emits currentRowChanged only when the row actually changes; the direct
        // call shows the value when row 0 was already current.
        lstItems->setCurrentRow(0);
        itemChosen();
    } else {
        tabInfo->removeTab(tabInfo->indexOf(pageVersion));
    }
}

void frmFileInfo::itemChosen()
{
    // -1 means that no row is current.
    const int row = lstItems->currentRow();
    if (row < 0)
        return;
    // A fresh object reads the version block from the file again on every change of row.
    CFileVersionInfo version;
    version.setFullPathName(FileInfoPath);
    txtValue->setText(version.value(lstItems->item(row)->text()));
}
