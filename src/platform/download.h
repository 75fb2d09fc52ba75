#pragma once
// Synchronous download of one http or https address into a file.
//
// Only http and https are spoken, also after redirects.  The transfer gives up when
// the connection is not made within the connect time-out, when fewer than
// lowSpeedBytes per second arrive for lowSpeedSeconds, or when the body grows past
// maxBytes.  An HTTP status of 400 or more is a failure.  The body goes to a
// temporary file beside the target, which replaces the target only when the whole
// transfer succeeded; after a failure the old target is untouched.
//
// The call blocks its caller; while it waits, pending paint and timer events of
// the application run, user input does not.
#include <QString>

#include <atomic>

namespace Download {

struct Limits {
    long connectTimeoutSeconds = 15;
    long lowSpeedBytes = 1;            // per second
    long lowSpeedSeconds = 30;
    qint64 maxBytes = 20LL * 1024 * 1024;
    long maxRedirects = 10;
};

// The limits every download uses; tests lower them to run quickly.
Limits limits();
void setLimits(const Limits &l);
void resetLimits();

// True when url is an http or https address that a download may be started for.
bool isWebAddress(const QString &url);

} // namespace Download

// Downloads url into path (see above).  True on success (error is left as it was);
// on failure *error (when given) tells why, in Czech, for the user or a log.  The
// text never holds credentials: user and password are stripped from the address.
// cancel: when given and set (from any thread), the transfer stops soon and fails.
// contentType: when given, the response's Content-Type header ("" without one).
bool DownloadUrlToFile(const QString &url, const QString &path, QString *error = nullptr,
                       const std::atomic<bool> *cancel = nullptr, QString *contentType = nullptr);
