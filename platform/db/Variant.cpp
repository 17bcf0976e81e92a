/*
 * Exact decimal numbers held as a 128-bit unscaled integer and a scale, with parsing, rounding,
 * formatting and comparison. Converters registered during static initialisation let QVariant reach
 * the decimal's own conversion methods. Integer and boolean conversions share integralValue, which
 * refuses fractions, while doubles come in through their shortest text. The variant helpers at the
 * end build on these to read whole numbers and to compare values of mixed types.
 */
#include "platform/db/Variant.h"

#include "platform/db/DatabaseError.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

namespace db {

namespace {

// 10^38 is the largest power of ten an __int128 holds, so n may not exceed 38. Zero or a negative
// n gives 1.
__int128 pow10i(int n)
{
    __int128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// The unscaled value of a decimal at the given scale; the caller makes sure it fits.
__int128 scaledUp(const Decimal &d, int scale)
{
    // 1.5 is 15 at scale 1; at scale 3 it becomes 15 * 10^2 = 1500. The target scale must not be
    // below the decimal's own, so the comparisons pass the larger of the two.
    return d.unscaled() * pow10i(scale - d.scale());
}

// The whole number a decimal holds; nothing when it has a fraction.
std::optional<__int128> integralValue(const Decimal &d)
{
    // Zero is whole at any scale, so it is settled before the scale limits below turn values away.
    if (d.unscaled() == 0)
        return __int128(0);
    if (d.scale() < 0) {
        // only code makes a negative scale; anything beyond 38 digits fits no integer type
        if (d.scale() < -38)
            return std::nullopt;
        const __int128 factor = pow10i(-d.scale());
        // Dividing the maximum by the factor tests for overflow before the multiplication, since
        // signed overflow is undefined. 5 at scale -2 passes and gives 500.
        const __int128 limit = std::numeric_limits<__int128>::max() / factor;
        if (d.unscaled() > limit || d.unscaled() < -limit)
            return std::nullopt;
        return d.unscaled() * factor;
    }
    if (d.scale() > 38)                                     // 10^39 does not fit: no non-zero value is whole
        return std::nullopt;
    const __int128 divisor = pow10i(d.scale());
    // 1200 at scale 2 leaves no remainder and gives 12; 1250 leaves 50 and gives nothing.
    if (d.unscaled() % divisor != 0)
        return std::nullopt;
    return d.unscaled() / divisor;
}

// The registered method takes a bool pointer, through which a fraction or an out-of-range value
// makes the QVariant conversion report failure.
template <typename T>
void registerIntegral()
{
    if (!QMetaType::hasRegisteredConverterFunction<Decimal, T>())
        QMetaType::registerConverter<Decimal, T>(&Decimal::toIntegral<T>);
}

// Register the conversions once, so that QVariant::toString()/toDouble()/toInt()/toBool() work on
// decimals held in variants (grids and reports format them through QVariant; the server returns
// many counts and sums as decimals). The host and each plug-in carry a copy of this layer but
// share one type registry: the first copy loaded registers them.
const bool registered = [] {
    if (!QMetaType::hasRegisteredConverterFunction<Decimal, QString>())
        QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
    if (!QMetaType::hasRegisteredConverterFunction<Decimal, double>())
        QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    registerIntegral<char>();
    registerIntegral<signed char>();
    registerIntegral<unsigned char>();
    registerIntegral<short>();
    registerIntegral<unsigned short>();
    registerIntegral<int>();
    registerIntegral<unsigned int>();
    registerIntegral<long>();
    registerIntegral<unsigned long>();
    registerIntegral<long long>();
    registerIntegral<unsigned long long>();
    if (!QMetaType::hasRegisteredConverterFunction<Decimal, bool>())
        QMetaType::registerConverter<Decimal, bool>(&Decimal::toBool);
    return true;
}();

} // namespace

// Accepts outer spaces, a sign, digits with one point and an exponent. "-12.50" gives -1250 at
// scale 2. Anything else sets ok to false and returns a default Decimal.
Decimal Decimal::fromUtf8(const char *text, int length, bool *ok)
{
    const char *p = text, *end = text + length;
    while (p < end && *p == ' ')
        ++p;
    while (end > p && end[-1] == ' ')
        --end;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    __int128 value = 0;
    int scale = 0, digits = 0, significant = 0;
    bool afterPoint = false, good = true;
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            // Leading zeros do not count towards the 38 digits: 0.001 has one significant digit
            // but scale 3. Any 38-digit number fits an __int128, so the step below cannot
            // overflow.
            if (significant > 0 || c != '0')
                ++significant;
            if (significant > 38) { good = false; break; }
            value = value * 10 + (c - '0');
            ++digits;
            if (afterPoint)
                ++scale;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if ((c == 'e' || c == 'E') && digits > 0) {
            bool expOk = false;
            const int exponent = QByteArray(p + 1, int(end - p - 1)).toInt(&expOk);
            if (!expOk || exponent > 38 || exponent < -38) { good = false; break; }
            // "1.5e3" arrives as 15 at scale 1, and the exponent makes the scale -2. The value is
            // then multiplied out to 1500 at scale 0, after checking that the added zeros keep it
            // within 38 digits.
            scale -= exponent;
            if (scale < 0) {
                if (significant - scale > 38) { good = false; break; }
                value *= pow10i(-scale);
                scale = 0;
            }
            p = end;
            break;
        } else {
            good = false;
            break;
        }
    }
    // Blank text, a lone sign or a lone point reaches this line without an error but holds no
    // number.
    if (digits == 0)
        good = false;
    if (ok)
        *ok = good;
    if (!good)
        return Decimal();
    return Decimal(negative ? -value : value, scale);
}

Decimal Decimal::fromString(const QString &text, bool *ok)
{
    const QByteArray utf8 = text.toUtf8();
    return fromUtf8(utf8.constData(), int(utf8.size()), ok);
}

// A value that is not finite, or whose text fromString refuses, becomes zero at the wanted scale;
// the caller gets no sign of it.
Decimal Decimal::fromDouble(double value, int scale)
{
    if (!std::isfinite(value))
        return Decimal(0, scale);
    // The shortest text that reads back as the same double is what the user typed or saw
    // (1.005, not 1.00499999...), so rounding works on that.
    bool ok = false;
    const Decimal exact = fromString(QString::number(value, 'g', QLocale::FloatingPointShortest), &ok);
    return ok ? exact.rescaled(scale) : Decimal(0, scale);
}

QString Decimal::toString() const
{
    const bool negative = m_unscaled < 0;
    // Negating the smallest __int128 would overflow, so one is added before the negation and given
    // back in unsigned arithmetic.
    unsigned __int128 v = negative ? static_cast<unsigned __int128>(-(m_unscaled + 1)) + 1
                                   : static_cast<unsigned __int128>(m_unscaled);
    char buf[64];
    int n = 0;
    // Digits are stored lowest first and read backwards below; do-while gives zero its one digit.
    do {
        buf[n++] = char('0' + int(v % 10));
        v /= 10;
    } while (v);
    // Pads until a digit stands before the point: 5 at scale 2 is stored as "500" and comes out as
    // "0.05".
    while (n <= m_scale)
        buf[n++] = '0';
    QString out;
    out.reserve(n + 2);
    if (negative)
        out += QLatin1Char('-');
    for (int i = n - 1; i >= 0; --i) {
        out += QLatin1Char(buf[i]);
        if (i == m_scale && i > 0)
            out += QLatin1Char('.');
    }
    return out;
}

double Decimal::toDouble() const
{
    // Parsing the text rounds once, to the nearest double; converting the unscaled value and then
    // dividing could round twice.
    return toString().toDouble();
}

template <typename T>
T Decimal::toIntegral(bool *ok) const
{
    const std::optional<__int128> v = integralValue(*this);
    // The comparison is made in 128 bits, so the limits of every T are exact, including unsigned
    // 64-bit ones. 300 as signed char fails and returns 0.
    const bool good = v && *v >= __int128(std::numeric_limits<T>::min()) && *v <= __int128(std::numeric_limits<T>::max());
    if (ok)
        *ok = good;
    return good ? T(*v) : T(0);
}

// The template's body is only in this file, so other files can link only to the types instantiated
// here.
template char Decimal::toIntegral<char>(bool *) const;
template signed char Decimal::toIntegral<signed char>(bool *) const;
template unsigned char Decimal::toIntegral<unsigned char>(bool *) const;
template short Decimal::toIntegral<short>(bool *) const;
template unsigned short Decimal::toIntegral<unsigned short>(bool *) const;
template int Decimal::toIntegral<int>(bool *) const;
template unsigned int Decimal::toIntegral<unsigned int>(bool *) const;
template long Decimal::toIntegral<long>(bool *) const;
template unsigned long Decimal::toIntegral<unsigned long>(bool *) const;
template long long Decimal::toIntegral<long long>(bool *) const;
template unsigned long long Decimal::toIntegral<unsigned long long>(bool *) const;

bool Decimal::toBool(bool *ok) const
{
    const std::optional<__int128> v = integralValue(*this);
    // A fraction is no boolean either: 0.5 gives false with ok false.
    if (ok)
        *ok = v.has_value();
    return v && *v != 0;
}

// Null counts as 0. A value that cannot be read as a whole number throws an error that quotes it
// and, when given, the name in what.
qint64 toInteger(const QVariant &value, const QString &what)
{
    if (isNull(value))
        return 0;
    bool ok = false;
    qint64 n = 0;
    if (value.typeId() == qMetaTypeId<Decimal>())
        n = value.value<Decimal>().toIntegral<qint64>(&ok);
    else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        // The bound lies just under 2^63, about 9.22e18, so the cast to qint64 stays in range. 2.5
        // fails the comparison with its truncated value.
        ok = std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18;
        n = ok ? qint64(d) : 0;
    } else if (value.typeId() == QMetaType::QString)
        n = value.toString().trimmed().toLongLong(&ok);
    else
        n = value.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("O valor %1%2 não é um número inteiro.")
                        .arg(value.toString(), what.isEmpty() ? QString() : QStringLiteral(" de ") + what));
    return n;
}

namespace {

// Texts, like other types not listed, give nothing, so they never equal a decimal in
// sameDecimalNumber.
std::optional<Decimal> exactDecimal(const QVariant &v)
{
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::Long: case QMetaType::SChar:
        return Decimal(v.toLongLong(), 0);
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::UShort: case QMetaType::ULong: case QMetaType::UChar:
        // Going through __int128 keeps unsigned values above the signed 64-bit maximum positive.
        return Decimal(__int128(v.toULongLong()), 0);
    case QMetaType::Double: case QMetaType::Float: {
        bool ok = false;
        const Decimal d = Decimal::fromString(QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest), &ok);
        return ok ? std::optional<Decimal>(d) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

bool sameDecimalNumber(const QVariant &a, const QVariant &b)
{
    // At least one side must be a Decimal. Two equal plain integers also return false, so false
    // does not prove that the values differ.
    if (a.typeId() != qMetaTypeId<Decimal>() && b.typeId() != qMetaTypeId<Decimal>())
        return false;
    const std::optional<Decimal> x = exactDecimal(a), y = exactDecimal(b);
    return x && y && *x == *y;
}

// Rounds halves away from zero. 1.005 to scale 2 divides 1005 by 10, giving 100 with remainder 5;
// twice 5 reaches 10, so the result is 101, or 1.01. With -1.005 the step is -1 and gives -1.01.
Decimal Decimal::rescaled(int scale) const
{
    if (scale >= m_scale)
        return Decimal(m_unscaled * pow10i(scale - m_scale), scale);
    const __int128 divisor = pow10i(m_scale - scale);
    __int128 q = m_unscaled / divisor;
    const __int128 r = m_unscaled % divisor;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice >= divisor)
        q += m_unscaled < 0 ? -1 : 1;
    return Decimal(q, scale);
}

// Compares the number, not its form: 1.5 and 1.50 both become 150 at scale 2 and are equal.
bool Decimal::operator==(const Decimal &other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    return scaledUp(*this, scale) == scaledUp(other, scale);
}

bool Decimal::operator<(const Decimal &other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    return scaledUp(*this, scale) < scaledUp(other, scale);
}

} // namespace db
