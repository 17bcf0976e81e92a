#include "platform/db/Variant.h"

#include <gtest/gtest.h>

using db::Decimal;

namespace {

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
    EXPECT_EQ(Decimal::fromString("1.50"), Decimal::fromString("1.5"));
    EXPECT_TRUE(Decimal::fromString("-2") < Decimal::fromString("-1.99"));
    EXPECT_EQ(Decimal::fromString("2.345").rescaled(2).toString(), QStringLiteral("2.35"));
    EXPECT_EQ(Decimal::fromString("-2.345").rescaled(2).toString(), QStringLiteral("-2.35"));
    const QVariant v = QVariant::fromValue(Decimal::fromString("10.25"));
    EXPECT_EQ(v.toString(), QStringLiteral("10.25"));
    EXPECT_DOUBLE_EQ(v.toDouble(), 10.25);
    EXPECT_EQ(v, QVariant::fromValue(Decimal::fromString("10.250")));
}
