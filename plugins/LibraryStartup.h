#pragma once
// Start-up and shut-down of a plug-in library: the main block, the attachment to the host's
// database connection and the release of the library-wide instances. The exports of each
// library call these and catch everything they raise.

#include <QString>

class LibraryStartup
{
public:
    enum class Kind { Brelvex, Brelvex_2 };

    // The main block: the component pack, the look-up windows, the error window and the data
    // module in their order, the short date format. Runs once, at the library's first call;
    // extraLoad runs first (the registrations of the library's units). A failure is kept and
    // raised again by every later call.
    static void InicializaBiblioteca(Kind kind, void (*extraLoad)() = nullptr);
    static bool initialized();

    // Attaches the library to the host's connection (an SQLHDBC) in the seven steps.
    static void DBSync(void *handle);
    // Frees the look-up windows, the error window and the data module, in that order.
    static void LibExit();
    // At unload: what LibExit frees when the host did not call it, the windows still alive, the
    // application object, the automation hook and the dialog service, in that order.
    static void Finaliza();

    // The library-wide short date format (the Qt pattern of "dd/mm/yyyy"), kept by the library
    // rather than set on the process's locale, which belongs to the host.
    static QString shortDateFormat();
};

// The grid and editor component pack needs no set-up of its own on this platform; its load and
// unload are kept as the points where the main block and LibExit call it.
namespace ComponentPack {
void initialize();
void finalize();
}
