#pragma once
// "Obnovit neuložené dokumenty": the recovery copies a program that did not end
// normally left behind, each with its original file, time and size, to restore
// (the ones ticked), to throw away, or to keep for a later start.
#include "documents/recovery.h"

#include <QDialog>

class DocumentHost;
class QTreeWidget;

class frmRecovery : public QDialog
{
    Q_OBJECT
public:
    enum Result { Later = 0, RestoreChecked = 1, Discard = 2 };

    frmRecovery(const QList<Recovery::Entry> &entries, QWidget *parent = nullptr);

    QTreeWidget *lvwCopies = nullptr;
    // The entries ticked in the list.
    QList<Recovery::Entry> checkedEntries() const;
    void setChecked(int row, bool on);

    // Offers the copies left behind (none: nothing is shown).  Restores the ticked
    // ones into h, removes all on "Zahodit" (after a second question), keeps them on
    // "Později".  The windows restored, in order, each with the id of its copy
    // (which stays until the document is saved or closed).
    static QList<std::pair<DocWindow *, QString>> offer(DocumentHost &h, QWidget *parent);

private:
    QList<Recovery::Entry> m_entries;
};
