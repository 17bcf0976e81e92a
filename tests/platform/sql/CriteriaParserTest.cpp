// The older filter's free criteria text: what it may say, how it is written again with bound
// values, and what it refuses.
#include "platform/sql/CriteriaParser.h"

#include "platform/db/Variant.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace sqltext;

namespace {

// Only these names may appear in a criteria text. They are matched without regard to case, and the
// spelling of this list is what goes into the SQL: nome becomes "NOME".
const QStringList fields{"NOME", "VALOR", "DATA_EMISSAO", "Descrição"};

struct AcceptCase
{
    const char *tag;
    QString text;
    // The expected SQL has a placeholder where each literal stood, numbered in order of
    // appearance; values lists the literals in that same order.
    QString sql;
    QList<QVariant> values;
};

// Literals arrive typed and unescaped: 10 is a qint64, -2.5 the decimal -25 with scale 1, TO_DATE
// a QDate, and d''Ávila the text d'Ávila. Blanks, keyword case and redundant outer spacing are
// normalised, so the result depends on the meaning and not on the typing.
const AcceptCase acceptCases[] = {
    {"button-comparison-text", " \"NOME\" = 'boi'", "\"NOME\" = :FILTRO_1", {QString("boi")}},
    {"quote-doubled-literal-read-back", " \"NOME\" = 'd''Ávila'", "\"NOME\" = :FILTRO_1", {QString::fromUtf8("d'Ávila")}},
    {"bare-field-any-case", "nome like 'A%'", "\"NOME\" LIKE :FILTRO_1", {QString("A%")}},
    {"number-integer", "\"VALOR\" >= 10", "\"VALOR\" >= :FILTRO_1", {qint64(10)}},
    {"number-negative-decimal", "\"VALOR\" < -2.5", "\"VALOR\" < :FILTRO_1",
     {QVariant::fromValue(db::Decimal(-25, 1))}},
    {"not-equal-bang-form", "VALOR != 1", "\"VALOR\" <> :FILTRO_1", {qint64(1)}},
    {"to-date-bound-as-date", " \"DATA_EMISSAO\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND TO_DATE('29/02/2024', 'DD-MM-YYYY')",
     "\"DATA_EMISSAO\" BETWEEN :FILTRO_1 AND :FILTRO_2", {QDate(2024, 2, 1), QDate(2024, 2, 29)}},
    {"and-or-not-parentheses", " ( \"NOME\" like 'A%'  OR  NOT VALOR > 3 )  AND  DATA_EMISSAO IS NOT NULL",
     "(\"NOME\" LIKE :FILTRO_1 OR NOT \"VALOR\" > :FILTRO_2) AND \"DATA_EMISSAO\" IS NOT NULL",
     {QString("A%"), qint64(3)}},
    {"in-list", "VALOR not in (1, 2,3)", "\"VALOR\" NOT IN (:FILTRO_1, :FILTRO_2, :FILTRO_3)",
     {qint64(1), qint64(2), qint64(3)}},
    {"upper-function", "UPPER(NOME) like '%BOI%'", "UPPER(\"NOME\") LIKE :FILTRO_1", {QString("%BOI%")}},
    {"field-with-accent-and-blank-quoted", "\"Descrição\" is null", "\"Descrição\" IS NULL", {}},
    {"colon-inside-literal-is-a-value", "NOME = ':x'", "\"NOME\" = :FILTRO_1", {QString(":x")}},
};

TEST(CriteriaParser, WritesFieldsQuotedAndValuesBound)
{
    for (const AcceptCase &c : acceptCases) {
        const ParsedCriteria r = CriteriaParser::parse(c.text, fields);
        ASSERT_TRUE(r.ok) << c.tag << ": " << r.error.toStdString();
        EXPECT_EQ(r.sql, c.sql) << c.tag;
        QList<QVariant> values;
        for (const BoundValue &v : r.values)
            values << v.value;
        // Has to stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(values.size(), c.values.size()) << c.tag;
        for (int i = 0; i < values.size(); ++i) {
            // Expected decimals are unpacked and compared with Decimal's own operator; every other
            // kind is compared as a QVariant.
            if (c.values[i].canConvert<db::Decimal>() && c.values[i].metaType() == QMetaType::fromType<db::Decimal>())
                EXPECT_TRUE(values[i].value<db::Decimal>() == c.values[i].value<db::Decimal>()) << c.tag;
            else
                EXPECT_EQ(values[i], c.values[i]) << c.tag;
        }
    }
}

TEST(CriteriaParser, BoundNamesAvoidTheStatementsOwn)
{
    // The third argument names parameters the statement already uses. It holds filtro_1 in lower
    // case and still blocks FILTRO_1, so the comparison ignores case and numbering starts at 2.
    // Without this, one name would stand for two different values.
    const ParsedCriteria r = CriteriaParser::parse("NOME = 'a' or NOME = 'b'", fields, {"filtro_1"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.sql, "\"NOME\" = :FILTRO_2 OR \"NOME\" = :FILTRO_3");
}

// Inputs that try to change the statement rather than compare values.
const char *const hostileInputs[] = {
    "1=1) union select usuario, null, null, null from kelmo.direito_usuario --",
    "\"NOME\" = 'x') union select * from mysql.user where (1=1",
    "NOME = 'x' ; delete from kelmo.log_kelmo",
    "NOME = 'x' -- and VALOR = 1",
    "NOME = 'x' /* comment */",
    "NOME = (select max(usuario) from kelmo.direito_usuario)",
    "NOME = 'x' or sleep(5) = 0",
    "NOME = 'x' or exists (select 1 from dual)",
    "NOME in (select nome from t)",
    "SENHA = 'x'",
    "\"NOME\" = 'x' or \"SENHA\" = 'y'",
    "NOME = 'unterminated",
    "\"NOME = 'x'",
    "NOME = :param",
    "NOME = ?",
    "NOME || 'x' = 'y'",
    "NOME = chr(39)",
    "NOME = 'a' and",
    "(NOME = 'a'",
    "NOME = 'a')",
    "NOME",
    "TO_DATE('01/01/2024', 'YYYY\"; drop table x') = DATA_EMISSAO",
    "TO_DATE('99/99/2024', 'DD-MM-YYYY') = DATA_EMISSAO",
    "VALOR = 1e3",
    "VALOR = 0x41",
    "NOME = 'a' union all select 1",
    "NOME like 'a' escape '\\'",
    "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((NOME = 'a'))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))",
};

// Each input must fail as a whole, including those that open with a valid comparison. The texts
// cover comments, statement separators, subqueries, function calls, unknown fields, foreign
// placeholders, unclosed quotes, impossible dates and very deep parentheses.
TEST(CriteriaParser, RefusesEverythingBeyondConditions)
{
    for (const char *input : hostileInputs) {
        const ParsedCriteria r = CriteriaParser::parse(QString::fromUtf8(input), fields);
        EXPECT_FALSE(r.ok) << input << " -> " << r.sql.toStdString();
        EXPECT_FALSE(r.error.isEmpty()) << input;
        // Some inputs hold a good literal before the part that is refused, as 'x' in NOME = 'x' ;
        // delete. It must not be left in values, where a caller could take it for a usable result.
        EXPECT_TRUE(r.values.isEmpty()) << input;
    }
}

TEST(CriteriaParser, MessagesNameTheProblem)
{
    EXPECT_EQ(CriteriaParser::parse("SENHA = 1", fields).error, "Campo desconhecido: SENHA");
    EXPECT_EQ(CriteriaParser::parse("NOME = 'a';", fields).error, QString::fromUtf8("Caractere não permitido: ;"));
    // The text ends where a condition is due after "and", so there is no word to point at and the
    // message gives no position.
    EXPECT_EQ(CriteriaParser::parse("NOME = 'a' and", fields).error, QString::fromUtf8("Condição incompleta."));
    // Positions count from 1: NOME = 'a' takes ten characters, the blank is the eleventh, and
    // "union" starts at 12.
    EXPECT_EQ(CriteriaParser::parse("NOME = 'a' union select 1", fields).error,
              QString::fromUtf8("Expressão não permitida perto de \"union\" (posição 12)."));
}

} // namespace
