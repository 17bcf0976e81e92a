/*
 * Decides whether an order row may keep its slaughter destination when that destination requires
 * checked signatures. The rule is looked up first, then skipped for an existing order whose
 * destination did not change, and only then are the receipts queried. A refusal shows its own
 * warning, so the caller only has to stop the save.
 */
#include "purchase_orders/order/ConferenciaAssinatura.h"

#include "frame/SharedRoutines.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/order/OrdemCompraCalendario.h"

bool ValidaConferenciaAssinatura(db::DataSet &MainTable)
{
    db::Field *destino = MainTable.fieldByName(QStringLiteral("ID_DESTINO_ABATE"));
    const QVariant exige = destino->isNull() ? QVariant()
        : BuscaCampo(QStringLiteral("kelmo_pec.destino_abate"), QStringLiteral("exige_conferencia_assinatura"),
                     QStringLiteral("id_destino_abate"), destino->value());
    // A row with no destination leaves exige Null, and that passes just like a destination without
    // the requirement.
    if (db::isNull(exige) || exige.toInt() != 1)
        return true;
    const bool novo = MainTable.state() == db::DataSetState::Insert;
    // The old value is put in shortest form because asString is compared as text.
    if (!novo && destino->asString() == OrdemCompraCalendario::numeroCurto(destino->oldValue()))
        return true;
    const QVariant id = MainTable.fieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->value();
    db::Query q;
    q.setSql(QStringList{QStringLiteral(" select r.id_ordem_compra_gado  "),
                         QStringLiteral("       ,max(nvl(ras.documentacao_aceita,0)) documentacao_aceita  "),
                         QStringLiteral("   from kelmo_pec.recebimento_gado r"),
                         QStringLiteral("   left join kelmo_pec.recebimento_gado_assinatura ras"),
                         QStringLiteral("     on ras.id_recebimento_gado_assinatura = r.id_recebimento_gado_assinatura"),
                         QStringLiteral("  where r.id_ordem_compra_gado = :id_ordem_compra_gado"),
                         QStringLiteral("  group by r.id_ordem_compra_gado")});
    q.paramByName(QStringLiteral("id_ordem_compra_gado")).setValue(id);
    q.open();
    // The max makes one accepted receipt enough: flags 0 and 1 give 1 and pass, while 0 and 0 give
    // 0 and are refused. A receipt with no signature row counts as 0. An order without receipts
    // yields no group at all and passes.
    if (q.isEmpty() || q.fieldByName(QStringLiteral("documentacao_aceita"))->asInteger() != 0)
        return true;
    ui::dialogs().showWarning(QStringLiteral("Atenção! Não é permitido informar a Procedência ")
                              + MainTable.fieldByName(QStringLiteral("SIGLA"))->asString()
                              + QStringLiteral(" pois a Ordem de Compra ") + OrdemCompraCalendario::numeroCurto(id)
                              + QStringLiteral(" possui Recebimento sem Conferência de Assinatura ou com a Documentação Recusada."));
    return false;
}
