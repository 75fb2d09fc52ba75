/*
 * Keeps list rows in ListModel and shows them in ListView. ListView stacks a tree view for the
 * report form and, made on first need, a list view for the icon, small-icon and list forms. Both
 * views use one model and one selection model, so the selected row survives switching forms.
 * ListModel holds each row's texts, sort keys, icon and look names and data, and while sorting is
 * on keeps rows in order on setRows and addRow. The inner views pass presses, clicks and keys
 * through ListViewHooks, which emits ListView's signals, and currentRowChanged comes from
 * syncCurrentRow whenever the selected row changes, whether by the user, the program or rows
 * moving.
 */
#include "listview.h"

#include "twips.h"

#include <QCollator>
#include <QDateTime>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <vector>

namespace {
QCollator makeCollator(Qt::CaseSensitivity cs)
{
    QCollator c{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    c.setCaseSensitivity(cs);
    return c;
}

// Built once per case mode on first use, with Czech collation, and shared by all models.
const QCollator &collator(bool caseSensitive)
{
    static const QCollator noCase = makeCollator(Qt::CaseInsensitive);
    static const QCollator withCase = makeCollator(Qt::CaseSensitive);
    return caseSensitive ? withCase : noCase;
}

// A sort key as a number that orders as the key does: numbers, dates, times; no
// key is NaN.  False for a key of another kind.
bool numericKey(const QVariant &v, double *out)
{
    // An empty variant becomes NaN, the "no key" that the sort treats as equal to any. Dates
    // become Julian days, date-times milliseconds since the epoch and times milliseconds since
    // midnight, and invalid ones become NaN.
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        *out = std::numeric_limits<double>::quiet_NaN();
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        *out = v.toDouble();
        return true;
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        *out = d.isValid() ? double(d.toMSecsSinceEpoch()) : std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        *out = d.isValid() ? double(d.toJulianDay()) : std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        *out = t.isValid() ? double(t.msecsSinceStartOfDay()) : std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    default:
        return false;
    }
}

// Three-way comparison of sort keys; unordered or equal keys count as equal.
int compareKeys(const QVariant &a, const QVariant &b)
{
    // Keys that QVariant cannot order against each other, such as a string and a date, come out 0,
    // so the row texts decide.
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    return 0;
}
} // namespace

// ---- model ----

ListModel::ListModel(QObject *parent) : QAbstractTableModel(parent) {}

void ListModel::setHeaders(const QStringList &headers)
{
    // With the same column count only the captions change, and rows, widths and selection stay.
    // Another count resets the model and puts a sort column that is now out of range back to 0.
    if (headers.size() == m_headers.size()) {
        m_headers = headers;
        if (!headers.isEmpty())
            emit headerDataChanged(Qt::Horizontal, 0, int(headers.size()) - 1);
        return;
    }
    beginResetModel();
    m_headers = headers;
    if (m_sortColumn >= headers.size())
        m_sortColumn = 0;
    endResetModel();
}

void ListModel::setHeader(int column, const QString &text)
{
    if (column < 0 || column >= m_headers.size())
        return;
    m_headers[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListModel::setIcons(const QHash<QString, QIcon> &icons)
{
    m_icons = icons;
    // Icons show only in column 0 (see data), so only that column is reported changed.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(count() - 1, 0), {Qt::DecorationRole});
}

void ListModel::setLooks(const QHash<QString, ListLook> &looks)
{
    m_looks = looks;
    if (!m_rows.isEmpty() && !m_headers.isEmpty())
        emit dataChanged(index(0, 0), index(count() - 1, int(m_headers.size()) - 1), {Qt::ForegroundRole, Qt::FontRole});
}

void ListModel::setSortBy(int column, SortBy by)
{
    if (column < 0)
        return;
    // Columns before it that have no setting are filled with Text, the same answer sortBy gives
    // for a column never set.
    while (m_sortBy.size() <= column)
        m_sortBy.append(SortBy::Text);
    m_sortBy[column] = by;
}

ListModel::SortBy ListModel::sortBy(int column) const { return m_sortBy.value(column, SortBy::Text); }

// Compares two rows by the current sort column and order: keys first when the column sorts by key,
// then texts by collation. addRow uses it to find the insertion point.
bool ListModel::rowLess(const ListRow &a, const ListRow &b) const
{
    const int col = m_sortColumn;
    const SortBy by = sortBy(col);
    int c = 0;
    if (by == SortBy::Key)
        c = compareKeys(a.sortKeys.value(col), b.sortKeys.value(col));
    if (c == 0)
        c = collator(by == SortBy::TextCase).compare(a.text.value(col), b.text.value(col));
    return m_sortOrder == Qt::AscendingOrder ? c < 0 : c > 0;
}

void ListModel::sortRows(int column, Qt::SortOrder order, bool notify)
{
    const int n = count();
    // Fewer than two rows are already in order, and no layout signals are sent for them.
    if (n < 2)
        return;
    const SortBy by = sortBy(column);
    const QCollator &coll = collator(by == SortBy::TextCase);
    const bool asc = order == Qt::AscendingOrder;
    // Sorting works on a permutation of row indexes, so rows move once at the end and newPos can
    // map persistent indexes.
    std::vector<int> perm(static_cast<size_t>(n));
    std::iota(perm.begin(), perm.end(), 0);

    // Sort keys as numbers when every one is a number, a date or a time (the
    // usual case), so that comparing is cheap; else as they are.
    std::vector<double> numbers;
    bool numeric = false;
    if (by == SortBy::Key) {
        numbers.resize(static_cast<size_t>(n));
        numeric = true;
        // Stops at the first key that is not a number, date or time; numeric is then false and all
        // keys go through compareKeys.
        for (int i = 0; i < n && numeric; ++i)
            numeric = numericKey(m_rows.at(i).sortKeys.value(column), &numbers[size_t(i)]);
    }

    if (by == SortBy::Key) {
        // Equal keys are rare: their texts are compared as they come.
        std::stable_sort(perm.begin(), perm.end(), [&](int x, int y) {
            int c = 0;
            if (numeric) {
                const double a = numbers[size_t(x)], b = numbers[size_t(y)];
                // NaN fails both comparisons, so c is 0 and the texts decide.
                c = a < b ? -1 : b < a ? 1 : 0;   // no key (NaN) is equal to any
            } else {
                c = compareKeys(m_rows.at(x).sortKeys.value(column), m_rows.at(y).sortKeys.value(column));
            }
            if (c == 0)
                c = coll.compare(m_rows.at(x).text.value(column), m_rows.at(y).text.value(column));
            return asc ? c < 0 : c > 0;
        });
    } else {
        // Collation keys once per row: the comparisons are then byte compares.
        std::vector<QCollatorSortKey> keys;
        keys.reserve(size_t(n));
        for (const ListRow &r : std::as_const(m_rows))
            keys.push_back(coll.sortKey(r.text.value(column)));
        // stable_sort keeps rows with equal texts in their present order.
        std::stable_sort(perm.begin(), perm.end(), [&](int x, int y) {
            const int c = keys[size_t(x)].compare(keys[size_t(y)]);
            return asc ? c < 0 : c > 0;
        });
    }

    // setRows calls this inside a model reset, where layout signals and the mapping of persistent
    // indexes are not needed.
    if (notify)
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<ListRow> sorted;
    sorted.reserve(n);
    std::vector<int> newPos(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        sorted.append(std::move(m_rows[perm[size_t(k)]]));
        // Example: perm [2, 0, 1] puts old row 2 first, so newPos is [1, 2, 0]: old row 0 is now
        // row 1.
        newPos[size_t(perm[size_t(k)])] = k;
    }
    m_rows = std::move(sorted);
    if (!notify)
        return;
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &i : from)
        to.append(index(newPos[size_t(i.row())], i.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListModel::setRows(QList<ListRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // New rows are sorted inside the reset, so views only ever see them in order.
    if (m_sorted)
        sortRows(m_sortColumn, m_sortOrder, false);
    endResetModel();
}

int ListModel::addRow(ListRow row)
{
    int at = count();
    // upper_bound puts the row after any equal ones, so adding "b" to "a", "b", "b", "c" gives row
    // 3. When sorting is off, the row is appended.
    if (m_sorted)
        at = int(std::upper_bound(m_rows.cbegin(), m_rows.cend(), row,
                                  [this](const ListRow &a, const ListRow &b) { return rowLess(a, b); })
                 - m_rows.cbegin());
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(at, std::move(row));
    endInsertRows();
    return at;
}

void ListModel::removeRow(int row)
{
    // Rows out of range are ignored.
    if (row < 0 || row >= count())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void ListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QString ListModel::text(int row, int column) const
{
    // Rows out of range and missing columns both give an empty string.
    if (row < 0 || row >= count())
        return QString();
    return m_rows.at(row).text.value(column);
}

void ListModel::setText(int row, int column, const QString &text)
{
    if (row < 0 || row >= count() || column < 0)
        return;
    QStringList &t = m_rows[row].text;
    // A short text list is padded with empty strings up to the column. The row is not moved, even
    // when sorting is on.
    while (t.size() <= column)
        t.append(QString());
    t[column] = text;
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

void ListModel::setSorting(bool on, int column, Qt::SortOrder order)
{
    // Resorts only when sorting turns on or when its column or order changes; turning sorting off
    // leaves the rows where they are.
    const bool resort = on && (!m_sorted || column != m_sortColumn || order != m_sortOrder);
    m_sorted = on;
    m_sortColumn = column;
    m_sortOrder = order;
    if (resort)
        sortRows(column, order, true);
}

void ListModel::sort(int column, Qt::SortOrder order) { setSorting(true, column, order); }

int ListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

int ListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_headers.size()); }

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    // Each role is answered from the row: the icon only in column 0, looked up by name in m_icons,
    // and colour and bold from the named look. A name missing from its table gives no value, so
    // the view's defaults apply.
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    const ListRow &r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return r.text.value(index.column());
    case Qt::DecorationRole:
        if (index.column() == 0 && !r.icon.isEmpty()) {
            const auto it = m_icons.constFind(r.icon);
            if (it != m_icons.cend())
                return *it;
        }
        return QVariant();
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        if (r.look.isEmpty())
            return QVariant();
        const auto it = m_looks.constFind(r.look);
        if (it == m_looks.cend())
            return QVariant();
        if (role == Qt::ForegroundRole)
            return it->color.isValid() ? QVariant(it->color) : QVariant();
        if (!it->bold)
            return QVariant();
        QFont f;
        f.setBold(true);
        return f;
    }
    // RowDataRole and SortKeyRole hand out the row's data and its sort key for the cell's column.
    case RowDataRole:
        return r.data;
    case SortKeyRole:
        return r.sortKeys.value(index.column());
    default:
        return QVariant();
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QVariant();
}

// ---- the views ----

// The inner views tell their list view about presses, clicks, double clicks and keys.
class ListViewHooks
{
public:
    // Records the spot of every press so that rowAtLastPress can find the row there later.
    static void pressed(ListView *v, const QPoint &pos)
    {
        v->m_lastPress = pos;
        v->m_hasLastPress = true;
    }
    // Called after the view's own handling, so the click has already moved the selection; a click
    // on no row emits rowClicked(-1).
    static void released(ListView *v, QMouseEvent *e)
    {
        if (e->button() == Qt::LeftButton)
            emit v->rowClicked(v->rowAt(e->position().toPoint()));
        else if (e->button() == Qt::RightButton)
            emit v->contextMenuRequested(e->globalPosition().toPoint());
    }
    static void doubleClicked(ListView *v, QMouseEvent *e)
    {
        if (e->button() == Qt::LeftButton)
            v->activateCurrent();
    }
    // Return or Enter activates the selected row once, even when the key is held down; true tells
    // the view to swallow the key.
    static bool keyPressed(ListView *v, QKeyEvent *e)
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
            v->activateCurrent();
            return true;
        }
        return false;
    }
    static void keyReleased(ListView *v, QKeyEvent *e) { emit v->keyReleased(e); }
};

namespace {
// One template gives the tree view and the list view the same hooks; each is a child of its
// ListView.
template <class Base>
class HookedView : public Base
{
public:
    explicit HookedView(ListView *owner) : Base(owner), m_owner(owner) {}

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        ListViewHooks::pressed(m_owner, e->position().toPoint());
        Base::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        Base::mouseReleaseEvent(e);
        ListViewHooks::released(m_owner, e);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        // The second press of a double click comes as this event alone.
        ListViewHooks::pressed(m_owner, e->position().toPoint());
        Base::mouseDoubleClickEvent(e);
        ListViewHooks::doubleClicked(m_owner, e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (ListViewHooks::keyPressed(m_owner, e)) {
            e->accept();
            return;
        }
        Base::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent *e) override
    {
        Base::keyReleaseEvent(e);
        ListViewHooks::keyReleased(m_owner, e);
    }

private:
    ListView *m_owner;
};

// Report view cells: grid lines, and without full-row selection only the first
// column shows the selection.
class ReportDelegate : public QStyledItemDelegate
{
public:
    // Holds pointers to the flags in ListView, so setGridLines and setFullRowSelect take effect at
    // the next repaint without touching the delegate. The delegate's parent is the report view,
    // which ListView owns.
    ReportDelegate(const bool *grid, const bool *fullRow, QObject *parent)
        : QStyledItemDelegate(parent), m_grid(grid), m_fullRow(fullRow)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        // Columns after the first are drawn unselected and unfocused.
        if (!*m_fullRow && index.column() > 0)
            opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, opt, index);
        if (*m_grid) {
            painter->save();
            // Each cell draws its bottom and right edges; with its neighbours doing the same, this
            // makes a full grid.
            painter->setPen(opt.palette.color(QPalette::Midlight).darker(115));
            const QRect r = opt.rect;
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            painter->drawLine(r.topRight(), r.bottomRight());
            painter->restore();
        }
    }

private:
    const bool *m_grid;
    const bool *m_fullRow;
};

// Icon, small icon and list views: in the two list forms every item takes a whole
// cell of the grid, so that its text is cut only at the cell's end (all items
// share the size of one).
class IconDelegate : public QStyledItemDelegate
{
public:
    explicit IconDelegate(QListView *view) : QStyledItemDelegate(view), m_view(view) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Only the list forms take the grid size; icon mode keeps the default hint and word wrap.
        if (m_view->viewMode() == QListView::ListMode && m_view->gridSize().isValid())
            return m_view->gridSize();
        return QStyledItemDelegate::sizeHint(option, index);
    }

private:
    QListView *m_view;
};
} // namespace

ListView::ListView(QWidget *parent) : QWidget(parent)
{
    m_model = new ListModel(this);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    // The report view exists from the start and gets the focus; the icon view is made only when
    // another form is first chosen.
    auto *report = new HookedView<QTreeView>(this);
    m_report = report;
    m_report->setObjectName(QStringLiteral("report"));
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setIndentation(0);
    m_report->setUniformRowHeights(true);
    m_report->setAllColumnsShowFocus(false);
    m_report->setSelectionMode(QAbstractItemView::SingleSelection);
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_report->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_report->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_report->setItemDelegate(new ReportDelegate(&m_grid, &m_fullRow, m_report));
    m_report->setModel(m_model);
    QHeaderView *header = m_report->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setMinimumSectionSize(0);
    header->setSortIndicatorShown(false);
    // Header clicks sort only when m_headerSorts is set.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_headerSorts)
            clickColumn(column);
    });
    // Widths given before their columns existed take effect when the columns come.
    connect(header, &QHeaderView::sectionCountChanged, this, [this](int oldCount, int newCount) {
        // A stored width of -1 means none was given for that column.
        for (int c = oldCount; c < newCount && c < m_widthPx.size(); ++c)
            if (m_widthPx.at(c) >= 0)
                m_report->header()->resizeSection(c, m_widthPx.at(c));
    });
    // The selected row changes by the user, by the program, and by rows moving
    // under it (sorting, rows added or removed before it).
    connect(m_report->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListView::syncCurrentRow);
    connect(m_model, &QAbstractItemModel::modelReset, this, &ListView::syncCurrentRow);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &ListView::syncCurrentRow);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ListView::syncCurrentRow);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &ListView::syncCurrentRow);

    m_stack->addWidget(m_report);
    setFocusProxy(m_report);
}

void ListView::ensureIconView()
{
    if (m_iconView)
        return;
    auto *v = new HookedView<QListView>(this);
    m_iconView = v;
    m_iconView->setObjectName(QStringLiteral("icons"));
    m_iconView->setModel(m_model);
    // Sharing the report view's selection model keeps one selection for both views, and currentRow
    // always reads that model.
    m_iconView->setSelectionModel(m_report->selectionModel());
    m_iconView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_iconView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_iconView->setUniformItemSizes(true);
    m_iconView->setMovement(QListView::Static);
    m_iconView->setResizeMode(QListView::Adjust);
    m_iconView->setWrapping(true);
    m_iconView->setTextElideMode(Qt::ElideRight);
    m_iconView->setItemDelegate(new IconDelegate(m_iconView));
    m_stack->addWidget(m_iconView);
}

void ListView::applyIconViewMode()
{
    if (!m_iconView)
        return;
    const QFontMetrics fm(m_iconView->font());
    if (m_view == Icons) {
        m_iconView->setViewMode(QListView::IconMode);
        m_iconView->setFlow(QListView::LeftToRight);
        m_iconView->setIconSize(QSize(32, 32));
        m_iconView->setWordWrap(true);
        // Example: an average character of 7 and a line height of 15 give a cell 84 by 72, from a
        // 32-pixel icon, two text lines and 10 spare.
        m_iconView->setGridSize(QSize(std::max(76, fm.averageCharWidth() * 12), 32 + 2 * fm.height() + 10));
    } else {
        // Small icons run in rows, the list in columns; both as wide as the first
        // column of the report view.
        m_iconView->setViewMode(QListView::ListMode);
        m_iconView->setFlow(m_view == SmallIcons ? QListView::LeftToRight : QListView::TopToBottom);
        m_iconView->setIconSize(QSize(16, 16));
        m_iconView->setWordWrap(false);
        // For example, a first column of 200 px gives 200; with no columns the width is 120, and
        // it is never under 40.
        const int width = std::max(40, m_report->header()->count() ? m_report->header()->sectionSize(0) : 120);
        m_iconView->setGridSize(QSize(width, std::max(16, fm.height()) + 4));
    }
}

void ListView::setView(View view)
{
    m_view = view;
    if (view == Report) {
        m_stack->setCurrentWidget(m_report);
        setFocusProxy(m_report);
    } else {
        ensureIconView();
        applyIconViewMode();
        m_stack->setCurrentWidget(m_iconView);
        setFocusProxy(m_iconView);
    }
    // The selected row is scrolled into the newly shown view.
    const int row = currentRow();
    if (row >= 0)
        static_cast<QAbstractItemView *>(currentView())->scrollTo(m_model->index(row, 0));
}

void ListView::setGridLines(bool on)
{
    m_grid = on;
    m_report->viewport()->update();
}

void ListView::setFullRowSelect(bool on)
{
    m_fullRow = on;
    m_report->setAllColumnsShowFocus(on);
    m_report->viewport()->update();
}

void ListView::setColumnWidth(int column, int twips)
{
    if (column < 0)
        return;
    // Both lists are padded with -1 (no width given) so that their indexes match the columns.
    while (m_widthTwips.size() <= column) {
        m_widthTwips.append(-1);
        m_widthPx.append(-1);
    }
    const int px = std::max(0, twipsToPx(twips));
    m_widthTwips[column] = twips;
    // The pixel width is kept for columns that do not exist yet; sectionCountChanged applies it
    // when they come.
    m_widthPx[column] = px;
    m_report->header()->resizeSection(column, px);
    // Small icons and list use column 0's width for their grid, so they are laid out again.
    if (column == 0 && m_view != Report && m_view != Icons)
        applyIconViewMode();
}

int ListView::columnWidth(int column) const
{
    const int px = m_report->header()->sectionSize(column);
    // A column the user did not resize gives back the width it was given, without
    // the rounding of the way through pixels.
    if (column >= 0 && column < m_widthPx.size() && m_widthPx.at(column) == px)
        return m_widthTwips.at(column);
    return pxToTwips(px);
}

Qt::SortOrder ListView::columnDirection(int column) const
{
    // A nonzero tag means descending; a column without a tag sorts ascending.
    return m_columnTags.value(column, 0) ? Qt::DescendingOrder : Qt::AscendingOrder;
}

void ListView::clickColumn(int column)
{
    if (column < 0 || column >= m_model->columnCount())
        return;
    while (m_columnTags.size() <= column)
        m_columnTags.append(0);
    // A click on the column already sorted flips its tag, while any other column sorts in its
    // stored direction. Tag 0 is ascending and ~0, that is -1, is descending, so clicking a new
    // column gives ascending, then descending, then ascending.
    if (m_model->isSorted() && m_model->sortColumn() == column)
        m_columnTags[column] = ~m_columnTags[column];
    const Qt::SortOrder order = std::abs(m_columnTags[column]) ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_model->setSorting(true, column, order);
    applyHeaderIndicator();
    emit sortChanged(column, order);
}

void ListView::setSorted(bool on)
{
    m_model->setSorted(on);
    // The header indicator follows the model's sorted state after the change.
    applyHeaderIndicator();
}

bool ListView::isSorted() const { return m_model->isSorted(); }

void ListView::applyHeaderIndicator()
{
    QHeaderView *h = m_report->header();
    h->setSortIndicatorShown(m_model->isSorted());
    if (m_model->isSorted())
        h->setSortIndicator(m_model->sortColumn(), m_model->sortOrder());
}

int ListView::currentRow() const
{
    // One row at a time is selected; a current index without selection (as a view
    // sets it on getting the focus) is no row to act on.
    const QItemSelection sel = m_report->selectionModel()->selection();
    // With single selection, the first range's top row is the selected row.
    return sel.isEmpty() ? -1 : sel.first().top();
}

void ListView::syncCurrentRow()
{
    const int row = currentRow();
    // Many signals lead here; a signal is emitted only on a real change of row, with m_lastCurrent
    // holding the last row sent.
    if (row == m_lastCurrent)
        return;
    m_lastCurrent = row;
    emit currentRowChanged(row);
}

void ListView::setCurrentRow(int row)
{
    QItemSelectionModel *sel = m_report->selectionModel();
    // A row out of range clears the selection, which syncCurrentRow then reports as -1.
    if (row < 0 || row >= m_model->count()) {
        sel->clear();
        return;
    }
    const QModelIndex i = m_model->index(row, 0);
    // Selects the whole row and makes it current in the shared model, then scrolls the visible
    // view to it.
    sel->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    static_cast<QAbstractItemView *>(currentView())->scrollTo(i, QAbstractItemView::EnsureVisible);
}

QWidget *ListView::currentView() const { return m_stack->currentWidget(); }

int ListView::rowAt(const QPoint &pos) const
{
    const QModelIndex i = static_cast<QAbstractItemView *>(currentView())->indexAt(pos);
    return i.isValid() ? i.row() : -1;
}

// The spot is mapped against the rows shown now, so if the rows were sorted after the press it
// gives the row now at that spot; before any press it gives -1.
int ListView::rowAtLastPress() const { return m_hasLastPress ? rowAt(m_lastPress) : -1; }

void ListView::activateCurrent()
{
    const int row = currentRow();
    // No selection means no signal.
    if (row >= 0)
        emit activated(row);
}
