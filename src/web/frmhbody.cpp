/*
 * Describes the BODY dialog. A BodyPreview frame shows the page background (a colour or a tiled
 * picture) together with samples of the link and text colours. setup takes over the colour buttons
 * and the background "..." so each of them updates both its field and the preview. pickColor and
 * browseBackground find the preview and the fields by object name, so those names must stay as
 * they are. apply writes the BODY tag. When a "<BODY>" is found and selected, it is replaced
 * without adding a closing tag; otherwise "</BODY>" is appended after the selection.
 */
#include "frmhbody.h"

#include "documents/filecommands.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Colour values hold red in the lowest byte, then green, then blue. For example, 0x0000FF gives
// QColor(255, 0, 0).
QColor fromValue(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
// This is the inverse of fromValue. For example, QColor(0, 128, 255) gives 0 | 32768 | 16711680 =
// 16744448.
int toValue(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The preview: the page's background (colour or tiled picture) with a sample
// of each link colour and of the text colour.
class BodyPreview : public QFrame
{
public:
    explicit BodyPreview(QWidget *parent) : QFrame(parent)
    {
        // pickColor, browseBackground and the spec's custom field all find the preview by this
        // name.
        setObjectName(QStringLiteral("picBody"));
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Sunken);
        setAutoFillBackground(true);
        setMinimumHeight(110);
        auto *v = new QVBoxLayout(this);
        // pickColor looks up each sample label by its name. Each colour is the starting text
        // colour that the colour dialog opens with.
        const struct {
            const char *name, *text;
            QColor color;
        } samples[] = {{"lblAlink", "Aktivovaný odkaz", QColor(255, 0, 0)},
                       {"lblLink", "Standardní odkaz", QColor(0, 0, 255)},
                       {"lblVlink", "Použitý odkaz", QColor(128, 0, 128)},
                       {"lblText", "Barva textu", QColor(0, 0, 0)}};
        for (const auto &s : samples) {
            auto *l = new QLabel(QString::fromUtf8(s.text), this);
            l->setObjectName(QString::fromLatin1(s.name));
            setTextColor(l, s.color);
            // Every sample except the text colour is underlined so it looks like a link.
            if (l->objectName() != QLatin1String("lblText")) {
                QFont f = l->font();
                f.setUnderline(true);
                l->setFont(f);
            }
            v->addWidget(l);
        }
        v->addStretch(1);
        // The preview starts on a white background with no picture.
        setBackground(Qt::white);
    }

    QColor background() const { return m_bg; }
    // Setting a colour drops any tiled picture, so the colour shows at once.
    void setBackground(const QColor &c)
    {
        m_bg = c;
        m_tile = QPixmap();
        repaintBackground();
    }
    // The stored colour is kept, so background() still returns the last colour set.
    void setTile(const QPixmap &p)
    {
        m_tile = p;
        repaintBackground();
    }
    bool tiled() const { return !m_tile.isNull(); }

    static QColor textColor(const QLabel *l) { return l->palette().color(QPalette::WindowText); }
    static void setTextColor(QLabel *l, const QColor &c)
    {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
    }

private:
    // The Window brush is what autoFillBackground paints, so changing the palette repaints the
    // frame.
    void repaintBackground()
    {
        QPalette p = palette();
        // A brush with a picture repeats it from the top left, row by row.
        p.setBrush(QPalette::Window, m_tile.isNull() ? QBrush(m_bg) : QBrush(m_tile));
        setPalette(p);
    }

    // m_bg is the last colour set, and m_tile is the picture that is tiled over it. While m_tile
    // is not null, the picture takes the place of the colour.
    QColor m_bg;
    QPixmap m_tile;
};

// Returns null when the dialog has no preview child of this name; every caller checks for that.
BodyPreview *preview(TagKit::TagDialog &d) { return d.findChild<BodyPreview *>(QStringLiteral("picBody")); }

// A colour button: the dialog opens with the colour the preview shows; cancelling
// keeps that colour, which the field then receives.
void pickColor(TagKit::TagDialog &d, const QString &field, const QString &sample)
{
    BodyPreview *p = preview(d);
    auto *e = d.widget<QLineEdit>(field);
    if (!p || !e)
        return;
    // An empty sample name means the background is being chosen rather than a text colour.
    QLabel *label = sample.isEmpty() ? nullptr : p->findChild<QLabel *>(sample);
    const QColor shown = label ? BodyPreview::textColor(label) : p->background();
    const std::optional<int> chosen = Dialogs::color(&d, toValue(shown));
    // Cancelling gives back the colour that was shown before. The field is still written with it,
    // which turns a blank field into that colour's code.
    const QColor c = chosen ? fromValue(*chosen) : shown;
    if (label) {
        BodyPreview::setTextColor(label, c);
    } else {
        // setBackground also drops the tiled picture from the preview, whether the dialog was
        // cancelled or not.
        p->setBackground(c);
        if (chosen)   // a chosen colour replaces the background picture
            if (auto *url = d.widget<QComboBox>(QStringLiteral("cboUrl")))
                url->setEditText(QString());
    }
    // The field text comes from the colour's packed value, using the same byte order as toValue.
    e->setText(Tags::PickHtmlColor(toValue(c)));
}

void browseBackground(TagKit::TagDialog &d)
{
    const QString path = Dialogs::openFile(&d, QStringLiteral("Procházet"), Documents::toQtFilter(TagKit::imageFilter()));
    // An empty path means the file dialog was cancelled, and then nothing changes.
    if (path.isEmpty())
        return;
    if (auto *url = d.widget<QComboBox>(QStringLiteral("cboUrl")))
        url->setEditText(path);   // a "\\" is part of a file name here
    // A picture and a background colour exclude each other, so the colour field is cleared.
    if (auto *bg = d.widget<QLineEdit>(QStringLiteral("txtBgcolor")))
        bg->clear();
    if (BodyPreview *pv = preview(d)) {
        const QPixmap tile(path);
        // A file that does not load as a picture still goes into the address box, but the preview
        // keeps what it showed before.
        if (!tile.isNull())
            pv->setTile(tile);
    }
}

} // namespace

TagKit::Spec frmHbodySpec()
{
    using namespace TagKit;
    Spec s;
    s.name = QStringLiteral("frmHbody");
    s.caption = QStringLiteral("  BODY");
    s.lifetime = Lifetime::Hidden;
    s.help = {{QStringLiteral("body.htm")}};
    // The colour fields inside group(...)/endGroup() pairs appear inside framed boxes. The preview
    // is the last field.
    s.fields = {
        address(QStringLiteral("Obrázek v pozadí:"), QStringLiteral("BACKGROUND"), {QString(), QStringLiteral("http://")},
                imageFilter(), QStringLiteral("cboBackground")),
        group(QStringLiteral("Barva odkazů")),
        color(QStringLiteral("txtAlink"), QStringLiteral("Aktivovaný:"), QStringLiteral("ALINK")),
        color(QStringLiteral("txtLink"), QStringLiteral("Odkaz:"), QStringLiteral("LINK")),
        color(QStringLiteral("txtVlink"), QStringLiteral("Použitý:"), QStringLiteral("VLINK")),
        endGroup(),
        group(QStringLiteral("Barva dokumentu")),
        color(QStringLiteral("txtBgcolor"), QStringLiteral("Barva pozadí:"), QStringLiteral("BGCOLOR")),
        color(QStringLiteral("txtText"), QStringLiteral("Barva textu:"), QStringLiteral("TEXT")),
        endGroup(),
        cssClass(0),
        cssStyle(0),
        custom(QStringLiteral("picBody"), QString(), [](TagDialog &d) { return new BodyPreview(&d); }),
    };
    s.minWidth = 480;
    // First, w is set to the widest label that has a buddy field.
    s.setup = [](TagDialog &d) {
        // The fields inside the two frames line up with those outside them.
        int w = 0;
        for (QLabel *l : d.findChildren<QLabel *>())
            if (l->buddy())
                w = std::max(w, l->sizeHint().width());
        int inset = 0;
        // Each box overwrites inset, so the last box's margins are used; this assumes every box
        // has the same margins.
        for (QGroupBox *box : d.findChildren<QGroupBox *>())
            if (box->layout())
                inset = box->layout()->contentsMargins().left() + box->contentsMargins().left();
        for (QLabel *l : d.findChildren<QLabel *>())
            if (l->buddy())
                l->setMinimumWidth(qobject_cast<QGroupBox *>(l->parentWidget()) ? w : w + inset);
        // The colour buttons and the background's "..." work on the preview too.
        const struct {
            const char *button, *field, *sample;
        } colours[] = {{"cmdAlink", "txtAlink", "lblAlink"},
                       {"cmdLink", "txtLink", "lblLink"},
                       {"cmdVlink", "txtVlink", "lblVlink"},
                       {"cmdBgcolor", "txtBgcolor", ""},
                       {"cmdText", "txtText", "lblText"}};
        for (const auto &c : colours) {
            auto *b = d.widget<QToolButton>(QString::fromLatin1(c.button));
            if (!b)
                continue;
            // This disconnects every handler the kit attached with the dialog as receiver, so that
            // the kit's plain colour picker does not run as well.
            QObject::disconnect(b, &QToolButton::clicked, &d, nullptr);
            const QString field = QString::fromLatin1(c.field), sample = QString::fromLatin1(c.sample);
            // Using the dialog as the context object removes the connection when the dialog is
            // destroyed, which is what keeps the captured reference valid.
            QObject::connect(b, &QToolButton::clicked, &d, [&d, field, sample] { pickColor(d, field, sample); });
        }
        if (auto *b = d.widget<QToolButton>(QStringLiteral("cmdUrl"))) {
            QObject::disconnect(b, &QToolButton::clicked, &d, nullptr);
            QObject::connect(b, &QToolButton::clicked, &d, [&d] { browseBackground(d); });
        }
    };
    s.apply = [](TagDialog &d, Tags::TagEditor &ed) {
        const QString nl = QStringLiteral("\r\n");
        const QString tag = QStringLiteral("<BODY")
                            + d.attrs(QStringLiteral("BACKGROUND BGCOLOR ALINK LINK VLINK TEXT CLASS STYLE")) + QStringLiteral(">");
        // If "<BODY>" is found, it is selected and the new tag replaces it. The closing tag is
        // assumed to be there already, so none is added.
        if (ed.findAndSelect(QStringLiteral("<BODY>")))
            TagKit::insertSteps(ed, {tag, nl + d.selection() + nl});
        else
            TagKit::insertSteps(ed, {tag, nl + d.selection() + nl + QStringLiteral("</BODY>")});
        return true;
    };
    return s;
}
