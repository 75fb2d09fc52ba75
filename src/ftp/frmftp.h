#pragma once
// The FTP window: a saved or typed server, connecting, the remote folders, moving
// files both ways, remote folders, renaming and deleting, with a running log.
#include "platform/commands.h"
#include "serverlist.h"

#include <QElapsedTimer>
#include <QHash>
#include <functional>
#include <QMainWindow>
#include <QPointer>
#include <optional>

class FtpSession;
struct FtpCertificate;
class ListView;
class PasswordBox;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;
class QTreeView;

class frmFTP : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmFTP(QWidget *parent = nullptr);
    ~frmFTP() override;

    // The one FTP window, shown maximised (made when there is none).
    static frmFTP *showFtp(QWidget *parent = nullptr);
    // Asks for the password of user on server (a small modal dialog); nothing when cancelled.
    static std::optional<QString> askPassword(QWidget *parent, const QString &server, const QString &user);
    // The user's answer to a question about a server's security.
    enum class Trust { No = 0, Once = 1, Always = 2 };
    // The server offers no TLS though it is required: connect in clear?  "Always"
    // (the box "Vždy povolit pro tento server", offered for a saved server only).
    static Trust askPlainText(QWidget *parent, const QString &server, bool canAlways);
    // An untrusted certificate: "Důvěřovat jednou" / "Důvěřovat vždy" / "Zrušit".
    // previous: the fingerprint trusted before (the question then says it changed).
    static Trust askCertificate(QWidget *parent, const QString &server, const FtpCertificate &cert,
                                const QString &previous, bool canAlways);

    static const QList<Command> &commandTable();
    CommandSet &commands() { return m_commands; }
    FtpSession *session() const { return m_ftp; }

    // A remote name that may become a local file as it is: a plain base name.
    static bool isPlainLocalName(const QString &name);

    void LoadInputData();
    void RefreshServerList();

    // Commands (menus, buttons; public for tests).
    void connectServer();
    void disconnectServer();
    void downloadSelected();
    void uploadSelected();
    void createFolder();
    void renameSelected();
    void deleteSelected();
    void showServerDialog();
    void setLocalFolder(const QString &path);
    QString localFolder() const { return m_localFolder; }
    void selectLocalFile(const QString &name);
    bool isConnectedState() const { return m_connected; }
    bool isTransferring() const { return m_transferring; }
    const QList<ServerList::Entry> &storedEntries() const { return m_entries; }

    // Controls named as the program names them.
    QScrollArea *picBar = nullptr;
    QToolButton *cmdConnect = nullptr;
    QToolButton *cmdDisconnect = nullptr;
    QComboBox *cboName = nullptr;
    QLineEdit *txtServer = nullptr;
    QLineEdit *txtUser = nullptr;
    PasswordBox *txtPassword = nullptr;
    QCheckBox *chkActive = nullptr;
    QCheckBox *chkBinary = nullptr;
    QComboBox *Drive1 = nullptr;
    QTreeView *Dir1 = nullptr;
    QListWidget *File1 = nullptr;
    QToolButton *cmdLocalRefresh = nullptr;
    QLabel *lblDir = nullptr;
    ListView *lvServer = nullptr;
    QPlainTextEdit *txtStav = nullptr;
    QProgressBar *pbStatus = nullptr;
    QPushButton *cmdAbort = nullptr;      // "Přerušit": stops the command under way

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildBar();
    QWidget *buildLocalPane();
    QWidget *buildServerPane();
    void bindCommands();
    void setConnectedState(bool connected);
    void updateCommands();
    void log(const QString &text);       // appends, caret to the end (CR LF as written)
    bool run(bool started);              // waits for the session's command; its result
    void onNameChosen(int index);
    void setMode(bool active);
    void setBinary(bool binary);
    void refreshLocalFiles();
    void showLocalDrive(const QString &drive);
    // The selected remote row: -1 none, else its index; isUp: the ".." row.
    int selectedRemote(bool *isUp = nullptr, bool *isDir = nullptr, QString *name = nullptr) const;
    void remoteActivated(int row);
    void transfer(bool download, const QString &name, const QString &localPath);
    void onProgress(qint64 current, qint64 total);
    // Changes the options of a saved server and writes them.
    void saveEntryOptions(int index, const std::function<void(ServerList::Entry &)> &change);

    CommandSet m_commands;
    FtpSession *m_ftp = nullptr;
    QList<ServerList::Entry> m_entries;   // the stored list, in the order of cboName
    QFileSystemModel *m_dirModel = nullptr;
    QString m_localFolder;
    bool m_connected = false;
    bool m_transferring = false;
    bool m_closePending = false;
    bool m_lastOk = false;
    bool m_connecting = false;
    QStringList m_heldLog;                // session lines while connecting
    int m_entryIndex = -1;                // the saved server shown in the bar, -1: a typed one
    QHash<QString, QString> m_trustedOnce;   // server -> certificate trusted for this window's life
    int m_passwordRequest = 0;            // the keyring request whose answer counts
    bool m_passwordPending = false;       // the keyring has not answered yet
    bool m_connectWhenPassword = false;   // connect was asked meanwhile
    bool m_userCancelled = false;         // "Přerušit" stopped the transfer
};
