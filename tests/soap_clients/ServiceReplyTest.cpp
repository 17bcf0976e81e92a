#include "LoopbackSoapServer.h"

#include "platform/soap/SoapInvoker.h"
#include "soap_clients/Registration.h"
#include "soap_clients/SoapCatalog.h"

#include <gtest/gtest.h>

namespace {

const char *const encodedOpen =
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>";
const char *const encodedClose = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

QByteArray reply(const QString &body, const char *encoding = "utf-8")
{
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(QLatin1String(encoding))
        + QLatin1String(encodedOpen) + body + QLatin1String(encodedClose);
    return QLatin1String(encoding) == QLatin1String("ISO-8859-1") ? xml.toLatin1() : xml.toUtf8();
}

QString sdmResponse(const char *operation, const QString &parts, const QString &beside = {})
{
    return QStringLiteral("<NS1:%1Response xmlns:NS1=\"urn:U_SDM-ISDM\" "
                          "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">%2</NS1:%1Response>%3")
        .arg(QLatin1String(operation), parts, beside);
}

XsAnyValue anyOf(const SoapValue &v)
{
    const auto *p = std::get_if<QVariant>(&v);
    return p ? p->value<XsAnyValue>() : XsAnyValue{QStringLiteral("none"), {}};
}

const SoapValue *outParam(const CallResult &r, const char *name)
{
    for (const auto &[n, v] : r.outParams)
        if (n == QLatin1String(name))
            return &v;
    return nullptr;
}

class ServiceReply : public ::testing::Test
{
protected:
    void SetUp() override { registerSoapClients(); }
    SoapInvoker bind(const char *interface)
    {
        return SoapInvoker(QString::fromLatin1(interface), QUrl(server.url()), std::make_shared<QtSoapTransport>(5000));
    }
    LoopbackSoapServer server;
};

TEST_F(ServiceReply, encodedListFollowsReferencesIntoItsItems)
{
    server.reply = reply(sdmResponse(
        "ConsultaNotasDestinadas",
        QStringLiteral("<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:NFeStruct[2]\" xmlns:NS2=\"urn:U_SDM\">"
                       "<item href=\"#1\"/><item href=\"#2\"/></return>"),
        QStringLiteral("<NS2:NFeStruct id=\"1\" xsi:type=\"NS2:NFeStruct\" xmlns:NS2=\"urn:U_SDM\">"
                       "<chave xsi:type=\"xsd:string\">35260112345678000190550010000001231000001230</chave>"
                       "<nnf xsi:type=\"xsd:int\">123</nnf><email href=\"#3\"/></NS2:NFeStruct>"
                       "<NS2:NFeStruct id=\"2\" xsi:type=\"NS2:NFeStruct\" xmlns:NS2=\"urn:U_SDM\">"
                       "<chave xsi:type=\"xsd:string\">k2</chave></NS2:NFeStruct>"
                       "<s id=\"3\" xsi:type=\"xsd:string\">nfe@example.com</s>")));
    const SoapValue v = bind("ISDM").call(QStringLiteral("ConsultaNotasDestinadas"),
                                          SoapInvoker::args(QVariant(QStringLiteral("g")), QVariant(QStringLiteral("1")),
                                                            QVariant(QString()), QVariant(QString()), QVariant(50),
                                                            QVariant(QString())));
    const auto &list = std::get<std::unique_ptr<ContractList>>(v);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0)->text(u"chave"), "35260112345678000190550010000001231000001230");
    EXPECT_EQ(list->at(0)->number(u"nnf"), 123);
    EXPECT_EQ(list->at(0)->text(u"email"), "nfe@example.com") << "a reference inside an item";
    EXPECT_EQ(list->at(1)->number(u"nnf"), 0) << "a member the reply leaves out stays empty";
    EXPECT_EQ(list->at(1)->text(u"email"), QString());
}

TEST_F(ServiceReply, inOutAndOutParametersComeBackBesideTheResult)
{
    server.reply = reply(sdmResponse(
        "AS_GetRecords",
        QStringLiteral("<return xsi:type=\"xsd:base64Binary\">AAEC</return><Params xsi:type=\"xsd:string\"></Params>"
                       "<OwnerData href=\"#9\"/><RecsOut xsi:type=\"xsd:int\">42</RecsOut>"),
        QStringLiteral("<v id=\"9\" xsi:type=\"xsd:int\">8</v>")));
    const CallResult r = bind("ISDM").invoke(
        QStringLiteral("AS_GetRecords"),
        SoapInvoker::args(QVariant(QStringLiteral("dspNotas")), QVariant(-1), QVariant(0), QVariant(QString()),
                          QVariant::fromValue(XsAnyValue{QStringLiteral("string"), {}}),
                          QVariant::fromValue(XsAnyValue{QStringLiteral("int"), QStringLiteral("7")})));
    EXPECT_EQ(anyOf(r.result), (XsAnyValue{QStringLiteral("base64Binary"), QStringLiteral("AAEC")}));
    ASSERT_EQ(r.outParams.size(), 3u);
    EXPECT_EQ(anyOf(*outParam(r, "OwnerData")), (XsAnyValue{QStringLiteral("int"), QStringLiteral("8")}));
    EXPECT_EQ(std::get<QVariant>(*outParam(r, "RecsOut")).toInt(), 42);
    EXPECT_TRUE(outParam(r, "Params"));
}

struct ResultCase { const char *tag; const char *parts; bool hasResult; int value; };

const ResultCase byteResults[] = {
    {"value", "<return xsi:type=\"xsd:unsignedByte\">1</return>", true, 1},
    {"nil-result", "<return xsi:nil=\"true\"/>", false, 0},
    {"missing-result", "", false, 0},
};

TEST_F(ServiceReply, rpcResultPresentNilOrMissing)
{
    for (const ResultCase &c : byteResults) {
        SCOPED_TRACE(c.tag);
        server.reply = reply(sdmResponse("XmlArmazenado", QString::fromLatin1(c.parts)));
        const SoapValue v = bind("ISDM").call(QStringLiteral("XmlArmazenado"),
                                              SoapInvoker::args(QVariant(QStringLiteral("g")), QVariant(QStringLiteral("k"))));
        ASSERT_EQ(hasValue(v), c.hasResult);
        if (c.hasResult)
            EXPECT_EQ(std::get<QVariant>(v).toInt(), c.value);
    }
}

TEST_F(ServiceReply, brokenReferencesAreErrorsNotHangs)
{
    const QString cases[] = {
        sdmResponse("AS_GetProviderNames", QStringLiteral("<return href=\"#nowhere\"/>")),
        sdmResponse("AS_GetProviderNames", QStringLiteral("<return href=\"#a\"/>"),
                    QStringLiteral("<x id=\"a\"><y href=\"#a\"/></x>")),
    };
    for (const QString &body : cases) {
        server.reply = reply(body);
        EXPECT_THROW(bind("ISDM").call(QStringLiteral("AS_GetProviderNames"), {}), SoapError);
    }
}

TEST_F(ServiceReply, datasetSchemaKeepsItsPrefixesAndOutlivesItsRecordWhileShared)
{
    const QString fleet = SoapSettings::value(SoapSettings::FleetServiceNamespace);
    server.reply = reply(QStringLiteral(
        "<sgrAdicionarProgramacaoResponse xmlns=\"%1\"><sgrAdicionarProgramacaoResult><ReturnID>7</ReturnID>"
        "<ReturnDescription>Programação incluída</ReturnDescription><ReturnDataset>"
        "<xs:schema id=\"NewDataSet\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"Table\" type=\"xs:string\"/>"
        "</xs:schema><diffgr:diffgram xmlns:diffgr=\"urn:diffgram\"/></ReturnDataset></sgrAdicionarProgramacaoResult>"
        "</sgrAdicionarProgramacaoResponse>").arg(fleet));
    SoapValue v = bind("SiviraFullWebServiceSoap")
                      .call(QStringLiteral("sgrAdicionarProgramacao"),
                            SoapInvoker::args(QVariant(QStringLiteral("l")), QVariant(QStringLiteral("s")),
                                              QVariant(QStringLiteral("1")), QVariant(1),
                                              std::make_unique<Remotable>(*SoapCatalog::contract("Fleet", "programacao"))));
    auto &result = std::get<std::unique_ptr<Remotable>>(v);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->number(u"ReturnID"), 7);
    EXPECT_EQ(result->text(u"ReturnDescription"), QStringLiteral("Programação incluída"));
    const Remotable *dataset = result->contract(u"ReturnDataset");
    ASSERT_TRUE(dataset);
    const auto schema = std::get<std::shared_ptr<QDomDocument>>(dataset->value(u"schema"));
    ASSERT_TRUE(schema);
    const QDomElement root = schema->documentElement();
    EXPECT_EQ(root.localName(), "schema");
    EXPECT_EQ(root.namespaceURI(), "http://www.w3.org/2001/XMLSchema");
    EXPECT_EQ(root.firstChildElement().attribute(QStringLiteral("type")), "xs:string");
    EXPECT_EQ(root.firstChildElement().prefix(), "xs") << "the prefix that the type value names stays bound";

    EXPECT_EQ(schema.use_count(), 2);
    result.reset();
    EXPECT_EQ(schema.use_count(), 1) << "released with its record, alive while another holder keeps it";
    EXPECT_EQ(schema->documentElement().localName(), "schema");
}

TEST_F(ServiceReply, transactionReturnsItsFieldsUnqualified)
{
    server.reply = reply(QStringLiteral(
        "<ns2:executeResponse xmlns:ns2=\"%1\"><return><fields><key>mensagem.codigo</key><value>0</value></fields>"
        "<fields><key>mensagem.descricao</key><value>Sucesso</value></fields></return></ns2:executeResponse>")
                             .arg(SoapSettings::value(SoapSettings::PaymentServiceNamespace)));
    const SoapValue v = bind("WSTransacional")
                            .call(QStringLiteral("execute"),
                                  SoapInvoker::args(std::make_unique<Remotable>(*SoapCatalog::contract("Payment", "requestTO"))));
    const auto &fields = std::get<std::unique_ptr<ContractList>>(v);
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 2);
    EXPECT_EQ(fields->at(1)->text(u"key"), "mensagem.descricao");
    EXPECT_EQ(fields->at(1)->text(u"value"), "Sucesso");
}

TEST_F(ServiceReply, latin1ReplyAndFaultAreDecodedFromTheirCodePage)
{
    const char *parts = "<return xsi:type=\"xsd:string\">Averbação concluída</return>";
    server.reply = reply(QStringLiteral("<NS1:averbaCTeResponse xmlns:NS1=\"urn:ATMWebSvr\">%1</NS1:averbaCTeResponse>")
                             .arg(QString::fromUtf8(parts)), "ISO-8859-1");
    ASSERT_TRUE(server.reply.contains("\xE7\xE3o"));
    const auto args = [] {
        return SoapInvoker::args(QVariant(QStringLiteral("usuario")), QVariant(QStringLiteral("segredo-123")),
                                 QVariant(QStringLiteral("1")), QVariant(QStringLiteral("<CTe/>")));
    };
    EXPECT_EQ(std::get<QVariant>(bind("ATMWebSvrPortType").call(QStringLiteral("averbaCTe"), args())).toString(),
              QStringLiteral("Averbação concluída"));

    server.status = 500;
    server.reply = reply(QStringLiteral("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                                        "<faultstring>Usuário ou senha inválidos</faultstring></SOAP-ENV:Fault>"), "ISO-8859-1");
    try {
        bind("ATMWebSvrPortType").call(QStringLiteral("averbaCTe"), args());
        FAIL() << "no fault raised";
    } catch (const SoapFault &f) {
        EXPECT_EQ(f.faultCode, "SOAP-ENV:Server");
        EXPECT_EQ(f.faultString, QStringLiteral("Usuário ou senha inválidos"));
        EXPECT_FALSE(QString::fromUtf8(f.what()).contains(QLatin1String("segredo-123")));
    }

    SoapInvoker nowhere(QStringLiteral("ATMWebSvrPortType"), QUrl(QStringLiteral("http://usuario:segredo-123@127.0.0.1:1/atm")),
                        std::make_shared<QtSoapTransport>(2000));
    try {
        nowhere.call(QStringLiteral("averbaCTe"), args());
        FAIL() << "no error raised";
    } catch (const SoapError &e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String("segredo-123"))) << e.what();
    }
}

} // namespace
