#pragma once
// Where our code meets the event loop (slots, handlers run by Qt), nothing may escape: an
// exception goes to the application's handler (the error window once the library is attached),
// a SilentAbort ends the action without a message.

#include <exception>
#include <functional>

namespace ui {

using ExceptionHandler = std::function<void(const std::exception &)>;
void setExceptionHandler(ExceptionHandler handler);
ExceptionHandler exceptionHandler();

// Hands an exception to the handler; with no handler it is shown as a plain error box.
void handleException(const std::exception &error);

// Runs fn; returns false when it ended with an exception (already handled).
bool guarded(const std::function<void()> &fn);

} // namespace ui
