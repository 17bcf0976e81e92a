#include "purchase_orders/order/OrdemCompraGravacao.h"

#include "platform/db/DataSetPrivate.h"
#include "purchase_orders/order/OrdemCompraSql.h"

#include <QHash>

namespace {

// Field of the list by the column it writes.
const QHash<QString, QString> &campoDaColuna()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const OrdemCompraSql::Coluna &c : OrdemCompraSql::colunasGravadas())
            m.insert(QString::fromLatin1(c.coluna), QString::fromUtf8(c.campo));
        return m;
    }();
    return map;
}

// The row an apply is writing is known only inside the data layer; this reads it the way the
// layer's own update object does.
struct LinhaAplicada : db::DataSet
{
    static const db::DataSet::Private &de(const db::DataSet &set) { return *(set.*(&LinhaAplicada::d)); }
};

// The value a column's parameter takes from the row being applied: its field's new value, or its
// old one for ":OLD_" parameters.
QVariant valorPara(const db::DataSet &set, const QString &parametro, db::FieldKind *kind)
{
    const bool old = parametro.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
    const QString coluna = (old ? parametro.mid(4) : parametro).toUpper();
    const db::Field *field = set.fieldByName(campoDaColuna().value(coluna, coluna));
    *kind = field->kind();
    const auto &d = LinhaAplicada::de(set);
    if (!d.updateRow)
        return old ? field->oldValue() : field->value();
    return old ? d.baseValue(*d.updateRow, field->index()) : d.rowValue(*d.updateRow, field->index());
}

void aplica(db::DataSet &set, const db::UpdateSQL &upd, db::UpdateKind kind)
{
    const QStringList &lines = kind == db::UpdateKind::Modify ? upd.modifySql
        : kind == db::UpdateKind::Insert                       ? upd.insertSql
                                                               : upd.deleteSql;
    db::Query statement(upd.databaseName);
    statement.setSql(lines);
    for (int i = 0; i < statement.paramCount(); ++i) {
        db::Param &p = statement.param(i);
        db::FieldKind fieldKind = db::FieldKind::String;
        p.value = valorPara(set, p.name, &fieldKind);
        p.nullKind = fieldKind;
    }
    statement.execSQL();
    // exactly the row: a key that matches nothing would pass a lost save as done (the server
    // counts an update that changed nothing as 0 rows, so only more than one is sure to be wrong)
    const qint64 rows = statement.rowsAffected();
    if (kind == db::UpdateKind::Modify ? rows > 1 : rows != 1)
        throw db::Error(QStringLiteral("Update failed"));
}

} // namespace

namespace OrdemCompraGravacao {

void liga(db::Query &mainTable, db::UpdateSQL &updMainTable)
{
    updMainTable.modifySql = OrdemCompraSql::modifySql();
    updMainTable.insertSql = OrdemCompraSql::insertSql();
    updMainTable.deleteSql = OrdemCompraSql::deleteSql();
    mainTable.cachedUpdates = true;
    mainTable.updateObject = &updMainTable;
    mainTable.onUpdateRecord = [&updMainTable](db::DataSet &set, db::UpdateKind kind) {
        aplica(set, updMainTable, kind);
        return true;
    };
}

} // namespace OrdemCompraGravacao
