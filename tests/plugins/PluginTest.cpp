// The built plug-in libraries driven as the host drives them.
#include "PluginHost.h"
#include "RealMessageBoxes.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDateTime>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A whole line of the hook's log: two leading words, then the text of the box. The test with real
// boxes cuts those two words off.
const QString clockWarning = QStringLiteral("message warning Data/hora do servidor é muito diferente do computador local.");

// Matches by class name, so the test needs no type from the library. allWidgets() includes hidden
// widgets, so a window that was closed but not freed still counts.
int liveWindows(const char *className)
{
    int count = 0;
    for (QWidget *w : QApplication::allWidgets())
        count += QByteArray(w->metaObject()->className()) == className;
    return count;
}

// Keeps the log's order, so last() on the result is the newest entry; the log grows over the whole
// life of the host.
QStringList linesStartingWith(const QStringList &log, const QString &prefix)
{
    QStringList found;
    for (const QString &line : log)
        if (line.startsWith(prefix))
            found.append(line);
    return found;
}

// Plays the host's side of the hand-over: one database session writes the parameter rows, lends
// its connection to the library and has its clock shifted. Because the library works on that same
// connection, it sees the shifted clock.
class PluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        session = std::make_unique<testdb::Session>(QStringLiteral("TestHost"));
        // Rows left by an interrupted run would otherwise reach the first DBSync. In LIKE the
        // asterisks are literal and only % is a wildcard.
        session->exec("DELETE FROM kelmo.kelmo_session WHERE name LIKE '*BDE*%'");
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp ended early, before the session was made.
        if (!session)
            return;
        session->exec("SET timestamp = DEFAULT");
        session->exec("DELETE FROM kelmo.kelmo_session WHERE name LIKE '*BDE*%'");
    }
    // The stored name carries the *BDE* prefix, which the library's log drops: "FIRST" is stored
    // as "*BDE*FIRST" and logged as FIRST. The order goes into n_value.
    void handOver(const QString &name, const QString &value, int order)
    {
        session->exec(QStringLiteral("INSERT INTO kelmo.kelmo_session (name, c_value, n_value) VALUES (%1, %2, %3)")
                          .arg(db::quoteLiteral("*BDE*" + name), db::quoteLiteral(value)).arg(order));
    }
    // Moves the server's clock of the library's session (the host's connection) by seconds from
    // now, at the start of a fresh second so the library's read falls within the same second.
    void serverClockAhead(qint64 seconds)
    {
        const qint64 ms = QDateTime::currentMSecsSinceEpoch();
        // At 400 ms into a second this sleeps 620 ms and wakes about 20 ms into the next one,
        // leaving most of that second for the library's read.
        QThread::msleep(1000 - ms % 1000 + 20);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // SET timestamp freezes the session's clock while the local one runs on. If a second
        // passed before the comparison, an offset of 10801 s would shrink to 10800 s and the limit
        // test would take the other branch.
        session->exec(QStringLiteral("SET timestamp = %1").arg(now + seconds));
    }
    std::unique_ptr<testdb::Session> session;
};

// A macro because GTEST_SKIP returns from the function it stands in, which has to be the test
// body. A library that can't be loaded therefore skips the test, and so does every later test when
// several run in one process.
#define LOAD(host)                                                                                 \
    if (!(host).loaded())                                                                          \
    GTEST_SKIP() << (host).loadFailure().toStdString()

TEST_F(PluginTest, HandOverRowsComeInTheirOrderAndAreConsumed)
{
    PluginHost host("Brelvex", "Ex_F_OrdemCompra", {});
    LOAD(host);
    // Inserted as 3, 1, 2, so neither insertion order nor its reverse could give the expected
    // list.
    handOver("THIRD", "c", 3);
    handOver("FIRST", "a", 1);
    handOver("SECOND", "b", 2);
    ASSERT_EQ(host.dbSync(session->handle()), nullptr);
    EXPECT_EQ(linesStartingWith(host.log(), "params"), QStringList{"params FIRST,SECOND,THIRD"});
    EXPECT_EQ(session->value("SELECT COUNT(*) FROM kelmo.kelmo_session WHERE name LIKE '*BDE*%'").toInt(), 0);

    // a second DBSync finds no rows: an empty parameter list, Portuguese
    ASSERT_EQ(host.dbSync(session->handle()), nullptr);
    EXPECT_EQ(linesStartingWith(host.log(), "params").last(), "params ");
    EXPECT_EQ(linesStartingWith(host.log(), "language").last(), "language 1");
    EXPECT_EQ(host.libExit(), nullptr);
}

TEST_F(PluginTest, LanguageComesFromTheHandOver)
{
    PluginHost host("Brelvex", "Ex_F_OrdemCompra", {});
    LOAD(host);
    struct Case { const char *tag; const char *value; const char *language; };
    const Case cases[] = {
        {"spanish", "2", "language 2"},
        {"english", "3", "language 3"},
        {"not-a-number-is-portuguese", "dos", "language 1"},
        {"out-of-range-is-portuguese", "7", "language 1"},
    };
    // All cases share one loaded library. Each DBSync consumes its row, so the next case starts
    // without the previous language.
    for (const Case &c : cases) {
        handOver("LANGUAGE", c.value, 1);
        ASSERT_EQ(host.dbSync(session->handle()), nullptr) << c.tag;
        EXPECT_EQ(linesStartingWith(host.log(), "language").last(), c.language) << c.tag;
    }
    EXPECT_EQ(host.libExit(), nullptr);
}

TEST_F(PluginTest, ServerExactlyThreeHoursAheadStillOpensTheModalWindow)
{
    PluginHost host("Brelvex", "Ex_F_OrdemCompra", {});
    LOAD(host);
    ASSERT_EQ(host.dbSync(session->handle()), nullptr);
    // 3 * 3600 = 10800 s is the largest lead tested that still opens the window; the next test
    // adds one second. The clock is set right before the window call, to keep the time between
    // them short.
    serverClockAhead(3 * 3600);
    ASSERT_EQ(host.window(true), nullptr);
    const QStringList log = host.log();
    EXPECT_EQ(linesStartingWith(log, "modal TF_OrdemCompra").size(), 1) << log.join('\n').toStdString();
    EXPECT_FALSE(log.contains(clockWarning));
    EXPECT_EQ(liveWindows("TF_OrdemCompra"), 0);           // freed after the modal run
    EXPECT_EQ(host.libExit(), nullptr);
}

TEST_F(PluginTest, OneSecondMoreShowsTheClockWarningAndNeverTheWindow)
{
    PluginHost host("Brelvex", "Ex_F_OrdemCompra", {});
    LOAD(host);
    ASSERT_EQ(host.dbSync(session->handle()), nullptr);
    serverClockAhead(3 * 3600 + 1);
    // A refusal because of the clock is no failure: the export still returns null, and only the
    // log tells the two outcomes apart.
    ASSERT_EQ(host.window(true), nullptr);
    const QStringList log = host.log();
    EXPECT_TRUE(log.contains(clockWarning)) << log.join('\n').toStdString();
    EXPECT_TRUE(linesStartingWith(log, "modal TF_OrdemCompra").isEmpty());
    EXPECT_EQ(liveWindows("TF_OrdemCompra"), 0);
    EXPECT_EQ(host.libExit(), nullptr);
}

// In the field no script answers the boxes: the library's first box comes after its start-up,
// and what the box left behind must be freed once, by the library's shut-down, at the unload.
TEST_F(PluginTest, UnloadAfterARealMessageBoxFreesWhatTheBoxLeft)
{
    PluginHost host("Brelvex", "Ex_F_OrdemCompra", {}, PluginHost::Hook::NoHook);
    LOAD(host);
    // Must exist before the window call, which blocks in the box's own event loop; the timer in
    // this object answers the box from inside that loop. Without the hook there is no log, so its
    // texts are the only record.
    RealMessageBoxes boxes;
    ASSERT_EQ(host.dbSync(session->handle()), nullptr);
    serverClockAhead(3 * 3600 + 1);
    ASSERT_EQ(host.window(true), nullptr);
    // Drops "message" and "warning" from the log line, leaving the bare text. Comparing whole
    // lists also proves that exactly one box appeared.
    EXPECT_EQ(boxes.texts(), QStringList{clockWarning.section(' ', 2)});
    EXPECT_EQ(host.libExit(), nullptr);
    host.unload();
    EXPECT_EQ(liveWindows("TF_OrdemCompra"), 0);
}

TEST_F(PluginTest, NonModalWindowIgnoresTheClocksAndLivesUntilUnload)
{
    PluginHost host("Brelvex", "Ex_F_OrdemCompra", {});
    LOAD(host);
    ASSERT_EQ(host.dbSync(session->handle()), nullptr);
    // Well past the three-hour limit, so a modal call would have shown the warning.
    serverClockAhead(5 * 3600);
    ASSERT_EQ(host.window(false), nullptr);
    ASSERT_EQ(host.window(false), nullptr);                // a second call, a second window
    EXPECT_FALSE(host.log().contains(clockWarning));
    EXPECT_EQ(linesStartingWith(host.log(), "shown TF_OrdemCompra").size(), 2);
    int visible = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        visible += QByteArray(w->metaObject()->className()) == "TF_OrdemCompra" && w->isVisible();
    EXPECT_EQ(visible, 2);

    // closing hides the window and leaves the host's loop running
    for (QWidget *w : QApplication::topLevelWidgets())
        if (QByteArray(w->metaObject()->className()) == "TF_OrdemCompra")
            w->close();
    QApplication::processEvents();
    // Closed windows are hidden but still allocated, so both are counted.
    EXPECT_EQ(liveWindows("TF_OrdemCompra"), 2);

    EXPECT_EQ(host.libExit(), nullptr);
    EXPECT_EQ(liveWindows("TF_OrdemCompra"), 2);           // LibExit leaves them to the unload
    // Compares totals instead of class names: asking a leftover widget for its class could call
    // into code that dlclose has removed.
    const int before = QApplication::allWidgets().size();
    host.unload();
    EXPECT_LT(QApplication::allWidgets().size(), before);
}

TEST_F(PluginTest, LibExitFreesInItsOrderAndTheUnloadFreesTheRest)
{
    PluginHost host("Brelvex", "Ex_F_OrdemCompra", {});
    LOAD(host);
    ASSERT_EQ(host.dbSync(session->handle()), nullptr);
    ASSERT_EQ(host.libExit(), nullptr);
    // The whole list is compared, so an extra, missing or reordered release during LibExit fails
    // the test.
    EXPECT_EQ(linesStartingWith(host.log(), "freed"),
              (QStringList{"freed F_PesquisaGlobal", "freed F_PesquisaGlobal2", "freed F_PesquisaGlobal5",
                           "freed F_Erro", "freed DataModule_Library"}));
    host.unload();
    // The log is a file in the host's temporary directory, so entries written during the unload
    // can be read after the library is gone.
    EXPECT_EQ(linesStartingWith(host.log(), "freed").last(), "freed F_PesquisaGlobal5Report");
}

TEST_F(PluginTest, SecondLibraryOpensItsReportWindow)
{
    PluginHost host("Brelvex_2", "Ex_F_RSaldoDisponivelVencimento", {"modal ok"});
    LOAD(host);
    ASSERT_EQ(host.dbSync(session->handle()), nullptr);
    // The window call is the same for both libraries; the export name given to the constructor
    // decides which window it opens.
    ASSERT_EQ(host.window(true), nullptr);
    EXPECT_EQ(linesStartingWith(host.log(), "modal TF_RSaldoDisponivelVencimento").size(), 1);
    ASSERT_EQ(host.libExit(), nullptr);
    // Brelvex_2 has no multi-select look-up window
    host.unload();
    EXPECT_FALSE(host.log().contains("freed F_PesquisaGlobal5Report"));
}

TEST_F(PluginTest, FailuresComeBackAsMessagesNotCrashes)
{
    PluginHost host("Brelvex", "Ex_F_OrdemCompra", {});
    LOAD(host);
    const char *failure = host.dbSync(nullptr);
    ASSERT_NE(failure, nullptr);
    EXPECT_STRNE(failure, "");
    // The failed call with a null connection must not spoil the library: a good connection is
    // still accepted afterwards.
    ASSERT_EQ(host.dbSync(session->handle()), nullptr);
    ASSERT_EQ(host.libExit(), nullptr);
    EXPECT_NE(host.dbSync(session->handle()), nullptr);    // nothing left to attach after LibExit
}

} // namespace
