// List views and their search: sorting (header-click rule, collation, sort keys,
// rows added to a sorted list), bulk filling, activation of the current row, the
// four views, column widths in 1/1440 inch, grid lines and full-row selection,
// and the next-hit search of the list panels.
#include "testregistry.h"
#include "testutil.h"

#include "platform/listsearch.h"
#include "platform/listview.h"
#include "platform/twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

using SortBy = ListModel::SortBy;
using Match = ListSearch::Match;
Q_DECLARE_METATYPE(ListModel::SortBy)
Q_DECLARE_METATYPE(ListSearch::Match)
Q_DECLARE_METATYPE(Qt::SortOrder)

namespace {
// Rows written as "a|b|c".
QList<ListRow> rowsOf(const QStringList &lines)
{
    QList<ListRow> rows;
    for (const QString &l : lines)
        rows.append(ListRow{l.split(QLatin1Char('|')), {}, {}, {}, {}});
    return rows;
}

QStringList columnTexts(const ListModel &m, int col)
{
    QStringList out;
    for (int i = 0; i < m.count(); ++i)
        out += m.text(i, col);
    return out;
}

QTreeView *reportOf(ListView &v) { return v.findChild<QTreeView *>(QStringLiteral("report")); }

// Centre of a row's cell in the report view, in viewport coordinates.
QPoint cellCentre(ListView &v, int row, int col)
{
    QTreeView *t = reportOf(v);
    return t->visualRect(v.model()->index(row, col)).center();
}
} // namespace

class TestListView : public QObject
{
    Q_OBJECT
private slots:
    void headerClickRule_data();
    void headerClickRule();
    void sortOrder_data();
    void sortOrder();
    void sortedListKeepsOrder();
    void bulkFillResetsOnce();
    void activationActsOnCurrentRow();
    void viewsShareTheCurrentRow();
    void columnWidths_data();
    void columnWidths();
    void gridAndFullRowPainting_data();
    void gridAndFullRowPainting();
    void findRow_data();
    void findRow();
    void nextHit_data();
    void nextHit();
};

// Header clicks: the sort column of a sorted list flips its own direction; any
// other column sorts in the direction it last had.
void TestListView::headerClickRule_data()
{
    QTest::addColumn<bool>("sortedAtStart");   // sorted by column 0 ascending, as after loading
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("names");     // column 0 afterwards

    QTest::newRow("unsorted: first click ascending") << false << QList<int>{0} << 0 << Qt::AscendingOrder
                                                     << QStringList{"a.txt", "b.txt", "c.txt"};
    QTest::newRow("unsorted: name twice descending") << false << QList<int>{0, 0} << 0 << Qt::DescendingOrder
                                                     << QStringList{"c.txt", "b.txt", "a.txt"};
    QTest::newRow("name remembers its direction") << false << QList<int>{0, 0, 1, 0} << 0 << Qt::DescendingOrder
                                                  << QStringList{"c.txt", "b.txt", "a.txt"};
    QTest::newRow("date twice, name still ascending") << false << QList<int>{1, 1, 0} << 0 << Qt::AscendingOrder
                                                      << QStringList{"a.txt", "b.txt", "c.txt"};
    QTest::newRow("date twice descending") << false << QList<int>{0, 1, 1} << 1 << Qt::DescendingOrder
                                           << QStringList{"c.txt", "a.txt", "b.txt"};
    QTest::newRow("sorted list: first click flips") << true << QList<int>{0} << 0 << Qt::DescendingOrder
                                                    << QStringList{"c.txt", "b.txt", "a.txt"};
    QTest::newRow("sorted list: two clicks back to ascending") << true << QList<int>{0, 0} << 0 << Qt::AscendingOrder
                                                    << QStringList{"a.txt", "b.txt", "c.txt"};
}

void TestListView::headerClickRule()
{
    QFETCH(bool, sortedAtStart);
    QFETCH(QList<int>, clicks);
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, names);

    ListView v;
    v.model()->setHeaders({QStringLiteral("Název"), QStringLiteral("Datum")});
    v.model()->setRows(rowsOf({"b.txt|2001", "c.txt|2003", "a.txt|2002"}));
    v.setSorted(sortedAtStart);
    v.setHeaderClickSorts(true);
    v.resize(400, 200);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QHeaderView *header = reportOf(v)->header();
    QSignalSpy sorts(&v, &ListView::sortChanged);
    for (int c : clicks) {
        // A real click on the header section.
        const int x = header->sectionViewportPosition(c) + header->sectionSize(c) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    QCOMPARE(sorts.size(), clicks.size());
    QVERIFY(v.isSorted());
    QCOMPARE(v.model()->sortColumn(), column);
    QCOMPARE(v.model()->sortOrder(), order);
    QCOMPARE(columnTexts(*v.model(), 0), names);
}

// Comparison of rows: text without regard to case in Czech order (stable for rows
// that differ only in case), with case, and by sort keys (sizes, dates).
void TestListView::sortOrder_data()
{
    QTest::addColumn<SortBy>("by");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVariantList>("keys");
    QTest::addColumn<QStringList>("sorted");

    const QStringList czech{"b", "Č", "a", "ch", "h", "C", "A", "d"};
    QTest::newRow("text, Czech, no case") << SortBy::Text << Qt::AscendingOrder << czech << QVariantList()
                                          << QStringList{"a", "A", "b", "C", "Č", "d", "h", "ch"};
    QTest::newRow("text descending") << SortBy::Text << Qt::DescendingOrder << QStringList{"b", "A", "c"} << QVariantList()
                                     << QStringList{"c", "b", "A"};
    QTest::newRow("text with case") << SortBy::TextCase << Qt::AscendingOrder << QStringList{"B", "a", "b", "A"}
                                    << QVariantList() << QStringList{"a", "A", "b", "B"};
    QTest::newRow("sizes as text") << SortBy::Text << Qt::AscendingOrder << QStringList{"100", "20", "3"}
                                   << QVariantList{100, 20, 3} << QStringList{"100", "20", "3"};
    QTest::newRow("sizes by key") << SortBy::Key << Qt::AscendingOrder << QStringList{"100", "20", "3"}
                                  << QVariantList{qint64(100), qint64(20), qint64(3)} << QStringList{"3", "20", "100"};
    QTest::newRow("dates by key, descending")
        << SortBy::Key << Qt::DescendingOrder << QStringList{"1.2.2024", "15.1.2024", "3.12.2023"}
        << QVariantList{QDateTime(QDate(2024, 2, 1), QTime(0, 0)), QDateTime(QDate(2024, 1, 15), QTime(0, 0)),
                        QDateTime(QDate(2023, 12, 3), QTime(0, 0))}
        << QStringList{"1.2.2024", "15.1.2024", "3.12.2023"};
    QTest::newRow("equal keys by text") << SortBy::Key << Qt::AscendingOrder << QStringList{"b", "a", "c"}
                                        << QVariantList{1, 1, 0} << QStringList{"c", "a", "b"};
}

void TestListView::sortOrder()
{
    QFETCH(SortBy, by);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, texts);
    QFETCH(QVariantList, keys);
    QFETCH(QStringList, sorted);

    ListModel m;
    m.setHeaders({QStringLiteral("x"), QStringLiteral("y")});
    m.setSortBy(1, by);
    QList<ListRow> rows;
    for (int i = 0; i < texts.size(); ++i) {
        ListRow r;
        r.text = QStringList{QString::number(i), texts.at(i)};
        if (!keys.isEmpty())
            r.sortKeys = QVariantList{QVariant(), keys.at(i)};
        rows.append(r);
    }
    // Sorted in one go after filling ...
    m.setRows(rows);
    m.setSorting(true, 1, order);
    QCOMPARE(columnTexts(m, 1), sorted);
    // ... and row by row into a sorted list: the same order.
    m.clear();
    for (const ListRow &r : rows)
        m.addRow(r);
    QCOMPARE(columnTexts(m, 1), sorted);
}

// A sorted list keeps rows in order as they come; the current row stays on its
// record through a sort; switching sorting off leaves the order as it is.
void TestListView::sortedListKeepsOrder()
{
    ListView v;
    ListModel *m = v.model();
    m->setHeaders({QStringLiteral("Slovo")});
    m->setRows(rowsOf({"kočka", "pes", "auto"}));
    v.setCurrentRow(1);   // pes
    QSignalSpy current(&v, &ListView::currentRowChanged);
    v.clickColumn(0);
    QCOMPARE(columnTexts(*m, 0), (QStringList{"auto", "kočka", "pes"}));
    QCOMPARE(v.currentRow(), 2);
    QCOMPARE(m->text(v.currentRow(), 0), QStringLiteral("pes"));

    QCOMPARE(m->addRow(rowsOf({"dům"}).first()), 1);
    QCOMPARE(m->addRow(rowsOf({"zebra"}).first()), 4);
    QCOMPARE(m->text(v.currentRow(), 0), QStringLiteral("pes"));

    v.setSorted(false);
    QCOMPARE(m->addRow(rowsOf({"bota"}).first()), 5);
    QCOMPARE(columnTexts(*m, 0), (QStringList{"auto", "dům", "kočka", "pes", "zebra", "bota"}));
    // Sorting on again puts the newcomer in its place.
    v.setSorted(true);
    QCOMPARE(columnTexts(*m, 0), (QStringList{"auto", "bota", "dům", "kočka", "pes", "zebra"}));
    QCOMPARE(m->text(v.currentRow(), 0), QStringLiteral("pes"));
    QVERIFY(!current.isEmpty());
}

// setRows replaces every row with one reset (sorted before it when sorting is on),
// never row by row; column widths stay.
void TestListView::bulkFillResetsOnce()
{
    ListView v;
    ListModel *m = v.model();
    m->setHeaders({QStringLiteral("a"), QStringLiteral("b")});
    v.setColumnWidth(0, 3000);
    m->setSorting(true, 0, Qt::DescendingOrder);
    QList<ListRow> rows;
    for (int i = 0; i < 5000; ++i)
        rows.append(ListRow{{QString::number(i).rightJustified(5, QLatin1Char('0')), QString()}, {}, {}, {}, {}});
    v.show();
    QSignalSpy resets(m, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(m, &QAbstractItemModel::rowsInserted);
    QSignalSpy layouts(m, &QAbstractItemModel::layoutChanged);
    m->setRows(rows);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(inserts.size(), 0);
    QCOMPARE(layouts.size(), 0);
    QCOMPARE(m->count(), 5000);
    QCOMPARE(m->text(0, 0), QStringLiteral("04999"));
    QCOMPARE(v.columnWidth(0), 3000);
    QVERIFY(reportOf(v)->uniformRowHeights());
}

// Double click and Enter act on the current row, whatever is under the mouse.
void TestListView::activationActsOnCurrentRow()
{
    ListView v;
    v.model()->setHeaders({QStringLiteral("Název"), QStringLiteral("Velikost")});
    v.model()->setRows(rowsOf({"a|1", "b|2", "c|3"}));
    v.resize(300, 300);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QWidget *viewport = reportOf(v)->viewport();
    QSignalSpy activated(&v, &ListView::activated);
    QSignalSpy clicked(&v, &ListView::rowClicked);
    QSignalSpy menu(&v, &ListView::contextMenuRequested);
    QSignalSpy keys(&v, &ListView::keyReleased);

    // Nothing current: nothing to act on.
    QTest::keyClick(reportOf(v), Qt::Key_Return);
    QCOMPARE(activated.size(), 0);

    // A double click on a row makes it current and acts on it.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cellCentre(v, 1, 1));
    QCOMPARE(v.currentRow(), 1);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.last().at(0).toInt(), 1);

    // A double click below the rows acts on the current row.
    const QPoint empty(10, viewport->height() - 5);
    QCOMPARE(v.rowAt(empty), -1);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
    QCOMPARE(activated.size(), 2);
    QCOMPARE(activated.last().at(0).toInt(), 1);
    QCOMPARE(v.rowAtLastPress(), -1);

    // Enter and the keypad's Enter act on the current row.
    v.setCurrentRow(2);
    QTest::keyClick(reportOf(v), Qt::Key_Return);
    QTest::keyClick(reportOf(v), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(activated.size(), 4);
    QCOMPARE(activated.last().at(0).toInt(), 2);
    QVERIFY(keys.size() >= 2);

    // Clicks report their row; the right button asks for the menu.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellCentre(v, 0, 0));
    QCOMPARE(clicked.last().at(0).toInt(), 0);
    QCOMPARE(v.rowAtLastPress(), 0);
    QTest::mouseClick(viewport, Qt::RightButton, {}, cellCentre(v, 2, 0));
    QCOMPARE(menu.size(), 1);
    QCOMPARE(activated.size(), 4);
}

// The four views show the same rows with the same current row; only the report
// view has columns.
void TestListView::viewsShareTheCurrentRow()
{
    ListView v;
    v.model()->setHeaders({QStringLiteral("Název")});
    QList<ListRow> rows;
    for (int i = 0; i < 500; ++i)
        rows.append(ListRow{{QStringLiteral("soubor%1.txt").arg(i)}, QStringLiteral("txt"), {}, {}, {}});
    v.model()->setRows(rows);
    QPixmap pm(32, 32);
    pm.fill(Qt::red);
    v.model()->setIcons({{QStringLiteral("txt"), QIcon(pm)}});
    v.resize(400, 300);
    v.show();
    v.setCurrentRow(321);
    for (ListView::View view : {ListView::Icons, ListView::SmallIcons, ListView::List, ListView::Report}) {
        v.setView(view);
        QCOMPARE(v.view(), view);
        auto *shown = qobject_cast<QAbstractItemView *>(v.currentView());
        QVERIFY(shown);
        QCOMPARE(shown->isVisible(), true);
        QCOMPARE(view == ListView::Report, qobject_cast<QTreeView *>(shown) != nullptr);
        QCOMPARE(v.currentRow(), 321);
        // The current row was scrolled into view, and hit-testing finds it there.
        const QRect r = shown->visualRect(v.model()->index(321, 0));
        QVERIFY(shown->viewport()->rect().intersects(r));
        QCOMPARE(v.rowAt(r.center()), 321);
    }
    v.setView(ListView::SmallIcons);
    v.setCurrentRow(7);
    v.setView(ListView::Report);
    QCOMPARE(v.currentRow(), 7);
    QVERIFY(!v.model()->data(v.model()->index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
}

// Widths in 1/1440 inch come back as they were set, also when a pixel cannot
// hold them exactly; a width the user changed comes back from its pixels.
void TestListView::columnWidths_data()
{
    QTest::addColumn<int>("twips");
    QTest::newRow("2055") << 2055;
    QTest::newRow("2500") << 2500;
    QTest::newRow("360") << 360;
    QTest::newRow("0") << 0;
}

void TestListView::columnWidths()
{
    QFETCH(int, twips);
    ListView v;
    v.setColumnWidth(1, twips);   // before the columns exist, as a window may do
    v.model()->setHeaders({QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(reportOf(v)->header()->sectionSize(1), twipsToPx(twips));
    QCOMPARE(v.columnWidth(1), twips);
    reportOf(v)->header()->resizeSection(1, 100);
    QCOMPARE(v.columnWidth(1), pxToTwips(100));
}

// Painted report rows: without full-row selection only the first column shows the
// selection; grid lines run under and beside each cell.
void TestListView::gridAndFullRowPainting_data()
{
    QTest::addColumn<bool>("fullRow");
    QTest::addColumn<bool>("grid");
    QTest::newRow("full row, grid") << true << true;
    QTest::newRow("first column only, no grid") << false << false;
}

void TestListView::gridAndFullRowPainting()
{
    QFETCH(bool, fullRow);
    QFETCH(bool, grid);
    ListView v;
    v.model()->setHeaders({QStringLiteral("a"), QStringLiteral("b")});
    v.model()->setRows(rowsOf({"x|y", "x|y", "x|y"}));
    v.setColumnWidth(0, 1500);
    v.setColumnWidth(1, 1500);
    v.setFullRowSelect(fullRow);
    v.setGridLines(grid);
    v.resize(400, 200);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.setCurrentRow(1);
    reportOf(v)->setFocus();
    QTreeView *t = reportOf(v);
    const QImage img = t->viewport()->grab().toImage();
    const QColor base = t->palette().color(QPalette::Base);

    // Away from the text, near the right end of each cell of the selected row.
    const QRect c0 = t->visualRect(v.model()->index(1, 0));
    const QRect c1 = t->visualRect(v.model()->index(1, 1));
    const QColor selected = img.pixelColor(c0.right() - 6, c0.center().y());
    QVERIFY(selected != base);
    QCOMPARE(img.pixelColor(c1.right() - 6, c1.center().y()), fullRow ? selected : base);

    // Bottom edge of an unselected cell.
    const QRect u = t->visualRect(v.model()->index(0, 1));
    const QColor edge = img.pixelColor(u.center().x(), u.bottom());
    QCOMPARE(edge != base, grid);
}

void TestListView::findRow_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<Match>("match");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("found");

    const QStringList words{"ABECEDA", "tabulka", "abeceda", "Abc"};
    QTest::newRow("contains, with case") << words << QStringLiteral("ab") << 0 << Match::Contains << true << 1;
    QTest::newRow("contains, no case") << words << QStringLiteral("ab") << 0 << Match::Contains << false << 0;
    QTest::newRow("starts with, with case") << words << QStringLiteral("ab") << 0 << Match::StartsWith << true << 2;
    QTest::newRow("starts with, no case, from 1") << words << QStringLiteral("AB") << 1 << Match::StartsWith << false << 2;
    QTest::newRow("at the start row") << words << QStringLiteral("Abc") << 3 << Match::Contains << true << 3;
    QTest::newRow("none after start") << words << QStringLiteral("tab") << 2 << Match::Contains << true << -1;
    QTest::newRow("Czech letters, no case") << QStringList{"kůň", "ŽLUŤOUČKÝ"} << QStringLiteral("žluť") << 0
                                            << Match::StartsWith << false << 1;
    QTest::newRow("empty text, first row from start") << words << QString() << 2 << Match::Contains << true << 2;
    QTest::newRow("empty list") << QStringList() << QStringLiteral("a") << 0 << Match::Contains << true << -1;
}

void TestListView::findRow()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(Match, match);
    QFETCH(bool, caseSensitive);
    QFETCH(int, found);
    ListModel m;
    m.setHeaders({QStringLiteral("x")});
    m.setRows(rowsOf(rows));
    QCOMPARE(ListSearch::findRow(m, 0, text, from, match, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive), found);
}

// The search button, press by press: the row found (-1 none) and the position
// afterwards.  "r" resets the position (text edited, row clicked).
void TestListView::nextHit_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("presses");   // "r" or "hit/position"

    const QStringList rows{"x", "ab1", "y", "ab2"};
    QTest::newRow("hits in turn, then a miss starts over")
        << QStringList{"x", "ab1", "y", "ab2", "z"} << QStringLiteral("ab") << QStringList{"1/2", "3/4", "-1/0", "1/2"};
    QTest::newRow("hit in the last row stands past the end")
        << QStringList{"ab", "x", "ab"} << QStringLiteral("ab") << QStringList{"0/1", "2/3", "-1/4", "-1/5", "r", "0/1"};
    QTest::newRow("a pass without a hit wraps on the next press")
        << rows << QStringLiteral("y") << QStringList{"2/3", "-1/0", "2/3"};
    QTest::newRow("nothing anywhere") << rows << QStringLiteral("z") << QStringList{"-1/0", "-1/0"};
    QTest::newRow("case counts") << QStringList{"ABECEDA", "tabulka"} << QStringLiteral("ab")
                                 << QStringList{"1/2", "-1/3"};
    QTest::newRow("empty text takes the next row") << QStringList{"a", "b"} << QString()
                                                   << QStringList{"0/1", "1/2", "-1/3", "r", "0/1"};
    QTest::newRow("empty list") << QStringList() << QStringLiteral("a") << QStringList{"-1/1", "-1/2"};
}

void TestListView::nextHit()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, text);
    QFETCH(QStringList, presses);
    ListModel m;
    m.setHeaders({QStringLiteral("x")});
    m.setRows(rowsOf(rows));
    ListSearch::NextHit search;
    for (const QString &p : presses) {
        if (p == QLatin1String("r")) {
            search.reset();
            continue;
        }
        const int hit = search.next(m, text);
        QCOMPARE(QStringLiteral("%1/%2").arg(hit).arg(search.position()), p);
    }
}

VARNEL_TEST(TestListView)
#include "tst_listview.moc"
