/*
 * Supplies the Oracle SQL text behind the purchase-order calendar: the query that loads the order
 * rows, the small lookups for production lines, parameters, approval permission, price lists and
 * property blocks, and the statements that write an order back. The functions only build and
 * return text; whoever runs it binds the named parameters. One table of columns, colunasGravadas,
 * feeds both modifySql and insertSql, and it pairs each database column with the alias mainTable
 * gives it. An alias changed in the select therefore has to change in that table too, accents
 * included.
 */
#include "purchase_orders/order/OrdemCompraSql.h"

namespace OrdemCompraSql {

namespace {

// The monitoring status as the first paragraph of the calendar text.
const char *const kStatusMonitoramento =
    "       DECODE(V.STATUS_MONITORAMENTO,\n"
    "              'Liberado', '<P align=\"center\" bgcolor=\"clSilver\"><B><FONT color=\"clGreen\">Liberado</FONT></B></P>',\n"
    "              'Bloqueado', '<P align=\"center\" bgcolor=\"clSilver\"><B><FONT color=\"clRed\">Bloqueado</FONT></B></P>',\n"
    "              'Em Análise', '<P align=\"center\" bgcolor=\"clSilver\"><B><FONT color=\"clBlue\">Em Análise</FONT></B></P>',\n"
    "              '<P align=\"center\" bgcolor=\"clSilver\"><B><FONT color=\"clYellow\">Não Solicitado</FONT></B></P>')\n";

} // namespace

// Orders of one company, with the filters in the inner query. A filter is switched off by 0, not
// by null: a null :ASSESSOR makes both sides of its OR unknown and no row passes. The four date
// switches share :DATA_INICIO and :DATA_FIM and are joined by AND, so with two of them on, both
// dates must lie in the range, and an order lacking a switched-on date drops out. The six
// :SITUACAO slots can be partly null, since a null slot matches nothing. With :PROPRIETARIO set,
// :PROPRIETARIO_NOTA must be 0 or 1, or no order is found.
QStringList mainTable()
{
    // The inner view V exists so that the outer select can compute with aliases such as "Distância
    // Terra". kStatusMonitoramento has no alias or comma of its own because the || lines after it
    // extend the same expression up to NUMERO_DESCRICAO_OC; it is a plain char literal with
    // accents, hence fromUtf8. SUBSTR counts the five characters of 'Pec: ', which leaves 20 for
    // the name. CAMPO_RESOURCE numbers the orders of one slaughter date from 0, so orders 70, 75
    // and 81 get 0, 1 and 2; it counts only filtered rows, so the same order can change number
    // with another filter.
    const QString text = QStringLiteral(
        "SELECT /*PRG# 3356*/ V.*,\n"
        "       V.\"Distância Terra\" + V.\"Distância Asfalto\" \"Distância Total\",\n")
        + QString::fromUtf8(kStatusMonitoramento) + QStringLiteral(
        "       || CHR(13) || CHR(10) || '<P align=\"left\" >O.C: Nº ' || V.\"Número Ordem Compra\" || '</P>'\n"
        "       || CHR(13) || CHR(10) || '<P align=\"left\" >' || SUBSTR('Pec: ' || V.\"Pecuarista\", 1, 25) || '</P>'\n"
        "       || CHR(13) || CHR(10) || '<P align=\"left\" >' || SUBSTR('Ass: ' || V.\"Assessor Pecuário\", 1, 25) || '</P>'\n"
        "       || CHR(13) || CHR(10) || '<P align=\"left\" >Cabeças: ' || V.CABECA || '</P>'\n"
        "       || DECODE(V.NEGOCIACAO_MERCADO_FUTURO, 1,\n"
        "                 CHR(13) || CHR(10) || '<P align=\"center\" bgcolor=\"'\n"
        "                 || DECODE(V.SITUACAO_NEGOCIACAO_M_FUTURO, 'A', '#9EBD79', 'R', '#BD7176', '#FFF493')\n"
        "                 || '\"><B><FONT color=\"clBlack\">Mercado Futuro</FONT></B></P>', NULL) NUMERO_DESCRICAO_OC,\n"
        "       ROW_NUMBER() OVER (PARTITION BY V.\"Data Abate\" ORDER BY V.\"Data Abate\", V.\"Número Ordem Compra\") - 1 CAMPO_RESOURCE\n"
        "  FROM (SELECT C.ID_ORDEM_COMPRA_GADO \"Número Ordem Compra\",\n"
        "               C.ID_ORDEM_COMPRA_GADO,\n"
        "               C.DATA_COMPRA \"Data\",\n"
        "               A.CODIGO_ENTIDADE \"Código Assessor\",\n"
        "               A.NOME \"Assessor Pecuário\",\n"
        "               P.CODIGO_ENTIDADE \"Código Pecuarista\",\n"
        "               P.NOME \"Pecuarista\",\n"
        "               DECODE(PC.PREVIDENCIA_CONTRIBUICAO, 'I', 'Contribuinte Individual', 'S', 'Segurado Especial', 'Não Informado') PREVIDENCIA,\n"
        "               C.CODIGO_FUNCIONARIO \"Código Funcionário\",\n"
        "               F.NOME \"Comprador Ordem Compra\",\n"
        "               NVL(PR.CNPJ_PROPRIEDADE,\n"
        "                   CASE WHEN LENGTH(REGEXP_REPLACE(P.CPF_CNPJ, '[^0-9]', '')) <= 11\n"
        "                        THEN SUBSTR(LPAD(REGEXP_REPLACE(P.CPF_CNPJ, '[^0-9]', ''), 11, '0'), 1, 3) || '.'\n"
        "                             || SUBSTR(LPAD(REGEXP_REPLACE(P.CPF_CNPJ, '[^0-9]', ''), 11, '0'), 4, 3) || '.'\n"
        "                             || SUBSTR(LPAD(REGEXP_REPLACE(P.CPF_CNPJ, '[^0-9]', ''), 11, '0'), 7, 3) || '-'\n"
        "                             || SUBSTR(LPAD(REGEXP_REPLACE(P.CPF_CNPJ, '[^0-9]', ''), 11, '0'), 10, 2)\n"
        "                        ELSE KELMO.FORMATA_CNPJ(REGEXP_REPLACE(P.CPF_CNPJ, '[^0-9]', '')) END) CPF_CNPJ,\n"
        "               P.RG_INSCRICAO,\n"
        "               C.USUARIO \"Comprador\",\n"
        "               KELMO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(C.ID_PROPRIEDADE_RURAL, C.CODIGO_EMPRESA, 'T') \"Distância Terra\",\n"
        "               KELMO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(C.ID_PROPRIEDADE_RURAL, C.CODIGO_EMPRESA, 'A') \"Distância Asfalto\",\n"
        "               NVL((SELECT ROUND(SUM(I.PESO_MEDIO * I.VALOR_ARROBA * I.QUANTIDADE), 2)\n"
        "                      FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO I\n"
        "                     WHERE I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO), 0) \"Valor Total\",\n"
        "               C.SITUACAO \"Situação\",\n"
        "               SUBSTR(KELMO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO(C.SITUACAO), 1, 10) \"Descrição Situação\",\n"
        "               C.CODIGO_EMPRESA \"Empresa\",\n"
        "               C.ID_PROPRIEDADE_RURAL,\n"
        "               PR.DESCRICAO \"Propriedade Rural\",\n"
        "               C.ID_ENTIDADE_ACESSOR,\n"
        "               C.ID_ENTIDADE_PROPRIETARIO,\n"
        "               C.QUANTIDADE_CAMINHAO \"Quantidade Caminhão\",\n"
        "               C.DATA_EMBARQUE \"Data Embarque\",\n"
        "               C.DATA_ABATE \"Data Abate\",\n"
        "               C.PESAR_BALANCA \"Pesar Balança\",\n"
        "               C.PESO_MORTO \"Peso Morto\",\n"
        "               C.FUNRURAL_LIVRE \"Funrural\",\n"
        "               C.OBSERVACAO \"Observação\",\n"
        "               C.OBSERVACAO_RECEBIMENTO \"Observação Recebimento\",\n"
        "               CI.DESCRICAO \"Cidade\",\n"
        "               CI.UF,\n"
        "               C.ALIQUOTA_ICMS, C.USUARIO_FECHAMENTO, C.DATA_FECHAMENTO, C.REDUCAO_ICMS, C.VALOR_ICMS,\n"
        "               C.VALOR_FUNRURAL, C.ALIQUOTA_FUNRURAL, C.DATA_APROVACAO, C.USUARIO_APROVACAO, C.DATA_EMISSAO,\n"
        "               C.PORCENTAGEM_COMISSAO, C.VALOR_COMISSAO, C.KM_FRETE, C.VALOR_TOTAL_FRETE, C.TOTAL_PAUTA, C.CABECA,\n"
        "               NVL(PG.VIAGENS, 0) \"Viagens\",\n"
        "               C.KM_FRETE * NVL(PG.VIAGENS, 0) \"Total Km\",\n"
        "               TO_CHAR(SYSDATE, 'DD') || ' de '\n"
        "               || DECODE(TO_CHAR(SYSDATE, 'MM'), '01', 'Janeiro', '02', 'Fevereiro', '03', 'Março', '04', 'Abril',\n"
        "                         '05', 'Maio', '06', 'Junho', '07', 'Julho', '08', 'Agosto', '09', 'Setembro',\n"
        "                         '10', 'Outubro', '11', 'Novembro', 'Dezembro')\n"
        "               || ' de ' || TO_CHAR(SYSDATE, 'YYYY') \"Emissão\",\n"
        "               C.SITUACAO,\n"
        "               C.COMPRA_TRANSFERENCIA,\n"
        "               C.CODIGO_INDICE \"Código Moeda\",\n"
        "               ID.DESCRICAO \"Descrição Moeda\",\n"
        "               C.TIPO_FRETE \"Tipo Frete\",\n"
        "               C.SEQUENCIAL_TRANSPORTADORA \"Código Transportadora\",\n"
        "               TR.RAZAO_SOCIAL \"Razão Social Transportadora\",\n"
        "               C.ID_LINHA_PRODUCAO, C.TIPO_ABATE, C.PARTICIPA_PROGRAMA_BONUS,\n"
        "               PR.NUMERO_CAR, PR.LONGITUDE, PR.LATITUDE,\n"
        "               C.JUSTIFICATIVA_CANCELAMENTO, C.DATA_VALIDADE,\n"
        "               PA.UTILIZA_VALIDADE_OC,\n"
        "               C.ID_ORDEM_RECEBIMENTO,\n"
        "               OREC.PROCEDENCIA PROCEDENCIA_ORDEM_RECEBIMENTO,\n"
        "               C.ID_MODIFICA_OC,\n"
        "               NVL(C.DESCONSIDERA_DESPESA_ACESSORIA, 0) DESCONSIDERA_DESPESA_ACESSORIA,\n"
        "               PR.CNPJ_PROPRIEDADE, P.TIPO_ENTIDADE, P.ID_ENTIDADE ID_PECUARISTA,\n"
        "               NVL(C.RASTREADO, 0) RASTREADO, C.ID_DESTINO_ABATE,\n"
        "               DL.SIGLA, DL.DESCRICAO DESCRICAO_DESTINO_ABATE, P.HABILITADO_UE, DL.EXIGE_CONFERENCIA_ASSINATURA,\n"
        "               KELMO_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA(C.ID_LINHA_PRODUCAO, C.DATA_ABATE) SITUACAO_ESCALA_OC,\n"
        "               C.NUMERO_MONITORAMENTO_TAC, C.ID_ORDEM_COMPRA_INTEGRACAO, C.PESO_ORIGEM, C.PESO_LIQUIDO_BALANCAO,\n"
        "               C.RENDIMENTO_NEGOCIADO, C.RENDIMENTO_REAL, C.QUEBRA_PESO_VIAGEM_CB, C.QUEBRA_SOBRA_CB,\n"
        "               C.PREJUIZO_LUCRO_LOTE, C.OBSERVACAO_TRANSPORTE, C.AUMENTO_DIMINUICAO_CUSTO, C.ID_ENTIDADE_RESPONSAVEL_ABATE,\n"
        "               RESP_ABATE.NOME RESPONSAVEL_ABATE, RESP_ABATE.CODIGO_ENTIDADE CODIGO_RESPONSAVEL_ABATE,\n"
        "               C.PRIORIDADE_SOLICITACAO,\n"
        "               KELMO_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(C.ID_ORDEM_COMPRA_GADO) STATUS_MONITORAMENTO,\n"
        "               C.ID_PRECO_ORIGINACAO, C.JUSTIFICATIVA_ACIMA_TABELA,\n"
        "               PRR.DESCRICAO DESC_PROPRIEDADE_RECEBIMENTO, C.NUMERO_MONIT_TAC_RECEB, C.ID_PROPRIEDADE_RURAL_RECEB,\n"
        "               C.ID_ENTIDADE_PROPRIETARIO_RECEB, EPR.CODIGO_ENTIDADE CODIGO_ENTIDADE_RECEB, EPR.NOME NOME_ENTIDADE_RECEB,\n"
        "               C.NEGOCIACAO_MERCADO_FUTURO, C.SITUACAO_NEGOCIACAO_M_FUTURO, C.RESPOSTA_NEGOCIACAO_M_FUTURO,\n"
        "               DECODE(C.SITUACAO_NEGOCIACAO_M_FUTURO,\n"
        "                      'A', 'Aceita - ' || TO_CHAR(C.RESPOSTA_NEGOCIACAO_M_FUTURO, 'DD/MM/YYYY HH24:MI'),\n"
        "                      'R', 'Recusada - ' || TO_CHAR(C.RESPOSTA_NEGOCIACAO_M_FUTURO, 'DD/MM/YYYY HH24:MI'),\n"
        "                      'Pendente') DESCR_SIT_NEGOCIACAO_M_FUTURO,\n"
        "               C.JUSTIFICA_RECUSA_NEGOCIACAO\n"
        "          FROM KELMO_PEC.ORDEM_COMPRA_GADO C\n"
        "          JOIN KELMO_FIN.INDICE ID ON ID.CODIGO_INDICE = C.CODIGO_INDICE\n"
        "          JOIN KELMO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        "          LEFT JOIN KELMO_PEC.DESTINO_ABATE DL ON DL.ID_DESTINO_ABATE = C.ID_DESTINO_ABATE\n"
        "          LEFT JOIN KELMO_VEN.ENTIDADE A ON A.ID_ENTIDADE = C.ID_ENTIDADE_ACESSOR\n"
        "          LEFT JOIN KELMO_VEN.ENTIDADE P ON P.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO\n"
        "          LEFT JOIN KELMO_VEN.ENTIDADE RESP_ABATE ON RESP_ABATE.ID_ENTIDADE = C.ID_ENTIDADE_RESPONSAVEL_ABATE\n"
        "          LEFT JOIN KELMO_VEN.ENTIDADE EPR ON EPR.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO_RECEB\n"
        "          LEFT JOIN KELMO_PEC.PECUARISTA PC ON PC.ID_ENTIDADE = P.ID_ENTIDADE\n"
        "          LEFT JOIN KELMO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL\n"
        "          LEFT JOIN KELMO_PEC.PROPRIEDADE_RURAL PRR ON PRR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL_RECEB\n"
        "          LEFT JOIN KELMO_FIN.CEP CE ON CE.CEP = PR.CEP\n"
        "          LEFT JOIN KELMO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE\n"
        "          LEFT JOIN (SELECT G.ID_ORDEM_COMPRA_GADO, COUNT(*) VIAGENS\n"
        "                       FROM KELMO_PEC.PESAGEM_GADO G\n"
        "                      GROUP BY G.ID_ORDEM_COMPRA_GADO) PG ON PG.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
        "          LEFT JOIN KELMO_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA\n"
        "          LEFT JOIN KELMO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = C.CODIGO_FUNCIONARIO\n"
        "          LEFT JOIN KELMO_PEC.ORDEM_COMPRA_GADO OREC ON OREC.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_RECEBIMENTO\n"
        "         WHERE C.CODIGO_EMPRESA = :EMPRESA\n"
        "           AND C.TIPO_REGISTRO = 'C'\n"
        "           AND (C.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO OR :ID_LINHA_PRODUCAO = 0)\n"
        "           AND C.SITUACAO IN (:SITUACAO1, :SITUACAO2, :SITUACAO3, :SITUACAO4, :SITUACAO5, :SITUACAO6)\n"
        "           AND (:ORDEM_COMPRA = 0 OR C.DATA_COMPRA BETWEEN :DATA_INICIO AND :DATA_FIM)\n"
        "           AND (:ABATE = 0 OR C.DATA_ABATE BETWEEN :DATA_INICIO AND :DATA_FIM)\n"
        "           AND (:FECHAMENTO = 0 OR C.DATA_FECHAMENTO BETWEEN :DATA_INICIO AND :DATA_FIM)\n"
        "           AND (:EMISSAO = 0 OR C.DATA_EMISSAO BETWEEN :DATA_INICIO AND :DATA_FIM)\n"
        "           AND (:ASSESSOR = 0 OR C.ID_ENTIDADE_ACESSOR = :ASSESSOR)\n"
        "           AND (:ID_ORDEM_COMPRA_GADO = 0 OR C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)\n"
        "           AND (:ID_ESPECIE_GADO = 0\n"
        "                OR EXISTS (SELECT 1 FROM KELMO_PEC.ITEM_ORDEM_COMPRA_GADO IE\n"
        "                            WHERE IE.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
        "                              AND IE.ID_ESPECIE_GADO = :ID_ESPECIE_GADO))\n"
        "           AND (:PROPRIETARIO = 0\n"
        "                OR (:PROPRIETARIO_NOTA = 1\n"
        "                    AND EXISTS (SELECT 1 FROM KELMO_PEC.ACERTO AC\n"
        "                                  JOIN KELMO_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = AC.ID_ACERTO\n"
        "                                  JOIN KELMO_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_ENTRADA = AN.ID_NOTA_ENTRADA\n"
        "                                 WHERE AC.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
        "                                   AND NVL(AN.TIPO_NOTA, ' ') <> 'C'\n"
        "                                   AND NE.CODIGO_FORNECEDOR = :PROPRIETARIO))\n"
        "                OR (:PROPRIETARIO_NOTA = 0 AND C.ID_ENTIDADE_PROPRIETARIO = :PROPRIETARIO))\n"
        "       ) V");
    // Trips are counted in a grouped subquery before the join, so several weighings do not repeat
    // the order: 120 km and 3 weighings give one row with "Total Km" 360. The joins to INDICE and
    // PARAMETROS are inner, so an order without a matching currency or company parameter row is
    // not listed. One list element per SQL line; the text has no final line break, so the last
    // element is the line that closes V. A WHERE added after it would see V's aliases, and would
    // run before CAMPO_RESOURCE is numbered.
    return text.split(QLatin1Char('\n'));
}

// Active production lines of process type 'M' in the companies the current user may access. It
// takes no parameters: the current company and the permission come from database functions, so the
// result depends on the session that runs it. ID_LINHA_PRODUCAO is the value mainTable filters by,
// where 0 stands for all lines.
QString empresa()
{
    // CAMPO_ORDEM is 1 for lines of the session's current company and 2 for the others, so the
    // first row belongs to the current company whenever it has a line here; within each group the
    // description decides. The join to EMPRESA adds no column, but it drops a line whose company
    // has no row there.
    return QStringLiteral(
        "SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.PESAGEM_ITEM_RECEBIMENTO,\n"
        "       L.UTILIZA_INTEG_API_KORVANTA,\n"
        "       DECODE(L.CODIGO_EMPRESA, KELMO.PKG_KELMO.GET_EMPRESA(), 1, 2) CAMPO_ORDEM\n"
        "  FROM KELMO_PCP.LINHA_PRODUCAO L\n"
        "  JOIN KELMO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
        " WHERE L.ATIVA = 1\n"
        "   AND L.TIPO_PROCESSO = 'M'\n"
        "   AND KELMO.PERMISSAO_EMPRESA(L.CODIGO_EMPRESA) = 1\n"
        " ORDER BY CAMPO_ORDEM, L.DESCRICAO");
}

// General purchase parameters of one company. A company without a row yields an empty result, not
// defaults, and mainTable, which joins the same table, lists no orders for it either.
QString parametros()
{
    // Only ATIVA_ALCADA_COMPRA is turned from null into 0. The other columns arrive as stored, so
    // code that reads them has to allow for null.
    return QStringLiteral(
        "SELECT FILTRA_ORDEM_FECHADA, APROVACAO_ORDEM_COMPRA, UTILIZA_ALIQUOTA_DESCONTO, DESCRICAO_FUNRURAL,\n"
        "       BLOQ_NEGOCIACAO_OC_APROVADA, IMPRIME_DESPESAS_ACESSORIAS_OC, IMPRIME_INSS, FUNCAO,\n"
        "       FUNRURAL_PESSOA_FISICA, FUNRURAL_PESSOA_JURIDICA, VALIDAR_ESPECIE_NEGOCIADA_OC,\n"
        "       NVL(ATIVA_ALCADA_COMPRA, 0) ATIVA_ALCADA_COMPRA\n"
        "  FROM KELMO_PEC.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// Parameters of one company that concern the purchase order itself, kept in a different table from
// those of parametros; a company can have a row in one and not in the other.
QString parametroCompra()
{
    // UNIDADE_COMPRA is translated on the way out: a stored 'A' arrives as '@', while another
    // value, or null, passes unchanged. Code that reads this result must compare with '@'; a test
    // for 'A' would never match. INFORMAR_GUIA_RECOLHIMENTO is the one flag here for which null
    // already reads as 0.
    return QStringLiteral(
        "SELECT CODIGO_EMPRESA, CATEGORIA_ENTRADA_CT, DECODE(UNIDADE_COMPRA, 'A', '@', UNIDADE_COMPRA) UNIDADE_COMPRA,\n"
        "       VISUALIZA_COMPRA_TRANSFERENCIA, UTILIZA_LIBERACAO_PRECO, PROGRAMA_BONUS, VALIDA_CADAST_AMBIENTAL_RURAL,\n"
        "       INFORMAR_COMPRADOR_OC, CONTROLE_DESCONTO, CONTA_BANCARIA_FAVORECIDO, UTILIZA_FECHAMENTO_PREVISAO,\n"
        "       UTILIZA_INTEGRACAO_NICEPLANET, NICEPLANET_CODIGO_UNIDADE, VISUALIZA_NEGOCIACAO_PESO_VIVO,\n"
        "       VALIDAR_COTA_OC, VALIDAR_COTA_METODO, COTA_ABATE_DATA_DIGITACAO, APROVACAO_PRECO_ACIMA_WF,\n"
        "       SEGMENTAR_ACERTO_VIVO_DESTINO, ACEITE_NEGOCIACAO_FUTURA, NEGOCIACAO_PESO_VIVO_LOTE,\n"
        "       NVL(INFORMAR_GUIA_RECOLHIMENTO, 0) INFORMAR_GUIA_RECOLHIMENTO\n"
        "  FROM KELMO_PEC.PARAMETRO_ORDEM_COMPRA_GADO\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// The answer is whether a row comes back: the user has an approval permission in the company when
// the result is not empty. Only the stored name is trimmed, so :USUARIO must be passed without
// surrounding blanks, or a permitted user is not found.
QString permissao()
{
    // compared by equality: a user name holding "_" or "%" must not match other users' rows
    return QStringLiteral(
        "SELECT TRIM(P.USUARIO) USUARIO\n"
        "  FROM KELMO_PEC.PERMISSAO_APROVACAO P\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA\n"
        "   AND TRIM(P.USUARIO) = :USUARIO");
}

// Splits a date into zero-padded text, not numbers: 5 March 2024 gives '03', '2024' and '05', in
// the order month, year, day. The same :data is used three times and must receive one value. A
// null date still returns one row, with all three columns null.
QString mesAno()
{
    // the server cannot tell a bound parameter's type inside TO_CHAR: the cast names it
    return QStringLiteral("select /*PRG# 7173*/ to_char(cast(:data as date),'MM') mes_inicial, "
                          "to_char(cast(:data as date),'YYYY') ano_inicial, to_char(cast(:data as date),'DD') dia_inicial from dual");
}

// Latest entry in the block history of a property. The query does not judge whether the entry
// blocks anything; it returns the whole row and leaves that decision to the rule that reads it.
QString verificaSituacao()
{
    // The subquery picks the newest DATA of the same property, so with entries of 10 January and 3
    // February only the February one returns. Two entries with exactly the same newest DATA both
    // return, in no defined order. A property without history gives MAX null, which equals
    // nothing, and the result is empty. Both places need the same :id_propriedade_rural; without
    // the inner condition the date would come from some other property.
    return QStringLiteral(
        "SELECT H.*\n"
        "  FROM KELMO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H\n"
        " WHERE H.ID_PROPRIEDADE_RURAL = :id_propriedade_rural\n"
        "   AND H.DATA = (SELECT MAX(X.DATA) FROM KELMO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE X\n"
        "                  WHERE X.ID_PROPRIEDADE_RURAL = :id_propriedade_rural)");
}

// Price lists of a company in force on :data_filtro, one row for each item of a list, so the rows
// of one list repeat its ID_PRECO_ORIGINACAO and DESCRICAO. If the periods of two lists overlap,
// both return, and a species can then appear twice.
QString precoOriginacao()
{
    // A list counts as open when ENCERRADA is 0 or null; without the NVL, a null there would drop
    // the list. BETWEEN includes both ends of the period, so a list valid from 1 to 31 March holds
    // on both days. The comparison includes the time of day: if the period ends at 31 March 00:00,
    // a filter value of 31 March 15:00 is already outside. A list without items returns nothing,
    // because the join is inner.
    return QStringLiteral(
        "SELECT P.ID_PRECO_ORIGINACAO, I.ID_ESPECIE_GADO, I.VALOR_BASE, I.VALOR_MARGEM_NEGOCIACAO, P.DESCRICAO\n"
        "  FROM KELMO_PEC.PRECO_ORIGINACAO P\n"
        "  JOIN KELMO_PEC.PRECO_ORIGINACAO_ITEM I ON I.ID_PRECO_ORIGINACAO = P.ID_PRECO_ORIGINACAO\n"
        " WHERE P.CODIGO_EMPRESA = :codigo_empresa\n"
        "   AND P.SITUACAO = 'A'\n"
        "   AND NVL(P.ENCERRADA, 0) = 0\n"
        "   AND :data_filtro BETWEEN P.VIGENCIA_INICIAL AND P.VIGENCIA_FINAL");
}

// The columns of the order header that are written, each with its field name in mainTable and its
// flags for update and insert. A column missing here can be shown but is not saved by modifySql or
// insertSql, as with DATA_VALIDADE and ID_MODIFICA_OC. The list is built on the first call and
// lives until the program ends, so the returned reference stays valid.
const std::vector<Coluna> &colunasGravadas()
{
    // The second name must repeat the select's alias exactly: DATA_COMPRA is "Data" there, not
    // DATA_COMPRA. SITUACAO is paired with "Situação", although the select also returns the value
    // under its own name. Where the flags differ they set the column's life: the key, the
    // production line and the approval date and user are written on insert and left alone by an
    // update, while the cancellation reason and the reply to the futures negotiation are written
    // only by an update. Order within the list is free, since the statements name each column.
    static const std::vector<Coluna> colunas{
        {"ID_ORDEM_COMPRA_GADO", "Número Ordem Compra", false, true},
        {"DATA_COMPRA", "Data", true, true},
        {"USUARIO", "Comprador", true, true},
        {"VALOR_TOTAL", "Valor Total", true, true},
        {"SITUACAO", "Situação", true, true},
        {"CODIGO_EMPRESA", "Empresa", true, true},
        {"DATA_EMBARQUE", "Data Embarque", true, true},
        {"DATA_ABATE", "Data Abate", true, true},
        {"PESAR_BALANCA", "Pesar Balança", true, true},
        {"PESO_MORTO", "Peso Morto", true, true},
        {"FUNRURAL_LIVRE", "Funrural", true, true},
        {"OBSERVACAO", "Observação", true, true},
        {"QUANTIDADE_CAMINHAO", "Quantidade Caminhão", true, true},
        {"OBSERVACAO_RECEBIMENTO", "Observação Recebimento", true, true},
        {"CODIGO_INDICE", "Código Moeda", true, true},
        {"TIPO_FRETE", "Tipo Frete", true, true},
        {"SEQUENCIAL_TRANSPORTADORA", "Código Transportadora", true, true},
        {"CODIGO_FUNCIONARIO", "Código Funcionário", true, true},
        {"ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL", true, true},
        {"ID_ENTIDADE_ACESSOR", "ID_ENTIDADE_ACESSOR", true, true},
        {"ID_ENTIDADE_PROPRIETARIO", "ID_ENTIDADE_PROPRIETARIO", true, true},
        {"ALIQUOTA_ICMS", "ALIQUOTA_ICMS", true, true},
        {"USUARIO_FECHAMENTO", "USUARIO_FECHAMENTO", true, true},
        {"DATA_FECHAMENTO", "DATA_FECHAMENTO", true, true},
        {"REDUCAO_ICMS", "REDUCAO_ICMS", true, true},
        {"VALOR_ICMS", "VALOR_ICMS", true, true},
        {"VALOR_FUNRURAL", "VALOR_FUNRURAL", true, true},
        {"ALIQUOTA_FUNRURAL", "ALIQUOTA_FUNRURAL", true, true},
        {"DATA_EMISSAO", "DATA_EMISSAO", true, true},
        {"PORCENTAGEM_COMISSAO", "PORCENTAGEM_COMISSAO", true, true},
        {"VALOR_COMISSAO", "VALOR_COMISSAO", true, true},
        {"KM_FRETE", "KM_FRETE", true, true},
        {"VALOR_TOTAL_FRETE", "VALOR_TOTAL_FRETE", true, true},
        {"TOTAL_PAUTA", "TOTAL_PAUTA", true, true},
        {"CABECA", "CABECA", true, true},
        {"COMPRA_TRANSFERENCIA", "COMPRA_TRANSFERENCIA", true, true},
        {"TIPO_ABATE", "TIPO_ABATE", true, true},
        {"PARTICIPA_PROGRAMA_BONUS", "PARTICIPA_PROGRAMA_BONUS", true, true},
        {"DESCONSIDERA_DESPESA_ACESSORIA", "DESCONSIDERA_DESPESA_ACESSORIA", true, true},
        {"RASTREADO", "RASTREADO", true, true},
        {"ID_DESTINO_ABATE", "ID_DESTINO_ABATE", true, true},
        {"NUMERO_MONITORAMENTO_TAC", "NUMERO_MONITORAMENTO_TAC", true, true},
        {"ID_ORDEM_COMPRA_INTEGRACAO", "ID_ORDEM_COMPRA_INTEGRACAO", true, true},
        {"PESO_ORIGEM", "PESO_ORIGEM", true, true},
        {"RENDIMENTO_NEGOCIADO", "RENDIMENTO_NEGOCIADO", true, true},
        {"RENDIMENTO_REAL", "RENDIMENTO_REAL", true, true},
        {"QUEBRA_PESO_VIAGEM_CB", "QUEBRA_PESO_VIAGEM_CB", true, true},
        {"QUEBRA_SOBRA_CB", "QUEBRA_SOBRA_CB", true, true},
        {"PREJUIZO_LUCRO_LOTE", "PREJUIZO_LUCRO_LOTE", true, true},
        {"OBSERVACAO_TRANSPORTE", "OBSERVACAO_TRANSPORTE", true, true},
        {"AUMENTO_DIMINUICAO_CUSTO", "AUMENTO_DIMINUICAO_CUSTO", true, true},
        {"ID_ENTIDADE_RESPONSAVEL_ABATE", "ID_ENTIDADE_RESPONSAVEL_ABATE", true, true},
        {"PRIORIDADE_SOLICITACAO", "PRIORIDADE_SOLICITACAO", true, true},
        {"ID_PRECO_ORIGINACAO", "ID_PRECO_ORIGINACAO", true, true},
        {"JUSTIFICATIVA_ACIMA_TABELA", "JUSTIFICATIVA_ACIMA_TABELA", true, true},
        {"ID_PROPRIEDADE_RURAL_RECEB", "ID_PROPRIEDADE_RURAL_RECEB", true, true},
        {"NUMERO_MONIT_TAC_RECEB", "NUMERO_MONIT_TAC_RECEB", true, true},
        {"ID_ENTIDADE_PROPRIETARIO_RECEB", "ID_ENTIDADE_PROPRIETARIO_RECEB", true, true},
        {"NEGOCIACAO_MERCADO_FUTURO", "NEGOCIACAO_MERCADO_FUTURO", true, true},
        {"SITUACAO_NEGOCIACAO_M_FUTURO", "SITUACAO_NEGOCIACAO_M_FUTURO", true, true},
        {"ID_LINHA_PRODUCAO", "ID_LINHA_PRODUCAO", false, true},
        {"DATA_APROVACAO", "DATA_APROVACAO", false, true},
        {"USUARIO_APROVACAO", "USUARIO_APROVACAO", false, true},
        {"JUSTIFICATIVA_CANCELAMENTO", "JUSTIFICATIVA_CANCELAMENTO", true, false},
        {"RESPOSTA_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO", true, false},
        {"JUSTIFICA_RECUSA_NEGOCIACAO", "JUSTIFICA_RECUSA_NEGOCIACAO", true, false},
    };
    // Some values differ from the stored column when they are read. "Valor Total" is summed from
    // the order's items, rounded once after the sum and 0 without items, and RASTREADO and
    // DESCONSIDERA_DESPESA_ACESSORIA turn null into 0. As these fields are also in the list, a
    // post can write the computed value to the column even when the user did not touch it.
    return colunas;
}

// Update of one order header. It sets every column marked for update, not just the changed ones,
// so each parameter needs a value at each post; one left null clears its column.
QStringList modifySql()
{
    // The statement is kept as lines: the UPDATE head, one line per column, then the WHERE. Both
    // %1 markers are filled by a single arg call, so DATA_COMPRA becomes "DATA_COMPRA =
    // :DATA_COMPRA".
    QStringList lines{QStringLiteral("UPDATE /*PRG# 3356*/ KELMO_PEC.ORDEM_COMPRA_GADO SET")};
    QStringList sets;
    for (const Coluna &c : colunasGravadas())
        if (c.update)
            sets << QStringLiteral("       %1 = :%1").arg(QLatin1String(c.coluna));
    // The comma goes after every assignment but the last, since Oracle rejects one before WHERE.
    // Doing this after the filter, on sets and not on colunasGravadas, keeps it right even if the
    // last column of the table is not marked for update.
    for (int i = 0; i < sets.size(); ++i)
        lines << sets[i] + (i + 1 < sets.size() ? QStringLiteral(",") : QString());
    // The row is found by the key it had when read, through a parameter of its own. Without this
    // condition the update would reach every order in the table.
    lines << QStringLiteral(" WHERE ID_ORDEM_COMPRA_GADO = :OLD_ID_ORDEM_COMPRA_GADO");
    return lines;
}

// Insert of a new order header, from the columns marked for insert. TIPO_REGISTRO is not among
// them, while mainTable lists only rows where it is 'C', so a new order shows up there only if the
// database itself gives the column that value.
QStringList insertSql()
{
    // Both lists grow in the same pass, so the n-th value always belongs to the n-th column;
    // filtering them separately could shift values into the wrong columns.
    QStringList columns;
    QStringList values;
    for (const Coluna &c : colunasGravadas())
        if (c.insert) {
            columns << QLatin1String(c.coluna);
            values << QLatin1Char(':') + QLatin1String(c.coluna);
        }
    // The key travels as an ordinary bound value, :ID_ORDEM_COMPRA_GADO, and the statement has no
    // RETURNING clause, so it gives back no number that the database might assign.
    return {QStringLiteral("INSERT /*PRG# 3356*/ INTO KELMO_PEC.ORDEM_COMPRA_GADO"),
            QStringLiteral("  (") + columns.join(QStringLiteral(", ")) + QStringLiteral(")"),
            QStringLiteral("VALUES"),
            QStringLiteral("  (") + values.join(QStringLiteral(", ")) + QStringLiteral(")")};
}

// Deletes the header row alone, found by its old key as in modifySql. The order's items and
// weighings are in other tables that this statement does not name.
QStringList deleteSql()
{
    return {QStringLiteral("DELETE /*PRG# 3356*/ FROM KELMO_PEC.ORDEM_COMPRA_GADO"),
            QStringLiteral(" WHERE ID_ORDEM_COMPRA_GADO = :OLD_ID_ORDEM_COMPRA_GADO")};
}

} // namespace OrdemCompraSql
