// Fixed-width text of the weighing slips and the check digits of bank-slip data.
#include "frame/TextUtils.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

namespace {

using WidthFn = QString (*)(const QString &, int);

struct WidthCase { const char *tag; WidthFn fn; QString text; int n; QString expected; };

// AlinhaDireita and AlinhaEsquerda trim, then pad or cut to exactly n characters. CompletaDireita,
// Centraliza and ZerosEsquerda leave longer text whole, so their results can exceed the column.
// Centraliza puts blanks in front only: "ab" in 7 has 5 free, 5 / 2 = 2, so two blanks go before
// it and none after.
const WidthCase widthCases[] = {
    {"right-pads-with-blanks-on-the-left",    AlinhaDireita,   "abc",     5, "  abc"},
    {"right-cuts-long-text-on-the-right",     AlinhaDireita,   "abcdefg", 5, "abcde"},
    {"right-counts-the-trimmed-length",       AlinhaDireita,   " ab ",    5, "   ab"},
    {"right-zero-width-is-empty",             AlinhaDireita,   "abc",     0, ""},
    {"left-pads-with-blanks-on-the-right",    AlinhaEsquerda,  "abc",     5, "abc  "},
    {"left-cuts-long-text",                   AlinhaEsquerda,  "abcdefg", 5, "abcde"},
    {"left-trims-first",                      AlinhaEsquerda,  "  ab",    4, "ab  "},
    {"complete-pads",                         CompletaDireita, " ab",     4, "ab  "},
    {"complete-never-cuts",                   CompletaDireita, "abcdef",  3, "abcdef"},
    {"centre-half-the-free-width-before",     Centraliza,      "ab",      7, "  ab"},
    {"centre-no-blanks-when-too-long",        Centraliza,      "abcdef",  3, "abcdef"},
    {"centre-trims-first",                    Centraliza,      "  ab  ",  6, "  ab"},
    {"zeros-fill-to-width",                   ZerosEsquerda,   "123",     7, "0000123"},
    {"zeros-leave-longer-number-unchanged",   ZerosEsquerda,   "12345678", 7, "12345678"},
    {"zeros-trim-blanks-first",               ZerosEsquerda,   " 12 ",    4, "0012"},
};

TEST(TextUtils, FixedWidthTable)
{
    for (const WidthCase &c : widthCases)
        EXPECT_EQ(c.fn(c.text, c.n).toStdString(), c.expected.toStdString()) << c.tag;
}

TEST(TextUtils, AlignedTextIsAlwaysExactlyTheWidth)
{
    for (const QString text : {QString(), QStringLiteral("a"), QStringLiteral("  abc  "), QStringLiteral("abcdefghij")}) {
        for (int n = 0; n < 8; ++n) {
            EXPECT_EQ(AlinhaDireita(text, n).size(), n) << text.toStdString() << " " << n;
            EXPECT_EQ(AlinhaEsquerda(text, n).size(), n) << text.toStdString() << " " << n;
        }
    }
}

struct TrimCase { const char *tag; QString text; QString left; QString right; QString both; };

// The blank U+0020 is the only character removed, so tabs survive where QString::trimmed() would
// drop them.
const TrimCase trimCases[] = {
    {"leading-blanks",            "   abc",   "abc",     "   abc",  "abc"},
    {"blanks-on-both-sides",      "  ab  ",   "ab  ",    "  ab",    "ab"},
    {"only-u0020-is-a-blank",     "\tab\t",   "\tab\t",  "\tab\t",  "\tab\t"},
    {"inner-blanks-stay",         " a b ",    "a b ",    " a b",    "a b"},
    {"all-blanks",                "   ",      "",        "",        ""},
};

TEST(TextUtils, TrimTable)
{
    for (const TrimCase &c : trimCases) {
        EXPECT_EQ(RemoveEspacosEsquerda(c.text), c.left) << c.tag;
        EXPECT_EQ(RemoveEspacosDireita(c.text), c.right) << c.tag;
        EXPECT_EQ(RemoveEspacos(c.text), c.both) << c.tag;
    }
}

TEST(TextUtils, DigitsAndRepeats)
{
    EXPECT_EQ(SomenteNumeros(QStringLiteral("12.345.678/0001-9x")), QStringLiteral("123456780001" "9"));
    EXPECT_EQ(SomenteNumeros(QStringLiteral("sem dígitos")), QString());
    // QChar::isDigit() would accept the Arabic-Indic three as well, so the filter has to compare
    // with '0' to '9'.
    EXPECT_EQ(SomenteNumeros(QStringLiteral("٣4")), QStringLiteral("4"));   // only ASCII digits count
    EXPECT_EQ(RepeteCaractere(QLatin1Char('-'), 4), QStringLiteral("----"));
    EXPECT_EQ(RepeteCaractere(QLatin1Char('-'), 0), QString());
    EXPECT_EQ(RepeteCaractere(QLatin1Char('-'), -3), QString());
}

struct ModuloCase { const char *tag; QString digits; int modulus; int expected; };

// Weights run from the rightmost digit: 2, 1, 2 for modulus 10 and 2 to 9 for modulus 11. "123"
// gives 3x2 + 2x1 + 1x2 = 10 and digit 0, or 3x2 + 2x3 + 1x4 = 16, remainder 5, digit 11 - 5 = 6.
// With modulus 11, remainders 0 and 1 would give 11 and 10, which don't fit one digit, and become
// 0.
const ModuloCase moduloCases[] = {
    {"mod10-sum-10-gives-0",              "123",       10, 0},
    {"mod11-sum-16-gives-6",              "123",       11, 6},
    {"other-modulus-gives-0",             "123",        7, 0},
    {"mod10-two-digit-products-added",    "9",         10, 1},   // 9x2 = 18 counts 1+8 = 9
    {"mod10-non-digits-skip-no-weight",   "1-2.3",     10, 0},
    {"mod11-non-digits-skip-no-weight",   "1 2/3",     11, 6},
    {"mod11-remainder-1-gives-0",         "6",         11, 0},   // 6x2 = 12, r = 1
    {"mod11-remainder-10-gives-1",        "5",         11, 1},   // 5x2 = 10
    {"mod11-weights-restart-after-9",     "100000000", 11, 9},   // 1 weighs 2 again: r = 2 -> 9
    {"empty-gives-0",                     "",          10, 0},
    {"mod11-empty-gives-0",               "",          11, 0},
};

TEST(TextUtils, DigitoModuloTable)
{
    for (const ModuloCase &c : moduloCases)
        EXPECT_EQ(DigitoModulo(c.digits, c.modulus), c.expected) << c.tag;
}

struct BradescoCase { const char *tag; QString number; QString expected; };

// The number counts as seven digits with zeros in front, weighted 2 to 7 from the right and 2
// again for the seventh. For 1234567: 14 + 18 + 20 + 20 + 18 + 14 + 2 = 106, 106 mod 11 = 7, 11 -
// 7 = 4.
const BradescoCase bradescoCases[] = {
    {"one-gives-9",                 "1",       "9"},   // 0000001: sum 2, r 2
    {"remainder-0-gives-0",         "0",       "0"},
    {"remainder-1-gives-0",         "6",       "0"},   // 6x2 = 12, r 1
    {"weights-2-to-7",              "0000015", "9"},   // 1x3 + 5x2 = 13, r 2
    {"full-seven-digits",           "1234567", "4"},   // sum 106, r 7
};

TEST(TextUtils, DigitoContaBradescoTable)
{
    for (const BradescoCase &c : bradescoCases)
        EXPECT_EQ(DigitoContaBradesco(c.number), c.expected) << c.tag;
}

// A Banco do Brasil bank slip: its bar code and the typeable line printed on it.
const QString barCode = QStringLiteral("00193373700000001000500940144816060680935031");
// Holds the data of barCode in another order: fields of 9, 10 and 10 digits, each followed by its
// modulus 10 digit, then the general digit at position 33 and 14 more digits. Field 1 is
// 001905009: 9 + 5 + 9 + 2 = 25, so its digit is 5.
const QString typeableLine = QStringLiteral("00190500954014481606906809350314337370000000100");

// Positions count from 1 and must lie inside the text. The change is made on a copy, so the shared
// constants stay intact.
QString withDigit(const QString &text, int position, QChar digit)
{
    QString changed = text;
    changed[position - 1] = digit;
    return changed;
}

TEST(TextUtils, BarCodeGeneralDigit)
{
    EXPECT_TRUE(ValidaCodigoBarras(barCode));
    for (char d = '0'; d <= '9'; ++d) {
        if (d != '3')
            EXPECT_FALSE(ValidaCodigoBarras(withDigit(barCode, 5, QLatin1Char(d)))) << d;
    }
    // A change outside position 5 must be noticed too: the last digit weighs 2, so the remainder
    // goes from 8 to 10 and the code would need a general digit of 1.
    EXPECT_FALSE(ValidaCodigoBarras(withDigit(barCode, 44, QLatin1Char('2'))));
}

// onlyDigit is the single value accepted at position 5, which stays out of the weighted sum. 703
// mod 11 = 10 gives 11 - 10 = 1; remainders 0 and 1 also become 1 here, not 0 as in DigitoModulo.
struct RemainderCase { const char *tag; QString code; char onlyDigit; };

// Same slip with its last two digits changed so that the weighted sum leaves 10, 0 and 1.
const RemainderCase remainderCases[] = {
    {"remainder-10-gives-1", "00193373700000001000500940144816060680935001", '1'},   // sum 703
    {"remainder-0-gives-1",  "00193373700000001000500940144816060680935007", '1'},   // sum 715
    {"remainder-1-gives-1",  "00193373700000001000500940144816060680935002", '1'},   // sum 705
    {"remainder-8-gives-3",  "00193373700000001000500940144816060680935031", '3'},   // sum 701
};

TEST(TextUtils, BarCodeRemaindersTable)
{
    for (const RemainderCase &c : remainderCases) {
        // Position 5 is overwritten with all ten digits, so a row fails on a wrong digit accepted
        // as well as on the right one refused.
        for (char d = '0'; d <= '9'; ++d)
            EXPECT_EQ(ValidaCodigoBarras(withDigit(c.code, 5, QLatin1Char(d))), d == c.onlyDigit) << c.tag << " " << d;
    }
}

struct LineCase { const char *tag; int position; char digit; bool valid; };

// Each replacement differs from the digit in typeableLine, otherwise the row would test nothing. A
// true result covers the three fields only, not the general digit or the value.
const LineCase lineCases[] = {
    {"field-1-digit-wrong",                10, '6', false},
    {"field-2-digit-wrong",                21, '0', false},
    {"field-3-digit-wrong",                32, '5', false},
    {"field-1-content-changed",             3, '2', false},
    {"field-3-content-changed",            31, '2', false},
    {"general-digit-is-not-checked",       33, '9', true},
    {"value-part-is-not-checked",          47, '9', true},
};

TEST(TextUtils, TypeableLineTable)
{
    EXPECT_TRUE(ValidaLinhaDigitavel(typeableLine));
    for (const LineCase &c : lineCases)
        EXPECT_EQ(ValidaLinhaDigitavel(withDigit(typeableLine, c.position, QLatin1Char(c.digit))), c.valid) << c.tag;
}

// Characters that aren't digits and a bar code of 43 digits raise db::Error instead of returning
// false, so a caller has to handle both outcomes. DigitoModulo differs: it skips such characters.
TEST(TextUtils, NonDigitsFailAsAConversion)
{
    EXPECT_THROW(ValidaCodigoBarras(withDigit(barCode, 20, QLatin1Char('x'))), db::Error);
    EXPECT_THROW(ValidaCodigoBarras(barCode.left(43)), db::Error);
    EXPECT_THROW(ValidaLinhaDigitavel(withDigit(typeableLine, 2, QLatin1Char(' '))), db::Error);
    EXPECT_THROW(DigitoContaBradesco(QStringLiteral("12a4")), db::Error);
}

} // namespace
