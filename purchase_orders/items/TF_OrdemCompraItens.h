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

    widgets::DBEdit *DBEdit5, *DBText1;                     // breed code and name
    widgets::SpeedButton *b_raca;
    widgets::DBEdit *DBEdit1, *DBText2;                     // species code and name
    widgets::SpeedButton *SpeedButton12;
    widgets::DBEdit *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit6;
    QLabel *Label6, *Label7, *lblJustificativa;
    widgets::DBRadioGroup *rdgFormaPagamento;
    widgets::DBMemo *mmJustificativa;

    void FormShow();
    void SpeedButton12Click();
    void DBEdit1Exit();
    void b_racaClick();
    void DBEdit5Exit();
    void B_NovoClick(QObject *Sender);

private:
    db::DataSet &item() const;
};

extern TF_OrdemCompraItens *F_OrdemCompraItens;
