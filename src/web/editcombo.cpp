#include "editcombo.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
// On focus-out an editable QComboBox looks the typed text up in its list and,
// on a match, makes that entry current and reports it as activated: for the
// dialogs that is a choice from the list, which the user did not make.  The
// box (which hands the event to its line edit directly) and the line edit get
// their focus-out with the box's signals blocked.
class FocusOutGuard : public QObject
{
public:
    explicit FocusOutGuard(QComboBox *c) : QObject(c), m_combo(c) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::FocusOut || m_inside)
            return QObject::eventFilter(o, e);
        m_inside = true;
        {
            const QString typed = m_combo->currentText();
            QSignalBlocker block(m_combo);
            o->event(e);
            if (m_combo->currentText() != typed)
                m_combo->setEditText(typed);
        }
        m_inside = false;
        return true;
    }

private:
    QComboBox *m_combo;
    bool m_inside = false;
};
} // namespace

namespace EditCombo {

void typedTextOnly(QComboBox *c)
{
    if (!c || !c->isEditable())
        return;
    c->setCompleter(nullptr);
    auto *guard = new FocusOutGuard(c);
    c->installEventFilter(guard);
    if (QLineEdit *e = c->lineEdit())
        e->installEventFilter(guard);
}

} // namespace EditCombo
