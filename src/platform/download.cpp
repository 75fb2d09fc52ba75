/*
 * Downloads one http or https address into a file synchronously with libcurl. The easy handle is
 * driven through a private multi handle so that the calling thread can run paint and timer events
 * between polls. onWrite and onProgress share a Transfer record with DownloadUrlToFile: they count
 * bytes, write into the QSaveFile, and set flags for oversize, write failure and cancellation. The
 * caller reads those flags after the transfer to pick the message. A process-wide busy flag
 * refuses a second download while one runs, and g_limits is copied once per call, so a change made
 * meanwhile does not touch a running transfer.
 */
#include "download.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {

// Shared by every download and read once at the start of each call, so setLimits affects only
// downloads started afterwards.
Download::Limits g_limits;
// Set while a download is in progress; DownloadUrlToFile takes it with exchange, and BusyReset
// clears it on every return path.
std::atomic<bool> g_busy{false};

void initCurlOnce()
{
    // curl_global_init must run before any easy handle is made; std::call_once runs it once for
    // the process, and a concurrent first caller waits until it has finished.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State shared between DownloadUrlToFile and the two libcurl callbacks through the user-data
// pointer; it lives on the caller's stack for the length of runTransfer, and its flags are read
// afterwards in a fixed order.
struct Transfer {
    QSaveFile *file = nullptr;
    qint64 received = 0;
    qint64 maxBytes = 0;
    bool tooBig = false;
    bool writeFailed = false;
    bool pumpEvents = false;
    const std::atomic<bool> *cancel = nullptr;
    bool cancelled = false;
    QElapsedTimer sincePump;
};

size_t onWrite(char *data, size_t size, size_t count, void *userData)
{
    // Write callback: a chunk that would push the total past maxBytes is refused before anything
    // of it is written, so the file never exceeds maxBytes; e.g. with maxBytes 100 and 90
    // received, a 20-byte chunk sets tooBig and writes nothing.
    auto *t = static_cast<Transfer *>(userData);
    const qint64 n = qint64(size * count);
    if (t->received + n > t->maxBytes) {
        t->tooBig = true;
        return 0;                       // anything but n ends the transfer
    }
    // A short write counts as failure; the error text is taken from the file afterwards.
    if (t->file->write(data, n) != n) {
        t->writeFailed = true;
        return 0;
    }
    t->received += n;
    return size_t(n);
}

int onProgress(void *userData, curl_off_t dlTotal, curl_off_t, curl_off_t, curl_off_t)
{
    // Progress callback: a body length the server announces above maxBytes aborts at once (libcurl
    // reports 0 while the length is unknown), and the cancel flag is polled here; a non-zero
    // return aborts the transfer.
    auto *t = static_cast<Transfer *>(userData);
    if (dlTotal > t->maxBytes) {
        t->tooBig = true;
        return 1;
    }
    if (t->cancel && t->cancel->load()) {
        t->cancelled = true;
        return 1;
    }
    return 0;
}

// Keeps the windows painted while the caller waits; user input stays queued.
void pumpEvents(Transfer &t)
{
    // Events run at most about every 30 ms, and only when the download runs on the application's
    // main thread.
    if (t.pumpEvents && t.sincePump.elapsed() >= 30) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        t.sincePump.restart();
    }
}

// Runs the transfer in steps of at most 50 ms so that events can run in between.
CURLcode runTransfer(CURL *curl, Transfer &t)
{
    // The multi interface is used instead of curl_easy_perform so that control comes back between
    // steps; the easy handle keeps all its options.
    CURLM *multi = curl_multi_init();
    if (!multi)
        return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi, curl);
    CURLcode result = CURLE_OK;
    bool done = false;
    int running = 1;
    while (!done) {
        const CURLMcode mc = curl_multi_perform(multi, &running);
        if (mc != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        int left = 0;
        // Drains every queued message; only the DONE message of this handle carries the result,
        // including aborts caused by the callbacks.
        while (CURLMsg *msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl) {
                result = msg->data.result;
                done = true;
            }
        }
        // When running drops to 0 without a DONE message, the case is settled after the loop.
        if (done || !running)
            break;
        // Waits up to 50 ms for socket activity before the next perform.
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
        pumpEvents(t);
    }
    if (!done && running == 0 && result == CURLE_OK)
        result = CURLE_RECV_ERROR;    // ended without a result: never a success
    // The easy handle must leave the multi handle before the multi handle is cleaned up; the easy
    // handle itself stays alive for the caller to query and free.
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return result;
}

// The address without user name and password, for messages.
QString safeAddress(const QUrl &u)
{
    // Query and fragment are dropped as well, so nothing in them reaches a message.
    return u.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// Sets *error when given and returns false, so that each failure can be returned in one statement.
bool fail(QString *error, const QString &msg)
{
    if (error)
        *error = msg;
    return false;
}

QString cannotWrite(const QString &path, const QSaveFile &file)
{
    // Names the path together with the QSaveFile's own error text.
    return QStringLiteral("soubor %1 nelze zapsat: %2").arg(path, file.errorString());
}

} // namespace

// Limits are plain copies: setLimits changes what the next DownloadUrlToFile uses, and resetLimits
// restores the defaults of Limits.
Download::Limits Download::limits() { return g_limits; }
void Download::setLimits(const Limits &l) { g_limits = l; }
void Download::resetLimits() { g_limits = Limits(); }

bool Download::isWebAddress(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::TolerantMode);
    if (!u.isValid() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool DownloadUrlToFile(const QString &url, const QString &path, QString *error, const std::atomic<bool> *cancel,
                       QString *contentType)
{
    // Cleared first, so any failure before the transfer leaves it empty.
    if (contentType)
        contentType->clear();
    const QUrl u(url.trimmed(), QUrl::TolerantMode);
    // isWebAddress trims and parses the string itself; u is the same parse that the transfer uses.
    if (!Download::isWebAddress(url))
        return fail(error, QStringLiteral("nejde o adresu http ani https"));
    if (path.isEmpty())
        return fail(error, QStringLiteral("chybí cílový soubor"));
    // A download started while another one waits (from an event run in between)
    // is refused rather than nested.
    // (Downloads run on worker threads too: the flag is taken atomically.)
    if (g_busy.exchange(true))
        return fail(error, QStringLiteral("právě běží jiné stahování"));
    // Clears the busy flag on every return below, the early failures included.
    struct BusyReset {
        ~BusyReset() { g_busy = false; }
    } busyReset;

    initCurlOnce();
    // Copied once, so the options and the callbacks see one consistent set for this call.
    const Download::Limits lim = g_limits;

    // Creates missing parent folders; if that fails, open reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes into a temporary file; only commit replaces the target, and cancelWriting
    // discards the temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, cannotWrite(path, file));

    CURL *curl = curl_easy_init();
    if (!curl) {
        // Discards the temporary file opened above.
        file.cancelWriting();
        return fail(error, QStringLiteral("přenos nelze spustit"));
    }

    Transfer t;
    t.file = &file;
    t.maxBytes = lim.maxBytes;
    t.cancel = cancel;
    // Events are pumped only on the application's main thread; a worker thread, or a program
    // without a QCoreApplication, simply waits.
    t.pumpEvents = QCoreApplication::instance()
                   && QThread::currentThread() == QCoreApplication::instance()->thread();
    t.sincePump.start();

    // libcurl fills this with a detailed message on failure; it is used until curl_easy_cleanup.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    const QByteArray encodedUrl = u.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, encodedUrl.constData());
    // Both the first request and every redirect are limited to http and https.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, lim.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, lim.connectTimeoutSeconds);
    // With the default limits, a rate below 1 byte per second for 30 seconds aborts the transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, lim.lowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, lim.lowSpeedSeconds);
    // libcurl's own check covers a length the server states; onWrite and onProgress enforce the
    // same limit otherwise.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(lim.maxBytes));
    // Tells libcurl not to use signals, which libcurl requires when it runs on threads other than
    // the main one.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An empty string offers every encoding libcurl supports and makes it decode the body, so
    // onWrite counts decoded bytes.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/5.0 (compatible; VarnelTextEditor/1.0)");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Progress callbacks are off by default; without this line onProgress would never run, and
    // cancellation with it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode rc = runTransfer(curl, t);
    long status = 0;
    // Status of the last response after redirects, or 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (contentType) {
        const char *type = nullptr;
        // The header string belongs to the handle, so it is copied before curl_easy_cleanup.
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
            *contentType = QString::fromLatin1(type);
    }
    curl_easy_cleanup(curl);

    const QString where = safeAddress(u);
    QString failure;
    // Order matters: a cancel or a size abort also makes rc non-zero, and these flags give the
    // more precise message; e.g. a body past the default 20 MiB reports the size rather than
    // libcurl's write error.
    if (t.cancelled) {
        failure = QStringLiteral("%1: stahování bylo přerušeno").arg(where);
    } else if (t.tooBig || rc == CURLE_FILESIZE_EXCEEDED) {
        failure = QStringLiteral("%1: větší než %2 bajtů").arg(where).arg(lim.maxBytes);
    } else if (t.writeFailed) {
        failure = cannotWrite(path, file);
    } else if (rc != CURLE_OK) {
        // libcurl's detailed buffer is preferred; when it stayed empty, the generic text for the
        // code is used.
        const QString detail = errorBuffer[0] ? QString::fromLocal8Bit(errorBuffer)
                                              : QString::fromLatin1(curl_easy_strerror(rc));
        failure = QStringLiteral("%1: %2").arg(where, detail);
    } else if (status < 200 || status >= 300) {
        // 4xx and 5xx are errors; a final 1xx or 3xx did not deliver the resource either.
        failure = QStringLiteral("%1: stav HTTP %2").arg(where).arg(status);
    }
    // Any failure discards the temporary file, so an existing target stays as it was.
    if (!failure.isEmpty()) {
        file.cancelWriting();
        return fail(error, failure);
    }
    // Commit moves the temporary file over the target; a failure here is reported with the file's
    // own error.
    if (!file.commit())
        return fail(error, cannotWrite(path, file));
    return true;
}
