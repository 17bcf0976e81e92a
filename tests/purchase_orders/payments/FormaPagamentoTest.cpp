// Payment forms of the fixture's pending order (slaughter today + 5): the save rules with their
// messages, what is written and when, and the due date a chosen payment form gives.
#include "CalendarWindow.h"

#include "purchase_orders/payments/OrdemCompraFormaPagamento.h"

using namespace orders_test;

namespace {

constexpr qint64 lote = 9900777;                            // a lot whose settlement the tests close

// Runs the payment page on its own, without the detail window, against the calendar window's open
// order. SetUp builds the page over the located order. The tests then call the page as the grid
// and the buttons would, and read back both the dataset (q, f) and the table (gravadas).
class FormaPagamento : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked again
        // here before the session is used.
        if (IsSkipped())
            return;
        keep("kelmo_pec.parametros", "ativa_alcada_compra");
        // The forms differ only where a test needs it: 9901 and 9902 share 30 days, so a change of
        // code without a change of days can be tried. 9903 has 0 days and the other type, and 9904
        // has 60 days, which forces another due date.
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) VALUES "
                                     "(9901, 'ZZ 30 dias', 30, 'PR'), (9902, 'ZZ 30 dias B', 30, 'PR'), (9903, 'ZZ a vista', 0, 'VI'), "
                                     "(9904, 'ZZ 60 dias', 60, 'PR')"));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
                                     "VALUES (9901, 'ZZDP', 'ZZ duplicata')"));
        open();
        // The slaughter date below comes from the current row, so the order must be located first.
        // If that fails, SetUp ends here and the page is never built.
        ASSERT_TRUE(locate(pendente));
        abate = F_OrdemCompra->MainTable.fieldByName(QStringLiteral("Data Abate"))->asDateTime().date();
        OrdemCompraFormaPagamento::Contexto ctx;
        // The page gets pointers to the window's own table and parameter query, not copies of
        // them. It therefore sees the order the window stands on, and must not outlive the window.
        ctx.ordem = &F_OrdemCompra->MainTable;
        ctx.parametros = F_OrdemCompra->Q_Parametros;
        // The order's status check passes in these tests, so a refusal comes from the payment
        // rules themselves.
        ctx.verificaSituacao = [] { return true; };
        ctx.loteAtual = [] { return QVariant(lote); };
        ctx.titulo = [] { return QStringLiteral("Detalhe"); };
        pagina = std::make_unique<OrdemCompraFormaPagamento>(std::move(ctx));
        pagina->abre();
    }
    void TearDown() override
    {
        // The page points into the window's datasets, so it goes before the base class takes down
        // what it set up.
        pagina.reset();
        CalendarWindow::TearDown();
    }
    void limpa() override
    {
        // The last two deletes take every row of company 1 and not just test codes, so a test that
        // inserts no minimum due days runs without them. The minimum days test also calls this
        // between its rounds and must then insert the form and the title kind again.
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.forma_pagamento WHERE codigo_forma_pagamento BETWEEN 9901 AND 9904"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.especie_titulo WHERE sequencial_especie_titulo = 9901"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.parametros_empenho WHERE codigo_empresa = 1"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.parametros WHERE codigo_empresa = 1"));
    }
    db::Query &q() { return *pagina->Q_Forma_Pagamento; }
    // Field names carry accents, as in "Código", so the literal is read as UTF-8. The field is
    // looked up at each call and no pointer is kept over a post that reopens the query.
    db::Field *f(const char *nome) { return q().fieldByName(QString::fromUtf8(nome)); }
    // A new row with the payment form, the title kind and the share, posted.
    void inclui(int codigo, double percentual)
    {
        // The payment form comes before the title kind and the share, as a user would fill the
        // row. Choosing it sets the days, the type and the due date, so a plain insert needs no
        // date of its own. Nothing here expects a refusal; tests that want one fill the row
        // themselves and call recusa.
        pagina->inclui();
        pagina->formaPagamentoEscolhida(codigo, false);
        pagina->especieEscolhida(QStringLiteral("ZZDP"));
        f("Percentual")->setValue(percentual);
        q().post();
    }
    // Counts in the table itself, so a row held only in the dataset's buffer does not count as
    // written.
    int gravadas() { return linhasDoPendente("kelmo_pec.forma_pagamento_ordem_compra"); }
    // Posting refuses: the row stays in its state and the message is the last one shown.
    void recusa(const char *mensagem)
    {
        // The state is taken before the post, so the same check serves a new row (Insert) and a
        // changed one (Edit).
        const db::DataSetState antes = q().state();
        EXPECT_THROW(q().post(), db::SilentAbort);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(mensagem));
        EXPECT_EQ(q().state(), antes);
    }

    std::unique_ptr<OrdemCompraFormaPagamento> pagina;
    QDate abate;
};

} // namespace

// Takes one row through its whole life: insert, change of form, change of share, an unknown code
// and the delete. Each step starts from what the step before left stored.
TEST_F(FormaPagamento, RowsAreWrittenAtOnceWithTheDueDateFromTheSlaughterDate)
{
    inclui(9901, 40);
    EXPECT_EQ(gravadas(), 1);
    EXPECT_EQ(q().state(), db::DataSetState::Browse);
    EXPECT_EQ(q().recordCount(), 1);                        // reopened from the table
    EXPECT_EQ(f("Data")->asDateTime().date(), abate.addDays(30));
    // This text follows from the type PR and is not the form's own description, which is checked
    // separately below.
    EXPECT_EQ(f("DESCRICAO_FORMA_PAGAMENTO")->asString(), "A Prazo");
    EXPECT_EQ(f("FORMA_PAGAMENTO")->asString(), "PR");
    EXPECT_EQ(f("ESPECIE_TITULO")->asString(), "ZZDP");
    EXPECT_EQ(f("Descrição")->asString(), "ZZ 30 dias");

    // the same days keep the due date the user may have set; other days recompute it
    q().edit();
    // 33 days match neither the 30 of forms 9901 and 9902 nor the 60 of 9904. The date can only
    // still be 33 days out if choosing 9902 left it alone, and 60 can only come from a new
    // computation.
    f("Data")->setValue(QDateTime(abate.addDays(33), QTime(0, 0)));
    pagina->formaPagamentoEscolhida(9902, false);
    EXPECT_EQ(f("Data")->asDateTime().date(), abate.addDays(33));
    pagina->formaPagamentoEscolhida(9904, false);
    EXPECT_EQ(f("Data")->asDateTime().date(), abate.addDays(60));
    pagina->colunaFocadaMudou(QString());                   // the changed row's previous share: 40
    f("Percentual")->setValue(100);                         // 40 stored, replaced by 100: exactly the whole
    q().post();
    // Read from the table, since the dataset would show 100 even if the update had not reached it.
    EXPECT_EQ(session->value(QStringLiteral("SELECT porcentagem FROM kelmo_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = %1")
                                 .arg(pendente))
                  .toDouble(),
              100.0);

    // an unknown typed code leaves code 0 and no description
    q().edit();
    pagina->formaPagamentoEscolhida(9999, false);
    EXPECT_EQ(f("Código")->asInteger(), 0);
    EXPECT_TRUE(f("Descrição")->isNull());
    // The row with code 0 is given up here, so the delete below works on the stored row with form
    // 9904.
    q().cancel();

    // rows the delete must leave: another row of the order (stored behind the page's back) and
    // another order's
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, "
                                 "id_ordem_compra_gado, porcentagem) VALUES (9900901, %1, 0), (9900902, 9900005, 100)")
                      .arg(pendente));
    // Messages from the earlier steps are cleared, so the empty list below speaks for the delete
    // alone.
    ui::dialogs().clearShown();
    pagina->exclui();                                       // no question
    EXPECT_TRUE(ui::dialogs().shown().isEmpty());
    EXPECT_TRUE(q().isEmpty());
    // One string shows what stayed and what went: a delete by order would lose 9900901, one
    // without a filter would lose 9900902 too, and the page's own row would appear as a third id
    // if it were still there.
    EXPECT_EQ(session->value(QStringLiteral("SELECT GROUP_CONCAT(id_forma_pagamen_ordem_compra ORDER BY 1) "
                                            "FROM kelmo_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado IN (%1, 9900005)")
                                 .arg(pendente)).toString(),
              "9900901,9900902");
}

// Two rows first: 60 + 60 = 120 is refused, then 60 + 40 = 100 is written, so the whole value
// itself is allowed. After that single rows are tried with shares out of range.
TEST_F(FormaPagamento, SharesMayNotPassTheWholeOrderValue)
{
    inclui(9901, 60);
    pagina->inclui();
    pagina->formaPagamentoEscolhida(9904, false);
    pagina->especieEscolhida(QStringLiteral("ZZDP"));
    f("Percentual")->setValue(60);
    recusa("Soma do Percentual não deve ultrapassar 100%");
    EXPECT_EQ(f("Percentual")->asFloat(), 60.0);            // the typed values stay for a correction
    // The refused row is still open in Insert, so only the share is corrected and the same row is
    // posted again.
    f("Percentual")->setValue(40);
    q().post();
    EXPECT_EQ(gravadas(), 2);

    // 100.01 passes the whole by the smallest step of two decimals. Zero and negative shares count
    // as not filled in and get the message of a required field, not that of the sum.
    const struct { double percentual; const char *mensagem; } casos[] = {
        {100.01, "Soma do Percentual não deve ultrapassar 100%"},
        {0, "Atenção, Percentual é um campo necessário"},
        {-5, "Atenção, Percentual é um campo necessário"},
    };
    // The stored 60 and 40 would make any further share pass 100, so they are removed and the page
    // is opened again to start from a sum of zero.
    session->exec(QStringLiteral("DELETE FROM kelmo_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = %1").arg(pendente));
    pagina->abre();
    for (const auto &c : casos) {
        pagina->inclui();
        pagina->formaPagamentoEscolhida(9901, false);
        pagina->especieEscolhida(QStringLiteral("ZZDP"));
        f("Percentual")->setValue(c.percentual);
        recusa(c.mensagem);                                 // even as the only row
        // A refusal leaves the row open, so it is cancelled before the next round inserts its own.
        q().cancel();
    }
    EXPECT_EQ(gravadas(), 0);
}

// An edited share is summed against the shares as stored: the grid writes the typed share into
// the row before its focus moves on, so the share taken then is the new one.
TEST_F(FormaPagamento, AnEditedShareReplacesItsStoredShareInTheSum)
{
    // The order starts full, 40 + 60 = 100. The expected sum is the stored total less the row's
    // stored share plus the typed one: 50 gives 100 - 40 + 50 = 110 and is refused, 30 gives 90
    // and is written.
    inclui(9901, 40);
    inclui(9904, 60);
    // All cases edit the same row, so the stored share is 40 at the start of each only because the
    // case that stores 30 comes last.
    const struct
    {
        const char *tag;
        double percentual;
        bool aceita;
    } casos[] = {
        {"40-to-50-beside-60-passes-100", 50, false},
        {"40-to-40.01-beside-60-passes-100", 40.01, false},
        {"40-to-40-beside-60-is-the-whole", 40, true},
        {"40-to-30-beside-60-is-under", 30, true},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(q().locate(QStringLiteral("Código"), 9901)) << c.tag;
        // Read before the edit, to compare with the table after a refusal.
        const double gravado = f("Percentual")->asFloat();
        q().edit();
        f("Percentual")->setValue(c.percentual);
        // The share is set before this call on purpose. If the page took the row's current value
        // as the old share, 50 would be subtracted and added again, 100 - 50 + 50 = 100, and the
        // refusal would not come.
        pagina->colunaFocadaMudou(QStringLiteral("Percentual"));   // the grid's focus moves on after the cell was written
        if (c.aceita) {
            q().post();
            EXPECT_EQ(session->value(QStringLiteral("SELECT porcentagem FROM kelmo_pec.forma_pagamento_ordem_compra "
                                                    "WHERE id_ordem_compra_gado = %1 AND codigo_forma_pagamento = 9901")
                                         .arg(pendente))
                          .toDouble(),
                      c.percentual)
                << c.tag;
        } else {
            recusa("Soma do Percentual não deve ultrapassar 100%");
            // Drops the refused share and closes the edit, so the next locate starts from a stored
            // row.
            q().cancel();
            EXPECT_EQ(session->value(QStringLiteral("SELECT porcentagem FROM kelmo_pec.forma_pagamento_ordem_compra "
                                                    "WHERE id_ordem_compra_gado = %1 AND codigo_forma_pagamento = 9901")
                                         .arg(pendente))
                          .toDouble(),
                      gravado)
                << c.tag;
        }
    }
}

// Without the daily budget the user types the due date into the grid; with it the date is the
// computed business day and the column takes no typing.
TEST_F(FormaPagamento, WithoutTheDailyBudgetTheDueDateIsTypedInTheGrid)
{
    for (const int ativa : {0, 1}) {
        // Written before the detail window is handed over, so the page in it works with this
        // round's setting.
        session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET ativa_alcada_compra = %1 WHERE codigo_empresa = 1").arg(ativa));
        naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
            d->pageControlItens->setCurrentWidget(d->tabFormaPagamento);
            d->btnIncluiFormaPagamento->click();
            // This is the window's own page and dataset; the fixture's pagina takes no part in
            // this test.
            db::Query *formas = d->FormaPagamento->Q_Forma_Pagamento;
            // An ASSERT in the lambda leaves only the lambda, so the loop still goes on to the
            // other setting.
            ASSERT_EQ(formas->state(), db::DataSetState::Insert) << ativa;
            widgets::DBGrid *grade = d->grd_FormaPagamento;
            const int codigo = grade->columnIndex(QStringLiteral("Código"));
            const int data = grade->columnIndex(QStringLiteral("Data"));
            // The dataset counts its records from 1 and the grid's model its rows from 0.
            const int linha = formas->recNo() - 1;
            // Holds under both settings: until a payment form is chosen the date takes no typing.
            EXPECT_FALSE(grade->model()->flags(grade->model()->index(linha, data)) & Qt::ItemIsEditable) << "before a payment form";
            // The code goes in as text through the model, the way the grid's editor hands it over.
            // The description that follows shows that typing in the cell also runs the lookup.
            ASSERT_TRUE(grade->model()->setData(grade->model()->index(linha, codigo), QStringLiteral("9901"), Qt::EditRole));
            EXPECT_EQ(formas->fieldByName(QStringLiteral("Descrição"))->asString(), "ZZ 30 dias");
            const QModelIndex celula = grade->model()->index(linha, data);
            EXPECT_EQ(bool(grade->model()->flags(celula) & Qt::ItemIsEditable), ativa == 0) << ativa;
            if (ativa == 0) {
                // 35 days differ from the 30 that form 9901 computes, so the field can hold this
                // date only if the typed text was taken.
                const QDate digitada = abate.addDays(35);
                ASSERT_TRUE(grade->model()->setData(celula, digitada.toString(QStringLiteral("dd/MM/yyyy")), Qt::EditRole));
                EXPECT_EQ(formas->fieldByName(QStringLiteral("Data"))->asDateTime().date(), digitada);
            }
            formas->cancel();
        });
    }
}

TEST_F(FormaPagamento, DueDateBeforeTheSlaughterAndMissingTitleKindAreRefused)
{
    pagina->inclui();
    pagina->formaPagamentoEscolhida(9903, false);           // cash: due on the slaughter date itself
    // The form has 0 days, so the date equals the slaughter date. That is the earliest one
    // allowed, which leaves the missing title kind as the only reason for the refusal below.
    EXPECT_EQ(f("Data")->asDateTime().date(), abate);
    f("Percentual")->setValue(10);
    recusa("Informe a espécie corretamente !");
    pagina->especieEscolhida(QStringLiteral("ZZDP"));

    f("Data")->setValue(QDateTime(abate.addDays(-1), QTime(0, 0)));
    // The date rule stands in two places, on leaving the column and on posting, and both give the
    // same message. The post must refuse by itself because a row can be posted without the focus
    // ever moving.
    EXPECT_THROW(pagina->colunaFocadaMudou(QStringLiteral("Data")), db::SilentAbort);
    EXPECT_EQ(lastMessage(), "A Data do Pagamento não pode ser menor do que a Data do Abate !");
    recusa("A Data do Pagamento não pode ser menor do que a Data do Abate !");
    // Back on the slaughter date, the same two steps pass: the limit itself belongs to the allowed
    // dates.
    f("Data")->setValue(QDateTime(abate, QTime(0, 0)));
    pagina->colunaFocadaMudou(QStringLiteral("Data"));
    q().post();
    EXPECT_EQ(gravadas(), 1);
    EXPECT_EQ(f("FORMA_PAGAMENTO")->asString(), "VI");

    // a title kind that does not exist
    q().edit();
    EXPECT_THROW(pagina->especieEscolhida(QStringLiteral("NADA")), db::SilentAbort);
    EXPECT_EQ(lastMessage(), "Atenção, Espécie é um campo necessário");
    // The key of the kind chosen before is not kept when the lookup fails; the row stands at 0
    // until the cancel brings the stored values back.
    EXPECT_EQ(f("SEQUENCIAL_ESPECIE_TITULO")->asInteger(), 0);
    q().cancel();
}

// Without a payment form the post neither throws nor reports. The row is dropped quietly, unlike
// the rows with a form that recusa checks, which stay open with a message.
TEST_F(FormaPagamento, ARowWithOnlyATitleKindIsNotWritten)
{
    pagina->inclui();
    pagina->especieEscolhida(QStringLiteral("ZZDP"));
    q().post();
    EXPECT_EQ(gravadas(), 0);
    EXPECT_TRUE(q().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FormaPagamento, TheWindowsSavePostsAnOpenRowOnlyOnceItHasAPaymentForm)
{
    pagina->inclui();
    pagina->especieEscolhida(QStringLiteral("ZZDP"));
    // Unlike a direct post, which drops such a row, this leaves it in Insert, so the title kind
    // already chosen is not lost when the window saves.
    pagina->gravaPendente();                                // no payment form yet: the row stays open
    EXPECT_EQ(q().state(), db::DataSetState::Insert);
    pagina->formaPagamentoEscolhida(9901, false);
    f("Percentual")->setValue(100);
    pagina->gravaPendente();
    EXPECT_EQ(q().state(), db::DataSetState::Browse);
    EXPECT_EQ(gravadas(), 1);
    pagina->gravaPendente();                                // nothing open: nothing to post
    EXPECT_EQ(gravadas(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FormaPagamento, WithTheDailyBudgetTheDueDateIsTheNextWorkingDayAndNotTyped)
{
    pagina->inclui();
    pagina->formaPagamentoEscolhida(9901, false);
    EXPECT_TRUE(pagina->dataEditavel);
    EXPECT_EQ(f("Data")->asDateTime().date(), abate.addDays(30));

    session->exec("UPDATE kelmo_pec.parametros SET ativa_alcada_compra = 1 WHERE codigo_empresa = 1");
    // The query still holds the row read before the update, so it has to be read again for the new
    // setting to count.
    F_OrdemCompra->Q_Parametros->close();                   // the company's parameters as the calendar reads them
    F_OrdemCompra->Q_Parametros->open();
    pagina->formaPagamentoEscolhida(9904, false);           // other days: the due date is computed again
    EXPECT_FALSE(pagina->dataEditavel);
    // The slaughter date moves with the day of the run, so 60 days later may or may not be a
    // working day. The expected date is therefore asked from the database's own function and not
    // fixed here.
    const QDate util = session->value(QStringLiteral("SELECT kelmo_fin.pkg_financeiro.dia_util(1, DATE '%1') FROM DUAL")
                                          .arg(abate.addDays(60).toString(Qt::ISODate)))
                           .toDate();
    EXPECT_EQ(f("Data")->asDateTime().date(), util);
    q().cancel();
}

TEST_F(FormaPagamento, MinimumDueDaysOfTheCommitmentAccount)
{
    // no account days and no default days: nothing is checked
    inclui(9903, 10);
    EXPECT_EQ(gravadas(), 1);

    // The page is not reopened after this insert, so the minimum must be read while the row is
    // being made or posted. Form 9903 gives 0 days from the slaughter date, fewer than 5.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.parametros (codigo_empresa, dias_minimo_vencimento) VALUES (1, 5)"));
    pagina->inclui();
    pagina->formaPagamentoEscolhida(9903, false);
    pagina->especieEscolhida(QStringLiteral("ZZDP"));
    f("Percentual")->setValue(10);
    // The text is compared whole: the company's message ends with a space and the account's
    // message further down does not.
    recusa("A forma de pagamento nao será gravada!\rA data informada deverá ser maior que 5 dias! Por favor, verifique a "
           "configuração nos Parametros Financeiros, Guia Vencimentos! ");
    EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Error);
    // The caption is the one the context's titulo gives.
    EXPECT_EQ(ui::dialogs().shown().last().caption, "Detalhe");

    // a term row's account (EMPENHO_A_PRAZO 102) has its own days, which win over the default
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.parametros_empenho (codigo_empresa, conta_contabil, dias_minimo_vencimento) VALUES (1, 102, 45)"));
    // The refused row is still open and only changes its form. Its 30 days satisfy the company's 5
    // but not the account's 45, so the refusal proves which one counts; the 60 days of 9904 then
    // pass.
    pagina->formaPagamentoEscolhida(9901, false);
    recusa("A forma de pagamento nao será gravada!\rPara a conta contabil 102 a data informada deverá ser maior que 45 dias! "
           "Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos!");
    pagina->formaPagamentoEscolhida(9904, false);
    q().post();
    EXPECT_EQ(gravadas(), 2);
}

TEST_F(FormaPagamento, ABilledOrderRefusesAndDropsTheChanges)
{
    // Billed here means a settlement that is closed and not cancelled, tied to the lot that the
    // context's loteAtual returns.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, encerrado, cancelado) VALUES (9900777, 1, 0)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (9900777, 9900777, %1)").arg(lote));
    pagina->inclui();
    pagina->formaPagamentoEscolhida(9901, false);
    pagina->especieEscolhida(QStringLiteral("ZZDP"));
    f("Percentual")->setValue(10);
    // recusa does not fit here, as it expects the row to stay open. A billed order cancels the
    // row, so no correction can be posted.
    EXPECT_THROW(q().post(), db::SilentAbort);
    EXPECT_EQ(lastMessage(), "Operação não Permitida!\nOrdem de Compra Faturada!");
    EXPECT_EQ(q().state(), db::DataSetState::Browse);
    EXPECT_TRUE(q().isEmpty());
    EXPECT_EQ(gravadas(), 0);
}

// The days are counted from the slaughter date. The form's 30 days meet a minimum of 29 or 30 and
// miss 31. Counted from today the due date would be 35 days away and 31 would pass as well.
TEST_F(FormaPagamento, MinimumDueDaysPassOnTheirLimitAndRefuseADayMore)
{
    // the 30-day term form against minimum days of its account (102) or of the company
    const struct
    {
        const char *tag;
        bool daConta;
        int minimo;
        const char *mensagem;                               // null: written
    } casos[] = {
        {"company-days-a-day-short", false, 29, nullptr},
        {"company-days-equal", false, 30, nullptr},
        {"company-days-a-day-over", false, 31,
         "A forma de pagamento nao será gravada!\rA data informada deverá ser maior que 31 dias! Por favor, verifique a "
         "configuração nos Parametros Financeiros, Guia Vencimentos! "},
        {"account-days-a-day-short", true, 29, nullptr},
        {"account-days-equal", true, 30, nullptr},
        {"account-days-a-day-over", true, 31,
         "A forma de pagamento nao será gravada!\rPara a conta contabil 102 a data informada deverá ser maior que 31 dias! "
         "Por favor, verifique a configuração nos Parametros Financeiros, Guia Vencimentos!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tag);
        // Removes the minimum days of the round before, and with them the form and title kind from
        // SetUp, which is why both are inserted again before the page is opened.
        limpa();
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) "
                                     "VALUES (9901, 'ZZ 30 dias', 30, 'PR')"));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
                                     "VALUES (9901, 'ZZDP', 'ZZ duplicata')"));
        // Each round fills one of the two tables only, so the account's days and the company's are
        // tried apart.
        if (c.daConta)
            session->exec(QStringLiteral("INSERT INTO kelmo_fin.parametros_empenho (codigo_empresa, conta_contabil, "
                                         "dias_minimo_vencimento) VALUES (1, 102, %1)").arg(c.minimo));
        else
            session->exec(QStringLiteral("INSERT INTO kelmo_fin.parametros (codigo_empresa, dias_minimo_vencimento) "
                                         "VALUES (1, %1)").arg(c.minimo));
        // A row written by an earlier round would make the count 2, so each round starts with none
        // stored.
        session->exec(QStringLiteral("DELETE FROM kelmo_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado = %1")
                          .arg(pendente));
        pagina->abre();
        pagina->inclui();
        pagina->formaPagamentoEscolhida(9901, false);
        pagina->especieEscolhida(QStringLiteral("ZZDP"));
        f("Percentual")->setValue(10);
        if (c.mensagem) {
            recusa(c.mensagem);
            q().cancel();
            EXPECT_EQ(gravadas(), 0);
        } else {
            EXPECT_NO_THROW(q().post()) << lastMessage().toStdString();
            EXPECT_EQ(gravadas(), 1);
            // After an unexpected refusal the row would still be open; closing it keeps one failed
            // case from spoiling the next.
            if (q().state() != db::DataSetState::Browse)
                q().cancel();
        }
    }
}
