// The rules of the title list's row on the stand-in: the defaults of a new title, the checks
// before it is stored (one table of cases, each with its message), the issue-date window, the
// delete rules, and a value typed in the title window read back over another connection.
#include "TituloPagarFixture.h"

#include "frame/SharedRoutines.h"
#include "payables/detail/TF_Titulo_Pagar_Detalhe.h"
#include "payables/detail/TituloPagarRegras.h"
#include "support/QtPrinters.h"
#include "support/TestDb.h"

using titulos::Regras;

// Each test works on the row behind q(), taking set(), get() and mensagemDe() from the base
// fixture. Rules are reached in two ways: through a post or a button click, or by calling Regras
// or verificaRateio directly when a case needs an argument the row does not carry. Supporting rows
// are written by plain SQL on session, mostly with ids from 880000 up, so TearDown can remove them
// by range. A posted row is usually dropped again with cancelUpdates, and a refused one with
// cancel, so that the next case starts from an unchanged list.
class TituloPagarRegrasTest : public TituloPagarLinhaTest
{
protected:
    // GoogleTest runs this also after a failed assertion or a set-up that stopped early, so the
    // clean-up must not depend on how far a test got. Rows are removed by id range for the same
    // reason: a range with no rows in it is simply a delete of nothing.
    void TearDown() override
    {
        // A set-up that ended before connecting leaves no session, and the statements below would
        // then dereference null.
        if (session) {
            session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_aprovacao WHERE sequencial_titulo_pagar >= 990000"));
            // Left in place, this parameter would put the five-day issue window on the titles of
            // later tests too.
            session->exec(QStringLiteral("DELETE FROM kelmo_fis.parametro_contabil WHERE nome = 'p$dias_emissao_titulo_avulso'"));
            // These suppliers are reset instead of deleted: one case marks 99501 as inactive, and
            // the favored-party test needs suppliers tied to entities.
            session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET situacao = NULL, id_entidade = NULL WHERE codigo_fornecedor >= 99500"));
            // Rows that point to others go first: enrolment, then serie, then curso; contract
            // before its type; occurrence history before the occurrence kinds. The audit rows have
            // no test id of their own, so they are found by the start of their text, one form for
            // a change and one for a deletion.
            for (const char *limpa : {"DELETE FROM kelmo_acad.matricula WHERE id_matricula >= 880000",
                                      "DELETE FROM kelmo_acad.serie WHERE id_serie >= 880000",
                                      "DELETE FROM kelmo_acad.curso WHERE id_curso >= 880000",
                                      "DELETE FROM kelmo_fin.contrato WHERE id_contrato >= 880000",
                                      "DELETE FROM kelmo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar >= 990000",
                                      "DELETE FROM kelmo_fin.tipo_contrato WHERE id_tipo_contrato >= 880000",
                                      "DELETE FROM kelmo_fin.historico_ocorrencia WHERE sequencial_titulo_pagar >= 990000",
                                      "DELETE FROM kelmo_fin.ocorrencia_pagar WHERE id_ocorrencia_pagar >= 880000",
                                      "DELETE FROM kelmo_fin.conta_corrente_entidade WHERE id_conta_corrente_entidade >= 880000",
                                      "DELETE FROM kelmo_ven.entidade WHERE id_entidade >= 880000",
                                      "DELETE FROM kelmo.log_kelmo WHERE form = 'TF_Titulo_Pagar' AND (observacao LIKE 'Chave: 990001;%' OR observacao LIKE 'Número: R-1;%')"})
                session->exec(QString::fromUtf8(limpa));
        }
        // The KeepValue objects were built on *session, so they are destroyed here, before the
        // base class takes its own state down.
        kept.clear();
        TituloPagarLinhaTest::TearDown();
    }
    // Days are counted from the fixture's hoje, negative into the past: dia(-5) is five days ago
    // and dia(10) ten days ahead. A hoje that is not an ISO date would give an invalid date.
    QDate dia(int deslocamento) { return QDate::fromString(hoje, Qt::ISODate).addDays(deslocamento); }
    // A new title that passes every rule, not yet posted.
    void novoValido()
    {
        // The insert comes first because it fills in the defaults, which the values below then
        // replace. The row is left in Insert state, so a test can still spoil one field before it
        // posts.
        q().insert();
        set("CODIGO_EMPRESA", 1);
        set("CODIGO_EMPRESA_LOCAL", 1);
        set("CODIGO_ESPECIE", QStringLiteral("TDP"));
        set("NUMERO_TITULO", QStringLiteral("R-NOVO"));
        set("CODIGO_FORNECEDOR", 99501);
        set("CODIGO_INDICE", 1);
        set("VALOR", 10.0);
        set("DATA_EMISSAO", QDateTime(dia(0), QTime()));
        set("DATA_VENCIMENTO", QDateTime(dia(10), QTime()));
    }
    // The message of a refused post, empty when the post went through.
    QString posta()
    {
        // The state of the row afterwards tells the caller how to clean up: a stored row needs
        // cancelUpdates, while a refused one is still being inserted or edited and needs cancel.
        return mensagemDe([this] { q().post(); });
    }
    // Held by the fixture and not by the test body, so the saved settings are released in TearDown
    // even when an ASSERT leaves the test early.
    std::vector<std::unique_ptr<testdb::KeepValue>> kept;
};

TEST_F(TituloPagarRegrasTest, NewTitleTakesItsDefaults)
{
    // "TIT" comes before any other species released to the user ("DUP" would come first)
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
                                 " VALUES (99903, 'TIT', 'TITULO TESTE')"));
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.especie_titulo_usuario (sequencial_especie_titulo, usuario)"
                                 " VALUES (99903, '%1')").arg(usuario));
    // Nothing is set after the insert, so whatever is read below was put there by the insert
    // itself. The row is cancelled at the end and never posted.
    q().insert();
    // The number is drawn anew on each insert, so the test can ask only that one was given.
    EXPECT_GT(get("SEQUENCIAL_TITULO_PAGAR").toLongLong(), 0);
    EXPECT_EQ(get("CODIGO_EMPRESA"), EmpresaAtual()) << "the company box on all companies gives the current company";
    EXPECT_EQ(get("ORIGEM").toString(), QStringLiteral("D"));
    EXPECT_EQ(get("USUARIO_CRIACAO").toString(), UsuarioBanco()) << "a user limited to his own titles sees the new one";
    EXPECT_EQ(get("CODIGO_USUARIO").toLongLong(), CodigoUsuarioBanco());
    EXPECT_EQ(get("CODIGO_ESPECIE").toString(), QStringLiteral("TIT"));
    EXPECT_EQ(get("TIPO_DESCONTO").toString(), QStringLiteral("P"));
    // The description follows from the type set by default: "P" is shown as a percent sign.
    EXPECT_EQ(get("DESC_TIPO_DESCONTO").toString(), QStringLiteral("%"));
    for (const char *zero : {"VALOR", "VALOR_PAGO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "JUROS_MULTA", "VALOR_JUROS", "TAXA_BOLETO"})
        EXPECT_EQ(get(zero).toDouble(), 0.0) << zero;
    EXPECT_EQ(get("DATA_EMISSAO").toDate(), QDate::currentDate());
    q().cancel();
}

TEST_F(TituloPagarRegrasTest, StoreRulesRefuseWithTheirMessagesAndKeepTheRow)
{
    // With the value 5 the window runs from dia(-5) to dia(0), both ends included. The cases probe
    // each edge: five and four days back are stored, six days back and tomorrow are refused.
    session->exec(QStringLiteral("INSERT INTO kelmo_fis.parametro_contabil (nome, valor_n) VALUES ('p$dias_emissao_titulo_avulso', 5)"));
    // enrolments: of company 1, of company 1 without a contracting party, of company 3
    session->exec(QStringLiteral("INSERT INTO kelmo_acad.curso (id_curso, codigo_empresa) VALUES (880001, 1), (880003, 3)"));
    // An enrolment has no company column here; its company is found through serie and curso.
    // Enrolment 880003 leads to serie 880003, then curso 880003, and so to company 3, while 880001
    // and 880002 lead to company 1.
    session->exec(QStringLiteral("INSERT INTO kelmo_acad.serie (id_serie, id_curso) VALUES (880001, 880001), (880003, 880003)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_acad.matricula (id_matricula, id_serie, id_contratante)"
                                 " VALUES (880001, 880001, 7), (880002, 880001, NULL), (880003, 880003, 7)"));
    // contracts: a supply contract of no supplier, one of another supplier, a sales contract
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.tipo_contrato (id_tipo_contrato, tipo) VALUES (880001, 'FO'), (880002, 'VE')"));
    // The title's supplier is 99501. Contract 880002 fails on the supplier, 880003 has the right
    // supplier but the type 'VE', and 880001 names no supplier and is accepted.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor)"
                                 " VALUES (880001, 880001, NULL), (880002, 880001, 99502), (880003, 880002, 99501)"));
    struct Caso
    {
        const char *tag;
        // Run on a title that is valid so far, either on its fields or on the stored data around
        // it, as the inactive supplier case does.
        std::function<void()> muda;
        QString mensagem;                                   // empty: stored
    };
    // Each case departs from the valid title in one respect, so a message can be traced to one
    // rule. The first case changes nothing and proves the starting point: if it fails, the others
    // say little. Messages are compared in full, including trailing blanks and the carriage return
    // in the issue-date text, whose two dates are worked out from dia() when the table is built.
    const Caso casos[] = {
        {"valid-title-is-stored", [] {}, QString()},
        {"unknown-supplier", [&] { set("CODIGO_FORNECEDOR", 99599); }, QStringLiteral("Fornecedor inexistente ou inativo!")},
        {"inactive-supplier",
         [&] { session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET situacao = 'I' WHERE codigo_fornecedor = 99501")); },
         QStringLiteral("ATENÇÃO: Este fornecedor está inativo !")},
        {"company-not-allowed", [&] { set("CODIGO_EMPRESA", 77); }, QStringLiteral("Empresa não permitida para este usuário! ")},
        {"collecting-company-not-allowed", [&] { set("CODIGO_EMPRESA_LOCAL", 77); },
         QStringLiteral("Local de Cobrança não permitido para este usuário! ")},
        {"discount-without-its-date", [&] { set("DESCONTO", 5.0); },
         QStringLiteral("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, "
                        "verifique!")},
        {"species-not-released", [&] { set("CODIGO_ESPECIE", QStringLiteral("TNL")); },
         QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!")},
        {"issue-date-five-days-back-is-inside", [&] { set("DATA_EMISSAO", QDateTime(dia(-5), QTime())); }, QString()},
        {"issue-date-four-days-back-is-inside", [&] { set("DATA_EMISSAO", QDateTime(dia(-4), QTime())); }, QString()},
        {"issue-date-tomorrow-is-outside", [&] { set("DATA_EMISSAO", QDateTime(dia(1), QTime())); },
         QStringLiteral("Data de Emissão não permitida!") + QLatin1Char('\r') + QStringLiteral(" Informe uma data entre ")
             + dia(-5).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ") + dia(0).toString(QStringLiteral("dd/MM/yyyy"))},
        {"issue-date-six-days-back-is-outside", [&] { set("DATA_EMISSAO", QDateTime(dia(-6), QTime())); },
         QStringLiteral("Data de Emissão não permitida!") + QLatin1Char('\r') + QStringLiteral(" Informe uma data entre ")
             + dia(-5).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ") + dia(0).toString(QStringLiteral("dd/MM/yyyy"))},
        {"academic-enrolment-of-another-company",
         [&] {
             set("ORIGEM", QStringLiteral("C"));
             set("DOCUMENTO", QStringLiteral("880003"));
         },
         QStringLiteral("A matrícula informada não pertence a mesma empresa do título!")},
        {"academic-enrolment-without-contracting-party",
         [&] {
             set("ORIGEM", QStringLiteral("C"));
             set("DOCUMENTO", QStringLiteral("880002"));
         },
         QStringLiteral("A matrícula informada não pertence a mesma empresa do título!")},
        {"academic-enrolment-of-the-company",
         [&] {
             set("ORIGEM", QStringLiteral("C"));
             set("DOCUMENTO", QStringLiteral("880001"));
         },
         QString()},
        {"contract-title-names-a-contract", [&] { set("ORIGEM", QStringLiteral("T")); },
         QStringLiteral("É necessário informar o contrato !")},
        {"contract-of-another-supplier",
         [&] {
             set("ORIGEM", QStringLiteral("T"));
             set("ID_CONTRATO", 880002);
         },
         QStringLiteral("Este contrato não pertence a este fornecedor !")},
        {"contract-of-a-type-not-payable",
         [&] {
             set("ORIGEM", QStringLiteral("T"));
             set("ID_CONTRATO", 880003);
         },
         QStringLiteral("Este contrato não pertence a este fornecedor !")},
        {"contract-of-no-supplier",
         [&] {
             set("ORIGEM", QStringLiteral("T"));
             set("ID_CONTRATO", 880001);
         },
         QString()},
        {"exchange-contract-needs-no-contract",
         [&] {
             set("ORIGEM", QStringLiteral("T"));
             set("ID_CONTRATO_CAMBIO", 5);
         },
         QString()},
        {"advance-title-has-no-issue-window",
         [&] {
             set("ORIGEM", QStringLiteral("A"));
             set("DATA_EMISSAO", QDateTime(dia(-30), QTime()));
         },
         QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        // A fresh row for each case, made before muda runs, since muda sets fields on the row
        // being inserted.
        novoValido();
        c.muda();
        EXPECT_EQ(posta(), c.mensagem);
        // Success and refusal need different clean-up. A stored row is back in Browse and is
        // discarded with cancelUpdates; a refused one is still in Insert and is discarded with
        // cancel.
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(q().state(), db::DataSetState::Browse);
            q().cancelUpdates();
        } else {
            EXPECT_EQ(q().state(), db::DataSetState::Insert) << "the row stays for the user to mend";
            q().cancel();
        }
        // Undoes the inactive-supplier case. Without it the cases that follow would start from an
        // inactive 99501 and could be refused for the wrong reason.
        session->exec(QStringLiteral("UPDATE kelmo_mat.fornecedor SET situacao = NULL WHERE codigo_fornecedor = 99501"));
    }
}

// The table calls the rule directly, which lets a case pass the origin of the window that asks for
// the deletion. The second half then goes through the list's button to show that the rule really
// stops a delete.
TEST_F(TituloPagarRegrasTest, DeleteRulesProtectOriginsAndApprovedTitles)
{
    // The setting is shared by the whole database, so its value is saved before the update below
    // changes it.
    kept.push_back(std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo.config_kelmo"), QStringLiteral("aprovacao_pagamento"),
                                                       QStringLiteral("1 = 1")));
    session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET aprovacao_pagamento = 1"));
    struct Caso
    {
        const char *tag;
        const char *origem;
        const char *aprovacao;                              // a row of this type, or none
        // The origin given to the rule by the caller. A title of origin "O" is let through when
        // this is "O" as well; the "A" and "M" titles are refused with it empty.
        QString vOrigem;
        QString mensagem;
    };
    // The approval types differ only in their message: "A" approved, "V" endorsed, "R" refused.
    // The last case has the same origin "D" without an approval row and is let through, so the
    // three refusals come from the approval and not from the origin.
    const Caso casos[] = {
        {"advance-title-only-from-its-window", "A", nullptr, QString(),
         QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão "
                        "por suas respectivas Telas!")},
        {"entry-note-title-only-from-its-window", "M", nullptr, QString(),
         QStringLiteral("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e Conversão "
                        "por suas respectivas Telas!")},
        {"conversion-deletes-its-own", "O", nullptr, QStringLiteral("O"), QString()},
        {"approved", "D", "A", QString(), QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!")},
        {"endorsed", "D", "V", QString(), QStringLiteral("Atenção! Não é permitido excluir um título já vistado!")},
        {"refused", "D", "R", QString(), QStringLiteral("Atenção! Não é permitido excluir um título reprovado!")},
        {"other-expenses-without-approval", "D", nullptr, QString(), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        // An approval row left by the case before would decide this one, so the title starts
        // without any.
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.titulo_pagar_aprovacao WHERE sequencial_titulo_pagar = 990001"));
        if (c.aprovacao)
            session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data) "
                                         "VALUES (990001, '%1', 'X', SYSDATE)").arg(QLatin1String(c.aprovacao)));
        // The origin is changed on the row itself because the rule is handed q(). It is posted
        // before the call, so the rule meets a settled row and not one under edit, and
        // cancelUpdates takes the change back afterwards.
        q().edit();
        set("ORIGEM", QString::fromLatin1(c.origem));
        q().post();
        // This only asks the rule for its verdict; no row is deleted in the loop, so title 990001
        // is there for every case.
        EXPECT_EQ(mensagemDe([&] { Regras::antesDeExcluir(q(), c.vOrigem); }), c.mensagem);
        q().cancelUpdates();
    }
    // the list's delete button runs the same rules: an approved title stays stored
    ASSERT_TRUE(q().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    // The last case cleared the approvals and added none, so this is the title's one approval row.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, usuario, data) "
                                 "VALUES (990001, 'A', 'X', SYSDATE)"));
    // Every dialog is answered with yes, so a confirmation cannot be what stops the delete.
    ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrYes); });
    list->B_Exclui->click();
    // Any confirmation would come earlier, so the last message shown has to be the refusal.
    EXPECT_EQ(ui::dialogs().shown().last().text, QStringLiteral("Atenção! Não é permitido excluir um título já aprovado!"));
    EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 990001")).toInt(), 1);
    EXPECT_TRUE(q().locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001)) << "the row stays listed";
}

TEST_F(TituloPagarRegrasTest, ValueTypedInTheTitleWindowIsReadBackFromAnotherConnection)
{
    // the document edit is shown for an academic title only, whose document is an enrolment
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET origem = 'C' WHERE sequencial_titulo_pagar = 990001"));
    session->exec(QStringLiteral("INSERT INTO kelmo_acad.curso (id_curso, codigo_empresa) VALUES (880001, 1)"));
    session->exec(QStringLiteral("INSERT INTO kelmo_acad.serie (id_serie, id_curso) VALUES (880001, 880001)"));
    // The enrolment belongs to company 1 and has a contracting party, so the academic rule has no
    // objection when the title is saved.
    session->exec(QStringLiteral("INSERT INTO kelmo_acad.matricula (id_matricula, id_serie, id_contratante) VALUES (880077, 880001, 7)"));
    // The origin was changed by SQL behind the list's back; searching again makes the list load it
    // before the title is opened.
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    // Set before B_AlteraClick, since the steps must run while the title window is open. Windows
    // of another class are passed over.
    onModal = [this](QWidget *w) {
        auto *d = qobject_cast<TF_Titulo_Pagar_Detalhe *>(w);
        if (!d)
            return;
        activate(d);
        // The existing text is selected first so that the typed keys replace it instead of being
        // added to it. Moving the focus on to the expenses edit also makes the document edit lose
        // it, as it would for a user pressing Tab.
        d->dbdtDocumento->setFocus();
        d->dbdtDocumento->selectAll();
        QTest::keyClicks(d->dbdtDocumento, QStringLiteral("880077"));
        d->edtDespesas->setFocus();
        d->edtDespesas->selectAll();
        QTest::keyClicks(d->edtDespesas, QStringLiteral("12"));
        d->B_Grava->click();
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // A separate connection reads what was really stored, not what the list or the first session
    // still holds.
    testdb::Session outra(QStringLiteral("Other_Base"));
    EXPECT_EQ(outra.value(QStringLiteral("SELECT documento FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 990001")).toString(),
              QStringLiteral("880077"));
    EXPECT_EQ(outra.value(QStringLiteral("SELECT despesas FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 990001")).toDouble(),
              12.0);
}

TEST_F(TituloPagarRegrasTest, AcademicDocumentThatIsNoNumberIsNotStored)
{
    // The title is valid apart from its document, "12A", which cannot be read as an enrolment
    // number. Here the test asks for the error's class and not for a message.
    novoValido();
    set("ORIGEM", QStringLiteral("C"));
    set("DOCUMENTO", QStringLiteral("12A"));
    EXPECT_THROW(q().post(), db::Error);
    EXPECT_EQ(q().state(), db::DataSetState::Insert);
    q().cancel();
}

// The far due-date limit of the collecting company holds only for a title with cost rows.
TEST_F(TituloPagarRegrasTest, FarDueDateIsRefusedOnlyWithCostRows)
{
    // Company 1 may or may not have a parameter row. Without one the test inserts its own and
    // deletes it at the end; with one it saves the limit column and lets KeepValue look after it.
    const bool semParametros =
        session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.parametros WHERE codigo_empresa = 1")).toInt() == 0;
    if (semParametros)
        session->exec(QStringLiteral("INSERT INTO kelmo_fin.parametros (codigo_empresa) VALUES (1)"));
    else
        kept.push_back(std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo_fin.parametros"),
                                                           QStringLiteral("dias_vencimento_futuro_pagar"), QStringLiteral("codigo_empresa = 1")));
    struct Caso
    {
        const char *tag;
        // The limit in days stored for the company, and how many days from today the title falls
        // due.
        int limite, dias;
        bool comCustos;
        QString mensagem;
    };
    // The limit itself is still allowed: with 30, a title due in 30 days passes and one due in 31
    // is refused. The same 31 days pass without cost rows, and a limit of 0 lets even 400 days
    // through.
    const Caso casos[] = {
        {"thirty-one-days-past-a-limit-of-thirty", 30, 31, true, QStringLiteral("Data vencimento maior que 30 dias!")},
        {"thirty-days-within-the-limit", 30, 30, true, QString()},
        {"twenty-nine-days-within-the-limit", 30, 29, true, QString()},
        {"no-cost-rows-no-limit", 30, 31, false, QString()},
        {"limit-zero-is-off", 0, 400, true, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        session->exec(QStringLiteral("UPDATE kelmo_fin.parametros SET dias_vencimento_futuro_pagar = %1 WHERE codigo_empresa = 1").arg(c.limite));
        novoValido();
        set("DATA_VENCIMENTO", QDateTime(dia(c.dias), QTime()));
        // The rule is called directly because the presence of cost rows is told to it through
        // JanelaTitulo, not read from the row. Nothing is posted, so a plain cancel is enough to
        // drop the title.
        EXPECT_EQ(mensagemDe([&] { Regras::antesDeGravar(q(), titulos::JanelaTitulo{c.comCustos, {}}); }), c.mensagem);
        q().cancel();
    }
    // Only a row this test inserted is deleted; one that was there before stays.
    if (semParametros)
        session->exec(QStringLiteral("DELETE FROM kelmo_fin.parametros WHERE codigo_empresa = 1"));
}

TEST_F(TituloPagarRegrasTest, AbatementIsTheSumOfItsOccurrences)
{
    // The two occurrence kinds are alike except for atualiza_titulo: 880001 updates the title and
    // 880002 does not.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.ocorrencia_pagar (id_ocorrencia_pagar, tipo_complemento, campo_modificacao,"
                                 " tipo_modificacao, atualiza_titulo) VALUES (880001, 'N', 'A', 'A', 1), (880002, 'N', 'A', 'A', 0)"));
    // The 999 typed here does not survive the post: the abatement is worked out again from the
    // occurrences, and there are none yet.
    q().edit();
    set("ABATIMENTO", 999.0);
    EXPECT_EQ(posta(), QString());
    EXPECT_EQ(get("ABATIMENTO").toDouble(), 0.0) << "no abatement occurrence: nothing abated";
    // Two occurrences of the updating kind give 100 + 50 = 150. The 30 belongs to kind 880002 and
    // is left out, otherwise the total would be 180. The amounts are stored as text.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.historico_ocorrencia (id_historico_ocorrencia, sequencial_titulo_pagar,"
                                 " id_ocorrencia_pagar, complemento) VALUES (880001, 990001, 880001, '100'),"
                                 " (880002, 990001, 880001, '50'), (880003, 990001, 880002, '30')"));
    q().edit();
    set("ABATIMENTO", 10.0);
    EXPECT_EQ(posta(), QString());
    EXPECT_EQ(get("ABATIMENTO").toDouble(), 150.0) << "only occurrences that update the title count";
    q().cancelUpdates();
}

TEST_F(TituloPagarRegrasTest, FavoredPartyOfAnApprovedTitleStaysAndGetsItsAccount)
{
    entidadesDosFornecedores();
    // The account row ties entity 880001 to the favored entity 880002. The post is expected to
    // find it once 99502 is the favored party, and to fill in account 880007.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, id_entidade_favorecido)"
                                 " VALUES (880007, 880001, 880002)"));
    q().edit();
    set("CODIGO_FAVORECIDO", 99502);
    EXPECT_EQ(posta(), QString()) << "a title not approved takes a new favored party";
    EXPECT_EQ(get("ID_CONTA_CORRENTE_ENTIDADE").toLongLong(), 880007);
    q().cancelUpdates();
    // Approval and favored party are written straight to the table, so 99502 is now the stored
    // value against which the cases are judged.
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET situacao_aprovacao = 'A', codigo_favorecido = 99502"
                                 " WHERE sequencial_titulo_pagar = 990001"));
    struct Caso
    {
        const char *tag;
        // A QVariant and not a number, so that a case can also clear the field with an empty
        // value.
        QVariant favorecido;
        QString mensagem;
    };
    // Setting the same party again is no change and passes. Another party and an empty one are
    // refused with the same message.
    const Caso casos[] = {
        {"approved-keeps-its-favored-party", 99502, QString()},
        {"approved-refuses-another", 99501,
         QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de "
                        "aprovação!")},
        {"approved-refuses-clearing", QVariant(),
         QStringLiteral("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o processo de "
                        "aprovação!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        q().edit();
        set("CODIGO_FAVORECIDO", c.favorecido);
        EXPECT_EQ(posta(), c.mensagem);
        if (c.mensagem.isEmpty())
            q().cancelUpdates();
        else
            q().cancel();
    }
}

// Opening a title for change and deleting it leave their audit rows once stored.
TEST_F(TituloPagarRegrasTest, ChangeAndDeletionWriteTheirAuditTexts)
{
    kept.push_back(std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo.config_kelmo"), QStringLiteral("ativa_log_auditoria"),
                                                       QStringLiteral("1 = 1")));
    // The audit rows looked for below are expected with this setting at 0.
    session->exec(QStringLiteral("UPDATE kelmo.config_kelmo SET ativa_log_auditoria = 0"));
    // a loose title: the list deletes only those
    session->exec(QStringLiteral("UPDATE kelmo_fin.titulo_pagar SET origem = 'D' WHERE sequencial_titulo_pagar = 990001"));
    ui::guarded([&] { list->B_PesquisaClick(); });
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    // The window is saved without a field being touched, so the audit row comes from opening the
    // title for change and saving it, not from a difference in its values.
    onModal = [this](QWidget *w) {
        if (auto *d = qobject_cast<TF_Titulo_Pagar_Detalhe *>(w)) {
            activate(d);
            d->B_Grava->click();
        }
    };
    list->B_AlteraClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(session->value(QStringLiteral("SELECT action FROM kelmo.log_kelmo WHERE observacao LIKE 'Chave: 990001;%'")).toString(),
              QStringLiteral("Alteração"));
    EXPECT_TRUE(list->Log_Kelmo.isEmpty()) << "the written text is emptied";

    // The list is positioned again because the delete works on its current row, which the change
    // may have moved.
    ASSERT_TRUE(list->Q_TituloPagar.locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 990001));
    ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrYes); });
    list->B_ExcluiClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 990001")).toInt(), 0);
    // The deletion's text starts with the title's number, R-1, where the change's text starts with
    // its key. Only its end is compared, with the amount written with a decimal comma.
    const QString exclusao = session->value(QStringLiteral("SELECT observacao FROM kelmo.log_kelmo WHERE action = 'Exclusão'"
                                                           " AND observacao LIKE 'Número: R-1;%'")).toString();
    EXPECT_TRUE(exclusao.endsWith(QStringLiteral("; Valor Pago: 0,00"))) << exclusao.toStdString();
}

TEST_F(TituloPagarRegrasTest, CostLinesMustAddUpToTheValueWhenTheSpeciesSaysSo)
{
    // The cost lines add up to 60 + 39.99 = 99.99, the total against which each case's title value
    // is held.
    session->exec(QStringLiteral("INSERT INTO kelmo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, valor)"
                                 " VALUES (880001, 990001, 60), (880002, 990001, 39.99)"));
    struct Caso
    {
        const char *tag;
        int obrigatorio;
        double valor;
        QString mensagem;
    };
    // A difference of one cent either way is refused: 99.99 against 100 and against 99.98. The
    // first case has the same difference but the species does not ask for the check, and a title
    // of value 0 passes although the lines hold 99.99.
    const Caso casos[] = {
        {"species-without-the-flag", 0, 100, QString()},
        {"a-cent-short", 1, 100, QStringLiteral("O total do rateio custo ( 99,99 ) não confere com o \nvalor do título ( 100,00 ) !")},
        {"a-cent-over", 1, 99.98, QStringLiteral("O total do rateio custo ( 99,99 ) não confere com o \nvalor do título ( 99,98 ) !")},
        {"matching-total", 1, 99.99, QString()},
        {"value-zero-never-checked", 1, 0, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tag);
        session->exec(QStringLiteral("UPDATE kelmo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = %1"
                                     " WHERE sequencial_especie_titulo = 99901").arg(c.obrigatorio));
        q().edit();
        set("VALOR", c.valor);
        // The title is posted before the check, so the post itself accepts the mismatch and
        // verificaRateio is what refuses it.
        q().post();
        EXPECT_EQ(mensagemDe([&] { TF_Titulo_Pagar_Detalhe::verificaRateio(q()); }), c.mensagem);
        if (!c.mensagem.isEmpty()) {
            // The row was in Browse after the post, so it is the check that put it back into edit.
            // That edit is cancelled first, and then cancelUpdates drops the posted value as well.
            EXPECT_EQ(q().state(), db::DataSetState::Edit) << "the title is left in edit mode to be mended";
            q().cancel();
        }
        q().cancelUpdates();
    }
}
