#pragma once
// Where the FTP passwords are kept: the system keyring.  When no keyring service
// answers, nothing is kept and the window asks for the password on connecting.
// Tests put a MemoryPasswordStore in place.
#include <QHash>
#include <QString>
#include <optional>

class PasswordStore
{
public:
    virtual ~PasswordStore() = default;
    // A keyring answers (asked once, then remembered).
    virtual bool available() = 0;
    // The password kept under key; nothing when there is none or no keyring.
    virtual std::optional<QString> read(const QString &key) = 0;
    virtual bool write(const QString &key, const QString &secret) = 0;
    // True also when there was nothing to remove.
    virtual bool remove(const QString &key) = 0;

    // The store in use: the system keyring unless a test put another in place.
    static PasswordStore &current();
    static void setCurrent(PasswordStore *store);   // nullptr: back to the keyring
};

// Keeps the passwords in memory for as long as it lives.
class MemoryPasswordStore : public PasswordStore
{
public:
    MemoryPasswordStore() { setCurrent(this); }
    ~MemoryPasswordStore() override { setCurrent(nullptr); }
    bool available() override { return isAvailable; }
    std::optional<QString> read(const QString &key) override
    {
        if (!isAvailable || !secrets.contains(key))
            return std::nullopt;
        return secrets.value(key);
    }
    bool write(const QString &key, const QString &secret) override
    {
        if (!isAvailable)
            return false;
        secrets.insert(key, secret);
        return true;
    }
    bool remove(const QString &key) override
    {
        if (!isAvailable)
            return false;
        secrets.remove(key);
        return true;
    }

    bool isAvailable = true;
    QHash<QString, QString> secrets;
};
