#pragma once
// The CSS toolbar tobCSS of the web strip: seven drop-down buttons of ready CSS
// declarations.  A button's face writes a short declaration of its group, its
// menu the declarations and values of the catalogue; every text goes to the
// caret of the active document (replacing the selection) and the editor gets
// the focus back.  Buttons and menu entries are rows of one command table.
#include "platform/commands.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class DocumentHost;
class QToolBar;
class QWidget;

class CssToolbar : public QObject
{
    Q_OBJECT
public:
    explicit CssToolbar(DocumentHost &host, QObject *parent = nullptr);

    // Rows of every button ("tobCSS/bg") and menu entry ("tobCSS/bgstart"); the
    // entries of a button stand in the menu "tobCSS/bgMenu", separators are rows "-".
    static const QList<Command> &commandTable();
    // The ids of the seven buttons in toolbar order.
    static QStringList buttons();
    // The menu of a button's id ("tobCSS/bg" -> "tobCSS/bgMenu").
    static QString menuOf(const QString &buttonId);
    // What a button or entry writes, piece by piece (a face writes two pieces,
    // an entry one); empty for an unknown id.
    static QStringList textOf(const QString &id);

    // Fills the toolbar tobCSS found by objectName below strip.
    void fill(QWidget *strip);

    CommandSet &commands() { return m_commands; }
    // Runs a button or entry by its id; false when it does not exist.
    bool trigger(const QString &id) { return m_commands.trigger(id); }

private:
    void insert(const QStringList &pieces);

    DocumentHost &m_host;
    CommandSet m_commands;
};
