#pragma once
// The older listing: the visible columns of a plain grid, titles and texts aligned as the grid's
// columns are.

#include "forms/reports/TF_Listagem5.h"

class TF_Listagem : public TF_Listagem5
{
public:
    TF_Listagem();
    using TF_Listagem5::CriaRelatorio;
    // Works on the global instance F_Listagem, as the older browse window stores it there first.
    void CriaRelatorio(widgets::DBGrid *Grid);
    void F_Relatorio_DefaultBeforePrint() { QuickRepBeforePrint(); }
};

extern TF_Listagem *F_Listagem;
