#pragma once
// Title-click sort of a grid over a query: the text is split at its "where" and "order by" and a
// second click on the same title sorts the other way. A statement the database refuses is put
// back as it was, after the message "Erro no filtro!".
#include "platform/widgets/GridTable.h"

void OrdenaGridPorTitulo(widgets::GridTable *grid, const widgets::GridColumn &column);
