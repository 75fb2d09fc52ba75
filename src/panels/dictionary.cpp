/*
 * Implements the dictionary panel: the table of four directions, the reading of a dictionary file
 * into ranked list rows, and the widget that shows them. loDic either reads at once through load,
 * or, when loading is deferred, records the code and lets showEvent call startReading, which runs
 * readRows on a low-priority thread and hands the rows to finish on the GUI thread. Both paths
 * call begin before reading and finish after it, so the model, headers, search position and labels
 * change together. m_pending, m_reading and m_countBefore are the shared state that keeps a
 * superseded or failed reading from overwriting the labels.
 */
#include "dictionary.h"

#include "platform/clicklabel.h"
#include "platform/helplauncher.h"
#include "platform/listview.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/settings.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCollator>
#include <QElapsedTimer>
#include <QLocale>
#include <QThread>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace {
const QString kSearchTip = QStringLiteral("Hledat další");
} // namespace

// Both English directions read the same en-cz file and both German ones de-cz; they differ only in
// which record field goes to column 1 and which to column 2, so czen shows field 3 first and encz
// field 0.
const QList<Dictionary::Direction> &Dictionary::directions()
{
    // Record fields: 0 foreign word, 1 pronunciation, 2 note, 3 Czech word.
    static const QList<Direction> list = {
        {QStringLiteral("czen"), QStringLiteral("Česko-Anglický"), QStringLiteral("en-cz"), QStringLiteral("Česky"),
         QStringLiteral("Anglicky"), 3, 0, QStringLiteral("CZ:"), QStringLiteral("EN:"), QStringLiteral("CZ->EN / ")},
        {QStringLiteral("encz"), QStringLiteral("Anglicko-Český"), QStringLiteral("en-cz"), QStringLiteral("Anglicky"),
         QStringLiteral("Česky"), 0, 3, QStringLiteral("EN:"), QStringLiteral("CZ:"), QStringLiteral("EN->CZ / ")},
        {QStringLiteral("czde"), QStringLiteral("Česko-Německý"), QStringLiteral("de-cz"), QStringLiteral("Česky"),
         QStringLiteral("Německy"), 3, 0, QStringLiteral("CZ:"), QStringLiteral("DE:"), QStringLiteral("CZ->DE / ")},
        {QStringLiteral("decz"), QStringLiteral("Německo-Český"), QStringLiteral("de-cz"), QStringLiteral("Německy"),
         QStringLiteral("Česky"), 0, 3, QStringLiteral("DE:"), QStringLiteral("CZ:"), QStringLiteral("DE->CZ / ")},
    };
    return list;
}

// Linear search over the static list, so the pointer returned stays valid for the program's life;
// nullptr means an unknown code, which loDic checks before anything else.
const Dictionary::Direction *Dictionary::direction(const QString &code)
{
    for (const Direction &d : directions())
        if (d.code == code)
            return &d;
    return nullptr;
}

QString Dictionary::dictionaryPath(const QString &file)
{
    return Paths::readPath(QStringLiteral("\\data\\dic\\") + file + QStringLiteral(".txt"));
}

bool Dictionary::readRows(const QString &path, const Direction &d, QList<ListRow> *rows, QString *error)
{
    QList<QStringList> records;
    // Four fields per record; with Stop a short record ends the reading, so ok is false and only
    // the records before it come back.
    const bool ok = RecordFile::read(path, {4, RecordFile::ShortRecord::Stop}, &records, error);
    // Rows are appended after what the caller already holds; the ranks below are worked out over
    // the new rows only, starting again at 0.
    const qsizetype first = rows->size();
    rows->reserve(first + records.size());
    for (QStringList &r : records) {
        ListRow row;
        // Column order of a row: the direction's two words, then pronunciation (field 1) and note
        // (field 2); for encz that is fields 0, 3, 1, 2. Moving the strings avoids a second copy
        // of every field.
        row.text = QStringList{std::move(r[d.field1]), std::move(r[d.field2]), std::move(r[1]), std::move(r[2])};
        rows->append(std::move(row));
    }
    // The emptied records are released before the sort keys are built, so the two do not sit in
    // memory together.
    records.clear();

    // Column 1 sorts by its place in the list's order (Czech, without regard to
    // case, equal words in file order), worked out here once: sorting the list by
    // it then compares numbers, and the reading can run away from the window.
    const qsizetype n = rows->size() - first;
    QCollator coll{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    // Case-insensitive, so "Praha" and "praha" get equal keys and the stable sort keeps them in
    // file order.
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        keys.push_back(coll.sortKey(rows->at(first + i).text.at(0)));
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions, not rows: order[rank] is the index of the row that belongs at that rank.
    // Example: new words "b", "A", "a" give equal keys for "A" and "a", order [1, 2, 0], and so
    // ranks 2, 0, 1 for the three rows in file order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    for (int rank = 0; rank < int(n); ++rank)
        (*rows)[first + order[size_t(rank)]].sortKeys = QVariantList{rank};
    return ok;
}

// ---- the panel ----

DictionaryPanel::DictionaryPanel(Settings &settings, QWidget *parent) : QWidget(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("DictionaryPanel"));
    // Starts with the czen prefix and zero; finish replaces the text after each successful
    // reading.
    lblCount = new ClickLabel(QStringLiteral("CZ->EN / 0"), this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setToolTip(QStringLiteral("Slovník / Počet slovíček"));
    lblCount->setCursor(Qt::PointingHandCursor);
    QFont bold = lblCount->font();
    bold.setBold(true);
    lblCount->setFont(bold);
    lblDic1 = new QLabel(QStringLiteral("CZ:"), this);
    lblDic1->setObjectName(QStringLiteral("lblDic1"));
    lblDic2 = new QLabel(QStringLiteral("EN:"), this);
    lblDic2->setObjectName(QStringLiteral("lblDic2"));
    txtDic1 = new QLineEdit(this);
    txtDic1->setObjectName(QStringLiteral("txtDic1"));
    txtDic2 = new QLineEdit(this);
    txtDic2->setObjectName(QStringLiteral("txtDic2"));
    txtDic3 = new QPlainTextEdit(this);
    txtDic3->setObjectName(QStringLiteral("txtDic3"));
    txtDic3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette gp = txtDic3->palette();
    gp.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    txtDic3->setPalette(gp);

    lvDic = new ListView(this);
    lvDic->setObjectName(QStringLiteral("lvDic"));
    lvDic->model()->setHeaders({QStringLiteral("Česky"), QStringLiteral("Anglicky"), QStringLiteral("Výslovnost"),
                                QStringLiteral("Poznámka")});
    lvDic->setHeaderClickSorts(true);
    lvDic->model()->setSortBy(0, ListModel::SortBy::Key);     // the rank readRows gives
    lvDic->model()->setSorting(true, 0, Qt::AscendingOrder);   // before the rows come: sorted once
    lvDic->setSorted(true);                                    // the header shows it

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("Hledat slovo"));
    QPalette tp = txtSearch->palette();
    tp.setColor(QPalette::Base, tp.color(QPalette::ToolTipBase));
    tp.setColor(QPalette::Text, tp.color(QPalette::ToolTipText));
    txtSearch->setPalette(tp);
    cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(themeIcon(QStringLiteral("edit-find")));
    if (cmdSearch->icon().isNull())
        cmdSearch->setText(QStringLiteral("Hledat"));   // no icon theme: a word, never an empty button
    cmdSearch->setToolTip(kSearchTip);
    cmdSearch->setAutoRaise(true);
    // Disabled until the search box holds text; the textChanged handler keeps this in step, and
    // returnPressed checks it before searching.
    cmdSearch->setEnabled(false);

    // The dictionary menu (pop-up only).
    static const QList<Command> table = {
        {QStringLiteral("mDictionary"), QStringLiteral("mDslovnik"), QStringLiteral("&Slovník")},
        {QStringLiteral("mDslovnik"), QStringLiteral("czen"), QStringLiteral("Česko-Anglický")},
        {QStringLiteral("mDslovnik"), QStringLiteral("encz"), QStringLiteral("Anglicko-Český")},
        {QStringLiteral("mDslovnik"), QStringLiteral("czde"), QStringLiteral("Česko-Německý")},
        {QStringLiteral("mDslovnik"), QStringLiteral("decz"), QStringLiteral("Německo-Český")},
        {QStringLiteral("mDictionary"), QStringLiteral("-")},
        {QStringLiteral("mDictionary"), QStringLiteral("mDfullrow"), QStringLiteral("Vybrat celý řádek"), {}, {}, true},
        {QStringLiteral("mDictionary"), QStringLiteral("mDgrid"), QStringLiteral("Zobrazit mřížku"), {}, {}, true},
        {QStringLiteral("mDictionary"), QStringLiteral("-")},
        {QStringLiteral("mDictionary"), QStringLiteral("mDhelp"), QStringLiteral("&Nápověda"), QKeySequence(Qt::Key_F1),
         QStringLiteral("help-contents")},
    };
    // The table declares the menu's actions by name and the bind calls below attach handlers to
    // the same names, so a name changed in one place must change in the other.
    m_commands.declare(table, this);
    for (const Dictionary::Direction &d : Dictionary::directions()) {
        const QString code = d.code;
        // Each direction's action goes through loDic, so a menu choice follows the deferred or the
        // immediate path as the panel is set.
        m_commands.bind(code, [this, code] { loDic(code); });
    }
    m_commands.bind(QStringLiteral("mDfullrow"), [this] {
        // Each toggle flips the list's state, stores the result in the settings and sets the check
        // mark from the list rather than from the action, so all three stay equal.
        lvDic->setFullRowSelect(!lvDic->fullRowSelect());
        m_settings.Dic.fullRow = lvDic->fullRowSelect();
        m_commands.action(QStringLiteral("mDfullrow"))->setChecked(lvDic->fullRowSelect());
    });
    m_commands.bind(QStringLiteral("mDgrid"), [this] {
        lvDic->setGridLines(!lvDic->gridLines());
        m_settings.Dic.grid = lvDic->gridLines();
        m_commands.action(QStringLiteral("mDgrid"))->setChecked(lvDic->gridLines());
    });
    m_commands.bind(QStringLiteral("mDhelp"),
                    [this] { ShowHelp(QStringLiteral("default"), QStringLiteral("TALVO"), QStringLiteral("dictionary.htm"), this); });
    mDictionary = m_commands.buildMenu({QStringLiteral("mDictionary"), QStringLiteral("Dic")}, this);
    // WidgetWithChildrenShortcut: F1 opens the dictionary's help only while the focus is inside
    // this panel.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, [this] { m_commands.trigger(QStringLiteral("mDhelp")); });

    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString &t) {
        cmdSearch->setEnabled(!t.isEmpty());
        // Any change of the search text, like a click or a released key in the list below, resets
        // m_search, so the next search does not go on from an old hit.
        m_search.reset();
    });
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] {
        if (cmdSearch->isEnabled())
            search();
    });
    connect(cmdSearch, &QToolButton::clicked, this, [this] { search(); });
    connect(lvDic, &ListView::rowClicked, this, [this](int) {
        m_search.reset();
        showSelected();
    });
    connect(lvDic, &ListView::keyReleased, this, [this](QKeyEvent *) {
        m_search.reset();
        showSelected();
    });
    connect(lvDic, &ListView::contextMenuRequested, this, &DictionaryPanel::popupMenu);
    connect(lblCount, &ClickLabel::clicked, this, [this] { popupMenu(QCursor::pos()); });
    // Column widths go into the settings as the user drags them; the stored list is padded with
    // zeros up to column c first so that the index is in range.
    auto *report = lvDic->findChild<QTreeView *>();
    connect(report->header(), &QHeaderView::sectionResized, this, [this](int c, int, int) {
        QList<double> &w = m_settings.Dic.widths;
        while (w.size() <= c)
            w << 0.0;
        w[c] = lvDic->columnWidth(c);
    });
    setMinimumSize(twipsToPx(1500), twipsToPx(3500));
    // applySettings sets the check marks of mDfullrow and mDgrid, so it can run only after the
    // menu has been built.
    applySettings();
}

void DictionaryPanel::applySettings()
{
    // Widths for columns the settings hold no value for.
    static const int defaults[4] = {1800, 1800, 1500, 3000};
    const ListViewSettings s = m_settings.Dic;   // a copy: setting the widths writes them back
    for (int c = 0; c < 4; ++c)
        lvDic->setColumnWidth(c, int(s.widths.value(c, defaults[c])));
    lvDic->setFullRowSelect(s.fullRow);
    lvDic->setGridLines(s.grid);
    m_commands.action(QStringLiteral("mDfullrow"))->setChecked(s.fullRow);
    m_commands.action(QStringLiteral("mDgrid"))->setChecked(s.grid);
}

DictionaryPanel::~DictionaryPanel()
{
    if (m_reader)
        m_reader->wait();   // the reading ends by itself; its rows are dropped
}

bool DictionaryPanel::loDic(const QString &code, QString *error)
{
    const Dictionary::Direction *d = Dictionary::direction(code);
    // An unknown code changes nothing, not even the three boxes.
    if (!d)
        return false;
    txtDic1->clear();
    txtDic2->clear();
    txtDic3->clear();
    // Immediate path: the file is read now on the GUI thread and the outcome is returned.
    if (!m_defer)
        return load(code, error);
    // Start-up's way: read away from the window, and not before the panel shows.
    m_pending = code;
    // m_code names the new direction at once although its rows come later; isLoaded tells the two
    // states apart.
    m_code = code;
    // While hidden, showEvent starts the reading at the next showing.
    if (isVisible())
        startReading(code);
    return true;
}

void DictionaryPanel::begin(const Dictionary::Direction &d)
{
    m_code = d.code;
    // Clearing the model first means a slow or failing reading never shows rows of the previous
    // direction under the new headers.
    lvDic->model()->clear();
    lvDic->model()->setHeader(0, d.header1);
    lvDic->model()->setHeader(1, d.header2);
    m_search.reset();
}

bool DictionaryPanel::finish(const Dictionary::Direction &d, QList<ListRow> rows, bool ok, const QString &err, QString *error)
{
    const int count = int(rows.size());
    QElapsedTimer timer;
    timer.start();
    lvDic->model()->setRows(std::move(rows));   // in order already: the ranks compare as numbers
    // With VARNEL_STARTUP_TIMES set, the time taken to fill the model is logged.
    if (qEnvironmentVariableIsSet("VARNEL_STARTUP_TIMES"))
        qInfo("dictionary %s: %d rows into the list in %lld ms", qPrintable(d.code), count, timer.elapsed());
    if (!ok) {
        // The rows read so far stay; the labels keep the previous direction.  The
        // reason stands in the note box rather than nowhere.
        lblCount->setText(m_countBefore);
        txtDic3->setPlainText(err);
        if (error)
            *error = err;
        return false;
    }
    // Example: czen with 3 rows read gives "CZ->EN / 3".
    lblCount->setText(d.countPrefix + QString::number(count));
    lblDic1->setText(d.label1);
    lblDic2->setText(d.label2);
    // The list takes the focus, unless the user went on working elsewhere while
    // the file was being read.
    QWidget *focus = QApplication::focusWidget();
    if (isVisible() && (!focus || focus == this || isAncestorOf(focus)))
        lvDic->setFocus();
    return true;
}

bool DictionaryPanel::load(const QString &code, QString *error)
{
    // Dereferenced without a check: loDic, the only caller shown, has already accepted the code.
    const Dictionary::Direction &d = *Dictionary::direction(code);
    // Clearing m_pending keeps a later showEvent from reading this direction again.
    m_pending.clear();
    // Saved before begin and the reading, so that a failure can put the label back.
    m_countBefore = lblCount->text();
    begin(d);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<ListRow> rows;
    QString err;
    const bool ok = Dictionary::readRows(Dictionary::dictionaryPath(d.file), d, &rows, &err);
    const bool result = finish(d, std::move(rows), ok, err, error);
    // The wait cursor is taken back only after finish, whatever the outcome.
    QApplication::restoreOverrideCursor();
    return result;
}

void DictionaryPanel::startReading(const QString &code)
{
    if (m_reading == code)
        return;   // already under way
    const Dictionary::Direction &d = *Dictionary::direction(code);
    // Only the first of overlapping readings saves the label; a later one would save "Načítá se
    // slovník..." and a failure would then put that text back.
    if (m_reading.isEmpty())
        m_countBefore = lblCount->text();
    m_reading = code;
    begin(d);
    lblCount->setText(QStringLiteral("Načítá se slovník..."));
    if (m_reader) {
        m_reader->wait();   // an earlier direction: its rows are not wanted any more
        delete m_reader;
        m_reader = nullptr;
    }
    // The result is shared by the thread and the finished handler, so it lives as long as either
    // needs it; the direction is captured by value, not by reference.
    auto result = std::make_shared<Reading>();
    const QString path = Dictionary::dictionaryPath(d.file);
    m_reader = QThread::create([result, path, d] {
        result->ok = Dictionary::readRows(path, d, &result->rows, &result->error);
    });
    // The handler runs on the GUI thread, the receiver's; the check drops the rows of a reading
    // that a later startReading has replaced.
    connect(m_reader, &QThread::finished, this, [this, result, code] {
        if (m_reading != code)
            return;
        m_reading.clear();
        // m_pending is cleared only while it still names this code, so a direction asked for
        // meanwhile stays pending.
        if (m_pending == code)
            m_pending.clear();
        finish(*Dictionary::direction(code), std::move(result->rows), result->ok, result->error, nullptr);
    });
    m_reader->start(QThread::LowPriority);
}

void DictionaryPanel::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Every showing with a pending direction calls startReading; its repeat check keeps a second
    // showing from starting the same reading twice.
    if (!m_pending.isEmpty())
        startReading(m_pending);
}

int DictionaryPanel::search()
{
    // A miss returns -1 and leaves the current row where it was.
    const int hit = m_search.next(*lvDic->model(), txtSearch->text());
    if (hit >= 0)
        lvDic->setCurrentRow(hit);
    // The boxes are refreshed even on a miss, and the focus moves to the list so the arrow keys go
    // on from the hit.
    showSelected();
    lvDic->setFocus();
    return hit;
}

void DictionaryPanel::showSelected()
{
    const int row = lvDic->currentRow();
    // No current row, for example in an empty list: the boxes keep what they hold.
    if (row < 0)
        return;
    const ListModel *m = lvDic->model();
    txtDic1->setText(m->text(row, 0));
    txtDic2->setText(m->text(row, 1));
    // The note box gets the pronunciation and the note on two lines.
    txtDic3->setPlainText(m->text(row, 2) + QStringLiteral("\n") + m->text(row, 3));
}

void DictionaryPanel::popupMenu(const QPoint &globalPos) { mDictionary->popup(globalPos); }

void DictionaryPanel::resizeEvent(QResizeEvent *)
{
    // Left, top, width, height in 1/1440 inch as the panel lays them out; the
    // heights follow the font so that nothing is cut.
    const int W = width(), H = height();
    const int m = twipsToPx(60);
    const int rowH = std::max(twipsToPx(285), txtDic1->sizeHint().height());
    const int labelW = std::max(twipsToPx(360), lblDic1->fontMetrics().horizontalAdvance(QStringLiteral("CZ:")) + 6);
    // Top to bottom: count label, the two word rows, the note box, then the list, which takes all
    // the height left above the search row at the bottom.
    int y = m;
    lblCount->setGeometry(m, y, W - 2 * m, lblCount->sizeHint().height());
    y += lblCount->sizeHint().height() + m;
    lblDic1->setGeometry(m, y, labelW, rowH);
    txtDic1->setGeometry(m + labelW, y, std::max(20, W - 2 * m - labelW), rowH);
    y += rowH + m;
    lblDic2->setGeometry(m, y, labelW, rowH);
    txtDic2->setGeometry(m + labelW, y, std::max(20, W - 2 * m - labelW), rowH);
    y += rowH + m;
    const int noteH = twipsToPx(735);
    txtDic3->setGeometry(m, y, W - 2 * m, noteH);
    y += noteH + m;
    const int btn = std::max(twipsToPx(375), rowH);
    const int btnW = std::max(btn, cmdSearch->sizeHint().width());
    const int searchTop = H - m - btn;
    // Example: with searchTop 400, m 4 and y 150 the list gets 400 - 4 - 150 = 246 pixels, and
    // never less than 20 however small the panel.
    lvDic->setGeometry(m, y, W - 2 * m, std::max(20, searchTop - m - y));
    // The search box is centred on the button's row, (btn - rowH) / 2 below its top, and leaves
    // room for the button plus a margin on the right.
    txtSearch->setGeometry(m, searchTop + (btn - rowH) / 2, std::max(20, W - 3 * m - btnW), rowH);
    cmdSearch->setGeometry(W - m - btnW, searchTop, btnW, btn);
}
