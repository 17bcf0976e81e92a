// The order calendar on line 992 of company 1 with 5,000 orders times the size argument in the
// 29 days around today (about 170 a day at size 1). Measures the listing as the window does it
// (parameters, period, MainTable opened, every item built, the visible days drawn) against the
// raw ODBC fetch of the MainTable statement with the same parameters, interleaved, median of 5;
// exits 1 above 1.2x.
// Run: eval "$(erpdb/erpdb.sh env)"; QT_QPA_PLATFORM=offscreen build/bench/purchase_orders/purchase_orders_bench [size]

#include "common/BenchSupport.h"
#include "platform/ui/Dialogs.h"
#include "purchase_orders/order/OrdemCompraSql.h"
#include "purchase_orders/calendar/TF_OrdemCompra.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The SQL texts repeat this number as a literal, both in the planting and in removePlant, so they
// must change with it.
constexpr int benchLine = 992;

// Run in this order, as later rows refer to earlier ones. MOD(seq, 29) - 14 spreads the orders
// over days -14 to 14: seq 1 falls 13 days before today, seq 14 on today, seq 28 on the last day.
// The cast to SIGNED is needed because seq is unsigned and a negative difference would be out of
// range. ELT counts from 1, hence the + 1: seq 6 gives 'PE', seq 7 'FE'. Three of four orders get
// a monitoring row.
const char *const plant[] = {
    "INSERT INTO kelmo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, ativa, tipo_processo) "
    "VALUES (992, 1, 'ZZ Linha de Medição', 1, 'M')",
    "INSERT INTO kelmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, tipo_registro, situacao, "
    "data_compra, data_emissao, data_embarque, data_abate, id_entidade_acessor, id_entidade_proprietario, id_propriedade_rural, "
    "usuario, pesar_balanca, peso_morto, funrural_livre, cabeca, codigo_indice, tipo_frete, tipo_abate, rastreado, "
    "id_destino_abate, negociacao_mercado_futuro, situacao_negociacao_m_futuro) "
    "SELECT 9800000 + seq, 1, 992, 'C', ELT(MOD(seq, 6) + 1, 'PE', 'FE', 'RE', 'AC', 'AP', 'CA'), CURDATE(), CURDATE(), "
    "CURDATE(), CURDATE() + INTERVAL (CAST(MOD(seq, 29) AS SIGNED) - 14) DAY, 3101 + MOD(seq, 4), 3001 + MOD(seq, 12), "
    "4001 + MOD(seq, 12) * 2, 'COMPRAS', 1, 1, 0, 20 + MOD(seq, 40), 1, 'C', 'P', 0, 1 + MOD(seq, 3), "
    "CASE WHEN MOD(seq, 11) = 0 THEN 1 ELSE 0 END, CASE WHEN MOD(seq, 11) = 0 THEN 'P' END FROM seq_1_to_%1",
    "INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, "
    "quantidade, peso_medio, valor_arroba, situacao) "
    "SELECT 9800000 + seq, 9800000 + seq, 1, 20 + MOD(seq, 40), 18, 315, 'O' FROM seq_1_to_%1",
    "INSERT INTO kelmo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado, status) "
    "SELECT 9800000 + seq, 9800000 + seq, ELT(MOD(seq, 3) + 1, 'Liberado', 'Bloqueado', 'Em Análise') "
    "FROM seq_1_to_%1 WHERE MOD(seq, 4) <> 0",
};

// Deletes the dependent rows first, then the orders, then their line. The id range has room for
// 99,999 orders, which covers sizes up to 19 with 95,000.
void removePlant(testdb::Session &s)
{
    s.exec("DELETE FROM kelmo_pec.ordem_compra_monitoramento WHERE id_ordem_compra_gado BETWEEN 9800000 AND 9899999");
    s.exec("DELETE FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 9800000 AND 9899999");
    s.exec("DELETE FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 9800000 AND 9899999");
    s.exec("DELETE FROM kelmo_pcp.linha_producao WHERE id_linha_producao = 992");
}

// The listing's parameters, as B_LocalizaClick binds them for the line and the day.
QVariantMap listingParams(const QDate &day)
{
    QVariantMap p{{"EMPRESA", 1}, {"ID_LINHA_PRODUCAO", benchLine}, {"ABATE", 1}};
    // Passed as 0 and not left out: rawFetch binds a missing name as NULL, and comparing with NULL
    // is never true in SQL.
    for (const char *name : {"ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO", "ID_ORDEM_COMPRA_GADO",
                             "ORDEM_COMPRA", "FECHAMENTO", "EMISSAO"})
        p.insert(QLatin1String(name), 0);
    const char *situacoes[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
    // Fills SITUACAO1 to SITUACAO6 with the same six codes that the planting deals out, so no
    // planted order is excluded by its status.
    for (int i = 0; i < 6; ++i)
        p.insert(QStringLiteral("SITUACAO%1").arg(i + 1), QString::fromLatin1(situacoes[i]));
    // Fourteen days either side plus the day itself make the 29 days of the planted orders.
    p.insert("DATA_INICIO", QDateTime(day.addDays(-14), QTime(0, 0)));
    p.insert("DATA_FIM", QDateTime(day.addDays(14), QTime(0, 0)));
    return p;
}

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char **argv)
{
    const int orders = 5000 * bench::scale(argc, argv);
    if (!testdb::available()) {
        std::fprintf(stderr, "set the stand-in's environment first: eval \"$(erpdb/erpdb.sh env)\"\n");
        return 2;
    }
    ensureQtApp();
    // Answers messages with OK at once, since a dialog waiting for a user would stall the run.
    ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrOk); });
    testdb::Session session;
    // Also run at the start, because rows left by an interrupted run would clash with the fixed
    // ids.
    removePlant(session);
    std::vector<QString> planted;
    for (const char *statement : plant)
        planted.push_back(QString::fromUtf8(statement).replace(QLatin1String("%1"), QString::number(orders)));
    for (const QString &statement : planted)
        session.exec(statement);
    session.value(bench::analyzeStatement(bench::plantedTables(planted)));

    // Created after the planting, as the search below needs the planted line in the combo box.
    // Creating and first showing the window stay outside the measurement.
    auto *w = ui::Form::create(F_OrdemCompra, nullptr);
    w->show();
    const int line = w->cboLinhaProducao->findText(QStringLiteral("ZZ Linha de Medição"));
    w->cboLinhaProducao->setCurrentIndex(line);
    // Combo box entries count from 0 and records from 1, hence the + 1. This relies on the box
    // listing the lines in the query's record order.
    w->Q_Empresa->setRecNo(line + 1);
    // Taken from the window's own date field, so the raw fetch covers the period the window will
    // list even if the clock passes midnight.
    const QDate today = w->edtDataBase->date();

    std::vector<double> fetch, calendar;
    int rows = 0, items = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        rows = int(bench::rawFetch(session.handle(), OrdemCompraSql::mainTable().join('\n'), listingParams(today)));
        fetch.push_back(msSince(t));

        // Closed before the clock restarts, so that releasing the previous pass's rows is not
        // charged to the listing.
        w->MainTable.close();
        t.restart();
        w->B_LocalizaClick();
        // grab paints straight into a pixmap, so drawing is finished when the time is taken and
        // does not wait for the event loop.
        w->plnOrdens->viewport()->grab();                  // the visible days drawn
        calendar.push_back(msSince(t));
        // Read after the time is stored; the summary prints it beside the raw row count, where a
        // gap between the two would show.
        items = w->plnOrdens->model().itemCount();
    }
    // The window and its queries go before the rows they were showing.
    delete w;
    removePlant(session);

    std::printf("order calendar, line %d: %d orders listed, %d items in 29 days (median of 5)\n", benchLine, rows, items);
    // Returns 0 when the listing's median is at most 1.2 times the fetch's: 120 ms of fetching
    // allows 144 ms for the calendar.
    return bench::verdict(QStringLiteral("calendar, %1 orders, vs raw fetch").arg(orders), bench::median(calendar),
                          bench::median(fetch), 1.2);
}
