#pragma once
// Starts tests/ftp/ftpserver.py (pyftpdlib) on 127.0.0.1 over a root folder of its
// own and stops it again.  Used by the session and the window tests.
//
//   FtpServer srv;
//   QVERIFY(srv.start());                       // plain FTP, MLSD offered
//   session.OpenConnection(srv.address(), FtpServer::user(), FtpServer::password());
//   srv.root()                                  // the server's files, to prepare and check
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class FtpServer
{
public:
    struct Options {
        bool tls = false;           // explicit TLS offered, with a fresh self-signed certificate
        bool tlsRequired = false;   // logins only under TLS
        qint64 throttle = 0;        // bytes per second on data connections, 0 = no limit
        bool mlsd = true;           // false: LIST only
        bool wrongSize = false;     // SIZE answers 10 bytes more than the file holds
        // A server that lies or misbehaves:
        int sizeLie = 0;            // SIZE answers the size plus this (may be negative)
        QString sizeReply;          // SIZE answers this whatever the file ("213 -1")
        bool endlessList = false;   // LIST and MLSD send a line that never ends
        bool silentMlsd = false;    // MLSD gets no answer
        bool refuseMlsd = false;    // MLSD answered "500" though FEAT names MLST
        QString encoding;           // names on the wire in this encoding ("cp1250"), no UTF8 in FEAT
        int shortStor = 0;          // a stored file loses its last bytes
    };

    FtpServer() = default;
    ~FtpServer() { stop(); }
    bool start() { return start(Options()); }
    bool start(const Options &o);   // true when the server listens
    void stop();

    int port() const { return m_port; }
    QString address() const;        // "127.0.0.1:<port>"
    QString root() const;           // the folder the user sees as "/"
    QString certFile() const;       // cert.pem of a TLS server (empty otherwise)
    static QString user() { return QStringLiteral("varnel"); }
    static QString password() { return QStringLiteral("Tajn3-heslo"); }
    static QString python() { return QStringLiteral("/usr/bin/python3"); }

private:
    QProcess m_proc;
    QTemporaryDir m_dir;            // root/ and certs/
    int m_port = 0;
    bool m_tls = false;
};
