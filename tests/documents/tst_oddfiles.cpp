// Paths that exist but are no regular file, given on the command line or chosen
// in the open dialog: a named pipe, a device that never ends, a loop of symbolic
// links.  Each is said for what it is, nothing is read (a pipe never makes the
// program wait), and no document is left behind.
#include "testregistry.h"
#include "appfixture.h"

#include "documents/docwindow.h"
#include "documents/filecommands.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <atomic>
#include <chrono>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// Should the program open the pipe for reading, it would wait for a writer: a
// writer that comes when a reader is there lets it go on (it then reads nothing),
// so a fault shows as a failed check instead of a test that never ends.
class PipeRescue
{
public:
    explicit PipeRescue(const QString &path)
        : m_path(QFile::encodeName(path))
        , m_thread([this] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!m_stop && std::chrono::steady_clock::now() < until) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {   // only succeeds while someone reads
                    m_reader = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        })
    {
    }
    ~PipeRescue()
    {
        m_stop = true;
        m_thread.join();
    }
    bool readerSeen() const { return m_reader; }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_reader{false};
    std::thread m_thread;
};
} // namespace

class TestOddFiles : public QObject
{
    Q_OBJECT
private:
    AppFixture f;

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void saidForWhatTheyAre_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("viaDialog");
        QTest::addColumn<QString>("said");
        for (bool dialog : {false, true}) {
            const char *how = dialog ? "dialog" : "command line";
            QTest::addRow("fifo, %s", how) << "fifo" << dialog << "není obyčejný soubor, ale pojmenovaná roura (FIFO).";
            QTest::addRow("/dev/zero, %s", how) << "zero" << dialog << "není obyčejný soubor, ale znakové zařízení.";
            QTest::addRow("symlink loop, %s", how) << "loop" << dialog << "nelze otevřít: smyčka symbolických odkazů.";
            QTest::addRow("folder, %s", how) << "folder" << dialog << "je složka, ne soubor.";
        }
    }

    void saidForWhatTheyAre()
    {
        QFETCH(QString, kind);
        QFETCH(bool, viaDialog);
        QFETCH(QString, said);
        QString path;
        if (kind == QLatin1String("fifo")) {
            path = f.dir + QStringLiteral("/roura");
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("zero")) {
            path = QStringLiteral("/dev/zero");
        } else if (kind == QLatin1String("loop")) {
            path = f.dir + QStringLiteral("/a");
            QVERIFY(QFile::link(f.dir + QStringLiteral("/b"), path));
            QVERIFY(QFile::link(path, f.dir + QStringLiteral("/b")));
        } else {
            path = f.dir + QStringLiteral("/slozka");
            QVERIFY(QDir().mkpath(path));
        }
        const qsizetype before = f.docs().documents().size();
        std::optional<PipeRescue> rescue;
        if (kind == QLatin1String("fifo"))
            rescue.emplace(path);
        f.dialogs->clear();
        if (viaDialog) {
            f.openAnswers = {path};
            Documents::OpenDocument(f.docs());
        } else {
            QVERIFY(!Documents::OpenDocumentFile(f.docs(), path));
        }
        QVERIFY(!rescue || !rescue->readerSeen());
        const QList<Dialogs::Request> messages = f.dialogs->requests(Dialogs::Kind::Message);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().text.contains(said), qPrintable(messages.first().text));
        QVERIFY(messages.first().text.contains(QDir::toNativeSeparators(path)));
        QVERIFY(!messages.first().text.contains(QLatin1String("nebyl nalezen")));
        QCOMPARE(f.docs().documents().size(), before);
    }

    // The editor's own reading refuses them too (the other windows that load files).
    void editorRefusesFifo()
    {
        const QString path = f.dir + QStringLiteral("/roura2");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        PipeRescue rescue(path);
        DocWindow *w = f.docs().newDocument();
        QString error;
        QVERIFY(!w->rtbText->LoadFile(path, &error));
        QVERIFY(!rescue.readerSeen());
        QVERIFY(error.contains(QStringLiteral("pojmenovaná roura")));
    }
};

VARNEL_TEST(TestOddFiles)
#include "tst_oddfiles.moc"
