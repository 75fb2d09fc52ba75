// Record lines and record files: splitting, line ends, short records, Windows-1250.
#include "testregistry.h"
#include "testutil.h"

#include "platform/codepage.h"
#include "platform/recordfile.h"

#include <QTemporaryDir>
#include <QTest>

using Short = RecordFile::ShortRecord;
// Registers the enum with the meta-type system so that QTest::addColumn and QFETCH can carry a
// short-record rule through the data tables below.
Q_DECLARE_METATYPE(RecordFile::ShortRecord)

namespace {
// Records written as "a|b|c" so that a table row stays one line.
QStringList joined(const QList<QStringList> &records)
{
    QStringList out;
    // Fields are joined with '|' so each expected record fits in one string; an empty field shows
    // as adjacent or trailing bars, e.g. {"scr","alert",""} becomes "scr|alert|".
    for (const QStringList &r : records)
        out += r.join(QLatin1Char('|'));
    return out;
}
} // namespace

// Data-driven checks of RecordLine::split, RecordLine::make and RecordFile::parse/read; each
// *_data slot fills the table that its slot of the same name then runs row by row.
class TestRecordFile : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void parse_data();
    void parse();
    void readFile();
};

// Each row pairs one input line with the fields the splitter must return; together the rows fix
// its handling of quotes, blanks, empty fields and unclosed quotes.
void TestRecordFile::split_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("quoted") << QStringLiteral("\"a\",\"b\"") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // A comma inside quotes stays in the field, and a pair of quotes with nothing between them
    // gives one empty field, so four fields come out here.
    QTest::newRow("comma inside quotes")
        << QStringLiteral("\"Name, with comma\",\"http://x/?a=1,2\",\"\",\"3\"")
        << QStringList{QStringLiteral("Name, with comma"), QStringLiteral("http://x/?a=1,2"), QString(), QStringLiteral("3")};
    // Blanks and tabs outside quotes around a separator are dropped, while the blank inside "b c"
    // is kept.
    QTest::newRow("blanks between fields") << QStringLiteral("\"a\" ,\t\"b c\" ")
                                           << QStringList{QStringLiteral("a"), QStringLiteral("b c")};
    QTest::newRow("blanks inside quotes stay") << QStringLiteral("\" a \"") << QStringList{QStringLiteral(" a ")};
    // Unquoted fields lose blanks on both sides ("  haus " becomes "haus"), and non-ASCII text
    // such as "dům" passes through unchanged.
    QTest::newRow("unquoted, leading blanks skipped")
        << QStringLiteral("house,  haus , note,dům") << QStringList{QStringLiteral("house"), QStringLiteral("haus"),
                                                                    QStringLiteral("note"), QStringLiteral("dům")};
    QTest::newRow("mixed") << QStringLiteral("atr,\"a, b\",popis") << QStringList{QStringLiteral("atr"), QStringLiteral("a, b"),
                                                                                 QStringLiteral("popis")};
    // The field count is the comma count plus one: two commas give three empty fields.
    QTest::newRow("empty fields") << QStringLiteral(",,") << QStringList{QString(), QString(), QString()};
    // An empty line gives no fields at all, while a line of blanks gives one empty field; the
    // writer must therefore produce different text for these two cases.
    QTest::newRow("empty line") << QString() << QStringList();
    QTest::newRow("blank line") << QStringLiteral("  ") << QStringList{QString()};
    // A quote anywhere opens or closes a quoted stretch; all quotes go.
    QTest::newRow("quote inside a field") << QStringLiteral("My \"big, fat\" feed,x")
                                          << QStringList{QStringLiteral("My big, fat feed"), QStringLiteral("x")};
    // Traced: the first quote opens, the quote after "My " closes, "big" follows unquoted, and the
    // comma outside quotes ends the field "My big"; the next quote opens " feed" and the field
    // closes as "fat feed", then "u".
    QTest::newRow("quote shifts fields") << QStringLiteral("\"My \"big, fat\" feed\",\"u\"")
                                         << QStringList{QStringLiteral("My big"), QStringLiteral("fat feed"), QStringLiteral("u")};
    // A quote that never closes keeps everything after it, commas included, in the last field.
    QTest::newRow("unclosed quote runs to the end") << QStringLiteral("a,\"b,c") << QStringList{QStringLiteral("a"), QStringLiteral("b,c")};
}

// Every row is checked twice: split must give the expected fields, and make of those fields must
// split back to the same list.
void TestRecordFile::split()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(RecordLine::split(line), fields);
    // What the splitter gives, the writer writes so that it reads back the same.
    QCOMPARE(RecordLine::split(RecordLine::make(fields)), fields);
}

// Each row gives the text, the required field count, the rule for records with fewer fields, the
// records expected and the 1-based line that makes parsing fail.
void TestRecordFile::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fields");
    QTest::addColumn<Short>("shortRecord");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<int>("badLine");   // 0: every line a record

    // CR LF, lone LF and lone CR all end a line, and the last line needs no line end to count as a
    // record.
    const QString mixedEnds = QStringLiteral("a,b\r\n\"c,d\",e\nf,g\rh,i");
    QTest::newRow("CR LF, LF, CR, no final end") << mixedEnds << 2 << Short::Stop
                                                  << QStringList{"a|b", "c,d|e", "f|g", "h|i"} << 0;
    // Blank lines, a line of spaces among them, produce no record here, although split turns a
    // blank line into one empty field.
    QTest::newRow("blank lines are no records") << QStringLiteral("\r\na,b\r\n   \r\n\r\nc,d\r\n\r\n") << 2 << Short::Stop
                                                << QStringList{"a|b", "c|d"} << 0;
    // The field count is a minimum: a record with more fields keeps all of them.
    QTest::newRow("extra fields kept") << QStringLiteral("a,b,c\r\n") << 2 << Short::Stop << QStringList{"a|b|c"} << 0;
    // A count of 0 accepts records with any number of fields.
    QTest::newRow("any field count") << QStringLiteral("a\r\nb,c\r\n") << 0 << Short::Stop << QStringList{"a", "b|c"} << 0;

    // The third line has two fields where three are needed, so it is the short record the next
    // three rows treat differently.
    const QString shortThird = QStringLiteral("tag,B,tučné\r\natr,HREF,odkaz\r\nscr,alert\r\nval,top,nahoře\r\n");
    QTest::newRow("stop keeps what was read") << shortThird << 3 << Short::Stop
                                              << QStringList{"tag|B|tučné", "atr|HREF|odkaz"} << 3;
    QTest::newRow("skip goes on") << shortThird << 3 << Short::Skip
                                  << QStringList{"tag|B|tučné", "atr|HREF|odkaz", "val|top|nahoře"} << 3;
    // Pad fills the missing field with an empty one and succeeds, so no line is reported.
    QTest::newRow("pad fills") << shortThird << 3 << Short::Pad
                               << QStringList{"tag|B|tučné", "atr|HREF|odkaz", "scr|alert|", "val|top|nahoře"} << 0;
    // When the first line is short, Stop leaves no records at all.
    QTest::newRow("short first line") << QStringLiteral("x\r\na,b\r\n") << 2 << Short::Stop << QStringList() << 1;
    // The comma inside quotes does not separate fields, so this one-field record is short for a
    // count of 2.
    QTest::newRow("quoted comma is no field") << QStringLiteral("\"a,b\"\r\n") << 2 << Short::Stop << QStringList() << 1;
    // Empty text succeeds with no records even though 4 fields are required.
    QTest::newRow("empty text") << QString() << 4 << Short::Stop << QStringList() << 0;
}

void TestRecordFile::parse()
{
    QFETCH(QString, text);
    QFETCH(int, fields);
    QFETCH(Short, shortRecord);
    QFETCH(QStringList, records);
    QFETCH(int, badLine);

    QList<QStringList> got;
    QString error;
    // The braces build a RecordFile::Format from the field count and the short-record rule.
    const bool ok = RecordFile::parse(QStringView(text), {fields, shortRecord}, &got, &error);
    QCOMPARE(joined(got), records);
    // Success must match the table exactly: true only when no bad line is expected.
    QCOMPARE(ok, badLine == 0);
    if (badLine)
        QVERIFY2(error.startsWith(QStringLiteral("Řádek %1 ").arg(badLine)), qPrintable(error));
    else
        QVERIFY(error.isEmpty());

    // The same text as Windows-1250 bytes reads alike.
    QList<QStringList> fromBytes;
    // The byte overload decodes Windows-1250 first; its result and records must equal those from
    // the same text given as characters, and the error pointer is omitted here.
    QCOMPARE(RecordFile::parse(Cp1250::encode(text), {fields, shortRecord}, &fromBytes), ok);
    QCOMPARE(fromBytes, got);
}

void TestRecordFile::readFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("en-cz.txt"));
    // The third line "broken" has one field against the four the format needs; the bytes of the
    // other lines are Windows-1250 forms of the texts compared below.
    QVERIFY(testutil::writeAll(path, QByteArray("house,haus,,\"d\xF9m, stavba\"\r\n"
                                                "horse,hors,\"zv\xED\xF8\x65\",k\xF9\xF2\r\n"
                                                "broken\r\n"
                                                "cat,ket,,ko\xE8ka\r\n")));
    // Four fields per record, and reading stops at the first short one.
    const RecordFile::Format dictionary{4, Short::Stop};

    // Records are appended; the first short record ends the reading.
    QList<QStringList> records{{QStringLiteral("kept")}};
    QString error;
    QVERIFY(!RecordFile::read(path, dictionary, &records, &error));
    QCOMPARE(joined(records), (QStringList{"kept", "house|haus||dům, stavba", "horse|hors|zvíře|kůň"}));
    // The error names both the file and the failing line.
    QVERIFY2(error.contains(QStringLiteral("en-cz.txt")) && error.contains(QStringLiteral("Řádek 3 ")), qPrintable(error));

    // A missing file: nothing appended, a message naming it.
    records.clear();
    error.clear();
    // Reading a file that does not exist returns false and leaves the list untouched.
    QVERIFY(!RecordFile::read(dir.filePath(QStringLiteral("de-cz.txt")), dictionary, &records, &error));
    QVERIFY(records.isEmpty());
    QVERIFY2(error.contains(QStringLiteral("de-cz.txt")) && error.contains(QStringLiteral("neexistuje")), qPrintable(error));
}

VARNEL_TEST(TestRecordFile)
#include "tst_recordfile.moc"
