#include "support/testmain.h"

#include "support/harness.h"

#include <QApplication>
#include <cstring>

namespace orvtest {

std::vector<std::pair<const char*, Factory>>& registry() {
    static std::vector<std::pair<const char*, Factory>> r;
    return r;
}

int runAll(int argc, char** argv) {
    // "-class Name" runs one class; other arguments go to Qt Test.
    const char* only = nullptr;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
            only = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    int failed = 0;
    for (auto& [name, factory] : registry()) {
        if (only && std::strcmp(only, name) != 0) continue;
        QObject* obj = factory();
        failed += QTest::qExec(obj, int(args.size()), args.data()) != 0 ? 1 : 0;
        delete obj;
    }
    return failed;
}

}  // namespace orvtest

namespace {
// The offscreen platform warns about window features it lacks; that noise
// hides the test output.
QtMessageHandler g_previous = nullptr;
void filtrarAvisos(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    if (type == QtWarningMsg && msg.startsWith(QLatin1String("This plugin does not support"))) return;
    g_previous(type, ctx, msg);
}
}  // namespace

int main(int argc, char** argv) {
    g_previous = qInstallMessageHandler(filtrarAvisos);
    QApplication app(argc, argv);
    // A print straight on a named printer finds none of the machine's.
    orvtest::ImpresorasDeLaEstacion();
    return orvtest::runAll(argc, argv);
}
