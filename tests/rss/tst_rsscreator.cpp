// The RSS creator: what it writes is RSS 2.0 that an XML reader reads to the end,
// in the encoding its declaration names; dates in English UTC; escaping; saving.
#include "dialogscript.h"
#include "testregistry.h"
#include "testutil.h"

#include "platform/codepage.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "rss/feedstore.h"
#include "rss/frmrsscreator.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <QXmlStreamReader>
#include <memory>

namespace {
const QString kTitle = QStringLiteral("Příliš žluťoučký kůň – zprávy");
const QString kDescription = QStringLiteral("Novinky z Čech a Moravy");
const QString kItemA = QStringLiteral("První zpráva: ěščřžýáíé");
const QString kItemB = QStringLiteral("Druhá zpráva: ĚŠČŘŽÝÁÍÉ ůú");

// What an XML reader finds in a feed.
struct Read {
    bool ok = false;
    QString error, version, encoding, channelTitle;
    QStringList itemTitles;
    QStringList texts;          // every text node that is not only white space
    QStringList categoryDomains;
};

// From the bytes of a file (decoded as its declaration says) or from text.
template <typename Data>
Read readFeed(const Data &data)
{
    Read out;
    QXmlStreamReader r(data);
    QStringList path;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartDocument())
            out.encoding = r.documentEncoding().toString();
        if (r.isStartElement()) {
            path << r.name().toString();
            if (path == QStringList{"rss"})
                out.version = r.attributes().value(QLatin1String("version")).toString();
            if (r.name() == QLatin1String("category"))
                out.categoryDomains << r.attributes().value(QLatin1String("domain")).toString();
        } else if (r.isEndElement()) {
            path.removeLast();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            out.texts << r.text().toString();
            if (path == QStringList{"rss", "channel", "title"})
                out.channelTitle = r.text().toString();
            if (path == QStringList{"rss", "channel", "item", "title"})
                out.itemTitles << r.text().toString();
        }
    }
    out.ok = !r.hasError();
    out.error = r.errorString();
    return out;
}

void setText(QWidget *w, const QString &text)
{
    if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
}

void addItem(frmRSSCreator &w, const QString &title, const QString &link)
{
    w.txtMtitle->setText(title);
    w.txtMlink->setText(link);
    w.txtMdescription->setText(title + QStringLiteral(" – obsah"));
    w.txtMauthor->setText(QStringLiteral("redakce@example.cz (Jiří Čermák)"));
    w.txtMguid->setText(link);
    w.cmdAddItem->click();
}

// A channel with a category and two items, Czech text throughout.
void fillChannel(frmRSSCreator &w, const QString &encoding)
{
    w.cboEncoding->setEditText(encoding);
    w.txtTitle->setText(kTitle);
    w.txtLink->setText(QStringLiteral("http://www.example.cz/"));
    w.txtDescription->setText(kDescription);
    w.txtCopyright->setText(QStringLiteral("© 2026 Čeněk Šťastný"));
    w.cmdPubDate->click();
    w.txtTTL->setText(QStringLiteral("60"));
    w.txtDomain->setText(QStringLiteral("http://www.example.cz/kategorie"));
    w.txtCatName->setText(QStringLiteral("Počítače"));
    w.cmdAddCategory->click();
    w.txtImageUrl->setText(QStringLiteral("http://www.example.cz/logo.png"));
    w.txtImageTitle->setText(QStringLiteral("Logo – Čechy"));
    w.txtImageLink->setText(QStringLiteral("http://www.example.cz/"));
    w.txtImageWidth->setText(QStringLiteral("88"));
    addItem(w, kItemA, QStringLiteral("http://www.example.cz/a"));
    addItem(w, kItemB, QStringLiteral("http://www.example.cz/b"));
}

// Saves the source tab through the save dialog; the messages shown.
QList<Dialogs::Request> saveTo(frmRSSCreator &w, const QString &path)
{
    Dialogs::Script script;
    script.saveAnswers << path;
    w.tabCreator->setCurrentIndex(frmRSSCreator::TabSource);
    w.cmdSave->click();
    return script.requests(Dialogs::Kind::Message);
}

QString tempPath(const QString &name)
{
    return Paths::WritableRoot() + QLatin1Char('/') + name;
}
} // namespace

class TestRssCreator : public QObject
{
    Q_OBJECT
    QString m_ini;

    std::unique_ptr<frmRSSCreator> window() { return std::make_unique<frmRSSCreator>(m_ini); }

private slots:
    void init()
    {
        testutil::resetProgramDir();
        m_ini = Paths::WritableRoot() + QStringLiteral("/talvo.ini");
    }

    // A channel with two items and Czech text, saved in an encoding: an XML reader
    // reads the file to the end, finds RSS 2.0 and gets the Czech text back; the
    // bytes are those of the declared encoding.
    void savedFeedIsValidRss_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("utf-8") << "utf-8";
        QTest::newRow("windows-1250") << "windows-1250";
        QTest::newRow("iso-8859-2") << "iso-8859-2";
        // The Czech letters missing from these are written as character references.
        QTest::newRow("iso-8859-1") << "iso-8859-1";
        QTest::newRow("iso-2022-jp") << "iso-2022-jp";
        QTest::newRow("Unicode") << "Unicode";
        QTest::newRow("none declared") << "";
    }
    void savedFeedIsValidRss()
    {
        QFETCH(QString, encoding);
        auto w = window();
        fillChannel(*w, encoding);
        const QString path = tempPath(QStringLiteral("feed.xml"));
        QVERIFY(saveTo(*w, path).isEmpty());
        const QByteArray bytes = testutil::readAll(path);
        QVERIFY(!bytes.isEmpty());

        const Read feed = readFeed(bytes);
        QVERIFY2(feed.ok, qPrintable(feed.error));
        QCOMPARE(feed.version, QStringLiteral("2.0"));
        // "Unicode" is declared as the encoding it writes, which parsers know.
        QCOMPARE(feed.encoding, encoding == QLatin1String("Unicode") ? QStringLiteral("UTF-16") : encoding);
        QCOMPARE(feed.channelTitle, kTitle);
        QCOMPARE(feed.itemTitles, (QStringList{kItemB, kItemA}));   // the newest first
        QVERIFY(feed.texts.contains(QStringLiteral("Počítače")));
        QVERIFY(feed.texts.contains(QStringLiteral("© 2026 Čeněk Šťastný")));
        const QString end = QStringLiteral("</rss>\r\n");
        QVERIFY(bytes.endsWith(encoding == QLatin1String("Unicode")
                                   ? QByteArray(reinterpret_cast<const char *>(end.utf16()), end.size() * 2)
                                   : end.toLatin1()));
        if (encoding != QLatin1String("Unicode"))
            QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));   // CR LF line ends

        if (encoding == QLatin1String("windows-1250")) {
            QVERIFY(Cp1250::canEncodeAll(kTitle));
            QVERIFY(bytes.contains(Cp1250::encode(kTitle)));
        } else if (encoding == QLatin1String("utf-8") || encoding.isEmpty()) {
            QVERIFY(bytes.contains(kTitle.toUtf8()));
        } else if (encoding == QLatin1String("iso-8859-1")) {
            QVERIFY(bytes.contains("&#345;"));   // ř
            QVERIFY(bytes.contains("\xe1"));      // á is Latin-1
        } else if (encoding == QLatin1String("Unicode")) {
            QVERIFY(bytes.startsWith("\xff\xfe<\0?\0"));
        }
    }

    // Every field of every tab with "&", "<", ">" and quotes: the source stays
    // well-formed and each value reads back as typed; references typed stay
    // references.
    void everyFieldEscaped()
    {
        const QString nasty = QStringLiteral("A&B <C> \"D\" 'E' &amp; &#233; &nbsp;");
        const QString readBack = QStringLiteral("A&B <C> \"D\" 'E' & é &nbsp;");
        auto w = window();
        const QList<QLineEdit *> fields = w->findChildren<QLineEdit *>();
        int typed = 0;
        for (QLineEdit *e : fields) {
            if (e->validator() || qobject_cast<QComboBox *>(e->parentWidget()))
                continue;   // number fields, encoding and language
            e->setText(nasty);
            ++typed;
        }
        QVERIFY(typed >= 25);
        w->cboLanguage->setEditText(nasty);
        w->cmdAddCategory->click();
        w->cmdAddItem->click();
        w->tabCreator->setCurrentIndex(frmRSSCreator::TabSource);
        const QString source = w->txtRSS->toPlainText();
        QString error;
        QVERIFY2(RssCreator::checkXml(source, &error), qPrintable(error + QLatin1Char('\n') + source));

        const Read feed = readFeed(source.toUtf8());
        QVERIFY2(feed.ok, qPrintable(feed.error));
        QCOMPARE(feed.categoryDomains, QStringList{readBack});
        // Everything but the generator line is one of the typed values.
        int values = 0;
        for (const QString &t : feed.texts) {
            if (t.startsWith(QLatin1String("Varnel Text Editor v")))
                continue;
            QCOMPARE(t, readBack);
            ++values;
        }
        QVERIFY(values >= 25);
    }

    void escapeText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("attribute");
        QTest::newRow("markup") << "<b>x & y</b>" << "&lt;b&gt;x &amp; y&lt;/b&gt;" << "&lt;b&gt;x &amp; y&lt;/b&gt;";
        QTest::newRow("quotes") << "\"a\" 'b'" << "\"a\" 'b'" << "&quot;a&quot; 'b'";
        QTest::newRow("XML references stay") << "&amp;&lt;&gt;&quot;&apos;&#233;&#x10D;"
                                             << "&amp;&lt;&gt;&quot;&apos;&#233;&#x10D;"
                                             << "&amp;&lt;&gt;&quot;&apos;&#233;&#x10D;";
        QTest::newRow("HTML names are text") << "&nbsp;&copy;" << "&amp;nbsp;&amp;copy;" << "&amp;nbsp;&amp;copy;";
        QTest::newRow("references XML refuses") << "&#0; &#xD800; &#; &" << "&amp;#0; &amp;#xD800; &amp;#; &amp;"
                                                << "&amp;#0; &amp;#xD800; &amp;#; &amp;";
        QTest::newRow("control characters dropped") << QStringLiteral("a\x01" "b\x1f" "c\tž😀")
                                                    << QStringLiteral("abc\tž😀") << QStringLiteral("abc\tž😀");
    }
    void escapeText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, attribute);
        QCOMPARE(RssCreator::escapeText(typed), text);
        QCOMPARE(RssCreator::escapeAttribute(typed), attribute);
    }

    // Dates are English, UTC and at the moment of the click, whatever the
    // locale and time zone of the system.
    void dates_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("expected");
        QTest::newRow("utc") << QDateTime(QDate(2026, 8, 18), QTime(14, 3, 7), QTimeZone::utc())
                             << "Tue, 18 Aug 2026 14:03:07 GMT";
        QTest::newRow("single-digit day") << QDateTime(QDate(2026, 3, 1), QTime(0, 0, 0), QTimeZone::utc())
                                          << "Sun, 1 Mar 2026 00:00:00 GMT";
        QTest::newRow("Prague summer time to utc")
            << QDateTime(QDate(2026, 6, 1), QTime(1, 30, 0), QTimeZone("Europe/Prague"))
            << "Sun, 31 May 2026 23:30:00 GMT";
        QTest::newRow("offset") << QDateTime(QDate(2026, 12, 31), QTime(20, 0, 5), QTimeZone(-5 * 3600))
                                << "Fri, 1 Jan 2027 01:00:05 GMT";
    }
    void dates()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, expected);
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        const QString got = RssCreator::rssDate(when);
        QLocale::setDefault(before);
        QCOMPARE(got, expected);
    }
    void dateButtonsGiveNow()
    {
        const QByteArray tz = qgetenv("TZ");
        qputenv("TZ", "Asia/Tokyo");   // far from UTC, so local time would show
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        auto w = window();
        const QList<std::pair<QToolButton *, QLineEdit *>> buttons = {
            {w->cmdPubDate, w->txtPubDate}, {w->cmdLastBuildDate, w->txtLastBuildDate}, {w->cmdMPubDate, w->txtMPubDate}};
        for (const auto &[button, field] : buttons) {
            const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-1);
            button->click();
            const QDateTime end = QDateTime::currentDateTimeUtc().addSecs(1);
            QDateTime read = QLocale(QLocale::English).toDateTime(field->text(), QStringLiteral("ddd, d MMM yyyy HH:mm:ss 'GMT'"));
            read.setTimeZone(QTimeZone::utc());
            QVERIFY2(read.isValid() && read >= start && read <= end, qPrintable(field->text()));
        }
        QLocale::setDefault(before);
        if (tz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", tz);
    }

    // A save that cannot be done says so in Czech and leaves the old file as it was.
    void failedSaveReported_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("sourceEdit");    // appended to the generated source
        QTest::addColumn<bool>("targetIsFolder");
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("target is a folder") << "utf-8" << "" << true << "se nepodařilo uložit";
        QTest::newRow("source edited badly") << "utf-8" << "<item>" << false << "řádek";
        QTest::newRow("unknown encoding") << "windows-9999" << "" << false << "windows-9999";
        QTest::newRow("encoding name with a quote") << "utf\"-8" << "" << false << "nezná";
    }
    void failedSaveReported()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, sourceEdit);
        QFETCH(bool, targetIsFolder);
        QFETCH(QString, messagePart);
        QString path = tempPath(QStringLiteral("old.xml"));
        const QByteArray old = "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\"/>\r\n";
        QVERIFY(testutil::writeAll(path, old));
        if (targetIsFolder) {
            path = tempPath(QStringLiteral("folder.xml"));
            QVERIFY(QDir().mkpath(path));
        }
        auto w = window();
        fillChannel(*w, encoding);
        w->tabCreator->setCurrentIndex(frmRSSCreator::TabSource);
        if (!sourceEdit.isEmpty())
            w->txtRSS->appendPlainText(sourceEdit);
        Dialogs::Script script;
        script.saveAnswers << path;
        QVERIFY(!w->save());
        const QList<Dialogs::Request> shown = script.requests(Dialogs::Kind::Message);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(messagePart), qPrintable(shown.first().text));
        QCOMPARE(testutil::readAll(tempPath(QStringLiteral("old.xml"))), old);
        QVERIFY(w->isEnabled());
        // A source that cannot be written is refused before a name is asked.
        QCOMPARE(script.requests(Dialogs::Kind::SaveFile).size(), targetIsFolder ? 1 : 0);
    }

    // With nothing typed: the declaration, the required channel elements with the
    // defaults, the generator and one empty item.
    void emptyChannel()
    {
        const QString expected = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n<title></title>\r\n"
            "<link>http://</link>\r\n<description></description>\r\n<language>cs</language>\r\n"
            "<generator>Varnel Text Editor v1.2.3 - https://www.varnel.cz/</generator>\r\n<item>\r\n"
            "   <title></title>\r\n   <link></link>\r\n   <description></description>\r\n</item>\r\n"
            "</channel>\r\n</rss>");
        QCOMPARE(RssCreator::source(RssCreator::Channel(), QStringLiteral("1.2.3")), expected);
        auto w = window();
        w->tabCreator->setCurrentIndex(frmRSSCreator::TabSource);
        QVERIFY(w->txtRSS->toPlainText().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n")));
        QVERIFY(RssCreator::checkXml(w->txtRSS->toPlainText()));
    }

    // Optional elements: hours in their order without the empty ones, image extras
    // only inside the image, the item's source with its url and comments.
    void optionalElements()
    {
        RssCreator::Channel c;
        c.hours[0] = QStringLiteral("3");
        c.hours[2] = QStringLiteral("5");
        c.days[1] = QStringLiteral("Sunday");
        c.imageWidth = QStringLiteral("88");
        QString s = RssCreator::source(c, QStringLiteral("1.0.0"));
        QVERIFY(s.contains(QStringLiteral("\r\n<skipHours>\r\n<hour>3</hour>\r\n<hour>5</hour>\r\n</skipHours>\r\n")));
        QVERIFY(s.contains(QStringLiteral("\r\n<skipDays>\r\n<day>Sunday</day>\r\n</skipDays>\r\n")));
        QVERIFY2(!s.contains(QStringLiteral("<width>")), qPrintable(s));   // no channel-level width
        c.imageUrl = QStringLiteral("http://x/logo.gif");
        s = RssCreator::source(c, QStringLiteral("1.0.0"));
        QVERIFY(s.contains(QStringLiteral("<image>\r\n   <url>http://x/logo.gif</url>\r\n   <title></title>\r\n"
                                          "   <link></link>\r\n   <width>88</width>\r\n</image>")));

        RssCreator::Item it;
        it.title = QStringLiteral("T");
        it.source = QStringLiteral("http://x/rss.xml?a=1&b=2");
        it.comments = QStringLiteral("http://x/c");
        QCOMPARE(RssCreator::itemBlock(it),
                 QStringLiteral("<item>\r\n   <title>T</title>\r\n   <link></link>\r\n   <description></description>\r\n"
                                "   <source url=\"http://x/rss.xml?a=1&amp;b=2\">http://x/rss.xml?a=1&amp;b=2</source>\r\n"
                                "   <comments>http://x/c</comments>\r\n</item>"));
    }

    // The source tab: generated on entering, manual edits discarded on coming back;
    // "Uložit" only there.
    void sourceTab()
    {
        auto w = window();
        QVERIFY(!w->cmdSave->isEnabled());
        addItem(*w, QStringLiteral("A"), QStringLiteral("http://a/"));
        addItem(*w, QStringLiteral("B"), QStringLiteral("http://b/"));
        w->tabCreator->setCurrentIndex(frmRSSCreator::TabSource);
        QVERIFY(w->cmdSave->isEnabled());
        const QString generated = w->txtRSS->toPlainText();
        QVERIFY(generated.indexOf(QStringLiteral("<title>B</title>")) < generated.indexOf(QStringLiteral("<title>A</title>")));
        w->txtRSS->setPlainText(QStringLiteral("edited"));
        w->tabCreator->setCurrentIndex(frmRSSCreator::TabItems);
        QVERIFY(!w->cmdSave->isEnabled());
        w->tabCreator->setCurrentIndex(frmRSSCreator::TabSource);
        QCOMPARE(w->txtRSS->toPlainText(), generated);
        w->cmdClear->click();
        QVERIFY(w->txtItems->toPlainText().isEmpty());
        // A category needs both its address and its name.
        w->txtDomain->setText(QStringLiteral("http://c/"));
        w->cmdAddCategory->click();
        QVERIFY(w->txtCategory->toPlainText().isEmpty());
    }

    // Closing keeps the channel fields in the configuration and the collected
    // texts in the working files; the next window shows them, also a character
    // Windows-1250 lacks.  The dates are not kept.
    void fieldsSurviveReopening()
    {
        {
            auto w = window();
            fillChannel(*w, QStringLiteral("windows-1250"));
            w->txtRating->setText(QStringLiteral("Ωmega ž"));
            w->txtHour[0]->setText(QStringLiteral("7"));
            w->txtDay[2]->setText(QStringLiteral("Monday"));
            w->show();
            w->reject();
        }
        QCOMPARE(IniFile::read(m_ini, QStringLiteral("RSSCreator"), QStringLiteral("title"), QString()), kTitle);
        QVERIFY(QFileInfo::exists(Paths::writePath(RssStore::kCreatorItems)));
        auto w = window();
        QCOMPARE(w->cboEncoding->currentText(), QStringLiteral("windows-1250"));
        QCOMPARE(w->txtTitle->text(), kTitle);
        QCOMPARE(w->txtHour[0]->text(), QStringLiteral("7"));
        QCOMPARE(w->txtDay[2]->text(), QStringLiteral("Monday"));
        QCOMPARE(w->txtImageWidth->text(), QStringLiteral("88"));
        QCOMPARE(w->txtRating->text(), QStringLiteral("&#937;mega ž"));
        QVERIFY(w->txtPubDate->text().isEmpty());
        QVERIFY(w->txtItems->toPlainText().contains(kItemB));
        QVERIFY(w->txtCategory->toPlainText().contains(QStringLiteral(">Počítače</category>")));
        // And the feed made from the reopened window is still the same.
        w->tabCreator->setCurrentIndex(frmRSSCreator::TabSource);
        const Read feed = readFeed(w->txtRSS->toPlainText());
        QVERIFY2(feed.ok, qPrintable(feed.error));
        QCOMPARE(feed.itemTitles, (QStringList{kItemB, kItemA}));
        QVERIFY(feed.texts.contains(QStringLiteral("Ωmega ž")));
    }

    // Closing when the fields cannot be kept says so instead of losing them silently.
    void failedKeepingReported()
    {
        m_ini = Paths::WritableRoot() + QStringLiteral("/folder.ini");
        QVERIFY(QDir().mkpath(m_ini));
        Dialogs::Script script;
        auto w = window();
        w->txtTitle->setText(kTitle);
        w->show();
        w->reject();
        const QList<Dialogs::Request> shown = script.requests(Dialogs::Kind::Message);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().text.contains(QStringLiteral("folder.ini")));
    }

    // Pictures of the four tabs, filled, for a look by eye: VARNEL_SHOT_DIR=folder (run under xvfb).
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("VARNEL_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("VARNEL_SHOT_DIR not set");
        QDir().mkpath(dir);
        auto w = window();
        fillChannel(*w, QStringLiteral("windows-1250"));
        w->txtManagingEditor->setText(QStringLiteral("redakce@example.cz (Jiří Čermák)"));
        w->txtHour[0]->setText(QStringLiteral("1"));
        w->txtHour[1]->setText(QStringLiteral("2"));
        w->txtDay[0]->setText(QStringLiteral("Sunday"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        for (int i = 0; i < w->tabCreator->count(); ++i) {
            w->tabCreator->setCurrentIndex(i);
            QTest::qWait(100);
            QVERIFY(w->grab().save(dir + QStringLiteral("/rsscreator_%1.png").arg(i)));
        }
    }

    // One creator at a time: a second request raises the open one.
    void oneWindow()
    {
        Settings s;
        s.IniPath = m_ini;
        QPointer<frmRSSCreator> first = frmRSSCreator::showCreator(s, nullptr);
        QVERIFY(first);
        QCOMPARE(frmRSSCreator::showCreator(s, nullptr), first.data());
        QCOMPARE(frmRSSCreator::openCreator(), first.data());
        first->close();
        QTRY_VERIFY(!first);
        QVERIFY(!frmRSSCreator::openCreator());
    }
};

VARNEL_TEST(TestRssCreator)
#include "tst_rsscreator.moc"
