/*
 * Stores a contract's member values in a vector parallel to the descriptor's members, and lists of
 * such contracts. Writes go through set, which checks the value against the member's kind, turns a
 * null object into no value and hands back the old one; the typed setters and getters build on set
 * and value. Equality goes down into nested contracts and lists. Destruction releases owned
 * objects in a fixed order and reports contracts and lists to ReleaseObserver.
 */
#include "platform/soap/Remotable.h"

ContractList::~ContractList()
{
    // Releasing here, and not in the vector's own destructor, makes the elements report themselves
    // before the list does.
    release();
    ReleaseObserver::notify(this, "list");
}

void ContractList::append(std::unique_ptr<Remotable> item)
{
    // Types are compared by descriptor address, not by name. An empty item always passes, and a
    // list without an item type takes any contract.
    if (item && m_itemType && &item->info() != m_itemType)
        throw SoapError(std::string("list of ") + m_itemType->name + " cannot hold " + item->info().name);
    m_items.push_back(std::move(item));
}

void ContractList::release()
{
    for (auto &slot : m_items) {
        // The slot is already null while the element's destructor runs, so code reached from there
        // cannot find a half-destroyed object in the list.
        std::unique_ptr<Remotable> item = std::move(slot);
        item.reset();
    }
    m_items.clear();
}

bool hasValue(const SoapValue &v)
{
    return std::visit([](const auto &x) -> bool {
        using T = std::decay_t<decltype(x)>;
        // A QVariant counts as a value even when it is itself null; a pointer counts only when it
        // points to something.
        if constexpr (std::is_same_v<T, std::monostate>)
            return false;
        else if constexpr (std::is_same_v<T, QVariant>)
            return true;
        else
            return bool(x);
    }, v);
}

namespace {

// Order matters and empty slots count: two lists with a null in the same place match, while a null
// against an element does not. The lists' item types are not compared.
bool listEquals(const ContractList &a, const ContractList &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const Remotable *x = a.at(i), *y = b.at(i);
        if (bool(x) != bool(y) || (x && !(*x == *y)))
            return false;
    }
    return true;
}

} // namespace

bool soapValueEquals(const SoapValue &a, const SoapValue &b)
{
    if (a.index() != b.index())
        return false;
    return std::visit([&b](const auto &x) -> bool {
        using T = std::decay_t<decltype(x)>;
        // The equal indexes checked above guarantee that b holds a T too, so this get cannot
        // throw. Documents are then compared by their text, without added line breaks, and the
        // other owned objects by content rather than address.
        const T &y = std::get<T>(b);
        if constexpr (std::is_same_v<T, std::monostate>)
            return true;
        else if constexpr (std::is_same_v<T, QVariant>)
            return x == y;
        else if constexpr (std::is_same_v<T, std::shared_ptr<QDomDocument>>)
            return bool(x) == bool(y) && (!x || x->toString(-1) == y->toString(-1));
        else if constexpr (std::is_same_v<T, std::unique_ptr<ContractList>>)
            return bool(x) == bool(y) && (!x || listEquals(*x, *y));
        else
            return bool(x) == bool(y) && (!x || *x == *y);
    }, a);
}

void checkValueFits(ValueKind kind, const ContractInfo *contract, const ListInfo *list, const SoapValue &v,
                    const char *what)
{
    auto fail = [what]() { throw SoapError(std::string("value does not fit ") + what); };
    // No value fits every kind, which is what lets a member be set to nil.
    if (!hasValue(v))
        return;
    switch (kind) {
    case ValueKind::Contract: {
        const auto *p = std::get_if<std::unique_ptr<Remotable>>(&v);
        // The descriptor address must match exactly; a null contract descriptor accepts any
        // contract.
        if (!p || (*p && contract && &(*p)->info() != contract))
            fail();
        break;
    }
    case ValueKind::Decimal:
        if (!std::holds_alternative<std::unique_ptr<XsDecimal>>(v)) fail();
        break;
    case ValueKind::DateTime:
        if (!std::holds_alternative<std::unique_ptr<XsDateTime>>(v)) fail();
        break;
    case ValueKind::XmlDocument:
        if (!std::holds_alternative<std::shared_ptr<QDomDocument>>(v)) fail();
        break;
    case ValueKind::List:
        // Lists come in two shapes: contracts in a ContractList, simple values in a QVariantList.
        // A ContractList without an item type is accepted for any contract list, and the elements
        // of a QVariantList are not looked at.
        if (list && list->holdsContracts()) {
            const auto *p = std::get_if<std::unique_ptr<ContractList>>(&v);
            if (!p || (*p && (*p)->itemType() && (*p)->itemType() != list->itemContract))
                fail();
        } else {
            const auto *p = std::get_if<QVariant>(&v);
            if (!p || p->typeId() != QMetaType::QVariantList)
                fail();
        }
        break;
    case ValueKind::Bytes: {
        const auto *p = std::get_if<QVariant>(&v);
        if (!p || p->typeId() != QMetaType::QByteArray) fail();
        break;
    }
    case ValueKind::AnyType: {
        const auto *p = std::get_if<QVariant>(&v);
        if (!p || p->typeId() != qMetaTypeId<XsAnyValue>()) fail();
        break;
    }
    // The remaining kinds only have to arrive in a QVariant; the type inside it is not checked
    // here.
    default:
        if (!std::holds_alternative<QVariant>(v))
            fail();
    }
}

// Every member starts with no value and unspecified. The descriptor is kept by address, so it must
// outlive the record.
Remotable::Remotable(const ContractInfo &info)
    : m_info(&info), m_values(size_t(info.memberCount)), m_specified(size_t(info.memberCount), false)
{
}

// Release order: every list of contracts in member order (each element, then the list), then every
// other owned member in member order, then the record itself.
Remotable::~Remotable()
{
    for (int i = 0; i < m_info->memberCount; ++i) {
        if (auto *p = std::get_if<std::unique_ptr<ContractList>>(&m_values[size_t(i)]); p && *p) {
            std::unique_ptr<ContractList> list = std::move(*p);
            // A moved-from variant still holds a null pointer; resetting it makes the member read
            // as having no value while its list is being released.
            m_values[size_t(i)] = std::monostate{};
            list->release();
            list.reset();
        }
    }
    // Plain QVariant members are skipped here and go with m_values after the body. For a document
    // only this record's reference is dropped, so it lives on if someone else shares it.
    for (int i = 0; i < m_info->memberCount; ++i) {
        SoapValue &slot = m_values[size_t(i)];
        if (std::holds_alternative<std::unique_ptr<Remotable>>(slot) || std::holds_alternative<std::unique_ptr<XsDecimal>>(slot)
            || std::holds_alternative<std::unique_ptr<XsDateTime>>(slot)
            || std::holds_alternative<std::shared_ptr<QDomDocument>>(slot)) {
            SoapValue owned = std::move(slot);
            slot = std::monostate{};
            owned = std::monostate{};
        }
    }
    ReleaseObserver::notify(this, "contract");
}

int Remotable::memberIndex(QStringView name) const
{
    const int i = m_info->indexOf(name);
    if (i < 0)
        throw SoapError(std::string(m_info->name) + " has no member " + name.toString().toStdString());
    return i;
}

SoapValue Remotable::set(int i, SoapValue v)
{
    // The index must be valid, as memberIndex returns it: the descriptor array is read before at()
    // below checks the range.
    const MemberInfo &m = m_info->members[i];
    // Throws before anything is changed, so a refused value leaves the old one and the specified
    // flag as they were.
    checkValueFits(m.kind, m.contract, m.list, v, m.name);
    if (!hasValue(v))
        v = std::monostate{}; // a null object is no value: written nil, read back as none
    SoapValue old = std::exchange(m_values.at(size_t(i)), std::move(v));
    // Set even when the value is none: a member set to nil thus differs from one never touched,
    // also in operator==.
    m_specified[size_t(i)] = true;
    return old;
}

QString Remotable::text(QStringView name) const
{
    const auto *v = std::get_if<QVariant>(&value(name));
    return v ? v->toString() : QString();
}

void Remotable::setNumber(QStringView name, qint64 number)
{
    const int i = memberIndex(name);
    // The number is narrowed to the member's width, so the QVariant holds that type; a value out
    // of range wraps, 300 in an unsignedByte member becoming 44.
    switch (m_info->members[i].kind) {
    case ValueKind::Int: set(i, QVariant(int(number))); break;
    case ValueKind::Long: set(i, QVariant(qlonglong(number))); break;
    case ValueKind::Short: set(i, QVariant::fromValue(short(number))); break;
    case ValueKind::UnsignedByte: set(i, QVariant::fromValue(uchar(number))); break;
    default: throw SoapError(std::string(m_info->members[i].name) + " is not an integer member");
    }
}

qint64 Remotable::number(QStringView name) const
{
    const auto *v = std::get_if<QVariant>(&value(name));
    // A member with no value also gives 0; isSpecified or hasValue tells the cases apart.
    return v ? v->toLongLong() : 0;
}

void Remotable::setEnum(QStringView name, const QString &wireName)
{
    const int i = memberIndex(name);
    const EnumInfo *e = m_info->members[i].enumeration;
    // What is stored is the position of the name in the enumeration's value table; a member that
    // is no enumeration ends in the same error as an unknown name.
    const int ordinal = e ? e->indexOf(wireName) : -1;
    if (ordinal < 0)
        throw SoapError("no value " + wireName.toStdString() + " for " + m_info->members[i].name);
    set(i, QVariant(ordinal));
}

QString Remotable::enumName(QStringView name) const
{
    const int i = memberIndex(name);
    const auto *v = std::get_if<QVariant>(&value(i));
    const EnumInfo *e = m_info->members[i].enumeration;
    // Without a value the ordinal is taken as 0, so the first name of the enumeration is returned;
    // an ordinal outside the table gives an empty string.
    const int ordinal = v ? v->toInt() : 0;
    return e && ordinal >= 0 && ordinal < e->valueCount ? QString::fromUtf8(e->values[ordinal]) : QString();
}

Remotable *Remotable::contract(QStringView name) const
{
    const auto *p = std::get_if<std::unique_ptr<Remotable>>(&value(name));
    // The record keeps ownership; the pointer ends with the stored contract. Null stands for no
    // value as well as for a member of another kind.
    return p ? p->get() : nullptr;
}

ContractList *Remotable::list(QStringView name) const
{
    const auto *p = std::get_if<std::unique_ptr<ContractList>>(&value(name));
    return p ? p->get() : nullptr;
}

bool Remotable::operator==(const Remotable &other) const
{
    if (m_info != other.m_info || m_specified != other.m_specified)
        return false;
    for (size_t i = 0; i < m_values.size(); ++i)
        if (!soapValueEquals(m_values[i], other.m_values[i]))
            return false;
    return true;
}
