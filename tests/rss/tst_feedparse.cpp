// Normalisation, line parsing and text repair of feeds (no files).
#include "testregistry.h"
#include "testutil.h"

#include "platform/codepage.h"
#include "rss/feedparse.h"

#include <QRegularExpression>
#include <QTest>

namespace {
QString fixtureText(const QString &name)
{
    return QString::fromLatin1(testutil::readAll(QStringLiteral(VARNEL_FIXTURES "/feeds/") + name));
}

// Normalises and parses a feed given as (Latin-1/ASCII) text; returns the news lines.
QStringList newsOf(const QByteArray &feed, Feed::ParseStatus *status = nullptr)
{
    const Feed::ParseResult r = Feed::parse(Feed::normalize(feed));
    if (status)
        *status = r.status;
    return r.ok() ? Feed::newsLines(r) : QStringList();
}

QString emptyChannel() { return QStringLiteral("\"0\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""); }
} // namespace

class TestFeedParse : public QObject
{
    Q_OBJECT
private slots:
    void normalize_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("line ends and tabs vanish") << QByteArray("a\r\nb\tc\rd\ne") << QStringLiteral("abcde");
        QTest::newRow("one space stays") << QByteArray("x y") << QStringLiteral("x y");
        QTest::newRow("2 spaces go") << QByteArray("x  y") << QStringLiteral("xy");
        QTest::newRow("3 spaces go") << QByteArray("x   y") << QStringLiteral("xy");
        QTest::newRow("4 spaces go") << QByteArray("x    y") << QStringLiteral("xy");
        QTest::newRow("5 spaces go") << QByteArray("x     y") << QStringLiteral("xy");
        QTest::newRow("6 spaces leave one") << QByteArray("x      y") << QStringLiteral("x y");
        QTest::newRow("7 spaces go") << QByteArray("x       y") << QStringLiteral("xy");
        QTest::newRow("11 spaces leave one") << QByteArray("x           y") << QStringLiteral("x y");
        QTest::newRow("tab between spaces joins them") << QByteArray("x \t y") << QStringLiteral("xy");
        QTest::newRow("tags split onto lines") << QByteArray("<a><b>t</b></a>")
                                               << QStringLiteral("<a>\r\n<b>t</b>\r\n</a>");
        QTest::newRow("one space between tags") << QByteArray("<a> <b>") << QStringLiteral("<a>\r\n<b>");
        QTest::newRow("indentation between tags") << QByteArray("<a>\r\n      <b>") << QStringLiteral("<a>\r\n<b>");
        QTest::newRow("double quotes become apostrophes")
            << QByteArray("<a href=\"x\">\"q\"</a>") << QStringLiteral("<a href='x'>'q'</a>");
        QTest::newRow("bytes read as Windows-1250, not UTF-8")
            << QByteArray("\xC4\x8D\xE8") << QStringLiteral(u"ÄŤč");
        QTest::newRow("unassigned bytes survive") << QByteArray("\x81\x98") << QStringLiteral(u"\u0081\u0098");
    }
    void normalize()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        QCOMPARE(Feed::normalize(input), expected);
    }

    void parse_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<QStringList>("news");
        const QString ch = QStringLiteral("\"0\",\"C\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"");

        QTest::newRow("feed without items: only the channel line")
            << QByteArray("<rss><channel><title>C</title></channel></rss>") << QStringList{ch};
        QTest::newRow("item without description keeps nine fields")
            << QByteArray("<channel><title>C</title><item><title>T</title><link>http://x/</link></item></channel>")
            << QStringList{QStringLiteral("\"1\",\"T\",\"http://x/\",\"\",\"\",\"\",\"\",\"\",\"\""), ch};
        QTest::newRow("title with one space keeps it, two spaces lose both")
            << QByteArray("<channel><title>C</title><item><title>a b  c</title></item></channel>")
            << QStringList{QStringLiteral("\"1\",\"a bc\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""), ch};
        QTest::newRow("double quote in a title becomes an apostrophe")
            << QByteArray("<channel><title>C</title><item><title>say \"hi\"</title></item></channel>")
            << QStringList{QStringLiteral("\"1\",\"say 'hi'\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""), ch};
        QTest::newRow("upper-case tags are recognised but not removed")
            << QByteArray("<channel><title>C</title><item><TITLE>Loud</TITLE></item></channel>")
            << QStringList{QStringLiteral("\"1\",\"<TITLE>Loud</TITLE>\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""), ch};
        QTest::newRow("attributes and entities stay in the value")
            << QByteArray("<channel><title>C</title><item><title type=\"t\">A &amp; B</title></item></channel>")
            << QStringList{QStringLiteral("\"1\",\"<title type='t'>A &amp; B\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""), ch};
        QTest::newRow("the last matching line wins")
            << QByteArray("<channel><title>C</title><item><title>one</title><title>two</title></item></channel>")
            << QStringList{QStringLiteral("\"1\",\"two\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""), ch};
        QTest::newRow("image after the channel fields overwrites title and link")
            << QByteArray("<channel><title>C</title><link>http://c/</link><image><title>Logo</title>"
                          "<link>http://logo/</link></image></channel>")
            << QStringList{QStringLiteral("\"0\",\"Logo\",\"http://logo/\",\"\",\"\",\"\",\"\",\"\",\"\"")};
        QTest::newRow("CDATA around markup keeps it, escaped")
            << QByteArray("<channel><title>C</title><item><title>T</title>"
                          "<description><![CDATA[<p>x</p>]]></description></item></channel>")
            << QStringList{QStringLiteral("\"1\",\"T\",\"\",\"&lt;p&gt;x&lt;/p&gt;\",\"\",\"\",\"\",\"\",\"\""), ch};
        QTest::newRow("atom link in the expected attribute order gives the address")
            << QByteArray("<feed><title>C</title><entry><link rel=\"alternate\" type=\"text/html\" "
                          "href=\"http://a/1\"/></entry></feed>")
            << QStringList{QStringLiteral("\"1\",\"\",\"http://a/1\",\"\",\"\",\"\",\"\",\"\",\"\""), ch};
        QTest::newRow("atom link in another order keeps the element text")
            << QByteArray("<feed><title>C</title><entry><link href=\"http://a/1\" rel=\"alternate\"/></entry></feed>")
            << QStringList{QStringLiteral("\"1\",\"\",\"<link href='http://a/1' rel='alternate\",\"\",\"\",\"\",\"\",\"\",\"\""),
                           ch};
        QTest::newRow("rss 1.0 items element opens an empty leading item")
            << QByteArray("<rdf:RDF><channel><title>C</title><items><rdf:Seq><rdf:li/></rdf:Seq></items></channel>"
                          "<item><title>A</title></item></rdf:RDF>")
            << QStringList{QStringLiteral("\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""),
                           QStringLiteral("\"1\",\"A\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""), ch};
        QTest::newRow("channel fields after the items are not read")
            << QByteArray("<channel><title>C</title><item><title>A</title></item><language>cs</language></channel>")
            << QStringList{QStringLiteral("\"1\",\"A\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""), ch};
        QTest::newRow("items without a channel element")
            << QByteArray("<item><title>A</title></item>")
            << QStringList{QStringLiteral("\"1\",\"A\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""), emptyChannel()};
    }
    void parse()
    {
        QFETCH(QByteArray, feed);
        QFETCH(QStringList, news);
        Feed::ParseStatus st;
        QCOMPARE(newsOf(feed, &st), news);
        QCOMPARE(st, Feed::ParseStatus::Ok);
    }

    void parseFailures_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<int>("status");
        QTest::newRow("field of an item that was never opened")
            << QByteArray("<channel><item><title>A</title></item></item><item><title>B</title></item></channel>")
            << int(Feed::ParseStatus::StrayItemField);
        QTest::newRow("html page") << QByteArray("<html><head><title>Login</title></head></html>")
                                   << int(Feed::ParseStatus::NotAFeed);
        QTest::newRow("empty body") << QByteArray() << int(Feed::ParseStatus::NotAFeed);
    }
    void parseFailures()
    {
        QFETCH(QByteArray, feed);
        QFETCH(int, status);
        Feed::ParseStatus st;
        QVERIFY(newsOf(feed, &st).isEmpty());
        QCOMPARE(int(st), status);
    }

    // A closing tag without an opening one is harmless as long as no field follows
    // for the item it would address.
    void strayCloseWithoutFieldsIsRead()
    {
        Feed::ParseStatus st;
        const QStringList n = newsOf("<channel><title>C</title><item><title>A</title></item></item></channel>", &st);
        QCOMPARE(st, Feed::ParseStatus::Ok);
        QCOMPARE(n.size(), 2);
    }

    void singleLineEqualsPrettyPrinted_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("rss 0.91") << QStringLiteral("rss091.xml");
        QTest::newRow("rss 1.0") << QStringLiteral("rss10.rdf");
        QTest::newRow("atom 1.0") << QStringLiteral("atom10.xml");
    }
    void singleLineEqualsPrettyPrinted()
    {
        QFETCH(QString, fixture);
        const QString pretty = fixtureText(fixture);
        QString compact = pretty;
        compact = compact.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><")).trimmed();
        QVERIFY(compact != pretty);
        QVERIFY(!compact.contains(QLatin1Char('\n')));
        const QStringList a = newsOf(pretty.toLatin1());
        QVERIFY(a.size() > 1);
        QCOMPARE(newsOf(compact.toLatin1()), a);
    }

    void repairLetters()
    {
        // Each letter's UTF-8 bytes read as Windows-1250 come back as the letter.
        const QString letters = QStringLiteral(u"ÁÄÉÍÓÔÚÝáäéíóôúýČčĎďĚěĹĺĽŇňŔŕŘřšŤťŮůŽžŠ");
        for (const QChar c : letters) {
            const QString mangled = Cp1250::decode(QString(c).toUtf8());
            QCOMPARE(mangled.size(), 2);
            QCOMPARE(Feed::RepairFeedText(QStringLiteral("<") + mangled + QStringLiteral(">")),
                     QStringLiteral("<") + QString(c) + QStringLiteral(">"));
        }
    }

    void repair_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii unchanged") << QStringLiteral("Plain, text.") << QStringLiteral("Plain, text.");
        QTest::newRow("example a-umlaut") << QStringLiteral(u"Ă„") << QStringLiteral(u"Ä");
        QTest::newRow("example r-caron") << QStringLiteral(u"Ĺ™") << QStringLiteral(u"ř");
        QTest::newRow("l-caron from UTF-8") << QStringLiteral(u"Äľ") << QStringLiteral(u"ľ");
        QTest::newRow("en dash from UTF-8") << Cp1250::decode(QStringLiteral(u"a – b").toUtf8()) << QStringLiteral(u"a – b");
        QTest::newRow("A-circumflex + no-break space") << QStringLiteral(u"a\u00C2\u00A0b") << QStringLiteral(u"a\u00A0b");
        QTest::newRow("space + A-circumflex") << QStringLiteral(u"a \u00C2b") << QStringLiteral("a b");
        // Correctly decoded text is no longer "repaired".
        QTest::newRow("a-ogonek stays") << QStringLiteral(u"ąum") << QStringLiteral(u"ąum");
        QTest::newRow("guillemet stays") << QStringLiteral(u"»") << QStringLiteral(u"»");
        QTest::newRow("registered sign stays") << QStringLiteral(u"®") << QStringLiteral(u"®");
        QTest::newRow("l-caron stays") << QStringLiteral(u"ľ") << QStringLiteral(u"ľ");
        QTest::newRow("low quotation mark") << QStringLiteral(u"â€ž") << QStringLiteral(u"„");
        QTest::newRow("high quotation mark") << QStringLiteral(u"â€ś") << QStringLiteral(u"“");
        QTest::newRow("sentence in UTF-8")
            << Cp1250::decode(QStringLiteral(u"Příliš žluťoučký kůň úpěl ďábelské ódy").toUtf8())
            << QStringLiteral(u"Příliš žluťoučký kůň úpěl ďábelské ódy");
        QTest::newRow("Windows-1250 text stays")
            << QStringLiteral(u"Příliš žluťoučký kůň") << QStringLiteral(u"Příliš žluťoučký kůň");
    }
    void repair()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(Feed::RepairFeedText(input), expected);
    }

    // A feed is decoded by its own declaration, so no repair is needed.
    void decodeByDeclaration_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("expected");
        const QString text = QStringLiteral(u"Město – „nové“ ř");
        const QByteArray utf8 = text.toUtf8();
        const QByteArray cp = Cp1250::encode(text);
        QTest::newRow("utf-8 declared") << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><t>") + utf8 << QString()
                                        << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><t>") + text;
        QTest::newRow("windows-1250 declared") << QByteArray("<?xml version='1.0' encoding='windows-1250'?><t>") + cp
                                               << QStringLiteral("text/xml; charset=utf-8")
                                               << QStringLiteral("<?xml version='1.0' encoding='windows-1250'?><t>") + text;
        QByteArray latin2 = "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><t>\xB9\xBB\xAE</t>";   // š ť Ž
        QTest::newRow("iso-8859-2 declared") << latin2 << QString()
                                             << QStringLiteral(u"<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><t>šťŽ</t>");
        QTest::newRow("HTTP charset") << QByteArray("<rss>") + cp << QStringLiteral("application/rss+xml; charset=\"windows-1250\"")
                                      << QStringLiteral("<rss>") + text;
        QTest::newRow("valid UTF-8 undeclared") << QByteArray("<rss>") + utf8 << QString() << QStringLiteral("<rss>") + text;
        QTest::newRow("else Windows-1250") << QByteArray("<rss>") + cp << QString() << QStringLiteral("<rss>") + text;
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF<rss>") + utf8 << QStringLiteral("text/xml; charset=iso-8859-1")
                                               << QStringLiteral("<rss>") + text;
        QString u16 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><rss>") + text;
        QByteArray le("\xFF\xFE");
        le += QByteArray(reinterpret_cast<const char *>(u16.utf16()), u16.size() * 2);
        QTest::newRow("UTF-16 with its mark") << le << QString() << u16;
    }
    void decodeByDeclaration()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, contentType);
        QFETCH(QString, expected);
        QCOMPARE(Feed::decode(bytes, contentType), expected);
    }

    // The parsed UTF-8 feed keeps its characters: no "â€“" for an en dash.
    void utf8FeedParsesWithoutRepair()
    {
        const QByteArray feed = QStringLiteral(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss><channel><title>Kanál</title>"
                                               u"<item><title>Praha – léto</title><category>město</category></item>"
                                               u"</channel></rss>").toUtf8();
        const Feed::ParseResult r = Feed::parse(Feed::normalize(feed));
        QVERIFY(r.ok());
        QCOMPARE(r.items.size(), 1);
        QCOMPARE(r.items.first().title, QStringLiteral(u"Praha – léto"));
        QCOMPARE(r.items.first().category, QStringLiteral(u"město"));
    }

    // A description in CDATA (HTML, as most blogs write it) keeps its value;
    // escaped HTML becomes HTML; the list gets its text.
    void htmlDescriptions_data()
    {
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("CDATA") << QByteArray("<description><![CDATA[<p>Hello <b>world</b> &amp; more</p>]]></description>")
                               << "<p>Hello <b>world</b> &amp; more</p>" << "Hello world & more";
        QTest::newRow("escaped") << QByteArray("<description>&lt;p&gt;A&lt;br/&gt;B&lt;/p&gt;</description>") << "<p>A<br/>B</p>"
                                 << "A B";
        QTest::newRow("plain text") << QByteArray("<description>Just text</description>") << "Just text" << "Just text";
    }
    void htmlDescriptions()
    {
        QFETCH(QByteArray, description);
        QFETCH(QString, html);
        QFETCH(QString, text);
        const QByteArray feed = "<rss><channel><title>K</title><item><title>T</title>" + description + "</item></channel></rss>";
        const Feed::ParseResult r = Feed::parse(Feed::normalize(feed));
        QVERIFY(r.ok());
        QCOMPARE(r.items.size(), 1);
        QCOMPARE(Feed::descriptionHtml(r.items.first().description), html);
        QCOMPARE(Feed::descriptionText(r.items.first().description), text);
    }
};

VARNEL_TEST(TestFeedParse)
#include "tst_feedparse.moc"
