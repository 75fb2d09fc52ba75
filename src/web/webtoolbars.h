#pragma once
// The web toolbars of the main window: the seven tag toolbars of the strip
// picWeb (tobHTML ... tobOther; each button runs the tag catalogue's command of
// its key, so the catalogue decides between snippet and dialog), the "h"
// drop-down of tobText, and the attribute toolbar tobAtribut with its
// attributes, entities and the symbol replacement ("repsymbol").  Every button
// is a row of one command table; the pictures are theme icons where one fits and
// small drawn labels otherwise.
#include "platform/commands.h"
#include "symbolreplace.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class DocumentHost;
class DocWindow;
class QToolBar;
class QWidget;

// A toolbar picture drawn from a short label ("H1", "DIV", "&lt;"): the label in
// a rounded outline, drawn anew for every size and pixel ratio, so it stays sharp.
QIcon textIcon(const QString &label);

class WebToolbars : public QObject
{
    Q_OBJECT
public:
    explicit WebToolbars(DocumentHost &host, QObject *parent = nullptr);

    // Rows of every button: ids "tobText/b", "tobAtribut/left", ...; the entries of
    // the "h" drop-down stand in the menu "tobText/hMenu".
    static const QList<Command> &commandTable();
    // The ids of one toolbar in its order ("-" separator).
    static QStringList buttonsOf(const QString &toolbar);
    // What an attribute button inserts (" ALIGN="left"", "&lt;"); empty for the
    // buttons that do more ("ltgt", "repsymbol").
    static QString attributeText(const QString &key);

    // Fills the tag toolbars found by objectName below strip, and the attribute
    // toolbar.  The CSS toolbar is left as it is.
    void fill(QWidget *strip, QToolBar *attributes);

    CommandSet &commands() { return m_commands; }
    // Runs a button by its id ("tobHTML/table"); false when it does not exist.
    bool trigger(const QString &id) { return m_commands.trigger(id); }

private:
    void bindAll();
    void runTagButton(const QString &toolbar, const QString &key);
    void runAttribute(const QString &key);

    DocumentHost &m_host;
    CommandSet m_commands;
};

// The symbol replacement (symbolreplace.h) applied to an editor.
namespace SymbolReplace {

// Applies the pairs to a web window's editor as one undoable change; the caret
// and selection stay with the text around them.  progress (when given) hears the
// share done, 0 to 100, after each pair.  False when nothing changed.
bool applyTo(DocWindow *w, const QList<Pair> &pairs, const std::function<void(int)> &progress = {});

} // namespace SymbolReplace
