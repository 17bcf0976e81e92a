#pragma once
// The title window's payment history tab: the history grid (reversals in red) with its legend,
// the title's original, updated, liquidated (per currency) and open values, its print button;
// and the tabs of cancelled electronic payments (shown only when there is one) and of cancelled
// settlements. Built into the two pages the title window hands over;
// read-only, read again on every showing of the title.

#include "payables/history/HistoricoPagamento.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace widgets {
class DBGrid;
class SpeedButton;
}

namespace historico {

class RelatorioHistoricoPagamento;

using CampoTitulo = std::function<QVariant(const char *campo)>;

class TF_Titulo_Pagar_Detalhe_Historico : public QObject
{
    Q_OBJECT
public:
    // `titulo` reads the fields of the title's row (the list's statement).
    TF_Titulo_Pagar_Detalhe_Historico(QWidget *pagina, QWidget *paginaCancelamentosPagFor, QWidget *paginaCancelamentos,
                                      CampoTitulo titulo);
    ~TF_Titulo_Pagar_Detalhe_Historico() override;

    static const QString msgSemDados;

    db::Query Q_Baixa, Q_HistoricoCancelamento, Q_HistoricoCancelamentoPagFor;
    db::DataSource DSQ_Baixa, DS_HistoricoCancelamento, DS_HistoricoCancelamentoPagFor;
    widgets::DBGrid *grdHistorico, *grdCancelamentoBaixa, *grdCancelamentoPagFor;
    widgets::SpeedButton *b_imprimir;
    QWidget *pCotacao, *pMoedaEstrangeira;
    QLabel *lbMoedaNacional, *lbMoedaEstrangeira, *lbLiquidadoNacional, *LbEstrangeira1, *LbEstrangeira2;
    QLabel *txtOriginal, *txtAtualizado, *txtLiquidadoNacional, *txtLiquidado1, *txtLiquidado2, *txtEmAberto, *txtValorCambio,
        *txtCotacaoHoje, *txtValorTotal, *txtAtualizadoEstrangeiro, *txtLiquidoEstrangeiro;
    Resumo resumo;

    // Reads the history, the currency figures and the cancelled settlements of the title again.
    void abre();
    // What was paid outside payment modalities; the history is read again afterwards.
    double ValorPagoSemModalidade();
    // The tab shown: the panels of the title's currency as it is now, today's quote 0 once nothing is open.
    void mostraAba();
    // The quote and foreign panels only for a title in a foreign currency.
    void ExibePaineisMoeda(bool estrangeira);
    void b_imprimirClick();
    RelatorioHistoricoPagamento &relatorio();

private:
    void mostraResumo();
    void mostraMoedas();
    CampoTitulo m_titulo;
    QWidget *m_paginaPagFor;
    std::unique_ptr<RelatorioHistoricoPagamento> m_relatorio;
};

} // namespace historico
