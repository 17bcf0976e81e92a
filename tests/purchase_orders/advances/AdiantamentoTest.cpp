// Advances of the fixture's pending order (owner 3001, producer 6001): the defaults of a new
// advance, the save and delete refusals with their messages, the payee account registered after
// a save, the page's button states and the link of a saved payables title.
#include "CalendarWindow.h"

#include "platform/db/Database.h"
#include "platform/db/TransactionGuard.h"
#include "purchase_orders/advances/OrdemCompraAdiantamento.h"

using namespace orders_test;

namespace {

// The three numbers are keys in different tables. They are inserted in SetUp and deleted by the
// same constants in limpa, so a changed value must still be free in the database.
constexpr int banco = 9901;
constexpr qint64 empenho = 9901;
constexpr qint64 especie = 9901;

// Runs the advances page on its own, without the order's detail window. The page is wired to the
// fixture through callbacks that read its members at each call, so a test can change aprovacao,
// deduzir, plano or chaveSalva at any moment and the page sees the new value the next time it
// asks.
class Adiantamento : public CalendarWindow
{
protected:
    void SetUp() override
    {
        CalendarWindow::SetUp();
        // A skip raised in the base SetUp returns only from that function, so this one has to stop
        // itself before it uses the session.
        if (IsSkipped())
            return;
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.banco (codigo_banco, nome) VALUES (%1, 'ZZ Banco')").arg(banco));
        session->exec(QStringLiteral("INSERT INTO kelmo_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) "
                                     "VALUES (%1, 'ZZ empenho', 1, 1)").arg(empenho));
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) "
                                     "VALUES (%1, 'ZZAD', 'ZZ adiantamento')").arg(especie));
        open();
        ASSERT_TRUE(locate(pendente));
        OrdemCompraAdiantamento::Contexto ctx;
        // The page works on the calendar window's own order table, so the window must be open and
        // standing on the pending order before this pointer is handed over.
        ctx.ordem = &F_OrdemCompra->MainTable;
        ctx.aprovacaoOrdemCompra = [this] { return aprovacao; };
        ctx.verificaSituacao = [] { return true; };
        ctx.especieTitulo = [] { return QVariant(especie); };
        ctx.deduzir = [this] { return deduzir; };
        ctx.planoContasUnificado = [this] { return plano; };
        // Takes the place of the payables window: it keeps the values offered for the title and
        // answers with chaveSalva. It writes no row, so whether the title "was saved" depends on
        // the test inserting one in titulo_pagar.
        ctx.geraTitulo = [this](const QVariantMap &t) {
            titulo = t;
            return chaveSalva;
        };
        pagina = std::make_unique<OrdemCompraAdiantamento>(std::move(ctx));
        pagina->Ativa_Adiantamento();
    }
    void TearDown() override
    {
        // The page holds a pointer into the window's MainTable and has to go before the base class
        // takes its own things down.
        pagina.reset();
        CalendarWindow::TearDown();
    }
    // Deletes by the keys the tests use, whether or not a test got as far as inserting them.
    // Accounts go before their bank and user rights before their title kind, so no row is left
    // pointing at a deleted one.
    void limpa() override
    {
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.conta_corrente_entidade WHERE codigo_banco = %1").arg(banco));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.banco WHERE codigo_banco = %1").arg(banco));
        session->exec(QStringLiteral("DELETE FROM kelmo_ger.empenho WHERE codigo_empenho = %1").arg(empenho));
        // 9901 is the account of the commitment test and 9902 its child; one statement takes both.
        session->exec(QStringLiteral("DELETE FROM kelmo_fis.conta_contabil WHERE codigo_conta_contabil BETWEEN 9901 AND 9902"));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.especie_titulo_usuario WHERE sequencial_especie_titulo = %1").arg(especie));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.especie_titulo WHERE sequencial_especie_titulo = %1").arg(especie));
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 9900555"));
    }
    db::Query &q() { return *pagina->Q_Adiantamento; }
    // Field names carry accents ("Agência", "Situação"), so they are converted as UTF-8.
    db::Field *f(const char *nome) { return q().fieldByName(QString::fromUtf8(nome)); }
    // A new advance with a complete payee, not yet posted.
    void novo(const char *tipo = "COMPRA")
    {
        q().append();
        // The payee's name and document are not set here because a new advance proposes them
        // itself. A test that needs them missing has to clear them after this call.
        f("Tipo")->setValue(QString::fromUtf8(tipo));
        f("Valor")->setValue(1500.0);
        f("Banco")->setValue(banco);
        f("Agência")->setValue(QStringLiteral("1234"));
        f("Conta Corrente")->setValue(QStringLiteral("98765"));
    }
    // Posts and writes the advance as the editor's save does, in one transaction.
    void grava()
    {
        // A refusal thrown by post or applyUpdates leaves before the commit and before
        // commitUpdates, so the record is still pending in the dataset when recusa looks at it.
        db::TransactionGuard transacao(*q().database());
        q().post();
        q().applyUpdates();
        transacao.commit();
        q().commitUpdates();
    }
    // Fits only a new advance on an order with none stored, since it expects the Insert state and
    // no row in the table. A refused change to a stored advance has to be checked by hand, as the
    // commitment test does.
    void recusa(const QString &mensagem)
    {
        EXPECT_THROW(grava(), db::SilentAbort);
        EXPECT_EQ(lastMessage(), mensagem);
        EXPECT_EQ(q().state(), db::DataSetState::Insert);   // the user's values stay
        EXPECT_EQ(gravados(), 0);
    }
    int gravados() { return linhasDoPendente("kelmo_pec.adiantamento_compra_gado"); }
    // Counts by the test's bank, which leaves the database's other accounts out of the number.
    int contas()
    {
        return session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.conta_corrente_entidade WHERE codigo_banco = %1").arg(banco))
            .toInt();
    }

    std::unique_ptr<OrdemCompraAdiantamento> pagina;
    int aprovacao = 0;
    bool deduzir = true;
    int plano = 0;
    QVariantMap titulo;
    // Invalid until a test sets it, which is what a title window closed without a key would give
    // back.
    QVariant chaveSalva;
};

TEST_F(Adiantamento, NewAdvanceTakesTheOrdersDefaultsAndIsWrittenWithTheEditorsChoices)
{
    // A successful save asks whether to register the payee's account. Answering No keeps the test
    // to the advance alone.
    answer = ui::mrNo;
    novo();
    EXPECT_EQ(f("ID_ORDEM_COMPRA_GADO")->asInteger(), pendente);
    EXPECT_GT(f("ID_ADIANTAMENTO_COMPRA_GADO")->asInteger(), 0);
    EXPECT_EQ(f("Data Pagamento")->asDateTime().date(), QDate::currentDate());
    EXPECT_EQ(f("CODIGO_EMPRESA_LOCAL")->asInteger(), 1);
    EXPECT_FALSE(f("RAZAO_SOCIAL_EMPRESA")->isNull());
    EXPECT_EQ(f("Favorecido")->asString(), QStringLiteral("Antônio Carlos Vasconcelos"));
    EXPECT_EQ(f("CNPJ_CPF_FAVORECIDO")->asString(), QStringLiteral("52998224725"));
    EXPECT_EQ(f("TIPO_CONTA")->asInteger(), 1);
    EXPECT_EQ(f("TIPO_PESSOA_FAVORECIDO")->asString(), QStringLiteral("J"));
    // Changed after the append and before the save: the callback said true while the record was
    // being created, so the 0 found in the table shows that the choice is read when saving.
    deduzir = false;
    grava();
    // Three columns in one comparison: 0 for not deducted, 9901 for the kind given by the
    // especieTitulo callback, and the value with the column's two decimals.
    EXPECT_EQ(session->value(QStringLiteral("SELECT CONCAT(deduz_acerto_final, '/', sequencial_especie_titulo, '/', valor) "
                                            "FROM kelmo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = %1").arg(pendente))
                  .toString(),
              QStringLiteral("0/9901/1500.00"));
    pagina->Ativa_Adiantamento();
    EXPECT_TRUE(pagina->comAdiantamentos);
    EXPECT_EQ(pagina->dicaTitulo, QStringLiteral("Gera Título"));
    EXPECT_EQ(pagina->Q_Total_Adiantamento->fieldByName(QStringLiteral("Valor Total"))->asFloat(), 1500.0);
    // The single advance was saved as not deducted, so its 1500 counts in "Valor Total" and adds
    // nothing to "TOTAL SIM".
    EXPECT_EQ(pagina->Q_Total_Adiantamento->fieldByName(QStringLiteral("TOTAL SIM"))->asFloat(), 0.0);
}

// Each case starts from the complete advance of novo and spoils one thing, so the message can be
// put down to that one thing.
TEST_F(Adiantamento, SaveRefusalsShowTheirMessagesAndKeepTheRecord)
{
    struct Caso
    {
        const char *tipo;
        std::function<void()> prepara;
        QString mensagem;
    };
    // The first two cases clear the same field and differ in the type, which decides the message.
    // Bank 9902 is missing because SetUp inserts just 9901; the editor tests use 9902 and must
    // have removed it. A name made of blanks counts as not given. The messages are compared whole,
    // with their trailing space.
    const Caso casos[] = {
        {"ICMS COMPRA", [this] { f("Agência")->clear(); }, QStringLiteral("Para ICMS de COMPRA, é necessário que os dados do Favorecido estejam preenchidos corretamente! ")},
        {"COMPRA", [this] { f("Agência")->clear(); }, QStringLiteral("ATENÇÃO: Agência do Favorecido não informada! ")},
        {"COMPRA", [this] { f("Banco")->setValue(9902); }, QStringLiteral("ATENÇÃO: Banco Inexistente ou não informado! ")},
        {"COMPRA", [this] { f("Favorecido")->setValue(QStringLiteral("   ")); }, QStringLiteral("ATENÇÃO: Nome do Favorecido não informado! ")},
        {"COMPRA", [this] { f("Conta Corrente")->clear(); }, QStringLiteral("ATENÇÃO: Conta Corrente do Favorecido não informada! ")},
        {"COMPRA",
         [this] {
             // The commitment itself exists, but no conta_contabil row carries its number, and
             // with plano at 1 the save asks for one.
             plano = 1;
             f("CODIGO_EMPENHO")->setValue(empenho);
         },
         QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        // Puts back what the accounting case changes, so the cases can be reordered or added to.
        plano = 0;
        novo(c.tipo);
        c.prepara();
        recusa(c.mensagem);
        // The refusal left the record in Insert with its values; without the cancel the next case
        // would not start from a clean append.
        q().cancel();
    }
}

TEST_F(Adiantamento, CommitmentOfTheCompanyWithoutChildrenIsAccepted)
{
    answer = ui::mrNo;
    plano = 1;
    // The account matches the commitment through conta, which holds 9901, and belongs to company
    // 1, the advance's paying company. Nothing has it as parent yet, so it can be charged.
    session->exec(QStringLiteral("INSERT INTO kelmo_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa) VALUES (9901, %1, 1)")
                      .arg(empenho));
    novo();
    f("CODIGO_EMPENHO")->setValue(empenho);
    grava();
    EXPECT_EQ(gravados(), 1);
    // a child account makes the commitment a group that cannot be charged
    session->exec(QStringLiteral("INSERT INTO kelmo_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, "
                                 "codigo_conta_contabil_pai) VALUES (9902, 99012, 1, 9901)"));
    q().edit();
    f("Valor")->setValue(10.0);
    // The check runs again on a change, even one that touches only the value. The helper recusa
    // would not do here: the record is being edited and one row is already stored.
    EXPECT_THROW(grava(), db::SilentAbort);
    EXPECT_EQ(lastMessage(), QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "));
    EXPECT_EQ(f("Valor")->asFloat(), 10.0);
}

TEST_F(Adiantamento, SettlementWithAdvancesRefusesNewAndChangedAdvances)
{
    // One settlement serves all the cases; each rewrites its value and its cancelled flag.
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, valor_adiantamento) "
                                 "VALUES (9900555, %1, 0, 100)").arg(pendente));
    // The amount is kept as text and goes into the SQL as written. The case of 0.01 would pass
    // unnoticed if the value were cut to a whole number, and the cancelled one shows that 100 of
    // advances stops blocking once cancelado is 1.
    const struct
    {
        const char *tag;
        const char *adiantado;
        int cancelado;
        bool recusa;
    } casos[] = {
        {"settlement-with-advances", "100", 0, true},
        {"settlement-with-a-cent-of-advances", "0.01", 0, true},
        {"settlement-without-advances", "0", 0, false},
        {"cancelled-settlement-no-longer-counts", "100", 1, false},
    };
    answer = ui::mrNo;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tag);
        session->exec(QStringLiteral("UPDATE kelmo_pec.acerto SET valor_adiantamento = %1, cancelado = %2 WHERE id_acerto = 9900555")
                          .arg(QLatin1String(c.adiantado)).arg(c.cancelado));
        novo();
        if (c.recusa) {
            recusa(QStringLiteral("ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou "
                                  "modificar Adiantamento(s)! "));
            q().cancel();
        } else {
            EXPECT_NO_THROW(grava()) << lastMessage().toStdString();
            EXPECT_EQ(gravados(), 1);
            // Brings the dataset back to Browse if the save left it in another state, so the next
            // append is not made on top of an open record.
            if (q().state() != db::DataSetState::Browse)
                q().cancel();
            // The next case counts the stored advances again and expects to find just its own.
            session->exec(QStringLiteral("DELETE FROM kelmo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = %1")
                              .arg(pendente));
        }
    }
}

TEST_F(Adiantamento, AccountOfThePayeeIsRegisteredOnYesOnlyAndItsDocumentKeptUpToDate)
{
    answer = ui::mrNo;
    novo();
    grava();
    // The question is the one message a clean save shows; a second would mean that something else
    // spoke up.
    EXPECT_EQ(ui::dialogs().shown().size(), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("Deseja incluir no cadastro de contas correntes?"));
    EXPECT_EQ(contas(), 0);

    answer = ui::mrYes;
    // No account was stored after the No, so this second save asks again, and Yes now creates it
    // with the agency digit just typed.
    q().edit();
    f("DIGITO_AGENCIA")->setValue(QStringLiteral("7"));
    grava();
    EXPECT_EQ(session->value(QStringLiteral("SELECT CONCAT(id_entidade, '/', agencia, '-', digito_agencia, '/', conta, '/', nome, '/', tipo, "
                                            "'/', ativa) FROM kelmo_fin.conta_corrente_entidade WHERE codigo_banco = %1").arg(banco))
                  .toString(),
              QStringLiteral("3001/1234-7/98765/Antônio Carlos Vasconcelos/COMPRA/1"));

    // the registered account is found: no question, its document follows the advance's
    const qsizetype perguntas = ui::dialogs().shown().size();
    // The answer is still Yes, so a question asked by mistake would add a second account and show
    // up in both counts below.
    q().edit();
    f("CNPJ_CPF_FAVORECIDO")->setValue(QStringLiteral("11222333000181"));
    grava();
    EXPECT_EQ(ui::dialogs().shown().size(), perguntas);
    EXPECT_EQ(contas(), 1);
    EXPECT_EQ(session->value(QStringLiteral("SELECT cnpj_cpf_favorecido FROM kelmo_fin.conta_corrente_entidade WHERE codigo_banco = %1")
                                 .arg(banco)).toString(),
              QStringLiteral("11222333000181"));
}

TEST_F(Adiantamento, AdvanceOfAPaidTitleIsNotDeletedAnUnpaidOneIs)
{
    answer = ui::mrNo;
    novo();
    // The link is stored before the title exists; the save accepts a key with no row behind it.
    f("SEQUENCIAL_TITULO_PAGAR")->setValue(9900555);
    grava();
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar, data_baixa) VALUES (9900555, CURDATE())"));
    // The refusal comes from deleteRecord itself, before anything is sent to the database, so the
    // record is still in the dataset.
    EXPECT_THROW(q().deleteRecord(), db::SilentAbort);
    EXPECT_EQ(lastMessage(), QStringLiteral("Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar Baixado(Liquidado).") + QStringLiteral("\rTitulo a Pagar Chave: 9900555"));
    EXPECT_EQ(ui::dialogs().shown().last().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(q().recordCount(), 1);

    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET data_baixa = NULL WHERE sequencial_titulo_pagar = 9900555"));
    // advances the delete must leave: another of the order (stored behind the window's back) and
    // another order's
    session->exec(QStringLiteral("INSERT INTO kelmo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, valor) "
                                 "VALUES (9900901, %1, 10), (9900902, 9900005, 20)").arg(pendente));
    q().deleteRecord();
    q().applyUpdates();
    q().commitUpdates();
    // Both rows survive, which a delete by order number or without a key would not allow: 9900901
    // belongs to the same order and 9900902 to another.
    EXPECT_EQ(session->value(QStringLiteral("SELECT GROUP_CONCAT(id_adiantamento_compra_gado ORDER BY 1) "
                                            "FROM kelmo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado IN (%1, 9900005)")
                                 .arg(pendente)).toString(),
              "9900901,9900902");
    // Deleting the advance leaves its unpaid title in place.
    EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 9900555")).toInt(), 1);
}

TEST_F(Adiantamento, ButtonsFollowTheOrdersSituationAndApproval)
{
    struct Caso
    {
        const char *situacao;
        int aprovacao;
        bool editaveis;
    };
    // A pending order is open to changes. An approved one is open while the approval callback
    // gives 0 and closed when it gives 1. The last two situations are closed even with 0.
    for (const Caso &c : {Caso{"PE", 0, true}, Caso{"AP", 0, true}, Caso{"AP", 1, false}, Caso{"RE", 0, false}, Caso{"CA", 0, false}}) {
        SCOPED_TRACE(c.situacao);
        // The situation is changed in the window's table without being posted; the cancel at the
        // end drops it.
        F_OrdemCompra->MainTable.fieldByName(QStringLiteral("Situação"))->setValue(QString::fromUtf8(c.situacao));
        aprovacao = c.aprovacao;
        pagina->Ativa_Adiantamento();
        EXPECT_EQ(pagina->editaveis, c.editaveis);
        EXPECT_FALSE(pagina->comAdiantamentos);
        bool executou = false;
        // The action is handed over as a function and runs only when the page allows it, so the
        // test sees the lock itself and not just the flag.
        pagina->acao(OrdemCompraAdiantamento::Acao::Inclui, [&] { executou = true; });
        EXPECT_EQ(executou, c.editaveis);
    }
    F_OrdemCompra->MainTable.cancel();
}

TEST_F(Adiantamento, GeneratedTitleCarriesTheAdvanceAndIsLinkedOnceSaved)
{
    answer = ui::mrNo;
    novo();
    grava();
    pagina->Ativa_Adiantamento();
    // without the user's right on the title kind nothing opens
    EXPECT_THROW(pagina->titulo(), db::SilentAbort);
    EXPECT_EQ(lastMessage(), QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
    EXPECT_TRUE(titulo.isEmpty());

    // The right is looked up by database user, so the name comes from the variable the connection
    // uses, in upper case.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo_usuario (sequencial_especie_titulo, usuario) VALUES (%1, '%2')")
                      .arg(especie).arg(qEnvironmentVariable("BRELVEX_DB_USER").toUpper()));
    // the title window closed without saving: the advance stays without title
    chaveSalva = 9900555;
    aprovacao = 1;
    // The callback answers 9900555 but no such title exists, so the page does not link the
    // advance: the key it gets back must have a row in titulo_pagar.
    pagina->titulo();
    EXPECT_EQ(titulo.value(QStringLiteral("NUMERO_TITULO")).toString(), QString::number(pendente));
    EXPECT_EQ(titulo.value(QStringLiteral("VALOR")).toDouble(), 1500.0);
    EXPECT_EQ(titulo.value(QStringLiteral("ORIGEM")).toString(), QStringLiteral("A"));
    // The flag runs opposite to the callback: aprovacao 1 gives 0 here, and aprovacao 0 gives 1 in
    // the second call.
    EXPECT_EQ(titulo.value(QStringLiteral("COMPRA_GADO_APROVADA")).toInt(), 0);
    EXPECT_EQ(titulo.value(QStringLiteral("codigo_especie")).toString(), QStringLiteral("ZZAD"));
    EXPECT_FALSE(titulo.contains(QStringLiteral("CODIGO_FORNECEDOR")));  // owner 3001 has no supplier row
    EXPECT_TRUE(f("SEQUENCIAL_TITULO_PAGAR")->isNull());

    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar (sequencial_titulo_pagar) VALUES (9900555)"));
    aprovacao = 0;
    // Same call and same key as before; the row inserted just above is what lets the link be
    // written.
    pagina->titulo();
    EXPECT_EQ(titulo.value(QStringLiteral("COMPRA_GADO_APROVADA")).toInt(), 1);
    EXPECT_EQ(session->value(QStringLiteral("SELECT sequencial_titulo_pagar FROM kelmo_pec.adiantamento_compra_gado "
                                            "WHERE id_ordem_compra_gado = %1").arg(pendente)).toLongLong(),
              9900555);
    // The hint changes with the link, without the page being activated again.
    EXPECT_EQ(pagina->dicaTitulo, QStringLiteral("Modifica Título"));
}

} // namespace
