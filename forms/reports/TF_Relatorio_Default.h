#pragma once
// The older default report form: the twin of the newer one, the footer's system name without its
// leading blank.

#include "forms/reports/TF_Relatorio_Default5.h"

class TF_Relatorio_Default : public TF_Relatorio_Default5
{
public:
    TF_Relatorio_Default();
    void F_Relatorio_DefaultBeforePrint() { QuickRepBeforePrint(); }
};
