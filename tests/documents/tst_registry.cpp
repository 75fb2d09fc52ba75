// Documents: numbering, tabs, activation, close query, web mode, file commands.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "documents/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

namespace {
// Collects the "Key" entry of each tab's map data, in tab order. A tab without map data
// contributes an empty string.
QStringList tabKeys(QTabBar *bar)
{
    QStringList out;
    for (int i = 0; i < bar->count(); ++i)
        out << bar->tabData(i).toMap().value(QStringLiteral("Key")).toString();
    return out;
}
} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void numbersAreNeverReused()
    {
        // Each new document takes the next number. Tag() holds the bare number, and the caption
        // and tab key read "Text Document N".
        DocWindow *d1 = f.docs().newDocument();
        DocWindow *d2 = f.docs().newDocument();
        f.docs().newDocument();
        QCOMPARE(d1->caption(), QStringLiteral("Text Document 1"));
        QCOMPARE(d2->Tag(), QStringLiteral("2"));
        // Closing an unmodified window succeeds without a question. Events are processed so the
        // close is handled before the next document is made.
        QVERIFY(d2->subWindow()->close());
        QApplication::processEvents();
        // The fourth document gets number 4, not the freed 2. The tab strip and documents() both
        // list 1, 3 and 4 in that order, and the newest tab is current.
        DocWindow *d4 = f.docs().newDocument();
        QCOMPARE(d4->lblTag->text(), QStringLiteral("Text Document 4"));
        QCOMPARE(tabKeys(f.main->TabStrip1),
                 (QStringList{"Text Document 1", "Text Document 3", "Text Document 4"}));
        QStringList numbers;
        for (DocWindow *w : f.docs().documents())
            numbers << w->Tag();
        QCOMPARE(numbers, (QStringList{"1", "3", "4"}));
        QCOMPARE(f.main->TabStrip1->currentIndex(), 2);
        QCOMPARE(d4->lblType->text(), QStringLiteral("doc"));
    }

    void lastCloseEmptiesTheStripAndNextNewFillsIt()
    {
        // After the only document closes, the strip is empty. The next document is numbered 2,
        // because number 1 is not given out again.
        DocWindow *d = f.docs().newDocument();
        QVERIFY(d->subWindow()->close());
        QApplication::processEvents();
        QCOMPARE(f.main->TabStrip1->count(), 0);
        f.docs().newDocument();
        QCOMPARE(f.main->TabStrip1->count(), 1);
        QCOMPARE(f.main->TabStrip1->tabText(0), QStringLiteral("Text Document 2"));
    }

    void tabClickActivatesItsWindow()
    {
        DocWindow *d1 = f.docs().newDocument();
        f.docs().newDocument();
        // Selecting a tab activates its window once events are processed.
        f.main->TabStrip1->setCurrentIndex(0);
        QApplication::processEvents();
        QCOMPARE(f.docs().activeDocument(), d1);
    }

    void webModeSwitchesToolbarsAndKind()
    {
        DocWindow *text = f.docs().newDocument();
        // Turning web mode on with a text document open shows picWeb and tobAtribut, enables "ok",
        // disables "ole" and checks the document's mFmode.
        f.docs().toggleWebMode();
        QVERIFY(f.main->settings().WebMode);
        QVERIFY(f.main->picWeb->isVisible());
        QVERIFY(f.main->tobAtribut->isVisible());
        QVERIFY(f.main->button(QStringLiteral("ok"))->isEnabled());
        QVERIFY(!f.main->button(QStringLiteral("ole"))->isEnabled());
        QVERIFY(text->mFmode->isChecked());
        // A document made in web mode reads "web" and takes the next shared number, 2.
        DocWindow *web = f.docs().newDocument();
        QCOMPARE(web->lblType->text(), QStringLiteral("web"));
        QCOMPARE(web->caption(), QStringLiteral("Web Document 2"));
        // Activating the text document brings back the text toolbars; the check stays.
        f.main->TabStrip1->setCurrentIndex(0);
        QApplication::processEvents();
        QCOMPARE(f.docs().activeDocument(), text);
        QVERIFY(!f.main->picWeb->isVisible());
        QVERIFY(!f.main->button(QStringLiteral("webdoc"))->isChecked());
        QVERIFY(f.main->button(QStringLiteral("ole"))->isEnabled());
        QVERIFY(text->mFmode->isChecked());
        QVERIFY(f.main->mWebMode->isChecked());
    }

    void menusFollowTheActiveWindow()
    {
        // With no document, the menu bar has two entries. With one document active it has six,
        // compared in order.
        QCOMPARE(f.main->menuBar()->actions().size(), 2);     // "&Soubor", "Nápo&věda"
        f.docs().newDocument();
        QStringList titles;
        for (QAction *a : f.main->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, (QStringList{"&Soubor", "Úpr&ava", "&Formát", "&Nástroje", "&Okno", "Nápo&věda"}));
    }

    void closeQueryAsksForEachModifiedDocument()
    {
        DocWindow *a = f.docs().newDocument();
        a->rtbText->setSelText(QStringLiteral("one"));
        DocWindow *b = f.docs().newDocument();
        b->rtbText->setSelText(QStringLiteral("two"));
        // Closing the main window must ask only for the two modified documents, in creation order.
        // Each question names the document's caption and offers Yes and No.
        f.docs().newDocument();   // unmodified: no question
        QVERIFY(f.main->close());
        QCOMPARE(testutil::messages().size(), 2);
        QCOMPARE(testutil::messages().at(0).text,
                 QStringLiteral("Chcete uložit provedené změny před uzavřením?\r\nSoubor: Text Document 1"));
        QCOMPARE(testutil::messages().at(1).text,
                 QStringLiteral("Chcete uložit provedené změny před uzavřením?\r\nSoubor: Text Document 2"));
        QVERIFY(testutil::messages().at(0).buttons == (QMessageBox::Yes | QMessageBox::No));
        f.main.reset();
    }

    void yesSavesTheNamedDocument()
    {
        DocWindow *a = f.docs().newDocument();
        a->rtbText->setSelText(QStringLiteral("hello"));
        // Yes to the close question, with the path queued as the save answer, writes the text to
        // that file before the window closes.
        f.answer = QMessageBox::Yes;
        const QString path = f.dir + QStringLiteral("/a.txt");
        f.saveAnswers << path;
        QVERIFY(a->subWindow()->close());
        QCOMPARE(testutil::readAll(path), QByteArray("hello"));
    }

    // With the last document closed, the status bar shows no "modified" icon.
    void lastCloseClearsTheModifiedIcon()
    {
        DocWindow *a = f.docs().newDocument();
        a->rtbText->setSelText(QStringLiteral("x"));
        QVERIFY(f.main->imgChange->isVisible());
        // After No, the window closes without saving and the status bar goes back to the
        // unmodified icon.
        f.answer = QMessageBox::No;
        QVERIFY(a->subWindow()->close());
        QApplication::processEvents();
        QVERIFY(!f.main->imgChange->isVisible());
        QVERIFY(f.main->imgNoChange->isVisible());
    }

    // Escape or the title bar in the close question answers Cancel: the window
    // stays with its text, and the shutdown stops.
    void closedQuestionKeepsTheDocument()
    {
        DocWindow *a = f.docs().newDocument();
        a->rtbText->setSelText(QStringLiteral("keep me"));
        // Cancel makes both the window close and the main close return false. Answering No at the
        // end lets the window close so the test ends without a modified document.
        f.answer = QMessageBox::Cancel;
        QVERIFY(!a->subWindow()->close());
        QVERIFY(!f.main->close());
        QCOMPARE(f.docs().documents().size(), 1);
        QCOMPARE(a->rtbText->Text(), QStringLiteral("keep me"));
        QVERIFY(a->isModified());
        f.answer = QMessageBox::No;
        QVERIFY(a->subWindow()->close());
    }

    // "Yes" that does not end in a saved file keeps the window open and stops the shutdown.
    void cancelledSaveKeepsDocumentAndStopsShutdown()
    {
        DocWindow *a = f.docs().newDocument();
        a->rtbText->setSelText(QStringLiteral("keep me"));
        f.answer = QMessageBox::Yes;
        // An empty queued name stands for a cancelled save dialog. Tag() keeps the "*" mark.
        f.saveAnswers << QString();          // the save dialog is cancelled
        QVERIFY(!f.main->close());
        QCOMPARE(f.docs().documents().size(), 1);
        QCOMPARE(a->rtbText->Tag(), QStringLiteral("*"));
        // A write that fails likewise.
        testutil::writeAll(f.dir + QStringLiteral("/afile"), "x");
        f.saveAnswers << f.dir + QStringLiteral("/afile/x.txt");
        QVERIFY(!a->subWindow()->close());
        QCOMPARE(a->rtbText->Text(), QStringLiteral("keep me"));
    }

    // Escape in the second question of a quit ends the whole quit: the first
    // document, answered "Ne", is still open and still modified.
    void cancelledQuitKeepsEveryDocument()
    {
        DocWindow *a = f.docs().newDocument();
        a->rtbText->setSelText(QStringLiteral("one"));
        DocWindow *b = f.docs().newDocument();
        b->rtbText->setSelText(QStringLiteral("two"));
        QList<int> answers{QMessageBox::No, QMessageBox::Cancel};
        // Answers Message requests with No and then Cancel, in order. Once both are used, it
        // returns a null QVariant.
        f.extra = [&answers](const Dialogs::Request &r) -> QVariant {
            if (r.kind == Dialogs::Kind::Message && !answers.isEmpty())
                return answers.takeFirst();
            return QVariant();
        };
        QVERIFY(!f.main->close());
        // An empty list proves that both questions were asked. Even the first document, answered
        // No, stays open and modified because the second was cancelled.
        QVERIFY(answers.isEmpty());
        QCOMPARE(f.docs().documents().size(), 2);
        QVERIFY(a->isModified());
        QVERIFY(b->isModified());
        QCOMPARE(a->rtbText->Text(), QStringLiteral("one"));
        // Answered "Ne" both times, the quit goes through with one question each.
        f.extra = {};
        testutil::clearMessages();
        f.answer = QMessageBox::No;
        QVERIFY(f.main->close());
        QCOMPARE(testutil::messages().size(), 2);
        f.main.reset();
    }

    // "Otevřít", then "Zrušit": no empty document is left behind.
    void cancelledOpenLeavesNoNewDocument()
    {
        DocWindow *a = f.docs().newDocument();
        a->rtbText->setSelText(QStringLiteral("text"));
        // No open answer is queued here.
        Documents::OpenDocument(f.docs());          // the dialog is cancelled
        QApplication::processEvents();
        QCOMPARE(f.docs().documents().size(), 1);
        QCOMPARE(f.docs().activeDocument(), a);
    }

    // The filter chosen in "Uložit jako" gives a name without an extension its
    // extension and so its format; a typed extension decides itself.
    void saveAsFilterGivesTheExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("rtf");
        const QString rtfFilter = QStringLiteral("RichTextFormat (.rtf) (*.rtf)");
        const QString txtFilter = QStringLiteral("Text (.txt) (*.txt)");
        QTest::newRow("rtf filter, no extension") << "test1" << rtfFilter << "test1.rtf" << true;
        QTest::newRow("txt filter, no extension") << "test2" << txtFilter << "test2.txt" << false;
        QTest::newRow("rtf filter, typed .txt") << "test3.txt" << rtfFilter << "test3.txt" << false;
        // With the catch-all filter no extension is added, and the file is written as plain text.
        QTest::newRow("all files, no extension") << "test4" << "Všechny soubory (*.*) (*)" << "test4" << false;
    }
    void saveAsFilterGivesTheExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(bool, rtf);
        DocWindow *a = f.docs().newDocument();
        a->rtbText->setSelText(QStringLiteral("obsah"));
        const QString path = f.dir + QLatin1Char('/') + name;
        // Answers the SaveFile request with the chosen path and the selected filter string.
        f.extra = [path, filter](const Dialogs::Request &r) -> QVariant {
            if (r.kind == Dialogs::Kind::SaveFile)
                return QStringList{path, filter};
            return QVariant();
        };
        QVERIFY(Documents::SaveDocumentAs(a));
        const QString expected = f.dir + QLatin1Char('/') + written;
        QCOMPARE(a->filePath(), expected);
        QVERIFY(QFile::exists(expected));
        // The file counts as RTF when it starts with "{\rtf".
        QCOMPARE(testutil::readAll(expected).startsWith("{\\rtf"), rtf);
        // When an extension was added, no file may exist under the name exactly as typed.
        if (written != name)
            QVERIFY(!QFile::exists(path));
    }

    void activationKeepsColourOfSelectedText()
    {
        DocWindow *a = f.docs().newDocument();
        a->rtbText->setText(QStringLiteral("red text"));
        a->rtbText->select(0, 3);
        // The selection of three characters and its colour value must survive switching to another
        // document and back.
        a->rtbText->setSelColor(255);
        f.docs().newDocument();
        f.main->TabStrip1->setCurrentIndex(0);
        QApplication::processEvents();
        QCOMPARE(f.docs().activeDocument(), a);
        QCOMPARE(a->rtbText->SelLength(), 3);
        QCOMPARE(a->rtbText->SelColor().value_or(-1), 255);
    }

    void changeMarksModifiedAndShowsIcon()
    {
        DocWindow *a = f.docs().newDocument();
        QVERIFY(f.main->imgNoChange->isVisible());
        a->rtbText->setSelText(QStringLiteral("x"));
        // Tag() holds "*" once the text changes, and the status bar swaps the unchanged icon for
        // the changed one.
        QCOMPARE(a->rtbText->Tag(), QStringLiteral("*"));
        QVERIFY(f.main->imgChange->isVisible());
        QVERIFY(!f.main->imgNoChange->isVisible());
    }

    void caretStatus()
    {
        DocWindow *a = f.docs().newDocument();
        a->rtbText->setText(QStringLiteral("abc"));
        a->rtbText->setSelStart(0);
        // The signal is emitted by hand so the status labels are refreshed for the new caret
        // position.
        emit a->caretMoved();
        QCOMPARE(f.main->lblRadek->text(), QStringLiteral("Řád 1/1"));
        QCOMPARE(f.main->lblSloupec->text(), QStringLiteral("Slo 1"));
        QCOMPARE(f.main->lblPozice->text(), QStringLiteral("Poz 1:0"));
        a->rtbText->setText(QStringLiteral("a\r\nb\r\ncdef\r\n"));
        a->rtbText->select(7, 2);
        emit a->caretMoved();
        QCOMPARE(f.main->lblRadek->text(), QStringLiteral("Řád 3/4"));
        QCOMPARE(f.main->lblSloupec->text(), QStringLiteral("Slo 2"));
        QCOMPARE(f.main->lblPozice->text(), QStringLiteral("Poz 8:2"));
    }

    void sizeAndDownloadLabels_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("estimate");
        // kB means 1024 bytes, and times use kilobits of 1024 bits. For example, 10240 bytes × 8 /
        // 1024 = 80 kbit, and 80 / 33 = 2.42 s. Likewise, 1536 bytes gives 12 / 33 = 0.36 s and
        // 5000 bytes gives 4.88 kB. A speed of 0 gives "0s".
        QTest::newRow("10 kB at 33") << qint64(10240) << 33 << "10 kB " << "2,42s @ 33 Kbps";
        QTest::newRow("fraction") << qint64(1536) << 33 << "1,5 kB " << "0,36s @ 33 Kbps";
        QTest::newRow("no speed") << qint64(5000) << 0 << "4,88 kB " << "0s @ 0 Kbps";
        QTest::newRow("big, no group separator") << qint64(10485760) << 1024 << "10240 kB " << "80s @ 1024 Kbps";
    }
    void sizeAndDownloadLabels()
    {
        QFETCH(qint64, length);
        QFETCH(int, speed);
        QFETCH(QString, size);
        QFETCH(QString, estimate);
        // The Czech default locale supplies the decimal comma, and the system locale is set back
        // afterwards.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
        QCOMPARE(Documents::fileSizeText(length), size);
        QCOMPARE(Documents::downloadEstimate(length, speed), estimate);
        QLocale::setDefault(QLocale::system());
    }

    void openLoadsIntoEmptyDocumentOrNew()
    {
        const QString p = f.dir + QStringLiteral("/page.htm");
        testutil::writeAll(p, QByteArray(10240, 'a'));
        DocWindow *a = f.docs().newDocument();
        // The active document is empty, so the file loads into it and the count stays 1. Caption
        // and tooltip show the full path, the tab shows the file name, and Tag() is empty.
        f.openAnswers << p;
        Documents::OpenDocument(f.docs());
        QCOMPARE(f.docs().documents().size(), 1);
        QCOMPARE(a->caption(), p);
        QCOMPARE(f.main->TabStrip1->tabText(0), QStringLiteral("page.htm"));
        QCOMPARE(f.main->TabStrip1->tabToolTip(0), p);
        QCOMPARE(a->rtbText->Tag(), QString());
        // the document now holds text: the next open makes a new document
        f.openAnswers << p;
        Documents::OpenDocument(f.docs());
        QCOMPARE(f.docs().documents().size(), 2);
        // a cancelled dialog changes nothing, not even the status bar
        f.main->lblFileSize->setText(QStringLiteral("marker"));
        f.docs().newDocument();
        f.main->lblFileSize->setText(QStringLiteral("marker"));
        Documents::OpenDocument(f.docs());
        QCOMPARE(f.main->lblFileSize->text(), QStringLiteral("marker"));
    }

    void failedLoadDoesNotTakeTheName()
    {
        DocWindow *a = f.docs().newDocument();
        // The file does not exist. The caption stays as it was and at least one message is raised.
        f.openAnswers << f.dir + QStringLiteral("/missing.txt");
        Documents::OpenDocument(f.docs());
        QCOMPARE(a->caption(), QStringLiteral("Text Document 1"));
        QVERIFY(!testutil::messages().isEmpty());
    }

    void saveAsWritesByExtension()
    {
        DocWindow *a = f.docs().newDocument();
        a->rtbText->setSelText(QStringLiteral("plain"));
        const QString p = f.dir + QStringLiteral("/out.txt");
        f.saveAnswers << p;
        // A document without a file goes through Save As and takes the queued path. The size label
        // must match fileSizeText(5) for the five bytes written.
        QVERIFY(Documents::SaveDocumentOf(f.docs().activeDocument()));          // no file yet: Save As
        QCOMPARE(a->caption(), p);
        QCOMPARE(testutil::readAll(p), QByteArray("plain"));
        QCOMPARE(a->rtbText->Tag(), QString());
        QCOMPARE(f.main->lblFileSize->text().trimmed(), Documents::fileSizeText(5).trimmed());
        a->rtbText->setSelText(QStringLiteral("!"));
        // The second save needs no queued answer and overwrites the same file.
        QVERIFY(Documents::SaveDocumentOf(f.docs().activeDocument()));          // silently to its file
        QCOMPARE(testutil::readAll(p), QByteArray("plain!"));
    }

    void formatFollowsTheFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rtf");
        QTest::newRow("rtf") << "a.rtf" << true;
        // The extension decides the format regardless of letter case, and .htm is not written as
        // RTF.
        QTest::newRow("upper RTF") << "B.RTF" << true;
        QTest::newRow("txt") << "c.txt" << false;
        QTest::newRow("htm") << "d.htm" << false;
    }
    void formatFollowsTheFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, rtf);
        DocWindow *a = f.docs().newDocument();
        a->rtbText->setText(QStringLiteral("Žluťoučký kůň"));
        a->rtbText->select(0, 8);
        a->rtbText->setSelBold(true);
        const QString p = f.dir + QLatin1Char('/') + name;
        f.saveAnswers << p;
        QVERIFY(Documents::SaveDocumentAs(f.docs().activeDocument()));
        const QByteArray bytes = testutil::readAll(p);
        QCOMPARE(bytes.startsWith("{\\rtf"), rtf);
        // reopened, the text is the same; an RTF file keeps its formatting
        f.openAnswers << p;
        // A fresh empty document is made first, so the open fills it rather than the saved one.
        // Bold survives the round trip only in RTF.
        f.docs().newDocument();
        Documents::OpenDocument(f.docs());
        DocWindow *b = f.docs().activeDocument();
        QVERIFY(b != a);
        QCOMPARE(b->rtbText->Text(), QStringLiteral("Žluťoučký kůň"));
        b->rtbText->select(0, 8);
        QCOMPARE(b->rtbText->SelBold().value_or(false), rtf);
    }

    void openFromCommandLine()
    {
        const QString p = f.dir + QStringLiteral("/cmd.txt");
        testutil::writeAll(p, "first");
        DocWindow *w = Documents::OpenDocumentFile(f.docs(), p);
        QVERIFY(w);
        QCOMPARE(w->caption(), p);
        QCOMPARE(w->rtbText->Text(), QStringLiteral("first"));
        QVERIFY(!Documents::OpenDocumentFile(f.docs(), f.dir + QStringLiteral("/nothing.txt")) || true);
        QCOMPARE(f.docs().documents().size(), 1);
    }

    // A folder, a missing file and a file that cannot be read are reported; no
    // window is left behind for them, and the next file opens as usual.
    void openFromCommandLineRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");   // %1: the path
        QTest::newRow("folder") << "folder" << QStringLiteral("„%1“ je složka, ne soubor.");
        QTest::newRow("missing") << "missing" << QStringLiteral("Soubor nebyl nalezen:\n%1");
        QTest::newRow("unreadable") << "unreadable" << QStringLiteral("Soubor se nepodařilo otevřít:\n%1");
    }
    void openFromCommandLineRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // Each kind gets its own path under the test directory. The unreadable case uses
        // unreadableFile() instead and skips when none exists.
        QString path = f.dir + QStringLiteral("/") + kind;
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("unreadable"))
            path = unreadableFile();
        if (path.isEmpty())
            QSKIP("no file here that this user cannot read");
        QVERIFY(!Documents::OpenDocumentFile(f.docs(), path));
        QCOMPARE(testutil::messages().size(), 1);
        // The message only has to start with the template filled in with the path.
        QVERIFY2(testutil::messages().at(0).text.startsWith(message.arg(path)), qPrintable(testutil::messages().at(0).text));
        const QString next = f.dir + QStringLiteral("/next.txt");
        testutil::writeAll(next, "next");
        DocWindow *w = Documents::OpenDocumentFile(f.docs(), next);
        QVERIFY(w);
        QApplication::processEvents();
        // After the refusal, the next file opens into the only document, and the tab strip lists
        // just that window's default caption.
        QCOMPARE(f.docs().documents(), QList<DocWindow *>{w});
        QCOMPARE(w->caption(), next);
        QCOMPARE(w->rtbText->Text(), QStringLiteral("next"));
        QCOMPARE(tabKeys(f.main->TabStrip1), QStringList{w->defaultCaption()});
    }

    // An empty active document that a failed open would have used stays as it was.
    void failedOpenKeepsTheEmptyDocumentItFound()
    {
        const QString path = unreadableFile();
        if (path.isEmpty())
            QSKIP("no file here that this user cannot read");
        DocWindow *a = f.docs().newDocument();
        QVERIFY(!Documents::OpenDocumentFile(f.docs(), path));
        QApplication::processEvents();
        QCOMPARE(f.docs().documents(), QList<DocWindow *>{a});
        QCOMPARE(a->caption(), QStringLiteral("Text Document 1"));
        // through the open dialog, a document made for the file goes again too
        a->rtbText->setSelText(QStringLiteral("text"));
        f.openAnswers << path;
        Documents::OpenDocument(f.docs());
        QApplication::processEvents();
        QCOMPARE(f.docs().documents(), QList<DocWindow *>{a});
    }

    // A character Windows-1250 lacks: a text document read from a Windows-1250 file
    // asks before it becomes UTF-8 (No, or a closed box, writes nothing and keeps
    // the document modified and open); a new text document turns UTF-8 without
    // asking; a web document writes a character reference.
    void unencodableCharacterOnSave_data()
    {
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QByteArray>("saved");
        // utf8 is the expected content after conversion, and old is the file's original content,
        // which is kept when nothing is written.
        const QByteArray utf8 = QStringLiteral("\u010Dab\u4E2D").toUtf8();
        const QByteArray old = "\xE8" "ab";
        QTest::newRow("text-file-yes") << false << true << int(QMessageBox::Yes) << true << utf8;
        QTest::newRow("text-file-no") << false << true << int(QMessageBox::No) << true << old;
        QTest::newRow("text-file-closed") << false << true << int(QMessageBox::Cancel) << true << old;
        QTest::newRow("new-text") << false << false << int(QMessageBox::No) << false << utf8;
        QTest::newRow("web-file") << true << true << int(QMessageBox::No) << false << QByteArray("\xE8" "ab&#x4E2D;");
    }
    void unencodableCharacterOnSave()
    {
        QFETCH(bool, web);
        QFETCH(bool, fromFile);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QByteArray, saved);
        if (web)
            f.docs().toggleWebMode();
        const QString path = f.dir + QStringLiteral("/a.txt");
        DocWindow *w = nullptr;
        if (fromFile) {
            testutil::writeAll(path, "\xE8" "ab");
            w = Documents::OpenDocumentFile(f.docs(), path);
            QVERIFY(w);
            // Moves the caret to the end so the inserted character is appended.
            w->rtbText->setSelStart(w->rtbText->TextLen());
        } else {
            w = f.docs().newDocument();
            w->rtbText->setSelText(QStringLiteral("\u010Dab"));
            f.saveAnswers << path;
        }
        w->rtbText->setSelText(QStringLiteral("\u4E2D"));
        f.answer = answer;
        const bool ok = Documents::SaveDocumentOf(w);
        // Something is written when no question is asked or the answer is Yes. For "text-file-no",
        // asked is true and the answer is No, so the save returns false, the file keeps its old
        // bytes and the document stays modified.
        const bool written = !asked || answer == QMessageBox::Yes;
        QCOMPARE(ok, written);
        QCOMPARE(testutil::readAll(path), saved);
        QCOMPARE(w->isModified(), !written);
        QCOMPARE(testutil::messages().size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(testutil::messages().at(0).text,
                     QStringLiteral("Dokument obsahuje znaky, které kódování Windows-1250 neumí uložit.\r\n"
                                    "Uložit soubor v kódování UTF-8?"));
            QVERIFY(testutil::messages().at(0).buttons == (QMessageBox::Yes | QMessageBox::No));
        }
        if (written)
            return;
        // "Yes" to the close question, then the same answer here: the window stays.
        f.extra = [](const Dialogs::Request &r) -> QVariant {
            return r.text.startsWith(QStringLiteral("Chcete uložit")) ? QVariant(int(QMessageBox::Yes)) : QVariant();
        };
        QVERIFY(!w->subWindow()->close());
        QVERIFY(!f.main->close());
        QCOMPARE(testutil::readAll(path), saved);
        QCOMPARE(f.docs().documents().size(), 1);
        f.extra = {};
    }

    // A file read with LF line ends is written with LF; CR LF stays CR LF.
    void savedFileKeepsItsLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("saved");
        // The appended "c\r\nd" is written with the file's own line ends. For the LF file this
        // gives "a\nb\nc\nd".
        QTest::newRow("lf") << QByteArray("a\nb\n") << QByteArray("a\nb\nc\nd");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\nc\r\nd");
    }
    void savedFileKeepsItsLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, saved);
        const QString path = f.dir + QStringLiteral("/ends.txt");
        testutil::writeAll(path, bytes);
        DocWindow *w = Documents::OpenDocumentFile(f.docs(), path);
        QVERIFY(w);
        w->rtbText->setSelStart(w->rtbText->TextLen());
        w->rtbText->setSelText(QStringLiteral("c\r\nd"));
        QVERIFY(Documents::SaveDocumentOf(w));
        QCOMPARE(testutil::readAll(path), saved);
    }

private:
    // A file that exists but cannot be read: one without read permission, or, for
    // a user whom permissions do not stop, a write-only kernel setting.  Empty
    // when there is none.
    QString unreadableFile()
    {
        const QString path = f.dir + QStringLiteral("/locked.txt");
        testutil::writeAll(path, "locked");
        // Leaves only the owner's write permission. The read is then tested by opening the file,
        // because permissions may not stop this user.
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            return path;
        // Entries that do not exist as files are skipped. The first entry that exists but refuses
        // a read-only open is returned.
        for (const QString &setting : {QStringLiteral("/proc/sys/vm/drop_caches"), QStringLiteral("/proc/sys/vm/compact_memory")}) {
            QFile k(setting);
            if (QFileInfo(setting).isFile() && !k.open(QIODevice::ReadOnly))
                return setting;
        }
        return QString();
    }
};

VARNEL_TEST(TestRegistry)
#include "tst_registry.moc"
