/*
 * Turns a list of SQL lines with named parameters into executed statements and loads their rows
 * into the data set. Edits of the text end in setSql(lines), which closes the query and rebuilds
 * the parameter list. Both open and execSQL run through bindAndRun, which takes a prepared
 * statement from the cache of the database behind the alias; doOpen then fills the fields and the
 * store, while execSQL keeps just the row count. Live queries register in a shared list, through
 * which a Database finds and closes its own.
 */
#include "platform/db/Query.h"

#include "platform/db/DataSetPrivate.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <atomic>

namespace db {

struct Query::QueryPrivate
{
    QString alias = QStringLiteral("Data_Base");
    QStringList lines;
    std::vector<Param> params;
    // -1 until a statement has run.
    qint64 rowsAffected = -1;
};

namespace {

// Every query alive, for Database::closeDataSets. Made before any code of the program or
// library runs, so it is destroyed after the library's shut-down freed the windows and their
// queries (and is empty by then); a list left on the heap would be lost at every unload.
constinit QList<Query *> queries;

QList<Query *> &liveQueries()
{
    return queries;
}

} // namespace

Query::Query(QObject *parent) : DataSet(parent), q(std::make_unique<QueryPrivate>())
{
    liveQueries().append(this);
}

Query::Query(const QString &alias, QObject *parent) : Query(parent)
{
    q->alias = alias;
}

Query::~Query()
{
    liveQueries().removeAll(this);
}

void Database::closeDataSets()
{
    // a copy: closing runs events that may create or free queries
    const QList<Query *> queries = liveQueries();
    // An earlier close may have deleted this query, so its pointer is looked up in the live list,
    // which compares addresses, before it is followed.
    for (Query *query : queries)
        if (liveQueries().contains(query) && query->isActive() && Database::byAlias(query->databaseName()) == this)
            query->close();
}

void Query::setDatabaseName(const QString &alias)
{
    // The open rows came from the old alias, so they are dropped before the name changes.
    close();
    q->alias = alias;
}

QString Query::databaseName() const { return q->alias; }

Database *Query::database() const
{
    // Looked up at each call and not kept, so the alias may be set before its database exists.
    Database *db = Database::byAlias(q->alias);
    if (!db)
        throw Error(QStringLiteral("Unknown database: %1").arg(q->alias));
    return db;
}

// ---- SQL text ---------------------------------------------------------------------------------

QStringList Query::sql() const { return q->lines; }

void Query::setSql(const QStringList &lines)
{
    close();
    q->lines = lines;
    std::vector<Param> params;
    for (const QString &name : parseParamNames(sqlText())) {
        Param p;
        p.name = name;
        // findParam still searches the old list, which is replaced after the loop. Changing ":A"
        // to ":a" therefore keeps the value and the null kind under the new spelling. References
        // to the old Params become invalid with the replacement.
        if (const Param *old = findParam(name)) {
            p.value = old->value;
            p.nullKind = old->nullKind;
        }
        params.push_back(std::move(p));
    }
    q->params = std::move(params);
}

void Query::setSql(const QString &text) { setSql(text.split(QLatin1Char('\n'))); }

void Query::addSql(const QString &line)
{
    QStringList lines = q->lines;
    lines.append(line);
    setSql(lines);
}

void Query::clearSql() { setSql(QStringList()); }
int Query::sqlLineCount() const { return int(q->lines.size()); }
QString Query::sqlLine(int index) const { return q->lines.value(index); }

int Query::findSqlLine(const QString &text) const
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < q->lines.size(); ++i)
        if (q->lines[i].trimmed() == wanted)
            return i;
    return -1;
}

void Query::insertSqlLine(int index, const QString &line)
{
    QStringList lines = q->lines;
    // An index past the end appends and a negative one inserts at the front.
    lines.insert(std::clamp(index, 0, int(lines.size())), line);
    setSql(lines);
}

void Query::removeSqlLine(int index)
{
    // An index out of range changes nothing, so the query also stays open.
    if (index < 0 || index >= q->lines.size())
        return;
    QStringList lines = q->lines;
    lines.removeAt(index);
    setSql(lines);
}

void Query::replaceSqlLine(int index, const QString &line)
{
    if (index < 0 || index >= q->lines.size())
        return;
    QStringList lines = q->lines;
    lines[index] = line;
    setSql(lines);
}

QString Query::sqlText() const { return q->lines.join(QLatin1Char('\n')); }

// ---- parameters -------------------------------------------------------------------------------

int Query::paramCount() const { return int(q->params.size()); }

Param &Query::param(int index)
{
    if (index < 0 || index >= int(q->params.size()))
        throw Error(QStringLiteral("Parameter index out of range: %1").arg(index));
    return q->params[size_t(index)];
}

Param *Query::findParam(const QString &name)
{
    for (Param &p : q->params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param &Query::paramByName(const QString &name)
{
    if (Param *p = findParam(name))
        return *p;
    throw Error(QStringLiteral("Parameter '%1' not found").arg(name));
}

QStringList Query::paramNames() const
{
    QStringList names;
    for (const Param &p : q->params)
        names << p.name;
    return names;
}

// ---- running ----------------------------------------------------------------------------------

namespace {

std::shared_ptr<Statement> bindAndRun(Query &query, Database &db)
{
    QStringList order;
    const QString sql = Query::toOdbcSql(query.sqlText(), &order);
    if (sql.trimmed().isEmpty())
        throw Error(QStringLiteral("No SQL statement available"));
    std::vector<BindValue> values;
    values.reserve(size_t(order.size()));
    // The order list has one name for each '?', repeats included: "a = :x or b = :X" gives x and
    // X, and both find the same Param, whose value is bound twice.
    for (const QString &name : order) {
        const Param &p = query.paramByName(name);
        values.push_back({p.value, p.nullKind});
    }
    std::shared_ptr<Statement> statement = db.cachedStatement(sql);
    statement->execute(values);
    return statement;
}

} // namespace

void Query::prepare()
{
    // The statement itself is dropped here; the gain is that a later run with the same text can
    // find it in the cache.
    database()->cachedStatement(toOdbcSql(sqlText(), nullptr));
}

void Query::execSQL()
{
    close();
    Database *db = database();
    std::shared_ptr<Statement> statement;
    try {
        statement = bindAndRun(*this, *db);
    } catch (...) {
        // A failed DDL text does not prove that the schema is unchanged, so the prepared
        // statements are dropped here as after a success.
        if (Database::isDdl(sqlText()))
            db->clearStatementCache();
        throw;
    }
    q->rowsAffected = statement->rowsAffected();
    // Other queries with the same text may get this statement from the cache, so it is left
    // without an open cursor.
    statement->closeCursor();
    if (Database::isDdl(sqlText()))
        db->clearStatementCache();
}

qint64 Query::rowsAffected() const { return q->rowsAffected; }

void Query::doOpen()
{
    std::shared_ptr<Statement> statement = bindAndRun(*this, *database());
    const std::vector<ColumnInfo> &columns = statement->columns();
    // The statement has already run at this point: text that returns no columns takes effect on
    // the server before the error is thrown.
    if (columns.empty()) {
        statement->closeCursor();
        throw Error(QStringLiteral("The statement returned no result set"));
    }
    std::vector<FieldKind> kinds;
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnInfo &c = columns[i];
        // The field index i is also the column number in the store, since kinds is filled in the
        // same order.
        d->fields.push_back(std::make_unique<Field>(this, int(i), c.name, c.kind, c.size, c.precision, c.scale));
        kinds.push_back(c.kind);
    }
    d->store.reset(kinds);
    // Reads all rows and closes the cursor, so the shared statement is free again when open
    // returns.
    statement->fetchAll(d->store);
    d->store.squeeze();
    d->addRows(d->store.rowCount());
    // Replaces the driver's count, which may be unknown for a SELECT, by the rows really loaded.
    q->rowsAffected = d->store.rowCount();
}

// Nothing to release: doOpen leaves no cursor open.
void Query::doClose() {}

// Beside Query, which it runs on the new connection (the guard's header is Query's own include).
CommitInterrupted::Outcome lookUpCommit(const Database &database, const CommitCheck &check)
{
    // Gives each look-up an alias of its own, so that two running at once do not collide.
    static std::atomic<int> serial{0};
    if (check.sql.isEmpty())
        return CommitInterrupted::Outcome::Unknown;
    try {
        Database fresh;
        fresh.setAlias(QStringLiteral("Conferencia_Gravacao_%1").arg(++serial));
        database.connectAnother(fresh);
        // Declared after fresh, so it is destroyed before the database it uses.
        Query q(fresh.alias());
        q.setSql(check.sql);
        for (const auto &[name, value] : check.params)
            q.paramByName(name).setValue(value);
        q.open();
        // One row is enough to count as stored. Any exception on the way, a failed connect
        // included, gives Unknown and not NotStored.
        return q.isEmpty() ? CommitInterrupted::Outcome::NotStored : CommitInterrupted::Outcome::Stored;
    } catch (...) {
        return CommitInterrupted::Outcome::Unknown;
    }
}

} // namespace db
