// The converter's tokenizer in both modes and the reader's lexer.
#include "platform/rtftokenizer.h"
#include "fuzzcommon.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzInitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzHeapReport();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromLatin1(bytes);
    // Each pass uses a fresh tokenizer, first with section mode off and then on, over the same
    // text.
    for (bool section : {false, true}) {
        XSARTF t;
        t.setSection(section);
        qsizetype total = 0;
        // The callbacks only add up sizes and types into total, which is never read afterwards.
        t.OnNextToken = [&](const QString &s, int type) { total += s.size() + type; };
        t.OnNextSection = [&](const QString &s) { total += s.size(); };
        t.OpenRTF(text);
        t.Start();
    }
    RtfLexer lex(bytes);
    RtfLexer::Token tok;
    while (lex.next(tok)) {
        // In RTF, \binN is followed by N raw bytes, so those are handed to takeBinary before the
        // lexer reads on.
        if (tok.kind == RtfLexer::ControlWord && tok.word == "bin")
            lex.takeBinary(tok.param);
    }
    return 0;
}
