/*
 * Parses, normalises and prints the decimal and dateTime values carried in SOAP messages, and
 * reports the destruction of either kind to an optional observer. Both types check their text on
 * construction and throw SoapError if it does not fit, and conversions from native values go
 * through the same parsing constructors. Equality compares text, which works for decimals because
 * canonical() gives equal numbers one spelling.
 */
#include "platform/soap/XsTypes.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <atomic>

namespace {
std::atomic<ReleaseObserver *> observer{nullptr};
}

void ReleaseObserver::install(ReleaseObserver *o)
{
    observer.store(o);
}

// Runs inside destructors, so an observer must not throw and must stay alive until another one, or
// null, is installed. The pointer is loaded once so that the test and the call see the same
// object.
void ReleaseObserver::notify(const void *object, const char *what)
{
    if (ReleaseObserver *o = observer.load())
        o->released(object, what);
}

std::optional<QString> XsDecimal::canonical(const QString &lexical)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    const auto m = re.match(lexical);
    // Either side of the point may be empty but not both: ".5" gives "0.5", "5." gives "5", and
    // "." is refused.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    QString intPart = m.captured(2);
    QString frac = m.captured(3);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    QString text = intPart;
    if (!frac.isEmpty())
        text += QLatin1Char('.') + frac;
    // Negative zero loses its sign, so "-0.00" becomes "0" and equals plain zero, while "-007.50"
    // becomes "-7.5".
    if (m.captured(1) == QLatin1String("-") && text != QLatin1String("0"))
        text.prepend(QLatin1Char('-'));
    return text;
}

XsDecimal::XsDecimal(const QString &lexical)
{
    const auto c = canonical(lexical);
    if (!c)
        throw SoapError("not a decimal: " + lexical.toStdString());
    m_text = *c;
}

XsDecimal XsDecimal::fromInt(qint64 value)
{
    return XsDecimal(QString::number(value));
}

XsDecimal::~XsDecimal()
{
    ReleaseObserver::notify(this, "decimal");
}

XsDateTime::XsDateTime(const QString &lexical)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(-?\\d{4,})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d+))?(Z|[+-]\\d{2}:\\d{2})?\\s*$"));
    const auto m = re.match(lexical);
    if (!m.hasMatch())
        throw SoapError("not a dateTime: " + lexical.toStdString());
    m_year = m.captured(1).toLongLong();
    m_month = m.captured(2).toInt();
    m_day = m.captured(3).toInt();
    m_hour = m.captured(4).toInt();
    m_minute = m.captured(5).toInt();
    m_second = m.captured(6).toInt();
    m_fraction = m.captured(7);
    const QString zone = m.captured(8);
    if (m_month < 1 || m_month > 12 || m_day < 1 || m_day > 31 || m_hour > 24 || m_minute > 59 || m_second > 60)
        throw SoapError("dateTime out of range: " + lexical.toStdString());
    if (!zone.isEmpty()) {
        m_hasZone = true;
        m_zulu = zone == QLatin1String("Z");
        if (!m_zulu) {
            // For "-05:30" this gives 5 * 60 + 30 = 330, stored as -330.
            const int minutes = zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt();
            m_zoneMinutes = zone.startsWith(QLatin1Char('-')) ? -minutes : minutes;
        }
    }
}

XsDateTime XsDateTime::fromDateTime(const QDateTime &value)
{
    QString text = value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // Padded to three digits, since 7 ms is ".007" and not ".7".
    if (value.time().msec())
        text += QStringLiteral(".%1").arg(value.time().msec(), 3, 10, QLatin1Char('0'));
    // A local time gets no suffix and so yields a value without a zone.
    if (value.timeSpec() == Qt::UTC)
        text += QLatin1Char('Z');
    else if (value.timeSpec() == Qt::OffsetFromUTC || value.timeSpec() == Qt::TimeZone) {
        const int offset = value.offsetFromUtc() / 60;
        text += QStringLiteral("%1%2:%3").arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                    .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0')).arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    }
    return XsDateTime(text);
}

XsDateTime::~XsDateTime()
{
    ReleaseObserver::notify(this, "dateTime");
}

QString XsDateTime::toString() const
{
    // The sign is added after padding so that it does not count as one of the four digits: year
    // -44 prints as "-0044".
    QString year = QString::number(std::abs(m_year)).rightJustified(4, QLatin1Char('0'));
    if (m_year < 0)
        year.prepend(QLatin1Char('-'));
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6").arg(year)
                       .arg(m_month, 2, 10, QLatin1Char('0')).arg(m_day, 2, 10, QLatin1Char('0'))
                       .arg(m_hour, 2, 10, QLatin1Char('0')).arg(m_minute, 2, 10, QLatin1Char('0'))
                       .arg(m_second, 2, 10, QLatin1Char('0'));
    if (!m_fraction.isEmpty())
        text += QLatin1Char('.') + m_fraction;
    if (m_hasZone) {
        if (m_zulu)
            text += QLatin1Char('Z');
        else
            text += QStringLiteral("%1%2:%3").arg(m_zoneMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                        .arg(std::abs(m_zoneMinutes) / 60, 2, 10, QLatin1Char('0'))
                        .arg(std::abs(m_zoneMinutes) % 60, 2, 10, QLatin1Char('0'));
    }
    return text;
}

QDateTime XsDateTime::toDateTime() const
{
    // Cuts or pads the fraction to milliseconds without rounding: "5" becomes 500 and "1234567"
    // becomes 123.
    const int msec = m_fraction.isEmpty() ? 0 : m_fraction.left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QDate date(int(m_year), m_month, m_day);
    const QTime time(m_hour == 24 ? 0 : m_hour, m_minute, std::min(m_second, 59), msec);
    if (!m_hasZone)
        return QDateTime(date, time);
    return QDateTime(date, time, Qt::OffsetFromUTC, m_zoneMinutes * 60);
}

bool XsDateTime::operator==(const XsDateTime &o) const
{
    // Two spellings of one instant are unequal, such as zones "Z" and "+00:00", or fractions "5"
    // and "50".
    return toString() == o.toString();
}
