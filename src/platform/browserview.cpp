/*
 * Shows web pages in a widget that picks its back end the first time it is shown. It uses the
 * engine a separately loaded module makes when engines are allowed and the module is found, and
 * otherwise a QTextBrowser. Navigate and setHtml called before that moment are held in one pending
 * slot and replayed once the view exists. Later calls go straight to whichever back end was made.
 * Both back ends report through the same signals: ProgressChange, NavigateComplete, and
 * BeforeNavigate, whose cancel flag can stop a navigation.
 */
#include "browserview.h"

#include "browserengine.h"
#include "shellopener.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>
#include <QShowEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// One switch for the whole process, read only when a view is first made; views that already exist
// keep their back end.
bool g_engineAllowed = true;
} // namespace

// Made by QGuiApplication when the attribute is set before it; the web engine
// module needs one, and the program makes it only when the module is loaded.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

BrowserEngineFactory_t BrowserView::engineFactory()
{
    // The search is done once per process; a failure is also remembered, so later views go
    // straight to the light view.
    static bool tried = false;
    static BrowserEngineFactory_t factory = nullptr;
    if (tried)
        return factory;
    tried = true;
#ifdef VARNEL_BROWSER_BUILD_DIR
    // Beside the program, in the build tree (tests), or where it is installed.
    // Beside the program, <prefix>/lib/varnel of an installed program (whatever
    // prefix it was installed to), the build folder, the configured install folder.
    const QStringList dirs = {QCoreApplication::applicationDirPath(),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/varnel"),
                              QStringLiteral(VARNEL_BROWSER_BUILD_DIR), QStringLiteral(VARNEL_BROWSER_INSTALL_DIR)};
    QString path;
    for (const QString &d : std::as_const(dirs)) {
        const QString p = d + QStringLiteral("/libvarnel_browser.so");
        if (QFileInfo::exists(p)) {
            path = p;
            break;
        }
    }
    if (path.isEmpty())
        return nullptr;
    if (!QOpenGLContext::globalShareContext()) {
        // Set after the application object on purpose: the start does without it.
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        // Qt may log while this attribute is set after the application object exists; a handler
        // that drops every message is installed around the call, and then the previous one is
        // restored.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        qInstallMessageHandler(previous);
        auto *context = new QOpenGLContext(qApp);
        if (context->create())
            qt_gl_set_global_share_context(context);
    }
    // Parented to the application and never unloaded, so the engine's code stays mapped as long as
    // any view may use it.
    auto *lib = new QLibrary(path, qApp);
    factory = reinterpret_cast<BrowserEngineFactory_t>(lib->resolve(VARNEL_BROWSER_FACTORY));
    if (!factory)
        qWarning("%s", qPrintable(lib->errorString()));
#endif
    // Without the build-directory macro the search is compiled out and this is always null, so
    // every view is a light one.
    return factory;
}

BrowserView::BrowserView(QWidget *parent, Mode mode)
    : QWidget(parent)
    , m_mode(mode)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
}

BrowserView::~BrowserView()
{
    // The view (and its page) go before the engine and its profile.
    if (m_web) {
        delete m_web->widget();
        delete m_web;
    }
}

QWidget *BrowserView::engineView() const { return m_web ? m_web->widget() : nullptr; }

void BrowserView::setEngineAllowed(bool allowed) { g_engineAllowed = allowed; }
bool BrowserView::engineAllowed() { return g_engineAllowed; }

bool BrowserView::viewCreated() const { return m_web || m_light; }

QUrl BrowserView::toUrl(const QString &target)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return QUrl();
    if (QDir::isAbsolutePath(t) && !t.startsWith(QLatin1String("//")))
        return QUrl::fromLocalFile(QDir::cleanPath(t));
    return QUrl::fromUserInput(t, QDir::currentPath(), QUrl::AssumeLocalFile);
}

QString BrowserView::displayUrl(const QUrl &url)
{
    if (url.isLocalFile())
        return QDir::toNativeSeparators(url.toLocalFile());
    return url.toString();
}

void BrowserView::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Made on first show, not in the constructor, so a view that is never shown loads no engine.
    ensureView();
}

void BrowserView::ensureView()
{
    // Keeps later show events from making a second back end.
    if (viewCreated())
        return;
    if (g_engineAllowed) {
        if (BrowserEngineFactory_t make = engineFactory()) {
            m_web = make(this, m_mode == Mode::Restricted);
            // The engine reports percent of 100; completion is sent as -1, the same value the
            // light view sends when its page changes.
            m_web->onProgress = [this](int p) { emit ProgressChange(p, 100); };
            m_web->onFinished = [this] {
                emit ProgressChange(-1, 100);
                emit NavigateComplete(displayUrl(m_web->url()));
            };
            m_web->allowNavigation = [this](const QUrl &u) { return askBeforeNavigate(u); };
            m_web->openOutside = [](const QUrl &u) { ShellOpener::openWebUrl(u.toString()); };
            layout()->addWidget(m_web->widget());
            // The first web view makes the window switch to a GPU surface, which
            // recreates its native window: give the activation and the focus back.
            QPointer<QWidget> focus = QApplication::focusWidget();
            // Runs after the event loop has handled the surface switch; the QPointer drops a focus
            // widget deleted in the meantime.
            QTimer::singleShot(0, this, [this, focus] {
                if (!window()->isActiveWindow())
                    window()->activateWindow();
                if (focus && focus->isVisible())
                    focus->setFocus();
            });
            loadPending();
            return;
        }
    }
    m_light = new QTextBrowser(this);
    m_light->setObjectName(QStringLiteral("lightView"));
    // Turned off so that every link goes through the handler below, which resolves relative links
    // against the current page and lets BeforeNavigate cancel.
    m_light->setOpenLinks(false);
    connect(m_light, &QTextBrowser::anchorClicked, this, [this](const QUrl &u) {
        const QUrl target = m_light->source().resolved(u);
        if (m_mode == Mode::Restricted) {
            ShellOpener::openWebUrl(target.toString());
            return;
        }
        if (askBeforeNavigate(target))
            m_light->setSource(target);
    });
    connect(m_light, &QTextBrowser::sourceChanged, this, [this](const QUrl &u) {
        emit ProgressChange(-1, 100);
        emit NavigateComplete(displayUrl(u));
    });
    layout()->addWidget(m_light);
    loadPending();
}

bool BrowserView::askBeforeNavigate(const QUrl &url)
{
    bool cancel = false;
    // Receivers set the flag through the pointer before emit returns, so only directly connected
    // slots can cancel.
    emit BeforeNavigate(displayUrl(url), &cancel);
    return !cancel;
}

void BrowserView::loadPending()
{
    if (!m_hasPending)
        return;
    // The flag is cleared before loading, and the URL is copied out of its member, so the slot is
    // empty once the load starts.
    m_hasPending = false;
    if (m_pendingIsHtml) {
        setHtml(m_pendingHtml, m_pendingBase);
        m_pendingHtml.clear();
    } else {
        const QUrl u = m_pendingUrl;
        m_pendingUrl.clear();
        if (m_web) {
            m_web->load(u);
        } else if (m_light && askBeforeNavigate(u)) {
            m_light->setSource(u);
        }
    }
}

void BrowserView::Navigate(const QString &target)
{
    const QUrl u = toUrl(target);
    // Blank or unparsable targets are ignored and leave any pending page as it was.
    if (!u.isValid() || u.isEmpty())
        return;
    m_lastTarget = target;
    m_pendingUrl = u;
    m_pendingIsHtml = false;
    m_hasPending = true;
    // Before the view exists the request only replaces whatever was pending, so just the last
    // Navigate or setHtml survives.
    if (viewCreated())
        loadPending();
}

void BrowserView::setHtml(const QString &html, const QUrl &base)
{
    if (!viewCreated()) {
        m_pendingHtml = html;
        m_pendingBase = base;
        m_pendingIsHtml = true;
        m_hasPending = true;
        return;
    }
    if (m_web) {
        m_web->setHtml(html, base);
        return;
    }
    if (m_light) {
        m_light->setHtml(html);
        // No load event follows setting the text here, so the load is reported as done at once.
        emit ProgressChange(-1, 100);
    }
}

void BrowserView::Refresh()
{
    // Before the first show neither back end exists, and this and the calls below do nothing.
    if (m_web) {
        m_web->reload();
        return;
    }
    if (m_light)
        m_light->reload();
}

void BrowserView::GoBack()
{
    if (m_web) {
        m_web->back();
        return;
    }
    if (m_light)
        m_light->backward();
}

void BrowserView::GoForward()
{
    if (m_web) {
        m_web->forward();
        return;
    }
    if (m_light)
        m_light->forward();
}

void BrowserView::GoHome()
{
    // Does nothing until a home target has been set.
    if (!m_home.isEmpty())
        Navigate(m_home);
}

void BrowserView::Stop()
{
    // The light view loads at once, so it has nothing to stop.
    if (m_web)
        m_web->stop();
}

QString BrowserView::LocationURL() const
{
    if (m_web)
        return displayUrl(m_web->url());
    if (m_light)
        return displayUrl(m_light->source());
    // Empty until the view is made, even if a Navigate is pending.
    return QString();
}
