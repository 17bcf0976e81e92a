/*
 * Turns a call on a registered interface into a SOAP 1.1 envelope and turns the reply into a
 * result, out parameters or an exception. For one call, invoke has requestMessage write the
 * arguments through a SoapWriter, posts the bytes with the transport, and hands the answer to
 * readReply, which reads values through a SoapReader. The registration taken at construction
 * selects rpc/encoded or document style and supplies the names and flags used in both directions.
 * The calling methods are const and leave no state behind in the invoker.
 */
#include "platform/soap/SoapInvoker.h"

#include "platform/soap/SoapSerializer.h"

#include <QStringEncoder>

namespace {

const QString envNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString encNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");

bool isLatin1(const QString &encoding)
{
    const QString e = encoding.toLower();
    return e == QLatin1String("iso-8859-1") || e == QLatin1String("latin1");
}

// Letters outside the code page go out as character references, so nothing is lost.
QByteArray encodeLatin1(const QString &xml)
{
    QByteArray out;
    out.reserve(xml.size());
    for (qsizetype i = 0; i < xml.size(); ++i) {
        // A surrogate pair becomes one code point, and its second half is skipped below.
        // ISO-8859-1 bytes equal the first 256 code points, so U+00E9 goes out as the single byte
        // E9, U+20AC as &#8364; and U+1F600 as &#128512;.
        const char32_t c = xml.at(i).isHighSurrogate() && i + 1 < xml.size()
            ? QChar::surrogateToUcs4(xml.at(i), xml.at(i + 1)) : xml.at(i).unicode();
        if (c > 0xFFFF)
            ++i;
        if (c <= 0xFF)
            out.append(char(c));
        else
            out.append("&#" + QByteArray::number(uint(c)) + ';');
    }
    return out;
}

// The descriptor gives the kind and type; a registration, when there is one, replaces the content
// namespace, item name and flags as a group.
ValueShape paramShape(const ParamInfo &p, const ParamRegistration *reg)
{
    ValueShape s = ValueShape::ofParam(p);
    if (reg) {
        s.contentNs = reg->ns;
        s.itemName = reg->itemName;
        s.flags = reg->flags;
    }
    return s;
}

} // namespace

// The base class is initialised before the members, so code and text are still intact when the
// message is composed and are moved only afterwards.
SoapFault::SoapFault(QString code, QString text, QString actor, QString d)
    : SoapError("SOAP fault " + code.toStdString() + ": " + text.toStdString()),
      faultCode(std::move(code)), faultString(std::move(text)), faultActor(std::move(actor)), detail(std::move(d))
{
}

// Fails at once for an unregistered interface. The type registry is kept by reference and must
// outlive the invoker; a null transport is accepted here and reported by invoke, so messages can
// be built and read without one.
SoapInvoker::SoapInvoker(const QString &interfaceName, const QUrl &endpoint, std::shared_ptr<SoapTransport> transport,
                         const InvokableRegistry &interfaces, const RemotableTypeRegistry &types)
    : m_endpoint(endpoint), m_transport(std::move(transport)), m_types(types)
{
    auto reg = interfaces.find(interfaceName);
    if (!reg)
        throw SoapError("interface " + interfaceName.toStdString() + " is not registered");
    m_reg = std::move(*reg);
}

// Throws instead of returning null, so callers use the descriptor without a check.
const OperationInfo &SoapInvoker::operation(const QString &name) const
{
    const OperationInfo *op = m_reg.info->operation(name);
    if (!op)
        throw SoapError(std::string(m_reg.info->name) + " has no operation " + name.toStdString());
    return *op;
}

QString SoapInvoker::soapAction(const QString &op) const
{
    return m_reg.soapAction(op);
}

QString SoapInvoker::resultName(const OperationInfo &op) const
{
    // A registration with an empty return name counts as having none.
    const MethodRegistration *m = m_reg.method(QString::fromLatin1(op.name));
    if (m && !m->returnName.isEmpty())
        return m->returnName;
    // the runtime's defaults where the unit registers no name
    return m_reg.document ? QString::fromLatin1(op.name) + QStringLiteral("Result") : QStringLiteral("return");
}

QByteArray SoapInvoker::requestMessage(const QString &opName, const std::vector<SoapValue> &args) const
{
    const OperationInfo &op = operation(opName);
    QString xml;
    QXmlStreamWriter w(&xml);
    const bool encoded = !m_reg.document;
    const QString encoding = m_reg.encoding.isEmpty() ? QStringLiteral("utf-8") : m_reg.encoding;
    // Declared before the first start element, so these land on the envelope and stay in scope
    // throughout. SoapWriter puts the prefixes xsd and SOAP-ENC inside attribute values as plain
    // text, so they must keep exactly these names.
    w.writeNamespace(envNs, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(QString::fromLatin1(xsdNamespace), QStringLiteral("xsd"));
    w.writeNamespace(QString::fromLatin1(xsiNamespace), QStringLiteral("xsi"));
    if (encoded)
        w.writeNamespace(encNs, QStringLiteral("SOAP-ENC"));
    w.writeStartElement(envNs, QStringLiteral("Envelope"));
    w.writeStartElement(envNs, QStringLiteral("Body"));
    w.writeNamespace(m_reg.ns, QStringLiteral("ns1"));
    w.writeStartElement(m_reg.ns, opName);
    if (encoded)
        w.writeAttribute(envNs, QStringLiteral("encodingStyle"), encNs);

    // One writer serves the whole message, because it remembers the prefixes it has given to type
    // namespaces.
    SoapWriter writer(w, m_types, encoded);
    // Counts supplied arguments, not parameters. With a (in), b (out) and c (in-out), args[0] goes
    // to a and args[1] to c; a third argument is rejected after the loop.
    size_t next = 0;
    for (const ParamInfo &p : op.paramSpan()) {
        if (p.direction == ParamInfo::Out)
            continue;
        if (next >= args.size())
            throw SoapError(opName.toStdString() + ": missing argument " + p.name);
        const ParamRegistration *reg = m_reg.param(opName, QString::fromLatin1(p.name));
        // document style qualifies parameter elements with the service namespace; rpc leaves them bare
        writer.writeValue(encoded ? QString() : m_reg.ns, QString::fromLatin1(p.name), paramShape(p, reg), args[next++]);
    }
    if (next != args.size())
        throw SoapError(opName.toStdString() + ": too many arguments");
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();

    // Written by hand because the stream writer fills a QString, and the bytes are encoded only
    // here.
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(encoding);
    if (isLatin1(encoding))
        return encodeLatin1(declaration + xml);
    return (declaration + xml).toUtf8();
}

CallResult SoapInvoker::readReply(const QString &opName, const QByteArray &data) const
{
    const OperationInfo &op = operation(opName);
    const auto root = parseXml(data, QStringLiteral("serviço SOAP %1, operação %2")
                                         .arg(QString::fromLatin1(m_reg.info->name), opName));
    // Must run before any value is read, since the readers below look only at an element's own
    // text and children.
    resolveReferences(*root); // multi-reference values of encoded replies, wherever they are used
    const XmlNode *body = root->child(QStringLiteral("Body"));
    if (root->name != QLatin1String("Envelope") || !body)
        throw SoapError("reply is not a SOAP envelope");
    // A fault takes the place of the operation's reply element, so it is tested before anything is
    // read as a result.
    const XmlNode *first = body->firstChild();
    if (first && first->name == QLatin1String("Fault")) {
        auto text = [first](const char *name) {
            const XmlNode *n = first->child(QString::fromLatin1(name));
            return n ? n->text.trimmed() : QString();
        };
        QString detail;
        // Takes the detail's own text, or the text of its first child when its own is blank.
        if (const XmlNode *d = first->child(QStringLiteral("detail")))
            detail = d->text.trimmed().isEmpty() && d->firstChild() ? d->firstChild()->text.trimmed() : d->text.trimmed();
        throw SoapFault(text("faultcode"), text("faultstring"), text("faultactor"), detail);
    }
    // Applies to operations without a result too: some reply element is expected in the body.
    if (!first)
        throw SoapError(opName.toStdString() + ": reply body is empty");

    SoapReader reader(m_types);
    CallResult out;
    const MethodRegistration *method = m_reg.method(opName);
    if (op.hasResult) {
        const QString name = resultName(op);
        const XmlNode *node = first->child(name);
        if (!node && !m_reg.document) {
            // rpc replies name their result freely: it is the first part that is not an out parameter
            for (const auto &c : first->children) {
                bool isParam = false;
                // In parameters are compared as well. For children codigo (a declared out
                // parameter) and valor (undeclared), valor becomes the result. Document style has
                // no such fallback, and a missing result stays monostate.
                for (const ParamInfo &p : op.paramSpan())
                    isParam = isParam || c->name == QLatin1String(p.name);
                if (!isParam) {
                    node = c.get();
                    break;
                }
            }
        }
        if (node) {
            ValueShape shape = ValueShape::ofParam(op.result);
            if (method && method->result) {
                shape.itemName = method->result->itemName;
                shape.flags = method->result->flags;
            }
            out.result = reader.readValue(*node, shape);
        }
    }
    for (const ParamInfo &p : op.paramSpan()) {
        if (p.direction == ParamInfo::In)
            continue;
        // A parameter missing from the reply is left out of outParams, so look entries up by name,
        // not by position; a nil one is present with monostate.
        if (const XmlNode *node = first->child(QString::fromLatin1(p.name)))
            out.outParams.emplace_back(QString::fromLatin1(p.name),
                                       reader.readValue(*node, paramShape(p, m_reg.param(opName, QString::fromLatin1(p.name)))));
    }
    return out;
}

CallResult SoapInvoker::invoke(const QString &opName, const std::vector<SoapValue> &args) const
{
    if (!m_transport)
        throw SoapError("no transport bound");
    SoapHttpRequest request;
    request.url = m_endpoint;
    // Built before posting, so an unknown operation or a wrong argument count throws without any
    // network traffic.
    request.body = requestMessage(opName, args);
    request.contentType = "text/xml; charset=" + (m_reg.encoding.isEmpty() ? QByteArray("utf-8") : m_reg.encoding.toLatin1());
    request.soapAction = soapAction(opName).toUtf8();
    const SoapHttpReply reply = m_transport->post(request);
    // A blank body cannot be parsed, so the HTTP status is the only useful thing left to report.
    if (reply.body.trimmed().isEmpty())
        throw SoapError("HTTP status " + std::to_string(reply.status) + " without a SOAP reply");
    // The body is read whatever the status, because SOAP 1.1 faults arrive with HTTP 500. A fault
    // passes through unchanged, and its handler must come first since SoapFault derives from
    // SoapError. A 502 with an XHTML page has no Envelope root, so that error is replaced by one
    // naming status 502; with status 200 the original error is kept.
    try {
        return readReply(opName, reply.body);
    } catch (const SoapFault &) {
        throw;
    } catch (const SoapError &) {
        if (reply.status != 200)
            throw SoapError("HTTP status " + std::to_string(reply.status) + " without a SOAP reply");
        throw;
    }
}
