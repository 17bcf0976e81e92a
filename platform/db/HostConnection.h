#pragma once
// An ODBC connection opened the way the host program opens its own: an environment and a
// connection handle, nothing else. The host lends handle() to the plug-ins, which attach a
// Database to it; the handle outlives every Database attached to it.

#include <QString>
#include <memory>

namespace db {

class HostConnection
{
public:
    // Refuses the driver options for multiple statements and automatic reconnect (db::Error).
    explicit HostConnection(const QString &connectionString);   // throws DatabaseError
    ~HostConnection();
    HostConnection(const HostConnection &) = delete;
    HostConnection &operator=(const HostConnection &) = delete;
    void *handle() const;                                        // the SQLHDBC

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace db
