#pragma once
// One instance per library, created by the main block; the look-up protocol comes with its own issue.
#include "platform/ui/Form.h"

class TF_PesquisaGlobal5Report : public ui::Form
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *owner = nullptr);
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
