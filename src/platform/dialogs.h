#pragma once
// Every dialog the program asks the user through: message boxes, colour, open
// and save file, folder, font, a line of text, print.  Each is one call through
// this service.  Tests put a Dialogs::Script in place, which answers every
// request without a screen and keeps what was asked.
#include "fontdialog.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace Dialogs {

enum class Kind { Message, Color, OpenFile, SaveFile, Folder, Font, InputText, Print, Window };

// What a dialog was asked: the kind, its title and text (message text, input
// label), the file filter (Qt's form), and the initial value (colour value, path,
// proposed name, text, font choice).
struct Request {
    Kind kind = Kind::Message;
    QString title;
    QString text;
    QString filter;
    QVariant initial;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::NoIcon;   // Kind::Message: the box's icon
    FontDialog::Choice font;          // Kind::Font: the initial choice
    QDialog *window = nullptr;        // Kind::Window: the program's own modal dialog
    QPrinter *printer = nullptr;      // Kind::Print: the printer the dialog sets (a script may set its range)
};

// Message box with the program's title unless another is given; returns the
// button pressed.  A Yes/No question closed without an answer (Escape, the
// title bar) returns QMessageBox::Cancel.
int message(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::Icon icon = QMessageBox::NoIcon, const QString &title = QString(),
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
// Colour (value with red in the low byte); nothing when cancelled.
std::optional<int> color(QWidget *parent, int initial, const QString &title = QStringLiteral("Barva"));
// Path of an existing file; empty when cancelled.  filter in Qt's form.
QString openFile(QWidget *parent, const QString &title, const QString &filter, const QString &dir = QString());
// Path to save to; empty when cancelled.  The dialog asks before overwriting.
// selectedFilter: the filter chosen in the dialog (one of filter's entries; a
// script answers a list {path, filter} to choose one, else it stays empty).
QString saveFile(QWidget *parent, const QString &title, const QString &filter, const QString &proposed = QString(),
                 QString *selectedFilter = nullptr);
// A folder; empty when cancelled.
QString folder(QWidget *parent, const QString &title, const QString &dir = QString());
// The program's font dialog; nothing when cancelled.
std::optional<FontDialog::Choice> font(QWidget *parent, const FontDialog::Choice &initial);
// One line of text; nothing when cancelled.
std::optional<QString> inputText(QWidget *parent, const QString &title, const QString &label,
                                 const QString &text = QString());
// The print dialog for printer; true when the user chose to print.  selection:
// the dialog offers to print the selection only.
bool print(QWidget *parent, QPrinter *printer, bool selection = false);
// One of the program's own dialogs, run modally; its result code.  A script
// gets the dialog itself and may work it (its answer is the result code).
int exec(QDialog *dialog);

// Answers every request while it lives (one at a time; it puts back the one it
// replaced).  The answer is a QVariant: message an int button; colour an int;
// file, folder and text a QString; font a FontDialog::Choice; print a bool;
// a window its result code (a script that leaves a window alone answers 0).
// An invalid QVariant means "cancelled".  Without an answerer, or when it
// returns nothing for a kind, the defaults below answer: messages with
// messageAnswer, files from the queues, the rest cancelled.
class Script
{
public:
    Script();
    ~Script();
    Script(const Script &) = delete;
    Script &operator=(const Script &) = delete;

    std::function<QVariant(const Request &)> answerer;
    int messageAnswer = QMessageBox::Ok;
    QStringList openAnswers, saveAnswers;     // taken in turn; an empty entry is a cancel

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requests(Kind kind) const;
    void clear() { m_requests.clear(); }

    QVariant answer(const Request &r);        // used by the service

private:
    QList<Request> m_requests;
    Script *m_previous = nullptr;
};

// The script in place, if any.
Script *script();

} // namespace Dialogs

Q_DECLARE_METATYPE(FontDialog::Choice)
