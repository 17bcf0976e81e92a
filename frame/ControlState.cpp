/*
 * Walks the direct children of a container, recursing into nested ones, and switches each
 * recognized control by its kind. HabilitaControles mostly enables and disables, while ModoEdicao
 * passes the edit kinds to EstadoEdicaoControle, which also sets focus policy and background
 * colour. That last routine goes by the exact class instead of the kind. OrdenaToolBar is separate
 * and only moves widgets.
 */
#include "frame/ControlState.h"
#include "platform/widgets/BandedGrid.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

#include <QWidget>
#include <typeinfo>

using widgets::Control;
using widgets::ControlKind;

namespace {

// Windows such as dialogs can have the container as parent without lying inside it, so they are
// left out.
QList<QWidget *> childWidgets(QWidget *container)
{
    QList<QWidget *> out;
    for (QWidget *w : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
            out << w;
    return out;
}

// Children as the routines count them: a control of ours counts what it declares (its inner
// widgets are its own business), any other widget its child widgets.
int ownChildren(QWidget *widget)
{
    if (Control *c = widgets::asControl(widget))
        return c->ownChildCount();
    return int(childWidgets(widget).size());
}

// Compares the dynamic type, so unlike a cast it rejects derived classes. The pointer must not be
// null.
template <class T>
bool exactly(QWidget *w)
{
    return typeid(*w) == typeid(T);
}

void setTabStop(QWidget *w, bool tabStop)
{
    // without a tab stop a control still takes the focus by a click
    w->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

void HabilitaControles(QWidget *container, bool habilita)
{
    if (!container)
        return;
    for (QWidget *child : childWidgets(container)) {
        // Entering a child does not replace treating it: a control with children of its own is
        // switched as well, after them. Qt keeps a widget that was disabled explicitly disabled
        // when its parent is enabled again, so the way back has to visit the inner controls too.
        if (ownChildren(child) > 0)
            HabilitaControles(child, habilita);
        Control *c = widgets::asControl(child);
        if (!c)
            continue;
        switch (c->kind()) {
        case ControlKind::Edit:
        case ControlKind::DBEdit:
            c->setControlReadOnly(!habilita);
            break;
        case ControlKind::Memo:
        case ControlKind::DBMemo:
        case ControlKind::NumEdit:
        case ControlKind::DBDateEdit:
        case ControlKind::Button:
        case ControlKind::SpeedButton:
        case ControlKind::RadioGroup:
        case ControlKind::CheckBox:
        case ControlKind::DBCheckBox:
        case ControlKind::ExRadioGroup:
        case ControlKind::ExDBRadioGroup:
        case ControlKind::ExDateEdit:
        case ControlKind::ExDBDateEdit:
        case ControlKind::DBLookupComboBox:
        case ControlKind::BandedGrid:
        case ControlKind::ExDBCheckBox:
            child->setEnabled(habilita);
            break;
        default:
            break;
        }
    }
}

void ModoEdicao(QWidget *container, bool editavel)
{
    if (!container)
        return;
    for (QWidget *child : childWidgets(container)) {
        // Either entered or treated, not both, unlike in HabilitaControles. A count of exactly 1
        // still means the child itself is treated.
        if (ownChildren(child) > 1) {
            ModoEdicao(child, editavel);
            continue;
        }
        Control *c = widgets::asControl(child);
        if (!c)
            continue;
        if (widgets::isEditFamily(c->kind())) {
            EstadoEdicaoControle(child, editavel);
            continue;
        }
        switch (c->kind()) {
        case ControlKind::Button:
        case ControlKind::SpeedButton:
        case ControlKind::RadioGroup:
        case ControlKind::CheckBox:
        case ControlKind::DBCheckBox:
        case ControlKind::ExRadioGroup:
            child->setEnabled(editavel);
            break;
        // Locked by read-only here, whereas HabilitaControles disables this kind.
        case ControlKind::ExDBRadioGroup:
            c->setControlReadOnly(!editavel);
            break;
        case ControlKind::ExDateEdit:
        case ControlKind::ExDBDateEdit:
        case ControlKind::DBLookupComboBox:
        case ControlKind::ExDBCalcEdit:
        case ControlKind::DBComboBox:
            EstadoEdicaoControle(child, editavel);
            break;
        default:
            break;
        }
    }
}

void EstadoEdicaoControle(QWidget *control, bool editavel)
{
    if (!control)
        return;
    Control *c = widgets::asControl(control);
    if (!c)
        return;
    const bool lineKinds = exactly<widgets::Edit>(control) || exactly<widgets::DBEdit>(control)
                           || exactly<widgets::ExDateEdit>(control) || exactly<widgets::ExDBDateEdit>(control)
                           || exactly<widgets::ExDBCalcEdit>(control)
                           || exactly<widgets::DBLookupComboBox>(control) || exactly<widgets::DBDateEdit>(control)
                           || exactly<widgets::DBComboBox>(control);
    const bool memoKinds = exactly<widgets::Memo>(control) || exactly<widgets::DBMemo>(control);
    if (lineKinds || memoKinds) {
        if (editavel) {
            // Undoes an earlier disabling, for example by HabilitaControles. The locked branch
            // leaves the enabled state as it finds it and relies on read-only.
            control->setEnabled(true);
            c->setControlReadOnly(false);
            setTabStop(control, true);
            widgets::setBaseColor(control, widgets::editableColor());
        } else {
            c->setControlReadOnly(true);
            if (lineKinds)
                setTabStop(control, false);                 // a locked memo keeps its tab stop for scrolling
            widgets::setBaseColor(control, widgets::lockedColor());
        }
        return;
    }
    // This memo changes only its read-only state and colour; its focus policy and enabled state
    // stay as they were.
    if (exactly<widgets::ExDBMemo>(control)) {
        c->setControlReadOnly(!editavel);
        widgets::setBaseColor(control, editavel ? widgets::editableColor() : widgets::lockedColor());
    }
}

void EstadoEdicao(QWidget *control, bool editavel)
{
    EstadoEdicaoControle(control, editavel);
}

// Looks for tags 0 to n - 1 in turn, n counting hidden controls too, and places each match at the
// running x. Tags 2, 0, 1 with widths 30, 20, 25 end up at x = 45, 0 and 20. A tag outside the
// range leaves its control where it was, and of two equal tags the first child counts.
void OrdenaToolBar(QWidget *toolBar)
{
    if (!toolBar)
        return;
    const QList<QWidget *> controls = childWidgets(toolBar);
    const int n = int(controls.size());
    int x = 0;
    for (int t = 0; t < n; ++t) {
        for (QWidget *w : controls) {
            if (widgets::tag(w) != t)
                continue;
            // Tests for explicit hiding, so the order can be set before the tool bar itself is on
            // screen. A hidden control takes no width.
            if (!w->isHidden()) {
                w->move(x, w->y());
                x += w->width();
            }
            break;
        }
    }
}
