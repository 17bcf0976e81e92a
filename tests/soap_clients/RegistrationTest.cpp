/*
 * Checks the SOAP type and interface registrations against fixed tables of expected numbers and
 * names. Some tests register a single unit into fresh registries and compare the call counters;
 * others run registerSoapClients() and query the global registries, or read the static SoapCatalog
 * directly. The global registries are shared by the whole process, so tests that use them call
 * registerSoapClients() first and rely on a repeated call changing nothing. The tables are tied to
 * each other: the totals expected of the global registries are sums of figures that appear in the
 * per-unit and catalog tests.
 */
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/SoapInvoker.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "soap_clients/Registration.h"
#include "soap_clients/SoapCatalog.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Finds a unit by its exact name. An unknown name throws, so a misspelt table row ends the test
// with that name as the message instead of comparing the wrong unit.
const UnitInfo &unit(const char *name)
{
    for (const UnitInfo &u : SoapCatalog::units())
        if (QLatin1String(u.name) == QLatin1String(name))
            return u;
    throw std::runtime_error(name);
}

// One unit's registrations, made into registries of their own.
struct UnitRegistries
{
    // The constructor body runs after both members have been built, so registerUnit fills
    // registries that hold this unit alone. Counts taken from them do not depend on which tests
    // ran before.
    explicit UnitRegistries(const char *name) { registerUnit(unit(name), interfaces, types); }
    InvokableRegistry interfaces;
    RemotableTypeRegistry types;
};

// Expected figures for one transport unit. The second row of numbers counts registration calls; -1
// there means that the figure is not checked for that unit. namespaces is the number of different
// labels across contracts, lists and enums together.
struct UnitCounts
{
    const char *unit;
    int contracts, lists, enums, namespaces;
    int methodInfos, paramInfos, externalPropNames;
};

const UnitCounts unitCounts[] = {
    {"WSCargas", 234, 89, 91, 36, 101, 187, 117},
    {"WSNFe", 87, 30, 50, 24, 34, -1, -1},
    {"WSCTe", 119, 49, 62, 23, 42, -1, -1},
    {"WSMDFe", 47, 17, 32, 15, 11, -1, -1},
};

TEST(SoapRegistration, eachTransportUnitRegistersWhatItsOperationsReach)
{
    for (const UnitCounts &c : unitCounts) {
        SCOPED_TRACE(c.unit);
        UnitRegistries r(c.unit);
        const InvokableRegistry &interfaces = r.interfaces;
        const RemotableTypeRegistry &types = r.types;
        EXPECT_EQ(types.contractCount(), c.contracts);
        EXPECT_EQ(types.listCount(), c.lists);
        EXPECT_EQ(types.enumCount(), c.enums);
        // A contract is registered twice, a list or an enum once: WSNFe with 87 contracts, 30
        // lists and 50 enums has to make 174 xsClass calls and 80 xsInfo calls.
        EXPECT_EQ(types.calls().xsClass, 2 * c.contracts) << "record and element form";
        EXPECT_EQ(types.calls().xsInfo, c.lists + c.enums);
        EXPECT_EQ(interfaces.calls().interfaces, 1);
        EXPECT_EQ(interfaces.calls().soapActions, 1);
        EXPECT_EQ(interfaces.calls().invokeOptions, 1);
        EXPECT_EQ(interfaces.calls().methodInfos, c.methodInfos);
        if (c.paramInfos >= 0)
            EXPECT_EQ(interfaces.calls().paramInfos, c.paramInfos);
        if (c.externalPropNames >= 0)
            EXPECT_EQ(types.calls().externalPropName, c.externalPropNames);
        // One set for all three kinds, so a label used by both contracts and lists counts once.
        // Embarcador.Carga in WSNFe has 20 contracts and 10 lists but adds 1 to the 24.
        QSet<QString> namespaces;
        const UnitInfo &u = unit(c.unit);
        for (const ContractInfo *t : u.contracts) namespaces.insert(QLatin1String(t->ns->label));
        for (const ListInfo *t : u.lists) namespaces.insert(QLatin1String(t->ns->label));
        for (const EnumInfo *t : u.enums) namespaces.insert(QLatin1String(t->ns->label));
        EXPECT_EQ(namespaces.size(), c.namespaces);
    }
}

// Expected types under one namespace label. The rows that follow must add up to the WSNFe row of
// unitCounts: 87 contracts, 30 lists, 50 enums and 24 rows, one per namespace. Change both tables
// together when the unit gains or loses a type.
struct NamespaceCounts { const char *label; int contracts, lists, enums; };

// what the invoice unit registers, namespace by namespace
const NamespaceCounts invoiceUnit[] = {
    {"DUV.WebService", 15, 0, 0}, {"WebService.Carga", 3, 2, 0}, {"Embarcador.Carga", 20, 10, 0},
    {"Embarcador.NFe", 9, 7, 0}, {"Embarcador.Pedido", 6, 2, 0}, {"Embarcador.Frete", 3, 1, 0},
    {"Embarcador.Financeiro", 2, 0, 0}, {"Embarcador.Produtos", 1, 0, 0}, {"WebService.NFe", 1, 1, 0},
    {"WebService.Pedido", 2, 2, 0}, {"WebService", 1, 0, 0}, {"ObjetosDeValor", 2, 0, 0}, {"MDFe", 1, 0, 0},
    {"Arrays", 0, 1, 0}, {"Message", 0, 1, 0}, {"Embarcador.Frota", 8, 2, 0}, {"Embarcador.Pessoas", 6, 1, 0},
    {"Embarcador.Localidade", 4, 0, 0}, {"Embarcador.Filial", 1, 0, 0}, {"Embarcador.ICMS", 1, 0, 0},
    {"Embarcador.ISS", 1, 0, 0}, {"Embarcador.Enumeradores", 0, 0, 40}, {"Dominio.Enumeradores", 0, 0, 9},
    {"Enumerador", 0, 0, 1},
};

TEST(SoapRegistration, invoiceUnitCountsPerNamespace)
{
    const UnitInfo &u = unit("WSNFe");
    for (const NamespaceCounts &n : invoiceUnit) {
        SCOPED_TRACE(n.label);
        // Generic because the three spans hold pointers to different descriptor types that share
        // only the ns member. Labels are compared whole, so "WebService" does not pick up the
        // types of "WebService.NFe".
        auto count = [&n](auto span) {
            int k = 0;
            for (const auto *t : span)
                k += QLatin1String(t->ns->label) == QLatin1String(n.label);
            return k;
        };
        EXPECT_EQ(count(u.contracts), n.contracts);
        EXPECT_EQ(count(u.lists), n.lists);
        EXPECT_EQ(count(u.enums), n.enums);
    }
}

// the transport-management service's namespaces are the data-contract ones and the two standard ones
bool transportManagement(const NamespaceInfo *ns)
{
    return ns->base == SoapSettings::DataContractNamespaceBase || ns->base == SoapSettings::StandardSchemaBase;
}

TEST(SoapRegistration, catalogHoldsEveryTypeOnceByNamespaceAndName)
{
    EXPECT_EQ(SoapCatalog::enums().size(), 105u);
    // Counts per label. A label that never occurs reads as 0 through value(), so a renamed
    // namespace shows up as a wrong count.
    QHash<QString, int> lists, contracts;
    int transportLists = 0, transport = 0, envelopes = 0;
    for (const ListInfo *l : SoapCatalog::lists()) {
        // The bool adds 0 or 1. Fleet, Payment and SDM are counted by label further down instead.
        transportLists += transportManagement(l->ns);
        ++lists[QLatin1String(l->ns->label)];
    }
    for (const ContractInfo *c : SoapCatalog::contracts()) {
        transport += transportManagement(c->ns);
        envelopes += QLatin1String(c->ns->label) == QLatin1String("DUV.WebService");
        ++contracts[QLatin1String(c->ns->label)];
    }
    EXPECT_EQ(transportLists, 109);
    EXPECT_EQ(transport, 295);
    EXPECT_EQ(envelopes, 68);
    EXPECT_EQ(contracts.value("Fleet"), 30);
    EXPECT_EQ(lists.value("Fleet"), 13);
    EXPECT_EQ(contracts.value("Payment"), 2);
    EXPECT_EQ(lists.value("Payment"), 1);
    EXPECT_EQ(contracts.value("SDM"), 1);
    EXPECT_EQ(lists.value("SDM"), 1);
    EXPECT_EQ(SoapCatalog::simpleTypes().size(), 2u);
    // namesakes stay apart
    const ContractInfo *carga = SoapCatalog::contract("Embarcador.Carga", "BlocoCarregamento");
    // The same type name lives in two namespaces, so a lookup by name alone could return either.
    // Both pointers are asserted before members[0] is read, and the first member tells which of
    // the two was found.
    const ContractInfo *montagem = SoapCatalog::contract("Embarcador.Carga.MontagemCarga", "BlocoCarregamento");
    ASSERT_TRUE(carga && montagem);
    EXPECT_NE(carga, montagem);
    EXPECT_STREQ(montagem->members[0].name, "Bloco");
    // Here the shared name crosses kinds: UnidadeMedida is an enum in one namespace and a contract
    // in another.
    EXPECT_TRUE(SoapCatalog::enumeration("Dominio.Enumeradores", "UnidadeMedida"));
    EXPECT_TRUE(SoapCatalog::contract("Embarcador.CTe", "UnidadeMedida"));
}

TEST(SoapRegistration, loadRegistersOnceAndAgainDoesNothing)
{
    registerSoapClients();
    // Plain auto makes copies, so these keep the counters as they were before the second call. The
    // comparison holds even when an earlier test in the same process has already registered
    // everything.
    const auto types = RemotableTypeRegistry::global().calls();
    const auto interfaces = InvokableRegistry::global().calls();
    registerSoapClients();
    EXPECT_EQ(RemotableTypeRegistry::global().calls().xsClass, types.xsClass);
    EXPECT_EQ(InvokableRegistry::global().calls().paramInfos, interfaces.paramInfos);
    // The terms are the transport, Fleet, Payment and SDM figures of the catalog test, 328
    // contracts in all. The four transport units alone register 234 + 87 + 119 + 47 = 487, so a
    // contract shared between units must end up in the global registry once.
    EXPECT_EQ(RemotableTypeRegistry::global().contractCount(), 295 + 30 + 2 + 1);
    EXPECT_EQ(RemotableTypeRegistry::global().listCount(), 109 + 13 + 1 + 1);
    EXPECT_EQ(RemotableTypeRegistry::global().enumCount(), 105);
    EXPECT_EQ(RemotableTypeRegistry::global().simpleCount(), 2);
    // Four transport units with one interface each, three from WSIntegracaoRavex, and one from
    // each of the six other small units.
    EXPECT_EQ(InvokableRegistry::global().interfaceCount(), 4 + 3 + 6);
    // a type is found by namespace and name together
    const QString base = SoapSettings::value(SoapSettings::DataContractNamespaceBase);
    // The registry is asked with the full wire namespace, the catalog with the short label, and
    // both must lead to the same descriptor. Veiculo exists in Embarcador.Frota as well, which is
    // why the namespace has to be part of the key.
    EXPECT_EQ(RemotableTypeRegistry::global().findContract(base + "Dominio.ObjetosDeValor.WebService.Rest", "Veiculo"),
              SoapCatalog::contract("WebService.Rest", "Veiculo"));
    EXPECT_TRUE(RemotableTypeRegistry::global().hasElementForm(base + "Dominio.ObjetosDeValor.Embarcador.Frota", "Veiculo"));
}

TEST(SoapRegistration, everyOperationHasItsActionAndResultName)
{
    registerSoapClients();
    const QString service = SoapSettings::value(SoapSettings::ServiceNamespace);
    int operations = 0;
    for (const char *name : {"ICargas", "INFe", "ICTe", "IMDFe"}) {
        // The ASSERT after this line leaves the test on a failed lookup, because the lines below
        // dereference the result.
        const auto reg = InvokableRegistry::global().find(QLatin1String(name));
        ASSERT_TRUE(reg) << name;
        EXPECT_TRUE(reg->document);
        EXPECT_EQ(reg->encoding, "utf-8");
        EXPECT_EQ(reg->ns, service);
        for (const OperationInfo &op : reg->info->operationSpan()) {
            const QString opName = QLatin1String(op.name);
            // The parts are joined with nothing between namespace and interface name:
            // AgruparCargas of ICargas gives the service namespace followed by
            // "ICargas/AgruparCargas".
            EXPECT_EQ(reg->soapAction(opName), service + name + "/" + opName);
            ASSERT_TRUE(reg->method(opName)) << op.name;
            EXPECT_EQ(reg->method(opName)->returnName, opName + "Result");
            EXPECT_EQ(reg->method(opName)->resultFlags, MemberFlag::Opt | MemberFlag::Nil);
            ++operations;
        }
    }
    // Equals the methodInfos column of unitCounts, 101 + 34 + 42 + 11, so an operation added to a
    // unit changes both places.
    EXPECT_EQ(operations, 188);
    const auto cargas = InvokableRegistry::global().find("ICargas");
    // int parameters are not registered; nillable strings and typed ones are
    EXPECT_FALSE(cargas->param("AlterarQuantidadeContainerBooking", "novaQuantidade"));
    ASSERT_TRUE(cargas->param("AlterarQuantidadeContainerBooking", "numeroBooking"));
    EXPECT_EQ(cargas->param("AlterarQuantidadeContainerBooking", "numeroBooking")->flags, MemberFlag::Nil);
    const ParamRegistration *forma = cargas->param("AverbarCarga", "forma");
    ASSERT_TRUE(forma);
    // An enum parameter is registered for its type's namespace even though it has no flags.
    EXPECT_EQ(forma->flags, 0);
    EXPECT_EQ(forma->ns, SoapSettings::value(SoapSettings::DataContractNamespaceBase) + "Dominio.Enumeradores");
    const ParamRegistration *lista = cargas->param("AgruparCargas", "ProtocoloCargas");
    ASSERT_TRUE(lista);
    // For a list the registration also carries the element name of the items, here "int" in the
    // standard Arrays namespace rather than in the service's own.
    EXPECT_EQ(lista->itemName, "int");
    EXPECT_EQ(lista->ns, SoapSettings::value(SoapSettings::StandardSchemaBase) + "/2003/10/Serialization/Arrays");
    // Parameters are looked up per operation: faixaInicial is registered for one of these two and
    // not for the other, so the name alone decides nothing.
    EXPECT_FALSE(cargas->param("CriarFaixaTemperatura", "faixaInicial"));
    EXPECT_TRUE(cargas->param("AtualizarFaixaTemperatura", "faixaInicial"));
}

// Compares the sequence, not just the set of names, so moving a unit in the catalog fails this
// test.
TEST(SoapRegistration, unitsRegisterInLoadOrder)
{
    QStringList names;
    for (const UnitInfo &u : SoapCatalog::units())
        names << QLatin1String(u.name);
    EXPECT_EQ(names, QStringList({"WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WSCargas", "WSNFe", "WSCTe", "WSMDFe",
                                  "InvoiceCareServices1", "WS_MDE", "U_RoterizacaoVisilogWS", "WS_PamCard",
                                  "U_AverbacaoSeguroATM"}));
}

// Expected figures for one small unit, with calls kept apart from results. A type may be
// registered more than once and still be held once: WSIntegracaoRavex makes 35 xsClass calls for
// 30 contracts and 16 xsInfo calls for 13 lists. InvoiceCareServices1 makes 2 xsInfo calls that
// end up as simple types.
struct CallCounts
{
    const char *unit;
    int interfaces, soapActions, invokeOptions, methodInfos, paramInfos;
    int xsClass, xsInfo, externalPropNames;
    int contracts, lists, simples; // distinct types in the registry afterwards
};

const CallCounts smallUnits[] = {
    {"WSIntegracaoRavex", 3, 3, 1, 0, 0, 35, 16, 6, 30, 13, 0},
    {"WSIntegracaoSafeTrace", 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {"InvoiceCareServices1", 1, 1, 1, 0, 0, 0, 2, 0, 0, 0, 2},
    {"WS_MDE", 1, 1, 0, 0, 0, 1, 1, 0, 1, 1, 0},
    {"U_RoterizacaoVisilogWS", 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {"WS_PamCard", 1, 1, 1, 1, 2, 2, 1, 1, 2, 1, 0},
    {"U_AverbacaoSeguroATM", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

TEST(SoapRegistration, eachSmallServiceUnitMakesItsRegistrationCalls)
{
    for (const CallCounts &c : smallUnits) {
        SCOPED_TRACE(c.unit);
        UnitRegistries r(c.unit);
        const auto i = r.interfaces.calls();
        const auto t = r.types.calls();
        EXPECT_EQ(i.interfaces, c.interfaces);
        EXPECT_EQ(i.soapActions, c.soapActions);
        EXPECT_EQ(i.invokeOptions, c.invokeOptions);
        EXPECT_EQ(i.methodInfos, c.methodInfos);
        EXPECT_EQ(i.paramInfos, c.paramInfos);
        EXPECT_EQ(t.xsClass, c.xsClass);
        EXPECT_EQ(t.xsInfo, c.xsInfo);
        EXPECT_EQ(t.externalPropName, c.externalPropNames);
        EXPECT_EQ(r.types.contractCount(), c.contracts);
        EXPECT_EQ(r.types.listCount(), c.lists);
        EXPECT_EQ(r.types.simpleCount(), c.simples);
    }
}

// Expected registration of one interface. The namespace is the value of ns with urn appended, and
// a row fills only one of the two. document tells document style from rpc, which also decides the
// default name of the result.
struct InterfaceCase
{
    const char *name;
    SoapSettings::Key ns;       // None: the URN below
    const char *urn;
    const char *encoding;
    bool document;
    int operations;
    // nullptr and "" differ. With nullptr the expected action is empty and actionBase is not read;
    // with "" the operation name follows the base directly. "/" gives base, slash, name, and
    // "urn:U_SDM-ISDM#" with None gives "urn:U_SDM-ISDM#AS_GetProviderNames".
    const char *actionStart;    // the action is this + the operation's name; nullptr: empty action
    SoapSettings::Key actionBase;
};

const InterfaceCase smallInterfaces[] = {
    {"SiviraFullWebServiceSoap", SoapSettings::FleetServiceNamespace, "", "utf-8", true, 27, "/", SoapSettings::FleetServiceNamespace},
    {"SiviraFullWebServiceHttpGet", SoapSettings::FleetServiceNamespace, "", "utf-8", false, 11, nullptr, SoapSettings::None},
    {"SiviraFullWebServiceHttpPost", SoapSettings::FleetServiceNamespace, "", "utf-8", false, 11, nullptr, SoapSettings::None},
    {"LeitorCarnesWS", SoapSettings::TraceServiceNamespace, "", "UTF-8", true, 1, nullptr, SoapSettings::None},
    {"InvoiceCareServicesSoap", SoapSettings::ServiceNamespace, "", "utf-8", true, 2, "", SoapSettings::ServiceNamespace},
    {"ISDM", SoapSettings::None, "urn:U_SDM-ISDM", "utf-8", false, 9, "urn:U_SDM-ISDM#", SoapSettings::None},
    {"VisiLog_Rotas_PRO_WSSoap", SoapSettings::ServiceNamespace, "", "utf-8", true, 3, "", SoapSettings::ServiceNamespace},
    {"WSTransacional", SoapSettings::PaymentServiceNamespace, "", "", true, 1, nullptr, SoapSettings::None},
    {"ATMWebSvrPortType", SoapSettings::None, "urn:ATMWebSvr", "ISO-8859-1", false, 7, "urn:ATMWebSvr#", SoapSettings::None},
};

TEST(SoapRegistration, everySmallServiceOperationHasItsActionAndResultName)
{
    registerSoapClients();
    int operations = 0;
    for (const InterfaceCase &c : smallInterfaces) {
        SCOPED_TRACE(c.name);
        // Built with an empty URL and no transport, since the test only asks it about the
        // registration and never invokes an operation.
        const SoapInvoker invoker(QLatin1String(c.name), QUrl(), nullptr);
        const InterfaceRegistration &reg = invoker.registration();
        EXPECT_EQ(reg.ns, SoapSettings::value(c.ns) + QLatin1String(c.urn));
        EXPECT_EQ(reg.encoding, QLatin1String(c.encoding));
        EXPECT_EQ(reg.document, c.document);
        // Asserted before the loop, so a missing operation is reported here and not just as a
        // wrong total at the end.
        ASSERT_EQ(reg.info->operationCount, c.operations);
        for (const OperationInfo &op : reg.info->operationSpan()) {
            const QString name = QLatin1String(op.name);
            const QString action = c.actionStart ? SoapSettings::value(c.actionBase) + QLatin1String(c.actionStart) + name : QString();
            EXPECT_EQ(invoker.soapAction(name), action) << op.name;
            // only the payment service names its result; the others take the runtime's default
            const QString result = QLatin1String(c.name) == QLatin1String("WSTransacional") ? QStringLiteral("return")
                : c.document ? name + QStringLiteral("Result") : QStringLiteral("return");
            // Document style expects "xmlResult" for the operation xml of LeitorCarnesWS, while an
            // rpc interface such as ISDM expects "return" whatever the operation is called.
            EXPECT_EQ(invoker.resultName(name), result) << op.name;
            ++operations;
        }
    }
    EXPECT_EQ(operations, 27 + 11 + 11 + 1 + 2 + 9 + 3 + 1 + 7);

    const auto payment = InvokableRegistry::global().find(QStringLiteral("WSTransacional"));
    const MethodRegistration *execute = payment->method(QStringLiteral("execute"));
    // result is set only when the return type has a registration of its own, so it is checked
    // together with the method before itemName is read.
    ASSERT_TRUE(execute && execute->result);
    EXPECT_EQ(execute->resultFlags, MemberFlag::Opt | MemberFlag::Unq);
    EXPECT_EQ(execute->result->itemName, "fields");
    EXPECT_EQ(payment->param(QStringLiteral("execute"), QStringLiteral("arg0"))->flags, MemberFlag::Unq);
    // Unq goes with an empty namespace: arg0 is written without a prefix, unlike the parameters of
    // the other document services.
    EXPECT_TRUE(payment->param(QStringLiteral("execute"), QStringLiteral("arg0"))->ns.isEmpty());

    // one contract for the complex type and its element form; the doubly declared types once each
    const QString fleet = SoapSettings::value(SoapSettings::FleetServiceNamespace);
    // These four names must be known as elements too. Viagem, checked after the loop, exists only
    // as a complex type and must not be reported as an element.
    for (const char *name : {"Retorno", "StatusVeiculo", "sgrCancelaProgramacaoResult", "sgrRetornaReservasClienteResult"})
        EXPECT_TRUE(RemotableTypeRegistry::global().hasElementForm(fleet, QLatin1String(name))) << name;
    EXPECT_FALSE(RemotableTypeRegistry::global().hasElementForm(fleet, QStringLiteral("Viagem")));
    // An item name can be registered for a single member of a contract: items of Table are called
    // Table1. A member without such a registration gives an empty string, as Entregas does.
    EXPECT_EQ(RemotableTypeRegistry::global().itemName(*SoapCatalog::contract("Fleet", "sgrRetornaReservasCliente"), "Table"),
              "Table1");
    EXPECT_TRUE(RemotableTypeRegistry::global().itemName(*SoapCatalog::contract("Fleet", "Viagem"), "Entregas").isEmpty());
    EXPECT_TRUE(RemotableTypeRegistry::global().findSimple(SoapSettings::value(SoapSettings::ServiceNamespace),
                                                           QStringLiteral("ObterDadosNFeResult")));
}

} // namespace
