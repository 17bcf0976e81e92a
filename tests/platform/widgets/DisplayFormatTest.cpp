/*
 * Pins down both directions between a value and its text: formatValue turns a variant and a mask
 * into Brazilian notation, and parseTypedNumber turns typed text into a plain number with a
 * decimal point. Both tests walk a table of cases and trace the row's tag, so a failure names its
 * row. Neither uses a window or a database.
 */
#include "platform/widgets/DisplayFormat.h"
#include "platform/widgets/Edits.h"

#include <QDate>
#include <gtest/gtest.h>

using widgets::formatValue;

struct FormatCase
{
    const char *tag;
    QVariant value;
    const char *mask;
    const char *expected;
};

TEST(DisplayFormat, MasksUnderBrazilianSeparators)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // db::Decimal takes the unscaled digits and the scale, so Decimal(12345, 3) is 12.345, and the
    // tie at two places goes up to 12,35. A negative value that rounds to zero loses its sign:
    // -0.001 shows 0,00.
    const FormatCase cases[] = {
        {"money-grouped", 1234567.5, "#,##0.00", "1.234.567,50"},
        {"negative-money", -1234.567, "#,##0.00", "-1.234,57"},
        {"exact-decimal-rounds-half-up", QVariant::fromValue(db::Decimal(12345, 3)), "#,##0.00", "12,35"},
        {"decimal-big-grouped", QVariant::fromValue(db::Decimal::fromString("98765432109.1")), "#,##0.00", "98.765.432.109,10"},
        {"three-decimals-ungrouped", 1234.5, "0.000", "1234,500"},
        {"integer-grouped", qint64(1234567), "#,##0", "1.234.567"},
        {"zero-with-optional-integer", 0.5, "#.00", ",50"},
        {"negative-rounded-to-zero-has-no-sign", -0.001, "0.00", "0,00"},
        {"no-mask-decimal-plain", QVariant::fromValue(db::Decimal(-150, 2)), "", "-1,50"},
        {"date-default", QDate(2026, 3, 9), "", "09/03/2026"},
        {"date-time-mask-minutes-as-nn", QDateTime(QDate(2026, 3, 9), QTime(7, 5)), "dd/mm/yyyy hh:nn", "09/03/2026 07:05"},
        {"midnight-shows-date-only", QDateTime(QDate(2026, 3, 9), QTime(0, 0)), "", "09/03/2026"},
        {"null-is-empty", QVariant(), "#,##0.00", ""},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(formatValue(c.value, QString::fromLatin1(c.mask), br), QString::fromUtf8(c.expected));
    }
}

// Numbers typed in the ERP's notation, with a lone point still read as the keypad's decimal
// separator where it cannot be a thousands dot.
TEST(DisplayFormat, TypedNumbersInTheErpNotation)
{
    struct Case { const char *tag; const char *typed; bool ok; const char *plain; };
    // A lone point counts as a thousands dot when it fits the grouping, so "1.234" reads 1234. One
    // digit after it (12.5), four before it (1234.56) or a bare zero before it (0.125) rule that
    // out.
    const Case cases[] = {
        {"comma", "12,5", true, "12.5"},
        {"thousands-and-comma", "1.234,56", true, "1234.56"},
        {"millions", "-1.234.567,5", true, "-1234567.5"},
        {"thousands-dot-alone", "1.234", true, "1234"},
        {"point-as-decimal", "12.5", true, "12.5"},
        {"point-after-four-digits", "1234.56", true, "1234.56"},
        {"point-after-a-zero", "0.125", true, "0.125"},
        {"negative", "-3", true, "-3"},
        {"leading-separator", ",25", true, "0.25"},
        {"empty-is-null", "", true, ""},
        {"point-after-the-comma-refused", "1,234.5", false, ""},
        {"two-commas-refused", "1,2,3", false, ""},
        {"letters-refused", "12a", false, ""},
        {"sign-alone-refused", "-", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        QString plain;
        EXPECT_EQ(widgets::parseTypedNumber(QString::fromLatin1(c.typed), &plain), c.ok);
        // A refused text is judged by the return value alone; what it leaves in plain is not
        // compared.
        if (c.ok)
            EXPECT_EQ(plain, QString::fromLatin1(c.plain));
    }
}
