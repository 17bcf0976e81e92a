/*
 * Opens and owns an ODBC environment and connection through odbc::driverConnect; env is declared
 * before dbc so that destruction frees the connection first.
 */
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
    odbc::driverConnect(d->env, d->dbc, connectionString);
}

HostConnection::~HostConnection() = default;

void *HostConnection::handle() const { return d->dbc.get(); }

} // namespace db
