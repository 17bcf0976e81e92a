#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>
#include <stdexcept>

// Raised for values that do not fit their XML type, unknown names and malformed replies.
class SoapError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Tests watch the release order of owned objects through this hook; nothing else sets it.
class ReleaseObserver
{
public:
    virtual ~ReleaseObserver() = default;
    virtual void released(const void *object, const char *what) = 0;

    static void install(ReleaseObserver *observer);
    static void notify(const void *object, const char *what);
};

// XML Schema decimal held as its canonical text, so amounts beyond a double's precision survive.
class XsDecimal
{
public:
    XsDecimal() = default; // zero
    explicit XsDecimal(const QString &lexical); // throws SoapError on a malformed value
    static XsDecimal fromInt(qint64 value);
    ~XsDecimal();
    XsDecimal(const XsDecimal &) = default;
    XsDecimal &operator=(const XsDecimal &) = default;

    QString toString() const { return m_text; }
    double toDouble() const { return m_text.toDouble(); }
    bool operator==(const XsDecimal &other) const { return m_text == other.m_text; }

    static std::optional<QString> canonical(const QString &lexical);

private:
    QString m_text = QStringLiteral("0");
};

// XML Schema dateTime kept field by field: fractions of any length, years beyond four digits and
// the presence or absence of a time zone all go back out as they came in.
class XsDateTime
{
public:
    XsDateTime() = default; // 0001-01-01T00:00:00
    explicit XsDateTime(const QString &lexical); // throws SoapError on a malformed value
    static XsDateTime fromDateTime(const QDateTime &value);
    ~XsDateTime();
    XsDateTime(const XsDateTime &) = default;
    XsDateTime &operator=(const XsDateTime &) = default;

    QString toString() const;
    QDateTime toDateTime() const; // milliseconds precision; local time when no zone was given
    bool operator==(const XsDateTime &other) const;

private:
    qint64 m_year = 1;
    int m_month = 1, m_day = 1, m_hour = 0, m_minute = 0, m_second = 0;
    QString m_fraction;          // digits after the point, as given
    bool m_hasZone = false;
    int m_zoneMinutes = 0;       // offset from UTC
    bool m_zulu = false;         // written "Z" rather than "+00:00"
};

// An anyType value: its XML Schema type (local name in the XML Schema namespace) and its text.
struct XsAnyValue
{
    QString type = QStringLiteral("string");
    QString text;
    bool operator==(const XsAnyValue &) const = default;
};
Q_DECLARE_METATYPE(XsAnyValue)
