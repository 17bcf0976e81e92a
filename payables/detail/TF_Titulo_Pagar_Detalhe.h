#pragma once
// The modal editor of one payable title: every edit is bound to the title list's current row
// (F_Titulo_Pagar.DS_TituloPagar), which the list (or the purchase order's advance) has put in
// insert or edit mode. The window never reads the title itself; saving runs the list's update
// object in the editor's transaction. Created once by the list and shown again for every title,
// so each showing recomputes the control states and each closing gives them back.

#include "forms/editors/TF_DetailGrid2.h"
#include "platform/db/DataSource.h"

class QLabel;
class QTabWidget;
class TF_Titulo_Pagar;

namespace widgets {
class DBEdit;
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
    TF_Titulo_Pagar_Detalhe(QWidget *owner, TF_Titulo_Pagar *lista);
    ~TF_Titulo_Pagar_Detalhe() override;

    // Creates the window for a list (owned by it) and points the list's detail hook at it.
    static TF_Titulo_Pagar_Detalhe *criaParaLista(TF_Titulo_Pagar *lista);
    // Released with the list, while the list's query still exists.
    static void liberaDaLista(TF_Titulo_Pagar *lista);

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
    db::DataSource DS_Custo_Titulo_Pagar, DS_Titulo_Modalidade, DS_HistoricoOcorrencia, DS_TituloPagarAnexos;

    widgets::SpeedButton *b_parcela;
    QWidget *Panel1;
    QLabel *lbCotacaoDia;
    widgets::DBEdit *DBEdit20, *DBEdit13, *DBEdit15, *DBEdit1, *DBEdit2, *DBEdit18, *dbdtDocumento;
    widgets::DBRadioGroup *RG_Origem;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *tbFavorecido, *TabSheet4, *TabSheet3, *TabSheet5, *tabAnexos, *TabSheet6,
        *TabSheet7, *tbs_Conversao, *tabTitulosAdiantamento, *tbHistoricoCancelamentoBaixa;
    widgets::DBDateEdit *DBDateEdit1, *DBDateEdit2, *DBDateEdit3, *DBDateEdit4;
    widgets::DBEdit *DBEdit7, *DBEdit4, *DBEdit8, *dbMultaPerc, *DBEdit9, *dbMoraPerc, *DBEdit12, *AdrockDBCalcEdit4,
        *DBEdit16, *DBEdit14, *dbEdtTaxaBoleto, *DBEdit10, *DBEdit11, *edtFavorecido;
    widgets::DBComboBox *DBComboBox1;
    widgets::DBMemo *edmObservacao, *edmObservacaoPagEletronico;
    widgets::DBGrid *DBGrid2, *DBGrid3, *DBGrid4, *DBGridAnexos;
    widgets::SpeedButton *btnAdicionaCusto, *btnModificaCusto, *btnExcluiCusto;

    void Novo() override;
    void Grava() override;
    // Stores the title without closing and without a transaction of its own (child pages).
    void Gravar(db::Query &titulo);
    void AtivaDesativaControle();
    // operacao: 0 adicionar, 1 alterar, 2 excluir; silent abort when not allowed.
    void VerificaPermissaoDistribuicao(int operacao);

    void FormShow();
    void FormClose(ui::CloseAction &Action);
    void B_GravaClick(QObject *Sender);
    void b_parcelaClick();
    void PageControl1Change();

    // The list's hook: new, alter or delete the list's current title.
    void abrePelaLista(TF_Titulo_Pagar &lista, int acao);

private:
    db::Query &titulo() const;
    QVariant valor(const char *campo) const;
    void abreFilhos();
    void bloqueiaEdicao();
    void verificaPrazoVencimento();
    void restauraControles();
    QList<QWidget *> controlesTravaveis() const;
    TF_Titulo_Pagar *m_lista;
    db::UpdateSQL m_gravacao;
};

extern TF_Titulo_Pagar_Detalhe *F_Titulo_Pagar_Detalhe;
