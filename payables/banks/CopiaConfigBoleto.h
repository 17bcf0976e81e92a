#pragma once
// The statements behind the copy of a bank's bank-slip field grid to another bank. Tipo 0 is
// the bar code, 1 the typeable line, todosTipos every type.
#include <QtGlobal>

namespace CopiaConfigBoleto {

constexpr int todosTipos = 99;

int contaLinhas(qint64 banco, int tipo);
// Inserts the origin's rows of the type for the destination, one statement each, after deleting
// the destination's rows of the type when `substitui`; rows copied. All of it in one transaction:
// a failure on any row leaves the destination as it was.
int copia(qint64 origem, qint64 destino, int tipo, bool substitui);

} // namespace CopiaConfigBoleto
