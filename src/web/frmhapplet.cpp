/*
 * Builds the description of the APPLET dialog as a Spec: caption, help page, fields and an output
 * function. The kit's TagDialog builds the widgets from the fields. When the tag is written,
 * output reads the widgets back through attrs and selection. It returns two steps: the opening tag
 * with its attributes, then the closing part, which holds one empty PARAM line, the selected text
 * and </APPLET>.
 */
#include "frmhapplet.h"

namespace {
const QStringList &schemes()
{
    // The empty first entry lets an address carry no scheme at all. Both address rows share this
    // one list, which a function-local static builds only once, on first use.
    static const QStringList s{QString(), QStringLiteral("http://"), QStringLiteral("ftp://")};
    return s;
}
} // namespace

TagKit::Spec frmHappletSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHapplet");
    s.caption = QStringLiteral("  APPLET");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("applet.htm")}};
    s.minWidth = 520;
    s.fields = {
        address(QStringLiteral("Cesta k souboru:"), QStringLiteral("CODEBASE"), schemes()),
        address(QStringLiteral("Náhradní soubor:"), QStringLiteral("ARCHIVE"), schemes(), pageFilter(),
                QStringLiteral("cboArchive"), QStringLiteral("cboUrlA"), QStringLiteral("cmdArchive")),
        text(QStringLiteral("txtCode"), QStringLiteral("Název souboru: "), QStringLiteral("CODE")),
        combo(QStringLiteral("cboAlign"), QStringLiteral("Zarovnání Appletu:"), QStringLiteral("ALIGN"),
              {QString(), QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("middle"), QStringLiteral("right"),
               QStringLiteral("top")}),
        text(QStringLiteral("txtAlt"), QStringLiteral("Popisek k Appletu:"), QStringLiteral("ALT")),
        number(QStringLiteral("txtHeight"), QStringLiteral("Výška Appletu:"), QStringLiteral("HEIGHT")),
        number(QStringLiteral("txtWidth"), QStringLiteral("Šířka Appletu:"), QStringLiteral("WIDTH")),
        number(QStringLiteral("txtHspace"), QStringLiteral("Mezera od Appletu (horizontálně):"), QStringLiteral("HSPACE")),
        number(QStringLiteral("txtVspace"), QStringLiteral("Mezera od Appletu (vertikálně):"), QStringLiteral("VSPACE")),
        text(QStringLiteral("txtName"), QStringLiteral("Jméno:"), QStringLiteral("NAME")),
        cssClass(19),
        cssStyle(19),
    };
    s.output = [](TagDialog &d) {
        const QString nl = QStringLiteral("\r\n");
        // In the second step the PARAM line has an empty NAME and VALUE for the user to fill in.
        // It sits between the '>' and the selection, each on its own "\r\n" line.
        return QStringList{
            QStringLiteral("<APPLET")
                + d.attrs(QStringLiteral("ALIGN ALT ARCHIVE CLASS CODE CODEBASE HEIGHT HSPACE NAME STYLE VSPACE WIDTH")),
            QStringLiteral(">") + nl + QStringLiteral(R"(   <PARAM NAME="" VALUE="">)") + nl + d.selection()
                + QStringLiteral("</APPLET>")};
    };
    return s;
}
