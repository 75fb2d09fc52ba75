/*
 * Adapts a RichTextBox to the catalogue's TagEditor interface and runs catalogue commands on it.
 * runTag builds a Tags::Context from the host's settings, the dialog service and the editor's file
 * encoding. It then runs the command inside a change group of the DocWindow that contains the box,
 * if there is one. It returns whatever Tags::run returns. runTagOnActive looks a command up by id
 * and aims it at the active document's editor.
 */
#include "webcommands.h"

#include "documents/docwindow.h"
#include "platform/dialogs.h"
#include "platform/richtextbox.h"
#include "platform/settings.h"

namespace WebCommands {

namespace {

// Forwards each TagEditor call straight to the box it was given; it never deletes the box, so the
// box must outlive the editor object. findAndSelect reports success when Find returns a
// non-negative position.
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

std::optional<Tags::FontChoice> pickFont(QWidget *parent, RichTextBox *box)
{
    // The program's font dialog: name, style, size, effects and colour.
    FontDialog::Choice initial;
    initial.name = box->Font().family();
    // QFont::pointSizeF gives -1 when a font is sized in pixels, so any non-positive size starts
    // the dialog at 10 points.
    initial.size = box->Font().pointSizeF() > 0 ? box->Font().pointSizeF() : 10;
    const std::optional<FontDialog::Choice> f = Dialogs::font(parent, initial);
    // A cancelled dialog gives nullopt, and the FONT command then receives no choice.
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

bool runTag(DocumentHost &h, const Tags::TagCommand &cmd, RichTextBox *box)
{
    if (!box)
        return false;
    RtbEditor ed(box);
    Tags::Context ctx;
    ctx.webProMode = h.settings().WebProMode;
    ctx.savedSelection = &h.settings().SavedSelection;
    ctx.openDialog = [](const Tags::TagCommand &c) { return Tags::openRegisteredDialog(c.dialog, c); };
    // The colour dialog fully opened (from black); cancelling changes nothing.
    QWidget *parent = h.dialogParent();
    ctx.pickColor = [parent] { return Dialogs::color(parent, 0); };
    ctx.pickFont = [parent, box] { return pickFont(parent, box); };
    ctx.version = Tags::programVersion();
    // The charset of the META lines is the one the document is written in.
    const bool utf8 = box->hasFileEncoding() ? TextFile::Encoding(box->encoding()) != TextFile::Encoding::Cp1250
                                             : h.settings().NewFilesUtf8;
    ctx.charset = utf8 ? QStringLiteral("utf-8") : QStringLiteral("windows-1250");
    // A command that inserts in several steps is one change of its document.
    DocWindow *owner = nullptr;
    // Walks up the parent chain until the first DocWindow. A box outside any DocWindow runs
    // without a change group, so each step is its own undo step.
    for (QWidget *p = box->parentWidget(); p && !owner; p = p->parentWidget())
        owner = qobject_cast<DocWindow *>(p);
    if (owner)
        owner->beginChangeGroup();
    const bool done = Tags::run(cmd, ed, ctx);
    if (owner)
        owner->endChangeGroup();
    return done;
}

bool runTagOnActive(DocumentHost &h, const QString &id)
{
    const Tags::TagCommand *cmd = Tags::find(id);
    DocWindow *w = h.activeDocument();
    // An unknown id or no active window returns false, and nothing runs.
    if (!cmd || !w)
        return false;
    return runTag(h, *cmd, w->rtbText);
}

} // namespace WebCommands
