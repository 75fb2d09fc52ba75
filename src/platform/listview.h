#pragma once
// List views of the panels and windows (file browser, dictionary, manuals, RSS
// reader, FTP window): rows of texts with an optional icon and look, four views
// (icons, small icons, list, report with columns and header), grid lines and
// full-row selection, column widths in 1/1440 inch, and the header-click sort rule.
//
// The rows live in one model in their displayed order: while the list is sorted,
// row i is the i-th row on screen, and a row added later takes its place by the
// sort.  Built for large lists (150,000 rows): rows are set in one go, the views
// hold no item per row and every row has the same height.
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QKeyEvent;
class QListView;
class QStackedLayout;
class QTreeView;

// One row: its texts (one per column; missing columns are empty), the key of its
// icon and of its look in the list's tables, the caller's own data, and sort keys
// for the columns that sort by key (see ListModel::SortBy).
struct ListRow {
    QStringList text;
    QString icon;
    QString look;
    QVariant data;
    QVariantList sortKeys;   // by column; only columns that sort by key use them
};
Q_DECLARE_TYPEINFO(ListRow, Q_RELOCATABLE_TYPE);   // moved in memory as a whole

// How a row looks (the manuals colour their rows by kind).
struct ListLook {
    QColor color;            // invalid: the palette's text colour
    bool bold = false;
};

class ListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Data roles beyond Qt's: the row's own data, and a column's sort key.
    enum Role { RowDataRole = Qt::UserRole, SortKeyRole };
    // How a column compares rows.  Text: without regard to case, in Czech order;
    // TextCase: the same, with upper case and lower case apart; Key: by the rows'
    // sort keys of that column (numbers, dates, times; no key or keys that do not
    // compare count as equal), equal keys by text.  A local-time QDateTime costs a
    // time-zone look-up per row at every sort: long lists sort faster on numbers
    // (milliseconds since the epoch).
    enum class SortBy { Text, TextCase, Key };

    explicit ListModel(QObject *parent = nullptr);

    void setHeaders(const QStringList &headers);      // also sets the column count
    QStringList headers() const { return m_headers; }
    void setHeader(int column, const QString &text);
    void setIcons(const QHash<QString, QIcon> &icons);
    void setLooks(const QHash<QString, ListLook> &looks);
    void setSortBy(int column, SortBy by);
    SortBy sortBy(int column) const;

    // All rows at once (one reset); sorted first while sorting is on.
    void setRows(QList<ListRow> rows);
    // One row: at the end, or at its sorted place while sorting is on; returns its row.
    int addRow(ListRow row);
    void removeRow(int row);
    void clear();

    int count() const { return int(m_rows.size()); }
    const ListRow &row(int row) const { return m_rows.at(row); }
    // Text of a cell; empty outside the rows or columns.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);   // re-sorts nothing

    // Sorting: while on, the rows stay ordered by the sort column and order.
    bool isSorted() const { return m_sorted; }
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setSorting(bool on, int column, Qt::SortOrder order);
    void setSorted(bool on) { setSorting(on, m_sortColumn, m_sortOrder); }

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;   // = setSorting(true, ...)

private:
    void sortRows(int column, Qt::SortOrder order, bool notify);   // notify: as a layout change
    bool rowLess(const ListRow &a, const ListRow &b) const;   // by the current sort column and order
    QStringList m_headers;
    QList<ListRow> m_rows;
    QHash<QString, QIcon> m_icons;
    QHash<QString, ListLook> m_looks;
    QList<SortBy> m_sortBy;
    bool m_sorted = false;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

class ListView : public QWidget
{
    Q_OBJECT
public:
    // The values the configuration stores.
    enum View { Icons = 0, SmallIcons = 1, List = 2, Report = 3 };

    explicit ListView(QWidget *parent = nullptr);

    ListModel *model() const { return m_model; }

    void setView(View view);
    View view() const { return m_view; }
    void setGridLines(bool on);
    bool gridLines() const { return m_grid; }
    void setFullRowSelect(bool on);
    bool fullRowSelect() const { return m_fullRow; }

    // Column widths in 1/1440 inch (report view).
    void setColumnWidth(int column, int twips);
    int columnWidth(int column) const;

    // Header clicks sort by the program's rule (off by default): see clickColumn.
    void setHeaderClickSorts(bool on) { m_headerSorts = on; }
    // The rule of a header click on column: when column is the sort column of the
    // sorted list, its remembered direction flips; the list is then sorted by
    // column in its remembered direction.  Each column remembers its own last
    // direction (ascending at first), also while another column sorts the list.
    void clickColumn(int column);
    Qt::SortOrder columnDirection(int column) const;
    // The list as a whole sorted or not (the menus' "Řazení řádků"), by the current
    // sort column and order.
    void setSorted(bool on);
    bool isSorted() const;

    // The current row: the selected one (one row at a time), -1 when none is.
    int currentRow() const;
    // Selects row, makes it current and scrolls it into view; -1 clears the selection.
    void setCurrentRow(int row);
    // The row at a point of the visible view (viewport coordinates), -1 when none.
    int rowAt(const QPoint &pos) const;
    // The row now under the point of the last mouse press, -1 when none.
    int rowAtLastPress() const;
    // The view that shows the rows now (takes focus, receives the keys).
    QWidget *currentView() const;

signals:
    // Double click anywhere in the rows' area, Enter or the keypad Enter: always for
    // the current row, whatever lies under the mouse.
    void activated(int row);
    void currentRowChanged(int row);                // -1: no row selected any more
    void rowClicked(int row);                       // left click; -1 outside the rows
    void keyReleased(QKeyEvent *event);
    void contextMenuRequested(const QPoint &globalPos);   // right button released
    void sortChanged(int column, Qt::SortOrder order);

private:
    friend class ListViewHooks;   // the inner views report their mouse and keys
    void ensureIconView();
    void applyIconViewMode();
    void applyHeaderIndicator();
    void activateCurrent();
    void syncCurrentRow();
    QListView *m_iconView = nullptr;   // icons, small icons, list; made when first needed
    QTreeView *m_report = nullptr;
    QStackedLayout *m_stack = nullptr;
    ListModel *m_model = nullptr;
    View m_view = Report;
    bool m_grid = false;
    bool m_fullRow = false;
    bool m_headerSorts = false;
    QList<int> m_columnTags;           // per column: 0 ascending, -1 descending
    QList<int> m_widthTwips;           // widths as set, kept while the column keeps its size
    QList<int> m_widthPx;
    QPoint m_lastPress;
    bool m_hasLastPress = false;
    int m_lastCurrent = -1;
};
