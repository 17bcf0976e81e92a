/*
 * Runs the SOAP invoker against a loopback server in the same process. A test puts a canned reply,
 * and a status if needed, into the server, makes a call, then examines the typed result or the
 * exception and the request the server kept. The reply has to be in place before the call, because
 * the call returns only with its outcome. Covered are requests, missing and nil results, paged
 * records, refused documents, faults, the size cap and calls that cannot succeed.
 */
#include "LoopbackSoapServer.h"
#include "support/HostileXml.h"

#include "platform/http/HttpClient.h"
#include "platform/soap/ForeignXmlReader.h"
#include "platform/soap/SoapInvoker.h"
#include "platform/soap/XmlNode.h"
#include "soap_clients/Registration.h"
#include "soap_clients/SoapCatalog.h"

#include <gtest/gtest.h>

namespace {

// Builds the expected namespace from the configured base, so the checks follow the setting and not
// a fixed text.
QString ns(const char *rest)
{
    return SoapSettings::value(SoapSettings::DataContractNamespaceBase) + QLatin1String(rest);
}

// Declares the prefixes s and i, which the bodies below rely on for s:Fault and i:nil.
QByteArray envelope(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body>%1</s:Body></s:Envelope>").arg(body).toUtf8();
}

// googletest creates a new fixture for each test, so each starts with its own server and an empty
// list of requests.
class SoapCall : public ::testing::Test
{
protected:
    void SetUp() override { registerSoapClients(); }
    // Gives a new invoker and transport per call, so no state passes from one call to the next on
    // the client side.
    SoapInvoker cargas() { return SoapInvoker(QStringLiteral("ICargas"), QUrl(server.url()), std::make_shared<QtSoapTransport>(5000)); }
    LoopbackSoapServer server;
};

TEST_F(SoapCall, requestCarriesActionOperationAndParametersInTheirNamespaces)
{
    server.reply = envelope(QStringLiteral("<AtualizarValorFreteResponse xmlns=\"%1\"><AtualizarValorFreteResult xmlns:a=\"%2\">"
                                           "<a:Status>true</a:Status></AtualizarValorFreteResult></AtualizarValorFreteResponse>")
                                .arg(SoapSettings::value(SoapSettings::ServiceNamespace), ns("DUV.WebService")));
    auto protocolo = std::make_unique<Remotable>(*SoapCatalog::contract("WebService.Carga", "Protocolos"));
    // Zero is set on purpose: a member that was set has to be sent even when its value is the
    // default.
    protocolo->setNumber(u"protocoloIntegracaoCarga", 0);
    auto frete = std::make_unique<Remotable>(*SoapCatalog::contract("Embarcador.Frete", "FreteValor"));
    frete->set(u"FreteProprio", std::make_unique<XsDecimal>(QStringLiteral("10.50")));

    SoapValue result = cargas().call(QStringLiteral("AtualizarValorFrete"), SoapInvoker::args(std::move(protocolo), std::move(frete)));

    ASSERT_EQ(server.requests.size(), 1u);
    // The header is the service namespace, the interface name, a slash and the operation, all
    // inside double quotes.
    EXPECT_EQ(server.header("SOAPAction"), '"' + (SoapSettings::value(SoapSettings::ServiceNamespace) + "ICargas/AtualizarValorFrete").toUtf8() + '"');
    EXPECT_TRUE(server.header("Content-Type").startsWith("text/xml; charset=utf-8"));
    const auto sent = parseXml(server.requests[0].body);
    const XmlNode *op = sent->child(QStringLiteral("Body"))->firstChild();
    EXPECT_EQ(op->name, "AtualizarValorFrete");
    EXPECT_EQ(op->ns, SoapSettings::value(SoapSettings::ServiceNamespace));
    ASSERT_EQ(op->children.size(), 2u);
    EXPECT_EQ(op->children[0]->name, "protocolo");
    EXPECT_EQ(op->children[0]->children.at(0)->name, "protocoloIntegracaoCarga");
    EXPECT_EQ(op->children[0]->children.at(0)->ns, ns("Dominio.ObjetosDeValor.WebService.Carga"));
    EXPECT_EQ(op->children[0]->children.at(0)->text, "0");
    EXPECT_EQ(op->children[1]->name, "valorFrete");
    EXPECT_EQ(op->children[1]->children.at(0)->ns, ns("Dominio.ObjetosDeValor.Embarcador.Frete"));
    // 10.50 goes out as 10.5, since the trailing zero is dropped.
    EXPECT_EQ(op->children[1]->children.at(0)->text, "10.5");

    auto *envelopeResult = std::get_if<std::unique_ptr<Remotable>>(&result);
    // Both parts are needed: the variant could hold another type, or a pointer that is null.
    ASSERT_TRUE(envelopeResult && *envelopeResult);
    EXPECT_STREQ((*envelopeResult)->info().name, "RetornoOfboolean");
    EXPECT_TRUE((*envelopeResult)->isSpecified(u"Status"));
    // The reply has no Objeto, and that has to stay distinguishable from one sent with a default
    // value.
    EXPECT_FALSE((*envelopeResult)->isSpecified(u"Objeto"));
}

struct ReplyCase { const char *tag; QString result; bool hasEnvelope; };

TEST_F(SoapCall, missingOrNilResultGivesNoEnvelope)
{
    // The difference lies between no result and an empty one: a missing or nil element gives no
    // value, while an empty element gives an envelope with nothing in it.
    const ReplyCase cases[] = {
        {"result-missing", QString(), false},
        {"result-nil", QStringLiteral("<BuscarCargasPorTransportadorResult i:nil=\"true\"/>"), false},
        {"result-empty-envelope", QStringLiteral("<BuscarCargasPorTransportadorResult/>"), true},
    };
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.tag);
        server.reply = envelope("<BuscarCargasPorTransportadorResponse xmlns=\"http://tempuri.org/\">" + c.result
                                + "</BuscarCargasPorTransportadorResponse>");
        const SoapValue v = cargas().call(QStringLiteral("BuscarCargasPorTransportador"), {});
        EXPECT_EQ(hasValue(v), c.hasEnvelope);
    }
    const auto sent = parseXml(server.requests.back().body);
    EXPECT_TRUE(sent->child(QStringLiteral("Body"))->firstChild()->children.empty()) << "no parameter: empty body element";
}

// A page with one real record, one nil record and a total of 2. Two tests share it, and the
// refusal test also derives its hostile replies from it.
QByteArray tiposDeOperacao()
{
    return envelope(QStringLiteral(
        "<BuscaTiposDeOperacaoResponse xmlns=\"http://tempuri.org/\"><BuscaTiposDeOperacaoResult xmlns:a=\"%1\">"
        "<a:Objeto><a:Itens xmlns:b=\"%2\"><b:TipoOperacao><b:Descricao>Venda</b:Descricao></b:TipoOperacao>"
        "<b:TipoOperacao i:nil=\"true\"/></a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>"
        "<a:Status>true</a:Status></BuscaTiposDeOperacaoResult></BuscaTiposDeOperacaoResponse>")
        .arg(ns("DUV.WebService"), ns("Dominio.ObjetosDeValor.Embarcador.Carga")));
}

TEST_F(SoapCall, pageEnvelopeReplyIsReadWithItsRecords)
{
    server.reply = tiposDeOperacao();
    SoapValue v = cargas().call(QStringLiteral("BuscaTiposDeOperacao"), SoapInvoker::args(QVariant(0), QVariant(50)));
    const auto &retorno = std::get<std::unique_ptr<Remotable>>(v);
    ASSERT_TRUE(retorno);
    const Remotable *page = retorno->contract(u"Objeto");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->number(u"NumeroTotalDeRegistro"), 2);
    const ContractList *items = page->list(u"Itens");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ(items->at(0)->text(u"Descricao"), "Venda");
    // The list keeps a null entry, so positions and size match the reply; code that walks such a
    // list has to check each entry.
    EXPECT_EQ(items->at(1), nullptr) << "a nil slot stays empty";
    const auto sent = parseXml(server.requests.back().body);
    // Arguments are matched by position, so 50 arrives as the second parameter.
    EXPECT_EQ(sent->child(QStringLiteral("Body"))->firstChild()->children.at(1)->text, "50");
}

// Qt's reader would expand a DOCTYPE's internal entities and drop its external ones without a
// word: a reply carrying one is refused, naming the service, whatever the HTTP status.
TEST_F(SoapCall, replyCarryingADoctypeIsRefused)
{
    const std::string refused =
        "Resposta XML recusada: contém declaração DOCTYPE (serviço SOAP ICargas, operação BuscaTiposDeOperacao).";
    // One lambda makes the same call for the hostile replies and for the ordinary one at the end.
    const auto busca = [this] { return cargas().call(QStringLiteral("BuscaTiposDeOperacao"), SoapInvoker::args(QVariant(0), QVariant(50))); };
    for (const HostileXmlCase &c : hostileXmlReplies(tiposDeOperacao())) {
        // With 500 the reply would otherwise be taken as a possible fault, so the refusal has to
        // come before the body is interpreted either way.
        for (const int status : {200, 500}) {
            SCOPED_TRACE(std::string(c.tag) + " / HTTP " + std::to_string(status));
            server.status = status;
            server.reply = c.reply;
            try {
                busca();
                // A reply that gets through and an exception of another type both count as
                // failures, so the test cannot pass by accident.
                ADD_FAILURE() << "reply used";
            } catch (const RefusedXml &e) {
                EXPECT_EQ(e.what(), refused);
            } catch (const std::exception &e) {
                ADD_FAILURE() << "other error: " << e.what();
            }
        }
    }

    // The counterpart: the same message without a DOCTYPE is read normally, which ties the
    // refusals above to the declaration and not to the message itself.
    server.status = 200;
    server.reply = tiposDeOperacao();
    const SoapValue v = busca();
    const auto &retorno = std::get<std::unique_ptr<Remotable>>(v);
    ASSERT_TRUE(retorno && retorno->contract(u"Objeto"));
    EXPECT_EQ(retorno->contract(u"Objeto")->number(u"NumeroTotalDeRegistro"), 2);
}

TEST_F(SoapCall, faultIsRaisedWithItsCodeAndText)
{
    // SOAP 1.1 sends faults with HTTP 500, so the body has to be read in spite of the error
    // status.
    server.status = 500;
    server.reply = envelope(QStringLiteral("<s:Fault><faultcode>s:Client</faultcode><faultstring>Protocolo inválido</faultstring>"
                                           "</s:Fault>"));
    try {
        cargas().call(QStringLiteral("FecharCarga"), SoapInvoker::args(QVariant(12)));
        FAIL() << "no fault raised";
    } catch (const SoapFault &f) {
        EXPECT_EQ(f.faultCode, "s:Client");
        EXPECT_EQ(f.faultString, QStringLiteral("Protocolo inválido"));
    }
}

TEST_F(SoapCall, replyOverTheSizeCapFailsInsteadOfFillingMemory)
{
    // The defaults are shared by the whole process, so a copy is kept and put back. EXPECT_THROW
    // goes on after a failure, so the last line is reached in that case too.
    const http::Client::Defaults saved = http::Client::defaults();
    http::Client::defaults().maxReplyBytes = 64 * 1024;
    // 204,800 blanks against a cap of 65,536 bytes. The document is well formed, so its size is
    // the one reason to fail.
    server.reply = envelope("<BuscarCargasPorTransportadorResponse xmlns=\"http://tempuri.org/\">" + QString(200 * 1024, u' ')
                            + "</BuscarCargasPorTransportadorResponse>");
    EXPECT_THROW(cargas().call(QStringLiteral("BuscarCargasPorTransportador"), {}), SoapError);
    http::Client::defaults() = saved;
}

TEST_F(SoapCall, unreachableEndpointAndWrongArgumentsFail)
{
    // Nothing is expected to listen on this port, so the connection itself fails and has to
    // surface as the same exception type as a bad call.
    SoapInvoker nowhere(QStringLiteral("ICargas"), QUrl(QStringLiteral("http://127.0.0.1:1/x")), std::make_shared<QtSoapTransport>(2000));
    EXPECT_THROW(nowhere.call(QStringLiteral("FecharCarga"), SoapInvoker::args(QVariant(1))), SoapError);
    // FecharCarga is called with one argument elsewhere in these tests, so an empty list is a
    // wrong count; the next call names an operation the service does not have.
    EXPECT_THROW(cargas().call(QStringLiteral("FecharCarga"), {}), SoapError);
    EXPECT_THROW(cargas().call(QStringLiteral("NaoExiste"), {}), SoapError);
}

} // namespace
