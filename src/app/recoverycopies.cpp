#include "recoverycopies.h"

#include "documents/docwindow.h"
#include "documents/documenthost.h"
#include "documents/recovery.h"
#include "platform/settings.h"

#include <QAtomicInt>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>

namespace {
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

RecoveryCopies::~RecoveryCopies() { m_pool->waitForDone(); }

int RecoveryCopies::delayMs() const
{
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
    s.written = !copyId.isEmpty();
    s.timer = new QTimer(this);
    s.timer->setSingleShot(true);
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
    if (w->isModified())
        changed(w);
}

void RecoveryCopies::changed(DocWindow *w)
{
    auto it = m_docs.find(w);
    if (it == m_docs.end() || m_keepAll)
        return;
    const int delay = delayMs();
    if (delay <= 0 || !w->isModified())
        return;
    // Restarted by every change: the copy is written once the typing pauses.
    it->timer->start(delay);
}

void RecoveryCopies::writeCopy(DocWindow *w)
{
    auto it = m_docs.find(w);
    if (it == m_docs.end() || !w->isModified())
        return;
    Recovery::Snapshot snap = Recovery::snapshot(w, it->id);
    it->written = true;
    m_pool->start([snap = std::move(snap)] {
        Recovery::write(snap);
        g_writes.fetchAndAddRelaxed(1);
    });
}

void RecoveryCopies::dropCopy(DocWindow *w)
{
    auto it = m_docs.find(w);
    if (it == m_docs.end())
        return;
    it->timer->stop();
    if (!it->written)
        return;
    it->written = false;
    const QString id = it->id;
    m_pool->start([id] { Recovery::remove(id); });
}

int RecoveryCopies::writeAllNow()
{
    m_keepAll = true;
    m_pool->waitForDone();
    int n = 0;
    for (auto it = m_docs.begin(); it != m_docs.end(); ++it) {
        it->timer->stop();
        DocWindow *w = it.key();
        if (!w->isModified())
            continue;
        if (Recovery::write(Recovery::snapshot(w, it->id))) {
            it->written = true;
            ++n;
        }
    }
    return n;
}

void RecoveryCopies::waitForWrites() { m_pool->waitForDone(); }

QString RecoveryCopies::copyIdOf(DocWindow *w) const { return m_docs.value(w).id; }

int RecoveryCopies::writesDone() const { return g_writes.loadRelaxed(); }
