/*
 * Sends real calls through SoapInvoker to a loopback server and compares what arrives with the
 * envelopes written out in a table. For each case the fixture binds an invoker to the server, the
 * case builds its arguments, and the recorded request is checked for action, content type and
 * body. Bodies are compared after canonical::of has been applied to both sides, so the table fixes
 * the content of a message and not its exact bytes. A separate test looks at the raw bytes of a
 * Latin-1 request, which that comparison cannot show.
 */
#include "CanonicalXml.h"
#include "LoopbackSoapServer.h"

#include "platform/soap/SoapInvoker.h"
#include "soap_clients/Registration.h"
#include "soap_clients/SoapCatalog.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Namespaces by setting, so the expected messages do not depend on the hosts compiled in.
QString expand(QString text)
{
    // Placeholders are replaced wherever they occur, so "%FLEET%/ImportarRoteiroViagem" becomes
    // the fleet namespace with the rest appended. A new service namespace used in the table needs
    // an entry here, or its placeholder stays in the expected text.
    const std::pair<const char *, SoapSettings::Key> settings[] = {
        {"%SERVICE%", SoapSettings::ServiceNamespace}, {"%FLEET%", SoapSettings::FleetServiceNamespace},
        {"%PAYMENT%", SoapSettings::PaymentServiceNamespace}, {"%STD%", SoapSettings::StandardSchemaBase},
        {"%TRACE%", SoapSettings::TraceServiceNamespace},
    };
    for (const auto &[placeholder, key] : settings)
        text.replace(QLatin1String(placeholder), SoapSettings::value(key));
    return text;
}

const char *const envelopeOpen =
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><SOAP-ENV:Body>";
const char *const envelopeClose = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
const char *const rpc = " SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"";

// Builds the expected side: namespaces first, then %1 becomes the rpc attribute, or nothing
// changes if the body has no %1. The text is passed on as UTF-8 without an XML declaration, even
// for the service that sends ISO-8859-1, so the comparison relies on canonical::of reading the
// sent body by its declared encoding.
QString canonicalEnvelope(const char *body)
{
    QString content = expand(QString::fromUtf8(body));
    content.replace(QLatin1String("%1"), QLatin1String(rpc));
    return canonical::of((QLatin1String(envelopeOpen) + content + QLatin1String(envelopeClose)).toUtf8());
}

// The label and name must exist in the catalog, as the lookup result is dereferenced at once.
std::unique_ptr<Remotable> contract(const char *label, const char *name)
{
    return std::make_unique<Remotable>(*SoapCatalog::contract(label, name));
}

// A value that brings its own type name, written as xsi:type. The text must already be in wire
// form: any("base64Binary", "AAE=") goes out as AAE= and is not encoded again.
SoapValue any(const char *type, const char *text)
{
    return QVariant::fromValue(XsAnyValue{QString::fromLatin1(type), QString::fromUtf8(text)});
}

SoapValue text(const char *s)
{
    return QVariant(QString::fromUtf8(s));
}

// Builds a payment request with the first few rows of keys, so fields may be 0 to 3. With 0 the
// member is never set, which is not the same as setting an empty list; the matching case expects
// no fields element at all.
std::unique_ptr<Remotable> transaction(int fields)
{
    auto request = contract("Payment", "requestTO");
    request->setText(u"context", QStringLiteral("viagem.adicionar"));
    if (fields == 0)
        return request;
    auto list = std::make_unique<ContractList>(SoapCatalog::contract("Payment", "fieldTO"));
    // A null entry leaves that member unset. The rows cover both members, key only, and neither,
    // which are expected as a full element, one without value, and an empty fields element.
    const char *const keys[][2] = {{"viagem.id", "1"}, {"viagem.placa", nullptr}, {nullptr, nullptr}};
    for (int i = 0; i < fields; ++i) {
        auto field = contract("Payment", "fieldTO");
        if (keys[i][0])
            field->setText(u"key", QString::fromLatin1(keys[i][0]));
        if (keys[i][1])
            field->setText(u"value", QString::fromLatin1(keys[i][1]));
        list->append(std::move(field));
    }
    request->set(u"fields", std::move(list));
    return request;
}

std::unique_ptr<Remotable> route()
{
    auto roteiro = contract("Fleet", "RoteiroViagem");
    roteiro->setText(u"Identificador", QStringLiteral("R1"));
    auto point = contract("Fleet", "CoordenadaRoteiro");
    point->set(u"Latitude", std::make_unique<XsDecimal>(QStringLiteral("-23.5")));
    point->set(u"Longitude", std::make_unique<XsDecimal>(QStringLiteral("-46.625")));
    // The member is spelt Orderm in the expected envelope too; the name is part of the message and
    // cannot be corrected here alone.
    point->setNumber(u"Orderm", 1);
    // The list takes its item type from the point, so it has to be created before the point is
    // moved into it.
    auto points = std::make_unique<ContractList>(&point->info());
    points->append(std::move(point));
    roteiro->set(u"Coordenadas", std::move(points));
    return roteiro;
}

struct EnvelopeCase
{
    const char *tag;
    const char *interface;
    const char *operation;
    // A function rather than stored values: arguments can own move-only objects, which a const
    // table could not hand over, and the catalog is then consulted when the case runs, not during
    // static initialisation.
    std::function<std::vector<SoapValue>()> args;
    // Written without the quotes that surround the header value. An empty string stands for a
    // service without an action, which still sends a header holding just two quotes.
    const char *action;  // expanded
    const char *charset;
    const char *body;    // expanded; %1 stands for the rpc encoding style attribute
};

// Rpc rows have %1 on the operation element and unprefixed parameters with xsi:type; document rows
// use prefixed parameters without types, except for the payment service, whose arg0 and its
// content are unprefixed. The upload row shows the encoding of bytes: the six of <NFe/> become the
// eight characters PE5GZS8+.
const EnvelopeCase envelopeCases[] = {
    {"no-parameter-document", "ICargas", "BuscarCargasPorTransportador", [] { return std::vector<SoapValue>{}; },
     "%SERVICE%ICargas/BuscarCargasPorTransportador", "utf-8",
     "<m:BuscarCargasPorTransportador xmlns:m=\"%SERVICE%\"/>"},
    {"no-parameter-rpc", "ISDM", "AS_GetProviderNames", [] { return std::vector<SoapValue>{}; },
     "urn:U_SDM-ISDM#AS_GetProviderNames", "utf-8", "<m:AS_GetProviderNames xmlns:m=\"urn:U_SDM-ISDM\"%1/>"},
    {"int-list-items-in-arrays-namespace", "ICargas", "AgruparCargas",
     [] { return SoapInvoker::args(QVariant(QVariantList{5, 2147483647})); }, "%SERVICE%ICargas/AgruparCargas", "utf-8",
     "<m:AgruparCargas xmlns:m=\"%SERVICE%\" xmlns:a=\"%STD%/2003/10/Serialization/Arrays\"><m:ProtocoloCargas>"
     "<a:int>5</a:int><a:int>2147483647</a:int></m:ProtocoloCargas></m:AgruparCargas>"},
    {"nil-list-parameter", "ICargas", "AgruparCargas", [] { return SoapInvoker::args(std::monostate{}); },
     "%SERVICE%ICargas/AgruparCargas", "utf-8",
     "<m:AgruparCargas xmlns:m=\"%SERVICE%\"><m:ProtocoloCargas xsi:nil=\"true\"/></m:AgruparCargas>"},
    {"upload-as-base64", "INFe", "EnviarArquivoXMLNFe", [] { return SoapInvoker::args(QVariant(QByteArray("<NFe/>"))); },
     "%SERVICE%INFe/EnviarArquivoXMLNFe", "utf-8",
     "<m:EnviarArquivoXMLNFe xmlns:m=\"%SERVICE%\"><m:arquivo>PE5GZS8+</m:arquivo></m:EnviarArquivoXMLNFe>"},
    {"enumeration-by-wire-name", "ICargas", "AverbarCarga",
     [] {
         // The last three arguments show the conversions: monostate becomes an element with
         // xsi:nil, the enum value 1 goes out by its name Provisoria, and the decimal 10.50 loses
         // its trailing zero and is sent as 10.5.
         return SoapInvoker::args(QVariant(1), QVariant(2), text("B-1"), QVariant(3), std::monostate{}, QVariant(1),
                                  std::make_unique<XsDecimal>(QStringLiteral("10.50")));
     },
     "%SERVICE%ICargas/AverbarCarga", "utf-8",
     "<m:AverbarCarga xmlns:m=\"%SERVICE%\"><m:protocoloIntegracaoCarga>1</m:protocoloIntegracaoCarga>"
     "<m:codigoBooking>2</m:codigoBooking><m:numeroBooking>B-1</m:numeroBooking>"
     "<m:codigoOrdemServico>3</m:codigoOrdemServico><m:numeroOrgemServico xsi:nil=\"true\"/>"
     "<m:forma>Provisoria</m:forma><m:novoValorMercadoria>10.5</m:novoValorMercadoria></m:AverbarCarga>"},
    {"latin1-rpc-call", "ATMWebSvrPortType", "averbaCTe",
     [] { return SoapInvoker::args(text("usuario"), text("senha"), text("123"), text("<CTe>Ação €</CTe>")); },
     "urn:ATMWebSvr#averbaCTe", "ISO-8859-1",
     "<m:averbaCTe xmlns:m=\"urn:ATMWebSvr\"%1><usuario xsi:type=\"xsd:string\">usuario</usuario>"
     "<senha xsi:type=\"xsd:string\">senha</senha><codatm xsi:type=\"xsd:string\">123</codatm>"
     "<xmlCTe xsi:type=\"xsd:string\">&lt;CTe>Ação €&lt;/CTe></xmlCTe></m:averbaCTe>"},
    {"unqualified-unbounded-fields", "WSTransacional", "execute", [] { return SoapInvoker::args(transaction(3)); }, "",
     "utf-8",
     "<m:execute xmlns:m=\"%PAYMENT%\"><arg0><context>viagem.adicionar</context>"
     "<fields><key>viagem.id</key><value>1</value></fields><fields><key>viagem.placa</key></fields><fields/>"
     "</arg0></m:execute>"},
    {"unbounded-never-set-leaves-no-element", "WSTransacional", "execute",
     [] { return SoapInvoker::args(transaction(0)); }, "", "utf-8",
     "<m:execute xmlns:m=\"%PAYMENT%\"><arg0><context>viagem.adicionar</context></arg0></m:execute>"},
    {"in-out-sent-out-left-out", "ISDM", "AS_ApplyUpdates",
     [] { return SoapInvoker::args(text("dspNotas"), any("base64Binary", "AAE="), QVariant(10), any("int", "7")); },
     "urn:U_SDM-ISDM#AS_ApplyUpdates", "utf-8",
     "<m:AS_ApplyUpdates xmlns:m=\"urn:U_SDM-ISDM\"%1><ProviderName xsi:type=\"xsd:string\">dspNotas</ProviderName>"
     "<Delta xsi:type=\"xsd:base64Binary\">AAE=</Delta><MaxErrors xsi:type=\"xsd:int\">10</MaxErrors>"
     "<OwnerData xsi:type=\"xsd:int\">7</OwnerData></m:AS_ApplyUpdates>"},
    {"route-scheduling-document-action-with-slash", "SiviraFullWebServiceSoap", "ImportarRoteiroViagem",
     [] { return SoapInvoker::args(text("login"), text("senha"), route()); }, "%FLEET%/ImportarRoteiroViagem", "utf-8",
     "<m:ImportarRoteiroViagem xmlns:m=\"%FLEET%\"><m:Login>login</m:Login><m:Senha>senha</m:Senha><m:Roteiro>"
     "<m:Identificador>R1</m:Identificador><m:Coordenadas><m:CoordenadaRoteiro><m:Latitude>-23.5</m:Latitude>"
     "<m:Longitude>-46.625</m:Longitude><m:Orderm>1</m:Orderm></m:CoordenadaRoteiro></m:Coordenadas>"
     "</m:Roteiro></m:ImportarRoteiroViagem>"},
    {"http-binding-goes-as-rpc-with-strings", "SiviraFullWebServiceHttpGet", "RetornarStatusVeiculo",
     [] { return SoapInvoker::args(text("login"), text("senha"), text("ABC1D23")); }, "", "utf-8",
     "<m:RetornarStatusVeiculo xmlns:m=\"%FLEET%\"%1><Login xsi:type=\"xsd:string\">login</Login>"
     "<Senha xsi:type=\"xsd:string\">senha</Senha><Placa xsi:type=\"xsd:string\">ABC1D23</Placa>"
     "</m:RetornarStatusVeiculo>"},
    {"custody-action-without-interface-name", "InvoiceCareServicesSoap", "ObterListagemNFe",
     [] { return SoapInvoker::args(text("u"), text("p"), QVariant(1), text("122026")); }, "%SERVICE%ObterListagemNFe",
     "utf-8",
     "<m:ObterListagemNFe xmlns:m=\"%SERVICE%\"><m:userName>u</m:userName><m:Password>p</m:Password>"
     "<m:tipoNfe>1</m:tipoNfe><m:PeriodoMesAno>122026</m:PeriodoMesAno></m:ObterListagemNFe>"},
    {"traceability-upper-case-encoding", "LeitorCarnesWS", "xml",
     [] { return SoapInvoker::args(text("<carne/>"), text("77"), text("s")); }, "", "UTF-8",
     "<m:xml xmlns:m=\"%TRACE%\"><m:xml>&lt;carne/></m:xml><m:codigoEmpresa>77</m:codigoEmpresa>"
     "<m:senha>s</m:senha></m:xml>"},
};

class ServiceEnvelope : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerSoapClients();
        // The smallest reply that is still an envelope with something in its body. The tests
        // ignore what invoke returns and look only at the request.
        server.reply = "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>"
                       "<r/></e:Body></e:Envelope>";
    }
    // The URL contains the port chosen when this test's server started, so an invoker must not be
    // kept for another test.
    SoapInvoker bind(const char *interface)
    {
        return SoapInvoker(QString::fromLatin1(interface), QUrl(server.url()), std::make_shared<QtSoapTransport>(5000));
    }
    LoopbackSoapServer server;
};

TEST_F(ServiceEnvelope, requestsMatchTheirRegistrationsCanonically)
{
    for (const EnvelopeCase &c : envelopeCases) {
        SCOPED_TRACE(c.tag);
        // Checking for exactly one more request makes sure that back() and header() below refer to
        // this call, and not to a previous case whose request is still stored.
        const size_t before = server.requests.size();
        bind(c.interface).invoke(QString::fromLatin1(c.operation), c.args());
        ASSERT_EQ(server.requests.size(), before + 1);
        EXPECT_EQ(server.header("SOAPAction"), '"' + expand(QString::fromLatin1(c.action)).toUtf8() + '"');
        // Compared exactly, so "UTF-8" and "utf-8" are different results; the charset is expected
        // in the case the service registered.
        EXPECT_EQ(server.header("Content-Type"), "text/xml; charset=" + QByteArray(c.charset));
        EXPECT_EQ(canonical::of(server.requests.back().body), canonicalEnvelope(c.body));
    }
}

TEST_F(ServiceEnvelope, latin1CallCarriesOneByteALetterAndReferencesBeyondIt)
{
    bind("ATMWebSvrPortType").invoke(QStringLiteral("averbaNFe"),
                                     SoapInvoker::args(text("u"), text("s"), text("1"), text("ção €")));
    const QByteArray body = server.requests.back().body;
    EXPECT_TRUE(body.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // ç and ã are the single bytes E7 and E3 in Latin-1. The euro sign, U+20AC or 8364 in decimal,
    // has no place there and must travel as a character reference instead of being lost.
    EXPECT_TRUE(body.contains("\xE7\xE3o &#8364;")) << body.toStdString();
    // C3 A7 is how ç would look in UTF-8, which would contradict the declared encoding.
    EXPECT_FALSE(body.contains("\xC3\xA7")) << "no UTF-8 sequence";
}

} // namespace
