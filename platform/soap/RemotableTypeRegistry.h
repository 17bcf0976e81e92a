#pragma once

#include "platform/soap/TypeInfo.h"

#include <QHash>
#include <QString>

#include <mutex>

// The registry of XML types: contracts, list types and enumerations, each found by its namespace
// and XML name together (several services reuse a name in different namespaces).
class RemotableTypeRegistry
{
public:
    struct Counts
    {
        int xsClass = 0;          // calls, element forms included
        int xsInfo = 0;
        int externalPropName = 0;
    };

    static RemotableTypeRegistry &global();

    // externalName empty registers the element form of the contract.
    void registerXSClass(const ContractInfo &type, const QString &ns, const QString &name,
                         const QString &externalName, bool isScalar = false, bool multiRefDefault = true);
    void registerXSInfo(const ListInfo &type, const QString &ns, const QString &name, const QString &externalName = {});
    void registerXSInfo(const EnumInfo &type, const QString &ns, const QString &name, const QString &externalName = {});
    void registerXSInfo(const SimpleTypeInfo &type, const QString &ns, const QString &name, const QString &externalName = {});
    // options: [ArrayItemName="Motorista"]
    void registerExternalPropName(const ContractInfo &type, const QString &member, const QString &options);

    const ContractInfo *findContract(const QString &ns, const QString &name) const;
    bool hasElementForm(const QString &ns, const QString &name) const;
    const ListInfo *findList(const QString &ns, const QString &name) const;
    const EnumInfo *findEnum(const QString &ns, const QString &name) const;
    const SimpleTypeInfo *findSimple(const QString &ns, const QString &name) const;
    // The registered item element name of a list member, or empty when none was registered.
    QString itemName(const ContractInfo &type, const char *member) const;
    // Registered XML name and namespace of a contract (falls back to its descriptor).
    QString xmlName(const ContractInfo &type) const;

    int contractCount() const;
    int listCount() const;
    int enumCount() const;
    int simpleCount() const;
    Counts calls() const;

private:
    using Key = QString; // namespace + '\n' + name
    static Key key(const QString &ns, const QString &name) { return ns + QLatin1Char('\n') + name; }

    mutable std::mutex m_lock;
    QHash<Key, const ContractInfo *> m_contracts;
    QHash<Key, bool> m_elementForms;
    QHash<const ContractInfo *, QString> m_contractNames;
    QHash<Key, const ListInfo *> m_lists;
    QHash<Key, const EnumInfo *> m_enums;
    QHash<Key, const SimpleTypeInfo *> m_simples;
    QHash<QString, QString> m_itemNames; // "<contract ptr>/<member>" -> item name
    Counts m_calls;
};

// Parses option texts of the form [Name="value", Other="value"].
QHash<QString, QString> parseRegistrationOptions(const QString &options);
