#pragma once
// Opening and saving documents, and the size and download-time labels.
#include <QString>
#include <functional>

class DocWindow;

namespace Documents {
void OpenDocument();
// Opens a file by name (command line, dropped files, file browser).
DocWindow *OpenDocumentFile(const QString &path);
bool SaveDocument();                 // true when the document is saved
bool SaveDocumentAs();
bool SaveDocumentOf(DocWindow *w);   // SaveDocument for a given window
void SaveAllDocuments();
QString UpdateFileSizeStatus(qint64 length);
QString fileSizeText(qint64 length);  // "10 kB " style
QString downloadEstimate(qint64 length, int netSpeed);

// The file dialogs; tests replace them.  filter is in Qt's form.
struct FileDialogs {
    std::function<QString(const QString &filter, const QString &dir)> open;
    std::function<QString(const QString &filter, const QString &proposed)> save;
};
void setFileDialogs(const FileDialogs &d);
QString textFilter();
QString webOpenFilter();
QString webSaveFilter();
// "A|*.a;*.b|B|*.c" -> Qt's "A (*.a *.b);;B (*.c)"
QString toQtFilter(const QString &pairs);
} // namespace Documents
