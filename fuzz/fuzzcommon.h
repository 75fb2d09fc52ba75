#pragma once
// A GUI application object (offscreen) for fonts, images and text documents.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <sanitizer/allocator_interface.h>

inline void fuzzInitApp()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    (void)app;
}

// With VARNEL_FUZZ_HEAP=N set, every Nth run (20000 when N is no number) prints what the heap holds that the
// code still uses (live) beside what the sanitizer's allocator has taken from the
// system (its heap, freed memory waiting in quarantine included).  A live figure
// that stays level while the process grows means nothing accumulates in the code
// under test.
inline void fuzzHeapReport()
{
    static const bool on = qEnvironmentVariableIsSet("VARNEL_FUZZ_HEAP");
    static const unsigned long every = [] {
        const int n = qEnvironmentVariableIntValue("VARNEL_FUZZ_HEAP");
        return n > 0 ? static_cast<unsigned long>(n) : 20000ul;
    }();
    static unsigned long runs = 0;
    if (on && ++runs % every == 0)
        std::fprintf(stderr, "heap: run %lu live %zu KB, allocator heap %zu KB, unmapped %zu KB\n", runs,
                     __sanitizer_get_current_allocated_bytes() / 1024, __sanitizer_get_heap_size() / 1024,
                     __sanitizer_get_unmapped_bytes() / 1024);
}
