#pragma once
// The news ticker of the main window (region picRssReader): the titles of one feed,
// one at a time, changing every five seconds; double click or the go button opens
// the title's web page; the update picture downloads the feed named by the URL label.
//
// The ticker flag is the setting RssReaders: the close picture turns it off,
// the options dialog sets it and calls LoadRssReaders().
#include <QLabel>
#include <QPixmap>
#include <QWidget>

class QListWidget;
class QTimer;
class QToolButton;

// A picture that reacts to the mouse like the pictures of the ticker: an optional
// pressed look while the button is down.
class TickerPicture : public QLabel
{
    Q_OBJECT
public:
    explicit TickerPicture(const QPixmap &normal, const QPixmap &pressed = QPixmap(), QWidget *parent = nullptr);
    void showNormalLook();
    void showPressedLook();
    bool isPressedLook() const { return m_pressedLook; }

signals:
    void pressed();
    void released(bool inside);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QPixmap m_normal, m_pressed;
    bool m_pressedLook = false;
    bool m_down = false;
};

class Settings;

class RssTickerPanel : public QWidget
{
    Q_OBJECT
public:
    explicit RssTickerPanel(Settings *settings, QWidget *parent = nullptr);

    // Fills the ticker from "\data\rss.txt" (start-up, options dialog, after an
    // update).  With the ticker flag off it stops the rotation and hides the panel.
    void LoadRssReaders();

    // The feed address (caption of lblRssUrl).
    void setFeedUrl(const QString &url);
    QString feedUrl() const;

    // The ticker flag (the setting RssReaders).
    bool isTickerOn() const;

    int rotationCounter() const { return m_counter; }
    bool isRotating() const;

    // Controls, with their objectNames.
    TickerPicture *imgRss = nullptr;            // opens the RSS reader
    TickerPicture *imgRssDel = nullptr;         // closes the panel
    TickerPicture *imgRssScrollStop = nullptr;  // stops the rotation
    TickerPicture *imgRssScrollOK = nullptr;    // resumes it
    TickerPicture *imgRssUpdate = nullptr;      // downloads the feed
    QLabel *lblRssDate = nullptr;
    QLabel *lblRssUrl = nullptr;
    QListWidget *lstRss = nullptr;              // titles
    QListWidget *lstRssUrl = nullptr;           // links, parallel to lstRss (hidden)
    QToolButton *cmdGo = nullptr;
    QTimer *Timer2 = nullptr;

public slots:
    void Timer2_Timer();        // one rotation step
    void StopRotation();
    void ResumeRotation();
    void OpenSelected();        // opens the link of the selected title (http/https only)
    void UpdateNews();          // download, convert, reload, message
    void ClosePanel();          // flag off, rotation stopped, panel hidden

signals:
    void openReaderRequested();          // imgRss clicked: the main window opens frmRss
    void tickerFlagChanged(bool on);     // the close picture turned the flag off
    void newsUpdated();                  // a successful update reloaded the titles

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    Settings *m_settings;
    int tw(int twips) const;            // 1/1440 inch -> pixels
    void layoutControls();
    void showSelectedTip();

    int m_counter = 0;
    bool m_updating = false;
};
