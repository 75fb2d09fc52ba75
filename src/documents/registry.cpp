#include "registry.h"

#include "docwindow.h"
#include "filecommands.h"
#include "frmdoc.h"
#include "app/globals.h"
#include "app/mdimain.h"
#include "platform/msgbox.h"
#include "web/frmweb.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QVariantMap>

namespace {
bool g_syncingTabs = false;

QString tabKey(QTabBar *bar, int i) { return bar->tabData(i).toMap().value(QStringLiteral("Key")).toString(); }
int tabTag(QTabBar *bar, int i) { return bar->tabData(i).toMap().value(QStringLiteral("Tag")).toInt(); }
void setTabData(QTabBar *bar, int i, const QString &key, int tag)
{
    QVariantMap m;
    m.insert(QStringLiteral("Key"), key);
    m.insert(QStringLiteral("Tag"), tag);
    bar->setTabData(i, m);
}

void selectTab(QTabBar *bar, int i)
{
    g_syncingTabs = true;
    bar->setCurrentIndex(i);
    g_syncingTabs = false;
}

// Gives the focus to the window whose number is the tab's tag.
void focusWindowOfTag(int tag)
{
    mdiMain *m = MainWindow();
    for (DocWindow *w : Documents::OpenDocuments()) {
        if (w->Tag() == QString::number(tag)) {
            m->mdiArea->setActiveSubWindow(w->subWindow());
            w->rtbText->SetFocus();
            return;
        }
    }
}
} // namespace

namespace Documents {

QList<DocWindow *> OpenDocuments()
{
    QList<DocWindow *> out;
    mdiMain *m = MainWindow();
    if (!m)
        return out;
    for (QMdiSubWindow *sw : m->mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *w = qobject_cast<DocWindow *>(sw->widget()))
            out << w;
    return out;
}

DocWindow *ActiveForm()
{
    mdiMain *m = MainWindow();
    return m ? m->ActiveForm() : nullptr;
}

int tabIndexOf(DocWindow *w)
{
    mdiMain *m = MainWindow();
    if (!m || !w)
        return -1;
    for (int i = 0; i < m->TabStrip1->count(); ++i)
        if (tabKey(m->TabStrip1, i) == w->lblTag->text())
            return i;
    return -1;
}

DocWindow *NewDocument()
{
    mdiMain *m = MainWindow();
    if (!m)
        return nullptr;
    const int n = ++G.DocumentCounter;
    QTabBar *bar = m->TabStrip1;
    g_syncingTabs = true;
    if (bar->count() == 0)
        bar->addTab(QString());

    DocWindow *w = nullptr;
    QString key;
    if (G.WebMode) {
        w = new frmWeb;
        key = QStringLiteral("Web Document ") + QString::number(n);
    } else {
        w = new frmDoc;
        key = QStringLiteral("Text Document ") + QString::number(n);
    }
    if (bar->tabText(0).isEmpty()) {
        bar->setTabText(0, key);
        setTabData(bar, 0, key, n);
        bar->setTabToolTip(0, QString());
        bar->setCurrentIndex(0);
    } else {
        const int i = bar->addTab(key);
        setTabData(bar, i, key, n);
        bar->setCurrentIndex(i);
    }
    g_syncingTabs = false;

    w->setCaption(key);
    w->setTag(QString::number(n));
    w->lblTag->setText(key);
    w->lblType->setText(G.WebMode ? QStringLiteral("web") : QStringLiteral("doc"));
    w->rtbText->setTag(QString());

    QMdiSubWindow *sw = m->mdiArea->addSubWindow(w);
    sw->setAttribute(Qt::WA_DeleteOnClose);
    sw->setWindowIcon(w->windowIcon());
    w->onLoad();
    sw->showMaximized();
    m->mdiArea->setActiveSubWindow(sw);
    m->resetStatus();
    w->rtbText->SetFocus();
    return w;
}

void TabClick(int index)
{
    if (g_syncingTabs || index < 0)
        return;
    mdiMain *m = MainWindow();
    if (!m)
        return;
    focusWindowOfTag(tabTag(m->TabStrip1, index));
}

void ActivateDocument(DocWindow *w)
{
    mdiMain *m = MainWindow();
    if (!m || !w)
        return;
    m->setDocumentMenus(w);
    // Keep the strip on the active document's tab.
    const int ti = tabIndexOf(w);
    if (ti >= 0 && m->TabStrip1->currentIndex() != ti)
        selectTab(m->TabStrip1, ti);

    // 1. the window's own web-mode check
    if (w->mFmode)
        w->mFmode->setChecked(G.WebMode);
    // 2. toolbars by the window's kind
    const bool web = w->isWeb();
    m->applyToolbarsForKind(web);
    // 3. file size labels
    const bool noFile = w->hasNoFile();
    qint64 len = 0;
    if (noFile) {
        m->lblFileSize->setText(QStringLiteral("0 kB "));
    } else {
        len = QFileInfo(w->caption()).size();
        m->lblFileSize->setText(fileSizeText(len));
    }
    if (!web)
        m->lblInternet->setText(QString());
    else if (noFile)
        m->lblInternet->setText(QStringLiteral("00,00s @ ") + QString::number(G.NetSpeed) + QStringLiteral(" Kbps"));
    else
        UpdateFileSizeStatus(len);
    // 4. modified icons
    m->setModifiedIcon(w->rtbText->Tag() == QLatin1String("*"));
    // 5..8: the window's own steps (base font and typing colour, personal info
    // captions, Enter counter and address history), then the undo state, which
    // ends with the selection-change handler (caret status, ruler, format toolbar)
    w->onActivate();
    w->afterActivate();
}

bool QueryUnload(DocWindow *w)
{
    if (w->rtbText->Tag() != QLatin1String("*"))
        return true;
    const int answer = MsgBox::yesNo(MainWindow(),
                                     QStringLiteral("Chcete uložit provedené změny před uzavřením?\r\nSoubor: ") + w->caption(),
                                     QMessageBox::Question);
    if (answer != QMessageBox::Yes)
        return true;
    // Yes: the window closes only when the document was really saved.
    return SaveDocumentOf(w) && w->rtbText->Tag() != QLatin1String("*");
}

void DocumentClosed(DocWindow *w)
{
    mdiMain *m = MainWindow();
    if (!m)
        return;
    QTabBar *bar = m->TabStrip1;
    const int i = tabIndexOf(w);
    if (i >= 0) {
        g_syncingTabs = true;
        bar->removeTab(i);
        g_syncingTabs = false;
    }
    if (bar->currentIndex() >= 0) {
        const int tag = tabTag(bar, bar->currentIndex());
        QTimer::singleShot(0, m, [tag] { focusWindowOfTag(tag); });
    }
    m->setWebModeChecks();
    // The closing window is still in the list until it is deleted.
    const QList<DocWindow *> open = OpenDocuments();
    if (open.isEmpty() || (open.size() == 1 && open.first() == w)) {
        m->showMainMenus(true);
        m->lblRadek->setText(QStringLiteral("Řad 0/0"));
        m->lblSloupec->setText(QStringLiteral("Slo 0"));
        m->lblPozice->setText(QStringLiteral("Poz 0:0"));
    }
}

bool CloseAllDocuments()
{
    mdiMain *m = MainWindow();
    if (!m)
        return true;
    const QList<DocWindow *> docs = OpenDocuments();
    for (DocWindow *w : docs) {
        QMdiSubWindow *sw = w->subWindow();
        if (!sw)
            continue;
        m->mdiArea->setActiveSubWindow(sw);
        if (!sw->close())
            return false;
    }
    return true;
}

void ToggleWebMode()
{
    mdiMain *m = MainWindow();
    G.WebMode = !G.WebMode;
    if (!m)
        return;
    m->applyToolbarsForKind(G.WebMode);
    m->setWebModeChecks();
    if (DocWindow *w = ActiveForm())
        if (w->mFmode)
            w->mFmode->setChecked(G.WebMode);
}

void SetModified(DocWindow *w, bool modified)
{
    if (!w)
        return;
    w->rtbText->setTag(modified ? QStringLiteral("*") : QString());
    mdiMain *m = MainWindow();
    if (m && ActiveForm() == w)
        m->setModifiedIcon(modified);
}

void docSelTxt()
{
    mdiMain *m = MainWindow();
    DocWindow *w = ActiveForm();
    if (!m || !w)
        return;
    RichTextBox *r = w->rtbText;
    const int start = r->SelStart();
    m->lblRadek->setText(QStringLiteral("Řád ") + QString::number(r->GetLineFromChar(start) + 1) + QLatin1Char('/')
                         + QString::number(r->GetLineCount()));
    m->lblSloupec->setText(QStringLiteral("Slo ") + QString::number(r->GetCaretColumn()));
    m->lblPozice->setText(QStringLiteral("Poz ") + QString::number(start + 1) + QLatin1Char(':') + QString::number(r->SelLength()));
}

} // namespace Documents
