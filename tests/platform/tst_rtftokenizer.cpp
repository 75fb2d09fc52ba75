// The converter's tokenizer: cutting, classification, gathering of header groups,
// and the escapes \{ \} \\ as text.  Also the standard lexer of the RTF reader.
#include "testregistry.h"
#include "testutil.h"

#include "platform/rtftokenizer.h"

#include <QtTest>

namespace {
// Runs the tokenizer; tokens as "type:text", sections as "S:text".
QStringList run(const QString &rtf, bool section, bool *ok = nullptr)
{
    // Both callbacks append to this one list, so each expected list shows tokens and gathered
    // sections in the order the tokenizer reported them.
    QStringList out;
    XSARTF t;
    // In the rows below, true cuts every group into tokens, while false delivers inner header
    // groups whole through OnNextSection.
    t.setSection(section);
    // The number before the colon is the token type; the rows below use 0 for group start, 1 for
    // group end, 2 for control word, 3 for hex escape and 4 for text.
    t.OnNextToken = [&](const QString &s, int type) { out << QString::number(type) + QLatin1Char(':') + s; };
    t.OnNextSection = [&](const QString &s) { out << QStringLiteral("S:") + s; };
    t.OpenRTF(rtf);
    // Start returns false when the run fails; the tokens gathered before the failure are still
    // returned.
    const bool r = t.Start();
    if (ok)
        *ok = r;
    return out;
}
} // namespace

class TestRtfTokenizer : public QObject
{
    Q_OBJECT
private slots:
    void tokens_data()
    {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<bool>("section");
        QTest::addColumn<QStringList>("expected");

        // Several rows end in a trailing x or closing brace that appears in no expected list, so
        // the last token checked is the one before it.
        QTest::newRow("bold group, last brace not reported")
            << QStringLiteral("{\\b bold\\b0}") << true
            << QStringList{"0:{", "2:\\b", "4:bold", "2:\\b0"};
        // Here the CR LF after the control word reaches the text as a single LF, while row 49
        // keeps a CR LF that stands alone.
        QTest::newRow("par with line break then text")
            << QStringLiteral("\\par\r\nText") << true << QStringList{"2:\\par", "4:\nText"};
        // Of the two blanks after \PARD, the word keeps none and one blank comes out as its own
        // text token.
        QTest::newRow("control word lower-cased and trimmed")
            << QStringLiteral("\\PARD  \\Qc x") << true << QStringList{"2:\\pard", "4: ", "2:\\qc"};
        // The hex escape takes exactly the two characters after \' with their case kept, so "ern"
        // starts a new text token.
        QTest::newRow("hex escape keeps capitals, letters follow")
            << QStringLiteral("\\'C8ern\\par") << true << QStringList{"3:\\'C8", "4:ern", "2:\\par"};
        QTest::newRow("text keeps inner blanks")
            << QStringLiteral("a  b c\\par x") << true << QStringList{"4:a  b c", "2:\\par"};
        QTest::newRow("line break alone is text")
            << QStringLiteral("\r\n\\par x") << true << QStringList{"4:\r\n", "2:\\par"};
        QTest::newRow("brace with text is text, as cut")
            << QStringLiteral("{abc\\b x") << true << QStringList{"4:{abc", "2:\\b"};
        // The inner group is reported first, and then the outer group with the inner one removed,
        // giving {\fonttbl}.
        QTest::newRow("font table in ordinary mode")
            << QStringLiteral("{\\fonttbl{\\f0\\fswiss Arial;}}Hello world") << false
            << QStringList{"S:{\\f0\\fswiss Arial;}", "S:{\\fonttbl}", "4:Hello world"};
        // The enclosing \rtf1 group gives no token, and after the colour table each control word
        // and text arrives as a separate token.
        QTest::newRow("tokens after an inner group are single")
            << QStringLiteral("{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\pard x\\par}") << false
            << QStringList{"S:{\\colortbl;\\red1\\green2\\blue3;}", "2:\\pard", "4:x", "2:\\par"};

        // The escapes are text, never group marks.
        QTest::newRow("escapes inside text")
            << QStringLiteral("a\\{b\\}c\\\\d\\par x") << true << QStringList{"4:a{b}c\\d", "2:\\par"};
        QTest::newRow("text starting with an escape")
            << QStringLiteral("\\}x y\\par x") << true << QStringList{"4:}x y", "2:\\par"};
        // The blanks on both sides of the escape stay in the text, giving " } " between the two
        // hex escapes.
        QTest::newRow("blank before an escape is still text")
            << QStringLiteral("\\'f2 \\} \\'fa") << true << QStringList{"3:\\'f2", "4: } ", "3:\\'fa"};
        QTest::newRow("group start before an escape")
            << QStringLiteral("{\\{a}x") << true << QStringList{"0:{", "4:{a", "1:}"};
        QTest::newRow("escape ends a control word")
            << QStringLiteral("\\b\\}\\b0 x") << true << QStringList{"2:\\b", "4:}", "2:\\b0"};
        // The two backslashes are one escaped backslash, so '41 that follows stays plain text and
        // is no hex escape.
        QTest::newRow("escaped backslash before a quote is no hex escape")
            << QStringLiteral("a\\\\'41\\par x") << true << QStringList{"4:a\\'41", "2:\\par"};
        QTest::newRow("section keeps the escapes")
            << QStringLiteral("{\\f0 A\\}B;}\\par x") << false
            << QStringList{"S:{\\f0 A\\}B;}", "2:\\par"};
        // The escaped brace in the body is text, so the \rtf1 group stays open until its real
        // closing brace.
        QTest::newRow("closing brace in a document's text does not end its group")
            << QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard a\\} b\\par}") << false
            << QStringList{"S:{\\f0 Arial;}", "S:{\\fonttbl}", "2:\\pard", "4:a} b", "2:\\par"};

        // With \'B7 in the \pntext group, the matching \'b7\tab after \pard is removed and Item
        // follows \pard directly.
        QTest::newRow("bullet pre-replacement")
            << QStringLiteral("\\par {\\pntext\\f3\\'B7\\tab}\\pard\\'b7\\tab Item\\par x") << true
            << QStringList{"2:\\par", "0:{", "2:\\pntext", "2:\\f3", "3:\\'B7", "2:\\tab", "1:}", "2:\\pard",
                           "4:Item", "2:\\par"};
        // Lower-case b7 inside \pntext matches nothing, so \'b7 and \tab after \pard come through
        // as tokens.
        QTest::newRow("pre-replacement is case-sensitive")
            << QStringLiteral("\\par {\\pntext\\f3\\'b7\\tab}\\pard\\'b7\\tab Item") << true
            << QStringList{"2:\\par", "0:{", "2:\\pntext", "2:\\f3", "3:\\'b7", "2:\\tab", "1:}", "2:\\pard",
                           "3:\\'b7", "2:\\tab", "4:Item"};
        // An escape with a single digit at the end of input is still reported as a hex token.
        QTest::newRow("truncated hex escape") << QStringLiteral("x\\'e") << true << QStringList{"4:x", "3:\\'e"};
    }
    void tokens()
    {
        QFETCH(QString, rtf);
        QFETCH(bool, section);
        QFETCH(QStringList, expected);
        bool ok = false;
        QCOMPARE(run(rtf, section, &ok), expected);
        // Every row must also finish without failure, not only match its tokens.
        QVERIFY(ok);
    }

    void failures()
    {
        // Start without OpenRTF fails and leaves the error text empty.
        XSARTF notOpened;
        QString error;
        QVERIFY(!notOpened.Start(&error));
        QVERIFY(error.isEmpty());

        bool ok = true;
        // The second closing brace has no open group, which makes the run fail.
        run(QStringLiteral("{\\rtf1 a}}x}y"), false, &ok);   // a group closed that was never opened
        QVERIFY(!ok);
        XSARTF t;
        t.OpenRTF(QStringLiteral("a}b}c"));
        QVERIFY(!t.Start(&error));
        // The message is compared word for word, so any change to its text breaks this check.
        QCOMPARE(error, QStringLiteral("File:  lengthy, no-standard RTF or other error!!!\r\n"
                                  "I am sorry document not convert to HTML code."));
        // An error raised by a handler ends the run the same way.
        XSARTF h;
        h.setSection(true);
        // A handler that throws makes Start return false with a non-empty error instead of letting
        // the exception escape.
        h.OnNextToken = [](const QString &, int) { throw 42; };
        h.OpenRTF(QStringLiteral("\\b x"));
        error.clear();
        QVERIFY(!h.Start(&error));
        QVERIFY(!error.isEmpty());
    }

    // The reader's lexer: standard control words, parameters, symbols, escapes.
    void lexer_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("words and params") << QByteArray("{\\b\\fs24 x\\li-360\\par}")
                                          << QStringList{"{", "w:b", "w:fs=24", "t:x", "w:li=-360", "w:par", "}"};
        // Only the first blank ends the control word; the second belongs to the text.
        QTest::newRow("delimiting blank eaten, second kept")
            << QByteArray("\\b  two") << QStringList{"w:b", "t: two"};
        QTest::newRow("escapes are text") << QByteArray("a\\{b\\}c\\\\d")
                                          << QStringList{"t:a{b}c\\d"};
        // \'e8 gives 232, \'zz is bad and leaves zz as text, \'4 with one digit is bad too, and
        // the raw byte 0xE8 arrives as Byte 232.
        QTest::newRow("hex, bad hex, bytes") << QByteArray("\\'e8\\'zz\\'4\xe8")
                                              << QStringList{"h:232", "bad", "t:zz", "bad", "t:4", "byte:232"};
        // A backslash followed by a line break reads as the word par.
        QTest::newRow("symbols") << QByteArray("\\*\\~\\-\\\r\n")
                                 << QStringList{"s:*", "s:~", "s:-", "w:par"};
        // The 100-letter word is cut to 32 letters, its twenty-digit parameter stops at
        // 2147483647, and the line break between a and b splits them into two text tokens.
        QTest::newRow("line breaks ignored, long word cut")
            << QByteArray("a\r\nb\\") + QByteArray(100, 'x') + QByteArray("99999999999999999999 y")
            << QStringList{"t:a", "t:b", "w:" + QString(32, QLatin1Char('x')) + "=2147483647", "t:y"};
    }
    void lexer()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QStringList, expected);
        RtfLexer lex(rtf);
        RtfLexer::Token t;
        QStringList got;
        // next returns false once the input is used up.
        while (lex.next(t)) {
            switch (t.kind) {
            case RtfLexer::GroupStart: got << "{"; break;
            case RtfLexer::GroupEnd: got << "}"; break;
            case RtfLexer::ControlWord:
                got << "w:" + QString::fromLatin1(t.word) + (t.hasParam ? "=" + QString::number(t.param) : QString());
                break;
            case RtfLexer::ControlSymbol: got << "s:" + QString(t.symbol); break;
            case RtfLexer::Hex: got << "h:" + QString::number(t.value); break;
            case RtfLexer::BadHex: got << "bad"; break;
            case RtfLexer::Text: got << "t:" + t.text; break;
            case RtfLexer::Byte: got << "byte:" + QString::number(t.value); break;
            // Other token kinds are dropped from the list, so a row expecting one would fail.
            default: break;
            }
        }
        QCOMPARE(got, expected);
    }
};

VARNEL_TEST(TestRtfTokenizer)
#include "tst_rtftokenizer.moc"
