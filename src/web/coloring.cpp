#include "coloring.h"

#include "platform/appinfo.h"
#include "platform/richtextbox.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace Coloring {

namespace {
// Busy pointer and no repainting of the editor for the time of a run.
class BusyEditor
{
public:
    explicit BusyEditor(RichTextBox *box)
        : m_box(box)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_box->editor()->setUpdatesEnabled(false);
    }
    ~BusyEditor()
    {
        m_box->editor()->setUpdatesEnabled(true);
        m_box->editor()->viewport()->update();
        QApplication::restoreOverrideCursor();
    }

private:
    RichTextBox *m_box;
};
} // namespace

void ColorColoringCode(RichTextBox *box, const Colors &colors, Timing *timing)
{
    if (!box)
        return;
    QElapsedTimer clock;
    clock.start();
    QTextDocument *doc = box->document();
    // The editor's own text: one paragraph separator per line break, so the
    // scanner's positions are the document's positions.
    const QString raw = doc->toRawText();
    const std::vector<Run> runs = scan(raw, QChar::ParagraphSeparator);
    if (timing) {
        timing->scanMs = clock.restart();
        timing->runs = int(runs.size());
    }
    if (runs.empty())
        return;

    BusyEditor busy(box);
    QTextCharFormat formats[SlotCount];
    for (int s = Tag; s < SlotCount; ++s) {
        formats[s].setForeground(QBrush(colorFromValue(colors.of(Slot(s)))));
        formats[s].setFontWeight(QFont::Bold);
    }
    {
        // A separate cursor: the editor's selection and caret are not touched.
        RichTextBox::FormatOnlyScope formatOnly(box);
        QTextCursor c(doc);
        c.beginEditBlock();
        for (const Run &r : runs) {
            c.setPosition(r.start);
            c.setPosition(r.start + r.length, QTextCursor::KeepAnchor);
            c.mergeCharFormat(formats[r.slot]);
        }
        c.endEditBlock();
    }
    if (timing)
        timing->applyMs = clock.elapsed();
}

void RemoveColoring(RichTextBox *box)
{
    if (!box)
        return;
    {
        BusyEditor busy(box);
        RichTextBox::FormatOnlyScope formatOnly(box);
        QTextCharFormat f;
        f.setForeground(QBrush(colorFromValue(0)));
        f.setFontWeight(QFont::Normal);
        QTextCursor c(box->document());
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.mergeCharFormat(f);
        c.endEditBlock();
    }
    box->setSelStart(0);
}

} // namespace Coloring
