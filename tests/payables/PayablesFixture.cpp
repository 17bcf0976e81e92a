#include "PayablesFixture.h"

#include "platform/ui/Dialogs.h"
#include "support/DeadControls.h"
#include "support/QtApp.h"

#include <QTest>
#include <QWidget>

void PayablesTest::SetUp()
{
    BRELVEX_REQUIRE_DB();
    ensureQtApp();
    ui::dialogs().reset();
    session = std::make_unique<testdb::Session>();
    cleanUp();
}

void PayablesTest::TearDown()
{
    if (session) {
        session->rollbackOpen();
        cleanUp();
        session.reset();
    }
    ui::dialogs().reset();
}

void PayablesTest::activate(QWidget *window)
{
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << window->objectName().toStdString();
    EXPECT_EQ(testsupport::deadControls(window), QStringList()) << window->objectName().toStdString();
}
