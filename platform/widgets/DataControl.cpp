/*
 * Tells from a key event alone whether it would change an edit's text.
 */
#include "platform/widgets/DataControl.h"

namespace widgets {

bool isModifyingKey(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // Enter, Tab and Escape carry unprintable characters, so they do not count; text with Ctrl
    // held is taken as a shortcut.
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
}

} // namespace widgets
