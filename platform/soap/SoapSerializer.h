#pragma once

#include "platform/soap/Remotable.h"
#include "platform/soap/RemotableTypeRegistry.h"
#include "platform/soap/XmlNode.h"

#include <QHash>
#include <QXmlStreamWriter>

// What the serializer needs to know of a member, parameter or result.
struct ValueShape
{
    ValueKind kind = ValueKind::String;
    const ContractInfo *contract = nullptr;
    const EnumInfo *enumeration = nullptr;
    const ListInfo *list = nullptr;
    QString itemName;      // list item element name; empty: the item type's name
    QString contentNs;     // namespace of list items; empty: the array type's namespace
    std::uint8_t flags = 0;

    static ValueShape ofMember(const MemberInfo &m, const QString &registeredItemName);
    static ValueShape ofParam(const ParamInfo &p);
    QString defaultItemName() const;
};

// Writes values as XML elements, document/literal by default; in encoded mode (rpc style,
// SOAP 1.1 section 5) every element also carries its xsi:type, arrays their soapenc:arrayType, and the
// parts of structs and arrays are unqualified.
class SoapWriter
{
public:
    SoapWriter(QXmlStreamWriter &writer, const RemotableTypeRegistry &types, bool encoded = false);

    // An element named name in ns (empty ns: unqualified) holding v.
    void writeValue(const QString &ns, const QString &name, const ValueShape &shape, const SoapValue &v);
    // The members of a contract, in wire order, as children of the current element.
    void writeMembers(const Remotable &contract);

    static QString scalarText(ValueKind kind, const EnumInfo *enumeration, const QVariant &v);

private:
    void writeList(const ValueShape &shape, const SoapValue &v, const QString &itemNs, bool unbounded,
                   const QString &runNs, const QString &runName);
    void writeNil();
    void writeDocument(const QDomDocument &doc);
    // encoded mode only: xsi:type and soapenc:arrayType
    void writeType(const QString &ns, const QString &name);
    void writeContractType(const ContractInfo &info);
    void writeArrayType(const QString &ns, const QString &itemType, qsizetype count);
    QString typeName(const QString &ns, const QString &name); // a QName, declaring its prefix where needed
    QString xsdType(ValueKind kind) const;

    QXmlStreamWriter &m_w;
    const RemotableTypeRegistry &m_types;
    bool m_encoded;
    QHash<QString, QString> m_typePrefixes; // namespace -> prefix
};

class SoapReader
{
public:
    explicit SoapReader(const RemotableTypeRegistry &types) : m_types(types) {}

    SoapValue readValue(const XmlNode &node, const ValueShape &shape) const;
    void readMembers(const XmlNode &node, Remotable &contract) const;

    static QVariant scalarValue(ValueKind kind, const EnumInfo *enumeration, const XmlNode &node);

private:
    ValueShape itemShape(const ValueShape &listShape) const;

    const RemotableTypeRegistry &m_types;
};
