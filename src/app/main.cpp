#include "app/frmintro.h"
#include "platform/appinfo.h"
#include "app/mdimain.h"
#include "documents/filecommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

namespace {
bool haveDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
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
    if (!haveDisplay()) {
        std::fprintf(stderr, "Varnel Text Editor: není k dispozici žádný grafický displej (proměnná DISPLAY není nastavena).\n"
                             "Spusťte program v grafickém prostředí, nebo např. pomocí xvfb-run.\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varnel"));
    // No application display name: the system would append it to every window's
    // title, and the captions are the program's own ("Varnel Text Editor").
    QApplication::setApplicationVersion(QStringLiteral(VARNEL_VERSION));
    QApplication::setOrganizationName(QStringLiteral("varnel"));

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

    const QStringList files = app.arguments().mid(1);

    mark("application ready");
    auto *intro = new frmIntro;
    intro->show();
    mark("splash shown");
    mdiMain *main = nullptr;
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
        for (const QString &f : files)
            if (!f.startsWith(QLatin1Char('-')))
                Documents::OpenDocumentFile(*main->docs(), QFileInfo(f).absoluteFilePath());
        if (!files.isEmpty()) {
            mark("files opened");
            QTimer::singleShot(0, &app, [&] { mark("first events after opening"); });
        }
    });
    return app.exec();
}
