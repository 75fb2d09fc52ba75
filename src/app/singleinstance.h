#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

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

    enum class HandOver {
        Done,       // a running program took the files
        NoProgram,  // none runs (or only its socket is left behind)
        NoAnswer    // one runs but did not answer in time (busy)
    };
    // Gives the files (absolute paths; none just brings the window forward)
    // to a running program.
    // The running program answers only while it shows its window: a program
    // whose window is gone, or that does not answer within timeoutMs, leaves
    // this start to run on its own.
    static HandOver handOver(const QStringList &files, int timeoutMs = 2000);

    // Asked before a later start's files are taken: false refuses them (the
    // later start then runs on its own).  None: always taken.
    std::function<bool()> acceptFiles;

    // Starts answering later starts.  False when the socket cannot be made
    // (the program then simply runs on its own).  Only after NoProgram: a
    // left-behind socket is replaced.
    bool listen();

    // The file names of a message body (the greeting, then the list), read
    // without trusting its counts: false when it is not one of this program's.
    static bool readMessage(const QByteArray &message, QStringList *files);
    // The longest message taken; a longer one is refused before it is read.
    static constexpr quint32 MaxMessage = 16 * 1024 * 1024;

signals:
    void filesReceived(const QStringList &files);

private:
    void onConnection();
    QLocalServer *m_server = nullptr;
};
