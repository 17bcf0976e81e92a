#pragma once
// Compact JSON text written member by member, in the order given. The documents of the outside
// services list their members in a fixed order, which QJsonObject (sorted by key) cannot keep.
// Every text goes through the writer's escaping, so a quote or a line break in a message cannot
// break a document.

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QString>
#include <vector>

namespace http {

class JsonWriter
{
public:
    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();
    JsonWriter &key(const QString &name);

    JsonWriter &value(const QString &text);
    JsonWriter &value(const char *text) { return value(QString::fromUtf8(text)); }
    JsonWriter &value(double number);
    JsonWriter &value(qint64 number);
    JsonWriter &value(int number) { return value(qint64(number)); }
    JsonWriter &value(bool flag);
    JsonWriter &value(const QJsonValue &v);                // objects and arrays in QJsonDocument's order
    JsonWriter &null();
    // A number written with exactly these characters; refused (std::invalid_argument) unless
    // they form a JSON number.
    JsonWriter &rawNumber(QByteArrayView digits);

    // Convenience for one member.
    template <typename T> JsonWriter &member(const QString &name, const T &v) { key(name); return value(v); }

    const QByteArray &text() const { return m_out; }        // UTF-8

    static QByteArray quoted(const QString &text);
    static QByteArray number(double value);                // shortest text that reads back the same
    static bool isNumber(QByteArrayView text);

private:
    void beforeValue();
    QByteArray m_out;
    std::vector<bool> m_first;                              // per open container: nothing written yet
    bool m_afterKey = false;
};

} // namespace http
