#pragma once
// The panel under a web window's editor that lists the findings of "Zkontrolovat
// HTML": line, column, kind and message.  Double-click or Enter on a finding asks
// the window to go to its place; Escape or the close button hides the panel.
#include "htmlcheck.h"

#include <QWidget>

class QLabel;
class QToolButton;
class QTreeWidget;

class HtmlCheckPanel : public QWidget
{
    Q_OBJECT
public:
    explicit HtmlCheckPanel(QWidget *parent = nullptr);

    // The findings of a check (the list before is replaced).
    void setFindings(const QList<HtmlCheck::Finding> &findings);
    const QList<HtmlCheck::Finding> &findings() const { return m_findings; }
    // Shows a message in place of the counts (the check could not run).
    void setNote(const QString &text);

    QLabel *lblCheck = nullptr;          // the counts
    QTreeWidget *lvFindings = nullptr;   // the findings
    QToolButton *cmdCloseCheck = nullptr;

signals:
    void goTo(const HtmlCheck::Finding &finding);
    void closeRequested();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void activate();
    QList<HtmlCheck::Finding> m_findings;
};
