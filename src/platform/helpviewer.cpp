#include "helpviewer.h"

#include "appinfo.h"
#include "commands.h"
#include "shellopener.h"

#include <QAction>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {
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
    connect(txtPage, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(txtPage, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(txtPage, &QTextBrowser::sourceChanged, this, [this] {
        const QString t = txtPage->documentTitle();
        setWindowTitle(t.isEmpty() ? QStringLiteral("Nápověda") : QStringLiteral("Nápověda - ") + t);
    });
    v->addWidget(tobHelp);
    v->addWidget(txtPage, 1);
    resize(760, 620);
}

HelpViewer *HelpViewer::instance() { return g_viewer; }

HelpViewer *HelpViewer::show(const QString &path)
{
    if (!g_viewer)
        g_viewer = new HelpViewer;
    g_viewer->txtPage->setSource(QUrl::fromLocalFile(path));
    g_viewer->QWidget::show();
    g_viewer->raise();
    g_viewer->activateWindow();
    return g_viewer;
}
