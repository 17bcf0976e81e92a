// Payment receipts of the selected titles, written to PDF and read back with pdftotext.
#include "TituloPagarFixture.h"

#include "forms/reports/TF_Preview.h"
#include "frame/SharedRoutines.h"
#include "payables/receipts/ReciboTituloPagar.h"
#include "platform/report/ReportOutput.h"
#include "support/PdfText.h"

#include <QTemporaryDir>
#include <optional>

// Adds three paid titles of two payees to the base fixture and searches them into the list. A test
// picks a layout, selects titles, presses the list's receipt button and compares the PDF text.
// Titles 990011 and 990012 belong to payee 99501, 990013 to payee 99502.
class ReciboTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so it is asked again
        // here before the session is used.
        if (IsSkipped())
            return;
        // Taken before a test can call layout(), so the value held is the configured one.
        layoutAntigo.emplace(*session, QStringLiteral("kelmo.config_kelmo"), QStringLiteral("imprime_recibo_pagar"), QStringLiteral("1 = 1"));
        // Payee 99501 owes 1200 + 34.56 = 1234.56 but was paid 1000 + 34.56 = 1034.56, so a
        // receipt that mixes up title values and payments shows the wrong figure. The fourth
        // argument is the number of days from today to the due date.
        addTitulo(990011, "R-11", 99501, 5, 1200);
        addTitulo(990012, "R-12", 99501, 6, 34.56);
        addTitulo(990013, "R-13", 99502, 7, 500);
        addPagamento(990011, 990011, 1000);
        addPagamento(990012, 990012, 34.56);
        addPagamento(990013, 990013, 500);
        showList();
        status(true, true, true);
        // The search has to follow the inserts, since the tests select their titles from the
        // listed rows. Rows changed later by SQL need no new search: the receipt reads them from
        // the database when it is printed.
        ui::guarded([&] { list->B_PesquisaClick(); });
    }
    void TearDown() override
    {
        // Destroyed before the base TearDown, because it was built on the session that the base
        // owns. After a skipped SetUp the optional is empty and this does nothing.
        layoutAntigo.reset();
        TituloPagarTest::TearDown();
    }
    void cleanUp() override
    {
        TituloPagarTest::cleanUp();
        // Rows are found by number range, so a new test must keep its titles at 990000 or above
        // and its other ids within the ranges below. Rows that refer to others go first: reversals
        // before bank movements, history before occurrence types.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.pagamento_fatura WHERE sequencial_titulo_pagar >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.estorno_pagamento_titulo WHERE sequencial_titulo_pagar >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.estorno_pagamento WHERE id_estorno_pagamento >= 99800"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.movimento_bancario WHERE id_movimento_bancario BETWEEN 99800 AND 99999"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.historico_ocorrencia WHERE sequencial_titulo_pagar >= 990000"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.ocorrencia_pagar WHERE id_ocorrencia_pagar >= 99800"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.tipo_baixa WHERE codigo_tipo_baixa = 998"));
    }
    void layout(const QString &nome)
    {
        // There is no WHERE, so every configuration row gets the layout, matching the "1 = 1"
        // condition of the value held in SetUp. The layout is read when a receipt is opened, so a
        // test may change it between two receipts.
        session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET imprime_recibo_pagar = '%1'").arg(nome));
    }
    // The receipt as pdftotext reads it, runs of blanks folded to one.
    QString recibo()
    {
        bool preview = false;
        // Called for each window shown modally. The flag is only ever raised, so other windows
        // opened before or after the preview do not clear it.
        onModal = [&](QWidget *w) { preview = preview || w->objectName().contains(QStringLiteral("Preview")); };
        ui::guarded([&] { list->B_ReciboClick(); });
        return textoRecibo(preview);
    }
    // The last receipt as pdftotext reads it, runs of blanks folded to one; a marker when no
    // preview was shown.
    QString textoRecibo(bool preview)
    {
        // The payment date form keeps the last report for every layout, including those that ask
        // no date. It may still hold an earlier receipt, which is why the preview flag is tested
        // as well as the pointer.
        report::Report *r = list->F_Titulo_Pagar_DataPagamento->ultimoRelatorio();
        if (!preview || !r)
            return QStringLiteral("<no preview>");
        // The directory is deleted with this variable, so the PDF has to be read before the
        // function returns.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("recibo.pdf"));
        report::exportPdf(*r, pdf);
        // A PDF font may join f and i into one ligature character. Split again here, words such as
        // "fins", "firma" and "final" match the plain text in the tests.
        return reporttest::pdfTextFolded(pdf).replace(QStringLiteral("ﬁ"), QStringLiteral("fi"));
    }

    // Optional because it needs the session, which exists only after the base SetUp has run
    // without skipping.
    std::optional<testdb::KeepValue> layoutAntigo;
};

// Two payees with two copies each give two of every "Via" mark. The totals must stay apart:
// 1034.56 and 500, not a joint 1534.56.
TEST_F(ReciboTest, LayoutBGivesTwoCopiesPerPayeeWithItsOwnPaidTotal)
{
    layout(QStringLiteral("LAYOUT_B"));
    seleciona({990011, 990012, 990013});
    const QString text = recibo();
    EXPECT_EQ(text.count(QStringLiteral("1ª Via")), 2);
    EXPECT_EQ(text.count(QStringLiteral("2ª Via")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("1.034,56"))) << "first payee's payments";
    EXPECT_TRUE(text.contains(QStringLiteral("500,00")));
    // The words spell the value of the titles, 1200 + 34.56 = 1234.56, while the figure checked
    // above is what was paid, 1034.56.
    EXPECT_TRUE(text.contains(QStringLiteral("(mil duzentos e trinta e quatro reais e cinquenta e seis centavos)")))
        << "the payee's title values in words";
    EXPECT_TRUE(text.contains(QStringLiteral("R-11, R-12")));
    EXPECT_TRUE(text.contains(QStringLiteral("FAZENDA SANTA RITA LTDA")));
    EXPECT_TRUE(text.contains(QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma")));
    EXPECT_TRUE(text.contains(QStringLiteral("nada mais tendo a receber.")));
    // Printing leaves the three selected titles in clausula_in under key 0, the list that the
    // receipt queries work from.
    EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo.clausula_in WHERE chave = 0")).toInt(), 3);
}

// Starts from the 1034.56 already paid to the first payee and adds one row of each other kind that
// may or may not count as paid.
TEST_F(ReciboTest, LayoutBPaidTotalCountsInvoicePaymentsReversalsAndAbatements)
{
    layout(QStringLiteral("LAYOUT_B"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, data, valor)"
                                 " VALUES (99801, 990012, SYSDATE, 200)"));
    // a payment of 300 reversed: its movement and the reversal's take each other back
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.movimento_bancario (id_movimento_bancario, data, valor)"
                                 " VALUES (99811, SYSDATE - INTERVAL '2' DAY, 300), (99812, SYSDATE, 300)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.estorno_pagamento (id_estorno_pagamento, data, id_movimento_estornado, id_movimento_gerado)"
                                 " VALUES (99801, SYSDATE, 99811, 99812)"));
    // Ties the reversal to title 990011. Its two movements of 300 cancel out, so the title still
    // counts 1000.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.estorno_pagamento_titulo (id_estorno_pagamento, sequencial_titulo_pagar) VALUES (99801, 990011)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, tipo_complemento, campo_modificacao,"
                                 " tipo_modificacao, atualiza_titulo) VALUES (99801, 'ABATIMENTO', 'N', 'A', 'A', 1), (99802, 'AVISO', 'T', 'A', 'A', 0)"));
    // The complement is a text column. '50' counts as an amount because its occurrence type is
    // numeric and updates the title; 'LIGAR ANTES' belongs to a text type that does not, and must
    // stay out of the sum.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar, id_ocorrencia_pagar, complemento)"
                                 " VALUES (99801, 990012, 99801, '50'), (99802, 990012, 99802, 'LIGAR ANTES')"));
    seleciona({990011, 990012, 990013});
    const QString text = recibo();
    EXPECT_TRUE(text.contains(QStringLiteral("1.284,56"))) << "1000 + 34.56 + invoice 200 + abatement 50\n" << text.toStdString();
    // The bare sum of the title payments must be gone, which shows that the extra rows went into
    // the total and were not just printed beside it.
    EXPECT_FALSE(text.contains(QStringLiteral("1.034,56")));
    // the paying company, its registrations formatted
    for (const char *esperado : {"Frigorífico Vale do Serrado Ltda", "Filial Rodovia GO-060 Km 12, S/N", "Inscr. Est. 28.344.556-6",
                                 "CNPJ 11.222.333/0001-81", "Endereço Goiânia-74000000", "Fone/Fax 6232100000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(esperado))) << esperado << "\n" << text.toStdString();
}

TEST_F(ReciboTest, AdditionsAndDiscountsFollowTheDueDates)
{
    // before the original due date: no fine, the daily discount for the days left
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET multa = 10, mora_diaria = 7, desconto_diario = 1"
                                 " WHERE sequencial_titulo_pagar = 990011"));
    // four days late: the fine, the daily charge for each day and the interest; the abatement
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET data_vencimento_original = DATE '%1' - INTERVAL '4' DAY,"
                                 " multa = 20, mora_diaria = 3, valor_juros = 5, desconto_diario = 2, abatimento = 10"
                                 " WHERE sequencial_titulo_pagar = 990013").arg(hoje));
    // Used without the list window, so the test fills the key list itself: key 0 is emptied first,
    // then gets one row per title.
    ReciboTituloPagar recibo;
    LimpaClausulaIn(0);
    for (int chave : {990011, 990012, 990013})
        GravaClausulaIn(0, chave);
    layout(QStringLiteral("LAYOUT_B"));
    // The function returns the layout it has chosen, or null when there is nothing to print. Its
    // query stays open, so the computed columns can be read directly.
    ASSERT_EQ(recibo.abre(QDate(), 1), &recibo.reciboLayoutB);
    struct Caso { const char *tag; int fornecedor; double acrescimos, descontos; };
    // Title 990011 is due in 5 days at a discount of 1 a day, so 5 is discounted and its fine of
    // 10 and daily charge of 7 are left out. Title 990013 is 4 days late: 20 + 3 * 4 + 5 = 37 is
    // added, and only the abatement of 10 is discounted, not the daily 2.
    const Caso casos[] = {
        {"not-yet-due-daily-discount-only", 99501, 0, 5},
        {"late-fine-charge-interest-abatement", 99502, 20 + 3 * 4 + 5, 10},
    };
    for (const Caso &c : casos) {
        // The query has one row per payee, so the row is looked up by supplier and not by title.
        ASSERT_TRUE(recibo.Q_Recibo.locate(QStringLiteral("CODIGO_FORNECEDOR"), c.fornecedor)) << c.tag;
        EXPECT_DOUBLE_EQ(recibo.Q_Recibo.fieldByName(QStringLiteral("ACRESCIMOS"))->value().toDouble(), c.acrescimos) << c.tag;
        EXPECT_DOUBLE_EQ(recibo.Q_Recibo.fieldByName(QStringLiteral("DESCONTOS"))->value().toDouble(), c.descontos) << c.tag;
    }
}

TEST_F(ReciboTest, LayoutEAddsTheDueDates)
{
    layout(QStringLiteral("LAYOUT_E"));
    seleciona({990011, 990012});
    const QString text = recibo();
    const QDate dia = QDate::fromString(hoje, Qt::ISODate);
    const QString vencimentos = dia.addDays(5).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", ")
                                + dia.addDays(6).toString(QStringLiteral("dd/MM/yyyy"));
    // Both titles belong to one payee, so the line appears once in each of the two copies, with
    // the dates in title order, 5 and 6 days from today.
    EXPECT_EQ(text.count(QStringLiteral("Vencimento(s): ") + vencimentos), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("1ª Via")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("1.034,56")));
    EXPECT_TRUE(text.contains(QStringLiteral("Inscr. Est. 28.344.556-6")));
}

// The payments here are a cheque of 1000, the plain 34.56 and an occurrence of 15.44, which
// together make the 1050.00 received.
TEST_F(ReciboTest, LayoutFListsThePaymentFormsAndDischargesOnlySettledTitles)
{
    layout(QStringLiteral("LAYOUT_F"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) VALUES (998, 'PAGAMENTO CHEQUE', 1, 'B')"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.movimento_bancario (id_movimento_bancario, especie, documento, data, valor)"
                                 " VALUES (99821, 'CH', '500', SYSDATE, 1000)"));
    // The payment made in SetUp is turned into a cheque: the printed type comes from the
    // settlement type 998, and "(CH) 500" from the kind and document of the movement.
    session->exec(QStringLiteral("UPDATE kelmo_fin.pagamento_titulo SET id_movimento_bancario = 99821, codigo_tipo_baixa = 998"
                                 " WHERE sequencial_titulo_pagar = 990011"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, tipo_complemento, campo_modificacao,"
                                 " tipo_modificacao, atualiza_titulo) VALUES (99801, 'ABATIMENTO', 'N', 'A', 'A', 1)"));
    // An occurrence has no bank document, so it is listed with "(OCOR.)" in that place and its
    // complement as the value.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar, data,"
                                 " id_ocorrencia_pagar, complemento) VALUES (99801, 990012, SYSDATE, 99801, '15.44')"));
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET observacao = 'PARCELA DO FRETE' WHERE sequencial_titulo_pagar = 990012"));
    seleciona({990011, 990012});
    QString text = recibo();
    EXPECT_EQ(text.count(QStringLiteral("Através das formas de Pagamento:")), 2);
    for (const char *esperado : {"DECLARO, para os devidos fins de direito, ter recebido da empresa", "Frigorífico Vale do Serrado Ltda",
                                 "CNPJ: 11.222.333/0001-81", "Inscrição Estadual 28.344.556-6", "Título(s): R-11, R-12",
                                 "Observação: R-12: PARCELA DO FRETE", "Tipo: PAGAMENTO CHEQUE", "Documento: (CH) 500",
                                 "Valor : 1.000,00", "Documento: (OCOR.)", "Valor : 15,44", "Valor Recebido R$ 1.050,00",
                                 "Por ser verdade, firmo o presente recibo.", "Goiânia - GO"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(esperado))) << esperado << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("quitação"))) << "open titles get no full discharge";

    // The discharge depends on the settlement date of the titles and not on the amounts paid. Once
    // both are settled, the sentence appears in each of the two copies.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET data_baixa = SYSDATE WHERE sequencial_titulo_pagar IN (990011, 990012)"));
    text = recibo();
    EXPECT_EQ(text.count(QStringLiteral("nada mais tendo a receber.")), 2) << text.toStdString();
}

// These layouts cover a single day, picked in a dialog, where the other layouts take all payments
// of the selected titles.
TEST_F(ReciboTest, LayoutsCAndDAskTheDateAndDescribeItsPayments)
{
    layout(QStringLiteral("LAYOUT_C"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) VALUES (998, 'PAGAMENTO CHEQUE', 1, 'B')"));
    // The two documents differ only in their last digit, so the text shows which of the two
    // payments was printed.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.movimento_bancario (id_movimento_bancario, sequencial_conta_corrente, especie, documento)"
                                 " VALUES (99831, 5001, 'CH', '000776'), (99832, 5001, 'CH', '000777')"));
    // 1200 paid in two halves, the second today, which settled the title
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.pagamento_titulo WHERE sequencial_titulo_pagar = 990011"));
    // Both dates are filled by the one arg() call, which replaces every %1 in the text.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto,"
                                 " codigo_tipo_baixa, id_movimento_bancario) VALUES (99831, 990011, DATE '%1' - INTERVAL '3' DAY, 600, 998, 99831),"
                                 " (99832, 990011, DATE '%1', 600, 998, 99832)").arg(hoje));
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET data_baixa = DATE '%1', observacao = 'FRETE DE MARCO'"
                                 " WHERE sequencial_titulo_pagar = 990011").arg(hoje));
    const QDate dia = QDate::fromString(hoje, Qt::ISODate);
    // Prints once with the date chosen in the dialog and returns the text. With ok false the
    // dialog is left without pressing OK, as a user who cancels would.
    auto imprime = [&](const QDate &escolhida, bool ok) {
        QDate oferecida;
        bool preview = false;
        onModal = [&](QWidget *w) {
            if (auto *d = qobject_cast<TF_Titulo_Pagar_DataPagamento *>(w)) {
                // Read before the date is overwritten, so that the date the dialog proposed by
                // itself can be checked after the click.
                oferecida = d->data_pagamento->date();
                d->data_pagamento->setDate(escolhida);
                if (ok)
                    d->B_OKClick();
            }
            preview = preview || qobject_cast<TF_Preview *>(w) != nullptr;
        };
        ui::guarded([&] { list->B_ReciboClick(); });
        // Holds for every call, also when an earlier date is then chosen or the dialog is
        // cancelled.
        EXPECT_EQ(oferecida, dia) << "the latest payment is offered";
        return textoRecibo(preview);
    };
    seleciona({990011});
    QString text = imprime(dia, true);
    for (const char *esperado : {"referente ao pagamento final do(s):", "Valor Recebido R$ 600,00", "(seiscentos reais)",
                                 "Através das formas de pagamento:", "PAGAMENTO CHEQUE Nº 000777 do Banco 1 - BANCO DO BRASIL",
                                 "Observações:", "Título No. R-11: FRETE DE MARCO"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(esperado))) << esperado << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("000776"))) << "only the payments of the date";

    // Three days ago the title was not yet settled, so the same title now reads "parcial" instead
    // of "final", once per copy.
    text = imprime(dia.addDays(-3), true);
    EXPECT_EQ(text.count(QStringLiteral("referente ao pagamento parcial do(s):")), 2) << text.toStdString();

    // six payments on the date: four lines per copy, each with its amount when its title has several
    for (int i = 0; i < 5; ++i)
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.pagamento_titulo (id_pagamento_titulo, sequencial_titulo_pagar, data, valor_bruto,"
                                     " codigo_tipo_baixa, id_movimento_bancario) VALUES (%1, 990012, DATE '%2', 1, 998, 99831)")
                          .arg(99840 + i).arg(hoje));
    // Settled today like 990011, so the wording for the two titles together can be "final".
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET data_baixa = DATE '%1' WHERE sequencial_titulo_pagar = 990012").arg(hoje));
    seleciona({990011, 990012});
    text = imprime(dia, true);
    // Six payments fall on the date, one of 990011 and five of 990012. Two copies with four lines
    // each give 8.
    EXPECT_EQ(text.count(QStringLiteral("do Banco 1 - BANCO DO BRASIL")), 8) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("no valor de R$1,00"))) << text.toStdString();
    // The cut applies to the printed lines only: the total still covers all six payments, 600 + 5
    // * 1 = 605.
    EXPECT_TRUE(text.contains(QStringLiteral("Valor Recebido R$ 605,00")));

    // layout D: one copy per payee with every payment of the date
    layout(QStringLiteral("LAYOUT_D"));
    text = imprime(dia, true);
    // The limit of four lines does not apply here: one copy with all six payments gives 6.
    EXPECT_EQ(text.count(QStringLiteral("do Banco 1 - BANCO DO BRASIL")), 6) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Através das formas de pagamento:")), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("1ª Via")));
    EXPECT_TRUE(text.contains(QStringLiteral("referente ao pagamento final do(s):")));
    EXPECT_TRUE(text.contains(QStringLiteral("Valor Recebido R$ 605,00")));

    // An earlier receipt has already been printed at this point, so the marker shows that
    // cancelling opened no new preview.
    EXPECT_EQ(imprime(dia, false), QStringLiteral("<no preview>")) << "cancelled date";
    // This title has only its payment from SetUp, which was not given the settlement type 998 used
    // above. It does not count as a payment to describe, so a message comes instead of a receipt.
    seleciona({990013});
    errors.clear();
    ui::guarded([&] { list->B_ReciboClick(); });
    EXPECT_EQ(ui::dialogs().shown().last().text, QStringLiteral("Não existe Pagamento nesta data!")) << "no paying settlement";
}

// Plain functions over values, tested without the database fixture.
TEST(ReciboTexto, PaymentDescriptionAndWording)
{
    ReciboTituloPagar::PagamentoDoDia p;
    p.descricaoTipo = QStringLiteral("TED");
    p.documento = QStringLiteral("880011");
    p.codigoBanco = 237;
    p.nomeBanco = QStringLiteral("BRADESCO");
    p.cifra = QStringLiteral("R$");
    p.valor = 1500;
    // With a single payment on the day the amount is left out of the description, although the
    // value is filled in.
    p.pagamentosNoDia = 1;
    EXPECT_EQ(ReciboTituloPagar::descricaoPagamento(p), QStringLiteral("TED Nº 880011 do Banco 237 - BRADESCO"));
    p.codigoTipoBaixa = 29;
    EXPECT_EQ(ReciboTituloPagar::descricaoPagamento(p), QStringLiteral("TED do Banco 237 - BRADESCO")) << "type 29 has no document";
    p.codigoTipoBaixa = 1;
    // An invoice payment shows its amount even when it is the only one of the day; the count is
    // still 1 here.
    p.fatura = true;
    EXPECT_EQ(ReciboTituloPagar::descricaoPagamento(p), QStringLiteral("TED Nº 880011 do Banco 237 - BRADESCO no valor de R$1.500,00"));

    const QDate d(2026, 3, 10);
    struct Caso { const char *tag; int qtd; QDate baixa; const char *esperado; };
    // The wording compares the settlement date with the payment date d. When they are equal, one
    // payment reads "total" and several read "final"; a later settlement or none reads "parcial",
    // and no payment gives an empty text.
    const Caso casos[] = {
        {"one-settling-payment", 1, d, "referente ao pagamento total do(s):"},
        {"one-payment-still-open", 1, QDate(), "referente ao pagamento parcial do(s):"},
        {"last-of-several", 2, d, "referente ao pagamento final do(s):"},
        {"earlier-of-several", 2, d.addDays(3), "referente ao pagamento parcial do(s):"},
        {"none", 0, d, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ReciboTituloPagar::referencia(c.qtd, c.baixa, d), QString::fromUtf8(c.esperado)) << c.tag;
}

// A layout name without a receipt of its own falls back to the receipt per title, which prints one
// copy for each title and does not group by payee.
TEST_F(ReciboTest, OtherLayoutPrintsOneReceiptPerTitle)
{
    layout(QStringLiteral("LAYOUT_X"));
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET multa = 10, desconto = 4 WHERE sequencial_titulo_pagar = 990011"));
    seleciona({990011, 990013});
    const QString text = recibo();
    // The heading may come out of the PDF with its letters spaced, so one blank is allowed between
    // them.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("R ?E ?C ?I ?B ?O"))), 2) << text.toStdString();
    // The words give the plain title value of 1200, while the net value in figures includes the
    // fine and the discount.
    EXPECT_TRUE(text.contains(QStringLiteral("(mil e duzentos reais)")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.206,00"))) << "net value: 1200 + 10 - 4";
    EXPECT_TRUE(text.contains(QStringLiteral("ACRÉSCIMOS")));
    EXPECT_TRUE(text.contains(QStringLiteral("ACRÉSCIMOS.......... R$ 0,00"))) << "the fine waits for the due date";
    EXPECT_TRUE(text.contains(QStringLiteral("Recebemos de FRIGORÍFICO VALE DO SERRADO LTDA")));
    EXPECT_TRUE(text.contains(QStringLiteral("1234-5")));
}

// Two ways to get no receipt, each with its own message: nothing selected, and a selected title
// without payments.
TEST_F(ReciboTest, NoSelectionOrNoPaymentPrintsNothing)
{
    layout(QStringLiteral("LAYOUT_B"));
    list->selecionaLinhas({});
    EXPECT_EQ(recibo(), QStringLiteral("<no preview>"));
    // Asserted first because last() may not be called on an empty list.
    ASSERT_FALSE(ui::dialogs().shown().isEmpty());
    EXPECT_EQ(ui::dialogs().shown().last().text, QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"));

    // The message must name the title by its printed number, R-13, and not by its key.
    session->exec(QStringLiteral("DELETE FROM kelmo_fin.pagamento_titulo WHERE sequencial_titulo_pagar = 990013"));
    seleciona({990013});
    EXPECT_EQ(recibo(), QStringLiteral("<no preview>"));
    EXPECT_EQ(ui::dialogs().shown().last().text, QStringLiteral("Não existe pagamento para o título R-13!"));
}

TEST_F(ReciboTest, EmptyDateKeepsTheDialogOpen)
{
    TF_Titulo_Pagar_DataPagamento *d = list->F_Titulo_Pagar_DataPagamento;
    d->data_pagamento->setDate(QDate());
    // The handler is called directly, without showing the dialog. A result of mrNone means that
    // the click did not close it, so the user can still enter a date.
    d->B_OKClick();
    EXPECT_EQ(d->modalResult(), ui::mrNone);
    EXPECT_EQ(ui::dialogs().shown().last().text, QStringLiteral("Informe uma data válida !"));
}

TEST_F(ReciboTest, ReceiptQueriesOpenWithoutAWindow)
{
    ReciboTituloPagar recibo;
    LimpaClausulaIn(0);
    GravaClausulaIn(0, 990011);
    layout(QStringLiteral("LAYOUT_B"));
    // The date passed in becomes the issue date, written out in Portuguese.
    ASSERT_EQ(recibo.abre(QDate(2024, 3, 5), 1), &recibo.reciboLayoutB);
    EXPECT_EQ(recibo.Q_Recibo.fieldByName(QStringLiteral("ATUAL_EMISSAO"))->asString(), QStringLiteral("5 de março de 2024"));
    ASSERT_EQ(recibo.abre(QDate(1960, 1, 1), 1), &recibo.reciboLayoutB);
    EXPECT_FALSE(recibo.Q_Recibo.fieldByName(QStringLiteral("ATUAL_EMISSAO"))->asString().endsWith(QStringLiteral("1960")))
        << "a date before 1970 is read as none: today's";

    layout(QStringLiteral("LAYOUT_X"));
    ASSERT_EQ(recibo.abre(QDate(), 1), &recibo.reciboPorTitulo);
    // One title in the key list gives one record in the query of the receipt per title.
    EXPECT_EQ(recibo.Q_Recibo_layoutA.recordCount(), 1);

    session->exec(QStringLiteral("DELETE FROM kelmo_fin.pagamento_titulo WHERE sequencial_titulo_pagar = 990011"));
    layout(QStringLiteral("LAYOUT_B"));
    // The title is still in the key list, so the null result comes from the deleted payment alone.
    EXPECT_EQ(recibo.abre(QDate(), 1), nullptr) << "no payment of the payee";
}
