#include "browserview.h"

#include "shellopener.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QFileInfo>
#include <QShowEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

#ifdef VARNEL_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#endif

namespace {
bool g_engineAllowed = true;
}

#ifdef VARNEL_HAVE_WEBENGINE
class BrowserPage : public QWebEnginePage
{
public:
    BrowserPage(QWebEngineProfile *profile, BrowserView *owner, QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_owner(owner)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (m_owner->mode() == BrowserView::Mode::Restricted) {
            switch (type) {
            case NavigationTypeLinkClicked:
                // Links of downloaded pages open outside, and only on the web.
                if (isMainFrame)
                    ShellOpener::openWebUrl(url.toString());
                return false;
            case NavigationTypeFormSubmitted:
            case NavigationTypeRedirect:
                return false;
            default:
                break;
            }
        }
        if (!isMainFrame)
            return true;
        return m_owner->askBeforeNavigate(url);
    }

    // target="_blank" and window.open: the preview follows the link itself; a
    // restricted page hands it to the system browser.
    QWebEnginePage *createWindow(WebWindowType) override
    {
        if (m_owner->mode() == BrowserView::Mode::Preview)
            return this;
        auto *catcher = new QWebEnginePage(profile(), this);
        connect(catcher, &QWebEnginePage::urlChanged, catcher, [catcher](const QUrl &u) {
            ShellOpener::openWebUrl(u.toString());
            catcher->deleteLater();
        });
        return catcher;
    }

private:
    BrowserView *m_owner;
};
#else
class BrowserPage
{
};
#endif

BrowserView::BrowserView(QWidget *parent, Mode mode)
    : QWidget(parent)
    , m_mode(mode)
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
}

BrowserView::~BrowserView() = default;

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
    ensureView();
}

void BrowserView::ensureView()
{
    if (viewCreated())
        return;
#ifdef VARNEL_HAVE_WEBENGINE
    if (g_engineAllowed) {
        m_web = new QWebEngineView(this);
        m_web->setObjectName(QStringLiteral("webEngineView"));
        QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
        if (m_mode == Mode::Restricted)
            profile = new QWebEngineProfile(this);   // off the record: nothing kept on disk
        // The page belongs to the view, which goes before the profile.
        auto *page = new BrowserPage(profile, this, m_web);
        m_web->setPage(page);
        QWebEngineSettings *s = page->settings();
        // A page that loads does not take the focus from the editor.
        s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        if (m_mode == Mode::Restricted) {
            s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
            s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
            s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
            s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
            s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        } else {
            // A local page may use its own images, styles and scripts.
            s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        }
        connect(m_web, &QWebEngineView::loadProgress, this, [this](int p) { emit ProgressChange(p, 100); });
        connect(m_web, &QWebEngineView::loadFinished, this, [this](bool) {
            emit ProgressChange(-1, 100);
            emit NavigateComplete(displayUrl(m_web->url()));
        });
        layout()->addWidget(m_web);
        // The first web view makes the window switch to a GPU surface, which
        // recreates its native window: give the activation and the focus back.
        QPointer<QWidget> focus = QApplication::focusWidget();
        QTimer::singleShot(0, this, [this, focus] {
            if (!window()->isActiveWindow())
                window()->activateWindow();
            if (focus && focus->isVisible())
                focus->setFocus();
        });
        loadPending();
        return;
    }
#endif
    m_light = new QTextBrowser(this);
    m_light->setObjectName(QStringLiteral("lightView"));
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
    emit BeforeNavigate(displayUrl(url), &cancel);
    return !cancel;
}

void BrowserView::loadPending()
{
    if (!m_hasPending)
        return;
    m_hasPending = false;
    if (m_pendingIsHtml) {
        setHtml(m_pendingHtml, m_pendingBase);
        m_pendingHtml.clear();
    } else {
        const QUrl u = m_pendingUrl;
        m_pendingUrl.clear();
        if (m_web) {
#ifdef VARNEL_HAVE_WEBENGINE
            m_web->load(u);
#endif
        } else if (m_light && askBeforeNavigate(u)) {
            m_light->setSource(u);
        }
    }
}

void BrowserView::Navigate(const QString &target)
{
    const QUrl u = toUrl(target);
    if (!u.isValid() || u.isEmpty())
        return;
    m_lastTarget = target;
    m_pendingUrl = u;
    m_pendingIsHtml = false;
    m_hasPending = true;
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
#ifdef VARNEL_HAVE_WEBENGINE
    if (m_web) {
        m_web->setHtml(html, base);
        return;
    }
#endif
    if (m_light) {
        m_light->setHtml(html);
        emit ProgressChange(-1, 100);
    }
}

void BrowserView::Refresh()
{
#ifdef VARNEL_HAVE_WEBENGINE
    if (m_web) {
        m_web->reload();
        return;
    }
#endif
    if (m_light)
        m_light->reload();
}

void BrowserView::GoBack()
{
#ifdef VARNEL_HAVE_WEBENGINE
    if (m_web) {
        m_web->back();
        return;
    }
#endif
    if (m_light)
        m_light->backward();
}

void BrowserView::GoForward()
{
#ifdef VARNEL_HAVE_WEBENGINE
    if (m_web) {
        m_web->forward();
        return;
    }
#endif
    if (m_light)
        m_light->forward();
}

void BrowserView::GoHome()
{
    if (!m_home.isEmpty())
        Navigate(m_home);
}

void BrowserView::Stop()
{
#ifdef VARNEL_HAVE_WEBENGINE
    if (m_web)
        m_web->stop();
#endif
}

QString BrowserView::LocationURL() const
{
#ifdef VARNEL_HAVE_WEBENGINE
    if (m_web)
        return displayUrl(m_web->url());
#endif
    if (m_light)
        return displayUrl(m_light->source());
    return QString();
}
