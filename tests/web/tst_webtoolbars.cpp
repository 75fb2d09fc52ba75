// The web toolbars of the main window: each tag button runs its catalogue
// command, the "h" drop-down, the attribute buttons' texts, and the symbol
// replacement (exact result, one undo step, caret kept, a second run changes
// nothing, text documents and broken symbol files leave the text alone).
#include "testregistry.h"
#include "appfixture.h"

#include "stringeditor.h"
#include "documents/docwindow.h"
#include "documents/undohistory.h"
#include "platform/richtextbox.h"
#include "web/frmweb.h"
#include "web/webtoolbars.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {
// Line break used to join the lines of expected texts, so the editor's text is compared against CR
// LF pairs.
const QString NL = QStringLiteral("\r\n");

// The editor's text with the caret as "|" or the selection in brackets.
QString marked(RichTextBox *box)
{
    QString t = box->Text();
    const int s = box->SelStart(), n = box->SelLength();
    if (n > 0) {
        // The closing bracket goes in first so that inserting '[' at s does not move it: "xabcy"
        // with start 1 and length 3 becomes "xabc]y" and then "x[abc]y".
        t.insert(s + n, QLatin1Char(']'));
        t.insert(s, QLatin1Char('['));
    } else {
        // With no selection only the caret is shown, e.g. start 3 on "abcd" gives "abc|d".
        t.insert(s, QLatin1Char('|'));
    }
    return t;
}

// Counterpart of marked: takes a marked string such as "x[abc]y" and applies the text, start and
// length that StringEditor gives for it to the editor.
void setMarked(RichTextBox *box, const QString &m)
{
    StringEditor e(m);
    // The text is set before selecting, so the selection range refers to the new text.
    box->setText(e.text);
    box->select(e.start, e.length);
}
} // namespace

// Drives the web toolbars through the main window of a fresh fixture and checks their results
// against the tag catalogue run alone, plus the symbol replacement button.
class TestWebToolbars : public QObject
{
    Q_OBJECT
private:
    // Shared by every test function; init starts it and cleanup stops it, so each test works on
    // the window of its own start.
    AppFixture f;

    // WebMode is set before the document is created; the tests then check isWeb() against the
    // requested mode. processEvents lets queued work for the new window run before the test
    // touches it.
    DocWindow *newDoc(bool web)
    {
        f.main->settings().WebMode = web;
        DocWindow *w = f.docs().newDocument();
        QApplication::processEvents();
        return w;
    }
    // Looked up on each call rather than kept, so it always follows the main window the fixture
    // currently holds.
    WebToolbars *bars() { return f.main->findChild<WebToolbars *>(); }
    // Copies the symbol file from the source tree into the fixture's data folder. An old copy is
    // removed first because QFile::copy does not overwrite an existing file. A failed QVERIFY here
    // only returns from this helper.
    void shipSymbolFile()
    {
        QDir().mkpath(f.dir + QStringLiteral("/data"));
        QFile::remove(f.dir + QStringLiteral("/data/convert_symbols.txt"));
        QVERIFY(QFile::copy(QStringLiteral(VARNEL_SOURCE_DIR "/data/convert_symbols.txt"),
                            f.dir + QStringLiteral("/data/convert_symbols.txt")));
    }

private slots:
    // Each test gets a freshly started fixture.
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // The buttons of each toolbar in their order, each with a picture and a tooltip;
    // the tabs show one toolbar at a time.
    void toolbars_data()
    {
        // "keys" lists the part of each action's object name after the slash, in toolbar order,
        // with separators skipped.
        QTest::addColumn<QString>("toolbar");
        QTest::addColumn<QString>("keys");
        QTest::newRow("html") << "tobHTML" << "html base link meta body a anchor img table hr span comment symbols color";
        QTest::newRow("text") << "tobText"
                              << "br p div blockquote font h b i u strike big small sub sup acronym address pre tt";
        QTest::newRow("list") << "tobList" << "dl dt dd ul ol li";
        QTest::newRow("table") << "tobTable" << "table tr thead tbody tfoot td th colgroup col caption";
        QTest::newRow("form") << "tobForm"
                              << "form text password checkbox radio submit reset button image file hidden select optgroup "
                                 "option textarea label fieldset";
        QTest::newRow("frame") << "tobFrame" << "frameset frame iframe";
        QTest::newRow("other") << "tobOther" << "applet object param script style embed map area";
        QTest::newRow("attributes") << "tobAtribut"
                                    << "left center right justify top middle bottom color bgcolor width height border class "
                                       "style id name alt title lt gt ltgt nbsp amp copy reg quot repsymbol";
    }
    void toolbars()
    {
        QFETCH(QString, toolbar);
        QFETCH(QString, keys);
        // Toolbars are found by object name, so the names in the data rows must match the object
        // names the window gives them.
        auto *bar = f.main->findChild<QToolBar *>(toolbar);
        QVERIFY(bar);
        QStringList seen;
        for (QAction *a : bar->actions()) {
            if (a->isSeparator())
                continue;
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
            QVERIFY(!a->toolTip().isEmpty());
            QVERIFY(a->isEnabled());
            // section(1) keeps everything after the first slash: "tobText/b" gives "b".
            seen << a->objectName().section(QLatin1Char('/'), 1);
        }
        QCOMPARE(seen.join(QLatin1Char(' ')), keys);

        // Only these seven toolbars sit on tabs, in this order, so a toolbar's index here is its
        // tab index ("tobList" is tab 2). The attributes toolbar is absent, indexOf gives -1 and
        // the tab check is skipped.
        const int tab = QStringList{"tobHTML", "tobText", "tobList", "tobTable", "tobForm", "tobFrame", "tobOther"}.indexOf(toolbar);
        if (tab >= 0) {
            f.main->tasWeb->setCurrentIndex(tab);
            QCOMPARE(f.main->webToolbars->currentWidget(), bar);
        }
    }

    void tooltips()
    {
        // Reads the tooltip of an action found by its full id through the toolbars' command set.
        auto tip = [this](const char *id) { return bars()->commands().action(QLatin1String(id))->toolTip(); };
        QCOMPARE(tip("tobHTML/a"), QStringLiteral("<A> Odkaz k jinému soubor (Ctrl+Shift+A)"));
        QCOMPARE(tip("tobHTML/anchor"), QStringLiteral("<A NAME=\"\"> Určení cíle ve stránce"));
        QCOMPARE(tip("tobText/b"), QStringLiteral("<B> Tučné písmo (Ctrl+B)"));
        QCOMPARE(tip("tobOther/map"), QStringLiteral("<MAP> Obazová mapa"));
        QCOMPARE(tip("tobAtribut/lt"), QStringLiteral("&lt;"));
        QCOMPARE(tip("tobAtribut/ltgt"), QStringLiteral("&lt; &gt;"));
        QCOMPARE(tip("tobAtribut/left"), QStringLiteral("ALIGN=\"left\" (vlevo) (Ctrl+L)"));
        QCOMPARE(tip("tobAtribut/repsymbol"), QStringLiteral("Nahrazení symbolu"));

        // "h" is H1 itself, its arrow offers H1 to H6.
        auto *h = f.main->findChild<QToolBar *>(QStringLiteral("tobText"))->findChild<QToolButton *>(QStringLiteral("tobText/h"));
        QVERIFY(h && h->menu());
        // MenuButtonPopup means a click on the body runs the button's own action, while the arrow
        // opens the H1 to H6 menu.
        QCOMPARE(h->popupMode(), QToolButton::MenuButtonPopup);
        QStringList entries;
        for (QAction *a : h->menu()->actions())
            entries << a->text();
        QCOMPARE(entries, (QStringList{"<H1> Největší", "<H2>", "<H3>", "<H4>", "<H5>", "<H6> Nejmenší"}));
    }

    // Each button runs the catalogue command of its key: on "x[abc]y" of a web
    // document (WebProMode off) it leaves what that command leaves; a few rows
    // give the exact text as well.
    void tagButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("exact");   // empty: as the command run alone
        const QString none;
        // Pairs a button id with the catalogue command id that Tags::forToolbar must give for it.
        struct R {
            const char *button, *command;
        };
        // Most command ids differ from the button id, but "tobList/dd" and "tobList/li" expect the
        // button id itself, and both "tobText/h" and "tobText/h1" expect mHTh1.
        const R rows[] = {
            {"tobHTML/html", "mHHhtml"},     {"tobHTML/base", "mHHbase"},       {"tobHTML/link", "mHHlink"},
            {"tobHTML/meta", "mHHmeta"},     {"tobHTML/body", "mHHbody"},       {"tobHTML/a", "mHAa"},
            {"tobHTML/anchor", "mHAanchor"}, {"tobHTML/img", "mHimg"},          {"tobHTML/table", "mHTtable"},
            {"tobHTML/hr", "mHhr"},          {"tobHTML/span", "mHspan"},        {"tobHTML/comment", "mHcomment"},
            {"tobHTML/color", "mHcolor"},    {"tobText/br", "mHTbr"},           {"tobText/p", "mHTp"},
            {"tobText/div", "mHTdiv"},       {"tobText/blockquote", "mHTblockquote"},
            {"tobText/h", "mHTh1"},          {"tobText/h1", "mHTh1"},           {"tobText/h2", "mHTh2"},
            {"tobText/h3", "mHTh3"},         {"tobText/h4", "mHTh4"},           {"tobText/h5", "mHTh5"},
            {"tobText/h6", "mHTh6"},         {"tobText/b", "mHTb"},             {"tobText/i", "mHTi"},
            {"tobText/u", "mHTu"},           {"tobText/strike", "mHTstrike"},   {"tobText/big", "mHTbig"},
            {"tobText/small", "mHTsmall"},   {"tobText/sub", "mHTsub"},         {"tobText/sup", "mHTsup"},
            {"tobText/acronym", "mHTacronym"}, {"tobText/address", "mHTaddress"}, {"tobText/pre", "mHTpre"},
            {"tobText/tt", "mHTtt"},         {"tobList/dl", "mHLDdl"},          {"tobList/dt", "mHLDdt"},
            {"tobList/dd", "tobList/dd"},    {"tobList/ul", "mHLUul"},          {"tobList/ol", "mHLOol"},
            {"tobList/li", "tobList/li"},    {"tobTable/table", "mHTtable"},    {"tobTable/tr", "mHTtr"},
            {"tobTable/thead", "mHTthead"},  {"tobTable/tbody", "mHTtbody"},    {"tobTable/tfoot", "mHTtfoot"},
            {"tobTable/td", "mHTtd"},        {"tobTable/th", "mHTth"},          {"tobTable/colgroup", "mHTcolgroup"},
            {"tobTable/col", "mHTcol"},      {"tobTable/caption", "mHTcaption"}, {"tobForm/form", "mHFform"},
            {"tobForm/text", "mHFItext"},    {"tobForm/password", "mHFIpassword"}, {"tobForm/checkbox", "mHFIcheckbox"},
            {"tobForm/radio", "mHFIradio"},  {"tobForm/submit", "mHFIsubmit"},  {"tobForm/reset", "mHFIreset"},
            {"tobForm/button", "mHFIbutton"}, {"tobForm/image", "mHFIimage"},   {"tobForm/file", "mHFIfile"},
            {"tobForm/hidden", "mHFIhidden"}, {"tobForm/select", "mHFSselect"}, {"tobForm/optgroup", "mHFSoptgroup"},
            {"tobForm/option", "mHFSoption"}, {"tobForm/textarea", "mHFtextarea"}, {"tobForm/label", "mHFlabel"},
            {"tobForm/fieldset", "mHFfieldset"}, {"tobFrame/frameset", "mHFframeset"}, {"tobFrame/frame", "mHFframe"},
            {"tobFrame/iframe", "mHFiframe"}, {"tobOther/applet", "mHOapplet"}, {"tobOther/object", "mHOobject"},
            {"tobOther/param", "mHOparam"},  {"tobOther/script", "mHOscript"},  {"tobOther/style", "mHOstyle"},
            {"tobOther/embed", "mHOembed"},  {"tobOther/map", "mHAMmap"},       {"tobOther/area", "mHAMarea"},
        };
        // Exact results for a few buttons only; exact.value gives an empty string for every other
        // button, which the test reads as "no exact check".
        const QHash<QString, QString> exact = {
            {QStringLiteral("tobTable/table"),
             QStringLiteral("x<TABLE>") + NL + "<TR>" + NL + "   <TD>abc</TD>" + NL + "</TR>" + NL + "</TABLE>|y"},
            {QStringLiteral("tobText/h"), QStringLiteral("x<H1>abc</H1>|y")},
            {QStringLiteral("tobText/h4"), QStringLiteral("x<H4>abc</H4>|y")},
            {QStringLiteral("tobList/li"), QStringLiteral("x   <LI></LI>|y")},
            {QStringLiteral("tobForm/submit"), QStringLiteral(R"(x   <INPUT TYPE="submit" VALUE=" Odeslat... ">|y)")},
            {QStringLiteral("tobHTML/color"), QStringLiteral("x#FF8000|y")},
        };
        // Each row is named after its button id, so a failure names the button.
        for (const R &r : rows)
            QTest::newRow(r.button) << QString::fromLatin1(r.button) << QString::fromLatin1(r.command)
                                    << exact.value(QString::fromLatin1(r.button));
    }
    void tagButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, command);
        QFETCH(QString, exact);
        // With red in the low byte, 0x0080FF is red FF, green 80 and blue 00, which is the
        // "#FF8000" the color row expects.
        const int orange = 0x0080FF;   // red in the low byte
        // Any color dialog the button opens answers with orange; every other dialog request gets
        // an empty QVariant.
        f.extra = [orange](const Dialogs::Request &r) { return r.kind == Dialogs::Kind::Color ? QVariant(orange) : QVariant(); };
        DocWindow *w = newDoc(true);
        QVERIFY(w && w->isWeb());
        setMarked(w->rtbText, QStringLiteral("x[abc]y"));

        // "tobText/h4" splits into toolbar "tobText" and key "h4".
        const QString toolbar = button.section(QLatin1Char('/'), 0, 0), key = button.section(QLatin1Char('/'), 1);
        const Tags::TagCommand *cmd = Tags::forToolbar(toolbar, key);
        QVERIFY(cmd);
        QCOMPARE(cmd->id, command);

        // What the command does alone.
        StringEditor alone(QStringLiteral("x[abc]y"));
        QString saved;
        Tags::Context ctx;
        ctx.savedSelection = &saved;
        ctx.version = Tags::programVersion();
        ctx.charset = QStringLiteral("utf-8");   // a new document is written in UTF-8 (the options' default)
        ctx.pickColor = [orange] { return std::optional<int>(orange); };
        QVERIFY(Tags::run(*cmd, alone, ctx));

        QVERIFY(bars()->trigger(button));
        // Comparing marked forms checks the caret and selection as well as the text.
        QCOMPARE(marked(w->rtbText), alone.marked());
        if (!exact.isEmpty())
            QCOMPARE(marked(w->rtbText), exact);
    }

    // With WebProMode the buttons open what the catalogue names for them: a tag
    // dialog, or the style builder for "class" and "style"; the others insert.
    void webProDialogs()
    {
        QStringList opened;
        // Stub dialogs record "name:command id" instead of opening, so the test can see which
        // dialog each button chose.
        for (const char *name : {"frmHhr", "frmHinput", "styleBuilder"}) {
            const QString n = QString::fromLatin1(name);
            Tags::registerDialog(n, [&opened, n](const Tags::TagCommand &c) { opened << n + QLatin1Char(':') + c.id; });
        }
        DocWindow *w = newDoc(true);
        // WebProMode is set after the document is created; it is read when a button is triggered.
        f.main->settings().WebProMode = true;
        setMarked(w->rtbText, QStringLiteral("x[abc]y"));
        for (const char *id : {"tobHTML/hr", "tobForm/password", "tobAtribut/class"})
            QVERIFY(bars()->trigger(QLatin1String(id)));
        // "class" reaches the style builder with the button id itself as its command id.
        QCOMPARE(opened, (QStringList{"frmHhr:mHhr", "frmHinput:mHFIpassword", "styleBuilder:tobAtribut/class"}));
        // Opening a dialog leaves the text and selection as they were, while the selected text is
        // kept in SavedSelection.
        QCOMPARE(marked(w->rtbText), QStringLiteral("x[abc]y"));
        QCOMPARE(f.main->settings().SavedSelection, QStringLiteral("abc"));
        // Bold has no dialog here, so it inserts even in WebProMode.
        QVERIFY(bars()->trigger(QStringLiteral("tobText/b")));
        QCOMPARE(marked(w->rtbText), QStringLiteral("x<B>abc</B>|y"));
        // The registrations are cleared by registering an empty function under each name, so later
        // tests do not reach these recording stubs.
        f.stop();   // the next window registers its own dialogs
        for (const char *name : {"frmHhr", "frmHinput", "styleBuilder"})
            Tags::registerDialog(QString::fromLatin1(name), {});
    }

    // Attribute buttons insert at the caret, replacing the selection, with the caret behind.
    void attributes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("webPro");
        const struct {
            const char *key, *text;
        } plain[] = {{"left", R"( ALIGN="left")"},       {"center", R"( ALIGN="center")"}, {"right", R"( ALIGN="right")"},
                     {"justify", R"( ALIGN="justify")"}, {"top", R"( VALIGN="top")"},      {"middle", R"( VALIGN="middle")"},
                     {"bottom", R"( VALIGN="bottom")"},  {"color", R"( COLOR="")"},        {"bgcolor", R"( BGCOLOR="")"},
                     {"width", R"( WIDTH="")"},          {"height", R"( HEIGHT="")"},      {"border", R"( BORDER="0")"},
                     {"class", R"( CLASS="")"},          {"style", R"( STYLE="")"},        {"id", R"( ID="")"},
                     {"name", R"( NAME="")"},            {"alt", R"( ALT="")"},            {"title", R"( TITLE="")"},
                     {"lt", "&lt;"},                     {"gt", "&gt;"},                   {"nbsp", "&nbsp;"},
                     {"amp", "&amp;"},                   {"copy", "&copy;"},               {"reg", "&reg;"},
                     {"quot", "&quot;"}};
        // Each plain row inserts inside "<TD|>" so the attribute lands before the '>' with the
        // caret after it: "left" gives "<TD ALIGN=\"left\"|>".
        for (const auto &p : plain)
            QTest::newRow(p.key) << p.key << "<TD|>" << QStringLiteral("<TD") + QString::fromLatin1(p.text) + QStringLiteral("|>")
                                 << false;
        // A selection is replaced by the inserted text, even outside a tag.
        QTest::newRow("outside a tag, over a selection") << "width" << "a[bc]d" << R"(a WIDTH=""|d)" << false;
        // "ltgt" wraps the selection: "x[b]y" becomes "x&lt;b&gt;|y".
        QTest::newRow("ltgt around the selection") << "ltgt" << "x[b]y" << "x&lt;b&gt;|y" << false;
        QTest::newRow("ltgt empty") << "ltgt" << "x|y" << "x&lt;&gt;|y" << false;
        // With no style builder to open, webpro still inserts the attribute.
        QTest::newRow("style, webpro, no builder") << "style" << "x[ab]y" << R"(x STYLE=""|y)" << true;
    }
    void attributes()
    {
        QFETCH(QString, key);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, webPro);
        DocWindow *w = newDoc(true);
        f.main->settings().WebProMode = webPro;
        // Registering an empty function for the style builder leaves no builder to open, so this
        // row shows that insertion still happens.
        if (webPro)
            Tags::registerDialog(QStringLiteral("styleBuilder"), {});   // the row without a builder
        // "old" is seeded so the test can tell whether the button wrote SavedSelection.
        f.main->settings().SavedSelection = QStringLiteral("old");
        setMarked(w->rtbText, before);
        // Taken before the trigger, since the button replaces the selection.
        const QString selected = w->rtbText->SelText();
        QVERIFY(bars()->trigger(QStringLiteral("tobAtribut/") + key));
        QCOMPARE(marked(w->rtbText), after);
        // "class", "style" and "ltgt" keep the selection for the dialogs.
        if (key == QLatin1String("class") || key == QLatin1String("style") || key == QLatin1String("ltgt"))
            QCOMPARE(f.main->settings().SavedSelection, selected);
        else
            QCOMPARE(f.main->settings().SavedSelection, QStringLiteral("old"));
    }

    // The shipped symbol file on a web document: the exact result, the caret stays
    // with its text, one undo step restores, a second run changes nothing.
    void symbolReplace()
    {
        // Uses the shipped file, so the expected text below follows its records.
        shipSymbolFile();
        DocWindow *w = newDoc(true);
        const QString text = QStringLiteral("Žluťoučký kůň & <b>úpěl</b>") + NL + QStringLiteral("za 5 € – „ódy“ ©");
        w->rtbText->setText(text);
        // caret (with a selection) over "kůň"
        const int at = int(text.indexOf(QStringLiteral("kůň")));
        w->rtbText->select(at, 3);
        const int undoBefore = w->history()->undoCount();

        QVERIFY(bars()->trigger(QStringLiteral("tobAtribut/repsymbol")));
        const QString want = QStringLiteral("&#381;lu&#357;ou&#269;k&yacute; k&#367;&#328; & <b>&uacute;p&#283;l</b>") + NL
                             + QStringLiteral("za 5 &euro; &ndash; &bdquo;&oacute;dy&ldquo; &copy;");
        QCOMPARE(w->rtbText->Text(), want);
        // The selection moves with its word and covers the word's replaced form.
        QCOMPARE(w->rtbText->SelText(), QStringLiteral("k&#367;&#328;"));
        // All replacements together form a single undo step.
        QCOMPARE(w->history()->undoCount(), undoBefore + 1);
        QVERIFY(w->isModified());

        // a second run finds nothing to replace
        QVERIFY(bars()->trigger(QStringLiteral("tobAtribut/repsymbol")));
        QCOMPARE(w->rtbText->Text(), want);
        // A run that changes nothing adds no undo step.
        QCOMPARE(w->history()->undoCount(), undoBefore + 1);

        // The single undo step brings back the original text.
        w->Undo();
        QCOMPARE(w->rtbText->Text(), text);
        // A successful run shows no message.
        QVERIFY(testutil::messages().isEmpty());
    }

    // Records apply in file order (a later one sees what an earlier one wrote);
    // a record with an empty find text is skipped; quoted fields may hold commas.
    void symbolFileOrder()
    {
        QDir().mkpath(f.dir + QStringLiteral("/data"));
        // Records: "a" to "b", then an empty find text that is skipped, then "b" to "c,d". Traced
        // on "ab|ba": the first record gives "bbbb", the third gives "c,dc,dc,dc,d", and the
        // caret, which was after two characters, ends after their replacement, at 6.
        QVERIFY(testutil::writeAll(f.dir + QStringLiteral("/data/convert_symbols.txt"),
                                   "\"a\",\"b\"\r\n\"\",\"X\"\r\n\"b\",\"c,d\"\r\n"));
        DocWindow *w = newDoc(true);
        setMarked(w->rtbText, QStringLiteral("ab|ba"));
        QVERIFY(bars()->trigger(QStringLiteral("tobAtribut/repsymbol")));
        QCOMPARE(marked(w->rtbText), QStringLiteral("c,dc,d|c,dc,d"));
    }

    // Nothing changes where the replacement does not belong or cannot be read.
    void symbolReplaceRefused_data()
    {
        QTest::addColumn<bool>("web");
        QTest::addColumn<QByteArray>("file");   // empty: no file
        QTest::addColumn<bool>("message");
        // A text document with a valid file is refused without a message.
        QTest::newRow("text document") << false << QByteArray("\"\xe8\",\"&#269;\"\r\n") << false;
        QTest::newRow("no symbol file") << true << QByteArray() << true;
        // The second record has only one field; the whole file is refused and none of it applies.
        QTest::newRow("short record") << true << QByteArray("\"\xe8\",\"&#269;\"\r\n\"\xf8\"\r\n") << true;
    }
    void symbolReplaceRefused()
    {
        QFETCH(bool, web);
        QFETCH(QByteArray, file);
        QFETCH(bool, message);
        // An empty file column writes no file at all.
        if (!file.isEmpty())
            QVERIFY(testutil::writeAll(f.dir + QStringLiteral("/data/convert_symbols.txt"), file));
        DocWindow *w = newDoc(web);
        QCOMPARE(w->isWeb(), web);
        // Text holding both non-ASCII letters and "&" and "<", with "ř" selected, so any
        // replacement would show in the marked form.
        setMarked(w->rtbText, QStringLiteral("če[ř]ná & <"));
        // On a text document the selected character is made bold, so the check below can show that
        // formatting is kept.
        if (!web)
            w->rtbText->setSelBold(true);
        const int undoBefore = w->history()->undoCount();
        // Messages are cleared first, so the count below covers only this trigger.
        testutil::clearMessages();
        bars()->trigger(QStringLiteral("tobAtribut/repsymbol"));
        QCOMPARE(marked(w->rtbText), QStringLiteral("če[ř]ná & <"));
        QCOMPARE(w->history()->undoCount(), undoBefore);
        // A message appears only for a web document whose symbol file is missing or broken.
        QCOMPARE(testutil::messages().size(), message ? 1 : 0);
        if (!web)
            QCOMPARE(w->rtbText->SelBold(), std::optional<bool>(true));
    }
};

VARNEL_TEST(TestWebToolbars)
#include "tst_webtoolbars.moc"
