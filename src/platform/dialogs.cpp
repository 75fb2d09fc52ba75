#include "dialogs.h"

#include "appinfo.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {
Dialogs::Script *g_script = nullptr;

// The script's answer, when a script is in place.
std::optional<QVariant> scripted(const Dialogs::Request &r)
{
    if (!g_script)
        return std::nullopt;
    return g_script->answer(r);
}
} // namespace

namespace Dialogs {

Script::Script()
    : m_previous(g_script)
{
    g_script = this;
}

Script::~Script() { g_script = m_previous; }

Script *script() { return g_script; }

QList<Request> Script::requests(Kind kind) const
{
    QList<Request> out;
    for (const Request &r : m_requests)
        if (r.kind == kind)
            out << r;
    return out;
}

QVariant Script::answer(const Request &r)
{
    m_requests << r;
    if (answerer) {
        const QVariant v = answerer(r);
        if (v.isValid())
            return v;
    }
    switch (r.kind) {
    case Kind::Message:
        return messageAnswer;
    case Kind::OpenFile:
        return openAnswers.isEmpty() ? QVariant() : QVariant(openAnswers.takeFirst());
    case Kind::SaveFile:
        return saveAnswers.isEmpty() ? QVariant() : QVariant(saveAnswers.takeFirst());
    default:
        return QVariant();
    }
}

int message(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
            const QString &title, QMessageBox::StandardButton defaultButton)
{
    Request r;
    r.kind = Kind::Message;
    r.title = title.isEmpty() ? AppTitle() : title;
    r.text = text;
    r.buttons = buttons;
    r.icon = icon;
    if (const auto v = scripted(r))
        return v->toInt();
    QMessageBox box(icon, r.title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // A question closed without an answer (Escape, the title bar) is no "No":
    // it answers Cancel, which a caller treats as "go back".
    if (buttons == (QMessageBox::Yes | QMessageBox::No)) {
        QPushButton *cancel = box.addButton(QMessageBox::Cancel);
        cancel->hide();
        box.setEscapeButton(cancel);
    }
    box.exec();
    return box.standardButton(box.clickedButton());
}

std::optional<int> color(QWidget *parent, int initial, const QString &title)
{
    Request r;
    r.kind = Kind::Color;
    r.title = title;
    r.initial = initial;
    if (const auto v = scripted(r))
        return v->isValid() ? std::optional<int>(v->toInt()) : std::nullopt;
    const QColor c = QColorDialog::getColor(colorFromValue(initial), parent, title);
    if (!c.isValid())
        return std::nullopt;
    return valueFromColor(c);
}

QString openFile(QWidget *parent, const QString &title, const QString &filter, const QString &dir)
{
    Request r;
    r.kind = Kind::OpenFile;
    r.title = title;
    r.filter = filter;
    r.initial = dir;
    if (const auto v = scripted(r))
        return v->toString();
    QFileDialog dlg(parent, title, dir, filter);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);   // patterns without regard to case
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

QString saveFile(QWidget *parent, const QString &title, const QString &filter, const QString &proposed)
{
    Request r;
    r.kind = Kind::SaveFile;
    r.title = title;
    r.filter = filter;
    r.initial = proposed;
    if (const auto v = scripted(r))
        return v->toString();
    QFileDialog dlg(parent, title, QString(), filter);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);
    if (!proposed.isEmpty()) {
        const QFileInfo fi(proposed);
        if (fi.isAbsolute())
            dlg.setDirectory(fi.absolutePath());
        dlg.selectFile(fi.fileName());
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
}

QString folder(QWidget *parent, const QString &title, const QString &dir)
{
    Request r;
    r.kind = Kind::Folder;
    r.title = title;
    r.initial = dir;
    if (const auto v = scripted(r))
        return v->toString();
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

std::optional<FontDialog::Choice> font(QWidget *parent, const FontDialog::Choice &initial)
{
    Request r;
    r.kind = Kind::Font;
    r.font = initial;
    r.initial = QVariant::fromValue(initial);
    if (const auto v = scripted(r)) {
        if (!v->isValid())
            return std::nullopt;
        return v->value<FontDialog::Choice>();
    }
    return FontDialog::ask(initial, parent);
}

std::optional<QString> inputText(QWidget *parent, const QString &title, const QString &label, const QString &text)
{
    Request r;
    r.kind = Kind::InputText;
    r.title = title;
    r.text = label;
    r.initial = text;
    if (const auto v = scripted(r))
        return v->isValid() ? std::optional<QString>(v->toString()) : std::nullopt;
    bool ok = false;
    const QString s = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

bool print(QWidget *parent, QPrinter *printer)
{
    Request r;
    r.kind = Kind::Print;
    r.title = QStringLiteral("Tisk");
    if (const auto v = scripted(r))
        return v->toBool();
    QPrintDialog dlg(printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace Dialogs

namespace Dialogs {
int exec(QDialog *dialog)
{
    Request r;
    r.kind = Kind::Window;
    r.title = dialog->windowTitle();
    r.window = dialog;
    if (const auto v = scripted(r))
        return v->toInt();
    return dialog->exec();
}
} // namespace Dialogs
