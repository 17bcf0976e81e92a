/*
 * Describes the postal-code SOAP interface in constant tables, registers them with the SOAP
 * runtime and offers a proxy that turns the answers into plain structs. ObtemProxyCep is the usual
 * way in: it registers the interface, settles the endpoint and the transport, and builds the
 * proxy. Each proxy call passes its arguments by position to the invoker and sends the result
 * through one shared conversion. The access token and the session text are fetched by separate
 * functions, and the caller passes such values to the proxy.
 */
#include "integration/WS_CEP.h"

#include "frame/SharedRoutines.h"

#include "platform/db/Database.h"
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/SoapInvoker.h"

#include <mutex>

namespace {

const NamespaceInfo kActionWebService{"ActionWebService", SoapSettings::None, "urn:ActionWebService"};

// These names are the ones lista() asks for by text, so a renamed member must change in both
// places.
const MemberInfo kCepStructMembers[] = {
    {"cod_munic", ValueKind::String, nullptr, nullptr, nullptr, nullptr, 0},
    {"cep", ValueKind::String, nullptr, nullptr, nullptr, nullptr, 0},
    {"endereco", ValueKind::String, nullptr, nullptr, nullptr, nullptr, 0},
    {"uf", ValueKind::String, nullptr, nullptr, nullptr, nullptr, 0},
    {"nome_munic", ValueKind::String, nullptr, nullptr, nullptr, nullptr, 0},
    {"bairro", ValueKind::String, nullptr, nullptr, nullptr, nullptr, 0},
};
// The 6 is the number of rows in kCepStructMembers and must grow with them, since a plain pointer
// carries no length.
const ContractInfo kCepStruct{&kActionWebService, "CepStruct", kCepStructMembers, 6};
const ListInfo kCepStructArray{&kActionWebService, "CepStructArray", ValueKind::Contract, &kCepStruct, nullptr};

constexpr auto In = ParamInfo::In;
constexpr auto Out = ParamInfo::Out;
constexpr auto InOut = ParamInfo::InOut;
// Shortens the tables for simple kinds by setting the three type pointers to null. It is undefined
// after the last table so that the one-letter name does not reach later code.
#define P(name, kind, dir) ParamInfo{name, ValueKind::kind, nullptr, nullptr, nullptr, dir}
// Result entries for kOperations: kVariant for the data-provider operations that return a value,
// kNone for AS_Execute, whose flag is false.
const ParamInfo kVariant = P("", AnyType, In);
const ParamInfo kNone = P("", String, In);

// the remote data-provider operations of the server: declared, never called
const ParamInfo kApplyUpdates[] = {P("ProviderName", String, In), P("Delta", AnyType, In), P("MaxErrors", Int, In),
                                   P("ErrorCount", Int, Out), P("OwnerData", AnyType, InOut)};
const ParamInfo kGetRecords[] = {P("ProviderName", String, In), P("Count", Int, In), P("RecsOut", Int, Out),
                                 P("Options", Int, In), P("CommandText", String, In), P("Params", AnyType, InOut),
                                 P("OwnerData", AnyType, InOut)};
const ParamInfo kDataRequest[] = {P("ProviderName", String, In), P("Data", AnyType, In)};
const ParamInfo kGetParams[] = {P("ProviderName", String, In), P("OwnerData", AnyType, InOut)};
const ParamInfo kRowRequest[] = {P("ProviderName", String, In), P("Row", AnyType, In), P("RequestType", Int, In),
                                 P("OwnerData", AnyType, InOut)};
const ParamInfo kExecute[] = {P("ProviderName", String, In), P("CommandText", String, In), P("Params", AnyType, InOut),
                              P("OwnerData", AnyType, InOut)};
// The order must match the arguments in ISDMCep::ConsultaCep, because the invoker receives values
// without names.
const ParamInfo kConsultaCep[] = {P("pHashAut", String, In), P("cep", String, In), P("pInfo", String, In)};
// Same rule as for kConsultaCep: seven entries, in the order ISDMCep::ConsultaEndereco passes
// them.
const ParamInfo kConsultaEndereco[] = {P("pHashAut", String, In), P("endereco", String, In), P("bairro", String, In),
                                       P("nome_munic", String, In), P("uf", String, In), P("limit", Int, In),
                                       P("pInfo", String, In)};
#undef P
// Written out in full because P would leave the list pointer null, and this result needs it to
// point to kCepStructArray.
const ParamInfo kCepArrayResult{"", ValueKind::List, nullptr, nullptr, &kCepStructArray, In};

// The number after each table is its count of parameters: kGetRecords has seven entries, so 7. A
// parameter added to a table must be counted here too.
const OperationInfo kOperations[] = {
    {"AS_ApplyUpdates", kApplyUpdates, 5, true, kVariant},
    {"AS_GetRecords", kGetRecords, 7, true, kVariant},
    {"AS_DataRequest", kDataRequest, 2, true, kVariant},
    {"AS_GetProviderNames", nullptr, 0, true, kVariant},
    {"AS_GetParams", kGetParams, 2, true, kVariant},
    {"AS_RowRequest", kRowRequest, 4, true, kVariant},
    {"AS_Execute", kExecute, 4, false, kNone},
    {"ConsultaCep", kConsultaCep, 3, true, kCepArrayResult},
    {"ConsultaEndereco", kConsultaEndereco, 7, true, kCepArrayResult},
};
// The 9 is the number of rows in kOperations.
const InterfaceInfo kISDMCep{"ISDMCep", "{9B3F4E1C-2A57-4C1D-8E0B-5D7A6C3F2E91}", kOperations, 9};

const QString kServicePath = QStringLiteral("/WS/ConsultaCepWS.dll/soap/ISDMCep");

// Gives an empty vector when the answer holds no list or a null one, so the caller cannot tell
// that from a search without hits.
CepStructArray lista(SoapValue valor)
{
    CepStructArray out;
    auto *l = std::get_if<std::unique_ptr<ContractList>>(&valor);
    if (!l || !*l)
        return out;
    for (int i = 0; i < (*l)->size(); ++i) {
        const Remotable *r = (*l)->at(i);
        if (!r)
            continue;
        // CepStruct is filled by position and its fields are all QString, so a swapped pair would
        // still compile. Keep this order equal to the declaration.
        out.push_back({r->text(u"cod_munic"), r->text(u"cep"), r->text(u"endereco"), r->text(u"uf"),
                       r->text(u"nome_munic"), r->text(u"bairro")});
    }
    return out;
}

} // namespace

void registraWS_CEP()
{
    static std::once_flag once;
    // Threads that arrive together wait until the first has finished. If the registration throws,
    // the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        InvokableRegistry &interfaces = InvokableRegistry::global();
        interfaces.registerInterface(kISDMCep, QStringLiteral("urn:U_SDM-ISDMCep"), QStringLiteral("utf-8"));
        interfaces.registerDefaultSOAPAction(kISDMCep, QStringLiteral("urn:U_SDM-ISDMCep#%operationName%"));
        RemotableTypeRegistry &types = RemotableTypeRegistry::global();
        types.registerXSClass(kCepStruct, kActionWebService.uri(), QStringLiteral("CepStruct"), QStringLiteral("CepStruct"));
        types.registerXSInfo(kCepStructArray, kActionWebService.uri(), QStringLiteral("CepStructArray"));
    });
}

// Returns a reference, so assigning to the result changes the limit, 30 seconds at first.
// ObtemProxyCep reads it when it makes its own transport; a transport passed in is not affected.
int &tempoLimiteCepMs()
{
    static int prazo = 30000;
    return prazo;
}

// Does not register the interface; ObtemProxyCep does that before it builds the proxy.
ISDMCep::ISDMCep(const QUrl &endpoint, std::shared_ptr<SoapTransport> transport)
    : m_invoker(std::make_unique<SoapInvoker>(QStringLiteral("ISDMCep"), endpoint, std::move(transport)))
{
}

// Defined here because the header only forward-declares SoapInvoker, and unique_ptr needs the
// complete type to delete it.
ISDMCep::~ISDMCep() = default;

CepStructArray ISDMCep::ConsultaCep(const QString &pHashAut, const QString &cep, const QString &pInfo)
{
    return lista(m_invoker->call(QStringLiteral("ConsultaCep"), SoapInvoker::args(QVariant(pHashAut), QVariant(cep), QVariant(pInfo))));
}

CepStructArray ISDMCep::ConsultaEndereco(const QString &pHashAut, const QString &endereco, const QString &bairro,
                                         const QString &nome_munic, const QString &uf, int limit, const QString &pInfo)
{
    return lista(m_invoker->call(QStringLiteral("ConsultaEndereco"),
                                 SoapInvoker::args(QVariant(pHashAut), QVariant(endereco), QVariant(bairro), QVariant(nome_munic),
                                                   QVariant(uf), QVariant(limit), QVariant(pInfo))));
}

std::unique_ptr<ISDMCep> ObtemProxyCep(bool useWSDL, const QString &addr, std::shared_ptr<SoapTransport> transport)
{
    Q_UNUSED(useWSDL);       // our runtime reads no service description: the soap path serves both
    registraWS_CEP();
    QString endpoint = addr;
    // An address given by the caller is used as it stands, with no scheme or path added.
    if (endpoint.isEmpty()) {
        QString servidor = LeConfiguracao(QStringLiteral("url_ws_cep")).toString().trimmed();
        if (servidor.isEmpty())
            throw db::Error(QStringLiteral("Endereço do WebService CEP não configurado."));
        if (!servidor.contains(QLatin1String("://")))
            servidor = QStringLiteral("https://") + servidor;
        // kServicePath starts with a slash, so those at the end would be doubled.
        while (servidor.endsWith(QLatin1Char('/')))
            servidor.chop(1);
        endpoint = servidor + kServicePath;
    }
    if (!transport)
        transport = std::make_shared<QtSoapTransport>(tempoLimiteCepMs());
    return std::make_unique<ISDMCep>(QUrl(endpoint), std::move(transport));
}

QString TokenWSCep()
{
    return LeConfiguracao(QStringLiteral("token_ws_cep")).toString();
}

QString InformacaoSessao()
{
    db::Database *base = db::Database::byAlias(QStringLiteral("Data_Base"));
    if (!base)
        return {};
    // Runs one select for each name, five for a full text. The dialect supplies the SQL, and a
    // null value leaves its label with nothing after it.
    const auto valor = [base](const char *nome) {
        return base->selectValue(base->dialect().sessionContextSql(QLatin1String(nome))).toString();
    };
    return QStringLiteral("SR:") + valor("SERVER_HOST") + QStringLiteral(" CL:") + valor("HOST") + QStringLiteral(" DB:")
        + valor("DB_NAME") + QStringLiteral(" U:") + valor("OS_USER") + QStringLiteral(" UC:") + valor("SESSION_USER");
}
