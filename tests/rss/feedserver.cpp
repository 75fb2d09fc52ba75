#include "feedserver.h"

#include <QTcpServer>
#include <QHostAddress>

bool FeedServer::start()
{
    if (m_port)
        return true;
    m_proc.setProgram(QStringLiteral("/usr/bin/python3"));
    m_proc.setArguments({QStringLiteral(VARNEL_SOURCE_DIR "/tests/rss/feedserver.py"),
                         QStringLiteral(VARNEL_FIXTURES)});
    m_proc.setProcessChannelMode(QProcess::SeparateChannels);
    m_proc.start();
    if (!m_proc.waitForStarted(10000))
        return false;
    QByteArray line;
    while (!line.contains('\n')) {
        if (!m_proc.waitForReadyRead(10000))
            return false;
        line += m_proc.readAllStandardOutput();
    }
    m_port = line.trimmed().toInt();
    return m_port > 0;
}

void FeedServer::stop()
{
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.terminate();
        if (!m_proc.waitForFinished(5000)) {
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
    }
    m_port = 0;
}

QString FeedServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

int FeedServer::closedPort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 9;
    const int p = s.serverPort();
    s.close();
    return p;
}
