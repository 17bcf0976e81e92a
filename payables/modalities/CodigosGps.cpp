/*
 * Offers a built-in list of GPS payment codes and writes the user's choice to the record. The
 * table in memory is turned into a query made of constant rows, so the list can be selected
 * through SQL without a database table behind it. The choice itself runs through a look-up
 * function lent by the caller, and the requested column decides both what is asked for and which
 * record field receives the answer. The list is fixed at compile time, and the record is changed
 * only in edit state.
 */
#include "payables/modalities/CodigosGps.h"

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Variant.h"

#include <QStringList>

namespace modalidade {

namespace {

// One selectable line: the code, the kind of document number that goes with it, and the text
// shown.
struct CodigoGps
{
    int codigo;
    char tipoDocumento;                 // '1' DEBCAD, '2' reference, '3' CNPJ, '6' CEI, '7' NIT/PIS/PASEP, '8' NB, '9' title
    // Read with fromUtf8 below; taking it as Latin-1 would garble words such as "Dívida".
    const char *descricao;              // UTF-8
};

// Grouped by document type and ascending by code within each group for the reader; the query sorts
// for itself, so a new row may stand anywhere. At least one row must remain, since sqlCodigosGps
// edits the first line it produces.
const CodigoGps kCodigos[] = {
    {1201, '1', "Contribuinte Individual - Recolhimento Mensal - DEBCAD"},
    {3204, '1', "Pagamento de Débito - DEBCAD"},
    {4006, '1', "Pagamento de Parcelamento - DEBCAD"},
    {6440, '1', "Dívida Ativa - Cobrança Amigável - DEBCAD"},

    {6009, '2', "Dívida Ativa - Ação Judicial - Referência"},
    {6106, '2', "Dívida Ativa - Parcelamento Judicial - Referência"},
    {6203, '2', "Dívida Ativa - Parcelamento Administrativo - Referência"},
    {6300, '2', "Dívida Ativa - Leilão - Referência"},
    {8001, '2', "Financiamento de Débito - Referência"},
    {8109, '2', "Parcelamento Administrativo - Referência"},
    {8133, '2', "Parcelamento de Débito - Órgãos do Poder Público - Referência"},
    {8141, '2', "Parcelamento de Débito - Órgãos do Poder Público - Retenção FPM/FPE - Referência"},
    {8150, '2', "Parcelamento Especial (REFIS) - Referência"},
    {8168, '2', "Parcelamento Especial (PAES) - Referência"},
    {8176, '2', "Parcelamento Excepcional (PAEX) - Referência"},
    {8206, '2', "Parcelamento de Débito - Simples - Referência"},
    {8257, '2', "Parcelamento de Débito - Clubes de Futebol - Referência"},

    {2003, '3', "Simples - CNPJ"},
    {2011, '3', "Simples - Reclamatória Trabalhista - CNPJ"},
    {2020, '3', "Simples - Recolhimento Exclusivo para Outras Entidades - CNPJ"},
    {2100, '3', "Empresas em Geral CNPJ"},
    {2119, '3', "Empresas em Geral CNPJ - Recolhimento Exclusivo para Outras Entidades (SESC, SESI, SENAI etc.)"},
    {2305, '3', "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ"},
    {2402, '3', "Órgãos do Poder Público - CNPJ"},
    {2437, '3', "Órgãos do Poder Público - CNPJ - Recolhimento sobre Aquisição de Produto Rural do Produtor Rural Pessoa Física"},
    {2445, '3', "Órgãos do Poder Público - CNPJ - Recolhimento Exclusivo para Outras Entidades"},
    {2500, '3', "Receita Bruta de Espetáculos Desportivos e Contratos de Patrocínio - CNPJ"},
    {2607, '3', "Comercialização de Produto Rural - CNPJ"},
    {2615, '3', "Comercialização de Produto Rural - CNPJ - Recolhimento Exclusivo para o SENAR"},
    {2631, '3', "Contribuição Retida sobre NF/Fatura da Empresa Prestadora de Serviço - CNPJ"},
    {2640, '3', "Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - CNPJ (Uso Exclusivo do Órgão do Poder Público)"},
    {2909, '3', "Reclamatória Trabalhista - CNPJ"},
    {2917, '3', "Reclamatória Trabalhista - CNPJ - Recolhimento Exclusivo para Outras Entidades"},
    {3000, '3', "ACAL - CNPJ"},
    {4103, '3', "Pagamento de Parcelamento - CNPJ"},
    {4316, '3', "Pagamento de Débito - Parcelamento Simplificado - CNPJ"},
    {5037, '3', "Parcelamento de Débito - Contribuições de Empregados - CNPJ"},
    {5045, '3', "Parcelamento de Débito - Contribuições Patronais - CNPJ"},
    {5053, '3', "Parcelamento de Débito - Contribuições Retidas - CNPJ"},
    {5061, '3', "Parcelamento de Débito - Comercialização de Produto Rural - CNPJ"},
    {5088, '3', "Parcelamento de Débito - Espetáculos Desportivos - CNPJ"},
    {5096, '3', "Parcelamento de Débito - Outras Entidades - CNPJ"},
    {5100, '3', "Parcelamento de Débito - Órgãos do Poder Público - CNPJ"},
    {5118, '3', "Parcelamento de Débito - Entidades Filantrópicas - CNPJ"},
    {5126, '3', "Parcelamento de Débito - Simples - CNPJ"},
    {5134, '3', "Parcelamento de Débito - Reclamatória Trabalhista - CNPJ"},
    {6408, '3', "Dívida Ativa - Cobrança Amigável - CNPJ"},

    {2208, '6', "Empresas em Geral CEI"},
    {2216, '6', "Empresas em Geral CEI - Recolhimento Exclusivo para Outras Entidades (SESC, SESI, SENAI etc.)"},
    {2321, '6', "Entidades Filantrópicas com Isenção Total ou Parcial - CEI"},
    {2429, '6', "Órgãos do Poder Público - CEI"},
    {2658, '6', "Contribuição Retida sobre NF/Fatura da Empresa Prestadora de Serviço - CEI"},
    {2682, '6', "Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - CEI (Uso Exclusivo do Órgão do Poder Público)"},
    {2704, '6', "Comercialização de Produto Rural - CEI"},
    {2712, '6', "Comercialização de Produto Rural - CEI - Recolhimento Exclusivo para o SENAR"},
    {2801, '6', "Reclamatória Trabalhista - CEI"},
    {2810, '6', "Reclamatória Trabalhista - CEI - Recolhimento Exclusivo para Outras Entidades"},
    {3107, '6', "ACAL - CEI"},
    {6432, '6', "Dívida Ativa - Cobrança Amigável - CEI"},

    {1007, '7', "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1104, '7', "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1120, '7', "Contribuinte Individual - Recolhimento Mensal com Dedução de 45% - NIT/PIS/PASEP"},
    {1147, '7', "Contribuinte Individual - Recolhimento Trimestral com Dedução de 45% - NIT/PIS/PASEP"},
    {1406, '7', "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1457, '7', "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1503, '7', "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1554, '7', "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1600, '7', "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP"},
    {1651, '7', "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP"},
    {1708, '7', "Reclamatória Trabalhista - NIT/PIS/PASEP"},
    {6467, '7', "Dívida Ativa - Cobrança Amigável - NIT/PIS/PASEP"},

    {6459, '8', "Dívida Ativa - Cobrança Amigável - Número do Benefício (NB)"},
    {9008, '8', "Devolução de Benefício Pago Indevidamente - Número do Benefício (NB)"},
    {9016, '8', "Devolução de Benefício Pago Indevidamente - Parcelamento - Número do Benefício (NB)"},

    {4200, '9', "Pagamento de Débito - Número do Título de Cobrança"},
    {4308, '9', "Pagamento de Parcelamento - Número do Título de Cobrança"},
};

} // namespace

// Builds one SELECT from dual for each table row, joins them with UNION ALL and sorts the result.
// The quoted column names are used again by ORDER BY, so renaming a sorted column means changing
// both places.
QString sqlCodigosGps()
{
    // every value comes from the table above, the texts as quoted literals all the same
    QStringList linhas;
    // The code goes in first as a bare number. The two texts then share one arg call, which fills
    // both markers in a single pass, so a percent sign in a description, as in "45%", is not
    // searched for further markers.
    for (const CodigoGps &c : kCodigos)
        linhas << QStringLiteral("SELECT %1 \"Código\", %2 \"Descrição\", %3 \"Tipo documento\" FROM dual")
                      .arg(c.codigo)
                      .arg(db::quoteLiteral(QString::fromUtf8(c.descricao)), db::quoteLiteral(QString(QLatin1Char(c.tipoDocumento))));
    linhas.first().insert(int(qstrlen("SELECT ")), QStringLiteral("/*PRG #6018 */ "));
    // The type sorts as text and the code as a number: 1201, 3204, 4006 and 6440 of type 1 come
    // before 6009 of type 2.
    return linhas.join(QStringLiteral("\nUNION ALL\n"))
        + QStringLiteral("\nORDER BY \"Tipo documento\", \"Código\"");
}

// Returns true only after a value was written. One call fills one field: choosing 2100 by code
// stores "2100" in CODIGO_RECEITA_TRIBUTO and does not write TIPO_DOCUMENTO, so filling both takes
// two calls.
bool EscolheCodigoGps(db::DataSet &registro, const PesquisaGps &pesquisa, ColunaGps coluna, QWidget *dono)
{
    // Tested before the look-up opens, so the user is not asked for a choice that could not be
    // stored.
    if (!registro.isEditing() || !pesquisa)
        return false;
    const QVariant escolhido = pesquisa(dono, int(coluna));
    // The record may have left edit state while the look-up ran, so the first test does not cover
    // the write below.
    if (db::isNull(escolhido) || !registro.isEditing())
        return false;
    // The look-up must return the value of the column it was given, because the same argument
    // picks the field here. A numeric code is stored as text.
    registro.fieldByName(coluna == ColunaGps::Codigo ? QStringLiteral("CODIGO_RECEITA_TRIBUTO") : QStringLiteral("TIPO_DOCUMENTO"))
        ->setValue(escolhido.toString());
    return true;
}

} // namespace modalidade
