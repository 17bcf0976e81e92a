#pragma once
// A button placed on a tool bar is shown or hidden through the action the bar made for it:
// hiding the button alone leaves its place on the bar.

class QToolBar;
class QWidget;

namespace widgets {

void setToolBarButtonVisible(QToolBar *bar, QWidget *button, bool visible);

} // namespace widgets
