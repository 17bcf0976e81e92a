/*
 * Ties raw ODBC handles to C++ objects and turns failed calls into DatabaseError. A Handle keeps
 * its type beside the value, because both freeing it and moving it depend on the type.
 * driverConnect checks the text, allocates the environment and then the connection on it, and
 * connects; a failure is read through diagnostics while the handle that holds the records still
 * exists.
 */
#include "platform/db/Odbc.h"


namespace db::odbc {

Handle::Handle(SQLSMALLINT type, SQLHANDLE parent) : m_type(type)
{
    const SQLRETURN rc = SQLAllocHandle(type, parent, &m_handle);
    if (!SQL_SUCCEEDED(rc)) {
        m_handle = SQL_NULL_HANDLE;
        // The new handle does not exist, so the reason is read from its parent: a connection for a
        // statement, an environment for a connection. An environment has no parent and gets a
        // fixed error.
        if (parent != SQL_NULL_HANDLE)
            throw diagnostics(type == SQL_HANDLE_STMT ? SQL_HANDLE_DBC : SQL_HANDLE_ENV, parent,
                              QStringLiteral("Could not allocate an ODBC handle"));
        throw DatabaseError(QStringLiteral("Could not allocate an ODBC handle"), QStringLiteral("HY001"), 0);
    }
}

Handle &Handle::operator=(Handle &&other) noexcept
{
    if (this != &other) {
        // Frees the handle held so far before taking the other's; the emptied source then has
        // nothing left to free in its own destructor.
        reset();
        m_type = other.m_type;
        m_handle = other.m_handle;
        other.m_handle = SQL_NULL_HANDLE;
    }
    return *this;
}

void Handle::reset() noexcept
{
    if (m_handle != SQL_NULL_HANDLE) {
        // ODBC refuses to free a connection handle that is still connected, hence the disconnect
        // first.
        if (m_type == SQL_HANDLE_DBC)
            SQLDisconnect(m_handle);                         // harmless when not connected
        SQLFreeHandle(m_type, m_handle);
        m_handle = SQL_NULL_HANDLE;
    }
}

namespace {

QString stripDriverPrefixes(QString message)
{
    // "[vendor][server]Bad value [x]" becomes "Bad value [x]": leading brackets go, later ones
    // stay, and an unclosed one ends the loop.
    while (message.startsWith(QLatin1Char('['))) {
        const int close = message.indexOf(QLatin1Char(']'));
        if (close < 0)
            break;
        message.remove(0, close + 1);
    }
    return message.trimmed();
}

} // namespace

DatabaseError diagnostics(SQLSMALLINT type, SQLHANDLE handle, const QString &fallback)
{
    QList<DatabaseError::Record> records;
    // Stop at the first call that is not a plain success: some drivers return garbage, or loop,
    // when asked again after SQL_NO_DATA or an error.
    for (SQLSMALLINT i = 1; i <= 32 && handle != SQL_NULL_HANDLE; ++i) {
        SQLCHAR state[6] = {0};
        SQLINTEGER native = 0;
        SQLCHAR text[2048];
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRec(type, handle, i, state, &native, text, sizeof text, &length);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
            break;
        // The driver reports the full message length even when it cut the text, so a 3000-byte
        // message is read as 2047 bytes.
        const int used = std::min<int>(length, int(sizeof text) - 1);
        records.append({QString::fromLatin1(reinterpret_cast<const char *>(state), 5), int(native),
                        QString::fromUtf8(reinterpret_cast<const char *>(text), used)});
    }
    if (records.isEmpty())
        return DatabaseError(fallback, QStringLiteral("HY000"), 0);
    const DatabaseError::Record &first = records.first();
    QString message = stripDriverPrefixes(first.message);
    if (message.isEmpty())
        message = fallback;
    return DatabaseError(message, first.sqlState, first.nativeCode, records);
}

void checkConnectionString(const QString &text)
{
    constexpr qint64 optionAutoReconnect = 4194304, optionMultiStatements = 67108864;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = part.left(eq).trimmed().toUpper();
        const QString value = part.mid(eq + 1).trimmed();
        // The value is a bit mask: 67108867 contains 67108864 and is refused, while 3 passes.
        if (key == u"OPTION" && (value.toLongLong() & (optionAutoReconnect | optionMultiStatements)))
            throw Error(QStringLiteral("Connection option not allowed: multiple statements or automatic reconnect"));
        // Any value but "0" is refused, an empty one included.
        if ((key == u"AUTO_RECONNECT" || key == u"MULTI_STATEMENTS") && value != u"0")
            throw Error(QStringLiteral("Connection option not allowed: %1").arg(key));
    }
}

void driverConnect(Handle &env, Handle &dbc, const QString &connectionString)
{
    checkConnectionString(connectionString);
    env = Handle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    // The ODBC version must be set before a connection can be allocated on the environment.
    SQLSetEnvAttr(env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    dbc = Handle(SQL_HANDLE_DBC, env.get());
    QByteArray text = connectionString.toUtf8();
    const SQLRETURN rc = SQLDriverConnect(dbc.get(), nullptr, reinterpret_cast<SQLCHAR *>(text.data()),
                                          SQLSMALLINT(text.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    text.fill('\0');
    if (!SQL_SUCCEEDED(rc)) {
        // Read before the resets, since the records belong to dbc. The connection is then freed
        // ahead of its environment.
        DatabaseError error = diagnostics(SQL_HANDLE_DBC, dbc.get(), QStringLiteral("Connect failed"));
        dbc.reset();
        env.reset();
        throw error;
    }
}

} // namespace db::odbc
