// The style builder: the fields of each tab give exact declaration lines (decimal
// comma written as a point), the coupled fields and enable rules, each delivery's
// exact text in a document (with and without a STYLE block, two blocks, a head),
// the field of the asking tag dialog, the callers' button sets, the style sheet's
// file round trip and its failures, and the help pages the buttons open.
#include "testregistry.h"
#include "appfixture.h"

#include "css/frmhstyle.h"
#include "documents/docwindow.h"
#include "platform/commands.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"
#include "web/frmweb.h"
#include "web/tagcatalogue.h"
#include "web/tagdialogkit.h"
#include "web/webtoolbars.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// Every line the builder writes ends in "\r\n", and the expected texts below are compared exactly,
// so they must use this and not a bare "\n".
const QString NL = QStringLiteral("\r\n");
// This is the opening of a newly written STYLE block as the deliveries produce it. Expected rows
// append NL, the rule and "--></STYLE>" to it; an existing block is reused instead (see the
// "existing block" rows).
const QString Block = QStringLiteral(
    "<STYLE TYPE=\"text/css\"><!-- /* Tato část kódu s tagem STYLE musí být umístěna v hlavičce dokumentu mezi tag HEAD */");

// "name=value" pairs in order, as the user would fill them in.
void fill(frmHstyle &b, const QStringList &fields)
{
    // Each pair is split at its first '=': section 1 with no end keeps everything after it, so
    // "cboListType=" sets an empty value. The order matters because setting one field can empty or
    // change another, as coupledFields shows.
    for (const QString &f : fields)
        b.setValue(f.section(QLatin1Char('='), 0, 0), f.section(QLatin1Char('='), 1));
}

// The text carries one '|' marking the caret. The first '|' is removed and the caret is set to its
// index, so "<P|>" becomes "<P>" with the caret at 2.
void setMarked(RichTextBox *box, QString text)
{
    const int caret = int(text.indexOf(QLatin1Char('|')));
    text.remove(caret, 1);
    box->setText(text);
    box->setSelStart(caret);
}

// This is the inverse of setMarked, so an expected text can state where the caret ended: "<P>"
// with the caret at 2 gives "<P|>".
QString marked(RichTextBox *box)
{
    QString t = box->Text();
    t.insert(box->SelStart(), QLatin1Char('|'));
    return t;
}

// The names come back in this fixed order, not in layout order, so callers compare against lists
// in this order. isHidden is used rather than isVisible because the builder is usually not on
// screen when asked, and isVisible would then be false for every button.
QStringList shownDeliveries(frmHstyle *b)
{
    QStringList shown;
    for (const char *n : {"cmdAsStyle2", "cmdAsStyle", "cmdAsClass", "cmdToFile", "cmdStyle"})
        if (!b->findChild<QToolButton *>(QLatin1String(n))->isHidden())
            shown << QLatin1String(n);
    return shown;
}
} // namespace

// These are Qt Test data-driven slots: each xxx_data slot supplies the rows that the matching xxx
// slot fetches by column name.
class TestStyleBuilder : public QObject
{
    Q_OBJECT
private slots:
    // "Použít" writes the shown tab's lines, in their order, at the caret of rtbStyle.
    void lines_data()
    {
        // The columns are: the tab in front, the fields in fill order, the font families to tick,
        // and the exact text "Použít" must write.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("fonts");
        QTest::addColumn<QString>("lines");
        // The lambda's parameter order differs from the column order so that fonts can default to
        // empty. The pushes still follow the columns: tab, fields, fonts, lines.
        auto row = [](const char *name, int tab, QStringList fields, QString lines, QStringList fonts = {}) {
            QTest::newRow(name) << tab << fields << fonts << lines;
        };
        using B = frmHstyle;
        // With nothing filled, the Background tab writes nothing at all; the List tab, by
        // contrast, writes its default (see "list as designed").
        row("nothing filled", B::Background, {}, QString());
        // The URL is wrapped in single quotes, and a ticked attachment box is written as "fixed".
        row("image and fixed", B::Background, {"cboUrl=obr/a.png", "chkBackgroundAttachment=1"},
            "   background-image: url('obr/a.png');\r\n   background-attachment: fixed;\r\n");
        row("image with prefix, position, repeat", B::Background,
            {"cboHref=http://", "cboUrl=x.cz/a.gif", "cboBackgroundRepeat=repeat-x", "cboBackgroundPosition=top",
             "chkBackgroundAttachment=1"},
            "   background-image: url('http://x.cz/a.gif');\r\n   background-position: top;\r\n"
            "   background-repeat: repeat-x;\r\n   background-attachment: fixed;\r\n");
        // No image was given, so position and attachment are ignored even though they are set;
        // only the colour line is written.
        row("colour alone: the image fields count for nothing", B::Background,
            {"cboBackgroundPosition=left", "chkBackgroundAttachment=1", "txtBackgroundColor=#FFFFCC"},
            "   background-color: #FFFFCC;\r\n");
        // Setting an image after a colour empties the colour, so only the image line remains.
        row("an image empties the colour", B::Background, {"txtBackgroundColor=#FFFFCC", "cboUrl=a.png"},
            "   background-image: url('a.png');\r\n");
        // A prefix ending in ':' builds one shorthand line from width+unit, style and colour,
        // joined by spaces.
        row("border shorthand", B::Border,
            {"cboBorder=border:", "txtBorderWidthC=2", "cboBorderWidthCt=px", "cboBorderStyleC=solid",
             "txtBorderColor=#000000"},
            "   border: 2px solid #000000;\r\n");
        // "1,5" becomes "1.5", and the empty unit defaults to pt. With no colour, the line still
        // keeps the space before ';', giving "dashed ;".
        row("shorthand, decimal comma, empty unit is pt", B::Border,
            {"cboBorder=border-left:", "txtBorderWidthC=1,5", "cboBorderWidthCt=", "cboBorderStyleC=dashed"},
            "   border-left: 1.5pt dashed ;\r\n");
        // With no number, the keyword width from cboBorderWidthC takes its place in the shorthand.
        row("shorthand with a keyword width", B::Border,
            {"cboBorder=border:", "cboBorderWidthC=thin", "cboBorderStyleC=double", "txtBorderColor=red"},
            "   border: thin double red;\r\n");
        // A prefix ending in '-' gives one line per property, named prefix+"color", prefix+"style"
        // and so on; the colour line comes first.
        row("single properties: colour first", B::Border,
            {"cboBorder=border-top-", "cboBorderStyleC=dotted", "txtBorderColor=#FF0000"},
            "   border-top-color: #FF0000;\r\n   border-top-style: dotted;\r\n");
        // The style was emptied, so no style line is written. Typing the number after the keyword
        // empties the keyword, leaving "border-"+"width: 3pt".
        row("single width: the number empties the keyword", B::Border,
            {"cboBorder=border-", "cboBorderStyleC=", "cboBorderWidthC=thick", "txtBorderWidthC=3"},
            "   border-width: 3pt;\r\n");
        // "border-x" fits neither the ':' form nor the '-' form, so no line is written even though
        // a style is set.
        row("typed prefix writes nothing", B::Border, {"cboBorder=border-x", "cboBorderStyleC=solid"}, QString());
        // The output order is colour, family, size, style, variant, weight, decoration. The ticked
        // families are written before the generic one in list order, not tick order: they were
        // ticked Mono first but come out "DejaVu Sans, DejaVu Sans Mono".
        row("font: every line in order", B::Font,
            {"cboFontFamily=monospace", "cboFontsize=12", "txtColor=#FF0000", "cboFontWeight=bold", "cboFontStyle=italic",
             "cboFontVariant=small-caps", "cboTextDecoration=underline"},
            "   color: #FF0000;\r\n   font-family: DejaVu Sans, DejaVu Sans Mono, monospace;\r\n   font-size: 12pt;\r\n"
            "   font-style: italic;\r\n   font-variant: small-caps;\r\n   font-weight: bold;\r\n"
            "   text-decoration: underline;\r\n",
            {"DejaVu Sans Mono", "DejaVu Sans"});
        // A fresh builder has no generic family, and without one the ticked fonts give no
        // font-family line; only the size, 10,5 → 10.5pt, is written.
        row("ticked fonts without a generic family", B::Font, {"cboFontsize=10,5"}, "   font-size: 10.5pt;\r\n",
            {"DejaVu Sans"});
        // Picking a keyword size after a number empties the number, so the keyword wins.
        row("keyword size empties the number", B::Font, {"cboFontsize=12", "cboFontSize2=larger"},
            "   font-size: larger;\r\n");
        // When image, position and type are all set, they go into one list-style line in the order
        // type, position, url.
        row("list: all three in one line", B::List,
            {"cboLhref=http://", "cboLurl=x.cz/b.gif", "cboListPosition=inside", "cboListType=square"},
            "   list-style: square inside url('http://x.cz/b.gif');\r\n");
        // Without an image, position and type get lines of their own.
        row("list without image", B::List, {"cboListPosition=outside", "cboListType=lower-roman"},
            "   list-style-position: outside;\r\n   list-style-type: lower-roman;\r\n");
        // The list type starts as disc, so this tab writes a line even when nothing is filled.
        row("list as designed", B::List, {}, "   list-style-type: disc;\r\n");
        // With the type emptied, the image alone is written as list-style-image, not as the
        // shorthand.
        row("list image without type", B::List, {"cboLurl=b.gif", "cboListType="},
            "   list-style-image: url('b.gif');\r\n");
        // With no side picked, the property is plain "margin:", and the unit defaults to pt.
        row("margin without a side", B::Spacing, {"txtMargin=5"}, "   margin: 5pt;\r\n");
        // The side values carry their own colon, as in "margin-top:". The decimal comma becomes a
        // point, and each field's unit is kept.
        row("sides and units", B::Spacing,
            {"cboMargin=margin-top:", "txtMargin=1,5", "cboMargin2=em", "cboPadding=padding-left:", "txtPadding=10",
             "cboPadding2=px"},
            "   margin-top: 1.5em;\r\n   padding-left: 10px;\r\n");
        // A side and a unit without a number write nothing.
        row("side without a number", B::Spacing, {"cboPadding=padding:", "cboPadding2=%"}, QString());
        // The lines come out in a fixed order unrelated to fill order. Default units differ per
        // field: letter-spacing falls back to pt, text-indent to mm.
        row("text: every line in order", B::Text,
            {"txtLetterSpacing=1", "txtWordSpacing=0,5", "cboWordSpacing=em", "txtLineHeight=150", "cboLineHeight=%",
             "txtTextIndent=10", "cboTextAlign=justify", "cboVerticalAlign=super"},
            "   letter-spacing: 1pt;\r\n   line-height: 150%;\r\n   text-align: justify;\r\n   text-indent: 10mm;\r\n"
            "   vertical-align: super;\r\n   word-spacing: 0.5em;\r\n");
        row("transform", B::Text2, {"cboTextTransform=uppercase"}, "   text-transform: uppercase;\r\n");
        // Unlike the border width, an empty unit here writes the bare number, "width: 100". The
        // output order is height, width, overflow.
        row("size", B::Size, {"txtHeight=2,25", "cboHeight=cm", "txtWidth=100", "cboWidth=", "cboOverflow=auto"},
            "   height: 2.25cm;\r\n   width: 100;\r\n   overflow: auto;\r\n");
        // The placement line is the side from cboSize plus the number and unit, written between
        // position and z-index.
        row("position", B::Position,
            {"cboPosition=absolute", "cboSize=top:", "txtSize=20", "cboSize2=px", "txtZindex=3"},
            "   position: absolute;\r\n   top: 20px;\r\n   z-index: 3;\r\n");
        // A number without a side in cboSize writes nothing.
        row("placement needs side and number", B::Position, {"txtSize=20"}, QString());
        row("other", B::Other, {"cboClear=both", "cboDisplay=block", "cboFloat=left", "cboVisibility=hidden"},
            "   clear: both;\r\n   display: block;\r\n   float: left;\r\n   visibility: hidden;\r\n");
        // When ticked, " !important" is added before each line's ';'.
        row("!important ticked", B::Other, {"chkImportant=1", "cboFloat=right"}, "   float: right !important;\r\n");
    }
    void lines()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, fonts);
        QFETCH(QString, lines);
        // There is no parent: the builder stands alone, without a document list.
        frmHstyle b(nullptr);
        // setFontTicked returns false for a family missing from the list. Rows with fonts
        // therefore need the DejaVu families installed, and the message names the missing one.
        for (const QString &font : fonts)
            QVERIFY2(b.setFontTicked(font, true), qPrintable(font + QStringLiteral(" is not installed")));
        b.showTab(tab);
        fill(b, fields);
        // Only the tab in front counts: the same fields behind another tab give nothing.
        b.showTab((tab + 1) % frmHstyle::TabCount);
        b.findChild<QToolButton *>(QStringLiteral("cmdUse"))->click();
        const QString other = b.rtbStyle->Text();
        // "Použít" inserts at the caret rather than replacing, so the box is cleared first or the
        // two outputs would run together.
        b.rtbStyle->setText(QString());
        b.showTab(tab);
        b.findChild<QToolButton *>(QStringLiteral("cmdUse"))->click();
        QCOMPARE(b.rtbStyle->Text(), lines);
        // An empty expected text is trivially absent; otherwise, the other tab's output must not
        // include the expected lines.
        QVERIFY(lines.isEmpty() || !other.contains(lines));
    }

    // What the fields do to one another, the enable rules, "Vyčistit", the number filter.
    void coupledFields()
    {
        // One builder is used through every step, so later checks rely on earlier state. The
        // li.novinka:lang selector set at the top is what toFile writes, and cboDisplay=none from
        // the Other tab is still there when Border is cleared.
        frmHstyle b(nullptr);
        // findChild is dereferenced without a check, so every name passed here must exist in the
        // builder.
        auto enabled = [&b](const char *n) { return b.findChild<QWidget *>(QLatin1String(n))->isEnabled(); };
        auto v = [&b](const char *n) { return b.value(QLatin1String(n)); };

        // Selector: element list and free text exclude each other; a pseudo-class names its element.
        fill(b, {"txtSelector=b, strong"});
        // Picking an element from the list empties the free-text selector, and the reverse holds
        // on the next step.
        fill(b, {"cboSelector=h1"});
        QCOMPARE(v("txtSelector"), QString());
        fill(b, {"txtSelector=em"});
        QCOMPARE(v("cboSelector"), QString());
        // :hover puts in its element "a" and :first-line puts in "p"; :before, which has no fixed
        // element, empties it.
        fill(b, {"cboPseudo=:hover"});
        QCOMPARE(v("cboSelector"), QStringLiteral("a"));
        QCOMPARE(v("txtSelector"), QString());
        fill(b, {"cboPseudo=:first-line"});
        QCOMPARE(v("cboSelector"), QStringLiteral("p"));
        fill(b, {"cboPseudo=:before"});
        QCOMPARE(v("cboSelector"), QString());
        // With li picked and :lang chosen afterwards, the element is emptied, so the selector is
        // class plus pseudo-class. Picking li again keeps the pseudo-class, giving element,
        // "."+class, pseudo.
        fill(b, {"cboSelector=li", "txtClass=novinka", "cboPseudo=:lang"});
        QCOMPARE(b.selectorText(), QStringLiteral(".novinka:lang"));   // picking emptied the element
        fill(b, {"cboSelector=li"});
        QCOMPARE(b.selectorText(), QStringLiteral("li.novinka:lang"));

        // Image-dependent background fields, border fields.
        QVERIFY(!enabled("cboBackgroundRepeat") && !enabled("chkBackgroundAttachment"));
        // Before any image, repeat and attachment are disabled; a URL enables all three
        // image-dependent fields.
        fill(b, {"cboUrl=a.png"});
        QVERIFY(enabled("cboBackgroundRepeat") && enabled("cboBackgroundPosition") && enabled("chkBackgroundAttachment"));
        // A background colour empties the URL, which disables the image fields again.
        fill(b, {"txtBackgroundColor=#000000"});
        QCOMPARE(v("cboUrl"), QString());
        QVERIFY(!enabled("cboBackgroundPosition"));
        QVERIFY(enabled("cboBorderStyleC"));
        // An empty border prefix disables style, colour and width together.
        fill(b, {"cboBorder="});
        QVERIFY(!enabled("cboBorderStyleC") && !enabled("txtBorderColor") && !enabled("txtBorderWidthC"));

        // Deliveries need declarations; saving needs a style sheet; <STYLE> once a rule moved.
        for (const char *n : {"cmdToFile", "cmdAsStyle", "cmdAsStyle2", "cmdAsClass", "cmdStyle", "cmdSave"})
            QVERIFY2(!enabled(n), n);
        // Nothing has declarations yet, so every delivery and Save is disabled. Declarations are
        // written on the Other tab to enable them.
        b.showTab(frmHstyle::Other);
        fill(b, {"cboDisplay=none"});
        // Each use appends at the caret, so calling it twice writes the line twice.
        b.use();
        b.use();   // twice: the lines twice
        QCOMPARE(b.rtbStyle->Text(), QStringLiteral("   display: none;\r\n   display: none;\r\n"));
        // With declarations present, the four rule and attribute deliveries are enabled. cmdStyle
        // and cmdSave still wait for a style sheet.
        for (const char *n : {"cmdToFile", "cmdAsStyle", "cmdAsStyle2", "cmdAsClass"})
            QVERIFY2(enabled(n), n);
        // !important is ticked only after the lines were written, so the moved rule carries no "
        // !important".
        b.findChild<QCheckBox *>(QStringLiteral("chkImportant"))->setChecked(true);
        // The rule goes into rtbCss as selector, " { ", CRLF, the declarations, " }", CRLF. Then
        // the selector fields, the tick and rtbStyle are emptied.
        b.toFile();
        QCOMPARE(b.rtbCss->Text(), QStringLiteral("li.novinka:lang { \r\n   display: none;\r\n   display: none;\r\n }\r\n"));
        for (const char *n : {"cboSelector", "txtSelector", "txtClass", "cboPseudo", "chkImportant", "rtbStyle"})
            QVERIFY2(v(n).isEmpty(), n);
        // Now that the sheet has text, STYLE and Save are enabled. rtbStyle is empty again, so the
        // declaration deliveries are disabled.
        QVERIFY(enabled("cmdStyle") && enabled("cmdSave"));
        QVERIFY(!enabled("cmdToFile") && !enabled("cmdAsStyle"));

        // "Vyčistit" resets the tab in front only; the font ticks stay.
        b.showTab(frmHstyle::Border);
        // The Border tab is dirtied and then cleared. The prefix returns to "border:", the unit to
        // "pt", the texts to empty and the colour preview to #ffffff. cboDisplay on the Other tab
        // keeps "none".
        fill(b, {"cboBorder=border-top-", "txtBorderColor=#123456", "cboBorderWidthCt=px", "txtBorderWidthC=4"});
        b.findChild<QToolButton *>(QStringLiteral("cmdClear"))->click();
        QCOMPARE(v("cboBorder"), QStringLiteral("border:"));
        QCOMPARE(v("cboBorderWidthCt"), QStringLiteral("pt"));
        QVERIFY(v("txtBorderColor").isEmpty() && v("txtBorderWidthC").isEmpty());
        QCOMPARE(b.findChild<QWidget *>(QStringLiteral("picBorderColor"))->property("color").toString(),
                 QStringLiteral("#ffffff"));
        QCOMPARE(v("cboDisplay"), QStringLiteral("none"));
        b.showTab(frmHstyle::Font);
        // A family is ticked before clearing. clearTab resets size and colour and sets the generic
        // family to sans-serif, but the tick survives, so the Font declarations read "DejaVu Sans,
        // sans-serif".
        QVERIFY(b.setFontTicked(QStringLiteral("DejaVu Sans"), true));
        fill(b, {"cboFontsize=12", "txtColor=#FF0000"});
        b.clearTab();
        QCOMPARE(v("cboFontFamily"), QStringLiteral("sans-serif"));
        QVERIFY(v("cboFontsize").isEmpty() && v("txtColor").isEmpty());
        QVERIFY(b.declarations(frmHstyle::Font).contains(QStringLiteral("font-family: DejaVu Sans, sans-serif;")));

        // Number fields take digits and a decimal comma only; the spin button steps.
        auto *margin = b.findChild<QAbstractSpinBox *>(QStringLiteral("txtMargin"));
        // The keys "1x,5a" are typed: the letters are dropped and the comma stays, leaving "1,5".
        b.showTab(frmHstyle::Spacing);
        margin->setFocus();
        QTest::keyClicks(margin, QStringLiteral("1x,5a"));
        QCOMPARE(v("txtMargin"), QStringLiteral("1,5"));
        // A step adds one to the whole value, 1,5 → 2,5. Stepping down by five would go below
        // zero, and the result stops at 0.
        margin->stepBy(1);
        QCOMPARE(v("txtMargin"), QStringLiteral("2,5"));
        margin->stepBy(-5);
        QCOMPARE(v("txtMargin"), QStringLiteral("0"));

        // The font list: installed families as CSS names them, each once.
        auto *fonts = b.findChild<QListWidget *>(QStringLiteral("lstFontFamily"));
        // This needs at least one installed family. Qt can list a family with its foundry in
        // square brackets; the builder's list must hold the bare name, each only once.
        QVERIFY(fonts->count() > 0);
        QSet<QString> seen;
        for (int i = 0; i < fonts->count(); ++i) {
            QVERIFY2(!fonts->item(i)->text().contains(QLatin1Char('[')), qPrintable(fonts->item(i)->text()));
            QVERIFY2(!seen.contains(fonts->item(i)->text()), qPrintable(fonts->item(i)->text()));
            seen.insert(fonts->item(i)->text());
        }

        // Previews follow the picks.
        fill(b, {"cboListType=upper-roman"});
        // The list-type preview shows a sample of the numbering for the picked type.
        QCOMPARE(b.findChild<QWidget *>(QStringLiteral("picListType"))->property("sample").toString(),
                 QStringLiteral("I, II, III, IV ..."));
        fill(b, {"cboBorder=border:", "cboBorderStyleC=groove"});
        // The border preview takes the picked style, but "none" leaves its borderStyle property
        // empty.
        QCOMPARE(b.findChild<QWidget *>(QStringLiteral("picBorderStyle"))->property("borderStyle").toString(),
                 QStringLiteral("groove"));
        fill(b, {"cboBorderStyleC=none"});
        QCOMPARE(b.findChild<QWidget *>(QStringLiteral("picBorderStyle"))->property("borderStyle").toString(), QString());
    }

    void helpers()
    {
        // cssNumber swaps the decimal comma for a point.
        QCOMPARE(Css::cssNumber(QStringLiteral("1,5")), QStringLiteral("1.5"));
        // singleLine drops the leading spaces and the CRLFs and leaves each declaration followed
        // by one space. As the next case shows, it also removes spaces inside a value: "a   b"
        // becomes "ab".
        QCOMPARE(Css::singleLine(QStringLiteral("   color: #FF0000;\r\n   font-size: 12pt;\r\n")),
                 QStringLiteral("color: #FF0000; font-size: 12pt; "));
        QCOMPARE(Css::singleLine(QStringLiteral("   font-family: a   b;\r\n")), QStringLiteral("font-family: ab; "));
        // A plain family name stays bare, including one with Czech letters, while "Font 3D" is put
        // in single quotes.
        QCOMPARE(Css::fontFamilyName(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
        QCOMPARE(Css::fontFamilyName(QStringLiteral("Font 3D")), QStringLiteral("'Font 3D'"));
        QCOMPARE(Css::fontFamilyName(QStringLiteral("Písmo Č")), QStringLiteral("Písmo Č"));
    }

    // Each delivery's exact text in the active document; the caret as "|".
    void deliveries_data()
    {
        // The columns are: the delivery button to click, fields to fill, rtbStyle text, rtbCss
        // text, and the document before and after, with '|' as the caret.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString red = QStringLiteral("   color: red;\r\n");
        // A rule written by the class delivery closes with " } " and then CRLF, unlike toFile's "
        // }" with CRLF.
        const QString rule = QStringLiteral(".nadpis { \r\n   color: red;\r\n } \r\n");
        // The declarations become one STYLE attribute inserted at the caret, and the caret ends
        // after it, before '>'.
        QTest::newRow("inline style") << "cmdAsStyle" << QStringList{} << "   color: #FF0000;\r\n   font-size: 12pt;\r\n"
                                      << "" << "<P|>" << "<P STYLE=\"color: #FF0000; font-size: 12pt; \"|>";
        // With neither a block nor a HEAD, the new block is written at the caret, right after the
        // CLASS attribute, and the caret ends after "</STYLE>".
        QTest::newRow("class, no block, no head")
            << "cmdAsClass" << QStringList{"txtClass=nadpis"} << red << "" << "<P|>"
            << "<P CLASS=\"nadpis\"" + Block + NL + rule + "--></STYLE>|>";
        // With a HEAD but no block, the new block goes just before "</HEAD>" with a CRLF after it,
        // while CLASS goes at the caret.
        QTest::newRow("class, a head without a block")
            << "cmdAsClass" << QStringList{"txtClass=nadpis"} << red << ""
            << "<HTML><HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n<BODY><P|></BODY>"
            << "<HTML><HEAD>\r\n<TITLE></TITLE>\r\n" + Block + NL + rule
                   + "--></STYLE>\r\n</HEAD>\r\n<BODY><P CLASS=\"nadpis\"|></BODY>";
        // An existing block is reused: the rule is inserted just before its "-->", after the text
        // already there.
        QTest::newRow("class into the existing block")
            << "cmdAsClass" << QStringList{"txtClass=nadpis"} << red << ""
            << "<HEAD><STYLE TYPE=\"text/css\"><!-- \r\nh1 { color: blue; }\r\n --></STYLE></HEAD><P|>"
            << "<HEAD><STYLE TYPE=\"text/css\"><!-- \r\nh1 { color: blue; }\r\n " + rule
                   + "--></STYLE></HEAD><P CLASS=\"nadpis\"|>";
        // :hover first puts in "a", then cboSelector=p replaces it, so the rule is p.x:hover. Only
        // the first of the two blocks receives it.
        QTest::newRow("class, two blocks: into the first")
            << "cmdAsClass" << QStringList{"cboPseudo=:hover", "cboSelector=p", "txtClass=x"} << red << ""
            << "<STYLE><!-- a{} --></STYLE>\r\n<STYLE><!-- b{} --></STYLE>\r\n<P|>"
            << "<STYLE><!-- a{} p.x:hover { \r\n   color: red;\r\n } \r\n--></STYLE>\r\n<STYLE><!-- b{} --></STYLE>\r\n"
               "<P CLASS=\"x\"|>";
        // A block after the caret is still found. With no class filled in, the attribute is
        // written as CLASS="" and the rule is named by the element alone.
        QTest::newRow("class, block after the caret")
            << "cmdAsClass" << QStringList{"cboSelector=h1"} << red << ""
            << "<H1|>\r\n<STYLE><!-- --></STYLE>"
            << "<H1 CLASS=\"\"|>\r\n<STYLE><!-- h1 { \r\n   color: red;\r\n } \r\n--></STYLE>";
        // cmdStyle wraps the sheet text in a new block at the caret and closes it with " -->",
        // with a space, unlike the class path's "-->".
        QTest::newRow("STYLE block")
            << "cmdStyle" << QStringList{} << "" << "p { \r\n   color: red;\r\n }\r\n" << "<HEAD>|</HEAD>"
            << "<HEAD>" + Block + NL + "p { \r\n   color: red;\r\n }\r\n --></STYLE>|</HEAD>";
    }
    void deliveries()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, fields);
        QFETCH(QString, style);
        QFETCH(QString, sheet);
        QFETCH(QString, before);
        QFETCH(QString, after);
        AppFixture f;
        f.start();
        // WebMode is switched on before the document is made, so the new document is a web window.
        f.main->settings().WebMode = true;
        DocWindow *w = f.docs().newDocument();
        setMarked(w->rtbText, before);
        int result = -1;
        // The fixture hands each dialog request to this lambda, and Window requests carry the
        // builder. A hidden or disabled button returns 99 without setting result, so the check
        // below fails on -1 rather than passing by accident.
        f.extra = [&](const Dialogs::Request &r) -> QVariant {
            if (r.kind != Dialogs::Kind::Window)
                return QVariant();
            auto *b = qobject_cast<frmHstyle *>(r.window);
            fill(*b, fields);
            b->rtbStyle->setText(style);
            b->rtbCss->setText(sheet);
            auto *t = b->findChild<QToolButton *>(button);
            if (t->isHidden() || !t->isEnabled())
                return 99;
            t->click();
            result = b->result();
            return result;
        };
        Tags::TagCommand cmd;
        // The STYLE block delivery is reached through the "mHOstyle" command, the others through
        // the attribute toolbar's style command. The caller decides which buttons are shown.
        cmd.id = button == QLatin1String("cmdStyle") ? QStringLiteral("mHOstyle") : QStringLiteral("tobAtribut/style");
        QVERIFY(Tags::openRegisteredDialog(QStringLiteral("styleBuilder"), cmd));
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(marked(w->rtbText), after);
        // One change of the document: one undo brings the text back.
        w->Undo();
        QCOMPARE(w->rtbText->Text(), QString(before).remove(QLatin1Char('|')));
        f.stop();
    }

    // Without a selector: a message, nothing written, the window stays.
    void deliveriesNeedASelector()
    {
        AppFixture f;
        f.start();
        DocWindow *w = f.docs().newDocument();
        setMarked(w->rtbText, QStringLiteral("<P|>"));
        // Selector, class and pseudo-class are all left empty, so both clicks must refuse and
        // report. The window then returns 77, not Accepted.
        f.extra = [&](const Dialogs::Request &r) -> QVariant {
            if (r.kind != Dialogs::Kind::Window)
                return QVariant();
            auto *b = qobject_cast<frmHstyle *>(r.window);
            b->rtbStyle->setText(QStringLiteral("   color: red;\r\n"));
            b->findChild<QToolButton *>(QStringLiteral("cmdAsClass"))->click();
            b->findChild<QToolButton *>(QStringLiteral("cmdToFile"))->click();
            return 77;
        };
        Tags::TagCommand cmd;
        cmd.id = QStringLiteral("tobAtribut/class");
        QVERIFY(Tags::openRegisteredDialog(QStringLiteral("styleBuilder"), cmd));
        // There is one message per refused click, in click order: the class delivery first, then
        // the file.
        const QList<Dialogs::Request> messages = f.dialogs->requests(Dialogs::Kind::Message);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0].text, QStringLiteral("Přidání třídy CLASS= nemohlo být provedeno, nebyl uveden název třídy "
                                                  "nebo název pseudo-třídy."));
        QCOMPARE(messages[1].text,
                 QStringLiteral("Přidání do souboru nemohlo být provedeno, nebyla uvedana třída nebo název stylu."));
        QCOMPARE(marked(w->rtbText), QStringLiteral("<P|>"));
        // The builder outlives its dialog call: liveStyleBuilder still returns it with the style
        // text kept and nothing added to the sheet.
        QVERIFY(Css::liveStyleBuilder()->rtbCss->Text().isEmpty());
        QCOMPARE(Css::liveStyleBuilder()->rtbStyle->Text(), QStringLiteral("   color: red;\r\n"));
        f.stop();
        // Stopping the fixture closes the main window, and the shared builder goes with it.
        QVERIFY(!Css::liveStyleBuilder());   // ends with its main window
    }

    // A tag dialog's "..." beside its STYLE field: only "into the dialog" is shown,
    // and the single-line form lands in that dialog's field.
    void intoTheAskingDialog()
    {
        AppFixture f;
        f.start();
        QStringList shown;
        QString fieldAfter;
        // Requests nest: the tag dialog's Window request comes first, and its "..." click opens
        // the builder, which arrives here as a second request before the first returns. The cast
        // on the tag dialog is not checked, so only these two windows may come.
        f.extra = [&](const Dialogs::Request &r) -> QVariant {
            if (r.kind != Dialogs::Kind::Window)
                return QVariant();
            if (auto *b = qobject_cast<frmHstyle *>(r.window)) {
                shown = shownDeliveries(b);
                b->rtbStyle->setText(QStringLiteral("   color: red;\r\n   width: 50%;\r\n"));
                b->findChild<QToolButton *>(QStringLiteral("cmdAsStyle2"))->click();
                return b->result();
            }
            auto *d = qobject_cast<TagKit::TagDialog *>(r.window);
            d->widget<QToolButton>(QStringLiteral("cmdStyle"))->click();
            fieldAfter = d->value(QStringLiteral("txtStyle"));
            return int(QDialog::Rejected);
        };
        Tags::TagCommand cmd;
        TagKit::open(f.main->docs(), QStringLiteral("frmHhr"), cmd);
        QCOMPARE(shown, QStringList{"cmdAsStyle2"});
        // This caller must leave the StyleTarget setting at 7.
        QCOMPARE(f.main->settings().StyleTarget, 7);
        // The tag dialog's field receives the singleLine form of the declarations.
        QCOMPARE(fieldAfter, QStringLiteral("color: red; width: 50%; "));
        f.stop();
    }

    // Each caller shows its own delivery buttons; the menu opens the window modeless.
    void callers()
    {
        AppFixture f;
        f.start();
        f.main->settings().WebMode = true;
        auto *w = qobject_cast<frmWeb *>(f.docs().newDocument());
        QVERIFY(w);
        QStringList shown;
        f.extra = [&](const Dialogs::Request &r) -> QVariant {
            // Any request whose window is a builder is answered Rejected after its shown buttons
            // are recorded. Other requests get an empty answer.
            if (auto *b = qobject_cast<frmHstyle *>(r.window)) {
                shown = shownDeliveries(b);
                return int(QDialog::Rejected);
            }
            return QVariant();
        };
        // The attribute toolbar's "class" and "style" with webpro on.
        f.main->settings().WebProMode = true;
        // The attribute toolbar's class and style commands, triggered by id, must both show the
        // same three buttons.
        auto *bars = f.main->findChild<WebToolbars *>();
        for (const char *id : {"tobAtribut/class", "tobAtribut/style"}) {
            shown.clear();
            QVERIFY(bars->trigger(QLatin1String(id)));
            QCOMPARE(shown, (QStringList{"cmdAsStyle", "cmdAsClass", "cmdToFile"}));
        }
        // The STYLE command with webpro on.
        shown.clear();
        // The STYLE command offers the move to the sheet and the block delivery. Since the request
        // was answered, the builder is not left on screen.
        QVERIFY(bars->trigger(QStringLiteral("tobOther/style")));
        QCOMPARE(shown, (QStringList{"cmdToFile", "cmdStyle"}));
        QVERIFY(!Css::liveStyleBuilder()->isVisible());
        // The web window's "&CSS editor": modeless, the attribute set.
        QAction *editor = w->commands().action(QStringLiteral("mCssEditor"));
        // The CSS editor command is enabled for a web window. Triggering it shows the builder
        // directly, outside the request path, and without modality.
        QVERIFY(editor->isEnabled());
        editor->trigger();
        frmHstyle *b = Css::liveStyleBuilder();
        QVERIFY(b->isVisible());
        QVERIFY(!b->isModal());
        QCOMPARE(shownDeliveries(b), (QStringList{"cmdAsStyle", "cmdAsClass", "cmdToFile"}));
        // The title is compared exactly, including its two leading spaces.
        QCOMPARE(b->windowTitle(), QStringLiteral("  Kaskádový styl - CSS"));
        // "Zavřít" only hides: the fields stay for the next opening.
        b->setValue(QStringLiteral("txtClass"), QStringLiteral("trvalá"));
        // Cancel only hides: the same instance comes back with its field value kept, and closing
        // the window behaves the same way.
        b->findChild<QToolButton *>(QStringLiteral("cmdCancel"))->click();
        QVERIFY(!b->isVisible());
        editor->trigger();
        QCOMPARE(Css::liveStyleBuilder(), b);
        QCOMPARE(b->value(QStringLiteral("txtClass")), QStringLiteral("trvalá"));
        b->close();   // the close box hides it as well
        QCOMPARE(Css::liveStyleBuilder(), b);
        f.stop();
    }

    // The style sheet: saved and read back unchanged; failures are reported and
    // leave the box alone.
    void sheetFile()
    {
        AppFixture f;
        f.start();
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("styly.css"));
        const QString sheet = QStringLiteral("p.žlutá { \r\n   color: #FFFF00;\r\n   margin: 1.5em;\r\n }\r\n");
        // The builder gets the fixture's document list as its parent.
        frmHstyle b(&f.docs());
        b.rtbCss->setText(sheet);
        // The answers are taken in order: save to the path, then cancel (empty), then a folder's
        // path. Opening reads the path, then a missing file.
        f.saveAnswers = {path, QString(), tmp.path()};
        f.openAnswers = {path, tmp.filePath(QStringLiteral("není.css"))};
        auto *save = b.findChild<QWidget *>(QStringLiteral("cmdSave"));
        QVERIFY(save->isEnabled());
        b.saveSheet();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file keeps CRLF line ends and the decimal point as written.
        QVERIFY2(bytes.contains("\r\n   margin: 1.5em;\r\n"), bytes.constData());
        b.saveSheet();   // cancelled: nothing asked
        QCOMPARE(f.dialogs->requests(Dialogs::Kind::Message).size(), 0);
        // tmp.path() is the directory itself, so writing a file there fails and one message is
        // reported.
        b.saveSheet();   // a folder's name: cannot be written
        QCOMPARE(f.dialogs->requests(Dialogs::Kind::Message).size(), 1);
        QVERIFY(f.dialogs->requests(Dialogs::Kind::Message)[0].text.startsWith(
            QStringLiteral("Soubor se styly se nepodařilo uložit:")));

        // An empty sheet disables Save again.
        b.rtbCss->setText(QString());
        QVERIFY(!save->isEnabled());
        b.openSheet();
        // The text read back equals the original exactly, so the non-ASCII selector and the line
        // ends survive the round trip.
        QCOMPARE(b.rtbCss->Text(), sheet);
        QVERIFY(save->isEnabled());
        b.openSheet();   // a file that is not there
        QCOMPARE(f.dialogs->requests(Dialogs::Kind::Message).size(), 2);
        QVERIFY(f.dialogs->requests(Dialogs::Kind::Message)[1].text.startsWith(
            QStringLiteral("Soubor se styly se nepodařilo otevřít:")));
        // A failed open leaves the box as it was.
        QCOMPARE(b.rtbCss->Text(), sheet);
        // The filter offers CSS files first.
        QVERIFY(f.dialogs->requests(Dialogs::Kind::OpenFile)[0].filter.startsWith(QStringLiteral("CSS soubor (.css) (*.css)")));
        f.stop();
    }

    // Every help button opens a page that exists; each tab has the buttons it should.
    void helpPages()
    {
        frmHstyle b(nullptr);
        auto *tabs = b.findChild<QTabWidget *>(QStringLiteral("tabProperties"));
        QCOMPARE(tabs->count(), int(frmHstyle::TabCount));
        // These are the help buttons expected per tab, in tab index order, adding up to 38.
        const QList<int> perTab{5, 4, 7, 3, 2, 6, 1, 3, 3, 4};
        QList<int> counted(frmHstyle::TabCount, 0);
        // Each table entry names a page, a tab and a field. The page must exist under the source
        // tree's help/css folder.
        for (const Css::HelpPage &h : Css::helpPages()) {
            const QString page = QLatin1String(h.page);
            QVERIFY2(QFile::exists(QStringLiteral(VARNEL_SOURCE_DIR "/help/css/") + page), h.page);
            // The button stands beside its field, on the field's tab.
            QWidget *field = tabs->widget(h.tab)->findChild<QWidget *>(QLatin1String(h.field));
            QVERIFY2(field, h.field);
            // The button is named "cmdHelp_" plus its field and must sit on the field's tab,
            // carrying the page in its helpPage property.
            auto *button = tabs->widget(h.tab)->findChild<QToolButton *>(QStringLiteral("cmdHelp_") + QLatin1String(h.field));
            QVERIFY2(button, h.field);
            QCOMPARE(button->property("helpPage").toString(), page);
            QCOMPARE(button->toolTip(), QStringLiteral("Nápověda"));
            ++counted[h.tab];
        }
        QCOMPARE(counted, perTab);
        QVERIFY(QFile::exists(QStringLiteral(VARNEL_SOURCE_DIR "/help/css/index.htm")));

        // A button opens its page below the program directory.
        const QString dir = testutil::resetProgramDir();
        // Pages are written into a fresh program directory, since buttons open pages below it
        // rather than in the source tree.
        QDir().mkpath(dir + QStringLiteral("/help/css"));
        for (const char *page : {"index.htm", "z-index.htm"})
            testutil::writeAll(dir + QStringLiteral("/help/css/") + QLatin1String(page), "<HTML></HTML>");
        Dialogs::Script script;
        // While alive, Capture records the paths opened instead of launching them; they appear in
        // click order.
        ShellOpener::Capture shell;
        b.findChild<QToolButton *>(QStringLiteral("cmdHelp_txtZindex"))->click();
        b.findChild<QToolButton *>(QStringLiteral("cmdHelp"))->click();
        QCOMPARE(shell.opened.size(), 2);
        QVERIFY2(shell.opened[0].endsWith(QStringLiteral("help/css/z-index.htm")), qPrintable(shell.opened[0]));
        QVERIFY2(shell.opened[1].endsWith(QStringLiteral("help/css/index.htm")), qPrintable(shell.opened[1]));
    }

    // Pictures of the ten tabs for a look by eye: VARNEL_SHOT_DIR=folder (run under xvfb).
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("VARNEL_SHOT_DIR");
        // The test is skipped unless VARNEL_SHOT_DIR is set.
        if (dir.isEmpty())
            QSKIP("VARNEL_SHOT_DIR not set");
        QDir().mkpath(dir);
        QIcon::setThemeName(QStringLiteral("breeze"));   // as the program sets it
        frmHstyle b(nullptr);
        // Prepare as the menu caller, so the attribute button set is shown.
        b.prepare(Css::StyleCaller::Menu);
        fill(b, {"cboSelector=p", "txtClass=nadpis", "cboUrl=obrazky/pozadi.png", "cboBorderStyleC=ridge",
                 "cboListType=square"});
        b.rtbStyle->setText(QStringLiteral("   color: #FF0000;\r\n   font-size: 12pt;\r\n"));
        b.show();
        // The short waits let the window lay out and paint before each grab.
        QTest::qWait(100);
        for (int i = 0; i < frmHstyle::TabCount; ++i) {
            b.showTab(i);
            QTest::qWait(50);
            // Each tab is saved as frmHstyle_0.png to frmHstyle_9.png.
            b.grab().save(dir + QStringLiteral("/frmHstyle_%1.png").arg(i));
        }
        // Output tab 1 shows the style sheet box, which is grabbed as a separate picture.
        b.findChild<QTabWidget *>(QStringLiteral("tabOutput"))->setCurrentIndex(1);
        b.rtbCss->setText(QStringLiteral("p.nadpis { \r\n   color: #FF0000;\r\n }\r\n"));
        QTest::qWait(50);
        b.grab().save(dir + QStringLiteral("/frmHstyle_sheet.png"));
    }
};

// This registers the class with the test runner. The moc include is needed because a Q_OBJECT
// class is declared in this .cpp.
VARNEL_TEST(TestStyleBuilder)
#include "tst_stylebuilder.moc"
