/*
 * Turns reply XML into a tree of nodes, replaces references inside that tree by copies of what
 * they point at, and writes a subtree back as XML text. Parsing comes first and leaves href values
 * as they stand; resolveReferences then changes the tree in place. Each node owns its children,
 * while the parent pointer is a plain back link that has to be set whenever a child is attached,
 * because toXml climbs it to find inherited namespace declarations.
 */
#include "platform/soap/XmlNode.h"

#include "platform/soap/ForeignXmlReader.h"
#include "platform/soap/XsTypes.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// Looks at direct children only and ignores their namespace; the first match in document order
// wins, and nullptr means there is none.
const XmlNode *XmlNode::child(const QString &localName) const
{
    for (const auto &c : children)
        if (c->name == localName)
            return c.get();
    return nullptr;
}

std::unique_ptr<XmlNode> XmlNode::clone() const
{
    // The copy's own parent stays null, so whoever attaches it must set the link, as the loop
    // below does for the children.
    auto copy = std::make_unique<XmlNode>();
    copy->ns = ns;
    copy->name = name;
    copy->prefix = prefix;
    copy->namespaces = namespaces;
    copy->text = text;
    copy->nil = nil;
    copy->typeNs = typeNs;
    copy->typeName = typeName;
    copy->id = id;
    copy->href = href;
    copy->attributes = attributes;
    for (const auto &c : children) {
        copy->children.push_back(c->clone());
        copy->children.back()->parent = copy.get();
    }
    return copy;
}

namespace {

void writeElement(QXmlStreamWriter &w, const XmlNode &node, const QHash<QString, QString> &inherited)
{
    // Names go out as prefix plus local name, not through the writer's namespace handling, so that
    // prefixes used inside values still match.
    w.writeStartElement(node.prefix.isEmpty() ? node.name : node.prefix + QLatin1Char(':') + node.name);
    auto declare = [&w](const QString &prefix, const QString &uri) {
        w.writeAttribute(prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix, uri);
    };
    // A declaration on the element itself overrides an inherited one; writing both would repeat
    // the same xmlns attribute, which is not well-formed.
    for (auto it = inherited.cbegin(); it != inherited.cend(); ++it) {
        bool redeclared = false;
        for (const auto &d : node.namespaces)
            redeclared = redeclared || d.prefix() == it.key();
        if (!redeclared)
            declare(it.key(), it.value());
    }
    for (const auto &d : node.namespaces)
        declare(d.prefix().toString(), d.namespaceUri().toString());
    for (const auto &a : node.attributes)
        w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
    if (node.children.empty())
        w.writeCharacters(node.text);
    for (const auto &c : node.children)
        writeElement(w, *c, {});
    w.writeEndElement();
}

} // namespace

QString XmlNode::toXml() const
{
    // Climbing from the nearest ancestor outwards and keeping the first hit gives a prefix its
    // innermost meaning: with p bound to A on the parent and to B on the grandparent, A is kept.
    QHash<QString, QString> inScope;
    for (const XmlNode *p = parent; p; p = p->parent)
        for (const auto &d : p->namespaces)
            if (!inScope.contains(d.prefix().toString()))
                inScope.insert(d.prefix().toString(), d.namespaceUri().toString());
    QString xml;
    QXmlStreamWriter w(&xml);
    writeElement(w, *this, inScope);
    return xml;
}

namespace {

// When two elements share an id, the later one in document order replaces the earlier.
void collectIds(const XmlNode &node, QHash<QString, const XmlNode *> &ids)
{
    if (!node.id.isEmpty())
        ids.insert(node.id, &node);
    for (const auto &c : node.children)
        collectIds(*c, ids);
}

int subtreeSize(const XmlNode &node)
{
    int size = 1;
    for (const auto &c : node.children)
        size += subtreeSize(*c);
    return size;
}

struct ReferenceResolver
{
    // a reply that refers to one value from many places is fine; one that multiplies without end
    // is not: every reference copies its value, so a small reply could grow a huge tree
    static constexpr int maxDepth = 64;
    static constexpr int maxCopies = 100000;
    static constexpr int maxCopiedNodes = 250000;

    const QHash<QString, const XmlNode *> &ids;
    int copies = 0;
    int copiedNodes = 0;

    void resolve(XmlNode &node, int depth)
    {
        // Depth counts tree levels from the root, copied ones included, so a value that contains a
        // reference to itself ends here at level 65 instead of recursing forever.
        if (depth > maxDepth)
            throw SoapError("references in the reply nest too deeply");
        if (node.href.startsWith(QLatin1Char('#'))) {
            const XmlNode *target = ids.value(node.href.mid(1));
            if (!target)
                throw SoapError("unresolved reference " + node.href.toStdString());
            // Only descendants are cloned, as the referring element already exists: a target with
            // three leaf children has size 4 and adds 3. Counting before the copy stops an
            // oversized reply before those nodes are allocated.
            copiedNodes += subtreeSize(*target) - 1;
            if (++copies > maxCopies || copiedNodes > maxCopiedNodes)
                throw SoapError("the reply refers to its values too many times");
            node.text = target->text;
            node.nil = target->nil;
            node.typeNs = target->typeNs;
            node.typeName = target->typeName;
            node.children.clear();
            for (const auto &c : target->children) {
                node.children.push_back(c->clone());
                node.children.back()->parent = &node;
            }
            node.href.clear();
        }
        // This also visits the children just cloned, which still carry their own href.
        for (const auto &c : node.children)
            resolve(*c, depth + 1);
    }
};

} // namespace

void resolveReferences(XmlNode &root)
{
    QHash<QString, const XmlNode *> ids;
    collectIds(root, ids);
    ReferenceResolver resolver{ids};
    resolver.resolve(root, 0);
}

std::unique_ptr<XmlNode> parseXml(const QByteArray &data, const QString &source)
{
    // The tree is walked and freed recursively; a reply nested without end would exhaust the
    // stack. No service message comes near this depth.
    constexpr size_t maxDepth = 256;
    ForeignXmlReader reader(data, source);
    std::unique_ptr<XmlNode> root;
    std::vector<XmlNode *> stack;
    std::vector<QHash<QString, QString>> scopes; // prefix -> namespace, one map per open element
    const QString xsi = QString::fromLatin1(xsiNamespace);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto node = std::make_unique<XmlNode>();
            node->ns = reader.namespaceUri().toString();
            node->name = reader.name().toString();
            node->prefix = reader.prefix().toString();
            node->namespaces = reader.namespaceDeclarations();
            QHash<QString, QString> scope;
            for (const auto &decl : reader.namespaceDeclarations())
                scope.insert(decl.prefix().toString(), decl.namespaceUri().toString());
            // Pushed before xsi:type is read, since an element may itself declare the prefix its
            // type uses.
            scopes.push_back(std::move(scope));
            const QXmlStreamAttributes attrs = reader.attributes();
            const QStringView nil = attrs.value(xsi, QStringLiteral("nil"));
            node->nil = nil == QLatin1String("true") || nil == QLatin1String("1");
            const QString type = attrs.value(xsi, QStringLiteral("type")).toString();
            if (!type.isEmpty()) {
                // A type of xsd:int splits into prefix xsd and name int, and the prefix is looked
                // up from the innermost element outwards. Without a colon the empty prefix finds
                // the default namespace; an undeclared prefix leaves typeNs empty.
                const qsizetype colon = type.indexOf(QLatin1Char(':'));
                const QString prefix = colon < 0 ? QString() : type.left(colon);
                node->typeName = colon < 0 ? type : type.mid(colon + 1);
                for (auto s = scopes.rbegin(); s != scopes.rend() && node->typeNs.isEmpty(); ++s)
                    node->typeNs = s->value(prefix);
            }
            node->id = attrs.value(QStringLiteral("id")).toString();
            node->href = attrs.value(QStringLiteral("href")).toString();
            node->attributes = attrs;
            if (stack.size() >= maxDepth)
                throw SoapError("the XML nests too deeply");
            XmlNode *raw = node.get();
            if (stack.empty()) {
                if (root)
                    throw SoapError("more than one root element");
                root = std::move(node);
            } else {
                node->parent = stack.back();
                stack.back()->children.push_back(std::move(node));
            }
            stack.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            stack.pop_back();
            scopes.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text may arrive in several pieces, so it is appended; anything outside the root is
            // dropped.
            if (!stack.empty())
                stack.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // Checked before the tree is handed out, so that one cut short by an error is not returned.
    if (reader.hasError())
        throw SoapError("malformed XML: " + reader.errorString().toStdString());
    if (!root)
        throw SoapError("empty XML document");
    return root;
}
