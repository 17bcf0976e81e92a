// The calendar's state buttons on the stand-in: the order package's effect, the row's new
// situation, the approval history and the webhook posted to a loopback server.

#include "AcoesFixture.h"

#include "forms/errors/TF_Erro.h"
#include "platform/db/DatabaseError.h"

#include <algorithm>

using namespace orders_test;

// Each case stops before the approval question, so the database, the grid row, the history and the
// webhook must all stay as they were. A wrong pair and a cancelled login give the same message; a
// valid login without the right gives another.
TEST_F(Acoes, ApprovalNeedsAConfirmedLoginWithTheRight)
{
    open();
    // GERENTE has to lose the right for company 1 first, otherwise the third case would log in and
    // go on to the question instead of the permission message.
    session->exec("DELETE FROM kelmo_pec.permissao_aprovacao WHERE codigo_empresa = 1 AND usuario = 'GERENTE'");
    struct Case { const char *tag; QString user; QString password; QString aviso; };
    const Case cases[] = {
        {"wrong-pair", "COMPRAS", "errada", "Usuário e Senha não conferem!"},
        {"login-cancelled", "", "", "Usuário e Senha não conferem!"},
        {"typed-user-without-the-right", "GERENTE", qEnvironmentVariable("BRELVEX_DB_PASSWORD2"),
         "Usuário sem permissão para esta operação!"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(locate(kFechada));
        // lastMessage and perguntas read what the dialogs have shown so far, so a leftover from
        // the previous case could satisfy or spoil this one.
        ui::dialogs().clearShown();
        login(c.user, c.password);
        clica(&TF_OrdemCompra::onAprovarClick);
        EXPECT_EQ(lastMessage(), c.aviso) << c.tag;
        // The refusal has to come before the question, not after a yes to it.
        EXPECT_FALSE(perguntas().contains("Deseja aprovar a ordem selecionada?")) << c.tag;
        EXPECT_EQ(situacaoNoBanco(kFechada), "FE") << c.tag;
        EXPECT_EQ(campo("Situação"), "FE") << c.tag;
        EXPECT_TRUE(historico(kFechada).isEmpty()) << c.tag;
        EXPECT_EQ(F_OrdemCompraDetalhe, nullptr) << c.tag;
    }
    // Checked once after the loop, because requests would pile up across the cases: one stray call
    // from any of them fails here.
    EXPECT_TRUE(server.requests.isEmpty());
}

// One button serves both directions: on a row in FE it approves, on a row in AP it undoes the
// approval. The second half therefore depends on the first having left the order approved, and
// both the history and the recorded requests are checked as running totals.
TEST_F(Acoes, ApprovalAndItsUndoPostTheWebhookAndWriteHistory)
{
    open();
    ASSERT_TRUE(locate(kFechada));
    loginComprador();
    clica(&TF_OrdemCompra::onAprovarClick);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    EXPECT_TRUE(perguntas().contains("Deseja aprovar a ordem selecionada?"));
    EXPECT_EQ(situacaoNoBanco(kFechada), "AP");
    // The new situation must be committed by the time the click returns; a transaction still open
    // here would mean the AP just read could yet be lost.
    EXPECT_FALSE(session->database().inTransaction());
    EXPECT_EQ(campo("Situação"), "AP");
    EXPECT_EQ(campo("Descrição Situação"), "Aprovada");
    EXPECT_EQ(historico(kFechada), QStringList{"AP"});
    // A hard stop, since the next lines index the first request and would read past the end of an
    // empty list.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].body.contains(R"("operacao":"insert")")) << server.requests[0].body.toStdString();
    EXPECT_TRUE(server.requests[0].body.contains(R"("id_integracao":9900003)"));
    EXPECT_EQ(F_OrdemCompraDetalhe, nullptr);

    ui::dialogs().clearShown();
    // The same handler now finds the row in AP and takes the undo path, so the question and the
    // webhook operation change from insert to delete.
    clica(&TF_OrdemCompra::onAprovarClick);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    EXPECT_TRUE(perguntas().contains("Deseja desfazer aprovação?"));
    EXPECT_EQ(situacaoNoBanco(kFechada), "FE");
    EXPECT_EQ(campo("Situação"), "FE");
    EXPECT_EQ(campo("Descrição Situação"), "Fechada");
    // After the undo the row carries a closing date again: the server's date with the time cut to
    // midnight, not the moment of the click.
    EXPECT_EQ(F_OrdemCompra->MainTable.fieldByName("DATA_FECHAMENTO")->asDateTime(), QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    EXPECT_EQ(campo("USUARIO_FECHAMENTO"), "COMPRAS");
    // The undo adds a CA entry after AP; it does not remove the approval from the history.
    EXPECT_EQ(historico(kFechada), (QStringList{"AP", "CA"}));
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_TRUE(server.requests[1].body.contains(R"("operacao":"delete")")) << server.requests[1].body.toStdString();
}

// A complete reply that says ERRO counts as a definite refusal. The webhook did not take the
// approval, so the rollback is enough and no opposite call follows; compare the cut or unreadable
// replies further down, where the outcome is unknown and an undo is posted.
TEST_F(Acoes, AFailedWebhookRollsTheApprovalBackAndKeepsItsLog)
{
    open();
    ASSERT_TRUE(locate(kFechada));
    loginComprador();
    // The HTTP status is 200 on purpose: failure is decided by the status inside the body, not by
    // the transport code.
    webhookAnswer = {200, "OK", {}, R"({"status":"ERRO","message":"pecuarista sem cadastro"})", 0, -1};
    clica(&TF_OrdemCompra::onAprovarClick);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Erro ao comunicar com o WebHooks \r"))) << errors[0].toStdString();
    // Exactly one request: the approval itself, with no undo after it.
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(situacaoNoBanco(kFechada), "FE");
    EXPECT_FALSE(session->database().inTransaction());
    EXPECT_EQ(campo("Situação"), "FE");
    EXPECT_TRUE(historico(kFechada).isEmpty());
    // The log row must outlive the rollback of the approval, which holds only because it belongs
    // to a different connection.
    EXPECT_GE(logRows(), 1);                                // written on the integration connection
    EXPECT_EQ(F_OrdemCompraDetalhe, nullptr);
    errors.clear();                                         // the one error this test expects
}

// The webhook accepted the change and then the server refused the COMMIT: the order stays as it
// was, the webhook hears the opposite call for the same order, both calls are in the integration
// log, and the error window says which change was not saved with the server's condition below
// it and the server's own text kept as technical information.
TEST_F(Acoes, ARefusedCommitUndoesTheWebhookCallAndSaysWhatWasNotSaved)
{
    open();
    // The window is owned here while F_Erro is a plain global pointer to it. Esquece is declared
    // later and so destroyed first, which clears the global before the window is deleted, also
    // when an ASSERT leaves the test early.
    std::unique_ptr<TF_Erro> janelaErro(new TF_Erro);
    F_Erro = janelaErro.get();
    struct Esquece { ~Esquece() { F_Erro = nullptr; } } esquece;
    QStringList exibidas, tecnicas;
    // The callback reads both texts before pressing OK. The user's text and the technical text are
    // collected apart because the cases expect the server's own wording in the second, even when
    // the first shows a translated one.
    loginComprador([&](QWidget *w) {
        if (auto *janela = qobject_cast<TF_Erro *>(w)) {
            exibidas << janela->memMensagem->toPlainText();
            tecnicas << janela->sMensagemTecnica;
            janela->btnOK->click();
        }
    });
    // Expected wording for error 1205, the lock wait timeout; the next text is for 1213, the
    // deadlock. Each replaces the server's English message in the visible part.
    const QString emUso = QStringLiteral("O registro está em uso por outro usuário e a espera por ele se esgotou. Nada foi "
                                         "gravado; tente novamente em instantes.");
    const QString conflito = QStringLiteral("A operação entrou em conflito com a de outro usuário e foi desfeita pelo banco "
                                            "de dados. Nada foi gravado; tente novamente.");
    const QString lockWait = QStringLiteral("Lock wait timeout exceeded; try restarting transaction");
    // Error 1180 has no friendlier wording, so the server's text appears as sent in the window,
    // and the technical text is the same line without the SQLSTATE suffix.
    const QString commitFalhou = QStringLiteral("Got error 1 \"Operation not permitted\" during COMMIT");
    const QByteArray recusa = R"({"status":"ERRO","message":"ordem desconhecida"})";
    struct Case {
        const char *tag;
        qint64 ordem;
        QString situacao;
        db::DatabaseError erro;
        // When true, the second call is answered with recusa, so the webhook keeps a change the
        // database does not have and the window must say so.
        bool desfazerRecusado;
        QList<QByteArray> operacoes;        // as the webhook received them
        QString exibida;
        QString tecnica;
    };
    // The operation pairs mirror each other: a refused approval sends insert then delete, a
    // refused undo of approval sends delete then insert. The visible text starts with the change
    // that was not saved and ends with the reason; the last case puts the webhook's refusal of the
    // undo between the two.
    const Case cases[] = {
        {"approval-lock-wait", kFechada, "FE", db::DatabaseError(lockWait, "HY000", 1205), false, {"insert", "delete"},
         "A aprovação da ordem de compra 9900003 não foi gravada.\n" + emUso, lockWait + "\r\nSQLSTATE HY000, código 1205"},
        {"undo-of-approval-deadlock", kAprovada, "AP",
         db::DatabaseError(QStringLiteral("Deadlock found when trying to get lock; try restarting transaction"), "40001", 1213),
         false, {"delete", "insert"}, "O desfazimento da aprovação da ordem de compra 9900005 não foi gravado.\n" + conflito,
         "Deadlock found when trying to get lock; try restarting transaction\r\nSQLSTATE 40001, código 1213"},
        {"approval-unknown-commit-error-shown-as-sent", kFechada, "FE", db::DatabaseError(commitFalhou, "HY000", 1180), false,
         {"insert", "delete"}, "A aprovação da ordem de compra 9900003 não foi gravada.\n" + commitFalhou, commitFalhou},
        {"approval-undo-call-refused", kFechada, "FE", db::DatabaseError(lockWait, "HY000", 1205), true, {"insert", "delete"},
         "A aprovação da ordem de compra 9900003 não foi gravada.\nO WebHooks não pôde ser avisado: Erro ao comunicar com o "
         "WebHooks \nordem desconhecida\n" + emUso,
         lockWait + "\r\nSQLSTATE HY000, código 1205"},
    };
    for (const Case &c : cases) {
        // Three cases reuse kFechada, which works because each one must leave it in FE for the
        // next.
        ASSERT_TRUE(locate(c.ordem)) << c.tag;
        exibidas.clear();
        tecnicas.clear();
        server.requests.clear();
        // The log keeps growing across cases, so only the documents after this count belong to the
        // current click.
        const int logAntes = int(documentosNoLog().size());
        server.setHandler([&](const testhttp::Recorded &) {
            // The request is already in the list when the handler runs: the approval call sees a
            // size of 1 and gets the normal answer, the opposite call sees 2. That is why the list
            // is cleared before each case.
            const bool desfazer = server.requests.size() > 1;
            return desfazer && c.desfazerRecusado ? testhttp::Answer{200, "OK", {}, recusa, 0, -1} : webhookAnswer;
        });
        // Armed last, right before the click, so that the commit it breaks is the approval's and
        // not one made while preparing the case.
        F_OrdemCompra->MainTable.database()->failNextCommit(c.erro);

        clica(&TF_OrdemCompra::onAprovarClick);

        EXPECT_TRUE(errors.isEmpty()) << c.tag << ": " << errors.join(" | ").toStdString();
        // Emptied after the check so that a failure in one case is not reported again by the next.
        errors.clear();
        EXPECT_EQ(exibidas, QStringList{c.exibida}) << c.tag;
        EXPECT_EQ(tecnicas, QStringList{c.tecnica}) << c.tag;
        QList<QByteArray> recebidos, logados;
        for (const testhttp::Recorded &r : server.requests) {
            // Both calls must name the same order; an undo for another id would leave the approval
            // standing at the webhook.
            EXPECT_TRUE(r.body.contains(QByteArray(R"("id_integracao":)") + QByteArray::number(c.ordem))) << c.tag;
            recebidos << r.body;
        }
        for (const QString &documento : documentosNoLog().mid(logAntes))
            logados << documento.toUtf8();
        EXPECT_EQ(operacoes(recebidos), c.operacoes) << c.tag;
        // a refused call logs the reply and then its failure: one call, two rows
        QList<QByteArray> noLog = operacoes(logados);
        // std::unique merges only neighbours, so insert, delete, delete becomes insert, delete,
        // while a stray third call such as insert, delete, insert would still show up.
        noLog.erase(std::unique(noLog.begin(), noLog.end()), noLog.end());
        EXPECT_EQ(noLog, c.operacoes) << c.tag;
        EXPECT_EQ(situacaoNoBanco(c.ordem), c.situacao) << c.tag;
        EXPECT_EQ(campo("Situação"), c.situacao) << c.tag;
        // The history entry belongs to the same transaction as the approval, so the refused commit
        // must take it away too.
        EXPECT_TRUE(historico(c.ordem).isEmpty()) << c.tag;
        EXPECT_FALSE(session->database().inTransaction()) << c.tag;
        EXPECT_EQ(F_OrdemCompraDetalhe, nullptr) << c.tag;
    }
    // The handler set in the loop refers to locals of this test, so it is replaced before they go
    // out of scope.
    server.setHandler([this](const testhttp::Recorded &) { return webhookAnswer; });
}

// The webhook was sent the approval and its answer never came whole (cut mid-body, later than
// the deadline, unreadable or of the wrong kind): it may hold the approval, so the approval is
// rolled back and the webhook hears the undo for the same order; both calls are logged.
TEST_F(Acoes, AWebhookAnswerCutOrUnreadableRollsBackAndPostsTheUndo)
{
    open();
    loginComprador();
    const QByteArray ok = R"({"status":"OK","message":"recebido"})";
    // The body is 36 bytes long but only the first 12 are sent, ending in the middle of the value
    // as {"status":"O, while the last field carries the full size. The client can tell that the
    // reply is incomplete.
    testhttp::Answer cortada{200, "OK", {}, ok.left(12), 0, ok.size()};
    testhttp::Answer lenta{200, "OK", {}, ok, 40, -1};
    struct Case { const char *tag; testhttp::Answer primeira; int prazoMs; };
    // The last three replies arrive whole but cannot be trusted as a yes or a no: a page that
    // merely contains the words status and message, a status that is a boolean instead of text,
    // and an object that says both ERRO and OK. Taking the first or the last status would be a
    // guess.
    const Case cases[] = {
        {"closed-mid-reply", cortada, 5000},
        {"slower-than-the-deadline", lenta, 300},
        {"html-page", {200, "OK", {{"Content-Type", "text/html"}}, "<html><body>status: message: proxy</body></html>", 0, -1}, 5000},
        {"status-as-a-flag", {200, "OK", {}, R"({"status":true,"message":"recebido"})", 0, -1}, 5000},
        {"status-named-twice", {200, "OK", {}, R"({"status":"ERRO","message":"x","status":"OK"})", 0, -1}, 5000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(locate(kFechada));
        server.requests.clear();
        ui::dialogs().clearShown();
        const int logAntes = int(documentosNoLog().size());
        // This is the process-wide default, so the short value is meant for the first call alone;
        // the handler puts 5000 back once that request arrives, or the undo could time out as
        // well.
        http::Client::defaults().deadlineMs = c.prazoMs;
        server.setHandler([&](const testhttp::Recorded &) {
            http::Client::defaults().deadlineMs = 5000;     // the undo gets the usual deadline
            return server.requests.size() > 1 ? webhookAnswer : c.primeira;
        });

        clica(&TF_OrdemCompra::onAprovarClick);

        EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
        errors.clear();
        QList<QByteArray> recebidos, logados;
        for (const testhttp::Recorded &r : server.requests) {
            EXPECT_TRUE(r.body.contains(R"("id_integracao":9900003)"));
            recebidos << r.body;
        }
        // An unknown outcome is treated as if the approval had arrived, hence the delete after the
        // insert.
        EXPECT_EQ(operacoes(recebidos), (QList<QByteArray>{"insert", "delete"}));
        for (const QString &documento : documentosNoLog().mid(logAntes))
            logados << documento.toUtf8();
        QList<QByteArray> noLog = operacoes(logados);
        noLog.erase(std::unique(noLog.begin(), noLog.end()), noLog.end());
        EXPECT_EQ(noLog, (QList<QByteArray>{"insert", "delete"}));
        // This outcome is shown as a message naming the order, not raised as an error, which is
        // why the errors list stays empty above.
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("A aprovação da ordem de compra 9900003 não foi gravada.\r\n")))
            << lastMessage().toStdString();
        // The undo was accepted here, so the line about the webhook not being notified, seen in
        // the refused undo of the previous test, must be absent.
        EXPECT_FALSE(lastMessage().contains(QStringLiteral("não pôde ser avisado"))) << lastMessage().toStdString();
        EXPECT_EQ(situacaoNoBanco(kFechada), "FE");
        EXPECT_EQ(campo("Situação"), "FE");
        EXPECT_TRUE(historico(kFechada).isEmpty());
        EXPECT_FALSE(session->database().inTransaction());
        EXPECT_EQ(F_OrdemCompraDetalhe, nullptr);
    }
    // nothing reached the webhook: no undo is posted
    server.requests.clear();
    // The integration address now points to a port that refuses connections. The approval surely
    // never left, so the result is the plain communication error and a rollback, as with a
    // definite refusal.
    session->exec(QStringLiteral("UPDATE kelmo_mat.integracao_api SET url = 'https://127.0.0.1:%1/api' WHERE id_integracao_api = 1")
                      .arg(testhttp::FakeServer::refusedPort()));
    ASSERT_TRUE(locate(kFechada));
    clica(&TF_OrdemCompra::onAprovarClick);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Erro ao comunicar com o WebHooks \r"))) << errors[0].toStdString();
    errors.clear();
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(situacaoNoBanco(kFechada), "FE");
    // Drops the loop's handler, which refers to locals that end with this test.
    server.setHandler([this](const testhttp::Recorded &) { return webhookAnswer; });
}

// The login succeeds first, so the answer to the question is the only thing that stops the undo. A
// no must come before the webhook call and leave no transaction open.
TEST_F(Acoes, ANoToTheApprovalQuestionChangesNothing)
{
    open();
    ASSERT_TRUE(locate(kAprovada));
    loginComprador();
    answer = ui::mrNo;
    clica(&TF_OrdemCompra::onAprovarClick);
    EXPECT_TRUE(perguntas().contains("Deseja desfazer aprovação?"));
    EXPECT_EQ(situacaoNoBanco(kAprovada), "AP");
    EXPECT_EQ(campo("Situação"), "AP");
    EXPECT_TRUE(historico(kAprovada).isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_FALSE(session->database().inTransaction());
}

// Closing and reopening share one button, chosen by the row's situation: PE asks to close, FE asks
// to reopen. Each direction is tried with no and then with yes, so the yes starts from a state the
// no has proved unchanged.
TEST_F(Acoes, CloseAndReopenAskAndMoveTheOrder)
{
    open();
    // Closing requires payment forms that add up to 100%; 60 + 40 meets that exactly, so the
    // question is reached.
    formasPagamento(orders_test::pendente, {"60", "40"});
    ASSERT_TRUE(locate(orders_test::pendente));
    answer = ui::mrNo;
    clica(&TF_OrdemCompra::onFecharClick);
    EXPECT_EQ(lastMessage(), "Deseja fechar a ordem selecionada?");
    EXPECT_EQ(situacaoNoBanco(orders_test::pendente), "PE");

    answer = ui::mrYes;
    clica(&TF_OrdemCompra::onFecharClick);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    EXPECT_EQ(situacaoNoBanco(orders_test::pendente), "FE");
    EXPECT_EQ(campo("Situação"), "FE");
    EXPECT_EQ(campo("Descrição Situação"), "Fechada");
    EXPECT_EQ(campo("USUARIO_FECHAMENTO"), "COMPRAS");
    // Read from the table as well as the grid, because the row on screen could show the user
    // without it having been saved.
    EXPECT_EQ(session->value(QStringLiteral("SELECT usuario_fechamento FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = %1")
                                 .arg(orders_test::pendente)).toString(), "COMPRAS");
    EXPECT_EQ(F_OrdemCompraDetalhe, nullptr);
    F_OrdemCompra->MainTable.cancel();

    ui::dialogs().clearShown();
    answer = ui::mrNo;
    clica(&TF_OrdemCompra::onFecharClick);
    EXPECT_EQ(lastMessage(), "Deseja desfazer o fechamento?");
    EXPECT_EQ(situacaoNoBanco(orders_test::pendente), "FE");

    answer = ui::mrYes;
    clica(&TF_OrdemCompra::onFecharClick);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    EXPECT_EQ(situacaoNoBanco(orders_test::pendente), "PE");
    EXPECT_EQ(campo("Situação"), "PE");
    EXPECT_EQ(campo("Descrição Situação"), "Pendente");
    // Reopening empties the closing date, unlike the undo of an approval, which leaves the order
    // closed and dated.
    EXPECT_TRUE(F_OrdemCompra->MainTable.fieldByName("DATA_FECHAMENTO")->isNull());
    // Closing and reopening are not announced to the webhook; in these tests only approval and its
    // undo are.
    EXPECT_TRUE(server.requests.isEmpty());
}

// Two checks guard the closing. The calendar refuses totals under 100%, and the order window
// behind it refuses totals over 100%, each with its own message. The order must stay in PE either
// way.
TEST_F(Acoes, CloseGatesStopBeforeThePackage)
{
    open();
    // The formas member only refers to its values. They live as long as the cases array because it
    // is brace-initialised in place; a Case copied out of this scope would point at values that
    // are gone.
    struct Case { const char *tag; std::initializer_list<const char *> formas; QString mensagem; };
    // The totals are 0, 60 + 39.99 = 99.99 and 60 + 40.01 = 100.01, so the last two sit one
    // hundredth on either side of the limit.
    const Case cases[] = {
        {"no-payment-form", {}, "Somente é permitido fazer o fechamento da ordem de compra caso o percentual de pagamento seja "
                                "igual a 100%! \rPercentual informado na Ordem de Compra:0%!"},
        {"sum-below-100", {"60", "39.99"}, "Somente é permitido fazer o fechamento da ordem de compra caso o percentual de "
                                           "pagamento seja igual a 100%! \rPercentual informado na Ordem de Compra:99.99%!"},
        {"sum-above-100-passes-the-calendar-but-not-the-window", {"60", "40.01"},
         "A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! "},
    };
    for (const Case &c : cases) {
        // Payment forms of the previous case would be added to this one's total, so they are
        // removed first; the id range keeps the delete to the test's own orders.
        session->exec("DELETE FROM kelmo_pec.forma_pagamento_ordem_compra WHERE id_ordem_compra_gado BETWEEN 9900000 AND 9999999");
        formasPagamento(orders_test::pendente, c.formas);
        ASSERT_TRUE(locate(orders_test::pendente));
        ui::dialogs().clearShown();
        clica(&TF_OrdemCompra::onFecharClick);
        EXPECT_EQ(lastMessage(), c.mensagem) << c.tag;
        EXPECT_TRUE(errors.isEmpty()) << c.tag;
        EXPECT_EQ(situacaoNoBanco(orders_test::pendente), "PE") << c.tag;
        EXPECT_EQ(F_OrdemCompraDetalhe, nullptr) << c.tag;
    }
}

// The order is in FE, so the button would normally ask to reopen it. A transport planning with an
// end date blocks that before the question appears.
TEST_F(Acoes, AFinishedTransportPlanningKeepsTheOrderClosed)
{
    open();
    // The filled data_encerramento is what marks the planning as finished, and 9900003 is the
    // order located below as kFechada.
    session->exec("INSERT INTO kelmo_pec.transporte_animal (id_transporte_animal, id_ordem_compra_gado, data_encerramento)"
                  " VALUES (9900001, 9900003, CURDATE())");
    ASSERT_TRUE(locate(kFechada));
    clica(&TF_OrdemCompra::onFecharClick);
    EXPECT_TRUE(lastMessage().startsWith("ATENÇÃO: Não será possível reabrir esta ordem de compra")) << lastMessage().toStdString();
    EXPECT_FALSE(perguntas().contains("Deseja desfazer o fechamento?"));
    EXPECT_EQ(situacaoNoBanco(kFechada), "FE");
}

// Cancelling passes two gates, the question and then the reason, and each is tried on its own
// before the full run. The undo starts from a different order, one that is already cancelled.
TEST_F(Acoes, CancelAndItsUndo)
{
    open();
    ASSERT_TRUE(locate(orders_test::pendente));
    answer = ui::mrNo;
    clica(&TF_OrdemCompra::onCancelarClick);
    EXPECT_EQ(lastMessage(), "Deseja cancelar a ordem selecionada?");
    EXPECT_EQ(situacaoNoBanco(orders_test::pendente), "PE");
    EXPECT_EQ(campo("Situação"), "PE");

    answer = ui::mrYes;
    justifica(QString());                                   // no reason given: nothing is cancelled
    clica(&TF_OrdemCompra::onCancelarClick);
    EXPECT_EQ(lastMessage(), "É necessário informar a Justificativa! ");
    EXPECT_EQ(situacaoNoBanco(orders_test::pendente), "PE");
    EXPECT_EQ(campo("Situação"), "PE");

    justifica(QStringLiteral("Pecuarista desistiu da venda"));
    clica(&TF_OrdemCompra::onCancelarClick);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    // The reason must reach the table and also the row on screen, which is checked next.
    EXPECT_EQ(justificativaNoBanco(orders_test::pendente), "Pecuarista desistiu da venda");
    EXPECT_EQ(campo("JUSTIFICATIVA_CANCELAMENTO"), "Pecuarista desistiu da venda");
    EXPECT_FALSE(session->database().inTransaction());
    EXPECT_EQ(situacaoNoBanco(orders_test::pendente), "CA");
    EXPECT_EQ(campo("Situação"), "CA");
    EXPECT_EQ(campo("Descrição Situação"), "Cancelada");

    ASSERT_TRUE(locate(kCancelada));
    answer = ui::mrNo;
    clica(&TF_OrdemCompra::onCancelarClick);
    EXPECT_EQ(lastMessage(), "Deseja desfazer o cancelamento?");
    EXPECT_EQ(situacaoNoBanco(kCancelada), "CA");
    answer = ui::mrYes;
    clica(&TF_OrdemCompra::onCancelarClick);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    // Undoing a cancellation brings the order back to PE, so it has to be closed and approved
    // again.
    EXPECT_EQ(situacaoNoBanco(kCancelada), "PE");
    EXPECT_EQ(campo("Situação"), "PE");
    EXPECT_EQ(campo("Descrição Situação"), "Pendente");
    EXPECT_TRUE(server.requests.isEmpty());
}

// The invoice alone is enough to block cancelling, and the block comes before the question, so the
// user is not asked about something that cannot be done.
TEST_F(Acoes, AnOrderWithAProducerInvoiceIsNotCancelled)
{
    open();
    // 9900010 is the id of the pending order located on the next line; the invoice has to be
    // linked to that same order for the block to apply.
    session->exec("INSERT INTO kelmo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado) VALUES (9900001, 9900010)");
    ASSERT_TRUE(locate(orders_test::pendente));
    clica(&TF_OrdemCompra::onCancelarClick);
    EXPECT_TRUE(lastMessage().startsWith("Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor")) << lastMessage().toStdString();
    EXPECT_FALSE(perguntas().contains("Deseja cancelar a ordem selecionada?"));
    EXPECT_EQ(situacaoNoBanco(orders_test::pendente), "PE");
}
