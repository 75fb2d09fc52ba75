// libFuzzer target: the colouring scanner of HTML source (Coloring::Scanner).  The
// input (UTF-8) is scanned twice, once with its line breaks as CR LF and once as
// the editor's paragraph separator: the characters other than line breaks get the
// same colours either way.  Every pass on its own takes any start and end (the
// first bytes of the input choose them).  Runs stay inside the text, in order,
// without overlap, each of one known colour.
#include "web/colorizer.h"
#include "fuzzfile.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
void checkRuns(const std::vector<Coloring::Run> &runs, const QString &text)
{
    int last = 0;
    for (const Coloring::Run &r : runs) {
        fuzzCheck(r.start >= last && r.length > 0 && r.start + r.length <= text.size());
        fuzzCheck(r.slot > Coloring::None && r.slot < Coloring::SlotCount);
        last = r.start + r.length;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    const int start = int(int8_t(data[0])), end = int(int8_t(data[1]));
    const unsigned pass = data[2] % 6;
    QString plain = QString::fromUtf8(reinterpret_cast<const char *>(data) + 3, qsizetype(size - 3));
    // One line break per '\n'; other CRs and separators become blanks.
    plain.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    QString crlf = plain, para = plain;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    para.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);

    const std::vector<Coloring::Run> a = Coloring::scan(crlf, QLatin1Char('\r'));
    const std::vector<Coloring::Run> b = Coloring::scan(para, QChar::ParagraphSeparator);
    checkRuns(a, crlf);
    checkRuns(b, para);
    Coloring::Scanner sa(crlf, QLatin1Char('\r'));
    Coloring::Scanner sb(para, QChar::ParagraphSeparator);
    sa.ColorColoringCode();
    sb.ColorColoringCode();
    fuzzCheck(sa.paint().size() == size_t(crlf.size()) && sb.paint().size() == size_t(para.size()));
    for (qsizetype i = 0, j = 0; i < para.size(); ++i, ++j) {
        if (para.at(i) == QChar::ParagraphSeparator) {
            ++j;   // CR LF: two characters
            continue;
        }
        fuzzCheck(sb.paint()[size_t(i)] == sa.paint()[size_t(j)]);
    }

    Coloring::Scanner one(crlf, QLatin1Char('\r'));
    switch (pass) {
    case 0: one.ColorColoringCode(start, end); break;
    case 1: one.ColorColoringSymbol(start, end); break;
    case 2: one.ColorColoringComment(start, end); break;
    case 3: one.ColorColoringComment1(start, end); break;
    case 4: one.ColorColoringComment2(start, end); break;
    default:   // its callers give positions inside the text
        if (!crlf.isEmpty())
            one.ColorColoringTag(std::abs(start) % int(crlf.size()), std::abs(end) % int(crlf.size()));
        break;
    }
    fuzzCheck(one.paint().size() == size_t(crlf.size()));
    checkRuns(one.runs(), crlf);
    return 0;
}
