// The tag dialog kit: the attribute writer, the insertion of a dialog's steps,
// address rows, target pairs, number filters, colour buttons, media lists,
// dialog lifetime, style and class deliveries, file loads, webpro dispatch, and
// the table builder.
#include "testregistry.h"
#include "appfixture.h"

#include "tagdialogcase.h"
#include "documents/docwindow.h"
#include "platform/richtextbox.h"
#include "web/frmhtable.h"
#include "web/tagdialogkit.h"
#include "web/webcommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace TagKit;

namespace {
// CR LF, the line break the dialogs write between lines.
const QString NL = QStringLiteral("\r\n");

// A small dialog with one field of every kind the writer reads.
Spec probeSpec()
{
    // Spec for a small test dialog whose fields are read back by attributeRule and the address,
    // target, number and colour tests.
    Spec s;
    s.name = QStringLiteral("probe");
    s.caption = QStringLiteral("  PROBE");
    // address() makes the scheme box cboHref and the address box cboUrl, which the Probe accessors
    // look up. Its scheme list starts with an empty entry.
    s.fields = {
        address(QStringLiteral("URL:"), QStringLiteral("HREF"), {QString(), QStringLiteral("http://"),
                                                                 QStringLiteral("ftp://"), QStringLiteral("mailto:")}),
        text(QStringLiteral("txtAlt"), QStringLiteral("Popisek:"), QStringLiteral("ALT")),
        number(QStringLiteral("txtSize"), QStringLiteral("Velikost:"), QStringLiteral("SIZE")),
        number(QStringLiteral("txtFrameborder"), QStringLiteral("Ohraničení rámce:"), QStringLiteral("FRAMEBORDER"),
               QString(), QStringLiteral("01")),
        check(QStringLiteral("chkNoshade"), QStringLiteral("Bez stínu"), QStringLiteral("NOSHADE")),
        target(),
        color(QStringLiteral("txtBgcolor"), QStringLiteral("Barva pozadí:"), QStringLiteral("BGCOLOR"),
              QStringLiteral("lblBgcolor")),
        mime(QStringLiteral("cboType"), QStringLiteral("Typ:"), QStringLiteral("TYPE"), false),
        cssClass(22),
        cssStyle(22),
    };
    // Writes only the tokens listed, in the listed order. HREF! is written even when empty, as the
    // all-empty row of attributeRule shows.
    s.output = [](TagDialog &d) {
        return QStringList{QStringLiteral("<P") + d.attrs(QStringLiteral("HREF! ALT SIZE NOSHADE TARGET TYPE"))
                           + QStringLiteral(">")};
    };
    return s;
}

// Wraps one unparented probe dialog, with lookups for the two address boxes.
struct Probe {
    TagDialog d{probeSpec(), nullptr};
    QComboBox *scheme() { return d.widget<QComboBox>(QStringLiteral("cboHref")); }
    QComboBox *url() { return d.widget<QComboBox>(QStringLiteral("cboUrl")); }
    // Items of the address box, in display order.
    QStringList entries()
    {
        QStringList l;
        for (int i = 0; i < url()->count(); ++i)
            l << url()->itemText(i);
        return l;
    }
};

void writeLinks(const QString &dir, const char *file, const QByteArray &lines)
{
    QDir().mkpath(dir + QStringLiteral("/data/links"));
    testutil::writeAll(dir + QStringLiteral("/data/links/") + QLatin1String(file), lines);
}
} // namespace

class TestTagDialogKit : public QObject
{
    Q_OBJECT
private slots:
    void attributeRule_data();
    void attributeRule();
    void output_data();
    // Runs one row that output_data added through TagDialogCase::row.
    void output() { TagDialogCase::check(); }
    void hrPreview();
    void tableBuilderRows();
    void tableBuilderOpenCellAtRowEnd();
    void addressHistory_data();
    void addressHistory();
    void addressCompletionAndErase();
    void addressTypedIntoTheBox();
    void browseKeepsThePathAsChosen();
    void targetPairHoldsOneValue();
    void numberFieldsDropOtherKeys();
    void colorButton();
    void mediaTypeLists();
    void fileLoadCap();
    void lifetimeHiddenAndDestroyed();
    void styleAndClassDeliveries();
    void webproOpensDialogOrInsertsSnippet();
    void helpButtonFollowsTab();
    void screenshots();
};

// ---- attribute writer -------------------------------------------------------

void TestTagDialogKit::attributeRule_data()
{
    // Each entry is "field=value", set on the probe before it writes.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("expected");
    // With every field empty, only HREF appears, because of the "!" in its token.
    QTest::newRow("all empty: only the always attribute") << QStringList{} << "<P HREF=\"\">";
    // The scheme and the address are joined into one HREF value.
    QTest::newRow("scheme and address join")
        << QStringList{"cboHref=http://", "cboUrl=www.x.cz"} << "<P HREF=\"http://www.x.cz\">";
    // The order follows the output tokens, not the order in which the fields were given. A ticked
    // check box writes a bare NOSHADE.
    QTest::newRow("order follows the tokens, check box bare")
        << QStringList{"chkNoshade=1", "txtSize=3", "txtAlt=a b"} << "<P HREF=\"\" ALT=\"a b\" SIZE=\"3\" NOSHADE>";
    // A quote would end the value: it becomes &quot;; "&" and "<" stay as typed.
    QTest::newRow("quote as an entity") << QStringList{"txtAlt=say \"hi\" &amp; <b>"}
                                        << "<P HREF=\"\" ALT=\"say &quot;hi&quot; &amp; <b>\">";
    // Either field of the target pair supplies TARGET.
    QTest::newRow("target from the combo box") << QStringList{"cboTarget=_blank"} << "<P HREF=\"\" TARGET=\"_blank\">";
    QTest::newRow("target from the text box") << QStringList{"txtTarget=main"} << "<P HREF=\"\" TARGET=\"main\">";
    QTest::newRow("media type as listed") << QStringList{"cboType=audio/mpeg"} << "<P HREF=\"\" TYPE=\"audio/mpeg\">";
}

void TestTagDialogKit::attributeRule()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, expected);
    QList<FieldValue> values;
    for (const QString &f : fields)
        values.append({f.section(QLatin1Char('='), 0, 0), f.section(QLatin1Char('='), 1)});
    StringEditor ed(QStringLiteral("|"));
    // runOn here is TagKit's, not the catalogue test's helper. It gets no saved selection, and the
    // editor starts empty with the caret alone.
    QVERIFY(runOn(probeSpec(), values, QString(), ed));
    // ed.text is the raw text, without the caret mark.
    QCOMPARE(ed.text, expected);
    QCOMPARE(attribute(QStringLiteral("ALIGN"), QStringLiteral("center")), QStringLiteral(" ALIGN=\"center\""));
    // An empty value writes nothing unless the third argument forces it, as with ALT on the next
    // line.
    QCOMPARE(attribute(QStringLiteral("ALIGN"), QString()), QString());
    QCOMPARE(attribute(QStringLiteral("ALT"), QString(), true), QStringLiteral(" ALT=\"\""));
}

// ---- dialogs: fields set -> exact text and caret ------------------------------

void TestTagDialogKit::output_data()
{
    TagDialogCase::columns();
    // The one empty row the table dialog writes when its body box holds nothing, with a CR LF
    // after </TR>.
    const QString row = "<TR>" + NL + "   <TD></TD>" + NL + "</TR>" + NL;
    // Untouched, the HR dialog writes SIZE="1" and replaces the selection.
    TagDialogCase::row("hr as designed", "frmHhr", {}, "", "x[abc]y", "x<HR SIZE=\"1\">|y");
    // ALIGN, NOSHADE, SIZE and WIDTH come out alphabetically, then CLASS and STYLE at the end.
    TagDialogCase::row("hr every field", "frmHhr",
                       {"cboAlign=center", "txtSize=3", "txtWidth=50", "chkNoshade=1", "txtClass=c", "txtStyle=s"}, "",
                       "x|y", "x<HR ALIGN=\"center\" NOSHADE SIZE=\"3\" WIDTH=\"50\" CLASS=\"c\" STYLE=\"s\">|y");
    TagDialogCase::row("table, every field empty", "frmHtable", {}, "", "x[abc]y",
                       "x<TABLE>" + NL + row + "</TABLE>|y");
    // A saved selection does not reach the table's output.
    TagDialogCase::row("table ignores the saved selection", "frmHtable", {}, "saved", "x[abc]y",
                       "x<TABLE>" + NL + row + "</TABLE>|y");
    // Fields given in a scrambled order come out alphabetically, CLASS and STYLE included.
    TagDialogCase::row("table attributes in their order", "frmHtable",
                       {"txtWidth=9", "txtStyle=st", "cboRules=all", "txtHeight=8", "cboFrame=box", "txtClass=cl",
                        "txtCellSpacing=5", "txtCellPadding=4", "txtBorder=1", "txtBgcolor=#FF0000", "cboAlign=center"},
                       "", "|",
                       "<TABLE ALIGN=\"center\" BGCOLOR=\"#FF0000\" BORDER=\"1\" CELLPADDING=\"4\" CELLSPACING=\"5\" "
                       "CLASS=\"cl\" FRAME=\"box\" HEIGHT=\"8\" RULES=\"all\" STYLE=\"st\" WIDTH=\"9\">"
                           + NL + row + "</TABLE>|");
    TagDialogCase::row("style between rules and width", "frmHtable",
                       {"txtStyle=color: red", "cboRules=rows", "txtWidth=100"}, "", "|",
                       "<TABLE RULES=\"rows\" STYLE=\"color: red\" WIDTH=\"100\">" + NL + row + "</TABLE>|");
    TagDialogCase::row("caption with its alignment", "frmHtable", {"txtCaption=Ceny", "cboCalign=bottom"}, "", "|",
                       "<TABLE>" + NL + "<CAPTION ALIGN=\"bottom\">Ceny</CAPTION>" + NL + row + "</TABLE>|");
    // A caption alignment with no caption text writes no CAPTION line.
    TagDialogCase::row("caption alignment alone writes no caption", "frmHtable", {"cboCalign=top"}, "", "|",
                       "<TABLE>" + NL + row + "</TABLE>|");
    // Text in the body box takes the place of the default empty row, as written.
    TagDialogCase::row("body box text replaces the empty row", "frmHtable",
                       {"rtbTable=<TR>\r\n   <TH>a</TH>\r\n</TR>\r\n"}, "", "|",
                       "<TABLE>" + NL + "<TR>" + NL + "   <TH>a</TH>" + NL + "</TR>" + NL + "</TABLE>|");
}

void TestTagDialogKit::hrPreview()
{
    TagDialog d(specFor(QStringLiteral("frmHhr")), nullptr);
    QWidget *preview = d.widget<QWidget>(QStringLiteral("picPreview"));
    // With the default size 1 the offset is 10. At size 3 it is 30, that is ten times the
    // thickness.
    QCOMPARE(preview->property("shadowOffset").toInt(), 10);
    d.setValue(QStringLiteral("txtSize"), QStringLiteral("3"));
    QCOMPARE(preview->property("thickness").toInt(), 3);
    QCOMPARE(preview->property("shadowOffset").toInt(), 30);
    d.setValue(QStringLiteral("txtSize"), QStringLiteral("0"));
    QCOMPARE(preview->property("thickness").toInt(), 1);
    d.setValue(QStringLiteral("chkNoshade"), QStringLiteral("1"));
    QCOMPARE(preview->property("shadow").toBool(), false);
    d.setValue(QStringLiteral("chkNoshade"), QString());
    QCOMPARE(preview->property("shadow").toBool(), true);
}

// ---- the table builder's toggles -------------------------------------------

void TestTagDialogKit::tableBuilderRows()
{
    TagDialog d(frmHtableSpec(), nullptr);
    // These push buttons toggle: the first click opens a TR, TD or TH tag, and the second closes
    // it. Only TR is enabled until a row is open.
    auto *tr = d.widget<QPushButton>(QStringLiteral("chkTr"));
    auto *td = d.widget<QPushButton>(QStringLiteral("chkTd"));
    auto *th = d.widget<QPushButton>(QStringLiteral("chkTh"));
    auto *cell = d.widget<RichTextBox>(QStringLiteral("rtbCell"));
    auto label = [&](const char *n) { return d.widget<QLabel>(QLatin1String(n))->text(); };
    QVERIFY(tr->isEnabled());
    QVERIFY(!td->isEnabled() && !th->isEnabled());
    QCOMPARE(label("lblTotalCells"), QStringLiteral("0"));
    QCOMPARE(label("lblCells"), QStringLiteral("0"));

    // Opens a row, then fills and closes each cell in turn. Closing a cell moves the cell box's
    // text into the body.
    auto buildRow = [&](int cells) {
        tr->click();
        for (int i = 0; i < cells; ++i) {
            td->click();
            cell->setText(QString::number(i));
            td->click();
        }
        tr->click();
    };
    // Set before the rows are built, so every tag written afterwards carries these attributes.
    d.setValue(QStringLiteral("cboTrAlign"), QStringLiteral("center"));
    d.setValue(QStringLiteral("txtColspan"), QStringLiteral("2"));
    d.setValue(QStringLiteral("cboThValign"), QStringLiteral("top"));
    buildRow(3);
    QVERIFY(!td->isEnabled());
    // lblTotalCells holds the largest cell count of any row so far; lblCells counts the open row's
    // cells and drops to 0 when the row closes.
    QCOMPARE(label("lblTotalCells"), QStringLiteral("3"));
    QCOMPARE(label("lblCells"), QStringLiteral("0"));
    buildRow(12);
    buildRow(3);
    // After rows of 3, 12 and 3 cells, 12 stays, so the counts are compared as numbers.
    QCOMPARE(label("lblTotalCells"), QStringLiteral("12"));   // numbers, not "3" > "12"
    // The preview labels show each opening tag with its attributes, closed with no content.
    QCOMPARE(label("lblTr"), QStringLiteral("<TR ALIGN=\"center\"></TR>"));
    QCOMPARE(label("lblTd"), QStringLiteral("<TD COLSPAN=\"2\"></TD>"));
    QCOMPARE(label("lblTh"), QStringLiteral("<TH VALIGN=\"top\"></TH>"));

    // A header cell, and the body goes into the table as typed.
    auto *body = d.widget<RichTextBox>(QStringLiteral("rtbTable"));
    // The body is emptied so the header row below is the only content left.
    body->setText(QString());
    tr->click();
    th->click();
    cell->setText(QStringLiteral("Hlava"));
    th->click();
    // Closing the cell moved "Hlava" into the body and left the cell box empty.
    QCOMPARE(cell->Text(), QString());
    tr->click();
    // TH takes only its own VALIGN. The COLSPAN set for TD does not appear on it.
    const QString rowText = "<TR ALIGN=\"center\">" + NL + "   <TH VALIGN=\"top\">Hlava</TH>" + NL + "</TR>" + NL;
    QCOMPARE(body->Text(), rowText);
    StringEditor ed(QStringLiteral("[old]"));
    // The body goes in as typed, wrapped in TABLE, in place of the selected "old", with the caret
    // after it.
    QVERIFY(d.applyTo(ed));
    QCOMPARE(ed.marked(), "<TABLE>" + NL + rowText + "</TABLE>|");
}

void TestTagDialogKit::tableBuilderOpenCellAtRowEnd()
{
    TagDialog d(frmHtableSpec(), nullptr);
    auto *tr = d.widget<QPushButton>(QStringLiteral("chkTr"));
    auto *td = d.widget<QPushButton>(QStringLiteral("chkTd"));
    auto *body = d.widget<RichTextBox>(QStringLiteral("rtbTable"));
    tr->click();
    td->click();
    // The row closes with the cell still open, so "</TR>" follows "<TD>" on the same line.
    tr->click();   // closes the row while the cell is open
    QCOMPARE(body->Text(), "<TR>" + NL + "   <TD></TR>" + NL);
    QVERIFY(td->isChecked());   // still marked open
    QVERIFY(!td->isEnabled());
    tr->click();
    // The next TR click opens a new row and re-enables TD. This TD click closes the old cell,
    // writing "</TD>" on a line of its own, and counts it as the new row's cell.
    td->click();   // its next click closes it
    QCOMPARE(body->Text(), "<TR>" + NL + "   <TD></TR>" + NL + "<TR>" + NL + "</TD>" + NL);
    QCOMPARE(d.widget<QLabel>(QStringLiteral("lblCells"))->text(), QStringLiteral("1"));
}

// ---- address rows --------------------------------------------------------------

void TestTagDialogKit::addressHistory_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("http, sorted") << "http://" << QStringList{"a.cz", "B.cz", "www.b.cz", "www.z.cz"};
    QTest::newRow("ftp") << "ftp://" << QStringList{"ftp.x.cz"};
    // A scheme with no history file, or no scheme at all, leaves one empty entry.
    QTest::newRow("mailto missing: one empty entry") << "mailto:" << QStringList{QString()};
    QTest::newRow("no scheme: one empty entry") << "" << QStringList{QString()};
}

void TestTagDialogKit::addressHistory()
{
    QFETCH(QString, scheme);
    QFETCH(QStringList, entries);
    const QString dir = testutil::resetProgramDir();
    writeLinks(dir, "http.txt", "www.z.cz\r\nB.cz\r\nwww.b.cz\r\na.cz\r\n");
    writeLinks(dir, "ftp.txt", "ftp.x.cz\r\n");
    Probe p;
    p.d.setValue(QStringLiteral("cboHref"), QStringLiteral("http://"));
    p.d.setValue(QStringLiteral("cboHref"), scheme);
    QCOMPARE(p.entries(), entries);
    // Switching the scheme leaves the address box empty.
    QCOMPARE(p.url()->currentText(), QString());
}

void TestTagDialogKit::addressCompletionAndErase()
{
    const QString dir = testutil::resetProgramDir();
    writeLinks(dir, "http.txt", "www.b.cz\r\nwww.a.cz\r\nxyz.cz\r\n");
    Probe p;
    p.d.show();
    p.d.setValue(QStringLiteral("cboHref"), QStringLiteral("http://"));
    QLineEdit *e = p.url()->lineEdit();
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("www"));
    // Of the two entries starting with "www", the later in sorted order wins, and the part not
    // typed stays selected.
    QCOMPARE(e->text(), QStringLiteral("www.b.cz"));   // the last match in sorted order
    QCOMPARE(e->selectedText(), QStringLiteral(".b.cz"));
    // Backspace removes the selected rest, and the box does not complete again.
    QTest::keyClick(e, Qt::Key_Backspace);               // deleting the completion sticks
    QCOMPARE(e->text(), QStringLiteral("www"));
    QTest::keyClicks(e, QStringLiteral(".a"));
    QCOMPARE(e->text(), QStringLiteral("www.a.cz"));
    QTest::keyClicks(e, QStringLiteral("Q"));            // no match: the typed text stays
    QCOMPARE(e->text(), QStringLiteral("www.aQ"));
    QTest::keyClick(e, Qt::Key_Backspace, Qt::ControlModifier);
    // Ctrl+Backspace empties the whole box, and HREF falls back to the scheme alone.
    QCOMPARE(e->text(), QString());
    QCOMPARE(p.d.value(QStringLiteral("HREF")), QStringLiteral("http://"));
}

// Keys typed with the box itself focused (as the user types): only the program's
// completion runs (Qt's inline completer would drop the selected rest), and
// Ctrl+Backspace empties the whole address.
void TestTagDialogKit::addressTypedIntoTheBox()
{
    const QString dir = testutil::resetProgramDir();
    writeLinks(dir, "http.txt", "www.w3.org/\r\nwww.b.cz\r\nxyz.cz\r\n");
    Probe p;
    p.d.show();
    p.d.activateWindow();
    // Without an active window the key clicks would not reach the focused box.
    QVERIFY(QTest::qWaitForWindowActive(&p.d));
    p.d.setValue(QStringLiteral("cboHref"), QStringLiteral("http://"));
    QComboBox *box = p.url();
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("www"));
    QCOMPARE(box->currentText(), QStringLiteral("www.w3.org/"));
    QCOMPARE(box->lineEdit()->selectedText(), QStringLiteral(".w3.org/"));
    QTest::keyClicks(box, QStringLiteral(".b"));
    QCOMPARE(box->currentText(), QStringLiteral("www.b.cz"));
    QTest::keyClick(box, Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(box->currentText(), QString());
    QTest::keyClicks(box, QStringLiteral("a.cz/x"));
    QCOMPARE(box->currentText(), QStringLiteral("a.cz/x"));
    // The "/" in "a.cz/x" does not stop Ctrl+Backspace: the whole text goes, not just the last
    // part.
    QTest::keyClick(box, Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(box->currentText(), QString());
}

// The chosen path goes in as it is: on this system "\\" is a character of a file name.
void TestTagDialogKit::browseKeepsThePathAsChosen()
{
    Dialogs::Script script;
    // Scripted answers for the file dialog: a path first, then an empty string for the cancelled
    // second click.
    script.openAnswers = {QStringLiteral("/srv/www/obr\\2024.gif"), QString()};
    Probe p;
    p.d.setValue(QStringLiteral("cboHref"), QStringLiteral("ftp://"));
    p.d.widget<QToolButton>(QStringLiteral("cmdUrl"))->click();
    QCOMPARE(p.url()->currentText(), QStringLiteral("/srv/www/obr\\2024.gif"));
    QCOMPARE(p.scheme()->currentText(), QStringLiteral("ftp://"));   // unchanged
    const Dialogs::Request r = script.requests(Dialogs::Kind::OpenFile).value(0);
    // The file dialog's filter must hold these Qt-style entries, separated by ";;".
    QVERIFY2(r.filter.contains(QStringLiteral(";;ASP (.asa, .asp) (*.asa *.asp);;CGI+Perl")),
             qPrintable(r.filter));
    p.d.widget<QToolButton>(QStringLiteral("cmdUrl"))->click();   // cancelled: unchanged
    QCOMPARE(p.url()->currentText(), QStringLiteral("/srv/www/obr\\2024.gif"));
}

void TestTagDialogKit::targetPairHoldsOneValue()
{
    Probe p;
    p.d.show();
    auto *combo = p.d.widget<QComboBox>(QStringLiteral("cboTarget"));
    auto *text = p.d.widget<QLineEdit>(QStringLiteral("txtTarget"));
    QTest::keyClicks(text, QStringLiteral("main"));
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand. Index 1 holds
    // "_blank".
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // Choosing from the combo box cleared the text box; each side empties the other.
    QCOMPARE(text->text(), QString());
    QCOMPARE(p.d.value(QStringLiteral("TARGET")), QStringLiteral("_blank"));
    QTest::keyClicks(text, QStringLiteral("x"));
    QCOMPARE(combo->currentText(), QString());
    // Typing into the combo box's own line edit also clears the text box.
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("top"));
    QCOMPARE(text->text(), QString());
    QCOMPARE(p.d.value(QStringLiteral("TARGET")), QStringLiteral("top"));
}

void TestTagDialogKit::numberFieldsDropOtherKeys()
{
    Probe p;
    p.d.show();
    auto *size = p.d.widget<QLineEdit>(QStringLiteral("txtSize"));
    QTest::keyClicks(size, QStringLiteral("1a2 -3"));
    // Letters, the space and the minus are dropped; only digits get through.
    QCOMPARE(size->text(), QStringLiteral("123"));
    QTest::keyClick(size, Qt::Key_Backspace);
    QCOMPARE(size->text(), QStringLiteral("12"));
    auto *border = p.d.widget<QLineEdit>(QStringLiteral("txtFrameborder"));
    QTest::keyClicks(border, QStringLiteral("0213"));
    QCOMPARE(border->text(), QStringLiteral("01"));
    QTest::keyClick(border, Qt::Key_Return);   // Enter still presses the default button
    // A filtered field still lets Return through to the default button, which accepts the dialog.
    QCOMPARE(p.d.result(), int(QDialog::Accepted));
}

void TestTagDialogKit::colorButton()
{
    Dialogs::Script script;
    // The first colour request gets red (255). The second gets a null QVariant, which stands for a
    // cancelled dialog.
    QList<QVariant> answers{QVariant(255), QVariant()};
    script.answerer = [&](const Dialogs::Request &r) -> QVariant {
        return r.kind == Dialogs::Kind::Color ? answers.takeFirst() : QVariant();
    };
    Probe p;
    auto *b = p.d.widget<QToolButton>(QStringLiteral("cmdBgcolor"));
    b->click();
    QCOMPARE(p.d.value(QStringLiteral("txtBgcolor")), QStringLiteral("#FF0000"));
    // The swatch label is recoloured through its style sheet.
    QVERIFY(p.d.widget<QLabel>(QStringLiteral("lblBgcolor"))->styleSheet().contains(QStringLiteral("#FF0000")));
    b->click();   // cancelled: unchanged, and the dialog started from the field's colour
    QCOMPARE(p.d.value(QStringLiteral("txtBgcolor")), QStringLiteral("#FF0000"));
    // The second request started from 255, the current field value turned back into the int colour
    // form.
    QCOMPARE(script.requests(Dialogs::Kind::Color).value(1).initial.toInt(), 255);
}

void TestTagDialogKit::mediaTypeLists()
{
    // The exact counts catch any entry added to or dropped from either list.
    QCOMPARE(mimeShort().size(), 131);
    QCOMPARE(mimeLong().size(), 257);
    // Each list starts with an empty entry, for no type.
    QCOMPARE(mimeShort().first(), QString());
    QCOMPARE(mimeLong().first(), QString());
    for (const QStringList *l : {&mimeShort(), &mimeLong()})
        for (const QString &t : *l)
            QVERIFY2(!t.contains(QLatin1Char(' ')), qPrintable(t));
    QVERIFY(mimeShort().contains(QStringLiteral("audio/mpeg")));
    QVERIFY(mimeShort().contains(QStringLiteral("text/vnd.ms-mediapackage")));
    QVERIFY(mimeLong().contains(QStringLiteral("audio/vnd.qcelp")));
    QVERIFY(mimeLong().contains(QStringLiteral("text/ecmascript")));
    QCOMPARE(mimeShort().indexOf(QStringLiteral("text/css")), 98);
    QCOMPARE(mimeLong().last(), QStringLiteral("video/x-sgi-movie"));
}

void TestTagDialogKit::fileLoadCap()
{
    const QString dir = testutil::resetProgramDir();
    const QString big = dir + QStringLiteral("/big.htm"), small = dir + QStringLiteral("/cell.htm");
    {
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize makes the file one byte over the cap without writing its contents.
        QVERIFY(f.resize(MaxLoadBytes + 1));
    }
    testutil::writeAll(small, "<B>\xe8\x61j</B>\r\n");   // Windows-1250 "čaj"
    Dialogs::Script script;
    // The first click loads the small file and the second the big one.
    script.openAnswers = {small, big};
    TagDialog d(frmHtableSpec(), nullptr);
    auto *cell = d.widget<RichTextBox>(QStringLiteral("rtbCell"));
    auto *button = d.widget<QToolButton>(QStringLiteral("cmdFile"));
    button->click();
    // The bytes are decoded as Windows-1250 and the CR LF is kept.
    QCOMPARE(cell->Text(), QStringLiteral("<B>čaj</B>\r\n"));
    button->click();
    QCOMPARE(cell->Text(), QStringLiteral("<B>čaj</B>\r\n"));   // unchanged
    const QList<Dialogs::Request> msgs = script.requests(Dialogs::Kind::Message);
    // Exactly one message appears, and it is for the refused big file.
    QCOMPARE(msgs.size(), 1);
    QVERIFY2(msgs[0].text.contains(QStringLiteral("větší než 16 MB")), qPrintable(msgs[0].text));
}

// ---- lifetime, deliveries and webpro (with the main window) --------------------

void TestTagDialogKit::lifetimeHiddenAndDestroyed()
{
    AppFixture f;
    f.start();
    Tags::TagCommand cmd;
    QString seen;
    // Each opening: note what the field shows, then type into it and cancel.
    f.extra = [&](const Dialogs::Request &r) -> QVariant {
        if (r.kind != Dialogs::Kind::Window)
            return QVariant();
        auto *d = qobject_cast<TagDialog *>(r.window);
        const QString field = d->objectName() == QLatin1String("frmHhr") ? QStringLiteral("txtWidth")
                                                                          : QStringLiteral("txtCaption");
        seen = d->value(field);
        d->setValue(field, QStringLiteral("77"));
        d->reject();
        return int(QDialog::Rejected);
    };
    QCOMPARE(TagKit::open(f.main->docs(), QStringLiteral("frmHhr"), cmd), int(QDialog::Rejected));
    QCOMPARE(seen, QString());
    // After rejection the HR dialog still exists, hidden.
    QVERIFY(live(QStringLiteral("frmHhr")));
    QVERIFY(!live(QStringLiteral("frmHhr"))->isVisible());
    TagKit::open(f.main->docs(), QStringLiteral("frmHhr"), cmd);
    // Reopened, the hidden HR dialog still holds the "77" typed before.
    QCOMPARE(seen, QStringLiteral("77"));   // hidden: kept its value

    TagKit::open(f.main->docs(), QStringLiteral("frmHtable"), cmd);
    // The table dialog is destroyed once closed, so its next opening starts with empty fields.
    QVERIFY(!live(QStringLiteral("frmHtable")));
    TagKit::open(f.main->docs(), QStringLiteral("frmHtable"), cmd);
    QCOMPARE(seen, QString());              // destroyed: fresh fields
    f.stop();
    // Stopping the fixture also ends the HR dialog that was kept hidden.
    QVERIFY(!live(QStringLiteral("frmHhr")));   // the hidden ones end with the program
}

void TestTagDialogKit::styleAndClassDeliveries()
{
    AppFixture f;
    f.start();
    // With both names unregistered, the table dialog opens with no style builder available.
    for (const char *n : {"frmHstyle", "styleBuilder"})   // start without the real builder
        Tags::registerDialog(QLatin1String(n), {});
    Tags::TagCommand cmd;
    QPointer<TagDialog> table;
    int builderCalls = 0;
    QString openedWith;
    f.extra = [&](const Dialogs::Request &r) -> QVariant {
        if (r.kind != Dialogs::Kind::Window)
            return QVariant();
        auto *d = qobject_cast<TagDialog *>(r.window);
        if (d->objectName() == QLatin1String("frmHtable")) {
            table = d;
            // No style builder yet: the button rests, with a tooltip saying why.
            auto *b = d->widget<QToolButton>(QStringLiteral("cmdStyle"));
            // The style button rests with its tooltip. The builder is registered only then, and
            // refreshButtons re-reads what is available before the cell style button is clicked.
            if (!b->isEnabled() && b->toolTip().contains(QStringLiteral("není k dispozici"))) {
                Tags::registerDialog(QStringLiteral("frmHstyle"), [&](const Tags::TagCommand &c) {
                    ++builderCalls;
                    openedWith = c.id + QLatin1Char('/') + c.arg;
                    // The builder answers right away, delivering to the target number stored in
                    // the StyleTarget setting.
                    deliverStyle(f.main->settings().StyleTarget, QStringLiteral("color: red"));
                });
                d->refreshButtons();
                d->widget<QToolButton>(QStringLiteral("cmdTdStyle"))->click();
            }
            d->reject();
        }
        return int(QDialog::Rejected);
    };
    TagKit::open(f.main->docs(), QStringLiteral("frmHtable"), cmd);
    Tags::registerDialog(QStringLiteral("frmHstyle"), {});
    QCOMPARE(builderCalls, 1);
    // The builder got the table dialog's name as id and "5", the cell style target, as arg.
    QCOMPARE(openedWith, QStringLiteral("frmHtable/5"));
    QCOMPARE(f.main->settings().StyleTarget, 5);
    QVERIFY(table.isNull());                    // destroyed on closing
    // A delivery to the destroyed table does nothing.
    QVERIFY(!deliverStyle(5, QStringLiteral("x")));
    QVERIFY(!deliverClass(3, QStringLiteral("x")));
    // A hidden dialog receives into its own field only.
    TagKit::open(f.main->docs(), QStringLiteral("frmHhr"), cmd);
    // Target 7 reaches the hidden HR dialog's class field; 8 reaches nothing. The style field
    // stays empty.
    QVERIFY(deliverClass(7, QStringLiteral("linka")));
    QVERIFY(!deliverClass(8, QStringLiteral("jinam")));
    QCOMPARE(live(QStringLiteral("frmHhr"))->value(QStringLiteral("txtClass")), QStringLiteral("linka"));
    QCOMPARE(live(QStringLiteral("frmHhr"))->value(QStringLiteral("txtStyle")), QString());
    f.stop();
    // After the program ends, the same delivery fails.
    QVERIFY(!deliverClass(7, QStringLiteral("po konci")));
}

void TestTagDialogKit::webproOpensDialogOrInsertsSnippet()
{
    AppFixture f;
    f.start();
    f.main->settings().WebMode = true;
    DocWindow *w = f.docs().newDocument();
    QVERIFY(w);
    QStringList opened;
    // Accepts every dialog that opens. HR gets size 3, so its output can be told apart in the
    // text.
    f.extra = [&](const Dialogs::Request &r) -> QVariant {
        if (r.kind != Dialogs::Kind::Window)
            return QVariant();
        auto *d = qobject_cast<TagDialog *>(r.window);
        opened << d->objectName();
        if (d->objectName() == QLatin1String("frmHhr"))
            d->setValue(QStringLiteral("txtSize"), QStringLiteral("3"));
        d->accept();
        return int(QDialog::Accepted);
    };
    // Every tag dialog the catalogue names is there to open.
    for (const Tags::TagCommand &c : Tags::catalogue()) {
        // Only the frmH dialogs and frmBullets are checked. Each must be registered, with a spec
        // whose name matches.
        if (!c.dialog.startsWith(QLatin1String("frmH")) && c.dialog != QLatin1String("frmBullets"))
            continue;
        QVERIFY2(Tags::hasDialog(c.dialog), qPrintable(c.id + QLatin1Char(' ') + c.dialog));
        QCOMPARE(specFor(c.dialog).name, c.dialog);
    }
    QAction *webpro = f.main->button(QStringLiteral("webpro"));
    QVERIFY(webpro && webpro->isCheckable());

    // Off: the snippet, wrapped around the selection.
    w->rtbText->setText(QStringLiteral("xabcy"));
    w->rtbText->select(1, 3);
    // With WebProMode off, the table snippet wraps the selected "abc" and no dialog opens.
    QVERIFY(WebCommands::runTagOnActive(*f.main->docs(), QStringLiteral("mHTtable")));
    QCOMPARE(w->rtbText->Text(), "x<TABLE>" + NL + "<TR>" + NL + "   <TD>abc</TD>" + NL + "</TR>" + NL + "</TABLE>y");
    QVERIFY(opened.isEmpty());

    // On: the dialogs open and insert; the selection is replaced.
    webpro->trigger();
    QVERIFY(f.main->settings().WebProMode);
    w->rtbText->setText(QStringLiteral("xabcy"));
    w->rtbText->select(1, 3);
    QVERIFY(WebCommands::runTagOnActive(*f.main->docs(), QStringLiteral("mHTtable")));
    QCOMPARE(opened, QStringList{QStringLiteral("frmHtable")});
    // With the mode on, the dialog's empty table replaces the selection.
    QCOMPARE(w->rtbText->Text(), "x<TABLE>" + NL + "<TR>" + NL + "   <TD></TD>" + NL + "</TR>" + NL + "</TABLE>y");
    // The caret ends one character before the end, that is before "y".
    QCOMPARE(w->rtbText->SelStart(), int(w->rtbText->TextLen()) - 1);
    QVERIFY(WebCommands::runTagOnActive(*f.main->docs(), QStringLiteral("mHhr")));
    QCOMPARE(opened.last(), QStringLiteral("frmHhr"));
    // HR goes in at that caret, straight after </TABLE>.
    QVERIFY(w->rtbText->Text().contains(QStringLiteral("</TABLE><HR SIZE=\"3\">y")));
    // One undo step takes the whole dialog insertion back.
    w->Undo();
    QVERIFY(w->rtbText->Text().endsWith(QStringLiteral("</TABLE>y")));

    webpro->trigger();
    QVERIFY(!f.main->settings().WebProMode);
    f.stop();
}

void TestTagDialogKit::helpButtonFollowsTab()
{
    const QString dir = testutil::resetProgramDir();
    QDir().mkpath(dir + QStringLiteral("/help/html"));
    for (const char *page : {"table.htm", "td.htm"})
        testutil::writeAll(dir + QStringLiteral("/help/html/") + QLatin1String(page), "<HTML></HTML>");
    Dialogs::Script script;
    // Records the help pages opened instead of launching them.
    ShellOpener::Capture shell;
    TagDialog d(frmHtableSpec(), nullptr);
    auto *help = d.widget<QToolButton>(QStringLiteral("cmdHelp"));
    QCOMPARE(help->toolTip(), QStringLiteral("Nápověda"));
    help->click();
    // Index 2 is the cell page; help follows the current tab and opens td.htm instead of
    // table.htm.
    d.widget<QTabWidget>(QStringLiteral("tabPages"))->setCurrentIndex(2);   // "Buňka"
    help->click();
    QCOMPARE(shell.opened.size(), 2);
    QVERIFY2(shell.opened[0].endsWith(QStringLiteral("help/html/table.htm")), qPrintable(shell.opened[0]));
    QVERIFY2(shell.opened[1].endsWith(QStringLiteral("help/html/td.htm")), qPrintable(shell.opened[1]));
}

// Pictures of the dialogs for a look by eye: VARNEL_SHOT_DIR=folder (run under xvfb).
void TestTagDialogKit::screenshots()
{
    const QString dir = qEnvironmentVariable("VARNEL_SHOT_DIR");
    // Skipped unless the variable names a folder.
    if (dir.isEmpty())
        QSKIP("VARNEL_SHOT_DIR not set");
    QDir().mkpath(dir);
    for (const QString &name : {QStringLiteral("frmHtable"), QStringLiteral("frmHhr")}) {
        TagDialog d(specFor(name), nullptr);
        d.show();
        QTest::qWait(100);
        auto *tabs = d.findChild<QTabWidget *>(QStringLiteral("tabPages"));
        // A dialog without tabs counts as one page.
        const int pages = tabs ? tabs->count() : 1;
        if (name == QLatin1String("frmHtable")) {
            // A filled body and long previews.
            for (const char *f : {"cboTdAlign=justify", "cboTdValign=baseline", "txtChar=,", "txtCharoff=20%",
                                  "txtColspan=2", "txtTdWidth=300", "txtTdBgcolor=#FFFFCC", "txtTdClass=cena",
                                  "txtTdStyle=border: 1px solid #999; padding: 2px", "txtBgcolor=#C0C0FF"})
                d.setValue(QString::fromLatin1(f).section(QLatin1Char('='), 0, 0),
                           QString::fromLatin1(f).section(QLatin1Char('='), 1));
            d.widget<QPushButton>(QStringLiteral("chkTr"))->click();
            d.widget<QPushButton>(QStringLiteral("chkTd"))->click();
            d.widget<QPushButton>(QStringLiteral("chkTd"))->click();
        }
        for (int i = 0; i < pages; ++i) {
            if (tabs)
                tabs->setCurrentIndex(i);
            QTest::qWait(50);
            // One picture per page, named after the dialog and the page index.
            d.grab().save(dir + QStringLiteral("/%1_%2.png").arg(name).arg(i));
        }
    }
}

VARNEL_TEST(TestTagDialogKit)
#include "tst_tagdialogkit.moc"
