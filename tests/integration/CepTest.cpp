// The postal-code look-up against a loopback SOAP service (rpc/encoded, as the service speaks
// it), the city and postal-code rows it writes, and the registry-consult window's own consult.

#include "MonitoringSupport.h"
#include "support/HandledErrors.h"
#include "support/HostileXml.h"

#include "integration/TF_CEP.h"
#include "integration/TF_SEFAZ.h"
#include "support/DeadControls.h"
#include "integration/WS_CEP.h"
#include "platform/soap/ForeignXmlReader.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using namespace monitoringtest;

namespace {

struct Endereco { const char *cod; const char *cep; const char *rua; const char *uf; const char *cidade; const char *bairro; };

// Builds the reply of either operation, whose element name is the operation plus Response. An
// empty list gives an array of size 0, which stands for an unknown code. Values go in unescaped,
// so & and < must not occur in them.
QByteArray envelope(const char *operacao, std::initializer_list<Endereco> itens)
{
    QString corpo;
    for (const Endereco &e : itens) {
        corpo += QStringLiteral("<item xsi:type=\"NS2:CepStruct\"><cod_munic xsi:type=\"xsd:string\">%1</cod_munic>"
                                "<cep xsi:type=\"xsd:string\">%2</cep><endereco xsi:type=\"xsd:string\">%3</endereco>"
                                "<uf xsi:type=\"xsd:string\">%4</uf><nome_munic xsi:type=\"xsd:string\">%5</nome_munic>"
                                "<bairro xsi:type=\"xsd:string\">%6</bairro></item>")
                     .arg(QString::fromUtf8(e.cod), QString::fromUtf8(e.cep), QString::fromUtf8(e.rua), QString::fromUtf8(e.uf),
                          QString::fromUtf8(e.cidade), QString::fromUtf8(e.bairro));
    }
    // corpo is filled in last: a later arg() call would take a %1 inside the address text for a
    // place marker.
    return QStringLiteral(
               "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
               " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
               " xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body"
               " SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><NS1:%1Response xmlns:NS1=\"urn:U_SDM-ISDMCep\">"
               "<return xsi:type=\"SOAP-ENC:Array\" xmlns:NS2=\"urn:ActionWebService\" SOAP-ENC:arrayType=\"NS2:CepStruct[%2]\">%3</return>"
               "</NS1:%1Response></SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(QLatin1String(operacao)).arg(itens.size()).arg(corpo).toUtf8();
}

const QByteArray kFault =
    "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
    "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Token inválido</faultstring></SOAP-ENV:Fault>"
    "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

const Endereco kGoiania{"5208707", "74000000", "Avenida Goiás", "GO", "Goiânia", "Centro"};
// Same city code and name as kGoiania but another postal code, so storing both yields two postal
// codes and one city.
const Endereco kOutra{"5208707", "74000001", "Rua 1", "GO", "Goiânia", "Setor Sul"};

// Points the configured service address at a loopback server for each test and puts the old
// setting back afterwards. Tests choose the next reply with responde() and read the last request
// with ultimoParametro().
class CepTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (!session)
            return;
        servico = std::make_unique<RouteServer>(false);
        // Must be read before the UPDATE below, or cleanUp() would restore the loopback address
        // instead of the real setting.
        m_config = column(QStringLiteral("SELECT url_ws_cep, token_ws_cep FROM kelmo.config_kelmo"));
        exec(QStringLiteral("UPDATE kelmo.config_kelmo SET url_ws_cep = 'http://127.0.0.1:%1/', token_ws_cep = 'hash-123'")
                 .arg(servico->server.serverPort()));
        tempoLimiteCepMs() = 3000;
    }

    void cleanUp() override
    {
        // column() returns a row as one string with " | " between the values. An empty value is
        // written back as NULL.
        const QStringList antes = m_config.value(0).split(QStringLiteral(" | "));
        const auto literal = [](const QString &v) { return v.isEmpty() ? QStringLiteral("NULL") : db::quoteLiteral(v); };
        exec(QStringLiteral("UPDATE kelmo.config_kelmo SET url_ws_cep = %1, token_ws_cep = %2")
                 .arg(literal(antes.value(0)), literal(antes.value(1))));
        // Postal codes go before cities because cep.codigo_cidade refers to cidade.id_cidade. The
        // patterns cover the rows the tests write, so new test data has to stay within them or be
        // added here.
        exec(QStringLiteral("DELETE FROM kelmo_fin.cep WHERE cep LIKE '74000-00%' OR cep LIKE '99999%'"));
        exec(QStringLiteral("DELETE FROM kelmo_fin.cidade WHERE descricao IN ('Goiânia', 'Cidade Nova') OR id_cidade = 991002"));
        exec(QStringLiteral("DELETE FROM kelmo.cache_cadastro WHERE cnpj LIKE '9900%'"));
        exec(QStringLiteral("DELETE FROM kelmo_nfe.parametros WHERE codigo_empresa = 1"));
    }

public:
    // Both operations post to this one path, so the reply set last serves whichever is called next
    // and stays until replaced.
    void responde(const QByteArray &xml, int status = 200)
    {
        testhttp::Answer a{status, status == 200 ? QByteArray("OK") : QByteArray("Internal Server Error"),
                           {{"Content-Type", "text/xml; charset=utf-8"}}, xml};
        servico->routes["POST /WS/ConsultaCepWS.dll/soap/ISDMCep"] = a;
    }
    QString ultimoParametro(const char *nome)
    {
        const QByteArray body = servico->server.requests.isEmpty() ? QByteArray() : servico->server.requests.last().body;
        // The blank after the name keeps cep from matching a longer element name, and requires the
        // element to carry an attribute, as xsi:type does in the encoded style.
        const QByteArray abre = QByteArray("<") + nome + ' ';
        const qsizetype i = body.indexOf(abre);
        // A marker instead of an empty string keeps an absent parameter apart from one sent empty.
        if (i < 0)
            return QStringLiteral("<missing>");
        const qsizetype inicio = body.indexOf('>', i) + 1;
        return QString::fromUtf8(body.mid(inicio, body.indexOf("</", inicio) - inicio));
    }

    std::unique_ptr<RouteServer> servico;

private:
    QStringList m_config;
};

TEST_F(CepTest, consultaByReply)
{
    // resultado is 0 for an address found, -1 for an unknown code and 9 for a failure. ceps is the
    // running total of stored codes, as rows stay from case to case: 1 after kGoiania, still 1
    // when it is asked again, 2 once kOutra is added.
    struct Case { const char *tag; QString cep; std::function<void(CepTest &)> prepara; int resultado; QString enviado; int ceps; };
    // Order matters: the counts build on the earlier rows, and the last case removes the service
    // address, which later cases would need.
    const Case cases[] = {
        {"dashed-code-sent-as-digits", QStringLiteral("74000-000"), [](CepTest &t) { t.responde(envelope("ConsultaCep", {kGoiania})); },
         0, QStringLiteral("74000000"), 1},
        {"digits-sent-unchanged", QStringLiteral("74000000"), [](CepTest &t) { t.responde(envelope("ConsultaCep", {kGoiania})); },
         0, QStringLiteral("74000000"), 1},
        {"several-answers-first-used", QStringLiteral("74000001"),
         [](CepTest &t) { t.responde(envelope("ConsultaCep", {kOutra, kGoiania})); }, 0, QStringLiteral("74000001"), 2},
        {"unknown-code", QStringLiteral("99999-999"), [](CepTest &t) { t.responde(envelope("ConsultaCep", {})); },
         -1, QStringLiteral("99999999"), 2},
        {"fault", QStringLiteral("99999-998"), [](CepTest &t) { t.responde(kFault, 500); }, 9, QStringLiteral("99999998"), 2},
        {"http-500-without-envelope", QStringLiteral("99999-997"), [](CepTest &t) { t.responde(QByteArray(), 500); },
         9, QStringLiteral("99999997"), 2},
        {"no-endpoint", QStringLiteral("99999-996"),
         [](CepTest &t) { t.exec(QStringLiteral("UPDATE kelmo.config_kelmo SET url_ws_cep = NULL")); }, 9, QString(), 2},
    };
    TF_CEP janela;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        servico->server.requests.clear();
        c.prepara(*this);
        EXPECT_EQ(janela.Consulta(c.cep), c.resultado);
        if (!c.enviado.isEmpty()) {
            EXPECT_EQ(ultimoParametro("cep"), c.enviado);
            EXPECT_EQ(ultimoParametro("pHashAut"), "hash-123");
            EXPECT_TRUE(ultimoParametro("pInfo").startsWith(QStringLiteral("SR:"))) << ultimoParametro("pInfo").toStdString();
            EXPECT_TRUE(ultimoParametro("pInfo").contains(QStringLiteral(" UC:COMPRAS")));
            EXPECT_EQ(servico->server.requests.last().header("SOAPAction"), "\"urn:U_SDM-ISDMCep#ConsultaCep\"");
        }
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.cep WHERE cep LIKE '74000-00%'")).toInt(), c.ceps);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.cidade WHERE descricao = 'Goiânia' AND uf = 'GO'")).toInt(), 1);
    }
}

TEST_F(CepTest, citiesAndPostalCodesAreWrittenOnce)
{
    responde(envelope("ConsultaCep", {{"5299999", "74000002", "Rua Nova", "GO", "Cidade Nova", "Centro"}}));
    TF_CEP janela;
    ASSERT_EQ(janela.Consulta(QStringLiteral("74000-002")), 0);
    // The reply carries 74000002; the window and the table keep the form with the dash.
    EXPECT_EQ(janela.Dados.CEP, "74000-002");
    EXPECT_EQ(janela.Dados.Municipio, "Cidade Nova");
    EXPECT_EQ(column(QStringLiteral("SELECT codigo - id_cidade, uf, codigo_municipio_ibge FROM kelmo_fin.cidade WHERE descricao = 'Cidade Nova'")),
              QStringList{QStringLiteral("0 | GO | 5299999")}) << "a new city gets the same number as key and code";
    EXPECT_EQ(column(QStringLiteral("SELECT c.logradouro, c.bairro FROM kelmo_fin.cep c JOIN kelmo_fin.cidade d ON d.id_cidade = c.codigo_cidade"
                                    " WHERE c.cep = '74000-002'")),
              QStringList{QStringLiteral("Rua Nova | Centro")});

    // the same city is reused and a known postal code is kept even when the street differs
    responde(envelope("ConsultaCep", {{"5299999", "74000002", "Rua Trocada", "GO", "Cidade Nova", "Centro"}}));
    const qint64 cidade = janela.Dados.IDCidade;
    // Asked without the dash this time, yet it has to lead to the city and the postal-code row
    // stored by the first consult.
    ASSERT_EQ(janela.Consulta(QStringLiteral("74000002")), 0);
    EXPECT_EQ(janela.Dados.IDCidade, cidade);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.cidade WHERE descricao = 'Cidade Nova'")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT logradouro FROM kelmo_fin.cep WHERE cep = '74000-002'")).toString(), "Rua Nova");

    // a city code that is not a number is a failure, and nothing of it is written
    responde(envelope("ConsultaCep", {{"x", "74000003", "Rua", "GO", "Outra Cidade", "B"}}));
    // The number check has to come before a city row takes effect: 9 is returned and no Outra
    // Cidade row exists.
    EXPECT_EQ(janela.Consulta(QStringLiteral("74000003")), 9);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.cidade WHERE descricao = 'Outra Cidade'")).toInt(), 0);
}

// Two calls are involved: the search fills the grid, and OK in the window then consults the postal
// code of the selected row.
TEST_F(CepTest, addressSearchFillsTheGridAndPesquisaConsultsTheChosenRow)
{
    responde(envelope("ConsultaEndereco", {kGoiania, kOutra}));
    TF_CEP janela;
    janela.edtEnd->setText(QStringLiteral("AVENIDA GOIAS"));
    janela.edtUf->setText(QStringLiteral("GO"));
    janela.spnLimite->setValue(5);
    janela.B_LocalizaClick();
    ASSERT_EQ(janela.CDS->rowCount(), 2);
    EXPECT_EQ(janela.CDS->item(0, 0)->text(), "74000-000");
    EXPECT_EQ(janela.CDS->item(1, 2)->text(), "Setor Sul");
    EXPECT_EQ(ultimoParametro("endereco"), "AVENIDA GOIAS");
    EXPECT_EQ(ultimoParametro("limit"), "5");
    EXPECT_EQ(servico->server.requests.last().header("SOAPAction"), "\"urn:U_SDM-ISDMCep#ConsultaEndereco\"");

    // The handler runs in place of the modal loop and presses the button a user would. Cancel
    // makes Pesquisa return -2, which keeps it apart from the unknown code's -1.
    ui::dialogs().setModalHandler([](QWidget *w) { static_cast<TF_CEP *>(w)->B_Cancela->click(); });
    EXPECT_EQ(janela.Pesquisa(), -2);

    // The new reply must be in place before OK, as OK calls ConsultaCep. The grid still holds both
    // rows of the search, so row 1 is kOutra and 74000001 goes out.
    responde(envelope("ConsultaCep", {kOutra}));
    ui::dialogs().setModalHandler([](QWidget *w) {
        auto *f = static_cast<TF_CEP *>(w);
        EXPECT_EQ(testsupport::deadControls(f), QStringList());
        f->grdEnderecos->selectRow(1);
        f->B_OK->click();
    });
    EXPECT_EQ(janela.Pesquisa(), 0);
    EXPECT_EQ(ultimoParametro("cep"), "74000001");
}

// A reply carrying a DOCTYPE is refused before any of it is used: the proxy says so naming the
// service, the consult fails and writes nothing, the address search shows the message.
TEST_F(CepTest, repliesCarryingADoctypeAreRefused)
{
    const std::string refused = "Resposta XML recusada: contém declaração DOCTYPE (serviço SOAP ISDMCep, operação %1).";
    const auto recusada = [&refused](const char *operacao) { return QString::fromStdString(refused).arg(QLatin1String(operacao)); };
    TF_CEP janela;
    HandledErrors errors;
    const auto routes = {std::pair{"ConsultaCep", envelope("ConsultaCep", {kGoiania})},
                         std::pair{"ConsultaEndereco", envelope("ConsultaEndereco", {kGoiania, kOutra})}};
    for (const auto &[operacao, normal] : routes) {
        // Each variant is made from a reply that would otherwise be accepted, so a refusal can be
        // put down to what was added.
        for (const HostileXmlCase &c : hostileXmlReplies(normal)) {
            SCOPED_TRACE(std::string(operacao) + " / " + c.tag);
            responde(c.reply);
            if (QLatin1String(operacao) == QLatin1String("ConsultaCep")) {
                try {
                    // The proxy is called directly because Consulta turns the exception into 9 and
                    // would hide its type and text.
                    ObtemProxyCep()->ConsultaCep(TokenWSCep(), QStringLiteral("74000000"), QString());
                    ADD_FAILURE() << "reply used";
                } catch (const RefusedXml &e) {
                    EXPECT_EQ(QString::fromUtf8(e.what()), recusada(operacao));
                } catch (const std::exception &e) {
                    ADD_FAILURE() << "other error: " << e.what();
                }
                EXPECT_EQ(janela.Consulta(QStringLiteral("74000-000")), 9);
                EXPECT_TRUE(janela.Dados.CEP.isEmpty());
            } else {
                // Cleared so that the list holds just the message of this click; the search
                // reports through the error handler, not by a return code.
                errors.clear();
                janela.B_Localiza->click();
                EXPECT_EQ(errors, QStringList{recusada(operacao)});
                EXPECT_EQ(janela.CDS->rowCount(), 0);
            }
        }
    }
    // Covers all the refused ConsultaCep replies at once, so it has to come before the good reply
    // below stores this very code.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kelmo_fin.cep WHERE cep = '74000-000'")).toInt(), 0);

    // The same window then takes the ordinary replies, which shows that a refusal leaves it usable
    // and that the base envelopes are good.
    errors.clear();
    responde(envelope("ConsultaCep", {kGoiania}));
    EXPECT_EQ(janela.Consulta(QStringLiteral("74000-000")), 0);
    EXPECT_EQ(janela.Dados.Endereco, QStringLiteral("Avenida Goiás"));
    responde(envelope("ConsultaEndereco", {kGoiania, kOutra}));
    janela.B_Localiza->click();
    EXPECT_EQ(janela.CDS->rowCount(), 2);
    errors.expectNone();
}

// The registry window's own consult: registry first, then the postal code of the registration.
TEST_F(CepTest, registryWindowChecksThePostalCodeAndOffersItsAddress)
{
    RouteServer manager(true);
    // cStat 111 with one registration counts as found; its CEP is what the window passes to the
    // postal-code service in the second step.
    const QByteArray xml = "<retConsCad><infCons><cStat>111</cStat><xMotivo>ok</xMotivo><infCad><IE>283</IE><UF>GO</UF><cSit>1</cSit>"
                           "<xNome>Fazenda</xNome><ender><xLgr>Rodovia</xLgr><nro>10</nro><xBairro>Rural</xBairro><xMun>Goiânia</xMun>"
                           "<CEP>74000000</CEP></ender></infCad></infCons></retConsCad>";
    manager.routes["GET /ManagerAPIWeb/nfe/conscad"] = RouteServer::json(xml);
    // Company 1 is the one passed to ConsultaNovoCNPJ, and cleanUp() deletes the row by that
    // number.
    exec(QStringLiteral("INSERT INTO kelmo_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo) VALUES (1, 'https://localhost', %1, 'g')")
             .arg(manager.server.serverPort()));

    // endereco tells which source won: Rodovia comes only from the registry, Avenida Goiás only
    // from the postal-code service. An unknown code gives 3 and keeps the registry address.
    struct Case { const char *tag; QByteArray cep; int status; int resultado; bool escolheCep; QString endereco; };
    const Case cases[] = {
        {"code-found-registry-address", envelope("ConsultaCep", {kGoiania}), 200, 0, false, QStringLiteral("Rodovia")},
        {"code-found-its-address-chosen", envelope("ConsultaCep", {kGoiania}), 200, 0, true, QStringLiteral("Avenida Goiás")},
        {"code-unknown", envelope("ConsultaCep", {}), 200, 3, false, QStringLiteral("Rodovia")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // A cached registration from the case before could answer in place of the registry.
        exec(QStringLiteral("DELETE FROM kelmo.cache_cadastro WHERE cnpj LIKE '9900%'"));
        responde(c.cep, c.status);
        TF_SEFAZ janela;
        // Capturing c by reference holds because the handler runs inside ConsultaNovoCNPJ of the
        // same pass; the next pass installs its own.
        ui::dialogs().setModalHandler([&](QWidget *w) {
            auto *f = static_cast<TF_SEFAZ *>(w);
            // The registration panel appears only after Prosseguir, so both states are checked
            // around the click.
            EXPECT_TRUE(f->pnlCadastro->isHidden());
            EXPECT_EQ(testsupport::deadControls(f), QStringList());
            f->cmbUF->setCurrentText(QStringLiteral("GO"));
            f->B_Prosseguir->click();
            EXPECT_FALSE(f->pnlCadastro->isHidden());
            if (c.escolheCep)
                f->R_endereco2->setChecked(true);
            f->B_Confirmar->click();
        });
        EXPECT_EQ(janela.ConsultaNovoCNPJ(1, QStringLiteral("99000000000501")), c.resultado);
        EXPECT_EQ(janela.XMLCadastro.Endereco, c.endereco);
        // The postal-code service returns no house number, so choosing its address empties Numero
        // instead of keeping the registry's 10 beside another street.
        EXPECT_EQ(janela.XMLCadastro.Numero, c.escolheCep ? QString() : QStringLiteral("10"));
    }

    // a postal-code service failure ends in the question of a new consult; No closes the window
    responde(kFault, 500);
    exec(QStringLiteral("DELETE FROM kelmo.cache_cadastro WHERE cnpj LIKE '9900%'"));
    TF_SEFAZ janela;
    // Questions are answered No; a Yes would ask for another consult against the same failing
    // service.
    ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrNo); });
    ui::dialogs().setModalHandler([](QWidget *w) { static_cast<TF_SEFAZ *>(w)->B_Prosseguir->click(); });
    EXPECT_EQ(janela.ConsultaNovoCNPJ(1, QStringLiteral("99000000000501")), 9);
    ASSERT_FALSE(ui::dialogs().shown().isEmpty());
    // The question has to be the last message, and the label below still holds the reason for the
    // failure after the window has closed.
    EXPECT_EQ(ui::dialogs().shown().last().text, QStringLiteral("Deseja efetuar nova consulta?"));
    EXPECT_EQ(janela.LProgresso->text(), QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                                                        "Internet e tente consultar novamente."));
}

} // namespace
