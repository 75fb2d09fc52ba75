/*
 * Builds the dialog that lists the recovery copies, one ticked row per copy, and turns the pressed
 * button into a Result code through done(). offer() reads the copies and shows the dialog.
 * Depending on the answer, it then removes every copy, restores the ticked ones into the document
 * host, or leaves everything as it is. Rows are added in the same order as the entries, and
 * checkedEntries() depends on this: tree row i stands for m_entries[i]. The restore button's
 * enabled state follows the ticks through itemChanged.
 */
#include "frmrecovery.h"

#include "documents/docwindow.h"
#include "documents/documenthost.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmRecovery::frmRecovery(const QList<Recovery::Entry> &entries, QWidget *parent)
    : QDialog(parent)
    , m_entries(entries)
{
    setObjectName(QStringLiteral("frmRecovery"));
    setWindowTitle(QStringLiteral("Obnovit neuložené dokumenty"));
    auto *v = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("Program minule neskončil řádně a zůstaly po něm kopie neuložených dokumentů.\n"
                                           "Zaškrtnuté dokumenty se otevřou se všemi změnami; uložením se zapíší do původního souboru."),
                            this);
    text->setWordWrap(true);
    v->addWidget(text);
    lvwCopies = new QTreeWidget(this);
    lvwCopies->setObjectName(QStringLiteral("lvwCopies"));
    lvwCopies->setRootIsDecorated(false);
    lvwCopies->setHeaderLabels({QStringLiteral("Dokument"), QStringLiteral("Původní soubor"), QStringLiteral("Čas"),
                                QStringLiteral("Velikost")});
    const QLocale locale;
    for (const Recovery::Entry &e : entries) {
        auto *item = new QTreeWidgetItem(lvwCopies);
        // A copy of a document that was never saved has no original path, so its caption names it;
        // otherwise the name is the file's name without its folder, e.g. "/home/u/a.htm" shows as
        // "a.htm".
        const QString name = e.original.isEmpty() ? e.caption : QFileInfo(e.original).fileName();
        item->setText(0, name);
        item->setText(1, e.original.isEmpty() ? QStringLiteral("(nový dokument)") : QDir::toNativeSeparators(e.original));
        item->setText(2, locale.toString(e.time, QLocale::ShortFormat));
        item->setText(3, locale.formattedDataSize(e.size, 1, QLocale::DataSizeTraditionalFormat));
        // Every row starts ticked, so pressing the default button without changing anything
        // restores every copy.
        item->setCheckState(0, Qt::Checked);
        item->setToolTip(1, item->text(1));
    }
    // Only the path column takes spare width; with last-section stretching off, the size column
    // stays as narrow as its contents.
    lvwCopies->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    lvwCopies->header()->setStretchLastSection(false);
    for (int c : {0, 2, 3})
        lvwCopies->resizeColumnToContents(c);
    v->addWidget(lvwCopies);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *restore = buttons->addButton(QStringLiteral("Obnovit vybrané"), QDialogButtonBox::AcceptRole);
    restore->setObjectName(QStringLiteral("cmdRestore"));
    QPushButton *discard = buttons->addButton(QStringLiteral("Zahodit"), QDialogButtonBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("cmdDiscard"));
    QPushButton *later = buttons->addButton(QStringLiteral("Později"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("cmdLater"));
    restore->setDefault(true);
    // done() ends the dialog's exec with the Result value that offer() compares against Discard
    // and RestoreChecked. Escape or the window's close button reject the dialog with 0, which
    // equals Later.
    connect(restore, &QPushButton::clicked, this, [this] { done(RestoreChecked); });
    connect(discard, &QPushButton::clicked, this, [this] { done(Discard); });
    connect(later, &QPushButton::clicked, this, [this] { done(Later); });
    // Recomputed on each item change: once every row is unticked, checkedEntries() is empty and
    // the restore button is disabled.
    connect(lvwCopies, &QTreeWidget::itemChanged, this, [restore, this] { restore->setEnabled(!checkedEntries().isEmpty()); });
    v->addWidget(buttons);
    resize(640, 300);
}

QList<Recovery::Entry> frmRecovery::checkedEntries() const
{
    QList<Recovery::Entry> out;
    // Bounding by both counts keeps the index inside m_entries even if the tree and the list
    // differ in length.
    for (int i = 0; i < lvwCopies->topLevelItemCount() && i < m_entries.size(); ++i)
        if (lvwCopies->topLevelItem(i)->checkState(0) == Qt::Checked)
            out << m_entries.at(i);
    return out;
}

void frmRecovery::setChecked(int row, bool on)
{
    // A row outside the list gives a null item, and the call is then ignored.
    if (QTreeWidgetItem *item = lvwCopies->topLevelItem(row))
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

QList<std::pair<DocWindow *, QString>> frmRecovery::offer(DocumentHost &h, QWidget *parent)
{
    QList<std::pair<DocWindow *, QString>> restored;
    const QList<Recovery::Entry> entries = Recovery::copies(true);
    if (entries.isEmpty())
        return restored;
    frmRecovery dlg(entries, parent);
    const int answer = Dialogs::exec(&dlg);
    if (answer == Discard) {
        const int sure = MsgBox::yesNo(parent,
                                       QStringLiteral("Opravdu zahodit kopie všech %1 neuložených dokumentů?\n"
                                                      "Změny v nich budou nenávratně ztraceny.")
                                           .arg(entries.size()),
                                       QMessageBox::Warning);
        // Only a Yes removes the copies; any other answer keeps them all. In either case nothing
        // is restored.
        if (sure == QMessageBox::Yes)
            for (const Recovery::Entry &e : entries)
                Recovery::remove(e.id);
        return restored;
    }
    if (answer != RestoreChecked)
        return restored;
    QStringList failed;
    // A copy that fails to restore is not removed. Its name, followed by ": " and the error when
    // there is one, is collected for one message shown after the loop.
    for (const Recovery::Entry &e : dlg.checkedEntries()) {
        QString error;
        if (DocWindow *w = Recovery::restore(h, e, &error))
            restored.append({w, e.id});
        else
            failed << (e.original.isEmpty() ? e.caption : QDir::toNativeSeparators(e.original))
                          + (error.isEmpty() ? QString() : QStringLiteral(": ") + error);
    }
    if (!failed.isEmpty())
        MsgBox::info(parent,
                     QStringLiteral("Některé dokumenty se nepodařilo obnovit (jejich kopie zůstávají):\n") + failed.join(QLatin1Char('\n')),
                     QMessageBox::Warning);
    return restored;
}
