/*
 * Covers the connection object under the queries: finding it by alias, its parameter lines, taking
 * over an existing handle or opening its own, and its transactions. Both ways of getting a
 * connection refuse settings that the rest of the layer cannot work with. The later tests check
 * the SQL texts of the dialect, what a lock time-out leaves of a transaction, and that reused
 * statements notice a changed table.
 */
#include "DbFixture.h"

#include "platform/db/Query.h"

using db::Database;

// A second database under the same alias hides the fixture's one while it exists. A query with an
// unknown alias can still be built; the error comes when its database is asked for.
TEST_F(DbTest, AliasesAreFoundCaseInsensitivelyLastOneWins)
{
    EXPECT_EQ(Database::byAlias(QStringLiteral("DATA_BASE")), &database());
    Database newer;
    newer.setAlias(QStringLiteral("data_base"));
    EXPECT_EQ(Database::byAlias(QStringLiteral("Data_Base")), &newer);
    EXPECT_EQ(Database::byAlias(QStringLiteral("nothing")), nullptr);
    db::Query q(QStringLiteral("nothing"));
    EXPECT_THROW(q.database(), db::Error);
}

TEST_F(DbTest, ParameterLinesReplaceableWholeWithCaseInsensitiveNames)
{
    // A line is split at its first '=', so the value a=b keeps its second one. Names may hold
    // blanks and match in any case.
    database().setParams({QStringLiteral("SERVER NAME=erp"), QStringLiteral("LANGUAGE=2"), QStringLiteral("PASSWORD=a=b")});
    EXPECT_EQ(database().param(QStringLiteral("language")), QStringLiteral("2"));
    EXPECT_EQ(database().param(QStringLiteral("password")), QStringLiteral("a=b"));
    EXPECT_FALSE(database().hasParam(QStringLiteral("USER NAME")));
    // The new list replaces the old one and is not merged with it, so LANGUAGE is gone afterwards.
    database().setParams({QStringLiteral("USER NAME=x")});
    EXPECT_FALSE(database().hasParam(QStringLiteral("LANGUAGE")));
    EXPECT_EQ(database().params(), QStringList{QStringLiteral("USER NAME=x")});
}

TEST_F(DbTest, AttachRefusesSessionWithoutBackslashSafetyOrStrictMode)
{
    // Each mode string lacks one of the two required settings. quoteLiteral leaves backslashes
    // alone, so a server that read them as escapes would end a literal in the wrong place; without
    // strict mode it could store cut values.
    const char *modes[] = {"ORACLE,STRICT_ALL_TABLES", "ORACLE,NO_BACKSLASH_ESCAPES"};
    for (const char *mode : modes) {
        SCOPED_TRACE(mode);
        // The changed sql_mode lasts as long as the session, so each round uses a host of its own
        // and leaves the fixture's untouched.
        testdb::Session host(QStringLiteral("Host_Base"));
        host.exec(QStringLiteral("SET SESSION sql_mode = '%1'").arg(QLatin1String(mode)));
        Database plugin;
        plugin.setAlias(QStringLiteral("Plugin_Base"));
        EXPECT_THROW(plugin.attach(host.handle()), db::Error);
        EXPECT_FALSE(plugin.isConnected());
    }
}

TEST_F(DbTest, OwnConnectRunsAfterConnectAndRefusesUnsafeOptions)
{
    Database own;
    own.setAlias(QStringLiteral("Own_Base"));
    int hooks = 0;
    // The hook runs SQL on the database it is given, so the link must already be open when it is
    // called. The role it enables is read back below.
    own.afterConnect = [&hooks](Database &db) {
        ++hooks;
        db.execute(db.dialect().enableRoleSql(QStringLiteral("kelmo_user")));
    };
    own.connect(testdb::connectionString());
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(own.isConnected());
    EXPECT_FALSE(own.isAttached());
    EXPECT_EQ(own.selectValue(QStringLiteral("SELECT CURRENT_ROLE() FROM DUAL")).toString(), QStringLiteral("kelmo_user"));
    own.close();
    EXPECT_FALSE(own.isConnected());

    // attaching never runs the hook
    hooks = 0;
    own.attach(session->handle());
    EXPECT_EQ(hooks, 0);
    own.detach();

    // Each option is added to a connection string that has just worked, so the refusal can only
    // come from that option. The object must not be left half connected.
    for (const char *extra : {";OPTION=67108864", ";OPTION=4194306", ";AUTO_RECONNECT=1", ";MULTI_STATEMENTS=1"}) {
        SCOPED_TRACE(extra);
        EXPECT_THROW(own.connect(testdb::connectionString() + QLatin1String(extra)), db::Error);
        EXPECT_FALSE(own.isConnected());
    }
}

TEST_F(DbTest, DialectTextsForUserAndContext)
{
    const db::Dialect &dialect = database().dialect();
    EXPECT_EQ(session->value(dialect.sessionUserSql()).toString(), qEnvironmentVariable("BRELVEX_DB_USER").toUpper());
    const qint64 id = session->value(dialect.sessionUserIdSql()).toLongLong();
    EXPECT_GT(id, 0);
    testdb::Session second(QStringLiteral("Second_Base"), true);
    // The id belongs to the connection and not to the user: a second session gets another one, and
    // the first keeps its own.
    EXPECT_NE(second.value(second.database().dialect().sessionUserIdSql()).toLongLong(), id);
    EXPECT_EQ(session->value(dialect.sessionUserIdSql()).toLongLong(), id);
    EXPECT_EQ(session->value(dialect.sessionContextSql(QStringLiteral("session_user"))).toString(),
              qEnvironmentVariable("BRELVEX_DB_USER").toUpper());
    // A role name cannot be bound as a parameter and becomes part of the statement, so anything
    // that is not a plain name must be refused.
    EXPECT_THROW(dialect.enableRoleSql(QStringLiteral("x; DROP TABLE t")), db::Error);
    // Only the quote is doubled. The backslash stays single, which is right only under the
    // NO_BACKSLASH_ESCAPES mode that attach insists on.
    EXPECT_EQ(db::quoteLiteral(QStringLiteral("d'Ávila \\")), QStringLiteral("'d''Ávila \\'"));
}

TEST_F(DbTest, LockTimeoutUndoesOnlyTheStatementAndRollbackEndsAll)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'locked')"));
    testdb::Session other(QStringLiteral("Other_Base"));
    other.database().startTransaction();
    // The open transaction keeps row 1 locked until its rollback further down, so the update from
    // the fixture's session has to wait.
    other.exec(QStringLiteral("UPDATE kelmo.db_probe SET name = 'mine' WHERE id = 1"));

    // Shortens the wait to one second for this session only; the server's default would hold the
    // test up for much longer.
    session->exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    database().startTransaction();
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (2, 'before')"));
    db::Query update;
    update.setSql(QStringLiteral("UPDATE kelmo.db_probe SET name = :n WHERE id = 1"));
    update.paramByName("n").value = QStringLiteral("blocked");
    try {
        update.execSQL();
        FAIL() << "no lock wait time-out";
    } catch (const db::DatabaseError &e) {
        EXPECT_EQ(e.nativeCode(), 1205);
    }
    // The time-out undid the blocked UPDATE alone. The transaction is still open with row 2 in it,
    // so the caller has to end it, and the rollback then removes that row too.
    EXPECT_TRUE(database().inTransaction());
    EXPECT_EQ(count(QStringLiteral("id = 2")), 1);           // the earlier statement still stands
    database().rollback();
    other.database().rollback();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count(QStringLiteral("name = 'locked'")), 1);
}

// The same SELECT * is opened before and after a column is added. A statement kept with its old
// description would still show one field instead of A and B.
TEST_F(DbTest, StatementCacheForgetsTablesChangedByDdl)
{
    session->exec(QStringLiteral("CREATE TABLE kelmo.db_probe2 (a NUMBER(5))"));
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe2 VALUES (1)"));
    db::Query q;
    q.setSql(QStringLiteral("SELECT * FROM kelmo.db_probe2"));
    q.open();
    EXPECT_EQ(q.fieldCount(), 1);
    q.close();
    db::Query ddl;
    ddl.setSql(QStringLiteral("ALTER TABLE kelmo.db_probe2 ADD b VARCHAR2(10)"));
    ddl.execSQL();
    q.open();
    EXPECT_EQ(q.fieldNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    q.close();
    // The fixture drops only its own table, so this one has to be removed here.
    session->exec(QStringLiteral("DROP TABLE kelmo.db_probe2"));
}
