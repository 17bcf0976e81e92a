#pragma once
// The billing login: the same confirmation for the detail window's hidden-button item, in a
// window that shows next to nothing of itself: the user types the password blind and presses
// Enter or Esc. A wrong pair closes it without a word.

#include "purchase_orders/logins/TCF_Login.h"

class TF_LoginFaturamento : public TCF_Login
{
    Q_OBJECT
public:
    explicit TF_LoginFaturamento(QWidget *owner = nullptr);

protected:
    void recusado() override;
};
