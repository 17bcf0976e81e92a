#pragma once
// Replies carrying a document type declaration, each made from a normal reply of the service under
// test (header only). Every one must be refused whole, whatever the declaration holds and wherever
// it stands.

#include <QByteArray>

#include <vector>

struct HostileXmlCase
{
    const char *tag;
    QByteArray reply;
};

// normal: a whole document, with or without its XML declaration.
inline std::vector<HostileXmlCase> hostileXmlReplies(const QByteArray &normal)
{
    QByteArray body = normal;
    if (body.startsWith("<?xml"))
        body = body.mid(body.indexOf("?>") + 2);
    const qsizetype rootOpened = body.indexOf('>') + 1; // the fixtures' root tags hold no '>' in values
    return {
        {"internal-entity", "<!DOCTYPE r [<!ENTITY e \"injetado\">]>" + body},
        {"external-system-entity", "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>" + body},
        {"parameter-entity", "<!DOCTYPE r [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/p.dtd\"> %p;]>" + body},
        {"external-dtd", "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/r.dtd\">" + body},
        {"doctype-without-entities", "<!DOCTYPE r>" + body},
        {"after-bom-declaration-comment-whitespace",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- ok -->\n \t<!DOCTYPE r>\n" + body},
        {"malformed-declaration", "<!DOCTYPE r [ <!ELEMENT r ANY> solto ]>" + body},
        {"inside-the-root-element", body.left(rootOpened) + "<!DOCTYPE r>" + body.mid(rootOpened)},
    };
}
