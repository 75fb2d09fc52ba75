#include "passwordstore.h"

#ifdef VARNEL_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

#include <QEventLoop>
#include <QTimer>

namespace {

const QString Service = QStringLiteral("Varnel Text Editor FTP");

#ifdef VARNEL_HAVE_KEYCHAIN
// Runs a keyring job to its end (the keyring answers asynchronously).  A keyring
// that does not answer within the time is taken as none.
bool runJob(QKeychain::Job *job)
{
    QEventLoop loop;
    bool done = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);   // never a password in a plain settings file
    job->start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done;
}
#endif

class KeyringStore : public PasswordStore
{
public:
    bool available() override
    {
#ifdef VARNEL_HAVE_KEYCHAIN
        if (!m_known) {
            // Ask for a key nobody writes: "not found" means the keyring answers.
            QKeychain::ReadPasswordJob job(Service);
            job.setKey(QStringLiteral("probe"));
            m_available = runJob(&job) && (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound);
            m_known = true;
        }
        return m_available;
#else
        return false;
#endif
    }

    std::optional<QString> read(const QString &key) override
    {
#ifdef VARNEL_HAVE_KEYCHAIN
        if (!available())
            return std::nullopt;
        QKeychain::ReadPasswordJob job(Service);
        job.setKey(key);
        if (!runJob(&job) || job.error() != QKeychain::NoError)
            return std::nullopt;
        return job.textData();
#else
        Q_UNUSED(key);
        return std::nullopt;
#endif
    }

    bool write(const QString &key, const QString &secret) override
    {
#ifdef VARNEL_HAVE_KEYCHAIN
        if (!available())
            return false;
        QKeychain::WritePasswordJob job(Service);
        job.setKey(key);
        job.setTextData(secret);
        return runJob(&job) && job.error() == QKeychain::NoError;
#else
        Q_UNUSED(key);
        Q_UNUSED(secret);
        return false;
#endif
    }

    bool remove(const QString &key) override
    {
#ifdef VARNEL_HAVE_KEYCHAIN
        if (!available())
            return false;
        QKeychain::DeletePasswordJob job(Service);
        job.setKey(key);
        return runJob(&job) && (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound);
#else
        Q_UNUSED(key);
        return false;
#endif
    }

private:
    bool m_known = false;
    bool m_available = false;
};

PasswordStore *g_current = nullptr;

} // namespace

PasswordStore &PasswordStore::current()
{
    if (g_current)
        return *g_current;
    static KeyringStore keyring;
    return keyring;
}

void PasswordStore::setCurrent(PasswordStore *store) { g_current = store; }
