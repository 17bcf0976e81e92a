/*
 * Opens database sessions from environment settings and puts back data that a test changes.
 * KeepValue and KeepRows read the old data through a Session when made and restore it through the
 * same Session in their destructors, so the Session must outlive them.
 */
#include "TestDb.h"

#include "platform/db/Query.h"

namespace testdb {

bool available()
{
    return !qEnvironmentVariableIsEmpty("BRELVEX_ODBC_BASE") && !qEnvironmentVariableIsEmpty("BRELVEX_DB_USER");
}

QString connectionString(bool secondUser)
{
    const QString user = qEnvironmentVariable(secondUser ? "BRELVEX_DB_USER2" : "BRELVEX_DB_USER");
    const QString password = qEnvironmentVariable(secondUser ? "BRELVEX_DB_PASSWORD2" : "BRELVEX_DB_PASSWORD");
    return db::connectionString(qEnvironmentVariable("BRELVEX_ODBC_BASE"), user, password);
}

Session::Session(const QString &alias, bool secondUser)
    : m_connection(std::make_unique<db::HostConnection>(connectionString(secondUser)))
{
    m_database.setAlias(alias);
    m_database.attach(m_connection->handle());
}

Session::~Session()
{
    // An exception leaving a destructor would end the program; swallowed here, it also lets
    // detach() run.
    try {
        rollbackOpen();
    } catch (...) {
    }
    m_database.detach();
}

void Session::rollbackOpen()
{
    if (m_database.isConnected() && m_database.inTransaction())
        m_database.rollback();
}

void Session::exec(const QString &sql) { m_database.execute(sql); }
QVariant Session::value(const QString &sql) { return m_database.selectValue(sql); }

KeepValue::KeepValue(Session &session, const QString &table, const QString &column, const QString &where)
    : m_session(session),
      m_update(QStringLiteral("UPDATE %1 SET %2 = :valor WHERE %3").arg(table, column, where)),
      m_value(session.value(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, where)))
{
}

KeepValue::~KeepValue()
{
    try {
        // Otherwise the write-back would join the transaction the test left open, and the
        // session's own rollback would undo it.
        m_session.rollbackOpen();
        db::Query q(m_session.database().alias());
        q.setSql(m_update);
        q.paramByName(QStringLiteral("valor")).setValue(m_value);
        q.execSQL();
    } catch (const std::exception &e) {
        qWarning("could not write back %s: %s", qPrintable(m_update), e.what());
    }
}

KeepRows::KeepRows(Session &session, const QString &table, const QString &where)
    : m_session(session), m_table(table), m_where(where)
{
    // Numbered names (tmp_copia_1, tmp_copia_2) let several copies exist on one connection.
    static int copies = 0;
    m_copy = QStringLiteral("kelmo.tmp_copia_%1").arg(++copies);
    session.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT * FROM %2 WHERE %3").arg(m_copy, table, where));
}

KeepRows::~KeepRows()
{
    try {
        m_session.rollbackOpen();
        // The delete comes before the insert, or rows the test left in place would be there twice
        // or clash on a unique key.
        m_session.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, m_where));
        m_session.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(m_table, m_copy));
        m_session.exec(QStringLiteral("DROP TEMPORARY TABLE %1").arg(m_copy));
    } catch (const std::exception &e) {
        qWarning("could not put back the rows of %s: %s", qPrintable(m_table), e.what());
    }
}

} // namespace testdb
