#pragma once

#include <QString>

// The fixed beginnings of the outside services' XML namespaces. They are compiled in (no file or
// table is read); the hosts are those the services' schemas use. Tests may point them elsewhere
// before anything is registered.
struct SoapSettings
{
    enum Key {
        ServiceNamespace,          // scheme, host and "/"
        DataContractNamespaceBase, // scheme, host and "/2004/07/"
        StandardSchemaBase,        // scheme and host, no path
        FleetServiceNamespace,     // scheme, host and "/sivirafull/Service.asmx"
        PaymentServiceNamespace,   // scheme and host, no path
        TraceServiceNamespace,     // scheme, host and "/"
        None,                      // a namespace given whole (URNs)
        KeyCount
    };

    static QString value(Key key);
    static void setValue(Key key, const QString &value);
    static Key keyByName(const QString &name); // KeyCount when unknown
    static const char *name(Key key);
};
