/*
 * Shows a small tool window that moves the caret of the active document to the start of a typed
 * line. The line count is read from the active document once, when the window is built; it bounds
 * the arrow buttons and the numbers go accepts. go turns the 1-based line number into a character
 * position with LineIndex, puts the caret there, gives the editor focus and closes; on a bad
 * number it shows a message and stays open.
 */
#include "frmgoline.h"

#include "docwindow.h"
#include "documenthost.h"
#include "platform/msgbox.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

frmGoLine::frmGoLine(DocumentHost *host, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_host(host)
{
    setObjectName(QStringLiteral("frmGoLine"));
    setWindowTitle(QStringLiteral("  Přejít na řádek"));

    auto *lbl = new QLabel(QStringLiteral("Řádek:"), this);
    txtGo = new QLineEdit(QStringLiteral("1"), this);
    txtGo->setObjectName(QStringLiteral("txtGo"));
    // Digits only (Backspace edits as usual).
    txtGo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtGo));
    lbl->setBuddy(txtGo);
    udUp = new QToolButton(this);
    udUp->setObjectName(QStringLiteral("udUp"));
    udUp->setArrowType(Qt::UpArrow);
    udUp->setAutoRepeat(true);
    udDown = new QToolButton(this);
    udDown->setObjectName(QStringLiteral("udDown"));
    udDown->setArrowType(Qt::DownArrow);
    udDown->setAutoRepeat(true);
    for (QToolButton *b : {udUp, udDown})
        b->setFixedSize(16, 11);
    auto *ud = new QVBoxLayout;
    ud->setSpacing(0);
    ud->addWidget(udUp);
    ud->addWidget(udDown);

    cmdGo = new QPushButton(QStringLiteral("&Přejít"), this);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    cmdGo->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *row = new QHBoxLayout;
    row->addWidget(lbl);
    row->addWidget(txtGo, 1);
    row->addLayout(ud);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdGo);
    buttons->addWidget(cmdCancel);
    auto *v = new QVBoxLayout(this);
    v->addLayout(row);
    v->addLayout(buttons);

    // Load: the document's line count is the spin control's maximum; "&Přejít"
    // waits for a number (the preset one counts: Enter goes there at once).
    if (DocWindow *w = m_host->activeDocument())
        m_lines = w->rtbText->GetLineCount();
    cmdGo->setEnabled(!txtGo->text().isEmpty());
    // Empty text, the only invalid input the validator lets through, disables "&Přejít", and Enter
    // then does nothing.
    connect(txtGo, &QLineEdit::textChanged, this, [this](const QString &t) { cmdGo->setEnabled(!t.isEmpty()); });
    connect(udUp, &QToolButton::clicked, this, [this] { step(1); });
    connect(udDown, &QToolButton::clicked, this, [this] { step(-1); });
    connect(cmdGo, &QPushButton::clicked, this, &frmGoLine::go);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(txtGo, &QLineEdit::returnPressed, this, [this] {
        if (cmdGo->isEnabled())
            go();
    });

    adjustSize();
    // At least 260 pixels wide, fixed, and centred on the primary screen's free area.
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void frmGoLine::step(int delta)
{
    // Empty or unreadable text counts as 0, and the result stays within 0 and the line count: text
    // "5" in a 3-line document steps up to 3.
    const int v = std::clamp(txtGo->text().toInt() + delta, 0, std::max(0, m_lines));
    txtGo->setText(QString::number(v));
}

bool frmGoLine::go()
{
    const QString typed = txtGo->text();
    bool ok = false;
    // Fails for empty text, which the disabled button normally keeps from arriving here.
    const qlonglong n = typed.toLongLong(&ok);
    if (!ok || n > m_lines) {   // a number too long to read is larger than any line count
        MsgBox::info(this, QStringLiteral("Prosím zadejte menší číslo než ") + typed + QStringLiteral(", řádků je podstatně méně!"));
        return false;
    }
    DocWindow *w = m_host->activeDocument();
    // Lines are numbered from 1 for the user and from 0 for LineIndex; n is at most the line count
    // here, so the cast to int keeps it whole.
    const int p = w ? w->rtbText->LineIndex(int(n) - 1) : -1;
    if (p == -1) {
        MsgBox::info(this, QStringLiteral("Neplatné číslo řádku"));
        return false;
    }
    // Setting only the selection start puts the caret at the line's start.
    w->rtbText->setSelStart(p);
    w->rtbText->SetFocus();
    close();
    return true;
}

void frmGoLine::keyPressEvent(QKeyEvent *e)
{
    // A plain QWidget gives Escape no dialog handling, so it is closed here.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
