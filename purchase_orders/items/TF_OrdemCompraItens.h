#pragma once
// The record editor of one item of a cattle purchase order, run by the detail window's item
// buttons. Its controls edit the item data set of the OrdemCompraItens it is created with, and
// it reads the order row and the parameters through that object's Contexto; the rules of the
// item's save belong to OrdemCompraItens.

#include "forms/editors/TF_DetailGrid5.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"
#include "purchase_orders/items/OrdemCompraItens.h"

#include <QLabel>

class TF_OrdemCompraItens : public TF_DetailGrid5
{
    Q_OBJECT
public:
    TF_OrdemCompraItens(QWidget *owner, OrdemCompraItens &itens);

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

    OrdemCompraItens &m_itens;
};

extern TF_OrdemCompraItens *F_OrdemCompraItens;
