/*
 * Keeps a process-wide table of settings, one string per key, that starts from compiled-in
 * defaults and can be overwritten while the program runs. Reads and writes of the values share one
 * mutex and reads hand out copies, while the key names are constants and need no lock.
 */
#include "platform/soap/SoapSettings.h"

#include <array>
#include <mutex>

namespace {

struct Entry { const char *name; const char *defaultValue; };

// Row order must follow the Key enumeration, since a key's number is the index into both tables.
constexpr std::array<Entry, SoapSettings::KeyCount> entries{{
    {"ServiceNamespace", "http://tempuri.org/"},
    {"DataContractNamespaceBase", "http://schemas.datacontract.org/2004/07/"},
    {"StandardSchemaBase", "http://schemas.microsoft.com"},
    {"FleetServiceNamespace", "http://fleet.services.example/sivirafull/Service.asmx"},
    {"PaymentServiceNamespace", "http://payment.services.example"},
    {"TraceServiceNamespace", "http://trace.services.example/"},
    {"None", ""},
}};

std::mutex settingsLock;

std::array<QString, SoapSettings::KeyCount> &values()
{
    static std::array<QString, SoapSettings::KeyCount> v = [] {
        std::array<QString, SoapSettings::KeyCount> init;
        for (size_t i = 0; i < entries.size(); ++i)
            init[i] = QString::fromLatin1(entries[i].defaultValue);
        return init;
    }();
    return v;
}

} // namespace

QString SoapSettings::value(Key key)
{
    std::lock_guard guard(settingsLock);
    // at() throws std::out_of_range for KeyCount, which is what keyByName returns for an unknown
    // name.
    return values().at(key);
}

void SoapSettings::setValue(Key key, const QString &value)
{
    std::lock_guard guard(settingsLock);
    values().at(key) = value;
}

SoapSettings::Key SoapSettings::keyByName(const QString &name)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (name == QLatin1String(entries[i].name))
            return Key(i);
    return KeyCount;
}

const char *SoapSettings::name(Key key)
{
    return entries.at(key).name;
}
