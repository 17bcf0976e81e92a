/*
 * Runs the calendar's list with cached updates and writes its pending rows itself. For each
 * pending row onUpdateRecord calls applyRow, which picks the statement for the kind of change and
 * fills its parameters through valueFor. valueFor in turn finds the field behind a column with the
 * map built from OrdemCompraSql::colunasGravadas.
 */
#include "purchase_orders/OrdemCompraMainTable.h"

#include "platform/db/DataSetPrivate.h"
#include "purchase_orders/OrdemCompraSql.h"

#include <QHash>

namespace {

// Field of MainTable by the column it writes.
const QHash<QString, QString> &campoDaColuna()
{
    // Built at the first call and kept, since the table of written columns does not change while
    // the program runs.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const OrdemCompraSql::Coluna &c : OrdemCompraSql::colunasGravadas())
            m.insert(QString::fromLatin1(c.coluna), QString::fromUtf8(c.campo));
        return m;
    }();
    return map;
}

} // namespace

OrdemCompraMainTable::OrdemCompraMainTable(QObject *parent) : db::Query(parent)
{
    setObjectName(QStringLiteral("MainTable"));
    cachedUpdates = true;
    setSql(OrdemCompraSql::mainTable());
    UPD_MainTable.modifySql = OrdemCompraSql::modifySql();
    UPD_MainTable.insertSql = OrdemCompraSql::insertSql();
    UPD_MainTable.deleteSql = OrdemCompraSql::deleteSql();
    updateObject = &UPD_MainTable;
    onUpdateRecord = [this](db::DataSet &, db::UpdateKind kind) {
        applyRow(kind);
        return true;
    };
}

// kind must point to a variable: it is written without a test, on every path.
QVariant OrdemCompraMainTable::valueFor(const QString &parameter, db::FieldKind *kind) const
{
    // The prefix is matched in any case and its four characters are cut off, so OLD_abc gives
    // column ABC with the old value, and abc gives the same column with the new one.
    const bool old = parameter.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
    const QString column = (old ? parameter.mid(4) : parameter).toUpper();
    // A column missing from the map is looked up as a field of its own name.
    const db::Field *field = fieldByName(campoDaColuna().value(column, column));
    *kind = field->kind();
    // While a pending row is being applied it may not be the current record, so its values are
    // read from the row's own slot; otherwise the field's current and old values serve.
    const db::RowSlot *row = d->updateRow ? d->updateRow : nullptr;
    if (!row)
        return old ? field->oldValue() : field->value();
    return old ? d->baseValue(*row, field->index()) : d->rowValue(*row, field->index());
}

void OrdemCompraMainTable::applyRow(db::UpdateKind kind)
{
    const QStringList &lines = kind == db::UpdateKind::Modify ? UPD_MainTable.modifySql
        : kind == db::UpdateKind::Insert                       ? UPD_MainTable.insertSql
                                                               : UPD_MainTable.deleteSql;
    // A separate query on the same database, so the list itself stays open and keeps its position.
    db::Query statement(databaseName());
    statement.setSql(lines);
    for (int i = 0; i < statement.paramCount(); ++i) {
        db::Param &p = statement.param(i);
        db::FieldKind fieldKind = db::FieldKind::String;
        p.value = valueFor(p.name, &fieldKind);
        // A null value says nothing of its type, so the field's kind goes along with it.
        p.nullKind = fieldKind;
    }
    statement.execSQL();
    // the row must be exactly the one written: a key that matches nothing is a lost save
    if (kind != db::UpdateKind::Modify && statement.rowsAffected() != 1)
        throw db::Error(QStringLiteral("Update failed"));
    if (kind == db::UpdateKind::Modify && statement.rowsAffected() > 1)
        throw db::Error(QStringLiteral("Update failed"));
}
