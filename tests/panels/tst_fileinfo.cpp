#include "dialogscript.h"
#include "testregistry.h"
#include "testutil.h"

#include "panels/fileinfo.h"
#include "panels/frmfileinfo.h"

#include <QCheckBox>
#include <QDir>
#include <QIcon>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

class TestFileInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The icon theme the program sets at start.
        // (The tests' isolated data folders hide the system's icon folder.)
        m_theme = QIcon::themeName();
        if (!QIcon::themeSearchPaths().contains(QStringLiteral("/usr/share/icons")))
            QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
        QIcon::setThemeName(QStringLiteral("breeze"));
    }
    void cleanupTestCase() { QIcon::setThemeName(m_theme); }
    void formatFileSize_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("text");   // '_' stands for the group separator
        QTest::newRow("bytes") << qint64(512) << "512 bytes";
        QTest::newRow("1 KB") << qint64(1024) << "1,00KB (1_024 bytes)";
        QTest::newRow("1.5 KB") << qint64(1536) << "1,50KB (1_536 bytes)";
        QTest::newRow("tens of KB") << qint64(20480) << "20,0KB (20_480 bytes)";
        QTest::newRow("K = 1000 is MB") << qint64(1024000) << "0,98MB (1_024_000 bytes)";
        QTest::newRow("2 GiB") << (qint64(2) << 30) << "2,00GB (2_147_483_648 bytes)";
        QTest::newRow("5 GiB") << (qint64(5) << 30) << "5,00GB (5_368_709_120 bytes)";
    }
    void formatFileSize()
    {
        QFETCH(qint64, size);
        QFETCH(QString, text);
        const QLocale cs(QLocale::Czech, QLocale::Czechia);
        QCOMPARE(CFileInfo::FormatFileSize(size, cs), QString(text).replace(QLatin1Char('_'), cs.groupSeparator()));
    }

    // The facts of real files: path as given, 64-bit size of a sparse file,
    // Czech type, read-only and hidden.
    void factsOfFiles()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.path() + QStringLiteral("/MixedCase");
        QDir().mkdir(dir);
        const QString big = dir + QStringLiteral("/Velký.TXT");
        {
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (!f.resize(qint64(5) << 30))
                QSKIP("no sparse files here");
        }
        CFileInfo info(big);
        QVERIFY(info.FileExists);
        QCOMPARE(info.Filename, QStringLiteral("Velký.TXT"));
        QCOMPARE(info.FilePath, dir + QLatin1Char('/'));
        QCOMPARE(info.FullPathName(), big);
        QCOMPARE(info.FileExtension, QStringLiteral("TXT"));
        QCOMPARE(info.FileSize, qint64(5) << 30);
        QCOMPARE(info.TypeName, QStringLiteral("Prostý textový dokument"));
        QVERIFY(!info.hIcon.isNull());
        QVERIFY(!info.attrReadOnly);
        QVERIFY(!info.attrHidden);
        QVERIFY(!info.attrCompressed);
        QVERIFY(info.ModifyTime.isValid());
        QCOMPARE(info.ModifyTime.time().msec(), 0);
        QFile::remove(big);

        const QString hidden = dir + QStringLiteral("/.skrytý.html");
        testutil::writeAll(hidden, "<HTML></HTML>");
        QFile::setPermissions(hidden, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        info.setFullPathName(hidden);
        QVERIFY(info.attrHidden);
        QVERIFY(info.attrReadOnly);
        QCOMPARE(info.FileSize, qint64(13));
        QCOMPARE(info.TypeName, QStringLiteral("Dokument HTML"));

        info.setFullPathName(dir + QStringLiteral("/nic.txt"));
        QVERIFY(!info.FileExists);
    }

    // The window: Czech type, "Soubor není komprimován", attributes, and only the
    // first page for a file without version information.
    void window()
    {
        Dialogs::Script script;
        QTemporaryDir tmp;
        const QString path = tmp.path() + QStringLiteral("/.poznámky.txt");
        testutil::writeAll(path, QByteArray(1536, 'a'));
        frmFileInfo w(path);
        QCOMPARE(w.windowTitle(), QStringLiteral("  Informace o souboru..."));
        QCOMPARE(w.tabInfo->count(), 1);
        QCOMPARE(w.tabInfo->tabText(0), QStringLiteral("Obecné"));
        QCOMPARE(w.txtName->text(), QStringLiteral(".poznámky.txt"));
        QCOMPARE(w.txtType->text(), QStringLiteral("Prostý textový dokument"));
        QCOMPARE(w.txtLocation->text(), tmp.path() + QLatin1Char('/'));
        QVERIFY(w.txtSize->text().contains(QLocale().toString(1536)));
        QCOMPARE(w.txtCompressed->text(), QStringLiteral("Soubor není komprimován"));
        QVERIFY(w.chkHidden->isChecked());
        QVERIFY(!w.chkReadOnly->isChecked());
        QVERIFY(!w.txtModified->text().isEmpty());
        QVERIFY(!w.imgIcon->pixmap().isNull());
        // The check boxes show, they cannot be changed.
        QTest::mouseClick(w.chkHidden, Qt::LeftButton);
        QVERIFY(w.chkHidden->isChecked());

        frmFileInfo missing(tmp.path() + QStringLiteral("/není.txt"));
        QVERIFY(missing.txtType->text().isEmpty());
        QVERIFY(missing.txtSize->text().isEmpty());
    }

    void screenshot()
    {
        // VARNEL_SHOTS=folder: the window as a picture, for looking at it.
        const QString out = qEnvironmentVariable("VARNEL_SHOTS");
        if (out.isEmpty())
            QSKIP("VARNEL_SHOTS not set");
        QTemporaryDir tmp;
        const QString path = tmp.path() + QStringLiteral("/index.html");
        testutil::writeAll(path, QByteArray(20480, 'a'));
        frmFileInfo w(path);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grab().save(out + QStringLiteral("/fileinfo.png")));
    }

private:
    QString m_theme;
};

VARNEL_TEST(TestFileInfo)
#include "tst_fileinfo.moc"
