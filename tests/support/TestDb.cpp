#include "TestDb.h"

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
    try {
        if (m_database.isConnected() && m_database.inTransaction())
            m_database.rollback();
    } catch (...) {
    }
    m_database.detach();
}

void Session::exec(const QString &sql) { m_database.execute(sql); }
QVariant Session::value(const QString &sql) { return m_database.selectValue(sql); }

} // namespace testdb
