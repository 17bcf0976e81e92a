/*
 * Drives the slaughter schedule window of a purchase order through its real buttons and checks
 * both the grid and the lote_abate table. SetUp puts two lots on the pending order's slaughter
 * day, and each fixture test then changes parameters or rows before calling escala, which opens
 * the order detail, then the schedule, and runs the test body inside that modal window. Database
 * changes have to come before escala, because the tests expect the window to show them when it
 * opens. The rule for the move buttons is also checked alone, without a window or a database.
 */
#include "CalendarWindow.h"

#include "purchase_orders/lots/LoteAbateRegras.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"
#include "purchase_orders/schedule/TF_OrdemCompraAlteraEscalaAbate.h"

using namespace orders_test;

namespace {

// Two lots of other orders of the fixture's line on the pending order's slaughter day (today + 5):
// 9900501 first in the sequence with a pen allocated, 9900502 third without one.
constexpr qint64 loteComCurral = 9900501;
constexpr qint64 loteLivre = 9900502;
// An SQL expression, not a date: it is pasted unquoted into the statements, so the server works
// out the day from its own clock.
const char *const diaAbate = "ADDDATE(CURDATE(), 5)";

// One row of the move rule's truth table: the two counts are plain integers, fechamento being the
// 0 or 1 of the parameter and abatidos the carcasses weighed.
struct MoveCase
{
    const char *tag;
    bool temLotes;
    int fechamento;
    int abatidos;
    bool esperado;
};
// Weighing blocks a move only when the schedule is a closing one: five carcasses with fechamento 0
// still allow it, while a single one with fechamento 1 forbids it. An empty list forbids it
// regardless.
const MoveCase moveCases[] = {
    {"no-lot-no-move", false, 0, 0, false},
    {"open-schedule-moves-after-weighing", true, 0, 5, true},
    {"closing-schedule-before-weighing", true, 1, 0, true},
    {"closing-schedule-after-first-carcass", true, 1, 1, false},
};

class SlaughterSchedule : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        if (IsSkipped())
            return;
        // Both companies are named because the tests below switch the closing parameter for
        // company 1 in one case and for company 2 in another.
        for (const char *empresa : {"codigo_empresa = 1", "codigo_empresa = 2"})
            keep("kelmo_pec.parametros", "fechamento_escala_abate", empresa);
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data) "
                                     "VALUES (%1, 9900009, 11, 1, %2)").arg(loteComCurral).arg(QLatin1String(diaAbate)));
        // The gap between sequences 1 and 3 is deliberate: it tells a swap of the two values from
        // a renumbering to 1 and 2, and makes the next free number 4 rather than 3.
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data) "
                                     "VALUES (%1, 9900007, 12, 3, %2)").arg(loteLivre).arg(QLatin1String(diaAbate)));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, curral) "
                                     "VALUES (9900511, %1, 'C-7')").arg(loteComCurral));
    }
    void limpa() override
    {
        // Export rows are removed by id range, which covers the 9900601 that the exported-day test
        // inserts. Left behind, that row would lock the day for the other tests.
        session->exec(QStringLiteral("DELETE FROM doda.historico_exportacao_escala WHERE id_historico_exportacao BETWEEN 9900000 AND 9999999"));
    }
    // Opens the pending order's detail window, then the schedule from its lots page.
    void escala(const std::function<void(TF_OrdemCompraAlteraEscalaAbate *)> &dentro)
    {
        TF_OrdemCompra *w = open();
        ASSERT_TRUE(locate(pendente));
        bool rodou = false;
        // The handler is entered twice, nested: first for the detail window, whose schedule click
        // opens the second modal window before it returns. The set-up therefore happens in one
        // handler that tells the windows apart by class.
        ui::dialogs().setModalHandler([&](QWidget *window) {
            if (auto *e = qobject_cast<TF_OrdemCompraAlteraEscalaAbate *>(window)) {
                rodou = true;
                EXPECT_EQ(testsupport::deadControls(e), QStringList());
                // A failed ASSERT inside dentro leaves just that lambda, so closeForm below still
                // runs and the schedule is not left open.
                dentro(e);
                e->closeForm();
            } else if (auto *d = qobject_cast<TF_OrdemCompraDetalhe *>(window)) {
                d->lotes->onEscalaAbateClick();
                answer = ui::mrNo;
                d->closeForm();
            }
        });
        w->B_Altera->click();
        // Without this check a schedule that never opened would pass, since the expectations in
        // dentro would simply not run.
        EXPECT_TRUE(rodou);
        EXPECT_EQ(F_OrdemCompraAlteraEscalaAbate, nullptr);
    }
    static QList<qint64> ordem(TF_OrdemCompraAlteraEscalaAbate *e) { return coluna<qint64>(e->MainTable, "ID_LOTE_ABATE"); }
    int sequencia(qint64 lote)
    {
        // Reads the stored value, whereas ordem reads the window's dataset; the tests compare
        // both, so a move shown in the grid but not saved is caught.
        return session->value(QStringLiteral("SELECT sequencia FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1").arg(lote)).toInt();
    }
    int lotesDoPendente() { return linhasDoPendente("kelmo_pec.lote_abate"); }
};

} // namespace

TEST(SlaughterScheduleRules, MoveButtonsFollowListAndScheduleClosing)
{
    for (const MoveCase &c : moveCases)
        EXPECT_EQ(LoteAbateRegras::movimentoPermitido(c.temLotes, c.fechamento, c.abatidos), c.esperado) << c.tag;
}

TEST_F(SlaughterSchedule, ListsTheDayInSequenceAndMovesALotEarlierAndLater)
{
    escala([&](TF_OrdemCompraAlteraEscalaAbate *e) {
        EXPECT_FALSE(e->cboLinhaProducao->isEnabled());
        EXPECT_FALSE(e->edtDataAbate->isEnabled());
        EXPECT_EQ(ordem(e), (QList<qint64>{loteComCurral, loteLivre}));
        EXPECT_EQ(e->MainTable.fieldByName(QStringLiteral("CURRAL"))->asString(), "C-7");
        EXPECT_TRUE(e->btnAdianta->isEnabled());
        EXPECT_TRUE(e->B_Novo->isEnabled());

        ASSERT_TRUE(e->MainTable.locate(QStringLiteral("ID_LOTE_ABATE"), loteLivre));
        e->btnAdianta->click();
        // Moving earlier exchanges the two sequence values: 3 becomes 1 and 1 becomes 3. The
        // cursor stays on the moved lot, so the next click acts on the same lot.
        EXPECT_EQ(ordem(e), (QList<qint64>{loteLivre, loteComCurral}));
        EXPECT_EQ(e->MainTable.fieldByName(QStringLiteral("ID_LOTE_ABATE"))->value().toLongLong(), loteLivre);
        EXPECT_EQ(sequencia(loteLivre), 1);
        EXPECT_EQ(sequencia(loteComCurral), 3);
        e->btnAdianta->click();                              // already first: nothing moves
        EXPECT_EQ(sequencia(loteLivre), 1);
        // Moving later undoes the exchange, giving back 1 for the lot with the pen and 3 for the
        // other.
        e->btnRetarda->click();
        EXPECT_EQ(ordem(e), (QList<qint64>{loteComCurral, loteLivre}));
        EXPECT_EQ(sequencia(loteLivre), 3);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SlaughterSchedule, NewLotGoesAfterTheDaysLargestSequenceAndOnlyOncePerOrder)
{
    escala([&](TF_OrdemCompraAlteraEscalaAbate *e) {
        e->B_Novo->click();
        EXPECT_EQ(e->MainTable.recordCount(), 3);
        EXPECT_EQ(lotesDoPendente(), 1);
        // The day's largest sequence is 3, so the new lot gets 3 + 1 = 4, although 2 is free.
        EXPECT_EQ(session->value(QStringLiteral("SELECT sequencia FROM kelmo_pec.lote_abate WHERE id_ordem_compra_gado = %1")
                                      .arg(pendente)).toInt(), 4);
        // the order has its lot now: a second one is refused with the lots page's reason
        e->B_Novo->click();
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Já existe um Lote Abate lançado para esta Ordem de Compra")));
        EXPECT_EQ(lotesDoPendente(), 1);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SlaughterSchedule, NewLotOnAnEmptyDayGetsSequenceOne)
{
    // Takes away the two lots that SetUp inserted, so the window opens on a day without lots. The
    // order itself must still be there for escala to locate it.
    removeOrderRows(*session);
    escala([&](TF_OrdemCompraAlteraEscalaAbate *e) {
        EXPECT_FALSE(e->btnAdianta->isEnabled());
        EXPECT_FALSE(e->btnRetarda->isEnabled());
        e->B_Novo->click();
        EXPECT_EQ(e->MainTable.recordCount(), 1);
        // With no sequence to build on, numbering starts at 1. The move buttons, off for the empty
        // list, come on with the first lot.
        EXPECT_EQ(e->MainTable.fieldByName(QStringLiteral("SEQUENCIA"))->asInteger(), 1);
        EXPECT_TRUE(e->btnAdianta->isEnabled());
    });
    EXPECT_EQ(session->value(QStringLiteral("SELECT sequencia FROM kelmo_pec.lote_abate WHERE id_ordem_compra_gado = %1 "
                                             "AND data = %2").arg(pendente).arg(QLatin1String(diaAbate))).toInt(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SlaughterSchedule, LotWithPensIsNotDeletedAndOneWithoutIsDeletedAtOnce)
{
    escala([&](TF_OrdemCompraAlteraEscalaAbate *e) {
        ASSERT_TRUE(e->MainTable.locate(QStringLiteral("ID_LOTE_ABATE"), loteComCurral));
        e->B_Exclui->click();
        // The pen row C-7 is what blocks the deletion. The message holds a carriage return, which
        // the comparison needs exactly.
        EXPECT_EQ(lastMessage(), QStringLiteral("O Lote não pode ser excluído.\rVerifique na Escala do Abate a Alocação de Currais"));
        EXPECT_EQ(ui::dialogs().shown().last().caption, QStringLiteral("Atenção"));
        EXPECT_EQ(ordem(e), (QList<qint64>{loteComCurral, loteLivre}));

        ASSERT_TRUE(e->MainTable.locate(QStringLiteral("ID_LOTE_ABATE"), loteLivre));
        e->B_Exclui->click();
        EXPECT_EQ(ordem(e), QList<qint64>{loteComCurral});
    });
    EXPECT_EQ(sequencia(loteComCurral), 1);
    // Confirms the row has left the table and not just the grid; the remaining lot keeps its
    // sequence.
    EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1").arg(loteLivre)).toInt(), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SlaughterSchedule, ExportedDayOffersNoNewDeleteOrMove)
{
    // One export row for the same day and company 1 is enough to lock the whole day, even though
    // the lots are still listed.
    session->exec(QStringLiteral("INSERT INTO doda.historico_exportacao_escala (id_historico_exportacao, data_escala, codigo_empresa) "
                                 "VALUES (9900601, %1, 1)").arg(QLatin1String(diaAbate)));
    escala([&](TF_OrdemCompraAlteraEscalaAbate *e) {
        EXPECT_EQ(e->MainTable.recordCount(), 2);
        for (QWidget *b : std::initializer_list<QWidget *>{e->B_Novo, e->B_Exclui, e->btnAdianta, e->btnRetarda})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // The actions are checked apart from the buttons, since an enabled action would offer
        // another way to the same command.
        for (QAction *a : {e->actNovo, e->actAltera, e->actExclui})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SlaughterSchedule, ClosingScheduleStopsMovesOnceACarcassOfTheDayIsWeighed)
{
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET fechamento_escala_abate = 1 WHERE codigo_empresa = 1"));
    // The closing parameter alone changes nothing while no carcass of the day has been weighed.
    escala([&](TF_OrdemCompraAlteraEscalaAbate *e) { EXPECT_TRUE(e->btnAdianta->isEnabled()); });
    // Inserted between two openings, so the second window meets one weighing. It belongs to
    // another order's lot, which shows that the count is taken over the day and not over the
    // pending order.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) VALUES (9900701, %1)")
                      .arg(loteComCurral));
    escala([&](TF_OrdemCompraAlteraEscalaAbate *e) {
        EXPECT_FALSE(e->btnAdianta->isEnabled());
        EXPECT_FALSE(e->btnRetarda->isEnabled());
        // Closing stops the reordering but not the entry of new lots, unlike an exported day.
        EXPECT_TRUE(e->B_Novo->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SlaughterSchedule, ClosingRuleIsThatOfTheOrdersCompanyNotOfTheFirstLinesOne)
{
    // the fixture's line and its orders moved to company 2, whose lines come after company 1's
    session->exec(QStringLiteral("UPDATE kelmo_pcp.linha_producao SET codigo_empresa = 2 WHERE id_linha_producao = %1").arg(linha));
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET codigo_empresa = 2 WHERE id_linha_producao = %1").arg(linha));
    // Only company 2 is set to closing here, so disabled move buttons show that the parameter was
    // read for the order's company.
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET fechamento_escala_abate = 1 WHERE codigo_empresa = 2"));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate) VALUES (9900701, %1)")
                      .arg(loteComCurral));
    escala([&](TF_OrdemCompraAlteraEscalaAbate *e) {
        // Makes sure the lots are listed, because an empty list would disable the move buttons too
        // and hide a wrong rule.
        EXPECT_EQ(e->MainTable.recordCount(), 2);
        EXPECT_FALSE(e->btnAdianta->isEnabled());
        EXPECT_FALSE(e->btnRetarda->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
