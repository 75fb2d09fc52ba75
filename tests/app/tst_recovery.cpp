// Recovery copies: written after the typing pauses, gone when the document is
// saved or closed with "Ne", written at once by the end without questions (a
// signal), offered at the next start and restored as modified documents with
// their original files.
#include "testregistry.h"
#include "appfixture.h"

#include "app/frmrecovery.h"
#include "app/recoverycopies.h"
#include "app/signalwatcher.h"
#include "documents/docwindow.h"
#include "documents/recovery.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <csignal>

namespace {
// Ids of every copy in the folder: copies(false) also lists the running program's own copies,
// which copies(true) leaves out, as copyFollowsTheDocument checks.
QStringList copyIds()
{
    QStringList ids;
    for (const Recovery::Entry &e : Recovery::copies(false))
        ids << e.id;
    return ids;
}

// Puts the caret after the last character and replaces the empty selection, so the text is
// appended as an edit that marks the document modified.
void typeInto(DocWindow *w, const QString &text)
{
    w->rtbText->setSelStart(w->rtbText->TextLen());
    w->rtbText->setSelText(text);
}

// A copy as another (ended) program would have left it.
void leaveCopy(DocWindow *w, const QString &id)
{
    // Takes the window's current content under the given id; only the pid is changed before
    // writing, which lets copies(true) list it and offerRecovery offer it.
    Recovery::Snapshot s = Recovery::snapshot(w, id);
    s.entry.pid = 0x7ffffff0;   // no such process
    QVERIFY(Recovery::write(s));
}
} // namespace

// Each test function starts its own program through the fixture with a chosen recovery delay; init
// points the recovery folder into m_state and empties it first.
class TestRecovery : public QObject
{
    Q_OBJECT
private:
    AppFixture f;
    QTemporaryDir m_state;

    // Writes the ini before start-up; seconds = 1 gives "[Application]\r\nRecoveryDelay=1\r\n".
    void startWithDelay(int seconds)
    {
        f.start("[Application]\r\nRecoveryDelay=" + QByteArray::number(seconds) + "\r\n");
    }

private slots:
    void init()
    {
        QVERIFY(m_state.isValid());
        Recovery::setFolder(m_state.path() + QStringLiteral("/recovery"));
        // Removes copies left by the previous test function, including those
        // endWithoutQuestionsWritesCopiesAndSettings keeps on purpose.
        QDir(Recovery::folder()).removeRecursively();
    }
    void cleanup()
    {
        // The program is stopped while the folder setting still holds, so whatever it writes or
        // removes on closing stays in the test's folder.
        f.stop();
        Recovery::setFolder(QString());
    }

    void copyFollowsTheDocument()
    {
        startWithDelay(1);
        QCOMPARE(f.main->settings().RecoveryDelay, 1);
        DocWindow *w = f.docs().newDocument();
        typeInto(w, QStringLiteral("Příliš žluťoučký kůň"));
        w->rtbText->select(0, 6);
        w->rtbText->setSelBold(true);
        // Checked straight after typing, before the one-second delay has passed.
        QVERIFY(copyIds().isEmpty());          // not while typing
        QTRY_COMPARE_WITH_TIMEOUT(copyIds().size(), 1, 5000);
        const Recovery::Entry e = Recovery::copies(false).constFirst();
        QCOMPARE(e.caption, w->defaultCaption());
        QVERIFY(e.original.isEmpty());
        QVERIFY(e.rtf && !e.web);
        QString content;
        QVERIFY(Recovery::readContent(e, &content));
        QCOMPARE(content, w->rtbText->TextRTF());
        // The copy of a running program is not offered.
        QVERIFY(Recovery::copies(true).isEmpty());

        // Saved: the copy goes.
        const QString path = f.dir + QStringLiteral("/a.rtf");
        f.saveAnswers << path;
        QVERIFY(Documents::SaveDocumentOf(w));
        // Waits for pending recovery work so the removal after saving has happened before the
        // folder is listed.
        f.main->recovery()->waitForWrites();
        QVERIFY(copyIds().isEmpty());

        // Changed again, then closed with "Ne": the copy goes as well.
        typeInto(w, QStringLiteral("!"));
        QTRY_COMPARE_WITH_TIMEOUT(copyIds().size(), 1, 5000);
        // Answers the question on closing a modified document with No, so it closes unsaved.
        f.answer = QMessageBox::No;
        QVERIFY(w->subWindow()->close());
        f.main->recovery()->waitForWrites();
        QVERIFY(copyIds().isEmpty());
    }

    void plainCopyIsTheText()
    {
        startWithDelay(1);
        f.main->settings().WebMode = true;
        DocWindow *w = f.docs().newDocument();
        QVERIFY(w->isWeb());
        QString text;
        for (int i = 0; i < 2000; ++i)
            text += QStringLiteral("<p>řádek %1</p>\r\n").arg(i);
        typeInto(w, text);
        typeInto(w, QStringLiteral("konec"));
        QTRY_COMPARE_WITH_TIMEOUT(copyIds().size(), 1, 5000);
        // Waits for any write still running once the copy exists, so the content read below is the
        // finished one.
        f.main->recovery()->waitForWrites();
        const Recovery::Entry e = Recovery::copies(false).constFirst();
        QVERIFY(e.web && !e.rtf);
        QString content;
        QVERIFY(Recovery::readContent(e, &content));
        QCOMPARE(content, w->rtbText->Text());
    }

    void delayZeroWritesNoCopy()
    {
        startWithDelay(0);
        DocWindow *w = f.docs().newDocument();
        typeInto(w, QStringLiteral("text"));
        // Waits longer than the one-second delay that yields a copy in the other tests, then lets
        // any pending write finish.
        QTest::qWait(1500);
        f.main->recovery()->waitForWrites();
        QVERIFY(copyIds().isEmpty());
    }

    void endWithoutQuestionsWritesCopiesAndSettings()
    {
        // With a 60-second delay the timer writes nothing during the test, so every copy found
        // below comes from endWithoutQuestions.
        startWithDelay(60);
        DocWindow *a = f.docs().newDocument();
        typeInto(a, QStringLiteral("první"));
        DocWindow *b = f.docs().newDocument();
        typeInto(b, QStringLiteral("druhý"));
        f.docs().newDocument();   // not modified: no copy
        // Forgets earlier dialogs, so requests() below holds only those asked while ending.
        f.dialogs->clear();
        bool quit = false;
        // Replaces quitting so the test process keeps running; the flag shows the end reached that
        // step.
        f.main->quitHook = [&quit] { quit = true; };
        f.main->endWithoutQuestions();
        QVERIFY(quit);
        QVERIFY(f.dialogs->requests().isEmpty());   // no question
        QCOMPARE(copyIds().size(), 2);
        QCOMPARE(IniFile::read(f.main->settings().IniPath, QStringLiteral("Application"), QStringLiteral("RecoveryDelay"), QString()),
                 QStringLiteral("60"));
        // Windows that close afterwards keep their copies for the next start.
        f.main->close();
        f.main.reset();
        QCOMPARE(copyIds().size(), 2);
    }

    void signalReachesTheEventLoop()
    {
        // SignalWatcher reports a received signal through signalled with its number; the report
        // may come only once the event loop runs, hence QTRY_COMPARE.
        SignalWatcher watcher;
        QVERIFY(watcher.install());
        QSignalSpy spy(&watcher, &SignalWatcher::signalled);
        ::raise(SIGHUP);
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), int(SIGHUP));
    }

    void restoreOpensModifiedDocuments_data()
    {
        // Rows: web or rich text, the file the document came from (empty: a new document) and that
        // file's bytes.
        QTest::addColumn<bool>("web");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("fileBytes");
        QTest::newRow("rich text with a file") << false << QStringLiteral("a.rtf") << QByteArray("{\\rtf1\\ansi {\\b Tu\\'e8n\\'fd} text\\par}");
        QTest::newRow("new text document") << false << QString() << QByteArray();
        QTest::newRow("web document in Windows-1250, LF") << true << QStringLiteral("b.htm") << QByteArray("<p>\xe8\x65sky</p>\n<p>x</p>\n");
    }
    void restoreOpensModifiedDocuments()
    {
        QFETCH(bool, web);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, fileBytes);
        startWithDelay(60);
        f.main->settings().WebMode = web;
        DocWindow *w = f.docs().newDocument();
        QString path;
        if (!fileName.isEmpty()) {
            path = f.dir + QLatin1Char('/') + fileName;
            QVERIFY(testutil::writeAll(path, fileBytes));
            // The fresh empty window is reused for the opened file, so the document under test is
            // still w.
            QVERIFY(Documents::OpenDocumentFile(f.docs(), path) == w);
        }
        typeInto(w, QStringLiteral("dopsáno"));
        if (!web) {
            w->rtbText->select(0, 3);
            w->rtbText->setSelItalic(true);
        }
        const QString rtf = w->rtbText->TextRTF();
        const QString text = w->rtbText->Text();
        leaveCopy(w, QStringLiteral("old-1"));
        f.main->settings().WebMode = !web;   // the copy's kind wins over the mode

        // Answers only the recovery window: restore when exactly one copy is listed, otherwise
        // Later; other dialogs fall back to the fixture's rules.
        f.extra = [](const Dialogs::Request &r) -> QVariant {
            if (r.kind == Dialogs::Kind::Window && r.window && r.window->objectName() == QLatin1String("frmRecovery")) {
                auto *d = static_cast<frmRecovery *>(r.window);
                return d->lvwCopies->topLevelItemCount() == 1 ? frmRecovery::RestoreChecked : frmRecovery::Later;
            }
            return QVariant();
        };
        const int before = f.docs().documents().size();
        f.main->offerRecovery();
        QCOMPARE(f.docs().documents().size(), before + 1);
        DocWindow *r = f.docs().documents().constLast();
        QCOMPARE(r->isWeb(), web);
        QVERIFY(r->isModified());
        QCOMPARE(r->filePath(), path);
        QCOMPARE(r->rtbText->Text(), text);
        if (!web)
            QCOMPARE(r->rtbText->TextRTF(), rtf);
        // The restored window carries the old copy's id instead of starting a new copy.
        QCOMPARE(f.main->recovery()->copyIdOf(r), QStringLiteral("old-1"));
        QCOMPARE(copyIds(), QStringList{QStringLiteral("old-1")});   // stays until saved

        // Saving writes the original file in its own encoding and line ends; the
        // copy goes.
        if (!path.isEmpty()) {
            QVERIFY(Documents::SaveDocumentOf(r));
            f.main->recovery()->waitForWrites();
            QVERIFY(copyIds().isEmpty());
            // Only the web row compares bytes: the original bytes stay as they were, LF line ends
            // included, with the typed text appended in the same single-byte encoding.
            if (web)
                QCOMPARE(testutil::readAll(path), fileBytes + QByteArray("dops\xe1no"));
        }
    }

    void discardAsksOnceMore_data()
    {
        // Rows: the button pressed in the recovery window, the answer to the confirmation, and how
        // many of the two copies are still offered afterwards.
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("confirm");
        QTest::addColumn<int>("copiesLeft");
        QTest::newRow("Zahodit, Ano") << int(frmRecovery::Discard) << int(QMessageBox::Yes) << 0;
        QTest::newRow("Zahodit, Ne") << int(frmRecovery::Discard) << int(QMessageBox::No) << 2;
        QTest::newRow("Později") << int(frmRecovery::Later) << int(QMessageBox::Yes) << 2;
    }
    void discardAsksOnceMore()
    {
        QFETCH(int, choice);
        QFETCH(int, confirm);
        QFETCH(int, copiesLeft);
        startWithDelay(60);
        DocWindow *w = f.docs().newDocument();
        typeInto(w, QStringLiteral("x"));
        leaveCopy(w, QStringLiteral("old-1"));
        leaveCopy(w, QStringLiteral("old-2"));
        QStringList columns;
        // Any window request is taken to be the recovery window; its headers and title are
        // recorded before the row's choice is returned.
        f.extra = [&](const Dialogs::Request &r) -> QVariant {
            if (r.kind == Dialogs::Kind::Window) {
                auto *d = static_cast<frmRecovery *>(r.window);
                QTreeWidgetItem *h = d->lvwCopies->headerItem();
                for (int c = 0; c < h->columnCount(); ++c)
                    columns << h->text(c);
                columns << d->windowTitle();
                return choice;
            }
            if (r.kind == Dialogs::Kind::Message)
                return confirm;
            return QVariant();
        };
        const int before = f.docs().documents().size();
        f.dialogs->clear();
        f.main->offerRecovery();
        QCOMPARE(columns, (QStringList{QStringLiteral("Dokument"), QStringLiteral("Původní soubor"), QStringLiteral("Čas"),
                                       QStringLiteral("Velikost"), QStringLiteral("Obnovit neuložené dokumenty")}));
        // Only Discard asks once more with a message box.
        QCOMPARE(f.dialogs->requests(Dialogs::Kind::Message).size(), choice == frmRecovery::Discard ? 1 : 0);
        QCOMPARE(f.docs().documents().size(), before);
        // Confirmed Discard deletes both copies; No or Later keeps both for the next offer.
        QCOMPARE(Recovery::copies(true).size(), copiesLeft);
    }
};

VARNEL_TEST(TestRecovery)
#include "tst_recovery.moc"
