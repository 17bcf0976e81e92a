/*
 * Pairs data-set columns with the field names and value types of two REST services, first as
 * constant tables and then as lookup maps on the heap. A build call walks a list of definitions,
 * fills one map per table and stores it in a global pointer; a free call deletes the maps and sets
 * the pointers back to null. The shared state is that set of global pointers, so a reader has to
 * run between the matching build and free calls. Rebuilding destroys the old maps first, which
 * invalidates map and entry pointers taken earlier.
 */
#include "integration/JsonFieldMaps.h"

#include <span>

// Takes over the entry and appends it, so the map keeps the order of the calls. The key is stored
// as given, since trimming happens at comparison time. Duplicates are not checked: a repeated key
// gets a second item, which a lookup by that key does not reach because the first match wins.
void TJSONFieldMap::add(const QString &key, std::unique_ptr<TDeDadosParaJSON> entry)
{
    m_items.push_back({key, std::move(entry)});
}

// Scans from the front and returns the position of the first key that matches, or -1. Case and
// outer spaces are ignored: in the map built from kCamposRastreioPesagem, " peso " is trimmed to
// "peso", matches "PESO" and gives 3.
int TJSONFieldMap::indexOf(const QString &key) const
{
    // Trimmed once before the loop; the stored keys are trimmed as they are compared, because
    // add() keeps them unchanged.
    const QString wanted = key.trimmed();
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].key.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Returns a borrowed pointer that stays owned by the map, or null for an unknown key, so the
// caller must test it and must not delete it. The pointer dies with the map when that map is freed
// or rebuilt.
TDeDadosParaJSON *TJSONFieldMap::find(const QString &key) const
{
    // The sign has to be tested before the cast to size_t, because -1 would turn into a huge
    // index.
    const int i = indexOf(key);
    return i < 0 ? nullptr : m_items[size_t(i)].entry.get();
}

// These start as null and are filled by the build functions further down, so code that runs before
// the build finds no map. They are plain globals without a lock: building or freeing must not
// overlap with a read on another thread.
TJSONFieldMap *CamposBoletoTitulo = nullptr;
TJSONFieldMap *CamposBoletoImpressao = nullptr;
TJSONFieldMap *CamposBoletoCedente = nullptr;
TJSONFieldMap *CamposBoletoConta = nullptr;
TJSONFieldMap *CamposBoletoConvenio = nullptr;
TJSONFieldMap *CamposRastreioAbate = nullptr;
TJSONFieldMap *CamposRastreioNotaFiscal = nullptr;
TJSONFieldMap *CamposRastreioCarcaca = nullptr;
TJSONFieldMap *CamposRastreioPesagem = nullptr;
TJSONFieldMap *CamposRastreioPesagemSemLote = nullptr;
TJSONFieldMap *CamposRastreioBandaLote = nullptr;
TJSONFieldMap *CamposRastreioValidacao = nullptr;
TJSONFieldMap *CamposRastreioLado = nullptr;

namespace {

// One table row, made of string literals so that the tables can stay constant data. buildMaps()
// makes the QString copies, decoding the literals as UTF-8.
struct Definition
{
    // What TJSONFieldMap::find() is asked for; case and outer spaces do not matter there.
    const char *key;
    // Passed as the first constructor argument of the entry, ahead of the service's name. Swapping
    // the two would still compile, as both are plain strings.
    const char *column;
    const char *api;
    // Belongs to the value rather than to the column's name: DATA_ABATE is a tpDate, while
    // DATA_VENCIMENTO is listed as a tpString.
    TJSONTipoCampo type;
};

// Key and column are the same in each row here, so a lookup uses the data set's name and the entry
// gives the service's: "NUMERO_TITULO" leads to "TituloNumeroDocumento". VALOR is the one tpMoney
// row; the others are tpString, dates and rates included. A changed type would change how that
// value is described to the service.
const Definition kCamposBoletoTitulo[] = {
    {"LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "TituloLocalPagamento", TJSONTipoCampo::tpString},
    {"CONTA_CORRENTE_DEFAULT", "CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", TJSONTipoCampo::tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", TJSONTipoCampo::tpString},
    {"ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", TJSONTipoCampo::tpString},
    {"CODIGO_BANCO", "CODIGO_BANCO", "CedenteContaCodigoBanco", TJSONTipoCampo::tpString},
    {"CNPJ_CLIENTE", "CNPJ_CLIENTE", "SacadoCPFCNPJ", TJSONTipoCampo::tpString},
    {"EMAIL_FINANCEIRO", "EMAIL_FINANCEIRO", "SacadoEmail", TJSONTipoCampo::tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", TJSONTipoCampo::tpString},
    {"BAIRRO", "BAIRRO", "SacadoEnderecoBairro", TJSONTipoCampo::tpString},
    {"CEP", "CEP", "SacadoEnderecoCep", TJSONTipoCampo::tpString},
    {"CIDADE", "CIDADE", "SacadoEnderecoCidade", TJSONTipoCampo::tpString},
    {"COMPLEMENTO_CEDENTE", "COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", TJSONTipoCampo::tpString},
    {"ENDERECO", "ENDERECO", "SacadoEnderecoLogradouro", TJSONTipoCampo::tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", "SacadoEnderecoPais", TJSONTipoCampo::tpString},
    {"UF", "UF", "SacadoEnderecoUf", TJSONTipoCampo::tpString},
    {"NOME_CLIENTE", "NOME_CLIENTE", "SacadoNome", TJSONTipoCampo::tpString},
    {"SacadoTelefone", "SacadoTelefone", "SacadoTelefone", TJSONTipoCampo::tpString},
    {"SacadoCelular", "SacadoCelular", "SacadoCelular", TJSONTipoCampo::tpString},
    {"DATA_EMISSAO", "DATA_EMISSAO", "TituloDataEmissao", TJSONTipoCampo::tpString},
    {"DATA_VENCIMENTO", "DATA_VENCIMENTO", "TituloDataVencimento", TJSONTipoCampo::tpString},
    {"NUMERO_TITULO_BANCO", "NUMERO_TITULO_BANCO", "TituloNossoNumero", TJSONTipoCampo::tpString},
    {"NUMERO_TITULO", "NUMERO_TITULO", "TituloNumeroDocumento", TJSONTipoCampo::tpString},
    {"VALOR", "VALOR", "TituloValor", TJSONTipoCampo::tpMoney},
    {"ACEITE_COBRANCA", "ACEITE_COBRANCA", "TituloAceite", TJSONTipoCampo::tpString},
    {"TituloDocEspecie", "TituloDocEspecie", "TituloDocEspecie", TJSONTipoCampo::tpString},
    {"", "", "TituloCodDesconto", TJSONTipoCampo::tpString},
    {"DATA_DESCONTO", "DATA_DESCONTO", "TituloDataDesconto", TJSONTipoCampo::tpString},
    {"DESCONTO", "DESCONTO", "TituloValorDescontoTaxa", TJSONTipoCampo::tpString},
    {"", "", "TituloCodDesconto2", TJSONTipoCampo::tpString},
    {"", "", "TituloDataDesconto2", TJSONTipoCampo::tpString},
    {"", "", "TituloValorDescontoTaxa2", TJSONTipoCampo::tpString},
    {"", "", "TituloCodigoJuros", TJSONTipoCampo::tpString},
    {"", "", "TituloDataJuros", TJSONTipoCampo::tpString},
    {"", "", "TituloValorJuros", TJSONTipoCampo::tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", "TituloCodigoMulta", TJSONTipoCampo::tpString},
    {"TituloDataMulta", "TituloDataMulta", "TituloDataMulta", TJSONTipoCampo::tpString},
    {"MULTA", "MULTA", "TituloValorMultaTaxa", TJSONTipoCampo::tpString},
    {"TituloCodProtesto", "TituloCodProtesto", "TituloCodProtesto", TJSONTipoCampo::tpString},
    {"DIAS_PROTESTO", "DIAS_PROTESTO", "TituloPrazoProtesto", TJSONTipoCampo::tpString},
    {"", "", "TituloCodBaixaDevolucao", TJSONTipoCampo::tpString},
    {"", "", "TituloPrazoBaixa", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalista", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalistaEndereco", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalistaCidade", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalistaCEP", TJSONTipoCampo::tpString},
    {"", "", "TituloSacadorAvalistaUF", TJSONTipoCampo::tpString},
    {"", "", "TituloInscricaoSacadorAvalista", TJSONTipoCampo::tpString},
    {"", "", "TituloEmissaoBoleto", TJSONTipoCampo::tpString},
    {"", "", "TituloCategoria", TJSONTipoCampo::tpString},
    {"", "", "TituloPostagemBoleto", TJSONTipoCampo::tpString},
    {"", "", "TituloCodEmissaoBloqueto", TJSONTipoCampo::tpString},
    {"", "", "TituloOutrosAcrescimos", TJSONTipoCampo::tpString},
    {"", "", "TituloInformacoesAdicionais", TJSONTipoCampo::tpString},
    {"", "", "TituloInstrucoes", TJSONTipoCampo::tpString},
    {"", "", "TituloParcela", TJSONTipoCampo::tpString},
    {"", "", "TituloVariacaoCarteira", TJSONTipoCampo::tpString},
    {"", "", "TituloCodigoReferencia", TJSONTipoCampo::tpString},
    {"", "", "TituloTipoCobranca", TJSONTipoCampo::tpString},
};
// A map of its own for a single value, the one integer among the bank-slip tables whose rows name
// a column.
const Definition kCamposBoletoImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", TJSONTipoCampo::tpInteger},
};
// Looked up by the service's name rather than by a column's, unlike the two tables above. Renaming
// a key here therefore changes both the lookup and the only place where the field's name is kept.
const Definition kCamposBoletoCedente[] = {
    {"CedenteRazaoSocial", "", "", TJSONTipoCampo::tpString},
    {"CedenteNomeFantasia", "", "", TJSONTipoCampo::tpString},
    {"CedenteCPFCNPJ", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoLogradouro", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoNumero", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoComplemento", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoBairro", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoCEP", "", "", TJSONTipoCampo::tpString},
    {"CedenteEnderecoCidadeIBGE", "", "", TJSONTipoCampo::tpString},
    {"CedenteTelefone", "", "", TJSONTipoCampo::tpString},
    {"CedenteEmail", "", "", TJSONTipoCampo::tpString},
};
// The two flags at the end are tpBoolean. Bank, branch and account numbers are tpString, a type
// that can hold leading zeros and letters.
const Definition kCamposBoletoConta[] = {
    {"ContaCodigoBanco", "", "", TJSONTipoCampo::tpString},
    {"ContaAgencia", "", "", TJSONTipoCampo::tpString},
    {"ContaAgenciaDV", "", "", TJSONTipoCampo::tpString},
    {"ContaNumero", "", "", TJSONTipoCampo::tpString},
    {"ContaNumeroDV", "", "", TJSONTipoCampo::tpString},
    {"ContaTipo", "", "", TJSONTipoCampo::tpString},
    {"ContaCodigoBeneficiario", "", "", TJSONTipoCampo::tpString},
    {"ContaCodigoEmpresa", "", "", TJSONTipoCampo::tpString},
    {"ContaValidacaoAtiva", "", "", TJSONTipoCampo::tpBoolean},
    {"ContaImpressaoAtualizada", "", "", TJSONTipoCampo::tpBoolean},
};
// Mixes three value types: the flags are tpBoolean, Conta and ConvenioDensidaDeRemessa are
// tpInteger, and the rest are tpString, ConvenioNumeroRemessa among them. The keys are the lookup
// names exactly as spelled, so a change of spelling has to be made together with the code that
// asks for them.
const Definition kCamposBoletoConvenio[] = {
    {"ConvenioNumero", "", "", TJSONTipoCampo::tpString},
    {"ConvenioDescricao", "", "", TJSONTipoCampo::tpString},
    {"ConvenioCarteira", "", "", TJSONTipoCampo::tpString},
    {"ConvenioEspecie", "", "", TJSONTipoCampo::tpString},
    {"ConvenioPadraoCNAB", "", "", TJSONTipoCampo::tpString},
    {"ConvenioReiniciarDiariamente", "", "", TJSONTipoCampo::tpBoolean},
    {"ConvenioNumeroRemessa", "", "", TJSONTipoCampo::tpString},
    {"ConvenioUtilizaVan", "", "", TJSONTipoCampo::tpBoolean},
    {"Conta", "", "", TJSONTipoCampo::tpInteger},
    {"ConvenioDensidaDeRemessa", "", "", TJSONTipoCampo::tpInteger},
    {"ConvenioApiId", "", "", TJSONTipoCampo::tpString},
    {"ConvenioApiKey", "", "", TJSONTipoCampo::tpString},
    {"ConvenioApiSecret", "", "", TJSONTipoCampo::tpString},
    {"ConvenioEstacao", "", "", TJSONTipoCampo::tpString},
    {"ConvenioNossoNumeroBanco", "", "", TJSONTipoCampo::tpBoolean},
};
// Describes a slaughter lot with its farm (faz_ fields) and its producer (prod_ fields). Similar
// columns must not be mixed up: PROPRIEDADE_CIDADE goes to faz_cidade, but CIDADE goes to
// prod_cidade. SEQUENCIA stands for nr_escala_abate here and is a string, while in the weighing
// tables the same column stands for in_nr_sequencial and is an integer.
const Definition kCamposRastreioAbate[] = {
    {"NUMERO_ORDEM_PRODUCAO", "NUMERO_ORDEM_PRODUCAO", "nr_op", TJSONTipoCampo::tpString},
    {"DATA_ABATE", "DATA_ABATE", "dt_abate", TJSONTipoCampo::tpDate},
    {"CNPJ_FRIGORIFICO", "CNPJ_FRIGORIFICO", "cnpj_emp_destino", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_RURAL", "PROPRIEDADE_RURAL", "faz_nome", TJSONTipoCampo::tpString},
    {"NUMERO_CAR", "NUMERO_CAR", "faz_num_car", TJSONTipoCampo::tpString},
    {"INCRA", "INCRA", "faz_num_incra", TJSONTipoCampo::tpString},
    {" ", " ", "faz_num_lar_lau", TJSONTipoCampo::tpString},
    {" ", " ", "faz_num_licenca_ambiental", TJSONTipoCampo::tpString},
    {" ", " ", "faz_num_licenca_operacao", TJSONTipoCampo::tpString},
    {"NIRF", "NIRF", "faz_num_nirf", TJSONTipoCampo::tpString},
    {" ", " ", "faz_num_sisbov", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_ENDERECO", "PROPRIEDADE_ENDERECO", "faz_endereco", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_CIDADE", "PROPRIEDADE_CIDADE", "faz_cidade", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_ESTADO", "PROPRIEDADE_ESTADO", "faz_estado", TJSONTipoCampo::tpString},
    {"PROPRIEDADE_CEP", "PROPRIEDADE_CEP", "faz_cep", TJSONTipoCampo::tpString},
    {"ID_LOTE_ECOTRACE", "ID_LOTE_ECOTRACE", "nr_lote_abate", TJSONTipoCampo::tpString},
    {"SEQUENCIA", "SEQUENCIA", "nr_escala_abate", TJSONTipoCampo::tpString},
    {"SEQUENCIA_INICIAL_LOTE", "SEQUENCIA_INICIAL_LOTE", "nr_seq_abate", TJSONTipoCampo::tpString},
    {"CURRAIS", "CURRAIS", "nr_currais", TJSONTipoCampo::tpString},
    {"SIGLA", "SIGLA", "mercado", TJSONTipoCampo::tpString},
    {"QUANTIDADE", "QUANTIDADE", "qtde", TJSONTipoCampo::tpInteger},
    {"ESPECIE", "ESPECIE", "tipo_animal", TJSONTipoCampo::tpString},
    {"GTAS", "GTAS", "gtas", TJSONTipoCampo::tpString},
    {"NOME_PRODUTOR", "NOME_PRODUTOR", "prod_nome_razaosocial", TJSONTipoCampo::tpString},
    {"CNPJ_PROPRIEDADE", "CNPJ_PROPRIEDADE", "prod_cpf_cnpj", TJSONTipoCampo::tpString},
    {"INSCRICAO_PRODUTOR", "INSCRICAO_PRODUTOR", "prod_num_ie", TJSONTipoCampo::tpString},
    {"NUMERO_RG", "NUMERO_RG", "prod_rg", TJSONTipoCampo::tpString},
    {"RG_ORGAO_EMISSOR", "RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor", TJSONTipoCampo::tpString},
    {"DATA_NASCIMENTO_FORNECEDOR", "DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento", TJSONTipoCampo::tpDate},
    {"ENDERECO", "ENDERECO", "prod_endereco", TJSONTipoCampo::tpString},
    {"CIDADE", "CIDADE", "prod_cidade", TJSONTipoCampo::tpString},
    {"UF", "UF", "prod_estado", TJSONTipoCampo::tpString},
    {"CEP", "CEP", "prod_cep", TJSONTipoCampo::tpString},
    {"E_MAIL", "E_MAIL", "prod_email", TJSONTipoCampo::tpString},
    {" ", " ", "dt_alteracao_escala", TJSONTipoCampo::tpDate},
    {"NUMERO_MONITORAMENTO_TAC", "NUMERO_MONITORAMENTO_TAC", "id_monitoramento", TJSONTipoCampo::tpString},
};
// The invoice's number and series are string fields, like its access key.
const Definition kCamposRastreioNotaFiscal[] = {
    {"CHAVE_ACESSO", "CHAVE_ACESSO", "chave", TJSONTipoCampo::tpString},
    {"NUMERO_NOTA_FISCAL_PRODUTOR", "NUMERO_NOTA_FISCAL_PRODUTOR", "numero", TJSONTipoCampo::tpString},
    {"SERIE", "SERIE", "serie", TJSONTipoCampo::tpString},
};
// Most service names are the column with "in_" in front, such as peso and in_peso. The exceptions
// have to be looked up: data_abate becomes in_dt_abate, id_contusao becomes in_flag_contusao,
// id_escala_abate becomes in_nr_escala_abate, and in_dif stays as it is. Types do not follow the
// id_ prefix either: id_empresa_abate is a string and id_destino_mercado is numeric.
const Definition kCamposRastreioCarcaca[] = {
    {"id_acabamento", "id_acabamento", "in_id_acabamento", TJSONTipoCampo::tpInteger},
    {"id_conformacao", "id_conformacao", "in_id_conformacao", TJSONTipoCampo::tpInteger},
    {"id_contusao", "id_contusao", "in_flag_contusao", TJSONTipoCampo::tpInteger},
    {"data_abate", "data_abate", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"id_destino_abate", "id_destino_abate", "in_id_destino_abate", TJSONTipoCampo::tpInteger},
    {"id_destino_mercado", "id_destino_mercado", "in_id_destino_mercado", TJSONTipoCampo::tpNumeric},
    {"st_genero_animal", "st_genero_animal", "in_st_genero_animal", TJSONTipoCampo::tpString},
    {"st_forn_cpf_cnpj", "st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj", TJSONTipoCampo::tpString},
    {"id_escala_abate", "id_escala_abate", "in_nr_escala_abate", TJSONTipoCampo::tpInteger},
    {"id_empresa_abate", "id_empresa_abate", "in_id_empresa_abate", TJSONTipoCampo::tpString},
    {"st_forn_ie", "st_forn_ie", "in_st_forn_ie", TJSONTipoCampo::tpString},
    {"id_status_integracao", "id_status_integracao", "in_id_status_integracao", TJSONTipoCampo::tpInteger},
    {"nr_banda", "nr_banda", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"id_maturidade", "id_maturidade", "in_id_maturidade", TJSONTipoCampo::tpInteger},
    {"nr_lote_abate", "nr_lote_abate", "in_nr_lote_abate", TJSONTipoCampo::tpString},
    {"id_raca", "id_raca", "in_id_raca", TJSONTipoCampo::tpInteger},
    {"nr_sequencial", "nr_sequencial", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"nr_sequencial_final", "nr_sequencial_final", "in_nr_sequencial_final", TJSONTipoCampo::tpInteger},
    {"st_sisbov", "st_sisbov", "in_st_sisbov", TJSONTipoCampo::tpString},
    {"st_chip", "st_chip", "in_st_chip", TJSONTipoCampo::tpString},
    {"peso", "peso", "in_peso", TJSONTipoCampo::tpNumeric},
    {"in_dif", "in_dif", "in_dif", TJSONTipoCampo::tpString},
    {"cod_barra_ind", "cod_barra_ind", "in_cod_barra_ind", TJSONTipoCampo::tpString},
};
// The fullest of three closely related tables: the next one drops the lot and the one after it
// drops the weight. A change to a row they share, such as SEQUENCIA, has to be repeated in the
// others.
const Definition kCamposRastreioPesagem[] = {
    {"DATA_ABATE", "DATA_ABATE", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"SEQUENCIA", "SEQUENCIA", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"CARCACA", "CARCACA", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"PESO", "PESO", "in_peso", TJSONTipoCampo::tpNumeric},
    {"ID_LOTE_ECOTRACE", "ID_LOTE_ECOTRACE", "in_nr_lote_abate", TJSONTipoCampo::tpString},
};
// The weighing rows without ID_LOTE_ECOTRACE, for a document that must not carry a lot field.
const Definition kCamposRastreioPesagemSemLote[] = {
    {"DATA_ABATE", "DATA_ABATE", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"SEQUENCIA", "SEQUENCIA", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"CARCACA", "CARCACA", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"PESO", "PESO", "in_peso", TJSONTipoCampo::tpNumeric},
};
// Ties a carcass side to its lot: the weighing rows without PESO.
const Definition kCamposRastreioBandaLote[] = {
    {"DATA_ABATE", "DATA_ABATE", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"SEQUENCIA", "SEQUENCIA", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"CARCACA", "CARCACA", "in_nr_banda", TJSONTipoCampo::tpInteger},
    {"ID_LOTE_ECOTRACE", "ID_LOTE_ECOTRACE", "in_nr_lote_abate", TJSONTipoCampo::tpString},
};
// Apart from forn_nfs, the columns also occur in kCamposRastreioCarcaca, but the service names
// start with "v_" and can differ in more than the prefix: st_forn_cpf_cnpj is in_st_forn_cpf_cnpj
// there and v_forn_cpf_cnpj here.
const Definition kCamposRastreioValidacao[] = {
    {"data_abate", "data_abate", "v_dt_abate", TJSONTipoCampo::tpDate},
    {"st_forn_cpf_cnpj", "st_forn_cpf_cnpj", "v_forn_cpf_cnpj", TJSONTipoCampo::tpString},
    {"st_forn_ie", "st_forn_ie", "v_forn_ie", TJSONTipoCampo::tpString},
    {"forn_nfs", "forn_nfs", "v_forn_nfes", TJSONTipoCampo::tpString},
    {"nr_lote_abate", "nr_lote_abate", "v_nr_lote_abate", TJSONTipoCampo::tpString},
    {"nr_sequencial", "nr_sequencial", "v_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"nr_sequencial_final", "nr_sequencial_final", "v_nr_sequencial_final", TJSONTipoCampo::tpInteger},
    {"id_escala_abate", "id_escala_abate", "v_nr_escala_abate", TJSONTipoCampo::tpInteger},
};
// The date column is dt_abate in this table, not data_abate as in the carcass and validation
// tables, so a key copied from those would not be found.
const Definition kCamposRastreioLado[] = {
    {"dt_abate", "dt_abate", "in_dt_abate", TJSONTipoCampo::tpDate},
    {"nr_sequencial", "nr_sequencial", "in_nr_sequencial", TJSONTipoCampo::tpInteger},
    {"nr_lote_abate", "nr_lote_abate", "in_nr_lote_abate", TJSONTipoCampo::tpString},
    {"nr_lado", "nr_lado", "in_nr_lado", TJSONTipoCampo::tpInteger},
};

// Links a table to the global that receives its map, so that one pair of loops can build and free
// both families of maps.
struct MapDefinition
{
    // Address of the global pointer, not its value: the global is null when these lists are set
    // up, and the loops have to assign to it later.
    TJSONFieldMap **map;
    // Takes its length from the array, so a new table row needs no count to be updated.
    std::span<const Definition> entries;
};

// In the order the maps are built.
const MapDefinition kBankSlipMaps[] = {
    {&CamposBoletoTitulo, kCamposBoletoTitulo},
    {&CamposBoletoImpressao, kCamposBoletoImpressao},
    {&CamposBoletoCedente, kCamposBoletoCedente},
    {&CamposBoletoConta, kCamposBoletoConta},
    {&CamposBoletoConvenio, kCamposBoletoConvenio},
};

// A separate list, so that a library which needs the bank-slip maps alone can leave these unbuilt.
// A new map needs its global, its table and a line here; without the line its pointer stays null.
const MapDefinition kTraceabilityMaps[] = {
    {&CamposRastreioAbate, kCamposRastreioAbate},
    {&CamposRastreioNotaFiscal, kCamposRastreioNotaFiscal},
    {&CamposRastreioCarcaca, kCamposRastreioCarcaca},
    {&CamposRastreioPesagem, kCamposRastreioPesagem},
    {&CamposRastreioPesagemSemLote, kCamposRastreioPesagemSemLote},
    {&CamposRastreioBandaLote, kCamposRastreioBandaLote},
    {&CamposRastreioValidacao, kCamposRastreioValidacao},
    {&CamposRastreioLado, kCamposRastreioLado},
};

// Can be repeated, or called before any build: deleting a null pointer does nothing, and a pointer
// is reset to null right after its map is gone.
void freeMaps(std::span<const MapDefinition> maps)
{
    for (const MapDefinition &m : maps) {
        delete *m.map;                                     // the map owns its entries
        *m.map = nullptr;
    }
}

// Turns a list of definitions into maps and publishes them one after the other. The row {"PESO",
// "PESO", "in_peso", tpNumeric} becomes an item with key "PESO" whose entry holds column "PESO",
// service name "in_peso" and the type.
void buildMaps(std::span<const MapDefinition> maps)
{
    // Without this a second build would overwrite the pointers and leak the earlier maps.
    freeMaps(maps);
    for (const MapDefinition &m : maps) {
        // Filled through a local pointer and assigned to the global after the inner loop, so the
        // global does not point to a half-filled map.
        auto *map = new TJSONFieldMap;
        for (const Definition &d : m.entries)
            map->add(QString::fromUtf8(d.key), std::make_unique<TDeDadosParaJSON>(QString::fromUtf8(d.column), QString::fromUtf8(d.api), d.type));
        *m.map = map;
    }
}

} // namespace

// Leaves the traceability maps alone; the two families can be built and freed independently of
// each other.
void buildBankSlipMaps() { buildMaps(kBankSlipMaps); }
void freeBankSlipMaps() { freeMaps(kBankSlipMaps); }
void buildTraceabilityMaps() { buildMaps(kTraceabilityMaps); }
// Goes through the same list as the build, so a map added to kTraceabilityMaps is freed without a
// further change.
void freeTraceabilityMaps() { freeMaps(kTraceabilityMaps); }
