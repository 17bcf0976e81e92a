// Tax sub-tab presentation per bank and code, and the INSS payment-code look-up on the stand-in.
#include "ModalidadeFixture.h"

#include "payables/modalities/Tributos.h"

using namespace modalidade;

TEST(ApresentacaoTributo, PanelsCaptionAndLimitsPerBankFamily)
{
    struct Case {
        const char *tag; int banco; const char *leiaute; const char *codigo; const char *legenda; unsigned paineis;
        int referencia; int tamanho;
    };
    const Case cases[] = {
        {"bb-darf-simples", 1, "", "18", "Exercício (MMAAAA)", PainelExercicio | PainelReceitaBruta | PainelOutrasEntidades, -1, 0},
        {"bb-gare", 1, "", "23", "Exercício (MMAAAA)",
         PainelExercicio | PainelParcela | PainelOutrasEntidades | PainelInscricaoEstadual | PainelDividaAtiva, -1, 0},
        {"santander-gps-reference-off", 33, "", "17", "Exercício (\"MMAAAA\")",
         PainelExercicio | PainelOutrasEntidades | PainelTipoServico, 0, 0},
        {"real-darf-reference-on", 356, "", "16", "Exercício (\"DDMMAAAA\")",
         PainelExercicio | PainelOutrasEntidades | PainelTipoServico, 1, 0},
        {"itau-darf-payment-code", 341, "", "16", "Exercício (DDMMAAAA)",
         PainelExercicio | PainelOutrasEntidades | PainelTipoServico | PainelCodigoPagamento | PainelReferencia, -1, 0},
        {"bradesco-cnab240-fees", 237, "CNAB 240", "22", "Exercício (MMAAAA)",
         PainelExercicio | PainelParcela | PainelInscricaoEstadual | PainelDividaAtiva | PainelHonorario | PainelTipoServico, -1, 0},
        {"unibanco-gps-search", 409, "", "07", "Exercício (AAAAMM)",
         PainelExercicio | PainelOutrasEntidades | PainelTipoServico | PainelTipoDocumento | PainelBuscaGps, 1, 0},
        {"banrisul-16-eight-digits", 41, "", "16", "Exercício (DDMMAAAA)",
         PainelExercicio | PainelReferencia | PainelCodigoPagamento, -1, 8},
        {"sicoob-18-no-payment-code", 756, "", "18", "Exercício (DDMMAAAA)", PainelExercicio, -1, 8},
        {"sofisa-27-six-digits", 637, "", "27", "Exercício (MMAAAA)", PainelExercicio, -1, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        const auto a = apresentacaoTributo(c.banco, QString::fromLatin1(c.leiaute), QString::fromLatin1(c.codigo));
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->legendaExercicio, QString::fromUtf8(c.legenda));
        EXPECT_EQ(a->paineis, c.paineis);
        EXPECT_EQ(a->referenciaHabilitada.has_value() ? int(*a->referenciaHabilitada) : -1, c.referencia);
        EXPECT_EQ(a->tamanhoExercicio, c.tamanho);
    }
    EXPECT_FALSE(apresentacaoTributo(41, QString(), QStringLiteral("27")).has_value());     // Sofisa's only
    EXPECT_FALSE(apresentacaoTributo(237, QString(), QStringLiteral("16")).has_value());    // old Bradesco layout
    EXPECT_FALSE(apresentacaoTributo(1, QString(), QStringLiteral("31")).has_value());
}

class CodigoPagamentoTest : public ModalidadeTest
{
protected:
    void cleanUp() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_rh.parametro_pagamento_inss WHERE id_parametro_pagamento_inss = 955101"));
        ModalidadeTest::cleanUp();
    }
};

TEST_F(CodigoPagamentoTest, CodeFillsKeyAndDescriptionOrClearsThem)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao)"
                                 " VALUES (955101, 955101, 'CODIGO DE TESTE')"));
    abreRegistro(QStringLiteral("id_parametro_pagamento_inss, descricao_parametro_pag_inss"), QStringLiteral("1, 'ANTERIOR'"));
    struct Case { const char *tag; QVariant codigo; CodigoPagamento resultado; const char *id; const char *descricao; };
    const Case cases[] = {
        {"zero-not-looked-up", 0, CodigoPagamento::NaoConsultado, "1", "ANTERIOR"},
        {"empty-not-looked-up", QVariant(), CodigoPagamento::NaoConsultado, "1", "ANTERIOR"},
        {"found", 955101, CodigoPagamento::Encontrado, "955101", "CODIGO DE TESTE"},
        {"not-found-clears", 955199, CodigoPagamento::NaoEncontrado, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        set("CODIGO_PARAMETRO_PAG_INSS", c.codigo);
        EXPECT_EQ(AplicaCodigoPagamento(registro), c.resultado);
        EXPECT_EQ(campo("ID_PARAMETRO_PAGAMENTO_INSS"), QString::fromLatin1(c.id));
        EXPECT_EQ(campo("DESCRICAO_PARAMETRO_PAG_INSS"), QString::fromLatin1(c.descricao));
    }
    EXPECT_EQ(campo("CODIGO_PARAMETRO_PAG_INSS"), QStringLiteral("955199"));   // the typed code stays
    EXPECT_EQ(MensagemCodigoPagamento(), QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"));
}
