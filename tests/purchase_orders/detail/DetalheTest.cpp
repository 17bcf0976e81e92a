/*
 * Opens the order detail window on a stored order, acts on it as a user would, and compares three
 * places: the controls, the row being edited and the database. A test sets the answer to the next
 * question first, then closes or saves, and reads the stored row once the window is gone. The
 * pages for advances, payment forms, lots and weighings are reached through the window, which
 * shares the order's main table with them. A package flag in the database, 1 while the window is
 * shown and 0 after it closes, tells whether the closing steps ran.
 */
#include "CalendarWindow.h"

#include "platform/db/Database.h"
#include "purchase_orders/lots/TF_OrdemCompraDetalheLotes.h"
#include "purchase_orders/payments/OrdemCompraFormaPagamento.h"
#include "purchase_orders/weighings/TF_OrdemCompraDetalhePesagens.h"

#include <QRegularExpression>
#include <tuple>

using namespace orders_test;

namespace {

// Offers two views of the same order: campo() for the row being edited, noBanco() for the stored
// one. Most checks on saving or discarding come from comparing them.
class DetailWindow : public CalendarWindow
{
protected:
    // Reads the flag that the window raises on show and lowers on close. A refused or cancelled
    // close must leave it at 1.
    int gerarRegistros()
    {
        return session->value(QStringLiteral("SELECT kelmo_pec.pkg_lote_abate_preco.gerar_registros() FROM DUAL")).toInt();
    }
    // Goes past the main table, so a typed value that was not saved does not appear here. The
    // column name is placed in the SQL text, so it has to be the database name and not the field's
    // label.
    QVariant noBanco(const char *coluna)
    {
        return session->value(QStringLiteral("SELECT %1 FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %2")
                                  .arg(QLatin1String(coluna))
                                  .arg(pendente));
    }
    // The tests close the window themselves.
    void abre(const std::function<void(TF_OrdemCompraDetalhe *)> &dentro, qint64 ordem = pendente)
    {
        naJanelaDetalhe(dentro, false, ordem);
    }
    // Many labels are accented, as in "Situação", hence the conversion from UTF-8. The main table
    // belongs to F_OrdemCompra, which must exist when this is called.
    db::Field *campo(const char *nome) { return F_OrdemCompra->MainTable.fieldByName(QString::fromUtf8(nome)); }
};

} // namespace

TEST_F(DetailWindow, OpeningTakesTheDatabaseSituationSavesItAndHoldsTheFlagWhileShown)
{
    // another workstation closed the order after the calendar listed it
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET situacao = 'FE' WHERE id_ordem_compra_gado = %1").arg(pendente));
    // The row listed before the change still said pending, so "FE" and its description can only
    // come from a fresh read on opening.
    abre([&](TF_OrdemCompraDetalhe *d) {
        EXPECT_EQ(d->edtNumero->text(), QString::number(pendente));
        EXPECT_EQ(d->edtPecuarista->text(), "6001");
        EXPECT_EQ(d->edtAssessor->text(), "6101");
        EXPECT_EQ(campo("Situação")->asString(), "FE");
        EXPECT_EQ(campo("Descrição Situação")->asString(), "Fechado");
        EXPECT_EQ(F_OrdemCompra->MainTable.state(), db::DataSetState::Edit);
        EXPECT_FALSE(F_OrdemCompra->MainTable.updatesPending());   // saved once, nothing left to apply
        // The window is no longer inside its own update of the situation once it is shown.
        EXPECT_FALSE(d->v_atualizando_situacao);
        EXPECT_EQ(gerarRegistros(), 1);
        EXPECT_TRUE(d->Q_Item_Ordem_Compra_Gado->isActive());
        EXPECT_TRUE(d->Q_LoteAbate->isActive());
        // Set before closeForm(), which may ask its question during the call and takes the reply
        // from here.
        answer = ui::mrNo;
        EXPECT_TRUE(d->closeForm());
    });
    EXPECT_EQ(gerarRegistros(), 0);
    EXPECT_EQ(noBanco("situacao").toString(), "FE");
    for (const ui::ShownMessage &m : ui::dialogs().shown())    // the calendar's checks stood aside: only the close question
        EXPECT_EQ(m.kind, ui::MessageKind::Confirmation) << m.text.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// One window goes through a failing save and then a good one, which also shows that a failure
// leaves it able to save again.
TEST_F(DetailWindow, SaveCommitsAndAFailingSaveRollsBackKeepingTheWindowAndTheTypedValues)
{
    abre([&](TF_OrdemCompraDetalhe *d) {
        campo("Observação")->setValue(QString(2100, QLatin1Char('x')));   // longer than the column
        // The save fails in the database, after the transaction has begun. The error is reported
        // once, the transaction is ended, and the row remains in edit with all 2100 characters, so
        // the user can shorten the text instead of typing it again.
        d->B_Grava->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(errors.size(), 1);
        errors.clear();                                     // the failure this test provokes
        EXPECT_FALSE(session->database().inTransaction());
        EXPECT_EQ(F_OrdemCompra->MainTable.state(), db::DataSetState::Edit);
        EXPECT_EQ(campo("Observação")->asString().size(), 2100);
        // Nothing of the failed save may remain stored.
        EXPECT_TRUE(noBanco("observacao").isNull());

        campo("Observação")->setValue(QStringLiteral("Embarque pela manhã"));
        // The same button with a text that fits: the save goes through, and a successful save also
        // closes the window.
        d->B_Grava->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(noBanco("observacao").toString(), "Embarque pela manhã");
    EXPECT_EQ(gerarRegistros(), 0);
}

// Cancel has to be decided before any closing step, since a window that stays open still needs its
// flag and its row in edit.
TEST_F(DetailWindow, CancelToTheCloseQuestionKeepsTheWindowAndRunsNoClosingStep)
{
    abre([&](TF_OrdemCompraDetalhe *d) {
        campo("Observação")->setValue(QStringLiteral("rascunho"));
        answer = ui::mrCancel;
        EXPECT_FALSE(d->closeForm());
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(F_OrdemCompra->MainTable.state(), db::DataSetState::Edit);
        EXPECT_EQ(campo("Observação")->asString(), "rascunho");
        // Still 1, which shows that the close stopped before the step that lowers the flag.
        EXPECT_EQ(gerarRegistros(), 1);
        // The second attempt answers No: the window closes and the draft is dropped, as the empty
        // stored column confirms at the end.
        answer = ui::mrNo;
        EXPECT_TRUE(d->closeForm());
    });
    EXPECT_EQ(gerarRegistros(), 0);
    EXPECT_TRUE(noBanco("observacao").isNull());
}

// Each exit handler reads the code from the row, so the test sets the field and calls the handler
// without moving the focus. What happens to a refused code differs from field to field, and the
// checks hold each behaviour as it is.
TEST_F(DetailWindow, HeaderCodesFillTheirNamesAndRefuseUnrelatedParties)
{
    abre([&](TF_OrdemCompraDetalhe *d) {
        campo("Código Assessor")->setValue(6102);
        d->onAssessorExit();
        EXPECT_EQ(campo("Assessor Pecuário")->asString(), "Paulo Roberto Siqueira");
        EXPECT_EQ(campo("ID_ENTIDADE_ACESSOR")->asInteger(), 3102);
        // Whether the commission may be typed follows the adviser: off for 6102, on again for 6101
        // below.
        EXPECT_FALSE(d->digita_comissao);
        campo("Código Assessor")->setValue(6101);
        d->onAssessorExit();
        EXPECT_TRUE(d->digita_comissao);                            // fixed-value commission

        // A refused adviser loses both the code and the name, unlike the producer further down,
        // whose code stays in the field.
        campo("Código Assessor")->setValue(6002);                   // a producer, not an adviser
        d->onAssessorExit();
        EXPECT_EQ(lastMessage(), "O Código selecionado não é um assessor valido! ");
        EXPECT_TRUE(campo("Código Assessor")->isNull());
        EXPECT_TRUE(campo("Assessor Pecuário")->isNull());

        campo("Código Pecuarista")->setValue(6101);                 // an adviser is no producer: name lost, code kept
        d->onPecuaristaExit();
        EXPECT_EQ(lastMessage(), "O Código selecionado não é um pecuarista válido! ");
        EXPECT_EQ(campo("Código Pecuarista")->asInteger(), 6101);
        EXPECT_TRUE(campo("Pecuarista")->isNull());

        campo("CODIGO_RESPONSAVEL_ABATE")->setValue(99999);
        // Shows its message and then throws, so whatever called the handler stops there too. The
        // other exits in this test return normally after theirs.
        EXPECT_THROW(d->onResponsavelAbateExit(), db::SilentAbort);
        EXPECT_EQ(lastMessage(), "Responsável não encontrado, ou não cadastrado");

        // An unknown origin code is cleared from the row and not left for correction.
        campo("SIGLA")->setValue(QStringLiteral("??"));
        d->onProcedenciaExit();
        EXPECT_EQ(lastMessage(), "Sigla não cadastrada ou inativa!!");
        EXPECT_TRUE(campo("SIGLA")->isNull());

        answer = ui::mrNo;
    });
}

// The property's name and place come from its row, its distances from the company's distance
// package; a blocked property is refused with its reason and leaves the row as it was.
TEST_F(DetailWindow, PropertyExitFillsNameAndPlaceAndRefusesABlockedProperty)
{
    abre([&](TF_OrdemCompraDetalhe *d) {
        campo("ID_PROPRIEDADE_RURAL")->setValue(4002);
        // Runs the handler attached to the field, which also proves that it is connected, and not
        // a method of the window called by name.
        d->edtPropriedade->onExit(d->edtPropriedade);
        EXPECT_EQ(campo("Propriedade Rural")->asString(), "Sítio Recanto");
        EXPECT_EQ(campo("NUMERO_CAR")->asString(), "MT-5101803-" + QString(28, QLatin1Char('0')) + "3001");
        EXPECT_EQ(campo("Distância Asfalto")->asFloat(), 166.0);   // 4002 * 13 mod 300 + 40, not the row's own columns
        EXPECT_EQ(campo("Distância Terra")->asFloat(), 59.0);      // 4002 * 7 mod 60 + 5
        EXPECT_EQ(campo("Distância Total")->asFloat(), 225.0);
        // The property query follows the row: its parameter holds the new property after the exit.
        EXPECT_EQ(d->Q_PropriedadeRural->paramByName("ID_PROPRIEDADE_RURAL").value.toInt(), 4002);

        // Drops the messages shown so far, so that the single one expected below is the refusal.
        ui::dialogs().clearShown();
        campo("ID_ENTIDADE_PROPRIETARIO")->setValue(3012);
        campo("ID_PROPRIEDADE_RURAL")->setValue(4024);
        d->edtPropriedade->onExit(d->edtPropriedade);
        ASSERT_EQ(ui::dialogs().shown().size(), 1);
        EXPECT_EQ(ui::dialogs().shown().last().kind, ui::MessageKind::Warning);
        EXPECT_EQ(ui::dialogs().shown().last().caption, "Atenção");
        EXPECT_EQ(lastMessage(), "Atenção! Propriedade Rural Bloqueada!\rMotivo: Sobreposição com área embargada pelo órgão ambiental");
        // The name and the distances are still those of property 4002, because the refusal comes
        // before anything of the blocked one is copied.
        EXPECT_EQ(campo("Propriedade Rural")->asString(), "Sítio Recanto");
        EXPECT_EQ(campo("Distância Total")->asFloat(), 225.0);

        answer = ui::mrNo;
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The advances page lists the order's advances with their totals on entry, and its buttons
// follow the order's situation.
TEST_F(DetailWindow, AdvancesPageListsTheOrdersAdvancesWithTheirTotalsAndButtonsFollowTheSituation)
{
    // Hides the fixture's method of the same name inside this test, and removes only the bank. It
    // runs at the start as well, in case an earlier run stopped before its end and left the row
    // behind.
    auto limpa = [&] { session->exec(QStringLiteral("DELETE FROM kelmo_fin.banco WHERE codigo_banco = 9901")); };
    limpa();
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.banco (codigo_banco, nome) VALUES (9901, 'ZZ Banco')"));
    // One advance is deducted from the final settlement and the other is not. The two totals
    // therefore differ: 1000 + 250.5 = 1250.5 overall, but 1000 to deduct.
    for (const auto &[id, valor, deduz] : {std::tuple{9900601, 1000.0, 1}, std::tuple{9900602, 250.5, 0}})
        session->exec(QStringLiteral("INSERT INTO kelmo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado,\n"
                                     "       data_pagamento, valor, tipo, favorecido, codigo_banco, agencia, conta_corrente, deduz_acerto_final)\n"
                                     "VALUES (%1, %2, SYSDATE, %3, 'COMPRA', 'ZZ Favorecido', 9901, '1234', '98765', %4)")
                          .arg(id)
                          .arg(pendente)
                          .arg(valor)
                          .arg(deduz));
    abre([&](TF_OrdemCompraDetalhe *d) {
        d->Adiantamento->Q_Adiantamento->close();           // entering the page reopens it
        d->pgcPaginas->setCurrentWidget(d->tabAdiantamentos);
        ASSERT_TRUE(d->Adiantamento->Q_Adiantamento->isActive());
        EXPECT_EQ(d->Adiantamento->Q_Adiantamento->recordCount(), 2);
        EXPECT_EQ(d->grdAdiantamentos->model()->rowCount(), 2);
        db::Field *total = d->Adiantamento->Q_Total_Adiantamento->fieldByName(QStringLiteral("Valor Total"));
        EXPECT_DOUBLE_EQ(total->asFloat(), 1250.5);
        auto digitos = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\D"))); };   // separators follow the locale
        // With two decimals, 1250.5 is shown as 1.250,50 or 1,250.50 and both become "125050"; the
        // deduction of 1000.00 becomes "100000".
        EXPECT_EQ(digitos(d->edtTotalAdiantamento->text()), "125050");
        EXPECT_EQ(digitos(d->edtDeducaoAdiantamento->text()), "100000");
        for (auto *b : {d->btnIncluiAdiantamento, d->btnAlteraAdiantamento, d->btnExcluiAdiantamento, d->btnGeraTitulo, d->btnImprimeRecibo})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(d->btnGeraTitulo->toolTip(), "Gera Título");
        EXPECT_EQ(testsupport::deadControls(d), QStringList());   // enabled, yet hidden until their actions exist

        // include, alter and delete reach the editor's place only while the situation allows it
        QList<OrdemCompraAdiantamento::Acao> pedidas;
        // Takes the editor's place and notes each requested action, so no dialog opens and the
        // test can count the requests.
        d->editorAdiantamento = [&](OrdemCompraAdiantamento::Acao a, db::Query *) { pedidas << a; };
        d->btnAlteraAdiantamento->click();
        EXPECT_EQ(pedidas, QList{OrdemCompraAdiantamento::Acao::Altera});

        campo("Situação")->setValue(QStringLiteral("CA"));
        // Called by hand because the situation was changed directly in the row; the buttons are
        // worked out again from it here.
        d->Ativa_Adiantamento();
        for (auto *b : {d->btnIncluiAdiantamento, d->btnAlteraAdiantamento, d->btnExcluiAdiantamento})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // Generating a title does not follow the rule of the three buttons above and stays
        // available on a cancelled order.
        EXPECT_TRUE(d->btnGeraTitulo->isEnabled());
        // click() does nothing on a disabled button, so the list still holds just the one request
        // made earlier.
        d->btnIncluiAdiantamento->click();
        EXPECT_EQ(pedidas.size(), 1);
        // Puts back the situation the order had when it was opened, before the window is closed.
        campo("Situação")->setValue(QStringLiteral("PE"));
        answer = ui::mrNo;
        EXPECT_TRUE(d->closeForm());
    });
    limpa();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Sair asks "Dados alterados" only for a change a save would write: showing an order fills its
// situation's description and the producer's name, which no save writes, and a field written
// back with its own value is no change.
TEST_F(DetailWindow, SairAsksOnlyWhenTheRowHoldsAChangeToSave)
{
    constexpr qint64 aprovada = 9900005;
    // Writes each field's own value back, among them the description that no save writes. A check
    // that only noted an assignment, without comparing values, would ask the question here.
    const auto mesmoValor = [this] {
        for (const char *nome : {"Observação", "Código Assessor", "Descrição Situação"})
            campo(nome)->setValue(campo(nome)->value());
    };
    const auto altera = [this] { campo("Observação")->setValue(QStringLiteral("alterada")); };
    // muda runs inside the open window before Sair is pressed; an empty function means the order
    // is only looked at. pergunta tells whether the question must appear.
    struct Caso { const char *tag; qint64 ordem; std::function<void()> muda; bool pergunta; };
    const Caso casos[] = {
        {"approved-untouched", aprovada, {}, false},
        {"pending-untouched", pendente, {}, false},
        {"own-value-written-back", aprovada, mesmoValor, false},
        {"approved-field-changed", aprovada, altera, true},
        {"pending-field-changed", pendente, altera, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.tag);
        // Messages pile up across the cases, so the list is emptied to keep a question of one case
        // out of the next.
        ui::dialogs().clearShown();
        abre([&](TF_OrdemCompraDetalhe *d) {
            if (caso.muda)
                caso.muda();
            // No lets the changed cases close without saving, which is why the stored remark is
            // still empty after the loop.
            answer = ui::mrNo;
            d->B_Sair->click();
            EXPECT_FALSE(d->isVisible());
        }, caso.ordem);
        QStringList perguntas;
        for (const ui::ShownMessage &m : ui::dialogs().shown())
            perguntas << m.text;
        // Looks for the exact question and tolerates other messages, but prints them all when the
        // check fails.
        EXPECT_EQ(perguntas.contains(QStringLiteral("Dados alterados. Deseja gravar o registro?")), caso.pergunta) << perguntas.join('|').toStdString();
        // Once the window has gone, the row must no longer be in edit, with or without a question.
        EXPECT_EQ(F_OrdemCompra->MainTable.state(), db::DataSetState::Browse);
        // The next case needs a new form with a freshly read row. The pointer is cleared at once
        // because it would otherwise still point to the deleted form.
        delete F_OrdemCompra;
        F_OrdemCompra = nullptr;
    }
    EXPECT_TRUE(noBanco("observacao").isNull());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Each page made current in turn, as a user goes through them: every control offered acts.
TEST_F(DetailWindow, EveryPageOffersOnlyControlsThatAct)
{
    abre([&](TF_OrdemCompraDetalhe *d) {
        // Goes by index and not by name, so a page added later is covered without a change here.
        for (int i = 0; i < d->pgcPaginas->count(); ++i) {
            d->pgcPaginas->setCurrentIndex(i);
            // Asked again on each page, because entering a page can enable controls that were
            // disabled before. The message names the page on which a control without an action was
            // found.
            EXPECT_EQ(testsupport::deadControls(d), QStringList()) << d->pgcPaginas->tabText(i).toStdString();
        }
        answer = ui::mrNo;
        EXPECT_TRUE(d->closeForm());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Rows still open in the pages that write each row themselves are posted, and so written, when
// the window closes, even when the order itself is not saved; a row their rules refuse keeps the
// window open for a correction.
TEST_F(DetailWindow, ClosingWritesThePaymentFormAndLotRowsStillOpen)
{
    constexpr qint64 lote = 9900779;
    // Removes the payment form and the title species this test adds. Called at the start for
    // leftovers and at the end for its own rows.
    auto limpaTeste = [&] {
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.forma_pagamento WHERE codigo_forma_pagamento = 9906"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.especie_titulo WHERE sequencial_especie_titulo = 9906"));
    };
    limpaTeste();
    session->exec(QStringLiteral("INSERT INTO kelmo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) "
                                 "VALUES (9906, 'ZZ 30 dias', 30, 'PR')"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
                                 "VALUES (9906, 'ZZFC', 'ZZ ao fechar')"));
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia) "
                                 "VALUES (%1, %2, 1, 1)").arg(lote).arg(pendente));
    abre([&](TF_OrdemCompraDetalhe *d) {
        db::Query *formas = d->FormaPagamento->Q_Forma_Pagamento;
        // Fills a new payment row the way the window does, through its include button's handler
        // and the two choices, and leaves it unposted. The close has to deal with that open row.
        auto novaForma = [&](double percentual) {
            d->onIncluiFormaPagamentoClick();
            d->FormaPagamento->formaPagamentoEscolhida(9906, false);
            d->FormaPagamento->especieEscolhida(QStringLiteral("ZZFC"));
            formas->fieldByName(QStringLiteral("Percentual"))->setValue(percentual);
        };
        // refused on close: the row and the window stay, the flag of a shown window too
        novaForma(100.5);
        answer = ui::mrNo;
        // Closing tries to post the row, and 100.5 breaks the 100% limit. The refusal has to reach
        // closeForm() as false, or the window would go away with the row still unwritten.
        EXPECT_FALSE(d->closeForm());
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(lastMessage(), "Soma do Percentual não deve ultrapassar 100%");
        // Still the same inserted row, so the percentage can be corrected in place below without
        // calling novaForma() again.
        EXPECT_EQ(formas->state(), db::DataSetState::Insert);
        EXPECT_EQ(gerarRegistros(), 1);

        formas->fieldByName(QStringLiteral("Percentual"))->setValue(100);
        // Moves to the test's own lot first, as edit() works on the current row. Asserted, since
        // otherwise a different lot could be changed.
        ASSERT_TRUE(d->Q_LoteAbate->locate(QStringLiteral("ID_LOTE_ABATE"), lote));
        // Left in edit on purpose, so the closing has an open lot row to write besides the payment
        // row.
        d->Q_LoteAbate->edit();
        d->Q_LoteAbate->fieldByName(QStringLiteral("OBSERVACOES_ACERTO"))->setValue(QStringLiteral("acertar na sexta"));
        answer = ui::mrNo;                                  // the order itself is not saved
        EXPECT_TRUE(d->closeForm());
    });
    // Both rows are stored although the order's question was answered No: that answer concerns the
    // order's own row and does not undo what these pages write.
    EXPECT_EQ(session->value(QStringLiteral("SELECT porcentagem FROM kelmo_pec.forma_pagamento_ordem_compra "
                                            "WHERE id_ordem_compra_gado = %1 AND codigo_forma_pagamento = 9906").arg(pendente)).toDouble(),
              100.0);
    EXPECT_EQ(session->value(QStringLiteral("SELECT observacoes_acerto FROM kelmo_pec.lote_abate WHERE id_lote_abate = %1").arg(lote)).toString(),
              "acertar na sexta");
    EXPECT_EQ(gerarRegistros(), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    limpaTeste();
}

// What the window takes from the company and the adviser when shown: the approver in the header,
// the hidden item's key and whether the items show the adviser's commission per species.
TEST_F(DetailWindow, ShowingTakesTheApproverTheCompanysKeyAndTheAdvisersCommission)
{
    keep("kelmo_pec.parametros", "funcao");
    // The third argument picks the adviser's row by condition; the adviser of the pending order is
    // entity 3101.
    keep("kelmo_pec.assessor_pecuario", "id_tipo_comissao", "id_entidade = 3101");
    auto limpaTeste = [&] { session->exec(QStringLiteral("DELETE FROM kelmo_pec.tipo_comissao WHERE id_tipo_comissao = 9900002")); };
    limpaTeste();
    // A commission type set per species, which the second case gives to the adviser.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.tipo_comissao (id_tipo_comissao, descricao, metodo_calculo, tipo_valor_percentual, "
                                 "alterar_aliquota_negociacao) VALUES (9900002, 'ZZ por especie', 'P', 'E', 0)"));
    session->exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET usuario_aprovacao = 'APROVADOR1' WHERE id_ordem_compra_gado = %1")
                      .arg(pendente));
    // Two settings read on show are varied together: funcao decides the shortcut in tecla,
    // tipoComissao decides whether the commission column is shown.
    struct Caso
    {
        const char *tag;
        const char *funcao;                                 // NULL: none set
        QKeySequence tecla;
        int tipoComissao;
        bool comissao;
    };
    // Without a key from the company the shortcut stays the one of the design, Ctrl+Shift+F12;
    // with one, the company's replaces it.
    const Caso casos[] = {
        {"no-key-keeps-the-designs-fixed-commission", nullptr, QKeySequence(QStringLiteral("Ctrl+Shift+F12")), 2, false},
        {"companys-key-commission-per-species", "Ctrl+Alt+F9", QKeySequence(QStringLiteral("Ctrl+Alt+F9")), 9900002, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        // A key is wrapped in quotes, while its absence goes in as a bare NULL; quoting both would
        // store the word itself as the key.
        session->exec(QStringLiteral("UPDATE kelmo_pec.parametros SET funcao = %1 WHERE codigo_empresa = 1")
                          .arg(c.funcao ? QStringLiteral("'%1'").arg(QLatin1String(c.funcao)) : QStringLiteral("NULL")));
        session->exec(QStringLiteral("UPDATE kelmo_pec.assessor_pecuario SET id_tipo_comissao = %1 WHERE id_entidade = 3101").arg(c.tipoComissao));
        // Opened only after both updates, because the window takes these settings when it is
        // shown.
        abre([&](TF_OrdemCompraDetalhe *d) {
            EXPECT_EQ(d->edtUsuarioAprovacao->text(), "APROVADOR1");
            EXPECT_TRUE(d->edtUsuarioAprovacao->isVisibleTo(d));
            EXPECT_EQ(d->lotes->pesagens->Visualizar1->shortcut(), c.tecla);
            const int coluna = d->grdItens->columnIndex(QStringLiteral("ALIQUOTA_COMISSAO"));
            // Stops here when the grid has no such column, as the index is used to reach into the
            // column list next.
            ASSERT_GE(coluna, 0);
            EXPECT_EQ(d->grdItens->columns().at(coluna).visible, c.comissao);
            // The column's own flag and the state of the view are checked separately, since
            // setting the flag alone would not prove that the grid applied it.
            EXPECT_EQ(d->grdItens->isColumnHidden(coluna), !c.comissao);
            answer = ui::mrNo;
            EXPECT_TRUE(d->closeForm());
        });
        // Each case starts with a new form, so the second one cannot pass or fail on what the
        // first had loaded.
        delete F_OrdemCompra;
        F_OrdemCompra = nullptr;
    }
    limpaTeste();
}
