#pragma once
// The payment receipts of the titles listed under key 0 of the IN-list table: their queries and
// the two receipt layouts, chosen by the configuration's IMPRIME_RECIBO_PAGAR.
#include "payables/receipts/Extenso.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QDate>

#include <functional>

class ReciboTituloPagar
{
public:
    ReciboTituloPagar();

    db::Query Q_Recibo;
    db::Query Q_Pagamento;
    db::Query Q_Recibo_layoutA;
    db::Query Q_FormaPagamento;                             // what was paid on a payee's titles, by date
    db::Query Q_Empresa_Report;                             // the paying company of the current title
    report::DataSetRowSource ppDBRecibo;
    report::DataSetRowSource ppDBReciboLayoutA;
    report::DataSetRowSource ppDBEmpresa;
    report::Report reciboLayoutB;                           // "LAYOUT_B": two copies per payee
    report::Report reciboLayoutE;                           // "LAYOUT_E": those with the due dates
    report::Report reciboLayoutF;                           // "LAYOUT_F": two copies with the payment forms
    report::Report reciboPorTitulo;                         // any other layout: one receipt per title
    QString v_lista_valor_liquidado = QStringLiteral("N");
    TExtenso extensoValor;

    // The configured layout's report with its query opened; layout B prints the payment date
    // given (an invalid date: none) and the paying company, whose logo is loaded once (a logo
    // that fails to load is left out). nullptr when layout B finds no payment of the first payee.
    report::Report *abre(const QDate &dataPagamento, const QVariant &codigoEmpresa,
                         const std::function<QImage()> &logotipo = {});

    // One payment form as the receipts print it: type, document, date and amount.
    static QString linhaFormaPagamento(const QString &descricao, const QString &documento, const QDate &data, double valor);
    // The payment forms of a payee's selected titles, one line each, in date order.
    QString formasPagamento(const QVariant &codigoFornecedor);

private:
    void buildDuasVias(report::Report &recibo, bool comVencimento);
    void buildLayoutF();
    void buildLayoutA();
    double valorPago(const QVariant &codigoFornecedor);
};
