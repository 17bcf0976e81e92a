#pragma once
// The record editor of one advance of a cattle purchase order, run by the detail window's
// advance buttons on OrdemCompraAdiantamento's data set. The rules of the advance's save belong
// to OrdemCompraAdiantamento; they read this window's title kind, its deduction box and its
// unified chart-of-accounts flag.

#include "forms/editors/TF_DetailGrid5.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "purchase_orders/advances/OrdemCompraAdiantamento.h"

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
    widgets::DBEdit *edtValor, *edtFavorecido, *edtBanco, *edtAgencia, *edtConta, *edtEmpenho, *edtLocal, *edtDigitoAgencia, *edtDigitoConta, *edtCnpjCpf;
    widgets::DBEdit *edtDescricaoEmpenho, *edtNomeBanco, *edtNomeLocal;           // names beside the codes
    widgets::DBComboBox *cbxTipo;
    widgets::DBCheckBox *chkDeduzir;
    widgets::DBLookupComboBox *cbxEspecie;
    widgets::DBRadioGroup *rdgTipoConta, *rdgTipoFavorecido;
    widgets::CheckBox *ChkBxIncluirContaCorrenteEntidade;
    widgets::SpeedButton *btnEmpenho, *btnLocal, *btnBanco;
    QLabel *lblEmpenho, *lblDocumento;

    // What the advance's save reads: the chosen title kind (Null while the list is closed) and
    // the deduction box.
    QVariant especieTitulo() const;
    bool deduzir() const;

    void FormShow();
    void AjustaMascaraDocumento();
    void onTipoExit();
    void onBancoClick();
    void onEmpenhoClick();
    void onLocalClick();
    void bancoExit();
    void empenhoExit();
    void localExit();
    void B_GravaClick(QObject *Sender);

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
    void atualizaContaFornecedor();

    OrdemCompraAdiantamento &m_adiantamento;
};

extern TF_OrdemCompraAdiantamento *F_OrdemCompraAdiantamento;
