/*
 * Builds the spec for the OBJECT dialog: a file path, an alternative file, data, a MIME type,
 * alignment, sizes, spacing, a border, a name and CSS fields. Output puts the editor's selection
 * between the opening OBJECT tag and "</OBJECT>".
 */
#include "frmhobject.h"

namespace {
// Both address fields need the same three scheme prefixes: none, http and ftp. The list is built
// once, on the first call, and returned by reference each time.
const QStringList &schemes()
{
    static const QStringList s{QString(), QStringLiteral("http://"), QStringLiteral("ftp://")};
    return s;
}
} // namespace

TagKit::Spec frmHobjectSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHobject");
    s.caption = QStringLiteral("  OBJECT");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("object.htm")}};
    s.minWidth = 520;
    s.fields = {
        address(QStringLiteral("Cesta k souboru:"), QStringLiteral("CLASSID"), schemes()),
        address(QStringLiteral("Náhradní soubor:"), QStringLiteral("ARCHIVE"), schemes(), pageFilter(),
                QStringLiteral("cboArchive"), QStringLiteral("cboUrlA"), QStringLiteral("cmdArchive")),
        text(QStringLiteral("txtData"), QStringLiteral("Data objektu: "), QStringLiteral("DATA")),
        mime(QStringLiteral("cboType"), QStringLiteral("Typ objektu (MIME):"), QStringLiteral("TYPE"), true),
        combo(QStringLiteral("cboAlign"), QStringLiteral("Zarovnání objektu:"), QStringLiteral("ALIGN"),
              {QString(), QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("middle"), QStringLiteral("right"),
               QStringLiteral("top")}),
        text(QStringLiteral("txtAlt"), QStringLiteral("Popisek k objektu:"), QStringLiteral("ALT")),
        number(QStringLiteral("txtHeight"), QStringLiteral("Výška objektu:"), QStringLiteral("HEIGHT")),
        number(QStringLiteral("txtWidth"), QStringLiteral("Šířka objektu:"), QStringLiteral("WIDTH")),
        number(QStringLiteral("txtHspace"), QStringLiteral("Mezera od objektu (horizontálně):"), QStringLiteral("HSPACE")),
        number(QStringLiteral("txtVspace"), QStringLiteral("Mezera od objektu (vertikálně):"), QStringLiteral("VSPACE")),
        number(QStringLiteral("txtBorder"), QStringLiteral("Ohraničení:"), QStringLiteral("BORDER")),
        text(QStringLiteral("txtName"), QStringLiteral("Jméno:"), QStringLiteral("NAME")),
        cssClass(20),
        cssStyle(20),
    };
    // Two steps: the opening tag with its attributes, then ">", the selection and the closing tag.
    // The selected text therefore ends up inside the OBJECT element.
    s.output = [](TagDialog &d) {
        return QStringList{
            QStringLiteral("<OBJECT")
                + d.attrs(QStringLiteral(
                    "ALIGN ALT ARCHIVE BORDER CLASS CLASSID DATA HEIGHT HSPACE NAME STYLE TYPE VSPACE WIDTH")),
            QStringLiteral(">") + d.selection() + QStringLiteral("</OBJECT>")};
    };
    return s;
}
