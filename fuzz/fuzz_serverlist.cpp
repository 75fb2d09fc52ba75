// libFuzzer target: the list of saved FTP servers (ServerList::parse).  The first
// byte chooses the form: odd, the rest is the stored form as it is; even, the
// rest is the plain form and is scrambled first (so the fuzzer reaches the
// fields).  Checks: what was read is a prefix of the plain text in the plain form
// (all of it when the file was read whole); the plain form of the entries read
// back gives them again; scrambling is undone by unscrambling.
#include "ftp/serverlist.h"
#include "fuzzfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QByteArray stored = (data[0] & 1) ? rest : ServerList::scramble(rest);
    if (!(data[0] & 1)) {
        bool ok = false;
        fuzzCheck(ServerList::unscramble(stored, &ok) == rest && ok);
    }
    const ServerList::ReadResult r = ServerList::parse(stored);
    fuzzCheck(r.exists);
    bool ok = false;
    const QByteArray plain = ServerList::unscramble(stored.trimmed(), &ok);
    const QByteArray again = ServerList::plainForm(r.entries);
    fuzzCheck(plain.startsWith(again));
    if (r.whole)
        fuzzCheck(again == plain && ok);
    const ServerList::ReadResult back = ServerList::parse(ServerList::scramble(again));
    fuzzCheck(back.whole && back.entries == r.entries);
    for (const ServerList::Entry &e : r.entries) {
        (void)ServerList::entryProblem(e);
        fuzzCheck(ServerList::indexOfName(r.entries, e.name) >= 0);
    }
    return 0;
}
