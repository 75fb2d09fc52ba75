#pragma once
// Runs catalogue commands on a real editor: the "&HTML" menu, the keys of the web
// editor and the web toolbars come through here.  Builds the context of a
// command from the program-wide state (WebProMode, SavedSelection) and the
// dialogs registered with the catalogue.
#include "tagcatalogue.h"

#include <functional>
#include <optional>

class RichTextBox;

namespace WebCommands {

// Runs a command on an editor.
bool runTag(const Tags::TagCommand &cmd, RichTextBox *box);
// Runs a command on the editor of the main window's active document window;
// nothing without one.
bool runTagOnActive(const QString &id);

// The colour and font dialogs of the colour and FONT commands; tests replace them
// (an empty function restores the dialogs).
void setColorPicker(std::function<std::optional<int>()> picker);
void setFontPicker(std::function<std::optional<Tags::FontChoice>()> picker);

} // namespace WebCommands
