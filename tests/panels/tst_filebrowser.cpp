/*
 * Tests the file browser panel and its dialogs. The pure listing functions are checked directly:
 * icon keys chosen from a name, folder and file rows, the drive list, and joining paths. The new
 * file or folder dialog and the delete dialog run headless, with their messages collected by a
 * dialog script. A full program started through the fixture then drives the panel with keys and
 * menu commands, checking what is shown, what happens on disk and the settings that get written. A
 * last test saves pictures only when a shots folder is given in the environment.
 */
#include "appfixture.h"
#include "testregistry.h"

#include "documents/docwindow.h"
#include "panels/filebrowser.h"
#include "platform/richtextbox.h"

#include <QDir>
#include <QIcon>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace FileBrowserLogic;

namespace {
// Runs a new file or folder dialog the way a user would: types the name, presses "Ano".
struct AddRun {
    // True only if the dialog finished exactly once and with Accepted; a refused name keeps the
    // dialog open, so this stays false.
    bool accepted = false;
    // Texts of every message the dialog asked for while the script lived, in the order they were
    // asked.
    QStringList messages;
};
// The dialog is never shown: the name is set straight into the text box and the yes button is
// clicked, so any check and any creation run inside click(). The result is read at once, while the
// spy and script still exist.
AddRun typeName(bool folder, const QString &dir, const QString &name)
{
    // Built before the dialog so that messages raised by its click are caught; the messages are
    // read back before it leaves scope at return.
    Dialogs::Script script;
    frmDirFileAdd dlg(folder, dir);
    // Connected before the click so that a close caused by the click is counted; a count of zero
    // means the dialog stayed open.
    QSignalSpy finished(&dlg, &QDialog::finished);
    dlg.txtName->setText(name);
    dlg.cmdYes->click();
    AddRun r;
    r.accepted = finished.count() == 1 && dlg.result() == QDialog::Accepted;
    for (const Dialogs::Request &m : script.requests(Dialogs::Kind::Message))
        r.messages << m.text;
    return r;
}

// Takes the first FileBrowser found among the children of picFile; gives null if there is none,
// which callers check with QVERIFY.
FileBrowser *browserOf(AppFixture &f) { return f.main->picFile->findChild<FileBrowser *>(); }

// Linear search of column 0 by exact text; gives the first matching row, or -1 if no row matches,
// which tests use to prove a row is gone.
int rowNamed(ListView *v, const QString &name)
{
    for (int i = 0; i < v->model()->count(); ++i)
        if (v->model()->text(i, 0) == name)
            return i;
    return -1;
}
} // namespace

class TestFileBrowser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The icon theme the program sets at start.
        // (The tests' isolated data folders hide the system's icon folder.)
        m_theme = QIcon::themeName();
        // The path is added only when missing, so running the case again does not add a duplicate
        // search path.
        if (!QIcon::themeSearchPaths().contains(QStringLiteral("/usr/share/icons")))
            QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
        QIcon::setThemeName(QStringLiteral("breeze"));
    }
    // Puts back the theme saved in initTestCase so later test classes see the theme they started
    // with.
    void cleanupTestCase() { QIcon::setThemeName(m_theme); }
    // The extension match ignores case (HTML, VBS, Png all hit). A compound suffix such as tar.gz
    // and a name with no dot both fall back to the plain file key.
    void iconKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::newRow("upper-case html") << "Index.HTML" << "web";
        QTest::newRow("tar.gz is no zip") << "archive.tar.gz" << "file";
        QTest::newRow("vbs") << "script.VBS" << "js";
        QTest::newRow("png") << "photo.Png" << "img";
        QTest::newRow("rtf") << "a.rtf" << "rtf";
        QTest::newRow("inc is css") << "head.inc" << "css";
        QTest::newRow("no extension") << "Makefile" << "file";
        QTest::newRow("exe") << "setup.exe" << "exe";
    }
    void iconKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(iconKeyFor(name), key);
        // Each key must also resolve to a real icon under the theme set in initTestCase, so a key
        // without an icon fails here.
        QVERIFY(!iconFor(key).isNull());
    }

    // Rows of both lists: ".." except at the root, no dot entries, sizes in bytes, names in order.
    void listing()
    {
        QTemporaryDir tmp;
        const QString d = tmp.path();
        QDir(d).mkdir(QStringLiteral("beta"));
        QDir(d).mkdir(QStringLiteral("Alfa"));
        // Hidden entries of both kinds, a dot folder and a dot file, are made so the listing can
        // be shown to skip them.
        QDir(d).mkdir(QStringLiteral(".skryta"));
        testutil::writeAll(d + QStringLiteral("/b.txt"), "12345");
        // An empty file still gets a row; only dot entries are dropped.
        testutil::writeAll(d + QStringLiteral("/A.html"), "");
        testutil::writeAll(d + QStringLiteral("/.hidden"), "x");
        const QList<ListRow> dirs = folderRows(d);
        QStringList names;
        for (const ListRow &r : dirs)
            names << r.text.value(0);
        // ".." comes first, then the folders in name order; ".skryta" and the "." entry do not
        // appear.
        QCOMPARE(names, (QStringList{"..", "Alfa", "beta"}));
        // The ".." row carries the "up" icon key rather than a folder key.
        QCOMPARE(dirs.first().icon, QStringLiteral("up"));
        const QList<ListRow> files = fileRows(d);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.at(0).text.value(0), QStringLiteral("A.html"));
        QCOMPARE(files.at(0).icon, QStringLiteral("web"));
        // Column 1 is the size as plain bytes, so the 5-byte "12345" shows "5" with no unit;
        // column 2 only has to be filled.
        QCOMPARE(files.at(1).text.value(1), QStringLiteral("5"));
        QVERIFY(!files.at(1).text.value(2).isEmpty());
        // At the root there is no parent, so the first row must be a real folder and not "..".
        QVERIFY(folderRows(QStringLiteral("/")).value(0).text.value(0) != QLatin1String(".."));
        // Joining onto "/" must not double the slash, so "/" plus "etc" gives "/etc", while any
        // other folder gets one "/" between.
        QCOMPARE(joinPath(QStringLiteral("/"), QStringLiteral("etc")), QStringLiteral("/etc"));
        QCOMPARE(joinPath(d, QStringLiteral("x")), d + QStringLiteral("/x"));
    }

    void drives()
    {
        const QList<Drive> list = FileBrowserLogic::drives();
        QVERIFY(!list.isEmpty());
        QCOMPARE(list.first().path, QStringLiteral("/"));
        // When home is the root itself, home and the root are the same entry, so the last-entry
        // check is skipped.
        if (QDir::homePath() != QLatin1String("/"))
            QCOMPARE(list.last().path, QDir::homePath());
        // A path under home maps to home's index rather than to the root's, even though it lies
        // under both; "/usr" lies only under the root and gives 0.
        QCOMPARE(driveOf(list, QDir::homePath() + QStringLiteral("/x")), int(list.size()) - 1);
        QCOMPARE(driveOf(list, QStringLiteral("/usr")), 0);
    }

    // Names that would leave the shown folder or name no entry are refused with a
    // message, and the dialog stays open; nothing is made.
    void refusedNames_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("says");
        // Each refused name is tried twice, once for a folder and once for a file, so both kinds
        // share the same checks.
        for (bool folder : {true, false}) {
            const char *kind = folder ? "folder " : "file ";
            // Each case expects a word that must appear in the message: slash for the path cases,
            // the null character for NUL, the quoted name for "." and "..".
            QTest::newRow(QByteArray(kind).append("up and out").constData()) << folder << "../x" << "lomítko";
            QTest::newRow(QByteArray(kind).append("slash").constData()) << folder << "a/b" << "lomítko";
            QTest::newRow(QByteArray(kind).append("NUL").constData()) << folder << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << "nulový";
            QTest::newRow(QByteArray(kind).append("dot").constData()) << folder << "." << "„.“";
            QTest::newRow(QByteArray(kind).append("dot dot").constData()) << folder << ".." << "„..“";
        }
    }
    void refusedNames()
    {
        QFETCH(bool, folder);
        QFETCH(QString, name);
        QFETCH(QString, says);
        QTemporaryDir tmp;
        // The dialog is aimed at a subfolder so that "../x" would land on tmp/x, which the test
        // checks is never made.
        const QString inner = tmp.path() + QStringLiteral("/shown");
        QDir().mkdir(inner);
        const AddRun r = typeName(folder, inner, name);
        QVERIFY(!r.accepted);
        QCOMPARE(r.messages.size(), 1);
        // The message must start with the failure text for the kind chosen and then contain the
        // reason; the message itself is printed if the check fails.
        QVERIFY2(r.messages.first().startsWith(folder ? QStringLiteral("Vytvoření nové složky se nepovedlo! ")
                                                      : QStringLiteral("Vytvoření nového souboru se nepovedlo! ")),
                 qPrintable(r.messages.first()));
        QVERIFY2(r.messages.first().contains(says), qPrintable(r.messages.first()));
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/x")));
        // Hidden entries are counted too, so a created "." or dot file would be caught.
        QCOMPARE(QDir(inner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
    }

    // Empty and taken names keep the dialog open with the program's texts; a good
    // name makes a folder, or a file of one empty line (2 bytes).
    void createAndTaken()
    {
        QTemporaryDir tmp;
        const QString d = tmp.path();
        // An empty file name is refused with the same message text that the program uses for a
        // taken name.
        AddRun r = typeName(false, d, QString());
        QVERIFY(!r.accepted);
        QCOMPARE(r.messages, QStringList{"Vytvoření nového souboru se nepovedlo! Název zvoleného souboru již existuje."});
        r = typeName(false, d, QStringLiteral("nový.txt"));
        QVERIFY(r.accepted);
        QVERIFY(r.messages.isEmpty());
        // A new file holds one empty line written as CR LF, which is why the panel later shows its
        // size as "2".
        QCOMPARE(testutil::readAll(d + QStringLiteral("/nový.txt")), QByteArray("\r\n"));
        // The same name again is refused with a second, different taken-name text.
        r = typeName(false, d, QStringLiteral("nový.txt"));
        QVERIFY(!r.accepted);
        QCOMPARE(r.messages, QStringList{"Vytvoření nového souboru se nepovedlo! Zvolený název souboru již existuje."});
        r = typeName(true, d, QStringLiteral("nová"));
        QVERIFY(r.accepted);
        QVERIFY(QFileInfo(d + QStringLiteral("/nová")).isDir());
        r = typeName(true, d, QStringLiteral("nová"));
        QVERIFY(!r.accepted);
        QCOMPARE(r.messages, QStringList{"Vytvoření nové složky se nepovedlo! Název zvolené složky již existuje."});
        // A folder holds the name of the file the user wants.
        r = typeName(true, d, QString());
        // An empty folder name gives the taken-folder text, like the empty file name above.
        QCOMPARE(r.messages, QStringList{"Vytvoření nové složky se nepovedlo! Název zvolené složky již existuje."});
    }

    // The file system refuses: the message gives the reason and the dialog stays open.
    void failedCreateSaysWhy_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("file over a folder") << false << "sub" << "Položka tohoto názvu již existuje.";
        // Both 300-character cases rely on the file system refusing names that long; the text
        // after the failure prefix must be the reason.
        QTest::newRow("file name too long") << false << QString(300, QLatin1Char('x')) << "Název je příliš dlouhý.";
        QTest::newRow("folder name too long") << true << QString(300, QLatin1Char('y')) << "Název je příliš dlouhý.";
    }
    void failedCreateSaysWhy()
    {
        QFETCH(bool, folder);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir tmp;
        QDir(tmp.path()).mkdir(QStringLiteral("sub"));
        const AddRun r = typeName(folder, tmp.path(), name);
        QVERIFY(!r.accepted);
        QCOMPARE(r.messages.size(), 1);
        QVERIFY2(r.messages.first().endsWith(reason), qPrintable(r.messages.first()));
    }

    void deleteFile()
    {
        QTemporaryDir tmp;
        const QString file = tmp.path() + QStringLiteral("/pryč.txt");
        testutil::writeAll(file, "x");
        {
            // A folder at the path: unlink refuses, the dialog says why and stays.
            QDir(tmp.path()).mkdir(QStringLiteral("složka"));
            Dialogs::Script script;
            frmDirFileDel dlg(tmp.path() + QStringLiteral("/složka"));
            QSignalSpy finished(&dlg, &QDialog::finished);
            dlg.cmdYes->click();
            // No finish signal means the dialog stayed open after the failed unlink.
            QCOMPARE(finished.count(), 0);
            const QList<Dialogs::Request> m = script.requests(Dialogs::Kind::Message);
            QCOMPARE(m.size(), 1);
            QCOMPARE(m.first().text, QStringLiteral("Odstranění souboru se nepovedlo! Jde o složku, ne o soubor."));
            QVERIFY(QFileInfo(tmp.path() + QStringLiteral("/složka")).isDir());
        }
        // A fresh script for the second run, so the message from the folder case is not counted
        // here.
        Dialogs::Script script;
        frmDirFileDel dlg(file);
        // The dialog label shows the full path of the file it will delete.
        QCOMPARE(dlg.lblDir->text(), file);
        dlg.cmdYes->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(script.requests(Dialogs::Kind::Message).isEmpty());
    }

    // In the panel: Enter acts on the current row, not where the mouse was last
    // pressed; ".." leads back; Enter in the file list opens the file through the
    // program's opening path; Del and "+" run their dialogs and the list follows.
    void panelKeys()
    {
        AppFixture f;
        f.start();
        FileBrowser *fb = browserOf(f);
        QVERIFY(fb);
        QVERIFY(fb->lvFile->model()->count() + fb->lvDisk->model()->count() > 0);   // filled at start
        QTemporaryDir tmp;
        // The canonical path is used because the panel and the current path report the resolved
        // folder, which can differ from the temporary path when it runs through a link.
        const QString d = QFileInfo(tmp.path()).canonicalFilePath();
        QDir(d).mkdir(QStringLiteral("aaa"));
        QDir(d).mkdir(QStringLiteral("bbb"));
        testutil::writeAll(d + QStringLiteral("/bbb/stránka.htm"), "<P>Ahoj</P>\r\n");
        fb->showFolder(d);
        QCOMPARE(fb->shownFolder(), d);
        // Showing a folder also makes it the process's current folder.
        QCOMPARE(QDir::currentPath(), d);

        auto *view = qobject_cast<QAbstractItemView *>(fb->lvDisk->currentView());
        QVERIFY(view);
        const int a = rowNamed(fb->lvDisk, QStringLiteral("aaa"));
        const int b = rowNamed(fb->lvDisk, QStringLiteral("bbb"));
        QVERIFY(a >= 0 && b >= 0);
        const QRect ra = view->visualRect(fb->lvDisk->model()->index(a, 0));
        // The mouse presses "aaa", then the current row is moved to "bbb" in code; Enter must open
        // "bbb", which proves the current row wins.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, ra.center());
        fb->lvDisk->setCurrentRow(b);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(fb->shownFolder(), d + QStringLiteral("/bbb"));
        // "bbb" holds only the one page, so its file list has exactly one row.
        QCOMPARE(fb->lvFile->model()->count(), 1);

        // Enter in the file list: the file opens into the (empty) active document.
        fb->lvFile->setCurrentRow(0);
        // Keypad Enter is sent with the keypad modifier, so this checks that key and not Return.
        QTest::keyClick(fb->lvFile->currentView(), Qt::Key_Enter, Qt::KeypadModifier);
        DocWindow *w = f.docs().activeDocument();
        QVERIFY(w);
        QCOMPARE(w->filePath(), d + QStringLiteral("/bbb/stránka.htm"));
        QVERIFY(w->rtbText->Text().contains(QStringLiteral("Ahoj")));

        // "+" in the file list: new file dialog; the list shows and selects the new file.
        f.extra = [](const Dialogs::Request &r) -> QVariant {
            auto *add = qobject_cast<frmDirFileAdd *>(r.window);
            if (!add)
                return {};
            add->txtName->setText(QStringLiteral("nový.txt"));
            add->cmdYes->click();
            return add->result();
        };
        QTest::keyClick(fb->lvFile->currentView(), Qt::Key_Plus);
        const int n = rowNamed(fb->lvFile, QStringLiteral("nový.txt"));
        QVERIFY(n >= 0);
        QCOMPARE(fb->lvFile->currentRow(), n);
        // Size column "2" is the CR LF line that every new file gets.
        QCOMPARE(fb->lvFile->model()->text(n, 1), QStringLiteral("2"));

        // Del: the delete dialog for the selected file; "Ano" removes it from disk and list.
        QStringList asked;
        // Records the path shown by the delete dialog before confirming, to prove the selected
        // file was the one asked about.
        f.extra = [&asked](const Dialogs::Request &r) -> QVariant {
            auto *del = qobject_cast<frmDirFileDel *>(r.window);
            if (!del)
                return {};
            asked << del->lblDir->text();
            del->cmdYes->click();
            return del->result();
        };
        QTest::keyClick(fb->lvFile->currentView(), Qt::Key_Delete);
        QCOMPARE(asked, QStringList{d + QStringLiteral("/bbb/nový.txt")});
        QVERIFY(!QFileInfo::exists(d + QStringLiteral("/bbb/nový.txt")));
        QCOMPARE(rowNamed(fb->lvFile, QStringLiteral("nový.txt")), -1);

        // ".." goes back up.
        const int up = rowNamed(fb->lvDisk, QStringLiteral(".."));
        // The ".." row must exist in the lower folder, since only the root lacks it.
        QCOMPARE(up >= 0, true);
        fb->lvDisk->setCurrentRow(up);
        QTest::keyClick(fb->lvDisk->currentView(), Qt::Key_Return);
        QCOMPARE(fb->shownFolder(), d);
        f.stop();
    }

    // The view, full-row and grid choices go to the settings written at exit.
    void viewChoicesKept()
    {
        AppFixture f;
        f.start();
        FileBrowser *fb = browserOf(f);
        QVERIFY(fb);
        // A fresh start shows the report view, with the matching third view command checked.
        QCOMPARE(fb->lvFile->view(), ListView::Report);
        QVERIFY(fb->commands().action(QStringLiteral("mFilesView3"))->isChecked());
        QVERIFY(fb->commands().trigger(QStringLiteral("mFilesView1")));
        QCOMPARE(fb->lvFile->view(), ListView::SmallIcons);
        QVERIFY(!fb->commands().action(QStringLiteral("mFilesView3"))->isChecked());
        // Choosing the first view stores 1 in the Files view setting that is written at exit.
        QCOMPARE(f.main->settings().Files.view, 1);
        QVERIFY(fb->commands().trigger(QStringLiteral("mDirVgrid")));
        QVERIFY(fb->lvDisk->gridLines());
        QVERIFY(f.main->settings().Dir.grid);
        QVERIFY(fb->commands().action(QStringLiteral("mDirVgrid"))->isChecked());
        f.stop();
    }
    void screenshots()
    {
        // VARNEL_SHOTS=folder: the panel and the two dialogs as pictures, for looking at them.
        const QString out = qEnvironmentVariable("VARNEL_SHOTS");
        // Without the variable this case is skipped, so ordinary runs write no files.
        if (out.isEmpty())
            QSKIP("VARNEL_SHOTS not set");
        AppFixture f;
        f.start();
        FileBrowser *fb = browserOf(f);
        fb->showFolder(QStringLiteral(VARNEL_SOURCE_DIR));
        // A short wait lets queued events run before the main window is grabbed.
        QTest::qWait(100);
        QVERIFY(f.main->grab().save(out + QStringLiteral("/main.png")));
        frmDirFileAdd add(false, fb->shownFolder());
        add.txtName->setText(QStringLiteral("kontakt.html"));
        add.show();
        QVERIFY(QTest::qWaitForWindowExposed(&add));
        QVERIFY(add.grab().save(out + QStringLiteral("/add.png")));
        frmDirFileDel del(fb->shownFolder() + QStringLiteral("/README.md"));
        del.show();
        QVERIFY(QTest::qWaitForWindowExposed(&del));
        QVERIFY(del.grab().save(out + QStringLiteral("/del.png")));
        f.stop();
    }

private:
    QString m_theme;
};

VARNEL_TEST(TestFileBrowser)
#include "tst_filebrowser.moc"
