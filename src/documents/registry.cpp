#include "registry.h"

#include "docwindow.h"
#include "filecommands.h"
#include "platform/msgbox.h"

namespace Documents {

bool QueryUnload(DocWindow *w)
{
    if (!w->isModified())
        return true;
    QWidget *parent = w->host() ? w->host()->dialogParent() : w;
    const int answer = MsgBox::yesNo(parent,
                                     QStringLiteral("Chcete uložit provedené změny před uzavřením?\r\nSoubor: ") + w->caption(),
                                     QMessageBox::Question);
    // Only an explicit "Ne" discards; a box closed without an answer keeps the
    // window and its text.
    if (answer == QMessageBox::No)
        return true;
    if (answer != QMessageBox::Yes)
        return false;
    // Yes: the window closes only when the document was really saved.
    return SaveDocumentOf(w) && !w->isModified();
}

} // namespace Documents
