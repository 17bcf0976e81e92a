#pragma once
// The calendar's part of the order that the detail window and the windows it opens work on: the
// order row and its data source, the chosen line's company row, the company's purchase
// parameters (both tables) and the header rules bound to the row. The calendar fills it in when it creates a
// detail window; the detail window keeps it and hands it on to its pages, the item editor, the
// payee account window and the slaughter-schedule window. A member left empty means no calendar.

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class OrdemCompraLista;
class OrdemCompraRegras;

struct OrdemCompraContexto
{
    db::Query *ordem = nullptr;                             // the calendar's MainTable
    db::DataSource *fonteOrdem = nullptr;                   // its DS_MainTable, for the header controls
    db::Query *empresa = nullptr;                           // Q_Empresa, on the chosen line
    db::Query *parametroCompra = nullptr;                   // Q_Parametro_Compra of the line's company
    db::Query *parametros = nullptr;                        // Q_Parametros (KELMO_PEC.PARAMETROS) of the line's company
    OrdemCompraRegras *regras = nullptr;                    // the calendar's Regras
    OrdemCompraLista *lista = nullptr;                      // the calendar itself
};
