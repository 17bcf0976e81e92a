#pragma once
// A SQL statement on a database alias, with named parameters.
//
// Parameters are written ":name" or ":1"; names are case-insensitive and a name repeated in the
// text is bound at each place. "::" sends one literal colon. Quoted literals ('...', "...") and
// comments (/* */, --) are skipped. Values are bound with their own types: never a date or
// number as text. The SQL text is a list of lines so that the marker comments of grids can be
// found, inserted and deleted line by line.

#include "platform/db/DataSet.h"
#include "platform/db/SqlParams.h"
// every writer of a query's rows needs these beside it
#include "platform/db/TransactionGuard.h"
#include "platform/db/UpdateSQL.h"

#include <QStringList>

namespace db {

class Database;

class Param
{
public:
    QString name;                                           // as written, without the colon
    QVariant value;                                         // null QVariant = Null
    // Kind to bind a Null as (the server needs a type); taken from the value otherwise.
    FieldKind nullKind = FieldKind::String;
    void clear() { value = QVariant(); }
    void setValue(const QVariant &v) { value = v; }
};

class Query : public DataSet
{
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);
    explicit Query(const QString &alias, QObject *parent = nullptr);
    ~Query() override;

    void setDatabaseName(const QString &alias);             // default "Data_Base"
    QString databaseName() const;
    Database *database() const;                             // throws db::Error when the alias is unknown

    // SQL text as lines. Changing it closes the query and re-reads the parameter list,
    // keeping the values of parameters whose names stay.
    QStringList sql() const;
    void setSql(const QStringList &lines);
    void setSql(const QString &text);
    void addSql(const QString &line);
    void clearSql();
    int sqlLineCount() const;
    QString sqlLine(int index) const;
    int findSqlLine(const QString &text) const;             // index of the first line equal (trimmed) to text, -1
    void insertSqlLine(int index, const QString &line);
    void removeSqlLine(int index);
    void replaceSqlLine(int index, const QString &line);
    QString sqlText() const;                                // lines joined by '\n'

    // Parameters in order of first appearance.
    int paramCount() const;
    Param &param(int index);
    Param &paramByName(const QString &name);                // throws db::Error when missing
    Param *findParam(const QString &name);
    QStringList paramNames() const;

    void prepare();                                         // optional; open/execute prepare as needed
    void execSQL();                                         // DML, DDL or an anonymous block
    qint64 rowsAffected() const;

    // The statement sent to the server (parameters as '?') and the order of their names.
    static QString toOdbcSql(const QString &text, QStringList *paramOrder) { return db::toOdbcSql(text, paramOrder); }
    // Parameter names of a text, in order of first appearance, without repeats.
    static QStringList parseParamNames(const QString &text) { return db::parseParamNames(text); }

protected:
    void doOpen() override;
    void doClose() override;

private:
    struct QueryPrivate;
    std::unique_ptr<QueryPrivate> q;
};

} // namespace db
