#include "platform/ui/Guard.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ErrorText.h"
#include "platform/ui/MessageBoxes.h"

#include <QString>
#include <utility>

namespace ui {

// Held only while one is installed, and freed when it is taken away (the library's shut-down
// does that): static destruction has nothing here to free.
static ExceptionHandler *installed = nullptr;

void setExceptionHandler(ExceptionHandler handler)
{
    ExceptionHandler *previous = std::exchange(installed, handler ? new ExceptionHandler(std::move(handler)) : nullptr);
    delete previous;
}

ExceptionHandler exceptionHandler()
{
    return installed ? *installed : ExceptionHandler();
}

void handleException(const std::exception &error)
{
    if (dynamic_cast<const db::SilentAbort *>(&error))
        return;
    try {
        if (installed) {
            const ExceptionHandler handler = *installed;   // the handler may install another
            handler(error);
            return;
        }
        // only before the library's error window is installed, when no language was chosen yet
        const db::ErrorText text = db::describeError(error);
        MessageBoxes::instance().message(MessageKind::Error, text.shown, Buttons::Ok, {},
                                         text.condition == db::ServerCondition::Other ? QString() : text.technical);
    } catch (...) {
        // the handler itself failed: nothing more can be shown safely
    }
}

bool guarded(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const db::SilentAbort &) {
    } catch (const std::exception &error) {
        handleException(error);
    } catch (...) {
        handleException(std::runtime_error("Unknown error"));
    }
    return false;
}

} // namespace ui
