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

namespace {

// A transaction the host opened on the shared connection, with row 1 pending in it, and a guard
// that joins it: what the guard leaves must be what the host then commits, no more, no less.
struct JoinedCase
{
    const char *tag;
    bool guardCommits;                                      // else the guard is left (a refusal, a cancel)
    bool hostCommits;                                       // else the host rolls back
    const char *seenBeforeHostEnds;                         // rows a second connection sees
    const char *seenAfter;
};

const JoinedCase joinedCases[] = {
    {"refused-step-undoes-only-its-rows", false, true, "", "1"},
    {"committed-step-waits-for-the-host", true, true, "", "1,2"},
    {"committed-step-goes-with-the-hosts-rollback", true, false, "", ""},
    {"refused-step-and-host-rollback", false, false, "", ""},
};

} // namespace

TEST_F(DbTest, AJoinedGuardNeverEndsTheTransactionItJoined)
{
    testdb::Session other(QStringLiteral("Other_Base"));
    const auto seen = [&] {
        QStringList ids;
        db::Query q(QStringLiteral("Other_Base"));
        q.setSql(QStringLiteral("SELECT id FROM kelmo.db_probe ORDER BY id"));
        q.open();
        for (; !q.eof(); q.next())
            ids << q.field(0)->asString();
        return ids.join(QLatin1Char(','));
    };
    for (const JoinedCase &c : joinedCases) {
        SCOPED_TRACE(c.tag);
        database().startTransaction();
        insertRow(1);
        {
            db::TransactionGuard guard(database());
            EXPECT_FALSE(guard.owner());
            insertRow(2);
            EXPECT_THROW(insertRow(2), db::DatabaseError);  // a failed statement inside the step
            if (c.guardCommits)
                guard.commit();
        }
        EXPECT_TRUE(database().inTransaction());
        EXPECT_EQ(count(), c.guardCommits ? 2 : 1);
        EXPECT_EQ(seen(), QString::fromLatin1(c.seenBeforeHostEnds));
        if (c.hostCommits)
            database().commit();
        else
            database().rollback();
        EXPECT_EQ(seen(), QString::fromLatin1(c.seenAfter));
        session->exec(QStringLiteral("DELETE FROM kelmo.db_probe"));
    }
}

TEST_F(DbTest, NestedJoinedGuardsUndoOnlyTheirOwnSteps)
{
    testdb::Session other(QStringLiteral("Other_Base"));
    {
        db::TransactionGuard outer(database());
        EXPECT_TRUE(outer.owner());
        insertRow(1);
        {
            db::TransactionGuard kept(database());
            insertRow(2);
            {
                db::TransactionGuard refused(database());
                insertRow(3);
            }
            kept.commit();
        }
        EXPECT_EQ(count(), 2);
        EXPECT_EQ(other.value(QStringLiteral("SELECT COUNT(*) FROM kelmo.db_probe")).toLongLong(), 0);
        outer.commit();
    }
    EXPECT_FALSE(database().inTransaction());
    EXPECT_EQ(other.value(QStringLiteral("SELECT COUNT(*) FROM kelmo.db_probe")).toLongLong(), 2);
}

TEST_F(DbTest, AJoinedGuardCommitsTheConnectionOnlyWhenAskedTo)
{
    // where the ERP's own block commits the whole shared connection
    testdb::Session other(QStringLiteral("Other_Base"));
    database().startTransaction();
    insertRow(1);
    {
        db::TransactionGuard guard(database());
        insertRow(2);
        guard.commitConnection({});
    }
    EXPECT_FALSE(database().inTransaction());
    EXPECT_EQ(other.value(QStringLiteral("SELECT COUNT(*) FROM kelmo.db_probe")).toLongLong(), 2);
}
