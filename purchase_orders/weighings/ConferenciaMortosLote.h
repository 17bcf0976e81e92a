#pragma once
// The lot's counts of animals dead in transport and in sequestration, checked against the
// weighings graded with the company's typifications for them and against the heads received in
// the lot's pens before the lot's weighing is closed. Window-free.

#include <QString>

struct MortosLote
{
    qint64 idLoteAbate = 0;
    qint64 codigoEmpresa = 0;
    int mortosViagem = 0;
    int mortosSequestro = 0;
    int pesadas = 0;            // weighings of the lot
};

namespace mortos_lote {

// The warning of the first rule the counts break, empty when they pass.
QString confere(const MortosLote &mortos);

// Checks the counts and, when they pass, writes them to the lot in one transaction; answers the
// warning of a refusal (nothing written) or an empty text.
QString grava(const MortosLote &mortos);

} // namespace mortos_lote
