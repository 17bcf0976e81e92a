#pragma once
// The printed payment history of a title ("Histórico Pagamento"): the title's company, payee,
// due date, number and value in the header, one line per history row, and the original,
// updated, liquidated and open values at the end.

#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <functional>

namespace db {
class DataSet;
}

namespace historico {

class RelatorioHistoricoPagamento
{
public:
    explicit RelatorioHistoricoPagamento(db::DataSet *baixa);

    struct Dados
    {
        QString empresa, fornecedor, vencimento, numero;
        double valor = 0, atualizado = 0, liquidadoNacional = 0, liquidadoEstrangeiro = 0, aberto = 0;
        // the window's national "Liquidado" caption; the foreign line only when the window shows it
        QString rotuloNacional = QStringLiteral("Liquidado");
        bool mostraEstrangeiro = true;
    };
    // Texts of the next production; the logo is loaded each time and a failure leaves it empty.
    void prepara(const Dados &dados, const std::function<QImage()> &logotipo);

    report::Report RB_Relatorio;
    report::DataSetRowSource ppDBBaixa;
};

} // namespace historico
