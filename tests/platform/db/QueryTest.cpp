/*
 * Runs Query against a live server, from named parameters going in to typed fields coming out, and
 * also covers server errors, blocks, closing by database and long columns fetched in blocks. The
 * tests set the SQL text first, then the parameter values, and then call open or execSQL, because
 * the parameters come from the text. The fixture's session prepares tables and packages directly,
 * so a fault in Query does not hide in the preparation. Tests that create their own table or
 * package drop it at the end.
 */
#include "DbFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Statement.h"

#include <QDateTime>

using db::Decimal;
using db::FieldKind;
using db::Query;

namespace {

// Input and expected output are separate because they can differ: an empty text comes back null,
// and a plain date comes back as a date and time at midnight. The kind serves twice, as the type
// for binding a null and as the kind expected of the field read.
struct RoundTrip { const char *tag; const char *column; QVariant in; QVariant out; FieldKind kind; };

} // namespace

TEST_F(DbTest, EveryValueKindRoundTripsTyped)
{
    const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 58));
    // The length 5 is given explicitly because the literal starts with a zero byte, where a
    // constructor looking for the terminator would stop.
    const QByteArray blob = QByteArray("\x00\x01\xff\x27\x5c", 5) + QByteArray(70000, 'x');
    const QString longText = QString(9000, QChar(u'é'));
    // The values are chosen to expose a detour through a narrower type: the big decimal has 30
    // significant digits, about twice what a double holds, and 4000000000 is beyond a signed
    // 32-bit integer.
    const RoundTrip cases[] = {
        {"text-utf8-no-trailing-nul", "name", QStringLiteral("Açougue 'Boi' \\ Ltda"), QStringLiteral("Açougue 'Boi' \\ Ltda"), FieldKind::String},
        {"empty-text-stores-null", "name", QString(""), QVariant(), FieldKind::String},
        {"null-text", "name", QVariant(), QVariant(), FieldKind::String},
        {"exact-decimal", "amount", QVariant::fromValue(Decimal::fromString("-12345.6789")), QVariant::fromValue(Decimal::fromString("-12345.6789")), FieldKind::Decimal},
        {"decimal-beyond-double", "big", QVariant::fromValue(Decimal::fromString("123456789012345678901234.123456")), QVariant::fromValue(Decimal::fromString("123456789012345678901234.123456")), FieldKind::Decimal},
        {"integer-key", "id", QVariant::fromValue<qint64>(4000000000LL), QVariant::fromValue<qint64>(4000000000LL), FieldKind::Integer},
        {"float", "ratio", QVariant(0.5), QVariant(0.5), FieldKind::Float},
        {"date-time", "moment", QVariant(moment), QVariant(moment), FieldKind::DateTime},
        {"date-only-is-midnight", "moment", QVariant(QDate(2023, 12, 31)), QVariant(QDateTime(QDate(2023, 12, 31), QTime(0, 0))), FieldKind::DateTime},
        {"clob", "notes", QVariant(longText), QVariant(longText), FieldKind::Memo},
        {"blob", "data", QVariant(blob), QVariant(blob), FieldKind::Blob},
        {"null-blob", "data", QVariant(), QVariant(), FieldKind::Blob},
    };
    for (const RoundTrip &c : cases) {
        SCOPED_TRACE(c.tag);
        // Apart from the key case, each round inserts id 1, so the previous row has to go first.
        session->exec(QStringLiteral("DELETE FROM kelmo.db_probe"));
        Query ins;
        const bool isKey = QByteArray(c.column) == "id";
        // For the column name this gives (id, name) VALUES (:id, :v). When the column under test
        // is the key itself it gives (id) VALUES (:id), since naming id twice would be an error.
        ins.setSql(QStringLiteral("INSERT INTO kelmo.db_probe (id%1) VALUES (:id%2)")
                       .arg(isKey ? QString() : QStringLiteral(", ") + c.column, isKey ? QString() : QStringLiteral(", :v")));
        ins.paramByName("id").value = isKey ? c.in : QVariant::fromValue<qint64>(1);
        if (!isKey) {
            ins.paramByName("v").value = c.in;
            // An empty QVariant has no type of its own, so the parameter is told which kind to
            // bind when its value is null.
            ins.paramByName("v").nullKind = c.kind;
        }
        ins.execSQL();
        EXPECT_EQ(ins.rowsAffected(), 1);

        Query sel;
        sel.setSql(QStringLiteral("SELECT %1 FROM kelmo.db_probe").arg(c.column));
        sel.open();
        ASSERT_EQ(sel.recordCount(), 1);
        db::Field *f = sel.fieldByName(QString::fromLatin1(c.column));
        // The select spells the column in lower case, yet the field reports its name in upper
        // case.
        EXPECT_EQ(f->name(), QString::fromLatin1(c.column).toUpper());
        EXPECT_EQ(f->kind(), c.kind);
        EXPECT_EQ(f->value(), c.out) << f->asString().left(80).toStdString();
        // Compared with the expected output and not the input: the empty text went in as a value
        // and must come back as null.
        EXPECT_EQ(f->isNull(), db::isNull(c.out));

        // the value found again through a typed parameter: nothing was stored as a different text
        if (!db::isNull(c.out) && c.kind != FieldKind::Memo && c.kind != FieldKind::Blob) {
            Query find;
            find.setSql(QStringLiteral("SELECT COUNT(*) N FROM kelmo.db_probe WHERE %1 = :v").arg(c.column));
            // Searches with the input value, so the plain date 2023-12-31 must find the row stored
            // at midnight. Nulls are left out above because an equality never matches them, and
            // the long columns are not compared this way.
            find.paramByName("v").value = c.in;
            find.open();
            EXPECT_EQ(find.fieldByName("n")->asInteger(), 1);
        }
    }
}

// The three spellings :ID, :id and :Id are one parameter, bound at three places. With the value 1
// the condition accepts ids 1 and 3, while row 2 falls out by its name.
TEST_F(DbTest, ParametersBindByNameAtEveryPlace)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'a:b'), (2, 'x'), (3, 'a:b')"));
    Query q;
    q.addSql(QStringLiteral("SELECT id /*PRG# 1*/ FROM kelmo.db_probe"));
    // The colon in the literal and the one in the comment must not become parameters. The lines
    // also have to stay separated by a line break, or this comment would swallow the conditions
    // added next and the parameter count would be 0.
    q.addSql(QStringLiteral("WHERE name = 'a:b' -- :ignored"));
    q.addSql(QStringLiteral("  AND (id = :ID OR id = :id + 2 OR :Id IS NULL)"));
    q.addSql(QStringLiteral("ORDER BY id"));
    ASSERT_EQ(q.paramCount(), 1);
    q.paramByName("id").value = 1;
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("ID")->asInteger(), 1);
    q.last();
    EXPECT_EQ(q.fieldByName("id")->asInteger(), 3);
}

TEST_F(DbTest, ServerErrorsCarryMessageStateAndCode)
{
    Query q;
    q.setSql(QStringLiteral("SELECT * FROM kelmo.no_such_table"));
    try {
        q.open();
        FAIL() << "no error";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no_such_table"))) << e.what();
        // ODBC drivers put bracketed component names before the message; the exception must carry
        // the text without them.
        EXPECT_FALSE(e.message().startsWith(QLatin1Char('[')));
        // 42S02 is the ODBC state for a table not found, and 1146 is MariaDB's own number for it.
        EXPECT_EQ(e.sqlState(), QStringLiteral("42S02"));
        EXPECT_EQ(e.nativeCode(), 1146);
        EXPECT_FALSE(e.records().isEmpty());
    }
    // An open that failed must not leave the query marked as active.
    EXPECT_FALSE(q.isActive());
}

// A package variable lives as long as its database session, so this passes only if the block and
// the later SELECT, two separate Query objects, run on the same connection. The variable starts at
// 0, so 42 can only come from the bound parameter.
TEST_F(DbTest, BlockWithParametersSetsPackageVariableReadLater)
{
    session->exec(QStringLiteral("CREATE OR REPLACE PACKAGE kelmo.db_probe_pkg AS "
                                 "PROCEDURE set_value(p NUMBER); FUNCTION get_value RETURN NUMBER; END;"));
    session->exec(QStringLiteral("CREATE OR REPLACE PACKAGE BODY kelmo.db_probe_pkg AS "
                                 "g_value NUMBER := 0; "
                                 "PROCEDURE set_value(p NUMBER) AS BEGIN g_value := p; END; "
                                 "FUNCTION get_value RETURN NUMBER AS BEGIN RETURN g_value; END; END;"));
    Query block;
    block.setSql(QStringList{QStringLiteral("BEGIN"), QStringLiteral("  kelmo.db_probe_pkg.set_value(:valor);"),
                             QStringLiteral("END;")});
    block.paramByName("VALOR").value = 42;
    block.execSQL();

    Query read;
    read.setSql(QStringLiteral("SELECT kelmo.db_probe_pkg.get_value() V FROM DUAL"));
    read.open();
    EXPECT_EQ(read.fieldByName("v")->asInteger(), 42);
    session->exec(QStringLiteral("DROP PACKAGE kelmo.db_probe_pkg"));
}

TEST_F(DbTest, BlockOfSeveralStatementsRunsAgainWithNewValues)
{
    // The table has no key on purpose of the check below: a DELETE that did not take effect would
    // leave several rows, not raise an error.
    session->exec(QStringLiteral("CREATE OR REPLACE TABLE kelmo.db_probe_block (k NUMBER(5), v VARCHAR2(20))"));
    const QStringList text{QStringLiteral("BEGIN"),
                           QStringLiteral("  DELETE FROM kelmo.db_probe_block WHERE k = :k;"),
                           QStringLiteral("  INSERT INTO kelmo.db_probe_block (k, v) VALUES (:k_novo, :v);"),
                           QStringLiteral("END;")};
    // Each round deletes key 7 and inserts it again, so after three rounds one row remains,
    // holding "round 3". The names :k and :k_novo share a beginning and must still be bound apart.
    for (int round = 1; round <= 3; ++round) {
        Query block;
        block.setSql(text);
        block.paramByName("k").value = 7;
        block.paramByName("k_novo").value = 7;
        block.paramByName("v").value = QStringLiteral("round %1").arg(round);
        block.execSQL();
    }
    Query read;
    read.setSql(QStringLiteral("SELECT COUNT(*) N, MAX(v) V FROM kelmo.db_probe_block"));
    read.open();
    EXPECT_EQ(read.fieldByName("n")->asInteger(), 1);
    EXPECT_EQ(read.fieldByName("v")->asString(), "round 3");
    session->exec(QStringLiteral("DROP TABLE kelmo.db_probe_block"));
}

TEST_F(DbTest, ClosingTheDataSetsOfADatabaseClosesOnlyItsOwnQueries)
{
    db::Database other;
    // Both Database objects use the same connection handle, so only the alias tells which queries
    // belong to which.
    other.setAlias(QStringLiteral("Other_Base"));
    other.attach(database().handle());
    db::Query mine(QStringLiteral("data_base")), theirs(QStringLiteral("Other_Base")), closed;
    for (db::Query *q : {&mine, &theirs}) {
        q->setSql(QStringLiteral("SELECT 1 X FROM DUAL"));
        q->open();
    }
    // Given a text but never opened, so closing the data sets has to leave it as it is.
    closed.setSql(QStringLiteral("SELECT 1 X FROM DUAL"));
    int closedEvents = 0;
    mine.afterClose = [&](db::DataSet &) { ++closedEvents; };
    database().closeDataSets();
    EXPECT_FALSE(mine.isActive());
    // The event must fire once for the query that was open.
    EXPECT_EQ(closedEvents, 1);
    EXPECT_TRUE(theirs.isActive());
    EXPECT_FALSE(closed.isActive());
    other.detach();
}

// Long columns are bound narrower than they may be: every value comes back whole whether it fits
// the first width, needs its block read again wider, or outgrows a block's budget on its own; a
// second run of the same statement reuses the widened buffers.
TEST_F(DbTest, LongValuesOfEveryLengthComeBackWholeAcrossBlocks)
{
    // A size of 0 means the column is stored as null, not as an empty value. The fill character
    // differs from row to row, so data left in a buffer by another row would show up.
    struct LongCase { const char *tag; int notesChars; QChar fill; int blobBytes; };
    // The order matters. With four rows to a block, the second block holds 2049, 3000, 7 and 70000
    // characters, which puts a short value right after long ones, and the 9 MiB blob falls in the
    // third block.
    const LongCase cases[] = {
        {"null-notes-null-blob", 0, u'a', 0},
        {"short", 5, u'a', 3},
        {"just-under-the-first-width", 2047, u'b', 2047},
        {"on-the-first-width", 2048, u'c', 2048},
        {"just-over-the-first-width", 2049, u'd', 2049},
        {"multibyte-over-the-width", 3000, QChar(u'é'), 10},
        {"short-after-a-long-one", 7, u'e', 1},
        {"much-longer", 70000, u'f', 70000},
        {"blob-over-a-blocks-budget", 12, u'g', 9 << 20},
        {"short-at-the-end", 1, u'h', 1},
    };
    // The block size is a static shared by the statements, so the old value is kept to be put back
    // at the end.
    const int previousBlock = db::Statement::blockRows;
    db::Statement::blockRows = 4;
    const int n = int(std::size(cases));
    for (int i = 0; i < n; ++i) {
        Query ins;
        ins.setSql(QStringLiteral("INSERT INTO kelmo.db_probe (id, notes, data) VALUES (:id, :notes, :data)"));
        ins.paramByName("id").value = i + 1;
        ins.paramByName("notes").value = cases[i].notesChars ? QVariant(QString(cases[i].notesChars, cases[i].fill)) : QVariant();
        ins.paramByName("notes").nullKind = FieldKind::Memo;
        ins.paramByName("data").value = cases[i].blobBytes ? QVariant(QByteArray(cases[i].blobBytes, char('0' + i))) : QVariant();
        ins.paramByName("data").nullKind = FieldKind::Blob;
        ins.execSQL();
    }
    Query sel;
    // The order by id is what lets row i be compared with cases[i].
    sel.setSql(QStringLiteral("SELECT id, notes, data FROM kelmo.db_probe ORDER BY id"));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run ? "second-run-reuses-the-buffers" : "first-run");
        sel.close();
        sel.open();
        ASSERT_EQ(sel.recordCount(), n);
        for (int i = 0; i < n; ++i, sel.next()) {
            SCOPED_TRACE(cases[i].tag);
            EXPECT_EQ(sel.fieldByName("id")->asInteger(), i + 1);
            const QString notes = sel.fieldByName("notes")->asString();
            EXPECT_EQ(notes.size(), cases[i].notesChars);
            // A null column reads as an empty string through asString, so the null case compares
            // equal to QString().
            EXPECT_EQ(notes, cases[i].notesChars ? QString(cases[i].notesChars, cases[i].fill) : QString());
            const QByteArray data = sel.fieldByName("data")->value().toByteArray();
            EXPECT_EQ(data.size(), cases[i].blobBytes);
            EXPECT_EQ(data, cases[i].blobBytes ? QByteArray(cases[i].blobBytes, char('0' + i)) : QByteArray());
        }
    }
    db::Statement::blockRows = previousBlock;
}
