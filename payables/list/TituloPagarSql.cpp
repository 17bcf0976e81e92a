/*
 * Builds the SQL of the payables title list and turns search choices into the pieces it needs. The
 * statement carries its optional conditions as tagged blocks, all switched off; the status flags
 * and the chosen field are translated into the tags to switch on. The typed text becomes a value
 * to bind, and the chosen operator is written into the field's block. A field is known by its
 * index alone, which is both its position in camposPesquisa and the number in its CRITERIO tag, so
 * both tables must keep the same order. No state is kept between calls.
 */
#include "payables/list/TituloPagarSql.h"

#include "payables/detail/TituloPagarGravacao.h"
#include "platform/db/DatabaseError.h"
#include "platform/sql/FilterCriteria.h"

#include <QDate>

namespace titulos {

namespace {

// One optional block on one line, off: "/*TAG(R) condition TAG(R)*/" with its colons doubled.
QString bloco(const QString &tag, QString condicao)
{
    // A parameter such as :HOJE becomes ::HOJE while its block is off. aplicaOperadorPesquisa
    // still finds its text, because " = :" also matches the start of " = ::".
    condicao.replace(QLatin1Char(':'), QStringLiteral("::"));
    // Both values go in with one arg call, so a percent sign and digit inside a condition would
    // not be taken for a placeholder. The tag stands at both ends of the block.
    return QStringLiteral("/*%1(R) %2 %1(R)*/").arg(tag, condicao);
}

// Needs the CK and T aliases of the main statement. It decides throughout the select list whether
// T.VALOR is an amount in a foreign index or already in national currency.
const QString foreignCase = QStringLiteral("T.CODIGO_INDICE <> CK.MOEDA_NACIONAL");
// These fragments are QStrings built at program start in the order they stand here, and rate is
// made from indexValue, so indexValue must stay above it. For the same reason sqlTituloPagar must
// not be called from another source file's static initialiser.
const QString indexValue = QStringLiteral("KELMO_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)");
const QString liquidated =
    QStringLiteral("ROUND(KELMO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE, T.CODIGO_INDICE), 2)");
// Used as a national amount: the select list takes it as it is for national titles and divides it
// by the index value to get the foreign amount.
const QString updated = QStringLiteral("KELMO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE)");
// the exchange contract's rate for a title of origin "T" that has one, else the index value
const QString rate = QStringLiteral("CASE WHEN T.ORIGEM = 'T' AND CC.VALOR_CAMBIO IS NOT NULL THEN CC.VALOR_CAMBIO ELSE %1 END").arg(indexValue);

// Read with the title, never written by the list's update object.
const char *const colunasSoLeitura[] = {"CODIGO_CLIENTE", "DATA_BAIXA", "VALOR_PAGO", "CODIGO_TIPO_BAIXA", "SITUACAO_APROVACAO",
                                        "PEDIDO_CHEQUE", "NUMERO_RECNO_DATAFLEX", "DATA_INTEGRACAO", "DATA_CRIACAO",
                                        "DATA_REDIRECIONAMENTO", "USUARIO_REDIRECIONAMENTO"};

// One value over the title's payments and the bank accounts they moved: the word for several
// distinct values, else the value (0 when there is none).
QString pagamentos(const QString &valor, const QString &varios, const QString &alias)
{
    // With payments through banks 10 and 20 the column shows the word in varios, with two payments
    // through bank 10 it shows 10, and with no payment it shows 0. COUNT(DISTINCT) and MAX skip
    // nulls, so a payment without a bank movement does not make the bank count as several. The
    // cast to text is needed because the branches of a CASE must share one type, and varios is a
    // word.
    return QStringLiteral("  (SELECT CASE WHEN COUNT(DISTINCT %1) > 1 THEN '%2' ELSE NVL(CAST(MAX(%1) AS VARCHAR2(60)), '0') END"
                          " FROM KELMO_FIN.PAGAMENTO_TITULO PG LEFT JOIN KELMO_FIN.MOVIMENTO_BANCARIO MB ON MB.ID_MOVIMENTO_BANCARIO ="
                          " PG.ID_MOVIMENTO_BANCARIO LEFT JOIN KELMO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE ="
                          " MB.SEQUENCIAL_CONTA_CORRENTE LEFT JOIN KELMO_FIN.AGENCIA A ON A.CODIGO_AGENCIA = C.CODIGO_AGENCIA"
                          " WHERE PG.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) %3,")
        .arg(valor, varios, alias);
}

// The latest approval row of a type: its user, and its time as text.
QString ultimaAprovacao(const QString &tipo, const QString &coluna, const QString &alias)
{
    // The inner MAX finds the latest date of the type and the outer MAX reduces the rows of that
    // date to one. Without the outer one, two approvals at the same moment would make the scalar
    // subquery return two rows and the statement would fail. A title without a row of the type
    // gets null.
    return QStringLiteral("(SELECT MAX(%2) FROM KELMO_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = "
                          "T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = '%1' AND A.DATA = (SELECT MAX(A2.DATA) FROM "
                          "KELMO_FIN.TITULO_PAGAR_APROVACAO A2 WHERE A2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR "
                          "AND A2.TIPO = '%1')) %3,")
        .arg(tipo, coluna, alias);
}

// A condition that can be switched on by its tag. Conditions are written here with single colons;
// bloco doubles them when the statement is built.
struct Bloco
{
    const char *tag;
    const char *condicao;
};
// The blocks follow the WHERE clause directly, so each condition starts with AND, and one that
// contains an OR needs its own parentheses, as CRITERIO-F has; otherwise the OR would escape the
// company restriction. A title due today satisfies CRITERIO-B and not CRITERIO-C. The numbered
// tags follow the order of camposPesquisa. CRITERIO-R repeats the condition behind the RETORNO
// column of the select list, so change the two together.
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
    {"CRITERIO-11", "AND OV.NUMERO_ORDEM_VENDA = :NUMERO_ORDEM_VENDA"},
    {"CRITERIO-12", "AND OV.NUMERO_REFERENCIA_FRIGORIFICO = :NUMERO_REFERENCIA_FRIGORIFICO"},
    {"CRITERIO-13", "AND OV.NUMERO_REFERENCIA_CLIENTE = :NUMERO_REFERENCIA_CLIENTE"},
    {"CRITERIO-R", "AND T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM KELMO_FIN.ITEM_PAGAMENTO_ELETRONICO IPE WHERE "
                   "IPE.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IPE.RETORNO IS NULL)"},
};

// These words are keys as well as labels: the same text is handed to likePattern and comparison,
// so a changed word must be one those functions know.
const QStringList patternOperators = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")};
// Offered for every field, and the only operators for number and date fields.
const QStringList plainOperators = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                    QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};

} // namespace

// Derived from blocos, so a block added there gets its tag here without a second edit.
const QStringList tagsTituloPagar = [] {
    QStringList tags;
    for (const Bloco &b : blocos)
        tags << QString::fromLatin1(b.tag);
    return tags;
}();

// The position is the field index used by tagCampo, operadoresCampo and valorPesquisa. Entry 9,
// Valor, belongs to CRITERIO-09, whose condition binds :VALOR, the parameter name given here.
// Insert a field in the middle and every later tag, and the index ranges in operadoresCampo, must
// move with it. The type decides how the typed text is converted.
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
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", TipoCampo::Texto},
    {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", TipoCampo::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", TipoCampo::Texto},
};

// Returns the statement as separate lines, each block on a line of its own. The lines have to be
// joined with line feeds before aplicaOperadorPesquisa can work on them, since it finds a block by
// its line.
QStringList sqlTituloPagar()
{
    QStringList sql = {QStringLiteral("SELECT /*PRG #4043*/ T.SEQUENCIAL_TITULO_PAGAR,")};
    // every stored column of the title record, the note cut to what the grid row holds
    QStringList stored;
    // The columns come from the same table that describes the title record, so a column added to
    // colunasTitulo also appears in the list.
    for (const ColunaTitulo &c : colunasTitulo) {
        const QString coluna = QString::fromLatin1(c.coluna);
        // The alias keeps the column's name, which the SUBSTR expression would otherwise lose. The
        // T prefix is needed because joined tables have columns of the same names,
        // CODIGO_FORNECEDOR for one.
        stored << (coluna == QLatin1String("OBSERVACAO") ? QStringLiteral("SUBSTR(T.OBSERVACAO, 1, 255) OBSERVACAO")
                                                         : QStringLiteral("T.") + coluna);
    }
    for (const char *c : colunasSoLeitura)
        stored << QStringLiteral("T.") + QString::fromLatin1(c);
    // Five columns to a line; mid returns what is left at the end, so 12 columns make lines of 5,
    // 5 and 2. Each line ends in a comma, also the last, because VALOR_TITULO follows.
    for (qsizetype i = 0; i < stored.size(); i += 5)
        sql << QStringLiteral("  ") + stored.mid(i, 5).join(QStringLiteral(", ")) + QLatin1Char(',');
    // For a foreign title of 1000 with 400 liquidated and an index value of 5, VALOR_ATUALIZADO is
    // (1000 - 400) * 5 = 3000 and VALOR_ATUALIZADO_DOLAR is 600. For a national title updated to
    // 3000 the second is 3000 / 5 = 600. Parameters such as :CHAVE and :VALOR are also selected
    // back as P_ columns, so they occur in the text even with their blocks off. The CROSS JOIN
    // relies on CONFIG_KELMO having one row, as a second would list every title twice. Titles
    // without a supplier, client or bank stay listed through the LEFT JOINs.
    sql << QStringList{
        QStringLiteral("  CASE WHEN %1 THEN T.VALOR * %2 ELSE T.VALOR END VALOR_TITULO,").arg(foreignCase, rate),
        QStringLiteral("  E.CODIGO_ESPECIE, F.RAZAO_SOCIAL FAVORECIDO, I.MASCARA, I.CIFRA, I.DESCRICAO DESCRICAO_INDICE,"),
        QStringLiteral("  KELMO_FIN.PKG_TITULO_PAGAR_LISTA.COTACAO_DIA(:HOJE, %1) COTACAO_DIA,")
            .arg(indexValue),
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
        QStringLiteral("  FAVORECIDO.RAZAO_SOCIAL RAZAO_FAVORECIDO, P.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, LOCAL.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL,"),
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
        pagamentos(QStringLiteral("A.CODIGO_BANCO"), QStringLiteral("DIVERSOS"), QStringLiteral("CODIGO_BANCO_PAGAMENTO")),
        pagamentos(QStringLiteral("A.CODIGO_AGENCIA"), QStringLiteral("DIVERSAS"), QStringLiteral("CODIGO_AGENCIA_PAGAMENTO")),
        pagamentos(QStringLiteral("C.NUMERO_CONTA"), QStringLiteral("DIVERSAS"), QStringLiteral("NUMERO_CONTA_PAGAMENTO")),
        pagamentos(QStringLiteral("'(' || MB.ESPECIE || ') ' || MB.DOCUMENTO"), QStringLiteral("DIVERSOS"),
                   QStringLiteral("DOCUMENTO_PAGAMENTO")),
        QStringLiteral("  NVL(CC.QUANTIDADE, 0) CONTRATO_CAMBIO, %1 VALOR_CAMBIO, %2 COTACAO_HOJE, T.VALOR VALOR_TOTAL,").arg(rate, indexValue),
        QStringLiteral("  OV.NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO, OV.NUMERO_REFERENCIA_CLIENTE,"),
        QStringLiteral("  NVL(CCE.CNPJ_CPF_FAVORECIDO, F_FAV_CCE.CGC) CGC_FAVORECIDO,"),
        QStringLiteral("  NVL(CCE.CODIGO_BANCO, F_FAV_CCE.CODIGO_BANCO) || '-' || NVL(BFAV_CCE.NOME, BFAV.NOME) BANCO_FAV,"),
        QStringLiteral("  NVL(CCE.AGENCIA, F_FAV_CCE.CODIGO_AGENCIA) || '-' || NVL(CCE.DIGITO_AGENCIA, F_FAV_CCE.DIGITO_AGENCIA) CODIGO_AGENCIA_FAV,"),
        QStringLiteral("  NVL(CCE.CONTA, F_FAV_CCE.CONTA_CORRENTE) || '-' || NVL(CCE.DIGITO_CONTA, F_FAV_CCE.DIGITO_CONTA_CORRENTE) CONTA_CORRENTE_FAV,"),
        QStringLiteral("  NVL(CCE.TIPO_PESSOA_FAVORECIDO, F_FAV_CCE.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO_CCE,"),
        QStringLiteral("  NVL(CCE.CODIGO_BANCO, F_FAV_CCE.CODIGO_BANCO) CODIGO_BANCO_FAVORECIDO_CCE,"),
        QStringLiteral("  NVL(CCE.CONTA, F_FAV_CCE.CONTA_CORRENTE) CONTA_FAVORECIDO_CCE,"),
        QStringLiteral("  NVL(CCE.DIGITO_CONTA, F_FAV_CCE.DIGITO_CONTA_CORRENTE) DIGITO_CONTA_FAVORECIDO_CCE,"),
        QStringLiteral("  NVL(CCE.AGENCIA, F_FAV_CCE.CODIGO_AGENCIA) AGENCIA_FAVORECIDO_CCE,"),
        QStringLiteral("  NVL(CCE.DIGITO_AGENCIA, F_FAV_CCE.DIGITO_AGENCIA) DIGITO_AGENCIA_CCE,"),
        QStringLiteral("  :ABERTO P_ABERTO, :VENCIDO P_VENCIDO, :LIQUIDADO P_LIQUIDADO, :CHAVE P_CHAVE, :HOJE P_HOJE, :USUARIO USUARIO,"),
        QStringLiteral("  :EMPRESA P_EMPRESA, :NUMERO_TITULO P_NUMERO_TITULO, :CODIGO_ESPECIE P_CODIGO_ESPECIE,"),
        QStringLiteral("  :NUMERO_TITULO_BANCO P_NUMERO_TITULO_BANCO, :FAVORECIDO P_FAVORECIDO, :NOME_FANTASIA P_NOME_FANTASIA,"),
        QStringLiteral("  :DATA_EMISSAO P_DATA_EMISSAO, :DATA_VENCIMENTO P_DATA_VENCIMENTO, :DATA_BAIXA P_DATA_BAIXA, :VALOR P_VALOR,"),
        QStringLiteral("  :RETORNO_PAGFOR P_RETORNO_PAGFOR, :NUMERO_ORDEM_VENDA P_NUMERO_ORDEM_VENDA,"),
        QStringLiteral("  :NUMERO_REFERENCIA_FRIGORIFICO P_NUMERO_REF_FRIGORIFICO, :NUMERO_REFERENCIA_CLIENTE P_NUMERO_REFERENCIA_CLIENTE"),
        QStringLiteral("FROM KELMO_FIN.TITULO_PAGAR T"),
        QStringLiteral("JOIN KELMO_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"),
        QStringLiteral("JOIN KELMO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"),
        QStringLiteral("JOIN KELMO_FIS.EMPRESA P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral("JOIN KELMO_FIS.EMPRESA LOCAL ON LOCAL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL"),
        QStringLiteral("CROSS JOIN KELMO.CONFIG_KELMO CK"),
        QStringLiteral("LEFT JOIN KELMO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("LEFT JOIN KELMO_MAT.FORNECEDOR FAVORECIDO ON FAVORECIDO.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO"),
        QStringLiteral("LEFT JOIN KELMO_FIN.CLIENTE L ON L.CODIGO_CLIENTE = T.CODIGO_CLIENTE"),
        QStringLiteral("LEFT JOIN KELMO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"),
        // one row per title however many contracts it has: their count and the rate
        QStringLiteral("LEFT JOIN (SELECT X.SEQUENCIAL_TITULO_PAGAR, MAX(X.VALOR_CAMBIO) VALOR_CAMBIO, COUNT(*) QUANTIDADE"),
        QStringLiteral("             FROM KELMO_FIN.CONTRATO_CAMBIO X GROUP BY X.SEQUENCIAL_TITULO_PAGAR) CC"),
        QStringLiteral("  ON CC.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("LEFT JOIN KELMO_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE = T.ID_CONTA_CORRENTE_ENTIDADE"),
        QStringLiteral("LEFT JOIN KELMO_MAT.FORNECEDOR F_FAV_CCE ON F_FAV_CCE.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO"),
        QStringLiteral("LEFT JOIN KELMO_FIN.BANCO BFAV ON BFAV.CODIGO_BANCO = F_FAV_CCE.CODIGO_BANCO"),
        QStringLiteral("LEFT JOIN KELMO_FIN.BANCO BFAV_CCE ON BFAV_CCE.CODIGO_BANCO = CCE.CODIGO_BANCO"),
        QStringLiteral("LEFT JOIN (SELECT V.SEQUENCIAL_TITULO_PAGAR,"),
        QStringLiteral("             KELMO_FIN.PKG_TITULO_PAGAR_LISTA.ORDENS_VENDA(V.SEQUENCIAL_TITULO_PAGAR, 1) NUMERO_ORDEM_VENDA,"),
        QStringLiteral("             KELMO_FIN.PKG_TITULO_PAGAR_LISTA.ORDENS_VENDA(V.SEQUENCIAL_TITULO_PAGAR, 2) NUMERO_REFERENCIA_FRIGORIFICO,"),
        QStringLiteral("             KELMO_FIN.PKG_TITULO_PAGAR_LISTA.ORDENS_VENDA(V.SEQUENCIAL_TITULO_PAGAR, 3) NUMERO_REFERENCIA_CLIENTE"),
        QStringLiteral("             FROM KELMO_FIN.TITULO_PAGAR V) OV ON OV.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("WHERE T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KELMO.EMPRESAS_PERMITIDAS EP)"),
        QStringLiteral("  AND T.CODIGO_EMPRESA_LOCAL IN (SELECT EP.CODIGO_EMPRESA FROM KELMO.EMPRESAS_PERMITIDAS EP)"),
    };
    // The blocks come after both company restrictions and are joined to them by AND, so switching
    // one on can only narrow the list.
    for (const Bloco &b : blocos)
        sql << bloco(QString::fromLatin1(b.tag), QString::fromLatin1(b.condicao));
    // The key breaks ties, so titles due on the same day keep a fixed order each time the list
    // opens.
    sql << sqltext::OrderByMarker << QStringLiteral("ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR");
    return sql;
}

// Translates the three status flags into the blocks to switch on; the blocks returned apply
// together. The combinations exclude one another, so the order of the tests does not matter.
QStringList tagsStatus(bool aberto, bool liquidado, bool vencido)
{
    // Open titles without the overdue ones: not settled and due today or later. On the 10th, an
    // open title due on the 8th is hidden here and appears once vencido is also set.
    if (aberto && !liquidado && !vencido)
        return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")};
    // A single block with an OR, since two blocks would be joined by AND and would demand both
    // conditions of the same title.
    if (aberto && liquidado && !vencido)
        return {QStringLiteral("CRITERIO-F")};
    // The due date no longer matters, so the one condition is that the title has no settlement
    // date.
    if (aberto && !liquidado && vencido)
        return {QStringLiteral("CRITERIO-A")};
    // A comparison with null is not true, so titles without a settlement date drop out.
    if (!aberto && liquidado && !vencido)
        return {QStringLiteral("CRITERIO-D")};
    if (!aberto && liquidado && vencido)
        return {QStringLiteral("CRITERIO-C")};
    if (!aberto && !liquidado && vencido)
        return {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")};
    // Reached with all three flags set and also with none set: neither case restricts the status,
    // so both list the same titles.
    return {};
}

QString tagCampo(int indice)
{
    // Padded to two digits to match the tags in blocos: index 3 gives CRITERIO-03 and index 12
    // gives CRITERIO-12. The padding also keeps one numbered tag from being found inside another.
    return QStringLiteral("CRITERIO-%1").arg(indice, 2, 10, QLatin1Char('0'));
}

QStringList operadoresCampo(int indice)
{
    // Index 1 and indexes 6 to 9 are the number and date fields of camposPesquisa. A text pattern
    // cannot be converted to their types, so they get no pattern operators. Index 10, the supplier
    // code, is a text field and does get them.
    const bool plain = indice == 1 || (indice >= 6 && indice <= 9);
    return plain ? plainOperators : patternOperators + plainOperators;
}

// Turns the typed text into the value for the field's parameter: a double, a QDate or a string. It
// throws db::Error with a message about the text when a number or date cannot be read. The
// operator must be one that operadoresCampo offers for the field.
QVariant valorPesquisa(int indice, const QString &texto, sqltext::SearchCase caixa, const QString &operador)
{
    QString valor = texto.trimmed();
    if (caixa == sqltext::SearchCase::Upper)
        valor = valor.toUpper();
    else if (caixa == sqltext::SearchCase::Lower)
        valor = valor.toLower();
    // Done after the change of case and before the conversion, so the pattern is made from the
    // text as it will be compared. A case other than Upper or Lower leaves the text as typed.
    valor = sqltext::likePattern(operador, valor);
    // The index must lie within camposPesquisa, because at() does no recovery for one outside it.
    const CampoPesquisa &campo = camposPesquisa.at(indice);
    switch (campo.tipo) {
    case TipoCampo::Numero: {
        // NaN, infinity and a text that only begins with a number are no value to search by
        const std::optional<QVariant> n = sqltext::FilterCriteria::typedValue(valor, db::FieldKind::Float);
        if (!n)
            throw db::Error(sqltext::FilterCriteria::invalidNumberText(valor));
        return n->toDouble();
    }
    case TipoCampo::Data: {
        // Day first, so 05/03/2024 is the 5th of March. A date that does not exist, such as
        // 31/02/2024, and an empty text both give an invalid QDate and end in the error below.
        const QDate d = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw db::Error(sqltext::FilterCriteria::invalidDateText(valor));
        return d;
    }
    case TipoCampo::Texto:
        break;
    }
    return valor;
}

// Rewrites the comparison in the lines that contain the tag and leaves the rest of the statement
// unchanged. With CRITERIO-09 and >=, "T.VALOR = ::VALOR" becomes "T.VALOR >= ::VALOR", and a
// block already switched on, with one colon, changes the same way. It looks for the equals sign,
// so a second call with another operator must start from the original text. An unknown operator
// counts as equality.
QString aplicaOperadorPesquisa(const QString &sql, const QString &tag, const QString &operador)
{
    // only an operator the box offers reaches the text
    const QString op = patternOperators.contains(operador) || plainOperators.contains(operador) ? sqltext::comparison(operador)
                                                                                               : QStringLiteral("=");
    QStringList lines = sql.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.contains(tag))
            line.replace(QStringLiteral(" = :"), QLatin1Char(' ') + op + QStringLiteral(" :"));
    // Joined with the same separator it was split by, so the line structure stays intact for
    // whatever looks for blocks by line next.
    return lines.join(QLatin1Char('\n'));
}

} // namespace titulos
