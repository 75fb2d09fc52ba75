#pragma once
// The close question of a document window.
class DocWindow;

namespace Documents {
// The close query; true when the window may close.  Yes saves first (the window
// closes only when the save happened); only No discards: a question closed
// without an answer keeps the window.
bool QueryUnload(DocWindow *w);
} // namespace Documents
