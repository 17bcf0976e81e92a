#pragma once
// Private to the data layer: the only header that brings in the ODBC API.

#include "platform/db/DatabaseError.h"

#include <sql.h>
#include <sqlext.h>

namespace db::odbc {

// Owns one ODBC handle; frees it on destruction and never throws.
class Handle
{
public:
    Handle() = default;
    Handle(SQLSMALLINT type, SQLHANDLE parent);                 // allocates; throws DatabaseError
    ~Handle() { reset(); }
    Handle(Handle &&other) noexcept : m_type(other.m_type), m_handle(other.m_handle) { other.m_handle = SQL_NULL_HANDLE; }
    Handle &operator=(Handle &&other) noexcept;
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    SQLHANDLE get() const { return m_handle; }
    SQLSMALLINT type() const { return m_type; }
    explicit operator bool() const { return m_handle != SQL_NULL_HANDLE; }
    void reset() noexcept;

private:
    SQLSMALLINT m_type = 0;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

// Every diagnostic record of a handle as an error; the first record gives the message, SQLSTATE
// and native code. The driver's "[vendor][server]" prefixes are cut from the message.
DatabaseError diagnostics(SQLSMALLINT type, SQLHANDLE handle, const QString &fallback);

// Refuses driver options that let one call run several statements or reconnect silently (a
// reconnect in the middle of a transaction commits half a save). Throws db::Error.
void checkConnectionString(const QString &text);

// Allocates an ODBC 3 environment and a connection handle on it and connects with the text
// (checked by checkConnectionString; the copy sent to the driver is wiped, it holds the
// password). On failure both handles are freed again and the driver's error is thrown.
void driverConnect(Handle &env, Handle &dbc, const QString &connectionString);

// Throws the failure of a statement that ran `sql` on `connection`: a lost link during a text that
// commits (a block with "COMMIT;", or a write or a block while autocommit is on, which commits on
// its own) is a CommitInterrupted, since the server may have committed.
[[noreturn]] void throwStatementError(SQLHANDLE statement, SQLHDBC connection, const QString &sql, const char *what);

inline void check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char *what)
{
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO && rc != SQL_NO_DATA)
        throw diagnostics(type, handle, QString::fromLatin1(what));
}

} // namespace db::odbc
