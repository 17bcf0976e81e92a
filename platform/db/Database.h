#pragma once
// A database reached through ODBC under an alias. Either attached to a connection handle that
// the host lends (no connect, no after-connect hook) or connected on its own (own handle,
// after-connect hook runs).
//
// Transactions follow the shared-autocommit model: outside an explicit transaction every
// statement commits on its own; startTransaction() switches autocommit off until commit() or
// rollback(), which end whatever is open on the connection. The host and the library share the
// connection, so they share its transaction. A failed statement leaves the transaction open.

#include "platform/db/DatabaseError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {

class Dialect;
class Statement;

class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Registered aliases are looked up case-insensitively; the last one registered wins.
    void setAlias(const QString &alias);
    QString alias() const;
    static Database *byAlias(const QString &alias);        // nullptr when none

    // Ordered "NAME=value" lines, replaceable whole. Values may be secrets: never logged.
    QStringList params() const;
    void setParams(const QStringList &lines);
    QString param(const QString &name) const;              // case-insensitive name; empty when missing
    bool hasParam(const QString &name) const;

    // Attach to a connection handle owned by someone else (an SQLHDBC as void*). Checks the
    // session's sql_mode and refuses a server that runs without NO_BACKSLASH_ESCAPES and strict mode.
    void attach(void *connectionHandle);
    void detach();
    // Open a connection of our own from an ODBC connection string, then run afterConnect. Refuses
    // the driver options for multiple statements and automatic reconnect.
    void connect(const QString &connectionString);
    void close();                                           // detach or disconnect
    // Connects `other` as a new connection of the same user to the same server, from the
    // parameters SERVER NAME, USER NAME and PASSWORD (DBSync's, or those set for an own
    // connection), and runs this database's afterConnect there. Throws db::Error without them.
    void connectAnother(Database &other) const;
    // Closes every open query whose alias names this database (their rows belong to the
    // connection they were read on).
    void closeDataSets();
    bool isConnected() const;
    bool isAttached() const;
    void *handle() const;                                   // the SQLHDBC, for Statement only
    // A number of its own for every connection attached or opened, 0 when none: what is read once
    // per session (the session user) is kept under it.
    quint64 sessionNumber() const;

    std::function<void(Database &)> afterConnect;

    bool inTransaction() const;
    void startTransaction();
    // A lost link while the COMMIT is on its way throws CommitInterrupted: the server may have
    // committed. Other failures throw as they came.
    void commit();
    void rollback();
    // Test hook, for tests only: the next commit() on this database rolls the transaction back
    // for real and then throws `error` in place of the server's answer, so a test can reach what
    // follows a refused COMMIT (which a live MariaDB connection cannot be made to do from
    // outside). One commit only; nothing outside tests/ calls it.
    void failNextCommit(DatabaseError error);

    // Runs one statement with no parameters and no result (DDL, SET, a block without parameters).
    void execute(const QString &sql);
    // The first column of the first row of a statement without parameters; Null when no row.
    QVariant selectValue(const QString &sql);

    // Server-specific texts for the few things with no common SQL form.
    const Dialect &dialect() const;

    // Prepared statements kept for repeated look-ups (keyed by the text sent, '?' for parameters);
    // freed on detach/close, so nobody may keep one past the call that uses it.
    std::shared_ptr<Statement> cachedStatement(const QString &sql);
    // Forget the prepared statements; done after DDL, whose tables they may describe wrongly now.
    void clearStatementCache();
    static bool isDdl(const QString &sql);                 // CREATE, ALTER, DROP, TRUNCATE, RENAME

private:
    void checkSession();                                    // sql_mode must keep backslashes literal and be strict

    struct Private;
    std::unique_ptr<Private> d;
};

// Per-server SQL for what has no common form (the stand-in is MariaDB in Oracle mode).
class Dialect
{
public:
    virtual ~Dialect() = default;
    virtual QString sessionUserSql() const = 0;            // one row, one column: the user name, upper case
    virtual QString sessionUserIdSql() const = 0;          // one row, one column: the user's numeric id
    virtual QString enableRoleSql(const QString &role) const = 0;   // the role password is not part of it where the server has none
    virtual QString sessionContextSql(const QString &name) const = 0;
};

// Escape for a text literal: every quote doubled, wrapped in quotes. The only way user text
// may enter SQL other than binding.
QString quoteLiteral(const QString &text);

// An ODBC connection string: the base (driver, socket or server, options) with UID and PWD
// added, each value in braces with every closing brace doubled, so that no user name or
// password can add attributes of its own.
QString connectionString(const QString &base, const QString &user, const QString &password);

} // namespace db
