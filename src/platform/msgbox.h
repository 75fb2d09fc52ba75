#pragma once
// Message boxes with the program's title: the common forms of Dialogs::message.
#include "dialogs.h"

namespace MsgBox {
// OK box; returns QMessageBox::Ok.
int info(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon,
         const QString &title = QString());
// Yes/No box; returns QMessageBox::Yes, QMessageBox::No, or QMessageBox::Cancel
// when it was closed without an answer.
int yesNo(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::Question,
          const QString &title = QString());
// Any buttons.
int ask(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons,
        QMessageBox::Icon icon, const QString &title = QString(),
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
} // namespace MsgBox
