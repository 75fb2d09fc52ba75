#pragma once
// The file information window: the properties of one file on the page "Obecné",
// and its version information on the page "Verze" when the file carries any.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

class frmFileInfo : public QDialog
{
    Q_OBJECT
public:
    explicit frmFileInfo(const QString &path, QWidget *parent = nullptr);

    QTabWidget *tabInfo = nullptr;
    QWidget *pageGeneral = nullptr, *pageVersion = nullptr;
    QLabel *imgIcon = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtType = nullptr, *txtLocation = nullptr, *txtSize = nullptr, *txtCompressed = nullptr,
              *txtShortPath = nullptr, *txtShortName = nullptr, *txtCreated = nullptr, *txtModified = nullptr,
              *txtAccessed = nullptr;
    QCheckBox *chkReadOnly = nullptr, *chkArchive = nullptr, *chkCompressed = nullptr, *chkHidden = nullptr,
              *chkSystem = nullptr, *chkTemporary = nullptr;
    QLineEdit *txtVersion = nullptr, *txtDescription = nullptr, *txtCopyright = nullptr, *txtValue = nullptr;
    QListWidget *lstItems = nullptr;
    QPushButton *cmdClose = nullptr, *cmdHelp = nullptr;

    QString FileInfoPath;

private:
    void ShowFileInfo(const QString &path);
    void itemChosen();
};
