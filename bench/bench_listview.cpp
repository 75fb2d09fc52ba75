// Large lists: reading a 150,000-record dictionary file, filling a list view with
// it, sorting by header clicks, rows added to the sorted list, the next-hit search,
// scrolling to a row and switching views.  Prints its figures.
// Run offscreen:  QT_QPA_PLATFORM=offscreen ./bench_listview [rows]
#include "platform/codepage.h"
#include "platform/listsearch.h"
#include "platform/listview.h"
#include "platform/recordfile.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// One shared timer: each figure is a start() followed by ms(), which gives milliseconds since that
// start at nanosecond resolution.
QElapsedTimer g_timer;
void start() { g_timer.start(); }
double ms() { return double(g_timer.nsecsElapsed()) / 1e6; }

void line(const char *what, double millis, const char *note = "")
{
    std::printf("%-52s %10.1f ms  %s\n", what, millis, note);
    std::fflush(stdout);
}

// VmRSS is given in kB and is divided into MB: "VmRSS:   123456 kB" gives 120.6. It returns 0 if
// the file can't be read or has no such line.
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Words of the kind a dictionary holds: Czech and English letters, some capitals.
QString word(QRandomGenerator &rnd, bool czech)
{
    static const QString lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    static const QString czechExtra = QStringLiteral("áčďéěíňóřšťúůýž");
    // bounded(9) yields 0 to 8, so words are 3 to 11 letters long.
    const int len = 3 + int(rnd.bounded(9));
    QString w;
    for (int i = 0; i < len; ++i) {
        // In Czech words about one letter in five comes from the accented set.
        if (czech && rnd.bounded(5) == 0)
            w += czechExtra.at(int(rnd.bounded(czechExtra.size())));
        else
            w += lower.at(int(rnd.bounded(lower.size())));
    }
    // About one word in ten gets a capital first letter.
    if (rnd.bounded(10) == 0)
        w[0] = w.at(0).toUpper();
    return w;
}

// The fixed seed makes the same file on every run. Each line reads English word, its first four
// letters in brackets, an optional note, and a Czech word, ending in CR LF. One record in four has
// a note, which is quoted and holds a comma; a record without one looks like
// "apple,[appl],,slovo". A three-letter word appears whole in the brackets.
QByteArray dictionaryFile(int records)
{
    QRandomGenerator rnd(1250);
    QString text;
    text.reserve(records * 48);
    for (int i = 0; i < records; ++i) {
        const QString en = word(rnd, false);
        const QString note = rnd.bounded(4) == 0 ? QStringLiteral("\"pozn., ") + word(rnd, true) + QLatin1Char('"') : QString();
        text += en + QLatin1Char(',') + QLatin1Char('[') + en.left(4) + QStringLiteral("],") + note + QLatin1Char(',')
                + word(rnd, true) + QStringLiteral("\r\n");
    }
    return Cp1250::encode(text);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A non-numeric argument gives 0 rows.
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 150000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("en-cz.txt"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(dictionaryFile(rows)) < 0)
            return 1;
    }
    std::printf("bench_listview: %d rows, file %.1f MB\n", rows, double(QFile(path).size()) / 1048576.0);

    // ---- record file ----
    const double rss0 = residentMb();
    QList<QStringList> records;
    QString error;
    start();
    const bool ok = RecordFile::read(path, {4, RecordFile::ShortRecord::Stop}, &records, &error);
    line("read the dictionary file (4 fields a record)", ms(), ok ? "" : qPrintable(error));

    start();
    QList<ListRow> list;
    list.reserve(records.size());
    // Fields are reordered to match the headers: Czech word, English word, bracketed part, note.
    // at(3) requires every record to hold at least four fields.
    for (const QStringList &r : std::as_const(records))
        list.append(ListRow{{r.at(3), r.at(0), r.at(1), r.at(2)}, {}, {}, {}, {}});
    // The parsed copy is dropped once the rows are built.
    records.clear();
    line("rows for the list (czen order of fields)", ms());

    // ---- list view ----
    ListView view;
    view.resize(900, 700);
    view.setHeaderClickSorts(true);
    view.setGridLines(true);
    view.setFullRowSelect(true);
    ListModel *model = view.model();
    model->setHeaders({QStringLiteral("Česky"), QStringLiteral("Anglicky"), QStringLiteral("Výslovnost"),
                       QStringLiteral("Poznámka")});
    for (int c = 0; c < 4; ++c)
        view.setColumnWidth(c, 1800);
    view.show();
    QApplication::processEvents();
    // Sorting is switched on before the rows arrive, so setRows itself sorts them. Labels count
    // columns from 1, while the code counts from 0.
    model->setSorting(true, 0, Qt::AscendingOrder);

    start();
    model->setRows(std::move(list));
    const double fill = ms();
    QApplication::processEvents();
    line("setRows, sorted by column 1, shown", ms(), qPrintable(QStringLiteral("(setRows alone %1 ms)").arg(fill, 0, 'f', 1)));
    std::printf("%-52s %10.1f MB\n", "memory: rows in the list (VmRSS growth)", residentMb() - rss0);

    const struct { int column; const char *what; } clicks[] = {
        {0, "header click: column 1 again (descending)"},
        {1, "header click: column 2 (ascending)"},
        {1, "header click: column 2 again (descending)"},
        {0, "header click: column 1 (its remembered direction)"},
    };
    // A current row is set in the middle, so every re-sort below runs with a selection present.
    view.setCurrentRow(rows / 2);
    for (const auto &c : clicks) {
        start();
        view.clickColumn(c.column);
        QApplication::processEvents();
        line(c.what, ms());
    }

    // Rows added one by one into the sorted list.
    {
        QRandomGenerator rnd(7);
        const int adds = 1000;
        start();
        // The rows have empty third and fourth columns. The figure is per row and includes the one
        // event flush after the loop.
        for (int i = 0; i < adds; ++i)
            model->addRow(ListRow{{word(rnd, true), word(rnd, false), QString(), QString()}, {}, {}, {}, {}});
        QApplication::processEvents();
        line("1,000 rows added to the sorted list (each)", ms() / adds);
    }

    // ---- next-hit search ----
    {
        ListSearch::NextHit search(0);
        int hits = 0;
        const int presses = 1000;
        start();
        // Only presses that return a row count as hits, and each hit moves the current row, so the
        // time includes selecting and scrolling.
        for (int i = 0; i < presses; ++i) {
            const int row = search.next(*model, QStringLiteral("ab"));
            if (row >= 0) {
                ++hits;
                view.setCurrentRow(row);
            }
        }
        QApplication::processEvents();
        line("search 'ab', 1,000 presses with select+scroll (each)", ms() / presses,
             qPrintable(QStringLiteral("%1 hits").arg(hits)));
    }
    {
        ListSearch::NextHit search(0);
        const int presses = 20;
        start();
        for (int i = 0; i < presses; ++i)
            search.next(*model, QStringLiteral("qqqqq"));
        line("search without a hit (with case): a pass over all rows", ms() / presses);
        start();
        // Each figure is the average over 20 calls.
        for (int i = 0; i < presses; ++i)
            ListSearch::findRow(*model, 0, QStringLiteral("QQQQQ"), 0, ListSearch::Match::Contains, Qt::CaseInsensitive);
        line("findRow without a hit, no case: a pass over all rows", ms() / presses);
        start();
        for (int i = 0; i < presses; ++i)
            ListSearch::findRow(*model, 0, QStringLiteral("QQ"), 0, ListSearch::Match::StartsWith, Qt::CaseInsensitive);
        line("findRow starts-with without a hit, no case: a pass", ms() / presses);
    }

    // ---- scrolling and views ----
    start();
    // The last row index counts the 1,000 rows added above.
    view.setCurrentRow(model->count() - 1);
    QApplication::processEvents();
    line("select and scroll to the last row", ms());
    const struct { ListView::View v; const char *what; } views[] = {
        {ListView::List, "switch to the list view, shown"},
        {ListView::SmallIcons, "switch to small icons, shown"},
        {ListView::Icons, "switch to icons, shown"},
        {ListView::Report, "back to the report view, shown"},
    };
    for (const auto &v : views) {
        start();
        view.setView(v.v);
        QApplication::processEvents();
        line(v.what, ms());
    }

    // ---- a file list sorted by key (sizes, dates) ----
    {
        QRandomGenerator rnd(3);
        QList<ListRow> files;
        files.reserve(rows);
        const QDateTime base(QDate(2020, 1, 1), QTime(0, 0));
        for (int i = 0; i < rows; ++i) {
            // Sizes fall below 2^30 and times spread over up to 100,000,000 seconds, about 1,157
            // days.
            const qint64 size = rnd.bounded(1 << 30);
            const QDateTime when = base.addSecs(rnd.bounded(100000000));
            // The final list gives per-column sort values: none for the name, the size as a number
            // and the time as a QDateTime. Columns 1 and 2 are set to sort by these keys, so sizes
            // don't compare as text, where "100" would sort before "99".
            files.append(ListRow{{word(rnd, false) + QStringLiteral(".txt"), QString::number(size),
                                  when.toString(QStringLiteral("d.M.yyyy H:mm"))},
                                 QStringLiteral("txt"), {}, {}, {QVariant(), size, when}});
        }
        ListView fileView;
        fileView.resize(900, 700);
        fileView.model()->setHeaders({QStringLiteral("Název"), QStringLiteral("Velikost/Bajty"), QStringLiteral("Datum")});
        fileView.model()->setSortBy(1, ListModel::SortBy::Key);
        fileView.model()->setSortBy(2, ListModel::SortBy::Key);
        fileView.show();
        start();
        fileView.model()->setRows(std::move(files));
        QApplication::processEvents();
        line("file list: setRows (unsorted), shown", ms());
        // The order is size, then time, then name.
        for (int c : {1, 2, 0}) {
            start();
            fileView.clickColumn(c);
            QApplication::processEvents();
            line(c == 1 ? "file list: sort by size (key)" : c == 2 ? "file list: sort by date (QDateTime key)"
                                                                   : "file list: sort by name",
                 ms());
        }
    }
    return 0;
}
