/*
 * Drives a plug-in library through one session over a single database connection. The connection
 * handle goes first to writeHandOver, which stores the parameters in kelmo.kelmo_session, and then
 * to the library's DBSync; the window export and LibExit follow in that order. Failures, whether
 * texts returned by the library or exceptions, end as one message for the caller of run.
 */
#include "host/HostSession.h"
#include "platform/db/Database.h"
#include "platform/db/HostConnection.h"
#include "platform/db/Query.h"
#include "plugins/PluginExports.h"

#include <QApplication>
#include <QEventLoop>
#include <QLibrary>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

namespace {

// The library's exports report success as null and failure as a text, which becomes an exception
// led by the step, such as "DBSync: no session".
void check(const char *failure, const char *step)
{
    if (failure)
        throw std::runtime_error(std::string(step) + ": " + failure);
}

bool anyWindowVisible()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            return true;
    }
    return false;
}

} // namespace

void HostSession::writeHandOver(void *connectionHandle)
{
    // the host's own access to its connection, under an alias of its own
    db::Database host;
    host.setAlias(QStringLiteral("BrelvexHost"));
    // The handle comes from the HostConnection in run, which passes it to DBSync later, so it is
    // only borrowed here and given up by detach.
    host.attach(connectionHandle);
    const QList<QPair<QString, QString>> params = {
        {QStringLiteral("SERVER NAME"), qEnvironmentVariable("BRELVEX_ODBC_BASE")},
        {QStringLiteral("USER NAME"), qEnvironmentVariable("BRELVEX_DB_USER")},
        {QStringLiteral("PASSWORD"), qEnvironmentVariable("BRELVEX_DB_PASSWORD")},
        {QStringLiteral("DEFAULT COMPANY"), m_options.company},
        {QStringLiteral("LANGUAGE"), m_options.language},
    };
    db::Query insert(QStringLiteral("BrelvexHost"));
    insert.setSql(QStringLiteral("insert into kelmo.kelmo_session (name, c_value, n_value) values (:name, :c_value, :n_value)"));
    int order = 0;
    for (const auto &[name, value] : params) {
        insert.paramByName(QStringLiteral("name")).setValue(QStringLiteral("*BDE*") + name);
        insert.paramByName(QStringLiteral("c_value")).setValue(value);
        // n_value runs from 1 for SERVER NAME to 5 for LANGUAGE, so the order of the list is part
        // of what gets stored.
        insert.paramByName(QStringLiteral("n_value")).setValue(++order);
        insert.execSQL();
    }
    host.detach();
}

void HostSession::serveUntilAllWindowsClosed()
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        // This runs every 100 ms, so a window export that has shown nothing by the first tick ends
        // the serving at once.
        if (!anyWindowVisible())
            loop.quit();
    });
    poll.start(100);
    loop.exec();
}

bool HostSession::run(QString *failure)
{
    // Declared outside the try so that the catch can still unload it.
    QLibrary library(m_options.library);
    try {
        db::HostConnection connection(db::connectionString(qEnvironmentVariable("BRELVEX_ODBC_BASE"),
                                                       qEnvironmentVariable("BRELVEX_DB_USER"),
                                                       qEnvironmentVariable("BRELVEX_DB_PASSWORD")));
        writeHandOver(connection.handle());

        if (!library.load())
            throw std::runtime_error(library.errorString().toStdString());
        auto dbSync = reinterpret_cast<BrelvexDBSync>(library.resolve("DBSync"));
        auto window = reinterpret_cast<BrelvexWindowExport>(library.resolve(m_options.exportName.toLatin1().constData()));
        auto libExit = reinterpret_cast<BrelvexLibExit>(library.resolve("LibExit"));
        if (!dbSync || !window || !libExit)
            throw std::runtime_error("the library lacks DBSync, LibExit or " + m_options.exportName.toStdString());

        check(dbSync(nullptr, connection.handle(), nullptr), "DBSync");
        const char *windowFailure = window(nullptr, m_options.modal ? 1 : 0);
        if (!windowFailure && !m_options.modal)
            serveUntilAllWindowsClosed();
        // the library is always let go properly, also after its window failed
        const char *exitFailure = libExit();
        // Both results are checked only after LibExit, the window's first. check copies the text
        // into the exception before the catch unloads the library it may point into.
        check(windowFailure, m_options.exportName.toUtf8().constData());
        check(exitFailure, "LibExit");
        library.unload();
        return true;
    } catch (const std::exception &e) {
        if (failure)
            *failure = QString::fromUtf8(e.what());
        if (library.isLoaded())
            library.unload();
        return false;
    }
}
