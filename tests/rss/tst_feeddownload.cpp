// Feeds fetched from a local HTTP server into news files; every broken response
// leaves the earlier files as they were and reports failure.
#include "testregistry.h"
#include "testutil.h"

#include "feedserver.h"
#include "platform/codepage.h"
#include "platform/download.h"
#include "platform/paths.h"
#include "rss/feedparse.h"
#include "rss/feedstore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {
QString file(const QString &rel) { return Paths::WritableRoot() + QLatin1Char('/') + Paths::nativeRelative(rel); }
QByteArray bytesOf(const QString &rel) { return testutil::readAll(file(rel)); }
QByteArray fixture(const QString &rel) { return testutil::readAll(QStringLiteral(VARNEL_FIXTURES "/") + rel); }

QStringList folderEntries(const QString &rel)
{
    return QDir(file(rel)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

class TestFeedDownload : public QObject
{
    Q_OBJECT
    FeedServer m_server;

private slots:
    void initTestCase()
    {
        // Loopback only: no proxy may take the test's requests.
        for (const char *v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            qunsetenv(v);
        QVERIFY2(m_server.start(), "feed server did not start");
        Download::Limits lim;
        lim.connectTimeoutSeconds = 5;
        lim.lowSpeedSeconds = 2;
        lim.maxBytes = 256 * 1024;
        Download::setLimits(lim);
    }
    void cleanupTestCase()
    {
        m_server.stop();
        Download::resetLimits();
    }
    void init() { testutil::resetProgramDir(); }

    // Each fixture feed, fetched for the ticker and for a channel, gives the news
    // file of its golden copy; the received bytes are kept as they came.
    void feedsToNewsFiles_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("golden");
        QTest::newRow("rss 0.91") << QStringLiteral("rss091.xml") << QStringLiteral("rss091.txt");
        QTest::newRow("rss 2.0") << QStringLiteral("rss20.xml") << QStringLiteral("rss20.txt");
        QTest::newRow("rss 1.0") << QStringLiteral("rss10.rdf") << QStringLiteral("rss10.txt");
        QTest::newRow("atom 0.3") << QStringLiteral("atom03.xml") << QStringLiteral("atom03.txt");
        QTest::newRow("atom 1.0") << QStringLiteral("atom10.xml") << QStringLiteral("atom10.txt");
        QTest::newRow("czech windows-1250") << QStringLiteral("czech-1250.xml") << QStringLiteral("czech-1250.txt");
        QTest::newRow("czech utf-8") << QStringLiteral("czech-utf8.xml") << QStringLiteral("czech-utf8.txt");
        QTest::newRow("czech iso-8859-2") << QStringLiteral("czech-iso88592.xml") << QStringLiteral("czech-iso88592.txt");
    }
    void feedsToNewsFiles()
    {
        QFETCH(QString, feed);
        QFETCH(QString, golden);
        const QByteArray expected = fixture(QStringLiteral("golden/") + golden);
        QVERIFY(!expected.isEmpty());

        QString error;
        QVERIFY2(RssStore::UpdateTicker(m_server.url(QStringLiteral("/feeds/") + feed), &error), qPrintable(error));
        // VARNEL_WRITE_GOLDEN=1 rewrites the golden news file in the source tree.
        if (qEnvironmentVariableIntValue("VARNEL_WRITE_GOLDEN") == 1)
            QVERIFY(testutil::writeAll(QStringLiteral(VARNEL_FIXTURES "/golden/") + golden, bytesOf(RssStore::kTickerNews)));
        QCOMPARE(bytesOf(RssStore::kTickerNews), fixture(QStringLiteral("golden/") + golden));
        QVERIFY(bytesOf(RssStore::kTickerXml).endsWith("\r\n"));

        QVERIFY2(RssStore::UpdateChannel(m_server.url(QStringLiteral("/feeds/") + feed), QStringLiteral("7"), &error),
                 qPrintable(error));
        QCOMPARE(bytesOf(RssStore::kChannelXml), fixture(QStringLiteral("feeds/") + feed));
        QCOMPARE(bytesOf(QStringLiteral("\\rss\\data\\data7.txt")), fixture(QStringLiteral("golden/") + golden));
        QCOMPARE(folderEntries(QStringLiteral("\\data")), (QStringList{"rss.txt", "rss.xml"}));
    }

    // Czech titles read back from the news files: each feed was decoded by its
    // declared encoding, so every letter (and the dash) is right as read.
    void czechTitlesRepaired_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("description");
        const QString full = QStringLiteral(u"Šťastná Žofie řekla „dobrý den“ – Ťuk, Ďas, Ňouma, Ůl, Ěra, Čáp, "
                                            u"Řeka, Ó, Ú, Ý, É, Í, Á, ä, Ä, ô, Ô, ĺ, Ĺ, ľ, Ľ, ŕ, Ŕ");
        QTest::newRow("windows-1250") << QStringLiteral("czech-1250.txt") << full;
        QTest::newRow("utf-8") << QStringLiteral("czech-utf8.txt") << full;
        QTest::newRow("iso-8859-2") << QStringLiteral("czech-iso88592.txt") << QStringLiteral(u"Šťastná Žofie řekla - Ťuk, Čáp, Řeka");
    }
    void czechTitlesRepaired()
    {
        QFETCH(QString, golden);
        QFETCH(QString, description);
        const QString path = QStringLiteral(VARNEL_FIXTURES "/golden/") + golden;
        bool ok = false;
        const QList<QStringList> lines = RssStore::ReadNewsFile(path, &ok);
        QVERIFY(ok);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(Feed::RepairFeedText(lines.at(0).at(1)), QStringLiteral(u"Příliš žluťoučký kůň úpěl ďábelské ódy"));
        QCOMPARE(Feed::RepairFeedText(lines.at(0).at(3)), description);
        QCOMPARE(Feed::RepairFeedText(lines.at(0).at(5)), QStringLiteral(u"Jiří Šťovíček"));
        QCOMPARE(Feed::RepairFeedText(lines.at(1).at(1)), QStringLiteral(u"Zprávy z domova"));
        QCOMPARE(Feed::RepairFeedText(lines.at(1).at(3)), QStringLiteral(u"Česká zpravodajská stránka"));
    }

    void errorsKeepOldFiles_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("404") << m_server.url(QStringLiteral("/404"));
        QTest::newRow("500 with a feed-like body") << m_server.url(QStringLiteral("/500"));
        QTest::newRow("redirect to file://") << m_server.url(QStringLiteral("/redirect-file"));
        QTest::newRow("stalled body") << m_server.url(QStringLiteral("/stall"));
        QTest::newRow("oversized, length announced") << m_server.url(QStringLiteral("/oversized?size=1048576"));
        QTest::newRow("oversized, chunked") << m_server.url(QStringLiteral("/oversized-chunked?size=1048576"));
        QTest::newRow("truncated body") << m_server.url(QStringLiteral("/truncated"));
        QTest::newRow("html page instead of a feed") << m_server.url(QStringLiteral("/notafeed"));
        QTest::newRow("connection refused") << QStringLiteral("http://127.0.0.1:%1/x").arg(FeedServer::closedPort());
        QTest::newRow("file address") << QStringLiteral("file:///etc/hostname");
        QTest::newRow("ftp address") << m_server.url(QStringLiteral("/feeds/rss20.xml")).replace("http:", "ftp:");
        QTest::newRow("no scheme") << QStringLiteral("127.0.0.1/feeds/rss20.xml");
    }
    void errorsKeepOldFiles()
    {
        QFETCH(QString, url);
        const QByteArray oldXml("<rss><channel><title>old</title></channel></rss>");
        const QByteArray oldNews("\"1\",\"Old title\",\"http://old/\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                                 "\"0\",\"Old\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
        QVERIFY(testutil::writeAll(file(RssStore::kTickerXml), oldXml));
        QVERIFY(testutil::writeAll(file(RssStore::kTickerNews), oldNews));
        QVERIFY(testutil::writeAll(file(RssStore::kChannelXml), oldXml));
        QVERIFY(testutil::writeAll(file(QStringLiteral("\\rss\\data\\data3.txt")), oldNews));

        QElapsedTimer t;
        t.start();
        QString tickerError, channelError;
        QVERIFY(!RssStore::UpdateTicker(url, &tickerError));
        QVERIFY(!tickerError.isEmpty());
        QVERIFY(!RssStore::UpdateChannel(url, QStringLiteral("3"), &channelError));
        QVERIFY(!channelError.isEmpty());
        QVERIFY(t.elapsed() < 60000);

        QCOMPARE(bytesOf(RssStore::kTickerNews), oldNews);
        QCOMPARE(bytesOf(QStringLiteral("\\rss\\data\\data3.txt")), oldNews);
        if (!url.endsWith(QLatin1String("/notafeed"))) {
            // The download failed: the received files were not touched either.
            QCOMPARE(bytesOf(RssStore::kTickerXml), oldXml);
            QCOMPARE(bytesOf(RssStore::kChannelXml), oldXml);
        }
        // No temporary file is left behind.
        QCOMPARE(folderEntries(QStringLiteral("\\data")), (QStringList{"rss.txt", "rss.xml"}));
        QCOMPARE(folderEntries(QStringLiteral("\\rss")), (QStringList{"data.xml", "rss.xml"}).mid(url.endsWith(QLatin1String("/notafeed")) ? 0 : 1));
    }

    // The reason of a failed download reaches the caller of the update.
    void updateSaysWhy_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("says");
        QTest::newRow("http status") << m_server.url(QStringLiteral("/404")) << QStringLiteral("3")
                                     << QStringLiteral(": stav HTTP 404");
        QTest::newRow("not a web address") << QStringLiteral("file:///etc/hostname") << QStringLiteral("3")
                                           << QStringLiteral("nejde o adresu http ani https");
        QTest::newRow("oversized") << m_server.url(QStringLiteral("/oversized?size=1048576")) << QStringLiteral("3")
                                   << QStringLiteral(": větší než 262144 bajtů");
        QTest::newRow("html page") << m_server.url(QStringLiteral("/notafeed")) << QStringLiteral("3")
                                   << QStringLiteral("neobsahuje kanál RSS ani Atom");
        QTest::newRow("bad channel ID") << m_server.url(QStringLiteral("/feeds/rss20.xml")) << QStringLiteral("3x")
                                        << QStringLiteral("ID kanálu není číslo: 3x");
    }
    void updateSaysWhy()
    {
        QFETCH(QString, url);
        QFETCH(QString, id);
        QFETCH(QString, says);
        QString error;
        QVERIFY(!RssStore::UpdateChannel(url, id, &error));
        QVERIFY2(error.contains(says), qPrintable(error));
        if (id == QLatin1String("3")) {
            error.clear();
            QVERIFY(!RssStore::UpdateTicker(url, &error));
            QVERIFY2(error.contains(says), qPrintable(error));
        }
    }

    void redirectToHttpIsFollowed()
    {
        QVERIFY(DownloadUrlToFile(m_server.url(QStringLiteral("/redirect-feed")), file(QStringLiteral("\\x\\got.xml"))));
        QCOMPARE(bytesOf(QStringLiteral("\\x\\got.xml")), fixture(QStringLiteral("feeds/rss20.xml")));
    }

    void successReplacesLongerFile()
    {
        const QString target = file(QStringLiteral("\\got.xml"));
        QVERIFY(testutil::writeAll(target, QByteArray(100000, 'x')));
        QString error;
        QVERIFY2(DownloadUrlToFile(m_server.url(QStringLiteral("/feeds/rss091.xml")), target, &error), qPrintable(error));
        QCOMPARE(testutil::readAll(target), fixture(QStringLiteral("feeds/rss091.xml")));
        QVERIFY(error.isEmpty());
    }

    // While a download waits, timers and painting go on.
    void eventsRunWhileWaiting()
    {
        int ticks = 0;
        QTimer timer;
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();
        QVERIFY(!DownloadUrlToFile(m_server.url(QStringLiteral("/stall")), file(QStringLiteral("\\got.xml"))));
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    }

    // A download on a worker thread stops soon after its cancel flag is set, fails
    // with a reason, keeps the old file, and frees the way for the next download.
    void cancelStopsAStalledDownload()
    {
        const QString target = file(QStringLiteral("\\kept.xml"));
        QVERIFY(testutil::writeAll(target, "old"));
        std::atomic<bool> cancel{false};
        bool ok = true;
        QString error;
        QElapsedTimer t;
        t.start();
        QThread *worker = QThread::create([&] { ok = DownloadUrlToFile(m_server.url(QStringLiteral("/stall")), target, &error, &cancel); });
        worker->start();
        QTest::qWait(300);
        cancel = true;
        QVERIFY(worker->wait(3000));
        delete worker;
        QVERIFY(!ok);
        QVERIFY2(error.contains(QStringLiteral("přerušeno")), qPrintable(error));
        QVERIFY2(t.elapsed() < 4000, "the stall's own time-out was not waited for");
        QCOMPARE(testutil::readAll(target), QByteArray("old"));
        QVERIFY2(DownloadUrlToFile(m_server.url(QStringLiteral("/feeds/rss20.xml")), file(QStringLiteral("\\next.xml")), &error),
                 qPrintable(error));
    }

    void errorTextHidesCredentials()
    {
        QString error;
        QVERIFY(!DownloadUrlToFile(QStringLiteral("http://user:secret@127.0.0.1:%1/x").arg(FeedServer::closedPort()),
                                   file(QStringLiteral("\\got.xml")), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!error.contains(QLatin1String("secret")));
    }
};

VARNEL_TEST(TestFeedDownload)
#include "tst_feeddownload.moc"
