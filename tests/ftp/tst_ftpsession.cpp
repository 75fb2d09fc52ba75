// FtpSession against a local pyftpdlib server: transfers in both modes and over
// TLS, the folder commands, refusals, errors and a cancelled download.
#include "ftp/ftpsession.h"
#include "platform/codepage.h"
#include "ftpserver.h"
#include "testregistry.h"
#include "testutil.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixed seed 4242 makes the bytes repeat on every call with the same n. untrustedCertificate
// relies on this when it compares a download with a fresh randomBytes(70000).
QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(4242);
    for (int i = 0; i < n; ++i)
        b[i] = char(gen.bounded(256));
    return b;
}

// Waits for a command to finish and reports whether it succeeded. started is what the launching
// call returned; false means the session refused the command before anything ran. Success is read
// from the second argument of the last commandFinished caught while waiting, within 60 seconds. A
// wait that times out, or one that catches no signal, counts as failure.
bool run(FtpSession &s, bool started)
{
    if (!started)
        return false;
    QSignalSpy done(&s, &FtpSession::commandFinished);
    if (!s.waitForFinished(60000))
        return false;
    return !done.isEmpty() && done.last().at(1).toBool();
}

} // namespace

class TestFtpSession : public QObject
{
    Q_OBJECT
private:
    // m_plain and m_tls are shared by every test in the class and are started once in
    // initTestCase. Tests that write into their roots use distinct names so they do not clash.
    FtpServer m_plain;
    FtpServer m_tls;
    // Local files for uploads and download targets live here. The folder goes away with the test
    // object.
    QTemporaryDir m_local;

    // The mode must be chosen before OpenConnection. The server's certificate file is given as the
    // CA for plain and TLS servers alike. The result is run's verdict on the login.
    bool connectTo(FtpSession &s, FtpServer &srv, bool passive)
    {
        if (passive)
            s.SetModePassive();
        else
            s.SetModeActive();
        s.setTlsCaFile(srv.certFile());
        return run(s, s.OpenConnection(srv.address(), FtpServer::user(), FtpServer::password()));
    }
    QString local(const QString &name) const { return m_local.filePath(name); }

private slots:
    // Runs once before every other test. Failing to start either server fails the whole class
    // early.
    void initTestCase()
    {
        QVERIFY(m_plain.start());
        FtpServer::Options o;
        o.tls = true;
        QVERIFY(m_tls.start(o));
    }

    // The four combinations of plain or TLS with active or passive data connections.
    void transfers_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("passive");
        QTest::newRow("plain active") << false << false;
        QTest::newRow("plain passive") << false << true;
        QTest::newRow("tls passive") << true << true;
        QTest::newRow("tls active") << true << false;
    }
    // Binary and text files, an empty file: up and down byte for byte; the listing
    // shows them with their sizes.
    void transfers()
    {
        QFETCH(bool, tls);
        QFETCH(bool, passive);
        FtpServer &srv = tls ? m_tls : m_plain;
        FtpSession s;
        QSignalSpy log(&s, &FtpSession::logLine);
        QVERIFY2(connectTo(s, srv, passive), qPrintable(s.GetLastErrorMessage()));
        QCOMPARE(s.isEncrypted(), tls);
        QVERIFY(!log.isEmpty());
        // The first log line of the session says whether the control connection is encrypted.
        QCOMPARE(log.first().at(0).toString(),
                 tls ? QStringLiteral("Spojení je šifrované (TLS).") : QStringLiteral("Spojení není šifrované."));
        // After login the session reports the root "/" as its remote folder.
        QCOMPARE(s.GetFTPDirectory(), QStringLiteral("/"));

        // Each row writes into the same server root, so file names carry the row's tag with spaces
        // turned into underscores, e.g. "plain active" gives "plain_active.bin".
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QByteArray binary = randomBytes(300000);
        const QByteArray text = "Příliš žluťoučký kůň\r\núpěl ďábelské ódy\r\n";
        QVERIFY(testutil::writeAll(local(tag + ".bin"), binary));
        QVERIFY(testutil::writeAll(local(tag + ".txt"), text));
        QVERIFY(testutil::writeAll(local(tag + ".empty"), QByteArray()));

        // Binary mode is set before the 300000 random bytes go up, so they must arrive unchanged.
        s.SetTransferBinary();
        QSignalSpy progress(&s, &FtpSession::FileTransferProgress);
        QVERIFY2(run(s, s.FTPUploadFile(local(tag + ".bin"), tag + ".bin")), qPrintable(s.GetLastErrorMessage()));
        QCOMPARE(testutil::readAll(srv.root() + "/" + tag + ".bin"), binary);
        QVERIFY(!progress.isEmpty());
        // The first argument of the last progress signal must equal the whole file, 300000 bytes.
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(binary.size()));
        QVERIFY(run(s, s.FTPUploadFile(local(tag + ".empty"), tag + ".empty")));
        QVERIFY(QFileInfo::exists(srv.root() + "/" + tag + ".empty"));
        // The text already uses CR LF line ends, so the ASCII-mode round trip below must return
        // identical bytes.
        s.SetTransferASCII();
        QVERIFY(run(s, s.FTPUploadFile(local(tag + ".txt"), tag + ".txt")));

        QVERIFY(run(s, s.GetDirectoryListing()));
        bool seen = false;
        for (const FtpEntry &e : s.Directory())
            if (e.Filename == tag + ".bin") {
                seen = true;
                QCOMPARE(e.FileSize, qint64(binary.size()));
                QVERIFY(e.LastWriteTime.isValid());
                QVERIFY(e.Normal && !e.Directory);
            }
        QVERIFY(seen);

        // Down again over existing local files: replaced by exactly the remote bytes.
        QVERIFY(testutil::writeAll(local(tag + ".bin.down"), QByteArray(1000000, 'x')));
        s.SetTransferBinary();
        QVERIFY2(run(s, s.FTPDownloadFile(local(tag + ".bin.down"), tag + ".bin")), qPrintable(s.GetLastErrorMessage()));
        QCOMPARE(testutil::readAll(local(tag + ".bin.down")), binary);
        // A target that held "old" must end up existing with size 0 after an empty download.
        QVERIFY(testutil::writeAll(local(tag + ".empty.down"), "old"));
        QVERIFY2(run(s, s.FTPDownloadFile(local(tag + ".empty.down"), tag + ".empty")), qPrintable(s.GetLastErrorMessage()));
        QVERIFY(QFileInfo::exists(local(tag + ".empty.down")));
        QCOMPARE(QFileInfo(local(tag + ".empty.down")).size(), 0);
        s.SetTransferASCII();
        QVERIFY(run(s, s.FTPDownloadFile(local(tag + ".txt.down"), tag + ".txt")));
        QCOMPARE(testutil::readAll(local(tag + ".txt.down")), text);
        // No temporary file stays behind.
        QCOMPARE(QDir(m_local.path()).entryList({"*.part-*"}, QDir::Files), QStringList());
    }

    // Folders and names: mkdir, cd, rename, delete, rmdir, "..".
    void folderCommands()
    {
        FtpSession s;
        QVERIFY(connectTo(s, m_plain, true));
        // The folder name has a space and non-ASCII letters, and the check is made on the server's
        // own disk.
        QVERIFY(run(s, s.CreateFTPDirectory(QStringLiteral("nová složka"))));
        QVERIFY(QFileInfo(m_plain.root() + "/nová složka").isDir());
        QVERIFY(run(s, s.SetFTPDirectory(QStringLiteral("nová složka"))));
        QCOMPARE(s.GetFTPDirectory(), QStringLiteral("/nová složka"));
        QVERIFY(testutil::writeAll(local("a.txt"), "abc"));
        QVERIFY(run(s, s.FTPUploadFile(local("a.txt"), QStringLiteral("a b.txt"))));
        // '#' and '%' must reach the server literally, with no URL-style escaping.
        QVERIFY(run(s, s.RenameFTPFile(QStringLiteral("a b.txt"), QStringLiteral("c#d%e.txt"))));
        QVERIFY(QFile::exists(m_plain.root() + "/nová složka/c#d%e.txt"));
        QVERIFY(run(s, s.GetDirectoryListing()));
        // The new folder holds only the renamed file.
        QCOMPARE(s.Directory().size(), 1);
        QCOMPARE(s.Directory().at(0).Filename, QStringLiteral("c#d%e.txt"));
        QVERIFY(run(s, s.DeleteFTPFile(QStringLiteral("c#d%e.txt"))));
        QVERIFY(!QFile::exists(m_plain.root() + "/nová složka/c#d%e.txt"));
        QVERIFY(run(s, s.SetFTPDirectory(QStringLiteral(".."))));
        QCOMPARE(s.GetFTPDirectory(), QStringLiteral("/"));
        QVERIFY(run(s, s.RemoveFTPDirectory(QStringLiteral("nová složka"))));
        QVERIFY(!QFileInfo::exists(m_plain.root() + "/nová složka"));

        // Failures keep the state and say why.
        QVERIFY(!run(s, s.SetFTPDirectory(QStringLiteral("neni"))));
        QCOMPARE(s.GetFTPDirectory(), QStringLiteral("/"));
        QVERIFY(!s.GetLastErrorMessage().isEmpty());
        QVERIFY(!run(s, s.DeleteFTPFile(QStringLiteral("neni.txt"))));
        // The server's reply code 550 appears in the message.
        QVERIFY(s.GetLastErrorMessage().contains(QStringLiteral("550")));
        QVERIFY(!run(s, s.FTPDownloadFile(local("neni.txt"), QStringLiteral("neni.txt"))));
        // A failed download creates no local file.
        QVERIFY(!QFileInfo::exists(local("neni.txt")));
    }

    // A name with CR LF or NUL never reaches the server; busy refuses a second command.
    void refusals()
    {
        FtpSession s;
        // Without a connection the call returns false at once and sets a message.
        QVERIFY(!s.GetDirectoryListing());                       // not connected
        QVERIFY(!s.GetLastErrorMessage().isEmpty());
        QVERIFY(connectTo(s, m_plain, true));
        QSignalSpy started(&s, &FtpSession::commandStarted);
        // Names with CR LF, a lone LF, an embedded NUL, and an empty name. Each command must
        // refuse them synchronously, and commandStarted never firing shows nothing was sent. The
        // empty name comes last, so the message checked afterward is the one for it.
        for (const QString &bad : {QStringLiteral("x\r\nDELE important.txt"), QStringLiteral("a\nb"),
                                   QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), QString()}) {
            QVERIFY(!s.CreateFTPDirectory(bad));
            QVERIFY(!s.DeleteFTPFile(bad));
            QVERIFY(!s.RenameFTPFile(QStringLiteral("ok.txt"), bad));
            QVERIFY(!s.FTPDownloadFile(local("x"), bad));
        }
        QCOMPARE(started.count(), 0);
        QVERIFY(s.GetLastErrorMessage().contains(QStringLiteral("prázdný")));

        // The listing is started but not waited for. A second command during it must be refused
        // with its own message and must never reach the server.
        QVERIFY(s.GetDirectoryListing());
        QVERIFY(s.isBusy());
        QVERIFY(!s.CreateFTPDirectory(QStringLiteral("druhy")));
        QVERIFY(s.GetLastErrorMessage().startsWith(QStringLiteral("Probíhá jiný příkaz")));
        QVERIFY(s.waitForFinished(30000));
        QVERIFY(!QFileInfo::exists(m_plain.root() + "/druhy"));
    }

    // A wrong password fails with a Czech text that holds no credential.
    void wrongPassword()
    {
        FtpSession s;
        const QString secret = QStringLiteral("Spatne-heslo-123");
        // A login with a wrong password leaves the session disconnected. The message mentions the
        // password without containing it.
        QVERIFY(!run(s, s.OpenConnection(m_plain.address(), FtpServer::user(), secret)));
        QVERIFY(!s.isConnected());
        const QString e = s.GetLastErrorMessage();
        QVERIFY(e.contains(QStringLiteral("heslo")));
        QVERIFY(!e.contains(secret));
        QVERIFY(!s.GetDirectoryListing());
        // Credentials written into the address are not accepted as a server name.
        QVERIFY(!s.OpenConnection(QStringLiteral("ftp://user:%1@127.0.0.1").arg(secret), QString(), QString()));
        QVERIFY(!s.GetLastErrorMessage().contains(secret));
    }

    // TLS required from a server without it: no connection, and the login (user
    // name and password) was never sent.
    void tlsRequired()
    {
        FtpSession s;
        // Required policy against a server without TLS fails with Failure::NoTls.
        s.setTlsPolicy(FtpSession::TlsPolicy::Required);
        QSignalSpy log(&s, &FtpSession::logLine);
        QVERIFY(!connectTo(s, m_plain, true));
        QVERIFY(s.GetLastErrorMessage().contains(QStringLiteral("TLS")));
        QCOMPARE(s.failure(), FtpSession::Failure::NoTls);
        // The encryption line is logged together with USER. An empty log therefore shows the login
        // was never sent.
        QVERIFY(log.isEmpty());   // the line about the way goes out with USER
        FtpSession t;
        t.setTlsPolicy(FtpSession::TlsPolicy::Required);
        // The same policy against the TLS server connects encrypted.
        QVERIFY(connectTo(t, m_tls, true));
        QVERIFY(t.isEncrypted());
    }

    // A self-signed certificate: the connection stops before the login and the
    // certificate can be shown; trusted by its fingerprint the server is used
    // (data connections too); another fingerprint does not open it.
    void untrustedCertificate()
    {
        FtpSession s;
        s.SetModePassive();
        QSignalSpy log(&s, &FtpSession::logLine);
        // With no trusted fingerprint the self-signed certificate stops the connection before
        // login, so the log stays empty.
        QVERIFY(!run(s, s.OpenConnection(m_tls.address(), FtpServer::user(), FtpServer::password())));
        QCOMPARE(s.failure(), FtpSession::Failure::UntrustedCertificate);
        QVERIFY(log.isEmpty());
        QVERIFY(s.GetLastErrorMessage().startsWith(QStringLiteral("Certifikát")));
        const FtpCertificate c = s.certificate();
        QVERIFY2(c.subject.contains(QStringLiteral("127.0.0.1")), qPrintable(c.subject));
        // For a self-signed certificate the issuer equals the subject.
        QCOMPARE(c.issuer, c.subject);
        QVERIFY(c.notBefore.isValid() && c.notAfter > c.notBefore);
        QVERIFY(!c.reason.isEmpty());
        // The fingerprint is the certificate file's.
        const QByteArray pem = testutil::readAll(m_tls.certFile());
        // The DER bytes are the base64 text between the PEM's first newline and "-----END".
        // QByteArray::fromBase64 skips the line breaks inside it. The expected fingerprint is the
        // SHA-256 of those bytes, shown as upper-case hex pairs joined by ':', e.g. "AB:01:...".
        // This assumes the file holds one certificate whose header is its first line.
        const QByteArray der = QByteArray::fromBase64(pem.mid(pem.indexOf('\n') + 1, pem.indexOf("-----END") - pem.indexOf('\n') - 1));
        QCOMPARE(c.sha256, QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex(':').toUpper()));

        // Pinning the shown fingerprint on the same session lets the next OpenConnection succeed.
        // The 70000-byte round trip then exercises the TLS data connections.
        s.setTrustedFingerprint(c.sha256);
        QVERIFY2(run(s, s.OpenConnection(m_tls.address(), FtpServer::user(), FtpServer::password())),
                 qPrintable(s.GetLastErrorMessage()));
        QVERIFY(s.isEncrypted());
        s.SetTransferBinary();
        QVERIFY(testutil::writeAll(local("pinned.bin"), randomBytes(70000)));
        QVERIFY2(run(s, s.FTPUploadFile(local("pinned.bin"), QStringLiteral("pinned.bin"))), qPrintable(s.GetLastErrorMessage()));
        QVERIFY(run(s, s.FTPDownloadFile(local("pinned.back"), QStringLiteral("pinned.bin"))));
        QCOMPARE(testutil::readAll(local("pinned.back")), randomBytes(70000));

        FtpSession t;
        QString other = c.sha256;
        // Replacing the first two hex digits makes a fingerprint that differs for certain. "11" is
        // used when the real one already starts with "00". A fresh session pinned to it is
        // refused.
        other.replace(0, 2, other.startsWith(QLatin1String("00")) ? QStringLiteral("11") : QStringLiteral("00"));
        t.setTrustedFingerprint(other);
        QVERIFY(!run(t, t.OpenConnection(m_tls.address(), FtpServer::user(), FtpServer::password())));
        QCOMPARE(t.failure(), FtpSession::Failure::UntrustedCertificate);
    }

    // A Windows-1250 server (no UTF8 in FEAT): names shown right, and every command
    // sends a name back as the server's bytes.
    void windows1250Names()
    {
        FtpServer srv;
        FtpServer::Options o;
        o.encoding = QStringLiteral("cp1250");
        QVERIFY(srv.start(o));
        QVERIFY(testutil::writeAll(srv.root() + QStringLiteral("/příliš.txt"), "abc"));
        QVERIFY(QDir(srv.root()).mkdir(QStringLiteral("žluťoučký")));
        FtpSession s;
        QSignalSpy log(&s, &FtpSession::logLine);
        QVERIFY(connectTo(s, srv, true));
        // The server offers no UTF8 in FEAT, and the session settles on Windows-1250 for names.
        QCOMPARE(s.nameEncoding(), FtpList::NameEncoding::Cp1250);
        QVERIFY(run(s, s.GetDirectoryListing()));
        QStringList names;
        for (const FtpEntry &e : s.Directory())
            names << e.Filename;
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("příliš.txt"), QStringLiteral("žluťoučký")}));
        for (const FtpEntry &e : s.Directory())
            QCOMPARE(e.RawName, Cp1250::encode(e.Filename));
        s.SetTransferBinary();
        QVERIFY2(run(s, s.FTPDownloadFile(local("příliš.txt"), QStringLiteral("příliš.txt"))), qPrintable(s.GetLastErrorMessage()));
        QCOMPARE(testutil::readAll(local("příliš.txt")), QByteArray("abc"));
        QVERIFY2(run(s, s.RenameFTPFile(QStringLiteral("příliš.txt"), QStringLiteral("ďábelské.txt"))),
                 qPrintable(s.GetLastErrorMessage()));
        QVERIFY(QFileInfo::exists(srv.root() + QStringLiteral("/ďábelské.txt")));
        QVERIFY(run(s, s.SetFTPDirectory(QStringLiteral("žluťoučký"))));
        QCOMPARE(s.GetFTPDirectory(), QStringLiteral("/žluťoučký"));
        QVERIFY2(run(s, s.FTPUploadFile(local("příliš.txt"), QStringLiteral("úkol.txt"))), qPrintable(s.GetLastErrorMessage()));
        QCOMPARE(testutil::readAll(srv.root() + QStringLiteral("/žluťoučký/úkol.txt")), QByteArray("abc"));
        QVERIFY(run(s, s.GetDirectoryListing()));
        QVERIFY(run(s, s.DeleteFTPFile(QStringLiteral("úkol.txt"))));
        QVERIFY(run(s, s.SetFTPDirectory(QStringLiteral(".."))));
        QVERIFY(run(s, s.GetDirectoryListing()));
        QVERIFY(run(s, s.RemoveFTPDirectory(QStringLiteral("žluťoučký"))));
        QVERIFY(run(s, s.DeleteFTPFile(QStringLiteral("ďábelské.txt"))));
        // The server root ends up empty. This shows that rename, delete and rmdir all sent names
        // the server could match on disk.
        QCOMPARE(QDir(srv.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // A name the server's encoding cannot hold is refused before anything is sent.
        QVERIFY(!s.CreateFTPDirectory(QStringLiteral("sněhulák ☃")));
        QVERIFY(s.GetLastErrorMessage().contains(QStringLiteral("Windows-1250")));
        bool said = false;
        for (const auto &l : log)
            said = said || l.at(0).toString().contains(QStringLiteral("Windows-1250"));
        QVERIFY(said);
    }

    // A cancelled download leaves no temporary file and the old target untouched.
    void cancelDownload()
    {
        FtpServer slow;
        FtpServer::Options o;
        // The throttled server sends the 4 MiB file slowly enough that cancelling mid-transfer is
        // possible.
        o.throttle = 256 * 1024;
        QVERIFY(slow.start(o));
        const QByteArray big = randomBytes(4 * 1024 * 1024);
        QVERIFY(testutil::writeAll(slow.root() + "/big.bin", big));
        FtpSession s;
        QVERIFY(connectTo(s, slow, true));
        s.SetTransferBinary();
        QVERIFY(testutil::writeAll(local("big.bin"), "previous"));
        // Cancels on the first progress report with bytes received. The connection stays in place,
        // so the upload further down is cancelled the same way.
        connect(&s, &FtpSession::FileTransferProgress, &s, [&s](qint64 now, qint64) {
            if (now > 0)
                s.cancel();
        });
        QVERIFY(!run(s, s.FTPDownloadFile(local("big.bin"), QStringLiteral("big.bin"))));
        QCOMPARE(s.GetLastErrorMessage(), QStringLiteral("Přenos byl zrušen."));
        // The local file that existed before is left as it was, and no "big.bin.part-*" file
        // remains.
        QCOMPARE(testutil::readAll(local("big.bin")), QByteArray("previous"));
        QCOMPARE(QDir(m_local.path()).entryList({"big.bin.part-*"}, QDir::Files), QStringList());
        // The session carries the next command.
        QVERIFY(run(s, s.GetDirectoryListing()));
        // An upload stops the same way and the local file is left alone.
        QVERIFY(testutil::writeAll(local("up.bin"), big));
        // A cancelled upload leaves the local source unchanged.
        QVERIFY(!run(s, s.FTPUploadFile(local("up.bin"), QStringLiteral("up.bin"))));
        QCOMPARE(s.GetLastErrorMessage(), QStringLiteral("Přenos byl zrušen."));
        QCOMPARE(testutil::readAll(local("up.bin")), big);
        QVERIFY(run(s, s.GetDirectoryListing()));
    }

    // A server without MLSD is listed with LIST; the entries look the same.
    void listWithoutMlsd()
    {
        FtpServer old;
        FtpServer::Options o;
        // With MLSD switched off, the listing comes from LIST in active mode and must still give
        // valid dates and sizes.
        o.mlsd = false;
        QVERIFY(old.start(o));
        QVERIFY(testutil::writeAll(old.root() + "/stará.txt", "12345"));
        QVERIFY(QDir(old.root()).mkdir(QStringLiteral("dir")));
        FtpSession s;
        QVERIFY(connectTo(s, old, false));
        QVERIFY(run(s, s.GetDirectoryListing()));
        QCOMPARE(s.Directory().size(), 2);
        for (const FtpEntry &e : s.Directory()) {
            QVERIFY(e.LastWriteTime.isValid());
            if (e.Filename == QStringLiteral("dir"))
                QVERIFY(e.Directory);
            else
                QVERIFY(e.Filename == QStringLiteral("stará.txt") && e.FileSize == 5 && !e.Directory);
        }
    }

    // lie shifts the SIZE reply: -10 gives 4990 and +10 gives 5010 for a 5000-byte file. "213 -1"
    // and a 502 refusal give no usable size, so those downloads succeed once the data ends.
    void lyingSize_data()
    {
        QTest::addColumn<int>("lie");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("ok");
        QTest::newRow("SIZE 10 bytes short") << -10 << QString() << false;
        QTest::newRow("SIZE 10 bytes over") << 10 << QString() << false;
        QTest::newRow("213 -1") << 0 << QStringLiteral("213 -1") << true;
        QTest::newRow("SIZE refused") << 0 << QStringLiteral("502 Command not implemented.") << true;
    }
    // A server whose SIZE differs from the data it sends: the whole data connection
    // is read (never cut at SIZE); a SIZE that disagrees with what arrived is an
    // error, the old local file stays and what arrived is kept in "<name>.part".
    // A server that gives no usable size is judged by the end of the data.
    void lyingSize()
    {
        QFETCH(int, lie);
        QFETCH(QString, reply);
        QFETCH(bool, ok);
        FtpServer liar;
        FtpServer::Options o;
        o.sizeLie = lie;
        o.sizeReply = reply;
        QVERIFY(liar.start(o));
        const QByteArray data = randomBytes(5000);
        QVERIFY(testutil::writeAll(liar.root() + "/f.bin", data));
        FtpSession s;
        QVERIFY(connectTo(s, liar, true));
        s.SetTransferBinary();
        // Removes any "f.bin.part" left by an earlier row, so this row's check of its contents is
        // its own.
        QFile::remove(local("f.bin.part"));
        QVERIFY(testutil::writeAll(local("f.bin"), "previous"));
        QCOMPARE(run(s, s.FTPDownloadFile(local("f.bin"), QStringLiteral("f.bin"))), ok);
        if (ok) {
            QCOMPARE(testutil::readAll(local("f.bin")), data);
            QVERIFY(!QFileInfo::exists(local("f.bin.part")));
        } else {
            const QString e = s.GetLastErrorMessage();
            // The message must name the file, the 5000 bytes received and the size the server
            // claimed, e.g. 4990 for lie -10.
            QVERIFY2(e.contains(QStringLiteral("f.bin")) && e.contains(QStringLiteral("5000"))
                         && e.contains(QString::number(5000 + lie)),
                     qPrintable(e));
            QVERIFY(e.contains(QStringLiteral("f.bin.part")));
            QCOMPARE(testutil::readAll(local("f.bin")), QByteArray("previous"));
            QCOMPARE(testutil::readAll(local("f.bin.part")), data);
        }
        // At most "f.bin.part" may remain; no "f.bin.part-*" file may stay behind.
        QCOMPARE(QDir(m_local.path()).entryList({"f.bin.part-*"}, QDir::Files), QStringList());
        // The session carries on.
        QVERIFY(run(s, s.GetDirectoryListing()));
    }

    // A server that keeps less than it was sent: the upload is an error.
    void shortUpload()
    {
        FtpServer liar;
        FtpServer::Options o;
        // The server keeps 100 bytes fewer than it receives. The message must hold both 5000 and
        // 4900.
        o.shortStor = 100;
        QVERIFY(liar.start(o));
        FtpSession s;
        QVERIFY(connectTo(s, liar, true));
        s.SetTransferBinary();
        QVERIFY(testutil::writeAll(local("short.bin"), randomBytes(5000)));
        QVERIFY(!run(s, s.FTPUploadFile(local("short.bin"), QStringLiteral("short.bin"))));
        const QString e = s.GetLastErrorMessage();
        QVERIFY2(e.contains(QStringLiteral("5000")) && e.contains(QStringLiteral("4900")), qPrintable(e));
    }

    void uploadAfterDownload_data()
    {
        QTest::addColumn<bool>("passive");
        QTest::newRow("passive") << true;
        QTest::newRow("active") << false;
    }
    // FTPS: an upload after a download on the same connection arrives whole.
    void uploadAfterDownload()
    {
        QFETCH(bool, passive);
        const QByteArray data = randomBytes(1048576);
        // Both rows share m_tls's root, so the tag keeps their files apart.
        const QString tag = passive ? QStringLiteral("p") : QStringLiteral("a");
        QVERIFY(testutil::writeAll(m_tls.root() + "/down" + tag + ".bin", data));
        QVERIFY(testutil::writeAll(local("up" + tag + ".bin"), data));
        FtpSession s;
        QVERIFY(connectTo(s, m_tls, passive));
        QVERIFY(s.isEncrypted());
        s.SetTransferBinary();
        // Two rounds of download then upload on one session. The upload after each download must
        // arrive at its full 1048576 bytes.
        for (int round = 0; round < 2; ++round) {
            QVERIFY2(run(s, s.FTPDownloadFile(local("down" + tag + ".bin"), "down" + tag + ".bin")),
                     qPrintable(s.GetLastErrorMessage()));
            QVERIFY2(run(s, s.FTPUploadFile(local("up" + tag + ".bin"), "up" + tag + ".bin")),
                     qPrintable(s.GetLastErrorMessage()));
            QCOMPARE(testutil::readAll(m_tls.root() + "/up" + tag + ".bin").size(), data.size());
        }
    }

    // A listing that never ends is stopped with a message; the session carries on.
    void endlessListing()
    {
        FtpServer liar;
        FtpServer::Options o;
        o.endlessList = true;
        QVERIFY(liar.start(o));
        FtpSession s;
        QVERIFY(connectTo(s, liar, true));
        QVERIFY(!run(s, s.GetDirectoryListing()));
        // The listing stops at a limit named in the message as 64 MiB and leaves no entries. The
        // connection survives for the next command.
        QVERIFY2(s.GetLastErrorMessage().contains(QStringLiteral("64 MiB")), qPrintable(s.GetLastErrorMessage()));
        QVERIFY(s.Directory().isEmpty());
        QVERIFY(s.isConnected());
        QVERIFY(run(s, s.SetFTPDirectory(QStringLiteral("/"))));
    }

    // MLSD refused: LIST instead.  MLSD not answered: no second try with LIST, and
    // the message names the command that went unanswered, not an earlier refusal (AUTH).
    void mlsdRefusedOrSilent()
    {
        FtpServer refusing;
        FtpServer::Options o;
        // A server that refuses MLSD is listed with LIST instead.
        o.refuseMlsd = true;
        QVERIFY(refusing.start(o));
        QVERIFY(testutil::writeAll(refusing.root() + "/a.txt", "abc"));
        FtpSession s;
        QVERIFY(connectTo(s, refusing, true));
        QVERIFY2(run(s, s.GetDirectoryListing()), qPrintable(s.GetLastErrorMessage()));
        QCOMPARE(s.Directory().size(), 1);
        QCOMPARE(s.Directory().at(0).Filename, QStringLiteral("a.txt"));

        FtpServer silent;
        // Options are reset, so the silent server does not also refuse MLSD.
        o = FtpServer::Options();
        o.silentMlsd = true;
        QVERIFY(silent.start(o));
        FtpSession t;
        // A short response timeout keeps the wait for the unanswered MLSD brief.
        t.setResponseTimeout(3);
        QSignalSpy sentLog(&t, &FtpSession::logLine);
        QVERIFY(connectTo(t, silent, true));
        QVERIFY(!run(t, t.GetDirectoryListing()));
        const QString e = t.GetLastErrorMessage();
        QVERIFY2(e.contains(QStringLiteral("neodpověděl")) && e.contains(QStringLiteral("MLSD")), qPrintable(e));
        // The message names MLSD as unanswered, not an AUTH refusal from earlier in the session.
        QVERIFY2(!e.contains(QStringLiteral("AUTH")), qPrintable(e));
    }

    // An odd remote name is reported as listed; the window decides about local names.
    void oddRemoteName()
    {
        const QString odd = QStringLiteral("..\\..\\evil.txt");
        // On the server's disk the backslashes are ordinary name characters. The listing must
        // return the name unchanged, and the file is removed afterward because m_plain is shared.
        QVERIFY(testutil::writeAll(m_plain.root() + "/" + odd, "x"));
        FtpSession s;
        QVERIFY(connectTo(s, m_plain, true));
        QVERIFY(run(s, s.GetDirectoryListing()));
        bool seen = false;
        for (const FtpEntry &e : s.Directory())
            seen = seen || e.Filename == odd;
        QVERIFY(seen);
        QFile::remove(m_plain.root() + "/" + odd);
    }
};

VARNEL_TEST(TestFtpSession)
#include "tst_ftpsession.moc"
