// The payment history of a title on the stand-in: one row per payment, invoice payment, invoice
// payment awaiting approval, reversed payment and reversal, what is liquidated and open, what
// was paid outside modalities, and the title window's history tabs.
#include "AbaTituloFixture.h"

#include "payables/history/TF_Titulo_Pagar_Detalhe_Historico.h"
#include "payables/history/HistoricoPagamento.h"
#include "forms/reports/TF_Preview.h"
#include "payables/history/RelatorioHistoricoPagamento.h"
#include "platform/report/ReportOutput.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/DisplayFormat.h"
#include "platform/widgets/GridTable.h"

#include "support/PdfText.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// the print preview is the only window the history opens
class HistoricoPagamentoTest : public AbaTituloTest<TF_Preview>
{
protected:
    // Builds one title of value 1000 with an event of each kind, dated on different days from five
    // days ago up to today, so that the date order is unambiguous. The tests below rely on these
    // amounts.
    void SetUp() override
    {
        AbaTituloTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it has to be asked
        // for here before the session is used.
        if (IsSkipped())
            return;
        // The three settings are read as one comma-separated text in which a null becomes the word
        // NULL. cleanUp can then put the parts back into its UPDATE as they are, whether number or
        // null.
        configuracao = session->value(QStringLiteral("SELECT CONCAT(NVL(moeda_estrangeira1, 'NULL'), ',', NVL(moeda_estrangeira2, 'NULL'),"
                                                     " ',', NVL(conta_moeda_internacional, 'NULL')) FROM kelmo.config_kelmo"))
                           .toString()
                           .split(QLatin1Char(','));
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
        // The first payment shows how net follows from gross: 300 + 10 + 5 - 2 - 3 = 310. The
        // second carries a modality record and a bank movement without an account, which is why
        // its bank and account are listed as 0.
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
        // This link makes the invoice payment appear as a return note, "(DEV-NF: 4455)", in place
        // of a bank document.
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.nota_devolucao_abatimento (id_pagamento_fatura, id_nota_devolucao)"
                                     " VALUES (990001, 990001)"));
        // Only the row in situation 'P' is awaiting approval and listed. The decided one is given
        // 999, an amount that would show at once in any total it slipped into.
        session->exec(QStringLiteral(
            "INSERT INTO kelmo_ger.pagamento_fatura_wf (id_pagamento_fatura_wf, sequencial_titulo_pagar, situacao, data, valor,"
            " valor_liquido, usuario) VALUES (990001, 990001, 'P', DATE '%1', 40, 40, 'WF'),"
            " (990002, 990001, 'A', DATE '%1', 999, 999, 'WF')").arg(hoje));
        // Movement 990003 is the payment that was reversed and 990004 the movement its reversal
        // produced. Neither has a payment row, so the title is reached through the link inserted
        // next.
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.estorno_pagamento (id_estorno_pagamento, data, id_movimento_estornado,"
                                     " id_movimento_gerado, usuario, data_criacao) VALUES (990001, DATE '%1' - INTERVAL '2' DAY,"
                                     " 990003, 990004, 'ESTORNO', NOW())").arg(hoje));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.estorno_pagamento_titulo (id_estorno_pagamento, sequencial_titulo_pagar)"
                                     " VALUES (990001, 990001)"));
        // The 'P' rows are this title's cancelled settlements, one created two days ago and one a
        // day ago. The 'R' row has the same document id but another type, and must not be listed.
        session->exec(QStringLiteral(
            "INSERT INTO kelmo_fin.historico_cancelamento_liquida (id_historico_cancelamento_liquida, tipo, id_documento, data,"
            " usuario, valor, data_criacao) VALUES (990001, 'P', 990001, DATE '%1' - INTERVAL '9' DAY, 'VELHO', 50, NOW() - INTERVAL 2 DAY),"
            " (990002, 'P', 990001, DATE '%1' - INTERVAL '8' DAY, 'NOVO', 60, NOW() - INTERVAL 1 DAY),"
            " (990003, 'R', 990001, DATE '%1', 'RECEBER', 70, NOW())").arg(hoje));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.pagamento_eletronico (id_pagamento_eletronico, numero_pagamento) VALUES (990001, 77)"));
        // The return code 'R' is what the window shows as "Rejeitado", next to payment number 77.
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.historico_cancelamento_pagfor (id_historico_cancelamento_pagfor,"
                                     " sequencial_titulo_pagar, id_pagamento_eletronico, retorno, usuario, data_cancelamento)"
                                     " VALUES (990001, 990001, 990001, 'R', 'PAGFOR', NOW())"));
    }
    // Removes what SetUp and the tests added, puts the currency settings back and then hands over
    // to the base clean-up.
    void cleanUp() override
    {
        for (const char *sql : {"DELETE FROM kelmo_fin.movimento_bancario WHERE id_movimento_bancario >= 990000",
                                "DELETE FROM kelmo_fin.pagamento_fatura WHERE id_pagamento_fatura >= 990000",
                                "DELETE FROM kelmo_mat.nota_devolucao WHERE id_nota_devolucao >= 990000",
                                "DELETE FROM kelmo_mat.nota_devolucao_abatimento WHERE id_pagamento_fatura >= 990000",
                                "DELETE FROM kelmo_ger.pagamento_fatura_wf WHERE id_pagamento_fatura_wf >= 990000",
                                "DELETE FROM kelmo_fin.estorno_pagamento WHERE id_estorno_pagamento >= 990000",
                                "DELETE FROM kelmo_fin.estorno_pagamento_titulo WHERE id_estorno_pagamento >= 990000",
                                "DELETE FROM kelmo_fin.pagamento_eletronico WHERE id_pagamento_eletronico >= 990000",
                                "DELETE FROM kelmo_fin.historico_cancelamento_pagfor WHERE id_historico_cancelamento_pagfor >= 990000",
                                "DELETE FROM kelmo_fin.historico_cancelamento_liquida WHERE id_historico_cancelamento_liquida >= 990000"})
            session->exec(QString::fromLatin1(sql));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.indice WHERE codigo_indice = 9901"));
        // The list stays empty until SetUp has read the settings. Without this test, a run that
        // ended earlier would index an empty list.
        if (configuracao.size() == 3)
            session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET moeda_estrangeira1 = %1, moeda_estrangeira2 = %2,"
                                         " conta_moeda_internacional = %3")
                              .arg(configuracao[0], configuracao[1], configuracao[2]));
        TituloPagarTest::cleanUp();
    }
    QStringList configuracao;
    // Runs `passos` on the history tab of the title `chave`.
    void naAba(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe &, historico::TF_Titulo_Pagar_Detalhe_Historico &)> &passos)
    {
        // Picks the title and the tab to open; the window itself appears only with the click
        // below.
        abreTitulo(chave, &TF_Titulo_Pagar_Detalhe::tabHistoricoPagamento);
        // Proves that the window came up. The expectations live inside passos, so if it were never
        // called the test would pass without having checked anything.
        bool visto = false;
        passosTitulo = [&](TF_Titulo_Pagar_Detalhe &w) {
            visto = true;
            passos(w, *w.historicoPagamento);
        };
        // The steps are stored before this click because the window runs inside it. The lambda's
        // references to locals stay valid, as the click returns before this method does.
        ui::guarded([&] { list->B_AlteraClick(); });
        EXPECT_TRUE(visto);
    }
    // The rows as "estorno|situacao|documento|conciliado|bruto|liquido|banco|conta|usuario".
    static QString linhas(db::Query &q)
    {
        QStringList out;
        // Reads from the first row to the end and leaves the cursor there, so a caller that wants
        // a field afterwards has to call first() again.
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
    // The order follows the dates, from five days ago to today. The star marks the movement in
    // situation 'C' as reconciled. The reversal is stored as -150 but listed as 150 with ESTORNO
    // 1, so its sign is in the flag and not in the amount.
    EXPECT_EQ(linhas(q).toStdString(), (QStringList{
                             QStringLiteral("0|Aprovado|(TED) 7001|*|300.00|310.00|%1|%2|CAIXA").arg(banco, conta),
                             QStringLiteral("0|Aprovado|(0) 0||100.00|100.00|0|0|CAIXA"),
                             QStringLiteral("0|Aprovado|(TED) 7003||150.00|150.00|%1|%2|PAGADOR").arg(banco, conta),
                             QStringLiteral("1|Aprovado|(EST) 7003||150.00|150.00|%1|%2|ESTORNO").arg(banco, conta),
                             QStringLiteral("0|Aprovado|(DEV-NF: 4455)||80.00|80.00|0|0|FATURA"),
                             QStringLiteral("0|Aguardando Aprovação|(TDP) H-1||40.00|40.00|0|0|WF"),
                         }.join(QLatin1Char('\n')).toStdString()));
    ASSERT_FALSE(q.isEmpty());
    // linhas() left the cursor behind the last row. The liquidated sum checked next is 310 + 100 +
    // 150 + 150 + 80 = 790, with the reversed payment and its reversal both added; the open value
    // takes off the gross 300 and 100 and gives 600.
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
    // Comes to 420. The first payment counts with its gross 300, the reversal cancels the reversed
    // 150, and the invoice payment counts both paid (80) and awaiting approval (40). The payment
    // of 100 is left out because it has a modality record.
    EXPECT_DOUBLE_EQ(historico::ValorPagoSemModalidade(q, 990001), 300 + 150 - 150 + 80 + 40);
    addTitulo(990002, "H-2", 99501, 5, 500);
    // A title without payments gives zero. The same query object is used again, so an earlier
    // result must not carry over.
    EXPECT_DOUBLE_EQ(historico::ValorPagoSemModalidade(q, 990002), 0);
}

TEST_F(HistoricoPagamentoTest, AForeignTitleIsOpenForItsUnpaidValueAtTheDaysQuote)
{
    addTitulo(990002, "H-2", 99501, 5, 1000);
    // addTitulo takes no currency, so the title is moved to currency 2 by SQL.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET codigo_indice = 2 WHERE sequencial_titulo_pagar = 990002"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto,"
                                 " valor_liquido, codigo_indice) VALUES (990003, 990002, DATE '%1' - INTERVAL '1' DAY, 400, 400, 2)")
                      .arg(hoje));
    // The quote is asked of the database function and not written into the test, so the
    // expectation holds whatever quote is loaded.
    const double cotacao = session->value(QStringLiteral("SELECT kelmo_fin.valor_indice(2, SYSDATE) FROM DUAL")).toDouble();
    db::Query q;
    historico::abreBaixa(q, 990002);
    ASSERT_EQ(q.recordCount(), 1);
    // 1000 - 400 leaves 600 in the foreign currency, turned into national money by the quote. A
    // cent of tolerance allows for rounding.
    EXPECT_NEAR(q.fieldByName(QStringLiteral("VALOR_ABERTO"))->asFloat(), 600 * cotacao, 0.01);
    EXPECT_EQ(q.fieldByName(QStringLiteral("CIFRA"))->asString(), QStringLiteral("US$"));
}

TEST_F(HistoricoPagamentoTest, TheTitleWindowShowsTheHistoryReversalsInRedAndTheCancelledSettlementsLatestFirst)
{
    naAba(990001, [&](TF_Titulo_Pagar_Detalhe &w, historico::TF_Titulo_Pagar_Detalhe_Historico &aba) {
        EXPECT_EQ(testsupport::deadControls(&w), QStringList());
        // An ASSERT, since the loop below asks for the style of six rows. It leaves only this
        // lambda, not the test.
        ASSERT_EQ(aba.Q_Baixa.recordCount(), 6);
        QList<QColor> cores;
        for (int row = 0; row < 6; ++row) {
            widgets::CellStyle estilo;
            // The grid's style callback is called directly with a row number, so the colors are
            // checked without painting the grid. The one red entry is the fourth row, the
            // reversal.
            aba.grdHistorico->onRowStyle()(row, estilo);
            cores << estilo.foreground;
        }
        EXPECT_EQ(cores, (QList<QColor>{Qt::black, Qt::black, Qt::black, Qt::red, Qt::black, Qt::black}));
        // the national payments and invoice payments; open: the value less the payments
        const QString mascara = QStringLiteral("##,###,##0.00");
        // The tab's total is 490, unlike the query's 790: the reversed payment and its reversal,
        // 150 each, are not in it.
        EXPECT_EQ(aba.txtLiquidadoNacional->text(), widgets::formatNumber(310 + 100 + 80, mascara));
        EXPECT_EQ(aba.txtEmAberto->text(), widgets::formatNumber(600, mascara));
        // the configured foreign currency's line, the second hidden; a national title shows no foreign panel
        EXPECT_EQ(aba.LbEstrangeira1->text(), QStringLiteral("Liquidado (US$) "));
        // isHidden() is used and not isVisible() because it tells whether the control itself was
        // hidden, whatever the state of its parents.
        EXPECT_FALSE(aba.LbEstrangeira1->isHidden());
        EXPECT_TRUE(aba.LbEstrangeira2->isHidden());
        EXPECT_TRUE(aba.pMoedaEstrangeira->isHidden());
        EXPECT_TRUE(aba.b_imprimir->isEnabled());
        QStringList usuarios;
        for (aba.Q_HistoricoCancelamento.first(); !aba.Q_HistoricoCancelamento.eof(); aba.Q_HistoricoCancelamento.next())
            usuarios << aba.Q_HistoricoCancelamento.fieldByName(QStringLiteral("USUARIO"))->asString();
        // The settlement created last comes first, and the one of type 'R' is absent.
        EXPECT_EQ(usuarios, (QStringList{QStringLiteral("NOVO"), QStringLiteral("VELHO")}));
        // a cancelled electronic payment shows its tab with the return decoded
        EXPECT_TRUE(w.pgcTitulo->isTabVisible(w.pgcTitulo->indexOf(w.tabCancelamentoPagFor)));
        ASSERT_EQ(aba.Q_HistoricoCancelamentoPagFor.recordCount(), 1);
        EXPECT_EQ(aba.Q_HistoricoCancelamentoPagFor.fieldByName(QStringLiteral("RETORNO"))->asString(), QStringLiteral("Rejeitado"));
        EXPECT_EQ(aba.Q_HistoricoCancelamentoPagFor.fieldByName(QStringLiteral("NUMERO_PAGAMENTO"))->asString(), QStringLiteral("77"));
        // paid outside modalities, and the history as it was afterwards
        EXPECT_DOUBLE_EQ(aba.ValorPagoSemModalidade(), 420);
        // Working out the amount paid must leave the tab's own query as it was, with its six rows.
        EXPECT_EQ(aba.Q_Baixa.recordCount(), 6);
        // the currency changed in the window: the tab shown again shows the foreign panels
        db::Field *indice = list->Q_TituloPagar.fieldByName(QStringLiteral("CODIGO_INDICE"));
        // The field belongs to the list's query, which the title window shares, so the value is
        // kept here and put back once the panels have been checked.
        const QVariant antes = indice->value();
        indice->setValue(2);
        // Leaving the tab and coming back is what makes it look at the currency again; setting the
        // field alone is not expected to do it.
        w.pgcTitulo->setCurrentWidget(w.tabDocumento);
        w.pgcTitulo->setCurrentWidget(w.tabHistoricoPagamento);
        EXPECT_FALSE(aba.pMoedaEstrangeira->isHidden());
        EXPECT_FALSE(aba.pCotacao->isHidden());
        indice->setValue(antes);
    });
    EXPECT_EQ(errors, QStringList());
}

TEST_F(HistoricoPagamentoTest, PaymentsInTwoForeignCurrenciesShowBothLinesWithTheirSymbols)
{
    // A second foreign currency made for this test, with its own symbol. cleanUp deletes it by its
    // code.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.indice (codigo_indice, descricao, cifra) VALUES (9901, 'EURO TESTE', 'EU$')"));
    session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET conta_moeda_internacional = 1"));
    addTitulo(990002, "H-2", 99501, 5, 1000);
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET codigo_indice = 2 WHERE sequencial_titulo_pagar = 990002"));
    // Two payments in currency 2, 100 + 20 = 120, enclose one of 70 in currency 9901. The amounts
    // have to be gathered by currency and not by row order, and none of them is national.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto,"
                                 " valor_liquido, codigo_indice, id_movimento_bancario) VALUES"
                                 " (990003, 990002, SYSDATE, 100, 100, 2, 990010), (990004, 990002, SYSDATE, 70, 70, 9901, 990011),"
                                 " (990005, 990002, SYSDATE, 20, 20, 2, 990012)"));
    naAba(990002, [&](TF_Titulo_Pagar_Detalhe &, historico::TF_Titulo_Pagar_Detalhe_Historico &aba) {
        EXPECT_EQ(aba.LbEstrangeira1->text(), QStringLiteral("Liquidado (US$) "));
        EXPECT_EQ(aba.LbEstrangeira2->text(), QStringLiteral("Liquidado (EU$) "));
        EXPECT_FALSE(aba.LbEstrangeira1->isHidden());
        EXPECT_FALSE(aba.LbEstrangeira2->isHidden());
        EXPECT_DOUBLE_EQ(aba.resumo.liquidadoEstrangeiro1, 120);
        EXPECT_DOUBLE_EQ(aba.resumo.liquidadoEstrangeiro2, 70);
        // With foreign payments alone, nothing may fall into the national total.
        EXPECT_DOUBLE_EQ(aba.resumo.liquidadoNacional, 0);
        // a title in a foreign currency shows the quote and foreign panels
        EXPECT_FALSE(aba.pMoedaEstrangeira->isHidden());
        EXPECT_FALSE(aba.pCotacao->isHidden());
    });
    EXPECT_EQ(errors, QStringList());
}

TEST_F(HistoricoPagamentoTest, PrintsTheHistoryAndWithoutAForeignLineTheOpenValueMovesUp)
{
    // no foreign currency configured and none paid: neither foreign line
    session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET moeda_estrangeira1 = NULL, conta_moeda_internacional = 0"));
    // A title without any payment, so that there is nothing to print.
    addTitulo(990002, "H-2", 99501, 5, 500);
    naAba(990002, [&](TF_Titulo_Pagar_Detalhe &w, historico::TF_Titulo_Pagar_Detalhe_Historico &aba) {
        EXPECT_TRUE(aba.LbEstrangeira1->isHidden());
        EXPECT_TRUE(aba.LbEstrangeira2->isHidden());
        EXPECT_FALSE(aba.b_imprimir->isEnabled());
        EXPECT_FALSE(w.pgcTitulo->isTabVisible(w.pgcTitulo->indexOf(w.tabCancelamentoPagFor))) << "no cancelled electronic payment";
        // the grid's pop-up prints only through the enabled button
        aba.grdHistorico->findChild<QAction *>(QStringLiteral("Imprime1"))->trigger();
        // The button is disabled, so the pop-up entry does nothing, not even show the message. The
        // direct call below passes by the disabled button and brings the message up, which is
        // checked once the window has closed.
        EXPECT_FALSE(mensagens().contains(QStringLiteral("Não há Dados para Imprimir! ")));
        aba.b_imprimirClick();
    });
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Não há Dados para Imprimir! ")));

    // One step is queued for each preview expected, in order: the first for the button, the second
    // for the pop-up entry. Each flag shows that its own preview opened.
    bool preview = false, previewMenu = false;
    passosJanela.push_back([&](TF_Preview &) { preview = true; });
    passosJanela.push_back([&](TF_Preview &) { previewMenu = true; });
    QString texto;
    naAba(990001, [&](TF_Titulo_Pagar_Detalhe &, historico::TF_Titulo_Pagar_Detalhe_Historico &aba) {
        EXPECT_TRUE(aba.LbEstrangeira1->isHidden());
        aba.b_imprimir->click();
        aba.grdHistorico->findChild<QAction *>(QStringLiteral("Imprime1"))->trigger();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("historico.pdf"));
        // The report is exported after it was printed from the tab, and its text is read back from
        // the file. The temporary folder goes away with dir at the end of the lambda, so the text
        // is kept outside.
        report::exportPdf(aba.relatorio().RB_Relatorio, pdf);
        texto = reporttest::pdfTextFolded(pdf);
        const report::Element *aberto = aba.relatorio().RB_Relatorio.find(QStringLiteral("ppEmAberto"));
        // 21.96 is the place of the open value when no foreign line is printed; the hidden element
        // checked next is the line whose room it takes.
        EXPECT_DOUBLE_EQ(aberto->rect.top(), 21.96);
        EXPECT_FALSE(aba.relatorio().RB_Relatorio.find(QStringLiteral("ppLiquidadoEstrangeiro"))->visible);
    });
    EXPECT_TRUE(preview);
    EXPECT_TRUE(previewMenu) << "the pop-up item prints as the button does";
    // The list holds accented text, hence fromUtf8. The amounts agree with the tab: 1000 original,
    // 490 liquidated and 600 open.
    for (const char *esperado : {"Histórico Pagamento", "Empresa:", "Fornecedor: FAZENDA SANTA RITA LTDA", "N° Título: H-1",
                                 "Conc. Data Tipo Moeda Bruto Acréscimos Descontos Líquido Banco Agência Conta Documento Usuário",
                                 "(TED) 7001 CAIXA", "(DEV-NF: 4455) FATURA", "Original 1.000,00", "Liquidado 490,00",
                                 "Em Aberto 600,00", "KELMO - Sistemas Corporativos (RB)", "Emissão :"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // A foreign line would bring the word a second time. The column heading reads "Líquido" and
    // does not match.
    EXPECT_EQ(texto.count(QStringLiteral("Liquidado")), 1) << texto.toStdString();
    EXPECT_EQ(errors, QStringList());
}

} // namespace
