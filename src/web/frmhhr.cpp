#include "frmhhr.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>

namespace {

// Two horizontal lines: the rule and, below it, its shadow.  Thickness and the
// shadow's distance follow "Tloušťka čáry:" (ten units per point of thickness,
// the preview's unit being a fifteenth of a pixel, as twips are).
class HrPreview : public QWidget
{
public:
    HrPreview()
    {
        setObjectName(QStringLiteral("picPreview"));
        setMinimumHeight(60);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    int thickness = 1;
    bool shadow = true;
    // Where the shadow line stands, in the preview's units below the rule's top.
    int shadowOffset() const { return 10 * thickness; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int top = 12;
        const int px = std::max(1, std::min(thickness, 40));
        p.fillRect(QRect(10, top, width() - 20, px), QColor(128, 128, 128));
        if (shadow) {
            const int below = top + px + std::max(1, shadowOffset() / 15);
            p.fillRect(QRect(10, below, width() - 20, px), QColor(210, 210, 210));
        }
        p.setPen(Qt::darkGray);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

TagKit::Spec frmHhrSpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHhr");
    s.caption = QStringLiteral("  HR");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("hr.htm")}};
    s.fields = {
        combo(QStringLiteral("cboAlign"), QStringLiteral("Zarovnání:"), QStringLiteral("ALIGN"),
              {QString(), QStringLiteral("center"), QStringLiteral("left"), QStringLiteral("right")}),
        number(QStringLiteral("txtSize"), QStringLiteral("Tloušťka čáry:"), QStringLiteral("SIZE"), QStringLiteral("1")),
        number(QStringLiteral("txtWidth"), QStringLiteral("Šířka čáry:"), QStringLiteral("WIDTH")),
        check(QStringLiteral("chkNoshade"), QStringLiteral("Vypnutí stínu"), QStringLiteral("NOSHADE")),
        cssClass(7),
        cssStyle(7),
        custom(QStringLiteral("picPreview"), QString(), [](TagDialog &) { return new HrPreview; }),
    };
    s.setup = [](TagDialog &d) {
        auto *preview = static_cast<HrPreview *>(d.widget<QWidget>(QStringLiteral("picPreview")));
        auto *size = d.widget<QLineEdit>(QStringLiteral("txtSize"));
        auto *noshade = d.widget<QCheckBox>(QStringLiteral("chkNoshade"));
        // The preview tells its state through properties too ("thickness",
        // "shadowOffset" in preview units, "shadow").
        auto publish = [preview] {
            preview->setProperty("thickness", preview->thickness);
            preview->setProperty("shadowOffset", preview->shadowOffset());
            preview->setProperty("shadow", preview->shadow);
            preview->update();
        };
        QObject::connect(size, &QLineEdit::textChanged, preview, [preview, publish](const QString &t) {
            const int n = t.toInt();
            preview->thickness = n > 0 ? n : 1;   // empty or 0: thickness 1
            publish();
        });
        QObject::connect(noshade, &QCheckBox::toggled, preview, [preview, publish](bool on) {
            preview->shadow = !on;
            publish();
        });
        preview->thickness = std::max(1, size->text().toInt());
        publish();
    };
    s.output = [](TagDialog &d) {
        return QStringList{QStringLiteral("<HR") + d.attrs(QStringLiteral("ALIGN NOSHADE SIZE WIDTH CLASS STYLE"))
                           + QStringLiteral(">")};
    };
    return s;
}
