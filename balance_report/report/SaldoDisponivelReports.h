#pragma once
// The two page reports of the balance-by-due-date window: the synthetic one (a line per budget
// day) over Q_Sintetico and the analytic one (a header per day, a line per order or title) over
// Q_Analitico, both closing with the period's totals of Q_TotalGeral. The window fills the
// header texts in its before-print handlers through setHeader().

#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QImage>
#include <functional>

namespace db {
class DataSet;
}

namespace balance_report {

// Names of the texts a before-print handler fills, per report.
struct HeaderNames
{
    const char *empresa;
    const char *periodo;
    const char *usuario;
    const char *logo;
};

struct HeaderTexts
{
    QString empresa;
    QString periodo;
    QString usuario;                                         // "Usuário: " + the database user
};

class SaldoDisponivelReports
{
public:
    SaldoDisponivelReports(db::DataSet *sintetico, db::DataSet *analitico, db::DataSet *totalGeral);

    report::DataSetRowSource ppDBPipelineSintetico;          // over Q_Sintetico
    report::DataSetRowSource ppDBPipelineAnalitico;          // over Q_Analitico
    report::DataSetRowSource ppDBPipelineTotalGeral;         // over Q_TotalGeral
    report::Report Relatorio;                                // synthetic
    report::Report RelatorioAnalitico;

    static const HeaderNames sinteticoNames;
    static const HeaderNames analiticoNames;

    // Header texts, and the logo loaded once per report: when the image is visible and its tag is
    // still 0 the tag becomes 1 and loadLogo fills it; a failing or empty logo leaves none.
    static void setHeader(report::Report &report, const HeaderNames &names, const HeaderTexts &texts,
                          const std::function<QImage()> &loadLogo);

private:
    void buildPage(report::Report &report, const QString &title, const HeaderNames &names);
    void buildSummary(report::Report &report);
    void buildSintetico();
    void buildAnalitico();
};

} // namespace balance_report
