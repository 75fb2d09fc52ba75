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

// With VARNEL_FUZZ_HEAP set, every 20000th run prints what the heap holds that the
// code still uses (live) beside what the sanitizer's allocator has taken from the
// system (its heap, freed memory waiting in quarantine included).  A live figure
// that stays level while the process grows means nothing accumulates in the code
// under test.
inline void fuzzHeapReport()
{
    static const bool on = qEnvironmentVariableIsSet("VARNEL_FUZZ_HEAP");
    static unsigned long runs = 0;
    if (on && ++runs % 20000 == 0)
        std::fprintf(stderr, "heap: run %lu live %zu KB, allocator heap %zu KB, unmapped %zu KB\n", runs,
                     __sanitizer_get_current_allocated_bytes() / 1024, __sanitizer_get_heap_size() / 1024,
                     __sanitizer_get_unmapped_bytes() / 1024);
}
