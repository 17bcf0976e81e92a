#pragma once
// The payee account window: the bank account into which an order's settlement is paid, typed
// into the detail window's current payee row (F_OrdemCompraDetalhe->DS_AcertoContasBancarias);
// opened by that window's "Contas Bancárias" page, it checks the account against the order's
// owner read through the detail window's OrdemCompraContexto. The rules that run when the row
// posts belong to the detail window; they use this window's Q_Fornecedor through the global
// instance.

#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QLabel>
#include <functional>

class FornecedorBancario;
namespace db { class Query; }

class TF_OrdemCompraContaFavorecido : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_OrdemCompraContaFavorecido(QWidget *owner = nullptr);

    db::Query *Q_Fornecedor;
    QWidget *FirstTabField = nullptr;
    std::function<void()> OnCommit, OnCancel;

    widgets::DBEdit *edtFavorecido, *edtBanco, *edtAgencia, *edtDigitoAgencia, *edtConta, *edtDigitoConta, *edtCnpjCpf;
    widgets::SpeedButton *btnBuscaBanco, *btnBuscaContaFavorecido, *B_Grava, *B_Sair;
    widgets::DBRadioGroup *rgTipoConta, *rdgTipoFavorecido;
    QLabel *lblNomeBanco, *lblCnpjCpf;

    void B_GravaClick();
    void B_SairClick();
    void onBancoExit();                                     // the bank's exit rule
    void onBuscaBancoClick();
    void rdgTipoFavorecidoClick();                          // AjustaMascaraDocumento

    static const QString msgContaInativa;

private:
    void cancelaLinha();
    FornecedorBancario *m_fornecedor;
    bool m_gravou = false;
};

extern TF_OrdemCompraContaFavorecido *F_OrdemCompraContaFavorecido;
