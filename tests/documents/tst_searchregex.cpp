// "Regulární výraz" and "Celá slova" in find and replace: the expressions and
// the replacement templates, F3 and F4 with them, replace all in one pass and
// one undo step, and a bad pattern reported with its position.  With both off
// the search is the plain one (TestSearch).
#include "testregistry.h"
#include "appfixture.h"

#include "documents/docwindow.h"
#include "documents/frmsearch.h"
#include "documents/search.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestSearchRegex : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

    DocWindow *document(const QString &text)
    {
        f.main->settings().WebMode = false;
        DocWindow *w = f.docs().newDocument();
        w->rtbText->setText(text);
        w->rtbText->setSelStart(0);
        return w;
    }
    Search::State &st() { return Search::state(f.docs()); }
    QStringList messages() const
    {
        QStringList out;
        for (const Dialogs::Request &s : testutil::messages())
            out << s.text;
        return out;
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void expressions_data();
    void expressions();
    void templates_data();
    void templates();
    void dialogSwitchesAreOffAndKeptInTheState();
    void findAndReplaceNextWithGroups();
    void replaceAllIsOnePassAndOneStep();
    void wholeWordsWithoutExpression();
    void badPatternIsReportedWithItsPosition();
};

// Forward and backward searches of the expression a search state makes, on the
// text as the editor holds it (one "\n" per line break).
void TestSearchRegex::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::newRow("groups, variable length") << "id=12 id=345" << "id=(\\d+)" << true << false << true << 1 << true << 6 << 6;
    QTest::newRow("case follows the switch") << "x ABC" << "a.c" << true << false << false << 0 << true << 2 << 3;
    QTest::newRow("case kept") << "ABC abc" << "a.c" << true << false << true << 0 << true << 4 << 3;
    QTest::newRow("Unicode letters") << "kůň a pes" << "\\w+ň" << true << false << true << 0 << true << 0 << 3;
    QTest::newRow("line start") << "ab\nab" << "^ab" << true << false << true << 1 << true << 3 << 2;
    QTest::newRow("line end") << "xa\nya" << "a$" << true << false << true << 0 << true << 1 << 1;
    QTest::newRow("line break in the pattern") << "a\nb" << "a\\nb" << true << false << true << 0 << true << 0 << 3;
    QTest::newRow("dot stays in its line") << "a\nb" << "a.b" << true << false << true << 0 << true << -1 << 0;
    QTest::newRow("plain text is literal") << "abc a.c" << "a.c" << false << true << true << 0 << true << 4 << 3;
    QTest::newRow("whole words skip parts") << "pesky pes" << "pes" << false << true << true << 0 << true << 6 << 3;
    QTest::newRow("whole words with diacritics") << "kůňa kůň" << "kůň" << false << true << true << 0 << true << 5 << 3;
    QTest::newRow("whole words and expression") << "cat catalog cat" << "ca\\w" << true << true << true << 1 << true << 12 << 3;
    QTest::newRow("up: last before") << "ab ab ab" << "a." << true << false << true << 6 << false << 3 << 2;
    QTest::newRow("up: overlapping") << "aaa" << "aa" << true << false << true << 3 << false << 1 << 2;
    QTest::newRow("up: none") << "ab" << "b" << true << false << true << 1 << false << -1 << 0;
}

void TestSearchRegex::expressions()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, regex);
    QFETCH(bool, wholeWords);
    QFETCH(bool, matchCase);
    QFETCH(int, from);
    QFETCH(bool, down);
    const QRegularExpression re = Search::expression(pattern, regex, wholeWords, matchCase);
    QVERIFY(re.isValid());
    const Search::Match m = down ? Search::findForward(text, re, from) : Search::findBackward(text, re, from);
    QTEST(m.start, "start");
    if (m.found())
        QTEST(m.length, "length");
}

void TestSearchRegex::templates_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");
    // Matched: "Jan Novák" by "(\w+) (\w+)".
    QTest::newRow("groups swapped") << "\\2, \\1" << "Novák, Jan";
    QTest::newRow("whole match") << "[\\0]" << "[Jan Novák]";
    QTest::newRow("line break") << "\\1\\n\\2" << "Jan\nNovák";
    QTest::newRow("backslash") << "\\1\\\\\\2" << "Jan\\Novák";
    QTest::newRow("group that is not there") << "\\1\\9" << "Jan";
    QTest::newRow("other escapes stay") << "\\t\\x" << "\\t\\x";
    QTest::newRow("backslash at the end") << "\\1\\" << "Jan\\";
    QTest::newRow("no backslash") << "plain" << "plain";
}

void TestSearchRegex::templates()
{
    QFETCH(QString, replacement);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\w+) (\\w+)"), QRegularExpression::UseUnicodePropertiesOption)
                                          .match(QStringLiteral("Jan Novák"));
    QVERIFY(m.hasMatch());
    QTEST(Search::expandReplacement(replacement, m), "result");
}

// Both switches start off (the plain search as before) and are kept, like the
// case switch, for the next opening.
void TestSearchRegex::dialogSwitchesAreOffAndKeptInTheState()
{
    DocWindow *w = document(QStringLiteral("a.c abc"));
    frmSearch *seen = nullptr;
    QStringList states;   // what each opening showed
    f.extra = [&](const Dialogs::Request &r) -> QVariant {
        auto *d = qobject_cast<frmSearch *>(r.window);
        if (!d)
            return QVariant();
        seen = d;
        states << QStringLiteral("%1%2 %3|%4").arg(int(d->chkRegex->isChecked())).arg(int(d->chkWholeWords->isChecked()))
                      .arg(d->chkRegex->text(), d->chkWholeWords->text());
        if (!st().RegularExpression) {
            d->chkRegex->click();
            d->txtFind->setText(QStringLiteral("a.c"));
            d->cmdCancel->click();
        }
        return 0;
    };
    Search::ShowFindDialog(f.docs());
    QVERIFY(seen);
    QVERIFY(st().RegularExpression);
    QVERIFY(!st().WholeWords);
    Search::ShowFindDialog(f.docs());
    QCOMPARE(states, (QStringList{QStringLiteral("00 R&egulární výraz|Celá &slova"),
                                  QStringLiteral("10 R&egulární výraz|Celá &slova")}));
    // With the expression "a.c" F3 finds the first three characters, then "abc".
    w->rtbText->setSelStart(0);
    st().FreshSearch = true;
    QVERIFY(Search::FindText(f.docs()));
    QCOMPARE(w->rtbText->SelStart(), 0);
    QVERIFY(Search::FindText(f.docs()));
    QCOMPARE(w->rtbText->SelStart(), 4);
}

// F3 selects matches of any length across CR LF line ends; F4 replaces the
// selection by the template filled from it.
void TestSearchRegex::findAndReplaceNextWithGroups()
{
    DocWindow *w = document(QStringLiteral("x\r\nid=12\r\nid=345"));
    RichTextBox *r = w->rtbText;
    st().RegularExpression = true;
    st().FindWhat = QStringLiteral("id=(\\d+)");
    st().ReplaceWith = QStringLiteral("\\1:id");
    st().FreshSearch = true;
    QVERIFY(Search::FindText(f.docs()));
    QCOMPARE(r->SelStart(), 3);
    QCOMPARE(r->SelText(), QStringLiteral("id=12"));
    Search::ReplaceNext(f.docs());
    QCOMPARE(r->Text(), QStringLiteral("x\r\n12:id\r\nid=345"));
    QCOMPARE(r->SelText(), QStringLiteral("id=345"));
    Search::ReplaceNext(f.docs());
    QCOMPARE(r->Text(), QStringLiteral("x\r\n12:id\r\n345:id"));
    QCOMPARE(messages(), QStringList{QStringLiteral("Ukončení nahrazování: \"id=(\\d+)\" za \"\\1:id\"   ")});
    // A selection the expression does not match gets the template without groups.
    r->select(0, 1);
    st().ReplaceWith = QStringLiteral("<\\0\\1>");
    Search::ReplaceNext(f.docs());
    QVERIFY(r->Text().startsWith(QStringLiteral("<x>\r\n")));
}

// Replace all: every match left to right, each with its own groups, in one
// pass, undone and redone as one step; "\n" makes line breaks; the case switch applies.
void TestSearchRegex::replaceAllIsOnePassAndOneStep()
{
    DocWindow *w = document(QString());
    RichTextBox *r = w->rtbText;
    r->setTextRTF(QStringLiteral("{\\rtf1\\ansi {\\b Jan Nov\\'e1k}, petr svoboda\\par EVA Dvo\\u345?\\'e1kov\\'e1}"));
    const QString before = r->Text();
    const int steps = int(w->UndoStack().size());
    st().RegularExpression = true;
    st().MatchCase = 0;
    QCOMPARE(Search::ReplaceAll(f.docs(), QStringLiteral("([a-zá-ž]+) (\\w+)"), QStringLiteral("\\2 \\1")), 3);
    const QString after = QStringLiteral("Novák Jan, svoboda petr\r\nDvořáková EVA");
    QCOMPARE(r->Text(), after);
    QCOMPARE(int(w->UndoStack().size()), steps + 1);
    QCOMPARE(w->history()->shadowText(), r->document()->toRawText());
    r->select(0, 3);
    QCOMPARE(r->SelBold(), std::optional<bool>(true));   // the match keeps the formatting of its first character
    w->Undo();
    QCOMPARE(r->Text(), before);
    w->Redo();
    QCOMPARE(r->Text(), after);
    QCOMPARE(messages().last(), QStringLiteral("Nahrazování \"([a-zá-ž]+) (\\w+)\" za \"\\2 \\1\"\r\nje ukončeno."));

    // Line breaks made by "\n", empty matches at every line start, case kept.
    r->setText(QStringLiteral("a,b\r\nc"));
    QCOMPARE(Search::ReplaceAll(f.docs(), QStringLiteral(","), QStringLiteral("\\n")), 1);
    QCOMPARE(r->Text(), QStringLiteral("a\r\nb\r\nc"));
    QCOMPARE(Search::ReplaceAll(f.docs(), QStringLiteral("^"), QStringLiteral("> ")), 3);
    QCOMPARE(r->Text(), QStringLiteral("> a\r\n> b\r\n> c"));
    QCOMPARE(w->history()->shadowText(), r->document()->toRawText());
    st().MatchCase = 1;
    QCOMPARE(Search::ReplaceAll(f.docs(), QStringLiteral("A|B"), QStringLiteral("x")), 0);
    w->Undo();
    w->Undo();
    QCOMPARE(r->Text(), QStringLiteral("a,b\r\nc"));
}

// "Celá slova" alone: the text as it is, only whole words, replaced as replace
// all always did (with its case, the replacement as written).
void TestSearchRegex::wholeWordsWithoutExpression()
{
    DocWindow *w = document(QStringLiteral("pes pesky Pes pes\\1"));
    RichTextBox *r = w->rtbText;
    st().WholeWords = true;
    st().FindWhat = QStringLiteral("pes");
    st().FreshSearch = true;
    QVERIFY(Search::FindText(f.docs()));
    QCOMPARE(r->SelStart(), 0);
    QVERIFY(Search::FindText(f.docs()));
    QCOMPARE(r->SelStart(), 10);   // "Pes": the search follows the case switch (off)
    QCOMPARE(Search::ReplaceAll(f.docs(), QStringLiteral("pes"), QStringLiteral("k\\1")), 2);
    QCOMPARE(r->Text(), QStringLiteral("k\\1 pesky Pes k\\1\\1"));
}

// A bad pattern: the error and its position in Czech, nothing found or changed.
void TestSearchRegex::badPatternIsReportedWithItsPosition()
{
    DocWindow *w = document(QStringLiteral("ab(c"));
    RichTextBox *r = w->rtbText;
    st().RegularExpression = true;
    st().FindWhat = QStringLiteral("b(c");
    QVERIFY(!Search::FindText(f.docs()));
    QCOMPARE(messages().size(), 1);
    const QString m = messages().first();
    QVERIFY2(m.startsWith(QStringLiteral("Chybný regulární výraz \"b(c\":\r\n")), qPrintable(m));
    QCOMPARE(m, QStringLiteral("Chybný regulární výraz \"b(c\":\r\nchybí uzavírací závorka (na pozici 4)."));
    QCOMPARE(testutil::messages().first().icon, QMessageBox::Warning);
    QCOMPARE(r->SelLength(), 0);
    QCOMPARE(Search::ReplaceAll(f.docs(), QStringLiteral("(?<x"), QStringLiteral("y")), -1);
    QCOMPARE(r->Text(), QStringLiteral("ab(c"));
    QCOMPARE(messages().size(), 2);
    QVERIFY(!messages().last().contains(QStringLiteral("je ukončeno")));
    // In the dialog the caret of the find box goes to the error.
    int caret = -1;
    bool stayedOpen = false;
    f.extra = [&](const Dialogs::Request &req) -> QVariant {
        if (auto *d = qobject_cast<frmSearch *>(req.window)) {
            d->show();
            d->txtFind->setText(QStringLiteral("ab[c"));
            d->cmdFind->click();
            stayedOpen = d->isVisible();
            caret = d->txtFind->cursorPosition();
            d->cmdCancel->click();
            return 0;
        }
        return QVariant();
    };
    Search::ShowFindDialog(f.docs());
    QVERIFY(stayedOpen);
    QCOMPARE(caret, 4);
}

VARNEL_TEST(TestSearchRegex)
#include "tst_searchregex.moc"
