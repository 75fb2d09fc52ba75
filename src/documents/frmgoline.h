#pragma once
// "  Přejít na řádek": moves the caret to the start of a line.
#include <QWidget>

class DocumentHost;

class QLineEdit;
class QPushButton;
class QToolButton;

class frmGoLine : public QWidget
{
    Q_OBJECT
public:
    explicit frmGoLine(DocumentHost *host, QWidget *parent = nullptr);

    QLineEdit *txtGo = nullptr;
    QToolButton *udUp = nullptr;       // the spin control's arrows
    QToolButton *udDown = nullptr;
    QPushButton *cmdGo = nullptr;      // "&Přejít"
    QPushButton *cmdCancel = nullptr;  // "&Zrušit"

    int lineCount() const { return m_lines; }
    // "&Přejít"; true when the caret moved and the window closed.
    bool go();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    DocumentHost *m_host;
    void step(int delta);
    int m_lines = 0;
};
