#pragma once
// SIGTERM, SIGHUP and SIGINT end the program through its event loop: the
// handler only writes the signal's number into a pipe, and a socket notifier
// reports it on the GUI thread, where the program saves what it must.
#include <QObject>

class QSocketNotifier;

class SignalWatcher : public QObject
{
    Q_OBJECT
public:
    explicit SignalWatcher(QObject *parent = nullptr);
    ~SignalWatcher() override;

    // Installs the handlers; false when the pipe cannot be made.
    bool install();

signals:
    void signalled(int signalNumber);

private:
    void readPipe();
    QSocketNotifier *m_notifier = nullptr;
};
