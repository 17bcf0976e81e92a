/*
 * Feeds tables describing SOAP services and their types into the two runtime registries.
 * registerSoapClients walks the catalog and starts each unit's registration once per process.
 * Within a unit the interfaces go first, each followed by its default action, options and
 * operation signatures, and then the types. The tables hold UTF-8 C strings, where a null pointer
 * stands for an absent name.
 */
#include "soap_clients/Registration.h"

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "soap_clients/SoapCatalog.h"

#include <QStringList>

#include <mutex>
#include <vector>

namespace {

QString text(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// Namespace urn:x and item name item give [Namespace="urn:x", ArrayItemName="item"]. With neither,
// the result is a null string, not empty brackets.
QString paramOptions(const NamespaceInfo *ns, const char *itemName)
{
    QStringList options;
    if (ns)
        options << QStringLiteral("Namespace=\"%1\"").arg(ns->uri());
    if (itemName)
        options << QStringLiteral("ArrayItemName=\"%1\"").arg(text(itemName));
    return options.isEmpty() ? QString() : QLatin1Char('[') + options.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void registerInterface(const InterfaceBinding &b, InvokableRegistry &reg)
{
    const InterfaceInfo &intf = *b.info;
    reg.registerInterface(intf, b.ns->uri(), text(b.encoding), {}, {});
    reg.registerDefaultSOAPAction(intf, (b.actionBase ? b.actionBase->uri() : QString()) + text(b.actionRest));
    if (b.document)
        reg.registerInvokeOptions(intf, InvokableRegistry::ioDocument);
    for (int i = 0; i < b.operationCount; ++i) {
        const OperationBinding &op = b.operations[i];
        const QString name = text(op.name);
        // A result is registered twice: here as method information, and after the parameters as
        // one more parameter with its own namespace and item name. Without a returnName both are
        // skipped.
        if (op.returnName)
            reg.registerMethodInfo(intf, name, {}, QStringLiteral("[ReturnName=\"%1\"]").arg(text(op.returnName)),
                                   op.resultFlags);
        for (int p = 0; p < op.paramCount; ++p)
            reg.registerParamInfo(intf, name, text(op.params[p].name), {},
                                  paramOptions(op.params[p].ns, op.params[p].itemName), op.params[p].flags);
        if (op.returnName)
            reg.registerParamInfo(intf, name, text(op.returnName), {}, paramOptions(op.resultNs, op.resultItemName),
                                  op.resultFlags);
    }
}

} // namespace

void registerUnit(const UnitInfo &unit, InvokableRegistry &interfaces, RemotableTypeRegistry &types)
{
    for (const InterfaceBinding &b : unit.interfaces)
        registerInterface(b, interfaces);
    for (const TypeRegistration &t : unit.types) {
        switch (t.kind) {
        case TypeRegistration::Class:
            types.registerXSClass(*t.contract, t.contract->ns->uri(), text(t.contract->name), text(t.contract->name));
            break;
        // Differs from Class only in the last argument, left empty instead of repeating the name.
        case TypeRegistration::ElementForm:
            types.registerXSClass(*t.contract, t.contract->ns->uri(), text(t.contract->name), {});
            break;
        // Registers no class, only the item names of its list members that have one.
        case TypeRegistration::ItemNames:
            for (const MemberInfo &m : t.contract->memberSpan())
                if (m.kind == ValueKind::List && m.itemName)
                    types.registerExternalPropName(*t.contract, text(m.name),
                                                   QStringLiteral("[ArrayItemName=\"%1\"]").arg(text(m.itemName)));
            break;
        case TypeRegistration::List:
            types.registerXSInfo(*t.list, t.list->ns->uri(), text(t.list->name));
            break;
        case TypeRegistration::Enum:
            types.registerXSInfo(*t.enumeration, t.enumeration->ns->uri(), text(t.enumeration->name));
            break;
        case TypeRegistration::Simple:
            types.registerXSInfo(*t.simple, t.simple->ns->uri(), text(t.simple->name));
            break;
        }
    }
}

void registerSoapClients()
{
    // run-once counters of the units: a unit works only when its counter was 0
    static std::vector<int> counters(SoapCatalog::units().size(), 0);
    static std::mutex lock;
    std::lock_guard guard(lock);
    size_t i = 0;
    for (const UnitInfo &unit : SoapCatalog::units()) {
        // The first call finds 0, leaves -1 and registers the unit; the next finds -1 and skips
        // it. The counter drops before registerUnit runs, so a unit whose registration throws is
        // not tried again. The lock keeps concurrent callers waiting until the whole pass is over.
        if (counters[i]-- == 0)
            registerUnit(unit, InvokableRegistry::global(), RemotableTypeRegistry::global());
        ++i;
    }
}
