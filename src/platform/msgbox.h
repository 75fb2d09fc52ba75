#pragma once
// Message boxes with the program's title.  Tests can script the answers.
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace MsgBox {
// OK box; returns QMessageBox::Ok.
int info(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon,
         const QString &title = QString());
// Yes/No box; returns QMessageBox::Yes or QMessageBox::No.
int yesNo(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::Question,
          const QString &title = QString());
// Any buttons.
int ask(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons,
        QMessageBox::Icon icon, const QString &title = QString(),
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Tests: every box is passed to the hook instead of being shown; the hook returns
// the button pressed.  The texts shown are kept for inspection.
struct Shown {
    QString title, text;
    QMessageBox::StandardButtons buttons;
};
void setHook(std::function<int(const Shown &)> hook);
const QList<Shown> &history();
void clearHistory();
} // namespace MsgBox
