#pragma once
// The order detail window: the record editor of the calendar's MainTable row. The calendar
// creates it with an OrdemCompraContexto (the row, its data source, the line's company, the
// purchase parameters and the header rules), through which its header controls edit that row;
// around the row it opens the order's companion data sets (items, receipts, lots) and keeps the
// lot-price package's session flag on while it is shown. The header rules see it through
// OrdemCompraDetalheJanela. The state actions that the calendar runs on a window it never
// shows live beside it (TF_OrdemCompraDetalheAcoes.cpp), the header's exit handlers and
// look-ups in TF_OrdemCompraDetalheCabecalho.cpp, show and close in TF_OrdemCompraDetalheExibe.cpp.

#include "forms/editors/TF_DetailGrid5.h"
#include "purchase_orders/detail/OrdemCompraDetalheBotoes.h"
#include "purchase_orders/advances/OrdemCompraAdiantamento.h"
#include "purchase_orders/order/OrdemCompraContexto.h"
#include "purchase_orders/order/OrdemCompraDetalheJanela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/GridTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

class OrdemCompraItens;

class TF_OrdemCompraItens;

class TF_OrdemCompraDetalheLotes;

class OrdemCompraFormaPagamento;

class OrdemCompraContaBancaria;

class TF_OrdemCompraDetalheMonitoramento;

class TF_OrdemCompraDetalheTabelaDesconto;

class TF_OrdemCompraDetalhe : public TF_DetailGrid5, public OrdemCompraDetalheJanela
{
    Q_OBJECT
public:
    TF_OrdemCompraDetalhe(QWidget *owner, const OrdemCompraContexto &contexto);

    // The calendar's part of the order, as the calendar gave it.
    const OrdemCompraContexto &contexto() const { return m_contexto; }

    // True while the window writes back a situation it re-read from the database: the
    // calendar's checks before a post stand aside.
    bool v_atualizando_situacao = false;
    qint64 v_id_modifica_oc = 0;
    int vAssessorAnterior = 0;
    int gera_faturamento_ordem_compra = 0;
    bool digita_comissao = false;
    double v_aliquota_funrural = 0;
    bool vLiberandoFaturamento = false;
    QString GuardaEntradaUF;                                // the property field's text when entered
    QString GuardaSaidaUF;                                  // and once a property was accepted

    // State actions on the order of MTable's current row, each undoing itself when the order is
    // already in its situation. True when the user confirmed and the server did the work, false
    // on a No. The calendar runs them on a window that never got the row and writes the new
    // situation into its own row afterwards; Fechar and Cancelar run in whatever transaction the
    // connection has, Aprovar opens one when none is open and commits or rolls it back.
    bool Fechar(db::Query *MTable);
    bool Cancelar(db::Query *MTable);
    bool Aprovar(db::Query *MTable);
    // Writes the database's situation into the row this window edits and saves it; nothing on a
    // window that holds no row.
    void AtualizaSituacaoOrdem();
    // Posts the order to the webhook ("I" approval, "D" its undo) when the webhook is set up;
    // raises "Erro ao comunicar com o WebHooks" with the reply when it is not accepted. When it
    // raises, `talvezRecebido` (if given) says whether the webhook may hold the post all the same
    // (sent, but its answer was cut, late or unreadable).
    void EnviaWebhookOrdemCompraAnimais(const QString &idOrdemCompra, const QString &operacao,
                                        bool *talvezRecebido = nullptr);
    bool ValidaNumeroMonitoramentoTAC(db::DataSet &row);
    // This window's own state buttons: each saves the row, runs its routine above on it and
    // brings the controls up to date. Approving asks the confirmation login and checks the
    // right of the user who typed the password.
    void btnFecharClick();
    void btnCancelarClick();
    void btnAprovarClick();
    // With the approval of orders in use, the parties of the header follow a closing and its undo.
    void HabilitaCabecalho(bool habilita);

    // Show, save and close.
    void FormShow();
    void FormClose(ui::CloseAction &Action);
    void B_GravaClick(QObject *Sender);
    void B_NovoClick(QObject *Sender);                      // saves, inserts the next order and opens it all again
    void B_SairClick(QObject *Sender);
    void AtivaQuery();

    // Modification, receipt-order link, future market, signature card, Funrural rate
    // (TF_OrdemCompraDetalheModifica.cpp).
    void btnModificarClick();
    void onOrdemRecebimentoExit();
    void btnPesquisaOrdemRecebimentoClick();
    bool HabilitaVinculoRecebimento(bool avisa);            // true when it refused with the billing warning
    void btnVincularOrdemRecebimentoClick();
    void VinculaOrdemRecebimento(const QVariant &ordem, const QVariant &recebimento);
    void HabilitaNegociacaoMercadoFuturo(bool ligada);
    void VerificaCartaoAssinatura();
    void AbreCartaoAssinatura();
    void atualizaAliquotaFunrural();
    // Opens a file written for the user with the desktop's viewer; tests replace it.
    static std::function<bool(const QString &caminho)> abreDocumento;
    QString ultimoCartaoAssinatura;                         // where the card was last written
    QWidget *pnlOrdemRecebimento = nullptr, *pnlCartaoAssinatura = nullptr;
    widgets::DBEdit *edtOrdemRecebimento = nullptr, *edtProcedenciaOrdemRecebimento = nullptr, *txtDescricaoSituacaoMercadoFuturo = nullptr;
    widgets::SpeedButton *btnPesquisaOrdemRecebimento = nullptr, *btnVincularOrdemRecebimento = nullptr,
                         *bVisualizarCartaoAssinatura = nullptr;
    QGroupBox *gbNegociacaoMercadoFuturo = nullptr;
    widgets::DBCheckBox *ckbNegociacaoMercadoFuturo = nullptr;
    widgets::DBMemo *edtJustificativaMercadoFuturo = nullptr;
    QLabel *lblCartaoAssinatura = nullptr, *lblFunrural = nullptr, *lblDescricaoFunrural = nullptr;
    db::Query *Q_PecuaristaCartaoAssinatura = nullptr;

    // Controls by the order's situation and page changes (TF_OrdemCompraDetalheBotoes.cpp). The
    // state buttons follow AtivaBotoes on show and after each of their actions.
    void AtivaBotoes();
    void AtivaMonitoramento();
    void BloqueiaOrdemAprovada(OrdemCompraDetalheBotoes::Bloqueio variante);
    void pgcPaginasChange();
    OrdemCompraDetalheBotoes::Direitos direitos;           // the user's, read on show
    db::Query *Q_Funcionario = nullptr, *Q_Permissao = nullptr;

    // The negotiation page's flags and slaughter type, the producer's social-security label, the
    // lot-price columns and the grids' pop-up menus (TF_OrdemCompraDetalheGeral.cpp); the lots
    // page owns the typed commission value.
    widgets::ExDBDateEdit *edtDataEmbarque = nullptr;       // shipping date
    widgets::DBCheckBox *chkPesarBalanca = nullptr, *chkProgramaBonus = nullptr, *DBCheckDesconsideraDespesaAcessoria = nullptr,
                        *DBCheckRastreado = nullptr;
    QGroupBox *pnlTipoAbate = nullptr;
    widgets::DBRadioGroup *rgTipoAbate = nullptr, *rgNegociacao = nullptr;   // "TIPO_ABATE", "Peso Morto"
    QLabel *lblPrevidencia = nullptr;
    widgets::DBEdit *txtPrevidencia = nullptr;
    void cxDBRadioGroup1Click();
    void cxDBRadioGroupNegociacaoClick();
    bool AgruparPorIdade();
    void PageControlPrecosLoteChange();
    void pgcNegociacaoChange();
    bool digitaFunrural = false;                            // the company types the Funrural of the lot prices
    bool ordemAcertada = false;                             // shown read-only for its closed settlement
    void HabilitaTipoAbate();
    // The read-only window of an order whose lot has a closed settlement.
    void BloqueiaOrdemAcertada();

    // Header fields and look-ups.
    void AtivaEntidade(const QVariant &codigo);
    void AtivaResponsavelAbate(const QString &tipo);
    void onCompradorExit();
    void onAssessorEnter();
    void onAssessorExit();
    void onPecuaristaExit();
    void onResponsavelAbateExit();
    void onPropriedadeEnter();
    void onPropriedadeExit();
    void onMoedaExit();
    void onProcedenciaExit();
    void onTransportadoraExit();
    void onTipoFreteClick();
    void onBuscaCompradorClick();
    void onBuscaAssessorClick();
    void onBuscaPecuaristaClick();
    void onBuscaPropriedadeClick();
    void BTN_ResponsavelAbateClick();
    void b_moedaClick();
    void b_destino_abateClick();
    void b_transportadoraClick();

    // What the header rules ask of this window.
    bool atualizandoSituacao() const override { return v_atualizando_situacao; }
    void esqueceModificacao() override { v_id_modifica_oc = 0; }
    bool aberta() const override { return isVisible(); }
    void focaControle(const QString &nome) override;

    // Receipt producer and property, live-weight negotiation (TF_OrdemCompraDetalheNegociacao.cpp).
    widgets::DBEdit *edtPecuaristaReceb, *edtNomePecuaristaReceb, *edtPropriedadeReceb, *edtDescPropriedadeReceb;
    widgets::SpeedButton *btnPecuaristaReceb, *btnPropriedadeReceb;
    widgets::DBEdit *edtPesoOrigem, *edtRendimentoNegociado, *edtLucroLote, *edtReducaoCusto;   // typed, weights in kg
    widgets::DBEdit *edtPesoBalancao, *edtRendimentoReal, *edtQuebraViagem, *edtQuebraSobra;    // calculated
    void onPecuaristaRecebExit();
    void onPropriedadeRecebExit();
    void btnPecuaristaRecebClick();
    void btnPropriedadeRecebClick();
    void CalculaNegociacaoPesoVivo();

    // Items page (TF_OrdemCompraDetalheItens.cpp); the item rules live in Itens.
    OrdemCompraItens *Itens = nullptr;
    bool habilitaBotaoInclui() override;
    void AtualizaComissaoItens();
    QString ValidaAlteracaoValorNegociado();                // the user who proved the password
    void CalculaTotais();
    void onIncluiItemClick();
    void onAlteraItemClick();
    void onExcluiItemClick();
    widgets::SpeedButton *btnIncluiItem = nullptr, *btnAlteraItem = nullptr, *btnExcluiItem = nullptr;

    TF_OrdemCompraDetalheMonitoramento *Monitoramento = nullptr;   // the "Monitoramento" page
    TF_OrdemCompraDetalheLotes *lotes = nullptr;                   // the "Lotes Abate" page
    TF_OrdemCompraDetalheTabelaDesconto *tabelaDesconto = nullptr; // the "Tabela de Descontos" page

    // Payment-form and ICMS collection-guide pages (TF_OrdemCompraDetalheFormaPagamento.cpp).
    OrdemCompraFormaPagamento *FormaPagamento = nullptr;
    widgets::DBGrid *grd_FormaPagamento = nullptr, *grdGuiasRecolhimento = nullptr;
    widgets::SpeedButton *btnIncluiFormaPagamento = nullptr, *btnExcluiFormaPagamento = nullptr;
    void onIncluiFormaPagamentoClick();
    void onExcluiFormaPagamentoClick();
    // The daily purchase budget on the payment forms (TF_OrdemCompraDetalheFormaPagamento.cpp).
    widgets::SpeedButton *btnDisponibilidadeCaixa = nullptr;
    void pageControlItensChange();
    void BloqueiaFormaPagamentoAlcada();
    void btnDisponibilidadeCaixaClick();

    // Advances page (TF_OrdemCompraDetalheAdiantamento.cpp). Include, alter and delete hand the
    // advance data set to editorAdiantamento, the advance editor's place; unset, they do nothing.
    OrdemCompraAdiantamento *Adiantamento = nullptr;
    std::function<void(OrdemCompraAdiantamento::Acao, db::Query *)> editorAdiantamento;
    widgets::DBGrid *grdAdiantamentos = nullptr;
    widgets::DBEdit *edtTotalAdiantamento = nullptr, *edtDeducaoAdiantamento = nullptr;
    widgets::SpeedButton *btnIncluiAdiantamento = nullptr, *btnAlteraAdiantamento = nullptr, *btnExcluiAdiantamento = nullptr, *btnGeraTitulo = nullptr,
                         *btnImprimeRecibo = nullptr;
    void Ativa_Adiantamento();
    void botoesAdiantamento();                              // from the list as last read
    void onAcaoAdiantamentoClick(OrdemCompraAdiantamento::Acao qual);

    // Payee accounts and sale contracts (TF_OrdemCompraDetalheContaBancaria.cpp).
    OrdemCompraContaBancaria *ContaBancaria = nullptr;
    db::DataSource *DS_AcertoContasBancarias = nullptr;
    widgets::DBGrid *grdContasBancarias = nullptr;
    widgets::SpeedButton *btn_NovoContaBancaria = nullptr, *btn_ExcluiContaBancaria = nullptr;
    void btn_NovoContaBancariaClick();
    void btn_ExcluiContaBancariaClick();

    // The company's KELMO_PEC.PARAMETROS row: the calendar's Q_Parametros, reopened at show.
    db::Query *Q_Parametros = nullptr;
    // Companion data sets, on the host's connection.
    db::Query *Q_Entidade, *Q_Tipo_Entidade, *Q_PropriedadeRural, *Q_RetornaKM;
    db::Query *Q_Item_Ordem_Compra_Gado = nullptr;          // the data set and source of Itens
    db::Query *Q_Recebimento, *Q_GadoRecebido, *Q_LoteAbate, *Q_Atualiza_Pesos;
    db::DataSource *DS_Item_Ordem_Compra_Gado = nullptr;
    db::DataSource *DsPropriedadeRural, *DS_Recebimento, *DS_GadoRecebido, *DS_LoteAbate;

    // Header.
    QWidget *pnlNumero, *pnlComprador, *pnlPartes, *pnlDatas, *PNL_ResponsavelAbate, *tlbSituacao;
    widgets::DBEdit *edtNumero;
    widgets::DBEdit *edtComprador, *edtNomeComprador;            // buyer code and name
    widgets::DBEdit *edtAssessor, *edtNomeAssessor;             // adviser code and name
    widgets::DBEdit *edtPecuarista, *edtNomePecuarista;           // producer code and name
    widgets::DBEdit *edtPropriedade, *edtNomePropriedade;          // rural property
    widgets::DBEdit *edtResponsavelAbate, *edtNomeResponsavelAbate;
    widgets::DBEdit *edtCidade, *edtUF, *edtDistanciaAsfalto, *edtDistanciaTerra, *edtDistanciaTotal, *edtCar;
    widgets::DBMemo *memRoteiro;
    widgets::DBEdit *edtDataAbertura, *edtDataFechamento, *edtUsuarioFechamento, *edtSituacao;
    widgets::DBEdit *edtAprovador, *edtDataAprovacao, *edtUsuarioAprovacao, *edtValidade;
    QLabel *lblValidadeOc;
    widgets::SpeedButton *btnBuscaComprador, *btnBuscaAssessor, *btnBuscaPecuarista, *btnBuscaPropriedade, *BTN_ResponsavelAbate;
    widgets::SpeedButton *btnFechar, *btnCancelar, *btnAprovar, *btnModificar;

    // Pages.
    QTabWidget *pgcPaginas, *pgcNegociacao, *pageControlItens;
    QWidget *tabNegociacao, *tabAdiantamentos, *tabRecebimento, *tabLotesAbate, *tabContaBancaria, *tabApiIntegracao, *tabObservacao,
        *tabMonitoramento, *TbS_GuiaRecolhimentoICMS;
    QWidget *TabGeral, *TabPesoVivo, *tbPropriedadeRecebimento, *TabPesoVivoLote;
    QWidget *tabItens, *tabFormaPagamento, *tabTransporte, *tabTabelaDesconto;
    widgets::ExDBDateEdit *edtDataAbate;           // slaughter date
    widgets::DBEdit *edtMoeda, *edtDescricaoMoeda;                 // currency
    widgets::SpeedButton *b_moeda;
    widgets::DBEdit *edtProcedencia, *edtDescricaoProcedencia;     // slaughter destination (SIGLA)
    widgets::SpeedButton *b_destino_abate;
    widgets::DBRadioGroup *rgTipoFrete;             // freight type
    widgets::DBEdit *edtTransportadora, *edtNomeTransportadora;        // carrier
    widgets::SpeedButton *b_transportadora;
    widgets::DBCheckBox *chkCompraTransferencia, *chkFunruralLivre;         // purchase/transfer, Funrural
    widgets::DBEdit *edtCabecas;
    widgets::DBEdit *edtNumeroTAC;                        // monitoring agreement (TAC) number
    widgets::DBEdit *edtIdOrdemCompraIntegracao;
    widgets::DBGrid *grdItens, *grdRecebimentos, *grdGadoRecebido, *grdLotes;
    widgets::DBMemo *edtObsGeral;                     // "Geral"
    widgets::DBMemo *edtObsRendimento, *edtObsTransporte;

private:
    OrdemCompraContexto m_contexto;

    enum class Pacote { Fechar, DesfazerFechar, Cancelar, DesfazerCancelar, Aprovar, DesfazerAprovar };
    static void executaPacote(Pacote acao, qint64 idOrdemCompra);
    bool seguraLinha() const;

    void buildDesign();
    void criaDireitos();
    void buildRecebimentoPesoVivo();
    void buildModificacao();
    void buildGeral();
    void exibeGeral();
    void exibeBonus();
    void ligaMenus();
    void exibeModificacao();
    void atualizaPautaItens();
    QString sqlPecuaristas() const;
    QString sqlPropriedades(qint64 idEntidade) const;
    void leDireitos();
    void habilita(const char *nome, bool habilitado);
    void editaFormaPagamento(bool edita);
    void ativaAcerto(const QString &situacao);
    void buildHeader(QWidget *area);
    void buildPages();
    void ligaFormaPagamento();
    void ligaAdiantamento();
    void ligaContaBancaria();
    void ligaItens(QWidget *pagina);
    void abreEditorItens(const std::function<void(TF_OrdemCompraItens *)> &operacao);
    void createDataSets();
    db::Field *campo(const QString &nome) const;
    db::Field *linha(const char *nome) const;               // of the calendar's row
    bool linhaEditando() const;
    void garanteEdicao();
    void defineGerarRegistros(int valor);
    void corrigePesosDivergentes();
    // Closing: the payment-form, lot-price, lot and lot-negotiation rows still open are posted.
    void gravaPendentesAoFechar();
    void reabreLista();
    bool relacionada(const QVariant &idEntidade, int colunaTipo);
    QVariant pesquisa(const QString &sql, widgets::DBEdit *campoEdit);
    int tipoEntidade(const char *coluna) const;
};

extern TF_OrdemCompraDetalhe *F_OrdemCompraDetalhe;
