#pragma once
// Commitments that stand for accounts of the chart, when the chart is shared with the financial
// module: the commitment's code is the account (KELMO_FIS.CONTA_CONTABIL.CONTA), which must be
// a leaf of the company's own chart or of the chart of one of its branches.

#include <QString>
#include <QVariant>

namespace empenho_contabil {

// The condition on the chart account aliased C, the company given as an SQL expression (a bound
// parameter, or a number the caller read from its own row).
QString contasDaEmpresa(const QString &empresa);

// An active financial commitment whose account belongs to the company as above.
bool valido(const QVariant &empenho, const QVariant &empresa);

} // namespace empenho_contabil
