/*
 * Drives a query as an editable set of rows: moving, editing, posting, cancelling, finding rows
 * and telling listeners about changes. Moving off a changed row posts it first, so event handlers,
 * field parsing and update statements all meet on that path. Depending on cachedUpdates, a post
 * either goes to the log until applyUpdates or runs the update object's statement at once. The
 * remaining tests cover exact decimals read from the server and a DataSource that passes the
 * query's changes on as signals.
 */
#include "DbFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QDateTime>

using db::Query;

// A SilentAbort thrown in beforePost passes out through next, since next has to post the edit
// before it can move. The cursor, the Edit state and the typed value all stay as they were, so the
// user can correct the row.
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
    // cancel restores the value read at open and leaves nothing in the log, because the refused
    // post never reached it.
    q.cancel();
    EXPECT_EQ(q.fieldByName("name")->asString(), QStringLiteral("one"));
    EXPECT_FALSE(q.updatesPending());
}

namespace {

// An invalid QVariant in stored stands for null. In the cases that fail it is not compared.
struct SetCase { const char *tag; const char *field; QString text; QVariant stored; bool fails; };

} // namespace

TEST_F(DbTest, SetAsStringParsesByKind)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id) VALUES (1)"));
    // The field's kind decides how a text is read. Comma and point both serve as decimal mark,
    // dates are day first, so 05/03/2024 is 5 March, and a blank number becomes null while blanks
    // in a text field are kept. 31/02/2024 is refused, not moved on into March.
    const SetCase cases[] = {
        {"text-kept", "name", QStringLiteral(" a "), QStringLiteral(" a "), false},
        {"empty-text-null", "name", QString(), QVariant(), false},
        {"decimal-comma", "amount", QStringLiteral("1234,5"), QVariant::fromValue(db::Decimal::fromString("1234.5000")), false},
        {"decimal-point", "amount", QStringLiteral("-0.25"), QVariant::fromValue(db::Decimal::fromString("-0.2500")), false},
        {"decimal-bad", "amount", QStringLiteral("12x"), QVariant(), true},
        {"integer", "id", QStringLiteral("42"), QVariant::fromValue<qint64>(42), false},
        {"integer-bad", "id", QStringLiteral("4.2.1"), QVariant(), true},
        {"date-br", "moment", QStringLiteral("05/03/2024"), QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), false},
        {"date-time-br", "moment", QStringLiteral("05/03/2024 10:11:12"), QVariant(QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12))), false},
        {"date-bad", "moment", QStringLiteral("31/02/2024"), QVariant(), true},
        {"number-blank-null", "ratio", QStringLiteral("  "), QVariant(), false},
    };
    Query q;
    q.setSql(QStringLiteral("SELECT id, name, amount, ratio, moment FROM kelmo.db_probe"));
    q.cachedUpdates = true;
    q.open();
    // All cases write to the same row without posting. A refused text must throw, and the loop
    // goes on with the next case.
    for (const SetCase &c : cases) {
        SCOPED_TRACE(c.tag);
        db::Field *f = q.fieldByName(QString::fromLatin1(c.field));
        if (c.fails) {
            EXPECT_THROW(f->setAsString(c.text), db::Error);
            continue;
        }
        f->setAsString(c.text);
        EXPECT_EQ(f->value(), c.stored);
        EXPECT_TRUE(f->isModified());
    }
    EXPECT_EQ(q.state(), db::DataSetState::Edit);             // autoEdit put it there
    q.fieldByName("moment")->setValue(QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    EXPECT_EQ(q.fieldByName("moment")->asString(), QStringLiteral("05/03/2024 10:11:12"));
    // A value set as a plain date is shown without a time part, unlike the one with a time above.
    q.fieldByName("moment")->setValue(QDate(2024, 3, 5));
    EXPECT_EQ(q.fieldByName("moment")->asString(), QStringLiteral("05/03/2024"));
    // The edit has to end first: in Edit state setValue would still be accepted, and the check
    // with autoEdit off would prove nothing.
    q.cancel();
    q.autoEdit = false;
    EXPECT_THROW(q.fieldByName("name")->setValue(QStringLiteral("x")), db::Error);
    q.readOnly = true;
    // This text becomes the message of the error that edit throws on a read-only query.
    q.readOnlyMessage = QStringLiteral("Somente leitura");
    try {
        q.edit();
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Somente leitura"));
    }
}

TEST_F(DbTest, NavigationBookmarksAndLocate)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'Ana'), (2, 'Bia'), (3, 'Caio')"));
    Query q;
    q.setSql(QStringLiteral("SELECT id, name FROM kelmo.db_probe ORDER BY id"));
    q.cachedUpdates = true;
    int scrolls = 0;
    q.afterScroll = [&scrolls](db::DataSet &) { ++scrolls; };
    q.open();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recordCount(), 3);
    q.next();
    const db::Bookmark bia = q.bookmark();
    q.last();
    EXPECT_TRUE(q.eof());
    // Moving on from the last row leaves the cursor there, so recNo stays 3 and does not become 4.
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 3);
    q.first();
    q.insert();                                               // before Ana: bookmarks stay with their rows
    q.fieldByName("id")->setValue(0);
    q.post();
    // The rows are now 0, 1, 2 and 3, so Bia has moved from row 2 to row 3. A bookmark that kept a
    // position would land on Ana.
    q.gotoBookmark(bia);
    EXPECT_EQ(q.fieldByName("name")->asString(), QStringLiteral("Bia"));
    EXPECT_EQ(q.recNo(), 3);
    // The last argument makes the comparison ignore case. Without it 'caio' does not match 'Caio',
    // as the next locate shows, while field names match in any case.
    EXPECT_TRUE(q.locate(QStringLiteral("NAME"), QStringLiteral("caio"), true));
    EXPECT_EQ(q.fieldByName("id")->asInteger(), 3);
    EXPECT_FALSE(q.locate(QStringLiteral("name"), QStringLiteral("caio")));
    EXPECT_TRUE(q.locate(QStringLiteral("id"), 1));
    EXPECT_EQ(q.recNo(), 2);
    q.deleteRecord();
    EXPECT_FALSE(q.bookmarkValid(q.bookmark() - 100));
    // Deleting Ana, row 2, leaves the cursor on Bia, now row 2. Only one row lies above it, so
    // moveBy stops there and returns the distance really moved, -1.
    EXPECT_EQ(q.moveBy(-5), -1);
    EXPECT_TRUE(q.bof());
    EXPECT_GT(scrolls, 5);
}

TEST_F(DbTest, LocateFindsAWholeNumberInADecimalColumn)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, amount) VALUES (1, 10.5), (2, 66), (3, 7.25)"));
    Query q;
    // The window sum gives 10.5 + 66 + 7.25 = 83.75 on every row, so a search for it stops at row
    // 1.
    q.setSql(QStringLiteral("SELECT id, amount, SUM(amount) OVER () total FROM kelmo.db_probe ORDER BY id"));
    q.open();
    struct Case { const char *tag; const char *field; QVariant value; int row; };
    // row is the expected recNo, counted from 1, with 0 for not found. Numbers compare by value
    // across types and scales: 66 finds 66.0000 and 10.50 finds 10.5, but 10 must not match 10.5
    // through a cut fraction.
    const Case cases[] = {
        {"integer-in-scaled-decimal", "amount", QVariant(qint64(66)), 2},
        {"int-in-scaled-decimal", "amount", QVariant(66), 2},
        {"double-in-scaled-decimal", "amount", QVariant(7.25), 3},
        {"decimal-of-other-scale", "amount", QVariant::fromValue(db::Decimal::fromString("10.50")), 1},
        {"fraction-is-not-the-whole-number", "amount", QVariant(10), 0},
        {"sum-as-decimal", "total", QVariant(83.75), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // Each search starts from the same row, so the result does not depend on where the case
        // before it ended.
        q.first();
        EXPECT_EQ(q.locate(QString::fromLatin1(c.field), c.value), c.row > 0);
        if (c.row > 0)
            EXPECT_EQ(q.recNo(), c.row);
    }
}

// With cachedUpdates left off, post runs the matching statement of the update object immediately,
// with no applyUpdates, and updatesPending stays false.
TEST_F(DbTest, WithoutCacheAPostGoesThroughTheUpdateObjectAtOnce)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'one')"));
    Query q;
    db::UpdateSQL upd;
    upd.modifySql = {QStringLiteral("UPDATE kelmo.db_probe SET name = :name WHERE id = :old_id")};
    upd.insertSql = {QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (:id, :name)")};
    q.setSql(QStringLiteral("SELECT id, name FROM kelmo.db_probe"));
    q.updateObject = &upd;
    q.open();
    EXPECT_FALSE(q.isEditing());
    q.edit();
    EXPECT_TRUE(q.isEditing());
    q.fieldByName("name")->setValue(QStringLiteral("uno"));
    q.post();
    EXPECT_FALSE(q.isEditing());
    EXPECT_EQ(count(QStringLiteral("name = 'uno'")), 1);
    // Once the post is written, the saved value becomes the old value, and the next UPDATE of this
    // row would look for that one.
    EXPECT_EQ(q.fieldByName("name")->oldValue().toString(), QStringLiteral("uno"));
    q.append();
    q.fieldByName("id")->setValue(1);                         // duplicate key: the row stays in insert
    EXPECT_THROW(q.post(), db::DatabaseError);
    EXPECT_EQ(q.state(), db::DataSetState::Insert);
    EXPECT_TRUE(q.isEditing());
    // The failed insert is still open with its other values, so changing the key and posting again
    // is enough.
    q.fieldByName("id")->setValue(2);
    q.post();
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(q.updatesPending());
}

TEST_F(DbTest, UpdateRecordHandlerWritesRowsItself)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'one')"));
    Query q;
    q.setSql(QStringLiteral("SELECT id, name FROM kelmo.db_probe"));
    q.cachedUpdates = true;
    QList<db::UpdateKind> seen;
    // Returning true tells the query that the handler has dealt with the row, so no update object
    // is needed. While it runs, the row is still Modified and the old value is still the one read
    // at open.
    q.onUpdateRecord = [&seen](db::DataSet &ds, db::UpdateKind kind) {
        seen << kind;
        EXPECT_EQ(ds.fieldByName("name")->oldValue().toString(), QStringLiteral("one"));
        EXPECT_EQ(ds.updateStatus(), db::UpdateStatus::Modified);
        return true;
    };
    q.open();
    q.edit();
    q.fieldByName("name")->setValue(QStringLiteral("uno"));
    q.applyUpdates();                                          // posts the edit first
    EXPECT_EQ(seen, QList<db::UpdateKind>{db::UpdateKind::Modify});
    // Only commitUpdates turns 'uno' into the old value and the row into Unmodified. applyUpdates
    // alone leaves both as they were.
    q.commitUpdates();
    EXPECT_EQ(q.fieldByName("name")->oldValue().toString(), QStringLiteral("uno"));
    EXPECT_EQ(q.updateStatus(), db::UpdateStatus::Unmodified);
}

// The last number has 23 significant digits, more than a double can hold, so the column has to be
// carried as Decimal all the way. The null row must stay an invalid value and not become zero.
TEST_F(DbTest, DecimalColumnWithMixedScalesStaysExact)
{
    Query q;
    q.setSql(QStringLiteral("SELECT 1.5 V FROM DUAL UNION ALL SELECT NULL FROM DUAL UNION ALL "
                            "SELECT 123456789012345678901.25 FROM DUAL"));
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.valueAt(0, 0).value<db::Decimal>(), db::Decimal::fromString("1.5"));
    EXPECT_FALSE(q.valueAt(1, 0).isValid());
    EXPECT_EQ(q.valueAt(2, 0).value<db::Decimal>().toString(), QStringLiteral("123456789012345678901.25"));
}

TEST_F(DbTest, DataSourceForwardsChangesWhileEnabled)
{
    session->exec(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (1, 'one'), (2, 'two')"));
    Query q;
    q.setSql(QStringLiteral("SELECT id, name FROM kelmo.db_probe ORDER BY id"));
    q.cachedUpdates = true;
    db::DataSource source;
    int records = 0, states = 0, layouts = 0;
    QList<db::Field *> data;
    QObject::connect(&source, &db::DataSource::recordChanged, [&] { ++records; });
    QObject::connect(&source, &db::DataSource::stateChanged, [&] { ++states; });
    QObject::connect(&source, &db::DataSource::layoutChanged, [&] { ++layouts; });
    QObject::connect(&source, &db::DataSource::dataChanged, [&](db::Field *f) { data << f; });
    // Attached before the query opens, so that open's own signals are counted: one layoutChanged,
    // one recordChanged and one stateChanged.
    source.setDataSet(&q);
    q.open();
    EXPECT_EQ(layouts, 1);
    q.next();
    EXPECT_EQ(records, 2);
    // Setting a value without edit puts the row into Edit state by itself, which is the second
    // state change, and names the changed field in dataChanged.
    q.fieldByName("name")->setValue(QStringLiteral("dois"));
    EXPECT_EQ(data, QList<db::Field *>{q.fieldByName("name")});
    EXPECT_EQ(states, 2);                                      // open, edit
    source.enabled = false;
    q.prior();
    EXPECT_EQ(records, 2);
    source.enabled = true;
    // Two moves while controls are disabled send nothing. enableControls then sends a single
    // recordChanged for both, taking the count from 2 to 3.
    q.disableControls();
    q.next();
    q.prior();
    EXPECT_EQ(records, 2);
    q.enableControls();
    EXPECT_EQ(records, 3);
    source.setDataSet(nullptr);
    q.next();
    EXPECT_EQ(records, 3);
}
