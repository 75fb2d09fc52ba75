/*
 * Builds the spec for the PARAM dialog: ID, name, MIME type, value and value type. Output writes a
 * single PARAM tag in two steps: the opening text with its attributes, then the closing ">".
 */
#include "frmhparam.h"

TagKit::Spec frmHparamSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHparam");
    s.caption = QStringLiteral("  PARAM");
    s.lifetime = Lifetime::Destroyed;
    s.help = {{QStringLiteral("param.htm")}};
    s.fields = {
        text(QStringLiteral("txtId"), QStringLiteral("Identifikátor ID:"), QStringLiteral("ID")),
        text(QStringLiteral("txtName"), QStringLiteral("Název parametru:"), QStringLiteral("NAME")),
        mime(QStringLiteral("cboType"), QStringLiteral("Typ parametru:"), QStringLiteral("TYPE"), true),
        text(QStringLiteral("txtValue"), QStringLiteral("Hodnota parametru:"), QStringLiteral("VALUE")),
        combo(QStringLiteral("cboValueType"), QStringLiteral("Typ hodnoty:"), QStringLiteral("VALUETYPE"),
              {QString(), QStringLiteral("data"), QStringLiteral("object"), QStringLiteral("ref")}),
    };
    // The attributes form the first step and ">" the second. No selection is used, so no text is
    // wrapped.
    s.output = [](TagDialog &d) {
        return QStringList{QStringLiteral("   <PARAM") + d.attrs(QStringLiteral("ID NAME! TYPE VALUE! VALUETYPE")),
                           QStringLiteral(">")};
    };
    return s;
}
