// The tag catalogue and the insertion rules, without a window: every command's
// exact text, caret and use of the saved selection, the head lines, the BODY
// rule, the skeleton, FONT, INPUT, colours, keys and the WebProMode dialogs.
#include "testregistry.h"
#include "testutil.h"

#include "stringeditor.h"
#include "web/tagcatalogue.h"

#include <QSet>
#include <QTest>

using namespace Tags;

namespace {
// CR LF, the line break every multi-line snippet uses; expectations joined with a bare "\n" would
// never match.
const QString NL = QStringLiteral("\r\n");

// One expected outcome of a command run on "x[abc]y": its catalogue id, the marked text afterwards
// and the saved selection afterwards.
struct Row {
    const char *id;
    QString after;       // text with the caret as "|", starting from "x[abc]y"
    QString saved;       // SavedSelection afterwards (it was "old" before)
};

// Every command that inserts by itself, run on "x[abc]y" with "old" saved before.
QList<Row> rows()
{
    // none is a null QString: the expected saved selection for the toolbar's dd and li, which
    // leave the saved selection empty instead of keeping "old".
    const QString abc = QStringLiteral("abc"), old = QStringLiteral("old"), none;
    // Builds the plain wrap expectation: w("mHTb", "B") gives "x<B>abc</B>|y" with "abc" saved,
    // because a wrapping command both wraps and saves the selection.
    auto w = [&](const char *id, const char *tag) {
        const QString t = QString::fromLatin1(tag);
        return Row{id, QStringLiteral("x<") + t + QStringLiteral(">abc</") + t + QStringLiteral(">|y"), abc};
    };
    // Puts a snippet in place of the selection with the caret after it: x("<HR>") gives "x<HR>|y".
    // The "abc" is gone unless the snippet itself contains it.
    auto x = [](const QString &s) { return QStringLiteral("x") + s + QStringLiteral("|y"); };
    // Rows expecting old leave the saved selection alone; rows expecting abc copy the selection
    // there. A snippet without "abc" shows that the command replaced the selection instead of
    // wrapping it.
    return {
        {"mHimg", x(R"(<IMG ALT="" SRC="">)"), old},
        {"mHhr", x("<HR>"), old},
        {"mHspan", x(R"(<SPAN CLASS="">abc</SPAN>)"), abc},
        {"mHcomment", x("<!-- abc -->"), abc},
        {"mHHbase", x(R"(   <BASE HREF="" TARGET="">)"), old},
        {"mHHlink", x(R"(   <LINK HREF="" REL="stylesheet" TYPE="text/css">)"), old},
        {"mHHmeta",
         x(QStringLiteral(R"(   <META HTTP-EQUIV="Content-Language" CONTENT="cs">)") + NL
           + R"(   <META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1250">)" + NL
           + R"(   <META NAME="Author" CONTENT="">)" + NL + R"(   <META NAME="Description" CONTENT="">)" + NL
           + R"(   <META NAME="Keywords" CONTENT="">)"),
         old},
        {"mHHbody", x("<BODY>abc</BODY>"), abc},
        {"mHHhtml",
         x(QStringLiteral(R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">)") + NL + "<HTML>" + NL + "<HEAD>" + NL
           + "   <TITLE></TITLE>" + NL + R"(   <META NAME="Generator" CONTENT="Varnel Text Editor v1.2.3">)" + NL
           + R"(   <META NAME="Generator-WebSite" CONTENT="https://www.varnel.cz/">)" + NL + "</HEAD>" + NL + "<BODY>" + NL + "abc"
           + NL + "</BODY>" + NL + "</HTML>"),
         abc},
        {"mHTbr", x("<BR>"), old},
        w("mHTp", "P"), w("mHTdiv", "DIV"), w("mHTblockquote", "BLOCKQUOTE"), w("mHTb", "B"), w("mHTi", "I"), w("mHTu", "U"),
        w("mHTstrike", "STRIKE"), w("mHTh1", "H1"), w("mHTh2", "H2"), w("mHTh3", "H3"), w("mHTh4", "H4"), w("mHTh5", "H5"),
        w("mHTh6", "H6"), w("mHTbig", "BIG"), w("mHTsmall", "SMALL"), w("mHTsub", "SUB"), w("mHTsup", "SUP"), w("mHTpre", "PRE"),
        {"mHTacronym", x(R"(<ACRONYM TITLE="">abc</ACRONYM>)"), abc},
        w("mHTaddress", "ADDRESS"), w("mHTcite", "CITE"), w("mHTcode", "CODE"), w("mHTvar", "VAR"), w("mHTtt", "TT"),
        w("mHTins", "INS"), w("mHTdel", "DEL"), w("keyNobr", "NOBR"),
        {"mHAa", x(R"(<A HREF="" TITLE="">abc</A>)"), abc},
        {"mHAanchor", x(R"(<A NAME="">abc</A>)"), abc},
        {"mHAMmap", x(QStringLiteral(R"(<MAP NAME="">)") + NL + R"(   <AREA ALT="" COORDS="" HREF="" SHAPE="rect">)" + NL + "abc</MAP>"), abc},
        {"mHAMarea", x(R"(   <AREA ALT="" COORDS="" HREF="" SHAPE="rect">)"), old},
        {"mHLDdl", x(QStringLiteral("<DL>") + NL + "<DT></DT>" + NL + "   <DD>abc</DD>" + NL + "</DL>"), abc},
        w("mHLDdt", "DT"), w("mHLDdd", "DD"),
        {"mHLUul", x(QStringLiteral("<UL>") + NL + "   <LI>abc</LI>" + NL + "</UL>"), abc},
        w("mHLUli", "LI"),
        {"mHLOol", x(QStringLiteral("<OL>") + NL + "   <LI>abc</LI>" + NL + "</OL>"), abc},
        w("mHLOli", "LI"),
        // the toolbar's "dd" and "li": three spaces, then the empty element; the selection is lost
        {"tobList/dd", x("   <DD></DD>"), none},
        {"tobList/li", x("   <LI></LI>"), none},
        {"mHTtable", x(QStringLiteral("<TABLE>") + NL + "<TR>" + NL + "   <TD>abc</TD>" + NL + "</TR>" + NL + "</TABLE>"), abc},
        w("mHTcaption", "CAPTION"),
        {"mHTtr", x(QStringLiteral("<TR>") + NL + "   <TD>abc</TD>" + NL + "</TR>"), abc},
        w("mHTthead", "THEAD"), w("mHTtbody", "TBODY"), w("mHTtfoot", "TFOOT"), w("mHTtd", "TD"), w("mHTth", "TH"),
        {"mHTcolgroup", x(QStringLiteral("<COLGROUP>") + NL + R"(   <COL ALIGN="" VALIGN="" WIDTH="">)" + NL + "</COLGROUP>"), old},
        {"mHTcol", x(R"(   <COL ALIGN="" VALIGN="" WIDTH="">)"), old},
        // FORM: the selection on the line after the FORM tag, directly followed by the first INPUT
        {"mHFform",
         x(QStringLiteral(R"(<FORM ACTION="" METHOD="get">)") + NL + R"(abc   <INPUT NAME="" TYPE="text">)" + NL
           + R"(   <INPUT TYPE="submit" VALUE=" Odeslat... ">)" + NL + "</FORM>"),
         abc},
        {"mHFItext", x(R"(   <INPUT ID="" NAME="" TYPE="text">)"), old},
        {"mHFIpassword", x(R"(   <INPUT ID="" NAME="" TYPE="password">)"), old},
        {"mHFIcheckbox", x(R"(   <INPUT ID="" NAME="" TYPE="checkbox" VALUE="">)"), old},
        {"mHFIradio", x(R"(   <INPUT ID="" NAME="" TYPE="radio" VALUE="">)"), old},
        {"mHFIsubmit", x(R"(   <INPUT TYPE="submit" VALUE=" Odeslat... ">)"), old},
        {"mHFIreset", x(R"(   <INPUT TYPE="reset" VALUE=" Vymazat ">)"), old},
        {"mHFIbutton", x(R"(   <INPUT ID="" NAME="" TYPE="button" VALUE="">)"), old},
        {"mHFIimage", x(R"(   <INPUT ID="" NAME="" SRC="" TYPE="image">)"), old},
        {"mHFIfile", x(R"(   <INPUT ID="" NAME="" TYPE="file">)"), old},
        {"mHFIhidden", x(R"(   <INPUT NAME="" TYPE="hidden" VALUE="">)"), old},
        {"mHFSselect", x(QStringLiteral(R"(<SELECT ID="" NAME="">)") + NL + R"(   <OPTION VALUE="">abc</OPTION>)" + NL + "</SELECT>"), abc},
        {"mHFSoptgroup",
         x(QStringLiteral(R"(<OPTGROUP LABEL="">)") + NL + R"(   <OPTION LABEL="" VALUE="">abc</OPTION>)" + NL + "</OPTGROUP>"), abc},
        {"mHFSoption", x(R"(   <OPTION VALUE="">abc</OPTION>)"), abc},
        {"mHFbutton", x(R"(<BUTTON ID="" NAME="" TYPE="" VALUE="" TITLE="">abc</BUTTON>)"), abc},
        {"mHFtextarea", x(R"(<TEXTAREA COLS="40" ROWS="5" NAME="">abc</TEXTAREA>)"), abc},
        {"mHFfieldset", x(QStringLiteral("<FIELDSET>") + NL + "   <LEGEND></LEGEND>" + NL + "abc</FIELDSET>"), abc},
        {"mHFlegend", x("   <LEGEND>abc</LEGEND>"), abc},
        {"mHFlabel", x(R"(<LABEL ACCESSKEY="" FOR="">abc</LABEL>)"), abc},
        {"mHFframeset",
         x(QStringLiteral(R"(<FRAMESET COLS="200,*" ROWS="200,*">)") + NL + R"(   <FRAME FRAMEBORDER="0" NAME="" SRC="">)" + NL
           + R"(   <FRAME FRAMEBORDER="0" NAME="" SRC="">)" + NL
           + R"(   <NOFRAMES>Your web browser support not FRAMES. You click <A HREF="">here</A>.</NOFRAMES>)" + NL + "abc</FRAMESET>"),
         abc},
        {"mHFframe", x(R"(   <FRAME FRAMEBORDER="0" NAME="" SRC="">)"), old},
        {"mHFiframe", x(R"(<IFRAME FRAMEBORDER="0" HEIGHT="" NAME="" SRC="" WIDTH=""></IFRAME>)"), abc},
        {"mHOapplet",
         x(QStringLiteral(R"(<APPLET ALT="" CODE="" CODEBASE="" HEIGHT="" NAME="" WIDTH="">)") + NL + R"(   <PARAM NAME="" VALUE="">)" + NL
           + "abc</APPLET>"),
         abc},
        {"mHOobject",
         x(QStringLiteral(R"(<OBJECT ALT="" CLASSID="" DATA="" HEIGHT="" NAME="" TYPE="" WIDTH="">)") + NL
           + R"(   <PARAM NAME="" VALUE="">)" + NL + R"(   <OBJECT DATA="" TYPE=""></OBJECT>)" + NL + "abc</OBJECT>"),
         abc},
        {"mHOparam", x(R"(   <PARAM NAME="" VALUE="">)"), old},
        {"mHOscript", x(QStringLiteral(R"(<SCRIPT LANGUAGE="javascript" SRC=".js" TYPE="text/javascript"><!-- )") + NL + " --></SCRIPT>"), abc},
        {"mHOstyle", x(QStringLiteral(R"(<STYLE TYPE="text/css"><!-- )") + NL + "abc --></STYLE>"), abc},
        {"mHOembed", x(R"(<EMBED HEIGHT="" NAME="" SRC="" WIDTH="">abc</EMBED>)"), abc},
        {"keyNbsp", x("&nbsp;"), old},
        {"keyAt", x("&#x0040;"), old},
        {"keyHash", x("&#x0023;"), old},
        {"keyDollar", x("&#x0024;"), old},
        {"keyAmp", x("&amp;"), old},
        {"keyAlignCenter", x(R"( ALIGN="center")"), old},
        {"keyAlignLeft", x(R"( ALIGN="left")"), old},
        {"keyAlignRight", x(R"( ALIGN="right")"), old},
    };
}

// Commands that need a dialog of their own; tested apart.
const QSet<QString> kDialogCommands = {QStringLiteral("mHsymboly"), QStringLiteral("mHcolor"), QStringLiteral("mHTfont")};

// Sets only the saved-selection pointer and the version. The skeleton's generator META line
// expects "1.2.3". webProMode and the dialog hooks stay at their default values.
Context plainContext(QString *saved)
{
    Context ctx;
    ctx.savedSelection = saved;
    ctx.version = QStringLiteral("1.2.3");
    return ctx;
}

// Runs one command on a marked text and returns the marked result. A given context is used as it
// is, and then saved is ignored. Otherwise saved, or a local scratch string, becomes the saved
// selection, so commands that write it always have a target. An unknown id returns a marker string
// that names it, so the comparison fails and shows the id.
QString runOn(const QString &id, const QString &marked, QString *saved = nullptr, const Context *given = nullptr)
{
    QString scratch;
    StringEditor ed(marked);
    const Context ctx = given ? *given : plainContext(saved ? saved : &scratch);
    const TagCommand *cmd = find(id);
    if (!cmd)
        return QStringLiteral("<no command %1>").arg(id);
    // The return value of run is not checked here; everyCommand checks it for every row of the
    // table.
    run(*cmd, ed, ctx);
    return ed.marked();
}

// Ctrl+Shift plus the key, the modifier pair of most tag shortcuts in keys_data.
QKeyCombination cs(Qt::Key k) { return QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, k); }
} // namespace

// Lets QKeyCombination serve as a QTest data column and be read back with QFETCH in keys().
Q_DECLARE_METATYPE(QKeyCombination)

class TestTagCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // One data row per Row, named by the command id, so a failure names the command.
    void everyCommand_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("saved");
        for (const Row &r : rows())
            QTest::newRow(r.id) << QString::fromLatin1(r.id) << r.after << r.saved;
    }
    void everyCommand()
    {
        QFETCH(QString, id);
        QFETCH(QString, after);
        QFETCH(QString, saved);
        // Starts as "old" so that each row shows whether the command overwrote the saved selection
        // or left it alone.
        QString savedSelection = QStringLiteral("old");
        StringEditor ed(QStringLiteral("x[abc]y"));
        const TagCommand *cmd = find(id);
        QVERIFY2(cmd, qPrintable(id));
        // Every command in the table must report success when run on the sample.
        QVERIFY(run(*cmd, ed, plainContext(&savedSelection)));
        QCOMPARE(ed.marked(), after);
        QCOMPARE(savedSelection, saved);
        // The four commands that act on their own window's editor leave the focus alone.
        const bool own = id == QLatin1String("mHTbr") || id == QLatin1String("mHTacronym") || id == QLatin1String("mHFbutton")
                         || id == QLatin1String("mHFlegend");
        // Every command outside those four must call the editor's focus at least once; the four
        // must not call it at all.
        QCOMPARE(ed.focusCalls > 0, !own);
    }

    // The table above covers the catalogue, and the menu items have unique names.
    void tableCoversTheCatalogue()
    {
        // Ids exercised by the table above.
        QSet<QString> tested;
        for (const Row &r : rows())
            tested << QString::fromLatin1(r.id);
        QSet<QString> ids;
        // Fails on a duplicate id, and on any catalogue command missing from the table unless it
        // is one of the three dialog commands.
        for (const TagCommand &c : catalogue()) {
            QVERIFY2(!ids.contains(c.id), qPrintable(c.id));
            ids << c.id;
            if (!kDialogCommands.contains(c.id))
                QVERIFY2(tested.contains(c.id), qPrintable(QStringLiteral("untested: ") + c.id));
        }
        // The reverse check: a table row whose id is not in the catalogue also fails.
        // std::as_const keeps the range-for from detaching the set.
        for (const QString &t : std::as_const(tested))
            QVERIFY2(ids.contains(t), qPrintable(t));
    }

    void wrapRules_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // With nothing selected the pair goes in empty and the caret lands behind the closing tag,
        // not between the tags.
        QTest::newRow("B empty: caret behind the closing tag") << "mHTb" << "x|y" << "x<B></B>|y";
        // A selection over several lines is wrapped as it is, line break and indent included.
        QTest::newRow("B over lines keeps the text") << "mHTb" << "[a\r\n  b]" << "<B>a\r\n  b</B>|";
        // The toolbar's li drops the selection, unlike the menu's LI on the next row, which wraps
        // it.
        QTest::newRow("toolbar li replaces the text") << "tobList/li" << "x[abc]y" << "x   <LI></LI>|y";
        QTest::newRow("menu li wraps it") << "mHLUli" << "x[abc]y" << "x<LI>abc</LI>|y";
        // With nothing selected the comment keeps both padding spaces: "<!-- " + "" + " -->".
        QTest::newRow("comment empty") << "mHcomment" << "|" << "<!--  -->|";
        // COLGROUP never wraps: the selection is replaced by the fixed block, and the caret goes
        // after it.
        QTest::newRow("COLGROUP replaces the selection") << "mHTcolgroup" << "[abc]"
                                                         << "<COLGROUP>\r\n   <COL ALIGN=\"\" VALIGN=\"\" WIDTH=\"\">\r\n</COLGROUP>|";
    }
    void wrapRules()
    {
        QFETCH(QString, id);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // No saved pointer and no context are passed, so the saved selection goes to runOn's
        // scratch string.
        QCOMPARE(runOn(id, before), after);
    }

    void headLines_data()
    {
        // The same five META lines as the catalogue table. They carry no trailing line break.
        const QString meta = QStringLiteral(R"(   <META HTTP-EQUIV="Content-Language" CONTENT="cs">)") + NL
                             + R"(   <META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=windows-1250">)" + NL
                             + R"(   <META NAME="Author" CONTENT="">)" + NL + R"(   <META NAME="Description" CONTENT="">)" + NL
                             + R"(   <META NAME="Keywords" CONTENT="">)";
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Without a </HEAD> the lines go in at the caret, and nothing is added after the last
        // line.
        QTest::newRow("META at the caret, no line break after the last line") << "mHHmeta" << "ab|cd" << "ab" + meta + "|cd";
        // Only the first </HEAD> counts. The lines and a CR LF go in before it, and the caret
        // moves behind it, whatever the old caret position. The later </HEAD> after BODY stays
        // untouched.
        QTest::newRow("META before the first </HEAD>, wherever the caret is")
            << "mHHmeta" << "<HEAD>\r\n</HEAD>\r\n<BODY>x|</BODY></HEAD>"
            << "<HEAD>\r\n" + meta + "\r\n</HEAD>|\r\n<BODY>x</BODY></HEAD>";
        // The search ignores case. The closing tag found is written back as "</HEAD>" in upper
        // case, after the inserted line and its CR LF.
        QTest::newRow("</head> in lower case is found and written upper case")
            << "mHHbase" << "<head></head>|" << "<head>   <BASE HREF=\"\" TARGET=\"\">\r\n</HEAD>|";
        // With a selection, only the selection is searched. The </HEAD> outside it is ignored and
        // the selection is replaced at its place.
        QTest::newRow("a selection without </HEAD> is replaced") << "mHHmeta" << "<HEAD>[abc]</HEAD>" << "<HEAD>" + meta + "|</HEAD>";
        // The </HEAD> inside the selection is found, so LINK goes before it and the caret ends
        // behind it.
        QTest::newRow("LINK into the selected head")
            << "mHHlink" << "[<HEAD></HEAD>]" << "<HEAD>   <LINK HREF=\"\" REL=\"stylesheet\" TYPE=\"text/css\">\r\n</HEAD>|";
    }
    void headLines()
    {
        QFETCH(QString, id);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QCOMPARE(runOn(id, before), after);
    }

    void bodyRule_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("saved");
        // The caret jumps to just behind the first <BODY>. The text is unchanged, and the saved
        // selection is overwritten with an empty string.
        QTest::newRow("nothing selected, <BODY> present: only the caret moves") << "<BODY>\r\ntext|" << "<BODY>|\r\ntext" << "";
        // A selected word is wrapped even though a <BODY> is already in the text, and the word is
        // saved.
        QTest::newRow("a word selected is wrapped") << "<BODY>\r\n[word]" << "<BODY>\r\n<BODY>word</BODY>|" << "word";
        // No <BODY> anywhere: an empty pair is inserted at the caret, and the caret is left behind
        // it.
        QTest::newRow("no <BODY> in the text") << "a|b" << "a<BODY></BODY>|b" << "";
        // The selection holds the <BODY> it finds: the text stays, nothing is doubled.
        QTest::newRow("selection containing <BODY>") << "x[a<BODY>b]y" << "xa<BODY>|by" << "a<BODY>b";
        // The tag is found in lower case and written upper case. The saved selection keeps the
        // text exactly as it was selected, "<body>b".
        QTest::newRow("selection containing <body>") << "[<body>b]" << "<BODY>|b" << "<body>b";
    }
    void bodyRule()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, saved);
        // "old" before each row shows that every case overwrites the saved selection, with an
        // empty string when nothing was selected.
        QString s = QStringLiteral("old");
        QCOMPARE(runOn(QStringLiteral("mHHbody"), before, &s), after);
        QCOMPARE(s, saved);
    }

    // The selection sits on its own line between <BODY> and </BODY>, and the caret ends after
    // </HTML>.
    void skeletonKeepsTheSelectionInsideBody()
    {
        const QString after = runOn(QStringLiteral("mHHhtml"), QStringLiteral("[Ahoj]"));
        QVERIFY(after.contains(QStringLiteral("<BODY>\r\nAhoj\r\n</BODY>")));
        QVERIFY(after.endsWith(QStringLiteral("</HTML>|")));
    }

    void fontCommand_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        // The colour is read with red in the low byte: 255 is #FF0000 and 16711680 is #0000FF, the
        // same order PickHtmlColor uses.
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("effects");   // 1 bold, 2 italic, 4 strike, 8 underline
        QTest::addColumn<QString>("after");
        // The attributes come out in the order COLOR, FACE, SIZE. Bold and underline nest inside
        // FONT, with B outside U.
        QTest::newRow("bold underlined red 12 Arial")
            << "Arial" << 12.0 << 255 << (1 | 8) << R"(<FONT COLOR="#FF0000" FACE="Arial" SIZE="12"><B><U>abc</U></B></FONT>|)";
        // Black (0) writes no COLOR attribute at all.
        QTest::newRow("black has no COLOR") << "Arial" << 12.0 << 0 << (1 | 8) << R"(<FONT FACE="Arial" SIZE="12"><B><U>abc</U></B></FONT>|)";
        // An empty name and a zero size drop FACE and SIZE, leaving a bare <FONT>. All four
        // effects nest in the fixed order B, I, STRIKE, U, outermost first.
        QTest::newRow("every effect, in order") << "" << 0.0 << 0 << 15 << "<FONT><B><I><STRIKE><U>abc</U></STRIKE></I></B></FONT>|";
        // 10.5 is written as "10.5", while 12.0 in the rows above is written as "12". The blue
        // value 16711680 gives "#0000FF".
        QTest::newRow("fractional size") << "Times" << 10.5 << 16711680 << 0 << R"(<FONT COLOR="#0000FF" FACE="Times" SIZE="10.5">abc</FONT>|)";
    }
    void fontCommand()
    {
        QFETCH(QString, name);
        QFETCH(double, size);
        QFETCH(int, color);
        QFETCH(int, effects);
        QFETCH(QString, after);
        QString saved;
        Context ctx = plainContext(&saved);
        // Stands in for the font dialog: returns the row's choice, with the effect bits decoded as
        // the column comment lists them.
        ctx.pickFont = [&]() -> std::optional<FontChoice> {
            FontChoice f;
            f.name = name;
            f.size = size;
            f.color = color;
            f.bold = effects & 1;
            f.italic = effects & 2;
            f.strike = effects & 4;
            f.underline = effects & 8;
            return f;
        };
        // The context is given, so runOn's saved argument is not used.
        QCOMPARE(runOn(QStringLiteral("mHTfont"), QStringLiteral("[abc]"), nullptr, &ctx), after);
    }

    void cancelledDialogsChangeNothing()
    {
        QString saved = QStringLiteral("old");
        Context ctx = plainContext(&saved);
        // Empty optionals stand for a dialog closed without a choice.
        ctx.pickFont = [] { return std::optional<FontChoice>(); };
        ctx.pickColor = [] { return std::optional<int>(); };
        QCOMPARE(runOn(QStringLiteral("mHTfont"), QStringLiteral("x[abc]y"), nullptr, &ctx), QStringLiteral("x[abc]y"));
        QCOMPARE(runOn(QStringLiteral("mHcolor"), QStringLiteral("x[abc]y"), nullptr, &ctx), QStringLiteral("x[abc]y"));
        // Neither cancelled command copied the selection.
        QCOMPARE(saved, QStringLiteral("old"));
    }

    void colorCommandInsertsTheHexValue()
    {
        QString saved;
        Context ctx = plainContext(&saved);
        ctx.pickColor = [] { return std::optional<int>(255 + 128 * 256); };   // orange
        // 255 + 128 * 256 = 0x0080FF: red FF, green 80, blue 00, written as "#FF8000" in place of
        // the selection.
        QCOMPARE(runOn(QStringLiteral("mHcolor"), QStringLiteral("x[abc]y"), nullptr, &ctx), QStringLiteral("x#FF8000|y"));
    }

    void pickHtmlColor_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("html");
        QTest::newRow("black") << 0 << "#000000";
        QTest::newRow("red") << 255 << "#FF0000";
        QTest::newRow("blue") << 16711680 << "#0000FF";
        // Each component is padded to two upper-case hex digits. << binds tighter than |, so the
        // value is 0x0C0B0A, and that is written as #0A0B0C.
        QTest::newRow("one-digit components") << (0x0A | 0x0B << 8 | 0x0C << 16) << "#0A0B0C";
        QTest::newRow("white") << 16777215 << "#FFFFFF";
    }
    void pickHtmlColor()
    {
        QFETCH(int, value);
        QFETCH(QString, html);
        QCOMPARE(PickHtmlColor(value), html);
    }

    // An INPUT type the catalogue does not know yields an empty string.
    void unknownInputType() { QCOMPARE(inputAttributes(QStringLiteral("range")), QString()); }

    void keys_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("id");
        // Keys taken with Ctrl+Shift. Several keys may lead to one command, as 9, G and ( all lead
        // to mHimg.
        const struct {
            Qt::Key key;
            const char *id;
        } shifted[] = {{Qt::Key_9, "mHimg"}, {Qt::Key_G, "mHimg"}, {Qt::Key_W, "mHspan"}, {Qt::Key_J, "mHcomment"},
                       {Qt::Key_M, "mHHmeta"}, {Qt::Key_Return, "mHTbr"}, {Qt::Key_P, "mHTp"}, {Qt::Key_D, "mHTdiv"},
                       {Qt::Key_Q, "mHTblockquote"}, {Qt::Key_B, "mHTb"}, {Qt::Key_I, "mHTi"}, {Qt::Key_U, "mHTu"},
                       {Qt::Key_K, "mHTstrike"}, {Qt::Key_H, "mHTh1"}, {Qt::Key_S, "mHTsmall"}, {Qt::Key_C, "mHTcode"},
                       {Qt::Key_V, "mHTvar"}, {Qt::Key_N, "keyNobr"}, {Qt::Key_A, "mHAa"}, {Qt::Key_L, "mHLUli"},
                       {Qt::Key_R, "mHTtr"}, {Qt::Key_T, "mHTtd"}, {Qt::Key_F, "mHFform"}, {Qt::Key_X, "mHFItext"},
                       {Qt::Key_O, "mHFSoption"}, {Qt::Key_Z, "mHOscript"}, {Qt::Key_Y, "mHOstyle"}, {Qt::Key_E, "mHOembed"},
                       {Qt::Key_Space, "keyNbsp"}, {Qt::Key_2, "keyAt"}, {Qt::Key_3, "keyHash"}, {Qt::Key_4, "keyDollar"},
                       {Qt::Key_7, "keyAmp"},
                       // the same keys where Shift+digit gives the character
                       {Qt::Key_At, "keyAt"}, {Qt::Key_NumberSign, "keyHash"}, {Qt::Key_Dollar, "keyDollar"},
                       {Qt::Key_Ampersand, "keyAmp"}, {Qt::Key_ParenLeft, "mHimg"}};
        // The row name comes from QKeySequence's text for the key, so each Ctrl+Shift row gets a
        // readable, distinct name.
        for (const auto &k : shifted)
            QTest::newRow(qPrintable(QStringLiteral("Ctrl+Shift+") + QKeySequence(k.key).toString())) << cs(k.key) << k.id;
        // Enter on the keypad carries KeypadModifier and must still reach BR.
        QTest::newRow("keypad Enter") << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier, Qt::Key_Enter)
                                      << "mHTbr";
        // Keys taken with Ctrl alone. An empty id means forKey must return null for that
        // combination.
        const struct {
            Qt::Key key;
            const char *id;
        } plain[] = {{Qt::Key_B, "mHTb"}, {Qt::Key_I, "mHTi"}, {Qt::Key_U, "mHTu"}, {Qt::Key_D, "mHTfont"},
                     {Qt::Key_E, "keyAlignCenter"}, {Qt::Key_L, "keyAlignLeft"}, {Qt::Key_R, "keyAlignRight"},
                     {Qt::Key_Q, ""}, {Qt::Key_S, ""}, {Qt::Key_C, ""}};
        for (const auto &k : plain)
            QTest::newRow(qPrintable(QStringLiteral("Ctrl+") + QKeySequence(k.key).toString()))
                << QKeyCombination(Qt::ControlModifier, k.key) << k.id;
    }
    void keys()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(QString, id);
        const TagCommand *c = forKey(key);
        // A null result is compared as an empty id.
        QCOMPARE(c ? c->id : QString(), id);
    }

    void noTwoCommandsShareAKey()
    {
        // Combinations are compared by toCombined(). A key listed twice, whether within one
        // command or across two, fails and names the command that repeats it.
        QSet<int> seen;
        for (const TagCommand &c : catalogue())
            for (QKeyCombination k : c.keys) {
                QVERIFY2(!seen.contains(k.toCombined()), qPrintable(c.id));
                seen << k.toCombined();
            }
    }

    void toolbarKeysReachTheirCommands_data()
    {
        QTest::addColumn<QString>("toolbar");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("id");
        // The button "h" and the entry "h1" both reach the same H1 command.
        QTest::newRow("h button") << "tobText" << "h" << "mHTh1";
        QTest::newRow("h1 entry") << "tobText" << "h1" << "mHTh1";
        QTest::newRow("h6 entry") << "tobText" << "h6" << "mHTh6";
        QTest::newRow("table on two toolbars") << "tobHTML" << "table" << "mHTtable";
        QTest::newRow("table") << "tobTable" << "table" << "mHTtable";
        // On tobList, "dd" finds its own command, tobList/dd, which replaces the selection, not
        // the menu's mHLDdd.
        QTest::newRow("dd differs from the menu") << "tobList" << "dd" << "tobList/dd";
        QTest::newRow("password input") << "tobForm" << "password" << "mHFIpassword";
        QTest::newRow("map on Other") << "tobOther" << "map" << "mHAMmap";
        // A key no toolbar entry has gives null, compared as an empty id.
        QTest::newRow("unknown") << "tobText" << "nothing" << "";
    }
    void toolbarKeysReachTheirCommands()
    {
        QFETCH(QString, toolbar);
        QFETCH(QString, key);
        QFETCH(QString, id);
        const TagCommand *c = forToolbar(toolbar, key);
        QCOMPARE(c ? c->id : QString(), id);
    }

    // While WebProMode is on, a command with a dialog opens it; without the dialog
    // (not built yet) the snippet is inserted.
    void webProModeOpensTheDialog()
    {
        QString saved = QStringLiteral("old");
        QStringList opened;
        Context ctx = plainContext(&saved);
        ctx.webProMode = true;
        // The hook accepts only the span and INPUT dialogs and records them as "dialog:arg".
        // Returning false for every other dialog makes the command fall back to its snippet.
        ctx.openDialog = [&](const TagCommand &c) {
            if (c.dialog != QLatin1String("frmHspan") && c.dialog != QLatin1String("frmHinput"))
                return false;
            opened << c.dialog + QLatin1Char(':') + c.arg;
            return true;
        };
        // the dialog uses the selection: copied before it opens; nothing inserted
        QCOMPARE(runOn(QStringLiteral("mHspan"), QStringLiteral("x[abc]y"), nullptr, &ctx), QStringLiteral("x[abc]y"));
        // The span dialog opened instead of inserting: the text is unchanged, and the selection
        // was copied beforehand.
        QCOMPARE(saved, QStringLiteral("abc"));
        // the INPUT dialog learns the type
        saved = QStringLiteral("old");
        // The checkbox command hands "checkbox" as arg to the INPUT dialog, and does not touch the
        // saved selection.
        runOn(QStringLiteral("mHFIcheckbox"), QStringLiteral("x[abc]y"), nullptr, &ctx);
        // The span command's arg is empty, hence "frmHspan:".
        QCOMPARE(opened, (QStringList{"frmHspan:", "frmHinput:checkbox"}));
        QCOMPARE(saved, QStringLiteral("old"));
        // no IMG dialog yet: the snippet goes in
        QCOMPARE(runOn(QStringLiteral("mHimg"), QStringLiteral("x[abc]y"), nullptr, &ctx), QStringLiteral("x<IMG ALT=\"\" SRC=\"\">|y"));
        // commands without a dialog are not affected
        QCOMPARE(runOn(QStringLiteral("mHTb"), QStringLiteral("[abc]"), nullptr, &ctx), QStringLiteral("<B>abc</B>|"));
    }

    void symbolsOnlyOpenTheirWindow()
    {
        QString saved;
        int opened = 0;
        Context ctx = plainContext(&saved);
        // Accepts every dialog but counts only the symbols window. webProMode is off here, so the
        // window opens whatever the mode is.
        ctx.openDialog = [&](const TagCommand &c) {
            opened += c.dialog == QLatin1String("frmSymbols");
            return true;
        };
        // The symbols command inserts nothing and leaves the selection as it was.
        QCOMPARE(runOn(QStringLiteral("mHsymboly"), QStringLiteral("x[abc]y"), nullptr, &ctx), QStringLiteral("x[abc]y"));
        QCOMPARE(opened, 1);
    }

    void registeredDialogs()
    {
        int calls = 0;
        QString type;
        // The handler receives the command itself; for mHFIradio its arg is "radio".
        registerDialog(QStringLiteral("testDialog"), [&](const TagCommand &c) {
            ++calls;
            type = c.arg;
        });
        QVERIFY(hasDialog(QStringLiteral("testDialog")));
        // find is dereferenced directly, so the test relies on mHFIradio being in the catalogue.
        QVERIFY(openRegisteredDialog(QStringLiteral("testDialog"), *find(QStringLiteral("mHFIradio"))));
        QCOMPARE(calls, 1);
        QCOMPARE(type, QStringLiteral("radio"));
        // Registering an empty function removes the entry: hasDialog turns false and opening
        // fails.
        registerDialog(QStringLiteral("testDialog"), {});
        QVERIFY(!hasDialog(QStringLiteral("testDialog")));
        QVERIFY(!openRegisteredDialog(QStringLiteral("testDialog"), *find(QStringLiteral("mHFIradio"))));
    }
};

VARNEL_TEST(TestTagCatalogue)
#include "tst_tagcatalogue.moc"
