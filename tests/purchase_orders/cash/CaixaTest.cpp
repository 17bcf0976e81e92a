/*
 * Tests the daily purchase budget, from the window that lists the available cash to the way it
 * limits orders, payment forms and lots. The CashBudget fixture adds a holiday and budget rows in
 * January 2031 to the calendar fixture, with decoy rows on days and for a company that must not
 * count. Its tests open the cash window directly or work inside the order detail window through
 * naJanelaDetalhe(). The last test calls the lot button rule on its own, without window or
 * database.
 */
#include "CalendarWindow.h"

#include "purchase_orders/cash/AlcadaCompraDiaria.h"
#include "purchase_orders/cash/TF_DisponibilidadeCaixaDetalhe.h"
#include "purchase_orders/payments/OrdemCompraFormaPagamento.h"

#include "frame/SharedRoutines.h"

#include <QTest>

using namespace orders_test;

namespace {

// Company 1's budget around a base date of Saturday 2031-01-04: Wednesday 2031-01-08 is a
// holiday, so the seven business days run from Monday the 6th to Wednesday the 15th over a
// weekend. Budget rows on a business day, on the holiday, on the weekend and after the span.
class CashBudget : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        // A skip in the base SetUp() only returns from that function, so it has to be checked here
        // before the session is used.
        if (IsSkipped())
            return;
        keep("kelmo_pec.parametros", "ativa_alcada_compra");
        // The two real rows add up: 1000 - 200 - 50 = 750 and 500 - 400 - 90 = 10. The rows made
        // of nines are decoys, so a 9 in a result points to a wrong day or, for the last row, to
        // company 2.
        for (const char *sql : {
                 "INSERT INTO kelmo_fin.feriado (codigo_empresa, data) VALUES (1, DATE '2031-01-08')",
                 "INSERT INTO kelmo_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, caixa_previsto, "
                 "valor_comprado, valor_faturado, caixa_disponivel) VALUES "
                 "(9900001, 1, DATE '2031-01-07', 1000, 200, 50, 750), (9900002, 1, DATE '2031-01-08', 9, 9, 9, 9), "
                 "(9900003, 1, DATE '2031-01-11', 9, 9, 9, 9), (9900004, 1, DATE '2031-01-15', 500, 400, 90, 10), "
                 "(9900005, 1, DATE '2031-01-16', 9, 9, 9, 9), (9900006, 2, DATE '2031-01-07', 9, 9, 9, 9)"})
            session->exec(QString::fromUtf8(sql));
    }
    // Deletes by key or id range, so it does no harm when the rows are not there. Payment form
    // 9905 is included although only one test inserts it.
    void limpa() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.feriado WHERE codigo_empresa = 1 AND data = DATE '2031-01-08'"));
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.alcada_compra_diaria WHERE id_alcada_compra_diaria BETWEEN 9900000 AND 9999999"));
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.forma_pagamento WHERE codigo_forma_pagamento = 9905"));
    }
    // The window's rows as "dd/MM: previsto comprado faturado total disponível".
    static QStringList linhas(db::Query &q)
    {
        // Walks the dataset from first to last and leaves it at its end, so position it again
        // before reading a current row.
        QStringList r;
        for (q.first(); !q.eof(); q.next()) {
            QStringList valores;
            // valor_total is not among the inserted columns; the expected figures are bought plus
            // invoiced, such as 200 + 50 = 250.
            for (const char *c : {"caixa_previsto", "valor_comprado", "valor_faturado", "valor_total", "caixa_disponivel"})
                valores << QString::number(q.fieldByName(QString::fromUtf8(c))->asFloat());
            r << q.fieldByName(QStringLiteral("data"))->value().toDate().toString(QStringLiteral("dd/MM")) + ": " + valores.join(' ');
        }
        return r;
    }
};

// From Saturday the 4th the span skips the weekend, the holiday on the 8th and the weekend of the
// 11th: 6, 7, 9, 10, 13, 14, 15. Business days without a budget row still get a line, filled with
// zeros.
TEST_F(CashBudget, WindowShowsTheSevenBusinessDaysFromTheBaseDate)
{
    const QStringList esperado = {"06/01: 0 0 0 0 0",        "07/01: 1000 200 50 250 750", "09/01: 0 0 0 0 0", "10/01: 0 0 0 0 0",
                                  "13/01: 0 0 0 0 0",        "14/01: 0 0 0 0 0",           "15/01: 500 400 90 490 10"};
    const auto janela = ui::createScoped(F_DisponibilidadeCaixaDetalhe, nullptr);
    janela->show();                                         // as the user gets it: the tool bar lays out its buttons
    EXPECT_EQ(testsupport::deadControls(janela.get()), QStringList());
    EXPECT_FALSE(janela->b_detalhe->isVisible());
    EXPECT_FALSE(janela->b_imprime->isVisible());
    janela->vCodigoEmpresa = 1;
    // A date before the server's day would be refused and replaced, which the far-off year avoids.
    janela->cxDatalInicioVigencia->setDate(QDate(2031, 1, 4));
    janela->B_LocalizaClick();
    EXPECT_EQ(linhas(janela->Q_AlcadaCompraDiaria), esperado);
    // 750 of the 7th plus 10 of the 15th; a decoy row let into the span would add 9.
    EXPECT_EQ(janela->grdAlcadaCompraDiaria->summaryValue(5).toDouble(), 760.0) << "footer sum of the available cash";

    // a base date that is itself a business day starts the span
    janela->cxDatalInicioVigencia->setDate(QDate(2031, 1, 7));
    janela->B_LocalizaClick();
    EXPECT_EQ(linhas(janela->Q_AlcadaCompraDiaria).first(), "07/01: 1000 200 50 250 750");
    // Starting on the 7th, the window still fills seven days, so the span now reaches the 16th.
    EXPECT_EQ(janela->Q_AlcadaCompraDiaria.recordCount(), 7);
}

// A new window starts on the current company and the server's day; a base date before that day,
// typed or set by the caller, goes back to it with a warning, before the budget is read.
TEST_F(CashBudget, BaseDateStartsOnTheServersDayAndMayNotLieBeforeIt)
{
    // Taken from the database because the window goes by the server's day, which may differ from
    // that of the machine running the test.
    const QDate hoje = session->value(QStringLiteral("SELECT CURDATE() FROM DUAL")).toDate();
    const auto janela = ui::createScoped(F_DisponibilidadeCaixaDetalhe, nullptr);
    janela->show();
    EXPECT_EQ(janela->vCodigoEmpresa, EmpresaAtual().toInt());
    EXPECT_EQ(janela->cxDatalInicioVigencia->date(), hoje);

    const struct
    {
        const char *tag;
        QDate data;
        bool recusa;
    } casos[] = {
        {"yesterday-refused", hoje.addDays(-1), true},
        {"today-accepted", hoje, false},
        {"tomorrow-accepted", hoje.addDays(1), false},
    };
    for (const auto &c : casos) {
        // Cleared for each case, so that the number of messages below belongs to this date alone.
        ui::dialogs().clearShown();
        janela->cxDatalInicioVigencia->setDate(c.data);
        EXPECT_EQ(janela->cxDatalInicioVigencia->date(), c.recusa ? hoje : c.data) << c.tag;
        ASSERT_EQ(ui::dialogs().shown().size(), c.recusa ? 1 : 0) << c.tag;
        if (c.recusa) {
            EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Warning) << c.tag;
            EXPECT_EQ(lastMessage(), "A Data Base não pode ser menor que a data de hoje!") << c.tag;
        }
    }

    // typed by the user, key by key: only the whole date is judged
    ui::dialogs().clearShown();
    janela->cxDatalInicioVigencia->clear();
    janela->cxDatalInicioVigencia->setFocus();
    // Eight digits are typed, and the unfinished dates on the way must not be judged. Exactly one
    // warning may appear, after which the field is back on today.
    QTest::keyClicks(janela->cxDatalInicioVigencia, hoje.addDays(-3).toString(QStringLiteral("ddMMyyyy")));
    EXPECT_EQ(janela->cxDatalInicioVigencia->date(), hoje);
    EXPECT_EQ(ui::dialogs().shown().size(), 1);
    janela->B_LocalizaClick();
    // Today may be a weekend or a holiday, so the first row is compared with the database's own
    // next business day for company 1.
    EXPECT_EQ(janela->Q_AlcadaCompraDiaria.fieldByName(QStringLiteral("data"))->value().toDate(),
              session->value(QStringLiteral("SELECT kelmo_fin.pkg_financeiro.dia_util(1, CURDATE()) FROM DUAL")).toDate());
}

// With the budget on, the cash button and the status column appear whatever the order's state, but
// items and payment forms can be changed only on a pending order. With the budget off, both are
// hidden.
TEST_F(CashBudget, WithTheBudgetItemsAndPaymentFormsChangeOnlyWhilePending)
{
    struct Caso
    {
        const char *tag;
        int ativa;
        qint64 ordem;
        bool botao, editavel;
    };
    const Caso casos[] = {
        {"budget-on-pending-order", 1, pendente, true, true},
        {"budget-on-closed-order", 1, 9900003, true, false},
        {"budget-off-closed-order", 0, 9900003, false, true},
    };
    for (const Caso &c : casos) {
        // Set before the detail window is opened, so that the window finds this case's value.
        session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET ativa_alcada_compra = %1 WHERE codigo_empresa = 1").arg(c.ativa));
        naJanelaDetalhe(
            [&](TF_OrdemCompraDetalhe *d) {
                EXPECT_EQ(!d->btnDisponibilidadeCaixa->isHidden(), c.botao) << c.tag;
                for (const widgets::GridColumn &col : d->grd_FormaPagamento->columns())
                    if (col.fieldName == u"STATUS_CX")
                        EXPECT_EQ(col.visible, c.botao) << c.tag;
                // Leaves only the lambda, so the remaining cases still run. The editavel value of
                // the case without budget is never compared.
                if (c.ativa == 0)
                    return;                                 // the design's states stand
                for (QWidget *b : std::initializer_list<QWidget *>{d->btnIncluiItem, d->btnAlteraItem, d->btnExcluiItem,
                                                                   d->btnIncluiFormaPagamento, d->btnExcluiFormaPagamento})
                    EXPECT_EQ(b->isEnabled(), c.editavel) << c.tag << " " << b->objectName().toStdString();
                EXPECT_EQ(d->grd_FormaPagamento->gridReadOnly(), !c.editavel) << c.tag;
                EXPECT_EQ(d->grdItens->gridReadOnly(), !c.editavel) << c.tag;

                // the cash button opens the window on the company and the focused due date
                bool abriu = false;
                // The checks in this handler run only if the cash window really opens; abriu makes
                // the test fail when it does not.
                ui::dialogs().setModalHandler([&](QWidget *w) {
                    if (auto *janela = qobject_cast<TF_DisponibilidadeCaixaDetalhe *>(w)) {
                        abriu = true;
                        EXPECT_EQ(testsupport::deadControls(janela), QStringList()) << c.tag;
                        EXPECT_EQ(janela->vCodigoEmpresa, 1);
                        EXPECT_EQ(janela->Q_AlcadaCompraDiaria.recordCount(), alcada::diasConsulta);
                    }
                });
                d->btnDisponibilidadeCaixa->click();
                EXPECT_TRUE(abriu) << c.tag;
            },
            true, c.ordem);
    }
}

// The business day of a due date and the day's cash are those of the company of the calendar's
// chosen line, also when the order row names another company.
TEST_F(CashBudget, DueDateAndCashFollowTheCompanyOfTheChosenLine)
{
    session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET ativa_alcada_compra = 1 WHERE codigo_empresa = 1"));
    session->exec(QStringLiteral("INSERT INTO kelmo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) "
                                 "VALUES (9905, 'ZZ 7 dias', 7, 'PR')"));
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        // This local name stands for the calendar's current row and hides the fixture's linha,
        // which is the id of the production line.
        db::Query &linha = F_OrdemCompra->MainTable;
        linha.fieldByName(QStringLiteral("Data Abate"))->setValue(QDateTime(QDate(2031, 1, 1), QTime(0, 0)));
        linha.fieldByName(QStringLiteral("Empresa"))->setValue(2);   // the line's company stays 1
        linha.fieldByName(QStringLiteral("Valor Total"))->setValue(1000);
        db::Query *formas = d->FormaPagamento->Q_Forma_Pagamento;
        formas->append();
        d->FormaPagamento->formaPagamentoEscolhida(9905, false);
        // 1 January plus the form's 7 days is the 8th, a holiday for company 1, so the due date
        // moves on to the 9th.
        EXPECT_EQ(formas->fieldByName(QStringLiteral("Data"))->asDateTime().date(), QDate(2031, 1, 9)) << "the 8th is company 1's holiday";
        formas->fieldByName(QStringLiteral("Data"))->setValue(QDateTime(QDate(2031, 1, 7), QTime(0, 0)));
        formas->fieldByName(QStringLiteral("Percentual"))->setValue(10);
        d->FormaPagamento->AtualizaParcelaCaixa();
        // Company 2 has a row for the same day with 9 available, so reading the budget by the
        // order row's company would give 9 instead of 750.
        EXPECT_EQ(formas->fieldByName(QStringLiteral("CAIXA_DISPONIVEL"))->asFloat(), 750.0) << "company 1's cash of the 7th";
        formas->cancel();
    });
}

// The instalment is the percentage of the order's total of 1500, and the limit is inclusive: 50 %
// gives 750 against 750 and is OK, 50.01 % gives 750.15 and is exceeded. A day without a budget
// row counts as zero cash, so even 150 is too much.
TEST_F(CashBudget, InstalmentAgainstTheDaysCash)
{
    struct Caso
    {
        const char *tag;
        QDate data;
        double percentual;
        double parcela, caixa;
        const char *status;
    };
    const Caso casos[] = {
        {"exactly-the-days-cash-is-ok", QDate(2031, 1, 7), 50, 750, 750, "OK"},
        {"over-the-days-cash-is-exceeded", QDate(2031, 1, 7), 50.01, 750.15, 750, "Excedido"},
        {"no-budget-row-means-no-cash", QDate(2031, 1, 9), 10, 150, 0, "Excedido"},
    };
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        F_OrdemCompra->MainTable.fieldByName(QStringLiteral("Valor Total"))->setValue(1500);
        db::Query *formas = d->FormaPagamento->Q_Forma_Pagamento;
        for (const Caso &c : casos) {
            formas->append();
            formas->fieldByName(QStringLiteral("Data"))->setValue(QDateTime(c.data, QTime(0, 0)));
            formas->fieldByName(QStringLiteral("Percentual"))->setValue(c.percentual);
            d->FormaPagamento->AtualizaParcelaCaixa();
            // The instalment is computed in floating point, hence the tolerance; the cash is read
            // as stored and compared exactly.
            EXPECT_NEAR(formas->fieldByName(QStringLiteral("VALOR_PARCELA"))->asFloat(), c.parcela, 1e-6) << c.tag;
            EXPECT_EQ(formas->fieldByName(QStringLiteral("CAIXA_DISPONIVEL"))->asFloat(), c.caixa) << c.tag;
            EXPECT_EQ(formas->fieldByName(QStringLiteral("STATUS_CX"))->asString(), QString::fromUtf8(c.status)) << c.tag;
            // Drops the row, so each case starts from a fresh one and no instalment is saved.
            formas->cancel();
        }
    });
}

// With the budget on, the situation decides which button shows: return for "C", cancel for "A".
// Both are enabled only for an empty lot, so 12 head or existing prices disable the button without
// hiding it. With the budget off, all three flags are false.
TEST(LotButtonsUnderTheBudget, FollowTheBudgetTheLotAndItsSituation)
{
    struct Caso
    {
        const char *tag;
        bool ativa;
        double quantidade;
        bool precos;
        const char *situacao;
        bool cancela, retorna, habilitados;
    };
    const Caso casos[] = {
        {"budget-off-hides-both", false, 0, false, "A", false, false, false},
        {"open-empty-lot-cancels", true, 0, false, "A", true, false, true},
        {"cancelled-empty-lot-returns", true, 0, false, "C", false, true, true},
        {"lot-with-head-disabled", true, 12, false, "A", true, false, false},
        {"lot-with-prices-disabled", true, 0, true, "C", false, true, false},
    };
    for (const Caso &c : casos) {
        const alcada::BotoesLote b = alcada::botoesLote(c.ativa, c.quantidade, c.precos, QString::fromUtf8(c.situacao));
        EXPECT_EQ(b.cancelaVisivel, c.cancela) << c.tag;
        EXPECT_EQ(b.retornaVisivel, c.retorna) << c.tag;
        EXPECT_EQ(b.habilitados, c.habilitados) << c.tag;
    }
}

} // namespace
