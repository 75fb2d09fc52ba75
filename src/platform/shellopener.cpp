/*
 * Sends web and mail addresses and local files to the system's default handler through
 * QDesktopServices, after checks that refuse other schemes, web addresses without a host, and
 * files that could run. Every hand-over goes through one function that, while a Capture exists,
 * gives the address string to the innermost Capture instead of the system. Captures form a stack
 * through a global pointer: each constructor pushes itself and each destructor restores the one it
 * replaced, so captures must end in reverse order of creation.
 */
#include "shellopener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
// Innermost live Capture, or null when addresses go to the system.
ShellOpener::Capture *g_capture = nullptr;

bool handOver(const QUrl &url)
{
    if (g_capture)
        return g_capture->handOver(url.toString());
    return QDesktopServices::openUrl(url);
}
} // namespace

ShellOpener::Capture::Capture()
    : m_previous(g_capture)
{
    g_capture = this;
}

ShellOpener::Capture::~Capture() { g_capture = m_previous; }

bool ShellOpener::Capture::handOver(const QString &url)
{
    opened << url;
    // Without a handler the address counts as opened, so callers see success.
    return handler ? handler(url) : true;
}

bool ShellOpener::openWebUrl(const QString &url)
{
    // StrictMode makes an address with characters that tolerant parsing would repair invalid, so
    // such input gives false.
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    if (!u.isValid())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    if (u.host().isEmpty())
        return false;
    return handOver(u);
}

bool ShellOpener::openUrl(const QString &url)
{
    const QUrl u(url.trimmed());
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return handOver(u);
    return openWebUrl(url);
}

bool ShellOpener::isRunnable(const QString &path)
{
    static const QStringList runnable = {
        QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("csh"), QStringLiteral("zsh"),
        QStringLiteral("desktop"), QStringLiteral("js"), QStringLiteral("jse"), QStringLiteral("vbs"),
        QStringLiteral("vb"), QStringLiteral("py"), QStringLiteral("pl"), QStringLiteral("rb"),
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("jar"), QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("appimage"),
        QStringLiteral("cgi"), QStringLiteral("php"), QStringLiteral("wsf"), QStringLiteral("msi")};
    const QFileInfo fi(path);
    // The suffix is the text after the last dot, so "notes.txt.sh" counts as runnable.
    if (runnable.contains(fi.suffix().toLower()))
        return true;
    return fi.isExecutable() && !fi.isDir();
}

bool ShellOpener::openFile(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists() || isRunnable(path))
        return false;
    return handOver(QUrl::fromLocalFile(fi.absoluteFilePath()));
}
