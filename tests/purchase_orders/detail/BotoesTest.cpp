// The detail window's button table and the lock of an approved order.

#include "CalendarWindow.h"

#include "purchase_orders/detail/OrdemCompraDetalheBotoes.h"
#include "purchase_orders/monitoring/TF_OrdemCompraDetalheMonitoramento.h"
#include "purchase_orders/order/Comandos.h"

#include <QBrush>

using namespace orders_test;
using namespace OrdemCompraDetalheBotoes;
using I = OrdemCompraCalendario::Imagem;

namespace {

// Each button as "enabled|picture|hint"; "=" for enabled left as it is.
std::string texto(const OrdemCompraCalendario::EstadoBotao &b)
{
    // The names stand in the order of the Imagem enum, because the enumerator's number is the
    // index. An enumerator added or moved there must be added or moved here too, or the texts name
    // the wrong picture.
    const char *imagens[] = {"Fechar", "Cancelar", "Calcular", "Aprovar", "Retorna"};
    // habilitado has three outcomes: unset gives "=", true gives "1", false gives "0". A disabled
    // button with the approval picture reads "0|Aprovar|Aprova Ordem Compra".
    return std::string(b.habilitado ? (*b.habilitado ? "1" : "0") : "=") + "|" + imagens[int(b.imagem)] + "|" + b.dica;
}

// The same three-way reading as in texto(), for the controls that carry no picture or hint.
std::string opcional(std::optional<bool> v) { return v ? (*v ? "1" : "0") : "="; }

// One row of the button table: the situation, the modification and the rights go into estado(),
// the remaining members are what must come out. When naTabela is false, botoes and outros are not
// read and may stay empty.
struct TabelaCase
{
    const char *tag;
    const char *situacao;
    // nullopt, meaning no modification, differs from 0 or a negative number: a closed order has a
    // table entry without a modification and with number 7, but none with 0 or -1.
    std::optional<qint64> modifica;
    Direitos direitos;
    // False expects estado() to return an empty optional, which leaves the controls as the
    // window's design set them.
    bool naTabela;
    // In the order close, cancel, approve, the same positions as in the situacao array of the
    // result. A position keeps its place even when its picture turns into Retorna.
    std::array<const char *, 3> botoes;
    // modificar, tabela de desconto, mercado futuro, formas de pagamento, edição, inclui item, altera itens
    const char *outros;
};

// The two extremes of the rights. Running "FE" and "AP" with both shows which buttons depend on a
// right: undoing a closing stays enabled without one, approving and undoing an approval do not.
const Direitos todos{true, true, true}, nenhum{false, false, false};

// The last text of a row has one character per control, in the order given at the field. "110=0R1"
// for "RE" reads: modify on, discount table on, futures market off, payment forms left alone,
// their editing off, item inclusion decided by the rule, item changes on. The fifth character
// comes from a plain bool, so it cannot be "=".
const TabelaCase tabela[] = {
    {"pending-closes-and-cancels", "PE", std::nullopt, nenhum, true,
     {"1|Fechar|Fecha Ordem Compra", "1|Cancelar|Cancela Aprovação", "0|Aprovar|Aprova Ordem Compra"}, "=111111"},
    {"closed-undoes-and-approves-by-right", "FE", std::nullopt, todos, true,
     {"1|Retorna|Desfazer fechamento", "1|Cancelar|Cancela Aprovação", "1|Aprovar|Aprova Ordem Compra"}, "010=0=="},
    {"closed-without-rights", "FE", std::nullopt, nenhum, true,
     {"1|Retorna|Desfazer fechamento", "0|Cancelar|Cancela Aprovação", "0|Aprovar|Aprova Ordem Compra"}, "000=0=="},
    {"closed-after-modification", "FE", 7, todos, true,
     {"0|Fechar|Desfazer fechamento", "1|Cancelar|Cancela Aprovação", "1|Retorna|Aprova Ordem Compra"}, "0101011"},
    {"closed-modification-zero-keeps-design", "FE", 0, todos, false, {}, ""},
    {"closed-modification-negative-keeps-design", "FE", -1, todos, false, {}, ""},
    {"cancelled-undoes", "CA", std::nullopt, nenhum, true,
     {"0|Fechar|Fecha Ordem Compra", "1|Retorna|Desfazer cancelamento", "0|Aprovar|Aprova Ordem Compra"}, "010=0=="},
    {"calculated-offers-nothing", "AC", std::nullopt, todos, true,
     {"0|Fechar|Fecha Ordem Compra", "0|Cancelar|Cancela Aprovação", "0|Aprovar|Aprova Ordem Compra"}, "010=0=="},
    {"approved-undoes-by-right-and-modifies", "AP", std::nullopt, todos, true,
     {"0|Fechar|Fecha Ordem Compra", "1|Cancelar|Cancela Aprovação", "1|Retorna|Desfazer aprovação"}, "110=0=="},
    {"approved-without-rights", "AP", std::nullopt, nenhum, true,
     {"0|Fechar|Fecha Ordem Compra", "0|Cancelar|Cancela Aprovação", "0|Retorna|Desfazer aprovação"}, "100=0=="},
    {"received-modifies-and-adds-by-rule", "RE", std::nullopt, todos, true,
     {"0|Fechar|Fecha Ordem Compra", "0|Cancelar|Cancela Aprovação", "0|Aprovar|Aprova Ordem Compra"}, "110=0R1"},
    {"unknown-situation-keeps-design", "XX", std::nullopt, todos, false, {}, ""},
    {"empty-situation-keeps-design", "", std::nullopt, todos, false, {}, ""},
};

} // namespace

// Calls estado() directly, without a window or a database, so a failure here lies in the table and
// not in the way the window applies it.
TEST(DetalheBotoes, TableBySituationAndModification)
{
    for (const TabelaCase &c : tabela) {
        SCOPED_TRACE(c.tag);
        const auto e = estado(QString::fromUtf8(c.situacao), c.modifica, c.direitos);
        // An assertion and not an expectation, because the code below reads through the optional.
        // A mismatch ends the whole test, so the rows after it are not checked in that run.
        ASSERT_EQ(e.has_value(), c.naTabela);
        if (!e)
            continue;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(texto(e->situacao[i]), c.botoes[i]);
        // Joined in the order of the outros field. The rule flag for including an item wins over
        // the optional beside it: with the flag set the text shows "R", whatever incluiItem holds.
        const std::string outros = opcional(e->modificar) + opcional(e->tabelaDesconto) + opcional(e->mercadoFuturo)
            + opcional(e->formaPagamento) + (e->editaFormaPagamento ? "1" : "0")
            + (e->incluiItemPelaRegra ? std::string("R") : opcional(e->incluiItem)) + opcional(e->alteraItens);
        EXPECT_EQ(outros, c.outros);
    }
}

// The same situation can lock in one variant and not in another: "CA" locks under Exibe but not
// under Botoes, "FE" under Botoes but not under Aprovacao.
TEST(DetalheBotoes, LockVariantsBySituation)
{
    // formas is compared only in rows that expect a lock; in the others its value has no effect.
    struct Case { const char *tag; Bloqueio variante; const char *situacao; bool existeAcerto; bool bloqueia; bool formas; };
    // For a received order, Exibe locks the payment forms only when a settlement exists, while
    // Botoes locks them without one. The three "RE" rows hold this difference in place.
    const Case cases[] = {
        {"show-locks-approved-with-payments", Bloqueio::Exibe, "AP", false, true, true},
        {"show-locks-received-payments-only-with-settlement", Bloqueio::Exibe, "RE", false, true, false},
        {"show-received-with-settlement", Bloqueio::Exibe, "RE", true, true, true},
        {"show-locks-cancelled-without-payments", Bloqueio::Exibe, "CA", false, true, false},
        {"show-leaves-pending", Bloqueio::Exibe, "PE", false, false, false},
        {"buttons-lock-received-payments", Bloqueio::Botoes, "RE", false, true, true},
        {"buttons-leave-cancelled", Bloqueio::Botoes, "CA", false, false, false},
        {"buttons-lock-closed-without-payments", Bloqueio::Botoes, "FE", false, true, false},
        {"approval-leaves-closed", Bloqueio::Aprovacao, "FE", false, false, false},
        {"approval-locks-approved", Bloqueio::Aprovacao, "AP", false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(bloqueia(c.variante, QString::fromUtf8(c.situacao)), c.bloqueia);
        // The question about payment forms is asked only after bloqueia() is expected to say yes,
        // so its answer for an unlocked order is left open by this test.
        if (c.bloqueia)
            EXPECT_EQ(bloqueiaFormaPagamento(c.variante, QString::fromUtf8(c.situacao), c.existeAcerto), c.formas);
    }
}

namespace {

// Prepares the pending order by direct SQL, so that the window meets a given situation or item
// when it opens, without going through the actions that would normally lead there.
class DetailButtons : public CalendarWindow
{
protected:
    // Changes the stored row and not an open window, so the tests call it before
    // naJanelaDetalhe().
    void situacao(const char *sigla)
    {
        session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET situacao = '%1' WHERE id_ordem_compra_gado = %2")
                          .arg(QLatin1String(sigla))
                          .arg(pendente));
    }
    // Items go before the species, since item() gives each of them species 9900801 and the other
    // order would remove a species still in use.
    void limpa() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(pendente));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.especie_gado WHERE id_especie_gado = 9900801"));
    }
    // Adds an item to the pending order. Only the key and the situation vary; quantity, weight and
    // price are fixed, as no test here looks at them.
    void item(qint64 id, const char *situacao)
    {
        // The species is inserted only if it is not there yet, so a test can call item() more than
        // once. With items 9900901 and 9900902, the first call creates species 9900801 and the
        // second finds it.
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.especie_gado (id_especie_gado, descricao) SELECT 9900801, 'ZZ Boi' FROM DUAL "
                                     "WHERE NOT EXISTS (SELECT 1 FROM kelmo_pec.especie_gado WHERE id_especie_gado = 9900801)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
                                     "id_especie_gado, quantidade, peso_medio, valor_arroba, situacao) VALUES (%1, %2, 9900801, 10, 18, 300, '%3')")
                          .arg(id)
                          .arg(pendente)
                          .arg(QLatin1String(situacao)));
    }
};

} // namespace

// The window's side of the "PE" row of the table: approval is disabled but keeps its own picture,
// and no lock touches the header fields or the payment forms.
TEST_F(DetailButtons, PendingOrderOffersCloseAndCancelAndKeepsItsControlsEditable)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        EXPECT_TRUE(d->btnFechar->isEnabled());
        EXPECT_EQ(d->btnFechar->toolTip(), "Fecha Ordem Compra");
        EXPECT_TRUE(d->btnCancelar->isEnabled());
        EXPECT_FALSE(d->btnAprovar->isEnabled());
        EXPECT_EQ(d->btnAprovar->property("imagem").toInt(), int(I::Aprovar));
        EXPECT_TRUE(d->btnIncluiFormaPagamento->isEnabled());
        EXPECT_FALSE(d->grd_FormaPagamento->gridReadOnly());
        EXPECT_TRUE(d->edtAssessor->isEnabled());
        EXPECT_TRUE(d->edtNumeroTAC->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Freshly opened, an approved order keeps its payment forms locked; after a state action of the
// window (AtivaBotoes) they are editable again unless the company locks the negotiation.
TEST_F(DetailButtons, ApprovedOrderIsLockedOnShowAndItsPaymentFormsReopenAfterAnAction)
{
    // Written before the window opens, because the lock under test is the one applied on show.
    situacao("AP");
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        EXPECT_EQ(d->btnAprovar->toolTip(), "Desfazer aprovação");
        EXPECT_EQ(d->btnAprovar->property("imagem").toInt(), int(I::Retorna));
        // Compared with the window's own right and not with a fixed value, so the check holds
        // whether or not the test's user may approve.
        EXPECT_EQ(d->btnAprovar->isEnabled(), d->direitos.aprovar);
        EXPECT_FALSE(d->btnFechar->isEnabled());
        EXPECT_TRUE(d->btnModificar->isEnabled());
        // The list names QWidget pointers as its type so that edits and buttons of different
        // classes can share one loop.
        for (QWidget *w : std::initializer_list<QWidget *>{d->edtAssessor, d->edtPecuarista, d->edtPropriedade, d->btnBuscaPecuarista,
                                                           d->btnAlteraItem, d->btnExcluiItem, d->edtDataAbate, d->edtNumeroTAC})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(d->btnIncluiFormaPagamento->isEnabled());
        EXPECT_TRUE(d->grd_FormaPagamento->gridReadOnly());
        EXPECT_TRUE(d->edtMoeda->isEnabled());              // the negotiation stays open

        // The second lock after the one on show. It reopens the payment forms and leaves the
        // adviser field locked, so the two passes must not be merged into one rule.
        d->AtivaBotoes();
        EXPECT_TRUE(d->btnIncluiFormaPagamento->isEnabled());
        EXPECT_TRUE(d->btnExcluiFormaPagamento->isEnabled());
        EXPECT_FALSE(d->grd_FormaPagamento->gridReadOnly());
        EXPECT_FALSE(d->edtAssessor->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Counterpart of the test before it: with the company's parameter set, the same AtivaBotoes() call
// leaves the payment forms locked, closes the currency as well, and opens the slaughter date.
TEST_F(DetailButtons, LockedNegotiationKeepsPaymentFormsAndCurrencyClosedButFreesTheDates)
{
    keep("kelmo_pec.parametros", "bloq_negociacao_oc_aprovada");
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET bloq_negociacao_oc_aprovada = 1 WHERE codigo_empresa = 1"));
    situacao("AP");
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        d->AtivaBotoes();
        EXPECT_FALSE(d->btnIncluiFormaPagamento->isEnabled());
        EXPECT_FALSE(d->edtMoeda->isEnabled());
        EXPECT_FALSE(d->b_moeda->isEnabled());
        EXPECT_TRUE(d->edtDataAbate->isEnabled());
        // the slaughter type stays locked through a page change
        EXPECT_FALSE(d->rgTipoAbate->isEnabled());
        // Changing the page runs the window's page code, which must not enable the slaughter type
        // again.
        d->pgcPaginas->setCurrentWidget(d->tabObservacao);
        EXPECT_FALSE(d->rgTipoAbate->isEnabled());
        EXPECT_FALSE(d->rgNegociacao->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The window's side of the "closed-modification-zero-keeps-design" row: estado() returns nothing
// for "FE" with number 0, so no button is touched and the four stay disabled as designed.
TEST_F(DetailButtons, ClosedOrderWithModificationZeroKeepsTheDesignsDisabledButtons)
{
    situacao("FE");
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET id_modifica_oc = 0 WHERE id_ordem_compra_gado = %1").arg(pendente));
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        for (QWidget *w : std::initializer_list<QWidget *>{d->btnFechar, d->btnCancelar, d->btnAprovar, d->btnModificar})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Uses one item of each kind, since a grid that painted every row red, or none, would pass with a
// single one.
TEST_F(DetailButtons, ItemsAwaitingPriceReleaseAreDrawnInRed)
{
    item(9900901, "A");
    item(9900902, "O");
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        auto *model = d->grdItens->model();
        ASSERT_EQ(model->rowCount(), 2);
        QStringList situacoes;
        for (int row = 0; row < 2; ++row) {
            // A row without a colour of its own returns no brush; value() then gives a default
            // QBrush, whose colour is black, so the comparison with red is simply false.
            const QColor cor = model->data(model->index(row, 0), Qt::ForegroundRole).value<QBrush>().color();
            const db::Field *f = d->Q_Item_Ordem_Compra_Gado->fieldByName(QStringLiteral("SITUACAO"));
            const QString situacao = d->Q_Item_Ordem_Compra_Gado->valueAt(row, f->index()).toString();
            // Compares two booleans, which checks both directions: "A" must be red and any other
            // situation must not be.
            EXPECT_EQ(cor == QColor(Qt::red), situacao == u"A") << situacao.toStdString();
            situacoes << situacao;
        }
        // Sorted first because the order of the rows is not part of this test. The comparison then
        // proves that both items were really visited.
        situacoes.sort();
        EXPECT_EQ(situacoes, QStringList({"A", "O"}));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Starts with the monitoring page hidden, then turns the integration on while the window is open
// and expects the page, its query and the receipt property tab to follow.
TEST_F(DetailButtons, MonitoringPageAndTacNumbersFollowTheIntegrationAndTheSituation)
{
    keep("kelmo_pec.parametro_ordem_compra_gado", "utiliza_integracao_niceplanet");
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        EXPECT_FALSE(d->pgcPaginas->isTabVisible(d->pgcPaginas->indexOf(d->tabMonitoramento)));
        session->exec(QStringLiteral("UPDATE kelmo_pec.parametro_ordem_compra_gado SET utiliza_integracao_niceplanet = 1 WHERE codigo_empresa = 1"));
        // The parameter was changed by SQL behind the window's back, so its query is reopened with
        // the company's key before AtivaMonitoramento() decides from it.
        comandos::reabre(d->contexto().parametroCompra, {{"CODIGO_EMPRESA", 1}});
        d->AtivaMonitoramento();
        EXPECT_TRUE(d->pgcPaginas->isTabVisible(d->pgcPaginas->indexOf(d->tabMonitoramento)));
        EXPECT_TRUE(d->pgcNegociacao->isTabVisible(d->pgcNegociacao->indexOf(d->tbPropriedadeRecebimento)));
        EXPECT_TRUE(d->Monitoramento->Q_OrdemCompraMonitoramento->isActive());
        EXPECT_TRUE(d->edtNumeroTAC->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Checks that entering a page reads its data again and does not merely show what was loaded on
// opening.
TEST_F(DetailButtons, EnteringThePagesReopensTheirData)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        // Inserted once the window is already open, so the item can be counted below only if the
        // items query is run again.
        item(9900903, "O");
        // A tab widget reports no change when the requested page is already current, so the test
        // leaves for another page before it enters the negotiation page.
        d->pgcPaginas->setCurrentWidget(d->tabRecebimento);
        d->pgcPaginas->setCurrentWidget(d->tabNegociacao);
        EXPECT_EQ(d->Q_Item_Ordem_Compra_Gado->recordCount(), 1);
        d->pgcPaginas->setCurrentWidget(d->tabLotesAbate);
        EXPECT_TRUE(d->Q_LoteAbate->isActive());
        // Reopening the pages' queries must not end the editing of the order itself.
        EXPECT_EQ(F_OrdemCompra->MainTable.state(), db::DataSetState::Edit);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
