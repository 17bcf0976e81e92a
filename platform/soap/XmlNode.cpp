#include "platform/soap/XmlNode.h"

#include "platform/soap/XsTypes.h"

#include <QHash>
#include <QXmlStreamReader>

const XmlNode *XmlNode::child(const QString &localName) const
{
    for (const auto &c : children)
        if (c->name == localName)
            return c.get();
    return nullptr;
}

std::unique_ptr<XmlNode> parseXml(const QByteArray &data)
{
    QXmlStreamReader reader(data);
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
            QHash<QString, QString> scope;
            for (const auto &decl : reader.namespaceDeclarations())
                scope.insert(decl.prefix().toString(), decl.namespaceUri().toString());
            scopes.push_back(std::move(scope));
            const QXmlStreamAttributes attrs = reader.attributes();
            const QStringView nil = attrs.value(xsi, QStringLiteral("nil"));
            node->nil = nil == QLatin1String("true") || nil == QLatin1String("1");
            const QString type = attrs.value(xsi, QStringLiteral("type")).toString();
            if (!type.isEmpty()) {
                const qsizetype colon = type.indexOf(QLatin1Char(':'));
                const QString prefix = colon < 0 ? QString() : type.left(colon);
                node->typeName = colon < 0 ? type : type.mid(colon + 1);
                for (auto s = scopes.rbegin(); s != scopes.rend() && node->typeNs.isEmpty(); ++s)
                    node->typeNs = s->value(prefix);
            }
            node->id = attrs.value(QStringLiteral("id")).toString();
            node->href = attrs.value(QStringLiteral("href")).toString();
            node->attributes = attrs;
            XmlNode *raw = node.get();
            if (stack.empty()) {
                if (root)
                    throw SoapError("more than one root element");
                root = std::move(node);
            } else {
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
            if (!stack.empty())
                stack.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw SoapError("malformed XML: " + reader.errorString().toStdString());
    if (!root)
        throw SoapError("empty XML document");
    return root;
}
