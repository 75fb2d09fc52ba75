#pragma once
// "  O programu Varnel Text Editor": facts about the program, the maker's contact
// page, system information and the licence.  Not modal; one window at a time.
#include <QFrame>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// What the system page shows.  Memory in bytes, 64-bit (-1 when unknown).
struct SystemFacts {
    QString os;             // distribution or system name
    QString version;        // kernel and its version
    QString user;
    QString computer;
    QSize screen;           // pixels of the primary screen
    qint64 physTotal = -1, physFree = -1;
    qint64 virtTotal = -1, virtFree = -1;   // physical memory and swap together

    static SystemFacts gather();
    // Parses the text of /proc/meminfo; false when the totals are missing.
    bool parseMeminfo(const QByteArray &text);
    // " 1 234 567 kB": a blank, the kibibytes with the locale's group separator, " kB".
    static QString memoryText(qint64 bytes);
};

// A page button of the left column: a light orange box with its caption.
class AboutPageButton : public QFrame
{
    Q_OBJECT
public:
    AboutPageButton(int index, const QString &text, QWidget *parent);
    QLabel *label = nullptr;
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

signals:
    void activated(int index);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    int m_index;
    bool m_chosen = false;
};

class frmAbout : public QWidget
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    // Shows the one About window (made when none is open) and brings it to the front.
    static frmAbout *showAbout(QWidget *parent);

    AboutPageButton *picButton[5] = {};       // Program, Autor, Systém, Licence, Konec
    QStackedWidget *pages = nullptr;
    QWidget *picProgram = nullptr, *picAuthor = nullptr, *picSystem = nullptr;
    QWidget *picLicence = nullptr;
    QPlainTextEdit *rtbLicence = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVerze = nullptr, *lblSpolecnost = nullptr, *lblExe = nullptr, *lblCesta = nullptr, *lblPopis = nullptr;
    QLabel *lblOS = nullptr, *lblOSVersion = nullptr, *lblUser = nullptr, *lblComputer = nullptr, *lblMonitor = nullptr;
    QLabel *lblPhysTotal = nullptr, *lblPhysFree = nullptr, *lblVirtTotal = nullptr, *lblVirtFree = nullptr;
    QLabel *lblWeb = nullptr, *lblMail = nullptr;
    QPushButton *cmdSysInfo = nullptr;        // "Více systémových informací"

    // The page shown: 0 program, 1 author, 2 system, 3 licence.
    int currentPage() const;

    // The system tools "Více systémových informací" may start, in the order tried.
    static QStringList sysInfoTools();
    // The first of them found on PATH; empty when none.
    static QString findSysInfoTool();
    // The licence file of the program ("\licence.txt" of the program directory).
    static QString licencePath();
    // The text shown when the licence file is missing.
    static QString defaultLicenceText();

public slots:
    void mujClick(int index);
    // Starts a system tool found on PATH, or says that none is there.
    bool StartSysInfo();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QWidget *buildProgramPage();
    QWidget *buildAuthorPage();
    QWidget *buildSystemPage();
    QWidget *buildLicencePage();
    void loadFacts();
};
