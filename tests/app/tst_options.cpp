// The options dialog: what "&Použít" changes and writes, the font boxes, the
// colours, the authors and link files (Windows-1250, CR LF), and the ticker.
#include "testregistry.h"
#include "appfixture.h"

#include "app/frmoptions.h"
#include "documents/docwindow.h"
#include "platform/codepage.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "rss/rsstickerpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Each test builds frmOptions on m_settings, which init reloads from a fresh program directory.
// The tests check both the in-memory Settings and the ini and data files on disk, so they can tell
// a value that was taken from one that was also written.
class TestOptions : public QObject
{
    Q_OBJECT
private:
    QString m_dir;
    Settings m_settings;
    // Created anew in init and released in cleanup. Its answerer decides what a colour request
    // returns, and an empty answerer makes the colour pick change nothing.
    std::unique_ptr<Dialogs::Script> m_script;

    QString ini() const { return m_settings.IniPath; }
    // Reads the ini file at ini() rather than m_settings, so the tests can tell a changed setting
    // from a key that was actually written.
    bool hasKey(const QString &section, const QString &key) const { return IniFile(ini()).contains(section, key); }
    // Callers pass backslash-separated paths relative to the program directory, such as
    // "\\data\\links\\http.txt", which init has just reset.
    QString file(const QString &rel) const { return Paths::programPath(rel); }
    static QByteArray cp1250(const QString &s) { return Cp1250::encode(s); }

private slots:
    void init()
    {
        m_dir = testutil::resetProgramDir();
        // Reset to defaults before loading, so values a previous test put into m_settings do not
        // leak into this one.
        m_settings = Settings();
        m_settings.load(m_dir + QStringLiteral("/talvo.ini"));
        m_script = std::make_unique<Dialogs::Script>();
    }
    void cleanup() { m_script.reset(); }

    // An emptied font box keeps the font and writes no key; a size that is no
    // size, or outside 1 to 1638, keeps the size and writes no key.
    void fontBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("expectName");
        QTest::addColumn<int>("expectSize");
        // Expected values of 10 and "Arial CE" are the fresh settings' font size and name, kept
        // whenever the typed value is refused.
        QTest::newRow("emptied name") << "" << "12" << "Arial CE" << 12;
        QTest::newRow("emptied size") << "DejaVu Sans" << "" << "DejaVu Sans" << 10;
        // 1639 is one past the largest accepted size, 1638, so this row keeps 10 while the
        // "largest size" row takes 1638.
        QTest::newRow("size too big") << "DejaVu Sans" << "1639" << "DejaVu Sans" << 10;
        QTest::newRow("size zero") << "DejaVu Sans" << "0" << "DejaVu Sans" << 10;
        QTest::newRow("size a word") << "DejaVu Sans" << "velké" << "DejaVu Sans" << 10;
        QTest::newRow("largest size") << "DejaVu Sans" << "1638" << "DejaVu Sans" << 1638;
    }
    void fontBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QString, size);
        QFETCH(QString, expectName);
        QFETCH(int, expectSize);
        frmOptions dlg(m_settings, nullptr);
        // The text-mode boxes (T) and the web boxes get the same input, so both pairs of Editor
        // and EditorWeb settings must react alike.
        dlg.cboFontNameT->setEditText(name);
        dlg.cboFontSizeT->setEditText(size);
        dlg.cboFonttype->setEditText(name);
        dlg.cboFontsize->setEditText(size);
        QVERIFY(dlg.apply());
        QCOMPARE(m_settings.EditorFontName, expectName);
        QCOMPARE(m_settings.EditorFontSize, expectSize);
        QCOMPARE(m_settings.EditorWebFontName, expectName);
        QCOMPARE(m_settings.EditorWebFontSize, expectSize);
        for (const QString &section : {QStringLiteral("Editor"), QStringLiteral("EditorWeb")}) {
            QCOMPARE(hasKey(section, QStringLiteral("FontName")), !name.isEmpty());
            // The expected size differs from 10 exactly when the typed size was accepted. The
            // FontSize key must then appear, and it must be absent in every refused row.
            QCOMPARE(hasKey(section, QStringLiteral("FontSize")), expectSize != 10);
        }
        // The key holds the text as typed, for example "1638", not a reformatted number.
        if (expectSize != 10)
            QCOMPARE(IniFile(ini()).value(QStringLiteral("Editor"), QStringLiteral("FontSize"), QString()), size);
    }

    // The other writers of the font keys still write all four.
    void writeEditorFontsWritesAllByDefault()
    {
        // Unlike apply() with a refused or emptied box, this writer puts all four keys (FontName
        // and FontSize in both sections) into the file.
        QVERIFY(m_settings.writeEditorFonts());
        for (const QString &section : {QStringLiteral("Editor"), QStringLiteral("EditorWeb")})
            for (const QString &key : {QStringLiteral("FontName"), QStringLiteral("FontSize")})
                QVERIFY(hasKey(section, key));
    }

    void speed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expect");
        QTest::newRow("listed") << "128" << 128;
        QTest::newRow("typed own") << "2000" << 2000;
        // Zero is accepted as a speed, unlike zero as a font size.
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("largest") << "10000000" << 10000000;
        // 10000001 is one above the largest accepted speed, 10000000, and the next row does not
        // fit in 32 bits. Every refused input keeps the shown default of 33.
        QTest::newRow("too large") << "10000001" << 33;
        QTest::newRow("beyond 32 bits") << "99999999999" << 33;
        QTest::newRow("negative") << "-5" << 33;
        QTest::newRow("a word") << "rychle" << 33;
        QTest::newRow("empty") << "" << 33;
    }
    void speed()
    {
        QFETCH(QString, typed);
        QFETCH(int, expect);
        frmOptions dlg(m_settings, nullptr);
        // The box starts at 33, which is why every refused row below expects 33.
        QCOMPARE(dlg.cboSpeeds->currentText(), QStringLiteral("33"));
        dlg.cboSpeeds->setEditText(typed);
        QVERIFY(dlg.apply());
        QCOMPARE(m_settings.NetSpeed, expect);
    }

    // Cleared: no automatic recolouring; a number: that interval.  Only digits
    // and Backspace reach the box.
    void lineColoring()
    {
        m_settings.LineColoring = 5;
        {
            frmOptions dlg(m_settings, nullptr);
            QCOMPARE(dlg.txtLine->text(), QStringLiteral("5"));
            // An empty box means 0, which turns off the automatic recolouring.
            dlg.txtLine->setValueText(QString());
            QVERIFY(dlg.apply());
            QCOMPARE(m_settings.LineColoring, 0);
        }
        frmOptions dlg(m_settings, nullptr);
        dlg.txtLine->setValueText(QString());
        // The filter drops "x" and "-", so only "12" reaches the box.
        QTest::keyClicks(dlg.txtLine, QStringLiteral("1x2-"));
        QCOMPARE(dlg.txtLine->text(), QStringLiteral("12"));
        // Letters are dropped but the comma passes. The box may already hold text, so only the end
        // of it is checked.
        QTest::keyClicks(dlg.cboFontsize->lineEdit(), QStringLiteral("a1b,5"));
        QVERIFY(dlg.cboFontsize->currentText().endsWith(QLatin1String("1,5")));
        QVERIFY(dlg.apply());
        QCOMPARE(m_settings.LineColoring, 12);
    }

    // A colour changed and cancelled is not taken; "&Použít" takes it at once but
    // the file gets it only at the program's end.
    void colourChangedAtOnceWrittenAtExit()
    {
        const int old = m_settings.ColorScript;
        // Every colour request answers pure green, and any other kind of request gets an empty
        // answer.
        m_script->answerer = [](const Dialogs::Request &r) -> QVariant {
            return r.kind == Dialogs::Kind::Color ? QVariant(0x00FF00) : QVariant();
        };
        {
            frmOptions dlg(m_settings, nullptr);
            // Slot 5 is the one tied to ColorScript. Picking updates the swatch value, the swatch
            // background and the sample label's text colour.
            dlg.pickColor(5);
            QCOMPARE(dlg.swatchColor(5), 0x00FF00);
            QCOMPARE(dlg.picColor[5]->palette().color(QPalette::Window), QColor(0, 0xFF, 0));
            QCOMPARE(dlg.lblSample[5]->palette().color(QPalette::WindowText), QColor(0, 0xFF, 0));
            dlg.cmdCancel->click();
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
        }
        // Cancel leaves the settings untouched even though the swatch showed the new colour.
        QCOMPARE(m_settings.ColorScript, old);

        frmOptions dlg(m_settings, nullptr);
        QCOMPARE(dlg.swatchColor(5), old);
        // A cancelled colour dialog changes nothing.
        m_script->answerer = {};
        // With an empty answerer the colour dialog counts as cancelled, and the swatch keeps its
        // old value.
        dlg.pickColor(5);
        QCOMPARE(dlg.swatchColor(5), old);
        m_script->answerer = [](const Dialogs::Request &r) -> QVariant {
            return r.kind == Dialogs::Kind::Color ? QVariant(0x00FF00) : QVariant();
        };
        dlg.pickColor(5);
        dlg.cmdOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(m_settings.ColorScript, 0x00FF00);
        // OK has put the colour into m_settings but not into the file. Only saveOnExit writes it,
        // as the decimal text of 0x00FF00, "65280".
        QVERIFY(!hasKey(QStringLiteral("ColorCode"), QStringLiteral("Script")));
        QVERIFY(m_settings.saveOnExit());
        QCOMPARE(IniFile(ini()).value(QStringLiteral("ColorCode"), QStringLiteral("Script"), QString()),
                 QString::number(0x00FF00));
    }

    // Choosing another list drops what was typed into the one shown.
    void switchingLinkListDiscardsEdits()
    {
        // The file is written with CR LF line ends, while the editor shows LF and no trailing
        // empty line.
        QVERIFY(testutil::writeAll(file(QStringLiteral("\\data\\links\\http.txt")), "www.w3.org/\r\nvalidator.w3.org/\r\n"));
        frmOptions dlg(m_settings, nullptr);
        QVERIFY(dlg.optLink[0]->isChecked());
        QCOMPARE(dlg.rtbLinks->toPlainText(), QStringLiteral("www.w3.org/\nvalidator.w3.org/"));
        dlg.rtbLinks->setPlainText(QStringLiteral("neulozeno.cz"));
        // Switching lists discards the unsaved "neulozeno.cz" without asking and without writing
        // the http file.
        dlg.optLink[2]->click();           // mailto: no file
        QCOMPARE(dlg.selectedLinkList(), 2);
        QCOMPARE(dlg.rtbLinks->toPlainText(), QString());
        // Coming back reloads from disk, so the typed text is gone and the file bytes stay as
        // written above.
        dlg.optLink[0]->click();
        QCOMPARE(dlg.rtbLinks->toPlainText(), QStringLiteral("www.w3.org/\nvalidator.w3.org/"));
        QCOMPARE(testutil::readAll(file(QStringLiteral("\\data\\links\\http.txt"))),
                 QByteArray("www.w3.org/\r\nvalidator.w3.org/\r\n"));
    }

    // "Uložit" writes the list shown as Windows-1250 with CR LF, at once; a
    // character the code page lacks is refused and nothing is written.
    void linkListSavedAsCp1250()
    {
        frmOptions dlg(m_settings, nullptr);
        // Index 1 selects the ftp list, which has no file yet. saveLinks creates it.
        dlg.optLink[1]->click();
        dlg.rtbLinks->setPlainText(QStringLiteral("ftp.příliš-žluťoučký.cz/\nftp.debian.org/debian/"));
        QVERIFY(dlg.saveLinks());
        const QString path = file(QStringLiteral("\\data\\links\\ftp.txt"));
        // Each line, the last one included, ends in CR LF, and the Czech letters are single
        // Windows-1250 bytes.
        QCOMPARE(testutil::readAll(path), cp1250(QStringLiteral("ftp.příliš-žluťoučký.cz/\r\nftp.debian.org/debian/\r\n")));
        // Read back as saved, no empty line added.
        dlg.optLink[0]->click();
        dlg.optLink[1]->click();
        QCOMPARE(dlg.rtbLinks->toPlainText(), QStringLiteral("ftp.příliš-žluťoučký.cz/\nftp.debian.org/debian/"));

        // The Japanese characters on the second line have no Windows-1250 byte, so the save is
        // refused before the file is touched.
        dlg.rtbLinks->setPlainText(QStringLiteral("ftp.debian.org/\nftp.例え.jp/"));
        QVERIFY(!dlg.saveLinks());
        const QList<Dialogs::Request> msgs = testutil::messages();
        QCOMPARE(msgs.size(), 1);
        QVERIFY(msgs.first().text.contains(QLatin1String("Windows-1250")));
        QVERIFY2(msgs.first().text.contains(QStringLiteral("řádku 2")), qPrintable(msgs.first().text));
        QCOMPARE(testutil::readAll(path), cp1250(QStringLiteral("ftp.příliš-žluťoučký.cz/\r\nftp.debian.org/debian/\r\n")));
    }

    // The authors list and the personal fields: written as Windows-1250; a
    // character outside it keeps the dialog open and changes nothing at all.
    void authorsAndPersonalFields()
    {
        const QString authorsPath = file(QStringLiteral("\\data\\authors.txt"));
        {
            frmOptions dlg(m_settings, nullptr);
            QCOMPARE(dlg.rtbAuthors->toPlainText(), QString());    // no file yet
            dlg.rtbAuthors->setPlainText(QStringLiteral("Jana Nováková\nPetr Dvořák"));
            dlg.txtName->setText(QStringLiteral("Jana Nováková"));
            dlg.txtCopy->setText(QStringLiteral("© 2026 Jana Nováková"));
            QVERIFY(dlg.apply());
        }
        // Unlike the link lists, the authors file gets no CR LF after its last line.
        QCOMPARE(testutil::readAll(authorsPath), cp1250(QStringLiteral("Jana Nováková\r\nPetr Dvořák")));
        QCOMPARE(m_settings.My.Name, QStringLiteral("Jana Nováková"));
        QCOMPARE(IniFile(ini()).value(QStringLiteral("Copy"), QStringLiteral("Copyright"), QString()),
                 QStringLiteral("© 2026 Jana Nováková"));

        const QByteArray iniBefore = testutil::readAll(ini());
        for (int field = 0; field < 2; ++field) {
            // Cleared in every pass, so each pass must yield exactly one message of its own.
            testutil::clearMessages();
            frmOptions dlg(m_settings, nullptr);
            QCOMPARE(dlg.rtbAuthors->toPlainText(), QStringLiteral("Jana Nováková\nPetr Dvořák"));
            // Valid edits made before the bad field must also be dropped. apply checks every field
            // before it stores or writes anything.
            dlg.txtFirma->setText(QStringLiteral("Nová firma"));
            dlg.cboSpeeds->setEditText(QStringLiteral("512"));
            if (field == 0)
                dlg.rtbAuthors->setPlainText(QStringLiteral("Jana Nováková\nAutor 😀"));
            else
                dlg.txtCity->setText(QStringLiteral("Αθήνα"));   // Greek: not in Windows-1250
            // A refused apply leaves the dialog open (not accepted), and firm, speed, ini bytes
            // and authors file stay exactly as before.
            QVERIFY(!dlg.apply());
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            QCOMPARE(testutil::messages().size(), 1);
            QVERIFY(testutil::messages().first().text.contains(QLatin1String("Windows-1250")));
            QCOMPARE(m_settings.My.Firm, QString());
            QCOMPARE(m_settings.NetSpeed, 33);
        }
        QCOMPARE(testutil::readAll(ini()), iniBefore);
        QCOMPARE(testutil::readAll(authorsPath), cp1250(QStringLiteral("Jana Nováková\r\nPetr Dvořák")));

        // An emptied list leaves the file as it was.
        frmOptions dlg(m_settings, nullptr);
        // An empty list is not written, so the previous authors file survives.
        dlg.rtbAuthors->clear();
        QVERIFY(dlg.apply());
        QCOMPARE(testutil::readAll(authorsPath), cp1250(QStringLiteral("Jana Nováková\r\nPetr Dvořák")));
    }

    // "Nápo&věda" opens the options page of the program's help.
    void helpButtonOpensOptionsPage()
    {
        const QString page = Paths::programPath(QStringLiteral("\\help\\default\\options.htm"));
        QDir().mkpath(QFileInfo(page).absolutePath());
        // The help page is copied from the source tree into the fresh program directory, so the
        // button finds a real file and shows no error message.
        QVERIFY(QFile::copy(QStringLiteral(VARNEL_SOURCE_DIR "/help/default/options.htm"), page));
        // Records the paths handed to the shell instead of opening them.
        ShellOpener::Capture shell;
        frmOptions dlg(m_settings, nullptr);
        dlg.cmdHelp->click();
        QCOMPARE(shell.opened.size(), 1);
        QVERIFY(shell.opened.first().endsWith(QLatin1String("help/default/options.htm")));
        QVERIFY(testutil::messages().isEmpty());
    }

    // Opened from a document window's tools menu; the ticker follows "Zapnout"
    // and shows the new address; the address is written, the flag only at exit.
    void openedFromDocumentWindowDrivesTicker()
    {
        AppFixture f;
        f.start();
        DocWindow *w = f.docs().newDocument();
        QStringList titles;
        // Answers every window request the command raises. Any window other than frmOptions gets
        // 0, and so does a frmOptions whose ticker box is already unticked. Otherwise the handler
        // unticks it, sets a new feed address and a new text font, and clicks OK.
        f.extra = [&](const Dialogs::Request &r) -> QVariant {
            if (r.kind != Dialogs::Kind::Window)
                return {};
            titles << r.title;
            auto *dlg = qobject_cast<frmOptions *>(r.window);
            if (!dlg)
                return 0;
            if (!dlg->chkRSSReaders->isChecked())
                return 0;
            dlg->chkRSSReaders->setChecked(false);
            dlg->txtRssUrl->setText(QStringLiteral("https://example.org/rss.xml"));
            dlg->cboFontNameT->setEditText(QStringLiteral("DejaVu Serif"));
            dlg->cboFontSizeT->setEditText(QStringLiteral("14"));
            dlg->cmdOK->click();
            return dlg->result();
        };
        // The ticker starts visible, which the handler relies on when it finds the box ticked.
        QVERIFY(f.main->picRssReader->isVisible());
        QVERIFY(w->commands().trigger(QStringLiteral("mNoptions")));
        // Exactly one window was opened, the options dialog with this title.
        QCOMPARE(titles, QStringList{QStringLiteral("  Možnosti...")});
        QVERIFY(!f.main->picRssReader->isVisible());
        QVERIFY(!f.main->settings().RssReaders);
        QCOMPARE(f.main->picRssReader->feedUrl(), QStringLiteral("https://example.org/rss.xml"));
        const IniFile file(f.main->settings().IniPath);
        QCOMPARE(file.value(QStringLiteral("Application"), QStringLiteral("RSSurl"), QString()),
                 QStringLiteral("https://example.org/rss.xml"));
        // The feed address is written at once, but the RssReaders flag waits for the program's
        // end, like the colours.
        QVERIFY(!file.contains(QStringLiteral("Application"), QStringLiteral("RssReaders")));
        // The open text document shows the new base font at once.
        QCOMPARE(w->rtbText->Font().family(), QStringLiteral("DejaVu Serif"));
        // The new text-mode font reaches the already open document without reopening it.
        QCOMPARE(w->rtbText->Font().pointSizeF(), 14.0);
        f.stop();
    }
};

VARNEL_TEST(TestOptions)
#include "tst_options.moc"
