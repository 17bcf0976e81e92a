#pragma once
// The report window of Brelvex_2 (opened by Ex_F_RSaldoDisponivelVencimento).
#include "platform/ui/Form.h"

class TF_RSaldoDisponivelVencimento : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_RSaldoDisponivelVencimento(QWidget *owner = nullptr);
};

extern TF_RSaldoDisponivelVencimento *F_RSaldoDisponivelVencimento;
