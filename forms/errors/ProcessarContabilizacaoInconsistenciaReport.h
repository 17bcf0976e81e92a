#pragma once
// The printed list of accounting inconsistencies ("Relatorio" of the inconsistency window): the
// company and period in the header, one line per inconsistency with its whole error text.

#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QString>

namespace db { class DataSet; }

class ProcessarContabilizacaoInconsistenciaReport : public report::Report
{
public:
    explicit ProcessarContabilizacaoInconsistenciaReport(db::DataSet *inconsistencias);

    report::Label *pplbEmpresa;
    report::Label *pplbPeriodo;

    // Set before each print from the window's fields.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

private:
    report::DataSetRowSource m_rows;
};

// "&Imprime" of the inconsistency window: straight to the printer (the print dialog picks it).
void ImprimeRelatorioInconsistencia(db::DataSet *inconsistencias, const QString &empresa, const QString &periodo,
                                    QWidget *parent);
