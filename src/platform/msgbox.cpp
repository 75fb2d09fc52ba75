#include "msgbox.h"

#include "app/globals.h"

namespace {
std::function<int(const MsgBox::Shown &)> g_hook;
QList<MsgBox::Shown> g_history;
} // namespace

void MsgBox::setHook(std::function<int(const Shown &)> hook) { g_hook = std::move(hook); }
const QList<MsgBox::Shown> &MsgBox::history() { return g_history; }
void MsgBox::clearHistory() { g_history.clear(); }

int MsgBox::ask(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons,
                QMessageBox::Icon icon, const QString &title, QMessageBox::StandardButton defaultButton)
{
    Shown s{title.isEmpty() ? AppTitle() : title, text, buttons};
    if (g_hook) {
        g_history.append(s);
        return g_hook(s);
    }
    QMessageBox box(icon, s.title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return box.exec();
}

int MsgBox::info(QWidget *parent, const QString &text, QMessageBox::Icon icon, const QString &title)
{
    return ask(parent, text, QMessageBox::Ok, icon, title);
}

int MsgBox::yesNo(QWidget *parent, const QString &text, QMessageBox::Icon icon, const QString &title)
{
    return ask(parent, text, QMessageBox::Yes | QMessageBox::No, icon, title);
}
