/*
 * Builds the About window, which is not modal. A grey column of five clickable boxes on the left
 * switches a stacked widget between the program, author, system and licence pages, and the fifth
 * box closes the window. The constructor builds every page first, then loadFacts fills their
 * labels once, then mujClick(0) selects the first page, so both calls depend on the widgets
 * already existing. SystemFacts collects what the system page shows: it reads /proc/meminfo, falls
 * back to sysinfo(), and formats byte counts as kibibytes. showAbout keeps at most one window
 * alive through a guarded static pointer, and StartSysInfo starts the first tool of a fixed list
 * that is found on PATH.
 */
#include "frmabout.h"
#include "platform/screenfit.h"

#include "platform/appinfo.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/shellopener.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <QVBoxLayout>

#include <pwd.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace {
// Fill colour of every page box; only the caption colour and the frame style change when a box
// becomes the chosen one.
const QColor kButtonColor(0xFF, 0xC0, 0x80);    // light orange

QString makerHost() { return QUrl(MakerSite()).host().remove(QRegularExpression(QStringLiteral("^www\\."))); }
QString makerMail() { return QStringLiteral("info@") + makerHost(); }

// Label for one value. It holds plain, mouse-selectable text, so a value that looks like markup is
// shown as typed. The Ignored horizontal policy and the 10-pixel minimum let long values be cut
// instead of widening the fixed-size window.
QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(10);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

// Bold caption of a value row; the parent widget owns the label.
QLabel *fieldCaption(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

// ---- SystemFacts ----

bool SystemFacts::parseMeminfo(const QByteArray &text)
{
    // Each field stays -1 until its line is seen, so a missing line is told apart from a real
    // value of zero.
    qint64 memTotal = -1, memFree = -1, memAvailable = -1, swapTotal = -1, swapFree = -1;
    for (const QByteArray &line : text.split('\n')) {
        const int colon = line.indexOf(':');
        // Lines without a colon, or with the colon first and so no key, are skipped.
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon);
        QByteArray rest = line.mid(colon + 1).trimmed();
        qint64 factor = 1;
        // Values with a " kB" unit are kibibytes: "MemTotal:  16384 kB" gives v = 16384 and factor
        // 1024, so 16777216 bytes.
        if (rest.endsWith(" kB")) {
            rest.chop(3);
            factor = 1024;
        }
        bool ok = false;
        const qint64 v = rest.trimmed().toLongLong(&ok);
        // A value that is not a whole number drops only that line; the parse goes on.
        if (!ok)
            continue;
        if (key == "MemTotal")
            memTotal = v * factor;
        else if (key == "MemFree")
            memFree = v * factor;
        else if (key == "MemAvailable")
            memAvailable = v * factor;
        else if (key == "SwapTotal")
            swapTotal = v * factor;
        else if (key == "SwapFree")
            swapFree = v * factor;
    }
    // Only MemTotal is required; when it is missing, gather falls back to sysinfo().
    if (memTotal < 0)
        return false;
    physTotal = memTotal;
    // What programs can still get: the available memory (free plus reclaimable caches).
    physFree = memAvailable >= 0 ? memAvailable : memFree;
    // Missing swap adds nothing, so the virtual total is never below the physical total.
    virtTotal = memTotal + qMax<qint64>(0, swapTotal);
    // Free virtual memory stays unknown (-1) when neither MemAvailable nor MemFree was read; 4 GiB
    // available plus 2 GiB SwapFree gives 6 GiB.
    virtFree = physFree >= 0 ? physFree + qMax<qint64>(0, swapFree) : -1;
    return true;
}

// Fills what it can and leaves the rest empty or -1, so each label of the system page can be blank
// on its own.
SystemFacts SystemFacts::gather()
{
    SystemFacts f;
    f.os = QSysInfo::prettyProductName();
    f.version = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion() + QStringLiteral(" (")
                + QSysInfo::currentCpuArchitecture() + QLatin1Char(')');
    // Takes the name of the effective user from the password database; the USER variable is read
    // only when that lookup gives no name.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        f.user = QString::fromLocal8Bit(pw->pw_name);
    else
        f.user = qEnvironmentVariable("USER");
    f.computer = QSysInfo::machineHostName().trimmed();
    // Screen size in device pixels: a 1920 x 1080 geometry at ratio 2 gives 3840 x 2160. Without a
    // primary screen the size stays invalid and the page leaves the monitor blank.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        f.screen = s->geometry().size() * s->devicePixelRatio();

    QFile mem(QStringLiteral("/proc/meminfo"));
    // sysinfo() is used only when /proc/meminfo cannot be opened or lacks MemTotal; when both
    // fail, every memory value stays -1.
    if (!(mem.open(QIODevice::ReadOnly) && f.parseMeminfo(mem.readAll()))) {
        struct sysinfo si {};
        if (sysinfo(&si) == 0) {
            // mem_unit scales every count below; a unit of zero is treated as 1.
            const qint64 unit = si.mem_unit ? qint64(si.mem_unit) : 1;
            // Each total is cast to 64 bits before it is multiplied by the unit.
            f.physTotal = qint64(si.totalram) * unit;
            f.physFree = qint64(si.freeram + si.bufferram) * unit;
            f.virtTotal = qint64(si.totalram + si.totalswap) * unit;
            f.virtFree = qint64(si.freeram + si.bufferram + si.freeswap) * unit;
        }
    }
    return f;
}

// Unknown (-1) gives an empty label. Otherwise the bytes are cut to whole kibibytes: 1536 bytes
// gives " 1 kB", and 1264345088 gives 1234712 grouped by the current locale's separator.
QString SystemFacts::memoryText(qint64 bytes)
{
    if (bytes < 0)
        return QString();
    return QLatin1Char(' ') + QLocale().toString(bytes / 1024) + QStringLiteral(" kB");
}

// ---- AboutPageButton ----

AboutPageButton::AboutPageButton(int index, const QString &text, QWidget *parent)
    : QFrame(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("picButton%1").arg(index));
    // StrongFocus lets Tab reach the box; focusInEvent then turns that focus into a page change.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Without auto-fill, the palette's Window colour would not paint the box's background.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kButtonColor);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setLineWidth(2);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(6, 4, 6, 4);
    label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lblButton%1").arg(index));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    h->addWidget(label);
    setMinimumHeight(34);
    // Every box starts unchosen; frmAbout chooses page 0 once all boxes exist.
    setChosen(false);
}

void AboutPageButton::setChosen(bool chosen)
{
    m_chosen = chosen;
    // The chosen box lies flat with a dark edge, the others stand out.
    setFrameStyle(chosen ? (QFrame::Box | QFrame::Plain) : (QFrame::Panel | QFrame::Raised));
    // The label sets no colour of its own, so the dark red or black given here through the palette
    // reaches the caption.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, chosen ? QColor(0x80, 0x00, 0x00) : Qt::black);
    setPalette(p);
}

// A click counts only when the left button is released inside the box, so dragging off the box
// cancels the press.
void AboutPageButton::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit activated(m_index);
}

void AboutPageButton::keyPressEvent(QKeyEvent *e)
{
    // Space, Return and Enter act as a click. Other keys go on to QFrame, so Tab still moves the
    // focus.
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit activated(m_index);
        return;
    }
    QFrame::keyPressEvent(e);
}

// Indexes 0 to 3 match the stacked pages; index 4 is the closing box.
void AboutPageButton::focusInEvent(QFocusEvent *e)
{
    QFrame::focusInEvent(e);
    // Moving the focus onto a page box shows its page; the closing box closes
    // only when pressed, so that moving through the boxes never closes the window.
    if (m_index < 4 && (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason))
        emit activated(m_index);
}

// ---- frmAbout ----

frmAbout::frmAbout(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("  O programu Varnel Text Editor"));
    // The window deletes itself when closed, which turns the QPointer in showAbout null, so the
    // next call builds a fresh window.
    setAttribute(Qt::WA_DeleteOnClose);

    // No left or top margin, so the grey column touches the window edge; the right and bottom
    // margins frame the pages.
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 8, 8);
    h->setSpacing(8);

    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("picMenu"));
    column->setAutoFillBackground(true);
    QPalette cp = column->palette();
    cp.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    column->setPalette(cp);
    auto *cv = new QVBoxLayout(column);
    cv->setContentsMargins(6, 8, 6, 8);
    cv->setSpacing(6);
    // Captions in stack order; index 4 has no page and closes the window through mujClick.
    const QString captions[5] = {QStringLiteral("  Program"), QStringLiteral("  Autor"), QStringLiteral("  Systém"),
                                 QStringLiteral("  Licence"), QStringLiteral("  Konec")};
    for (int i = 0; i < 5; ++i) {
        picButton[i] = new AboutPageButton(i, captions[i], column);
        // The stretch placed before the last box pushes the closing box to the bottom of the
        // column.
        if (i == 4)
            cv->addStretch(1);
        cv->addWidget(picButton[i]);
        connect(picButton[i], &AboutPageButton::activated, this, &frmAbout::mujClick);
    }
    column->setFixedWidth(130);
    h->addWidget(column);

    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    picProgram = buildProgramPage();
    picAuthor = buildAuthorPage();
    picSystem = buildSystemPage();
    picLicence = buildLicencePage();
    // Pages go in as 0 program, 1 author, 2 system, 3 licence; mujClick and currentPage rely on
    // this order.
    for (QWidget *p : {picProgram, picAuthor, picSystem, picLicence})
        pages->addWidget(p);
    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 8, 0, 0);
    right->addWidget(pages);
    h->addLayout(right, 1);

    // Loaded only after all four pages exist, because loadFacts writes into their labels.
    loadFacts();
    // Selecting page 0 also marks its box as chosen and the others as not.
    mujClick(0);
    // At least 600 x 400, larger when the fonts need more room; the size is fixed afterwards, so
    // the window cannot be resized.
    setFixedSize(QSize(600, 400).expandedTo(sizeHint()));
}

// A second call while the window lives shows the same window again, whatever parent is passed; the
// parent counts only when a new window is built.
frmAbout *frmAbout::showAbout(QWidget *parent)
{
    static QPointer<frmAbout> one;
    if (!one)
        one = new frmAbout(parent);
    fitToScreen(one, true);
    one->show();
    one->raise();
    one->activateWindow();
    return one;
}

QWidget *frmAbout::buildProgramPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("picProgram"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    lblTitle = new QLabel(QStringLiteral("   Varnel Text Editor"), page);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // Fixed Arial 24 bold on a light grey band; the vertical margins give the band its height.
    QFont tf(QStringLiteral("Arial"), 24);
    tf.setBold(true);
    lblTitle->setFont(tf);
    lblTitle->setAutoFillBackground(true);
    QPalette tp = lblTitle->palette();
    tp.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    tp.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
    lblTitle->setPalette(tp);
    lblTitle->setContentsMargins(0, 10, 0, 10);
    v->addWidget(lblTitle);

    auto *g = new QGridLayout;
    g->setContentsMargins(4, 12, 4, 4);
    g->setVerticalSpacing(8);
    lblVerze = valueLabel(page, "lblVerze");
    lblSpolecnost = valueLabel(page, "lblSpolecnost");
    lblExe = valueLabel(page, "lblExe");
    lblCesta = valueLabel(page, "lblCesta");
    lblPopis = valueLabel(page, "lblPopis");
    lblPopis->setWordWrap(true);
    // Each row puts the caption in column 0, aligned to the top so it lines up with the first line
    // of a wrapped value, and the value in column 1.
    int r = 0;
    for (auto [cap, val] : {std::pair{" Verze:", lblVerze}, {" Společnost:", lblSpolecnost}, {" Název EXE:", lblExe},
                            {" Cesta:", lblCesta}, {" Popis:", lblPopis}}) {
        g->addWidget(fieldCaption(page, QString::fromUtf8(cap)), r, 0, Qt::AlignTop);
        g->addWidget(val, r, 1);
        ++r;
    }
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    v->addStretch(1);
    return page;
}

QWidget *frmAbout::buildAuthorPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("picAuthor"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(4, 0, 4, 0);
    auto *head = new QLabel(QStringLiteral("Varnel"), page);
    QFont hf = head->font();
    hf.setPointSize(hf.pointSize() + 8);
    hf.setBold(true);
    head->setFont(hf);
    v->addWidget(head);
    auto *text = new QLabel(QStringLiteral("Varnel Text Editor vzniká v dílně Varnel jako svobodný program pro všechny, "
                                           "kdo píší texty a webové stránky ručně.\n\n"
                                           "Připomínky, hlášení chyb a náměty na vylepšení uvítáme na adrese níže. "
                                           "Na webu najdete novinky, nové verze a návody."),
                            page);
    text->setWordWrap(true);
    v->addWidget(text);
    v->addSpacing(10);

    auto *g = new QGridLayout;
    g->setVerticalSpacing(8);
    // The site and address are HTML-escaped before they go into the link markup, because these
    // labels render rich text.
    lblWeb = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(MakerSite().toHtmlEscaped()), page);
    lblWeb->setObjectName(QStringLiteral("lblWeb"));
    lblMail = new QLabel(QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(makerMail().toHtmlEscaped()), page);
    lblMail->setObjectName(QStringLiteral("lblMail"));
    for (QLabel *l : {lblWeb, lblMail}) {
        l->setTextFormat(Qt::RichText);
        l->setTextInteractionFlags(Qt::TextBrowserInteraction);
        l->setCursor(Qt::PointingHandCursor);
        // Link clicks reach ShellOpener through linkActivated, which opens the address with the
        // system handler.
        connect(l, &QLabel::linkActivated, this, [](const QString &url) { ShellOpener::openUrl(url); });
    }
    g->addWidget(fieldCaption(page, QStringLiteral(" Web:")), 0, 0);
    g->addWidget(lblWeb, 0, 1);
    g->addWidget(fieldCaption(page, QStringLiteral(" E-mail:")), 1, 0);
    g->addWidget(lblMail, 1, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    v->addStretch(1);
    auto *lic = new QLabel(QStringLiteral("Program se šíří pod licencí GNU GPL verze 3 nebo novější (viz stránka Licence)."), page);
    lic->setWordWrap(true);
    v->addWidget(lic);
    return page;
}

QWidget *frmAbout::buildSystemPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("picSystem"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(4, 0, 4, 0);
    auto *g = new QGridLayout;
    g->setVerticalSpacing(6);
    lblOS = valueLabel(page, "lblOS");
    lblOSVersion = valueLabel(page, "lblOSVersion");
    lblUser = valueLabel(page, "lblUser");
    lblComputer = valueLabel(page, "lblComputer");
    lblMonitor = valueLabel(page, "lblMonitor");
    lblPhysTotal = valueLabel(page, "lblPhysTotal");
    lblPhysFree = valueLabel(page, "lblPhysFree");
    lblVirtTotal = valueLabel(page, "lblVirtTotal");
    lblVirtFree = valueLabel(page, "lblVirtFree");
    int r = 0;
    // Nine rows whose values loadFacts fills in later.
    for (auto [cap, val] : {std::pair{" Operační systém:", lblOS}, {" Verze systému:", lblOSVersion},
                            {" Název uživatele:", lblUser}, {" Název počítače:", lblComputer}, {" Monitor:", lblMonitor},
                            {" Celá fyz. paměť:", lblPhysTotal}, {" Volná fyz. paměť:", lblPhysFree},
                            {" Celá vir. paměť:", lblVirtTotal}, {" Volná vir. paměť:", lblVirtFree}}) {
        g->addWidget(fieldCaption(page, QString::fromUtf8(cap)), r, 0);
        g->addWidget(val, r, 1);
        ++r;
    }
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    v->addStretch(1);
    cmdSysInfo = new QPushButton(QStringLiteral("Více systémových informací"), page);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setMinimumWidth(cmdSysInfo->sizeHint().width() + 16);
    auto *b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(cmdSysInfo);
    v->addLayout(b);
    // The button's checked argument is dropped, and StartSysInfo's result is not used here.
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    return page;
}

QWidget *frmAbout::buildLicencePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("picLicence"));
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    rtbLicence = new QPlainTextEdit(page);
    rtbLicence->setObjectName(QStringLiteral("rtbLicence"));
    // Read-only: the page only shows the licence, and nothing typed into it could be saved.
    rtbLicence->setReadOnly(true);
    rtbLicence->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    v->addWidget(rtbLicence);
    return page;
}

// loadFacts treats a result that is not a regular file as no licence file at all.
QString frmAbout::licencePath() { return Paths::findNoCase(Paths::programPath(QStringLiteral("\\licence.txt"))); }

// Shown when the licence file is missing, cannot be opened, or decodes to empty text.
QString frmAbout::defaultLicenceText()
{
    return QStringLiteral(
        "Varnel Text Editor\n\n"
        "Tento program je svobodný software: můžete jej šířit a upravovat podle ustanovení licence "
        "GNU General Public License, jak ji vydala Free Software Foundation, a to buď verze 3 této licence, "
        "nebo (podle vaší volby) kterékoli pozdější verze.\n\n"
        "Program je šířen v naději, že bude užitečný, avšak BEZ JAKÉKOLIV ZÁRUKY, i bez předpokládané záruky "
        "PRODEJNOSTI nebo VHODNOSTI PRO URČITÝ ÚČEL. Podrobnosti najdete v licenci GNU General Public License.\n\n"
        "Úplné znění licence (soubor licence.txt) nebylo u programu nalezeno; najdete je na adrese "
        "https://www.gnu.org/licenses/gpl-3.0.html.\n\n"
        "SPDX-License-Identifier: GPL-3.0-or-later\n");
}

void frmAbout::loadFacts()
{
    // 1. the program
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    QStringList nums;
    for (int i = 0; i < 3; ++i)
        nums << (i < parts.size() && !parts.at(i).isEmpty() ? parts.at(i) : QStringLiteral("0"));
    lblVerze->setText(QLatin1Char(' ') + nums.join(QLatin1Char('.')));
    lblSpolecnost->setText(QStringLiteral(" Varnel (") + MakerSite() + QLatin1Char(')'));
    lblExe->setText(QLatin1Char(' ') + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    lblCesta->setText(QLatin1Char(' ') + QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    // The tooltip holds the whole path, which the label may cut off in the fixed-width window.
    lblCesta->setToolTip(lblCesta->text().trimmed());
    lblPopis->setText(QStringLiteral(" Editor textových a webových dokumentů s českým prostředím"));

    // 2. the licence
    const QString lic = licencePath();
    QString text;
    // A missing or unopenable file, or one that decodes to nothing, leaves text empty, and then
    // the built-in text is shown.
    if (QFileInfo(lic).isFile()) {
        QFile f(lic);
        if (f.open(QIODevice::ReadOnly))
            text = TextFile::decodeDocument(f.readAll()).text;
    }
    rtbLicence->setPlainText(text.isEmpty() ? defaultLicenceText() : text);

    // 3. - 7. the system
    const SystemFacts s = SystemFacts::gather();
    // Empty facts stay empty; the others get the leading blank that every value label uses.
    auto blank = [](const QString &t) { return t.isEmpty() ? QString() : QLatin1Char(' ') + t; };
    lblOS->setText(blank(s.os));
    lblOSVersion->setText(blank(s.version));
    lblUser->setText(blank(s.user));
    lblComputer->setText(blank(s.computer));
    // An invalid screen size, as when there is no primary screen, leaves the monitor label blank.
    lblMonitor->setText(s.screen.isValid() ? QStringLiteral(" %1 x %2").arg(s.screen.width()).arg(s.screen.height()) : QString());
    lblPhysTotal->setText(SystemFacts::memoryText(s.physTotal));
    lblPhysFree->setText(SystemFacts::memoryText(s.physFree));
    lblVirtTotal->setText(SystemFacts::memoryText(s.virtTotal));
    lblVirtFree->setText(SystemFacts::memoryText(s.virtFree));
}

int frmAbout::currentPage() const { return pages->currentIndex(); }

void frmAbout::keyPressEvent(QKeyEvent *e)
{
    // Escape closes the window, as it closes the program's dialogs.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Index 4 closes the window, and indexes outside 0 to 4 are ignored. Any other index marks exactly
// one box as chosen and shows the matching page. Calling it again with the current index only sets
// the same state again.
void frmAbout::mujClick(int index)
{
    if (index == 4) {
        close();
        return;
    }
    if (index < 0 || index > 3)
        return;
    // The loop covers the closing box too, so it is never left marked as chosen.
    for (int i = 0; i < 5; ++i)
        picButton[i]->setChosen(i == index);
    pages->setCurrentIndex(index);
}

// Names are tried in this order, so when several are installed the earliest one in the list wins.
QStringList frmAbout::sysInfoTools()
{
    return {QStringLiteral("gnome-system-monitor"), QStringLiteral("plasma-systemmonitor"), QStringLiteral("ksysguard"),
            QStringLiteral("mate-system-monitor"),  QStringLiteral("xfce4-taskmanager"),    QStringLiteral("lxtask"),
            QStringLiteral("hardinfo2"),            QStringLiteral("hardinfo"),             QStringLiteral("qps")};
}

// Looks each name up on PATH in the list's order and returns the first full path found.
QString frmAbout::findSysInfoTool()
{
    for (const QString &name : sysInfoTools()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

bool frmAbout::StartSysInfo()
{
    // Only programs of the fixed list, found on PATH, ever start from here.
    const QString tool = findSysInfoTool();
    // The tool is started detached with no arguments, so it outlives this window; a failed start
    // gets the same message as a tool that is not found.
    if (!tool.isEmpty() && QProcess::startDetached(tool, {}))
        return true;
    MsgBox::info(this, QStringLiteral("La información del sistema no está disponible en este momento."));
    return false;
}
