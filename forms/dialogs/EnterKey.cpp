/*
 * Decides what Return or line feed does from the control that has the focus. The control is looked
 * up first, then its parents are searched for a grid. A grid gets its column stepped, a memo may
 * keep the key, and anything else has the key cleared and the focus chain walked. Other keys, and
 * a window with no focused control, pass through unchanged.
 */
#include "forms/dialogs/EnterKey.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

QWidget *focusedControl(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() == window)
        return focus;
    // With the application's focus in another window or nowhere, the window's own remembered focus
    // widget counts; the window itself is no control.
    focus = window->focusWidget();
    return focus && focus != window ? focus : nullptr;
}

// The grid may hold the focus itself or through its viewport or a cell editor.
QAbstractItemView *gridOf(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            return view;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool isMemo(QWidget *control)
{
    return qobject_cast<QPlainTextEdit *>(control) || qobject_cast<QTextEdit *>(control);
}

} // namespace

void enterMovesOn(QWidget *window, QChar &key, MemoEnter memo)
{
    if (key != QLatin1Char('\r') && key != QLatin1Char('\n'))
        return;
    QWidget *control = focusedControl(window);
    if (!control)
        return;
    if (QAbstractItemView *grid = gridOf(control)) {
        if (QAbstractItemModel *model = grid->model(); model && model->columnCount() > 0) {
            const QModelIndex current = grid->currentIndex();
            const int row = current.isValid() ? current.row() : 0;
            // With 4 columns, column 1 goes to 2 and column 3 wraps to 0 in the same row; without
            // a current cell the start is row 0, column 0.
            const int column = current.isValid() && current.column() + 1 < model->columnCount()
                                   ? current.column() + 1 : 0;
            grid->setCurrentIndex(model->index(row, column));
        }
        return;
    }
    if (memo == MemoEnter::NewLine && isMemo(control))
        return;
    key = QChar();
    // The chain is circular, so the walk ends on coming back to the control; with no other
    // candidate the focus stays, though the key is already swallowed.
    for (QWidget *next = control->nextInFocusChain(); next && next != control; next = next->nextInFocusChain()) {
        if (next->window() == window && next != window && (next->focusPolicy() & Qt::TabFocus)
            && next->isEnabled() && next->isVisibleTo(window)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
