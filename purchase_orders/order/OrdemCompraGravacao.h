#pragma once
// How the calendar's list query writes back. Its update statements name the table's columns as
// parameters; the fields they take are named as the list titles them ("Número Ordem Compra",
// "Data Abate"), which no parameter name can spell, so the update object binds each column to its
// field through the table of written columns.

#include "platform/db/Query.h"

namespace OrdemCompraGravacao {

// Gives the update object its statements and column map and makes the query write its pending
// rows through it.
void liga(db::Query &mainTable, db::UpdateSQL &updMainTable);

} // namespace OrdemCompraGravacao
