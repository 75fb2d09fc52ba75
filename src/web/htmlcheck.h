#pragma once
// "Zkontrolovat HTML": the findings of the HTML checker library (libtidy) for a
// web document's source, with their messages in Czech where the table of
// htmlcheck.cpp has them.  Only reports: the source is never changed.  No widget
// here; the panel that lists the findings is htmlcheckpanel.h.
//
// The rules follow the document's <!DOCTYPE> (HTML 4.01 Transitional pages may use
// what that version allows); without one the checker takes the current HTML.
#include <QList>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace HtmlCheck {

enum class Kind { Error, Warning, Access };

struct Finding {
    int line = 0;      // 1-based hard line
    int column = 0;    // 1-based, in characters of that line
    Kind kind = Kind::Warning;
    QString key;       // the checker's name of the message (MISSING_ENDTAG_FOR, ...)
    QString message;   // Czech when translated, else as the checker writes it
};

// "chyba", "varování", "přístupnost".
QString kindText(Kind kind);

// Checks the source (line breaks "\n", "\r\n" or U+2029).  False with *error
// when the checker could not run; findings in the order of the text.
bool check(const QString &source, QList<Finding> *findings, QString *error = nullptr);

// The Czech message for a checker message and its arguments, or an empty
// string when the table has none.
QString translate(const QString &key, const QStringList &args);
// The keys the table translates.
QStringList translatedKeys();

// Where a finding points in the document: the tag at (or just before) its line
// and column, as a Qt position and length (length 0 when no tag is there).
struct Place {
    int position = -1;
    int length = 0;
};
Place placeOf(const QTextDocument *doc, int line, int column);

} // namespace HtmlCheck
