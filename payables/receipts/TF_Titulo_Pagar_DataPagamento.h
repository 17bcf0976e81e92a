#pragma once
// The payment-date dialog of the payables list and the preview of the payment receipts of the
// titles selected in the list (listed under key 0 of the IN-list table); the receipts themselves
// are ReciboTituloPagar's. Created by the list and lives as long as it.
#include "forms/dialogs/TFilter.h"
#include "payables/receipts/ReciboTituloPagar.h"

namespace db {
class DataSet;
}

namespace widgets {
class ExDateEdit;
}

class TF_Titulo_Pagar_DataPagamento : public TFilter
{
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget *owner = nullptr);
    ~TF_Titulo_Pagar_DataPagamento() override;

    widgets::ExDateEdit *data_pagamento;

    // The configured layout's report for the titles under key 0, shown in a preview; the current
    // row of the list's query names the title a missing payment is reported for. The report stays
    // filled until the next receipt.
    void imprimeRecibo(db::DataSet &titulos);
    report::Report *ultimoRelatorio() const { return m_ultimo; }

    void B_OKClick();

private:
    ReciboTituloPagar m_recibo;
    report::Report *m_ultimo = nullptr;
};
