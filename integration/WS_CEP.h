#pragma once
// SOAP proxy of the postal-code web service (interface ISDMCep, rpc style): the addresses of a
// postal code and the postal codes of an address. The interface and its data contract are
// registered with the SOAP runtime when the library loads.
//
// The service's endpoint is the configuration column url_ws_cep (scheme and server; the path
// of the service is added here) and its access token the column token_ws_cep.

#include "platform/soap/SoapTransport.h"

#include <QString>
#include <QUrl>
#include <memory>
#include <vector>

class SoapInvoker;

struct CepStruct
{
    QString cod_munic;      // IBGE city code
    QString cep;            // eight digits, no separator
    QString endereco;
    QString uf;
    QString nome_munic;
    QString bairro;
};
using CepStructArray = std::vector<CepStruct>;

class ISDMCep
{
public:
    ISDMCep(const QUrl &endpoint, std::shared_ptr<SoapTransport> transport);
    ~ISDMCep();

    CepStructArray ConsultaCep(const QString &pHashAut, const QString &cep, const QString &pInfo);
    CepStructArray ConsultaEndereco(const QString &pHashAut, const QString &endereco, const QString &bairro,
                                    const QString &nome_munic, const QString &uf, int limit, const QString &pInfo);

    SoapInvoker &invoker() { return *m_invoker; }

private:
    std::unique_ptr<SoapInvoker> m_invoker;
};

// Registers ISDMCep, CepStruct and CepStructArray; later calls do nothing.
void registraWS_CEP();

// Longest wait for the service's answer, in ms.
int &tempoLimiteCepMs();

// The interface over an HTTP SOAP transport. Without an address the configured endpoint is used
// with the service's path; the system always calls it without arguments. A missing endpoint
// fails with a message.
std::unique_ptr<ISDMCep> ObtemProxyCep(bool useWSDL = false, const QString &addr = QString(),
                                       std::shared_ptr<SoapTransport> transport = {});
QString TokenWSCep();

// "SR:<server host> CL:<client host> DB:<database> U:<OS user> UC:<session user>" of the shared
// connection, as the database reports them.
QString InformacaoSessao();
