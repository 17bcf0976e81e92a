// Turns the service tables of soap_clients/data into C++ descriptors: soapgen <data dir> <output .cpp>
// Reads namespaces.txt, units.txt (which names the interface files) and every other *.txt as
// type tables. Fails with a message naming the file and line on anything it cannot resolve.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Where { std::string file; int line = 0; };

[[noreturn]] void fail(const Where &w, const std::string &what)
{
    throw std::runtime_error(w.file + ":" + std::to_string(w.line) + ": " + what);
}

std::vector<std::string> words(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

struct Namespace { std::string label, base, rest; };
struct Enum { std::string ns, name; std::vector<std::string> values; };
struct List { std::string ns, name, item; Where where; }; // item: simple kind or label:name

// A type reference as the tables write it, resolved later.
struct TypeRef
{
    std::string text; // the whole type text
    std::string itemName, array; // lists
    Where where;
};

struct Member { std::string name; TypeRef type; std::vector<std::string> flags; };
struct Contract { std::string ns, name; std::vector<Member> members; };
struct Param { std::string name; TypeRef type; std::vector<std::string> flags; std::string direction = "in"; };
struct Operation { std::string name, resultName; TypeRef result; std::vector<std::string> resultFlags; bool hasResult = false; std::vector<Param> params; };
struct Interface
{
    std::string name, unit, guid, ns, encoding, actionBase, actionRest, style = "rpc", params = "none";
    std::vector<Operation> ops;
};
struct Unit { std::string name; std::vector<std::string> files; };
struct Simple { std::string ns, name, kind; };
// One line of a unit's "types" section: class, element, items, list, enum or simple, and the type.
struct TypeStep { std::string kind, ref; Where where; };

const std::set<std::string> simpleKinds = {"string", "int", "long", "short", "unsignedByte", "double", "decimal",
                                           "dateTime", "anyType", "boolean", "xmldoc"};

struct Catalog
{
    std::vector<Namespace> namespaces;
    std::map<std::string, size_t> nsIndex;
    std::vector<Enum> enums;
    std::vector<List> lists;
    std::vector<Contract> contracts;
    std::vector<Simple> simples;
    std::map<std::string, size_t> enumIndex, listIndex, contractIndex, simpleIndex; // "label:name"
    std::map<std::string, std::vector<TypeStep>> unitTypes; // units that list their registrations
    std::vector<Interface> interfaces;
    std::vector<Unit> units;
};

std::vector<std::string> flagsFrom(const std::vector<std::string> &w, size_t from)
{
    std::vector<std::string> out;
    for (size_t i = from; i < w.size(); ++i)
        out.push_back(w[i]);
    return out;
}

// Splits "list<X> item=I array=L:A flags..." or "T flags..." into a TypeRef and the flags.
TypeRef typeFrom(const std::vector<std::string> &w, size_t &i, const Where &where)
{
    TypeRef t;
    t.where = where;
    t.text = w.at(i++);
    if (t.text.rfind("list<", 0) == 0) {
        while (i < w.size() && (w[i].rfind("item=", 0) == 0 || w[i].rfind("array=", 0) == 0)) {
            if (w[i].rfind("item=", 0) == 0)
                t.itemName = w[i].substr(5);
            else
                t.array = w[i].substr(6);
            ++i;
        }
    }
    return t;
}

void readNamespaces(Catalog &c, const fs::path &file)
{
    std::ifstream in(file);
    std::string line;
    Where where{file.filename().string(), 0};
    while (std::getline(in, line)) {
        ++where.line;
        auto w = words(line);
        if (w.empty() || w[0][0] == '#')
            continue;
        if (w[0] != "ns" || w.size() < 3)
            fail(where, "expected: ns <label> <setting> [rest]");
        c.nsIndex[w[1]] = c.namespaces.size();
        c.namespaces.push_back({w[1], w[2], w.size() > 3 ? w[3] : ""});
    }
}

void readTypes(Catalog &c, const fs::path &file)
{
    std::ifstream in(file);
    std::string line, ns;
    Where where{file.filename().string(), 0};
    Contract *current = nullptr;
    while (std::getline(in, line)) {
        ++where.line;
        auto w = words(line);
        if (w.empty() || w[0][0] == '#')
            continue;
        const bool indented = line[0] == ' ';
        if (indented) {
            if (!current)
                fail(where, "member outside a contract");
            size_t i = 1;
            Member m{w[0], typeFrom(w, i, where), flagsFrom(w, i)};
            current->members.push_back(m);
            continue;
        }
        current = nullptr;
        if (w[0] == "namespace") {
            if (!c.nsIndex.count(w.at(1)))
                fail(where, "unknown namespace label " + w[1]);
            ns = w[1];
        } else if (w[0] == "enum") {
            const auto colon = w.at(1).find(':');
            Enum e{w[1].substr(0, colon), w[1].substr(colon + 1), {w.begin() + 2, w.end()}};
            if (!c.nsIndex.count(e.ns))
                fail(where, "unknown namespace label " + e.ns);
            c.enumIndex[e.ns + ":" + e.name] = c.enums.size();
            c.enums.push_back(e);
        } else if (w[0] == "array") {
            if (ns.empty())
                fail(where, "array outside a namespace");
            c.listIndex[ns + ":" + w.at(1)] = c.lists.size();
            c.lists.push_back({ns, w[1], w.at(2), where});
        } else if (w[0] == "simple") {
            if (ns.empty())
                fail(where, "simple type outside a namespace");
            if (!simpleKinds.count(w.at(2)))
                fail(where, "not a simple type: " + w[2]);
            c.simpleIndex[ns + ":" + w.at(1)] = c.simples.size();
            c.simples.push_back({ns, w[1], w[2]});
        } else if (w[0] == "contract") {
            if (ns.empty())
                fail(where, "contract outside a namespace");
            const std::string key = ns + ":" + w.at(1);
            if (c.contractIndex.count(key))
                fail(where, "contract declared twice: " + key);
            c.contractIndex[key] = c.contracts.size();
            c.contracts.push_back({ns, w[1], {}});
            current = &c.contracts.back();
        } else {
            fail(where, "unknown line");
        }
    }
}

void readInterface(Catalog &c, const fs::path &file, const std::string &unit)
{
    std::ifstream in(file);
    std::string line;
    Where where{file.filename().string(), 0};
    Interface *intf = nullptr;
    Operation *op = nullptr;
    bool inTypes = false;
    static const std::set<std::string> stepKinds = {"class", "element", "items", "list", "enum", "simple"};
    while (std::getline(in, line)) {
        ++where.line;
        auto w = words(line);
        if (w.empty() || w[0][0] == '#')
            continue;
        if (w[0] == "types") {
            inTypes = true;
            continue;
        }
        if (inTypes) {
            if (!stepKinds.count(w[0]) || w.size() != 2)
                fail(where, "expected: class|element|items|list|enum|simple <label>:<name>");
            c.unitTypes[unit].push_back({w[0], w[1], where});
            continue;
        }
        if (line[0] == ' ') {
            if (!op)
                fail(where, "parameter outside an operation");
            size_t i = 1;
            Param p{w[0], typeFrom(w, i, where), {}};
            for (; i < w.size(); ++i) {
                if (w[i] == "in" || w[i] == "inout" || w[i] == "out")
                    p.direction = w[i];
                else
                    p.flags.push_back(w[i]);
            }
            op->params.push_back(p);
            continue;
        }
        if (w[0] == "interface") {
            c.interfaces.push_back({});
            intf = &c.interfaces.back();
            intf->name = w.at(1);
            intf->unit = unit;
            op = nullptr;
            continue;
        }
        if (!intf)
            fail(where, "expected: interface <name>");
        if (w[0] == "unit") {
            if (w.at(1) != unit)
                fail(where, "interface file belongs to unit " + w[1] + ", listed under " + unit);
        } else if (w[0] == "guid") intf->guid = w.at(1);
        else if (w[0] == "namespace") intf->ns = w.at(1);
        else if (w[0] == "encoding") intf->encoding = w.at(1);
        else if (w[0] == "action") {
            if (w.size() == 3) { intf->actionBase = w[1]; intf->actionRest = w[2]; }
            else if (w.size() == 2) intf->actionRest = w[1];
        } else if (w[0] == "style") intf->style = w.at(1);
        else if (w[0] == "operations-of") {
            // a binding that declares the same operations as another interface of the file
            auto same = std::find_if(c.interfaces.begin(), c.interfaces.end(),
                                     [&w](const Interface &i) { return i.name == w.at(1); });
            if (same == c.interfaces.end() || &*same == intf)
                fail(where, "unknown interface " + w[1]);
            intf->ops = same->ops;
            op = nullptr;
        }
        else if (w[0] == "params") intf->params = w.at(1);
        else if (w[0] == "op") {
            intf->ops.push_back({});
            op = &intf->ops.back();
            op->name = w.at(1);
            // op <name> [<result element>] [<result type> [flags]] ; "-" for no result element name
            size_t i = 2;
            if (i < w.size()) {
                op->resultName = w[i++] == "-" ? "" : w[i - 1];
                if (i < w.size()) {
                    op->result = typeFrom(w, i, where);
                    op->hasResult = true;
                    op->resultFlags = flagsFrom(w, i);
                }
            }
        } else {
            fail(where, "unknown line");
        }
    }
}

// ---- resolution ----

struct Resolved
{
    std::string kind; // ValueKind enumerator
    long contract = -1, enumeration = -1, list = -1, simple = -1;
};

struct Reach { std::set<long> contracts, lists, enums, simples; };

struct Generator
{
    Catalog &c;

    std::string labelOf(const std::string &ref, const std::string &defaultNs) const
    {
        const auto colon = ref.find(':');
        return colon == std::string::npos ? defaultNs : ref.substr(0, colon);
    }

    Resolved resolveNamed(const std::string &ref, const Where &where) const
    {
        if (ref.find(':') == std::string::npos)
            fail(where, "type without namespace label: " + ref);
        Resolved r;
        if (auto it = c.contractIndex.find(ref); it != c.contractIndex.end()) {
            r.kind = "Contract";
            r.contract = long(it->second);
        } else if (auto e = c.enumIndex.find(ref); e != c.enumIndex.end()) {
            r.kind = "Enumeration";
            r.enumeration = long(e->second);
        } else if (auto l = c.listIndex.find(ref); l != c.listIndex.end()) {
            r.list = long(l->second);
            r.kind = c.lists[l->second].item == "unsignedByte" ? "Bytes" : "List";
        } else if (auto s = c.simpleIndex.find(ref); s != c.simpleIndex.end()) {
            r.simple = long(s->second);
            r.kind = simpleKind(c.simples[s->second].kind);
        } else {
            fail(where, "unknown type " + ref);
        }
        return r;
    }

    static std::string simpleKind(const std::string &s)
    {
        static const std::map<std::string, std::string> kinds = {
            {"string", "String"}, {"int", "Int"}, {"long", "Long"}, {"short", "Short"}, {"unsignedByte", "UnsignedByte"},
            {"double", "Double"}, {"decimal", "Decimal"}, {"dateTime", "DateTime"}, {"anyType", "AnyType"},
            {"boolean", "Boolean"}, {"xmldoc", "XmlDocument"}};
        return kinds.at(s);
    }

    Resolved resolve(const TypeRef &t) const
    {
        if (simpleKinds.count(t.text))
            return {simpleKind(t.text)};
        if (t.text.rfind("list<", 0) == 0) {
            const std::string item = t.text.substr(5, t.text.size() - 6);
            Resolved r{"List"};
            if (t.array.empty())
                fail(t.where, "list without an array type");
            auto l = c.listIndex.find(t.array);
            if (l == c.listIndex.end())
                fail(t.where, "unknown array type " + t.array);
            r.list = long(l->second);
            const std::string &declared = c.lists[l->second].item;
            if (declared != item)
                fail(t.where, "array " + t.array + " holds " + declared + ", not " + item);
            return r;
        }
        return resolveNamed(t.text, t.where);
    }

    void checkLists() const
    {
        for (const List &l : c.lists)
            if (!simpleKinds.count(l.item))
                resolveNamed(l.item, l.where);
    }

    // Types an interface reaches: parameters and results, then members and items, transitively.
    void reach(const Resolved &r, Reach &out) const
    {
        if (r.enumeration >= 0)
            out.enums.insert(r.enumeration);
        if (r.simple >= 0)
            out.simples.insert(r.simple);
        if (r.list >= 0 && out.lists.insert(r.list).second) {
            const List &l = c.lists[size_t(r.list)];
            if (!simpleKinds.count(l.item))
                reach(resolveNamed(l.item, l.where), out);
        }
        if (r.contract >= 0 && out.contracts.insert(r.contract).second)
            for (const Member &m : c.contracts[size_t(r.contract)].members)
                reach(resolve(m.type), out);
    }
};

std::string quote(const std::string &s)
{
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "\"";
}

std::string flagsExpr(const std::vector<std::string> &flags, const Where &where)
{
    std::string out;
    static const std::map<std::string, std::string> names = {
        {"opt", "MemberFlag::Opt"}, {"nil", "MemberFlag::Nil"}, {"unb", "MemberFlag::Unb"},
        {"unq", "MemberFlag::Unq"}, {"ref", "MemberFlag::Ref"}};
    for (const auto &f : flags) {
        auto it = names.find(f);
        if (it == names.end())
            fail(where, "unknown flag " + f);
        out += (out.empty() ? "" : " | ") + it->second;
    }
    return out.empty() ? "0" : "std::uint8_t(" + out + ")";
}

std::string ptr(const char *prefix, long i)
{
    return i < 0 ? "nullptr" : std::string("&") + prefix + std::to_string(i);
}

void emit(const Catalog &c, Generator &g, std::ostream &o)
{
    o << "// Generated by soapgen from soap_clients/data; do not edit.\n"
         "#include \"soap_clients/SoapCatalog.h\"\n\n#include <cstring>\n\nnamespace {\n\n";
    for (size_t i = 0; i < c.namespaces.size(); ++i)
        o << "const NamespaceInfo n" << i << "{" << quote(c.namespaces[i].label) << ", SoapSettings::"
          << c.namespaces[i].base << ", " << quote(c.namespaces[i].rest) << "};\n";
    for (size_t i = 0; i < c.enums.size(); ++i) {
        o << "const char *const ev" << i << "[] = {";
        for (const auto &v : c.enums[i].values)
            o << quote(v) << ", ";
        o << "};\nconst EnumInfo e" << i << "{&n" << c.nsIndex.at(c.enums[i].ns) << ", " << quote(c.enums[i].name)
          << ", ev" << i << ", " << c.enums[i].values.size() << "};\n";
    }
    for (size_t i = 0; i < c.simples.size(); ++i)
        o << "const SimpleTypeInfo s" << i << "{&n" << c.nsIndex.at(c.simples[i].ns) << ", " << quote(c.simples[i].name)
          << ", ValueKind::" << Generator::simpleKind(c.simples[i].kind) << "};\n";
    for (size_t i = 0; i < c.contracts.size(); ++i)
        o << "extern const ContractInfo c" << i << ";\n";
    for (size_t i = 0; i < c.lists.size(); ++i) {
        const List &l = c.lists[i];
        Resolved item = simpleKinds.count(l.item) ? Resolved{Generator::simpleKind(l.item)} : g.resolveNamed(l.item, l.where);
        o << "const ListInfo l" << i << "{&n" << c.nsIndex.at(l.ns) << ", " << quote(l.name) << ", ValueKind::"
          << item.kind << ", " << ptr("c", item.contract) << ", " << ptr("e", item.enumeration) << "};\n";
    }
    for (size_t i = 0; i < c.contracts.size(); ++i) {
        const Contract &k = c.contracts[i];
        if (!k.members.empty()) {
            o << "const MemberInfo m" << i << "[] = {\n";
            for (const Member &m : k.members) {
                const Resolved r = g.resolve(m.type);
                o << "    {" << quote(m.name) << ", ValueKind::" << r.kind << ", " << ptr("c", r.contract) << ", "
                  << ptr("e", r.enumeration) << ", " << ptr("l", r.list) << ", "
                  << (m.type.itemName.empty() ? "nullptr" : quote(m.type.itemName)) << ", "
                  << flagsExpr(m.flags, m.type.where) << "},\n";
            }
            o << "};\n";
        }
        o << "const ContractInfo c" << i << "{&n" << c.nsIndex.at(k.ns) << ", " << quote(k.name) << ", "
          << (k.members.empty() ? "nullptr" : "m" + std::to_string(i)) << ", " << k.members.size() << "};\n";
    }
    auto paramInfo = [&](const Param &p) {
        const Resolved r = g.resolve(p.type);
        const char *dir = p.direction == "inout" ? "ParamInfo::InOut" : p.direction == "out" ? "ParamInfo::Out" : "ParamInfo::In";
        return "{" + quote(p.name) + ", ValueKind::" + r.kind + ", " + ptr("c", r.contract) + ", " + ptr("e", r.enumeration)
            + ", " + ptr("l", r.list) + ", " + dir + "}";
    };
    // interfaces and their registrations, unit by unit
    std::vector<std::string> unitRows;
    for (size_t u = 0; u < c.units.size(); ++u) {
        const Unit &unit = c.units[u];
        Reach reached;
        std::vector<size_t> mine;
        for (size_t k = 0; k < c.interfaces.size(); ++k)
            if (c.interfaces[k].unit == unit.name)
                mine.push_back(k);
        for (size_t k : mine) {
            const Interface &intf = c.interfaces[k];
            for (size_t j = 0; j < intf.ops.size(); ++j) {
                const Operation &op = intf.ops[j];
                const std::string id = std::to_string(k) + "_" + std::to_string(j);
                if (!op.params.empty()) {
                    o << "const ParamInfo p" << id << "[] = {";
                    for (const Param &p : op.params)
                        o << paramInfo(p) << ", ";
                    o << "};\n";
                }
                // the registered parameters
                std::vector<std::string> regs;
                for (const Param &p : op.params) {
                    const Resolved r = g.resolve(p.type);
                    g.reach(r, reached);
                    if (intf.params != "binding" && intf.params != "explicit")
                        continue;
                    const bool nil = std::count(p.flags.begin(), p.flags.end(), "nil") > 0;
                    const bool typed = r.kind == "Contract" || r.kind == "List" || r.kind == "Enumeration" || r.kind == "Bytes";
                    if (intf.params == "binding" && !typed && !nil)
                        continue; // simple parameters are registered only to carry the nil flag
                    std::string ns = "nullptr";
                    if (intf.params == "binding" && typed) {
                        const std::string label = r.list >= 0 ? c.lists[size_t(r.list)].ns
                            : r.contract >= 0 ? c.contracts[size_t(r.contract)].ns : c.enums[size_t(r.enumeration)].ns;
                        ns = "&n" + std::to_string(c.nsIndex.at(label));
                    }
                    const std::string item = r.kind == "List" ? (p.type.itemName.empty() ? "nullptr" : quote(p.type.itemName)) : "nullptr";
                    regs.push_back("{" + quote(p.name) + ", " + ns + ", " + item + ", " + flagsExpr(p.flags, p.type.where) + "}");
                }
                if (op.hasResult)
                    g.reach(g.resolve(op.result), reached);
                if (!regs.empty()) {
                    o << "const ParamBinding r" << id << "[] = {";
                    for (const auto &r : regs)
                        o << r << ", ";
                    o << "};\n";
                } else if (!op.params.empty()) {
                    o << "const ParamBinding *const r" << id << " = nullptr;\n";
                }
                (void)regs;
                o << "constexpr int rc" << id << " = " << regs.size() << ";\n";
            }
            o << "const OperationInfo o" << k << "[] = {\n";
            for (size_t j = 0; j < intf.ops.size(); ++j) {
                const Operation &op = intf.ops[j];
                const std::string id = std::to_string(k) + "_" + std::to_string(j);
                std::string result = "{nullptr, ValueKind::String, nullptr, nullptr, nullptr, ParamInfo::Out}";
                if (op.hasResult) {
                    Param rp{"", op.result, {}, "out"};
                    result = paramInfo(rp);
                }
                o << "    {" << quote(op.name) << ", " << (op.params.empty() ? "nullptr" : "p" + id) << ", "
                  << op.params.size() << ", " << (op.hasResult ? "true" : "false") << ", " << result << "},\n";
            }
            o << "};\nconst InterfaceInfo i" << k << "{" << quote(intf.name) << ", " << quote(intf.guid) << ", o" << k
              << ", " << intf.ops.size() << "};\n";
            const bool registersOps = intf.params == "binding" || intf.params == "explicit";
            if (registersOps) {
                o << "const OperationBinding b" << k << "[] = {\n";
                for (size_t j = 0; j < intf.ops.size(); ++j) {
                    const Operation &op = intf.ops[j];
                    const std::string id = std::to_string(k) + "_" + std::to_string(j);
                    std::string resultNs = "nullptr";
                    if (intf.params == "binding" && op.hasResult) {
                        const Resolved r = g.resolve(op.result);
                        if (r.contract >= 0)
                            resultNs = "&n" + std::to_string(c.nsIndex.at(c.contracts[size_t(r.contract)].ns));
                    }
                    o << "    {" << quote(op.name) << ", " << (op.resultName.empty() ? "nullptr" : quote(op.resultName)) << ", "
                      << flagsExpr(op.resultFlags, op.result.where) << ", " << resultNs << ", "
                      << (op.result.itemName.empty() ? "nullptr" : quote(op.result.itemName)) << ", "
                      << (op.params.empty() ? std::string("nullptr") : "rc" + id + " ? r" + id + " : nullptr") << ", rc" << id << "},\n";
                }
                o << "};\n";
            }
        }
        if (!mine.empty()) {
            o << "const InterfaceBinding ub" << u << "[] = {\n";
            for (size_t k : mine) {
                const Interface &intf = c.interfaces[k];
                const bool registersOps = intf.params == "binding" || intf.params == "explicit";
                o << "    {&i" << k << ", &n" << c.nsIndex.at(intf.ns) << ", "
                  << (intf.encoding.empty() ? "nullptr" : quote(intf.encoding)) << ", "
                  << (intf.actionBase.empty() ? "nullptr" : "&n" + std::to_string(c.nsIndex.at(intf.actionBase))) << ", "
                  << quote(intf.actionRest) << ", " << (intf.style == "document" ? "true" : "false") << ", "
                  << (registersOps ? "b" + std::to_string(k) : std::string("nullptr")) << ", "
                  << (registersOps ? intf.ops.size() : 0) << "},\n";
            }
            o << "};\n";
        }
        const std::string us = std::to_string(u);
        std::vector<std::string> steps;
        std::vector<long> contracts, lists, enums; // each registered type once, in first-registration order
        auto once = [](std::vector<long> &v, long i) {
            if (std::find(v.begin(), v.end(), i) == v.end())
                v.push_back(i);
        };
        auto step = [&](const std::string &kind, long contract, long list, long enumeration, long simple) {
            steps.push_back("{TypeRegistration::" + kind + ", " + ptr("c", contract) + ", " + ptr("l", list) + ", "
                            + ptr("e", enumeration) + ", " + ptr("s", simple) + "}");
        };
        auto hasItemNames = [&](long contract) {
            for (const Member &m : c.contracts[size_t(contract)].members)
                if (!m.type.itemName.empty())
                    return true;
            return false;
        };
        if (auto explicitSteps = c.unitTypes.find(unit.name); explicitSteps != c.unitTypes.end()) {
            Reach registered;
            for (const TypeStep &t : explicitSteps->second) {
                auto index = [&](const std::map<std::string, size_t> &m) {
                    auto it = m.find(t.ref);
                    if (it == m.end())
                        fail(t.where, "unknown " + t.kind + " type " + t.ref);
                    return long(it->second);
                };
                if (t.kind == "list") {
                    const long i = index(c.listIndex);
                    step("List", -1, i, -1, -1);
                    registered.lists.insert(i);
                    once(lists, i);
                } else if (t.kind == "enum") {
                    const long i = index(c.enumIndex);
                    step("Enum", -1, -1, i, -1);
                    registered.enums.insert(i);
                    once(enums, i);
                } else if (t.kind == "simple") {
                    const long i = index(c.simpleIndex);
                    step("Simple", -1, -1, -1, i);
                    registered.simples.insert(i);
                } else {
                    const long i = index(c.contractIndex);
                    if (t.kind == "items" && !hasItemNames(i))
                        fail(t.where, t.ref + " has no list member with an item name");
                    step(t.kind == "class" ? "Class" : t.kind == "element" ? "ElementForm" : "ItemNames", i, -1, -1, -1);
                    registered.contracts.insert(i);
                    once(contracts, i);
                }
            }
            auto missing = [&](const std::set<long> &need, const std::set<long> &have, const char *what) {
                for (long i : need)
                    if (!have.count(i))
                        throw std::runtime_error("unit " + unit.name + " does not register the " + what + " #"
                                                 + std::to_string(i) + " that its operations use");
            };
            missing(reached.contracts, registered.contracts, "contract");
            missing(reached.lists, registered.lists, "list");
            missing(reached.enums, registered.enums, "enumeration");
            missing(reached.simples, registered.simples, "simple type");
        } else {
            // every type the operations reach: each contract as record and element form with its
            // item names, then the lists, then the enumerations
            for (long i : reached.contracts) {
                step("Class", i, -1, -1, -1);
                step("ElementForm", i, -1, -1, -1);
                if (hasItemNames(i))
                    step("ItemNames", i, -1, -1, -1);
                contracts.push_back(i);
            }
            for (long i : reached.lists) {
                step("List", -1, i, -1, -1);
                lists.push_back(i);
            }
            for (long i : reached.enums) {
                step("Enum", -1, -1, i, -1);
                enums.push_back(i);
            }
            for (long i : reached.simples)
                step("Simple", -1, -1, -1, i);
        }
        auto emitSet = [&](const char *type, const char *prefix, const std::vector<long> &set, const std::string &arr) {
            if (set.empty())
                return;
            o << "const " << type << " *const " << arr << "[] = {";
            for (long i : set)
                o << "&" << prefix << i << ", ";
            o << "};\n";
        };
        emitSet("ContractInfo", "c", contracts, "uc" + us);
        emitSet("ListInfo", "l", lists, "ul" + us);
        emitSet("EnumInfo", "e", enums, "ue" + us);
        if (!steps.empty()) {
            o << "const TypeRegistration ut" << us << "[] = {\n";
            for (const auto &row : steps)
                o << "    " << row << ",\n";
            o << "};\n";
        }
        auto span = [&](const std::string &arr, bool any) { return any ? arr : std::string("{}"); };
        unitRows.push_back("    {" + quote(unit.name) + ", " + span("ub" + us, !mine.empty()) + ", "
                           + span("uc" + us, !contracts.empty()) + ", " + span("ul" + us, !lists.empty()) + ", "
                           + span("ue" + us, !enums.empty()) + ", " + span("ut" + us, !steps.empty()) + "},\n");
    }
    o << "const UnitInfo units_[] = {\n";
    for (const auto &row : unitRows)
        o << row;
    o << "};\n";
    auto all = [&](const char *type, const char *prefix, size_t n, const char *arr) {
        o << "const " << type << " *const " << arr << "[] = {";
        for (size_t i = 0; i < n; ++i)
            o << "&" << prefix << i << ", ";
        o << "};\n";
    };
    all("ContractInfo", "c", c.contracts.size(), "allContracts");
    all("ListInfo", "l", c.lists.size(), "allLists");
    all("EnumInfo", "e", c.enums.size(), "allEnums");
    all("InterfaceInfo", "i", c.interfaces.size(), "allInterfaces");
    all("SimpleTypeInfo", "s", c.simples.size(), "allSimples");
    o << R"(
template <typename T>
const T *findIn(std::span<const T *const> all, const char *label, const char *name)
{
    for (const T *t : all)
        if (std::strcmp(t->ns->label, label) == 0 && std::strcmp(t->name, name) == 0)
            return t;
    return nullptr;
}

} // namespace

std::span<const UnitInfo> SoapCatalog::units() { return units_; }
std::span<const ContractInfo *const> SoapCatalog::contracts() { return allContracts; }
std::span<const ListInfo *const> SoapCatalog::lists() { return allLists; }
std::span<const EnumInfo *const> SoapCatalog::enums() { return allEnums; }
std::span<const SimpleTypeInfo *const> SoapCatalog::simpleTypes() { return allSimples; }
std::span<const InterfaceInfo *const> SoapCatalog::interfaces() { return allInterfaces; }
const ContractInfo *SoapCatalog::contract(const char *label, const char *name) { return findIn<ContractInfo>(allContracts, label, name); }
const EnumInfo *SoapCatalog::enumeration(const char *label, const char *name) { return findIn<EnumInfo>(allEnums, label, name); }
const ListInfo *SoapCatalog::list(const char *label, const char *name) { return findIn<ListInfo>(allLists, label, name); }
)";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: soapgen <data dir> <output .cpp>\n";
        return 2;
    }
    try {
        const fs::path dir = argv[1];
        Catalog c;
        readNamespaces(c, dir / "namespaces.txt");
        std::set<std::string> interfaceFiles;
        {
            std::ifstream in(dir / "units.txt");
            std::string line;
            while (std::getline(in, line)) {
                auto w = words(line);
                if (w.empty() || w[0][0] == '#')
                    continue;
                c.units.push_back({w.at(1), {w.begin() + 2, w.end()}});
                interfaceFiles.insert(w.begin() + 2, w.end());
            }
        }
        std::vector<fs::path> typeFiles;
        for (const auto &e : fs::directory_iterator(dir))
            if (e.path().extension() == ".txt" && e.path().filename() != "namespaces.txt"
                && e.path().filename() != "units.txt" && !interfaceFiles.count(e.path().filename().string()))
                typeFiles.push_back(e.path());
        std::sort(typeFiles.begin(), typeFiles.end());
        for (const auto &f : typeFiles)
            readTypes(c, f);
        for (const Unit &u : c.units)
            for (const auto &f : u.files)
                readInterface(c, dir / f, u.name);
        Generator g{c};
        g.checkLists();
        std::ostringstream out;
        emit(c, g, out);
        const std::string text = out.str();
        std::ifstream old(argv[2]);
        const std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        if (previous != text)
            std::ofstream(argv[2]) << text;
    } catch (const std::exception &e) {
        std::cerr << "soapgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
