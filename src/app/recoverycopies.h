#pragma once
// Keeps a recovery copy of every modified document: a few seconds (the INI key
// RecoveryDelay of [Application]; 0 turns copies off) after the last change of
// a document, its content is taken on the GUI thread and written by a worker
// thread, so that typing never waits for the disk.  A copy goes when the document
// is saved, or closed (its question answered "Ne", or it was not modified).
#include "documents/recovery.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTextBlock>

class DocWindow;
class DocumentHost;
class QThreadPool;
class QTimer;

class RecoveryCopies : public QObject
{
    Q_OBJECT
public:
    RecoveryCopies(DocumentHost *host, QObject *parent = nullptr);
    ~RecoveryCopies() override;

    // A document window to watch (new, opened or restored).  copyId: the copy the
    // document already has (restored from it), which it takes over.
    void watch(DocWindow *w, const QString &copyId = QString());

    // Writes the copies of all modified documents now, on this thread, after the
    // writes under way (the end by a signal, a lost display, the session's end).
    // Afterwards closing windows keeps their copies.  The number of copies written.
    int writeAllNow();

    // Waits until the worker has written what it was given (tests, benchmarks).
    void waitForWrites();
    // The copy id of a watched window; empty when it has none yet.
    QString copyIdOf(DocWindow *w) const;
    // Copies written so far by the worker (benchmarks).
    int writesDone() const;

private:
    struct State {
        QTimer *timer = nullptr;
        QString id;
        bool written = false;     // a copy of it exists on disk
        // A plain document's text is read a slice of paragraphs per pass of the
        // event loop, so that a big one never holds up the window; a change of
        // the text stops the reading (the copy comes after the next pause).
        bool collecting = false;
        Recovery::Snapshot snap;
        QTextBlock next;
    };
    int delayMs() const;
    void changed(DocWindow *w);
    void writeCopy(DocWindow *w);
    void collectSlice(DocWindow *w);
    void hand(Recovery::Snapshot snap);
    void dropCopy(DocWindow *w);

    DocumentHost *m_host;
    QHash<DocWindow *, State> m_docs;
    QThreadPool *m_pool = nullptr;
    bool m_keepAll = false;
};
