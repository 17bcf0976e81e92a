#pragma once
// The purchase-order calendar, the main window of Brelvex (opened by Ex_F_OrdemCompra).
#include "platform/ui/Form.h"

class TF_OrdemCompra : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_OrdemCompra(QWidget *owner = nullptr);
};

extern TF_OrdemCompra *F_OrdemCompra;
