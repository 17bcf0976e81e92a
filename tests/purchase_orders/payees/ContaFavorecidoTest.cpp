// Payee accounts of the fixture's pending order (owner entity 3001, code 6001): the save rules
// with their messages, the register account found or created, the owner's supplier bank data and
// person type, the delete, the inactive-account check and the payee window's save and leave.
#include "CalendarWindow.h"

#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "platform/db/DatabaseError.h"
#include "purchase_orders/advances/DBEditDocumento.h"
#include "purchase_orders/payees/OrdemCompraContaBancaria.h"
#include "purchase_orders/payees/TF_OrdemCompraContaFavorecido.h"

#include <QComboBox>
#include <QTest>

using namespace orders_test;

namespace {

// Key of the planted bank. The clean-up deletes accounts by this code, so accounts made in these
// tests should belong to it.
constexpr int banco = 9901;
constexpr qint64 dono = 3001;
constexpr qint64 fornecedor = 9900001;

// Plants a bank, a supplier record and one account for the order's owner, then opens a payee page
// of its own on the pending order. Tests of this class drive that page directly, without the payee
// window.
class ContaFavorecido : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        // A skip raised in the base `SetUp` only leaves that function; without this check the
        // planting would go on after it.
        if (IsSkipped())
            return;
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.banco (codigo_banco, nome) VALUES (%1, 'ZZ Banco')").arg(banco));
        session->exec(QStringLiteral("INSERT INTO kelmo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc) "
                                     "VALUES (%1, %2, 'ZZ FORNECEDOR', '11222333000181')").arg(fornecedor).arg(dono));
        // an account of the owner at another agency, to see the person type follow the choice
        conta(9900101, "0900", "1111", 1, "J", "11222333000181");
        open();
        // The page takes its order from the current row of the main table, so the row is located
        // before the page is opened.
        ASSERT_TRUE(locate(pendente));
        OrdemCompraContaBancaria::Contexto ctx;
        // Points into the order window's own table and does not copy it, so the window has to
        // outlive the page.
        ctx.ordem = &F_OrdemCompra->MainTable;
        pagina = std::make_unique<OrdemCompraContaBancaria>(std::move(ctx));
        pagina->abre();
    }
    void TearDown() override
    {
        // The page goes first because it holds a pointer into the order window, which belongs to
        // the base fixture.
        pagina.reset();
        CalendarWindow::TearDown();
    }
    void limpa() override
    {
        // Deletes by bank code and not by id, because a save may create accounts whose ids the
        // test did not choose. Accounts go before the supplier and the bank they refer to.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.conta_corrente_entidade WHERE codigo_banco = %1").arg(banco));
        session->exec(QStringLiteral("DELETE FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = %1").arg(fornecedor));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.banco WHERE codigo_banco = %1").arg(banco));
    }
    // Plants an account of the owner at the test bank. A null `ativa` or `cnpj` is stored as SQL
    // NULL, and the tests rely on NULL differing from 0 in `ativa`. The account and agency digits
    // are left out of the insert.
    void conta(qint64 id, const char *agencia, const char *numero, const QVariant &ativa, const char *tipoPessoa, const char *cnpj)
    {
        // Each `arg` call fills the lowest placeholders left, so the calls must keep the order of
        // the columns. `%8` has no quotes in the template because the value brings its own, or is
        // the bare word NULL.
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco, id_entidade, "
                                     "agencia, conta, ativa, tipo_pessoa_favorecido, cnpj_cpf_favorecido, nome) "
                                     "VALUES (%1, %2, %3, '%4', '%5', %6, '%7', %8, 'ZZ conta')")
                          .arg(id).arg(banco).arg(dono).arg(QLatin1String(agencia), QLatin1String(numero))
                          .arg(ativa.isNull() ? QStringLiteral("NULL") : ativa.toString(), QLatin1String(tipoPessoa))
                          .arg(cnpj ? QStringLiteral("'%1'").arg(QLatin1String(cnpj)) : QStringLiteral("NULL")));
    }
    db::Query &q() { return *pagina->Q_AcertoContasBancarias; }
    // Looks the field up at each call, so no field pointer is kept across a reopening of the page.
    db::Field *f(const char *nome) { return q().fieldByName(QString::fromUtf8(nome)); }
    QVariant valor(const QString &sql) { return session->value(sql); }
    // A new payee row with the bank, agency and account typed.
    void novo(const QVariant &codigoBanco, const char *agencia, const char *numero)
    {
        // Leaves the row in insert without posting, so a caller can still change fields. The
        // digits are fixed at 7 and 8, which is where "1234-7" and "5678-8" in the expectations
        // come from. The payee's name, tax number and types remain as the new row brings them.
        q().append();
        f("codigo_banco")->setValue(codigoBanco);
        f("agencia")->setValue(QString::fromUtf8(agencia));
        f("digito_agencia")->setValue(QStringLiteral("7"));
        f("conta")->setValue(QString::fromUtf8(numero));
        f("digito_conta")->setValue(QStringLiteral("8"));
    }
    void grava()
    {
        // The save rules run in the post. If it throws, the apply and commit below are not
        // reached.
        q().post();
        q().applyUpdates();
        q().commitUpdates();
    }

    // Separate from the page inside the detail window: `q()` and `f()` work on this one, `linha()`
    // on the other.
    std::unique_ptr<OrdemCompraContaBancaria> pagina;
};

// The payee window run from the detail window's include button, on the pending order.
class JanelaFavorecido : public ContaFavorecido
{
protected:
    // `naJanela` runs inside the payee window's modal run; the payee list is read after it.
    void inclui(const std::function<void(TF_OrdemCompraContaFavorecido *)> &naJanela)
    {
        // Guards against an empty success: if the payee window never opened, the expectations
        // inside `naJanela` would not run and nothing else would report it.
        bool rodou = false;
        // One handler serves two nested modal runs. The detail window comes first and its include
        // button opens the payee window, which calls the handler again from inside the first call.
        // The references it captures are valid only until `inclui` returns, so a later modal run
        // needs a new handler.
        ui::dialogs().setModalHandler([&](QWidget *window) {
            if (auto *d = qobject_cast<TF_OrdemCompraDetalhe *>(window)) {
                d->btn_NovoContaBancariaClick();
                // Read once the button's click has returned, when the payee window is done but the
                // detail window and its list still exist.
                lidas = d->ContaBancaria->Q_AcertoContasBancarias->recordCount();
                estado = d->ContaBancaria->Q_AcertoContasBancarias->state();
            } else if (auto *p = qobject_cast<TF_OrdemCompraContaFavorecido *>(window)) {
                rodou = true;
                EXPECT_EQ(testsupport::deadControls(p), QStringList());
                naJanela(p);
            }
        });
        // Starts the chain and returns after the modal runs end, which is why `rodou` can be
        // checked on the next line.
        F_OrdemCompra->B_Altera->click();
        EXPECT_TRUE(rodou);
    }
    // Reaches the row through the detail window's global pointer, so it is meant for use inside
    // `naJanela`, while that window is open.
    db::Field *linha(const char *nome)
    {
        return F_OrdemCompraDetalhe->ContaBancaria->Q_AcertoContasBancarias->fieldByName(QString::fromUtf8(nome));
    }
    // Types into the row the include button has already put in insert. It neither posts nor sets
    // the digits.
    void digita(const char *agencia, const char *numero)
    {
        linha("CODIGO_BANCO")->setValue(banco);
        linha("AGENCIA")->setValue(QString::fromUtf8(agencia));
        linha("CONTA")->setValue(QString::fromUtf8(numero));
    }
    // Starts at a count no query returns, so a list that was never read cannot pass for an empty
    // one.
    int lidas = -1;
    db::DataSetState estado = db::DataSetState::Inactive;
};

} // namespace

TEST_F(JanelaFavorecido, SaveWritesTheRowAndTheListComesBackFromTheTable)
{
    inclui([&](TF_OrdemCompraContaFavorecido *p) {
        EXPECT_EQ(p->windowTitle(), "Contas Bancárias do Favorecido");
        digita("4321", "8765");
        // The fields are set from code and not through the edit, so the exit handler that fetches
        // the bank's name is called by hand.
        p->onBancoExit();
        EXPECT_EQ(linha("descricao")->asString(), "ZZ Banco");
        p->B_GravaClick();
        EXPECT_FALSE(p->isVisible());
    });
    EXPECT_EQ(lidas, 1);
    EXPECT_EQ(estado, db::DataSetState::Browse);
    // Joins through the payee row to the register, proving both that the row was stored and that
    // it points to the account with the typed agency.
    EXPECT_EQ(valor(QStringLiteral("SELECT c.agencia FROM kelmo_pec.acerto_conta_bancaria a JOIN kelmo_fin.conta_corrente_entidade c "
                                   "ON c.id_conta_corrente_entidade = a.id_conta_corrente_entidade WHERE a.id_ordem_compra_gado = %1")
                      .arg(pendente)).toString(), "4321");
    EXPECT_EQ(valor(QStringLiteral("SELECT codigo_agencia FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = %1").arg(fornecedor)).toString(),
              "4321");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(JanelaFavorecido, InactiveAccountIsRefusedAndLeavingDiscardsTheRow)
{
    // `ativa` is 0 here, the value that makes the account unusable; the agency and number are the
    // ones typed below.
    conta(9900102, "0901", "2222", 0, "J", nullptr);
    inclui([&](TF_OrdemCompraContaFavorecido *p) {
        digita("0901", "2222");
        p->B_GravaClick();
        EXPECT_EQ(lastMessage(), QStringLiteral("Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser utilizada, por favor verifique."));
        EXPECT_EQ(ui::dialogs().shown().last().caption, "Atenção");
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(linha("AGENCIA")->asString(), "0901");    // still being typed
        // The row is still in insert after the refusal, and leaving has to discard it: `lidas` is
        // then 0 and the table holds no payee of the order.
        p->B_SairClick();
    });
    EXPECT_EQ(lidas, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.acerto_conta_bancaria WHERE id_ordem_compra_gado = %1").arg(pendente)).toInt(), 0);

    // a refusal of the save rules keeps the window open with the row in insert
    inclui([&](TF_OrdemCompraContaFavorecido *p) {
        // No bank has this code, so the refusal comes from the save rules and not from the
        // inactive account check used in the first half.
        linha("CODIGO_BANCO")->setValue(9999);
        p->B_GravaClick();
        EXPECT_EQ(lastMessage(), "ATENÇÃO: Banco Inexistente ou não informado! ");
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(F_OrdemCompraDetalhe->ContaBancaria->Q_AcertoContasBancarias->state(), db::DataSetState::Insert);
        p->close();                                         // closing by the frame drops the row too
    });
    EXPECT_EQ(lidas, 0);
}

TEST_F(ContaFavorecido, NewRowTakesTheOrderOwnerAsPayee)
{
    q().append();
    EXPECT_EQ(f("ID_ORDEM_COMPRA_GADO")->asInteger(), pendente);
    EXPECT_GT(f("id_acerto_conta_bancaria")->asInteger(), 0);
    // Compared with the order's own producer field and not with a literal, so the test follows the
    // fixture's name.
    EXPECT_EQ(f("FAVORECIDO")->asString(), F_OrdemCompra->MainTable.fieldByName(QStringLiteral("Pecuarista"))->asString());
    EXPECT_EQ(f("CNPJ_CPF_FAVORECIDO")->asString(), "52998224725");
    EXPECT_EQ(f("TIPO_CONTA")->asString(), "1");
    // The person type is J although the tax number has eleven digits, so the default is not worked
    // out from the length of the number.
    EXPECT_EQ(f("TIPO_PESSOA_FAVORECIDO")->asString(), "J");
    q().cancel();
}

TEST_F(ContaFavorecido, RefusalsKeepTheRowInInsertAndWriteNothing)
{
    struct Caso { QVariant banco; const char *agencia, *conta, *favorecido, *mensagem; };
    // Each case spoils one value and keeps the others valid, so the message identifies the rule
    // that refused. The bank has two cases, none given and an unknown code, with the same message.
    const Caso casos[] = {
        {QVariant(), "1234", "5678", "ZZ", "ATENÇÃO: Banco Inexistente ou não informado! "},
        {9999, "1234", "5678", "ZZ", "ATENÇÃO: Banco Inexistente ou não informado! "},
        {banco, "1234", "5678", "", "ATENÇÃO: Nome do Favorecido não informado! "},
        {banco, "", "5678", "ZZ", "ATENÇÃO: Agência do Favorecido não informada! "},
        {banco, "1234", "", "ZZ", "ATENÇÃO: Conta Corrente do Favorecido não informada! "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        novo(c.banco, c.agencia, c.conta);
        // The new row already brings the owner's name, so it is overwritten in each case, also
        // where the name is not what is being tested.
        f("FAVORECIDO")->setValue(QString::fromUtf8(c.favorecido));
        EXPECT_THROW(q().post(), db::SilentAbort);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(q().state(), db::DataSetState::Insert);
        EXPECT_EQ(f("agencia")->asString(), QString::fromUtf8(c.agencia));   // the typed values stay
        // Gives up the refused row, so the next `novo` starts from a list without a pending
        // insert.
        q().cancel();
    }
    // The one account counted is the one planted in `SetUp`. A save can create register accounts,
    // so a refused one must be shown not to have done so.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.conta_corrente_entidade WHERE codigo_banco = %1").arg(banco)).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM kelmo_pec.acerto_conta_bancaria WHERE id_ordem_compra_gado = %1").arg(pendente)).toInt(), 0);
}

TEST_F(ContaFavorecido, MissingAccountIsCreatedSilentlyAndTheSupplierTakesTheBankData)
{
    novo(banco, "1234", "5678");
    // The planted account has type J. Choosing F here lets the later count show that the owner's
    // existing accounts change along with the new one.
    f("TIPO_PESSOA_FAVORECIDO")->setValue(QStringLiteral("F"));
    grava();
    EXPECT_TRUE(ui::dialogs().shown().isEmpty());
    // The account's id is chosen by the save, so it is read from the payee row and used to find
    // the register entry below.
    const qint64 id = valor(QStringLiteral("SELECT id_conta_corrente_entidade FROM kelmo_pec.acerto_conta_bancaria "
                                           "WHERE id_ordem_compra_gado = %1").arg(pendente)).toLongLong();
    // Joins the columns into one text to compare them at once: agency 1234 and digit 7, account
    // 5678 and digit 8, then the name, the active flag 1, the owner 3001 and the owner's tax
    // number.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(agencia, '-', digito_agencia, '/', conta, '-', digito_conta, ' ', nome, ' ', ativa, ' ', "
                                   "id_entidade, ' ', cnpj_cpf_favorecido) FROM kelmo_fin.conta_corrente_entidade "
                                   "WHERE id_conta_corrente_entidade = %1").arg(id)).toString(),
              "1234-7/5678-8 Favorecido 1 3001 52998224725");
    // The supplier record was planted without bank data, so the bank, agency, account, digits and
    // account type found here come from the save.
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT(codigo_banco, ' ', codigo_agencia, '-', digito_agencia, ' ', conta_corrente_fornecedor, '-', "
                                   "digito_conta_corrente, ' ', tipo_conta) FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = %1")
                      .arg(fornecedor)).toString(),
              "9901 1234-7 5678-8 1");
    // "Pessoa Física" chosen for this row: every account of the owner follows
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.conta_corrente_entidade WHERE id_entidade = %1 "
                                   "AND tipo_pessoa_favorecido <> 'F'").arg(dono)).toInt(), 0);

    // Reopens the page to read the stored row back, instead of checking values left in memory by
    // the insert.
    pagina->abre();
    ASSERT_EQ(q().recordCount(), 1);
    EXPECT_EQ(f("descricao")->asString(), "ZZ Banco");
    EXPECT_EQ(f("tipo_conta")->asString(), "Poupança");     // the register keeps no account type for it

    // the delete asks, removes the payee row only: another payee of the order (stored behind the
    // page's back) and another order's stay
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado, "
                                 "id_conta_corrente_entidade) VALUES (9900901, %1, %2), (9900902, 9900005, %2)").arg(pendente).arg(id));
    // `answer` is the reply to the confirmation. With No the row stays, so the same row can be
    // deleted with Yes just after.
    answer = ui::mrNo;
    pagina->exclui();
    EXPECT_EQ(q().recordCount(), 1);
    answer = ui::mrYes;
    pagina->exclui();
    EXPECT_EQ(lastMessage(), QStringLiteral("Deseja reamlmente excluir a conta bancária do favorecido selecionada?"));
    // Only the two rows inserted directly remain. The id of the deleted payee would appear in this
    // list if the delete had not reached the table.
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(id_acerto_conta_bancaria ORDER BY 1) FROM kelmo_pec.acerto_conta_bancaria "
                                   "WHERE id_ordem_compra_gado IN (%1, 9900005)").arg(pendente)).toString(),
              "9900901,9900902");
    // Deleting the payee undoes neither the register account the save created nor the bank data it
    // gave the supplier.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.conta_corrente_entidade WHERE id_conta_corrente_entidade = %1").arg(id)).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT codigo_agencia FROM kelmo_mat.fornecedor WHERE codigo_fornecedor = %1").arg(fornecedor)).toString(), "1234");
}

TEST_F(ContaFavorecido, ExistingAccountIsLinkedAndKeepsItsTaxNumberWhenTheRowHasNone)
{
    // Agency and number are those of the planted account 9900101. The digits differ, since `novo`
    // types 7 and 8 and the planted account has none, yet the account is still expected to match.
    novo(banco, "0900", "1111");
    // A new row starts with the owner's tax number, which has to be cleared to try the case of a
    // row without one.
    f("CNPJ_CPF_FAVORECIDO")->clear();
    grava();
    EXPECT_EQ(valor(QStringLiteral("SELECT id_conta_corrente_entidade FROM kelmo_pec.acerto_conta_bancaria WHERE id_ordem_compra_gado = %1")
                        .arg(pendente)).toLongLong(), 9900101);
    EXPECT_EQ(valor(QStringLiteral("SELECT cnpj_cpf_favorecido FROM kelmo_fin.conta_corrente_entidade WHERE id_conta_corrente_entidade = 9900101"))
                  .toString(), "11222333000181");
    // Still only the planted account, so the save linked it and made no second one.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.conta_corrente_entidade WHERE codigo_banco = %1").arg(banco)).toInt(), 1);

    // a tax number typed replaces the account's
    q().edit();
    f("CNPJ_CPF_FAVORECIDO")->setValue(QStringLiteral("52998224725"));
    grava();
    EXPECT_EQ(valor(QStringLiteral("SELECT cnpj_cpf_favorecido FROM kelmo_fin.conta_corrente_entidade WHERE id_conta_corrente_entidade = 9900101"))
                  .toString(), "52998224725");
}

TEST_F(ContaFavorecido, InactiveRegisterAccountFailsTheCheck)
{
    conta(9900102, "0901", "2222", 0, "J", nullptr);
    conta(9900103, "0902", "3333", QVariant(), "J", nullptr);
    // Only a match on agency, number, bank and entity with `ativa` at 0 fails. The calls below
    // change one condition at a time: an unset flag, an unknown number and another entity, and
    // each of them passes.
    EXPECT_FALSE(OrdemCompraContaBancaria::ValidaContaFavorecido(QStringLiteral("0901"), QStringLiteral("2222"), banco, dono));
    EXPECT_TRUE(OrdemCompraContaBancaria::ValidaContaFavorecido(QStringLiteral("0902"), QStringLiteral("3333"), banco, dono));  // Null: active
    EXPECT_TRUE(OrdemCompraContaBancaria::ValidaContaFavorecido(QStringLiteral("0901"), QStringLiteral("9999"), banco, dono));  // not in the register
    EXPECT_TRUE(OrdemCompraContaBancaria::ValidaContaFavorecido(QStringLiteral("0901"), QStringLiteral("2222"), banco, 3002));  // another entity
}

TEST(ValorContrato, FormattedWithTheCurrencyMask)
{
    // The comma in the mask asks for thousands grouping, and the zeros after the point set the
    // decimals. So 1234567.5 gives two decimals with groups, while "0.000" turns 1234.5 into
    // "1234,500" without them. The separators in the result are the Brazilian ones.
    EXPECT_EQ(OrdemCompraContaBancaria::ValorContratoGetText(1234567.5, QStringLiteral(",0.00")), "1.234.567,50");
    EXPECT_EQ(OrdemCompraContaBancaria::ValorContratoGetText(1234.5, QStringLiteral("0.000")), "1234,500");
    // A null value gives an empty text, not a formatted zero.
    EXPECT_EQ(OrdemCompraContaBancaria::ValorContratoGetText(QVariant(), QStringLiteral(",0.00")), "");
}

namespace {

// The payee window with the global look-up the host creates at load; `escolhe` answers it.
class PesquisaFavorecido : public JanelaFavorecido
{
protected:
    void SetUp() override
    {
        JanelaFavorecido::SetUp();
        // Needed again at this level: a return from the parent's `SetUp` does not end this one.
        if (IsSkipped())
            return;
        // Fills the global pointer the payee window searches through, so it must run before that
        // window opens the look-up.
        ui::Form::create(F_PesquisaGlobal5, nullptr);
        // the owner's supplier data at a bank, agency and account no account of the owner holds
        session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET codigo_banco = %1, codigo_agencia = '0500', digito_agencia = '1', "
                                     "conta_corrente_fornecedor = '3333', digito_conta_corrente = '2', tipo_conta = 1 "
                                     "WHERE codigo_fornecedor = %2").arg(banco).arg(fornecedor));
    }
    void TearDown() override
    {
        // The global is set back to null after the delete, so neither a later test nor the next
        // teardown meets a dangling pointer. Deleting null does nothing, which covers a skipped
        // `SetUp`.
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = nullptr;
        JanelaFavorecido::TearDown();
    }
    // Inside the payee window: the look-up searches `texto` on its `coluna` and takes the one row found.
    void escolhe(const QString &coluna, const QString &texto, QStringList *colunas = nullptr)
    {
        // Captures by value because the handler runs after `escolhe` has returned; only the list
        // behind `colunas` must still exist then. It replaces the handler set by `inclui`, which
        // by now has already delivered the payee window.
        ui::dialogs().setModalHandler([=](QWidget *w) {
            auto *l = qobject_cast<TF_PesquisaGlobal5 *>(w);
            if (!l)
                return;
            if (colunas)
                for (int i = 0; i < l->cbxColuna->count(); ++i)
                    *colunas << l->cbxColuna->itemText(i);
            // The look-up shows its column captions in capitals, so "Agência" is searched as
            // "AGÊNCIA". A caption that is not found gives -1, which leaves the combo without a
            // selection.
            l->cbxColuna->setCurrentIndex(l->cbxColuna->findText(coluna.toUpper()));
            l->cbxOperador->setCurrentIndex(l->cbxOperador->findText(QStringLiteral("=")));
            l->Word_Search->setText(texto);
            l->B_Localiza->click();
        });
    }
};

} // namespace

// "Pesquisa Bancos" lists the owner's accounts and then the owner's supplier data; a chosen row
// fills the payee, the bank with its name, the account and the person type, under its mask.
TEST_F(PesquisaFavorecido, PayeeAccountSearchFillsTheRowFromTheChosenAccount)
{
    inclui([&](TF_OrdemCompraContaFavorecido *p) {
        QStringList colunas;
        // "ZZ FORNECEDOR" is the supplier's name, while the planted account is called "ZZ conta",
        // so this search can only find the row made from the supplier data.
        escolhe(QStringLiteral("Favorecido"), QStringLiteral("ZZ FORNECEDOR"), &colunas);
        // `isVisibleTo` asks whether the button would show with its window, so the check does not
        // depend on the window being on screen.
        ASSERT_TRUE(p->btnBuscaContaFavorecido->isVisibleTo(p));
        p->btnBuscaContaFavorecido->click();
        EXPECT_EQ(colunas, (QStringList{"BANCO", "DESCRIÇÃO", "AGÊNCIA", "DÍGITO AGÊNCIA", "CONTA", "DÍGITO CONTA", "FAVORECIDO", "CNPJ/CPF",
                                        "CÓDIGO FAVORECIDO", "TIPO CONTA", "TIPO PESSOA", "ID CONTA CORRENTE", "SEQ"}));
        EXPECT_EQ(linha("FAVORECIDO")->asString(), "ZZ FORNECEDOR");
        EXPECT_EQ(linha("CNPJ_CPF_FAVORECIDO")->asString(), "11222333000181");
        EXPECT_EQ(linha("CODIGO_BANCO")->asInteger(), banco);
        EXPECT_EQ(linha("id_conta_corrente_entidade")->asInteger(), 9900101) << "the owner's active account it came with";
        // Agency 0500 and account 3333 exist only in the supplier record, so these values prove
        // which row was taken, even though the account id above belongs to the owner's registered
        // account.
        EXPECT_EQ(QStringList({linha("AGENCIA")->asString(), linha("DIGITO_AGENCIA")->asString(), linha("CONTA")->asString(),
                               linha("DIGITO_CONTA")->asString()}),
                  (QStringList{"0500", "1", "3333", "2"}));
        EXPECT_EQ(linha("TIPO_PESSOA_FAVORECIDO")->asString(), "J");
        EXPECT_EQ(p->edtNomeBanco->text(), "ZZ Banco");
        EXPECT_EQ(p->lblCnpjCpf->text(), "CNPJ");
        // The mask only changes the display: the field holds 11222333000181 and the edit shows
        // 11.222.333/0001-81.
        EXPECT_EQ(p->edtCnpjCpf->text(), "11.222.333/0001-81");

        // the owner's own account: its payee name and document
        escolhe(QStringLiteral("Agência"), QStringLiteral("0900"));
        p->btnBuscaContaFavorecido->click();
        // The second choice overwrites what the first one filled in, while the row is still in
        // insert.
        EXPECT_EQ(linha("FAVORECIDO")->asString(), "ZZ conta");
        EXPECT_EQ(linha("AGENCIA")->asString(), "0900");
        p->B_SairClick();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// F3 in the bank edit opens the bank look-up; the payee type sets the document's label and mask,
// and no type chosen leaves them.
TEST_F(PesquisaFavorecido, F3LooksUpTheBankAndThePayeeTypeSetsTheDocumentMask)
{
    inclui([&](TF_OrdemCompraContaFavorecido *p) {
        // the bank list is a plain list: the bank's row is picked and confirmed
        ui::dialogs().setModalHandler([](QWidget *w) {
            if (auto *l = qobject_cast<TF_PesquisaGlobal5 *>(w)) {
                // Picks the test bank by its code, since the list may hold other banks. A failed
                // assertion leaves only this handler; the field checks after the key press would
                // then fail.
                ASSERT_TRUE(l->Query.locate(QStringLiteral("BANCO"), banco));
                l->B_OK->click();
            }
        });
        p->edtBanco->setFocus();
        QTest::keyClick(p->edtBanco, Qt::Key_F3);
        EXPECT_EQ(linha("CODIGO_BANCO")->asInteger(), banco);
        EXPECT_EQ(p->edtNomeBanco->text(), "ZZ Banco");

        linha("CNPJ_CPF_FAVORECIDO")->setValue(QStringLiteral("52998224725"));
        linha("TIPO_PESSOA_FAVORECIDO")->setValue(QStringLiteral("F"));
        // The type is set on the field and not by clicking the group, so its click handler is
        // called by hand to refresh the label and mask.
        p->rdgTipoFavorecidoClick();
        EXPECT_EQ(p->lblCnpjCpf->text(), "CPF");
        EXPECT_EQ(p->edtCnpjCpf->text(), "529.982.247-25");
        // Follows the CPF case on purpose: an unchanged label and mask can be told apart from a
        // return to CNPJ.
        linha("TIPO_PESSOA_FAVORECIDO")->clear();
        p->rdgTipoFavorecidoClick();
        EXPECT_EQ(p->lblCnpjCpf->text(), "CPF") << "no type chosen: nothing changes";
        EXPECT_EQ(p->edtCnpjCpf->text(), "529.982.247-25");
        p->B_SairClick();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// A payee row already being edited opens the window with its bank's name.
TEST_F(JanelaFavorecido, TheWindowOpensOnARowInEditWithItsBankName)
{
    // Saved through the fixture's own page first, so that the detail window finds a stored payee
    // when it loads its list.
    novo(banco, "1234", "5678");
    grava();
    bool rodou = false;
    // `inclui` cannot be used here, because the stored row has to be put in edit before the
    // include button is pressed.
    ui::dialogs().setModalHandler([&](QWidget *window) {
        if (auto *d = qobject_cast<TF_OrdemCompraDetalhe *>(window)) {
            db::Query *contas = d->ContaBancaria->Q_AcertoContasBancarias;
            // Leaves only the handler when it fails; `rodou` then stays false and the last check
            // reports it too.
            ASSERT_EQ(contas->recordCount(), 1);
            // With the row already in edit, the button is expected to open the window on it, which
            // the stored agency 1234 confirms; an appended row would not have that agency.
            contas->edit();
            d->btn_NovoContaBancariaClick();
        } else if (auto *p = qobject_cast<TF_OrdemCompraContaFavorecido *>(window)) {
            rodou = true;
            EXPECT_EQ(p->edtNomeBanco->text(), "ZZ Banco");
            EXPECT_EQ(p->edtAgencia->text(), "1234");
            p->B_SairClick();
        }
    });
    F_OrdemCompra->B_Altera->click();
    EXPECT_TRUE(rodou);
}
