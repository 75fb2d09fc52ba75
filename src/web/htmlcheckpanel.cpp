/*
 * Lists check findings in a four-column tree, under a label with counts per kind and a close
 * button. setFindings keeps a copy of the findings and stores each row's index into that copy, so
 * activate can emit goTo with the whole Finding; setNote clears both. Escape in the panel or its
 * list emits closeRequested, and Enter or a double-click on the list activates the current row.
 */
#include "htmlcheckpanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Icons come from the current theme; a theme without that name leaves the kind cell without an
// icon.
QIcon kindIcon(HtmlCheck::Kind k)
{
    switch (k) {
    case HtmlCheck::Kind::Error: return QIcon::fromTheme(QStringLiteral("dialog-error"));
    case HtmlCheck::Kind::Warning: return QIcon::fromTheme(QStringLiteral("dialog-warning"));
    case HtmlCheck::Kind::Access: return QIcon::fromTheme(QStringLiteral("dialog-information"));
    }
    return {};
}
} // namespace

HtmlCheckPanel::HtmlCheckPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picCheck"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 2, 0, 0);
    v->setSpacing(2);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(4, 0, 2, 0);
    lblCheck = new QLabel(this);
    lblCheck->setObjectName(QStringLiteral("lblCheck"));
    cmdCloseCheck = new QToolButton(this);
    cmdCloseCheck->setObjectName(QStringLiteral("cmdCloseCheck"));
    cmdCloseCheck->setIcon(QIcon::fromTheme(QStringLiteral("window-close")));
    // Falls back to a text glyph when the theme has no close icon, so the button is not blank.
    if (cmdCloseCheck->icon().isNull())
        cmdCloseCheck->setText(QStringLiteral("×"));
    cmdCloseCheck->setAutoRaise(true);
    cmdCloseCheck->setToolTip(QStringLiteral("Zavřít panel kontroly (Esc)"));
    head->addWidget(lblCheck, 1);
    head->addWidget(cmdCloseCheck);
    v->addLayout(head);

    lvFindings = new QTreeWidget(this);
    lvFindings->setObjectName(QStringLiteral("lvFindings"));
    lvFindings->setRootIsDecorated(false);
    lvFindings->setUniformRowHeights(true);
    lvFindings->setAlternatingRowColors(true);
    lvFindings->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFindings->setHeaderLabels({QStringLiteral("Řádek"), QStringLiteral("Sloupec"), QStringLiteral("Druh"), QStringLiteral("Zpráva")});
    lvFindings->header()->setStretchLastSection(true);
    lvFindings->setColumnWidth(0, 60);
    lvFindings->setColumnWidth(1, 60);
    lvFindings->setColumnWidth(2, 110);
    // The filter sits on both the list and the panel, so Escape is caught whichever of them
    // receives the key.
    lvFindings->installEventFilter(this);
    v->addWidget(lvFindings, 1);
    installEventFilter(this);

    connect(cmdCloseCheck, &QToolButton::clicked, this, &HtmlCheckPanel::closeRequested);
    connect(lvFindings, &QTreeWidget::itemDoubleClicked, this, [this] { activate(); });
    setMinimumHeight(90);
}

void HtmlCheckPanel::setFindings(const QList<HtmlCheck::Finding> &findings)
{
    m_findings = findings;
    lvFindings->clear();
    // counts is indexed by int(kind), so it relies on Error, Warning and Access being 0, 1 and 2,
    // the order of the numbers in the label.
    int counts[3] = {0, 0, 0};
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < findings.size(); ++i) {
        const HtmlCheck::Finding &f = findings.at(i);
        ++counts[int(f.kind)];
        auto *it = new QTreeWidgetItem({QString::number(f.line), QString::number(f.column), HtmlCheck::kindText(f.kind), f.message});
        it->setIcon(2, kindIcon(f.kind));
        // The row stores the index into m_findings rather than the finding, so activate reads the
        // finding back from the copy.
        it->setData(0, Qt::UserRole, i);
        it->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        it->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        items << it;
    }
    // All rows are added in one call rather than one at a time.
    lvFindings->addTopLevelItems(items);
    if (findings.isEmpty())
        lblCheck->setText(QStringLiteral("Kontrola HTML: bez chyb a varování."));
    else
        lblCheck->setText(QStringLiteral("Kontrola HTML – chyby: %1, varování: %2, přístupnost: %3")
                              .arg(counts[0])
                              .arg(counts[1])
                              .arg(counts[2]));
    // The first row is made current so Enter works at once, without a click.
    if (!items.isEmpty())
        lvFindings->setCurrentItem(items.first());
}

void HtmlCheckPanel::setNote(const QString &text)
{
    // m_findings is cleared along with the rows, so no earlier finding can still be activated.
    m_findings.clear();
    lvFindings->clear();
    lblCheck->setText(text);
}

void HtmlCheckPanel::activate()
{
    const QTreeWidgetItem *it = lvFindings->currentItem();
    if (!it)
        return;
    const int i = it->data(0, Qt::UserRole).toInt();
    // The bounds check drops an index that does not match the current m_findings.
    if (i >= 0 && i < m_findings.size())
        emit goTo(m_findings.at(i));
}

bool HtmlCheckPanel::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape) {
            emit closeRequested();
            // Returning true consumes the key, so neither the list nor the panel handles Escape or
            // Enter any further.
            return true;
        }
        if (o == lvFindings && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            activate();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
