#include "search.h"

#include "docwindow.h"
#include "frmgoline.h"
#include "frmsearch.h"
#include "registry.h"
#include "app/globals.h"
#include "app/mdimain.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

namespace {
Search::State g_state;
std::function<void(frmSearch *)> g_hook;
QPointer<frmSearch> g_dialog;
QPointer<frmGoLine> g_goLine;

QString quoted(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// FindText and FindForReplace: one search, two messages.
bool runSearch(bool forReplace)
{
    Search::State &st = g_state;
    DocWindow *w = Documents::ActiveForm();
    if (!w)
        return false;
    RichTextBox *r = w->rtbText;
    const int s = r->SelStart();
    // The caret still on the previous match: that match is skipped.
    const int start = (s == st.LastFoundPos && !st.FreshSearch) ? s + 1 : s;
    int k = -1;
    if (!st.FindWhat.isEmpty()) {
        const QString text = r->Text();
        if (G.SearchDirection == 1)
            k = Search::findForward(text, st.FindWhat, start, st.MatchCase != 0);
        else
            k = Search::findBackward(text, st.FindWhat, s, st.MatchCase != 0);
    }
    if (k >= 0) {
        r->select(k, int(st.FindWhat.size()));
        if (g_dialog)
            g_dialog->closeFound();
    } else {
        QWidget *parent = g_dialog ? static_cast<QWidget *>(g_dialog.data()) : MainWindow();
        MsgBox::info(parent, forReplace ? Search::notFoundReplaceMessage(st.FindWhat, st.ReplaceWith)
                                        : Search::notFoundMessage(st.FindWhat));
    }
    st.LastFoundPos = r->SelStart();
    st.FreshSearch = false;
    return k >= 0;
}
} // namespace

namespace Search {

State &state() { return g_state; }
void setDialogHook(std::function<void(frmSearch *)> hook) { g_hook = std::move(hook); }
frmSearch *openDialog() { return g_dialog; }
frmGoLine *goLineWindow() { return g_goLine; }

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

void ShowFindDialog()
{
    DocWindow *w = Documents::ActiveForm();
    frmSearch dlg(MainWindow());
    g_dialog = &dlg;
    // The dialog's load handler ran in its constructor; the find text comes now,
    // and its change handler enables the buttons.
    const QString sel = w ? w->rtbText->SelText() : QString();
    dlg.txtFind->setText(!sel.isEmpty() ? sel : g_state.FindWhat);
    g_state.FreshSearch = true;
    if (g_state.MatchCase != 0)
        dlg.chkMatchCase->setChecked(true);
    if (g_hook)
        g_hook(&dlg);
    else
        dlg.exec();
    g_dialog = nullptr;
    if (DocWindow *a = Documents::ActiveForm())
        a->rtbText->SetFocus();
}

void FindNext()
{
    if (g_state.FindWhat.isEmpty())
        ShowFindDialog();
    else
        FindText();
}

void ReplaceNext()
{
    if (g_state.FindWhat.isEmpty())
        ShowFindDialog();
    else
        ReplaceAndFindNext();
}

bool FindText() { return runSearch(false); }
bool FindForReplace() { return runSearch(true); }

void ReplaceAndFindNext()
{
    DocWindow *w = Documents::ActiveForm();
    if (!w)
        return;
    RichTextBox *r = w->rtbText;
    if (r->SelLength() > 0) {
        const int at = r->SelStart();
        r->setSelText(g_state.ReplaceWith);
        // The next search starts at the replacement: behind it downwards, before it
        // upwards, and an occurrence right behind an empty replacement is not skipped.
        if (G.SearchDirection != 1)
            r->setSelStart(at);
        g_state.FreshSearch = true;
    }
    FindForReplace();
}

int ReplaceAll(const QString &find, const QString &replacement)
{
    DocWindow *w = Documents::ActiveForm();
    int count = 0;
    if (w && !find.isEmpty()) {
        RichTextBox *r = w->rtbText;
        const QList<int> hits = occurrences(r->Text(), find);
        count = int(hits.size());
        if (count > 0) {
            r->setWaitCursor(true);
            // Right to left, so that the positions found stay valid; each occurrence
            // is replaced in place and keeps the formatting around it.
            w->beginChangeGroup();
            for (qsizetype i = hits.size() - 1; i >= 0; --i) {
                r->select(hits.at(i), int(find.size()));
                if (replacement.isEmpty())
                    r->setSelText(QString());
                else
                    r->setSelText(replacement);
            }
            w->endChangeGroup();
            r->setWaitCursor(false);
        }
    }
    QWidget *parent = g_dialog ? static_cast<QWidget *>(g_dialog.data()) : MainWindow();
    MsgBox::info(parent, replaceAllMessage(find, replacement));
    return count;
}

void ShowGoToLine()
{
    if (g_goLine) {
        g_goLine->close();
        g_goLine = nullptr;
    }
    auto *win = new frmGoLine(MainWindow());
    win->setAttribute(Qt::WA_DeleteOnClose);
    g_goLine = win;
    win->show();
    win->raise();
    win->activateWindow();
    win->txtGo->setFocus();
    win->txtGo->selectAll();
}

} // namespace Search
