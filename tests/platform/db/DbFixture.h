/*
 * Gives each database test an open session and a freshly created kelmo.db_probe, and removes both
 * afterwards.
 */
#pragma once
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <memory>

// A session on "Data_Base" and a scratch table that every test of the suite starts empty with.
class DbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        session = std::make_unique<testdb::Session>();
        session->exec(QStringLiteral("CREATE TABLE kelmo.db_probe ("
                                     " id NUMBER(10) PRIMARY KEY, name VARCHAR2(60), amount NUMBER(14,4),"
                                     " big NUMBER(30,6), ratio FLOAT, moment DATE, notes CLOB, data BLOB)"));
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped before the session was made, and then there is
        // nothing to drop.
        if (!session)
            return;
        // A transaction left open by a failed test has to end first, because DROP TABLE would
        // commit it.
        session->rollbackOpen();
        session->exec(QStringLiteral("DROP TABLE IF EXISTS kelmo.db_probe"));
        session.reset();
    }
    db::Database &database() { return session->database(); }
    // where is placed into the SQL as it stands, so it takes a condition without the word WHERE.
    // Left empty, it counts the whole table.
    qint64 count(const QString &where = QString())
    {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM kelmo.db_probe") + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        return session->value(sql).toLongLong();
    }
    std::unique_ptr<testdb::Session> session;
};
