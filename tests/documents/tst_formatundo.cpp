// Formatting commands are undo steps of their own: after each undo the RTF is
// the one before the command, after each redo the one after it, and the text
// typed before stays.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/docwindow.h"

#include <QTest>
#include <functional>

namespace {
using FormatCommand = std::function<void(RichTextBox *)>;

// Three paragraphs with some formatting of their own.
const char kFixture[] = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                        "{\\colortbl;\\red255\\green0\\blue0;}"
                        "\\pard\\f0\\fs20 Prvn\\'ed {\\b tu\\'e8n\\'fd} odstavec\\par"
                        "\\pard\\qc {\\i druh\\'fd} {\\cf1 \\f1 odstavec}\\par"
                        "\\pard\\li720 t\\'f8et\\'ed\\par}";
} // namespace

// Lets QTest keep the lambdas in its data table: addColumn and QFETCH store each row's value in a
// QVariant, which needs the std::function type registered.
Q_DECLARE_METATYPE(FormatCommand)

class TestFormatUndo : public QObject
{
    Q_OBJECT
private:
    // init and cleanup run around every data row, so each row starts from a fresh fixture and a
    // new document.
    AppFixture f;

    // Builds the base state the undo checks return to: the fixture RTF is set while TrackChanges
    // is false, the history is reset and the document is marked unmodified, so the command under
    // test is the only step and undoing it must also clear the modified flag.
    DocWindow *document()
    {
        f.main->settings().WebMode = false;
        DocWindow *w = f.docs().newDocument();
        w->TrackChanges = false;
        w->rtbText->setTextRTF(QString::fromLatin1(kFixture));
        w->history()->reset();
        // Tracking is switched back on only after the reset, so every command afterwards is
        // recorded as a step.
        w->TrackChanges = true;
        w->setModified(false);
        return w;
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void commandsUndoAndRedoExactly_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<FormatCommand>("command");
        // Each row is a start, a requested length and one setter; a zero length leaves only a
        // caret, which is enough for the paragraph commands (alignment, indents) to act on the
        // caret's paragraph.
        QTest::newRow("bold over two paragraphs") << 3 << 30 << FormatCommand([](RichTextBox *r) { r->setSelBold(true); });
        QTest::newRow("bold off where bold") << 6 << 5 << FormatCommand([](RichTextBox *r) { r->setSelBold(false); });
        QTest::newRow("italic") << 0 << 5 << FormatCommand([](RichTextBox *r) { r->setSelItalic(true); });
        QTest::newRow("underline") << 0 << 60 << FormatCommand([](RichTextBox *r) { r->setSelUnderline(true); });
        QTest::newRow("strike-through") << 2 << 2 << FormatCommand([](RichTextBox *r) { r->setSelStrikeThru(true); });
        QTest::newRow("colour") << 20 << 12 << FormatCommand([](RichTextBox *r) { r->setSelColor(0x00ff00); });
        QTest::newRow("font name") << 0 << 40 << FormatCommand([](RichTextBox *r) { r->setSelFontName(QStringLiteral("Courier New")); });
        QTest::newRow("font size") << 10 << 20 << FormatCommand([](RichTextBox *r) { r->setSelFontSize(18); });
        QTest::newRow("raised") << 1 << 3 << FormatCommand([](RichTextBox *r) { r->setSelCharOffset(55); });
        QTest::newRow("alignment right, two paragraphs") << 5 << 25 << FormatCommand([](RichTextBox *r) { r->setSelAlignment(1); });
        QTest::newRow("alignment left of a centred one") << 25 << 0 << FormatCommand([](RichTextBox *r) { r->setSelAlignment(0); });
        QTest::newRow("indent") << 0 << 0 << FormatCommand([](RichTextBox *r) { r->setSelIndent(1440); });
        QTest::newRow("indent off") << 45 << 0 << FormatCommand([](RichTextBox *r) { r->setSelIndent(0); });
        QTest::newRow("hanging indent") << 0 << 30 << FormatCommand([](RichTextBox *r) { r->setSelHangingIndent(360); });
        QTest::newRow("right indent") << 30 << 0 << FormatCommand([](RichTextBox *r) { r->setSelRightIndent(720); });
        QTest::newRow("bullets on all") << 0 << 60 << FormatCommand([](RichTextBox *r) { r->setSelBullet(true); });
    }
    void commandsUndoAndRedoExactly()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(FormatCommand, command);
        DocWindow *w = document();
        RichTextBox *r = w->rtbText;
        // The length is clamped to the text, so a row asking for 60 characters from 0 selects up
        // to the end of the text, whatever its length.
        r->select(start, std::min(length, r->TextLen() - start));
        const QString text = r->Text();
        const QString before = r->TextRTF();
        // Counted before the command so the check below proves it adds exactly one undo step.
        const int steps = w->UndoStack().size();
        command(r);
        const QString after = r->TextRTF();
        // Without this check a command that changed nothing would pass the undo comparisons
        // trivially.
        QVERIFY(after != before);
        QVERIFY(w->isModified());
        QCOMPARE(w->UndoStack().size(), steps + 1);
        // Two rounds show that undo and redo can repeat: a redone step must undo to the same RTF
        // again.
        for (int round = 0; round < 2; ++round) {
            w->Undo();
            QCOMPARE(r->TextRTF(), before);
            QCOMPARE(r->Text(), text);
            QVERIFY(!w->isModified());     // back at the state loaded
            w->Redo();
            QCOMPARE(r->TextRTF(), after);
            QVERIFY(w->isModified());
        }
    }

    // Typed text, then a formatting command over all of it: the first undo takes
    // the formatting away and leaves the text; the next one the typing.
    void formattingAfterTypingIsItsOwnStep()
    {
        // Typing in an empty document, then bolding all of it, should give two separate undo
        // steps.
        f.main->settings().WebMode = false;
        DocWindow *w = f.docs().newDocument();
        RichTextBox *r = w->rtbText;
        r->setSelText(QStringLiteral("abc def."));
        const QString typed = r->TextRTF();
        r->select(0, r->TextLen());
        r->setSelBold(true);
        const QString bold = r->TextRTF();
        w->Undo();
        QCOMPARE(r->Text(), QStringLiteral("abc def."));
        // The full RTF is compared, not just the text, so the first undo must also restore the
        // formatting exactly as it was typed.
        QCOMPARE(r->TextRTF(), typed);
        w->Undo();
        QCOMPARE(r->Text(), QString());
        w->Redo();
        QCOMPARE(r->Text(), QStringLiteral("abc def."));
        w->Redo();
        QCOMPARE(r->TextRTF(), bold);
        // A change after an undone formatting drops it from the redo side.
        w->Undo();
        // The caret goes to the end so the new character is appended after the existing text.
        r->setSelStart(r->TextLen());
        r->setSelText(QStringLiteral("!"));
        // The new typing after the undo must leave the redo stack empty, so the bold can no longer
        // be redone.
        QCOMPARE(w->RedoStack().size(), 0);
        QCOMPARE(r->Text(), QStringLiteral("abc def.!"));
    }
};

VARNEL_TEST(TestFormatUndo)
#include "tst_formatundo.moc"
