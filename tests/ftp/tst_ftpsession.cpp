// FtpSession against a local pyftpdlib server: transfers in both modes and over
// TLS, the folder commands, refusals, errors and a cancelled download.
#include "ftp/ftpsession.h"
#include "ftpserver.h"
#include "testregistry.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(4242);
    for (int i = 0; i < n; ++i)
        b[i] = char(gen.bounded(256));
    return b;
}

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
    FtpServer m_plain;
    FtpServer m_tls;
    QTemporaryDir m_local;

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
    void initTestCase()
    {
        QVERIFY(m_plain.start());
        FtpServer::Options o;
        o.tls = true;
        QVERIFY(m_tls.start(o));
    }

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
        QCOMPARE(log.first().at(0).toString(),
                 tls ? QStringLiteral("Spojení je šifrované (TLS).") : QStringLiteral("Spojení není šifrované."));
        QCOMPARE(s.GetFTPDirectory(), QStringLiteral("/"));

        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QByteArray binary = randomBytes(300000);
        const QByteArray text = "Příliš žluťoučký kůň\r\núpěl ďábelské ódy\r\n";
        QVERIFY(testutil::writeAll(local(tag + ".bin"), binary));
        QVERIFY(testutil::writeAll(local(tag + ".txt"), text));
        QVERIFY(testutil::writeAll(local(tag + ".empty"), QByteArray()));

        s.SetTransferBinary();
        QSignalSpy progress(&s, &FtpSession::FileTransferProgress);
        QVERIFY2(run(s, s.FTPUploadFile(local(tag + ".bin"), tag + ".bin")), qPrintable(s.GetLastErrorMessage()));
        QCOMPARE(testutil::readAll(srv.root() + "/" + tag + ".bin"), binary);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(binary.size()));
        QVERIFY(run(s, s.FTPUploadFile(local(tag + ".empty"), tag + ".empty")));
        QVERIFY(QFileInfo::exists(srv.root() + "/" + tag + ".empty"));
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
        QVERIFY(run(s, s.CreateFTPDirectory(QStringLiteral("nová složka"))));
        QVERIFY(QFileInfo(m_plain.root() + "/nová složka").isDir());
        QVERIFY(run(s, s.SetFTPDirectory(QStringLiteral("nová složka"))));
        QCOMPARE(s.GetFTPDirectory(), QStringLiteral("/nová složka"));
        QVERIFY(testutil::writeAll(local("a.txt"), "abc"));
        QVERIFY(run(s, s.FTPUploadFile(local("a.txt"), QStringLiteral("a b.txt"))));
        QVERIFY(run(s, s.RenameFTPFile(QStringLiteral("a b.txt"), QStringLiteral("c#d%e.txt"))));
        QVERIFY(QFile::exists(m_plain.root() + "/nová složka/c#d%e.txt"));
        QVERIFY(run(s, s.GetDirectoryListing()));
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
        QVERIFY(s.GetLastErrorMessage().contains(QStringLiteral("550")));
        QVERIFY(!run(s, s.FTPDownloadFile(local("neni.txt"), QStringLiteral("neni.txt"))));
        QVERIFY(!QFileInfo::exists(local("neni.txt")));
    }

    // A name with CR LF or NUL never reaches the server; busy refuses a second command.
    void refusals()
    {
        FtpSession s;
        QVERIFY(!s.GetDirectoryListing());                       // not connected
        QVERIFY(!s.GetLastErrorMessage().isEmpty());
        QVERIFY(connectTo(s, m_plain, true));
        QSignalSpy started(&s, &FtpSession::commandStarted);
        for (const QString &bad : {QStringLiteral("x\r\nDELE important.txt"), QStringLiteral("a\nb"),
                                   QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), QString()}) {
            QVERIFY(!s.CreateFTPDirectory(bad));
            QVERIFY(!s.DeleteFTPFile(bad));
            QVERIFY(!s.RenameFTPFile(QStringLiteral("ok.txt"), bad));
            QVERIFY(!s.FTPDownloadFile(local("x"), bad));
        }
        QCOMPARE(started.count(), 0);
        QVERIFY(s.GetLastErrorMessage().contains(QStringLiteral("prázdný")));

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

    // TLS required from a server without it: no connection.
    void tlsRequired()
    {
        FtpSession s;
        s.setTlsPolicy(FtpSession::TlsPolicy::Required);
        QVERIFY(!connectTo(s, m_plain, true));
        QVERIFY(s.GetLastErrorMessage().contains(QStringLiteral("TLS")));
        FtpSession t;
        t.setTlsPolicy(FtpSession::TlsPolicy::Required);
        QVERIFY(connectTo(t, m_tls, true));
        QVERIFY(t.isEncrypted());
    }

    // A cancelled download leaves no temporary file and the old target untouched.
    void cancelDownload()
    {
        FtpServer slow;
        FtpServer::Options o;
        o.throttle = 256 * 1024;
        QVERIFY(slow.start(o));
        const QByteArray big = randomBytes(4 * 1024 * 1024);
        QVERIFY(testutil::writeAll(slow.root() + "/big.bin", big));
        FtpSession s;
        QVERIFY(connectTo(s, slow, true));
        s.SetTransferBinary();
        QVERIFY(testutil::writeAll(local("big.bin"), "previous"));
        connect(&s, &FtpSession::FileTransferProgress, &s, [&s](qint64 now, qint64) {
            if (now > 0)
                s.cancel();
        });
        QVERIFY(!run(s, s.FTPDownloadFile(local("big.bin"), QStringLiteral("big.bin"))));
        QCOMPARE(s.GetLastErrorMessage(), QStringLiteral("Přenos byl zrušen."));
        QCOMPARE(testutil::readAll(local("big.bin")), QByteArray("previous"));
        QCOMPARE(QDir(m_local.path()).entryList({"big.bin.part-*"}, QDir::Files), QStringList());
        // The session carries the next command.
        QVERIFY(run(s, s.GetDirectoryListing()));
        // An upload stops the same way and the local file is left alone.
        QVERIFY(testutil::writeAll(local("up.bin"), big));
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

    // A server whose SIZE differs from the data it sends: the binary download fails
    // and the old local file stays.
    void sizeMismatch()
    {
        FtpServer liar;
        FtpServer::Options o;
        o.wrongSize = true;
        QVERIFY(liar.start(o));
        QVERIFY(testutil::writeAll(liar.root() + "/f.bin", randomBytes(5000)));
        FtpSession s;
        QVERIFY(connectTo(s, liar, true));
        s.SetTransferBinary();
        QVERIFY(testutil::writeAll(local("f.bin"), "previous"));
        QVERIFY(!run(s, s.FTPDownloadFile(local("f.bin"), QStringLiteral("f.bin"))));
        QVERIFY(s.GetLastErrorMessage().contains(QStringLiteral("f.bin")));
        QCOMPARE(testutil::readAll(local("f.bin")), QByteArray("previous"));
        QCOMPARE(QDir(m_local.path()).entryList({"f.bin.part-*"}, QDir::Files), QStringList());
    }

    // An odd remote name is reported as listed; the window decides about local names.
    void oddRemoteName()
    {
        const QString odd = QStringLiteral("..\\..\\evil.txt");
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
