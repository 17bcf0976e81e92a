#include "support/DeadControls.h"

#include "platform/widgets/Control.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <optional>

namespace testsupport {

namespace {

// QObject::receivers is protected. A pointer to it named through a derived class is still a
// pointer to a member of QObject, so it may be applied to any QObject; nothing is ever cast to
// this class.
struct SignalReceivers : QObject
{
    static int count(const QObject *object, const char *signal)
    {
        constexpr int (QObject::*get)(const char *) const = &SignalReceivers::receivers;
        return (object->*get)(signal);
    }
};

int receivers(const QObject *object, std::initializer_list<const char *> signatures)
{
    int n = 0;
    for (const char *s : signatures)
        n += SignalReceivers::count(object, s);
    return n;
}

// The page of a stack is hidden by the stack while another page is current: it still counts as
// shown unless its tab is hidden.
bool hiddenByStack(const QWidget *page)
{
    auto *stack = qobject_cast<const QStackedWidget *>(page->parentWidget());
    if (!stack)
        return false;
    if (auto *tabs = qobject_cast<const QTabWidget *>(stack->parentWidget())) {
        const int index = tabs->indexOf(const_cast<QWidget *>(page));
        return index < 0 || tabs->isTabVisible(index);
    }
    return true;
}

// A widget on a tool bar is shown and hidden through the bar's action for it; the bar hides or
// shows the widget itself only when it next lays out, so the action is what tells.
std::optional<bool> shownOnToolBar(const QWidget *widget)
{
    auto *bar = qobject_cast<const QToolBar *>(widget->parentWidget());
    if (!bar)
        return std::nullopt;
    for (QAction *action : bar->actions())
        if (bar->widgetForAction(action) == widget)
            return action->isVisible();
    return std::nullopt;
}

bool shownIn(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (w->isWindow() && !qobject_cast<const QMenu *>(w))
            return false;                                   // another window's control
        if (const std::optional<bool> onBar = shownOnToolBar(w)) {
            if (!*onBar)
                return false;
            continue;
        }
        const bool explicitlyHidden = w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (explicitlyHidden && !hiddenByStack(w))
            return false;
    }
    return true;
}

// A menu is reached through its menu action on a shown widget (a menu bar, a tool button,
// another reachable menu) or is open now: a menu only code pops up is looked at while it is open.
bool reachable(const QMenu *menu, const QWidget *window)
{
    if (menu->isVisible())
        return true;
    for (QObject *host : menu->menuAction()->associatedObjects()) {
        auto *widget = qobject_cast<const QWidget *>(host);
        if (!widget || widget == menu)
            continue;
        auto *parent = qobject_cast<const QMenu *>(widget);
        if (parent ? reachable(parent, window) : shownIn(widget, window))
            return true;
    }
    return false;
}

bool buttonBound(QAbstractButton *button)
{
    // Connections that are no handler: our buttons connect clicked to their onClick, a tool
    // button connects its own pressed and released.
    auto *ours = widgets::asControl(button);
    if (ours && ours->onClick)
        return true;
    auto *tool = qobject_cast<QToolButton *>(button);
    if (SignalReceivers::count(button, SIGNAL(clicked(bool))) > (ours ? 1 : 0)
        || SignalReceivers::count(button, SIGNAL(pressed())) > (tool ? 1 : 0)
        || SignalReceivers::count(button, SIGNAL(released())) > (tool ? 1 : 0)
        || SignalReceivers::count(button, SIGNAL(toggled(bool))) > 0)
        return true;
    if (tool && (tool->defaultAction() || tool->menu()))
        return true;
    if (auto *push = qobject_cast<QPushButton *>(button); push && push->menu())
        return true;
    if (QButtonGroup *group = button->group())
        return receivers(group, {SIGNAL(buttonClicked(QAbstractButton *)), SIGNAL(buttonPressed(QAbstractButton *)),
                                 SIGNAL(buttonReleased(QAbstractButton *)), SIGNAL(buttonToggled(QAbstractButton *, bool)),
                                 SIGNAL(idClicked(int)), SIGNAL(idPressed(int)), SIGNAL(idReleased(int)),
                                 SIGNAL(idToggled(int, bool))}) > 0;
    return false;
}

bool actionBound(QAction *action)
{
    // every menu, menu bar and tool button showing the action connects its triggered to itself
    int shownBy = 0;
    for (QObject *host : action->associatedObjects())
        if (qobject_cast<QMenu *>(host) || qobject_cast<QMenuBar *>(host) || qobject_cast<QToolButton *>(host))
            ++shownBy;
    if (action->menu() || SignalReceivers::count(action, SIGNAL(triggered(bool))) > shownBy
        || SignalReceivers::count(action, SIGNAL(toggled(bool))) > 0)
        return true;
    QActionGroup *group = action->actionGroup();
    return group && SignalReceivers::count(group, SIGNAL(triggered(QAction *))) > 0;
}

QString describe(const QObject *control, const QString &caption)
{
    QString text = caption;
    text.remove(QLatin1Char('&'));
    return QStringLiteral("%1 \"%2\"").arg(control->objectName(), text);
}

bool isAllowed(const QObject *control, const QString &caption, const QStringList &allowed)
{
    return control->objectName().isEmpty() ? allowed.contains(caption) : allowed.contains(control->objectName());
}

} // namespace

QStringList deadControls(QWidget *window, const QStringList &allowed)
{
    // A window turns controls on and off in its show handler: looked at before it is shown, the
    // controls it would turn on pass unseen.
    if (!window->window()->isVisible())
        return {QStringLiteral("%1 (not shown: show it as the user gets it)").arg(window->window()->objectName())};

    QStringList dead;
    QList<QWidget *> all = window->findChildren<QWidget *>();
    all.prepend(window);

    for (QWidget *w : all) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        const bool pressable = qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w);
        if (pressable && button->isEnabled() && shownIn(button, window) && !buttonBound(button)
            && !isAllowed(button, button->text(), allowed))
            dead << describe(button, button->text());
    }

    QList<QAction *> seen;
    for (QWidget *host : all) {
        auto *menu = qobject_cast<QMenu *>(host);
        if (menu ? !reachable(menu, window) : !shownIn(host, window))
            continue;
        for (QAction *action : host->actions()) {
            if (seen.contains(action))
                continue;
            seen << action;
            if (action->isSeparator() || qobject_cast<QWidgetAction *>(action) || !action->isEnabled() || !action->isVisible())
                continue;
            if (!actionBound(action) && !isAllowed(action, action->text(), allowed))
                dead << describe(action, action->text());
        }
    }
    return dead;
}

} // namespace testsupport
