#include "DbFixture.h"

#include "platform/db/Query.h"

using db::Query;

namespace {
void insertRow(int id)
{
    Query q;
    q.setSql(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (:id, 'x')"));
    q.paramByName("id").value = id;
    q.execSQL();
}
} // namespace

TEST_F(DbTest, OutsideATransactionEachStatementCommits)
{
    EXPECT_FALSE(database().inTransaction());
    insertRow(1);
    // a second connection sees it at once
    testdb::Session other(QStringLiteral("Other_Base"));
    EXPECT_EQ(other.value(QStringLiteral("SELECT COUNT(*) FROM kelmo.db_probe")).toLongLong(), 1);
}

TEST_F(DbTest, RollbackLeavesNothing)
{
    database().startTransaction();
    EXPECT_TRUE(database().inTransaction());
    insertRow(1);
    insertRow(2);
    database().rollback();
    EXPECT_FALSE(database().inTransaction());
    EXPECT_EQ(count(), 0);
}

TEST_F(DbTest, FailedStatementLeavesTransactionOpenUntilRollback)
{
    database().startTransaction();
    insertRow(1);
    EXPECT_THROW(insertRow(1), db::DatabaseError);          // duplicate key: only that statement undone
    EXPECT_TRUE(database().inTransaction());
    EXPECT_EQ(count(), 1);
    database().rollback();
    EXPECT_EQ(count(), 0);
}

TEST_F(DbTest, CommitEndsWhatTheHostStartedOnTheSharedConnection)
{
    database().startTransaction();
    insertRow(1);
    // the plug-in side attaches its own Database to the same handle and sees the transaction
    db::Database plugin;
    plugin.setAlias(QStringLiteral("Plugin_Base"));
    plugin.attach(session->handle());
    EXPECT_TRUE(plugin.inTransaction());
    plugin.commit();
    plugin.detach();
    EXPECT_FALSE(database().inTransaction());
    testdb::Session other(QStringLiteral("Other_Base"));
    EXPECT_EQ(other.value(QStringLiteral("SELECT COUNT(*) FROM kelmo.db_probe")).toLongLong(), 1);
}

TEST_F(DbTest, TransactionGuardRollsBackUnlessCommitted)
{
    {
        db::TransactionGuard guard(database());
        insertRow(1);
    }
    EXPECT_EQ(count(), 0);
    {
        db::TransactionGuard guard(database());
        insertRow(2);
        guard.commit();
    }
    EXPECT_EQ(count(), 1);
}
