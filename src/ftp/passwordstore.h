#pragma once
// Where the FTP passwords are kept: the system keyring.  When no keyring service
// answers, nothing is kept and the window asks for the password on connecting.
// Tests put a MemoryPasswordStore in place.
//
// Every request is asynchronous and never waits: the call returns at once and the
// answer comes later, on the calling thread, as a call of the function given with
// it.  The answer is dropped when the context object is gone by then (a window
// closed meanwhile), so a keyring that answers late (one that first asks the user
// to unlock it) can never reach a destroyed requester.  A keyring that never
// answers leaves the request pending; nothing waits for it.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class PasswordStore
{
public:
    enum class State { Unknown, Available, Unavailable };
    using ReadDone = std::function<void(std::optional<QString> secret)>;
    using WriteDone = std::function<void(bool ok, const QString &error)>;
    using ProbeDone = std::function<void(bool available)>;

    virtual ~PasswordStore() = default;
    // Whether a keyring answers, as far as known now (never waits).
    virtual State state() const = 0;
    // Finds out whether a keyring answers (asked once, then remembered).
    virtual void probe(QObject *context, ProbeDone done) = 0;
    // The password kept under key; nothing when there is none or no keyring.
    virtual void read(const QString &key, QObject *context, ReadDone done) = 0;
    // error: the keyring's reason, for the user, when ok is false.
    virtual void write(const QString &key, const QString &secret, QObject *context, WriteDone done) = 0;
    // ok also when there was nothing to remove.
    virtual void remove(const QString &key, QObject *context, WriteDone done) = 0;

    bool available() const { return state() == State::Available; }

    // The store in use: the system keyring unless a test put another in place.
    static PasswordStore &current();
    static void setCurrent(PasswordStore *store);   // nullptr: back to the keyring
    // The system keyring itself (for its own tests).
    static PasswordStore &keyring();
};

// Keeps the passwords in memory for as long as it lives.  Answers come from the
// event loop as a keyring's would; hold keeps them back until release().
class MemoryPasswordStore : public PasswordStore
{
public:
    MemoryPasswordStore() { setCurrent(this); }
    ~MemoryPasswordStore() override
    {
        setCurrent(nullptr);
        delete m_timerContext;
    }
    State state() const override { return isAvailable ? State::Available : State::Unavailable; }
    void probe(QObject *context, ProbeDone done) override
    {
        const bool a = isAvailable;
        answer(context, [done, a] { done(a); });
    }
    void read(const QString &key, QObject *context, ReadDone done) override
    {
        ++reads;
        answer(context, [this, key, done] {
            done(isAvailable && secrets.contains(key) ? std::optional<QString>(secrets.value(key)) : std::nullopt);
        });
    }
    void write(const QString &key, const QString &secret, QObject *context, WriteDone done) override
    {
        answer(context, [this, key, secret, done] {
            const bool ok = isAvailable && !failWrites;
            if (ok)
                secrets.insert(key, secret);
            if (done)
                done(ok, ok ? QString() : QStringLiteral("klíčenka odmítla zápis"));
        });
    }
    void remove(const QString &key, QObject *context, WriteDone done) override
    {
        answer(context, [this, key, done] {
            if (isAvailable)
                secrets.remove(key);
            if (done)
                done(isAvailable, QString());
        });
    }

    // Gives the held answers now (to contexts that still live).
    void release()
    {
        const QList<Pending> held = std::move(m_held);
        m_held.clear();
        for (const Pending &p : held)
            if (!p.hadContext || p.context)
                p.run();
    }
    int pending() const { return int(m_held.size()); }

    bool isAvailable = true;
    bool failWrites = false;
    bool hold = false;
    int reads = 0;
    QHash<QString, QString> secrets;

private:
    struct Pending {
        QPointer<QObject> context;
        bool hadContext = false;
        std::function<void()> run;
    };
    void answer(QObject *context, std::function<void()> run)
    {
        Pending p{context, context != nullptr, std::move(run)};
        if (hold) {
            m_held << p;
            return;
        }
        if (!m_timerContext)
            m_timerContext = new QObject;
        QTimer::singleShot(0, m_timerContext, [p] {
            if (!p.hadContext || p.context)
                p.run();
        });
    }
    QList<Pending> m_held;
    QObject *m_timerContext = nullptr;
};
