#include "plugins/PluginEntry.h"

#include <QByteArray>
#include <cstdlib>

namespace {

QByteArray lastFailure;

void atUnload()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    try {
        LibraryStartup::Finaliza();
        plugin::library().unload();
    } catch (...) {
    }
}

} // namespace

const char *plugin::call(const std::function<void()> &body)
{
    try {
        if (!LibraryStartup::initialized()) {
            LibraryStartup::InicializaBiblioteca(library().kind, library().load);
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

BRELVEX_EXPORT const char *DBSync(void *, void *databaseHandle, void *)
{
    return plugin::call([databaseHandle] { LibraryStartup::DBSync(databaseHandle); });
}

BRELVEX_EXPORT const char *LibExit()
{
    if (!LibraryStartup::initialized())
        return nullptr;                                    // nothing was started, nothing to free
    return plugin::call([] { LibraryStartup::LibExit(); });
}
