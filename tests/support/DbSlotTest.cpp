// A test that uses the database talks to the copy of the stand-in ctest handed it: two tests on
// one server at once would meet each other's rows and locks.
#include "support/TestDb.h"

#include <gtest/gtest.h>

TEST(DbSlot, ATestTalksToTheServerCtestHandedIt)
{
    BRELVEX_REQUIRE_DB();
    // "id:3,slots:1" for server 3; run by hand, a test is given nothing and uses server 0
    const QString given = qEnvironmentVariable("CTEST_RESOURCE_GROUP_0_ERPDB");
    const QString id = given.isEmpty() ? QStringLiteral("0") : given.section(',', 0, 0).section(':', 1);
    testdb::Session s;
    const QString folder = s.value("SELECT @@datadir").toString();
    if (id == "0")
        EXPECT_FALSE(folder.contains("/slot-")) << folder.toStdString();
    else
        EXPECT_TRUE(folder.endsWith("/slot-" + id + "/data/")) << folder.toStdString() << " for server " << id.toStdString();
    // the environment the programs a test starts inherit names that server too
    EXPECT_EQ(s.value("SELECT @@socket").toString(), qEnvironmentVariable("BRELVEX_DB_SOCKET"));
}
