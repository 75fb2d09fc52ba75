/*
 * Describes the BASE dialog and provides the helpers the head dialogs share. A BASE line is
 * written only when an address or a target was given. The line goes in front of the first </HEAD>
 * the editor finds, or at the caret when there is none.
 */
#include "frmhbase.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
// The text of an address box alone, without its scheme.
QString addressOnly(const TagKit::TagDialog &d, const QString &name)
{
    // A combo box is tried first, then a line edit. If no widget of either kind has that name, the
    // result is empty.
    if (auto *c = d.widget<QComboBox>(name))
        return c->currentText();
    if (auto *e = d.widget<QLineEdit>(name))
        return e->text();
    return QString();
}
} // namespace

QString frmHaddressOnly(const TagKit::TagDialog &d, const QString &name) { return addressOnly(d, name); }

bool frmHheadLine(Tags::TagEditor &ed, const QStringList &line)
{
    // When the search finds </HEAD>, it selects it. The selected tag is written again after the
    // line, so the line lands in front of it rather than replacing it.
    const bool head = ed.findAndSelect(QStringLiteral("</HEAD>"));
    QStringList steps = line;
    if (head)
        steps << QStringLiteral("\r\n</HEAD>");
    TagKit::insertSteps(ed, steps);
    // This always reports success. The only refusal comes from the caller's own check.
    return true;
}

TagKit::Spec frmHbaseSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHbase");
    s.caption = QStringLiteral("  BASE");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("base.htm")}};
    s.fields = {
        address(QStringLiteral("Základní URL adresa:"), QStringLiteral("HREF"),
                {QString(), QStringLiteral("http://"), QStringLiteral("ftp://")}),
        target(),
    };
    s.apply = [](TagDialog &d, Tags::TagEditor &ed) {
        const QString url = addressOnly(d, QStringLiteral("cboUrl"));
        // With neither an address nor a target there is nothing to write. Returning false leaves
        // the document untouched.
        if (url.isEmpty() && d.value(QStringLiteral("TARGET")).isEmpty())
            return false;
        // HREF is left out when the address is empty, even if its scheme box holds a scheme. The
        // steps pieces are joined in order, so "   <BASE" comes first and ">" last.
        return frmHheadLine(ed, {QStringLiteral("   <BASE"), url.isEmpty() ? QString() : d.attrs(QStringLiteral("HREF")),
                                 d.attrs(QStringLiteral("TARGET")), QStringLiteral(">")});
    };
    return s;
}
