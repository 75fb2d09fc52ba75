#include "singleinstance.h"

#include "platform/paths.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <unistd.h>

namespace {
const char kGreeting[] = "varnel-open-1";
const char kAnswer = 'K';
} // namespace

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) {}

QString SingleInstance::serverName()
{
    // One program per settings folder: a start with other settings (another
    // HOME or XDG_CONFIG_HOME, as scripts and tests use) runs on its own.
    const QByteArray settings = QCryptographicHash::hash(Paths::UserConfigDir().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    const QString name = QStringLiteral("varnel-instance-") + QString::fromLatin1(settings);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QLatin1Char('/') + name;
    return QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral("-%1").arg(static_cast<qulonglong>(getuid()));
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList &files, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(1000))
        return HandOver::NoProgram;
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << QByteArray(kGreeting) << files;
    }
    QByteArray framed;
    {
        QDataStream out(&framed, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << message;
    }
    socket.write(framed);
    if (!socket.waitForBytesWritten(timeoutMs))
        return HandOver::NoAnswer;
    // The running program answers once it has taken the names: only then may
    // this start end without opening them itself.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return HandOver::NoAnswer;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kAnswer ? HandOver::Done : HandOver::NoAnswer;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName();
    if (!m_server->listen(name)) {
        // A socket left behind by a program that did not end properly: nobody
        // answered on it (handOver failed), so it is removed and made anew.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    return true;
}

bool SingleInstance::readMessage(const QByteArray &message, QStringList *files)
{
    QDataStream body(message);
    body.setVersion(QDataStream::Qt_6_0);
    QByteArray greeting;
    body >> greeting;
    if (body.status() != QDataStream::Ok || greeting != kGreeting)
        return false;
    // The list one name at a time: a count read as it stands would reserve room
    // for it first (a damaged count, billions of entries, ends the program).
    quint32 count = 0;
    body >> count;
    if (body.status() != QDataStream::Ok || count > quint32(message.size() / 4))   // every name takes 4 bytes at least
        return false;
    files->clear();
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        body >> name;
        if (body.status() != QDataStream::Ok)
            return false;
        files->append(name);
    }
    return true;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket *raw = m_server->nextPendingConnection()) {
        QPointer<QLocalSocket> socket(raw);
        connect(raw, &QLocalSocket::disconnected, raw, &QObject::deleteLater);
        // A client that never sends a whole message is dropped.
        QTimer::singleShot(10000, raw, [socket] {
            if (socket)
                socket->abort();
        });
        auto read = [this, socket] {
            if (!socket)
                return;
            // A message longer than any list of names is not read at all.
            const QByteArray head = socket->peek(4);
            if (head.size() == 4) {
                const quint32 length = quint32(uchar(head[0])) << 24 | quint32(uchar(head[1])) << 16
                                       | quint32(uchar(head[2])) << 8 | quint32(uchar(head[3]));
                if (length != 0xFFFFFFFF && length > MaxMessage) {
                    socket->abort();
                    return;
                }
            }
            QDataStream in(socket.data());
            in.setVersion(QDataStream::Qt_6_0);
            in.startTransaction();
            QByteArray message;
            in >> message;
            if (!in.commitTransaction())
                return;   // wait for the rest
            QStringList files;
            if (!readMessage(message, &files) || (acceptFiles && !acceptFiles())) {
                socket->abort();
                return;
            }
            // A start that gave up waiting (this program was busy) has
            // opened the files itself: its closed socket refuses the answer.
            socket->putChar(kAnswer);
            const bool taken = socket->waitForBytesWritten(1000) && socket->state() == QLocalSocket::ConnectedState;
            socket->disconnectFromServer();
            if (taken)
                emit filesReceived(files);
        };
        connect(raw, &QLocalSocket::readyRead, this, read);
        if (raw->bytesAvailable() > 0)
            read();
    }
}
