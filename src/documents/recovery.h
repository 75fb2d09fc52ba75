#pragma once
// Recovery copies of modified documents: what the program writes a few seconds
// after the user stops typing, so that a crash, a kill or the end of the session
// loses nothing.  Each copy is two files in the recovery folder, written
// atomically: "<id>.copy" (the content: RTF for rich text documents, else the text
// as UTF-8 with CR LF) and "<id>.idx" (the original file or default caption, the
// time, the window kind, the encoding facts and the program that wrote it).
//
// Taking a snapshot reads the document and runs on the GUI thread; writing it
// (the conversion to bytes included) may run on any thread.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class DocWindow;
class DocumentHost;

namespace Recovery {

// $XDG_STATE_HOME/varnel/recovery, else ~/.local/state/varnel/recovery.
QString folder();
// Tests point the folder elsewhere (empty: back to the rule above).
void setFolder(const QString &dir);

// What the index file of one copy says.
struct Entry {
    QString id;
    QString original;         // the document's file; empty for a new document
    QString caption;          // the default caption ("Text Document 2")
    bool web = false;         // the window kind
    bool rtf = false;         // the content is RTF
    QDateTime time;           // when the copy was written
    qint64 size = 0;          // bytes of the content file
    qint64 pid = 0;           // the program that wrote it
    int encoding = 0;         // TextFile::Encoding of the document
    int lineEnds = 0;         // TextFile::LineEnds of the document
    QString dataPath() const;
    QString indexPath() const;
};

// The content of one document at one moment, cheap to take: the text is an
// implicitly shared copy that the document's next change does not touch.
struct Snapshot {
    Entry entry;
    QString content;
};

// A copy's id for a document of this program: unique per process and document.
QString makeId(int documentNumber);
// Reads the document (GUI thread).
Snapshot snapshot(DocWindow *w, const QString &id);
// The index facts only, without the content (which the caller reads itself).
Snapshot snapshotInfo(DocWindow *w, const QString &id);
// Writes the content, then the index, each atomically (any thread).
bool write(const Snapshot &s, QString *error = nullptr);
// Removes a copy's two files; true when none is left.
bool remove(const QString &id);

// Copies in the folder, oldest first.  leftOnly: only those whose program is no
// longer running (a copy of a running program belongs to it).
QList<Entry> copies(bool leftOnly = true);
// The content of a copy as text (RTF or plain text); false when unreadable.
bool readContent(const Entry &e, QString *content, QString *error = nullptr);

// Opens a copy as a modified document of its kind with its original path, so
// that saving writes the original file.  The window, or null with *error.
DocWindow *restore(DocumentHost &h, const Entry &e, QString *error = nullptr);

} // namespace Recovery
