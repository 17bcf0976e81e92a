// Criteria rows of the newer filter builder turned into WHERE lines, literals typed by field kind.
#include "platform/sql/FilterCriteria.h"
#include "platform/sql/SqlText.h"

#include <gtest/gtest.h>

using namespace sqltext;
using db::FieldKind;

namespace {

// The kind decides how a value is written: texts are quoted, numbers stand bare and dates become
// TO_DATE calls. Names outside this list are refused.
const QList<FilterField> fields = {
    {"NOME", FieldKind::String}, {"VALOR", FieldKind::Decimal}, {"QTDE", FieldKind::Integer},
    {"DATA", FieldKind::DateTime}, {"Descrição", FieldKind::String},
};

struct RowCase
{
    const char *tag;
    // In order: connector, field, operator, value and second value; among these rows only ENTRE
    // fills the second value.
    FilterCriterion row;
    QString line;                                           // expected line of a single row; empty when it fails
    FilterFailure failure;
};

// A text may hold anything, because its quotes are doubled and it stays one literal: d'Ávila
// becomes 'd''Ávila'. Numbers and dates have no quotes of their own to contain them, so the whole
// value must parse or the row fails. Dates are written anew from what was read, as 5/3/2024
// becomes 05-03-2024. DENTRO splits its value at commas and applies the same rules to each part.
const RowCase rowCases[] = {
    {"igual-text-quoted", {"E", "NOME", "IGUAL", "boi", ""}, "  \"NOME\" = 'boi'", FilterFailure::None},
    {"text-value-trimmed", {"E", " NOME ", "IGUAL", "  boi  ", ""}, "  \"NOME\" = 'boi'", FilterFailure::None},
    {"text-quote-doubled", {"E", "NOME", "IGUAL", "d'Ávila", ""}, "  \"NOME\" = 'd''Ávila'", FilterFailure::None},
    {"text-injection-stays-literal", {"E", "NOME", "IGUAL", "x') OR 1=1 --", ""}, "  \"NOME\" = 'x'') OR 1=1 --'",
     FilterFailure::None},
    {"number-plain", {"E", "VALOR", "MAIOR", "-12.50", ""}, "  \"VALOR\" > -12.50", FilterFailure::None},
    {"number-injection-refused", {"E", "VALOR", "IGUAL", "1 OR 1=1", ""}, "", FilterFailure::InvalidCriteria},
    {"number-two-points-refused", {"E", "QTDE", "IGUAL", "1.2.3", ""}, "", FilterFailure::InvalidCriteria},
    {"number-empty-refused", {"E", "QTDE", "IGUAL", "", ""}, "", FilterFailure::InvalidCriteria},
    {"number-like-refused", {"E", "QTDE", "INICIADO", "1", ""}, "", FilterFailure::InvalidCriteria},
    {"date-to-date", {"E", "DATA", "MENOR IGUAL", "5/3/2024", ""}, "  \"DATA\" <= TO_DATE('05-03-2024', 'DD-MM-YYYY')",
     FilterFailure::None},
    {"date-entre-two-to-dates", {"E", "DATA", "ENTRE", "01/01/2024", "31/01/2024"},
     "  \"DATA\" BETWEEN TO_DATE('01-01-2024', 'DD-MM-YYYY') AND TO_DATE('31-01-2024', 'DD-MM-YYYY')", FilterFailure::None},
    {"date-invalid", {"E", "DATA", "IGUAL", "31/02/2024", ""}, "", FilterFailure::InvalidDate},
    {"date-injection", {"E", "DATA", "IGUAL", "01/01/2024') or (1=1", ""}, "", FilterFailure::InvalidDate},
    {"date-iniciado-always-invalid", {"E", "DATA", "INICIADO", "01/01/2024", ""}, "", FilterFailure::InvalidDate},
    {"iniciado", {"E", "NOME", "INICIADO", "bo", ""}, "  \"NOME\" LIKE 'bo%'", FilterFailure::None},
    {"finalizado", {"E", "NOME", "FINALIZADO", "oi", ""}, "  \"NOME\" LIKE '%oi'", FilterFailure::None},
    {"contendo", {"E", "NOME", "CONTENDO", "o", ""}, "  \"NOME\" LIKE '%o%'", FilterFailure::None},
    {"nulo-no-value", {"E", "NOME", "NULO", "ignored", ""}, "  \"NOME\" IS NULL ", FilterFailure::None},
    {"diferente", {"E", "QTDE", "DIFERENTE", "3", ""}, "  \"QTDE\" <> 3", FilterFailure::None},
    {"dentro-numbers", {"E", "QTDE", "DENTRO", "1, 2 ,3", ""}, "  \"QTDE\" IN (1,2,3)", FilterFailure::None},
    {"dentro-texts", {"E", "NOME", "DENTRO", "a,b'c", ""}, "  \"NOME\" IN ('a','b''c')", FilterFailure::None},
    {"dentro-number-injection", {"E", "QTDE", "DENTRO", "1) union select 1 from dual --", ""}, "",
     FilterFailure::InvalidCriteria},
    {"field-with-blank-quoted", {"E", "Descrição", "IGUAL", "x", ""}, "  \"Descrição\" = 'x'", FilterFailure::None},
    {"unknown-field-refused", {"E", "NOME\" = 'x' or \"NOME", "IGUAL", "x", ""}, "", FilterFailure::InvalidCriteria},
    {"unknown-operator-refused", {"E", "NOME", "= 1 OR", "x", ""}, "", FilterFailure::InvalidCriteria},
};

TEST(FilterCriteria, OneRowPerOperatorAndKind)
{
    for (const RowCase &c : rowCases) {
        // Each row is built alone, so its connector E leaves no trace and the line starts with two
        // blanks instead.
        const FilterLines out = FilterCriteria::build({c.row}, fields);
        EXPECT_EQ(out.failure, c.failure) << c.tag;
        if (c.failure == FilterFailure::None)
            EXPECT_EQ(out.lines, (QStringList{WhereMarker, "WHERE ", c.line})) << c.tag;
        else
            EXPECT_TRUE(out.lines.isEmpty()) << c.tag;
    }
}

TEST(FilterCriteria, ConnectorsJoinLaterRowsOnly)
{
    // The first row's OU is dropped because nothing precedes it. From the second row on, E is
    // written as AND and OU as OR, in front of the same two blanks that open the first line.
    const FilterLines out = FilterCriteria::build({{"OU", "NOME", "IGUAL", "a", ""},
                                                   {"E", "QTDE", "MAIOR", "1", ""},
                                                   {"OU", "QTDE", "NULO", "", ""}},
                                                  fields);
    EXPECT_EQ(out.lines, (QStringList{WhereMarker, "WHERE ", "  \"NOME\" = 'a'", "AND  \"QTDE\" > 1",
                                      "OR  \"QTDE\" IS NULL "}));
}

TEST(FilterCriteria, NoRowsNoLines)
{
    // With no rows even the marker and the WHERE line are left out; otherwise the statement would
    // end in a bare WHERE.
    const FilterLines out = FilterCriteria::build({}, fields);
    EXPECT_EQ(out.failure, FilterFailure::None);
    EXPECT_TRUE(out.lines.isEmpty());
}

TEST(FilterCriteria, BadDateWinsOverEarlierBadNumber)
{
    // The first row alone would give InvalidCriteria, as x is no number. The bad date in the
    // second row still decides the result, so the reported failure does not simply follow the
    // order of the rows.
    const FilterLines out = FilterCriteria::build({{"E", "QTDE", "IGUAL", "x", ""}, {"E", "DATA", "IGUAL", "x", ""}}, fields);
    EXPECT_EQ(out.failure, FilterFailure::InvalidDate);
}

TEST(FilterCriteria, Messages)
{
    // Compared character by character, line break included, so any change of wording shows up
    // here.
    EXPECT_EQ(FilterCriteria::invalidDateMessage(), QString::fromUtf8("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
    EXPECT_EQ(FilterCriteria::invalidCriteriaMessage(), QString::fromUtf8("Erro no Critério de Seleção!"));
    EXPECT_EQ(FilterCriteria::operators().first(), "CONTENDO");
    // Adding or removing an operator means changing this count.
    EXPECT_EQ(FilterCriteria::operators().size(), 12);
}

} // namespace

// A value typed into a search box is taken whole as its column's kind: nothing that only begins
// with a number or a date, no NaN, infinity or exponent.
TEST(FilterCriteria, TypedValuesAreReadWhole)
{
    struct Case { const char *text; db::FieldKind kind; QVariant value; };      // invalid value: refused
    // Whole numbers come back as qint64 even for a Decimal column (-7), and those with a fraction
    // as double. A comma or a point may separate the fraction, but grouped thousands such as
    // 1.000,50 are refused. A DateTime column gives a plain QDate, and text columns take the value
    // as typed.
    const Case cases[] = {
        {"12", db::FieldKind::Integer, QVariant(qint64(12))},
        {" -7 ", db::FieldKind::Decimal, QVariant(qint64(-7))},
        {"12,5", db::FieldKind::Decimal, QVariant(12.5)},
        {".5", db::FieldKind::Float, QVariant(0.5)},
        {"12abc", db::FieldKind::Integer, {}},
        {"1.000,50", db::FieldKind::Decimal, {}},
        {"nan", db::FieldKind::Float, {}},
        {"inf", db::FieldKind::Float, {}},
        {"1e3", db::FieldKind::Float, {}},
        {"", db::FieldKind::Integer, {}},
        {"05/03/2024", db::FieldKind::Date, QVariant(QDate(2024, 3, 5))},
        {"5/3/2024", db::FieldKind::DateTime, QVariant(QDate(2024, 3, 5))},
        {"05/03/2024 lixo", db::FieldKind::Date, {}},
        {"31/02/2024", db::FieldKind::Date, {}},
        {"12abc", db::FieldKind::String, QVariant(QStringLiteral("12abc"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QVariant> v = sqltext::FilterCriteria::typedValue(QString::fromUtf8(c.text), c.kind);
        // A refused value is an empty optional, which the table writes as an invalid QVariant.
        EXPECT_EQ(v.has_value(), c.value.isValid());
        if (v && c.value.isValid())
            EXPECT_EQ(*v, c.value);
    }
    // The column is quoted as an identifier with its inner quotes doubled, so VALOR "X" becomes
    // "VALOR ""X""". The value itself never enters the text; it is bound as :pPesquisa. The
    // trailing blank is part of the expected result.
    EXPECT_EQ(sqltext::boundSearchCondition(QStringLiteral("VALOR \"X\""), QStringLiteral("<=")),
              QStringLiteral("WHERE \"VALOR \"\"X\"\"\" <= :pPesquisa "));
}
