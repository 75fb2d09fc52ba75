/*
 * Builds the dialog spec for a TEXTAREA element: name, id, size, access key, tab index, class and
 * style fields form the opening tag, and the selection goes between it and the closing tag, using
 * the Hidden lifetime.
 */
#include "frmhtextarea.h"

using namespace TagKit;

namespace {
// Gives an empty first entry followed by the letters A to Z, 27 choices in all.
QStringList accessKeys()
{
    QStringList keys{QString()};
    for (char c = 'A'; c <= 'Z'; ++c)
        keys << QString(QLatin1Char(c));
    return keys;
}
} // namespace

TagKit::Spec frmHtextareaSpec()
{
    Spec s;
    s.name = QStringLiteral("frmHtextarea");
    s.caption = QStringLiteral("  TEXTAREA");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("textarea.htm")}};
    s.fields = {
        text(QStringLiteral("txtName"), QStringLiteral("Jméno pole:"), QStringLiteral("NAME")),
        text(QStringLiteral("txtId"), QStringLiteral("Identifikátor ID:"), QStringLiteral("ID")),
        number(QStringLiteral("txtCols"), QStringLiteral("Počet znaků v jednom řádku (velikost pole):"), QStringLiteral("COLS"),
               QStringLiteral("40")),
        number(QStringLiteral("txtRows"), QStringLiteral("Počet zobrazených řádků:"), QStringLiteral("ROWS"), QStringLiteral("5")),
        combo(QStringLiteral("cboAccesskey"), QStringLiteral("Klávesová zkratka (Alt+znak):"), QStringLiteral("ACCESSKEY"),
              accessKeys()),
        number(QStringLiteral("txtTabindex"), QStringLiteral("Tabelační pozice:"), QStringLiteral("TABINDEX")),
        cssClass(14),
        cssStyle(14),
    };
    // Returns the opening tag, the current selection and the closing tag as three parts.
    s.output = [](TagDialog &d) {
        return QStringList{QStringLiteral("<TEXTAREA")
                               + d.attrs(QStringLiteral("NAME! ID COLS ROWS ACCESSKEY TABINDEX CLASS STYLE"))
                               + QLatin1Char('>'),
                           d.selection(), QStringLiteral("</TEXTAREA>")};
    };
    return s;
}
