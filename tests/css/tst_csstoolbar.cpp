// The CSS toolbar: the seven buttons with their menus in order, the exact text
// of every face and entry at the caret (replacing the selection, one undo step),
// the captions that name the value they insert, the editor's focus afterwards,
// and nothing at all without a document.
#include "testregistry.h"
#include "appfixture.h"

#include "css/csstoolbar.h"
#include "documents/docwindow.h"
#include "platform/richtextbox.h"

#include <QDir>
#include <QIcon>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {
// The editor's text with the caret as "|".
QString marked(RichTextBox *box)
{
    // SelStart alone marks the caret and the selection length is ignored; with "xabcy" and the
    // caret at 4 the result is "xabc|y".
    QString t = box->Text();
    t.insert(box->SelStart(), QLatin1Char('|'));
    return t;
}
} // namespace

// Each test slot works on a fresh main window, because QtTest runs init before and cleanup after
// every test function and every data row of it.
class TestCssToolbar : public QObject
{
    Q_OBJECT
private:
    // The fixture is started by init and stopped by cleanup; screenshots also stops and restarts
    // it in between.
    AppFixture f;

    // Finds the toolbar as a child of the running main window, so it must be called between
    // f.start() and f.stop(); the callers dereference it without a null check.
    CssToolbar *bar() { return f.main->findChild<CssToolbar *>(); }
    DocWindow *newDoc(bool web)
    {
        // WebMode is set before newDocument, so the document is created while the chosen mode is
        // in force; inserts uses web mode and focusAndTextDocument uses text mode.
        f.main->settings().WebMode = web;
        DocWindow *w = f.docs().newDocument();
        // Lets queued events settle so the new document is in place before the test uses it.
        QApplication::processEvents();
        return w;
    }
    QToolButton *button(const QString &key)
    {
        auto *tb = f.main->findChild<QToolBar *>(QStringLiteral("tobCSS"));
        // Buttons are found by their object name "tobCSS/<key>" inside the toolbar named "tobCSS";
        // a missing toolbar or button gives nullptr, which the callers' QVERIFY(b) catches.
        return tb ? tb->findChild<QToolButton *>(QStringLiteral("tobCSS/") + key) : nullptr;
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // Each button: its tooltip, a picture, its face and arrow, and its menu's
    // entries in order ("-" a separator line).
    void buttons_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("entries");
        QTest::newRow("bg") << "bg" << "background: (pozadí)"
                            << "bgstart bgcolor - bgattachment bgimage bgposition bgrepeatx bgrepeaty bgrepeatno";
        QTest::newRow("border") << "border" << "border: (ohraničení)"
                                << "border1 bobottom boleft boright botop - bocolor bobottomcolor boleftcolor borightcolor "
                                   "botopcolor - bostyle bodashed bodotted bodouble bogroove boinset booutset boridge "
                                   "bosolid bobottomstyle boleftstyle borightstyle botopstyle - bowidth bobottomwidth "
                                   "boleftwidth borightwidth botopwidth";
        QTest::newRow("font") << "font" << "font: (písmo: style variant weight size/line-height family)"
                              << "fcolor ffont ffamily fsize fstyle fvariant fweight tdecorationu tdecorationl "
                                 "tdecorationo - ttransformc ttransforml ttransformu - valigns valignsup - lspacing "
                                 "wspacing lheight tindent - talignl talignc talignr talignj valignb valignm valignt";
        QTest::newRow("list") << "list" << "list-style: (održázkový seznam)"
                              << "ls lsimage lspositioni lspositiono lstypecircle lstypedisc lstypescquare lstypedecimal "
                                 "lstypelr lstypeur lstypela lstypeua";
        QTest::newRow("margin") << "margin" << "margin: (okolní mezera)"
                                << "mmargin mbottom mleft mright mtop - padding pbottom pleft pright ptop";
        QTest::newRow("position") << "position" << "position: (umístění)"
                                  << "pabsolute prelative pstatic bottom left right top - height width";
        QTest::newRow("other") << "other" << "Ostatní styly"
                               << "ovauto ovhidden ovscroll vovisible - clboth clleft clright clnone - diblock diinline "
                                  "dilist dinone - flleft flright flnone - vihidden vivisible - zindex";
    }
    void buttons()
    {
        QFETCH(QString, key);
        QFETCH(QString, tooltip);
        QFETCH(QString, entries);
        QToolButton *b = button(key);
        QVERIFY(b);
        QCOMPARE(b->defaultAction()->toolTip(), tooltip);
        QVERIFY(!b->icon().isNull());
        // MenuButtonPopup gives the button a separate arrow: the face runs the default action and
        // the arrow opens the menu checked below.
        QCOMPARE(b->popupMode(), QToolButton::MenuButtonPopup);
        QVERIFY(b->menu());
        QStringList seen;
        for (QAction *a : b->menu()->actions()) {
            // A separator is recorded as "-", and any other entry as the part of its object name
            // after the first "/", so "tobCSS/bgcolor" becomes "bgcolor"; the joined list must
            // match the data column word for word.
            seen << (a->isSeparator() ? QStringLiteral("-") : a->objectName().section(QLatin1Char('/'), 1));
            // Every entry that is not a separator must be enabled and have visible text.
            QVERIFY(a->isSeparator() || (a->isEnabled() && !a->text().isEmpty()));
        }
        QCOMPARE(seen.join(QLatin1Char(' ')), entries);
        // The tab "CSS" shows this toolbar.
        f.main->tasWeb->setCurrentIndex(7);
        QCOMPARE(f.main->webToolbars->currentWidget()->objectName(), QStringLiteral("tobCSS"));
    }

    // Every face and entry on "x[abc]y" of a web document: its exact text replaces
    // the selection, the caret behind it; one undo gives the text back.
    void inserts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        // Each row pairs a short key with the exact text that must replace the selection; the
        // seven faces come first, followed by the 111 menu entries in menu order.
        const char *rows[][2] = {
            // faces: two pieces, the caret behind the semicolon
            {"bg", "background: ;"}, {"border", "border: ;"}, {"font", "font: ;"}, {"list", "list-style: ;"},
            {"margin", "margin: pt;"}, {"position", "position: ;"}, {"other", "overflow: auto;"},
            // "bg"
            {"bgstart", "background: ;"}, {"bgcolor", "background-color: ;"},
            {"bgattachment", "background-attachment: fixed;"}, {"bgimage", "background-image: url('');"},
            {"bgposition", "background-position: center;"}, {"bgrepeatx", "background-repeat: repeat-x;"},
            {"bgrepeaty", "background-repeat: repeat-y;"}, {"bgrepeatno", "background-repeat: no-repeat;"},
            // "border"
            {"border1", "border: ;"}, {"bobottom", "border-bottom: ;"}, {"boleft", "border-left: ;"},
            {"boright", "border-right: ;"}, {"botop", "border-top: ;"}, {"bocolor", "border-color: ;"},
            {"bobottomcolor", "border-bottom-color: ;"}, {"boleftcolor", "border-left-color: ;"},
            {"borightcolor", "border-right-color: ;"}, {"botopcolor", "border-top-color: ;"},
            {"bostyle", "border-style: ;"}, {"bodashed", "dashed"}, {"bodotted", "dotted"}, {"bodouble", "double"},
            {"bogroove", "groove"}, {"boinset", "inset"}, {"booutset", "outset"}, {"boridge", "ridge"},
            {"bosolid", "solid"}, {"bobottomstyle", "border-bottom-style: ;"}, {"boleftstyle", "border-left-style: ;"},
            {"borightstyle", "border-right-style: ;"}, {"botopstyle", "border-top-style: ;"},
            {"bowidth", "border-width: pt;"}, {"bobottomwidth", "border-bottom-width: pt;"},
            {"boleftwidth", "border-left-width: pt;"}, {"borightwidth", "border-right-width: pt;"},
            {"botopwidth", "border-top-width: pt;"},
            // "font"
            {"fcolor", "color: ;"}, {"ffont", "font: ;"}, {"ffamily", "font-family: ;"}, {"fsize", "font-size: pt;"},
            {"fstyle", "font-style: italic;"}, {"fvariant", "font-variant: small-caps;"},
            {"fweight", "font-weight: bold;"}, {"tdecorationu", "text-decoration: underline;"},
            {"tdecorationl", "text-decoration: line-through;"}, {"tdecorationo", "text-decoration: overline;"},
            {"ttransformc", "text-transform: capitalize;"}, {"ttransforml", "text-transform: lowercase;"},
            {"ttransformu", "text-transform: uppercase;"}, {"valigns", "vertical-align: sub;"},
            {"valignsup", "vertical-align: super;"}, {"lspacing", "letter-spacing: ;"},
            {"wspacing", "word-spacing: ;"}, {"lheight", "line-height: ;"}, {"tindent", "text-indent: 10pt;"},
            {"talignl", "text-align: left;"}, {"talignc", "text-align: center;"}, {"talignr", "text-align: right;"},
            {"talignj", "text-align: justify;"}, {"valignb", "vertical-align: bottom;"},
            {"valignm", "vertical-align: middle;"}, {"valignt", "vertical-align: top;"},
            // "list"
            {"ls", "list-style: disc outside url('');"}, {"lsimage", "list-style-image: url('');"},
            {"lspositioni", "list-style-position: inside;"}, {"lspositiono", "list-style-position: outside;"},
            {"lstypecircle", "list-style-type: circle;"}, {"lstypedisc", "list-style-type: disc;"},
            {"lstypescquare", "list-style-type: square;"}, {"lstypedecimal", "list-style-type: decimal;"},
            {"lstypelr", "list-style-type: lower-roman;"}, {"lstypeur", "list-style-type: upper-roman;"},
            {"lstypela", "list-style-type: lower-alpha;"}, {"lstypeua", "list-style-type: upper-alpha;"},
            // "margin"
            {"mmargin", "margin: pt;"}, {"mbottom", "margin-bottom: pt;"}, {"mleft", "margin-left: pt;"},
            {"mright", "margin-right: pt;"}, {"mtop", "margin-top: pt;"}, {"padding", "padding: pt;"},
            {"pbottom", "padding-bottom: pt;"}, {"pleft", "padding-left: pt;"}, {"pright", "padding-right: pt;"},
            {"ptop", "padding-top: pt;"},
            // "position"
            {"pabsolute", "position: absolute;"}, {"prelative", "position: relative;"},
            {"pstatic", "position: static;"}, {"bottom", "bottom: pt;"}, {"left", "left: pt;"},
            {"right", "right: pt;"}, {"top", "top: pt;"}, {"height", "height: pt;"}, {"width", "width: pt;"},
            // "other"
            {"ovauto", "overflow: auto;"}, {"ovhidden", "overflow: hidden;"}, {"ovscroll", "overflow: scroll;"},
            {"vovisible", "overflow: visible;"}, {"clboth", "clear: both;"}, {"clleft", "clear: left;"},
            {"clright", "clear: right;"}, {"clnone", "clear: none;"}, {"diblock", "display: block;"},
            {"diinline", "display: inline;"}, {"dilist", "display: list-item;"}, {"dinone", "display: none;"},
            {"flleft", "float: left;"}, {"flright", "float: right;"}, {"flnone", "float: none;"},
            {"vihidden", "visibility: hidden;"}, {"vivisible", "visibility: visible;"}, {"zindex", "z-index: ;"},
        };
        // The row is named by the short key, while the id column carries the full object name that
        // trigger expects, e.g. "bgcolor" becomes "tobCSS/bgcolor".
        for (const auto &r : rows)
            QTest::newRow(r[0]) << QStringLiteral("tobCSS/") + QLatin1String(r[0]) << QString::fromLatin1(r[1]);
    }
    void inserts()
    {
        QFETCH(QString, id);
        QFETCH(QString, text);
        DocWindow *w = newDoc(true);
        QVERIFY(w);
        w->rtbText->setText(QStringLiteral("xabcy"));
        // Selects "abc": 1 is the start and 3 the length, the same start-then-length order as
        // select(TextLen(), 0) in the class editor test.
        w->rtbText->select(1, 3);
        QVERIFY(bar()->trigger(id));
        // For "bgcolor", the expected result is "xbackground-color: ;|y": the selection is gone
        // and the caret follows the inserted text.
        QCOMPARE(marked(w->rtbText), QStringLiteral("x") + text + QStringLiteral("|y"));
        QCOMPARE(w->rtbText->Tag(), QStringLiteral("*"));
        // A single Undo must restore "xabcy", so the removal of the selection and the insertion
        // have to form one undo step.
        w->Undo();
        QCOMPARE(w->rtbText->Text(), QStringLiteral("xabcy"));
    }

    // Every entry of the catalogue is in the table above, and nothing else is.
    void catalogueComplete()
    {
        int entries = 0;
        // For each button, the whole command table is scanned for entries of that button's menu,
        // so an entry that belonged to two menus would be counted twice.
        for (const QString &b : CssToolbar::buttons()) {
            QCOMPARE(CssToolbar::textOf(b).size(), 2);   // a face writes two pieces
            for (const Command &c : CssToolbar::commandTable())
                if (c.menu == CssToolbar::menuOf(b) && c.key != QLatin1String("-")) {
                    // A menu entry writes one piece, unlike a face.
                    QCOMPARE(CssToolbar::textOf(c.key).size(), 1);
                    ++entries;
                }
        }
        // 111 is the sum of the menus in the inserts table: bg 8, border 28, font 26, list 12,
        // margin 10, position 9, other 18.
        QCOMPARE(entries, 111);
        // An unknown key yields an empty list, not a default text.
        QVERIFY(CssToolbar::textOf(QStringLiteral("tobCSS/none")).isEmpty());
    }

    // The captions say what the entry inserts.
    void captions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("caption");
        QTest::newRow("sub is the lower index") << "valigns" << "vertical-align: sub; (Dolní index)";
        QTest::newRow("super is the upper index") << "valignsup" << "vertical-align: super; (Horní index)";
        QTest::newRow("dashed") << "bodashed" << "dashed (čárkovaně)";
        QTest::newRow("dotted") << "bodotted" << "dotted (tečkovaně)";
        // The "ls" caption is compared exactly as the code spells it, which differs from the
        // spelling in the "list" tooltip.
        QTest::newRow("as written") << "ls" << "list-style: (odražkovy seznam)";
    }
    void captions()
    {
        QFETCH(QString, id);
        QFETCH(QString, caption);
        // The action is looked up in the toolbar's command set by its full object name; a null
        // result means no such entry exists.
        QAction *a = bar()->commands().action(QStringLiteral("tobCSS/") + id);
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
    }

    // The editor has the focus after an insertion from a text document too.
    void focusAndTextDocument()
    {
        DocWindow *w = newDoc(false);
        QVERIFY(w);
        f.main->activateWindow();
        // Focus is first moved to the tab bar, so the later check can only pass if triggering the
        // command hands focus back to the editor.
        f.main->tasWeb->setFocus();
        // Focus changes are delivered through events, so QTRY_VERIFY keeps polling until they
        // arrive.
        QTRY_VERIFY(f.main->tasWeb->hasFocus());
        QVERIFY(bar()->trigger(QStringLiteral("tobCSS/margin")));
        // In an empty text document the "margin" face writes "margin: pt;" with the caret at the
        // end, the same text it writes in a web document.
        QCOMPARE(marked(w->rtbText), QStringLiteral("margin: pt;|"));
        QTRY_VERIFY(QApplication::focusWidget() && w->rtbText->isAncestorOf(QApplication::focusWidget()));
    }

    void nothingWithoutDocument()
    {
        QVERIFY(!f.docs().activeDocument());
        // trigger still returns true with no active document, because the command exists; the only
        // effect to check is that no message is raised.
        QVERIFY(bar()->trigger(QStringLiteral("tobCSS/bgstart")));
        QVERIFY(bar()->trigger(QStringLiteral("tobCSS/bg")));
        QVERIFY(testutil::messages().isEmpty());
    }

    // Pictures for a look by eye: VARNEL_SHOT_DIR=folder (run under xvfb, not offscreen).
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("VARNEL_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("VARNEL_SHOT_DIR not set");
        QDir().mkpath(dir);
        // The pictures as the program shows them, with its icon theme.
        const QString theme = QIcon::themeName();
        // The theme is changed before the fixture restarts, so the toolbar is rebuilt with that
        // theme's icons.
        QIcon::setThemeName(QStringLiteral("breeze"));
        f.stop();
        f.start();
        newDoc(true);
        f.main->tasWeb->setCurrentIndex(7);
        for (const char *key : {"border", "font"}) {
            QToolButton *b = button(QLatin1String(key));
            QVERIFY(b);
            // The menu opens just below the button, as the arrow would open it.
            b->menu()->popup(b->mapToGlobal(QPoint(0, b->height())));
            QTest::qWait(300);
            // The whole screen is grabbed, because the popup menu is its own top-level window and
            // would not appear in a grab of the toolbar.
            QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/tobCSS_%1.png").arg(QLatin1String(key)));
            b->menu()->hide();
        }
        f.main->findChild<QToolBar *>(QStringLiteral("tobCSS"))->grab().save(dir + QStringLiteral("/tobCSS.png"));
        // The previous theme name is restored so later tests build their icons as before; cleanup
        // then stops the fixture as usual.
        QIcon::setThemeName(theme);
    }
};

VARNEL_TEST(TestCssToolbar)
#include "tst_csstoolbar.moc"
