// Apportionment of a title's value: the splits as a table of cases, then on the stand-in the
// total check of a species that asks for it, a rate table's lines, and a store that is refused
// and rolled back when the lines do not add up to the title.
#include "TituloPagarFixture.h"

#include "payables/costs/RateioCusto.h"
#include "payables/detail/TituloPagarRegras.h"
#include "platform/db/DatabaseError.h"

#include <stdexcept>

namespace {

// Checks how a title's value is divided among cost lines and how the stored lines are held against
// it. The splitting functions are pure arithmetic and run from a table of cases without a
// database. The fixture then stores two titles with lines and a rate table, against which the
// total check and the database's rate-table package are tried. In both places shares are cut to
// the cent and the last line takes the difference, so the lines add up to the value.
enum class Modo { Igual, Percentual, Proporcional };

struct RateioCaso
{
    const char *tag;
    Modo modo;
    double valor;
    QList<double> pesos;                                // percentages or rates; for Igual only the count
    // One amount per line, in the order of pesos.
    QList<double> esperados;
};

TEST(RateioCusto, SplitsAddUpWithTheRemainderOnTheLastLine)
{
    // Shares are cut toward zero, not rounded: 7320.50 / 4 is 1830.125 and gives 1830.12, leaving
    // 1830.13 for the last line. With 0.02 over three lines the cut gives 0, 0 and 0.02, where
    // rounding would give 0.01 twice. Cutting toward zero also keeps each share of -10 negative.
    const RateioCaso casos[] = {
        {"equal-thirds-remainder-last", Modo::Igual, 1000, {1, 1, 1}, {333.33, 333.33, 333.34}},
        {"equal-single-line-takes-all", Modo::Igual, 18500, {1}, {18500}},
        {"equal-cents-fewer-than-lines", Modo::Igual, 0.02, {1, 1, 1}, {0, 0, 0.02}},
        {"percent-60-40", Modo::Percentual, 18500, {60, 40}, {11100, 7400}},
        {"percent-fractions-remainder-last", Modo::Percentual, 100, {33.3333, 33.3333, 33.3334}, {33.33, 33.33, 33.34}},
        {"percent-zero-line-kept", Modo::Percentual, 50, {0, 100}, {0, 50}},
        {"rates-proportional", Modo::Proporcional, 7320.50, {2, 1, 1}, {3660.25, 1830.12, 1830.13}},
        {"negative-value-never-changes-sign", Modo::Proporcional, -10, {1, 1, 1}, {-3.33, -3.33, -3.34}},
    };
    for (const RateioCaso &c : casos) {
        SCOPED_TRACE(c.tag);
        QList<double> linhas;
        switch (c.modo) {
        case Modo::Igual:
            linhas = custos::rateiaIgual(c.valor, int(c.pesos.size()));
            break;
        case Modo::Percentual:
            linhas = custos::rateiaPercentual(c.valor, c.pesos);
            break;
        case Modo::Proporcional:
            linhas = custos::rateiaProporcional(c.valor, c.pesos);
            break;
        }
        // Compares the doubles exactly, so a last line left as the raw result of a subtraction,
        // off in a far decimal, would fail.
        EXPECT_EQ(linhas, c.esperados);
    }
}

TEST(RateioCusto, RefusesPercentagesOffOneHundredAndNoLines)
{
    // The sums are 99.99 and 100.01, so a hundredth of a point on either side is enough to be
    // refused.
    EXPECT_THROW(custos::rateiaPercentual(100, {60, 39.99}), std::invalid_argument);
    EXPECT_THROW(custos::rateiaPercentual(100, {60, 40.01}), std::invalid_argument);
    EXPECT_THROW(custos::rateiaIgual(100, 0), std::invalid_argument);
    // Rates that sum to zero give no proportion to divide by. The next case sums to 1, so it is
    // the negative rate itself that is refused.
    EXPECT_THROW(custos::rateiaProporcional(100, {0, 0}), std::invalid_argument);
    EXPECT_THROW(custos::rateiaProporcional(100, {2, -1}), std::invalid_argument);
}

class RateioCustoTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        if (IsSkipped())
            return;
        // Makes the total check apply to species 99901; title 990002 is of species 99902, which
        // the tests use as the one without the flag.
        session->exec(QStringLiteral("UPDATE kelmo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 1"
                                     " WHERE sequencial_especie_titulo = 99901"));
        addTitulo(990001, "RC-1", 99501, 10, 1000);
        addTitulo(990002, "RC-2", 99501, 10, 1000, 99902);
        // Title 990001 gets 600 + 399.99 = 999.99, one cent short of its 1000. Title 990002 gets
        // only 10, which leaves 990 to share.
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar,"
                                     " codigo_empenho, valor) VALUES (990001, 990001, 5701, 600), (990002, 990001, 5701, 399.99),"
                                     " (990003, 990002, 5701, 10)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_ger.tabela_rateio (id_tabela_rateio, descricao) VALUES (990001, 'TESTE')"));
        // The percentages add up to 100, and the second item has no cost object.
        session->exec(QStringLiteral("INSERT INTO kelmo_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio,"
                                     " codigo_empenho, codigo_objeto_custo, percentual) VALUES"
                                     " (990001, 990001, 5701, 5711, 33.3333), (990002, 990001, 5702, NULL, 66.6667)"));
    }
    // Lines and rate-table items go before the rate table and before the base clean-up.
    void cleanUp() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_ger.tabela_rateio_item WHERE id_tabela_rateio >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_ger.tabela_rateio WHERE id_tabela_rateio >= 990000"));
        TituloPagarTest::cleanUp();
    }
    // The title's value and its stored lines (commitment:value), in key order.
    QString gravado(int titulo)
    {
        // Starting with the title's own value shows in the same text that an apportionment left it
        // untouched.
        QStringList out{QString::number(
            session->value(QStringLiteral("SELECT valor FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = %1").arg(titulo))
                .toDouble())};
        db::Query q;
        q.setSql(QStringLiteral("SELECT CODIGO_EMPENHO, VALOR FROM KELMO_FIN.CUSTO_TITULO_PAGAR"
                                " WHERE SEQUENCIAL_TITULO_PAGAR = :t ORDER BY ID_CUSTO_TITULO_PAGAR"));
        q.paramByName(QStringLiteral("t")).setValue(titulo);
        q.open();
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1:%2").arg(q.field(0)->asString()).arg(q.field(1)->asFloat());
        return out.join(QLatin1Char(' '));
    }
};

TEST_F(RateioCustoTest, TotalCheckOnlyWhereTheSpeciesAsksAndTheValueIsSet)
{
    struct Caso
    {
        const char *tag;
        int titulo;
        double valor;
        int especie;
        bool recusa;
    };
    // The value checked is the one passed in, not the stored one: 999.99 passes although the title
    // holds 1000. Title 990003 has no lines, so its total of 0 is refused against 50.
    const Caso casos[] = {
        {"lines-999.99-on-1000-refused", 990001, 1000, 99901, true},
        {"lines-equal-value-passes", 990001, 999.99, 99901, false},
        {"species-without-flag-passes", 990002, 1000, 99902, false},
        {"value-zero-never-checked", 990001, 0, 99901, false},
        {"no-lines-on-flagged-species-refused", 990003, 50, 99901, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        const QString m = custos::mensagemRateio(c.titulo, c.valor, c.especie);
        EXPECT_EQ(!m.isEmpty(), c.recusa) << m.toStdString();
    }
    EXPECT_EQ(custos::mensagemRateio(990001, 1000, 99901),
              QStringLiteral("O total do rateio custo ( 999,99 ) não confere com o \nvalor do título ( 1.000,00 ) !"));
    // Same refusal through the call that interrupts the operation: it shows the error itself and
    // then throws SilentAbort.
    EXPECT_THROW(custos::Verifica_Rateio(990001, 1000, 99901), db::SilentAbort);
    EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Error);
}

// The stand-in's rate-table package: what the stored title still lacks is shared by the table's
// percentages, the remainder on the last line; the title's own lines stay, and a title already
// apportioned gets nothing more.
TEST_F(RateioCustoTest, RateTablePackageSharesWhatTheTitleStillLacks)
{
    const auto inclui = [](int tabela, int titulo) {
        titulos::executa(QStringLiteral("BEGIN kelmo_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(:tabela, :titulo); END;"),
                         {{"tabela", tabela}, {"titulo", titulo}});
    };
    // Removes the two seeded lines so that the title lacks its full 1000.
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = 990001"));
    inclui(990001, 990001);
    // 33.3333% of 1000 is 333.333, cut to 333.33; the last line takes 666.67.
    EXPECT_EQ(gravado(990001).toStdString(), "1000 5701:333.33 5702:666.67");
    inclui(990001, 990001);
    EXPECT_EQ(gravado(990001), QStringLiteral("1000 5701:333.33 5702:666.67")) << "nothing left to share";
    inclui(990099, 990002);
    EXPECT_EQ(gravado(990002), QStringLiteral("1000 5701:10")) << "a table without items adds nothing";
    // The line of 10 leaves 990, and 33.3333% of that is 329.99967. It is cut to 329.99, and the
    // last line gets 990 - 329.99 = 660.01.
    inclui(990001, 990002);
    // Ordered by value and not by key, so the expected text doesn't depend on the ids the package
    // gives its lines.
    const QString partes = session->value(QStringLiteral("SELECT GROUP_CONCAT(codigo_empenho || ':' || valor ORDER BY valor SEPARATOR ' ')"
                                                         " FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = 990002"))
                               .toString();
    EXPECT_EQ(partes.toStdString(), "5701:10.00 5701:329.99 5702:660.01") << "the 990 the line of 10 leaves";
}

} // namespace
