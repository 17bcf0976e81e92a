#pragma once
// Client of the socio-environmental monitoring service of rural properties (REST, JSON; one
// upload as a multipart form). The addresses are those of the integration API rows: the client
// loads the row named "RIDID" when created, but each resource is looked up among the resources
// of the API that the lowest NICEPLANET_ID_API of the purchase-order parameters names, and a
// call goes to the address of the API row that owns the resource.
//
// Every operation logs in again and writes its log rows through kelmo_mat.pkg_integracao_log
// on the connection it was given, without commit. obterMonitoramento and the registration
// family report their failures in their results; the login and the look-ups raise.
//
// A client serves one action of its caller: created, used, freed.

#include "integration/NicePlanetTypes.h"
#include "integration/TDMKorvantaAPI.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace http { struct Request; }

class tNicePlanetAPI
{
public:
    explicit tNicePlanetAPI(db::Database &dataBase);
    ~tNicePlanetAPI();
    tNicePlanetAPI(const tNicePlanetAPI &) = delete;
    tNicePlanetAPI &operator=(const tNicePlanetAPI &) = delete;

    // Longest wait for one request, in ms. The service sets none, which could freeze the window
    // for good; tests shorten it.
    static int &prazoRequisicaoMs();

    TAutenticacao autenticacao(const QString &chave, const QString &prefixo);
    TPecuarista listarPecuarista(const QString &cpf, const QString &id_ordem_compra_gado);
    TPropriedade listarPropriedade(const QString &car, const QString &id_ordem_compra_gado,
                                   const QString &tokenMonitoramento = QString());
    TPecuarista listarPecuaristaOffline(const QString &id_ordem_compra_gado, const QString &id_propriedade_rural);
    TPropriedade listarPropriedadeOffline(const QString &id_ordem_compra_gado, const QString &id_propriedade_rural);

    TMonitoramento obterMonitoramento(const QString &car, const QString &unidade_origem,
                                      const QString &id_ordem_compra_gado, const QString &idSolicitacao,
                                      bool exibirMensagem, const QString &prioridade, const QString &observacao,
                                      const QString &id_propriedade_rural);

    // Registration family: (business identifier, document to send, reply out).
    TPecuarista inserirPecuarista(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);
    TPecuarista alterarPecuarista(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);
    TArquivo inserirArquivoPecuarista(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);
    TArquivo alterarArquivoPecuarista(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);
    TPropriedade inserirPropriedade(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);
    TPropriedade alterarPropriedade(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);
    TArquivo inserirArquivoPropriedade(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);
    TArquivo alterarArquivoPropriedade(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);
    TVinculo inserirVinculo(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);
    TVinculo alterarVinculo(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);
    TNFe inserirNFe(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);
    TNFe alterarNFe(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);
    TGTA inserirGTA(const QString &id, const QString &jsonEnvio, QString &jsonRetorno);

    // State, for the tests of the resource rules.
    const QString &servicoHost() const { return FServicoHost; }
    qint64 servicoIdRecurso() const { return FServicoIdRecurso; }

    // One operation of the registration family, as its table row describes it.
    struct Cadastro;
    struct ResultadoCadastro { QString id; QString url; QString status; };

private:
    void carregarIntegracaoApi(qint64 identificador);
    bool buscarRecurso(const QString &nomeRecurso);
    QString executarRequisicao(const QString &endereco, const QByteArray &corpo, tMetodo metodo, const QString &token);
    QString enviar(const http::Request &req);
    QString executarRequisicaoMultipart(const QString &endereco, const QString &json, const QString &token);
    void registrarLogIntegracao(const QString &chave, const QString &identificador, const TResultado &dados,
                                qint64 idRecurso);
    ResultadoCadastro cadastrar(const Cadastro &operacao, const QString &id, const QString &jsonEnvio,
                                QString &jsonRetorno);
    QString documentoDoPecuarista(const QString &car, const QString &id_ordem_compra_gado);

    db::Database &FDataBase;
    QString FHost;
    QString FUsuario;
    QString FSenha;
    QString FDominio;
    QString FServico;
    QString FServicoHost;
    qint64 FServicoIdRecurso = 0;
    QString SQLBuscaRecurso;
    std::unique_ptr<db::Query> QBuscaRecurso;
    std::unique_ptr<TDMKorvantaAPI> m_log;
    QString m_ultimaFalha;          // why the last request gave no reply
};
