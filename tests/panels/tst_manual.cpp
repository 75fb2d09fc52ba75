// The web manual panel: the text each kind code inserts (around the selection),
// the insertion into a web document through the active window, the search, a
// short record, and the six shipped manuals (every record read, every kind code
// one the insertion knows).
#include "testregistry.h"
#include "appfixture.h"

#include "documents/docwindow.h"
#include "panels/manual.h"
#include "platform/codepage.h"
#include "platform/listview.h"
#include "platform/recordfile.h"
#include "platform/richtextbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

// Only the test functions that call f.start() use the panel; insertionText and shippedManuals work
// through static WebManual and RecordFile functions alone.
class TestManual : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

    // findChild returns null when picManual holds no ManualPanel, which is why most tests check
    // the pointer with QVERIFY before using it.
    ManualPanel *panel() { return f.main->picManual->findChild<ManualPanel *>(); }

private slots:
    // QtTest calls cleanup after every test function, so f.stop() also runs after the tests that
    // never called f.start().
    void cleanup() { f.stop(); }

    // The selection "S" shows which kinds keep the selection: only the com rows and the tag, tag2,
    // tag3 and tag/ rows put it into the result. Block forms use CR LF, and an empty expected text
    // marks a kind or keyword that inserts nothing.
    void insertionText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("expected");
        QTest::newRow("atr") << "atr" << "checked" << "S" << " checked";
        QTest::newRow("atr1") << "atr1" << "href" << "S" << " href\"\"";
        QTest::newRow("com !-") << "com" << "!-" << "Hello" << "<!-- Hello -->";
        QTest::newRow("com !- empty") << "com" << "!-" << "" << "<!--  -->";
        QTest::newRow("com /* */") << "com" << "/* */" << "x" << "/*-- x --*/";
        QTest::newRow("com '") << "com" << "'" << "x" << "'-- x --";
        QTest::newRow("com //") << "com" << "//" << "x" << "//-- x --";
        QTest::newRow("com #") << "com" << "#" << "x" << "#-- x --";
        QTest::newRow("com other") << "com" << "--" << "x" << "";
        QTest::newRow("css") << "css" << "color:" << "S" << "color: ;";
        QTest::newRow("css1") << "css1" << "@media" << "S" << "@media {\r\n\r\n}";
        QTest::newRow("scr") << "scr" << "return" << "S" << "return";
        QTest::newRow("scr1") << "scr1" << "Math.PI" << "S" << "Math.PI";
        QTest::newRow("scr2") << "scr2" << "if ()" << "S" << "if () {\r\n\r\n}";
        QTest::newRow("scr3") << "scr3" << "break" << "S" << "break;";
        QTest::newRow("scr4") << "scr4" << "echo()" << "S" << "echo();";
        // The keyword is not used here: the whole statement comes from the kind code alone.
        QTest::newRow("scr5 ignores K") << "scr5" << "anything" << "S" << "do {\r\n\r\n} while();";
        QTest::newRow("tag") << "tag" << "BR" << "S" << "<BR>S";
        QTest::newRow("tag1") << "tag1" << "xmlns" << "S" << " xmlns";
        // In tag2 and tag3 the selection comes after the blank line, just before the closing
        // marks.
        QTest::newRow("tag2") << "tag2" << "%" << "S" << "<%\r\n\r\nS%>";
        QTest::newRow("tag3") << "tag3" << "?php" << "S" << "<?php\r\n\r\nS?>";
        QTest::newRow("tag/") << "tag/" << "B" << "Hello" << "<B>Hello</B>";
        QTest::newRow("val") << "val" << "auto" << "S" << "auto";
        QTest::newRow("val1") << "val1" << "_blank" << "S" << "\"_blank\"";
        // shippedManuals relies on this empty result to catch kind codes that the insertion does
        // not know.
        QTest::newRow("unknown") << "xyz" << "K" << "S" << "";
    }
    void insertionText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, keyword);
        QFETCH(QString, selection);
        QFETCH(QString, expected);
        QCOMPARE(WebManual::insertionText(kind, keyword, selection), expected);
    }

    // A double click (or Enter) replaces the selection of the active document and
    // keeps the selection as SavedSelection.
    void insertIntoDocument_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("expected");
        // Each record is one line of three quoted fields: kind code, keyword and description; the
        // selection is "Hello".
        QTest::newRow("tag/ wraps") << "\"tag/\",\"B\",\"tučné\"" << "a <B>Hello</B> z";
        QTest::newRow("com wraps") << "\"com\",\"!-\",\"komentář\"" << "a <!-- Hello --> z";
        // The block is expected with bare LF because the comparison below turns CR LF into LF
        // first.
        QTest::newRow("scr2 block") << "\"scr2\",\"if ()\",\"podmínka\"" << "a if () {\n\n} z";
        // With an empty insertion text the selected "Hello" stays in place.
        QTest::newRow("unknown kind keeps") << "\"nic\",\"X\",\"nic\"" << "a Hello z";
    }
    void insertIntoDocument()
    {
        QFETCH(QString, record);
        QFETCH(QString, expected);
        f.start();
        // The record is encoded in Windows-1250 and ends with CR LF, so loadManual reads exactly
        // one record from this file.
        QVERIFY(testutil::writeAll(f.dir + QStringLiteral("/data/stnd/HTML.txt"), Cp1250::encode(record + QStringLiteral("\r\n"))));
        ManualPanel *p = panel();
        QVERIFY(p);
        QVERIFY(p->loadManual(QStringLiteral("HTML")));
        QCOMPARE(p->lvManual->model()->count(), 1);
        // WebMode is set before the document is created; the next check confirms that the new
        // window is a web document.
        f.main->settings().WebMode = true;
        DocWindow *w = f.docs().newDocument();
        QVERIFY(w && w->isWeb());
        w->rtbText->setText(QStringLiteral("a Hello z"));
        // Start 2 and length 5 cover "Hello" in "a Hello z".
        w->rtbText->select(2, 5);
        p->lvManual->setCurrentRow(0);
        // Setting the current row and then emitting activated acts like a double click or Enter on
        // that row.
        emit p->lvManual->activated(0);
        QCOMPARE(w->rtbText->Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), expected);
        // SavedSelection holds the text that was selected, whether or not anything replaced it.
        QCOMPARE(f.main->settings().SavedSelection, QStringLiteral("Hello"));
    }

    // The panel at start-up shows HTML; the search button works before the text is
    // edited (an empty text is in every row); case counts; past the end nothing.
    void startupAndSearch()
    {
        f.start();
        ManualPanel *p = panel();
        QVERIFY(p);
        QCOMPARE(p->cboManual->currentText(), QStringLiteral("HTML"));
        // The search text "tab" matches row 0 ("table") and row 3 ("notab") only: row 1 has it in
        // capitals, and row 2 does not contain it.
        const QByteArray data = Cp1250::encode(QStringLiteral(
            "\"tag/\",\"table\",\"tabulka\"\r\n\"atr1\",\"TABINDEX\",\"pořadí\"\r\n\"tag/\",\"td\",\"buňka\"\r\n\"atr\",\"notab\",\"x\"\r\n"));
        QVERIFY(testutil::writeAll(f.dir + QStringLiteral("/data/stnd/XML.txt"), data));
        QVERIFY(p->loadManual(QStringLiteral("XML")));
        QCOMPARE(p->cboManual->currentText(), QStringLiteral("XML"));
        QVERIFY(p->cmdMaSearch->isEnabled());
        p->search();
        // Each search moves on from the last row found, so with an empty text the searches step
        // through rows 0, 1 and so on.
        QCOMPARE(p->lvManual->currentRow(), 0);
        p->search();
        QCOMPARE(p->lvManual->currentRow(), 1);
        // The text box shows the third field of the current record.
        QCOMPARE(p->txtManual->toPlainText(), QStringLiteral("pořadí"));
        // After the text is edited, the next search starts again from row 0 instead of from row 1.
        QTest::keyClicks(p->txtMaSearch, QStringLiteral("tab"));
        p->search();
        QCOMPARE(p->lvManual->currentRow(), 0);
        p->search();
        QCOMPARE(p->lvManual->currentRow(), 3);   // not TABINDEX: case counts
        p->search();                               // past the end: the selection stays
        QCOMPARE(p->lvManual->currentRow(), 3);
        QTest::keyClick(p->txtMaSearch, Qt::Key_Backspace);
        QTest::keyClick(p->txtMaSearch, Qt::Key_Backspace);
        QTest::keyClick(p->txtMaSearch, Qt::Key_Backspace);
        // Three Backspaces empty the text. Unlike at start-up, an edit that leaves the text empty
        // disables the button.
        QVERIFY(!p->cmdMaSearch->isEnabled());
    }

    // The second record has only two fields. loadManual fails there and keeps only the records
    // read before it.
    void shortRecordEndsLoad()
    {
        f.start();
        ManualPanel *p = panel();
        QVERIFY(testutil::writeAll(f.dir + QStringLiteral("/data/stnd/CSS.txt"),
                                   Cp1250::encode(QStringLiteral("\"css\",\"color:\",\"barva\"\r\n\"css\",\"width:\"\r\n\"css\",\"top:\",\"x\"\r\n"))));
        QString error;
        QVERIFY(!p->loadManual(QStringLiteral("CSS"), &error));
        // Only the digit 2, the position of the short record, is checked in the message.
        QVERIFY(error.contains(QStringLiteral("2")));
        // The first record stays, and the third, after the short one, is never added.
        QCOMPARE(p->lvManual->model()->count(), 1);
    }

    // The shipped manuals: every record read, and every kind code one that inserts something.
    void shippedManuals_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &l : WebManual::languages())
            QTest::newRow(qPrintable(l)) << l;
    }
    void shippedManuals()
    {
        QFETCH(QString, language);
        QList<QStringList> records;
        QString error;
        // The shipped file is read from the source tree, not from the fixture folder. Three fields
        // are required, and reading stops at a short record.
        QVERIFY2(RecordFile::read(QStringLiteral(VARNEL_SOURCE_DIR "/data/stnd/") + language + QStringLiteral(".txt"),
                                  {3, RecordFile::ShortRecord::Stop}, &records, &error),
                 qPrintable(error));
        // The lower bound catches a file that was read only in part.
        QVERIFY(records.size() >= 20);
        for (const QStringList &r : std::as_const(records)) {
            QCOMPARE(r.size(), 3);
            // The record is printed joined by '|' when its kind code, or its com keyword, inserts
            // nothing.
            QVERIFY2(!WebManual::insertionText(r.at(0), r.at(1), QStringLiteral("S")).isEmpty(),
                     qPrintable(r.join(QLatin1Char('|'))));
            QVERIFY(!r.at(2).isEmpty());
        }
    }
};

VARNEL_TEST(TestManual)
#include "tst_manual.moc"
