#pragma once
// Reading members of the outside services' replies. A member of the wrong kind reads as missing:
// QJsonValue::toBool() and toDouble() would turn "false" or "12" (strings) into false and 0 and
// pass them off as answers.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace http {

// A string as itself, other kinds as their compact JSON text, a missing member as "".
QString jsonText(const QJsonValue &value);

std::optional<QString> stringMember(const QJsonObject &object, const QString &name);
std::optional<double> numberMember(const QJsonObject &object, const QString &name);
std::optional<bool> boolMember(const QJsonObject &object, const QString &name);
// The JSON text with the values of password- and token-like members (at any depth) replaced by
// "***", for log rows. A text without such members, or that is not JSON, comes back unchanged.
QByteArray maskSecrets(const QByteArray &json);
// Parses a reply body that must be one JSON object (or one array); nullopt otherwise, and also
// when an object at any depth names a member twice: the reader would keep one of them without
// a word, and which one the sender meant cannot be known.
std::optional<QJsonObject> parseObject(const QByteArray &text);
std::optional<QJsonArray> parseArray(const QByteArray &text);
// The first member name that an object of a JSON text repeats; empty when none does (or when the
// text is not JSON).
QString repeatedMember(const QByteArray &text);

} // namespace http
