// The settings table: defaults, applied values, bad values, the writes at exit.
#include "testregistry.h"
#include "testutil.h"

#include "platform/inifile.h"
#include "platform/settings.h"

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
