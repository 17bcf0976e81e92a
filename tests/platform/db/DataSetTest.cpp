#include "DbFixture.h"

#include "platform/db/Query.h"

using db::Query;

TEST_F(DbTest, SilentAbortInBeforeEventCancelsTheOperation)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'one'), (2, 'two')"));
    Query q;
    q.setSql(QStringLiteral("SELECT id, name FROM kelmo.db_probe ORDER BY id"));
    q.cachedUpdates = true;
    q.open();
    q.beforePost = [](db::DataSet &ds) {
        if (ds.fieldByName("name")->asString() == u"bad")
            throw db::SilentAbort();
    };
    q.edit();
    q.fieldByName("name")->setValue(QStringLiteral("bad"));
    EXPECT_THROW(q.next(), db::SilentAbort);
    EXPECT_EQ(q.state(), db::DataSetState::Edit);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.fieldByName("name")->asString(), QStringLiteral("bad"));
    q.cancel();
    EXPECT_EQ(q.fieldByName("name")->asString(), QStringLiteral("one"));
    EXPECT_FALSE(q.updatesPending());
}
