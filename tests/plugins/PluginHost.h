#pragma once
// The test process as the host of a plug-in library: it loads the built library, lends it a raw
// connection to the stand-in database and reads what the library showed from the log of the
// library's automation hook (BRELVEX_DIALOG_SCRIPT).
//
// A library is loaded once per process (ctest runs every test in a process of its own): its Qt
// type registrations would outlive an unload.

#include "plugins/PluginExports.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PluginHost
{
public:
    // Script: the library answers its boxes and modal windows from a dialog script; NoHook: it
    // runs as in the field, its boxes are real (see RealMessageBoxes.h) and it keeps no log.
    enum class Hook { Script, NoHook };

    // library: "Brelvex" or "Brelvex_2"; script: the lines of the dialog script besides "log".
    PluginHost(const QString &library, const QString &windowExport, const QStringList &script,
               Hook hook = Hook::Script);
    ~PluginHost();

    bool loaded() const { return m_library != nullptr; }
    QString loadFailure() const { return m_failure; }

    const char *dbSync(void *connection) { return m_dbSync(nullptr, connection, nullptr); }
    const char *window(bool modal) { return m_window(nullptr, modal ? 1 : 0); }
    const char *libExit() { return m_libExit(); }
    void unload();                                         // dlclose: the library's unload runs

    QStringList log() const;                               // the hook's log lines so far
    static QStringList definedSymbols(const QString &libraryFile);   // nm -D --defined-only
    static QString libraryFile(const QString &library);

private:
    QTemporaryDir m_dir;
    void *m_library = nullptr;
    QString m_failure;
    BrelvexDBSync m_dbSync = nullptr;
    BrelvexWindowExport m_window = nullptr;
    BrelvexLibExit m_libExit = nullptr;
};
