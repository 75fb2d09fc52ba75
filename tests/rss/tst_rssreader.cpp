// The RSS reader: categories, channels (a hand-edited line whose ID is no number
// is skipped, the largest ID counts every numeric one), news with the channel
// banner, the article page with its style sheet inside, favourites, and one
// reader at a time.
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

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
QString file(const QString &rel) { return Paths::WritableRoot() + QLatin1Char('/') + Paths::nativeRelative(rel); }
QByteArray bytesOf(const QString &rel) { return testutil::readAll(file(rel)); }
void put(const QString &rel, const QByteArray &data) { QVERIFY(testutil::writeAll(file(rel), data)); }

// Two items (the second without a title) and the channel line.
const QByteArray kNews = "\"1\",\"Prvn\xED zpr\xE1va\",\"https://n/1\",\"Popis <b>jedna</b>\",\"Mon, 1 Jan 2024\",\"Autor\",\"Zdroj\",\"Kat\",\"\"\r\n"
                         "\"1\",\"Druh\xE1\",\"https://n/2\",\"Popis &lt;i&gt;dva&lt;/i&gt; &amp;amp; t\xF8i\",\"\",\"\",\"\",\"\",\"\"\r\n"
                         "\"1\",\"\",\"https://n/3\",\"no title\",\"\",\"\",\"\",\"\",\"\"\r\n"
                         "\"0\",\"Kan\xE1l N\",\"https://n/\",\"Zpr\xE1vy\",\"2024\",\"ed\",\"wm\",\"cs\",\"now\"\r\n";

void setUpStore()
{
    put(RssStore::kCategoryFile, "Domov\r\nSport\r\n");
    put(RssStore::kRecordFile, "\"Novinky\",\"https://n/rss\",\"Domov\",\"1\"\r\n"
                               "\"Broken\",\"https://b/rss\",\"Domov\",\"../x\"\r\n"
                               "\"Sport\",\"https://s/rss\",\"Sport\",\"10\"\r\n"
                               "\"Dalsi\",\"https://d/rss\",\"Domov\",\"3\"\r\n");
    put(RssStore::NewsFileRel("1"), kNews);
}

QStringList column(const ListView *l, int c)
{
    QStringList out;
    for (int r = 0; r < l->model()->count(); ++r)
        out << l->model()->text(r, c);
    return out;
}
} // namespace

class TestRssReader : public QObject
{
    Q_OBJECT
    std::unique_ptr<Dialogs::Script> m_dialogs;
    Settings m_settings;

private slots:
    void initTestCase() { BrowserView::setEngineAllowed(false); }
    void init()
    {
        testutil::resetProgramDir();
        m_settings.IniPath = Paths::WritableRoot() + QStringLiteral("/talvo.ini");
        m_dialogs = std::make_unique<Dialogs::Script>();   // the update dialog is skipped
    }
    void cleanup()
    {
        if (frmRss *r = frmRss::instance())
            delete r;
        m_dialogs.reset();
    }

    void listsCategoriesChannelsAndNews()
    {
        setUpStore();
        frmRss r(&m_settings);
        r.Form_Load();
        QVERIFY(r.windowTitle().endsWith(QStringLiteral("[Aktualizace RSS nebyla provedena]")));
        QStringList cats;
        for (int i = 0; i < r.cboCategory->count(); ++i)
            cats << r.cboCategory->itemText(i);
        QCOMPARE(cats, (QStringList{"vše", "Domov", "Sport"}));
        // The line with "../x" is skipped; the lines after it are read on.
        QCOMPARE(column(r.lvRssChanel, 3), (QStringList{"1", "10", "3"}));
        QCOMPARE(r.largestId(), 10ull);

        r.cboCategory->setCurrentText(QStringLiteral("Sport"));
        QCOMPARE(column(r.lvRssChanel, 0), QStringList{"Sport"});
        r.cboCategory->setCurrentText(QStringLiteral("Spo"));   // typing: no category matches
        QCOMPARE(r.lvRssChanel->model()->count(), 0);
        r.cboCategory->setCurrentText(QStringLiteral("vše"));

        r.chooseChannel(1);   // no news file yet
        QCOMPARE(r.lblUpdate->text(), QStringLiteral("Proveďte aktualizaci!"));
        QCOMPARE(r.lvNews->model()->count(), 0);

        r.chooseChannel(0);
        QCOMPARE(r.txtURL->text(), QStringLiteral("https://n/rss"));
        QCOMPARE(r.lblCategory->text(), QStringLiteral("Kategorie: Domov"));
        QVERIFY(r.lblUpdate->text().startsWith(QStringLiteral("Stáří:  ")));
        // The whole year, like the status bar.
        QVERIFY2(r.lblUpdate->text().contains(QString::number(QDate::currentDate().year())), qPrintable(r.lblUpdate->text()));
        // The list shows the descriptions' text; the page their HTML, also when
        // the feed wrote it escaped.
        QCOMPARE(column(r.lvNews, 2), (QStringList{"Popis jedna", "Popis dva & tři"}));
        QCOMPARE(column(r.lvNews, 0), (QStringList{"První zpráva", "Druhá"}));
        QVERIFY(r.bannerText().startsWith(QStringLiteral("   :ZDROJ: Kanál N   :URL: https://n/")));
        QVERIFY(r.Timer1->isActive());

        r.lvNews->setCurrentRow(0);
        r.showNews(0);
        const QByteArray page = bytesOf(RssStore::kNewsPage);
        QVERIFY(page.contains("<a class=\"ahe\" href=\"https://n/1\">Prvn\xED zpr\xE1va</a>"));
        QVERIFY(page.endsWith("</body></html>\r\n"));
        QVERIFY(page.contains("<div class=\"desc\">Popis <b>jedna</b>"));
        r.showNews(1);
        QVERIFY(bytesOf(RssStore::kNewsPage).contains("<div class=\"desc\">Popis <i>dva</i> &amp; t\xF8i"));
        r.showNews(0);
        // Shown with the style sheet inside: the restricted view reads no local file.
        QVERIFY(r.shownPage().contains(QStringLiteral("<style type=\"text/css\">")));
        QVERIFY(r.shownPage().contains(QStringLiteral("a.ahe")));
        QVERIFY(!r.shownPage().contains(QStringLiteral("href=\"news.css\"")));
        QCOMPARE(r.wbRss->mode(), BrowserView::Mode::Restricted);
    }

    // A register of garbage offers no bogus channels, and the reader says once
    // how many lines it left out.
    void garbageRegisterIsReportedOnce()
    {
        QByteArray junk = "\"Novinky\",\"https://n/rss\",\"Domov\",\"1\"\r\n";
        for (int i = 0; i < 500; ++i)
            junk += "\x01\x02 n\xE1hodn\xE9 bajty, \"" + QByteArray::number(i) + "\r\n";
        put(RssStore::kRecordFile, junk);
        frmRss r(&m_settings);
        r.Form_Load();
        r.LoadRecordRSS();
        QCOMPARE(column(r.lvRssChanel, 3), QStringList{"1"});
        const QList<Dialogs::Request> said = m_dialogs->requests(Dialogs::Kind::Message);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().text.contains(QStringLiteral("Vynechaných řádků: 500")), qPrintable(said.first().text));
    }

    // A new channel gets the largest ID plus one, counting lines after a bad one.
    void addChannelTakesNextId()
    {
        setUpStore();
        frmRss r(&m_settings);
        r.Form_Load();
        QString shownId;
        m_dialogs->answerer = [&](const Dialogs::Request &req) -> QVariant {
            auto *add = qobject_cast<frmRssAdd *>(req.window);
            if (!add)
                return QVariant();
            shownId = add->lblID->text();
            add->txtName->setText(QStringLiteral("Nový"));
            add->txtUrl->setText(QStringLiteral("https://new/rss"));
            add->cboCategory->setEditText(QStringLiteral("Sport"));
            add->chkUpdate->setChecked(false);
            add->cmdOk->click();
            return add->result();
        };
        // The focus comes back to the reader, not to another window.
        r.show();
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        r.addChannel();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&r));
        QCOMPARE(shownId, QStringLiteral("11"));
        QCOMPARE(column(r.lvRssChanel, 3), (QStringList{"1", "10", "3", "11"}));
        QCOMPARE(r.largestId(), 11ull);
    }

    void favourites()
    {
        setUpStore();
        {
            frmRss r(&m_settings);
            r.Form_Load();
            r.chooseChannel(0);
            QVERIFY(r.commands().action(QStringLiteral("mZfavouradd")));
            r.lvNews->setCurrentRow(1);
            QVERIFY(r.commands().trigger(QStringLiteral("favouradd")));
            r.lvNews->setCurrentRow(0);
            QVERIFY(r.commands().trigger(QStringLiteral("mZfavouradd")));
            QVERIFY(!r.commands().action(QStringLiteral("favourdel"))->isEnabled());

            r.toggleFavourites();
            QVERIFY(r.favouritesShown());
            QVERIFY(r.commands().action(QStringLiteral("favour"))->isChecked());
            QCOMPARE(column(r.lvNews, 0), (QStringList{"Druhá", "První zpráva"}));
            QCOMPARE(r.bannerText(), QString());   // the favourites have no channel line
            r.lvNews->setCurrentRow(0);
            QVERIFY(r.commands().action(QStringLiteral("favourdel"))->isEnabled());
            QVERIFY(!r.commands().action(QStringLiteral("favouradd"))->isEnabled());
            r.deleteFavourite();
            QCOMPARE(column(r.lvNews, 0), QStringList{"První zpráva"});
        }
        // A reader opened later shows what was kept.
        frmRss r2(&m_settings);
        r2.Form_Load();
        r2.toggleFavourites();
        QCOMPARE(column(r2.lvNews, 0), QStringList{"První zpráva"});
        QCOMPARE(column(r2.lvNews, 1), QStringList{"https://n/1"});
        r2.chooseChannel(0);   // a channel ends the favourites view
        QVERIFY(!r2.favouritesShown());
        QVERIFY(!r2.commands().action(QStringLiteral("mZfavour"))->isChecked());
    }

    // One reader at a time; its list settings are kept.
    void oneReaderAndItsSettings()
    {
        setUpStore();
        frmRss *a = frmRss::showReader(&m_settings);
        QVERIFY(a);
        QCOMPARE(frmRss::showReader(&m_settings), a);
        QVERIFY(a->lvRssChanel->gridLines());
        QVERIFY(a->commands().trigger(QStringLiteral("mKgrid")));
        QVERIFY(!a->lvRssChanel->gridLines());
        QVERIFY(!a->commands().action(QStringLiteral("mKgrid"))->isChecked());
        a->close();   // deletes itself
        QTRY_VERIFY(!frmRss::instance());
        frmRss *b = frmRss::showReader(&m_settings);
        QVERIFY(b);
        QVERIFY(!b->lvRssChanel->gridLines());
        QVERIFY(!b->commands().action(QStringLiteral("mKgrid"))->isChecked());
    }

    // Deleting a channel from the reader removes its line and news file.
    void deleteFromReader()
    {
        setUpStore();
        frmRss r(&m_settings);
        r.Form_Load();
        QString asked;
        m_dialogs->answerer = [&](const Dialogs::Request &req) -> QVariant {
            auto *del = qobject_cast<frmRSSDel *>(req.window);
            if (!del)
                return QVariant();
            asked = del->lblZprava->text();
            del->cmdYes->click();
            return del->result();
        };
        r.chooseChannel(0);
        QVERIFY(r.commands().trigger(QStringLiteral("del")));
        QCOMPARE(asked, QStringLiteral("Opravdu si přejete odstranit RSS kanál \n\nNázev: Novinky\nURL: https://n/rss\nID: 1"));
        QCOMPARE(column(r.lvRssChanel, 3), (QStringList{"10", "3"}));
        QVERIFY(!QFileInfo::exists(file(RssStore::NewsFileRel("1"))));
        QVERIFY(bytesOf(RssStore::kRecordFile).contains("../x"));   // the broken line is not touched
    }
};

VARNEL_TEST(TestRssReader)
#include "tst_rssreader.moc"
