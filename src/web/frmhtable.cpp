#include "frmhtable.h"

TagKit::Spec frmHtableSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHtable");
    s.caption = QStringLiteral("  TABLE");
    s.help = {{QStringLiteral("table.htm")}};
    s.output = [](TagDialog &) {
        return QStringList{QStringLiteral("<TABLE>\r\n"), QStringLiteral("<TR>\r\n   <TD></TD>\r\n</TR>\r\n"),
                           QStringLiteral("</TABLE>")};
    };
    return s;
}
