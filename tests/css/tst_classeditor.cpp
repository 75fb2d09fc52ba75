// The class editor: opening and saving a style sheet (plain text or RTF by the
// name), a file that cannot be read leaves the box and the path alone (so
// "Uložit" cannot write over it), a failed save is reported, the name reaches
// the field of the live tag dialog that asked and nothing reaches a destroyed
// one, and the window keeps its state until its close box discards it.
#include "testregistry.h"
#include "appfixture.h"

#include "css/frmhclass.h"
#include "platform/richtextbox.h"
#include "web/tagdialogkit.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TestClassEditor : public QObject
{
    Q_OBJECT
private:
    // Opens the class editor as a tag dialog's "..." button does, for field n;
    // work runs on the window while it is open.
    static void openEditor(int n, const std::function<void(frmHclass *)> &work, AppFixture &f)
    {
        auto previous = f.extra;
        f.extra = [&, previous](const Dialogs::Request &r) -> QVariant {
            if (r.kind == Dialogs::Kind::Window)
                if (auto *e = qobject_cast<frmHclass *>(r.window)) {
                    work(e);
                    return e->result();
                }
            return previous ? previous(r) : QVariant();
        };
        Tags::TagCommand cmd;
        cmd.id = QStringLiteral("frmHtest");
        cmd.dialog = QStringLiteral("frmHclass");
        cmd.arg = QString::number(n);
        QVERIFY(Tags::openRegisteredDialog(cmd.dialog, cmd));
        f.extra = previous;
    }

private slots:
    // Opened, edited, saved back: RTF when the name ends in "rtf" (any case), the
    // file's own text form otherwise.
    void openEditSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("rtf");
        QTest::addColumn<QByteArray>("expected");   // plain text: the file afterwards
        QTest::newRow("css") << "styl.css" << QByteArray("p.vyber { color: red; }\r\n") << false
                             << QByteArray("p.vyber { color: red; }\r\n.nova { }");
        QTest::newRow("css with LF and Czech") << "cz.css" << QByteArray("/* \xe8" "esky */\n.a { }\n") << false
                                               << QByteArray("/* \xe8" "esky */\n.a { }\n.nova { }");
        QTest::newRow("RTF by name") << "styl.RTF" << QByteArray("{\\rtf1\\ansi .a \\{ \\}\\par}") << true << QByteArray();
        QTest::newRow("plain text named rtf") << "holy.rtf" << QByteArray(".b { }") << true << QByteArray();
    }
    void openEditSave()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, rtf);
        QFETCH(QByteArray, expected);
        Dialogs::Script script;
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(testutil::writeAll(path, content));
        frmHclass e(nullptr);
        QVERIFY(!e.cmdSave->isEnabled());
        QVERIFY(e.lblFile->text().isEmpty());

        script.openAnswers << path;
        e.cmdOpen->click();
        QCOMPARE(e.lblFile->text(), QDir::toNativeSeparators(path));
        QVERIFY(e.cmdSave->isEnabled());
        QVERIFY(script.requests(Dialogs::Kind::Message).isEmpty());
        const QList<Dialogs::Request> asked = script.requests(Dialogs::Kind::OpenFile);
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().filter.contains(QStringLiteral("*.css")));

        e.rtbClass->select(e.rtbClass->TextLen(), 0);
        e.rtbClass->setSelText(QStringLiteral(".nova { }"));
        e.cmdSave->click();
        QVERIFY(script.requests(Dialogs::Kind::Message).isEmpty());
        const QByteArray written = testutil::readAll(path);
        if (rtf) {
            QVERIFY(written.startsWith("{\\rtf"));
            QVERIFY(written.contains(".nova"));
        } else {
            QCOMPARE(written, expected);
        }
        // A cancelled file dialog changes nothing.
        script.openAnswers << QString();
        e.cmdOpen->click();
        QCOMPARE(e.lblFile->text(), QDir::toNativeSeparators(path));
    }

    // A file that cannot be read: a message, and the box, the path and "Uložit"
    // stay with the file read before, which the save then writes.
    void failedOpenKeepsFile_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("missing") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("above 16 MB") << "big";
    }
    void failedOpenKeepsFile()
    {
        QFETCH(QString, what);
        Dialogs::Script script;
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("a.css"));
        QVERIFY(testutil::writeAll(first, ".a { }"));
        QString second = dir.filePath(QStringLiteral("b.css"));
        QByteArray secondBytes;
        if (what == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(second));
        } else if (what == QLatin1String("big")) {
            QFile big(second);
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(TagKit::MaxLoadBytes + 1));
            big.close();
            secondBytes = testutil::readAll(second);
        }
        frmHclass e(nullptr);
        QVERIFY(e.openFile(first));
        QVERIFY(!e.openFile(second));
        const QList<Dialogs::Request> msgs = script.requests(Dialogs::Kind::Message);
        QCOMPARE(msgs.size(), 1);
        QVERIFY(msgs.first().text.contains(QStringLiteral("nelze otevřít")));
        QVERIFY(msgs.first().text.contains(QDir::toNativeSeparators(second)));
        QCOMPARE(e.lblFile->text(), QDir::toNativeSeparators(first));
        QCOMPARE(e.rtbClass->Text(), QStringLiteral(".a { }"));

        e.rtbClass->setText(QStringLiteral(".a { color: blue }"));
        e.cmdSave->click();
        QCOMPARE(testutil::readAll(first), QByteArray(".a { color: blue }"));
        if (what == QLatin1String("big"))
            QCOMPARE(testutil::readAll(second), secondBytes);   // the unread file is untouched
        else if (what == QLatin1String("missing"))
            QVERIFY(!QFile::exists(second));

        // A second file that can be read replaces the first in the box and for "Uložit".
        const QString third = dir.filePath(QStringLiteral("c.css"));
        QVERIFY(testutil::writeAll(third, ".c { }"));
        QVERIFY(e.openFile(third));
        QCOMPARE(e.lblFile->text(), QDir::toNativeSeparators(third));
        e.rtbClass->setText(QStringLiteral(".c { margin: 0 }"));
        QVERIFY(e.saveFile());
        QCOMPARE(testutil::readAll(third), QByteArray(".c { margin: 0 }"));
        QCOMPARE(testutil::readAll(first), QByteArray(".a { color: blue }"));
    }

    // A save that fails says so; the box keeps its text.
    void failedSaveReported()
    {
        Dialogs::Script script;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.css"));
        QVERIFY(testutil::writeAll(path, ".a { }"));
        frmHclass e(nullptr);
        QVERIFY(e.openFile(path));
        // A folder took the file's place: nothing can be written there.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        e.rtbClass->setText(QStringLiteral(".a { color: red }"));
        QVERIFY(!e.saveFile());
        const QList<Dialogs::Request> msgs = script.requests(Dialogs::Kind::Message);
        QCOMPARE(msgs.size(), 1);
        QVERIFY(msgs.first().text.contains(QStringLiteral("nepodařilo uložit")));
        QCOMPARE(e.rtbClass->Text(), QStringLiteral(".a { color: red }"));
    }

    // "&Použít" puts the name into the field that asked, of a dialog that lives;
    // "&Zrušit" touches nothing; a destroyed dialog receives nothing.
    void delivery()
    {
        AppFixture f;
        f.start();
        f.extra = [](const Dialogs::Request &r) -> QVariant {
            return r.kind == Dialogs::Kind::Window ? QVariant(int(QDialog::Rejected)) : QVariant();
        };
        Tags::TagCommand cmd;
        QCOMPARE(TagKit::open(&f.docs(), QStringLiteral("frmHhr"), cmd), int(QDialog::Rejected));
        TagKit::TagDialog *hr = TagKit::live(QStringLiteral("frmHhr"));
        QVERIFY(hr);

        auto use = [](const QString &name) {
            return [name](frmHclass *e) {
                e->txtClass->setText(name);
                e->cmdOk->click();
            };
        };
        openEditor(7, use(QStringLiteral("linka")), f);
        QCOMPARE(f.main->settings().ClassTarget, 7);
        QCOMPARE(hr->value(QStringLiteral("txtClass")), QStringLiteral("linka"));
        openEditor(7, [](frmHclass *e) {
            e->txtClass->setText(QStringLiteral("jina"));
            e->cmdCancel->click();
        }, f);
        QCOMPARE(hr->value(QStringLiteral("txtClass")), QStringLiteral("linka"));
        openEditor(7, use(QString()), f);                       // an empty name empties the field
        QCOMPARE(hr->value(QStringLiteral("txtClass")), QString());
        // The table dialog is destroyed on closing: its field number reaches no one.
        QVERIFY(!TagKit::live(QStringLiteral("frmHtable")));
        openEditor(3, use(QStringLiteral("tab")), f);
        openEditor(99, use(QStringLiteral("mimo")), f);
        QCOMPARE(hr->value(QStringLiteral("txtClass")), QString());

        // The real way: the class "..." of the open table dialog's cell tab.
        QString received;
        f.extra = [&](const Dialogs::Request &r) -> QVariant {
            if (r.kind != Dialogs::Kind::Window)
                return QVariant();
            if (auto *e = qobject_cast<frmHclass *>(r.window)) {
                e->txtClass->setText(QStringLiteral("bunka"));
                e->cmdOk->click();
                return e->result();
            }
            auto *d = qobject_cast<TagKit::TagDialog *>(r.window);
            auto *dots = d->findChild<QToolButton *>(QStringLiteral("cmdTdClass"));
            if (!dots || !dots->isEnabled())
                return int(QDialog::Rejected);
            dots->click();
            received = d->value(QStringLiteral("txtTdClass"));
            d->reject();
            return int(QDialog::Rejected);
        };
        TagKit::open(&f.docs(), QStringLiteral("frmHtable"), cmd);
        QCOMPARE(received, QStringLiteral("bunka"));
        QCOMPARE(f.main->settings().ClassTarget, 5);
        f.stop();
        QVERIFY(!classEditor());                                 // closed with the main window
    }

    // Hidden, not destroyed: name and file stay; the close box discards the window.
    void keptUntilClosed()
    {
        AppFixture f;
        f.start();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.css"));
        QVERIFY(testutil::writeAll(path, ".a { }"));
        openEditor(7, [&](frmHclass *e) {
            e->txtClass->setText(QStringLiteral("a"));
            QVERIFY(e->openFile(path));
            e->cmdCancel->click();
        }, f);
        QPointer<frmHclass> first = classEditor();
        QVERIFY(first);
        QVERIFY(!first->isVisible());
        QString name, file;
        openEditor(7, [&](frmHclass *e) {
            name = e->txtClass->text();
            file = e->lblFile->text();
            e->close();                                          // the title bar's close box
        }, f);
        QCOMPARE(name, QStringLiteral("a"));
        QCOMPARE(file, QDir::toNativeSeparators(path));
        QVERIFY(first.isNull());
        openEditor(7, [&](frmHclass *e) {
            name = e->txtClass->text();
            file = e->lblFile->text();
            QVERIFY(!e->cmdSave->isEnabled());
            e->cmdCancel->click();
        }, f);
        QCOMPARE(name, QString());
        QCOMPARE(file, QString());
        f.stop();
    }

    // The help button opens the shipped page of the class attribute.
    void help()
    {
        AppFixture f;
        f.start();
        const QString page = f.dir + QStringLiteral("/help/html/attribute/class.htm");
        QVERIFY(QDir().mkpath(QFileInfo(page).path()));
        QVERIFY(QFile::copy(QStringLiteral(VARNEL_SOURCE_DIR "/help/html/attribute/class.htm"), page));
        openEditor(0, [](frmHclass *e) {
            e->cmdHelp1->click();
            e->cmdCancel->click();
        }, f);
        QCOMPARE(f.opened(), QStringList{QUrl::fromLocalFile(page).toString()});
        f.stop();
    }

    // A picture for a look by eye: VARNEL_SHOT_DIR=folder (run under xvfb).
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("VARNEL_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("VARNEL_SHOT_DIR not set");
        QDir().mkpath(dir);
        Dialogs::Script script;
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("styly/web/hlavni-styl-stranky.css"));
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY(testutil::writeAll(path, "body { font-family: Arial, sans-serif; }\r\n"
                                         ".menu { background-color: #336699; color: white; }\r\n"
                                         ".tlacitko { padding: 4pt; border: 1px solid #003366; }\r\n"
                                         "p.poznamka { font-size: 9pt; color: #666666; }\r\n"));
        frmHclass e(nullptr);
        e.txtClass->setText(QStringLiteral("tlacitko"));
        QVERIFY(e.openFile(path));
        e.show();
        QTest::qWait(200);
        e.grab().save(dir + QStringLiteral("/frmHclass.png"));
    }
};

VARNEL_TEST(TestClassEditor)
#include "tst_classeditor.moc"
