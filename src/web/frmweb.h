#pragma once
// The window of a web document: plain source in the editor; its toolbar, view
// modes, address box and preview are built on this window.
#include "documents/docwindow.h"

class frmWeb : public DocWindow
{
    Q_OBJECT
public:
    explicit frmWeb(QWidget *parent = nullptr);

    int EnterCount = 0;        // Enter presses since the last automatic recolouring

    void onLoad() override;
    void onActivate() override;
};
