#include "frmha.h"

#include <QComboBox>

using namespace TagKit;

TagKit::Spec frmHaSpec()
{
    Spec s;
    s.name = QStringLiteral("frmHa");
    s.caption = QStringLiteral("  A");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("a.htm")}};
    s.fields = {
        address(QStringLiteral("URL adresa k souboru:"), QStringLiteral("HREF"),
                {QString(), QStringLiteral("http://"), QStringLiteral("ftp://"), QStringLiteral("mailto:")}),
        text(QStringLiteral("txtName"), QStringLiteral("Jméno kotvy:"), QStringLiteral("NAME")),
        target(),
        text(QStringLiteral("txtTitle"), QStringLiteral("Popisek"), QStringLiteral("TITLE")),
        cssClass(1),
        cssStyle(1),
    };
    s.prepare = [](TagDialog &d, const Tags::TagCommand &cmd) {
        // The anchor command starts at the anchor's name, the link command at the address.
        const bool anchor = cmd.id == QLatin1String("mHAanchor");
        if (QWidget *w = d.widget<QWidget>(anchor ? QStringLiteral("txtName") : QStringLiteral("cboUrl")))
            w->setFocus();
    };
    s.output = [](TagDialog &d) -> QStringList {
        // Neither an address nor an anchor name: nothing to make a link or an anchor of.
        const QComboBox *url = d.widget<QComboBox>(QStringLiteral("cboUrl"));
        if ((!url || url->currentText().isEmpty()) && d.value(QStringLiteral("txtName")).isEmpty())
            return {};
        return {QStringLiteral("<A") + d.attrs(QStringLiteral("HREF NAME CLASS STYLE TARGET TITLE")) + QLatin1Char('>'),
                d.selection(), QStringLiteral("</A>")};
    };
    return s;
}
