// Tax sub-tab presentation per bank and code, and the INSS payment-code look-up on the stand-in.
#include "ModalidadeFixture.h"

#include "payables/modalities/Tributos.h"

using namespace modalidade;

// Checks the tax rules without any tab: a function that maps bank, layout and tax code to a
// presentation, and functions that change the payment code, reference, contributor and service
// type on a modality record. The presentation test needs no database and compares plain values.
// The others use the fixture's open record, which the rule functions alter in place, so each case
// first sets the fields it depends on and reads them back afterwards. Whether the record is new or
// stored is part of the input for several rules.
TEST(ApresentacaoTributo, PanelsCaptionAndLimitsPerBankFamily)
{
    // paineis is a set of bit flags joined with "|". For referencia, -1 stands for no value, 0 for
    // disabled and 1 for enabled; a tamanho of 0 means that no length is given.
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
        {"santander-gare-reference-shown-as-it-was", 33, "", "22", "Exercício (\"MMAAAA\")",
         PainelExercicio | PainelParcela | PainelInscricaoEstadual | PainelDividaAtiva | PainelTipoServico | PainelReferencia, -1, 0},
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
        // Stops the test here, since the checks below read through the result and an empty one has
        // nothing to read.
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->legendaExercicio, QString::fromUtf8(c.legenda));
        // The whole mask is compared, so a panel too many fails just like a missing one.
        EXPECT_EQ(a->paineis, c.paineis);
        // An empty value differs from false. Bank 33 gives false for code 17, with no reference
        // flag in the mask, but for code 22 it sets the flag and leaves this empty, so the enabled
        // state is not decided there.
        EXPECT_EQ(a->referenciaHabilitada.has_value() ? int(*a->referenciaHabilitada) : -1, c.referencia);
        EXPECT_EQ(a->tamanhoExercicio, c.tamanho);
    }
    // An empty result means there is no tax form. Each of these is close to a valid row: code 27
    // works for bank 637, bank 237 has forms under "CNAB 240" but is asked here with an empty
    // layout, and bank 1 has forms for 18 and 23.
    EXPECT_FALSE(apresentacaoTributo(41, QString(), QStringLiteral("27")).has_value());     // Sofisa's only
    EXPECT_FALSE(apresentacaoTributo(237, QString(), QStringLiteral("16")).has_value());    // old Bradesco layout
    EXPECT_FALSE(apresentacaoTributo(1, QString(), QStringLiteral("31")).has_value());
}

class CodigoPagamentoTest : public ModalidadeTest
{
protected:
    void cleanUp() override
    {
        // The row is added inside the test body, so removing it here also covers a test that stops
        // halfway.
        session->exec(QStringLiteral("DELETE FROM kelmo_rh.parametro_pagamento_inss WHERE id_parametro_pagamento_inss = 955101"));
        ModalidadeTest::cleanUp();
    }
};

TEST_F(CodigoPagamentoTest, CodeFillsKeyAndDescriptionOrClearsThem)
{
    session->exec(QStringLiteral("INSERT INTO kelmo_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao)"
                                 " VALUES (955101, 955101, 'CODIGO DE TESTE')"));
    // The record starts with a key and description of its own. Otherwise a code that is not looked
    // up could not be told from one whose look-up cleared the fields.
    abreRegistro(QStringLiteral("id_parametro_pagamento_inss, descricao_parametro_pag_inss"), QStringLiteral("1, 'ANTERIOR'"));
    struct Case { const char *tag; QVariant codigo; CodigoPagamento resultado; const char *id; const char *descricao; };
    // The order counts. Zero and empty come first and must leave "1" and "ANTERIOR" alone, the
    // found code then replaces both, and the unknown one has real values to clear.
    const Case cases[] = {
        {"zero-not-looked-up", 0, CodigoPagamento::NaoConsultado, "1", "ANTERIOR"},
        {"empty-not-looked-up", QVariant(), CodigoPagamento::NaoConsultado, "1", "ANTERIOR"},
        {"found", 955101, CodigoPagamento::Encontrado, "955101", "CODIGO DE TESTE"},
        {"not-found-clears", 955199, CodigoPagamento::NaoEncontrado, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        set("CODIGO_PARAMETRO_PAG_INSS", c.codigo);
        // The outcome is returned and the record is changed by the same call, so the result and
        // both fields are checked together.
        EXPECT_EQ(AplicaCodigoPagamento(registro), c.resultado);
        EXPECT_EQ(campo("ID_PARAMETRO_PAGAMENTO_INSS"), QString::fromLatin1(c.id));
        EXPECT_EQ(campo("DESCRICAO_PARAMETRO_PAG_INSS"), QString::fromLatin1(c.descricao));
    }
    EXPECT_EQ(campo("CODIGO_PARAMETRO_PAG_INSS"), QStringLiteral("955199"));   // the typed code stays
    // This is the text, carriage return included, that the tax tab is expected to show for an
    // unknown code.
    EXPECT_EQ(MensagemCodigoPagamento(), QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"));
}

class FormaTributoTest : public ModalidadeTest
{
protected:
    // The test's record again, as a new row or in edit.
    void reabre(bool novo)
    {
        // Drops what the previous case wrote before the next state is entered, so no case stores
        // anything and an edit starts again from the stored row.
        registro.cancel();
        if (novo)
            registro.insert();
        else
            registro.edit();
    }
};

// What a change of form of launch leaves of the payment code, its description and the reference,
// on a stored record (edit) and on a new one.
TEST_F(FormaTributoTest, FormChangeKeepsThePaymentCodeOnlyWhereItIsAsked)
{
    // depois joins code, key, description and reference with commas. ",,,REF" therefore means that
    // the three payment-code fields were emptied and the reference kept, while ",,," means that
    // all four are empty.
    struct Case { const char *tag; int banco; const char *leiaute; const char *codigo; bool novo; const char *depois; };
    // In this table the reference is lost only on new records, for bank 41 with code 17 and bank
    // 637 with code 27; each stored record keeps it, even where the payment code is cleared. The
    // layout counts as well: bank 237 keeps the code for 16 under "CNAB 240" and clears it under
    // an empty layout.
    const Case cases[] = {
        {"itau-darf-normal-keeps", 341, "", "16", false, "2100,7,GPS,REF"},
        {"itau-gps-clears", 341, "", "17", false, ",,,REF"},
        {"bradesco-cnab240-darf-keeps", 237, "CNAB 240", "16", false, "2100,7,GPS,REF"},
        {"bradesco-own-layout-clears", 237, "", "16", false, ",,,REF"},
        {"hsbc-federal-taxes-keep", 399, "", "34", false, "2100,7,GPS,REF"},
        {"unibanco-clears", 409, "", "06", false, ",,,REF"},
        {"banrisul-new-darf-keeps", 41, "", "16", true, "2100,7,GPS,REF"},
        {"banrisul-new-gps-drops-reference", 41, "", "17", true, ",,,"},
        {"sofisa-new-other-tax-drops-reference", 637, "", "27", true, ",,,"},
        {"sicoob-new-credit-keeps", 756, "", "01", true, "2100,7,GPS,REF"},
        {"sicoob-stored-gps-keeps", 756, "", "17", false, "2100,7,GPS,REF"},
    };
    abreRegistro();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // The state has to be entered before the fields are set. All four get a value in each
        // case, so an empty field afterwards can only come from the rule.
        reabre(c.novo);
        set("CODIGO_PARAMETRO_PAG_INSS", 2100);
        set("ID_PARAMETRO_PAGAMENTO_INSS", 7);
        set("DESCRICAO_PARAMETRO_PAG_INSS", QStringLiteral("GPS"));
        set("NUMERO_REFERENCIA_TRIBUTO", QStringLiteral("REF"));
        FormaLancamentoTrocada(registro, c.banco, QString::fromLatin1(c.leiaute), QString::fromLatin1(c.codigo));
        EXPECT_EQ(QStringList({campo("CODIGO_PARAMETRO_PAG_INSS"), campo("ID_PARAMETRO_PAGAMENTO_INSS"),
                               campo("DESCRICAO_PARAMETRO_PAG_INSS"), campo("NUMERO_REFERENCIA_TRIBUTO")})
                      .join(','),
                  QString::fromLatin1(c.depois));
    }
}

// The FGTS mark: acts in edit state only; a new record marked pays with contributor type 2, BB
// and Real unmarked go back to the service type "Pagamentos Diversos".
TEST_F(FormaTributoTest, FgtsMarkSetsContributorOrServiceType)
{
    // Each case starts with contributor "1" and service type "22", so a different value in the
    // last two columns is a change made by the rule.
    struct Case { const char *tag; int banco; bool novo; int fgts; const char *contribuinte, *finalidade; };
    // Marking changes the contributor only on a new record: "1" becomes "2" there and stays "1" on
    // a stored one. Unmarking turns "22" into "98" for banks 1 and 356, new or stored, and leaves
    // it for bank 756.
    const Case cases[] = {
        {"new-marked-contributor-2", 1, true, 1, "2", "22"},
        {"stored-marked-keeps-contributor", 1, false, 1, "1", "22"},
        {"bb-unmarked-miscellaneous", 1, false, 0, "1", "98"},
        {"real-unmarked-miscellaneous", 356, true, 0, "1", "98"},
        {"sicoob-unmarked-keeps-service", 756, false, 0, "1", "22"},
    };
    abreRegistro();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        reabre(c.novo);
        set("TIPO_CONTRIBUINTE", QStringLiteral("1"));
        set("FINALIDADE_DOC", QStringLiteral("22"));
        set("PAGAMENTO_FGTS", c.fgts);
        // True says that the rule was applied because the record was open for change, not that a
        // value changed: the case for bank 756 returns true with both fields as they were.
        EXPECT_TRUE(MarcaFgts(registro, c.banco));
        EXPECT_EQ(campo("TIPO_CONTRIBUINTE"), QString::fromLatin1(c.contribuinte));
        EXPECT_EQ(campo("FINALIDADE_DOC"), QString::fromLatin1(c.finalidade));
    }
    // Cancelling takes the record out of its edit or insert state, which is what the last call
    // needs to be turned down.
    registro.cancel();
    EXPECT_FALSE(MarcaFgts(registro, 1)) << "a record only viewed is left as it is";
}
