// Shared runner: runs every registered test class; "-only Name" picks one class,
// other arguments go to Qt Test (for example a test function name or -v2).
#include "testregistry.h"
#include "testutil.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <memory>

std::vector<testreg::Entry> &testreg::entries()
{
    static std::vector<Entry> list;
    return list;
}

namespace {
QtMessageHandler g_previous = nullptr;
// The offscreen platform warns about window hints it does not support; that
// noise hides the messages that matter.
void filterMessages(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    if (msg.contains(QLatin1String("propagateSizeHints")))
        return;
    if (g_previous)
        g_previous(type, ctx, msg);
}
} // namespace

int main(int argc, char **argv)
{
    g_previous = qInstallMessageHandler(filterMessages);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("varnel-tests"));
    testutil::isolateEnvironment();

    QStringList args = app.arguments();
    QString only;
    int i = args.indexOf(QStringLiteral("-only"));
    if (i >= 0 && i + 1 < args.size()) {
        only = args.at(i + 1);
        args.remove(i, 2);
    }
    int failed = 0, ran = 0;
    for (const auto &e : testreg::entries()) {
        if (!only.isEmpty() && only != QLatin1String(e.name))
            continue;
        std::unique_ptr<QObject> obj(e.make());
        ++ran;
        if (QTest::qExec(obj.get(), args) != 0)
            ++failed;
    }
    std::printf("%d test classes run, %d failed\n", ran, failed);
    return failed ? 1 : 0;
}
