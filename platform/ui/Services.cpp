#include "platform/ui/Services.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageBoxes.h"

#include <utility>

namespace ui {

namespace {

// Made in the order of their layers, so they are freed from the dialog service down.
struct Services
{
    MessageBoxes boxes;
    DialogService dialogs;
};

// A plain pointer: static destruction has nothing here to free.
Services *current = nullptr;

Services &services()
{
    if (!current)
        current = new Services;
    return *current;
}

} // namespace

void startServices()
{
    services();
}

void stopServices()
{
    delete std::exchange(current, nullptr);
}

MessageBoxes &MessageBoxes::instance()
{
    return services().boxes;
}

DialogService &DialogService::instance()
{
    return services().dialogs;
}

} // namespace ui
