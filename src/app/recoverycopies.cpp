/*
 * Keeps one recovery copy per watched document window in step with its edits. Each change restarts
 * a single-shot timer; when it fires, writeCopy takes a snapshot on the GUI thread (whole for RTF,
 * otherwise block by block through collectSlice over several event-loop passes), and hand queues
 * the write on a one-thread pool, where dropCopy also queues removals. The State kept per window
 * in m_docs holds the timer, the copy id, whether a copy exists on disk and the partly collected
 * text. After writeAllNow, changes no longer start copies and closing a window no longer removes
 * its copy.
 */
#include "recoverycopies.h"

#include "documents/docwindow.h"
#include "documents/documenthost.h"
#include "documents/recovery.h"
#include "platform/settings.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>

namespace {
// Counts the snapshots the worker has written, across every RecoveryCopies object; writesDone
// reads it.
QAtomicInt g_writes;
} // namespace

RecoveryCopies::RecoveryCopies(DocumentHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_pool(new QThreadPool(this))
{
    // One worker: the writes and removals of a copy happen in the order given.
    m_pool->setMaxThreadCount(1);
}

// Writes and removals already queued finish before the pool and this object go.
RecoveryCopies::~RecoveryCopies() { m_pool->waitForDone(); }

int RecoveryCopies::delayMs() const
{
    // Without a host the delay is 5 seconds. The setting is clamped to 0..3600 seconds, so 7200
    // gives 3600000 ms and a negative value gives 0, which turns copies off.
    const int seconds = m_host ? m_host->settings().RecoveryDelay : 5;
    return std::clamp(seconds, 0, 3600) * 1000;
}

void RecoveryCopies::watch(DocWindow *w, const QString &copyId)
{
    if (!w)
        return;
    if (auto it = m_docs.find(w); it != m_docs.end()) {
        // Restored from a copy: the document goes on with that copy.
        if (!copyId.isEmpty() && copyId != it->id) {
            // The old copy is removed only if it was written; the new id counts as written because
            // its copy is already on disk.
            if (it->written) {
                const QString old = it->id;
                m_pool->start([old] { Recovery::remove(old); });
            }
            it->id = copyId;
            it->written = true;
        }
        return;
    }
    State &s = m_docs[w];
    s.id = copyId.isEmpty() ? Recovery::makeId(w->number()) : copyId;
    // A freshly made id has no file yet, while a given id already names a copy on disk.
    s.written = !copyId.isEmpty();
    s.timer = new QTimer(this);
    s.timer->setSingleShot(true);
    // The destroyed handler below deletes this timer, so it cannot fire for a window that is gone.
    connect(s.timer, &QTimer::timeout, this, [this, w] { writeCopy(w); });
    connect(w->rtbText, &RichTextBox::Change, this, [this, w] { changed(w); });
    connect(w->rtbText, &RichTextBox::FormatChange, this, [this, w] { changed(w); });
    connect(w, &DocWindow::modifiedChanged, this, [this, w](bool modified) {
        if (modified)
            changed(w);
        else
            dropCopy(w);   // saved (or loaded anew): the file holds it all
    });
    connect(w, &DocWindow::closed, this, [this, w] {
        // Closed after its question (saved, or "Ne"), or it held nothing to keep.
        if (!m_keepAll)
            dropCopy(w);
    });
    connect(w, &QObject::destroyed, this, [this, w] {
        auto it = m_docs.find(w);
        if (it == m_docs.end())
            return;
        delete it->timer;
        m_docs.erase(it);
    });
    // A window that is already modified when it is first watched gets its timer started now rather
    // than at its next change.
    if (w->isModified())
        changed(w);
}

void RecoveryCopies::changed(DocWindow *w)
{
    auto it = m_docs.find(w);
    if (it == m_docs.end() || m_keepAll)
        return;
    it->collecting = false;    // the text read so far is out of date
    it->snap = {};
    const int delay = delayMs();
    // With copies off, or when the document is not modified, the partial data is only reset and no
    // timer runs.
    if (delay <= 0 || !w->isModified())
        return;
    // Restarted by every change: the copy is written once the typing pauses.
    it->timer->start(delay);
}

void RecoveryCopies::hand(Recovery::Snapshot snap)
{
    m_pool->start([snap = std::move(snap)] {
        Recovery::write(snap);
        // Counted after each write call, whatever write returns.
        g_writes.fetchAndAddRelaxed(1);
    });
}

void RecoveryCopies::writeCopy(DocWindow *w)
{
    auto it = m_docs.find(w);
    if (it == m_docs.end() || !w->isModified())
        return;
    // snapshotInfo fills the entry; for a plain document the content is collected afterwards.
    it->snap = Recovery::snapshotInfo(w, it->id);
    if (it->snap.entry.rtf) {
        // The RTF writer reads the whole document at once.
        it->snap = {};
        it->written = true;
        hand(Recovery::snapshot(w, it->id));
        return;
    }
    QTextDocument *doc = w->rtbText->document();
    // characterCount includes one separator per block, and adding blockCount leaves room for the
    // two-character CRLF that takes its place.
    it->snap.content.reserve(doc->characterCount() + doc->blockCount());
    it->next = doc->begin();
    it->collecting = true;
    // Collecting begins on a later event-loop pass; the QPointer skips it if the window is gone by
    // then.
    QTimer::singleShot(0, this, [this, w = QPointer<DocWindow>(w)] {
        if (w)
            collectSlice(w);
    });
}

void RecoveryCopies::collectSlice(DocWindow *w)
{
    auto it = m_docs.find(w);
    if (it == m_docs.end() || !it->collecting)
        return;
    QElapsedTimer slice;
    slice.start();
    QString &out = it->snap.content;
    const QTextBlock first = w->rtbText->document()->begin();
    QTextBlock b = it->next;
    int n = 0;
    while (b.isValid()) {
        // Blocks are joined with CRLF, and the break goes before every block except the document's
        // first, so a resumed slice continues the text exactly.
        if (b != first)
            out += QStringLiteral("\r\n");
        out += b.text();
        b = b.next();
        // Time is checked every 64 blocks, and a slice ends at the first check past 4 ms; for
        // example, 128 blocks are read if the limit is first exceeded at the second check.
        if (++n % 64 == 0 && slice.nsecsElapsed() > 4000000)
            break;
    }
    it->next = b;
    if (b.isValid()) {
        QTimer::singleShot(0, this, [this, w = QPointer<DocWindow>(w)] {
            if (w)
                collectSlice(w);
        });
        return;
    }
    it->collecting = false;
    it->written = true;
    // The snapshot moves to the worker and the entry's snap is left empty.
    hand(std::exchange(it->snap, {}));
}

void RecoveryCopies::dropCopy(DocWindow *w)
{
    auto it = m_docs.find(w);
    if (it == m_docs.end())
        return;
    it->timer->stop();
    it->collecting = false;
    it->snap = {};
    // Without a copy on disk there is nothing to remove, but the timer and any collection are
    // stopped either way.
    if (!it->written)
        return;
    it->written = false;
    const QString id = it->id;
    m_pool->start([id] { Recovery::remove(id); });
}

int RecoveryCopies::writeAllNow()
{
    m_keepAll = true;
    // Earlier queued writes and removals finish first, so none of them lands after the synchronous
    // writes below.
    m_pool->waitForDone();
    int n = 0;
    for (auto it = m_docs.begin(); it != m_docs.end(); ++it) {
        it->timer->stop();
        it->collecting = false;
        DocWindow *w = it.key();
        if (!w->isModified())
            continue;
        // Written on this thread and in one piece, whatever the document's format; only successful
        // writes are counted and mark the copy as on disk.
        if (Recovery::write(Recovery::snapshot(w, it->id))) {
            it->written = true;
            ++n;
        }
    }
    return n;
}

void RecoveryCopies::waitForWrites() { m_pool->waitForDone(); }

// An unwatched window yields a default State, so its id is empty.
QString RecoveryCopies::copyIdOf(DocWindow *w) const { return m_docs.value(w).id; }

int RecoveryCopies::writesDone() const { return g_writes.loadRelaxed(); }
