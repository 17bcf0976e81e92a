// What the user is told for a failure of the server: the classification by native code, Oracle
// number and SQLSTATE, and the conditions provoked for real on the stand-in.
#include "DbFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ErrorText.h"

#include <gtest/gtest.h>

namespace {

using db::ServerCondition;

// One failure as classifyServerError receives it. A native code of 0 stands for a driver that
// reported none, so only the SQLSTATE is left to decide: 08S01 with 0 must still give
// ConnectionLost.
struct ClassCase { const char *tag; const char *sqlState; int native; const char *message; ServerCondition expected; };

// Neither the state nor the number is enough alone. State 23000 appears here with five different
// results (duplicate key, refused check, missing parent, existing children, Other), and HY000
// covers lock waits as well as lost connections. A change to the classification has to keep the
// rows of both servers passing together.
const ClassCase classCases[] = {
    {"mariadb-1205-lock-wait", "HY000", 1205, "Lock wait timeout exceeded; try restarting transaction", ServerCondition::LockWait},
    {"mariadb-1213-deadlock", "40001", 1213, "Deadlock found when trying to get lock", ServerCondition::Deadlock},
    {"mariadb-2006-gone-away", "HY000", 2006, "MySQL server has gone away", ServerCondition::ConnectionLost},
    {"mariadb-2013-lost", "HY000", 2013, "Lost connection to server during query", ServerCondition::ConnectionLost},
    {"sqlstate-08-without-code", "08S01", 0, "Communication link failure", ServerCondition::ConnectionLost},
    {"mariadb-1062-unique", "23000", 1062, "Duplicate entry '1' for key 'PRIMARY'", ServerCondition::DuplicateKey},
    {"mariadb-4025-check", "23000", 4025, "CONSTRAINT `c` failed for `kelmo`.`t`", ServerCondition::CheckRefused},
    {"mysql-3819-check", "HY000", 3819, "Check constraint 'c' is violated.", ServerCondition::CheckRefused},
    {"mariadb-1452-no-parent", "23000", 1452, "Cannot add or update a child row", ServerCondition::ParentMissing},
    {"mariadb-1451-has-children", "23000", 1451, "Cannot delete or update a parent row", ServerCondition::ChildrenExist},
    {"mariadb-1406-too-long", "22001", 1406, "Data too long for column 'name' at row 1", ServerCondition::ValueTooLong},
    {"mariadb-1264-out-of-range", "22003", 1264, "Out of range value for column 'qty' at row 1", ServerCondition::OutOfRange},
    {"sqlstate-22001-without-code", "22001", 0, "String data, right truncated", ServerCondition::ValueTooLong},
    {"oracle-00001-unique", "23000", 1, "ORA-00001: unique constraint (KELMO.PK) violated", ServerCondition::DuplicateKey},
    {"oracle-02291-no-parent", "23000", 2291, "ORA-02291: integrity constraint (X.FK) violated - parent key not found", ServerCondition::ParentMissing},
    {"oracle-02292-has-children", "23000", 2292, "ORA-02292: integrity constraint (X.FK) violated - child record found", ServerCondition::ChildrenExist},
    {"oracle-02290-check", "23000", 2290, "ORA-02290: check constraint (X.CK) violated", ServerCondition::CheckRefused},
    {"oracle-12899-too-long", "HY000", 12899, "ORA-12899: value too large for column \"X\".\"T\".\"N\" (actual: 9, maximum: 5)", ServerCondition::ValueTooLong},
    {"oracle-00060-deadlock", "40001", 60, "ORA-00060: deadlock detected while waiting for resource", ServerCondition::Deadlock},
    {"oracle-30006-lock-wait", "HY000", 30006, "ORA-30006: resource busy; acquire with WAIT timeout expired", ServerCondition::LockWait},
    // Oracle's numbers overlap MariaDB's native codes: the ORA- text decides
    {"oracle-01406-is-not-mariadb-1406", "HY000", 1406, "ORA-01406: fetched column value was truncated", ServerCondition::Other},
    {"oracle-application-error-first", "HY000", 20001, "ORA-20001: Ordem fechada\nORA-06512: at line 3", ServerCondition::Other},
    {"mariadb-signal-45000", "45000", 1644, "Ordem fechada", ServerCondition::Other},
    {"not-null-left-to-the-erp-table", "23000", 1048, "Column 'NOME' cannot be null", ServerCondition::Other},
};

TEST(ErrorText, ClassifiesByNativeCodeOracleNumberAndSqlState)
{
    for (const ClassCase &c : classCases) {
        SCOPED_TRACE(c.tag);
        // The message goes in as well as the code because its ORA- prefix decides which server's
        // numbering applies: 1406 is ValueTooLong with MariaDB's text and Other with ORA-01406.
        EXPECT_EQ(db::classifyServerError(QString::fromLatin1(c.sqlState), c.native, QString::fromUtf8(c.message)), c.expected);
    }
}

// A plain db::Error has no SQLSTATE or native code, so its text passes through unchanged, and the
// technical text gets no second line with state and code.
TEST(ErrorText, OurOwnMessagesStayAsTheyAre)
{
    const db::ErrorText text = db::describeError(db::Error(QStringLiteral("Sequence X não existe!")));
    EXPECT_EQ(text.condition, ServerCondition::Other);
    EXPECT_EQ(text.shown, QStringLiteral("Sequence X não existe!"));
    EXPECT_EQ(text.technical, text.shown);
}

// Pairs a language number with the text expected for it: 1 is Portuguese, 2 Spanish, 3 English,
// and a number outside these, such as 7, falls back to Portuguese.
struct LanguageCase { const char *tag; int language; const char *shown; };

TEST(ErrorText, KnownConditionInTheActiveLanguageWithTheServersTextAsTechnical)
{
    const LanguageCase cases[] = {
        {"portuguese", 1, "O registro está em uso por outro usuário e a espera por ele se esgotou. Nada foi gravado; tente novamente em instantes."},
        {"spanish", 2, "El registro está en uso por otro usuario y se agotó la espera. No se grabó nada; intente de nuevo en unos instantes."},
        {"english", 3, "The record is in use by another user and the wait for it ran out. Nothing was saved; try again in a moment."},
        {"unknown-language-portuguese", 7, "O registro está em uso por outro usuário e a espera por ele se esgotou. Nada foi gravado; tente novamente em instantes."},
    };
    // The arguments are message, SQLSTATE and native code. With 1205 the error classifies as
    // LockWait, which selects the sentence compared below.
    const db::DatabaseError error(QStringLiteral("Lock wait timeout exceeded; try restarting transaction"), QStringLiteral("HY000"), 1205);
    for (const LanguageCase &c : cases) {
        SCOPED_TRACE(c.tag);
        const db::ErrorText text = db::describeError(error, c.language);
        EXPECT_EQ(text.shown, QString::fromUtf8(c.shown));
        // The technical text does not follow the language: the server's message, a CRLF and the
        // line with state and code stay the same, "código" included, even when the shown text is
        // English.
        EXPECT_EQ(text.technical, QStringLiteral("Lock wait timeout exceeded; try restarting transaction\r\nSQLSTATE HY000, código 1205"));
    }
}

// Every condition has its text in the three languages.
TEST(ErrorText, EveryConditionHasThreeTexts)
{
    // Walks the enum by its numeric values, so LockWait and OutOfRange must remain the two ends of
    // the conditions that have a text. A condition declared outside that range would not be
    // visited here.
    for (int c = int(ServerCondition::LockWait); c <= int(ServerCondition::OutOfRange); ++c)
        for (int language = 1; language <= 3; ++language) {
            // Packs both loop variables into one number for the failure output: condition 4 in
            // language 2 prints as 42.
            SCOPED_TRACE(c * 10 + language);
            EXPECT_FALSE(db::serverConditionText(ServerCondition(c), language).isEmpty());
        }
    // Other has no fixed sentence, which is why describeError shows the error's own message for
    // it, as in the test of our own messages.
    EXPECT_TRUE(db::serverConditionText(ServerCondition::Other).isEmpty());
}

// The conditions as the stand-in really reports them through the driver.
class ErrorTextDb : public DbTest
{
protected:
    // Adds a child table to what the base fixture prepares, with one parent row and one child row
    // pointing to it. The statements of the test below are written to collide with exactly these
    // two rows.
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // lines below would go on and use a session that may not exist.
        if (IsSkipped())
            return;
        // Each column serves a provocation: id the duplicate key, probe_id both foreign key cases,
        // qty the check with -1 and the range with 12345, and code the length with eight
        // characters in five.
        session->exec(QStringLiteral("CREATE TABLE kelmo.db_probe_child ("
                                     " id NUMBER(10) PRIMARY KEY,"
                                     " probe_id NUMBER(10) REFERENCES kelmo.db_probe (id),"
                                     " qty NUMBER(3) CHECK (qty >= 0),"
                                     " code VARCHAR2(5))"));
        // The parent goes in first, otherwise the foreign key would refuse the child row that
        // follows.
        session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'um')"));
        session->exec(QStringLiteral("INSERT INTO kelmo.db_probe_child (id, probe_id, qty, code) VALUES (1, 1, 1, 'a')"));
    }
    // GoogleTest calls TearDown after a skipped or failed SetUp too, hence the test for a null
    // session and the IF EXISTS. The child table goes before the base cleans up, because its
    // foreign key would get in the way of removing db_probe or its rows.
    void TearDown() override
    {
        if (session)
            session->exec(QStringLiteral("DROP TABLE IF EXISTS kelmo.db_probe_child"));
        DbTest::TearDown();
    }
};

TEST_F(ErrorTextDb, ProvokedConditionsAreClassified)
{
    struct Case { const char *tag; const char *sql; ServerCondition expected; };
    // Each statement breaks one rule and respects the others, so the result is not left to the
    // order of the server's checks. The missing parent case uses the free id 2, and the duplicate
    // key case leaves probe_id null.
    const Case cases[] = {
        {"unique", "INSERT INTO kelmo.db_probe_child (id) VALUES (1)", ServerCondition::DuplicateKey},
        {"fk-parent-missing", "INSERT INTO kelmo.db_probe_child (id, probe_id) VALUES (2, 99)", ServerCondition::ParentMissing},
        {"fk-children-exist", "DELETE FROM kelmo.db_probe WHERE id = 1", ServerCondition::ChildrenExist},
        {"check", "UPDATE kelmo.db_probe_child SET qty = -1 WHERE id = 1", ServerCondition::CheckRefused},
        {"too-long", "UPDATE kelmo.db_probe_child SET code = 'abcdefgh' WHERE id = 1", ServerCondition::ValueTooLong},
        {"out-of-range", "UPDATE kelmo.db_probe_child SET qty = 12345 WHERE id = 1", ServerCondition::OutOfRange},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        try {
            session->exec(QString::fromUtf8(c.sql));
            // Reached only when the server took the statement. The failure is recorded without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "the server accepted it";
        } catch (const db::DatabaseError &e) {
            // This overload takes the whole exception. On a mismatch the output shows the state
            // and code that really arrived, which is what a new row in classCases needs.
            EXPECT_EQ(db::classifyServerError(e), c.expected) << e.sqlState().toStdString() << " " << e.nativeCode() << " " << e.what();
            const db::ErrorText text = db::describeError(e);
            // With no language given the text is the Portuguese one. The six conditions provoked
            // here end in this sentence, while the lock wait text goes on with advice to try
            // again.
            EXPECT_TRUE(text.shown.endsWith(QStringLiteral("Nada foi gravado."))) << text.shown.toStdString();
            EXPECT_TRUE(text.technical.startsWith(e.message())) << text.technical.toStdString();
        }
    }
    // nothing of it was kept
    EXPECT_EQ(session->value(QStringLiteral("SELECT COUNT(*) FROM kelmo.db_probe_child WHERE id = 1 AND qty = 1 AND code = 'a'")).toInt(), 1);
    // The parent row is still there, so the refused DELETE removed nothing.
    EXPECT_EQ(count(), 1);
}

} // namespace
