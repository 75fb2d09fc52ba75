// Files of the feed store: register, categories, news files, favourites, the
// article page, the creator's texts, and the parse step from file to news file.
#include "testregistry.h"
#include "testutil.h"

#include "platform/paths.h"
#include "rss/feedstore.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

namespace {
// Builds the absolute path of a store file from a relative path written with backslashes.
// Paths::nativeRelative turns that into the platform form, so the tests read and write the same
// files the store uses.
QString file(const QString &rel) { return Paths::WritableRoot() + QLatin1Char('/') + Paths::nativeRelative(rel); }
// Raw bytes are compared instead of decoded text, so line ends, quoting and the single-byte
// encoding are all checked exactly.
QByteArray bytesOf(const QString &rel) { return testutil::readAll(file(rel)); }
// QVERIFY inside this void helper returns only from the helper. A failed write marks the test
// failed, but the calling test goes on.
void put(const QString &rel, const QByteArray &data) { QVERIFY(testutil::writeAll(file(rel), data)); }

// Field order follows the Channel aggregate: name, URL, category, ID.
RssStore::Channel chan(const QString &name, const QString &url, const QString &cat, const QString &id)
{
    return RssStore::Channel{name, url, cat, id};
}
} // namespace

class TestFeedStore : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts from a fresh program folder, so files written by one test are never seen by
    // the next.
    void init() { testutil::resetProgramDir(); }

    // Only plain ASCII digit strings map to a news file path; every other ID gives an empty path.
    void ids_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("rel");
        QTest::newRow("number") << QStringLiteral("12") << QStringLiteral("\\rss\\data\\data12.txt");
        // The ID is used as text, not converted to a number, so "007" gives data007.txt and not
        // data7.txt.
        QTest::newRow("leading zero kept") << QStringLiteral("007") << QStringLiteral("\\rss\\data\\data007.txt");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("parent folder") << QStringLiteral("..\\..\\x") << QString();
        QTest::newRow("slash") << QStringLiteral("1/../../2") << QString();
        QTest::newRow("minus") << QStringLiteral("-1") << QString();
        QTest::newRow("blank") << QStringLiteral(" 1") << QString();
        // U+0661 counts as a digit in Unicode, yet it is refused, which shows the check accepts
        // only ASCII 0 to 9.
        QTest::newRow("arabic-indic digit") << QStringLiteral(u"\u0661") << QString();
    }
    // Ties the two checks together: an ID is valid exactly when NewsFileRel gives a non-empty
    // path.
    void ids()
    {
        QFETCH(QString, id);
        QFETCH(QString, rel);
        QCOMPARE(RssStore::NewsFileRel(id), rel);
        QCOMPARE(RssStore::IsValidId(id), !rel.isEmpty());
    }

    // The register keeps the order of adding; fields with commas survive.
    void appendAndRead()
    {
        // The name holds a comma and the category holds Czech letters, to prove both survive the
        // write and the read back.
        QVERIFY(RssStore::AppendChannel(chan(QStringLiteral("Zprávy, domov"), QStringLiteral("http://a/rss"),
                                             QStringLiteral("Česko"), QStringLiteral("1"))));
        QVERIFY(RssStore::AppendChannel(chan(QStringLiteral("B"), QStringLiteral("http://b/"), QString(),
                                             QStringLiteral("2"))));
        // Every field is written in double quotes, separated by commas, with CR LF after each
        // record. An empty category is written as "", and á and Č take one byte each.
        QCOMPARE(bytesOf(RssStore::kRecordFile),
                 QByteArray("\"Zpr\xE1vy, domov\",\"http://a/rss\",\"\xC8" "esko\",\"1\"\r\n\"B\",\"http://b/\",\"\",\"2\"\r\n"));
        // Reading follows the quotes, so the comma inside "Zprávy, domov" stays part of the name
        // instead of starting a new field.
        const QList<RssStore::Channel> r = RssStore::ReadRegister();
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(0).name, QStringLiteral("Zprávy, domov"));
        QCOMPARE(r.at(0).category, QStringLiteral("Česko"));
        QCOMPARE(r.at(1).id, QStringLiteral("2"));
    }

    // Lines that are no records (garbage, too few or too many fields, an ID that
    // is no number) are left out and counted; blank lines are neither.
    void registerSkipsLinesThatAreNoRecords()
    {
        QByteArray junk;
        // A fixed seed makes the junk bytes the same on every run, so a failure can be repeated.
        quint32 x = 7;
        for (int i = 0; i < 20000; ++i) {
            x = x * 1103515245u + 12345u;
            // Takes the top byte of each step as one junk byte. The bytes may include quotes,
            // commas and line ends.
            junk += char(x >> 24);
        }
        // Line by line: one good record, an empty line and a line of spaces, a record with two
        // fields, one with five, one whose ID is not a number, the junk, and a good record with a
        // comma in its name.
        put(RssStore::kRecordFile, "\"A\",\"http://a/\",\"x\",\"1\"\r\n"
                                   "\r\n   \r\n"
                                   "\"short\",\"http://s/\"\r\n"
                                   "\"long\",\"http://l/\",\"x\",\"4\",\"extra\"\r\n"
                                   "\"bad id\",\"http://b/\",\"x\",\"../5\"\r\n"
                                   + junk + "\r\n"
                                   "\"B, b\",\"http://b/\",\"\",\"22\"\r\n");
        int skipped = -1;
        bool ok = false;
        // ok says whether the file could be read at all. skipped receives the number of lines that
        // were dropped.
        const QList<RssStore::Channel> r = RssStore::ReadRegister(&ok, &skipped);
        QVERIFY(ok);
        QCOMPARE(r, (QList<RssStore::Channel>{chan(QStringLiteral("A"), QStringLiteral("http://a/"), QStringLiteral("x"), QStringLiteral("1")),
                                              chan(QStringLiteral("B, b"), QStringLiteral("http://b/"), QString(), QStringLiteral("22"))}));
        // The short, long and bad-ID lines make three. The junk adds at least one more and may
        // split into several lines at its own line ends, so only a lower bound is checked.
        QVERIFY(skipped > 3);
        const QString message = RssStore::SkippedRegisterLinesMessage(skipped);
        QVERIFY(message.contains(QStringLiteral("nejsou záznamy kanálů")));
        // The message ends with the count as formatted by the default QLocale, not as plain
        // digits.
        QVERIFY(message.endsWith(QLocale().toString(skipped)));
    }

    void appendEndsAnUnterminatedLine()
    {
        // The register's last record has no CR LF after it.
        put(RssStore::kRecordFile, "\"A\",\"http://a/\",\"x\",\"1\"");
        // The append must first end the open line. Otherwise B's record would join A's line and
        // both records would be lost on reading.
        QVERIFY(RssStore::AppendChannel(chan(QStringLiteral("B"), QStringLiteral("http://b/"), QStringLiteral("y"),
                                             QStringLiteral("2"))));
        QCOMPARE(bytesOf(RssStore::kRecordFile),
                 QByteArray("\"A\",\"http://a/\",\"x\",\"1\"\r\n\"B\",\"http://b/\",\"y\",\"2\"\r\n"));
        QCOMPARE(RssStore::ReadRegister().size(), 2);
    }

    void typedFieldsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        // There are two refusal texts: one for a double quote, CR or LF, and one for characters
        // the register's encoding cannot hold.
        const QString bad = RssStore::kBadTypedFieldMessage;
        QTest::newRow("quote in name") << QStringLiteral("a\"b") << QStringLiteral("http://x/") << QString() << QStringLiteral("3")
                                       << bad;
        QTest::newRow("quote in url") << QStringLiteral("a") << QStringLiteral("http://x/\"") << QString() << QStringLiteral("3")
                                      << bad;
        QTest::newRow("line feed in category") << QStringLiteral("a") << QStringLiteral("http://x/")
                                               << QStringLiteral("c\nd") << QStringLiteral("3") << bad;
        QTest::newRow("carriage return in name") << QStringLiteral("a\rb") << QStringLiteral("http://x/") << QString()
                                                 << QStringLiteral("3") << bad;
        const QString unencodable = RssStore::kUnencodableTypedFieldMessage;
        QTest::newRow("Cyrillic in name") << QStringLiteral(u"Новости") << QStringLiteral("http://x/") << QString()
                                          << QStringLiteral("3") << unencodable;
        QTest::newRow("Chinese in url") << QStringLiteral("a") << QStringLiteral(u"http://例子.cn/rss") << QString()
                                        << QStringLiteral("3") << unencodable;
        QTest::newRow("emoji in category") << QStringLiteral("a") << QStringLiteral("http://x/")
                                           << QStringLiteral(u"Zprávy 📰") << QStringLiteral("3") << unencodable;
        // The name has both a quote and a Greek letter, and the quote message is expected, so the
        // quote check comes first.
        QTest::newRow("quote and Greek: the quote is named") << QStringLiteral(u"\"α\"") << QStringLiteral("http://x/")
                                                             << QString() << QStringLiteral("3") << bad;
        // The ID message repeats the ID exactly as typed.
        QTest::newRow("ID not a number") << QStringLiteral("a") << QStringLiteral("http://x/") << QString()
                                         << QStringLiteral("..\\3") << QStringLiteral("ID kanálu není číslo: ..\\3");
    }
    void typedFieldsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, category);
        QFETCH(QString, id);
        QFETCH(QString, message);
        // The register holds one record before each row. After every refused call it must still
        // hold exactly these bytes.
        const QByteArray before("\"A\",\"http://a/\",\"x\",\"1\"\r\n");
        put(RssStore::kRecordFile, before);
        QString appendError, rewriteError;
        QVERIFY(!RssStore::AppendChannel(chan(name, url, category, id), &appendError));
        QCOMPARE(appendError, message);
        // The first channel is valid and the second is the bad one. The rewrite must refuse the
        // whole list instead of writing the valid part.
        QVERIFY(!RssStore::RewriteRegister({chan(QStringLiteral("ok"), QStringLiteral("http://ok/"), QString(), "1"),
                                            chan(name, url, category, id)},
                                           &rewriteError));
        QCOMPARE(rewriteError, message);
        QCOMPARE(bytesOf(RssStore::kRecordFile), before);
        // CheckTypedFields looks only at the name, URL and category, so the row with the bad ID is
        // left out of this check.
        if (id == QLatin1String("3"))
            QCOMPARE(RssStore::CheckTypedFields(name, url, category), message);
    }

    void badTypedFieldMessage()
    {
        // Commas and apostrophes are allowed. Only quotes, line-end characters and characters that
        // cannot be encoded are refused.
        QCOMPARE(RssStore::CheckTypedFields(QStringLiteral("Name, ok"), QStringLiteral("http://x/?a'b"),
                                            QStringLiteral("Kategorie")),
                 QString());
        QVERIFY(RssStore::kBadTypedFieldMessage.contains(QStringLiteral("nesmí obsahovat uvozovky")));
        QString error;
        QVERIFY(!RssStore::AddCategory(QStringLiteral("a\"b"), &error));
        QCOMPARE(error, RssStore::kBadTypedFieldMessage);
        QVERIFY(!RssStore::AddCategory(QStringLiteral(u"Ελλάδα"), &error));
        QCOMPARE(error, RssStore::kUnencodableTypedFieldMessage);
        // One unencodable name refuses the whole list, and no category file is created, as the
        // next line checks.
        QVERIFY(!RssStore::WriteCategories({QStringLiteral("Domov"), QStringLiteral(u"Україна")}, &error));
        QCOMPARE(error, RssStore::kUnencodableTypedFieldMessage);
        QVERIFY(!QFileInfo::exists(file(RssStore::kCategoryFile)));
        // The dash and the Czech letters can all be encoded, so this category is accepted.
        QVERIFY(RssStore::AddCategory(QStringLiteral(u"Česko – Šumava"), &error));   // all of Windows-1250
    }

    void rewriteRegister()
    {
        // The rewrite keeps the given order and does not sort. It replaces whatever the register
        // held.
        QVERIFY(RssStore::RewriteRegister({chan("B", "http://b/", "y", "5"), chan("A", "http://a/", "x", "2")}));
        QCOMPARE(bytesOf(RssStore::kRecordFile),
                 QByteArray("\"B\",\"http://b/\",\"y\",\"5\"\r\n\"A\",\"http://a/\",\"x\",\"2\"\r\n"));
    }

    // Each row gives the register before removing channel A with ID 1, and the bytes expected
    // after.
    void removeChannel_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray a("\"A\",\"http://a/\",\"x\",\"1\"");
        const QByteArray b("\"B\",\"http://b/\",\"y\",\"2\"");
        // The third line is A's record plus an x, so it is not equal to the record and stays.
        QTest::newRow("middle line") << a + "\r\n" + b + "\r\n" + a + "x\r\n" << b + "\r\n" + a + "x\r\n";
        // Every line equal to the record is removed, not just the first.
        QTest::newRow("two equal lines both go") << a + "\r\n" + b + "\r\n" + a + "\r\n" << b + "\r\n";
        // A final line with no line end is not matched and stays.
        QTest::newRow("last line without line end stays") << b + "\r\n" + a << b + "\r\n" + a;
        // One extra space after the first comma stops the match, so lines are compared as text,
        // not as parsed fields.
        QTest::newRow("other spacing is not found")
            << QByteArray("\"A\", \"http://a/\",\"x\",\"1\"\r\n") << QByteArray("\"A\", \"http://a/\",\"x\",\"1\"\r\n");
        // A line that merely ends with A's record text is kept. Only whole lines equal to the
        // record are removed.
        QTest::newRow("line ending in the record is not cut")
            << QByteArray("\"Z\",") + a + "\r\n" + a + "\r\n" << QByteArray("\"Z\",") + a + "\r\n";
        // Lines ending in LF alone are matched too, and the lines that stay keep their LF.
        QTest::newRow("LF line ends") << a + "\n" + b + "\n" << b + "\n";
    }
    void removeChannel()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        put(RssStore::kRecordFile, before);
        // Gives channel 1 a news file so the test can see it deleted.
        put(QStringLiteral("\\rss\\data\\data1.txt"), "\"0\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
        // recordLine gives the record text without a line end, which is how register lines are
        // compared.
        QVERIFY(RssStore::RemoveChannel(chan("A", "http://a/", "x", "1").recordLine(), QStringLiteral("1")));
        QCOMPARE(bytesOf(RssStore::kRecordFile), after);
        // The news file goes even when the line stayed.
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("\\rss\\data\\data1.txt"))));
    }

    // When the ID is not a number, the matching register line is still removed, but no file is
    // deleted through the bad ID.
    void removeWithBadIdDeletesNothingElse()
    {
        put(QStringLiteral("\\rss\\keep.txt"), "x");
        put(RssStore::kRecordFile, "\"A\",\"u\",\"c\",\"..\\keep\"\r\n");
        QVERIFY(RssStore::RemoveChannel(QStringLiteral("\"A\",\"u\",\"c\",\"..\\keep\""), QStringLiteral("../keep")));
        QVERIFY(QFileInfo::exists(file(QStringLiteral("\\rss\\keep.txt"))));
        // The register is now empty because its only line matched.
        QCOMPARE(bytesOf(RssStore::kRecordFile), QByteArray());
    }

    // Categories are kept sorted: adding b and then a gives a before b.
    void categories()
    {
        QVERIFY(RssStore::AddCategory(QStringLiteral("b")));
        QVERIFY(RssStore::AddCategory(QStringLiteral("a")));
        QCOMPARE(bytesOf(RssStore::kCategoryFile), QByteArray("a\r\nb\r\n"));
        // A repeated category is kept, not merged. The result shows the sort places č after c and
        // puts D after both, so capital letters are not sorted first.
        QVERIFY(RssStore::AddCategory(QStringLiteral("b")));
        QVERIFY(RssStore::AddCategory(QStringLiteral("čtení")));
        QVERIFY(RssStore::AddCategory(QStringLiteral("D")));
        QVERIFY(RssStore::AddCategory(QStringLiteral("c")));
        QCOMPARE(RssStore::ReadCategories(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b"),
                                                          QStringLiteral("c"), QStringLiteral("čtení"),
                                                          QStringLiteral("D")}));
    }

    void favourites()
    {
        // Seven fields are given. The favourite file adds a leading "1" and pads each row to nine
        // fields.
        const QStringList one{"T, 1", "http://x/1", "D", "Mon", "Au", "Src", "Cat"};
        QVERIFY(RssStore::AppendFavourite(one));
        QVERIFY(RssStore::AppendFavourite({"T2", "http://x/2"}));
        // The second favourite has only two fields, so its other six are written as "". Commas
        // inside quotes are kept, as in the register.
        QCOMPARE(bytesOf(RssStore::kFavourFile),
                 QByteArray("\"1\",\"T, 1\",\"http://x/1\",\"D\",\"Mon\",\"Au\",\"Src\",\"Cat\",\"\"\r\n"
                            "\"1\",\"T2\",\"http://x/2\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
        // Favourites are read back with the same reader used for news files.
        const QList<QStringList> read = RssStore::ReadNewsFile(file(RssStore::kFavourFile));
        QCOMPARE(read.size(), 2);
        // mid(1, 7) drops the leading "1" and the ninth field, which leaves exactly the seven
        // fields given.
        QCOMPARE(read.at(0).mid(1, 7), one);
        // The rewrite replaces the whole file with the given list, here just the second favourite.
        QVERIFY(RssStore::RewriteFavourites({read.at(1).mid(1, 7)}));
        QCOMPARE(bytesOf(RssStore::kFavourFile), QByteArray("\"1\",\"T2\",\"http://x/2\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    }

    void shortNewsLinesArePadded()
    {
        // The lines end in LF, include a blank line, and have two and three fields.
        put(QStringLiteral("\\data\\rss.txt"), "\"1\",\"T\"\n\n\"0\",\"C\",\"L\"\n");
        bool ok = false;
        const QList<QStringList> r = RssStore::ReadNewsFile(file(QStringLiteral("\\data\\rss.txt")), &ok);
        QVERIFY(ok);
        QCOMPARE(r.size(), 2);
        // The blank line gives no row, and each row is padded to nine fields.
        QCOMPARE(r.at(0).size(), 9);
        QCOMPARE(r.at(1).at(2), QStringLiteral("L"));
        // A missing file sets ok to false.
        RssStore::ReadNewsFile(file(QStringLiteral("\\data\\missing.txt")), &ok);
        QVERIFY(!ok);
    }

    void articlePage()
    {
        // The title has a Czech letter, and the URL has a query with ampersands.
        QVERIFY(RssStore::WriteArticlePage(QStringLiteral("Titulek č"), QStringLiteral("http://x/a?b=1&c=2"),
                                           QStringLiteral("<b>Popis</b>"), QStringLiteral("Mon, 1 Jan"),
                                           QStringLiteral("Autor"), QStringLiteral("Zdroj")));
        // The title and URL go in unchanged. The & in the href is not escaped, the description
        // goes in as raw HTML, and č in the title is a single byte, while non-ASCII letters in the
        // fixed text are written as numeric entities.
        const QByteArray expected =
            "<html><head><title>RSS zpr&#x00E1;va</title><link href=\"news.css\" rel=\"stylesheet\" type=\"text/css\">"
            "<meta http-equiv=\"content-type\" content=\"text/html; charset=windows-1250\"></head><body> "
            "<div class=\"heads\"><a class=\"ahe\" href=\"http://x/a?b=1&c=2\">Titulek \xE8</a></div>"
            "<div class=\"desc\"><b>Popis</b><br> &nbsp; </div>"
            "<div align=\"right\"><table><tr><td width=\"100\">Vyd&#x00E1;no: </td><td>Mon, 1 Jan</td></tr>"
            "<tr><td>Autor: </td><td>Autor</td></tr>"
            "<tr><td>Zdroj: </td><td>Zdroj</td></tr>"
            "</table></div> <p style=\"font-size: 10pt;\">[ <a href=\"http://x/a?b=1&c=2\">Zobrazit celou "
            "zpr&#x00E1;vu</a> ]</p> </body></html>\r\n";
        QCOMPARE(bytesOf(RssStore::kNewsPage), expected);
        // Writing the page also writes a style sheet when there is none.
        QVERIFY(!bytesOf(RssStore::kNewsCss).isEmpty());
    }

    void emptyArticlePageAndStyleSheet()
    {
        put(RssStore::kNewsCss, "body { color: red; }\r\n");
        // EnsureArticlePage returns the page path. With no page present it writes a placeholder
        // page and leaves the existing style sheet alone.
        const QString page = RssStore::EnsureArticlePage();
        QCOMPARE(testutil::readAll(page), QByteArray("<html><head><title>None</title></head><body></body></html>\r\n"));
        // An existing page and style sheet are kept.
        put(RssStore::kNewsPage, "old");
        // A second call keeps both existing files, so it only creates files that are missing.
        RssStore::EnsureArticlePage();
        QCOMPARE(bytesOf(RssStore::kNewsPage), QByteArray("old"));
        QCOMPARE(bytesOf(RssStore::kNewsCss), QByteArray("body { color: red; }\r\n"));
    }

    void creatorTexts()
    {
        // Each LF is written as CR LF, a final CR LF is added, and č becomes a single byte.
        QVERIFY(RssStore::WriteCreatorText(RssStore::kCreatorItems, QStringLiteral("<item>\n\n   <title>č</title>\n</item>")));
        QCOMPARE(bytesOf(RssStore::kCreatorItems), QByteArray("<item>\r\n\r\n   <title>\xE8</title>\r\n</item>\r\n"));
        // Reading back drops the empty line but keeps the indentation and the CR LF line ends.
        QCOMPARE(RssStore::ReadCreatorText(RssStore::kCreatorItems),
                 QStringLiteral("<item>\r\n   <title>č</title>\r\n</item>\r\n"));
        // A creator text that was never written reads as an empty string.
        QCOMPARE(RssStore::ReadCreatorText(RssStore::kCreatorCategories), QString());
    }

    // The parse step leaves the news file alone when it cannot read a feed.
    void xmlParse2Failures_data()
    {
        // normalised is the content of the channel data XML, and present says whether that file is
        // written at all.
        QTest::addColumn<QByteArray>("normalised");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("says");
        // With no input file the error says the file cannot be read.
        QTest::newRow("missing input") << QByteArray() << false << QStringLiteral("nelze přečíst");
        QTest::newRow("not a feed") << QByteArray("<html>\r\n<body>x</body>\r\n</html>\r\n") << true
                                    << QStringLiteral("neobsahuje kanál RSS ani Atom");
        // A closing item tag with no open item makes the error name a line, with ", řádek " in
        // front of the number.
        QTest::newRow("stray item field")
            << QByteArray("<channel>\r\n<item>\r\n</item>\r\n</item>\r\n<item>\r\n<title>x</title>\r\n") << true
            << QStringLiteral(", řádek ");
    }
    void xmlParse2Failures()
    {
        QFETCH(QByteArray, normalised);
        QFETCH(bool, present);
        QFETCH(QString, says);
        // The news file the failed parse must leave byte for byte: one item row "1" and a channel
        // row "0".
        const QByteArray old("\"1\",\"Old\",\"http://old/\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n\"0\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
        put(QStringLiteral("\\rss\\data\\data4.txt"), old);
        if (present)
            put(RssStore::kChannelDataXml, normalised);
        QString error;
        // xmlParse2 takes the normalised XML path and the news file path, and writes the news file
        // only when the parse succeeds.
        QVERIFY(!RssStore::xmlParse2(file(RssStore::kChannelDataXml), file(QStringLiteral("\\rss\\data\\data4.txt")),
                                     &error));
        QVERIFY2(error.contains(says), qPrintable(error));
        QCOMPARE(bytesOf(QStringLiteral("\\rss\\data\\data4.txt")), old);
    }

    // Channel path from the received feed to the news file, folders created; every
    // byte of a feed in an unknown encoding survives into the news file.
    void xmlParseBytesSurvive()
    {
        // The whole feed is on one line, and its titles hold bytes above 127.
        put(RssStore::kChannelXml, QByteArray("<rss><channel><title>\x81\x83\x88\x90\x98\xFF</title><item>"
                                              "<title>\xE8\x9A</title></item></channel></rss>"));
        // Takes the channel ID. It reads the received feed, writes its normalised form, and then
        // writes that channel's news file.
        QVERIFY(RssStore::xmlParse(QStringLiteral("9")));
        // Normalising puts each tag on its own line with CR LF between them. In this path there is
        // no CR LF after the last tag, and the high bytes are copied unchanged.
        QCOMPARE(bytesOf(RssStore::kChannelDataXml),
                 QByteArray("<rss>\r\n<channel>\r\n<title>\x81\x83\x88\x90\x98\xFF</title>\r\n<item>\r\n"
                            "<title>\xE8\x9A</title>\r\n</item>\r\n</channel>\r\n</rss>"));
        // Item rows marked "1" come first, then the channel row marked "0". Each row has nine
        // fields, and the title bytes stay unchanged.
        QCOMPARE(bytesOf(QStringLiteral("\\rss\\data\\data9.txt")),
                 QByteArray("\"1\",\"\xE8\x9A\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
                            "\"0\",\"\x81\x83\x88\x90\x98\xFF\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
        QString error;
        // An ID that is not a number is refused before any file is touched, with the same message
        // as the register uses.
        QVERIFY(!RssStore::xmlParse(QStringLiteral("9/../../x"), &error));
        QCOMPARE(error, QStringLiteral("ID kanálu není číslo: 9/../../x"));
    }

    // A step that fails inside the channel path hands its reason up.
    void xmlParseWithoutFeedSaysWhy()
    {
        QString error;
        // No received feed was written, because init emptied the program folder.
        QVERIFY(!RssStore::xmlParse(QStringLiteral("9"), &error));
        QVERIFY2(error.contains(QStringLiteral("nelze přečíst")), qPrintable(error));
        // The failed step creates no news file for the channel.
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("\\rss\\data\\data9.txt"))));
    }

    // Ticker path: the downloaded file is replaced by its normalised form + CR LF.
    void rssConvert()
    {
        // The downloaded file is indented and ends its lines with LF.
        put(RssStore::kTickerXml, "<rss>\n  <channel>\n    <title>T</title>\n  </channel>\n</rss>\n");
        QVERIFY(RssStore::rssConvert());
        // The indentation is dropped, each line ends in CR LF, and a final CR LF is kept, unlike
        // the channel path.
        QCOMPARE(bytesOf(RssStore::kTickerXml),
                 QByteArray("<rss>\r\n<channel>\r\n<title>T</title>\r\n</channel>\r\n</rss>\r\n"));
        // The ticker news file gets only the channel row "0" with its title, padded to nine
        // fields.
        QCOMPARE(bytesOf(RssStore::kTickerNews), QByteArray("\"0\",\"T\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    }
};

VARNEL_TEST(TestFeedStore)
#include "tst_feedstore.moc"
