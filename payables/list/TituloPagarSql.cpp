#include "payables/list/TituloPagarSql.h"

#include "platform/db/DatabaseError.h"

#include <QDate>

namespace titulos {

namespace {

// One optional block on one line, off: "/*TAG(R) condition TAG(R)*/" with its colons doubled.
QString bloco(const QString &tag, QString condicao)
{
    condicao.replace(QLatin1Char(':'), QStringLiteral("::"));
    return QStringLiteral("/*%1(R) %2 %1(R)*/").arg(tag, condicao);
}

const QString foreignCase = QStringLiteral("T.CODIGO_INDICE <> CK.MOEDA_NACIONAL");
const QString indexValue = QStringLiteral("KELMO_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)");
const QString liquidated =
    QStringLiteral("ROUND(KELMO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE, T.CODIGO_INDICE), 2)");
const QString updated = QStringLiteral("KELMO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE)");

// The latest approval row of a type: its user, and its time as text.
QString ultimaAprovacao(const QString &tipo, const QString &coluna, const QString &alias)
{
    return QStringLiteral("(SELECT MAX(%2) FROM KELMO_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = "
                          "T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = '%1' AND A.DATA = (SELECT MAX(A2.DATA) FROM "
                          "KELMO_FIN.TITULO_PAGAR_APROVACAO A2 WHERE A2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR "
                          "AND A2.TIPO = '%1')) %3,")
        .arg(tipo, coluna, alias);
}

struct Bloco
{
    const char *tag;
    const char *condicao;
};
const Bloco blocos[] = {
    {"CRITERIO-A", "AND T.DATA_BAIXA IS NULL"},
    {"CRITERIO-B", "AND T.DATA_VENCIMENTO >= :HOJE"},
    {"CRITERIO-C", "AND T.DATA_VENCIMENTO < :HOJE"},
    {"CRITERIO-D", "AND T.DATA_BAIXA > DATE '1500-01-01'"},
    {"CRITERIO-U", "AND T.USUARIO_CRIACAO = :USUARIO"},
    {"CRITERIO-U2", "AND EXISTS (SELECT 1 FROM KELMO_FIN.ESPECIE_TITULO_USUARIO EU WHERE EU.SEQUENCIAL_ESPECIE_TITULO "
                    "= T.SEQUENCIAL_ESPECIE_TITULO AND EU.USUARIO = :USUARIO)"},
    {"CRITERIO-E", "AND T.CODIGO_EMPRESA = :EMPRESA"},
    {"CRITERIO-F", "AND (T.DATA_VENCIMENTO >= :HOJE OR T.DATA_BAIXA IS NOT NULL)"},
    {"CRITERIO-00", "AND T.NUMERO_TITULO = :NUMERO_TITULO"},
    {"CRITERIO-01", "AND T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"},
    {"CRITERIO-02", "AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE"},
    {"CRITERIO-03", "AND T.NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO"},
    {"CRITERIO-04", "AND F.RAZAO_SOCIAL = :FAVORECIDO"},
    {"CRITERIO-05", "AND F.NOME_FANTASIA = :NOME_FANTASIA"},
    {"CRITERIO-06", "AND T.DATA_EMISSAO = :DATA_EMISSAO"},
    {"CRITERIO-07", "AND T.DATA_VENCIMENTO = :DATA_VENCIMENTO"},
    {"CRITERIO-08", "AND T.DATA_BAIXA = :DATA_BAIXA"},
    {"CRITERIO-09", "AND T.VALOR = :VALOR"},
    {"CRITERIO-10", "AND T.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"},
    {"CRITERIO-R", "AND T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM KELMO_FIN.ITEM_PAGAMENTO_ELETRONICO IPE WHERE "
                   "IPE.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IPE.RETORNO IS NULL)"},
};

const QStringList patternOperators = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")};
const QStringList plainOperators = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                    QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};

} // namespace

const QStringList tagsTituloPagar = [] {
    QStringList tags;
    for (const Bloco &b : blocos)
        tags << QString::fromLatin1(b.tag);
    return tags;
}();

const QList<CampoPesquisa> camposPesquisa = {
    {"Numero_Titulo", "NUMERO_TITULO", TipoCampo::Texto},
    {"Sequencial_Titulo_Pagar", "CHAVE", TipoCampo::Numero},
    {"Codigo_Especie", "CODIGO_ESPECIE", TipoCampo::Texto},
    {"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", TipoCampo::Texto},
    {"Favorecido", "FAVORECIDO", TipoCampo::Texto},
    {"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", TipoCampo::Texto},
    {"Data_Emissao", "DATA_EMISSAO", TipoCampo::Data},
    {"Data_Vencimento", "DATA_VENCIMENTO", TipoCampo::Data},
    {"Data_Baixa", "DATA_BAIXA", TipoCampo::Data},
    {"Valor", "VALOR", TipoCampo::Numero},
    {"Código Fornecedor", "CODIGO_FORNECEDOR", TipoCampo::Texto},
};

QStringList sqlTituloPagar()
{
    QStringList sql = {
        QStringLiteral("SELECT /*PRG #4043*/ T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, T.NUMERO_TITULO,"),
        QStringLiteral("  T.CODIGO_FORNECEDOR, T.CODIGO_CLIENTE, T.CODIGO_FAVORECIDO, T.CODIGO_INDICE, T.SEQUENCIAL_ESPECIE_TITULO,"),
        QStringLiteral("  T.NUMERO_TITULO_BANCO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_BAIXA,"),
        QStringLiteral("  T.VALOR, T.VALOR_PAGO, T.CODIGO_TIPO_BAIXA, T.USUARIO_CRIACAO, T.SITUACAO_APROVACAO, T.ORIGEM,"),
        QStringLiteral("  SUBSTR(T.OBSERVACAO, 1, 255) OBSERVACAO, T.CODIGO_BANCO, T.TIPO_DESCONTO, T.DESCONTO, T.ABATIMENTO,"),
        QStringLiteral("  T.MULTA, T.MORA_DIARIA, T.JUROS_MORA, T.DESCONTO_DIARIO, T.PEDIDO_CHEQUE, T.DATA_REDIRECIONAMENTO,"),
        QStringLiteral("  T.JUROS_MULTA, T.VALOR_JUROS, T.DATA_DESCONTO, T.DESPESAS, T.TAXA_BOLETO, T.ID_CONTRATO, T.DOCUMENTO,"),
        QStringLiteral("  T.ID_CONTA_CORRENTE_ENTIDADE, T.OBSERVACAO_PAGFOR, T.CODIGO_USUARIO, T.CODIGO_EMPENHO, T.SEQUENCIAL_NOTA_ENTRADA,"),
        QStringLiteral("  T.COMPRA_GADO_APROVADA, T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.ID_ADIANTAMENTO_FORNECEDOR,"),
        QStringLiteral("  CASE WHEN %1 THEN T.VALOR * %2 ELSE T.VALOR END VALOR_TITULO,").arg(foreignCase, indexValue),
        QStringLiteral("  E.CODIGO_ESPECIE, F.RAZAO_SOCIAL FAVORECIDO, I.MASCARA, I.CIFRA, I.DESCRICAO DESCRICAO_INDICE,"),
        QStringLiteral("  %1 VALOR_LIQUIDO,").arg(updated),
        QStringLiteral("  CASE WHEN %1 THEN (T.VALOR - %2) * %3 ELSE %4 END VALOR_ATUALIZADO,")
            .arg(foreignCase, liquidated, indexValue, updated),
        QStringLiteral("  CASE WHEN %1 THEN T.VALOR - %2 ELSE %3 / %4 END VALOR_ATUALIZADO_DOLAR,")
            .arg(foreignCase, liquidated, updated, indexValue),
        QStringLiteral("  %1 VALOR_LIQUIDO_DOLAR,").arg(liquidated),
        QStringLiteral("  KELMO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_ABERTO,"),
        QStringLiteral("  CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN L.CGC ELSE F.CGC END CGC_FORNECEDOR,"),
        QStringLiteral("  CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN L.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END RAZAO_SOCIAL_FORNECEDOR,"),
        QStringLiteral("  CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN L.TIPO_PESSOA ELSE F.TIPO_PESSOA END TIPO_PESSOA_FORNECEDOR,"),
        QStringLiteral("  NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_CLIENTE_FORNECEDOR,"),
        ultimaAprovacao(QStringLiteral("V"), QStringLiteral("A.USUARIO"), QStringLiteral("USUARIO_VISTO")),
        ultimaAprovacao(QStringLiteral("V"), QStringLiteral("TO_CHAR(A.DATA, 'DD/MM/YYYY HH24:MI:SS')"), QStringLiteral("DATA_VISTO")),
        ultimaAprovacao(QStringLiteral("A"), QStringLiteral("A.USUARIO"), QStringLiteral("USUARIO_APROVACAO")),
        ultimaAprovacao(QStringLiteral("A"), QStringLiteral("TO_CHAR(A.DATA, 'DD/MM/YYYY HH24:MI:SS')"), QStringLiteral("DATA_APROVACAO")),
        QStringLiteral("  F.CODIGO_BANCO CODIGO_BANCO_F, F.CODIGO_AGENCIA CODIGO_AGENCIA_F, F.DIGITO_AGENCIA DIGITO_AGENCIA_F,"),
        QStringLiteral("  F.CONTA_CORRENTE CONTA_CORRENTE_F, F.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_F, F.NOME_FANTASIA NOME_FANTASIA_FORNECEDOR,"),
        QStringLiteral("  FAV.RAZAO_SOCIAL RAZAO_FAVORECIDO, P.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, LCL.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL,"),
        QStringLiteral("  E.DESCRICAO DESCRICAO_ESPECIE_TITULO, B.NOME NOME_BANCO,"),
        QStringLiteral("  DECODE(T.SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', 'Não Aprovado') SITUACAO,"),
        QStringLiteral("  CASE WHEN T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM KELMO_FIN.ITEM_PAGAMENTO_ELETRONICO IPE"),
        QStringLiteral("    WHERE IPE.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IPE.RETORNO IS NULL) THEN 1 ELSE 0 END RETORNO,"),
        QStringLiteral("  (SELECT COUNT(*) FROM KELMO_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'A') EXISTE_APROVACAO,"),
        QStringLiteral("  (SELECT COUNT(*) FROM KELMO_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'V') EXISTE_VISTO,"),
        QStringLiteral("  TO_CHAR(T.DATA_REDIRECIONAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_HORA_REDIRECIONAMENTO,"),
        QStringLiteral("  DECODE(T.TIPO_DESCONTO, 'P', '%', 'V', '$') DESC_TIPO_DESCONTO,"),
        QStringLiteral("  (SELECT CASE WHEN COUNT(DISTINCT M.DESCRICAO_MODALIDADE) > 1 THEN 'DIVERSAS' ELSE MAX(M.DESCRICAO_MODALIDADE) END"),
        QStringLiteral("     FROM KELMO_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) DESCRICAO_MODALIDADE_PAGAMENTO,"),
        QStringLiteral("  CASE WHEN %1 THEN %2 ELSE 1 END VALOR_CAMBIO, %2 COTACAO_HOJE, T.VALOR VALOR_TOTAL")
            .arg(foreignCase, indexValue),
        QStringLiteral("FROM KELMO_FIN.TITULO_PAGAR T"),
        QStringLiteral("JOIN KELMO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"),
        QStringLiteral("JOIN KELMO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"),
        QStringLiteral("JOIN KELMO_FIS.EMPRESA P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral("JOIN KELMO_FIS.EMPRESA LCL ON LCL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL"),
        QStringLiteral("CROSS JOIN KELMO.CONFIG_KELMO CK"),
        QStringLiteral("LEFT JOIN KELMO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("LEFT JOIN KELMO_MAT.FORNECEDOR FAV ON FAV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO"),
        QStringLiteral("LEFT JOIN KELMO_FIN.CLIENTE L ON L.CODIGO_CLIENTE = T.CODIGO_CLIENTE"),
        QStringLiteral("LEFT JOIN KELMO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"),
        QStringLiteral("WHERE T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KELMO.EMPRESAS_PERMITIDAS EP)"),
        QStringLiteral("  AND T.CODIGO_EMPRESA_LOCAL IN (SELECT EP.CODIGO_EMPRESA FROM KELMO.EMPRESAS_PERMITIDAS EP)"),
    };
    for (const Bloco &b : blocos)
        sql << bloco(QString::fromLatin1(b.tag), QString::fromLatin1(b.condicao));
    sql << sqltext::OrderByMarker << QStringLiteral("ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR");
    return sql;
}

QStringList tagsStatus(bool aberto, bool liquidado, bool vencido)
{
    if (aberto && !liquidado && !vencido)
        return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")};
    if (aberto && liquidado && !vencido)
        return {QStringLiteral("CRITERIO-F")};
    if (aberto && !liquidado && vencido)
        return {QStringLiteral("CRITERIO-A")};
    if (!aberto && liquidado && !vencido)
        return {QStringLiteral("CRITERIO-D")};
    if (!aberto && liquidado && vencido)
        return {QStringLiteral("CRITERIO-C")};
    if (!aberto && !liquidado && vencido)
        return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")};
    return {};
}

QString tagCampo(int indice)
{
    return QStringLiteral("CRITERIO-%1").arg(indice, 2, 10, QLatin1Char('0'));
}

QStringList operadoresCampo(int indice)
{
    const bool plain = indice == 1 || (indice >= 6 && indice <= 9);
    return plain ? plainOperators : patternOperators + plainOperators;
}

QVariant valorPesquisa(int indice, const QString &texto, sqltext::SearchCase caixa, const QString &operador)
{
    QString valor = texto.trimmed();
    if (caixa == sqltext::SearchCase::Upper)
        valor = valor.toUpper();
    else if (caixa == sqltext::SearchCase::Lower)
        valor = valor.toLower();
    valor = sqltext::likePattern(operador, valor);
    const CampoPesquisa &campo = camposPesquisa.at(indice);
    switch (campo.tipo) {
    case TipoCampo::Numero: {
        bool ok = false;
        const double n = QString(valor).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw db::Error(QStringLiteral("'%1' não é um valor numérico válido").arg(valor));
        return n;
    }
    case TipoCampo::Data: {
        const QDate d = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw db::Error(QStringLiteral("'%1' não é uma data válida").arg(valor));
        return d;
    }
    case TipoCampo::Texto:
        break;
    }
    return valor;
}

QString aplicaOperadorPesquisa(const QString &sql, const QString &tag, const QString &operador)
{
    // only an operator the box offers reaches the text
    const QString op = patternOperators.contains(operador) || plainOperators.contains(operador) ? sqltext::comparison(operador)
                                                                                               : QStringLiteral("=");
    QStringList lines = sql.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.contains(tag))
            line.replace(QStringLiteral(" = :"), QLatin1Char(' ') + op + QStringLiteral(" :"));
    return lines.join(QLatin1Char('\n'));
}

} // namespace titulos
