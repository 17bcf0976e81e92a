#pragma once
// Records of the socio-environmental monitoring client (tNicePlanetAPI): what one call of the
// service gives back, field by field as the purchase-order windows read them.

#include <QDateTime>
#include <QString>

// The element's name is the HTTP verb of a request.
enum class tMetodo { POST, GET, PUT };

// Log data of one call.
struct TResultado
{
    bool result = false;
    QString jsonEnvio;
    QString jsonRetorno;
    QString mensagemRetorno;
    QString situacaoIntegracao;
    QString chave;
    QString situacao;
};

struct TAutenticacao
{
    QString status;                 // "Autenticado" or empty
    QString smessage;               // the service's message when no token came
    QString token;
    QString jsonEnviado;            // the login document without the password
    QString jsonRetorno;
};

struct TPecuarista { QString idPecuarista; QString status; };
struct TArquivo { QString idArquivo; QString url; QString status; };
struct TNFe { QString idNFe; QString status; };
struct TGTA { QString idGTA; QString status; };
struct TVinculo { QString idVinculo; QString status; };

struct TPropriedade
{
    QString idPropriedade;
    TPecuarista pecuarista;
    QString idVinculo;
    QString status;
    QString jsonEnvio;
    QString jsonRetorno;
};

// A null QDateTime stands for the zero date of a member that was absent or did not convert.
struct TMonitoramento
{
    QString idSolicitacao;
    QDateTime data_solicitacao;
    QString observacoes;
    QString parecer;
    QString status_solicitacao;
    QString status_solicitacao_descricao;
    QDateTime data_conclusao;
    QString status_compra;
    QString status_servico;
    QString status_monitoramento;
    QString status_monitoramento_descricao;
    QString smessage;
    QString monitoramento;
    QString bioma;
    QString latitude;
    QString longitude;
    QString coordenadas_alteradas;
    QString tipo_monitoramento;
    QDateTime data_monitoramento;
    QString analista;
    QString anotacoes;
    QString status;
    QString latitudeDecimal;
    QString longitudeDecimal;
    QString id_smba;
    QString nao_teve_comercializacao;
    QDateTime data_cadastro_partida;
    QString user_alteracao_partida;
    QString blockChainHash;
    QString analise_cartografica_complemento;
    QString analise_cartografica_parecer;
    QString pdf;
};
