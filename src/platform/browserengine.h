#pragma once
// The web engine behind BrowserView, made by a module loaded on first use
// (libvarnel_browser.so), so that the program's start loads neither the engine's
// libraries nor an OpenGL context.  A plain interface: the module links Qt's web
// engine and nothing of the program; what it needs from the program comes as
// the callbacks below.
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

class BrowserEngine
{
public:
    virtual ~BrowserEngine() = default;

    // The engine's view (a QWebEngineView), child of the parent it was made for.
    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void setHtml(const QString &html, const QUrl &base) = 0;
    virtual void reload() = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;

    // Set by the owner before the first page.
    std::function<void(int percent)> onProgress;
    std::function<void()> onFinished;
    // A main-frame navigation about to start; false cancels it.
    std::function<bool(const QUrl &url)> allowNavigation;
    // Restricted pages: a link clicked or a window opened goes to the system browser.
    std::function<void(const QUrl &url)> openOutside;
};

// The module's one entry point (extern "C", resolved by name).
using BrowserEngineFactory = BrowserEngine *(*)(QWidget *parent, bool restricted);
#define VARNEL_BROWSER_FACTORY "varnel_make_browser_engine"
