#pragma once
// The payee account window: the bank account into which an order's settlement is paid, typed
// into the current payee row of the order's OrdemCompraContaBancaria, whose rules run when the
// row posts; opened by the detail window's "Contas Bancárias" page, it checks the account
// against the order's owner.

#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QLabel>
#include <functional>

class DBEditDocumento;
class OrdemCompraContaBancaria;

class TF_OrdemCompraContaFavorecido : public ui::Form
{
    Q_OBJECT
public:
    TF_OrdemCompraContaFavorecido(QWidget *owner, OrdemCompraContaBancaria *contas);

    QWidget *FirstTabField = nullptr;
    std::function<void()> OnCommit, OnCancel;

    widgets::DBEdit *edtFavorecido, *edtBanco, *edtNomeBanco, *edtAgencia, *edtDigitoAgencia, *edtConta, *edtDigitoConta;
    DBEditDocumento *edtCnpjCpf;
    widgets::SpeedButton *btnBuscaBanco, *btnBuscaContaFavorecido, *B_Grava, *B_Sair;
    widgets::DBRadioGroup *rgTipoConta, *rdgTipoFavorecido;
    QLabel *lblCnpjCpf;

    void B_GravaClick();
    void B_SairClick();
    void onBancoExit();                                     // the bank's exit rule
    void onBuscaBancoClick();                               // also F3 in the bank edit
    void onBuscaContaFavorecidoClick();                     // an account of the owner or the owner's supplier data
    void rdgTipoFavorecidoClick();                          // AjustaMascaraDocumento
    void AjustaMascaraDocumento();
    void MascaraEntidade(const QVariant &idEntidade);

    static const QString msgContaInativa;

private:
    void cancelaLinha();
    db::DataSet *linha() const;
    OrdemCompraContaBancaria *m_contas;
    bool m_gravou = false;
};

extern TF_OrdemCompraContaFavorecido *F_OrdemCompraContaFavorecido;
