// Colouring while typing: the scanner coloured a piece at a time gives exactly
// the colouring of the whole text; a web window with the option on keeps its
// source coloured as the command would colour it, colours only what is needed,
// never marks the document modified nor records an undo step; with the option
// off nothing of it runs.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/registry.h"
#include "platform/browserview.h"
#include "platform/richtextbox.h"
#include "web/coloring.h"
#include "web/colorizer.h"
#include "web/frmweb.h"
#include "web/livecoloring.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Coloring;

namespace {
const QChar kBreak = QChar(QChar::ParagraphSeparator);
const char kLetters[] = ".TVCSXM";

// The whole colouring, one letter per character.
QString wholeMask(const QString &text)
{
    Scanner s(text, kBreak);
    s.ColorColoringCode(1, -1);
    QString out;
    for (std::uint8_t v : s.paint())
        out += QLatin1Char(kLetters[v]);
    return out;
}

// The same text coloured in pieces of `lines` lines each, the state carried over
// and what follows each piece told; a piece an ordinary tag runs out of is taken
// together with the next.
QString pieceMask(const QString &text, int lines)
{
    QList<int> lineStarts{0};
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i) == kBreak)
            lineStarts << i + 1;
    QString out;
    LineState state;
    int line = 0;
    while (line < lineStarts.size()) {
        int take = lines;
        for (;;) {
            const int end = line + take < lineStarts.size() ? lineStarts.at(line + take) : int(text.size());
            const QString piece = text.mid(lineStarts.at(line), end - lineStarts.at(line));
            const QString rest = text.mid(end);
            Beyond beyond;
            beyond.semicolon = rest.contains(QLatin1Char(';'));
            beyond.greater = rest.contains(QLatin1Char('>'));
            beyond.commentEnd = rest.contains(QStringLiteral("*/"));
            Scanner s(piece, kBreak);
            std::vector<LineState> breaks;
            if (!s.ColorPiece(state, beyond, &breaks)) {
                if (end >= text.size())
                    return QStringLiteral("cut at the end");
                ++take;
                continue;
            }
            for (std::uint8_t v : s.paint())
                out += QLatin1Char(kLetters[v]);
            if (!breaks.empty())
                state = breaks.back();
            line += take;
            break;
        }
    }
    return out;
}

// What an editor shows: one letter per character of its text by colour and
// weight ('.' black and not bold), line breaks left out.
QString editorMask(QTextDocument *doc, const Colors &colors)
{
    QString out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            QChar letter = QLatin1Char('?');
            const bool bold = cf.fontWeight() > QFont::Normal;
            const QColor c = cf.foreground().color();
            if (!bold && c == QColor(Qt::black))
                letter = QLatin1Char('.');
            for (int s = Tag; bold && s < SlotCount; ++s)
                if (c == QColor(colors.of(Slot(s)) & 0xFF, (colors.of(Slot(s)) >> 8) & 0xFF, (colors.of(Slot(s)) >> 16) & 0xFF))
                    letter = QLatin1Char(kLetters[s]);
            out += QString(f.length(), letter);
        }
    }
    return out;
}

// The command's colouring of the same text, without its line breaks, in the
// letters of editorMask.
QString commandMask(QTextDocument *doc)
{
    const QString raw = doc->toRawText();
    const QString m = wholeMask(raw);
    QString out;
    for (int i = 0; i < raw.size(); ++i)
        if (raw.at(i) != kBreak)
            out += m.at(i);
    return out;
}

// Pieces of source that open and close the colouring's states.
const char *const kTokens[] = {"<",  ">",      "&",      ";",  "/*",        "*/",        "// ",     "# ",     "<SCRIPT>",
                               "</SCRIPT>", "<STYLE>", "</STYLE>", "<%", "%>", "<?", "?>", "<!--", "-->", "=",
                               "\"", " ",  "a",      "B",      "&amp;", "<A HREF=\"x y\">", "</A>", "\n", "\n", "\n"};

QString randomSource(QRandomGenerator &rnd, int tokens)
{
    QString s;
    for (int i = 0; i < tokens; ++i) {
        const QString t = QString::fromLatin1(kTokens[rnd.bounded(int(std::size(kTokens)))]);
        s += t == QLatin1String("\n") ? QString(kBreak) : t;
    }
    return s;
}
} // namespace

class TestLiveColoring : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

    frmWeb *newWeb()
    {
        f.main->settings().WebMode = true;
        auto *w = qobject_cast<frmWeb *>(f.docs().newDocument());
        QApplication::processEvents();
        return w;
    }
    Colors colors() const { return Colors::fromSettings(f.main->settings()); }
    QPlainTextEdit *editor(frmWeb *w) { return w->rtbText->plainEdit(); }
    void typeLines(frmWeb *w, const QStringList &lines)
    {
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(editor(w), Qt::Key_Return);
            QTest::keyClicks(editor(w), lines.at(i));
        }
    }
    QString shown(frmWeb *w) { return editorMask(w->rtbText->document(), colors()); }
    QString expected(frmWeb *w) { return commandMask(w->rtbText->document()); }

private slots:
    void initTestCase() { BrowserView::setEngineAllowed(false); }
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // ---- the scanner a piece at a time ----

    void piecesGiveTheWholeColouring_data()
    {
        QTest::addColumn<QString>("text");
        auto row = [](const char *name, QString t) {
            t.replace(QLatin1Char('\n'), kBreak);
            QTest::newRow(name) << t;
        };
        row("tag over lines", QStringLiteral("<A HREF=x\nTITLE=\"a\nb\" NOWRAP\n>t</A>"));
        row("value decided by a later line", QStringLiteral("<A HREF=abc\nTITLE=x>\n<A HREF=abc\nTITLE x>"));
        row("entity over lines", QStringLiteral("a & b\nc\nd ; e"));
        row("entity without ; anywhere after", QStringLiteral("x ;\na & b\n<B>c</B>"));
        row("comment over lines", QStringLiteral("/* a\nb\n*/ c /*/ d\n*/"));
        row("comment never closed", QStringLiteral("a\n/* b\nc"));
        row("script block over lines", QStringLiteral("<SCRIPT>\na<b>\n</SCRIPT>x\n<STYLE>\n"));
        row("server code", QStringLiteral("<% a\n%> <?x\n?>\n<%>"));
        row("declaration over lines", QStringLiteral("<!-- a\nb -->\nc"));
        row("< without > anywhere after", QStringLiteral("<B>\na < b\nc"));
        row("# and // at line ends", QStringLiteral("a # b\n// c\nx # y"));
    }
    void piecesGiveTheWholeColouring()
    {
        QFETCH(QString, text);
        const QString whole = wholeMask(text);
        for (int lines = 1; lines <= 3; ++lines)
            QCOMPARE(pieceMask(text, lines), whole);
    }

    void piecesOfRandomSources()
    {
        QRandomGenerator rnd(2512);
        for (int n = 0; n < 3000; ++n) {
            const QString text = randomSource(rnd, int(rnd.bounded(1, 40)));
            const QString whole = wholeMask(text);
            for (int lines : {1, 2, 5}) {
                const QString pieces = pieceMask(text, lines);
                if (pieces != whole) {
                    QString shownText = text;
                    shownText.replace(kBreak, QLatin1Char('|'));
                    QFAIL(qPrintable(QStringLiteral("%1\nwhole  %2\npieces %3 (%4 lines)").arg(shownText, whole, pieces).arg(lines)));
                }
            }
        }
    }

    // ---- in a web window ----

    void typingColoursAsTheCommandDoes()
    {
        frmWeb *w = newWeb();
        QVERIFY(w->liveColoring());
        typeLines(w, {QStringLiteral("<A HREF=\"x y\" TITLE=t>a&amp;b</A>"), QStringLiteral("<SCRIPT TYPE=\"text/javascript\">"),
                      QStringLiteral("var a = 1; // x"), QStringLiteral("</SCRIPT>"), QStringLiteral("/* c */ text # d"),
                      QStringLiteral("<TD WIDTH=10"), QStringLiteral("NOWRAP>cell</TD>")});
        QCOMPARE(shown(w), expected(w));
        // the text typed after a tag is black again
        QTest::keyClicks(editor(w), QStringLiteral(" plain"));
        QVERIFY(shown(w).endsWith(QStringLiteral("......")));
        QCOMPARE(shown(w), expected(w));
    }

    // Edits anywhere, then the rest coloured: always the command's colouring.
    void randomEditsKeepTheCommandsColouring()
    {
        frmWeb *w = newWeb();
        Coloring::LiveColoring *live = w->liveColoring();
        live->setIdleColouring(false);
        QRandomGenerator rnd(77);
        QString start = randomSource(rnd, 120);
        start.replace(kBreak, QLatin1Char('\n'));
        w->rtbText->setText(start);
        QTextDocument *doc = w->rtbText->document();
        for (int n = 0; n < 300; ++n) {
            QTextCursor c(doc);
            const int at = int(rnd.bounded(doc->characterCount()));
            c.setPosition(at);
            if (rnd.bounded(3) == 0) {
                c.setPosition(std::min(at + int(rnd.bounded(1, 6)), doc->characterCount() - 1), QTextCursor::KeepAnchor);
                c.removeSelectedText();
            } else {
                QString t = randomSource(rnd, int(rnd.bounded(1, 3)));
                c.insertText(t.replace(kBreak, QLatin1Char('\n')));
            }
            live->colourAll();
            if (shown(w) != expected(w)) {
                QString text = doc->toRawText();
                text.replace(kBreak, QLatin1Char('|'));
                QFAIL(qPrintable(QStringLiteral("after edit %1 of %2\n%3\nshown    %4\nexpected %5")
                                     .arg(n)
                                     .arg(text.size())
                                     .arg(text, shown(w), expected(w))));
            }
        }
    }

    // A closing marker typed at the end brings back an opener far before it;
    // removing it again takes it away.
    void closerTypedLaterRecolours()
    {
        frmWeb *w = newWeb();
        Coloring::LiveColoring *live = w->liveColoring();
        QStringList lines{QStringLiteral("AT&T and a < b /* c")};
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("line %1 plain").arg(i);
        w->rtbText->setText(lines.join(QLatin1Char('\n')));
        live->colourAll();
        QCOMPARE(shown(w), expected(w));
        QVERIFY(shown(w).startsWith(QStringLiteral("...................")));
        for (const QString closer : {QStringLiteral(";"), QStringLiteral(">"), QStringLiteral("*/")}) {
            w->rtbText->setSelStart(w->rtbText->TextLen());
            w->rtbText->setSelText(closer);
            live->colourAll();
            QCOMPARE(shown(w), expected(w));
        }
        QVERIFY(shown(w).at(2) != QLatin1Char('.'));
        for (int i = 0; i < 4; ++i) {
            w->rtbText->select(w->rtbText->TextLen() - 1, 1);
            w->rtbText->setSelText(QString());
            live->colourAll();
            QCOMPARE(shown(w), expected(w));
        }
    }

    // Colouring is formatting only: nothing is recorded and nothing marked.
    void neverModifiedNorInUndoNorSaved()
    {
        const QString path = f.dir + QStringLiteral("/page.htm");
        const QString other = f.dir + QStringLiteral("/other.htm");
        const QByteArray bytes = "<HTML>\r\n<BODY BGCOLOR=\"red\">&nbsp;<B>x</B>\r\n</BODY>\r\n</HTML>\r\n";
        QVERIFY(testutil::writeAll(path, bytes));
        QVERIFY(testutil::writeAll(other, bytes));
        f.main->settings().WebMode = true;
        f.main->settings().LiveColoring = false;
        auto *off = qobject_cast<frmWeb *>(Documents::OpenDocumentFile(f.docs(), other));
        f.main->settings().LiveColoring = true;
        auto *w = qobject_cast<frmWeb *>(Documents::OpenDocumentFile(f.docs(), path));
        QVERIFY(off && !off->liveColoring());
        QVERIFY(w && w->liveColoring());
        QApplication::processEvents();
        QTRY_VERIFY(w->liveColoring()->isComplete());
        QVERIFY(!w->isModified());
        QCOMPARE(w->UndoStack().size(), off->UndoStack().size());
        QCOMPARE(shown(w), expected(w));
        // typing: one undo element per key as without colouring, and undo gives the text back
        w->rtbText->setSelStart(8);
        const int before = int(w->UndoStack().size());
        QTest::keyClicks(editor(w), QStringLiteral("<I>"));
        QVERIFY(w->isModified());
        const int steps = int(w->UndoStack().size()) - before;
        QVERIFY(steps > 0);
        QCOMPARE(shown(w), expected(w));
        for (int i = 0; i < steps; ++i)
            w->Undo();
        QCOMPARE(w->rtbText->Text().toUtf8(), bytes);
        QVERIFY(!w->isModified());
        // the file written is the text only
        w->rtbText->setSelStart(0);
        QTest::keyClicks(editor(w), QStringLiteral("<!-- x -->"));
        QVERIFY(Documents::SaveDocumentOf(w));
        QCOMPARE(testutil::readAll(path), QByteArray("<!-- x -->") + bytes);

        // the same keys with the option off give the same undo history
        f.main->settings().LiveColoring = false;
        auto *plain = newWeb();
        QVERIFY(!plain->liveColoring());
        plain->rtbText->setText(QString::fromUtf8(bytes));
        auto *coloured = newWeb();
        f.main->settings().LiveColoring = true;
        coloured->updateLiveColoring();
        QVERIFY(coloured->liveColoring());
        coloured->rtbText->setText(QString::fromUtf8(bytes));
        for (frmWeb *x : {plain, coloured}) {
            x->rtbText->setSelStart(8);
            QTest::keyClicks(editor(x), QStringLiteral("<I>a"));
            QTest::keyClick(editor(x), Qt::Key_Return);
        }
        QCOMPARE(coloured->UndoStack().size(), plain->UndoStack().size());
        QCOMPARE(coloured->rtbText->Text(), plain->rtbText->Text());
    }

    // A key colours the lines it needs, not the document: on screen, and onward
    // only while the state at the line ends changes.
    void onlyWhatIsNeeded()
    {
        frmWeb *w = newWeb();
        Coloring::LiveColoring *live = w->liveColoring();
        live->setIdleColouring(false);
        QStringList lines;
        for (int i = 0; i < 3000; ++i)
            lines << QStringLiteral("<P>line %1 &amp; <B>x</B></P>").arg(i);
        lines[1700] = QStringLiteral("</STYLE>");
        live->resetStats();
        w->rtbText->setText(lines.join(QLatin1Char('\n')));
        QApplication::processEvents();
        // opening colours the first screen; the rest is left to the idle slices
        const int screen = editor(w)->height() / std::max(1, editor(w)->fontMetrics().height()) + 2;
        QVERIFY2(live->stats().blocksScanned <= screen + 2, qPrintable(QString::number(live->stats().blocksScanned)));
        QVERIFY(!live->isComplete());
        live->colourAll();
        w->rtbText->setSelStart(w->rtbText->LineIndex(1500));
        editor(w)->centerCursor();
        QApplication::processEvents();
        live->resetStats();
        QTest::keyClicks(editor(w), QStringLiteral("a"));
        QVERIFY2(live->stats().blocksScanned <= 2, qPrintable(QString::number(live->stats().blocksScanned)));

        // a STYLE opened here changes the state of every line up to its end
        live->resetStats();
        QTest::keyClicks(editor(w), QStringLiteral("<STYLE>"));
        QVERIFY(live->stats().blocksScanned >= 200);
        QVERIFY2(live->stats().blocksScanned <= 200 + 8 * screen, qPrintable(QString::number(live->stats().blocksScanned)));
        live->colourAll();
        QCOMPARE(shown(w), expected(w));
    }

    // The command colours what is left, and nothing when all is coloured.
    void commandIsInstantWhenAllIsColoured()
    {
        frmWeb *w = newWeb();
        Coloring::LiveColoring *live = w->liveColoring();
        QStringList lines;
        for (int i = 0; i < 2000; ++i)
            lines << QStringLiteral("<TR><TD ALIGN=\"left\">%1</TD></TR>").arg(i);
        w->rtbText->setText(lines.join(QLatin1Char('\n')));
        QTRY_VERIFY(live->isComplete());   // the idle slices coloured the rest
        QCOMPARE(shown(w), expected(w));
        live->resetStats();
        w->commands().action(QStringLiteral("mEDcoloringcode"))->trigger();
        QCOMPARE(live->stats().blocksScanned, 0);
        QCOMPARE(shown(w), expected(w));
    }

    // "Bezbarvý kód" stops the colouring while typing until the command runs again.
    void noColourUntilTheCommand()
    {
        frmWeb *w = newWeb();
        QTest::keyClicks(editor(w), QStringLiteral("<B>x</B>"));
        w->commands().action(QStringLiteral("mEDnonecolor"))->trigger();
        QVERIFY(!w->liveColoring());
        QTest::keyClicks(editor(w), QStringLiteral("<I>"));
        QCOMPARE(shown(w), QString(11, QLatin1Char('.')));
        w->commands().action(QStringLiteral("mEDcoloringcode"))->trigger();
        QVERIFY(w->liveColoring());
        QCOMPARE(shown(w), expected(w));
    }

    // Off: no colouring while typing, the Enter counter and the command as before.
    void optionOff()
    {
        f.main->settings().LiveColoring = false;
        frmWeb *w = newWeb();
        QVERIFY(!w->liveColoring());
        QTest::keyClicks(editor(w), QStringLiteral("<B>x</B>"));
        QCOMPARE(shown(w), QString(8, QLatin1Char('.')));
        w->commands().action(QStringLiteral("mEDcoloringcode"))->trigger();
        QCOMPARE(shown(w), QStringLiteral("TTT.TTTT"));
        // switched on in the options: the window follows when it is active again
        f.main->settings().LiveColoring = true;
        w->updateLiveColoring();
        QVERIFY(w->liveColoring());
        f.main->settings().LiveColoring = false;
        w->updateLiveColoring();
        QVERIFY(!w->liveColoring());
    }

    // Other colours in the options: the source takes them.
    void newColours()
    {
        frmWeb *w = newWeb();
        QTest::keyClicks(editor(w), QStringLiteral("<B>x</B>"));
        f.main->settings().ColorHTMLTag = 0x00FF00;
        w->updateLiveColoring();
        QCOMPARE(shown(w), QStringLiteral("TTT.TTTT"));
        QCOMPARE(w->liveColoring()->colors().tag, 0x00FF00);
    }
};

VARNEL_TEST(TestLiveColoring)
#include "tst_livecoloring.moc"
