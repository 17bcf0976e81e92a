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

    QToolButton *SpeedButton2 = nullptr;                   // "&OK"
    QToolButton *SpeedButton1 = nullptr;                   // "&Cancela"
    std::function<void()> onSpeedButton2Click;
    std::function<void()> onSpeedButton1Click;

    void FormKeyPress(QChar &key);
    void SpeedButton2Click();
    void SpeedButton1Click();

private:
    void endWith(int result);
};
