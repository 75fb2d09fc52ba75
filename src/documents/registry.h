#pragma once
// The close question of a document window.
class DocWindow;

namespace Documents {
// The close query; true when the window may close.  Yes saves first (the window
// closes only when the save happened); No discards.
bool QueryUnload(DocWindow *w);
} // namespace Documents
