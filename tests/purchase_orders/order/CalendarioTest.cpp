#include "purchase_orders/order/OrdemCompraCalendario.h"
#include "purchase_orders/order/OrdemCompraSql.h"

#include "platform/db/Variant.h"

#include <gtest/gtest.h>

using namespace OrdemCompraCalendario;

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
    struct Case { const char *situacao; bool direito; B b[4]; };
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
        ASSERT_TRUE(estado.has_value()) << c.situacao;
        for (int i = 0; i < 4; ++i) {
            const EstadoBotao &e = (*estado)[size_t(i)];
            EXPECT_EQ(e.habilitado ? int(*e.habilitado) : -1, c.b[i].habilitado) << c.situacao << " button " << i;
            EXPECT_EQ(e.imagem, c.b[i].imagem) << c.situacao << " button " << i;
            EXPECT_STREQ(e.dica, c.b[i].dica) << c.situacao << " button " << i;
        }
    }
    EXPECT_FALSE(estadoBotoes("", true).has_value());       // an empty list leaves them
    EXPECT_FALSE(estadoBotoes("XX", true).has_value());
}

TEST(Calendario, UpdateStatementsWriteEachColumnWhereItBelongs)
{
    const QString modify = OrdemCompraSql::modifySql().join('\n');
    const QString insert = OrdemCompraSql::insertSql().join('\n');
    EXPECT_TRUE(modify.contains("WHERE ID_ORDEM_COMPRA_GADO = :OLD_ID_ORDEM_COMPRA_GADO"));
    struct Case { const char *coluna; bool update; bool insert; };
    const Case cases[] = {
        {"ID_LINHA_PRODUCAO", false, true},  {"USUARIO_APROVACAO", false, true},
        {"JUSTIFICATIVA_CANCELAMENTO", true, false}, {"DATA_ABATE", true, true}, {"SITUACAO", true, true},
    };
    for (const Case &c : cases) {
        const QString set = QStringLiteral("%1 = :%1").arg(c.coluna);
        EXPECT_EQ(modify.contains(set), c.update) << c.coluna;
        EXPECT_EQ(insert.contains(QStringLiteral(":%1").arg(c.coluna)), c.insert) << c.coluna;
    }
}
