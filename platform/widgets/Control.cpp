/*
 * Holds what the controls share outside their Qt classes: running assigned handlers, finding the
 * control behind a widget, and the colours and tag kept on the widget itself. Handlers run inside
 * ui::guarded, so an exception from one does not travel up through Qt's event code.
 */
#include "platform/widgets/Control.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>

namespace widgets {

bool isEditFamily(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::DBEdit:
    case ControlKind::Memo:
    case ControlKind::DBMemo:
    case ControlKind::NumEdit:
    case ControlKind::DBDateEdit:
        return true;
    default:
        return false;
    }
}

void Control::fire(const NotifyEvent &handler, QObject *sender)
{
    if (handler)
        ui::guarded([&] { handler(sender); });
}

// onKeyDown goes first, and setting the key to 0 skips onKeyPress. Keys without text, such as the
// arrows, reach onKeyDown alone. If a handler throws, the result stays false and the key goes on
// to the Qt widget.
bool Control::dispatchKey(QObject *sender, QKeyEvent *event)
{
    bool swallowed = false;
    ui::guarded([&] {
        if (onKeyDown) {
            int key = event->key();
            onKeyDown(sender, key, event->modifiers());
            if (key == 0) {
                swallowed = true;
                return;
            }
        }
        if (onKeyPress && !event->text().isEmpty()) {
            QChar ch = event->text().at(0);
            onKeyPress(sender, ch);
            swallowed = ch.isNull();
        }
    });
    return swallowed;
}

Control *asControl(QObject *object)
{
    // Control is not a QObject, so this casts across to the other base; a null object gives null.
    return dynamic_cast<Control *>(object);
}

Control *owningControl(QWidget *widget)
{
    // The climb ends at the first window, so a widget in a dialog is not credited to a control of
    // the parent window.
    for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (Control *control = asControl(w))
            return control;
    }
    return nullptr;
}

QColor editableColor()
{
    return QColor(Qt::white);
}

QColor lockedColor()
{
    return QApplication::palette().color(QPalette::Window);
}

void setBaseColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
}

QColor baseColor(const QWidget *widget)
{
    return widget->palette().color(QPalette::Base);
}

int tag(const QWidget *widget)
{
    return widget->property("tag").toInt();
}

void setTag(QWidget *widget, int tag)
{
    widget->setProperty("tag", tag);
}

} // namespace widgets
