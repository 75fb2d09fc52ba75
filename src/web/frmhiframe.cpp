/*
 * Describes the IFRAME dialog. It reuses the FRAME fields and adds alignment, width, height and
 * the CSS fields. Its output wraps the selection in an IFRAME element.
 */
#include "frmhiframe.h"
#include "frmhframe.h"

TagKit::Spec frmHiframeSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHiframe");
    s.caption = QStringLiteral("  IFRAME");
    s.lifetime = Lifetime::Destroyed;
    s.help = {{QStringLiteral("iframe.htm")}};
    s.minWidth = 520;
    s.fields = frmHframeFields();
    // The extra rows follow the shared ones, so they appear below them on screen.
    s.fields << combo(QStringLiteral("cboAlign"), QStringLiteral("Zarovnání rámu:"), QStringLiteral("ALIGN"),
                      {QString(), QStringLiteral("center"), QStringLiteral("justify"), QStringLiteral("left"), QStringLiteral("right")})
             << number(QStringLiteral("txtWidth"), QStringLiteral("Šířka rámu:"), QStringLiteral("WIDTH"))
             << number(QStringLiteral("txtHeight"), QStringLiteral("Výšká rámu:"), QStringLiteral("HEIGHT"))
             << cssClass(18) << cssStyle(18);
    s.output = [](TagDialog &d) {
        // The first step ends before ">" so that the attributes finish the opening tag. The
        // selection sits directly between the tags.
        return QStringList{
            QStringLiteral("<IFRAME")
                + d.attrs(QStringLiteral(
                    "ALIGN CLASS FRAMEBORDER HEIGHT MARGINHEIGHT MARGINWIDTH NAME NORESIZE SCROLLING SRC! STYLE WIDTH")),
            QStringLiteral(">") + d.selection() + QStringLiteral("</IFRAME>")};
    };
    return s;
}
