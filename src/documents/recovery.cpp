/*
 * Writes recovery copies of documents to disk and reads them back. Each copy is an id-named pair
 * of files: the content and an index of key=value lines. snapshotInfo gathers the index facts from
 * a window, snapshot adds the text, and write stores the content first and then the index. copies
 * lists the index files that are readable and have content, and restore opens one of them as a
 * modified window. Every path is derived from the id and folder(), so setFolder changes where all
 * of these functions look.
 */
#include "recovery.h"

#include "docwindow.h"
#include "documenthost.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextDocument>
#include <algorithm>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {
// An empty value means folder() derives the path from the environment; setFolder fills or clears
// it.
QString g_folder;

// The first line of every index file; readIndex rejects any file whose trimmed first line differs.
const char kVersion[] = "varnel-recovery-1";

// One "key=value" line per field; values hold no line break (they are escaped).
QString escape(const QString &v)
{
    // The backslash is doubled before the other escapes are added, so a literal backslash followed
    // by "n" becomes backslash, backslash, "n" and is not read back as a line break.
    QString out = v;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return out;
}

// Reverses escape: an escaped "n" gives LF, an escaped "r" gives CR, and any other escaped
// character gives itself, so a doubled backslash gives one. A lone backslash at the end is kept.
QString unescape(const QString &v)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (c != QLatin1Char('\\') || i + 1 == v.size()) {
            out += c;
            continue;
        }
        const QChar n = v.at(++i);
        out += n == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : n == QLatin1Char('r') ? QChar(QLatin1Char('\r')) : n;
    }
    return out;
}

// QSaveFile writes to a temporary file and replaces path only on commit, so a failed or short
// write leaves the old file as it was. *error gets the device's message.
bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

// Tells whether pid is this program running. Zero or negative gives false, and our own pid gives
// true without a system call. Signal 0 only probes: success or EPERM (the process exists but
// belongs to another user) means a live process. When either /proc link cannot be read, it counts
// as running, so its copy is not offered.
bool processRuns(qint64 pid)
{
    if (pid <= 0)
        return false;
    if (pid == QCoreApplication::applicationPid())
        return true;
    if (::kill(pid_t(pid), 0) == 0 || errno == EPERM) {
        // A live process of that number that is not this program (numbers are
        // reused after a crash) does not hold the copy.
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
        if (exe.isEmpty() || self.isEmpty())
            return true;
        return QFileInfo(exe).fileName().startsWith(QFileInfo(self).fileName());
    }
    return false;
}

// Reads at most 64 KiB. Keys that are absent leave the caller's defaults in e, and unknown keys
// are ignored, so a file with only the version line still returns true.
bool readIndex(const QString &indexPath, Recovery::Entry *e)
{
    QFile f(indexPath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.read(64 * 1024);
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().trimmed() != QLatin1String(kVersion))
        return false;
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines without '=' (the version line among them) and lines with an empty key; the
        // split is at the first '=', so values may contain '='.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq);
        const QString value = unescape(line.mid(eq + 1));
        if (key == QLatin1String("original"))
            e->original = value;
        else if (key == QLatin1String("caption"))
            e->caption = value;
        else if (key == QLatin1String("kind"))
            e->web = value == QLatin1String("web");
        else if (key == QLatin1String("format"))
            e->rtf = value == QLatin1String("rtf");
        else if (key == QLatin1String("time"))
            e->time = QDateTime::fromString(value, Qt::ISODateWithMs);
        else if (key == QLatin1String("pid"))
            e->pid = value.toLongLong();
        else if (key == QLatin1String("encoding"))
            e->encoding = value.toInt();
        else if (key == QLatin1String("lineEnds"))
            e->lineEnds = value.toInt();
    }
    return true;
}
} // namespace

namespace Recovery {

// The override wins; otherwise XDG_STATE_HOME when it is set and absolute, else the home fallback.
QString folder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // The base directory specification: a relative path is invalid and ignored.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/varnel/recovery");
}

void setFolder(const QString &dir) { g_folder = dir; }

QString Entry::dataPath() const { return folder() + QLatin1Char('/') + id + QStringLiteral(".copy"); }
QString Entry::indexPath() const { return folder() + QLatin1Char('/') + id + QStringLiteral(".idx"); }

// Process 4242 and document 3 give "p4242-d3".
QString makeId(int documentNumber)
{
    return QStringLiteral("p%1-d%2").arg(QCoreApplication::applicationPid()).arg(documentNumber);
}

Snapshot snapshot(DocWindow *w, const QString &id)
{
    Snapshot s = snapshotInfo(w, id);
    // Text() is the document's own text (CR LF), the form setText takes back.
    s.content = s.entry.rtf ? w->rtbText->TextRTF() : w->rtbText->Text();
    return s;
}

Snapshot snapshotInfo(DocWindow *w, const QString &id)
{
    Snapshot s;
    Entry &e = s.entry;
    e.id = id;
    e.original = w->filePath();
    e.caption = w->defaultCaption();
    e.web = w->isWeb();
    // RTF where a save would write RTF (a rich text document that is new or
    // has an .rtf file); a text file keeps only its text when saved, so its copy
    // is that text.
    e.rtf = w->rtbText->isRich() && !w->isWeb()
            && (e.original.isEmpty() || e.original.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive));
    e.pid = QCoreApplication::applicationPid();
    e.encoding = w->rtbText->encoding();
    e.lineEnds = int(w->rtbText->lineEnds());
    e.time = QDateTime::currentDateTime();
    return s;
}

// The content goes before the index. A failure between them leaves content without an index, which
// copies() does not list, because it starts from the index files.
bool write(const Snapshot &s, QString *error)
{
    const QString dir = folder();
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("Složku %1 nelze vytvořit.").arg(QDir::toNativeSeparators(dir));
        return false;
    }
    // The copies are the user's documents: nobody else may read them.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const Entry &e = s.entry;
    if (!writeAtomically(e.dataPath(), s.content.toUtf8(), error))
        return false;
    QString index = QString::fromLatin1(kVersion) + QLatin1Char('\n');
    auto add = [&index](const char *key, const QString &value) {
        index += QLatin1String(key) + QLatin1Char('=') + escape(value) + QLatin1Char('\n');
    };
    add("original", e.original);
    add("caption", e.caption);
    add("kind", e.web ? QStringLiteral("web") : QStringLiteral("text"));
    add("format", e.rtf ? QStringLiteral("rtf") : QStringLiteral("text"));
    add("time", e.time.toString(Qt::ISODateWithMs));
    add("pid", QString::number(e.pid));
    add("encoding", QString::number(e.encoding));
    add("lineEnds", QString::number(e.lineEnds));
    return writeAtomically(e.indexPath(), index.toUtf8(), error);
}

// Removes the index first. The result is true also when neither file existed.
bool remove(const QString &id)
{
    Entry e;
    e.id = id;
    // The index first: a content file without one is never offered.
    QFile::remove(e.indexPath());
    QFile::remove(e.dataPath());
    return !QFile::exists(e.indexPath()) && !QFile::exists(e.dataPath());
}

QList<Entry> copies(bool leftOnly)
{
    QList<Entry> out;
    const QDir dir(folder());
    const QStringList names = dir.entryList({QStringLiteral("*.idx")}, QDir::Files);
    for (const QString &name : names) {
        Entry e;
        // Strips the four characters of ".idx" to get the id.
        e.id = name.chopped(4);
        if (!readIndex(dir.filePath(name), &e))
            continue;
        const QFileInfo data(e.dataPath());
        if (!data.isFile())
            continue;
        e.size = data.size();
        // Liveness is checked last, after the index and content have been read, so a skipped copy
        // costs one process probe.
        if (leftOnly && processRuns(e.pid))
            continue;
        out << e;
    }
    // Sorted by the time written, oldest first.
    std::sort(out.begin(), out.end(), [](const Entry &a, const Entry &b) { return a.time < b.time; });
    return out;
}

bool readContent(const Entry &e, QString *content, QString *error)
{
    QFile f(e.dataPath());
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    // write stored UTF-8, so the content is decoded as UTF-8 whatever the document's encoding.
    QStringDecoder utf8(QStringDecoder::Utf8);
    *content = utf8(bytes);
    return true;
}

DocWindow *restore(DocumentHost &h, const Entry &e, QString *error)
{
    QString content;
    if (!readContent(e, &content, error))
        return nullptr;
    // A window of the copy's kind, whatever mode the program is in.
    Settings &st = h.settings();
    // WebMode is switched only around newDocument and restored right after, so the user's mode
    // setting is unchanged.
    const bool mode = st.WebMode;
    st.WebMode = e.web;
    DocWindow *w = h.newDocument();
    st.WebMode = mode;
    if (!w) {
        if (error)
            *error = QStringLiteral("Okno dokumentu se nepodařilo vytvořit.");
        return nullptr;
    }
    // Loading and replacing the text must not count as edits; the history is reset once the copy's
    // text is in.
    w->TrackChanges = false;
    // The original file, when it is still there, gives the encoding facts a save
    // needs; the copy then replaces its content.
    const bool fromFile = !e.original.isEmpty() && QFileInfo(e.original).isFile() && w->rtbText->LoadFile(e.original);
    if (!fromFile) {
        w->rtbText->setEncoding(e.encoding);
        w->rtbText->setLineEnds(TextFile::LineEnds(e.lineEnds));
    }
    if (e.rtf)
        w->rtbText->setTextRTF(content);
    else
        w->rtbText->setText(content);
    w->history()->reset();
    w->TrackChanges = true;
    // With the original path set and reported to the host, a save writes the original file.
    if (!e.original.isEmpty()) {
        w->setFilePath(e.original);
        h.documentFileChanged(w, e.original, true);
    }
    // Marked modified last, after every load step, so the window asks before closing.
    w->setModified(true);
    w->UpdateUndoRedoState();
    return w;
}

} // namespace Recovery
