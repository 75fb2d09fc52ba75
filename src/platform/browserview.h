#pragma once
// The embedded browser: navigate, refresh, back, forward, home, stop, progress and
// the before-navigate / navigate-complete events.
//
// The web engine view is created only when the control is first shown, so that
// windows that never show it (and the program's start) do not pay for it; what
// was asked of it before (a navigation, a page) is done then.
//
// Restricted mode is for pages built from downloaded content: JavaScript off, no
// access to local files, a private profile, and a clicked link is not followed but
// handed to the system browser, http and https addresses only.
#include <QString>
#include <QUrl>
#include <QWidget>

class BrowserEngine;
class QTextBrowser;
using BrowserEngineFactory_t = BrowserEngine *(*)(QWidget *parent, bool restricted);

class BrowserView : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Preview, Restricted };
    explicit BrowserView(QWidget *parent = nullptr, Mode mode = Mode::Preview);
    ~BrowserView() override;

    Mode mode() const { return m_mode; }

    // A full path of a local file or an address; returns at once.
    void Navigate(const QString &target);
    // A page given as text (restricted mode: relative links resolve against base).
    void setHtml(const QString &html, const QUrl &base = QUrl());
    void Refresh();          // reloads the page shown now, re-reading a rewritten file
    void GoBack();           // nothing at either end of the history
    void GoForward();
    void GoHome();
    void Stop();

    void setHomePage(const QString &target) { m_home = target; }
    QString homePage() const { return m_home; }
    // The address shown (a local file as its path), empty before the first page.
    QString LocationURL() const;
    // The last target given to Navigate (also before the view exists).
    QString lastTarget() const { return m_lastTarget; }

    bool viewCreated() const;
    // The web engine's view (a QWebEngineView), null while none is made.
    QWidget *engineView() const;

    // Without a display (tests offscreen) the web engine is not started; a light
    // viewer takes its place.  Must be set before the first view is shown.
    static void setEngineAllowed(bool allowed);
    static bool engineAllowed();
    // Loads the web engine module (once); false when it cannot be had, and the
    // light viewer is used.  The module needs a shared OpenGL context, made here
    // rather than at start.
    static BrowserEngineFactory_t engineFactory();
    // The target as a URL: a local path becomes a file URL, anything else is read
    // as the user would type it.
    static QUrl toUrl(const QString &target);
    // A URL as the address box shows it: a local file as its native path.
    static QString displayUrl(const QUrl &url);

signals:
    // progress and maximum; progress -1 means finished.
    void ProgressChange(int progress, int maximum);
    void NavigateComplete(const QString &url);
    // Before a page is loaded; set *cancel to stop the navigation.
    void BeforeNavigate(const QString &url, bool *cancel);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void ensureView();
    void loadPending();
    bool askBeforeNavigate(const QUrl &url);

    Mode m_mode;
    QString m_home;
    QString m_lastTarget;
    QUrl m_pendingUrl;
    QString m_pendingHtml;
    QUrl m_pendingBase;
    bool m_hasPending = false;
    bool m_pendingIsHtml = false;
    BrowserEngine *m_web = nullptr;
    QTextBrowser *m_light = nullptr;
};
