#include "platform/http/JsonValues.h"
#include "platform/http/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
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

namespace {

bool isSecretName(const QString &name)
{
    static const QStringList names{QStringLiteral("senha"), QStringLiteral("password"), QStringLiteral("pwd"),
                                   QStringLiteral("passwd"), QStringLiteral("secret"), QStringLiteral("apisecret"),
                                   QStringLiteral("token"), QStringLiteral("x-token")};
    return names.contains(name.toLower());
}

QJsonValue masked(const QJsonValue &value, bool &changed)
{
    if (value.isObject()) {
        QJsonObject obj = value.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (isSecretName(it.key())) {
                *it = QStringLiteral("***");
                changed = true;
            } else {
                *it = masked(*it, changed);
            }
        }
        return obj;
    }
    if (value.isArray()) {
        QJsonArray arr = value.toArray();
        for (auto it = arr.begin(); it != arr.end(); ++it)
            *it = masked(*it, changed);
        return arr;
    }
    return value;
}

} // namespace

QByteArray maskSecrets(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (doc.isNull())
        return json;
    bool changed = false;
    const QJsonValue clean = masked(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()), changed);
    if (!changed)
        return json;                                        // keeps the sender's member order
    return clean.isObject() ? QJsonDocument(clean.toObject()).toJson(QJsonDocument::Compact)
                            : QJsonDocument(clean.toArray()).toJson(QJsonDocument::Compact);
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
