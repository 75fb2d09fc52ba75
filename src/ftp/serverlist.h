#pragma once
// The list of saved FTP servers, "\data\ftpservers.txt" below the program directory.
//
// Plain form: one line per entry ended by CR LF, the fields user, name, server and
// password separated by ";:".  Stored form: the plain text (Windows-1250 bytes),
// each byte exclusive-or'ed with the next digit of the key sequence, written as two
// upper-case hexadecimal digits, no separators.  Passwords are kept in the keyring
// (passwordstore.h): the program writes the password field empty; a password found
// in an older file is moved to the keyring (see loadAndMigrate).
#include <QByteArray>
#include <QList>
#include <QString>

class PasswordStore;

namespace ServerList {

// "Šifrování" of a server.
enum class Encryption {
    Require,     // "Vyžadovat TLS" (new servers)
    IfOffered,   // "Použít TLS, je-li k dispozici" (servers of older lists)
    None         // "Bez šifrování"
};

struct Entry {
    QString name;       // the user's label, unique in the list (compared ignoring case)
    QString server;
    QString user;
    QString password;   // only as read from an older file; the program writes it empty
    // Kept in the options file beside the list (see optionsRelativePath):
    Encryption encryption = Encryption::IfOffered;
    QString encoding;   // names of a server without UTF8: "windows-1250" (empty), "iso-8859-2", "utf-8"
    QString pin;        // SHA-256 of the certificate trusted always ("AB:CD:..."), empty: none
    bool operator==(const Entry &o) const
    {
        return name == o.name && server == o.server && user == o.user && password == o.password
               && encryption == o.encryption && encoding == o.encoding && pin == o.pin;
    }
};

// The options of the servers, "\data\ftpserveropts.txt": a file of its own, so that
// the list itself keeps the form every older reader knows.  Plain Windows-1250
// text, one line per server ended by CR LF: name, ";:", encryption ("tls", "auto",
// "none"), ";:", encoding, ";:", pinned fingerprint.  A server without a line (a
// list from an older version) uses TLS when offered, as it always did.
QString optionsRelativePath();
QString encryptionWord(Encryption e);
// Reads the options file and sets the options of the entries named there.
void readOptions(const QString &path, QList<Entry> &entries);
bool writeOptions(const QString &path, const QList<Entry> &entries, QString *error = nullptr);
// Sets the options of one server in the file, keeping the other lines.
bool updateOptions(const QString &path, const Entry &entry, QString *error = nullptr);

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
// Reads the file at path.  A damaged line (a pair that is no hexadecimal number, a
// missing field, no CR LF) is left out and the lines after it are read all the
// same; whole is then false.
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

// Reads the file (not the options).  Passwords it still holds (an older file) are handed to the
// store in the background; each one the store took is then cleared in the file,
// which is read anew and written only when it was read whole.  The entries
// returned keep their passwords (the keyring may take its time).
ReadResult loadAndMigrate(const QString &path, PasswordStore &store);
// Clears the password of the entry name in the file when it still holds password
// there (the keyring took it); the file is written only when it was read whole.
void clearPassword(const QString &path, const QString &name, const QString &password);

} // namespace ServerList
