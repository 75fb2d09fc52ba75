/*
 * Reads replacement pairs from a two-field record file and applies them to a text one pair at a
 * time. Each pair works on the text the earlier pairs left behind. For each pair, all its
 * non-overlapping occurrences are found first. The optional anchor and position are then moved
 * through those occurrences, and the text is rebuilt in one pass.
 */
#include "symbolreplace.h"

#include "platform/recordfile.h"

namespace SymbolReplace {

bool load(const QString &path, QList<Pair> *pairs, QString *error)
{
    QList<QStringList> records;
    if (!RecordFile::read(path, RecordFile::Format{2, RecordFile::ShortRecord::Stop}, &records, error))
        return false;
    for (const QStringList &r : std::as_const(records))
        if (!r.at(0).isEmpty())
            pairs->append({r.at(0), r.at(1)});
    return true;
}

namespace detail {

// Each occurrence wholly before p shifts p by d, and an occurrence straddling p sends it just
// behind that occurrence's replacement. Example: hits {2,10}, len 3, repLen 1, p 11. The first hit
// counts as before (d = -2); the second starts before p, giving 10 + 1*(-2) + 1 = 9. A hit
// starting exactly at p stops the loop, so p stays in front of it.
int follow(int p, const QList<int> &hits, int len, int repLen)
{
    const int d = repLen - len;
    int before = 0;
    for (int at : hits) {
        if (at + len <= p)
            ++before;
        else if (at < p)
            return at + before * d + repLen;
        else
            break;
    }
    return p + before * d;
}

QList<int> occurrences(const QString &text, const QString &find)
{
    QList<int> hits;
    // Searching again from at + find.size() keeps the hits from overlapping: "aa" in "aaa" yields
    // only 0.
    for (qsizetype at = text.indexOf(find); at >= 0; at = text.indexOf(find, at + find.size()))
        hits << int(at);
    return hits;
}

QString replaced(const QString &text, const QList<int> &hits, int len, const QString &rep)
{
    QString out;
    out.reserve(text.size() + hits.size() * (rep.size() - len));
    qsizetype from = 0;
    for (int at : hits) {
        out += QStringView(text).mid(from, at - from);
        out += rep;
        from = at + len;
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace detail

QString apply(const QString &text, const QList<Pair> &pairs, int *anchor, int *position)
{
    QString s = text;
    for (const Pair &p : pairs) {
        if (p.find.isEmpty())
            continue;
        const QList<int> hits = detail::occurrences(s, p.find);
        if (hits.isEmpty())
            continue;
        const int len = int(p.find.size()), rep = int(p.replacement.size());
        if (anchor)
            *anchor = detail::follow(*anchor, hits, len, rep);
        if (position)
            *position = detail::follow(*position, hits, len, rep);
        s = detail::replaced(s, hits, len, p.replacement);
    }
    return s;
}

} // namespace SymbolReplace
