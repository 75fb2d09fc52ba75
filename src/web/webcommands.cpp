#include "webcommands.h"

#include "app/globals.h"
#include "app/mdimain.h"
#include "documents/docwindow.h"
#include "documents/fontdialog.h"
#include "documents/registry.h"
#include "platform/richtextbox.h"

#include <QColorDialog>

namespace WebCommands {

namespace {
std::function<std::optional<int>()> g_colorPicker;
std::function<std::optional<Tags::FontChoice>()> g_fontPicker;

class RtbEditor : public Tags::TagEditor
{
public:
    explicit RtbEditor(RichTextBox *box) : m_box(box) {}
    QString selectedText() const override { return m_box->SelText(); }
    void replaceSelection(const QString &text) override { m_box->setSelText(text); }
    bool findAndSelect(const QString &text) override { return m_box->Find(text) >= 0; }
    void focus() override { m_box->SetFocus(); }

private:
    RichTextBox *m_box;
};

std::optional<int> defaultColor()
{
    // The colour dialog fully opened; cancelling changes nothing.
    const QColor c = QColorDialog::getColor(Qt::black, MainWindow(), QStringLiteral("Barva"));
    if (!c.isValid())
        return std::nullopt;
    return valueFromColor(c);
}

std::optional<Tags::FontChoice> defaultFont(RichTextBox *box)
{
    // The program's font dialog: name, style, size, effects and colour.
    FontDialog::Choice initial;
    initial.name = box->Font().family();
    initial.size = box->Font().pointSizeF() > 0 ? box->Font().pointSizeF() : 10;
    const std::optional<FontDialog::Choice> f = FontDialog::ask(initial, MainWindow());
    if (!f)
        return std::nullopt;
    Tags::FontChoice c;
    c.name = f->name;
    c.size = f->size;
    c.bold = f->bold;
    c.italic = f->italic;
    c.strike = f->strike;
    c.underline = f->underline;
    c.color = f->color;
    return c;
}
} // namespace

void setColorPicker(std::function<std::optional<int>()> picker) { g_colorPicker = std::move(picker); }
void setFontPicker(std::function<std::optional<Tags::FontChoice>()> picker) { g_fontPicker = std::move(picker); }

bool runTag(const Tags::TagCommand &cmd, RichTextBox *box)
{
    if (!box)
        return false;
    RtbEditor ed(box);
    Tags::Context ctx;
    ctx.webProMode = G.WebProMode;
    ctx.savedSelection = &G.SavedSelection;
    ctx.openDialog = [](const Tags::TagCommand &c) { return Tags::openRegisteredDialog(c.dialog, c); };
    ctx.pickColor = [] { return g_colorPicker ? g_colorPicker() : defaultColor(); };
    ctx.pickFont = [box] { return g_fontPicker ? g_fontPicker() : defaultFont(box); };
    ctx.version = Tags::programVersion();
    // A command that inserts in several steps is one change of its document.
    DocWindow *owner = nullptr;
    for (QWidget *p = box->parentWidget(); p && !owner; p = p->parentWidget())
        owner = qobject_cast<DocWindow *>(p);
    if (owner)
        owner->beginChangeGroup();
    const bool done = Tags::run(cmd, ed, ctx);
    if (owner)
        owner->endChangeGroup();
    return done;
}

bool runTagOnActive(const QString &id)
{
    const Tags::TagCommand *cmd = Tags::find(id);
    DocWindow *w = Documents::ActiveForm();
    if (!cmd || !w)
        return false;
    return runTag(*cmd, w->rtbText);
}

} // namespace WebCommands
