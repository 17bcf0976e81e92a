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

#include <sql.h>
#include <sqlext.h>

#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rowCount = 100000;
const QString callerSql = QStringLiteral("select id \"Código\", nome \"Nome\", ativo \"Ativo\" from kelmo.bench_lookup");

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double rawFetch(void *dbc)
{
    const QByteArray sql = sqltext::lookupStatement(callerSql).join('\n').toUtf8();
    QElapsedTimer t;
    t.start();
    SQLHSTMT h = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc), &h);
    constexpr SQLULEN block = 1000;
    SQLULEN fetched = 0;
    SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    SQLExecDirect(h, reinterpret_cast<SQLCHAR *>(const_cast<char *>(sql.constData())), SQL_NTS);
    std::vector<qint64> ids(block), ativos(block);
    std::vector<char> names(block * 161);
    std::vector<SQLLEN> ind1(block), ind2(block), ind3(block);
    SQLBindCol(h, 1, SQL_C_SBIGINT, ids.data(), 8, ind1.data());
    SQLBindCol(h, 2, SQL_C_CHAR, names.data(), 161, ind2.data());
    SQLBindCol(h, 3, SQL_C_SBIGINT, ativos.data(), 8, ind3.data());
    qint64 rows = 0;
    while (SQL_SUCCEEDED(SQLFetch(h)))
        rows += qint64(fetched);
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    if (rows != rowCount)
        std::fprintf(stderr, "raw fetch: unexpected row count %lld\n", static_cast<long long>(rows));
    return double(t.nsecsElapsed()) / 1e6;
}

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

WindowTimes lookupOpen(TF_PesquisaGlobal5 *f)
{
    WindowTimes times{0, 0};
    QElapsedTimer t;
    ui::dialogs().setModalHandler([&](QWidget *) {
        times.open = double(t.nsecsElapsed()) / 1e6;
        QElapsedTimer s;
        s.start();
        f->Query.last();
        f->grdLista->verticalScrollBar()->setValue(f->grdLista->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        times.scroll = double(s.nsecsElapsed()) / 1e6;
        if (f->Query.recNo() != rowCount)
            std::fprintf(stderr, "look-up: last row %d\n", f->Query.recNo());
        f->B_CancelaClick();
    });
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
    delete f;
    session.exec(QStringLiteral("DROP TABLE kelmo.bench_lookup"));

    const double toQuery = median(open) / median(query);
    std::printf("look-up over %d rows x 3 columns (median of 5)\n", rowCount);
    std::printf("  raw ODBC fetch, bound arrays of 1000: %8.1f ms\n", median(raw));
    std::printf("  db::Query open of the same statement: %8.1f ms\n", median(query));
    std::printf("  TF_PesquisaGlobal5 open until shown:   %8.1f ms\n", median(open));
    std::printf("  scroll to the last row:                %8.1f ms\n", median(scroll));
    std::printf("  window / data layer: %.2f\n", toQuery);
    return bench::verdict(QStringLiteral("look-up until shown, %1 rows, vs raw fetch").arg(rowCount), median(open),
                          median(raw), 1.3);
}
