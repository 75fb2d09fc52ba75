#pragma once
// Find, replace and go to line on the active document's rtbText.  The search
// works on the editor's Text (line breaks as CR LF), so positions are those of
// SelStart; they are plain ints, a document of any length is searched whole.
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>

class DocumentHost;
class frmSearch;
class frmGoLine;

namespace Search {

// The search state, kept between openings of the dialog (the document host
// holds it: DocumentHost::search).
struct State {
    QString FindWhat;
    QString ReplaceWith;
    short MatchCase = 0;        // non-zero: case-sensitive
    bool FreshSearch = false;   // the dialog opened or the find text changed since the last search
    int LastFoundPos = 0;       // SelStart after the last search
    // "Regulární výraz" and "Celá slova" (both off: the plain search above).
    bool RegularExpression = false;
    bool WholeWords = false;
};
State &state(DocumentHost &h);

// Commands on the host's active document.
void ShowFindDialog(DocumentHost &h);   // Ctrl+F, "&Najít a nahradit...", toolbar "search"
void FindNext(DocumentHost &h);         // F3: the dialog when there is nothing to find, else FindText
void ReplaceNext(DocumentHost &h);      // F4: the dialog when there is nothing to find, else ReplaceAndFindNext
bool FindText(DocumentHost &h);         // true when found
bool FindForReplace(DocumentHost &h);
void ReplaceAndFindNext(DocumentHost &h);
// Replaces every occurrence (case-sensitive, left to right, no overlaps) in the
// active document as one undo step, keeping the formatting around it; then the
// closing message.  Returns the number of replacements.
// With "Regulární výraz" the case follows the case switch and the replacement
// is a template (expandReplacement); with "Celá slova" only whole words are
// replaced.  A bad expression: its message and -1.
int ReplaceAll(DocumentHost &h, const QString &find, const QString &replacement);
void ShowGoToLine(DocumentHost &h);   // F6: the non-modal go-to-line window

// ---- logic without a window ----
// First match at or after from (downwards), or the last match that begins
// before before (upwards); -1 when none.
int findForward(const QString &text, const QString &pattern, int from, bool matchCase);
int findBackward(const QString &text, const QString &pattern, int before, bool matchCase);
// Start positions of the occurrences replace-all replaces.
QList<int> occurrences(const QString &text, const QString &pattern);
QString notFoundMessage(const QString &findWhat);
QString notFoundReplaceMessage(const QString &findWhat, const QString &replaceWith);
QString replaceAllMessage(const QString &find, const QString &replacement);

// ---- regular expressions and whole words ----
// The expression a search with "Regulární výraz" or "Celá slova" runs: the
// pattern itself (regular expression) or the text escaped, for whole words
// between characters that are no letters, digits or "_"; Unicode, "^" and "$" at
// every line, case as matchCase.  Invalid: regexErrorMessage tells why.
QRegularExpression expression(const QString &pattern, bool regex, bool wholeWords, bool matchCase);
// "Chybný regulární výraz ..." with the error and its 1-based position in the pattern.
QString regexErrorMessage(const QRegularExpression &re, const QString &pattern);
// The text is in Qt's form (one "\n" per line break).  A match: start, length.
struct Match {
    int start = -1;
    int length = 0;
    bool found() const { return start >= 0; }
};
Match findForward(const QString &text, const QRegularExpression &re, int from);
// The last match that begins before before (matches may overlap).
Match findBackward(const QString &text, const QRegularExpression &re, int before);
// A replacement template: "\1" ... "\9" the groups, "\0" the whole match, "\n"
// a line break, "\\" a backslash; any other backslash stays as written.
QString expandReplacement(const QString &replacement, const QRegularExpressionMatch &m);
// What replace all with an expression replaces: the matches left to right, not
// overlapping, with their replacements (in Qt's form).
struct Replacements {
    QList<std::pair<int, int>> ranges;   // start, length
    QStringList texts;
};
Replacements regexReplacements(const QString &text, const QRegularExpression &re, const QString &replacement);

frmSearch *openDialog(DocumentHost &h);      // the find dialog while it is open, else null
frmGoLine *goLineWindow(DocumentHost &h);    // the go-to-line window while it is open, else null

} // namespace Search
