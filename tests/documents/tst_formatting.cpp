// The format toolbar and the "&Formát" commands: rich attributes of the
// selection in text documents (a mixed selection left alone), tags with their
// open and closed states in web documents, the SPAN of "ok", the colour and font
// dialogs, the swatches and the font boxes, and the toolbar following the
// selection.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/docwindow.h"
#include "platform/fontdialog.h"
#include "documents/formatting.h"
#include "documents/frmdoc.h"
#include "documents/registry.h"
#include "platform/twips.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

class TestFormatting : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

    DocWindow *document(bool web, const QString &text = QString())
    {
        f.main->settings().WebMode = web;
        DocWindow *w = f.docs().newDocument();
        if (!text.isEmpty())
            w->rtbText->setText(text);
        return w;
    }
    QAction *button(const char *key) { return f.main->button(QLatin1String(key)); }
    // A click on a toolbar button as the user makes it (the checkable button toggles first).
    void click(const char *key) { button(key)->trigger(); }
    void clickSwatch(QFrame *swatch)
    {
        QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(4, 4));
    }

private slots:
    void init() { f.start(); }
    void cleanup()
    {
        f.stop();
    }

    void textToggles_data();
    void textToggles();
    void textAlignmentAndOffsets();
    void textBulletStartsAtTheRuler();
    void webTagsOpenAndClose_data();
    void webTagsOpenAndClose();
    void webClosingKeepsOtherStyles();
    void webButtonsShowOpenTagsOnActivation();
    void applyFontSpan();
    void colorDialog();
    void fontDialogCommand();
    void fontDialogWidget();
    void swatchesAndFontBoxes();
    void toolbarFollowsSelection();
};

void TestFormatting::textToggles_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("bold") << "bold";
    QTest::newRow("italic") << "italic";
    QTest::newRow("underline") << "underline";
    QTest::newRow("strike") << "strike";
}

// The attribute of the selection is inverted; a mixed selection is left as it is.
void TestFormatting::textToggles()
{
    QFETCH(QString, key);
    DocWindow *w = document(false, QStringLiteral("one two"));
    RichTextBox *r = w->rtbText;
    auto attr = [&]() -> std::optional<bool> {
        if (key == QLatin1String("bold")) return r->SelBold();
        if (key == QLatin1String("italic")) return r->SelItalic();
        if (key == QLatin1String("underline")) return r->SelUnderline();
        return r->SelStrikeThru();
    };
    r->select(0, 3);
    click(key.toLatin1());
    QCOMPARE(attr(), std::optional<bool>(true));
    QVERIFY(button(key.toLatin1())->isChecked());
    r->select(0, 7);                     // "one" on, " two" off: mixed
    QCOMPARE(attr(), std::nullopt);
    click(key.toLatin1());
    QCOMPARE(attr(), std::nullopt);
    QVERIFY(!button(key.toLatin1())->isChecked());
    r->select(0, 3);
    click(key.toLatin1());
    QCOMPARE(attr(), std::optional<bool>(false));
    QCOMPARE(r->Text(), QStringLiteral("one two"));
    QCOMPARE(w->UndoStack().size(), 4);    // each formatting command is an undo step; the mixed click changed nothing
}

void TestFormatting::textAlignmentAndOffsets()
{
    DocWindow *w = document(false, QStringLiteral("text"));
    RichTextBox *r = w->rtbText;
    r->select(0, 2);
    click("center");
    QCOMPARE(r->SelAlignment(), std::optional<int>(2));
    QVERIFY(button("center")->isChecked() && !button("left")->isChecked() && !button("right")->isChecked());
    click("right");
    QCOMPARE(r->SelAlignment(), std::optional<int>(1));
    QVERIFY(button("right")->isChecked() && !button("center")->isChecked());
    // "sup" twice raises the selection and returns it to the baseline.
    click("sup");
    QCOMPARE(r->SelCharOffset(), std::optional<int>(55));
    QVERIFY(button("sup")->isChecked());
    click("sub");
    QCOMPARE(r->SelCharOffset(), std::optional<int>(-55));
    QVERIFY(button("sub")->isChecked() && !button("sup")->isChecked());
    click("sub");
    QCOMPARE(r->SelCharOffset(), std::optional<int>(0));
    click("sup");
    click("sup");
    QCOMPARE(r->SelCharOffset(), std::optional<int>(0));
    QVERIFY(!button("sup")->isChecked());
    // The menu items run the same commands.
    w->commands().action(QStringLiteral("mOleft"))->trigger();
    QCOMPARE(r->SelAlignment(), std::optional<int>(0));
    QVERIFY(button("left")->isChecked());
}

void TestFormatting::textBulletStartsAtTheRuler()
{
    auto *w = qobject_cast<frmDoc *>(document(false, QStringLiteral("item")));
    RichTextBox *r = w->rtbText;
    r->setSelIndent(720);
    w->updateRuler();
    const int edge = pxToTwips(w->imgLeftIndUp->x());
    click("bullet");
    QCOMPARE(r->SelBullet(), std::optional<bool>(true));
    QVERIFY(button("bullet")->isChecked());
    QCOMPARE(r->SelIndent(), std::optional<int>(edge));
    QVERIFY(qAbs(r->SelHangingIndent().value_or(0) - (edge + 250)) <= 15);
    click("bullet");
    QCOMPARE(r->SelBullet(), std::optional<bool>(false));
    QVERIFY(!button("bullet")->isChecked());
}

void TestFormatting::webTagsOpenAndClose_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::newRow("bold") << "bold" << "<B>" << "</B>";
    QTest::newRow("italic") << "italic" << "<I>" << "</I>";
    QTest::newRow("underline") << "underline" << "<U>" << "</U>";
    QTest::newRow("strike") << "strike" << "<STRIKE>" << "</STRIKE>";
    QTest::newRow("left") << "left" << "<DIV ALIGN=\"left\">" << "</DIV>\r\n";
    QTest::newRow("center") << "center" << "<DIV ALIGN=\"center\">" << "</DIV>\r\n";
    QTest::newRow("right") << "right" << "<DIV ALIGN=\"right\">" << "</DIV>\r\n";
    QTest::newRow("sup") << "sup" << "<SUP>" << "</SUP>";
    QTest::newRow("sub") << "sub" << "<SUB>" << "</SUB>";
}

// Select a word and click: the opening tag stands before it and the caret after
// it; type on and click again: the closing tag follows and the button is released.
void TestFormatting::webTagsOpenAndClose()
{
    QFETCH(QString, key);
    QFETCH(QString, open);
    QFETCH(QString, close);
    DocWindow *w = document(true, QStringLiteral("a word"));
    RichTextBox *r = w->rtbText;
    r->select(2, 4);
    click(key.toLatin1());
    QCOMPARE(r->Text(), QStringLiteral("a ") + open + QStringLiteral("word"));
    QCOMPARE(r->SelStart(), r->TextLen());
    QVERIFY(button(key.toLatin1())->isChecked());
    QCOMPARE(button(key.toLatin1())->property("Description").toString(), QStringLiteral("1"));
    QVERIFY(Formatting::tagOpen(f.docs(), key));
    QTest::keyClicks(r->editor(), QStringLiteral(" more"));
    click(key.toLatin1());
    QCOMPARE(r->Text(), QStringLiteral("a ") + open + QStringLiteral("word more") + close);
    QVERIFY(!button(key.toLatin1())->isChecked());
    QCOMPARE(button(key.toLatin1())->property("Description").toString(), QStringLiteral("0"));
    QCOMPARE(r->SelStart(), r->TextLen());
}

// Italic, then bold; closing bold keeps the following text italic in the display.
void TestFormatting::webClosingKeepsOtherStyles()
{
    DocWindow *w = document(true);
    RichTextBox *r = w->rtbText;
    click("italic");
    QTest::keyClicks(r->editor(), QStringLiteral("i"));
    click("bold");
    QCOMPARE(r->SelBold(), std::optional<bool>(true));
    QCOMPARE(r->SelItalic(), std::optional<bool>(true));
    QTest::keyClicks(r->editor(), QStringLiteral("b"));
    click("bold");
    QCOMPARE(r->Text(), QStringLiteral("<I>i<B>b</B>"));
    QTest::keyClicks(r->editor(), QStringLiteral("x"));
    r->select(r->TextLen() - 1, 1);
    QCOMPARE(r->SelItalic(), std::optional<bool>(true));
    QCOMPARE(r->SelBold(), std::optional<bool>(false));
}

// A text document's selection presses the buttons by its format; back in the web
// document they show its open tags again.
void TestFormatting::webButtonsShowOpenTagsOnActivation()
{
    DocWindow *web = document(true);
    click("bold");
    QVERIFY(button("bold")->isChecked());
    document(false, QStringLiteral("plain"));
    QVERIFY(!button("bold")->isChecked());
    f.docs().onActivated(web);
    QVERIFY(button("bold")->isChecked());
    QVERIFY(!button("italic")->isChecked());
}

// "ok": a SPAN from the current colour and the font boxes; in web mode the boxes
// only change their own text.
void TestFormatting::applyFontSpan()
{
    // The colours the command gives, without the colouring while typing over them.
    f.main->settings().LiveColoring = false;
    DocWindow *w = document(true, QStringLiteral("word"));
    RichTextBox *r = w->rtbText;
    QVERIFY(button("ok")->isEnabled());
    const double size = r->SelFontSize().value_or(0);
    f.main->cobFontSize->setEditText(QStringLiteral("14"));
    emit f.main->cobFontSize->textActivated(QStringLiteral("14"));
    QCOMPARE(r->SelFontSize().value_or(0), size);     // web mode: nothing applied
    f.main->cobFontName->setEditText(QStringLiteral("Verdana"));
    Formatting::setSwatchColor(f.docs(), 1, 255);
    r->select(0, 4);
    click("ok");
    QCOMPARE(r->Text(), QStringLiteral("<SPAN STYLE=\"color: #FF0000; font-size: 14pt; font-family: Verdana;\">word"));
    QCOMPARE(r->SelColor(), std::optional<int>(255));
    QCOMPARE(r->SelFontSize(), std::optional<double>(14));
    QVERIFY(button("ok")->isChecked());
    click("ok");
    QVERIFY(r->Text().endsWith(QStringLiteral("word</SPAN>")));
    QVERIFY(!button("ok")->isChecked());
    QCOMPARE(r->SelColor(), std::optional<int>(0));
    // Without a font name the SPAN has no font-family.
    f.main->cobFontName->setEditText(QString());
    Formatting::setSwatchColor(f.docs(), 1, 0xFF0000);
    r->setText(QString());
    click("ok");
    QCOMPARE(r->Text(), QStringLiteral("<SPAN STYLE=\"color: #0000FF; font-size: 14pt;\">"));
}

void TestFormatting::colorDialog()
{
    DocWindow *w = document(false, QStringLiteral("colour"));
    RichTextBox *r = w->rtbText;
    Formatting::setSwatchColor(f.docs(), 2, 0x123456);
    int offered = -1;
    f.extra = [&](const Dialogs::Request &q) -> QVariant {
        if (q.kind == Dialogs::Kind::Color)
            offered = q.initial.toInt();
        return QVariant();                 // cancelled
    };
    r->select(0, 3);
    click("color");
    QCOMPARE(offered, 0x123456);       // initialised with the reserve colour
    QCOMPARE(r->SelColor(), std::optional<int>(0));
    QCOMPARE(Formatting::swatchColor(f.docs(), 2), 0x123456);
    f.extra = [](const Dialogs::Request &q) { return q.kind == Dialogs::Kind::Color ? QVariant(0x00FF00) : QVariant(); };
    w->commands().action(QStringLiteral("mOcolor"))->trigger();
    QCOMPARE(r->SelColor(), std::optional<int>(0x00FF00));
    QCOMPARE(Formatting::swatchColor(f.docs(), 1), 0x00FF00);
    QCOMPARE(Formatting::swatchColor(f.docs(), 2), 0x00FF00);
    // In a web document only the swatches take the colour.
    DocWindow *web = document(true, QStringLiteral("x"));
    web->rtbText->select(0, 1);
    f.extra = [](const Dialogs::Request &q) { return q.kind == Dialogs::Kind::Color ? QVariant(0xFF) : QVariant(); };
    click("color");
    QCOMPARE(web->rtbText->SelColor(), std::optional<int>(0));
    QCOMPARE(Formatting::swatchColor(f.docs(), 1), 0xFF);
    QCOMPARE(web->rtbText->Text(), QStringLiteral("x"));
}

// "Typ &písma..." (Ctrl+D): the selection takes everything the dialog chose.
void TestFormatting::fontDialogCommand()
{
    DocWindow *w = document(false, QStringLiteral("some text"));
    RichTextBox *r = w->rtbText;
    r->select(0, 4);
    FontDialog::Choice seen;
    FontDialog::Choice chosen;
    chosen.name = QStringLiteral("Courier New");
    chosen.size = 18;
    chosen.bold = chosen.italic = chosen.strike = chosen.underline = true;
    chosen.color = 0x0000FF;
    f.extra = [&](const Dialogs::Request &q) -> QVariant {
        if (q.kind == Dialogs::Kind::Font)
            seen = q.font;
        return QVariant();
    };
    w->commands().action(QStringLiteral("mOfont"))->trigger();
    QCOMPARE(seen.size, r->Font().pointSizeF());    // opened with the selection's font
    QCOMPARE(r->SelBold(), std::optional<bool>(false));
    f.extra = [&](const Dialogs::Request &q) {
        return q.kind == Dialogs::Kind::Font ? QVariant::fromValue(chosen) : QVariant();
    };
    w->commands().action(QStringLiteral("mOfont"))->trigger();
    QCOMPARE(r->SelFontName(), std::optional<QString>(chosen.name));
    QCOMPARE(r->SelFontSize(), std::optional<double>(18));
    QCOMPARE(r->SelBold(), std::optional<bool>(true));
    QCOMPARE(r->SelItalic(), std::optional<bool>(true));
    QCOMPARE(r->SelStrikeThru(), std::optional<bool>(true));
    QCOMPARE(r->SelUnderline(), std::optional<bool>(true));
    QCOMPARE(r->SelColor(), std::optional<int>(0x0000FF));
    QCOMPARE(f.main->cobFontName->currentText(), chosen.name);
    QCOMPARE(f.main->cobFontSize->currentText(), QStringLiteral("18"));
    QCOMPARE(Formatting::swatchColor(f.docs(), 2), 0x0000FF);
    QVERIFY(button("bold")->isChecked());
    r->select(5, 4);
    QCOMPARE(r->SelBold(), std::optional<bool>(false));   // only the selection
}

// The dialog of its own: name, style, size, effects and colour; only fonts the
// screen offers.
void TestFormatting::fontDialogWidget()
{
    const QStringList fams = QFontDatabase::families();
    QVERIFY(!fams.isEmpty());
    FontDialog::Choice c;
    c.name = fams.first();
    c.size = 12;
    c.bold = true;
    c.underline = true;
    c.color = 0x336699;                 // not one of the basic colours
    FontDialog dlg(c);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Písmo"));
    QCOMPARE(dlg.choice(), c);
    QCOMPARE(dlg.lstStyle->currentItem()->text(), QStringLiteral("Tučné"));
    dlg.lstStyle->setCurrentRow(3);
    dlg.chkStrike->setChecked(true);
    dlg.cboColor->setCurrentIndex(dlg.cboColor->findText(QStringLiteral("Červená")));
    dlg.lstSize->setCurrentRow(dlg.lstSize->row(dlg.lstSize->findItems(QStringLiteral("24"), Qt::MatchExactly).first()));
    const FontDialog::Choice d = dlg.choice();
    QVERIFY(d.bold && d.italic && d.strike && d.underline);
    QCOMPARE(d.color, 0x0000FF);
    QCOMPARE(d.size, 24.0);
    QCOMPARE(dlg.txtSize->text(), QStringLiteral("24"));
    // A name the screen does not offer is refused with a message; the dialog stays.
    dlg.show();
    dlg.txtName->setText(QStringLiteral("No Such Font 123"));
    dlg.accept();
    QVERIFY(dlg.isVisible());
    QCOMPARE(testutil::messages().size(), 1);
    dlg.txtName->setText(fams.first());
    dlg.accept();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // A base font the screen lacks opens as the font that stands in for it.
    c.name = QStringLiteral("No Such Font 123");
    FontDialog other(c);
    QVERIFY(fams.contains(other.choice().name));
}

// The swatches and the font boxes act on the selection in text mode only.
void TestFormatting::swatchesAndFontBoxes()
{
    DocWindow *w = document(false, QStringLiteral("abc"));
    RichTextBox *r = w->rtbText;
    r->select(0, 3);
    Formatting::setSwatchColor(f.docs(), 2, 0x00AA00);
    clickSwatch(f.main->picTcolor2);
    QCOMPARE(r->SelColor(), std::optional<int>(0x00AA00));
    QCOMPARE(Formatting::swatchColor(f.docs(), 1), 0x00AA00);
    clickSwatch(f.main->picTcolor1);
    QCOMPARE(r->SelColor(), std::optional<int>(0));
    QCOMPARE(Formatting::swatchColor(f.docs(), 1), 0);
    emit f.main->cobFontSize->textActivated(QStringLiteral("20"));
    QCOMPARE(r->SelFontSize(), std::optional<double>(20));
    emit f.main->cobFontName->textActivated(QStringLiteral("Serif"));
    QCOMPARE(r->SelFontName(), std::optional<QString>(QStringLiteral("Serif")));
    // Web mode (also with a text document active): only the current swatch changes.
    f.main->settings().WebMode = true;
    clickSwatch(f.main->picTcolor2);
    QCOMPARE(r->SelColor(), std::optional<int>(0));
    QCOMPARE(Formatting::swatchColor(f.docs(), 1), 0x00AA00);
    emit f.main->cobFontSize->textActivated(QStringLiteral("30"));
    QCOMPARE(r->SelFontSize(), std::optional<double>(20));
}

// The selection handler shows the selection's format; mixed sizes leave the box.
void TestFormatting::toolbarFollowsSelection()
{
    DocWindow *w = document(false);
    RichTextBox *r = w->rtbText;
    r->setTextRTF(QStringLiteral("{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;}\\fs28 {\\b\\cf1 big} \\fs20 small}"));
    r->select(0, 3);
    QVERIFY(button("bold")->isChecked());
    QCOMPARE(f.main->cobFontSize->currentText(), QStringLiteral("14"));
    QCOMPARE(Formatting::swatchColor(f.docs(), 1), 255);
    r->select(5, 3);
    QVERIFY(!button("bold")->isChecked());
    QCOMPARE(f.main->cobFontSize->currentText(), QStringLiteral("10"));
    r->select(0, 3);
    QCOMPARE(f.main->cobFontSize->currentText(), QStringLiteral("14"));
    r->select(0, 8);                   // 14 and 10 points
    QCOMPARE(f.main->cobFontSize->currentText(), QStringLiteral("14"));
    QVERIFY(!button("bold")->isChecked());
}

VARNEL_TEST(TestFormatting)
#include "tst_formatting.moc"
