#pragma once
// Runs catalogue commands on a real editor: the "&HTML" menu, the keys of the web
// editor and the web toolbars come through here.  Builds the context of a
// command from the settings (WebProMode, SavedSelection) and the dialogs
// registered with the catalogue.
#include "tagcatalogue.h"

#include <functional>
#include <optional>

class DocumentHost;
class RichTextBox;

namespace WebCommands {

// Runs a command on an editor (the colour and FONT commands ask through the
// dialog service).
bool runTag(DocumentHost &h, const Tags::TagCommand &cmd, RichTextBox *box);
// Runs a command on the editor of the host's active document window; nothing
// without one.
bool runTagOnActive(DocumentHost &h, const QString &id);

} // namespace WebCommands
