/*
 * Converts between SoapValue trees and SOAP XML, steered by ValueShape, which joins a descriptor's
 * kind and type with registered names and flags. SoapWriter recurses from writeValue into
 * writeMembers and writeList, and adds type attributes in encoded style. SoapReader mirrors this
 * over parsed XmlNode trees with readValue and readMembers, and leaves the text of simple values
 * to scalarValue. Both ask the type registry for item names, so a list is written and recognised
 * under the same name. The writer also keeps one prefix per type namespace, so a single instance
 * should serve a whole message.
 */
#include "platform/soap/SoapSerializer.h"

#include <cmath>
#include <limits>

namespace {

// Used for the arrayType attribute; the stream writer resolves it to the prefix declared on the
// envelope.
const QString soapEncNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");

// An XML-document member holds one element: the member's own element when it refers to a global
// element, otherwise the one element inside it.
std::shared_ptr<QDomDocument> toDocument(const XmlNode &node, bool whole)
{
    // With whole false and a single child, that child becomes the document root; with no child or
    // several, the member's own element does, since a document can have only one root.
    const XmlNode &root = whole || node.children.size() != 1 ? node : *node.children.front();
    auto doc = std::make_shared<QDomDocument>();
    if (!doc->setContent(root.toXml(), true))
        throw SoapError("element " + node.name.toStdString() + " holds no XML document");
    return doc;
}

// Carries over only the kind and type. Flags and item name describe the list as a member, not its
// items, and keep their defaults.
ValueShape itemShapeOf(const ListInfo &list)
{
    ValueShape s;
    s.kind = list.itemKind;
    s.contract = list.itemContract;
    s.enumeration = list.itemEnum;
    return s;
}

} // namespace

// The content namespace is not set here, so a member list in document style falls back to its list
// type's own namespace in writeList.
ValueShape ValueShape::ofMember(const MemberInfo &m, const QString &registeredItemName)
{
    ValueShape s;
    s.kind = m.kind;
    s.contract = m.contract;
    s.enumeration = m.enumeration;
    s.list = m.list;
    s.itemName = registeredItemName;
    s.flags = m.flags;
    return s;
}

// Flags and item names are not part of a parameter's descriptor here; the invoker adds them from
// the registration.
ValueShape ValueShape::ofParam(const ParamInfo &p)
{
    ValueShape s;
    s.kind = p.kind;
    s.contract = p.contract;
    s.enumeration = p.enumeration;
    s.list = p.list;
    return s;
}

// Fallback for wrapped lists without a registered item name: items are named after their type, so
// a list of int holds elements called int.
QString ValueShape::defaultItemName() const
{
    if (!list)
        return QStringLiteral("item");
    switch (list->itemKind) {
    case ValueKind::Contract: return QString::fromUtf8(list->itemContract->name);
    case ValueKind::Enumeration: return QString::fromUtf8(list->itemEnum->name);
    case ValueKind::Int: return QStringLiteral("int");
    case ValueKind::AnyType: return QStringLiteral("anyType");
    default: return QStringLiteral("string");
    }
}

// Keeps references to the stream writer and the registry, so both must outlive this object.
SoapWriter::SoapWriter(QXmlStreamWriter &writer, const RemotableTypeRegistry &types, bool encoded)
    : m_w(writer), m_types(types), m_encoded(encoded)
{
}

// Gives the text form that SoapReader::scalarValue parses back. It writes no attributes; the
// caller has already put the type on the element.
QString SoapWriter::scalarText(ValueKind kind, const EnumInfo *enumeration, const QVariant &v)
{
    switch (kind) {
    case ValueKind::Boolean:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case ValueKind::Double: {
        const double d = v.toDouble();
        // XML Schema spells these values NaN, INF and -INF, which differs from what number
        // formatting gives.
        if (std::isnan(d)) return QStringLiteral("NaN");
        if (std::isinf(d)) return d > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
        // The shortest digits that read back as the same double, so 0.1 goes out as 0.1 and not
        // with a tail of rounding digits.
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case ValueKind::Int: case ValueKind::Long: case ValueKind::Short:
        return QString::number(v.toLongLong());
    case ValueKind::UnsignedByte:
        return QString::number(v.toUInt());
    case ValueKind::Enumeration: {
        // The value is an index into the descriptor's names: with three values, 0 to 2 are written
        // as names, while -1 and 3 throw.
        const int i = v.toInt();
        if (!enumeration || i < 0 || i >= enumeration->valueCount)
            throw SoapError("enumeration value out of range");
        return QString::fromUtf8(enumeration->values[i]);
    }
    case ValueKind::AnyType:
        return v.value<XsAnyValue>().text;
    case ValueKind::Bytes:
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

// Covers built-in schema types only; enumerations and contracts are announced under their own
// namespace and name by the callers.
QString SoapWriter::xsdType(ValueKind kind) const
{
    switch (kind) {
    case ValueKind::Int: return QStringLiteral("int");
    case ValueKind::Long: return QStringLiteral("long");
    case ValueKind::Short: return QStringLiteral("short");
    case ValueKind::UnsignedByte: return QStringLiteral("unsignedByte");
    case ValueKind::Double: return QStringLiteral("double");
    case ValueKind::Boolean: return QStringLiteral("boolean");
    case ValueKind::Decimal: return QStringLiteral("decimal");
    case ValueKind::DateTime: return QStringLiteral("dateTime");
    case ValueKind::Bytes: return QStringLiteral("base64Binary");
    default: return QStringLiteral("string");
    }
}

// Call it straight after the start element, since an attribute can be added only while the start
// tag is open.
void SoapWriter::writeNil()
{
    m_w.writeAttribute(QString::fromLatin1(xsiNamespace), QStringLiteral("nil"), QStringLiteral("true"));
}

// Returns the qualified name and, as a side effect, declares its prefix on the open element. It
// must therefore run before any content of that element is written.
QString SoapWriter::typeName(const QString &ns, const QString &name)
{
    if (ns == QLatin1String(xsdNamespace))
        return QStringLiteral("xsd:") + name; // declared on the envelope
    // one prefix per namespace for the whole message, so a redeclaration never shadows another
    auto it = m_typePrefixes.constFind(ns);
    // Numbering starts at 2 because ns1 is the service namespace in the request: the first type
    // namespace gets ns2, the next ns3.
    if (it == m_typePrefixes.cend())
        it = m_typePrefixes.insert(ns, QStringLiteral("ns%1").arg(m_typePrefixes.size() + 2));
    // Repeated on each use, because a declaration made on an earlier element ended with that
    // element.
    m_w.writeNamespace(ns, *it);
    return *it + QLatin1Char(':') + name;
}

// Document style carries no type attributes here, and then typeName is not called either, so no
// unused declarations appear.
void SoapWriter::writeType(const QString &ns, const QString &name)
{
    if (m_encoded)
        m_w.writeAttribute(QString::fromLatin1(xsiNamespace), QStringLiteral("type"), typeName(ns, name));
}

// Callers pass the descriptor of the value itself, not the one in the shape, so the type written
// is that of the object actually sent.
void SoapWriter::writeContractType(const ContractInfo &info)
{
    writeType(info.ns->uri(), m_types.xmlName(info));
}

namespace {

// Kinds that always hold a value in the record (zero, false, the first enumeration value), so
// they go out as that value even when nillable.
bool alwaysHoldsValue(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Int: case ValueKind::Long: case ValueKind::Short: case ValueKind::UnsignedByte:
    case ValueKind::Double: case ValueKind::Boolean: case ValueKind::Enumeration:
        return true;
    default:
        return false;
    }
}

} // namespace

// Copies the document as it stands, prefixes and declarations included: a schema names types by
// prefix inside attribute values, which a namespace-aware copy would break.
void SoapWriter::writeDocument(const QDomDocument &doc)
{
    // The -1 turns off indentation and line breaks, which would otherwise add whitespace to the
    // copied content.
    QXmlStreamReader r(doc.toString(-1));
    // With this off, xmlns declarations are reported as ordinary attributes, so the loop below
    // copies them along with the others.
    r.setNamespaceProcessing(false);
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            m_w.writeStartElement(r.qualifiedName().toString());
            for (const auto &a : r.attributes())
                m_w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            break;
        case QXmlStreamReader::EndElement:
            m_w.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            m_w.writeCharacters(r.text().toString());
            break;
        // Drops the document's own XML declaration, which may not appear in the middle of an
        // envelope; comments and processing instructions are dropped as well.
        default:
            break;
        }
    }
}

// Writes one value as an element, or as a bare run or document in the two cases handled first.
// Those return before the start element is opened, so an unset value there leaves nothing at all
// in the message.
void SoapWriter::writeValue(const QString &ns, const QString &name, const ValueShape &shape, const SoapValue &v)
{
    const QString elementNs = (shape.flags & MemberFlag::Unq) ? QString() : ns;
    if (shape.kind == ValueKind::List && (shape.flags & MemberFlag::Unb)) {
        // the run of items alone, each named like the member
        if (hasValue(v))
            writeList(shape, v, QString(), true, elementNs, shape.itemName.isEmpty() ? name : shape.itemName);
        return;
    }
    if (shape.kind == ValueKind::XmlDocument && (shape.flags & MemberFlag::Ref)) {
        // the member refers to a global element: the document's root is the member's element
        if (const auto *p = std::get_if<std::shared_ptr<QDomDocument>>(&v); p && *p)
            writeDocument(**p);
        return;
    }
    if (elementNs.isEmpty())
        m_w.writeStartElement(name);
    else
        m_w.writeStartElement(elementNs, name);

    // An unset nillable string becomes an empty element marked nil, while an unset nillable int
    // goes on to the switch and is written as 0.
    if (!hasValue(v) && (shape.flags & MemberFlag::Nil) && !alwaysHoldsValue(shape.kind)) {
        writeNil();
        m_w.writeEndElement();
        return;
    }
    const QString xsd = QString::fromLatin1(xsdNamespace);
    switch (shape.kind) {
    case ValueKind::Contract:
        // An unset contract that is not nillable leaves an empty element without a type.
        if (const auto *p = std::get_if<std::unique_ptr<Remotable>>(&v); p && *p) {
            writeContractType((*p)->info());
            writeMembers(**p);
        }
        break;
    case ValueKind::List:
        // The content namespace of a parameter qualifies the items, not this wrapper element.
        writeList(shape, v, shape.contentNs, false, {}, {});
        break;
    case ValueKind::Decimal: {
        const auto *p = std::get_if<std::unique_ptr<XsDecimal>>(&v);
        writeType(xsd, QStringLiteral("decimal"));
        m_w.writeCharacters(p && *p ? (*p)->toString() : QStringLiteral("0"));
        break;
    }
    case ValueKind::DateTime: {
        // a plain date-time member without a holder goes out as the schema's lowest value
        const auto *p = std::get_if<std::unique_ptr<XsDateTime>>(&v);
        writeType(xsd, QStringLiteral("dateTime"));
        m_w.writeCharacters(p && *p ? (*p)->toString() : XsDateTime().toString());
        break;
    }
    case ValueKind::XmlDocument:
        if (const auto *p = std::get_if<std::shared_ptr<QDomDocument>>(&v); p && *p)
            writeDocument(**p);
        break;
    case ValueKind::AnyType: {
        // the value names its own type, in either style
        const auto *p = std::get_if<QVariant>(&v);
        const XsAnyValue any = p ? p->value<XsAnyValue>() : XsAnyValue{};
        m_w.writeAttribute(QString::fromLatin1(xsiNamespace), QStringLiteral("type"), QStringLiteral("xsd:") + any.type);
        m_w.writeCharacters(any.text);
        break;
    }
    default: {
        // An unset string gives empty text. For numbers, booleans and enumerations the 0 stands
        // in, and scalarText turns it into 0, false or the first enumeration name.
        const auto *p = std::get_if<QVariant>(&v);
        if (shape.kind == ValueKind::Enumeration && shape.enumeration)
            writeType(shape.enumeration->ns->uri(), QString::fromUtf8(shape.enumeration->name));
        else
            writeType(xsd, xsdType(shape.kind));
        m_w.writeCharacters(p ? scalarText(shape.kind, shape.enumeration, *p)
                              : scalarText(shape.kind, shape.enumeration,
                                           shape.kind == ValueKind::String ? QVariant(QString()) : QVariant(0)));
    }
    }
    m_w.writeEndElement();
}

// The size is part of the start tag, so it must be known before the first item is written. Three
// items of type Item in the first type namespace give the arrayType ns2:Item[3].
void SoapWriter::writeArrayType(const QString &ns, const QString &itemType, qsizetype count)
{
    if (!m_encoded)
        return;
    m_w.writeAttribute(QString::fromLatin1(xsiNamespace), QStringLiteral("type"), QStringLiteral("SOAP-ENC:Array"));
    m_w.writeAttribute(soapEncNs, QStringLiteral("arrayType"), QStringLiteral("%1[%2]").arg(typeName(ns, itemType)).arg(count));
}

// Writes only the items. For a wrapped list the caller has opened the wrapper, and its start tag
// must still be open so the array attributes can go on it; for an unbounded one runNs and runName
// name each item.
void SoapWriter::writeList(const ValueShape &shape, const SoapValue &v, const QString &itemNs, bool unbounded,
                           const QString &runNs, const QString &runName)
{
    if (!shape.list)
        throw SoapError("list without a list type");
    const ValueShape item = itemShapeOf(*shape.list);
    // encoded arrays and structs carry their types in xsi:type; their parts are local, unqualified names
    const QString ns = unbounded ? runNs : m_encoded ? QString() : (itemNs.isEmpty() ? shape.list->ns->uri() : itemNs);
    const QString name = unbounded ? runName : (shape.itemName.isEmpty() ? shape.defaultItemName() : shape.itemName);
    if (shape.list->holdsContracts()) {
        const auto *p = std::get_if<std::unique_ptr<ContractList>>(&v);
        const int n = p && *p ? (*p)->size() : 0;
        // An unbounded run has no wrapper, so the attributes would land on the enclosing
        // contract's element if that tag were still open.
        if (!unbounded)
            writeArrayType(shape.list->itemContract->ns->uri(), m_types.xmlName(*shape.list->itemContract), n);
        for (int i = 0; i < n; ++i) {
            const Remotable *r = (*p)->at(i);
            if (ns.isEmpty())
                m_w.writeStartElement(name);
            else
                m_w.writeStartElement(ns, name);
            // A null entry is still written, as a nil element, so the number of items matches the
            // announced count and the others keep their positions.
            if (!r) {
                writeNil();
            } else {
                writeContractType(r->info());
                writeMembers(*r);
            }
            m_w.writeEndElement();
        }
        return;
    }
    const auto *p = std::get_if<QVariant>(&v);
    const QVariantList values = p ? p->toList() : QVariantList();
    if (!unbounded) {
        if (item.kind == ValueKind::Enumeration && item.enumeration)
            writeArrayType(item.enumeration->ns->uri(), QString::fromUtf8(item.enumeration->name), values.size());
        else
            writeArrayType(QString::fromLatin1(xsdNamespace), xsdType(item.kind), values.size());
    }
    // Simple items go back through writeValue with no member flags, so each gets its own element
    // and, in encoded style, its own type.
    for (const QVariant &value : values) {
        ValueShape s = item;
        s.flags = 0;
        writeValue(ns, name, s, SoapValue(value));
    }
}

// Members go out in descriptor order, which must match the schema because a sequence fixes the
// order of its elements. Each contract qualifies its members with its own namespace, so a nested
// contract may switch to another.
void SoapWriter::writeMembers(const Remotable &contract)
{
    const ContractInfo &info = contract.info();
    const QString ns = m_encoded ? QString() : info.ns->uri();
    for (int i = 0; i < info.memberCount; ++i) {
        const MemberInfo &m = info.members[i];
        // Only optional members can be left out. A required one without a value is still passed
        // on, and writeValue decides between nil, a default and an empty element.
        if (m.isOptional() && !contract.isSpecified(i))
            continue;
        const QString item = m.kind == ValueKind::List ? m_types.itemName(info, m.name) : QString();
        writeValue(ns, QString::fromUtf8(m.name), ValueShape::ofMember(m, item), contract.value(i));
    }
}

// Parses strictly: text that does not fit the kind raises an error naming the element, so an empty
// element for an int throws and does not become 0.
QVariant SoapReader::scalarValue(ValueKind kind, const EnumInfo *enumeration, const XmlNode &node)
{
    const QString t = node.text.trimmed();
    bool ok = true;
    QVariant out;
    switch (kind) {
    // Strings keep their surrounding blanks, unlike the kinds parsed from the trimmed text.
    case ValueKind::String: return QVariant(node.text);
    case ValueKind::Int: out = QVariant(t.toInt(&ok)); break;
    case ValueKind::Long: out = QVariant(t.toLongLong(&ok)); break;
    case ValueKind::Short: out = QVariant::fromValue(t.toShort(&ok)); break;
    case ValueKind::UnsignedByte: {
        // Parsed as a wider type and then checked, so 300 is refused and not cut down to 44.
        const uint u = t.toUInt(&ok);
        ok = ok && u <= 255;
        out = QVariant::fromValue(uchar(u));
        break;
    }
    case ValueKind::Double:
        if (t == QLatin1String("INF")) out = std::numeric_limits<double>::infinity();
        else if (t == QLatin1String("-INF")) out = -std::numeric_limits<double>::infinity();
        else if (t == QLatin1String("NaN")) out = std::numeric_limits<double>::quiet_NaN();
        else out = QVariant(t.toDouble(&ok));
        break;
    case ValueKind::Boolean:
        // XML Schema allows both the words and the digits 1 and 0.
        ok = t == QLatin1String("true") || t == QLatin1String("false") || t == QLatin1String("1") || t == QLatin1String("0");
        out = QVariant(t == QLatin1String("true") || t == QLatin1String("1"));
        break;
    case ValueKind::Enumeration: {
        // Reverses scalarText: the name becomes its index, and an unknown name gives -1 and so an
        // error.
        const int i = enumeration ? enumeration->indexOf(t) : -1;
        ok = i >= 0;
        out = QVariant(i);
        break;
    }
    case ValueKind::AnyType:
        // The element's declared type is kept beside the text; an element that names none is taken
        // as a string.
        return QVariant::fromValue(XsAnyValue{node.typeName.isEmpty() ? QStringLiteral("string") : node.typeName, node.text});
    case ValueKind::Bytes:
        // Characters outside the base64 alphabet are skipped, so data wrapped over several lines
        // still decodes.
        return QVariant(QByteArray::fromBase64(t.toLatin1()));
    default:
        return QVariant(node.text);
    }
    if (!ok)
        throw SoapError("element " + node.name.toStdString() + " holds no valid value: " + t.toStdString());
    return out;
}

// Needs a list type: readValue checks for one before it calls this.
ValueShape SoapReader::itemShape(const ValueShape &listShape) const
{
    return itemShapeOf(*listShape.list);
}

SoapValue SoapReader::readValue(const XmlNode &node, const ValueShape &shape) const
{
    // Tested before the kind, so a nil element gives monostate for every shape, and its content is
    // never parsed.
    if (node.nil)
        return std::monostate{};
    switch (shape.kind) {
    case ValueKind::Contract: {
        if (!shape.contract)
            throw SoapError("contract value without a type");
        auto r = std::make_unique<Remotable>(*shape.contract);
        readMembers(node, *r);
        return r;
    }
    case ValueKind::List: {
        if (!shape.list)
            throw SoapError("list value without a list type");
        const ValueShape item = itemShape(shape);
        if (shape.list->holdsContracts()) {
            auto list = std::make_unique<ContractList>(shape.list->itemContract);
            // Each child counts as an item whatever its name, so a service may name items
            // differently from the registration.
            for (const auto &c : node.children) {
                SoapValue v = readValue(*c, item);
                auto *p = std::get_if<std::unique_ptr<Remotable>>(&v);
                // A nil item yields no contract, and a null entry is appended in its place to keep
                // the positions of the rest.
                list->append(p ? std::move(*p) : nullptr);
            }
            return list;
        }
        QVariantList values;
        for (const auto &c : node.children)
            values.append(scalarValue(item.kind, item.enumeration, *c));
        return QVariant(values);
    }
    case ValueKind::Decimal:
        return std::make_unique<XsDecimal>(node.text);
    case ValueKind::DateTime:
        return std::make_unique<XsDateTime>(node.text);
    case ValueKind::XmlDocument:
        // readMembers converts document members itself and does not come here for them.
        throw SoapError("XML document values are read by the caller");
    default:
        return scalarValue(shape.kind, shape.enumeration, node);
    }
}

// Walks the elements present, not the descriptor, so their order does not matter and members
// absent from the reply are not touched. If a plain member occurs twice, the later value replaces
// the earlier one.
void SoapReader::readMembers(const XmlNode &node, Remotable &contract) const
{
    const ContractInfo &info = contract.info();
    for (const auto &c : node.children) {
        int i = info.indexOf(c->name);
        if (i < 0) {
            // an unbounded list is a run of elements named by its item name
            for (int k = 0; k < info.memberCount && i < 0; ++k)
                if ((info.members[k].flags & MemberFlag::Unb) && m_types.itemName(info, info.members[k].name) == c->name)
                    i = k;
            if (i < 0)
                continue; // a member this client does not know
        }
        const MemberInfo &m = info.members[i];
        const ValueShape shape = ValueShape::ofMember(m, m.kind == ValueKind::List ? m_types.itemName(info, m.name) : QString());
        // Each element of a run is a single item, so it is added to what earlier elements left in
        // the member instead of replacing it.
        if (m.kind == ValueKind::List && (m.flags & MemberFlag::Unb)) {
            const ValueShape item = itemShape(shape);
            if (m.list->holdsContracts()) {
                ContractList *list = contract.list(QString::fromUtf8(m.name));
                if (!list) {
                    // The first item creates the list. Ownership passes to the contract, so the
                    // pointer is fetched again from there before appending.
                    contract.set(i, std::make_unique<ContractList>(m.list->itemContract));
                    list = contract.list(QString::fromUtf8(m.name));
                }
                SoapValue v = readValue(*c, item);
                auto *p = std::get_if<std::unique_ptr<Remotable>>(&v);
                list->append(p ? std::move(*p) : nullptr);
            } else {
                // A simple list is copied out, extended and stored again: elements 1, 2 and 3
                // leave [1], then [1, 2], then [1, 2, 3].
                const auto *old = std::get_if<QVariant>(&contract.value(i));
                QVariantList values = old ? old->toList() : QVariantList();
                values.append(scalarValue(item.kind, item.enumeration, *c));
                contract.set(i, QVariant(values));
            }
            continue;
        }
        // Handled before the general case, because readValue refuses documents.
        if (m.kind == ValueKind::XmlDocument) {
            // a referenced global element is the document itself; otherwise the member's element holds it
            const bool whole = (m.flags & MemberFlag::Ref) != 0;
            contract.set(i, c->nil ? SoapValue(std::monostate{}) : SoapValue(toDocument(*c, whole)));
            continue;
        }
        contract.set(i, readValue(*c, shape));
    }
}
