/*
 * Builds and runs the statements that tell what was paid on a title. sqlBaixa joins five row
 * sources of one shape into the history, and abreBaixa runs it with the title's key and the
 * server's day, putting an optional condition in at a marker. ValorPagoSemModalidade adds up such
 * a filtered reading in code. Resumo::le works apart from the history: it reads the configuration,
 * then the title's foreign currencies, then the sums per currency, each step feeding the next.
 * Queries handed in by the caller are left open on their result.
 */
#include "payables/history/HistoricoPagamento.h"

#include "frame/SharedRoutines.h"

namespace historico {

// Being an SQL comment, the marker can stay in the statement when no filter is given.
const char marcadorFiltro[] = "/*FILTRO*/";

namespace {

// Bank, branch and account of a movement, its document and the user and time of whoever made it.
const char contaMovimento[] =
    "  LEFT JOIN KELMO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN KELMO_FIN.AGENCIA AG ON AG.CODIGO_AGENCIA = CC.CODIGO_AGENCIA\n";

// An invoice payment (approved or awaiting approval) of the title, from `tabela`.
QString parteFatura(const char *tabela, const char *situacao, const char *condicao, bool devolucao)
{
    // Yields the same 18 columns in the same order as the payments part, because UNION ALL pairs
    // them by position: a column added to one part must be added to all five. `condicao` follows
    // the key's condition directly and so brings its own AND. The configuration subquery is an
    // aggregate without GROUP BY, which returns exactly one row, so the cross join neither drops
    // nor doubles payments. With `devolucao`, a payment tied to return note 123 shows "(DEV-NF:
    // 123)" as its document. `situacao` is read as UTF-8 for its accented letters.
    return QStringLiteral(
               "SELECT 0 ESTORNO, '%2' SITUACAO, F.DATA, F.DATA_CRIACAO, F.CODIGO_TIPO_BAIXA, F.USUARIO,\n"
               "       NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0) ACRESCIMOS, NVL(F.DESCONTO1, 0) + NVL(F.DESCONTO2, 0) DESCONTOS,\n"
               "       NVL(F.VALOR_LIQUIDO, F.VALOR) VALOR_LIQUIDO, F.VALOR VALOR_BRUTO, 0 VALOR_COTACAO, F.OBSERVACAO,\n"
               "       0 CODIGO_BANCO, NULL CODIGO_AGENCIA, '0' NUMERO_CONTA, NULL CONCILIADO,\n"
               "       %4 DOCUMENTO,\n"
               "       CASE WHEN T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1 THEN T.CODIGO_INDICE ELSE C.MOEDA_NACIONAL END CODIGO_INDICE\n"
               "  FROM %1 F\n"
               "  JOIN KELMO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
               "  LEFT JOIN KELMO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
               "%5"
               " CROSS JOIN (SELECT MAX(MOEDA_NACIONAL) MOEDA_NACIONAL, MAX(MOEDA_ESTRANGEIRA1) MOEDA_ESTRANGEIRA1 FROM KELMO.CONFIG_KELMO) C\n"
               " WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL%3\n")
        .arg(QString::fromLatin1(tabela), QString::fromUtf8(situacao), QString::fromLatin1(condicao),
             devolucao ? QStringLiteral("CASE WHEN ND.ID_NOTA_DEVOLUCAO IS NULL THEN '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO\n"
                                        "            ELSE '(DEV-NF: ' || ND.NUMERO_NOTA || ')' END")
                       : QStringLiteral("'(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO"),
             devolucao ? QStringLiteral("  LEFT JOIN KELMO_MAT.NOTA_DEVOLUCAO_ABATIMENTO NA ON NA.ID_PAGAMENTO_FATURA = F.ID_PAGAMENTO_FATURA\n"
                                        "  LEFT JOIN KELMO_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = NA.ID_NOTA_DEVOLUCAO\n")
                       : QString());
}

// The reversed movement (`estorno` 0) or the one the reversal generated (1).
QString parteEstorno(int estorno)
{
    // The calls with 0 and 1 give the two sides of each reversal. Side 0 carries the date and user
    // of the reversed movement, side 1 those of the reversal itself. ABS makes both amounts
    // positive, so only ESTORNO tells them apart.
    const char *movimento = estorno ? "ID_MOVIMENTO_GERADO" : "ID_MOVIMENTO_ESTORNADO";
    // The order of the arg calls matters: a call with one value fills the lowest number left, so
    // the first takes %1 and the second %2, and the last spreads its five texts over %3 to %7.
    return QStringLiteral(
               "SELECT %1 ESTORNO, 'Aprovado' SITUACAO, %3 DATA, %4 DATA_CRIACAO, NULL CODIGO_TIPO_BAIXA, %5 USUARIO,\n"
               "       0 ACRESCIMOS, 0 DESCONTOS, ABS(M.VALOR) VALOR_LIQUIDO, ABS(M.VALOR) VALOR_BRUTO, 0 VALOR_COTACAO, %6 OBSERVACAO,\n"
               "       NVL(AG.CODIGO_BANCO, 0) CODIGO_BANCO, CC.CODIGO_AGENCIA, NVL(CC.NUMERO_CONTA, '0') NUMERO_CONTA, NULL CONCILIADO,\n"
               "       '(' || NVL(M.ESPECIE, '0') || ') ' || NVL(M.DOCUMENTO, '0') DOCUMENTO, C.MOEDA_NACIONAL CODIGO_INDICE\n"
               "  FROM KELMO_FIN.ESTORNO_PAGAMENTO EP\n"
               "  JOIN KELMO_FIN.ESTORNO_PAGAMENTO_TITULO EPT ON EPT.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO\n"
               "  JOIN KELMO_FIN.MOVIMENTO_BANCARIO M ON M.ID_MOVIMENTO_BANCARIO = EP.%2\n"
               "%7"
               " CROSS JOIN (SELECT MAX(MOEDA_NACIONAL) MOEDA_NACIONAL FROM KELMO.CONFIG_KELMO) C\n"
               " WHERE EPT.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n")
        .arg(estorno)
        .arg(QString::fromLatin1(movimento))
        .arg(estorno ? QStringLiteral("EP.DATA") : QStringLiteral("M.DATA"),
             estorno ? QStringLiteral("EP.DATA_CRIACAO") : QStringLiteral("M.DATA_CRIACAO"),
             estorno ? QStringLiteral("EP.USUARIO") : QStringLiteral("M.USUARIO"),
             QStringLiteral("NULL"), QString::fromLatin1(contaMovimento));
}

} // namespace

// The parts go in through a single arg call, which replaces its five placeholders in one pass and
// does not look for placeholders inside the inserted text.
QString sqlBaixa()
{
    // The LEFT JOINs keep a payment that has no bank movement: it shows bank 0, account '0' and
    // document '(0) 0'. The marker stands in this part only, after its WHERE condition, where the
    // aliases P, M, CC and AG are known.
    const QString pagamentos = QStringLiteral(
        "SELECT 0 ESTORNO, 'Aprovado' SITUACAO, P.DATA, P.DATA_CRIACAO, P.CODIGO_TIPO_BAIXA, P.USUARIO,\n"
        "       NVL(P.ACRESCIMO1, 0) + NVL(P.ACRESCIMO2, 0) ACRESCIMOS, NVL(P.DESCONTO1, 0) + NVL(P.DESCONTO2, 0) DESCONTOS,\n"
        "       NVL(P.VALOR_LIQUIDO, P.VALOR_BRUTO) VALOR_LIQUIDO, P.VALOR_BRUTO, NVL(P.VALOR_COTACAO, 0) VALOR_COTACAO, P.OBSERVACAO,\n"
        "       NVL(AG.CODIGO_BANCO, 0) CODIGO_BANCO, CC.CODIGO_AGENCIA, NVL(CC.NUMERO_CONTA, '0') NUMERO_CONTA,\n"
        "       CASE WHEN M.SITUACAO = 'C' THEN '*' END CONCILIADO,\n"
        "       '(' || NVL(M.ESPECIE, '0') || ') ' || NVL(M.DOCUMENTO, '0') DOCUMENTO, P.CODIGO_INDICE\n"
        "  FROM KELMO_FIN.PAGAMENTO_TITULO P\n"
        "  LEFT JOIN KELMO_FIN.MOVIMENTO_BANCARIO M ON M.ID_MOVIMENTO_BANCARIO = P.ID_MOVIMENTO_BANCARIO\n"
        "%1"
        " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL %2\n")
                                 .arg(QString::fromLatin1(contaMovimento), QString::fromLatin1(marcadorFiltro));
    // The title is joined to the history rows, so a title without history returns no row at all.
    // For a title in another currency, VALOR_ABERTO is the rounded remainder times the day's index
    // value: 1000 less 400 liquidated leaves 600, which at 5 gives 3000. VALOR_LIQUIDADO is a
    // window sum, the same on each row; a payment awaiting approval adds 0, so 100 approved and 50
    // awaiting give 100 on both rows. The test is on the text 'Aprovado', so the parts must spell
    // it alike.
    return QStringLiteral(
               "SELECT H.ESTORNO, H.SITUACAO, H.DATA, H.DATA_CRIACAO, H.CODIGO_TIPO_BAIXA, I.CIFRA, H.VALOR_BRUTO, H.ACRESCIMOS,\n"
               "       H.DESCONTOS, H.VALOR_LIQUIDO, H.VALOR_COTACAO, H.CODIGO_BANCO, H.CODIGO_AGENCIA, H.NUMERO_CONTA,\n"
               "       H.CONCILIADO, H.DOCUMENTO, H.OBSERVACAO, H.USUARIO, T.DESCONTO_DIARIO,\n"
               "       CASE WHEN T.CODIGO_INDICE <> C.MOEDA_NACIONAL\n"
               "            THEN ROUND(T.VALOR - KELMO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE, T.CODIGO_INDICE), 2)\n"
               "                 * KELMO_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)\n"
               "            ELSE KELMO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) END VALOR_ABERTO,\n"
               "       SUM(CASE WHEN H.SITUACAO = 'Aprovado' THEN H.VALOR_LIQUIDO ELSE 0 END) OVER () VALOR_LIQUIDADO\n"
               "  FROM (%1 UNION ALL\n%2 UNION ALL\n%3 UNION ALL\n%4 UNION ALL\n%5) H\n"
               "  JOIN KELMO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
               "  LEFT JOIN KELMO_FIN.INDICE I ON I.CODIGO_INDICE = H.CODIGO_INDICE\n"
               " CROSS JOIN (SELECT MAX(MOEDA_NACIONAL) MOEDA_NACIONAL FROM KELMO.CONFIG_KELMO) C\n"
               " ORDER BY H.DATA, H.DATA_CRIACAO")
        .arg(pagamentos, parteFatura("KELMO_FIN.PAGAMENTO_FATURA", "Aprovado", "", true),
             parteFatura("KELMO_GER.PAGAMENTO_FATURA_WF", "Aguardando Aprovação", " AND F.SITUACAO = 'P'", false),
             parteEstorno(0), parteEstorno(1));
}

void abreBaixa(db::Query &baixa, const QVariant &sequencial, const QString &filtro)
{
    // Closed before its text is replaced. The parameters are set after setSql because they belong
    // to the new statement.
    baixa.close();
    QString sql = sqlBaixa();
    // The filter goes in as text behind an existing condition, so it has to begin with AND and may
    // name only the aliases of the payments part. The other four parts are not narrowed by it.
    if (!filtro.isEmpty())
        sql.replace(QString::fromLatin1(marcadorFiltro), filtro);
    baixa.setSql(sql);
    baixa.paramByName(QStringLiteral("SEQUENCIAL")).setValue(sequencial);
    // Taken from the server, so that the liquidated amount and the index value do not hang on the
    // workstation's clock.
    baixa.paramByName(QStringLiteral("HOJE")).setValue(DataHoraServidor().date());
    baixa.open();
}

double ValorPagoSemModalidade(db::Query &baixa, const QVariant &sequencial)
{
    abreBaixa(baixa, sequencial, QStringLiteral("AND P.ID_TITULO_PAGAR_MODALIDADE IS NULL"));
    if (baixa.isEmpty())
        return 0;
    const db::Field *estorno = baixa.fieldByName(QStringLiteral("ESTORNO"));
    const db::Field *bruto = baixa.fieldByName(QStringLiteral("VALOR_BRUTO"));
    double total = 0;
    // Added up here because VALOR_LIQUIDADO sums net values and this result is gross. The two rows
    // of a reversal cancel out: with a payment of 100 and a reversed movement of 30, the rows give
    // 100 + 30 - 30 = 100.
    for (int row = 0; row < baixa.recordCount(); ++row) {
        const double valor = baixa.valueAt(row, bruto->index()).toDouble();
        total += baixa.valueAt(row, estorno->index()).toInt() != 0 ? -valor : valor;
    }
    return total;
}

Resumo Resumo::le(const QVariant &sequencial)
{
    // Without a configuration row the defaults are returned with `configurado` false, which lets
    // the caller tell this from a title on which nothing was paid.
    Resumo r;
    db::Query config;
    config.setSql(QStringLiteral("SELECT C.CONTA_MOEDA_INTERNACIONAL, C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA2,\n"
                                 "       N.CIFRA CIFRA_NACIONAL, E.CIFRA CIFRA_ESTRANGEIRA1\n"
                                 "  FROM KELMO.CONFIG_KELMO C\n"
                                 "  LEFT JOIN KELMO_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL\n"
                                 "  LEFT JOIN KELMO_FIN.INDICE E ON E.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1"));
    config.open();
    if (config.isEmpty())
        return r;
    // Reads the current row of `config` by reference and is used again for the parameters of the
    // sums, so `config` must stay open until then.
    auto campo = [&config](const char *nome) { return config.fieldByName(QString::fromLatin1(nome))->value(); };
    r.configurado = true;
    r.contaMoedaInternacional = campo("CONTA_MOEDA_INTERNACIONAL").toInt();
    r.cifraNacional = campo("CIFRA_NACIONAL");
    r.cifraEstrangeira1 = campo("CIFRA_ESTRANGEIRA1");
    const QVariant nacional = r.moedaNacional = campo("MOEDA_NACIONAL");

    db::Query moedas;
    // One row for each foreign currency, ordered by its lowest bank movement: a currency paid in
    // movements 7 and 12 comes before one paid in movement 9. The code breaks ties, which keeps
    // the order stable. If the national currency is Null, the <> holds for no row and no foreign
    // currency is found.
    moedas.setSql(QStringLiteral("SELECT P.CODIGO_INDICE, MAX(I.CIFRA) CIFRA FROM KELMO_FIN.PAGAMENTO_TITULO P\n"
                                 "  LEFT JOIN KELMO_FIN.INDICE I ON I.CODIGO_INDICE = P.CODIGO_INDICE\n"
                                 " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL AND P.CODIGO_INDICE <> :NACIONAL\n"
                                 " GROUP BY P.CODIGO_INDICE ORDER BY MIN(P.ID_MOVIMENTO_BANCARIO), P.CODIGO_INDICE"));
    moedas.paramByName(QStringLiteral("SEQUENCIAL")).setValue(sequencial);
    moedas.paramByName(QStringLiteral("NACIONAL")).setValue(nacional);
    moedas.open();
    if (!moedas.isEmpty()) {
        moedas.first();
        r.moedaInternacional1 = moedas.field(0)->value();
        r.cifraInternacional1 = moedas.field(1)->value();
        // Only two currencies are kept; a third is passed over. After a single row next() reaches
        // the end, and the second pair stays Null.
        moedas.next();
        if (!moedas.eof()) {
            r.moedaInternacional2 = moedas.field(0)->value();
            r.cifraInternacional2 = moedas.field(1)->value();
        }
    }

    db::Query somas;
    // Aggregates without GROUP BY return one row even for a title with no payments, and NVL turns
    // its empty sums into 0, so the fields can be read without an isEmpty test. Only payments and
    // approved invoice payments are read, net where a net value is stored. An invoice payment
    // counts in the title's currency if that is the first configured foreign one, otherwise in the
    // national currency.
    somas.setSql(QStringLiteral(
        "SELECT NVL(SUM(CASE WHEN X.MOEDA = :NACIONAL THEN X.VALOR END), 0) NACIONAL,\n"
        "       NVL(SUM(CASE WHEN X.MOEDA = NVL(:ESTRANGEIRA1, 0) THEN X.VALOR END), 0) ESTRANGEIRA1,\n"
        "       NVL(SUM(CASE WHEN X.MOEDA = NVL(:ESTRANGEIRA2, 0) THEN X.VALOR END), 0) ESTRANGEIRA2,\n"
        "       NVL(SUM(CASE WHEN X.MOEDA = :INTERNACIONAL1 THEN X.VALOR END), 0) INTERNACIONAL1,\n"
        "       NVL(SUM(CASE WHEN X.MOEDA = :INTERNACIONAL2 THEN X.VALOR END), 0) INTERNACIONAL2\n"
        "  FROM (SELECT P.CODIGO_INDICE MOEDA, NVL(P.VALOR_LIQUIDO, P.VALOR_BRUTO) VALOR FROM KELMO_FIN.PAGAMENTO_TITULO P\n"
        "         WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
        "        UNION ALL\n"
        "        SELECT CASE WHEN T.CODIGO_INDICE = :ESTRANGEIRA1 THEN T.CODIGO_INDICE ELSE :NACIONAL END, NVL(F.VALOR_LIQUIDO, F.VALOR)\n"
        "          FROM KELMO_FIN.PAGAMENTO_FATURA F\n"
        "          JOIN KELMO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
        "         WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL) X"));
    somas.paramByName(QStringLiteral("SEQUENCIAL")).setValue(sequencial);
    somas.paramByName(QStringLiteral("NACIONAL")).setValue(nacional);
    somas.paramByName(QStringLiteral("ESTRANGEIRA1")).setValue(campo("MOEDA_ESTRANGEIRA1"));
    somas.paramByName(QStringLiteral("ESTRANGEIRA2")).setValue(campo("MOEDA_ESTRANGEIRA2"));
    // Still Null when the title has fewer foreign currencies. A comparison with Null never holds,
    // so the sum for it comes out as 0.
    somas.paramByName(QStringLiteral("INTERNACIONAL1")).setValue(r.moedaInternacional1);
    somas.paramByName(QStringLiteral("INTERNACIONAL2")).setValue(r.moedaInternacional2);
    somas.open();
    // The number is the position in the SELECT list, so the two must change together: 0 national,
    // 1 and 2 the configured foreign currencies, 3 and 4 the payments' own.
    auto soma = [&somas](int i) { return somas.field(i)->asFloat(); };
    r.liquidadoNacional = soma(0);
    // without international accounts the configured foreign currency counts, else the payments' own
    if (r.contaMoedaInternacional == 0) {
        // A sum of exactly 0 counts as nothing paid. With 0 in the first configured currency and
        // 250 in the title's first foreign one, the result is 250. The two amounts fall back
        // independently.
        r.liquidadoEstrangeiro1 = soma(1) != 0 ? soma(1) : soma(3);
        r.liquidadoEstrangeiro2 = soma(2) != 0 ? soma(2) : soma(4);
    } else {
        // The configured currencies' sums, 1 and 2, are left aside in this case, even when they
        // are not 0.
        r.liquidadoEstrangeiro1 = soma(3);
        r.liquidadoEstrangeiro2 = soma(4);
    }
    return r;
}

void abreCancelamentosPagFor(db::Query &cancelamentos, const QVariant &sequencial)
{
    cancelamentos.close();
    // The LEFT JOINs keep a cancellation in the list when its electronic payment or its modality
    // has no record. The CASE has no ELSE, so a return code other than these four comes out Null.
    cancelamentos.setSql(QStringLiteral(
        "SELECT H.ID_HISTORICO_CANCELAMENTO_PAGFOR CHAVE, P.NUMERO_PAGAMENTO, P.DATA_PAGAMENTO, M.MODALIDADE_PAGAMENTO MODALIDADE,\n"
        "       CASE H.RETORNO WHEN 'E' THEN 'Enviado' WHEN 'O' THEN 'OK' WHEN 'R' THEN 'Rejeitado' WHEN 'F' THEN 'Finalizado' END RETORNO,\n"
        "       H.USUARIO, H.DATA_CANCELAMENTO, H.DATA_BAIXA\n"
        "  FROM KELMO_FIN.HISTORICO_CANCELAMENTO_PAGFOR H\n"
        "  LEFT JOIN KELMO_FIN.PAGAMENTO_ELETRONICO P ON P.ID_PAGAMENTO_ELETRONICO = H.ID_PAGAMENTO_ELETRONICO\n"
        "  LEFT JOIN KELMO_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE\n"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL\n"
        " ORDER BY H.DATA_CANCELAMENTO DESC"));
    cancelamentos.paramByName(QStringLiteral("SEQUENCIAL")).setValue(sequencial);
    cancelamentos.open();
}

void abreCancelamentos(db::Query &cancelamentos, const QVariant &sequencial)
{
    cancelamentos.close();
    // ID_DOCUMENTO is matched with the title's key only together with TIPO 'P'; keep the two
    // conditions side by side. The history tab looks up VALOR by name to format it.
    cancelamentos.setSql(QStringLiteral("SELECT DATA_CRIACAO, DATA, USUARIO, VALOR FROM KELMO_FIN.HISTORICO_CANCELAMENTO_LIQUIDA\n"
                                        " WHERE TIPO = 'P' AND ID_DOCUMENTO = :SEQUENCIAL\n"
                                        " ORDER BY DATA_CRIACAO DESC"));
    cancelamentos.paramByName(QStringLiteral("SEQUENCIAL")).setValue(sequencial);
    cancelamentos.open();
}

} // namespace historico
