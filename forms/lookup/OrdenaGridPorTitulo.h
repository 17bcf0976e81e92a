#pragma once
// Title-click sorts of a grid over a query. A sort is offered only on a column of the statement
// itself: a look-up column shows a text the statement does not hold, and a column over no field
// of the query is calculated on this side, so the server could only refuse an ORDER BY on it.
// A sort the database refuses puts the statement back as it was and the list open again.
#include "platform/db/Query.h"
#include "platform/widgets/GridTable.h"

#include <functional>

// True when a title click on the column may sort the query.
bool OrdenavelPorTitulo(const db::Query &query, const widgets::GridColumn &column);

// Gives the query the text that rewrite makes of its lines and opens it, under the SQL-wait
// cursor. False, with nothing done, for a column that cannot sort it. On a failure the old text
// and parameters come back, the query is opened again on the same row and the failure goes on
// to the caller.
bool ReordenaPorTitulo(db::Query &query, const widgets::GridColumn &column,
                       const std::function<QStringList(const QStringList &)> &rewrite);

// The older look-up's sort: the text is split at its "where" and "order by" and a second click
// on the same title sorts the other way. A statement the database refuses is put back as it
// was, after the message "Erro no filtro!".
void OrdenaGridPorTitulo(widgets::GridTable *grid, const widgets::GridColumn &column);
