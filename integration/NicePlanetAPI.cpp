/*
 * Talks JSON over HTTP to a cattle-monitoring service: it logs in, looks up cattle raisers and
 * farms, opens monitoring requests and reads their outcome. An online operation gets a token,
 * resolves a named resource to an address through the database, sends the request, interprets the
 * reply and writes a log row. buscarRecurso() leaves the address and resource id in members, and
 * the login calls it too, so the login must precede the operation's own look-up and a log row must
 * precede the next one. A failed request returns an empty reply with its reason in m_ultimaFalha,
 * valid until the next request. The offline look-ups read stored ids from the database.
 */
#include "integration/NicePlanetAPI.h"

#include "integration/NicePlanetUtil.h"

#include "platform/http/HttpClient.h"
#include "platform/http/JsonValues.h"
#include "platform/http/JsonWriter.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace niceplanet;

namespace {

const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");
const QString kExecutada = QStringLiteral("Executada");
const QString kFalhaExecucao = QStringLiteral("Falha na Execução");
const QString kFalha = QStringLiteral("Falha");
// Ends in a separator because the purchase-order number is appended directly: order 123 gives
// "Ordem Compra Gado - 123".
const QString kIdentificadorOC = QStringLiteral("Ordem Compra Gado - ");

// Reads the exception's text as UTF-8, so accented messages survive the trip through what().
QString texto(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// The return after the switch covers a value outside the three enumerators, which C++ allows
// through a cast.
QByteArray nomeMetodo(tMetodo metodo)
{
    switch (metodo) {
    case tMetodo::POST: return "POST";
    case tMetodo::GET: return "GET";
    case tMetodo::PUT: return "PUT";
    }
    return "GET";
}

// Converts an id received as text before it is bound to a query. Outer spaces are accepted, so "
// 123 " gives 123, while "", "12a" and a number beyond 64 bits throw an error that quotes the text
// and oQue. The parameter texto hides the function of the same name in here.
qint64 numero(const QString &texto, const char *oQue)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::Error(QStringLiteral("'%1' não é um número válido (%2).").arg(texto, QLatin1String(oQue)));
    return n;
}

} // namespace

// Returns a reference, so a caller can change the deadline by assigning to the call. The value is
// shared by all instances in the process and read again for each request; 60000 ms is one minute.
int &tNicePlanetAPI::prazoRequisicaoMs()
{
    static int prazo = 60000;
    return prazo;
}

// Loads the default API row first, so host and credentials have a value before the first resource
// look-up, then prepares the query that buscarRecurso() runs again with a new name. An API row
// qualifies if it is the configured principal or points to it: with 5 configured, both id 5
// without a principal and id 8 with principal 5 match. If several resources share the name, the
// lowest id comes first and is the one used.
tNicePlanetAPI::tNicePlanetAPI(db::Database &dataBase)
    : FDataBase(dataBase), m_log(std::make_unique<TDMKorvantaAPI>(dataBase.alias()))
{
    carregarIntegracaoApi(0);
    SQLBuscaRecurso = QStringLiteral(
        "SELECT r.ID_INTEGRACAO_RECURSO, r.ID_INTEGRACAO_API, r.NOME_RECURSO, r.STORED_PROCEDURE\n"
        "  FROM kelmo_mat.integracao_recurso r\n"
        "  JOIN kelmo_mat.integracao_api a ON a.id_integracao_api = r.id_integracao_api\n"
        " WHERE UPPER(r.nome_recurso) = UPPER(:nome_recurso)\n"
        "   AND NVL(a.id_integracao_api_principal, a.id_integracao_api) =\n"
        "       (SELECT MIN(p.niceplanet_id_api) FROM kelmo_pec.parametro_ordem_compra_gado p)\n"
        " ORDER BY r.id_integracao_recurso");
    QBuscaRecurso = std::make_unique<db::Query>(FDataBase.alias());
    QBuscaRecurso->setSql(SQLBuscaRecurso);
}

tNicePlanetAPI::~tNicePlanetAPI() = default;

// Loads host and credentials of one API row; 0 means the default row, chosen by its fixed name and
// lowest id. If no row is found the four members keep their previous values and no error is
// raised.
void tNicePlanetAPI::carregarIntegracaoApi(qint64 identificador)
{
    db::Query q(FDataBase.alias());
    if (identificador == 0) {
        q.setSql(QStringLiteral("SELECT url, usuario, senha, dominio FROM kelmo_mat.integracao_api WHERE nome = 'RIDID'"
                                " ORDER BY id_integracao_api"));
    } else {
        q.setSql(QStringLiteral("SELECT url, usuario, senha, dominio FROM kelmo_mat.integracao_api"
                                " WHERE id_integracao_api = :id"));
        q.paramByName(QStringLiteral("id")).setValue(identificador);
    }
    q.open();
    if (q.eof())
        return;
    FHost = q.fieldByName(QStringLiteral("url"))->asString();
    FUsuario = q.fieldByName(QStringLiteral("usuario"))->asString();
    FSenha = q.fieldByName(QStringLiteral("senha"))->asString();
    FDominio = q.fieldByName(QStringLiteral("dominio"))->asString();
}

// Points the object at a named resource: host, credentials, resource id, path and full address
// change together. Returns false if the resource is unknown and the default API is not registered
// at all; if it is registered, an unknown resource counts as a configuration error and throws.
bool tNicePlanetAPI::buscarRecurso(const QString &nomeRecurso)
{
    // Closed before the new name is bound, because the same query object serves each look-up.
    QBuscaRecurso->close();
    QBuscaRecurso->paramByName(QStringLiteral("nome_recurso")).setValue(nomeRecurso);
    QBuscaRecurso->open();
    if (!QBuscaRecurso->eof()) {
        // The fields are copied out before the query is closed, and it is closed before the next
        // query runs.
        const qint64 idApi = QBuscaRecurso->fieldByName(QStringLiteral("ID_INTEGRACAO_API"))->asInteger();
        const qint64 idRecurso = QBuscaRecurso->fieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->asInteger();
        const QString servico = QBuscaRecurso->fieldByName(QStringLiteral("STORED_PROCEDURE"))->asString();
        QBuscaRecurso->close();
        // Must come before the address is composed, because it replaces FHost with the host of the
        // API that owns this resource. It also replaces the credentials that a later login sends.
        carregarIntegracaoApi(idApi);
        FServicoIdRecurso = idRecurso;
        FServico = servico;
        // Nothing is inserted between host and path, so any slash between them has to come from
        // the stored values.
        FServicoHost = FHost + servico;
        return true;
    }
    QBuscaRecurso->close();
    FServico.clear();
    // Decides between the two outcomes of an unknown resource: an error if the integration is set
    // up here, a plain false if it is not.
    db::Query ridid(FDataBase.alias());
    ridid.setSql(QStringLiteral("SELECT 1 FROM kelmo_mat.integracao_api WHERE UPPER(nome) = 'RIDID'"));
    ridid.open();
    if (!ridid.eof())
        throw db::Error(QStringLiteral("Recurso %1 não parametrizado na KorvantaAPI! Por farvor verifique").arg(nomeRecurso));
    return false;
}

// The single exit for requests. Exceptions derived from std::exception do not leave it, and a
// status that does not count as success gives an empty string too. A successful reply may also
// have an empty body; in that case m_ultimaFalha stays empty, which tells the two apart.
QString tNicePlanetAPI::enviar(const http::Request &req)
{
    // a failed request gives an empty reply; the reason is kept for the operation's message
    m_ultimaFalha.clear();
    try {
        http::Client client;
        // Read at send time, so a changed deadline applies from the next request on.
        client.deadlineMs = prazoRequisicaoMs();
        const http::Reply reply = client.send(req);
        if (!reply.isSuccess()) {
            m_ultimaFalha = QStringLiteral("HTTP %1 %2").arg(reply.status).arg(QString::fromUtf8(reply.reason));
            return {};
        }
        return QString::fromUtf8(reply.body);
    } catch (const std::exception &e) {
        m_ultimaFalha = texto(e);
        return {};
    }
}

// Sends a JSON request and returns the body, or an empty string as described at enviar(). The
// token header is left out when the token is empty, which is how the login itself is sent.
QString tNicePlanetAPI::executarRequisicao(const QString &endereco, const QByteArray &corpo, tMetodo metodo,
                                           const QString &token)
{
    http::Request req;
    req.method = nomeMetodo(metodo);
    req.url = QUrl(enderecoServico(endereco, QString()));
    req.setHeader("Content-Type", "application/json");
    if (!token.isEmpty())
        req.setHeader("X-Token", token.toUtf8());
    // A GET goes out without a body even if the caller passes one; the record's id travels in the
    // address instead.
    if (metodo != tMetodo::GET)
        req.body = corpo;
    return enviar(req);
}

// Sends the members of a JSON object as form fields, plus an optional file. Bad input, meaning
// empty text, something other than an object or an unreadable file, throws before anything is
// sent, while a failed transfer gives an empty reply like any other request.
QString tNicePlanetAPI::executarRequisicaoMultipart(const QString &endereco, const QString &json, const QString &token)
{
    if (json.isEmpty())
        throw db::Error(QStringLiteral("JSON de Envio está vazio."));
    const QByteArray bytes = json.toUtf8();
    const std::optional<QJsonObject> obj = http::parseObject(bytes);
    if (!obj)
        throw db::Error(QStringLiteral("JSON de Envio não é um objeto JSON."));

    http::MultipartForm form;
    // The names are taken from the raw text, because QJsonObject keeps its keys sorted and could
    // not give back the order of the document. The file member is skipped, since its value is a
    // local path and not a field to send.
    for (const QString &nome : chavesEmOrdem(bytes)) {
        if (nome.toUpper() != QLatin1String("FILE"))
            form.addField(nome, http::jsonText(obj->value(nome)));
    }
    if (obj->contains(QLatin1String("file"))) {
        // only a regular file that the caller named and that can be read whole is sent; a
        // missing file fails the call instead of uploading the form without it
        const QString caminho = http::jsonText(obj->value(QLatin1String("file")));
        const QFileInfo info(caminho);
        QFile arquivo(caminho);
        // The tests run from left to right, so opening is tried last and not on an empty path or a
        // directory.
        if (caminho.isEmpty() || !info.isFile() || !arquivo.open(QIODevice::ReadOnly))
            throw db::Error(QStringLiteral("Arquivo para envio não encontrado ou sem permissão de leitura: %1").arg(caminho));
        // Sends the bare file name, which keeps the local folder structure out of the request.
        form.addFile(QStringLiteral("file"), info.fileName(), arquivo.readAll(), tipoMidia(info.fileName()));
    }

    http::Request req;
    req.method = "POST";
    req.url = QUrl(enderecoServico(endereco, QString()));
    req.form = form;
    req.setHeader("Content-Encoding", "multipart/form-data");
    if (!token.isEmpty())
        req.setHeader("X-Token", token.toUtf8());
    return enviar(req);
}

// Masks a copy, so the caller's result keeps the original texts. Log rows of this class go through
// here; writing to m_log directly would bypass the masking.
void tNicePlanetAPI::registrarLogIntegracao(const QString &chave, const QString &identificador, const TResultado &dados,
                                            qint64 idRecurso)
{
    // the login's reply carries the session token: no secret goes into the log
    TResultado semSegredos = dados;
    semSegredos.jsonEnvio = QString::fromUtf8(http::maskSecrets(dados.jsonEnvio.toUtf8()));
    semSegredos.jsonRetorno = QString::fromUtf8(http::maskSecrets(dados.jsonRetorno.toUtf8()));
    m_log->inserirLog(idRecurso, identificador, chave, semSegredos);
}

// Logs in and writes the login's own log row. A refused login does not throw: it returns an empty
// token with the service's message, so callers must test the token. A missing resource, an
// unreadable reply or a failed log row does throw, with a prefix that names the login. With
// prefixo "OC" and chave "123" the row gets the key "OC 123" and the identifier "OC - 123".
TAutenticacao tNicePlanetAPI::autenticacao(const QString &chave, const QString &prefixo)
{
    TAutenticacao aut;
    TResultado log;
    try {
        // Makes the login the current resource, so a caller has to look up its own resource after
        // this method returns, not before.
        buscarRecurso(QStringLiteral("autenticacao"));
        http::JsonWriter documento;
        documento.beginObject().member(QStringLiteral("email"), FUsuario).member(QStringLiteral("senha"), FSenha)
            .member(QStringLiteral("dominio"), FDominio).endObject();
        // A second document without the password, used for the log and for the returned result;
        // the first one is used for the request alone.
        http::JsonWriter semSenha;
        semSenha.beginObject().member(QStringLiteral("email"), FUsuario).member(QStringLiteral("dominio"), FDominio).endObject();
        aut.jsonEnviado = QString::fromUtf8(semSenha.text());
        log.jsonEnvio = aut.jsonEnviado;

        const QString resposta = executarRequisicao(FServicoHost, documento.text(), tMetodo::POST, QString());
        aut.jsonRetorno = resposta;
        log.jsonRetorno = resposta;
        // The failure reason goes along so that an empty reply can be explained by what went wrong
        // in the transfer.
        const QJsonObject obj = objetoDaResposta(resposta, m_ultimaFalha);
        const QString token = lerTexto(obj, "X-Token");
        if (!token.isEmpty()) {
            aut.status = QStringLiteral("Autenticado");
            aut.token = token;
            log.situacaoIntegracao = kExecutada;
        } else {
            aut.smessage = membro(obj, "message");
            log.situacaoIntegracao = kFalhaExecucao;
            log.mensagemRetorno = aut.smessage;
        }
        registrarLogIntegracao(prefixo + QLatin1Char(' ') + chave, prefixo + QStringLiteral(" - ") + chave, log,
                               FServicoIdRecurso);
    } catch (const std::exception &e) {
        // The state is set just before the log row is written, so an empty state means the login
        // broke off earlier and has no row yet. If it is filled, writing the row was what failed,
        // and it is not tried again.
        if (log.situacaoIntegracao.isEmpty()) {
            // the row of a login that broke off is still written
            log.situacaoIntegracao = kFalhaExecucao;
            log.mensagemRetorno = texto(e);
            try {
                registrarLogIntegracao(prefixo + QLatin1Char(' ') + chave, prefixo + QStringLiteral(" - ") + chave, log,
                                       FServicoIdRecurso);
            } catch (const std::exception &) {
                // the caller hears of the login's own failure
            }
        }
        throw db::Error(QStringLiteral("Autenticação RIDID - ") + texto(e));
    }
    return aut;
}

// Looks up a cattle raiser by document number. An empty number or a refused login comes back as a
// status text with an empty id, without a row for this look-up; a reply that cannot be read is
// logged and thrown. Callers therefore check idPecuarista to see whether someone was found.
TPecuarista tNicePlanetAPI::listarPecuarista(const QString &cpf, const QString &id_ordem_compra_gado)
{
    TPecuarista pec;
    if (cpf.isEmpty()) {
        pec.status = QStringLiteral("CPF não Informado");
        return pec;
    }
    const TAutenticacao aut = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
    if (aut.token.isEmpty()) {
        pec.status = aut.smessage;
        return pec;
    }
    // Has to follow the login, which leaves its own address and resource id in the members.
    buscarRecurso(QStringLiteral("pecuarista"));
    http::JsonWriter documento;
    documento.beginObject().member(QStringLiteral("cpf"), cpf).endObject();
    TResultado log;
    log.jsonEnvio = QString::fromUtf8(documento.text());
    const QString resposta = executarRequisicao(FServicoHost, documento.text(), tMetodo::POST, aut.token);
    log.jsonRetorno = resposta;
    const QString chave = QStringLiteral("OC ") + id_ordem_compra_gado;
    const QString identificador = kIdentificadorOC + id_ordem_compra_gado;

    try {
        // The service can answer with the bare word FALSE instead of a document, so this is tested
        // before parsing. The result stays empty and the reason goes to the log alone.
        if (resposta.trimmed().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            log.situacaoIntegracao = kFalhaExecucao;
            // Not thrown, so that listarPropriedade() can go on and search the links for the
            // raiser.
            log.mensagemRetorno = QStringLiteral("Pecuarista não localizado!");
        } else if (const std::optional<QJsonArray> lista = http::parseArray(resposta.toUtf8()); lista && !lista->isEmpty()) {
            // The list needs at least one element to get here; an empty one falls through to the
            // tests below. If several raisers are returned, the first object is used.
            const QJsonObject primeiro = primeiroObjeto(*lista);
            pec.idPecuarista = lerCodigo(primeiro, "id");
            pec.status = lerCodigo(primeiro, "status");
            log.situacaoIntegracao = kExecutada;
        } else if (const std::optional<QJsonObject> obj = http::parseObject(resposta.toUtf8())) {
            // An object instead of a list carries a message, which is passed on as the status
            // together with the number that was searched.
            pec.status = QStringLiteral("Listar Pecuarista - ") + membro(*obj, "message") + QStringLiteral(" - CPF: ") + cpf;
            log.situacaoIntegracao = kFalhaExecucao;
            log.mensagemRetorno = pec.status;
        } else {
            throw db::Error(motivoRespostaInvalida(resposta, m_ultimaFalha));
        }
    } catch (const db::Error &e) {
        // Drops what was already read, since the error can come after the id has been filled.
        pec = {};
        log.situacaoIntegracao = kFalhaExecucao;
        log.mensagemRetorno = e.message();
        registrarLogIntegracao(chave, identificador, log, FServicoIdRecurso);
        throw;
    }
    registrarLogIntegracao(chave, identificador, log, FServicoIdRecurso);
    return pec;
}

// Finds the document number to search with: that of the raiser linked to the farm with this CAR
// or, failing that, that of the order's owner. The left joins keep the order's row when the farm
// or raiser is unknown, so that NVL can fall back. With several raisers the lowest id comes first.
// Digits are counted after so_numero has been applied: 11 lead to the CPF format and 14 to the
// CNPJ format.
QString tNicePlanetAPI::documentoDoPecuarista(const QString &car, const QString &id_ordem_compra_gado)
{
    // a CNPJ has more than 11 digits whether it is stored bare or formatted
    db::Query q(FDataBase.alias());
    q.setSql(QStringLiteral(
        "SELECT CASE WHEN LENGTH(kelmo.so_numero(doc)) > 11\n"
        "            THEN kelmo.formata_cnpj(kelmo.so_numero(doc))\n"
        "            ELSE kelmo.formata_cpf(kelmo.so_numero(doc)) END cpf_cnpj\n"
        "  FROM (SELECT NVL(ep.cpf_cnpj, eo.cpf_cnpj) doc\n"
        "          FROM kelmo_pec.ordem_compra_gado o\n"
        "          LEFT JOIN kelmo_ven.entidade eo ON eo.id_entidade = o.id_entidade_proprietario\n"
        "          LEFT JOIN kelmo_pec.propriedade_rural r ON r.numero_car = :car\n"
        "          LEFT JOIN kelmo_pec.pecuarista p ON p.id_entidade = r.id_entidade\n"
        "          LEFT JOIN kelmo_ven.entidade ep ON ep.id_entidade = p.id_entidade\n"
        "         WHERE o.id_ordem_compra_gado = :oc\n"
        "         ORDER BY p.id_pecuarista) d"));
    q.paramByName(QStringLiteral("car")).setValue(car);
    q.paramByName(QStringLiteral("oc")).setValue(numero(id_ordem_compra_gado, "ordem de compra"));
    q.open();
    // An unknown order gives an empty string, which listarPecuarista() answers with a status
    // instead of a request.
    return q.eof() ? QString() : q.field(0)->asString();
}

// Looks up a farm by its CAR and then the raiser who belongs to it, first by document number and
// then through the farm's links. A token passed in saves the login for the farm and link requests;
// the raiser's look-up logs in on its own. An unknown farm throws, whereas an unknown raiser
// leaves pecuarista.idPecuarista empty.
TPropriedade tNicePlanetAPI::listarPropriedade(const QString &car, const QString &id_ordem_compra_gado,
                                               const QString &tokenMonitoramento)
{
    TPropriedade prop;
    QString token = tokenMonitoramento;
    if (token.isEmpty()) {
        const TAutenticacao aut = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
        if (aut.token.isEmpty()) {
            prop.status = aut.smessage;
            return prop;
        }
        token = aut.token;
    }
    const QString chave = QStringLiteral("OC ") + id_ordem_compra_gado;
    const QString identificador = kIdentificadorOC + id_ordem_compra_gado;

    buscarRecurso(QStringLiteral("propriedade"));
    http::JsonWriter documento;
    documento.beginObject().member(QStringLiteral("car"), car).endObject();
    prop.jsonEnvio = QString::fromUtf8(documento.text());
    const QString resposta = executarRequisicao(FServicoHost, documento.text(), tMetodo::POST, token);
    prop.jsonRetorno = resposta;
    TResultado log;
    log.jsonEnvio = prop.jsonEnvio;
    log.jsonRetorno = resposta;
    try {
        // The bare word FALSE means not found. It is thrown inside the try so that the handler
        // below writes the row for it.
        if (resposta.trimmed().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            throw db::Error(QStringLiteral("Propriedade não encontrada para o car %1! Por forvor verifique").arg(car));
        const QJsonObject primeira = primeiroObjeto(listaDaResposta(resposta, m_ultimaFalha));
        prop.idPropriedade = lerCodigo(primeira, "id");
        prop.status = lerCodigo(primeira, "status");
    } catch (const db::Error &e) {
        // the look-up's row is written whatever the reply was
        log.situacaoIntegracao = kFalhaExecucao;
        log.mensagemRetorno = e.message();
        registrarLogIntegracao(chave, identificador, log, FServicoIdRecurso);
        throw;
    }
    log.situacaoIntegracao = kExecutada;
    // Written before the raiser is searched, because that search replaces FServicoIdRecurso and
    // the row would land under another resource.
    registrarLogIntegracao(chave, identificador, log, FServicoIdRecurso);

    // Runs outside the try above: an error here does not turn the farm's row, already logged as
    // done, into a failure.
    prop.pecuarista = listarPecuarista(documentoDoPecuarista(car, id_ordem_compra_gado), id_ordem_compra_gado);
    // Fallback when the document number led to no raiser. The resource must be looked up again
    // because listarPecuarista() has changed the members.
    if (prop.pecuarista.idPecuarista.isEmpty()) {
        buscarRecurso(QStringLiteral("vinculos"));
        TResultado vinculo;
        // A GET has no body, so the log shows the part of the address that identifies the farm.
        vinculo.jsonEnvio = QLatin1Char('/') + prop.idPropriedade;
        vinculo.jsonRetorno = executarRequisicao(enderecoDoRegistro(FServicoHost, prop.idPropriedade), {}, tMetodo::GET, token);
        vinculo.situacaoIntegracao = vinculo.jsonRetorno.isEmpty() ? kFalhaExecucao : kExecutada;
        try {
            // A reply that is not an array counts as an empty list, so the loop does not run and
            // the raiser's id stays empty. Otherwise the first link whose farm matches supplies
            // the id.
            for (const QJsonValue &v : http::parseArray(vinculo.jsonRetorno.toUtf8()).value_or(QJsonArray())) {
                const QJsonObject o = v.toObject();
                if (lerCodigo(o, "propriedade") == prop.idPropriedade) {
                    prop.pecuarista.idPecuarista = lerCodigo(o, "pecuarista");
                    break;
                }
            }
        } catch (const db::Error &e) {
            prop.pecuarista.idPecuarista.clear();
            vinculo.situacaoIntegracao = kFalhaExecucao;
            vinculo.mensagemRetorno = e.message();
            registrarLogIntegracao(chave, identificador, vinculo, FServicoIdRecurso);
            throw;
        }
        registrarLogIntegracao(chave, identificador, vinculo, FServicoIdRecurso);
    }
    return prop;
}

// Takes the raiser's service id from the database, without a request or a log row. The first
// branch finds the order's owner and the second the raiser of the farm; sorting by the constant 1
// or 2 puts the owner first when both have an id. Raisers without a service id are filtered out,
// so they count as not found. Both parameters must be numeric, or numero() throws.
TPecuarista tNicePlanetAPI::listarPecuaristaOffline(const QString &id_ordem_compra_gado, const QString &id_propriedade_rural)
{
    db::Query q(FDataBase.alias());
    q.setSql(QStringLiteral(
        "SELECT 1 ordem, p.id_integracao FROM kelmo_pec.pecuarista p\n"
        "  JOIN kelmo_pec.ordem_compra_gado o ON o.id_entidade_proprietario = p.id_entidade\n"
        " WHERE o.id_ordem_compra_gado = :oc AND p.id_integracao IS NOT NULL\n"
        "UNION ALL\n"
        "SELECT 2 ordem, p.id_integracao FROM kelmo_pec.pecuarista p\n"
        "  JOIN kelmo_pec.propriedade_rural r ON r.id_entidade = p.id_entidade\n"
        " WHERE r.id_propriedade_rural = :prop AND p.id_integracao IS NOT NULL\n"
        " ORDER BY 1"));
    q.paramByName(QStringLiteral("oc")).setValue(numero(id_ordem_compra_gado, "ordem de compra"));
    q.paramByName(QStringLiteral("prop")).setValue(numero(id_propriedade_rural, "propriedade rural"));
    q.open();
    TPecuarista pec;
    if (q.eof())
        pec.status = QStringLiteral("Pecuarista não encontrado para este domínio!");
    else
        pec.idPecuarista = q.fieldByName(QStringLiteral("id_integracao"))->asString();
    return pec;
}

// Same pattern for the farm: the one on the order ranks before the one passed in, and farms
// without a service id do not count. The raiser is searched separately, even when no farm was
// found, so an empty idPropriedade can come with a filled raiser.
TPropriedade tNicePlanetAPI::listarPropriedadeOffline(const QString &id_ordem_compra_gado, const QString &id_propriedade_rural)
{
    db::Query q(FDataBase.alias());
    q.setSql(QStringLiteral(
        "SELECT 1 ordem, r.codigo_fazenda_integracao id_integracao, r.id_integracao_vinculo\n"
        "  FROM kelmo_pec.propriedade_rural r\n"
        "  JOIN kelmo_pec.ordem_compra_gado o ON o.id_propriedade_rural = r.id_propriedade_rural\n"
        " WHERE o.id_ordem_compra_gado = :oc AND r.codigo_fazenda_integracao IS NOT NULL\n"
        "UNION ALL\n"
        "SELECT 2 ordem, r.codigo_fazenda_integracao, r.id_integracao_vinculo\n"
        "  FROM kelmo_pec.propriedade_rural r\n"
        " WHERE r.id_propriedade_rural = :prop AND r.codigo_fazenda_integracao IS NOT NULL\n"
        " ORDER BY 1"));
    q.paramByName(QStringLiteral("oc")).setValue(numero(id_ordem_compra_gado, "ordem de compra"));
    q.paramByName(QStringLiteral("prop")).setValue(numero(id_propriedade_rural, "propriedade rural"));
    q.open();
    TPropriedade prop;
    if (q.eof()) {
        prop.status = QStringLiteral("Propriedade Rural não encontrado para este domínio!");
    } else {
        // The result's column names come from the first SELECT of the union, which is why the
        // second one needs no alias.
        prop.idPropriedade = q.fieldByName(QStringLiteral("id_integracao"))->asString();
        prop.idVinculo = q.fieldByName(QStringLiteral("id_integracao_vinculo"))->asString();
    }
    prop.pecuarista = listarPecuaristaOffline(id_ordem_compra_gado, id_propriedade_rural);
    return prop;
}

// Opens a new monitoring request when idSolicitacao is empty; otherwise it reads the state of that
// request and its monitoring. Errors inside the try are turned into fields of the result and, if
// exibirMensagem is set, a warning, so callers check smessage and the status fields. The log row
// is written after the try, and an error from that step does reach the caller.
TMonitoramento tNicePlanetAPI::obterMonitoramento(const QString &car, const QString &unidade_origem,
                                                  const QString &id_ordem_compra_gado, const QString &idSolicitacao,
                                                  bool exibirMensagem, const QString &prioridade,
                                                  const QString &observacao, const QString &id_propriedade_rural)
{
    TMonitoramento r;
    TResultado log;
    const bool novo = idSolicitacao.isEmpty();
    QString resposta;
    try {
        // Required in both modes, although only the error texts use the CAR's value; the farm
        // itself is found by the order and farm ids.
        if (car.isEmpty())
            throw db::Error(QStringLiteral("Monitoramento Propriedade Rural - CAR não Informado"));
        const TAutenticacao aut = autenticacao(id_ordem_compra_gado, QStringLiteral("OC"));
        if (aut.token.isEmpty()) {
            // The login's texts are taken over so that the row written at the end shows what was
            // refused; the row for the login itself already exists.
            log.jsonEnvio = aut.jsonEnviado;
            log.jsonRetorno = aut.jsonRetorno;
            throw db::Error(aut.smessage);
        }
        if (novo) {
            // Uses the ids stored in the database, so opening a request needs no farm or raiser
            // look-up at the service. Both ids must be present before anything is sent.
            const TPropriedade prop = listarPropriedadeOffline(id_ordem_compra_gado, id_propriedade_rural);
            if (prop.idPropriedade.isEmpty())
                throw db::Error(prop.status);
            if (prop.pecuarista.idPecuarista.isEmpty())
                throw db::Error(QStringLiteral("Vínculo não localizado para a propriedade CAR ") + car);
            // After the login on purpose, since that changed the current resource.
            buscarRecurso(QStringLiteral("solicitacao"));
            http::JsonWriter documento;
            documento.beginObject()
                .member(QStringLiteral("pecuarista"), prop.pecuarista.idPecuarista)
                .member(QStringLiteral("propriedade"), prop.idPropriedade)
                .member(QStringLiteral("unidade_origem"), unidade_origem)
                .member(QStringLiteral("prioridade"), prioridade)
                .member(QStringLiteral("observacoes"), observacao)
                .endObject();
            log.jsonEnvio = QString::fromUtf8(documento.text());
            resposta = executarRequisicao(FServicoHost, documento.text(), tMetodo::POST, aut.token);
            log.jsonRetorno = resposta;
            const QJsonObject obj = objetoDaResposta(resposta, m_ultimaFalha);
            // The service can report an error inside a readable reply, so the flag is checked
            // before any other field is used.
            if (lerFlagErro(obj)) {
                r.smessage = membro(obj, "message");
                throw db::Error(r.smessage);
            }
            r.status_solicitacao = lerCodigo(obj, "status_solicitacao");
            r.idSolicitacao = inteiroDecimal(obj, "insert_id");
            // A date that cannot be read leaves the field at its default and does not fail the
            // request.
            if (const auto d = lerDataServico(membro(obj, "data_solicitacao")))
                r.data_solicitacao = *d;
            if (const auto d = lerDataServico(membro(obj, "data_conclusao")))
                r.data_conclusao = *d;
            r.status_servico = lerCodigo(obj, "status");
        } else {
            log.jsonEnvio = QStringLiteral("idSolicitacao: ") + idSolicitacao;
            buscarRecurso(QStringLiteral("solicitacao_consulta"));
            resposta = executarRequisicao(enderecoDoRegistro(FServicoHost, idSolicitacao), {}, tMetodo::GET, aut.token);
            log.jsonRetorno = resposta;
            const QJsonArray solicitacoes = listaDaResposta(resposta, m_ultimaFalha);
            if (solicitacoes.isEmpty())
                throw db::Error(QStringLiteral("Solicitação %1 não localizada!").arg(idSolicitacao));
            // The request's state is read first, because it explains a missing monitoring further
            // down.
            const QJsonObject sol = primeiroObjeto(solicitacoes);
            r.status_servico = lerCodigo(sol, "status");
            r.status_solicitacao = lerCodigo(sol, "status_solicitacao");
            r.parecer = membro(sol, "parecer");
            if (const auto d = lerDataServico(membro(sol, "data_conclusao")))
                r.data_conclusao = *d;
            r.idSolicitacao = idSolicitacao;
            // This step gets its own row now: the next look-up changes the resource id, and log is
            // reused for the monitoring reply. The row at the end then covers the second step.
            if (FServicoIdRecurso != 0) {
                TResultado etapa;
                etapa.jsonEnvio = log.jsonEnvio;
                etapa.jsonRetorno = resposta;
                etapa.mensagemRetorno = kSucesso;
                etapa.situacaoIntegracao = kExecutada;
                registrarLogIntegracao(QStringLiteral("idSolicitacao: ") + idSolicitacao,
                                       kIdentificadorOC + id_ordem_compra_gado, etapa, FServicoIdRecurso);
            }

            // Second request with the same id and token, this time for the monitoring that belongs
            // to the request.
            buscarRecurso(QStringLiteral("monitoramento"));
            resposta = executarRequisicao(enderecoDoRegistro(FServicoHost, idSolicitacao), {}, tMetodo::GET, aut.token);
            log.jsonRetorno = resposta;
            const QJsonArray monitoramentos = listaDaResposta(resposta, m_ultimaFalha);
            if (monitoramentos.isEmpty()) {
                r.status_monitoramento = QStringLiteral("0");
                // Without a monitoring the call fails, but a request in state 3 that came with an
                // opinion reports that text instead of the general message.
                if (r.status_solicitacao == QLatin1String("3") && !r.parecer.isEmpty())
                    throw db::Error(r.parecer);
                throw db::Error(QStringLiteral("Monitoramento não localizado!"));
            }
            const QJsonObject m = primeiroObjeto(monitoramentos);
            r.status_monitoramento = lerCodigo(m, "situacao");
            r.monitoramento = lerCodigo(m, "id");
            r.bioma = membro(m, "biomas");
            r.latitude = membro(m, "latitude");
            r.longitude = membro(m, "longitude");
            r.coordenadas_alteradas = membro(m, "coordenadas_alteradas");
            r.tipo_monitoramento = membro(m, "tipo_monitoramento");
            r.data_monitoramento = lerDataDireta(membro(m, "data_monitoramento"));
            r.analista = membro(m, "analista");
            r.anotacoes = membro(m, "anotacoes");
            r.status = lerCodigo(m, "status");
            r.latitudeDecimal = membro(m, "latitudeDecimal");
            r.longitudeDecimal = membro(m, "longitudeDecimal");
            r.id_smba = membro(m, "id_smba");
            r.nao_teve_comercializacao = membro(m, "nao_teve_comercializacao");
            r.data_cadastro_partida = lerDataDireta(membro(m, "data_cadastro_partida"));
            r.user_alteracao_partida = membro(m, "user_alteracao_partida");
            r.blockChainHash = membro(m, "blockChainHash");
            r.analise_cartografica_complemento = membro(m, "analise_cartografica_complemento");
            r.analise_cartografica_parecer = membro(m, "analise_cartografica_parecer");
            // Removes backslashes left after JSON decoding: a decoded a\/b becomes a/b.
            r.pdf = membro(m, "PDF").remove(QLatin1Char('\\'));
            // Replaces the opinion read from the request, which up to here served as the possible
            // error text.
            r.parecer = membro(m, "parecer");
            r.status_monitoramento_descricao = descricaoStatusMonitoramento(r.status_monitoramento);
        }
        // The default is set before the description is derived from it, so both fields describe
        // the same state.
        if (r.status_solicitacao.isEmpty())
            r.status_solicitacao = QStringLiteral("0");
        r.status_solicitacao_descricao = descricaoStatusSolicitacao(r.status_solicitacao);
        log.situacaoIntegracao = kExecutada;
        log.mensagemRetorno = kSucesso;
        log.jsonRetorno = resposta;
        if (exibirMensagem)
            ui::dialogs().showInformation(kSucesso);
    } catch (const std::exception &e) {
        // What was read before the failure stays in the result unless it is overwritten here. When
        // an existing request is queried, its id and state survive a missing monitoring.
        const QString mensagem = texto(e);
        r.status_servico = mensagem;
        r.status_monitoramento = QStringLiteral("0");
        r.smessage = mensagem;
        // A new request that failed is reported in state 3 and without an id, even if part of the
        // reply had already been read, so the caller cannot store a half-read request.
        if (novo) {
            r.status_solicitacao = QStringLiteral("3");
            r.idSolicitacao.clear();
        }
        log.situacaoIntegracao = kFalha;
        log.mensagemRetorno = mensagem;
        if (exibirMensagem)
            ui::dialogs().showWarning(mensagem);
    }
    // Without a resource id there is nothing to file the row under. Otherwise it belongs to the
    // resource looked up last, which is the login when the login was refused.
    if (FServicoIdRecurso != 0) {
        const QString chave = !r.idSolicitacao.isEmpty() ? QStringLiteral("idSolicitacao: ") + idSolicitacao
                                                         : QStringLiteral("OC ") + id_ordem_compra_gado;
        registrarLogIntegracao(chave, kIdentificadorOC + id_ordem_compra_gado, log, FServicoIdRecurso);
    }
    return r;
}
