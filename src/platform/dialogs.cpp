/*
 * Routes every user dialog through one call that first offers a Request to the Script in place, if
 * any, and shows the real Qt dialog only when there is none. Scripts form a stack through g_script
 * and m_previous: each new Script answers until it is destroyed, then the one it replaced answers
 * again, so they must be destroyed in reverse order of creation. Script::answer records each
 * request before answering, and an invalid answer is read by each call as its cancel or empty
 * result.
 */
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
    // Without a script this returns nothing and the caller shows its real dialog; with one, even
    // an invalid answer is returned, meaning cancel.
    if (!g_script)
        return std::nullopt;
    return g_script->answer(r);
}

Dialogs::Request request(Dialogs::Kind kind, const QString &title, const QVariant &initial = QVariant())
{
    Dialogs::Request r;
    r.kind = kind;
    r.title = title;
    r.initial = initial;
    return r;
}

// The program's file dialogs: Qt's own (it matches patterns without regard to
// case); the path chosen, empty when cancelled.
QString runFileDialog(QFileDialog &dlg)
{
    // Qt's own dialog, listing files and folders without the . and .. entries.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().constFirst();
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
    // Every request is recorded before it is answered, so requests() also holds those that the
    // answerer handled.
    m_requests << r;
    // An invalid value from the answerer is not a cancel here: it falls through to the defaults
    // for the kind.
    if (answerer) {
        const QVariant v = answerer(r);
        if (v.isValid())
            return v;
    }
    switch (r.kind) {
    case Kind::Message:
        return messageAnswer;
    case Kind::OpenFile:
        // Queued answers are taken first in, first out; an empty queue gives an invalid value,
        // which the caller reads as a cancel.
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
    Request r = request(Kind::Message, title.isEmpty() ? AppTitle() : title);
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
        // Added only when the buttons are exactly Yes and No; being hidden it is never clicked,
        // yet Escape and closing the box report it.
        QPushButton *cancel = box.addButton(QMessageBox::Cancel);
        cancel->hide();
        box.setEscapeButton(cancel);
    }
    box.exec();
    return box.standardButton(box.clickedButton());
}

std::optional<int> color(QWidget *parent, int initial, const QString &title)
{
    // Scripted: an invalid answer is a cancel, and any other is read as the colour value.
    if (const auto v = scripted(request(Kind::Color, title, initial)))
        return v->isValid() ? std::optional<int>(v->toInt()) : std::nullopt;
    const QColor c = QColorDialog::getColor(colorFromValue(initial), parent, title);
    if (!c.isValid())
        return std::nullopt;
    return valueFromColor(c);
}

QString openFile(QWidget *parent, const QString &title, const QString &filter, const QString &dir)
{
    Request r = request(Kind::OpenFile, title, dir);
    r.filter = filter;
    if (const auto v = scripted(r))
        return v->toString();
    QFileDialog dlg(parent, title, dir, filter);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    return runFileDialog(dlg);
}

QString saveFile(QWidget *parent, const QString &title, const QString &filter, const QString &proposed,
                 QString *selectedFilter)
{
    Request r = request(Kind::SaveFile, title, proposed);
    r.filter = filter;
    // Cleared first, so it stays empty on a cancel and when a script answers a plain string.
    if (selectedFilter)
        selectedFilter->clear();
    if (const auto v = scripted(r)) {
        // A list answer is {path, filter}; a missing second entry leaves the filter empty.
        if (v->typeId() == QMetaType::QStringList) {
            const QStringList answer = v->toStringList();
            if (selectedFilter)
                *selectedFilter = answer.value(1);
            return answer.value(0);
        }
        return v->toString();
    }
    QFileDialog dlg(parent, title, QString(), filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    if (!proposed.isEmpty()) {
        // An absolute proposed path sets the starting folder; of a relative one only the file name
        // is used.
        const QFileInfo fi(proposed);
        if (fi.isAbsolute())
            dlg.setDirectory(fi.absolutePath());
        dlg.selectFile(fi.fileName());
    }
    const QString path = runFileDialog(dlg);
    // The chosen filter is reported only when a path was chosen.
    if (selectedFilter && !path.isEmpty())
        *selectedFilter = dlg.selectedNameFilter();
    return path;
}

QString folder(QWidget *parent, const QString &title, const QString &dir)
{
    if (const auto v = scripted(request(Kind::Folder, title, dir)))
        return v->toString();
    // Unlike the file dialogs, this uses the static helper, without the options that runFileDialog
    // sets.
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

std::optional<FontDialog::Choice> font(QWidget *parent, const FontDialog::Choice &initial)
{
    // The initial choice is carried both in the QVariant initial and in the typed font field.
    Request r = request(Kind::Font, QString(), QVariant::fromValue(initial));
    r.font = initial;
    if (const auto v = scripted(r)) {
        if (!v->isValid())
            return std::nullopt;
        return v->value<FontDialog::Choice>();
    }
    return FontDialog::ask(initial, parent);
}

std::optional<QString> inputText(QWidget *parent, const QString &title, const QString &label, const QString &text)
{
    Request r = request(Kind::InputText, title, text);
    r.text = label;
    if (const auto v = scripted(r))
        return v->isValid() ? std::optional<QString>(v->toString()) : std::nullopt;
    bool ok = false;
    const QString s = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

bool print(QWidget *parent, QPrinter *printer, bool selection)
{
    // A script sees the selection flag as initial and may set up the printer through r.printer.
    Request r = request(Kind::Print, QStringLiteral("Tisk"), selection);
    r.printer = printer;
    if (const auto v = scripted(r))
        return v->toBool();
    QPrintDialog dlg(printer, parent);
    if (selection)
        dlg.setOption(QAbstractPrintDialog::PrintSelection);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace Dialogs

namespace Dialogs {
int exec(QDialog *dialog)
{
    // The script receives the live dialog through r.window and may drive it before answering; its
    // int answer takes the place of the result of exec().
    Request r = request(Kind::Window, dialog->windowTitle());
    r.window = dialog;
    if (const auto v = scripted(r))
        return v->toInt();
    return dialog->exec();
}
} // namespace Dialogs
