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

namespace {
frmSearch *findDialog(DocumentHost &h) { return qobject_cast<frmSearch *>(h.findDialog.data()); }

QString quoted(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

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
    if (!st.FindWhat.isEmpty()) {
        const QString text = r->Text();
        if (h.settings().SearchDirection == 1)
            k = Search::findForward(text, st.FindWhat, start, st.MatchCase != 0);
        else
            k = Search::findBackward(text, st.FindWhat, s, st.MatchCase != 0);
    }
    if (k >= 0) {
        r->select(k, int(st.FindWhat.size()));
        if (frmSearch *d = findDialog(h))
            d->closeFound();
    } else {
        QWidget *parent = h.findDialog ? h.findDialog.data() : h.dialogParent();
        MsgBox::info(parent, forReplace ? Search::notFoundReplaceMessage(st.FindWhat, st.ReplaceWith)
                                        : Search::notFoundMessage(st.FindWhat));
    }
    st.LastFoundPos = r->SelStart();
    st.FreshSearch = false;
    return k >= 0;
}
} // namespace

namespace Search {

State &state(DocumentHost &h) { return h.search; }
frmSearch *openDialog(DocumentHost &h) { return findDialog(h); }
frmGoLine *goLineWindow(DocumentHost &h) { return qobject_cast<frmGoLine *>(h.goLineWindow.data()); }

int findForward(const QString &text, const QString &pattern, int from, bool matchCase)
{
    if (pattern.isEmpty() || from < 0 || from > text.size())
        return -1;
    return int(text.indexOf(pattern, from, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive));
}

int findBackward(const QString &text, const QString &pattern, int before, bool matchCase)
{
    if (pattern.isEmpty() || before <= 0)
        return -1;
    const int from = std::min<int>(before - 1, int(text.size()));
    return int(text.lastIndexOf(pattern, from, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive));
}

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

void ShowFindDialog(DocumentHost &h)
{
    DocWindow *w = h.activeDocument();
    frmSearch dlg(&h, h.dialogParent());
    h.findDialog = &dlg;
    // The dialog's load handler ran in its constructor; the find text comes now,
    // and its change handler enables the buttons.
    const QString sel = w ? w->rtbText->SelText() : QString();
    dlg.txtFind->setText(!sel.isEmpty() ? sel : h.search.FindWhat);
    h.search.FreshSearch = true;
    if (h.search.MatchCase != 0)
        dlg.chkMatchCase->setChecked(true);
    Dialogs::exec(&dlg);
    h.findDialog = nullptr;
    if (DocWindow *a = h.activeDocument())
        a->rtbText->SetFocus();
}

void FindNext(DocumentHost &h)
{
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
    if (r->SelLength() > 0) {
        const int at = r->SelStart();
        r->setSelText(h.search.ReplaceWith);
        // The next search starts at the replacement: behind it downwards, before it
        // upwards, and an occurrence right behind an empty replacement is not skipped.
        if (h.settings().SearchDirection != 1)
            r->setSelStart(at);
        h.search.FreshSearch = true;
    }
    FindForReplace(h);
}

int ReplaceAll(DocumentHost &h, const QString &find, const QString &replacement)
{
    DocWindow *w = h.activeDocument();
    int count = 0;
    if (w && !find.isEmpty()) {
        RichTextBox *r = w->rtbText;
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
    QWidget *parent = h.findDialog ? h.findDialog.data() : h.dialogParent();
    MsgBox::info(parent, replaceAllMessage(find, replacement));
    return count;
}

void ShowGoToLine(DocumentHost &h)
{
    if (h.goLineWindow) {
        h.goLineWindow->close();
        h.goLineWindow = nullptr;
    }
    auto *win = new frmGoLine(&h, h.dialogParent());
    win->setAttribute(Qt::WA_DeleteOnClose);
    h.goLineWindow = win;
    win->show();
    win->raise();
    win->activateWindow();
    win->txtGo->setFocus();
    win->txtGo->selectAll();
}

} // namespace Search
