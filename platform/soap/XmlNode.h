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
};

// Parses a whole document; throws SoapError when it is not well-formed.
std::unique_ptr<XmlNode> parseXml(const QByteArray &data);

inline constexpr const char *xsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char *xsdNamespace = "http://www.w3.org/2001/XMLSchema";
