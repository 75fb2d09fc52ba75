/*
 * Runs the Python FTP test script as a child process and turns each set option into a command-line
 * switch. It then reads the port the script prints and later stops the process. The server folders
 * live in the temporary directory, under root and certs; stop resets the port so that start can
 * run again.
 */
#include "ftpserver.h"

#include <QDir>

bool FtpServer::start(const Options &o)
{
    // A nonzero port means a server already runs, and the options passed now are ignored.
    if (m_port)
        return true;
    if (!m_dir.isValid())
        return false;
    QDir(m_dir.path()).mkpath(QStringLiteral("root"));
    QDir(m_dir.path()).mkpath(QStringLiteral("certs"));
    // The root and certs folders are created first, because their paths go onto this command line.
    QStringList args{QStringLiteral(VARNEL_SOURCE_DIR "/tests/ftp/ftpserver.py"), root(), user(), password()};
    if (o.tls)
        args << QStringLiteral("--tls") << m_dir.filePath(QStringLiteral("certs"));
    if (o.tlsRequired)
        args << QStringLiteral("--tls-required");
    if (o.throttle > 0)
        args << QStringLiteral("--throttle") << QString::number(o.throttle);
    if (!o.mlsd)
        args << QStringLiteral("--no-mlsd");
    if (o.wrongSize)
        args << QStringLiteral("--wrong-size");
    if (o.sizeLie)
        args << QStringLiteral("--size-lie") << QString::number(o.sizeLie);
    if (!o.sizeReply.isEmpty())
        args << QStringLiteral("--size-reply") << o.sizeReply;
    if (o.endlessList)
        args << QStringLiteral("--endless-list");
    if (o.silentMlsd)
        args << QStringLiteral("--silent-mlsd");
    if (o.refuseMlsd)
        args << QStringLiteral("--refuse-mlsd");
    if (!o.encoding.isEmpty())
        args << QStringLiteral("--encoding") << o.encoding;
    if (o.shortStor)
        args << QStringLiteral("--short-stor") << QString::number(o.shortStor);
    m_tls = o.tls;
    m_proc.setProgram(python());
    m_proc.setArguments(args);
    m_proc.setProcessChannelMode(QProcess::SeparateChannels);
    m_proc.start();
    if (!m_proc.waitForStarted(10000))
        return false;
    QByteArray line;
    // The port arrives as the first stdout line, so output is gathered until a newline appears.
    // Each wait may take up to 20 seconds.
    while (!line.contains('\n')) {
        if (!m_proc.waitForReadyRead(20000))
            return false;
        line += m_proc.readAllStandardOutput();
    }
    // Output that is not a number gives 0, which makes start report failure.
    m_port = line.trimmed().toInt();
    return m_port > 0;
}

void FtpServer::stop()
{
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.terminate();
        // If the process has not exited 5 seconds after terminate, it is killed.
        if (!m_proc.waitForFinished(5000)) {
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
    }
    m_port = 0;
}

QString FtpServer::address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
QString FtpServer::root() const { return m_dir.filePath(QStringLiteral("root")); }
QString FtpServer::certFile() const
{
    // This path comes from the TLS flag of the last start.
    return m_tls ? m_dir.filePath(QStringLiteral("certs/cert.pem")) : QString();
}
