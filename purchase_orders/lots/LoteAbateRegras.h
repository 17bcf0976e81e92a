#pragma once
// The rules of an order's slaughter lots that need no window.

#include <QString>
#include <QVariant>

class LoteAbateRegras
{
public:
    // Whether a new slaughter lot may be entered for the order; shows why not. Called by the
    // slaughter-schedule change window before it adds a lot for the order.
    static bool LancarLoteAbatePreco(const QVariant &idOrdemCompra);

    // After a lot change: recalculates the company's daily purchase budget from the order
    // (committed on the server) when the company uses the budget (ATIVA_ALCADA_COMPRA = 1) and
    // the order is neither pending nor cancelled. With `confirma` the block's COMMIT is the
    // ERP's: it commits everything pending on the shared connection. Without it the
    // recalculation stays in the caller's transaction.
    static void reprocessaAlcada(int ativaAlcadaCompra, const QString &situacao, const QVariant &empresa, const QVariant &idOrdemCompra,
                                 bool confirma = true);

    // Whether the slaughter schedule's move buttons are enabled: a listed lot, and with the
    // schedule closing at the first weighed carcass (FECHAMENTO_ESCALA_ABATE = 1) no carcass of
    // the day weighed yet.
    static bool movimentoPermitido(bool temLotes, int fechamentoEscalaAbate, int abatidos);
};
