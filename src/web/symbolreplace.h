#pragma once
// The symbol replacement of web documents: the pairs of "\data\convert_symbols.txt"
// applied to the whole text in file order, each pair in one left-to-right pass.
// The reading of the list and the text work need no window (webtoolbars.h applies
// the pairs to an editor).
#include <QList>
#include <QString>

namespace SymbolReplace {

struct Pair {
    QString find;
    QString replacement;
};

// The pairs of the file (records with an empty find text are left out).  False
// with a Czech *error when the file is missing or a record cannot be read.
bool load(const QString &path, QList<Pair> *pairs, QString *error = nullptr);
// The text with every pair applied in turn; *anchor and *position (when given)
// are moved with the text around them (inside a replaced stretch: behind it).
QString apply(const QString &text, const QList<Pair> &pairs, int *anchor = nullptr, int *position = nullptr);

// The steps of apply, shared with the editor's replacement.
namespace detail {
// Where the occurrences (ascending, each of length len) move position p when each
// becomes repLen long; inside one, p goes behind its replacement.
int follow(int p, const QList<int> &hits, int len, int repLen);
// The starts of the occurrences of find, left to right, not overlapping.
QList<int> occurrences(const QString &text, const QString &find);
// text with each occurrence (of length len) replaced by rep.
QString replaced(const QString &text, const QList<int> &hits, int len, const QString &rep);
} // namespace detail

} // namespace SymbolReplace
