// libFuzzer target: record files (splitter and reader) on arbitrary bytes.  The
// first byte picks the number of fields a record needs (0 to 5), the rest is the
// file.  Checks that the three ways of treating a short record agree with each
// other, and that every record read is written back by the writer so that it
// reads the same.
#include "platform/codepage.h"
#include "platform/recordfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {
void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

int nonBlankLines(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    int n = 0;
    for (const QString &line : t.split(QLatin1Char('\n'))) {
        bool blank = true;
        for (const QChar c : line)
            blank = blank && (c == QLatin1Char(' ') || c == QLatin1Char('\t'));
        n += blank ? 0 : 1;
    }
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    using RecordFile::ShortRecord;
    const int fields = data[0] % 6;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString text = Cp1250::decode(bytes);

    QList<QStringList> stop, skip, pad;
    QString stopError, skipError, padError;
    const bool stopOk = RecordFile::parse(bytes, {fields, ShortRecord::Stop}, &stop, &stopError);
    const bool skipOk = RecordFile::parse(QStringView(text), {fields, ShortRecord::Skip}, &skip, &skipError);
    const bool padOk = RecordFile::parse(QStringView(text), {fields, ShortRecord::Pad}, &pad, &padError);

    // A short record is found by both Stop and Skip, with the same message; Pad never fails.
    check(stopOk == skipOk);
    check(stopError == skipError);
    check(stopOk == stopError.isEmpty());
    check(padOk && padError.isEmpty());
    // Stop keeps a prefix of what Skip keeps; Skip keeps a subset of what Pad keeps.
    check(stop.size() <= skip.size() && std::equal(stop.cbegin(), stop.cend(), skip.cbegin()));
    check(skip.size() <= pad.size());
    if (stopOk)
        check(stop == pad && skip == pad);
    // Every non-blank line is one record.
    check(pad.size() == nonBlankLines(text));

    for (const QStringList &r : std::as_const(pad)) {
        check(!r.isEmpty() && r.size() >= fields);
        for (const QString &f : r)
            check(!f.contains(QLatin1Char('"')) && !f.contains(QLatin1Char('\r')) && !f.contains(QLatin1Char('\n')));
        // The writer's line reads back as the same fields.
        check(RecordLine::split(RecordLine::make(r)) == r);
    }

    // Line ends: the same text with LF only reads alike.
    QString lf = text;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QList<QStringList> lfPad;
    RecordFile::parse(QStringView(lf), {fields, ShortRecord::Pad}, &lfPad);
    check(lfPad == pad);
    return 0;
}
