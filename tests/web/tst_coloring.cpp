// Source colouring: the passes of the scanner (on text with CR LF, as the
// editor's Text shows it) and the colouring of a real editor, which changes
// formats only.
#include "testregistry.h"
#include "testutil.h"

#include "platform/richtextbox.h"
#include "platform/settings.h"
#include "web/coloring.h"
#include "web/colorizer.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

using namespace Coloring;

namespace {
// One letter per character: '.' left alone, T tag, V value, C entity, S style,
// X script, M comment.
QString mask(const QString &text, QChar lineBreak = QLatin1Char('\r'))
{
    // The scanner gets the line-break character the text uses. The default CR suits text in the
    // editor's Text form, where each line ends with CR LF.
    Scanner s(text, lineBreak);
    // The passes run before paint() is read, so the mask shows their finished result. The
    // arguments are passed as they stand.
    s.ColorColoringCode(1, -1);
    // Each paint value indexes this table directly, so the order must follow the slot numbering.
    // For example, a value of 2 prints V and a value of 6 prints M.
    static const char letters[] = ".TVCSXM";
    QString out;
    // Each paint entry gives exactly one letter, so a mask is as long as its text. For example,
    // "<B>word</B>" has 11 characters and gives 11 letters, and the row compares both the length
    // and every slot.
    for (std::uint8_t v : s.paint())
        out += QLatin1Char(letters[v]);
    return out;
}
} // namespace

class TestColoring : public QObject
{
    Q_OBJECT
private slots:

    // Every expected mask has one letter per character of its text, with CR and LF counted
    // separately. A row therefore fails when the length is off as well as when a single slot is
    // wrong.
    void passes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("B around a word") << "<B>word</B>" << "TTT....TTTT";
        QTest::newRow("entity then a letter") << "&nbsp;x" << "CCCCCC.";
        QTest::newRow("comment then text") << "<!-- c --> t" << "MMMMMMMMMM..";
        // The comment ends at its first '>' rather than at "-->". Only "<!-- a >" (8 characters)
        // is M, and " b -->" stays plain.
        QTest::newRow("comment holding >: up to the first >") << "<!-- a > b -->" << "MMMMMMMM......";
        QTest::newRow("quoted values with their quotes")
            << "<A HREF=\"a b\" TITLE=\"t\">x</A>" << "TTTTTTTTVVVVVTTTTTTTVVVT.TTTT";
        QTest::newRow("unquoted value with its space; NOWRAP keeps the tag colour")
            << "<TD WIDTH=10 NOWRAP>" << "TTTTTTTTTTVVVTTTTTTT";
        // The unquoted value runs up to and including the space. "'a " takes V, and "b'>" falls
        // back to the tag colour, so the single quotes have no effect.
        QTest::newRow("single quotes are not quotes") << "<A HREF='a b'>" << "TTTTTTTTVVVTTT";
        QTest::newRow("last value without quotes") << "<FONT SIZE=3>" << "TTTTTTTTTTTVT";
        QTest::newRow("entity inside a tag gets the tag colours") << "<A TITLE=\"&amp;\">" << "TTTTTTTTTVVVVVVVT";
        QTest::newRow("lower-case script is scanned for tags") << "<script>a<b>c</script>" << "TTTTTTTT.TTT.TTTTTTTTT";
        // One X block runs from the '<' of the opening tag to the '>' of the closing one, with no
        // T inside it. The trailing "x" shows that the block stops there.
        QTest::newRow("upper-case SCRIPT is one block") << "<SCRIPT>a<b>c</SCRIPT>x" << "XXXXXXXXXXXXXXXXXXXXXX.";
        QTest::newRow("STYLE block") << "<STYLE>p{}</STYLE>." << "SSSSSSSSSSSSSSSSSS.";
        QTest::newRow("server code") << "<% a %> b" << "XXXXXXX..";
        QTest::newRow("processing code") << "<?x ?>y" << "XXXXXX.";
        // The # comment starts at '#' and covers the CR and the LF: 'a' and the space are plain,
        // "# b\r\n" is five M, and 'c' is plain again.
        QTest::newRow("# comment through CR LF") << "a # b\r\nc" << "..MMMMM.";
        // Without a line break after it, a # comment is not coloured at all, so all six characters
        // stay '.'.
        QTest::newRow("# on the last line is not coloured") << "a\r\n# b" << "......";
        QTest::newRow("// comment from the first slash") << "x // y\r\nz" << "..MMMMMM.";
        QTest::newRow("http:// is not a comment") << "http://x\r\n" << "..........";
        QTest::newRow("/* */ block") << "/* a */b" << "MMMMMMM.";
        // The // comment inside the block takes six M, covering "// c" and both CR and LF. The
        // block colour then resumes for the nine characters of "</SCRIPT>".
        QTest::newRow("comment inside a script ends in the comment colour")
            << "<SCRIPT>// c\r\n</SCRIPT>" << "XXXXXXXXMMMMMMXXXXXXXXX";
        QTest::newRow("< without >") << "a < b" << ".....";
        QTest::newRow("& without ;") << "a & b" << ".....";
        QTest::newRow("declaration") << "<!DOCTYPE HTML>x" << "MMMMMMMMMMMMMMM.";
        // An opening block without its end is coloured to the end of the text.
        QTest::newRow("SCRIPT without its end") << "<P><SCRIPT>a<b>" << "TTTXXXXXXXXXXXX";
        QTest::newRow("STYLE without its end") << "<STYLE>a" << "SSSSSSSS";
        // A lone '>' does not end a "<%" block, so everything from "<%" to the end of the text is
        // X.
        QTest::newRow("<% without its end") << "x<% a > b" << ".XXXXXXXX";
        QTest::newRow("<? without its end") << "<?php ?x>" << "XXXXXXXXX";
    }
    void passes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The whole mask is compared as one string, so a shift of a single span by one character
        // fails the row.
        QCOMPARE(mask(text), expected);
    }

    // The editor's own text has one paragraph separator per line break; the
    // spans are the same characters.
    void paragraphSeparatorsGiveTheSameSpans()
    {
        // The text puts a line break after a # comment, inside a SCRIPT block with a // comment,
        // after an entity and inside a "<%" block. Every pass that looks at line ends therefore
        // meets one.
        const QString crlf = QStringLiteral("<B>x</B> # c\r\n<SCRIPT>// s\r\n</SCRIPT>&amp;\r\n<% a\r\n%>");
        QString qt = crlf;
        // Each CR LF pair becomes one separator, so the text shrinks by one character per line
        // break.
        qt.replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator));
        QString fromCrlf = mask(crlf);
        // drop the LF of each CR LF from the CR LF mask
        for (qsizetype i = crlf.size() - 1; i >= 0; --i)
            if (crlf.at(i) == QLatin1Char('\n'))
                fromCrlf.remove(i, 1);
        // The masks can only match if every pass treats the separator as it treats CR and never
        // relies on the LF. The LF's own slot has already been dropped.
        QCOMPARE(mask(qt, QChar::ParagraphSeparator), fromCrlf);
    }

    void runsJoinEqualNeighbours()
    {
        // In "<B>ab</B>", the three tag characters join into one run at 0 of length 3. The plain
        // "ab" produces no run, so the closing tag's run starts at 5.
        const std::vector<Run> r = scan(u"<B>ab</B>", QLatin1Char('\r'));
        QCOMPARE(int(r.size()), 2);
        QCOMPARE(r[0].start, 0);
        QCOMPARE(r[0].length, 3);
        QCOMPARE(r[1].start, 5);
        QCOMPARE(int(r[1].slot), int(Tag));
    }

    // ---- on an editor ----

    void editorGetsColoursAndBold()
    {
        Settings st;
        // Three distinct colours let each slot's colour be told apart at a single position.
        st.ColorHTMLTag = 0x112233;
        st.ColorHTMLValue = 0x445566;
        st.ColorHTMLChar = 0x778899;
        RichTextBox box(RichTextBox::Kind::Plain);
        // In Text positions CR and LF count separately. The opening tag spans 0–11, with its quote
        // at 8. The 'a' is at 12, the entity spans 13–17, the CR LF sits at 23–24, and "plain"
        // starts at 25.
        box.setText(QStringLiteral("<A HREF=\"x\">a&amp;b</A>\r\nplain"));
        box.select(2, 0);
        ColorColoringCode(&box, Colors::fromSettings(st));
        // The lambda leaves the one-character selection in place. When SelColor has no value, the
        // empty optional becomes -1, which matches no expected colour.
        auto colourAt = [&](int pos) {
            box.select(pos, 1);
            return box.SelColor().value_or(-1);
        };
        QCOMPARE(colourAt(0), 0x112233);     // "<"
        QCOMPARE(colourAt(8), 0x445566);     // the value's quote
        QCOMPARE(colourAt(13), 0x778899);    // "&amp;"
        box.select(12, 1);                   // "a" between the tags keeps its format
        QCOMPARE(box.SelBold(), std::optional<bool>(false));
        box.select(0, 12);
        // A selection of the whole opening tag, value included, reports bold as true. Tag and
        // value characters are therefore both bold.
        QCOMPARE(box.SelBold(), std::optional<bool>(true));
        box.select(25, 5);                   // "plain"
        // Text outside every span gets colour 0 after colouring.
        QCOMPARE(box.SelColor(), std::optional<int>(0));
    }

    // Colouring is formatting only: no change event (so no undo element), the
    // modified flag, the text and the selection stay.
    void coloringIsFormattingOnly()
    {
        RichTextBox box(RichTextBox::Kind::Plain);
        // The text covers tags, a quoted value, an entity, a SCRIPT block and a # comment, so
        // every kind of span is formatted.
        const QString text = QStringLiteral("<HTML>\r\n<BODY BGCOLOR=\"red\">&nbsp;<SCRIPT>x</SCRIPT># c\r\n</BODY>");
        box.setText(text);
        // Clearing the tag first means any mark set by colouring would show in the check below.
        box.setTag(QString());
        box.select(9, 4);
        QSignalSpy change(&box, &RichTextBox::Change);
        // The undo state is captured so the test can show that colouring leaves it as it found it,
        // whether it was on or off.
        const bool undoWas = box.document()->isUndoRedoEnabled();
        ColorColoringCode(&box);
        QCOMPARE(change.count(), 0);
        QCOMPARE(box.Tag(), QString());
        QCOMPARE(box.Text(), text);
        QCOMPARE(box.SelStart(), 9);
        QCOMPARE(box.SelLength(), 4);
        QCOMPARE(box.document()->isUndoRedoEnabled(), undoWas);
        // No step at all may reach the undo stack, not even a formatting one.
        QCOMPARE(box.document()->availableUndoSteps(), 0);
        // Removing the colouring is checked the same way: it must emit no change and must leave
        // the text intact.
        RemoveColoring(&box);
        QCOMPARE(change.count(), 0);
        QCOMPARE(box.Text(), text);
    }

    void removeColoringMakesAllBlackAndPutsTheCaretFirst()
    {
        RichTextBox box(RichTextBox::Kind::Plain);
        box.setText(QStringLiteral("<B>x</B>\r\n&amp;"));
        ColorColoringCode(&box);
        // A selection is set first to show that RemoveColoring replaces it with an empty caret at
        // 0.
        box.select(5, 3);
        RemoveColoring(&box);
        QCOMPARE(box.SelStart(), 0);
        QCOMPARE(box.SelLength(), 0);
        // The whole text, both lines included, must report a single colour and a single bold
        // state: black and not bold.
        box.select(0, box.TextLen());
        QCOMPARE(box.SelColor(), std::optional<int>(0));
        QCOMPARE(box.SelBold(), std::optional<bool>(false));
    }

    void emptyDocumentStaysAsItWas()
    {
        RichTextBox box(RichTextBox::Kind::Plain);
        // With nothing to colour, the selection must not be touched, so no SelChange may be
        // emitted.
        QSignalSpy sel(&box, &RichTextBox::SelChange);
        ColorColoringCode(&box);
        QCOMPARE(box.SelStart(), 0);
        QCOMPARE(sel.count(), 0);
    }
};

VARNEL_TEST(TestColoring)
#include "tst_coloring.moc"
