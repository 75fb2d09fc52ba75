/*
 * Short forms of Dialogs::message: info shows only OK and yesNo shows Yes and No. Both go through
 * ask, which passes every argument on, the default button included, and returns its result.
 */
#include "msgbox.h"

int MsgBox::ask(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons,
                QMessageBox::Icon icon, const QString &title, QMessageBox::StandardButton defaultButton)
{
    return Dialogs::message(parent, text, buttons, icon, title, defaultButton);
}

int MsgBox::info(QWidget *parent, const QString &text, QMessageBox::Icon icon, const QString &title)
{
    return ask(parent, text, QMessageBox::Ok, icon, title);
}

int MsgBox::yesNo(QWidget *parent, const QString &text, QMessageBox::Icon icon, const QString &title)
{
    return ask(parent, text, QMessageBox::Yes | QMessageBox::No, icon, title);
}
