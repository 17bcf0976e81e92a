// The host program: connects, hands the parameters over, runs a library's window and unloads it.
#include "support/TestDb.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct HostRun
{
    // -1 also stands for a host that crashed, since it then has no exit code of its own.
    int exitCode = -1;
    QString errors;
    QStringList log;
};

QString buildDir()
{
    // The environment variable wins over the path compiled in, so the same test binary can run
    // against another build tree.
    return qEnvironmentVariable("BRELVEX_BUILD_DIR", QStringLiteral(BRELVEX_TEST_BUILD_DIR));
}

// Runs the real host as a child process steered by a script file: its first line names the log,
// and scriptLines say how the window is answered. The temporary directory is deleted on return, so
// the log is read into the result before that.
HostRun runHost(const QStringList &arguments, const QString &scriptLines = "modal ok\n")
{
    QTemporaryDir dir;
    QFile script(dir.filePath("script"));
    script.open(QIODevice::WriteOnly);
    script.write(("log " + dir.filePath("log") + "\n" + scriptLines).toUtf8());
    // Closing writes the buffered text out; the child could otherwise start with an empty script.
    script.close();
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BRELVEX_DIALOG_SCRIPT", script.fileName());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    host.start(buildDir() + "/host/brelvex_host", arguments);
    host.waitForFinished(60000);
    HostRun run;
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    run.errors = QString::fromUtf8(host.readAllStandardError());
    QFile log(dir.filePath("log"));
    if (log.open(QIODevice::ReadOnly))
        run.log = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    return run;
}

TEST(HostProgram, RunsEachLibrarysWindowModally)
{
    BRELVEX_REQUIRE_DB();
    struct Case { const char *library; const char *windowExport; const char *window; };
    const Case cases[] = {
        {"Brelvex", "Ex_F_OrdemCompra", "modal TF_OrdemCompra"},
        {"Brelvex_2", "Ex_F_RSaldoDisponivelVencimento", "modal TF_RSaldoDisponivelVencimento"},
    };
    for (const Case &c : cases) {
        const HostRun run = runHost({"--library", buildDir() + "/plugins/lib" + c.library + ".so", "--export",
                                 c.windowExport, "--modal", "--language", "2"});
        EXPECT_EQ(run.exitCode, 0) << c.library << run.errors.toStdString();
        // The log lists the parameter names only; a check below makes sure the password's value
        // isn't in it.
        EXPECT_TRUE(run.log.contains("params SERVER NAME,USER NAME,PASSWORD,DEFAULT COMPANY,LANGUAGE"))
            << run.log.join('\n').toStdString();
        EXPECT_TRUE(run.log.contains("language 2")) << c.library;
        EXPECT_EQ(run.log.filter(c.window).size(), 1) << c.library;
        EXPECT_FALSE(run.log.join('\n').contains(qEnvironmentVariable("BRELVEX_DB_PASSWORD"))) << c.library;
    }
    testdb::Session session;
    // A normal run leaves no hand-over rows behind. Rows left by another test would break the
    // count, which is why the missing-library test deletes its own.
    EXPECT_EQ(session.value("SELECT COUNT(*) FROM kelmo.kelmo_session WHERE name LIKE '*BDE*%'").toInt(), 0);
}

// The pattern keeps only the shown, closed and one freed line, so the comparison fixes their order
// whatever else the host logs.
TEST(HostProgram, ServesANonModalWindowUntilItIsClosed)
{
    BRELVEX_REQUIRE_DB();
    const HostRun run = runHost({"--library", buildDir() + "/plugins/libBrelvex.so", "--export", "Ex_F_OrdemCompra",
                                 "--nonmodal"},
                                "close-nonmodal\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // closing hid the window: the host's loop went on until it saw no window left, then let go
    EXPECT_EQ(run.log.filter(QRegularExpression("^(shown|closed|freed F_PesquisaGlobal5Report)")),
              (QStringList{"shown TF_OrdemCompra", "closed TF_OrdemCompra hidden", "freed F_PesquisaGlobal5Report"}));
}

// The database is needed even here, because the host writes the hand-over rows before it loads the
// library.
TEST(HostProgram, ReportsALibraryItCannotLoad)
{
    BRELVEX_REQUIRE_DB();
    const HostRun run = runHost({"--library", buildDir() + "/plugins/libMissing.so", "--export", "Ex_F_OrdemCompra"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("libMissing")) << run.errors.toStdString();
    testdb::Session session;                               // the hand-over rows it wrote stay for the next DBSync
    session.exec("DELETE FROM kelmo.kelmo_session WHERE name LIKE '*BDE*%'");
}

} // namespace
