#pragma once

#include "platform/soap/TypeInfo.h"

#include <span>

// The registrations of one interface, as its unit passes them to the invokable registry.
struct ParamBinding
{
    const char *name;
    const NamespaceInfo *ns; // nullptr: no namespace registered
    const char *itemName;    // nullptr: none
    std::uint8_t flags;
};

struct OperationBinding
{
    const char *name;
    const char *returnName;          // nullptr: no method registration
    std::uint8_t resultFlags;
    const NamespaceInfo *resultNs;
    const char *resultItemName;
    const ParamBinding *params;      // the registered parameters, in declared order
    int paramCount;
};

struct InterfaceBinding
{
    const InterfaceInfo *info;
    const NamespaceInfo *ns;
    const char *encoding;            // nullptr: none registered
    const NamespaceInfo *actionBase; // nullptr: the template is given whole
    const char *actionRest;
    bool document;
    const OperationBinding *operations; // nullptr: the unit registers no operation
    int operationCount;
};

// One step of a unit's type registrations, in the order the unit runs them.
struct TypeRegistration
{
    enum Kind : std::uint8_t {
        Class,       // the contract's record type
        ElementForm, // the contract again, as the element that carries it
        ItemNames,   // the item element names of the contract's list members
        List,
        Enum,
        Simple,
    };
    Kind kind;
    const ContractInfo *contract;
    const ListInfo *list;
    const EnumInfo *enumeration;
    const SimpleTypeInfo *simple;
};

struct UnitInfo
{
    const char *name;
    std::span<const InterfaceBinding> interfaces;
    std::span<const ContractInfo *const> contracts; // each type the unit registers, once
    std::span<const ListInfo *const> lists;
    std::span<const EnumInfo *const> enums;
    std::span<const TypeRegistration> types;        // the registrations themselves, in order
};

// Everything the service clients declare, generated from the tables in soap_clients/data.
namespace SoapCatalog {
std::span<const UnitInfo> units(); // in the order their registrations run at load
std::span<const ContractInfo *const> contracts();
std::span<const ListInfo *const> lists();
std::span<const EnumInfo *const> enums();
std::span<const SimpleTypeInfo *const> simpleTypes();
std::span<const InterfaceInfo *const> interfaces();
const ContractInfo *contract(const char *label, const char *name);
const EnumInfo *enumeration(const char *label, const char *name);
const ListInfo *list(const char *label, const char *name);
}
