// libFuzzer target: feed normalisation and line parsing, news lines, record-line
// splitting and the text repair, on arbitrary bytes.
#include "platform/codepage.h"
#include "platform/recordfile.h"
#include "rss/feedparse.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString normalised = Feed::normalize(bytes);

    // Normalised text: no double quote, no tab, line ends only as inserted CR LF.
    check(!normalised.contains(QLatin1Char('"')));
    check(!normalised.contains(QLatin1Char('\t')));
    for (qsizetype i = 0; i < normalised.size(); ++i) {
        if (normalised.at(i) == QLatin1Char('\r'))
            check(i + 1 < normalised.size() && normalised.at(i + 1) == QLatin1Char('\n'));
        if (normalised.at(i) == QLatin1Char('\n'))
            check(i > 0 && normalised.at(i - 1) == QLatin1Char('\r'));
    }
    // Normalising again changes nothing but the line breaks it already made.
    check(Feed::normalize(Cp1250::encode(normalised)).remove(QStringLiteral("\r\n"))
          == QString(normalised).remove(QStringLiteral("\r\n")));

    // The raw bytes as a normalised file too (the parser reads whatever lines it gets).
    for (const QString &text : {normalised, Cp1250::decode(bytes)}) {
        const Feed::ParseResult r = Feed::parse(text);
        if (!r.ok())
            continue;
        const QStringList lines = Feed::newsLines(r);
        check(lines.size() == r.items.size() + 1);
        for (const QString &line : lines) {
            const QStringList fields = RecordLine::split(line);
            if (text.contains(QLatin1Char('"'))) {
                // Unnormalised text may hold quotes that shift fields; it must not crash.
                for (const QString &f : fields)
                    Feed::RepairFeedText(f);
                continue;
            }
            check(fields.size() == 9);
            check(RecordLine::make(fields) == line);
            for (const QString &f : fields) {
                check(!f.contains(QLatin1Char('\r')) && !f.contains(QLatin1Char('\n')));
                Feed::RepairFeedText(f);
            }
        }
        bool lossless = false;
        Cp1250::encode(lines.join(QStringLiteral("\r\n")), &lossless);
        check(lossless);
    }
    return 0;
}
