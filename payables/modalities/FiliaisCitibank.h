#pragma once
// Citibank's branches a payee's cashier's cheque can be drawn at: the constant list the branch
// look-up of the Citibank tab shows, and the city of a branch code.

#include <QString>

class QVariant;

namespace modalidade {

// One SELECT of constants FROM dual per branch, joined with UNION ALL, with the text columns
// "Código" and "Filial". Built only from the list in code.
QString sqlFiliaisCitibank();

// The city of the branch (the list run on the database with the code as a bound parameter);
// empty for an empty code or one not in the list.
QString cidadeFilialCitibank(const QVariant &codigo);

} // namespace modalidade
