// Shared routines that need no database: text replacement, optional SQL blocks, the audit rule,
// the workstation name and the Boolean choice.
#include "frame/SharedRoutines.h"

#include <gtest/gtest.h>

namespace {

// A replacement and its expected result; tag names the case in a failure message.
struct ReplaceCase { const char *tag; QString text; QString oldText; QString newText; QString expected; };

// The scan moves on behind the text it has just inserted. In "aaa" with "a" replaced by "aa", each
// of the three letters is replaced once, giving six and not an endless loop. "aaaa" with "aa" has
// two matches, not three, since matches do not overlap. An empty old text matches nothing.
const ReplaceCase replaceCases[] = {
    {"every-occurrence",                 "a.b.c",      ".",   "::",  "a::b::c"},
    {"no-rescan-of-inserted-text",       "aaa",        "a",   "aa",  "aaaaaa"},
    {"left-to-right-without-overlap",    "aaaa",       "aa",  "b",   "bb"},
    {"case-sensitive",                   "Abc abc",    "abc", "x",   "Abc x"},
    {"empty-old-leaves-text",            "abc",        "",    "x",   "abc"},
    {"not-found",                        "abc",        "z",   "x",   "abc"},
    {"replace-by-nothing",               ":EMP and :EMP", ":EMP", "", " and "},
};

// Compared as std::string, which GoogleTest prints as readable text when a case fails.
TEST(SharedRoutines, SubstituiTextoTable)
{
    for (const ReplaceCase &c : replaceCases)
        EXPECT_EQ(SubstituiTexto(c.text, c.oldText, c.newText).toStdString(), c.expected.toStdString()) << c.tag;
}

// Each row: the text with the blocks inactive and the same text after activating the tags.
// Deactivating the second gives the first back (one table for both directions).
struct BlockCase { const char *tag; QStringList tags; QString inactive; QString active; };

const BlockCase blockCases[] = {
    {"doubled-colon-becomes-a-parameter", {"EMP"},
     "SELECT * FROM T WHERE 1 = 1\n/*EMP(R) AND EMPRESA = ::EMPRESA EMP(R)*/\nORDER BY 1",
     "SELECT * FROM T WHERE 1 = 1\n/*EMP(I)*/ AND EMPRESA = :EMPRESA /*EMP(F)*/\nORDER BY 1"},
    {"every-block-of-the-tag", {"X"},
     "A /*X(R) B = ::b X(R)*/ C /*X(R) D = ::d X(R)*/",
     "A /*X(I)*/ B = :b /*X(F)*/ C /*X(I)*/ D = :d /*X(F)*/"},
    {"only-the-given-tags", {"A"},
     "/*A(R) ::a A(R)*/ /*B(R) ::b B(R)*/",
     "/*A(I)*/ :a /*A(F)*/ /*B(R) ::b B(R)*/"},
    {"several-tags-in-order", {"A", "B"},
     "/*A(R) ::a A(R)*/ /*B(R) ::b B(R)*/",
     "/*A(I)*/ :a /*A(F)*/ /*B(I)*/ :b /*B(F)*/"},
    {"block-over-several-lines", {"DT"},
     "WHERE 1=1\n/*DT(R)\n AND D >= ::INI\n AND D <= ::FIM\nDT(R)*/",
     "WHERE 1=1\n/*DT(I)*/\n AND D >= :INI\n AND D <= :FIM\n/*DT(F)*/"},
    {"literal-colon-stays-doubled-in-plsql", {"P"},
     "/*P(R) v ::::= 1 P(R)*/",
     "/*P(I)*/ v ::= 1 /*P(F)*/"},
    {"colons-outside-the-block-untouched", {"T"},
     "x = :a /*T(R) ::b T(R)*/ y = ::c",
     "x = :a /*T(I)*/ :b /*T(F)*/ y = ::c"},
};

// The round trip matters because a query may be switched on and off repeatedly: a space or colon
// lost in one direction would add up.
TEST(SharedRoutines, AtivaCriterioSqlRoundTripTable)
{
    for (const BlockCase &c : blockCases) {
        EXPECT_EQ(AtivaCriterioSQLTexto(c.inactive, c.tags, true).toStdString(), c.active.toStdString()) << c.tag;
        EXPECT_EQ(AtivaCriterioSQLTexto(c.active, c.tags, false).toStdString(), c.inactive.toStdString()) << c.tag;
    }
}

// A text that must come back exactly as it went in, for the given tags and direction.
struct UnchangedCase { const char *tag; QStringList tags; bool activate; QString text; };

const UnchangedCase unchangedCases[] = {
    {"already-active",                {"EMP"}, true,  "/*EMP(I)*/ AND E = :E /*EMP(F)*/"},
    {"already-inactive",              {"EMP"}, false, "/*EMP(R) AND E = ::E EMP(R)*/"},
    {"tag-not-in-text",               {"ZZ"},  true,  "/*EMP(R) AND E = ::E EMP(R)*/"},
    {"tags-are-case-sensitive",       {"emp"}, true,  "/*EMP(R) AND E = ::E EMP(R)*/"},
    {"opening-without-closing",       {"EMP"}, true,  "/*EMP(R) AND E = ::E"},
    {"closing-only-before-opening",   {"EMP"}, true,  "x EMP(R)*/ y /*EMP(R) z"},
    {"no-tags",                       {},      true,  "/*EMP(R) ::E EMP(R)*/"},
};

TEST(SharedRoutines, AtivaCriterioSqlLeavesOtherTextsAlone)
{
    for (const UnchangedCase &c : unchangedCases)
        EXPECT_EQ(AtivaCriterioSQLTexto(c.text, c.tags, c.activate).toStdString(), c.text.toStdString()) << c.tag;
}

// The three inputs of the audit rule, here without a database: the setting, the user and whether a
// browse window has been opened. writes is the expected answer.
struct AuditCase { const char *tag; QVariant setting; QString user; bool browseWindow; bool writes; };

// Writing needs all three: a numeric setting of 0, a user other than KELMO and the browse flag
// set. Each refusing row differs from the first row in one input only, so it shows that this input
// alone is enough to refuse. The zero may be an integer or a decimal, but the text "0" is not
// accepted.
const AuditCase auditCases[] = {
    {"setting-0-writes",                  QVariant(qint64(0)),  "COMPRAS", true,  true},
    {"setting-0-as-decimal-writes",       QVariant::fromValue(db::Decimal(0, 2)), "COMPRAS", true, true},
    {"setting-1-writes-nothing",          QVariant(qint64(1)),  "COMPRAS", true,  false},
    {"setting-null-writes-nothing",       QVariant(),           "COMPRAS", true,  false},
    {"setting-text-0-is-not-the-number",  QVariant(QStringLiteral("0")), "COMPRAS", true, false},
    {"user-kelmo-never-audited",          QVariant(qint64(0)),  "KELMO",   true,  false},
    {"no-browse-window-yet",              QVariant(qint64(0)),  "COMPRAS", false, false},
};

TEST(SharedRoutines, AuditRuleTable)
{
    for (const AuditCase &c : auditCases)
        EXPECT_EQ(AuditoriaPermitida(c.setting, c.user, c.browseWindow), c.writes) << c.tag;
}

// clientName is what the environment would supply; expected is either that name or the computer's,
// in upper case.
struct StationCase { const char *tag; QString clientName; QString expected; };

// The trimmed name decides, but the untrimmed one is returned. "  ab  " has six characters and
// only two after trimming, fewer than the four required, so the computer's name is taken; " term01
// " passes and keeps its blanks. "Console" is matched with exact case, so "console" is an ordinary
// name.
const StationCase stationCases[] = {
    {"client-name-upper-cased",           "term01x",        "TERM01X"},
    {"three-letters-take-computer",       "abc",            "PC-ABATE"},
    {"length-counts-after-trim",          "  ab  ",         "PC-ABATE"},
    {"four-letters-is-enough",            "ab12",           "AB12"},
    {"empty-takes-computer",              "",               "PC-ABATE"},
    {"blanks-take-computer",              "     ",          "PC-ABATE"},
    {"console-takes-computer",            "Console",        "PC-ABATE"},
    {"console-compared-trimmed",          " Console ",      "PC-ABATE"},
    {"font-name-takes-computer",          "MS Sans Serif",  "PC-ABATE"},
    {"question-mark-takes-computer",      "term?01",        "PC-ABATE"},
    {"y-diaeresis-takes-computer",        "term\u00ff01",   "PC-ABATE"},
    {"client-name-kept-untrimmed",        " term01 ",       " TERM01 "},
    {"console-other-case-is-a-name",      "console",        "CONSOLE"},
};

TEST(SharedRoutines, NomeEstacaoTable)
{
    // The computer's name is passed in lower case, so the table also shows that this fallback is
    // upper-cased.
    for (const StationCase &c : stationCases)
        EXPECT_EQ(NomeEstacao(c.clientName, QStringLiteral("pc-abate")).toStdString(), c.expected.toStdString()) << c.tag;
}

TEST(SharedRoutines, NomeEstacaoReadsTheClientNameVariable)
{
    // The variable belongs to the whole process, so its value is kept and put back at the end.
    const QByteArray saved = qgetenv("ClientName");
    qputenv("ClientName", "balanca07");
    EXPECT_EQ(NomeEstacao(), QStringLiteral("BALANCA07"));
    qputenv("ClientName", "Console");
    // With "Console" the name comes from the real machine. The test cannot know it and checks only
    // its form: not empty, upper case and at most 15 characters.
    const QString computer = NomeEstacao();
    EXPECT_FALSE(computer.isEmpty());
    EXPECT_EQ(computer, computer.toUpper());
    EXPECT_LE(computer.size(), 15);
    // A null array means that the variable did not exist. It is then removed, not set to an empty
    // text.
    if (saved.isNull())
        qunsetenv("ClientName");
    else
        qputenv("ClientName", saved);
}

// takesFirst tells whether the condition counts as true, so that the first of the two values is
// returned.
struct ChoiceCase { const char *tag; QVariant condition; bool takesFirst; };

// Numbers count as true unless they are zero, whatever their type. Text is read as true or false
// regardless of case, or else as a number, so "1" is true.
const ChoiceCase choiceCases[] = {
    {"true",            true,                              true},
    {"false",           false,                             false},
    {"nonzero-number",  qint64(2),                         true},
    {"zero-number",     0.0,                               false},
    {"decimal-zero",    QVariant::fromValue(db::Decimal(0, 2)), false},
    {"text-true",       QStringLiteral("True"),            true},
    {"text-false",      QStringLiteral("false"),           false},
    {"numeric-text",    QStringLiteral("1"),               true},
};

TEST(SharedRoutines, EscolheValorTable)
{
    for (const ChoiceCase &c : choiceCases)
        EXPECT_EQ(EscolheValor(c.condition, QStringLiteral("A"), QStringLiteral("B")).toString(),
                  c.takesFirst ? QStringLiteral("A") : QStringLiteral("B")) << c.tag;
    // A condition that cannot be read as true or false is an error: Null, other words and dates do
    // not quietly choose the second value.
    EXPECT_THROW(EscolheValor(QVariant(), 1, 2), db::Error);
    EXPECT_THROW(EscolheValor(QStringLiteral("talvez"), 1, 2), db::Error);
    EXPECT_THROW(EscolheValor(QDate(2024, 1, 1), 1, 2), db::Error);
}

} // namespace
