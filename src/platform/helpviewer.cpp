/*
 * Keeps one help window for the whole program in g_viewer. It shows local HTML pages in a
 * QTextBrowser with back and forward buttons and hands every other link to the system. show
 * creates the window on first use, reparents it under the active modal dialog when that changes,
 * loads the page and brings the window to the front. The window deletes itself on close, and the
 * QPointer then turns null so that the next show builds a new one.
 */
#include "helpviewer.h"

#include "appinfo.h"
#include "commands.h"
#include "screenfit.h"
#include "shellopener.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Becomes null by itself once the viewer is destroyed on close.
QPointer<HelpViewer> g_viewer;
} // namespace

HelpViewer::HelpViewer()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Nápověda"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    tobHelp = new QToolBar(this);
    tobHelp->setObjectName(QStringLiteral("tobHelp"));
    txtPage = new QTextBrowser(this);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    // Links to the web go to the system; the help's own pages stay here.
    txtPage->setOpenLinks(false);
    connect(txtPage, &QTextBrowser::anchorClicked, this, [this](const QUrl &u) {
        // Relative links resolve against the current page, so help pages can link to each other by
        // file name.
        if (u.isLocalFile() || u.isRelative())
            txtPage->setSource(txtPage->source().resolved(u));
        else
            ShellOpener::openUrl(u.toString());
    });
    QAction *back = tobHelp->addAction(themeIcon(QStringLiteral("go-previous")), QStringLiteral("Zpět"));
    QAction *forward = tobHelp->addAction(themeIcon(QStringLiteral("go-next")), QStringLiteral("Vpřed"));
    back->setObjectName(QStringLiteral("back"));
    forward->setObjectName(QStringLiteral("forward"));
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, txtPage, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, txtPage, &QTextBrowser::forward);
    // The buttons follow the browser's history, starting disabled while there is none.
    connect(txtPage, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(txtPage, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // The title follows each loaded page's own title.
    connect(txtPage, &QTextBrowser::sourceChanged, this, [this] {
        setWindowTitle(titleFor(txtPage->documentTitle()));
    });
    v->addWidget(tobHelp);
    v->addWidget(txtPage, 1);
    // Escape closes the viewer like a dialog.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    resize(760, 620);
}

void HelpViewer::keyPressEvent(QKeyEvent *e)
{
    // Only Escape without modifiers closes; with modifiers the key goes on to the default
    // handling.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

QString HelpViewer::titleFor(const QString &pageTitle)
{
    // e.g. "Obsah" gives "Nápověda - Obsah", and an empty title gives just "Nápověda".
    const QString t = pageTitle.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Nápověda");
    // Most pages already say "... - nápověda" in their title.
    if (t.contains(QStringLiteral("nápověda"), Qt::CaseInsensitive))
        return t;
    return QStringLiteral("Nápověda - ") + t;
}

// Null while no viewer is open.
HelpViewer *HelpViewer::instance() { return g_viewer; }

HelpViewer *HelpViewer::show(const QString &path)
{
    // Opened from a modal dialog, the viewer belongs to that dialog: a window of
    // its own would stay behind it and take no input while the dialog is open.
    QWidget *owner = QApplication::activeModalWidget();
    if (!g_viewer)
        g_viewer = new HelpViewer;
    // setParent hides the widget and can lose its position, so a position that was set before
    // (WA_Moved) is put back.
    if (g_viewer->parentWidget() != owner) {
        const QRect where = g_viewer->geometry();
        const bool placed = g_viewer->testAttribute(Qt::WA_Moved);
        g_viewer->setParent(owner, Qt::Window);
        if (placed)
            g_viewer->setGeometry(where);
    }
    // An open viewer also loads the new page, replacing the current one and adding to its history.
    g_viewer->txtPage->setSource(QUrl::fromLocalFile(path));
    fitToScreen(g_viewer);
    // The qualified call reaches QWidget::show, which the static show(path) hides.
    g_viewer->QWidget::show();
    g_viewer->raise();
    g_viewer->activateWindow();
    return g_viewer;
}
