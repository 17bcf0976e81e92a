/*
 * Gives TF_DetailGrid5::sortedSql statements as lists of lines and compares the returned lists
 * with the expected ones; the function is called without a window or a database.
 */
#include "forms/editors/TF_DetailGrid5.h"

#include <gtest/gtest.h>

struct SortCase
{
    const char *tag;
    QStringList sql;
    const char *field;
    QStringList expected;
};

TEST(TitleSort, OrderByLinesAreAddedOnceAndReplacedAfterwards)
{
    const QString where = QStringLiteral("/* Clausula WHERE */");
    const QString orderBy = QStringLiteral("/* Clausula ORDER BY */");
    // A marker on the first line does not count as the place of the sort, so a new pair is
    // appended there. Where the ORDER BY marker occurs at indexes 1 and 3, the one at 3 is used
    // and the line after it is replaced.
    const SortCase cases[] = {
        {"plain-select-gets-both-markers", {"SELECT * FROM t"}, "NOME",
         {"SELECT * FROM t", where, orderBy, "ORDER BY \"NOME\""}},
        {"earlier-sort-is-replaced", {"SELECT * FROM t", where, "WHERE a = 1", orderBy, "ORDER BY \"ID\""}, "NOME",
         {"SELECT * FROM t", where, "WHERE a = 1", orderBy, "ORDER BY \"NOME\""}},
        {"last-marker-counts", {"SELECT * FROM t", orderBy, "x", orderBy, "ORDER BY \"ID\""}, "VALOR",
         {"SELECT * FROM t", orderBy, "x", orderBy, "ORDER BY \"VALOR\""}},
        {"marker-on-first-line-is-kept", {orderBy, "SELECT 1 FROM dual"}, "A",
         {orderBy, "SELECT 1 FROM dual", where, orderBy, "ORDER BY \"A\""}},
        {"quotes-in-names-doubled", {"SELECT 1 x FROM dual"}, "A\"B",
         {"SELECT 1 x FROM dual", where, orderBy, "ORDER BY \"A\"\"B\""}},
    };
    for (const SortCase &c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(TF_DetailGrid5::sortedSql(c.sql, QString::fromLatin1(c.field)), c.expected);
    }
}
