// The list of saved servers: its file, the keyring, and the dialog that edits it.
#include "dialogscript.h"
#include "testregistry.h"
#include "testutil.h"

#include "ftp/frmftps.h"
#include "ftp/passwordstore.h"
#include "ftp/serverlist.h"
#include "platform/codepage.h"
#include "platform/listview.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using ServerList::Entry;

namespace {
QString listPath() { return Paths::programPath(ServerList::relativePath()); }

// Builds an Entry from the four fields the list file stores; the password defaults to an empty
// QString, which is how most tests keep passwords out of the file.
Entry entry(const QString &name, const QString &server, const QString &user, const QString &password = QString())
{
    Entry e;
    e.name = name;
    e.server = server;
    e.user = user;
    e.password = password;
    return e;
}

// The plain form of the file on disk.
QByteArray plainOnDisk() { return ServerList::unscramble(testutil::readAll(listPath()).trimmed()); }
} // namespace

// QtTest runs each private slot as a test function, with init before every one of them, so no test
// sees a list file left by another.
class TestServerList : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The program folder is wiped first, and then the list's own folder is recreated so that
        // writeFile and testutil::writeAll have a folder to write into.
        testutil::resetProgramDir();
        QDir().mkpath(QFileInfo(listPath()).absolutePath());
    }

    // Writes two entries and checks three views of the result: the raw file, its unscrambled text
    // and what readFile gives back. The second server keeps its ":2121" port because the field
    // separator is the two-character ";:", not a lone colon.
    void roundTripKeepsOrderAndEmptiesPasswords()
    {
        const QList<Entry> list{entry("alpha", "ftp.alfa.cz", "jan"), entry("beta", "127.0.0.1:2121", "Žofie")};
        QVERIFY(ServerList::writeFile(listPath(), list));
        const QByteArray stored = testutil::readAll(listPath());
        // Upper-case hexadecimal digits, two per character, nothing else.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(QString::fromLatin1(stored)).hasMatch());
        // Each scrambled byte becomes two hex digits, so a well-formed file always has an even
        // length.
        QCOMPARE(stored.size() % 2, 0);
        const QByteArray plain = plainOnDisk();
        // Each line on disk holds user, name, server and password in that order, ends with CR LF,
        // and is encoded in Windows-1250, so "Ž" is a single byte there.
        QCOMPARE(plain, Cp1250::encode(QStringLiteral("jan;:alpha;:ftp.alfa.cz;:\r\nŽofie;:beta;:127.0.0.1:2121;:\r\n")));
        const ServerList::ReadResult r = ServerList::readFile(listPath());
        // exists reports that the file was found, while whole means every line parsed; an empty or
        // missing file is also whole, as tested further down.
        QVERIFY(r.exists);
        QVERIFY(r.whole);
        QCOMPARE(r.entries, list);
    }

    void keySequenceIsDigitsOfTheKeyCodes()
    {
        const QByteArray &k = ServerList::keySequence();
        // The key is 256 decimal digits; a scrambled sequence longer than that has to reuse it
        // from the start.
        QCOMPARE(k.size(), 256);   // 128 capital letters and digits, two digits each
        for (char c : k)
            QVERIFY(c >= '0' && c <= '9');
        // Scrambling is its own inverse over the whole cycle and beyond.
        QByteArray plain;
        // 700 bytes run past the 256-digit key more than twice, and i & 0xFF cycles through every
        // byte value 0 to 255, so wrapping and every possible byte are both checked.
        for (int i = 0; i < 700; ++i)
            plain += char(i & 0xFF);
        bool ok = false;
        // ok reports that the whole text unscrambled, and the result must equal the input exactly.
        QCOMPARE(ServerList::unscramble(ServerList::scramble(plain), &ok), plain);
        QVERIFY(ok);
    }

    void damagedFiles_data()
    {
        // Each row gives the scrambled bytes handed straight to parse and the number of entries
        // still recovered; every row must also come out as not whole.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("kept");
        const QByteArray good = ServerList::scramble("u;:one;:s;:\r\nv;:two;:t;:\r\n");
        // A single extra digit makes the count odd, yet both complete lines are still read.
        QTest::newRow("odd digit count") << good + "A" << 2;
        // The first plain line "u;:one;:s;:\r\n" is 13 bytes, i.e. 26 digits, so the pair at
        // offset 26 is the first character of the second line, and only that line is lost.
        QTest::newRow("not hexadecimal") << good.left(26) + "ZZ" + good.mid(26) << 1;
        // The last four digits are the plain bytes CR LF, so the second line loses its terminator
        // and is dropped.
        QTest::newRow("line cut short") << good.left(good.size() - 4) << 1;
        // A line with only three fields yields no entry at all.
        QTest::newRow("three fields") << ServerList::scramble("u;:one;:s\r\n") << 0;
        // Later fields are someone else's: the entry is read, the file is still not rewritten as it is.
        QTest::newRow("five fields") << ServerList::scramble("u;:one;:s;:p;:x\r\n") << 1;
        // A damaged line does not hide the lines after it.
        QTest::newRow("damaged pair in the first line") << good.left(4) + "ZZ" + good.mid(6) << 1;
        // A line with no separators is skipped, and the lines on both sides of it are still read.
        QTest::newRow("bad line between good ones") << ServerList::scramble("u;:one;:s;:\r\nbad\r\nv;:two;:t;:\r\n") << 2;
        // A bare LF does not count as a line end here: the two texts yield one entry, not two.
        QTest::newRow("LF only line first") << ServerList::scramble("u;:one;:s;:\nv;:two;:t;:\r\n") << 1;
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, kept);
        // parse takes the scrambled bytes themselves, so these rows need no file.
        const ServerList::ReadResult r = ServerList::parse(stored);
        QVERIFY(!r.whole);
        QCOMPARE(r.entries.size(), kept);
    }

    void emptyAndMissingFilesAreWhole()
    {
        // Before any write the file is missing: it is reported as whole but not existing.
        QVERIFY(ServerList::readFile(listPath()).whole);
        QVERIFY(!ServerList::readFile(listPath()).exists);
        QVERIFY(testutil::writeAll(listPath(), QByteArray()));
        const ServerList::ReadResult r = ServerList::readFile(listPath());
        QVERIFY(r.exists && r.whole && r.entries.isEmpty());
    }

    void refusedFields_data()
    {
        // A field is refused when it contains the separator, CR or LF, which would break the line
        // and field layout, or a character that Windows-1250 cannot encode; a semicolon and a
        // colon that are not adjacent are accepted.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << QStringLiteral("Můj server č. 1") << false;
        QTest::newRow("separator") << QStringLiteral("a;:b") << true;
        QTest::newRow("semicolon alone") << QStringLiteral("a;b:c") << false;
        QTest::newRow("LF") << QStringLiteral("a\nb") << true;
        QTest::newRow("CR") << QStringLiteral("a\rb") << true;
        QTest::newRow("outside Windows-1250") << QStringLiteral("server ☃") << true;
    }
    void refusedFields()
    {
        QFETCH(QString, value);
        QFETCH(bool, refused);
        // Each value is tried in name, server and user in turn; a refusal shows up as a non-empty
        // message from entryProblem.
        for (int field = 0; field < 3; ++field) {
            Entry e = entry("n", "s", "u");
            (field == 0 ? e.name : field == 1 ? e.server : e.user) = value;
            QCOMPARE(!ServerList::entryProblem(e).isEmpty(), refused);
        }
    }

    void scrambledPasswordsMoveToTheKeyring()
    {
        MemoryPasswordStore store;
        const QList<Entry> old{entry("alpha", "a.cz", "jan", "heslo1"), entry("beta", "b.cz", "eva", "heslo2")};
        QVERIFY(ServerList::writeFile(listPath(), old));
        // loadAndMigrate hands back the passwords read from the file at once, while the keyring
        // writes and the rewrite of the file finish later through the event loop, hence the QTRY
        // checks that follow.
        const ServerList::ReadResult r = ServerList::loadAndMigrate(listPath(), store);
        QCOMPARE(r.entries.at(0).password, QStringLiteral("heslo1"));   // usable before the keyring answers
        QTRY_COMPARE(store.secrets.value(ServerList::secretKey("alpha")), QStringLiteral("heslo1"));
        QTRY_COMPARE(store.secrets.value(ServerList::secretKey("beta")), QStringLiteral("heslo2"));
        // The file no longer holds them.
        QTRY_VERIFY(!plainOnDisk().contains("heslo"));
        // After the rewrite both entries are still present, now without passwords.
        QCOMPARE(ServerList::readFile(listPath()).entries.size(), 2);
    }

    void withoutKeyringOldPasswordsStay()
    {
        MemoryPasswordStore store;
        store.isAvailable = false;
        QVERIFY(ServerList::writeFile(listPath(), {entry("alpha", "a.cz", "jan", "heslo1")}));
        const QByteArray before = testutil::readAll(listPath());
        const ServerList::ReadResult r = ServerList::loadAndMigrate(listPath(), store);
        QCOMPARE(r.entries.at(0).password, QStringLiteral("heslo1"));
        // The wait gives the event loop time to run any rewrite; with the keyring unavailable, the
        // bytes must stay exactly as they were.
        QTest::qWait(20);
        QCOMPARE(testutil::readAll(listPath()), before);
    }

    void damagedFileIsNotMigratedOver()
    {
        MemoryPasswordStore store;
        // The second line is cut short and the trailing "Q" makes the digit count odd, so the file
        // is not whole.
        const QByteArray damaged = ServerList::scramble("jan;:alpha;:a.cz;:heslo1\r\nev") + "Q";
        QVERIFY(testutil::writeAll(listPath(), damaged));
        ServerList::loadAndMigrate(listPath(), store);
        QTRY_COMPARE(store.secrets.value(ServerList::secretKey("alpha")), QStringLiteral("heslo1"));
        // The password from the readable line still reaches the keyring, but a file that was not
        // read whole is never overwritten.
        QCOMPARE(testutil::readAll(listPath()), damaged);
    }

    // ---- the dialog ----

    void dialogAddsSortedAndRefusesDuplicatesInAnyCase()
    {
        MemoryPasswordStore store;
        Dialogs::Script script;
        frmFTPs dlg;
        // Add stays disabled until a name is typed, and a successful addEntry clears the name box.
        QVERIFY(!dlg.cmdAdd->isEnabled());
        dlg.txtName->setText(QStringLiteral("Zeta"));
        QVERIFY(dlg.cmdAdd->isEnabled());
        dlg.txtServer->setText(QStringLiteral("z.cz"));
        QVERIFY(dlg.addEntry());
        QVERIFY(dlg.txtName->text().isEmpty());
        dlg.txtName->setText(QStringLiteral("alfa"));
        QVERIFY(dlg.addEntry());
        // "alfa" comes before "Zeta" even though 'a' (0x61) is above 'Z' (0x5A) in code order, so
        // the list is not sorted by raw code points.
        QCOMPARE(dlg.lvServers->model()->text(0, 0), QStringLiteral("alfa"));   // sorted by name
        QCOMPARE(dlg.rows().at(0).entry.name, QStringLiteral("alfa"));          // the stored list alike

        // Duplicate names are compared without regard to case, and each refusal shows exactly one
        // critical message.
        for (const char *dup : {"ZETA", "zeta"}) {
            testutil::clearMessages();
            dlg.txtName->setText(QLatin1String(dup));
            QVERIFY(!dlg.addEntry());
            QCOMPARE(testutil::messages().size(), 1);
            QCOMPARE(testutil::messages().at(0).text,
                     QStringLiteral("Zvolený název již v databázi existuje!\r\nProsím zadejte jiný název."));
            QCOMPARE(testutil::messages().at(0).icon, QMessageBox::Critical);
        }
        // A name that only starts like another one is a new name.
        dlg.txtName->setText(QStringLiteral("Zet"));
        // "Zet" is only a prefix of "Zeta", so it is a distinct name and becomes the third row.
        QVERIFY(dlg.addEntry());
        QCOMPARE(dlg.rows().size(), 3);
    }

    void dialogRefusesFieldsTheFileCannotHold()
    {
        MemoryPasswordStore store;
        Dialogs::Script script;
        frmFTPs dlg;
        dlg.txtName->setText(QStringLiteral("a;:b"));
        QVERIFY(!dlg.addEntry());
        dlg.txtName->setText(QStringLiteral("ok"));
        dlg.txtUser->setText(QStringLiteral("x\ny"));
        // Both refusals leave a message and add nothing; the bad user field is caught even though
        // the name "ok" is valid.
        QVERIFY(!dlg.addEntry());
        QCOMPARE(testutil::messages().size(), 2);
        QVERIFY(dlg.rows().isEmpty());
    }

    void dialogEditKeepsWhatEmptyBoxesLeave()
    {
        MemoryPasswordStore store;
        QVERIFY(ServerList::writeFile(listPath(), {entry("alpha", "a.cz", "jan"), entry("beta", "b.cz", "eva")}));
        store.secrets.insert(ServerList::secretKey("alpha"), QStringLiteral("tajne"));
        Dialogs::Script script;
        frmFTPs dlg;
        // Selecting a row fills the boxes; the password box gets the mask only after the keyring
        // answers, which is why this check is a QTRY.
        dlg.lvServers->setCurrentRow(0);
        QCOMPARE(dlg.txtServer->text(), QStringLiteral("a.cz"));
        QTRY_COMPARE(dlg.txtPassword->text(), PasswordBox::mask());   // fixed mask, not one star per character
        QCOMPARE(dlg.lvServers->model()->text(0, 3), PasswordBox::mask());
        dlg.txtName->setText(QStringLiteral("gama"));
        // An empty server box leaves the old server in place, which is why the saved entry below
        // still has "a.cz".
        dlg.txtServer->clear();
        dlg.txtUser->setText(QStringLiteral("petr"));
        QVERIFY(dlg.editEntry());
        // Renaming to another entry's name is refused.
        dlg.lvServers->setCurrentRow(0);
        dlg.txtName->setText(QStringLiteral("GAMA"));
        QVERIFY(!dlg.editEntry());
        dlg.reject();
        // The list is read after reject, so closing the dialog is what leaves the edits on disk.
        const QList<Entry> saved = ServerList::readFile(listPath()).entries;
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved.at(1), entry("gama", "a.cz", "petr"));
        // The password followed the new name in the keyring.
        QTRY_COMPARE(store.secrets.value(ServerList::secretKey("gama")), QStringLiteral("tajne"));
        // The secret moves to the new name's key, and the old key is removed.
        QTRY_VERIFY(!store.secrets.contains(ServerList::secretKey("alpha")));
    }

    void dialogTypedPasswordGoesToTheKeyringOnly()
    {
        MemoryPasswordStore store;
        Dialogs::Script script;
        {
            // The dialog lives in its own scope so that it is destroyed before the file and
            // keyring are checked.
            frmFTPs dlg;
            dlg.txtName->setText(QStringLiteral("web"));
            dlg.txtServer->setText(QStringLiteral("w.cz"));
            dlg.txtUser->setText(QStringLiteral("u"));
            dlg.txtPassword->setText(QStringLiteral("Velmi-Dlouhe-Heslo"));
            QVERIFY(dlg.addEntry());
            QCOMPARE(dlg.lvServers->model()->text(0, 3), PasswordBox::mask());
            dlg.reject();
        }
        QTRY_COMPARE(store.secrets.value(ServerList::secretKey("web")), QStringLiteral("Velmi-Dlouhe-Heslo"));
        // The password field on disk stays empty, so the line ends with the separator and CR LF.
        QVERIFY(plainOnDisk().endsWith(";:\r\n"));
        QVERIFY(!plainOnDisk().contains("Heslo"));
        // Deleting the entry takes its password out of the keyring.
        frmFTPs dlg;
        dlg.lvServers->setCurrentRow(0);
        // Deleting an entry removes its row from the file and its secret from the keyring.
        dlg.deleteEntry();
        dlg.reject();
        QTRY_VERIFY(store.secrets.isEmpty());
        QVERIFY(ServerList::readFile(listPath()).entries.isEmpty());
    }

    void dialogWithoutKeyringSaysThePasswordIsNotKept()
    {
        MemoryPasswordStore store;
        store.isAvailable = false;
        Dialogs::Script script;
        frmFTPs dlg;
        dlg.txtName->setText(QStringLiteral("web"));
        dlg.txtPassword->setText(QStringLiteral("x"));
        QVERIFY(dlg.addEntry());
        // Without a keyring the dialog warns once that the password will not be kept, and neither
        // the list column nor the password box shows a mask.
        QCOMPARE(testutil::messages().size(), 1);
        QVERIFY(testutil::messages().at(0).text.contains(QStringLiteral("klíčenka")));
        // No mask for a password that will not be kept.
        QCOMPARE(dlg.lvServers->model()->text(0, 3), QString());
        dlg.lvServers->setCurrentRow(0);
        QVERIFY(dlg.txtPassword->text().isEmpty());
        dlg.reject();
        // The typed "x" must not appear as the last field of any line.
        QVERIFY(!plainOnDisk().contains("x\r\n"));
    }

    // A keyring that refuses the password: the user is told in Czech, after the
    // dialog closed, and the password is in no file.
    void dialogSaysWhenTheKeyringRefuses()
    {
        MemoryPasswordStore store;
        // The keyring fails every write; the message must appear only after the dialog is gone,
        // naming the entry and never the password.
        store.failWrites = true;
        Dialogs::Script script;
        {
            frmFTPs dlg;
            dlg.txtName->setText(QStringLiteral("web"));
            dlg.txtPassword->setText(QStringLiteral("Heslo-123"));
            QVERIFY(dlg.addEntry());
            dlg.reject();
            QVERIFY(testutil::messages().isEmpty());
        }
        QTRY_COMPARE(testutil::messages().size(), 1);
        const QString text = testutil::messages().at(0).text;
        QVERIFY2(text.contains(QStringLiteral("„web“")) && text.contains(QStringLiteral("nepodařilo uložit")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Heslo-123")));
        QVERIFY(!plainOnDisk().contains("Heslo-123"));
    }

    void dialogOpenedAndClosedRewritesTheSameFile()
    {
        MemoryPasswordStore store;
        QVERIFY(ServerList::writeFile(listPath(), {entry("alpha", "a.cz", "jan"), entry("beta", "b.cz", "eva")}));
        const QByteArray before = testutil::readAll(listPath());
        Dialogs::Script script;
        frmFTPs dlg;
        dlg.reject();
        // Opening and closing the dialog without changes writes back the exact same bytes and
        // shows no message.
        QCOMPARE(testutil::readAll(listPath()), before);
        QVERIFY(testutil::messages().isEmpty());
    }

    void dialogBacksUpAFileItCouldNotReadWhole()
    {
        MemoryPasswordStore store;
        const QByteArray damaged = ServerList::scramble("jan;:alpha;:a.cz;:\r\neva;:be") + "XYZ";
        QVERIFY(testutil::writeAll(listPath(), damaged));
        Dialogs::Script script;
        frmFTPs dlg;
        // Only the complete first line gives a row; the partial "eva;:be" line is dropped.
        QCOMPARE(dlg.rows().size(), 1);
        dlg.reject();
        // The damaged file lies untouched under a new name, and the user was told.
        QCOMPARE(testutil::readAll(listPath() + QStringLiteral(".bak")), damaged);
        QCOMPARE(testutil::messages().size(), 1);
        QVERIFY(testutil::messages().at(0).text.contains(listPath() + QStringLiteral(".bak")));
        QCOMPARE(ServerList::readFile(listPath()).entries, QList<Entry>{entry("alpha", "a.cz", "jan")});
        // A second damaged file does not replace the first backup.
        QVERIFY(testutil::writeAll(listPath(), damaged + "1"));
        frmFTPs again;
        again.reject();
        QCOMPARE(testutil::readAll(listPath() + QStringLiteral(".bak")), damaged);
        // A later damaged file goes to ".bak2", so the first backup is never overwritten.
        QCOMPARE(testutil::readAll(listPath() + QStringLiteral(".bak2")), damaged + "1");
    }

    // Encryption, encoding and the pinned certificate live in a file of their own:
    // the list keeps the four fields every older reader knows; a list without that
    // file (an older version's) uses TLS when offered; a new server requires it;
    // fields a newer version added to a line are kept.
    void serverOptionsBesideTheList()
    {
        MemoryPasswordStore store;
        QVERIFY(ServerList::writeFile(listPath(), {entry("stary", "s.cz", "jan")}));
        const QString optsPath = Paths::programPath(ServerList::optionsRelativePath());
        QVERIFY(!QFileInfo::exists(optsPath));
        Dialogs::Script script;
        {
            frmFTPs dlg;
            // An entry with no line in the options file gets IfOffered, while the dialog
            // preselects "Vyžadovat TLS" for a new server.
            QCOMPARE(dlg.rows().at(0).entry.encryption, ServerList::Encryption::IfOffered);
            dlg.txtName->setText(QStringLiteral("novy"));
            dlg.txtServer->setText(QStringLiteral("n.cz"));
            QCOMPARE(dlg.cboEncryption->currentText(), QStringLiteral("Vyžadovat TLS"));
            dlg.cboEncoding->setCurrentIndex(dlg.cboEncoding->findData(QStringLiteral("iso-8859-2")));
            QVERIFY(dlg.addEntry());
            dlg.reject();
        }
        // The list: four fields a line, as before.
        for (const QByteArray &line : plainOnDisk().split('\n'))
            QVERIFY(line.isEmpty() || line.count(";:") == 3);
        // Options lines hold name, encryption, encoding and pin, sorted by name like the list;
        // IfOffered is written as "auto" and Require as "tls".
        QCOMPARE(testutil::readAll(optsPath), QByteArray("novy;:tls;:iso-8859-2;:\r\nstary;:auto;:;:\r\n"));
        QList<Entry> read = ServerList::readFile(listPath()).entries;
        ServerList::readOptions(optsPath, read);
        QCOMPARE(read.at(0).encryption, ServerList::Encryption::Require);
        QCOMPARE(read.at(0).encoding, QStringLiteral("iso-8859-2"));
        QCOMPARE(read.at(1).encryption, ServerList::Encryption::IfOffered);

        // A pin and a newer version's extra field.
        QVERIFY(testutil::writeAll(optsPath, "novy;:none;:utf-8;:" + QByteArray(95, 'x') + ";:budouci\r\n"));
        Entry novy = read.at(0);
        // The pin is "AB" plus 31 times ":AB", i.e. 2 + 93 = 95 characters, the same length as the
        // 95 'x' it replaces.
        novy.pin = QStringLiteral("AB") + QStringLiteral(":AB").repeated(31);
        QVERIFY(ServerList::updateOptions(optsPath, novy));
        // updateOptions rewrites the named line from the entry and keeps the unknown fifth field
        // "budouci" after the pin.
        QCOMPARE(testutil::readAll(optsPath),
                 "novy;:tls;:iso-8859-2;:" + novy.pin.toLatin1() + ";:budouci\r\n");
        ServerList::readOptions(optsPath, read);
        QCOMPARE(read.at(0).pin, novy.pin);
    }

    // The system keyring's requests never wait: the call returns at once, the
    // answer comes by the event loop, and an asker destroyed meanwhile is never
    // reached (the keyring job outlives it on the heap).
    void keyringRequestsNeverWait()
    {
        // This is the real system keyring. A callback adds 1 only for the asker that gets deleted,
        // and 100 for the asker that stays alive.
        PasswordStore &k = PasswordStore::keyring();
        int answered = 0;
        auto *gone = new QObject;
        QObject alive;
        k.read(QStringLiteral("ftp/nikdo"), gone, [&](std::optional<QString>) { ++answered; });
        k.write(QStringLiteral("ftp/nikdo"), QStringLiteral("x"), gone, [&](bool, const QString &) { ++answered; });
        k.read(QStringLiteral("ftp/nikdo"), &alive, [&](std::optional<QString>) { answered += 100; });
        // None of the three calls ran its callback before returning.
        QCOMPARE(answered, 0);             // no call waits for the keyring's answer
        delete gone;
        // Reaching exactly 100 shows that only the living asker was answered; the extra wait
        // afterwards checks that no late answer for the deleted one arrives.
        QTRY_COMPARE_WITH_TIMEOUT(answered, 100, 30000);
        QTest::qWait(100);
        QCOMPARE(answered, 100);
    }

    void passwordBoxMaskIsReplacedByTyping()
    {
        PasswordBox box;
        box.setKept(true, QStringLiteral("abc"));
        // A kept password shows the fixed mask, while password() still returns the real value.
        QCOMPARE(box.text(), PasswordBox::mask());
        QCOMPARE(box.password(), QStringLiteral("abc"));
        // Typing replaces the mask completely rather than appending to it, and a single Backspace
        // on the mask clears the whole kept password.
        QTest::keyClicks(&box, QStringLiteral("xy"));
        QVERIFY(!box.showsKept());
        QCOMPARE(box.password(), QStringLiteral("xy"));
        box.setKept(true, QStringLiteral("abc"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.password(), QString());
    }
};

VARNEL_TEST(TestServerList)
#include "tst_serverlist.moc"
