/*
 * Gives each test a database session and two keepers built on it, then takes them down in reverse.
 * The keepers are built before cleanUp() and released after it, because overrides of cleanUp()
 * delete the session user's rights rows. They are released before the session they refer to, and
 * open work is rolled back before any of this.
 */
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
    if (session) {                                          // a test that starts its fixture again
        session->rollbackOpen();
        m_leiauteBradesco.reset();
        m_direitos.reset();
    }
    session = std::make_unique<testdb::Session>();
    m_direitos = std::make_unique<testdb::KeepRows>(*session, QStringLiteral("kelmo.direito_usuario"),
                                                    QStringLiteral("usuario = kelmo.usuario_sessao()"));
    m_leiauteBradesco = std::make_unique<testdb::KeepValue>(*session, QStringLiteral("kelmo_fin.banco"),
                                                           QStringLiteral("leiaute_pagfor"), QStringLiteral("codigo_banco = 237"));
    cleanUp();
}

void PayablesTest::TearDown()
{
    // The session is still null when SetUp() ended before creating it, and cleanUp() overrides use
    // it without checking.
    if (session) {
        session->rollbackOpen();
        cleanUp();
        m_leiauteBradesco.reset();
        m_direitos.reset();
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
