/*
 * Builds the spec for the MAP dialog. Areas are collected one at a time: the "Přidat oblast"
 * button turns the current AREA fields into one line at the caret of the "rtbMap" memo and then
 * moves focus back to the address. Output wraps the collected lines and the editor's selection in
 * MAP tags. The two help entries each get a button labelled with the element they describe.
 */
#include "frmhmap.h"

#include "platform/richtextbox.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

using namespace TagKit;

namespace {
// CRLF line ends, used for each area line and after the opening MAP tag.
const QString NL = QStringLiteral("\r\n");

// Several help buttons side by side: each also names its element.
void nameHelpButtons(TagKit::TagDialog &d, const QStringList &texts)
{
    // The first button is "cmdHelp", and later ones are "cmdHelp2", "cmdHelp3" and so on. With
    // {"AREA", "MAP"}, "cmdHelp" gets "AREA" and "cmdHelp2" gets "MAP", which matches the order of
    // the help entries (area.htm, map.htm). A button that is not found is skipped.
    for (int i = 0; i < texts.size(); ++i) {
        const QString name = i == 0 ? QStringLiteral("cmdHelp") : QStringLiteral("cmdHelp%1").arg(i + 1);
        if (auto *b = d.widget<QToolButton>(name)) {
            b->setText(texts.at(i));
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
    }
}

// Factory for the custom "cmdAdd" field. The button is parented to the dialog and also given its
// object name here.
QWidget *makeAddButton(TagDialog &d)
{
    auto *add = new QPushButton(QStringLiteral("Přidat oblast"), &d);
    add->setObjectName(QStringLiteral("cmdAdd"));
    QObject::connect(add, &QPushButton::clicked, &d, [&d] {
        // One area at the caret of the collected areas; then the next address.
        if (auto *areas = d.widget<RichTextBox>(QStringLiteral("rtbMap")))
            areas->setSelText(QStringLiteral("   <AREA")
                              + d.attrs(QStringLiteral("ALT CLASS COORDS! HREF! NOHREF SHAPE! TARGET STYLE"))
                              + QLatin1Char('>') + NL);
        // Moving focus back to the address box makes entering the next area the natural step.
        if (auto *url = d.widget<QComboBox>(QStringLiteral("cboUrl")))
            url->setFocus();
    });
    return add;
}
} // namespace

TagKit::Spec frmHmapSpec()
{
    Spec s;
    s.name = QStringLiteral("frmHmap");
    s.caption = QStringLiteral("  MAP");
    s.lifetime = Lifetime::Destroyed;
    s.help = {{QStringLiteral("area.htm"), QStringLiteral("Nápověda <AREA>")},
              {QStringLiteral("map.htm"), QStringLiteral("Nápověda <MAP>")}};
    // The memo sits outside the AREA group. Only the fields inside the group feed each area line.
    s.fields = {
        text(QStringLiteral("txtMap"), QStringLiteral("Jméno mapy:"), QStringLiteral("NAME")),
        group(QStringLiteral("Citlivá oblast (AREA):")),
        address(QStringLiteral("URL adresa:"), QStringLiteral("HREF"), {QString(), QStringLiteral("http://"), QStringLiteral("ftp://")}),
        text(QStringLiteral("txtAlt"), QStringLiteral("Popisek oblasti:"), QStringLiteral("ALT")),
        text(QStringLiteral("txtCoords"), QStringLiteral("Vymezení oblasti (x1, x2, y1, y2, ...):"), QStringLiteral("COORDS")),
        combo(QStringLiteral("cboShape"), QStringLiteral("Tvar oblasti:"), QStringLiteral("SHAPE"),
              {QStringLiteral("rect"), QStringLiteral("circle"), QStringLiteral("poly")}, QStringLiteral("rect")),
        check(QStringLiteral("chkNohref"), QStringLiteral("Oblast nebude tvořit odkaz"), QStringLiteral("NOHREF")),
        target(),
        cssClass(22),
        cssStyle(22),
        custom(QStringLiteral("cmdAdd"), QString(), makeAddButton),
        endGroup(),
        memo(QStringLiteral("rtbMap"), QStringLiteral("Oblasti mapy:"), 110),
    };
    s.setup = [](TagDialog &d) { nameHelpButtons(d, {QStringLiteral("AREA"), QStringLiteral("MAP")}); };
    // Three steps: the opening MAP tag with its line break, the collected area lines as they stand
    // in the memo, and then the editor's selection followed by "</MAP>".
    s.output = [](TagDialog &d) {
        return QStringList{QStringLiteral("<MAP") + d.attrs(QStringLiteral("txtMap!")) + QLatin1Char('>') + NL,
                           d.value(QStringLiteral("rtbMap")), d.selection() + QStringLiteral("</MAP>")};
    };
    return s;
}
