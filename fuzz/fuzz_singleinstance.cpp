// libFuzzer target: the message a later start sends to the running program over
// the local socket (SingleInstance).  A server listens in a folder of its own; each
// input is written by a client and the server's answer awaited.  Checks: no crash
// or sanitizer report whatever comes in; files are taken only from a whole, well
// formed message (framed byte array holding the greeting and a list of names,
// no longer than the program takes), and then they are exactly the names of the
// message, answered with 'K'.  The expected names are read here by hand from the
// stream format, so a count that is not what it says cannot mislead both alike.
#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QCoreApplication *app = nullptr;
SingleInstance *server = nullptr;
QList<QStringList> received;

// What the server should take from bytes: the names, or nothing.  Read by hand
// from the stream format (big-endian lengths, names in UTF-16BE).
struct Reader {
    const QByteArray &b;
    qsizetype at = 0;
    qsizetype end;
    bool u32(quint32 *v)
    {
        if (end - at < 4)
            return false;
        *v = quint32(uchar(b[at])) << 24 | quint32(uchar(b[at + 1])) << 16 | quint32(uchar(b[at + 2])) << 8
             | quint32(uchar(b[at + 3]));
        at += 4;
        return true;
    }
};

std::optional<QStringList> expected(const QByteArray &bytes)
{
    Reader frame{bytes, 0, bytes.size()};
    quint32 length = 0;
    if (!frame.u32(&length) || length == 0xFFFFFFFF || length > SingleInstance::MaxMessage
        || length > quint32(bytes.size() - 4))
        return std::nullopt;
    Reader r{bytes, 4, 4 + qsizetype(length)};
    quint32 g = 0;
    if (!r.u32(&g) || g == 0xFFFFFFFF || g > quint32(r.end - r.at) || bytes.mid(r.at, g) != "varnel-open-1")
        return std::nullopt;
    r.at += g;
    quint32 count = 0;
    if (!r.u32(&count) || count > length / 4)
        return std::nullopt;
    QStringList files;
    for (quint32 i = 0; i < count; ++i) {
        quint32 n = 0;
        if (!r.u32(&n))
            return std::nullopt;
        if (n == 0xFFFFFFFF) {
            files << QString();
            continue;
        }
        if ((n & 1) || n > quint32(r.end - r.at))
            return std::nullopt;
        QString name;
        for (quint32 k = 0; k < n; k += 2)
            name += QChar(char16_t(uchar(bytes[r.at + k]) << 8 | uchar(bytes[r.at + k + 1])));
        r.at += n;
        files << name;
    }
    return files;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    app = new QCoreApplication(argc, argv);
    static QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    server = new SingleInstance;
    if (!server->listen())
        std::abort();
    QObject::connect(server, &SingleInstance::filesReceived, [](const QStringList &files) { received << files; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    received.clear();
    QLocalSocket client;
    client.connectToServer(SingleInstance::serverName());
    if (!client.waitForConnected(1000))
        std::abort();
    client.write(bytes);
    client.flush();
    const std::optional<QStringList> want = expected(bytes);
    // Until the server answers or drops the connection, or briefly when the
    // message is not whole (the server then waits for the rest).
    QElapsedTimer t;
    t.start();
    QByteArray answer;
    while (client.state() == QLocalSocket::ConnectedState && t.elapsed() < (want ? 2000 : 20)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        answer += client.readAll();
    }
    answer += client.readAll();
    client.abort();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (want) {
        check(answer == "K");
        check(received.size() == 1 && received.first() == *want);
        Reader frame{bytes, 0, bytes.size()};
        quint32 length = 0;
        frame.u32(&length);
        QStringList direct;
        check(SingleInstance::readMessage(bytes.mid(4, qsizetype(length)), &direct) && direct == *want);
    } else {
        check(received.isEmpty());
    }
    return 0;
}
