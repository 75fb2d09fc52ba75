#include "frmweb.h"

#include "app/globals.h"
#include "documents/registry.h"

#include <QVBoxLayout>

frmWeb::frmWeb(QWidget *parent)
    : DocWindow(RichTextBox::Kind::Plain, parent)
{
    setObjectName(QStringLiteral("frmWeb"));
    setWindowIcon(themeIcon(QStringLiteral("text-html")));
    layout()->addWidget(rtbText);
}

void frmWeb::onLoad()
{
    rtbText->setBaseFont(G.EditorWebFontName, G.EditorWebFontSize);
    rtbText->setSelColor(0);
    DocWindow::onLoad();
}

void frmWeb::onActivate()
{
    Documents::docSelTxt();
    EnterCount = 0;
}
