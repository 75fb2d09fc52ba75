// The channel dialogs against the local feed server: the update of all channels
// logs each failure and keeps the old news file, can be cancelled during a
// download, and never calls a page that is no feed a success; the add and edit
// dialogs refuse fields the register cannot hold; the delete dialog removes only
// news files whose ID is a number.
#include "testregistry.h"
#include "testutil.h"

#include "feedserver.h"
#include "platform/dialogs.h"
#include "platform/download.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "rss/feedstore.h"
#include "rss/frmrssdialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {
QString file(const QString &rel) { return Paths::WritableRoot() + QLatin1Char('/') + Paths::nativeRelative(rel); }
QByteArray bytesOf(const QString &rel) { return testutil::readAll(file(rel)); }
void put(const QString &rel, const QByteArray &data) { QVERIFY(testutil::writeAll(file(rel), data)); }
QByteArray record(const QString &name, const QString &url, const QString &cat, const QString &id)
{
    return (RssStore::Channel{name, url, cat, id}.recordLine() + QStringLiteral("\r\n")).toLatin1();
}
QStringList lines(const QPlainTextEdit *e) { return e->toPlainText().split(QLatin1Char('\n')); }
int countStarting(const QStringList &l, const QString &prefix)
{
    int n = 0;
    for (const QString &s : l)
        n += s.startsWith(prefix);
    return n;
}
const QByteArray kOldNews = "\"1\",\"Old title\",\"http://old/\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                            "\"0\",\"Old channel\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
} // namespace

class TestFeedDialogs : public QObject
{
    Q_OBJECT
    FeedServer m_server;

private slots:
    void initTestCase()
    {
        for (const char *v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            qunsetenv(v);
        QVERIFY(m_server.start());
    }
    void init() { testutil::resetProgramDir(); }
    void cleanup() { Download::resetLimits(); }

    // good, 404, good: one error line, the failed channel's news file untouched.
    void updateKeepsGoingAndKeepsOldNews()
    {
        put(RssStore::kRecordFile, record("A", m_server.url("/feeds/rss20.xml"), "x", "1")
                                       + record("B", m_server.url("/404"), "x", "2")
                                       + record("C", m_server.url("/feeds/atom10.xml"), "x", "3"));
        put(RssStore::NewsFileRel("2"), kOldNews);
        Dialogs::Script script;
        frmRSSUpdate d;
        QCOMPARE(d.lblUpd->text(), QStringLiteral("Souborů: 3"));
        QVERIFY(d.cmdSkip->isVisibleTo(&d));
        d.startUpdate();
        QVERIFY(!d.cmdClose->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(d.cmdClose->isEnabled(), 30000);
        const QStringList log = lines(d.txtLog);
        QCOMPARE(countStarting(log, QStringLiteral("CHYBA")), 1);
        QCOMPARE(countStarting(log, QStringLiteral("Data úspěšně aktualizována")), 2);
        QVERIFY(log.contains(QStringLiteral("1. Soubor \\rss\\data\\data1.txt...")));
        QVERIFY(log.contains(QStringLiteral("3. Soubor \\rss\\data\\data3.txt...")));
        QCOMPARE(log.last(), QStringLiteral(" - - - Aktualizace byla dokončena - - - "));
        QCOMPARE(bytesOf(RssStore::NewsFileRel("2")), kOldNews);
        QVERIFY(bytesOf(RssStore::NewsFileRel("1")).contains("\"0\","));
        QVERIFY(bytesOf(RssStore::NewsFileRel("3")).contains("\"0\","));
        QCOMPARE(d.pbUpdate->value(), 2);
        QVERIFY(d.wasStarted());
        QVERIFY(script.requests(Dialogs::Kind::Message).isEmpty());   // the log says it all
    }

    // A login page served with 200, or an error status with a feed-like body, is
    // no update: an error line, no success line, the old file stays.
    void pageThatIsNoFeedIsAnError_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("html page, 200") << QStringLiteral("/notafeed");
        QTest::newRow("500 with feed body") << QStringLiteral("/500");
    }
    void pageThatIsNoFeedIsAnError()
    {
        QFETCH(QString, path);
        put(RssStore::kRecordFile, record("A", m_server.url(path), "x", "7"));
        put(RssStore::NewsFileRel("7"), kOldNews);
        frmRSSUpdate d;
        d.startUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(d.cmdClose->isEnabled(), 30000);
        const QStringList log = lines(d.txtLog);
        QCOMPARE(countStarting(log, QStringLiteral("CHYBA")), 1);
        QCOMPARE(countStarting(log, QStringLiteral("Data úspěšně")), 0);
        QCOMPARE(bytesOf(RssStore::NewsFileRel("7")), kOldNews);
    }

    // A dead feed does not hold the dialog: "Přerušit" ends the update at once.
    void cancelDuringDownload()
    {
        Download::Limits lim;
        lim.lowSpeedSeconds = 2;
        Download::setLimits(lim);
        put(RssStore::kRecordFile, record("Dead", m_server.url("/stall"), "x", "4")
                                       + record("Next", m_server.url("/feeds/rss20.xml"), "x", "5"));
        put(RssStore::NewsFileRel("4"), kOldNews);
        {
            frmRSSUpdate d;
            d.startUpdate();
            QTest::qWait(300);
            QVERIFY(d.isRunning());
            QVERIFY(d.cmdStop->isEnabled());
            QTest::mouseClick(d.cmdStop, Qt::LeftButton);
            QVERIFY(!d.isRunning());
            QVERIFY(d.cmdClose->isEnabled());
            QVERIFY(d.txtLog->toPlainText().contains(QStringLiteral("přerušena")));
        }
        // The abandoned download ends on its own and leaves nothing behind.
        QTRY_VERIFY_WITH_TIMEOUT(DownloadUrlToFile(m_server.url(QStringLiteral("/feeds/rss20.xml")),
                                                   file(QStringLiteral("\\probe.xml"))), 60000);
        QCOMPARE(bytesOf(RssStore::NewsFileRel("4")), kOldNews);
        QVERIFY(!QFileInfo::exists(file(RssStore::NewsFileRel("5"))));
        QCOMPARE(QDir(file(QStringLiteral("\\rss"))).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
    }

    void addDialogReportsWhatFailed_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("said");
        QTest::newRow("404") << QStringLiteral("/404") << QStringLiteral("stažení souboru se nepodařilo");
        QTest::newRow("html page") << QStringLiteral("/notafeed") << QStringLiteral("nepodařilo zpracovat");
    }
    void addDialogReportsWhatFailed()
    {
        QFETCH(QString, path);
        QFETCH(QString, said);
        Dialogs::Script script;
        frmRssAdd d(QStringLiteral("3"));
        d.txtName->setText(QStringLiteral("Kanál"));
        d.txtUrl->setText(m_server.url(path));
        d.cboCategory->setEditText(QStringLiteral("Zprávy"));
        QVERIFY(d.cmdOk->isEnabled());
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!script.requests(Dialogs::Kind::Message).isEmpty(), 30000);
        const QString text = script.requests(Dialogs::Kind::Message).last().text;
        QVERIFY2(text.startsWith(QStringLiteral("CHYBA")) && text.contains(said), qPrintable(text));
        QCOMPARE(d.result(), 0);
        QVERIFY(!QFileInfo::exists(file(RssStore::kRecordFile)));
        QVERIFY(!QFileInfo::exists(file(RssStore::NewsFileRel("3"))));
        QCOMPARE(d.txtName->text(), QStringLiteral("Kanál"));   // the edits stay

        // The same channel with a real feed is saved with its news.
        script.clear();
        d.txtUrl->setText(m_server.url(QStringLiteral("/feeds/rss20.xml")));
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        QTRY_VERIFY2_WITH_TIMEOUT(d.result() == QDialog::Accepted,
                                  qPrintable(script.requests().isEmpty() ? QString() : script.requests().last().text), 30000);
        QVERIFY(script.requests(Dialogs::Kind::Message).last().text.endsWith(
            QStringLiteral("Přidání nového kanálu bylo úspěšně provedeno.")));
        QCOMPARE(RssStore::ReadRegister().size(), 1);
        QVERIFY(QFileInfo::exists(file(RssStore::NewsFileRel("3"))));
    }

    void fieldChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("said");   // empty: accepted
        const QString url = QStringLiteral("https://example.org/rss");
        QTest::newRow("fine") << QStringLiteral("Zprávy, domov") << url << QStringLiteral("Česko") << QString();
        QTest::newRow("quote") << QStringLiteral("Say \"hi\"") << url << QStringLiteral("a") << QStringLiteral("uvozovky");
        QTest::newRow("line break") << QStringLiteral("a") << url << QStringLiteral("b\r\nc") << QStringLiteral("konec řádku");
        QTest::newRow("not cp1250") << QStringLiteral("新闻") << url << QStringLiteral("a") << QStringLiteral("Windows-1250");
        QTest::newRow("ftp address") << QStringLiteral("a") << QStringLiteral("ftp://example.org/rss") << QStringLiteral("a")
                                     << QStringLiteral("http://");
        QTest::newRow("no scheme") << QStringLiteral("a") << QStringLiteral("example.org/rss") << QStringLiteral("a")
                                   << QStringLiteral("http://");
        QTest::newRow("blank category") << QStringLiteral("a") << url << QStringLiteral("  ") << QStringLiteral("Vyplňte");
    }
    void fieldChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, category);
        QFETCH(QString, said);
        const QString msg = CheckChannelFields(name, url, category);
        QVERIFY2(said.isEmpty() ? msg.isEmpty() : msg.contains(said), qPrintable(msg));
    }

    // "Uložit" follows the three fields; a refused field keeps the dialog open
    // with the edits and writes nothing.
    void addDialogRefusesAndStaysOpen()
    {
        Dialogs::Script script;
        frmRssAdd d(QStringLiteral("1"));
        QVERIFY(!d.cmdOk->isEnabled());
        d.txtName->setText(QStringLiteral("Say \"hi\""));
        d.txtUrl->setText(QStringLiteral("http://example.org/rss"));
        QVERIFY(!d.cmdOk->isEnabled());
        d.cboCategory->setEditText(QStringLiteral("a"));
        QVERIFY(d.cmdOk->isEnabled());
        d.chkUpdate->setChecked(false);
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        QCOMPARE(script.requests(Dialogs::Kind::Message).size(), 1);
        QVERIFY(script.requests(Dialogs::Kind::Message).first().text.contains(QStringLiteral("uvozovky")));
        QCOMPARE(d.result(), 0);
        QCOMPARE(d.txtName->text(), QStringLiteral("Say \"hi\""));
        QVERIFY(!QFileInfo::exists(file(RssStore::kRecordFile)));
        d.txtName->clear();
        QVERIFY(!d.cmdOk->isEnabled());

        // Without the immediate update the channel is stored without news.
        d.txtName->setText(QStringLiteral("Sport"));
        QTest::mouseClick(d.cmdOk, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(bytesOf(RssStore::kRecordFile), record("Sport", "http://example.org/rss", "a", "1"));
        QVERIFY(!QFileInfo::exists(file(RssStore::NewsFileRel("1"))));
    }

    // The edit keeps IDs and order, and refuses a field the register cannot hold.
    void editDialog()
    {
        put(RssStore::kRecordFile, record("A", "http://a/", "x", "1") + record("B", "http://b/", "y", "2"));
        Dialogs::Script script;
        frmRSSUpd d;
        QCOMPARE(d.lvRecord->model()->count(), 2);
        d.selectRow(1);
        QCOMPARE(d.lblID->text(), QStringLiteral("2"));
        d.txtName->setText(QStringLiteral("B \"quoted\""));
        d.applyEdit();
        QCOMPARE(script.requests(Dialogs::Kind::Message).size(), 1);
        QCOMPARE(d.lvRecord->model()->text(1, 0), QStringLiteral("B"));
        d.txtName->setText(QStringLiteral("Bé"));
        d.applyEdit();
        d.saveChanges();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(bytesOf(RssStore::kRecordFile), record("A", "http://a/", "x", "1") + QByteArray("\"B\xE9\",\"http://b/\",\"y\",\"2\"\r\n"));
    }

    // The delete removes the channel's line and its news file, and never a file
    // named by an ID that is not a number.
    void deleteOnlyNumericNewsFiles_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("decoyRel");   // a file a path built from the ID could reach
        QTest::newRow("parent") << QStringLiteral("../x") << QStringLiteral("\\rss\\data\\data..\\x.txt");
        QTest::newRow("up two") << QStringLiteral("/../../victim") << QStringLiteral("\\rss\\victim.txt");
        QTest::newRow("number and path") << QStringLiteral("1/../2") << QStringLiteral("\\rss\\data\\2.txt");
    }
    void deleteOnlyNumericNewsFiles()
    {
        QFETCH(QString, id);
        QFETCH(QString, decoyRel);
        const QString line = RssStore::Channel{QStringLiteral("Evil"), QStringLiteral("http://e/"), QStringLiteral("x"), id}.recordLine();
        put(RssStore::kRecordFile, record("Good", "http://g/", "x", "5") + (line + QStringLiteral("\r\n")).toLatin1());
        put(RssStore::NewsFileRel("5"), kOldNews);
        put(decoyRel, "keep");
        put(QStringLiteral("\\rss\\data\\data1\\keep.txt"), "keep");   // so that "data1/.." leads somewhere
        put(QStringLiteral("\\rss\\victim.txt"), "keep");
        frmRSSDel d(QStringLiteral("?"), line, id);
        d.removeChannel();
        QCOMPARE(bytesOf(decoyRel), QByteArray("keep"));
        QCOMPARE(bytesOf(QStringLiteral("\\rss\\victim.txt")), QByteArray("keep"));
        QCOMPARE(bytesOf(RssStore::NewsFileRel("5")), kOldNews);

        const QString good = RssStore::Channel{QStringLiteral("Good"), QStringLiteral("http://g/"), QStringLiteral("x"), QStringLiteral("5")}.recordLine();
        frmRSSDel d2(QStringLiteral("?"), good, QStringLiteral("5"));
        d2.removeChannel();
        QCOMPARE(d2.result(), int(QDialog::Accepted));
        QVERIFY(!QFileInfo::exists(file(RssStore::NewsFileRel("5"))));
        QVERIFY(!bytesOf(RssStore::kRecordFile).contains("Good"));
    }
};

VARNEL_TEST(TestFeedDialogs)
#include "tst_feeddialogs.moc"
