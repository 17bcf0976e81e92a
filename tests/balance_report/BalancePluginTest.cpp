// Brelvex_2 loaded as the host loads it, its report window opened through the export, modally
// and not, and driven by the library's automation hook.

#include "BalanceFixture.h"
#include "plugins/PluginHost.h"
#include "plugins/RealMessageBoxes.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Finds the window by class name, since its type belongs to the library under test. allWidgets()
// also returns hidden widgets, so a window that was closed but never freed still counts.
int liveReportWindows()
{
    int count = 0;
    for (QWidget *w : QApplication::allWidgets())
        count += QByteArray(w->metaObject()->className()) == "TF_RSaldoDisponivelVencimento";
    return count;
}

bool logHas(const QStringList &log, const QString &prefix)
{
    return std::any_of(log.begin(), log.end(), [&](const QString &line) { return line.startsWith(prefix); });
}

// Gives each test its own session and fixture; the test hands the session to the library through
// dbSync.
class BalancePluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        session = std::make_unique<testdb::Session>(QStringLiteral("TestHost"));
        // The row added below has key 9100199, inside the range the fixture deletes, so resetting
        // the plant removes it too and it needs no clean-up of its own.
        plant = std::make_unique<balance_test::Plant>(*session);
        // a budget day today, the date the window starts with; the library works in company 91
        session->exec("INSERT INTO kelmo_pec.alcada_compra_diaria (id_alcada_compra_diaria, codigo_empresa, data, "
                      "caixa_previsto, valor_comprado, valor_faturado, caixa_disponivel) "
                      "VALUES (9100199, 91, TRUNC(SYSDATE), 1234.5, 0, 0, 1234.5)");
        session->exec("BEGIN kelmo.pkg_kelmo.set_empresa(91); END;");
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp ended early, and then there is no session to
        // work on.
        if (!session)
            return;
        session->exec("BEGIN kelmo.pkg_kelmo.set_empresa(1); END;");
        // The plant keeps a reference to the session and runs its deletes through it on
        // destruction, so it must go first.
        plant.reset();
        session.reset();
    }
    std::unique_ptr<testdb::Session> session;
    std::unique_ptr<balance_test::Plant> plant;
};

// A macro and not a function because GTEST_SKIP returns from the function it stands in, which must
// be the test body.
#define LOAD(host)                                                                                 \
    if (!(host).loaded())                                                                          \
    GTEST_SKIP() << (host).loadFailure().toStdString()

TEST_F(BalancePluginTest, ModalRunPreviewsTheReportAndFreesTheWindow)
{
    PluginHost host("Brelvex_2", "Ex_F_RSaldoDisponivelVencimento", {"trigger Visualiza", "modal ok"});
    LOAD(host);
    ASSERT_EQ(host.dbSync(session->handle()), nullptr);
    ASSERT_EQ(host.window(true), nullptr);
    const QStringList log = host.log();
    EXPECT_TRUE(logHas(log, QString::fromUtf8("modal TF_RSaldoDisponivelVencimento ABT050 - Relatório de Saldo Disponível "
                                              "por Vencimento")))
        << log.join('\n').toStdString();
    EXPECT_TRUE(logHas(log, "modal TF_Preview")) << log.join('\n').toStdString();
    EXPECT_FALSE(logHas(log, "message")) << log.join('\n').toStdString();
    // Counted before libExit: the modal call itself must free its window, not the unloading of the
    // library.
    EXPECT_EQ(liveReportWindows(), 0);
    ASSERT_EQ(host.libExit(), nullptr);
}

TEST_F(BalancePluginTest, NonModalRunShowsAWindowPerCallUntilUnload)
{
    PluginHost host("Brelvex_2", "Ex_F_RSaldoDisponivelVencimento", {});
    LOAD(host);
    ASSERT_EQ(host.dbSync(session->handle()), nullptr);
    ASSERT_EQ(host.window(false), nullptr);
    ASSERT_EQ(host.window(false), nullptr);
    // Two calls must give two windows; the second may not reuse or replace the first.
    EXPECT_EQ(host.log().filter("shown TF_RSaldoDisponivelVencimento").size(), 2) << host.log().join('\n').toStdString();
    EXPECT_EQ(liveReportWindows(), 2);
    ASSERT_EQ(host.libExit(), nullptr);
    host.unload();
    // Counted after unload(), since windows that nobody closed may live until then.
    EXPECT_EQ(liveReportWindows(), 0);
}

// The report window run as in the field, without the automation hook: a real warning box,
// answered as a user would, then the window closed and the library unloaded, which must free
// what the box left behind exactly once.
TEST_F(BalancePluginTest, ClosingTheWindowAfterARealMessageBoxUnloadsCleanly)
{
    PluginHost host("Brelvex_2", "Ex_F_RSaldoDisponivelVencimento", {}, PluginHost::Hook::NoHook);
    LOAD(host);
    RealMessageBoxes boxes;
    ASSERT_EQ(host.dbSync(session->handle()), nullptr);
    ASSERT_EQ(host.window(false), nullptr);
    QWidget *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (QByteArray(w->metaObject()->className()) == "TF_RSaldoDisponivelVencimento")
            window = w;
    ASSERT_NE(window, nullptr);
    auto *from = window->findChild<QLineEdit *>("AdrockDateTimeEdit1");
    auto *preview = window->findChild<QAbstractButton *>("B_Visualiza");
    ASSERT_TRUE(from && preview);
    const QString format = QStringLiteral("dd/MM/yyyy");
    // Moving the initial date by one day passes the final date only if the window opens with both
    // on the same day.
    from->setText(QDate::fromString(from->text(), format).addDays(1).toString(format));   // after the final date
    preview->click();
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("Atenção! A Data Inicial não pode ser maior que a Data Final")});

    window->close();
    // Handles the events the close has posted while the library's code is still loaded.
    QApplication::processEvents();
    ASSERT_EQ(host.libExit(), nullptr);
    host.unload();
    EXPECT_EQ(liveReportWindows(), 0);
}

} // namespace
