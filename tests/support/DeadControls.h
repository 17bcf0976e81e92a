#pragma once
// The controls of a window that a user can press and that do nothing: a window test expects
//
//     EXPECT_EQ(testsupport::deadControls(window), QStringList());
//
// on every window it opens. Each entry reads `objectName "caption"`.
//
// What is looked at, and what counts as bound:
// - Push buttons and tool buttons (our Button and SpeedButton among them) that are enabled and
//   shown in the window. Bound: a receiver on clicked, pressed, released or toggled (our own
//   buttons fire onClick from their clicked signal, so for them onClick or a further receiver);
//   a menu; a tool button's default action (that action is looked at instead); a button group
//   with a receiver on its button signals.
// - Actions added to a widget of the window (menu items, tool-bar actions) that are enabled and
//   visible. Bound: a receiver on triggered or toggled, a menu, an action group with a receiver
//   on triggered. Separators and actions that stand for a widget on a tool bar are skipped.
// - "Shown" means not hidden in the window, as the user would find it: a page of a tab or stacked
//   widget counts while its tab is visible even when another page is current; a widget on a tool
//   bar counts while the bar's action for it is visible. The window must be shown (its show
//   handler turns controls on and off): a window not shown is refused with one entry saying so.
//   A menu counts when its menu action sits on a shown widget (menu bar, tool button, another
//   such menu) or it is open: a context menu that only code pops up is looked at while open.
// Check boxes, radio buttons, edits bound to data, tab bars, group boxes and scroll bars act
// without a connection of ours and are not looked at; Qt's own buttons (dialog button boxes,
// tab-bar scrolling) carry Qt's internal connections and pass as bound.
//
// allowed holds object names (or captions, for a control without a name) a test accepts: a control
// that is shown on purpose without an action yet, named with a comment in that test.

#include "support/QtPrinters.h"

#include <QStringList>

class QWidget;

namespace testsupport {

QStringList deadControls(QWidget *window, const QStringList &allowed = {});

} // namespace testsupport
