#pragma once
// Base of small parameter dialogs: "&OK" and "&Cancela" end the dialog with their modal result
// after the focused control's pending edit was handed over; Enter moves on (memos included).

#include "forms/dialogs/GlobalFormBase.h"

class QToolButton;

class TFilter5 : public GlobalFormBase
{
    Q_OBJECT
public:
    explicit TFilter5(QWidget *owner = nullptr);

    QToolButton *btnOK = nullptr;                          // "&OK"
    QToolButton *btnCancela = nullptr;                     // "&Cancela"
    // What the buttons run (onOKClick and onCancelaClick by design); a descendant may replace them.
    std::function<void()> okClickHandler;
    std::function<void()> cancelaClickHandler;

    void FormKeyPress(QChar &key);
    void onOKClick();
    void onCancelaClick();

private:
    void endWith(int result);
};
