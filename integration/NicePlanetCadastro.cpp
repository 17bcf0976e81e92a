// The registration family of the monitoring client: producers, properties, their links and
// files, invoices and animal-transit documents, all following one pattern that a table drives.

#include "integration/NicePlanetAPI.h"

#include "integration/NicePlanetUtil.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace niceplanet;

namespace {

// How the identifier of the result is read from the reply.
enum class Resposta { Dados, Plain, File, Cut };

} // namespace

// The header only declares this type and takes it by reference, so the definition can stay here
// and use the file-local Resposta. The rows below fill it by position: a field added or moved here
// must be matched in each of them.
struct tNicePlanetAPI::Cadastro
{
    const char *prefixo;
    const char *recurso;
    tMetodo metodo;
    bool multipart;
    // Chooses the reading in cadastrar: Dados takes the first object of "dados", or "insert_id"
    // without that member; File takes "insert_id" and "url"; Cut first drops what follows the last
    // brace; Plain checks the error flag and reads nothing more.
    Resposta resposta;
    bool altera;            // the identifier of the result is the one given
    const char *rotulo;     // of the log row
};

namespace {

using C = tNicePlanetAPI::Cadastro;
// Rows that insert take the new identifier from the reply; rows that change a record set altera
// and hand back the identifier they were given.
const C kInserirPecuarista{"PEC", "pecuarista_novo", tMetodo::POST, false, Resposta::Dados, false, "Pecuarista - "};
const C kAlterarPecuarista{"PEC", "pecuarista_editar", tMetodo::PUT, false, Resposta::Plain, true, "Pecuarista - "};
// For a multipart row cadastrar does not pass metodo on, since executarRequisicaoMultipart has no
// parameter for it.
const C kInserirArquivoPecuarista{"APC", "pecuarista_files_novo", tMetodo::POST, true, Resposta::File, false, "Arquivo Pecuarista - "};
const C kAlterarArquivoPecuarista{"APC", "pecuarista_files_editar", tMetodo::PUT, false, Resposta::Plain, true, "Arquivo Pecuarista - "};
const C kInserirPropriedade{"PRO", "propriedade_nova", tMetodo::POST, false, Resposta::Dados, false, "Propriedade - "};
const C kAlterarPropriedade{"PRO", "propriedade_editar", tMetodo::PUT, false, Resposta::Plain, true, "Propriedade - "};
const C kInserirArquivoPropriedade{"APR", "propriedade_files_novo", tMetodo::POST, true, Resposta::File, false, "Arquivo Propriedade - "};
const C kAlterarArquivoPropriedade{"APR", "propriedade_files_editar", tMetodo::PUT, false, Resposta::Plain, true, "Arquivo Proprietario - "};
const C kInserirVinculo{"VCL", "vinculo_novo", tMetodo::POST, false, Resposta::Dados, false, "Vinculo - "};
const C kAlterarVinculo{"VCL", "vinculo_editar", tMetodo::PUT, false, Resposta::Plain, true, "Vinculo - "};
const C kInserirNFe{"NFe", "nfe_nova", tMetodo::POST, false, Resposta::Cut, false, "NFe - "};
const C kAlterarNFe{"NFe", "nfe_editar", tMetodo::PUT, false, Resposta::Cut, true, "NFe - "};
const C kInserirGTA{"GTA", "gta_nova", tMetodo::POST, false, Resposta::Cut, false, "GTA - "};

// Both texts come by reference on purpose: the callers pass cadastrar(...) and jsonRetorno in the
// same call, and the body runs after cadastrar has filled jsonRetorno. Taken by value, jsonRetorno
// could be copied before that. The members pecuarista and idVinculo stay empty.
TPropriedade propriedade(const tNicePlanetAPI::ResultadoCadastro &r, const QString &jsonEnvio, const QString &jsonRetorno)
{
    TPropriedade p;
    p.idPropriedade = r.id;
    p.status = r.status;
    p.jsonEnvio = jsonEnvio;
    p.jsonRetorno = jsonRetorno;
    return p;
}

} // namespace

// Runs one operation in fixed order: login, resource look-up, request, reading of the reply, log
// row. What fails inside the try becomes a result with an empty id and the message in status, so
// callers must look at the result instead of waiting for an exception.
tNicePlanetAPI::ResultadoCadastro tNicePlanetAPI::cadastrar(const Cadastro &op, const QString &id,
                                                            const QString &jsonEnvio, QString &jsonRetorno)
{
    const QString prefixo = QString::fromUtf8(op.prefixo);
    ResultadoCadastro res;
    TResultado log;
    QString resposta;
    try {
        // Tested before the login, so an empty document costs no call to the service, yet it ends
        // like the other failures, with the message in status.
        if (jsonEnvio.isEmpty())
            throw db::Error(QStringLiteral("JSON de Envio está vazio."));
        const TAutenticacao aut = autenticacao(id, prefixo);
        if (aut.token.isEmpty())
            throw db::Error(aut.smessage);
        // With an empty id the login still takes place, but the look-up and the request are
        // skipped and resposta stays empty.
        if (!id.isEmpty()) {
            // Has to precede the request, which reads FServicoHost as it stands after the look-up.
            buscarRecurso(QString::fromUtf8(op.recurso));
            resposta = op.multipart ? executarRequisicaoMultipart(FServicoHost, jsonEnvio, aut.token)
                                    : executarRequisicao(FServicoHost, jsonEnvio.toUtf8(), op.metodo, aut.token);
            // The cut comes before parsing, because text after the closing brace would make the
            // reply invalid JSON. The shortened text is also what goes to the log and to
            // jsonRetorno.
            if (op.resposta == Resposta::Cut)
                resposta = copiarAteUltimaChave(resposta);
            const QJsonObject obj = objetoDaResposta(resposta, m_ultimaFalha);
            const QJsonValue dados = obj.value(QLatin1String("dados"));
            const auto primeiro = [&] { return primeiroObjeto(dados.toArray()); };
            // A raised error flag is not always a failure: in a Dados row, a reply that still
            // brings a filled "dados" list counts as done.
            // {"error":true,"dados":[{"id":7,"status":"A"}]} gives id "7" and status "A"; with an
            // empty list the service's message is thrown.
            if (lerFlagErro(obj)) {
                if (op.resposta != Resposta::Dados || !dados.isArray() || dados.toArray().isEmpty())
                    throw db::Error(membro(obj, "message"));
                res.id = lerCodigo(primeiro(), "id");
                res.status = lerCodigo(primeiro(), "status");
            } else if (op.resposta == Resposta::Dados) {
                // Tests for presence, not content: a "dados" that is there but empty gives an
                // empty id and status, without falling back to "insert_id".
                if (!obj.contains(QLatin1String("dados"))) {
                    res.id = inteiroDecimal(obj, "insert_id");
                } else {
                    res.id = lerCodigo(primeiro(), "id");
                    res.status = lerCodigo(primeiro(), "status");
                }
            } else if (op.resposta == Resposta::File) {
                // The members may sit inside a "dados" object or directly at the top of the reply;
                // both shapes are read the same way. Backslashes are then stripped from the url.
                const QJsonObject fonte = dados.isObject() ? dados.toObject() : obj;
                res.id = inteiroDecimal(fonte, "insert_id");
                res.url = membro(fonte, "url").remove(QLatin1Char('\\'));
            } else if (!op.altera) {
                res.id = inteiroDecimal(obj, "insert_id");
            }
        }
        // Reached only when nothing was thrown, so a failed change returns an empty id, not the
        // one given.
        if (op.altera)
            res.id = id;
        log.situacaoIntegracao = QStringLiteral("Executada");
        log.mensagemRetorno = QStringLiteral("Operação realizada com sucesso!");
    } catch (const std::exception &e) {
        const QString mensagem = QString::fromUtf8(e.what());
        // Clears what was read before the failure; otherwise an id could survive when the status
        // next to it had the wrong type.
        res = {};
        res.status = mensagem;
        log.situacaoIntegracao = QStringLiteral("Falha");
        log.mensagemRetorno = mensagem;
        // A reply that did arrive is kept as it came, so the log shows what the service said. The
        // error document is built only when there is none.
        if (resposta.trimmed().isEmpty())
            resposta = montarJsonErro(mensagem);
    }
    // Set before the log row is written, so the caller has the reply even if the logging raises:
    // that call is outside the try.
    jsonRetorno = resposta;
    log.jsonEnvio = jsonEnvio;
    log.jsonRetorno = resposta;
    // The row is tied to the resource, so none is written while its id is 0.
    if (FServicoIdRecurso != 0)
        registrarLogIntegracao(prefixo + QLatin1Char(' ') + id, QString::fromUtf8(op.rotulo) + id, log, FServicoIdRecurso);
    return res;
}

TPecuarista tNicePlanetAPI::inserirPecuarista(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    const ResultadoCadastro r = cadastrar(kInserirPecuarista, id, jsonEnvio, jsonRetorno);
    return {r.id, r.status};
}

TPecuarista tNicePlanetAPI::alterarPecuarista(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    // On success the status is empty, as a Plain reply is not read for one; a text in it is the
    // failure message.
    const ResultadoCadastro r = cadastrar(kAlterarPecuarista, id, jsonEnvio, jsonRetorno);
    return {r.id, r.status};
}

TArquivo tNicePlanetAPI::inserirArquivoPecuarista(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    const ResultadoCadastro r = cadastrar(kInserirArquivoPecuarista, id, jsonEnvio, jsonRetorno);
    return {r.id, r.url, r.status};
}

TArquivo tNicePlanetAPI::alterarArquivoPecuarista(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    // The url comes back empty here, because only File replies fill it.
    const ResultadoCadastro r = cadastrar(kAlterarArquivoPecuarista, id, jsonEnvio, jsonRetorno);
    return {r.id, r.url, r.status};
}

TPropriedade tNicePlanetAPI::inserirPropriedade(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    return propriedade(cadastrar(kInserirPropriedade, id, jsonEnvio, jsonRetorno), jsonEnvio, jsonRetorno);
}

TPropriedade tNicePlanetAPI::alterarPropriedade(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    return propriedade(cadastrar(kAlterarPropriedade, id, jsonEnvio, jsonRetorno), jsonEnvio, jsonRetorno);
}

TArquivo tNicePlanetAPI::inserirArquivoPropriedade(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    const ResultadoCadastro r = cadastrar(kInserirArquivoPropriedade, id, jsonEnvio, jsonRetorno);
    return {r.id, r.url, r.status};
}

TArquivo tNicePlanetAPI::alterarArquivoPropriedade(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    const ResultadoCadastro r = cadastrar(kAlterarArquivoPropriedade, id, jsonEnvio, jsonRetorno);
    return {r.id, r.url, r.status};
}

TVinculo tNicePlanetAPI::inserirVinculo(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    const ResultadoCadastro r = cadastrar(kInserirVinculo, id, jsonEnvio, jsonRetorno);
    return {r.id, r.status};
}

TVinculo tNicePlanetAPI::alterarVinculo(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    const ResultadoCadastro r = cadastrar(kAlterarVinculo, id, jsonEnvio, jsonRetorno);
    return {r.id, r.status};
}

TNFe tNicePlanetAPI::inserirNFe(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    // Cut replies set no status, so a successful insert has an id and an empty status, and a
    // failed one the reverse.
    const ResultadoCadastro r = cadastrar(kInserirNFe, id, jsonEnvio, jsonRetorno);
    return {r.id, r.status};
}

TNFe tNicePlanetAPI::alterarNFe(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    const ResultadoCadastro r = cadastrar(kAlterarNFe, id, jsonEnvio, jsonRetorno);
    return {r.id, r.status};
}

TGTA tNicePlanetAPI::inserirGTA(const QString &id, const QString &jsonEnvio, QString &jsonRetorno)
{
    const ResultadoCadastro r = cadastrar(kInserirGTA, id, jsonEnvio, jsonRetorno);
    return {r.id, r.status};
}
