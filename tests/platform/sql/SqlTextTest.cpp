// The SQL-text rewrites of every window generation, one table of cases.
#include "platform/sql/SqlText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace sqltext;

namespace {

// W and O stand for the two marker lines. Apart from single-text results, a statement here is a
// list with one element per line, so a marker takes up an element of its own. Both constants have
// to stay above the table: namespace-scope objects in one file are initialised in the order they
// are defined, and the table copies them into its expected lists.
const QString W = WhereMarker;
const QString O = OrderByMarker;

// One row of the table. The rewrite is kept as a callable and not as a finished result, so it runs
// inside the test that carries its tag and a failure is reported under that name.
struct RewriteCase
{
    const char *tag;
    std::function<QStringList()> run;
    QStringList expected;
};

// Lets rewrites that return a single text share the table with those that return lines. An empty
// text gives a list holding one empty string, not an empty list, so one("") still compares one
// result with one result.
QStringList one(const QString &text) { return {text}; }

// Common starting point of several look-up cases: wrapper, inner select, closing bracket, then W
// and O with nothing after either. It is const and the rewrites return new lists, so no case can
// change what another one starts from. The lambdas can use it without a capture because it lives
// at namespace scope.
const QStringList lookup = lookupStatement(QStringLiteral("select id \"Código\" from t"));

const RewriteCase rewriteCases[] = {
    // look-up wrappers
    {"lookup-wraps-caller-sql", [] { return lookupStatement("select 1 a from dual"); },
     {"SELECT * FROM (", "select 1 a from dual", ")", W, O}},
    {"lookup-order-field-trimmed-and-quoted", [] { return lookupStatement("x", "  Descrição "); },
     {"SELECT * FROM (", "x", ")", W, O, "ORDER BY \"Descrição\""}},
    {"multiselect-wrapper", [] { return multiSelectStatement("select 0 sel from dual"); },
     {"SELECT T.*  FROM (", "select 0 sel from dual", ") T ", W, O}},

    // look-up search condition
    {"search-inserted-after-where-marker",
     [] { return withSearchCondition(lookup, "WHERE \"Código\" = '1' "); },
     {"SELECT * FROM (", "select id \"Código\" from t", ")", W, "WHERE \"Código\" = '1' ", O}},
    {"search-replaces-earlier-search-keeps-order",
     [] {
         // Here l holds a search after W and a sort after O. The second search may replace only
         // what lies between the two markers: a = '1' gives way to b = '2', while ORDER BY
         // "Código" has to survive.
         QStringList l = withLookupOrder(withSearchCondition(lookup, "WHERE a = '1' "), "Código");
         return withSearchCondition(l, "WHERE b = '2' ");
     },
     {"SELECT * FROM (", "select id \"Código\" from t", ")", W, "WHERE b = '2' ", O, "ORDER BY \"Código\""}},
    {"search-without-markers-goes-to-the-end",
     [] { return withSearchCondition({"select 1 from dual"}, "WHERE 1 = 1 "); },
     {"select 1 from dual", W, "WHERE 1 = 1 "}},

    // look-up title sort
    {"lookup-order-replaces-earlier-order",
     [] { return withLookupOrder(lookupStatement("x", "A"), "B"); },
     {"SELECT * FROM (", "x", ")", W, O, "ORDER BY \"B\""}},
    {"lookup-order-doubles-embedded-quotes",
     [] { return withLookupOrder(lookup, "a\"b"); },
     {"SELECT * FROM (", "select id \"Código\" from t", ")", W, O, "ORDER BY \"a\"\"b\""}},
    {"lookup-order-without-marker-keeps-the-text",
     [] { return withLookupOrder({"select 1 from dual"}, "A"); }, {"select 1 from dual", O, "ORDER BY \"A\""}},

    // OrdenaGridPorTitulo
    {"title-sort-first-click-ascending",
     [] { return one(toggledTitleSort("select a from t where a > 1\n", "A")); },
     one("select a from t where a > 1 order by \"A\" ASC /* ORDER ASC */")},
    {"title-sort-second-click-descending",
     [] { return one(toggledTitleSort(toggledTitleSort("select a from t where a > 1\n", "A"), "A")); },
     one("select a from t where a > 1 order by \"A\" DESC /* ORDER DESC */")},
    {"title-sort-third-click-ascending-again",
     [] { return one(toggledTitleSort(toggledTitleSort(toggledTitleSort("select a from t", "A"), "A"), "A")); },
     one("select a from t order by \"A\" ASC /* ORDER ASC */")},
    {"title-sort-other-column-ascending",
     [] { return one(toggledTitleSort(toggledTitleSort("select a, b from t", "A"), "B")); },
     one("select a, b from t order by \"B\" ASC /* ORDER ASC */")},
    {"title-sort-keeps-parameters-in-condition",
     [] { return one(toggledTitleSort("select a from t where upper(a) like :wordsearch order by a", "A")); },
     one("select a from t where upper(a) like :wordsearch order by \"A\" ASC /* ORDER ASC */")},
    {"title-sort-old-order-exactly-the-column-drops-it",
     [] { return one(toggledTitleSort("select a from t order by \"A\"", "A")); }, one("select a from t")},

    // newer browse window title click
    {"grid-order-adds-where-marker-when-missing",
     [] { return withGridOrder({"SELECT * FROM(", "select a from t", ")"}, "A"); },
     {"SELECT * FROM(", "select a from t", ")", W, O, "ORDER BY \"A\""}},
    {"grid-order-no-second-where-marker",
     [] { return withGridOrder({"select a from t", W, "WHERE ", "  \"A\" = 1"}, "A"); },
     {"select a from t", W, "WHERE ", "  \"A\" = 1", O, "ORDER BY \"A\""}},
    {"grid-order-replaces-earlier-sort",
     [] { return withGridOrder(withGridOrder({"select a from t"}, "A"), "B", "DESC"); },
     {"select a from t", W, O, "ORDER BY \"B\" DESC"}},

    // record editor's and consult window's title click
    {"editor-order-plain-select-gets-both-markers", [] { return withEditorOrder({"SELECT * FROM t"}, "NOME"); },
     {"SELECT * FROM t", W, O, "ORDER BY \"NOME\""}},
    {"editor-order-earlier-sort-is-replaced",
     [] { return withEditorOrder({"SELECT * FROM t", W, "WHERE a = 1", O, "ORDER BY \"ID\""}, "NOME"); },
     {"SELECT * FROM t", W, "WHERE a = 1", O, "ORDER BY \"NOME\""}},
    {"editor-order-last-marker-counts-and-no-where-marker-added",
     [] { return withEditorOrder({"SELECT * FROM t", O, "x", O, "ORDER BY \"ID\""}, "VALOR"); },
     {"SELECT * FROM t", O, "x", O, "ORDER BY \"VALOR\""}},
    {"editor-order-marker-on-first-line-is-kept",
     [] { return withEditorOrder({O, "SELECT 1 FROM dual"}, "A"); },
     {O, "SELECT 1 FROM dual", W, O, "ORDER BY \"A\""}},
    {"editor-order-second-where-marker-when-no-order-marker",
     [] { return withEditorOrder({"select a from t", W, "WHERE a = 1"}, "A\"B"); },
     {"select a from t", W, "WHERE a = 1", W, O, "ORDER BY \"A\"\"B\""}},

    // older browse window title click
    {"older-order-wraps-when-no-marker",
     [] { return withToggledOrder({"select a from t"}, "A"); },
     {"SELECT * FROM (select a from t) X", O, "ORDER BY \"A\" ASC /* ORDER ASC */"}},
    {"older-order-toggles-on-same-column",
     [] { return withToggledOrder(withToggledOrder({"select a from t"}, "A"), "A"); },
     {"SELECT * FROM (select a from t) X", O, "ORDER BY \"A\" DESC /* ORDER DESC */"}},
    {"older-order-cuts-one-line-filter-command",
     [] { return withToggledOrder({wrappedFilterCommand("select a from t", "(\"A\" = 1)", "\"A\" desc")}, "B"); },
     {"SELECT * FROM ( select a from t) X where (\"A\" = 1)", O, "ORDER BY \"B\" ASC /* ORDER ASC */"}},

    // newer filter builder cut
    {"filter-cut-moves-order-to-tail-and-drops-where",
     [] {
         // Six lines go in. W and the two condition lines after it are dropped, O and its ORDER BY
         // line go to the tail, and only "select a from t" remains in work.
         QStringList work{"select a from t", W, "WHERE ", "  \"A\" = 1", O, "ORDER BY \"A\""}, tail;
         // Both arguments are changed in place, which is why the lambda needs named lists and
         // cannot return the call directly.
         cutFilterClauses(work, tail);
         // The "|" line marks where work ends and tail begins. Without it, the joined list would
         // look the same whether the order lines had moved or had stayed in work.
         return work + QStringList{"|"} + tail;
     },
     {"select a from t", "|", O, "ORDER BY \"A\""}},
    {"filter-cut-marker-on-first-line-counts-as-absent",
     [] {
         // The marker sits at index 0, with no statement before it that could be kept. The cut
         // treats that position like a marker that was not found and leaves both lines alone.
         QStringList work{W, "select a from t"}, tail;
         cutFilterClauses(work, tail);
         // Only work is returned, so this case says nothing about the tail.
         return work;
     },
     {W, "select a from t"}},
    {"filter-test-statement-with-rows", [] { return filterTestStatement({"x", W, "WHERE ", "  a = 1"}, true); },
     {"x", W, "WHERE ", "  a = 1", "AND 1 = 0"}},
    {"filter-test-statement-without-rows", [] { return filterTestStatement({"x"}, false); }, {"x", "WHERE 1 = 0"}},

    // older filter command
    {"older-command-empty-returns-wrapper", [] { return one(wrappedFilterCommand("select a from t", {}, {})); },
     one("SELECT * FROM ( select a from t) X")},
    {"older-command-condition-and-sort",
     [] { return one(wrappedFilterCommand("s", "(a = :FILTRO_1)", "\"A\" desc,\"B\"")); },
     one("SELECT * FROM ( s) X where (a = :FILTRO_1)/* Clausula ORDER BY */ order by \"A\" desc,\"B\"")},
    {"older-command-test-no-condition", [] { return one(wrappedFilterCommand("s", {}, "\"A\"", true)); },
     one("SELECT * FROM ( s) X where 1 = 0/* Clausula ORDER BY */ order by \"A\"")},
    {"older-command-test-condition", [] { return one(wrappedFilterCommand("s", "(a = 1)", {}, true)); },
     one("SELECT * FROM ( s) X where (a = 1) and 1 = 0")},
    {"older-condition-both", [] { return one(combinedCondition(" a = 1", "b = 2")); }, one("( a = 1) AND (b = 2)")},
    {"older-condition-extra-only", [] { return one(combinedCondition("  ", "b = 2")); }, one("(b = 2)")},
    {"older-condition-none", [] { return one(combinedCondition("", " ")); }, one("")},
    {"sort-list-desc-closes-quote-before-desc", [] { return one(sortList({"NOME desc", "CODIGO"})); },
     one("\"NOME\" desc,\"CODIGO\"")},

    {"refresh-row-statement", [] { return one(refreshRowStatement("select * from t", "ID")); },
     one("SELECT * FROM ( select * from t ) WHERE ID = :pChaveUnica")},
};

// The fixture holds no state; it exists to give the parameterised test its row type.
class Rewrites : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(Rewrites, GivesTheExpectedText)
{
    // Whole lists are compared, so a missing marker, an additional line or a text split at another
    // place fails, even if the joined SQL would mean the same.
    EXPECT_EQ(GetParam().run(), GetParam().expected);
}

// Each table row becomes a test of its own, so adding a case means adding a row with a new tag and
// nothing else.
INSTANTIATE_TEST_SUITE_P(SqlText, Rewrites, ::testing::ValuesIn(rewriteCases),
                         [](const auto &info) {
                             std::string name = info.param.tag;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names: "filter-test-statement-with-rows" becomes
                             // filter_test_statement_with_rows. Tags that differ only in
                             // punctuation would end up as the same name, which GoogleTest
                             // rejects. The cast is needed because isalnum is undefined for
                             // negative char values.
                             for (char &c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// One call of searchCondition: the column, operator, value and mode are its arguments in that
// order. The expected text includes the blank at the end, which is part of the result.
struct PredicateCase
{
    const char *tag;
    QString column, operador, valor;
    SearchCase mode;
    QString expected;
};

// The first row shows every step: " boi " is trimmed, upper-cased to match the Upper() around the
// column, and wrapped to '%BOI%'. Quotes are doubled on both sides, a double quote inside a column
// name and a single quote inside a value, so x' OR '1'='1 remains one string literal and adds no
// condition of its own.
const PredicateCase predicateCases[] = {
    {"contendo-upper", "Descrição", "Contendo", " boi ", SearchCase::Upper, "WHERE Upper(\"Descrição\") LIKE '%BOI%' "},
    {"iniciado-lower", "Nome", "Iniciado", "ABC", SearchCase::Lower, "WHERE Lower(\"Nome\") LIKE 'abc%' "},
    {"finalizado-identical", "Nome", "Finalizado", "Ab", SearchCase::Identical, "WHERE \"Nome\" LIKE '%Ab' "},
    {"comparison-operator", "Código", "<=", "10", SearchCase::Identical, "WHERE \"Código\" <= '10' "},
    {"quote-doubled-in-value", "Nome", "Contendo", "d'Ávila", SearchCase::Upper, "WHERE Upper(\"Nome\") LIKE '%D''ÁVILA%' "},
    {"quote-in-column-doubled", "a\"b", "=", "x", SearchCase::Identical, "WHERE \"a\"\"b\" = 'x' "},
    {"injection-stays-a-literal", "Nome", "=", "x' OR '1'='1", SearchCase::Identical,
     "WHERE \"Nome\" = 'x'' OR ''1''=''1' "},
};

TEST(SqlText, SearchConditionsQuoteEveryValue)
{
    // All rows share one test, so the tag in the message is what identifies a failing row. EXPECT
    // lets the remaining rows run after a failure.
    for (const PredicateCase &c : predicateCases)
        EXPECT_EQ(searchCondition(c.column, c.operador, c.valor, c.mode), c.expected) << c.tag;
}

TEST(SqlText, SearchOperatorsGivePatternAndComparison)
{
    // the value "boi" under each operator: the pattern it binds and the comparison before it
    const std::tuple<const char *, QString, QString, QString> cases[] = {
        {"contendo-wraps-both-ends", "Contendo", "%boi%", "LIKE"},
        {"iniciado-wraps-the-end", "Iniciado", "boi%", "LIKE"},
        {"finalizado-wraps-the-start", "Finalizado", "%boi", "LIKE"},
        {"plain-operator-kept", "<>", "boi", "<>"},
    };
    // The two functions have to agree for each operator: a value with % signs is only useful after
    // LIKE, and "<>" must leave "boi" without them.
    for (const auto &[tag, operador, pattern, comparacao] : cases) {
        EXPECT_EQ(likePattern(operador, QStringLiteral("boi")), pattern) << tag;
        EXPECT_EQ(comparison(operador), comparacao) << tag;
    }
    // The first flag selects upper case, the second lower case, and with neither set the text is
    // compared as typed.
    EXPECT_EQ(searchCase(true, false), SearchCase::Upper);
    EXPECT_EQ(searchCase(false, true), SearchCase::Lower);
    EXPECT_EQ(searchCase(false, false), SearchCase::Identical);
}

// The flags ask for active and inactive rows. Asking for both means no restriction, hence the
// empty text. The other results begin with AND, so they can only follow a condition that is
// already there.
TEST(SqlText, ActiveRowsLine)
{
    EXPECT_EQ(activeRowsLine("ATIVO", true, false), " AND ATIVO = 1 ");
    EXPECT_EQ(activeRowsLine("ATIVO", false, true), " AND ATIVO = 0 ");
    EXPECT_EQ(activeRowsLine("ATIVO", true, true), "");
}

TEST(SqlText, CommaTextRoundTrip)
{
    // The items cover the quoting rules: a blank, a comma or a double quote forces quotes around
    // the item, and an embedded quote is doubled as well. CODIGO has none of these and stays bare.
    const QStringList items{"NOME desc", "CODIGO", "Data, hora", "a\"b desc"};
    EXPECT_EQ(toCommaText(items), "\"NOME desc\",CODIGO,\"Data, hora\",\"a\"\"b desc\"");
    EXPECT_EQ(fromCommaText(toCommaText(items)), items);
    EXPECT_EQ(fromCommaText("\"NOME\""), QStringList{"NOME"});     // what a title click leaves
    // An empty text means no items, not one empty item.
    EXPECT_TRUE(fromCommaText("").isEmpty());
}

} // namespace
