/*
 * Runs FTP commands through libcurl on a worker thread for FtpSession. FtpSession vets each
 * request on the caller's thread, copies its settings into a Params value and queues one FtpWorker
 * slot. The worker prepares its reused curl handle, runs the command, and ends in finish(), whose
 * done() reaches onWorkerDone, which clears the busy state. A shared atomic flag, polled by
 * onProgress and reset by finish, cancels transfers. Remote paths travel as the server's own bytes
 * from listing to command, and the worker also checks certificates and transferred sizes.
 */
#include "ftp/ftpsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {

// curl_global_init must run before any handle is made; call_once runs it once even when several
// sessions build workers at the same time.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Settings of the session as a command sees them when it starts.
struct Params {
    // Each queued call gets its own copy, so the worker never reads FtpSession's members across
    // threads.
    FtpSession::Mode mode = FtpSession::Mode::Active;
    FtpSession::TransferType type = FtpSession::TransferType::Ascii;
    FtpSession::TlsPolicy tls = FtpSession::TlsPolicy::IfOffered;
    QString caFile;
    QString trusted;                    // SHA-256 of a certificate the user trusts
    bool verifyPeer = true;
    // Seconds, passed to CURLOPT_CONNECTTIMEOUT.
    int connectTimeout = 15;
    // Seconds a server reply may take, passed to CURLOPT_SERVER_RESPONSE_TIMEOUT.
    int responseTimeout = 60;
    FtpList::NameEncoding encoding = FtpList::NameEncoding::Cp1250;   // of a server without UTF8
};

// "host", "host:port", "[v6]:port", also with "ftp://" before and "/" after.
bool splitServer(const QString &text, QString *host, int *port)
{
    QString s = text.trimmed();
    if (s.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive))
        s = s.mid(6);
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    if (s.isEmpty())
        return false;
    // These characters are refused so that a user, path, query or fragment cannot ride along in
    // the address.
    for (const QChar c : s)
        if (c.isSpace() || c.unicode() < 32 || c == QLatin1Char('/') || c == QLatin1Char('@')
            || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('\\'))
            return false;
    *port = 21;
    if (s.startsWith(QLatin1Char('['))) {
        const int close = s.indexOf(QLatin1Char(']'));
        // close below 2 rejects both "[]" and a missing ']' (indexOf gives -1).
        if (close < 2)
            return false;
        *host = s.mid(1, close - 1);
        const QString rest = s.mid(close + 1);
        if (!rest.isEmpty()) {
            bool ok = false;
            // After ']' only ":port" may follow. The comma expression stores the port first and
            // then tests ok.
            if (!rest.startsWith(QLatin1Char(':')) || (*port = rest.mid(1).toInt(&ok), !ok))
                return false;
        }
    } else {
        const int colon = s.lastIndexOf(QLatin1Char(':'));
        // Only a single colon is read as host:port. A bare IPv6 address such as "::1" has several
        // colons and is taken whole as the host, on port 21.
        if (colon >= 0 && s.indexOf(QLatin1Char(':')) == colon) {
            bool ok = false;
            *port = s.mid(colon + 1).toInt(&ok);
            if (!ok)
                return false;
            *host = s.left(colon);
        } else {
            *host = s;
        }
    }
    // Ports must lie in 1–65535, so ":0" and ":70000" are refused.
    return !host->isEmpty() && *port > 0 && *port < 65536;
}

// Remote paths are the server's bytes, never re-encoded.
// The absolute remote path of name seen from the folder cwd.
QByteArray remotePath(const QByteArray &cwd, const QByteArray &name)
{
    // A name starting with '/' is already absolute. Otherwise one slash joins the two parts:
    // "/pub" and "a" give "/pub/a", while "/" and "a" give "/a".
    if (name.startsWith('/'))
        return name;
    if (cwd.endsWith('/'))
        return cwd + name;
    return cwd + '/' + name;
}

// The folder above path ("/" stays "/").
QByteArray parentPath(const QByteArray &path)
{
    QByteArray p = path;
    // Trailing slashes go first, so "/pub/dir/" becomes "/pub/dir" and then "/pub". "/pub" gives
    // slash 0 and so "/", and a name without any slash also gives "/".
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    const qsizetype slash = p.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : p.left(slash);
}

// libcurl 7.87 and 7.88 open the data connection of active mode without TLS even
// when the session is encrypted (fixed in 8.0), so such a transfer hangs or fails.
bool activeTlsBroken()
{
    const curl_version_info_data *v = curl_version_info(CURLVERSION_NOW);
    return v && v->version_num >= 0x075700 && v->version_num < 0x080000;
}

// libcurl before 8.9 ends the TLS 1.3 data connection of an upload without waiting
// for the server, which then keeps only part of the file (a known fault, also of
// curl's own command line).  Such versions speak TLS 1.2 on FTPS.
bool tls13UploadBroken()
{
    const curl_version_info_data *v = curl_version_info(CURLVERSION_NOW);
    return v && v->version_num < 0x080900;
}

// libcurl built on OpenSSL lets the program verify certificates itself, so that an
// untrusted one can be shown to the user and trusted by its fingerprint.
bool curlUsesOpenSsl()
{
    const curl_version_info_data *v = curl_version_info(CURLVERSION_NOW);
    // ssl_version may be null for a build without TLS, which counts as not OpenSSL.
    return v && v->ssl_version && QByteArray(v->ssl_version).startsWith("OpenSSL");
}

// SHA-256 of the certificate as upper-case hex bytes joined by colons, e.g. "AB:01:…", 32 pairs.
// onVerify compares it as text with Params::trusted, so a stored value must have this same form. A
// null certificate or a failed digest gives an empty string, which never matches.
QString fingerprint(X509 *cert)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!cert || X509_digest(cert, EVP_sha256(), md, &n) != 1)
        return QString();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(md), int(n)).toHex(':').toUpper());
}

QString nameText(X509_NAME *name)
{
    BIO *bio = BIO_new(BIO_s_mem());
    if (!bio)
        return QString();
    // RFC 2253 form with ASN1_STRFLGS_ESC_MSB cleared, so non-ASCII characters come out as UTF-8
    // and are not escaped; components are separated by ", ".
    X509_NAME_print_ex(bio, name, 0, (XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) | XN_FLAG_SEP_CPLUS_SPC);
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    // data points into the BIO's memory, so it is copied into the QString before BIO_free.
    const QString out = QString::fromUtf8(data, int(len));
    BIO_free(bio);
    return out;
}

QDateTime timeOf(const ASN1_TIME *t)
{
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return QDateTime();
    // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1; certificate times are
    // UTC.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     QTimeZone::utc());
}

// A listing longer than this is not a listing: it is refused, not kept in memory.
constexpr qint64 MaxListingBytes = qint64(64) << 20;
// Counted as LF bytes while data arrives; both limits are named in the error text of fetchListing.
constexpr qint64 MaxListingLines = 1000000;

} // namespace

// Lives on the session's worker thread and owns the curl handle.  Every slot runs
// one command to its end and reports through done().
class FtpWorker : public QObject
{
    Q_OBJECT
public:
    // The flag is shared with FtpSession, which sets it to cancel; curl is set up globally before
    // any handle exists.
    FtpWorker(std::shared_ptr<std::atomic<bool>> cancel) : m_cancel(std::move(cancel)) { initCurlOnce(); }
    // FtpSession deletes the worker only after its thread has stopped, and this closes the handle.
    ~FtpWorker() override { closeHandle(); }

    void connectTo(const Params &p, const QString &host, int port, const QString &user, const QString &password);
    void close();
    void cd(const Params &p, const QByteArray &target);
    void list(const Params &p);
    void upload(const Params &p, const QString &local, const QByteArray &remote, const QString &shown);
    void download(const Params &p, const QString &local, const QByteArray &remote, const QString &shown, qint64 sizeHint);
    void quote(const Params &p, FtpSession::Command c, const QList<QByteArray> &commands);

signals:
    // encoding crosses as an int and is cast back to NameEncoding in onWorkerDone.
    void done(int command, bool ok, const QString &error, const QByteArray &cwd, const QList<FtpEntry> &entries,
              bool connected, bool encrypted, int encoding);
    void progress(qint64 current, qint64 total);
    void log(const QString &line);
    // Emitted only by connectTo, before its done(), so FtpSession has stored the failure when it
    // handles the result.
    void connectFailure(int kind, const FtpCertificate &cert);

private:
    // Per-call state handed to the callbacks as their user pointer; it lives on the stack of the
    // command for the length of perform.
    struct Transfer {
        FtpWorker *self = nullptr;
        QFile *file = nullptr;
        // Set only for listings: data then goes to memory, within the listing limits.
        QByteArray *buffer = nullptr;
        // Bytes taken from or given to curl. For an ASCII download this is counted before any CR
        // is added.
        qint64 moved = 0;
        bool writeFailed = false;
        bool readFailed = false;
        bool upload = false;
        bool crlf = false;              // ASCII download: lines end in CR LF as on the wire
        // Carried from one chunk to the next, so a CR LF split across two callbacks does not get a
        // second CR.
        bool lastWasCR = false;
        bool tooBig = false;            // a listing beyond the limits: stopped
        qint64 lines = 0;
        // The expected size for progress; -1 when unknown.
        qint64 total = -1;
        QElapsedTimer sinceProgress;
    };

    // The callbacks are static because curl takes plain function pointers; the object comes back
    // through the user pointer.
    static size_t onWrite(char *data, size_t size, size_t count, void *user);
    static size_t onRead(char *data, size_t size, size_t count, void *user);
    static int onProgress(void *user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);
    static int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *user);
    static CURLcode onSslContext(CURL *, void *sslContext, void *user);
    static int onVerify(X509_STORE_CTX *store, void *user);

    bool prepare(const Params &p);
    void closeHandle();
    CURLcode perform(const QByteArray &url, Transfer *t);
    QString errorText(CURLcode rc, const QString &subject) const;
    // The reply the server gave to the last command sent with this verb; empty
    // when it gave none (or the command was not sent).
    QString replyTo(const QByteArray &verb) const;
    bool sent(const QByteArray &verb) const;
    // Renames the temporary file of a failed download to "<local>.part"; its path.
    QString keepPart(QTemporaryFile &file, const QString &local);
    // Lists path into entries (MLSD where offered and not refused, else LIST).
    bool fetchListing(const Params &p, const QByteArray &path, QList<FtpEntry> *entries, QString *error);
    // The size the server gives for path (SIZE, else its listing); -1 when it gives none.
    qint64 remoteSize(const Params &p, const QByteArray &path);
    // Turns a raw path into text for messages, in the session's encoding.
    QString shown(const QByteArray &path) const { return FtpList::decodeName(path, m_encoding); }
    QString safe(QString text) const;
    QByteArray dirUrl(const QByteArray &path) const;
    QByteArray fileUrl(const QByteArray &path) const;
    void finish(FtpSession::Command c, bool ok, const QString &error = QString(),
                const QList<FtpEntry> &entries = {});

    std::shared_ptr<std::atomic<bool>> m_cancel;
    // One easy handle serves every command, so curl can keep the control connection open between
    // commands.
    CURL *m_curl = nullptr;
    QString m_host;
    int m_port = 21;
    QByteArray m_user, m_password;
    // Raw bytes of the current folder: absolute, without a trailing slash except for "/" itself.
    QByteArray m_cwd = "/";
    // Set by connectTo: UTF-8 when FEAT lists UTF8, else the Params encoding.
    FtpList::NameEncoding m_encoding = FtpList::NameEncoding::Utf8;
    // Set by onDebug while the FEAT reply is read, like m_mlsd; fetchListing clears m_mlsd when a
    // server refuses MLSD.
    bool m_featUtf8 = false;
    bool m_connected = false;
    // Set by onDebug from the final reply to AUTH.
    bool m_encrypted = false;
    bool m_mlsd = false;
    // The commands of the running command and the final reply to each (a reply
    // before any command is the greeting); PASS is kept as "PASS ****".
    struct Exchange {
        QByteArray sent;
        QString reply;
    };
    QList<Exchange> m_exchanges;
    // Every reply line, continuation lines included; cd uses the last one in its message. prepare
    // clears it together with m_exchanges.
    QStringList m_replies;
    // The command just sent, which tells onDebug how to read the following reply lines.
    QByteArray m_lastSent;
    qint64 m_sizeReply = -1;            // the number of the last "213 n" answer to SIZE, -1 none
    // The certificate check of the TLS connections (on this thread, from OpenSSL).
    QString m_trusted;
    // Filled by onVerify; after a failed connect, a non-null value means the certificate caused
    // it.
    FtpCertificate m_rejected;
    bool m_wayLogged = false;           // the log said whether the login goes encrypted
    FtpSession::TlsPolicy m_policy = FtpSession::TlsPolicy::IfOffered;
    char m_errorBuffer[CURL_ERROR_SIZE] = {0};
};

// --- worker: curl plumbing --------------------------------------------------------------

size_t FtpWorker::onWrite(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    // size * count is the byte count of this chunk; curl treats any other return value as an
    // error.
    const qint64 n = qint64(size * count);
    if (t->buffer) {
        // Lines are counted before the check, so the chunk that crosses a limit is not stored and
        // the whole listing is refused.
        t->lines += std::count(data, data + n, '\n');
        if (t->buffer->size() + n > MaxListingBytes || t->lines > MaxListingLines) {
            t->tooBig = true;
            return 0;                   // ends the transfer
        }
        t->buffer->append(data, n);
    } else if (t->crlf && t->file) {
        // curl hands ASCII data over with LF line ends; the program's text files
        // (and the server's ASCII form) have CR LF.
        QByteArray out;
        out.reserve(n + n / 16 + 2);
        // Worked example: "a\nb\r\n" becomes "a\r\nb\r\n". A chunk ending in '\r' followed by one
        // starting with '\n' gets no extra CR.
        for (qint64 i = 0; i < n; ++i) {
            if (data[i] == '\n' && !t->lastWasCR)
                out += '\r';
            out += data[i];
            t->lastWasCR = data[i] == '\r';
        }
        // A short write ends the transfer, as in the binary branch below.
        if (t->file->write(out) != out.size()) {
            t->writeFailed = true;
            return 0;
        }
    } else if (!t->file || t->file->write(data, n) != n) {
        t->writeFailed = true;
        return 0;                       // anything but n ends the transfer
    }
    // moved counts the bytes curl delivered, not the bytes written, which can be more for ASCII.
    t->moved += n;
    return size_t(n);
}

size_t FtpWorker::onRead(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    // Reads up to curl's buffer size. At the end of the file this returns 0, which tells curl the
    // upload is complete.
    const qint64 n = t->file->read(data, qint64(size * count));
    // On a read error curl aborts the transfer, and upload reports the read error in place of
    // curl's code.
    if (n < 0) {
        t->readFailed = true;
        return CURL_READFUNC_ABORT;
    }
    t->moved += n;
    return size_t(n);
}

int FtpWorker::onProgress(void *user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
{
    auto *t = static_cast<Transfer *>(user);
    // The flag is checked on every call, so a cancel takes effect at curl's next progress
    // callback.
    if (t->self->m_cancel->load())
        return 1;                       // curl ends the transfer with CURLE_ABORTED_BY_CALLBACK
    // Throttled to one signal per 50 ms at most; listings have no file and send none.
    if (t->file && t->sinceProgress.elapsed() >= 50) {
        t->sinceProgress.restart();
        const qint64 now = t->upload ? qint64(ulNow) : qint64(dlNow);
        qint64 total = t->upload ? qint64(ulTotal) : qint64(dlTotal);
        // curl reports 0 when it does not know the total, e.g. for downloads that ignore the
        // announced length. The hint is used then: dlTotal 0 with a hint of 1000 shows 1000, and a
        // hint of -1 passes through as -1.
        if (total <= 0)
            total = t->total;
        emit t->self->progress(now, total);
    }
    return 0;
}

int FtpWorker::onDebug(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *w = static_cast<FtpWorker *>(user);
    // HEADER_OUT carries each command curl sends and HEADER_IN each reply line; this is how the
    // worker sees the dialogue.
    if (type == CURLINFO_HEADER_OUT) {
        QByteArray line = QByteArray(data, qsizetype(size)).trimmed();
        // The password is masked before it is stored anywhere it could be shown.
        if (line.startsWith("PASS "))
            line = "PASS ****";
        w->m_lastSent = line;
        // A new exchange starts with an empty reply, which stays empty until a final line arrives.
        w->m_exchanges.append({line, QString()});
        // Before the password: say whether the login goes encrypted.
        if (line.startsWith("USER ") && !w->m_wayLogged) {
            w->m_wayLogged = true;
            emit w->log(w->m_encrypted ? QStringLiteral("Spojení je šifrované (TLS).")
                        : w->m_policy == FtpSession::TlsPolicy::Off
                            ? QStringLiteral("Spojení není šifrované (bez TLS).")
                            : QStringLiteral("Spojení není šifrované."));
        }
        // A new SIZE drops the last answer, so a size from an earlier SIZE is never taken for this
        // one.
        if (line.startsWith("SIZE "))
            w->m_sizeReply = -1;
    } else if (type == CURLINFO_HEADER_IN) {
        // Reply lines are decoded in the session's encoding, so names quoted in them read
        // correctly.
        const QString line = FtpList::decodeName(QByteArray(data, qsizetype(size)), w->m_encoding).trimmed();
        w->m_replies.append(line);
        // The final line of a reply: three digits and a space (or nothing) after them.
        const bool final = line.size() >= 3 && line.at(0).isDigit() && line.at(1).isDigit() && line.at(2).isDigit()
                           && (line.size() == 3 || line.at(3) == QLatin1Char(' '));
        if (final) {
            // The greeting arrives before any command and gets an exchange with nothing sent.
            if (w->m_exchanges.isEmpty())
                w->m_exchanges.append({QByteArray(), QString()});
            w->m_exchanges.last().reply = line;
            // "213 1048576" after SIZE sets m_sizeReply to 1048576; a "550" reply leaves -1.
            if (w->m_lastSent.startsWith("SIZE ") && line.startsWith(QLatin1String("213 "))) {
                bool ok = false;
                const qint64 n = line.mid(4).trimmed().toLongLong(&ok);
                w->m_sizeReply = ok && n >= 0 ? n : -1;
            }
        }
        // A final reply 234 or 334 to AUTH marks the session encrypted; any other final reply
        // marks it plain.
        if (w->m_lastSent.startsWith("AUTH ") && line.size() >= 3 && line.at(3) != QLatin1Char('-'))
            w->m_encrypted = line.startsWith(QLatin1String("234")) || line.startsWith(QLatin1String("334"));
        // FEAT names MLST (and with it MLSD) on a line of its own.
        if (w->m_lastSent == "FEAT") {
            // FEAT lists one feature per line, e.g. " MLST type*;size*;" or " UTF8". The
            // "211-Features:" heading matches neither test.
            const QString f = line.trimmed().toUpper();
            if (f.startsWith(QLatin1String("MLST")) || f.startsWith(QLatin1String("MLSD")))
                w->m_mlsd = true;
            if (f == QLatin1String("UTF8"))
                w->m_featUtf8 = true;
        }
    }
    return 0;
}

CURLcode FtpWorker::onSslContext(CURL *, void *sslContext, void *user)
{
    // Replaces OpenSSL's own chain check for this TLS context with onVerify; user is the worker,
    // from CURLOPT_SSL_CTX_DATA.
    SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX *>(sslContext), onVerify, user);
    return CURLE_OK;
}

// The certificate the server shows: trusted when the user trusts its fingerprint,
// else when its chain leads to a trusted authority and it names the server.
int FtpWorker::onVerify(X509_STORE_CTX *store, void *user)
{
    auto *w = static_cast<FtpWorker *>(user);
    X509 *leaf = X509_STORE_CTX_get0_cert(store);
    const QString fp = fingerprint(leaf);
    // A fingerprint the user trusts is accepted whatever its chain, dates or name. Empty values on
    // either side never match.
    if (!fp.isEmpty() && !w->m_trusted.isEmpty() && fp == w->m_trusted) {
        X509_STORE_CTX_set_error(store, X509_V_OK);
        return 1;
    }
    X509_VERIFY_PARAM *param = X509_STORE_CTX_get0_param(store);
    const QByteArray host = w->m_host.toUtf8();
    // set1_ip_asc succeeds only for an IP literal, so addresses are matched as IPs and other hosts
    // as DNS names.
    if (X509_VERIFY_PARAM_set1_ip_asc(param, host.constData()) != 1)
        X509_VERIFY_PARAM_set1_host(param, host.constData(), size_t(host.size()));
    // Runs the normal chain check with the host parameters set above.
    if (X509_verify_cert(store) == 1)
        return 1;
    // The rejection details are kept for the user. Returning 0 fails the handshake, and connectTo
    // then finds m_rejected set.
    FtpCertificate c;
    if (leaf) {
        c.subject = nameText(X509_get_subject_name(leaf));
        c.issuer = nameText(X509_get_issuer_name(leaf));
        c.notBefore = timeOf(X509_get0_notBefore(leaf));
        c.notAfter = timeOf(X509_get0_notAfter(leaf));
    }
    c.sha256 = fp;
    c.reason = QString::fromUtf8(X509_verify_cert_error_string(X509_STORE_CTX_get_error(store)));
    w->m_rejected = c;
    return 0;
}

void FtpWorker::closeHandle()
{
    if (m_curl) {
        curl_easy_cleanup(m_curl);      // says QUIT on an open connection
        m_curl = nullptr;
    }
}

bool FtpWorker::prepare(const Params &p)
{
    // The handle is created once and reused; a failure here makes the caller report that the
    // command could not be prepared.
    if (!m_curl) {
        m_curl = curl_easy_init();
        if (!m_curl)
            return false;
    }
    CURL *c = m_curl;
    // The reset clears every option of the previous command (QUOTE, NOBODY, UPLOAD,
    // CUSTOMREQUEST), so everything needed must be set again below; live connections stay open.
    curl_easy_reset(c);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    // On a worker thread curl must not use signals for its timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERNAME, m_user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, m_password.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(p.connectTimeout));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(p.responseTimeout));
    // Together with the next line, a transfer that moves less than 1 byte/s for 60 s is ended as
    // stalled.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    // One CWD to the whole folder path, then the command, rather than one CWD per path segment.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
    // Active mode is used unless the session is encrypted and activeTlsBroken holds. m_encrypted
    // is still false while connecting, so the first connection follows the user's mode.
    const bool active = p.mode == FtpSession::Mode::Active && !(m_encrypted && activeTlsBroken());
    // "-" lets curl pick the local address for PORT/EPRT; null means passive mode.
    curl_easy_setopt(c, CURLOPT_FTPPORT, active ? "-" : nullptr);
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 512L * 1024);
    curl_easy_setopt(c, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024);
    curl_easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 1L);
    // Off sends no AUTH, Required demands TLS on every connection, and IfOffered uses TLS when the
    // server accepts AUTH.
    const long ssl = p.tls == FtpSession::TlsPolicy::Off        ? CURLUSESSL_NONE
                     : p.tls == FtpSession::TlsPolicy::Required ? CURLUSESSL_ALL
                                                                 : CURLUSESSL_TRY;
    curl_easy_setopt(c, CURLOPT_USE_SSL, ssl);
    curl_easy_setopt(c, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    // When tls13UploadBroken holds, both the lowest and the highest version are TLS 1.2.
    if (p.tls != FtpSession::TlsPolicy::Off && tls13UploadBroken())
        curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2 | CURL_SSLVERSION_MAX_TLSv1_2));
    if (!p.caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, QFile::encodeName(p.caFile).constData());
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, p.verifyPeer ? 1L : 0L);
    m_trusted = p.trusted;
    m_policy = p.tls;
    // The worker runs its own check only with the OpenSSL backend; otherwise VERIFYHOST 2 makes
    // curl check the name itself.
    if (p.verifyPeer && curlUsesOpenSsl()) {
        // The chain and the server's name are checked in onVerify.
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, onSslContext);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, this);
    } else {
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, p.verifyPeer ? 2L : 0L);
    }
    // TRANSFERTEXT makes curl transfer in ASCII mode (TYPE A).
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, p.type == FtpSession::TransferType::Ascii ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
    // Without VERBOSE curl does not call the debug callback, and onDebug would see no commands or
    // replies.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_errorBuffer);
    // Progress must be on for the callback to run, and with it the cancel check.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    // The per-command record starts empty, so replyTo and errorText see only this command.
    m_replies.clear();
    m_exchanges.clear();
    m_lastSent.clear();
    m_sizeReply = -1;
    m_errorBuffer[0] = 0;
    return true;
}

CURLcode FtpWorker::perform(const QByteArray &url, Transfer *t)
{
    t->self = this;
    t->sinceProgress.start();
    // The URL and the Transfer are set anew for each call; t must outlive curl_easy_perform.
    curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, t);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, t);
    return curl_easy_perform(m_curl);
}

QByteArray FtpWorker::dirUrl(const QByteArray &path) const
{
    QByteArray url = fileUrl(path);
    if (!url.endsWith('/'))
        url += '/';
    return url;
}

// ftp://host:port/%2F<segments>: "%2F" makes the path absolute; every segment is
// percent-encoded, so that nothing in a name changes the address.
QByteArray FtpWorker::fileUrl(const QByteArray &path) const
{
    QByteArray url = "ftp://";
    // IPv6 addresses need brackets; toAce turns an international host name into its ASCII form.
    url += m_host.contains(QLatin1Char(':')) ? "[" + QUrl::toAce(m_host) + "]" : QUrl::toAce(m_host);
    if (url.endsWith("ftp://") || url.endsWith("[]"))   // not an IDN: keep it as given
        url = "ftp://" + (m_host.contains(QLatin1Char(':')) ? "[" + m_host.toUtf8() + "]" : m_host.toUtf8());
    url += ':' + QByteArray::number(m_port) + "/%2F";
    QList<QByteArray> parts = path.split('/');
    // Empty segments from "//" or the edges are dropped: "/a b//c" gives "%2Fa%20b/c".
    parts.removeAll(QByteArray());
    for (int i = 0; i < parts.size(); ++i) {
        if (i)
            url += '/';
        url += parts.at(i).toPercentEncoding();
    }
    if (path.endsWith('/') || parts.isEmpty())
        url += '/';
    return url;
}

QString FtpWorker::safe(QString text) const
{
    // A password of one or two characters is left as it is, so short letter runs in ordinary text
    // are not turned into "****".
    if (m_password.size() >= 3)
        text.replace(QString::fromUtf8(m_password), QStringLiteral("****"));
    return text;
}

// A Czech text for the user; the server's last refusal is added where it helps.
QString FtpWorker::errorText(CURLcode rc, const QString &subject) const
{
    // The reply that failed is the one to the last command sent; a command that got
    // no reply at all is named instead (a server that went silent).
    QString reply, silent;
    if (!m_exchanges.isEmpty()) {
        const Exchange &last = m_exchanges.constLast();
        // The verb is the text before the first space: "RETR /a" gives "RETR", and a bare "FEAT"
        // stays whole.
        const QString verb = QString::fromLatin1(last.sent.left(last.sent.indexOf(' ') < 0 ? last.sent.size() : last.sent.indexOf(' ')));
        // No reply at all names the silent command. A 4xx or 5xx reply is appended, e.g. "DELE:
        // 550 Permission denied".
        if (last.reply.isEmpty() && !verb.isEmpty())
            silent = verb;
        else if (last.reply.startsWith(QLatin1Char('4')) || last.reply.startsWith(QLatin1Char('5')))
            reply = verb.isEmpty() ? last.reply : verb + QStringLiteral(": ") + last.reply;
    }
    QString text;
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
        text = QStringLiteral("Server %1 se nepodařilo najít.").arg(m_host);
        break;
    case CURLE_COULDNT_CONNECT:
        text = QStringLiteral("K serveru %1 se nelze připojit.").arg(m_host);
        break;
    case CURLE_LOGIN_DENIED:
        text = QStringLiteral("Server odmítl přihlášení: chybné uživatelské jméno nebo heslo.");
        break;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        text = silent.isEmpty() ? QStringLiteral("Server neodpověděl včas.")
                                : QStringLiteral("Server neodpověděl včas na příkaz %1.").arg(silent);
        break;
    case CURLE_USE_SSL_FAILED:
        text = QStringLiteral("Server nenabízí šifrované spojení (TLS), které je vyžadováno.");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
        text = QStringLiteral("Certifikát serveru nelze ověřit; šifrované spojení nebylo navázáno.");
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
        text = QStringLiteral("Šifrované spojení (TLS) se serverem se nepodařilo navázat.");
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        text = QStringLiteral("Soubor %1 na serveru neexistuje.").arg(subject);
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
        text = subject.isEmpty() ? QStringLiteral("Server odepřel přístup.")
                                 : QStringLiteral("Server odepřel přístup k %1.").arg(subject);
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        // A cancel returns at once, without the server's reply.
        return QStringLiteral("Přenos byl zrušen.");
    case CURLE_PARTIAL_FILE:
        text = QStringLiteral("Soubor %1 nebyl přenesen celý.").arg(subject);
        break;
    case CURLE_QUOTE_ERROR:
        text = QStringLiteral("Server příkaz odmítl.");
        break;
    case CURLE_UPLOAD_FAILED:
        text = QStringLiteral("Server soubor %1 nepřijal.").arg(subject);
        break;
    case CURLE_FTP_COULDNT_RETR_FILE:
        text = QStringLiteral("Soubor %1 nelze ze serveru stáhnout.").arg(subject);
        break;
    case CURLE_REMOTE_DISK_FULL:
        text = QStringLiteral("Na serveru není dost místa.");
        break;
    default:
        text = QStringLiteral("Chyba přenosu FTP (%1: %2).")
                   .arg(int(rc))
                   .arg(QString::fromUtf8(curl_easy_strerror(rc)));
        break;
    }
    if (!reply.isEmpty())
        text += QStringLiteral(" Odpověď serveru: ") + reply;
    // The password is masked wherever it might appear, including inside server replies.
    return safe(text);
}

QString FtpWorker::replyTo(const QByteArray &verb) const
{
    // The newest exchange is searched first, so a repeated verb gives its latest reply. The verb
    // must match whole, so "SIZE" never matches "SIZEX".
    for (int i = m_exchanges.size() - 1; i >= 0; --i) {
        const QByteArray &s = m_exchanges.at(i).sent;
        if (s == verb || s.startsWith(verb + ' '))
            return m_exchanges.at(i).reply;
    }
    return QString();
}

bool FtpWorker::sent(const QByteArray &verb) const
{
    // Searches every exchange of the current command, oldest first.
    for (const Exchange &e : m_exchanges)
        if (e.sent == verb || e.sent.startsWith(verb + ' '))
            return true;
    return false;
}

QString FtpWorker::keepPart(QTemporaryFile &file, const QString &local)
{
    const QString part = local + QStringLiteral(".part");
    // Flushing first puts buffered bytes into the file before it gets its new name.
    file.flush();
    // A folder named "<local>.part" blocks the rename; no path is returned.
    if (QFileInfo(part).isDir())
        return QString();
    // An older part file is removed so the received data takes its name.
    QFile::remove(part);
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(part).constData()) != 0)
        return QString();
    // After the rename the QTemporaryFile no longer removes the file when it is destroyed.
    file.setAutoRemove(false);
    return part;
}

void FtpWorker::finish(FtpSession::Command c, bool ok, const QString &error, const QList<FtpEntry> &entries)
{
    // The flag is reset, so a cancel that comes late does not stop the next command.
    m_cancel->store(false);
    // Every result also carries the folder, connection state and encoding, which onWorkerDone
    // takes over.
    emit done(int(c), ok, safe(error), m_cwd, entries, m_connected, m_encrypted, int(m_encoding));
}

// --- worker: commands --------------------------------------------------------------------

void FtpWorker::connectTo(const Params &p, const QString &host, int port, const QString &user,
                          const QString &password)
{
    // Any earlier connection is closed, and all per-server state is reset before the new login.
    closeHandle();
    m_host = host;
    m_port = port;
    m_user = user.toUtf8();
    m_password = password.toUtf8();
    m_connected = false;
    m_encrypted = false;
    m_mlsd = false;
    m_wayLogged = false;
    m_rejected = FtpCertificate();
    m_featUtf8 = false;
    // The user's choice stands until FEAT shows UTF8.
    m_encoding = p.encoding;
    m_cwd = "/";
    if (!prepare(p))
        return finish(FtpSession::Command::Connect, false, QStringLiteral("Spojení nelze připravit."));
    // Log in, learn the login folder and the server's features; no transfer.
    QByteArray url = fileUrl("/");
    url.chop(4);                        // "ftp://host:port/": no CWD at all
    // The leading '*' makes curl ignore a refusal of FEAT, so a server without FEAT still
    // connects.
    struct curl_slist *cmds = curl_slist_append(nullptr, "*FEAT");
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, cmds);
    // NOBODY keeps this to login and quoted commands, with no transfer.
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    Transfer t;
    const CURLcode rc = perform(url, &t);
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(cmds);
    if (rc != CURLE_OK) {
        QString error = errorText(rc, QString());
        // A certificate rejection takes precedence over curl's generic TLS error. connectFailure
        // is sent before finish.
        if (!m_rejected.isNull()) {
            emit connectFailure(int(FtpSession::Failure::UntrustedCertificate), m_rejected);
            error = QStringLiteral("Certifikát serveru není důvěryhodný (%1); šifrované spojení nebylo navázáno.")
                        .arg(m_rejected.reason);
        } else {
            // NoTls covers a server that refused TLS when it was required; everything else is
            // Other.
            emit connectFailure(int(rc == CURLE_USE_SSL_FAILED ? FtpSession::Failure::NoTls : FtpSession::Failure::Other),
                                FtpCertificate());
        }
        // The handle is dropped, so the next attempt starts without the failed connection.
        closeHandle();
        return finish(FtpSession::Command::Connect, false, error);
    }
    char *entry = nullptr;
    // The entry path is the login folder curl read from PWD; anything not starting with '/' leaves
    // "/".
    if (curl_easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && *entry == '/')
        m_cwd = QByteArray(entry);
    m_connected = true;
    // A server that names UTF8 among its features gets it switched on (some need
    // that); the others write names in the encoding chosen for them.
    if (m_featUtf8) {
        m_encoding = FtpList::NameEncoding::Utf8;
        if (prepare(p)) {
            struct curl_slist *opts = curl_slist_append(nullptr, "*OPTS UTF8 ON");
            curl_easy_setopt(m_curl, CURLOPT_QUOTE, opts);
            curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
            Transfer u;
            perform(url, &u);
            curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
            curl_slist_free_all(opts);
        }
    } else {
        emit log(QStringLiteral("Server nehlásí názvy v UTF-8; názvy se čtou v kódování %1.")
                     .arg(FtpList::encodingLabel(m_encoding)));
    }
    if (m_encrypted && tls13UploadBroken())
        emit log(QStringLiteral("Šifrování je omezeno na TLS 1.2: tato verze knihovny libcurl při TLS 1.3 "
                                "zkracuje soubory přenášené na server."));
    if (m_encrypted && p.mode == FtpSession::Mode::Active && activeTlsBroken())
        emit log(QStringLiteral("Šifrované přenosy v aktivním režimu tato verze knihovny libcurl neumí; "
                                "soubory se přenesou v pasivním režimu."));
    finish(FtpSession::Command::Connect, true);
}

void FtpWorker::close()
{
    closeHandle();
    m_connected = false;
    m_encrypted = false;
    // The password bytes are overwritten before their memory is let go.
    m_password.fill('\0');
    m_password.clear();
    m_cancel->store(false);
}

void FtpWorker::cd(const Params &p, const QByteArray &target)
{
    QByteArray path;
    // ".." and "." are resolved locally from m_cwd and never sent as is: with cwd "/pub/a", ".."
    // gives "/pub".
    if (target == "..")
        path = parentPath(m_cwd);
    else if (target == ".")
        path = m_cwd;
    else
        path = remotePath(m_cwd, target);
    if (!prepare(p))
        return finish(FtpSession::Command::Cd, false, QStringLiteral("Příkaz nelze připravit."));
    // Only the folder change is wanted; success means the server accepted the move into path.
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    Transfer t;
    const CURLcode rc = perform(dirUrl(path), &t);
    // A refusal gets its own message with the server's last reply line; other errors go through
    // errorText.
    if (rc != CURLE_OK)
        return finish(FtpSession::Command::Cd, false,
                      rc == CURLE_REMOTE_ACCESS_DENIED
                          ? QStringLiteral("Do složky %1 nelze přejít.").arg(shown(path))
                                + (m_replies.isEmpty() ? QString() : QStringLiteral(" Odpověď serveru: ") + m_replies.last())
                          : errorText(rc, shown(path)));
    // m_cwd keeps its form without a trailing slash: "/pub/" becomes "/pub".
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    m_cwd = path;
    finish(FtpSession::Command::Cd, true);
}

bool FtpWorker::fetchListing(const Params &p, const QByteArray &path, QList<FtpEntry> *entries, QString *error)
{
    // The loop runs at most twice: with MLSD, and once more with LIST after a refusal has cleared
    // m_mlsd.
    for (;;) {
        const bool mlsd = m_mlsd;
        if (!prepare(p)) {
            *error = QStringLiteral("Příkaz nelze připravit.");
            return false;
        }
        if (mlsd)
            curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, "MLSD");
        QByteArray data;
        Transfer t;
        t.buffer = &data;
        const CURLcode rc = perform(dirUrl(path), &t);
        // tooBig is checked before rc, because onWrite's 0 also makes curl report a failure.
        if (t.tooBig) {
            *error = QStringLiteral("Výpis složky %1 je příliš dlouhý (více než 64 MiB nebo 1 000 000 řádků); "
                                    "načítání bylo zastaveno.")
                         .arg(shown(path));
            return false;
        }
        if (rc == CURLE_OK) {
            *entries = mlsd ? FtpList::parseMlsd(data, m_encoding)
                            : FtpList::parseList(data, QDate::currentDate(), m_encoding);
            return true;
        }
        // MLSD refused as unknown (500, 502, 504): LIST instead.  A server that
        // does not answer, or refuses for another reason, is not asked twice.
        const QString reply = mlsd ? replyTo("MLSD") : QString();
        // A cancelled request is never retried; other refusal codes end the listing with the
        // error.
        if (mlsd && rc != CURLE_ABORTED_BY_CALLBACK
            && (reply.startsWith(QLatin1String("500")) || reply.startsWith(QLatin1String("502"))
                || reply.startsWith(QLatin1String("504")))) {
            m_mlsd = false;
            continue;
        }
        *error = QStringLiteral("Obsah složky %1 nelze načíst. ").arg(shown(path)) + errorText(rc, shown(path));
        return false;
    }
}

void FtpWorker::list(const Params &p)
{
    QList<FtpEntry> entries;
    QString error;
    if (!fetchListing(p, m_cwd, &entries, &error))
        return finish(FtpSession::Command::List, false, error);
    finish(FtpSession::Command::List, true, QString(), entries);
}

qint64 FtpWorker::remoteSize(const Params &p, const QByteArray &path)
{
    // m_sizeReply comes from the SIZE sent after this command's transfer. Without it, the parent
    // folder is listed and the entry matched by raw bytes: "/pub/a.bin" is looked up as "a.bin" in
    // "/pub". fetchListing calls prepare, which resets the exchange record.
    if (m_sizeReply >= 0)
        return m_sizeReply;
    QList<FtpEntry> entries;
    QString error;
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    if (!fetchListing(p, parentPath(path), &entries, &error))
        return -1;
    for (const FtpEntry &e : std::as_const(entries))
        if (e.RawName == name && !e.Directory)
            return e.FileSize;
    return -1;
}

void FtpWorker::upload(const Params &p, const QString &local, const QByteArray &rawRemote, const QString &remote)
{
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly))
        return finish(FtpSession::Command::Upload, false,
                      QStringLiteral("Soubor %1 nelze otevřít: %2").arg(QDir::toNativeSeparators(local), file.errorString()));
    // The size is read before sending and serves for progress, the announced length and the checks
    // below.
    const qint64 size = file.size();
    if (!prepare(p))
        return finish(FtpSession::Command::Upload, false, QStringLiteral("Přenos nelze připravit."));
    Transfer t;
    t.file = &file;
    t.upload = true;
    t.total = size;
    const bool binary = p.type == FtpSession::TransferType::Binary;
    // The raw name is joined to the current folder, so the server gets its own bytes back.
    const QByteArray path = remotePath(m_cwd, rawRemote);
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, onRead);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, &t);
    // The announced length lets curl tell the server's data connection how much to expect.
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    // What the server keeps is asked right after (binary: the sizes must agree).
    struct curl_slist *post = binary ? curl_slist_append(nullptr, ("*SIZE " + path).constData()) : nullptr;
    // The '*' in front of SIZE means a server without SIZE does not fail the upload.
    curl_easy_setopt(m_curl, CURLOPT_POSTQUOTE, post);
    emit progress(0, size);
    const CURLcode rc = perform(fileUrl(path), &t);
    curl_easy_setopt(m_curl, CURLOPT_POSTQUOTE, nullptr);
    curl_slist_free_all(post);
    // A read error also makes rc fail, so it is tested first to name the real cause.
    if (rc != CURLE_OK || t.readFailed) {
        const QString error = t.readFailed ? QStringLiteral("Soubor %1 nelze číst: %2")
                                                 .arg(QDir::toNativeSeparators(local), file.errorString())
                                           : errorText(rc, remote);
        return finish(FtpSession::Command::Upload, false, error);
    }
    // Example: 1000 bytes expected but 600 read from the file is reported as a partial transfer.
    if (t.moved != size)
        return finish(FtpSession::Command::Upload, false,
                      QStringLiteral("Soubor %1 nebyl přenesen celý (%2 z %3 bajtů).").arg(remote).arg(t.moved).arg(size));
    // Only binary uploads are compared: an ASCII upload may change line ends and so its size.
    if (binary) {
        const qint64 kept = remoteSize(p, path);
        // An unknown size (-1) is accepted; a differing one, e.g. 1000 sent and 600 kept, fails
        // the command.
        if (kept >= 0 && kept != size)
            return finish(FtpSession::Command::Upload, false,
                          QStringLiteral("Soubor %1 nebyl na server přenesen celý: odesláno %2 bajtů, server má %3 bajtů.")
                              .arg(remote)
                              .arg(size)
                              .arg(kept));
    }
    emit progress(size, size);
    finish(FtpSession::Command::Upload, true);
}

void FtpWorker::download(const Params &p, const QString &local, const QByteArray &rawRemote, const QString &remote,
                         qint64 sizeHint)
{
    const QFileInfo target(local);
    // The temporary file sits next to the target, so the final rename stays within one folder.
    QTemporaryFile file(target.absolutePath() + QLatin1Char('/') + target.fileName() + QStringLiteral(".part-XXXXXX"));
    file.setAutoRemove(true);           // removed unless renamed into place
    if (!file.open())
        return finish(FtpSession::Command::Download, false,
                      QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(local), file.errorString()));
    if (!prepare(p))
        return finish(FtpSession::Command::Download, false, QStringLiteral("Přenos nelze připravit."));
    Transfer t;
    t.file = &file;
    // ASCII downloads get CR LF line ends in onWrite.
    t.crlf = p.type == FtpSession::TransferType::Ascii;
    // The hint feeds progress only.
    t.total = sizeHint;
    const bool binary = p.type == FtpSession::TransferType::Binary;
    const QByteArray path = remotePath(m_cwd, rawRemote);
    // The data is read to the end of the data connection, whatever SIZE said before;
    // a fresh SIZE afterwards must agree with what arrived.
    curl_easy_setopt(m_curl, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    // SIZE after the transfer, with '*' so a refusal does not fail the download.
    struct curl_slist *post = binary ? curl_slist_append(nullptr, ("*SIZE " + path).constData()) : nullptr;
    curl_easy_setopt(m_curl, CURLOPT_POSTQUOTE, post);
    const CURLcode rc = perform(fileUrl(path), &t);
    curl_easy_setopt(m_curl, CURLOPT_POSTQUOTE, nullptr);
    curl_slist_free_all(post);
    const QString shown = QDir::toNativeSeparators(local);
    // A write failure is named before curl's code, which it also causes.
    if (rc != CURLE_OK || t.writeFailed) {
        QString error = t.writeFailed ? QStringLiteral("Soubor %1 nelze zapsat: %2").arg(shown, file.errorString())
                                      : errorText(rc, remote);
        // What arrived of a broken transfer is kept apart; a cancelled one is dropped.
        if (!t.writeFailed && rc != CURLE_ABORTED_BY_CALLBACK && t.moved > 0) {
            const QString part = keepPart(file, local);
            if (!part.isEmpty())
                error += QStringLiteral(" Přijatá část (%1 bajtů) je v souboru %2.").arg(t.moved).arg(QDir::toNativeSeparators(part));
        }
        return finish(FtpSession::Command::Download, false, error);
    }
    // Only binary downloads are compared: 900 bytes received against "213 1000" keeps the data as
    // ".part" and leaves the target unchanged.
    if (binary && m_sizeReply >= 0 && m_sizeReply != t.moved) {
        QString error = QStringLiteral("Soubor %1 nebyl stažen správně: přišlo %2 bajtů, server udává %3 bajtů.")
                            .arg(remote)
                            .arg(t.moved)
                            .arg(m_sizeReply);
        const QString part = keepPart(file, local);
        if (!part.isEmpty())
            error += QStringLiteral(" Přijatá data jsou v souboru %1, soubor %2 zůstal beze změny.")
                         .arg(QDir::toNativeSeparators(part), shown);
        return finish(FtpSession::Command::Download, false, error);
    }
    // Buffered data must reach the file before it replaces the target.
    if (!file.flush())
        return finish(FtpSession::Command::Download, false, QStringLiteral("Soubor %1 nelze zapsat: %2").arg(shown, file.errorString()));
    // Read for everyone and written by the owner; without this the file would keep the temporary
    // file's owner-only permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // rename() replaces the target in one step: it holds either its old content or the whole new file.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(local).constData()) != 0)
        return finish(FtpSession::Command::Download, false, QStringLiteral("Soubor %1 nelze zapsat.").arg(shown));
    // The file now lives under the target name and must not be removed with the QTemporaryFile.
    file.setAutoRemove(false);
    emit progress(t.moved, t.moved);
    finish(FtpSession::Command::Download, true);
}

void FtpWorker::quote(const Params &p, FtpSession::Command c, const QList<QByteArray> &names)
{
    if (!prepare(p))
        return finish(c, false, QStringLiteral("Příkaz nelze připravit."));
    // names: the verb and the name, in pairs; the name is taken in the current folder.
    struct curl_slist *cmds = nullptr;
    // Worked example: {"RNFR","a","RNTO","b"} with cwd "/pub" sends "RNFR /pub/a" and then "RNTO
    // /pub/b". An odd last element is skipped. Without a '*' prefix a refused command fails the
    // whole request.
    for (qsizetype i = 0; i + 1 < names.size(); i += 2)
        cmds = curl_slist_append(cmds, (names.at(i) + ' ' + remotePath(m_cwd, names.at(i + 1))).constData());
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, cmds);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    Transfer t;
    QByteArray url = fileUrl("/");
    url.chop(4);                        // no CWD: the commands name absolute paths
    const CURLcode rc = perform(url, &t);
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(cmds);
    if (rc != CURLE_OK)
        return finish(c, false, errorText(rc, QString()));
    finish(c, true);
}

// --- session ----------------------------------------------------------------------------

FtpSession::FtpSession(QObject *parent)
    : QObject(parent), m_cancel(std::make_shared<std::atomic<bool>>(false))
{
    // Registration lets queued signals carry these types across the thread boundary.
    qRegisterMetaType<FtpEntry>();
    qRegisterMetaType<QList<FtpEntry>>();
    qRegisterMetaType<FtpCertificate>();
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("ftp"));
    // The worker has no parent, because moveToThread needs that; the destructor deletes it.
    m_worker = new FtpWorker(m_cancel);
    m_worker->moveToThread(m_thread);
    connect(m_worker, &FtpWorker::done, this, &FtpSession::onWorkerDone);
    connect(m_worker, &FtpWorker::progress, this, &FtpSession::FileTransferProgress);
    connect(m_worker, &FtpWorker::log, this, &FtpSession::logLine);
    connect(m_worker, &FtpWorker::connectFailure, this, &FtpSession::onConnectFailure);
    m_thread->start();
}

FtpSession::~FtpSession()
{
    // Cancelling first ends a running curl call at its next progress callback, so wait() can
    // return.
    m_cancel->store(true);
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w] { w->close(); }, Qt::QueuedConnection);
    m_thread->quit();
    m_thread->wait();
    // The worker is deleted only after its thread has stopped, and its destructor closes the
    // handle.
    delete m_worker;
}

// These setters take effect at the next command, because Params are copied when a command starts.
void FtpSession::SetModeActive() { m_mode = Mode::Active; }
void FtpSession::SetModePassive() { m_mode = Mode::Passive; }
void FtpSession::SetTransferBinary() { m_type = TransferType::Binary; }
void FtpSession::SetTransferASCII() { m_type = TransferType::Ascii; }

bool FtpSession::isSafeRemoteName(const QString &name)
{
    // Unlike usableName, this lets "." and ".." through, so cd("..") works.
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            return false;
    return true;
}

bool FtpSession::refuse(const QString &error)
{
    // Keeps the message and returns false, so callers can write "return refuse(...)".
    m_lastError = error;
    return false;
}

bool FtpSession::begin(Command c, const QString &name1, const QString &name2, bool needsConnection, bool checkNames)
{
    // One command at a time; a command in progress refuses every new one.
    if (m_busy)
        return refuse(QStringLiteral("Probíhá jiný příkaz; počkejte na jeho dokončení."));
    if (needsConnection && !m_connected)
        return refuse(QStringLiteral("Spojení se serverem není navázáno."));
    if (checkNames) {
        // Both names are checked; single-name commands pass the same name twice.
        for (const QString &n : {name1, name2}) {
            if (n.trimmed().isEmpty())
                return refuse(QStringLiteral("Název nesmí být prázdný."));
            if (!isSafeRemoteName(n))
                return refuse(QStringLiteral("Název obsahuje nepovolený znak (konec řádku nebo znak NUL)."));
        }
    }
    // The flag is cleared before queueing, so an earlier cancel does not stop this command.
    m_cancel->store(false);
    m_busy = true;
    m_running = c;
    emit busyChanged(true);
    emit commandStarted(c);
    return true;
}

void FtpSession::onConnectFailure(int kind, const FtpCertificate &cert)
{
    // Stored before onWorkerDone handles the Connect result, because the worker sends this signal
    // first.
    m_failure = Failure(kind);
    m_certificate = cert;
}

void FtpSession::onWorkerDone(int command, bool ok, const QString &error, const QByteArray &cwd,
                              const QList<FtpEntry> &entries, bool connected, bool encrypted, int encoding)
{
    const Command c = Command(command);
    // Connection state is taken only from Connect; other commands leave it alone.
    if (c == Command::Connect) {
        m_connected = connected;
        m_encrypted = encrypted;
        m_encoding = FtpList::NameEncoding(encoding);
    }
    // The folder is taken only while connected, so a late result after CloseConnection does not
    // bring it back.
    if (m_connected) {
        m_cwdRaw = cwd;
        m_cwd = FtpList::decodeName(cwd, m_encoding);
    }
    if (c == Command::List)
        m_entries = ok ? entries : QList<FtpEntry>();   // a failed listing leaves no stale entries
    // On success the last error is kept as it was.
    if (!ok)
        m_lastError = error;
    m_busy = false;
    m_running = Command::None;
    emit busyChanged(false);
    emit commandFinished(c, ok);
}

bool FtpSession::OpenConnection(const QString &server, const QString &user, const QString &password)
{
    QString host;
    int port = 21;
    if (!splitServer(server, &host, &port)) {
        // Never repeat a user name or password written into the address.
        QString shown = server.simplified();
        if (shown.contains(QLatin1Char('@')))
            shown = shown.mid(shown.lastIndexOf(QLatin1Char('@')) + 1);
        return refuse(QStringLiteral("Adresa serveru „%1“ není platná.").arg(shown));
    }
    // An empty user is allowed and logs in as "anonymous".
    if (!isSafeRemoteName(user) && !user.isEmpty())
        return refuse(QStringLiteral("Uživatelské jméno obsahuje nepovolený znak."));
    // An empty password is allowed; line breaks and NUL are not.
    if (password.contains(QLatin1Char('\r')) || password.contains(QLatin1Char('\n')) || password.contains(QChar(0)))
        return refuse(QStringLiteral("Heslo obsahuje nepovolený znak."));
    // Connect is the only command that does not need an existing connection.
    if (!begin(Command::Connect, {}, {}, false))
        return false;
    m_server = server.trimmed();
    m_failure = Failure::None;
    m_certificate = FtpCertificate();
    m_connected = false;
    m_encrypted = false;
    m_entries.clear();
    // m_fallback becomes Params.encoding, the encoding for a server without UTF8.
    const Params p{m_mode, m_type, m_tls, m_caFile, m_trusted, m_verifyPeer, m_connectTimeout, m_responseTimeout, m_fallback};
    const QString u = user.isEmpty() ? QStringLiteral("anonymous") : user;
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w, p, host, port, u, password] { w->connectTo(p, host, port, u, password); },
                              Qt::QueuedConnection);
    return true;
}

void FtpSession::CloseConnection()
{
    // A running command is cancelled; the queued close runs after it on the worker thread.
    if (m_busy)
        m_cancel->store(true);
    const bool was = m_connected;
    m_connected = false;
    m_encrypted = false;
    m_entries.clear();
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w] { w->close(); }, Qt::QueuedConnection);
    // disconnected is sent only if there was a connection. m_busy stays set until the cancelled
    // command's done() arrives.
    if (was)
        emit disconnected();
}

// The fields must stay in the order of Params, as in OpenConnection.
#define FTP_PARAMS Params{m_mode, m_type, m_tls, m_caFile, m_trusted, m_verifyPeer, m_connectTimeout, m_responseTimeout, m_fallback}

// The fallback applies from the next connection on.
void FtpSession::setNameEncoding(const QString &name) { m_fallback = FtpList::encodingFromName(name); }

QByteArray FtpSession::rawName(const QString &name, bool *ok) const
{
    if (ok)
        *ok = true;
    // A name of the last listing goes back as the server sent it.
    for (const FtpEntry &e : m_entries)
        if (e.Filename == name && !e.RawName.isEmpty())
            return e.RawName;
    return FtpList::encodeName(name, m_encoding, ok);
}

bool FtpSession::encodeNames(const QStringList &names, QList<QByteArray> *raw)
{
    // Stops at the first name that cannot be encoded; raw then holds only the names before it.
    for (const QString &n : names) {
        bool ok = true;
        const QByteArray r = rawName(n, &ok);
        if (!ok) {
            m_lastError = QStringLiteral("Název „%1“ nelze na serveru zapsat: server používá kódování %2.")
                              .arg(n, FtpList::encodingLabel(m_encoding));
            return false;
        }
        *raw << r;
    }
    return true;
}

bool FtpSession::SetFTPDirectory(const QString &dir)
{
    QList<QByteArray> raw;
    // An invalid name skips encoding, so begin can refuse it with its own message.
    if (isSafeRemoteName(dir) && !encodeNames({dir}, &raw))
        return false;
    if (!begin(Command::Cd, dir, dir, true, true))
        return false;
    const Params p = FTP_PARAMS;
    FtpWorker *w = m_worker;
    const QByteArray target = raw.value(0);
    QMetaObject::invokeMethod(w, [w, p, target] { w->cd(p, target); }, Qt::QueuedConnection);
    return true;
}

bool FtpSession::GetDirectoryListing()
{
    if (!begin(Command::List))
        return false;
    const Params p = FTP_PARAMS;
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w, p] { w->list(p); }, Qt::QueuedConnection);
    return true;
}

bool FtpSession::FTPUploadFile(const QString &localPath, const QString &remoteName)
{
    // Only the local path is checked here; the remote name goes through encoding and begin.
    if (localPath.trimmed().isEmpty())
        return refuse(QStringLiteral("Chybí místní soubor."));
    QList<QByteArray> raw;
    if (isSafeRemoteName(remoteName) && !encodeNames({remoteName}, &raw))
        return false;
    if (!begin(Command::Upload, remoteName, remoteName, true, true))
        return false;
    const Params p = FTP_PARAMS;
    FtpWorker *w = m_worker;
    const QByteArray r = raw.value(0);
    QMetaObject::invokeMethod(w, [w, p, localPath, r, remoteName] { w->upload(p, localPath, r, remoteName); },
                              Qt::QueuedConnection);
    return true;
}

bool FtpSession::FTPDownloadFile(const QString &localPath, const QString &remoteName)
{
    if (localPath.trimmed().isEmpty())
        return refuse(QStringLiteral("Chybí místní soubor."));
    QList<QByteArray> raw;
    if (isSafeRemoteName(remoteName) && !encodeNames({remoteName}, &raw))
        return false;
    if (!begin(Command::Download, remoteName, remoteName, true, true))
        return false;
    const Params p = FTP_PARAMS;
    FtpWorker *w = m_worker;
    // The listing's size only feeds the progress bar; the check is made against the server afterwards.
    qint64 hint = -1;
    // When several entries share the name, the last one gives the hint.
    for (const FtpEntry &e : std::as_const(m_entries))
        if (e.Filename == remoteName && !e.Directory)
            hint = e.FileSize;
    const QByteArray r = raw.value(0);
    QMetaObject::invokeMethod(w, [w, p, localPath, r, remoteName, hint] { w->download(p, localPath, r, remoteName, hint); },
                              Qt::QueuedConnection);
    return true;
}

bool FtpSession::quoteCommand(Command c, const QList<QByteArray> &verbs, const QStringList &names)
{
    QList<QByteArray> raw;
    bool safe = true;
    for (const QString &n : names)
        safe = safe && isSafeRemoteName(n);
    if (safe && !encodeNames(names, &raw))
        return false;
    // begin checks the first and the last name.
    if (!begin(c, names.value(0), names.value(names.size() - 1), true, true))
        return false;
    QList<QByteArray> cmds;
    // Verbs and raw names pair up by index; each caller below passes one name per verb.
    for (qsizetype i = 0; i < verbs.size(); ++i)
        cmds << verbs.at(i) << raw.at(i);
    const Params p = FTP_PARAMS;
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w, p, c, cmds] { w->quote(p, c, cmds); }, Qt::QueuedConnection);
    return true;
}

bool FtpSession::RenameFTPFile(const QString &existing, const QString &newName)
{
    // RNFR and RNTO go in one request, so both reach the server over the same connection.
    return quoteCommand(Command::Rename, {"RNFR", "RNTO"}, {existing, newName});
}

bool FtpSession::DeleteFTPFile(const QString &remoteName)
{
    return quoteCommand(Command::Delete, {"DELE"}, {remoteName});
}

bool FtpSession::CreateFTPDirectory(const QString &dir)
{
    return quoteCommand(Command::MkDir, {"MKD"}, {dir});
}

bool FtpSession::RemoveFTPDirectory(const QString &dir)
{
    return quoteCommand(Command::RmDir, {"RMD"}, {dir});
}

void FtpSession::cancel()
{
    // Only a running command is cancelled; the flag is reset when the command ends.
    if (m_busy)
        m_cancel->store(true);
}

bool FtpSession::waitForFinished(int msecs)
{
    if (!m_busy)
        return true;
    // A local event loop lets the queued done() be delivered on this thread. It ends when
    // busyChanged(false) arrives or, for a non-negative msecs, when the timer fires.
    QEventLoop loop;
    connect(this, &FtpSession::busyChanged, &loop, [&loop](bool busy) {
        if (!busy)
            loop.quit();
    });
    QTimer timer;
    if (msecs >= 0) {
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(msecs);
    }
    if (m_busy)
        loop.exec();
    // Returns false on timeout while the command still runs.
    return !m_busy;
}

#include "ftpsession.moc"
