/*
 * Appends JSON text to one byte array and works out the commas from two pieces of state: a flag
 * per open container and m_afterKey, both handled in beforeValue. The nesting is left to the
 * caller: each key needs one value after it, and each begin call its matching end call. quoted,
 * number and isNumber hold no writer state and can be used on their own.
 */
#include "platform/http/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <stdexcept>

namespace http {

// For {"a":1,"b":2}, key a finds the flag true and clears it, the value 1 just uses up m_afterKey,
// and key b finds the flag false and adds the comma. At the top level m_first is empty and no
// comma is written.
void JsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_first.empty()) {
        if (!m_first.back())
            m_out += ',';
        m_first.back() = false;
    }
}

JsonWriter &JsonWriter::beginObject()
{
    beforeValue();
    m_out += '{';
    // Pushed after beforeValue, which has to update the flag of the enclosing container, not of
    // this one.
    m_first.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::endObject()
{
    m_first.pop_back();
    m_out += '}';
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    beforeValue();
    m_out += '[';
    m_first.push_back(true);
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    m_first.pop_back();
    m_out += ']';
    return *this;
}

JsonWriter &JsonWriter::key(const QString &name)
{
    beforeValue();
    m_out += quoted(name);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter &JsonWriter::value(const QString &text)
{
    beforeValue();
    m_out += quoted(text);
    return *this;
}

JsonWriter &JsonWriter::value(double number)
{
    beforeValue();
    m_out += JsonWriter::number(number);
    return *this;
}

JsonWriter &JsonWriter::value(qint64 number)
{
    beforeValue();
    m_out += QByteArray::number(number);
    return *this;
}

JsonWriter &JsonWriter::value(bool flag)
{
    beforeValue();
    m_out += flag ? "true" : "false";
    return *this;
}

JsonWriter &JsonWriter::value(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: return null();
    case QJsonValue::Bool: return value(v.toBool());
    case QJsonValue::Double: return value(v.toDouble());
    case QJsonValue::String: return value(v.toString());
    case QJsonValue::Array:
        // Called here but not in the scalar cases, whose overloads do it themselves; a second call
        // would add a stray comma.
        beforeValue();
        m_out += QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
        return *this;
    case QJsonValue::Object:
        beforeValue();
        m_out += QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
        return *this;
    }
    return *this;
}

JsonWriter &JsonWriter::null()
{
    beforeValue();
    m_out += "null";
    return *this;
}

JsonWriter &JsonWriter::rawNumber(QByteArrayView digits)
{
    // Checked before anything is appended, so a refused number leaves the text and the comma state
    // as they were.
    if (!isNumber(digits))
        throw std::invalid_argument("not a JSON number");
    beforeValue();
    m_out += digits;
    return *this;
}

QByteArray JsonWriter::quoted(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // UTF-8 letters would be escaped byte by byte.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

QByteArray JsonWriter::number(double value)
{
    // JSON has no NaN or infinity
    if (!std::isfinite(value))
        return "null";
    char buf[64];
    // 0.1 gives 0.1 and 12.0 gives 12, whatever the locale; the shortest form of a double fits
    // easily in the buffer.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QByteArray(buf, int(res.ptr - buf));
}

bool JsonWriter::isNumber(QByteArrayView text)
{
    // \z is stricter than $, which would let a final line break through. 007 and 1. are refused,
    // -0.50 and 1E+3 pass.
    static const QRegularExpression pattern(QStringLiteral("\\A-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?\\z"));
    return pattern.match(QString::fromLatin1(text.data(), text.size())).hasMatch();
}

} // namespace http
