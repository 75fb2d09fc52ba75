/*
 * Describes the AREA dialog for one area of an image map. Its output is a single step: an indented
 * AREA tag with no closing tag, built only from the field values and never from the selection.
 */
#include "frmharea.h"

using namespace TagKit;

TagKit::Spec frmHareaSpec()
{
    Spec s;
    s.name = QStringLiteral("frmHarea");
    s.caption = QStringLiteral("  AREA");
    // Unlike most of these dialogs, which use Lifetime::Hidden, this one is declared Destroyed.
    s.lifetime = Lifetime::Destroyed;
    s.help = {{QStringLiteral("area.htm")}};
    s.fields = {
        address(QStringLiteral("URL adresa:"), QStringLiteral("HREF"),
                {QString(), QStringLiteral("http://"), QStringLiteral("ftp://")}),
        text(QStringLiteral("txtAlt"), QStringLiteral("Popisek oblasti:"), QStringLiteral("ALT")),
        text(QStringLiteral("txtCoords"), QStringLiteral("Vymezení oblasti (x1, x2, y1, y2, ...):"), QStringLiteral("COORDS")),
        combo(QStringLiteral("cboShape"), QStringLiteral("Tvar oblasti:"), QStringLiteral("SHAPE"),
              {QStringLiteral("rect"), QStringLiteral("circle"), QStringLiteral("poly")}, QStringLiteral("rect")),
        check(QStringLiteral("chkNohref"), QStringLiteral("Oblast nebude tvořit odkaz"), QStringLiteral("NOHREF")),
        target(),
        cssClass(23),
        cssStyle(23),
    };
    s.output = [](TagDialog &d) {
        // The three-space indent places the line inside an enclosing MAP block when it is inserted
        // there.
        return QStringList{QStringLiteral("   <AREA")
                           + d.attrs(QStringLiteral("ALT CLASS COORDS! HREF! NOHREF SHAPE! TARGET STYLE"))
                           + QLatin1Char('>')};
    };
    return s;
}
