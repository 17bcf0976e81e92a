#pragma once
// The "Lotes Abate" page of the order detail window: the order's slaughter lots and, for the
// focused lot, its prices. Lot and price rows are written as soon as they are posted; a lot change
// then recalculates the daily purchase budget when the company uses it. The page's button opens
// the slaughter-schedule window on the window's order and lots; the rule that window checks
// before a new lot lives in LoteAbateRegras.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/BandedGrid.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/GridTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QObject>
#include <QTabWidget>

class TF_OrdemCompraDetalhe;
class TF_OrdemCompraDetalhePrecos;
class TF_OrdemCompraDetalheLiberacao;
class TF_OrdemCompraDetalheNegociacaoLote;
class TF_OrdemCompraDetalhePesagens;

class TF_OrdemCompraDetalheLotes : public QObject
{
    Q_OBJECT
public:
    // Takes over the window's Q_LoteAbate and builds the page's controls into pagina.
    TF_OrdemCompraDetalheLotes(TF_OrdemCompraDetalhe *janela, QWidget *pagina);

    void onLotesFocusedRecordChanged();
    void onLotesCellClick();
    // After the weighing generation: the lot's prices again and its buttons, the order's
    // negotiation fields left as they are for a lot not released.
    void aposGeracaoPesagens();
    void onHabilitadoUEValueChanged();
    // The grid's "Habilitado União Européia": shown with the bonus programme, editable for a lot
    // of an EU-qualified property.
    void mostraHabilitadoUE(bool mostra);
    bool habilitadoUEEditavel() const;
    // Opens the day's slaughter schedule (TF_OrdemCompraAlteraEscalaAbate) and re-reads the lots after it.
    void onEscalaAbateClick();
    // Recalculates the order's daily purchase budget after a lot change (commits on the server).
    void reprocessaAlcada();

    // Reopens the lot's totals with the producer's bonuses (Q_TotalLAPreco) and the species lists.
    void reabreTotais();

    // Called by the window when it is shown and when the page is entered: the commission value
    // is offered by the adviser's commission kind; entering the page leaves the price editing.
    void aoExibir();
    void aoEntrarPagina();
    // "Valor Comissão": shown for an adviser paid a fixed value, editable while the lot is not released.
    void DigitaValorComissao();
    void HabilitaValorComissao(bool habilita);
    void mostraValorComissao();                             // both, for the focused lot; also after the adviser changes

    db::Query *Q_LoteAbatePreco, *Q_AdiantamentoAcerto, *Q_TotalLoteAbatePreco, *Q_TotalLAPreco, *Q_EspecieGado, *Q_EspecieGadoPauta;
    db::DataSource *DS_LoteAbatePreco, *DS_TotalLAPreco, *DS_EspecieGado, *DS_EspecieGadoPauta;
    db::UpdateSQL Upd_LoteAbate_obsAcerto, Upd_LoteAbatePreco;

    widgets::DBGrid *grdLotes;
    widgets::BandedGrid *grdPrecosLote = nullptr;
    widgets::DBMemo *memObservacaoAcerto;                               // "Observação para o Acerto"
    QTabWidget *pgcPrecosLote;
    QWidget *tabPesoMorto, *tabPesoVivo;
    widgets::SpeedButton *btnPrecos, *btnGeraPesagens, *btnImprimeRomaneio, *btnReclassifica, *btnRelatorioAcerto, *btnEscalaAbate,
        *btnAcerto, *b_LiberaFaturamento, *btnCancelaLote, *btnRetornaLote;
    QCheckBox *cbxReciboUnico;
    QLabel *lb_Comissao;
    widgets::DBEdit *DBE_Comissao;

    TF_OrdemCompraDetalhePrecos *precos = nullptr;           // "Altera Preços do Lote"
    TF_OrdemCompraDetalheLiberacao *liberacao = nullptr;     // billing release, cancel and return
    TF_OrdemCompraDetalheNegociacaoLote *negociacao = nullptr; // live-weight negotiation per lot
    TF_OrdemCompraDetalhePesagens *pesagens = nullptr;      // weighings, slips and settlement prints

    qint64 id_lote_abate = 0;                               // the lot picked by a click
    double quantidade_inicial = 0;
    double peso_inicial = 0;

private:
    TF_OrdemCompraDetalhe *m_janela;
    db::DataSet &ordem() const;
    QVariant valorOrdem(const char *campo) const;
    QVariant loteAtual(const char *campo) const;
    void criaDados();
    void criaPagina(QWidget *pagina);
    void botoesLote(bool habilita);
    void aplicaColunasPreco();                              // the columns of the active tab's weight kind
};
