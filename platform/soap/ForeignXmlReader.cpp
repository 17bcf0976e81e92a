#include "platform/soap/ForeignXmlReader.h"

#include <utility>

ForeignXmlReader::ForeignXmlReader(const QByteArray &data, QString source)
    : QXmlStreamReader(data)
    , m_data(data)
    , m_source(std::move(source))
{
}

QXmlStreamReader::TokenType ForeignXmlReader::readNext()
{
    const TokenType token = QXmlStreamReader::readNext();
    if (token == DTD)
        refuse();
    // a declaration the reader cannot finish stops it before the DTD token: its message would
    // hide what the reply tried
    if (token == Invalid && m_data.contains("<!DOCTYPE"))
        refuse();
    return token;
}

void ForeignXmlReader::refuseDoctype(const QByteArray &data, const QString &source)
{
    ForeignXmlReader reader(data, source);
    while (!reader.atEnd())
        reader.readNext();
}

void ForeignXmlReader::refuse() const
{
    QString message = QStringLiteral("Resposta XML recusada: contém declaração DOCTYPE");
    if (!m_source.isEmpty())
        message += QStringLiteral(" (%1)").arg(m_source);
    throw RefusedXml((message + QLatin1Char('.')).toStdString());
}
