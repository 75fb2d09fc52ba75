#pragma once
// Opening and saving documents, and the size and download-time labels.
#include <QString>
#include <functional>

class DocWindow;
class DocumentHost;

namespace Documents {
// The open dialog; the file goes into the active document when it is empty, else
// into a new one (which closes again when the file cannot be read).
void OpenDocument(DocumentHost &h);
// Opens a file by name (command line, dropped files, file browser): the window
// that holds it, or null when it could not be opened (a folder, a missing or
// unreadable file; the user is told, and a window made for it closes again).
DocWindow *OpenDocumentFile(DocumentHost &h, const QString &path);
// SaveDocument: to the document's file, or through the save dialog when it has
// none.  True when the document is saved.
bool SaveDocumentOf(DocWindow *w);
bool SaveDocumentAs(DocWindow *w);
void SaveAllDocuments(DocumentHost &h);
QString fileSizeText(qint64 length);  // "10 kB " style
QString downloadEstimate(qint64 length, int netSpeed);

QString textFilter();
QString webOpenFilter();
QString webSaveFilter();
// "A|*.a;*.b|B|*.c" -> Qt's "A (*.a *.b);;B (*.c)"
QString toQtFilter(const QString &pairs);
} // namespace Documents
