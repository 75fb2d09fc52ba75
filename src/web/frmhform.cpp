/*
 * Describes the FORM dialog. Its output wraps the selection in a FORM and puts in front of it one
 * text INPUT and a submit INPUT, each on its own line. The charset box is filled from a list built
 * here.
 */
#include "frmhform.h"

using namespace TagKit;

namespace {
// This is the line break the generated markup uses.
const QString NL = QStringLiteral("\r\n");

// The list starts with an empty entry, so no ACCEPT-CHARSET is chosen by default. Then come two
// iso-2022 entries, iso-8859-1 to iso-8859-9 and windows-1250 to windows-1257. Five named sets
// close it, for 25 entries in all.
QStringList charsets()
{
    QStringList l{QString(), QStringLiteral("iso-2022-jp"), QStringLiteral("iso-2022-kr")};
    for (int i = 1; i <= 9; ++i)
        l << QStringLiteral("iso-8859-%1").arg(i);
    for (int i = 1250; i <= 1257; ++i)
        l << QStringLiteral("windows-%1").arg(i);
    l << QStringLiteral("EUC-JP") << QStringLiteral("SHIFT_JIS") << QStringLiteral("Unicode") << QStringLiteral("utf-8")
      << QStringLiteral("utf-16");
    return l;
}
} // namespace

TagKit::Spec frmHformSpec()
{
    Spec s;
    s.name = QStringLiteral("frmHform");
    s.caption = QStringLiteral("  FORM");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("form.htm")}};
    s.fields = {
        address(QStringLiteral("URL adresa k aplikaci, která data zpracuje:"), QStringLiteral("ACTION"),
                {QString(), QStringLiteral("http://"), QStringLiteral("ftp://"), QStringLiteral("mailto:")}),
        combo(QStringLiteral("cboAccept"), QStringLiteral("Povolené kódování:"), QStringLiteral("ACCEPT-CHARSET"), charsets()),
        mime(QStringLiteral("cboType"), QStringLiteral("Typ odeslaných dat:"), QStringLiteral("ENCTYPE"), false),
        combo(QStringLiteral("cboMethods"), QStringLiteral("Metoda odeslání:"), QStringLiteral("METHOD"),
              {QStringLiteral("get"), QStringLiteral("post")}, QStringLiteral("get")),
        text(QStringLiteral("txtName"), QStringLiteral("Jméno:"), QStringLiteral("NAME")),
        target(),
        cssClass(8),
        cssStyle(8),
    };
    // There are four steps: the opening tag, the text INPUT, the submit INPUT, and then the
    // selection with "</FORM>" on a new line.
    s.output = [](TagDialog &d) {
        return QStringList{
            QStringLiteral("<FORM") + d.attrs(QStringLiteral("ACTION ACCEPT-CHARSET ENCTYPE METHOD NAME TARGET CLASS STYLE"))
                + QLatin1Char('>') + NL,
            QStringLiteral(R"(   <INPUT NAME="" TYPE="text">)") + NL,
            QStringLiteral(R"(   <INPUT TYPE="submit" VALUE=" Odeslat... ">)") + NL,
            d.selection() + NL + QStringLiteral("</FORM>")};
    };
    return s;
}
