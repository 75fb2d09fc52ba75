// The embedded browser with the real web engine (needs a display): created when
// first shown, navigation to local files, back, forward, home, refresh of a
// rewritten file, and the restricted mode for downloaded pages.
#include "testregistry.h"
#include "testutil.h"

#include "platform/browserview.h"
#include "platform/shellopener.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {
// Sixty seconds in milliseconds, used for each QTRY wait, since every step waits on the real
// engine's asynchronous load.
constexpr int kTimeout = 60000;

// Writes a minimal HTML document whose title and body are both the given text and returns its
// path; the tests then recognise the loaded page by the view's title. The refresh test calls it a
// second time on the same name to change the file's content.
QString page(const QString &dir, const QString &name, const QString &title)
{
    const QString path = dir + QLatin1Char('/') + name;
    testutil::writeAll(path, QStringLiteral("<HTML><HEAD><TITLE>%1</TITLE></HEAD><BODY>%1</BODY></HTML>").arg(title).toUtf8());
    return path;
}
} // namespace

namespace {
// The engine's view, made by the web engine module.
QWebEngineView *web(const BrowserView &v) { return qobject_cast<QWebEngineView *>(v.engineView()); }
} // namespace

// Each slot builds its own program directory and BrowserView, so no case depends on another's
// history.
class TestBrowserView : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before any slot, so every view built below uses the real web engine.
    void initTestCase() { BrowserView::setEngineAllowed(true); }

    void navigateBackForwardHome()
    {
        const QString dir = testutil::resetProgramDir();
        const QString a = page(dir, QStringLiteral("a.htm"), QStringLiteral("A"));
        const QString b = page(dir, QStringLiteral("b.htm"), QStringLiteral("B"));
        const QString home = page(dir, QStringLiteral("start.htm"), QStringLiteral("Start"));
        BrowserView v;
        v.resize(400, 300);
        v.setHomePage(home);
        // Both spies are attached before Navigate so that no signal from the first load is missed.
        QSignalSpy done(&v, &BrowserView::NavigateComplete);
        QSignalSpy progress(&v, &BrowserView::ProgressChange);
        // Navigation is asked for before show; the checks below show that no view exists yet and
        // that the page still loads once show creates it.
        v.Navigate(a);
        QVERIFY(!v.viewCreated());   // nothing is created before the view is shown
        v.show();
        QVERIFY(v.viewCreated());
        QVERIFY(v.engineView());
        // QTRY polls the title while the event loop runs, because loading is asynchronous.
        QTRY_COMPARE_WITH_TIMEOUT(web(v)->title(), QStringLiteral("A"), kTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), kTimeout);
        // The URL from NavigateComplete may use native separators, so both sides are normalised
        // before comparing.
        QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(done.last().at(0).toString())), QDir::cleanPath(a));
        QCOMPARE(progress.last().at(0).toInt(), -1);   // finished

        v.Navigate(b);
        QTRY_COMPARE_WITH_TIMEOUT(web(v)->title(), QStringLiteral("B"), kTimeout);
        // Back and forward walk the engine history built by the two loads, A then B.
        v.GoBack();
        QTRY_COMPARE_WITH_TIMEOUT(web(v)->title(), QStringLiteral("A"), kTimeout);
        v.GoForward();
        QTRY_COMPARE_WITH_TIMEOUT(web(v)->title(), QStringLiteral("B"), kTimeout);
        // GoHome loads the page given to setHomePage before the first navigation.
        v.GoHome();
        QTRY_COMPARE_WITH_TIMEOUT(web(v)->title(), QStringLiteral("Start"), kTimeout);
        // LocationURL is normalised the same way as the NavigateComplete argument.
        QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(v.LocationURL())), QDir::cleanPath(home));
    }

    // The before-navigate handler may stop a navigation.
    void beforeNavigateCanCancel()
    {
        const QString dir = testutil::resetProgramDir();
        const QString a = page(dir, QStringLiteral("a.htm"), QStringLiteral("A"));
        const QString b = page(dir, QStringLiteral("b.htm"), QStringLiteral("B"));
        BrowserView v;
        v.resize(400, 300);
        v.show();
        QStringList asked;
        // The handler gets the URL and a pointer to the cancel flag; it records the file name of
        // every URL asked about and cancels only b.htm.
        connect(&v, &BrowserView::BeforeNavigate, this, [&](const QString &url, bool *cancel) {
            asked << QFileInfo(url).fileName();
            *cancel = url.endsWith(QLatin1String("b.htm"));
        });
        v.Navigate(a);
        QTRY_COMPARE_WITH_TIMEOUT(web(v)->title(), QStringLiteral("A"), kTimeout);
        v.Navigate(b);
        // Waits until the handler has actually seen b.htm, so the checks below come after the
        // cancel decision.
        QTRY_VERIFY_WITH_TIMEOUT(asked.contains(QStringLiteral("b.htm")), kTimeout);
        // A cancelled navigation gives no event to wait for, so a fixed pause is used before
        // checking that A is still shown.
        QTest::qWait(500);
        QCOMPARE(web(v)->title(), QStringLiteral("A"));
    }

    void refreshRereadsARewrittenFile()
    {
        const QString dir = testutil::resetProgramDir();
        const QString c = page(dir, QStringLiteral("temp.htm"), QStringLiteral("One"));
        BrowserView v;
        v.resize(400, 300);
        v.show();
        v.Navigate(c);
        QTRY_COMPARE_WITH_TIMEOUT(web(v)->title(), QStringLiteral("One"), kTimeout);
        // The shown file is rewritten with a new title; Refresh must read it again from disk for
        // the title to change.
        page(dir, QStringLiteral("temp.htm"), QStringLiteral("Two"));
        v.Refresh();
        QTRY_COMPARE_WITH_TIMEOUT(web(v)->title(), QStringLiteral("Two"), kTimeout);
    }

    // A page built from downloaded content runs no script, and its links go to
    // the system browser instead of being followed.
    void restrictedPage()
    {
        // The capture collects in opened the URLs passed to the shell opener, so the test can see
        // which links were handed on.
        ShellOpener::Capture shell;
        // A reference, so the later comparisons see the capture's current list.
        const QStringList &opened = shell.opened;
        BrowserView v(nullptr, BrowserView::Mode::Restricted);
        v.resize(400, 300);
        QSignalSpy done(&v, &BrowserView::ProgressChange);
        // If the inline script ran, the title would become 'script ran'; the two links are a web
        // address and a local file address.
        v.setHtml(QStringLiteral("<html><head><title>Feed</title><script>document.title='script ran'</script></head>"
                                 "<body><a id=\"web\" href=\"https://example.org/a\">web</a>"
                                 "<a id=\"file\" href=\"file:///etc/passwd\">file</a></body></html>"));
        v.show();
        // Waits for a ProgressChange of -1, the finished load, since the HTML is set before the
        // view is shown.
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty() && done.last().at(0).toInt() == -1, kTimeout);
        // A short pause gives a script, if one could run, time to change the title before it is
        // checked.
        QTest::qWait(300);
        QCOMPARE(web(v)->title(), QStringLiteral("Feed"));
        // clicks, made from the application's own script world
        web(v)->page()->runJavaScript(QStringLiteral("document.getElementById('web').click();"
                                                             "document.getElementById('file').click();"),
                                              QWebEngineScript::ApplicationWorld);
        // Only the https link reaches the shell opener; the file link is neither followed in the
        // view nor handed on.
        QTRY_COMPARE_WITH_TIMEOUT(opened, QStringList{"https://example.org/a"}, kTimeout);
        // An extra pause so that a late second open would show up as a longer list.
        QTest::qWait(300);
        QCOMPARE(opened, QStringList{"https://example.org/a"});
        QCOMPARE(web(v)->title(), QStringLiteral("Feed"));   // the page stayed
    }
};

// Registers the class with the test runner; the moc include is needed because a Q_OBJECT class is
// defined in this source file.
VARNEL_TEST(TestBrowserView)
#include "tst_browserview.moc"
