// Both page reports over the fixture plant, written to PDF and read back with pdftotext.

#include "BalanceFixture.h"
#include "balance_report/report/SaldoDisponivelReports.h"
#include "balance_report/report/SaldoDisponivelSql.h"
#include "platform/db/Query.h"
#include "platform/report/ReportOutput.h"
#include "support/PdfText.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace balance_test;
using balance_report::SaldoDisponivelReports;

namespace {

// Each test opens the three queries for a period with openAll, then lets pdfText print one of the
// two reports and checks the text. The reports work on pointers to these queries, so the period
// must be opened before a report is printed.
class SaldoDisponivelReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        m_session = std::make_unique<testdb::Session>();
        m_plant = std::make_unique<Plant>(*m_session);
        m_sintetico.setSql(balance_report::sinteticoSql());
        m_analitico.setSql(balance_report::analiticoSql());
        m_total.setSql(balance_report::totalGeralSql());
        m_reports = std::make_unique<SaldoDisponivelReports>(&m_sintetico, &m_analitico, &m_total);
    }
    void TearDown() override
    {
        // Released in reverse order of creation: the reports point at the queries, and the plant
        // needs the session for its deletes.
        m_reports.reset();
        m_plant.reset();
        m_session.reset();
    }

    // The report as pdftotext reads it, its runs of blanks folded to one.
    QString pdfText(report::Report &report, const balance_report::HeaderNames &names,
                    const std::function<QImage()> &logo = {})
    {
        balance_report::HeaderTexts texts{QStringLiteral("(91) FRIGORIFICO TESTE SALDO"),
                                          QStringLiteral("02/03/2026 à 10/03/2026"), QStringLiteral("Usuário: COMPRAS")};
        // The hook refers to locals of this call, so it is valid only until pdfText returns; a
        // further print needs a new hook, which the next call sets before it exports.
        report.beforePrint = [&] { SaldoDisponivelReports::setHeader(report, names, texts, logo); };
        // A fixed print time makes the line "Emissão: 11/03/2026 14:05" predictable.
        report.printTime = QDateTime(QDate(2026, 3, 11), QTime(14, 5));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        report::exportPdf(report, pdf);
        return reporttest::pdfTextFolded(pdf);
    }

    void openAll(const QDate &from, const QDate &to)
    {
        for (db::Query *q : {&m_sintetico, &m_analitico, &m_total})
            balance_report::openForPeriod(*q, company, from, to);
    }

    std::unique_ptr<testdb::Session> m_session;
    std::unique_ptr<Plant> m_plant;
    db::Query m_sintetico, m_analitico, m_total;
    std::unique_ptr<SaldoDisponivelReports> m_reports;
};

// Checks what both reports share. The sums follow from the fixture's seven budget days: bought
// 10000 + 7000 + 8000 + 9000 + 6000 + 5000 = 45000, billed 3000 + 500 = 3500, together 48500. The
// budget day of 11 March, with 1 bought, lies outside the period and would turn the bought sum
// into 45.001,00.
void expectFrame(const QString &text, const char *title)
{
    for (const char *part : {title, "ABT05", "Empresa: (91) FRIGORIFICO TESTE SALDO", "Período: 02/03/2026 à 10/03/2026",
                             "Valor a Pagar", "Data Caixa Previsto Valor Comprado Valor Faturado Total a Pagar Caixa Disponível",
                             "KORVANTA Software", "Emissão: 11/03/2026 14:05", "Usuário: COMPRAS",
                             // the five sums of the whole period, also of days without an analytic line
                             "TOTAL 700.000,00 45.000,00 3.500,00 48.500,00 651.500,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Pag\\.: 1 ?/ ?1"))) << text.toStdString();
}

TEST_F(SaldoDisponivelReportsTest, SyntheticReportListsEveryBudgetDay)
{
    openAll(firstDay, lastDay);
    const QString text = pdfText(m_reports->Relatorio, SaldoDisponivelReports::sinteticoNames);
    expectFrame(text, "Relatório de Caixa Disponível (Síntetico)");
    for (const char *line : {"02/03/2026 MON 100.000,00 10.000,00 0,00 10.000,00 90.000,00",
                             "03/03/2026 TUE 100.000,00 0,00 0,00 0,00 100.000,00",
                             "04/03/2026 WED 100.000,00 7.000,00 0,00 7.000,00 93.000,00",
                             "09/03/2026 MON 100.000,00 6.000,00 500,00 6.500,00 93.500,00",
                             "10/03/2026 TUE 100.000,00 5.000,00 0,00 5.000,00 95.000,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    EXPECT_LT(text.indexOf("02/03/2026"), text.indexOf("10/03/2026"));
}

TEST_F(SaldoDisponivelReportsTest, AnalyticReportGroupsTheLinesByDay)
{
    openAll(firstDay, lastDay);
    const QString text = pdfText(m_reports->RelatorioAnalitico, SaldoDisponivelReports::analiticoNames);
    expectFrame(text, "Relatório de Caixa Disponível (Analitico)");
    const char *const lines[] = {
        "02/03/2026 MON 100.000,00 10.000,00 0,00 10.000,00 90.000,00",
        "OC 9100001 Abate: 27/02/2026 10.000,00 0,00 Pecuarista: 9100001 - PRODUTOR UM",
        "03/03/2026 TUE 100.000,00 0,00 0,00 0,00 100.000,00",
        "05/03/2026 THU 100.000,00 8.000,00 3.000,00 11.000,00 89.000,00",
        "OC 9100004 Abate: 20/02/2026 0,00 3.000,00 Pecuarista: 9100002 - PRODUTOR DOIS",
        "06/03/2026 FRI 100.000,00 9.000,00 0,00 9.000,00 91.000,00",
        "OC 9100005 Abate: 21/02/2026 9.000,00 0,00 Pecuarista: 9100001 - PRODUTOR UM",
        "09/03/2026 MON 100.000,00 6.000,00 500,00 6.500,00 93.500,00",
        "OC 9100007 Abate: 22/02/2026 4.500,00 0,00 Pecuarista: 9100002 - PRODUTOR DOIS",
    };
    // Position of the last line found. It starts at -1, which is also what indexOf gives for a
    // missing line, so even a missing first line fails the strict comparison.
    int at = -1;
    for (const char *line : lines) {
        const int found = text.indexOf(QString::fromUtf8(line));
        EXPECT_GT(found, at) << "missing or out of order: " << line << "\n" << text.toStdString();
        // Keeps the position when a line is missing, so the lines after it are still checked
        // against the last one found.
        at = std::max(at, found);
    }
    // days without an instalment or open title have no header; a quiet day has no detail line
    EXPECT_FALSE(text.contains("04/03/2026"));
    // Searched with the day name because the bare date also stands in the period of the page
    // header.
    EXPECT_FALSE(text.contains("10/03/2026 TUE"));
    const int quiet = text.indexOf("03/03/2026 TUE");
    // Two line breaks are allowed up to the next day's header; a detail line would add to them.
    EXPECT_TRUE(text.mid(quiet, text.indexOf("05/03/2026 THU") - quiet).count('\n') <= 2);
}

TEST_F(SaldoDisponivelReportsTest, LogoIsLoadedOncePerReportAndAFailureLeavesItOut)
{
    openAll(day(6), day(6));
    int loads = 0;
    // The return type must be written out: the body only counts and throws, so it would be deduced
    // as void and not fit the type of the logo parameter.
    auto failing = [&loads]() -> QImage {
        ++loads;
        throw std::runtime_error("no logo");
    };
    const QString first = pdfText(m_reports->Relatorio, SaldoDisponivelReports::sinteticoNames, failing);
    // The second print must not ask for the logo again, although the first attempt failed.
    pdfText(m_reports->Relatorio, SaldoDisponivelReports::sinteticoNames, failing);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(first.contains("06/03/2026 FRI")) << first.toStdString();
    EXPECT_EQ(m_reports->Relatorio.find("ppImage1")->tag, 1);
    // The analytic report was not printed here, so its image keeps tag 0; each report marks its
    // own image.
    EXPECT_EQ(m_reports->RelatorioAnalitico.find("ppImage2")->tag, 0);
}

} // namespace
