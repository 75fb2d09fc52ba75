// One long line in the editor: a file of a single line of the given length (in
// thousands of characters) opened in a text document's control as the program
// opens it (plain control, shown in a window of 1000 x 700), and the figures of
// the time until it is shown, the time of one key typed in the middle of the line,
// and the growth of the resident memory (VmRSS).  With --pieces N the file opens
// as the program opens lines too long to lay out (pieces of N characters,
// read-only; no typing then).  Files of 0xFF bytes and of text with a NUL every
// ten bytes are measured with --ff and --nul.
//
//   bench_longlines [--pieces N] [--ff|--nul] [kchars ...]     (default: 128 512 1150)
#include "platform/richtextbox.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {
long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

QByteArray makeLine(qint64 chars, const QString &kind)
{
    QByteArray out;
    out.reserve(chars);
    if (kind == QLatin1String("ff"))
        return QByteArray(chars, '\xFF');
    const QByteArray word = kind == QLatin1String("nul") ? QByteArray("abcdefghi") + '\0'
                                                         : QByteArray("var a=function(b){return b+1};");
    while (out.size() < chars)
        out += word;
    out.truncate(chars);
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int pieces = 0;
    bool anywhere = false;
    QString kind = QStringLiteral("js");
    QList<qint64> sizes;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--pieces") && i + 1 < args.size())
            pieces = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--anywhere"))
            anywhere = true;
        else if (args.at(i) == QLatin1String("--ff"))
            kind = QStringLiteral("ff");
        else if (args.at(i) == QLatin1String("--nul"))
            kind = QStringLiteral("nul");
        else
            sizes << args.at(i).toLongLong() * 1000;
    }
    if (sizes.isEmpty())
        sizes = {128000, 512000, 1150000};
    QTemporaryDir dir;
    std::printf("%-10s %-6s %8s %12s %14s %10s\n", "kchars", "kind", "pieces", "shown ms", "key (middle) ms", "RSS +MB");
    for (qint64 n : sizes) {
        const QString path = dir.filePath(QStringLiteral("line.txt"));
        {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(makeLine(n, kind));
        }
        const long before = rssKb();
        QMainWindow top;
        auto *box = new RichTextBox(RichTextBox::Kind::Plain);
        box->allowTurningRich();
        box->setPieceLength(pieces);
        if (anywhere)
            box->plainEdit()->setWordWrapMode(QTextOption::WrapAnywhere);
        top.setCentralWidget(box);
        top.resize(1000, 700);
        top.show();
        QTest::qWaitForWindowExposed(&top);
        QElapsedTimer t;
        t.start();
        box->LoadFile(path);
        box->editor()->viewport()->repaint();
        QApplication::processEvents();
        const qint64 shown = t.elapsed();
        double key = -1;
        if (!box->showsPieces()) {
            box->setSelStart(int(n / 2));
            box->SetFocus();
            QApplication::processEvents();
            t.restart();
            const int keys = 5;
            for (int k = 0; k < keys; ++k) {
                QTest::keyClick(box->editor(), Qt::Key_X);
                box->editor()->viewport()->repaint();
                QApplication::processEvents();
            }
            key = double(t.elapsed()) / keys;
        }
        std::printf("%-10lld %-6s %8d %12lld %14.1f %10.0f\n", n / 1000, qPrintable(kind), pieces, shown, key,
                    (rssKb() - before) / 1024.0);
        std::fflush(stdout);
    }
    return 0;
}
