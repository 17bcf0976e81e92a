// The detail window's own state buttons on the stand-in: the order row, its history, the
// cancellation's justification and the approval webhook on a loopback server.

#include "AcoesFixture.h"

#include "platform/db/Database.h"

using namespace orders_test;

namespace {

// Fixture for tests that press the window's state buttons. After a click the same state is read
// from two sides, situacaoNoBanco for the database and naLinha for the open row, because a change
// that was saved but not shown, or shown but not saved, would pass a check of one side alone.
class EstadosDetalhe : public Acoes
{
protected:
    // Reads the main table's current row, not the database. fromUtf8 is needed because field names
    // such as "Situação" hold letters outside ASCII.
    QString naLinha(const char *nome) { return F_OrdemCompra->MainTable.fieldByName(QString::fromUtf8(nome))->asString(); }
};

} // namespace

TEST_F(EstadosDetalhe, CloseAndItsUndoFromTheWindow)
{
    // The instalments add up to 100, which lets the close go through; 60 and 39.99 in the next
    // test do not.
    formasPagamento(pendente, {"60", "40"});
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        ASSERT_TRUE(d->btnFechar->isVisible());
        d->btnFechar->click();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
        EXPECT_TRUE(perguntas().contains("Deseja fechar a ordem selecionada?"));
        EXPECT_EQ(situacaoNoBanco(pendente), "FE");
        EXPECT_EQ(naLinha("Situação"), "FE");
        EXPECT_EQ(naLinha("Descrição Situação"), "Fechada");
        // The row must stay in Edit after the close while no transaction remains open, so the
        // window can go on working on the same row.
        EXPECT_EQ(F_OrdemCompra->MainTable.state(), db::DataSetState::Edit);
        EXPECT_FALSE(session->database().inTransaction());
        EXPECT_EQ(d->btnFechar->toolTip(), "Desfazer fechamento");
        // Holds as soon as one of the two controls is disabled; it fails only when both are
        // enabled.
        EXPECT_FALSE(d->btnIncluiFormaPagamento->isEnabled() && d->edtNumeroTAC->isEnabled());

        // The same button now undoes the close: its action depends on the situation the first
        // click left, so the two halves must run in this order.
        d->btnFechar->click();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
        EXPECT_EQ(lastMessage(), "Deseja desfazer o fechamento?");
        EXPECT_EQ(situacaoNoBanco(pendente), "PE");
        EXPECT_EQ(naLinha("Situação"), "PE");
        EXPECT_EQ(naLinha("Descrição Situação"), "Pendente");
        EXPECT_EQ(d->btnFechar->toolTip(), "Fecha Ordem Compra");
        EXPECT_TRUE(d->edtNumeroTAC->isEnabled());
    });
    // Neither the close nor its undo writes history or calls the webhook; in these tests both
    // appear only with the approval.
    EXPECT_TRUE(historico(pendente).isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(EstadosDetalhe, ARefusedCloseLeavesTheOrderAsItWas)
{
    // 60 + 39.99 = 99.99, one hundredth short of 100, so the smallest shortfall in cents is
    // already refused.
    formasPagamento(pendente, {"60", "39.99"});
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        d->btnFechar->click();
        EXPECT_TRUE(lastMessage().startsWith("Somente é permitido fazer o fechamento")) << lastMessage().toStdString();
        EXPECT_EQ(situacaoNoBanco(pendente), "PE");
        EXPECT_EQ(naLinha("Situação"), "PE");
        EXPECT_EQ(d->btnFechar->toolTip(), "Fecha Ordem Compra");
        EXPECT_FALSE(session->database().inTransaction());
    });
}

TEST_F(EstadosDetalhe, CancelAsksAJustificationStoresItWithTheCancelAndUndoes)
{
    naJanelaDetalhe([&](TF_OrdemCompraDetalhe *d) {
        // The answer is prepared before the click, because the click itself asks for the
        // justification. An empty one must stop the cancel before anything is stored.
        justifica(QString());
        d->btnCancelar->click();
        EXPECT_EQ(lastMessage(), "É necessário informar a Justificativa! ");
        EXPECT_EQ(situacaoNoBanco(pendente), "PE");
        EXPECT_EQ(naLinha("Situação"), "PE");
        EXPECT_TRUE(justificativaNoBanco(pendente).isEmpty());

        // The surrounding spaces are deliberate: both the database and the row must hold the
        // trimmed text.
        justifica(QStringLiteral("  Preço recusado pelo pecuarista  "));
        d->btnCancelar->click();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
        EXPECT_EQ(situacaoNoBanco(pendente), "CA");
        EXPECT_EQ(justificativaNoBanco(pendente), "Preço recusado pelo pecuarista");
        EXPECT_EQ(naLinha("Situação"), "CA");
        EXPECT_EQ(naLinha("Descrição Situação"), "Cancelada");
        EXPECT_EQ(naLinha("JUSTIFICATIVA_CANCELAMENTO"), "Preço recusado pelo pecuarista");
        EXPECT_FALSE(session->database().inTransaction());
        EXPECT_EQ(d->btnCancelar->toolTip(), "Desfazer cancelamento");
        // A cancelled order cannot be closed; the undo below must enable the button again.
        EXPECT_FALSE(d->btnFechar->isEnabled());

        d->btnCancelar->click();
        EXPECT_EQ(lastMessage(), "Deseja desfazer o cancelamento?");
        EXPECT_EQ(situacaoNoBanco(pendente), "PE");
        EXPECT_EQ(naLinha("Descrição Situação"), "Pendente");
        EXPECT_TRUE(d->btnFechar->isEnabled());
    });
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(EstadosDetalhe, ApprovalAndItsUndoFromTheWindowPostTheWebhookAndWriteHistory)
{
    // Opens the window on kFechada instead of the pending order, since approval starts from "FE"
    // and its undo returns there.
    naJanelaDetalhe(
        [&](TF_OrdemCompraDetalhe *d) {
            ASSERT_TRUE(d->btnAprovar->isEnabled());
            // The login is prepared before the click, because the approval asks for it while the
            // click is still running.
            loginComprador();
            d->btnAprovar->click();
            EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
            EXPECT_EQ(situacaoNoBanco(kFechada), "AP");
            EXPECT_EQ(naLinha("Situação"), "AP");
            EXPECT_EQ(naLinha("Descrição Situação"), "Aprovada");
            EXPECT_EQ(historico(kFechada), QStringList{"AP"});
            // ASSERT, because the next line reads element 0. Inside the lambda it leaves only the
            // lambda, not the whole test.
            ASSERT_EQ(server.requests.size(), 1);
            EXPECT_TRUE(server.requests[0].body.contains(R"("operacao":"insert")"));
            EXPECT_FALSE(session->database().inTransaction());
            EXPECT_EQ(d->btnAprovar->toolTip(), "Desfazer aprovação");
            EXPECT_FALSE(d->edtPecuarista->isEnabled());    // the approved order is locked

            d->btnAprovar->click();
            EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
            EXPECT_EQ(situacaoNoBanco(kFechada), "FE");
            EXPECT_EQ(naLinha("Descrição Situação"), "Fechada");
            EXPECT_EQ(naLinha("USUARIO_FECHAMENTO"), "COMPRAS");
            // The undo adds "CA" after "AP" instead of removing the first entry, so the history
            // keeps both steps in order.
            EXPECT_EQ(historico(kFechada), (QStringList{"AP", "CA"}));
            ASSERT_EQ(server.requests.size(), 2);
            EXPECT_TRUE(server.requests[1].body.contains(R"("operacao":"delete")"));
            EXPECT_EQ(d->btnAprovar->toolTip(), "Aprova Ordem Compra");
        },
        true, kFechada);
}

// From this window the row's save commits the approval before the webhook is posted: a refused
// or cut webhook call leaves the order approved, says so and that the webhook may not know, posts
// no undo and writes no history.
class WebhookFalhaDetalhe : public EstadosDetalhe, public ::testing::WithParamInterface<int>
{
};

// Runs once for each bad reply. Approval is already saved when the reply arrives, so the database
// and the row must both say "AP" although an error is shown.
TEST_P(WebhookFalhaDetalhe, SaysTheApprovalWasSavedAndWritesNoHistory)
{
    const QByteArray ok = R"({"status":"OK","message":"recebido"})";
    // Both replies carry HTTP status 200, so the failure has to be found in the body. The first is
    // a complete answer with status ERRO; the second sends only the 12 bytes {"status":"O while
    // its last member still gives the full size.
    const testhttp::Answer respostas[] = {
        {200, "OK", {}, R"({"status":"ERRO","message":"pecuarista sem cadastro"})", 0, -1},
        {200, "OK", {}, ok.left(12), 0, ok.size()},                 // closed mid-reply
    };
    naJanelaDetalhe(
        [&](TF_OrdemCompraDetalhe *d) {
            loginComprador();
            // Must be set before the click, which sends the request. The test parameter is an
            // index into respostas.
            webhookAnswer = respostas[GetParam()];
            d->btnAprovar->click();
            ASSERT_EQ(errors.size(), 1);
            // Only the common beginning is compared, as the two replies fail for different
            // reasons.
            EXPECT_TRUE(errors[0].startsWith(QStringLiteral("A aprovação da ordem de compra 9900003 foi gravada, mas o WebHooks "
                                                            "pode não ter sido avisado.\rErro ao comunicar com o WebHooks \r")))
                << errors[0].toStdString();
            errors.clear();
            EXPECT_EQ(server.requests.size(), 1) << "no undo of a change that stays";
            EXPECT_EQ(situacaoNoBanco(kFechada), "AP");
            EXPECT_EQ(naLinha("Situação"), "AP");
            EXPECT_TRUE(historico(kFechada).isEmpty());
            EXPECT_FALSE(session->database().inTransaction());
        },
        true, kFechada);
}

// The values are indexes into respostas, so a reply added there needs its index here, and an index
// past the end would read outside the array.
INSTANTIATE_TEST_SUITE_P(RefusedOrCut, WebhookFalhaDetalhe, ::testing::Values(0, 1));

TEST_F(EstadosDetalhe, ApprovalWithoutAConfirmedLoginLeavesTheOrderAsItWas)
{
    naJanelaDetalhe(
        [&](TF_OrdemCompraDetalhe *d) {
            // With a wrong password the login fails before the approval question is put, which is
            // why the question must be missing from perguntas.
            login(QStringLiteral("COMPRAS"), QStringLiteral("errada"));
            d->btnAprovar->click();
            EXPECT_EQ(lastMessage(), "Usuário e Senha não conferem!");
            EXPECT_FALSE(perguntas().contains("Deseja aprovar a ordem selecionada?"));
            EXPECT_EQ(situacaoNoBanco(kFechada), "FE");
            EXPECT_EQ(naLinha("Situação"), "FE");
        },
        true, kFechada);
    // Read after the window call has returned, so history or requests produced on the way out
    // would be noticed too.
    EXPECT_TRUE(historico(kFechada).isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
}
