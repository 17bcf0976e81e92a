/*
 * Keeps, by interface name, what the registration calls declare about an interface, its operations
 * and their parameters. Each call takes the lock, counts itself and fills its part of the entry,
 * which is created on first mention, so the calls may come in nearly any order. The exception is
 * that registerMethodInfo must precede registerParamInfo for the result, which is recognised by
 * the return name. Readers get a copy from find and query it without the lock.
 */
#include "platform/soap/InvokableRegistry.h"

#include "platform/soap/RemotableTypeRegistry.h"

QString InterfaceRegistration::soapAction(const QString &operation) const
{
    // Works on a copy because replace changes the string in place; a template without the
    // placeholder comes back unchanged.
    QString action = soapActionTemplate;
    return action.replace(QLatin1String("%operationName%"), operation);
}

const MethodRegistration *InterfaceRegistration::method(const QString &operation) const
{
    auto it = methods.constFind(operation);
    // The pointer leads into this registration's own hash, so it is good only while the
    // registration lives and its methods are not changed.
    return it == methods.cend() ? nullptr : &*it;
}

const ParamRegistration *InterfaceRegistration::param(const QString &operation, const QString &name) const
{
    const MethodRegistration *m = method(operation);
    if (!m)
        return nullptr;
    auto it = m->params.constFind(name);
    return it == m->params.cend() ? nullptr : &*it;
}

InvokableRegistry &InvokableRegistry::global()
{
    static InvokableRegistry registry;
    return registry;
}

InterfaceRegistration &InvokableRegistry::entry(const InterfaceInfo &intf)
{
    // The caller must hold m_lock. An unknown name gets a default entry, a known one keeps what
    // earlier calls stored. The descriptor is kept by address and must outlive its use here.
    InterfaceRegistration &r = m_interfaces[QString::fromLatin1(intf.name)];
    r.info = &intf;
    return r;
}

void InvokableRegistry::registerInterface(const InterfaceInfo &intf, const QString &ns, const QString &encoding,
                                          const QString &, const QString &)
{
    std::lock_guard guard(m_lock);
    ++m_calls.interfaces;
    InterfaceRegistration &r = entry(intf);
    r.ns = ns;
    r.encoding = encoding;
}

void InvokableRegistry::registerDefaultSOAPAction(const InterfaceInfo &intf, const QString &actionTemplate)
{
    std::lock_guard guard(m_lock);
    ++m_calls.soapActions;
    entry(intf).soapActionTemplate = actionTemplate;
}

void InvokableRegistry::registerInvokeOptions(const InterfaceInfo &intf, int options)
{
    std::lock_guard guard(m_lock);
    ++m_calls.invokeOptions;
    // Only the ioDocument bit counts: options 3 selects document style, 2 selects rpc.
    entry(intf).document = (options & ioDocument) != 0;
}

void InvokableRegistry::registerMethodInfo(const InterfaceInfo &intf, const QString &operation, const QString &,
                                           const QString &options, std::uint8_t resultFlags)
{
    const QString returnName = parseRegistrationOptions(options).value(QStringLiteral("ReturnName"));
    std::lock_guard guard(m_lock);
    ++m_calls.methodInfos;
    MethodRegistration &m = entry(intf).methods[operation];
    m.returnName = returnName;
    m.resultFlags = resultFlags;
}

void InvokableRegistry::registerParamInfo(const InterfaceInfo &intf, const QString &operation, const QString &param,
                                          const QString &, const QString &options, std::uint8_t flags)
{
    const auto parsed = parseRegistrationOptions(options);
    ParamRegistration p{parsed.value(QStringLiteral("Namespace")), parsed.value(QStringLiteral("ArrayItemName")), flags};
    std::lock_guard guard(m_lock);
    ++m_calls.paramInfos;
    MethodRegistration &m = entry(intf).methods[operation];
    // With ReturnName "AddResult", the parameter "AddResult" becomes the result and "a" goes into
    // params. Without a return name, everything goes into params.
    if (!m.returnName.isEmpty() && param == m.returnName)
        m.result = p;
    else
        m.params.insert(param, p);
}

std::optional<InterfaceRegistration> InvokableRegistry::find(const QString &interfaceName) const
{
    std::lock_guard guard(m_lock);
    auto it = m_interfaces.constFind(interfaceName);
    if (it == m_interfaces.cend())
        return std::nullopt;
    // Copied while the lock is held, so later registrations do not alter what the caller reads.
    return *it;
}

int InvokableRegistry::interfaceCount() const
{
    std::lock_guard guard(m_lock);
    return int(m_interfaces.size());
}

InvokableRegistry::Counts InvokableRegistry::calls() const
{
    std::lock_guard guard(m_lock);
    return m_calls;
}
