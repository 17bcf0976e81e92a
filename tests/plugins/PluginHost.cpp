/*
 * Loads one built plug-in library with dlopen, looks up its three exports and reads back the log
 * its hook writes. The constructor sets the hook's environment variable, then loads, then
 * resolves; trouble is not thrown but kept for loaded() and loadFailure(), which a caller must
 * check before using an export.
 */
#include "PluginHost.h"

#include <QFile>
#include <QProcess>
#include <dlfcn.h>

namespace {
// Set once dlopen succeeds and never cleared, so a second PluginHost fails even after the first
// was unloaded.
bool alreadyLoaded = false;
}

QString PluginHost::libraryFile(const QString &library)
{
    // the build folder the test was built in, unless the environment names another
    const QString build = qEnvironmentVariable("BRELVEX_BUILD_DIR", QStringLiteral(BRELVEX_TEST_BUILD_DIR));
    return build + QStringLiteral("/plugins/lib") + library + QStringLiteral(".so");
}

PluginHost::PluginHost(const QString &library, const QString &windowExport, const QStringList &script, Hook hook)
{
    if (alreadyLoaded) {
        m_failure = QStringLiteral("a plug-in library was already loaded in this process");
        return;
    }
    if (hook == Hook::Script) {
        QFile file(m_dir.filePath(QStringLiteral("script")));
        file.open(QIODevice::WriteOnly);
        // The log line comes first; an empty script leaves just that line and a blank one.
        file.write(("log " + m_dir.filePath(QStringLiteral("log")) + "\n" + script.join('\n') + "\n").toUtf8());
        file.close();
        qputenv("BRELVEX_DIALOG_SCRIPT", file.fileName().toUtf8());
    } else {
        qunsetenv("BRELVEX_DIALOG_SCRIPT");
    }

    // RTLD_NOW makes an unresolved function fail here, with a dlerror text, instead of at its
    // first call.
    m_library = dlopen(libraryFile(library).toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library) {
        m_failure = QString::fromUtf8(dlerror());
        return;
    }
    alreadyLoaded = true;
    m_dbSync = reinterpret_cast<BrelvexDBSync>(dlsym(m_library, "DBSync"));
    m_window = reinterpret_cast<BrelvexWindowExport>(dlsym(m_library, windowExport.toLatin1().constData()));
    m_libExit = reinterpret_cast<BrelvexLibExit>(dlsym(m_library, "LibExit"));
    if (!m_dbSync || !m_window || !m_libExit) {
        m_failure = QStringLiteral("missing export");
        // Clears m_library too, so loaded() turns false although dlopen worked.
        unload();
    }
}

PluginHost::~PluginHost()
{
    // Runs before m_dir is destroyed, so the log's directory still exists while the library shuts
    // down. After an explicit unload() this is a no-op.
    unload();
    qunsetenv("BRELVEX_DIALOG_SCRIPT");
}

void PluginHost::unload()
{
    if (m_library)
        dlclose(m_library);
    m_library = nullptr;
}

QStringList PluginHost::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

QStringList PluginHost::definedSymbols(const QString &libraryFile)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), libraryFile});
    nm.waitForFinished();
    QStringList names;
    // The name is the last field: "0000000000001139 T DBSync" gives "DBSync". If nm can't be
    // started the list is empty.
    for (const QString &line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        names.append(line.section(' ', -1));
    return names;
}
