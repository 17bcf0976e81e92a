#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <stdexcept>

// An outside XML refused before any of its content was used.
class RefusedXml : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The one reader of XML that comes from outside (service replies): a stream reader that refuses a
// document type declaration wherever it stands. Qt's reader expands the internal entities of a
// DOCTYPE, drops external ones without a word and even accepts a DOCTYPE inside an element; no
// service we call sends one, so a reply carrying it is refused whole.
//
// The reader can only be advanced through readNext(); the accessors of the current token are the
// stream reader's own.
class ForeignXmlReader : private QXmlStreamReader
{
public:
    // source names the service in the message, e.g. "serviço SOAP ISDMCep, operação ConsultaCep".
    ForeignXmlReader(const QByteArray &data, QString source);

    // Throws RefusedXml on a DOCTYPE, also when the reader stops on a malformed one.
    TokenType readNext();

    // For readers that search the text itself (tag by tag): refuses a DOCTYPE anywhere in it and
    // leaves well-formedness to the caller, whose replies are not always XML.
    static void refuseDoctype(const QByteArray &data, const QString &source);

    using QXmlStreamReader::atEnd;
    using QXmlStreamReader::attributes;
    using QXmlStreamReader::errorString;
    using QXmlStreamReader::hasError;
    using QXmlStreamReader::name;
    using QXmlStreamReader::namespaceDeclarations;
    using QXmlStreamReader::namespaceUri;
    using QXmlStreamReader::prefix;
    using QXmlStreamReader::qualifiedName;
    using QXmlStreamReader::setNamespaceProcessing;
    using QXmlStreamReader::text;
    using TokenType = QXmlStreamReader::TokenType;

private:
    [[noreturn]] void refuse() const;

    QByteArray m_data;
    QString m_source;
};
