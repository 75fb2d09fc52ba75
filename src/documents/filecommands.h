#pragma once
// Opening and saving documents, and the size and download-time labels.
#include <QString>
#include <functional>

class DocWindow;
class DocumentHost;

namespace Documents {
// The open dialog; the file goes into the active document when it is empty, else
// into a new one.
void OpenDocument(DocumentHost &h);
// Opens a file by name (command line, dropped files, file browser).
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
