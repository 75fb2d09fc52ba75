// libFuzzer target: the address history of the web window, "\data\location.txt"
// (WebText::LoadLocation / SaveLocation / addLocation / completionIndex).  Any
// file reads; what was read is written and reads back the same; adding an
// address keeps a list of at most 20 entries at most 20 long, and the completion
// names an entry that begins with what was typed.
#include "web/webtext.h"
#include "fuzzfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QString path = fuzzTempPath("location", "location.txt");
    static const QString again = fuzzTempPath("location", "location2.txt");
    fuzzWriteFile(path, bytes);
    QStringList list = WebText::LoadLocation(path);
    for (const QString &l : list)
        fuzzCheck(!l.contains(QLatin1Char('\r')) && !l.contains(QLatin1Char('\n')));
    fuzzCheck(WebText::SaveLocation(again, list));
    fuzzCheck(WebText::LoadLocation(again) == list);

    for (const QString &head : {list.value(0).left(3), list.value(list.size() / 2).left(1), QString()}) {
        const int i = WebText::completionIndex(list, head);
        if (head.isEmpty())
            fuzzCheck(i == -1);
        if (i >= 0)
            fuzzCheck(list.at(i).startsWith(head, Qt::CaseInsensitive));
    }
    if (list.size() > WebText::kMaxLocations)
        list = list.mid(0, WebText::kMaxLocations);
    const QString address = list.value(list.size() - 1) + QStringLiteral("/x");
    const bool added = WebText::addLocation(list, address);
    fuzzCheck(list.size() <= WebText::kMaxLocations);
    if (added)
        fuzzCheck(list.first() == address);
    fuzzCheck(list.contains(address));
    return 0;
}
