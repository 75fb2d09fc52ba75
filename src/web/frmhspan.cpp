/*
 * Builds the dialog spec for a SPAN element: class and style fields whose attributes go on an
 * opening tag, with the selection placed between it and the closing tag, using the Hidden
 * lifetime.
 */
#include "frmhspan.h"

using namespace TagKit;

TagKit::Spec frmHspanSpec()
{
    Spec s;
    s.name = QStringLiteral("frmHspan");
    s.caption = QStringLiteral("  SPAN");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("span.htm")}};
    s.fields = {cssClass(15), cssStyle(15)};
    s.output = [](TagDialog &d) {
        return QStringList{QStringLiteral("<SPAN") + d.attrs(QStringLiteral("CLASS STYLE")) + QLatin1Char('>'),
                           d.selection(), QStringLiteral("</SPAN>")};
    };
    return s;
}
