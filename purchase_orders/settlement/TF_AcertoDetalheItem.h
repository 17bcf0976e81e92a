#pragma once
// The record editor of one payment form of a settlement, over the settlement window's payment
// forms; the rules of the row live in AcertoFormaPagamento.
#include "forms/editors/TF_DetailGrid5.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QLabel>

class AcertoFormaPagamento;

class TF_AcertoDetalheItem : public TF_DetailGrid5
{
    Q_OBJECT
public:
    TF_AcertoDetalheItem(QWidget *owner, AcertoFormaPagamento &pagamentos);
    ~TF_AcertoDetalheItem() override;

    int plano_contas_unificado = 0;

    widgets::DBEdit *edtFormaPagamento, *edtDescricaoFormaPagamento, *edtPercentagem, *edtValor, *edtEmpenho, *edtDescricaoEmpenho;
    widgets::SpeedButton *btnBuscaFormaPagamento, *btnBuscaEmpenho;
    widgets::DBLookupComboBox *cboEspecieTitulo;
    widgets::DBDateEdit *edtVencimento;
    QLabel *lblEmpenho;

    void FormShow();
    void onBuscaFormaPagamentoClick();                              // payment-form look-up
    void onBuscaEmpenhoClick();                               // commitment look-up
    void onFormaPagamentoExit();
    void onPercentagemExit();
    void onEmpenhoExit();

private:
    void travaVencimento(bool trava);
    db::DataSet &linha() const;
    AcertoFormaPagamento &m_pagamentos;
};

extern TF_AcertoDetalheItem *F_AcertoDetalheItem;
