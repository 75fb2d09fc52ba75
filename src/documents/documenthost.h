#pragma once
// What the document windows and their commands need from the window that holds
// them: the settings, the open documents, status notes and the format toolbar.
// The main window implements it and hands it to every document window it makes;
// the windows tell it what happened through their signals.
#include "search.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class DocWindow;
class QWidget;
class Settings;
struct FormatBar;

class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    virtual Settings &settings() = 0;
    // Parent of the dialogs a command opens.
    virtual QWidget *dialogParent() = 0;

    virtual DocWindow *activeDocument() const = 0;
    virtual QList<DocWindow *> documents() const = 0;   // in the order they were made
    // A new document of the kind WebMode names; it becomes the active one.
    virtual DocWindow *newDocument() = 0;
    virtual void activateDocument(DocWindow *w) = 0;
    // Every document through its close question; false when one stayed open.
    virtual bool closeAllDocuments() = 0;
    virtual void toggleWebMode() = 0;
    // 0 cascade, 1 one below another, 2 side by side, 3 icons.
    virtual void arrangeDocuments(int how) = 0;
    // Ends the program as the main window's close does.
    virtual void closeMainWindow() = 0;

    // A short note in the status bar.
    virtual void showStatusNote(const QString &text) = 0;
    // What a long step is doing, shown until called again with an empty text.
    virtual void showProgress(const QString &text) = 0;
    // The document was written to or read from path: the size labels; named when
    // it got that name just now (open, save as): its tab and the current folder too.
    virtual void documentFileChanged(DocWindow *w, const QString &path, bool named) = 0;

    // The format toolbar the formatting commands read and press; null when none.
    virtual FormatBar *formatBar() = 0;

    // The panels above the documents that web windows switch.
    enum class Panel { Wysiwyg, Html, Attributes };
    virtual void setPanelVisible(Panel p, bool visible) = 0;
    virtual bool isPanelVisible(Panel p) const = 0;

    // The options dialog (modal) and the About window (not modal, one at a time),
    // which live with the main window.
    virtual void showOptions() {}
    virtual void showAbout() {}
    // The RSS reader (not modal, one at a time).
    virtual void showRssReader() {}
    // The FTP window (not modal, one at a time).
    virtual void showFtp() {}
    // The RSS creator (not modal, one at a time).
    virtual void showRssCreator() {}

    // The save dialog proposes the last name used with it.
    QString lastSaveName;
    // Find and replace: the state between searches, the open find dialog and the
    // go-to-line window.
    Search::State search;
    QPointer<QWidget> findDialog;
    QPointer<QWidget> goLineWindow;
};
