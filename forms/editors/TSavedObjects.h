#pragma once
// Saved states of the controls a record editor locks to show a record read-only: entry 0 keeps
// the window's own show handler, entries 1 to 512 the locked speed buttons, menu items and grids.

#include "platform/widgets/Control.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

struct TSavedObject
{
    QPointer<QObject> SavedObject;
    QString SavedClass;                                     // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;
    widgets::NotifyEvent OnEnter;
    widgets::NotifyEvent OnExit;
    widgets::KeyDownEvent OnKeyDown;
};

using TSavedObjects = std::array<TSavedObject, 513>;
