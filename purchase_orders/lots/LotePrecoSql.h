#pragma once
// Statements of a lot's prices and of its totals with the producer's bonuses.

#include <QString>

namespace LotePrecoSql {

// The lot's price rows of one weight kind (:TIPO_PESO) with their look-up texts, unit values and
// the data set's totals and shares.
QString precos();

// One row: the lot's total, heads, Funrural and bonuses (loyalty, EU, quality) and net value.
QString totais();

} // namespace LotePrecoSql
