/*
 * Implements the format toolbar's commands on the active document's RichTextBox. connectToolbar
 * binds each listed button so that a click first copies the selected text into the settings'
 * SavedSelection, then runs the command, then gives the editor the focus again. In text documents
 * the commands format the selection directly and the buttons then show the resulting state. In web
 * documents they insert opening or closing tags instead, with each toggle's open state kept in its
 * action's "Description" property through tagOpen and setTagOpen. Swatch 1 holds the current
 * colour and swatch 2 a reserve, both stored as the frames' palette Window colour.
 */
#include "formatting.h"

#include "docwindow.h"
#include "frmdoc.h"
#include "registry.h"
#include "texttools.h"
#include "documenthost.h"
#include "platform/appinfo.h"
#include "platform/commands.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/twips.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>

namespace {
DocWindow *active(DocumentHost &h) { return h.activeDocument(); }

// Null when the host has no format bar or the bar has no command set; setPressed then does nothing
// and pressed reads false.
QAction *button(DocumentHost &h, const QString &key)
{
    FormatBar *b = h.formatBar();
    return b && b->commands ? b->commands->action(key) : nullptr;
}

void setPressed(DocumentHost &h, const QString &key, bool on)
{
    if (QAction *a = button(h, key))
        a->setChecked(on);
}

bool pressed(DocumentHost &h, const QString &key)
{
    QAction *a = button(h, key);
    return a && a->isChecked();
}

QString sizeText(double points) { return QString::number(points, 'g', 4); }

// "#RRGGBB" of a colour value with red in the low byte.
QString htmlColor(int value)
{
    // Each byte is masked and padded to two uppercase hex digits, so the low byte comes out first;
    // 0x0080FF gives "#FF8000".
    auto hex = [](int v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); };
    return QLatin1Char('#') + hex(value) + hex(value >> 8) + hex(value >> 16);
}

std::optional<int> askColor(DocumentHost &h, int initial) { return Dialogs::color(h.dialogParent(), initial); }

std::optional<FontDialog::Choice> askFont(DocumentHost &h, const FontDialog::Choice &initial)
{
    return Dialogs::font(h.dialogParent(), initial);
}

// ---- character toggles ---------------------------------------------------------

struct CharToggle {
    // key is the button's command id, get and set read and write the selection's style, and open
    // and close are the tags used in web documents.
    const char *key;
    std::optional<bool> (RichTextBox::*get)() const;
    void (RichTextBox::*set)(bool);
    const char *open;
    const char *close;
};
// FormatBold to FormatStrike pass indexes 0 to 3 into this table, and toggleChar loops j from 0 to
// 3 over the same four entries, so the order and count must stay as they are.
const CharToggle kToggles[] = {
    {"bold", &RichTextBox::SelBold, &RichTextBox::setSelBold, "<B>", "</B>"},
    {"italic", &RichTextBox::SelItalic, &RichTextBox::setSelItalic, "<I>", "</I>"},
    {"underline", &RichTextBox::SelUnderline, &RichTextBox::setSelUnderline, "<U>", "</U>"},
    {"strike", &RichTextBox::SelStrikeThru, &RichTextBox::setSelStrikeThru, "<STRIKE>", "</STRIKE>"},
};

void toggleChar(DocumentHost &h, int i)
{
    DocWindow *w = active(h);
    if (!w)
        return;
    RichTextBox *r = w->rtbText;
    const CharToggle &t = kToggles[i];
    const QString key = QLatin1String(t.key);
    if (!w->isWeb()) {
        // A mixed selection reads as nothing and is left as it is.
        if (const std::optional<bool> v = (r->*t.get)())
            (r->*t.set)(!*v);
        // The state is read again after the change, so a mixed selection, which was left
        // untouched, shows the button released.
        setPressed(h, key, (r->*t.get)().value_or(false));
        return;
    }
    // The styles of the other pressed buttons go on at the caret again.
    auto others = [&] {
        // In web documents setTagOpen keeps a button's checked state equal to its open tag, so
        // these are the styles whose tags are still open.
        for (int j = 0; j < 4; ++j)
            if (j != i && pressed(h, QLatin1String(kToggles[j].key)))
                (r->*kToggles[j].set)(true);
    };
    // Opening a tag replaces the selection with the tag, switches the style on, then puts the
    // saved text back after it in that style. Closing switches the style off first, so the closing
    // tag itself is typed unstyled.
    if (!Formatting::tagOpen(h, key)) {
        r->setSelText(QLatin1String(t.open));
        (r->*t.set)(true);
        others();
        // SavedSelection was filled from the selection by the toolbar binding just before this
        // command ran.
        r->setSelText(h.settings().SavedSelection);
        Formatting::setTagOpen(h, key, true);
    } else {
        (r->*t.set)(false);
        r->setSelText(QLatin1String(t.close));
        others();
        Formatting::setTagOpen(h, key, false);
    }
}

// Web documents: an opening tag followed by the saved selection, or the closing tag.
void openOrClose(DocumentHost &h, RichTextBox *r, const QString &key, const QString &open, const QString &close)
{
    if (!Formatting::tagOpen(h, key)) {
        r->setSelText(open + h.settings().SavedSelection);
        Formatting::setTagOpen(h, key, true);
    } else {
        r->setSelText(close);
        Formatting::setTagOpen(h, key, false);
    }
}

// value is the RichTextBox alignment code; the callers pass 0 for left, 1 for right and 2 for
// center. In text documents exactly the matching one of the three buttons ends up pressed.
void align(DocumentHost &h, int value, const QString &key, const QString &tagValue)
{
    DocWindow *w = active(h);
    if (!w)
        return;
    RichTextBox *r = w->rtbText;
    if (!w->isWeb()) {
        r->setSelAlignment(value);
        for (const char *k : {"left", "center", "right"})
            setPressed(h, QLatin1String(k), key == QLatin1String(k));
        return;
    }
    openOrClose(h, r, key, QStringLiteral("<DIV ALIGN=\"") + tagValue + QStringLiteral("\">"), QStringLiteral("</DIV>\r\n"));
}

// Pressing the same offset again toggles it off. With value 55 and the selection already at 55,
// the offset becomes 0 and "sup" is released; otherwise it becomes 55, "sup" is pressed and "sub"
// is released.
void charOffset(DocumentHost &h, int value, const QString &key, const QString &other, const QString &tag)
{
    DocWindow *w = active(h);
    if (!w)
        return;
    RichTextBox *r = w->rtbText;
    if (!w->isWeb()) {
        if (r->SelCharOffset() == value) {
            r->setSelCharOffset(0);
            setPressed(h, key, false);
        } else {
            r->setSelCharOffset(value);
            setPressed(h, key, true);
            setPressed(h, other, false);   // the other offset was replaced
        }
        return;
    }
    openOrClose(h, r, key, QLatin1Char('<') + tag + QLatin1Char('>'), QStringLiteral("</") + tag + QLatin1Char('>'));
}

// Focus back to the editor after a font box or swatch.
void focusEditor(DocumentHost &h)
{
    if (DocWindow *w = active(h))
        w->rtbText->SetFocus();
}

// In web mode the name is not applied, but the focus still returns to the editor.
void fontNameChosen(DocumentHost &h, const QString &name)
{
    if (!h.settings().WebMode)
        if (DocWindow *w = active(h))
            w->rtbText->setSelFontName(name);
    focusEditor(h);
}

// The text is parsed in the user's locale and then in the C locale, so both "10,5" and "10.5" are
// accepted in a comma locale. Unparsable, zero or negative sizes leave the font unchanged.
void fontSizeChosen(DocumentHost &h, const QString &text)
{
    if (!h.settings().WebMode) {
        bool ok = false;
        double v = QLocale().toDouble(text, &ok);
        if (!ok)
            v = QLocale::c().toDouble(text, &ok);
        if (ok && v > 0)
            if (DocWindow *w = active(h))
                w->rtbText->setSelFontSize(v);
    }
    focusEditor(h);
}

void swatchClicked(DocumentHost &h, int which)
{
    // Swatch 1 resets the current colour to black (0); swatch 2 copies the reserve into the
    // current colour. The current swatch is updated even in web mode, where the selection is left
    // alone.
    const int color = which == 1 ? 0 : Formatting::swatchColor(h, 2);
    if (!h.settings().WebMode)
        if (DocWindow *w = active(h))
            w->rtbText->setSelColor(color);
    Formatting::setSwatchColor(h, 1, color);
    focusEditor(h);
}

// Turns a left-button release inside a swatch frame into a swatch click. The object name
// "picTcolor1" selects swatch 1, and any other name selects swatch 2.
class SwatchClicks : public QObject
{
public:
    SwatchClicks(DocumentHost *host, QObject *parent)
        : QObject(parent)
        , m_host(host)
    {
    }

private:
    DocumentHost *m_host;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(e);
            auto *w = static_cast<QWidget *>(o);
            if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint()))
                swatchClicked(*m_host, o->objectName() == QLatin1String("picTcolor1") ? 1 : 2);
            // Every release is consumed, including right-button releases and releases outside the
            // frame.
            return true;
        }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

namespace Formatting {


// The property holds "1" or "0". A missing property converts to an empty string and then to 0, so
// the tag reads as closed.
bool tagOpen(DocumentHost &h, const QString &key)
{
    QAction *a = button(h, key);
    return a && a->property("Description").toString().toInt() != 0;
}

void setTagOpen(DocumentHost &h, const QString &key, bool open)
{
    if (QAction *a = button(h, key)) {
        a->setProperty("Description", open ? QStringLiteral("1") : QStringLiteral("0"));
        a->setChecked(open);
    }
}

// "bullet" is always released here, because in web documents it opens the bullet dialog rather
// than a tag.
void showOpenTags(DocumentHost &h)
{
    for (const char *k : {"ok", "bold", "italic", "underline", "strike", "left", "center", "right", "sup", "sub"})
        setPressed(h, QLatin1String(k), tagOpen(h, QLatin1String(k)));
    setPressed(h, QStringLiteral("bullet"), false);
}

int swatchColor(DocumentHost &h, int which)
{
    FormatBar *m = h.formatBar();
    QFrame *f = m ? (which == 1 ? m->picTcolor1 : m->picTcolor2) : nullptr;
    // Black (0) when there is no format bar.
    return f ? valueFromColor(f->palette().color(QPalette::Window)) : 0;
}

void setSwatchColor(DocumentHost &h, int which, int value)
{
    FormatBar *m = h.formatBar();
    QFrame *f = m ? (which == 1 ? m->picTcolor1 : m->picTcolor2) : nullptr;
    if (!f)
        return;
    QPalette p = f->palette();
    p.setColor(QPalette::Window, colorFromValue(value));
    f->setPalette(p);
}

void FormatBold(DocumentHost &h) { toggleChar(h, 0); }
void FormatItalic(DocumentHost &h) { toggleChar(h, 1); }
void FormatUnderline(DocumentHost &h) { toggleChar(h, 2); }
void FormatStrike(DocumentHost &h) { toggleChar(h, 3); }
void AlignLeft(DocumentHost &h) { align(h, 0, QStringLiteral("left"), QStringLiteral("left")); }
void AlignCenter(DocumentHost &h) { align(h, 2, QStringLiteral("center"), QStringLiteral("center")); }
void AlignRight(DocumentHost &h) { align(h, 1, QStringLiteral("right"), QStringLiteral("right")); }
// Superscript and subscript use opposite offsets and name each other as the "other" key, so
// pressing one releases the other.
void FormatSuperscript(DocumentHost &h) { charOffset(h, 55, QStringLiteral("sup"), QStringLiteral("sub"), QStringLiteral("SUP")); }
void FormatSubscript(DocumentHost &h) { charOffset(h, -55, QStringLiteral("sub"), QStringLiteral("sup"), QStringLiteral("SUB")); }

void FormatBullet(DocumentHost &h)
{
    DocWindow *w = active(h);
    if (!w)
        return;
    if (w->isWeb()) {
        if (FormatBar *b = h.formatBar(); b && b->webBullet)
            b->webBullet();
        setPressed(h, QStringLiteral("bullet"), false);
        return;
    }
    RichTextBox *r = w->rtbText;
    // A mixed selection counts as unbulleted, so pressing the button turns bullets on.
    const bool now = !r->SelBullet().value_or(false);
    r->setSelBullet(now);
    if (now) {
        // The list starts at the ruler's first-line marker.
        auto *doc = qobject_cast<frmDoc *>(w);
        // The ruler marker's pixel position is converted to twips. Windows that are not frmDoc
        // keep the selection's current indent, or 0 when that indent is mixed, and the hanging
        // indent goes 250 beyond it.
        const int edge = doc ? pxToTwips(doc->imgLeftIndUp->x()) : r->SelIndent().value_or(0);
        r->setSelIndent(edge);
        r->setSelHangingIndent(edge + 250);
    }
    setPressed(h, QStringLiteral("bullet"), now);
}

void ApplyFontColor(DocumentHost &h)
{
    // The dialog starts from the reserve swatch, and cancelling changes nothing. In web documents
    // only the swatches change, and the next ApplyFont uses the current one.
    const std::optional<int> c = askColor(h, swatchColor(h, 2));
    if (!c)
        return;
    DocWindow *w = active(h);
    if (w && !w->isWeb())
        w->rtbText->setSelColor(*c);
    setSwatchColor(h, 1, *c);
    setSwatchColor(h, 2, *c);
}

// Only for web documents. With the current colour 0x0000FF, the size box showing "12" and the name
// box empty, the inserted tag is <SPAN STYLE="color: #FF0000; font-size: 12pt;">.
void ApplyFont(DocumentHost &h)
{
    DocWindow *w = active(h);
    FormatBar *m = h.formatBar();
    if (!w || !m || !w->isWeb())
        return;
    RichTextBox *r = w->rtbText;
    const QString name = m->cobFontName->currentText().trimmed();
    const QString key = QStringLiteral("ok");
    if (!tagOpen(h, key)) {
        const QString size = m->cobFontSize->currentText();
        const int color = swatchColor(h, 1);
        QString tag = QStringLiteral("<SPAN STYLE=\"color: ") + htmlColor(color) + QStringLiteral("; font-size: ") + size
                      + QStringLiteral("pt;");
        if (!name.isEmpty())
            tag += QStringLiteral(" font-family: ") + name + QLatin1Char(';');
        tag += QStringLiteral("\">");
        r->setSelText(tag);
        // The text that follows shows in the chosen font.
        if (!name.isEmpty())
            r->setSelFontName(name);
        bool ok = false;
        // The size is parsed in the C locale after commas become dots, so "10,5" sets 10.5 points
        // while the tag keeps the box's text unchanged.
        const double points = QLocale::c().toDouble(QString(size).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (ok && points > 0)
            r->setSelFontSize(points);
        r->setSelColor(color);
        r->setSelText(h.settings().SavedSelection);
        setTagOpen(h, key, true);
    } else {
        // Back to the web editor's base font, black.
        r->setSelFontSize(h.settings().EditorWebFontSize);
        r->setSelColor(0);
        // The font name is reset only when the opening tag could have set one, which is judged by
        // the name box as it is now.
        if (!name.isEmpty())
            r->setSelFontName(h.settings().EditorWebFontName);
        r->setSelText(QStringLiteral("</SPAN>"));
        setTagOpen(h, key, false);
    }
}

// Only for text documents. Mixed values start the dialog from the control's font, unset styles and
// black. The chosen colour goes into the reserve swatch rather than the current one, and
// onSelChange then runs the window's own selection handling.
void ShowFontDialog(DocumentHost &h)
{
    DocWindow *w = active(h);
    FormatBar *m = h.formatBar();
    if (!w || !m || w->isWeb())
        return;
    RichTextBox *r = w->rtbText;
    FontDialog::Choice init;
    init.name = r->SelFontName().value_or(r->Font().family());
    init.size = r->SelFontSize().value_or(r->Font().pointSizeF());
    init.bold = r->SelBold().value_or(false);
    init.italic = r->SelItalic().value_or(false);
    init.strike = r->SelStrikeThru().value_or(false);
    init.underline = r->SelUnderline().value_or(false);
    init.color = r->SelColor().value_or(0);
    const std::optional<FontDialog::Choice> c = askFont(h, init);
    if (!c)
        return;
    r->setSelBold(c->bold);
    r->setSelItalic(c->italic);
    r->setSelFontName(c->name);
    r->setSelFontSize(c->size);
    r->setSelStrikeThru(c->strike);
    r->setSelUnderline(c->underline);
    r->setSelColor(c->color);
    m->cobFontName->setEditText(c->name);
    m->cobFontSize->setEditText(sizeText(c->size));
    setSwatchColor(h, 2, c->color);
    w->onSelChange();
    r->SetFocus();
}

// Mixed font sizes, names and colours leave the boxes and the current swatch as they were. Mixed
// styles and bullets show released, and a mixed alignment or offset compares unequal to every
// code, so no alignment or offset button is pressed.
void showSelectionFormat(DocumentHost &h, DocWindow *w)
{
    FormatBar *m = h.formatBar();
    if (!w || !m)
        return;
    RichTextBox *r = w->rtbText;
    if (const std::optional<double> s = r->SelFontSize())
        m->cobFontSize->setEditText(sizeText(*s));
    if (const std::optional<QString> n = r->SelFontName())
        m->cobFontName->setEditText(*n);
    if (const std::optional<int> c = r->SelColor())
        setSwatchColor(h, 1, *c);
    for (const CharToggle &t : kToggles)
        setPressed(h, QLatin1String(t.key), (r->*t.get)().value_or(false));
    const std::optional<int> a = r->SelAlignment();
    setPressed(h, QStringLiteral("left"), a == 0);
    setPressed(h, QStringLiteral("center"), a == 2);
    setPressed(h, QStringLiteral("right"), a == 1);
    setPressed(h, QStringLiteral("bullet"), r->SelBullet().value_or(false));
    const std::optional<int> o = r->SelCharOffset();
    setPressed(h, QStringLiteral("sup"), o == 55);
    setPressed(h, QStringLiteral("sub"), o == -55);
}

// The bound lambdas keep the host's address, so h must outlive context and the connections it
// owns.
void connectToolbar(DocumentHost &h, QObject *context)
{
    FormatBar *m = h.formatBar();
    if (!m || !m->commands)
        return;
    // A button: SavedSelection takes the selected text, the command runs, the
    // editor gets the focus.
    const struct {
        const char *key;
        void (*run)(DocumentHost &);
    } buttons[] = {
        {"color", &ApplyFontColor}, {"ok", &ApplyFont},       {"bold", &FormatBold},     {"italic", &FormatItalic},
        {"underline", &FormatUnderline}, {"strike", &FormatStrike}, {"left", &AlignLeft}, {"center", &AlignCenter},
        {"right", &AlignRight},     {"bullet", &FormatBullet}, {"sup", &FormatSuperscript}, {"sub", &FormatSubscript},
        {"img", &TextTools::InsertImage}, {"ole", &TextTools::InsertOleObject},
    };
    DocumentHost *host = &h;
    for (const auto &b : buttons) {
        // The function pointer is copied out because the buttons array ends when this function
        // returns.
        auto run = b.run;
        m->commands->bind(QLatin1String(b.key), [host, run] {
            if (DocWindow *w = host->activeDocument())
                host->settings().SavedSelection = w->rtbText->SelText();
            run(*host);
            focusEditor(*host);
        });
    }
    // "ok" stays as the document kind sets it (enabled for web documents only).
    if (QAction *ok = m->commands->action(QStringLiteral("ok")))
        ok->setEnabled(h.settings().WebMode);
    QObject::connect(m->cobFontName, &QComboBox::textActivated, context, [host](const QString &t) { fontNameChosen(*host, t); });
    QObject::connect(m->cobFontSize, &QComboBox::textActivated, context, [host](const QString &t) { fontSizeChosen(*host, t); });
    // Typed text is applied on Return as well as when an entry is chosen from the list.
    if (QLineEdit *e = m->cobFontName->lineEdit())
        QObject::connect(e, &QLineEdit::returnPressed, context, [host, m] { fontNameChosen(*host, m->cobFontName->currentText()); });
    if (QLineEdit *e = m->cobFontSize->lineEdit())
        QObject::connect(e, &QLineEdit::returnPressed, context, [host, m] { fontSizeChosen(*host, m->cobFontSize->currentText()); });
    // One filter object serves both swatches and is deleted along with context.
    auto *clicks = new SwatchClicks(host, context);
    m->picTcolor1->installEventFilter(clicks);
    m->picTcolor2->installEventFilter(clicks);
    m->picTcolor1->setCursor(Qt::PointingHandCursor);
    m->picTcolor2->setCursor(Qt::PointingHandCursor);
}

} // namespace Formatting
