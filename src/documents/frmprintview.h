#pragma once
// "Náhled tisku": the pages of the active document as they will print, one at a
// time, at five zoom levels.
#include "printing.h"
#include "platform/commands.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class DocWindow;
class QComboBox;
class QLabel;
class QScrollBar;
class QToolBar;

class frmPrintView : public QDialog
{
    Q_OBJECT
public:
    frmPrintView(DocWindow *doc, QWidget *parent = nullptr);
    ~frmPrintView() override;

    // Load: lays the document out (with a progress the user may stop) and shows
    // page 1 at "25".  False when stopped or when the page could not be drawn.
    bool load();

    QToolBar *tobView = nullptr;
    QComboBox *cboZoom = nullptr;      // "150" ... "25"
    QComboBox *cboPage = nullptr;      // "1" ... page count
    QWidget *PicZ = nullptr;           // grey frame holding the pictures
    QLabel *Pic[5] = {};               // Pic1 ... Pic5, one per zoom level
    QScrollBar *fsbHor = nullptr;      // the bar on the right: moves the picture up and down
    QScrollBar *fsbVer = nullptr;      // the bar at the bottom: moves it left and right
    QLabel *Panel[8] = {};             // status panels 1 ... 8

    static const QList<Command> &commandTable();
    CommandSet &commands() { return m_commands; }

    int pageCount() const { return m_layout ? m_layout->pageCount() : 0; }
    int currentPage() const { return m_page; }
    int zoomLevel() const { return m_level; }   // 1 ("150") ... 5 ("25")
    // Size of a level's picture in pixels (no 16-bit limit).
    QSize pictureSize(int level) const;
    const Printing::PageLayout *pageLayout() const { return m_layout.get(); }

    // PageCtnProc: the number of pages.
    int PageCtnProc() const { return pageCount(); }
    // Shows page k (the page box follows).
    void showPage(int k);
    void setZoomLevel(int level);
    void zoomIn() { setZoomLevel(m_level - 1); }
    void zoomOut() { setZoomLevel(m_level + 1); }
    void previousPage();
    void nextPage();
    // The print button: the print of the document, over this window.
    void DocPrintProc();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildUi();
    // FormPreviewPage: page k drawn into the current level's picture; false when
    // the picture could not be made (message shown).
    bool FormPreviewPage(int k);
    void setPageButtons();
    void showLevelPicture();
    void layoutPicture();

    QPointer<DocWindow> m_doc;
    std::unique_ptr<Printing::PageLayout> m_layout;
    CommandSet m_commands;
    QSizeF m_pageTwips;
    int m_page = 1;
    int m_level = 5;
    int m_drawn[5] = {0, 0, 0, 0, 0};   // page each picture shows (0: none)
    bool m_syncing = false;
};
