#pragma once
// The program's own help viewer: shows the help pages (local HTML) when the
// system cannot open them in a browser.  One window, reused; back and forward.
#include <QWidget>

class QTextBrowser;
class QToolBar;

class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    // The one viewer (made on first use) showing the page.
    static HelpViewer *show(const QString &path);
    static HelpViewer *instance();
    // The window title for a page title (no doubled "nápověda").
    static QString titleFor(const QString &pageTitle);

    QTextBrowser *txtPage = nullptr;
    QToolBar *tobHelp = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;   // Escape closes the viewer

private:
    HelpViewer();
};
