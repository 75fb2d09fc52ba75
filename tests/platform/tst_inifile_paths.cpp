// INI files with the profile semantics, and where the program's files live.
#include "testregistry.h"
#include "testutil.h"

#include "platform/inifile.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Each _data slot feeds rows to the test of the same name, and each test runs once per row.
class TestIniFilePaths : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function. Several tests point Paths at temporary folders, and these
    // settings are global, so the program folder is reset to keep one test's folders out of the
    // next.
    void cleanup() { testutil::resetProgramDir(); }
    void iniRead_data();
    void iniRead();
    void iniWriteKeepsLayout();
    void iniCreatesFileAndSection();
    void iniFailedWriteKeepsFile();
    void iniConversions_data();
    void iniConversions();
    void relativePaths();
    void readPathOrderAndCase();
    void iniPathChoice();
    void userIniPathBelowGenericConfig();
    void earlierUserIniIsTakenOver();
    void dataBelowGenericDataWhenProgramDirIsReadOnly();
};

namespace {
// The text mixes CRLF lines, padding around keys and values, a commented-out key, quoted and
// half-quoted values, an equals sign inside a value, a non-ASCII single-byte value, a blank line
// and a section name padded with blanks. Every iniRead row and the exact byte comparison in
// iniWriteKeepsLayout depend on this text as it stands.
const QByteArray kIni =
    "; Varnel settings\r\n"
    "[Editor]\r\n"
    "FontName = Arial CE  \r\n"
    "FontSize=10\r\n"
    ";FontSize=99\r\n"
    "Quoted=\"  spaced value  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Eq=a=b\r\n"
    "Czech=\xE8\x65\x9A\x74ina\r\n"   // "čeština"
    "\r\n"
    "[ Other ]\r\n"
    "fontsize=12\r\n";
} // namespace

// Reading rules: section names, keys and values are trimmed and matched without regard to case. A
// line starting with ';' is skipped, so FontSize stays 10, not 99. A matching pair of double or
// single quotes is removed and the blanks inside are kept, while a lone quote stays. Only the
// first '=' splits key from value. A missing key or section gives the default.
void TestIniFilePaths::iniRead_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("trimmed") << "Editor" << "FontName" << "Arial CE";
    QTest::newRow("case-insensitive") << "EDITOR" << "fontsize" << "10";
    QTest::newRow("commented-key-ignored") << "editor" << "FontSize" << "10";
    QTest::newRow("quotes-removed") << "Editor" << "Quoted" << "  spaced value  ";
    QTest::newRow("single-quotes-removed") << "Editor" << "Single" << "x";
    QTest::newRow("unpaired-quote-kept") << "Editor" << "Half" << "\"open";
    QTest::newRow("equals-in-value") << "Editor" << "Eq" << "a=b";
    QTest::newRow("cp1250") << "Editor" << "Czech" << QStringLiteral("čeština");
    QTest::newRow("section-name-trimmed") << "other" << "FontSize" << "12";
    QTest::newRow("missing-key") << "Editor" << "Nothing" << "DEF";
    QTest::newRow("missing-section") << "Nowhere" << "FontSize" << "DEF";
}

void TestIniFilePaths::iniRead()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // The temporary folder and everything in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("talvo.ini"));
    QVERIFY(testutil::writeAll(path, kIni));
    QCOMPARE(IniFile::read(path, section, key, QStringLiteral("DEF")), value);
    // a missing file gives the defaults
    QCOMPARE(IniFile::read(dir.filePath(QStringLiteral("none.ini")), section, key, QStringLiteral("DEF")),
             QStringLiteral("DEF"));
}

// setValue changes a matching key in place and writes it with the spelling given (fontsize). Every
// other line, comment, blank and line ending is kept.
void TestIniFilePaths::iniWriteKeepsLayout()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("talvo.ini"));
    QVERIFY(testutil::writeAll(path, kIni));
    IniFile ini(path);
    ini.setValue(QStringLiteral("EDITOR"), QStringLiteral("fontsize"), QStringLiteral("14"));
    ini.setValue(QStringLiteral("Editor"), QStringLiteral("NewKey"), QStringLiteral("ř"));
    // A key missing from its section is added at the section's end, before the blank line that
    // ends it. Here the CR LF pair inside the value turns into two blanks, so the entry stays on
    // one line.
    ini.setValue(QStringLiteral("Other"), QStringLiteral("Multi"), QStringLiteral("a\r\nb"));
    QVERIFY(ini.save());
    const QByteArray expected =
        "; Varnel settings\r\n"
        "[Editor]\r\n"
        "FontName = Arial CE  \r\n"
        "fontsize=14\r\n"
        ";FontSize=99\r\n"
        "Quoted=\"  spaced value  \"\r\n"
        "Single='x'\r\n"
        "Half=\"open\r\n"
        "Eq=a=b\r\n"
        "Czech=\xE8\x65\x9A\x74ina\r\n"
        "NewKey=\xF8\r\n"
        "\r\n"
        "[ Other ]\r\n"
        "fontsize=12\r\n"
        "Multi=a  b\r\n";
    // The non-ASCII value is written as a single byte in the file's own encoding, not as UTF-8.
    QCOMPARE(testutil::readAll(path), expected);

    // values are cut to 255 characters on reading
    IniFile::write(path, QStringLiteral("Editor"), QStringLiteral("Long"), QString(300, QLatin1Char('x')));
    // 300 characters are written, but read returns only the first 255.
    QCOMPARE(IniFile::read(path, QStringLiteral("Editor"), QStringLiteral("Long"), QString()).size(), 255);
    // keys lists a section's keys in file order with their stored spelling, and sections returns
    // the padded "[ Other ]" as Other.
    QCOMPARE(IniFile(path).keys(QStringLiteral("other")), (QStringList{"fontsize", "Multi"}));
    QCOMPARE(IniFile(path).sections(), (QStringList{"Editor", "Other"}));
}

// write creates the missing folders and the file. A new section starts after a blank line, and
// "main" matches the existing [Main], so Count joins WebMode there.
void TestIniFilePaths::iniCreatesFileAndSection()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new/folder/talvo.ini"));
    QVERIFY(IniFile::write(path, QStringLiteral("Main"), QStringLiteral("WebMode"), QStringLiteral("True")));
    QVERIFY(IniFile::write(path, QStringLiteral("Panels"), QStringLiteral("HTML"), QStringLiteral("False")));
    QVERIFY(IniFile::write(path, QStringLiteral("main"), QStringLiteral("Count"), QStringLiteral("3")));
    QCOMPARE(testutil::readAll(path),
             QByteArray("[Main]\r\nWebMode=True\r\nCount=3\r\n\r\n[Panels]\r\nHTML=False\r\n"));
}

// The file is replaced only as a whole: a write that cannot happen leaves it as it
// was, and no temporary file stays behind.
void TestIniFilePaths::iniFailedWriteKeepsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("talvo.ini"));
    QVERIFY(testutil::writeAll(path, kIni));
    IniFile ini(path);
    QVERIFY(QFile::remove(path));
    // Replacing the file with a folder of the same name makes save impossible. save must return
    // false, the folder must remain, and the temporary folder must hold no files afterwards,
    // proving no temporary copy is left.
    QVERIFY(QDir().mkpath(path));   // the name is now taken by a folder
    ini.setValue(QStringLiteral("Editor"), QStringLiteral("FontSize"), QStringLiteral("1"));
    QVERIFY(!ini.save());
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// The columns give whether toBool and toInt accept the text and what they return. "True" and "
// false " are booleans but not integers. -1 and 0 are both, and only 0 is false. "2,5" reads with
// a decimal comma and rounds to 3. A number beyond int range fails toInt but still counts as true.
// Trailing letters and empty text fail both.
void TestIniFilePaths::iniConversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("boolOk");
    QTest::addColumn<bool>("boolValue");
    QTest::addColumn<bool>("intOk");
    QTest::addColumn<int>("intValue");
    QTest::newRow("True") << "True" << true << true << false << 0;
    QTest::newRow("false-lower") << " false " << true << false << false << 0;
    QTest::newRow("minus-one") << "-1" << true << true << true << -1;
    QTest::newRow("zero") << "0" << true << false << true << 0;
    QTest::newRow("blanks") << "  42 " << true << true << true << 42;
    QTest::newRow("fraction-comma") << "2,5" << true << true << true << 3;
    QTest::newRow("too-big") << "99999999999" << true << true << false << 0;
    QTest::newRow("garbage") << "12abc" << false << false << false << 0;
    QTest::newRow("empty") << "" << false << false << false << 0;
}

void TestIniFilePaths::iniConversions()
{
    QFETCH(QString, text);
    QFETCH(bool, boolOk);
    QFETCH(bool, boolValue);
    QFETCH(bool, intOk);
    QFETCH(int, intValue);
    // ok starts as the opposite of the expected result, so the comparison only passes if the
    // conversion really sets ok.
    bool ok = !boolOk;
    const bool b = IniConv::toBool(text, &ok);
    QCOMPARE(ok, boolOk);
    if (ok)
        QCOMPARE(b, boolValue);
    ok = !intOk;
    const int i = IniConv::toInt(text, &ok);
    QCOMPARE(ok, intOk);
    if (ok)
        QCOMPARE(i, intValue);
    QCOMPARE(IniConv::fromBool(true), QStringLiteral("True"));
    QCOMPARE(IniConv::fromBool(false), QStringLiteral("False"));
    const double d = IniConv::toDouble(IniConv::fromDouble(1.25), &ok);
    QVERIFY(ok);
    QCOMPARE(d, 1.25);
}

// A backslash path loses its leading backslash and gets '/' separators. programPath joins it onto
// ProgramDir, and writePath joins it onto WritableRoot and also creates the parent folder, as the
// isDir check shows.
void TestIniFilePaths::relativePaths()
{
    QCOMPARE(Paths::nativeRelative(QStringLiteral("\\data\\calendar.ini")), QStringLiteral("data/calendar.ini"));
    QCOMPARE(Paths::nativeRelative(QStringLiteral("rss\\data\\data1.txt")), QStringLiteral("rss/data/data1.txt"));
    QCOMPARE(Paths::programPath(QStringLiteral("\\help\\default\\x.htm")),
             Paths::ProgramDir() + QStringLiteral("/help/default/x.htm"));
    const QString w = Paths::writePath(QStringLiteral("\\data\\links\\http.txt"));
    QCOMPARE(w, Paths::WritableRoot() + QStringLiteral("/data/links/http.txt"));
    QVERIFY(QFileInfo(QFileInfo(w).absolutePath()).isDir());
}

// Readers look in the writable root first, then in the program folder, and find
// files whose case differs.
void TestIniFilePaths::readPathOrderAndCase()
{
    const QString prog = testutil::resetProgramDir();
    QTemporaryDir user;
    Paths::setWritableRoot(user.path());
    QVERIFY(testutil::writeAll(prog + QStringLiteral("/data/calendar.ini"), "prog"));
    QVERIFY(testutil::writeAll(prog + QStringLiteral("/data/Dic/CzEn.txt"), "dic"));

    // A file found only in the program folder comes from there. Every path component matches
    // regardless of case, and the result has the spelling found on disk.
    QCOMPARE(Paths::readPath(QStringLiteral("\\data\\calendar.ini")), prog + QStringLiteral("/data/calendar.ini"));
    QCOMPARE(Paths::readPath(QStringLiteral("\\DATA\\dic\\czen.TXT")), prog + QStringLiteral("/data/Dic/CzEn.txt"));

    // Once the same file exists under the writable root, that copy wins, even when only the case
    // of its folder and name differs.
    QVERIFY(testutil::writeAll(user.path() + QStringLiteral("/data/calendar.ini"), "user"));
    QCOMPARE(Paths::readPath(QStringLiteral("\\data\\calendar.ini")), user.path() + QStringLiteral("/data/calendar.ini"));
    QVERIFY(testutil::writeAll(prog + QStringLiteral("/stnd/html.txt"), "prog"));
    QVERIFY(testutil::writeAll(user.path() + QStringLiteral("/Stnd/Html.txt"), "user"));
    QCOMPARE(Paths::readPath(QStringLiteral("\\stnd\\HTML.txt")), user.path() + QStringLiteral("/Stnd/Html.txt"));

    // nowhere: the writable place, for a writer to create
    QCOMPARE(Paths::readPath(QStringLiteral("\\rss\\record.txt")), user.path() + QStringLiteral("/rss/record.txt"));
    // When nothing matches, findNoCase returns the path it was given.
    QCOMPARE(Paths::findNoCase(prog + QStringLiteral("/nothing/here")), prog + QStringLiteral("/nothing/here"));
}

// With no talvo.ini in the program folder, the user configuration folder is chosen. A talvo.ini in
// the program folder takes precedence as soon as it exists.
void TestIniFilePaths::iniPathChoice()
{
    const QString prog = testutil::resetProgramDir();
    QCOMPARE(Paths::chooseIniPath(), Paths::UserConfigDir() + QStringLiteral("/talvo.ini"));
    QVERIFY(testutil::writeAll(prog + QStringLiteral("/talvo.ini"), "[Main]\r\n"));
    QCOMPARE(Paths::chooseIniPath(), prog + QStringLiteral("/talvo.ini"));
}

// Without a program-folder file the settings live in ~/.config/varnel/talvo.ini:
// one "varnel" folder directly below the user's configuration folder.
void TestIniFilePaths::userIniPathBelowGenericConfig()
{
    // the names the program gives itself at start-up
    const QString app = QCoreApplication::applicationName(), org = QCoreApplication::organizationName();
    // Both names are varnel, so a path built from both would show varnel twice. The old names are
    // restored right after chooseIniPath, before any check can fail.
    QCoreApplication::setApplicationName(QStringLiteral("varnel"));
    QCoreApplication::setOrganizationName(QStringLiteral("varnel"));
    testutil::resetProgramDir();
    // An empty string asks Paths to pick the folder itself.
    Paths::setUserConfigDir(QString());   // automatic, as at start-up
    const QString chosen = Paths::chooseIniPath();
    QCoreApplication::setApplicationName(app);
    QCoreApplication::setOrganizationName(org);
    const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY(!generic.isEmpty());
    QCOMPARE(chosen, generic + QStringLiteral("/varnel/talvo.ini"));
}

// Settings written by earlier builds one folder deeper are taken over once.
void TestIniFilePaths::earlierUserIniIsTakenOver()
{
    // The user configuration folder is placed inside the reset program folder, so the test never
    // touches real settings.
    const QString dir = testutil::resetProgramDir() + QStringLiteral("/config");
    Paths::setUserConfigDir(dir);
    testutil::writeAll(dir + QStringLiteral("/varnel/talvo.ini"), "[Application]\r\nWindowState=2\r\n");
    // Only the varnel subfolder holds a file, yet chooseIniPath returns the path directly in the
    // folder, and that file carries the older content.
    const QString chosen = Paths::chooseIniPath();
    QCOMPARE(chosen, dir + QStringLiteral("/talvo.ini"));
    QCOMPARE(testutil::readAll(chosen), QByteArray("[Application]\r\nWindowState=2\r\n"));
    // once there, the file in its place wins
    testutil::writeAll(chosen, "[Application]\r\nWindowState=1\r\n");
    // Once a file exists in its place, chooseIniPath keeps it and does not take over the older one
    // again.
    QCOMPARE(testutil::readAll(Paths::chooseIniPath()), QByteArray("[Application]\r\nWindowState=1\r\n"));
}

// A program folder that cannot be written: the data go to ~/.local/share/varnel
// (one folder, not varnel/varnel); data an earlier build put one folder deeper move up.
void TestIniFilePaths::dataBelowGenericDataWhenProgramDirIsReadOnly()
{
    const QString app = QCoreApplication::applicationName(), org = QCoreApplication::organizationName();
    QCoreApplication::setApplicationName(QStringLiteral("varnel"));
    QCoreApplication::setOrganizationName(QStringLiteral("varnel"));
    const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QVERIFY(!generic.isEmpty());
    // The generic data folder is cleared first. A file is then put one varnel folder too deep, as
    // an earlier build left it.
    QDir(generic + QStringLiteral("/varnel")).removeRecursively();
    QVERIFY(testutil::writeAll(generic + QStringLiteral("/varnel/varnel/data/location.txt"), "x"));
    const QString prog = testutil::resetProgramDir();
    // The program folder does not exist, so it cannot be written. An empty writable root makes
    // WritableRoot choose one on its next read, which happens while the names are still varnel.
    Paths::setProgramDir(prog + QStringLiteral("/missing"));   // no folder: not writable
    Paths::setWritableRoot(QString());
    const QString root = Paths::WritableRoot();
    QCoreApplication::setApplicationName(app);
    QCoreApplication::setOrganizationName(org);
    testutil::resetProgramDir();
    // The check for the moved file is taken before the folder is removed. The comparisons come
    // after the removal, so the cleanup happens even when they fail.
    const bool moved = QFileInfo::exists(root + QStringLiteral("/data/location.txt"));
    QDir(generic + QStringLiteral("/varnel")).removeRecursively();
    QCOMPARE(root, generic + QStringLiteral("/varnel"));
    QVERIFY(moved);
}

VARNEL_TEST(TestIniFilePaths)
#include "tst_inifile_paths.moc"
