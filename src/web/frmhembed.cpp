/*
 * Describes the EMBED dialog. Its output is two steps: the opening EMBED tag with the chosen
 * attributes, then ">" followed by the selected text and </EMBED>.
 */
#include "frmhembed.h"

TagKit::Spec frmHembedSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHembed");
    s.caption = QStringLiteral("  EMBED");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("embed.htm")}};
    s.minWidth = 520;
    // Its "..." browses for the file like every other address row.
    Field src = address(QStringLiteral("Cesta k aplikaci:"), QStringLiteral("SRC"),
                        {QString(), QStringLiteral("http://"), QStringLiteral("ftp://")});
    // Only the tooltip changes; the field otherwise behaves exactly as address() built it.
    src.tooltip = QStringLiteral("Procházet...");
    s.fields = {
        combo(QStringLiteral("cboAlign"), QStringLiteral("Zarovnání:"), QStringLiteral("ALIGN"),
              {QString(), QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("top")}),
        src,
        text(QStringLiteral("txtName"), QStringLiteral("Jméno:"), QStringLiteral("NAME")),
        number(QStringLiteral("txtHeight"), QStringLiteral("Výška:"), QStringLiteral("HEIGHT")),
        number(QStringLiteral("txtWidth"), QStringLiteral("Šířka:"), QStringLiteral("WIDTH")),
        combo(QStringLiteral("cboUnits"), QStringLiteral("Jednotková hodnota:"), QStringLiteral("UNITS"),
              {QString(), QStringLiteral("em"), QStringLiteral("en"), QStringLiteral("px")}),
        cssClass(21),
        cssStyle(21),
    };
    // The first step ends before ">" so that the attributes finish the opening tag. The second
    // step wraps the selection directly, with no line breaks.
    s.output = [](TagDialog &d) {
        return QStringList{QStringLiteral("<EMBED") + d.attrs(QStringLiteral("ALIGN CLASS HEIGHT NAME SRC UNITS WIDTH STYLE")),
                           QStringLiteral(">") + d.selection() + QStringLiteral("</EMBED>")};
    };
    return s;
}
