#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// One program per user session: a later start hands its file names to the
// running program over a local socket and ends, instead of opening a second
// main window.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QObject *parent = nullptr);

    // The socket's name, one per user and settings folder: in the user's
    // runtime folder, else in the temporary folder.
    static QString serverName();

    // Gives the files (absolute paths; none just brings the window forward)
    // to a running program.  False when none answers within the time-out.
    static bool handOver(const QStringList &files, int timeoutMs = 3000);

    // Starts answering later starts.  False when the socket cannot be made
    // (the program then simply runs on its own).
    bool listen();

signals:
    void filesReceived(const QStringList &files);

private:
    void onConnection();
    QLocalServer *m_server = nullptr;
};
