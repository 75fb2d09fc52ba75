#pragma once
// The dialogs that keep the channel register of the RSS reader: adding a channel
// (frmRssAdd), updating the news of every channel (frmRSSUpdate, shown each time
// the reader opens), editing channels (frmRSSUpd) and deleting one (frmRSSDel).
//
// Downloads run in a worker (FeedFetch), so the dialogs keep painting and a
// download can be cancelled; a failed download or a feed that cannot be parsed
// never counts as a success and leaves the old news file as it was.
#include <QDialog>
#include <QObject>
#include <QString>
#include <memory>

class ListView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// One download of a feed address into a file of its own, in a worker thread.
// cancel() stops waiting at once: the worker ends by itself (the download's
// time-outs) and what it fetched is thrown away.
class FeedFetch : public QObject
{
    Q_OBJECT
public:
    explicit FeedFetch(QObject *parent = nullptr);
    ~FeedFetch() override;   // cancels a running download

    // False (nothing started) while one runs.
    bool start(const QString &url);
    void cancel();
    bool isRunning() const { return m_state != nullptr; }
    // The Content-Type the last finished download was answered with.
    QString contentType() const { return m_contentType; }

signals:
    // ok: file holds the downloaded bytes (the receiver moves or removes it);
    // else error says why, in Czech.  Not emitted after cancel().
    void finished(bool ok, const QString &file, const QString &error);

private:
    struct State;
    std::shared_ptr<State> m_state;
    QString m_contentType;
};

// Fetches url and turns it into the news file of id ("\rss\rss.xml" takes the
// download, then the normalised copy and the news file are written).  Steps:
// the download, then the parse; the caller hears which one failed.
class ChannelUpdate : public QObject
{
    Q_OBJECT
public:
    explicit ChannelUpdate(QObject *parent = nullptr);
    bool start(const QString &url, const QString &id);
    void cancel() { m_fetch->cancel(); }
    bool isRunning() const { return m_fetch->isRunning(); }

signals:
    void downloaded();                                // the download succeeded, the parse follows
    void done(bool downloadOk, bool parseOk, const QString &error);

private:
    FeedFetch *m_fetch;
    QString m_id;
};

// Checks of a channel typed into the add or edit dialog: empty when the three
// fields may be stored, else the message for the user.
QString CheckChannelFields(const QString &name, const QString &url, const QString &category);

class frmRssAdd : public QDialog
{
    Q_OBJECT
public:
    frmRssAdd(const QString &newId, QWidget *parent = nullptr);

    QLabel *lblID = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtUrl = nullptr;
    QLineEdit *txtCategory = nullptr;
    QToolButton *cmdAddCategory = nullptr;   // "+"
    QComboBox *cboCategory = nullptr;
    QCheckBox *chkUpdate = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp1 = nullptr;
    QLabel *lblBusy = nullptr;

    bool isBusy() const { return m_update->isRunning(); }

protected:
    void reject() override;

private:
    void fieldsChanged();
    void addCategory();
    void save();
    void afterUpdate(bool downloadOk, bool parseOk, const QString &error);
    bool saveRecord(QString *log);
    void setBusy(bool busy);

    ChannelUpdate *m_update;
    QString m_log;
};

class frmRSSUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit frmRSSUpdate(QWidget *parent = nullptr);

    QPlainTextEdit *txtLog = nullptr;
    QProgressBar *pbUpdate = nullptr;
    QLabel *lblUpd = nullptr;
    QPushButton *cmdStart = nullptr;    // "Zahájit &aktualizaci"
    QPushButton *cmdSkip = nullptr;     // "&Přeskočit aktualizaci"
    QPushButton *cmdClose = nullptr;    // "&Zavřít"
    QPushButton *cmdStop = nullptr;     // "Př&erušit", while the update runs
    QToolButton *cmdHelp = nullptr;

    // True once "Zahájit aktualizaci" was pressed (the reader's caption says
    // otherwise that no update was made).
    bool wasStarted() const { return m_started; }
    bool isRunning() const { return m_running; }
    int errorCount() const { return m_errors; }

public slots:
    void startUpdate();
    void stopUpdate();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    struct Item {
        QString id, url;
    };
    void log(const QString &text);
    void next();
    void finish(bool cancelled);
    void channelDone(bool downloadOk, bool parseOk, const QString &error);

    QList<Item> m_items;
    int m_current = -1;
    int m_errors = 0;
    bool m_started = false;
    bool m_running = false;
    ChannelUpdate *m_update;
};

class frmRSSUpd : public QDialog
{
    Q_OBJECT
public:
    explicit frmRSSUpd(QWidget *parent = nullptr);

    QLineEdit *txtName = nullptr;
    QLineEdit *txtUrl = nullptr;
    QComboBox *cboCategory = nullptr;
    QPushButton *cmdEdit = nullptr;     // "Upr&avit"
    ListView *lvRecord = nullptr;
    QLabel *lblID = nullptr;
    QPushButton *cmdOk = nullptr;       // "&Uložit změny"
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp = nullptr;

    void selectRow(int row);            // as a click on the row
    void applyEdit();                   // "Upr&avit"
    void saveChanges();                 // "&Uložit změny"

private:
    void fieldsChanged();
};

class frmRSSDel : public QDialog
{
    Q_OBJECT
public:
    frmRSSDel(const QString &message, const QString &recordLine, const QString &id, QWidget *parent = nullptr);

    QLabel *lblZprava = nullptr;
    QPushButton *cmdYes = nullptr;
    QPushButton *cmdNo = nullptr;
    QToolButton *cmdHelp = nullptr;

    void removeChannel();               // "&Ano"

private:
    QString m_recordLine, m_id;
};
