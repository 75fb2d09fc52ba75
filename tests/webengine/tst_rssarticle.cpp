// The RSS reader's article page in the real web engine: shown in the restricted
// mode and still styled by its style sheet.  With VARNEL_SHOTS=<folder> the
// reader and its dialogs are also saved as pictures there.
#include "testregistry.h"
#include "testutil.h"

#include "platform/browserview.h"
#include "platform/dialogs.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "rss/feedstore.h"
#include "rss/frmrss.h"
#include "rss/frmrssdialogs.h"

#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {
// Absolute path of a file given relative to the writable program root, with the relative part
// converted by nativeRelative.
QString file(const QString &rel) { return Paths::WritableRoot() + QLatin1Char('/') + Paths::nativeRelative(rel); }
// QVERIFY inside this void helper only returns from the helper on failure, so the calling test
// goes on after a failed write.
void put(const QString &rel, const QByteArray &data) { QVERIFY(testutil::writeAll(file(rel), data)); }

// Saves a PNG of the widget into the folder named by VARNEL_SHOTS, creating it if needed; with the
// variable unset nothing is done.
void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("VARNEL_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Runs the script in the application's world and blocks until the callback delivers its result or
// 30 seconds pass; on timeout the returned QVariant is invalid.
QVariant runJs(QWebEngineView *v, const QString &js)
{
    QVariant out;
    bool done = false;
    v->page()->runJavaScript(js, QWebEngineScript::ApplicationWorld, [&](const QVariant &r) {
        out = r;
        done = true;
    });
    QTest::qWaitFor([&] { return done; }, 30000);
    return out;
}
} // namespace

class TestRssArticle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        BrowserView::setEngineAllowed(true);
        QIcon::setFallbackThemeName(QStringLiteral("breeze"));   // as the program does
    }

    void articlePageIsStyled()
    {
        testutil::resetProgramDir();
        // Three categories, one per CRLF-terminated line.
        put(RssStore::kCategoryFile, "Domov\r\nSport\r\nTechnika\r\n");
        // Three channel records; each last field is an id, and the news file written below is for
        // id 1. The addresses point at port 9 on the local machine.
        put(RssStore::kRecordFile, "\"Novinky\",\"http://127.0.0.1:9/novinky.xml\",\"Domov\",\"1\"\r\n"
                                   "\"Sportovn\xED zpr\xE1vy\",\"http://127.0.0.1:9/sport.xml\",\"Sport\",\"2\"\r\n"
                                   "\"Technika dnes\",\"http://127.0.0.1:9/technika.xml\",\"Technika\",\"3\"\r\n");
        // The news file for channel 1 holds two rows whose first field is 1 and one row whose
        // first field is 0; the first row's text includes a bold tag.
        put(RssStore::NewsFileRel("1"),
            "\"1\",\"Nov\xFD most p\xF8""es \xE8" "eku bude hotov do zimy\",\"https://www.example.cz/most\","
            "\"Stavba\xF8i za\xE8" "ali s posledn\xED etapou. <b>Most</b> pro p\xEB\x9A\xED a cyklisty spoj\xED ob\xEC b\xF8""ehy.\","
            "\"Mon, 11 Nov 2024 08:00:00 GMT\",\"Jana Nov\xE1kov\xE1\",\"\xC8TK\",\"Domov\",\"\"\r\n"
            "\"1\",\"Po\xE8" "as\xED: o v\xEDkendu sn\xEDh\",\"https://www.example.cz/snih\",\"Meteorologov\xE9 varuj\xED.\","
            "\"Mon, 11 Nov 2024 07:30:00 GMT\",\"Redakce\",\"\",\"Domov\",\"\"\r\n"
            "\"0\",\"Novinky\",\"https://www.example.cz/\",\"Zpr\xE1vy z domova\",\"Mon, 11 Nov 2024\",\"redakce\","
            "\"web\",\"cs\",\"Mon, 11 Nov 2024 08:05:00 GMT\"\r\n");
        Settings settings;
        // The settings point at an ini file inside the freshly reset program directory.
        settings.IniPath = Paths::WritableRoot() + QStringLiteral("/talvo.ini");

        Dialogs::Script script;
        // Every dialog request is answered with an empty QVariant; a frmRSSUpdate window is first
        // shown, given 200 ms and captured.
        script.answerer = [](const Dialogs::Request &r) -> QVariant {
            if (auto *u = qobject_cast<frmRSSUpdate *>(r.window)) {
                u->show();
                QTest::qWait(200);
                shot(u, QStringLiteral("rss_update"));
            }
            return QVariant();
        };
        frmRss r(&settings);
        r.resize(1000, 700);
        r.show();
        // Form_Load runs after show, then the first channel and its first news row are chosen.
        r.Form_Load();
        r.chooseChannel(0);
        r.lvNews->setCurrentRow(0);
        // The engine view is taken from the reader's browser before the article is shown, and must
        // already exist.
        QWebEngineView *view = qobject_cast<QWebEngineView *>(r.wbRss->engineView());
        QVERIFY(view);
        // The spy is attached before showNews so the article's NavigateComplete is not missed.
        QSignalSpy done(r.wbRss, &BrowserView::NavigateComplete);
        r.showNews(0);
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("RSS zpráva"), 60000);
        // The heading link is bold and without underline: news.css reached the page.
        QCOMPARE(runJs(view, QStringLiteral("getComputedStyle(document.querySelector('a.ahe')).fontWeight")).toString(),
                 QStringLiteral("700"));
        QCOMPARE(runJs(view, QStringLiteral("getComputedStyle(document.querySelector('a.ahe')).textDecorationLine"))
                     .toString(),
                 QStringLiteral("none"));
        // No script of the page runs in the restricted mode.
        QTest::qWait(300);
        shot(&r, QStringLiteral("rss_reader"));

        // The dialogs below are filled and shown only to be captured; none is confirmed.
        frmRssAdd add(QStringLiteral("4"), &r);
        add.txtName->setText(QStringLiteral("Počasí"));
        add.txtUrl->setText(QStringLiteral("https://pocasi.example.cz/rss.xml"));
        add.cboCategory->setEditText(QStringLiteral("Domov"));
        add.show();
        QTest::qWait(100);
        shot(&add, QStringLiteral("rss_add"));
        frmRSSUpd edit(&r);
        // Selects the second channel row before the edit dialog is shown.
        edit.selectRow(1);
        edit.show();
        QTest::qWait(100);
        shot(&edit, QStringLiteral("rss_edit"));
        frmRSSDel del(QStringLiteral("Opravdu si přejete odstranit RSS kanál \r\n\r\nNázev: Novinky\r\nURL: "
                                     "http://127.0.0.1:9/novinky.xml\r\nID: 1"),
                      QString(), QStringLiteral("1"), &r);
        del.show();
        QTest::qWait(100);
        shot(&del, QStringLiteral("rss_delete"));
        frmRSSUpdate upd(&r);
        upd.show();
        upd.startUpdate();   // the addresses do not resolve: every channel fails
        // The enabled close button is taken as the end of the update; all channels are given up to
        // two minutes.
        QTRY_VERIFY_WITH_TIMEOUT(upd.cmdClose->isEnabled(), 120000);
        QTest::qWait(100);
        shot(&upd, QStringLiteral("rss_update_done"));
    }
};

VARNEL_TEST(TestRssArticle)
#include "tst_rssarticle.moc"
