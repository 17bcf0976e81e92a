/*
 * Tests the generation of carcass weighings against the database: numbering, drawn weights,
 * grades, refusals, overlay, undo and the record kept of each operation. Most tests work on two
 * lots of the fixture, one with five weighed carcasses and one empty. They call the generator with
 * a seeded SorteioPeso and read the rows back through linhas, so they judge what was stored and
 * not what a call claims. The column gerada separates generated rows from weighings of the scales,
 * which the generator must leave alone.
 */
#include "weighing/generation/GeracaoPesagemCarcaca.h"
#include "weighing/generation/SorteioPeso.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "weighing/slips/LotePesado.h"

#include <functional>
#include <gtest/gtest.h>

using namespace lote_pesado;

namespace {

// One stored carcass with its two sides. It is filled by position, so its members, the select in
// linhas and the append there must keep the same order.
struct Linha
{
    int carcaca1, carcaca2;
    double peso1, peso2;
    qint64 qualidade, classificacao;
    QString origem;
};

// Gives every test its own session and its own lots, so the counts and side numbers expected below
// do not depend on which tests ran before.
class GeracaoPesagem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        session = std::make_unique<testdb::Session>();
        fixture = std::make_unique<LotePesado>(*session);
    }
    void TearDown() override
    {
        // The lots were built on the session and so go first. If SetUp stopped early, resetting a
        // pointer that was never filled does nothing.
        fixture.reset();
        session.reset();
    }
    // The condition `onde` is pasted in after an AND, so one with an OR would need its own
    // parentheses; the default, "1 = 1", lets every row of the lot through. Sorting by key makes
    // the positions in the list stable, which the tests use to match rows with draws and side
    // numbers.
    QList<Linha> linhas(qint64 idLote, const QString &onde = QStringLiteral("1 = 1"))
    {
        db::Query q;
        q.setSql(QStringLiteral("SELECT carcaca1, carcaca2, peso1, peso2, id_qualidade_carcaca, id_classificacao_pesagem, origem "
                                "FROM kelmo_pec.carcaca_pesagem WHERE id_lote_abate = %1 AND %2 ORDER BY id_carcaca_pesagem")
                     .arg(idLote).arg(onde));
        q.open();
        QList<Linha> r;
        for (; !q.eof(); q.next())
            r.append({int(q.field(0)->asInteger()), int(q.field(1)->asInteger()), q.field(2)->asFloat(), q.field(3)->asFloat(),
                      q.field(4)->asInteger(), q.field(5)->asInteger(), q.field(6)->asString()});
        return r;
    }
    QVariant valor(const QString &sql) { return session->value(sql); }
    // The first three qualities other than the starting one, as the generator reads them.
    QList<qint64> outrasQualidades()
    {
        // The order matters: the first test expects the lightest carcass to get the first of
        // these, the next one the second, and so on.
        db::Query q;
        q.setSql(QStringLiteral("SELECT id_qualidade_carcaca FROM kelmo_pec.qualidade_carcaca WHERE id_qualidade_carcaca <> 24 "
                                "ORDER BY id_qualidade_carcaca"));
        q.open();
        QList<qint64> r;
        for (; !q.eof(); q.next())
            r.append(q.field(0)->asInteger());
        return r;
    }

    // Declared before the fixture, so that it is also destroyed after it.
    std::unique_ptr<testdb::Session> session;
    std::unique_ptr<LotePesado> fixture;
};

TEST_F(GeracaoPesagem, tenHeadsOnAnEmptyLotNumberSidesDrawSeededWeightsAndGradeTheLightest)
{
    SorteioPeso sorteio(42);
    GeracaoPesagemCarcaca(loteVazio, sorteio).gera(10, boi, 125, QStringLiteral("gerador"));

    // The same seed gives the same series, so the expected weights can be drawn again here. That
    // holds only while sorteiaLados is called once for each row, in row order.
    SorteioPeso replay(42);
    const QList<Linha> r = linhas(loteVazio);
    ASSERT_EQ(r.size(), 10);
    QList<std::pair<double, int>> porLadoB;
    for (int i = 0; i < r.size(); ++i) {
        const PesosLados esperado = sorteiaLados(125, replay);
        // Two sides to a head, counted from 1 in the empty lot: the first row has 1 and 2, the
        // tenth 19 and 20.
        EXPECT_EQ(r.at(i).carcaca1, 2 * i + 1);
        EXPECT_EQ(r.at(i).carcaca2, 2 * i + 2);
        EXPECT_EQ(r.at(i).peso1, esperado.peso1);
        EXPECT_EQ(r.at(i).peso2, esperado.peso2);
        EXPECT_EQ(r.at(i).origem, QStringLiteral("M"));
        // The class follows the weight of both sides together, and 240 itself already belongs to
        // the upper one: 120 + 120 gives 9600001, 119 + 120 gives 9600003.
        EXPECT_EQ(r.at(i).classificacao, esperado.peso1 + esperado.peso2 >= 240 ? 9600001 : 9600003);
        porLadoB.append({r.at(i).peso2, i});
    }
    // Sorted by the second side's weight alone. The sort is stable, so of two equal weights the
    // earlier row counts as the lighter.
    std::stable_sort(porLadoB.begin(), porLadoB.end(), [](auto a, auto b) { return a.first < b.first; });
    const QList<qint64> qualidades = outrasQualidades();
    // Keeps the index below within the list, as three qualities are taken from it.
    ASSERT_GE(qualidades.size(), 3);
    // The three lightest get the three other qualities in order; the remaining seven stay at 24.
    for (int k = 0; k < porLadoB.size(); ++k)
        EXPECT_EQ(r.at(porLadoB.at(k).second).qualidade, k < 3 ? qualidades.at(k) : 24) << k;
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.carcaca_pesagem WHERE id_lote_abate = %1 AND gerada = 1")
                        .arg(loteVazio)).toInt(), 10);
    // The name was passed in small letters and is recorded in capitals. G marks a generation, and
    // 10 is its number of heads.
    EXPECT_EQ(valor(QStringLiteral("SELECT usuario || '/' || operacao || '/' || quantidade FROM kelmo_pec.geracao_pesagem_carcaca "
                                   "WHERE id_lote_abate = %1").arg(loteVazio)).toString(), QStringLiteral("GERADOR/G/10"));
}

TEST_F(GeracaoPesagem, oneHeadTakesTheAverageOnBothSidesAndAppendingGoesOnFromTheHighestSide)
{
    SorteioPeso sorteio(1);
    GeracaoPesagemCarcaca geracao(lote, sorteio);   // its five weighed carcasses end at side 10
    // With a single head nothing is drawn around the average: both sides get exactly 110.25, a
    // value a double holds exactly, so plain equality will do.
    geracao.gera(1, boi, 110.25, QStringLiteral("GERADOR"));
    const QList<Linha> uma = linhas(lote, QStringLiteral("gerada = 1"));
    ASSERT_EQ(uma.size(), 1);
    EXPECT_EQ(uma.at(0).peso1, 110.25);
    EXPECT_EQ(uma.at(0).peso2, 110.25);
    EXPECT_EQ(uma.at(0).classificacao, 9600003);   // 220.5 kg: MEDIO, not the inactive class
    EXPECT_EQ(uma.at(0).carcaca1, 11);

    // The head before took sides 11 and 12, so these five run from 13 to 22.
    geracao.gera(5, boi, 130, QStringLiteral("GERADOR"));
    const QList<Linha> r = linhas(lote, QStringLiteral("gerada = 1"));
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(r.at(1).carcaca1, 13);
    EXPECT_EQ(r.last().carcaca2, 22);
}

// A call that must be refused, and the message it must give. The message holds accented letters
// and is therefore read as UTF-8.
struct RecusaCase
{
    const char *tag;
    int cabecas;
    qint64 especie;
    double media;
    const char *usuario;
    const char *mensagem;
};
// Each entry departs from an acceptable call in one point, so the message can be traced to that
// point. Missing heads, species and average share one message, and a user who is unknown gets the
// same answer as one without the right.
const RecusaCase recusas[] = {
    {"no-heads", 0, boi, 120, "GERADOR", "É necessário informar os parâmetros!"},
    {"no-species", 5, 0, 120, "GERADOR", "É necessário informar os parâmetros!"},
    {"no-average", 5, boi, 0, "GERADOR", "É necessário informar os parâmetros!"},
    {"user-without-the-right", 5, boi, 120, "SEMDIREITO", "Usuário sem permissão para gerar pesagens de carcaças!"},
    {"unknown-user", 5, boi, 120, "NINGUEM", "Usuário sem permissão para gerar pesagens de carcaças!"},
    {"more-heads-than-planned", cabecasPrevistas + 1, boi, 120, "GERADOR",
     "Valor ultrapassa a Quantidade de Cabeças existente no Lote!"},
};

TEST_F(GeracaoPesagem, refusalsWriteNothing)
{
    for (const RecusaCase &c : recusas) {
        SCOPED_TRACE(c.tag);
        SorteioPeso sorteio(3);
        try {
            GeracaoPesagemCarcaca(loteVazio, sorteio).gera(c.cabecas, c.especie, c.media, QString::fromLatin1(c.usuario));
            // Reached only if the call went through; the handler catches db::Error alone, so
            // another kind of exception fails the test by itself.
            ADD_FAILURE() << "not refused";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
        // Checked after each case, so a row left behind is blamed on the case that wrote it.
        EXPECT_EQ(linhas(loteVazio).size(), 0);
    }
    // the weighed lot has 5 carcasses: 16 more pass the plan of 20
    SorteioPeso sorteio(3);
    // 5 + 16 = 21, one over the plan. The carcasses already weighed count, not just those being
    // generated.
    EXPECT_THROW(GeracaoPesagemCarcaca(lote, sorteio).gera(16, boi, 120, QStringLiteral("GERADOR")), db::Error);
    // No generation has succeeded on this lot yet, so it has no generated row to overlay.
    EXPECT_THROW(GeracaoPesagemCarcaca(lote, sorteio).sobrepoe(3, boi, 120, QStringLiteral("GERADOR")), db::Error);
    // Has to come before the successful generations below, which do leave records.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.geracao_pesagem_carcaca WHERE id_lote_abate IN (%1, %2)")
                        .arg(lote).arg(loteVazio)).toInt(), 0);

    // the plan itself is no excess: the empty lot takes all its heads, the weighed one the 15 left
    GeracaoPesagemCarcaca(loteVazio, sorteio).gera(cabecasPrevistas, boi, 120, QStringLiteral("GERADOR"));
    EXPECT_EQ(linhas(loteVazio).size(), cabecasPrevistas);
    // 5 + 15 = 20, exactly the plan, which is still accepted.
    GeracaoPesagemCarcaca(lote, sorteio).gera(15, boi, 120, QStringLiteral("GERADOR"));
    EXPECT_EQ(linhas(lote, QStringLiteral("gerada = 1")).size(), 15);
}

// The right is asked at each write, not only at the first generation: a user without it can
// neither overlay nor undo what another generated.
TEST_F(GeracaoPesagem, eachWriteAsksForTheRight)
{
    SorteioPeso sorteio(3);
    GeracaoPesagemCarcaca geracao(lote, sorteio);
    // Gives the overlay and the undo rows they could work on, so that a refusal comes from the
    // user and not from an empty lot.
    geracao.gera(4, boi, 120, QStringLiteral("GERADOR"));
    const QList<Linha> antes = linhas(lote);
    struct Case { const char *tag; std::function<void()> escreve; };
    // The head counts would be acceptable: 5 weighed, 4 generated and 1 more make 10 of the 20
    // planned, and the other two ask for the 4 that exist. Only the user is wrong.
    const Case cases[] = {
        {"generate", [&] { geracao.gera(1, boi, 120, QStringLiteral("SEMDIREITO")); }},
        {"overlay", [&] { geracao.sobrepoe(4, boi, 140, QStringLiteral("SEMDIREITO")); }},
        {"undo", [&] { geracao.desfaz(4, boi, QStringLiteral("SEMDIREITO")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        try {
            c.escreve();
            ADD_FAILURE() << "not refused";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Usuário sem permissão para gerar pesagens de carcaças!"));
        }
        const QList<Linha> depois = linhas(lote);
        // Fatal, as the loop below reads both lists by the same index.
        ASSERT_EQ(depois.size(), antes.size());
        for (int i = 0; i < depois.size(); ++i)
            EXPECT_EQ(depois.at(i).peso1, antes.at(i).peso1);
    }
}

TEST_F(GeracaoPesagem, overlayAndUndoTouchGeneratedRowsOnlyNeverTheScalesWeighings)
{
    // Taken before anything is generated, this is the state the scales' rows are compared with
    // later.
    const QList<Linha> pesadas = linhas(lote);
    SorteioPeso sorteio(9);
    GeracaoPesagemCarcaca geracao(lote, sorteio);
    geracao.gera(4, boi, 120, QStringLiteral("GERADOR"));
    const QList<Linha> geradas = linhas(lote, QStringLiteral("gerada = 1"));

    geracao.sobrepoe(4, boi, 140, QStringLiteral("GERADOR"));
    const QList<Linha> sobrepostas = linhas(lote, QStringLiteral("gerada = 1"));
    ASSERT_EQ(sobrepostas.size(), 4);
    EXPECT_EQ(sobrepostas.at(0).carcaca1, geradas.at(0).carcaca1);   // numbered again from the first
    EXPECT_EQ(sobrepostas.at(0).origem, QStringLiteral("M"));
    EXPECT_GE(sobrepostas.at(0).peso1, 112.0);                     // drawn around the new average
    // NVL makes a row whose flag was never set count as not generated, so the weighings are found
    // with either NULL or 0.
    const QList<Linha> depois = linhas(lote, QStringLiteral("NVL(gerada, 0) = 0"));
    ASSERT_EQ(depois.size(), pesadas.size());
    for (int i = 0; i < depois.size(); ++i) {
        EXPECT_EQ(depois.at(i).peso1, pesadas.at(i).peso1);
        EXPECT_EQ(depois.at(i).qualidade, pesadas.at(i).qualidade);
    }

    // rows the undo must leave: the lot's generated cows and the other lot's generated oxen
    geracao.gera(2, vaca, 120, QStringLiteral("GERADOR"));
    GeracaoPesagemCarcaca(loteVazio, sorteio).gera(2, boi, 120, QStringLiteral("GERADOR"));
    // The oxen are limited to generated rows, but the cows are not: all cows of the lot are
    // counted before and after, weighed ones included.
    const QString bois = QStringLiteral("gerada = 1 AND id_especie_gado = %1").arg(boi);
    const QString vacas = QStringLiteral("id_especie_gado = %1").arg(vaca);
    const qsizetype vacasAntes = linhas(lote, vacas).size();
    // Makes sure that the two cows really were generated; otherwise the later count could stay
    // equal without proving anything.
    ASSERT_EQ(linhas(lote, vacas + QStringLiteral(" AND gerada = 1")).size(), 2);

    // The return value is the number of rows removed, not the number asked for.
    EXPECT_EQ(geracao.desfaz(1, boi, QStringLiteral("GERADOR")), 1);
    const QList<Linha> restantes = linhas(lote, bois);
    ASSERT_EQ(restantes.size(), 3) << "the newest goes first";
    // Of four rows the last was removed, so the remaining three match the first three of the
    // overlay, side number by side number.
    for (int i = 0; i < restantes.size(); ++i)
        EXPECT_EQ(restantes.at(i).carcaca1, sobrepostas.at(i).carcaca1);
    // Asking for more than there is removes what is left: 10 asked, 3 oxen remaining, 3 returned
    // and no error.
    EXPECT_EQ(geracao.desfaz(10, boi, QStringLiteral("GERADOR")), 3);
    EXPECT_EQ(linhas(lote, bois).size(), 0);
    // From here on, what the undo must have left: the scales' weighings, the cows of this lot, and
    // both oxen of the other one.
    EXPECT_EQ(linhas(lote, QStringLiteral("NVL(gerada, 0) = 0")).size(), pesadas.size());
    EXPECT_EQ(linhas(lote, vacas).size(), vacasAntes);
    EXPECT_EQ(linhas(loteVazio).size(), 2);
    EXPECT_THROW(geracao.desfaz(1, boi, QStringLiteral("SEMDIREITO")), db::Error);
    db::Query registro;
    // Each record becomes one text, operation letter, quantity and user, in the order written.
    registro.setSql(QStringLiteral("SELECT operacao || quantidade || usuario FROM kelmo_pec.geracao_pesagem_carcaca "
                                   "WHERE id_lote_abate = %1 ORDER BY id_geracao_pesagem_carcaca").arg(lote));
    registro.open();
    QStringList operacoes;
    for (; !registro.eof(); registro.next())
        operacoes.append(registro.field(0)->asString());
    // G is a generation, S an overlay, D an undo. The last undo is recorded with the 3 rows it
    // removed and not the 10 asked for. The refused undo left no entry, and the other lot's
    // generation is outside the query.
    EXPECT_EQ(operacoes, (QStringList{"G4GERADOR", "S4GERADOR", "G2GERADOR", "D1GERADOR", "D3GERADOR"}));
}

TEST_F(GeracaoPesagem, aRefusedCommitLeavesNoRowAndNoRecord)
{
    // Set just before the generation, because it is the next commit that fails, whichever that is.
    session->database().failNextCommit(db::DatabaseError(QStringLiteral("commit recusado"), QStringLiteral("40001"), 1213));
    SorteioPeso sorteio(5);
    // Only the fact that it throws is checked, not the type of the exception.
    EXPECT_ANY_THROW(GeracaoPesagemCarcaca(loteVazio, sorteio).gera(6, boi, 120, QStringLiteral("GERADOR")));
    // Rows and record must both be gone, so both have to depend on the commit that failed; a
    // record written in a transaction of its own would show up in the second check.
    EXPECT_EQ(linhas(loteVazio).size(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.geracao_pesagem_carcaca WHERE id_lote_abate = %1")
                        .arg(loteVazio)).toInt(), 0);
}

TEST_F(GeracaoPesagem, slaughterStartIsWrittenOnlyWhenTheLotHasNone)
{
    SorteioPeso sorteio(5);
    const QDateTime inicio(QDate(2026, 3, 2), QTime(6, 30));
    // The same start goes to both lots. The empty one has none and takes 06:30.
    GeracaoPesagemCarcaca(loteVazio, sorteio).gravaInicioAbate(inicio);
    GeracaoPesagemCarcaca(lote, sorteio).gravaInicioAbate(inicio);
    EXPECT_EQ(valor(QStringLiteral("SELECT TO_CHAR(data_inicio, 'HH24:MI') FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1")
                        .arg(loteVazio)).toString(), QStringLiteral("06:30"));
    // This lot came with a start of 07:45 from the fixture and must keep it.
    EXPECT_EQ(valor(QStringLiteral("SELECT TO_CHAR(data_inicio, 'HH24:MI') FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1")
                        .arg(lote)).toString(), QStringLiteral("07:45"));
}

} // namespace
