// The document windows as the user drives them, inside the loaded main window:
// undo and redo with their caret rules and states, keys handled exactly once,
// the enabled states of the editing commands, the right-button menu, the Enter
// counter of web windows and the indent ruler.
#include "testregistry.h"
#include "appfixture.h"

#include "convert/frmconvert.h"
#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "documents/frmdoc.h"
#include "documents/registry.h"
#include "documents/search.h"
#include "platform/twips.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <functional>

namespace {
QAction *menuAction(DocWindow *w, const char *key) { return w->commands().action(QLatin1String(key)); }

// The menus as the user sees them: every item's text, key, enabled and checked state.
QStringList menuSnapshot(const QList<QMenu *> &menus)
{
    QStringList out;
    std::function<void(const QMenu *, int)> walk = [&](const QMenu *m, int depth) {
        out << QString(depth, QLatin1Char(' ')) + m->title();
        for (QAction *a : m->actions()) {
            out << QString(depth + 1, QLatin1Char(' ')) + a->text() + QLatin1Char('|') + a->shortcut().toString()
                       + QLatin1Char('|') + QString::number(a->isEnabled()) + QString::number(a->isChecked());
            if (a->menu())
                walk(a->menu(), depth + 2);
        }
    };
    for (const QMenu *m : menus)
        walk(m, 0);
    return out;
}

} // namespace

class TestDocWindow : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

    // A new document of the kind; the main window active and the editor focused,
    // so that keys go through the shortcuts as the user's keys do.
    DocWindow *newDocument(bool web)
    {
        f.main->settings().WebMode = web;
        DocWindow *w = f.docs().newDocument();
        QApplication::setActiveWindow(f.main.get());
        if (!QTest::qWaitForWindowActive(f.main.get()))
            qWarning("main window not active");
        w->rtbText->SetFocus();
        QApplication::processEvents();
        return w;
    }
    QWidget *editor(DocWindow *w) { return w->rtbText->editor(); }

    void addKinds()
    {
        QTest::addColumn<bool>("web");
        QTest::addRow("text") << false;
        QTest::addRow("web") << true;
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void doneTable_data() { addKinds(); }
    void doneTable();
    void pastedRunOverSelection_data() { addKinds(); }
    void pastedRunOverSelection();
    void caretRules_data();
    void caretRules();
    void threeLettersThreeSteps_data() { addKinds(); }
    void threeLettersThreeSteps();
    void statesAndModifiedFlag();
    void wholeTextReplacementIsUndoable_data() { addKinds(); }
    void wholeTextReplacementIsUndoable();
    void conversionUndoGivesFormattingBack();
    void loadedFileIsOneStep();
    void keysRunOnce_data() { addKinds(); }
    void keysRunOnce();
    void formattingMarksModified();
    void closeKeysClose_data() { addKinds(); }
    void closeKeysClose();
    void everyMenuKeyRunsOnce_data() { addKinds(); }
    void everyMenuKeyRunsOnce();
    void editCommandStates();
    void rightButtonOpensEditMenu();
    void enterCounter();
    void rulerMarkersSetIndents();
    void plainTextFileTurnsRichOnFormatting();
    void binaryFileSaysSoAndSavesBack();
    void hugeLineAsksAndShowsPieces();
};

// type "abc", select "b", type "XY", undo -> "abc" with "b" selected, redo -> "aXYc";
// overtype one character, undo -> the old character; replace all "a" -> "bb" in
// "aXa", undo -> "aXa".
void TestDocWindow::doneTable()
{
    QFETCH(bool, web);
    DocWindow *w = newDocument(web);
    RichTextBox *r = w->rtbText;
    QTest::keyClicks(editor(w), QStringLiteral("abc"));
    r->select(1, 1);
    QTest::keyClicks(editor(w), QStringLiteral("XY"));
    QCOMPARE(r->Text(), QStringLiteral("aXYc"));
    w->Undo();                                   // the Y
    QCOMPARE(r->Text(), QStringLiteral("aXc"));
    w->Undo();                                   // the X that replaced "b"
    QCOMPARE(r->Text(), QStringLiteral("abc"));
    QCOMPARE(r->SelStart(), 1);
    QCOMPARE(r->SelLength(), 1);
    QCOMPARE(r->SelText(), QStringLiteral("b"));
    w->Redo();
    w->Redo();
    QCOMPARE(r->Text(), QStringLiteral("aXYc"));

    // Overtyping (Insert switches it on) keeps the length and is one step; the
    // old character comes back.
    r->setSelStart(1);
    QTest::keyClick(editor(w), Qt::Key_Insert);
    QTest::keyClicks(editor(w), QStringLiteral("Q"));
    QTest::keyClick(editor(w), Qt::Key_Insert);
    QCOMPARE(r->Text(), QStringLiteral("aQYc"));
    w->Undo();
    QCOMPARE(r->Text(), QStringLiteral("aXYc"));
    QCOMPARE(r->SelStart(), 2);            // the caret behind the character given back
    QCOMPARE(r->SelLength(), 0);
    w->Redo();
    QCOMPARE(r->Text(), QStringLiteral("aQYc"));

    // Replace all: runs of another length.
    r->setText(QStringLiteral("aXa"));
    QCOMPARE(Search::ReplaceAll(f.docs(), QStringLiteral("a"), QStringLiteral("bb")), 2);
    QCOMPARE(r->Text(), QStringLiteral("bbXbb"));
    const int steps = w->UndoStack().size();
    w->Undo();
    QCOMPARE(r->Text(), QStringLiteral("aXa"));
    QCOMPARE(w->UndoStack().size(), steps - 1);    // one step for all replacements
    w->Redo();
    QCOMPARE(r->Text(), QStringLiteral("bbXbb"));
}

// The same run pasted over the selection is one step.
void TestDocWindow::pastedRunOverSelection()
{
    QFETCH(bool, web);
    DocWindow *w = newDocument(web);
    RichTextBox *r = w->rtbText;
    r->setText(QStringLiteral("abc"));
    r->select(1, 1);
    QApplication::clipboard()->setText(QStringLiteral("XY"));
    QTest::keyClick(editor(w), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(r->Text(), QStringLiteral("aXYc"));
    w->Undo();
    QCOMPARE(r->Text(), QStringLiteral("abc"));
    QCOMPARE(r->SelText(), QStringLiteral("b"));
    w->Redo();
    QCOMPARE(r->Text(), QStringLiteral("aXYc"));
    QCOMPARE(r->SelText(), QStringLiteral("XY"));   // a re-inserted run longer than one character
}

void TestDocWindow::caretRules_data()
{
    QTest::addColumn<bool>("web");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("key");           // pressed with the selection
    QTest::addColumn<int>("undoStart");
    QTest::addColumn<int>("undoLength");
    QTest::addColumn<int>("redoStart");
    QTest::addColumn<int>("redoLength");
    for (bool web : {false, true}) {
        const char *k = web ? "web" : "text";
        // Two words selected and deleted: put back at their place and selected.
        QTest::addRow("%s-words", k) << web << QStringLiteral("one two three four") << 4 << 9 << int(Qt::Key_Delete) << 4 << 9 << 4 << 0;
        // One character: back with the caret behind it, not selected.
        QTest::addRow("%s-char-delete", k) << web << QStringLiteral("abc") << 1 << 0 << int(Qt::Key_Delete) << 2 << 0 << 1 << 0;
        QTest::addRow("%s-char-backspace", k) << web << QStringLiteral("abc") << 2 << 0 << int(Qt::Key_Backspace) << 2 << 0 << 1 << 0;
        // A line break: back with the caret behind it.
        QTest::addRow("%s-line-break", k) << web << QStringLiteral("ab\r\ncd") << 2 << 0 << int(Qt::Key_Delete) << 4 << 0 << 2 << 0;
        // A typed character: undone, the caret stands where it was; redone, behind it.
        QTest::addRow("%s-typed", k) << web << QStringLiteral("ab") << 1 << 0 << int(Qt::Key_X) << 1 << 0 << 2 << 0;
        // A line break typed: redone, the caret goes behind it.
        QTest::addRow("%s-enter", k) << web << QStringLiteral("ab") << 1 << 0 << int(Qt::Key_Return) << 1 << 0 << 3 << 0;
    }
}

void TestDocWindow::caretRules()
{
    QFETCH(bool, web);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, key);
    DocWindow *w = newDocument(web);
    RichTextBox *r = w->rtbText;
    r->setText(text);
    r->select(selStart, selLength);
    QTest::keyClick(editor(w), Qt::Key(key));
    QVERIFY(r->Text() != text);
    w->Undo();
    QCOMPARE(r->Text(), text);
    QTEST(r->SelStart(), "undoStart");
    QTEST(r->SelLength(), "undoLength");
    w->Redo();
    QTEST(r->SelStart(), "redoStart");
    QTEST(r->SelLength(), "redoLength");
}

// Three key presses are three steps; undone and redone one by one.
void TestDocWindow::threeLettersThreeSteps()
{
    QFETCH(bool, web);
    DocWindow *w = newDocument(web);
    RichTextBox *r = w->rtbText;
    QCOMPARE(w->UndoStack().size(), 1);
    QTest::keyClicks(editor(w), QStringLiteral("xyz"));
    QCOMPARE(w->UndoStack().size(), 4);
    for (const auto &[text, caret] : {std::pair{"xy", 2}, {"x", 1}, {"", 0}}) {
        w->Undo();
        QCOMPARE(r->Text(), QString::fromLatin1(text));
        QCOMPARE(r->SelStart(), caret);
    }
    QCOMPARE(w->RedoStack().size(), 3);
    for (const char *text : {"x", "xy", "xyz"}) {
        w->Redo();
        QCOMPARE(r->Text(), QString::fromLatin1(text));
        QCOMPARE(r->SelStart(), int(qstrlen(text)));
    }
}

// Menu and toolbar states follow the stacks; the modified flag follows the truth:
// set whenever the text differs from the state last saved, also after undo and redo.
void TestDocWindow::statesAndModifiedFlag()
{
    DocWindow *w = newDocument(false);
    QAction *undo = menuAction(w, "mEundo"), *redo = menuAction(w, "mEredo");
    QAction *tbUndo = f.main->button(QStringLiteral("undo")), *tbRedo = f.main->button(QStringLiteral("redo"));
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    QVERIFY(!tbUndo->isEnabled() && !tbRedo->isEnabled());
    QCOMPARE(w->rtbText->Tag(), QString());        // the initial state is not a change
    QTest::keyClicks(editor(w), QStringLiteral("ab"));
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
    QVERIFY(tbUndo->isEnabled());
    w->setModified(false);                // as after a save
    QCOMPARE(w->rtbText->Tag(), QString());
    w->Undo();
    QVERIFY(undo->isEnabled() && redo->isEnabled());
    QVERIFY(tbRedo->isEnabled());
    QCOMPARE(w->rtbText->Tag(), QStringLiteral("*"));      // "a" is not what was saved
    w->Undo();
    QVERIFY(!undo->isEnabled());
    QCOMPARE(w->rtbText->Tag(), QStringLiteral("*"));
    w->Redo();
    w->Redo();
    QCOMPARE(w->rtbText->Tag(), QString());                // back at the saved "ab"
    w->Undo();
    // New typing after an undo empties the redo stack: the saved state is gone.
    QTest::keyClicks(editor(w), QStringLiteral("c"));
    QCOMPARE(w->RedoStack().size(), 0);
    QVERIFY(!redo->isEnabled() && !tbRedo->isEnabled());
    QCOMPARE(w->rtbText->Tag(), QStringLiteral("*"));
    QCOMPARE(w->rtbText->Text(), QStringLiteral("ac"));
    w->Undo();
    QCOMPARE(w->rtbText->Text(), QStringLiteral("a"));
    QCOMPARE(w->rtbText->Tag(), QStringLiteral("*"));
    // Each window keeps its own history: the toolbar follows the active one.
    DocWindow *other = newDocument(false);
    QVERIFY(!tbUndo->isEnabled());
    f.main->TabStrip1->setCurrentIndex(0);
    QApplication::processEvents();
    QCOMPARE(f.docs().activeDocument(), w);
    QVERIFY(tbUndo->isEnabled());
    Q_UNUSED(other);
}

// A command that replaces the whole text (the RTF-to-HTML conversion, a file)
// through setText, and a selection replaced through setSelText, are undone
// exactly, the formatting outside the change kept.
void TestDocWindow::wholeTextReplacementIsUndoable()
{
    QFETCH(bool, web);
    DocWindow *w = newDocument(web);
    RichTextBox *r = w->rtbText;
    const QString rtf = QStringLiteral("{\\rtf1\\ansi {\\b bold} plain\\par second line}");
    if (web)
        r->setText(rtf);
    else
        r->setTextRTF(rtf);
    const QString before = r->Text();
    // A run replaced inside the text: the formatting around it stays.
    r->select(5, 5);
    r->setSelText(QStringLiteral("other"));
    w->Undo();
    QCOMPARE(r->Text(), before);
    if (!web) {
        r->select(0, 4);
        QCOMPARE(r->SelBold(), std::optional<bool>(true));
        r->select(5, 5);
        QCOMPARE(r->SelBold(), std::optional<bool>(false));
    }
    r->setText(QStringLiteral("<P><B>bold</B> plain</P>\r\n<P>second line</P>"));
    w->Undo();
    QCOMPARE(r->Text(), before);
    w->Redo();
    QCOMPARE(r->Text(), QStringLiteral("<P><B>bold</B> plain</P>\r\n<P>second line</P>"));
    r->select(3, 2);
    r->setSelText(QStringLiteral("\r\n"));
    w->Undo();
    QCOMPARE(r->Text(), QStringLiteral("<P><B>bold</B> plain</P>\r\n<P>second line</P>"));
}

// The conversion to HTML hands over the document's RTF before it replaces the
// text: undoing the conversion brings back the text with its formatting.
void TestDocWindow::conversionUndoGivesFormattingBack()
{
    DocWindow *w = newDocument(false);
    RichTextBox *r = w->rtbText;
    r->setTextRTF(QStringLiteral("{\\rtf1\\ansi {\\b tu\\'e8n\\'e9} obyčejné\\par {\\i druhý}}"));
    const QString before = r->Text();
    QVERIFY(rhConvert(r, nullptr, false, [w](const QString &rtf) { w->keepFormattingForNextChange(rtf); }));
    QVERIFY(r->Text().contains(QStringLiteral("tučné</")));
    const QString html = r->Text();
    for (int round = 0; round < 2; ++round) {
        w->Undo();
        QCOMPARE(r->Text(), before);
        r->select(0, 5);
        QCOMPARE(r->SelBold(), std::optional<bool>(true));
        r->select(16, 5);
        QCOMPARE(r->SelItalic(), std::optional<bool>(true));
        w->Redo();
        QCOMPARE(r->Text(), html);
    }
    // The history is still exact after the formatting came back.
    w->Undo();
    w->Undo();
    QCOMPARE(r->Text(), QString());
}

// Opening a file is one recorded change: the document stays unmodified, one undo
// empties it again.
void TestDocWindow::loadedFileIsOneStep()
{
    const QString path = f.dir + QStringLiteral("/a.txt");
    testutil::writeAll(path, "line one\r\nline two");
    DocWindow *w = Documents::OpenDocumentFile(f.docs(), path);
    QVERIFY(w);
    QCOMPARE(w->rtbText->Tag(), QString());
    QCOMPARE(w->UndoStack().size(), 2);
    w->Undo();
    QCOMPARE(w->rtbText->Text(), QString());
    w->Redo();
    QCOMPARE(w->rtbText->Text(), QStringLiteral("line one\r\nline two"));
}

// Ctrl+Z undoes exactly one step, Ctrl+A selects once, Tab inserts one tab;
// neither the editor's own shortcuts nor a second handler run.
void TestDocWindow::keysRunOnce()
{
    QFETCH(bool, web);
    DocWindow *w = newDocument(web);
    RichTextBox *r = w->rtbText;
    QTest::keyClicks(editor(w), QStringLiteral("ab"));
    QTest::keyClick(editor(w), Qt::Key_Tab);
    QCOMPARE(r->Text(), QStringLiteral("ab\t"));
    QVERIFY(editor(w)->hasFocus());
    QCOMPARE(w->UndoStack().size(), 4);

    QSignalSpy undos(menuAction(w, "mEundo"), &QAction::triggered);
    QTest::keyClick(editor(w), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(undos.count(), 1);
    QCOMPARE(r->Text(), QStringLiteral("ab"));
    QCOMPARE(w->UndoStack().size(), 3);

    QSignalSpy all(menuAction(w, "mEselectall"), &QAction::triggered);
    QTest::keyClick(editor(w), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(all.count(), 1);
    QCOMPARE(r->SelStart(), 0);
    QCOMPARE(r->SelLength(), 2);

    QSignalSpy redos(menuAction(w, "mEredo"), &QAction::triggered);
    QTest::keyClick(editor(w), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(redos.count(), 1);
    QCOMPARE(r->Text(), QStringLiteral("ab\t"));

    // With the menu item disabled (nothing left to undo) the key still does the
    // command once, through the key table, and the editor does nothing itself.
    w->Undo(); w->Undo(); w->Undo();
    QVERIFY(!menuAction(w, "mEundo")->isEnabled());
    QTest::keyClick(editor(w), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(r->Text(), QString());
    QCOMPARE(w->RedoStack().size(), 3);
}

// A change of formatting is written by a save: it marks a text document modified
// (as an undo step of its own) and the close question asks; web windows' colouring does not.
void TestDocWindow::formattingMarksModified()
{
    DocWindow *w = newDocument(false);
    QTest::keyClicks(editor(w), QStringLiteral("bold me"));
    const QString path = f.dir + QStringLiteral("/f.rtf");
    f.saveAnswers << path;
    QVERIFY(Documents::SaveDocumentAs(w));
    QVERIFY(!w->isModified());
    const int steps = w->UndoStack().size();
    w->rtbText->select(0, 4);
    f.main->button(QStringLiteral("bold"))->trigger();
    QCOMPARE(w->rtbText->SelBold(), std::optional<bool>(true));
    QVERIFY(w->isModified());
    QCOMPARE(w->rtbText->Tag(), QStringLiteral("*"));
    QCOMPARE(w->UndoStack().size(), steps + 1);   // an undo step of its own
    QVERIFY(f.main->imgChange->isVisible());
    f.answer = QMessageBox::Yes;             // the close question comes and saves
    QVERIFY(w->subWindow()->close());
    QCOMPARE(testutil::messages().size(), 1);
    QVERIFY(testutil::readAll(path).contains("\\b"));
    // Colouring a web document changes no text a save writes.
    DocWindow *web = newDocument(true);
    web->rtbText->setSelText(QStringLiteral("<B>x</B>"));
    web->setModified(false);
    web->recolourAll();
    QVERIFY(!web->isModified());
}

// Ctrl+W closes the document, Ctrl+F4 closes it and then the program: the
// sub-window's own system menu must not claim the same keys (Qt would run neither).
void TestDocWindow::closeKeysClose()
{
    QFETCH(bool, web);
    QPointer<DocWindow> w = newDocument(web);
    QTest::keyClick(editor(w), Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!w);
    QVERIFY(f.docs().documents().isEmpty());
    w = newDocument(web);
    QSignalSpy closed(w.data(), &DocWindow::closed);
    QTest::keyClick(editor(w), Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(!f.main->isVisible());
}

// Every key of the window's menus runs its command exactly once (no other action
// of the main window claims it).  Keys that close the window or show a page are
// tried above or in the web window's tests.
void TestDocWindow::everyMenuKeyRunsOnce()
{
    QFETCH(bool, web);
    DocWindow *w = newDocument(web);
    w->rtbText->setText(QStringLiteral("some text"));
    w->rtbText->select(0, 4);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    const QStringList skip = {"mFclose", "mFexit", "mEDview", "mEDeditview", "mEDbrowser", "mNrtf", "mEgoto"};
    int tried = 0;
    for (QAction *a : w->commands().actions()) {
        if (a->shortcut().isEmpty() || skip.contains(a->objectName()) || !a->isEnabled())
            continue;
        if (f.docs().activeDocument() != w)
            f.docs().activateDocument(w);
        QSignalSpy runs(a, &QAction::triggered);
        const QKeyCombination k = a->shortcut()[0];
        QTest::keyClick(editor(w), k.key(), k.keyboardModifiers());
        QVERIFY2(runs.count() == 1, qPrintable(a->objectName()));
        ++tried;
    }
    QVERIFY(tried > 10);
}

// Vybrat vše, Vyjmout, Kopírovat, Vložit and the toolbar's cut, copy, paste.
void TestDocWindow::editCommandStates()
{
    QApplication::clipboard()->clear();
    DocWindow *w = newDocument(false);
    auto on = [&](const char *key) { return menuAction(w, key)->isEnabled(); };
    QVERIFY(!on("mEselectall") && !on("mEcut") && !on("mEcopy") && !on("mEpaste"));
    QVERIFY(!f.main->button(QStringLiteral("cut"))->isEnabled());
    QTest::keyClicks(editor(w), QStringLiteral("a"));
    QVERIFY(on("mEselectall"));
    QVERIFY(!on("mEcut"));
    w->rtbText->select(0, 1);
    QVERIFY(on("mEcut") && on("mEcopy"));
    QVERIFY(f.main->button(QStringLiteral("copy"))->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("x"));
    QVERIFY(on("mEpaste"));
    QVERIFY(f.main->button(QStringLiteral("paste"))->isEnabled());
    QApplication::clipboard()->setText(QString());
    QVERIFY(!on("mEpaste"));
}

void TestDocWindow::rightButtonOpensEditMenu()
{
    DocWindow *w = newDocument(false);
    QWidget *vp = w->rtbText->editor()->viewport();
    QTest::mousePress(vp, Qt::RightButton, {}, QPoint(10, 10));
    QTRY_VERIFY(w->editMenu()->isVisible());
    QCOMPARE(w->editMenu()->title(), QStringLiteral("Úpr&ava"));
    w->editMenu()->close();
}

// Web windows count Enter presses; every LineColoring-th one recolours and the
// count starts again, as it does on activation.
void TestDocWindow::enterCounter()
{
    DocWindow *w = newDocument(true);
    f.main->settings().LineColoring = 3;
    DocWindow *base = w;
    QTest::keyClick(editor(w), Qt::Key_Return);
    QTest::keyClick(editor(w), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(base->EnterCount, 2);
    // An Enter the web window takes for itself (Ctrl+Shift+Enter) counts as well.
    QTest::keyClick(editor(w), Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(base->EnterCount, 0);
    QTest::keyClick(editor(w), Qt::Key_Return);
    QCOMPARE(base->EnterCount, 1);
    f.docs().onActivated(w);
    QCOMPARE(base->EnterCount, 0);
    f.main->settings().LineColoring = 0;
    QTest::keyClick(editor(w), Qt::Key_Return);
    QCOMPARE(base->EnterCount, 0);
    // Text windows do not count.
    DocWindow *text = newDocument(false);
    f.main->settings().LineColoring = 3;
    QTest::keyClick(editor(text), Qt::Key_Return);
    QCOMPARE(text->EnterCount, 0);
}

// Dragging a marker sets the paragraph's indent as the marker shows it.
void TestDocWindow::rulerMarkersSetIndents()
{
    auto *w = qobject_cast<frmDoc *>(newDocument(false));
    QVERIFY(w);
    RichTextBox *r = w->rtbText;
    r->setText(QStringLiteral("a paragraph"));
    r->setSelStart(2);
    w->updateRuler();
    auto drag = [](QWidget *marker, int dxTwips) {
        const QPointF grab(3, 3);
        const QPointF global = marker->mapToGlobal(grab);
        QMouseEvent press(QEvent::MouseButtonPress, grab, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(marker, &press);
        const QPointF moved(grab.x() + twipsToPx(dxTwips), grab.y());
        QMouseEvent move(QEvent::MouseMove, moved, marker->mapToGlobal(moved), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(marker, &move);
        // The marker followed the mouse: the release is where the grab was.
        QMouseEvent release(QEvent::MouseButtonRelease, grab, marker->mapToGlobal(grab), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(marker, &release);
    };
    const int right = r->SelRightIndent().value_or(-1);
    drag(w->imgRightInd, -300);
    QVERIFY(qAbs(r->SelRightIndent().value_or(-1) - (right + 300)) <= 15);   // one pixel of rounding
    drag(w->imgLeftIndUp, 600);
    QVERIFY(qAbs(r->SelIndent().value_or(-1) - 600) <= 15);
    QVERIFY(qAbs(r->SelIndent().value_or(0) + r->SelHangingIndent().value_or(0)) <= 15);  // following lines stay
    drag(w->imgLeftIndDown, 300);
    QVERIFY(qAbs(r->SelIndent().value_or(0) + r->SelHangingIndent().value_or(0) - 300) <= 15);
    // The next selection change puts the markers at the paragraph's values.
    r->setSelStart(0);
    QCOMPARE(w->imgLeftIndUp->x(), twipsToPx(r->SelIndent().value_or(0)));
}

// A text file opens on the plain control; Ctrl+B turns it rich in place: the undo
// history goes on (undo, redo), the menus stay as they were, and a save as RTF
// writes the formatting.
void TestDocWindow::plainTextFileTurnsRichOnFormatting()
{
    const QString path = f.dir + QStringLiteral("/plain.txt");
    QVERIFY(testutil::writeAll(path, "first line\r\nsecond"));
    f.main->settings().WebMode = false;
    DocWindow *w = Documents::OpenDocumentFile(f.docs(), path);
    QVERIFY(w);
    QVERIFY(!w->isWeb());
    RichTextBox *r = w->rtbText;
    QVERIFY(r->plainEdit());
    QApplication::setActiveWindow(f.main.get());
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
    r->SetFocus();
    QTest::keyClicks(editor(w), QStringLiteral("x"));
    QCOMPARE(r->Text(), QStringLiteral("xfirst line\r\nsecond"));
    r->select(1, 5);
    QApplication::processEvents();
    const QStringList menusBefore = menuSnapshot(w->menus());
    QTextDocument *doc = r->document();

    QTest::keyClick(editor(w), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(r->isRich());
    QCOMPARE(r->document(), doc);
    QCOMPARE(r->SelBold(), std::optional<bool>(true));
    QCOMPARE(r->SelStart(), 1);
    QCOMPARE(r->SelLength(), 5);
    QVERIFY(w->isModified());
    QVERIFY(editor(w)->hasFocus());
    QApplication::processEvents();
    QCOMPARE(menuSnapshot(w->menus()), menusBefore);

    // The bold is an undo step of its own, then the typed character.
    QTest::keyClick(editor(w), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(r->Text(), QStringLiteral("xfirst line\r\nsecond"));
    r->select(1, 5);
    QCOMPARE(r->SelBold(), std::optional<bool>(false));
    QTest::keyClick(editor(w), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(r->Text(), QStringLiteral("first line\r\nsecond"));
    QTest::keyClick(editor(w), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(r->Text(), QStringLiteral("xfirst line\r\nsecond"));
    QTest::keyClick(editor(w), Qt::Key_Y, Qt::ControlModifier);
    r->select(1, 5);
    QCOMPARE(r->SelBold(), std::optional<bool>(true));

    const QString rtf = f.dir + QStringLiteral("/plain.rtf");
    f.saveAnswers << rtf;
    QVERIFY(Documents::SaveDocumentAs(w));
    QVERIFY(!w->isModified());
    RichTextBox back(RichTextBox::Kind::Rich);
    QVERIFY(back.LoadFile(rtf));
    QCOMPARE(back.Text(), QStringLiteral("xfirst line\r\nsecond"));
    back.select(1, 5);
    QCOMPARE(back.SelBold(), std::optional<bool>(true));
    back.select(6, 4);
    QCOMPARE(back.SelBold(), std::optional<bool>(false));
}

// A file with NUL bytes opens, the status bar says it holds binary data, and a
// save gives back the same bytes.
void TestDocWindow::binaryFileSaysSoAndSavesBack()
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += QByteArray("abc\x01\xFF\n\rxy") + '\0';
    const QString path = f.dir + QStringLiteral("/data.bin");
    QVERIFY(testutil::writeAll(path, bytes));
    f.main->settings().WebMode = false;
    DocWindow *w = Documents::OpenDocumentFile(f.docs(), path);
    QVERIFY(w);
    QVERIFY(!w->isModified());
    auto *note = f.main->findChild<QLabel *>(QStringLiteral("lblNote"));
    QVERIFY(note);
    QVERIFY2(note->text().contains(QStringLiteral("binární data")), qPrintable(note->text()));
    QVERIFY(Documents::SaveDocumentOf(w));
    QCOMPARE(testutil::readAll(path), bytes);
}

// A line too long to lay out: the user is asked; yes opens the file read-only in
// pieces with nothing to undo, no leaves it unopened; a save gives the same bytes.
void TestDocWindow::hugeLineAsksAndShowsPieces()
{
    const QByteArray bytes = QByteArray(4200000, 'x') + "\nend\n";
    const QString path = f.dir + QStringLiteral("/line.js");
    QVERIFY(testutil::writeAll(path, bytes));
    f.main->settings().WebMode = false;
    f.answer = QMessageBox::No;
    QVERIFY(!Documents::OpenDocumentFile(f.docs(), path));
    QCOMPARE(testutil::messages().size(), 1);
    QVERIFY(testutil::messages().first().text.contains(QStringLiteral("příliš dlouhý")));
    f.answer = QMessageBox::Yes;
    DocWindow *w = Documents::OpenDocumentFile(f.docs(), path);
    QVERIFY(w);
    QVERIFY(w->rtbText->showsPieces());
    QCOMPARE(w->rtbText->GetLineCount(), 3);
    QVERIFY(!menuAction(w, "mEundo")->isEnabled());
    QVERIFY(!w->isModified());
    w->setModified(true);
    QVERIFY(Documents::SaveDocumentOf(w));
    QCOMPARE(testutil::readAll(path), bytes);
}

VARNEL_TEST(TestDocWindow)
#include "tst_docwindow.moc"
