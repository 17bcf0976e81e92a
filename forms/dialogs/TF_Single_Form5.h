#pragma once
// Base of the newer plain dialogs: the exit button "&Sair" (Esc through the window's menu),
// Enter moves to the next control or grid column, a memo keeps its Enter; the shown window's
// name is kept as the library's current window.

#include "forms/dialogs/SingleFormSupport.h"
#include "forms/dialogs/TF_Global_Form5.h"

class TF_Single_Form5 : public SingleForm<TF_Global_Form5>
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *owner = nullptr)
        : SingleForm(owner, QStringLiteral("Fechar a tela"), QStringLiteral("&Sair"), MemoEnter::NewLine)
    {
    }
};
