#pragma once
// What the tests of the payables windows share: a session on the stand-in whose test rows
// cleanUp() removes before and after each test, every message answered by a responder and kept
// by ui::dialogs().shown(), and the errors the application's handler caught.

#include "support/DeadControls.h"
#include "support/HandledErrors.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>
#include <memory>

class QWidget;

class PayablesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Removes the test's rows; the transaction a failed save left open is rolled back first.
    virtual void cleanUp() {}

    // Brings a modal window to the front and waits until it is active, so its edits take focus
    // and keys as the user's would; every control it offers acts.
    static void activate(QWidget *window);

    std::unique_ptr<testdb::Session> session;
    HandledErrors errors;

private:
    // What the tests change of the demo's data and the next test must find as the demo has it: the
    // session user's rights row and Bradesco's payment-file layout.
    std::unique_ptr<testdb::KeepRows> m_direitos;
    std::unique_ptr<testdb::KeepValue> m_leiauteBradesco;
};
