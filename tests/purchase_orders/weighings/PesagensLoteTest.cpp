// The weighing actions of the detail window's lot page on the calendar's pending order: the
// hidden generation button and the login that reveals it, the slip of a lot without weighings and
// the lots the settlement statement covers.

#include "CalendarWindow.h"

#include "purchase_orders/logins/TF_LoginFaturamento.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"
#include "purchase_orders/settlement/TF_OrdemCompraDetalheRelAdiantamento.h"
#include "purchase_orders/weighings/DespachoRomaneio.h"
#include "purchase_orders/weighings/TF_GeraPesagemCarcaca.h"
#include "purchase_orders/weighings/TF_OrdemCompraDetalhePesagens.h"
#include "purchase_orders/weighings/TF_ReclassificacaoPesagens.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QToolButton>

using namespace orders_test;

namespace {

// The last two digits carry meaning. The lot number is the id minus 9900100, and the last digit
// becomes the end of a settlement link's id. A new lot therefore needs its own last digit and an
// id between 9900100 and 9900199, the range limpa clears.
constexpr qint64 loteUm = 9900101, loteDois = 9900102, loteOutraOrdem = 9900103;

// Gives the pending order two lots and leaves a third lot without an order. Each test adds the
// settlements, prices or extra lot it needs before it opens the detail window, because the
// window's queries read those rows when they open.
class PesagensLote : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        // A return here leaves only SetUp, so a skipped test never reaches the statements below.
        if (IsSkipped())
            return;
        // Called ahead of the update that follows, while the column still holds the value it had
        // before the test.
        keep("kelmo.config_kelmo", "layout_romaneio_ordem_compra", "1 = 1");
        session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET layout_romaneio_ordem_compra = NULL"));
        session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET peso_morto = 0 WHERE id_ordem_compra_gado = %1").arg(pendente));
        // Number and sequence come from the same %3, which arg() replaces in both places: 9900101
        // gives lot 1 and 9900102 gives lot 2. The tests count on this order when they take
        // first() for loteUm and last() for loteDois.
        for (qint64 l : {loteUm, loteDois})
            session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, "
                                         "data_inicio) VALUES (%1, %2, %3, %3, CURDATE())").arg(l).arg(pendente).arg(l - 9900100));
        // a lot of another order the first lot shares a settlement with
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia) "
                                     "VALUES (%1, NULL, 9, 9)").arg(loteOutraOrdem));
    }
    // Works by id range and not by the constants, so a lot that a single test adds, such as
    // 9900104, goes too. Prices are removed by their lot's id, whatever their own id is, and
    // before the lots they point to.
    void limpa() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo.clausula_in WHERE chave = 1"));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.lote_abate_preco WHERE id_lote_abate BETWEEN 9900100 AND 9900199"));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.acerto_lote WHERE id_acerto_lote BETWEEN 9900000 AND 9999999"));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.acerto WHERE id_acerto BETWEEN 9900000 AND 9999999"));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.lote_abate WHERE id_lote_abate BETWEEN 9900100 AND 9900199"));
    }
    // Writes a settlement of the pending order with the given status and links it to the lots,
    // which may belong to another order or to none.
    void acerto(qint64 id, const char *situacao, std::initializer_list<qint64> lotes)
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, situacao_acerto) VALUES (%1, %2, '%3')")
                          .arg(id).arg(pendente).arg(QLatin1String(situacao)));
        // The link's id is the settlement's id times ten plus the lot's last digit: settlement
        // 9900001 with lot 9900103 gives 99000013, and settlement 9900002 with the same lot gives
        // 99000023. A lot can thus sit in two settlements without a key clash.
        for (qint64 l : lotes)
            session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (%1, %2, %3)")
                              .arg(id * 10 + l % 10).arg(id).arg(l));
    }
};

} // namespace

// The same action both reveals and hides the button, so each case starts from the state the one
// before it left. The cases can't be reordered or run alone.
TEST_F(PesagensLote, GenerationButtonShowsAndHidesOnlyAfterABillingLogin)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        TF_OrdemCompraDetalhePesagens *p = d->lotes->pesagens;
        EXPECT_TRUE(d->lotes->btnGeraPesagens->isHidden());
        EXPECT_EQ(p->Visualizar1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F12")));
        struct Case { const char *tag; QString senha; bool oculto; };
        // Both successful cases read the password from the environment; without the right value
        // there, the second case fails and the button stays hidden.
        const Case casos[] = {
            {"wrong-password-keeps-it-hidden", QStringLiteral("errada"), true},
            {"login-reveals-it", qEnvironmentVariable("BRELVEX_DB_PASSWORD2"), false},
            {"login-again-hides-it", qEnvironmentVariable("BRELVEX_DB_PASSWORD2"), true},
        };
        for (const Case &c : casos) {
            // Set anew in each round because it captures that round's case by reference, and
            // before the trigger because the login window is served while trigger() is still
            // running.
            ui::dialogs().setModalHandler([&](QWidget *w) {
                if (auto *login = qobject_cast<TF_LoginFaturamento *>(w)) {
                    login->edtUsuario->setText(QStringLiteral("GERENTE"));
                    login->edtSenha->setText(c.senha);
                    login->B_Ok->click();
                }
            });
            p->Visualizar1->trigger();
            EXPECT_EQ(d->lotes->btnGeraPesagens->isHidden(), c.oculto) << c.tag;
        }
        // The last login hid the button, yet the user it confirmed is still recorded.
        EXPECT_EQ(p->usuarioConfirmado, "GERENTE");
    });
}

TEST_F(PesagensLote, SlipOfALotWithoutWeighingsSaysThereIsNoData)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        // A disabled button ignores click(), which would show up below only as a missing message.
        ASSERT_TRUE(d->lotes->btnImprimeRomaneio->isEnabled());
        // the text slips ask the lot's weighings first, the A4 report its own data
        for (const char *layout : {"NULL", "'LAYOUT_H'", "'LAYOUT_M'"}) {
            // The list brings its own quotes, so NULL reaches the database as a real null and not
            // as a layout of that name.
            session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET layout_romaneio_ordem_compra = %1").arg(QLatin1String(layout)));
            // All three rounds expect the same text; without this, a round that said nothing could
            // pass on the message of the round before.
            ui::dialogs().clearShown();
            d->lotes->btnImprimeRomaneio->click();
            EXPECT_EQ(lastMessage(), QStringLiteral("Não há dados para impressão do relatório!")) << layout;
        }
    });
}

// Follows a lot to its settlement and from there to the settlement's other lots, first for the
// focused lot alone and then for the single receipt over the whole order.
TEST_F(PesagensLote, SettlementStatementCoversTheLotsOfItsSettlements)
{
    acerto(9900001, "A", {loteUm, loteOutraOrdem});
    acerto(9900002, "C", {loteDois, loteOutraOrdem});      // cancelled: the second lot stands alone
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        TF_OrdemCompraDetalhePesagens *p = d->lotes->pesagens;
        // Two and not three: loteOutraOrdem has no order, so it can enter the results only through
        // a settlement.
        ASSERT_EQ(d->Q_LoteAbate->recordCount(), 2);
        d->Q_LoteAbate->first();
        d->lotes->cbxReciboUnico->setChecked(false);
        // Settlement 9900001 links both lots, so focusing loteUm is enough to bring in
        // loteOutraOrdem.
        EXPECT_EQ(p->lotesDoAcerto(), (QList<qint64>{loteUm, loteOutraOrdem})) << "focused-lot-widened";
        d->Q_LoteAbate->last();
        EXPECT_EQ(p->lotesDoAcerto(), QList<qint64>{loteDois}) << "cancelled-settlement-not-followed";
        d->lotes->cbxReciboUnico->setChecked(true);
        // The list is compared in order: the first lot, the companion its settlement adds, then
        // the second lot. The companion appears once, although the cancelled settlement names it
        // too.
        EXPECT_EQ(p->lotesDoAcerto(), (QList<qint64>{loteUm, loteOutraOrdem, loteDois})) << "single-receipt-all-lots";
        EXPECT_EQ(d->Q_LoteAbate->recNo(), 2);              // the focus stays where it was
    });
}

// Only loteDois gets price rows, with ids 99001021 and 99001022, so the window can receive the
// expected lot only if the price query follows the focus to the last lot.
TEST_F(PesagensLote, ReGradingOpensOnTheFocusedLotsWeighings)
{
    // the window takes its lot from the lot's current price row
    for (const char *tipo : {"M", "V"})
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade) "
                                     "VALUES (%1, %2, '%3', 1)").arg(loteDois * 10 + (*tipo == 'M' ? 1 : 2)).arg(loteDois).arg(QLatin1String(tipo)));
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        ASSERT_FALSE(d->lotes->btnReclassifica->isHidden());
        d->Q_LoteAbate->last();
        // Stays invalid if the window never opens. It then converts to 0, and the comparison with
        // loteDois fails.
        QVariant lote;
        ui::dialogs().setModalHandler([&](QWidget *w) {
            if (auto *r = qobject_cast<TF_ReclassificacaoPesagens *>(w)) {
                EXPECT_EQ(testsupport::deadControls(r), QStringList());
                // Read before closeForm(), while the window and its query still exist.
                lote = r->Q_Pesagens->paramByName(QStringLiteral("ID_LOTE_ABATE")).value;
                r->closeForm();
            }
        });
        d->lotes->btnReclassifica->click();
        EXPECT_EQ(lote.toLongLong(), loteDois);
        // The global pointer to the window must be cleared once it closes, or later code would
        // find a window that is gone.
        EXPECT_EQ(F_ReclassificacaoPesagens, nullptr);
        EXPECT_TRUE(d->lotes->Q_LoteAbatePreco->isActive());
    });
}

// "Impimir recibo único" over two of the order's three lots picked in the grid: the statement
// covers those two (each widened to the lots of its settlement), not the third.
TEST_F(PesagensLote, SingleReceiptOverTwoPickedLotsPrintsThoseTwo)
{
    // Ends in 4 because 3 is taken by loteOutraOrdem.
    constexpr qint64 loteTres = 9900104;
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, "
                                 "data_inicio) VALUES (%1, %2, 4, 4, CURDATE())").arg(loteTres).arg(pendente));
    acerto(9900001, "A", {loteUm, loteOutraOrdem});
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        ASSERT_EQ(d->Q_LoteAbate->recordCount(), 3);
        d->lotes->cbxReciboUnico->setChecked(true);
        QItemSelectionModel *selecao = d->lotes->grdLotes->selectionModel();
        // Drops whatever row the grid selected on opening, so that only the two picks count.
        selecao->clearSelection();
        // Rows count from zero: 0 is loteUm, 2 is loteTres, and loteDois at 1 is left out. The
        // Rows flag widens the pick from one cell to the whole line.
        for (int linha : {0, 2})
            selecao->select(d->lotes->grdLotes->model()->index(linha, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // loteUm brings in loteOutraOrdem through settlement 9900001, while loteTres has no
        // settlement and stands alone.
        EXPECT_EQ(d->lotes->pesagens->lotesDoAcerto(), (QList<qint64>{loteUm, loteOutraOrdem, loteTres}));

        bool abriu = false;
        ui::dialogs().setModalHandler([&](QWidget *w) {
            if (auto *r = qobject_cast<TF_OrdemCompraDetalheRelAdiantamento *>(w)) {
                abriu = true;
                EXPECT_EQ(r->vIMPRIME_RECIBO_UNICO, 1);
                EXPECT_EQ(r->vFILTRA_LOTE_ABATE, 1);
                r->closeForm();
            }
        });
        d->lotes->btnRelatorioAcerto->click();
        EXPECT_TRUE(abriu);
        // Reads the lot filter left in the table under key 1. DISTINCT and the ordering make the
        // result independent of repeated rows and of the order of insertion, and ROUND drops
        // decimals that would spoil the text comparison.
        EXPECT_EQ(session->value(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT ROUND(numero) ORDER BY numero) FROM kelmo.clausula_in WHERE chave = 1"))
                      .toString(),
                  QStringLiteral("%1,%2,%3").arg(loteUm).arg(loteOutraOrdem).arg(loteTres));
    });
}

// Generating weighings re-reads the lot's prices and buttons but releases nothing: negotiation
// fields the window had locked stay locked for a lot not released.
TEST_F(PesagensLote, WeighingGenerationLeavesTheNegotiationFieldsAsTheyWere)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        d->Q_LoteAbate->first();
        // Found by object name; findChild returns null if the name changes, hence the assertion
        // before its use.
        QWidget *negociacao = d->findChild<QWidget *>(QStringLiteral("DBEdit1"));
        ASSERT_NE(negociacao, nullptr);
        ASSERT_TRUE(d->lotes->btnPrecos->isEnabled()) << "the lot is not released";
        // Locked by hand, so a refresh after the generation that enables the fields again is
        // caught below.
        negociacao->setEnabled(false);
        // Shown directly, without the login, since only what follows the click matters here.
        d->lotes->btnGeraPesagens->show();
        // Closes the generator at once: nothing is generated, but the lot page still goes through
        // its steps after the window returns.
        ui::dialogs().setModalHandler([&](QWidget *w) {
            if (auto *g = qobject_cast<TF_GeraPesagemCarcaca *>(w))
                g->closeForm();
        });
        d->lotes->btnGeraPesagens->click();
        EXPECT_FALSE(negociacao->isEnabled());
        EXPECT_TRUE(d->lotes->btnPrecos->isEnabled());
        EXPECT_TRUE(d->lotes->btnGeraPesagens->isEnabled());
        EXPECT_TRUE(d->lotes->btnImprimeRomaneio->isEnabled());
        EXPECT_TRUE(d->lotes->Q_LoteAbatePreco->isActive());
    });
}

namespace {

// The demo's first received order of line 1 around today with one lot, its weighings set aside for
// the test: its items' heads come back from the server as a decimal sum.
class GeracaoNaDemo : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        if (IsSkipped())
            return;
        // The inner count keeps orders with exactly one lot, so the order alone determines the lot
        // read below. MIN returns NULL when no order fits, which converts to 0 and stops at the
        // assertion.
        const QString escolha = QStringLiteral(
            "SELECT MIN(o.id_ordem_compra_gado) FROM kelmo_pec.ordem_compra_gado o\n"
            "  JOIN kelmo_pec.lote_abate l ON l.id_ordem_compra_gado = o.id_ordem_compra_gado\n"
            " WHERE o.codigo_empresa = 1 AND o.id_linha_producao = 11 AND o.situacao = 'RE' AND o.peso_morto = 1\n"
            "   AND o.data_abate BETWEEN ADDDATE(CURDATE(), -3) AND ADDDATE(CURDATE(), 3)\n"
            "   AND (SELECT COUNT(*) FROM kelmo_pec.lote_abate x WHERE x.id_ordem_compra_gado = o.id_ordem_compra_gado) = 1");
        ordem = session->value(escolha).toLongLong();
        // On failure lote is still 0, which is how TearDown knows there is nothing to put back.
        ASSERT_GT(ordem, 0) << "the demo has no received order with one lot around today";
        lote = session->value(QStringLiteral("SELECT id_lote_abate FROM kelmo_pec.lote_abate WHERE id_ordem_compra_gado = %1").arg(ordem)).toLongLong();
        // Goes through text because of the decimal sum. Text that is not a whole number would give
        // 0, which the test refuses at its start.
        cabecas = session->value(QStringLiteral("SELECT SUM(quantidade) FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1")
                                     .arg(ordem)).toString().toInt();
        especie = session->value(QStringLiteral("SELECT MIN(id_especie_gado) FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1")
                                     .arg(ordem)).toString().toLongLong();
        // opening the order writes its row back; the window leaves the lot's prices as they were read
        m_ordem = std::make_unique<testdb::KeepRows>(*session, QStringLiteral("kelmo_pec.ordem_compra_gado"),
                                                     QStringLiteral("id_ordem_compra_gado = %1").arg(ordem));
        m_lote = std::make_unique<testdb::KeepRows>(*session, QStringLiteral("kelmo_pec.lote_abate"), QStringLiteral("id_lote_abate = %1").arg(lote));
        m_precos = std::make_unique<testdb::KeepRows>(*session, QStringLiteral("kelmo_pec.lote_abate_preco"),
                                                      QStringLiteral("id_lote_abate = %1").arg(lote));
        const QString doLote = QStringLiteral("id_lote_abate = %1").arg(lote);
        // Created before the deletes below, while the lot's own weighings and generations are
        // still in the tables.
        m_pesagens = std::make_unique<testdb::KeepRows>(*session, QStringLiteral("kelmo_pec.carcaca_pesagem"), doLote);
        m_geracoes = std::make_unique<testdb::KeepRows>(*session, QStringLiteral("kelmo_pec.geracao_pesagem_carcaca"), doLote);
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.carcaca_pesagem WHERE ") + doLote);
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.geracao_pesagem_carcaca WHERE ") + doLote);
        // The username is the one the test types at the login, and the last column is the
        // employee's flag for generating weighings.
        session->exec(QStringLiteral("INSERT INTO kelmo_rh.funcionario (codigo_funcionario, nome, username, gera_pesagem_carcaca) "
                                     "VALUES (9690001, 'GERENTE DE TESTE', 'GERENTE', 1)"));
    }
    void TearDown() override
    {
        if (session && lote) {
            // Ahead of the deletes, so that they do not run inside a transaction the test left
            // open.
            session->rollbackOpen();
            // The generated rows go before the kept ones are released, or the two sets could meet
            // in the table.
            session->exec(QStringLiteral("DELETE FROM kelmo_pec.carcaca_pesagem WHERE id_lote_abate = %1").arg(lote));
            session->exec(QStringLiteral("DELETE FROM kelmo_pec.geracao_pesagem_carcaca WHERE id_lote_abate = %1").arg(lote));
            session->exec(QStringLiteral("DELETE FROM kelmo_rh.funcionario WHERE codigo_funcionario = 9690001"));
            // Released in the reverse order of their creation, and before the base teardown, since
            // each was built on the fixture's session.
            m_geracoes.reset();
            m_pesagens.reset();
            m_precos.reset();
            m_lote.reset();
            m_ordem.reset();
        }
        CalendarWindow::TearDown();
    }
    qint64 ordem = 0, lote = 0, especie = 0;
    int cabecas = 0;

private:
    std::unique_ptr<testdb::KeepRows> m_ordem, m_lote, m_precos, m_pesagens, m_geracoes;
};

} // namespace

// One handler serves three windows nested in each other. The edit button opens the detail window,
// whose branch triggers the login and then the generator, and each of these calls the handler
// again before the outer branch goes on.
TEST_F(GeracaoNaDemo, GeneratorFromTheLotPageOpensWithTheOrdersHeadsAndGenerates)
{
    ASSERT_GT(cabecas, 0);
    TF_OrdemCompra *w = openCalendarOn(QStringLiteral("Abate Bovinos - Linha 1"));
    ASSERT_TRUE(locate(ordem));
    // Neither -1 can equal the head count, so a generator that never opened fails the comparisons
    // at the end.
    double aberta = -1;
    int geradas = -1;
    ui::dialogs().setModalHandler([&](QWidget *window) {
        if (auto *login = qobject_cast<TF_LoginFaturamento *>(window)) {
            login->edtUsuario->setText(QStringLiteral("GERENTE"));
            login->edtSenha->setText(qEnvironmentVariable("BRELVEX_DB_PASSWORD2"));
            login->B_Ok->click();
        } else if (auto *g = qobject_cast<TF_GeraPesagemCarcaca *>(window)) {
            // Taken before anything is typed, so it is the count the window filled in by itself.
            aberta = g->edtCabecas->Value();
            g->onCabecasExit();                             // the full count is not refused
            g->edtEspecie->setValue(double(especie));
            // Setting a value from code does not move the focus, so the exit handler is called by
            // hand.
            g->onEspecieExit();
            g->edtMedia->setValue(125);
            // Yes is for the question B_Sair raises; the answer goes back to Ok before the window
            // closes.
            answer = ui::mrYes;
            // Despite its name, this is the button that generates: the weighings are counted right
            // after it.
            g->B_Sair->click();
            answer = ui::mrOk;
            geradas = session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.carcaca_pesagem WHERE id_lote_abate = %1").arg(lote)).toInt();
            g->closeForm();
        } else if (auto *d = qobject_cast<TF_OrdemCompraDetalhe *>(window)) {
            d->pgcPaginas->setCurrentWidget(d->tabLotesAbate);
            ASSERT_EQ(d->Q_LoteAbate->fieldByName(QStringLiteral("ID_LOTE_ABATE"))->asInteger(), lote);
            d->lotes->pesagens->Visualizar1->trigger();
            ASSERT_FALSE(d->lotes->btnGeraPesagens->isHidden());
            ASSERT_TRUE(d->lotes->btnGeraPesagens->isEnabled());
            d->lotes->btnGeraPesagens->click();
            // Set only now, for whatever the detail window asks while closing.
            answer = ui::mrNo;
            d->closeForm();
        }
    });
    w->B_Altera->click();
    EXPECT_EQ(aberta, double(cabecas));
    EXPECT_EQ(geradas, cabecas);
    QStringList textos;
    for (const ui::ShownMessage &m : ui::dialogs().shown())
        textos << m.text;
    // The trailing space belongs to the message, and the list is searched for the exact text.
    EXPECT_TRUE(textos.contains(QStringLiteral("Processamento Concluído com Sucesso! "))) << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Valor ultrapassa a Quantidade de Cabeças existente no Lote!")));
}
