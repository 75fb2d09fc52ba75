#pragma once
// The window of a text document: the indent ruler over the rich text editor.
#include "docwindow.h"

class QLabel;

class frmDoc : public DocWindow
{
    Q_OBJECT
public:
    explicit frmDoc(DocumentHost *host, QWidget *parent = nullptr);

    // The rows of the "&Formát" menu.
    static const QList<Command> &formatTable();

    QWidget *picRuler = nullptr;
    QLabel *imgLeftIndUp = nullptr;
    QLabel *imgLeftIndDown = nullptr;
    QLabel *imgRightInd = nullptr;

    void onLoad() override;
    void onActivate() override;
    // Puts the ruler's markers at the current paragraph's indents.
    void updateRuler();

protected:
    QList<Command> commandRows() const override;
    QList<MenuLayout> menuLayouts() const override;
    void bindCommands() override;
    void selectionFormatChanged() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Dragging an indent marker: one flag for all three, and where the mouse
    // grabbed the marker (pixels within it).
    bool m_dragging = false;
    int m_grab = 0;
};
