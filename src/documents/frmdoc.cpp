/*
 * Builds the window of a rich text document: a ruler strip above the editor that DocWindow
 * provides, and a Format menu of its own. Three triangular markers on the ruler stand for the
 * current paragraph's first-line indent, hanging indent and right indent. updateRuler places them
 * from the editor's indents, and eventFilter lets the mouse drag them and writes the result back
 * to the editor in twips. updateRuler runs after loading and on every change of selection format,
 * so the markers follow the caret. The Format commands come from formatTable, reach the menus
 * through commandRows and menuLayouts, and are tied to Formatting functions in bindCommands.
 */
#include "frmdoc.h"

#include "formatting.h"
#include "frmsymbols.h"
#include "registry.h"
#include "texttools.h"
#include "platform/settings.h"
#include "platform/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The ruler strip: white, with a tick every 1/8 inch and a number every inch.
class Ruler : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(0, height() - 1, width(), height() - 1);
        // 1440 twips make an inch, so this is one inch in pixels; every tick position is a
        // fraction of it.
        const double inch = twipsToPx(1440);
        QFont f = font();
        f.setPixelSize(9);
        p.setFont(f);
        // Tick i sits at i/8 inch; the loop stops at the first tick that would fall past the right
        // edge.
        for (int i = 1; i * inch / 8.0 < width(); ++i) {
            const int x = int(i * inch / 8.0);
            // Every eighth tick (a whole inch) gets a number instead of a line, every fourth (a
            // half inch) a 6-pixel line, the rest a 3-pixel line: i = 4 draws a half-inch mark, i
            // = 8 writes "1".
            const int len = (i % 8 == 0) ? 0 : (i % 4 == 0 ? 6 : 3);
            if (len == 0)
                p.drawText(QRect(x - 10, 0, 20, height()), Qt::AlignCenter, QString::number(i / 8));
            else
                p.drawLine(x, height() / 2 - len / 2, x, height() / 2 + len / 2);
        }
    }
};

// Makes a ruler marker: a label holding a triangle 135 twips square, with a horizontal-resize
// cursor. With up true the flat side is at the top and the tip points down; otherwise the tip
// points up.
QLabel *marker(QWidget *parent, const QString &name, bool up)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    const int s = twipsToPx(135);
    QPixmap pm(s, s);
    // A transparent fill lets only the triangle show over the ruler's white.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xC8, 0xC8, 0xC8));
    p.setPen(QColor(0x40, 0x40, 0x40));
    QPolygonF tri;
    if (up)
        tri << QPointF(0, 0) << QPointF(s - 1, 0) << QPointF((s - 1) / 2.0, s - 1);
    else
        tri << QPointF(0, s - 1) << QPointF(s - 1, s - 1) << QPointF((s - 1) / 2.0, 0);
    p.drawPolygon(tri);
    // Painting on the pixmap is ended before the label takes it.
    p.end();
    l->setPixmap(pm);
    l->setFixedSize(s, s);
    l->setCursor(Qt::SizeHorCursor);
    return l;
}
} // namespace

frmDoc::frmDoc(DocumentHost *host, QWidget *parent)
    : DocWindow(RichTextBox::Kind::Rich, host, parent)
{
    setObjectName(QStringLiteral("frmDoc"));
    setWindowIcon(themeIcon(QStringLiteral("text-x-generic")));
    picRuler = new Ruler(this);
    picRuler->setObjectName(QStringLiteral("picRuler"));
    picRuler->setFixedHeight(twipsToPx(300));
    imgLeftIndUp = marker(picRuler, QStringLiteral("imgLeftIndUp"), true);
    imgLeftIndDown = marker(picRuler, QStringLiteral("imgLeftIndDown"), false);
    imgRightInd = marker(picRuler, QStringLiteral("imgRightInd"), false);
    // The upper marker starts at the ruler's top and the two lower ones 120 twips down;
    // imgRightInd gets its place only in updateRuler.
    imgLeftIndUp->move(0, 0);
    imgLeftIndDown->move(0, twipsToPx(120));
    // The markers' mouse events come to this window's eventFilter, which drags them.
    for (QLabel *m : {imgLeftIndUp, imgLeftIndDown, imgRightInd})
        m->installEventFilter(this);
    // Assumes the DocWindow base has already given the window a vertical box layout; the ruler
    // goes above everything in it and the editor takes all spare height.
    auto *v = static_cast<QVBoxLayout *>(layout());
    v->insertWidget(0, picRuler);
    v->addWidget(rtbText, 1);
}

void frmDoc::onLoad()
{
    // The editor font comes from the host's settings before the base class loads; with no host the
    // editor keeps its font.
    if (m_host)
        rtbText->setBaseFont(m_host->settings().EditorFontName, m_host->settings().EditorFontSize);
    DocWindow::onLoad();
    // Runs after loading so the markers show the paragraph at the caret in the loaded text.
    updateRuler();
}

void frmDoc::onActivate()
{
    // Applied again on each activation, so a font changed in the settings reaches windows that are
    // already open.
    if (m_host)
        rtbText->setBaseFont(m_host->settings().EditorFontName, m_host->settings().EditorFontSize);
    // The typing colour becomes black where nothing is selected; a selection keeps its colour.
    // (Plain text has no colours to reset.)
    if (rtbText->SelLength() == 0 && rtbText->isRich())
        rtbText->setSelColor(0);
    // The undo state and the selection handler (ruler, format toolbar, caret
    // status) follow in afterActivate().
}

void frmDoc::selectionFormatChanged()
{
    // Markers first, then the host's format display for the new selection, which is skipped
    // without a host.
    updateRuler();
    if (m_host)
        Formatting::showSelectionFormat(*m_host, this);
}

bool frmDoc::eventFilter(QObject *o, QEvent *e)
{
    // Only the three indent markers are handled here; any other object falls through to DocWindow.
    auto *marker = qobject_cast<QLabel *>(o);
    if (!marker || (marker != imgLeftIndUp && marker != imgLeftIndDown && marker != imgRightInd))
        return DocWindow::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(e);
        // Other buttons are not consumed and start no drag.
        if (me->button() != Qt::LeftButton)
            return false;
        // The position is in the marker's own coordinates, so m_grab is how far into the marker
        // the mouse took hold.
        m_grab = int(std::lround(me->position().x()));
        m_dragging = true;
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragging)
            return false;
        auto *me = static_cast<QMouseEvent *>(e);
        // The marker follows the mouse.
        const int dx = int(std::lround(me->position().x())) - m_grab;
        marker->move(marker->x() + dx, marker->y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragging)
            return false;
        auto *me = static_cast<QMouseEvent *>(e);
        m_dragging = false;
        // The marker has followed the mouse on every move, so d is only the distance gone since
        // the last move; u, l and r are the markers' current places, all in twips.
        const int d = pxToTwips(std::lround(me->position().x()) - m_grab);
        const int u = pxToTwips(imgLeftIndUp->x());
        const int l = pxToTwips(imgLeftIndDown->x());
        const int r = pxToTwips(imgRightInd->x());
        // The hanging indent is measured from the upper marker, so dragging the upper marker sets
        // both indents, while the lower marker sets only the hanging one.
        if (marker == imgLeftIndUp) {
            rtbText->setSelIndent(u + d);
            rtbText->setSelHangingIndent(l + d - u);
        } else if (marker == imgLeftIndDown) {
            rtbText->setSelHangingIndent(l + d - u);
        } else {
            // The right indent is counted back from the ruler's right edge, with the same 100-twip
            // offset that updateRuler subtracts.
            rtbText->setSelRightIndent(pxToTwips(picRuler->width()) - r + d - 100);
        }
        return true;
    }
    default:
        return DocWindow::eventFilter(o, e);
    }
}

void frmDoc::updateRuler()
{
    // A value the editor does not report puts that marker at 0.
    const int ind = rtbText->SelIndent().value_or(0);
    const int hang = rtbText->SelHangingIndent().value_or(0);
    const int right = rtbText->SelRightIndent().value_or(0);
    imgLeftIndUp->move(twipsToPx(ind), 0);
    // The lower marker stands at first-line indent plus hanging indent: indent 720 and hanging
    // -360 put it at 360 twips, a quarter inch.
    imgLeftIndDown->move(twipsToPx(ind + hang), twipsToPx(120));
    // The right marker is placed back from the ruler's right edge by the right indent plus another
    // 100 twips.
    imgRightInd->move(picRuler->width() - twipsToPx(right) - twipsToPx(100), twipsToPx(120));
}

const QList<Command> &frmDoc::formatTable()
{
    // Built once on first call and returned by reference to every window.
    static const QList<Command> t = {
        {"mFormat", "mOsymbols", "&Symboly...", {}, "character-set"},
        {"mFormat", "mOfont", "Typ &písma...", QKeySequence(Qt::CTRL | Qt::Key_D), "preferences-desktop-font"},
        {"mFormat", "mOcolor", "&Barva písma...", {}, "format-text-color"},
        {"mFormat", "-"},
        {"mFormat", "mObold", "&Tučné písmo", QKeySequence(Qt::CTRL | Qt::Key_B), "format-text-bold"},
        {"mFormat", "mOitalic", "&Nakloněné písmo", QKeySequence(Qt::CTRL | Qt::Key_I), "format-text-italic"},
        {"mFormat", "mOunderline", "&Podtržené písmo", QKeySequence(Qt::CTRL | Qt::Key_U), "format-text-underline"},
        {"mFormat", "mOstrike", "Přeškrtnuté písmo", {}, "format-text-strikethrough"},
        {"mFormat", "-"},
        {"mFormat", "mOleft", "Zarovnání v&levo", QKeySequence(Qt::CTRL | Qt::Key_L), "format-justify-left"},
        {"mFormat", "mOcenter", "Zarovnání nastř&ed", QKeySequence(Qt::CTRL | Qt::Key_E), "format-justify-center"},
        {"mFormat", "mOright", "Za&rovnání vpravo", QKeySequence(Qt::CTRL | Qt::Key_R), "format-justify-right"},
        {"mFormat", "mObullet", "&Odrážka", {}, "format-list-unordered"},
        {"mFormat", "-"},
        {"mFormat", "mOsup", "Horní index", {}, "format-text-superscript"},
        {"mFormat", "mOsub", "Dolní index", {}, "format-text-subscript"},
        {"mFormat", "-"},
        {"mFormat", "mOupper", "VELKÉ PÍSMO"},
        {"mFormat", "mOlower", "malé písmo"},
        {"mFormat", "-"},
        {"mFormat", "mOimage", "&Vložit obrázek...", {}, "insert-image"},
        {"mFormat", "mOole", "Vložit OLE objekt...", {}, "object-group"},
    };
    return t;
}

QList<Command> frmDoc::commandRows() const
{
    // The format rows are registered on each call, then appended after the base window's rows.
    Commands::registerTable(&formatTable());
    return DocWindow::commandRows() + formatTable();
}

QList<MenuLayout> frmDoc::menuLayouts() const
{
    QList<MenuLayout> t = DocWindow::menuLayouts();
    // Inserted at index 2, so the Format menu becomes the third; the base list needs at least two
    // menus.
    t.insert(2, {QStringLiteral("mFormat"), QStringLiteral("&Formát")});
    return t;
}

void frmDoc::bindCommands()
{
    DocWindow::bindCommands();
    // Without a host only the base commands are bound.
    if (!m_host)
        return;
    // Each binding captures the host pointer and the function pointer by value, not this.
    DocumentHost *h = m_host;
    const struct {
        const char *id;
        void (*run)(DocumentHost &);
    } format[] = {
        {"mOfont", &Formatting::ShowFontDialog},   {"mOcolor", &Formatting::ApplyFontColor},
        {"mObold", &Formatting::FormatBold},       {"mOitalic", &Formatting::FormatItalic},
        {"mOunderline", &Formatting::FormatUnderline}, {"mOstrike", &Formatting::FormatStrike},
        {"mOleft", &Formatting::AlignLeft},        {"mOcenter", &Formatting::AlignCenter},
        {"mOright", &Formatting::AlignRight},      {"mObullet", &Formatting::FormatBullet},
        {"mOsup", &Formatting::FormatSuperscript}, {"mOsub", &Formatting::FormatSubscript},
    };
    for (const auto &f : format) {
        auto run = f.run;
        m_commands.bind(QLatin1String(f.id), [h, run] { run(*h); });
    }
    TextTools::bindFormatCommands(*this);
    // mOsymbols opens frmSymbols for the host.
    m_commands.bind(QStringLiteral("mOsymbols"), [h] { frmSymbols::open(*h); });
}
