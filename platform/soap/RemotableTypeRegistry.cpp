/*
 * Maps pairs of namespace and XML name to the descriptors of contracts, lists, enumerations and
 * simple types, and keeps list item names by member and an XML name by contract. Registrations
 * fill these tables and count themselves under one mutex, which the lookups take too. Descriptors
 * are stored by address and must outlive their use here. The option parser also serves
 * InvokableRegistry.
 */
#include "platform/soap/RemotableTypeRegistry.h"

#include <QRegularExpression>

QHash<QString, QString> parseRegistrationOptions(const QString &options)
{
    // Finds the name="value" pairs and passes over brackets and commas: [Namespace="urn:x",
    // ArrayItemName="item"] gives two entries. A value cannot contain a quote, a repeated name
    // keeps its last value, and text without pairs gives an empty hash.
    static const QRegularExpression re(QStringLiteral("(\\w+)\\s*=\\s*\"([^\"]*)\""));
    QHash<QString, QString> out;
    for (auto it = re.globalMatch(options); it.hasNext();) {
        const auto m = it.next();
        out.insert(m.captured(1), m.captured(2));
    }
    return out;
}

namespace {
QString memberKey(const ContractInfo &type, const QString &member)
{
    // The descriptor's address keeps members of the same name in different contracts apart; hex
    // digits contain no slash, so the two parts cannot run together.
    return QString::number(quintptr(&type), 16) + QLatin1Char('/') + member;
}
} // namespace

RemotableTypeRegistry &RemotableTypeRegistry::global()
{
    static RemotableTypeRegistry registry;
    return registry;
}

void RemotableTypeRegistry::registerXSClass(const ContractInfo &type, const QString &ns, const QString &name,
                                            const QString &externalName, bool, bool)
{
    std::lock_guard guard(m_lock);
    ++m_calls.xsClass;
    const QString xml = externalName.isEmpty() ? name : externalName;
    // Only a registration without an external name marks the pair as having an element form; one
    // with an external name leaves an earlier mark in place.
    if (externalName.isEmpty())
        m_elementForms.insert(key(ns, xml), true);
    // The first registration wins in both tables. A contract registered as "Order" and then as
    // "OrderType" is found under both names, but xmlName keeps answering "Order".
    if (!m_contracts.contains(key(ns, xml)))
        m_contracts.insert(key(ns, xml), &type);
    if (!m_contractNames.contains(&type))
        m_contractNames.insert(&type, xml);
}

void RemotableTypeRegistry::registerXSInfo(const ListInfo &type, const QString &ns, const QString &name,
                                           const QString &externalName)
{
    std::lock_guard guard(m_lock);
    ++m_calls.xsInfo;
    // Unlike for contracts, insert replaces, so the last list registered under a pair wins; the
    // enumerations and simple types below behave the same.
    m_lists.insert(key(ns, externalName.isEmpty() ? name : externalName), &type);
}

void RemotableTypeRegistry::registerXSInfo(const EnumInfo &type, const QString &ns, const QString &name,
                                           const QString &externalName)
{
    std::lock_guard guard(m_lock);
    ++m_calls.xsInfo;
    m_enums.insert(key(ns, externalName.isEmpty() ? name : externalName), &type);
}

void RemotableTypeRegistry::registerXSInfo(const SimpleTypeInfo &type, const QString &ns, const QString &name,
                                           const QString &externalName)
{
    std::lock_guard guard(m_lock);
    ++m_calls.xsInfo;
    m_simples.insert(key(ns, externalName.isEmpty() ? name : externalName), &type);
}

void RemotableTypeRegistry::registerExternalPropName(const ContractInfo &type, const QString &member,
                                                     const QString &options)
{
    const QString item = parseRegistrationOptions(options).value(QStringLiteral("ArrayItemName"));
    std::lock_guard guard(m_lock);
    ++m_calls.externalPropName;
    // Options without an item name are counted but store nothing, so they do not wipe a name
    // registered earlier.
    if (!item.isEmpty())
        m_itemNames.insert(memberKey(type, member), item);
}

const ContractInfo *RemotableTypeRegistry::findContract(const QString &ns, const QString &name) const
{
    std::lock_guard guard(m_lock);
    // An unknown pair gives a null pointer, the default of value(); the other find methods rely on
    // the same.
    return m_contracts.value(key(ns, name));
}

bool RemotableTypeRegistry::hasElementForm(const QString &ns, const QString &name) const
{
    std::lock_guard guard(m_lock);
    return m_elementForms.contains(key(ns, name));
}

const ListInfo *RemotableTypeRegistry::findList(const QString &ns, const QString &name) const
{
    std::lock_guard guard(m_lock);
    return m_lists.value(key(ns, name));
}

const EnumInfo *RemotableTypeRegistry::findEnum(const QString &ns, const QString &name) const
{
    std::lock_guard guard(m_lock);
    return m_enums.value(key(ns, name));
}

const SimpleTypeInfo *RemotableTypeRegistry::findSimple(const QString &ns, const QString &name) const
{
    std::lock_guard guard(m_lock);
    return m_simples.value(key(ns, name));
}

QString RemotableTypeRegistry::itemName(const ContractInfo &type, const char *member) const
{
    std::lock_guard guard(m_lock);
    // An empty result means that no item name was registered for this member.
    return m_itemNames.value(memberKey(type, QString::fromLatin1(member)));
}

QString RemotableTypeRegistry::xmlName(const ContractInfo &type) const
{
    std::lock_guard guard(m_lock);
    // A contract that was never registered falls back to the name in its descriptor.
    return m_contractNames.value(&type, QString::fromUtf8(type.name));
}

int RemotableTypeRegistry::contractCount() const
{
    std::lock_guard guard(m_lock);
    // Counts distinct pairs, not contracts or calls: one contract under two names counts twice,
    // the same registration repeated counts once.
    return int(m_contracts.size());
}

int RemotableTypeRegistry::listCount() const
{
    std::lock_guard guard(m_lock);
    return int(m_lists.size());
}

int RemotableTypeRegistry::enumCount() const
{
    std::lock_guard guard(m_lock);
    return int(m_enums.size());
}

int RemotableTypeRegistry::simpleCount() const
{
    std::lock_guard guard(m_lock);
    return int(m_simples.size());
}

RemotableTypeRegistry::Counts RemotableTypeRegistry::calls() const
{
    std::lock_guard guard(m_lock);
    // The copy is made under the lock, so all counters belong to the same moment.
    return m_calls;
}
