// Windows-1250 and text files: the program's own files and user documents.
#include "testregistry.h"
#include "testutil.h"

#include "platform/codepage.h"
#include "platform/textfile.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using Enc = TextFile::Encoding;
// The enums need Q_DECLARE_METATYPE to serve as QTest column types and in QFETCH.
Q_DECLARE_METATYPE(TextFile::Encoding)
Q_DECLARE_METATYPE(TextFile::LineEnds)

class TestCodepageTextFile : public QObject
{
    Q_OBJECT
private slots:
    void cp1250AllBytesRoundTrip();
    void cp1250Mappings_data();
    void cp1250Mappings();
    void cp1250Unencodable();
    void decodeDocument_data();
    void decodeDocument();
    void documentLineEnds_data();
    void documentLineEnds();
    void encodeDocument_data();
    void encodeDocument();
    void ownFiles();
    void writeBytesIsAtomic();
};

// Every byte sequence survives decode + encode, and no two bytes share a character.
void TestCodepageTextFile::cp1250AllBytesRoundTrip()
{
    // The bytes are in order, so character b of the decoded text belongs to byte b.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = Cp1250::decode(all);
    // Exactly one character per byte: no byte is dropped or decoded to two code units.
    QCOMPARE(text.size(), 256);
    // 256 distinct characters make the mapping one-to-one, so encode can invert it.
    QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256);
    // lossless starts false, so the QVERIFY below proves that encode set it to true.
    bool lossless = false;
    QCOMPARE(Cp1250::encode(text, &lossless), all);
    QVERIFY(lossless);
    for (int b = 0; b < 256; ++b) {
        // byteOf is the exact inverse of decoding, for every byte.
        QCOMPARE(Cp1250::byteOf(text.at(b)), b);
        QVERIFY(Cp1250::canEncode(text.at(b)));
    }
}

void TestCodepageTextFile::cp1250Mappings_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    const QList<QPair<int, int>> rows = {
        {0x41, 0x0041}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x83, 0x0083}, {0x88, 0x0088}, {0x90, 0x0090},
        {0x98, 0x0098}, {0x8A, 0x0160}, {0x8E, 0x017D}, {0x9A, 0x0161}, {0x9D, 0x0165}, {0x99, 0x2122},
        {0xA0, 0x00A0}, {0xA9, 0x00A9}, {0xC8, 0x010C}, {0xD8, 0x0158}, {0xE8, 0x010D}, {0xEC, 0x011B},
        {0xF8, 0x0159}, {0xF9, 0x016F}, {0xFF, 0x02D9},
    };
    // The row name is the byte as two hex digits, so each row name is unique.
    for (const auto &r : rows)
        QTest::addRow("0x%02X", r.first) << r.first << r.second;
}

void TestCodepageTextFile::cp1250Mappings()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    // The uchar cast makes bytes above 0x7F reach charOf as 128 to 255, not as negative values.
    QCOMPARE(int(Cp1250::charOf(uchar(byte)).unicode()), unicode);
    QCOMPARE(Cp1250::byteOf(QChar(char16_t(unicode))), byte);
}

void TestCodepageTextFile::cp1250Unencodable()
{
    // lossless starts true, so the QVERIFY below proves that encode cleared it.
    bool lossless = true;
    // U+00F8 and U+0080 are not in the code page; a surrogate pair is one character.
    QCOMPARE(Cp1250::encode(QStringLiteral("a\u00F8b\u0080c\U0001F600d"), &lossless), QByteArray("a?b?c?d"));
    QVERIFY(!lossless);
    // -1 means the character has no byte in the code page.
    QCOMPARE(Cp1250::byteOf(QChar(0x4E2D)), -1);
    QVERIFY(!Cp1250::canEncode(QChar(0x2200)));
    // CR, LF and U+0081 count as encodable, because they map to bytes.
    QVERIFY(Cp1250::canEncodeAll(QStringLiteral("Žluťoučký kůň €\u0081\r\n")));
    // An empty string counts as encodable.
    QVERIFY(Cp1250::canEncodeAll(QString()));
    QVERIFY(!Cp1250::canEncodeAll(QStringLiteral("abc\u00F8")));
    QVERIFY(!Cp1250::canEncodeAll(QStringLiteral("a\U0001F600")));
}

// Per these rows: a mark followed by valid UTF-8 gives Utf8Bom; valid UTF-8 without a mark that
// has non-ASCII gives Utf8; a UTF-16 mark gives Utf16Le or Utf16Be; anything else, invalid UTF-8
// included, gives Cp1250 byte by byte.
void TestCodepageTextFile::decodeDocument_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Enc>("encoding");
    QTest::addColumn<QString>("text");
    const QString cz = QStringLiteral("Žluťoučký kůň\r\n");
    // ASCII text is also valid UTF-8, yet it is reported as Cp1250.
    QTest::newRow("ascii") << QByteArray("abc\r\n") << Enc::Cp1250 << QStringLiteral("abc\r\n");
    QTest::newRow("empty") << QByteArray() << Enc::Cp1250 << QString();
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF") + cz.toUtf8() << Enc::Utf8Bom << cz;
    // A mark with nothing after it still gives Utf8Bom, with empty text.
    QTest::newRow("bom-only") << QByteArray("\xEF\xBB\xBF") << Enc::Utf8Bom << QString();
    QTest::newRow("valid-utf8") << cz.toUtf8() << Enc::Utf8 << cz;
    QTest::newRow("cp1250") << Cp1250::encode(cz) << Enc::Cp1250 << cz;
    // A cut-off, overlong or surrogate UTF-8 sequence makes the whole input Windows-1250, so every
    // byte becomes its code page character.
    QTest::newRow("truncated-utf8") << QByteArray("ab\xC5") << Enc::Cp1250 << QStringLiteral("ab\u0139");
    QTest::newRow("overlong-utf8") << QByteArray("\xC0\xAF") << Enc::Cp1250 << QStringLiteral("\u0154\u017B");
    QTest::newRow("utf8-surrogate") << QByteArray("\xED\xA0\x80") << Enc::Cp1250 << QStringLiteral("\u00ED\u00A0\u20AC");
    QTest::newRow("unassigned-bytes") << QByteArray("\x81\x98") << Enc::Cp1250 << QStringLiteral("\u0081\u0098");
    // A mark followed by bytes that are not UTF-8: Windows-1250, the mark included.
    QTest::newRow("bom-then-not-utf8") << QByteArray("\xEF\xBB\xBF" "ab\xE8") << Enc::Cp1250
                                       << QStringLiteral("\u010F\u00BB\u017Cab\u010D");
    QTest::newRow("bom-then-truncated") << QByteArray("\xEF\xBB\xBF\xC5") << Enc::Cp1250
                                        << QStringLiteral("\u010F\u00BB\u017C\u0139");
    // A second mark is text.
    QTest::newRow("bom-twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << Enc::Utf8Bom << QStringLiteral("\uFEFFx");
    // UTF-16 by its byte-order mark, either order; every code unit comes back as
    // it was (a lone surrogate too); an odd last byte is no character.
    QTest::newRow("utf16-le") << QByteArray("\xFF\xFE" "\x7D\x01" "l\0" "\r\0\n\0" "\x3D\xD8\x00\xDE", 14)
                              << Enc::Utf16Le << QStringLiteral(u"Žl\r\n\U0001F600");
    QTest::newRow("utf16-be") << QByteArray("\xFE\xFF" "\x01\x7D" "\0l" "\0\n", 8) << Enc::Utf16Be
                              << QStringLiteral(u"Žl\n");
    QTest::newRow("utf16-lone-surrogate") << QByteArray("\xFF\xFE" "\x00\xD8" "a\0", 6) << Enc::Utf16Le
                                          << QString(QChar(0xD800)) + QLatin1Char('a');
    // The trailing 'b' becomes no character; decodeDocument keeps it in tail so that the file can
    // be rebuilt.
    QTest::newRow("utf16-odd-length") << QByteArray("\xFF\xFE" "a\0" "b", 5) << Enc::Utf16Le << QStringLiteral("a");
    QTest::newRow("utf16-mark-only") << QByteArray("\xFE\xFF") << Enc::Utf16Be << QString();
}

void TestCodepageTextFile::decodeDocument()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Enc, encoding);
    QFETCH(QString, text);
    const TextFile::Decoded d = TextFile::decodeDocument(bytes);
    QCOMPARE(d.encoding, encoding);
    QCOMPARE(d.text, text);
    // and back: the same bytes (an odd byte of UTF-16 kept apart)
    QCOMPARE(d.tail.isEmpty(), bytes.size() % 2 == 0 || (d.encoding != Enc::Utf16Le && d.encoding != Enc::Utf16Be));
    // Rebuilding must write the mark again for Utf8Bom and UTF-16. In bom-twice, one mark is added
    // before the U+FEFF of the text, which gives back both marks.
    QCOMPARE(TextFile::encodeDocument(d.text, d.encoding, false) + d.tail, bytes);
    // binary may be set only when the input holds a zero byte. The UTF-16 rows hold zero bytes, so
    // binary is allowed there but not required.
    QVERIFY(!d.binary || bytes.contains('\0'));
}

// The line-end style of a document's file, and its text (CR LF, as the editor
// gives it) written back in that style.
void TestCodepageTextFile::documentLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextFile::LineEnds>("ends");
    QTest::addColumn<QByteArray>("written");
    using LE = TextFile::LineEnds;
    // Only files whose every line end is a bare LF report Lf; a lone CR, mixed ends, no line end
    // and an empty file all report CrLf.
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << LE::CrLf << QByteArray("a\r\nb\r\n");
    QTest::newRow("lf") << QByteArray("a\nb\n") << LE::Lf << QByteArray("a\nb\n");
    QTest::newRow("lf-utf8") << QByteArray("\xC4\x8D\n\nx") << LE::Lf << QByteArray("\xC4\x8D\n\nx");
    // A lone CR is written back as CR LF, so the written bytes differ from the input.
    QTest::newRow("cr") << QByteArray("a\rb") << LE::CrLf << QByteArray("a\r\nb");
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc") << LE::CrLf << QByteArray("a\r\nb\r\nc");
    QTest::newRow("one-line") << QByteArray("abc") << LE::CrLf << QByteArray("abc");
    QTest::newRow("empty") << QByteArray() << LE::CrLf << QByteArray();
}

void TestCodepageTextFile::documentLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextFile::LineEnds, ends);
    QFETCH(QByteArray, written);
    const TextFile::Decoded d = TextFile::decodeDocument(bytes);
    QCOMPARE(d.lineEnds, ends);
    // Both checks agree because decoding leaves the file's own line ends in the text.
    QCOMPARE(TextFile::lineEndsOf(d.text), ends);
    const QString shown = TextFile::toCrLf(d.text);
    // toCrLf gives the text as the editor holds it, and withLineEnds brings back the style of the
    // file before encoding.
    QCOMPARE(TextFile::encodeDocument(TextFile::withLineEnds(shown, d.lineEnds), d.encoding, false), written);
}

void TestCodepageTextFile::encodeDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Enc>("encoding");
    QTest::addColumn<bool>("web");
    QTest::addColumn<QByteArray>("bytes");
    // switched tells whether encodeDocument moved away from the requested encoding.
    QTest::addColumn<bool>("switched");
    QTest::newRow("cp1250") << QStringLiteral("Žluť €") << Enc::Cp1250 << false << QByteArray("\x8Elu\x9D \x80") << false;
    QTest::newRow("bom-kept") << QStringLiteral("\u4E2D") << Enc::Utf8Bom << false << QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD") << false;
    QTest::newRow("utf8") << QStringLiteral("\u4E2D") << Enc::Utf8 << true << QByteArray("\xE4\xB8\xAD") << false;
    // In web mode, characters outside the code page become hex character references. The surrogate
    // pair gives one reference for its whole code point, and the encoding does not switch.
    QTest::newRow("web-reference") << QStringLiteral("a\u00F8\u4E2Db\U0001F600") << Enc::Cp1250 << true
                                   << QByteArray("a&#xF8;&#x4E2D;b&#x1F600;") << false;
    // In text mode, a character outside the code page switches the whole text, č included, to
    // UTF-8 without a mark.
    QTest::newRow("text-switches") << QStringLiteral("č\u4E2D") << Enc::Cp1250 << false << QByteArray("\xC4\x8D\xE4\xB8\xAD")
                                   << true;
}

void TestCodepageTextFile::encodeDocument()
{
    QFETCH(QString, text);
    QFETCH(Enc, encoding);
    QFETCH(bool, web);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, switched);
    // sw starts opposite to the expected value, so the comparison proves that encodeDocument wrote
    // it.
    bool sw = !switched;
    QCOMPARE(TextFile::encodeDocument(text, encoding, web, &sw), bytes);
    QCOMPARE(sw, switched);
}

// The program's own files: Windows-1250, LF or CR LF read, CR LF written.
void TestCodepageTextFile::ownFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/list.txt"));
    // The sub folder does not exist yet, so write has to create it. Both the LF and the CR LF ends
    // come out as CR LF.
    QVERIFY(TextFile::write(path, QStringLiteral("řádek 1\nřádek 2\r\n")));
    QCOMPARE(testutil::readAll(path), QByteArray("\xF8\xE1\x64\x65k 1\r\n\xF8\xE1\x64\x65k 2\r\n"));
    bool ok = false;
    // The line ends are stripped, and the final line end adds no empty item.
    QCOMPARE(TextFile::readLines(path, &ok), (QStringList{QStringLiteral("řádek 1"), QStringLiteral("řádek 2")}));
    QVERIFY(ok);

    // The raw bytes hold a lone CR, a bare LF and no final line end.
    QVERIFY(testutil::writeAll(path, "a\rb\nc"));
    // read turns the lone CR into LF as well.
    QCOMPARE(TextFile::read(path), QStringLiteral("a\nb\nc"));
    QVERIFY(TextFile::appendLine(path, QStringLiteral("d")));   // the last line had no line end
    // The existing bytes, the lone CR included, stay as they were; CR LF is added only in front of
    // the new line and after it.
    QCOMPARE(testutil::readAll(path), QByteArray("a\rb\nc\r\nd\r\n"));
    QVERIFY(TextFile::appendLine(path, QStringLiteral("e")));
    // readLines also splits at the lone CR.
    QCOMPARE(TextFile::readLines(path), (QStringList{"a", "b", "c", "d", "e"}));

    TextFile::readLines(dir.filePath(QStringLiteral("missing.txt")), &ok);
    // A missing file sets ok to false.
    QVERIFY(!ok);
    // Unlike readLines, splitLines gives an empty last item after a final line end.
    QCOMPARE(TextFile::splitLines(QStringLiteral("a\r\nb\rc\n")), (QStringList{"a", "b", "c", ""}));
}

// A failed write leaves the old file as it was and no temporary file behind.
void TestCodepageTextFile::writeBytesIsAtomic()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    QVERIFY(TextFile::writeBytes(path, "old"));
    QVERIFY(TextFile::writeBytes(path, "new"));
    QCOMPARE(testutil::readAll(path), QByteArray("new"));
    // Overwriting leaves no file besides doc.txt.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.txt")});

    // the target is a folder: nothing can be written there
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("folder"))));
    QString error;
    // Writing to a folder fails and reports a message.
    QVERIFY(!TextFile::writeBytes(dir.filePath(QStringLiteral("folder")), "x", &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.txt")});
    // the parent is a file
    QVERIFY(!TextFile::writeBytes(dir.filePath(QStringLiteral("doc.txt/x")), "x"));
    // After the failed writes the old contents are still there.
    QCOMPARE(testutil::readAll(path), QByteArray("new"));
}

VARNEL_TEST(TestCodepageTextFile)
#include "tst_codepage_textfile.moc"
