#pragma once

#include "platform/soap/SoapSettings.h"

#include <QString>

#include <cstdint>
#include <span>

// Descriptors of the XML types that the service clients exchange. They are plain constant data
// (the client units' tables are generated into static arrays) and refer to each other by pointer,
// so a contract may name one that is declared after it.

enum class ValueKind : std::uint8_t {
    String, Int, Long, Short, UnsignedByte, Double, Boolean,
    Decimal,     // owned XsDecimal holder
    DateTime,    // owned XsDateTime holder
    AnyType,     // XsAnyValue
    XmlDocument, // counted reference to a parsed document
    Contract,    // owned nested Remotable
    Enumeration, // ordinal of the value
    List,        // see ListInfo
    Bytes,       // a byte sequence (the streamed body of uploads), base64Binary on the wire
};

namespace MemberFlag {
enum : std::uint8_t {
    Opt = 1,  // written only while specified
    Nil = 2,  // may stand empty, marked xsi:nil
    Unb = 4,  // list written as the run of its items, no wrapping element
    Unq = 8,  // element name without namespace
    Ref = 16, // reference to a global element
};
}

struct NamespaceInfo
{
    const char *label;
    SoapSettings::Key base;
    const char *rest; // appended to the setting's value

    QString uri() const { return SoapSettings::value(base) + QString::fromUtf8(rest); }
};

struct EnumInfo
{
    const NamespaceInfo *ns;
    const char *name;
    const char *const *values; // wire names in declared order; UTF-8
    int valueCount;

    int indexOf(const QString &wire) const
    {
        for (int i = 0; i < valueCount; ++i)
            if (wire == QString::fromUtf8(values[i]))
                return i;
        return -1;
    }
};

// A simple type registered under a name of its own (a string result type, say); its values are
// those of the underlying kind.
struct SimpleTypeInfo
{
    const NamespaceInfo *ns;
    const char *name;
    ValueKind kind;
};

struct ContractInfo;

struct ListInfo
{
    const NamespaceInfo *ns;
    const char *name;
    ValueKind itemKind; // String, Int, AnyType, Enumeration, Contract or UnsignedByte's Bytes
    const ContractInfo *itemContract;
    const EnumInfo *itemEnum;

    bool holdsContracts() const { return itemKind == ValueKind::Contract; }
};

struct MemberInfo
{
    const char *name;
    ValueKind kind;
    const ContractInfo *contract; // Contract
    const EnumInfo *enumeration;  // Enumeration
    const ListInfo *list;         // List: the registered array type, which names the item type
    const char *itemName;         // List: registered item element name, or nullptr
    std::uint8_t flags;

    bool has(std::uint8_t flag) const { return (flags & flag) != 0; }
    bool isOptional() const { return has(MemberFlag::Opt); }
    bool owns() const;
};

struct ContractInfo
{
    const NamespaceInfo *ns;
    const char *name;
    const MemberInfo *members;
    int memberCount;

    std::span<const MemberInfo> memberSpan() const { return {members, size_t(memberCount)}; }
    int indexOf(QStringView member) const
    {
        for (int i = 0; i < memberCount; ++i)
            if (member == QLatin1String(members[i].name))
                return i;
        return -1;
    }
};

inline bool MemberInfo::owns() const
{
    switch (kind) {
    case ValueKind::Contract: case ValueKind::Decimal: case ValueKind::DateTime: case ValueKind::XmlDocument:
        return true;
    case ValueKind::List:
        return list && list->holdsContracts();
    default:
        return false;
    }
}

// The declared signature of an operation, as the interface declares it. What the registrations add
// (namespaces, item names, flags, result name) lives in the invokable registry.
struct ParamInfo
{
    enum Direction : std::uint8_t { In, InOut, Out };
    const char *name;
    ValueKind kind;
    const ContractInfo *contract;
    const EnumInfo *enumeration;
    const ListInfo *list;
    Direction direction;
};

struct OperationInfo
{
    const char *name;
    const ParamInfo *params;
    int paramCount;
    bool hasResult;
    ParamInfo result; // name unused; the registrations give the result element's name

    std::span<const ParamInfo> paramSpan() const { return {params, size_t(paramCount)}; }
};

struct InterfaceInfo
{
    const char *name;
    const char *guid;
    const OperationInfo *operations;
    int operationCount;

    std::span<const OperationInfo> operationSpan() const { return {operations, size_t(operationCount)}; }
    const OperationInfo *operation(QStringView op) const
    {
        for (const OperationInfo &o : operationSpan())
            if (op == QLatin1String(o.name))
                return &o;
        return nullptr;
    }
};
