// "Zkontrolovat HTML": the checker's findings at their lines and columns, in
// Czech; the program's own output (every tag dialog's default output inside the
// new-document skeleton) checks without errors; the panel under the editor goes
// to a finding's tag and closes with Escape; the document never changes.
#include "testregistry.h"
#include "appfixture.h"
#include "stringeditor.h"

#include "documents/registry.h"
#include "platform/browserview.h"
#include "web/frmweb.h"
#include "web/htmlcheck.h"
#include "web/htmlcheckpanel.h"
#include "web/tagcatalogue.h"
#include "web/tagdialogkit.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace HtmlCheck;

namespace {
// The new-document skeleton with `body` in its BODY and `head` in its HEAD.
QString page(const QString &body, const QString &head = QString())
{
    // Joining the skeleton steps gives the full new-document text; 0xE000 marks where the caret or
    // selection would sit, and the body text takes its place.
    QString s = Tags::skeletonSteps(QStringLiteral("1.0.0")).join(QString());
    // The extra head markup goes right after the filled-in TITLE. If the skeleton had no empty
    // TITLE pair, replace() would find nothing and `head` would be dropped without notice.
    s.replace(QStringLiteral("<TITLE></TITLE>"), QStringLiteral("<TITLE>Stránka</TITLE>") + head);
    s.replace(QChar(0xE000), body);   // the selection mark of the skeleton
    return s;
}

// Formats one "line:column kind message (key)" line per finding, for example "7:6 varování chybí
// </div> (KEY)", so a failing check prints everything the checker found.
QString describe(const QList<Finding> &list)
{
    QStringList out;
    for (const Finding &f : list)
        out << QStringLiteral("%1:%2 %3 %4 (%5)").arg(f.line).arg(f.column).arg(kindText(f.kind), f.message, f.key);
    return out.join(QLatin1Char('\n'));
}
} // namespace

// Only panelUnderTheEditor starts and stops the fixture `f`; the checker tests before it call the
// HtmlCheck functions directly.
class TestHtmlCheck : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

private slots:
    // Runs once, before any test: it turns off the browser engine so no web window built here uses
    // it.
    void initTestCase() { BrowserView::setEngineAllowed(false); }

    void brokenFragments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString head = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
                                            "<HTML>\n<HEAD>\n<TITLE>t</TITLE>\n</HEAD>\n<BODY>\n");
        const QString tail = QStringLiteral("\n</BODY>\n</HTML>\n");
        // (the fragment stands on line 7)
        QTest::newRow("unclosed element") << head + QStringLiteral("<P>a <DIV>b") + tail << 7 << 6 << "varování"
                                          << "chybí </div>";
        // The mis-nesting finding is expected at column 4, where <I> starts, not at the stray </B>
        // at column 8.
        QTest::newRow("mis-nested tags") << head + QStringLiteral("<B><I>x</B></I>") + tail << 7 << 4 << "varování"
                                         << "nečekaná koncová značka </b>";
        QTest::newRow("unknown attribute") << head + QStringLiteral("<P FOO=\"1\">x</P>") + tail << 7 << 1 << "varování"
                                           << "<p>: nestandardní atribut „foo“";
        QTest::newRow("missing ALT") << head + QStringLiteral("<P><IMG SRC=\"a.png\"></P>") + tail << 7 << 4 << "přístupnost"
                                     << "[1.1.1.1]: <img> nemá text ALT";
        // The first <P ID="a"> takes 10 characters, then "x</P> " takes 6, so the second <P starts
        // at index 16, which is column 17.
        QTest::newRow("duplicate ID") << head + QStringLiteral("<P ID=\"a\">x</P> <P ID=\"a\">y</P>") + tail << 7 << 17
                                      << "varování" << "<p>: kotva (ID nebo NAME) „a“ už je v dokumentu definována";
        QTest::newRow("unknown element is an error") << head + QStringLiteral("  <BLINKY>x</BLINKY>") + tail << 7 << 3
                                                     << "chyba" << "<blinky> není známý prvek";
        // With a tab in front, the same finding moves from column 4 to column 5, so a tab advances
        // the column by exactly one.
        QTest::newRow("tab counts one column") << head + QStringLiteral("\t<B><I>x</B></I>") + tail << 7 << 5 << "varování"
                                               << "nečekaná koncová značka </b>";
    }
    void brokenFragments()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QList<Finding> list;
        // check() must report success. The fragment may produce other findings too, so the row
        // only needs one finding that matches its line, column, kind text and message all at once.
        QVERIFY(check(text, &list));
        bool found = false;
        for (const Finding &x : list)
            if (x.line == line && x.column == column && kindText(x.kind) == kind && x.message == message)
                found = true;
        QVERIFY2(found, qPrintable(describe(list)));
    }

    // The rules follow the doctype: HTML 4.01 Transitional attributes are not
    // "proprietary", while the same page without a doctype is judged as HTML5.
    void doctypeDecides()
    {
        const QString body = QStringLiteral("<TABLE WIDTH=\"100%\" BORDER=\"0\" BGCOLOR=\"#FFFFFF\" SUMMARY=\"s\">"
                                            "<TR><TD ALIGN=\"left\" NOWRAP VALIGN=\"top\">x</TD></TR></TABLE>"
                                            "<FONT FACE=\"Arial\" COLOR=\"red\">y</FONT><BR CLEAR=\"all\">");
        QList<Finding> list;
        // Every finding for the doctype'd page must be neither an error nor a
        // PROPRIETARY_ATTRIBUTE.
        QVERIFY(check(page(body), &list));
        for (const Finding &x : list)
            QVERIFY2(x.key != QLatin1String("PROPRIETARY_ATTRIBUTE") && x.kind != Kind::Error, qPrintable(describe(list)));
        QString html5 = page(body);
        // Drops the first line, where page() puts the skeleton's doctype. If the text had no
        // newline, indexOf would give -1 and nothing would be removed.
        html5.remove(0, html5.indexOf(QLatin1Char('\n')) + 1);   // no doctype
        QVERIFY(check(html5, &list));
        // Judged as HTML5, the same presentational attributes must produce more than three
        // findings.
        QVERIFY2(list.size() > 3, qPrintable(describe(list)));
    }

    // What the program writes checks without errors: each tag dialog confirmed
    // as it opens, in the new-document skeleton.
    void dialogDefaultsCheckWithoutErrors()
    {
        // Called only for its side effect and its result is ignored; without it specs() may still
        // be empty.
        TagKit::specFor(QStringLiteral("frmHhr"));   // registers the built-in dialogs
        const QList<TagKit::Spec> specs = TagKit::specs();
        // Guards against an empty registry, which would let the loop below pass without checking
        // anything.
        QVERIFY(specs.size() >= 20);
        for (const TagKit::Spec &spec : specs) {
            StringEditor ed(QStringLiteral("|"));
            // Each dialog runs with no field values into a fresh one-character editor; dialogs
            // that refuse to insert anything are skipped.
            if (!TagKit::runOn(spec, {}, QString(), ed))
                continue;   // nothing inserted without fields
            const QString out = ed.text;
            QString doc;
            // The output is classified by its first tag, trimmed and upper-cased, and wrapped in
            // the context that element needs: HEAD for META/LINK/BASE, OBJECT for PARAM, MAP for
            // AREA, FORM for controls. That way only the element itself is judged, not where it
            // stands.
            const QString upper = out.trimmed().toUpper();
            if (upper.startsWith(QStringLiteral("<!DOCTYPE")) || upper.startsWith(QStringLiteral("<HTML")))
                doc = out;   // the whole page
            else if (upper.startsWith(QStringLiteral("<FRAMESET")) || upper.startsWith(QStringLiteral("<FRAME")))
                doc = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\">\n<HTML><HEAD><TITLE>t</TITLE></HEAD>\n")
                      + (upper.startsWith(QStringLiteral("<FRAMESET")) ? out : QStringLiteral("<FRAMESET>") + out + QStringLiteral("</FRAMESET>"))
                      + QStringLiteral("\n</HTML>");
            else if (upper.startsWith(QStringLiteral("<META")) || upper.startsWith(QStringLiteral("<LINK")) || upper.startsWith(QStringLiteral("<BASE")))
                doc = page(QStringLiteral("<P>x</P>"), out);
            else if (upper.startsWith(QStringLiteral("<BODY")))
                doc = page(QString()).replace(QStringLiteral("<BODY>"), out.left(out.indexOf(QLatin1Char('>')) + 1));
            else if (upper.startsWith(QStringLiteral("<PARAM")))
                doc = page(QStringLiteral("<OBJECT>") + out + QStringLiteral("</OBJECT>"));
            else if (upper.startsWith(QStringLiteral("<AREA")))
                doc = page(QStringLiteral("<MAP NAME=\"m\">") + out + QStringLiteral("</MAP>"));
            else if (upper.startsWith(QStringLiteral("<INPUT")) || upper.startsWith(QStringLiteral("<SELECT")) || upper.startsWith(QStringLiteral("<TEXTAREA")))
                doc = page(QStringLiteral("<FORM ACTION=\"x\">") + out + QStringLiteral("</FORM>"));
            else
                doc = page(out);
            QList<Finding> list;
            QVERIFY(check(doc, &list));
            // Warnings and accessibility findings are allowed; only findings of kind Error fail
            // the dialog.
            QList<Finding> errors;
            for (const Finding &x : list)
                if (x.kind == Kind::Error)
                    errors << x;
            // The failure message names the dialog and shows its raw output above the errors.
            QVERIFY2(errors.isEmpty(), qPrintable(spec.name + QStringLiteral(":\n") + out + QStringLiteral("\n") + describe(errors)));
        }
    }

    void messagesInCzech_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("text");
        QTest::newRow("arguments in order") << "MISSING_ENDTAG_BEFORE" << QStringList{"b", "<p>"} << "chybí </b> před <p>";
        // The arguments are substituted by position, not by order of appearance: "id" (the third)
        // comes before "x" (the second) in the Czech text.
        QTest::newRow("arguments reordered") << "REPEATED_ATTRIBUTE" << QStringList{"<p>", "x", "id"}
                                             << "<p>: atribut „id“ je uveden víckrát (hodnota „x“ neplatí)";
        // An argument that itself holds "%2" stays literal, so substitution is done in a single
        // pass.
        QTest::newRow("an argument holding %2 stays") << "MISSING_ENDTAG_BEFORE" << QStringList{"%2", "<p>"} << "chybí </%2> před <p>";
        // A key with no translation gives an empty string here; check() still has to fill the
        // message itself, as the next test shows.
        QTest::newRow("unknown key") << "NO_SUCH_MESSAGE" << QStringList{} << "";
    }
    void messagesInCzech()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, args);
        QFETCH(QString, text);
        QCOMPARE(translate(key, args), text);
    }

    // An untranslated message keeps the checker's own words.
    void untranslatedStaysAsWritten()
    {
        QList<Finding> list;
        // The page is built to yield at least one finding. Any finding whose key has no Czech text
        // must still carry a non-empty message.
        QVERIFY(check(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML><HEAD><TITLE>t</TITLE></HEAD>"
                                     "<BODY><P>x</P><UL></UL></BODY></HTML>"),
                      &list));
        QVERIFY(!list.isEmpty());
        for (const Finding &x : list)
            if (!translatedKeys().contains(x.key))
                QVERIFY2(!x.message.isEmpty(), qPrintable(x.key));
    }

    void placeIsTheTag_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("selected");
        QTest::newRow("at the <") << 5 << "<IMG SRC=\"a\">";
        QTest::newRow("inside the tag") << 9 << "<IMG SRC=\"a\">";
        // Column 18 is the space right after '>', which still maps back to the IMG tag.
        QTest::newRow("just after the tag") << 18 << "<IMG SRC=\"a\">";
        // Column 1 is the space before any tag, so placeOf picks the following <P>.
        QTest::newRow("before a tag: the next one") << 1 << "<P>";
    }
    void placeIsTheTag()
    {
        QFETCH(int, column);
        QFETCH(QString, selected);
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("x\n <P><IMG SRC=\"a\"> </P> y"));
        // placeOf turns a 1-based line and column into a document position and a length covering
        // the whole tag; the test checks the covered text.
        const Place p = placeOf(&doc, 2, column);
        QTextCursor c(&doc);
        c.setPosition(p.position);
        c.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
        QCOMPARE(c.selectedText(), selected);
    }

    // ---- in a web window ----

    void panelUnderTheEditor()
    {
        f.start();
        // WebMode must be set before newDocument(), or the qobject_cast would yield null.
        f.main->settings().WebMode = true;
        auto *w = qobject_cast<frmWeb *>(f.docs().newDocument());
        QApplication::processEvents();
        QAction *cmd = w->commands().action(QStringLiteral("mHTMLcheck"));
        QVERIFY(cmd);
        QCOMPARE(cmd->text(), QStringLiteral("Zkontrolovat HTML"));
        QCOMPARE(cmd->shortcut(), QKeySequence(Qt::Key_F7));
        QVERIFY(w->toolbarButton(QStringLiteral("check")));
        const QString text = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML>\n<HEAD>\n"
                                            "<TITLE>t</TITLE>\n</HEAD>\n<BODY>\n<P>a <IMG SRC=\"x.png\">\n<B><I>y</B></I>\n</BODY>\n</HTML>");
        w->rtbText->setText(text);
        // Clearing the modified flag after setText sets the baseline for proving that the check
        // changes nothing.
        w->setModified(false);
        const QString before = w->rtbText->Text();
        const int undo = int(w->UndoStack().size());
        cmd->trigger();
        HtmlCheckPanel *panel = w->checkPanel();
        QVERIFY(panel && panel->isVisible());
        // The panel's top must be at or below the editor's bottom edge in window coordinates, with
        // one pixel of tolerance.
        QVERIFY(panel->geometry().top() >= w->rtbText->mapTo(w, QPoint(0, w->rtbText->height())).y() - 1);
        QVERIFY(panel->lvFindings->topLevelItemCount() >= 2);
        QVERIFY(panel->lblCheck->text().contains(QStringLiteral("varování")));
        // the document is as it was
        QCOMPARE(w->rtbText->Text(), before);
        QVERIFY(!w->isModified());
        QCOMPARE(int(w->UndoStack().size()), undo);
        // Enter on the missing ALT goes to the IMG tag and selects it
        for (int i = 0; i < panel->lvFindings->topLevelItemCount(); ++i)
            if (panel->lvFindings->topLevelItem(i)->text(3).contains(QStringLiteral("ALT")))
                panel->lvFindings->setCurrentItem(panel->lvFindings->topLevelItem(i));
        QCOMPARE(panel->lvFindings->currentItem()->text(2), QStringLiteral("přístupnost"));
        QTest::keyClick(panel->lvFindings, Qt::Key_Return);
        QCOMPARE(w->rtbText->SelText(), QStringLiteral("<IMG SRC=\"x.png\">"));
        // double-click on the mis-nested B does the same
        QTreeWidgetItem *b = nullptr;
        for (int i = 0; i < panel->lvFindings->topLevelItemCount(); ++i)
            if (panel->lvFindings->topLevelItem(i)->text(0) == QLatin1String("8"))
                b = panel->lvFindings->topLevelItem(i);
        QVERIFY(b);
        panel->lvFindings->setCurrentItem(b);
        emit panel->lvFindings->itemDoubleClicked(b, 0);
        QVERIFY(w->rtbText->SelText().startsWith(QLatin1Char('<')));
        QCOMPARE(w->rtbText->GetLineFromChar(w->rtbText->SelStart()), 7);
        // the list follows the next check
        w->rtbText->setText(page(QStringLiteral("<P>ok</P>")));
        cmd->trigger();
        // Checking a clean page empties the list rather than adding to it, and the label switches
        // to "bez chyb".
        QCOMPARE(panel->lvFindings->topLevelItemCount(), 0);
        QVERIFY(panel->lblCheck->text().contains(QStringLiteral("bez chyb")));
        // Escape closes it
        panel->lvFindings->setFocus();
        QTest::keyClick(panel->lvFindings, Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
        cmd->trigger();
        QVERIFY(panel->isVisible());
        // The close button hides the panel just as Escape does.
        panel->cmdCloseCheck->click();
        QVERIFY(!panel->isVisible());
        // Only when VARNEL_SHOT is set: the findings are shown again and a window capture is saved
        // to the path it holds.
        if (!qEnvironmentVariableIsEmpty("VARNEL_SHOT")) {
            w->rtbText->setText(text);
            cmd->trigger();
            f.main->resize(1100, 760);
            QApplication::processEvents();
            f.main->grab().save(qEnvironmentVariable("VARNEL_SHOT"));
        }
        f.stop();
    }
};

// Registers the test class with the test registry; the moc include supplies the Q_OBJECT code for
// this file.
VARNEL_TEST(TestHtmlCheck)
#include "tst_htmlcheck.moc"
