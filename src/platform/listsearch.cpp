/*
 * findRow scans rows from a start row for a cell holding the text; NextHit keeps its 1-based
 * position between presses and makes each press one such scan.
 */
#include "listsearch.h"

#include "listview.h"

#include <algorithm>

int ListSearch::findRow(const ListModel &model, int column, QStringView text, int from, Match match,
                        Qt::CaseSensitivity cs)
{
    if (column < 0)
        return -1;
    const int n = model.count();
    from = std::max(from, 0);
    if (text.isEmpty())
        return from < n ? from : -1;
    for (int i = from; i < n; ++i) {
        const QStringList &cells = model.row(i).text;
        // A row with fewer cells than column is searched as an empty cell, which holds no
        // non-empty text.
        const QStringView cell = column < cells.size() ? QStringView(cells.at(column)) : QStringView();
        if (match == Match::Contains ? cell.contains(text, cs) : cell.startsWith(text, cs))
            return i;
    }
    return -1;
}

int ListSearch::NextHit::next(const ListModel &model, QStringView text)
{
    ++m_position;
    if (m_position > model.count())
        return -1;   // past the end: no pass at all, the position stays
    const int hit = findRow(model, m_column, text, m_position - 1, m_match, m_cs);
    m_position = hit < 0 ? 0 : hit + 1;
    return hit;
}
