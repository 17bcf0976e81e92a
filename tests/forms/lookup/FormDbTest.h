#pragma once
// Windows over scratch tables of the stand-in: a host session, the dialog service answering OK to
// every message, and the errors that reached the application's handler.

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "support/DeadControls.h"
#include "support/HandledErrors.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class FormDbTest : public ::testing::Test
{
protected:
    // Creates the scratch table and fills it; dropped again by TearDown.
    void setUpWith(const QString &table, const QString &createSql, const QString &insertSql)
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        ui::dialogs().reset();
        ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrOk); });
        session = std::make_unique<testdb::Session>();
        m_direitos = std::make_unique<testdb::KeepRows>(*session, QStringLiteral("kelmo.direito_usuario"),
                                                        QStringLiteral("usuario = kelmo.usuario_sessao()"));
        m_table = table;
        session->exec(createSql);
        session->exec(insertSql);
    }
    void TearDown() override
    {
        errors.expectNone();
        if (session) {
            session->rollbackOpen();
            session->exec(QStringLiteral("DROP TABLE IF EXISTS ") + m_table);
            m_direitos.reset();                             // the rights the test set go, the demo's come back
            session.reset();
        }
        ui::dialogs().reset();
    }
    // Runs the steps inside the next modal run of window, once its controls are checked as the
    // user gets them: shown, with what its show handler set.
    void whileOpen(QWidget *window, std::function<void()> steps)
    {
        ui::dialogs().setModalHandler([window, steps](QWidget *w) {
            if (w != window)
                return;
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            EXPECT_EQ(testsupport::deadControls(w), QStringList()) << w->objectName().toStdString();
            steps();
        });
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : ui::dialogs().shown())
            out << m.text;
        return out;
    }

    std::unique_ptr<testdb::Session> session;
    HandledErrors errors;

private:
    QString m_table;
    std::unique_ptr<testdb::KeepRows> m_direitos;
};
