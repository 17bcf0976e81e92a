/*
 * Checks Decimal without a database: reading and writing text, rounding, comparing, and converting
 * when the number is held in a QVariant. The tables of cases carry the expected result next to the
 * input, and each test runs one table through the same few checks. One rule joins the integer
 * conversions: a number that is not whole or does not fit is refused with 0, never cut or rounded.
 */
#include "platform/db/Variant.h"
#include "platform/db/DatabaseError.h"

#include <limits>

#include <gtest/gtest.h>

using db::Decimal;

namespace {

// canonical is the text that comes back. The scale is kept, so -1234.5600 returns with its zeros,
// while an exponent is written out, as 25E-3 becomes 0.025. A refused text leaves the value at 0.
struct TextCase { const char *tag; const char *text; bool ok; const char *canonical; };

// Read and written through the same table: text -> Decimal -> text.
const TextCase textCases[] = {
    {"plain", "-1234.5600", true, "-1234.5600"},
    {"integer", "12", true, "12"},
    {"leading-point", ".5", true, "0.5"},
    {"small-negative", "-0.05", true, "-0.05"},
    {"exponent", "1.5e3", true, "1500"},
    {"negative-exponent", "25E-3", true, "0.025"},
    {"38-digits", "12345678901234567890123456789012345678", true, "12345678901234567890123456789012345678"},
    {"39-digits-refused", "123456789012345678901234567890123456789", false, "0"},
    {"letters-refused", "12a", false, "0"},
    {"empty-refused", "", false, "0"},
    {"comma-refused", "1,5", false, "0"},
};

struct RoundCase { const char *tag; double value; int scale; const char *expected; };
// The double 1.005 lies slightly below 1.005, so rounding its binary value would give 1.00;
// rounding the digits it is shown with gives 1.01. Halves move away from zero, and the result
// carries the asked number of decimals even when it is 0.00.
const RoundCase roundCases[] = {
    {"as-typed-not-binary", 1.005, 2, "1.01"},
    {"half-away-from-zero", -2.5, 0, "-3"},
    {"widen", 3.1, 4, "3.1000"},
    {"tiny", 0.000001, 2, "0.00"},
};

} // namespace

TEST(Decimal, TextTable)
{
    for (const TextCase &c : textCases) {
        SCOPED_TRACE(c.tag);
        // Starts as the opposite of the expected result, so a fromString that never sets the flag
        // fails the check.
        bool ok = !c.ok;
        const Decimal d = Decimal::fromString(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(d.toString(), QString::fromUtf8(c.canonical));
    }
}

TEST(Decimal, FromDoubleRoundsTheShownValue)
{
    for (const RoundCase &c : roundCases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(Decimal::fromDouble(c.value, c.scale).toString(), QString::fromUtf8(c.expected));
    }
}

TEST(Decimal, ComparesNumericallyAndConvertsInVariants)
{
    // Equality goes by value and ignores the scale, although toString would show the two
    // differently.
    EXPECT_EQ(Decimal::fromString("1.50"), Decimal::fromString("1.5"));
    EXPECT_TRUE(Decimal::fromString("-2") < Decimal::fromString("-1.99"));
    // 2.345 becomes 2.35 and -2.345 becomes -2.35: rescaled rounds a half away from zero on both
    // sides.
    EXPECT_EQ(Decimal::fromString("2.345").rescaled(2).toString(), QStringLiteral("2.35"));
    EXPECT_EQ(Decimal::fromString("-2.345").rescaled(2).toString(), QStringLiteral("-2.35"));
    const QVariant v = QVariant::fromValue(Decimal::fromString("10.25"));
    EXPECT_EQ(v.toString(), QStringLiteral("10.25"));
    EXPECT_DOUBLE_EQ(v.toDouble(), 10.25);
    // Variants compare through the decimal's own equality, so 10.25 and 10.250 are equal here too.
    EXPECT_EQ(v, QVariant::fromValue(Decimal::fromString("10.250")));
}

namespace {

// What QVariant's conversions give for a decimal: the number when it is whole and fits the type,
// else ok = false and 0 (never a cut or rounded number).
struct IntegralCase { const char *tag; const char *text; bool toInt, toUInt, toLongLong, toULongLong, toShort, toUChar; };
// The rows stand on both sides of each type's limit. 2147483647 still fits an int, while
// 2147483648 fits only the unsigned and the 64-bit types. Trailing zeros do not matter, so
// 66.0000000000 is whole, but 0.01 is refused by every type.
const IntegralCase integralCases[] = {
    {"whole-sum", "66", true, true, true, true, true, true},
    {"whole-with-scale", "66.0000000000", true, true, true, true, true, true},
    {"zero-with-scale", "0.00", true, true, true, true, true, true},
    {"negative-whole", "-3.00", true, false, true, false, true, false},
    {"fraction-refused", "66.5", false, false, false, false, false, false},
    {"small-fraction-refused", "0.01", false, false, false, false, false, false},
    {"int-max", "2147483647", true, true, true, true, false, false},
    {"int-max-plus-one", "2147483648", false, true, true, true, false, false},
    {"int-min", "-2147483648", true, false, true, false, false, false},
    {"int-min-minus-one", "-2147483649", false, false, true, false, false, false},
    {"uchar-max", "255", true, true, true, true, true, true},
    {"uchar-max-plus-one", "256", true, true, true, true, true, false},
    {"short-min", "-32768", true, false, true, false, true, false},
    {"short-min-minus-one", "-32769", true, false, true, false, false, false},
    {"longlong-max", "9223372036854775807", false, false, true, true, false, false},
    {"longlong-max-plus-one", "9223372036854775808", false, false, false, true, false, false},
    {"ulonglong-max-plus-one", "18446744073709551616", false, false, false, false, false, false},
    {"38-digits", "12345678901234567890123456789012345678", false, false, false, false, false, false},
};

// The decimal's own text when the conversion succeeds, else "0".
template <typename T>
void expectConversion(const char *kind, const QVariant &v, bool expectedOk, const QString &whole)
{
    SCOPED_TRACE(kind);
    // Starts at 1, so a refused conversion that leaves the target untouched is told apart from one
    // that sets it to 0.
    T converted = T(1);
    EXPECT_EQ(QMetaType::convert(v.metaType(), v.constData(), QMetaType::fromType<T>(), &converted), expectedOk);
    EXPECT_EQ(QString::number(converted), expectedOk ? whole : QStringLiteral("0"));
    // The cast has no flag to report a failure, so it must give the same 0 as the refused
    // conversion above.
    EXPECT_EQ(qvariant_cast<T>(v), converted);
}

} // namespace

TEST(Decimal, ConvertsExactlyToEveryIntegerTypeInVariants)
{
    for (const IntegralCase &c : integralCases) {
        SCOPED_TRACE(c.tag);
        const Decimal d = Decimal::fromString(QString::fromLatin1(c.text));
        const QVariant v = QVariant::fromValue(d);
        // Dropping the decimals turns 66.0000000000 into 66, the text each accepted conversion
        // must give. For 66.5 it would be a rounded number, but there each conversion is refused
        // and the text is not used.
        const QString whole = d.rescaled(0).toString();
        const bool nonNegative = !whole.startsWith(u'-');
        // A number too large for long long fails to parse and counts as not fitting, so the limits
        // are never compared with a wrong value.
        const auto fits = [&](long long lo, long long hi) { bool ok = false; const long long n = whole.toLongLong(&ok); return ok && n >= lo && n <= hi; };
        // The return type is deduced for each getter, so one lambda serves the int, unsigned and
        // 64-bit ones. got starts as the opposite of the expected flag.
        auto check = [&](const char *kind, bool ok, auto (QVariant::*convert)(bool *) const) {
            SCOPED_TRACE(kind);
            bool got = !ok;
            EXPECT_EQ(QString::number((v.*convert)(&got)), ok ? whole : QStringLiteral("0"));
            EXPECT_EQ(got, ok);
        };
        check("toInt", c.toInt, &QVariant::toInt);
        check("toUInt", c.toUInt, &QVariant::toUInt);
        check("toLongLong", c.toLongLong, &QVariant::toLongLong);
        check("toULongLong", c.toULongLong, &QVariant::toULongLong);
        expectConversion<short>("short", v, c.toShort, whole);
        // The table has no column for ushort or signed char, so their result is worked out from a
        // wider type and the range. 255 fits a short but not -128 to 127, so signed char must
        // refuse it.
        expectConversion<ushort>("ushort", v, c.toUInt && nonNegative && fits(0, 65535), whole);
        expectConversion<uchar>("uchar", v, c.toUChar, whole);
        expectConversion<signed char>("schar", v, c.toShort && fits(-128, 127), whole);
        expectConversion<long>("long", v, c.toLongLong, whole);
        expectConversion<ulong>("ulong", v, c.toULongLong, whole);
    }
}

// A whole number is true unless it is zero, so -1 counts as true. 0.5 is refused and reads as
// false, not as true for being other than zero.
TEST(Decimal, ConvertsToBoolOnlyWhenWhole)
{
    struct BoolCase { const char *tag; const char *text; bool ok; bool expected; };
    const BoolCase cases[] = {
        {"zero-false", "0.00", true, false},
        {"one-true", "1", true, true},
        {"count-true", "66.000", true, true},
        {"negative-true", "-1", true, true},
        {"fraction-refused", "0.5", false, false},
    };
    for (const BoolCase &c : cases) {
        SCOPED_TRACE(c.tag);
        const QVariant v = QVariant::fromValue(Decimal::fromString(QString::fromLatin1(c.text)));
        // Starts as the opposite of the expected value, so the refused 0.5 also shows that the
        // target is set to false.
        bool converted = !c.expected;
        EXPECT_EQ(QMetaType::convert(v.metaType(), v.constData(), QMetaType::fromType<bool>(), &converted), c.ok);
        EXPECT_EQ(converted, c.expected);
        EXPECT_EQ(v.toBool(), c.expected);
    }
}

// toInteger differs from the variant conversions by throwing instead of returning 0, so a bad
// number cannot pass for a real zero. Null is the exception and reads as 0.
TEST(Decimal, WholeNumberReaderRefusesWhatIsNotOne)
{
    EXPECT_EQ(db::toInteger(QVariant::fromValue(Decimal::fromString("66.00"))), 66);
    EXPECT_EQ(db::toInteger(QVariant()), 0);
    EXPECT_EQ(db::toInteger(QVariant(qint64(-7))), -7);
    EXPECT_EQ(db::toInteger(QVariant(QStringLiteral(" 12 "))), 12);
    EXPECT_EQ(db::toInteger(QVariant(4.0)), 4);
    // 9223372036854775808 is one more than a signed 64-bit integer can hold. The others fail for a
    // fraction, for letters after the digits, or for not being finite.
    for (const QVariant &bad : {QVariant::fromValue(Decimal::fromString("66.5")),
                                QVariant::fromValue(Decimal::fromString("9223372036854775808")), QVariant(2.5),
                                QVariant(QStringLiteral("12a")), QVariant(std::numeric_limits<double>::infinity())}) {
        SCOPED_TRACE(bad.toString().toStdString());
        EXPECT_THROW(db::toInteger(bad, QStringLiteral("quantidade")), db::Error);
    }
}
