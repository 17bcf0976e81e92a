/*
 * Builds the INSERT, UPDATE and DELETE text for KELMO_FIN.TITULO_PAGAR out of one ordered table of
 * columns and write rules. preparaGravacao reads the query's field names, the statement builders
 * keep the table's entries found among them, and expressaoColuna turns each kept entry into the
 * bind expression its rule asks for. No values pass through here: the text holds only parameters
 * named after the columns, with an :OLD_ form for the key and the long note. The statements depend
 * on nothing but the field list and the table, so building them again gives the same text.
 */
#include "payables/detail/TituloPagarGravacao.h"

namespace titulos {

// A column missing from this table is not written, even when the query reads it. The order here is
// the order of columns in both statements. The key SEQUENCIAL_TITULO_PAGAR is left out on purpose:
// sqlInclui adds it itself, and an update only uses it in the WHERE.
const QList<ColunaTitulo> colunasTitulo = {
    {"CODIGO_EMPRESA", Regra::Simples},             {"CODIGO_EMPRESA_LOCAL", Regra::Simples},
    {"SEQUENCIAL_ESPECIE_TITULO", Regra::Simples},  {"NUMERO_TITULO", Regra::Simples},
    {"CODIGO_FORNECEDOR", Regra::Simples},          {"ORIGEM", Regra::Simples},
    {"DATA_EMISSAO", Regra::Dia},                   {"DATA_VENCIMENTO_ORIGINAL", Regra::Dia},
    {"DATA_VENCIMENTO", Regra::Dia},                {"VALOR", Regra::Simples},
    {"CODIGO_INDICE", Regra::Simples},              {"MULTA", Regra::ZeroSeNulo},
    {"JUROS_MULTA", Regra::ZeroSeNulo},             {"MORA_DIARIA", Regra::ZeroSeNulo},
    {"JUROS_MORA", Regra::ZeroSeNulo},              {"VALOR_JUROS", Regra::ZeroSeNulo},
    {"DESCONTO", Regra::Simples},                   {"TIPO_DESCONTO", Regra::Simples},
    {"DATA_DESCONTO", Regra::Dia},                  {"DESCONTO_DIARIO", Regra::ZeroSeNulo},
    {"ABATIMENTO", Regra::ZeroSeNulo},              {"DESPESAS", Regra::ZeroSeNulo},
    {"TAXA_BOLETO", Regra::Simples},                {"CODIGO_BANCO", Regra::Simples},
    {"NUMERO_TITULO_BANCO", Regra::PontoSeNulo},    {"ID_CONTRATO", Regra::Simples},
    {"DOCUMENTO", Regra::Simples},                  {"CODIGO_FAVORECIDO", Regra::Simples},
    {"ID_CONTA_CORRENTE_ENTIDADE", Regra::Simples}, {"RAZAO_SOCIAL_FAVORECIDO", Regra::Simples},
    {"TIPO_PESSOA_FAVORECIDO", Regra::Simples},     {"CNPJ_CPF_FAVORECIDO", Regra::Simples},
    {"MODALIDADE_PAGAMENTO", Regra::Simples},       {"CAMPO_LIVRE", Regra::Simples},
    {"CODIGO_BANCO_FORNECEDOR", Regra::Simples},    {"CODIGO_AGENCIA_FORNECEDOR", Regra::Simples},
    {"DIGITO_AGENCIA_FORNECEDOR", Regra::Simples},  {"CONTA_CORRENTE_FORNECEDOR", Regra::Simples},
    {"DIGITO_CONTA_FORNECEDOR", Regra::Simples},    {"TIPO_DOCUMENTO", Regra::Simples},
    {"FINALIDADE_DOC", Regra::Simples},             {"TIPO_CONTA", Regra::Simples},
    {"INSTRUCAO", Regra::Simples},                  {"CARTEIRA", Regra::Simples},
    {"FATOR_VENCIMENTO", Regra::Simples},           {"DIGITO_CODIGO_BARRA", Regra::Simples},
    {"NOSSO_NUMERO", Regra::Simples},               {"VALOR_DOCUMENTO", Regra::ZeroSeNuloNaInclusao},
    {"VALOR_CARTEIRA", Regra::Simples},             {"OBSERVACAO", Regra::NotaLonga},
    {"OBSERVACAO_PAGFOR", Regra::Simples},          {"USUARIO_CRIACAO", Regra::SoInclusao},
    {"CODIGO_USUARIO", Regra::SoInclusao},          {"CODIGO_OBJETO_CUSTO", Regra::Simples},
    {"CODIGO_EMPENHO", Regra::Simples},             {"SEQUENCIAL_NOTA_ENTRADA", Regra::SoInclusao},
    {"DATA_FECHAMENTO_CAMBIO", Regra::Simples},     {"VALOR_FECHAMENTO_CAMBIO", Regra::ZeroSeNulo},
    {"COMPRA_GADO_APROVADA", Regra::Simples},       {"ID_BOLETIM_OCORRENCIA_DEV", Regra::Simples},
    {"ID_BOLETIM_OCORRENCIA_GNRE", Regra::Simples}, {"SEQUENCIAL_TRIBUTACAO_ENTRADA", Regra::Simples},
    {"ID_CTE_VIAGEM", Regra::Simples},              {"ID_CONTRATO_CAMBIO", Regra::Simples},
    {"ID_ADIANTAMENTO_FORNECEDOR", Regra::SoInclusao}, {"SEQUENCIAL_ROMANEIO", Regra::SoInclusao},
};

// The parameter takes the column's own name, so MULTA with ZeroSeNulo gives NVL(:MULTA, 0) and
// DATA_VENCIMENTO with Dia gives TRUNC(:DATA_VENCIMENTO). A new Regra needs its own case here, or
// it falls through to the plain parameter.
QString expressaoColuna(const ColunaTitulo &c, bool inclusao)
{
    const QString nome = QString::fromLatin1(c.coluna);
    const QString p = QLatin1Char(':') + nome;
    switch (c.regra) {
    case Regra::ZeroSeNulo:
        return QStringLiteral("NVL(%1, 0)").arg(p);
    case Regra::ZeroSeNuloNaInclusao:
        // An empty VALOR_DOCUMENTO becomes 0 on insert, but an update writes it as null.
        return inclusao ? QStringLiteral("NVL(%1, 0)").arg(p) : p;
    case Regra::Dia:
        // TRUNC drops the time of day, so date comparisons on the stored column work by whole
        // days.
        return QStringLiteral("TRUNC(%1)").arg(p);
    case Regra::PontoSeNulo:
        return QStringLiteral("NVL(%1, '.')").arg(p);
    // Null never equals null in Oracle, so CHR(1) stands for it on both sides. Empty before and
    // after gives CHR(1) = CHR(1) and keeps the stored text; a note the user cleared gives CHR(1)
    // against the old text and writes null.
    case Regra::NotaLonga:
        // the list reads only the note's first 255 characters: an untouched note keeps the
        // stored text instead of being cut to what the list holds
        return inclusao ? p : QStringLiteral("CASE WHEN NVL(%1, CHR(1)) = NVL(:OLD_%2, CHR(1)) THEN %2 ELSE %1 END").arg(p, nome);
    // SoInclusao looks like a plain column here; it is sqlModifica that keeps it out of the
    // update.
    case Regra::Simples:
    case Regra::SoInclusao:
        break;
    }
    return p;
}

namespace {
// Walks the table rather than the field list, so the result keeps the table's order and drops
// query fields that are not stored columns, such as joined descriptions.
QList<ColunaTitulo> presentes(const QStringList &campos)
{
    QList<ColunaTitulo> out;
    for (const ColunaTitulo &c : colunasTitulo)
        if (campos.contains(QString::fromLatin1(c.coluna), Qt::CaseInsensitive))
            out << c;
    return out;
}
} // namespace

QStringList sqlModifica(const QStringList &campos)
{
    QStringList sql{QStringLiteral("UPDATE KELMO_FIN.TITULO_PAGAR SET")};
    QStringList sets;
    for (const ColunaTitulo &c : presentes(campos))
        if (c.regra != Regra::SoInclusao)
            sets << QStringLiteral("  %1 = %2").arg(QString::fromLatin1(c.coluna), expressaoColuna(c, false));
    // Joining puts the comma at the end of each assignment but the last; splitting again gives the
    // list one entry per line.
    sql << sets.join(QStringLiteral(",\n")).split(QLatin1Char('\n'));
    sql << QStringLiteral("WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
    return sql;
}

QStringList sqlInclui(const QStringList &campos)
{
    QStringList colunas{QStringLiteral("SEQUENCIAL_TITULO_PAGAR")};
    QStringList valores{QStringLiteral(":SEQUENCIAL_TITULO_PAGAR")};
    // Both lists grow in the same pass, so names and values stay paired by position. For the
    // fields NUMERO_TITULO and MULTA the result is (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, MULTA)
    // with (:SEQUENCIAL_TITULO_PAGAR, :NUMERO_TITULO, NVL(:MULTA, 0)).
    for (const ColunaTitulo &c : presentes(campos)) {
        colunas << QString::fromLatin1(c.coluna);
        valores << expressaoColuna(c, true);
    }
    return {QStringLiteral("INSERT INTO KELMO_FIN.TITULO_PAGAR (%1)").arg(colunas.join(QStringLiteral(", "))),
            QStringLiteral("VALUES (%1)").arg(valores.join(QStringLiteral(", ")))};
}

QStringList sqlExclui()
{
    return {QStringLiteral("DELETE FROM KELMO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR")};
}

void preparaGravacao(db::UpdateSQL &update, const db::DataSet &query)
{
    // The fields are read anew on each call, so the statements follow the query if its column list
    // has changed since the last save.
    const QStringList campos = query.fieldNames();
    update.modifySql = sqlModifica(campos);
    update.insertSql = sqlInclui(campos);
    update.deleteSql = sqlExclui();
}

} // namespace titulos
