// The web document window: menus and toolbar, the three view modes, the preview
// file, the system browser hand-over, the address box with its history and
// completion, pack and unpack, keys and menu commands of the tag catalogue, and
// the automatic recolouring.  The browser is the light viewer here (offscreen);
// the web engine has its own test program.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/registry.h"
#include "platform/browserview.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "web/frmweb.h"
#include "web/webcommands.h"
#include "web/webtext.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {
// These are the command keys of the browser menu items. checkBrowserCommands expects each of them
// to share the enabled state of the address box.
const char *const kBrowserItems[] = {"mEDrefresh", "mEDback", "mEDprevious", "mEDstop", "mEDhome", "mEDgo"};
// These toolbar button keys differ from the menu keys above, for example "previous" against
// "mEDprevious", and all of them must follow the same state.
const char *const kBrowserButtons[] = {"back", "previous", "refresh", "stop", "home", "go"};
} // namespace

class TestFrmWeb : public QObject
{
    Q_OBJECT
private:
    // The fixture is started in init and stopped in cleanup, so each test gets a fresh
    // application. Its dir holds the data folder and the preview file.
    AppFixture f;

    // WebMode is set before newDocument so that the new document is a web window. If it were not,
    // qobject_cast would yield null. processEvents runs the posted events before the test looks at
    // the window.
    frmWeb *newWeb()
    {
        f.main->settings().WebMode = true;
        auto *w = qobject_cast<frmWeb *>(f.docs().newDocument());
        QApplication::processEvents();
        return w;
    }
    // The action is looked up by its command key, and callers use the result directly, so the key
    // must be registered.
    QAction *menuItem(frmWeb *w, const char *key) { return w->commands().action(QString::fromLatin1(key)); }
    void checkBrowserCommands(frmWeb *w, bool enabled)
    {
        // The key is the failure message, so a failure names the item. A failed check returns from
        // this helper only, and QTest still records the failure.
        for (const char *k : kBrowserItems)
            QVERIFY2(menuItem(w, k)->isEnabled() == enabled, k);
        for (const char *k : kBrowserButtons)
            QVERIFY2(w->toolbarButton(QString::fromLatin1(k))->isEnabled() == enabled, k);
        QCOMPARE(w->cboURL->isEnabled(), enabled);
    }
    // This is the file the address history is written to and read from, one address per line.
    QStringList historyFile() { return TextFile::readLines(f.dir + QStringLiteral("/data/location.txt")); }
    void typeAddress(frmWeb *w, const QString &text)
    {
        // The box is cleared first, so the keystrokes below start from empty. Unlike setEditText,
        // typing key by key lets the completion react to each letter.
        w->cboURL->setEditText(QString());
        QTest::keyClicks(w->cboURL->lineEdit(), text);
    }
    void go(frmWeb *w, const QString &address)
    {
        // The address is set without keystrokes and GoToAddress is called directly, so no
        // completion takes part.
        w->cboURL->setEditText(address);
        w->GoToAddress();
    }

private slots:
    // This is set before any window is built, so each browser view created in these tests is the
    // light viewer.
    void initTestCase() { BrowserView::setEngineAllowed(false); }
    void init() { f.start(); }
    void cleanup()
    {
        f.stop();
    }

    void editorMenu_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        // The captions are the program's own Czech texts. An empty shortcut means the action has
        // none.
        QTest::newRow("browser") << "mEDbrowser" << "Systémový prohlížeč" << "F12";
        QTest::newRow("none colour") << "mEDnonecolor" << "Bezbarvý kód" << "";
        QTest::newRow("colouring") << "mEDcoloringcode" << "Přebarvení kódu" << "Ctrl+F7";
        QTest::newRow("split") << "mEDeditview" << "Úprava/Náhled" << "Ctrl+F8";
        QTest::newRow("edit") << "mEDedit" << "Úprava souboru" << "Ctrl+F9";
        QTest::newRow("view") << "mEDview" << "Web náhled" << "Ctrl+F12";
        QTest::newRow("back") << "mEDback" << "Zpět" << "";
        QTest::newRow("forward") << "mEDprevious" << "Další" << "";
        QTest::newRow("stop") << "mEDstop" << "Zastavit" << "";
        QTest::newRow("refresh") << "mEDrefresh" << "Obnovit" << "";
        QTest::newRow("home") << "mEDhome" << "Domovská stránka" << "";
        QTest::newRow("go") << "mEDgo" << "Přejít" << "";
        QTest::newRow("pack") << "mEDcompress" << "Zhustit kód" << "";
        QTest::newRow("unpack") << "mEDdecompress" << "Rozhustit kód" << "";
        QTest::newRow("css editor") << "mCssEditor" << "&CSS editor" << "";
        QTest::newRow("html manual") << "mPhtml" << "HTML manuál" << "";
        QTest::newRow("panel") << "mVatribut" << "Panel s atributy" << "";
        // For a catalogue item, the key shortcut is part of the caption after a tab, while the
        // action's own shortcut() is empty.
        QTest::newRow("catalogue item shows its key") << "mHTb" << "<B> Tučné písmo\tCtrl+B" << "";
    }
    void editorMenu()
    {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        frmWeb *w = newWeb();
        QAction *a = w->commands().action(key);
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut().toString(), shortcut);
    }

    void menusOfTheWebWindow()
    {
        frmWeb *w = newWeb();
        QStringList titles;
        for (QMenu *m : w->menus())
            titles << m->title();
        // The position of the Edit menu anchors the check, because the menus before it are not
        // fixed by this test.
        const int at = int(titles.indexOf(QStringLiteral("Úpr&ava")));
        QVERIFY(at >= 0);
        // The three menus must follow directly after Edit in this order, and no Format menu may
        // appear for a web window.
        QCOMPARE(titles.mid(at + 1, 3), (QStringList{"&Editor", "&HTML", "&Zobrazení"}));
        QVERIFY(!titles.contains(QStringLiteral("&Formát")));
        // the HTML menu: its top items, then the submenus in order
        QMenu *html = w->menus().at(at + 2);
        QStringList subs;
        // Only actions that carry a submenu are collected, so the plain top items of the HTML menu
        // are skipped.
        for (QAction *a : html->actions())
            if (a->menu())
                subs << a->text();
        QCOMPARE(subs, (QStringList{"HTML", "Text", "Odkazy", "Seznam/odrážka", "Tabulka", "Formulář", "Rámec", "Ostatní"}));
        // the style builder and the symbol window are there
        QVERIFY(menuItem(w, "mCssEditor")->isEnabled());
        QVERIFY(menuItem(w, "mHsymboly")->isEnabled());
    }

    void toolbar_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tooltip");
        // Where a command has a shortcut, its tooltip ends with that shortcut in brackets. The
        // browser-only buttons have none.
        QTest::newRow("browser") << "browser" << "Systémový prohlížeč (F12)";
        QTest::newRow("coloring") << "coloring" << "Přebarvení kódu (Ctrl+F7)";
        QTest::newRow("editview") << "editview" << "Úprava/Náhled (Ctrl+F8)";
        QTest::newRow("edit") << "edit" << "Úprava souboru (Ctrl+F9)";
        QTest::newRow("view") << "view" << "Web náhled (Ctrl+F12)";
        QTest::newRow("back") << "back" << "Předchozí stránka";
        QTest::newRow("previous") << "previous" << "Následující stránka";
        QTest::newRow("stop") << "stop" << "Zastavit";
        QTest::newRow("refresh") << "refresh" << "Obnovení stránky";
        QTest::newRow("home") << "home" << "Domovská stránka";
        QTest::newRow("go") << "go" << "Přejít";
    }
    void toolbar()
    {
        QFETCH(QString, key);
        QFETCH(QString, tooltip);
        frmWeb *w = newWeb();
        QCOMPARE(w->tobMain->objectName(), QStringLiteral("tobMain"));
        // Each button is found by its object name, which equals the command key.
        auto *b = w->tobMain->findChild<QToolButton *>(key);
        QVERIFY(b);
        QCOMPARE(b->toolTip(), tooltip);
        // an unknown key does nothing
        w->commands().trigger(QStringLiteral("nothing"));
    }

    void viewModes()
    {
        frmWeb *w = newWeb();
        // a new window is in edit view, with the browser sent to the start page
        QCOMPARE(w->viewMode(), frmWeb::ViewMode::Edit);
        QVERIFY(w->wbBrowser->isHidden());
        QVERIFY(!w->rtbText->isHidden());
        QVERIFY(w->toolbarButton(QStringLiteral("edit"))->isChecked());
        checkBrowserCommands(w, false);
        // Both sides go through cleanPath, so doubled or native separators cannot make equal paths
        // differ.
        QCOMPARE(QDir::cleanPath(w->wbBrowser->lastTarget()), QDir::cleanPath(Paths::readPath(QStringLiteral("\\start.htm"))));
        // The edit view never shows the browser, so its view has not been created even though a
        // target has been set.
        QVERIFY(!w->wbBrowser->viewCreated());   // not shown: the browser does not exist yet

        w->commands().trigger(QStringLiteral("view"));
        QCOMPARE(w->viewMode(), frmWeb::ViewMode::Preview);
        QVERIFY(!w->wbBrowser->isHidden());
        QVERIFY(w->rtbText->isHidden());
        QVERIFY(!w->toolbarButton(QStringLiteral("edit"))->isChecked());
        QVERIFY(w->toolbarButton(QStringLiteral("view"))->isChecked());
        QVERIFY(!menuItem(w, "mEDeditview")->isChecked());
        checkBrowserCommands(w, true);

        // The split view is reached through the menu action here, so both the menu path and the
        // command path are covered.
        menuItem(w, "mEDeditview")->trigger();
        QCOMPARE(w->viewMode(), frmWeb::ViewMode::Split);
        QVERIFY(menuItem(w, "mEDeditview")->isChecked());
        QVERIFY(!w->wbBrowser->isHidden());
        QVERIFY(!w->rtbText->isHidden());
        QVERIFY(w->toolbarButton(QStringLiteral("editview"))->isChecked());
        QVERIFY(!w->toolbarButton(QStringLiteral("edit"))->isChecked());
        QVERIFY(!w->toolbarButton(QStringLiteral("view"))->isChecked());
        checkBrowserCommands(w, true);
        // preview on top, source below, each half
        QVERIFY(w->wbBrowser->geometry().bottom() < w->rtbText->geometry().top());
        // The two halves may differ by one pixel, which allows for an odd height.
        QVERIFY(qAbs(w->wbBrowser->height() - w->rtbText->height()) <= 1);
        QCOMPARE(w->wbBrowser->geometry().top(), 0);

        // toggled twice: back to edit view
        w->commands().trigger(QStringLiteral("editview"));
        QCOMPARE(w->viewMode(), frmWeb::ViewMode::Edit);
        QVERIFY(!menuItem(w, "mEDeditview")->isChecked());
        QVERIFY(w->wbBrowser->isHidden());
        checkBrowserCommands(w, false);
        // Once the browser is hidden, the editor fills the window from the top again.
        QCOMPARE(w->rtbText->geometry().top(), 0);
    }

    void previewOfANeverSavedDocumentWritesThePreviewFile()
    {
        frmWeb *w = newWeb();
        // setText marks the document as modified with the tag "*", and the preview must leave that
        // mark alone.
        w->rtbText->setText(QStringLiteral("<P>Ahoj, světe</P>\r\nřádek"));
        QCOMPARE(w->rtbText->Tag(), QStringLiteral("*"));
        w->mEDview();
        const QString temp = f.dir + QStringLiteral("/temp.htm");
        QCOMPARE(QDir::cleanPath(w->wbBrowser->lastTarget()), QDir::cleanPath(temp));
        // The preview file is read back through decodeDocument, so the Czech letters and the CR LF
        // must survive the written encoding.
        QCOMPARE(TextFile::decodeDocument(testutil::readAll(temp)).text, QStringLiteral("<P>Ahoj, světe</P>\r\nřádek"));
        // the document itself stays unsaved
        QCOMPARE(w->caption(), QStringLiteral("Web Document 1"));
        QCOMPARE(w->rtbText->Tag(), QStringLiteral("*"));
        // refresh writes the file again
        w->rtbText->setText(QStringLiteral("novy"));
        w->Refresh();
        // Refresh rewrites the preview file from the current text. Plain ASCII is compared byte
        // for byte.
        QCOMPARE(testutil::readAll(temp), QByteArray("novy"));
    }

    void previewOfASavedDocumentSavesItFirst()
    {
        const QString path = f.dir + QStringLiteral("/page.htm");
        testutil::writeAll(path, "<P>old</P>");
        frmWeb *w = newWeb();
        // The fresh, empty window takes the file instead of a new window being opened, so w is
        // also the window tested here.
        QVERIFY(Documents::OpenDocumentFile(f.docs(), path) == w);
        QCOMPARE(QDir::cleanPath(w->cboURL->currentText()), QDir::cleanPath(path));   // the file's name in the address box
        w->rtbText->setText(QStringLiteral("<P>new</P>"));
        // Switching to the split view first saves the modified file, so its content changes and
        // the tag is cleared. The browser then shows the file itself, and no preview file is
        // written.
        w->commands().trigger(QStringLiteral("editview"));
        QCOMPARE(testutil::readAll(path), QByteArray("<P>new</P>"));
        QCOMPARE(w->rtbText->Tag(), QString());
        QCOMPARE(QDir::cleanPath(w->wbBrowser->lastTarget()), QDir::cleanPath(path));
        QVERIFY(!QFile::exists(f.dir + QStringLiteral("/temp.htm")));
    }

    void systemBrowserNeverHandsOverRunnableFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("handedOver");
        // An empty name stands for a document that was never saved, which is handed over through
        // the preview file at dir/temp.htm.
        QTest::newRow("never saved") << "" << true;
        QTest::newRow("page") << "page.htm" << true;
        QTest::newRow("shell script") << "run.sh" << false;
        QTest::newRow("desktop entry") << "app.desktop" << false;
        QTest::newRow("script") << "code.js" << false;
    }
    void systemBrowserNeverHandsOverRunnableFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, handedOver);
        frmWeb *w = newWeb();
        QString path = f.dir + QStringLiteral("/temp.htm");
        if (!name.isEmpty()) {
            path = f.dir + QLatin1Char('/') + name;
            testutil::writeAll(path, "x");
            Documents::OpenDocumentFile(f.docs(), path);
        }
        // F12 saves the text in every row, including the rows with runnable files. Only the
        // hand-over depends on the file type.
        w->rtbText->setText(QStringLiteral("echo hi"));
        const int mode = int(w->viewMode());
        menuItem(w, "mEDbrowser")->trigger();
        QCOMPARE(int(w->viewMode()), mode);   // the view does not change
        QCOMPARE(testutil::readAll(path), QByteArray("echo hi"));
        if (handedOver) {
            // f.opened() collects what was handed to the system. It is compared as a local file
            // against the absolute path.
            QCOMPARE(f.opened().size(), 1);
            QCOMPARE(QUrl(f.opened().first()).toLocalFile(), QFileInfo(path).absoluteFilePath());
        } else {
            QVERIFY(f.opened().isEmpty());
        }
    }

    void goAddsToTheHistory()
    {
        frmWeb *w = newWeb();
        w->mEDview();
        go(w, QStringLiteral("http://a.example/"));
        QCOMPARE(w->wbBrowser->lastTarget(), QStringLiteral("http://a.example/"));
        go(w, QStringLiteral("http://b.example/"));
        // The newest address comes first, and the history file holds the same list.
        QCOMPARE(w->locations(), (QStringList{"http://b.example/", "http://a.example/"}));
        QCOMPARE(historyFile(), w->locations());
        // the same address again: navigated, not reordered, the file not written
        QFile::remove(f.dir + QStringLiteral("/data/location.txt"));
        go(w, QStringLiteral("http://a.example/"));
        QCOMPARE(w->wbBrowser->lastTarget(), QStringLiteral("http://a.example/"));
        QCOMPARE(w->locations(), (QStringList{"http://b.example/", "http://a.example/"}));
        QVERIFY(!QFile::exists(f.dir + QStringLiteral("/data/location.txt")));
        // another case is another address
        go(w, QStringLiteral("HTTP://A.example/"));
        QCOMPARE(w->locations().first(), QStringLiteral("HTTP://A.example/"));
        QCOMPARE(historyFile().size(), 3);
        // lines end with CR LF
        QVERIFY(testutil::readAll(f.dir + QStringLiteral("/data/location.txt")).endsWith("\r\n"));
    }

    void historyKeepsTwentyAddresses()
    {
        frmWeb *w = newWeb();
        w->mEDview();
        // Twenty-one different addresses overflow the limit by one. The oldest, site1, is dropped
        // and site21 stays first.
        for (int i = 1; i <= 21; ++i)
            go(w, QStringLiteral("http://site%1.example/").arg(i));
        QCOMPARE(w->locations().size(), 20);
        QCOMPARE(historyFile().size(), 20);
        QCOMPARE(historyFile().first(), QStringLiteral("http://site21.example/"));
        QVERIFY(!historyFile().contains(QStringLiteral("http://site1.example/")));
    }

    void activationReloadsTheHistory()
    {
        // The history is written before the windows are made, because a new window reads it when
        // it is built.
        testutil::writeAll(f.dir + QStringLiteral("/data/location.txt"), "http://one.example/\r\nhttp://two.example/\r\n");
        frmWeb *a = newWeb();
        QCOMPARE(a->locations(), (QStringList{"http://one.example/", "http://two.example/"}));
        frmWeb *b = newWeb();
        b->mEDview();
        go(b, QStringLiteral("http://three.example/"));
        // Window a keeps its own copy of the list until it is activated, so b's new address is not
        // seen yet.
        QCOMPARE(a->locations().size(), 2);   // the other window sees it when activated
        // processEvents lets the activation reach window a before the list is checked.
        f.main->mdiArea->setActiveSubWindow(a->subWindow());
        QApplication::processEvents();
        QCOMPARE(a->locations().first(), QStringLiteral("http://three.example/"));
    }

    void goWithAnEmptyBox()
    {
        frmWeb *w = newWeb();
        w->rtbText->setText(QStringLiteral("x"));
        QVERIFY(w->toolbarButton(QStringLiteral("edit"))->isChecked());
        // With an empty box the command depends on the view: from the edit view it switches to the
        // preview.
        go(w, QString());   // in edit view: preview
        QCOMPARE(w->viewMode(), frmWeb::ViewMode::Preview);
        // Removing the preview file shows that the second empty go is a refresh, which writes the
        // file again.
        QFile::remove(f.dir + QStringLiteral("/temp.htm"));
        go(w, QString());   // otherwise: refresh, which writes the preview file again
        QVERIFY(QFile::exists(f.dir + QStringLiteral("/temp.htm")));
        QCOMPARE(w->viewMode(), frmWeb::ViewMode::Preview);
    }

    void addressCompletion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caret");
        // The box shows the first entry that begins with the typed letters, and the caret stays
        // right after those letters.
        QTest::newRow("first letters fill in the first match") << "ht" << "http://www.example.com/" << 2;
        // Matching ignores case, but the entry is shown in its stored case.
        QTest::newRow("in another case") << "HT" << "http://www.example.com/" << 2;
        // The first two entries do not begin with "ftp", so the third one is chosen.
        QTest::newRow("first entry that begins with it") << "ftp" << "ftp://files.example/" << 3;
        QTest::newRow("nothing matches: typed text stays") << "xyz" << "xyz" << 3;
    }
    void addressCompletion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, caret);
        testutil::writeAll(f.dir + QStringLiteral("/data/location.txt"),
                           "http://www.example.com/\r\nhttp://www.other.org/\r\nftp://files.example/\r\n");
        frmWeb *w = newWeb();
        w->mEDview();
        typeAddress(w, typed);
        QCOMPARE(w->cboURL->currentText(), shown);
        QCOMPARE(w->cboURL->lineEdit()->cursorPosition(), caret);
    }

    // A letter typed in the middle of an address that no entry begins with drops
    // everything behind the caret; addresses the program writes are not completed.
    void completionCutsAtTheCaretAndIgnoresProgramText()
    {
        testutil::writeAll(f.dir + QStringLiteral("/data/location.txt"), "http://www.example.com/\r\n");
        frmWeb *w = newWeb();
        w->mEDview();
        QLineEdit *le = w->cboURL->lineEdit();
        typeAddress(w, QStringLiteral("ht"));
        // After "ht" is completed, the caret is placed inside the completed text at 4. "Q" then
        // makes "httpQ", which no entry begins with, so everything behind the caret is dropped and
        // the caret ends at 5.
        le->setCursorPosition(4);
        QTest::keyClicks(le, QStringLiteral("Q"));
        QCOMPARE(le->text(), QStringLiteral("httpQ"));
        QCOMPARE(le->cursorPosition(), 5);
        // the browser's address, a file name: shown as they are
        emit w->wbBrowser->NavigateComplete(QStringLiteral("h"));
        QCOMPARE(le->text(), QStringLiteral("h"));
        w->fileNamed(QStringLiteral("/tmp/ht.htm"));
        // The path is converted with fromNativeSeparators, because the box may show the file name
        // with native separators.
        QCOMPARE(QDir::fromNativeSeparators(le->text()), QStringLiteral("/tmp/ht.htm"));
        // an emptied box stays empty
        le->selectAll();
        // Deleting the whole text must not bring back a completion.
        QTest::keyClick(le, Qt::Key_Backspace);
        QCOMPARE(le->text(), QString());
    }

    void enterInTheAddressBoxGoes()
    {
        frmWeb *w = newWeb();
        w->mEDview();
        w->cboURL->setEditText(QStringLiteral("http://enter.example/"));
        QTest::keyClick(w->cboURL, Qt::Key_Return);   // the box hands its keys to its line edit
        QCOMPARE(w->wbBrowser->lastTarget(), QStringLiteral("http://enter.example/"));
        w->cboURL->setEditText(QStringLiteral("http://enter2.example/"));
        // Keypad Enter goes as well, so a second address is added.
        QTest::keyClick(w->cboURL->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w->wbBrowser->lastTarget(), QStringLiteral("http://enter2.example/"));
        QCOMPARE(w->locations().size(), 2);
        w->cboURL->setEditText(QStringLiteral("http://enter.example/"));
        // A known address is navigated to but not moved, so enter2 stays first.
        QTest::keyClick(w->cboURL, Qt::Key_Return);
        // known: not added again, and the box itself added nothing
        QCOMPARE(w->locations(), (QStringList{"http://enter2.example/", "http://enter.example/"}));
    }

    void progressBar()
    {
        frmWeb *w = newWeb();
        w->mEDview();
        // Within the range, the bar shows the reported value: 30 of 100 shows 30.
        emit w->wbBrowser->ProgressChange(30, 100);
        QCOMPARE(w->pbLoad->value(), 30);
        // A value above the maximum is ignored.
        emit w->wbBrowser->ProgressChange(150, 100);   // more than the bar shows: unchanged
        QCOMPARE(w->pbLoad->value(), 30);
        // A value of -1 fills the bar to 100.
        emit w->wbBrowser->ProgressChange(-1, 100);
        QCOMPARE(w->pbLoad->value(), 100);
        // In the edit view the browser is hidden, and its progress no longer moves the bar.
        w->mEDedit();
        emit w->wbBrowser->ProgressChange(10, 100);    // browser hidden
        QCOMPARE(w->pbLoad->value(), 100);
    }

    void packAndUnpack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("packed");
        // A line end after a semicolon becomes one space. A bare line end is removed, joining "a"
        // and "b" directly.
        QTest::newRow("semicolon line end") << "a;\r\nb" << "a; b";
        QTest::newRow("line end") << "a\r\nb" << "ab";
        QTest::newRow("tab") << "a\tb" << "a b";
        // The counts below are the kept data: runs of 2 to 10 spaces become one space, 11 and 14
        // become two, 64 becomes three and 100 becomes five.
        for (int n : {2, 3, 4, 5, 10})
            QTest::newRow(qPrintable(QStringLiteral("%1 spaces").arg(n))) << "a" + QString(n, QLatin1Char(' ')) + "b" << "a b";
        QTest::newRow("11 spaces") << "a" + QString(11, QLatin1Char(' ')) + "b" << "a  b";
        QTest::newRow("14 spaces") << "a" + QString(14, QLatin1Char(' ')) + "b" << "a  b";
        QTest::newRow("64 spaces") << "a" + QString(64, QLatin1Char(' ')) + "b" << "a   b";
        QTest::newRow("100 spaces") << "a" + QString(100, QLatin1Char(' ')) + "b" << "a     b";
    }
    void packAndUnpack()
    {
        QFETCH(QString, text);
        QFETCH(QString, packed);
        frmWeb *w = newWeb();
        w->rtbText->setText(text);
        menuItem(w, "mEDcompress")->trigger();
        QCOMPARE(w->rtbText->Text(), packed);
    }

    void unpackBreaksAfterEveryTagEndAndSemicolon_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unpacked");
        // A CR LF goes after each tag's '>' and after each entity's ';', never before a '<'. That
        // is why "z</B>" stays together.
        QTest::newRow("tags and entities") << "<P>&nbsp;<B>z</B>" << "<P>\r\n&nbsp;\r\n<B>\r\nz</B>\r\n";
        // Inside a tag, both double- and single-quoted values hide ';' and '>'. Inside 'a;b>c',
        // neither character causes a break or ends the tag.
        QTest::newRow("never inside a quoted value")
            << "<META CONTENT=\"text/html; charset=windows-1250\"><A HREF='a;b>c'>z</A>"
            << "<META CONTENT=\"text/html; charset=windows-1250\">\r\n<A HREF='a;b>c'>\r\nz</A>\r\n";
        // Outside tags, quotes protect nothing, so the ';' inside "b; c" breaks the line.
        QTest::newRow("quotes outside tags do not count") << "a \"b; c\" d;" << "a \"b;\r\n c\" d;\r\n";
    }
    void unpackBreaksAfterEveryTagEndAndSemicolon()
    {
        QFETCH(QString, text);
        QFETCH(QString, unpacked);
        frmWeb *w = newWeb();
        w->rtbText->setText(text);
        menuItem(w, "mEDdecompress")->trigger();
        QCOMPARE(w->rtbText->Text(), unpacked);
    }

    void keysOfTheWebEditor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        const int cs = int(Qt::ControlModifier | Qt::ShiftModifier);
        // Each row applies one key to "xabcy" with "abc" selected. Ctrl+B and Ctrl+Shift+B give
        // the same wrapping.
        QTest::newRow("Ctrl+Shift+B") << int(Qt::Key_B) << cs << "x<B>abc</B>y";
        QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << "x<B>abc</B>y";
        QTest::newRow("Ctrl+I") << int(Qt::Key_I) << int(Qt::ControlModifier) << "x<I>abc</I>y";
        // Snippets without a closing part replace the selected text instead of wrapping it.
        QTest::newRow("Ctrl+Shift+Enter") << int(Qt::Key_Return) << cs << "x<BR>y";
        QTest::newRow("Ctrl+Shift+Space") << int(Qt::Key_Space) << cs << "x&nbsp;y";
        QTest::newRow("Ctrl+Shift+2") << int(Qt::Key_2) << cs << "x&#x0040;y";
        QTest::newRow("Ctrl+Shift+@") << int(Qt::Key_At) << cs << "x&#x0040;y";
        QTest::newRow("Ctrl+E") << int(Qt::Key_E) << int(Qt::ControlModifier) << "x ALIGN=\"center\"y";
        QTest::newRow("Ctrl+Shift+T") << int(Qt::Key_T) << cs << "x<TD>abc</TD>y";
    }
    void keysOfTheWebEditor()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        frmWeb *w = newWeb();
        w->rtbText->setText(QStringLiteral("xabcy"));
        w->rtbText->select(1, 3);
        QTest::keyClick(w->rtbText->editor(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w->rtbText->Text(), expected);
        QCOMPARE(w->rtbText->SelLength(), 0);
        // After each key, nothing is selected and the caret sits just before the final "y".
        QCOMPARE(w->rtbText->SelStart(), int(expected.size()) - 1);
        // SavedSelection holds "abc" only when the snippet wraps the selection, and is empty when
        // the selection was replaced.
        QCOMPARE(f.main->settings().SavedSelection, expected.contains(QLatin1String("abc")) ? QStringLiteral("abc") : QString());
    }

    void menuCommandsRunOnTheEditor()
    {
        frmWeb *w = newWeb();
        w->rtbText->setText(QStringLiteral("<html><head>\r\n</head><body>x</body></html>"));
        // The caret starts at the end of the text, so the insertion point is found by searching,
        // not taken from the caret.
        w->rtbText->setSelStart(w->rtbText->TextLen());
        menuItem(w, "mHHlink")->trigger();   // the editor's own search finds </head>
        // The LINK line is inserted with a three-space indent before the head's closing tag, and
        // that tag is written again in capitals.
        QCOMPARE(w->rtbText->Text(), QStringLiteral("<html><head>\r\n   <LINK HREF=\"\" REL=\"stylesheet\" TYPE=\"text/css\">\r\n</HEAD>"
                                                    "<body>x</body></html>"));
        w->rtbText->setText(QStringLiteral("ab"));
        w->rtbText->select(0, 1);
        // Dialog requests are answered without showing anything. The colour request returns
        // 16711680, the font request returns Arial 12 bold, and any other request returns an empty
        // value.
        f.extra = [](const Dialogs::Request &q) -> QVariant {
            if (q.kind == Dialogs::Kind::Color)
                return 16711680;
            if (q.kind == Dialogs::Kind::Font) {
                FontDialog::Choice c;
                c.name = QStringLiteral("Arial");
                c.size = 12;
                c.bold = true;
                return QVariant::fromValue(c);
            }
            return QVariant();
        };
        menuItem(w, "mHcolor")->trigger();
        // The selected "a" is replaced by the colour code. 16711680 is 0xFF0000, and it appears as
        // #0000FF, so the low byte is written first.
        QCOMPARE(w->rtbText->Text(), QStringLiteral("#0000FFb"));
        w->rtbText->select(7, 1);
        QTest::keyClick(w->rtbText->editor(), Qt::Key_D, Qt::ControlModifier);
        // Ctrl+D wraps the selected "b" in FONT with the chosen face and size. Because the choice
        // is bold, a B pair is added inside it.
        QCOMPARE(w->rtbText->Text(), QStringLiteral("#0000FF<FONT FACE=\"Arial\" SIZE=\"12\"><B>b</B></FONT>"));
    }

    // A command that inserts in steps is undone in one step.
    void insertionInStepsIsOneUndoStep()
    {
        frmWeb *w = newWeb();
        w->rtbText->setText(QStringLiteral("xabcy"));
        w->rtbText->select(1, 3);
        menuItem(w, "mHFform")->trigger();
        QVERIFY(w->rtbText->Text().contains(QLatin1String("</FORM>")));
        // The form is inserted in several steps, but a single Undo restores the original text, and
        // a single Redo brings the whole form back.
        w->Undo();
        QCOMPARE(w->rtbText->Text(), QStringLiteral("xabcy"));
        w->Redo();
        QCOMPARE(w->rtbText->Text(), QStringLiteral("x<FORM ACTION=\"\" METHOD=\"get\">\r\nabc   <INPUT NAME=\"\" TYPE=\"text\">\r\n"
                                                    "   <INPUT TYPE=\"submit\" VALUE=\" Odeslat... \">\r\n</FORM>y"));
    }

    // While WebProMode is on, a registered dialog opens instead of the snippet.
    void webProModeUsesRegisteredDialogs()
    {
        frmWeb *w = newWeb();
        QString openedWith;
        // The handler records the command id and the selection saved for it. This shows that the
        // selection is stored before the dialog opens.
        Tags::registerDialog(QStringLiteral("frmHtable"), [&](const Tags::TagCommand &c) { openedWith = c.id + ':' + f.main->settings().SavedSelection; });
        w->rtbText->setText(QStringLiteral("cell"));
        w->rtbText->select(0, 4);
        f.main->settings().WebProMode = true;
        menuItem(w, "mHTtable")->trigger();
        QCOMPARE(openedWith, QStringLiteral("mHTtable:cell"));
        // While the dialog handles the command, the text is left alone.
        QCOMPARE(w->rtbText->Text(), QStringLiteral("cell"));
        f.main->settings().WebProMode = false;
        menuItem(w, "mHTtable")->trigger();
        QVERIFY(w->rtbText->Text().startsWith(QLatin1String("<TABLE>")));
        // The handler is cleared because it captures locals of this test and must not run after
        // the test returns.
        Tags::registerDialog(QStringLiteral("frmHtable"), {});
    }

    void coloringLeavesTheDocumentUnmodified()
    {
        const QString path = f.dir + QStringLiteral("/c.htm");
        testutil::writeAll(path, "<P CLASS=\"a\">&amp;</P>");
        frmWeb *w = newWeb();
        Documents::OpenDocumentFile(f.docs(), path);
        // A file that has just been opened has no modified mark, so any mark set by colouring
        // would show.
        QCOMPARE(w->rtbText->Tag(), QString());
        const int undoSteps = int(w->UndoStack().size());
        w->rtbText->select(3, 2);
        // Ctrl+F7 runs the colouring on the opened file.
        QTest::keyClick(w->rtbText->editor(), Qt::Key_F7, Qt::ControlModifier);
        QCOMPARE(int(w->UndoStack().size()), undoSteps);   // no undo element
        w->rtbText->select(0, 1);
        QCOMPARE(w->rtbText->SelColor(), std::optional<int>(f.main->settings().ColorHTMLTag));
        QCOMPARE(w->rtbText->Tag(), QString());
        // The main window's change indicator stays hidden, because colouring is not an edit.
        QVERIFY(!f.main->imgChange->isVisibleTo(f.main.get()));
        menuItem(w, "mEDnonecolor")->trigger();
        // Removing the colouring moves the caret to 0, but it still adds no undo step and sets no
        // mark.
        QCOMPARE(w->rtbText->SelStart(), 0);
        QCOMPARE(w->rtbText->Tag(), QString());
        QCOMPARE(int(w->UndoStack().size()), undoSteps);
    }

    // With LineColoring 3 every third Enter recolours; activation restarts the count.
    void enterCounter()
    {
        f.main->settings().LineColoring = 3;
        // Live colouring is switched off so that only the Enter counter can colour the text.
        f.main->settings().LiveColoring = false;   // what the Enter counter alone does
        frmWeb *w = newWeb();
        // A second window gives the test somewhere to move the activation and back again.
        frmWeb *other = newWeb();
        f.main->mdiArea->setActiveSubWindow(w->subWindow());
        QApplication::processEvents();
        w->rtbText->setText(QStringLiteral("<B>"));
        w->rtbText->setSelStart(3);
        // The lambda saves and restores the caret, so the next Enter key continues at the end of
        // the text.
        auto tagColoured = [&] {
            const int caret = w->rtbText->SelStart();
            w->rtbText->select(0, 1);
            const bool c = w->rtbText->SelColor() == std::optional<int>(f.main->settings().ColorHTMLTag);
            w->rtbText->setSelStart(caret);
            return c;
        };
        QTest::keyClick(w->rtbText->editor(), Qt::Key_Return);
        // Keypad Enter counts like Return. Two presses stay below 3, so nothing is coloured yet.
        QTest::keyClick(w->rtbText->editor(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w->EnterCount, 2);
        QVERIFY(!tagColoured());
        // activation restarts the count
        f.main->mdiArea->setActiveSubWindow(other->subWindow());
        f.main->mdiArea->setActiveSubWindow(w->subWindow());
        QApplication::processEvents();
        QCOMPARE(w->EnterCount, 0);
        QTest::keyClick(w->rtbText->editor(), Qt::Key_Return);
        QTest::keyClick(w->rtbText->editor(), Qt::Key_Return);
        QVERIFY(!tagColoured());
        // The third Enter reaches LineColoring, which colours the text and resets the count to 0.
        QTest::keyClick(w->rtbText->editor(), Qt::Key_Return);
        QVERIFY(tagColoured());
        QCOMPARE(w->EnterCount, 0);
        // The five Enter presses, two before the activation and three after, leave five CR LF
        // pairs after "<B>".
        QCOMPARE(w->rtbText->Text(), QStringLiteral("<B>\r\n\r\n\r\n\r\n\r\n"));
    }

    void lineColoringZeroNeverColours()
    {
        f.main->settings().LineColoring = 0;
        f.main->settings().LiveColoring = false;
        frmWeb *w = newWeb();
        w->rtbText->setText(QStringLiteral("<B>"));
        w->rtbText->setSelStart(3);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(w->rtbText->editor(), Qt::Key_Return);
        // With LineColoring at 0, Enter presses are not counted and no colouring happens.
        QCOMPARE(w->EnterCount, 0);
        w->rtbText->select(0, 1);
        QVERIFY(w->rtbText->SelColor() != std::optional<int>(f.main->settings().ColorHTMLTag));
    }

    void panelSwitches()
    {
        frmWeb *w = newWeb();
        QVERIFY(!f.main->tobAtribut->isHidden());
        QVERIFY(menuItem(w, "mVatribut")->isChecked());
        // The menu item shows and hides the attribute panel on the main window, and it stores the
        // choice in PanelHTMLAtributte.
        menuItem(w, "mVatribut")->trigger();
        QVERIFY(f.main->tobAtribut->isHidden());
        QVERIFY(!menuItem(w, "mVatribut")->isChecked());
        QVERIFY(!f.main->settings().PanelHTMLAtributte);
        menuItem(w, "mVatribut")->trigger();
        QVERIFY(!f.main->tobAtribut->isHidden());
        QVERIFY(f.main->settings().PanelHTMLAtributte);
    }
};

VARNEL_TEST(TestFrmWeb)
#include "tst_frmweb.moc"
