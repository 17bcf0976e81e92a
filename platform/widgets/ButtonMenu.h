#pragma once
// A pop-up item of a widget (a grid's menu) that presses one of the window's buttons, and only
// while that button is enabled, so the menu never does what the button would refuse.

#include <QAction>
#include <QAbstractButton>
#include <QKeySequence>
#include <QString>
#include <QWidget>

namespace widgets {

inline QAction *addButtonItem(QWidget *owner, QAbstractButton *button, const char *objectName, const QString &caption,
                              const QKeySequence &shortcut = {})
{
    owner->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(action, &QAction::triggered, button, [button] {
        if (button->isEnabled())
            button->click();
    });
    owner->addAction(action);
    return action;
}

} // namespace widgets
