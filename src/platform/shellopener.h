#pragma once
// Hands addresses and files to the system.
#include <QString>
#include <QStringList>
#include <functional>

namespace ShellOpener {
// http, https or mailto address (mailto bodies must already be percent-encoded).
bool openUrl(const QString &url);
// Only http and https addresses; anything else is refused (false).  For addresses
// that came from outside (feeds, servers, file contents).
bool openWebUrl(const QString &url);
// A local file with its default handler (help pages, documents).  Files that could
// run (.sh, .desktop, .js, executables, ...) are never handed over.
bool openFile(const QString &path);
bool isRunnable(const QString &path);
// While a Capture lives, nothing is handed to the system: each address goes to
// its handler instead (by default recorded in opened, and reported as opened).
// Captures nest; the previous one is back when a capture ends.
class Capture
{
public:
    Capture();
    ~Capture();
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;

    std::function<bool(const QString &url)> handler;
    QStringList opened;

    bool handOver(const QString &url);

private:
    Capture *m_previous;
};
} // namespace ShellOpener
