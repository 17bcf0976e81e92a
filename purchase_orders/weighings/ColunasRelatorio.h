#pragma once
// The titled columns of the weighing-slip page reports: titles "<prefixo>T<campo>", values
// "<prefixo>D<campo>".

#include "platform/report/ColunasTituladas.h"

using ColunaRelatorio = report::ColunaTitulada;

inline void adicionaColunas(report::Band &titulos, double y, report::Band &detalhe, const QString &prefixo,
                            std::initializer_list<ColunaRelatorio> colunas)
{
    report::adicionaColunas(titulos, y, detalhe, {prefixo + QStringLiteral("T"), prefixo + QStringLiteral("D"), 0.2}, colunas);
}
