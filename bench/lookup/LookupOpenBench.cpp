// Opening TF_PesquisaGlobal5 over 100,000 rows (statement, grid, column box, shown window) and
// scrolling to its last row, against the raw fetch of the same statement (bound column arrays of
// 1,000 rows) and against db::Query alone, interleaved, median of 5; exits 1 when the window
// until shown costs more than 1.3x the raw fetch.
// Run: eval "$(erpdb/erpdb.sh env)"; QT_QPA_PLATFORM=offscreen build/bench/lookup/lookup_open_bench

#include "common/BenchSupport.h"
#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "platform/sql/SqlText.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Goes with the seq_1_to_100000 in main's insert; both the raw fetch and the window check against
// it.
constexpr int rowCount = 100000;
const QString callerSql = QStringLiteral("select id \"Código\", nome \"Nome\", ativo \"Ativo\" from kelmo.bench_lookup");

// Fetches the text that lookupStatement makes of the caller's SQL, not the caller's SQL itself, so
// it does the same server work as queryFetch. The lines are joined because the raw helper takes a
// single string.
double rawFetch(void *dbc)
{
    QElapsedTimer t;
    t.start();
    const qint64 rows = bench::rawFetch(dbc, sqltext::lookupStatement(callerSql).join('\n'));
    if (rows != rowCount)
        std::fprintf(stderr, "raw fetch: unexpected row count %lld\n", static_cast<long long>(rows));
    return double(t.nsecsElapsed()) / 1e6;
}

// The same statement through the data layer alone, which lets main tell the window's own cost from
// that of the query.
double queryFetch()
{
    QElapsedTimer t;
    t.start();
    db::Query q;
    q.setSql(sqltext::lookupStatement(callerSql));
    q.open();
    return double(t.nsecsElapsed()) / 1e6;
}

struct WindowTimes { double open; double scroll; };

// Opens the window once and measures from inside its modal phase. The handler refers to this
// call's locals, so each call installs a fresh one before Open starts.
WindowTimes lookupOpen(TF_PesquisaGlobal5 *f)
{
    WindowTimes times{0, 0};
    QElapsedTimer t;
    ui::dialogs().setModalHandler([&](QWidget *) {
        // Read before anything else in the handler, so the opening time contains none of the
        // scrolling.
        times.open = double(t.nsecsElapsed()) / 1e6;
        QElapsedTimer s;
        s.start();
        // Moves both the data position and the view to the end; processEvents then delivers the
        // pending paint events, so drawing the last rows counts as scrolling time.
        f->Query.last();
        f->grdLista->verticalScrollBar()->setValue(f->grdLista->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        times.scroll = double(s.nsecsElapsed()) / 1e6;
        if (f->Query.recNo() != rowCount)
            std::fprintf(stderr, "look-up: last row %d\n", f->Query.recNo());
        // No user is there to dismiss the window, so the handler runs the cancel action itself.
        f->B_CancelaClick();
    });
    // Started after the handler is installed, so the setup is not measured.
    t.start();
    f->Open(callerSql, 1, 2, 3, pgWordSearch, QString());
    return times;
}

} // namespace

int main()
{
    if (!testdb::available()) {
        std::fprintf(stderr, "set the stand-in's environment first: eval \"$(erpdb/erpdb.sh env)\"\n");
        return 2;
    }
    ensureQtApp();
    testdb::Session session;
    session.exec(QStringLiteral("DROP TABLE IF EXISTS kelmo.bench_lookup"));
    session.exec(QStringLiteral("CREATE TABLE kelmo.bench_lookup (id NUMBER(10) PRIMARY KEY, nome VARCHAR2(40), ativo NUMBER(1))"));
    session.exec(QStringLiteral("INSERT INTO kelmo.bench_lookup SELECT seq, CONCAT('Fornecedor de gado ', seq), MOD(seq, 2)"
                                " FROM seq_1_to_100000"));

    // One window serves the five passes, and creating it is not timed. The fixed size keeps the
    // number of visible rows the same from pass to pass.
    auto *f = ui::Form::create<TF_PesquisaGlobal5>(nullptr);
    f->resize(800, 600);
    std::vector<double> raw, query, open, scroll;
    for (int i = 0; i < 5; ++i) {
        raw.push_back(rawFetch(session.handle()));
        query.push_back(queryFetch());
        const WindowTimes w = lookupOpen(f);
        open.push_back(w.open);
        scroll.push_back(w.scroll);
    }
    // The window owns a Query on the table, so it goes before the table is dropped.
    delete f;
    session.exec(QStringLiteral("DROP TABLE kelmo.bench_lookup"));

    // How much the window adds to its query: 1.50 would mean half as much again. It is printed
    // only; the exit status depends on the comparison with the raw fetch.
    const double toQuery = bench::median(open) / bench::median(query);
    std::printf("look-up over %d rows x 3 columns (median of 5)\n", rowCount);
    std::printf("  raw ODBC fetch, bound arrays of 1000: %8.1f ms\n", bench::median(raw));
    std::printf("  db::Query open of the same statement: %8.1f ms\n", bench::median(query));
    std::printf("  TF_PesquisaGlobal5 open until shown:   %8.1f ms\n", bench::median(open));
    std::printf("  scroll to the last row:                %8.1f ms\n", bench::median(scroll));
    std::printf("  window / data layer: %.2f\n", toQuery);
    return bench::verdict(QStringLiteral("look-up until shown, %1 rows, vs raw fetch").arg(rowCount), bench::median(open),
                          bench::median(raw), 1.3);
}
