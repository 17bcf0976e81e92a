#pragma once
// The receipt the cattle supplier signs for an advance: one A4 page with the receipt twice (first
// copy and second copy), the advance's amount in figures and in words. It prints the current rows
// of the advance list and of the calendar's order, and reads the order's company itself.

#include "payables/receipts/Extenso.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

class QWidget;

class TF_RAdiantamentoRecibo
{
public:
    TF_RAdiantamentoRecibo(db::DataSet &adiantamento, db::DataSet &ordem);

    db::Query Q_Empresa;                                    // the order's company
    report::Report relatorio;
    TExtenso Extenso;

    // "(" + the advance's value in words, upper case, + ")".
    QString valorPorExtenso() const;
    // Reads the company again and shows the receipt in the preview window.
    static void imprime(QWidget *owner, db::DataSet &adiantamento, db::DataSet &ordem);

private:
    void copia(report::Band &band, int via);
    void preenche();
    QString daOrdem(const char *campo) const;
    QString daEmpresa(const char *campo) const;

    db::DataSet &m_adiantamento;
    db::DataSet &m_ordem;
};
