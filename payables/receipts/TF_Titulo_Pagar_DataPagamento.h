#pragma once
// Payment receipts of the titles selected in the payables list (listed under key 0 of the IN-list
// table): the queries, the receipt layouts and the payment-date dialog some layouts ask first.
// Created by the list and lives as long as it.
#include "forms/dialogs/TFilter.h"
#include "payables/receipts/Extenso.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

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
    double v_valor_titulo = 0;
    QString v_lista_valor_liquidado = QStringLiteral("N");
    TExtenso extensoValor;

    db::Query Q_Empresa_Report;
    db::Query Q_Firma;
    db::Query Q_Recibo;
    db::Query Q_Pagamento;
    db::Query Q_Recibo_layoutA;
    report::DataSetRowSource ppDBRecibo;
    report::DataSetRowSource ppDBReciboLayoutA;
    report::Report reciboLayoutB;                               // "LAYOUT_B": two copies per payee
    report::Report reciboPorTitulo;                               // any other layout: one receipt per title

    // The configured layout's report for the titles under key 0, shown in a preview; the current
    // row of the list's query gives the company. The report stays filled until the next receipt.
    void imprimeRecibo(db::DataSet &titulos);
    report::Report *ultimoRelatorio() const { return m_ultimo; }

    void B_OKClick();
    void Q_ReciboBeforeOpen(db::DataSet &dataSet);

private:
    void buildLayoutB();
    void buildLayoutA();
    double valorPago(const QVariant &codigoFornecedor);
    report::Report *m_ultimo = nullptr;
};
