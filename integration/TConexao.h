#pragma once
// The channel to the outside REST integration APIs configured in kelmo_mat.integracao_api and
// kelmo_mat.integracao_recurso, with the log of every call in kelmo_mat.integracao_log.
//
// The log rows and the resource's summary are written on a database connection of this object's
// own and committed there at once, so they stay when the caller's transaction on the host's
// connection rolls back. The configuration look-ups run on the host's connection ("Data_Base").
// One object serves one call: created (connection opened, role enabled), used, destroyed.
//
// The own connection is built from the parameters the host handed over to "Data_Base":
//   SERVER NAME      the ODBC connection string without user and password (driver, socket or
//                    server, database), e.g. "DRIVER={...};SOCKET=/tmp/x.sock;DATABASE=kelmo"
//   USER NAME        appended as UID={...}
//   PASSWORD         appended as PWD={...}
//   DEFAULT COMPANY  kept among the connection's parameters
// User and password travel inside braces with every '}' doubled, so a ';' or '}' in a password
// cannot add attributes to the connection string.

#include "platform/db/Database.h"
#include "platform/http/HttpClient.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class TConexao
{
public:
    enum class TipoOperacao { Insert, Update, Consulta, Delete, Patch };
    // How far the last RequestJson got, for a caller that must undo at the API what it cannot
    // keep on its own side.
    enum class Entrega {
        NaoEnviada,     // nothing reached the API: no address, refused, unknown host, certificate
        Recusada,       // the API answered and did not take it (an HTTP error, a status not "OK")
        Aceita,         // the API answered "OK"
        Incerta,        // sent, but the answer was cut, late or unreadable: the API may hold it
    };

    TConexao();     // a failure to connect goes to the library's error handler; the object lives on
    ~TConexao();
    TConexao(const TConexao &) = delete;
    TConexao &operator=(const TConexao &) = delete;

    bool RecursoHabilitado(const QString &ANomeApi, const QString &ANomeRecurso);
    QString RetornaNomeServico(const QString &ANomeApi, const QString &ANomeRecurso);
    static QString RetornaOperacao(const QString &AOperacao);
    // {"documento":..,"operacao":..,"id_integracao":<the characters of Aid_integracao>}
    static QByteArray RetornaHeadJson(const QString &ADocumento, const QString &AOperacao, const QString &Aid_integracao);

    // Sends AJson (compact JSON text) to ANomeApi's base address + "/" + AServico with the verb
    // of AOperacao and logs the call under the operation of AMetodoLog and the key
    // Aid_integracao. AJsonRetorno "N" asks for "OK" (or a failure) instead of the whole reply.
    // Returns the outcome; raises db::Error for the failures after logging them.
    QString RequestJson(const QString &ANomeApi, const QString &AOperacao, const QString &AServico,
                        const QString &Aid_integracao, const QByteArray &AJson, int &AStatusCode,
                        const QString &AMetodoLog, const QString &AJsonRetorno);

    Entrega ultimaEntrega() const { return m_entrega; }

    db::Database &conexao() { return m_conexao; }
    http::Client &idHTTP() { return m_http; }

    static QString connectionString(const QString &serverName, const QString &user, const QString &password);
    static TipoOperacao RetornaTipoOperacao(const QString &AOperacao);
    static QString identificador(TipoOperacao tipo);                  // the log's name of an operation
    struct SituacaoStatus { QString situacao; QString ultimaMensagem; int resolve; };
    static SituacaoStatus situacao(int statusCode);
    static QByteArray RetornaJsonErro(const QString &AMensagem);
    // The JSON text with the values of password-like members masked, for the log.
    static QByteArray semSenhas(const QByteArray &json);
    // The status of a failure's log row: 10061 when the socket layer reported a refused connection.
    static int statusDaFalha(const QString &mensagem);

private:
    struct DadosApi { qint64 id = 0; QString nome; QString url; QString usuario; QString senha; };
    std::optional<DadosApi> dadosApi(const QString &nomeApi);
    void conectar();
    void GravaLogIntegracao(const QString &servico, TipoOperacao tipo, int statusCode, const QString &chave,
                            const QByteArray &jsonEnvio, const QString &jsonRetorno, const QString &nomeApi,
                            const std::optional<QString> &mensagem = std::nullopt);
    QString RetornaNomeRecurso(const QString &nomeApi, const QString &servico);
    qint64 ProximoValorSequencia(const QString &sequencia);

    db::Database m_conexao;
    QString m_serverName;
    QString m_userName;
    QString m_password;
    http::Client m_http;
    Entrega m_entrega = Entrega::NaoEnviada;
};
