// libFuzzer target: the symbol replacement list (SymbolReplace::load) and its
// application (SymbolReplace::apply).  The input up to its first NUL byte is the
// list file, the rest (UTF-8) the text; the first two bytes of the text part
// place the anchor and the position.  Checks: loading either fails or yields
// pairs with a find text; the caret stays inside the text; the pairs applied
// all at once give what they give one after another; no pair means no change.
#include "web/symbolreplace.h"
#include "fuzzfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = bytes.indexOf('\0');
    const QByteArray file = cut < 0 ? bytes : bytes.left(cut);
    QByteArray rest = cut < 0 ? QByteArray() : bytes.mid(cut + 1);
    int anchor = 0, position = 0;
    if (rest.size() >= 2) {
        anchor = static_cast<unsigned char>(rest.at(0));
        position = static_cast<unsigned char>(rest.at(1));
        rest.remove(0, 2);
    }
    const QString text = QString::fromUtf8(rest);
    anchor = std::min<int>(anchor, int(text.size()));
    position = std::min<int>(position, int(text.size()));

    static const QString path = fuzzTempPath("symbolreplace", "convert_symbols.txt");
    fuzzWriteFile(path, file);
    QList<SymbolReplace::Pair> pairs;
    QString error;
    const bool ok = SymbolReplace::load(path, &pairs, &error);
    fuzzCheck(ok || !error.isEmpty());
    for (const SymbolReplace::Pair &p : pairs)
        fuzzCheck(!p.find.isEmpty());

    fuzzCheck(SymbolReplace::apply(text, {}) == text);
    // One pair at a time, so that a list whose replacements feed each other
    // ("a" -> "aa" a hundred times) stops before it fills the memory.
    QString step = text;
    int a = anchor, p = position;
    qsizetype used = 0;
    for (; used < pairs.size() && step.size() < (1 << 20); ++used) {
        step = SymbolReplace::apply(step, {pairs.at(used)}, &a, &p);
        fuzzCheck(a >= 0 && a <= step.size() && p >= 0 && p <= step.size());
    }
    int a2 = anchor, p2 = position;
    const QString whole = SymbolReplace::apply(text, pairs.mid(0, used), &a2, &p2);
    fuzzCheck(whole == step && a2 == a && p2 == p);
    return 0;
}
