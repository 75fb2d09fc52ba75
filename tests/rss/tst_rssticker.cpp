// The news ticker of the main window, offscreen.
#include "dialogscript.h"
#include "testregistry.h"
#include "testutil.h"

#include "dialogscript.h"
#include "platform/appinfo.h"
#include "platform/settings.h"
#include "feedserver.h"
#include "platform/download.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/shellopener.h"
#include "rss/feedstore.h"
#include "rss/rsstickerpanel.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {
// Joins the relative name to the writable root in the platform's native form, so the tests write
// the news file where the panel reads it.
QString file(const QString &rel) { return Paths::WritableRoot() + QLatin1Char('/') + Paths::nativeRelative(rel); }

QByteArray newsFile(const QList<QPair<QByteArray, QByteArray>> &items)
{
    QByteArray out;
    for (const auto &it : items)
        out += "\"1\",\"" + it.first + "\",\"" + it.second + "\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    out += "\"0\",\"Channel\",\"http://c/\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    return out;
}

// Returns the texts of a list widget's rows in row order, for comparing whole lists at once.
QStringList titles(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out += l->item(i)->text();
    return out;
}

// The exact text the panel must show after any failed update. updateFailures compares it character
// for character.
const QString kFailed = QStringLiteral(
    "Při pokusu o stažení došlo k chybě.\n"
    "1. Překontrolujte zda máte zadanou správnou URL adresu k RSS zprávám\n"
    "2. Zřejmě nejste připojení k internetu nebo je server momentálně zaneprázdněn\n"
    "Prosím proveďte kontrolu a pokuste o aktualizaci později nebo si soubor s RSS správami stahněte sami. viz manuál");
} // namespace

// A fresh RssTickerPanel is built per test over one shared Settings object, so the panel reads and
// writes m_settings directly. The local feed server, the dialog script and the shell capture live
// for the whole run.
class TestRssTicker : public QObject
{
    Q_OBJECT
    FeedServer m_server;
    // The panel gets a pointer to this object. Changes made by the tests, and the RssReaders flag
    // the close button clears, are therefore seen on both sides.
    Settings m_settings;
    // Created once in initTestCase and kept until cleanupTestCase, so it is in place for every
    // test.
    std::unique_ptr<Dialogs::Script> m_dialogs;
    std::unique_ptr<RssTickerPanel> m_panel;
    // Records the addresses handed to the shell instead of opening them. The opened list is
    // emptied in init so counts start from zero.
    std::unique_ptr<ShellOpener::Capture> m_shell;

    // Replaces any earlier panel, which destroys it, and returns a shown one. Showing it makes the
    // isVisible checks meaningful.
    RssTickerPanel *panel()
    {
        m_panel = std::make_unique<RssTickerPanel>(&m_settings);
        // Gives a fixed width with the panel's own height, so the label geometry checks run on a
        // known size.
        m_panel->resize(800, m_panel->height());
        m_panel->show();
        return m_panel.get();
    }

private slots:
    // Proxy variables are removed so requests to the local feed server are not sent through a
    // proxy taken from the environment.
    void initTestCase()
    {
        for (const char *v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            qunsetenv(v);
        QVERIFY(m_server.start());
        m_dialogs = std::make_unique<Dialogs::Script>();
        m_shell = std::make_unique<ShellOpener::Capture>();
        // The low-speed limit is cut to two seconds so the "/stall" row of updateFailures ends
        // quickly. resetLimits in cleanupTestCase undoes it.
        Download::Limits lim;
        lim.lowSpeedSeconds = 2;
        Download::setLimits(lim);
    }
    // The panel is destroyed first, before the server stops and before the dialog script and shell
    // capture go.
    void cleanupTestCase()
    {
        m_panel.reset();
        m_server.stop();
        m_dialogs.reset();
        m_shell.reset();
        Download::resetLimits();
    }
    // Each test starts from an empty program folder, so there is no news file. It also starts from
    // default settings with an empty feed URL, no recorded messages and no opened links.
    void init()
    {
        testutil::resetProgramDir();
        m_settings = Settings();
        m_settings.RSSurl.clear();
        testutil::clearMessages();
        m_shell->opened.clear();
    }
    // Destroying the panel here stops its timer, so no rotation runs between tests.
    void cleanup() { m_panel.reset(); }

    // Checks the panel's object name and that each named child exists. The tool tip is compared
    // only where the table gives one.
    void controls()
    {
        RssTickerPanel *p = panel();
        QCOMPARE(p->objectName(), QStringLiteral("picRssReader"));
        const QList<QPair<QString, QString>> tips = {
            {"imgRss", "Otevřít RSS čtečku"},         {"imgRssDel", "Zavřít RSS panel"},
            {"imgRssScrollStop", "Vypnout rolování zpráv"}, {"imgRssScrollOK", "Zapnout rolování zpráv"},
            {"imgRssUpdate", "Aktualizace nových zpráv"}, {"cmdGo", "Přejít na stránku..."},
            {"lblRssDate", ""},  {"lblRssUrl", ""}, {"lstRss", ""}, {"lstRssUrl", ""}};
        for (const auto &t : tips) {
            QWidget *w = p->findChild<QWidget *>(t.first);
            QVERIFY2(w, qPrintable(t.first));
            if (!t.second.isEmpty())
                QCOMPARE(w->toolTip(), t.second);
        }
        QVERIFY(p->findChild<QTimer *>(QStringLiteral("Timer2")));
        // The rotation period is five seconds. The other tests call Timer2_Timer directly instead
        // of waiting.
        QCOMPARE(p->Timer2->interval(), 5000);
        QCOMPARE(p->lblRssDate->text(), QStringLiteral("Datum: "));
        QVERIFY(p->imgRssScrollStop->isVisible());
        QVERIFY(!p->imgRssScrollOK->isVisible());
        QVERIFY(!p->lstRssUrl->isVisible());
        QVERIFY(Settings::defaultRssUrl().endsWith(QLatin1String("/system/RSS.xml")));
    }

    // Titles with their links, parallel; empty titles and the channel line skipped;
    // the rotation walks the titles and wraps round.
    void loadAndRotate()
    {
        // Four items: one with an empty title, and one whose title ends in a non-ASCII byte.
        QVERIFY(testutil::writeAll(file(RssStore::kTickerNews),
                                   newsFile({{"First", "http://a/1"}, {"", "http://a/empty"}, {"Second", "http://a/2"},
                                             {"Third \xE8", "http://a/3"}})));
        RssTickerPanel *p = panel();
        p->LoadRssReaders();
        // The empty title and its link are both dropped, so row i of lstRss stays paired with row
        // i of lstRssUrl. The single byte must come out as the letter the comparison expects, so
        // the file is not read as UTF-8.
        QCOMPARE(titles(p->lstRss), (QStringList{"First", "Second", QStringLiteral(u"Third č")}));
        QCOMPARE(titles(p->lstRssUrl), (QStringList{"http://a/1", "http://a/2", "http://a/3"}));
        QVERIFY(p->Timer2->isActive());
        QVERIFY(p->lblRssDate->text().startsWith(QStringLiteral("Datum: ")));
        // "Datum: " is seven characters; a size above eight proves at least two characters of date
        // follow it.
        QVERIFY(p->lblRssDate->text().size() > 8);
        // The URL label is laid out to the right of the date label's right edge.
        QVERIFY(p->lblRssUrl->x() > p->lblRssDate->geometry().right());
        QCOMPARE(p->lstRss->currentRow(), 0);

        // From row 0 with three titles, each tick moves one row on: 1, 2, then it wraps to 0 and
        // goes on to 1.
        const QList<int> expected = {1, 2, 0, 1};
        for (int row : expected) {
            p->Timer2_Timer();
            QCOMPARE(p->lstRss->currentRow(), row);
            // The list's tool tip follows the title now shown.
            QCOMPARE(p->lstRss->toolTip(), p->lstRss->item(row)->text());
        }
        // A second load does not repeat the titles.
        p->LoadRssReaders();
        // A reload replaces both lists instead of appending, so each still holds three rows.
        QCOMPARE(p->lstRss->count(), 3);
        QCOMPARE(p->lstRssUrl->count(), 3);
    }

    // Titles come from outside: markup in them is shown as text, also in the tool tip.
    void markupInTitleShownAsText()
    {
        // The title holds only single quotes, so newsFile's unescaped row stays intact.
        QVERIFY(testutil::writeAll(file(RssStore::kTickerNews),
                                   newsFile({{"<img src='file:///x.png'>A & <b>B</b>", "http://a/1"}})));
        RssTickerPanel *p = panel();
        p->LoadRssReaders();
        // The list row shows the markup literally.
        QCOMPARE(p->lstRss->item(0)->text(), QStringLiteral("<img src='file:///x.png'>A & <b>B</b>"));
        QVERIFY(!p->lstRss->toolTip().contains(QLatin1String("<img")));
        // The tool tip holds the escaped form ("<" as "&lt;", "&" as "&amp;"), so no tag in a
        // title is interpreted there.
        QVERIFY(p->lstRss->toolTip().contains(QLatin1String("&lt;img src='file:///x.png'&gt;A &amp; &lt;b&gt;B")));
    }

    // With one row the wrap-round brings every tick back to row 0.
    void oneTitleKeepsBeingShown()
    {
        QVERIFY(testutil::writeAll(file(RssStore::kTickerNews), newsFile({{"Only", "http://a/1"}})));
        RssTickerPanel *p = panel();
        p->LoadRssReaders();
        for (int i = 0; i < 3; ++i) {
            p->Timer2_Timer();
            QCOMPARE(p->lstRss->currentRow(), 0);
        }
    }

    // Without a news file, loading still starts the timer and leaves the date label at its bare
    // prefix. A tick on the empty list changes nothing and shows no message.
    void emptyListTickIsHarmless()
    {
        RssTickerPanel *p = panel();
        p->LoadRssReaders();                // no news file: nothing, no message
        QVERIFY(p->Timer2->isActive());
        QCOMPARE(p->lblRssDate->text(), QStringLiteral("Datum: "));
        p->Timer2_Timer();
        QCOMPARE(p->lstRss->count(), 0);
        QVERIFY(testutil::messages().isEmpty());
    }

    // With the flag off, loading hides the panel, leaves the timer stopped and reads nothing, even
    // though a news file exists.
    void flagOffHidesPanel()
    {
        m_settings.RssReaders = false;
        QVERIFY(testutil::writeAll(file(RssStore::kTickerNews), newsFile({{"First", "http://a/1"}})));
        RssTickerPanel *p = panel();
        p->LoadRssReaders();
        QVERIFY(!p->isVisible());
        QVERIFY(!p->Timer2->isActive());
        QCOMPARE(p->lstRss->count(), 0);
    }

    // The stop and start pictures swap visibility and drive the timer. Stopping keeps the current
    // row, so the next tick after resuming shows the following title.
    void stopAndResume()
    {
        QVERIFY(testutil::writeAll(file(RssStore::kTickerNews),
                                   newsFile({{"A", "http://a/1"}, {"B", "http://a/2"}, {"C", "http://a/3"}})));
        RssTickerPanel *p = panel();
        p->LoadRssReaders();
        p->Timer2_Timer();
        QCOMPARE(p->lstRss->currentRow(), 1);
        // Stopping halts the timer without moving the selection: row 1 stays current.
        QTest::mouseClick(p->imgRssScrollStop, Qt::LeftButton);
        QVERIFY(!p->Timer2->isActive());
        QVERIFY(!p->imgRssScrollStop->isVisible());
        QVERIFY(p->imgRssScrollOK->isVisible());
        QCOMPARE(p->lstRss->currentRow(), 1);
        QTest::mouseClick(p->imgRssScrollOK, Qt::LeftButton);
        QVERIFY(p->Timer2->isActive());
        QVERIFY(p->imgRssScrollStop->isVisible());
        QVERIFY(!p->imgRssScrollOK->isVisible());
        p->Timer2_Timer();
        QCOMPARE(p->lstRss->currentRow(), 2);   // the title after the one shown

        // A reload while stopped keeps the rotation stopped.
        QTest::mouseClick(p->imgRssScrollStop, Qt::LeftButton);
        // Loading again does not restart a rotation the user stopped, and the start picture stays
        // shown.
        p->LoadRssReaders();
        QVERIFY(!p->Timer2->isActive());
        QVERIFY(p->imgRssScrollOK->isVisible());
    }

    // Each row gives a link and whether it should reach the shell. Only the http and https rows
    // do; script, file, bare path, mail and empty links open nothing.
    void openLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << QByteArray("http://news.example.com/a?b=1") << true;
        QTest::newRow("https") << QByteArray("https://news.example.com/a") << true;
        QTest::newRow("javascript") << QByteArray("javascript:alert(1)") << false;
        QTest::newRow("file") << QByteArray("file:///etc/passwd") << false;
        QTest::newRow("local path") << QByteArray("/usr/bin/xterm") << false;
        QTest::newRow("mailto") << QByteArray("mailto:a@b.c") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    // The "go" button and a double click on the title use the same link check. An allowed link is
    // therefore opened twice and a refused one never. Either way lstRssUrl's current row is moved
    // to match the title, and no message is shown.
    void openLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(bool, opened);
        QVERIFY(testutil::writeAll(file(RssStore::kTickerNews), newsFile({{"Title", link}})));
        RssTickerPanel *p = panel();
        p->LoadRssReaders();
        QTest::mouseClick(p->cmdGo, Qt::LeftButton);
        QCOMPARE(m_shell->opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(m_shell->opened.first(), QString::fromLatin1(link));
        // The signal is emitted directly instead of simulating a mouse double click.
        emit p->lstRss->itemDoubleClicked(p->lstRss->item(0));
        QCOMPARE(m_shell->opened.size(), opened ? 2 : 0);
        QCOMPARE(p->lstRssUrl->currentRow(), 0);
        QVERIFY(testutil::messages().isEmpty());
    }

    // With no current row, OpenSelected opens nothing and shows no message.
    void openWithoutSelection()
    {
        QVERIFY(testutil::writeAll(file(RssStore::kTickerNews), newsFile({{"Title", "http://a/"}})));
        RssTickerPanel *p = panel();
        p->LoadRssReaders();
        p->lstRss->setCurrentRow(-1);
        p->OpenSelected();
        QVERIFY(m_shell->opened.isEmpty());
        QVERIFY(testutil::messages().isEmpty());
    }

    // The delete picture looks pressed while held and acts on release. It clears the shared
    // RssReaders flag, hides the panel, stops the timer and emits tickerFlagChanged(false) exactly
    // once.
    void closePanel()
    {
        QVERIFY(testutil::writeAll(file(RssStore::kTickerNews), newsFile({{"Title", "http://a/"}})));
        RssTickerPanel *p = panel();
        p->LoadRssReaders();
        QSignalSpy spy(p, &RssTickerPanel::tickerFlagChanged);
        QTest::mousePress(p->imgRssDel, Qt::LeftButton);
        QVERIFY(p->imgRssDel->isPressedLook());
        QTest::mouseRelease(p->imgRssDel, Qt::LeftButton);
        QVERIFY(!p->imgRssDel->isPressedLook());
        QVERIFY(!m_settings.RssReaders);
        QVERIFY(!p->isVisible());
        QVERIFY(!p->Timer2->isActive());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toBool(), false);
        // The options dialog turns it on again.
        m_settings.RssReaders = true;
        // Setting the flag again and reloading shows the panel and restarts the rotation.
        p->LoadRssReaders();
        QVERIFY(p->isVisible());
        QVERIFY(p->Timer2->isActive());
    }

    // A click on the reader picture only emits openReaderRequested, once per click.
    void openReader()
    {
        RssTickerPanel *p = panel();
        QSignalSpy spy(p, &RssTickerPanel::openReaderRequested);
        QTest::mouseClick(p->imgRss, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
    }

    // The update picture fetches the feed named by the URL label.
    void updateFromServer()
    {
        // The panel takes its feed address from the settings when it is built, as feedUrl
        // confirms.
        m_settings.RSSurl = m_server.url(QStringLiteral("/feeds/rss091.xml"));
        RssTickerPanel *p = panel();
        QCOMPARE(p->feedUrl(), m_settings.RSSurl);
        QSignalSpy spy(p, &RssTickerPanel::newsUpdated);
        // The update runs on press, not release. The success message, the new lists and
        // newsUpdated are all checked before the mouse is released, and the picture never shows a
        // pressed look.
        QTest::mousePress(p->imgRssUpdate, Qt::LeftButton);
        QCOMPARE(testutil::messages().size(), 1);
        QCOMPARE(testutil::messages().first().text, QStringLiteral("Soubor s RSS zprávami byl úspěšně aktualizován."));
        QCOMPARE(testutil::messages().first().title, AppTitle());
        // The comma in the first title survives the round trip through the stored news file.
        QCOMPARE(titles(p->lstRss), (QStringList{"First story, with a comma", "Second story"}));
        QCOMPARE(titles(p->lstRssUrl), (QStringList{"http://news.example.com/1.html", "http://news.example.com/2.html"}));
        QCOMPARE(spy.count(), 1);
        QVERIFY(!p->imgRssUpdate->isPressedLook());
        QTest::mouseRelease(p->imgRssUpdate, Qt::LeftButton);
        QVERIFY(!p->imgRssUpdate->isPressedLook());

        // A feed without items keeps the titles shown.
        p->setFeedUrl(m_server.url(QStringLiteral("/feeds/empty-channel.xml")));
        // A feed with no items still reports success, but the titles already shown are kept.
        p->UpdateNews();
        QCOMPARE(testutil::messages().size(), 2);
        QCOMPARE(testutil::messages().last().text, QStringLiteral("Soubor s RSS zprávami byl úspěšně aktualizován."));
        QCOMPARE(titles(p->lstRss), (QStringList{"First story, with a comma", "Second story"}));
    }

    // Each path names a failure the local feed server produces: a missing page, a redirect to a
    // file address, a stall, a cut-off body and a body that is no feed.
    void updateFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("404") << QStringLiteral("/404");
        QTest::newRow("redirect to file://") << QStringLiteral("/redirect-file");
        QTest::newRow("stalled") << QStringLiteral("/stall");
        QTest::newRow("truncated") << QStringLiteral("/truncated");
        QTest::newRow("not a feed") << QStringLiteral("/notafeed");
    }
    // For every failure there is exactly one message, equal to kFailed. The news file keeps its
    // old bytes, and the titles and date label stay as they were.
    void updateFailures()
    {
        QFETCH(QString, path);
        const QByteArray old = newsFile({{"Old one", "http://old/1"}, {"Old two", "http://old/2"}});
        QVERIFY(testutil::writeAll(file(RssStore::kTickerNews), old));
        RssTickerPanel *p = panel();
        p->LoadRssReaders();
        // Captured before the update so the date label can be shown unchanged afterwards.
        const QString date = p->lblRssDate->text();
        p->setFeedUrl(m_server.url(path));
        p->UpdateNews();
        QCOMPARE(testutil::messages().size(), 1);
        QCOMPARE(testutil::messages().first().text, kFailed);
        QCOMPARE(testutil::readAll(file(RssStore::kTickerNews)), old);
        QCOMPARE(titles(p->lstRss), (QStringList{"Old one", "Old two"}));
        QCOMPARE(p->lblRssDate->text(), date);
    }
};

// Registers the class through the VARNEL_TEST macro. The moc include supplies the Q_OBJECT code
// for a class declared in a .cpp file.
VARNEL_TEST(TestRssTicker)
#include "tst_rssticker.moc"
