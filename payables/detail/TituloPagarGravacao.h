#pragma once
// How the title list's row is written to KELMO_FIN.TITULO_PAGAR: one line per stored column with
// its write rule. The statements name only the columns the list's query reads, so a column the
// query leaves out keeps its stored value instead of being cleared.

#include "platform/db/Query.h"

#include <QStringList>

namespace titulos {

enum class Regra { Simples, ZeroSeNulo, Dia, PontoSeNulo, SoInclusao, ZeroSeNuloNaInclusao, NotaLonga };

struct ColunaTitulo
{
    const char *coluna;
    Regra regra;
};
extern const QList<ColunaTitulo> colunasTitulo;

// The value expression of a column by its rule (":COLUNA" wrapped as the rule asks).
QString expressaoColuna(const ColunaTitulo &c, bool inclusao);

// The three statements over the columns of `campos` (field names of the list's query).
QStringList sqlModifica(const QStringList &campos);
QStringList sqlInclui(const QStringList &campos);
QStringList sqlExclui();

// Fills the update object from the query's fields; called before each save and each delete.
void preparaGravacao(db::UpdateSQL &update, const db::DataSet &query);

} // namespace titulos
