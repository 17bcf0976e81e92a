#pragma once
// What both libraries' exports share: the library is started at its first call, every call
// catches everything, and the windows still alive go with the application object at unload.
// DBSync and LibExit are the same in both and live in PluginEntry.cpp; each library's main unit
// says which library it is and adds its window export.

#include "plugins/LibraryStartup.h"
#include "plugins/PluginExports.h"

#include <functional>

#define BRELVEX_EXPORT extern "C" __attribute__((visibility("default")))

namespace plugin {

// Which library this is, and what its units register at load and release at unload. Plain
// functions: the description has nothing to destroy, so the unload can always read it.
struct Library
{
    LibraryStartup::Kind kind;
    void (*load)();
    void (*unload)();
};
const Library &library();                                  // defined by each library's main unit

// Runs body after starting the library; returns NULL, or the failure's message.
const char *call(const std::function<void()> &body);

// Runs a window export's body: creates the window into its global and runs it.
template <typename T>
void runMainWindow(T *&global, bool modal);

} // namespace plugin

#include "frame/ExibeFormulario.h"
#include "frame/LibraryApplication.h"

template <typename T>
void plugin::runMainWindow(T *&global, bool modal)
{
    ExibeFormulario(Application().createForm(global), modal);
}
