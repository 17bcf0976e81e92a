#pragma once
// The record editor of one advance of a cattle purchase order, run by the detail window's
// advance buttons on OrdemCompraAdiantamento's data set. The rules of the advance's save belong
// to OrdemCompraAdiantamento; they read this window's title kind, its deduction box and its
// unified chart-of-accounts flag.

#include "forms/editors/TF_DetailGrid5.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "purchase_orders/advances/DBEditDocumento.h"
#include "purchase_orders/advances/OrdemCompraAdiantamento.h"
#include "purchase_orders/advances/TF_RAdiantamentoOrdemCompra.h"

#include <QLabel>

class TF_OrdemCompraAdiantamento : public TF_DetailGrid5
{
    Q_OBJECT
public:
    TF_OrdemCompraAdiantamento(QWidget *owner, OrdemCompraAdiantamento &adiantamento);

    db::Query *Q_Especie_Titulo;
    db::DataSource *DS_Especie_Titulo;
    int plano_contas_unificado = 0;

    widgets::DBDateEdit *edtDataPagamento;
    widgets::DBEdit *edtValor, *edtFavorecido, *edtBanco, *edtAgencia, *edtConta, *edtEmpenho, *edtLocal, *edtDigitoAgencia, *edtDigitoConta;
    DBEditDocumento *edtCnpjCpf;                            // shows the mask, stores the digits
    widgets::DBEdit *edtDescricaoEmpenho, *edtNomeBanco, *edtNomeLocal;           // names beside the codes
    widgets::DBComboBox *cbxTipo;
    widgets::DBCheckBox *chkDeduzir;
    widgets::DBLookupComboBox *cbxEspecie;
    widgets::DBRadioGroup *rdgTipoConta, *rdgTipoFavorecido;
    widgets::CheckBox *ChkBxIncluirContaCorrenteEntidade;
    widgets::SpeedButton *btnEmpenho, *btnLocal, *btnBanco, *btnContas;
    widgets::SpeedButton *B_Imprimir;                       // the advance slip, for a stored advance
    QLabel *lblEmpenho, *lblDocumento;

    // What the advance's save reads: the chosen title kind (Null while the list is closed) and
    // the deduction box.
    QVariant especieTitulo() const;
    bool deduzir() const;

    void FormShow();
    void AjustaMascaraDocumento();
    // The edit mask of an entity's document by its own type: the CNPJ mask for "J", the CPF mask
    // for "F", empty for any other. The entity is found by ID_ENTIDADE when porId is not 0,
    // else by CODIGO_ENTIDADE.
    static QString MascaraEntidade(int porId, const QVariant &entidade);
    void onTipoExit();
    void onBancoClick();
    // "Pesquisa Bancos": the owner's active accounts and the supplier's own bank data, numbered;
    // aplicaConta fills the payee from the row of that number.
    void onContasClick();
    void aplicaConta(const QVariant &seq);
    void onEmpenhoClick();
    void onLocalClick();
    void bancoExit();
    void empenhoExit();
    void localExit();
    void B_GravaClick(QObject *Sender);
    void B_ImprimirClick();
    // What the slip prints: the order's parties and the texts of this window's controls.
    FichaAdiantamento ficha() const;

    // The payables windows for an advance's title, created for the call and released after it:
    // a new title filled with `titulo` (its key afterwards, saved or not), or an existing one altered.
    static QVariant geraTituloPagar(QWidget *owner, const QVariantMap &titulo);
    static void alteraTituloPagar(QWidget *owner, const QVariant &chave);

    static const QString msgBancoInexistente, msgSemDireitoTitulo, msgContaInativa, msgNome, msgBanco, msgAgencia, msgConta;

private:
    db::DataSet &adiantamento() const;
    db::Field *campo(const char *nome) const;
    db::Field *daOrdem(const char *nome) const;
    void editando();
    // A look-up whose chosen value goes into `destino`, whose exit rule then runs.
    void procura(QWidget *edit, const QString &sql, int coluna, const char *destino, void (TF_OrdemCompraAdiantamento::*saida)());
    // The name beside a code: cleared with the code, else read from its table.
    void nomeDoCodigo(const char *codigo, const char *nome, const QString &tabela, const QString &coluna, const QString &chave);
    void atualizaContaFornecedor();

    OrdemCompraAdiantamento &m_adiantamento;
};

extern TF_OrdemCompraAdiantamento *F_OrdemCompraAdiantamento;
