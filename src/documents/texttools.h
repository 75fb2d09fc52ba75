#pragma once
// Small commands of the document windows that insert prepared text or objects
// into the active document or transform its text: the user's personal
// information, the date and time, upper and lower case, the HEX scrambling of
// the whole text with a key of the user's, sending the text by e-mail, pictures
// and embedded objects, and the caret to the start or end.
//
// The text logic (HEX, the mail address, the IMG tag) needs no window and is
// tested on its own; the commands wire it to the document windows.
#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>

class CommandSet;
class DocWindow;
class DocumentHost;
class RichTextBox;
class Settings;

namespace TextTools {

// ---- personal information ----
struct PersonalField {
    const char *key;      // "firm", "name", ...
    const char *id;       // the command of its item in "Vložit informace"
    const char *prefix;   // caption before the value ("Firma: ")
};
// The fourteen fields in the order of the submenu.
const QList<PersonalField> &personalFields();
// The value of a field; empty for a key that is not one of them.
QString personalValue(const Settings &s, const QString &key);
// A text shown as it is in a menu caption ("&" is not taken as a mnemonic).
QString escapeMnemonics(const QString &text);
// Every item of "Vložit informace" shows its prefix and the current value.
void refreshPersonalCaptions(CommandSet &commands, const Settings &s);
// The value of the field replaces the selection of the document.
void InsertPersonalInfo(DocWindow *w, const QString &key);

// ---- date and time ----
// The system's date (four-digit year), a blank and the time with seconds.
QString dateTimeText(const QDateTime &when);
void InsertDateTime(DocWindow *w);

// ---- case ----
// The selection in upper (lower) case.  Every run keeps its own formatting;
// the selection afterwards covers the changed text.  One undo step.
void ChangeCase(DocWindow *w, bool upper);

// ---- HEX ----
// The key string: the Windows-1250 code of each character of the answer in
// decimal, one after another.  Empty (and *error set) when a character has no code.
QString hexKey(const QString &answer, QString *error = nullptr);
// Each Windows-1250 code of text, XOR the codes of the key string taken in
// turn, as two upper-case hexadecimal digits.  False (and *error in Czech) when
// a character of text or of the answer has no Windows-1250 code.
bool encodeHex(const QString &text, const QString &answer, QString *out, QString *error = nullptr);
// The reverse.  Blanks and line breaks around the digits are ignored; anything
// else that is not an even number of hexadecimal digits is refused.
bool decodeHex(const QString &hex, const QString &answer, QString *out, QString *error = nullptr);
void EncodeHex(DocWindow *w);
void DecodeHex(DocWindow *w);

// ---- e-mail ----
// Longest mail address handed to the mail program (the body is percent-encoded).
constexpr int MailUrlLimit = 32 * 1024;
// "mailto:?subject=&body=" and the whole text percent-encoded (UTF-8): "&", "#",
// "%", "=" and line breaks stay text of the body.
QString mailUrl(const QString &text);
void SendMail(DocWindow *w);

// ---- pictures and objects ----
// Inserts the picture of the file in place of the selection of a rich editor
// (straight into the document; the clipboard is not used).  False and *error
// (Czech) when the file cannot be read as a picture.
bool insertPictureFile(RichTextBox *box, const QString &path, QString *error = nullptr);
// The IMG tag of a web document for a picture file of that size, followed by
// the text that was selected.
QString imageTag(const QString &path, const QSize &size, const QString &savedSelection);
// The picture dialog for the active document.
void InsertImage(DocumentHost &h);
// An object chosen from a file: a picture file becomes a picture of the
// document (what an RTF save keeps).  Text documents only.
void InsertOleObject(DocumentHost &h);

// ---- caret ----
void CaretToStart(DocWindow *w);
void CaretToEnd(DocWindow *w);

// ---- wiring ----
// The shared commands of both document windows (personal information, date and
// time, HEX, e-mail, caret), and once the format toolbar's "img" and "ole".
void bindCommands(DocWindow &w);
// The text window's "&Formát" items: case, picture, object.
void bindFormatCommands(DocWindow &w);

} // namespace TextTools
