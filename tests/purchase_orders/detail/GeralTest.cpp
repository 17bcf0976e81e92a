// The negotiation page's slaughter type and weight basis, the typed commission, the lot-price
// columns by weight basis, the read-only window of a settled order and the grids' pop-up menus.

#include "CalendarWindow.h"

#include "frame/ControlState.h"
#include "purchase_orders/detail/OrdemCompraDetalheBotoes.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>

using namespace orders_test;

namespace {

// Builds the 13 columns that the lot-price test filters: eleven of width 60 in the default band,
// then VALOR_DESCONTO_FUNRURAL and TOTAL in band 2. The distinct width of TOTAL, 80, shows whether
// a column outside the first band was resized.
QList<widgets::GridColumn> colunasDeTeste()
{
    QList<widgets::GridColumn> c;
    for (const char *nome : {"ESPECIE PESAGEM", "CLASSIFICACAO", "DESCONTO_CLASSIFICACAO", "UNIDADE_DESCONTO", "DESCRICAO", "DESC_IDADE",
                             "QUANTIDADE", "RASTREADO", "VALOR_BONUS", "UNIDADE_BONUS", "DESCONTO_PESO", "VALOR_DESCONTO_FUNRURAL"})
        c << widgets::gridColumn(QString::fromLatin1(nome), QString(), 60);
    // last() is still VALOR_DESCONTO_FUNRURAL here, so this must run before TOTAL is appended.
    c.last().band = 2;
    c << widgets::gridColumn(QStringLiteral("TOTAL"), QString(), 80);
    c.last().band = 2;
    return c;
}

} // namespace

TEST(DetalheGeral, LotPriceColumnsFollowTheWeightBasisAndTheAgeGrouping)
{
    // visiveis lists the columns left visible, in grid order, and banda is the sum of their widths
    // in band 0.
    struct Case { const char *tag; bool pesoVivo; bool idade; bool funrural; const char *visiveis; int banda; };
    // The widths show that band 0 is stretched to a fixed total. Live weight leaves three columns
    // there, 3 x 60 = 180, yet 397 is expected, and the Funrural value in band 2 does not change
    // that. Carcass leaves ten or nine, 600 or 540, and both must come to 696.
    const Case cases[] = {
        {"live-weight-shows-the-weight-discount-only", true, true, false, "ESPECIE PESAGEM,QUANTIDADE,DESCONTO_PESO,TOTAL", 397},
        {"typed-funrural-shows-its-value", true, false, true, "ESPECIE PESAGEM,QUANTIDADE,DESCONTO_PESO,VALOR_DESCONTO_FUNRURAL,TOTAL", 397},
        {"carcass-with-age-grouping", false, true, false,
         "ESPECIE PESAGEM,CLASSIFICACAO,DESCONTO_CLASSIFICACAO,UNIDADE_DESCONTO,DESCRICAO,DESC_IDADE,QUANTIDADE,RASTREADO,VALOR_BONUS,"
         "UNIDADE_BONUS,TOTAL",
         696},
        {"carcass-without-age-grouping-hides-the-age", false, false, false,
         "ESPECIE PESAGEM,CLASSIFICACAO,DESCONTO_CLASSIFICACAO,UNIDADE_DESCONTO,DESCRICAO,QUANTIDADE,RASTREADO,VALOR_BONUS,UNIDADE_BONUS,"
         "TOTAL",
         696},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // A new list for each case, because colunasPrecoLote changes the one it is given and
        // hidden columns or new widths would carry over.
        QList<widgets::GridColumn> colunas = colunasDeTeste();
        OrdemCompraDetalheBotoes::colunasPrecoLote(colunas, c.pesoVivo, c.idade, c.funrural);
        QStringList visiveis;
        int banda = 0;
        for (const widgets::GridColumn &col : colunas) {
            if (col.visible)
                visiveis << col.fieldName;
            if (col.visible && col.band == 0)
                banda += col.width;
        }
        // Comparing the joined names checks the order of the columns as well as which ones are
        // visible.
        EXPECT_EQ(visiveis.join(','), QString::fromUtf8(c.visiveis));
        EXPECT_EQ(banda, c.banda);
        EXPECT_EQ(colunas.last().width, 80);                // other bands keep their widths
    }
}

namespace {

// Fixture for the negotiation page. Its tests insert rows under the fixed id 9900831, which limpa
// deletes, so a new kind of test row needs its own DELETE there.
class DetailGeneral : public CalendarWindow
{
protected:
    // The order of the deletes matters: acerto_lote names a settlement and a lot, and
    // carcaca_pesagem names a lot, so these rows go before the ones they point to. Deleting by
    // fixed id does nothing when a test inserted no such row.
    void limpa() override
    {
        session->exec("DELETE FROM kelmo_pec.acerto_lote WHERE id_acerto_lote = 9900831");
        session->exec("DELETE FROM kelmo_pec.acerto WHERE id_acerto = 9900831");
        session->exec("DELETE FROM kelmo_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 9900831");
        session->exec("DELETE FROM kelmo_pec.lote_abate WHERE id_lote_abate = 9900831");
    }
    // Gives the pending order its only test lot. The tests call it before they open the window and
    // before they insert rows that name the lot.
    void lote()
    {
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia) VALUES (9900831, %1, 1)")
                          .arg(pendente));
    }
    // Returns the field of the current row itself, so setValue on it changes what the window is
    // editing. It goes through F_OrdemCompra, hence its use inside the window callbacks.
    db::Field *campo(const char *nome) { return F_OrdemCompra->MainTable.fieldByName(QString::fromUtf8(nome)); }
};

} // namespace

// With no released carcass and no settlement both groups can be changed. This is the counterpart
// of the two locking tests below.
TEST_F(DetailGeneral, SlaughterTypeAndWeightBasisFollowTheWeightBasisTab)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        EXPECT_TRUE(d->rgTipoAbate->isEnabled());
        EXPECT_TRUE(d->rgNegociacao->isEnabled());
        EXPECT_TRUE(d->DBCheckRastreado->controlReadOnly());

        // the live-weight tab of the lot prices follows the weight basis
        d->rgNegociacao->setItemIndex(1);
        d->cxDBRadioGroupNegociacaoClick();
        EXPECT_TRUE(d->lotes->pgcPrecosLote->isTabVisible(d->lotes->pgcPrecosLote->indexOf(d->lotes->tabPesoVivo)));
        d->rgNegociacao->setItemIndex(0);
        d->cxDBRadioGroupNegociacaoClick();
        EXPECT_FALSE(d->lotes->pgcPrecosLote->isTabVisible(d->lotes->pgcPrecosLote->indexOf(d->lotes->tabPesoVivo)));
        // A page change must not lock the slaughter type either, as it does in the next test.
        d->pgcPaginas->setCurrentWidget(d->tabObservacao);
        EXPECT_TRUE(d->rgTipoAbate->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DetailGeneral, ACarcassReleasedIntoThePlantFixesSlaughterTypeAndWeightBasis)
{
    lote();
    // The weighing belongs to the lot just inserted and has liberado_entrada = 1. These rows are
    // there before the window opens, so the groups must be locked from the start.
    session->exec("INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, liberado_entrada) "
                  "VALUES (9900831, 9900831, 130, 1)");
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        EXPECT_FALSE(d->rgTipoAbate->isEnabled());
        EXPECT_FALSE(d->rgNegociacao->isEnabled());
        d->pgcPaginas->setCurrentWidget(d->tabObservacao);  // and on every page change
        EXPECT_FALSE(d->rgTipoAbate->isEnabled());
        // The lock is on the radio group, not on the panel that holds it, so anything else in the
        // panel stays usable.
        EXPECT_TRUE(d->pnlTipoAbate->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The demo's producer keeps no third-party stock location: slaughter by others is refused with the
// warning and the responsible panel shows.
TEST_F(DetailGeneral, SlaughterByOthersAsksForTheProducersThirdPartyStock)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        d->rgTipoAbate->setItemIndex(1);
        // Calling the handler directly lets the exception reach the test. The checks that follow
        // show that the refusal does not take the choice back: the field already holds "T" and the
        // panel is showing.
        EXPECT_THROW(d->cxDBRadioGroup1Click(), db::SilentAbort);
        EXPECT_EQ(campo("TIPO_ABATE")->asString(), "T");
        // isVisibleTo asks whether the panel would show if the window did, so the result does not
        // depend on the window being on screen.
        EXPECT_TRUE(d->PNL_ResponsavelAbate->isVisibleTo(d));
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" para o Pecuarista ")))
            << lastMessage().toStdString();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DetailGeneral, AFixedCommissionAdviserShowsTheCommissionValueOnTheLotsPage)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        struct Case { const char *tag; int codigo; bool digita; };
        // Both advisers are tried in one window, the fixed-value one first, so the second case
        // proves that the commission controls are hidden again and not merely never shown.
        const Case cases[] = {{"fixed-value-adviser", 6101, true}, {"percentage-adviser", 6102, false}};
        for (const Case &c : cases) {
            SCOPED_TRACE(c.tag);
            campo("Código Assessor")->setValue(c.codigo);
            // Setting the field from code moves no focus, so the exit handler that looks at the
            // adviser has to be called by hand.
            d->onAssessorExit();
            EXPECT_EQ(d->digita_comissao, c.digita) << lastMessage().toStdString();
            // Visibility is asked relative to the lots page, not the window: a page that is not
            // the current one is hidden, and the answer relative to the window would be false in
            // both cases.
            EXPECT_EQ(d->lotes->DBE_Comissao->isVisibleTo(d->tabLotesAbate), c.digita);
            EXPECT_EQ(d->lotes->lb_Comissao->isVisibleTo(d->tabLotesAbate), c.digita);
        }
        // the rules that find these controls by name reach the one the user sees
        for (const char *nome : {"lb_Comissao", "DBE_Comissao", "pnlTipoAbate", "cxDBRadioGroup1", "cxDBRadioGroupNegociacao",
                                 "DBCheckDesconsideraDespesaAcessoria"})
            EXPECT_EQ(d->findChildren<QWidget *>(QLatin1String(nome)).size(), 1) << nome;
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DetailGeneral, TheIntegrationFieldWorksOnTheRuralProperty)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        // The two handlers are called as a pair around the change: enter first, then the new rural
        // property, then exit, after which the state and the property's name must be filled in.
        d->edtIdOrdemCompraIntegracao->onEnter(d->edtIdOrdemCompraIntegracao);
        campo("ID_PROPRIEDADE_RURAL")->setValue(4002);
        d->edtIdOrdemCompraIntegracao->onExit(d->edtIdOrdemCompraIntegracao);
        EXPECT_EQ(campo("UF")->asString(), "MT");
        EXPECT_FALSE(campo("Propriedade Rural")->asString().isEmpty());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DetailGeneral, AnOrderWhoseLotHasAClosedSettlementIsShownReadOnly)
{
    lote();
    // The settlement is closed and not cancelled. The acerto_lote row below ties it to the order's
    // lot.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado) VALUES (9900831, %1, 1, 0)")
                      .arg(pendente));
    session->exec("INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (9900831, 9900831, 9900831)");
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        // Entry controls and the grid are checked through their read-only flag and buttons through
        // isEnabled, because the window locks the two kinds differently.
        EXPECT_TRUE(d->edtAssessor->controlReadOnly());
        EXPECT_FALSE(d->btnIncluiItem->isEnabled());
        EXPECT_FALSE(d->btnIncluiFormaPagamento->isEnabled());
        EXPECT_FALSE(d->chkPesarBalanca->isEnabled());
        EXPECT_FALSE(d->rgNegociacao->isEnabled());
        EXPECT_TRUE(d->grd_FormaPagamento->gridReadOnly());
        // The one control here that must stay enabled.
        EXPECT_TRUE(d->B_Sair->isEnabled());
        // The pop-up entries are actions, not widgets, so disabling the controls does not reach
        // them and each is looked up by name.
        for (const char *nome : {"Adiciona1", "Adiciona2", "Exclui5", "Detalhes1"}) {
            auto *a = d->findChild<QAction *>(QLatin1String(nome));
            ASSERT_NE(a, nullptr) << nome;
            EXPECT_FALSE(a->isEnabled()) << nome;
        }
        // the company that does not print the accessory expenses hides their check box; a
        // settlement that is not cancelled fixes it
        EXPECT_FALSE(d->DBCheckDesconsideraDespesaAcessoria->isEnabled());
        d->pgcPaginas->setCurrentWidget(d->tabObservacao);  // a page change opens nothing again
        EXPECT_FALSE(d->rgNegociacao->isEnabled());
        EXPECT_FALSE(d->rgTipoAbate->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DetailGeneral, TheAdvancesMenuClicksTheAdvanceButtons)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        QList<OrdemCompraAdiantamento::Acao> pedidos;
        // Replaces the advance editor with a recorder, so the test sees which action was asked for
        // and no editor opens.
        d->editorAdiantamento = [&](OrdemCompraAdiantamento::Acao acao, db::Query *) { pedidos << acao; };
        auto *adiciona = d->findChild<QAction *>(QStringLiteral("Adiciona2"));
        ASSERT_NE(adiciona, nullptr);
        // Qt ignores click() on a disabled button, so without this check a disabled button would
        // look like a menu entry that is not connected.
        ASSERT_TRUE(d->btnIncluiAdiantamento->isEnabled());
        adiciona->trigger();
        ASSERT_EQ(pedidos.size(), 1);
        EXPECT_EQ(pedidos.first(), OrdemCompraAdiantamento::Acao::Inclui);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DetailGeneral, TheAgeColumnOfTheLotPricesFollowsTheCompanysGroupingAndTheTab)
{
    // Must come before the UPDATE below, after which the parameter's earlier value can no longer
    // be read.
    keep("kelmo_pec.parametro_ordem_compra_gado", "acerto_por_idade_animal");
    // Returns whether the age column is visible. A missing column is reported as a failure of its
    // own, because the false returned with it would otherwise satisfy the checks that expect a
    // hidden column. ASSERT cannot be used here, since it returns no value.
    auto idadeVisivel = [](TF_OrdemCompraDetalhe *d) {
        for (const widgets::GridColumn &c : d->lotes->grdPrecosLote->columns())
            if (c.fieldName == u"DESC_IDADE")
                return c.visible;
        ADD_FAILURE() << "no age column";
        return false;
    };
    for (int agrupa : {0, 1}) {
        SCOPED_TRACE(agrupa);
        session->exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET acerto_por_idade_animal = %1 WHERE codigo_empresa = 1")
                          .arg(agrupa));
        // The window is opened anew for each value, after the UPDATE, so the whole opening works
        // with the parameter under test.
        naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
            EXPECT_EQ(d->AgruparPorIdade(), agrupa == 1);
            d->pgcPaginas->setCurrentWidget(d->tabLotesAbate);
            EXPECT_EQ(idadeVisivel(d), agrupa == 1);
            // The tab's visibility follows the order's weight basis, so it is forced on before it
            // is selected.
            d->lotes->pgcPrecosLote->setTabVisible(d->lotes->pgcPrecosLote->indexOf(d->lotes->tabPesoVivo), true);
            d->lotes->pgcPrecosLote->setCurrentWidget(d->lotes->tabPesoVivo);
            // Hidden for both parameter values: the live-weight tab wins over the age grouping, as
            // in the first case of the column test, where idade is true and DESC_IDADE is still
            // missing.
            EXPECT_FALSE(idadeVisivel(d));
        });
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// "&Novo" from a window left read-only opens everything again for the next order.
TEST_F(DetailGeneral, NewOrderAfterAReadOnlyOneIsEditableWithThePendingButtons)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        // Puts the window in the read-only state directly, without the settlement rows. The menu
        // action is disabled separately on the next line because it is not one of the window's
        // widgets.
        HabilitaControles(d, false);
        d->findChild<QAction *>(QStringLiteral("Adiciona1"))->setEnabled(false);
        d->B_NovoClick(d->B_Novo);
        // Everything below describes a new order, so the test stops here if the row did not reach
        // Insert, and prints the last message as the likely reason.
        ASSERT_EQ(F_OrdemCompra->MainTable.state(), db::DataSetState::Insert) << lastMessage().toStdString();
        EXPECT_FALSE(d->edtAssessor->controlReadOnly());
        EXPECT_TRUE(d->edtAssessor->isEnabled());
        EXPECT_TRUE(d->btnIncluiItem->isEnabled());
        EXPECT_TRUE(d->findChild<QAction *>(QStringLiteral("Adiciona1"))->isEnabled());
        EXPECT_EQ(d->btnFechar->toolTip(), "Fecha Ordem Compra");
        EXPECT_FALSE(d->grd_FormaPagamento->gridReadOnly());
        EXPECT_EQ(testsupport::deadControls(d), QStringList());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DetailGeneral, TheBonusProgrammeShowsTheOrdersBonusesAndTheLotsGrossValue)
{
    keep("kelmo_pec.parametro_ordem_compra_gado", "programa_bonus");
    for (int programa : {0, 1}) {
        SCOPED_TRACE(programa);
        session->exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET programa_bonus = %1 WHERE codigo_empresa = 1").arg(programa));
        naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
            // The bonus check box is judged relative to the window, while the loyalty bonus below
            // is judged relative to its own page, which need not be the current one.
            EXPECT_EQ(d->chkProgramaBonus->isVisibleTo(d), programa == 1);
            EXPECT_EQ(d->findChild<QWidget *>(QStringLiteral("edtBonusFidelidade"))->isVisibleTo(d->tabLotesAbate), programa == 1);
            auto *total = d->findChild<QWidget *>(QStringLiteral("edtTotalGeral"));
            QLabel *rotulo = nullptr;
            // The label is found through the form layout that holds the total field; indexOf gives
            // -1 for the layouts that do not. If none holds it, rotulo stays null and the ASSERT
            // below ends the callback before it is read.
            for (QFormLayout *f : d->tabLotesAbate->findChildren<QFormLayout *>())
                if (f->indexOf(total) >= 0)
                    rotulo = qobject_cast<QLabel *>(f->labelForField(total));
            ASSERT_NE(rotulo, nullptr);
            EXPECT_EQ(rotulo->text(), programa == 1 ? "Valor Bruto" : "Valor Total");
        });
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
