#pragma once
// Columns of the settlement and romaneio reports: titles "ppTitulo<campo>", values "ppDB<campo>"
// in a detail band 5 mm high.

#include "platform/report/ColunasTituladas.h"

using ColunaRelatorio = report::ColunaTitulada;

void colunasRelatorio(report::Band &titulos, double y, report::Band &detalhe, std::span<const ColunaRelatorio> colunas);
void colunasRelatorio(report::Band &titulos, double y, report::Band &detalhe, std::initializer_list<ColunaRelatorio> colunas);
