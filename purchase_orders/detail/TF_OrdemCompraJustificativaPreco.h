#pragma once
// Asks why an order priced above the price table is being closed. Both buttons only close the
// window: the closing reads whatever the memo holds.

#include "platform/ui/Form.h"
#include "platform/widgets/Choices.h"
#include "platform/widgets/Edits.h"

class TF_OrdemCompraJustificativaPreco : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_OrdemCompraJustificativaPreco(QWidget *owner = nullptr);

    widgets::Memo *memJustificativa;
    widgets::SpeedButton *B_Confirmar, *B_Cancelar;
};
