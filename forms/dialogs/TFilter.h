#pragma once
// Older base of small parameter dialogs: "&OK" and "&Cancela" both close the dialog (a modal
// run gives Cancel); a descendant that needs to know handles B_OK itself.

#include "forms/dialogs/GlobalFormBase.h"

class QToolButton;

class TFilter : public GlobalFormBase
{
    Q_OBJECT
public:
    explicit TFilter(QWidget *owner = nullptr);

    QToolButton *B_OK = nullptr;
    QToolButton *B_Cancela = nullptr;
    std::function<void()> onB_OKClick;
    std::function<void()> onB_CancelaClick;

    void FormKeyPress(QChar &key);
    void B_OKClick();
    void B_CancelaClick();
};
