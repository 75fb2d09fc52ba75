#pragma once
// The dialog that edits the list of saved FTP servers (modal), and the password
// box both FTP windows use.
#include "serverlist.h"

#include <QDialog>
#include <QLineEdit>

class ListView;
class QComboBox;
class QLabel;
class QPushButton;

// A password box that shows a kept password as a fixed mask, whatever its length.
// Typing replaces the mask; password() is the kept password until then.
class PasswordBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit PasswordBox(QWidget *parent = nullptr);
    static QString mask();                     // what the box shows for a kept password
    void setKept(bool kept, const QString &password = QString());
    bool showsKept() const { return m_kept; }  // the mask is shown, nothing typed over it
    QString password() const { return m_kept ? m_password : text(); }
    void clearAll();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_kept = false;
    QString m_password;
};

class frmFTPs : public QDialog
{
    Q_OBJECT
public:
    explicit frmFTPs(QWidget *parent = nullptr);

    QLineEdit *txtName = nullptr;
    QLineEdit *txtServer = nullptr;
    QLineEdit *txtUser = nullptr;
    PasswordBox *txtPassword = nullptr;
    QComboBox *cboEncryption = nullptr;   // "Šifrování:", in the order of ServerList::Encryption
    QComboBox *cboEncoding = nullptr;     // "Kódování názvů:" of a server without UTF8
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdCancel = nullptr;
    ListView *lvServers = nullptr;

    // One entry of the stored list.
    struct Row {
        ServerList::Entry entry;   // password: the kept one (keyring, or an older file's)
        QString keptAs;            // name the keyring holds its password under; empty: none (yet)
        QString loadedAs;          // the name it had in the file; empty for a new entry
        bool fromFile = false;     // the password came from an older file and is still unchanged
        bool changed = false;      // a new password was typed
        int id = 0;                // finds the row again when the keyring answers
    };
    const QList<Row> &rows() const { return m_rows; }

    // The buttons' work, also for tests.
    bool addEntry();
    bool editEntry();
    void deleteEntry();
    void selectRow(int row);

    // Writes the list (done by every way of closing).
    void saveList();

protected:
    void done(int r) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildUi();
    void loadList();
    void showRows(int select = -1);
    ServerList::Entry typedEntry() const;
    void clearBoxes();
    QList<ServerList::Entry> entries() const;
    void noteUnkeptPassword();
    // The shown password column and box: a mask only for a password that is kept.
    bool shownAsKept(const Row &r) const;
    void onPasswordRead(int id, const QString &name, const QString &password);

    QList<Row> m_rows;
    QStringList m_removedKeys;   // keyring keys of removed and renamed entries
    bool m_fileWhole = true;
    bool m_fileExists = false;
    bool m_saved = false;
    bool m_warnedNoKeyring = false;
    int m_nextId = 0;
};
