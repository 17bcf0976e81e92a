/*
 * Reads JSON from outside more strictly than QJsonDocument does, and hides secrets in text meant
 * for logs. parseObject and parseArray go through parseWhole, which lets the reader check the
 * syntax and then has repeatedMember walk the raw bytes, because a repeated name is already lost
 * in the parsed document. The walk checks no syntax of its own, so it must follow a successful
 * parse. maskSecrets takes a separate path: it edits a parsed copy and returns the original bytes
 * when nothing was replaced.
 */
#include "platform/http/JsonValues.h"
#include "platform/http/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QJsonParseError>
#include <QSet>

namespace http {

// The result does not tell the kinds apart: the string "12" and the number 12 both give 12, and a
// null reads like the string "null".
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
    // A missing member reads as Undefined and fails this test just as a null does, while an empty
    // string passes and comes back as a set optional.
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
    // The whole name is compared in lower case, so "X-Token" matches; an entry added to the list
    // must be in lower case or it would never match.
    return names.contains(name.toLower());
}

QJsonValue masked(const QJsonValue &value, bool &changed)
{
    if (value.isObject()) {
        QJsonObject obj = value.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            // A secret member is replaced whole, whatever its kind, so an object under "token" is
            // not descended into. The recursion sets changed but does not reset it, so one hit at
            // any depth reaches maskSecrets.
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
    // Writing the document anew sorts the members and drops the spacing: {"user": "a", "token":
    // "x"} becomes {"token":"***","user":"a"}.
    return clean.isObject() ? QJsonDocument(clean.toObject()).toJson(QJsonDocument::Compact)
                            : QJsonDocument(clean.toArray()).toJson(QJsonDocument::Compact);
}

namespace {

// Walks a text the JSON reader has accepted, remembering the first member name an object repeats.
class RepeatedMembers
{
public:
    explicit RepeatedMembers(const QByteArray &text) : m_text(text) {}

    QString run()
    {
        value();
        return m_repeated;
    }

private:
    char at() const { return m_pos < m_text.size() ? m_text.at(m_pos) : '\0'; }
    void blanks()
    {
        while (at() == ' ' || at() == '\t' || at() == '\r' || at() == '\n')
            ++m_pos;
    }
    // Expects m_pos on the opening quote and leaves it just after the closing one.
    QString string()
    {
        const qsizetype start = ++m_pos;
        bool escapes = false;
        while (m_pos < m_text.size() && at() != '"') {
            escapes = escapes || at() == '\\';
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string.
            m_pos += at() == '\\' ? 2 : 1;
        }
        const QByteArray raw = m_text.mid(start, m_pos - start);
        ++m_pos;
        if (!escapes)
            return QString::fromUtf8(raw);
        // "a" and "\u0061" name the same member
        return QJsonDocument::fromJson("[\"" + raw + "\"]").array().at(0).toString();
    }
    void value()
    {
        blanks();
        switch (at()) {
        case '{': object(); return;
        case '[': array(); return;
        case '"': string(); return;
        default:
            // A number, true, false or null runs up to the next delimiter, which stays unread for
            // the enclosing object() or array().
            while (m_pos < m_text.size() && !QByteArrayView(",]} \t\r\n").contains(at()))
                ++m_pos;
        }
    }
    void object()
    {
        ++m_pos;
        // The set belongs to this one object, so {"a":{"a":1}} repeats nothing.
        QSet<QString> names;
        while (m_pos < m_text.size()) {
            blanks();
            if (at() == '}') {
                ++m_pos;
                return;
            }
            if (at() == ',') {
                ++m_pos;
                continue;
            }
            const QString name = string();
            // A nested object is walked before the next name is read: in {"a":{"b":1,"b":2},"a":3}
            // the repeated b is stored first and the later a does not replace it.
            if (names.contains(name) && m_repeated.isEmpty())
                m_repeated = name;
            names.insert(name);
            blanks();
            ++m_pos;                                        // the colon
            value();
        }
    }
    void array()
    {
        ++m_pos;
        while (m_pos < m_text.size()) {
            blanks();
            if (at() == ']') {
                ++m_pos;
                return;
            }
            if (at() == ',') {
                ++m_pos;
                continue;
            }
            value();
        }
    }

    // Held by reference, so the text must outlive the walker.
    const QByteArray &m_text;
    qsizetype m_pos = 0;
    QString m_repeated;
};

std::optional<QJsonDocument> parseWhole(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !repeatedMember(text).isEmpty())
        return std::nullopt;
    return doc;
}

} // namespace

QString repeatedMember(const QByteArray &text)
{
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return {};
    return RepeatedMembers(text).run();
}

std::optional<QJsonObject> parseObject(const QByteArray &text)
{
    const std::optional<QJsonDocument> doc = parseWhole(text);
    if (!doc || !doc->isObject())
        return std::nullopt;
    return doc->object();
}

std::optional<QJsonArray> parseArray(const QByteArray &text)
{
    const std::optional<QJsonDocument> doc = parseWhole(text);
    if (!doc || !doc->isArray())
        return std::nullopt;
    return doc->array();
}

} // namespace http
