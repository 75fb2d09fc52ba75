#pragma once
// The list of saved FTP servers, "\data\ftpservers.txt" below the program directory.
//
// Plain form: one line per entry ended by CR LF, the fields user, name, server and
// password separated by ";:".  Stored form: the plain text (Windows-1250 bytes),
// each byte exclusive-or'ed with the next digit of the key sequence, written as two
// upper-case hexadecimal digits, no separators.  Passwords are kept in the keyring
// (passwordstore.h): the program writes the password field empty; a password found
// in an older file is moved to the keyring (see migratePasswords).
#include <QByteArray>
#include <QList>
#include <QString>

class PasswordStore;

namespace ServerList {

struct Entry {
    QString name;       // the user's label, unique in the list (compared ignoring case)
    QString server;
    QString user;
    QString password;   // only as read from an older file; the program writes it empty
    bool operator==(const Entry &o) const
    {
        return name == o.name && server == o.server && user == o.user && password == o.password;
    }
};

// "\data\ftpservers.txt"
QString relativePath();

// The key sequence: the decimal codes of the key's 128 characters one after another.
const QByteArray &keySequence();
QByteArray scramble(const QByteArray &plain);
// The bytes of the stored text; ok=false when it holds something that is not a pair
// of hexadecimal digits (what came before is returned).
QByteArray unscramble(const QByteArray &stored, bool *ok = nullptr);

// The plain form of the entries (passwords written as they are in the entries).
QByteArray plainForm(const QList<Entry> &entries);

struct ReadResult {
    QList<Entry> entries;   // what could be read, in file order
    bool exists = false;    // the file is there
    bool whole = true;      // every byte of it was understood (a missing file is whole)
};
// Reads the file at path; a reader stops at the first fault and keeps what came before.
ReadResult readFile(const QString &path);
ReadResult parse(const QByteArray &stored);
// Writes the entries scrambled, atomically; error in Czech.
bool writeFile(const QString &path, const QList<Entry> &entries, QString *error = nullptr);

// Moves a file that could not be read whole out of the way ("ftpservers.txt.bak",
// ".bak2", ... never over an older backup).  The new path, empty on failure.
QString backUp(const QString &path);

// Why a field cannot be kept in the list (Czech message), empty when it can:
// ";:", a line break, or a character outside Windows-1250.  label: "Název", ...
QString fieldProblem(const QString &label, const QString &value);
// The first refused field of an entry (name, server, user), empty when all are fine.
QString entryProblem(const Entry &e);

// Names are compared as whole names without regard to case.
bool sameName(const QString &a, const QString &b);
int indexOfName(const QList<Entry> &entries, const QString &name, int skip = -1);

// The keyring key of an entry.
QString secretKey(const QString &name);

// Moves the passwords of entries (as read from an older file) into the store.
// Entries whose password the store took get an empty password field; returns
// true when at least one was moved (the file should then be written again).
bool migratePasswords(QList<Entry> &entries, PasswordStore &store);
// Reads the file and moves passwords it still holds into the store; the file is
// written again (password fields empty) only when it was read whole.
ReadResult loadAndMigrate(const QString &path, PasswordStore &store);

} // namespace ServerList
