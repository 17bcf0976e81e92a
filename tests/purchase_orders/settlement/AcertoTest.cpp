// The settlements of the fixture's pending order (slaughter today + 5): the list of the closed
// ones, the detail window's values and payment forms, and the payment-form editor with its rules.
#include "CalendarWindow.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "purchase_orders/settlement/AcertoFormaPagamento.h"
#include "purchase_orders/settlement/TF_Acerto.h"
#include "purchase_orders/settlement/TF_AcertoDetalhe.h"
#include "purchase_orders/settlement/TF_AcertoDetalheItem.h"

#include <QLineEdit>
#include <QTest>

using namespace orders_test;

namespace {

constexpr qint64 acerto = 9900501;                          // closed, net value 1000.00
constexpr qint64 aberto = 9900502;                          // not closed: never listed
constexpr qint64 nota = 9900601;                            // its entry invoice, with IRRF and CSLL
// The lot that links the settlement with the two producer invoices of the same order.
constexpr qint64 loteAcerto = 9900701;

// Builds one complete settlement with its invoice, taxes, lot and payment forms, and gives the
// tests two ways in: real windows driven by keyboard and focus, or the AcertoFormaPagamento rules
// called directly on the list window's datasets.
class Acerto : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        if (IsSkipped())
            return;
        // These calls name the settings that the updates below overwrite, so they have to come
        // first. The table config_kelmo is updated without a condition, hence the condition that
        // matches every row.
        keep("kelmo.config_kelmo", "plano_contas_unificado", "1 = 1");
        keep("kelmo.config_kelmo", "empenho_a_vista", "1 = 1");
        keep("kelmo.config_kelmo", "empenho_a_prazo", "1 = 1");
        keep("kelmo.config_kelmo", "grupo_empenho", "1 = 1");
        keep("kelmo_pec.parametros", "empenho_transferencia");
        exec("UPDATE kelmo.config_kelmo SET plano_contas_unificado = 0, empenho_a_vista = 99101, empenho_a_prazo = 99102,"
             " grupo_empenho = 9910");
        exec("UPDATE kelmo_pec.parametros SET empenho_transferencia = 99103 WHERE codigo_empresa = 1");
        // The days lie around the limit between cash and term: 10 and 11 sit on either side of it,
        // NULL stands for a form without days, and 0 gives a due date of today, which is before
        // the slaughter.
        exec("INSERT INTO kelmo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) VALUES "
             "(9930, 'ZZ 30 dias', 30, 'PR'), (9910, 'ZZ 10 dias', 10, 'PR'), (9911, 'ZZ 11 dias', 11, 'PR'), (9900, 'ZZ sem dias', NULL, 'VI'), "
             "(9909, 'ZZ a vista', 0, 'VI')");
        exec("INSERT INTO kelmo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (9911, 'ZZDP', 'ZZ duplicata')");
        // The first three commitments are active and financial. 99104 fails only on being inactive
        // and 99105 only on not being financial, so each refusal can be traced to one rule.
        exec("INSERT INTO kelmo_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho) VALUES "
             "(99101, 'ZZ A VISTA', 1, 1, 9910), (99102, 'ZZ A PRAZO', 1, 1, 9910), (99103, 'ZZ TRANSFERENCIA', 1, 1, 9910), "
             "(99104, 'ZZ DESATIVADO', 0, 1, 9910), (99105, 'ZZ SEM FINANCEIRO', 1, 0, 9910)");
        // 99101 is a leaf of company 1's chart; 99102 has a child account
        exec("INSERT INTO kelmo_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, codigo_conta_contabil_pai) VALUES "
             "(99201, 99101, 1, NULL), (99202, 99102, 1, NULL), (99203, 99999, 1, 99202)");
        exec(QStringLiteral("INSERT INTO kelmo_mat.nota_entrada (id_nota_entrada, sequencial_nota_entrada, nota_entrada, situacao) "
                            "VALUES (%1, %1, 4711, 'N')").arg(nota));
        // Tax type 5 appears twice, with 15.00 under taxation kind 1 and 99.00 under kind 2. A sum
        // that ignored the kind would give 114.00 instead of the 15.00 expected for IRRF.
        exec(QStringLiteral("INSERT INTO kelmo_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, codigo_tipo_imposto,"
                            " codigo_tipo_tributacao, imposto_creditado) VALUES (9900601, %1, 5, 1, 15.00), (9900602, %1, 11, 1, 10.00),"
                            " (9900603, %1, 5, 2, 99.00)").arg(nota));
        exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado) VALUES (%1, %2)").arg(loteAcerto).arg(pendente));
        // Two invoices on the same lot make the list join their numbers into one text; they must
        // not double the settlement's row.
        exec(QStringLiteral("INSERT INTO kelmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_lote_abate, numero_nota)"
                            " VALUES (9900801, %1, %2, '1201'), (9900802, %1, %2, '1202')").arg(pendente).arg(loteAcerto));
        // The amounts agree with each other: 2.3 % of 1250.00 is 28.75, and 1250.00 - 28.75 -
        // 221.25 leaves the net 1000.00. The round net value makes the shares in the tests easy to
        // follow: 60 % is 600.00.
        exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, encerrado, situacao_acerto, data, usuario,"
                            " id_propriedade_rural, sequencial_nota_entrada, valor_bruto, icms_origem, aliquota_funrural, valor_funrural,"
                            " valor_adiantamento, valor_liquido, valor_despesas, data_icms, cidade_icms, especie_icms, serie_icms, documento_icms)"
                            " VALUES (%1, %3, 0, 1, 'C', CURDATE(), 'COMPRAS', 4001, %4, 1250.00, 0, 2.3000, 28.75, 221.25, 1000.00, 0,"
                            " CURDATE(), 'Cuiabá', 'NFP', '1', 'NFP 1201, 1202'),"
                            " (%2, %3, 0, 0, 'A', CURDATE(), 'COMPRAS', 4001, NULL, 10, 0, 0, 0, 0, 10, 0, NULL, NULL, NULL, NULL, NULL)")
                 .arg(acerto).arg(aberto).arg(pendente).arg(nota));
        exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate) VALUES (9900501, %1, %2)")
                 .arg(acerto).arg(loteAcerto));
        // one valid payment form (60 % in 30 days) and one cancelled that is neither listed nor counted
        exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, situacao_pagamento,"
                            " codigo_forma_pagamento, sequencial_especie_titulo, data, percentagem, valor, codigo_empenho) VALUES"
                            " (9900901, %1, 'C', 9930, 9911, ADDDATE(CURDATE(), 30), 60, 600.00, 99102),"
                            " (9900902, %1, 'X', 9930, 9911, ADDDATE(CURDATE(), 30), 40, 400.00, 99102)").arg(acerto));
        // Creates the look-up window that the code reaches through the global F_PesquisaGlobal5;
        // the fixture keeps its own pointer to delete it in TearDown.
        lookup = ui::Form::create(F_PesquisaGlobal5, nullptr);
    }
    void TearDown() override
    {
        // The windows go before the base class tears down. The globals are cleared so that the
        // next test does not meet a freed window. If SetUp stopped early, lookup is still null and
        // deleting it does nothing.
        delete F_Acerto;
        F_Acerto = nullptr;
        delete lookup;
        F_PesquisaGlobal5 = nullptr;
        CalendarWindow::TearDown();
    }
    void limpa() override
    {
        // Payment forms of settlements go first, because they refer to the commitments, title
        // kinds and form codes deleted further down. The ranges cover the ids SetUp inserts into
        // these tables.
        exec("DELETE FROM kelmo_pec.acerto_forma_pagamento WHERE id_acerto BETWEEN 9900000 AND 9999999");
        exec("DELETE FROM kelmo_mat.tributacao_entrada WHERE id_tributacao_entrada BETWEEN 9900000 AND 9999999");
        exec("DELETE FROM kelmo_mat.nota_entrada WHERE id_nota_entrada BETWEEN 9900000 AND 9999999");
        exec("DELETE FROM kelmo_fis.conta_contabil WHERE codigo_conta_contabil BETWEEN 99200 AND 99299");
        exec("DELETE FROM kelmo_ger.empenho WHERE codigo_empenho BETWEEN 99100 AND 99199");
        exec("DELETE FROM kelmo_fin.especie_titulo WHERE sequencial_especie_titulo = 9911");
        exec("DELETE FROM kelmo_mat.forma_pagamento WHERE codigo_forma_pagamento BETWEEN 9900 AND 9939");
    }
    void exec(const QString &sql) { session->exec(sql); }
    // Takes plain literals and reads them as UTF-8, so accented text reaches the database
    // unchanged; statements built with arg use the other overload.
    void exec(const char *sql) { session->exec(QString::fromUtf8(sql)); }

    TF_Acerto *lista()
    {
        ui::Form::create(F_Acerto, nullptr);
        // The order must be set between creation and show, so that the window already knows whose
        // settlements to list when it appears.
        F_Acerto->FIdOrdemCompraGado = pendente;
        F_Acerto->show();
        EXPECT_EQ(testsupport::deadControls(F_Acerto), QStringList());
        return F_Acerto;
    }
    // The rows of the settlement's payment forms as the database holds them: "code/share/value/commitment".
    QStringList gravadas()
    {
        // Cancelled rows are left out, so a payment form counts as gone whether it was erased or
        // merely cancelled. Sorting by share, largest first, keeps the stored 60 % row in front of
        // the smaller shares the tests add.
        db::Query q;
        q.setSql(QStringLiteral("SELECT codigo_forma_pagamento, percentagem, valor, codigo_empenho FROM kelmo_pec.acerto_forma_pagamento WHERE id_acerto = %1 AND situacao_pagamento = 'C'"
                                " ORDER BY percentagem DESC").arg(acerto));
        q.open();
        QStringList linhas;
        for (; !q.eof(); q.next())
            linhas << QStringList{q.field(0)->asString(), QString::number(q.field(1)->asFloat()), QString::number(q.field(2)->asFloat()),
                                  q.field(3)->asString()}
                          .join(QLatin1Char('/'));
        return linhas;
    }
    void digita(QWidget *edit, const QString &texto)
    {
        // The focus events must be handled before typing, because entering a field may change its
        // text or selection. Selecting everything makes the keys replace the old content; an empty
        // text types nothing and leaves the field as it was. The widget has to be a QLineEdit,
        // since the cast is unchecked.
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        static_cast<QLineEdit *>(edit)->selectAll();
        QTest::keyClicks(edit, texto);
    }
    void sai(QWidget *para)
    {
        // Moves the focus to another widget, which triggers the leave handling of the field that
        // had it. Much of what the tests expect, such as the due date and the calculated value,
        // appears only after this step.
        para->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Runs `passo` inside the modal run of the window of that class.
    template <class T>
    void quandoAbrir(std::function<void(T *)> passo)
    {
        auto anterior = m_passos;
        // Steps are kept in a list because the windows nest: the detail step is still running when
        // its button opens the item window, and the handler is then entered again for that one.
        m_passos.push_back([passo](QWidget *w) {
            if (auto *t = qobject_cast<T *>(w)) {
                passo(t);
                return true;
            }
            return false;
        });
        ui::dialogs().setModalHandler([this](QWidget *w) {
            activate(w);
            // The first step whose class matches ends the search, so a later step for the same
            // class would not run unless the list is cleared first.
            for (auto &p : m_passos)
                if (p(w))
                    return;
        });
    }
    static void activate(QWidget *w)
    {
        w->activateWindow();
        w->raise();
        // Key clicks and focus changes count on an active window, so the step waits for it and
        // reports the window's name if it does not become active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
    }

    TF_PesquisaGlobal5 *lookup = nullptr;
    // The steps hold references to local variables of the test that registered them, so they must
    // not be run once those variables are gone.
    std::vector<std::function<bool(QWidget *)>> m_passos;
};

QDate hoje() { return QDate::currentDate(); }

} // namespace

TEST_F(Acerto, ListShowsTheOrdersClosedSettlementsWithTheirStatementValues)
{
    TF_Acerto *w = lista();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Acerto"));
    EXPECT_FALSE(w->B_Novo->isVisible());
    EXPECT_FALSE(w->B_Exclui->isVisible());
    // Two settlements exist for the order, but the one with encerrado 0 is left out.
    ASSERT_EQ(w->MainTable.recordCount(), 1);
    auto campo = [&](const char *nome) { return w->MainTable.fieldByName(QString::fromUtf8(nome))->asString(); };
    EXPECT_EQ(campo("ID_ACERTO"), QString::number(acerto));
    EXPECT_EQ(campo("PROPRIETARIO").isEmpty(), false);
    EXPECT_EQ(campo("NFP"), QStringLiteral("1201, 1202"));
    EXPECT_EQ(campo("NOTA_ENTRADA"), QStringLiteral("4711"));
    EXPECT_EQ(w->MainTable.fieldByName(QStringLiteral("VALOR_IRRF"))->asFloat(), 15.0);   // taxation kind 2 not counted
    EXPECT_EQ(w->MainTable.fieldByName(QStringLiteral("VALOR_CSLL"))->asFloat(), 10.0);
    EXPECT_EQ(w->MainTable.fieldByName(QStringLiteral("DEVOLUCAO"))->asInteger(), 0);
    EXPECT_EQ(w->MainTable.fieldByName(QStringLiteral("Valor Total"))->asFloat(), 1000.0);
    EXPECT_EQ(w->MainTable.fieldByName(QStringLiteral("VALOR_BRUTO"))->displayFormat, QStringLiteral("##,###,##0.00"));
    EXPECT_EQ(w->MainTable.fieldByName(QStringLiteral("ALIQUOTA_FUNRURAL"))->displayFormat, QStringLiteral("##,###,##0.0000"));
    EXPECT_TRUE(w->Q_Parametros.isActive());
    // This parameter query is handed to AcertoFormaPagamento in later tests, where its transfer
    // commitment 99103 decides a result.
    EXPECT_EQ(w->Q_Parametros.fieldByName(QStringLiteral("empenho_transferencia"))->asInteger(), 99103);
}

TEST_F(Acerto, PaymentFormIsAddedAlteredAndDeletedThroughTheDetailWindow)
{
    TF_Acerto *w = lista();
    bool detalheAberto = false;
    quandoAbrir<TF_AcertoDetalheItem>([&](TF_AcertoDetalheItem *item) {
        EXPECT_EQ(testsupport::deadControls(item), QStringList());
        EXPECT_EQ(item->lblEmpenho->text(), QStringLiteral("Empenho"));
        // The same step serves both openings of the item window, and the dataset's state tells a
        // new payment form from an existing one.
        if (item->MainTable->state() == db::DataSetState::Insert) {
            digita(item->edtFormaPagamento, QStringLiteral("9930"));
            sai(item->edtPercentagem);
            EXPECT_EQ(item->edtDescricaoFormaPagamento->text(), QStringLiteral("ZZ 30 dias"));
            // Form 9930 has 30 days, so leaving the code sets the due date to today + 30 and locks
            // it; more than 10 days also brings in the term commitment 99102.
            EXPECT_EQ(item->MainTable->fieldByName(QStringLiteral("DATA"))->asDateTime().date(), hoje().addDays(30));
            EXPECT_FALSE(item->edtVencimento->isEnabled());
            EXPECT_EQ(item->MainTable->fieldByName(QStringLiteral("CODIGO_EMPENHO"))->asInteger(), 99102);
            EXPECT_EQ(item->edtDescricaoEmpenho->text(), QStringLiteral("ZZ A PRAZO"));
            item->cboEspecieTitulo->setCurrentIndex(item->cboEspecieTitulo->findText(QStringLiteral("ZZDP")));
            digita(item->edtPercentagem, QStringLiteral("33,333"));
            sai(item->edtValor);
            // The value comes from the net amount: 33.333 % of 1000.00 is 333.33. The share is
            // typed with a decimal comma.
            EXPECT_EQ(item->MainTable->fieldByName(QStringLiteral("VALOR"))->asFloat(), 333.33);
        } else {
            // a form with its own days keeps the due date closed when changed
            EXPECT_FALSE(item->edtVencimento->isEnabled());
            // leaving the code, where the window opens, reads its due date again and moves on to the title kind
            sai(item->edtValor);
            EXPECT_EQ(QApplication::focusWidget(), item->cboEspecieTitulo);
            digita(item->edtValor, QStringLiteral("350"));
            sai(item->edtPercentagem);
            // The value is changed by hand while the share stays at 33.333, so the two need not
            // agree from here on.
            EXPECT_EQ(item->MainTable->fieldByName(QStringLiteral("VALOR"))->asFloat(), 350.0);
        }
        item->B_Grava->click();
        // A successful save closes the window; if it stays open, the last message and the
        // collected errors say why.
        EXPECT_FALSE(item->isVisible()) << lastMessage().toStdString() << errors.join('|').toStdString();
    });
    quandoAbrir<TF_AcertoDetalhe>([&](TF_AcertoDetalhe *d) {
        detalheAberto = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Detalhe Acerto"));
        EXPECT_EQ(testsupport::deadControls(d), QStringList());
        EXPECT_EQ(d->Q_FormaPagamento->recordCount(), 1);   // the cancelled row is not listed
        auto *liquido = d->findChild<QLineEdit *>(QStringLiteral("DBEdit11"));
        EXPECT_TRUE(liquido->isReadOnly());
        // Removing both separators makes the check independent of the locale: 1.000,00 and
        // 1,000.00 both become 100000.
        EXPECT_EQ(liquido->text().remove(QLatin1Char('.')).remove(QLatin1Char(',')), QStringLiteral("100000"));

        d->btnIncluiFormaPagamento->click();
        // The shares add up to 93.333 %, below the limit of 100, so the new form is accepted
        // beside the stored one.
        EXPECT_EQ(gravadas(), (QStringList{"9930/60/600/99102", "9930/33.333/333.33/99102"}));
        EXPECT_EQ(d->Q_FormaPagamento->recordCount(), 2);
        // Saving the payment form in its own window leaves the settlement in edit state in the
        // detail window.
        EXPECT_EQ(d->MainTable->state(), db::DataSetState::Edit);

        // The new row's id is not known beforehand, so it is found as the valid row other than
        // 9900901. The cancelled 9900902 is kept out by its status.
        const qint64 novo = session->value(QStringLiteral("SELECT id_acerto_forma_pagamento FROM kelmo_pec.acerto_forma_pagamento"
                                                          " WHERE id_acerto = %1 AND id_acerto_forma_pagamento <> 9900901"
                                                          " AND situacao_pagamento = 'C'").arg(acerto)).toLongLong();
        ASSERT_TRUE(d->Q_FormaPagamento->locate(QStringLiteral("ID_ACERTO_FORMA_PAGAMENTO"), novo));
        d->btnAlteraFormaPagamento->click();
        EXPECT_EQ(gravadas(), (QStringList{"9930/60/600/99102", "9930/33.333/350/99102"}));

        // Positions on the new row again, so that the deletion cannot hit the stored 60 % form.
        ASSERT_TRUE(d->Q_FormaPagamento->locate(QStringLiteral("ID_ACERTO_FORMA_PAGAMENTO"), novo));
        // The answer has to be ready before the click, because the question appears during it. It
        // goes back to No before the window is closed.
        answer = ui::mrYes;
        d->btnExcluiFormaPagamento->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("Deseja excluir registro?"));
        EXPECT_EQ(gravadas(), QStringList{"9930/60/600/99102"});
        EXPECT_EQ(d->Q_FormaPagamento->recordCount(), 1);
        answer = ui::mrNo;
        d->closeForm();
    });
    w->B_Altera->click();
    EXPECT_TRUE(detalheAberto);
    // the settlement itself is not written by the detail window
    EXPECT_EQ(session->value(QStringLiteral("SELECT valor_liquido FROM kelmo_pec.acerto WHERE id_acerto = %1").arg(acerto)).toDouble(), 1000.0);
}

// One refused save: what is typed into the item window and the exact message expected.
struct CasoRecusa
{
    const char *tag;
    int forma;                                              // payment form typed
    const char *percentagem;
    qint64 empenho;                                         // 0: the one the form gives
    int plano;                                              // plano_contas_unificado
    const char *mensagem;
};

TEST_F(Acerto, SavingAPaymentFormRefusesWhatTheRulesForbidAndKeepsTheEdits)
{
    // Each case breaks one rule. The stored 60 plus 41 makes 101 %; form 9909 has 0 days, so it
    // falls due today, before the slaughter in 5 days; and account 99202 of commitment 99102 has
    // the child 99203, which matters only with the unified chart switched on.
    const CasoRecusa casos[] = {
        {"share-over-the-whole-with-the-stored-60", 9930, "41", 0, 0, "Soma do Percentual não deve ultrapassar 100%"},
        {"share-missing", 9930, "", 0, 0, "Atenção, Percentual é um campo necessário"},
        {"due-date-before-the-slaughter", 9909, "10", 0, 0, "A Data do Pagamento não pode ser menor do que a Data do Abate !"},
        {"chart-account-with-children", 9930, "10", 99102, 1,
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "},
    };
    TF_Acerto *w = lista();
    for (const CasoRecusa &c : casos) {
        SCOPED_TRACE(c.tag);
        // Set before the detail window opens, because the chart check is expected only in the case
        // where plano is 1.
        exec(QStringLiteral("UPDATE kelmo.config_kelmo SET plano_contas_unificado = %1").arg(c.plano));
        ui::dialogs().clearShown();
        bool rodou = false;
        // Without clearing, the steps of the previous case would match first and use its
        // variables, which no longer exist by then.
        m_passos.clear();
        quandoAbrir<TF_AcertoDetalheItem>([&](TF_AcertoDetalheItem *item) {
            rodou = true;
            digita(item->edtFormaPagamento, QString::number(c.forma));
            sai(item->edtPercentagem);
            item->cboEspecieTitulo->setCurrentIndex(item->cboEspecieTitulo->findText(QStringLiteral("ZZDP")));
            if (c.empenho) {
                // Typed after the form code was left, since leaving the code fills in a commitment
                // and would otherwise overwrite this one.
                digita(item->edtEmpenho, QString::number(c.empenho));
                sai(item->edtPercentagem);
            }
            digita(item->edtPercentagem, QString::fromUtf8(c.percentagem));
            sai(item->edtValor);
            item->B_Grava->click();
            // A refused save must leave the window open with its content, so that the user can
            // correct the entry.
            EXPECT_TRUE(item->isVisible());
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(item->edtFormaPagamento->text(), QString::number(c.forma));   // the edits stay
            answer = ui::mrNo;
            item->closeForm();
        });
        quandoAbrir<TF_AcertoDetalhe>([&](TF_AcertoDetalhe *d) {
            d->btnIncluiFormaPagamento->click();
            answer = ui::mrNo;
            d->closeForm();
        });
        w->B_Altera->click();
        EXPECT_TRUE(rodou);
        // The table still holds just the stored form, so neither the refused save nor closing with
        // No wrote the row.
        EXPECT_EQ(gravadas(), QStringList{"9930/60/600/99102"});
    }
    // Empties the error list after the refusals this test provoked on purpose.
    errors.clear();
}

// One choice of commitment: the form code, whether the order is a transfer purchase, and the
// commitment expected.
struct Empenho
{
    const char *tag;
    int forma;
    int transferencia;
    qint64 esperado;
};

TEST_F(Acerto, PaymentFormChoosesTheCommitmentAndTheDueDate)
{
    // Up to 10 days takes the cash commitment 99101 and 11 or more the term one, 99102; a form
    // with NULL days counts as cash. A transfer comes before the days: form 9930 alone would give
    // 99102, but gives 99103.
    const Empenho casos[] = {
        {"30-days-takes-the-term-commitment", 9930, 0, 99102},
        {"11-days-takes-the-term-commitment", 9911, 0, 99102},
        {"10-days-takes-the-cash-commitment", 9910, 0, 99101},
        {"no-days-takes-the-cash-commitment", 9900, 0, 99101},
        {"transfer-takes-the-parameter", 9930, 1, 99103},
    };
    for (const Empenho &c : casos) {
        SCOPED_TRACE(c.tag);
        exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET compra_transferencia = %1 WHERE id_ordem_compra_gado = %2")
                 .arg(c.transferencia).arg(pendente));
        // The window is built anew for each case, so that its data reflects the transfer flag just
        // written. The rules object of the previous pass has already gone out of scope, so it
        // never points into a deleted window.
        delete F_Acerto;
        TF_Acerto *w = lista();
        AcertoFormaPagamento regras(&w->MainTable, &w->Q_Parametros);
        regras.abre();
        regras.Q_FormaPagamento->append();
        regras.Q_FormaPagamento->fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->setValue(c.forma);
        // Calls the leave handling directly, without window or focus; it works on the current row,
        // which is why the code is set first.
        regras.formaPagamentoSaiu();
        EXPECT_EQ(regras.Q_FormaPagamento->fieldByName(QStringLiteral("CODIGO_EMPENHO"))->asInteger(), c.esperado);
        // Discards the appended row, so that no payment form is left in the table by this check.
        regras.Q_FormaPagamento->cancel();
    }

    // form 99 reads no due date and leaves it open
    TF_Acerto *w = F_Acerto;
    // Works on the window of the last pass, where the order is still marked as a transfer.
    AcertoFormaPagamento regras(&w->MainTable, &w->Q_Parametros);
    regras.abre();
    regras.Q_FormaPagamento->append();
    // Starts from false, so that true afterwards can only come from leaving the form code.
    regras.dataEditavel = false;
    regras.Q_FormaPagamento->fieldByName(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))->setValue(99);
    regras.formaPagamentoSaiu();
    EXPECT_TRUE(regras.dataEditavel);
    EXPECT_TRUE(regras.Q_FormaPagamento->fieldByName(QStringLiteral("DATA"))->isNull());

    // a value already typed is kept when the share is left
    regras.Q_FormaPagamento->fieldByName(QStringLiteral("PERCENTAGEM"))->setValue(50);
    // Half of the net 1000.00 would be 500.00, so 123.45 surviving shows that leaving the share
    // does not recalculate a value already there.
    regras.Q_FormaPagamento->fieldByName(QStringLiteral("VALOR"))->setValue(123.45);
    regras.percentagemSaiu();
    EXPECT_EQ(regras.Q_FormaPagamento->fieldByName(QStringLiteral("VALOR"))->asFloat(), 123.45);
    // The result is compared exactly, so the function must give 333.33 as a two-decimal amount
    // without a leftover fraction.
    EXPECT_EQ(AcertoFormaPagamento::valorDaPercentagem(33.333, 1000), 333.33);
}

// One commitment that may not be used, with the warning expected for it.
struct EmpenhoRecusado
{
    const char *tag;
    qint64 empenho;
    const char *mensagem;
};

TEST_F(Acerto, InactiveOrNonFinancialCommitmentIsRefusedOnLeavingIt)
{
    const EmpenhoRecusado casos[] = {
        {"inactive", 99104, "Empenho Desativado!!"},
        {"not-financial", 99105, "Empenho não ativado para Financeiro!!"},
    };
    TF_Acerto *w = lista();
    AcertoFormaPagamento regras(&w->MainTable, &w->Q_Parametros);
    regras.abre();
    regras.Q_FormaPagamento->append();
    // Both cases use the same appended row: a refusal leaves it in insert state, so the next code
    // can simply be set over it.
    for (const EmpenhoRecusado &c : casos) {
        SCOPED_TRACE(c.tag);
        regras.Q_FormaPagamento->fieldByName(QStringLiteral("CODIGO_EMPENHO"))->setValue(c.empenho);
        // SilentAbort stops the action after the user has been told, so the warning must already
        // have been shown when it is thrown.
        EXPECT_THROW(regras.empenhoSaiu(), db::SilentAbort);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Warning);
    }
    regras.Q_FormaPagamento->cancel();
}

TEST_F(Acerto, CommitmentLookUpListsTheGroupsFinancialCommitmentsAndWithTheChartOnlyLeafAccounts)
{
    TF_Acerto *w = lista();
    AcertoFormaPagamento regras(&w->MainTable, &w->Q_Parametros);
    auto codigos = [&] {
        db::Query q;
        // The sort is appended to the rule's own SQL, which therefore must not end in an ORDER BY;
        // without it the order of the codes would not be certain.
        q.setSql(regras.sqlPesquisaEmpenho() + QStringLiteral(" ORDER BY 1"));
        q.open();
        QStringList c;
        for (; !q.eof(); q.next())
            c << q.field(0)->asString();
        return c;
    };
    // All five commitments belong to group 9910, but 99104 is inactive and 99105 not financial, so
    // three remain.
    EXPECT_EQ(codigos(), (QStringList{"99101", "99102", "99103"}));
    // The rules object is captured by reference, so the next call builds its SQL with the new
    // setting. Of the three, 99102 has an account with a child and 99103 has no account, which
    // leaves 99101.
    regras.plano_contas_unificado = 1;
    EXPECT_EQ(codigos(), QStringList{"99101"});
}
