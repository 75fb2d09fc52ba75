// Spell checking: the words worth checking (in web documents only the text), the
// dictionaries and their Czech names, the checker with the personal word list,
// and the underline of the document windows: a layout format of the paragraphs
// on screen that typing moves, that saving, printing, undo and the colouring
// never see; the right-button items and the tools menu.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/docwindow.h"
#include "documents/spellcheck.h"
#include "documents/spellunderline.h"
#include "platform/inifile.h"
#include "platform/settings.h"
#include "web/coloring.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace {
QString joinWords(const QString &text, const QList<Spell::Word> &words)
{
    QStringList out;
    for (const Spell::Word &w : words)
        out << text.mid(w.start, w.length);
    return out.join(QLatin1Char('|'));
}

// The underlined words of the paragraphs, in order.
QStringList underlined(RichTextBox *r)
{
    QStringList out;
    for (QTextBlock b = r->document()->begin(); b.isValid(); b = b.next())
        for (const QTextLayout::FormatRange &f : b.layout()->formats()) {
            if (f.format.underlineStyle() != QTextCharFormat::WaveUnderline || f.format.underlineColor() != QColor(Qt::red))
                out << QStringLiteral("?not a red wave?");
            out << b.text().mid(f.start, f.length);
        }
    return out;
}
} // namespace

class TestSpell : public QObject
{
    Q_OBJECT
private:
    AppFixture f;
    QTemporaryDir m_tmp;
    Spell::Checker &checker() { return Spell::Checker::instance(); }

    DocWindow *document(const QString &text, bool web = false)
    {
        f.main->settings().WebMode = web;
        DocWindow *w = f.docs().newDocument();
        w->rtbText->setText(text);
        w->rtbText->setSelStart(0);
        return w;
    }
    // Checks now, with the dictionary loaded.
    void check(DocWindow *w)
    {
        SpellUnderline *u = SpellUnderline::of(w);
        QVERIFY(u);
        u->checkNow();
        checker().waitUntilLoaded();
        u->checkNow();
    }
    QPoint screenPointOf(DocWindow *w, int qtPos)
    {
        QTextCursor c(w->rtbText->document());
        c.setPosition(qtPos);
        QRect rect;
        if (QTextEdit *t = w->rtbText->richEdit())
            rect = t->cursorRect(c);
        else
            rect = w->rtbText->plainEdit()->cursorRect(c);
        return w->rtbText->editor()->viewport()->mapToGlobal(rect.center() + QPoint(2, 0));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        Spell::setPersonalListPath(m_tmp.filePath(QStringLiteral("pravopis.txt")));
    }
    void init()
    {
        QFile::remove(Spell::personalListPath());
        checker().resetSession();
        f.start();
    }
    void cleanup() { f.stop(); }

    void words_data();
    void words();
    void markupStateGoesAcrossParagraphs();
    void dictionariesByCzechName();
    void checkerAndPersonalList();
    void underlineIsALayoutFormatOnly();
    void webDocumentsUnderlineOnlyTheText();
    void typingMovesTheUnderlines();
    void popupItems();
    void toolsMenuSwitchesAndChoosesTheLanguage();
    void missingDictionaryTurnsCheckingOff();
};

void TestSpell::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("markup");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << "Dobrý den, světe!" << false << "Dobrý|den|světe";
    QTest::newRow("digits, one letter, addresses")
        << "a 3D h2o v www.seznam.cz x@y.cz http://a.cz/slovo slovo" << false << "slovo";
    QTest::newRow("apostrophe and hyphen") << "don't česko-slovenský" << false << "don't|česko|slovenský";
    QTest::newRow("markup in a text document is text") << "<b>tučně</b>" << false << "tučně";
    QTest::newRow("tags and attributes") << "<p class=\"nadpis\" title='chybaa'>Ahoj <b>světe</b></p>" << true << "Ahoj|světe";
    QTest::newRow("entities") << "p&aacute;d a&#225; &nbsp; pes & kočka" << true << "pes|kočka";
    QTest::newRow("script and style") << "<script>var xyz;</script>text<style>p{color:red}</style>konec" << true
                                      << "text|konec";
    QTest::newRow("empty script") << "<script src=\"a.js\"/>text" << true << "text";
    QTest::newRow("comment") << "<!-- komentář --> slovo" << true << "slovo";
    QTest::newRow("server code") << "<?php echo $abc; ?> slovo <% x %> dál" << true << "slovo|dál";
    QTest::newRow("less than in text") << "a < b slovo" << true << "slovo";
    QTest::newRow("quoted greater than") << "<a title=\"x > y\">odkaz</a>" << true << "odkaz";
}

void TestSpell::words()
{
    QFETCH(QString, text);
    QFETCH(bool, markup);
    Spell::MarkupState st;
    QTEST(joinWords(text, Spell::words(text, markup ? &st : nullptr)), "expected");
}

// A script, a tag or a comment that goes on over several paragraphs.
void TestSpell::markupStateGoesAcrossParagraphs()
{
    const QStringList lines = {QStringLiteral("<script type=\"text/javascript\">"), QStringLiteral("var abcd = 1;"),
                               QStringLiteral("</script> slovo <a href=\"x\""), QStringLiteral("title=\"chybaa\">odkaz <!-- ne"),
                               QStringLiteral("tady ne --> ano")};
    Spell::MarkupState st;
    QStringList found;
    for (const QString &l : lines)
        found << joinWords(l, Spell::words(l, &st));
    QCOMPARE(found, (QStringList{QString(), QString(), QStringLiteral("slovo"), QStringLiteral("odkaz"), QStringLiteral("ano")}));
    QVERIFY(st == Spell::MarkupState());
}

void TestSpell::dictionariesByCzechName()
{
    QCOMPARE(Spell::languageName(QStringLiteral("cs_CZ")), QStringLiteral("čeština"));
    QCOMPARE(Spell::languageName(QStringLiteral("en_US")), QStringLiteral("angličtina (USA)"));
    QCOMPARE(Spell::languageName(QStringLiteral("en_GB")), QStringLiteral("angličtina (Velká Británie)"));
    QCOMPARE(Spell::languageName(QStringLiteral("de_AT")), QStringLiteral("němčina (Rakousko)"));
    QCOMPARE(Spell::languageName(QStringLiteral("xx_YY")), QStringLiteral("xx_YY"));
    QStringList names;
    for (const Spell::Dictionary &d : Spell::installedDictionaries())
        names << d.code + QLatin1Char('=') + d.name;
    QVERIFY2(names.contains(QStringLiteral("cs_CZ=čeština")), qPrintable(names.join(QLatin1Char(' '))));
    QVERIFY2(names.contains(QStringLiteral("en_US=angličtina (USA)")), qPrintable(names.join(QLatin1Char(' '))));
}

void TestSpell::checkerAndPersonalList()
{
    checker().setLanguage(QStringLiteral("cs_CZ"));
    checker().waitUntilLoaded();
    QCOMPARE(checker().status(), Spell::Checker::Status::Ready);
    QVERIFY(checker().isCorrect(QStringLiteral("kůň")));
    QVERIFY(checker().isCorrect(QStringLiteral("Žluťoučký")));
    QVERIFY(!checker().isCorrect(QStringLiteral("kůňě")));
    const QStringList s = checker().suggestions(QStringLiteral("kůňě"));
    QVERIFY(!s.isEmpty() && s.size() <= 8);
    QVERIFY(checker().suggestions(QStringLiteral("prjkltcvzx")).size() <= 8);
    // "Ignorovat vše": this run only.
    QVERIFY(!checker().isCorrect(QStringLiteral("Varnelu")));
    checker().ignore(QStringLiteral("Varnelu"));
    QVERIFY(checker().isCorrect(QStringLiteral("Varnelu")));
    // "Přidat do slovníku": UTF-8, one word a line, read again at the next start.
    QVERIFY(checker().addToPersonal(QStringLiteral("Šťovíčkův")));
    QVERIFY(checker().addToPersonal(QStringLiteral("abcčd")));
    QCOMPARE(testutil::readAll(Spell::personalListPath()), QStringLiteral("abcčd\nŠťovíčkův\n").toUtf8());
    checker().resetSession();
    QVERIFY(!checker().isCorrect(QStringLiteral("Varnelu")));
    QVERIFY(checker().isCorrect(QStringLiteral("Šťovíčkův")));
    // A list that cannot be written: the word is known this run, the caller is told.
    const QString saved = Spell::personalListPath();
    Spell::setPersonalListPath(QStringLiteral("/proc/nelze/pravopis.txt"));
    QString error;
    QVERIFY(!checker().addToPersonal(QStringLiteral("Qwrtzq"), &error));
    QVERIFY(checker().isCorrect(QStringLiteral("Qwrtzq")));
    Spell::setPersonalListPath(saved);
}

// The underline is a red wave over the misspelt words of the paragraphs on
// screen, held by their layouts: the document's text and formats, its undo
// history, modified flag, saved file and printed copy do not have it.
void TestSpell::underlineIsALayoutFormatOnly()
{
    DocWindow *w = document(QStringLiteral("Toto je chybné slovoo.\r\nDruhý řádek bez chyb, třetí s chybouu."));
    RichTextBox *r = w->rtbText;
    w->setModified(false);
    const int steps = int(w->UndoStack().size());
    const QString rtf = r->TextRTF();
    check(w);
    QCOMPARE(underlined(r), (QStringList{QStringLiteral("slovoo"), QStringLiteral("chybouu")}));
    QCOMPARE(int(w->UndoStack().size()), steps);
    QVERIFY(!w->isModified());
    QCOMPARE(r->TextRTF(), rtf);
    for (QTextBlock b = r->document()->begin(); b.isValid(); b = b.next())
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it)
            QCOMPARE(it.fragment().charFormat().underlineStyle(), QTextCharFormat::NoUnderline);
    // The printed copy is a clone of the document: no layout formats.
    std::unique_ptr<QTextDocument> copy(r->document()->clone());
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next())
        QVERIFY(b.layout()->formats().isEmpty());
    // Undo and redo of a change do not bring an underline into the text either.
    r->setSelStart(0);
    r->setSelText(QStringLiteral("Nové "));
    w->Undo();
    QCOMPARE(r->TextRTF(), rtf);
    // Switched off: gone.
    f.main->settings().SpellCheck = false;
    SpellUnderline::of(w)->checkNow();
    QVERIFY(underlined(r).isEmpty());
}

void TestSpell::webDocumentsUnderlineOnlyTheText()
{
    DocWindow *w = document(QStringLiteral("<P TITLE=\"chybaa\">dobré slovoo &amp; kůň</P>\r\n"
                                           "<SCRIPT>\r\nvar chybaa;\r\n</SCRIPT>\r\n<!-- chybaa -->chybaa"),
                            true);
    RichTextBox *r = w->rtbText;
    check(w);
    QCOMPARE(underlined(r), (QStringList{QStringLiteral("slovoo"), QStringLiteral("chybaa")}));
    QCOMPARE(r->document()->lastBlock().layout()->formats().size(), 1);
    // The colouring (character formats) and the underline lie over each other.
    Coloring::ColorColoringCode(r);
    QCOMPARE(underlined(r), (QStringList{QStringLiteral("slovoo"), QStringLiteral("chybaa")}));
    SpellUnderline::of(w)->checkNow();
    QCOMPARE(underlined(r), (QStringList{QStringLiteral("slovoo"), QStringLiteral("chybaa")}));
    // Style sheets and scripts are not checked.
    const QString css = f.dir + QStringLiteral("/styl.css");
    testutil::writeAll(css, "p { colr: redd }\n");
    DocWindow *c = Documents::OpenDocumentFile(f.docs(), css);
    QVERIFY(c);
    QVERIFY(!SpellUnderline::of(c)->applies());
    check(c);
    QVERIFY(underlined(c->rtbText).isEmpty());
}

// Typing changes no underline (a big rich document would lay out everything
// after the paragraph on every key); the check after the pause puts them right.
// Paragraphs joined or split, and ranges beyond a paragraph's end, lose theirs at once.
void TestSpell::typingMovesTheUnderlines()
{
    DocWindow *w = document(QStringLiteral("jedna chybaa dva chybaa\r\nchybaa"));
    RichTextBox *r = w->rtbText;
    check(w);
    QTextBlock first = r->document()->begin();
    QCOMPARE(first.layout()->formats().size(), 2);
    QCOMPARE(first.layout()->formats().at(0).start, 6);
    r->setSelStart(0);
    r->setSelText(QStringLiteral("xy "));
    first = r->document()->begin();
    QCOMPARE(first.layout()->formats().size(), 2);
    QCOMPARE(first.layout()->formats().at(0).start, 6);   // until the pause
    check(w);
    QCOMPARE(underlined(r), (QStringList{QStringLiteral("xy"), QStringLiteral("chybaa"), QStringLiteral("chybaa"),
                                         QStringLiteral("chybaa")}));
    // Deleting the end of the paragraph: the range beyond it goes at once.
    r->select(20, 6);
    r->setSelText(QString());
    QCOMPARE(r->document()->begin().layout()->formats().size(), 2);
    // A new paragraph: both halves lose theirs at once and are checked again.
    r->setSelStart(13);
    r->setSelText(QStringLiteral("\r\n"));
    QVERIFY(r->document()->begin().layout()->formats().isEmpty());
    check(w);
    QCOMPARE(underlined(r), (QStringList{QStringLiteral("xy"), QStringLiteral("aa"), QStringLiteral("chybaa")}));   // "chyb" is a word
}

// The right-button pop-up: up to 8 suggestions (a choice replaces the word as
// one undo step), "Přidat do slovníku", "Ignorovat vše", then the edit menu.
void TestSpell::popupItems()
{
    DocWindow *other = document(QStringLiteral("kůňě"));   // behind the active window
    DocWindow *w = document(QStringLiteral("Pes a kůňě běží."));
    RichTextBox *r = w->rtbText;
    check(w);
    QCOMPARE(underlined(r), QStringList{QStringLiteral("kůňě")});
    QMenu menu;
    SpellUnderline::of(w)->addPopupItems(&menu, screenPointOf(w, 7));
    QStringList texts;
    for (QAction *a : menu.actions())
        texts << a->text();
    const int add = int(texts.indexOf(QStringLiteral("Přidat do slovníku")));
    QVERIFY2(add >= 2 && add <= 9, qPrintable(texts.join(QLatin1Char('|'))));   // suggestions, a separator
    QCOMPARE(texts.value(add + 1), QStringLiteral("Ignorovat vše"));
    // Not on a misspelt word: nothing.
    QMenu none;
    SpellUnderline::of(w)->addPopupItems(&none, screenPointOf(w, 1));
    QVERIFY(none.isEmpty());
    // A suggestion replaces the word: an ordinary change, one undo step.
    const int steps = int(w->UndoStack().size());
    const QString suggestion = menu.actions().first()->text();
    menu.actions().first()->trigger();
    QCOMPARE(r->Text(), QStringLiteral("Pes a ") + suggestion + QStringLiteral(" běží."));
    QCOMPARE(int(w->UndoStack().size()), steps + 1);
    w->Undo();
    QCOMPARE(r->Text(), QStringLiteral("Pes a kůňě běží."));
    // "Ignorovat vše" takes the underline from every window.
    check(other);
    check(w);
    QCOMPARE(underlined(other->rtbText), QStringList{QStringLiteral("kůňě")});
    QCOMPARE(underlined(r), QStringList{QStringLiteral("kůňě")});
    bool ignored = false;
    for (QAction *a : menu.actions())
        if (a->text() == QStringLiteral("Ignorovat vše")) {
            a->trigger();
            ignored = true;
        }
    QVERIFY(ignored);
    QVERIFY(Spell::Checker::instance().isCorrect(QStringLiteral("kůňě")));
    QTRY_VERIFY(underlined(other->rtbText).isEmpty());
    QVERIFY(underlined(r).isEmpty());
    // The right button on the word shows one pop-up with the edit menu after the items.
    r->setText(QStringLiteral("Pes a psíkk."));
    check(w);
    QWidget *vp = r->editor()->viewport();
    const QPoint local = vp->mapFromGlobal(screenPointOf(w, 8));
    QTest::mouseClick(vp, Qt::RightButton, {}, local);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QStringList shown;
    for (QAction *a : popup->actions())
        shown << a->text();
    QVERIFY2(shown.contains(QStringLiteral("Přidat do slovníku")) && shown.contains(QStringLiteral("&Kopírovat")),
             qPrintable(shown.join(QLatin1Char('|'))));
    if (qEnvironmentVariableIsSet("VARNEL_SHOTS")) {
        f.main->grab().save(QStringLiteral("/tmp/spell_main.png"));
        popup->grab().save(QStringLiteral("/tmp/spell_popup.png"));
    }
    for (QAction *a : popup->actions())
        if (a->text() == QStringLiteral("Přidat do slovníku"))
            a->trigger();
    popup->close();
    QCOMPARE(testutil::readAll(Spell::personalListPath()), QByteArray("psíkk\n"));
    QTRY_VERIFY(underlined(r).isEmpty());
}

// "Kontrola pravopisu" in the tools menu: the switch and the installed
// dictionaries by their Czech names; both are settings of the program.
void TestSpell::toolsMenuSwitchesAndChoosesTheLanguage()
{
    DocWindow *w = document(QStringLiteral("Dobrý den, colour."));
    RichTextBox *r = w->rtbText;
    Settings &s = f.main->settings();
    QVERIFY(s.SpellCheck);
    QCOMPARE(s.SpellLanguage, QStringLiteral("cs_CZ"));
    check(w);
    QCOMPARE(underlined(r), QStringList{QStringLiteral("colour")});
    QMenu *sub = nullptr;
    for (QMenu *m : w->menus())
        if (!sub)
            sub = m->findChild<QMenu *>(QStringLiteral("mNspell"));
    QVERIFY(sub);
    QCOMPARE(sub->title(), QStringLiteral("&Kontrola pravopisu"));
    emit sub->aboutToShow();
    QAction *on = w->commands().action(QStringLiteral("mNspellOn"));
    QVERIFY(on && on->isChecked() && on->isEnabled());
    QAction *czech = sub->findChild<QAction *>(QStringLiteral("mNspell_cs_CZ"));
    QAction *english = sub->findChild<QAction *>(QStringLiteral("mNspell_en_US"));
    QVERIFY(czech && english);
    QCOMPARE(czech->text(), QStringLiteral("čeština"));
    QCOMPARE(english->text(), QStringLiteral("angličtina (USA)"));
    QVERIFY(czech->isChecked() && !english->isChecked());
    if (qEnvironmentVariableIsSet("VARNEL_SHOTS")) {
        sub->popup(QPoint(200, 200));
        QTest::qWait(100);
        sub->grab().save(QStringLiteral("/tmp/spell_menu.png"));
        sub->close();
    }
    on->trigger();   // off
    QVERIFY(!s.SpellCheck);
    QVERIFY(underlined(r).isEmpty());
    on->trigger();   // on again
    QVERIFY(s.SpellCheck);
    check(w);
    QCOMPARE(underlined(r), QStringList{QStringLiteral("colour")});
    english->trigger();
    QCOMPARE(s.SpellLanguage, QStringLiteral("en_US"));
    check(w);
    QCOMPARE(underlined(r), (QStringList{QStringLiteral("Dobrý"), QStringLiteral("colour")}));   // American English
    // Written at exit.
    const QString ini = s.IniPath;
    f.stop();
    QCOMPARE(IniFile::read(ini, QStringLiteral("Application"), QStringLiteral("SpellLanguage"), QString()),
             QStringLiteral("en_US"));
    f.start();
}

// A dictionary that is not installed: a Czech message once, the underline off,
// the program goes on.
void TestSpell::missingDictionaryTurnsCheckingOff()
{
    QTemporaryDir empty;
    Spell::setDictionaryFolders({empty.path()});
    checker().setLanguage(QStringLiteral("xx"));
    DocWindow *w = document(QStringLiteral("chybaa slovoo"));
    check(w);
    QCOMPARE(testutil::messages().size(), 1);
    QCOMPARE(testutil::messages().first().text,
             QStringLiteral("Slovník pro kontrolu pravopisu (čeština) není nainstalován.\r\nKontrola pravopisu je vypnuta; "
                            "slovník přidá balíček hunspell pro tento jazyk (čeština: hunspell-cs)."));
    QVERIFY(!f.main->settings().SpellCheck);
    QVERIFY(underlined(w->rtbText).isEmpty());
    QTest::keyClicks(w->rtbText->editor()->viewport(), QStringLiteral("dal "));
    QTest::qWait(SpellUnderline::PauseMs + 100);
    QCOMPARE(testutil::messages().size(), 1);
    QVERIFY(w->rtbText->Text().contains(QStringLiteral("dal")));
    Spell::setDictionaryFolders({});
    checker().setLanguage(QStringLiteral("cs_CZ"));
    checker().waitUntilLoaded();
}

VARNEL_TEST(TestSpell)
#include "tst_spell.moc"
