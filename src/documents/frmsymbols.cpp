/*
 * Shows the Windows-1250 codes 33 to 255 as a grid of labels inside picView, in a font chosen from
 * the installed families. loadSymbols rebuilds the cells from m_offset whenever the scroll bar
 * moves; the first layout also discovers m_perRow and m_scrollMax, which then fix the scroll
 * range. The event filter connects the mouse to the grid: entering a cell shows the magnifier and
 * its code, and a left click appends the cell's character to txtInsert. Apply puts that text into
 * the active document's selection in txtInsert's font family, and Copy puts it on the clipboard.
 */
#include "frmsymbols.h"

#include "docwindow.h"
#include "documenthost.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/helplauncher.h"
#include "platform/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// 223 = 255 - 33 + 1. In loadSymbols the index i runs from 1 to 223 and maps to code i + offset +
// 32, so at offset 0, i = 1 is code 33.
constexpr int kCodes = 223;   // codes 33 ... 255

// The character of a code, or nothing for the codes that are no character to
// insert (DEL and the bytes Windows-1250 leaves unassigned).
QString characterOf(int code)
{
    // Codes whose character is a control character give an empty string. Their cells show nothing,
    // and pickCell ignores them.
    const QChar c = Cp1250::charOf(uchar(code));
    if (c.category() == QChar::Other_Control)
        return QString();
    return QString(c);
}
} // namespace

frmSymbols::frmSymbols(DocumentHost *host, QWidget *parent)
    : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmSymbols"));
    setWindowTitle(QStringLiteral("  Symboly..."));
    // open creates the dialog on the stack, so Qt must not delete it when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *lblFont = new QLabel(QStringLiteral("Písmo:"), this);
    lblFont->setObjectName(QStringLiteral("lblFontName"));
    cobFontName = new QComboBox(this);
    cobFontName->setObjectName(QStringLiteral("cobFontName"));
    // 3600 twips is two and a half inches.
    cobFontName->setMinimumWidth(twipsToPx(3600));
    cobFontName->setMaxVisibleItems(20);
    lblFont->setBuddy(cobFontName);
    top->addWidget(lblFont);
    top->addWidget(cobFontName);
    top->addStretch(1);
    v->addLayout(top);

    auto *grid = new QHBoxLayout;
    grid->setSpacing(0);
    picView = new QWidget(this);
    picView->setObjectName(QStringLiteral("picView"));
    picView->setAutoFillBackground(true);
    QPalette pal = picView->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    picView->setPalette(pal);
    picView->setFixedSize(twipsToPx(kViewWidth), twipsToPx(kViewHeight));
    picView->setFocusPolicy(Qt::StrongFocus);
    vsbSymbols = new QScrollBar(Qt::Vertical, this);
    vsbSymbols->setObjectName(QStringLiteral("vsbSymbols"));
    vsbSymbols->setFixedHeight(picView->height());
    grid->addWidget(picView);
    grid->addWidget(vsbSymbols);
    grid->addStretch(1);
    v->addLayout(grid);

    // The magnifier is a child of picView so that it shares the cells' coordinates. Being
    // transparent for the mouse, it never takes Enter or Leave away from the cell beneath it.
    lblDisplay = new QLabel(picView);
    lblDisplay->setObjectName(QStringLiteral("lblDisplay"));
    lblDisplay->setFixedSize(twipsToPx(kDisplay), twipsToPx(kDisplay));
    lblDisplay->setAlignment(Qt::AlignCenter);
    lblDisplay->setFrameShape(QFrame::Box);
    lblDisplay->setAutoFillBackground(true);
    QPalette dp = lblDisplay->palette();
    dp.setColor(QPalette::Window, QColor(0xFF, 0xDE, 0xAD));
    dp.setColor(QPalette::WindowText, Qt::black);
    lblDisplay->setPalette(dp);
    lblDisplay->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblDisplay->hide();

    lblChar = new QLabel(this);
    lblChar->setObjectName(QStringLiteral("lblChar"));
    lblChar->setFrameShape(QFrame::StyledPanel);
    lblChar->setFrameShadow(QFrame::Sunken);
    lblChar->setMinimumHeight(fontMetrics().height() + 6);
    v->addWidget(lblChar);

    auto *ins = new QHBoxLayout;
    auto *lblInsert = new QLabel(QStringLiteral("Vybrané znaky:"), this);
    lblInsert->setObjectName(QStringLiteral("lblInsert"));
    txtInsert = new QLineEdit(this);
    txtInsert->setObjectName(QStringLiteral("txtInsert"));
    lblInsert->setBuddy(txtInsert);
    ins->addWidget(lblInsert);
    ins->addWidget(txtInsert, 1);
    v->addLayout(ins);

    auto *buttons = new QHBoxLayout;
    cmdHelp = new QPushButton(QStringLiteral("Nápo&věda"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdCopy = new QPushButton(QStringLiteral("&Kopírovat"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdApply = new QPushButton(QStringLiteral("&Použít"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    // Only Apply stays auto-default, so Enter inserts the picked characters.
    cmdApply->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Zrušit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {cmdHelp, cmdCopy, cmdApply, cmdCancel})
        b->setAutoDefault(false);
    cmdApply->setAutoDefault(true);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdCancel);
    v->addLayout(buttons);

    connect(cmdApply, &QPushButton::clicked, this, &frmSymbols::cmdApply_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmSymbols::cmdCopy_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("symbols.htm"), this); });
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, cmdHelp, &QPushButton::click);

    // Moving over the background, the font label or the status line hides the magnifier.
    for (QWidget *w : {static_cast<QWidget *>(picView), static_cast<QWidget *>(lblFont),
                       static_cast<QWidget *>(lblChar), static_cast<QWidget *>(this)})
        w->installEventFilter(this);

    // Load: the document's font, all screen fonts, the grid.
    QString family;
    // With no host or no active document, the family stays empty and the dialog's own font is used
    // further down.
    if (m_host)
        if (DocWindow *w = m_host->activeDocument())
            family = w->rtbText->Font().family();
    QStringList families = QFontDatabase::families();
    // A document font that is not installed is appended so the list can still select it. Sorting
    // before removeDuplicates keeps one entry per family.
    if (!family.isEmpty() && !families.contains(family))
        families << family;
    families.sort(Qt::CaseInsensitive);
    families.removeDuplicates();
    cobFontName->addItems(families);
    if (family.isEmpty())
        family = font().family();
    // findText returns -1 for an unknown family; max(0, ...) then selects the first entry.
    cobFontName->setCurrentIndex(std::max(0, cobFontName->findText(family)));
    // Called by hand because the combo's signal is connected only afterwards. It must run before
    // loadSymbols, which builds the cells in m_family.
    setSymbolFont(cobFontName->currentText());
    connect(cobFontName, &QComboBox::currentTextChanged, this, &frmSymbols::setSymbolFont);

    m_offset = 0;
    loadSymbols();
    // The range is known only after the first layout has counted m_scrollMax. valueChanged is
    // connected after setRange, so building the dialog triggers no reload.
    vsbSymbols->setRange(0, m_scrollMax);
    vsbSymbols->setEnabled(m_scrollMax > 0);
    connect(vsbSymbols, &QScrollBar::valueChanged, this, &frmSymbols::scrolled);
}

void frmSymbols::open(DocumentHost &h)
{
    DocWindow *w = h.activeDocument();
    // Nothing opens when there is no active document or when the active document is a web
    // document.
    if (!w || w->isWeb())
        return;
    frmSymbols dlg(&h, h.dialogParent());
    Dialogs::exec(&dlg);
}

// The code is the property that loadSymbols sets on each cell; a null cell gives 0.
int frmSymbols::codeOf(const QLabel *cell) { return cell ? cell->property("code").toInt() : 0; }

void frmSymbols::clearCells()
{
    qDeleteAll(m_cells);
    m_cells.clear();
}

void frmSymbols::loadSymbols()
{
    // Worked layout, taking the view as exactly 8800 by 3720 twips. Cells start at 100 and step by
    // 355 (w - 20, so neighbours share a border). A row wraps once left exceeds 8425, that is at i
    // - first = 24, so i = 25 starts row 1 and m_perRow becomes 24. A row adds to m_scrollMax once
    // 375 + 355 * row exceeds 3720, which happens from row 10 on. The 223 codes need only rows 0
    // to 9, so at offset 0 the maximum stays 0.
    const int w = kCell, h = kCell;
    const int viewWidth = pxToTwips(picView->width());
    const int viewHeight = pxToTwips(picView->height());
    // picView stays hidden while its cells are deleted and recreated, and it is shown again at the
    // end.
    picView->hide();
    clearCells();
    m_scrollMax = 0;
    int row = 0, first = 1;
    QFont cellFont(m_family);
    cellFont.setPointSizeF(9.75);
    for (int i = 1; i <= kCodes; ++i) {
        const int code = i + m_offset + 32;
        if (code > 255)
            break;
        int left = 100 + (i - first) * (w - 20);
        if (left > viewWidth - w) {
            first = i;
            ++row;
            // m_perRow is taken from the first wrap and kept across reloads; scrolled multiplies
            // by it.
            if (m_perRow == 0)
                m_perRow = i - 1;
            if (h + (h - 20) * row > viewHeight)
                ++m_scrollMax;
            left = 100;
        }
        // Row 0 sits at lround(355 * 0.2) = 71 twips, and row 1 at 426.
        const int top = int(std::lround((h - 20) * (row + 0.2)));
        auto *cell = new QLabel(characterOf(code), picView);
        cell->setObjectName(QStringLiteral("lblSymbol"));
        cell->setProperty("index", i);
        cell->setProperty("code", code);
        cell->setTextFormat(Qt::PlainText);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFrameShape(QFrame::Box);
        cell->setFont(cellFont);
        cell->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(w), twipsToPx(h));
        cell->setCursor(Qt::PointingHandCursor);
        // Each cell reports its mouse events to eventFilter.
        cell->installEventFilter(this);
        cell->show();
        m_cells << cell;
    }
    // New cells are stacked above the older children, so the magnifier is raised back on top.
    lblDisplay->raise();
    picView->show();
}

void frmSymbols::scrolled(int value)
{
    hideDisplay();
    // One scroll step moves one row. For example, value 1 with 24 cells per row gives offset 24,
    // so the first code shown is 57.
    m_offset = value * m_perRow;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    loadSymbols();
    QApplication::restoreOverrideCursor();
    picView->setFocus();
}

void frmSymbols::setSymbolFont(const QString &family)
{
    m_family = family;
    QFont cellFont(family);
    cellFont.setPointSizeF(9.75);
    for (QLabel *c : std::as_const(m_cells))
        c->setFont(cellFont);
    QFont big(family);
    big.setPointSizeF(24);
    lblDisplay->setFont(big);
    QFont ins(family);
    // The insert box uses at least 11 points. Its family is the one Apply passes to the document
    // together with the text.
    ins.setPointSizeF(std::max<qreal>(font().pointSizeF(), 11));
    txtInsert->setFont(ins);
}

void frmSymbols::hoverCell(QLabel *cell)
{
    // The magnifier goes to the lower right of the cell, or to its left or above
    // it where it would leave the view.
    const int viewWidth = pxToTwips(picView->width());
    const int viewHeight = pxToTwips(picView->height());
    // The magnifier starts one cell's width right of and below the cell. When 750 more would pass
    // the view's edge, it moves back 1125, ending just before the cell. For example, the last cell
    // of a row, at 8265, gives 8640; 8640 + 750 exceeds 8800, so the magnifier goes to 7515.
    int left = pxToTwips(cell->x()) + kCell;
    int top = pxToTwips(cell->y()) + kCell;
    if (left + 750 > viewWidth)
        left -= 1125;
    if (top + 750 > viewHeight)
        top -= 1125;
    lblDisplay->move(twipsToPx(left), twipsToPx(top));
    lblDisplay->setText(cell->text());
    lblDisplay->show();
    lblDisplay->raise();
    lblChar->setText(QStringLiteral("ANSI ") + QString::number(codeOf(cell)));
}

void frmSymbols::hideDisplay() { lblDisplay->hide(); }

void frmSymbols::pickCell(QLabel *cell)
{
    if (!cell || cell->text().isEmpty())
        return;
    // QLineEdit::insert replaces any selected text in the box; otherwise the character goes in at
    // the cursor.
    txtInsert->insert(cell->text());
}

void frmSymbols::cmdApply_Click()
{
    const QString text = txtInsert->text();
    DocWindow *w = m_host ? m_host->activeDocument() : nullptr;
    // Nothing picked: the document's selection stays as it is.
    if (!w || w->isWeb() || text.isEmpty())
        return;
    // The font and the text are applied to the current selection inside one change group. The box
    // is cleared afterwards, and the dialog stays open.
    w->beginChangeGroup();
    w->rtbText->setSelFontName(txtInsert->font().family());
    w->rtbText->setSelText(text);
    w->endChangeGroup();
    txtInsert->clear();
}

void frmSymbols::cmdCopy_Click()
{
    // With nothing selected, the whole text is copied. Either way the box is emptied afterwards,
    // even when nothing was copied.
    if (!txtInsert->hasSelectedText())
        txtInsert->selectAll();
    const QString text = txtInsert->selectedText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
    txtInsert->clear();
}

bool frmSymbols::eventFilter(QObject *o, QEvent *e)
{
    auto *cell = qobject_cast<QLabel *>(o);
    // Cells are recognised as labels whose parent is picView, excluding the magnifier.
    if (cell && cell->parent() == picView && cell != lblDisplay) {
        switch (e->type()) {
        case QEvent::Enter:
            hoverCell(cell);
            break;
        case QEvent::Leave:
            hideDisplay();
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
                pickCell(cell);
                // The left press is consumed, so it goes no further than the filter.
                return true;
            }
            break;
        default:
            break;
        }
        return QDialog::eventFilter(o, e);
    }
    // Entering the background, the font label, the status line or the dialog itself, or moving
    // over picView's uncovered area, hides the magnifier.
    if (e->type() == QEvent::Enter || (e->type() == QEvent::MouseMove && o == picView))
        hideDisplay();
    return QDialog::eventFilter(o, e);
}
