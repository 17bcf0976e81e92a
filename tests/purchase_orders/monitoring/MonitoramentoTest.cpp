// Monitoring requests of an order against a loopback monitoring service and the stand-in: new
// requests, the consult of a pending one, the refusals and the monitoring number carried into
// the order. Every row id lies in 991101..991199.

#include "../../integration/MonitoringSupport.h"

#include "frame/SharedRoutines.h"
#include "integration/NicePlanetAPI.h"
#include "integration/TF_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "purchase_orders/monitoring/TF_OrdemCompraDetalheMonitoramento.h"
#include "support/DeadControls.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

using namespace monitoringtest;

namespace {

// Handed out by the simulated authentication route.
constexpr const char *kToken = "tok-mr";

// Runs the monitoring page of an order against a local server whose answers each test chooses. The
// page works on the fixture's order dataset, saves through a callback and asks for the priority
// through a dialog, so the fixture can count saves and dialogs and collect the messages.
class MonitoramentoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (!session)
            return;
        api = std::make_unique<RouteServer>(true);
        // Authentication is answered the same way for all tests; they add just the request and
        // consult routes they need.
        api->routes["POST /api/auth"] = RouteServer::json(QByteArray("{\"X-Token\":\"") + kToken + "\"}");
        // The accessor returns a reference, so this assignment changes the client's own limit.
        tNicePlanetAPI::prazoRequisicaoMs() = 5000;
        // Rows left behind by an interrupted run would collide with the fixed ids inserted below.
        cleanUp();
        // Each entry pairs an operation with its path under the base address; a new request and
        // its consult share the path solicitacao. U12 is the value expected back as unidade_origem
        // in the request body.
        installApi(991101, 991, api->server.baseUrl().toString() + QStringLiteral("/api/"), {QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("d")},
                   {"autenticacao:auth", "solicitacao:solicitacao", "solicitacao_consulta:solicitacao", "monitoramento:monitoramento"},
                   QStringLiteral("U12"));
        // The order has two properties: 991101 as the main one and 991102 for the receipt. Its
        // priority 0 is what the dialog must open with.
        exec(QStringLiteral("INSERT INTO kelmo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_entidade_proprietario,"
                            " id_propriedade_rural, id_propriedade_rural_receb, prioridade_solicitacao)"
                            " VALUES (991101, 991, 991101, 991101, 991102, 0)"));
        // The receipt property is left without a car number, which the refusal test depends on.
        exec(QStringLiteral("INSERT INTO kelmo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, numero_car,"
                            " codigo_fazenda_integracao, id_integracao_vinculo) VALUES"
                            " (991101, 991101, 'Fazenda Principal', 'GO-1', 'F1', 'V1'),"
                            " (991102, 991101, 'Fazenda Recebimento', NULL, 'F2', 'V2')"));
        exec(QStringLiteral("INSERT INTO kelmo_pec.pecuarista (id_pecuarista, id_entidade, id_integracao) VALUES (991101, 991101, 'P1')"));

        // With cached updates a post stays in memory; the numbers reach the table through the
        // UPDATE in gravaOrdem.
        ordem.cachedUpdates = true;
        ordem.setSql(QStringList{
            QStringLiteral("SELECT o.id_ordem_compra_gado \"Número Ordem Compra\", o.codigo_empresa \"Empresa\","),
            QStringLiteral("       o.id_propriedade_rural, o.id_propriedade_rural_receb, o.prioridade_solicitacao,"),
            QStringLiteral("       o.numero_monitoramento_tac, o.numero_monit_tac_receb, p.numero_car"),
            QStringLiteral("  FROM kelmo_pec.ordem_compra_gado o"),
            QStringLiteral("  LEFT JOIN kelmo_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural"),
            QStringLiteral(" WHERE o.id_ordem_compra_gado = 991101")});
        ordem.open();
        // The page sets the monitoring numbers on this row, so it has to be in the Edit state
        // already.
        ordem.edit();
        dialogo = std::make_unique<TF_OrdemCompraDetalhePrioridadeMonitoramento>();
        pagina = std::make_unique<QWidget>();
        TF_OrdemCompraDetalheMonitoramento::Contexto ctx;
        ctx.ordem = [this]() -> db::DataSet * { return &ordem; };
        ctx.gravaOrdem = [this] {
            // the order's own save: write the monitoring numbers and commit
            ordem.post();
            // The two values are passed in a single arg call, so a percent sign inside the first
            // is not taken for a placeholder.
            exec(QStringLiteral("UPDATE kelmo_pec.ordem_compra_gado SET numero_monitoramento_tac = '%1',"
                                " numero_monit_tac_receb = '%2' WHERE id_ordem_compra_gado = 991101")
                     .arg(ordem.fieldByName(QStringLiteral("NUMERO_MONITORAMENTO_TAC"))->asString(),
                          ordem.fieldByName(QStringLiteral("NUMERO_MONIT_TAC_RECEB"))->asString()));
            ordem.commitUpdates();
            session->database().commit();
            ++gravacoes;
            // Back to the Edit state, since one consult can save the order more than once.
            ordem.edit();
        };
        // A plain pointer: the dialog stays with the fixture and must outlive the page that uses
        // it.
        ctx.prioridade = dialogo.get();
        tela = std::make_unique<TF_OrdemCompraDetalheMonitoramento>(std::move(ctx), pagina.get());
        pagina->show();                                     // the detail window's page, as the user finds it
        // Stands in for the user: checks the controls of the dialog and the page, then requests or
        // leaves depending on confirma.
        ui::dialogs().setModalHandler([this](QWidget *) {
            ++dialogos;
            EXPECT_EQ(testsupport::deadControls(dialogo.get()), QStringList());
            EXPECT_EQ(testsupport::deadControls(pagina.get()), QStringList());
            if (confirma)
                dialogo->btnSolicitar->click();
            else
                dialogo->B_Sair->click();
        });
        // Keeps the text of the messages in the order they come and answers OK, so nothing waits
        // for a user.
        ui::dialogs().setResponder([this](const ui::ShownMessage &m) {
            avisos << m.text;
            return int(ui::mrOk);
        });
    }

    void cleanUp() override
    {
        removeApi(991101, 991);
        // The requests go first because they refer to the order and the properties deleted after
        // them. Searching by property as well finds requests that are tied to another order or to
        // none.
        exec(QStringLiteral("DELETE FROM kelmo_pec.ordem_compra_monitoramento WHERE id_ordem_compra_gado = 991101"
                            " OR id_propriedade_rural IN (991101, 991102)"));
        exec(QStringLiteral("DELETE FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 991101"));
        exec(QStringLiteral("DELETE FROM kelmo_pec.propriedade_rural WHERE id_propriedade_rural IN (991101, 991102)"));
        exec(QStringLiteral("DELETE FROM kelmo_pec.pecuarista WHERE id_pecuarista = 991101"));
        exec(QStringLiteral("DELETE FROM kelmo.clausula_in WHERE chave IN (25, 26)"));
    }

    // The page goes before the dialog it points to, and both go before the base class takes down
    // the database side.
    void TearDown() override
    {
        tela.reset();
        dialogo.reset();
        DbTest::TearDown();
    }

    // a request row of the order, written straight to the table
    void pedido(int id, int propriedade, const char *solicitacao, int situacao, const char *monitoramento = nullptr)
    {
        // Without a monitoring number the word NULL goes in unquoted, so the column is really
        // null, which is how a request that still waits for its number looks.
        exec(QStringLiteral("INSERT INTO kelmo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado,"
                            " id_propriedade_rural, id_solicitacao, situacao_solicitacao, id_monitoramento) VALUES (%1, 991101, %2, '%3', %4, %5)")
                 .arg(id).arg(propriedade).arg(QLatin1String(solicitacao)).arg(situacao)
                 .arg(monitoramento ? QLatin1String(monitoramento) : QLatin1String("NULL")));
    }
    // Commits first, so the read does not happen inside an older transaction of this session. A
    // row still without a monitoring number shows 0 in its fifth part.
    QStringList pedidos()
    {
        session->database().commit();
        return column(QStringLiteral("SELECT id_propriedade_rural, id_solicitacao, situacao_solicitacao, descricao_solicitacao,"
                                     " NVL(id_monitoramento, 0), usuario_solicitacao FROM kelmo_pec.ordem_compra_monitoramento"
                                     " WHERE id_ordem_compra_gado = 991101 ORDER BY id_ordem_compra_monitoramento"));
    }

    // Members are destroyed in reverse order of declaration, so the server and the order dataset
    // outlive the page that works with them.
    std::unique_ptr<RouteServer> api;
    db::Query ordem;
    std::unique_ptr<TF_OrdemCompraDetalhePrioridadeMonitoramento> dialogo;
    std::unique_ptr<QWidget> pagina;
    std::unique_ptr<TF_OrdemCompraDetalheMonitoramento> tela;
    QStringList avisos;
    // Whether the dialog is confirmed; false makes the handler leave it.
    bool confirma = true;
    int dialogos = 0;
    int gravacoes = 0;
};

TEST_F(MonitoramentoTest, newRequestIsKeptAsARowOfTheOrderAndTheButtonOffersTheConsult)
{
    // The insert_id is kept as the request id of the new row, and status 1 is stored with the
    // description "Em Análise".
    api->routes["POST /api/solicitacao"] = RouteServer::json("{\"insert_id\": 123, \"status_solicitacao\": \"1\"}");
    // Selects another priority beforehand; if opening the dialog did not reset it, the body sent
    // would not carry 0.
    dialogo->rdgPrioridadeUrgente->setChecked(true);        // the order's priority (Normal) is what the dialog opens with

    tela->btnIntegracaoNicePlanet->click();

    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Operação realizada com sucesso!")}) << "the client's own message only";
    const QString usuario = UsuarioBanco();
    EXPECT_EQ(pedidos(), QStringList{QStringLiteral("991101 | 123 | 1 | Em Análise | 0 | ") + usuario});
    const auto envio = api->requestsTo("POST /api/solicitacao");
    ASSERT_EQ(envio.size(), 1);
    EXPECT_TRUE(envio[0].body.contains("\"unidade_origem\":\"U12\"")) << envio[0].body.toStdString();
    EXPECT_TRUE(envio[0].body.contains("\"prioridade\":\"0\"")) << "the order's priority preset the dialog";
    EXPECT_EQ(tela->btnIntegracaoNicePlanet->text(), "Consultar Monitoramento");
}

TEST_F(MonitoramentoTest, refusalsShowTheirMessageAndSendNothing)
{
    // the receipt property has no car number
    tela->btnSolicitacaoReceb->click();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("É Necessário informar o número do car, verifique o cadastro da propriedade rural!")});

    // a request of the main property without a monitoring number yet, answered "Em Aberto" earlier
    // by another path: a new request (bNovaSolicitacao) is refused
    avisos.clear();
    // Situation 3 with no monitoring number still counts as pending, so the check cannot rest on
    // situation 1 alone.
    pedido(991150, 991101, "77", 3);
    tela->bNovaSolicitacao->click();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Operação não permitida! Já existe uma Solicitação Pendente")});

    // a cancelled dialog ends without a word
    avisos.clear();
    confirma = false;
    tela->bNovaSolicitacao->click();
    EXPECT_TRUE(avisos.isEmpty());
    // Counted over the whole test, so neither the two refusals nor the cancelled dialog reached
    // the server.
    EXPECT_EQ(api->hits, 0);
    EXPECT_EQ(pedidos().size(), 1);
}

TEST_F(MonitoramentoTest, consultOfAPendingRequestCarriesTheAnswerAndTheNumberIntoTheOrder)
{
    pedido(991150, 991101, "123", 1);
    // The address carries the request id 123, not the row id 991150. Status 2 is followed by a
    // second call that fetches the monitoring result.
    api->routes["GET /api/solicitacao/123"] = RouteServer::json(
        "[{\"status_solicitacao\": 2, \"data_conclusao\": \"2024-03-10 17:30:00\"}]");
    // The id 555 becomes the order's monitoring number, and situation 1 is stored as "Liberado".
    api->routes["GET /api/monitoramento/123"] = RouteServer::json(
        "[{\"id\": 555, \"situacao\": 1, \"biomas\": \"Cerrado\", \"parecer\": \"Sem alerta\"}]");

    tela->btnIntegracaoNicePlanet->click();

    EXPECT_EQ(dialogos, 0) << "a pending request is consulted, not requested again";
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Operação realizada com sucesso!")}) << "the client's own message only";
    EXPECT_EQ(gravacoes, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT numero_monitoramento_tac FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 991101")).toString(), "555");
    EXPECT_EQ(value(QStringLiteral("SELECT bioma || '/' || parecer || '/' || descricao_monitoramento FROM kelmo_pec.ordem_compra_monitoramento"
                                   " WHERE id_ordem_compra_monitoramento = 991150")).toString(), "Cerrado/Sem alerta/Liberado");
    // With the number recorded nothing is pending any more, so the button offers a new request
    // again.
    EXPECT_EQ(tela->btnIntegracaoNicePlanet->text(), "Solicitar Monitoramento");
}

TEST_F(MonitoramentoTest, consultButtonSendsTheMainCarAndWritesTheReceiptNumber)
{
    // The request belongs to the receipt property, so its answer must land in the receipt number.
    pedido(991150, 991102, "124", 1);
    api->routes["GET /api/solicitacao/124"] = RouteServer::json("[{\"status_solicitacao\": 2}]");
    api->routes["GET /api/monitoramento/124"] = RouteServer::json("[{\"id\": 556, \"situacao\": 3}]");
    tela->abre();

    tela->btnAtualizaSolicitacao->click();

    EXPECT_EQ(avisos, QStringList{QStringLiteral("Operação realizada com sucesso!")}) << "the client's own message only";
    EXPECT_EQ(gravacoes, 2);
    // The dash stands for a null main number: 556 went to the receipt column and the main one was
    // left alone.
    EXPECT_EQ(value(QStringLiteral("SELECT numero_monit_tac_receb || '/' || NVL(numero_monitoramento_tac, '-')"
                                   " FROM kelmo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 991101")).toString(), "556/-");
    EXPECT_EQ(tela->Q_OrdemCompraMonitoramento->fieldByName(QStringLiteral("id_ordem_compra_monitoramento"))->asInteger(), 991150);
}

} // namespace
