#pragma once
// Design-only base of the newer plain dialogs: fixed single border, the white tool bar with its
// separator panel.
#include "forms/dialogs/GlobalFormBase.h"

class TF_Global_Form5 : public GlobalFormBase
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *owner = nullptr) : GlobalFormBase(owner, true, true) {}
};
