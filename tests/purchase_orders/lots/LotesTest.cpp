/*
 * Exercises the lots page of the purchase order detail window, the two price queries behind it and
 * the rule for entering a new lot, against a live database session. The fixture inserts its lots,
 * prices and receipt under a pending order; tests then alter rows by SQL, open the window through
 * abre and compare datasets, widgets or stored values. The query tests skip the window and open
 * LotePrecoSql with explicit parameters, and the column test needs neither window nor session.
 * Setup, the order id and the collected error list come from CalendarWindow, so rows can be
 * inserted after its SetUp has run.
 */
#include "CalendarWindow.h"

#include "purchase_orders/lots/LoteAbateRegras.h"
#include "purchase_orders/lots/LotePrecoColunas.h"
#include "purchase_orders/lots/LotePrecoSql.h"
#include "purchase_orders/order/Comandos.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QTest>

using namespace orders_test;

namespace {

// Two lots on the pending order: 9900101 started, its corral holding no head any more, and
// 9900102 with no corral allocated yet; each lot has a carcass and a live-weight price row.
constexpr qint64 loteIniciado = 9900101;
constexpr qint64 loteSemCurral = 9900102;
const char *const dataParcela = "2091-03-05";               // a day no other order pays on

// Fixture rows use fixed ids starting at 9900101, and most cleanup deletes by the range 9900000 to
// 9999999. A new test that inserts into one of the tables cleaned in limpa has to pick its ids
// from the range used there, or its rows will outlive the test.
class SlaughterLots : public CalendarWindow
{
protected:
    // Builds the same starting data for each test: two lots, a receipt with one item, one corral
    // row and four price rows. The base SetUp has to run first because the inserts use its session
    // and its pending order.
    void SetUp() override
    {
        CalendarWindow::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so without this check
        // the inserts below would still run.
        if (IsSkipped())
            return;
        // These two columns sit in rows this class does not insert, and some tests overwrite them,
        // so keep is called for them before any test body runs. A test that changes another such
        // column calls keep itself before its UPDATE.
        keep("kelmo_pec.parametros", "ativa_alcada_compra");
        keep("kelmo_pec.propriedade_rural", "habilitado_ue", "id_propriedade_rural = 4001");
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, "
                                     "data_inicio, observacoes_acerto) VALUES (%1, %2, 1, 1, CURDATE(), NULL)")
                          .arg(loteIniciado).arg(pendente));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, "
                                     "data_inicio) VALUES (%1, %2, 2, 2, CURDATE())").arg(loteSemCurral).arg(pendente));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) "
                                     "VALUES (9900201, %1)").arg(pendente));
        // The quantity of 0 is what leaves the first lot without heads: the corral row below ties
        // the lot to this receipt item. With a positive quantity the lot would no longer be the
        // case that the carcass order hides.
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade) "
                                     "VALUES (9900301, 9900201, 0)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral) "
                                     "VALUES (9900401, %1, 9900301, 'C-12')").arg(loteIniciado));
        // Price row ids derive from the lot: lot id times 10, plus 1 for the carcass row and plus
        // 2 for the live-weight row. Lot 9900102 therefore owns 99001021 and 99001022, and tests
        // reach a single row through that arithmetic. Changing the formula breaks each UPDATE that
        // uses it.
        for (qint64 lote : {loteIniciado, loteSemCurral})
            for (const char *tipo : {"M", "V"})
                session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, "
                                             "quantidade, quantidade_acerto, peso, peso_liquido, valor_unitario) "
                                             "VALUES (%1, %2, '%3', 10, 10, 3000, 3000, 300)")
                                  .arg(lote * 10 + (tipo[0] == 'M' ? 1 : 2)).arg(lote).arg(QLatin1String(tipo)));
    }
    void limpa() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.alcada_compra_diaria WHERE id_alcada_compra_diaria BETWEEN 9900000 AND 9999999"));
        // Index rows are selected by their class id and go before the classes themselves, so no
        // index row is left pointing at a deleted class.
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.classificacao_pesagem_indice WHERE id_classificacao_pesagem BETWEEN 9900000 AND 9999999"));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9900700 AND 9900799"));
        // The key column is built from the table name after the dot: kelmo_mat.nota_entrada gives
        // id_nota_entrada. A table added to this list must follow that naming, or the DELETE will
        // address a column that does not exist.
        for (const char *tabela : {"kelmo_pec.acerto_nota_fiscal", "kelmo_mat.nota_entrada", "kelmo_mat.tributacao_entrada"})
            session->exec(QStringLiteral("DELETE FROM %1 WHERE id_%2 BETWEEN 9900000 AND 9999999")
                              .arg(QLatin1String(tabela), QString::fromLatin1(tabela).section(QLatin1Char('.'), 1)));
    }
    // Hands the callback both the detail window and its lots page, so a test can move the lot
    // dataset and look at the page in one place. Tests change rows by SQL first and call this
    // again afterwards to see the effect.
    void abre(const std::function<void(TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *)> &dentro)
    {
        naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) { dentro(d, d->lotes); });
    }
    // Returns the ids in dataset order, and the tests compare whole lists, so the order of the
    // lots is checked along with their presence.
    static QList<qint64> lotes(TF_OrdemCompraDetalhe *d) { return coluna<qint64>(*d->Q_LoteAbate, "ID_LOTE_ABATE"); }
    static QStringList tiposPreco(TF_OrdemCompraDetalheLotes *l) { return coluna<QString>(*l->Q_LoteAbatePreco, "TIPO_PESO"); }
};

} // namespace

// Runs the same data under both weight bases. The order starts as a carcass order, where the lot
// whose corral item holds 0 heads is left out; with peso_morto at 0 both lots are listed.
TEST_F(SlaughterLots, CarcassOrderHidesAStartedLotWithoutHeadsButListsOneWithoutCorral)
{
    abre([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *) {
        EXPECT_EQ(lotes(d), QList<qint64>{loteSemCurral});
    });
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET peso_morto = 0 WHERE id_ordem_compra_gado = %1").arg(pendente));
    abre([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *) {
        EXPECT_EQ(lotes(d), (QList<qint64>{loteIniciado, loteSemCurral}));
        // These fields are read from the current record, which has to be the first lot, since C-12
        // is the corral inserted for that lot alone.
        EXPECT_EQ(d->Q_LoteAbate->fieldByName(QStringLiteral("SITUACAO"))->asString(), "CURRAL");
        EXPECT_EQ(d->Q_LoteAbate->fieldByName(QStringLiteral("CURRAL"))->asString(), "C-12");
        EXPECT_EQ(d->Q_LoteAbate->fieldByName(QStringLiteral("SITUACAO_LOTE_DESCRICAO"))->asString(), "Não");
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Each lot owns one carcass and one live-weight row, so a one-element list proves that the tab
// filters the rows, whichever lot is focused. Both rows stay in the table throughout; the order's
// weight basis and the selected tab decide what is listed.
TEST_F(SlaughterLots, LiveWeightOrderListsItsCarcassPricesTooAndTheTabDecidesWhich)
{
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET peso_morto = 0 WHERE id_ordem_compra_gado = %1").arg(pendente));
    abre([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        l->pgcPrecosLote->setCurrentWidget(l->tabPesoVivo);
        EXPECT_EQ(tiposPreco(l), QStringList{"Vivo"});
        l->pgcPrecosLote->setCurrentWidget(l->tabPesoMorto);
        EXPECT_EQ(tiposPreco(l), QStringList{"Morto"});
        // prices are never added from this page
        l->Q_LoteAbatePreco->append();
        EXPECT_EQ(l->Q_LoteAbatePreco->state(), db::DataSetState::Browse);
    });
    // The live-weight rows still exist at this point, so the empty list below comes from the
    // order's basis and not from missing data.
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET peso_morto = 1 WHERE id_ordem_compra_gado = %1").arg(pendente));
    abre([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        l->pgcPrecosLote->setCurrentWidget(l->tabPesoVivo);
        EXPECT_TRUE(tiposPreco(l).isEmpty());                   // a carcass order has no live-weight prices
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// With no lot there is no record for the buttons to act on, and printing the romaneio is disabled
// too. That differs from a lot in a closed settlement, where printing remains enabled.
TEST_F(SlaughterLots, OrderWithoutLotsDisablesTheLotButtonsAndAClosedSettlementToo)
{
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.lote_abate WHERE id_lote_abate BETWEEN 9900000 AND 9999999"));
    abre([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        for (QWidget *b : std::initializer_list<QWidget *>{l->btnPrecos, l->btnGeraPesagens, l->btnImprimeRomaneio, l->btnReclassifica,
                                                           l->b_LiberaFaturamento})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

struct AcertoCase
{
    const char *tag;
    int encerrado;
    int cancelado;
    // Expected state of the four buttons that change the lot. The printing controls are checked
    // separately because they do not depend on the settlement.
    bool editavel;                                          // prices, weighings, re-grading, billing release
};

TEST_F(SlaughterLots, LotOfAClosedSettlementOnlyPrintsAndACancelledOneIsFreeAgain)
{
    // Cancellation outweighs closing: the last case has both flags at 1 and still expects the lot
    // to be editable, while closed without cancelled locks it.
    const AcertoCase casos[] = {
        {"open-settlement-leaves-the-lot-free", 0, 0, true},
        {"closed-settlement-keeps-prices-and-weighings", 1, 0, false},
        {"cancelled-settlement-frees-the-lot", 1, 1, true},
    };
    for (const AcertoCase &c : casos) {
        SCOPED_TRACE(c.tag);
        // Every case reuses id 9900801, so the previous settlement has to go before the next
        // insert. The link row is deleted before the settlement it points to.
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.acerto_lote WHERE id_acerto_lote = 9900801"));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.acerto WHERE id_acerto = 9900801"));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES (9900801, %1, %2, %3)")
                          .arg(pendente).arg(c.encerrado).arg(c.cancelado));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (9900801, 9900801, %1)")
                          .arg(loteSemCurral));
        // closed at slaughter and not released: its prices and its release are offered
        session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate SET data_encerramento = CURDATE(), usuario_encerramento = 'ABATE' "
                                     "WHERE id_lote_abate = %1").arg(loteSemCurral));
        abre([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *l) {
            // An ASSERT inside the callback leaves the callback alone. The loop then continues
            // with the next case, and the failure is reported under that case's tag.
            ASSERT_TRUE(d->Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), loteSemCurral));
            for (QWidget *b : std::initializer_list<QWidget *>{l->btnPrecos, l->btnGeraPesagens, l->btnReclassifica, l->b_LiberaFaturamento})
                EXPECT_EQ(b->isEnabled(), c.editavel) << b->objectName().toStdString();
            // Printing, the settlement report and the single-receipt box are expected to be
            // enabled in all three cases, including the one that locks the other buttons.
            for (QWidget *b : std::initializer_list<QWidget *>{l->btnImprimeRomaneio, l->btnRelatorioAcerto, l->cbxReciboUnico})
                EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
            // enabled by the lot's state, but without their actions yet they are not offered
            EXPECT_EQ(testsupport::deadControls(d), QStringList());
        });
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Ticking the box has to do two things without a separate save: store the flag on the lot and
// recalculate the day's budget. The order is moved to FE because a pending order leaves the budget
// untouched, as PendingOrderLeavesTheBudgetAlone checks.
TEST_F(SlaughterLots, TickingEuWritesTheLotAtOnceAndRecalculatesTheBudgetOutsidePending)
{
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET ativa_alcada_compra = 1 WHERE codigo_empresa = 1"));
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET situacao = 'FE', valor_total = 1000 WHERE id_ordem_compra_gado = %1").arg(pendente));
    // One instalment of 400 falls on the same day as the budget row below. The order total is
    // 1000, so a final figure of 4600 shows that the instalment was deducted and not the total.
    // Another order paying on that day would upset the figure, hence the remote date.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado, data, "
                                 "porcentagem, valor_parcela) VALUES (9900501, %1, DATE '%2', 100, 400)").arg(pendente).arg(QLatin1String(dataParcela)));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, caixa_previsto, "
                                 "valor_comprado, valor_faturado, caixa_disponivel) VALUES (9900601, 1, DATE '%1', 5000, 0, 0, 5000)")
                      .arg(QLatin1String(dataParcela)));
    abre([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *l) {
        ASSERT_TRUE(d->Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), loteSemCurral));
        EXPECT_FALSE(l->habilitadoUEEditavel());                 // the order's property is not EU-qualified
    });
    // The window is opened once before and once after this change, so the same lot is seen first
    // as not editable and then as editable, with the property's flag as the one difference.
    session->exec(QStringLiteral("UPDATE kelmo_pec.propriedade_rural SET habilitado_ue = 1 WHERE id_propriedade_rural = 4001"));
    abre([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *l) {
        ASSERT_TRUE(d->Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), loteSemCurral));
        ASSERT_TRUE(l->habilitadoUEEditavel());
        // the user ticks the lot's cell in the grid
        d->pgcPaginas->setCurrentWidget(d->tabLotesAbate);
        // recNo counts from 1 and model rows from 0, so the first record maps to row 0. The column
        // is looked up by field name, which keeps the test valid if the grid's columns are
        // reordered.
        const QModelIndex celula = l->grdLotes->model()->index(d->Q_LoteAbate->recNo() - 1, l->grdLotes->columnIndex(QStringLiteral("HABILITADO_UE")));
        ASSERT_TRUE(celula.flags() & Qt::ItemIsUserCheckable);
        EXPECT_EQ(celula.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        // Writing through the model with the check-state role follows the path an item view takes
        // when a user ticks a box, so the grid's own handling runs and not just a field
        // assignment.
        l->grdLotes->model()->setData(celula, Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(celula.data(Qt::CheckStateRole).toInt(), Qt::Checked);
        // Browse state with nothing pending shows that the tick was already posted; there is no
        // open edit for a later save to complete.
        EXPECT_EQ(d->Q_LoteAbate->state(), db::DataSetState::Browse);
        EXPECT_FALSE(d->Q_LoteAbate->updatesPending());
    });
    EXPECT_EQ(session->value(QStringLiteral("SELECT habilitado_ue FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1").arg(loteSemCurral)).toInt(), 1);
    // Forecast cash of 5000 less the instalment of 400 gives 4600. The row was inserted with 5000
    // available, so the value changes only if the recalculation ran.
    EXPECT_DOUBLE_EQ(session->value(QStringLiteral("SELECT caixa_disponivel FROM kelmo_pec.alcada_compra_diaria WHERE id_alcada_compra_diaria = 9900601")).toDouble(),
                     4600);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Uses the same instalment and budget row as the EU test but leaves the order pending. A
// recalculation would turn 5000 into 4600, so an unchanged 5000 proves that none took place, while
// the note read back by SQL proves that the lot itself was saved.
TEST_F(SlaughterLots, PendingOrderLeavesTheBudgetAlone)
{
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET ativa_alcada_compra = 1 WHERE codigo_empresa = 1"));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado, data, "
                                 "porcentagem, valor_parcela) VALUES (9900501, %1, DATE '%2', 100, 400)").arg(pendente).arg(QLatin1String(dataParcela)));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, caixa_previsto, "
                                 "valor_comprado, valor_faturado, caixa_disponivel) VALUES (9900601, 1, DATE '%1', 5000, 0, 0, 5000)")
                      .arg(QLatin1String(dataParcela)));
    abre([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *) {
        ASSERT_TRUE(d->Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), loteSemCurral));
        d->Q_LoteAbate->edit();
        d->Q_LoteAbate->fieldByName(QStringLiteral("OBSERVACOES_ACERTO"))->setValue(QStringLiteral("Descontar frete"));
        d->Q_LoteAbate->post();
    });
    EXPECT_EQ(session->value(QStringLiteral("SELECT observacoes_acerto FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1").arg(loteSemCurral)).toString(),
              "Descontar frete");
    EXPECT_DOUBLE_EQ(session->value(QStringLiteral("SELECT caixa_disponivel FROM kelmo_pec.alcada_compra_diaria WHERE id_alcada_compra_diaria = 9900601")).toDouble(),
                     5000);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

struct DeducaoCase
{
    const char *tag;
    int funruralLivre;
    // Two different figures: funrural is the settlement amount the query reports, valorFunrural
    // the amount really deducted from the lot. They part in the Funrural-free case, with 0
    // reported and 45.5 taken from the price row.
    double funrural, valorFunrural, totalGeral;
};

// The lot's value less what its settlements take off: carcass row 3000 kg x 300 / 15 = 60000, an
// advance of 1000; the open settlement's expenses 350 and Funrural 900, its invoice's IRRF 120.25
// and CSLL 80.10 (tax treatment 1). A cancelled settlement, a complementary invoice and another
// tax treatment count for nothing.
TEST_F(SlaughterLots, SettlementExpensesAdvanceFunruralAndInvoiceTaxesComeOffTheLotValue)
{
    // Sets a Funrural amount on the carcass row itself. It counts only when the order is
    // Funrural-free; otherwise the settlement's 900 takes its place and 45.5 must not be added on
    // top.
    session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate_preco SET valor_desconto_funrural = 45.5 WHERE id_lote_abate_preco = %1")
                      .arg(loteSemCurral * 10 + 1));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado, valor_despesas, funrural) "
                                 "VALUES (9900801, %1, 0, 0, 350, 900), (9900802, %1, 1, 1, 999, 700)").arg(pendente));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) "
                                 "VALUES (9900801, 9900801, %1), (9900802, 9900802, %1)").arg(loteSemCurral));
    session->exec("INSERT INTO kelmo_mat.nota_entrada (id_nota_entrada, sequencial_nota_entrada) VALUES (9900801, 9900801), (9900802, 9900802), "
                  "(9900803, 9900803)");
    // Invoice 9900801 is the one that should count. 9900802 hangs on the same settlement as a
    // complementary invoice, and 9900803 on the cancelled settlement, so each exclusion rule has
    // its own row.
    session->exec("INSERT INTO kelmo_pec.acerto_nota_fiscal (id_acerto_nota_fiscal, id_acerto, id_nota_entrada, tipo_nota) "
                  "VALUES (9900801, 9900801, 9900801, 'N'), (9900802, 9900801, 9900802, 'C'), (9900803, 9900802, 9900803, 'N')");
    // The wrong rows carry large amounts (999, 500 and 600), so letting one in shifts the totals
    // far beyond the tolerance. The two rows that count give 120.25 under tax code 5 and 80.10
    // under code 11.
    session->exec("INSERT INTO kelmo_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto, "
                  "codigo_tipo_tributacao, imposto_creditado) VALUES (9900801, 9900801, 5, 1, 120.25), (9900802, 9900801, 11, 1, 80.10), "
                  "(9900803, 9900801, 5, 2, 999), (9900804, 9900802, 5, 1, 500), (9900805, 9900803, 11, 1, 600)");
    // Worked out, the first case ends at 57549.65 and the second at 58404.15. The gap of 854.50 is
    // 900 less 45.50, the two sources of Funrural.
    const DeducaoCase casos[] = {
        {"settlement-funrural-replaces-the-rows", 0, 900, 900, 60000 - 350 - 1000 - 900 - 120.25 - 80.10},
        {"funrural-free-order-takes-the-rows-funrural", 1, 0, 45.5, 60000 - 350 - 1000 - 45.5 - 120.25 - 80.10},
    };
    for (const DeducaoCase &c : casos) {
        SCOPED_TRACE(c.tag);
        session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET funrural_livre = %1 WHERE id_ordem_compra_gado = %2")
                          .arg(c.funruralLivre).arg(pendente));
        // The advance is handed in as a parameter and not read from an inserted row. TIPO_PESO
        // restricts the result to the carcass row, so the live-weight row of equal weight and
        // price does not double the 60000.
        const auto p = comandos::abre(LotePrecoSql::precos(), {{"ID_LOTE_ABATE", loteSemCurral}, {"ID_ORDEM_COMPRA_GADO", pendente},
                                                              {"CODIGO_EMPRESA", 1}, {"ADIANTAMENTO", 1000}, {"TIPO_PESO", "M"}});
        auto valor = [&](const char *campo) { return p->fieldByName(QString::fromUtf8(campo))->asFloat(); };
        EXPECT_NEAR(valor("TOTAL_GERAL"), 60000, 1e-6);
        EXPECT_NEAR(valor("DESPESAS"), 350, 1e-6);
        EXPECT_NEAR(valor("FUNRURAL"), c.funrural, 1e-6);
        EXPECT_NEAR(valor("VALOR_FUNRURAL"), c.valorFunrural, 1e-6);
        EXPECT_NEAR(valor("VALOR_IRRF"), 120.25, 1e-6);
        EXPECT_NEAR(valor("VALOR_CSLL"), 80.10, 1e-6);
        EXPECT_NEAR(valor("VALOR_TOTAL_GERAL"), c.totalGeral, 1e-6);
    }
}

// The negotiation page's slaughter kind and weight basis, bound to the order row.
TEST_F(SlaughterLots, SlaughterKindAndWeightBasisFollowTheirRadioGroups)
{
    abre([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *l) {
        // Relies on findChildren returning the buttons in the order they were created, so position
        // i matches the group's item i. click() raises the same signals as a user's click, which
        // is what drives the field and the tab.
        auto item = [](widgets::DBRadioGroup *g, int i) { return g->findChildren<QRadioButton *>().at(i); };
        // Looks the tab up again on every call, so it can be asked before and after each click.
        auto pesoVivoVisivel = [l] { return l->pgcPrecosLote->isTabVisible(l->pgcPrecosLote->indexOf(l->tabPesoVivo)); };
        EXPECT_EQ(d->rgNegociacao->itemIndex(), 0);            // a carcass order
        EXPECT_FALSE(pesoVivoVisivel());
        // Item number and stored value run in opposite directions: item 1 is live weight and
        // stores 0 in the carcass field.
        item(d->rgNegociacao, 1)->click();
        EXPECT_EQ(d->MainTable->fieldByName(QStringLiteral("Peso Morto"))->asString(), "0");
        EXPECT_TRUE(pesoVivoVisivel());
        item(d->rgNegociacao, 0)->click();
        EXPECT_FALSE(pesoVivoVisivel());

        // a third party slaughters: its responsible is asked for, and the producer needs a third-party stock location
        ui::dialogs().clearShown();
        item(d->rgTipoAbate, 1)->click();
        EXPECT_EQ(d->MainTable->fieldByName(QStringLiteral("TIPO_ABATE"))->asString(), "T");
        // isVisibleTo asks whether the panel would show if the window did, so the result does not
        // depend on the window itself being on screen.
        EXPECT_TRUE(d->PNL_ResponsavelAbate->isVisibleTo(d));
        EXPECT_EQ(lastMessage(), QStringLiteral("É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" para o Pecuarista ")
                                     + d->MainTable->fieldByName(QStringLiteral("Código Pecuarista"))->asString() + QStringLiteral(" - ")
                                     + d->MainTable->fieldByName(QStringLiteral("Pecuarista"))->asString());
        item(d->rgTipoAbate, 0)->click();
        EXPECT_EQ(d->MainTable->fieldByName(QStringLiteral("TIPO_ABATE"))->asString(), "P");
        EXPECT_FALSE(d->PNL_ResponsavelAbate->isVisibleTo(d));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

struct LancarCase
{
    const char *tag;
    bool recebida;
    bool comLote;
    bool esperado;
    const char *mensagem;
};

// The checks have an order: the first case has both a receipt and a lot, and the expected text is
// the one about the receipt. The message about an existing lot is expected only when nothing has
// been received.
TEST_F(SlaughterLots, NewLotIsRefusedOnceReceivedOrWhenALotExists)
{
    const LancarCase casos[] = {
        {"received-order", true, true, false,
         "Esta Ordem de Compra já foi recebida.\rCaso deseje incluir um novo lote, faça através do programa \"Altera Escala do Abate\""},
        {"lot-already-entered", false, true, false,
         "Já existe um Lote Abate lançado para esta Ordem de Compra\rCaso deseje incluir um novo lote, somente será possível após o "
         "Recebimento do Gado, através do programa \"Altera Escala do Abate\""},
        {"free-order", false, false, true, ""},
    };
    for (const LancarCase &c : casos) {
        SCOPED_TRACE(c.tag);
        // SetUp has already given the order lots and a receipt, and the cases reuse those ids.
        // Clearing them first lets each case insert just what its flags ask for; the free order
        // gets nothing.
        removeOrderRows(*session);
        if (c.comLote)
            session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) VALUES (%1, %2)")
                              .arg(loteIniciado).arg(pendente));
        if (c.recebida) {
            session->exec(QStringLiteral("INSERT INTO kelmo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) "
                                         "VALUES (9900201, %1)").arg(pendente));
            session->exec(QStringLiteral("INSERT INTO kelmo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade) "
                                         "VALUES (9900301, 9900201, 5)"));
        }
        // The message log is cleared for each case, so the count of exactly one below refers to
        // this call. The responder answers OK in place of a user.
        ui::dialogs().reset();
        ui::dialogs().setResponder([](const ui::ShownMessage &) { return ui::mrOk; });
        EXPECT_EQ(LoteAbateRegras::LancarLoteAbatePreco(pendente), c.esperado);
        if (c.esperado) {
            EXPECT_TRUE(ui::dialogs().shown().isEmpty());
        } else {
            // Guards the calls to last() below, which need a list that is not empty. Being in the
            // test body, a failure here ends the whole test and not just the case.
            ASSERT_EQ(ui::dialogs().shown().size(), 1);
            EXPECT_EQ(ui::dialogs().shown().last().text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(ui::dialogs().shown().last().caption, "Atenção");
            EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Warning);
        }
    }
}

namespace {

// The lot's totals on a carcass order priced by the arroba: two invoice species, each rounded to
// cents before its Funrural (1.5 %) is taken, the bonuses on the value net of Funrural.
//   species 1: 3000.55 kg x 301.37 / 15 = 60285.05   Funrural 904.28
//   species 2: 1500.30 kg x 290.11 / 15 = 29016.80   Funrural 435.25
struct TotaisCase
{
    const char *tag;
    // Inputs of a case. The first three reach the query as parameters, while funruralLivre and
    // imprimeInss are written to the order and company rows before the query is opened.
    int programaBonus, participa, habilitadoUe, funruralLivre, imprimeInss;
    double funrural, fidelidade, ue, qualidade, liquido;
};

// Adds the producer bonus tables to the cleanup and takes everything else, including the lots and
// prices, from SlaughterLots.
class SlaughterLotTotals : public SlaughterLots
{
protected:
    void limpa() override
    {
        // The override replaces the inherited cleanup, so it has to be called explicitly or the
        // budget, class and invoice rows would stay behind. The bonus links are then deleted
        // before the bonuses they refer to.
        SlaughterLots::limpa();
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.bonus_pecuarista_lote WHERE id_bonus_pecuarista_lote BETWEEN 9900000 AND 9999999"));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.bonus_pecuarista WHERE id_bonus_pecuarista BETWEEN 9900000 AND 9999999"));
    }
};

} // namespace

TEST_F(SlaughterLotTotals, LotTotalsAddTheProducersBonusesOnTheValueNetOfFunrural)
{
    keep("kelmo_pec.parametros", "imprime_inss");
    session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate_preco SET id_especie_gado_nota = 1, peso_liquido = 3000.55, valor_unitario = 301.37 "
                                 "WHERE id_lote_abate_preco = %1").arg(loteSemCurral * 10 + 1));
    // A second carcass row with another species. Its quantities differ on purpose, 5 received
    // against 4 settled, so the expected total of 14 (10 + 4) shows that the settled quantity is
    // summed; 5 would give 15.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, id_especie_gado_nota, "
                                 "quantidade, quantidade_acerto, peso, peso_liquido, valor_unitario) "
                                 "VALUES (%1, %2, 'M', 2, 5, 4, 1500, 1500.3, 290.11)").arg(loteSemCurral * 10 + 3).arg(loteSemCurral));
    // The percentages are 2 for loyalty and 1 for EU, while quality is the sum of three parts: 0.5
    // + 0.3 + 0.2 = 1. That is why the EU and quality bonuses come out equal when both apply.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.bonus_pecuarista (id_bonus_pecuarista, bonus_fidelidade, bonus_ue, bonus_peso, "
                                 "bonus_acabamento, bonus_idade) VALUES (9900901, 2, 1, 0.5, 0.3, 0.2)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.bonus_pecuarista_lote (id_bonus_pecuarista_lote, id_bonus_pecuarista, id_lote_abate) "
                                 "VALUES (9900901, 9900901, %1)").arg(loteSemCurral));
    // a settlement of both lots (its Funrural is shared) and a cancelled one that counts for nothing
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado, funrural) "
                                 "VALUES (9900801, %1, 1, 0, 1000), (9900802, %1, 1, 1, 700)").arg(pendente));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) "
                                 "VALUES (9900801, 9900801, %1), (9900802, 9900801, %2), (9900803, 9900802, %1)")
                      .arg(loteSemCurral).arg(loteIniciado));
    // First case: 89301.85 less 1339.53 leaves 87962.32; 2 % is 1759.25 and 1 % is 879.62 twice,
    // giving 91480.81. Without Funrural the base is the full 89301.85. In the last case the
    // settlement's 1000 is split over its two lots, so 500 comes off and the bonuses are taken on
    // 88801.85. Loss of either programme flag removes all three bonuses, loss of the EU flag just
    // one.
    const TotaisCase casos[] = {
        {"all-three-bonuses", 1, 1, 1, 0, 0, 1339.53, 1759.25, 879.62, 879.62, 91480.81},
        {"eu-bonus-needs-an-eu-property", 1, 1, 0, 0, 0, 1339.53, 1759.25, 0, 879.62, 90601.19},
        {"producer-outside-the-programme", 1, 0, 1, 0, 0, 1339.53, 0, 0, 0, 87962.32},
        {"company-without-the-programme", 0, 1, 1, 0, 0, 1339.53, 0, 0, 0, 87962.32},
        {"funrural-free-order", 1, 1, 1, 1, 0, 0, 1786.04, 893.02, 893.02, 92873.93},
        {"settlement-funrural-shared-by-its-lots", 1, 1, 1, 0, 1, 500, 1776.04, 888.02, 888.02, 92353.93},
    };
    for (const TotaisCase &c : casos) {
        SCOPED_TRACE(c.tag);
        session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET funrural_livre = %1 WHERE id_ordem_compra_gado = %2")
                          .arg(c.funruralLivre).arg(pendente));
        session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET imprime_inss = %1 WHERE codigo_empresa = 1").arg(c.imprimeInss));
        // The rate and the bonus flags come from the caller, so the cases can vary them without
        // touching the producer, property or programme rows.
        const auto t = comandos::abre(LotePrecoSql::totais(), {{"ID_LOTE_ABATE", loteSemCurral},
                                                              {"ID_ORDEM_COMPRA_GADO", pendente},
                                                              {"PARTICIPA_PROGRAMA_BONUS", c.participa},
                                                              {"PROPRIEDADE_HABILITADO_UE", c.habilitadoUe},
                                                              {"PROGRAMA_BONUS", c.programaBonus},
                                                              {"CODIGO_EMPRESA", 1},
                                                              {"ALIQUOTA_FUNRURAL", 1.5}});
        auto valor = [&](const char *campo) { return t->fieldByName(QString::fromUtf8(campo))->asFloat(); };
        // The gross total is the same in every case, 60285.05 + 29016.80, because no flag may
        // affect it. The live-weight row of the same lot is not part of it.
        EXPECT_NEAR(valor("TOTAL_GERAL"), 89301.85, 1e-6);
        EXPECT_NEAR(valor("QUANTIDADE"), 14, 1e-6);
        EXPECT_NEAR(valor("VALOR_FUNRURAL"), c.funrural, 1e-6);
        EXPECT_NEAR(valor("BONUS_FIDELIDADE"), c.fidelidade, 1e-6);
        EXPECT_NEAR(valor("BONUS_UE"), c.ue, 1e-6);
        EXPECT_NEAR(valor("BONUS_QUALIDADE"), c.qualidade, 1e-6);
        EXPECT_NEAR(valor("VALOR_LIQUIDO"), c.liquido, 1e-6);
    }
    // the page shows them for the focused lot, and the price grid's own total agrees
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET funrural_livre = 0 WHERE id_ordem_compra_gado = %1").arg(pendente));
    abre([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *l) {
        ASSERT_TRUE(d->Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), loteSemCurral));
        EXPECT_NEAR(l->Q_TotalLAPreco->fieldByName(QStringLiteral("TOTAL_GERAL"))->asFloat(), 89301.85, 1e-6);
        EXPECT_EQ(l->Q_TotalLAPreco->fieldByName(QStringLiteral("TOTAL_GERAL"))->displayFormat, "##,###,##0.00");
        // On the price dataset this field holds the total of the whole lot and not of the focused
        // row: either row alone would give 60285.05 or 29016.80.
        EXPECT_NEAR(l->Q_LoteAbatePreco->fieldByName(QStringLiteral("TOTAL_GERAL"))->asFloat(), 89301.85, 1e-6);
    });
}

struct ColunaCase
{
    const char *tag;
    const char *campo;
    bool morto, vivo;                                       // shown on the carcass tab, on the live-weight tab
};

// A plain TEST, since the column lists are built without a window or a database session.
TEST(SlaughterLotPriceGrid, ColumnsFollowTheWeightKindOfTheTab)
{
    const ColunaCase casos[] = {
        {"typification-discount-carcass-only", "DESCONTO", true, false},
        {"classification-discount-carcass-only", "DESCONTO_CLASSIFICACAO", true, false},
        {"traceability-carcass-only", "RASTREADO", true, false},
        {"applied-discount-both", "DESCONTO EFETUADO", true, true},
        {"gross-weight-both", "PESO", true, true},
        {"adjusted-unit-value-both", "VALOR_UNITARIO", true, true},
    };
    // The argument selects the kind: false builds the carcass columns and true the live-weight
    // ones.
    const auto morto = LotePrecoColunas::colunas(false), vivo = LotePrecoColunas::colunas(true);
    auto visivel = [](const QList<widgets::GridColumn> &cols, const char *campo) {
        for (const widgets::GridColumn &c : cols)
            if (c.fieldName == QString::fromUtf8(campo))
                return c.visible;
        // Without this failure a missing column would look the same as a hidden one, and a case
        // expecting false would pass even if the column had been renamed or dropped.
        ADD_FAILURE() << "no column " << campo;
        return false;
    };
    for (const ColunaCase &c : casos) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(visivel(morto, c.campo), c.morto);
        EXPECT_EQ(visivel(vivo, c.campo), c.vivo);
    }
    for (const widgets::GridColumn &c : morto)
        EXPECT_TRUE(c.readOnly) << c.fieldName.toStdString();
}

// The lot grid shows the lot's columns under their titles, hides its key and billing situation,
// and lets the user pick several lots (for one settlement receipt) with Ctrl and Shift.
TEST_F(SlaughterLots, LotGridShowsItsTitlesAndPicksSeveralLots)
{
    // A live-weight order is needed here, because a carcass order would hide the first lot and
    // shift the row numbers used in the clicks below.
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET peso_morto = 0 WHERE id_ordem_compra_gado = %1").arg(pendente));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia) "
                                 "VALUES (9900103, %1, 3, 3)").arg(pendente));
    abre([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *l) {
        // The lots tab is brought to the front before any cell position is computed, as the clicks
        // below rely on the grid's laid-out geometry.
        d->pgcPaginas->setCurrentWidget(d->tabLotesAbate);
        QStringList titulos, ocultos;
        // Sorts every column title into shown or hidden while keeping grid order, so the two
        // comparisons cover titles, order and visibility together.
        for (int i = 0; i < l->grdLotes->columns().size(); ++i) {
            const QString titulo = l->grdLotes->model()->headerData(i, Qt::Horizontal).toString();
            (l->grdLotes->isColumnHidden(i) ? ocultos : titulos) << titulo;
        }
        EXPECT_EQ(titulos, (QStringList{"Lote", "Pecuarista", "Procedência", "Espécie(s)", "Qtde Recebida", "Graxaria", "Data Abate",
                                        "Sequência", "Situação", "Habilitado União Européia", "Cancelado"}));
        EXPECT_EQ(ocultos, (QStringList{"ID_LOTE_ABATE", "Situação  Faturamento"}));
        // Fixes which lot each row number means below: row 0 is the first lot, row 1 the second
        // and row 2 lot 9900103. If this fails, the click checks would have no meaning, so the
        // callback stops.
        ASSERT_EQ(lotes(d), (QList<qint64>{loteIniciado, loteSemCurral, 9900103}));

        auto celula = [&](int linha) {
            const int coluna = l->grdLotes->columnIndex(QStringLiteral("NUMERO_LOTE"));
            // visualRect gives viewport coordinates, which is why the clicks are sent to the
            // viewport and not to the grid itself.
            return l->grdLotes->visualRect(l->grdLotes->model()->index(linha, coluna)).center();
        };
        QTest::mouseClick(l->grdLotes->viewport(), Qt::LeftButton, {}, celula(0));
        EXPECT_EQ(l->id_lote_abate, loteIniciado) << "one lot picked by a click";
        QTest::mouseClick(l->grdLotes->viewport(), Qt::LeftButton, Qt::ControlModifier, celula(2));
        QList<int> linhas;
        for (const QModelIndex &i : l->grdLotes->selectionModel()->selectedRows())
            linhas << i.row();
        // The selection model does not promise rows in ascending order, so they are sorted before
        // the comparison.
        std::sort(linhas.begin(), linhas.end());
        EXPECT_EQ(linhas, (QList<int>{0, 2}));
        EXPECT_EQ(d->Q_LoteAbate->fieldByName(QStringLiteral("ID_LOTE_ABATE"))->asInteger(), 9900103) << "the lot clicked last is focused";
        // The picked lot and the focused record can differ: after the Ctrl click the dataset
        // stands on 9900103 while id_lote_abate still holds the lot from the plain click.
        EXPECT_EQ(l->id_lote_abate, loteIniciado) << "a click among several picks no lot";
        // The range runs from the row clicked last, row 2, up to row 0 and takes in row 1, so
        // three rows are selected.
        QTest::mouseClick(l->grdLotes->viewport(), Qt::LeftButton, Qt::ShiftModifier, celula(0));
        EXPECT_EQ(l->grdLotes->selectionModel()->selectedRows().size(), 3);
    });
    // without the bonus programme the species take the EU column's room
    keep("kelmo_pec.parametro_ordem_compra_gado", "programa_bonus");
    // The window is opened again after this change, and the EU column is expected to be gone even
    // though its index can still be looked up by field name.
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET programa_bonus = 0 WHERE codigo_empresa = 1"));
    abre([&](TF_OrdemCompraDetalhe *, TF_OrdemCompraDetalheLotes *l) {
        EXPECT_TRUE(l->grdLotes->isColumnHidden(l->grdLotes->columnIndex(QStringLiteral("HABILITADO_UE"))));
        EXPECT_GE(l->grdLotes->columnWidth(l->grdLotes->columnIndex(QStringLiteral("ESPECIE"))), 154);
        EXPECT_FALSE(l->habilitadoUEEditavel());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A class that discounts a value shows the sign of the order's currency index and the value the
// class takes off in that index.
TEST_F(SlaughterLots, AValueDiscountShowsTheIndexSignAndItsValueInTheIndex)
{
    keep("kelmo_pec.ordem_compra_gado", "codigo_indice", "id_ordem_compra_gado = 9900010");
    // Live weight makes both price tabs list rows, so one opening of the window covers the value
    // class and the percentage class. Index 2 is the one the value discount has to follow.
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET peso_morto = 0, codigo_indice = 2 WHERE id_ordem_compra_gado = %1").arg(pendente));
    // The value class also carries a percentage of 3, which must not appear: its discount comes
    // from the index table. The percentage class has no index rows and shows its own 4.5.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.classificacao_pesagem (id_classificacao_pesagem, codigo_empresa, descricao, tipo_desconto, "
                                 "percentual_desconto) VALUES (9900701, 1, 'ZZ VALOR', 'V', 3), (9900702, 1, 'ZZ PERCENTUAL', 'P', 4.5)"));
    // Two index rows for the same class, so the query has to choose by the order's index: 2.75 for
    // index 2, while 9.9 would mean that the wrong row was joined.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.classificacao_pesagem_indice (id_classificacao_pesagem, codigo_indice, valor_desconto) "
                                 "VALUES (9900701, 1, 9.9), (9900701, 2, 2.75)"));
    // The carcass row (id ending in 1) gets the value class and the live-weight row (ending in 2)
    // the percentage class, so the tab selected below decides which kind of discount is seen.
    session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate_preco SET id_classificacao_pesagem = 9900701 WHERE id_lote_abate_preco = %1").arg(loteSemCurral * 10 + 1));
    session->exec(QStringLiteral("UPDATE kelmo_pec.lote_abate_preco SET id_classificacao_pesagem = 9900702 WHERE id_lote_abate_preco = %1").arg(loteSemCurral * 10 + 2));
    abre([&](TF_OrdemCompraDetalhe *d, TF_OrdemCompraDetalheLotes *l) {
        ASSERT_TRUE(d->Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), loteSemCurral));
        for (int aba : {0, 1}) {
            l->pgcPrecosLote->setCurrentIndex(aba);
            // Exactly one row per tab also shows that the two index rows do not duplicate the
            // price row, and it makes the current record the one to check.
            ASSERT_EQ(l->Q_LoteAbatePreco->recordCount(), 1);
            const bool valor = aba == 0;                            // the carcass row is priced by the value class
            SCOPED_TRACE(valor ? "value" : "percentage");
            EXPECT_EQ(l->Q_LoteAbatePreco->fieldByName(QStringLiteral("UNIDADE_DESCONTO"))->asString(), valor ? "US$" : "%");
            EXPECT_DOUBLE_EQ(l->Q_LoteAbatePreco->fieldByName(QStringLiteral("DESCONTO_CLASSIFICACAO"))->asFloat(), valor ? 2.75 : 4.5);
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
