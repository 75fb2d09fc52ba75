/*
 * Creates, tracks, activates and closes the document windows in mdiMain's MDI area and keeps
 * TabStrip1 in step with them. Each tab's data holds the document's key and its number ("Tag"),
 * and tabs are matched to windows by that number, not by position. m_syncingTabs is set around
 * every tab change the code makes itself, so onTabClicked reacts only to the user's clicks. The
 * manager is also the DocumentHost handed to each window when the factory creates it, and it
 * forwards settings, dialogs, status text and panel visibility to the main window.
 */
#include "documentmanager.h"

#include "frmabout.h"
#include "frmoptions.h"
#include "ftp/frmftp.h"
#include "mdimain.h"
#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "documents/formatting.h"
#include "documents/frmdoc.h"
#include "documents/registry.h"
#include "documents/spellunderline.h"
#include "platform/settings.h"
#include "rss/frmrss.h"
#include "rss/frmrsscreator.h"
#include "web/frmweb.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QVariantMap>

namespace {
// A tab carries its document's key (default caption) and number, as the window does.
int tabNumber(QTabBar *bar, int i) { return bar->tabData(i).toMap().value(QStringLiteral("Tag")).toInt(); }
} // namespace
#include <QToolBar>

// The manager is a child of the main window and is destroyed with it. The factory picks frmWeb for
// web documents and frmDoc for everything else.
DocumentManager::DocumentManager(mdiMain *main)
    : QObject(main)
    , m_main(main)
{
    factory = [](bool web, DocumentHost *host) -> DocWindow * {
        if (web)
            return new frmWeb(host);
        return new frmDoc(host);
    };
}

Settings &DocumentManager::settings() { return m_main->settings(); }
QWidget *DocumentManager::dialogParent() { return m_main; }
FormatBar *DocumentManager::formatBar() { return &m_main->formatBar(); }

// When the MDI area has no focus, activeSubWindow() is null, and the current sub-window is used
// instead. The result is null when the widget is not a DocWindow.
DocWindow *DocumentManager::activeDocument() const
{
    QMdiSubWindow *sw = m_main->mdiArea->activeSubWindow();
    if (!sw)
        sw = m_main->mdiArea->currentSubWindow();
    return sw ? qobject_cast<DocWindow *>(sw->widget()) : nullptr;
}

// Lists the documents in creation order and skips sub-windows whose widget is not a DocWindow.
QList<DocWindow *> DocumentManager::documents() const
{
    QList<DocWindow *> out;
    for (QMdiSubWindow *sw : m_main->mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *w = qobject_cast<DocWindow *>(sw->widget()))
            out << w;
    return out;
}

// Returns -1 for a null window or when no tab carries its number.
int DocumentManager::tabIndexOf(DocWindow *w) const
{
    if (!w)
        return -1;
    QTabBar *bar = m_main->TabStrip1;
    for (int i = 0; i < bar->count(); ++i)
        if (tabNumber(bar, i) == w->number())
            return i;
    return -1;
}

// The guard makes onTabClicked ignore this change.
void DocumentManager::selectTab(int i)
{
    m_syncingTabs = true;
    m_main->TabStrip1->setCurrentIndex(i);
    m_syncingTabs = false;
}

// A number without a window does nothing.
void DocumentManager::focusWindowOfNumber(int n)
{
    for (DocWindow *w : documents()) {
        if (w->number() == n) {
            m_main->mdiArea->setActiveSubWindow(w->subWindow());
            w->rtbText->SetFocus();
            return;
        }
    }
}

// The counter is raised before use, so the first document is 1. Numbers are never reused, so a
// tab's number stays unique after other documents close. Example: the fourth document in text mode
// gets the key "Text Document 4". The kind of the window is fixed by WebMode at this moment.
DocWindow *DocumentManager::newDocument()
{
    Settings &st = settings();
    const int n = ++st.DocumentCounter;
    const bool web = st.WebMode;
    const QString key = (web ? QStringLiteral("Web Document ") : QStringLiteral("Text Document ")) + QString::number(n);
    QTabBar *bar = m_main->TabStrip1;
    // The tab is added and selected under the guard, before the window exists, so the tab change
    // does not try to focus a window that is not there yet.
    m_syncingTabs = true;
    const int i = bar->addTab(key);
    bar->setTabData(i, QVariantMap{{QStringLiteral("Key"), key}, {QStringLiteral("Tag"), n}});
    bar->setCurrentIndex(i);
    m_syncingTabs = false;

    DocWindow *w = factory(web, this);
    w->setIdentity(n, key);
    w->rtbText->setTag(QString());
    connect(w, &DocWindow::closed, this, &DocumentManager::onClosed);
    // These handlers update the main window only while w is the active document, so background
    // documents leave the status bar alone.
    connect(w, &DocWindow::modifiedChanged, this, [this, w](bool modified) {
        if (activeDocument() == w)
            m_main->setModifiedIcon(modified);
    });
    connect(w, &DocWindow::caretMoved, this, [this, w] { showCaret(w); });
    connect(w, &DocWindow::commandStatesChanged, this, [this, w] {
        if (activeDocument() == w)
            m_main->mirrorDocumentCommands(w);
    });

    QMdiSubWindow *sw = m_main->mdiArea->addSubWindow(w);
    // The sub-window is deleted when it closes, which takes the DocWindow with it.
    sw->setAttribute(Qt::WA_DeleteOnClose);
    sw->setWindowIcon(w->windowIcon());
    // The sub-window's own menu would claim Ctrl+W and Ctrl+F4 as well, and Qt
    // runs neither of two actions with one key: the document's commands own them.
    if (QMenu *m = sw->systemMenu())
        for (QAction *a : m->actions())
            a->setShortcut(QKeySequence());
    sw->setWindowTitle(key);
    w->onLoad();
    SpellUnderline::attach(w);
    sw->showMaximized();
    m_main->mdiArea->setActiveSubWindow(sw);
    m_main->resetStatus();
    w->rtbText->SetFocus();
    emit documentCreated(w);
    return w;
}

// An index of -1 (empty strip) and changes made by the code itself are ignored.
void DocumentManager::onTabClicked(int index)
{
    if (m_syncingTabs || index < 0)
        return;
    focusWindowOfNumber(tabNumber(m_main->TabStrip1, index));
}

void DocumentManager::activateDocument(DocWindow *w)
{
    if (w && w->subWindow())
        m_main->mdiArea->setActiveSubWindow(w->subWindow());
}

// The order of steps follows the numbered comments; the menus are set first, so the later steps
// work on the window's own menus.
void DocumentManager::onActivated(DocWindow *w)
{
    if (!w)
        return;
    m_main->setDocumentMenus(w);
    // Keep the strip on the active document's tab.
    const int ti = tabIndexOf(w);
    if (ti >= 0 && m_main->TabStrip1->currentIndex() != ti)
        selectTab(ti);
    // 1. the window's own web-mode check
    if (w->mFmode)
        w->mFmode->setChecked(settings().WebMode);
    // 2. toolbars by the window's kind
    m_main->applyToolbarsForKind(w->isWeb());
    // 3. file size labels, 4. modified icons
    showFileStatus(w);
    m_main->setModifiedIcon(w->isModified());
    // 5..8: the window's own steps (base font and typing colour, Enter counter and
    // address history), then the undo state, which ends with the selection-change
    // handler (caret status, ruler, format toolbar)
    w->onActivate();
    w->afterActivate();
    m_main->mirrorDocumentCommands(w);
}

// A document with no file shows "0 kB" and has a length of 0. A text document clears the download
// label. A web document with no file shows a zero time at the current NetSpeed; one with a file
// gets an estimate from its size.
void DocumentManager::showFileStatus(DocWindow *w)
{
    const bool web = w->isWeb();
    qint64 len = 0;
    if (w->hasNoFile()) {
        m_main->lblFileSize->setText(QStringLiteral("0 kB "));
    } else {
        len = QFileInfo(w->filePath()).size();
        m_main->lblFileSize->setText(Documents::fileSizeText(len));
    }
    if (!web)
        m_main->lblInternet->setText(QString());
    else if (w->hasNoFile())
        m_main->lblInternet->setText(QStringLiteral("00,00s @ ") + QString::number(settings().NetSpeed) + QStringLiteral(" Kbps"));
    else
        m_main->lblInternet->setText(Documents::downloadEstimate(len, settings().NetSpeed));
}

// With named set, the tab shows the file name and its tooltip the full path: for "docs/page.htm"
// that is the text "page.htm". Named changes also make the file's folder the process's current
// directory and announce it through folderChanged. The status labels are updated only for a named
// change or for the active document.
void DocumentManager::documentFileChanged(DocWindow *w, const QString &path, bool named)
{
    if (named) {
        const int ti = tabIndexOf(w);
        if (ti >= 0) {
            m_main->TabStrip1->setTabText(ti, QFileInfo(path).fileName());
            m_main->TabStrip1->setTabToolTip(ti, path);
        }
    }
    if (named || activeDocument() == w) {
        const qint64 len = QFileInfo(path).size();
        m_main->setModifiedIcon(false);
        m_main->lblFileSize->setText(Documents::fileSizeText(len));
        m_main->lblInternet->setText(Documents::downloadEstimate(len, settings().NetSpeed));
    }
    if (named) {
        const QString dir = QFileInfo(path).absolutePath();
        QDir::setCurrent(dir);
        emit m_main->folderChanged(dir);
    }
}

// The caret labels show only the active document's position; moves in other windows are dropped.
void DocumentManager::showCaret(DocWindow *w)
{
    if (activeDocument() != w)
        return;
    const DocWindow::Caret c = w->caretStatus();
    m_main->lblRadek->setText(QStringLiteral("Řád ") + QString::number(c.line) + QLatin1Char('/') + QString::number(c.lines));
    m_main->lblSloupec->setText(QStringLiteral("Slo ") + QString::number(c.column));
    m_main->lblPozice->setText(QStringLiteral("Poz ") + QString::number(c.position) + QLatin1Char(':') + QString::number(c.selection));
}

// The tab is removed under the guard. The window of the tab that is then current is focused on the
// next event-loop pass, once the close has finished; its number is captured rather than a pointer.
void DocumentManager::onClosed(DocWindow *w)
{
    QTabBar *bar = m_main->TabStrip1;
    const int i = tabIndexOf(w);
    if (i >= 0) {
        m_syncingTabs = true;
        bar->removeTab(i);
        m_syncingTabs = false;
    }
    if (bar->currentIndex() >= 0) {
        const int n = tabNumber(bar, bar->currentIndex());
        QTimer::singleShot(0, this, [this, n] { focusWindowOfNumber(n); });
    }
    m_main->setWebModeChecks();
    // The closing window is still in the list until it is deleted.
    const QList<DocWindow *> open = documents();
    // One remaining document that is w itself counts as none.
    if (open.isEmpty() || (open.size() == 1 && open.first() == w)) {
        m_main->showMainMenus(true);
        m_main->resetStatus();      // no document: no "modified" icon, no size
        m_main->lblRadek->setText(QStringLiteral("Řad 0/0"));
        m_main->lblSloupec->setText(QStringLiteral("Slo 0"));
        m_main->lblPozice->setText(QStringLiteral("Poz 0:0"));
    }
}

bool DocumentManager::closeAllDocuments()
{
    // First every modified document's question, before any window closes: a
    // cancelled question ends the whole closing with every document still open.
    // A document saved here stays open, saved; one whose answer was "Ne" is
    // marked unmodified only once every question has been answered.
    QList<QPointer<DocWindow>> discarded;
    for (DocWindow *w : documents()) {
        if (!w->isModified())
            continue;
        if (QMdiSubWindow *sw = w->subWindow())
            m_main->mdiArea->setActiveSubWindow(sw);
        // A false answer ends the closing at once, with every window still open.
        if (!Documents::QueryUnload(w))
            return false;
        // Still modified after its question means the answer was to discard. QPointer drops any
        // window that is deleted before the marking loop.
        if (w->isModified())
            discarded << w;
    }
    for (const QPointer<DocWindow> &w : std::as_const(discarded))
        if (w)
            w->setModified(false);
    // A sub-window that refuses to close stops the loop and returns false; the windows already
    // closed stay closed.
    for (DocWindow *w : documents()) {
        QMdiSubWindow *sw = w->subWindow();
        if (!sw)
            continue;
        m_main->mdiArea->setActiveSubWindow(sw);
        if (!sw->close())
            return false;
    }
    return true;
}

// Only the mode for new documents, the toolbars and the mode checks change; open windows keep
// their kind.
void DocumentManager::toggleWebMode()
{
    Settings &st = settings();
    st.WebMode = !st.WebMode;
    m_main->applyToolbarsForKind(st.WebMode);
    m_main->setWebModeChecks();
    if (DocWindow *w = activeDocument())
        if (w->mFmode)
            w->mFmode->setChecked(st.WebMode);
}

void DocumentManager::arrangeDocuments(int how) { m_main->Arrange(how); }
// A dialog that reports a change makes the active document go through onActivated again.
void DocumentManager::showOptions()
{
    // The active document takes the new values at once (base font, menu captions).
    if (ShowOptionsDialog(settings(), m_main->picRssReader, m_main))
        if (DocWindow *w = activeDocument())
            onActivated(w);
}
void DocumentManager::showAbout() { frmAbout::showAbout(m_main); }
void DocumentManager::showRssReader() { frmRss::showReader(&settings(), m_main); }
void DocumentManager::showFtp() { frmFTP::showFtp(m_main); }
void DocumentManager::showRssCreator() { frmRSSCreator::showCreator(settings(), m_main); }
void DocumentManager::closeMainWindow() { m_main->close(); }
void DocumentManager::showStatusNote(const QString &text) { m_main->showStatusNote(text); }
void DocumentManager::showProgress(const QString &text) { m_main->showProgress(text); }

// A value outside the three cases gives nullptr, which the two callers treat as no panel.
static QWidget *panelWidget(mdiMain *m, DocumentHost::Panel p)
{
    switch (p) {
    case DocumentHost::Panel::Wysiwyg: return m->tobFormat;
    case DocumentHost::Panel::Html: return m->picWeb;
    case DocumentHost::Panel::Attributes: return m->tobAtribut;
    }
    return nullptr;
}

void DocumentManager::setPanelVisible(Panel p, bool visible)
{
    if (QWidget *w = panelWidget(m_main, p))
        w->setVisible(visible);
}

// isHidden checks the widget's own flag, so a panel counts as visible even while its parent is
// hidden.
bool DocumentManager::isPanelVisible(Panel p) const
{
    QWidget *w = panelWidget(m_main, p);
    return w && !w->isHidden();
}
