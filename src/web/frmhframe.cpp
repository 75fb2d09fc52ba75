/*
 * Describes the FRAME dialog and the field list it shares with IFRAME. frameFields builds the
 * fields freshly on each call, and each dialog appends its own CSS fields and, for IFRAME, more
 * rows. The FRAME output is a single indented FRAME tag with no closing tag.
 */
#include "frmhframe.h"

namespace {
// The fields FRAME and IFRAME share.
QList<TagKit::Field> frameFields()
{
    using namespace TagKit;
    // The address row takes custom widget names here, so the source box is "cboHref" and its
    // browse button is "cmdSrc".
    Field src = address(QStringLiteral("Obsah rámce:"), QStringLiteral("SRC"),
                        {QString(), QStringLiteral("http://"), QStringLiteral("ftp://")}, pageFilter(),
                        QStringLiteral("cboHref"), QStringLiteral("cboUrl"), QStringLiteral("cmdSrc"));
    return {
        text(QStringLiteral("txtName"), QStringLiteral("Jméno rámce:"), QStringLiteral("NAME")),
        src,
        number(QStringLiteral("txtFrameborder"), QStringLiteral("Ohraničení rámce:"), QStringLiteral("FRAMEBORDER"),
               QStringLiteral("0"), QStringLiteral("01")),
        number(QStringLiteral("txtMarginHeight"), QStringLiteral("Volné místo nad a pod rámcem:"), QStringLiteral("MARGINHEIGHT")),
        number(QStringLiteral("txtMarginWidth"), QStringLiteral("Volné místo vlevo a vpravo od rámce:"), QStringLiteral("MARGINWIDTH")),
        combo(QStringLiteral("cboScrolling"), QStringLiteral("Posuvník:"), QStringLiteral("SCROLLING"),
              {QString(), QStringLiteral("auto"), QStringLiteral("no"), QStringLiteral("yes")}),
        check(QStringLiteral("chkNoresize"), QStringLiteral("Zakázat změnu velikosti rámce"), QStringLiteral("NORESIZE")),
    };
}
} // namespace

// This gives the IFRAME dialog the same fields, in the same order.
QList<TagKit::Field> frmHframeFields() { return frameFields(); }

TagKit::Spec frmHframeSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHframe");
    s.caption = QStringLiteral("  FRAME");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("frame.htm")}};
    s.minWidth = 520;
    s.fields = frameFields();
    // The CSS fields come after the shared ones so that they appear last on screen.
    s.fields << cssClass(17) << cssStyle(17);
    s.output = [](TagDialog &d) {
        return QStringList{QStringLiteral("   <FRAME")
                               + d.attrs(QStringLiteral("CLASS FRAMEBORDER MARGINHEIGHT MARGINWIDTH NAME NORESIZE SCROLLING SRC! STYLE")),
                           QStringLiteral(">")};
    };
    return s;
}
