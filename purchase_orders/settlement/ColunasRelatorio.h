#pragma once
// Columns of the settlement and romaneio reports: a bold title over each and its value in the
// detail band, numbers (a display format given) right-aligned.

#include "platform/report/Band.h"

#include <initializer_list>
#include <span>

struct ColunaRelatorio
{
    const char *titulo;
    const char *campo;                                      // the column of the band's rows
    double x, w;                                            // in mm
    const QString *formato = nullptr;                       // a number's display format
};

// Titles "ppTitulo<campo>" at y in titulos, values "ppDB<campo>" in detalhe (5 mm high).
void colunasRelatorio(report::Band &titulos, double y, report::Band &detalhe, std::span<const ColunaRelatorio> colunas);
void colunasRelatorio(report::Band &titulos, double y, report::Band &detalhe, std::initializer_list<ColunaRelatorio> colunas);
