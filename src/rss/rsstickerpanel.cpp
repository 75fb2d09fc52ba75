/*
 * Draws and drives the news ticker: the constructor builds the pictures, the list and the timer
 * and wires them together, LoadRssReaders fills the visible title list and the hidden parallel
 * link list from the news file, and each timer tick moves the selection on by one title.
 * UpdateNews downloads the feed named by the URL label through RssStore, then reloads the lists
 * and reports the result in a message box. All sizes come from tw(), so the layout follows the
 * screen's DPI, and layoutControls places every control again on each resize or caption change.
 */
#include "rsstickerpanel.h"

#include "platform/appinfo.h"
#include "platform/datetext.h"
#include "platform/settings.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/shellopener.h"
#include "rss/feedparse.h"
#include "rss/feedstore.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kUpdatedMessage = QStringLiteral("Soubor s RSS zprávami byl úspěšně aktualizován.");
const QString kFailedMessage = QStringLiteral(
    "Při pokusu o stažení došlo k chybě.\n"
    "1. Překontrolujte zda máte zadanou správnou URL adresu k RSS zprávám\n"
    "2. Zřejmě nejste připojení k internetu nebo je server momentálně zaneprázdněn\n"
    "Prosím proveďte kontrolu a pokuste o aktualizaci později nebo si soubor s RSS správami stahněte sami. "
    "viz manuál");

enum class Pic { Rss, Close, Stop, Resume, Update, Go };

// The ticker's pictures, drawn so that they scale with the screen.
QPixmap drawPicture(Pic kind, int size, bool pressed)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const qreal off = pressed ? 1.0 : 0.0;        // pressed look: sunk by one pixel
    p.translate(off, off);
    // The box ends at s - 1, leaving the last pixel for the one-pixel shift of the pressed look.
    const QRectF box(0.5, 0.5, s - 1.5, s - 1.5);
    switch (kind) {
    case Pic::Rss: {
        p.setPen(Qt::NoPen);
        p.setBrush(pressed ? QColor(0xC8, 0x62, 0x10) : QColor(0xF7, 0x84, 0x22));
        p.drawRoundedRect(box, s * 0.18, s * 0.18);
        p.setBrush(Qt::white);
        const qreal r = s * 0.09;
        const QPointF o(s * 0.25, s * 0.75);
        p.drawEllipse(o, r, r);
        QPen pen(Qt::white, s * 0.11, Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Two quarter arcs around the dot at the lower left form the waves, which open up and to
        // the right; Qt angles are in sixteenths of a degree, so this runs from 0 to 90 degrees.
        for (qreal rad : {s * 0.30, s * 0.52}) {
            const QRectF arc(o.x() - rad, o.y() - rad, 2 * rad, 2 * rad);
            p.drawArc(arc, 0, 90 * 16);
        }
        break;
    }
    case Pic::Close:
    case Pic::Stop:
    case Pic::Resume: {
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        p.setBrush(pressed ? QColor(0xC0, 0xC0, 0xC0) : QColor(0xEE, 0xEE, 0xEE));
        p.drawRoundedRect(box, 2, 2);
        p.setPen(Qt::NoPen);
        if (kind == Pic::Close) {
            p.setPen(QPen(QColor(0xB0, 0x20, 0x20), qMax<qreal>(1.5, s * 0.14), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(s * 0.3, s * 0.3), QPointF(s * 0.68, s * 0.68));
            p.drawLine(QPointF(s * 0.68, s * 0.3), QPointF(s * 0.3, s * 0.68));
        } else if (kind == Pic::Stop) {
            p.setBrush(QColor(0x30, 0x30, 0x30));
            p.drawRect(QRectF(s * 0.28, s * 0.25, s * 0.15, s * 0.48));
            p.drawRect(QRectF(s * 0.55, s * 0.25, s * 0.15, s * 0.48));
        } else {
            p.setBrush(QColor(0x20, 0x80, 0x20));
            QPainterPath tri;
            tri.moveTo(s * 0.32, s * 0.24);
            tri.lineTo(s * 0.74, s * 0.49);
            tri.lineTo(s * 0.32, s * 0.74);
            tri.closeSubpath();
            p.drawPath(tri);
        }
        break;
    }
    case Pic::Update: {
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        p.setBrush(pressed ? QColor(0xC0, 0xD8, 0xC0) : QColor(0xF2, 0xF8, 0xF2));
        p.drawRoundedRect(box, 3, 3);
        const QColor green(0x1E, 0x8C, 0x2E);
        p.setPen(QPen(green, s * 0.1, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        const QRectF ring(s * 0.24, s * 0.24, s * 0.52, s * 0.52);
        // Two 150-degree arcs, one from 100 and one from 280 degrees, leave gaps near the top and
        // the bottom, where the arrowheads a1 and a2 are filled in.
        p.drawArc(ring, 100 * 16, 150 * 16);
        p.drawArc(ring, 280 * 16, 150 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        QPainterPath a1;
        a1.moveTo(s * 0.50, s * 0.12);
        a1.lineTo(s * 0.66, s * 0.25);
        a1.lineTo(s * 0.50, s * 0.36);
        a1.closeSubpath();
        QPainterPath a2;
        a2.moveTo(s * 0.50, s * 0.88);
        a2.lineTo(s * 0.34, s * 0.75);
        a2.lineTo(s * 0.50, s * 0.64);
        a2.closeSubpath();
        p.drawPath(a1);
        p.drawPath(a2);
        break;
    }
    case Pic::Go: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1F, 0x5F, 0xB0));
        QPainterPath arrow;
        arrow.moveTo(s * 0.12, s * 0.38);
        arrow.lineTo(s * 0.52, s * 0.38);
        arrow.lineTo(s * 0.52, s * 0.18);
        arrow.lineTo(s * 0.88, s * 0.5);
        arrow.lineTo(s * 0.52, s * 0.82);
        arrow.lineTo(s * 0.52, s * 0.62);
        arrow.lineTo(s * 0.12, s * 0.62);
        arrow.closeSubpath();
        p.drawPath(arrow);
        break;
    }
    }
    return pm;
}

// Tool tips render text that looks like markup as rich text; feed titles and
// addresses come from outside and are always shown as they are.
QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // The escaped text stays inside a paragraph, so the tool tip is still rendered as rich text
    // and its entities show as the original characters.
    return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QString fileDateText(const QDateTime &dt)
{
    // Date and time in the user's system locale, used for the modification time of the news file.
    return DateText::shortDateTime(dt, QLocale::system());
}

} // namespace

// ---------------------------------------------------------------- TickerPicture

TickerPicture::TickerPicture(const QPixmap &normal, const QPixmap &pressed, QWidget *parent)
    : QLabel(parent), m_normal(normal), m_pressed(pressed)
{
    // Scaled contents let the label stretch the pixmap to whatever geometry layoutControls gives
    // it.
    setPixmap(m_normal);
    setScaledContents(true);
    setCursor(Qt::PointingHandCursor);
}

void TickerPicture::showNormalLook()
{
    m_pressedLook = false;
    setPixmap(m_normal);
}

void TickerPicture::showPressedLook()
{
    // Pictures built without a pressed pixmap, such as the rotation stop and resume pictures, keep
    // their normal look.
    if (m_pressed.isNull())
        return;
    m_pressedLook = true;
    setPixmap(m_pressed);
}

void TickerPicture::mousePressEvent(QMouseEvent *e)
{
    // Only the left button drives the picture; other buttons go to QLabel's default handling.
    if (e->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(e);
        return;
    }
    m_down = true;
    emit pressed();
}

void TickerPicture::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(e);
        return;
    }
    const bool wasDown = m_down;
    m_down = false;
    // released is emitted on every left release, but clicked only when the press also started here
    // and the pointer is still inside, so dragging off the picture cancels the click.
    const bool inside = rect().contains(e->position().toPoint());
    emit released(inside);
    if (wasDown && inside)
        emit clicked();
}

// ---------------------------------------------------------------- RssTickerPanel

RssTickerPanel::RssTickerPanel(Settings *settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("picRssReader"));

    // Sizes are in twips: at 96 dpi tw(420) is 28 pixels and tw(195) is 13.
    const int big = tw(420), small = tw(195);
    imgRss = new TickerPicture(drawPicture(Pic::Rss, big, false), drawPicture(Pic::Rss, big, true), this);
    imgRss->setObjectName(QStringLiteral("imgRss"));
    imgRss->setToolTip(QStringLiteral("Otevřít RSS čtečku"));

    imgRssDel = new TickerPicture(drawPicture(Pic::Close, small, false), drawPicture(Pic::Close, small, true), this);
    imgRssDel->setObjectName(QStringLiteral("imgRssDel"));
    imgRssDel->setToolTip(QStringLiteral("Zavřít RSS panel"));

    imgRssScrollStop = new TickerPicture(drawPicture(Pic::Stop, small, false), QPixmap(), this);
    imgRssScrollStop->setObjectName(QStringLiteral("imgRssScrollStop"));
    imgRssScrollStop->setToolTip(QStringLiteral("Vypnout rolování zpráv"));

    imgRssScrollOK = new TickerPicture(drawPicture(Pic::Resume, small, false), QPixmap(), this);
    imgRssScrollOK->setObjectName(QStringLiteral("imgRssScrollOK"));
    imgRssScrollOK->setToolTip(QStringLiteral("Zapnout rolování zpráv"));
    // Only one of the stop and resume pictures is visible at a time; a visible resume picture is
    // what marks a rotation stopped by the user.
    imgRssScrollOK->hide();

    imgRssUpdate = new TickerPicture(drawPicture(Pic::Update, big, false), drawPicture(Pic::Update, big, true), this);
    imgRssUpdate->setObjectName(QStringLiteral("imgRssUpdate"));
    imgRssUpdate->setToolTip(QStringLiteral("Aktualizace nových zpráv"));

    lblRssDate = new QLabel(QStringLiteral("Datum: "), this);
    lblRssDate->setObjectName(QStringLiteral("lblRssDate"));
    lblRssUrl = new QLabel(this);
    lblRssUrl->setObjectName(QStringLiteral("lblRssUrl"));
    // Plain text, so a URL or a date is never read as markup.
    lblRssUrl->setTextFormat(Qt::PlainText);
    lblRssDate->setTextFormat(Qt::PlainText);

    // With scroll bars off and scrolling by item, scrollToItem with PositionAtTop makes the
    // current title the single visible line.
    lstRss = new QListWidget(this);
    lstRss->setObjectName(QStringLiteral("lstRss"));
    QFont f = lstRss->font();
    f.setPointSizeF(9.75);
    lstRss->setFont(f);
    lstRss->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRss->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstRss->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstRss->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    lstRss->setTextElideMode(Qt::ElideRight);
    lstRss->setUniformItemSizes(true);

    lstRssUrl = new QListWidget(this);
    lstRssUrl->setObjectName(QStringLiteral("lstRssUrl"));
    // Hidden list of links whose rows match lstRss row for row.
    lstRssUrl->hide();

    cmdGo = new QToolButton(this);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    cmdGo->setToolTip(QStringLiteral("Přejít na stránku..."));
    cmdGo->setAutoRaise(true);
    cmdGo->setIcon(QIcon(drawPicture(Pic::Go, tw(300), false)));
    cmdGo->setIconSize(QSize(tw(240), tw(240)));

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(5000);

    connect(Timer2, &QTimer::timeout, this, &RssTickerPanel::Timer2_Timer);
    connect(imgRss, &TickerPicture::clicked, this, &RssTickerPanel::openReaderRequested);
    // The close picture acts on press and release instead of clicked: the pressed look appears at
    // once, and the panel closes only if the button is released over it.
    connect(imgRssDel, &TickerPicture::pressed, imgRssDel, &TickerPicture::showPressedLook);
    connect(imgRssDel, &TickerPicture::released, this, [this](bool inside) {
        imgRssDel->showNormalLook();
        if (inside)
            ClosePanel();
    });
    connect(imgRssScrollStop, &TickerPicture::clicked, this, &RssTickerPanel::StopRotation);
    connect(imgRssScrollOK, &TickerPicture::clicked, this, &RssTickerPanel::ResumeRotation);
    // The update runs on press, not on click; repaint paints the pressed look at once, because
    // UpdateNews blocks until the download ends.
    connect(imgRssUpdate, &TickerPicture::pressed, this, [this] {
        imgRssUpdate->showPressedLook();
        imgRssUpdate->repaint();
        UpdateNews();
        // The message box may have taken the button's release.
        imgRssUpdate->showNormalLook();
    });
    connect(imgRssUpdate, &TickerPicture::released, imgRssUpdate, &TickerPicture::showNormalLook);
    connect(cmdGo, &QToolButton::clicked, this, &RssTickerPanel::OpenSelected);
    connect(lstRss, &QListWidget::itemDoubleClicked, this, &RssTickerPanel::OpenSelected);
    connect(lstRss, &QListWidget::currentRowChanged, this, &RssTickerPanel::showSelectedTip);

    // An empty configured address leaves the URL label empty.
    if (!m_settings->RSSurl.isEmpty())
        setFeedUrl(m_settings->RSSurl);

    // tw(510) is 34 pixels at 96 dpi; layoutControls may raise this if the list needs more room.
    setFixedHeight(tw(510));
    layoutControls();
}

int RssTickerPanel::tw(int twips) const
{
    // A DPI that is not positive falls back to 96, and every size is at least one pixel; 1440
    // twips make one inch.
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return qMax(1, qRound(twips * dpi / 1440.0));
}

void RssTickerPanel::setFeedUrl(const QString &url)
{
    lblRssUrl->setText(url);
    lblRssUrl->setToolTip(plainToolTip(url));
    layoutControls();
}

QString RssTickerPanel::feedUrl() const { return lblRssUrl->text(); }

bool RssTickerPanel::isTickerOn() const { return m_settings->RssReaders; }

bool RssTickerPanel::isRotating() const { return Timer2->isActive(); }

void RssTickerPanel::LoadRssReaders()
{
    // With the flag off, the panel is stopped and hidden before the file is read, so nothing is
    // loaded.
    if (!m_settings->RssReaders) {
        Timer2->stop();
        hide();
        return;
    }
    show();
    // The rotation runs unless the user stopped it with the stop picture.
    if (!imgRssScrollOK->isVisibleTo(this))
        Timer2->start();

    bool ok = false;
    const QString path = Paths::readPath(RssStore::kTickerNews);
    const QList<QStringList> records = RssStore::ReadNewsFile(path, &ok);
    // An unreadable news file leaves the lists, the date and the tips as they were.
    if (!ok)
        return;
    QStringList titles, links;
    for (const QStringList &f : records) {
        // Only records whose first field is "1" are listed. Titles are repaired first, and an
        // empty result drops the record together with its link, which keeps the two lists aligned.
        if (f.at(0) != QLatin1String("1"))
            continue;
        const QString title = Feed::RepairFeedText(f.at(1));
        if (title.isEmpty())
            continue;
        titles += title;
        links += f.at(2);
    }
    // A feed with titles replaces the earlier ones; one without keeps them.
    if (!titles.isEmpty()) {
        lstRss->clear();
        lstRssUrl->clear();
        lstRss->addItems(titles);
        lstRssUrl->addItems(links);
        // The counter restarts with the selection, so the next tick shows the second title.
        m_counter = 0;
        lstRss->setCurrentRow(0);
        lstRss->scrollToItem(lstRss->item(0), QAbstractItemView::PositionAtTop);
    } else if (lstRss->currentRow() < 0 && lstRss->count() > 0) {
        lstRss->setCurrentRow(0);
    }
    showSelectedTip();

    // The date shown is the news file's last modification time, not a date taken from the feed.
    lblRssDate->setText(QStringLiteral("Datum: ") + fileDateText(QFileInfo(path).lastModified()));
    layoutControls();
}

void RssTickerPanel::Timer2_Timer()
{
    const int n = lstRss->count();
    // The counter advances, then wraps: with three titles, 2 becomes 3 and then 0, so the first
    // title is shown again. With no titles it stays 0 and nothing moves.
    ++m_counter;
    if (m_counter >= n)
        m_counter = 0;
    if (n == 0)
        return;
    lstRss->setCurrentRow(m_counter);
    lstRss->scrollToItem(lstRss->item(m_counter), QAbstractItemView::PositionAtTop);
    showSelectedTip();
}

void RssTickerPanel::showSelectedTip()
{
    const QListWidgetItem *it = lstRss->currentItem();
    lstRss->setToolTip(it ? plainToolTip(it->text()) : QString());
}

void RssTickerPanel::StopRotation()
{
    Timer2->stop();
    imgRssScrollStop->hide();
    imgRssScrollOK->show();
}

void RssTickerPanel::ResumeRotation()
{
    Timer2->start();
    imgRssScrollOK->hide();
    imgRssScrollStop->show();
}

void RssTickerPanel::OpenSelected()
{
    const int i = lstRss->currentRow();
    // The row must also exist in the link list, which is filled alongside the titles.
    if (i < 0 || i >= lstRssUrl->count())
        return;
    lstRssUrl->setCurrentRow(i);
    // Links come from the feed: only http and https addresses reach the browser.
    ShellOpener::openWebUrl(lstRssUrl->item(i)->text());
}

void RssTickerPanel::ClosePanel()
{
    // Clears the setting itself, then reports the change through tickerFlagChanged.
    m_settings->RssReaders = false;
    Timer2->stop();
    imgRssDel->showNormalLook();
    hide();
    emit tickerFlagChanged(false);
}

void RssTickerPanel::UpdateNews()
{
    // Guards against re-entry: the message boxes below run their own event loop, in which another
    // press on the update picture can arrive.
    if (m_updating)
        return;
    m_updating = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Blocks until RssStore returns; the wait cursor is removed before any message box appears.
    const bool ok = RssStore::UpdateTicker(feedUrl());
    QApplication::restoreOverrideCursor();
    if (ok) {
        // Reloads before emitting newsUpdated, so receivers find the new titles already listed.
        LoadRssReaders();
        emit newsUpdated();
        MsgBox::info(this, kUpdatedMessage);
    } else {
        MsgBox::info(this, kFailedMessage);
    }
    m_updating = false;
}

void RssTickerPanel::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutControls();
}

void RssTickerPanel::layoutControls()
{
    const int w = width();
    imgRss->setGeometry(tw(60), tw(45), tw(420), tw(420));
    imgRssDel->setGeometry(tw(540), tw(45), tw(195), tw(195));
    imgRssScrollStop->setGeometry(tw(540), tw(270), tw(195), tw(195));
    imgRssScrollOK->setGeometry(tw(540), tw(270), tw(195), tw(195));
    imgRssUpdate->setGeometry(tw(795), tw(45), tw(420), tw(420));

    const int left = tw(1290);
    lblRssDate->adjustSize();
    lblRssDate->move(left, 0);
    lblRssUrl->adjustSize();
    // The URL caption follows the date label after a gap of tw(360), 24 pixels at 96 dpi, so a
    // longer date pushes it to the right.
    lblRssUrl->move(lblRssDate->geometry().right() + 1 + tw(360), 0);

    const int top = qMax(tw(225), lblRssDate->height());
    // The list is at least one text line plus its frames high, and never less than tw(255).
    const int listH = qMax(tw(255), lstRss->fontMetrics().height() + 2 * lstRss->frameWidth() + 2);
    // The width leaves room at the right for the go button, but never drops below tw(300).
    lstRss->setGeometry(left, top, qMax(tw(300), w - left - tw(445)), listH);
    cmdGo->setGeometry(w - tw(405), tw(180), tw(375), tw(335));
    // The panel grows when the list would not fit, and never shrinks here.
    if (height() < top + listH)
        setFixedHeight(top + listH);
}
