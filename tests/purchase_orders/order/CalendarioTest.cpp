/*
 * Checks what the order calendar derives from an order's situation, and how an order row is
 * written. The first three tests call plain functions that give the colour, the short text and the
 * state of four buttons. The last one opens the real window, writes one edit and one new order
 * through its main dataset and reads the columns back, because the two statements cover different
 * columns.
 */
#include "CalendarWindow.h"

#include "purchase_orders/order/OrdemCompraCalendario.h"
#include "purchase_orders/order/OrdemCompraSql.h"

#include "platform/db/Variant.h"

#include <gtest/gtest.h>

using namespace OrdemCompraCalendario;
using namespace orders_test;

TEST(Calendario, SituationsTakeTheLegendColours)
{
    struct Case { const char *situacao; QColor cor; };
    const Case cases[] = {
        {"PE", QColor(0, 0, 0)},       {"FE", QColor(0xFF, 0, 0)},    {"RE", QColor(0, 0x80, 0)},
        {"AP", QColor(0, 0, 0xFF)},    {"AC", QColor(0x80, 0, 0x80)}, {"CA", QColor(0xFF, 0, 0xFF)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(corSituacao(c.situacao), c.cor) << c.situacao;
    EXPECT_FALSE(corSituacao("XX").isValid());              // keeps the default font colour
}

// The name is cut after 20 characters, and the empty third value keeps its label line.
// Decimal(4200, 2) is 42.00 and is written as 42, while 12.5 keeps its decimal. A null gives an
// empty text and not 0.
TEST(Calendario, PlainTextCutsNamesAndWritesNumbersShort)
{
    EXPECT_EQ(textoSimples(QVariant::fromValue(db::Decimal(120045, 0)), "Agropecuária Rio Claro Ltda", "", QVariant::fromValue(db::Decimal(4200, 2))),
              "O.C: Nº 120045\r\nPec: Agropecuária Rio Cla\r\nAss: \r\nCabeças: 42");
    EXPECT_EQ(numeroCurto(QVariant::fromValue(db::Decimal(125, 1))), "12.5");
    EXPECT_EQ(numeroCurto(QVariant()), "");
}

// One row per situation of the button table: enabled state (or -1 "unchanged"), glyph, hint.
TEST(Calendario, StateButtonsFollowTheSituationTable)
{
    using I = Imagem;
    struct B { int habilitado; I imagem; const char *dica; };
    // The buttons come in the order close, cancel, calculate, approve. The right matters in FE and
    // AP, where both values are listed: it decides whether the approve button is enabled.
    struct Case { const char *situacao; bool direito; B b[4]; };
    // The undo glyph moves to the button of the step already reached. In AC, for example, the
    // third button becomes the undo of the calculation while its enabled state is left as it was.
    const Case cases[] = {
        {"PE", false, {{1, I::Fechar, "Fecha Ordem Compra"}, {1, I::Cancelar, "Cancela Aprovação"}, {0, I::Calcular, "Calcula Ordem Compra"}, {0, I::Aprovar, "Aprova Ordem Compra"}}},
        {"FE", true,  {{1, I::Retorna, "Desfazer fechamento"}, {0, I::Cancelar, "Cancela Aprovação"}, {0, I::Calcular, "Calcula Ordem Compra"}, {1, I::Aprovar, "Aprova Ordem Compra"}}},
        {"FE", false, {{1, I::Retorna, "Desfazer fechamento"}, {0, I::Cancelar, "Cancela Aprovação"}, {0, I::Calcular, "Calcula Ordem Compra"}, {0, I::Aprovar, "Aprova Ordem Compra"}}},
        {"CA", true,  {{0, I::Fechar, "Fecha Ordem Compra"}, {1, I::Retorna, "Desfazer cancelamento"}, {0, I::Calcular, "Calcula Ordem Compra"}, {0, I::Aprovar, "Aprova Ordem Compra"}}},
        {"AC", true,  {{0, I::Fechar, "Fecha Ordem Compra"}, {0, I::Cancelar, "Cancela Aprovação"}, {-1, I::Retorna, "Desfazer calculo de acerto"}, {0, I::Aprovar, "Aprova Ordem Compra"}}},
        {"AP", true,  {{0, I::Fechar, "Fecha Ordem Compra"}, {0, I::Cancelar, "Cancela Aprovação"}, {0, I::Calcular, "Calcula Ordem Compra"}, {1, I::Retorna, "Desfazer aprovação"}}},
        {"AP", false, {{0, I::Fechar, "Fecha Ordem Compra"}, {0, I::Cancelar, "Cancela Aprovação"}, {0, I::Calcular, "Calcula Ordem Compra"}, {0, I::Retorna, "Desfazer aprovação"}}},
        {"RE", true,  {{0, I::Fechar, "Fecha Ordem Compra"}, {0, I::Cancelar, "Cancela Aprovação"}, {-1, I::Calcular, "Calcula Ordem Compra"}, {0, I::Aprovar, "Aprova Ordem Compra"}}},
    };
    for (const Case &c : cases) {
        const auto estado = estadoBotoes(c.situacao, c.direito);
        // Stops here on an unknown situation, because the loop below dereferences the optional.
        ASSERT_TRUE(estado.has_value()) << c.situacao;
        for (int i = 0; i < 4; ++i) {
            const EstadoBotao &e = (*estado)[size_t(i)];
            // An empty optional becomes -1, the table's mark for leaving the enabled state
            // unchanged.
            EXPECT_EQ(e.habilitado ? int(*e.habilitado) : -1, c.b[i].habilitado) << c.situacao << " button " << i;
            EXPECT_EQ(e.imagem, c.b[i].imagem) << c.situacao << " button " << i;
            EXPECT_STREQ(e.dica, c.b[i].dica) << c.situacao << " button " << i;
        }
    }
    EXPECT_FALSE(estadoBotoes("", true).has_value());       // an empty list leaves them
    EXPECT_FALSE(estadoBotoes("XX", true).has_value());
}

// The order row's statements run on the stand-in: an edit writes the columns that change with the
// order and leaves those fixed at its creation, a new order writes those and not the ones only an
// edit sets; another order is never touched.
TEST_F(CalendarWindow, UpdateStatementsWriteEachColumnWhereItBelongs)
{
    TF_OrdemCompra *w = open();
    db::Query *t = &w->MainTable;
    // Today's date comes from the database and not from the machine running the test.
    const QDate hoje = session->value(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime().date();
    // each column gets a value on the edit and another on the new order, none of them the fixture's
    struct Case { const char *campo; const char *coluna; QVariant editado, novo; bool update; bool insert; };
    const Case cases[] = {
        {"ID_LINHA_PRODUCAO", "id_linha_producao", linha + 1, linha, false, true},
        {"USUARIO_APROVACAO", "usuario_aprovacao", QStringLiteral("EDITOU"), QStringLiteral("CRIOU"), false, true},
        {"JUSTIFICATIVA_CANCELAMENTO", "justificativa_cancelamento", QStringLiteral("Editou"), QStringLiteral("Criou"), true, false},
        {"Data Abate", "data_abate", QDateTime(hoje.addDays(4), QTime(0, 0)), QDateTime(hoje.addDays(6), QTime(0, 0)), true, true},
        {"Situação", "situacao", QStringLiteral("FE"), QStringLiteral("PE"), true, true},
    };
    // Tells whether a column of an order holds the given value. A null counts as not written,
    // which is what a column left out of the insert gives; dates are compared by day, without the
    // time.
    const auto escrito = [&](const char *c, qint64 ordem, const QVariant &valor) {
        const QVariant lido = session->value(QStringLiteral("SELECT %1 FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %2")
                                                 .arg(QLatin1String(c)).arg(ordem));
        if (lido.isNull())
            return false;
        return valor.typeId() == QMetaType::QDateTime ? lido.toDate() == valor.toDateTime().date() : lido.toString() == valor.toString();
    };

    ASSERT_TRUE(locate(pendente));
    t->edit();
    // Sets all the columns, including those the update must leave out; a value that turns up in
    // the wrong column is then caught.
    for (const Case &c : cases)
        t->fieldByName(QString::fromUtf8(c.campo))->setValue(c.editado);
    // post puts the row in the cache, applyUpdates sends the statement and commitUpdates closes
    // the cached changes, so the order of the three matters.
    t->post();
    t->applyUpdates();
    t->commitUpdates();
    for (const Case &c : cases) {
        EXPECT_EQ(escrito(c.coluna, pendente, c.editado), c.update) << "edit " << c.coluna;
        // An update with too wide a condition would show up in this second order.
        EXPECT_FALSE(escrito(c.coluna, 9900009, c.editado)) << "another order " << c.coluna;
    }

    // the new order
    t->append();
    // The new number is already there after append, before any post, and is kept for reading the
    // row back.
    const qint64 id = t->fieldByName("Número Ordem Compra")->asInteger();
    // Just the first element names std::pair; it fixes the type for the braced ones after it.
    for (auto [name, v] : {std::pair{"Código Pecuarista", 6001}, {"ID_ENTIDADE_PROPRIETARIO", 3001}, {"ID_PECUARISTA", 3001},
                           {"ID_PROPRIEDADE_RURAL", 4002}})
        t->fieldByName(QString::fromUtf8(name))->setValue(v);
    for (const Case &c : cases)
        t->fieldByName(QString::fromUtf8(c.campo))->setValue(c.novo);
    t->post();
    t->applyUpdates();
    t->commitUpdates();
    for (const Case &c : cases)
        EXPECT_EQ(escrito(c.coluna, id, c.novo), c.insert) << "new order " << c.coluna;
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
