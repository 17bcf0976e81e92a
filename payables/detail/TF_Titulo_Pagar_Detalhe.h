#pragma once
// The modal editor of one payable title: every edit is bound to the title list's current row
// (the list's DS_TituloPagar, handed over in titulos::ListaTitulos), which the list (or the
// purchase order's advance) has put in insert or edit mode. The window never reads the title
// itself; saving runs the list's update object in the editor's transaction. Created once by the
// list and shown again for every title, so each showing recomputes the control states and each
// closing gives them back.

#include "forms/editors/TF_DetailGrid2.h"
#include "payables/detail/ListaTitulos.h"
#include "platform/db/DataSource.h"

#include <QPointer>
#include <memory>

class QFormLayout;
class QLabel;
class QModelIndex;
class QTabWidget;
class TF_GerarParcelasContasPagar;

namespace anexos {
class AnexoTituloPagar;
}
namespace custos {
class CustoTituloPagar;
}
namespace historico {
class TF_Titulo_Pagar_Detalhe_Historico;
}
namespace ocorrencias {
class OcorrenciaTituloPagar;
}
namespace origem {
class TF_Titulo_Pagar_Detalhe_Origem;
}

namespace widgets {
class DBEdit;
class Edit;
class DBDateEdit;
class DBMemo;
class DBRadioGroup;
class DBComboBox;
class DBGrid;
}

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2
{
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe(QWidget *owner, titulos::ListaTitulos lista);
    ~TF_Titulo_Pagar_Detalhe() override;

    // Creates the window into F_Titulo_Pagar_Detalhe for a list (owned by it) and makes it the
    // writer of the list's query.
    static TF_Titulo_Pagar_Detalhe *criaParaLista(QWidget *lista, titulos::ListaTitulos contexto);
    // Released with the list, while the list's query still exists.
    static void liberaDaLista(const db::Query &titulos);

    bool AtivaOuDesativa = true;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    bool gerou_parcela = false;
    int oldOrigem = -1;
    QString sql_baixa;

    // Child lists of the title, keyed by its SEQUENCIAL_TITULO_PAGAR; their own rules live with
    // their pages.
    db::Query Q_Custo_Titulo_Pagar, Q_Titulo_Modalidade, Q_HistoricoOcorrencia, Q_TituloPagarAnexos;
    db::Query Q_Conversao;
    // The payment history tab and the cancelled settlements, read again with the child lists.
    historico::TF_Titulo_Pagar_Detalhe_Historico *historicoPagamento;
    db::DataSource DS_Custo_Titulo_Pagar, DS_Titulo_Modalidade, DS_HistoricoOcorrencia, DS_TituloPagarAnexos;

    widgets::SpeedButton *b_parcela;
    TF_GerarParcelasContasPagar *janelaParcelas = nullptr;  // lives as long as this window
    QWidget *pnlCabecalho;
    QLabel *lbCotacaoDia;
    widgets::DBEdit *edtEmpresa, *edtEmpresaLocal, *edtEspecie, *edtNumero, *edtFornecedor, *edtContrato, *dbdtDocumento;
    widgets::DBRadioGroup *RG_Origem;
    QTabWidget *pgcTitulo;
    QWidget *tabDocumento, *tabDistribuicao, *tbFavorecido, *tabModalidade, *tabHistoricoPagamento, *tabOcorrencias,
        *tabAnexos, *tabNotaEntrada, *tabCancelamentoPagFor, *tbs_Conversao, *tabTitulosAdiantamento,
        *tbHistoricoCancelamentoBaixa;
    widgets::DBDateEdit *edtEmissao, *edtVencimentoOriginal, *edtVencimento, *edtDataDesconto;
    widgets::DBEdit *edtValor, *edtMoeda, *edtMulta, *dbMultaPerc, *edtMoraDiaria, *dbMoraPerc, *edtJuros, *edtDesconto,
        *edtDescontoDiario, *edtDespesas, *dbEdtTaxaBoleto, *edtBancoPortador, *edtNumeroBanco, *edtFavorecido;
    widgets::DBComboBox *cbxTipoDesconto;
    widgets::DBMemo *edmObservacao, *edmObservacaoPagEletronico;
    // the two notes, each on its page; "Observação" is shown on every showing
    QTabWidget *pgcObservacao;
    QWidget *tabObservacao, *tabObservacaoPagEletronico;
    QLabel *lblEmissao;                                     // the issue date's caption
    QWidget *ToolButton1;                                   // the tool bar's gap before b_parcela
    widgets::DBGrid *grdCustos, *grdModalidades, *grdOcorrencias, *grdAnexos;
    widgets::SpeedButton *btnAdicionaCusto, *btnModificaCusto, *btnExcluiCusto;

    // Header look-ups (F3 in an edit clicks its button), the names beside the codes, the net
    // value and the payee's bank data.
    widgets::SpeedButton *b_Empresa, *B_Local, *B_Especie, *b_Fornecedor, *B_Contrato, *b_Banco, *b_indice, *btnFavorecido;
    // the academic registration's look-up beside the document edit, shown with it
    widgets::SpeedButton *b_Matricula;
    widgets::DBEdit *edtNomeEmpresa, *edtNomeLocal, *edtDescricaoEspecie, *edtNomeFornecedor, *edtNomeBanco, *edtDescricaoMoeda,
        *edtValorLiquido, *edtRazaoFavorecido, *edtCgcFavorecido, *edtBancoFavorecido, *edtAgenciaFavorecido, *edtContaFavorecido;
    QLabel *lblCNPJ;
    QWidget *pnlFechamentoCambio;
    widgets::DBDateEdit *edtDataFechamentoCambio;
    widgets::DBEdit *edtValorFechamentoCambio;
    // Apportionment by table, shown under a unified chart of accounts.
    QWidget *pnlTabelaRateio;
    widgets::Edit *edtTabelaRateio;
    widgets::SpeedButton *btnTabelaRateio, *btnAplicaTabelaRateio;
    QLabel *lblDescricaoTabelaRateio;
    void tabelaRateioSaida();
    // The cost lines' total check of the title's species, run on close and on New; a mismatch
    // leaves the title in edit mode to be mended, shows its message and aborts silently.
    static void verificaRateio(db::DataSet &t);
    void aplicaTabelaRateio();
    // Cost lines of an entry-note title drawn again from the note; run when the apportionment tab
    // is shown, before instalments and a new title, on leaving the value and after a store.
    void GeraCustoTituloPagar();
    bool gerandoCustos = false;
    void Calcula_Valor_Liquido();
    // The exchange-closing panel shown for a foreign currency only.
    void AtualizaFechamentoCambio();
    void DefineLocalCobranca();
    // "CNPJ" or "CPF" and the document's mask by the payee account's person type.
    void ajustaDocumentoFavorecido();

    void Novo() override;
    void Grava() override;
    // Stores the title `t` (the window's row) without closing the window and puts it back in edit
    // mode, also after a failure, which is raised again; no transaction of its own.
    void Gravar(db::DataSet &t);
    void AtivaDesativaControle();
    // The note of the occurrence under the cursor, in its own window; nothing when it has none.
    void mostraObservacaoOcorrencia();
    // operacao: 0 adicionar, 1 alterar, 2 excluir; silent abort when not allowed.
    void VerificaPermissaoDistribuicao(int operacao);

    void FormShow();
    void FormClose(ui::CloseAction &Action);
    void B_GravaClick(QObject *Sender);
    // Saves the title and starts a new one in the same window.
    void B_NovoClick(QObject *Sender);
    void b_parcelaClick();
    void onPaginaChange();

    // The origin group's rules, the related-document tabs and the day's quote.
    origem::TF_Titulo_Pagar_Detalhe_Origem *paginaOrigem = nullptr;
    void desabilita_origem_avulso();

    // The list's buttons: new, alter or delete the list's current title.
    enum class AcaoLista { Novo, Altera, Exclui };
    void abrePelaLista(AcaoLista acao);
    // A title opened from a cattle order's advance: no new title from the window, the origin
    // fixed; a new one (already inserted and filled in the list) keeps the advance's value.
    bool pelaOrdemCompra = false;
    void abreNovoDoAdiantamento();
    // The edit of a field a store rule refused takes the focus when it can.
    void focaCampo(const char *campo);

private:
    db::Query &titulo() const;
    QVariant valor(const char *campo) const;
    // ALTERA_TITULO_PAGAR of the list's company: an approved or endorsed title may still be changed.
    bool alteraTituloAprovado() const;
    void abreFilhos();
    void verificaCampos() const;
    void bloqueiaEdicao();
    void travaTributacaoEntrada();
    // the collection company of a title of the legacy billing (CALCULO_FATURAMENTO "METODO_C")
    void travaMetodoC();
    // the window colour for an enabled header edit, the button face for a disabled one
    void recolore();
    void montaObservacoes(QFormLayout *doc, db::DataSource *fonte);
    void verificaPrazoVencimento();
    // the issue-date edit open and white, or disabled and greyed
    void habilitaEmissao(bool habilitada);
    void restauraControles();
    void montaCampos();
    void montaTabelaRateio();
    void ligaSaidas();
    void audita(const QString &texto);
    void registraAuditoria(const QString &acao);
    QList<QWidget *> controlesTravaveis() const;
    titulos::ListaTitulos m_lista;
    // The list's query, watched: freed with the list window, it may be gone before this window.
    QPointer<db::Query> m_titulos;
    db::UpdateSQL m_gravacao;
    void ligaCustos();
    std::unique_ptr<custos::CustoTituloPagar> m_custos;
    void ligaOcorrencias();
    std::unique_ptr<ocorrencias::OcorrenciaTituloPagar> m_ocorrencias;
    void ligaAnexos();
    std::unique_ptr<anexos::AnexoTituloPagar> m_anexos;
    void ligaOrigem();
    void reabrePrevisao();
    // The payment modality records: their rules, their window and the tab's buttons.
    void ligaModalidades();
};

extern TF_Titulo_Pagar_Detalhe *F_Titulo_Pagar_Detalhe;
