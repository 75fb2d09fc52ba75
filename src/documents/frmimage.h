#pragma once
// "  Otevřít ...": picks a picture file and inserts it into the document it
// serves - as a picture into a text document, as an IMG tag into a web
// document.  Drives (on Linux: "/", the mounted volumes and the home folder),
// folders and files on the left, the picture at full size and fitted on the right.
#include <QDialog>
#include <QImage>
#include <QPointer>

class DocWindow;
class DocumentHost;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QKeyEvent;
class QScrollBar;

class frmImage : public QDialog
{
    Q_OBJECT
public:
    // ImageInsertMode: 0 a text document, 1 a web document.
    frmImage(DocumentHost *host, DocWindow *target, int insertMode, QWidget *parent = nullptr);

    // The entries of the type box: caption and file pattern.
    struct FileType {
        QString caption, pattern;
    };
    static const QList<FileType> &fileTypes();
    // The places offered as drives: "/", the mounted volumes, the home folder.
    struct Drive {
        QString caption, path;
    };
    static QList<Drive> drives();

    QComboBox *cboType = nullptr;
    QComboBox *drvList = nullptr;
    QListWidget *dirList = nullptr;
    QListWidget *filList = nullptr;
    QFrame *picMain = nullptr;        // the picture at full size
    QLabel *picImg = nullptr;
    QScrollBar *hsbImage = nullptr;
    QScrollBar *vsbImage = nullptr;
    QLabel *imgView = nullptr;        // the picture fitted into a small box
    QLabel *lblHeight = nullptr;      // pixels
    QLabel *lblWidth = nullptr;
    QLabel *lblSize = nullptr;        // "0 kB"
    QPushButton *cmdUse = nullptr;    // "&Použít"
    QPushButton *cmdCancel = nullptr; // "&Zrušit"
    QPushButton *cmdHelp = nullptr;   // "Nápo&věda"

    int ImageInsertMode = 0;

    // The folder whose files are listed.
    QString folder() const { return m_folder; }
    void setFolder(const QString &path);
    // Chooses the drive of the list at index (a drive that cannot be read gives "/").
    void chooseDrive(int index);
    // Shows the file of the list (its name), as a click on it does.
    bool showFile(const QString &name);
    // The file shown in the preview; empty while none.
    QString chosenPath() const { return m_path; }
    // "&Použít": inserts the picture into the document and closes.  False (and
    // the dialog stays) when there is nothing to insert.
    bool use();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void fillFolders();
    void fillFiles();
    void onTypeChosen(int index);
    void onFolderActivated(QListWidgetItem *item);
    void layoutPreview();
    void placePicture();

    DocumentHost *m_host;
    QPointer<DocWindow> m_target;
    QString m_folder;
    QString m_path;
    QImage m_image;
    QString m_pattern;
    QWidget *m_corner = nullptr;   // between the two scroll bars
    bool m_used = false;           // the picture went in: once only
};
