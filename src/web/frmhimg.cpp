/*
 * Describes the IMG dialog, which has a scrolling preview of the picture. setup watches the
 * address "..." button. When browsing leaves a new, non-empty path in "cboUrl", showPreview loads
 * the picture, shows it and fills in the height and width fields. output writes nothing while the
 * address is empty. Otherwise it writes one IMG tag, with USEMAP added only when it holds more
 * than "#".
 */
#include "frmhimg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>

using namespace TagKit;

namespace {

// Shows the picture of path at its natural size and puts its size into the
// height and width fields.  Every format the image plug-ins read is shown; a
// file that is no picture empties the preview and leaves the fields alone.
void showPreview(TagDialog &d, const QString &path)
{
    QLabel *pic = d.widget<QLabel>(QStringLiteral("imgPreview"));
    if (!pic)
        return;
    QImageReader reader(path);
    // This applies the orientation stored in the file, so the size written to the fields matches
    // the picture as it is displayed.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // On failure the message replaces the picture, and adjustSize fits the label to the text.
    if (image.isNull()) {
        pic->setPixmap(QPixmap());
        pic->setText(QStringLiteral("Soubor nelze zobrazit jako obrázek."));
        pic->adjustSize();
        return;
    }
    pic->setText(QString());
    pic->setPixmap(QPixmap::fromImage(image));
    // The area does not resize its widget, so the label must be sized to the picture itself for
    // the area to scroll.
    pic->resize(image.size());
    // Size is measured after orientation is applied. For example, a 640×480 picture stored turned
    // sideways gives height 640 and width 480.
    d.setValue(QStringLiteral("txtHeight"), QString::number(image.height()));
    d.setValue(QStringLiteral("txtWidth"), QString::number(image.width()));
}

QWidget *makePreview(TagDialog &d)
{
    auto *area = new QScrollArea(&d);
    area->setObjectName(QStringLiteral("picImg"));
    area->setMinimumSize(300, 180);
    area->setAlignment(Qt::AlignCenter);
    area->setBackgroundRole(QPalette::Dark);
    auto *pic = new QLabel;
    pic->setObjectName(QStringLiteral("imgPreview"));
    pic->setAlignment(Qt::AlignCenter);
    area->setWidget(pic);
    // With resizing off, the label keeps the picture's size, and the scroll bars appear once it is
    // larger than the 300×180 area.
    area->setWidgetResizable(false);
    return area;
}

} // namespace

TagKit::Spec frmHimgSpec()
{
    Spec s;
    s.name = QStringLiteral("frmHimg");
    s.caption = QStringLiteral("  IMG");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("img.htm")}};
    s.fields = {
        address(QStringLiteral("URL adresa k obrázku:"), QStringLiteral("SRC"), {QString(), QStringLiteral("http://")},
                imageFilter()),
        text(QStringLiteral("txtAlt"), QStringLiteral("Popisek:"), QStringLiteral("ALT")),
        combo(QStringLiteral("cboAlign"), QStringLiteral("Zarovnání:"), QStringLiteral("ALIGN"),
              {QString(), QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("middle"), QStringLiteral("right"),
               QStringLiteral("top")}),
        number(QStringLiteral("txtBorder"), QStringLiteral("Ohraničení:"), QStringLiteral("BORDER")),
        number(QStringLiteral("txtHeight"), QStringLiteral("Výška:"), QStringLiteral("HEIGHT")),
        number(QStringLiteral("txtWidth"), QStringLiteral("Šířka:"), QStringLiteral("WIDTH")),
        number(QStringLiteral("txtHspace"), QStringLiteral("Odsazení horizontálně:"), QStringLiteral("HSPACE")),
        number(QStringLiteral("txtVspace"), QStringLiteral("Odsazení vertikálně:"), QStringLiteral("VSPACE")),
        text(QStringLiteral("txtUsemap"), QStringLiteral("Použít jako mapu:"), QStringLiteral("USEMAP"), QStringLiteral("#")),
        check(QStringLiteral("chkIsmap"), QStringLiteral("Obrázek je mapa"), QStringLiteral("ISMAP")),
        cssClass(2),
        cssStyle(2),
        custom(QStringLiteral("picImg"), QStringLiteral("Náhled:"), makePreview),
    };
    s.setup = [](TagDialog &d) {
        // The "..." button: once the kit has put the chosen file into the address
        // box, a new file is previewed and gives its size.
        auto *browse = d.widget<QAbstractButton>(QStringLiteral("cmdUrl"));
        auto *url = d.widget<QComboBox>(QStringLiteral("cboUrl"));
        if (!browse || !url)
            return;
        // One string is shared by both handlers and lives as long as those connections do. It
        // holds the address as it was when the button went down.
        auto before = std::make_shared<QString>();
        QObject::connect(browse, &QAbstractButton::pressed, &d, [url, before] { *before = url->currentText(); });
        QObject::connect(browse, &QAbstractButton::clicked, &d, [&d, url, before] {
            // Nothing happens when browsing was cancelled, when the same file was picked again, or
            // when the box ended up empty.
            if (url->currentText() != *before && !url->currentText().isEmpty())
                showPreview(d, url->currentText());
        });
    };
    s.output = [](TagDialog &d) -> QStringList {
        const QComboBox *url = d.widget<QComboBox>(QStringLiteral("cboUrl"));
        // Without an address there are no steps at all, so nothing is inserted.
        if (!url || url->currentText().isEmpty())
            return {};
        // USEMAP only when it names more than the lone "#".
        const QString usemap = d.value(QStringLiteral("txtUsemap"));
        // This compares the strings in order. "" and "#" are not greater than "#", while "#nav"
        // is, so only a named map gives a USEMAP attribute.
        const QString map = usemap > QStringLiteral("#") ? attribute(QStringLiteral("USEMAP"), usemap) : QString();
        // USEMAP, when present, comes after ISMAP and just before the closing ">".
        return {QStringLiteral("<IMG")
                + d.attrs(QStringLiteral("SRC! ALIGN ALT! BORDER HEIGHT WIDTH HSPACE VSPACE CLASS STYLE ISMAP")) + map
                + QLatin1Char('>')};
    };
    return s;
}
