#pragma once
// One main for a test executable that holds several Qt Test classes.
// Each test file registers its class with ORV_TEST(ClassName); the main runs
// every registered class and fails when any of them fails.
#include <QObject>
#include <QtTest>
#include <functional>
#include <vector>

namespace orvtest {
using Factory = std::function<QObject*()>;
std::vector<std::pair<const char*, Factory>>& registry();
struct Registrar {
    Registrar(const char* name, Factory f) { registry().emplace_back(name, std::move(f)); }
};
int runAll(int argc, char** argv);
}  // namespace orvtest

#define ORV_TEST(Class) \
    static orvtest::Registrar orv_registrar_##Class(#Class, [] { return new Class; });
