/*
 * Gives a top-level window its life cycle through assignable handlers: creation, show, close and
 * key input. The close button, QWidget::close() and a modal result all lead to closeForm(), where
 * the handlers can refuse or choose the action; hiding the window is what ends a modal run. Keys
 * reach handleKey() either from the application-wide event filter, before the control sees them,
 * or from keyPressEvent(). Handlers that Qt events trigger run inside guarded(), so their
 * exceptions stay out of the event loop.
 */
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ScrollPanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <algorithm>

namespace ui {

Form::Form(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    qApp->installEventFilter(this);
}

Form::~Form()
{
    qApp->removeEventFilter(this);
    // Guarded because an exception leaving a destructor would terminate the program.
    if (onDestroy)
        guarded([this] { onDestroy(); });
}

void Form::runCreate()
{
    if (m_created)
        return;
    // Set before the handler runs, so a nested call, or one after a failure, does not run it
    // again.
    m_created = true;
    if (onCreate)
        onCreate();
}

int Form::showModal()
{
    return dialogs().execModal(this);
}

void Form::setModalResult(int result)
{
    m_modalResult = result;
    if (result != mrNone && m_modalRun && isVisible() && !m_inClose) {
        // A refused close takes the result back. If mrOk is refused and the user later uses the
        // close button, the run ends with mrCancel, not the old mrOk.
        if (!closeForm())
            m_modalResult = mrNone;
    }
}

bool Form::closeForm()
{
    if (m_inClose)
        return false;
    m_inClose = true;
    // Clears the flag on every way out, also when a handler throws; otherwise the window could
    // never close again.
    struct Reset { bool &flag; ~Reset() { flag = false; } } reset{m_inClose};

    bool canClose = true;
    if (onCloseQuery)
        onCloseQuery(canClose);
    if (!canClose)
        return false;
    CloseAction action = CloseAction::Hide;
    if (onClose)
        onClose(action);
    switch (action) {
    case CloseAction::None:
        return false;
    case CloseAction::Hide:
        if (m_modalRun && m_modalResult == mrNone)
            m_modalResult = mrCancel;
        m_closing = true;
        hide();
        m_closing = false;
        return true;
    case CloseAction::Minimize:
        showMinimized();
        return true;
    case CloseAction::Free:
        if (m_modalRun && m_modalResult == mrNone)
            m_modalResult = mrCancel;
        hide();
        // Deletion is deferred because this method and its callers still use the object, as does
        // the flag reset above.
        release();
        return true;
    }
    return true;
}

void Form::release()
{
    deleteLater();
}

QWidget *Form::activeControl() const
{
    QWidget *focus = QApplication::focusWidget();
    return focus && isAncestorOf(focus) ? focus : focusWidget();
}

void Form::setActiveControl(QWidget *control)
{
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shows that come from the window system, such as a restore, do not run the show handlers
    // again.
    if (event->spontaneous())
        return;
    if (onShow)
        guarded([this] { onShow(); });
    if (onActivate)
        guarded([this] { onActivate(); });
    fitToScreen();                                          // after the show handler set the pages shown
}

void Form::fitToScreen()
{
    QScreen *shownOn = isWindow() ? screen() : nullptr;
    if (!shownOn)
        return;
    QLayout *own = layout();
    if (own)
        own->activate();
    const QRect area = shownOn->availableGeometry();
    // the frame is known once the window manager framed the window; before, it counts as none
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize room = area.size() - frame;
    if (own && (minimumSize().height() > room.height() || minimumSize().width() > room.width())) {
        // too big for this screen: the parts made to scroll give way
        for (ScrollPanel *panel : findChildren<ScrollPanel *>())
            if (panel->window() == this)
                panel->giveWay();
        own->activate();
    }
    // The minimum size wins over the room: with 700 free, a height of 900 becomes 700, but 800 if
    // the minimum is 800.
    const QSize fitted = size().boundedTo(room).expandedTo(minimumSize());
    if (fitted != size())
        resize(fitted);
    const QRect outer(pos(), fitted + frame);
    // On an area from 0 to 1919, a window 800 wide at 1500 moves to 1120. One wider than the area
    // starts at its left edge.
    const int x = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != pos())
        move(x, y);
}

void Form::closeEvent(QCloseEvent *event)
{
    // the window manager's close button and QWidget::close() take the same road as closeForm()
    if (m_closing || m_inClose) {
        event->accept();
        return;
    }
    // Qt must not hide the window itself; closeForm() does so if the handlers agree.
    event->ignore();
    guarded([this] { closeForm(); });
}

bool Form::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && onActivate && isVisible() && event->spontaneous())
        guarded([this] { onActivate(); });
    return QWidget::event(event);
}

// A key set to 0 in onKeyDown also skips onKeyPress. Other changes to the key are lost, as the
// handlers get local copies.
bool Form::handleKey(QKeyEvent *event)
{
    if (onKeyDown) {
        int key = event->key();
        onKeyDown(key, event->modifiers());
        if (key == 0)
            return true;
    }
    if (onKeyPress && !event->text().isEmpty()) {
        QChar ch = event->text().at(0);
        onKeyPress(ch);
        if (ch.isNull())
            return true;
    }
    return false;
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (keyPreview && event->type() == QEvent::KeyPress && watched != this) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && isAncestorOf(widget)) {
            if (previewedOnTheWayUp(event, widget))
                return false;
            m_previewedKey = event;
            m_previewedAt = widget;
            bool swallowed = false;
            guarded([&] { swallowed = handleKey(static_cast<QKeyEvent *>(event)); });
            return swallowed;
        }
    }
    return false;
}

// An ignored key goes from edit to panel to window as one event object, so a match at an ancestor
// is a repeat. The same address at the same control is a new key whose event reuses the memory.
bool Form::previewedOnTheWayUp(const QEvent *event, const QWidget *receiver) const
{
    return event == m_previewedKey && m_previewedAt && m_previewedAt != receiver
           && receiver->isAncestorOf(m_previewedAt);
}

void Form::keyPressEvent(QKeyEvent *event)
{
    if (keyPreview && previewedOnTheWayUp(event, this)) {
        QWidget::keyPressEvent(event);
        return;
    }
    bool swallowed = false;
    guarded([&] { swallowed = handleKey(event); });
    if (!swallowed)
        QWidget::keyPressEvent(event);
}

} // namespace ui
