#pragma once
// Look-up windows over a scratch table of the stand-in, run modally with the steps of a user
// scripted inside the modal run.

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "support/QtApp.h"
#include "support/TestDb.h"

#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class LookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BRELVEX_REQUIRE_DB();
        ensureQtApp();
        ui::dialogs().reset();
        ui::dialogs().setResponder([](const ui::ShownMessage &) { return int(ui::mrOk); });
        ui::setExceptionHandler([this](const std::exception &e) { errors << QString::fromUtf8(e.what()); });
        session = std::make_unique<testdb::Session>();
        session->exec(QStringLiteral("CREATE TABLE kelmo.tst_lookup (id NUMBER(10) PRIMARY KEY, nome VARCHAR2(40),"
                                     " ativo NUMBER(1))"));
        session->exec(QString::fromUtf8("INSERT INTO kelmo.tst_lookup VALUES (1, 'Boi Gordo', 1), (2, 'Vaca', 1),"
                                        " (3, 'd''Ávila', 1), (4, 'Bezerro', 0), (5, 'Novilho', 1)"));
    }
    void TearDown() override
    {
        if (session) {
            session->exec(QStringLiteral("DROP TABLE IF EXISTS kelmo.tst_lookup"));
            session.reset();
        }
        ui::setExceptionHandler(nullptr);
        ui::dialogs().reset();
    }

    // Runs the steps inside the next modal run of window.
    void whileOpen(QWidget *window, std::function<void()> steps)
    {
        ui::dialogs().setModalHandler([window, steps](QWidget *w) {
            if (w != window)
                return;
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            steps();
        });
    }
    int messages() const { return int(ui::dialogs().shown().size()); }

    std::unique_ptr<testdb::Session> session;
    QStringList errors;
};
