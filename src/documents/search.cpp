/*
 * Provides the find, replace and go-to-line commands for the active document of a DocumentHost.
 * Their shared state lives in h.search: the texts, the flags, LastFoundPos and FreshSearch.
 * runSearch reads this state and updates it, and ShowFindDialog and ReplaceAndFindNext set
 * FreshSearch so the next search does not skip a character. Plain searches work on the box's
 * Text() positions. Expression searches work on its Qt form, with one "\n" per line break, and
 * convert positions back with toQtPos/fromQtPos. Replacement templates accept \0–\9, \n and \\.
 */
#include "search.h"

#include "docwindow.h"
#include "frmgoline.h"
#include "frmsearch.h"
#include "registry.h"
#include "platform/dialogs.h"
#include "platform/msgbox.h"
#include "platform/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QHash>
#include <QRegularExpressionMatchIterator>
#include <algorithm>

namespace {
// h.findDialog points to a dialog only while ShowFindDialog runs it; otherwise this gives null.
frmSearch *findDialog(DocumentHost &h) { return qobject_cast<frmSearch *>(h.findDialog.data()); }

QString quoted(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// While the find dialog is open, messages go over it rather than behind it.
QWidget *messageParent(DocumentHost &h) { return h.findDialog ? h.findDialog.data() : h.dialogParent(); }

// "Regulární výraz" or "Celá slova": the search runs an expression.
bool usesExpression(const Search::State &st) { return st.RegularExpression || st.WholeWords; }

// The expression of the search state; shows the message and gives an invalid
// one when the pattern is bad.
QRegularExpression stateExpression(DocumentHost &h, bool matchCase)
{
    // Whole words without "Regulární výraz" also come here, with the find text escaped by
    // expression().
    const Search::State &st = h.search;
    const QRegularExpression re = Search::expression(st.FindWhat, st.RegularExpression, st.WholeWords, matchCase);
    if (!re.isValid()) {
        MsgBox::info(messageParent(h), Search::regexErrorMessage(re, st.FindWhat), QMessageBox::Warning);
        // The caret of the find box goes where the error is.
        if (frmSearch *d = findDialog(h)) {
            d->txtFind->setFocus();
            // The offset is clamped into the find text so the caret position is valid.
            d->txtFind->setCursorPosition(std::clamp(int(re.patternErrorOffset()), 0, int(st.FindWhat.size())));
        }
    }
    return re;
}

// FindText and FindForReplace: one search, two messages.
bool runSearch(DocumentHost &h, bool forReplace)
{
    Search::State &st = h.search;
    DocWindow *w = h.activeDocument();
    if (!w)
        return false;
    RichTextBox *r = w->rtbText;
    const int s = r->SelStart();
    // The caret still on the previous match: that match is skipped.
    const int start = (s == st.LastFoundPos && !st.FreshSearch) ? s + 1 : s;
    int k = -1;
    // The plain search selects exactly the find text's length; an expression match replaces it
    // below.
    int length = int(st.FindWhat.size());
    if (!st.FindWhat.isEmpty() && usesExpression(st)) {
        const QRegularExpression re = stateExpression(h, st.MatchCase != 0);
        if (!re.isValid())
            return false;
        // The expression sees one "\n" per line break ("$", "\n" and "." work per line).
        const QString text = RichTextBox::toQtForm(r->Text());
        const int qs = r->toQtPos(s);
        // start > s means the one-character skip above. It is redone in Qt positions as qs + 1,
        // because start itself is a box position.
        const Search::Match m = h.settings().SearchDirection == 1 ? Search::findForward(text, re, start > s ? qs + 1 : qs)
                                                                  : Search::findBackward(text, re, qs);
        if (m.found()) {
            k = r->fromQtPos(m.start);
            // Both ends are converted separately, so a match across a line break (one "\n" in the
            // Qt form) gets the box's own length for that break.
            length = r->fromQtPos(m.start + m.length) - k;
        }
    } else if (!st.FindWhat.isEmpty()) {
        const QString text = r->Text();
        if (h.settings().SearchDirection == 1)
            k = Search::findForward(text, st.FindWhat, start, st.MatchCase != 0);
        else
            k = Search::findBackward(text, st.FindWhat, s, st.MatchCase != 0);
    }
    if (k >= 0) {
        r->select(k, length);
        if (frmSearch *d = findDialog(h))
            d->closeFound();
    } else {
        MsgBox::info(messageParent(h), forReplace ? Search::notFoundReplaceMessage(st.FindWhat, st.ReplaceWith)
                                        : Search::notFoundMessage(st.FindWhat));
    }
    // The caret after this search, found or not, is what the next search compares with.
    st.LastFoundPos = r->SelStart();
    st.FreshSearch = false;
    return k >= 0;
}
} // namespace

namespace Search {

State &state(DocumentHost &h) { return h.search; }
frmSearch *openDialog(DocumentHost &h) { return findDialog(h); }
frmGoLine *goLineWindow(DocumentHost &h) { return qobject_cast<frmGoLine *>(h.goLineWindow.data()); }

// -1 for an empty pattern or a from outside 0..size.
int findForward(const QString &text, const QString &pattern, int from, bool matchCase)
{
    if (pattern.isEmpty() || from < 0 || from > text.size())
        return -1;
    return int(text.indexOf(pattern, from, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive));
}

// The last occurrence starting before `before`. For "abab", "ab" and before 2, the search runs
// from 1 and finds 0. A before past the end searches the whole text.
int findBackward(const QString &text, const QString &pattern, int before, bool matchCase)
{
    if (pattern.isEmpty() || before <= 0)
        return -1;
    const int from = std::min<int>(before - 1, int(text.size()));
    return int(text.lastIndexOf(pattern, from, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive));
}

// Case-sensitive and non-overlapping: "aaaa" with "aa" gives 0 and 2.
QList<int> occurrences(const QString &text, const QString &pattern)
{
    QList<int> out;
    if (pattern.isEmpty())
        return out;
    qsizetype i = 0;
    while ((i = text.indexOf(pattern, i, Qt::CaseSensitive)) >= 0) {
        out << int(i);
        i += pattern.size();
    }
    return out;
}

QString notFoundMessage(const QString &findWhat) { return QStringLiteral("Ukončení hledání: ") + quoted(findWhat); }

QString notFoundReplaceMessage(const QString &findWhat, const QString &replaceWith)
{
    return QStringLiteral("Ukončení nahrazování: ") + quoted(findWhat) + QStringLiteral(" za ") + quoted(replaceWith)
           + QStringLiteral("   ");
}

QString replaceAllMessage(const QString &find, const QString &replacement)
{
    return QStringLiteral("Nahrazování ") + quoted(find) + QStringLiteral(" za ") + quoted(replacement)
           + QStringLiteral("\r\nje ukončeno.");
}

QRegularExpression expression(const QString &pattern, bool regex, bool wholeWords, bool matchCase)
{
    // Plain text is put into the Qt form before escaping, so a CR LF in the find text matches the
    // "\n" of the searched text.
    const QString body = regex ? pattern : QRegularExpression::escape(RichTextBox::toQtForm(pattern));
    // MultilineOption makes ^ and $ match at each line.
    QRegularExpression::PatternOptions options =
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::MultilineOption;
    if (!matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(body, options);
    // A bad pattern is reported as written, before anything is put around it.
    if (!re.isValid() || !wholeWords)
        return re;
    // The lookarounds keep "cat" from matching inside "cats". The group does not capture, so the
    // user's group numbers stay the same.
    return QRegularExpression(QStringLiteral("(?<!\\w)(?:") + body + QStringLiteral(")(?!\\w)"), options);
}

namespace {
// The errors of the expression library a user meets, in Czech; others as it
// words them.
QString czechRegexError(const QString &error)
{
    // Looked up by the exact error text; a text not in the table is returned unchanged.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("\\ at end of pattern"), QStringLiteral("znak \\ na konci výrazu")},
        {QStringLiteral("\\c at end of pattern"), QStringLiteral("\\c na konci výrazu")},
        {QStringLiteral("unrecognized character follows \\"), QStringLiteral("za znakem \\ následuje neznámý znak")},
        {QStringLiteral("numbers out of order in {} quantifier"), QStringLiteral("čísla v {} jsou v obráceném pořadí")},
        {QStringLiteral("number too big in {} quantifier"), QStringLiteral("příliš velké číslo v {}")},
        {QStringLiteral("missing terminating ] for character class"), QStringLiteral("chybí uzavírací ] skupiny znaků")},
        {QStringLiteral("escape sequence is invalid in character class"),
         QStringLiteral("tato sekvence se zpětným lomítkem nesmí být ve skupině znaků")},
        {QStringLiteral("range out of order in character class"), QStringLiteral("rozsah ve skupině znaků je obráceně")},
        {QStringLiteral("invalid range in character class"), QStringLiteral("neplatný rozsah ve skupině znaků")},
        {QStringLiteral("quantifier does not follow a repeatable item"),
         QStringLiteral("opakování (*, +, ?, {}) nenásleduje po ničem, co lze opakovat")},
        {QStringLiteral("unrecognized character after (? or (?-"), QStringLiteral("neznámý znak za (? nebo (?-")},
        {QStringLiteral("missing closing parenthesis"), QStringLiteral("chybí uzavírací závorka")},
        {QStringLiteral("unmatched closing parenthesis"), QStringLiteral("uzavírací závorka bez otevírací")},
        {QStringLiteral("reference to non-existent subpattern"), QStringLiteral("odkaz na neexistující skupinu")},
        {QStringLiteral("missing ) after (?# comment"), QStringLiteral("chybí ) za komentářem (?#")},
        {QStringLiteral("lookbehind assertion is not fixed length"),
         QStringLiteral("podmínka (?<= nebo (?<! nemá pevnou délku")},
        {QStringLiteral("POSIX named classes are supported only within a class"),
         QStringLiteral("třídy POSIX lze použít jen uvnitř skupiny znaků")},
        {QStringLiteral("unknown POSIX class name"), QStringLiteral("neznámá třída POSIX")},
        {QStringLiteral("syntax error in subpattern name (missing terminator?)"),
         QStringLiteral("chybný název skupiny (chybí ukončení?)")},
        {QStringLiteral("two named subpatterns have the same name (PCRE2_DUPNAMES not set)"),
         QStringLiteral("dvě skupiny mají stejný název")},
        {QStringLiteral("subpattern name must start with a non-digit"),
         QStringLiteral("název skupiny nesmí začínat číslicí")},
        {QStringLiteral("malformed \\P or \\p sequence"), QStringLiteral("chybný zápis \\P nebo \\p")},
        {QStringLiteral("unknown property after \\P or \\p"), QStringLiteral("neznámá vlastnost za \\P nebo \\p")},
        {QStringLiteral("character code point value in \\x{} or \\o{} is too large"),
         QStringLiteral("kód znaku v \\x{} nebo \\o{} je příliš velký")},
        {QStringLiteral("parentheses are too deeply nested"), QStringLiteral("závorky jsou vnořeny příliš hluboko")},
        {QStringLiteral("regular expression is too large"), QStringLiteral("výraz je příliš dlouhý")},
        {QStringLiteral("PCRE2 does not support \\F, \\L, \\l, \\N{name}, \\U, or \\u"),
         QStringLiteral("\\F, \\L, \\l, \\N{název}, \\U ani \\u nejsou podporovány")},
    };
    return texts.value(error, error);
}
} // namespace

QString regexErrorMessage(const QRegularExpression &re, const QString &pattern)
{
    // A 0-based offset of 3 is shown as position 4.
    const int at = std::clamp(int(re.patternErrorOffset()), 0, int(pattern.size()));
    return QStringLiteral("Chybný regulární výraz ") + quoted(pattern) + QStringLiteral(":\r\n")
           + czechRegexError(re.errorString()) + QStringLiteral(" (na pozici %1).").arg(at + 1);
}

Match findForward(const QString &text, const QRegularExpression &re, int from)
{
    Match out;
    // A from outside the text returns the Match unchanged, with nothing found.
    if (!re.isValid() || from < 0 || from > text.size())
        return out;
    const QRegularExpressionMatch m = re.match(text, from);
    if (m.hasMatch()) {
        out.start = int(m.capturedStart());
        out.length = int(m.capturedLength());
    }
    return out;
}

Match findBackward(const QString &text, const QRegularExpression &re, int before)
{
    Match out;
    if (!re.isValid())
        return out;
    // The limit may be one past the end, so a match that starts at the end of the text can still
    // be taken.
    before = std::min<int>(before, int(text.size()) + 1);
    // Forward from the start, each next try one character behind the last match
    // found, so that matches that overlap are seen as the plain search sees them.
    int from = 0;
    while (from < before) {
        const QRegularExpressionMatch m = re.match(text, from);
        if (!m.hasMatch() || m.capturedStart() >= before)
            break;
        out.start = int(m.capturedStart());
        out.length = int(m.capturedLength());
        from = out.start + 1;
    }
    return out;
}

namespace {
QString expandTemplate(const QString &replacement, const std::function<QString(int)> &group)
{
    if (!replacement.contains(QLatin1Char('\\')))
        return replacement;
    QString out;
    out.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        if (c != QLatin1Char('\\') || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        const QChar n = replacement.at(i + 1);
        if (n >= QLatin1Char('0') && n <= QLatin1Char('9'))
            out += group(n.digitValue());
        else if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (n == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else {
            out += c;
            continue;   // the next character is read as itself
        }
        ++i;
    }
    return out;
}
} // namespace

QString expandReplacement(const QString &replacement, const QRegularExpressionMatch &m)
{
    // Groups the expression does not have give empty text.
    return expandTemplate(replacement, [&m](int n) { return n <= m.lastCapturedIndex() ? m.captured(n) : QString(); });
}

// One range and one text per match, in order, at positions in the given text. A fixed template is
// converted once and reused for every match.
Replacements regexReplacements(const QString &text, const QRegularExpression &re, const QString &replacement)
{
    Replacements out;
    if (!re.isValid())
        return out;
    // A template without a group gives the same text for every match.
    const bool fixed = !replacement.contains(QLatin1Char('\\'));
    const QString qtReplacement = RichTextBox::toQtForm(replacement);
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out.ranges.append({int(m.capturedStart()), int(m.capturedLength())});
        // Each expanded text is put into the Qt form, like the text the ranges refer to.
        out.texts.append(fixed ? qtReplacement : RichTextBox::toQtForm(expandReplacement(replacement, m)));
    }
    return out;
}

void ShowFindDialog(DocumentHost &h)
{
    DocWindow *w = h.activeDocument();
    // Modal: findDialog is set for exactly the duration of exec and cleared after it.
    frmSearch dlg(&h, h.dialogParent());
    h.findDialog = &dlg;
    // The dialog's load handler ran in its constructor; the find text comes now,
    // and its change handler enables the buttons.
    const QString sel = w ? w->rtbText->SelText() : QString();
    // A selection is preferred over the last find text.
    dlg.txtFind->setText(!sel.isEmpty() ? sel : h.search.FindWhat);
    // The first search from the dialog does not skip the character at the caret.
    h.search.FreshSearch = true;
    if (h.search.MatchCase != 0)
        dlg.chkMatchCase->setChecked(true);
    Dialogs::exec(&dlg);
    h.findDialog = nullptr;
    // The active document may have changed while the dialog was open.
    if (DocWindow *a = h.activeDocument())
        a->rtbText->SetFocus();
}

void FindNext(DocumentHost &h)
{
    // With nothing to find yet, the dialog opens instead.
    if (h.search.FindWhat.isEmpty())
        ShowFindDialog(h);
    else
        FindText(h);
}

void ReplaceNext(DocumentHost &h)
{
    if (h.search.FindWhat.isEmpty())
        ShowFindDialog(h);
    else
        ReplaceAndFindNext(h);
}

bool FindText(DocumentHost &h) { return runSearch(h, false); }
bool FindForReplace(DocumentHost &h) { return runSearch(h, true); }

void ReplaceAndFindNext(DocumentHost &h)
{
    DocWindow *w = h.activeDocument();
    if (!w)
        return;
    RichTextBox *r = w->rtbText;
    // Only a non-empty selection is replaced; without one this is a plain search for the next
    // match.
    if (r->SelLength() > 0) {
        const int at = r->SelStart();
        QString replacement = h.search.ReplaceWith;
        if (h.search.RegularExpression) {
            // The groups of the template are those of the selection as the
            // expression matches it there; a selection it does not match has none.
            const QRegularExpression re = stateExpression(h, h.search.MatchCase != 0);
            if (!re.isValid())
                return;
            const QString text = RichTextBox::toQtForm(r->Text());
            const int qs = r->toQtPos(at), qe = r->toQtPos(at + r->SelLength());
            // Anchored at the start of the selection. The groups are used only when the match ends
            // exactly at its end, so "a" against a selected "ab" falls back to \0 being the whole
            // selection, with every other group empty.
            const QRegularExpressionMatch m =
                re.match(text, qs, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            const QString selected = text.mid(qs, qe - qs);
            replacement = (m.hasMatch() && m.capturedEnd() == qe)
                              ? expandReplacement(replacement, m)
                              : expandTemplate(replacement, [&selected](int n) { return n == 0 ? selected : QString(); });
        }
        r->setSelText(replacement);
        // The next search starts at the replacement: behind it downwards, before it
        // upwards, and an occurrence right behind an empty replacement is not skipped.
        if (h.settings().SearchDirection != 1)
            r->setSelStart(at);
        h.search.FreshSearch = true;
    }
    FindForReplace(h);
}

// Returns the number replaced, or -1 for a bad expression. The closing message is shown in every
// other case, even with no window or no match.
int ReplaceAll(DocumentHost &h, const QString &find, const QString &replacement)
{
    DocWindow *w = h.activeDocument();
    int count = 0;
    if (w && !find.isEmpty() && usesExpression(h.search)) {
        const Search::State &st = h.search;
        // A plain text for whole words is replaced as replace all always did:
        // with its case, the replacement as written.
        const QRegularExpression re = expression(find, st.RegularExpression, st.WholeWords,
                                                 st.RegularExpression ? st.MatchCase != 0 : true);
        if (!re.isValid()) {
            MsgBox::info(messageParent(h), regexErrorMessage(re, find), QMessageBox::Warning);
            return -1;
        }
        RichTextBox *r = w->rtbText;
        r->setWaitCursor(true);
        Replacements reps = regexReplacements(RichTextBox::toQtForm(r->Text()), re,
                                              st.RegularExpression ? replacement : QString(replacement).replace(QLatin1Char('\\'), QStringLiteral("\\\\")));
        count = int(reps.ranges.size());
        if (count > 0)
            w->replaceMatches(reps.ranges, reps.texts);
        r->setWaitCursor(false);
    } else if (w && !find.isEmpty()) {
        RichTextBox *r = w->rtbText;
        // Case-sensitive and non-overlapping, whatever MatchCase says.
        const QList<int> hits = occurrences(r->Text(), find);
        count = int(hits.size());
        if (count > 0) {
            r->setWaitCursor(true);
            // One edit: each occurrence is replaced in place and keeps the
            // formatting around it; one undo step gives them all back.
            w->replaceAll(hits, find, replacement);
            r->setWaitCursor(false);
        }
    }
    MsgBox::info(messageParent(h), replaceAllMessage(find, replacement));
    return count;
}

void ShowGoToLine(DocumentHost &h)
{
    // Only one go-to-line window exists at a time: the old one closes before a new one opens.
    if (h.goLineWindow) {
        h.goLineWindow->close();
        h.goLineWindow = nullptr;
    }
    auto *win = new frmGoLine(&h, h.dialogParent());
    // Not modal; the window deletes itself on close, and goLineWindow is set to the new window.
    win->setAttribute(Qt::WA_DeleteOnClose);
    h.goLineWindow = win;
    win->show();
    win->raise();
    win->activateWindow();
    win->txtGo->setFocus();
    win->txtGo->selectAll();
}

} // namespace Search
