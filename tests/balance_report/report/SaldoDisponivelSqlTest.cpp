// The report's statements on the stand-in database, over the fixture plant of BalanceFixture.

#include "BalanceFixture.h"
#include "balance_report/report/SaldoDisponivelSql.h"
#include "platform/db/Query.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace balance_test;

namespace {

QString money(const db::Field *field) { return field->asDecimal().rescaled(2).toString(); }

// One analytic line as text: day, order, bought, billed, slaughter, producer.
QString analyticLine(db::Query &q)
{
    return QStringList{q.fieldByName("data_alcada")->asString(), q.fieldByName("ordem_compra_gado")->asString(),
                       money(q.fieldByName("parcela_comprado")), money(q.fieldByName("parcela_faturado")),
                       q.fieldByName("abate")->asString(), q.fieldByName("pecuarista")->asString()}
        .join(QStringLiteral(" | "));
}

// Runs the analytic statement in a query of its own and keeps the order of the rows, so comparing
// with a list checks order, missing and surplus lines at once.
QStringList analyticLines(const QDate &from, const QDate &to, int companyCode = company)
{
    db::Query q;
    q.setSql(balance_report::analiticoSql());
    balance_report::openForPeriod(q, companyCode, from, to);
    QStringList lines;
    for (q.first(); !q.eof(); q.next())
        lines << analyticLine(q);
    return lines;
}

// Installs the plant anew for each test, so a test may add rows of its own as long as it removes
// them or keeps their keys in the plant's range.
class SaldoDisponivelSql : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        m_session = std::make_unique<testdb::Session>();
        m_plant = std::make_unique<Plant>(*m_session);
    }
    void TearDown() override
    {
        // The plant deletes its rows through the session, so the session must outlive it. After a
        // SetUp that ended early both pointers are null and reset() does nothing.
        m_plant.reset();
        m_session.reset();
    }
    std::unique_ptr<testdb::Session> m_session;
    std::unique_ptr<Plant> m_plant;
};

// The numbers come from the fixture. Order 9100001 adds 30 % of 20000 = 6000 to an instalment
// given by value, 4000, where the 70 % beside it does not count: 10000. Order 9100005 has an
// instalment value of 0, so its 100 % of 9000 counts.
TEST_F(SaldoDisponivelSql, AnalyticLinesFollowTheRulesOfEachKind)
{
    // Order 9100007 has 30 + 10 = 40 heads ordered, and 10 count as billed: the 5 heads from
    // another property and the 10 of a released lot that was never weighed do not. That is 25 %,
    // which leaves 6000 x 0.75 = 4500.
    const QStringList expected = {
        // two instalments of the day (30 % of 20000, and 4000) make one line
        "02/03/2026       MON | OC 9100001 | 10000.00 | 0.00 | Abate: 27/02/2026 | Pecuarista: 9100001 - PRODUTOR UM",
        // a day with nothing bought nor billed is listed with no detail
        "03/03/2026       TUE |  | 0.00 | 0.00 |  | ",
        // 04: only pending and cancelled orders, no line; 05: every lot billed, only the open title
        "05/03/2026       THU | OC 9100004 | 0.00 | 3000.00 | Abate: 20/02/2026 | Pecuarista: 9100002 - PRODUTOR DOIS",
        // billed exactly 100 % with a lot waiting: the whole instalment (by percentage of the total)
        "06/03/2026       FRI | OC 9100005 | 9000.00 | 0.00 | Abate: 21/02/2026 | Pecuarista: 9100001 - PRODUTOR UM",
        // 25 % billed: three quarters of 6000; paid, open-settlement and unconfirmed titles give nothing
        "09/03/2026       MON | OC 9100007 | 4500.00 | 0.00 | Abate: 22/02/2026 | Pecuarista: 9100002 - PRODUTOR DOIS",
        // 10: billed over 100 %, nothing left: no line
    };
    EXPECT_EQ(analyticLines(firstDay, lastDay), expected);
}

// An order of a company of its own, billed by one lot with `received` of 10000 ordered heads (so
// one head is 0.01 %) and with a second lot still waiting, with one instalment due on `due`; the
// next day holds a title of the order's closed settlement of 500.00, of which `paid` was paid.
class BilledOrder
{
public:
    // The statements below spell out 94 as well, so both must change together. No row of the plant
    // uses this company, so its budget days do not mix with those of 91.
    static constexpr int companyCode = 94;
    // Needs an installed plant, whose producer 9100001 owns the order. instalment and paid go into
    // the SQL as they are, so they must be number literals such as 499.99. If the constructor is
    // left by an exception its destructor does not run, but the keys lie in the plant's range and
    // go with it.
    BilledOrder(testdb::Session &session, const QDate &due, int received, const char *instalment, const char *paid)
        : m_session(session)
    {
        const QString d = "DATE '" + due.toString(QStringLiteral("yyyy-MM-dd")) + "'";
        const QString titleDay = "DATE '" + due.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + "'";
        // The budget day of due has 10000 bought and the title's day 500 billed. With both at zero
        // a day would be listed as a quiet line even when nothing is left, and the cases that
        // expect no line would fail.
        const QStringList statements = {
            "INSERT INTO kelmo_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, caixa_previsto, "
            "valor_comprado, valor_faturado, caixa_disponivel) VALUES "
            "(9150001, 94, " + d + ", 100000, 10000, 0, 90000), (9150002, 94, " + titleDay + ", 100000, 0, 500, 99500)",
            "INSERT INTO kelmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, situacao, data_abate, "
            "id_entidade_proprietario, id_propriedade_rural, valor_total) VALUES "
            "(9150001, 94, 'AP', DATE '2026-04-20', 9100001, 9150001, 10000)",
            "INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, quantidade) "
            "VALUES (9150001, 9150001, 10000)",
            "INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado, "
            "data, porcentagem, valor_parcela) VALUES (9150001, 9150001, " + d + ", 100, " + instalment + ")",
            "INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data_liberacao_fat) VALUES "
            "(9150001, 9150001, DATE '2026-04-21'), (9150002, 9150001, NULL)",
            "INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) VALUES (9150001, 9150001)",
            "INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural) "
            "VALUES (9150001, 9150001, 9150001)",
            "INSERT INTO kelmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade) "
            "VALUES (9150001, 9150001, " + QString::number(received) + ")",
            "INSERT INTO kelmo_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado) "
            "VALUES (9150001, 9150001, 9150001)",
            "INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) "
            "VALUES (9150001, 9150001, 1, 0)",
            "INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (9150001, 9150001, 9150001)",
            "INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, numero_titulo, data_vencimento, "
            "valor) VALUES (9150001, 94, 'T94', " + titleDay + ", 500)",
            "INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto) "
            "VALUES (9150001, 9150001, DATE '2026-04-22', " + QString::fromLatin1(paid) + ")",
            "INSERT INTO kelmo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, situacao_pagamento, "
            "sequencial_titulo_pagar, data, valor) VALUES (9150001, 9150001, 'C', 9150001, " + titleDay + ", 500)",
        };
        for (const QString &statement : statements)
            session.exec(statement);
    }
    // The range is narrower than the plant's, so the producer and the other rows of the plant stay
    // for the next case.
    ~BilledOrder() { removeRange(m_session, 9150000, 9159999); }
    // A copy would delete the rows on its destruction while the original still stands for them.
    BilledOrder(const BilledOrder &) = delete;
    BilledOrder &operator=(const BilledOrder &) = delete;
private:
    testdb::Session &m_session;
};

// Each case puts one value on or just beside a limit and keeps the other side silent: share cases
// pay the title in full, title cases bill 100.01 % so that no instalment remains.
TEST_F(SaldoDisponivelSql, BilledShareAndOpenValueOnAndBesideTheirLimits)
{
    // what is left of an instalment: the unbilled part below a share of 100 %, all of it at
    // exactly 100 %, nothing above; a line needs something left, a title something open
    struct LimitCase { const char *tag; int received; const char *instalment, *paid; const char *bought, *billed; };
    // A null pointer in the last two columns means no line. 1 of 10000 heads is 0.01 %, so 10000 x
    // 0.9999 = 9999.00 is left; 9999 heads are 99.99 %, and of 100 that leaves 0.01. A title of
    // 500 with 499.99 paid has 0.01 open.
    const LimitCase cases[] = {
        {"share-0.01-keeps-the-rest", 1, "10000", "500", "9999.00", nullptr},
        {"share-99.99-leaves-a-cent", 9999, "100", "500", "0.01", nullptr},
        {"share-exactly-100-keeps-the-whole-instalment", 10000, "10000", "500", "10000.00", nullptr},
        {"share-100.01-leaves-nothing", 10001, "10000", "500", nullptr, nullptr},
        {"title-a-cent-open", 10001, "10000", "499.99", nullptr, "0.01"},
        {"title-paid-to-the-cent", 10001, "10000", "500", nullptr, nullptr},
    };
    const QDate due(2026, 5, 4);
    const QString line = QStringLiteral("%1 | OC 9150001 | %2 | %3 | Abate: 20/04/2026 | Pecuarista: 9100001 - PRODUTOR UM");
    for (const LimitCase &c : cases) {
        SCOPED_TRACE(c.tag);
        QStringList expected;
        if (c.bought)
            expected << line.arg("04/05/2026       MON", c.bought, "0.00");
        if (c.billed)
            expected << line.arg("05/05/2026       TUE", "0.00", c.billed);
        // Lives for one turn of the loop, so its rows are gone before the next case inserts the
        // same keys.
        BilledOrder order(*m_session, due, c.received, c.instalment, c.paid);
        EXPECT_EQ(analyticLines(due, due.addDays(1), BilledOrder::companyCode), expected);
    }
}

// The day columns repeat the budget row and are not summed from the lines: 5 March shows 8000
// bought, although its one line has 0.00 bought because the order is fully billed. The total is
// 8000 + 3000 = 11000.
TEST_F(SaldoDisponivelSql, AnalyticLinesCarryTheDayValues)
{
    db::Query q;
    q.setSql(balance_report::analiticoSql());
    balance_report::openForPeriod(q, company, day(5), day(5));
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(money(q.fieldByName("caixa_previsto")), "100000.00");
    EXPECT_EQ(money(q.fieldByName("valor_comprado")), "8000.00");
    EXPECT_EQ(money(q.fieldByName("valor_faturado")), "3000.00");
    EXPECT_EQ(money(q.fieldByName("total_pagar")), "11000.00");
    EXPECT_EQ(money(q.fieldByName("caixa_disponivel")), "89000.00");
    EXPECT_EQ(q.fieldByName("data_parcela")->asDateTime().date(), day(5));
}

// Both ends of the period are inclusive, so from and to on the same day still find that day.
TEST_F(SaldoDisponivelSql, OneDayPeriodKeepsOnlyThatDay)
{
    EXPECT_EQ(analyticLines(day(6), day(6)),
              QStringList{"06/03/2026       FRI | OC 9100005 | 9000.00 | 0.00 | Abate: 21/02/2026 | "
                          "Pecuarista: 9100001 - PRODUTOR UM"});
    db::Query q;
    q.setSql(balance_report::sinteticoSql());
    balance_report::openForPeriod(q, company, day(6), day(6));
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("data_alcada")->asString(), "06/03/2026       FRI");
}

// Only the first ten characters of data_alcada are compared, the date without the day name.
// Company 92 also has a budget on 2 March, 50000 planned, and the day of 11 March lies after the
// period, so a lost filter shows up as an extra line.
TEST_F(SaldoDisponivelSql, SyntheticLinesAreTheBudgetDaysInDateOrder)
{
    db::Query q;
    q.setSql(balance_report::sinteticoSql());
    balance_report::openForPeriod(q, company, firstDay, lastDay);
    QStringList lines;
    for (q.first(); !q.eof(); q.next())
        lines << q.fieldByName("data_alcada")->asString().left(10) + " " + money(q.fieldByName("caixa_previsto")) + " "
                     + money(q.fieldByName("valor_comprado")) + " " + money(q.fieldByName("valor_faturado")) + " "
                     + money(q.fieldByName("total_pagar")) + " " + money(q.fieldByName("caixa_disponivel"));
    const QStringList expected = {
        "02/03/2026 100000.00 10000.00 0.00 10000.00 90000.00",
        "03/03/2026 100000.00 0.00 0.00 0.00 100000.00",     // Null values read as 0
        "04/03/2026 100000.00 7000.00 0.00 7000.00 93000.00",
        "05/03/2026 100000.00 8000.00 3000.00 11000.00 89000.00",
        "06/03/2026 100000.00 9000.00 0.00 9000.00 91000.00",
        "09/03/2026 100000.00 6000.00 500.00 6500.00 93500.00",
        "10/03/2026 100000.00 5000.00 0.00 5000.00 95000.00",
    };
    EXPECT_EQ(lines, expected);
}

// Unlike the line statements, this one must return exactly one row even when no budget day
// matches, with sums that read as 0.00.
TEST_F(SaldoDisponivelSql, TotalsSumEveryBudgetDayOfThePeriod)
{
    struct TotalCase { const char *tag; QDate from, to; const char *previsto, *comprado, *faturado, *total, *disponivel; };
    const TotalCase cases[] = {
        {"whole-period-also-days-without-analytic-line", firstDay, lastDay, "700000.00", "45000.00", "3500.00",
         "48500.00", "651500.00"},
        {"one-day", day(9), day(9), "100000.00", "6000.00", "500.00", "6500.00", "93500.00"},
        {"no-budget-rows-give-zeros", QDate(2026, 4, 1), QDate(2026, 4, 30), "0.00", "0.00", "0.00", "0.00", "0.00"},
        {"initial-after-final-finds-nothing", lastDay, firstDay, "0.00", "0.00", "0.00", "0.00", "0.00"},
    };
    db::Query q;
    q.setSql(balance_report::totalGeralSql());
    // The statement is set once and opened again per case, so each opening must replace the period
    // and the rows of the one before.
    for (const TotalCase &c : cases) {
        SCOPED_TRACE(c.tag);
        balance_report::openForPeriod(q, company, c.from, c.to);
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(money(q.fieldByName("caixa_previsto")), c.previsto);
        EXPECT_EQ(money(q.fieldByName("valor_comprado")), c.comprado);
        EXPECT_EQ(money(q.fieldByName("valor_faturado")), c.faturado);
        EXPECT_EQ(money(q.fieldByName("total_pagar")), c.total);
        EXPECT_EQ(money(q.fieldByName("caixa_disponivel")), c.disponivel);
    }
}

TEST_F(SaldoDisponivelSql, PeriodWithoutBudgetRowsGivesNoLines)
{
    // Without budget rows both statements give an empty result, where the total gives one row of
    // zeros.
    for (const QString &sql : {balance_report::sinteticoSql(), balance_report::analiticoSql()}) {
        db::Query q;
        q.setSql(sql);
        balance_report::openForPeriod(q, company, QDate(2026, 4, 1), QDate(2026, 4, 30));
        EXPECT_TRUE(q.isEmpty());
        balance_report::openForPeriod(q, 93, firstDay, lastDay);       // a company without a budget
        EXPECT_TRUE(q.isEmpty());
    }
}

TEST_F(SaldoDisponivelSql, CompanyListHoldsOnlyTheCompaniesTheUserMaySee)
{
    // a code of three digits keeps them all: the list names the company the report prints for
    struct Company191
    {
        testdb::Session &session;
        explicit Company191(testdb::Session &s) : session(s)
        {
            // Code 191 is outside what the plant removes, companies 9, 91 and 92, so this helper
            // deletes its own rows, also when an assertion ends the test early.
            session.exec("INSERT INTO kelmo_fis.empresa (codigo_empresa, razao_social) VALUES (191, 'EMPRESA CENTO E NOVENTA E UM')");
            session.exec("INSERT INTO kelmo.usuario_empresa (usuario, codigo_empresa) VALUES ('COMPRAS', 191)");
        }
        ~Company191()
        {
            session.exec("DELETE FROM kelmo.usuario_empresa WHERE usuario = 'COMPRAS' AND codigo_empresa = 191");
            session.exec("DELETE FROM kelmo_fis.empresa WHERE codigo_empresa = 191");
        }
    } company191(*m_session);
    db::Query q;
    q.setSql(balance_report::empresaSql());
    q.open();
    QStringList descriptions;
    QList<qint64> codes;
    for (q.first(); !q.eof(); q.next()) {
        codes << q.fieldByName(QStringLiteral("Código"))->asInteger();
        descriptions << q.fieldByName(QStringLiteral("Descrição"))->asString();
    }
    EXPECT_TRUE(descriptions.contains("(91) FRIGORIFICO TESTE SALDO"));
    EXPECT_TRUE(descriptions.contains("(09) EMPRESA NOVE"));                // two-digit code mask
    EXPECT_TRUE(descriptions.contains("(191) EMPRESA CENTO E NOVENTA E UM"));
    // Company 92 exists, but the fixture gives COMPRAS no row for it in usuario_empresa.
    EXPECT_FALSE(codes.contains(otherCompany));
    EXPECT_FALSE(codes.contains(0));
    // Codes must ascend as numbers: 9, 91, 191. Sorted as text, 191 would come before 9.
    QList<qint64> sorted = codes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(codes, sorted);
}

} // namespace
