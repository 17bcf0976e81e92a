/*
 * Checks the text work of Query, which needs no server: turning named parameters into ODBC
 * question marks, collecting their names, keeping values when the text changes and editing single
 * SQL lines. It also checks how connectionString quotes a user and password. Nothing here opens a
 * query, so the tests use plain TEST without the database fixture.
 */
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using db::Query;

namespace {

// The order list has one entry per question mark, spelled as in the text, and drives the binding.
// The names list has each parameter once, ignoring case: :x, :X, :x gives the order x, X, x but
// the single name x.
struct ParamCase { const char *tag; const char *text; const char *odbc; QStringList order; QStringList names; };

// A doubled colon is sent as one in live text, so ::= becomes :=, but inside a comment it stays
// doubled because comments are copied untouched. Literals and comments come through unchanged,
// even a literal that is never closed.
const ParamCase cases[] = {
    {"named", "SELECT * FROM t WHERE a = :a", "SELECT * FROM t WHERE a = ?", {"a"}, {"a"}},
    {"numbered", "SELECT * FROM t WHERE a = :1", "SELECT * FROM t WHERE a = ?", {"1"}, {"1"}},
    {"repeated-name-bound-at-each-place", "a = :x OR b = :X OR :x IS NULL", "a = ? OR b = ? OR ? IS NULL",
     {"x", "X", "x"}, {"x"}},
    {"double-colon-sends-one", "BEGIN v ::= :p; END;", "BEGIN v := ?; END;", {"p"}, {"p"}},
    {"quoted-literal-skipped", "SELECT ':no', \"A:B\" FROM t WHERE c = :yes", "SELECT ':no', \"A:B\" FROM t WHERE c = ?",
     {"yes"}, {"yes"}},
    {"doubled-quote-in-literal", "SELECT 'it''s :no' FROM t WHERE c = :yes", "SELECT 'it''s :no' FROM t WHERE c = ?",
     {"yes"}, {"yes"}},
    {"block-comment-skipped", "SELECT /* :no */ 1 /*PRG# 3356*/ FROM t WHERE c = :yes",
     "SELECT /* :no */ 1 /*PRG# 3356*/ FROM t WHERE c = ?", {"yes"}, {"yes"}},
    {"line-comment-skipped", "SELECT 1 -- :no\nFROM t WHERE c = :yes", "SELECT 1 -- :no\nFROM t WHERE c = ?", {"yes"}, {"yes"}},
    {"inactive-optional-block-keeps-its-doubled-colons", "SELECT 1 /*T(R) AND a = ::p T(R)*/",
     "SELECT 1 /*T(R) AND a = ::p T(R)*/", {}, {}},
    {"assignment-colon-equal-not-a-param", "BEGIN x := 1; END;", "BEGIN x := 1; END;", {}, {}},
    {"time-in-literal", "TO_CHAR(d, 'HH24:MI:SS') = :t", "TO_CHAR(d, 'HH24:MI:SS') = ?", {"t"}, {"t"}},
    {"name-with-underscore-digits", ":OLD_ID_2 + :new$x", "? + ?", {"OLD_ID_2", "new$x"}, {"OLD_ID_2", "new$x"}},
    {"unterminated-literal-swallows-rest", "SELECT ':a", "SELECT ':a", {}, {}},
};

} // namespace

TEST(SqlParams, ParserTable)
{
    for (const ParamCase &c : cases) {
        SCOPED_TRACE(c.tag);
        QStringList order;
        EXPECT_EQ(Query::toOdbcSql(QString::fromUtf8(c.text), &order), QString::fromUtf8(c.odbc));
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(Query::parseParamNames(QString::fromUtf8(c.text)), c.names);
    }
}

TEST(SqlParams, ChangingTheTextKeepsValuesOfNamesThatStay)
{
    Query q;
    q.setSql(QStringLiteral("SELECT 1 FROM dual WHERE a = :a AND b = :b"));
    q.paramByName("A").value = 5;
    q.paramByName("b").value = 6;
    // The new text keeps a, now spelled A, drops b and brings in c. The value 5 must survive the
    // change of case, c starts without a value, and asking for b throws.
    q.setSql(QStringLiteral("SELECT 1 FROM dual WHERE a = :A AND c = :c"));
    ASSERT_EQ(q.paramNames(), (QStringList{"A", "c"}));
    EXPECT_EQ(q.paramByName("a").value.toInt(), 5);
    EXPECT_FALSE(q.paramByName("c").value.isValid());
    EXPECT_THROW(q.paramByName("b"), db::Error);
}

TEST(SqlParams, MarkerLinesFoundInsertedAndRemoved)
{
    Query q;
    q.addSql(QStringLiteral("SELECT * FROM t"));
    q.addSql(QStringLiteral("  /* Clausula WHERE */  "));
    q.addSql(QStringLiteral("/* Clausula ORDER BY */"));
    // The search ignores the spaces around the stored line, and line numbers start at 0, so the
    // marker is found at 1.
    const int where = q.findSqlLine(QStringLiteral("/* Clausula WHERE */"));
    ASSERT_EQ(where, 1);
    // Inserting at 2 pushes the ORDER BY marker from 2 to 3 and makes :a a parameter; removing the
    // line again must also remove the parameter.
    q.insertSqlLine(where + 1, QStringLiteral("WHERE a = :a"));
    EXPECT_EQ(q.paramNames(), QStringList{"a"});
    EXPECT_EQ(q.findSqlLine(QStringLiteral("/* Clausula ORDER BY */")), 3);
    q.removeSqlLine(where + 1);
    EXPECT_EQ(q.sqlLineCount(), 3);
    EXPECT_EQ(q.paramCount(), 0);
    EXPECT_EQ(q.findSqlLine(QStringLiteral("nothing")), -1);
}

TEST(ConnectionString, UserAndPasswordCannotAddAttributes)
{
    struct Case { const char *tag; QString base; QString user; QString password; QString expected; };
    // Each value is wrapped in braces, so a semicolon inside it cannot start a new attribute, and
    // a closing brace is doubled: u} becomes {u}}}. The separator is added only when the base is
    // not empty and does not already end in one.
    const Case cases[] = {
        {"plain", "DRIVER={x};SOCKET=/s", "compras", "abc", "DRIVER={x};SOCKET=/s;UID={compras};PWD={abc}"},
        {"base-ending-in-semicolon", "DRIVER={x};", "u", "p", "DRIVER={x};UID={u};PWD={p}"},
        {"empty-base", "", "u", "p", "UID={u};PWD={p}"},
        {"semicolon-stays-in-the-password", "S", "u", "a;DATABASE=mysql", "S;UID={u};PWD={a;DATABASE=mysql}"},
        {"closing-brace-doubled", "S", "u}", "p}w{", "S;UID={u}}};PWD={p}}w{}"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(db::connectionString(c.base, c.user, c.password), c.expected) << c.tag;
}
