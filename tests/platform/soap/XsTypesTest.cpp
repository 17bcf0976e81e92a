/*
 * Checks that XML Schema decimals and date-times survive reading: decimals come back in one
 * canonical form with every digit, date-times exactly as written. Text outside the accepted forms
 * must throw SoapError.
 */
#include "platform/soap/XsTypes.h"

#include <gtest/gtest.h>

namespace {

struct DecimalCase { const char *tag; const char *lexical; const char *canonical; };

const DecimalCase decimalCases[] = {
    {"leading-zeros-and-trailing-fraction-zeros-dropped", "007.500", "7.5"},
    {"beyond-double-precision-kept", "12345678901234567890.123456789012", "12345678901234567890.123456789012"},
    {"negative-zero-is-zero", "-0.000", "0"},
    {"plus-sign-dropped", "+.5", "0.5"},
    {"integer-stays-integer", "42", "42"},
};

TEST(XsDecimal, canonicalFormIsLossless)
{
    for (const DecimalCase &c : decimalCases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(XsDecimal(QString::fromLatin1(c.lexical)).toString(), QString::fromLatin1(c.canonical));
    }
    // An exponent is refused because xs:decimal has none, and a lone point because it holds no
    // digit.
    for (const char *bad : {"", "1.2.3", "1e5", "abc", "."})
        EXPECT_THROW(XsDecimal(QString::fromLatin1(bad)), SoapError) << bad;
}

TEST(XsDateTime, keepsWhatItReads)
{
    // Seven fraction digits are finer than QDateTime's milliseconds, so a value kept only as a
    // QDateTime would lose some.
    for (const char *lexical : {"2024-02-29T13:45:07", "2024-02-29T13:45:07.1234567Z", "0001-01-01T00:00:00",
                                "12024-12-31T23:59:59-03:00", "1999-05-01T08:00:00.5+05:30"})
        EXPECT_EQ(XsDateTime(QString::fromLatin1(lexical)).toString(), QString::fromLatin1(lexical));
    for (const char *bad : {"2024-13-01T00:00:00", "2024-02-29", "29/02/2024 13:45", "2024-02-29T13:45:07+3"})
        EXPECT_THROW(XsDateTime(QString::fromLatin1(bad)), SoapError) << bad;
    const QDateTime local(QDate(2024, 2, 29), QTime(13, 45, 7, 250));
    // A QDateTime's 250 ms are written as three digits, with no zone suffix for local time.
    EXPECT_EQ(XsDateTime::fromDateTime(local).toString(), "2024-02-29T13:45:07.250");
    EXPECT_EQ(XsDateTime::fromDateTime(local).toDateTime(), local);
}

} // namespace
