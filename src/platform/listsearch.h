#pragma once
// The search boxes of the list panels (dictionary, web manuals): find the next row
// whose text in one column holds the typed text.
#include <QString>
#include <QStringView>

class ListModel;

namespace ListSearch {

enum class Match { Contains, StartsWith };

// First row at or after from (0-based) whose text in column holds text (anywhere,
// or at its start); -1 when there is none up to the last row.  An empty text is
// held by every row.  No wrap-around.
int findRow(const ListModel &model, int column, QStringView text, int from, Match match, Qt::CaseSensitivity cs);

// A search button's position between presses, counted as the panels count it: the
// 1-based row of the last hit, 0 to start at the first row.
//
// Each press moves one row past the last hit and searches from there to the last
// row.  A hit becomes the position.  A pass that reaches the last row without a hit
// sets the position to 0, so the next press starts again at the first row: the
// search wraps around on the next press, never within one.  After a hit in the last
// row the position stands past the end: every further press finds nothing (and
// moves it further) until reset().
class NextHit
{
public:
    explicit NextHit(int column = 0, Match match = Match::Contains, Qt::CaseSensitivity cs = Qt::CaseSensitive)
        : m_column(column), m_match(match), m_cs(cs)
    {
    }
    // One press; the 0-based row of the hit, or -1.
    int next(const ListModel &model, QStringView text);
    // The text was edited or a row was picked by hand: the next press starts at the first row.
    void reset() { m_position = 0; }
    int position() const { return m_position; }

private:
    int m_column;
    Match m_match;
    Qt::CaseSensitivity m_cs;
    int m_position = 0;
};

} // namespace ListSearch
