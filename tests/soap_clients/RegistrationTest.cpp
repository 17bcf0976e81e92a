#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "soap_clients/Registration.h"
#include "soap_clients/SoapCatalog.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

const UnitInfo &unit(const char *name)
{
    for (const UnitInfo &u : SoapCatalog::units())
        if (QLatin1String(u.name) == QLatin1String(name))
            return u;
    throw std::runtime_error(name);
}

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
        InvokableRegistry interfaces;
        RemotableTypeRegistry types;
        registerUnit(unit(c.unit), interfaces, types);
        EXPECT_EQ(types.contractCount(), c.contracts);
        EXPECT_EQ(types.listCount(), c.lists);
        EXPECT_EQ(types.enumCount(), c.enums);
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
        QSet<QString> namespaces;
        const UnitInfo &u = unit(c.unit);
        for (const ContractInfo *t : u.contracts) namespaces.insert(QLatin1String(t->ns->label));
        for (const ListInfo *t : u.lists) namespaces.insert(QLatin1String(t->ns->label));
        for (const EnumInfo *t : u.enums) namespaces.insert(QLatin1String(t->ns->label));
        EXPECT_EQ(namespaces.size(), c.namespaces);
    }
}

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
    QHash<QString, int> lists, contracts;
    int transportLists = 0, transport = 0, envelopes = 0;
    for (const ListInfo *l : SoapCatalog::lists()) {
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
    const ContractInfo *montagem = SoapCatalog::contract("Embarcador.Carga.MontagemCarga", "BlocoCarregamento");
    ASSERT_TRUE(carga && montagem);
    EXPECT_NE(carga, montagem);
    EXPECT_STREQ(montagem->members[0].name, "Bloco");
    EXPECT_TRUE(SoapCatalog::enumeration("Dominio.Enumeradores", "UnidadeMedida"));
    EXPECT_TRUE(SoapCatalog::contract("Embarcador.CTe", "UnidadeMedida"));
}

TEST(SoapRegistration, loadRegistersOnceAndAgainDoesNothing)
{
    registerSoapClients();
    const auto types = RemotableTypeRegistry::global().calls();
    const auto interfaces = InvokableRegistry::global().calls();
    registerSoapClients();
    EXPECT_EQ(RemotableTypeRegistry::global().calls().xsClass, types.xsClass);
    EXPECT_EQ(InvokableRegistry::global().calls().paramInfos, interfaces.paramInfos);
    EXPECT_EQ(RemotableTypeRegistry::global().contractCount(), 295 + 30 + 2 + 1);
    EXPECT_EQ(RemotableTypeRegistry::global().listCount(), 109 + 13 + 1 + 1);
    EXPECT_EQ(RemotableTypeRegistry::global().enumCount(), 105);
    EXPECT_EQ(RemotableTypeRegistry::global().simpleCount(), 2);
    EXPECT_EQ(InvokableRegistry::global().interfaceCount(), 4 + 3 + 6);
    // a type is found by namespace and name together
    const QString base = SoapSettings::value(SoapSettings::DataContractNamespaceBase);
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
        const auto reg = InvokableRegistry::global().find(QLatin1String(name));
        ASSERT_TRUE(reg) << name;
        EXPECT_TRUE(reg->document);
        EXPECT_EQ(reg->encoding, "utf-8");
        EXPECT_EQ(reg->ns, service);
        for (const OperationInfo &op : reg->info->operationSpan()) {
            const QString opName = QLatin1String(op.name);
            EXPECT_EQ(reg->soapAction(opName), service + name + "/" + opName);
            ASSERT_TRUE(reg->method(opName)) << op.name;
            EXPECT_EQ(reg->method(opName)->returnName, opName + "Result");
            EXPECT_EQ(reg->method(opName)->resultFlags, MemberFlag::Opt | MemberFlag::Nil);
            ++operations;
        }
    }
    EXPECT_EQ(operations, 188);
    const auto cargas = InvokableRegistry::global().find("ICargas");
    // int parameters are not registered; nillable strings and typed ones are
    EXPECT_FALSE(cargas->param("AlterarQuantidadeContainerBooking", "novaQuantidade"));
    ASSERT_TRUE(cargas->param("AlterarQuantidadeContainerBooking", "numeroBooking"));
    EXPECT_EQ(cargas->param("AlterarQuantidadeContainerBooking", "numeroBooking")->flags, MemberFlag::Nil);
    const ParamRegistration *forma = cargas->param("AverbarCarga", "forma");
    ASSERT_TRUE(forma);
    EXPECT_EQ(forma->flags, 0);
    EXPECT_EQ(forma->ns, SoapSettings::value(SoapSettings::DataContractNamespaceBase) + "Dominio.Enumeradores");
    const ParamRegistration *lista = cargas->param("AgruparCargas", "ProtocoloCargas");
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->itemName, "int");
    EXPECT_EQ(lista->ns, SoapSettings::value(SoapSettings::StandardSchemaBase) + "/2003/10/Serialization/Arrays");
    EXPECT_FALSE(cargas->param("CriarFaixaTemperatura", "faixaInicial"));
    EXPECT_TRUE(cargas->param("AtualizarFaixaTemperatura", "faixaInicial"));
}

} // namespace
