#pragma once
// One instance per library, created by the main block; the look-up protocol comes with its own issue.
#include "platform/ui/Form.h"

class TF_PesquisaGlobal2 : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *owner = nullptr);
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
