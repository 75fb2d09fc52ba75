/*
 * Implements the password store on the system keyring through QtKeychain when built with it, and
 * otherwise as a store that always reports no keyring. Every answer reaches its callback later,
 * from a keychain job's finished signal or from a zero-delay timer on the application object. An
 * answer is skipped when the request came with a non-null context that has since been destroyed.
 * The keyring's state starts Unknown and is settled by probe or by the errors of any read, write
 * or remove. current() hands out the keyring unless setCurrent installed another store.
 */
#include "passwordstore.h"

#ifdef VARNEL_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

#include <QCoreApplication>

namespace {

// Every key is filed under this service name, so reads under a different name would not find
// passwords already written.
const QString Service = QStringLiteral("Varnel Text Editor FTP");

// Runs f on the event loop, unless context was given and is gone by then.
void later(QObject *context, std::function<void()> f)
{
    // The guard turns null when context is destroyed; hadContext separates that case from a
    // request made with no context at all, which is always answered.
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    // The application object is the timer's context, so the call still runs when the requester is
    // gone, and the guard alone decides whether f is called.
    QTimer::singleShot(0, QCoreApplication::instance(), [guard, hadContext, f = std::move(f)] {
        if (!hadContext || guard)
            f();
    });
}

class KeyringStore : public PasswordStore
{
public:
    State state() const override { return m_state; }

#ifdef VARNEL_HAVE_KEYCHAIN
    void probe(QObject *context, ProbeDone done) override
    {
        // Even a known state is answered from the event loop, never inside this call, so every
        // answer stays asynchronous.
        if (m_state != State::Unknown) {
            const bool a = m_state == State::Available;
            later(context, [done, a] { done(a); });
            return;
        }
        // Requests that arrive while a probe job runs are queued; only the first starts a job, and
        // all of them get its one result.
        m_waiting << Waiter{context, context != nullptr, std::move(done)};
        if (m_probing)
            return;
        m_probing = true;
        // Ask for a key nobody writes: "not found" means the keyring answers.
        auto *job = new QKeychain::ReadPasswordJob(Service);
        job->setKey(QStringLiteral("probe"));
        // The job's answer is tied to the application object rather than to a requester, so it
        // settles the state even when every waiter is gone.
        start(job, QCoreApplication::instance(), [this](QKeychain::Job *j) {
            m_probing = false;
            m_state = j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound ? State::Available
                                                                                                  : State::Unavailable;
            // The list is moved out and cleared before the callbacks run, so a callback that calls
            // probe again finds the state known and no stale waiter.
            const QList<Waiter> waiting = std::move(m_waiting);
            m_waiting.clear();
            for (const Waiter &w : waiting)
                if (!w.hadContext || w.context)
                    w.done(m_state == State::Available);
        });
    }

    void read(const QString &key, QObject *context, ReadDone done) override
    {
        // Only a keyring known to be missing is skipped; in the Unknown state the job is still
        // tried, and its error settles the state through noteAnswer.
        if (m_state == State::Unavailable) {
            later(context, [done] { done(std::nullopt); });
            return;
        }
        auto *job = new QKeychain::ReadPasswordJob(Service);
        job->setKey(key);
        start(job, context, [this, done](QKeychain::Job *j) {
            noteAnswer(j);
            // Any error, a missing entry included, answers with no value, so the caller cannot
            // tell the two apart.
            if (j->error() == QKeychain::NoError)
                done(static_cast<QKeychain::ReadPasswordJob *>(j)->textData());
            else
                done(std::nullopt);
        });
    }

    void write(const QString &key, const QString &secret, QObject *context, WriteDone done) override
    {
        if (m_state == State::Unavailable) {
            later(context, [done] {
                if (done)
                    done(false, QStringLiteral("systémová klíčenka není k dispozici"));
            });
            return;
        }
        auto *job = new QKeychain::WritePasswordJob(Service);
        job->setKey(key);
        job->setTextData(secret);
        start(job, context, [this, done](QKeychain::Job *j) {
            noteAnswer(j);
            // done may be empty for a write whose outcome nobody needs.
            if (done)
                done(j->error() == QKeychain::NoError, j->errorString());
        });
    }

    void remove(const QString &key, QObject *context, WriteDone done) override
    {
        if (m_state == State::Unavailable) {
            later(context, [done] {
                if (done)
                    done(false, QStringLiteral("systémová klíčenka není k dispozici"));
            });
            return;
        }
        auto *job = new QKeychain::DeletePasswordJob(Service);
        job->setKey(key);
        start(job, context, [this, done](QKeychain::Job *j) {
            noteAnswer(j);
            if (done)
                done(j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound, j->errorString());
        });
    }

private:
    // A queued probe request; hadContext plays the same role as in later().
    struct Waiter {
        QPointer<QObject> context;
        bool hadContext = false;
        ProbeDone done;
    };

    // The job lives on the heap and deletes itself once it has answered, however
    // late that is; the answer reaches f only while context lives (the connection
    // ends with it).
    static void start(QKeychain::Job *job, QObject *context, std::function<void(QKeychain::Job *)> f)
    {
        job->setAutoDelete(true);
        job->setInsecureFallback(false);   // never a password in a plain settings file
        // Without a context the job itself receives the signal, so the answer still arrives and
        // the job still deletes itself.
        QObject::connect(job, &QKeychain::Job::finished, context ? context : job, f);
        job->start();
    }

    void noteAnswer(QKeychain::Job *j)
    {
        // A missing backend makes the state Unavailable, and from then on every request is
        // answered at once without a job. While the state is Unknown, any other answer except a
        // generic failure or refused access proves that a keyring responds.
        if (j->error() == QKeychain::NoBackendAvailable || j->error() == QKeychain::NotImplemented)
            m_state = State::Unavailable;
        else if (m_state == State::Unknown && j->error() != QKeychain::OtherError && j->error() != QKeychain::AccessDenied)
            m_state = State::Available;
    }

    QList<Waiter> m_waiting;
    bool m_probing = false;
    State m_state = State::Unknown;
#else
    // In a build without keychain support every answer is negative, but it still comes from the
    // event loop, as a keyring's would.
    void probe(QObject *context, ProbeDone done) override
    {
        later(context, [done] { done(false); });
    }
    void read(const QString &, QObject *context, ReadDone done) override
    {
        later(context, [done] { done(std::nullopt); });
    }
    void write(const QString &, const QString &, QObject *context, WriteDone done) override
    {
        later(context, [done] {
            if (done)
                done(false, QStringLiteral("program je sestaven bez podpory systémové klíčenky"));
        });
    }
    void remove(const QString &, QObject *context, WriteDone done) override
    {
        later(context, [done] {
            if (done)
                done(false, QString());
        });
    }

private:
    State m_state = State::Unavailable;
#endif
};

// The store installed by setCurrent; null means the keyring.
PasswordStore *g_current = nullptr;

} // namespace

PasswordStore &PasswordStore::keyring()
{
    // Created on first use and shared by every caller until the program ends.
    static KeyringStore store;
    return store;
}

PasswordStore &PasswordStore::current()
{
    if (g_current)
        return *g_current;
    return keyring();
}

void PasswordStore::setCurrent(PasswordStore *store) { g_current = store; }
