#pragma once
// The format toolbar of the main window (tobFormat, cobFontName, cobFontSize,
// picTcolor1, picTcolor2) and the "&Formát" menu of text documents.  In a text
// document the commands change the rich formatting of the selection; in a web
// document they insert tags and show the following text in the tag's style.
#include "platform/fontdialog.h"

#include <QString>
#include <functional>
#include <optional>

class CommandSet;
class DocWindow;
class DocumentHost;
class QComboBox;
class QFrame;
class QObject;

// The format toolbar: font boxes, swatches and the buttons by id.  The main
// window owns the widgets and hands them over in its DocumentHost.
struct FormatBar {
    QComboBox *cobFontName = nullptr;
    QComboBox *cobFontSize = nullptr;
    QFrame *picTcolor1 = nullptr;
    QFrame *picTcolor2 = nullptr;
    CommandSet *commands = nullptr;
    // The web window's bullet list dialog (opened by "bullet" in web documents).
    std::function<void()> webBullet;
};

namespace Formatting {

// Binds the toolbar's buttons, font boxes and swatches to the formatting
// commands (context owns the connections).
void connectToolbar(DocumentHost &h, QObject *context);

void FormatBold(DocumentHost &h);
void FormatItalic(DocumentHost &h);
void FormatUnderline(DocumentHost &h);
void FormatStrike(DocumentHost &h);
void AlignLeft(DocumentHost &h);
void AlignCenter(DocumentHost &h);
void AlignRight(DocumentHost &h);
void FormatSuperscript(DocumentHost &h);
void FormatSubscript(DocumentHost &h);
void FormatBullet(DocumentHost &h);
void ApplyFontColor(DocumentHost &h);
void ApplyFont(DocumentHost &h);          // web documents: the SPAN of the font boxes and the current colour
void ShowFontDialog(DocumentHost &h);     // text documents: "Typ &písma..."

// The selection's format on the toolbar (part of the text window's selection handler).
void showSelectionFormat(DocumentHost &h, DocWindow *w);

// Open-tag state of a toggle button in web documents (kept in the button's
// "Description"; its pressed state follows it).
bool tagOpen(DocumentHost &h, const QString &key);
void setTagOpen(DocumentHost &h, const QString &key, bool open);
// A web document became active: the toggle buttons show their open tags again
// (a text document's selection may have pressed them meanwhile).
void showOpenTags(DocumentHost &h);

// Swatch colours (colour values, red in the low byte).
int swatchColor(DocumentHost &h, int which);            // 1 current, 2 reserve
void setSwatchColor(DocumentHost &h, int which, int value);

} // namespace Formatting
