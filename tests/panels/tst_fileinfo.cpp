/*
 * Tests the file facts object CFileInfo, the Czech size text, the file information window and the
 * reading of version blocks from Windows program files. Real files in a temporary folder provide
 * name, path, size, type, attributes and time. Program files with a version block are built byte
 * by byte by the helpers, so the version page can be checked without a real program. The same
 * built bytes, cut short at several points, show that damaged input leaves the version
 * unavailable.
 */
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
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>


namespace {
// A version block node as Windows writes it: length, value length, type, key
// (UTF-16 with NUL), padding, value, padding, children.
QByteArray node(const QString &key, const QByteArray &value, bool text, const QList<QByteArray> &children = {})
{
    // Pads with zero bytes to the next multiple of 4; a size already on a multiple of 4 gets
    // nothing.
    auto pad = [](QByteArray &b) { while (b.size() % 4) b.append('\0'); };
    // Six header bytes (total length, value length, type) are filled in at the end, once the size
    // is known.
    QByteArray b(6, '\0');
    for (QChar c : key)
        b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    // The two zero bytes end the key. For example, "Translation" gives 6 + 22 + 2 = 30 bytes,
    // padded to 32, and its 4-byte value brings the node to 36.
    b.append(2, '\0');
    pad(b);
    b.append(value);
    // Each child starts on a 4-byte boundary; no padding follows the last child, so the length
    // does not count one.
    for (const QByteArray &c : children) {
        pad(b);
        b.append(c);
    }
    const int valueLength = text ? int(value.size() / 2) : int(value.size());
    // Both lengths are stored as 16-bit little-endian, the low byte first.
    b[0] = char(b.size() & 0xFF);
    b[1] = char(b.size() >> 8);
    b[2] = char(valueLength & 0xFF);
    b[3] = char(valueLength >> 8);
    b[4] = text ? 1 : 0;
    return b;
}
// Encodes as UTF-16 little-endian by splitting each code unit into two bytes, then adds the
// two-byte NUL.
QByteArray utf16z(const QString &s)
{
    QByteArray b;
    for (QChar c : s)
        b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return b.append(2, '\0');
}
// Writes little-endian over bytes that must already exist; the array never grows here.
void put32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}
void put16(QByteArray &b, int at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}
// A minimal Windows program file: headers, one section with the resource tree
// (version, one name, Czech) and the version block.
QByteArray peWithVersion(const QList<std::pair<QString, QString>> &strings)
{
    // Each string becomes a text child of the language-named string table, with its value ending
    // in NUL.
    QList<QByteArray> entries;
    for (const auto &[k, v] : strings)
        entries << node(k, utf16z(v), true);
    QByteArray fixed(52, '\0');
    put32(fixed, 0, 0xFEEF04BD);
    const QByteArray version = node(QStringLiteral("VS_VERSION_INFO"), fixed, false,
        {node(QStringLiteral("StringFileInfo"), {}, true, {node(QStringLiteral("040504E2"), {}, true, entries)}),
         node(QStringLiteral("VarFileInfo"), {}, true, {node(QStringLiteral("Translation"), QByteArray::fromHex("0504e204"), false)})});
    // 0x200 bytes of headers; the resource data is appended after them, starting at file offset
    // 0x200.
    QByteArray f(0x200, '\0');
    f[0] = 'M';
    f[1] = 'Z';
    put32(f, 0x3C, 0x40);
    put32(f, 0x40, 0x00004550);
    put16(f, 0x46, 1);          // one section
    put16(f, 0x54, 224);        // optional header size
    const int opt = 0x58;
    put16(f, opt, 0x10B);
    put32(f, opt + 92, 16);
    put32(f, opt + 96 + 16, 0x1000);   // resources at RVA 0x1000
    // The section table follows the 224-byte optional header, at 0x58 + 224 = 0x138.
    const int sec = opt + 224;
    // A 0x58-byte resource tree comes first: three tables at 0, 0x18 and 0x30, each with one entry
    // that points at the next, then a data entry at 0x48.
    QByteArray res(0x58, '\0');
    put16(res, 14, 1);
    put32(res, 16, 16);
    put32(res, 20, 0x80000018);
    put16(res, 0x18 + 14, 1);
    put32(res, 0x18 + 16, 1);
    put32(res, 0x18 + 20, 0x80000030);
    put16(res, 0x30 + 14, 1);
    put32(res, 0x30 + 16, 0x0405);
    put32(res, 0x30 + 20, 0x48);
    // The data entry gives the version block's address as 0x1000 + 0x58, since the block is
    // appended right after the 0x58-byte tree.
    put32(res, 0x48, 0x1000 + 0x58);
    put32(res, 0x4C, quint32(version.size()));
    res.append(version);
    // The section is sized to the tree plus the block and maps address 0x1000 to file offset
    // 0x200, where res begins.
    put32(f, sec + 8, quint32(res.size()));
    put32(f, sec + 12, 0x1000);
    put32(f, sec + 16, quint32(res.size()));
    put32(f, sec + 20, 0x200);
    return f + res;
}
} // namespace

class TestFileInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The icon theme the program sets at start.
        // (The tests' isolated data folders hide the system's icon folder.)
        m_theme = QIcon::themeName();
        // The path is added only when missing, so running the case again does not add a duplicate
        // search path.
        if (!QIcon::themeSearchPaths().contains(QStringLiteral("/usr/share/icons")))
            QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
        QIcon::setThemeName(QStringLiteral("breeze"));
    }
    // Puts back the theme saved in initTestCase.
    void cleanupTestCase() { QIcon::setThemeName(m_theme); }
    void formatFileSize_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("text");   // '_' stands for the group separator
        QTest::newRow("bytes") << qint64(512) << "512 bytes";
        QTest::newRow("1 KB") << qint64(1024) << "1,00KB (1_024 bytes)";
        QTest::newRow("1.5 KB") << qint64(1536) << "1,50KB (1_536 bytes)";
        // Three significant digits are kept: 20480 bytes is 20 KB, shown with one decimal.
        QTest::newRow("tens of KB") << qint64(20480) << "20,0KB (20_480 bytes)";
        // 1024000 bytes is 1000 KB, and at that point the unit switches to MB: 1024000 / 1048576
        // is about 0.977, shown as "0,98MB".
        QTest::newRow("K = 1000 is MB") << qint64(1024000) << "0,98MB (1_024_000 bytes)";
        // A value above the 32-bit range checks that sizes are not cut to 32 bits.
        QTest::newRow("2 GiB") << (qint64(2) << 30) << "2,00GB (2_147_483_648 bytes)";
        QTest::newRow("5 GiB") << (qint64(5) << 30) << "5,00GB (5_368_709_120 bytes)";
    }
    void formatFileSize()
    {
        QFETCH(qint64, size);
        QFETCH(QString, text);
        const QLocale cs(QLocale::Czech, QLocale::Czechia);
        // '_' in the expected text is replaced by the Czech group separator, so the check follows
        // that locale's separator.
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
            // A 5 GiB size is reached by a sparse resize; where the file system cannot do it, the
            // case is skipped rather than failed.
            if (!f.resize(qint64(5) << 30))
                QSKIP("no sparse files here");
        }
        CFileInfo info(big);
        QVERIFY(info.FileExists);
        QCOMPARE(info.Filename, QStringLiteral("Velký.TXT"));
        // FilePath keeps the folder in its given case and ends with '/', so FullPathName is just
        // FilePath plus Filename.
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
        // The modify time holds whole seconds only.
        QCOMPARE(info.ModifyTime.time().msec(), 0);
        QFile::remove(big);

        const QString hidden = dir + QStringLiteral("/.skrytý.html");
        testutil::writeAll(hidden, "<HTML></HTML>");
        // With no write permission the file counts as read-only; the leading dot makes it hidden.
        QFile::setPermissions(hidden, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // The same object is reused, so each call to setFullPathName must refresh every fact from
        // the new file.
        info.setFullPathName(hidden);
        QVERIFY(info.attrHidden);
        QVERIFY(info.attrReadOnly);
        QCOMPARE(info.FileSize, qint64(13));
        QCOMPARE(info.TypeName, QStringLiteral("Dokument HTML"));

        info.setFullPathName(dir + QStringLiteral("/nic.txt"));
        // A path to no file clears FileExists, even on an object that held an existing file
        // before.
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
        // A text file has no version block, so only the first tab exists.
        QCOMPARE(w.tabInfo->count(), 1);
        QCOMPARE(w.tabInfo->tabText(0), QStringLiteral("Obecné"));
        QCOMPARE(w.txtName->text(), QStringLiteral(".poznámky.txt"));
        QCOMPARE(w.txtType->text(), QStringLiteral("Prostý textový dokument"));
        QCOMPARE(w.txtLocation->text(), tmp.path() + QLatin1Char('/'));
        // The size text is checked against the default locale's form of 1536.
        QVERIFY(w.txtSize->text().contains(QLocale().toString(1536)));
        QCOMPARE(w.txtCompressed->text(), QStringLiteral("Soubor není komprimován"));
        QVERIFY(w.chkHidden->isChecked());
        QVERIFY(!w.chkReadOnly->isChecked());
        QVERIFY(!w.txtModified->text().isEmpty());
        QVERIFY(!w.imgIcon->pixmap().isNull());
        // The check boxes show, they cannot be changed.
        QTest::mouseClick(w.chkHidden, Qt::LeftButton);
        // A click leaves the box checked, since the attribute boxes only show.
        QVERIFY(w.chkHidden->isChecked());

        frmFileInfo missing(tmp.path() + QStringLiteral("/není.txt"));
        // For a missing file the type and size fields stay empty.
        QVERIFY(missing.txtType->text().isEmpty());
        QVERIFY(missing.txtSize->text().isEmpty());
    }


    // A Windows program with a version block: the page "Verze" with its values;
    // a damaged one shows no page and does not crash.
    void versionPage()
    {
        Dialogs::Script script;
        QTemporaryDir tmp;
        const QString exe = tmp.path() + QStringLiteral("/nástroj.exe");
        const QByteArray pe = peWithVersion({{"CompanyName", "Varnel s.r.o."}, {"FileDescription", "Nástroj na převod"},
                                             {"FileVersion", "2.1.0.7"}, {"LegalCopyright", "© 2026 Varnel"},
                                             {"ProductName", "Převodník"}});
        testutil::writeAll(exe, pe);
        CFileVersionInfo v;
        v.setFullPathName(exe);
        QVERIFY(v.Available);
        QCOMPARE(v.FileVersion, QStringLiteral("2.1.0.7"));
        QCOMPARE(v.FileDescription, QStringLiteral("Nástroj na převod"));
        // value() takes spaced display names; a key absent from the block, such as the internal
        // name, gives an empty string.
        QCOMPARE(v.value(QStringLiteral("Company Name")), QStringLiteral("Varnel s.r.o."));
        // The language comes from the Translation value, not from the string table's name.
        QCOMPARE(v.value(QStringLiteral("Language")), QStringLiteral("Čeština"));
        QVERIFY(v.value(QStringLiteral("Internal Name")).isEmpty());
        frmFileInfo w(exe);
        QCOMPARE(w.tabInfo->count(), 2);
        QCOMPARE(w.tabInfo->tabText(1), QStringLiteral("Verze"));
        QCOMPARE(w.txtVersion->text(), QStringLiteral("2.1.0.7"));
        QCOMPARE(w.txtCopyright->text(), QStringLiteral("© 2026 Varnel"));
        // The value box first shows the first list item's value, the company name.
        QCOMPARE(w.txtValue->text(), QStringLiteral("Varnel s.r.o."));
        // Row 7 in the item list is the product name.
        w.lstItems->setCurrentRow(7);
        QCOMPARE(w.txtValue->text(), QStringLiteral("Převodník"));
        // Cut short anywhere: no version, no crash.
        for (int cut : {0x40, 0x100, 0x210, int(pe.size()) - 40}) {
            testutil::writeAll(exe, pe.left(cut));
            v.setFullPathName(exe);
            QVERIFY2(!v.Available, qPrintable(QString::number(cut)));
        }
    }

    void screenshot()
    {
        // VARNEL_SHOTS=folder: the window as a picture, for looking at it.
        const QString out = qEnvironmentVariable("VARNEL_SHOTS");
        // Without the variable this case is skipped, so ordinary runs write no files.
        if (out.isEmpty())
            QSKIP("VARNEL_SHOTS not set");
        QTemporaryDir tmp;
        const QString path = tmp.path() + QStringLiteral("/index.html");
        testutil::writeAll(path, QByteArray(20480, 'a'));
        frmFileInfo w(path);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grab().save(out + QStringLiteral("/fileinfo.png")));
        const QString exe = tmp.path() + QStringLiteral("/nástroj.exe");
        testutil::writeAll(exe, peWithVersion({{"CompanyName", "Varnel s.r.o."}, {"FileDescription", "Nástroj na převod"},
                                               {"FileVersion", "2.1.0.7"}, {"LegalCopyright", "© 2026 Varnel"}}));
        frmFileInfo x(exe);
        // The second tab exists only because this program file has a version block.
        x.tabInfo->setCurrentIndex(1);
        x.show();
        QVERIFY(QTest::qWaitForWindowExposed(&x));
        QVERIFY(x.grab().save(out + QStringLiteral("/fileinfo_version.png")));
        x.tabInfo->setCurrentIndex(0);
        QVERIFY(x.grab().save(out + QStringLiteral("/fileinfo_exe.png")));
    }

private:
    QString m_theme;
};

VARNEL_TEST(TestFileInfo)
#include "tst_fileinfo.moc"
