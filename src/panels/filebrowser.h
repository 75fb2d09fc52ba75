#pragma once
// The file browser of the left panel: the drives (the root, the mounted volumes
// and the home folder), the subfolders and the files of the shown folder, opening
// a file into the editor, new files and folders, deleting a file and the file
// information window.
#include "platform/commands.h"
#include "platform/listview.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QWidget>

class DocumentHost;
class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
struct ListViewSettings;

namespace FileBrowserLogic {

// Icon key of a file by the end of its name, in lower case: "img", "rtf", "txt",
// "web", "xml", "js", "css", "sql", "zip", "exe" or "file".
QString iconKeyFor(const QString &fileName);
// Theme icon of each key ("up", "folder" and the file keys).
QIcon iconFor(const QString &key);

// A drive of the drive box: where it starts and how the box shows it.
struct Drive {
    QString path;
    QString label;
};
// "/", each mounted volume with a real file system, then the home folder.
QList<Drive> drives();
// The drive that holds path: the one whose path is its longest leading part; -1 when none.
int driveOf(const QList<Drive> &drives, const QString &path);

// folder joined with name ("/" + "a" -> "/a", "/home/x" + "a" -> "/home/x/a").
QString joinPath(const QString &folder, const QString &name);
// The rows of the folder list (".." unless the folder is the root) and of the file
// list (names in Czech order); hidden (dot) entries and special files left out.
QList<ListRow> folderRows(const QString &folder);
QList<ListRow> fileRows(const QString &folder);

// A name the user typed for a new file or folder: empty text when it may be used
// as one name inside the shown folder, else why not (without the leading sentence).
QString nameProblem(const QString &name);
// The reason of a failed file system call, in Czech (errno value).
QString reasonText(int error);
// Creates the folder, or the file holding one empty line (CR LF); false with
// the reason when the file system refused.  Never replaces an existing entry.
bool createFolder(const QString &path, QString *reason = nullptr);
bool createFile(const QString &path, QString *reason = nullptr);
bool deleteFile(const QString &path, QString *reason = nullptr);

} // namespace FileBrowserLogic

// New folder or new file dialog.
class frmDirFileAdd : public QDialog
{
    Q_OBJECT
public:
    frmDirFileAdd(bool folderMode, const QString &folder, QWidget *parent = nullptr);

    bool FolderMode;
    QLabel *lblZprava = nullptr;
    QLabel *lblDir = nullptr;
    QLineEdit *txtName = nullptr;
    QPushButton *cmdYes = nullptr;
    QPushButton *cmdNo = nullptr;

    QString createdPath() const { return m_created; }

private:
    void runAction();
    QString m_created;
};

// Delete dialog for one file.
class frmDirFileDel : public QDialog
{
    Q_OBJECT
public:
    explicit frmDirFileDel(const QString &path, QWidget *parent = nullptr);

    QLabel *lblZprava = nullptr;
    QLabel *lblDir = nullptr;
    QPushButton *cmdYes = nullptr;
    QPushButton *cmdNo = nullptr;

private:
    void runAction();
};

class FileBrowser : public QWidget
{
    Q_OBJECT
public:
    FileBrowser(DocumentHost &host, QWidget *parent = nullptr);

    // The command rows of the two pop-up menus.
    static const QList<Command> &commandTable();
    CommandSet &commands() { return m_commands; }

    QComboBox *Drive1 = nullptr;
    ListView *lvDisk = nullptr;
    ListView *lvFile = nullptr;
    QMenu *mDir = nullptr;
    QMenu *mFiles = nullptr;

    QString shownFolder() const { return m_folder; }
    // Full path of the file in the selected row of the file list; empty when none.
    QString selectedFile() const;

public slots:
    // Makes folder the shown folder (and the current directory) and rebuilds both lists.
    void showFolder(const QString &folder);
    void loadDisk();
    void loadFile();
    // The row of the folder list: enter that folder; of the file list: open the file.
    void enterFolder(int row);
    void openFile(int row);
    void newFolder();
    void newFile();
    void deleteSelected();
    void showInfo();

private:
    void buildMenus();
    void applySettings(ListView *v, ListViewSettings &s, const QString &viewPrefix, const QString &full,
                       const QString &grid);
    void setView(ListView *v, ListViewSettings &s, int view, const QString &prefix);
    void fillDrives();
    void driveChosen(int index);
    void keyInFolders(QKeyEvent *e);
    void keyInFiles(QKeyEvent *e);
    void selectFileNamed(const QString &name);

    DocumentHost &m_host;
    CommandSet m_commands;
    QList<FileBrowserLogic::Drive> m_drives;
    QHash<QString, QString> m_lastOfDrive;   // drive path -> folder last shown on it
    QString m_folder;
    QFileSystemWatcher *m_watcher = nullptr;
};

namespace Panels {
// The file browser in the panel picFile, shown at its start folder (the current
// directory, or the home folder when that is the root).
FileBrowser *buildFileBrowser(QWidget *picFile, DocumentHost &host);
} // namespace Panels
