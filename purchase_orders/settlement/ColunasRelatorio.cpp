/*
 * Gives the settlement reports' columns their shared name prefixes and 5 mm detail height, and
 * leaves placement to adicionaColunas; the initializer_list overload views its list as a span and
 * forwards it.
 */
#include "purchase_orders/settlement/ColunasRelatorio.h"

namespace {
const report::EstiloColunas kEstilo{QStringLiteral("ppTitulo"), QStringLiteral("ppDB")};
}

void colunasRelatorio(report::Band &titulos, double y, report::Band &detalhe, std::span<const ColunaRelatorio> colunas)
{
    detalhe.height = 5;
    report::adicionaColunas(titulos, y, detalhe, kEstilo, colunas);
}

void colunasRelatorio(report::Band &titulos, double y, report::Band &detalhe, std::initializer_list<ColunaRelatorio> colunas)
{
    colunasRelatorio(titulos, y, detalhe, std::span<const ColunaRelatorio>(colunas.begin(), colunas.size()));
}
