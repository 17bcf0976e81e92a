// The payment history of a title on the stand-in: one row per payment, invoice payment, invoice
// payment awaiting approval, reversed payment and reversal, what is liquidated and open, what
// was paid outside modalities, and the title window's history tabs.
#include "AbaTituloFixture.h"

#include "payables/history/AbaHistoricoPagamento.h"
#include "payables/history/HistoricoPagamento.h"
#include "platform/widgets/DisplayFormat.h"
#include "platform/widgets/GridTable.h"

#include <QLabel>

namespace {

// the history opens no window of its own
class HistoricoPagamentoTest : public AbaTituloTest<QLabel>
{
protected:
    void SetUp() override
    {
        AbaTituloTest::SetUp();
        if (IsSkipped())
            return;
        addTitulo(990001, "H-1", 99501, 5, 1000);
        // a reconciled TED through the demo bank account, a cheque paid under a modality record,
        // an invoice payment settling a return note, one awaiting approval and one already
        // decided (not listed), and a reversed TED with its reversal
        session->exec(QStringLiteral(
            "INSERT INTO kelmo_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, especie, documento, valor,"
            " situacao, data, usuario, data_criacao) VALUES (990001, 5001, 'TED', '7001', 300, 'C', NULL, NULL, NULL),"
            " (990002, NULL, NULL, NULL, 100, 'N', NULL, NULL, NULL),"
            " (990003, 5001, 'TED', '7003', 150, 'N', DATE '%1' - INTERVAL '3' DAY, 'PAGADOR', NOW()),"
            " (990004, 5001, 'EST', '7003', -150, 'N', DATE '%1' - INTERVAL '2' DAY, 'ESTORNO', NOW())").arg(hoje));
        session->exec(QStringLiteral(
            "INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, data_criacao, valor_bruto,"
            " acrescimo1, acrescimo2, desconto1, desconto2, valor_liquido, codigo_indice, id_movimento_bancario,"
            " id_titulo_pagar_modalidade, usuario) VALUES"
            " (990001, 990001, DATE '%1' - INTERVAL '5' DAY, NOW(), 300, 10, 5, 2, 3, 310, 1, 990001, NULL, 'CAIXA'),"
            " (990002, 990001, DATE '%1' - INTERVAL '4' DAY, NOW(), 100, 0, 0, 0, 0, 100, 1, 990002, 990001, 'CAIXA')").arg(hoje));
        session->exec(QStringLiteral(
            "INSERT INTO kelmo_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, data, valor, valor_liquido,"
            " codigo_tipo_baixa, usuario) VALUES (990001, 990001, DATE '%1' - INTERVAL '1' DAY, 80, 80, 2, 'FATURA')").arg(hoje));
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.nota_devolucao (id_nota_devolucao, numero_nota) VALUES (990001, 4455)"));
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.nota_devolucao_abatimento (id_pagamento_fatura, id_nota_devolucao)"
                                     " VALUES (990001, 990001)"));
        session->exec(QStringLiteral(
            "INSERT INTO kelmo_ger.pagamento_fatura_wf (id_pagamento_fatura_wf, sequencial_titulo_pagar, situacao, data, valor,"
            " valor_liquido, usuario) VALUES (990001, 990001, 'P', DATE '%1', 40, 40, 'WF'),"
            " (990002, 990001, 'A', DATE '%1', 999, 999, 'WF')").arg(hoje));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.estorno_pagamento (id_estorno_pagamento, data, id_movimento_estornado,"
                                     " id_movimento_gerado, usuario, data_criacao) VALUES (990001, DATE '%1' - INTERVAL '2' DAY,"
                                     " 990003, 990004, 'ESTORNO', NOW())").arg(hoje));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.estorno_pagamento_titulo (id_estorno_pagamento, sequencial_titulo_pagar)"
                                     " VALUES (990001, 990001)"));
        session->exec(QStringLiteral(
            "INSERT INTO kelmo_fin.historico_cancelamento_liquida (id_historico_cancelamento_liquida, tipo, id_documento, data,"
            " usuario, valor, data_criacao) VALUES (990001, 'P', 990001, DATE '%1' - INTERVAL '9' DAY, 'VELHO', 50, NOW() - INTERVAL 2 DAY),"
            " (990002, 'P', 990001, DATE '%1' - INTERVAL '8' DAY, 'NOVO', 60, NOW() - INTERVAL 1 DAY),"
            " (990003, 'R', 990001, DATE '%1', 'RECEBER', 70, NOW())").arg(hoje));
    }
    void cleanUp() override
    {
        for (const char *sql : {"DELETE FROM kelmo_fin.movimento_bancario WHERE id_movimento_bancario >= 990000",
                                "DELETE FROM kelmo_fin.pagamento_fatura WHERE id_pagamento_fatura >= 990000",
                                "DELETE FROM kelmo_mat.nota_devolucao WHERE id_nota_devolucao >= 990000",
                                "DELETE FROM kelmo_mat.nota_devolucao_abatimento WHERE id_pagamento_fatura >= 990000",
                                "DELETE FROM kelmo_ger.pagamento_fatura_wf WHERE id_pagamento_fatura_wf >= 990000",
                                "DELETE FROM kelmo_fin.estorno_pagamento WHERE id_estorno_pagamento >= 990000",
                                "DELETE FROM kelmo_fin.estorno_pagamento_titulo WHERE id_estorno_pagamento >= 990000",
                                "DELETE FROM kelmo_fin.historico_cancelamento_liquida WHERE id_historico_cancelamento_liquida >= 990000"})
            session->exec(QString::fromLatin1(sql));
        TituloPagarTest::cleanUp();
    }
    // The rows as "estorno|situacao|documento|conciliado|bruto|liquido|banco|conta|usuario".
    static QString linhas(db::Query &q)
    {
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cols;
            for (const char *c : {"ESTORNO", "SITUACAO", "DOCUMENTO", "CONCILIADO", "VALOR_BRUTO", "VALOR_LIQUIDO", "CODIGO_BANCO",
                                  "NUMERO_CONTA", "USUARIO"})
                cols << q.fieldByName(QString::fromLatin1(c))->asString();
            out << cols.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
};

TEST_F(HistoricoPagamentoTest, ListsEveryEventOnceInDateOrderWithWhatIsLiquidatedAndOpen)
{
    db::Query q;
    historico::abreBaixa(q, 990001);
    const QString banco = session->value(QStringLiteral("SELECT codigo_banco FROM kelmo_fin.agencia a JOIN kelmo_fin.conta_corrente c"
                                                        " ON c.codigo_agencia = a.codigo_agencia WHERE c.sequencial_conta_corrente = 5001"))
                              .toString();
    const QString conta = session->value(QStringLiteral("SELECT numero_conta FROM kelmo_fin.conta_corrente WHERE sequencial_conta_corrente = 5001"))
                              .toString();
    EXPECT_EQ(linhas(q).toStdString(), (QStringList{
                             QStringLiteral("0|Aprovado|(TED) 7001|*|300.00|310.00|%1|%2|CAIXA").arg(banco, conta),
                             QStringLiteral("0|Aprovado|(0) 0||100.00|100.00|0|0|CAIXA"),
                             QStringLiteral("0|Aprovado|(TED) 7003||150.00|150.00|%1|%2|PAGADOR").arg(banco, conta),
                             QStringLiteral("1|Aprovado|(EST) 7003||150.00|150.00|%1|%2|ESTORNO").arg(banco, conta),
                             QStringLiteral("0|Aprovado|(DEV-NF: 4455)||80.00|80.00|0|0|FATURA"),
                             QStringLiteral("0|Aguardando Aprovação|(TDP) H-1||40.00|40.00|0|0|WF"),
                         }.join(QLatin1Char('\n')).toStdString()));
    ASSERT_FALSE(q.isEmpty());
    q.first();
    // every approved net value, the one awaiting approval left out
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR_LIQUIDADO"))->asFloat(), 310 + 100 + 150 + 150 + 80);
    // a national title: its value less its payments, as the server computes it
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("VALOR_ABERTO"))->asFloat(), 1000 - 300 - 100);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CIFRA"))->asString(), QStringLiteral("R$"));
}

TEST_F(HistoricoPagamentoTest, PaidOutsideModalitiesNetsReversalsAndLeavesModalityPaymentsOut)
{
    db::Query q;
    EXPECT_DOUBLE_EQ(historico::ValorPagoSemModalidade(q, 990001), 300 + 150 - 150 + 80 + 40);
    addTitulo(990002, "H-2", 99501, 5, 500);
    EXPECT_DOUBLE_EQ(historico::ValorPagoSemModalidade(q, 990002), 0);
}

TEST_F(HistoricoPagamentoTest, AForeignTitleIsOpenForItsUnpaidValueAtTheDaysQuote)
{
    addTitulo(990002, "H-2", 99501, 5, 1000);
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET codigo_indice = 2 WHERE sequencial_titulo_pagar = 990002"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto,"
                                 " valor_liquido, codigo_indice) VALUES (990003, 990002, DATE '%1' - INTERVAL '1' DAY, 400, 400, 2)")
                      .arg(hoje));
    const double cotacao = session->value(QStringLiteral("SELECT kelmo_fin.valor_indice(2, SYSDATE) FROM DUAL")).toDouble();
    db::Query q;
    historico::abreBaixa(q, 990002);
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_NEAR(q.fieldByName(QStringLiteral("VALOR_ABERTO"))->asFloat(), 600 * cotacao, 0.01);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CIFRA"))->asString(), QStringLiteral("US$"));
}

TEST_F(HistoricoPagamentoTest, TheTitleWindowShowsTheHistoryReversalsInRedAndTheCancelledSettlementsLatestFirst)
{
    abreTitulo(990001, &TF_Titulo_Pagar_Detalhe::tabHistoricoPagamento);
    bool visto = false;
    passosTitulo = [&](TF_Titulo_Pagar_Detalhe &w) {
        visto = true;
        EXPECT_EQ(testsupport::deadControls(&w), QStringList());
        historico::AbaHistoricoPagamento &aba = *w.historicoPagamento;
        ASSERT_EQ(aba.Q_Baixa.recordCount(), 6);
        QList<QColor> cores;
        for (int row = 0; row < 6; ++row) {
            widgets::CellStyle estilo;
            aba.DBGrid1->onRowStyle()(row, estilo);
            cores << estilo.foreground;
        }
        EXPECT_EQ(cores, (QList<QColor>{Qt::black, Qt::black, Qt::black, Qt::red, Qt::black, Qt::black}));
        const QString mascara = QStringLiteral("##,###,##0.00");
        EXPECT_EQ(aba.lbLiquidado->text(), widgets::formatNumber(790, mascara));
        EXPECT_EQ(aba.lbEmAberto->text(), widgets::formatNumber(600, mascara));
        QStringList usuarios;
        for (aba.Q_HistoricoCancelamento.first(); !aba.Q_HistoricoCancelamento.eof(); aba.Q_HistoricoCancelamento.next())
            usuarios << aba.Q_HistoricoCancelamento.fieldByName(QStringLiteral("USUARIO"))->asString();
        EXPECT_EQ(usuarios, (QStringList{QStringLiteral("NOVO"), QStringLiteral("VELHO")}));
        // paid outside modalities, and the history as it was afterwards
        EXPECT_DOUBLE_EQ(aba.ValorPagoSemModalidade(), 420);
        EXPECT_EQ(aba.Q_Baixa.recordCount(), 6);
    };
    ui::guarded([&] { list->B_AlteraClick(); });
    EXPECT_TRUE(visto);
    EXPECT_EQ(errors, QStringList());
}

} // namespace
