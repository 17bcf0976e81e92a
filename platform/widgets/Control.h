#pragma once
// What every control of the system has beyond its Qt widget: a kind that the control-state
// routines and the read-only mode of the record editors switch on, and assignable handlers
// (a window replaces a handler and calls the one it replaced, as with the window's own).

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>
#include <functional>

namespace widgets {

// One value per control class. The standard family mirrors the classic edit controls; the
// Ex family is the extended editor pack (its editors keep their flags in a properties object
// and its date edit differs from the standard one).
enum class ControlKind {
    Edit, DBEdit, Memo, DBMemo, NumEdit, DBDateEdit,     // the edit-control family
    ComboBox, DBComboBox, DBLookupComboBox,
    CheckBox, DBCheckBox, RadioGroup, DBRadioGroup,
    Button, SpeedButton, DBGrid,
    ExDateEdit, ExDBDateEdit, ExDBCalcEdit, ExDBMemo, ExDBCheckBox, ExRadioGroup, ExDBRadioGroup,
    BandedGrid,
};

// The edit-control family: controls that the routines treat as "an edit control of any kind".
bool isEditFamily(ControlKind kind);

using NotifyEvent = std::function<void(QObject *sender)>;
using KeyDownEvent = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers modifiers)>;
using KeyPressEvent = std::function<void(QObject *sender, QChar &key)>;

class Control
{
public:
    virtual ~Control() = default;

    NotifyEvent onEnter;
    NotifyEvent onExit;
    NotifyEvent onClick;
    NotifyEvent onChange;                                  // the user changed the value
    KeyDownEvent onKeyDown;                                // set key to 0 to swallow it
    KeyPressEvent onKeyPress;                              // set key to QChar() to swallow it

    virtual ControlKind kind() const = 0;
    virtual QWidget *widget() = 0;
    virtual bool isDataAware() const { return false; }
    // Read-only as the window sets it; a data-aware control is also read-only while its field
    // cannot be changed.
    virtual bool controlReadOnly() const { return false; }
    virtual void setControlReadOnly(bool) {}
    // Hands a value typed and not yet left to the field; throws when the field refuses it.
    virtual void commitEdit() {}
    // Child controls the control-state routines see inside this one (a classic radio group
    // holds one per item; every other control is one control).
    virtual int ownChildCount() const { return 0; }

    // Runs a handler; an exception goes to the application's handler.
    void fire(const NotifyEvent &handler, QObject *sender);
    // Runs the key handlers; true when the key was swallowed.
    bool dispatchKey(QObject *sender, QKeyEvent *event);
};

Control *asControl(QObject *object);
// The control that owns a focused widget (an inner edit of a combo box belongs to the box).
Control *owningControl(QWidget *widget);

// A focus change inside the window counts as entering or leaving; a window losing activation
// or a pop-up opening does not.
inline bool isControlFocusChange(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Colours of the editable and of the locked look.
QColor editableColor();
QColor lockedColor();
void setBaseColor(QWidget *widget, const QColor &color);
QColor baseColor(const QWidget *widget);

// Tag of a control (the tool-bar order).
int tag(const QWidget *widget);
void setTag(QWidget *widget, int tag);

template <class Base>
class EventControl : public Base, public Control
{
public:
    using Base::Base;
    QWidget *widget() override { return this; }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        Base::focusInEvent(event);
        if (isControlFocusChange(event->reason()))
            enterControl();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        if (isControlFocusChange(event->reason()))
            exitControl();
        Base::focusOutEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (dispatchKey(this, event))
            return;
        Base::keyPressEvent(event);
    }
    virtual void enterControl() { fire(onEnter, this); }
    virtual void exitControl() { fire(onExit, this); }
};

} // namespace widgets
