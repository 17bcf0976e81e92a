#pragma once

#include "platform/soap/TypeInfo.h"
#include "platform/soap/XsTypes.h"

#include <QDomDocument>
#include <QVariant>

#include <memory>
#include <variant>
#include <vector>

class Remotable;
class ContractList;

// One value of a member, parameter or result. std::monostate is "no value" (a nil element).
// Scalars, enumeration ordinals (int), anyType values, lists of simple values (QVariantList) and
// byte streams (QByteArray) travel in the QVariant; owned objects in the unique pointers.
using SoapValue = std::variant<std::monostate, QVariant, std::unique_ptr<Remotable>,
                               std::unique_ptr<XsDecimal>, std::unique_ptr<XsDateTime>,
                               std::unique_ptr<ContractList>, std::shared_ptr<QDomDocument>>;

bool soapValueEquals(const SoapValue &a, const SoapValue &b);
bool hasValue(const SoapValue &v);

// An ordered list of contracts that owns its elements; a slot may be empty.
class ContractList
{
public:
    explicit ContractList(const ContractInfo *itemType = nullptr) : m_itemType(itemType) {}
    ~ContractList();
    ContractList(const ContractList &) = delete;
    ContractList &operator=(const ContractList &) = delete;

    const ContractInfo *itemType() const { return m_itemType; }
    void append(std::unique_ptr<Remotable> item);
    int size() const { return int(m_items.size()); }
    Remotable *at(int i) const { return m_items.at(size_t(i)).get(); }
    std::unique_ptr<Remotable> take(int i) { return std::move(m_items.at(size_t(i))); }
    // Releases each element in list order (its slot emptied first), then empties the list.
    void release();

private:
    const ContractInfo *m_itemType;
    std::vector<std::unique_ptr<Remotable>> m_items;
};

// A data contract: one record whose members the contract's descriptor lists in wire order.
// Setting a member stores the value and marks it specified; a replaced owned object goes back to
// the caller. The record owns nested contracts, decimal and date-time holders, lists of contracts
// with their elements and its document reference, and releases them in a fixed order (see the
// destructor).
class Remotable
{
public:
    explicit Remotable(const ContractInfo &info);
    virtual ~Remotable();
    Remotable(const Remotable &) = delete;
    Remotable &operator=(const Remotable &) = delete;

    const ContractInfo &info() const { return *m_info; }
    int memberIndex(QStringView name) const; // throws SoapError for an unknown member
    const MemberInfo &member(int i) const { return m_info->members[i]; }

    bool isSpecified(int i) const { return m_specified.at(size_t(i)); }
    bool isSpecified(QStringView name) const { return isSpecified(memberIndex(name)); }
    const SoapValue &value(int i) const { return m_values.at(size_t(i)); }
    const SoapValue &value(QStringView name) const { return value(memberIndex(name)); }

    // Stores v (which must fit the member's type) and marks the member specified. Returns what it
    // replaced, so the caller keeps ownership of a replaced object.
    SoapValue set(int i, SoapValue v);
    SoapValue set(QStringView name, SoapValue v) { return set(memberIndex(name), std::move(v)); }

    // Typed conveniences for callers and tests.
    void setText(QStringView name, const QString &text) { set(name, QVariant(text)); }
    QString text(QStringView name) const;
    void setNumber(QStringView name, qint64 number); // int, long, short or unsignedByte member
    qint64 number(QStringView name) const;
    void setEnum(QStringView name, const QString &wireName);
    QString enumName(QStringView name) const;
    Remotable *contract(QStringView name) const;
    ContractList *list(QStringView name) const;

    bool operator==(const Remotable &other) const;

private:
    const ContractInfo *m_info;
    std::vector<SoapValue> m_values;
    std::vector<bool> m_specified;
};

// Checks that v fits a value of the given shape; throws SoapError otherwise.
void checkValueFits(ValueKind kind, const ContractInfo *contract, const ListInfo *list, const SoapValue &v,
                    const char *what);
