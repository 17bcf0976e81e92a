#include "platform/db/HostConnection.h"

#include "platform/db/Odbc.h"

namespace db {

struct HostConnection::Private
{
    odbc::Handle env;
    odbc::Handle dbc;
};

HostConnection::HostConnection(const QString &connectionString) : d(std::make_unique<Private>())
{
    odbc::checkConnectionString(connectionString);
    d->env = odbc::Handle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    SQLSetEnvAttr(d->env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    d->dbc = odbc::Handle(SQL_HANDLE_DBC, d->env.get());
    QByteArray text = connectionString.toUtf8();
    const SQLRETURN rc = SQLDriverConnect(d->dbc.get(), nullptr, reinterpret_cast<SQLCHAR *>(text.data()),
                                          SQLSMALLINT(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    text.fill('\0');
    if (!SQL_SUCCEEDED(rc))
        throw odbc::diagnostics(SQL_HANDLE_DBC, d->dbc.get(), QStringLiteral("Connect failed"));
}

HostConnection::~HostConnection() = default;

void *HostConnection::handle() const { return d->dbc.get(); }

} // namespace db
