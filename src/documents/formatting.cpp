#include "formatting.h"

#include "docwindow.h"
#include "frmdoc.h"
#include "registry.h"
#include "app/globals.h"
#include "app/mdimain.h"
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
Formatting::Dialogs g_dialogs;
std::function<void()> g_webBullet;

DocWindow *active() { return Documents::ActiveForm(); }

QAction *button(const QString &key)
{
    mdiMain *m = MainWindow();
    return m ? m->button(key) : nullptr;
}

void setPressed(const QString &key, bool on)
{
    if (QAction *a = button(key))
        a->setChecked(on);
}

bool pressed(const QString &key)
{
    QAction *a = button(key);
    return a && a->isChecked();
}

QString sizeText(double points) { return QString::number(points, 'g', 4); }

// "#RRGGBB" of a colour value with red in the low byte.
QString htmlColor(int value)
{
    auto hex = [](int v) { return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); };
    return QLatin1Char('#') + hex(value) + hex(value >> 8) + hex(value >> 16);
}

std::optional<int> askColor(int initial)
{
    if (g_dialogs.color)
        return g_dialogs.color(initial);
    const QColor c = QColorDialog::getColor(colorFromValue(initial), MainWindow(), QStringLiteral("Barva"));
    if (!c.isValid())
        return std::nullopt;
    return valueFromColor(c);
}

std::optional<FontDialog::Choice> askFont(const FontDialog::Choice &initial)
{
    if (g_dialogs.font)
        return g_dialogs.font(initial);
    return FontDialog::ask(initial, MainWindow());
}

// ---- character toggles ---------------------------------------------------------

struct CharToggle {
    const char *key;
    std::optional<bool> (RichTextBox::*get)() const;
    void (RichTextBox::*set)(bool);
    const char *open;
    const char *close;
};
const CharToggle kToggles[] = {
    {"bold", &RichTextBox::SelBold, &RichTextBox::setSelBold, "<B>", "</B>"},
    {"italic", &RichTextBox::SelItalic, &RichTextBox::setSelItalic, "<I>", "</I>"},
    {"underline", &RichTextBox::SelUnderline, &RichTextBox::setSelUnderline, "<U>", "</U>"},
    {"strike", &RichTextBox::SelStrikeThru, &RichTextBox::setSelStrikeThru, "<STRIKE>", "</STRIKE>"},
};

void toggleChar(int i)
{
    DocWindow *w = active();
    if (!w)
        return;
    RichTextBox *r = w->rtbText;
    const CharToggle &t = kToggles[i];
    const QString key = QLatin1String(t.key);
    if (!w->isWeb()) {
        // A mixed selection reads as nothing and is left as it is.
        if (const std::optional<bool> v = (r->*t.get)())
            (r->*t.set)(!*v);
        setPressed(key, (r->*t.get)().value_or(false));
        return;
    }
    // The styles of the other pressed buttons go on at the caret again.
    auto others = [&] {
        for (int j = 0; j < 4; ++j)
            if (j != i && pressed(QLatin1String(kToggles[j].key)))
                (r->*kToggles[j].set)(true);
    };
    if (!Formatting::tagOpen(key)) {
        r->setSelText(QLatin1String(t.open));
        (r->*t.set)(true);
        others();
        r->setSelText(G.SavedSelection);
        Formatting::setTagOpen(key, true);
    } else {
        (r->*t.set)(false);
        r->setSelText(QLatin1String(t.close));
        others();
        Formatting::setTagOpen(key, false);
    }
}

// Web documents: an opening tag followed by the saved selection, or the closing tag.
void openOrClose(RichTextBox *r, const QString &key, const QString &open, const QString &close)
{
    if (!Formatting::tagOpen(key)) {
        r->setSelText(open + G.SavedSelection);
        Formatting::setTagOpen(key, true);
    } else {
        r->setSelText(close);
        Formatting::setTagOpen(key, false);
    }
}

void align(int value, const QString &key, const QString &tagValue)
{
    DocWindow *w = active();
    if (!w)
        return;
    RichTextBox *r = w->rtbText;
    if (!w->isWeb()) {
        r->setSelAlignment(value);
        for (const char *k : {"left", "center", "right"})
            setPressed(QLatin1String(k), key == QLatin1String(k));
        return;
    }
    openOrClose(r, key, QStringLiteral("<DIV ALIGN=\"") + tagValue + QStringLiteral("\">"), QStringLiteral("</DIV>\r\n"));
}

void charOffset(int value, const QString &key, const QString &other, const QString &tag)
{
    DocWindow *w = active();
    if (!w)
        return;
    RichTextBox *r = w->rtbText;
    if (!w->isWeb()) {
        if (r->SelCharOffset() == value) {
            r->setSelCharOffset(0);
            setPressed(key, false);
        } else {
            r->setSelCharOffset(value);
            setPressed(key, true);
            setPressed(other, false);   // the other offset was replaced
        }
        return;
    }
    openOrClose(r, key, QLatin1Char('<') + tag + QLatin1Char('>'), QStringLiteral("</") + tag + QLatin1Char('>'));
}

// Focus back to the editor after a font box or swatch.
void focusEditor()
{
    if (DocWindow *w = active())
        w->rtbText->SetFocus();
}

void fontNameChosen(const QString &name)
{
    if (!G.WebMode)
        if (DocWindow *w = active())
            w->rtbText->setSelFontName(name);
    focusEditor();
}

void fontSizeChosen(const QString &text)
{
    if (!G.WebMode) {
        bool ok = false;
        double v = QLocale().toDouble(text, &ok);
        if (!ok)
            v = QLocale::c().toDouble(text, &ok);
        if (ok && v > 0)
            if (DocWindow *w = active())
                w->rtbText->setSelFontSize(v);
    }
    focusEditor();
}

void swatchClicked(int which)
{
    const int color = which == 1 ? 0 : Formatting::swatchColor(2);
    if (!G.WebMode)
        if (DocWindow *w = active())
            w->rtbText->setSelColor(color);
    Formatting::setSwatchColor(1, color);
    focusEditor();
}

class SwatchClicks : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(e);
            auto *w = static_cast<QWidget *>(o);
            if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint()))
                swatchClicked(o->objectName() == QLatin1String("picTcolor1") ? 1 : 2);
            return true;
        }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

namespace Formatting {

void setDialogs(const Dialogs &d) { g_dialogs = d; }
void setWebBulletHandler(std::function<void()> handler) { g_webBullet = std::move(handler); }

bool tagOpen(const QString &key)
{
    QAction *a = button(key);
    return a && a->property("Description").toString().toInt() != 0;
}

void setTagOpen(const QString &key, bool open)
{
    if (QAction *a = button(key)) {
        a->setProperty("Description", open ? QStringLiteral("1") : QStringLiteral("0"));
        a->setChecked(open);
    }
}

void showOpenTags()
{
    for (const char *k : {"ok", "bold", "italic", "underline", "strike", "left", "center", "right", "sup", "sub"})
        setPressed(QLatin1String(k), tagOpen(QLatin1String(k)));
    setPressed(QStringLiteral("bullet"), false);
}

int swatchColor(int which)
{
    mdiMain *m = MainWindow();
    QFrame *f = m ? (which == 1 ? m->picTcolor1 : m->picTcolor2) : nullptr;
    return f ? valueFromColor(f->palette().color(QPalette::Window)) : 0;
}

void setSwatchColor(int which, int value)
{
    mdiMain *m = MainWindow();
    QFrame *f = m ? (which == 1 ? m->picTcolor1 : m->picTcolor2) : nullptr;
    if (!f)
        return;
    QPalette p = f->palette();
    p.setColor(QPalette::Window, colorFromValue(value));
    f->setPalette(p);
}

void FormatBold() { toggleChar(0); }
void FormatItalic() { toggleChar(1); }
void FormatUnderline() { toggleChar(2); }
void FormatStrike() { toggleChar(3); }
void AlignLeft() { align(0, QStringLiteral("left"), QStringLiteral("left")); }
void AlignCenter() { align(2, QStringLiteral("center"), QStringLiteral("center")); }
void AlignRight() { align(1, QStringLiteral("right"), QStringLiteral("right")); }
void FormatSuperscript() { charOffset(55, QStringLiteral("sup"), QStringLiteral("sub"), QStringLiteral("SUP")); }
void FormatSubscript() { charOffset(-55, QStringLiteral("sub"), QStringLiteral("sup"), QStringLiteral("SUB")); }

void FormatBullet()
{
    DocWindow *w = active();
    if (!w)
        return;
    if (w->isWeb()) {
        if (g_webBullet)
            g_webBullet();
        setPressed(QStringLiteral("bullet"), false);
        return;
    }
    RichTextBox *r = w->rtbText;
    const bool now = !r->SelBullet().value_or(false);
    r->setSelBullet(now);
    if (now) {
        // The list starts at the ruler's first-line marker.
        auto *doc = qobject_cast<frmDoc *>(w);
        const int edge = doc ? pxToTwips(doc->imgLeftIndUp->x()) : r->SelIndent().value_or(0);
        r->setSelIndent(edge);
        r->setSelHangingIndent(edge + 250);
    }
    setPressed(QStringLiteral("bullet"), now);
}

void ApplyFontColor()
{
    const std::optional<int> c = askColor(swatchColor(2));
    if (!c)
        return;
    DocWindow *w = active();
    if (w && !w->isWeb())
        w->rtbText->setSelColor(*c);
    setSwatchColor(1, *c);
    setSwatchColor(2, *c);
}

void ApplyFont()
{
    DocWindow *w = active();
    mdiMain *m = MainWindow();
    if (!w || !m || !w->isWeb())
        return;
    RichTextBox *r = w->rtbText;
    const QString name = m->cobFontName->currentText().trimmed();
    const QString key = QStringLiteral("ok");
    if (!tagOpen(key)) {
        const QString size = m->cobFontSize->currentText();
        const int color = swatchColor(1);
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
        const double points = QLocale::c().toDouble(QString(size).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (ok && points > 0)
            r->setSelFontSize(points);
        r->setSelColor(color);
        r->setSelText(G.SavedSelection);
        setTagOpen(key, true);
    } else {
        // Back to the web editor's base font, black.
        r->setSelFontSize(G.EditorWebFontSize);
        r->setSelColor(0);
        if (!name.isEmpty())
            r->setSelFontName(G.EditorWebFontName);
        r->setSelText(QStringLiteral("</SPAN>"));
        setTagOpen(key, false);
    }
}

void ShowFontDialog()
{
    DocWindow *w = active();
    mdiMain *m = MainWindow();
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
    const std::optional<FontDialog::Choice> c = askFont(init);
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
    setSwatchColor(2, c->color);
    w->onSelChange();
    r->SetFocus();
}

void showSelectionFormat(DocWindow *w)
{
    mdiMain *m = MainWindow();
    if (!w || !m)
        return;
    RichTextBox *r = w->rtbText;
    if (const std::optional<double> s = r->SelFontSize())
        m->cobFontSize->setEditText(sizeText(*s));
    if (const std::optional<QString> n = r->SelFontName())
        m->cobFontName->setEditText(*n);
    if (const std::optional<int> c = r->SelColor())
        setSwatchColor(1, *c);
    for (const CharToggle &t : kToggles)
        setPressed(QLatin1String(t.key), (r->*t.get)().value_or(false));
    const std::optional<int> a = r->SelAlignment();
    setPressed(QStringLiteral("left"), a == 0);
    setPressed(QStringLiteral("center"), a == 2);
    setPressed(QStringLiteral("right"), a == 1);
    setPressed(QStringLiteral("bullet"), r->SelBullet().value_or(false));
    const std::optional<int> o = r->SelCharOffset();
    setPressed(QStringLiteral("sup"), o == 55);
    setPressed(QStringLiteral("sub"), o == -55);
}

void runToolbarButton(const QString &key)
{
    if (DocWindow *w = active())
        G.SavedSelection = w->rtbText->SelText();
    static const QMap<QString, void (*)()> commands = {
        {QStringLiteral("color"), &ApplyFontColor},   {QStringLiteral("ok"), &ApplyFont},
        {QStringLiteral("bold"), &FormatBold},        {QStringLiteral("italic"), &FormatItalic},
        {QStringLiteral("underline"), &FormatUnderline}, {QStringLiteral("strike"), &FormatStrike},
        {QStringLiteral("left"), &AlignLeft},         {QStringLiteral("center"), &AlignCenter},
        {QStringLiteral("right"), &AlignRight},       {QStringLiteral("bullet"), &FormatBullet},
        {QStringLiteral("sup"), &FormatSuperscript},  {QStringLiteral("sub"), &FormatSubscript},
    };
    if (auto f = commands.value(key))
        f();
    focusEditor();
}

void connectToolbar(mdiMain *m)
{
    for (const char *k : {"color", "ok", "bold", "italic", "underline", "strike", "left", "center", "right", "bullet", "sup", "sub"}) {
        const QString key = QLatin1String(k);
        m->commands().setHandler(key, [key] { runToolbarButton(key); });
    }
    // "ok" stays as the document kind sets it (enabled for web documents only).
    if (QAction *ok = m->button(QStringLiteral("ok")))
        ok->setEnabled(G.WebMode);
    QObject::connect(m->cobFontName, &QComboBox::textActivated, m, &fontNameChosen);
    QObject::connect(m->cobFontSize, &QComboBox::textActivated, m, &fontSizeChosen);
    if (QLineEdit *e = m->cobFontName->lineEdit())
        QObject::connect(e, &QLineEdit::returnPressed, m, [m] { fontNameChosen(m->cobFontName->currentText()); });
    if (QLineEdit *e = m->cobFontSize->lineEdit())
        QObject::connect(e, &QLineEdit::returnPressed, m, [m] { fontSizeChosen(m->cobFontSize->currentText()); });
    auto *clicks = new SwatchClicks(m);
    m->picTcolor1->installEventFilter(clicks);
    m->picTcolor2->installEventFilter(clicks);
    m->picTcolor1->setCursor(Qt::PointingHandCursor);
    m->picTcolor2->setCursor(Qt::PointingHandCursor);
}

} // namespace Formatting
