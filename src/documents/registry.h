#pragma once
// The open documents: numbering, the pairing of each window with its tab, the
// activation of a window, closing, and the switch between text and web mode.
#include <QList>

class DocWindow;

namespace Documents {
DocWindow *NewDocument();
DocWindow *ActiveForm();
QList<DocWindow *> OpenDocuments();
// Closes every document window through its close query.  False when a window
// stayed open (its save did not happen).
bool CloseAllDocuments();
void ToggleWebMode();
void TabClick(int index);
void ActivateDocument(DocWindow *w);
void DocumentClosed(DocWindow *w);      // Unload: removes the tab, activates the neighbour
// The close query; true when the window may close.
bool QueryUnload(DocWindow *w);
// Marks the document modified or not and shows the status bar icon.
void SetModified(DocWindow *w, bool modified);
// Caret status "Řád", "Slo", "Poz" of the active document.
void docSelTxt();
// Tab index of a window (by its key), -1 when none.
int tabIndexOf(DocWindow *w);
} // namespace Documents
