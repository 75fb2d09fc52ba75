// "Kódování nových souborů": a document without a file is written in UTF-8 (the
// default) or Windows-1250 as the options say, the META lines of a web document
// name the charset it is written in, and opened files keep their own encoding.
#include "testregistry.h"
#include "appfixture.h"

#include "app/frmoptions.h"
#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "platform/codepage.h"
#include "platform/inifile.h"
#include "platform/settings.h"
#include "web/webcommands.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

class TestNewFileEncoding : public QObject
{
    Q_OBJECT
private:
    AppFixture f;
    const QString text = QStringLiteral("Žluťoučký kůň\r\núpěl");

    DocWindow *newDocument(bool web, const QString &content)
    {
        f.main->settings().WebMode = web;
        DocWindow *w = f.docs().newDocument();
        w->rtbText->setText(content);
        return w;
    }
    QByteArray saveAs(DocWindow *w, const QString &name)
    {
        const QString path = f.dir + QLatin1Char('/') + name;
        f.saveAnswers << path;
        if (!Documents::SaveDocumentAs(w))
            return QByteArray("not saved");
        return testutil::readAll(path);
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void newDocumentsFollowTheOption_data()
    {
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("text, UTF-8") << false << true;
        QTest::newRow("text, Windows-1250") << false << false;
        QTest::newRow("web, UTF-8") << true << true;
        QTest::newRow("web, Windows-1250") << true << false;
    }
    void newDocumentsFollowTheOption()
    {
        QFETCH(bool, web);
        QFETCH(bool, utf8);
        QVERIFY(f.main->settings().NewFilesUtf8);   // the default
        f.main->settings().NewFilesUtf8 = utf8;
        DocWindow *w = newDocument(web, text);
        const QByteArray bytes = saveAs(w, web ? QStringLiteral("n.htm") : QStringLiteral("n.txt"));
        QCOMPARE(bytes, utf8 ? text.toUtf8() : Cp1250::encode(text));
        // Written once, the file's encoding is the document's: the option no longer applies.
        f.main->settings().NewFilesUtf8 = !utf8;
        w->rtbText->setSelStart(0);
        w->rtbText->setSelText(QStringLiteral("č"));
        QVERIFY(Documents::SaveDocumentOf(w));
        QCOMPARE(testutil::readAll(w->filePath()),
                 utf8 ? (QStringLiteral("č") + text).toUtf8() : Cp1250::encode(QStringLiteral("č") + text));
    }

    // An opened file keeps its encoding and line ends whatever the option says.
    void openedFilesKeepTheirEncoding()
    {
        const QString path = f.dir + QStringLiteral("/old.txt");
        testutil::writeAll(path, Cp1250::encode(QStringLiteral("Příliš\nžluťoučký\n")));
        f.main->settings().NewFilesUtf8 = true;
        f.main->settings().WebMode = false;
        DocWindow *w = Documents::OpenDocumentFile(f.docs(), path);
        QVERIFY(w);
        w->rtbText->setSelStart(0);
        w->rtbText->setSelText(QStringLiteral("ó"));
        QVERIFY(Documents::SaveDocumentOf(w));
        QCOMPARE(testutil::readAll(path), Cp1250::encode(QStringLiteral("óPříliš\nžluťoučký\n")));
    }

    // The META lines of a web document name the charset it will be written in.
    void metaCharsetFollowsTheEncoding()
    {
        for (bool utf8 : {true, false}) {
            f.main->settings().NewFilesUtf8 = utf8;
            DocWindow *w = newDocument(true, QString());
            QVERIFY(WebCommands::runTagOnActive(f.docs(), QStringLiteral("mHHmeta")));
            const QString t = w->rtbText->Text();
            QVERIFY2(t.contains(utf8 ? QStringLiteral("CONTENT=\"text/html; charset=utf-8\"")
                                     : QStringLiteral("CONTENT=\"text/html; charset=windows-1250\"")),
                     qPrintable(t));
        }
        // An opened Windows-1250 page keeps saying so.
        const QString path = f.dir + QStringLiteral("/old.htm");
        testutil::writeAll(path, Cp1250::encode(QStringLiteral("<HEAD>\r\n</HEAD>\r\nčeský text\r\n")));
        f.main->settings().NewFilesUtf8 = true;
        f.main->settings().WebMode = true;
        DocWindow *w = Documents::OpenDocumentFile(f.docs(), path);
        QVERIFY(w);
        QVERIFY(WebCommands::runTagOnActive(f.docs(), QStringLiteral("mHHmeta")));
        QVERIFY(w->rtbText->Text().contains(QStringLiteral("charset=windows-1250")));
    }

    // The options dialog shows the choice and writes it at once.
    void optionsDialogWritesTheChoice()
    {
        Settings &s = f.main->settings();
        {
            frmOptions dlg(s, nullptr);
            QCOMPARE(dlg.cboNewEncoding->count(), 2);
            QCOMPARE(dlg.cboNewEncoding->itemText(0), QStringLiteral("UTF-8"));
            QCOMPARE(dlg.cboNewEncoding->itemText(1), QStringLiteral("Windows-1250"));
            QCOMPARE(dlg.cboNewEncoding->currentIndex(), 0);
            dlg.cboNewEncoding->setCurrentIndex(1);
            dlg.cmdOK->click();
        }
        QVERIFY(!s.NewFilesUtf8);
        QCOMPARE(IniFile::read(s.IniPath, QStringLiteral("Application"), QStringLiteral("NewFilesEncoding"), QString()),
                 QStringLiteral("Windows-1250"));
        Settings again;
        again.load(s.IniPath);
        QVERIFY(!again.NewFilesUtf8);
        // A value that is neither keeps the default.
        IniFile::write(s.IniPath, QStringLiteral("Application"), QStringLiteral("NewFilesEncoding"), QStringLiteral("latin2"));
        Settings bad;
        QVERIFY(bad.load(s.IniPath).contains(QStringLiteral("Application/NewFilesEncoding")));
        QVERIFY(bad.NewFilesUtf8);
    }
};

VARNEL_TEST(TestNewFileEncoding)
#include "tst_newfileencoding.moc"
