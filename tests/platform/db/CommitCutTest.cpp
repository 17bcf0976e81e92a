// A link to the stand-in cut by a loopback proxy while a COMMIT is on its way: the outcome is told
// as unknown, or as what a look on a new connection found; a link cut before the commit is a plain
// lost connection with nothing saved.

#include "DbFixture.h"

#include "platform/db/ErrorText.h"
#include "platform/db/Query.h"
#include "support/LinkCutter.h"

#include <functional>

using testsupport::LinkCutter;

namespace {

// These texts are compared whole with what describeError shows, so a change of wording there has
// to be repeated here. This one is expected when a commit was under way and no look-up was asked
// for, whether or not the server stored the row.
const QString kIncerto = QStringLiteral(
    "A conexão com o banco de dados foi perdida durante a confirmação da gravação: a gravação pode ter sido concluída; "
    "confira antes de repetir.");
const QString kConcluida = QStringLiteral(
    "A conexão com o banco de dados foi perdida durante a confirmação da gravação. Conferido em uma nova conexão: a gravação "
    "foi concluída; não a repita.");
const QString kNadaGravado = QStringLiteral(
    "A conexão com o banco de dados foi perdida durante a confirmação da gravação. Conferido em uma nova conexão: nada foi "
    "gravado; feche o sistema, entre novamente e repita a operação.");
// Expected when the link goes while no commit is under way: the open transaction is lost with it,
// so it is certain that nothing was saved.
const QString kPerdida = QStringLiteral("A conexão com o banco de dados foi perdida. Nada foi gravado; feche o sistema e entre novamente.");

// A database of its own connected through the proxy.
struct CutBase
{
    // insert finds this database through its alias, so the name set here and the one used there
    // must stay the same.
    explicit CutBase(const LinkCutter &cutter)
    {
        database.setAlias(QStringLiteral("Cut_Base"));
        cutter.connect(database);
    }
    // Inside a transaction the row waits for the commit. Without one the statement commits by
    // itself, which the autocommit case below depends on.
    void insert(int id)
    {
        db::Query q(QStringLiteral("Cut_Base"));
        q.setSql(QStringLiteral("INSERT INTO kelmo.db_probe (id, name) VALUES (:id, 'x')"));
        q.paramByName(QStringLiteral("id")).setValue(id);
        q.execSQL();
    }
    db::Database database;
};

// stored is the number of rows really in the table after the cut, which may differ from what the
// user can be told. shown refers to one of the constants above and does not copy it.
struct CutCase
{
    const char *tag;
    LinkCutter::Cut cut;
    bool withCheck;
    const QString &shown;
    int stored;
};

// Both cut points are paired with and without a look-up. With one, the message follows the stored
// row, 1 or 0; without one, both outcomes must give the same uncertain text.
const CutCase cutCases[] = {
    {"cut-after-the-server-committed-looked-up", LinkCutter::Cut::AfterTheServerAnswers, true, kConcluida, 1},
    {"cut-before-the-server-got-it-looked-up", LinkCutter::Cut::BeforeTheServerGetsIt, true, kNadaGravado, 0},
    {"cut-after-the-server-committed-no-look-up", LinkCutter::Cut::AfterTheServerAnswers, false, kIncerto, 1},
    {"cut-before-the-server-got-it-no-look-up", LinkCutter::Cut::BeforeTheServerGetsIt, false, kIncerto, 0},
};

} // namespace

TEST_F(DbTest, ACommitCutMidwayIsToldAsUnknownOrAsTheNewConnectionFoundIt)
{
    for (const CutCase &c : cutCases) {
        SCOPED_TRACE(c.tag);
        LinkCutter cutter;
        CutBase base(cutter);
        db::TransactionGuard guard(base.database);
        base.insert(1);
        // Armed only after the insert has gone through, so the cut falls on the COMMIT and not on
        // an earlier statement.
        cutter.arm(c.cut, QStringLiteral("COMMIT"));
        try {
            if (c.withCheck)
                guard.commit({QStringLiteral("SELECT 1 FROM kelmo.db_probe WHERE id = :id"), {{QStringLiteral("id"), 1}}});
            else
                guard.commit();
            ADD_FAILURE() << "the commit went through the cut";
        } catch (const db::CommitInterrupted &e) {
            const db::ErrorText text = db::describeError(e);
            EXPECT_EQ(text.shown, c.shown);
            EXPECT_EQ(text.condition, db::ServerCondition::CommitCut);
            EXPECT_FALSE(text.technical.isEmpty());
        }
        // Exactly one cut shows that the error came from the proxy and that the link was not cut a
        // second time.
        EXPECT_EQ(cutter.cuts(), 1);
        // count uses the fixture's own session, so it still works after the cut and shows the real
        // outcome.
        EXPECT_EQ(count(), c.stored);
        // Each case inserts id 1 again, so a row left by a completed commit would break the
        // primary key in the next one.
        session->exec(QStringLiteral("DELETE FROM kelmo.db_probe"));
    }
}

TEST_F(DbTest, AStatementThatCommitsCutMidwayIsUnknownAndOneCutBeforeTheCommitSavedNothing)
{
    // a block that ends in its own commit, and a write outside a transaction (autocommit)
    struct Own { const char *tag; const char *start; std::function<void(CutBase &)> run; };
    // start is the text the cutter waits for. Both statements commit on the server by themselves,
    // so losing their answer leaves the outcome unknown just as a lost COMMIT does.
    const Own own[] = {
        {"block-with-commit", "BEGIN",
         [](CutBase &b) { b.database.execute(QStringLiteral("BEGIN INSERT INTO kelmo.db_probe (id, name) VALUES (7, 'x'); COMMIT; END;")); }},
        {"autocommit-insert", "INSERT", [](CutBase &b) { b.insert(5); }},
    };
    for (const Own &c : own) {
        SCOPED_TRACE(c.tag);
        LinkCutter cutter;
        CutBase base(cutter);
        cutter.arm(LinkCutter::Cut::AfterTheServerAnswers, QString::fromLatin1(c.start));
        try {
            c.run(base);
            ADD_FAILURE() << "the statement went through the cut";
        } catch (const db::CommitInterrupted &e) {
            EXPECT_EQ(db::describeError(e).shown, kIncerto);
        }
        EXPECT_EQ(cutter.cuts(), 1);
    }
    // Ids 7 and 5 are both stored, because the server had finished each statement before its
    // answer was cut off.
    EXPECT_EQ(count(), 2);
    {
        LinkCutter cutter;
        CutBase base(cutter);
        db::TransactionGuard guard(base.database);
        base.insert(1);
        // The server runs the second insert, but no commit follows. When the link drops, it undoes
        // ids 1 and 2 together, so the count below stays at 2.
        cutter.arm(LinkCutter::Cut::AfterTheServerAnswers, QStringLiteral("INSERT"));
        try {
            base.insert(2);
            ADD_FAILURE() << "the insert went through the cut";
        } catch (const db::CommitInterrupted &) {
            ADD_FAILURE() << "no commit was on its way";
        } catch (const db::DatabaseError &e) {
            EXPECT_EQ(db::describeError(e).shown, kPerdida);
        }
    }
    EXPECT_EQ(count(), 2) << "only the rows committed on their own";
}
