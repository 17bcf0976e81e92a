/*
 * Drives the bank list and its editor through clicks and typed text, then compares the widgets,
 * the messages shown and the rows of kelmo_fin.banco. Forms run modally inside the click that
 * opens them, so a test registers its onModal handlers first, clicks next, and checks the stored
 * result once the click returns. Handlers nest in the same way: the editor's handler clicks a
 * button whose dialog another handler serves. Questions take their reply from answers, while
 * errors and messages() hold what the user was told.
 */
#include "BancoFixture.h"

#include "payables/banks/TF_BancoDetalheCheque.h"
#include "payables/banks/TF_BancoNomeProcedureBoleto.h"

// The banks go in as 9002 and then 9001, so an ascending list shows sorting and not insertion
// order. The second half builds a new list under restricted rights.
TEST_F(BancoTest, ListShowsBanksByCodeAndFollowsTheUsersRights)
{
    addBank(9002, QStringLiteral("SEGUNDO"));
    addBank(9001, QStringLiteral("PRIMEIRO"));
    showList();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Banco"));
    EXPECT_FALSE(list->B_Filtro->isVisible());
    QStringList codes;
    for (int r = 0; r < list->MainTable.recordCount(); ++r)
        codes << list->MainTable.valueAt(r, list->MainTable.fieldByName(QStringLiteral("CODIGO_BANCO"))->index()).toString();
    // Compares the last two codes alone, which leaves room for other banks with lower codes in the
    // table.
    EXPECT_EQ(codes.mid(codes.size() - 2), (QStringList{QStringLiteral("9001"), QStringLiteral("9002")}));
    gotoBank(9001);
    EXPECT_EQ(list->MainTable.fieldByName(QStringLiteral("NOME_CONTA_CORRENTE"))->asString(), QStringLiteral("CONTA TESTE DOIS"));
    EXPECT_TRUE(list->B_Novo->isEnabled());
    EXPECT_TRUE(list->B_Exclui->isEnabled());
    list->close();

    // The no_ columns take a right away when they hold 1: with 1, 0, 1 the new and delete buttons
    // go off while change stays on.
    session->exec(QStringLiteral("INSERT INTO kelmo.direito_usuario (usuario, no_insert, no_update, no_delete)"
                                 " VALUES (kelmo.usuario_sessao(), 1, 0, 1)"));
    // The old list is destroyed before create() puts the new one in F_Banco, and list then takes
    // ownership of it. The button checks below therefore concern a list built after the rights row
    // existed.
    list.reset();
    ui::Form::create(F_Banco, nullptr);
    list.reset(F_Banco);
    showList();
    EXPECT_FALSE(list->B_Novo->isEnabled());
    EXPECT_FALSE(list->B_Exclui->isEnabled());
    EXPECT_TRUE(list->B_Altera->isEnabled());
}

// Without the update right the bank opens for viewing with its save off; the save handler reached
// anyway is refused where the row is written and the bank stays as stored.
TEST_F(BancoTest, UserWithoutTheUpdateRightCannotStoreABankChange)
{
    addBank(9001, QStringLiteral("PRIMEIRO"));
    session->exec(QStringLiteral("INSERT INTO kelmo.direito_usuario (usuario, no_insert, no_update, no_delete)"
                                 " VALUES (kelmo.usuario_sessao(), 0, 1, 0)"));
    showList();
    gotoBank(9001);
    bool chequeShown = false;
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        EXPECT_FALSE(e->B_Grava->isEnabled());
        // The change is made in the list's table, because the editor saves that table's current
        // row.
        list->MainTable.fieldByName(QStringLiteral("NOME"))->setValue(QStringLiteral("RENOMEADO"));
        // The handler is called directly, as click() on a disabled button does nothing and the
        // refusal at the write would not be reached.
        e->B_GravaClick();
        EXPECT_TRUE(e->isVisible()) << "a refused save keeps the editor open";
        e->B_Sair->click();
    });
    onModal<TF_BancoDetalheCheque>("F_BancoDetalheCheque", [&](TF_BancoDetalheCheque *c) {
        chequeShown = true;
        c->B_Sair->click();
    });
    list->B_Altera->click();
    EXPECT_EQ(errors, QStringList{QStringLiteral("Usuário sem permissão para esta operação!")});
    errors.clear();
    EXPECT_FALSE(chequeShown) << "the cheque layout opens on a stored bank only";
    // The refused save must leave no transaction open, or later statements on this connection
    // would fall into it.
    EXPECT_FALSE(session->database().inTransaction());
    EXPECT_EQ(db(QStringLiteral("SELECT nome FROM kelmo_fin.banco WHERE codigo_banco = 9001")).toString(), QStringLiteral("PRIMEIRO"));
}

TEST_F(BancoTest, NewBankIsStoredWithItsAccountAndDefaultChequeLayout)
{
    showList();
    bool chequeShown = false;
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        EXPECT_EQ(e->pgcBanco->currentWidget(), e->TS_PagamentoEletronico);
        type(e->E_Codigo, QStringLiteral("9001"));
        type(e->E_Nome, QStringLiteral("banco teste"));
        EXPECT_EQ(e->E_Nome->text(), QStringLiteral("BANCO TESTE"));
        type(e->E_NumeroConta, QStringLiteral("T-100"));
        // Moving the focus out of the account number looks the account up: T-100 gives the name
        // checked next and 99001 in the stored row.
        leave(e->E_HomePage);
        EXPECT_EQ(e->E_NomeConta->text(), QStringLiteral("CONTA TESTE UM"));
        e->B_Grava->click();
        // Already true here, because the cheque layout opens and closes within the save click; the
        // editor closes after it.
        EXPECT_TRUE(chequeShown);
        EXPECT_FALSE(e->isVisible());
    });
    onModal<TF_BancoDetalheCheque>("F_BancoDetalheCheque", [&](TF_BancoDetalheCheque *c) {
        chequeShown = true;
        // the bank is stored before the cheque layout opens, and the editor is still open
        EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.banco WHERE codigo_banco = 9001")).toInt(), 1);
        EXPECT_TRUE(F_BancoDetalhe->isVisible());
        c->B_Sair->click();
    });
    list->B_Novo->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Nothing was typed for the last four values, so 1/0/0/0 are the defaults a new bank gets for
    // cheques, lines, value line and year column.
    EXPECT_EQ(db(QStringLiteral("SELECT nome || '/' || sequencial_conta_corrente || '/' || quantidade_cheques || '/'"
                                " || quantidade_linhas || '/' || linha_valor || '/' || coluna_ano_cheque3"
                                " FROM kelmo_fin.banco WHERE codigo_banco = 9001"))
                  .toString(),
              QStringLiteral("BANCO TESTE/99001/1/0/0/0"));
    // Leaving through a successful save has nothing pending, so the closing question does not
    // appear.
    EXPECT_TRUE(messages(ui::MessageKind::Confirmation).isEmpty());
}

// The bank starts with account 99002, as addBank stores it. An unknown number empties the name
// shown but does not touch the account key, so the save keeps 99002.
TEST_F(BancoTest, AccountNumberOfNoAccountKeepsTheBanksAccount)
{
    addBank(9001, QStringLiteral("PRIMEIRO"));
    showList();
    gotoBank(9001);
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        type(e->E_NumeroConta, QStringLiteral("NAO-EXISTE"));
        leave(e->E_Nome);
        EXPECT_EQ(e->E_NomeConta->text(), QString());
        e->B_Grava->click();
    });
    onModal<TF_BancoDetalheCheque>("F_BancoDetalheCheque", [](TF_BancoDetalheCheque *c) { c->B_Sair->click(); });
    list->B_Altera->click();
    EXPECT_EQ(db(QStringLiteral("SELECT sequencial_conta_corrente FROM kelmo_fin.banco WHERE codigo_banco = 9001")).toInt(), 99002);
}

TEST_F(BancoTest, AccountLookUpListsTheBanksAccountsAndFillsTheName)
{
    addBank(9001, QStringLiteral("PRIMEIRO"));
    showList();
    gotoBank(9001);
    int listed = -1;
    onModal<TF_PesquisaGlobal5>(lookup->objectName(), [&](TF_PesquisaGlobal5 *l) {
        listed = l->Query.recordCount();
        // ASSERT returns from this lambda alone, not from the test body.
        ASSERT_TRUE(l->Query.locate(QStringLiteral("Número Conta"), QStringLiteral("T-100")));
        l->B_OKClick();
    });
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        e->b_conta->click();
        EXPECT_EQ(e->E_NomeConta->text(), QStringLiteral("CONTA TESTE UM"));
        e->B_Grava->click();
    });
    onModal<TF_BancoDetalheCheque>("F_BancoDetalheCheque", [](TF_BancoDetalheCheque *c) { c->B_Sair->click(); });
    list->B_Altera->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(listed, 2);
    // The key moved from 99002 to 99001, the account of T-100, though no number was typed in the
    // editor.
    EXPECT_EQ(db(QStringLiteral("SELECT sequencial_conta_corrente FROM kelmo_fin.banco WHERE codigo_banco = 9001")).toInt(), 99001);
}

// One answer to the editor's closing question, with the linha_valor expected in the database
// afterwards: 7 is the line typed in the dialog, 3 the one stored before.
struct ChequeCase
{
    const char *tag;
    int closeAnswer;
    int storedLine;
};

// The values dialog edits the bank's row in place, so its own cancel button does not take the
// typed 7 back. The row stays changed until the editor is closed: No returns it to 3, Yes stores
// 7.
TEST_F(BancoTest, ChequePositionStaysInTheRowAndTheClosingQuestionDecides)
{
    addBank(9001, QStringLiteral("PRIMEIRO"));
    // The order matters, as both passes use the same bank. The discarding case leaves 3 for the
    // next one; run after the storing case, it would find 7 where it expects 3.
    const ChequeCase cases[] = {
        {"cancel-in-dialog-keeps-line-no-discards", ui::mrNo, 3},
        {"cancel-in-dialog-keeps-line-yes-stores", ui::mrYes, 7},
    };
    showList();
    for (const ChequeCase &c : cases) {
        SCOPED_TRACE(c.tag);
        // Drops the messages of the previous pass, since the check below expects exactly two
        // questions.
        ui::dialogs().clearShown();
        gotoBank(9001);
        onModal<TF_BancoDetalheChequeValores>("F_BancoDetalheChequeValores", [&](TF_BancoDetalheChequeValores *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Informe os valores..."));
            type(d->SE_Linha, QStringLiteral("7"));
            leave(d->SE_Coluna);
            d->B_Cancela->click();
        });
        onModal<TF_BancoDetalheCheque>("F_BancoDetalheCheque", [&](TF_BancoDetalheCheque *ch) {
            ch->B_Valor->click();
            EXPECT_EQ(list->MainTable.fieldByName(QStringLiteral("LINHA_VALOR"))->asInteger(), 7);
            ch->B_Sair->click();
        });
        onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
            e->pgcBanco->setCurrentWidget(e->TS_Modelos);
            answers = {ui::mrCancel};                       // the first closing question keeps it open
            e->B_Cheque->click();
            EXPECT_TRUE(e->isVisible());
            // Set after the first question has used up its cancel, so this answer goes to the
            // question raised by B_Sair.
            answers = {c.closeAnswer};
            e->B_Sair->click();
            EXPECT_FALSE(e->isVisible());
        });
        list->B_Altera->click();
        EXPECT_EQ(messages(ui::MessageKind::Confirmation),
                  (QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                               QStringLiteral("Dados alterados. Deseja gravar o registro?")}));
        EXPECT_EQ(db(QStringLiteral("SELECT linha_valor FROM kelmo_fin.banco WHERE codigo_banco = 9001")).toInt(), c.storedLine);
        EXPECT_FALSE(list->MainTable.updatesPending());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The dialog's Ok puts the name into the row being edited and no further; the editor's save is
// what sends it to the database.
TEST_F(BancoTest, ProcedureNameIsStoredByTheEditorsSave)
{
    addBank(9001, QStringLiteral("PRIMEIRO"));
    showList();
    gotoBank(9001);
    onModal<TF_BancoNomeProcedureBoleto>("F_BancoNomeProcedureBoleto", [&](TF_BancoNomeProcedureBoleto *d) {
        type(d->E_Procedure, QStringLiteral("kelmo_fin.imprime_boleto_teste"));
        d->B_Ok->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(list->MainTable.state(), db::DataSetState::Edit);
        // NVL shows a null column as '-', so this proves the name has not been stored although the
        // dialog has closed.
        EXPECT_EQ(db(QStringLiteral("SELECT NVL(procedure_imprime_boleto, '-') FROM kelmo_fin.banco WHERE codigo_banco = 9001")).toString(),
                  QStringLiteral("-"));
    });
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        e->B_Boleto->click();
        EXPECT_TRUE(e->isVisible());
        e->B_Grava->click();
    });
    onModal<TF_BancoDetalheCheque>("F_BancoDetalheCheque", [](TF_BancoDetalheCheque *c) { c->B_Sair->click(); });
    list->B_Altera->click();
    EXPECT_EQ(db(QStringLiteral("SELECT procedure_imprime_boleto FROM kelmo_fin.banco WHERE codigo_banco = 9001")).toString(),
              QStringLiteral("kelmo_fin.imprime_boleto_teste"));
}

TEST_F(BancoTest, DeleteAsksAndAFailedSaveKeepsTheEditorOpen)
{
    addBank(9001, QStringLiteral("PRIMEIRO"));
    addBank(9002, QStringLiteral("SEGUNDO"));
    showList();
    gotoBank(9002);
    answers = {ui::mrNo};
    list->B_Exclui->click();
    EXPECT_EQ(messages(ui::MessageKind::Confirmation), QStringList{QStringLiteral("Deseja excluir registro?")});
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.banco WHERE codigo_banco = 9002")).toInt(), 1);
    // The same delete is asked again with Yes; the count of 1 after the No shows that the question
    // alone removes nothing.
    answers = {ui::mrYes};
    list->B_Exclui->click();
    EXPECT_EQ(db(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.banco WHERE codigo_banco = 9002")).toInt(), 0);

    // a code already taken: the save fails, the cheque layout does not open, the typed values stay
    bool chequeShown = false;
    onModal<TF_BancoDetalheCheque>("F_BancoDetalheCheque", [&](TF_BancoDetalheCheque *c) {
        chequeShown = true;
        c->B_Sair->click();
    });
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        type(e->E_Codigo, QStringLiteral("9001"));
        type(e->E_Nome, QStringLiteral("REPETIDO"));
        e->B_Grava->click();
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(e->isVisible());
        EXPECT_FALSE(chequeShown);
        EXPECT_EQ(e->E_Nome->text(), QStringLiteral("REPETIDO"));
        // The typed values are still pending, so leaving raises the closing question, and No drops
        // them.
        answers = {ui::mrNo};
        e->B_Sair->click();
    });
    list->B_Novo->click();
    EXPECT_EQ(db(QStringLiteral("SELECT nome FROM kelmo_fin.banco WHERE codigo_banco = 9001")).toString(), QStringLiteral("PRIMEIRO"));
    EXPECT_FALSE(session->database().inTransaction());
}

// Creating a list also points the global F_BancoDetalhe at that list's editor. With two lists
// alive the pointer belongs to the newer one, and destroying the older must neither delete that
// editor nor clear the pointer.
TEST_F(BancoTest, ClosingAnOlderListLeavesTheNewerListsEditorInPlace)
{
    addBank(9001, QStringLiteral("PRIMEIRO"));
    showList();
    std::unique_ptr<TF_Banco> newer(ui::Form::create(F_Banco, nullptr));
    TF_BancoDetalhe *newerEditor = F_BancoDetalhe;
    ASSERT_NE(newerEditor, nullptr);
    // QPointer turns null when its object is deleted, which comparing raw pointers would not
    // reveal.
    QPointer<TF_BancoDetalhe> watch(newerEditor);
    list.reset(); // the older list closes
    ASSERT_FALSE(watch.isNull());
    EXPECT_EQ(F_BancoDetalhe, newerEditor);

    newer->show();
    ASSERT_TRUE(newer->MainTable.locate(QStringLiteral("CODIGO_BANCO"), 9001));
    // Stays null if the editor does not open, so the comparison after the click also proves that
    // the handler ran.
    TF_BancoDetalhe *opened = nullptr;
    onModal<TF_BancoDetalhe>("F_BancoDetalhe", [&](TF_BancoDetalhe *e) {
        opened = e;
        EXPECT_EQ(e->E_Nome->text(), QStringLiteral("PRIMEIRO"));
        e->close();
    });
    newer->B_Altera->click();
    EXPECT_EQ(opened, newerEditor);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}
