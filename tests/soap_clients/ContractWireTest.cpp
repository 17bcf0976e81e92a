/*
 * Checks how contract records are written to XML, read back, compared and released. Most tests
 * take a contract from the catalog by label and name, build a record, write it inside a bare
 * element and inspect the parsed nodes or a copy read from them. The round trip over the whole
 * catalog fills records with generated sample values, whose nesting is bounded by a depth count.
 * The release tests install an observer and compare object addresses, so they collect those
 * addresses before ownership moves on.
 */
#include "CanonicalXml.h"

#include "platform/soap/SoapSerializer.h"
#include "soap_clients/Registration.h"
#include "soap_clients/SoapCatalog.h"

#include <gtest/gtest.h>

#include <QXmlStreamWriter>

namespace {

// Throws instead of returning null, so a mistyped label or name fails the test with that very name
// in the message and callers can use the reference without a check.
const ContractInfo &type(const char *label, const char *name)
{
    const ContractInfo *c = SoapCatalog::contract(label, name);
    if (!c)
        throw std::runtime_error(std::string(label) + ":" + name);
    return *c;
}

// Writes a contract as the content of one element <c> and parses it back.
std::unique_ptr<XmlNode> written(const Remotable &r)
{
    // The writer works against the global registry, so registration has to come first. It is
    // repeated on each call and must bear that.
    registerSoapClients();
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("c"));
    // Only the members are written, without an element of their own; the surrounding <c> gives the
    // parser the single root it needs.
    SoapWriter(w, RemotableTypeRegistry::global()).writeMembers(r);
    w.writeEndElement();
    return parseXml(xml.toUtf8());
}

std::unique_ptr<Remotable> readBack(const ContractInfo &info, const XmlNode &node)
{
    // The record starts out empty, so a member the node lacks keeps the state of a new record.
    auto r = std::make_unique<Remotable>(info);
    SoapReader(RemotableTypeRegistry::global()).readMembers(node, *r);
    return r;
}

// Declared ahead because sample and these two call each other: a contract member needs a filled
// record, and a filled record needs samples.
void fill(Remotable &r, int depth);
void fillPlain(Remotable &r);

std::shared_ptr<QDomDocument> schemaDocument()
{
    auto doc = std::make_shared<QDomDocument>();
    // The last argument turns on namespace processing, so that xs:element and ds:IsDataSet are
    // held with their namespaces and not as plain names with a colon.
    doc->setContent(QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:ds=\"urn:dataset\" "
                                   "id=\"NewDataSet\"><xs:element name=\"Table\" type=\"xs:string\" ds:IsDataSet=\"true\"/>"
                                   "</xs:schema>"), true);
    return doc;
}

// Gives a value that suits the member's kind and would show a loss on the way through XML. The
// depth counts the records around the member and is used by contracts and lists alone.
SoapValue sample(const MemberInfo &m, int depth)
{
    switch (m.kind) {
    case ValueKind::String: return QVariant(QStringLiteral("texto ç ") + QLatin1String(m.name));
    case ValueKind::Int: return QVariant(-7);
    // Above 4294967295, so a cut to 32 bits would change it.
    case ValueKind::Long: return QVariant(qlonglong(5000000000LL));
    case ValueKind::Short: return QVariant::fromValue(short(-3));
    // Above 127, so reading it as a signed byte would change it.
    case ValueKind::UnsignedByte: return QVariant::fromValue(uchar(200));
    // The fraction is 1/16, which a double holds exactly, so equality after the round trip is a
    // fair demand.
    case ValueKind::Double: return QVariant(1234.0625);
    case ValueKind::Boolean: return QVariant(true);
    // 29 significant digits, far more than a double keeps; a detour through floating point would
    // be noticed.
    case ValueKind::Decimal: return std::make_unique<XsDecimal>(QStringLiteral("12345678901234567890.123456789"));
    // A leap day with seven fractional digits and an offset: milliseconds or a conversion to UTC
    // would not give the same text back.
    case ValueKind::DateTime: return std::make_unique<XsDateTime>(QStringLiteral("2024-02-29T13:45:07.1234567-03:00"));
    case ValueKind::AnyType: return QVariant::fromValue(XsAnyValue{QStringLiteral("int"), QStringLiteral("42")});
    // Enumerations are held as an index. The last one is the highest in range and differs from 0
    // when there is more than one value.
    case ValueKind::Enumeration: return QVariant(m.enumeration->valueCount - 1);
    // The length is given because the array starts with a zero byte, at which a C string would
    // end.
    case ValueKind::Bytes: return QVariant(QByteArray("\x00\x01\xff", 3));
    case ValueKind::XmlDocument: return schemaDocument();
    case ValueKind::Contract: {
        auto c = std::make_unique<Remotable>(*m.contract);
        // A contract may contain itself, so full filling has to stop. From a record filled at
        // depth 0, contract members are filled at depths 1 and 2, and those below get plain
        // members only.
        if (depth < 2)
            fill(*c, depth + 1);
        else
            fillPlain(*c);
        return c;
    }
    case ValueKind::List: {
        if (m.list->holdsContracts()) {
            auto list = std::make_unique<ContractList>(m.list->itemContract);
            for (int i = 0; i < 2; ++i) {
                auto c = std::make_unique<Remotable>(*m.list->itemContract);
                // Lists stop one level earlier than single contracts, since each one doubles the
                // number of records below it.
                if (depth < 1)
                    fill(*c, depth + 1);
                else
                    fillPlain(*c);
                list->append(std::move(c));
            }
            return list;
        }
        QVariantList values;
        switch (m.list->itemKind) {
        case ValueKind::Int: values = {1, 2147483647}; break;
        case ValueKind::Enumeration: values = {0, m.list->itemEnum->valueCount - 1}; break;
        case ValueKind::AnyType: values = {QVariant::fromValue(XsAnyValue{QStringLiteral("string"), QStringLiteral("a")})}; break;
        // The second item has no text, so an empty entry must keep its place in the list.
        default: values = {QStringLiteral("um"), QString()};
        }
        return QVariant(values);
    }
    default:
        return std::monostate{};
    }
}

void fill(Remotable &r, int depth)
{
    for (int i = 0; i < r.info().memberCount; ++i)
        r.set(i, sample(r.member(i), depth));
}

// Plain members are always on the wire, so a record deep in the tree carries them too.
void fillPlain(Remotable &r)
{
    // Leaving out contracts and lists is what ends the recursion. The depth of 0 passed on has no
    // effect, because the remaining kinds do not look at it.
    for (int i = 0; i < r.info().memberCount; ++i)
        if (!r.member(i).isOptional() && r.member(i).kind != ValueKind::Contract && r.member(i).kind != ValueKind::List)
            r.set(i, sample(r.member(i), 0));
}

TEST(SoapContracts, everyContractWithAllMembersSetReadsBackEqual)
{
    int checked = 0;
    for (const ContractInfo *info : SoapCatalog::contracts()) {
        SCOPED_TRACE(std::string(info->ns->label) + ":" + info->name);
        Remotable original(*info);
        fill(original, 0);
        const auto node = written(original);
        const auto copy = readBack(*info, *node);
        EXPECT_TRUE(*copy == original);
        ++checked;
    }
    // The loop would also pass over an empty or shortened catalog, so the count of 328 is pinned.
    // Adding or removing a contract means changing it.
    EXPECT_EQ(checked, 295 + 30 + 3);
}

// One member of one contract, what is done to it, and how it must look on the wire. The expected
// text and nil flag are looked at only when the member is expected to be present.
struct OptionalCase
{
    const char *tag;
    const char *label, *contract, *member;
    std::function<void(Remotable &, const char *)> set; // nullptr: never set
    bool present;
    const char *text;
    bool nil;
};

// The cases keep three states apart: a member never set, one set to a default such as 0 or false,
// and one set to no value. For Protocolos these give no element, an element with text, and a nil
// element, whereas the Booking members go out even when never set. Decimals lose padding zeros but
// no digits: 00098765432109876543210.1200 becomes 98765432109876543210.12.
const OptionalCase optionalCases[] = {
    {"unset-int-not-written", "WebService.Carga", "Protocolos", "protocoloIntegracaoCarga", nullptr, false, "", false},
    {"int-set-to-zero-written", "WebService.Carga", "Protocolos", "protocoloIntegracaoCarga",
     [](Remotable &r, const char *m) { r.setNumber(QString::fromUtf8(m), 0); }, true, "0", false},
    {"boolean-set-to-false-written", "WebService.Carga", "Carga", "CargaDePreCarga",
     [](Remotable &r, const char *m) { r.set(QString::fromUtf8(m), QVariant(false)); }, true, "false", false},
    {"empty-text-written-empty", "WebService.Carga", "Protocolos", "RastreamentoPedido",
     [](Remotable &r, const char *m) { r.setText(QString::fromUtf8(m), QString()); }, true, "", false},
    {"text-without-value-written-nil", "WebService.Carga", "Protocolos", "RastreamentoPedido",
     [](Remotable &r, const char *m) { r.set(QString::fromUtf8(m), std::monostate{}); }, true, "", true},
    {"null-contract-written-nil", "WebService.Carga", "Protocolos", "Remetente",
     [](Remotable &r, const char *m) { r.set(QString::fromUtf8(m), std::unique_ptr<Remotable>()); }, true, "", true},
    {"enum-first-value-written", "Embarcador.NFe", "Canhoto", "SituacaoCanhoto",
     [](Remotable &r, const char *m) { r.set(QString::fromUtf8(m), QVariant(0)); }, true, "Todas", false},
    {"unset-enum-not-written", "Embarcador.NFe", "Canhoto", "SituacaoCanhoto", nullptr, false, "", false},
    {"unset-decimal-not-written", "Embarcador.Frete", "FreteValor", "FreteProprio", nullptr, false, "", false},
    {"booking-int-always-written", "WebService.Carga", "Booking", "ModeOfTransport", nullptr, true, "0", false},
    {"booking-text-without-value-nil", "WebService.Carga", "Booking", "ClientReference", nullptr, true, "", true},
    {"booking-date-without-holder-lowest", "WebService.Carga", "BookingContainerDetails", "EmptyGate", nullptr, true,
     "0001-01-01T00:00:00", false},
    {"long-above-int-range", "Embarcador.Documentos", "Protocolos", "Protocolo",
     [](Remotable &r, const char *m) { r.setNumber(QString::fromUtf8(m), 9876543210123LL); }, true, "9876543210123", false},
    {"decimal-beyond-double", "Embarcador.Frete", "FreteValor", "FreteProprio",
     [](Remotable &r, const char *m) { r.set(QString::fromUtf8(m), std::make_unique<XsDecimal>(QStringLiteral("00098765432109876543210.1200"))); },
     true, "98765432109876543210.12", false},
    {"non-ascii-enum-value", "Embarcador.Pessoas", "DadosBancarios", "TipoContaBanco",
     [](Remotable &r, const char *m) { r.setEnum(QString::fromUtf8(m), QStringLiteral("Poupança")); }, true, "Poupança", false},
};

TEST(SoapContracts, optionalMembersOnTheWire)
{
    for (const OptionalCase &c : optionalCases) {
        SCOPED_TRACE(c.tag);
        Remotable r(type(c.label, c.contract));
        if (c.set)
            c.set(r, c.member);
        const auto node = written(r);
        const XmlNode *m = node->child(QString::fromUtf8(c.member));
        // ASSERT, because the checks below dereference the node; a mismatch ends the whole test
        // and not just this case.
        ASSERT_EQ(m != nullptr, c.present);
        // For a member rightly left out there is no element to check or read back.
        if (!m)
            continue;
        EXPECT_EQ(m->ns, r.info().ns->uri());
        EXPECT_EQ(m->text, QString::fromUtf8(c.text));
        EXPECT_EQ(m->nil, c.nil);
        // and back: the value and its specified flag survive
        const auto copy = readBack(r.info(), *node);
        EXPECT_TRUE(copy->isSpecified(QString::fromUtf8(c.member)));
        // A member never set is checked by its flag alone: the copy holds what the writer put in
        // its place, such as 0001-01-01T00:00:00 for EmptyGate, which the original was never
        // given.
        if (c.set)
            EXPECT_TRUE(soapValueEquals(copy->value(QString::fromUtf8(c.member)), r.value(QString::fromUtf8(c.member))));
    }
}

TEST(SoapContracts, emptyContractOfOptionalMembersIsAnEmptyElement)
{
    Remotable r(type("WebService.CTe", "CTe"));
    EXPECT_TRUE(written(r)->children.empty());
}

TEST(SoapContracts, replyWithThreeMembersLeavesExactlyThoseSpecified)
{
    const ContractInfo &info = type("Embarcador.Pessoas", "Empresa");
    const auto node = parseXml(QStringLiteral("<c xmlns:e=\"%1\"><e:CNPJ>1</e:CNPJ><e:Ativo>false</e:Ativo>"
                                              "<e:Atividade>0</e:Atividade></c>").arg(info.ns->uri()).toUtf8());
    const auto r = readBack(info, *node);
    int specified = 0;
    // Each flag adds 0 or 1. Ativo is false and Atividade is 0 in the reply, yet both must count,
    // since presence decides and not the value.
    for (int i = 0; i < info.memberCount; ++i)
        specified += r->isSpecified(i);
    EXPECT_EQ(specified, 3);
    EXPECT_TRUE(r->isSpecified(u"Ativo"));
}

TEST(SoapContracts, membersGoOutInOrdinalOrderWithRegisteredItemNames)
{
    Remotable v(type("Embarcador.Frota", "Veiculo"));
    // Set in the order Renavam, Reboques, RNTC and expected in the reverse order, so the order of
    // the set calls cannot be what decides.
    v.setText(u"Renavam", QStringLiteral("r"));
    auto trailers = std::make_unique<ContractList>(&v.info());
    trailers->append(std::make_unique<Remotable>(v.info()));
    v.set(u"Reboques", std::move(trailers));
    v.setText(u"RNTC", QStringLiteral("n"));
    const auto node = written(v);
    ASSERT_EQ(node->children.size(), 3u);
    EXPECT_EQ(node->children[0]->name, "RNTC");
    EXPECT_EQ(node->children[1]->name, "Reboques");
    EXPECT_EQ(node->children[2]->name, "Renavam");
    ASSERT_EQ(node->children[1]->children.size(), 1u);
    EXPECT_EQ(node->children[1]->children[0]->name, "Veiculo") << "items of Reboques are Veiculo";

    Remotable t(type("Embarcador.Carga", "TipoCargaEmbarcador"));
    t.set(u"CNPJsDoTipoCargaNoEmbarcador", QVariant(QVariantList{QStringLiteral("1"), QStringLiteral("2")}));
    const auto tipo = written(t);
    const XmlNode *list = tipo->child(QStringLiteral("CNPJsDoTipoCargaNoEmbarcador"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->children.size(), 2u);
    EXPECT_EQ(list->children[0]->name, "string");
    // Items of a text list are named after their type and stand in the shared arrays namespace,
    // not in that of the contract.
    EXPECT_EQ(list->children[0]->ns, SoapSettings::value(SoapSettings::StandardSchemaBase) + "/2003/10/Serialization/Arrays");
}

// Records the address of each released object while it lives. The addresses are for comparison
// only, as the objects are going away. There is one observer at a time: the destructor installs
// none instead of restoring a former one, so two logs must not overlap.
class ReleaseLog : public ReleaseObserver
{
public:
    ReleaseLog() { install(this); }
    ~ReleaseLog() override { install(nullptr); }
    void released(const void *object, const char *) override { order.push_back(object); }
    std::vector<const void *> order;
};

TEST(SoapContracts, releaseOrderListsFirstThenOwnedMembersThenTheRecord)
{
    auto frete = std::make_unique<Remotable>(type("Embarcador.Frete", "FreteValor"));
    std::vector<const void *> expected;
    auto list = std::make_unique<ContractList>(&type("Embarcador.Frete", "ComponenteAdicional"));
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_unique<Remotable>(type("Embarcador.Frete", "ComponenteAdicional"));
        auto componente = std::make_unique<Remotable>(type("Embarcador.Frete", "Componente"));
        auto valor = std::make_unique<XsDecimal>(QStringLiteral("1.5"));
        // Addresses are taken before the moves below, which leave these pointers empty. Each item
        // is expected after the two members it owns.
        expected.insert(expected.end(), {componente.get(), valor.get(), item.get()});
        item->set(u"Componente", std::move(componente));
        item->set(u"ValorComponente", std::move(valor));
        list->append(std::move(item));
    }
    expected.push_back(list.get());
    frete->set(u"ComponentesAdicionais", std::move(list));
    auto proprio = std::make_unique<XsDecimal>(QStringLiteral("2"));
    auto icms = std::make_unique<Remotable>(type("Embarcador.ICMS", "ICMS"));
    // FreteProprio is set after ICMS but expected before it, so release does not follow the order
    // of setting. With nine entries for the items and one for the list, the log must hold
    // thirteen.
    expected.insert(expected.end(), {proprio.get(), icms.get(), frete.get()});
    frete->set(u"ICMS", std::move(icms));
    frete->set(u"FreteProprio", std::move(proprio));

    // Installed once the tree is complete, so nothing released while building it can enter the
    // log.
    ReleaseLog log;
    frete.reset();
    EXPECT_EQ(log.order, expected);
}

TEST(SoapContracts, replacedListStaysWithTheCaller)
{
    const ContractInfo &motorista = type("Embarcador.Carga", "Motorista");
    auto owner = std::make_unique<Remotable>(type("Embarcador.Frota", "Veiculo"));
    auto first = std::make_unique<ContractList>(&motorista);
    first->append(std::make_unique<Remotable>(motorista));
    // The item's address is kept because the list moves into the record on the next line.
    const void *firstItem = first->at(0);
    owner->set(u"Motoristas", std::move(first));
    // set hands back the value it displaces, and with it the ownership of the first list.
    SoapValue replaced = owner->set(u"Motoristas", std::make_unique<ContractList>(&motorista));
    ASSERT_TRUE(std::get<std::unique_ptr<ContractList>>(replaced));

    ReleaseLog log;
    owner.reset();
    // Destroying the record must leave the displaced list alone; its item goes once, when the
    // variant holding the list is overwritten.
    EXPECT_EQ(std::count(log.order.begin(), log.order.end(), firstItem), 0);
    replaced = std::monostate{};
    EXPECT_EQ(std::count(log.order.begin(), log.order.end(), firstItem), 1);
}

TEST(SoapContracts, valuesMustFitTheirMember)
{
    Remotable r(type("Embarcador.Frota", "Veiculo"));
    // A mismatch is reported by the setter itself and not later while writing. The four cases are
    // a record of another contract, a value of the wrong kind, an unknown enumeration name and an
    // unknown member.
    EXPECT_THROW(r.set(u"Modelo", std::make_unique<Remotable>(type("Embarcador.Frota", "Marca"))), SoapError);
    EXPECT_THROW(r.set(u"Placa", std::make_unique<XsDecimal>()), SoapError);
    EXPECT_THROW(r.setEnum(u"TipoVeiculo", QStringLiteral("tracao")), SoapError) << "wire names are case-sensitive";
    EXPECT_THROW(r.set(u"NaoExiste", QVariant(1)), SoapError);
}

TEST(SoapContracts, plainMembersAlwaysGoOutAndOnlyObjectMembersStandNil)
{
    // Nothing is set on this record, so what appears on the wire are the writer's defaults. The
    // node tree stands on its own and outlives the temporary record.
    const auto trip = written(Remotable(type("Fleet", "Viagem")));
    QStringList names, nil;
    for (const auto &c : trip->children) {
        names << c->name;
        if (c->nil)
            nil << c->name;
    }
    EXPECT_EQ(names.size(), 18) << names.join(u' ').toStdString();
    EXPECT_EQ(nil, QStringList({"Peso", "Valor", "Cubagem", "InicioCarregamento", "FimCarregamento", "InicioPreFrio"}));
    EXPECT_EQ(trip->child(QStringLiteral("IdCliente"))->text, "0") << "a nillable int still holds a number";
    EXPECT_EQ(trip->child(QStringLiteral("EstimativaInicio"))->text, "0001-01-01T00:00:00");
    EXPECT_EQ(trip->child(QStringLiteral("PossuiOrdemEspecial"))->text, "false");
    // The one member checked here that is left out altogether rather than written empty or nil.
    EXPECT_FALSE(trip->child(QStringLiteral("Entregas")));

    const auto invoice = written(Remotable(type("SDM", "NFeStruct")));
    EXPECT_EQ(invoice->children.size(), 14u) << "every member, whatever its value";
    // Members missing from the reply read as 0 or as empty text, so callers need no check before
    // using them.
    const auto partial = readBack(type("SDM", "NFeStruct"), *parseXml("<c><chave>k</chave><nnf>5</nnf></c>"));
    EXPECT_EQ(partial->text(u"chave"), "k");
    EXPECT_EQ(partial->number(u"codnf"), 0);
    EXPECT_EQ(partial->text(u"email"), QString());
}

TEST(SoapContracts, unboundedItemsReadBackIntoOneList)
{
    // The items repeat directly under the record with no element around them. The last one is
    // empty and must still count as an item with nothing specified.
    const auto node = parseXml("<c><context>x</context><fields><key>a</key></fields><fields><key>b</key>"
                               "<value>2</value></fields><fields/></c>");
    const auto request = readBack(type("Payment", "requestTO"), *node);
    const ContractList *fields = request->list(u"fields");
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 3);
    EXPECT_EQ(fields->at(1)->text(u"value"), "2");
    EXPECT_FALSE(fields->at(2)->isSpecified(u"key"));
}

TEST(SoapContracts, datasetResultReleasesItsDatasetAndOnlyItsDocumentReference)
{
    auto result = std::make_unique<Remotable>(type("Fleet", "sgrAdicionarProgramacaoResult"));
    auto dataset = std::make_unique<Remotable>(type("Fleet", "ReturnDataset"));
    auto doc = std::make_shared<QDomDocument>();
    doc->setContent(QStringLiteral("<schema/>"));
    // The pointer is copied, so the test and the record share the document until the record is
    // released.
    dataset->set(u"schema", doc);
    const void *datasetObject = dataset.get();
    result->set(u"ReturnDataset", std::move(dataset));

    ReleaseLog log;
    const void *resultObject = result.get();
    result.reset();
    // The log must hold just these two, member before owner; the document is shared and not
    // reported. A use count of 1 then shows that the record gave up its reference.
    EXPECT_EQ(log.order, (std::vector<const void *>{datasetObject, resultObject}));
    EXPECT_EQ(doc.use_count(), 1);
    EXPECT_EQ(doc->documentElement().tagName(), "schema");
}

TEST(SoapContracts, encodedStyleTypesEveryElementUnderDeclaredPrefixes)
{
    registerSoapClients();
    auto invoice = std::make_unique<Remotable>(type("SDM", "NFeStruct"));
    invoice->setText(u"chave", QStringLiteral("k"));
    invoice->setNumber(u"nnf", 9);
    // Taken from the invoice while the pointer still holds it; the next line moves it into the
    // list.
    auto list = std::make_unique<ContractList>(&invoice->info());
    list->append(std::move(invoice));
    ValueShape shape;
    // The list is written by itself and not as a member of a record, so its shape has to be put
    // together by hand.
    shape.kind = ValueKind::List;
    shape.list = SoapCatalog::list("SDM", "NFeStructArray");

    QString xml;
    QXmlStreamWriter w(&xml);
    // Declared before the start element, the prefixes are attached to <r> and hold for all it
    // contains.
    w.writeNamespace(QString::fromLatin1(xsiNamespace), QStringLiteral("xsi"));
    w.writeNamespace(QString::fromLatin1(xsdNamespace), QStringLiteral("xsd"));
    w.writeNamespace(QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"), QStringLiteral("SOAP-ENC"));
    w.writeStartElement(QStringLiteral("r"));
    // The last constructor argument selects the encoded style, in which elements carry an
    // xsi:type.
    SoapWriter(w, RemotableTypeRegistry::global(), true).writeValue({}, QStringLiteral("return"), shape, std::move(list));
    w.writeEndElement();

    const QStringList lines = canonical::of(xml.toUtf8()).split(u'\n');
    const QString xsi = QStringLiteral("{http://www.w3.org/2001/XMLSchema-instance}type=");
    ASSERT_GE(lines.size(), 5);
    // The [1] is the number of items. arrayType precedes type because attributes are sorted and
    // its namespace comes first alphabetically.
    EXPECT_EQ(lines[1], QStringLiteral("  {}return {http://schemas.xmlsoap.org/soap/encoding/}arrayType={urn:U_SDM}NFeStruct[1] ")
                            + xsi + QStringLiteral("{http://schemas.xmlsoap.org/soap/encoding/}Array"));
    EXPECT_EQ(lines[2], QStringLiteral("    {}NFeStruct ") + xsi + QStringLiteral("{urn:U_SDM}NFeStruct"));
    EXPECT_EQ(lines[3], QStringLiteral("      {}chave ") + xsi + QStringLiteral("{http://www.w3.org/2001/XMLSchema}string \"k\""));
    // Searched for instead of indexed, since other members may stand between chave and nnf.
    EXPECT_TRUE(lines.contains(QStringLiteral("      {}nnf ") + xsi + QStringLiteral("{http://www.w3.org/2001/XMLSchema}int \"9\"")));
}

} // namespace
