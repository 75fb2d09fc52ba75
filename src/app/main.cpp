#include "app/frmintro.h"
#include "platform/appinfo.h"
#include "platform/paths.h"
#include "app/mdimain.h"
#include "app/recoverycopies.h"
#include "app/signalwatcher.h"
#include "app/singleinstance.h"
#include "documents/docwindow.h"
#include "documents/filecommands.h"
#include "platform/dialogs.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QPointer>
#include <QSessionManager>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {
const char kUsage[] =
    "Použití: varnel [volby] [soubor…]\n"
    "\n"
    "Varnel Text Editor – textový editor pro tvorbu webových stránek.\n"
    "Zadané soubory otevře v editoru.\n"
    "\n"
    "Volby:\n"
    "  -h, --help       vypíše tuto nápovědu a skončí\n"
    "  -v, --version    vypíše verzi programu a skončí\n"
    "  --new-instance   otevře nové hlavní okno, i když program už běží\n"
    "                   (jinak soubory převezme již spuštěný program)\n"
    "  --               všechny další argumenty jsou názvy souborů\n"
    "\n"
    "Program přijímá také obvyklé volby knihovny Qt (např. -platform, -style).\n";

// Options the toolkit takes itself; the first list takes a value.
bool isToolkitOption(const std::string &name, bool *takesValue)
{
    static const char *const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                            "qwindowgeometry", "qwindowtitle", "qwindowicon", "style",
                                            "stylesheet", "display", "geometry", "session", "name", "title",
                                            "visual", "qmljsdebugger"};
    static const char *const flags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability"};
    for (const char *o : withValue)
        if (name == o) {
            *takesValue = true;
            return true;
        }
    for (const char *o : flags)
        if (name == o) {
            *takesValue = false;
            return true;
        }
    return false;
}

enum class CommandLine { Run, RunAlone, Help, Version, Error };

// Reads the command line before anything needs a display: the file names in
// order, or what to print instead of starting.
CommandLine parseCommandLine(int argc, char **argv, QStringList *files, QByteArray *platform, std::string *bad)
{
    bool onlyFiles = false;
    CommandLine result = CommandLine::Run;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (onlyFiles || a.size() < 2 || a[0] != '-') {
            files->append(QString::fromLocal8Bit(argv[i]));
            continue;
        }
        if (a == "--") {
            onlyFiles = true;
            continue;
        }
        if (a == "-h" || a == "--help" || a == "-?")
            return CommandLine::Help;
        if (a == "-v" || a == "--version")
            return CommandLine::Version;
        if (a == "--new-instance") {
            result = CommandLine::RunAlone;
            continue;
        }
        std::string name = a.substr(a[1] == '-' ? 2 : 1);
        const std::string::size_type eq = name.find('=');
        const bool inlineValue = eq != std::string::npos;
        if (inlineValue)
            name.erase(eq);
        bool takesValue = false;
        if (!isToolkitOption(name, &takesValue)) {
            *bad = a;
            return CommandLine::Error;
        }
        if (takesValue && !inlineValue) {
            if (i + 1 >= argc) {
                *bad = a;
                return CommandLine::Error;
            }
            ++i;
        }
        if (name == "platform")
            *platform = inlineValue ? QByteArray(a.c_str() + a.find('=') + 1) : QByteArray(argv[i]);
    }
    return result;
}

// The main window while the event loop runs: a program ended from inside the
// loop (the toolkit does so when the display connection breaks) writes the
// recovery copies on its way out.
QPointer<mdiMain> g_main;
bool g_inLoop = false;

void writeCopiesOnUnexpectedExit()
{
    if (!g_inLoop || !g_main)
        return;
    g_inLoop = false;
    std::fprintf(stderr, "Varnel Text Editor: program končí bez displeje, kopie neuložených dokumentů jsou uloženy (%d).\n",
                 g_main->recovery()->writeAllNow());
}

// The main window destroyed from outside (a window manager that crashed, a tool
// that destroys windows): the program cannot be seen any more and would keep its
// unsaved documents invisibly.  X reports the window's destruction; a window the
// toolkit replaces itself has another id by the time the report comes.
class WindowLossFilter : public QAbstractNativeEventFilter
{
public:
    std::function<void()> onLost;
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t" || !g_main || !onLost)
            return false;
        // xcb_destroy_notify_event_t, without the xcb headers.
        struct DestroyNotify {
            quint8 responseType, pad0;
            quint16 sequence;
            quint32 event, window;
        };
        const auto *ev = static_cast<const DestroyNotify *>(message);
        if ((ev->responseType & 0x7f) != 17 /* XCB_DESTROY_NOTIFY */)
            return false;
        if (g_main->internalWinId() && ev->window == quint32(g_main->internalWinId()))
            onLost();
        return false;
    }
};

// VARNEL_TEST_RECOVERY=restore|discard|later answers the recovery dialog the way
// a user would (tests of the whole program); nothing else is answered by it.
std::unique_ptr<Dialogs::Script> recoveryTestScript()
{
    const QByteArray how = qgetenv("VARNEL_TEST_RECOVERY");
    if (how.isEmpty())
        return nullptr;
    auto script = std::make_unique<Dialogs::Script>();
    script->answerer = [how](const Dialogs::Request &r) -> QVariant {
        if (r.kind == Dialogs::Kind::Window && r.window && r.window->objectName() == QLatin1String("frmRecovery")) {
            std::fprintf(stderr, "recovery offered\n");
            return how == "restore" ? 1 : how == "discard" ? 2 : 0;
        }
        if (r.kind == Dialogs::Kind::Message)
            return int(QMessageBox::Yes);
        return QVariant();
    };
    return script;
}

bool haveDisplay(const QByteArray &platformOption)
{
    const QByteArray platform = platformOption.isEmpty() ? qgetenv("QT_QPA_PLATFORM") : platformOption;
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}
} // namespace

int main(int argc, char **argv)
{
    // VARNEL_STARTUP_TIMES=1: the start-up's steps in ms since the program started (benchmark).
    QElapsedTimer clock;
    clock.start();
    const bool times = qEnvironmentVariableIsSet("VARNEL_STARTUP_TIMES");
    auto mark = [&](const char *what) {
        if (times)
            std::fprintf(stderr, "%6lld ms  %s\n", static_cast<long long>(clock.elapsed()), what);
    };
    QStringList files;
    QByteArray platformOption;
    std::string badOption;
    bool alone = false;
    switch (parseCommandLine(argc, argv, &files, &platformOption, &badOption)) {
    case CommandLine::Help:
        std::fputs(kUsage, stdout);
        return 0;
    case CommandLine::Version:
        std::printf("Varnel Text Editor %s\n", VARNEL_VERSION);
        return 0;
    case CommandLine::Error:
        std::fprintf(stderr, "varnel: neznámá nebo neúplná volba „%s“.\n"
                             "Seznam voleb vypíše příkaz „varnel --help“.\n", badOption.c_str());
        return 2;
    case CommandLine::RunAlone:
        alone = true;
        break;
    case CommandLine::Run:
        break;
    }
    for (QString &f : files)
        f = QFileInfo(f).absoluteFilePath();
    if (!haveDisplay(platformOption)) {
        std::fprintf(stderr, "Varnel Text Editor: není k dispozici žádný grafický displej (proměnná DISPLAY není nastavena).\n"
                             "Spusťte program v grafickém prostředí, nebo např. pomocí xvfb-run.\n");
        return 2;
    }
    QApplication app(argc, argv);
    // A program already running takes the files and comes to the front.  It
    // answers within 2 s when it shows its window; otherwise this one runs.
    SingleInstance instance;
    if (!alone) {
        switch (SingleInstance::handOver(files)) {
        case SingleInstance::HandOver::Done:
            mark("files handed over");
            return 0;
        case SingleInstance::HandOver::NoProgram:
            instance.listen();
            break;
        case SingleInstance::HandOver::NoAnswer:
            // The running program is busy or has lost its window: this one
            // runs beside it and leaves its socket alone.
            mark("no answer from the running program");
            break;
        }
    }
    QApplication::setApplicationName(QStringLiteral("varnel"));
    // No application display name: the system would append it to every window's
    // title, and the captions are the program's own ("Varnel Text Editor").
    QApplication::setApplicationVersion(QStringLiteral(VARNEL_VERSION));
    QApplication::setOrganizationName(QStringLiteral("varnel"));
    // The desktop entry's name: the window system finds the entry (and its icon) by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.varnel.TextEditor"));
    {
        QIcon icon;
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            icon.addFile(QStringLiteral(":/appicon/varnel-%1.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
    }

    // Qt's own dialogs and buttons in Czech.
    auto *qtTr = new QTranslator(&app);
    if (qtTr->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTr);

    // Icons from the installed theme, also outside a desktop session.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    // The program's fonts fall back to a metric-compatible one.
    QFont::insertSubstitution(QStringLiteral("Arial CE"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

    if (times)
        std::fprintf(stderr, "program directory: %s\n", qPrintable(Paths::ProgramDir()));
    mark("application ready");
    auto *intro = new frmIntro;
    intro->show();
    mark("splash shown");
    QPointer<mdiMain> main;
    QStringList waiting;   // handed over before the main window was ready
    // Files are taken only while the program shows its window (during the start
    // they wait for it); a program whose window is gone lets the next start run.
    instance.acceptFiles = [&] { return !main || main->isVisible(); };
    // Signals end the program through the event loop, with the copies and the
    // settings written.
    SignalWatcher signalWatcher;
    signalWatcher.install();
    QObject::connect(&signalWatcher, &SignalWatcher::signalled, &app, [&](int sig) {
        if (times)
            std::fprintf(stderr, "signal %d\n", sig);
        if (main)
            main->endWithoutQuestions();
        else
            QCoreApplication::quit();
    });
    // The main window or the display gone: the copies are written and the program ends.
    WindowLossFilter windowLoss;
    windowLoss.onLost = [&] {
        if (times)
            std::fprintf(stderr, "main window lost\n");
        QTimer::singleShot(0, &app, [&] {
            if (main)
                main->endWithoutQuestions();
        });
    };
    app.installNativeEventFilter(&windowLoss);
    // The session's end: the close questions when the session lets the program
    // ask, else the same path as a signal.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [&](QSessionManager &manager) {
        if (!main)
            return;
        if (manager.allowsInteraction()) {
            const bool closed = main->docs()->closeAllDocuments();
            manager.release();
            if (!closed)
                manager.cancel();
        } else {
            main->recovery()->writeAllNow();
        }
    });
    auto openFiles = [&](const QStringList &list) {
        for (const QString &f : list)
            if (Documents::OpenDocumentFile(*main->docs(), f) && times)
                std::fprintf(stderr, "opened: %s\n", qPrintable(f));
    };
    QObject::connect(&instance, &SingleInstance::filesReceived, &app, [&](const QStringList &list) {
        if (!main) {
            waiting += list;
            return;
        }
        if (main->isMinimized())
            main->showNormal();
        main->raise();
        main->activateWindow();
        openFiles(list);
        mark("handed-over files opened");
    });
    QObject::connect(intro, &frmIntro::timeToLoad, &app, [&] {
        mark("splash timer");
        main = new mdiMain;
        main->setAttribute(Qt::WA_DeleteOnClose);
        mark("main window made");
        main->Load([&, intro](int stage, const QString &text) {
            mark(qPrintable(text));
            intro->showStage(stage, text);
        });
        main->show();
        mark("main window shown");
        intro->close();
        intro->deleteLater();
        g_main = main;
        {
            const std::unique_ptr<Dialogs::Script> script = recoveryTestScript();
            main->offerRecovery();
        }
        if (times)
            for (DocWindow *w : main->docs()->documents())
                std::fprintf(stderr, "restored: %s\n", qPrintable(w->filePath().isEmpty() ? w->defaultCaption() : w->filePath()));
        mark("recovery dialog done");
        openFiles(files + waiting);
        waiting.clear();
        if (!files.isEmpty()) {
            mark("files opened");
            QTimer::singleShot(0, &app, [&] { mark("first events after opening"); });
        }
    });
    std::atexit(writeCopiesOnUnexpectedExit);
    g_inLoop = true;
    const int code = app.exec();
    g_inLoop = false;
    return code;
}
