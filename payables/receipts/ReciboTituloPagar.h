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
    db::Query Q_FormaPagamento;
    db::Query Q_HistoricoPagamento;                         // the payments of the chosen date
    db::Query Q_UltimoPagamento;                             // what was paid on a payee's titles, by date
    db::Query Q_Empresa_Report;                             // the paying company of the current title
    report::DataSetRowSource ppDBRecibo;
    report::DataSetRowSource ppDBReciboLayoutA;
    report::DataSetRowSource ppDBEmpresa;
    report::Report reciboLayoutB;                           // "LAYOUT_B": two copies per payee
    report::Report reciboLayoutC;                           // "LAYOUT_C": those with the payments of a date
    report::Report reciboLayoutD;                           // "LAYOUT_D": one copy per payee with every payment of the date
    report::Report reciboLayoutE;                           // "LAYOUT_E": those with the due dates
    report::Report reciboLayoutF;                           // "LAYOUT_F": two copies with the payment forms
    report::Report reciboPorTitulo;                         // any other layout: one receipt per title
    QString v_lista_valor_liquidado = QStringLiteral("N");
    TExtenso extensoValor;
    double v_valor_titulo = 0;                              // the amount of the receipt printing

    // IMPRIME_RECIBO_PAGAR of the configuration, and whether that layout asks the payment date.
    static QString layoutConfigurado();
    static bool perguntaData(const QString &layout);
    // The latest payment of a title by a settlement type that pays; invalid when none.
    QDate ultimoPagamento(const QVariant &sequencialTitulo);

    // One payment of the chosen date as the receipts describe it.
    struct PagamentoDoDia
    {
        qint64 titulo = 0;
        QDate dataPagamento, dataBaixa;
        double valor = 0;
        int codigoTipoBaixa = 0;
        QString descricaoTipo, documento, nomeBanco, cifra, numeroTitulo, observacao;
        qint64 codigoBanco = 0;
        bool fatura = false;                                // an invoice payment
        int pagamentosNoDia = 0;                            // title payments of its title on that date
        int qtdBaixas = 0;                                  // paying settlements of its title on any date
    };
    static QString descricaoPagamento(const PagamentoDoDia &p);
    // "referente ao pagamento total/parcial/final do(s):" from the first payment; empty without one.
    static QString referencia(int qtdBaixas, const QDate &dataBaixa, const QDate &dataPagamento);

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
    void buildDuasVias(report::Report &recibo, bool comVencimento, bool comHistorico);
    QList<PagamentoDoDia> historico(const QVariant &codigoFornecedor);
    void textosHistorico(report::Report &recibo, int limite);
    QDate m_data;
    void buildLayoutD();
    void buildLayoutF();
    void addCorpoVia(report::Band &detail, double top, const QString &s);
    void buildLayoutA();
    double valorPago(const QVariant &codigoFornecedor);
};
