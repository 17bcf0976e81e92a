#pragma once
// One closed settlement: its values and ICMS statement, read from the settlement list's row
// (shown, not changed: the settlement is closed elsewhere), and the grid of its payment forms,
// each added, changed or deleted through TF_AcertoDetalheItem.
#include "forms/editors/TF_DetailGrid5.h"
#include "platform/widgets/Edits.h"
#include "purchase_orders/settlement/AcertoFormaPagamento.h"

class TF_AcertoDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    // acerto and its source are the list's MainTable and DS_MainTable; parametros its Q_Parametros.
    TF_AcertoDetalhe(QWidget *owner, db::DataSet *acerto, db::DataSource *fonte, db::DataSet *parametros);
    ~TF_AcertoDetalhe() override;

    enum class Acao { Inclui, Altera, Exclui };

    AcertoFormaPagamento *pagamentos;
    db::Query *Q_FormaPagamento;
    db::DataSource *DS_FormaPagamento;
    widgets::DBGrid *grdFormasPagamento;
    widgets::SpeedButton *btnIncluiFormaPagamento, *btnAlteraFormaPagamento, *btnExcluiFormaPagamento;

    void FormShow();
    // The three payment buttons and the grid's double click.
    void FormaPagamentoClick(Acao acao);
};

extern TF_AcertoDetalhe *F_AcertoDetalhe;
