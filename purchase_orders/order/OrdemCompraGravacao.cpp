#include "purchase_orders/order/OrdemCompraGravacao.h"

#include "purchase_orders/order/OrdemCompraSql.h"

namespace OrdemCompraGravacao {

void liga(db::Query &mainTable, db::UpdateSQL &updMainTable)
{
    updMainTable.modifySql = OrdemCompraSql::modifySql();
    updMainTable.insertSql = OrdemCompraSql::insertSql();
    updMainTable.deleteSql = OrdemCompraSql::deleteSql();
    // the list also carries some columns under their own names (ID_ORDEM_COMPRA_GADO, SITUACAO)
    // that the window does not keep up to date: the titled field is the one written
    for (const OrdemCompraSql::Coluna &c : OrdemCompraSql::colunasGravadas())
        updMainTable.paramFields.insert(QString::fromLatin1(c.coluna), QString::fromUtf8(c.campo));
    // the order row's update has always passed when it finds no row (the order deleted meanwhile)
    updMainTable.modifyMayMissRow = true;
    mainTable.cachedUpdates = true;
    mainTable.updateObject = &updMainTable;
}

} // namespace OrdemCompraGravacao
