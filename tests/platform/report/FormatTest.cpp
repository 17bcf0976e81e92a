/*
 * Checks how values become report text: numbers through masks, dates through masks, and data layer
 * values through displayText(), which picks the form by the type of the value. The first two tests
 * walk tables whose tag names the failing row. Masks use the comma for thousands and the point for
 * decimals, while the expected texts have them swapped, as Brazilian Portuguese writes them.
 */
#include "platform/report/Format.h"

#include "platform/db/Variant.h"

#include <gtest/gtest.h>

using report::formatDateTime;
using report::formatNumber;

namespace {

struct NumberCase
{
    const char *tag;
    const char *mask;
    const char *value;
    const char *expected;
};

// Values are given as text because 2.675 has no exact double: the nearest lies just below it and
// would round to 2,67. Sections of a mask are split by semicolons into positive, negative and
// zero; a negative section brings its own sign, so -5 prints as (5,00).
const NumberCase numberCases[] = {
    {"money-thousands-pt-br", "#,##0.00", "1234567.891", "1.234.567,89"},
    {"money-small", "#,##0.00", "0.5", "0,50"},
    {"money-zero", "#,##0.00", "0", "0,00"},
    {"money-negative", "#,##0.00", "-1234.5", "-1.234,50"},
    {"round-half-away-from-zero", "#,##0.00", "2.675", "2,68"},
    {"round-half-away-negative", "#,##0.00", "-2.675", "-2,68"},
    {"negative-rounding-to-zero-has-no-sign", "#,##0.00", "-0.001", "0,00"},
    {"carry-into-new-digit", "#,##0.00", "999.999", "1.000,00"},
    {"usd-prefix-optional-decimals", "\"USD \",#0.00##", "1234.5", "USD 1.234,50"},
    {"usd-four-decimals", "\"USD \",#0.00##", "1234.56789", "USD 1.234,5679"},
    {"guarani-whole", "\"GS \",#0", "1234567.5", "GS 1.234.568"},
    {"plain-two-to-four-decimals", ",#0.00##", "12.3456", "12,3456"},
    {"weight-mask", "##,###,##0.000", "12345.6", "12.345,600"},
    {"zero-section-dash", "#0.00;;  -    ", "0", "  -    "},
    {"zero-section-not-used-for-value", "#0.00;;  -    ", "812.5", "812,50"},
    {"negative-section", "#,##0.00;(#,##0.00)", "-5", "(5,00)"},
    {"optional-integer-zero", "#.##", "0.5", ",5"},
    {"empty-mask-shortest-comma", "", "1234.50", "1234,5"},
    {"scientific-input", "#,##0.00", "1e3", "1.000,00"},
    {"not-a-number-kept", "#,##0.00", "abc", "abc"},
};

TEST(FormatTest, NumberMasks)
{
    for (const auto &c : numberCases)
        EXPECT_EQ(formatNumber(c.mask, QString(c.value)).toStdString(), c.expected) << c.tag;
}

struct DateCase
{
    const char *tag;
    const char *mask;
    const char *expected;
};

const DateCase dateCases[] = {
    {"day-month-year", "dd/mm/yyyy", "05/03/2026"},
    {"mm-after-hours-is-minutes", "dd/mm/yyyy hh:mm", "05/03/2026 07:09"},
    {"nn-minutes", "dd/mm/yyyy hh:nn", "05/03/2026 07:09"},
    {"us-order-short-hour", "mm/dd/yyyy h:nn", "03/05/2026 7:09"},
    {"upper-case-mask", "DD/MM/YYYY", "05/03/2026"},
    {"hour-and-seconds", "hh:ss", "07:04"},
    {"two-digit-year-literal", "d/m/yy \"às\" hh:nn:ss", "5/3/26 às 07:09:04"},
};

TEST(FormatTest, DateMasks)
{
    // Day 5, month 3, hour 7, minute 9 and second 4 all differ, so a mix-up shows, such as mm read
    // as month after hh. Single digits show the padding: hh gives 07, h gives 7.
    const QDateTime when(QDate(2026, 3, 5), QTime(7, 9, 4));
    for (const auto &c : dateCases)
        EXPECT_EQ(formatDateTime(c.mask, when).toStdString(), c.expected) << c.tag;
}

TEST(FormatTest, DisplayTextOfDataLayerValues)
{
    EXPECT_EQ(report::displayText(QVariant()), "");
    // A Decimal is its digits and a scale: 123456 with 2 is 1234.56.
    EXPECT_EQ(report::displayText(QVariant::fromValue(db::Decimal(123456, 2)), "#,##0.00"), "1.234,56");
    EXPECT_EQ(report::displayText(QVariant::fromValue(db::Decimal(-5, 1))), "-0,5");
    EXPECT_EQ(report::displayText(QVariant(qint64(42))), "42");
    EXPECT_EQ(report::displayText(QVariant(1.5)), "1,5");
    EXPECT_EQ(report::displayText(QDate(2026, 1, 2)), "02/01/2026");
    // Midnight counts as a date without a time, so no 00:00:00 is printed.
    EXPECT_EQ(report::displayText(QDateTime(QDate(2026, 1, 2), QTime(0, 0))), "02/01/2026");
    EXPECT_EQ(report::displayText(QDateTime(QDate(2026, 1, 2), QTime(13, 4, 5))), "02/01/2026 13:04:05");
    // A mask leaves text that is no number untouched.
    EXPECT_EQ(report::displayText(QString("Fazenda"), "#,##0.00"), "Fazenda");
}

} // namespace
