#include "ftp/ftpsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace {

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Settings of the session as a command sees them when it starts.
struct Params {
    FtpSession::Mode mode = FtpSession::Mode::Active;
    FtpSession::TransferType type = FtpSession::TransferType::Ascii;
    FtpSession::TlsPolicy tls = FtpSession::TlsPolicy::IfOffered;
    QString caFile;
    bool verifyPeer = true;
    int connectTimeout = 15;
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
    for (const QChar c : s)
        if (c.isSpace() || c.unicode() < 32 || c == QLatin1Char('/') || c == QLatin1Char('@')
            || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('\\'))
            return false;
    *port = 21;
    if (s.startsWith(QLatin1Char('['))) {
        const int close = s.indexOf(QLatin1Char(']'));
        if (close < 2)
            return false;
        *host = s.mid(1, close - 1);
        const QString rest = s.mid(close + 1);
        if (!rest.isEmpty()) {
            bool ok = false;
            if (!rest.startsWith(QLatin1Char(':')) || (*port = rest.mid(1).toInt(&ok), !ok))
                return false;
        }
    } else {
        const int colon = s.lastIndexOf(QLatin1Char(':'));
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
    return !host->isEmpty() && *port > 0 && *port < 65536;
}

// The absolute remote path of name seen from the folder cwd.
QString remotePath(const QString &cwd, const QString &name)
{
    if (name.startsWith(QLatin1Char('/')))
        return name;
    if (cwd.endsWith(QLatin1Char('/')))
        return cwd + name;
    return cwd + QLatin1Char('/') + name;
}

// The folder above path ("/" stays "/").
QString parentPath(const QString &path)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : p.left(slash);
}

// libcurl 7.87 and 7.88 open the data connection of active mode without TLS even
// when the session is encrypted (fixed in 8.0), so such a transfer hangs or fails.
bool activeTlsBroken()
{
    const curl_version_info_data *v = curl_version_info(CURLVERSION_NOW);
    return v && v->version_num >= 0x075700 && v->version_num < 0x080000;
}

} // namespace

// Lives on the session's worker thread and owns the curl handle.  Every slot runs
// one command to its end and reports through done().
class FtpWorker : public QObject
{
    Q_OBJECT
public:
    FtpWorker(std::shared_ptr<std::atomic<bool>> cancel) : m_cancel(std::move(cancel)) { initCurlOnce(); }
    ~FtpWorker() override { closeHandle(); }

    void connectTo(const Params &p, const QString &host, int port, const QString &user, const QString &password);
    void close();
    void cd(const Params &p, const QString &target);
    void list(const Params &p);
    void upload(const Params &p, const QString &local, const QString &remote);
    void download(const Params &p, const QString &local, const QString &remote);
    void quote(const Params &p, FtpSession::Command c, const QStringList &commands);

signals:
    void done(int command, bool ok, const QString &error, const QString &cwd, const QList<FtpEntry> &entries,
              bool connected, bool encrypted);
    void progress(qint64 current, qint64 total);
    void log(const QString &line);

private:
    struct Transfer {
        FtpWorker *self = nullptr;
        QFile *file = nullptr;
        QByteArray *buffer = nullptr;
        qint64 moved = 0;
        bool writeFailed = false;
        bool readFailed = false;
        bool upload = false;
        bool crlf = false;              // ASCII download: lines end in CR LF as on the wire
        bool lastWasCR = false;
        qint64 total = -1;
        QElapsedTimer sinceProgress;
    };

    static size_t onWrite(char *data, size_t size, size_t count, void *user);
    static size_t onRead(char *data, size_t size, size_t count, void *user);
    static int onProgress(void *user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);
    static int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *user);

    bool prepare(const Params &p);
    void closeHandle();
    CURLcode perform(const QByteArray &url, Transfer *t);
    QString errorText(CURLcode rc, const QString &subject) const;
    QString safe(QString text) const;
    QByteArray dirUrl(const QString &path) const;
    QByteArray fileUrl(const QString &path) const;
    void finish(FtpSession::Command c, bool ok, const QString &error = QString(),
                const QList<FtpEntry> &entries = {});

    std::shared_ptr<std::atomic<bool>> m_cancel;
    CURL *m_curl = nullptr;
    QString m_host;
    int m_port = 21;
    QByteArray m_user, m_password;
    QString m_cwd = QStringLiteral("/");
    bool m_connected = false;
    bool m_encrypted = false;
    bool m_mlsd = false;
    // Server replies of the running command, and the last command sent.
    QStringList m_replies;
    QByteArray m_lastSent;
    bool m_featReply = false;
    char m_errorBuffer[CURL_ERROR_SIZE] = {0};
};

// --- worker: curl plumbing --------------------------------------------------------------

size_t FtpWorker::onWrite(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const qint64 n = qint64(size * count);
    if (t->buffer) {
        t->buffer->append(data, n);
    } else if (t->crlf && t->file) {
        // curl hands ASCII data over with LF line ends; the program's text files
        // (and the server's ASCII form) have CR LF.
        QByteArray out;
        out.reserve(n + n / 16 + 2);
        for (qint64 i = 0; i < n; ++i) {
            if (data[i] == '\n' && !t->lastWasCR)
                out += '\r';
            out += data[i];
            t->lastWasCR = data[i] == '\r';
        }
        if (t->file->write(out) != out.size()) {
            t->writeFailed = true;
            return 0;
        }
    } else if (!t->file || t->file->write(data, n) != n) {
        t->writeFailed = true;
        return 0;                       // anything but n ends the transfer
    }
    t->moved += n;
    return size_t(n);
}

size_t FtpWorker::onRead(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const qint64 n = t->file->read(data, qint64(size * count));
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
    if (t->self->m_cancel->load())
        return 1;                       // curl ends the transfer with CURLE_ABORTED_BY_CALLBACK
    if (t->file && t->sinceProgress.elapsed() >= 50) {
        t->sinceProgress.restart();
        const qint64 now = t->upload ? qint64(ulNow) : qint64(dlNow);
        qint64 total = t->upload ? qint64(ulTotal) : qint64(dlTotal);
        if (total <= 0)
            total = t->total;
        emit t->self->progress(now, total);
    }
    return 0;
}

int FtpWorker::onDebug(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *w = static_cast<FtpWorker *>(user);
    if (type == CURLINFO_HEADER_OUT) {
        w->m_lastSent = QByteArray(data, qsizetype(size)).trimmed();
    } else if (type == CURLINFO_HEADER_IN) {
        const QString line = FtpList::decodeName(QByteArray(data, qsizetype(size))).trimmed();
        w->m_replies.append(line);
        if (w->m_lastSent.startsWith("AUTH ") && line.size() >= 3 && line.at(3) != QLatin1Char('-'))
            w->m_encrypted = line.startsWith(QLatin1String("234")) || line.startsWith(QLatin1String("334"));
        // FEAT names MLST (and with it MLSD) on a line of its own.
        if (w->m_lastSent == "FEAT") {
            const QString f = line.trimmed().toUpper();
            if (f.startsWith(QLatin1String("MLST")) || f.startsWith(QLatin1String("MLSD")))
                w->m_mlsd = true;
        }
    }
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
    if (!m_curl) {
        m_curl = curl_easy_init();
        if (!m_curl)
            return false;
    }
    CURL *c = m_curl;
    curl_easy_reset(c);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_USERNAME, m_user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, m_password.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(p.connectTimeout));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
    const bool active = p.mode == FtpSession::Mode::Active && !(m_encrypted && activeTlsBroken());
    curl_easy_setopt(c, CURLOPT_FTPPORT, active ? "-" : nullptr);
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 512L * 1024);
    curl_easy_setopt(c, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024);
    curl_easy_setopt(c, CURLOPT_TCP_KEEPALIVE, 1L);
    const long ssl = p.tls == FtpSession::TlsPolicy::Off        ? CURLUSESSL_NONE
                     : p.tls == FtpSession::TlsPolicy::Required ? CURLUSESSL_ALL
                                                                 : CURLUSESSL_TRY;
    curl_easy_setopt(c, CURLOPT_USE_SSL, ssl);
    curl_easy_setopt(c, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    if (!p.caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, QFile::encodeName(p.caFile).constData());
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, p.verifyPeer ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, p.verifyPeer ? 2L : 0L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, p.type == FtpSession::TransferType::Ascii ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    m_replies.clear();
    m_errorBuffer[0] = 0;
    return true;
}

CURLcode FtpWorker::perform(const QByteArray &url, Transfer *t)
{
    t->self = this;
    t->sinceProgress.start();
    curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, t);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, t);
    return curl_easy_perform(m_curl);
}

QByteArray FtpWorker::dirUrl(const QString &path) const
{
    QByteArray url = fileUrl(path);
    if (!url.endsWith('/'))
        url += '/';
    return url;
}

// ftp://host:port/%2F<segments>: "%2F" makes the path absolute; every segment is
// percent-encoded, so that nothing in a name changes the address.
QByteArray FtpWorker::fileUrl(const QString &path) const
{
    QByteArray url = "ftp://";
    url += m_host.contains(QLatin1Char(':')) ? "[" + QUrl::toAce(m_host) + "]" : QUrl::toAce(m_host);
    if (url.endsWith("ftp://") || url.endsWith("[]"))   // not an IDN: keep it as given
        url = "ftp://" + (m_host.contains(QLatin1Char(':')) ? "[" + m_host.toUtf8() + "]" : m_host.toUtf8());
    url += ':' + QByteArray::number(m_port) + "/%2F";
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        if (i)
            url += '/';
        url += QUrl::toPercentEncoding(parts.at(i));
    }
    if (path.endsWith(QLatin1Char('/')) || parts.isEmpty())
        url += '/';
    return url;
}

QString FtpWorker::safe(QString text) const
{
    if (m_password.size() >= 3)
        text.replace(QString::fromUtf8(m_password), QStringLiteral("****"));
    return text;
}

// A Czech text for the user; the server's last refusal is added where it helps.
QString FtpWorker::errorText(CURLcode rc, const QString &subject) const
{
    QString reply;
    for (int i = m_replies.size() - 1; i >= 0; --i) {
        const QString &r = m_replies.at(i);
        if (r.size() >= 3 && (r.at(0) == QLatin1Char('4') || r.at(0) == QLatin1Char('5'))) {
            reply = r;
            break;
        }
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
        text = QStringLiteral("Server neodpověděl včas.");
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
    return safe(text);
}

void FtpWorker::finish(FtpSession::Command c, bool ok, const QString &error, const QList<FtpEntry> &entries)
{
    m_cancel->store(false);
    emit done(int(c), ok, safe(error), m_cwd, entries, m_connected, m_encrypted);
}

// --- worker: commands --------------------------------------------------------------------

void FtpWorker::connectTo(const Params &p, const QString &host, int port, const QString &user,
                          const QString &password)
{
    closeHandle();
    m_host = host;
    m_port = port;
    m_user = user.toUtf8();
    m_password = password.toUtf8();
    m_connected = false;
    m_encrypted = false;
    m_mlsd = false;
    m_cwd = QStringLiteral("/");
    if (!prepare(p))
        return finish(FtpSession::Command::Connect, false, QStringLiteral("Spojení nelze připravit."));
    // Log in, learn the login folder and the server's features; no transfer.
    QByteArray url = fileUrl(QStringLiteral("/"));
    url.chop(4);                        // "ftp://host:port/": no CWD at all
    struct curl_slist *cmds = curl_slist_append(nullptr, "*FEAT");
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, cmds);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    Transfer t;
    const CURLcode rc = perform(url, &t);
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(cmds);
    if (rc != CURLE_OK) {
        const QString error = errorText(rc, QString());
        closeHandle();
        return finish(FtpSession::Command::Connect, false, error);
    }
    char *entry = nullptr;
    if (curl_easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && *entry == '/')
        m_cwd = QString::fromUtf8(entry);
    m_connected = true;
    emit log(m_encrypted ? QStringLiteral("Spojení je šifrované (TLS).")
                         : QStringLiteral("Spojení není šifrované."));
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
    m_password.fill('\0');
    m_password.clear();
    m_cancel->store(false);
}

void FtpWorker::cd(const Params &p, const QString &target)
{
    QString path;
    if (target == QLatin1String(".."))
        path = parentPath(m_cwd);
    else if (target == QLatin1String("."))
        path = m_cwd;
    else
        path = remotePath(m_cwd, target);
    if (!prepare(p))
        return finish(FtpSession::Command::Cd, false, QStringLiteral("Příkaz nelze připravit."));
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    Transfer t;
    const CURLcode rc = perform(dirUrl(path), &t);
    if (rc != CURLE_OK)
        return finish(FtpSession::Command::Cd, false,
                      rc == CURLE_REMOTE_ACCESS_DENIED
                          ? QStringLiteral("Do složky %1 nelze přejít.").arg(path)
                                + (m_replies.isEmpty() ? QString() : QStringLiteral(" Odpověď serveru: ") + m_replies.last())
                          : errorText(rc, path));
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    m_cwd = path;
    finish(FtpSession::Command::Cd, true);
}

void FtpWorker::list(const Params &p)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool mlsd = m_mlsd;
        if (!prepare(p))
            return finish(FtpSession::Command::List, false, QStringLiteral("Příkaz nelze připravit."));
        if (mlsd)
            curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, "MLSD");
        QByteArray data;
        Transfer t;
        t.buffer = &data;
        const CURLcode rc = perform(dirUrl(m_cwd), &t);
        if (rc == CURLE_OK)
            return finish(FtpSession::Command::List, true, QString(),
                          mlsd ? FtpList::parseMlsd(data) : FtpList::parseList(data));
        if (mlsd && rc != CURLE_ABORTED_BY_CALLBACK && rc != CURLE_REMOTE_ACCESS_DENIED) {
            m_mlsd = false;             // announced but refused: LIST instead
            continue;
        }
        return finish(FtpSession::Command::List, false,
                      QStringLiteral("Obsah složky %1 nelze načíst. ").arg(m_cwd) + errorText(rc, m_cwd));
    }
}

void FtpWorker::upload(const Params &p, const QString &local, const QString &remote)
{
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly))
        return finish(FtpSession::Command::Upload, false,
                      QStringLiteral("Soubor %1 nelze otevřít: %2").arg(QDir::toNativeSeparators(local), file.errorString()));
    const qint64 size = file.size();
    if (!prepare(p))
        return finish(FtpSession::Command::Upload, false, QStringLiteral("Přenos nelze připravit."));
    Transfer t;
    t.file = &file;
    t.upload = true;
    t.total = size;
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, onRead);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, &t);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    emit progress(0, size);
    const QString path = remotePath(m_cwd, remote);
    const CURLcode rc = perform(fileUrl(path), &t);
    if (rc != CURLE_OK || t.readFailed) {
        const QString error = t.readFailed ? QStringLiteral("Soubor %1 nelze číst: %2")
                                                 .arg(QDir::toNativeSeparators(local), file.errorString())
                                           : errorText(rc, remote);
        return finish(FtpSession::Command::Upload, false, error);
    }
    if (t.moved != size)
        return finish(FtpSession::Command::Upload, false,
                      QStringLiteral("Soubor %1 nebyl přenesen celý (%2 z %3 bajtů).").arg(remote).arg(t.moved).arg(size));
    emit progress(size, size);
    finish(FtpSession::Command::Upload, true);
}

void FtpWorker::download(const Params &p, const QString &local, const QString &remote)
{
    const QFileInfo target(local);
    QTemporaryFile file(target.absolutePath() + QLatin1Char('/') + target.fileName() + QStringLiteral(".part-XXXXXX"));
    file.setAutoRemove(true);           // removed unless renamed into place
    if (!file.open())
        return finish(FtpSession::Command::Download, false,
                      QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(local), file.errorString()));
    if (!prepare(p))
        return finish(FtpSession::Command::Download, false, QStringLiteral("Přenos nelze připravit."));
    Transfer t;
    t.file = &file;
    t.crlf = p.type == FtpSession::TransferType::Ascii;
    const QString path = remotePath(m_cwd, remote);
    const CURLcode rc = perform(fileUrl(path), &t);
    curl_off_t announced = -1;
    curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (rc != CURLE_OK || t.writeFailed) {
        const QString error = t.writeFailed ? QStringLiteral("Soubor %1 nelze zapsat: %2")
                                                  .arg(QDir::toNativeSeparators(local), file.errorString())
                                            : errorText(rc, remote);
        return finish(FtpSession::Command::Download, false, error);
    }
    // In binary mode the file must be as long as the server said (SIZE).
    if (p.type == FtpSession::TransferType::Binary && announced >= 0 && qint64(announced) != t.moved)
        return finish(FtpSession::Command::Download, false,
                      QStringLiteral("Soubor %1 nebyl stažen celý (%2 z %3 bajtů).").arg(remote).arg(t.moved).arg(qint64(announced)));
    if (!file.flush())
        return finish(FtpSession::Command::Download, false,
                      QStringLiteral("Soubor %1 nelze zapsat: %2").arg(QDir::toNativeSeparators(local), file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // rename() replaces the target in one step: it holds either its old content or the whole new file.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(local).constData()) != 0)
        return finish(FtpSession::Command::Download, false,
                      QStringLiteral("Soubor %1 nelze zapsat.").arg(QDir::toNativeSeparators(local)));
    file.setAutoRemove(false);
    emit progress(t.moved, t.moved);
    finish(FtpSession::Command::Download, true);
}

void FtpWorker::quote(const Params &p, FtpSession::Command c, const QStringList &commands)
{
    if (!prepare(p))
        return finish(c, false, QStringLiteral("Příkaz nelze připravit."));
    struct curl_slist *cmds = nullptr;
    for (const QString &cmd : commands)
        cmds = curl_slist_append(cmds, cmd.toUtf8().constData());
    curl_easy_setopt(m_curl, CURLOPT_QUOTE, cmds);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    Transfer t;
    QByteArray url = fileUrl(QStringLiteral("/"));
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
    qRegisterMetaType<FtpEntry>();
    qRegisterMetaType<QList<FtpEntry>>();
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("ftp"));
    m_worker = new FtpWorker(m_cancel);
    m_worker->moveToThread(m_thread);
    connect(m_worker, &FtpWorker::done, this, &FtpSession::onWorkerDone);
    connect(m_worker, &FtpWorker::progress, this, &FtpSession::FileTransferProgress);
    connect(m_worker, &FtpWorker::log, this, &FtpSession::logLine);
    m_thread->start();
}

FtpSession::~FtpSession()
{
    m_cancel->store(true);
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w] { w->close(); }, Qt::QueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
}

void FtpSession::SetModeActive() { m_mode = Mode::Active; }
void FtpSession::SetModePassive() { m_mode = Mode::Passive; }
void FtpSession::SetTransferBinary() { m_type = TransferType::Binary; }
void FtpSession::SetTransferASCII() { m_type = TransferType::Ascii; }

bool FtpSession::isSafeRemoteName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            return false;
    return true;
}

bool FtpSession::refuse(const QString &error)
{
    m_lastError = error;
    return false;
}

bool FtpSession::begin(Command c, const QString &name1, const QString &name2, bool needsConnection, bool checkNames)
{
    if (m_busy)
        return refuse(QStringLiteral("Probíhá jiný příkaz; počkejte na jeho dokončení."));
    if (needsConnection && !m_connected)
        return refuse(QStringLiteral("Spojení se serverem není navázáno."));
    if (checkNames) {
        for (const QString &n : {name1, name2}) {
            if (n.trimmed().isEmpty())
                return refuse(QStringLiteral("Název nesmí být prázdný."));
            if (!isSafeRemoteName(n))
                return refuse(QStringLiteral("Název obsahuje nepovolený znak (konec řádku nebo znak NUL)."));
        }
    }
    m_cancel->store(false);
    m_busy = true;
    m_running = c;
    emit busyChanged(true);
    emit commandStarted(c);
    return true;
}

void FtpSession::onWorkerDone(int command, bool ok, const QString &error, const QString &cwd,
                              const QList<FtpEntry> &entries, bool connected, bool encrypted)
{
    const Command c = Command(command);
    if (c == Command::Connect) {
        m_connected = connected;
        m_encrypted = encrypted;
    }
    if (m_connected)
        m_cwd = cwd;
    if (c == Command::List)
        m_entries = ok ? entries : QList<FtpEntry>();   // a failed listing leaves no stale entries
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
    if (!isSafeRemoteName(user) && !user.isEmpty())
        return refuse(QStringLiteral("Uživatelské jméno obsahuje nepovolený znak."));
    if (password.contains(QLatin1Char('\r')) || password.contains(QLatin1Char('\n')) || password.contains(QChar(0)))
        return refuse(QStringLiteral("Heslo obsahuje nepovolený znak."));
    if (!begin(Command::Connect, {}, {}, false))
        return false;
    m_server = server.trimmed();
    m_connected = false;
    m_encrypted = false;
    m_entries.clear();
    const Params p{m_mode, m_type, m_tls, m_caFile, m_verifyPeer, m_connectTimeout};
    const QString u = user.isEmpty() ? QStringLiteral("anonymous") : user;
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w, p, host, port, u, password] { w->connectTo(p, host, port, u, password); },
                              Qt::QueuedConnection);
    return true;
}

void FtpSession::CloseConnection()
{
    if (m_busy)
        m_cancel->store(true);
    const bool was = m_connected;
    m_connected = false;
    m_encrypted = false;
    m_entries.clear();
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w] { w->close(); }, Qt::QueuedConnection);
    if (was)
        emit disconnected();
}

#define FTP_PARAMS Params{m_mode, m_type, m_tls, m_caFile, m_verifyPeer, m_connectTimeout}

bool FtpSession::SetFTPDirectory(const QString &dir)
{
    if (!begin(Command::Cd, dir, dir, true, true))
        return false;
    const Params p = FTP_PARAMS;
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w, p, dir] { w->cd(p, dir); }, Qt::QueuedConnection);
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
    if (localPath.trimmed().isEmpty())
        return refuse(QStringLiteral("Chybí místní soubor."));
    if (!begin(Command::Upload, remoteName, remoteName, true, true))
        return false;
    const Params p = FTP_PARAMS;
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w, p, localPath, remoteName] { w->upload(p, localPath, remoteName); },
                              Qt::QueuedConnection);
    return true;
}

bool FtpSession::FTPDownloadFile(const QString &localPath, const QString &remoteName)
{
    if (localPath.trimmed().isEmpty())
        return refuse(QStringLiteral("Chybí místní soubor."));
    if (!begin(Command::Download, remoteName, remoteName, true, true))
        return false;
    const Params p = FTP_PARAMS;
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w, p, localPath, remoteName] { w->download(p, localPath, remoteName); },
                              Qt::QueuedConnection);
    return true;
}

bool FtpSession::RenameFTPFile(const QString &existing, const QString &newName)
{
    if (!begin(Command::Rename, existing, newName, true, true))
        return false;
    const Params p = FTP_PARAMS;
    const QStringList cmds{QStringLiteral("RNFR ") + remotePath(m_cwd, existing),
                           QStringLiteral("RNTO ") + remotePath(m_cwd, newName)};
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w, p, cmds] { w->quote(p, Command::Rename, cmds); }, Qt::QueuedConnection);
    return true;
}

bool FtpSession::DeleteFTPFile(const QString &remoteName)
{
    if (!begin(Command::Delete, remoteName, remoteName, true, true))
        return false;
    const Params p = FTP_PARAMS;
    const QStringList cmds{QStringLiteral("DELE ") + remotePath(m_cwd, remoteName)};
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w, p, cmds] { w->quote(p, Command::Delete, cmds); }, Qt::QueuedConnection);
    return true;
}

bool FtpSession::CreateFTPDirectory(const QString &dir)
{
    if (!begin(Command::MkDir, dir, dir, true, true))
        return false;
    const Params p = FTP_PARAMS;
    const QStringList cmds{QStringLiteral("MKD ") + remotePath(m_cwd, dir)};
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w, p, cmds] { w->quote(p, Command::MkDir, cmds); }, Qt::QueuedConnection);
    return true;
}

bool FtpSession::RemoveFTPDirectory(const QString &dir)
{
    if (!begin(Command::RmDir, dir, dir, true, true))
        return false;
    const Params p = FTP_PARAMS;
    const QStringList cmds{QStringLiteral("RMD ") + remotePath(m_cwd, dir)};
    FtpWorker *w = m_worker;
    QMetaObject::invokeMethod(w, [w, p, cmds] { w->quote(p, Command::RmDir, cmds); }, Qt::QueuedConnection);
    return true;
}

void FtpSession::cancel()
{
    if (m_busy)
        m_cancel->store(true);
}

bool FtpSession::waitForFinished(int msecs)
{
    if (!m_busy)
        return true;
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
    return !m_busy;
}

#include "ftpsession.moc"
