#include "platform/db/UpdateSQL.h"

#include "platform/db/DataSetPrivate.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/SqlParams.h"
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

// A statement of an update object writes exactly its own row; anything else means the row changed
// under us or the key is wrong, and the save must not pass as done. The connections count the
// rows an UPDATE matched (the stand-in's OPTION=2, found rows), so an unchanged row still counts.
bool wroteOneRow(const QString &odbcSql, qint64 rows, bool mayMissRow)
{
    const QString keyword = leadingKeyword(odbcSql);
    if (keyword == u"UPDATE" && mayMissRow)
        return rows <= 1;
    if (keyword == u"INSERT" || keyword == u"DELETE" || keyword == u"UPDATE")
        return rows == 1;
    return true;                                            // blocks and calls report nothing useful
}

// The field a parameter binds: the one the map names for it, else the one spelled the same
// (nullptr when there is none).
Field *fieldOf(const DataSetPrivate &d, const QHash<QString, QString> &paramFields, const QString &param)
{
    const auto mapped = paramFields.constFind(param);
    return mapped != paramFields.cend() ? d.fieldByName(*mapped) : d.findField(param);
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

    DataSetPrivate &d = DataSetPrivate::of(dataSet);
    const RowSlot *row = d.updateRow ? d.updateRow : d.currentSlot();
    if (!row)
        throw Error(QStringLiteral("No record to apply"));
    QStringList order;
    const QString sql = toOdbcSql(text, &order);
    std::vector<BindValue> values;
    values.reserve(size_t(order.size()));
    for (const QString &name : order) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        Field *field = old ? fieldOf(d, paramFields, name.mid(4)) : nullptr;
        const bool useOld = field != nullptr;
        if (!field)
            field = fieldOf(d, paramFields, name);
        if (!field)
            field = d.fieldByName(name);
        const QVariant value = useOld ? d.baseValue(*row, field->index())
            : (d.editing() && row == d.currentSlot()) ? d.edit[size_t(field->index())]
                                                      : d.rowValue(*row, field->index());
        values.push_back({value, field->kind()});
    }
    std::shared_ptr<Statement> statement = db->cachedStatement(sql);
    statement->execute(values);
    statement->closeCursor();
    if (!wroteOneRow(sql, statement->rowsAffected(), kind == UpdateKind::Modify && modifyMayMissRow))
        throw Error(QStringLiteral("Update failed"));
}

} // namespace db
