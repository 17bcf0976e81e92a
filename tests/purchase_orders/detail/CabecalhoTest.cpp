// The header's receipt producer and property, the live-weight negotiation and the tax schedule
// values of the items after a property change, on the stand-in.

#include "CalendarWindow.h"

#include "purchase_orders/detail/NegociacaoPesoVivo.h"

#include <QKeyEvent>

using namespace orders_test;

// Checks the calculation by itself, with plain numbers; the window's use of it is tested at the
// end of the file.
TEST(NegociacaoPesoVivo, FiguresFromTheWeighings)
{
    struct Case { const char *tag; double origem, rendimento, balancao, abate; int cabecas; double real, viagem, sobra; };
    // The third case: yield 7650 / 15000 = 51%; travel loss (15000 - 14700) / 30 = 10 per head.
    // For the last figure the negotiated yield becomes a fraction rounded to two places, 0.524 to
    // 0.52, so (7800 - 7650) / 30 = 5, where the unrounded yield would give 7. The second case
    // shows that an origin of zero avoids the division but still gives negative losses, -14800 /
    // 30 = -493.33.
    const Case cases[] = {
        {"no-weighing-gives-zeros", 15000, 52, 14800, 0, 0, 0, 0, 0},
        {"origin-zero-gives-no-yield", 0, 52, 14800, 7600, 30, 0, -493.33, -253.33},
        {"yield-over-origin-and-losses-per-head", 15000, 52.4, 14700, 7650, 30, 51.0, 10.0, 5.0},
        {"negotiated-yield-rounded-to-two-places", 10000, 50.456, 10000, 5000, 10, 50.0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        const NegociacaoPesoVivo n = NegociacaoPesoVivo::calcula(c.origem, c.rendimento, c.balancao, c.abate, c.cabecas);
        EXPECT_NEAR(n.rendimentoReal, c.real, 1e-9);
        EXPECT_NEAR(n.quebraPesoViagem, c.viagem, 1e-9);
        EXPECT_NEAR(n.quebraSobra, c.sobra, 1e-9);
    }
}

namespace {

// Reads the order's fields through campo() and the stored item through pauta(), so a test can tell
// a value held by the window from one already written.
class DetailHeader : public CalendarWindow
{
protected:
    // Items and schedule rows go before the species, as both refer to it.
    void limpa() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.item_ordem_compra_gado WHERE id_ordem_compra_gado = %1").arg(pendente));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.pauta_compra_gado WHERE id_pauta_compra_gado BETWEEN 9900801 AND 9900899"));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.especie_gado WHERE id_especie_gado = 9900801"));
    }
    db::Field *campo(const char *nome) { return F_OrdemCompra->MainTable.fieldByName(QString::fromUtf8(nome)); }
    // Asks the database and not the window's items query, which could show a new value that was
    // not yet written.
    QVariant pauta()
    {
        return session->value(QStringLiteral("SELECT valor_pauta FROM kelmo_pec.item_ordem_compra_gado WHERE id_item_ordem_compra_gado = 9900801"));
    }
};

} // namespace

// Covers the two exits of the receipt side in sequence, each step starting from the values the
// step before it left in the row.
TEST_F(DetailHeader, ReceiptProducerAndPropertyFillTheirNamesAndRefuseUnrelatedOnes)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        // F3 in the property field clicks its button, which wants the producer first
        int key = Qt::Key_F3;
        // The handler takes the key by reference and sets it to 0 once it has dealt with it, which
        // is how the test sees that F3 was used up.
        d->edtPropriedadeReceb->onKeyDown(d->edtPropriedadeReceb, key, Qt::NoModifier);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(lastMessage(), "Informe o pecuarista!!");

        // The exit handler turns the typed code into the owner's id and name: 6002 gives owner
        // 3002.
        campo("CODIGO_ENTIDADE_RECEB")->setValue(6002);
        d->onPecuaristaRecebExit();
        EXPECT_EQ(campo("ID_ENTIDADE_PROPRIETARIO_RECEB")->asInteger(), 3002);
        EXPECT_FALSE(campo("NOME_ENTIDADE_RECEB")->asString().isEmpty());
        campo("ID_PROPRIEDADE_RURAL_RECEB")->setValue(4003);
        d->onPropriedadeRecebExit();
        EXPECT_EQ(campo("DESC_PROPRIEDADE_RECEBIMENTO")->asString(), "Fazenda Santa Helena");

        campo("CODIGO_ENTIDADE_RECEB")->setValue(6101);            // an adviser: the code stays, the name goes
        d->onPecuaristaRecebExit();
        EXPECT_EQ(lastMessage(), "O Código selecionado não é um pecuarista válido! ");
        EXPECT_EQ(campo("CODIGO_ENTIDADE_RECEB")->asInteger(), 6101);
        EXPECT_TRUE(campo("NOME_ENTIDADE_RECEB")->isNull());

        // An empty code is a valid entry: it removes the owner's id along with it.
        campo("CODIGO_ENTIDADE_RECEB")->clear();
        d->onPecuaristaRecebExit();
        EXPECT_TRUE(campo("ID_ENTIDADE_PROPRIETARIO_RECEB")->isNull());
        // Zero counts as no property, so the description is emptied.
        campo("ID_PROPRIEDADE_RURAL_RECEB")->setValue(0);
        d->onPropriedadeRecebExit();
        EXPECT_TRUE(campo("DESC_PROPRIEDADE_RECEBIMENTO")->isNull());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DetailHeader, AnotherPropertyRefreshesTheItemsTaxScheduleAndTheSameOneDoesNot)
{
    session->exec("INSERT INTO kelmo_pec.especie_gado (id_especie_gado, descricao) VALUES (9900801, 'ZZ Boi')");
    // The item starts with a schedule value of 1, which none of the schedule rows below has, so an
    // unwanted refresh would show.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, "
                                 "id_especie_gado, quantidade, peso_medio, valor_arroba, valor_pauta, situacao) "
                                 "VALUES (9900801, %1, 9900801, 10, 18, 300, 1, 'O')").arg(pendente));
    // One value per state, all for the same species: 210.5 can only come from the row of the new
    // property's state, MT.
    session->exec("INSERT INTO kelmo_pec.pauta_compra_gado (id_pauta_compra_gado, uf, id_especie_gado, valor) VALUES "
                  "(9900801, 'MT', 9900801, 210.5), (9900802, 'GO', 9900801, 220.5), (9900803, 'TO', 9900801, 230.5)");
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        // Enter has to come before each exit, as the items are refreshed only when the property
        // differs between the two.
        d->onPropriedadeEnter();
        d->onPropriedadeExit();                                     // the same property: nothing changes
        EXPECT_EQ(pauta().toDouble(), 1.0);

        d->onPropriedadeEnter();
        campo("ID_PROPRIEDADE_RURAL")->setValue(4002);
        d->onPropriedadeExit();
        EXPECT_EQ(campo("UF")->asString(), "MT");
        EXPECT_EQ(pauta().toDouble(), 210.5);                       // written at once, outside the row's save
        EXPECT_EQ(d->Q_Item_Ordem_Compra_Gado->fieldByName("Valor Pauta")->asFloat(), 210.5);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(DetailHeader, LiveWeightFiguresComeFromTheOrdersCarcasses)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia) VALUES (9900801, %1, 1)")
                      .arg(pendente));
    // The weights add up to 130 + 125 + 120 = 375 over two carcasses; the missing second weight
    // counts as nothing.
    session->exec("INSERT INTO kelmo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, peso2) VALUES "
                  "(9900801, 9900801, 130, 125), (9900802, 9900801, 120, NULL)");
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET peso_liquido_balancao = 700 WHERE id_ordem_compra_gado = %1")
                      .arg(pendente));
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        campo("PESO_ORIGEM")->setValue(750);
        campo("RENDIMENTO_NEGOCIADO")->setValue(52);
        // Leaving the origin weight starts the calculation. With 750 at origin, 700 on the scale
        // and two head, the travel loss is (750 - 700) / 2 = 25.
        d->edtPesoOrigem->onExit(d->edtPesoOrigem);
        EXPECT_DOUBLE_EQ(campo("RENDIMENTO_REAL")->asFloat(), 375.0 / 750.0 * 100.0);
        EXPECT_DOUBLE_EQ(campo("PESO_LIQUIDO_BALANCAO")->asFloat(), 700.0);
        EXPECT_DOUBLE_EQ(campo("QUEBRA_PESO_VIAGEM_CB")->asFloat(), 25.0);
        EXPECT_DOUBLE_EQ(campo("QUEBRA_SOBRA_CB")->asFloat(), 7.5);  // (750 * 0.52 - 375) / 2
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
