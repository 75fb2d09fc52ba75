/*
 * Installs handlers for SIGTERM, SIGHUP and SIGINT that only push the signal number as one byte
 * into a socket pair. A QSocketNotifier on the other end calls readPipe on the event-loop thread,
 * which emits signalled. The pair is created once per process and shared by every instance through
 * g_pipe.
 */
#include "signalwatcher.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

void onSignal(int sig)
{
    // Only async-signal-safe calls here.
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(sig);
    // This end is non-blocking, so when the buffer is full the byte is dropped rather than
    // blocking inside the handler.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &b, 1);
    errno = saved;
}
} // namespace

SignalWatcher::SignalWatcher(QObject *parent) : QObject(parent) {}

SignalWatcher::~SignalWatcher()
{
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        ::signal(sig, SIG_DFL);
}

bool SignalWatcher::install()
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return false;
    ::fcntl(g_pipe[0], F_SETFL, ::fcntl(g_pipe[0], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatcher::readPipe);
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &sa, nullptr);
    return true;
}

void SignalWatcher::readPipe()
{
    unsigned char b = 0;
    if (::read(g_pipe[1], &b, 1) == 1)
        emit signalled(int(b));
}
