#pragma once
// Base of the older payables dialogs: as TF_Single_Form5 with the older design texts, and Enter
// in a memo moves on like anywhere else.

#include "forms/dialogs/SingleFormSupport.h"
#include "forms/dialogs/TF_Global_Form.h"

class TF_Single_Form : public SingleForm<TF_Global_Form>
{
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget *owner = nullptr)
        : SingleForm(owner, QStringLiteral("Cerra la pantalla"), QStringLiteral("&Salir"), MemoEnter::MovesOn)
    {
    }
};
