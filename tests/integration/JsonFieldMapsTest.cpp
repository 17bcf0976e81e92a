/*
 * Checks the tables that pair a data-set column with the name and kind of its JSON field in two
 * families, bank slips and traceability. The maps are global pointers: a build function fills
 * those of its family and a free function sets them back to null, so the fixture builds both
 * before each test and frees both afterwards. The tests pin the number and order of the entries,
 * the look-up by key and the independence of the two families. Adding or moving an entry means
 * changing the figures here as well.
 */
#include "integration/JsonFieldMaps.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class JsonFieldMapsTest : public ::testing::Test
{
protected:
    void SetUp() override { buildBankSlipMaps(); buildTraceabilityMaps(); }
    void TearDown() override { freeTraceabilityMaps(); freeBankSlipMaps(); }
};

TEST_F(JsonFieldMapsTest, EveryMapHoldsItsEntries)
{
    // Holds the address of the global pointer, not the map itself, so the pointer is read when the
    // case runs.
    struct Case { const char *tag; TJSONFieldMap *const *map; int count; const char *firstApi; const char *lastKey; };
    const Case cases[] = {
        {"titulo", &CamposBoletoTitulo, 58, "TituloLocalPagamento", ""},
        {"impressao", &CamposBoletoImpressao, 1, "TipoImpressao", "TIPO_IMPRESSAO_PLUGBOLETO"},
        {"cedente", &CamposBoletoCedente, 11, "", "CedenteEmail"},
        {"conta", &CamposBoletoConta, 10, "", "ContaImpressaoAtualizada"},
        {"convenio", &CamposBoletoConvenio, 15, "", "ConvenioNossoNumeroBanco"},
        {"abate", &CamposRastreioAbate, 36, "nr_op", "NUMERO_MONITORAMENTO_TAC"},
        {"nota", &CamposRastreioNotaFiscal, 3, "chave", "SERIE"},
        {"carcaca", &CamposRastreioCarcaca, 23, "in_id_acabamento", "cod_barra_ind"},
        {"pesagem", &CamposRastreioPesagem, 5, "in_dt_abate", "ID_LOTE_ECOTRACE"},
        {"pesagem-sem-lote", &CamposRastreioPesagemSemLote, 4, "in_dt_abate", "PESO"},
        {"banda-lote", &CamposRastreioBandaLote, 4, "in_dt_abate", "ID_LOTE_ECOTRACE"},
        {"validacao", &CamposRastreioValidacao, 8, "v_dt_abate", "id_escala_abate"},
        {"lado", &CamposRastreioLado, 4, "in_dt_abate", "nr_lado"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        const TJSONFieldMap *map = *c.map;
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->count(), c.count);
        EXPECT_EQ(map->entry(0)->NomeColunaAPI, QString(c.firstApi));
        EXPECT_EQ(map->key(map->count() - 1), QString(c.lastKey));
        // An entry that names a data-set column must be filed under that name. One without a
        // column is compared with itself and passes whatever its key is.
        for (int i = 0; i < map->count(); ++i)
            EXPECT_EQ(map->key(i), map->entry(i)->NomeColunaDataSet.isEmpty() ? map->key(i) : map->entry(i)->NomeColunaDataSet);
    }
}

TEST_F(JsonFieldMapsTest, BankSlipTitleOrderAndKinds)
{
    const TJSONFieldMap &m = *CamposBoletoTitulo;
    EXPECT_EQ(m.key(22), QStringLiteral("VALOR"));
    EXPECT_EQ(m.entry(22)->NomeColunaAPI, QStringLiteral("TituloValor"));
    EXPECT_EQ(m.entry(22)->TipoDoCampoJSON, TJSONTipoCampo::tpMoney);
    for (const char *date : {"DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_DESCONTO"})
        EXPECT_EQ(m.find(date)->TipoDoCampoJSON, TJSONTipoCampo::tpString) << date;
    // Of the 58 entries, 26 have an empty key, which leaves 32 fed from a column.
    int withoutColumn = 0;
    for (int i = 0; i < m.count(); ++i)
        withoutColumn += m.key(i).isEmpty() ? 1 : 0;
    EXPECT_EQ(withoutColumn, 26);
    EXPECT_EQ(m.entry(25)->NomeColunaAPI, QStringLiteral("TituloCodDesconto"));     // between the columns' fields
    EXPECT_EQ(m.entry(57)->NomeColunaAPI, QStringLiteral("TituloTipoCobranca"));
    EXPECT_EQ(CamposBoletoConvenio->find("conta")->TipoDoCampoJSON, TJSONTipoCampo::tpInteger);
    // Keys are case-sensitive: "conta" and "Conta" are two separate entries.
    EXPECT_TRUE(CamposBoletoConvenio->find("Conta")->NomeColunaAPI.isEmpty());
}

TEST_F(JsonFieldMapsTest, BlankKeysAreFoundAsTheEmptyKeyInOrder)
{
    const TJSONFieldMap &m = *CamposRastreioAbate;
    QStringList blank;
    for (int i = 0; i < m.count(); ++i) {
        // Trimmed, so a key made of blanks counts as well. Several entries share the empty key,
        // and find("") must return the first of them in order.
        if (m.key(i).trimmed().isEmpty())
            blank << m.entry(i)->NomeColunaAPI;
    }
    EXPECT_EQ(blank, QStringList({"faz_num_lar_lau", "faz_num_licenca_ambiental", "faz_num_licenca_operacao",
                                  "faz_num_sisbov", "dt_alteracao_escala"}));
    EXPECT_EQ(m.find("")->NomeColunaAPI, QStringLiteral("faz_num_lar_lau"));
    EXPECT_EQ(m.find("data_abate")->TipoDoCampoJSON, TJSONTipoCampo::tpDate);
    EXPECT_EQ(m.find("naoexiste"), nullptr);
}

TEST_F(JsonFieldMapsTest, FreeingClearsEveryMapAndRebuildWorks)
{
    // TearDown() frees this family a second time, so freeing has to accept pointers that are
    // already null.
    freeTraceabilityMaps();
    for (TJSONFieldMap *m : {CamposRastreioAbate, CamposRastreioNotaFiscal, CamposRastreioCarcaca, CamposRastreioPesagem,
                             CamposRastreioPesagemSemLote, CamposRastreioBandaLote, CamposRastreioValidacao, CamposRastreioLado})
        EXPECT_EQ(m, nullptr);
    ASSERT_NE(CamposBoletoTitulo, nullptr);                // the other family stays
    buildBankSlipMaps();                                   // a second build replaces, never doubles
    EXPECT_EQ(CamposBoletoTitulo->count(), 58);
}

} // namespace
