#pragma once
// "Najít a nahradit...": the find and replace dialog.
#include <QDialog>

class DocumentHost;

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSearch : public QDialog
{
    Q_OBJECT
public:
    explicit frmSearch(DocumentHost *host, QWidget *parent = nullptr);

    QLineEdit *txtFind = nullptr;
    QLineEdit *txtReplace = nullptr;
    QRadioButton *optUp = nullptr;        // "Nahor&u", index 0
    QRadioButton *optDown = nullptr;      // "&Dolů", index 1
    QCheckBox *chkMatchCase = nullptr;
    QCheckBox *chkRegex = nullptr;        // "Regulární výraz"
    QCheckBox *chkWholeWords = nullptr;   // "Celá slova"
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdReplaceAll = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Closed by a search that found its text (the state stays as the search left it).
    void closeFound();

public slots:
    // "&Zrušit" (also Esc and the window's close button): the dialog's find text,
    // replacement and switches become the search state, then it closes.
    void reject() override;

private:
    DocumentHost *m_host;
    bool m_closingFound = false;
};
