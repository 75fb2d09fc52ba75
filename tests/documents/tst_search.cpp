// Find, replace and go to line on a document in the loaded main window: the
// dialog's states, repeated F3 and F4, the messages word for word, replace all
// (one undo step, formatting kept) and the go-to-line window.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/docwindow.h"
#include "documents/frmgoline.h"
#include "documents/frmsearch.h"
#include "documents/registry.h"
#include "documents/search.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

class TestSearch : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

    DocWindow *document(const QString &text, bool web = false)
    {
        f.main->settings().WebMode = web;
        DocWindow *w = f.docs().newDocument();
        w->rtbText->setText(text);
        w->rtbText->setSelStart(0);
        return w;
    }
    QStringList messages() const
    {
        QStringList out;
        for (const Dialogs::Request &s : testutil::messages())
            out << s.text;
        return out;
    }
    // The find dialog is handed to work instead of running modally (an empty
    // function puts the fixture's answers back).
    std::function<QVariant(const Dialogs::Request &)> m_answers;
    void onFindDialog(const std::function<void(frmSearch *)> &work)
    {
        if (!work) {
            f.dialogs->answerer = m_answers;
            return;
        }
        m_answers = f.dialogs->answerer;
        f.dialogs->answerer = [this, work](const Dialogs::Request &r) -> QVariant {
            if (auto *d = qobject_cast<frmSearch *>(r.window)) {
                work(d);
                return 0;
            }
            return m_answers(r);
        };
    }
    // Opens the find dialog and lets do() work in it.
    void withDialog(const std::function<void(frmSearch *)> &work)
    {
        onFindDialog([&](frmSearch *d) {
            d->show();
            work(d);
        });
        Search::ShowFindDialog(f.docs());
        onFindDialog({});
    }

private slots:
    void init()
    {
        f.start();
    }
    void cleanup() { f.stop(); }

    void searchFunctions_data();
    void searchFunctions();
    void dialogStartsFromSelectionAndState();
    void repeatedFindWalksDownThenReports();
    void upwardsFromTheStartFindsNothing();
    void upwardsWalksBack();
    void caseRules();
    void replaceNextReplacesAndFinds();
    void replaceAllKeepsFormattingAndIsOneStep();
    void cancelKeepsTheDialogsValues();
    void positionsBeyondSixteenBits_data();
    void positionsBeyondSixteenBits();
    void goToLine();
    void goToLineEnterTakesThePreset();
};

void TestSearch::searchFunctions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("found");
    QTest::newRow("down at the start") << "abc abc" << "abc" << 0 << true << false << 0;
    QTest::newRow("down skips") << "abc abc" << "abc" << 1 << true << false << 4;
    QTest::newRow("down none") << "abc abc" << "abc" << 5 << true << false << -1;
    QTest::newRow("down ignoring case") << "x ABC" << "abc" << 0 << true << false << 2;
    QTest::newRow("down with case") << "abc ABC" << "ABC" << 0 << true << true << 4;
    QTest::newRow("down across CR LF") << "a\r\nb" << "\r\nb" << 0 << true << true << 1;
    QTest::newRow("up from the start") << "abc" << "abc" << 0 << false << false << -1;
    QTest::newRow("up just before the caret") << "xab" << "a" << 2 << false << false << 1;
    QTest::newRow("up skips the match at the caret") << "ab ab" << "ab" << 3 << false << false << 0;
    QTest::newRow("up ignoring case") << "ÁBC x" << "ábc" << 5 << false << false << 0;
    QTest::newRow("up with case") << "abc ABC x" << "abc" << 9 << false << true << 0;
}

void TestSearch::searchFunctions()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(int, from);
    QFETCH(bool, down);
    QFETCH(bool, matchCase);
    const int k = down ? Search::findForward(text, pattern, from, matchCase) : Search::findBackward(text, pattern, from, matchCase);
    QTEST(k, "found");
}

// The find text comes from the selection, else from the last search; the
// buttons wait for a find text; direction, replacement and case from the state.
void TestSearch::dialogStartsFromSelectionAndState()
{
    DocWindow *w = document(QStringLiteral("one two"));
    Search::state(f.docs()).FindWhat = QStringLiteral("old");
    Search::state(f.docs()).ReplaceWith = QStringLiteral("new");
    Search::state(f.docs()).MatchCase = 1;
    f.main->settings().SearchDirection = 0;
    withDialog([](frmSearch *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Najít a nahradit..."));
        QCOMPARE(d->txtFind->text(), QStringLiteral("old"));
        QCOMPARE(d->txtReplace->text(), QStringLiteral("new"));
        QVERIFY(d->optUp->isChecked());
        QVERIFY(d->chkMatchCase->isChecked());
        QVERIFY(d->cmdFind->isEnabled() && d->cmdReplace->isEnabled() && d->cmdReplaceAll->isEnabled());
        d->txtFind->clear();
        QVERIFY(!d->cmdFind->isEnabled() && !d->cmdReplace->isEnabled() && !d->cmdReplaceAll->isEnabled());
        QVERIFY(d->cmdFind->isDefault());
        QCOMPARE(d->cmdHelp->toolTip(), QStringLiteral("Nápověda"));
    });
    w->rtbText->select(4, 3);
    withDialog([](frmSearch *d) { QCOMPARE(d->txtFind->text(), QStringLiteral("two")); });
    // F3 with nothing to find opens the dialog.
    Search::state(f.docs()).FindWhat.clear();
    bool opened = false;
    onFindDialog([&](frmSearch *) { opened = true; });
    Search::FindNext(f.docs());
    onFindDialog({});
    QVERIFY(opened);
}

// "&Hledat" finds and closes the dialog; F3 walks through all occurrences and
// then reports; the next F3 searches from the caret again.
void TestSearch::repeatedFindWalksDownThenReports()
{
    DocWindow *w = document(QStringLiteral("abc x abc\r\nabc"));
    RichTextBox *r = w->rtbText;
    withDialog([&](frmSearch *d) {
        d->txtFind->setText(QStringLiteral("abc"));
        d->cmdFind->click();
        QVERIFY(!d->isVisible());
        QVERIFY(Search::openDialog(f.docs()) == d);   // closed, not deleted, until the command ends
    });
    QCOMPARE(r->SelStart(), 0);
    QCOMPARE(r->SelLength(), 3);
    QAction *f3 = w->commands().action(QStringLiteral("mEfindnext"));
    f3->trigger();
    QCOMPARE(r->SelStart(), 6);
    f3->trigger();
    QCOMPARE(r->SelStart(), 11);
    QVERIFY(testutil::messages().isEmpty());
    f3->trigger();
    QCOMPARE(messages(), QStringList{QStringLiteral("Ukončení hledání: \"abc\"")});
    QCOMPARE(testutil::messages().first().title, QStringLiteral("Varnel Text Editor"));
    QCOMPARE(r->SelStart(), 11);   // the selection stays
    QCOMPARE(r->SelLength(), 3);
    // The user moves the caret back: F3 goes on from there.
    r->setSelStart(5);
    f3->trigger();
    QCOMPARE(r->SelStart(), 6);
}

void TestSearch::upwardsFromTheStartFindsNothing()
{
    DocWindow *w = document(QStringLiteral("abc abc"));
    f.main->settings().SearchDirection = 0;
    Search::state(f.docs()).FindWhat = QStringLiteral("abc");
    QVERIFY(!Search::FindText(f.docs()));
    QCOMPARE(messages(), QStringList{QStringLiteral("Ukončení hledání: \"abc\"")});
    QCOMPARE(w->rtbText->SelStart(), 0);
}

void TestSearch::upwardsWalksBack()
{
    DocWindow *w = document(QStringLiteral("ab ab ab"));
    RichTextBox *r = w->rtbText;
    r->setSelStart(8);
    withDialog([](frmSearch *d) {
        d->optUp->click();
        d->txtFind->setText(QStringLiteral("ab"));
        d->cmdFind->click();
    });
    QCOMPARE(f.main->settings().SearchDirection, short(0));
    QCOMPARE(r->SelStart(), 6);
    Search::FindNext(f.docs());
    QCOMPARE(r->SelStart(), 3);
    Search::FindNext(f.docs());
    QCOMPARE(r->SelStart(), 0);
    Search::FindNext(f.docs());
    QCOMPARE(testutil::messages().size(), 1);
}

// Case: the search follows the check box; replace all always compares exactly.
void TestSearch::caseRules()
{
    DocWindow *w = document(QStringLiteral("abc ABC Abc"));
    RichTextBox *r = w->rtbText;
    Search::state(f.docs()).FindWhat = QStringLiteral("ABC");
    Search::state(f.docs()).FreshSearch = true;
    QVERIFY(Search::FindText(f.docs()));
    QCOMPARE(r->SelStart(), 0);        // the lower-case occurrence
    Search::state(f.docs()).MatchCase = 1;
    r->setSelStart(0);
    Search::state(f.docs()).FreshSearch = true;
    QVERIFY(Search::FindText(f.docs()));
    QCOMPARE(r->SelStart(), 4);
    Search::state(f.docs()).MatchCase = 0;
    withDialog([](frmSearch *d) {
        d->txtFind->setText(QStringLiteral("ABC"));
        d->txtReplace->setText(QStringLiteral("x"));
        d->cmdReplaceAll->click();
        QVERIFY(d->isVisible());   // the dialog stays open
    });
    QCOMPARE(r->Text(), QStringLiteral("abc x Abc"));
    QCOMPARE(messages().last(), QStringLiteral("Nahrazování \"ABC\" za \"x\"\r\nje ukončeno."));
    QCOMPARE(Search::state(f.docs()).FindWhat, QStringLiteral("ABC"));   // not taken from the dialog
}

// F4: the selection is replaced (not compared first), then the next occurrence
// is selected; at the end the replace message, three blanks included.
void TestSearch::replaceNextReplacesAndFinds()
{
    DocWindow *w = document(QStringLiteral("aa b aa"));
    RichTextBox *r = w->rtbText;
    Search::state(f.docs()).FindWhat = QStringLiteral("a");
    Search::state(f.docs()).ReplaceWith = QString();
    Search::state(f.docs()).FreshSearch = true;
    QVERIFY(Search::FindText(f.docs()));
    QAction *f4 = w->commands().action(QStringLiteral("mEreplacenext"));
    for (int i = 0; i < 4; ++i)
        f4->trigger();
    // Every occurrence, also the one right behind an empty replacement.
    QCOMPARE(r->Text(), QStringLiteral(" b "));
    QCOMPARE(messages(), QStringList{QStringLiteral("Ukončení nahrazování: \"a\" za \"\"   ")});
    // "Nah&radit" only selects the next occurrence.
    r->setText(QStringLiteral("x1 x2"));
    r->setSelStart(0);
    withDialog([&](frmSearch *d) {
        d->txtFind->setText(QStringLiteral("x"));
        d->txtReplace->setText(QStringLiteral("yy"));
        d->cmdReplace->click();
    });
    QCOMPARE(r->Text(), QStringLiteral("x1 x2"));
    QCOMPARE(r->SelStart(), 0);
    Search::ReplaceNext(f.docs());
    QCOMPARE(r->Text(), QStringLiteral("yy1 x2"));
    QCOMPARE(r->SelStart(), 4);
    QCOMPARE(r->SelLength(), 1);
    // Upwards the next search starts before the replacement.
    f.main->settings().SearchDirection = 0;
    r->setText(QStringLiteral("x x x"));
    r->select(4, 1);
    Search::state(f.docs()).FindWhat = QStringLiteral("x");
    Search::state(f.docs()).ReplaceWith = QStringLiteral("xx");
    Search::ReplaceNext(f.docs());
    QCOMPARE(r->Text(), QStringLiteral("x x xx"));
    QCOMPARE(r->SelStart(), 2);
}

// Replace all is one undo step and keeps the formatting of the text around the
// replacements.
void TestSearch::replaceAllKeepsFormattingAndIsOneStep()
{
    DocWindow *w = document(QString());
    RichTextBox *r = w->rtbText;
    r->setTextRTF(QStringLiteral("{\\rtf1\\ansi {\\b bold a} plain a\\par a}"));
    const QString before = r->Text();
    const int steps = int(w->UndoStack().size());
    QCOMPARE(Search::ReplaceAll(f.docs(), QStringLiteral("a"), QStringLiteral("AA")), 4);
    QCOMPARE(r->Text(), QString(before).replace(QLatin1Char('a'), QStringLiteral("AA")));
    QCOMPARE(int(w->UndoStack().size()), steps + 1);
    r->select(0, 4);
    QCOMPARE(r->SelBold(), std::optional<bool>(true));
    w->Undo();
    QCOMPARE(r->Text(), before);
    r->select(0, 4);
    QCOMPARE(r->SelBold(), std::optional<bool>(true));
    // The bold run between the first occurrences stays bold through undo and redo.
    w->Redo();
    QCOMPARE(r->Text(), QString(before).replace(QLatin1Char('a'), QStringLiteral("AA")));
    w->Undo();
    r->select(0, 4);
    QCOMPARE(r->SelBold(), std::optional<bool>(true));
    QCOMPARE(w->history()->shadowText(), r->document()->toRawText());

    // Line breaks in the text found and in the replacement.
    r->setText(QStringLiteral("x\r\ny x\r\ny\r\nx"));
    const QString lines = r->Text();
    QCOMPARE(Search::ReplaceAll(f.docs(), QStringLiteral("x\r\ny"), QStringLiteral("1\r\n2\r\n3")), 2);
    QCOMPARE(r->Text(), QStringLiteral("1\r\n2\r\n3 1\r\n2\r\n3\r\nx"));
    QCOMPARE(w->history()->shadowText(), r->document()->toRawText());
    w->Undo();
    QCOMPARE(r->Text(), lines);
    w->Redo();
    QCOMPARE(r->Text(), QStringLiteral("1\r\n2\r\n3 1\r\n2\r\n3\r\nx"));
}

// "&Zrušit" takes the find text, the replacement and the case switch.
void TestSearch::cancelKeepsTheDialogsValues()
{
    document(QStringLiteral("text"));
    withDialog([](frmSearch *d) {
        d->txtFind->setText(QStringLiteral("find me"));
        d->txtReplace->setText(QStringLiteral("by this"));
        d->chkMatchCase->click();
        d->cmdCancel->click();
    });
    QCOMPARE(Search::state(f.docs()).FindWhat, QStringLiteral("find me"));
    QCOMPARE(Search::state(f.docs()).ReplaceWith, QStringLiteral("by this"));
    QCOMPARE(Search::state(f.docs()).MatchCase, short(1));
}

void TestSearch::positionsBeyondSixteenBits_data()
{
    QTest::addColumn<bool>("web");
    QTest::newRow("text") << false;
    QTest::newRow("web") << true;
}

// A match beyond character 32,767 is found like any other, in both directions.
void TestSearch::positionsBeyondSixteenBits()
{
    QFETCH(bool, web);
    QString text;
    for (int i = 0; i < 800; ++i)
        text += QString(60, QLatin1Char('.')) + QStringLiteral("\r\n");
    text += QStringLiteral("needle");
    const int at = int(text.size()) - 6;
    QVERIFY(at > 40000);
    DocWindow *w = document(text + QStringLiteral(" tail needle"), web);
    RichTextBox *r = w->rtbText;
    Search::state(f.docs()).FindWhat = QStringLiteral("needle");
    QVERIFY(Search::FindText(f.docs()));
    QCOMPARE(r->SelStart(), at);
    QCOMPARE(r->SelText(), QStringLiteral("needle"));
    QVERIFY(Search::FindText(f.docs()));
    QCOMPARE(r->SelStart(), at + 12);
    f.main->settings().SearchDirection = 0;
    QVERIFY(Search::FindText(f.docs()));
    QCOMPARE(r->SelStart(), at);
}

void TestSearch::goToLine()
{
    DocWindow *w = document(QStringLiteral("1\r\n2\r\n3\r\nline four\r\nfive"));
    RichTextBox *r = w->rtbText;
    w->commands().action(QStringLiteral("mEgoto"))->trigger();
    frmGoLine *g = Search::goLineWindow(f.docs());
    QVERIFY(g);
    QCOMPARE(g->windowTitle(), QStringLiteral("  Přejít na řádek"));
    QCOMPARE(g->txtGo->text(), QStringLiteral("1"));
    QCOMPARE(g->lineCount(), 5);
    QVERIFY(g->cmdGo->isEnabled());   // the preset line counts
    // Digits only.
    g->txtGo->clear();
    QTest::keyClicks(g->txtGo, QStringLiteral("1a0"));
    QCOMPARE(g->txtGo->text(), QStringLiteral("10"));
    QVERIFY(g->cmdGo->isEnabled());
    g->cmdGo->click();
    QCOMPARE(messages(), QStringList{QStringLiteral("Prosím zadejte menší číslo než 10, řádků je podstatně méně!")});
    QVERIFY(Search::goLineWindow(f.docs()));
    g->txtGo->setText(QStringLiteral("0"));
    g->cmdGo->click();
    QCOMPARE(messages().last(), QStringLiteral("Neplatné číslo řádku"));
    // The spin control stops at the line count.
    g->txtGo->setText(QStringLiteral("4"));
    g->udUp->click();
    g->udUp->click();
    QCOMPARE(g->txtGo->text(), QStringLiteral("5"));
    g->txtGo->clear();
    QVERIFY(!g->cmdGo->isEnabled());
    g->txtGo->setText(QStringLiteral("4"));
    g->cmdGo->click();
    QCOMPARE(r->SelStart(), 9);
    QCOMPARE(r->SelLength(), 0);
    QTRY_VERIFY(!Search::goLineWindow(f.docs()));
}

// Enter right after opening goes to the preset line.
void TestSearch::goToLineEnterTakesThePreset()
{
    DocWindow *w = document(QStringLiteral("1\r\n2\r\n3"));
    w->rtbText->setSelStart(4);
    w->commands().action(QStringLiteral("mEgoto"))->trigger();
    frmGoLine *g = Search::goLineWindow(f.docs());
    QVERIFY(g);
    QTest::keyClick(g->txtGo, Qt::Key_Return);
    QCOMPARE(w->rtbText->SelStart(), 0);
    QTRY_VERIFY(!Search::goLineWindow(f.docs()));
}

VARNEL_TEST(TestSearch)
#include "tst_search.moc"
