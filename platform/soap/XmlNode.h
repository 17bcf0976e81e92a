#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

// A parsed element of a reply: enough of the XML for the SOAP reader, with xsi:nil and xsi:type
// already resolved.
struct XmlNode
{
    QString ns;
    QString name;
    QString prefix;   // as written, kept for documents that use prefixes in their values
    QXmlStreamNamespaceDeclarations namespaces; // declared on this element
    XmlNode *parent = nullptr;
    QString text;     // character data directly inside the element
    bool nil = false; // xsi:nil="true"
    QString typeNs;   // xsi:type, resolved
    QString typeName;
    QString id;       // id and href of multi-reference values (rpc/encoded replies)
    QString href;
    QXmlStreamAttributes attributes;
    std::vector<std::unique_ptr<XmlNode>> children;

    const XmlNode *child(const QString &localName) const;
    const XmlNode *firstChild() const { return children.empty() ? nullptr : children.front().get(); }
    std::unique_ptr<XmlNode> clone() const;
    // The element as XML text that stands on its own: the namespaces declared above it that it may
    // use are declared on it, and prefixes stay as they were.
    QString toXml() const;
};

// Replaces every element that refers to a multi-reference value (href="#id") by a copy of that
// value's content, at any depth, as encoded replies carry them. Throws SoapError on a reference
// to nothing, and on chains or fan-outs that would grow without bound.
void resolveReferences(XmlNode &root);

// Parses a whole document; throws SoapError when it is not well-formed and RefusedXml when it
// carries a DOCTYPE. source names where the document came from, for the message.
std::unique_ptr<XmlNode> parseXml(const QByteArray &data, const QString &source = QString());

inline constexpr const char *xsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char *xsdNamespace = "http://www.w3.org/2001/XMLSchema";
