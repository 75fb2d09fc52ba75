#pragma once
// One FTP session (ftp, and ftps with explicit TLS) on libcurl.
//
// The session keeps the state of one connection: the server, the current remote
// folder, the transfer type (ASCII or binary), the mode (active or passive) and the
// last listing.  Every command that talks to the server runs on a worker thread of
// its own, so a transfer never freezes a window:
//
//   - the call (OpenConnection, GetDirectoryListing, FTPUploadFile, ...) only starts
//     the command and returns true, or refuses it at once and returns false with
//     GetLastErrorMessage() telling why (busy, not connected, a name with CR, LF or
//     NUL, an empty name, ...); a refused command emits nothing;
//   - while it runs, isBusy() is true and every further command is refused
//     ("Probíhá jiný příkaz ..."); FileTransferProgress reports transfers;
//   - when it ends, commandFinished(command, ok) is emitted on the session's thread;
//     on failure GetLastErrorMessage() holds a Czech text for the user.
//
// waitForFinished() runs a local event loop until the command ends (tests, or a
// caller that wants to wait; the window stays painted and usable meanwhile).
//
// Downloads go to a temporary file beside the target ("<name>.part-XXXXXX") and are
// renamed over it only when the whole file arrived: the data is read to the end of
// the data connection (never cut at a size announced before), and in binary mode a
// fresh SIZE after the transfer, where the server gives one, must equal what
// arrived.  Otherwise the download fails, what arrived stays in "<name>.part" and
// the target keeps its old content.  An empty remote file gives an empty local
// file.  cancel() aborts a transfer from curl's progress callback; the temporary
// file is removed and the target is left as it was.
//
// Uploads in binary mode are checked the same way: the size the server then gives
// (SIZE, else its listing) must equal the local file's.  A listing is refused
// beyond 64 MiB or 1,000,000 lines.
//
// TLS: by default the session asks for TLS (AUTH TLS) and uses it when the server
// offers it, else goes on unencrypted; a log line says which, before the password
// is sent.  setTlsPolicy(Required) refuses a server without TLS before the user name
// and password go out (failure() == Failure::NoTls), Off never asks.  Certificates
// are verified against the system's store (setTlsCaFile adds a file of trusted
// certificates) and the server's name; one that fails stops the connection before
// the login (failure() == Failure::UntrustedCertificate, certificate() shows it),
// unless its SHA-256 fingerprint is the one given to setTrustedFingerprint.
//
// The session never opens a window.  Error texts and log lines never hold the
// password, nor user and password of an address.
#include "ftp/ftplist.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;
class FtpWorker;

// A server certificate that could not be verified, as the user is shown it.
struct FtpCertificate {
    QString subject;
    QString issuer;
    QDateTime notBefore;          // UTC
    QDateTime notAfter;
    QString sha256;               // "AB:CD:...": 32 bytes in upper-case hexadecimal
    QString reason;               // why it is not trusted (OpenSSL's words)
    bool isNull() const { return sha256.isEmpty(); }
};

class FtpSession : public QObject
{
    Q_OBJECT
public:
    enum class Command { None, Connect, Disconnect, Cd, List, Upload, Download, Rename, Delete, MkDir, RmDir };
    Q_ENUM(Command)
    enum class Mode { Active, Passive };
    enum class TransferType { Ascii, Binary };
    enum class TlsPolicy {
        Off,          // plain FTP only
        IfOffered,    // TLS when the server offers it (default)
        Required      // TLS or no connection
    };

    explicit FtpSession(QObject *parent = nullptr);
    ~FtpSession() override;   // cancels a running command and waits for it to end

    // --- settings (may be changed while not busy) -------------------------------------
    // Mode takes effect at the next OpenConnection, the transfer type at the next transfer.
    void SetModeActive();
    void SetModePassive();
    void SetTransferBinary();
    void SetTransferASCII();
    Mode mode() const { return m_mode; }
    TransferType transferType() const { return m_type; }
    void setTlsPolicy(TlsPolicy p) { m_tls = p; }
    TlsPolicy tlsPolicy() const { return m_tls; }
    void setTlsCaFile(const QString &pemFile) { m_caFile = pemFile; }   // extra trusted certificates
    void setTlsVerifyPeer(bool verify) { m_verifyPeer = verify; }       // default true
    // A certificate trusted by the user (once, or pinned for a saved server): "AB:CD:...".
    void setTrustedFingerprint(const QString &sha256) { m_trusted = sha256; }

    // Why the last OpenConnection failed, where the window can do something about it.
    enum class Failure { None, NoTls, UntrustedCertificate, Other };
    Failure failure() const { return m_failure; }
    const FtpCertificate &certificate() const { return m_certificate; }
    // Seconds to wait for the connection to be made (default 15).
    void setConnectTimeout(int seconds) { m_connectTimeout = seconds; }
    // The encoding of names on a server that does not name UTF8 in FEAT (one that
    // does gets "OPTS UTF8 ON" and UTF-8): "windows-1250" (default), "iso-8859-2",
    // "utf-8".  Takes effect at the next OpenConnection.
    void setNameEncoding(const QString &name);
    FtpList::NameEncoding nameEncoding() const { return m_encoding; }   // of the connection
    // Seconds to wait for a reply of the server (default 60).
    void setResponseTimeout(int seconds) { m_responseTimeout = seconds; }

    // --- commands (asynchronous; see above) ---------------------------------------------
    // server: "host", "host:port" or "[v6-address]:port" (default port 21); connects
    // and logs in, closing an open connection first.  The current folder becomes
    // the login folder.
    bool OpenConnection(const QString &server, const QString &user, const QString &password);
    // Ends the connection (a running command is cancelled first).  Never refused.
    void CloseConnection();
    // Changes the current remote folder: an absolute path, a name in the current
    // folder, or "..".  GetFTPDirectory() tells the new folder once it succeeded.
    bool SetFTPDirectory(const QString &dir);
    // Lists the current folder (MLSD where the server offers it, else LIST);
    // Directory() holds the entries in the server's order once it succeeded.
    bool GetDirectoryListing();
    // Transfers between a local path and a name in the current remote folder (or an
    // absolute remote path), in the current transfer type.
    bool FTPUploadFile(const QString &localPath, const QString &remoteName);
    bool FTPDownloadFile(const QString &localPath, const QString &remoteName);
    bool RenameFTPFile(const QString &existing, const QString &newName);
    bool DeleteFTPFile(const QString &remoteName);
    bool CreateFTPDirectory(const QString &dir);
    bool RemoveFTPDirectory(const QString &dir);

    // Aborts the running command (a transfer stops at its next progress call; the
    // command then finishes with ok == false and "Přenos byl zrušen.").
    void cancel();
    // Runs a local event loop until no command runs (or msecs pass; -1 = no limit).
    // True when the session is idle afterwards.
    bool waitForFinished(int msecs = -1);

    // --- state ------------------------------------------------------------------------------
    bool isBusy() const { return m_busy; }
    Command runningCommand() const { return m_running; }
    bool isConnected() const { return m_connected; }
    bool isEncrypted() const { return m_encrypted; }   // control and data connections under TLS
    QString server() const { return m_server; }        // as given to OpenConnection
    QString GetFTPDirectory() const { return m_cwd; }  // absolute remote path, "/" at the root
    const QList<FtpEntry> &Directory() const { return m_entries; }
    QString GetLastErrorMessage() const { return m_lastError; }

    // True when name may be sent to the server (no CR, LF or NUL, not empty).
    static bool isSafeRemoteName(const QString &name);

signals:
    // Bytes moved so far and the whole size (-1 when the server did not tell).
    // Emitted at most every 50 ms during a transfer and once at its end.
    void FileTransferProgress(qint64 currentBytes, qint64 totalBytes);
    void commandStarted(FtpSession::Command command);
    void commandFinished(FtpSession::Command command, bool ok);
    void busyChanged(bool busy);
    // A line for the window's log, e.g. whether the connection is encrypted.
    void logLine(const QString &line);
    // The connection ended (CloseConnection, or lost while a command ran).
    void disconnected();

private:
    friend class FtpWorker;
    bool begin(Command c, const QString &refuseIfBadName1 = QString(), const QString &refuseIfBadName2 = QString(),
               bool needsConnection = true, bool checkNames = false);
    void onConnectFailure(int kind, const FtpCertificate &cert);
    void onWorkerDone(int command, bool ok, const QString &error, const QByteArray &cwd,
                      const QList<FtpEntry> &entries, bool connected, bool encrypted, int encoding);
    // The bytes to send for a name: a listed name's own bytes, else the name in the
    // server's encoding (ok false when it cannot be written there).
    QByteArray rawName(const QString &name, bool *ok) const;
    bool encodeNames(const QStringList &names, QList<QByteArray> *raw);
    bool quoteCommand(Command c, const QList<QByteArray> &verbs, const QStringList &names);
    bool refuse(const QString &error);

    QThread *m_thread = nullptr;
    FtpWorker *m_worker = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancel;

    Mode m_mode = Mode::Active;
    TransferType m_type = TransferType::Ascii;
    TlsPolicy m_tls = TlsPolicy::IfOffered;
    QString m_caFile;
    QString m_trusted;
    Failure m_failure = Failure::None;
    FtpCertificate m_certificate;
    bool m_verifyPeer = true;
    int m_connectTimeout = 15;
    int m_responseTimeout = 60;

    bool m_busy = false;
    Command m_running = Command::None;
    bool m_connected = false;
    bool m_encrypted = false;
    QString m_server;
    QString m_cwd;
    QByteArray m_cwdRaw = "/";
    FtpList::NameEncoding m_encoding = FtpList::NameEncoding::Utf8;
    FtpList::NameEncoding m_fallback = FtpList::NameEncoding::Cp1250;
    QList<FtpEntry> m_entries;
    QString m_lastError;
};

Q_DECLARE_METATYPE(FtpEntry)
Q_DECLARE_METATYPE(FtpCertificate)
