/*
 * Decides whether an order may get a new slaughter lot, when its purchase budget is recalculated
 * and when lots may be moved. The functions share no state: each works from its arguments and,
 * where needed, a database call.
 */
#include "purchase_orders/lots/LoteAbateRegras.h"
#include "purchase_orders/order/Comandos.h"

#include "platform/ui/Dialogs.h"

namespace {

const QString kEscala = QStringLiteral("\"Altera Escala do Abate\"");

} // namespace

bool LoteAbateRegras::LancarLoteAbatePreco(const QVariant &idOrdemCompra)
{
    const auto q = comandos::abre(QStringLiteral("SELECT /*PRG# 3362*/\n"
                                                 "       (SELECT COUNT(*) FROM KELMO_PEC.ITEM_RECEBIMENTO_GADO I\n"
                                                 "          JOIN KELMO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO\n"
                                                 "         WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO) RECEBIDOS,\n"
                                                 "       (SELECT COUNT(*) FROM KELMO_PEC.LOTE_ABATE L\n"
                                                 "         WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO) LOTES\n"
                                                 "  FROM DUAL"),
                                  {{"ID_ORDEM_COMPRA_GADO", idOrdemCompra}});
    // Returns false so that a refusal can show its text and leave in one statement.
    auto aviso = [](const QString &texto) {
        ui::dialogs().message(ui::MessageKind::Warning, texto, ui::Buttons::Ok, QStringLiteral("Atenção"));
        return false;
    };
    // Receipt is tested first, so an order with both receipts and lots gets the receipt message.
    // Before receipt, a single existing lot is enough to refuse another.
    if (q->fieldByName(QStringLiteral("RECEBIDOS"))->asInteger() > 0)
        return aviso(QStringLiteral("Esta Ordem de Compra já foi recebida.\rCaso deseje incluir um novo lote, faça através do programa ")
                     + kEscala);
    if (q->fieldByName(QStringLiteral("LOTES"))->asInteger() > 0)
        return aviso(QStringLiteral("Já existe um Lote Abate lançado para esta Ordem de Compra\rCaso deseje incluir um novo lote, "
                                    "somente será possível após o Recebimento do Gado, através do programa ")
                     + kEscala);
    return true;
}

void LoteAbateRegras::reprocessaAlcada(int ativaAlcadaCompra, const QString &situacao, const QVariant &empresa,
                                       const QVariant &idOrdemCompra, bool confirma)
{
    if (ativaAlcadaCompra != 1)
        return;
    if (situacao == QLatin1String("PE") || situacao == QLatin1String("CA"))
        return;
    // The COMMIT sits inside the server block, so with confirma the caller can no longer roll back
    // its own pending changes afterwards.
    comandos::executa(QStringLiteral("begin \n"
                                     "   KELMO_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC(:P_CODIGO_EMPRESA,:P_ID_ORDEM_COMPRA_GADO);\n")
                          + QLatin1String(confirma ? "   COMMIT; \n" : "") + QLatin1String("end; "),
                      {{"P_CODIGO_EMPRESA", empresa}, {"P_ID_ORDEM_COMPRA_GADO", idOrdemCompra}});
}

bool LoteAbateRegras::movimentoPermitido(bool temLotes, int fechamentoEscalaAbate, int abatidos)
{
    if (!temLotes)
        return false;
    // With the closing rule at 1, 0 carcasses allow a move and 3 block it; with the rule at 0, 3
    // carcasses still allow it.
    return fechamentoEscalaAbate != 1 || abatidos == 0;
}
