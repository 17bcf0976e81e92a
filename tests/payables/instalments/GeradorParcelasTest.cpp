// Instalments of a payable title: their numbers and due dates as tables of cases, then on the
// stand-in the remainder of the entry note on the last one, the cost rows copied per instalment,
// the duplicate check, a run written whole or not at all, and a link cut at its commit.
#include "TituloPagarFixture.h"

#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"
#include "payables/instalments/GeradorParcelas.h"
#include "payables/instalments/TF_GerarParcelasContasPagar.h"
#include "platform/db/ErrorText.h"
#include "support/LinkCutter.h"

#include <QLabel>

using parcelas::GeradorParcelas;
using parcelas::ModoData;
using parcelas::NumeroParcela;

namespace {

// One row of the number table: the title's number, how many instalments to ask for and the numbers
// expected, in order. Whole lists are compared, so esperados needs exactly as many entries as
// parcelas says.
struct NumeroCaso
{
    const char *tag;
    const char *numero;
    int parcelas;
    QStringList esperados;
};

// The counter goes up by one and loses its leading zeros, while the text from the slash after it
// is carried over as it stands: NF-01/03 gives NF-2/03. The result is joined with a dash even when
// the title used a slash (NF100/2 gives NF100-3) or had no separator, where the prefix is empty
// and 12345 gives -12346. A counter that is not a number restarts at 1, but an empty one already
// counts as 1, so NF- gives NF-2.
TEST(NumeroParcela, FollowsThePrefixCounterAndSuffixOfTheTitlesNumber)
{
    const NumeroCaso casos[] = {
        {"counter-and-suffix", "NF100-1/3", 2, {QStringLiteral("NF100-2/3"), QStringLiteral("NF100-3/3")}},
        {"slash-as-separator", "NF100/2", 1, {QStringLiteral("NF100-3")}},
        {"no-separator-whole-number-is-the-counter", "12345", 1, {QStringLiteral("-12346")}},
        {"counter-not-a-number-starts-at-one", "A-B", 1, {QStringLiteral("A-1")}},
        {"leading-zeros-dropped-suffix-kept", "NF-01/03", 1, {QStringLiteral("NF-2/03")}},
        {"empty-counter-read-as-one", "NF-", 1, {QStringLiteral("NF-2")}},
    };
    for (const NumeroCaso &c : casos) {
        SCOPED_TRACE(c.tag);
        // One object serves the whole case because proximo() keeps the counter between calls: from
        // NF100-1/3 the first call gives NF100-2/3 and the second NF100-3/3. A new object per call
        // would repeat the first number.
        NumeroParcela n(QString::fromLatin1(c.numero));
        QStringList gerados;
        for (int i = 0; i < c.parcelas; ++i)
            gerados << n.proximo();
        EXPECT_EQ(gerados, c.esperados);
    }
}

// One row of the due-date table. The length of esperadas decides how many instalments are
// computed, its first entry being instalment 1. prazo is the number of days apart; the DataFixa
// row passes 30 and still expects the base date unmoved.
struct DataCaso
{
    const char *tag;
    ModoData modo;
    QDate base;
    int prazo;
    QList<QDate> esperadas;
};

// Each date is worked out from the base and the instalment's index, not from the date before it.
// ProjecaoDias adds index times prazo: 10 January plus 30 is 9 February, plus 60 is 11 March. In
// DiaFixo a base on the last day of its month means the last day of the target month, so 31
// January gives 28 February and then 31 March, and 30 April gives 31 May rather than 30 May.
TEST(VencimentoParcela, EachDateModeGivesItsDueDates)
{
    const DataCaso casos[] = {
        {"days-apart", ModoData::ProjecaoDias, QDate(2025, 1, 10), 30, {QDate(2025, 2, 9), QDate(2025, 3, 11)}},
        {"month-end-stays-month-end", ModoData::DiaFixo, QDate(2025, 1, 31), 0, {QDate(2025, 2, 28), QDate(2025, 3, 31)}},
        {"last-day-of-a-short-month", ModoData::DiaFixo, QDate(2025, 4, 30), 0, {QDate(2025, 5, 31)}},
        {"day-kept", ModoData::DiaFixo, QDate(2025, 4, 15), 0, {QDate(2025, 5, 15), QDate(2025, 6, 15)}},
        {"fixed-date", ModoData::DataFixa, QDate(2025, 7, 1), 30, {QDate(2025, 7, 1), QDate(2025, 7, 1)}},
    };
    for (const DataCaso &c : casos) {
        SCOPED_TRACE(c.tag);
        QList<QDate> datas;
        // The index starts at 1 because the base stands for the title's own date: in the modes
        // that step forward, instalment 1 is already one step past it.
        for (int i = 1; i <= c.esperadas.size(); ++i)
            datas << parcelas::vencimento(c.modo, c.base, i, c.prazo);
        EXPECT_EQ(datas, c.esperadas);
    }
}

// Gives the database tests one title, NF7-1/3, with two cost rows. The title's key is fixed at
// 990001, but instalments get keys the tests don't choose, so they are found and removed by the
// NF7- prefix of their numbers. A title added by a test must carry that prefix too, or titulos()
// won't list it and the clean-up here won't delete it.
class GeradorParcelasTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // again here before rows are inserted.
        if (IsSkipped())
            return;
        // Value 100, due ten days from today. The cost rows of 60 and 40 below add up to that
        // value, which the apportionment check relies on, and their inequality lets the tests see
        // which row is cut or raised.
        addTitulo(990001, "NF7-1/3", 99501, 10, 100);
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, valor) "
                                     "VALUES (990001, 990001, 60), (990002, 990001, 40)"));
    }
    void cleanUp() override
    {
        // Cost rows go before the titles, because this subselect finds them through the title's
        // number; once the titles are gone, the costs of generated instalments could no longer be
        // traced.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar IN "
                                     "(SELECT sequencial_titulo_pagar FROM kelmo_fin.titulo_pagar WHERE numero_titulo LIKE 'NF7-%')"));
        // Also takes the cost rows with the tests' own fixed ids when their title is missing or no
        // longer numbered NF7-.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.custo_titulo_pagar WHERE id_custo_titulo_pagar >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar WHERE numero_titulo LIKE 'NF7-%'"));
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.nota_entrada WHERE id_nota_entrada = 990001"));
        TituloPagarTest::cleanUp();
    }
    // The titles numbered NF7-*: number, value, due date, origin and the sum of their cost rows.
    QStringList titulos()
    {
        QStringList out;
        db::Query q;
        // The starting title is left out, so an empty list means that no instalment was stored.
        // NVL turns the missing sum of a title without cost rows into 0. Ordering by number gives
        // the order of generation as long as the counters have one digit, as they do here.
        q.setSql(QStringLiteral("SELECT T.NUMERO_TITULO, T.VALOR, TO_CHAR(T.DATA_VENCIMENTO, 'YYYY-MM-DD'), T.ORIGEM,\n"
                                "       (SELECT NVL(SUM(C.VALOR), 0) FROM KELMO_FIN.CUSTO_TITULO_PAGAR C\n"
                                "         WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
                                "  FROM KELMO_FIN.TITULO_PAGAR T WHERE T.NUMERO_TITULO LIKE 'NF7-%' AND T.SEQUENCIAL_TITULO_PAGAR <> 990001\n"
                                " ORDER BY T.NUMERO_TITULO"));
        q.open();
        // The amounts go through arg() as doubles, which drops trailing zeros: 100.00 is compared
        // as 100. An empty origin leaves two spaces in a row in the line.
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(q.field(0)->asString()).arg(q.field(1)->asFloat()).arg(q.field(2)->asString(),
                                                                                                   q.field(3)->asString())
                       .arg(q.field(4)->asFloat());
        return out;
    }
    // The usual request: n instalments 30 days apart, counted from the title's own due date. With
    // the base at day 10 they fall due on day 40, day 70 and so on.
    parcelas::Pedido pedido(int n)
    {
        parcelas::Pedido p;
        p.quantidade = n;
        p.modo = ModoData::ProjecaoDias;
        p.dataBase = dia(10);
        p.prazo = 30;
        return p;
    }
    // Dates are relative to the fixture's hoje, not to the clock at the moment of the call, so a
    // run that crosses midnight still compares the same days.
    QDate dia(int d) { return QDate::fromString(hoje, Qt::ISODate).addDays(d); }
    QString diaTexto(int d) { return dia(d).toString(Qt::ISODate); }
};

TEST_F(GeradorParcelasTest, InstalmentsCopyTheTitleAndItsCostsAndTheLastTakesTheNotesRemainder)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_mat.nota_entrada (id_nota_entrada, sequencial_nota_entrada, valor_total) "
                                 "VALUES (990001, 990001, 380)"));
    // Ties the title to the note, without which there is no total to take a remainder from. The
    // origin M is set so that its copy shows on the instalments.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET sequencial_nota_entrada = 990001, origem = 'M' "
                                 "WHERE sequencial_titulo_pagar = 990001"));
    parcelas::Pedido p = pedido(2);
    p.dataBase = dia(10);
    const qint64 ultima = GeradorParcelas::gera(990001, p);
    EXPECT_GT(ultima, 0);
    // the note of 380 has 100 + 100 before the last instalment: it takes the 180 left
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("NF7-2/3 100 %1 M 100").arg(diaTexto(40)),
                                      QStringLiteral("NF7-3/3 180 %1 M 180").arg(diaTexto(70))}));
    // The descending order puts the newest cost row first. The instalment is worth 180 against
    // copied costs of 60 and 40, so the first row stays at 60 and the last grows from 40 to 120.
    EXPECT_EQ(session->value(QStringLiteral("SELECT valor FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = %1 "
                                            "ORDER BY id_custo_titulo_pagar DESC").arg(ultima)).toDouble(),
              120.0) << "the last cost row takes the excess so the costs add up to the instalment";
}

// Every stored column the instalment takes over holds a value on the title, so a column the copy
// leaves out shows; the title's cost rows come along with every column, while the title keeps
// its own and another title's rows stay where they are.
TEST_F(GeradorParcelasTest, AnInstalmentCarriesEveryCopiedColumnOfItsTitleAndOnlyItsCosts)
{
    // The note number 990099 belongs to no note inserted here, so the column can be checked as
    // copied while the instalment keeps the title's value of 100 and its costs stay at 60 and 40.
    session->exec(QStringLiteral(
        "UPDATE kelmo_fin.titulo_pagar SET codigo_empenho = 11, multa = 1.5, mora_diaria = 0.25, desconto = 3, tipo_desconto = 'V', "
        "data_desconto = DATE '2026-01-02', abatimento = 4, despesas = 5, numero_titulo_banco = 'BANCO7', codigo_objeto_custo = 12, "
        "codigo_banco = 341, desconto_diario = 0.5, sequencial_nota_entrada = 990099, juros_multa = 1.125, juros_mora = 2, "
        "id_contrato = 13, valor_juros = 6, observacao = 'obs', modalidade_pagamento = '31', campo_livre = 'livre', "
        "codigo_agencia_fornecedor = '1234', digito_agencia_fornecedor = '5', codigo_banco_fornecedor = 237, "
        "conta_corrente_fornecedor = '98765', digito_conta_fornecedor = '4', tipo_documento = 'DP', finalidade_doc = '01', "
        "tipo_conta = 2, instrucao = 'instr', carteira = '109', fator_vencimento = '9999', digito_codigo_barra = '7', "
        "nosso_numero = '000123' WHERE sequencial_titulo_pagar = 990001"));
    // Only the first cost row gets the extra columns. The second keeps them null, which shows that
    // nulls are copied as nulls and not filled from the row before.
    session->exec(QStringLiteral("UPDATE kelmo_fin.custo_titulo_pagar SET codigo_objeto_custo = 21, codigo_empenho = 22, origem = 'R', "
                                 "id_historico = 23 WHERE id_custo_titulo_pagar = 990001"));
    addTitulo(990003, "NF7-OUTRO", 99501, 10, 50);              // another title with a cost row
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, valor) "
                                 "VALUES (990003, 990003, 50)"));

    const qint64 chave = GeradorParcelas::gera(990001, pedido(1));
    ASSERT_GT(chave, 0);
    // The columns compared between title and instalment. Those the UPDATE above does not set, such
    // as CODIGO_FORNECEDOR and CODIGO_INDICE, must get a value from addTitulo, since a null on the
    // title counts as a difference below. A column newly added to the copy belongs both here and,
    // if addTitulo leaves it null, in that UPDATE.
    const char *const copiadas[] = {
        "CODIGO_EMPENHO", "CODIGO_FORNECEDOR", "MULTA", "MORA_DIARIA", "DESCONTO", "TIPO_DESCONTO", "DATA_DESCONTO",
        "SEQUENCIAL_ESPECIE_TITULO", "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA", "CODIGO_INDICE", "NUMERO_TITULO_BANCO",
        "CODIGO_OBJETO_CUSTO", "CODIGO_BANCO", "DESCONTO_DIARIO", "SEQUENCIAL_NOTA_ENTRADA", "JUROS_MULTA", "JUROS_MORA",
        "ID_CONTRATO", "VALOR_JUROS", "OBSERVACAO", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "CODIGO_AGENCIA_FORNECEDOR",
        "DIGITO_AGENCIA_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
        "TIPO_DOCUMENTO", "FINALIDADE_DOC", "TIPO_CONTA", "INSTRUCAO", "CARTEIRA", "FATOR_VENCIMENTO", "DIGITO_CODIGO_BARRA",
        "NOSSO_NUMERO"};
    QStringList diferentes;
    for (const char *coluna : copiadas) {
        // Counts 1 only when the title's column holds a value and the instalment's equals it. The
        // null test matters: with both sides null the copy would prove nothing.
        const int iguais = session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.titulo_pagar t, kelmo_fin.titulo_pagar i "
                                                         "WHERE t.sequencial_titulo_pagar = 990001 AND i.sequencial_titulo_pagar = %1 "
                                                         "AND t.%2 IS NOT NULL AND i.%2 = t.%2").arg(chave).arg(QLatin1String(coluna)))
                               .toInt();
        // Names are collected instead of asserted one by one, so a single failure lists all the
        // columns that differ.
        if (iguais != 1)
            diferentes << QString::fromLatin1(coluna);
    }
    EXPECT_EQ(diferentes, QStringList());

    const auto custos = [&](qint64 titulo) {
        // One text per title, its cost rows in id order. CONCAT_WS skips nulls, so a row with only
        // a value reads 40.00, while the filled one reads 60.00/21/22/R/23.
        return session->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', valor, codigo_objeto_custo, codigo_empenho, origem, "
                                             "id_historico) ORDER BY id_custo_titulo_pagar SEPARATOR ' ') "
                                             "FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = %1").arg(titulo)).toString();
    };
    EXPECT_EQ(custos(chave), "60.00/21/22/R/23 40.00");
    EXPECT_EQ(custos(990001), "60.00/21/22/R/23 40.00") << "the title keeps its costs";
    EXPECT_EQ(custos(990003), "50.00") << "another title's costs stay its own";
}

TEST_F(GeradorParcelasTest, CostsAreCutToASmallerInstalmentAndForecastsTakeTheWindowsCompany)
{
    // The title drops to 80 while its costs still total 100. The copy fills the rows in order
    // until the instalment's value is used up: 60 stays whole and 40 is cut to 20.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET valor = 80 WHERE sequencial_titulo_pagar = 990001"));
    parcelas::Pedido p = pedido(1);
    p.dataBase = dia(10);
    // A forecast takes the origin P, seen in the expected line below, and needs empresaLocal; the
    // duplicate test shows the refusal without it. The issue date is set to yesterday so that a
    // stored default of today would be noticed.
    p.previsao = true;
    p.empresaLocal = 1;
    p.emissao = dia(-1);
    const qint64 chave = GeradorParcelas::gera(990001, p);
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("NF7-2/3 80 %1 P 80").arg(diaTexto(40))});
    QList<double> custos;
    db::Query q;
    q.setSql(QStringLiteral("SELECT valor FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = %1 ORDER BY id_custo_titulo_pagar")
                 .arg(chave));
    q.open();
    for (q.first(); !q.eof(); q.next())
        custos << q.field(0)->asFloat();
    EXPECT_EQ(custos, (QList<double>{60, 20}));
    EXPECT_EQ(session->value(QStringLiteral("SELECT TO_CHAR(data_emissao, 'YYYY-MM-DD') FROM kelmo_fin.titulo_pagar "
                                            "WHERE sequencial_titulo_pagar = %1").arg(chave)).toString(),
              diaTexto(-1));
}

TEST_F(GeradorParcelasTest, ADuplicateNumberMidwayLeavesNoInstalmentAndForecastsNeedTheirCompany)
{
    // From NF7-1/3 a run of three makes 2/3, 3/3 and 4/3, so the first two numbers are free and
    // the clash comes only at the third. That is what makes the roll-back of earlier rows visible.
    addTitulo(990002, "NF7-4/3", 99501, 10, 100);           // the third instalment's number exists
    // The count before the run proves that the message read below was raised by this run, and that
    // last() is not called on an empty list.
    const qsizetype antes = ui::dialogs().shown().size();
    EXPECT_THROW(GeradorParcelas::gera(990001, pedido(3)), db::SilentAbort);
    ASSERT_GT(ui::dialogs().shown().size(), antes);
    EXPECT_EQ(ui::dialogs().shown().last().text, QStringLiteral("Operação não permitida! Já existe um título a pagar com este "
                                                                "mesmo número, fornecedor, espécie e empresa!"));
    // The line has an empty origin and a cost sum of 0 because addTitulo stores neither an origin
    // nor cost rows.
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("NF7-4/3 100 %1  0").arg(diaTexto(10))}) << "only the title that was there";
    // The abort must also close the transaction; left open, it would hold the first two
    // instalments pending for whatever the session does next.
    EXPECT_FALSE(session->database().inTransaction());

    // One instalment would be NF7-2/3, which is free, so the only thing left to refuse is the
    // forecast's missing empresaLocal.
    parcelas::Pedido p = pedido(1);
    p.previsao = true;
    p.emissao = dia(0);
    EXPECT_THROW(GeradorParcelas::gera(990001, p), db::SilentAbort);
    EXPECT_EQ(ui::dialogs().shown().last().text, QStringLiteral("É necessário informar a Empresa Local!  "));
}

TEST_F(GeradorParcelasTest, TheTitleWindowsButtonGeneratesTheInstalmentsAskedFor)
{
    showList();
    status(true, true, true);
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrYes); });
    bool gerou = false;
    // Runs for each modal window and re-enters itself: the click in the title window opens the
    // instalment window, which is handled by a nested call, and click() returns only once that
    // window has closed. Each branch must close its own window or the test would wait forever.
    onModal = [&](QWidget *w) {
        activate(w);
        if (auto *d = qobject_cast<TF_Titulo_Pagar_Detalhe *>(w)) {
            ASSERT_TRUE(d->b_parcela->isVisible());
            d->b_parcela->click();
            d->closeForm();
        } else if (auto *g = qobject_cast<TF_GerarParcelasContasPagar *>(w)) {
            EXPECT_EQ(g->edtParcelas->text(), QStringLiteral("1"));
            EXPECT_EQ(g->rdgModoData->itemIndex(), 2) << "days apart preselected";
            g->edtParcelas->setText(QStringLiteral("2"));
            g->B_OK->click();
            // Read while the window is still open, since the key of the last instalment is a
            // member of that window.
            gerou = g->v_new_sequencial != 0;
            EXPECT_EQ(ui::dialogs().shown().last().text, QStringLiteral("Parcelas geradas com sucesso !"));
            g->closeForm();
        }
    };
    list->B_AlteraClick();                                  // the title keeps the entry-note origin it opens with
    EXPECT_TRUE(gerou) << errors.join('\n').toStdString();
    // The test sets neither base date nor days apart, so days 40 and 70 show that the window opens
    // with the title's due date (day 10) and 30 days. Without an entry note there is no remainder,
    // and both instalments stay at 100.
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("NF7-2/3 100 %1 M 100").arg(diaTexto(40)),
                                      QStringLiteral("NF7-3/3 100 %1 M 100").arg(diaTexto(70))}));
}

TEST_F(GeradorParcelasTest, InstalmentsAreRefusedWhileTheCostsDoNotAddUp)
{
    // Switches on the compulsory cost apportionment for the titles' kind; the other tests run
    // without setting it.
    session->exec(QStringLiteral("UPDATE kelmo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 1 WHERE sequencial_especie_titulo = 99901"));
    // The costs now come to 60 + 30 = 90 against a title of 100, the two amounts the message must
    // show.
    session->exec(QStringLiteral("UPDATE kelmo_fin.custo_titulo_pagar SET valor = 30 WHERE id_custo_titulo_pagar = 990002"));
    EXPECT_THROW(GeradorParcelas::gera(990001, pedido(2)), db::SilentAbort);
    ASSERT_FALSE(ui::dialogs().shown().isEmpty());
    EXPECT_EQ(ui::dialogs().shown().last().text,
              QStringLiteral("O total do rateio custo ( 90,00 ) não confere com o \nvalor do título ( 100,00 ) !"));
    EXPECT_TRUE(titulos().isEmpty()) << "no instalment whose costs would hide the mismatch";
    parcelas::Pedido visto = pedido(1);
    visto.conferirRateio = false;                           // a title only viewed is not checked
    EXPECT_NO_THROW(GeradorParcelas::gera(990001, visto));
    // The unchecked run stored NF7-2/3. It has to go, costs first, or the last run would stop at
    // the duplicate check instead of showing that the costs agree again.
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar IN "
                                 "(SELECT sequencial_titulo_pagar FROM kelmo_fin.titulo_pagar WHERE numero_titulo = 'NF7-2/3')"));
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar WHERE numero_titulo = 'NF7-2/3'"));
    session->exec(QStringLiteral("UPDATE kelmo_fin.custo_titulo_pagar SET valor = 40 WHERE id_custo_titulo_pagar = 990002"));
    EXPECT_NO_THROW(GeradorParcelas::gera(990001, pedido(2)));
    EXPECT_EQ(titulos().size(), 2) << "the costs add up again";
}

// The title window's button: the instalment window keeps the user's choices between uses but what
// the title window sets on each opening, shows what the last instalment took from the entry note,
// and the title window then edits the last instalment on its "Documento" tab.
TEST_F(GeradorParcelasTest, TheTitleWindowGoesOnWithTheLastInstalmentInEdit)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_mat.nota_entrada (id_nota_entrada, sequencial_nota_entrada, valor_total) "
                                 "VALUES (990001, 990001, 380)"));
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET sequencial_nota_entrada = 990001, origem = 'M' "
                                 "WHERE sequencial_titulo_pagar = 990001"));
    showList();
    status(true, true, true);
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    list->hide();                                           // as on the cattle order's path: the list is never shown
    // A plain notice is answered with OK and a question with Yes, so the run goes on through both.
    ui::dialogs().setResponder([](const ui::ShownMessage &m) { return m.buttons == ui::Buttons::Ok ? int(ui::mrOk) : int(ui::mrYes); });
    int vez = 0;
    QString valorParcela, prazoKept, apos;
    qint64 ultima = 0;
    onModal = [&](QWidget *w) {
        activate(w);
        if (auto *d = qobject_cast<TF_Titulo_Pagar_Detalhe *>(w)) {
            d->b_parcela->click();
            db::Query &q = list->Q_TituloPagar;
            // Taken right after the first instalment window closes, when ultima is already set by
            // the nested call. The flags print as 1 or 0, so one comparison shows which of the
            // conditions failed.
            apos = QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.fieldByName(QStringLiteral("NUMERO_TITULO"))->asString())
                       .arg(q.state() == db::DataSetState::Edit)
                       .arg(d->pgcTitulo->currentWidget() == d->tabDocumento)
                       .arg(d->focusWidget() == d->edtVencimentoOriginal)
                       .arg(d->Q_Custo_Titulo_Pagar.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).value.toLongLong() == ultima);
            d->b_parcela->click();                          // once more, only to look
            d->closeForm();
        } else if (auto *g = qobject_cast<TF_GerarParcelasContasPagar *>(w)) {
            // The first opening generates; the second only reads the fields and closes without OK,
            // so no further instalments are added to the two expected below.
            if (vez++ == 0) {
                g->edtParcelas->setText(QStringLiteral("2"));
                g->edtPrazo->setText(QStringLiteral("45"));
                g->B_OK->click();
                ultima = g->v_new_sequencial;
                valorParcela = g->lblValorParcela->text();
            } else {
                prazoKept = g->edtParcelas->text() + QLatin1Char(' ') + g->edtPrazo->text();
            }
            g->closeForm();
        }
    };
    list->B_AlteraClick();
    ASSERT_NE(ultima, 0) << errors.join('\n').toStdString();
    // With 45 days apart from day 10, the due dates are days 55 and 100. The last value is the
    // note's 380 less the title's 100 and the first instalment's 100.
    EXPECT_EQ(titulos(), (QStringList{QStringLiteral("NF7-2/3 100 %1 M 100").arg(diaTexto(55)),
                                      QStringLiteral("NF7-3/3 180 %1 M 180").arg(diaTexto(100))}));
    EXPECT_EQ(valorParcela, QStringLiteral("180,00")) << "the note's remainder the last instalment took";
    EXPECT_EQ(apos, QStringLiteral("NF7-3/3 1 1 1 1")) << "number, in edit, on Documento, due date focused, its costs";
    EXPECT_EQ(prazoKept, QStringLiteral("1 45")) << "the count is set again on opening, the days apart are kept";
}

// The link to the server cut by a loopback proxy while the run's COMMIT is on its way: the server
// has committed or not, the user is told which (looked up on a new connection), and the retry on a
// sound link stores the instalments once.
TEST_F(GeradorParcelasTest, ALinkCutAtTheCommitIsLookedUpAndARetryNeverStoresTwice)
{
    using testsupport::LinkCutter;
    // gravadas is how many instalments the server holds after the cut, before any retry: 2 if it
    // had committed, 0 if the COMMIT never reached it. It also decides below whether the retry
    // must be refused or must succeed.
    struct Caso { const char *tag; LinkCutter::Cut corte; QString mensagem; int gravadas; };
    const Caso casos[] = {
        {"cut-after-the-server-committed", LinkCutter::Cut::AfterTheServerAnswers,
         QStringLiteral("A conexão com o banco de dados foi perdida durante a confirmação da gravação. Conferido em uma nova conexão: "
                        "a gravação foi concluída; não a repita."), 2},
        {"cut-before-the-server-got-it", LinkCutter::Cut::BeforeTheServerGetsIt,
         QStringLiteral("A conexão com o banco de dados foi perdida durante a confirmação da gravação. Conferido em uma nova conexão: "
                        "nada foi gravado; feche o sistema, entre novamente e repita a operação."), 0},
    };
    const auto numeros = [this] {
        QStringList n;
        for (const QString &t : titulos())
            n << t.section(u' ', 0, 0);
        return n;
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        {
            // Declared before the connection, so it is destroyed after it: the proxy outlives the
            // connection that runs through it. The inner block ends both before the rows are
            // counted, so the count and the retry don't use the cut link.
            LinkCutter cortador;
            // the plug-in's connection, through the proxy, with the parameters DBSync gives it
            db::Database cortada;
            cortada.setAlias(QStringLiteral("Data_Base"));
            cortador.connect(cortada);
            // Armed only after connecting and only for the COMMIT, so the inserts get through and
            // the cut falls on the one statement whose outcome the client cannot know.
            cortador.arm(c.corte, QStringLiteral("COMMIT"));
            try {
                GeradorParcelas::gera(990001, pedido(2));
                // Without this, a run that never noticed the cut would pass unseen. Exceptions of
                // other types are not caught here and fail the test as well.
                ADD_FAILURE() << "the run went through the cut";
            } catch (const db::CommitInterrupted &e) {
                EXPECT_EQ(db::describeError(e).shown, c.mensagem);
            }
            // Exactly one cut proves that the run really went through the proxy and that the
            // message above came from this cut.
            EXPECT_EQ(cortador.cuts(), 1);
        }
        EXPECT_EQ(numeros().size(), c.gravadas);
        // the retry on the session's sound link
        if (c.gravadas > 0) {
            // The instalments are already there, so the duplicate check is what keeps a repeated
            // run from storing them twice.
            EXPECT_THROW(GeradorParcelas::gera(990001, pedido(2)), db::SilentAbort);
            EXPECT_EQ(ui::dialogs().shown().last().text, QStringLiteral("Operação não permitida! Já existe um título a pagar com "
                                                                        "este mesmo número, fornecedor, espécie e empresa!"));
        } else {
            EXPECT_GT(GeradorParcelas::gera(990001, pedido(2)), 0);
        }
        EXPECT_EQ(numeros(), (QStringList{QStringLiteral("NF7-2/3"), QStringLiteral("NF7-3/3")})) << "stored once";
        // Puts the data back for the next case, costs before titles because the subselect needs
        // them. The starting title and its own costs stay, since SetUp does not run again between
        // cases.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar IN (SELECT sequencial_titulo_pagar "
                                     "FROM kelmo_fin.titulo_pagar WHERE numero_titulo LIKE 'NF7-%' AND sequencial_titulo_pagar <> 990001)"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar WHERE numero_titulo LIKE 'NF7-%' AND sequencial_titulo_pagar <> 990001"));
    }
}

} // namespace
