/*
 * Runs a query that keeps its edits in a local log and writes them to kelmo.db_probe only when
 * applyUpdates runs the statements of the attached update object. The usual path is open, change
 * rows, applyUpdates, commit of the surrounding transaction, and last commitUpdates, after which
 * nothing is pending. The tests check both sides: the pending state through updatesPending and
 * updateStatus, and the stored rows through the fixture's count. The failure cases show that a
 * failed apply leaves the log in place, so the same changes can be applied again or stay visible
 * as unsaved.
 */
#include "DbFixture.h"

#include "platform/db/Query.h"

using db::Query;
using db::UpdateStatus;

namespace {

// The query holds only the address of update, so the two must live side by side for the whole
// test. A test may replace a statement in update after construction, and the next applyUpdates
// uses the new text.
struct Grid
{
    Query query;
    db::UpdateSQL update;
    Grid()
    {
        // The order by id fixes the row positions the tests rely on: open and first land on the
        // lowest id, last on the highest.
        query.setSql(QStringLiteral("SELECT id, name, amount FROM kelmo.db_probe ORDER BY id"));
        query.cachedUpdates = true;
        query.updateObject = &update;
        // Parameters take their values from the fields of the same name, without regard to case.
        update.insertSql = {QStringLiteral("INSERT INTO kelmo.db_probe (id, name, amount)"),
                            QStringLiteral("VALUES (:ID, :NAME, :AMOUNT)")};
        // The OLD_ prefix binds the value the field had before the edit. The id itself is not in
        // the SET list, so a changed key would not be stored through this statement.
        update.modifySql = {QStringLiteral("UPDATE kelmo.db_probe SET name = :NAME, amount = :AMOUNT"),
                            QStringLiteral("WHERE id = :OLD_ID")};
        update.deleteSql = {QStringLiteral("DELETE FROM kelmo.db_probe WHERE id = :OLD_ID")};
    }
};

} // namespace

// One change of each kind goes through a single apply: row 1 is modified, row 2 deleted and row 3
// inserted.
TEST_F(DbTest, CachedInsertModifyDeleteApplied)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name, amount) VALUES (1, 'one', 1), (2, 'two', 2)"));
    Grid g;
    g.query.open();
    g.query.edit();
    g.query.fieldByName("name")->setValue(QStringLiteral("uno"));
    g.query.next();                                          // scrolling off posts
    EXPECT_EQ(g.query.state(), db::DataSetState::Browse);
    // Status and old value belong to the current row, so the cursor has to go back to row 1 before
    // they are read.
    g.query.prior();
    EXPECT_EQ(g.query.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(g.query.fieldByName("name")->oldValue().toString(), QStringLiteral("one"));
    g.query.last();
    g.query.deleteRecord();
    g.query.append();
    g.query.fieldByName("id")->setValue(3);
    g.query.fieldByName("name")->setValue(QStringLiteral("three"));
    // setAsString reads the comma as the decimal mark, so "3,25" is stored as 3.25, the value the
    // last check looks for.
    g.query.fieldByName("amount")->setAsString(QStringLiteral("3,25"));
    g.query.post();
    EXPECT_TRUE(g.query.updatesPending());
    EXPECT_EQ(count(), 2);                                   // nothing written yet

    // The order matters: the rows are written inside the transaction, the commit makes them
    // permanent, and only then does commitUpdates clear the log. Clearing it before the commit
    // would leave nothing to retry if the commit failed.
    db::TransactionGuard guard(database());
    g.query.applyUpdates();
    guard.commit();
    g.query.commitUpdates();
    EXPECT_FALSE(g.query.updatesPending());
    EXPECT_EQ(count(QStringLiteral("id = 1 AND name = 'uno'")), 1);
    EXPECT_EQ(count(QStringLiteral("id = 2")), 0);
    EXPECT_EQ(count(QStringLiteral("id = 3 AND amount = 3.25")), 1);
}

// The log holds a modify of row 1 and an insert of row 2. The modify succeeds, the insert meets a
// taken key, and after a rollback both must be applied again, not just the one that failed.
TEST_F(DbTest, FailedApplyKeepsLogAndRetryAppliesAgain)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'one')"));
    Grid g;
    g.query.open();
    g.query.edit();
    g.query.fieldByName("name")->setValue(QStringLiteral("uno"));
    // Leaving the edited row by append posts it first, just as scrolling does, so row 1 enters the
    // log here.
    g.query.append();
    g.query.fieldByName("id")->setValue(2);
    g.query.fieldByName("name")->setValue(QStringLiteral("two"));
    g.query.post();
    // Written past the open query, which still knows only its own rows. It takes id 2, so the
    // cached insert will break the primary key.
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (2, 'blocker')"));

    // The explicit transaction is what lets the rollback take back the UPDATE of row 1 that ran
    // before the insert failed.
    database().startTransaction();
    EXPECT_THROW(g.query.applyUpdates(), db::DatabaseError);
    database().rollback();
    EXPECT_TRUE(g.query.updatesPending());
    EXPECT_EQ(count(QStringLiteral("name = 'uno'")), 0);     // the modify that went through was undone
    // Row 1 must still count as Modified although its UPDATE once succeeded. Marked as saved, it
    // would be skipped by the retry and 'uno' would be lost.
    g.query.first();
    EXPECT_EQ(g.query.updateStatus(), UpdateStatus::Modified);

    session->exec(QStringLiteral("DELETE FROM kelmo.db_probe WHERE name = 'blocker'"));
    database().startTransaction();
    g.query.applyUpdates();
    database().commit();
    g.query.commitUpdates();
    EXPECT_EQ(count(QStringLiteral("name = 'uno'")), 1);
    EXPECT_EQ(count(QStringLiteral("id = 2 AND name = 'two'")), 1);
}

// An edit, a delete and an insert are all pending when cancelUpdates runs. Row 1 gets its old name
// back, row 2 returns to its place and row 9 disappears, without touching the database.
TEST_F(DbTest, CancelUpdatesRevertsEveryCachedChange)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'one'), (2, 'two')"));
    Grid g;
    g.query.open();
    g.query.edit();
    g.query.fieldByName("name")->setValue(QStringLiteral("uno"));
    g.query.post();
    g.query.last();
    g.query.deleteRecord();
    g.query.append();
    g.query.fieldByName("id")->setValue(9);
    g.query.post();
    g.query.cancelUpdates();
    EXPECT_FALSE(g.query.updatesPending());
    // Asserted, not just expected, because the reads below need both rows to exist. valueAt counts
    // rows and columns from 0, so column 1 is name.
    ASSERT_EQ(g.query.recordCount(), 2);
    EXPECT_EQ(g.query.valueAt(0, 1).toString(), QStringLiteral("one"));
    EXPECT_EQ(g.query.valueAt(1, 1).toString(), QStringLiteral("two"));
}

TEST_F(DbTest, CommentOnlyStatementDoesNothingAndLostRowFails)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'one')"));
    Grid g;
    // A statement made of a comment and an empty line runs nothing. The delete then counts as
    // applied, with no complaint that no row was hit, and the table keeps its row.
    g.update.deleteSql = {QStringLiteral("/* rows are never deleted here */"), QString()};
    g.query.open();
    g.query.deleteRecord();
    g.query.applyUpdates();
    g.query.commitUpdates();
    EXPECT_EQ(count(), 1);

    g.update.deleteSql = {QStringLiteral("DELETE FROM kelmo.db_probe WHERE id = :OLD_ID")};
    // Reading the table again brings back row 1, which was deleted only locally, so there is a
    // current row for the second delete.
    g.query.close();
    g.query.open();
    session->exec(QStringLiteral("DELETE FROM kelmo.db_probe"));
    g.query.deleteRecord();                                  // its row is gone already: not a silent success
    EXPECT_THROW(g.query.applyUpdates(), db::Error);
    EXPECT_TRUE(g.query.updatesPending());
}

// An UPDATE that writes 'one' over 'one' must still report one row. If it reported 0, applyUpdates
// would take the row for lost and throw, as it does for a row that is really gone.
TEST_F(DbTest, UpdateWithUnchangedValuesStillCountsItsRow)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'one')"));
    Grid g;
    g.query.open();
    g.query.edit();
    g.query.fieldByName("name")->setValue(QStringLiteral("one"));
    g.query.post();
    EXPECT_EQ(g.query.updateStatus(), UpdateStatus::Modified);   // an edit back to the same value is still a save
    EXPECT_NO_THROW(g.query.applyUpdates());
    g.query.commitUpdates();
    EXPECT_FALSE(g.query.updatesPending());

    // the server counts the row its WHERE found, not only the rows whose values changed
    Query same;
    // The same statement run directly, without the update object, to check the count that the
    // driver hands back.
    same.setSql(QStringLiteral("UPDATE kelmo.db_probe SET name = 'one' WHERE id = 1"));
    same.execSQL();
    EXPECT_EQ(same.rowsAffected(), 1);
}

// The UPDATE looks for OLD_ID 1, finds no row and must fail, and the edit stays in the log so that
// the user's input is not dropped.
TEST_F(DbTest, ModifyOfARowThatIsGoneFails)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'one')"));
    Grid g;
    g.query.open();
    g.query.edit();
    g.query.fieldByName("name")->setValue(QStringLiteral("uno"));
    g.query.post();
    session->exec(QStringLiteral("DELETE FROM kelmo.db_probe"));   // another user deleted it meanwhile
    EXPECT_THROW(g.query.applyUpdates(), db::Error);               // a lost edit is not a save
    EXPECT_TRUE(g.query.updatesPending());
}

TEST_F(DbTest, MappedParametersBindFieldsWhoseNamesHoldBlanks)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name, amount) VALUES (1, 'one', 1), (2, 'two', 2)"));
    Query query;
    query.setSql(QStringLiteral("SELECT id \"Número Chave\", name \"Nome do Item\", amount FROM kelmo.db_probe ORDER BY id"));
    db::UpdateSQL update;
    update.insertSql = {QStringLiteral("INSERT INTO kelmo.db_probe (id, name, amount) VALUES (:ID, :NAME, :AMOUNT)")};
    update.modifySql = {QStringLiteral("UPDATE kelmo.db_probe SET id = :ID, name = :NAME, amount = :AMOUNT WHERE id = :OLD_ID")};
    update.deleteSql = {QStringLiteral("DELETE FROM kelmo.db_probe WHERE id = :OLD_ID")};
    // Field names with blanks cannot be written as parameters, so the map leads ID and NAME to
    // them. OLD_ID follows the ID entry to the old value of the same field, and AMOUNT, which is
    // not in the map, binds the field of its own name.
    update.paramFields = {{QStringLiteral("ID"), QStringLiteral("Número Chave")}, {QStringLiteral("NAME"), QStringLiteral("Nome do Item")}};
    query.cachedUpdates = true;
    query.updateObject = &update;
    query.open();
    query.edit();                                            // the key changes too: only its old value finds the row
    query.fieldByName(QStringLiteral("Número Chave"))->setValue(5);
    query.fieldByName(QStringLiteral("Nome do Item"))->setValue(QStringLiteral("cinco"));
    query.post();
    query.last();
    query.deleteRecord();
    query.append();
    query.fieldByName(QStringLiteral("Número Chave"))->setValue(7);
    query.fieldByName(QStringLiteral("Nome do Item"))->setValue(QStringLiteral("sete"));
    query.fieldByName(QStringLiteral("amount"))->setValue(7);
    query.post();

    db::TransactionGuard guard(database());
    query.applyUpdates();
    guard.commit();
    query.commitUpdates();
    // Row 1 was found by OLD_ID 1 and written with ID 5. Its amount was never edited, so :AMOUNT
    // carried the value read at open, 1.
    EXPECT_EQ(count(QStringLiteral("id = 5 AND name = 'cinco' AND amount = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("id IN (1, 2)")), 0);
    EXPECT_EQ(count(QStringLiteral("id = 7 AND name = 'sete' AND amount = 7")), 1);
    EXPECT_EQ(count(), 2);
}
