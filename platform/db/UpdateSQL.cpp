#include "platform/db/Query.h"

#include "platform/db/DataSetPrivate.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QRegularExpression>

namespace db {

namespace {

// True when the text holds nothing but comments and blanks: such a statement does nothing.
bool onlyComments(const QString &text)
{
    static const QRegularExpression comments(QStringLiteral(R"(/\*.*?\*/|--[^\n]*)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return QString(text).remove(comments).trimmed().isEmpty();
}

bool isPlainDml(const QString &odbcSql)
{
    static const QRegularExpression dml(QStringLiteral(R"(^\s*(?:(?:/\*.*?\*/|--[^\n]*\n)\s*)*(INSERT|UPDATE|DELETE)\b)"),
                                        QRegularExpression::CaseInsensitiveOption
                                            | QRegularExpression::DotMatchesEverythingOption);
    return dml.match(odbcSql).hasMatch();
}

} // namespace

void UpdateSQL::apply(DataSet &dataSet, UpdateKind kind)
{
    const QStringList &lines = kind == UpdateKind::Modify ? modifySql : kind == UpdateKind::Insert ? insertSql : deleteSql;
    const QString text = lines.join(QLatin1Char('\n'));
    if (onlyComments(text))
        return;
    Database *db = Database::byAlias(databaseName);
    if (!db)
        throw Error(QStringLiteral("Unknown database: %1").arg(databaseName));

    DataSet::Private &d = *dataSet.d;
    const RowSlot *row = d.updateRow ? d.updateRow : d.currentSlot();
    if (!row)
        throw Error(QStringLiteral("No record to apply"));
    QStringList order;
    const QString sql = Query::toOdbcSql(text, &order);
    std::vector<BindValue> values;
    values.reserve(size_t(order.size()));
    for (const QString &name : order) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        Field *field = old ? dataSet.findField(name.mid(4)) : nullptr;
        const bool useOld = field != nullptr;
        if (!field)
            field = dataSet.fieldByName(name);
        const QVariant value = useOld ? d.baseValue(*row, field->index())
            : (d.editing() && row == d.currentSlot()) ? d.edit[size_t(field->index())]
                                                      : d.rowValue(*row, field->index());
        values.push_back({value, field->kind()});
    }
    std::shared_ptr<Statement> statement = db->cachedStatement(sql);
    statement->execute(values);
    statement->closeCursor();
    // A statement that hits no row or several means the row changed under us (or the key is wrong):
    // report it rather than pretend the save went through.
    if (isPlainDml(sql) && statement->rowsAffected() != 1)
        throw Error(QStringLiteral("Update failed"));
}

TransactionGuard::TransactionGuard(Database &database) : m_database(database)
{
    if (!m_database.inTransaction())
        m_database.startTransaction();
}

TransactionGuard::~TransactionGuard()
{
    if (m_done)
        return;
    try {
        m_database.rollback();
    } catch (...) {
    }
}

void TransactionGuard::commit()
{
    m_database.commit();
    m_done = true;
}

} // namespace db
