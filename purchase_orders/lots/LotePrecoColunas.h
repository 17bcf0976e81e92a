#pragma once
// The columns of the banded lot-price grid, driven by one table: field, caption, band, and which
// weight kind ("Morto" carcass rows, "Vivo" live-weight rows) shows the column.

#include "platform/widgets/GridColumn.h"

#include <QList>

namespace LotePrecoColunas {

enum Banda { Pesagem, NotaFiscal, Acerto };

// The grid's bands, in order.
QList<widgets::GridBand> bandas();

// The columns for rows of one weight kind; every column starts read-only.
QList<widgets::GridColumn> colunas(bool pesoVivo);

} // namespace LotePrecoColunas
