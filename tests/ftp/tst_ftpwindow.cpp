// The FTP window against the local test server: connecting, both panes, moving
// files both ways with progress and log, and the guards around local files.
#include "appfixture.h"
#include "dialogscript.h"
#include "ftpserver.h"
#include "testregistry.h"
#include "testutil.h"

#include "documents/docwindow.h"
#include "ftp/frmftp.h"
#include "ftp/frmftps.h"
#include "ftp/ftpsession.h"
#include "ftp/passwordstore.h"
#include "ftp/serverlist.h"
#include "platform/listview.h"
#include "platform/paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTimeZone>

namespace {
// Builds a repeatable byte pattern from the index and the seed, masked to 0..255. The i >> 8 term
// shifts the pattern every 256 bytes, so it does not repeat with a period of 256. Worked values
// for seed 1: i=0 gives 7, i=1 gives 138, and i=2 gives 262+7=269, which masks to 13. Equal
// arguments always give equal arrays, so a transferred file can be compared with a freshly built
// copy.
QByteArray bytes(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
    return b;
}

// Scans column 0 of the server pane from the top and returns the first matching row, or -1. Row 0
// holds "..", so the checks use "> 0" to prove both that a name is listed and that it is not the
// up row.
int rowOf(const frmFTP &w, const QString &name)
{
    for (int r = 0; r < w.lvServer->model()->count(); ++r)
        if (w.lvServer->model()->text(r, 0) == name)
            return r;
    return -1;
}

// Collects the column-0 texts in model order, including the leading ".." row, so lists can be
// compared whole.
QStringList remoteNames(const frmFTP &w)
{
    QStringList out;
    for (int r = 0; r < w.lvServer->model()->count(); ++r)
        out << w.lvServer->model()->text(r, 0);
    return out;
}
} // namespace

// One FtpServer is started for the whole class. The password store, dialog script and both folders
// are reset before each test, so each test sees only the files and saved servers it writes itself.
class TestFtpWindow : public QObject
{
    Q_OBJECT
    FtpServer m_server;
    // The folder shown in the local pane. init empties its files, but not its subfolders.
    QTemporaryDir m_local;
    // The QPointer turns null when the window is deleted by any path. cleanup relies on this, and
    // so does the wait in closingDuringATransferEndsItCleanly.
    QPointer<frmFTP> m_w;
    // An in-memory keyring that tests adjust through isAvailable, secrets and hold, plus release
    // and pending.
    std::unique_ptr<MemoryPasswordStore> m_store;
    // Answers every dialog the window raises and records the requests, which tests inspect by kind
    // after clear().
    std::unique_ptr<Dialogs::Script> m_script;
    // The answer the default answerers give to message boxes. init puts it back to Yes before each
    // test.
    int m_answer = QMessageBox::Yes;

    // Creates a new window on each call, points its local pane at m_local and shows it. m_w keeps
    // only the latest window, and that is the one cleanup deletes.
    frmFTP &open()
    {
        m_w = new frmFTP;
        m_w->setLocalFolder(m_local.path());
        m_w->show();
        return *m_w;
    }
    // Fills server, user and password, then calls connectServer, which has finished when it
    // returns. On failure it prints the session's last error before returning false. Passing a
    // wrong password drives the failure path.
    bool connectTo(frmFTP &w, const QString &password = FtpServer::password())
    {
        w.txtServer->setText(m_server.address());
        w.txtUser->setText(FtpServer::user());
        w.txtPassword->setText(password);
        w.connectServer();
        if (!w.isConnectedState())
            qWarning("connect failed: %s", qPrintable(w.session()->GetLastErrorMessage()));
        return w.isConnectedState();
    }

private slots:
    void initTestCase()
    {
        // Started once, because every test except those that start their own FtpServer shares this
        // root.
        QVERIFY(m_server.start());
    }
    void init()
    {
        // Runs before each test. It builds a fresh store and script and restores the default Yes
        // answer before touching the folders.
        testutil::resetProgramDir();
        m_store = std::make_unique<MemoryPasswordStore>();
        m_script = std::make_unique<Dialogs::Script>();
        m_answer = QMessageBox::Yes;
        // A typed server requires TLS, which the plain test server lacks: the tests
        // allow clear text once where they do not ask about it themselves.
        m_script->answerer = [this](const Dialogs::Request &r) -> QVariant {
            // Only a window named frmFtpPlain gets Trust::Once. Other windows and text inputs get
            // an empty QVariant, and message boxes get m_answer.
            if (r.kind == Dialogs::Kind::Window && r.window->objectName() == QLatin1String("frmFtpPlain"))
                return int(frmFTP::Trust::Once);
            return r.kind == Dialogs::Kind::Message ? QVariant(m_answer) : QVariant();
        };
        // QDir::Files leaves subfolders in place, while QDir::Hidden also removes files whose
        // names start with a dot.
        for (const QString &f : QDir(m_local.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(m_local.filePath(f));
        QDir root(m_server.root());
        // The server root is emptied completely, with folders removed recursively, so listings
        // start empty apart from "..".
        for (const QFileInfo &fi : root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            fi.isDir() ? QDir(fi.filePath()).removeRecursively() : QFile::remove(fi.filePath());
    }
    void cleanup()
    {
        // The window may already be gone, for example after closing itself at the end of a
        // transfer or after a test deleted it. The QPointer then is null and nothing is deleted
        // twice.
        if (m_w) {
            m_w->close();
            delete m_w;
        }
        // The script and store are released only after the window is deleted.
        m_script.reset();
        m_store.reset();
    }

    void plainLocalNames_data()
    {
        // Each row pairs a name with whether isPlainLocalName accepts it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("file") << QStringLiteral("index.htm") << true;
        QTest::newRow("spaces, dots") << QStringLiteral("můj soubor..txt") << true;
        // Dots inside a name or at its start are accepted. Any slash or backslash, a name made
        // only of "." or "..", an empty name and a control character are refused.
        QTest::newRow("starts with dots") << QStringLiteral("..hidden") << true;
        QTest::newRow("backslash climb") << QStringLiteral("..\\..\\evil.txt") << false;
        QTest::newRow("slash climb") << QStringLiteral("../evil.txt") << false;
        QTest::newRow("folder") << QStringLiteral("a/b") << false;
        QTest::newRow("dot") << QStringLiteral(".") << false;
        QTest::newRow("dot dot") << QStringLiteral("..") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("control") << QStringLiteral("a\nb") << false;
    }
    void plainLocalNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        // The check is static, so no window or connection is needed.
        QCOMPARE(frmFTP::isPlainLocalName(name), plain);
    }

    void connectListsBothPanesAndMovesFilesBothWays()
    {
        // The two sizes differ, are not round, and use different seeds, so a download cannot be
        // mistaken for the upload.
        const QByteArray remote = bytes(300000, 1), local = bytes(123457, 2);
        QVERIFY(testutil::writeAll(m_server.root() + "/remote.bin", remote));
        QDir(m_server.root()).mkdir(QStringLiteral("sub"));
        QVERIFY(testutil::writeAll(m_local.filePath("local.bin"), local));
        frmFTP &w = open();
        // Download stays disabled until a connection exists. After connecting, Connect is disabled
        // in turn.
        QVERIFY(!w.commands().action("mCdownload")->isEnabled());
        QVERIFY(connectTo(w));
        QVERIFY(w.commands().action("mCdownload")->isEnabled());
        QVERIFY(!w.commands().action("mFconnect")->isEnabled());
        const QString log = w.txtStav->toPlainText();
        QVERIFY2(log.contains(QStringLiteral(" - - - Start spojení ")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("Připojení k serveru ") + m_server.address() + "\n"));
        QVERIFY(log.contains(QStringLiteral("Uživatel: varnel, spojení: ACTIVE, přenos: BINARY\n")));
        // The password must never be written into the log.
        QVERIFY(!log.contains(FtpServer::password()));
        QCOMPARE(w.lblDir->text(), QStringLiteral("/"));
        // The ".." row comes first even at the root "/".
        QCOMPARE(remoteNames(w).value(0), QStringLiteral(".."));
        QVERIFY(remoteNames(w).contains("remote.bin"));
        const int sub = rowOf(w, "sub");
        // Column 1 holds a directory marker for folders and the size in bytes for files.
        QCOMPARE(w.lvServer->model()->text(sub, 1), QStringLiteral("< Directory >"));
        QCOMPARE(w.lvServer->model()->text(rowOf(w, "remote.bin"), 1), QStringLiteral("300000"));
        // Column 3, the date text, always has 27 characters.
        QCOMPARE(w.lvServer->model()->text(rowOf(w, "remote.bin"), 3).size(), 27);
        QVERIFY(!w.File1->findItems("local.bin", Qt::MatchExactly).isEmpty());

        // Download, with progress and the log line.
        QSignalSpy progress(w.session(), &FtpSession::FileTransferProgress);
        // The spy is attached to the session before the transfer starts, so every progress
        // emission is caught.
        w.lvServer->setCurrentRow(rowOf(w, "remote.bin"));
        w.downloadSelected();
        QCOMPARE(testutil::readAll(m_local.filePath("remote.bin")), remote);
        QVERIFY(!progress.isEmpty());
        // The second argument of the last progress emission equals the whole size, 300000. The
        // progress bar's maximum is the same size, and the bar is hidden again once the transfer
        // is done.
        QCOMPARE(progress.constLast().at(1).toLongLong(), qint64(remote.size()));
        QCOMPARE(w.pbStatus->maximum(), remote.size());
        QVERIFY(w.pbStatus->isHidden());
        // The elapsed time has two decimals after either a dot or a comma. The log line ends with
        // OK and a trailing space.
        QVERIFY(QRegularExpression(QStringLiteral("\n> Stažení ze serveru remote\\.bin za \\d+[.,]\\d\\d sek\\.  > OK $"))
                    .match(w.txtStav->toPlainText()).hasMatch());
        QVERIFY(!w.File1->findItems("remote.bin", Qt::MatchExactly).isEmpty());   // local pane re-read

        // Upload.
        w.selectLocalFile("local.bin");
        // selectLocalFile picks the file in the local pane, and uploadSelected sends it under the
        // same name.
        w.uploadSelected();
        QCOMPARE(testutil::readAll(m_server.root() + "/local.bin"), local);
        QVERIFY(w.txtStav->toPlainText().contains(QStringLiteral("> Přenesení na server local.bin za ")));
        QVERIFY(rowOf(w, "local.bin") > 0);   // server list refreshed

        // Into a folder and back by "..".
        w.lvServer->setCurrentRow(rowOf(w, "sub"));
        // The row is made current and then activated, so the selection and the activated signal
        // both name the folder.
        emit w.lvServer->activated(rowOf(w, "sub"));
        QCOMPARE(w.lblDir->text(), QStringLiteral("/sub"));
        // An empty folder still lists only "..".
        QCOMPARE(remoteNames(w), QStringList{".."});
        w.lvServer->setCurrentRow(0);
        // Activating row 0 (the ".." row) goes back up to "/".
        emit w.lvServer->activated(0);
        QCOMPARE(w.lblDir->text(), QStringLiteral("/"));

        // Disconnecting logs the end, clears the server pane and the folder label, and re-enables
        // Connect.
        w.disconnectServer();
        QVERIFY(w.txtStav->toPlainText().contains(QStringLiteral("- - - Spojení ukončeno ")));
        QCOMPARE(w.lvServer->model()->count(), 0);
        QVERIFY(w.lblDir->text().isEmpty());
        QVERIFY(w.commands().action("mFconnect")->isEnabled());
    }

    void passiveAsciiFolderAndRename()
    {
        QVERIFY(testutil::writeAll(m_server.root() + "/a.txt", "line\r\n"));
        frmFTP &w = open();
        // Menu and check box stay in step.
        w.commands().trigger("mFpassive");
        // Triggering the passive menu unchecks chkActive and switches the menu pair. Clicking
        // chkBinary sets the ascii menu item. Both reach the session before any connection.
        QVERIFY(!w.chkActive->isChecked());
        QVERIFY(w.commands().action("mFpassive")->isChecked());
        QVERIFY(!w.commands().action("mFactive")->isChecked());
        w.chkBinary->click();
        QVERIFY(w.commands().action("mFascii")->isChecked());
        QCOMPARE(w.session()->mode(), FtpSession::Mode::Passive);
        QCOMPARE(w.session()->transferType(), FtpSession::TransferType::Ascii);
        QVERIFY(connectTo(w));
        QVERIFY(w.txtStav->toPlainText().contains(QStringLiteral("Uživatel: varnel, spojení: PASSIVE, přenos: ASCII\n")));

        // The spaces around the first answer are dropped: the folder is created as "nova".
        QStringList answers{QStringLiteral("  nova  "), QStringLiteral("b.txt")};
        // Replaces the init answerer. Text inputs take the answers in order, and everything else
        // gets m_answer. The connection is already made at this point, so the frmFtpPlain rule is
        // no longer needed.
        m_script->answerer = [&](const Dialogs::Request &r) -> QVariant {
            if (r.kind == Dialogs::Kind::InputText)
                return answers.isEmpty() ? QVariant() : QVariant(answers.takeFirst());
            return QVariant(m_answer);
        };
        w.createFolder();
        QVERIFY(QFileInfo(m_server.root() + "/nova").isDir());
        // endsWith checks that this is the last log line.
        QVERIFY(w.txtStav->toPlainText().endsWith(QStringLiteral("\n> Vytvoření složky = nova > OK ")));
        QVERIFY(rowOf(w, "nova") > 0);
        w.lvServer->setCurrentRow(rowOf(w, "a.txt"));
        w.renameSelected();
        QVERIFY(QFile::exists(m_server.root() + "/b.txt"));
        QVERIFY(w.txtStav->toPlainText().endsWith(QStringLiteral("\n> Přejmenování souboru a.txt na b.txt > OK ")));
        // Folders are not renamed.
        w.lvServer->setCurrentRow(rowOf(w, "nova"));
        // With a folder row selected, renameSelected raises no dialog at all.
        m_script->clear();
        w.renameSelected();
        QVERIFY(m_script->requests().isEmpty());
        // Deleting a folder uses its own log text.
        w.deleteSelected();
        // With m_answer at Yes the confirmation passes, and the folder goes with its own log text.
        QVERIFY(!QFileInfo::exists(m_server.root() + "/nova"));
        QVERIFY(w.txtStav->toPlainText().endsWith(QStringLiteral("\n> Odstranění složky nova > OK ")));
    }

    void downloadAsksBeforeReplacing()
    {
        QVERIFY(testutil::writeAll(m_server.root() + "/page.htm", "new"));
        QVERIFY(testutil::writeAll(m_local.filePath("page.htm"), "old"));
        frmFTP &w = open();
        QVERIFY(connectTo(w));
        w.lvServer->setCurrentRow(rowOf(w, "page.htm"));
        // No at the replace question must keep the local file and log STORNO.
        m_answer = QMessageBox::No;
        m_script->clear();
        w.downloadSelected();
        // Exactly one question is asked, offering only Yes and No.
        QCOMPARE(m_script->requests(Dialogs::Kind::Message).size(), 1);
        QCOMPARE(m_script->requests(Dialogs::Kind::Message).at(0).buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(testutil::readAll(m_local.filePath("page.htm")), QByteArray("old"));
        QVERIFY(w.txtStav->toPlainText().endsWith(QStringLiteral("> Stažení ze serveru page.htm > STORNO ")));
        // Asked again with Yes, the same download overwrites the old content.
        m_answer = QMessageBox::Yes;
        w.downloadSelected();
        QCOMPARE(testutil::readAll(m_local.filePath("page.htm")), QByteArray("new"));
    }

    void remoteNameThatIsNoPlainFileNameIsRefused()
    {
        // A name built from backslashes and ".." parts.
        const QString evil = QStringLiteral("..\\..\\evil.txt");
        QVERIFY(testutil::writeAll(m_server.root() + "/" + evil, "owned"));
        // The local folder lies two levels below a temporary folder, so a name that climbs two
        // levels would land in outer, where the later checks look.
        QTemporaryDir outer;
        const QString inner = outer.filePath("a/b");
        QVERIFY(QDir().mkpath(inner));
        frmFTP &w = open();
        // Overrides the folder open() set, for this window only.
        w.setLocalFolder(inner);
        QVERIFY(connectTo(w));
        const int row = rowOf(w, evil);
        // On failure the message lists every remote name joined by '|'.
        QVERIFY2(row > 0, qPrintable(remoteNames(w).join('|')));
        w.lvServer->setCurrentRow(row);
        m_script->clear();
        w.downloadSelected();
        // Refusal shows exactly one message naming the file and logs STORNO, with no download.
        QCOMPARE(m_script->requests(Dialogs::Kind::Message).size(), 1);
        QVERIFY(m_script->requests(Dialogs::Kind::Message).at(0).text.contains(evil));
        QVERIFY(w.txtStav->toPlainText().endsWith(QStringLiteral("> Stažení ze serveru ") + evil + " > STORNO "));
        // Nothing written anywhere around the local folder.
        QVERIFY(QDir(inner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        QCOMPARE(QDir(outer.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QDir(outer.filePath("a")).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void deleteWithUpRowDoesNothing()
    {
        QVERIFY(testutil::writeAll(m_server.root() + "/keep.txt", "x"));
        frmFTP &w = open();
        QVERIFY(connectTo(w));
        const QString logBefore = w.txtStav->toPlainText();
        // Row 0 is "..". Deleting it must raise no dialog and leave the log unchanged.
        w.lvServer->setCurrentRow(0);
        m_script->clear();
        w.deleteSelected();
        QVERIFY(m_script->requests().isEmpty());
        QCOMPARE(w.txtStav->toPlainText(), logBefore);
        QVERIFY(QFile::exists(m_server.root() + "/keep.txt"));
        // A file row asks first, then deletes and logs.
        w.lvServer->setCurrentRow(rowOf(w, "keep.txt"));
        // A file row first asks with this exact text and title. With the default Yes answer, the
        // file is then deleted and logged.
        w.deleteSelected();
        QCOMPARE(m_script->requests(Dialogs::Kind::Message).at(0).text, QStringLiteral("Opravdu chcete vymazat 'keep.txt'?"));
        QCOMPARE(m_script->requests(Dialogs::Kind::Message).at(0).title, QStringLiteral("Odstranění?"));
        QVERIFY(!QFile::exists(m_server.root() + "/keep.txt"));
        QVERIFY(w.txtStav->toPlainText().endsWith(QStringLiteral("> Odstranění souboru keep.txt > OK ")));
    }

    void failedConnectShowsTheMessageAndLeavesTheLog()
    {
        frmFTP &w = open();
        // A wrong password must fail. Exactly one critical message starting with the numbered
        // error text appears, the log stays empty, and Connect stays enabled.
        QVERIFY(!connectTo(w, QStringLiteral("spatne")));
        const auto msgs = m_script->requests(Dialogs::Kind::Message);
        QCOMPARE(msgs.size(), 1);
        QCOMPARE(msgs.at(0).title, QStringLiteral("Chyba při pokusu o spojení"));
        QCOMPARE(msgs.at(0).icon, QMessageBox::Critical);
        QVERIFY(msgs.at(0).text.startsWith(QStringLiteral("Navázat spojení se serverem se nezdařilo!\r\n1.)  ")));
        QVERIFY(w.txtStav->toPlainText().isEmpty());
        QVERIFY(w.commands().action("mFconnect")->isEnabled());
    }

    void savedServerWithoutKeyringAsksForThePassword()
    {
        // With no keyring, a saved entry carries no password, so connecting must ask for one.
        m_store->isAvailable = false;
        ServerList::Entry e;
        e.name = QStringLiteral("Test");
        e.server = m_server.address();
        e.user = FtpServer::user();
        QVERIFY(ServerList::writeFile(Paths::writePath(ServerList::relativePath()), {e}));
        int asked = 0;
        // Counts every window request. It fills the password box of the question and accepts; if
        // that box is missing, it rejects, so connecting fails.
        m_script->answerer = [&](const Dialogs::Request &r) -> QVariant {
            if (r.kind != Dialogs::Kind::Window)
                return QVariant(m_answer);
            ++asked;
            auto *box = r.window->findChild<QLineEdit *>(QStringLiteral("txtAskPassword"));
            if (!box)
                return QVariant(int(QDialog::Rejected));
            box->setText(FtpServer::password());
            return QVariant(int(QDialog::Accepted));
        };
        frmFTP &w = open();
        QCOMPARE(w.cboName->count(), 1);
        w.cboName->setCurrentIndex(0);
        // Choosing the entry fills the server field but leaves the password empty.
        emit w.cboName->activated(0);
        QCOMPARE(w.txtServer->text(), m_server.address());
        QVERIFY(w.txtPassword->text().isEmpty());
        // Connecting asks exactly once and succeeds with the typed answer.
        w.connectServer();
        QCOMPARE(asked, 1);
        QVERIFY(w.isConnectedState());
    }

    void savedServerWithKeyringFillsAFixedMask()
    {
        ServerList::Entry e;
        e.name = QStringLiteral("Test");
        e.server = m_server.address();
        e.user = FtpServer::user();
        QVERIFY(ServerList::writeFile(Paths::writePath(ServerList::relativePath()), {e}));
        // The password is stored under the key derived from the entry's name.
        m_store->secrets.insert(ServerList::secretKey("Test"), FtpServer::password());
        frmFTP &w = open();
        emit w.cboName->activated(0);
        // The store may answer later than the call, hence QTRY. The box then shows the fixed mask,
        // not the secret.
        QTRY_COMPARE(w.txtPassword->text(), PasswordBox::mask());
        w.connectServer();
        QVERIFY(w.isConnectedState());
        // No window request at all, so neither a password question nor a clear-text question came
        // up.
        QVERIFY(m_script->requests(Dialogs::Kind::Window).isEmpty());
    }

    // A saved server that requires TLS, on a server without it: the question comes
    // before the password would go out in clear; "Vždy povolit pro tento server"
    // is kept with the server, and the log says the connection is not encrypted.
    void clearTextQuestion()
    {
        // Require on a plain server makes connecting ask before sending the password. The
        // encryption setting goes into the separate options file as well.
        ServerList::Entry e;
        e.name = QStringLiteral("Test");
        e.server = m_server.address();
        e.user = FtpServer::user();
        e.encryption = ServerList::Encryption::Require;
        QVERIFY(ServerList::writeFile(Paths::writePath(ServerList::relativePath()), {e}));
        QVERIFY(ServerList::writeOptions(Paths::writePath(ServerList::optionsRelativePath()), {e}));
        m_store->secrets.insert(ServerList::secretKey("Test"), FtpServer::password());
        // One answer per question: 0 clicks Cancel, and 2 ticks the always box, then connects.
        QList<int> answers{0, 2};
        QStringList texts;
        bool alwaysOffered = false;
        m_script->answerer = [&](const Dialogs::Request &r) -> QVariant {
            if (r.kind != Dialogs::Kind::Window || r.window->objectName() != QLatin1String("frmFtpPlain"))
                return QVariant(m_answer);
            // The question's text and whether the always box is offered are recorded for each
            // question.
            texts << r.window->findChild<QLabel *>(QStringLiteral("lblPlainText"))->text();
            auto *box = r.window->findChild<QCheckBox *>(QStringLiteral("chkAlwaysPlain"));
            alwaysOffered = box && !box->isHidden();
            const int a = answers.takeFirst();
            if (a == 2)
                box->setChecked(true);
            // Any non-zero answer clicks Connect, and 0 clicks Cancel. The dialog's own result
            // after the click is returned.
            QTest::mouseClick(r.window->findChild<QPushButton *>(a ? QStringLiteral("cmdPlainConnect")
                                                                    : QStringLiteral("cmdPlainCancel")),
                              Qt::LeftButton);
            return r.window->result();
        };
        frmFTP &w = open();
        emit w.cboName->activated(0);
        QTRY_COMPARE(w.txtPassword->text(), PasswordBox::mask());
        w.connectServer();
        // After Cancel nothing is connected, no error box appears, and the log stays empty.
        QVERIFY(!w.isConnectedState());
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts.at(0).contains(QStringLiteral("nenabízí šifrované spojení")));
        QVERIFY(texts.at(0).contains(QStringLiteral("Heslo by bylo posláno nešifrovaně")));
        QVERIFY(alwaysOffered);
        QVERIFY(m_script->requests(Dialogs::Kind::Message).isEmpty());   // no error box after "Zrušit"
        QVERIFY(w.txtStav->toPlainText().isEmpty());
        w.connectServer();
        QVERIFY(w.isConnectedState());
        QVERIFY(w.txtStav->toPlainText().contains(QStringLiteral("Spojení není šifrované")));
        // Both files are read back, list first and options second. The always choice has lowered
        // the saved setting to IfOffered.
        QList<ServerList::Entry> saved = ServerList::readFile(Paths::writePath(ServerList::relativePath())).entries;
        ServerList::readOptions(Paths::readPath(ServerList::optionsRelativePath()), saved);
        QCOMPARE(saved.at(0).encryption, ServerList::Encryption::IfOffered);
        // Not asked again.
        w.disconnectServer();
        w.connectServer();
        QVERIFY(w.isConnectedState());
        // texts is still at 2 after this reconnect, so no further question was asked.
        QCOMPARE(texts.size(), 2);
    }

    // An untrusted certificate is shown (subject, issuer, validity, SHA-256) before
    // any password is sent.  "Zrušit" connects nothing; "Důvěřovat vždy" pins the
    // fingerprint with the server; a pinned one that differs asks again and says
    // it changed; a typed server is trusted once, for the window's life.
    void certificateQuestion()
    {
        // A second server, with TLS, lives only for this test.
        FtpServer tls;
        FtpServer::Options o;
        o.tls = true;
        QVERIFY(tls.start(o));
        ServerList::Entry e;
        e.name = QStringLiteral("Šifrovaný");
        e.server = tls.address();
        e.user = FtpServer::user();
        e.encryption = ServerList::Encryption::Require;
        QVERIFY(ServerList::writeFile(Paths::writePath(ServerList::relativePath()), {e}));
        QVERIFY(ServerList::writeOptions(Paths::writePath(ServerList::optionsRelativePath()), {e}));
        m_store->secrets.insert(ServerList::secretKey(e.name), FtpServer::password());
        QList<int> answers;
        QList<QMap<QString, QString>> shown;
        // Collects the text of every lblCert* label, plus whether the always button is shown, for
        // each certificate question.
        m_script->answerer = [&](const Dialogs::Request &r) -> QVariant {
            if (r.kind != Dialogs::Kind::Window || r.window->objectName() != QLatin1String("frmFtpCertificate"))
                return QVariant(m_answer);
            QMap<QString, QString> fields;
            for (QLabel *l : r.window->findChildren<QLabel *>())
                if (l->objectName().startsWith(QLatin1String("lblCert")))
                    fields.insert(l->objectName(), l->text());
            auto *always = r.window->findChild<QPushButton *>(QStringLiteral("cmdTrustAlways"));
            fields.insert(QStringLiteral("always"), !always || always->isHidden() ? "hidden" : "shown");
            shown << fields;
            // Answer codes: 0 for Cancel, 1 for once, 2 for always. The list is set before each
            // connect, and takeFirst on an empty list would fail, so a question the test does not
            // expect breaks it.
            const int a = answers.takeFirst();
            QTest::mouseClick(r.window->findChild<QPushButton *>(a == 0   ? QStringLiteral("cmdTrustCancel")
                                                                 : a == 1 ? QStringLiteral("cmdTrustOnce")
                                                                          : QStringLiteral("cmdTrustAlways")),
                              Qt::LeftButton);
            return r.window->result();
        };
        frmFTP &w = open();
        emit w.cboName->activated(0);
        QTRY_COMPARE(w.txtPassword->text(), PasswordBox::mask());
        answers = {0};
        w.connectServer();
        QVERIFY(!w.isConnectedState());
        QCOMPARE(shown.size(), 1);
        const QMap<QString, QString> first = shown.at(0);
        QVERIFY(first.value("lblCertSubject").contains(QStringLiteral("127.0.0.1")));
        QVERIFY(first.value("lblCertIssuer").contains(QStringLiteral("127.0.0.1")));
        QVERIFY(first.value("lblCertValidity").startsWith(QStringLiteral("od ")));
        // 32 bytes written as two hex digits each with 31 colons between them give 64+31=95
        // characters.
        QCOMPARE(first.value("lblCertSha256").size(), 95);
        QVERIFY(first.value("lblCertText").contains(QStringLiteral("není důvěryhodný")));
        QCOMPARE(first.value("always"), QStringLiteral("shown"));
        // Cancelling the certificate leaves the log empty and shows no error box.
        QVERIFY(w.txtStav->toPlainText().isEmpty());
        QVERIFY(m_script->requests(Dialogs::Kind::Message).isEmpty());

        // Choosing always connects encrypted, and the fingerprint shown becomes the saved pin.
        answers = {2};
        w.connectServer();
        QVERIFY(w.isConnectedState());
        QVERIFY(w.session()->isEncrypted());
        QVERIFY(w.txtStav->toPlainText().contains(QStringLiteral("Spojení je šifrované (TLS).")));
        QList<ServerList::Entry> saved = ServerList::readFile(Paths::writePath(ServerList::relativePath())).entries;
        ServerList::readOptions(Paths::readPath(ServerList::optionsRelativePath()), saved);
        QCOMPARE(saved.at(0).pin, first.value("lblCertSha256"));
        w.disconnectServer();
        w.connectServer();                                   // pinned: no question
        QVERIFY(w.isConnectedState());
        // shown stays at 2 after this reconnect: the pinned fingerprint raised no question.
        QCOMPARE(shown.size(), 2);
        w.disconnectServer();

        // A pinned fingerprint the server no longer shows: asked again, "changed".
        saved[0].pin = QStringLiteral("AA") + saved.at(0).pin.mid(2);
        // The first two hex digits become AA, or BB when the pin already started with AA, so the
        // stored pin always differs from the real one.
        if (saved.at(0).pin == first.value("lblCertSha256"))
            saved[0].pin = QStringLiteral("BB") + saved.at(0).pin.mid(2);
        QVERIFY(ServerList::writeOptions(Paths::writePath(ServerList::optionsRelativePath()), saved));
        // Re-reads the saved lists so the window sees the altered pin before the entry is chosen
        // again.
        w.LoadInputData();
        w.cboName->setCurrentIndex(0);
        emit w.cboName->activated(0);
        QTRY_COMPARE(w.txtPassword->text(), PasswordBox::mask());
        answers = {0};
        w.connectServer();
        QVERIFY(!w.isConnectedState());
        QCOMPARE(shown.size(), 3);
        QVERIFY(shown.at(2).value("lblCertText").contains(QStringLiteral("se změnil")));
        // The question shows the stored pin as the previous one.
        QCOMPARE(shown.at(2).value("lblCertPrevious"), saved.at(0).pin);

        // A typed server: trusted once, for as long as the window lives.
        w.txtServer->setText(tls.address() + QStringLiteral(" "));
        // The address typed by hand, with a trailing space, makes a typed server. Its question
        // hides the always button, and trust once holds for the rest of the window's life.
        w.txtUser->setText(FtpServer::user());
        w.txtPassword->setText(FtpServer::password());
        answers = {1};
        w.connectServer();
        QVERIFY(w.isConnectedState());
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.at(3).value("always"), QStringLiteral("hidden"));
        w.disconnectServer();
        w.connectServer();
        QVERIFY(w.isConnectedState());
        // shown stays at 4: the reconnect asked nothing.
        QCOMPARE(shown.size(), 4);
    }

    // A Windows-1250 server: the window shows the names right and downloads,
    // renames and deletes them.
    void windows1250Names()
    {
        FtpServer srv;
        FtpServer::Options o;
        // This server uses a Windows-1250 encoding for names, which the log mentions and the pane
        // must decode.
        o.encoding = QStringLiteral("cp1250");
        QVERIFY(srv.start(o));
        QVERIFY(testutil::writeAll(srv.root() + QStringLiteral("/příliš.txt"), "žluťoučký kůň"));
        frmFTP &w = open();
        w.txtServer->setText(srv.address());
        w.txtUser->setText(FtpServer::user());
        w.txtPassword->setText(FtpServer::password());
        w.connectServer();
        QVERIFY(w.isConnectedState());
        QVERIFY(w.txtStav->toPlainText().contains(QStringLiteral("Windows-1250")));
        QCOMPARE(remoteNames(w), (QStringList{QStringLiteral(".."), QStringLiteral("příliš.txt")}));
        // Row 1 is the only file, below "..".
        w.lvServer->setCurrentRow(1);
        w.downloadSelected();
        QCOMPARE(testutil::readAll(m_local.filePath(QStringLiteral("příliš.txt"))), QByteArray("žluťoučký kůň"));
        // Text inputs get the new name, windows get Trust::Once and messages get Yes.
        m_script->answerer = [](const Dialogs::Request &r) -> QVariant {
            if (r.kind == Dialogs::Kind::InputText)
                return QStringLiteral("úpěl.txt");
            if (r.kind == Dialogs::Kind::Window)
                return int(frmFTP::Trust::Once);
            return int(QMessageBox::Yes);
        };
        w.lvServer->setCurrentRow(1);
        w.renameSelected();
        QVERIFY(QFileInfo::exists(srv.root() + QStringLiteral("/úpěl.txt")));
        // After the rename the list is read again, with the new name decoded.
        QCOMPARE(remoteNames(w), (QStringList{QStringLiteral(".."), QStringLiteral("úpěl.txt")}));
        w.lvServer->setCurrentRow(1);
        w.deleteSelected();
        QVERIFY(!QFileInfo::exists(srv.root() + QStringLiteral("/úpěl.txt")));
    }

    // A damaged server list: the window offers what could be read.
    void damagedListShowsWhatWasRead()
    {
        // Three lines, of which the middle one is malformed. The file is stored through
        // ServerList::scramble, as the window expects to read it.
        QByteArray plain = "jan;:alfa;:a.cz;:\r\nbad line\r\neva;:gama;:g.cz;:\r\n";
        QVERIFY(testutil::writeAll(Paths::writePath(ServerList::relativePath()), ServerList::scramble(plain)));
        frmFTP &w = open();
        // The window reads the two well-formed entries and offers both. The second one's name is
        // the second field of its line.
        QCOMPARE(w.cboName->count(), 2);
        QCOMPARE(w.cboName->itemText(1), QStringLiteral("gama"));
    }

    // The keyring answers late: the window does not wait for it.  Connect asked
    // meanwhile connects once the answer is there; a window closed meanwhile is
    // never reached by the answer.
    void keyringAnswersLate()
    {
        ServerList::Entry e;
        e.name = QStringLiteral("Test");
        e.server = m_server.address();
        e.user = FtpServer::user();
        QVERIFY(ServerList::writeFile(Paths::writePath(ServerList::relativePath()), {e}));
        m_store->secrets.insert(ServerList::secretKey("Test"), FtpServer::password());
        // While hold is set, the store keeps requests pending until release().
        m_store->hold = true;
        {
            frmFTP &w = open();
            emit w.cboName->activated(0);
            // Choosing the entry does not wait for the held answer, so the box stays empty.
            QVERIFY(w.txtPassword->text().isEmpty());
            w.connectServer();                         // returns at once
            QVERIFY(!w.isConnectedState());
            // Connect only logs that it is waiting. It asks no password question and connects once
            // release() delivers the answer.
            QVERIFY(w.txtStav->toPlainText().contains(QStringLiteral("Čeká se na heslo")));
            QVERIFY(m_script->requests(Dialogs::Kind::Window).isEmpty());   // no password question
            m_store->release();
            QTRY_VERIFY(w.isConnectedState());
            // This window is not deleted here. m_w moves on to the next one below.
            w.disconnectServer();
        }
        // Closed before the keyring answers: the late answer is dropped.
        frmFTP &w = open();
        emit w.cboName->activated(0);
        // One request is pending, from choosing the entry.
        QCOMPARE(m_store->pending(), 1);
        w.close();
        // The window is deleted while its request is still pending. The QPointer becomes null, so
        // cleanup skips it.
        delete m_w;
        {
            frmFTPs dlg;   // reads the passwords of the list, also without waiting
            dlg.reject();
        }
        // The dialog's reads bring the pending count from 1 to 3.
        QCOMPARE(m_store->pending(), 3);
        m_store->release();
        // Gives the released answers time to arrive while the first window no longer exists.
        QTest::qWait(50);
    }

    // Ctrl+C, Ctrl+A and Ctrl+Z act as in any text box inside the bar's boxes;
    // Enter there connects; "Přerušit" stops a transfer.
    void barKeysAndAbort()
    {
        frmFTP &w = open();
        // The window is activated and the box given focus so the key clicks reach it.
        w.activateWindow();
        w.txtServer->setFocus();
        QTest::keyClicks(w.txtServer, m_server.address());
        QTest::keyClick(w.txtServer, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w.txtServer->selectedText(), m_server.address());
        // Ctrl+C inside the box copies and does not trigger connecting.
        QTest::keyClick(w.txtServer, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!w.isConnectedState());                      // copied, not connected
        // Delete removes the text selected by Ctrl+A, and Ctrl+Z brings it back.
        QTest::keyClick(w.txtServer, Qt::Key_Delete);
        QVERIFY(w.txtServer->text().isEmpty());
        QTest::keyClick(w.txtServer, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.txtServer->text(), m_server.address());   // undone
        w.txtUser->setText(FtpServer::user());
        w.txtPassword->setText(FtpServer::password());
        // Return in the password box connects.
        QTest::keyClick(w.txtPassword, Qt::Key_Return);
        QVERIFY(w.isConnectedState());

        // Přerušit stops a download; the old local file stays and no message box comes.
        FtpServer slow;
        // The throttled server keeps the 3000000-byte download running long enough for the timer
        // below to fire during it.
        FtpServer::Options o;
        o.throttle = 200000;
        QVERIFY(slow.start(o));
        QVERIFY(testutil::writeAll(slow.root() + "/big.bin", bytes(3000000, 3)));
        QVERIFY(testutil::writeAll(m_local.filePath("big.bin"), "the good old file"));
        // User and password stay in their fields, so only the server address changes.
        w.disconnectServer();
        w.txtServer->setText(slow.address());
        w.connectServer();
        QVERIFY(w.isConnectedState());
        QVERIFY(w.cmdAbort->isHidden());
        w.lvServer->setCurrentRow(rowOf(w, "big.bin"));
        bool shown = false;
        int contrast = 0;
        // downloadSelected returns only after the transfer ends, so this timer fires while it
        // runs. It records whether Přerušit can be used, then clicks it.
        QTimer::singleShot(500, &w, [&] {
            shown = w.cmdAbort->isVisible() && w.cmdAbort->isEnabled();
            // The disabled labels of the bar stay readable on its grey.
            const QPalette pal = w.chkBinary->palette();
            // Contrast is measured only while chkBinary is disabled. Otherwise it stays 0 and the
            // check below fails, so that check also proves the bar is disabled during the
            // transfer.
            if (!w.chkBinary->isEnabled())
                contrast = pal.color(QPalette::Window).lightness()
                           - pal.color(QPalette::Disabled, QPalette::WindowText).lightness();
            QTest::mouseClick(w.cmdAbort, Qt::LeftButton);
        });
        m_script->clear();
        w.downloadSelected();
        QVERIFY(shown);
        // The lightness difference between the bar's background and its disabled text must be at
        // least 100, on a scale of 0 to 255.
        QVERIFY2(contrast >= 100, qPrintable(QString::number(contrast)));
        QVERIFY(!w.isTransferring());
        QVERIFY(w.cmdAbort->isHidden());
        // Only the question about replacing the local file; no error box.
        QCOMPARE(m_script->requests(Dialogs::Kind::Message).size(), 1);
        QCOMPARE(m_script->requests(Dialogs::Kind::Message).at(0).icon, QMessageBox::Question);
        QVERIFY(w.txtStav->toPlainText().contains(QStringLiteral("> Stažení ze serveru big.bin > STORNO")));
        // The aborted download keeps the old local content, and the connection stays up.
        QCOMPARE(testutil::readAll(m_local.filePath("big.bin")), QByteArray("the good old file"));
        QVERIFY(w.isConnectedState());
    }

    void closingDuringATransferEndsItCleanly()
    {
        // A slow server: the transfer is still running when the window is closed.
        FtpServer slow;
        // The same throttled setup as in barKeysAndAbort, here with the window closed instead of
        // the transfer aborted.
        FtpServer::Options o;
        o.throttle = 200000;
        QVERIFY(slow.start(o));
        const QByteArray big = bytes(3000000, 3);
        QVERIFY(testutil::writeAll(slow.root() + "/big.bin", big));
        QVERIFY(testutil::writeAll(m_local.filePath("big.bin"), "the good old file"));
        frmFTP &w = open();
        w.txtServer->setText(slow.address());
        w.txtUser->setText(FtpServer::user());
        w.txtPassword->setText(FtpServer::password());
        w.connectServer();
        QVERIFY(w.isConnectedState());
        w.lvServer->setCurrentRow(rowOf(w, "big.bin"));
        bool disabledDuring = false, connectDisabled = false;
        // At 600 ms into the transfer, it records that download, delete and the server command are
        // disabled, then asks the window to close.
        QTimer::singleShot(600, &w, [&] {
            disabledDuring = !w.commands().action("mCdownload")->isEnabled() && !w.commands().action("mCdelete")->isEnabled()
                             && w.isTransferring();
            connectDisabled = !w.commands().action("mFserver")->isEnabled();
            w.close();
        });
        w.downloadSelected();
        // m_w turns null only once the window is deleted, which must happen within 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(m_w.isNull(), 10000);   // closed (and deleted) once the transfer ended
        QVERIFY(disabledDuring);
        QVERIFY(connectDisabled);
        QCOMPARE(testutil::readAll(m_local.filePath("big.bin")), QByteArray("the good old file"));
        // Only big.bin remains in the local folder, with its old content, so no partial file is
        // left behind.
        QCOMPARE(QDir(m_local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.bin"});
    }

    void documentWindowsOpenTheFtpWindow()
    {
        // Resetting the script lets the fixture's own dialog handling apply to this window.
        m_script.reset();   // the fixture answers the dialogs itself
        AppFixture f;
        f.start();
        DocWindow *doc = f.docs().newDocument();
        QVERIFY(doc->commands().action("mNftp")->isEnabled());
        QVERIFY(doc->commands().trigger("mNftp"));
        // The window is found as a child of the main window. m_w is never set here, so cleanup
        // leaves this window to the fixture.
        frmFTP *w = f.main->findChild<frmFTP *>();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Varnel FTP klient..."));
        // A second use shows the same window.
        QVERIFY(doc->commands().trigger("mNftp"));
        // A second trigger reuses the existing window instead of creating another.
        QCOMPARE(f.main->findChildren<frmFTP *>().size(), 1);
        w->close();
        f.stop();
    }

    // Pictures of both windows connected to the local server, for a look by eye:
    // VARNEL_SHOT_DIR=folder (run under xvfb).
    void screenshots()
    {
        // Runs only when the environment variable names a folder for the pictures.
        const QString dir = qEnvironmentVariable("VARNEL_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("VARNEL_SHOT_DIR not set");
        QDir().mkpath(dir);
        QIcon::setThemeName(QStringLiteral("breeze"));   // as the program sets it
        QVERIFY(testutil::writeAll(m_server.root() + "/index.htm", bytes(4321, 4)));
        QVERIFY(testutil::writeAll(m_server.root() + "/logo.png", bytes(123456, 5)));
        QDir(m_server.root()).mkdir(QStringLiteral("obrazky"));
        QVERIFY(testutil::writeAll(m_local.filePath("clanek.htm"), bytes(2000, 6)));
        QVERIFY(testutil::writeAll(m_local.filePath("styl.css"), bytes(800, 7)));
        ServerList::Entry e;
        e.name = QStringLiteral("Místní server");
        e.server = m_server.address();
        e.user = FtpServer::user();
        // Aggregate initialisation of name, server and user, with the last field left empty.
        ServerList::Entry f{QStringLiteral("Firemní web"), QStringLiteral("ftp.mojefirma.cz"), QStringLiteral("webmaster"), {}};
        // The order places the local server at index 1, the entry chosen below.
        QVERIFY(ServerList::writeFile(Paths::writePath(ServerList::relativePath()), {f, e}));
        m_store->secrets.insert(ServerList::secretKey(e.name), FtpServer::password());
        m_store->secrets.insert(ServerList::secretKey(f.name), QStringLiteral("x"));
        frmFTP &w = open();
        w.resize(1200, 800);
        w.cboName->setCurrentIndex(1);
        emit w.cboName->activated(1);
        // Waits until the keyring has filled the password.
        QTRY_VERIFY(!w.txtPassword->text().isEmpty());
        w.connectServer();
        w.lvServer->setCurrentRow(rowOf(w, "logo.png"));
        w.downloadSelected();
        w.selectLocalFile("clanek.htm");
        w.uploadSelected();
        QTest::qWait(300);
        w.grab().save(dir + "/frmFTP.png");
        w.resize(700, 500);
        QTest::qWait(200);
        w.grab().save(dir + "/frmFTP_narrow.png");
        // The server list dialog, parented to the window and with row 1 selected.
        frmFTPs dlg(&w);
        dlg.show();
        dlg.lvServers->setCurrentRow(1);
        QTest::qWait(300);
        dlg.grab().save(dir + "/frmFTPs.png");
        dlg.reject();
        // The password question asked when no keyring keeps the password.
        m_script->answerer = [&](const Dialogs::Request &r) -> QVariant {
            // Captures the password question, then rejects it, so askPassword returns false.
            if (r.kind != Dialogs::Kind::Window)
                return QVariant();
            r.window->show();
            QTest::qWait(200);
            r.window->grab().save(dir + "/password.png");
            return QVariant(int(QDialog::Rejected));
        };
        QVERIFY(!frmFTP::askPassword(&w, QStringLiteral("ftp.mojefirma.cz"), QStringLiteral("webmaster")));
        // The questions about a server's security.
        auto grabAs = [&](const QString &file) {
            // Installs an answerer that captures the next window into the given file and answers
            // Trust::No.
            m_script->answerer = [&, file](const Dialogs::Request &r) -> QVariant {
                if (r.kind != Dialogs::Kind::Window)
                    return QVariant();
                r.window->show();
                QTest::qWait(200);
                r.window->grab().save(dir + "/" + file);
                return QVariant(int(frmFTP::Trust::No));
            };
        };
        grabAs(QStringLiteral("plain.png"));
        frmFTP::askPlainText(&w, QStringLiteral("ftp.mojefirma.cz"), true);
        // A certificate built by hand, used for both certificate pictures.
        FtpCertificate c;
        c.subject = QStringLiteral("CN=ftp.mojefirma.cz, O=Moje firma s.r.o.");
        c.issuer = c.subject;
        c.notBefore = QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());
        c.notAfter = QDateTime(QDate(2027, 1, 1), QTime(0, 0), QTimeZone::utc());
        c.sha256 = QStringLiteral("3F:A2:9C:01:7B:44:E5:D8:10:6A:BB:C2:95:0E:F7:31:28:6D:4C:A9:E0:13:57:8B:F2:66:0D:B4:71:C8:9E:25");
        c.reason = QStringLiteral("self-signed certificate");
        grabAs(QStringLiteral("certificate.png"));
        // An empty previous pin shows the ordinary question, and a non-empty one shows the changed
        // question.
        frmFTP::askCertificate(&w, QStringLiteral("ftp.mojefirma.cz"), c, QString(), true);
        grabAs(QStringLiteral("certificate_changed.png"));
        frmFTP::askCertificate(&w, QStringLiteral("ftp.mojefirma.cz"), c,
                               QStringLiteral("0B:77:12:9A:CD:03:5E:F1:86:20:4B:D9:AA:31:6C:E8:57:02:93:BF:4D:18:C6:7A:E5:39:0F:62:B8:D4:1C:A7"),
                               true);
        // A transfer under way: "Přerušit" and the bar's labels, disabled but readable.
        FtpServer slow;
        // A throttled download, so the picture shows Přerušit and the disabled bar during a
        // transfer.
        FtpServer::Options o;
        o.throttle = 200000;
        QVERIFY(slow.start(o));
        QVERIFY(testutil::writeAll(slow.root() + "/velky.bin", bytes(3000000, 3)));
        w.disconnectServer();
        w.txtServer->setText(slow.address());
        w.txtUser->setText(FtpServer::user());
        w.txtPassword->setText(FtpServer::password());
        // Trusts any window once and answers Yes to every message, including the replace question.
        m_script->answerer = [](const Dialogs::Request &r) -> QVariant {
            return r.kind == Dialogs::Kind::Window ? QVariant(int(frmFTP::Trust::Once)) : QVariant(int(QMessageBox::Yes));
        };
        w.resize(1200, 800);
        w.connectServer();
        w.lvServer->setCurrentRow(rowOf(w, "velky.bin"));
        // At 1500 ms the picture is taken, then the transfer is aborted, so downloadSelected
        // returns.
        QTimer::singleShot(1500, &w, [&] {
            w.grab().save(dir + "/frmFTP_transfer.png");
            QTest::mouseClick(w.cmdAbort, Qt::LeftButton);
        });
        w.downloadSelected();
    }
};

VARNEL_TEST(TestFtpWindow)
#include "tst_ftpwindow.moc"
