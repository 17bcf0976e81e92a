#pragma once
// The record editor of one item of a cattle purchase order, run by the detail window's item
// buttons. Its controls edit the detail window's Q_Item_Ordem_Compra_Gado through
// F_OrdemCompraDetalhe->DS_Item_Ordem_Compra_Gado and it reads the order row and the purchase
// parameters through that window's OrdemCompraContexto; the rules of the item's save belong to
// the detail window.

#include "forms/editors/TF_DetailGrid5.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "purchase_orders/detail/TF_OrdemCompraDetalhe.h"

#include <QLabel>

class TF_OrdemCompraItens : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_OrdemCompraItens(QWidget *owner = nullptr);

    TComissaoEspecie comissao;

    widgets::DBEdit *edtRaca, *edtDescricaoRaca;                     // breed code and name
    widgets::SpeedButton *b_raca;
    widgets::DBEdit *edtEspecie, *edtDescricaoEspecie;                     // species code and name
    widgets::SpeedButton *btnBuscaEspecie;
    widgets::DBEdit *edtQuantidade, *edtPesoMedio, *edtValorUnitario, *edtAliquotaComissao;
    QLabel *lblAliquotaComissao, *lblUnidadeCompra, *lblJustificativa;
    widgets::DBRadioGroup *rdgFormaPagamento;
    widgets::DBMemo *mmJustificativa;

    void FormShow();
    void onBuscaEspecieClick();
    void onEspecieExit();
    void b_racaClick();
    void onRacaExit();
    void B_NovoClick(QObject *Sender);

private:
    db::DataSet &item() const;
};

extern TF_OrdemCompraItens *F_OrdemCompraItens;
