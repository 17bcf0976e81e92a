// The analytic balance report of company 95 over 2025: 365 budget days, 4,000 orders with 20,000
// instalments (pending, cancelled, unbilled, partly and fully billed), 2,000 settlement titles,
// the orders, instalments and titles times the size argument. Measures the report's run as the
// window does it (open Q_Analitico and Q_TotalGeral, produce the report, write the PDF) against
// the raw ODBC fetch of Q_Analitico, interleaved, median of 5; exits 1 above 1.2x.
// Run: eval "$(erpdb/erpdb.sh env)"; build/bench/balance_report/balance_report_bench [size]

#include "balance_report/BalanceFixture.h"
#include "common/BenchSupport.h"
#include "balance_report/report/SaldoDisponivelReports.h"
#include "balance_report/report/SaldoDisponivelSql.h"
#include "platform/db/Query.h"
#include "platform/report/ReportOutput.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The SQL texts below spell this company out as 95, so the constant and those literals have to
// change together.
constexpr int benchCompany = 95;
// Planted ids are 9500000 or 9550000 plus a sequence number, and this is the span handed to
// removeRange before and after the run. Instalments climb fastest: 20,000 at size 1 end at
// 9520000, and 80,000 at size 4 end at 9580000, still inside.
constexpr int firstId = 9500000, lastId = 9599999;
const QDate yearStart(2025, 1, 1), yearEnd(2025, 12, 31);

// Templates run in array order, parents before the rows that refer to them; main puts the number
// of orders in %1 and of instalments in %2. Rows come from MariaDB's seq_1_to_N tables, so each
// value follows from seq and runs are repeatable. Instalments 1 to 5 give (seq - 1) DIV 5 + 1 = 1
// and belong to order 1, number 6 starts order 2, and five shares of 20 make 100 percent. Status
// follows MOD(seq, 10): order 10 is 'PE', order 11 'CA', order 12 'AP'.
const char *const plant[] = {
    "INSERT INTO kelmo_ven.entidade (id_entidade, codigo_entidade, nome) "
    "SELECT 9500000 + seq, 9500000 + seq, CONCAT('PECUARISTA ', seq) FROM seq_1_to_200",
    "INSERT INTO kelmo_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, caixa_previsto, "
    "valor_comprado, valor_faturado, caixa_disponivel) "
    "SELECT 9500000 + seq, 95, DATE '2025-01-01' + INTERVAL (seq - 1) DAY, 500000, MOD(seq * 7919, 90000), "
    "MOD(seq * 104729, 30000), 500000 - MOD(seq * 7919, 90000) - MOD(seq * 104729, 30000) FROM seq_1_to_365",
    "INSERT INTO kelmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_abate, "
    "id_entidade_proprietario, id_propriedade_rural, valor_total) "
    "SELECT 9500000 + seq, 95, CASE MOD(seq, 10) WHEN 0 THEN 'PE' WHEN 1 THEN 'CA' ELSE 'AP' END, "
    "DATE '2025-01-01' + INTERVAL MOD(seq, 365) DAY, 9500001 + MOD(seq, 200), 9500000 + seq, 50000 + MOD(seq, 97) * 100 "
    "FROM seq_1_to_%1",
    "INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, quantidade) "
    "SELECT 9500000 + seq, 9500000 + seq, 40 FROM seq_1_to_%1",
    "INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado, data, "
    "porcentagem, valor_parcela) "
    "SELECT 9500000 + seq, 9500000 + (seq - 1) DIV 5 + 1, DATE '2025-01-01' + INTERVAL MOD(seq * 7, 365) DAY, 20, "
    "CASE WHEN MOD(seq, 3) = 0 THEN NULL ELSE 10000 END FROM seq_1_to_%2",
    // every fourth order fully billed, the next one half billed with a lot waiting
    "INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_liberacao_fat) "
    "SELECT 9500000 + seq, 9500000 + seq, CASE WHEN MOD(seq, 4) IN (0, 1) THEN DATE '2025-01-01' END FROM seq_1_to_%1",
    "INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_liberacao_fat) "
    "SELECT 9550000 + seq, 9500000 + seq, NULL FROM seq_1_to_%1 WHERE MOD(seq, 4) = 1",
    "INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) "
    "SELECT 9500000 + seq, 9500000 + seq FROM seq_1_to_%1 WHERE MOD(seq, 4) IN (0, 1)",
    "INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural) "
    "SELECT 9500000 + seq, 9500000 + seq, 9500000 + seq FROM seq_1_to_%1",
    "INSERT INTO kelmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade) "
    "SELECT 9500000 + seq, 9500000 + seq, 20 FROM seq_1_to_%1",
    "INSERT INTO kelmo_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado) "
    "SELECT 9500000 + seq, 9500000 + seq, 9500000 + seq FROM seq_1_to_%1",
    "INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) "
    "SELECT 9500000 + seq, 9500000 + seq, 1, 0 FROM seq_1_to_%1 WHERE MOD(seq, 4) IN (0, 1)",
    "INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) "
    "SELECT 9500000 + seq, 9500000 + seq, 9500000 + seq FROM seq_1_to_%1 WHERE MOD(seq, 4) IN (0, 1)",
    "INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, numero_titulo, data_vencimento, valor) "
    "SELECT 9500000 + seq, 95, CONCAT('OC', seq), DATE '2025-01-01' + INTERVAL MOD(seq * 11, 365) DAY, 20000 "
    "FROM seq_1_to_%1 WHERE MOD(seq, 4) IN (0, 1)",
    "INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto) "
    "SELECT 9500000 + seq, 9500000 + seq, DATE '2025-01-01', CASE WHEN MOD(seq, 3) = 0 THEN 20000 ELSE 5000 END "
    "FROM seq_1_to_%1 WHERE MOD(seq, 8) IN (0, 1)",
    "INSERT INTO kelmo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, situacao_pagamento, "
    "sequencial_titulo_pagar, data, valor) "
    "SELECT 9500000 + seq, 9500000 + seq, 'C', 9500000 + seq, DATE '2025-01-01', 20000 "
    "FROM seq_1_to_%1 WHERE MOD(seq, 4) IN (0, 1)",
};

// Works from nanoseconds, so fractions of a millisecond survive, which elapsed() would drop.
double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

// Exits with 2 when no measurement was possible, which keeps that apart from verdict's 1 for a
// missed target.
int main(int argc, char **argv)
{
    const int size = bench::scale(argc, argv);
    if (!testdb::available()) {
        std::fprintf(stderr, "set the stand-in's environment first: eval \"$(erpdb/erpdb.sh env)\"\n");
        return 2;
    }
    // Qt needs its application object before fonts and painting can be used, and the PDF depends
    // on both.
    ensureQtApp();
    testdb::Session session;
    // Clears what an interrupted run may have left, since the fixed ids would otherwise collide on
    // insert.
    balance_test::removeRange(session, firstId, lastId);
    std::vector<QString> planted;
    // The finished texts are kept because they serve twice: they are executed, and the table names
    // for ANALYZE are read from them. Size 2 turns seq_1_to_%1 into seq_1_to_8000 and seq_1_to_%2
    // into seq_1_to_40000.
    for (const char *statement : plant)
        planted.push_back(QString::fromUtf8(statement)
                              .replace(QLatin1String("%1"), QString::number(4000 * size))
                              .replace(QLatin1String("%2"), QString::number(20000 * size)));
    for (const QString &statement : planted)
        session.exec(statement);
    // ANALYZE TABLE answers with a result set, so it goes through value instead of exec. It has to
    // follow the inserts to see their row counts.
    session.value(bench::analyzeStatement(bench::plantedTables(planted)));

    // The directory is deleted with its contents when main returns, after the PDF's size has been
    // read for the summary.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("analitico.pdf"));
    std::vector<double> fetch, full;
    int rows = 0, pages = 0;
    // Each pass times both sides back to back, so a slow spell of the machine or server tends to
    // hit both medians alike.
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        // Prepare, execute and fetch all fall inside this time, with the same company and period
        // that the report gets below.
        rows = int(bench::rawFetch(session.handle(), balance_report::analiticoSql(),
                                   {{"codigo_empresa", benchCompany}, {"data_inicial", yearStart}, {"data_final", yearEnd}}));
        fetch.push_back(msSince(t));

        // Building the queries and setting their SQL counts as part of the report's cost, so the
        // clock restarts before them.
        t.restart();
        db::Query analitico, total, sintetico;
        analitico.setSql(balance_report::analiticoSql());
        total.setSql(balance_report::totalGeralSql());
        // The reports object takes three queries, but this one is given its text without being
        // opened here; the analytic report is run on the other two.
        sintetico.setSql(balance_report::sinteticoSql());
        balance_report::openForPeriod(total, benchCompany, yearStart, yearEnd);
        balance_report::openForPeriod(analitico, benchCompany, yearStart, yearEnd);
        balance_report::SaldoDisponivelReports reports(&sintetico, &analitico, &total);
        // An empty callback keeps progress display out of the measured time.
        reports.RelatorioAnalitico.progress = [](int, int) {};
        report::exportPdf(reports.RelatorioAnalitico, pdf);
        full.push_back(msSince(t));
        // Generates the report once more just to count its pages, after the time has been stored,
        // so the extra work is not measured.
        pages = reports.RelatorioAnalitico.generate()->pageCount();
    }
    // The planted rows go before the results are printed; what follows needs just the numbers and
    // the PDF.
    balance_test::removeRange(session, firstId, lastId);

    std::printf("analytic report, company %d over 2025: %d lines, %d pages, PDF %.1f KiB (median of 5)\n", benchCompany,
                rows, pages, double(QFileInfo(pdf).size()) / 1024.0);
    // The report's median is the first figure and the raw fetch the second, so 1.2 allows the
    // report 20 percent on top of the fetch.
    return bench::verdict(QStringLiteral("balance report with PDF, %1 orders, vs raw fetch").arg(4000 * size),
                          bench::median(full), bench::median(fetch), 1.2);
}
