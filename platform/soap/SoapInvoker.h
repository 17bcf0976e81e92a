#pragma once

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/SoapTransport.h"

#include <memory>
#include <utility>
#include <vector>

// A SOAP fault returned by the service.
class SoapFault : public SoapError
{
public:
    SoapFault(QString code, QString text, QString actor, QString detail);
    QString faultCode, faultString, faultActor, detail;
};

struct CallResult
{
    SoapValue result;                                      // monostate when the reply carries none
    std::vector<std::pair<QString, SoapValue>> outParams; // in-out and out parameters, by name
};

// Binds a registered interface to an endpoint and calls its operations. Arguments are the in and
// in-out parameters in declared order. The registrations decide every name, namespace and flag on
// the wire; nothing here logs a message, so credentials passed as parameters stay out of logs.
class SoapInvoker
{
public:
    SoapInvoker(const QString &interfaceName, const QUrl &endpoint, std::shared_ptr<SoapTransport> transport,
                const InvokableRegistry &interfaces = InvokableRegistry::global(),
                const RemotableTypeRegistry &types = RemotableTypeRegistry::global());

    CallResult invoke(const QString &operation, const std::vector<SoapValue> &args) const;
    SoapValue call(const QString &operation, const std::vector<SoapValue> &args) const
    {
        return invoke(operation, args).result;
    }

    QString soapAction(const QString &operation) const;
    // The registered result element name, or the runtime's default where the unit registers none:
    // the operation's name + "Result" in document style, "return" in rpc style.
    QString resultName(const QString &operation) const { return resultName(this->operation(operation)); }
    QByteArray requestMessage(const QString &operation, const std::vector<SoapValue> &args) const;
    CallResult readReply(const QString &operation, const QByteArray &reply) const;
    const InterfaceRegistration &registration() const { return m_reg; }

    template <typename... A>
    static std::vector<SoapValue> args(A &&...a)
    {
        std::vector<SoapValue> v;
        v.reserve(sizeof...(a));
        (v.emplace_back(std::forward<A>(a)), ...);
        return v;
    }

private:
    const OperationInfo &operation(const QString &name) const;
    QString resultName(const OperationInfo &op) const;

    InterfaceRegistration m_reg;
    QUrl m_endpoint;
    std::shared_ptr<SoapTransport> m_transport;
    const RemotableTypeRegistry &m_types;
};
