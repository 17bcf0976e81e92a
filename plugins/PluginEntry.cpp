#include "plugins/PluginEntry.h"

#include <QByteArray>
#include <cstdlib>

namespace {

QByteArray lastFailure;
std::function<void()> unloadSteps;

void atUnload()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    try {
        LibraryStartup::Finaliza();
        if (unloadSteps)
            unloadSteps();
    } catch (...) {
    }
}

} // namespace

const char *plugin::call(LibraryStartup::Kind kind, const std::function<void()> &load,
                         const std::function<void()> &unload, const std::function<void()> &body)
{
    try {
        if (!LibraryStartup::initialized()) {
            unloadSteps = unload;
            LibraryStartup::InicializaBiblioteca(kind, load);
            // registered in a library, atexit runs at its unload, before the library's own
            // objects are destroyed (they were made earlier)
            std::atexit(atUnload);
        }
        body();
        return nullptr;
    } catch (const std::exception &e) {
        lastFailure = QByteArray(e.what());
    } catch (...) {
        lastFailure = QByteArray("Unknown failure");
    }
    if (lastFailure.isEmpty())
        lastFailure = QByteArray("Unknown failure");
    return lastFailure.constData();
}
