#pragma once
// Design-only base of the older payables dialogs: as the newer one, without the separator panel.
#include "forms/dialogs/GlobalFormBase.h"

class TF_Global_Form : public GlobalFormBase
{
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget *owner = nullptr) : GlobalFormBase(owner, false, true) {}
    void B_SairClick() { closeForm(); }
};
