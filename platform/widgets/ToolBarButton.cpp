/*
 * Goes through the bar's actions and sets the visibility of the one that carries the button; a
 * button that is not on the bar changes nothing.
 */
#include "platform/widgets/ToolBarButton.h"

#include <QAction>
#include <QToolBar>

namespace widgets {

void setToolBarButtonVisible(QToolBar *bar, QWidget *button, bool visible)
{
    for (QAction *action : bar->actions())
        if (bar->widgetForAction(action) == button)
            action->setVisible(visible);
}

} // namespace widgets
