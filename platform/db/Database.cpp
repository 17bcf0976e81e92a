/*
 * Opens or borrows an ODBC connection and runs SQL and transactions on it. connect() makes a
 * connection of its own, attach() borrows one the host owns; both close the previous one, number
 * the new session and refuse it unless checkSession() accepts its sql_mode. Private holds the
 * handle and a cache of prepared statements, which is emptied before the handle is let go.
 * Transactions rest on autocommit: startTransaction() switches it off, commit() and rollback() end
 * the work and switch it on again.
 */
#include "platform/db/Database.h"

#include "platform/db/Odbc.h"
#include "platform/db/ColumnStore.h"
#include "platform/db/ErrorText.h"
#include "platform/db/Statement.h"

#include <QList>
#include <QRegularExpression>
#include <atomic>
#include <list>
#include <optional>
#include <unordered_map>

namespace db {

namespace {

constexpr size_t statementCacheSize = 64;

// MariaDB in Oracle mode, the stand-in of the ERP's server.
class MariaDbDialect final : public Dialect
{
public:
    QString sessionUserSql() const override
    {
        return QStringLiteral("SELECT UPPER(SUBSTRING_INDEX(USER(),'@',1)) \"USER\" FROM DUAL");
    }
    QString sessionUserIdSql() const override
    {
        // Stable per user name, which is all the callers need of Oracle's UID.
        return QStringLiteral("SELECT CRC32(UPPER(SUBSTRING_INDEX(USER(),'@',1))) \"CODIGO_USER\" FROM DUAL");
    }
    QString enableRoleSql(const QString &role) const override
    {
        // A role goes into the statement as bare text, so its form is checked first: "A B" throws,
        // CONSULTA yields SET ROLE consulta.
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
        if (!identifier.match(role).hasMatch())
            throw Error(QStringLiteral("Invalid role name: %1").arg(role));
        // Oracle folds unquoted role names to upper case; MariaDB keeps roles case-sensitive and
        // the stand-in creates them in lower case, so fold the other way here.
        return QStringLiteral("SET ROLE ") + role.toLower();
    }
    QString sessionContextSql(const QString &name) const override
    {
        // Names that mean the same here share an expression, and the argument itself never enters
        // the SQL. When USER() is ana@pc7, " host " gives pc7. An unknown name selects NULL
        // instead of failing.
        const QString key = name.trimmed().toUpper();
        QString expr = QStringLiteral("NULL");
        if (key == u"SESSION_USER" || key == u"CURRENT_USER")
            expr = QStringLiteral("UPPER(SUBSTRING_INDEX(USER(),'@',1))");
        else if (key == u"HOST" || key == u"TERMINAL" || key == u"IP_ADDRESS")
            expr = QStringLiteral("SUBSTRING_INDEX(USER(),'@',-1)");
        else if (key == u"CURRENT_SCHEMA" || key == u"DB_NAME")
            expr = QStringLiteral("UPPER(DATABASE())");
        else if (key == u"SESSIONID" || key == u"SID")
            expr = QStringLiteral("CONNECTION_ID()");
        return QStringLiteral("SELECT ") + expr + QStringLiteral(" \"VALUE\" FROM DUAL");
    }
};

// Made before any code of the program or library runs, so it is destroyed after any unload code
// that still frees a database (and is empty by then).
constinit QList<Database *> databases;

QList<Database *> &registry()
{
    return databases;
}

} // namespace

// Members are destroyed in reverse order, which ODBC needs: statements, then the connection, then
// its environment. handle is the connection in use, either the host's or the one dbc owns.
struct Database::Private
{
    QString alias;
    QStringList params;
    odbc::Handle env;                                       // own connection only
    odbc::Handle dbc;                                       // own connection only
    SQLHDBC handle = SQL_NULL_HANDLE;
    bool attached = false;
    quint64 session = 0;                                    // numbers each attach or connect
    MariaDbDialect dialect;
    std::optional<DatabaseError> failNextCommit;           // test hook, see Database::failNextCommit
    // The list keeps the order of use, the index finds a text's node. List iterators survive moves
    // and the removal of other nodes, but both must be changed together.
    std::list<std::pair<QString, std::shared_ptr<Statement>>> statements;   // most recent first
    std::unordered_map<QString, decltype(statements)::iterator> statementIndex;

    // Call this while the connection is still open, because the prepared statements belong to it.
    void dropStatements()
    {
        statementIndex.clear();
        statements.clear();
    }
    void checkConnected() const
    {
        if (handle == SQL_NULL_HANDLE)
            throw Error(QStringLiteral("Database %1 is not connected").arg(alias));
    }
    void setAutocommit(bool on)
    {
        odbc::check(SQLSetConnectAttr(handle, SQL_ATTR_AUTOCOMMIT,
                                      reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0),
                    SQL_HANDLE_DBC, handle, "Setting autocommit failed");
    }
    void endTransaction(SQLSMALLINT completion)
    {
        checkConnected();
        const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, handle, completion);
        // Autocommit goes back on even when the end failed: the next statement must not join a
        // transaction nobody will end.
        const SQLRETURN rcAuto = SQLSetConnectAttr(handle, SQL_ATTR_AUTOCOMMIT,
                                                   reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        odbc::check(rc, SQL_HANDLE_DBC, handle, completion == SQL_COMMIT ? "Commit failed" : "Rollback failed");
        odbc::check(rcAuto, SQL_HANDLE_DBC, handle, "Setting autocommit failed");
    }
};

Database::Database() : d(std::make_unique<Private>())
{
    registry().append(this);
}

Database::~Database()
{
    try {
        close();
    } catch (...) {
    }
    registry().removeAll(this);
}

void Database::setAlias(const QString &alias) { d->alias = alias; }
QString Database::alias() const { return d->alias; }

Database *Database::byAlias(const QString &alias)
{
    const QList<Database *> &list = registry();
    // Searched from the newest, so of two databases with the same alias the one made last is
    // found.
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        if ((*it)->d->alias.compare(alias, Qt::CaseInsensitive) == 0)
            return *it;
    return nullptr;
}

QStringList Database::params() const { return d->params; }
void Database::setParams(const QStringList &lines) { d->params = lines; }

namespace {

// The value part of the first "NAME=value" line of that name; nothing when there is none.
std::optional<QString> paramValue(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        // Split at the first "=", so PASSWORD=a=b yields a=b. The name is trimmed, the value is
        // kept as written, and a line without "=" is skipped.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return std::nullopt;
}

} // namespace

QString Database::param(const QString &name) const { return paramValue(d->params, name).value_or(QString()); }
bool Database::hasParam(const QString &name) const { return paramValue(d->params, name).has_value(); }

namespace {
// A handle freed by the host may come back at the same address for another user: sessions are
// told apart by number, never by handle.
quint64 nextSession()
{
    static std::atomic<quint64> last{0};
    // Incremented before use, so numbers start at 1 and 0 is left to mean not connected in
    // sessionNumber().
    return ++last;
}
} // namespace

quint64 Database::sessionNumber() const { return d->handle ? d->session : 0; }

void Database::attach(void *connectionHandle)
{
    // The old connection goes before the argument is checked, so a null handle throws and leaves
    // the database closed.
    close();
    if (!connectionHandle)
        throw Error(QStringLiteral("No connection handle to attach to"));
    d->handle = static_cast<SQLHDBC>(connectionHandle);
    d->attached = true;
    d->session = nextSession();
    try {
        checkSession();
    } catch (...) {
        // A refused session is merely let go; the connection stays open for the host that owns it.
        detach();
        throw;
    }
}

void Database::detach()
{
    if (!d->attached)
        return;
    d->dropStatements();
    d->handle = SQL_NULL_HANDLE;
    d->attached = false;
}

void Database::connect(const QString &connectionString)
{
    close();
    odbc::driverConnect(d->env, d->dbc, connectionString);
    d->handle = d->dbc.get();
    d->session = nextSession();
    // afterConnect runs on a session already checked. If either step throws, the new connection is
    // closed, so a failed connect() leaves nothing open.
    try {
        checkSession();
        if (afterConnect)
            afterConnect(*this);
    } catch (...) {
        close();
        throw;
    }
}

void Database::close()
{
    // A borrowed connection is not disconnected here, and a transaction open on it stays open.
    if (d->attached) {
        detach();
        return;
    }
    d->dropStatements();
    d->handle = SQL_NULL_HANDLE;
    d->dbc.reset();                                         // disconnects: an open transaction rolls back
    d->env.reset();
}

bool Database::isConnected() const { return d->handle != SQL_NULL_HANDLE; }
bool Database::isAttached() const { return d->attached; }
void *Database::handle() const { return d->handle; }

bool Database::inTransaction() const
{
    if (d->handle == SQL_NULL_HANDLE)
        return false;
    // Read from the connection every time: the host shares it and may have started one itself.
    SQLULEN value = SQL_AUTOCOMMIT_ON;
    odbc::check(SQLGetConnectAttr(d->handle, SQL_ATTR_AUTOCOMMIT, &value, 0, nullptr), SQL_HANDLE_DBC, d->handle,
                "Reading autocommit failed");
    return value == SQL_AUTOCOMMIT_OFF;
}

void Database::startTransaction()
{
    d->checkConnected();
    if (inTransaction())
        throw Error(QStringLiteral("Transaction already active"));
    // ODBC has no begin call: with autocommit off, the next statement that needs a transaction
    // opens it.
    d->setAutocommit(false);
}

void Database::commit()
{
    // The armed error is copied before reset() destroys it, and hits one commit only. It is thrown
    // outside the try below, so it never becomes CommitInterrupted. If the rollback fails, that
    // error is thrown instead.
    if (d->failNextCommit) {
        const DatabaseError error = *d->failNextCommit;
        d->failNextCommit.reset();
        d->endTransaction(SQL_ROLLBACK);
        throw error;
    }
    try {
        d->endTransaction(SQL_COMMIT);
    } catch (const DatabaseError &e) {
        // the COMMIT may have reached the server before the link went: nobody here knows
        if (classifyServerError(e) == ServerCondition::ConnectionLost)
            throw CommitInterrupted(e);
        throw;
    }
}

void Database::connectAnother(Database &other) const
{
    const QString server = param(QStringLiteral("SERVER NAME"));
    if (server.trimmed().isEmpty())
        throw Error(QStringLiteral("Database %1 has no connection parameters for another connection").arg(d->alias));
    // With the parameters copied, the other database can in turn open further connections, and
    // with afterConnect its session gets the same setup.
    other.setParams(d->params);
    other.afterConnect = afterConnect;
    other.connect(connectionString(server.trimmed(), param(QStringLiteral("USER NAME")), param(QStringLiteral("PASSWORD"))));
}

void Database::failNextCommit(DatabaseError error) { d->failNextCommit = std::move(error); }
void Database::rollback() { d->endTransaction(SQL_ROLLBACK); }

void Database::execute(const QString &sql)
{
    d->checkConnected();
    odbc::Handle stmt(SQL_HANDLE_STMT, d->handle);
    QByteArray text = sql.toUtf8();
    if (Statement::onSend)
        Statement::onSend(sql);
    const SQLRETURN rc = SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR *>(text.data()), SQLINTEGER(text.size()));
    // After DDL the prepared statements may describe tables that have changed. The cache goes even
    // when the statement failed, since this comes before the check of rc.
    if (isDdl(sql))
        clearStatementCache();
    // SQL_NO_DATA is what an UPDATE or DELETE that touched no row returns, so it is no error.
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO && rc != SQL_NO_DATA)
        odbc::throwStatementError(stmt.get(), d->handle, sql, "Execute failed");
}

void Database::clearStatementCache() { d->dropStatements(); }

bool Database::isDdl(const QString &sql)
{
    static const QStringList ddl = {QStringLiteral("CREATE"), QStringLiteral("ALTER"), QStringLiteral("DROP"),
                                    QStringLiteral("TRUNCATE"), QStringLiteral("RENAME")};
    return ddl.contains(leadingKeyword(sql));
}

QVariant Database::selectValue(const QString &sql)
{
    // All rows are fetched though one value is used, so keep the query narrow. No rows gives an
    // invalid QVariant.
    std::shared_ptr<Statement> statement = cachedStatement(sql);
    statement->execute({});
    ColumnStore store;
    std::vector<FieldKind> kinds;
    for (const ColumnInfo &c : statement->columns())
        kinds.push_back(c.kind);
    store.reset(kinds);
    statement->fetchAll(store);
    if (store.rowCount() == 0 || store.columnCount() == 0)
        return QVariant();
    return store.value(0, 0);
}

void Database::checkSession()
{
    const QString mode = selectValue(QStringLiteral("SELECT @@SESSION.sql_mode FROM DUAL")).toString().toUpper();
    const QStringList flags = mode.split(QLatin1Char(','));
    // sql_mode is a comma-separated list. STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES passes;
    // NO_BACKSLASH_ESCAPES alone throws, as does a strict mode without it.
    const bool strict = flags.contains(u"STRICT_ALL_TABLES") || flags.contains(u"STRICT_TRANS_TABLES");
    if (!flags.contains(u"NO_BACKSLASH_ESCAPES") || !strict)
        throw Error(QStringLiteral("The database session must run with NO_BACKSLASH_ESCAPES and strict mode (sql_mode: %1)")
                        .arg(mode));
}

const Dialect &Database::dialect() const { return d->dialect; }

std::shared_ptr<Statement> Database::cachedStatement(const QString &sql)
{
    d->checkConnected();
    // MariaDB Connector/ODBC: a prepared anonymous block of several statements fails on its
    // second execution ("COUNT field incorrect"), so blocks are prepared afresh each time.
    const QString keyword = leadingKeyword(sql);
    if (keyword == u"BEGIN" || keyword == u"DECLARE")
        return std::make_shared<Statement>(d->handle, sql);
    // The key is the exact text, so another spacing or letter case is a separate entry, and
    // callers with the same text share one Statement.
    auto found = d->statementIndex.find(sql);
    if (found != d->statementIndex.end()) {
        d->statements.splice(d->statements.begin(), d->statements, found->second);
        return d->statements.front().second;
    }
    auto statement = std::make_shared<Statement>(d->handle, sql);
    d->statements.emplace_front(sql, statement);
    d->statementIndex[sql] = d->statements.begin();
    // The 65th text pushes out the least recently used one, at the back. Its index entry goes
    // first, as the key is read from the node that pop_back() destroys.
    if (d->statements.size() > statementCacheSize) {
        d->statementIndex.erase(d->statements.back().first);
        d->statements.pop_back();
    }
    return statement;
}

namespace {

QString bracedValue(const QString &value)
{
    // Braces let a value hold ";" without ending it, and a "}" inside is doubled: a}b becomes
    // {a}}b}.
    QString v = value;
    return QLatin1Char('{') + v.replace(QLatin1Char('}'), QLatin1String("}}")) + QLatin1Char('}');
}

} // namespace

QString connectionString(const QString &base, const QString &user, const QString &password)
{
    // Base DSN=x with user u and password p;q gives DSN=x;UID={u};PWD={p;q}. An empty base gets no
    // leading ";".
    QString cs = base;
    if (!cs.isEmpty() && !cs.endsWith(QLatin1Char(';')))
        cs += QLatin1Char(';');
    return cs + QStringLiteral("UID=") + bracedValue(user) + QStringLiteral(";PWD=") + bracedValue(password);
}

QString quoteLiteral(const QString &text)
{
    // O'Neil becomes 'O''Neil'. Backslashes pass unchanged, which fits only a session under
    // NO_BACKSLASH_ESCAPES, the mode checkSession() insists on.
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

} // namespace db
