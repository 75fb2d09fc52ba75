#pragma once
// Hands addresses and files to the system.
#include <QString>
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
// Tests replace the system hand-over and record what would have been opened.
void setHandler(std::function<bool(const QString &url)> handler);
} // namespace ShellOpener
