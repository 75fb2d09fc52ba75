#pragma once
// Registry of Qt Test classes of one test program.  Each test file ends with
//   VARNEL_TEST(TestClassName)
// and the shared runner executes every registered class.
#include <QObject>
#include <functional>
#include <vector>

namespace testreg {
struct Entry {
    const char *name;
    std::function<QObject *()> make;
};
std::vector<Entry> &entries();
struct Registrar {
    Registrar(const char *name, std::function<QObject *()> make) { entries().push_back({name, std::move(make)}); }
};
} // namespace testreg

#define VARNEL_TEST(Class) \
    static testreg::Registrar s_varnelTestRegistrar_##Class(#Class, [] { return static_cast<QObject *>(new Class); });
