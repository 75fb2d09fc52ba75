// The head, body, frame, object and script tag dialogs: their descriptions
// (caption, lifetime, help pages), their exact output and caret for fields set,
// the META suggestions and collected lines, and the BODY colour buttons.
#include "testregistry.h"
#include "testutil.h"

#include "appfixture.h"
#include "tagdialogcase.h"
#include "documents/docwindow.h"
#include "platform/dialogs.h"
#include "platform/richtextbox.h"
#include "web/frmhbody.h"
#include "web/frmhmeta.h"
#include "web/tagdialogkit.h"
#include "web/webcommands.h"

#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace TagKit;

namespace {
// Every expected text below joins its lines with this CR LF pair, so the dialogs' output is
// compared byte for byte, line endings included.
const QString NL = QStringLiteral("\r\n");
// This is the FRAME line the FRAMESET dialog writes twice inside each frameset. It carries an
// empty NAME, while the FRAME dialog's own default output leaves NAME out.
const QString FRAME = QStringLiteral(R"(   <FRAME FRAMEBORDER="0" NAME="" SRC="">)");
// This line is written just before "</FRAMESET>" in each generated frameset. It is compared
// literally, so its wording must match the dialog's text character for character.
const QString NOFRAMES =
    QStringLiteral(R"(   <NOFRAMES>Your web browser support not FRAMES. You click <A HREF="">here</A>.</NOFRAMES>)");

// The two generator lines the skeleton writes.
QString generatorLines()
{
    // Takes entries 2 and 3 of the skeleton steps for the current program version.
    // QStringList::value returns an empty string for a missing index, so a shorter list gives
    // fewer lines instead of a crash.
    const QStringList s = Tags::skeletonSteps(Tags::programVersion());
    return s.value(2) + s.value(3);
}

// Selects an entry by its visible text and then emits activated by hand, because setCurrentIndex
// alone does not emit activated. That lets handlers that react to a user's choice run. If the
// entry is missing, QVERIFY2 ends only this helper, and the caller goes on.
void pick(QComboBox *c, const QString &entry)
{
    const int i = c->findText(entry);
    QVERIFY2(i >= 0, qPrintable(entry));
    c->setCurrentIndex(i);
    emit c->activated(i);
}
} // namespace

// Each _data slot fills rows, and Qt Test runs the slot of the same name once per row.
class TestHeadFrameDialogs : public QObject
{
    Q_OBJECT
private slots:
    void descriptions_data();
    void descriptions();
    void output_data();
    // Runs TagDialogCase::check for each row that output_data builds with TagDialogCase::row.
    void output() { TagDialogCase::check(); }
    void metaSuggestions_data();
    void metaSuggestions();
    void metaCollectsLines();
    void metaTypedNameIsNoChoice();
    void bodyColourButtons();
    void webproOpensThem();
};

void TestHeadFrameDialogs::descriptions_data()
{
    // Each row's tag is the dialog's object name, and descriptions reads it back. Captions are
    // compared literally, including the two leading spaces.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QStringList>("help");
    auto row = [](const char *name, const char *caption, bool hidden, QStringList help) {
        QTest::newRow(name) << QString::fromLatin1(caption) << hidden << help;
    };
    // Only frmHhtml opens more than one help page, and the list is compared in order, so the order
    // of the buttons matters.
    row("frmHhtml", "  HTML", true, {"doctype.htm", "title.htm", "bgsound.htm"});
    row("frmHbase", "  BASE", true, {"base.htm"});
    row("frmHlink", "  LINK", true, {"link.htm"});
    row("frmHmeta", "  META", false, {"meta.htm"});
    row("frmHbody", "  BODY", true, {"body.htm"});
    row("frmHframeset", "  FRAMESET", true, {"frameset.htm"});
    row("frmHframe", "  FRAME", true, {"frame.htm"});
    row("frmHiframe", "  IFRAME", false, {"iframe.htm"});
    row("frmHapplet", "  APPLET", true, {"applet.htm"});
    row("frmHobject", "  OBJECT", true, {"object.htm"});
    row("frmHparam", "  PARAM", false, {"param.htm"});
    row("frmHembed", "  EMBED", true, {"embed.htm"});
    row("frmHscript", "  SCRIPT", false, {"script.htm"});
}

// Each dialog is known to the kit under the catalogue's name, and every help
// page it opens is shipped.
void TestHeadFrameDialogs::descriptions()
{
    QFETCH(QString, caption);
    QFETCH(bool, hidden);
    QFETCH(QStringList, help);
    // The row tag doubles as the dialog name, so specFor must return a spec whose own name matches
    // it exactly.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const Spec s = specFor(name);
    QCOMPARE(s.name, name);
    QCOMPARE(s.caption, caption);
    // Any lifetime other than Lifetime::Hidden counts as not hidden.
    QCOMPARE(s.lifetime == Lifetime::Hidden, hidden);
    QStringList pages;
    // Pages are collected in the order of the help buttons, so both the count and the order are
    // checked.
    for (const HelpButton &h : s.help)
        pages << h.page;
    QCOMPARE(pages, help);
    // VARNEL_SOURCE_DIR is pasted in as a string literal at compile time, so each page must exist
    // in the source tree's help/html folder.
    for (const QString &p : pages)
        QVERIFY2(QFileInfo::exists(QStringLiteral(VARNEL_SOURCE_DIR "/help/html/") + p), qPrintable(p));
    bool named = false;
    // At least one catalogue command must name this dialog. The loop still walks the whole
    // catalogue after a match.
    for (const Tags::TagCommand &c : Tags::catalogue())
        named = named || c.dialog == name;
    QVERIFY(named);
}

void TestHeadFrameDialogs::output_data()
{
    using TagDialogCase::row;
    // Each row gives a tag, the dialog, field settings as "widget=value", the selected text, the
    // starting document with | for the caret and [ ] around a selection, and the expected
    // document. An expected "-" means nothing is inserted.
    TagDialogCase::columns();
    // This document has an empty HEAD and the caret after "<BODY>". Head tags are expected in
    // front of "</HEAD>" with the caret after it, even though the caret started elsewhere.
    const QString head = QStringLiteral("<HEAD>") + NL + QStringLiteral("</HEAD>") + NL + QStringLiteral("<BODY>|");

    // ---- HTML ----
    row("html untouched", "frmHhtml", {}, "abc", "x[abc]y",
        QStringLiteral(R"(x<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">)") + NL + "<HTML>" + NL + "<HEAD>" + NL
            + "   <TITLE></TITLE>" + NL + generatorLines() + "</HEAD>" + NL + "<BODY>" + NL + "abc" + NL + "</BODY>" + NL
            + "</HTML>|y");
    // The title keeps its accented letters as typed. BGSOUND gets LOOP="infinite" although no loop
    // field is set.
    row("html doctype, title, sound", "frmHhtml",
        {R"(cboType=<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML 2.0//EN">)", "txtTitle=Moje stránka", "txtBgSound=zvuky/a.mid"}, "",
        "|", QStringLiteral(R"(<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML 2.0//EN">)") + NL + "<HTML>" + NL + "<HEAD>" + NL
                 + "   <TITLE>Moje stránka</TITLE>" + NL + R"(   <BGSOUND LOOP="infinite" SRC="zvuky/a.mid">)" + NL
                 + generatorLines() + "</HEAD>" + NL + "<BODY>" + NL + NL + "</BODY>" + NL + "</HTML>|");

    // ---- BASE ----
    row("base target only, in front of </HEAD>", "frmHbase", {"cboTarget=_blank"}, "", head,
        "<HEAD>" + NL + R"(   <BASE TARGET="_blank">)" + NL + "</HEAD>|" + NL + "<BODY>");
    // The scheme box and the address box are joined into HREF. With no "</HEAD>" in the document,
    // the tag goes at the caret, still indented by three spaces.
    row("base address and own target, no head", "frmHbase", {"cboHref=http://", "cboUrl=www.example.cz/", "txtTarget=main"}, "",
        "x|y", R"(x   <BASE HREF="http://www.example.cz/" TARGET="main">|y)");
    // A scheme with no address gives no HREF, so only TARGET is written.
    row("base scheme without address writes no HREF", "frmHbase", {"cboHref=http://", "cboTarget=_top"}, "", "x|y",
        R"(x   <BASE TARGET="_top">|y)");
    // With neither an address nor a target set, the document stays exactly as it was.
    row("base empty inserts nothing", "frmHbase", {"cboHref=http://"}, "", "x[abc]y", "-");

    // ---- LINK ----
    row("link empty address with target", "frmHlink", {"cboTarget=_self"}, "", "x|y",
        R"(x   <LINK HREF="" REL="stylesheet" TARGET="_self" TYPE="text/css">|y)");
    // Emptied REL and TYPE boxes are still written, as empty attributes. In the row above, the
    // defaults for them are "stylesheet" and "text/css".
    row("link always attributes empty", "frmHlink", {"cboUrl=styl.css", "cboMedia=print", "cboRel=", "cboType="}, "", head,
        "<HEAD>" + NL + R"(   <LINK HREF="styl.css" MEDIA="print" REL="" TYPE="">)" + NL + "</HEAD>|" + NL + "<BODY>");
    // With every field at its default nothing is inserted, while a target alone (two rows up)
    // writes a full tag with an empty HREF.
    row("link as designed inserts nothing", "frmHlink", {}, "", "x|y", "-");

    // ---- BODY ----
    row("body replaces the document's <BODY>", "frmHbody", {"txtBgcolor=#FFFFFF"}, "", "a|<body>b",
        "a<BODY BGCOLOR=\"#FFFFFF\">" + NL + NL + "|b");
    // BODY writes its attributes in a fixed order (BACKGROUND, BGCOLOR, ALINK, LINK, VLINK, TEXT,
    // CLASS, STYLE), not alphabetically as FRAME does. The selection goes on its own line between
    // the tags.
    row("body wraps a selection, attribute order", "frmHbody",
        {"cboBackground=http://", "cboUrl=a.cz/bg.gif", "txtBgcolor=#000001", "txtAlink=#000002", "txtLink=#000003",
         "txtVlink=#000004", "txtText=#000005", "txtClass=c", "txtStyle=s"},
        "abc", "x[abc]y",
        R"(x<BODY BACKGROUND="http://a.cz/bg.gif" BGCOLOR="#000001" ALINK="#000002" LINK="#000003" VLINK="#000004" TEXT="#000005" CLASS="c" STYLE="s">)"
            + NL + "abc" + NL + "</BODY>|y");

    // ---- FRAMESET, FRAME, IFRAME ----
    row("frameset with columns only", "frmHframeset", {"txtCols=200,*"}, "abc", "x[abc]y",
        "x<FRAMESET COLS=\"200,*\">" + NL + FRAME + NL + FRAME + NL + NOFRAMES + NL + "abc</FRAMESET>|y");
    // Even with nothing selected, the frameset gets both FRAME lines and the NOFRAMES line. The
    // fields come out in the order COLS, ROWS, CLASS, STYLE.
    row("frameset every field", "frmHframeset", {"txtCols=1", "txtRows=2", "txtClass=c", "txtStyle=s"}, "", "|",
        R"(<FRAMESET COLS="1" ROWS="2" CLASS="c" STYLE="s">)" + NL + FRAME + NL + FRAME + NL + NOFRAMES + NL + "</FRAMESET>|");
    // On its own, FRAME writes only FRAMEBORDER="0" and SRC="", and the selection is replaced
    // rather than wrapped.
    row("frame as designed", "frmHframe", {}, "", "x[abc]y", R"(x   <FRAME FRAMEBORDER="0" SRC="">|y)");
    row("frame every field", "frmHframe",
        {"txtName=n", "cboHref=ftp://", "cboUrl=h/a.htm", "txtFrameborder=1", "txtMarginHeight=2", "txtMarginWidth=3",
         "cboScrolling=no", "chkNoresize=1", "txtClass=c", "txtStyle=s"},
        "", "|",
        R"(   <FRAME CLASS="c" FRAMEBORDER="1" MARGINHEIGHT="2" MARGINWIDTH="3" NAME="n" NORESIZE SCROLLING="no" SRC="ftp://h/a.htm" STYLE="s">|)");
    // Emptying the frame-border field drops FRAMEBORDER altogether. With no scheme chosen, SRC is
    // the address alone, and the selection sits between the tags.
    row("iframe wraps the selection", "frmHiframe",
        {"cboAlign=left", "txtWidth=400", "txtHeight=300", "txtName=n", "cboUrl=a.htm", "txtFrameborder=", "chkNoresize=1",
         "cboScrolling=auto", "txtMarginHeight=1", "txtMarginWidth=2", "txtClass=c", "txtStyle=s"},
        "abc", "x[abc]y",
        R"(x<IFRAME ALIGN="left" CLASS="c" HEIGHT="300" MARGINHEIGHT="1" MARGINWIDTH="2" NAME="n" NORESIZE SCROLLING="auto" SRC="a.htm" STYLE="s" WIDTH="400">abc</IFRAME>|y)");

    // ---- APPLET, OBJECT, PARAM, EMBED ----
    row("applet as designed", "frmHapplet", {}, "abc", "x[abc]y",
        "x<APPLET>" + NL + R"(   <PARAM NAME="" VALUE="">)" + NL + "abc</APPLET>|y");
    // Two scheme-and-address pairs are used: cboHref+cboUrl build CODEBASE and cboArchive+cboUrlA
    // build ARCHIVE. One empty PARAM line is always added before the selection.
    row("applet every field", "frmHapplet",
        {"cboHref=http://", "cboUrl=j.cz/", "cboArchive=ftp://", "cboUrlA=j.cz/a.jar", "txtCode=A.class", "cboAlign=middle",
         "txtAlt=alt", "txtHeight=1", "txtWidth=2", "txtHspace=3", "txtVspace=4", "txtName=n", "txtClass=c", "txtStyle=s"},
        "", "|",
        R"(<APPLET ALIGN="middle" ALT="alt" ARCHIVE="ftp://j.cz/a.jar" CLASS="c" CODE="A.class" CODEBASE="http://j.cz/" HEIGHT="1" HSPACE="3" NAME="n" STYLE="s" VSPACE="4" WIDTH="2">)"
            + NL + R"(   <PARAM NAME="" VALUE="">)" + NL + "</APPLET>|");
    // CLASSID and ARCHIVE come straight from the address boxes with no scheme. A typed BORDER of 0
    // is still written.
    row("object every field", "frmHobject",
        {"cboUrl=java:A.class", "cboUrlA=a.jar", "txtData=d.pdf", "cboType=application/pdf", "cboAlign=top", "txtAlt=alt",
         "txtHeight=1", "txtWidth=2", "txtHspace=3", "txtVspace=4", "txtBorder=0", "txtName=n", "txtClass=c", "txtStyle=s"},
        "abc", "x[abc]y",
        R"(x<OBJECT ALIGN="top" ALT="alt" ARCHIVE="a.jar" BORDER="0" CLASS="c" CLASSID="java:A.class" DATA="d.pdf" HEIGHT="1" HSPACE="3" NAME="n" STYLE="s" TYPE="application/pdf" VSPACE="4" WIDTH="2">abc</OBJECT>|y)");
    // The default PARAM keeps an empty NAME and VALUE and replaces the selection.
    row("param as designed", "frmHparam", {}, "", "x[abc]y", R"(x   <PARAM NAME="" VALUE="">|y)");
    // All five fields come out in alphabetical order, VALUETYPE last.
    row("param every field", "frmHparam",
        {"txtId=i", "txtName=n", "cboType=text/plain", "txtValue=v", "cboValueType=ref"}, "", "|",
        R"(   <PARAM ID="i" NAME="n" TYPE="text/plain" VALUE="v" VALUETYPE="ref">|)");
    // The order is mostly alphabetical, but STYLE comes after WIDTH, so EMBED keeps its own order.
    row("embed every field", "frmHembed",
        {"cboAlign=right", "cboUrl=a.mp3", "txtName=n", "txtHeight=1", "txtWidth=2", "cboUnits=px", "txtClass=c", "txtStyle=s"},
        "abc", "x[abc]y",
        R"(x<EMBED ALIGN="right" CLASS="c" HEIGHT="1" NAME="n" SRC="a.mp3" UNITS="px" WIDTH="2" STYLE="s">abc</EMBED>|y)");

    // ---- SCRIPT ----
    row("script typed, nothing selected", "frmHscript", {"rtbScript=a();\nb();"}, "", "x|y",
        R"(x<SCRIPT LANGUAGE="javascript" TYPE="text/javascript"><!-- )" + NL + "a();" + NL + "b();" + NL + " --></SCRIPT>|y");
    // When a source file is set, the selection goes inside the comment markers where typed script
    // would go. The bare DEFER sorts first. In the row above, each "\n" typed into rtbScript comes
    // out as CR LF.
    row("script file, defer, selection", "frmHscript",
        {"cboLanguage=php", "cboType=text/php", "cboHref=http://", "cboUrl=s.cz/a.php", "chkDefer=1"}, "abc", "x[abc]y",
        R"(x<SCRIPT DEFER LANGUAGE="php" SRC="http://s.cz/a.php" TYPE="text/php"><!-- )" + NL + "abc --></SCRIPT>|y");
}

void TestHeadFrameDialogs::metaSuggestions_data()
{
    // The row tag is the choice passed to frmHmetaSuggestion. count, first and last describe the
    // suggestion list it returns.
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("text");     // "=" : left unchanged
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    auto row = [](const char *c, const QString &text, int count, const QString &first, const QString &last) {
        QTest::newRow(c) << QString::fromLatin1(c) << text << count << first << last;
    };
    // An empty choice and Keywords both keep the text and offer a one-entry list holding an empty
    // string, so first() and last() still have an item to return.
    row("", "=", 1, "", "");
    row("Keywords", "=", 1, "", "");
    // The default text "cs" is chosen out of a list of 96 language codes running from "af" to
    // "zh-tw".
    row("Content-Language", "cs", 96, "af", "zh-tw");
    row("Content-Type", "text/html; charset=iso-8859-1", 34, "text/html; charset=iso-2022-jp", "text/html; charset=macintosh");
    // The default date is not one of the nine suggested dates.
    row("Expires", "Tue, 20 Aug 2005 14:25:27 GMT", 9, "Tue, 20 Aug 2010 14:25:27 GMT", "Tue, 20 Aug 2050 14:25:27 GMT");
    // The last Refresh suggestion points to index.htm under Tags::makerSite().
    row("Refresh", "10;URL=http://", 5, "5;URL=http://", "10;URL=" + Tags::makerSite() + "index.htm");
    row("Cache-Control", "no-cache", 4, "Public", "no-store");
    row("Copyright", "Copyright © ", 1, "Copyright © ", "Copyright © ");
    row("Pragma", "no-cache", 1, "no-cache", "no-cache");
    row("Robots", "NOINDEX,FOLLOW", 4, "INDEX,FOLLOW", "NOINDEX,NOFOLLOW");
}

void TestHeadFrameDialogs::metaSuggestions()
{
    QFETCH(QString, choice);
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // An empty second argument means no text of the user's own, so the defaults apply.
    const MetaSuggestion m = frmHmetaSuggestion(choice, QString());
    QCOMPARE(m.keepText, text == QLatin1String("="));
    // m.text is checked only when the suggestion replaces the box's text.
    if (!m.keepText)
        QCOMPARE(m.text, text);
    QCOMPARE(m.list.size(), count);
    // Every row has a count of at least 1, so first() and last() are always valid here.
    QCOMPARE(m.list.first(), first);
    QCOMPARE(m.list.last(), last);
    // A copyright of the user's own replaces the default.
    QCOMPARE(frmHmetaSuggestion(QStringLiteral("Copyright"), QStringLiteral("(c) Já")).text, QStringLiteral("(c) Já"));
}

// Choosing fills "Obsah:", "&Přidat" collects lines at the caret, "&Použit"
// puts them in front of "</HEAD>".
void TestHeadFrameDialogs::metaCollectsLines()
{
    TagDialog d(frmHmetaSpec(), nullptr);
    auto *http = d.widget<QComboBox>(QStringLiteral("cboHttp"));
    auto *name = d.widget<QComboBox>(QStringLiteral("cboName"));
    auto *content = d.widget<QLineEdit>(QStringLiteral("cboContent"));
    auto *list = d.widget<QListWidget>(QStringLiteral("lstContent"));
    auto *add = d.widget<QPushButton>(QStringLiteral("cmdAdd"));
    // All five widgets must be found before the steps below use them.
    QVERIFY(http && name && content && list && add);

    StringEditor empty(QStringLiteral("x|y"));
    d.setSelection(QString());
    // With no lines collected, applyTo returns false and the document is left untouched.
    QVERIFY(!d.applyTo(empty));   // nothing collected: nothing inserted
    QCOMPARE(empty.marked(), QStringLiteral("x|y"));

    // pick emits activated, which fills the content box and the 34-entry list, matching the
    // Content-Type row of metaSuggestions.
    pick(http, QStringLiteral("Content-Type"));
    QCOMPARE(content->text(), QStringLiteral("text/html; charset=iso-8859-1"));
    QCOMPARE(list->count(), 34);
    // Choosing a list row copies that row into the content box, so the last row replaces the
    // default charset.
    list->setCurrentRow(list->count() - 1);
    QCOMPARE(content->text(), QStringLiteral("text/html; charset=macintosh"));
    // Each click on Add appends one line to rtbMeta.
    add->click();

    pick(name, QStringLiteral("Robots"));
    QCOMPARE(http->currentText(), QString());   // choosing a name empties the other box
    QCOMPARE(content->text(), QStringLiteral("NOINDEX,FOLLOW"));
    // Both boxes now hold a name, so the next Add writes an HTTP-EQUIV tag and then a NAME tag on
    // one line, both with the same content.
    http->setEditText(QStringLiteral("Refresh"));   // typed, both set: two tags on one line
    add->click();

    const QString lines = QStringLiteral(R"(   <META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=macintosh">)") + NL
                          + R"(   <META HTTP-EQUIV="Refresh" CONTENT="NOINDEX,FOLLOW">   <META NAME="Robots" CONTENT="NOINDEX,FOLLOW">)"
                          + NL;
    // The collected text keeps each Add on its own line, each ending in NL.
    QCOMPARE(d.value(QStringLiteral("rtbMeta")), lines);

    // The lower-case "</head>" is found and written back as "</HEAD>". The lines go in front of it
    // and the caret goes after it.
    StringEditor withHead(QStringLiteral("<HEAD>") + NL + "</head>" + NL + "|<BODY>");
    QVERIFY(d.applyTo(withHead));
    QCOMPARE(withHead.marked(), "<HEAD>" + NL + lines + "</HEAD>|" + NL + "<BODY>");

    // Without a head, the lines replace the selection and the caret follows them.
    StringEditor noHead(QStringLiteral("x[abc]y"));
    QVERIFY(d.applyTo(noHead));
    QCOMPARE(noHead.marked(), "x" + lines + "|y");
}

// The BODY colour buttons start from the colour the preview shows; cancelling
// hands that colour to the field; a chosen background colour drops the picture.
void TestHeadFrameDialogs::bodyColourButtons()
{
    TagDialog d(frmHbodySpec(), nullptr);
    // While script exists, the answerer below receives the dialog requests. It records the initial
    // colour of each colour request and returns answer; an empty answer acts as a cancel.
    Dialogs::Script script;
    QList<int> asked;
    QVariant answer;
    script.answerer = [&](const Dialogs::Request &r) {
        if (r.kind == Dialogs::Kind::Color)
            asked << r.initial.toInt();
        return answer;
    };
    // Cancelled, the text button hands the preview's black to the field, and the link button hands
    // its blue.
    d.widget<QToolButton>(QStringLiteral("cmdText"))->click();
    QCOMPARE(d.value(QStringLiteral("txtText")), QStringLiteral("#000000"));
    d.widget<QToolButton>(QStringLiteral("cmdLink"))->click();
    QCOMPARE(d.value(QStringLiteral("txtLink")), QStringLiteral("#0000FF"));

    d.setValue(QStringLiteral("cboUrl"), QStringLiteral("bg.gif"));
    // Colours travel as integers with red in the low byte, so 0x0000FF is written as "#FF0000".
    answer = 0x0000FF;   // red
    d.widget<QToolButton>(QStringLiteral("cmdBgcolor"))->click();
    QCOMPARE(d.value(QStringLiteral("txtBgcolor")), QStringLiteral("#FF0000"));
    // Choosing a background colour empties the picture address set above.
    QCOMPARE(d.value(QStringLiteral("cboUrl")), QString());
    answer = QVariant();
    d.widget<QToolButton>(QStringLiteral("cmdBgcolor"))->click();   // cancelled: the red shown stays
    QCOMPARE(d.value(QStringLiteral("txtBgcolor")), QStringLiteral("#FF0000"));
    // The start colours in this encoding are: text black, link blue (0xFF0000), background white
    // at first, then the red just chosen (0x0000FF).
    QCOMPARE(asked, (QList<int>{0x000000, 0xFF0000, 0xFFFFFF, 0x0000FF}));

    // A background picture empties the background colour and is tiled over the preview.
    QTemporaryDir dir;
    // QImage::save with an explicit "PNG" format writes PNG data whatever the ".gif" name says.
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::green);
    const QString path = dir.filePath(QStringLiteral("dlazba.gif"));
    QVERIFY(tile.save(path, "PNG"));
    answer = path;
    auto *preview = d.findChild<QWidget *>(QStringLiteral("picBody"));
    // Before a picture is chosen, the preview's Window brush has no texture.
    QVERIFY(preview && preview->palette().brush(QPalette::Window).texture().isNull());
    // The file request answers with the path, which fills cboUrl, clears the background colour and
    // textures the preview.
    d.widget<QToolButton>(QStringLiteral("cmdUrl"))->click();
    QCOMPARE(d.value(QStringLiteral("cboUrl")), path);
    QCOMPARE(d.value(QStringLiteral("txtBgcolor")), QString());
    QVERIFY(!preview->palette().brush(QPalette::Window).texture().isNull());
}

// With webpro on, the commands open these dialogs, which insert into the active
// document: IFRAME wraps the text selected when the command ran, BASE finds the
// document's "</head>" in any case.
void TestHeadFrameDialogs::webproOpensThem()
{
    AppFixture f;
    f.start();
    // WebMode is set directly, before the webpro button is triggered.
    f.main->settings().WebMode = true;
    DocWindow *w = f.docs().newDocument();
    QVERIFY(w);
    QStringList opened;
    // Only window requests are handled here. Each dialog's name is recorded, and BASE gets a
    // target so that it inserts something. Every dialog is accepted.
    f.extra = [&](const Dialogs::Request &r) -> QVariant {
        if (r.kind != Dialogs::Kind::Window)
            return QVariant();
        auto *d = qobject_cast<TagDialog *>(r.window);
        opened << d->objectName();
        if (d->objectName() == QLatin1String("frmHbase"))
            d->setValue(QStringLiteral("cboTarget"), QStringLiteral("_top"));
        d->accept();
        return int(QDialog::Accepted);
    };
    // Triggering webpro turns WebProMode on; the second trigger at the end turns it off again
    // before the fixture stops.
    f.main->button(QStringLiteral("webpro"))->trigger();
    QVERIFY(f.main->settings().WebProMode);

    // There are thirteen command ids, one for each dialog in descriptions_data, in the same order.
    const QStringList ids{"mHHhtml", "mHHbase", "mHHlink", "mHHmeta", "mHHbody", "mHFframeset", "mHFframe", "mHFiframe",
                          "mHOapplet", "mHOobject", "mHOparam", "mHOembed", "mHOscript"};
    for (const QString &id : ids) {
        // The text is cleared before each command so that one insertion cannot affect the next.
        w->rtbText->setText(QString());
        QVERIFY(WebCommands::runTagOnActive(*f.main->docs(), id));
        // Each command must open the dialog named in its catalogue entry.
        QCOMPARE(opened.last(), Tags::find(id)->dialog);
    }
    // Exactly one dialog opens per command.
    QCOMPARE(opened.size(), ids.size());

    w->rtbText->setText(QStringLiteral("xabcy"));
    // select(1, 3) marks "abc", three characters from position 1, which the IFRAME must wrap.
    w->rtbText->select(1, 3);
    QVERIFY(WebCommands::runTagOnActive(*f.main->docs(), QStringLiteral("mHFiframe")));
    QCOMPARE(w->rtbText->Text(), QStringLiteral(R"(x<IFRAME FRAMEBORDER="0" SRC="">abc</IFRAME>y)"));
    // The caret lands just before the final "y", one less than the length of the new text.
    QCOMPARE(w->rtbText->SelStart(), int(w->rtbText->TextLen()) - 1);

    w->rtbText->setText("<head>" + NL + "</head>" + NL + "<BODY>");
    // The caret starts at 0, before "<head>", but BASE still goes inside the head.
    w->rtbText->select(0, 0);
    QVERIFY(WebCommands::runTagOnActive(*f.main->docs(), QStringLiteral("mHHbase")));
    QCOMPARE(w->rtbText->Text(), "<head>" + NL + R"(   <BASE TARGET="_top">)" + NL + "</HEAD>" + NL + "<BODY>");
    f.main->button(QStringLiteral("webpro"))->trigger();
    f.stop();
}

// A name typed into "Jméno:" that equals a list entry is no choice from the
// list: leaving the box keeps "HTTP-ekvivalent:" as chosen.  Alt+P is "&Přidat"
// alone.
void TestHeadFrameDialogs::metaTypedNameIsNoChoice()
{
    TagDialog d(frmHmetaSpec(), nullptr);
    // The dialog must be shown and active, because focus moves below only take effect in the
    // active window.
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto *http = d.widget<QComboBox>(QStringLiteral("cboHttp"));
    auto *name = d.widget<QComboBox>(QStringLiteral("cboName"));
    QVERIFY(http && name);
    pick(http, QStringLiteral("Refresh"));
    name->setFocus();
    // QTRY_VERIFY keeps polling until the focus arrives or the default timeout ends.
    QTRY_VERIFY(name->hasFocus());
    // Typing "Author" edits the text without emitting activated, so the HTTP box keeps "Refresh".
    QTest::keyClicks(name, QStringLiteral("Author"));
    http->setFocus();   // the name box loses the focus
    QTRY_VERIFY(http->hasFocus());
    QCOMPARE(http->currentText(), QStringLiteral("Refresh"));
    QCOMPARE(name->currentText(), QStringLiteral("Author"));

    QStringList mnemonics;
    // Collects the letter after the first '&' of every button's text, in lower case.
    for (QAbstractButton *b : d.findChildren<QAbstractButton *>()) {
        // The check on at + 1 skips a '&' at the very end of a text.
        const qsizetype at = b->text().indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < b->text().size())
            mnemonics << b->text().mid(at + 1, 1).toLower();
    }
    // Exactly one button may use p, so Alt+P reaches only one button.
    QCOMPARE(mnemonics.count(QStringLiteral("p")), 1);
}

VARNEL_TEST(TestHeadFrameDialogs)
#include "tst_headframedialogs.moc"
