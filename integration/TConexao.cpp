/*
 * Sends JSON to HTTP APIs whose address and credentials come from database tables, judges the
 * reply and records the outcome. RequestJson drives it: dadosApi finds the address, the HTTP
 * client sends, a form check and a status check read the answer, and GravaLogIntegracao writes the
 * row. Failures inside RequestJson meet in its one catch block, which logs them and raises them
 * again as db::Error. m_entrega is updated step by step along that path, so the order of its
 * assignments decides what ultimaEntrega reports after an exception. conectar does nothing on an
 * open connection, so the methods that need it call it first.
 */
#include "integration/TConexao.h"

#include "platform/db/Query.h"
#include "platform/http/JsonValues.h"
#include "platform/http/JsonWriter.h"
#include "platform/ui/Guard.h"

#include <QDateTime>
#include <QJsonObject>
#include <atomic>

namespace {

const QString kDataBase = QStringLiteral("Data_Base");
const QString kSequenciaLog = QStringLiteral("kelmo_mat.sq_integracao_log");
const QString kJsonForaDoPadrao = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Korvanta ERP! Campos esperados: status e message, por favor verifique!");

// The exception text is taken as UTF-8, so the accented Portuguese messages keep their letters in
// the log and in the raised error.
QString mensagemDe(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

TConexao::TConexao()
{
    // The counter gives each object its own alias (Conexao_Integracao_1, then _2), atomically
    // across threads. Queries find this connection by alias, so two live objects with the same one
    // could be mixed up.
    static std::atomic<int> serial{0};
    m_conexao.setAlias(QStringLiteral("Conexao_Integracao_%1").arg(++serial));
    // The hook has to be set before conectar() runs below, since the role is enabled as part of
    // connecting.
    m_conexao.afterConnect = [](db::Database &database) {
        // written in lower case: the stand-in server compares role names with case, the ERP's
        // server folds unquoted names to upper case
        database.execute(database.dialect().enableRoleSql(QStringLiteral("kelmo_user")));
    };
    // Without a "Data_Base" connection the members stay empty, and conectar() then raises its
    // missing SERVER NAME error.
    if (db::Database *shared = db::Database::byAlias(kDataBase)) {
        m_serverName = shared->param(QStringLiteral("SERVER NAME"));
        m_userName = shared->param(QStringLiteral("USER NAME"));
        m_password = shared->param(QStringLiteral("PASSWORD"));
        // conectar() builds its string from the three members and not from these parameters, so a
        // change of credentials has to reach both places.
        m_conexao.setParams({QStringLiteral("SERVER NAME=") + m_serverName, QStringLiteral("USER NAME=") + m_userName,
                             QStringLiteral("PASSWORD=") + m_password,
                             QStringLiteral("DEFAULT COMPANY=") + shared->param(QStringLiteral("DEFAULT COMPANY"))});
    }
    // The constructor completes even when this fails. dadosApi and GravaLogIntegracao call
    // conectar() again, so a later call gets another try and raises its own error.
    try {
        conectar();
    } catch (const std::exception &e) {
        ui::handleException(e);
    }
}

TConexao::~TConexao() = default;

// Only the server part is trimmed; blanks at the ends of user and password are passed on, because
// they may belong to the credentials.
QString TConexao::connectionString(const QString &serverName, const QString &user, const QString &password)
{
    return db::connectionString(serverName.trimmed(), user, password);
}

void TConexao::conectar()
{
    if (m_conexao.isConnected())
        return;
    if (m_serverName.trimmed().isEmpty())
        throw db::Error(QStringLiteral("Parâmetros da conexão de integração não informados (SERVER NAME)."));
    m_conexao.connect(connectionString(m_serverName, m_userName, m_password));
}

// Only the first character counts, and its case matters: "INSERT" and "I" give Insert, while
// "insert", an empty text or any other letter give Patch. Consulta is chosen by 'G', not by 'C'.
TConexao::TipoOperacao TConexao::RetornaTipoOperacao(const QString &AOperacao)
{
    const QChar c = AOperacao.isEmpty() ? QChar() : AOperacao.at(0);
    if (c == QLatin1Char('I'))
        return TipoOperacao::Insert;
    if (c == QLatin1Char('U'))
        return TipoOperacao::Update;
    if (c == QLatin1Char('G'))
        return TipoOperacao::Consulta;
    if (c == QLatin1Char('D'))
        return TipoOperacao::Delete;
    return TipoOperacao::Patch;
}

// These texts are stored in integracao_log.identificador and compared again when a later call
// settles pending rows. Changing one would leave the rows already written under the old text
// unmatched.
QString TConexao::identificador(TipoOperacao tipo)
{
    switch (tipo) {
    case TipoOperacao::Insert: return QStringLiteral("INCLUSÃO");
    case TipoOperacao::Update: return QStringLiteral("ALTERAÇÃO");
    case TipoOperacao::Consulta: return QStringLiteral("CONSULTA");
    case TipoOperacao::Delete: return QStringLiteral("EXCLUSÃO");
    case TipoOperacao::Patch: return QStringLiteral("PATCH");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// The resolve member goes into the log row: 1 leaves the call pending until a later one settles
// it, 0 leaves nothing open. The ranges have gaps: 404 is a client pendency, but 422 lies between
// 414 and 500 and so gets "ERRO DESCONHECIDO", still with resolve 1.
TConexao::SituacaoStatus TConexao::situacao(int statusCode)
{
    const QString pendencias = QStringLiteral("Integração com pendências");
    if (statusCode >= 200 && statusCode <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (statusCode >= 300 && statusCode <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1};
    if (statusCode >= 500 && statusCode <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
    // Not an HTTP status: statusDaFalha produces this number for a refused connection.
    if (statusCode == 10061)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"), QStringLiteral("Não Houve Integração"), 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1};
}

// Unlike RetornaTipoOperacao, this has no separate answer for queries or patches: whatever does
// not begin with 'D' or 'I', an empty text included, becomes "update".
QString TConexao::RetornaOperacao(const QString &AOperacao)
{
    if (AOperacao.startsWith(QLatin1Char('D')))
        return QStringLiteral("delete");
    if (AOperacao.startsWith(QLatin1Char('I')))
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

QByteArray TConexao::RetornaHeadJson(const QString &ADocumento, const QString &AOperacao, const QString &Aid_integracao)
{
    http::JsonWriter w;
    w.beginObject().member("documento", ADocumento).member("operacao", AOperacao).key("id_integracao");
    // The identifier is written without quotes, so the caller must pass the text of a JSON number:
    // "15" gives "id_integracao":15.
    w.rawNumber(Aid_integracao.toUtf8());
    w.endObject();
    return w.text();
}

// errorCode is the text "404" whatever the failure was; the message tells them apart. The document
// has the status and message members that RequestJson also expects of an API's reply.
QByteArray TConexao::RetornaJsonErro(const QString &AMensagem)
{
    http::JsonWriter w;
    w.beginObject().member("errorCode", "404").member("status", "Erro").member("message", AMensagem).endObject();
    return w.text();
}

QByteArray TConexao::semSenhas(const QByteArray &json)
{
    return http::maskSecrets(json);
}

// The prefix "Socket Error # " is 15 characters long, so the five from index 15 are the number:
// "Socket Error # 10061" gives 10061, and any other message gives 404. RequestJson composes its
// refused-connection text to fit this position.
int TConexao::statusDaFalha(const QString &mensagem)
{
    // the socket layer's message begins "Socket Error # <number>"
    return mensagem.trimmed().mid(15, 5) == QLatin1String("10061") ? 10061 : 404;
}

namespace {

// The resources of the APIs whose name contains a given one and that have an address; the
// enabling check, the service path and the resource name of a log row all look here.
const QString kRecursosDaApi = QStringLiteral(
    "  FROM kelmo_mat.integracao_recurso r\n"
    "  JOIN kelmo_mat.integracao_api a ON a.id_integracao_api = r.id_integracao_api\n"
    " WHERE %1\n"
    "   AND INSTR(UPPER(a.nome), UPPER(:nome_api)) > 0\n"
    "   AND a.url IS NOT NULL\n");

// First column of the first row on the host's connection; Null when there is none.
QVariant primeiroValor(const QString &sql, const QString &nomeApi, const QString &filtro, const QString &valorFiltro)
{
    db::Query q(kDataBase);
    q.setSql(sql);
    q.paramByName(QStringLiteral("nome_api")).setValue(nomeApi);
    // filtro must be the placeholder name used in the condition that the caller put in place of
    // %1, without the colon.
    q.paramByName(filtro).setValue(valorFiltro);
    q.open();
    // An invalid QVariant stands for "no row"; the two name look-ups test isValid() to fall back
    // on the name they were given.
    return q.isEmpty() ? QVariant() : q.field(0)->value();
}

} // namespace

// The API matches when its stored name merely contains ANomeApi, whereas dadosApi wants the whole
// name. A resource can therefore count as enabled under a partial name for which RequestJson finds
// no address.
bool TConexao::RecursoHabilitado(const QString &ANomeApi, const QString &ANomeRecurso)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) QTD\n")
        + kRecursosDaApi.arg(QStringLiteral("UPPER(r.nome_recurso) = UPPER(:nome_recurso)"));
    return primeiroValor(sql, ANomeApi, QStringLiteral("nome_recurso"), ANomeRecurso).toLongLong() > 0;
}

// With several matches the lowest id_integracao_recurso wins, which keeps the answer stable
// between calls. Without a match the resource name itself serves as the path.
QString TConexao::RetornaNomeServico(const QString &ANomeApi, const QString &ANomeRecurso)
{
    const QString sql = QStringLiteral("SELECT r.stored_procedure\n")
        + kRecursosDaApi.arg(QStringLiteral("UPPER(r.nome_recurso) = UPPER(:nome_recurso)"))
        + QStringLiteral(" ORDER BY r.id_integracao_recurso");
    const QVariant servico = primeiroValor(sql, ANomeApi, QStringLiteral("nome_recurso"), ANomeRecurso);
    return servico.isValid() ? servico.toString() : ANomeRecurso;
}

// The reverse of RetornaNomeServico, used by the log to get from the called path back to the
// resource. With no match it returns the path, which GravaLogIntegracao then tries as a resource
// name.
QString TConexao::RetornaNomeRecurso(const QString &nomeApi, const QString &servico)
{
    const QString sql = QStringLiteral("SELECT r.nome_recurso\n")
        + kRecursosDaApi.arg(QStringLiteral("UPPER(r.stored_procedure) = UPPER(:servico)"))
        + QStringLiteral(" ORDER BY r.id_integracao_recurso");
    const QVariant recurso = primeiroValor(sql, nomeApi, QStringLiteral("servico"), servico);
    return recurso.isValid() ? recurso.toString() : servico;
}

// The name is joined into the SQL because an identifier cannot be a bound parameter, so callers
// should pass a fixed name such as kSequenciaLog. Any exception in the block is reported as a
// missing sequence, a lost connection included.
qint64 TConexao::ProximoValorSequencia(const QString &sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        db::Query q(kDataBase);
        q.setSql(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL"))->asInteger();
    } catch (const std::exception &) {
        throw db::Error(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

// The name is compared whole and without regard to case. Only the first row by id is looked at: if
// its url is null the result is nullopt, even when a later row of the same name has one.
std::optional<TConexao::DadosApi> TConexao::dadosApi(const QString &nomeApi)
{
    conectar();
    db::Query q(m_conexao.alias());
    q.setSql(QStringLiteral(
        "SELECT id_integracao_api, nome, url, TRIM(usuario) usuario, TRIM(senha) senha\n"
        "  FROM kelmo_mat.integracao_api\n"
        " WHERE UPPER(nome) = :nome_api\n"
        " ORDER BY id_integracao_api"));
    q.paramByName(QStringLiteral("nome_api")).setValue(nomeApi.toUpper());
    q.open();
    if (q.isEmpty() || q.fieldByName(QStringLiteral("url"))->isNull())
        return std::nullopt;
    DadosApi api;
    api.id = q.fieldByName(QStringLiteral("id_integracao_api"))->asInteger();
    api.nome = q.fieldByName(QStringLiteral("nome"))->asString();
    api.url = q.fieldByName(QStringLiteral("url"))->asString();
    if (api.url.endsWith(QLatin1Char('/')))
        api.url.chop(1);
    api.usuario = q.fieldByName(QStringLiteral("usuario"))->asString();
    api.senha = q.fieldByName(QStringLiteral("senha"))->asString();
    return api;
}

QString TConexao::RequestJson(const QString &ANomeApi, const QString &AOperacao, const QString &AServico,
                              const QString &Aid_integracao, const QByteArray &AJson, int &AStatusCode,
                              const QString &AMetodoLog, const QString &AJsonRetorno)
{
    // The two operations are independent: the first picks the HTTP verb, the second the name under
    // which the call is logged.
    const TipoOperacao verbo = RetornaTipoOperacao(AOperacao);
    const TipoOperacao tipoLog = RetornaTipoOperacao(AMetodoLog);
    // Masked before the try block because the catch block logs it too. The request itself carries
    // the unmasked AJson.
    const QByteArray enviadoLog = semSenhas(AJson);
    QString lembrada;                                       // a reply that failed the form check
    // Reset for each call, so a failure before sending does not report the previous call's
    // delivery.
    m_entrega = Entrega::NaoEnviada;

    try {
        const std::optional<DadosApi> api = dadosApi(ANomeApi);
        // This way out returns an error document without raising, writes no log row and leaves
        // AStatusCode as the caller set it.
        if (!api)
            return QString::fromUtf8(RetornaJsonErro(QStringLiteral("URL API não informado.")));

        QString texto;
        if (verbo == TipoOperacao::Insert || verbo == TipoOperacao::Update || verbo == TipoOperacao::Delete) {
            http::Request req;
            req.method = verbo == TipoOperacao::Insert ? "POST" : verbo == TipoOperacao::Update ? "PUT" : "DELETE";
            req.url = QUrl(api->url + QLatin1Char('/') + AServico);
            req.body = AJson;
            req.basicAuth = true;
            req.user = api->usuario;
            req.password = api->senha;
            req.setHeader("Content-Type", "application/json");
            req.setHeader("Content-Encoding", "UTF-8");
            req.setHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
            req.setHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
            m_entrega = Entrega::Incerta;                   // from here on the API may have it
            const http::Reply resposta = m_http.send(req);
            if (!resposta.isSuccess()) {
                m_entrega = Entrega::Recusada;
                // an HTTP error status: answered, logged, no exception
                AStatusCode = resposta.status;
                const QString corpo = QString::fromUtf8(resposta.body);
                // A 403 with a blank body would give the caller nothing to show, so an error
                // document takes its place. Other error statuses return their body as it came,
                // even when empty.
                const QString resultado = resposta.status == 403 && corpo.trimmed().isEmpty()
                    ? QString::fromUtf8(RetornaJsonErro(QStringLiteral("403 : Permissão negada")))
                    : corpo;
                GravaLogIntegracao(AServico, tipoLog, resposta.status, Aid_integracao, enviadoLog, QString(), ANomeApi);
                return resultado;
            }
            AStatusCode = resposta.status;
            texto = QString::fromUtf8(resposta.body);
        }

        // Some replies name the member "mensagem"; the first occurrence, 10 characters with its
        // quotes, is renamed so that the checks below need to know one spelling. The renamed text
        // is also what is logged and returned.
        const int mensagem = texto.indexOf(QLatin1String("\"mensagem\""));
        if (mensagem >= 0)
            texto.replace(mensagem, 10, QStringLiteral("\"message\""));

        // A plain text search, not a parse: the two words may stand anywhere, even in a nested
        // object. The reply is remembered so the catch block can log it beside the error.
        if (!texto.contains(QLatin1String("status")) || !texto.contains(QLatin1String("message"))) {
            lembrada = texto;
            throw db::Error(kJsonForaDoPadrao);
        }
        // Logged before the reply is interpreted. A refusal found further down raises, and the
        // catch block then adds a second row with a failure status, which is the one left pending.
        GravaLogIntegracao(AServico, tipoLog, AStatusCode, Aid_integracao, enviadoLog, texto, ANomeApi);
        // The whole reply goes back unparsed here, so m_entrega remains Incerta and the caller has
        // to read the status itself.
        if (AJsonRetorno != QLatin1String("N"))
            return texto;
        const std::optional<QJsonObject> obj = http::parseObject(texto.toUtf8());
        if (!obj) {
            // A repeated member gets its own message, because otherwise the reply would look like
            // a valid object to whoever reads the error.
            const QString repetido = http::repeatedMember(texto.toUtf8());
            if (!repetido.isEmpty())
                throw db::Error(QStringLiteral("Retorno da integração com o campo \"%1\" repetido: ").arg(repetido) + texto.left(200));
            throw db::Error(QStringLiteral("Retorno da integração não é um objeto JSON: ") + texto.left(200));
        }
        // Possible although the text check passed: {"dados":{"status":"OK","message":""}} has both
        // words but no status at the top level. Such a reply is returned whole.
        if (!obj->contains(QLatin1String("status")))
            return texto;
        // a status or a message of another kind is no answer: true, 1 or {"x":"OK"} are not "OK"
        const QJsonValue status = obj->value(QLatin1String("status"));
        const QJsonValue message = obj->value(QLatin1String("message"));
        if (!status.isString())
            throw db::Error(QStringLiteral("Retorno da integração com \"status\" que não é texto: ") + texto.left(200));
        // The comparison is exact: "ok" or "OK " counts as a refusal.
        if (status.toString() == QLatin1String("OK")) {
            m_entrega = Entrega::Aceita;
            return QStringLiteral("OK");
        }
        if (obj->contains(QLatin1String("message")) && !message.isString())
            throw db::Error(QStringLiteral("Retorno da integração com \"message\" que não é texto: ") + texto.left(200));
        // Set only after the kinds of both members were checked; a message of the wrong kind
        // raises earlier and leaves the delivery Incerta.
        m_entrega = Entrega::Recusada;
        if (!obj->contains(QLatin1String("message")))
            throw db::Error(QStringLiteral("Integração recusada com status \"%1\", sem mensagem.").arg(status.toString()));
        throw db::Error(message.toString());
    } catch (const std::exception &e) {
        QString mensagem = mensagemDe(e);
        const auto *falhaHttp = dynamic_cast<const http::HttpError *>(&e);
        // The text is rewritten so that statusDaFalha finds 10061 in it and the log row gets the
        // refused-connection status.
        if (falhaHttp && falhaHttp->kind() == http::Failure::ConnectionRefused)
            mensagem = QStringLiteral("Socket Error # 10061\r\nConnection refused.");
        // These failures come before the request is handed over, so the Incerta set ahead of
        // send() is taken back. For others, such as a timeout, m_entrega keeps the value it had.
        if (falhaHttp && (falhaHttp->kind() == http::Failure::ConnectionRefused || falhaHttp->kind() == http::Failure::HostNotFound
                          || falhaHttp->kind() == http::Failure::Tls))
            m_entrega = Entrega::NaoEnviada;
        const QString resultado = lembrada.isEmpty() ? QString::fromUtf8(RetornaJsonErro(mensagem)) : lembrada;
        try {
            // For a reply that failed the form check, json_retorno gets the reply and
            // mensagem_retorno the reason. Otherwise the error document fills both columns.
            GravaLogIntegracao(AServico, tipoLog, statusDaFalha(mensagem), Aid_integracao, enviadoLog, resultado, ANomeApi,
                               lembrada.isEmpty() ? std::nullopt : std::optional<QString>(mensagem));
        } catch (const std::exception &) {
            // the caller hears of the call's own failure, not of the log's
        }
        // Whatever was caught leaves as db::Error, so callers need not know the HTTP exception
        // types; ultimaEntrega tells them how far the call got.
        throw db::Error(mensagem);
    }
}

// Writes one call in three steps: settle older pending rows, insert the new row, refresh the
// resource's summary. mensagem replaces jsonRetorno in mensagem_retorno when given.
void TConexao::GravaLogIntegracao(const QString &servico, TipoOperacao tipo, int statusCode, const QString &chave,
                                  const QByteArray &jsonEnvio, const QString &jsonRetorno, const QString &nomeApi,
                                  const std::optional<QString> &mensagem)
{
    const QString ident = identificador(tipo);
    const QString nomeRecurso = RetornaNomeRecurso(nomeApi, servico);

    conectar();
    db::Query recurso(m_conexao.alias());
    recurso.setSql(QStringLiteral(
        "SELECT *\n"
        "  FROM kelmo_mat.integracao_recurso\n"
        " WHERE UPPER(nome_recurso) = UPPER(:nome_recurso)\n"
        "   AND INSTR(UPPER(stored_procedure), UPPER(:stored_procedure)) > 0\n"
        "   AND ROWNUM <= 1"));
    recurso.paramByName(QStringLiteral("nome_recurso")).setValue(nomeRecurso);
    recurso.paramByName(QStringLiteral("stored_procedure")).setValue(servico.toUpper());
    recurso.open();
    // A call to a service with no matching resource leaves no log row, and the caller is not told.
    if (recurso.isEmpty())
        return;
    const qint64 idRecurso = recurso.fieldByName(QStringLiteral("id_integracao_recurso"))->asInteger();
    // Taken before the updates because the older rows have to store it as the call that settled
    // them. It comes from the host's connection, and a number drawn is not given back if the log
    // fails, so gaps are normal.
    const qint64 novo = ProximoValorSequencia(kSequenciaLog);
    const SituacaoStatus sit = situacao(statusCode);
    // One reading of the clock serves both the log row and the resource's pointer, so the two
    // agree.
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));

    db::TransactionGuard transacao(m_conexao);
    // an earlier pending call of the same operation on the same key is settled by this one
    db::Query pendentes(m_conexao.alias());
    // If row 41 is pending for key 15 and this call is 57, row 41 gets id_resolve_integracao 57
    // and resolve_integracao 0. This happens even when call 57 failed: its own row is then the
    // pending one, so a series of retries leaves only the last open.
    pendentes.setSql(QStringLiteral(
        "UPDATE kelmo_mat.integracao_log\n"
        "   SET id_resolve_integracao = :novo, resolve_integracao = 0\n"
        " WHERE id_integracao_recurso = :id_integracao_recurso\n"
        "   AND id_integracao_log < :novo\n"
        "   AND identificador = :identificador\n"
        "   AND chave = :chave\n"
        "   AND resolve_integracao = 1"));
    pendentes.paramByName(QStringLiteral("novo")).setValue(novo);
    pendentes.paramByName(QStringLiteral("id_integracao_recurso")).setValue(idRecurso);
    pendentes.paramByName(QStringLiteral("identificador")).setValue(ident);
    pendentes.paramByName(QStringLiteral("chave")).setValue(chave);
    pendentes.execSQL();

    db::Query log(m_conexao.alias());
    log.setSql(QStringLiteral(
        "INSERT INTO kelmo_mat.integracao_log\n"
        "  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, situacao,\n"
        "   json_envio, json_retorno, mensagem_retorno, resolve_integracao)\n"
        "VALUES (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador, :chave, :situacao,\n"
        "   :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao)"));
    log.paramByName(QStringLiteral("id_integracao_log")).setValue(novo);
    log.paramByName(QStringLiteral("id_integracao_recurso")).setValue(idRecurso);
    log.paramByName(QStringLiteral("timestamp_log")).setValue(agora);
    log.paramByName(QStringLiteral("identificador")).setValue(ident);
    log.paramByName(QStringLiteral("chave")).setValue(chave);
    log.paramByName(QStringLiteral("situacao")).setValue(sit.situacao);
    log.paramByName(QStringLiteral("json_envio")).setValue(QString::fromUtf8(jsonEnvio));
    log.paramByName(QStringLiteral("json_retorno")).setValue(jsonRetorno);
    log.paramByName(QStringLiteral("mensagem_retorno")).setValue(mensagem.value_or(jsonRetorno));
    log.paramByName(QStringLiteral("resolve_integracao")).setValue(sit.resolve);
    log.execSQL();

    // the resource shows the latest call, whatever it settled
    db::Query resumo(m_conexao.alias());
    resumo.setSql(QStringLiteral(
        "UPDATE kelmo_mat.integracao_recurso\n"
        "   SET ponteiro_integracao = :ponteiro_integracao, ultima_mensagem = :ultima_mensagem\n"
        " WHERE id_integracao_recurso = :id_integracao_recurso"));
    resumo.paramByName(QStringLiteral("ponteiro_integracao")).setValue(agora);
    resumo.paramByName(QStringLiteral("ultima_mensagem")).setValue(sit.ultimaMensagem);
    resumo.paramByName(QStringLiteral("id_integracao_recurso")).setValue(idRecurso);
    resumo.execSQL();
    // The three statements take effect together; a resource never shows a call whose log row was
    // not stored.
    transacao.commit();
}
