/*
 * Exports the inconsistency report to a PDF and checks the text read back from it. A query over
 * two constant rows supplies the detail lines, while company, period and print time are set on the
 * report by the test, so its input does not depend on stored data or the clock. The report uses
 * the caller's open query, so the position of its cursor is checked as well.
 */
#include "forms/errors/ProcessarContabilizacaoInconsistenciaReport.h"

#include "platform/db/Query.h"
#include "platform/report/ReportOutput.h"
#include "support/QtApp.h"
#include "support/TestDb.h"
#include "../../platform/report/ReportTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Rows shaped as the inconsistency window reads them, without touching its table.
const char *const inconsistencias =
    "select 1 codigo_empresa, to_date('05/03/2026', 'dd/mm/yyyy') data, 'NF 1020' chave, 'NFE' especie,"
    "       '1020' documento, 'Conta contábil sem centro de custo informado para o histórico padrão da "
    "operação de entrada de gado, verifique o cadastro da natureza de operação' descricao_erro from dual"
    " union all "
    "select 1, to_date('06/03/2026', 'dd/mm/yyyy'), 'NF 1021', 'NFE', '1021', 'Período contábil fechado' from dual";

TEST(InconsistenciaReportTest, PrintsCompanyPeriodRowsAndTheWholeErrorText)
{
    BRELVEX_REQUIRE_DB();
    ensureQtApp();
    testdb::Session session;
    db::Query query;
    query.setSql(QString::fromUtf8(inconsistencias));
    query.open();
    query.last();   // the report puts the cursor back where the window had it

    ProcessarContabilizacaoInconsistenciaReport Relatorio(&query);
    Relatorio.sEmpresaContabil = "FRIGORIFICO MODELO LTDA";
    Relatorio.sPeriodoContabil = "05/03/2026 a 05/03/2026";
    Relatorio.printTime = QDateTime(QDate(2026, 3, 5), QTime(8, 0));
    // The directory and the PDF in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath("inconsistencias.pdf");
    report::exportPdf(Relatorio, file);

    // simplified() turns line breaks and runs of spaces into one space, so the column titles and a
    // description wrapped over several lines can be searched as plain phrases.
    const QString text = reporttest::pdfText(file).simplified();
    EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização")) << text.toStdString();
    EXPECT_TRUE(text.contains("Empresa: FRIGORIFICO MODELO LTDA"));
    EXPECT_TRUE(text.contains("Período: 05/03/2026 a 05/03/2026"));
    EXPECT_TRUE(text.contains("Empresa Data Chave Espécie Documento Descrição"));
    EXPECT_TRUE(text.contains("05/03/2026 NF 1020 NFE 1020"));
    // the memo grows: its last words are on the page too
    EXPECT_TRUE(text.contains("natureza de operação"));
    EXPECT_TRUE(text.contains("Período contábil fechado"));
    EXPECT_TRUE(text.contains("Kelmo - Sistemas Corporativos - RB"));
    // last() had put the cursor on the second of two rows; printing goes through both and must
    // return to it.
    EXPECT_EQ(query.recNo(), 2);
}

} // namespace
