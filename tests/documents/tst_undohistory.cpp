// The undo history on its own: random edits of every kind the editors make
// (typing, deleting, replacing, whole-text replacement, several edits in one
// step, formatting, paste, RTF), then undo all and redo all must give back every
// recorded text exactly.  The gap buffer that follows the text is checked too.
#include "testregistry.h"
#include "testutil.h"

#include "documents/textshadow.h"
#include "documents/undohistory.h"
#include "platform/richtextbox.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using Kind = RichTextBox::Kind;
Q_DECLARE_METATYPE(RichTextBox::Kind)

namespace {
QString randomText(QRandomGenerator &rng, int maxLen)
{
    static const QString alphabet = QStringLiteral("abcXYZ čřžÁ\t.<>");
    const int n = int(rng.bounded(maxLen + 1));
    QString s;
    for (int i = 0; i < n; ++i) {
        if (rng.bounded(8) == 0)
            s += QStringLiteral("\r\n");
        else
            s += alphabet.at(int(rng.bounded(int(alphabet.size()))));
    }
    return s;
}

// An editor whose every Change is recorded, as the document windows do.
struct Recorder {
    RichTextBox box;
    UndoHistory history;
    QStringList states;     // Text() after each recorded element, the first is the start
    bool tracking = true;

    explicit Recorder(Kind kind)
        : box(kind)
        , history(box.document())
    {
        history.setFormatOnlyCheck([this] { return box.isFormatOnly(); });
        QObject::connect(&box, &RichTextBox::Change, &box, [this] {
            if (!tracking) {
                history.discardPending();
                return;
            }
            if (history.record())
                states << box.Text();
        });
        states << box.Text();
    }
};
} // namespace

class TestUndoHistory : public QObject
{
    Q_OBJECT
private slots:
    void gapBuffer();
    void randomEditsUndoExactly_data();
    void randomEditsUndoExactly();
    void memoryHoldsRunsNotTexts();
    void unrecordedChangeIsNotLost();
    void changeInsideAReportIsNotLost();
};

// The gap buffer against a plain string, with edits that move the gap both ways
// and grow the buffer.
void TestUndoHistory::gapBuffer()
{
    QRandomGenerator rng(7);
    TextShadow g;
    QString ref = QStringLiteral("hello world");
    g.reset(ref);
    for (int i = 0; i < 3000; ++i) {
        const int pos = int(rng.bounded(int(ref.size()) + 1));
        const int len = int(rng.bounded(int(std::min<qsizetype>(ref.size() - pos, 20)) + 1));
        const QString ins = rng.bounded(50) == 0 ? QString(5000, QLatin1Char('w')) : randomText(rng, 12);
        ref.replace(pos, len, ins);
        g.replace(pos, len, ins);
        QCOMPARE(g.size(), ref.size());
        const int mpos = int(rng.bounded(int(ref.size()) + 1));
        QCOMPARE(g.mid(mpos, 30), ref.mid(mpos, 30));
    }
    QCOMPARE(g.toString(), ref);
    QString other = ref;
    other.replace(100, 3, QStringLiteral("###"));
    QCOMPARE(g.commonPrefix(other), 100);
    QCOMPARE(g.commonSuffix(other, other.size()), ref.size() - 103);
}

void TestUndoHistory::randomEditsUndoExactly_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 12; ++seed) {
        QTest::addRow("rich-%d", seed) << Kind::Rich << seed;
        QTest::addRow("plain-%d", seed) << Kind::Plain << seed;
    }
}

void TestUndoHistory::randomEditsUndoExactly()
{
    QFETCH(Kind, kind);
    QFETCH(int, seed);
    QRandomGenerator rng{quint32(seed)};
    Recorder rec(kind);
    RichTextBox &box = rec.box;
    box.show();
    auto randomPos = [&] { return int(rng.bounded(box.TextLen() + 1)); };

    for (int step = 0; step < 120; ++step) {
        const int op = int(rng.bounded(11));
        const int pos = randomPos();
        const int len = int(rng.bounded(std::min(box.TextLen() - pos, 12) + 1));
        switch (op) {
        case 0: // insert
            box.select(pos, 0);
            box.setSelText(randomText(rng, 6));
            break;
        case 1: // delete
            box.select(pos, len);
            box.setSelText(QString());
            break;
        case 2: // replace, possibly by a run of another length
            box.select(pos, len);
            box.setSelText(randomText(rng, 8));
            break;
        case 3: // the whole text replaced (conversion, replace all, file)
            if (rng.bounded(3) == 0)
                box.setText(randomText(rng, 60));
            else
                box.setText(box.Text().replace(QStringLiteral("a"), QStringLiteral("bb")));
            break;
        case 4: { // several edits in one step of the document
            QTextCursor c(box.document());
            c.beginEditBlock();
            const int n = box.document()->characterCount() - 1;
            c.setPosition(int(rng.bounded(n + 1)));
            c.insertText(QStringLiteral("[1]"));
            c.setPosition(int(rng.bounded(n + 4)));
            c.insertText(QStringLiteral("[2]\n"));
            if (n > 2) {
                c.setPosition(int(rng.bounded(n)));
                c.setPosition(c.position() + 1, QTextCursor::KeepAnchor);
                c.removeSelectedText();
            }
            c.endEditBlock();
            break;
        }
        case 5: // formatting only: nothing to record
            box.select(pos, len);
            box.setSelBold(rng.bounded(2) == 0);
            box.setSelColor(int(rng.bounded(0xFFFFFF)));
            break;
        case 6: // typed keys
            box.select(pos, rng.bounded(3) == 0 ? len : 0);
            QTest::keyClicks(box.editor(), QStringLiteral("ab"));
            QTest::keyClick(box.editor(), Qt::Key_Return);
            break;
        case 7: // Backspace and Delete
            box.select(pos, 0);
            QTest::keyClick(box.editor(), Qt::Key_Backspace);
            QTest::keyClick(box.editor(), Qt::Key_Delete);
            break;
        case 8: // paste over a selection
            QApplication::clipboard()->setText(randomText(rng, 10));
            box.select(pos, len);
            box.Paste();
            break;
        case 9: // overtyping one character
            if (pos < box.TextLen()) {
                box.select(pos, 1);
                box.setSelText(QStringLiteral("Q"));
            }
            break;
        case 10: // RTF content (rich) or a long line (plain)
            if (kind == Kind::Rich)
                box.setTextRTF(QStringLiteral("{\\rtf1\\ansi {\\b tu\\'e8n\\'e9} text\\par druh\\'fd}"));
            else
                box.setText(box.Text() + QString(300, QLatin1Char('x')));
            break;
        }
        QCOMPARE(rec.history.shadowText(), box.document()->toRawText());
        QCOMPARE(rec.states.last(), box.Text());
        // Now and then undo a few steps and continue from there (the redo side is dropped).
        if (rng.bounded(15) == 0 && rec.states.size() > 3) {
            rec.tracking = false;
            for (int k = 0; k < 2; ++k) {
                QVERIFY(rec.history.undo());
                rec.states.removeLast();
                QCOMPARE(box.Text(), rec.states.last());
            }
            rec.tracking = true;
            box.select(0, 0);
            box.setSelText(QStringLiteral("!"));   // a new change drops what was undone
            QCOMPARE(rec.history.redoCount(), 0);
        }
    }
    QVERIFY(rec.states.size() > 60);

    rec.tracking = false;
    const QStringList states = rec.states;
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        QVERIFY(rec.history.undo());
        QCOMPARE(box.Text(), states.at(i));
    }
    QVERIFY(!rec.history.undo());
    for (qsizetype i = 1; i < states.size(); ++i) {
        QVERIFY(rec.history.redo());
        QCOMPARE(box.Text(), states.at(i));
    }
    QVERIFY(!rec.history.redo());
    QCOMPARE(rec.history.shadowText(), box.document()->toRawText());
}

// A keystroke in a long text costs a run of one character, not a copy of the text.
void TestUndoHistory::memoryHoldsRunsNotTexts()
{
    Recorder rec(Kind::Plain);
    QString text;
    for (int i = 0; i < 4000; ++i)
        text += QString(50, QLatin1Char('x')) + QStringLiteral("\r\n");
    rec.box.setText(text);
    const qsizetype afterLoad = rec.history.storedChars();
    QCOMPARE(afterLoad, 0);   // the load inserted text; what it removed was empty
    rec.box.select(100000, 0);
    for (int i = 0; i < 100; ++i)
        rec.box.setSelText(QStringLiteral("y"));
    QCOMPARE(rec.history.undoCount(), 1 + 1 + 100);
    QCOMPARE(rec.history.storedChars(), 0);
    rec.tracking = false;
    for (int i = 0; i < 100; ++i)
        rec.history.undo();
    QCOMPARE(rec.history.storedChars(), 100);   // the redo side keeps the typed characters
}

// A text change that raised no Change (made inside a formatting scope) is still
// recorded before the next undo, so the positions of the history stay right.
void TestUndoHistory::unrecordedChangeIsNotLost()
{
    Recorder rec(Kind::Rich);
    rec.box.setText(QStringLiteral("abc"));
    {
        RichTextBox::FormatOnlyScope scope(&rec.box);
        QTextCursor c(rec.box.document());
        c.setPosition(0);
        c.insertText(QStringLiteral("123"));
    }
    QCOMPARE(rec.box.Text(), QStringLiteral("123abc"));
    rec.tracking = false;
    QVERIFY(rec.history.undo());
    QCOMPARE(rec.box.Text(), QStringLiteral("abc"));
    QVERIFY(rec.history.undo());
    QCOMPARE(rec.box.Text(), QString());
}

// Qt does not report a change made while its report is being handled; the
// history still finds it (the length no longer matches) and undoes it.
void TestUndoHistory::changeInsideAReportIsNotLost()
{
    Recorder rec(Kind::Plain);
    rec.box.setText(QStringLiteral("abc"));
    bool once = true;
    const auto conn = connect(rec.box.document(), &QTextDocument::contentsChange, this, [&](int, int, int) {
        if (!once)
            return;
        once = false;
        QTextCursor c(rec.box.document());
        c.insertText(QStringLiteral("#"));
    });
    rec.box.select(3, 0);
    rec.box.setSelText(QStringLiteral("d"));
    disconnect(conn);
    QCOMPARE(rec.box.Text(), QStringLiteral("#abcd"));
    rec.tracking = false;
    while (rec.history.undo()) {
    }
    QCOMPARE(rec.box.Text(), QString());
    while (rec.history.redo()) {
    }
    QCOMPARE(rec.box.Text(), QStringLiteral("#abcd"));
}

VARNEL_TEST(TestUndoHistory)
#include "tst_undohistory.moc"
