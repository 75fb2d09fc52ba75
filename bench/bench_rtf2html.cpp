// RTF to HTML on a large document: builds a Czech text with formatting (bold, italic,
// underline, colours, fonts, sizes, alignment, bullets), writes it with the rich text
// control's RTF writer until the RTF holds at least the asked size, converts it to
// HTML and prints the times.  The RTF is kept in a file so that other converters can
// be timed on the same input.
//
//   bench_rtf2html [output.rtf] [megabytes]
//   (defaults: bench_rtf2html.rtf beside the program, 5)
#include "convert/rtftohtml.h"
#include "platform/rtfio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cstdio>

namespace {
// The pool mixes accented Czech words with the RTF control characters {, } and backslash and two
// characters outside Latin-1, so the written RTF has to carry escapes for all of them.
const char *const kWords[] = {
    "Příliš", "žluťoučký", "kůň", "úpěl", "ďábelské", "ódy", "a", "šel", "přes", "řeku", "k", "černému",
    "lesu", "kde", "čekala", "stará", "bříza", "s", "větvemi", "plnými", "rosy", "Večer", "se", "vrátil",
    "domů", "unavený", "ale", "šťastný", "že", "viděl", "západ", "slunce", "nad", "horami", "Ještě",
    "dlouho", "potom", "vyprávěl", "o", "cestě", "dětem", "u", "kamen", "{", "}", "\\", "€", "Ω"};
constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));

// Appends the given number of paragraphs, each of 6 to 11 runs of 3 to 10 words, inside one edit
// block so that the whole build is a single undo step.
void buildDocument(QTextDocument &doc, int paragraphs)
{
    QTextCursor c(&doc);
    c.beginEditBlock();
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListDisc);
    lf.setIndent(1);
    const QColor colours[] = {QColor(200, 0, 0), QColor(0, 100, 0), QColor(0, 0, 160)};
    const char *const fonts[] = {"Arial", "Times New Roman", "Courier New"};
    // A fixed seed with its own linear congruential step gives the same document on every run for
    // a given paragraph count.
    unsigned seed = 12345;
    auto rnd = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        // Takes the upper bits, because the low bits of this generator repeat with short periods;
        // rnd(3) returns (seed >> 16) % 3, a value from 0 to 2.
        return int((seed >> 16) % unsigned(n));
    };
    for (int p = 0; p < paragraphs; ++p) {
        QTextBlockFormat bf;
        // Centred when p % 7 == 0, otherwise right when p % 11 == 0, otherwise left; p = 77 is
        // centred because 7 is tested first.
        bf.setAlignment(p % 7 == 0 ? Qt::AlignHCenter : p % 11 == 0 ? Qt::AlignRight : Qt::AlignLeft);
        if (p % 13 == 0) {
            // A hanging indent: the first line starts 24 to the left of the 48 margin.
            bf.setLeftMargin(48);
            bf.setTextIndent(-24);
        }
        // A new document already holds one empty block, so the first paragraph takes its format
        // instead of leaving an empty paragraph in front.
        if (p > 0)
            c.insertBlock(bf, QTextCharFormat());
        else
            c.setBlockFormat(bf);
        // Paragraphs with p % 17 of 14, 15 or 16 (14, 15, 16, 31, ...) each become a disc list of
        // their own.
        if (p % 17 >= 14)
            c.createList(lf);
        const int runs = 6 + rnd(6);
        for (int r = 0; r < runs; ++r) {
            QTextCharFormat f;
            // Cases 6 and 7 leave the run plain, so about a quarter of the runs carry no
            // formatting.
            switch (rnd(8)) {
            case 0: f.setFontWeight(QFont::Bold); break;
            case 1: f.setFontItalic(true); break;
            case 2: f.setFontUnderline(true); break;
            case 3: f.setForeground(colours[rnd(3)]); break;
            case 4: f.setFontFamilies({QString::fromLatin1(fonts[rnd(3)])}); break;
            case 5: f.setFontPointSize(8 + rnd(12)); break;
            default: break;
            }
            QString text;
            const int words = 3 + rnd(8);
            for (int w = 0; w < words; ++w) {
                text += QString::fromUtf8(kWords[rnd(kWordCount)]);
                text += QLatin1Char(' ');
            }
            c.insertText(text, f);
        }
    }
    c.endEditBlock();
}
} // namespace

int main(int argc, char **argv)
{
    // Lets the program run without a display unless the caller picked a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QCoreApplication::applicationDirPath() + QStringLiteral("/bench_rtf2html.rtf");
    // A size that does not parse gives 0, so the loop below stops after its first pass.
    const double megabytes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 5.0;
    const qint64 target = qint64(megabytes * 1024 * 1024);
    const QFont base(QStringLiteral("Arial"), 10);

    QElapsedTimer t;
    QByteArray rtf;
    int paragraphs = 2000;
    qint64 buildMs = 0, writeMs = 0;
    // Rebuilds the whole document, scaling the paragraph count by the shortfall plus 2 %, until
    // the RTF reaches the target: 2000 paragraphs giving 1 MB of a 5 MB target become int(2000 * 5
    // * 1.02) + 1 = 10201. The times printed are those of the last pass.
    for (;;) {
        QTextDocument doc;
        doc.setDefaultFont(base);
        t.start();
        buildDocument(doc, paragraphs);
        buildMs = t.elapsed();
        t.start();
        rtf = RtfIO::write(&doc, base);
        writeMs = t.elapsed();
        if (rtf.size() >= target)
            break;
        paragraphs = int(paragraphs * (double(target) / double(rtf.size())) * 1.02) + 1;
    }
    QFile f(out);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(rtf) != rtf.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    f.close();
    std::printf("document: %d paragraphs, built in %lld ms\n", paragraphs, buildMs);
    std::printf("RTF written by the control's writer: %.2f MB in %lld ms -> %s\n", rtf.size() / 1048576.0,
                writeMs, qPrintable(out));

    // Latin-1 maps each byte to one character, so the converter sees the RTF bytes unchanged.
    const QString text = QString::fromLatin1(rtf);
    t.start();
    XToHtml conv;
    const bool ok = conv.ConvertRTF(text);
    const QString html = conv.HTML();
    const qint64 convMs = t.elapsed();
    std::printf("RTF to HTML: %s, %.2f MB of HTML in %lld ms\n", ok ? "ok" : "FAILED", html.toUtf8().size() / 1048576.0,
                convMs);

    t.start();
    QTextDocument back;
    RtfIO::read(rtf, &back, base);
    std::printf("RTF reader (for comparison): %lld ms, %d paragraphs\n", t.elapsed(), back.blockCount());
    // The exit code reflects the conversion only; the reader's result is not checked.
    return ok ? 0 : 1;
}
