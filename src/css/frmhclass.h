#pragma once
// The class editor frmHclass ("  Kaskádová třída"): the user types a CSS class
// name for the tag dialog that asked (ClassTarget names its field) while looking
// at a style sheet, which can be opened, edited and saved back.  The window is
// made once and only hidden, so the name and the opened file stay for the next
// opening; its close box discards it.
#include <QDialog>
#include <QString>

class DocumentHost;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class RichTextBox;

class frmHclass : public QDialog
{
    Q_OBJECT
public:
    explicit frmHclass(DocumentHost *host, QWidget *parent = nullptr);

    QLineEdit *txtClass = nullptr;
    RichTextBox *rtbClass = nullptr;
    QLabel *lblFile = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdOpen = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp1 = nullptr;

    // The style sheet into the box; on success lblFile shows path.  A file that
    // cannot be read leaves the box and the path as they were and says so.
    bool openFile(const QString &path);
    // The box back to the file of lblFile: RTF when its name ends in "rtf", else
    // plain text.  A failure is reported.
    bool saveFile();
    // True once the close box was used: the owner discards the window.
    bool discarded() const { return m_discarded; }

public slots:
    void accept() override;       // "&Použít": the name into the asking field, then hide

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void chooseFile();
    void fitPath();
    void showHelp();

    DocumentHost *m_host;
    bool m_discarded = false;
};

class QObject;
// Registers the class editor with the tag catalogue ("frmHclass"), so that the
// class "..." buttons of the tag dialogs open it for this host; undone, and the
// window closed, when context is destroyed.
void registerClassEditor(DocumentHost &h, QObject *context);
// The live class editor, if any (tests).
frmHclass *classEditor();
