#pragma once
// What a modal run needs of a window that keeps its own modal result: the dialog service runs any
// widget modally and reads a ui::Form through this, without depending on the form itself.

namespace ui {

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

class ModalWindow
{
public:
    virtual int modalResult() const = 0;
    virtual void setModalResult(int result) = 0;          // a result other than mrNone closes a modal run
    virtual void setModalRun(bool modal) = 0;             // set while the dialog service runs the window

protected:
    ~ModalWindow() = default;
};

} // namespace ui
