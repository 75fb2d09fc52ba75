// The main window: start-up stages, regions, status bar, splitter, toolbar, help, shutdown.
#include "testregistry.h"
#include "appfixture.h"

#include "app/frmintro.h"
#include "platform/helplauncher.h"
#include "platform/helpviewer.h"
#include "documents/docwindow.h"
#include "documents/registry.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QDate>
#include <QToolBar>

// The fixture is started before and stopped after every test; tests that need other settings stop
// it first and start it again with their own ini text.
class TestMainWindow : public QObject
{
    Q_OBJECT
private:
    // Holds the main window, the recorded dialogs and shell calls, and the temporary program
    // directory f.dir that these tests read and write.
    AppFixture f;

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // A damaged settings file at start: the user hears once which keys were not
    // understood, a copy of the file is kept, and the next start is quiet.
    void damagedSettingsAreReportedOnceAtStart()
    {
        f.stop();
        // Three faults: a number too large, a value of 1e308 and a line with control bytes and no
        // '=' at all.
        const QByteArray damaged = "[Application]\r\nDicCol1=99999999999\r\nDirCol1=1e308\r\n\x01\x02junk\r\n";
        f.start(damaged);
        const QString ini = f.main->settings().IniPath;
        QList<Dialogs::Request> said = f.dialogs->requests(Dialogs::Kind::Message);
        QCOMPARE(said.size(), 1);
        // The keys appear in one message, DirCol1 before DicCol1; the junk line names no key, so
        // only these two are listed.
        QVERIFY2(said.first().text.contains(QStringLiteral("Application/DirCol1, Application/DicCol1")),
                 qPrintable(said.first().text));
        // The .bak keeps the damaged bytes unchanged, so the user can still see what was there.
        QCOMPARE(testutil::readAll(ini + QStringLiteral(".bak")), damaged);
        // Out-of-range widths are clamped to 100000 rather than dropped, and that clamped value is
        // what gets written back on close.
        QCOMPARE(f.main->settings().Dic.widths.at(0), 100000.0);
        f.main->close();
        const QByteArray written = testutil::readAll(ini);
        QVERIFY(written.contains("DicCol1=100000\r\n") && written.contains("DirCol1=100000\r\n"));
        // The unreadable line is not kept in the rewritten file, so the next start has nothing
        // left to report.
        QVERIFY(!written.contains("junk"));
        f.main.reset();
        f.dialogs->clear();
        mdiMain again;
        // The second window's quit step is replaced by a lambda that does nothing.
        again.quitHook = [] {};
        again.Load();
        // The file was rewritten with valid values, so this start reports no message at all.
        QCOMPARE(f.dialogs->requests(Dialogs::Kind::Message).size(), 0);
    }

    void startupStagesShowTheirTexts()
    {
        f.stop();
        // Without talvo.ini in the program directory, the settings must come from the per-user
        // file.
        testutil::resetProgramDir();
        frmIntro intro;
        QCOMPARE(intro.lblStav->text(), QStringLiteral("Stav: "));
        QVERIFY(intro.lblVerze->text().startsWith(QLatin1String("verze: ")));
        QStringList texts;
        mdiMain m;
        // The callback sees each stage number with its text; the progress bar has to show that
        // number at once, so its value is checked inside the callback.
        m.Load([&](int stage, const QString &t) {
            intro.showStage(stage, t);
            QCOMPARE(intro.pbStav->value(), stage);
            texts << t;
        });
        QCOMPARE(texts, (QStringList{QStringLiteral("Stav:  načtení fontu"), QStringLiteral("Stav:  nastavení programu"),
                                     QStringLiteral("Stav:  načtení slovníku"), QStringLiteral("Stav:  načtení web rychlého manuálu"),
                                     QStringLiteral("Stav:  nastavení datumu a kalendáře"),
                                     QStringLiteral("Stav:  nastavení lištové RSS čtečky"),
                                     QStringLiteral("Stav:  nastavení a načítání bylo dokončeno")}));
        // Seven stages, and the bar's maximum is the last stage number, so the last text fills it.
        QCOMPARE(intro.pbStav->maximum(), 7);
        QVERIFY(m.cobFontName->count() > 0);
        QVERIFY(m.docs()->documents().isEmpty());
        // No talvo.ini beside the program: the per-user file is used.
        QVERIFY(m.settings().IniPath.endsWith(QLatin1String("/talvo.ini")));
        QVERIFY(!m.settings().IniPath.startsWith(Paths::ProgramDir()));
    }

    void programDirIniIsPreferred()
    {
        f.stop();
        // f.start with ini text puts talvo.ini into f.dir, which the program then prefers to the
        // per-user file; TypeWorks=True starts in web mode.
        f.start("[Application]\r\nTypeWorks=True\r\n");
        QCOMPARE(f.main->settings().IniPath, f.dir + QStringLiteral("/talvo.ini"));
        QVERIFY(f.main->settings().WebMode);
        QVERIFY(f.main->mWebMode->isChecked());
        QVERIFY(f.main->button(QStringLiteral("webdoc"))->isChecked());
        // Web mode shows up in four places at once: the setting, the menu check, the toolbar
        // button and the visible tag strip.
        QVERIFY(f.main->picWeb->isVisible());
    }

    void regionsAndControlsCarryTheirNames()
    {
        const QStringList names = {"tobMain", "tobFormat", "cobFontName", "cobFontSize", "picTcolor1", "picTcolor2",
                                   "picWeb", "tasWeb", "tobAtribut", "picLeft", "tobPanLeft", "picFile", "picColor",
                                   "picDictionary", "picManual", "picLeft1", "imgPstn", "imgPoLR", "picDocument",
                                   "TabStrip1", "picRssReader", "picStatusBar", "imgWeb", "lblFileSize", "lblInternet",
                                   "imgChange", "imgNoChange", "lblRadek", "lblSloupec", "lblPozice", "lblDate", "lblTime",
                                   "lblCalendar", "tobHTML", "tobText", "tobList", "tobTable", "tobForm", "tobFrame",
                                   "tobOther", "tobCSS"};
        for (const QString &n : names)
            QVERIFY2(f.main->findChild<QWidget *>(n), qPrintable(n));
        QCOMPARE(f.main->windowTitle(), QStringLiteral("Varnel Text Editor"));
        // tobMain has 26 actions: 20 buttons and 6 separators.
        QCOMPARE(f.main->tobMain->actions().size() - 6, 20);    // 20 buttons and 6 separators
        QCOMPARE(f.main->button(QStringLiteral("saveas"))->toolTip(), QStringLiteral("Uložit jako... (Ctrl+J)"));
        QCOMPARE(f.main->button(QStringLiteral("exit"))->toolTip(), QStringLiteral("Konec (Ctrl+F4)"));
        QStringList tabs;
        for (int i = 0; i < f.main->tasWeb->count(); ++i)
            tabs << f.main->tasWeb->tabText(i);
        QCOMPARE(tabs, (QStringList{"HTML", "Text", "Seznam", "Tabulka", "Form", "Rám", "Ostatní", "CSS"}));
        // The size box starts at 10 and offers 17 sizes.
        QCOMPARE(f.main->cobFontSize->currentText(), QStringLiteral("10"));
        QCOMPARE(f.main->cobFontSize->count(), 17);
        QCOMPARE(f.main->lblFileSize->text(), QStringLiteral("0 kB "));
        QCOMPARE(f.main->lblInternet->text(), QStringLiteral("00,00s @ 33 Kbps"));
        QCOMPARE(f.main->lblRadek->text(), QStringLiteral("Řad 0/0"));
        QVERIFY(!f.main->lblTime->text().isEmpty());
        QVERIFY(!f.main->lblDate->text().isEmpty());
        // text mode at start: no web toolbars
        QVERIFY(!f.main->picWeb->isVisible());
        QVERIFY(!f.main->tobAtribut->isVisible());
        QVERIFY(f.main->tobFormat->isVisible());
    }

    // The tooltips are made from the declarations: a button that stands for a
    // menu command names that command's key.
    void toolbarTooltipsNameTheKeys_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("tooltip");
        // Each row gives a button id and its full tooltip; the key in brackets comes from the menu
        // command the button stands for, and buttons without one have none.
        const char *rows[][2] = {
            {"webdoc", "Webový režim (Ctrl+Q)"}, {"webpro", "Profesionální web tvorba"}, {"new", "Nový (Ctrl+N)"},
            {"open", "Otevřít (Ctrl+O)"},        {"save", "Uložit (Ctrl+S)"},          {"close", "Zavřít (Ctrl+W)"},
            {"cut", "Vyjmout (Ctrl+X)"},          {"copy", "Kopírovat (Ctrl+C)"},        {"paste", "Vložit (Ctrl+V)"},
            {"search", "Hledat (Ctrl+F)"},        {"searchnext", "Hledat další (F3)"},   {"replacenext", "Nahradit další (F4)"},
            {"print", "Tisk... (Ctrl+P)"},        {"printpreview", "Náhled tisku..."},   {"undo", "Zpět (Ctrl+Z)"},
            {"redo", "Nazpět (Ctrl+Y)"},          {"help", "Nápověda (F1)"},             {"bold", "Tučné (Ctrl+B)"},
            {"italic", "Kurzíva (Ctrl+I)"},       {"underline", "Podtržené (Ctrl+U)"},   {"strike", "Přeškrtnuté"},
            {"left", "Zarovnání vlevo (Ctrl+L)"}, {"center", "Zarovnání nastřed (Ctrl+E)"},
            {"right", "Zarovnání vpravo (Ctrl+R)"},
        };
        for (const auto &r : rows)
            QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
    }
    void toolbarTooltipsNameTheKeys()
    {
        QFETCH(QString, id);
        QFETCH(QString, tooltip);
        QCOMPARE(f.main->button(id)->toolTip(), tooltip);
    }

    // Commands run by their ids, in the main window and in a document window.
    void commandsRunByTheirIds()
    {
        // The same action three ways: the main menu id, the document's own menu id and the toolbar
        // id; each adds one document.
        QVERIFY(f.main->commands().trigger(QStringLiteral("mMnew")));
        QCOMPARE(f.docs().documents().size(), 1);
        DocWindow *w = f.docs().activeDocument();
        QVERIFY(w->commands().trigger(QStringLiteral("mFnew")));
        QCOMPARE(f.docs().documents().size(), 2);
        QVERIFY(f.main->commands().trigger(QStringLiteral("new")));
        QCOMPARE(f.docs().documents().size(), 3);
        // The main toolbar's undo follows the active document's "&Zpět".
        DocWindow *a = f.docs().activeDocument();
        // A new, unchanged document has nothing to undo, so the toolbar's undo starts disabled.
        QVERIFY(!f.main->button(QStringLiteral("undo"))->isEnabled());
        // Typing "x" enables the document's undo, and the toolbar button follows that state
        // without being clicked.
        a->rtbText->setSelText(QStringLiteral("x"));
        QVERIFY(a->commands().action(QStringLiteral("mEundo"))->isEnabled());
        QVERIFY(f.main->button(QStringLiteral("undo"))->isEnabled());
        QVERIFY(f.main->commands().trigger(QStringLiteral("undo")));
        // The toolbar's undo acts on the active document: "x" is taken back and the text is empty
        // again.
        QCOMPARE(a->rtbText->Text(), QString());
        QVERIFY(!f.main->button(QStringLiteral("undo"))->isEnabled());
    }

    // No two commands of one window share a key (Qt would run neither).
    void keysAreUniqueInEveryWindow_data()
    {
        QTest::addColumn<bool>("web");
        QTest::newRow("text") << false;
        QTest::newRow("web") << true;
    }
    void keysAreUniqueInEveryWindow()
    {
        QFETCH(bool, web);
        // WebMode is set before the document is made, so the "web" row checks the command set of a
        // web window.
        f.main->settings().WebMode = web;
        DocWindow *w = f.docs().newDocument();
        QMap<QString, QString> seen;
        for (QAction *a : w->commands().actions()) {
            if (a->shortcut().isEmpty())
                continue;
            const QString k = a->shortcut().toString();
            // seen maps each key text to the first action that had it; the failure message names
            // both actions.
            QVERIFY2(!seen.contains(k), qPrintable(k + QLatin1Char(' ') + seen.value(k) + QLatin1Char(' ') + a->objectName()));
            seen.insert(k, a->objectName());
        }
        // Ctrl+S being present shows the loop looked at real shortcuts; an empty set would pass
        // the uniqueness check without testing anything.
        QVERIFY(seen.contains(QStringLiteral("Ctrl+S")));
    }

    void labelClickInsertsIntoActiveDocument()
    {
        // With no document nothing happens.
        QTest::mouseClick(f.main->lblDate, Qt::LeftButton);
        DocWindow *w = f.docs().newDocument();
        w->rtbText->setText(QStringLiteral("abcXYZ"));
        // select(3, 3) takes the three characters "XYZ"; the time label's text replaces them,
        // giving "abc" + time.
        w->rtbText->select(3, 3);
        QTest::mouseClick(f.main->lblTime, Qt::LeftButton);
        QCOMPARE(w->rtbText->Text(), QStringLiteral("abc") + f.main->lblTime->text());
        QTest::mouseClick(f.main->lblFileSize, Qt::LeftButton);
        // The file-size label's text "0 kB " is inserted at the caret, so it ends the text.
        QVERIFY(w->rtbText->Text().endsWith(QLatin1String("0 kB ")));
    }

    void splitterDragAndRestore()
    {
        // The left panel's width is kept in twips; 2625 is its starting value.
        QCOMPARE(f.main->leftPanelWidth(), 2625);
        QVERIFY(!f.main->imgPstn->isVisible());
        // A drag of 600 twips to the right: 2625 + 600 = 3225, within 15 twips of pixel rounding.
        const int x = twipsToPx(600);
        QTest::mousePress(f.main->picLeft1, Qt::LeftButton, {}, QPoint(0, 50));
        QTest::mouseRelease(f.main->picLeft1, Qt::LeftButton, {}, QPoint(x, 50));
        QApplication::processEvents();
        QVERIFY(qAbs(f.main->leftPanelWidth() - 3225) <= 15);
        // After a drag the restore picture appears; clicking it puts back 2625 and hides it again.
        QVERIFY(f.main->imgPstn->isVisible());
        QTest::mousePress(f.main->imgPstn, Qt::LeftButton);
        QTest::mouseRelease(f.main->imgPstn, Qt::LeftButton);
        QCOMPARE(f.main->leftPanelWidth(), 2625);
        QVERIFY(!f.main->imgPstn->isVisible());
        // the collapse button hides and shows the panel
        QTest::mouseRelease(f.main->imgPoLR, Qt::LeftButton);
        QVERIFY(!f.main->picLeft->isVisible());
        QTest::mouseRelease(f.main->imgPoLR, Qt::LeftButton);
        QVERIFY(f.main->picLeft->isVisible());
    }

    void panelSelectorShowsOnePanel()
    {
        // Choosing the dictionary panel shows it and hides the other three.
        f.main->panelButton(QStringLiteral("dictionary"))->trigger();
        QVERIFY(f.main->picDictionary->isVisible());
        QVERIFY(!f.main->picFile->isVisible());
        QVERIFY(!f.main->picColor->isVisible());
        QVERIFY(!f.main->picManual->isVisible());
    }

    void webProButtonSetsMode()
    {
        // The same button switches WebProMode on and off again.
        QAction *a = f.main->button(QStringLiteral("webpro"));
        a->trigger();
        QVERIFY(f.main->settings().WebProMode);
        a->trigger();
        QVERIFY(!f.main->settings().WebProMode);
    }

    void helpButtonAndMenuUseTheirFileNames()
    {
        // No help file exists here: the message names the four paths.
        f.main->button(QStringLiteral("help"))->trigger();
        QCOMPARE(testutil::messages().size(), 1);
        // The toolbar button and the menu command use different compiled help names,
        // VarnelText.chm and TALVO.chm, but the same index.htm page.
        QVERIFY(testutil::messages().last().text.contains(QLatin1String("/help/default/VarnelText.chm ]")));
        f.main->commands().action(QStringLiteral("mMhelp"))->trigger();
        QVERIFY(testutil::messages().last().text.contains(QLatin1String("/help/default/TALVO.chm ]")));
        QVERIFY(testutil::messages().last().text.contains(QLatin1String("/help/default/index.htm ]")));
    }

    // A help page that no browser takes opens in the program's own viewer.
    void helpPageWithoutBrowserOpensInTheViewer()
    {
        testutil::writeAll(f.dir + QStringLiteral("/help/css/fontSize.htm"),
                           "<html><head><title>Velikost p\xc3\xadsma</title></head><body>font-size</body></html>");
        // The shell handler refuses every file, as if no browser took it; the program then shows
        // the page in its own viewer, and ShowHelp still counts it as one opened.
        f.shell->handler = [](const QString &) { return false; };
        QCOMPARE(ShowHelp(QStringLiteral("css"), QStringLiteral("CSS"), QStringLiteral("fontSize.htm")), 1);
        HelpViewer *v = HelpViewer::instance();
        QVERIFY(v && v->isVisible());
        QVERIFY(v->txtPage->source().toLocalFile().endsWith(QLatin1String("/help/css/fontSize.htm")));
        QVERIFY(v->txtPage->toPlainText().contains(QLatin1String("font-size")));
        v->close();
    }

    // Help asked for from a modal dialog belongs to that dialog: it comes in
    // front of it and takes input while the dialog stays open; Escape closes
    // it; a page title that says "nápověda" is not doubled.
    void helpFromAModalDialogComesInFront()
    {
        testutil::writeAll(f.dir + QStringLiteral("/help/default/symbols.htm"),
                           "<html><head><title>Symboly - n\xc3\xa1pov\xc4\x9b" "da</title></head><body>znaky</body></html>");
        f.shell->handler = [](const QString &) { return false; };
        QDialog dlg(f.main.get());
        dlg.setModal(true);
        QPointer<HelpViewer> v;
        QWidget *owner = nullptr;
        QString title;
        bool visible = false, closedByEscape = false;
        // The singleShot runs inside dlg.exec's event loop, while the dialog is shown and modal;
        // results are stored in variables because a QVERIFY inside the lambda would only leave the
        // lambda.
        QTimer::singleShot(0, &dlg, [&] {
            ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("symbols.htm"), &dlg);
            v = HelpViewer::instance();
            if (v) {
                owner = v->parentWidget();
                title = v->windowTitle();
                visible = v->isVisible() && v->isWindow();
                QTest::keyClick(v->txtPage, Qt::Key_Escape);
                // The QPointer may already be null if Escape deleted the viewer; null and hidden
                // both count as closed.
                closedByEscape = !v || !v->isVisible();
            }
            // Rejecting the dialog ends exec, so the test does not wait for input.
            dlg.reject();
        });
        dlg.exec();
        QVERIFY(visible);
        // The viewer's parent is the modal dialog, which is how it can take input while that
        // dialog is open.
        QCOMPARE(owner, static_cast<QWidget *>(&dlg));
        // The page title already says "nápověda", so it is used as it is; titleFor otherwise puts
        // "Nápověda - " in front.
        QCOMPARE(title, QStringLiteral("Symboly - nápověda"));
        QVERIFY(closedByEscape);
        QCOMPARE(HelpViewer::titleFor(QStringLiteral("Velikost písma")), QStringLiteral("Nápověda - Velikost písma"));
    }

    // The main window shows the program's own icon (the application's), not a
    // theme's generic editor icon.
    void windowIconIsTheProgramsOwn()
    {
        QPixmap red(16, 16);
        red.fill(Qt::red);
        const QIcon before = QApplication::windowIcon();
        // A solid red 16×16 icon set for the application must appear as the main window's icon.
        QApplication::setWindowIcon(QIcon(red));
        const QImage shown = f.main->windowIcon().pixmap(16, 16).toImage();
        // The old icon is put back before the check, so a failed check does not leave the red one
        // behind.
        QApplication::setWindowIcon(before);
        QCOMPARE(shown.pixelColor(8, 8), QColor(Qt::red));
    }

    // "Kaskádově" keeps the windows usable: each at least two thirds of the area.
    void cascadeKeepsAUsableSize()
    {
        f.main->resize(1000, 800);
        for (int i = 0; i < 4; ++i)
            f.docs().newDocument();
        QApplication::processEvents();
        // Arrange(0) cascades the four documents.
        f.main->Arrange(0);
        const QSize area = f.main->mdiArea->viewport()->size();
        QPoint last(-1, -1);
        for (QMdiSubWindow *w : f.main->mdiArea->subWindowList()) {
            // Each window is at least two thirds of the viewport in both directions, minus 1 for
            // integer rounding; for a 900×700 area that is 599×465.
            QVERIFY2(w->width() >= area.width() * 2 / 3 - 1 && w->height() >= area.height() * 2 / 3 - 1,
                     qPrintable(QStringLiteral("%1x%2 of %3x%4").arg(w->width()).arg(w->height()).arg(area.width()).arg(area.height())));
            // Each window is shifted from the one before, so they do not lie exactly on top of
            // each other.
            QVERIFY(w->pos() != last);
            last = w->pos();
        }
    }

    // The date label shows the whole year.
    void dateHasFourDigitYear()
    {
        QVERIFY(f.main->lblDate->text().endsWith(QString::number(QDate::currentDate().year())));
        // 20 October 2005 must show "2005", not a two-digit year.
        QVERIFY(mdiMain::dateText(QDate(2005, 10, 20)).contains(QLatin1String("2005")));
    }

    void helpMessageListsFourPaths()
    {
        // SetHelpTopic builds four candidate paths from folder, base name and page: .chm and .hlp
        // from the base name, .htm from the page, plus a .pdf.
        const HelpTopic t = SetHelpTopic(QStringLiteral("css"), QStringLiteral("CSS"), QStringLiteral("fontSize.htm"));
        QVERIFY(t.chm.endsWith(QLatin1String("/help/css/CSS.chm")));
        QVERIFY(t.htm.endsWith(QLatin1String("/help/css/fontSize.htm")));
        // None of the files exists, so nothing opens and the count is 0.
        QCOMPARE(OpenHelpTopic(t), 0);
        // The message lists the paths in a fixed order: compiled help, page, .hlp, .pdf.
        const QString expected = QStringLiteral("Bohužel soubor s nápovědou je na jiném místě nebo nebyl nainstalován!\n\n[ ")
                                 + t.chm + QStringLiteral(" ]\n[ ") + t.htm + QStringLiteral(" ]\n[ ")
                                 + t.hlp + QStringLiteral(" ]\n[ ") + t.pdf
                                 + QStringLiteral(" ]\n\nProsím doinstalujte si tento soubor.");
        QCOMPARE(testutil::messages().last().text, expected);
        QCOMPARE(testutil::messages().last().title, QStringLiteral("Varnel Text Editor"));
        // Nothing was handed to the shell, since no file was found.
        QVERIFY(f.opened().isEmpty());
    }

    void helpOpensEveryExistingFile_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("opened");
        QTest::newRow("page only") << QStringList{"help/css/fontSize.htm"} << 1;
        QTest::newRow("compiled and page") << QStringList{"help/css/CSS.chm", "help/css/fontSize.htm"} << 2;
        // The file is written with other letter case, yet it is still found, so the lookup ignores
        // case.
        QTest::newRow("other case") << QStringList{"Help/CSS/FONTSIZE.HTM"} << 1;
    }
    void helpOpensEveryExistingFile()
    {
        QFETCH(QStringList, files);
        QFETCH(int, opened);
        for (const QString &p : files)
            testutil::writeAll(f.dir + QLatin1Char('/') + p, "x");
        // ShowHelp returns how many files it opened, which must match what the shell received;
        // with at least one file found, no message is shown.
        QCOMPARE(ShowHelp(QStringLiteral("css"), QStringLiteral("CSS"), QStringLiteral("fontSize.htm")), opened);
        QCOMPARE(f.opened().size(), opened);
        QVERIFY(testutil::messages().isEmpty());
        if (opened == 2) {   // in the order compiled help, page
            QVERIFY(f.opened().at(0).endsWith(QLatin1String("CSS.chm")));
            QVERIFY(f.opened().at(1).endsWith(QLatin1String("fontSize.htm")));
        }
    }

    void closingWritesSettings()
    {
        DocWindow *w = f.docs().newDocument();
        Q_UNUSED(w);
        // Switching to web mode is what makes TypeWorks come out as True.
        f.docs().toggleWebMode();
        f.main->settings().NetSpeed = 64;
        const QString ini = f.main->settings().IniPath;
        QVERIFY(f.main->close());
        QCOMPARE(IniFile::read(ini, QStringLiteral("Application"), QStringLiteral("TypeWorks"), QString()), QStringLiteral("True"));
        // The setting NetSpeed is written under the key name "NetSpeeds".
        QCOMPARE(IniFile::read(ini, QStringLiteral("Application"), QStringLiteral("NetSpeeds"), QString()), QStringLiteral("64"));
        QCOMPARE(IniFile::read(ini, QStringLiteral("ColorCode"), QStringLiteral("HTMLTag"), QString()), QStringLiteral("16711680"));
        // Sections of the options dialog are not written at exit.
        QVERIFY(!IniFile(ini).sections().contains(QStringLiteral("Editor")));
        QVERIFY(!IniFile(ini).sections().contains(QStringLiteral("MyAddress")));
        // The window is already closed, so the fixture's copy is dropped before cleanup runs.
        f.main.reset();
    }

    // The toolbar's exit closes the other top-level windows through their own
    // close path, so they can keep their settings.
    void exitClosesOtherWindowsNormally()
    {
        struct Other : QWidget {
            bool *flag;
            explicit Other(bool *f) : flag(f) {}
            // Records that the window was closed through closeEvent, which is where such a window
            // could save its settings.
            void closeEvent(QCloseEvent *e) override
            {
                *flag = true;
                e->accept();
            }
        };
        bool closed = false;
        auto *other = new Other(&closed);
        // WA_DeleteOnClose makes Qt delete the window after it closes, so the test leaves nothing
        // behind.
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->show();
        bool quit = false;
        // The quit step is replaced so the test sees it called without the application really
        // ending.
        f.main->quitHook = [&] { quit = true; };
        f.main->button(QStringLiteral("exit"))->trigger();
        QVERIFY(closed);
        QVERIFY(quit);
        // The main window was closed by exit, so the fixture's copy is dropped before cleanup.
        f.main.reset();
    }
};

VARNEL_TEST(TestMainWindow)
#include "tst_mainwindow.moc"
