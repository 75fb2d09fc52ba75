// The settings table: defaults, applied values, bad values, the writes at exit.
#include "testregistry.h"
#include "testutil.h"

#include "platform/inifile.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT
private:
    QString m_ini;

private slots:
    void init()
    {
        m_ini = testutil::resetProgramDir() + QStringLiteral("/talvo.ini");
    }

    void missingFileGivesEveryDefault()
    {
        Settings a;
        a.WindowState = 7;
        const QStringList bad = a.load(m_ini);
        const Settings &G = a;
        QVERIFY(bad.isEmpty());
        QCOMPARE(a.WindowState, 0);
        QVERIFY(a.PanelHTML && a.PanelHTMLAtributte && a.PanelHTMLWysiwyg);
        QCOMPARE(a.Dir.view, 3);
        QCOMPARE(a.Dir.widths, (QList<double>{2055, 2055}));
        QCOMPARE(a.Files.widths, (QList<double>{2055, 2055, 2055}));
        QCOMPARE(a.Dic.widths, (QList<double>{1800, 1800, 1500, 3000}));
        QCOMPARE(a.Man.widths, (QList<double>{1800, 2500, 6500}));
        QVERIFY(!a.Dir.fullRow && !a.Dir.grid && a.Files.fullRow && a.Files.grid && a.Dic.fullRow && a.Dic.grid);
        QVERIFY(a.RSSurl.endsWith(QLatin1String("/system/RSS.xml")));
        QVERIFY(!G.WebMode);
        QCOMPARE(G.NetSpeed, 33);
        QCOMPARE(G.ColorHTMLTag, 16711680);
        QCOMPARE(G.ColorHTMLValue, 16744576);
        QCOMPARE(G.ColorHTMLChar, 16711935);
        QCOMPARE(G.ColorCSSStyle, 16512);
        QCOMPARE(G.ColorScript, 192);
        QCOMPARE(G.ColorComment, 8421504);
        QCOMPARE(G.LineColoring, 0);
        QCOMPARE(G.EditorFontName, QStringLiteral("Arial CE"));
        QCOMPARE(G.EditorWebFontSize, 10);
        QVERIFY(G.RssReaders);
    }

    void storedValuesAreApplied()
    {
        testutil::writeAll(m_ini, "[application]\r\nwindowstate=2\r\nTypeWorks=True\r\nNetSpeeds=128\r\n"
                                  "PanelHTML=False\r\nDicCol2=2222,5\r\nRSSurl=\"http://example.org/system/RSS.xml\"\r\n"
                                  "[ColorCode]\r\nScript=255\r\nLineColoring=3\r\n"
                                  "[EditorWeb]\r\nFontName=Courier New\r\nFontSize=12\r\n"
                                  "[MyAddress]\r\nName=Jan Novák\r\n[Copy]\r\nCopyright=(c) 2026\r\n");
        // the file is Windows-1250: re-encode the Czech name
        IniFile f(m_ini);
        f.setValue(QStringLiteral("MyAddress"), QStringLiteral("Name"), QStringLiteral("Jan Novák"));
        QVERIFY(f.save());
        Settings a;
        QVERIFY(a.load(m_ini).isEmpty());
        const Settings &G = a;
        QCOMPARE(a.WindowState, 2);
        QVERIFY(G.WebMode);
        QCOMPARE(G.NetSpeed, 128);
        QVERIFY(!G.PanelHTML);
        QCOMPARE(a.Dic.widths.at(1), 2222.5);
        QCOMPARE(a.RSSurl, QStringLiteral("http://example.org/system/RSS.xml"));
        QCOMPARE(G.ColorScript, 255);
        QCOMPARE(G.LineColoring, 3);
        QCOMPARE(G.EditorWebFontName, QStringLiteral("Courier New"));
        QCOMPARE(G.EditorWebFontSize, 12);
        QCOMPARE(G.EditorFontName, QStringLiteral("Arial CE"));
        QCOMPARE(G.My.Name, QStringLiteral("Jan Novák"));
        QCOMPARE(G.Copyright, QStringLiteral("(c) 2026"));
    }

    // A value that does not convert takes its key's default, and reading goes on
    // (stopping there would write zeros and empty texts over later settings at exit).
    void badValueTakesDefaultAndReadingGoesOn()
    {
        testutil::writeAll(m_ini, "[Application]\r\nWindowState=\r\nPanelHTML=maybe\r\nTypeWorks=True\r\n"
                                  "NetSpeeds=0\r\n[ColorCode]\r\nHTMLTag=blue\r\nComment=123\r\n");
        Settings a;
        const QStringList bad = a.load(m_ini);
        const Settings &G = a;
        QCOMPARE(bad, (QStringList{QStringLiteral("Application/WindowState"), QStringLiteral("Application/PanelHTML"),
                                   QStringLiteral("ColorCode/HTMLTag")}));
        QCOMPARE(a.WindowState, 0);
        QVERIFY(a.PanelHTML);
        QVERIFY(G.WebMode);
        QCOMPARE(G.NetSpeed, 33);           // a stored 0 reads as 33
        QCOMPARE(G.ColorHTMLTag, 16711680);
        QCOMPARE(G.ColorComment, 123);
    }

    void exitWritesApplicationThenColorCodeInOrder()
    {
        testutil::writeAll(m_ini, "; my settings\r\n[Editor]\r\nFontName=Times\r\n\r\n[Application]\r\nRSSurl=http://x/system/RSS.xml\r\n");
        Settings a;
        a.load(m_ini);
        a.WindowState = 2;
        a.Dir.widths = {3000.5, 1000};
        a.WebMode = true;
        a.LineColoring = 5;
        QVERIFY(a.saveOnExit());
        const QString text = QString::fromLatin1(testutil::readAll(m_ini));
        QVERIFY(text.startsWith(QLatin1String("; my settings\r\n[Editor]\r\nFontName=Times\r\n")));
        const QStringList order = {"WindowState=2", "PanelHTML=True", "PanelHTMLAtributte=True", "PanelHTMLWysiwyg=True",
                                   "DirView=3", "DirFull=False", "DirGrid=False", "DirCol1=3000", "DirCol2=1000",
                                   "FilesView=3", "FilesFull=True", "FilesGrid=True", "FilesCol1=2055", "FilesCol2=2055",
                                   "FilesCol3=2055", "DicFull=True", "DicGrid=True", "DicCol1=1800", "DicCol2=1800",
                                   "DicCol3=1500", "DicCol4=3000", "ManCol1=1800", "ManCol2=2500", "ManCol3=6500",
                                   "RssReaders=True", "TypeWorks=True", "NetSpeeds=33", "[ColorCode]", "HTMLTag=16711680",
                                   "HTMLValue=16744576", "HTMLChar=16711935", "CSSStyle=16512", "Script=192",
                                   "Comment=8421504", "LineColoring=5"};
        int at = 0;
        for (const QString &k : order) {
            const int i = text.indexOf(k, at);
            QVERIFY2(i >= 0, qPrintable(k));
            at = i;
        }
        // RSSurl is written only by the options dialog; it stays as it was.
        QCOMPARE(text.count(QLatin1String("RSSurl=")), 1);
        QVERIFY(text.contains(QLatin1String("RSSurl=http://x/system/RSS.xml")));
        QVERIFY(!text.contains(QLatin1String("[MyAddress]")));
    }

    // Every key of the table reads back what was written: one table drives both
    // directions, so a field bound to the wrong key shows here.
    void everyKeyRoundTrips()
    {
        Settings a;
        a.IniPath = m_ini;
        int n = 0;
        for (const Settings::Key &k : Settings::table()) {
            ++n;
            // a value of the key's type that differs from its default
            const QString v = k.key == QLatin1String("NewFilesEncoding") ? QStringLiteral("Windows-1250")   // one of two words
                              : k.def == QLatin1String("True")    ? QStringLiteral("False")
                              : k.def == QLatin1String("False") ? QStringLiteral("True")
                              : k.key.contains(QLatin1String("Col")) ? QString::number(1000 + n)
                              : k.def.toInt() != 0 || k.def == QLatin1String("0") ? QString::number(n)
                                                                                  : QStringLiteral("x%1").arg(n);
            QVERIFY2(k.set(a, v), qPrintable(k.key));
        }
        QVERIFY(a.write(Settings::AtExit | Settings::Personal | Settings::EditorFonts | Settings::Options));
        Settings b;
        QVERIFY(b.load(m_ini).isEmpty());
        for (const Settings::Key &k : Settings::table())
            QVERIFY2(k.get(b) == k.get(a), qPrintable(k.section + QLatin1Char('/') + k.key));
    }

    // Numbers are brought into the range their use allows; what is no finite
    // number keeps the default.  Either way the key is reported.
    void numbersAreClampedToTheirRange_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("reported");
        const QString app = QStringLiteral("Application"), color = QStringLiteral("ColorCode");
        QTest::newRow("width-huge") << QByteArray("[Application]\r\nDicCol1=99999999999") << app << "DicCol1" << "100000" << true;
        QTest::newRow("width-1e308") << QByteArray("[Application]\r\nDirCol1=1e308") << app << "DirCol1" << "100000" << true;
        QTest::newRow("width-negative") << QByteArray("[Application]\r\nManCol2=-40") << app << "ManCol2" << "0" << true;
        QTest::newRow("width-inf") << QByteArray("[Application]\r\nFilesCol3=inf") << app << "FilesCol3" << "2055" << true;
        QTest::newRow("width-nan") << QByteArray("[Application]\r\nDicCol4=nan") << app << "DicCol4" << "3000" << true;
        QTest::newRow("width-fine") << QByteArray("[Application]\r\nDicCol4=2500") << app << "DicCol4" << "2500" << false;
        QTest::newRow("window-state") << QByteArray("[Application]\r\nWindowState=7") << app << "WindowState" << "2" << true;
        QTest::newRow("view-negative") << QByteArray("[Application]\r\nDirView=-1") << app << "DirView" << "0" << true;
        QTest::newRow("view-beyond-int") << QByteArray("[Application]\r\nFilesView=-1e12") << app << "FilesView" << "0" << true;
        QTest::newRow("speed-huge") << QByteArray("[Application]\r\nNetSpeeds=99999999999") << app << "NetSpeeds" << "10000000" << true;
        QTest::newRow("color-huge") << QByteArray("[ColorCode]\r\nHTMLTag=99999999999") << color << "HTMLTag" << "16777215" << true;
        QTest::newRow("color-negative") << QByteArray("[ColorCode]\r\nScript=-5") << color << "Script" << "0" << true;
        QTest::newRow("line-coloring") << QByteArray("[ColorCode]\r\nLineColoring=123456") << color << "LineColoring" << "9999" << true;
        QTest::newRow("font-size-zero") << QByteArray("[Editor]\r\nFontSize=0") << "Editor" << "FontSize" << "1" << true;
        QTest::newRow("font-size-huge") << QByteArray("[EditorWeb]\r\nFontSize=1e9") << "EditorWeb" << "FontSize" << "1638" << true;
    }

    void numbersAreClampedToTheirRange()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(bool, reported);
        QVERIFY(testutil::writeAll(m_ini, line + "\r\n"));
        Settings a;
        const QStringList bad = a.load(m_ini);
        QCOMPARE(bad.contains(section + QLatin1Char('/') + key), reported);
        for (const Settings::Key &k : Settings::table()) {
            if (k.section == section && k.key == key) {
                QVERIFY(k.hasRange());
                QCOMPARE(k.get(a), expected);
            }
        }
        // Written back as the value in range, whatever group it belongs to.
        QVERIFY(a.write(Settings::AtExit | Settings::EditorFonts));
        QCOMPARE(IniFile(m_ini).value(section, key, QString()), expected);
    }

    // A settings file that cannot be read cleanly is kept as it was (never over an
    // older different copy), the user is told once which keys were not
    // understood, and what the program does not own stays byte for byte.
    void damagedFileIsKeptAndReportedOnce()
    {
        const QByteArray foreign = "[Foreign]\nName=\x81\x88 \xE8\x9A\nEmpty=\n; theirs\n";
        const QByteArray garbage = "\x01\x02garbage\x7F\r\n[\x03" "bad]\r\nno key here\r\n";
        const QByteArray original = "; mine\r\n" + garbage + foreign + "[Application]\r\nDicCol1=99999999999\r\n"
                                    "WindowState=abc\r\n\x05Odd=1\r\nDirView=2\r\n";
        QVERIFY(testutil::writeAll(m_ini, original));
        // An older copy of another file is there already: it stays.
        QVERIFY(testutil::writeAll(m_ini + QStringLiteral(".bak"), "older"));

        Settings a;
        const QStringList bad = a.load(m_ini);
        QCOMPARE(bad, (QStringList{QStringLiteral("Application/WindowState"), QStringLiteral("Application/DicCol1")}));
        QCOMPARE(a.loadReport().strayLines, 4);
        QVERIFY(a.loadReport().damaged());
        QCOMPARE(a.Dir.view, 2);

        const QString message = a.keepDamagedFile();
        QVERIFY2(message.contains(QLatin1String("talvo.ini.bak2")), qPrintable(message));
        QVERIFY(message.contains(QLatin1String("nebyly pochopeny")));
        QVERIFY(message.contains(QLatin1String("Application/WindowState, Application/DicCol1")));
        QVERIFY(message.contains(QStringLiteral("4 řádky, které nejsou nastavením, byly vynechány.")));
        QCOMPARE(testutil::readAll(m_ini + QStringLiteral(".bak")), QByteArray("older"));
        QCOMPARE(testutil::readAll(m_ini + QStringLiteral(".bak2")), original);

        // The file now: no stray line, the bad keys at their values, the rest as it was.
        QVERIFY(a.saveOnExit());
        const QByteArray now = testutil::readAll(m_ini);
        QVERIFY(now.startsWith("; mine\r\n" + foreign + "[Application]\r\n"));
        QVERIFY(!now.contains("garbage") && !now.contains("no key here") && !now.contains("Odd=1"));
        QVERIFY(now.contains("DicCol1=100000\r\n"));
        QVERIFY(now.contains("WindowState=0\r\n"));
        Settings b;
        QVERIFY(b.load(m_ini).isEmpty());
        QVERIFY(!b.loadReport().damaged());
        QCOMPARE(b.keepDamagedFile(), QString());

        // The same damaged file once more (the program ended before it could write):
        // its copy is there, so no new copy and no second message.
        QVERIFY(testutil::writeAll(m_ini, original));
        Settings c;
        c.load(m_ini);
        QCOMPARE(c.keepDamagedFile(), QString());
        QVERIFY(!QFile::exists(m_ini + QStringLiteral(".bak3")));
        QVERIFY(!testutil::readAll(m_ini).contains("garbage"));
    }

    // Ten megabytes of garbage: read in reasonable time, kept, and the file written
    // afterwards holds the program's keys only.
    void garbageFileIsKept()
    {
        QByteArray junk;
        junk.reserve(10 * 1024 * 1024);
        quint32 x = 12345;
        while (junk.size() < 10 * 1024 * 1024) {
            x = x * 1103515245u + 12345u;
            junk += char(x >> 24);
        }
        QVERIFY(testutil::writeAll(m_ini, junk));
        Settings a;
        a.load(m_ini);
        QVERIFY(a.loadReport().damaged());
        QVERIFY(!a.keepDamagedFile().isEmpty());
        QCOMPARE(testutil::readAll(m_ini + QStringLiteral(".bak")), junk);
        QVERIFY(a.saveOnExit());
        Settings b;
        QVERIFY(b.load(m_ini).isEmpty());
        QVERIFY(!b.loadReport().damaged());
    }

    // Where no copy can be made, the damaged file is not written at all.
    void damagedFileWithoutCopyIsLeftAlone()
    {
        QVERIFY(testutil::writeAll(m_ini, "[Application]\r\nWindowState=abc\r\n"));
        // Every name a copy could take is held by a folder.
        for (int n = 1; n <= 1000; ++n)
            QVERIFY(QDir().mkpath(m_ini + QStringLiteral(".bak") + (n > 1 ? QString::number(n) : QString())));
        Settings a;
        a.load(m_ini);
        const QString message = a.keepDamagedFile();
        QVERIFY2(message.contains(QStringLiteral("nepodařilo uložit")), qPrintable(message));
        QVERIFY(!a.saveOnExit());
        QCOMPARE(testutil::readAll(m_ini), QByteArray("[Application]\r\nWindowState=abc\r\n"));
    }

    // A new object holds the table's defaults, so no default is written twice.
    void freshObjectHoldsTheDefaults()
    {
        const Settings s;
        for (const Settings::Key &k : Settings::table()) {
            bool ok = false;
            const double d = k.def.toDouble(&ok);
            if (ok && k.key.contains(QLatin1String("Col")))
                QCOMPARE(k.get(s).toDouble(), d);
            else
                QVERIFY2(k.get(s) == k.def, qPrintable(k.key));
        }
    }

    // The options dialog's writes touch their own keys only.
    void groupWritesOnlyTheirKeys()
    {
        Settings a;
        a.load(m_ini);
        a.My.Name = QStringLiteral("Jana Nováková");
        a.Copyright = QStringLiteral("(c) J. N.");
        QVERIFY(a.write(Settings::Personal));
        const IniFile ini(m_ini);
        QCOMPARE(ini.sections(), (QStringList{QStringLiteral("MyAddress"), QStringLiteral("Copy")}));
        QCOMPARE(ini.value(QStringLiteral("MyAddress"), QStringLiteral("Name"), QString()), QStringLiteral("Jana Nováková"));
        QCOMPARE(ini.value(QStringLiteral("MyAddress"), QStringLiteral("Firm"), QStringLiteral("?")), QString());
        QVERIFY(a.write(Settings::EditorFonts));
        QVERIFY(IniFile(m_ini).sections().contains(QStringLiteral("EditorWeb")));
        QVERIFY(!IniFile(m_ini).sections().contains(QStringLiteral("Application")));
    }
};

VARNEL_TEST(TestSettings)
#include "tst_settings.moc"
