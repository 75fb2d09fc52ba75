#pragma once
// Starts tests/rss/feedserver.py on 127.0.0.1 and stops it again.
#include <QProcess>
#include <QString>

class FeedServer
{
public:
    FeedServer() = default;
    ~FeedServer() { stop(); }
    bool start();                       // true when the server answers on its port
    void stop();
    int port() const { return m_port; }
    QString url(const QString &path) const;   // "http://127.0.0.1:<port>" + path

    // A loopback port that nothing listens on.
    static int closedPort();

private:
    QProcess m_proc;
    int m_port = 0;
};
