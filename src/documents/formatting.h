#pragma once
// The format toolbar of the main window (tobFormat, cobFontName, cobFontSize,
// picTcolor1, picTcolor2) and the "&Formát" menu of text documents.  In a text
// document the commands change the rich formatting of the selection; in a web
// document they insert tags and show the following text in the tag's style.
#include "fontdialog.h"

#include <QString>
#include <functional>
#include <optional>

class mdiMain;
class DocWindow;

namespace Formatting {

// Connects the toolbar's buttons, font boxes and swatches; called once by the
// main window when its format toolbar is built.
void connectToolbar(mdiMain *m);
// A toolbar button: SavedSelection takes the selected text, the command runs, the
// editor gets the focus.
void runToolbarButton(const QString &key);

void FormatBold();
void FormatItalic();
void FormatUnderline();
void FormatStrike();
void AlignLeft();
void AlignCenter();
void AlignRight();
void FormatSuperscript();
void FormatSubscript();
void FormatBullet();
void ApplyFontColor();
void ApplyFont();          // web documents: the SPAN of the font boxes and the current colour
void ShowFontDialog();     // text documents: "Typ &písma..."

// The selection's format on the toolbar (part of the text window's selection handler).
void showSelectionFormat(DocWindow *w);

// Open-tag state of a toggle button in web documents (kept in the button's
// "Description"; its pressed state follows it).
bool tagOpen(const QString &key);
void setTagOpen(const QString &key, bool open);
// A web document became active: the toggle buttons show their open tags again
// (a text document's selection may have pressed them meanwhile).
void showOpenTags();

// Swatch colours (colour values, red in the low byte).
int swatchColor(int which);            // 1 current, 2 reserve
void setSwatchColor(int which, int value);

// The dialogs; tests replace them.  An empty answer is a cancel.
struct Dialogs {
    std::function<std::optional<int>(int initial)> color;
    std::function<std::optional<FontDialog::Choice>(const FontDialog::Choice &initial)> font;
};
void setDialogs(const Dialogs &d);
// The web window's bullet list dialog (opened by "bullet" in web documents).
void setWebBulletHandler(std::function<void()> handler);

} // namespace Formatting
