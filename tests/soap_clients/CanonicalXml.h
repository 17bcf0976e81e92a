/*
 * Turns an XML message into text that can be compared line by line. Parsing yields a node tree,
 * which is walked depth first; prefixes inside values are looked up by climbing the parent links,
 * so a node must still hang in its tree when it is written.
 */
#pragma once

#include "platform/soap/XmlNode.h"

#include <QStringList>

#include <algorithm>

// A message in a form that two equivalent messages share: every name as {namespace}local, prefixes
// and declarations gone, attributes sorted, QName values (xsi:type, soapenc:arrayType) resolved,
// whitespace-only text dropped. One line per element, indented by depth.
namespace canonical {

inline QString resolvePrefix(const XmlNode &node, const QString &prefix)
{
    // The search starts at the node itself, so the nearest declaration of a prefix wins over an
    // outer one. An undeclared prefix gives a null string, except xml, which the standard binds
    // without a declaration.
    for (const XmlNode *n = &node; n; n = n->parent)
        for (const auto &d : n->namespaces)
            if (d.prefix() == prefix)
                return d.namespaceUri().toString();
    return prefix == QLatin1String("xml") ? QStringLiteral("http://www.w3.org/XML/1998/namespace") : QString();
}

inline QString qnameValue(const XmlNode &node, const QString &value)
{
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return value;
    // A suffix such as [1] in an arrayType stays behind the local name.
    return QLatin1Char('{') + resolvePrefix(node, value.left(colon)) + QLatin1Char('}') + value.mid(colon + 1);
}

inline void write(const XmlNode &node, int depth, QStringList &out)
{
    static const QString xsi = QString::fromLatin1(xsiNamespace);
    static const QString enc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
    QStringList attributes;
    for (const auto &a : node.attributes) {
        const QString ns = a.namespaceUri().toString();
        const QString name = a.name().toString();
        // Other values may hold a colon without being a QName, a URL for instance, and stay as
        // they are.
        const bool qname = (ns == xsi && name == QLatin1String("type")) || (ns == enc && name == QLatin1String("arrayType"));
        attributes << QStringLiteral("{%1}%2=%3").arg(ns, name, qname ? qnameValue(node, a.value().toString()) : a.value().toString());
    }
    // Sorted after resolving, so the sender's choice of prefixes cannot change the order.
    std::sort(attributes.begin(), attributes.end());
    QString line = QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("{%1}%2").arg(node.ns, node.name);
    if (!attributes.isEmpty())
        line += QLatin1Char(' ') + attributes.join(QLatin1Char(' '));
    // Text standing beside child elements is left out.
    if (node.children.empty() && !node.text.trimmed().isEmpty())
        line += QStringLiteral(" \"%1\"").arg(node.text);
    out << line;
    for (const auto &c : node.children)
        write(*c, depth + 1, out);
}

inline QString of(const QByteArray &xml)
{
    const auto root = parseXml(xml);
    QStringList lines;
    write(*root, 0, lines);
    return lines.join(QLatin1Char('\n'));
}

} // namespace canonical
