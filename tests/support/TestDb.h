#pragma once
// Test access to the stand-in ERP database, the way the plug-ins meet it in the host.
//
//   TEST(MyWindow, Saves) {
//       BRELVEX_REQUIRE_DB();                     // skips when the stand-in's environment is missing
//       testdb::Session s;                        // raw host connection + Database "Data_Base" attached
//       s.exec("INSERT INTO kelmo_pec.x (id) VALUES (1)");   // fixture SQL, commits at once
//       db::Query q;                              // runs on "Data_Base", i.e. on that connection
//       ...
//       s.exec("DELETE FROM kelmo_pec.x WHERE id = 1");      // leave the database as you found it
//   }
//
// The environment comes from `erpdb/erpdb.sh env` (./run test sets it): BRELVEX_ODBC_BASE is the
// connection string without user and password, BRELVEX_DB_USER/PASSWORD the host's user,
// BRELVEX_DB_USER2/PASSWORD2 a second user.

#include "platform/db/Database.h"
#include "platform/db/HostConnection.h"

#include <QString>
#include <QVariant>
#include <memory>

#define BRELVEX_REQUIRE_DB()                                                                       \
    do {                                                                                           \
        if (!testdb::available())                                                                  \
            GTEST_SKIP() << "stand-in database not configured (run erpdb/erpdb.sh env)";           \
    } while (0)

namespace testdb {

bool available();
// BRELVEX_ODBC_BASE plus UID/PWD of the host's user, or of the second user.
QString connectionString(bool secondUser = false);

// A host connection with a Database attached to it under an alias ("Data_Base" unless told),
// autocommit on, as DBSync leaves it. The destructor rolls back anything left open and detaches.
class Session
{
public:
    explicit Session(const QString &alias = QStringLiteral("Data_Base"), bool secondUser = false);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    db::Database &database() { return m_database; }
    void *handle() const { return m_connection->handle(); }

    // Rolls back a transaction a failed save left open, so clean-up statements are not undone with it.
    void rollbackOpen();
    void exec(const QString &sql);                          // one statement, no parameters
    QVariant value(const QString &sql);                     // first column of the first row, Null when none

private:
    std::unique_ptr<db::HostConnection> m_connection;
    db::Database m_database;
};

// One column of one row of the demo's data that a test changes, read when made and written back
// (through a bound parameter, so any value survives) when destroyed:
//   testdb::KeepValue alcada(s, "kelmo_pec.parametros", "ativa_alcada_compra", "codigo_empresa = 1");
class KeepValue
{
public:
    KeepValue(Session &session, const QString &table, const QString &column, const QString &where);
    ~KeepValue();
    KeepValue(const KeepValue &) = delete;
    KeepValue &operator=(const KeepValue &) = delete;

private:
    Session &m_session;
    QString m_update;
    QVariant m_value;
};

// The rows of a demo table that a test deletes or changes, copied when made and put back, in place
// of whatever the test left under the same condition, when destroyed:
//   testdb::KeepRows direitos(s, "kelmo.direito_usuario", "usuario = kelmo.usuario_sessao()");
// The copy is a temporary table of the session's connection.
class KeepRows
{
public:
    KeepRows(Session &session, const QString &table, const QString &where);
    ~KeepRows();
    KeepRows(const KeepRows &) = delete;
    KeepRows &operator=(const KeepRows &) = delete;

private:
    Session &m_session;
    QString m_table, m_where, m_copy;
};

} // namespace testdb
