#pragma once
// Billing release of the focused lot on the "Lotes Abate" page: the release button with its
// checks and its undo, the lot buttons that follow the lot's release state, the lock of the
// order's negotiation data while a lot is released, and the buttons that cancel a lot for
// billing or return it (shown where the company uses the daily purchase budget).

#include "purchase_orders/lots/PaginaLotes.h"

#include <QObject>
#include <QVariant>

class TF_OrdemCompraDetalhe;
class TF_OrdemCompraDetalhePrecos;

class TF_OrdemCompraDetalheLiberacao : public QObject
{
    Q_OBJECT
public:
    TF_OrdemCompraDetalheLiberacao(const PaginaLotes &pagina, TF_OrdemCompraDetalhePrecos *precos, QObject *dono);

    // liberaNegociacao false: a lot not released leaves the order's negotiation fields as they are
    void AtualizaBotoesLote(bool liberaNegociacao = true);
    void liberaDadosNegociacao(bool libera);
    void HabilitaBotoesLoteAlcada();
    void b_LiberaFaturamentoClick();
    void btnCancelaLoteClick() { situacaoLote(QStringLiteral("C")); }
    void btnRetornaLoteClick() { situacaoLote(QStringLiteral("A")); }

    bool liberado_faturamento = true;                       // the button releases (true) or undoes (false)

private:
    void botaoLibera(bool libera);
    void situacaoLote(const QString &situacao);
    void releLotes(const QVariant &lote);
    QVariant ordem(const char *campo) const;
    QVariant lote(const char *campo) const;

    TF_OrdemCompraDetalhe *m_janela;
    PaginaLotes m_p;
    TF_OrdemCompraDetalhePrecos *m_precos;
};
