#pragma once
// The open documents of the main window: numbering, the pairing of each window
// with its tab, activation, closing, the switch between text and web mode, and
// the status bar that follows the active document.  Document windows are made
// through a factory and report what happens through their signals.
#include "documents/documenthost.h"

#include <QObject>
#include <functional>

class mdiMain;
class QMdiSubWindow;

class DocumentManager : public QObject, public DocumentHost
{
    Q_OBJECT
public:
    explicit DocumentManager(mdiMain *main);

    // ---- DocumentHost ----
    Settings &settings() override;
    QWidget *dialogParent() override;
    DocWindow *activeDocument() const override;
    QList<DocWindow *> documents() const override;
    DocWindow *newDocument() override;
    void activateDocument(DocWindow *w) override;
    bool closeAllDocuments() override;
    void toggleWebMode() override;
    void arrangeDocuments(int how) override;
    void closeMainWindow() override;
    void showStatusNote(const QString &text) override;
    void showProgress(const QString &text) override;
    void documentFileChanged(DocWindow *w, const QString &path, bool named) override;
    FormatBar *formatBar() override;
    void setPanelVisible(Panel p, bool visible) override;
    bool isPanelVisible(Panel p) const override;
    void showOptions() override;
    void showAbout() override;
    void showRssReader() override;
    void showFtp() override;
    void showRssCreator() override;

    // Makes the window of a new document (web: frmWeb, else frmDoc).  Tests may
    // replace it.
    std::function<DocWindow *(bool web, DocumentHost *host)> factory;

    // The steps of activation (menus, tab, toolbars, size labels, icons, the
    // window's own steps).
    void onActivated(DocWindow *w);
    // A tab was clicked.
    void onTabClicked(int index);
    // Tab index of a window, -1 when none.
    int tabIndexOf(DocWindow *w) const;

signals:
    // A document window was made (new, or for a file); its load handler has run.
    void documentCreated(DocWindow *w);

private:
    void onClosed(DocWindow *w);
    void showCaret(DocWindow *w);
    void showFileStatus(DocWindow *w);
    void focusWindowOfNumber(int n);
    void selectTab(int i);

    mdiMain *m_main;
    bool m_syncingTabs = false;
};
