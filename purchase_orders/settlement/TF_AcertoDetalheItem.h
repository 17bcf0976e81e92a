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

    widgets::DBEdit *DBEdit1, *DBText1, *DBEdit3, *DBEdit4, *DBEdit2, *DBText2;
    widgets::SpeedButton *SpeedButton12, *SpeedButton1;
    widgets::DBLookupComboBox *DBLookupComboBox1;
    widgets::DBDateEdit *AdrockDBDateTimeEdit1;
    QLabel *Label7;

    void FormShow();
    void SpeedButton12Click();                              // payment-form look-up
    void SpeedButton1Click();                               // commitment look-up
    void DBEdit1Exit();
    void DBEdit3Exit();
    void DBEdit2Exit();

private:
    void travaVencimento(bool trava);
    db::DataSet &linha() const;
    AcertoFormaPagamento &m_pagamentos;
};

extern TF_AcertoDetalheItem *F_AcertoDetalheItem;
