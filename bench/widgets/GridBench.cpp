// A grid and a banded grid with a summed footer over 100,000 rows of 6 columns: showing them and
// paging through 200 screens, against opening the query itself, in one run. The grids read a
// cell only when it is painted, so showing one must cost a small part of the open (target: at
// most 0.10 of it) and touch about one screen of cells, whatever the number of rows; the banded
// grid's footer may read its summed column once more (kept until the rows change), never again
// on a repaint.
// Run: eval "$(erpdb/erpdb.sh env)"; QT_QPA_PLATFORM=offscreen build/bench/widgets/bench_widgets_grid

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/BandedGrid.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int rowCount = 100000;
constexpr int pages = 200;

void fill(testdb::Session &s)
{
    s.exec(QStringLiteral("DROP TABLE IF EXISTS kelmo.bench_grid"));
    s.exec(QStringLiteral("CREATE TABLE kelmo.bench_grid (id NUMBER(10) PRIMARY KEY, pecuarista VARCHAR2(60),"
                          " abate DATE, qtde NUMBER(10), peso NUMBER(14,2), valor NUMBER(14,2))"));
    s.exec(QStringLiteral("INSERT INTO kelmo.bench_grid SELECT seq, CONCAT('Pecuarista ', seq),"
                          " TIMESTAMP '2024-01-01 00:00:00' + INTERVAL MOD(seq, 365) DAY, MOD(seq, 90) + 10,"
                          " seq * 1.37, seq * 12.5 FROM seq_1_to_100000"));
}

QList<widgets::GridColumn> columns()
{
    QList<widgets::GridColumn> out;
    for (const char *name : {"ID", "PECUARISTA", "ABATE", "QTDE", "PESO", "VALOR"}) {
        widgets::GridColumn c;
        c.fieldName = QString::fromLatin1(name);
        c.width = 90;
        out << c;
    }
    out[4].displayFormat = out[5].displayFormat = QStringLiteral("#,##0.00");
    out[5].summary = widgets::SummaryKind::Sum;
    return out;
}

struct GridRun { double openMs; double pagesMs; qint64 cellsOnOpen; qint64 cellsPerPage; };

// Shows the grid's view over the query and pages down; cells are counted as the view asks for
// their colour (once per painted cell).
template <class Grid>
GridRun run(db::DataSource &source)
{
    qint64 cells = 0;
    QElapsedTimer t;
    t.start();
    Grid grid;
    widgets::GridTable *table = nullptr;
    if constexpr (std::is_same_v<Grid, widgets::BandedGrid>)
        table = grid.table();
    else
        table = &grid;
    table->onCellStyle() = [&](int, int, widgets::CellStyle &) { ++cells; };
    grid.resize(640, 480);
    grid.setColumns(columns());
    grid.setDataSource(&source);
    grid.show();
    grid.grab();                                            // paint once
    GridRun r{double(t.nsecsElapsed()) / 1e6, 0, cells, 0};
    cells = 0;
    t.restart();
    QScrollBar *bar = table->verticalScrollBar();
    for (int p = 1; p <= pages; ++p) {
        bar->setValue(std::min(bar->maximum(), p * bar->pageStep()));
        grid.grab();
    }
    r.pagesMs = double(t.nsecsElapsed()) / 1e6;
    r.cellsPerPage = cells / pages;
    return r;
}

} // namespace

int main()
{
    ensureQtApp();
    if (!testdb::available()) {
        std::fprintf(stderr, "set the stand-in's environment first: eval \"$(erpdb/erpdb.sh env)\"\n");
        return 2;
    }
    testdb::Session session;
    fill(session);
    db::Query query;
    query.setSql(QStringLiteral("SELECT id, pecuarista, abate, qtde, peso, valor FROM kelmo.bench_grid ORDER BY id"));
    db::DataSource source;
    source.setDataSet(&query);

    std::vector<double> opens;
    for (int i = 0; i < 3; ++i) {
        query.close();
        QElapsedTimer t;
        t.start();
        query.open();
        opens.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(opens.begin(), opens.end());
    const double open = opens[1];
    QElapsedTimer t;
    t.start();
    double check = 0;
    for (int r = 0; r < query.recordCount(); ++r)
        check += query.valueAt(r, 5).value<db::Decimal>().toDouble();
    const double readColumn = double(t.nsecsElapsed()) / 1e6;
    db::DataSource none;
    run<widgets::BandedGrid>(none);                         // the first window pays for fonts and style
    const GridRun plain = run<widgets::DBGrid>(source);
    const GridRun banded = run<widgets::BandedGrid>(source);

    std::printf("%d rows x 6 columns\n", query.recordCount());
    std::printf("  query open (median of 3):  %8.1f ms\n", open);
    std::printf("  one column read row by row: %7.1f ms (%.0f)\n", readColumn, check);
    bool ok = true;
    const struct { const char *name; GridRun r; double footer; } runs[] = {
        {"grid", plain, 0}, {"banded grid", banded, readColumn}};
    for (const auto &[name, r, footer] : runs) {
        const double ratio = (r.openMs - footer) / open;
        const bool fine = ratio <= 0.10 && r.pagesMs / pages <= 0.10 * open;
        ok = ok && fine;
        std::printf("  %-12s shown in %7.1f ms (%.3f of the open besides the footer's column, target <= 0.10),"
                    " %lld cell reads; %d pages in %7.1f ms, %lld cell reads a page %s\n",
                    name, r.openMs, ratio, r.cellsOnOpen, pages, r.pagesMs, r.cellsPerPage,
                    fine ? "OK" : "OVER TARGET");
    }
    session.exec(QStringLiteral("DROP TABLE kelmo.bench_grid"));
    return ok ? 0 : 1;
}
