// FTP transfers on loopback: the program's FtpSession beside the curl command line
// tool, both against the same local pyftpdlib server (tests/ftp/ftpserver.py), upload
// and download of one file in binary mode, passive.  Prints both throughputs, their
// ratio, and the longest the session's event loop went without running a 10 ms
// timer during the transfer (the window's responsiveness).
//
//   bench_ftp [megabytes] [rounds]      (defaults: 200, 2; best round counts)
#include "ftp/ftpsession.h"
#include "../tests/ftp/ftpserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Writes exactly the given number of pseudo-random bytes in blocks of 1 MiB; the generator is
// seeded with 7, so each run writes the same content. The last block is cut short: for 2.5 MiB the
// writes are 1 MiB, 1 MiB and 0.5 MiB. It returns false if the file can't be opened or a write
// fails; a size of zero leaves an empty file and returns true.
bool makeFile(const QString &path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    QRandomGenerator gen(7);
    for (qint64 done = 0; done < bytes; done += block.size()) {
        gen.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        if (f.write(block.constData(), qMin<qint64>(block.size(), bytes - done)) < 0)
            return false;
    }
    return true;
}

// A seconds value of -1 marks a run that failed or has not been measured yet, and main also reads
// it as "no best round yet".
struct Timing {
    double seconds = -1;
    qint64 maxGapMs = 0;
};

// Runs one session command and measures it and the event loop's largest gap.
template <typename Start>
Timing timeSession(FtpSession &s, Start start)
{
    Timing t;
    QElapsedTimer clock, sinceTick;
    QTimer tick;
    tick.setInterval(10);
    // Each tick records the time since the previous tick, so on a free event loop the gap stays
    // near 10 ms, and any stretch where the loop doesn't run shows up as a larger maximum.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        t.maxGapMs = qMax(t.maxGapMs, sinceTick.elapsed());
        sinceTick.restart();
    });
    bool ok = false;
    // The connection's context is the local timer, so the connection goes away when the timer is
    // destroyed on return; the session is reused over rounds and would otherwise keep calling a
    // lambda that refers to a dead local.
    QObject::connect(&s, &FtpSession::commandFinished, &tick, [&ok](FtpSession::Command, bool r) { ok = r; });
    clock.start();
    sinceTick.start();
    tick.start();
    // Short-circuit order: waitForFinished runs only if start() accepted the command. The result
    // reported through commandFinished must also be true, otherwise seconds stays -1.
    if (!start() || !s.waitForFinished(-1) || !ok) {
        std::fprintf(stderr, "session: %s\n", qPrintable(s.GetLastErrorMessage()));
        return t;
    }
    t.seconds = clock.nsecsElapsed() / 1e9;
    return t;
}

// The time includes starting the curl process. A failed wait or a non-zero exit code prints curl's
// stderr and returns -1.
double timeCurl(const QStringList &args)
{
    QElapsedTimer clock;
    clock.start();
    QProcess p;
    p.start(QStringLiteral("curl"), args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "curl: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for an argument that isn't a number.
    const int mb = argc > 1 ? std::atoi(argv[1]) : 200;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 2;
    // Widening before multiplying keeps sizes of 2048 MB and above from overflowing int, since
    // 2048 * 1048576 is 2^31.
    const qint64 bytes = qint64(mb) * 1024 * 1024;

    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("source.bin"));
    if (!makeFile(src, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(src));
        return 1;
    }
    FtpServer server;
    if (!server.start()) {
        std::fprintf(stderr, "the FTP server (/usr/bin/python3, pyftpdlib) did not start\n");
        return 1;
    }
    const QString base = QStringLiteral("ftp://127.0.0.1:%1/").arg(server.port());
    const QString auth = FtpServer::user() + QLatin1Char(':') + FtpServer::password();

    FtpSession s;
    s.SetModePassive();
    s.SetTransferBinary();
    // All three steps must succeed before any transfer: the command must be accepted, must finish,
    // and must leave the session connected.
    if (!s.OpenConnection(server.address(), FtpServer::user(), FtpServer::password()) || !s.waitForFinished(-1)
        || !s.isConnected()) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(s.GetLastErrorMessage()));
        return 1;
    }

    Timing up, down;
    double curlUp = -1, curlDown = -1;
    // Each round uploads with the session and then downloads that same upload, then does the same
    // with curl on its own remote file.
    for (int r = 0; r < rounds; ++r) {
        const Timing u = timeSession(s, [&] { return s.FTPUploadFile(src, QStringLiteral("session.bin")); });
        const Timing d = timeSession(s, [&] { return s.FTPDownloadFile(dir.filePath(QStringLiteral("session.down")), QStringLiteral("session.bin")); });
        const double cu = timeCurl({QStringLiteral("-sS"), QStringLiteral("-u"), auth, QStringLiteral("-T"), src,
                                    base + QStringLiteral("curl.bin")});
        const double cd = timeCurl({QStringLiteral("-sS"), QStringLiteral("-u"), auth, QStringLiteral("-o"),
                                    dir.filePath(QStringLiteral("curl.down")), base + QStringLiteral("curl.bin")});
        // Any failure in any round ends the program with 1 before a table is printed.
        if (u.seconds < 0 || d.seconds < 0 || cu < 0 || cd < 0)
            return 1;
        // The whole Timing of the fastest round is kept, so the loop gap shown belongs to that
        // round, not the worst across rounds.
        if (up.seconds < 0 || u.seconds < up.seconds)
            up = u;
        if (down.seconds < 0 || d.seconds < down.seconds)
            down = d;
        curlUp = curlUp < 0 ? cu : qMin(curlUp, cu);
        curlDown = curlDown < 0 ? cd : qMin(curlDown, cd);
        // The downloaded copies are removed so each round writes them afresh.
        QFile::remove(dir.filePath(QStringLiteral("session.down")));
        QFile::remove(dir.filePath(QStringLiteral("curl.down")));
    }
    const double m = double(bytes) / (1024.0 * 1024.0);
    std::printf("file: %d MB, best of %d rounds, loopback, passive, binary\n", mb, rounds);
    std::printf("%-10s %14s %14s %8s %22s\n", "direction", "session MB/s", "curl MB/s", "ratio", "longest loop gap ms");
    // Ratio is curl's time over the session's time, so above 1 means the session was faster: curl
    // 2.0 s and session 1.6 s give 1.25.
    std::printf("%-10s %14.1f %14.1f %8.2f %22lld\n", "upload", m / up.seconds, m / curlUp, curlUp / up.seconds,
                static_cast<long long>(up.maxGapMs));
    std::printf("%-10s %14.1f %14.1f %8.2f %22lld\n", "download", m / down.seconds, m / curlDown,
                curlDown / down.seconds, static_cast<long long>(down.maxGapMs));
    return 0;
}
