#pragma once
// The errors that reach the application's exception handler while a test runs: an error raised
// inside a modal window or a slot goes there, not to the test. A fixture keeps one as `errors`;
// the handler is ours from construction to destruction.
#include "platform/ui/Guard.h"

#include <QStringList>
#include <gtest/gtest.h>

class HandledErrors : public QStringList
{
public:
    HandledErrors()
    {
        ui::setExceptionHandler([this](const std::exception &e) { append(QString::fromUtf8(e.what())); });
    }
    ~HandledErrors() { ui::setExceptionHandler({}); }
    HandledErrors(const HandledErrors &) = delete;
    HandledErrors &operator=(const HandledErrors &) = delete;

    // One nobody looked at means a check inside that window never ran.
    void expectNone() const { EXPECT_TRUE(isEmpty()) << "unexpected errors: " << join(QStringLiteral(" | ")).toStdString(); }
};
