#pragma once

#include "platform/soap/TypeInfo.h"

#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

struct ParamRegistration
{
    QString ns;       // namespace of the parameter's content; empty when none was registered
    QString itemName; // item element name of a list
    std::uint8_t flags = 0;
};

struct MethodRegistration
{
    QString returnName; // empty: the runtime's default result name
    std::uint8_t resultFlags = 0;
    std::optional<ParamRegistration> result;
    QHash<QString, ParamRegistration> params;
};

struct InterfaceRegistration
{
    const InterfaceInfo *info = nullptr;
    QString ns;
    QString encoding;            // empty: none registered
    QString soapActionTemplate;  // "%operationName%" stands for the operation's name
    bool document = false;       // false: rpc style with SOAP encoding
    QHash<QString, MethodRegistration> methods;

    QString soapAction(const QString &operation) const;
    const MethodRegistration *method(const QString &operation) const;
    const ParamRegistration *param(const QString &operation, const QString &param) const;
};

// The registry of invokable interfaces: namespace, encoding, action and style of an interface,
// result names and the parameters' namespaces, item names and flags.
class InvokableRegistry
{
public:
    enum InvokeOption { ioDocument = 1 };

    struct Counts
    {
        int interfaces = 0, soapActions = 0, invokeOptions = 0, methodInfos = 0, paramInfos = 0;
    };

    static InvokableRegistry &global();

    void registerInterface(const InterfaceInfo &intf, const QString &ns, const QString &encoding,
                           const QString &documentation = {}, const QString &externalName = {});
    void registerDefaultSOAPAction(const InterfaceInfo &intf, const QString &actionTemplate);
    void registerInvokeOptions(const InterfaceInfo &intf, int options);
    // options: [ReturnName="X"]
    void registerMethodInfo(const InterfaceInfo &intf, const QString &operation, const QString &externalName,
                            const QString &options, std::uint8_t resultFlags);
    // options: empty, or [Namespace="uri"] or [Namespace="uri", ArrayItemName="item"]
    void registerParamInfo(const InterfaceInfo &intf, const QString &operation, const QString &param,
                           const QString &externalName, const QString &options, std::uint8_t flags);

    std::optional<InterfaceRegistration> find(const QString &interfaceName) const;
    int interfaceCount() const;
    Counts calls() const;

private:
    InterfaceRegistration &entry(const InterfaceInfo &intf);

    mutable std::mutex m_lock;
    QHash<QString, InterfaceRegistration> m_interfaces;
    Counts m_calls;
};
