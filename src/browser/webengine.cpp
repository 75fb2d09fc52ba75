// The web engine module: BrowserEngine on QWebEngineView.  Loaded by BrowserView
// the first time a page is shown.
#include "platform/browserengine.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

class Page : public QWebEnginePage
{
public:
    Page(QWebEngineProfile *profile, bool restricted, BrowserEngine *engine, QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_restricted(restricted)
        , m_engine(engine)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (m_restricted) {
            switch (type) {
            case NavigationTypeLinkClicked:
                // Links of downloaded pages open outside, and only on the web.
                if (isMainFrame && m_engine->openOutside)
                    m_engine->openOutside(url);
                return false;
            case NavigationTypeFormSubmitted:
            case NavigationTypeRedirect:
                return false;
            default:
                break;
            }
        }
        if (!isMainFrame || !m_engine->allowNavigation)
            return true;
        return m_engine->allowNavigation(url);
    }

    // target="_blank" and window.open: the preview follows the link itself; a
    // restricted page hands it to the system browser.
    QWebEnginePage *createWindow(WebWindowType) override
    {
        if (!m_restricted)
            return this;
        auto *catcher = new QWebEnginePage(profile(), this);
        BrowserEngine *engine = m_engine;
        connect(catcher, &QWebEnginePage::urlChanged, catcher, [catcher, engine](const QUrl &u) {
            if (engine->openOutside)
                engine->openOutside(u);
            catcher->deleteLater();
        });
        return catcher;
    }

private:
    bool m_restricted;
    BrowserEngine *m_engine;
};

class WebEngine : public BrowserEngine
{
public:
    WebEngine(QWidget *parent, bool restricted)
    {
        m_view = new QWebEngineView(parent);
        m_view->setObjectName(QStringLiteral("webEngineView"));
        QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
        if (restricted)
            profile = new QWebEngineProfile(parent);   // off the record: nothing kept on disk
        // The page belongs to the view, which goes before the profile (the owner
        // deletes the view first).
        auto *page = new Page(profile, restricted, this, m_view);
        m_view->setPage(page);
        QWebEngineSettings *s = page->settings();
        // A page that loads does not take the focus from the editor.
        s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        if (restricted) {
            s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
            s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
            s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
            s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
            s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        } else {
            // A local page may use its own images, styles and scripts.
            s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        }
        QObject::connect(m_view, &QWebEngineView::loadProgress, m_view, [this](int p) {
            if (onProgress)
                onProgress(p);
        });
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool) {
            if (onFinished)
                onFinished();
        });
    }

    QWidget *widget() override { return m_view; }
    void load(const QUrl &url) override { m_view->load(url); }
    void setHtml(const QString &html, const QUrl &base) override { m_view->setHtml(html, base); }
    void reload() override { m_view->reload(); }
    void back() override { m_view->back(); }
    void forward() override { m_view->forward(); }
    void stop() override { m_view->stop(); }
    QUrl url() const override { return m_view->url(); }

private:
    QWebEngineView *m_view;
};

} // namespace

extern "C" Q_DECL_EXPORT BrowserEngine *varnel_make_browser_engine(QWidget *parent, bool restricted)
{
    return new WebEngine(parent, restricted);
}
