#include "platform/http/JsonValues.h"
#include "platform/http/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace http {

QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return QString::fromLatin1(JsonWriter::number(value.toDouble()));
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Undefined: return {};
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

std::optional<QString> stringMember(const QJsonObject &object, const QString &name)
{
    const QJsonValue v = object.value(name);
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

std::optional<double> numberMember(const QJsonObject &object, const QString &name)
{
    const QJsonValue v = object.value(name);
    if (!v.isDouble())
        return std::nullopt;
    return v.toDouble();
}

std::optional<bool> boolMember(const QJsonObject &object, const QString &name)
{
    const QJsonValue v = object.value(name);
    if (!v.isBool())
        return std::nullopt;
    return v.toBool();
}

std::optional<QJsonObject> parseObject(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

} // namespace http
